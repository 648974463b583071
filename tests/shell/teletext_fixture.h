// The fixture of the teletext tests: a new game of one manager in the
// manager's office, a page opened by one desk pass, turns played until a
// test holds, and the check that a text is shown in the drawing buffer.
#pragma once

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "records/calendar.h"
#include "season/team_selection.h"
#include "season/turn_end.h"
#include "shell/desk_fixture.h"
#include "shell/dos/fonts.h"
#include "shell/toolkit/text.h"
#include "teletext/teletext_pages.h"

namespace vlm2::test {

enum class Align { Left, Centre, Right };

// Every pixel of the text, drawn at (x, y) in the font, shows `colour` in
// the drawing buffer. The text is drawn into buffer B to find its pixels; the
// next room set-up copies B afresh.
inline bool shows_text(std::string_view text, int32_t x, int32_t y, int32_t colour, FontDescriptor* font = &newfont,
                       Align align = Align::Left) {
    FontDescriptor* before = current_font();
    select_font(font);
    if (align == Align::Centre) x -= text_width(text) / 2;
    if (align == Align::Right) x -= text_width(text);
    uint8_t* a = screen_buffer(0);
    uint8_t* b = screen_buffer(1);
    std::fill(b, b + SCREEN_BYTES, 0);
    set_draw_target(1);
    set_colour(255);
    draw_text(text, x, y);
    set_draw_target(0);
    select_font(before);
    int ink = 0;
    for (int32_t i = 0; i < SCREEN_BYTES; ++i) {
        if (b[i] != 255) continue;
        ++ink;
        if (a[i] != colour) return false;
    }
    return ink > 0;
}

inline std::string number_text(int32_t n) { return std::to_string(n); }

class TeletextTest : public DeskTest {
public:
    void add_more_input(const std::string& script) { add_script(script); }

protected:
    // A new game of one manager, in the manager's office.
    void SetUp() override {
        start_game(1);
        desk_state().room = ROOM_OFFICE;
    }
    // One desk pass of a page, left by Esc (or by the script given).
    void open_page(int32_t screen, const std::string& script = "wait 20\nkey esc\n") {
        desk_state().room = ROOM_TELETEXT;
        desk_state().hotspot = screen;
        add_script(script);
        run_desk_pass_until_end();  // a script that does not leave the page ends the run on it
    }

public:
    // The pass log's screens of room 6 from `from` on.
    std::vector<int32_t> teletext_screens(std::size_t from = 0) {
        std::vector<int32_t> s;
        const std::span<const DeskPass> log = desk_pass_log();
        for (std::size_t i = from; i < log.size(); ++i)
            if (log[i].room == ROOM_TELETEXT && !log[i].handler.empty()) s.push_back(log[i].hotspot);
        return s;
    }

protected:
    // Turns until the test holds (or the season's last day).
    template <class Stop>
    void play_until(Stop stop) {
        for (int turns = 0; !stop() && day_type_of(calendar.day) != DayType::SeasonEnd; ++turns) {
            ASSERT_LT(turns, 2000);
            pick_computer_team(current_slot().club);
            current_slot().chairman_summons = 0;
            end_turn();
        }
    }
    void play_to_mid_season() {
        play_until([] { return calendar.league_days_played >= LEAGUE_MATCH_DAYS / 2; });
    }
    // The edition's page table holds `want`, page by page in stepping order.
    static void expect_page_table(const std::vector<TeletextPage>& want) {
        const std::span<const TeletextPage> table = teletext_page_table();
        ASSERT_EQ(table.size(), want.size());
        for (std::size_t i = 0; i < want.size(); ++i) {
            EXPECT_EQ(table[i].page, want[i].page) << i;
            EXPECT_EQ(table[i].screen, want[i].screen) << i;
        }
    }
    // The teletext entered afresh and Results clicked on its index; the
    // teletext screens the run passed through.
    std::vector<int32_t> click_results_on_the_index() {
        desk_state() = DeskState{};
        desk_state().room = ROOM_TELETEXT;
        clear_desk_pass_log();
        add_script("wait 60\nmove 460 200\nclick left\nwait 60\n");
        run_desk_until_end();
        return teletext_screens();
    }
};

}  // namespace vlm2::test
