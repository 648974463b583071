// The French and German programs driven headless as a player reaches their
// edition's screens. The teletext by Alt+F4 and typed page numbers: the
// menus and cup pages pictured and their titles read in the pictures. The
// season's end: a new game from the title, saved; the season
// played through in this process to its last day (day 313) and saved again;
// then the game loaded from the title, "Next Season" on the main screen,
// the review's first three pages pictured, and the pages, the job market
// and the new season's first main screen passed with Enter; the game saved
// at the end is read back with the game's own loader.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "e2e_fixture.h"
#include "e2e_pictures.h"
#include "e2e_saved_world.h"
#include "e2e_scripts.h"
#include "e2e_support.h"
#include "records/calendar.h"
#include "records/club_records.h"
#include "records/league_tables.h"
#include "records/manager_slot.h"
#include "season/resume_game.h"
#include "season/season_review.h"
#include "season/team_selection.h"
#include "season/turn_end.h"
#include "shell/dos/fonts.h"
#include "shell/dos/screen.h"
#include "shell/toolkit/text.h"
#include "support/png_reader.h"

namespace {

constexpr const char* GAME_NAME = "Review";

using vlm2::e2e::ctrl_key;
using vlm2::e2e::load_game_script;
using vlm2::e2e::new_game_script;

std::string save_and_quit_script(bool replacing) { return vlm2::e2e::save_and_quit_script(GAME_NAME, replacing); }

class EditionReview : public vlm2::e2e::GameDirTest {
protected:
    EditionReview() : GameDirTest("e2e-edition-paths") {}
    void run(const std::string& script) {
        vlm2::e2e::write_text_skipping_intro(script, root_ / "script.txt");
        vlm2::e2e::run_headless(VLM2_PROGRAM, root_ / "game", root_ / "script.txt");
    }
    void load_here() { load_saved(GAME_NAME); }
    static long changed(const vlm2::test::PalettePicture& a, const vlm2::test::PalettePicture& b) {
        return vlm2::e2e::pixels_changed(a, b);
    }
    // Every pixel of the text, drawn in the font centred on cx at y, shows
    // `colour` in the picture (the fonts of the game started here).
    static bool shows_centred(const vlm2::test::PalettePicture& p, std::string_view text, vlm2::FontDescriptor* font,
                              int32_t cx, int32_t y, uint8_t colour) {
        using namespace vlm2;
        if (p.pixels.size() != 640u * 480) return false;
        select_font(font);
        uint8_t* b = screen_buffer(1);
        std::fill(b, b + SCREEN_BYTES, 0);
        set_draw_target(1);
        set_colour(255);
        draw_text(text, cx - text_width(text) / 2, y);
        set_draw_target(0);
        int ink = 0;
        for (int32_t i = 0; i < SCREEN_BYTES; ++i) {
            if (b[i] != 255) continue;
            ++ink;
            if (p.pixels[static_cast<std::size_t>(i)] != colour) return false;
        }
        return ink > 0;
    }
};

std::string alt_key(const char* key) { return std::string("down lalt\nwait 5\nkey ") + key + "\nwait 30\nup lalt\n"; }

TEST_F(EditionReview, TeletextMenusAndCupPagesByTypedNumbers) {
    using namespace vlm2;
    constexpr bool FRENCH = EDITION.id == EditionId::French;
    const char* cup_page = FRENCH ? "316" : "317";
    const char* groups_page = FRENCH ? "345" : "347";
    const char* no_page = FRENCH ? "315" : "318";
    const std::string script = new_game_script() + alt_key("f4") + "wait 300\nsnapshot tt-index.png\n" +
                               "type 310\nwait 200\nsnapshot tt-fixtures.png\n" + "type " + no_page +
                               "\nwait 200\nsnapshot tt-no-page.png\n" + "type " + cup_page +
                               "\nwait 200\nsnapshot tt-cup.png\n" + "type 340\nwait 200\nsnapshot tt-tables.png\n" +
                               "type " + groups_page + "\nwait 200\nsnapshot tt-groups.png\n" +
                               "key esc\nwait 200\nkey esc\nwait 200\n" + save_and_quit_script(false);
    run(script);
    const auto index = shot("tt-index.png"), fixtures = shot("tt-fixtures.png"), none = shot("tt-no-page.png"),
               cup = shot("tt-cup.png"), tables = shot("tt-tables.png"), groups = shot("tt-groups.png");
    EXPECT_GT(changed(index, fixtures), 5000);
    // A number without a page draws the page on screen again.
    EXPECT_EQ(changed(fixtures, none), 0);
    EXPECT_GT(changed(fixtures, cup), 5000);

    start_here();
    constexpr uint8_t WHITE = 48;
    EXPECT_TRUE(
        shows_centred(cup, FRENCH ? "Coupe de France Fixtures" : "DFB-Pokal Fixtures", &newfont, 320, 70, WHITE));
    EXPECT_TRUE(shows_centred(cup, "1st Round", &newfont, 320, 90, WHITE));
    EXPECT_TRUE(shows_centred(groups, "European Cup Groups", &newfont, 320, 70, WHITE));
    EXPECT_TRUE(shows_centred(tables, "European cup", &bigfont, 344, FRENCH ? 360 : 365, WHITE));
    EXPECT_TRUE(shows_centred(fixtures, "UEFA Cup", &bigfont, 344, FRENCH ? 350 : 390, WHITE));
    if constexpr (!FRENCH) {
        EXPECT_TRUE(shows_centred(fixtures, "DFB-Pokal", &bigfont, 344, 310, WHITE));
    }
}

TEST_F(EditionReview, NextSeasonOnTheLastDayShowsTheEditionsPagesAndStartsTheNewSeason) {
    using namespace vlm2;
    run(new_game_script() + save_and_quit_script(false));

    // The season played to its last day with the club's team picked, the
    // chairman's summons answered, and saved under the same name.
    load_here();
    ASSERT_TRUE(resume_loaded_game());
    for (int turns = 0; day_type_of(calendar.day) != DayType::SeasonEnd; ++turns) {
        ASSERT_LT(turns, 2000);
        pick_computer_team(current_slot().club);
        current_slot().chairman_summons = 0;
        end_turn();
    }
    ASSERT_EQ(calendar.day, 313);
    const int champion = division_table[0][0];
    const int lowest_champion = division_table[DIVISIONS - 1][0];
    ASSERT_EQ(save_game(), 1);
    stop_here();

    // From the title: the game loaded, Next Season, the pages.
    std::string script = load_game_script() + "move 630 470\nwait 50\nsnapshot main.png\n" +
                         "move 582 463\nwait 30\nclick left\nwait 800\nsnapshot page1.png\nkey enter\nwait 800\n"
                         "snapshot page2.png\nkey enter\nwait 800\nsnapshot page3.png\n";
    for (int k = 0; k < 40; ++k) script += "key enter\nwait 200\n";
    // The clubs' bids for his players at the new season's start are turned
    // down (as many as come; a spare key does nothing on the main screen).
    for (int k = 0; k < 8; ++k) script += "key r\nwait 300\n";
    run(script + "move 630 470\nwait 50\nsnapshot new-season.png\n" + save_and_quit_script(true));

    const auto main = shot("main.png"), page1 = shot("page1.png"), page2 = shot("page2.png"), page3 = shot("page3.png"),
               fresh = shot("new-season.png");
    EXPECT_GT(changed(main, page1), 100000) << "page 1 is not the main screen";
    EXPECT_GT(changed(page1, page2), 2000);
    EXPECT_GT(changed(page2, page3), 2000);
    EXPECT_GT(changed(page3, fresh), 100000);

    // The new season was saved, with the finished season's honours row.
    load_here();
    EXPECT_EQ(calendar.season, 1);
    EXPECT_EQ(honours_rows[0][0], champion);
    EXPECT_EQ(honours_rows[0][DIVISIONS], lowest_champion);
    if constexpr (EDITION.id == EditionId::German) {
        EXPECT_EQ(honours_rows[0][14], -1);
        EXPECT_EQ(honours_rows[0][15], -1);
    }
}

}  // namespace
