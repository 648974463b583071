// Club Records, the league-progress graph, Manager Records and Misc on the
// headless host over a new game, read through the texts the screens draw
// and, for the graph and the bars, the pixels: the first season's page, the
// history rows and their scrolling, another club's page, the records, the
// European seasons, the buttons and the page turn, the graph for each
// division size, the career's club lines and the ratings.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/fixed_text.h"
#include "records/calendar.h"
#include "season/board_confidence.h"
#include "setup/history_files.h"
#include "shell/toolkit/nav_bar.h"
#include "shell/toolkit/screen_codes.h"
#include "squad/office.h"
#include "squad/records_screens.h"
#include "squad/squad_fixture.h"
#include "support/text_log.h"
#include "top/desk.h"

namespace vlm2::test {
namespace {

constexpr uint8_t NONE = 255;

class RecordsTest : public SquadScreenTest {
protected:
    void SetUp() override {
        start_game(1);
        office_setup();
        calendar.season = 0;
        calendar.day = 0;
        desk_state().selected_club = current_slot().club;
    }
    TeamHistory& own_history() { return managed_team_histories[static_cast<std::size_t>(current_manager)]; }
    // Every history row a plain season: no cup, no Europe.
    void plain_history(TeamHistory& h) {
        h = TeamHistory{};
        for (int i = 0; i < TEAM_HISTORY_ROWS; ++i) {
            h.division[i] = 1;
            h.position[i] = static_cast<uint8_t>(i);
            for (int k = 0; k < 5; ++k) h.cup_progress[k][i] = NONE;
        }
    }
    void club_records(const std::string& script) {
        add_script("wait 30\n" + script);
        club_records_screen();
    }
    // The texts drawn at a place, in order.
    std::vector<std::string> drawn_at(int x, int y) const {
        std::vector<std::string> out;
        for (const TextLog::Drawn& d : log.drawn)
            if (d.x == x && d.y == y) out.push_back(d.text);
        return out;
    }
    static std::string year(int y) { return std::to_string(y); }
    TextLog log;
};

TEST_F(RecordsTest, FirstSeasonShowsNoHistoryAndTheCurrentDivisionAsTheBest) {
    club_records("key down\nwait 20\nkey esc\n");
    EXPECT_TRUE(log.has_exact("Club Records"));
    EXPECT_TRUE(log.has_exact(std::string(text_of(own_club().name))));
    EXPECT_EQ(drawn_at(150, 258), std::vector<std::string>{"----"});
    // Ever: the division, "----" and 1996 from x 380.
    EXPECT_EQ(drawn_at(380, 258), std::vector<std::string>{"Premiership"});
    std::vector<std::string> ever;
    for (const TextLog::Drawn& d : log.drawn)
        if (d.y == 258 && d.x >= 380) ever.push_back(d.text);
    EXPECT_EQ(ever, std::vector<std::string>({"Premiership", "----", "1996"}));
    // No history row (the year column at x 50 holds only its heading).
    EXPECT_EQ(drawn_at(50, 330), std::vector<std::string>{});
    EXPECT_EQ(desk_state().hotspot, 0);
}

TEST_F(RecordsTest, HistoryRowsScrollToTheLastSeasonKept) {
    plain_history(own_history());
    struct Case {
        int season;
        int downs;
        std::vector<std::string> first_years;  // at the first row, by redraw
    };
    const std::vector<Case> cases = {
        // Seven seasons: nothing scrolls.
        {7, 2, {year(2002)}},
        // Nine: down twice, no further.
        {9, 4, {year(2004), year(2003), year(2002)}},
        // Past twenty seasons only the twenty rows kept scroll: to row 13.
        {25, 16, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.season);
        calendar.season = c.season;
        log.clear();
        std::string script;
        for (int i = 0; i < c.downs; ++i) script += "key down\nwait 10\n";
        club_records(script + "key esc\n");
        const std::vector<std::string> firsts = drawn_at(50, 330);
        if (!c.first_years.empty()) {
            EXPECT_EQ(firsts, c.first_years);
        }
        if (c.season == 25) {
            ASSERT_FALSE(firsts.empty());
            EXPECT_EQ(firsts.back(), year(1995 + 25 - 13));
            EXPECT_FALSE(log.has_exact(year(1995 + 25 - 20))) << "a row past those kept";
        }
    }
}

TEST_F(RecordsTest, AnotherClubShowsItsStrengthsCapacityAndNoTransferRecords) {
    const int other = current_slot().club == 0 ? 1 : 0;
    desk_state().selected_club = other;
    ManagerSlot& ms = current_slot();
    ms.transfer_log_count = 1;
    ms.transfer_log[0] = TransferHistoryEntry{};
    set_text(ms.transfer_log[0].surname, "Bought");
    ms.transfer_log[0].fee = 400'000;
    struct Case {
        int reputation;
        const char* capacity;
    };
    for (const Case c : {Case{12, "8,000"}, Case{0, "2,000"}, Case{20, "36,000"}, Case{200, "36,000"}}) {
        SCOPED_TRACE(c.reputation);
        clubs[static_cast<std::size_t>(other)].reputation = static_cast<uint8_t>(c.reputation);
        log.clear();
        // Graph and Transfer History do nothing for another club.
        club_records("key g\nwait 20\nkey t\nwait 20\nkey esc\n");
        EXPECT_EQ(drawn_at(420, 96), std::vector<std::string>{c.capacity});
        EXPECT_FALSE(log.has("Bought"));
        EXPECT_FALSE(log.has("The Progress of"));
        EXPECT_EQ(desk_state().hotspot, 0);
    }
    EXPECT_EQ(capacity_by_strength(-3), 2000);
}

TEST_F(RecordsTest, RecordFeesLeaveOutLoansAndFreesAndKeepTheEarlierTie) {
    ManagerSlot& ms = current_slot();
    struct Entry {
        const char* surname;
        int32_t fee;
        bool sold;
    };
    const std::vector<Entry> entries = {{"Loanee", -1, false}, {"First", 500'000, false}, {"Second", 500'000, false},
                                        {"Free", 0, true},     {"Sale", 300'000, true},   {"Lent", -1, true}};
    ms.transfer_log_count = static_cast<uint8_t>(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        TransferHistoryEntry& e = ms.transfer_log[i];
        e = TransferHistoryEntry{};
        set_text(e.surname, entries[i].surname);
        e.fee = entries[i].fee;
        e.direction_season = entries[i].sold ? 0x80 : 0;
    }
    club_records("key esc\n");
    EXPECT_EQ(drawn_at(150, 204), std::vector<std::string>{"@500,000"});
    EXPECT_EQ(drawn_at(150, 219), std::vector<std::string>{"@300,000"});
    EXPECT_TRUE(log.has_exact("First"));
    EXPECT_TRUE(log.has_exact("Sale"));
    for (const char* never : {"Second", "Loanee", "Free", "Lent"}) EXPECT_FALSE(log.has(never)) << never;
}

TEST_F(RecordsTest, PageTwoShowsTheRecordsThatExist) {
    Club& c = own_club();
    // A new club's records are all empty: nothing on the eight lines.
    log.clear();
    club_records(click_at(300, 300) + "wait 20\nkey esc\n");
    EXPECT_TRUE(log.has_exact("Highest Attendance"));
    for (const int y : {165, 180, 195, 210, 249, 264, 279, 294})
        for (const TextLog::Drawn& d : log.drawn) EXPECT_FALSE(d.y == y && d.x > 200) << d.text << " at " << y;

    c.season_highest_crowd = 12'345;
    c.season_highest_crowd_opponent = 3;
    c.season_biggest_win = 0x0301;
    c.season_biggest_win_opponent = 250;  // no club of the table: nobody named
    c.record_lowest_crowd = 4'000;
    c.record_lowest_crowd_opponent = 4;
    c.record_lowest_crowd_season = 2;
    log.clear();
    club_records(click_at(300, 300) + "wait 20\nkey esc\n");
    EXPECT_TRUE(log.has_exact("12,345"));
    EXPECT_EQ(drawn_at(252, 165), std::vector<std::string>{std::string(text_of(clubs[3].name))});
    EXPECT_EQ(drawn_at(222, 195), std::vector<std::string>{"3-1"});
    EXPECT_EQ(drawn_at(252, 195), std::vector<std::string>{});
    EXPECT_EQ(drawn_at(252, 264), std::vector<std::string>{std::string(text_of(clubs[4].name))});
    EXPECT_EQ(drawn_at(450, 264), std::vector<std::string>{"1998"});
    // A click on the page turns it back.
    log.clear();
    club_records(click_at(300, 300) + "wait 20\n" + click_at(300, 300) + "wait 20\nkey esc\n");
    EXPECT_EQ(log.count_exact("Top Scorer"), 2);
}

TEST_F(RecordsTest, EuropeanHistoryListsAndScrollsOnlyItsSeasons) {
    TeamHistory& h = own_history();
    plain_history(h);
    calendar.season = 10;
    const std::string DOWN_ARROW = click_at(480, 444) + "wait 20\n";
    // No European season: an empty list that never scrolls.
    club_records(click_at(300, 300) + "wait 20\n" + DOWN_ARROW + "key esc\n");
    EXPECT_TRUE(log.has_exact("European History"));
    EXPECT_EQ(drawn_at(140, 333), std::vector<std::string>{});

    // Eight seasons in Europe (rows 0..7): the first the Champions Cup's,
    // named first when the club played two competitions.
    for (int i = 0; i < 8; ++i) h.cup_progress[PROGRESS_UEFA_CUP][i] = 1;
    h.cup_progress[PROGRESS_CHAMPIONS_CUP][0] = 0;
    log.clear();
    club_records(click_at(300, 300) + "wait 20\n" + DOWN_ARROW + DOWN_ARROW + DOWN_ARROW + "key esc\n");
    // Down to the third of the eight and no further (a held arrow repeats).
    const std::vector<std::string> firsts = drawn_at(140, 333);
    ASSERT_FALSE(firsts.empty());
    EXPECT_EQ(firsts.front(), year(2005));
    EXPECT_EQ(firsts.back(), year(2003));
    EXPECT_EQ(std::count(firsts.begin(), firsts.end(), year(2002)), 0);
    EXPECT_EQ(drawn_at(200, 333).front(), "Champions Cup");
    EXPECT_EQ(drawn_at(350, 333).front(), "Group Stage");
    EXPECT_EQ(drawn_at(350, 348).front(), "2nd Round");
}

TEST_F(RecordsTest, ButtonsAndTabsChooseTheNextScreen) {
    struct Case {
        std::string script;
        int32_t hotspot;
        int32_t follow_up;
    };
    const ScreenCodes& codes = SCREEN_CODES;
    const std::vector<Case> cases = {
        {"key e\n", codes.select_club, codes.club_records},
        {"key t\n", codes.transfer_history, -1},
        {"key x\n", 0, -1},
        {"key m\n", codes.club_records + 1, -1},
        {"key s\n", codes.club_records + 2, -1},
        {"key p\n", codes.player_information, -1},
        // The Club tab is this page: nothing, then Esc.
        {"key c\nwait 20\nkey esc\n", 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        desk_state().follow_up_hotspot = -1;
        log.clear();
        club_records(c.script);
        EXPECT_EQ(desk_state().hotspot, c.hotspot);
        EXPECT_EQ(desk_state().follow_up_hotspot, c.follow_up);
        EXPECT_EQ(log.count_exact("Club Records"), 1);
    }
}

// The graph's grid for a division of `n` clubs.
struct Grid {
    int n, m, x0, y0, top;
    explicit Grid(int clubs)
        : n(clubs),
          m(2 * (((clubs - 1) / 2) * 2 + 1)),
          x0(12 * (24 - clubs) + 56),
          y0(410 - 7 * (24 - clubs)),
          top(410 - 7 * (24 - clubs) - 14 * (clubs - 1)) {}
};

TEST_F(RecordsTest, TheGraphCentresEveryDivisionSize) {
    const int own = current_slot().club;
    const int division = own_club().division;
    ManagerSlot& ms = current_slot();
    for (const int n : {24, 22, 20, 18}) {
        SCOPED_TRACE(n);
        // The division made `n` clubs strong by moving others in or out.
        int count = 0;
        for (int c = 0; c < LEAGUE_CLUBS; ++c) count += clubs[c].division == division;
        for (int c = 0; c < LEAGUE_CLUBS && count != n; ++c) {
            if (c == own) continue;
            if (count < n && clubs[c].division == division + 1) {
                clubs[c].division = static_cast<uint8_t>(division);
                ++count;
            } else if (count > n && clubs[c].division == division) {
                clubs[c].division = static_cast<uint8_t>(division + 1);
                --count;
            }
        }
        ASSERT_EQ(count, n);
        const Grid g(n);
        own_club().league_matches_played = 4;
        ms.match_day_table[0] = 0;
        ms.match_day_table[1] = static_cast<uint8_t>(n - 1);
        ms.match_day_table[2] = 2;
        ms.match_day_table[3] = 40;  // outside the division: not drawn
        log.clear();
        add_script("wait 30\nkey x\n");
        EXPECT_FALSE(league_progress_graph());
        const uint8_t* a = screen_buffer(0);
        const auto at = [a](int x, int y) { return a[y * SCREEN_W + x]; };
        // The grid: its corners, free of the line.
        EXPECT_EQ(at(g.x0, g.y0), 19);
        EXPECT_EQ(at(g.x0 + 12 * (g.m - 1), g.top), 19);
        EXPECT_EQ(at(g.x0 + 12 * (g.m - 1), g.y0), 19);
        EXPECT_NE(at(g.x0 + 12 * g.m, g.y0), 19) << "a match day past the last";
        // The line from the top on day 1 to the bottom on day 2, and the squares.
        EXPECT_EQ(at(g.x0 + 6, (g.top + g.y0) / 2), 16);
        EXPECT_EQ(at(g.x0 + 12 * 2 + 1, g.top + 28 + 1), 21);
        EXPECT_EQ(at(g.x0 - 1, g.top - 1), 21);
        int squares_on_day_four = 0;
        for (int y = 45; y < 456; ++y) squares_on_day_four += at(g.x0 + 36, y) == 21 || at(g.x0 + 36, y) == 16;
        EXPECT_EQ(squares_on_day_four, 0);
        // The labels: days 1 and 5 under the origin, places 1 and 5 left of it.
        EXPECT_EQ(drawn_at(g.x0, g.y0 + 3), std::vector<std::string>{"1"});
        EXPECT_EQ(drawn_at(g.x0 + 44, g.y0 + 3), std::vector<std::string>{"5"});
        EXPECT_EQ(drawn_at(g.x0 + 12 * 10 - 19, g.y0 + 3), std::vector<std::string>{"10"});
        EXPECT_TRUE(log.has_exact("The Progress of " + std::string(text_of(own_club().name)) + " in the League"));
    }
    // A click on the navigation bar closes the graph and goes to the bar.
    add_script("wait 30\n" + click_at(nav_icon_x(1) + 10, NAV_ICON_Y + 10) + "wait 30\n");
    EXPECT_TRUE(league_progress_graph());
}

class ManagerRecordsTest : public RecordsTest {
protected:
    // Career rows newest first, by club.
    void career(const std::vector<int>& clubs_by_row) {
        ManagerCareerHistory& h = current_slot().career;
        h = ManagerCareerHistory{};
        for (std::size_t i = 0; i < clubs_by_row.size(); ++i) {
            h.club[i] = static_cast<uint8_t>(clubs_by_row[i]);
            h.cup1_progress[i] = h.cup2_progress[i] = NONE;
            h.division[i] = 2;
        }
        calendar.season = static_cast<int32_t>(clubs_by_row.size());
    }
};

TEST_F(ManagerRecordsTest, ClubLinesStandWhereTheClubChanges) {
    const int now = current_slot().club;
    const int a = now == 5 ? 6 : 5, b = now == 7 ? 8 : 7;
    struct Case {
        std::vector<int> rows;
        int lines;
    };
    // Two changes in five seasons: 7 lines; at the same club throughout, 5.
    for (const Case& c : {Case{{a, a, a, b, b}, 7}, Case{{now, now, now, now, now}, 5}, Case{{now, now, a, a, a}, 6}}) {
        career(c.rows);
        EXPECT_EQ(career_line_count(), c.lines);
    }
    career({a, a, a, b, b});
    add_script("wait 30\nkey esc\n");
    manager_records_screen();
    EXPECT_EQ(drawn_at(30, 180), std::vector<std::string>{std::string(text_of(clubs[a].name))});
    EXPECT_EQ(drawn_at(50, 194), std::vector<std::string>{year(2000)});
    EXPECT_EQ(drawn_at(30, 222 + 14), std::vector<std::string>{std::string(text_of(clubs[b].name))});
    EXPECT_EQ(drawn_at(100, 194), std::vector<std::string>{"Div2"});
}

TEST_F(ManagerRecordsTest, ScrollsOnlyWhenMoreLinesThanTheScreenShows) {
    const int now = current_slot().club;
    const int a = now == 5 ? 6 : 5;
    struct Case {
        int seasons_elsewhere;
        int first_after_downs;  // the career row of the first line after three Downs; -1 a club line
        const char* name;
    };
    // Sixteen seasons and a change: 17 lines fit, nothing scrolls.
    std::vector<int> rows(16, a);
    career(rows);
    ASSERT_EQ(career_line_count(), 17);
    add_script("wait 30\nkey down\nwait 10\nkey down\nwait 10\nkey esc\n");
    manager_records_screen();
    EXPECT_EQ(drawn_at(30, 180).size(), 1u);
    EXPECT_EQ(drawn_at(50, 194).size(), 1u);

    // Eighteen seasons and a change: 19 lines, down twice and no further.
    log.clear();
    career(std::vector<int>(18, a));
    add_script("wait 30\nkey down\nwait 10\nkey down\nwait 10\nkey down\nwait 10\nkey esc\n");
    manager_records_screen();
    const int newest = 1995 + 18;
    EXPECT_EQ(drawn_at(50, 180), std::vector<std::string>({year(newest), year(newest - 1)}));
    EXPECT_EQ(drawn_at(30, 180).size(), 1u);
    // The last line shows at the foot once scrolled down.
    EXPECT_TRUE(log.has_exact(year(newest - 17)));
}

TEST_F(RecordsTest, MiscShowsStaffWagesTicketsAndTheRatingBars) {
    ManagerSlot& ms = current_slot();
    ms.confidence[CHAIRMANS_OPINION] = 50;
    ms.confidence[PLAYER_STAFF_MORALE] = 70;
    ms.confidence[FINANCIAL_STABILITY] = 40;
    ms.confidence[FAN_MORALE] = 60;
    ASSERT_EQ(job_security(ms), 52);
    ms.has_physio = 1;
    ms.physio = 10;
    ms.scout_count = 2;
    ms.scouts[0] = 11;
    ms.scouts[1] = 12;
    ms.coach_count = 0;
    for (const int i : {10, 11, 12}) {
        set_text(ms.staff_pool[i].name, "Staff" + std::to_string(i));
        ms.staff_pool[i].wage = 300 + i;
    }
    ms.seat_kinds[2].season_tickets_sold = 1'234;
    add_script("wait 30\nkey x\n");
    misc_information_screen();
    EXPECT_EQ(desk_state().hotspot, 0);
    for (const char* name : {"Staff10", "Staff11", "Staff12"}) EXPECT_TRUE(log.has_exact(name)) << name;
    EXPECT_TRUE(log.has_exact("@310"));
    EXPECT_FALSE(log.has_exact("Coaches"));
    EXPECT_TRUE(log.has_exact("1,234"));
    // Job Security's bar: 104 pixels filled, "52%" inside its end.
    const uint8_t* a = screen_buffer(0);
    for (int x = 381; x <= 483; ++x) EXPECT_EQ(a[332 * SCREEN_W + x], 17) << x;
    EXPECT_EQ(a[332 * SCREEN_W + 484], 29);
    const TextLog::Drawn* label = nullptr;
    for (const TextLog::Drawn& d : log.drawn)
        if (d.text == "52%") label = &d;
    ASSERT_NE(label, nullptr);
    EXPECT_GT(label->x, 380);
    EXPECT_LT(label->x + text_width("52%"), 484);
    // A rating at 40 writes its figure after the bar's end.
    const TextLog::Drawn* financial = log.find("40%");
    ASSERT_NE(financial, nullptr);
    EXPECT_GT(financial->x, 380 + 80);
}

}  // namespace
}  // namespace vlm2::test
