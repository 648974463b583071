// The league teletext pages of the tables and the form: the divisions'
// tables with their home and away views, the Champions Cup groups, and the
// divisions' current form. They read the season engine's tables and change
// none of them.
#include <algorithm>
#include <array>
#include <span>
#include <string>

#include "common/fixed_text.h"
#include "records/club_records.h"
#include "records/league_tables.h"
#include "records/number_text.h"
#include "season/cups.h"
#include "shell/dos/fonts.h"
#include "shell/dos/screen.h"
#include "shell/toolkit/desk_state.h"
#include "shell/toolkit/screen_codes.h"
#include "shell/toolkit/text.h"
#include "teletext/teletext.h"
#include "teletext/teletext_frame.h"
#include "teletext/teletext_league_internal.h"
#include "teletext/teletext_pages.h"

namespace vlm2 {

using namespace teletext;
using namespace teletext_league_detail;

// Holds the row order of the home or away view for every division. Each sort_home_away_tables call
// overwrites it whole, so it belongs to the view sorted last and must be sorted again before
// another view is drawn from it.
DivisionTable home_away_tables{};

// A club index outside the clubs array gives default figures instead of a read past its ends, so
// comparing or drawing such a row still works. Any view other than home or away falls through to
// the league figures.
TableFigures table_figures(int club, int view) {
    if (club < 0 || club >= ALL_CLUBS) return {};
    const Club& c = clubs[static_cast<std::size_t>(club)];
    if (view == VIEW_HOME) return home_figures(c);
    if (view == VIEW_AWAY) return away_figures(c);
    return league_figures(c);
}

// True only when b stands strictly above a. Clubs level on every count give false both ways round,
// and the exchange sort below relies on that to come to an end.
bool club_ranks_below(int a, int b, int tie_break, int view) {
    const TableFigures fa = table_figures(a, view), fb = table_figures(b, view);
    if (fb.points != fa.points) return fb.points > fa.points;
    // Here goals scored come before goal difference. With points level, a at 30-20 and b at 28-15,
    // a stays above because 30 beats 28, while the difference rule below would put b first with 13
    // against 10. Equal goals scored are split by fewer goals conceded.
    if (tie_break == TIE_BREAK_GOALS_SCORED) {
        if (fb.goals_for != fa.goals_for) return fb.goals_for > fa.goals_for;
        return fb.goals_against < fa.goals_against;
    }
    // An equal difference is split by goals scored: 12-8 and 10-6 both give 4, so the club with 12
    // goals stands higher.
    const int da = fa.goals_for - fa.goals_against, db = fb.goals_for - fb.goals_against;
    if (db != da) return db > da;
    return fb.goals_for > fa.goals_for;
}

// Works on a copy of division_table, so the league order itself stays as it is. Starting from that
// order also means that clubs level in the chosen view keep their league order. Every division is
// sorted, though a page draws just one.
void sort_home_away_tables(int view) {
    home_away_tables = division_table;
    for (int d = 0; d < DIVISIONS; ++d) {
        auto& row = home_away_tables[static_cast<std::size_t>(d)];
        // The clamp keeps the club count between 0 and LARGEST_DIVISION, whatever
        // clubs_per_division holds, because the loops below index the row with it.
        const int n = std::clamp(clubs_per_division[static_cast<std::size_t>(d)], 0, LARGEST_DIVISION);
        const int rule = EDITION.tie_break[static_cast<std::size_t>(d)];
        // Neighbour exchanges only where the lower club ranks strictly higher.
        for (bool swapped = true; swapped;) {
            swapped = false;
            // The test on i + 1 keeps the right-hand neighbour inside the division, and a division
            // of no clubs or one club makes no comparison at all.
            for (int i = 0; i + 1 < n; ++i)
                if (club_ranks_below(row[static_cast<std::size_t>(i)], row[static_cast<std::size_t>(i + 1)], rule,
                                     view)) {
                    // Points of 3, 5, 9 become 5, 9, 3 in the first pass and 9, 5, 3 in the
                    // second; the third pass exchanges nothing and ends the sort.
                    std::swap(row[static_cast<std::size_t>(i)], row[static_cast<std::size_t>(i + 1)]);
                    swapped = true;
                }
        }
    }
}

// The position counts from 0 and the zones are tested from the top down, so the upper zone wins
// where two would overlap. With 24 clubs, 2 promoted, 4 in the play-offs and 3 relegated,
// positions 0 and 1 are yellow, 2 to 5 green, 21 to 23 red and the others white.
int32_t table_zone_colour(int division, int position) {
    if (division < 0 || division >= DIVISIONS) return TT_WHITE;
    const std::size_t d = static_cast<std::size_t>(division);
    const int n = clubs_per_division[d];
    // The first division does not read EDITION.promoted: its yellow zone is always the leader's
    // row alone.
    const int promoted = division == 0 ? 1 : EDITION.promoted[d];
    if (position < promoted) return TT_YELLOW;
    if (position < promoted + EDITION.play_off_clubs[d]) return TT_GREEN;
    if (position >= n - EDITION.relegated[d]) return TT_RED;
    return TT_WHITE;
}

namespace {

const ScreenCodes& C = SCREEN_CODES;

}  // namespace

// ------------------------------------------------------------------ tables

void show_tables_index() {
    begin_menu_page(C.tables_index, 340, MOSAIC_TABLES, C.teletext_index);
    PageButtons buttons;
    // Asked once, so that the items drawn, the click areas and the choices below all follow the
    // same answer.
    const bool groups = !european_group_stage_over();
    // The divisions two to a row, the groups beside the last division while they play.
    const int items = DIVISIONS + 1;
    constexpr bool GERMAN = EDITION.id == EditionId::German;
    // The French and German groups stand centred on a row of their own;
    // after the group stage the place is empty and a click on it does
    // nothing (typing the groups' page number still opens them).
    constexpr bool GROUPS_ON_OWN_ROW = EDITION.id != EditionId::English;
    // Items fill rows of two, with i / 2 giving the row and i % 2 the column. The German divisions
    // stand at y 200, 255 and 310 with the groups at 365; in the other editions item 4 falls at
    // 200 + 80 * 2 = 360.
    for (int i = 0; i < items; ++i) {
        // Six divisions stand closer, the groups below them.
        const int32_t y = GERMAN ? (i < DIVISIONS ? 200 + 55 * (i / 2) : 365) : 200 + 80 * (i / 2);
        const std::string_view text = i < DIVISIONS ? division_name(i) : std::string_view("European cup");
        if (GROUPS_ON_OWN_ROW && i == DIVISIONS) {
            if (groups) {
                draw_centred_menu_item(text, 341 + i, 344, y);
                buttons.add(160, y - 10, 480, y + 30, i + 1);
            }
            continue;
        }
        // Only the English edition gets this far with the groups over. No text is drawn, but the
        // right half of the row still takes a click, which the changed last choice below sends to
        // the last division's table.
        if (i == DIVISIONS && !groups) {
            buttons.add(320, y - 10, 600, y + 30, i + 1);
            continue;
        }
        // The last division is centred only when it is left alone on its row, which needs an even
        // index: with five divisions that is item 4. Its button covers the left half, and the one
        // added for the groups' place covers the right.
        const bool centred = !groups && i == DIVISIONS - 1 && i % 2 == 0;
        if (centred) {
            draw_centred_menu_item(text, 341 + i, 344, y);
            buttons.add(40, y - 10, 320, y + 30, i + 1);
        } else {
            menu_item(buttons, text, 341 + i, i % 2, y, i + 1);
        }
    }
    show_screen();
    std::array<int32_t, DIVISIONS + 1> choices{};
    // The groups' page code follows directly after the last division's, and show_league_table_page
    // relies on this to tell the groups from a division.
    for (int i = 0; i <= DIVISIONS; ++i) choices[static_cast<std::size_t>(i)] = C.table_pages.first + i;
    // Once the groups are played the English groups' place opens the last division's table.
    if (!groups && !GROUPS_ON_OWN_ROW) choices[DIVISIONS] = C.table_pages.first + DIVISIONS - 1;
    menu_choice(buttons, choices, {C.fixtures_index, C.results_index, C.teletext_index, C.form_index});
}

namespace {

constexpr std::array<const char*, 3> VIEW_SUFFIX{"", " - Home", " - Away"};
// Right edges of the seven figure columns. The heads and the figures share them, so their two
// arrays must keep the same order, from games played to points.
constexpr std::array<int32_t, 7> COLUMN_X{295, 335, 375, 415, 455, 495, 535};

void draw_table_heads(int32_t y) {
    set_colour(TT_WHITE);
    constexpr std::array<const char*, 7> HEADS{"Pld", "W", "D", "L", "F", "A", "Pts"};
    for (std::size_t k = 0; k < HEADS.size(); ++k) draw_text_right(HEADS[k], COLUMN_X[k], y);
}

// Sets no colour of its own: the figures take the colour the caller chose for the row.
void draw_figures(const TableFigures& f, int32_t y) {
    const std::array<int, 7> v{f.played, f.won, f.drawn, f.lost, f.goals_for, f.goals_against, f.points};
    for (std::size_t k = 0; k < v.size(); ++k) draw_number_right(v[k], COLUMN_X[k], y);
}

// Takes the record itself and not a club index, because the groups keep their own rows in
// champions_groups, apart from the clubs array that table_figures reads.
TableFigures group_figures(const Club& c, int view) {
    if (view == VIEW_HOME) return home_figures(c);
    if (view == VIEW_AWAY) return away_figures(c);
    return results_figures(c);
}

void draw_division_table(int d, int view) {
    draw_table_heads(90);
    // The sort must come before the rows are read, since home_away_tables may still hold the other
    // view. The total view needs none and uses division_table as it stands.
    if (view != VIEW_TOTAL) sort_home_away_tables(view);
    const DivisionTable& order = view == VIEW_TOTAL ? division_table : home_away_tables;
    const int n = std::clamp(clubs_per_division[static_cast<std::size_t>(d)], 0, LARGEST_DIVISION);
    for (int i = 0; i < n; ++i) {
        const int club = order[static_cast<std::size_t>(d)][static_cast<std::size_t>(i)];
        const int32_t y = 106 + 14 * i;
        // The zone follows the row in the view being drawn, so on a home or away page the colours
        // mark places in that order and not in the league table.
        set_colour(table_zone_colour(d, i));
        draw_number_right(i + 1, 115, y);
        draw_club_name_marked(club, 125, y);
        draw_figures(table_figures(club, view), y);
    }
}

void draw_groups_table(int view) {
    std::array<char, NUMBER_TEXT_SIZE> n{};
    for (int g = 0; g < 4; ++g) {
        const int32_t y = 100 + 82 * g;
        draw_table_heads(y);
        draw_text(joined("Group ", int_to_text(g + 1, n)), 125, y);
    }
    int32_t y = 116;
    for (int i = 0; i < CHAMPIONS_CUP_CLUBS; ++i) {
        const std::size_t roster_index = champions_groups.order[static_cast<std::size_t>(i)];
        // The same index picks the club in the roster and its figures in rows, so it is checked
        // before either is read.
        if (roster_index >= CHAMPIONS_CUP_CLUBS) continue;
        set_colour(i % 4 == 0 ? TT_YELLOW : TT_WHITE);
        draw_club_name_marked(champions_groups.roster[roster_index], 125, y);
        draw_figures(group_figures(champions_groups.rows[roster_index], view), y);
        // After each group's fourth club y moves 40 instead of 14. The first group's rows stand at
        // 116, 130, 144 and 158, and the next begins at 198, which is 16 below its heads at 182.
        y += i % 4 == 3 ? 14 + 26 : 14;
    }
}

}  // namespace

void show_league_table_page() {
    DeskState& desk = desk_state();
    const int32_t screen = desk.hotspot;
    // A code below the first table page falls back to the first division, and one past the last
    // division gives DIVISIONS, which stands for the groups.
    const int d = std::clamp(screen - C.table_pages.first, 0, DIVISIONS);
    const bool groups = d == DIVISIONS;
    // Set before anything is drawn, so that the early returns below lead to the tables index; a
    // Fastext key replaces it later.
    desk.hotspot = C.tables_index;
    PageButtons buttons;
    // One button over the whole page body answers 1, which the loop takes as a request for the
    // next view.
    buttons.add(BODY_X1, BODY_Y1, BODY_X2, BODY_Y2, 1);
    for (int view = VIEW_TOTAL;;) {
        begin_page(screen, page_of(screen));
        const std::string head = groups ? std::string("European Cup Groups") : joined(division_name(d), " Tables");
        draw_page_title(joined(head, VIEW_SUFFIX[static_cast<std::size_t>(view)]));
        if (groups)
            draw_groups_table(view);
        else
            draw_division_table(d, view);
        const int32_t input = show_page_and_wait(view == VIEW_TOTAL, buttons);
        if (input == PAGE_LEAVE || input == PAGE_ESC) return;
        if (input == 1) {
            // Steps through the views in the order of VIEW_SUFFIX and starts again after the away
            // view.
            view = (view + 1) % 3;
            continue;
        }
        // A division's keys lead to the same division's fixtures, results and form by the offset
        // d. The groups go to the cup's fixtures and to the general results and form indexes
        // instead.
        const Fastext keys =
            groups ? Fastext{fixture_screen_of(Section::ChampionsCup), C.results_index, C.teletext_index, C.form_index}
                   : Fastext{C.fixture_pages.first + d, C.result_pages.first + d, C.teletext_index,
                             C.form_pages.first + d};
        const int32_t to = screen_of_fastext(input, keys);
        // Input that belongs to no key goes round the loop and draws the same view again.
        if (to > 0) {
            if (!groups && to == keys.results) set_teletext_return_to_index();
            desk.hotspot = to;
            return;
        }
    }
}

// ------------------------------------------------------------------ form

void show_form_index() {
    begin_menu_page(C.form_index, 350, MOSAIC_FORM, C.teletext_index);
    PageButtons buttons;
    draw_division_menu({351, C.form_pages.first}, buttons);
    show_screen();
    menu_choice(buttons, screens_from<DIVISIONS>(C.form_pages.first),
                {C.fixtures_index, C.results_index, C.tables_index, C.teletext_index});
}

namespace {

// Every code but a win or a draw gives L, so the caller has to drop missing and unknown codes
// first.
char form_letter(uint8_t code) { return code == RESULT_WIN ? 'W' : code == RESULT_DRAW ? 'D' : 'L'; }

// Result letters from x every `step` pixels, a missing result closing up.
void draw_form_letters(std::span<const uint8_t> codes, int32_t x, int32_t step, int32_t y, bool centred) {
    for (uint8_t code : codes) {
        if (code == RESULT_NONE || code > RESULT_DEFEAT) continue;
        const char letter[2] = {form_letter(code), '\0'};
        if (centred)
            draw_text_centred(letter, x, y);
        else
            draw_text(letter, x, y);
        // Moves on only after a letter was drawn: win, none, draw from x 250 in steps of 15 puts W
        // at 250 and D at 265.
        x += step;
    }
}

}  // namespace

void show_form_page() {
    DeskState& desk = desk_state();
    const int32_t screen = desk.hotspot;
    // The form pages have no groups page, so the highest value here is the last division.
    const int d = std::clamp(screen - C.form_pages.first, 0, DIVISIONS - 1);
    desk.hotspot = C.form_index;
    begin_page(screen, page_of(screen));
    draw_page_title(joined(division_name(d), " Current Form"));
    draw_text_centred("Last 6 Games", 289, 90);
    draw_text_centred("Last 4 Homes", 425, 90);
    draw_text_centred("Last 4 Aways", 525, 90);
    const int n = std::clamp(clubs_per_division[static_cast<std::size_t>(d)], 0, LARGEST_DIVISION);
    for (int i = 0; i < n; ++i) {
        const int club = form_table[static_cast<std::size_t>(d)][static_cast<std::size_t>(i)];
        // The line's y comes from i, so a row passed over here stays blank and the rows below it
        // keep their places.
        if (club < 0 || club >= ALL_CLUBS) continue;
        const Club& c = clubs[static_cast<std::size_t>(club)];
        const int32_t y = 106 + 14 * i;
        set_colour(i % 2 == 0 ? TT_CYAN : TT_WHITE);
        draw_number_right(i + 1, 40, y);
        draw_club_name_marked(club, 50, y);
        // Six centred letters run from 250 to 250 + 5 * 15 = 325, about the middle of their
        // heading at 289.
        draw_form_letters(c.last_six, 250, 15, y, true);
        draw_form_letters(c.last_four_home, 400, 15, y, false);
        draw_form_letters(c.last_four_away, 500, 15, y, false);
    }
    show_screen();
    // Left empty, as this page has no views to step through; it waits once and returns, where the
    // table page loops.
    PageButtons buttons;
    const Fastext keys{C.fixture_pages.first + d, C.result_pages.first + d, C.table_pages.first + d, C.teletext_index};
    const int32_t input = wait_for_page_input(buttons, ROOM_TELETEXT);
    const int32_t to = screen_of_fastext(input, keys);
    // The results menu behind the division's results leads back into the teletext.
    if (to == keys.results) set_teletext_return_to_index();
    // Without a key's screen the hotspot stays on the form index set at the top.
    if (to > 0) desk.hotspot = to;
}

}  // namespace vlm2
