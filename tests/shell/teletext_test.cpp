// The television's teletext as a player reaches it: from the manager's office
// to the index, then pages by typed number, by the header's arrows and by the
// fastext keys, over a new game played to mid-season and to its last days.
// The pages' drawing is read back from the drawing buffer: a text counts as
// shown when every pixel of it, drawn in its font, is there in its colour.
#include "teletext/teletext.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "club/squad_membership.h"
#include "common/fixed_text.h"
#include "records/calendar.h"
#include "records/fixtures.h"
#include "records/league_tables.h"
#include "records/manager_slot.h"
#include "records/number_text.h"
#include "season/cups.h"
#include "season/national_squads.h"
#include "season/season_end.h"
#include "season/team_selection.h"
#include "season/turn_end.h"
#include "shell/desk_fixture.h"
#include "shell/dos/fonts.h"
#include "shell/dos/input.h"
#include "shell/toolkit/screen_codes.h"
#include "shell/toolkit/text.h"
#include "teletext/teletext_frame.h"
#include "teletext/teletext_pages.h"
#include "teletext_fixture.h"

namespace vlm2::test {
namespace {

const ScreenCodes& C = SCREEN_CODES;
constexpr bool ENGLISH = EDITION.id == EditionId::English;

// ------------------------------------------------------------------ the frame

// Two division names share a menu row: the left one ends before the right
// column's page number, the right one inside the screen.
TEST_F(TeletextTest, DivisionNamesFitTheirMenuColumns) {
    select_font(&bigfont);
    for (int d = 0; d < DIVISIONS; ++d) {
        const int32_t width = text_width(teletext::division_name(d));
        if (d % 2 == 0)
            EXPECT_LT(128 + width, 360) << d;
        else
            EXPECT_LE(408 + width, SCREEN_W) << d;
    }
    select_font(&newfont);
}

TEST_F(TeletextTest, SteppingWrapsAtBothEnds) {
    struct Case {
        int32_t from_page, direction, to_page;
    };
    const int32_t last = teletext_page_table().back().page;
    std::vector<Case> cases{{last, 1, 300}, {300, -1, last}, {311, -1, 310}};
    if (ENGLISH) cases.push_back({346, 1, 350});
    for (const Case c : cases) {
        teletext_state().current_screen = teletext_screen_of_page(c.from_page);
        step_teletext_page(c.direction);
        EXPECT_EQ(desk_state().hotspot, teletext_screen_of_page(c.to_page)) << c.from_page << " " << c.direction;
    }
}

TEST_F(TeletextTest, FastextLabelsReadMenuInTheirOwnSection) {
    struct Case {
        int32_t page;
        std::array<bool, 4> menu;
    };
    for (const Case c : {Case{315, {true, false, false, false}}, Case{336, {false, true, false, false}},
                         Case{365, {false, false, false, true}}, Case{300, {false, false, false, false}},
                         Case{440, {false, false, false, true}}}) {
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(fastext_reads_menu(c.page, k), c.menu[static_cast<std::size_t>(k)]) << c.page << " key " << k;
    }
    // As drawn on page 311: "Menu" on the Fixtures key, the others their names.
    open_page(teletext_screen_of_page(311));
    EXPECT_TRUE(shows_text("Menu", 80, 463, TT_RED, &newfont, Align::Centre));
    EXPECT_TRUE(shows_text("Results", 240, 463, TT_CYAN, &newfont, Align::Centre));
    EXPECT_TRUE(shows_text("Tables", 400, 463, TT_YELLOW, &newfont, Align::Centre));
    EXPECT_TRUE(shows_text("Form", 560, 463, TT_BLUE, &newfont, Align::Centre));
}

TEST_F(TeletextTest, OfficeTelevisionThenTypedNumbersClicksAndArrows) {
    // The office's television, 3-1-4, then 999 on that page, then the "<"
    // and the digits clicked, then ">" clicked.
    const int32_t px = 30 + 3 * 8;  // inside the page number
    add_script(
        "wait 100\nmove 560 200\nclick left\nwait 300\n"
        "type 314\nwait 100\n"
        "type 999\nwait 100\n"
        "move 30 50\nclick left\nwait 100\n"
        "move " +
        number_text(px) +
        " 50\nclick left\nwait 50\ntype 440\nwait 100\n"
        "move 85 50\nclick left\nwait 100\n"
        "key esc\nwait 100\n");
    run_desk_until_end();
    const std::vector<int32_t> want{C.teletext_index,
                                    teletext_screen_of_page(314),
                                    teletext_screen_of_page(314),
                                    teletext_screen_of_page(313),
                                    C.transfers_page,
                                    C.teletext_index};
    if (ENGLISH) {
        EXPECT_EQ(want[1], 15);
    }
    EXPECT_EQ(teletext_screens(), want);
    // Esc on the index goes back to the office.
    const std::span<const DeskPass> log = desk_pass_log();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back().room, ROOM_OFFICE);
}

TEST_F(TeletextTest, BothDigitRowsTypeNumbersAndAPressEndsAPartlyTypedOne) {
    // From the index: 3-4-1 on the main row, then 3-1-4 on the keypad (Num
    // Lock on), each key on its own; then a digit and a press on the "<", a
    // digit and the Tables key, two digits and the Form key: each press
    // counts as it would without the digits before it.
    add_script(
        "wait 100\nmove 560 200\nclick left\nwait 300\n"
        "key 3\nwait 20\nkey 4\nwait 20\nkey 1\nwait 100\n"
        "key numlock\nwait 5\nkey kp3\nwait 20\nkey kp1\nwait 20\nkey kp4\nwait 100\n"
        "key 3\nwait 20\nmove 30 50\nclick left\nwait 100\n"
        "key 4\nwait 20\nmove 400 470\nclick left\nwait 100\n"
        "key 3\nwait 20\nkey 0\nwait 20\nmove 560 470\nclick left\nwait 100\n"
        "snapshot form-page.png\n"
        "key esc\nwait 100\nkey esc\nwait 100\nkey esc\nwait 100\n");
    run_desk_until_end();
    const std::vector<int32_t> want{C.teletext_index,
                                    teletext_screen_of_page(341),
                                    teletext_screen_of_page(314),
                                    teletext_screen_of_page(313),
                                    teletext_screen_of_page(343),
                                    teletext_screen_of_page(353),
                                    C.form_index,
                                    C.teletext_index};
    EXPECT_EQ(teletext_screens(), want);
    EXPECT_EQ(desk_state().room, ROOM_OFFICE);
}

TEST_F(TeletextTest, UnknownOrEmptyNumberRedrawsThePage) {
    const int32_t screen = teletext_screen_of_page(341);
    add_script("wait 50\ntype 299\nwait 50\nmove 60 50\nclick left\nwait 20\nkey enter\nwait 50\nkey esc\n");
    open_page(screen, "");
    EXPECT_EQ(desk_state().hotspot, screen);
    run_desk_pass();
    EXPECT_EQ(desk_state().hotspot, screen);
}

TEST_F(TeletextTest, TheNavigationBarLeavesWhileANumberIsTyped) {
    // "3" starts the page number; Ctrl+F8 then opens the bank, not a page.
    open_page(C.teletext_index,
              "wait 20\ntype 3\nwait 20\ndown lctrl\nwait 5\nkey f8\nwait 30\nup lctrl\nwait 20\nkey esc\nwait 20\n");
    EXPECT_EQ(desk_state().room, ROOM_BANK);
    EXPECT_EQ(desk_state().hotspot, 0);
}

TEST_F(TeletextTest, IndexLooksLikeTeletext) {
    add_script("wait 50\nsnapshot teletext-index.png\nwait 10\nkey esc\n");
    desk_state().room = ROOM_TELETEXT;
    desk_state().hotspot = 0;
    run_desk_pass();
    // The header, the mosaic band, the menu items and their numbers.
    EXPECT_TRUE(shows_text("ZIZEZEVEZE", 200, 48, TT_YELLOW));
    EXPECT_TRUE(shows_text("< P", 30, 48, TT_WHITE));
    EXPECT_TRUE(shows_text("Fixtures", 128, 190, TT_WHITE, &bigfont));
    EXPECT_TRUE(shows_text("310", 80, 190, TT_RED, &bigfont));
    EXPECT_TRUE(shows_text("Football Extra", 344, 370, TT_WHITE, &bigfont, Align::Centre));
    int blocks = 0, band = 0;
    for (int y = 65; y <= 160; ++y)
        for (int x = 0; x < 640; ++x) {
            const uint8_t c = screen_buffer(0)[y * SCREEN_W + x];
            blocks += c == MENU_BLOCK_COLOUR;
            band += c == MENU_BACKGROUND_COLOUR;
        }
    EXPECT_GT(blocks, 8 * 64 * 8);  // the letters of FOOTBALL
    EXPECT_GT(band, blocks);
    // Esc leaves for the office.
    EXPECT_EQ(desk_state().room, ROOM_OFFICE);
    EXPECT_EQ(desk_state().hotspot, 0);
    EXPECT_TRUE(std::filesystem::exists(root_ / "teletext-index.png"));
}

TEST(TeletextMosaic, TitlesUseOnlyDrawableCodesInTheMiddleRows) {
    for (int t = 0; t < MOSAIC_TITLES; ++t) {
        const auto cells = mosaic_title_cells(t);
        int inked = 0;
        for (int j = 0; j < MOSAIC_ROWS; ++j)
            for (int k = 0; k < MOSAIC_COLUMNS; ++k) {
                const uint8_t code = cells[static_cast<std::size_t>(j * MOSAIC_COLUMNS + k)];
                EXPECT_LE(code, 13);
                if (j == 0 || j == MOSAIC_ROWS - 1) {
                    EXPECT_EQ(code, 0) << "title " << t << " row " << j;
                }
                inked += code != 0;
            }
        EXPECT_GT(inked, 20) << t;
    }
    // The codes' patterns as the block layout names them.
    EXPECT_EQ(mosaic_blocks_of_code(1), 1 | 2 | 4);
    EXPECT_EQ(mosaic_blocks_of_code(13), 2 | 8);
    EXPECT_EQ(mosaic_blocks_of_code(14), 0);
}

// ------------------------------------------------------------------ tables

// Crafted standings of a division's first clubs: points, goal figures and
// home/away splits, with the stored order given.
struct Standing {
    int home_won, home_drawn, home_lost, away_won, away_drawn, away_lost;
    int home_for, home_against, away_for, away_against;
    int points;
};
void set_standing(int club, const Standing& s) {
    Club& c = clubs[static_cast<std::size_t>(club)];
    c.home_won = static_cast<uint8_t>(s.home_won);
    c.home_drawn = static_cast<uint8_t>(s.home_drawn);
    c.home_lost = static_cast<uint8_t>(s.home_lost);
    c.away_won = static_cast<uint8_t>(s.away_won);
    c.away_drawn = static_cast<uint8_t>(s.away_drawn);
    c.away_lost = static_cast<uint8_t>(s.away_lost);
    c.home_goals_for = static_cast<int16_t>(s.home_for);
    c.home_goals_against = static_cast<int16_t>(s.home_against);
    c.away_goals_for = static_cast<int16_t>(s.away_for);
    c.away_goals_against = static_cast<int16_t>(s.away_against);
    c.league_points = static_cast<uint8_t>(s.points);
    c.league_matches_played =
        static_cast<uint8_t>(s.home_won + s.home_drawn + s.home_lost + s.away_won + s.away_drawn + s.away_lost);
}

TEST_F(TeletextTest, TieBreaksOrderLevelClubsAndKeepOrderWhenLevelOnEverything) {
    struct Case {
        int division;
        std::array<Standing, 3> standings;  // stored order: clubs 0, 1, 2 of the division
        std::array<int, 3> want;            // the order after sorting, by those positions
    };
    // Equal points: goal difference level, goals scored decide in a goal-difference division.
    const Standing a{3, 0, 0, 0, 0, 0, 6, 3, 0, 0, 9};
    const Standing b{3, 0, 0, 0, 0, 0, 8, 5, 0, 0, 9};
    // In a goals-scored division fewer conceded decide between equal scorers.
    const Standing c{3, 0, 0, 0, 0, 0, 8, 2, 0, 0, 9};
    // The first division of each rule.
    auto division_of_rule = [](int rule) {
        for (int d = 0; d < DIVISIONS; ++d)
            if (EDITION.tie_break[static_cast<std::size_t>(d)] == rule) return d;
        return -1;
    };
    std::vector<Case> cases;
    if (const int d = division_of_rule(TIE_BREAK_GOAL_DIFFERENCE); d >= 0)
        cases.push_back({d, {a, b, a}, {1, 0, 2}});  // b scored more; the two a's keep their order
    if (const int d = division_of_rule(TIE_BREAK_GOALS_SCORED); d >= 0)
        cases.push_back({d, {a, b, c}, {2, 1, 0}});  // c and b scored 8, c conceded fewer; a scored 6
    if (ENGLISH) {
        ASSERT_EQ(cases.size(), 2u);
        EXPECT_EQ(cases[0].division, 0);
        EXPECT_EQ(cases[1].division, 1);
    }
    for (const Case& k : cases) {
        int32_t n = clubs_per_division[static_cast<std::size_t>(k.division)];
        ASSERT_GE(n, 3);
        auto& row = division_table[static_cast<std::size_t>(k.division)];
        const std::array<int, 3> ids{row[0], row[1], row[2]};
        for (int i = 0; i < 3; ++i)
            set_standing(ids[static_cast<std::size_t>(i)], k.standings[static_cast<std::size_t>(i)]);
        // The others far below.
        for (int i = 3; i < n; ++i) set_standing(row[static_cast<std::size_t>(i)], {});
        sort_division_tables();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(row[static_cast<std::size_t>(i)],
                      ids[static_cast<std::size_t>(k.want[static_cast<std::size_t>(i)])])
                << "division " << k.division << " place " << i;
        // The home table ranks by the same rule over home matches only.
        sort_home_away_tables(VIEW_HOME);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(home_away_tables[static_cast<std::size_t>(k.division)][static_cast<std::size_t>(i)],
                      row[static_cast<std::size_t>(i)]);
    }
}

TEST_F(TeletextTest, HomeAndAwayViewsCountWinsWhileTheTotalShowsStoredPoints) {
    auto& row = division_table[0];
    const int top = row[0];
    // Two home wins and an away draw, and one point more from the cheat key.
    set_standing(top, {2, 0, 0, 0, 1, 0, 5, 1, 2, 2, 8});
    EXPECT_EQ(table_figures(top, VIEW_TOTAL).points, 8);
    EXPECT_EQ(table_figures(top, VIEW_HOME).points, 6);
    EXPECT_EQ(table_figures(top, VIEW_AWAY).points, 1);
    EXPECT_EQ(table_figures(top, VIEW_TOTAL).goals_for, 7);
    // Drawn as the page shows it: the total, then a click for home, then away.
    for (int i = 1; i < clubs_per_division[0]; ++i) set_standing(row[static_cast<std::size_t>(i)], {});
    sort_division_tables();
    const int32_t screen = C.table_pages.first;
    open_page(screen, "wait 20\nkey esc\n");
    const int32_t zone = table_zone_colour(0, 0);
    EXPECT_TRUE(shows_text("8", 535, 106, zone, &newfont, Align::Right));
    open_page(screen, "wait 20\nmove 320 300\nclick left\nwait 20\nkey esc\n");
    EXPECT_TRUE(shows_text(std::string(EDITION.division_names[0]) + " Tables - Home", 320, 70, TT_WHITE, &newfont,
                           Align::Centre));
    EXPECT_TRUE(shows_text("6", 535, 106, zone, &newfont, Align::Right));
    open_page(screen, "wait 20\nmove 320 300\nclick left\nwait 20\nclick left\nwait 20\nkey esc\n");
    EXPECT_TRUE(shows_text("1", 535, 106, zone, &newfont, Align::Right));
}

// ------------------------------------------------------------------ statistics

TEST_F(TeletextTest, ScorersRankStablyAndLeaveOutPoolAndFreePlayers) {
    std::span<Player> all = players();
    for (Player& p : all) std::fill(std::begin(p.goals), std::end(p.goals), int16_t{0});
    const int club = division_table[0][0];
    const int other_club = division_table[0][1];
    std::vector<std::size_t> at;
    for (std::size_t i = FIRST_REAL_PLAYER; i < all.size() && at.size() < 5; ++i)
        if (all[i].club == club + 1 || all[i].club == other_club + 1) at.push_back(i);
    ASSERT_EQ(at.size(), 5u);
    auto goals = [&](std::size_t i, int league, int cups, int europe) {
        all[i].goals[STAT_LEAGUE] = static_cast<int16_t>(league);
        all[i].goals[STAT_CUPS] = static_cast<int16_t>(cups);
        all[i].goals[STAT_EUROPE] = static_cast<int16_t>(europe);
        all[i].goals[STAT_TOTAL] = static_cast<int16_t>(league + cups + europe);
    };
    goals(at[0], 12, 0, 0);
    goals(at[1], 12, 1, 0);
    goals(at[2], 0, 0, 5);  // goals only in Europe
    goals(at[3], 20, 0, 0);
    goals(at[4], 30, 0, 0);
    all[at[3]].club = 0;   // free
    all[at[4]].club = -3;  // the European pool
    const Ranking league = rank_scorers(0, STAT_LEAGUE);
    EXPECT_EQ(league.player[0], static_cast<int32_t>(at[0]));  // 12 each: the lower record first
    EXPECT_EQ(league.player[1], static_cast<int32_t>(at[1]));
    EXPECT_EQ(league.player[2], -1);
    const Ranking total = rank_scorers(0, STAT_TOTAL);
    EXPECT_EQ(total.player[0], static_cast<int32_t>(at[1]));
    EXPECT_EQ(total.player[2], static_cast<int32_t>(at[2]));
    const Ranking cups = rank_scorers(0, STAT_CUPS);
    EXPECT_EQ(cups.player[0], static_cast<int32_t>(at[1]));
    EXPECT_EQ(cups.player[1], -1);  // the Europe-only scorer is gone
    // On the page: the Cups column chosen, its head in yellow.
    open_page(C.scorer_pages.first, "wait 20\nmove 440 300\nclick left\nwait 20\nkey esc\n");
    EXPECT_TRUE(shows_text("Cups", 441, 90, TT_YELLOW, &newfont, Align::Centre));
    EXPECT_TRUE(shows_text(text_of(all[at[1]].surname), 60, 110, TT_CYAN));
}

TEST_F(TeletextTest, ManagerOfTheYearRowsByYearAndSquadsNotPicked) {
    calendar.season = 2;
    managers_of_season[0][0] = ManagerOfSeason{static_cast<int16_t>(division_table[0][0]), {}};
    set_text(managers_of_season[0][0].manager_name, "Ada Brennick");
    open_page(C.year_award_pages.first);
    EXPECT_TRUE(shows_text("1998", 50, 100, TT_WHITE));
    EXPECT_TRUE(shows_text("1997", 50, 116, TT_WHITE));
    EXPECT_TRUE(shows_text("Ada Brennick", 250, 100, TT_WHITE));
    EXPECT_FALSE(shows_text("1996", 50, 132, TT_WHITE));

    reset_national_squads();
    for (int32_t screen : {C.national_squad, C.under21_squad}) {
        open_page(screen);
        EXPECT_TRUE(shows_text("No Squad Has Been Selected Yet.", 320, 200, TT_WHITE, &newfont, Align::Centre));
    }
}

TEST_F(TeletextTest, TwentyOneTransfersMakeTwoSubPagesThatWrap) {
    clear_transfer_news();
    const int player = FIRST_REAL_PLAYER;
    for (int i = 0; i < 21; ++i) push_transfer_news(player + i, i == 0 ? -2 : 0, i == 20 ? -2 : 1, i == 1 ? -1 : 1000);
    ASSERT_EQ(transfer_news_count, 21);
    EXPECT_EQ(transfer_sub_pages(0), 1);
    EXPECT_EQ(transfer_sub_pages(20), 1);
    EXPECT_EQ(transfer_sub_pages(21), 2);
    auto sub_page_shown = [&](int k) {
        return shows_text(number_text(k), 600, 70, TT_WHITE, &newfont, Align::Right) &&
               shows_text(" / 2", 600, 70, TT_WHITE);
    };
    open_page(C.transfers_page);
    EXPECT_TRUE(sub_page_shown(1));
    EXPECT_TRUE(shows_text("Europe", 200, 120, TT_CYAN));
    EXPECT_TRUE(shows_text("On Loan", 620, 136, TT_WHITE, &newfont, Align::Right));
    open_page(C.transfers_page, "wait 20\nmove 320 300\nclick left\nwait 20\nkey esc\n");
    EXPECT_TRUE(sub_page_shown(2));
    EXPECT_TRUE(shows_text("Europe", 375, 120, TT_CYAN));  // a move to a European club
    open_page(C.transfers_page, "wait 20\nmove 320 300\nclick left\nwait 20\nclick left\nwait 20\nkey esc\n");
    EXPECT_TRUE(sub_page_shown(1));
}

// ------------------------------------------------------------------ a season's pages

// Every page of the table by typed number, each content page's views or
// sub-pages clicked through; then every page by the ">" arrow and back by "<".
std::string typed_walk() {
    std::string s = "wait 100\n";
    for (const TeletextPage& p : teletext_page_table()) {
        s += "type " + number_text(p.page) + "\nwait 60\n";
        // A click in the body of a content page; menus are left alone.
        const bool menu = p.page % 10 == 0 || p.page == 300;
        if (!menu) s += "move 320 300\nclick left\nwait 40\nclick left\nwait 40\n";
    }
    return s;
}

// The pass log's teletext screens after a run of the script from the index.
std::vector<int32_t> run_from_index(TeletextTest& t, const std::string& script);

// Every page of the table by typed number (content pages clicked through
// their views and sub-pages), by the ">" arrow and back by "<", and each
// page's four fastext keys.
void walk_every_page(TeletextTest& t) {
    const std::span<const TeletextPage> table = teletext_page_table();
    const std::vector<int32_t> typed = run_from_index(t, typed_walk());
    std::size_t at = 0;
    for (const TeletextPage& p : table) {
        while (at < typed.size() && typed[at] != p.screen) ++at;
        ASSERT_LT(at, typed.size()) << "page " << p.page << " never shown";
    }

    // After a domestic cup day the results menu hands on to the cup's page at
    // once, so the arrows cannot step back over it.
    const bool menu_skipped = day_type_of(calendar.previous_day) == DayType::NationalCup ||
                              day_type_of(calendar.previous_day) == DayType::NationalCupReplays ||
                              day_type_of(calendar.previous_day) == DayType::LeagueCup ||
                              day_type_of(calendar.previous_day) == DayType::LeagueCupReplays ||
                              day_type_of(calendar.previous_day) == DayType::PlayOffFirstLegs ||
                              day_type_of(calendar.previous_day) == DayType::PlayOffSecondLegs;
    if (!menu_skipped) {
        const std::size_t n = table.size();
        std::string arrows = "wait 100\n";
        for (std::size_t i = 0; i < n; ++i) arrows += "move 85 50\nclick left\nwait 40\n";
        for (std::size_t i = 0; i < n; ++i) arrows += "move 30 50\nclick left\nwait 40\n";
        // Room 6 with hotspot 0 is the index.
        std::vector<int32_t> want{0};
        for (std::size_t i = 1; i <= n; ++i) want.push_back(table[i % n].screen);
        for (std::size_t i = n; i-- > 0;) want.push_back(table[i].screen);
        EXPECT_EQ(run_from_index(t, arrows), want);
    }

    // Each fastext key of every page leads to another handled page.
    for (int key = 0; key < 4; ++key) {
        std::string script = "wait 100\n";
        for (const TeletextPage& p : table)
            script += "type " + number_text(p.page) + "\nwait 60\nmove " + number_text(160 * key + 80) +
                      " 470\nclick left\nwait 60\n";
        const std::vector<int32_t> seen = run_from_index(t, script);
        std::size_t k = 0;
        for (const TeletextPage& p : table) {
            while (k < seen.size() && seen[k] != p.screen) ++k;
            ASSERT_LT(k + 1, seen.size()) << "page " << p.page << " key " << key;
            EXPECT_NE(seen[k + 1], p.screen) << "page " << p.page << " key " << key;
            EXPECT_TRUE(seen[k + 1] == 0 || teletext_page_of_screen(seen[k + 1]) >= 0)
                << "page " << p.page << " key " << key << " led to screen " << seen[k + 1];
            // The next typed page comes after the page this key led to.
            k += 2;
        }
    }
    // Every pass in the teletext ran a page.
    for (const DeskPass& pass : desk_pass_log()) {
        if (pass.room == ROOM_TELETEXT) {
            EXPECT_FALSE(pass.handler.empty()) << pass.hotspot;
        }
    }
}

std::vector<int32_t> run_from_index(TeletextTest& t, const std::string& script) {
    desk_state() = DeskState{};
    desk_state().room = ROOM_TELETEXT;
    clear_desk_pass_log();
    t.add_more_input(script);
    run_desk_until_end();
    return t.teletext_screens();
}

TEST_F(TeletextTest, EveryPageByNumberArrowsAndFastextAtMidSeasonAndOnTheLastDay) {
    play_to_mid_season();
    {
        SCOPED_TRACE("mid-season");
        walk_every_page(*this);
    }
    play_until([] { return false; });
    ASSERT_EQ(day_type_of(calendar.day), DayType::SeasonEnd);
    {
        SCOPED_TRACE("the season's last day");
        walk_every_page(*this);
    }
}

TEST_F(TeletextTest, MidSeasonRowsMatchTheWorld) {
    play_to_mid_season();
    // Each division's table in table order, the current manager's club marked.
    for (int d = 0; d < DIVISIONS; ++d) {
        open_page(C.table_pages.first + d);
        for (int i = 0; i < clubs_per_division[static_cast<std::size_t>(d)]; ++i) {
            const int club = division_table[static_cast<std::size_t>(d)][static_cast<std::size_t>(i)];
            EXPECT_TRUE(shows_text(text_of(clubs[static_cast<std::size_t>(club)].name), 125, 106 + 14 * i,
                                   table_zone_colour(d, i)))
                << "division " << d << " place " << i;
        }
    }
    // The next round's fixtures of the top division.
    int k = 0, next_day = -1;
    for (int day = 0; day <= SEASON_LAST_DAY && next_day < 0; ++day) {
        if (day_type_of(day) != DayType::League) continue;
        if (day >= calendar.day && league_round_of_day(0, k) != nullptr) next_day = day;
        if (next_day < 0) ++k;
    }
    ASSERT_GE(next_day, 0);
    const FixtureRound* round = league_round_of_day(0, k);
    ASSERT_NE(round, nullptr);
    open_page(C.fixture_pages.first);
    for (int j = 0; j < matches_per_round[0] && j < 12; ++j) {
        const int32_t colour = j % 2 == 0 ? TT_CYAN : TT_WHITE;
        EXPECT_TRUE(shows_text(text_of(clubs[round->pairs[j].home].name), 160, 130 + 16 * j, colour) ||
                    round->pairs[j].home == current_slot().club)
            << j;
        EXPECT_TRUE(shows_text("V", 320, 130 + 16 * j, colour, &newfont, Align::Centre)) << j;
    }
    // The last match day's results, when it was a league day.
    if (day_type_of(calendar.previous_day) == DayType::League) {
        const FixtureRound* played = league_round_of_day(0, calendar.league_days_played - 1);
        ASSERT_NE(played, nullptr);
        open_page(C.result_pages.first);
        const int16_t r = league_results_of_day[0][0];
        const int32_t colour = TT_CYAN;
        if (played->pairs[0].home != current_slot().club) {
            EXPECT_TRUE(shows_text(text_of(clubs[played->pairs[0].home].name), 160, 110, colour));
        }
        EXPECT_TRUE(shows_text(number_text((r >> 8) & 0xFF), 307, 110, colour));
        EXPECT_TRUE(shows_text(number_text(r & 0xFF), 326, 110, colour));
    }
}

// No pixel of the band (x1..x2, y..y+12) of the drawing buffer differs from
// the clean room in buffer B: nothing drawn there.
bool band_untouched(int32_t x1, int32_t x2, int32_t y) {
    const uint8_t* page = screen_buffer(0);
    const uint8_t* room = screen_buffer(1);
    for (int32_t row = y; row <= y + 12; ++row)
        for (int32_t x = x1; x <= x2; ++x)
            if (page[row * SCREEN_W + x] != room[row * SCREEN_W + x]) return false;
    return true;
}

TEST_F(TeletextTest, ResultRowsKeepEveryHomeNameClearOfItsGoals) {
    // The first three league days' results of every division: between a
    // home name's room and the home goals (x 304 to 306) nothing is drawn.
    for (int played = 1; played <= 3; ++played) {
        play_until([played] {
            return calendar.league_days_played >= played && day_type_of(calendar.previous_day) == DayType::League;
        });
        for (int d = 0; d < DIVISIONS; ++d) {
            open_page(C.result_pages.first + d);
            for (int i = 0; i < matches_per_round[static_cast<std::size_t>(d)]; ++i)
                EXPECT_TRUE(band_untouched(304, 306, 110 + 16 * i))
                    << "day " << played << " division " << d << " row " << i;
        }
    }
}

TEST_F(TeletextTest, AShootOutAfterASecondLegMarksTheClubThatWentThrough) {
    play_until([] {
        const int day = calendar.previous_day;
        return day >= 0 && is_european_day(day_type_of(day)) &&
               (day_type_of(day) == DayType::EuropeanSecondLegsTwo ||
                day_type_of(day) == DayType::EuropeanSecondLegsAll);
    });
    const int r = uefa_cup.last_round_played;
    ASSERT_GE(r, 0);
    ASSERT_GT(uefa_cup.second_ties_per_round[static_cast<std::size_t>(r)], 0);
    // The first tie level on aggregate and on away goals, 1-1 both times.
    auto& round_results = uefa_cup.results[static_cast<std::size_t>(r)];
    const FixturePair second = uefa_cup.second_ties[static_cast<std::size_t>(r)][0];
    for (int j = 0; j < uefa_cup.ties_per_round[static_cast<std::size_t>(r)]; ++j)
        if (uefa_cup.ties[static_cast<std::size_t>(r)][static_cast<std::size_t>(j)].home == second.away)
            round_results[static_cast<std::size_t>(j)] = 0x0101;
    uefa_cup.second_results[static_cast<std::size_t>(r)][0] = 0x0101;
    const std::string home(text_of(clubs[second.home].name));
    // As played, 1 names the second leg's away club (the tie's first club)
    // and 2 its home club: the "P" stands after the away goals or before
    // the home goals.
    for (const auto& [settled, p_x, other_x] :
         {std::tuple{SETTLED_FIRST_BY_SHOOT_OUT, 336, 295}, std::tuple{SETTLED_SECOND_BY_SHOOT_OUT, 295, 336}}) {
        uefa_cup.settled_by[static_cast<std::size_t>(r)][0] = settled;
        open_page(C.result_pages.first + 2);
        EXPECT_TRUE(shows_text("P", p_x, 130, TT_CYAN)) << int{settled} << " " << home;
        EXPECT_FALSE(shows_text("P", other_x, 130, TT_CYAN)) << int{settled};
    }
}

TEST_F(TeletextTest, FastextKeysLeadToTheirSections) {
    struct Case {
        int32_t page;
        int key;
        int32_t want;
    };
    const std::vector<Case> cases{
        {341, 0, C.fixture_pages.first}, {341, 1, C.result_pages.first}, {341, 2, C.teletext_index},
        {341, 3, C.form_pages.first},    {300, 1, C.results_index},      {311, 0, C.teletext_index},
        {351, 3, C.teletext_index},      {440, 0, C.fixtures_index},     {361, 2, C.table_pages.first},
        {400, 3, C.form_index},
    };
    for (const Case& c : cases) {
        const int32_t x = 160 * c.key + 80;
        open_page(teletext_screen_of_page(c.page), "wait 20\nmove " + number_text(x) + " 470\nclick left\nwait 10\n");
        EXPECT_EQ(desk_state().hotspot, c.want) << c.page << " key " << c.key;
        if (c.want == C.results_index) {
            EXPECT_EQ(teletext_return().exit_room, ROOM_TELETEXT);
            EXPECT_EQ(teletext_return().page_index, C.teletext_index);
        }
    }
}

TEST_F(TeletextTest, ResultsFromTheFormPageLeadBackIntoTheTeletext) {
    play_until([] { return calendar.league_days_played >= 1; });
    // The changing room's way into the results sends Esc on their menu to the office.
    teletext_return() = {ROOM_OFFICE, 0};
    const int32_t form = teletext_screen_of_page(351);
    desk_state().room = ROOM_TELETEXT;
    desk_state().hotspot = form;
    clear_desk_pass_log();
    // Results on the form page, then Esc on the results page and on their menu.
    add_script("wait 20\nmove 240 470\nclick left\nwait 50\nkey esc\nwait 50\nkey esc\nwait 50\n");
    run_desk_until_end();
    const std::vector<int32_t> want{form, C.result_pages.first, C.results_index, C.teletext_index};
    EXPECT_EQ(teletext_screens(), want);
}

TEST_F(TeletextTest, LastLeagueDayShowsOneRoundThenTheSeasonsEnd) {
    int last_league_day = -1;
    for (int day = 0; day <= SEASON_LAST_DAY; ++day)
        if (day_type_of(day) == DayType::League) last_league_day = day;
    play_until([&] { return calendar.day >= last_league_day; });
    ASSERT_EQ(calendar.day, last_league_day);
    // Some division plays on the last league day.
    int d = 0;
    const int k = calendar.league_days_played;
    while (d < DIVISIONS && league_round_of_day(d, k) == nullptr) ++d;
    ASSERT_LT(d, DIVISIONS);
    open_page(C.fixture_pages.first + d);
    // "1 / 1" at the top right.
    select_font(&newfont);
    const int32_t after_slash = 600 + char_advance('/');
    EXPECT_TRUE(shows_text("1", 598, 90, TT_WHITE, &newfont, Align::Right));
    EXPECT_TRUE(shows_text("/", 600, 90, TT_WHITE));
    EXPECT_TRUE(shows_text("1", after_slash, 90, TT_WHITE));
    play_until([&] { return calendar.day > last_league_day; });
    open_page(C.fixture_pages.first + d);
    EXPECT_TRUE(shows_text("End of League Season", 320, 200, TT_WHITE, &newfont, Align::Centre));
}

// Last season's last match day was a cup day in every edition; once the
// new season has started its results are gone, and the results menu lists
// the divisions with nothing played yet.
TEST_F(TeletextTest, ANewSeasonShowsNoResultsBeforeItsFirstMatchDay) {
    play_until([] { return false; });
    ASSERT_EQ(day_type_of(calendar.day), DayType::SeasonEnd);
    ASSERT_TRUE(change_season());
    ASSERT_LT(calendar.day, calendar.previous_day);
    open_page(C.results_index);
    EXPECT_NE(desk_state().hotspot, C.result_pages.first) << "the menu is shown, not the cup's results";
    EXPECT_TRUE(shows_text(teletext::division_name(0), 128, 200, TT_WHITE, &bigfont));
    open_page(C.result_pages.first);
    EXPECT_TRUE(shows_text(teletext::joined(teletext::division_name(0), " Results"), 320, 70, TT_WHITE, &newfont,
                           Align::Centre));
    EXPECT_FALSE(shows_text("-", 320, 110, TT_CYAN, &newfont, Align::Centre)) << "no match listed as played";
}

TEST_F(TeletextTest, CupSubPagesHoldEveryTieOfTheirRoundsWithNoEmptyOne) {
    play_until([] { return false; });
    auto check = [](std::span<const int> table, const auto& draw, int rounds, const char* name) {
        ASSERT_EQ(static_cast<int>(table.size()), rounds) << name;
        for (std::size_t r = 0; r < table.size(); ++r) {
            EXPECT_LE(draw.ties_per_round[r], TIES_PER_SUB_PAGE * table[r]) << name << " round " << r;
            if (draw.ties_per_round[r] > 0) {
                EXPECT_GT(draw.ties_per_round[r], TIES_PER_SUB_PAGE * (table[r] - 1)) << name << " round " << r;
            }
        }
    };
    check(NATIONAL_CUP_SUB_PAGES, national_cup, EDITION.national_cup_rounds, "national cup");
    check(LEAGUE_CUP_SUB_PAGES, league_cup, EDITION.league_cup_rounds, "league cup");
    check(CUP_WINNERS_CUP_SUB_PAGES, cup_winners_cup, static_cast<int>(CUP_WINNERS_CUP_SUB_PAGES.size()),
          "cup winners cup");
    check(UEFA_CUP_SUB_PAGES, uefa_cup, static_cast<int>(UEFA_CUP_SUB_PAGES.size()), "uefa cup");
}

// The new game has drawn each domestic cup's first round: its fixtures page
// names the round as the edition's cup calls it, counts the sub-pages its
// ties need, and a click on the body pages on to the last tie.
TEST_F(TeletextTest, FirstCupRoundFixturesNameTheRoundAndPageOnToTheLastTie) {
    struct Case {
        int32_t page;
        const char* heading;
        int ties;
        int sub_pages;
    };
    std::vector<Case> cases;
    if constexpr (EDITION.id == EditionId::English) {
        cases = {{317, "1st Round", national_cup.ties_per_round[0], 3},
                 {318, "1st Round 1st Leg", league_cup.ties_per_round[0], 3}};
    } else if constexpr (EDITION.id == EditionId::French) {
        cases = {{316, "1st Round", national_cup.ties_per_round[0], 1},
                 {317, "1st Round", league_cup.ties_per_round[0], 1}};
    } else {
        cases = {{317, "1st Round", national_cup.ties_per_round[0], 4}};
    }
    select_font(&newfont);
    const int32_t after_slash = 600 + char_advance('/');
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        ASSERT_GT(c.ties, 0);
        std::string clicks = "wait 20\n";
        for (int k = 1; k < c.sub_pages; ++k) clicks += "move 320 300\nclick left\nwait 20\n";
        open_page(teletext_screen_of_page(c.page), clicks);
        EXPECT_TRUE(shows_text(c.heading, 320, 90, TT_WHITE, &newfont, Align::Centre));
        EXPECT_TRUE(shows_text(number_text(c.sub_pages), 598, 90, TT_WHITE, &newfont, Align::Right));
        EXPECT_TRUE(shows_text(number_text(c.sub_pages), after_slash, 90, TT_WHITE));
        const int last_row = (c.ties - 1) % TIES_PER_SUB_PAGE;
        EXPECT_TRUE(
            shows_text("V", 320, 130 + 16 * last_row, last_row % 2 == 0 ? TT_CYAN : TT_WHITE, &newfont, Align::Centre));
    }
}

}  // namespace
}  // namespace vlm2::test
