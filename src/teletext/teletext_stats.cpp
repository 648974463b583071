// The statistics teletext pages: the divisions' top scorers by competition
// and top players by rating, the managers of the month and of the year, the
// national and under-21 squads and the season's transfers. The rankings are
// made from the player records each time a page is drawn.
#include <algorithm>
#include <array>
#include <span>
#include <string>

#include "club/squad_membership.h"
#include "common/fixed_text.h"
#include "records/calendar.h"
#include "records/club_records.h"
#include "records/number_text.h"
#include "season/monthly_awards.h"
#include "season/national_squads.h"
#include "season/season_end.h"
#include "shell/dos/fonts.h"
#include "shell/dos/screen.h"
#include "shell/toolkit/desk_state.h"
#include "shell/toolkit/screen_codes.h"
#include "shell/toolkit/text.h"
#include "teletext/teletext.h"
#include "teletext/teletext_frame.h"
#include "teletext/teletext_pages.h"

namespace vlm2 {

using namespace teletext;

namespace {

// Draws the statistics pages from the game's records and turns the reader's input into the next
// screen. A page handler first puts the screen to fall back to in the desk's hotspot, then draws,
// waits for input and overwrites the hotspot only when a button or fastext key names another
// screen; leaving or Esc therefore needs no work of its own. The index pages share division_menu,
// the pages with one view share simple_page_input, and the scorers and transfers pages run their
// own loops because a click redraws them in another view. Rankings start from empty_ranking and
// are filled through insert_ranked, so a page holds no ranking between visits.
const ScreenCodes& C = SCREEN_CODES;

// The player's league club in the division, or -1.
int league_club_in(const Player& p, int division) {
    // Player::club counts from 1, while clubs is indexed from 0. Values outside 1 to LEAGUE_CLUBS
    // are turned away before the subtraction, so the index below stays within the league clubs.
    if (p.club < 1 || p.club > LEAGUE_CLUBS) return -1;
    const int club = p.club - 1;
    return clubs[static_cast<std::size_t>(club)].division == division ? club : -1;
}

// Top-20 insertion: the player passes only entries with fewer.
void insert_ranked(Ranking& r, int32_t player, int32_t count) {
    // The scan climbs from the last row and stops at the first count that is not lower, leaving
    // `at` just below it. With counts 9, 7, 7, 0, ... a new 7 passes the zeros, stops at row 2 and
    // goes in at row 3, behind its equals. A count of 0 never gets in, since empty rows hold 0 as
    // well.
    int at = -1;
    for (int i = RANKING_ROWS - 1; i >= 0; --i) {
        if (r.count[static_cast<std::size_t>(i)] >= count) break;
        at = i;
    }
    // Even the last row is at least as good, so the ranking is full for this player and stays as
    // it was.
    if (at < 0) return;
    // Rows move down from the bottom up, so each is copied before it is overwritten; the old last
    // row drops out. Player and count must move together, as they are parallel arrays.
    for (int i = RANKING_ROWS - 1; i > at; --i) {
        r.player[static_cast<std::size_t>(i)] = r.player[static_cast<std::size_t>(i - 1)];
        r.count[static_cast<std::size_t>(i)] = r.count[static_cast<std::size_t>(i - 1)];
    }
    r.player[static_cast<std::size_t>(at)] = player;
    r.count[static_cast<std::size_t>(at)] = count;
}

Ranking empty_ranking() {
    Ranking r;
    // A player of -1 marks an empty row, which the pages test for. The struct's own default of 0
    // would read as a player record.
    r.player.fill(-1);
    r.count.fill(0);
    return r;
}

}  // namespace

// One pass over the player records in ascending order; as insert_ranked puts equals behind those
// already there, ties go to the lower record. A column outside 0 to 3 is clamped, which keeps the
// index into goals valid. Players without a goal in that column are left out, so a division with
// few scorers leaves rows at -1.
Ranking rank_scorers(int division, int column) {
    Ranking r = empty_ranking();
    const std::span<Player> all = players();
    const std::size_t c = static_cast<std::size_t>(std::clamp(column, 0, 3));
    for (std::size_t i = FIRST_REAL_PLAYER; i < all.size(); ++i) {
        const Player& p = all[i];
        if (p.goals[c] == 0 || league_club_in(p, division) < 0) continue;
        insert_ranked(r, static_cast<int32_t>(i), p.goals[c]);
    }
    return r;
}

// Works like rank_scorers, but on the total performance figure, with players at 0 left out. The
// count returned for a row is that rating, and the players page prints it directly.
Ranking rank_players(int division) {
    Ranking r = empty_ranking();
    const std::span<Player> all = players();
    for (std::size_t i = FIRST_REAL_PLAYER; i < all.size(); ++i) {
        const Player& p = all[i];
        if (p.performance[STAT_TOTAL] == 0 || league_club_in(p, division) < 0) continue;
        insert_ranked(r, static_cast<int32_t>(i), p.performance[STAT_TOTAL]);
    }
    return r;
}

// Rounds up: 20 rows give 19 / 20 + 1 = 1 sub-page, 21 give 2. No rows still give 1, so the
// transfers page can use the result as a divisor.
int transfer_sub_pages(int rows) { return rows <= 0 ? 1 : (rows - 1) / 20 + 1; }

namespace {

// The division's name for use inside a title. The German edition takes the plain name; the others
// read the edition's table of names with article, and an index outside it gives an empty text.
std::string_view division_with_article(int d) {
    if constexpr (EDITION.id == EditionId::German) return division_name(d);
    return d >= 0 && d < DIVISIONS ? EDITION.division_names_article[static_cast<std::size_t>(d)] : std::string_view{};
}

// "Surname, First name" from x.
void draw_player_name(int32_t player, int32_t x, int32_t y) {
    const std::span<Player> all = players();
    if (player < 0 || static_cast<std::size_t>(player) >= all.size()) return;
    const Player& p = all[static_cast<std::size_t>(player)];
    // draw_text returns the x at which the text ended, so the three pieces join up whatever the
    // width of the surname.
    x = draw_text(text_of(p.surname), x, y);
    x = draw_text(", ", x, y);
    draw_text(text_of(p.first_name), x, y);
}
// Gives -1 for a record outside the player list, so empty ranking rows can be passed in without a
// check.
int club_of_player(int32_t player) {
    const std::span<Player> all = players();
    if (player < 0 || static_cast<std::size_t>(player) >= all.size()) return -1;
    return all[static_cast<std::size_t>(player)].club_index();
}

// A statistics menu of the divisions with its mosaic title.
void division_menu(int title, int first_number, int32_t first_screen, int32_t first_y, int32_t top, int32_t bottom,
                   int32_t fall_back) {
    DeskState& desk = desk_state();
    // Set before the wait, so that the early return on leaving or Esc lands on the fall-back
    // screen.
    desk.hotspot = fall_back;
    draw_mosaic_title(title, MENU_BLOCK_COLOUR, MENU_BACKGROUND_COLOUR);
    PageButtons buttons;
    std::array<int32_t, DIVISIONS> choices{};
    for (int d = 0; d < DIVISIONS; ++d) {
        choices[static_cast<std::size_t>(d)] = first_screen + d;
        // Two divisions share a row, 80 pixels apart: from first_y 200, divisions 0 and 1 sit at
        // 200, 2 and 3 at 280. When the number of divisions is odd the last has no partner, and
        // the branch below centres it with a button of its own.
        const int32_t y = first_y + 80 * (d / 2);
        if (d == DIVISIONS - 1 && d % 2 == 0) {
            draw_centred_menu_item(division_name(d), first_number + d, 344, y);
            buttons.add(120, y + top, 520, y + bottom, d + 1);
            continue;
        }
        const int32_t x = d % 2 == 0 ? 128 : 408;
        draw_menu_item(division_name(d), x, y);
        // Only the page number is in the big font. The small one is selected again straight after,
        // because the next division's name is drawn without choosing a font.
        select_font(&bigfont);
        const std::array<PageNumberMark, 1> mark{{{first_number + d, x - 48, y}}};
        draw_page_numbers(mark);
        select_font(&newfont);
        // Left and right buttons meet at x 320, so there is no dead strip between the columns.
        // Button numbers are the division plus 1, which is undone when the choice is looked up
        // below.
        buttons.add(d % 2 == 0 ? 40 : 320, y + top, d % 2 == 0 ? 320 : 600, y + bottom, d + 1);
    }
    show_screen();
    const int32_t input = wait_for_page_input(buttons, ROOM_TELETEXT);
    if (input == PAGE_LEAVE || input == PAGE_ESC) return;
    int32_t to = screen_of_fastext(input, {C.fixtures_index, C.results_index, C.tables_index, C.teletext_index});
    // Fastext keys are tried first; only when none matched is the input taken as a menu button, 1
    // standing for division 0.
    if (to == 0 && input >= 1 && input <= DIVISIONS) to = choices[static_cast<std::size_t>(input - 1)];
    if (to > 0) desk.hotspot = to;
}

// The input of a page whose body click leads to `body_screen` (0: none);
// a fastext key to its screen.
void simple_page_input(const Fastext& keys, int32_t body_screen) {
    // The caller must already have set the hotspot to its fall-back screen, since leaving, Esc and
    // an input that matches nothing leave it as it is.
    PageButtons buttons;
    if (body_screen > 0) buttons.add(0, 60, 639, 459, 1);
    const int32_t input = wait_for_page_input(buttons, ROOM_TELETEXT);
    if (input == PAGE_LEAVE || input == PAGE_ESC) return;
    if (input == 1) {
        desk_state().hotspot = body_screen;
        return;
    }
    const int32_t to = screen_of_fastext(input, keys);
    if (to > 0) desk_state().hotspot = to;
}

// The fastext keys of a division's page stay within that division: its fixtures, results and
// table, then the teletext index. This works because the page ranges are offset by the same
// division number.
Fastext division_keys(int d) {
    return {C.fixture_pages.first + d, C.result_pages.first + d, C.table_pages.first + d, C.teletext_index};
}
// The same four keys for pages that belong to no division, leading to the indexes instead.
Fastext extra_keys() { return {C.fixtures_index, C.results_index, C.tables_index, C.teletext_index}; }

// A division's page code is the range's first code plus the division. The clamp keeps the result
// usable as an index even for a screen outside the range.
int division_of_screen(int32_t screen, CodeRange pages) { return std::clamp(screen - pages.first, 0, DIVISIONS - 1); }

// The start of a division's page of `pages`, the screen the desk is on:
// Esc leads back to the page's index. Returns the division.
int begin_division_page(CodeRange pages, int32_t index) {
    DeskState& desk = desk_state();
    // The hotspot holds the page's own screen on entry, so it has to be read before the next line
    // replaces it with the index.
    const int32_t screen = desk.hotspot;
    desk.hotspot = index;
    begin_page(screen, page_of(screen));
    return division_of_screen(screen, pages);
}

// An awards index: its heading in the big font over the menu of the
// divisions' award pages.
void show_awards_index(int32_t screen, int32_t page, std::string_view heading, CodeRange pages) {
    begin_page(screen, page);
    select_font(&bigfont);
    set_colour(TT_WHITE);
    draw_text_centred(heading, 320, 170);
    // division_menu draws its first item without selecting a font, so the big font of the heading
    // must not be left on.
    select_font(&newfont);
    division_menu(MOSAIC_FOOTBALL, page + 1, pages.first, 220, -10, 30, C.football_extra);
}

}  // namespace

// ------------------------------------------------------------------ scorers and players

void show_scorers_index() {
    begin_page(C.scorers_index, 360);
    division_menu(MOSAIC_TOP_SCORERS, 361, C.scorer_pages.first, 200, 0, 30, C.teletext_index);
}

void show_top_scorers_page() {
    DeskState& desk = desk_state();
    // Kept for the whole visit: the hotspot is overwritten below, yet every redraw in the loop
    // needs the page's own screen again.
    const int32_t screen = desk.hotspot;
    const int d = division_of_screen(screen, C.scorer_pages);
    desk.hotspot = C.scorers_index;
    PageButtons buttons;
    // One tall button per goals column, 40 wide and 60 apart: 360 to 400, 420 to 460, 480 to 520
    // and 540 to 580. Button k + 1 selects goals column k.
    for (int32_t k = 0; k < 4; ++k) buttons.add(360 + 60 * k, 90, 400 + 60 * k, 460, k + 1);
    // In the English title the first and the last division take "in the", those between only "in".
    // The other editions get their article from division_with_article when the title is drawn.
    const std::string title = d == 0 || d == DIVISIONS - 1 ? joined("Top scorers in the ", division_name(d))
                                                           : joined("Top scorers in ", division_name(d));
    // Each turn ranks and redraws the whole page for the current column, starting with the total.
    // `first` is 1 on the opening turn only; a `continue` also passes through the step that clears
    // it. An input that matches nothing falls through to the same redraw.
    for (int column = STAT_TOTAL, first = 1;; first = 0) {
        const Ranking r = rank_scorers(d, column);
        begin_page(screen, page_of(screen));
        set_colour(TT_BLACK);
        fill_rect(0, 66, 639, 459);
        draw_page_title(EDITION.id == EditionId::English ? title : joined("Top scorers in ", division_with_article(d)));
        constexpr std::array<const char*, 4> HEADS{"League", "Cups", "Europe", "Total"};
        for (int k = 0; k < 4; ++k) {
            set_colour(k == column ? TT_YELLOW : TT_WHITE);
            draw_text_centred(HEADS[static_cast<std::size_t>(k)], 381 + 60 * k, 90);
        }
        for (int i = 0; i < RANKING_ROWS; ++i) {
            const int32_t y = 110 + 14 * i;
            set_colour(i % 2 == 0 ? TT_CYAN : TT_WHITE);
            // The position is drawn before the test for an empty row, so the numbers 1 to 20 stand
            // even where there are fewer scorers.
            draw_number_right(i + 1, 50, y);
            const int32_t player = r.player[static_cast<std::size_t>(i)];
            if (player < 0) continue;
            draw_player_name(player, 60, y);
            draw_club_name_marked(club_of_player(player), 200, y);
            const Player& p = players()[static_cast<std::size_t>(player)];
            // All four figures are shown in every view; the chosen column decides only the order
            // and the yellow heading.
            for (int k = 0; k < 4; ++k) draw_number_right(p.goals[static_cast<std::size_t>(k)], 390 + 60 * k, y);
        }
        const int32_t input = show_page_and_wait(first, buttons);
        if (input == PAGE_LEAVE || input == PAGE_ESC) return;
        if (input >= 1 && input <= 4) {
            column = input - 1;
            continue;
        }
        const int32_t to = screen_of_fastext(input, division_keys(d));
        if (to > 0) {
            desk.hotspot = to;
            return;
        }
    }
}

void show_top_players_index() {
    begin_page(C.players_index, 370);
    division_menu(MOSAIC_TOP_PLAYERS, 371, C.player_pages.first, 200, -10, 30, C.teletext_index);
}

void show_top_players_page() {
    // Has to come first, because it takes the division from the hotspot and draws the page's frame
    // before anything else is drawn.
    const int d = begin_division_page(C.player_pages, C.players_index);
    const std::string title = d == 0 || d == DIVISIONS - 1 ? joined("Top players in the ", division_name(d))
                                                           : joined("Top players in ", division_name(d));
    draw_page_title(EDITION.id == EditionId::English ? title : joined("Top players in ", division_with_article(d)));
    const Ranking r = rank_players(d);
    for (int i = 0; i < RANKING_ROWS; ++i) {
        const int32_t y = 100 + 14 * i;
        set_colour(i % 2 == 0 ? TT_CYAN : TT_WHITE);
        draw_number_right(i + 1, 100, y);
        const int32_t player = r.player[static_cast<std::size_t>(i)];
        if (player < 0) continue;
        draw_player_name(player, 110, y);
        draw_club_name_marked(club_of_player(player), 350, y);
        draw_number_right(r.count[static_cast<std::size_t>(i)], 540, y);
    }
    show_screen();
    simple_page_input(division_keys(d), C.players_index);
}

// ------------------------------------------------------------------ managers of the month and year

void show_month_awards_index() {
    show_awards_index(C.month_awards_index, 410, "Manager Of The Month Awards", C.month_award_pages);
}

void show_month_awards_page() {
    const int d = begin_division_page(C.month_award_pages, C.month_awards_index);
    draw_page_title(joined(division_name(d), " Manager of the Month Awards"));
    // The counter is the number of months awarded so far; the clamp limits the list to nine lines
    // whatever it holds.
    const int months = std::clamp<int>(award_counter, 0, 9);
    for (int i = 0; i < months; ++i) {
        const int32_t y = 120 + 16 * i;
        set_colour(TT_WHITE);
        // Row 0 is month index 8, and the remainder wraps past the year's end: row 3 gives 11, row
        // 4 gives 0 and row 8 gives 4.
        draw_text(month_name((i + 8) % 12), 50, y);
        const int club = managers_of_month[static_cast<std::size_t>(d)][static_cast<std::size_t>(i)];
        // A month without a valid club keeps its line with the month's name alone, so later months
        // do not move up.
        if (club < 0 || club >= ALL_CLUBS) continue;
        // The club's present manager.
        draw_text(text_of(clubs[static_cast<std::size_t>(club)].manager_name), 250, y);
        draw_club_name_marked(club, 450, y);
    }
    show_screen();
    simple_page_input(division_keys(d), C.month_awards_index);
}

void show_year_awards_index() {
    show_awards_index(C.year_awards_index, 420, "Manager Of The Year Awards", C.year_award_pages);
}

void show_year_awards_page() {
    const int d = begin_division_page(C.year_award_pages, C.year_awards_index);
    draw_page_title(joined(division_name(d), " Manager of the Year Awards"));
    std::array<char, NUMBER_TEXT_SIZE> n{};
    // Stops at the seasons played as well as at the table's size. In season 3 rows 0 to 2 are
    // drawn, dated 3, 2 and 1 years after FIRST_SEASON_YEAR, so the newest award must be in row 0.
    for (int k = 0; k < MANAGER_OF_SEASON_ROWS && k < calendar.season; ++k) {
        const ManagerOfSeason& row = managers_of_season[static_cast<std::size_t>(d)][static_cast<std::size_t>(k)];
        const int32_t y = 100 + 16 * k;
        set_colour(TT_WHITE);
        draw_text(int_to_text(calendar.season - k + FIRST_SEASON_YEAR, n), 50, y);
        // The name comes from the award's own row, unlike the monthly page, which reads it from
        // the club's record.
        draw_text(text_of(row.manager_name), 250, y);
        draw_club_name_marked(row.club, 450, y);
    }
    show_screen();
    simple_page_input(division_keys(d), C.year_awards_index);
}

// ------------------------------------------------------------------ squads

namespace {

// Shared by the senior and under-21 pages. The squad is a flat list of player records that must be
// ordered keepers, defenders, midfielders, attackers, as the places of each line are counted off
// one after another.
void show_squad(std::span<const int16_t, NATIONAL_SQUAD> squad, int32_t screen, int32_t page, std::string_view title) {
    DeskState& desk = desk_state();
    desk.hotspot = C.football_extra;
    begin_page(screen, page);
    draw_page_title(title);
    // The first place alone tells whether a squad exists; a negative record there means none has
    // been chosen.
    if (squad[0] < 0) {
        set_colour(TT_WHITE);
        draw_text_centred("No Squad Has Been Selected Yet.", 320, 200);
    } else {
        constexpr std::array<const char*, 4> HEADINGS{"Goal Keepers", "Defenders", "Midfielders", "Attackers"};
        const std::span<Player> all = players();
        int32_t y = 100;
        // Runs on across the four lines and is never reset, so the places in SQUAD_LINE_PLACES
        // must not add up to more than NATIONAL_SQUAD.
        int entry = 0;
        for (std::size_t line = 0; line < SQUAD_LINE_PLACES.size(); ++line) {
            set_colour(TT_YELLOW);
            draw_text(HEADINGS[line], 80, y);
            y += 13;
            for (int k = 0; k < SQUAD_LINE_PLACES[line]; ++k, ++entry) {
                const int player = squad[static_cast<std::size_t>(entry)];
                if (player >= 0 && static_cast<std::size_t>(player) < all.size()) {
                    const Player& p = all[static_cast<std::size_t>(player)];
                    set_colour(TT_WHITE);
                    const int32_t x = draw_text(text_of(p.first_name), 120, y);
                    draw_text(text_of(p.surname), x + 8, y);
                    draw_club_name_marked(p.club_index(), 400, y);
                }
                // Advances for an unfilled place too, which leaves a blank line and keeps the
                // headings below at fixed heights.
                y += 13;
            }
        }
    }
    show_screen();
    simple_page_input(extra_keys(), C.football_extra);
}

}  // namespace

void show_national_squad_page() { show_squad(senior_squad, C.national_squad, 430, EDITION.national_squad_headings[1]); }

void show_under21_squad_page() { show_squad(under21_squad, C.under21_squad, 431, EDITION.national_squad_headings[2]); }

// ------------------------------------------------------------------ transfers

void show_transfers_page() {
    DeskState& desk = desk_state();
    desk.hotspot = C.football_extra;
    // Bounds the entry index used below to the news table, whatever the stored count says.
    const int rows = std::clamp<int>(transfer_news_count, 0, TRANSFER_NEWS_CAPACITY);
    const int m = transfer_sub_pages(rows);
    PageButtons buttons;
    buttons.add(0, 60, 639, 459, 1);
    std::array<char, NUMBER_TEXT_SIZE> n{};
    // k is the sub-page, counted from 1. The frame is begun anew on each turn, which clears the
    // way for a shorter last sub-page.
    for (int k = 1, first = 1;; first = 0) {
        begin_page(C.transfers_page, 440);
        draw_page_title("Transfer This Week");
        draw_text("Player", 20, 100);
        draw_text("From", 200, 100);
        draw_text("To", 375, 100);
        draw_text_centred("Cost", 590, 100);
        // The number ends at x 600 and the slash starts there, so the pair stays aligned for any
        // width of k. Both numbers share the buffer n, so k must be drawn before m is written into
        // it.
        draw_text_right(int_to_text(k, n), 600, 70);
        const int32_t x = draw_text(" / ", 600, 70);
        draw_text(int_to_text(m, n), x, 70);
        for (int i = 0; i < 20; ++i) {
            // Sub-page 1 shows entries 0 to 19, sub-page 2 entries 20 to 39; the last one stops
            // early at the number of rows.
            const int e = 20 * (k - 1) + i;
            if (e >= rows) break;
            const TransferNewsEntry& t = transfer_news[static_cast<std::size_t>(e)];
            const int32_t y = 120 + 16 * i;
            set_colour(i % 2 == 0 ? TT_CYAN : TT_WHITE);
            draw_player_name(t.player, 20, y);
            // -2 a European club, -1 none: neither is a club record.
            if (t.selling_club == -2)
                draw_text("Europe", 200, y);
            else
                draw_club_name_marked(t.selling_club, 200, y);
            if (t.buying_club == -2)
                draw_text("Europe", 375, y);
            else
                draw_club_name_marked(t.buying_club, 375, y);
            // A fee of -1 marks a loan, so it must be caught before the value is formatted as
            // money.
            if (t.fee == -1) {
                draw_text_right("On Loan", 620, y);
            } else {
                std::array<char, NUMBER_TEXT_SIZE> money{};
                draw_text_right(format_number(money, t.fee, NUMBER_GROUPED | NUMBER_MONEY), 620, y);
            }
        }
        const int32_t input = show_page_and_wait(first, buttons);
        if (input == PAGE_LEAVE || input == PAGE_ESC) return;
        if (input == 1) {
            // Steps to the next sub-page and from the last back to the first: with three, 1, 2, 3,
            // 1. With a single one it stays at 1 and the page is just drawn again.
            k = k % m + 1;
            continue;
        }
        const int32_t to = screen_of_fastext(input, extra_keys());
        if (to > 0) {
            desk.hotspot = to;
            return;
        }
    }
}

}  // namespace vlm2
