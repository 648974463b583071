// The match statistics screen: both sides of one match from the day's two
// match records.
#include <algorithm>
#include <span>

#include "common/fixed_text.h"
#include "records/club_records.h"
#include "season/match_stats.h"
#include "setup/history_files.h"
#include "shell/dos/fonts.h"
#include "shell/dos/input.h"
#include "shell/dos/pointer.h"
#include "shell/dos/screen.h"
#include "shell/toolkit/desk_state.h"
#include "shell/toolkit/nav_bar.h"
#include "shell/toolkit/screen_codes.h"
#include "shell/toolkit/text.h"
#include "shell/toolkit/widgets.h"
#include "squad/match_bench.h"
#include "squad/office_lists.h"

namespace vlm2 {

namespace {

// Draws the figures of one match in two equal columns, home on the left and away shifted to the
// right, then waits until the user leaves. The screen copies both records and picks the man of the
// match across them before drawing, because each column needs that choice to highlight the right
// row. A rating of zero counts as no rating throughout: it is shown as dashes, left out of the
// team average and cannot win man of the match.
constexpr int32_t SIDE_SHIFT = 280;
constexpr int32_t MAN_OF_MATCH_COLOUR = 69;

std::string player_name(int32_t index) {
    const std::span<Player> table = players();
    // The negative test must come before the cast, which would turn -1 into a huge number. A bad
    // index gives an empty name, so the row still shows its slot number.
    if (index < 0 || static_cast<std::size_t>(index) >= table.size()) return {};
    const Player& p = table[static_cast<std::size_t>(index)];
    return std::string(text_of(p.surname)) + ", " + std::string(text_of(p.first_name));
}

std::string club_name(int32_t club) {
    return club >= 0 && club < ALL_CLUBS ? std::string(text_of(clubs[static_cast<std::size_t>(club)].name))
                                         : std::string();
}

void draw_side(const MatchRecord& r, int32_t side, const ManOfTheMatch& best) {
    const int32_t dx = SIDE_SHIFT * side;
    bool won_on_penalties = false;
    // The call also sets won_on_penalties through its second argument, so it has to run before the
    // test for the "P".
    const int32_t goals = decode_record_goals(r.goals, won_on_penalties);
    select_font(&newfont);
    set_colour(16);
    draw_text(club_name(r.club), 50 + dx, 73);
    draw_text_right(std::to_string(goals), 300 + dx, 73);
    if (won_on_penalties) draw_text("P", 304 + dx, 73);
    set_colour(29);
    // The number's head in the 8-point font: in the panel font its dot would
    // meet the name's head 18 pixels on, and the two would read as one word.
    select_font(&newfont8);
    draw_text("No.", 50 + dx, 95);
    select_font(&newfont);
    draw_text("Player", 68 + dx, 94);
    draw_text("PF", 244 + dx, 94);
    draw_text_right("G", 282 + dx, 94);
    draw_text("I", 290 + dx, 94);
    for (int32_t l = 0; l < MATCH_RECORD_SLOTS; ++l) {
        const int32_t y = 109 + 15 * l;
        const MatchRecordEntry e = unpack_match_entry(r.entries[static_cast<std::size_t>(l)]);
        // The band is filled before the row's texts, which it would otherwise cover. It spans y -
        // 1 to y + 12, so with rows 15 pixels apart it stays clear of the next one. When nobody is
        // rated, best.side is -1 and no row matches.
        if (best.side == side && best.slot == l) {
            set_colour(MAN_OF_MATCH_COLOUR);
            fill_rect(49 + dx, y - 1, 311 + dx, y + 12);
        }
        set_colour(29);
        draw_text_right(std::to_string(l + 1), 62 + dx, y);
        set_colour(DIALOG_TEXT_COLOUR);
        draw_text(player_name(e.player), 68 + dx, y);
        set_colour(56);
        draw_text_right(e.rating == 0 ? std::string("--") : std::to_string(e.rating), 260 + dx, y);
        if (e.goals != 0) {
            set_colour(16);
            draw_text_right(std::to_string(e.goals), 282 + dx, y);
        }
        if (e.injured) {
            set_colour(DIALOG_TEXT_COLOUR);
            draw_text("*", 290 + dx, y);
        }
        if (e.card != 0) {
            set_colour(e.card == 1 ? 16 : 17);
            draw_text("*", 230 + dx, y);
        }
    }
    struct Figure {
        const char* label;
        int32_t y;
        int32_t value;
    };
    // Shots is the sum of both kinds, so the line below it is a part of it: 7 off target and 5 on
    // target read as 12 and 5.
    const Figure figures[] = {
        {"Team Average", 325, team_average_rating(r)},
        {"Shots", 340, r.shots_off_target + r.shots_on_target},
        {"Shots On Target", 355, r.shots_on_target},
        {"Free Kicks", 370, r.free_kicks},
        {"Corners", 385, r.corners},
        {"Possession", 400, r.possession},
    };
    for (const Figure& f : figures) {
        set_colour(DIALOG_TEXT_COLOUR);
        draw_text(f.label, 68 + dx, f.y);
        set_colour(56);
        draw_text_right(std::to_string(f.value), 260 + dx, f.y);
    }
}

}  // namespace

// Compares slot by slot, home before away, and only a strictly higher rating replaces the best.
// Ties therefore go to the lower slot, then to the home side: with 9 in home slot 3 and away slot
// 2, the away player wins. Without any rating the side stays -1.
ManOfTheMatch man_of_the_match(const MatchRecord& home, const MatchRecord& away) {
    ManOfTheMatch best{-1, 0};
    int32_t top = 0;
    for (int32_t l = 0; l < MATCH_RECORD_SLOTS; ++l)
        for (int32_t side = 0; side < 2; ++side) {
            const MatchRecord& r = side == 0 ? home : away;
            const int32_t rating = unpack_match_entry(r.entries[static_cast<std::size_t>(l)]).rating;
            if (rating > top) {
                top = rating;
                best = {side, l};
            }
        }
    return best;
}

// The mean of the non-zero ratings, rounded down: 7, 8, 0 and 7 give 22 / 3 = 7. The count guards
// the division when nobody is rated.
int32_t team_average_rating(const MatchRecord& record) {
    int32_t sum = 0, count = 0;
    for (uint32_t bits : record.entries) {
        const int32_t rating = unpack_match_entry(bits).rating;
        if (rating == 0) continue;
        sum += rating;
        ++count;
    }
    return count == 0 ? 0 : sum / count;
}

void match_statistics_screen() {
    // The record buffers: the home club's in the second, the away club's in the first.
    const MatchRecord home = match_record_second;
    const MatchRecord away = match_record_first;
    set_draw_target(0);
    copy_target_to_buffer_b();
    draw_panel(40, 42, 600, 448);
    draw_hrule(42, 67, 598);
    draw_hrule(42, 89, 598);
    draw_hrule(42, 415, 598);
    draw_vrule(319, 90, 414);
    draw_hrule(40, 319, 318);
    draw_hrule(320, 319, 600);
    set_colour(DIALOG_TEXT_COLOUR);
    draw_title_text_centred("Match Statistics", 320, 49);
    const ManOfTheMatch best = man_of_the_match(home, away);
    draw_side(home, 0, best);
    draw_side(away, 1, best);
    select_font(&newfont);
    set_colour(DIALOG_TEXT_COLOUR);
    draw_button(DIALOG_BUTTONS, 500, 423, 580, "Exit", 540, 427);
    show_screen();
    DeskState& desk = desk_state();
    for (;;) {
        const int32_t code = poll_input();
        // While a match runs the navigation bar is not offered, and only Esc, X or the Exit button
        // leave the screen.
        if (match_bench().match_running == 0) {
            // Noted before icon_bar runs, so that an exit chosen on the bar can put the room back;
            // after another choice the room stays as the bar left it.
            const int32_t own = desk.room;
            if (icon_bar(code)) {
                if (nav_exit_chosen()) desk.room = own;
                return;
            }
        }
        if (code == KEY_ESC || code == 'x' || code == 'X') return;
        // The same rectangle as the Exit button drawn above; the two must be moved together.
        if (code == INPUT_LEFT_PRESS && point_in_rect(pointer_state().x, pointer_state().y, 500, 423, 580, 443)) {
            press_button_centred(DIALOG_BUTTONS, 500, 423, 580, "Exit", 540, 427);
            return;
        }
    }
}

}  // namespace vlm2
