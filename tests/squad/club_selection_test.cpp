// Select Club and Select Player on the headless host over a new game: the
// division shown first and the arrows' ends, the clubs by name, a click on a
// club and below the last one, the refusals of the own club, Approach and
// Watch, the bar views, and the routes that reach them (the transfer menu's
// Approach Player and the fixture list's Select Team).
#include "squad/club_selection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "common/fixed_text.h"
#include "records/club_records.h"
#include "records/fixtures.h"
#include "records/manager_slot.h"
#include "shell/toolkit/screen_codes.h"
#include "squad/scouting.h"
#include "squad/squad_fixture.h"
#include "squad/transfer_screens.h"
#include "support/text_log.h"
#include "top/desk.h"

namespace vlm2::test {
namespace {

std::string name_of_club(int32_t club) { return std::string(text_of(clubs[static_cast<std::size_t>(club)].name)); }

// The centre of a club's row on Select Club.
std::string club_row(int row) { return click_at(320, 99 + 14 * row + 5); }

class ClubSelectionTest : public SquadScreenTest {
protected:
    void SetUp() override { start_game(1); }
    // Runs Select Club in `room` for the caller's `follow_up`.
    void run_select_club(int32_t room, int32_t follow_up, const std::string& script) {
        desk_state().room = room;
        desk_state().hotspot = SCREEN_CODES.select_club;
        desk_state().follow_up_hotspot = follow_up;
        add_script("wait 30\n" + script);
        select_club_screen();
    }
    void run_select_player(int32_t room, int32_t club, const std::string& script) {
        desk_state().room = room;
        desk_state().hotspot = SCREEN_CODES.select_player();
        desk_state().selected_club = club;
        add_script("wait 30\n" + script);
        select_player_screen();
    }
    // The manager moved to the first club of `division`.
    void manage_in(int division) {
        const std::vector<int32_t> list = clubs_of_division_by_name(division);
        ASSERT_FALSE(list.empty());
        current_slot().club = list.front();
    }
    // A league club other than the manager's.
    int32_t other_club() const {
        for (int32_t c = 0; c < LEAGUE_CLUBS; ++c)
            if (c != current_slot().club && clubs[static_cast<std::size_t>(c)].squad_size >= 3) return c;
        return -1;
    }
    // The divisions whose names Select Club drew, in turn, each change once.
    static std::vector<std::string> divisions_shown(const TextLog& log) {
        std::vector<std::string> out;
        for (const TextLog::Drawn& d : log.drawn)
            if (d.y == 81 && (out.empty() || out.back() != d.text)) out.push_back(d.text);
        return out;
    }
};

TEST_F(ClubSelectionTest, OpensOnTheOwnDivisionAndTheArrowsStopAtTheEnds) {
    manage_in(2);
    TextLog log;
    std::string script;
    for (int k = 0; k < 4; ++k) script += "key left\nwait 20\n";
    for (int k = 0; k < DIVISIONS; ++k) script += "key right\nwait 20\n";
    script += click_at(270, 450) + "wait 30\n";  // the right arrow once more, at the last division
    run_select_club(ROOM_OFFICE, SCREEN_CODES.select_player(), script + "key esc\nwait 20\n");
    std::vector<std::string> want;
    for (int d : {2, 1, 0}) want.emplace_back(EDITION.division_names[static_cast<std::size_t>(d)]);
    for (int d = 1; d < DIVISIONS; ++d) want.emplace_back(EDITION.division_names[static_cast<std::size_t>(d)]);
    EXPECT_EQ(divisions_shown(log), want);
    // Left without a choice: back to the office.
    EXPECT_EQ(desk_state().selected_club, -1);
    EXPECT_EQ(desk_state().hotspot, 0);
}

TEST_F(ClubSelectionTest, ClubsStandByNameAndAClickPicksOneButNotBelowTheLast) {
    // The smallest division leaves rows free below its last club.
    int smallest = 0;
    for (int d = 1; d < DIVISIONS; ++d)
        if (clubs_per_division[static_cast<std::size_t>(d)] < clubs_per_division[static_cast<std::size_t>(smallest)])
            smallest = d;
    const std::vector<int32_t> shown = clubs_of_division_by_name(smallest);
    ASSERT_EQ(static_cast<int>(shown.size()), clubs_per_division[static_cast<std::size_t>(smallest)]);
    ASSERT_LT(shown.size(), 24u);
    for (std::size_t i = 0; i + 1 < shown.size(); ++i) EXPECT_LT(name_of_club(shown[i]), name_of_club(shown[i + 1]));
    for (int32_t club : shown) EXPECT_EQ(clubs[static_cast<std::size_t>(club)].division, smallest);
    manage_in(smallest);

    TextLog log;
    const int32_t records = SCREEN_CODES.club_records;
    run_select_club(ROOM_OFFICE, records,
                    club_row(static_cast<int>(shown.size())) + "wait 30\n" + club_row(1) + "wait 30\n");
    EXPECT_EQ(desk_state().selected_club, shown[1]);
    EXPECT_EQ(desk_state().hotspot, records);
    // The rows drawn are the clubs in that order.
    for (std::size_t row = 0; row < shown.size(); ++row) {
        const int y = 99 + 14 * static_cast<int>(row);
        const auto it =
            std::find_if(log.drawn.begin(), log.drawn.end(), [y](const TextLog::Drawn& d) { return d.y == y; });
        ASSERT_NE(it, log.drawn.end());
        EXPECT_EQ(it->text, name_of_club(shown[row]));
    }
}

TEST_F(ClubSelectionTest, TheOwnClubIsRefusedForBuyingWatchingFriendliesAndBungs) {
    const ScreenCodes& c = SCREEN_CODES;
    const int32_t own = current_slot().club;
    const std::vector<int32_t> shown = clubs_of_division_by_name(clubs[static_cast<std::size_t>(own)].division);
    const int row = static_cast<int>(std::find(shown.begin(), shown.end(), own) - shown.begin());
    ASSERT_LT(row, static_cast<int>(shown.size()));
    struct Case {
        int32_t room;
        int32_t follow_up;
        std::string_view message;  // empty: none
        int32_t hotspot;
    };
    const std::vector<Case> cases = {
        {ROOM_OFFICE, c.select_player(), OWN_TEAM_BUY_MESSAGE, 0},
        {ROOM_BENCH, c.select_player(), OWN_TEAM_WATCH_MESSAGE, 0},
        {ROOM_OFFICE, c.arrange_friendly, PLAY_YOURSELF_MESSAGE, 0},
        {ROOM_OFFICE, c.offer_bung(), BUNG_YOURSELF_MESSAGE, 0},
        {ROOM_OFFICE, c.club_records, {}, c.club_records},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.follow_up);
        TextLog log;
        run_select_club(k.room, k.follow_up, club_row(row) + "wait 50\nkey enter\nwait 30\n");
        EXPECT_EQ(desk_state().selected_club, own);
        EXPECT_EQ(desk_state().hotspot, k.hotspot);
        if (k.message.empty()) {
            EXPECT_FALSE(log.has("You Cannot") || log.has("You cannot")) << log.all();
        } else {
            // The box shows the message line by line.
            const std::string first(k.message.substr(0, k.message.find('\n')));
            EXPECT_TRUE(log.has_exact(first)) << log.all();
        }
    }
}

TEST_F(ClubSelectionTest, ApproachAndWatchFromSelectPlayer) {
    const ScreenCodes& c = SCREEN_CODES;
    const int32_t club = other_club();
    ASSERT_GE(club, 0);
    const Club& other = clubs[static_cast<std::size_t>(club)];
    // In the office: the second player approached, the negotiation to follow
    // and to come back here.
    run_select_player(ROOM_OFFICE, club, "key down\nwait 20\nkey a\nwait 30\n");
    EXPECT_EQ(desk_state().approach_player, other.squad[1]);
    EXPECT_EQ(desk_state().follow_up_hotspot, c.select_player());
    EXPECT_EQ(desk_state().hotspot, c.transfer_negotiation());

    // In the changing room: the chosen scout watches the clicked player, his
    // report starts again, and the scouts screen follows.
    ManagerSlot& ms = current_slot();
    ms.scout_count = 2;
    ms.scout_targets[0] = ms.scout_targets[1] = -1;
    ms.scout_reports[1].count = 4;
    desk_state().chosen_scout = 1;
    run_select_player(ROOM_BENCH, club, click_at(100, 108 + 11 * 2 + 5) + "wait 20\nkey w\nwait 30\n");
    EXPECT_EQ(ms.scout_targets[1], other.squad[2]);
    EXPECT_EQ(ms.scout_reports[1].count, 0);
    EXPECT_EQ(ms.scout_targets[0], -1);
    EXPECT_EQ(desk_state().room, ROOM_BENCH);
    EXPECT_EQ(desk_state().hotspot, c.scouts);

    // No scout chosen, or a slot without a scout: nobody is set to watch.
    for (int32_t slot : {-1, 2}) {
        desk_state().chosen_scout = slot;
        run_select_player(ROOM_BENCH, club, "key w\nwait 30\n");
        EXPECT_EQ(ms.scout_targets[0], -1);
        EXPECT_EQ(ms.scout_targets[2], -1);
    }

    // Exit goes back to where a picker leaves to: the office, or the scouts screen.
    run_select_player(ROOM_OFFICE, club, "key x\nwait 30\n");
    EXPECT_EQ(desk_state().hotspot, 0);
    run_select_player(ROOM_BENCH, club, "key x\nwait 30\n");
    EXPECT_EQ(desk_state().hotspot, c.scouts);
}

TEST_F(ClubSelectionTest, SelectPlayerHeadersShowBarsAndAgeDoesNothing) {
    const int32_t club = other_club();
    ASSERT_GE(club, 0);
    const auto header = [](int k) { return click_at(189 + 24 * k + 10, 92); };
    const std::string right_click = "move 300 300\nclick right\n";
    // One visit (the view is local to it): a right click in the table view,
    // TH, FT, Age, TH again, a right click.
    TextLog log;
    run_select_player(ROOM_OFFICE, club,
                      right_click + "wait 30\n" + header(5) + "wait 30\n" + header(9) + "wait 30\n" + header(11) +
                          "wait 30\n" + header(5) + "wait 30\n" + right_click + "wait 30\nkey esc\nwait 20\n");
    // Each drawing begins with the title; the colours of KP, TH and FT in
    // each (48 shown, 55 dimmed), each change once.
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < log.drawn.size(); ++i)
        if (log.drawn[i].text.rfind("Select Player - ", 0) == 0) starts.push_back(i);
    const auto colour_in = [&](std::size_t from, std::size_t to, std::string_view text) {
        int32_t colour = -1;
        for (std::size_t i = from; i < to; ++i)
            if (log.drawn[i].text == text && log.drawn[i].y == 89) colour = log.drawn[i].colour;
        return colour;
    };
    std::vector<std::array<int32_t, 3>> seen;
    for (std::size_t n = 0; n < starts.size(); ++n) {
        const std::size_t to = n + 1 < starts.size() ? starts[n + 1] : log.drawn.size();
        const std::array<int32_t, 3> c{colour_in(starts[n], to, "KP"), colour_in(starts[n], to, "TH"),
                                       colour_in(starts[n], to, "FT")};
        if (seen.empty() || seen.back() != c) seen.push_back(c);
    }
    // The table, TH alone, FT beside it (Age changing nothing), FT alone, the table.
    const std::vector<std::array<int32_t, 3>> want = {
        {48, 48, 48}, {55, 48, 55}, {55, 48, 48}, {55, 55, 48}, {48, 48, 48}};
    EXPECT_EQ(seen, want);
}

TEST_F(ClubSelectionTest, TheTransferMenuReachesTheNegotiationThroughBothPickers) {
    const int32_t own = current_slot().club;
    const std::vector<int32_t> shown = clubs_of_division_by_name(clubs[static_cast<std::size_t>(own)].division);
    const int row = shown.front() == own ? 1 : 0;
    const int32_t chosen = shown[static_cast<std::size_t>(row)];
    desk_state().room = ROOM_OFFICE;
    desk_state().hotspot = 0;
    add_script("wait 200\n" + click_at(80, 320) + "wait 100\nkey a\nwait 100\n" + club_row(row) +
               "wait 100\nkey a\nwait 100\n");
    run_desk_until_end();
    std::vector<std::string_view> handlers;
    for (const DeskPass& p : desk_pass_log())
        if (!p.handler.empty() && (handlers.empty() || handlers.back() != p.handler)) handlers.push_back(p.handler);
    const std::vector<std::string_view> want = {"office_loop", "transfer_menu", "select_club_screen",
                                                "select_player_screen", "transfer_negotiation_screen"};
    ASSERT_GE(handlers.size(), want.size());
    EXPECT_EQ(std::vector<std::string_view>(handlers.begin(), handlers.begin() + 5), want);
    EXPECT_EQ(desk_state().selected_club, chosen);
    EXPECT_EQ(desk_state().approach_player, clubs[static_cast<std::size_t>(chosen)].squad[0]);
}

TEST_F(ClubSelectionTest, ANegotiationBegunFromTheCardComesBackToSelectPlayer) {
    const int32_t own = current_slot().club;
    const std::vector<int32_t> shown = clubs_of_division_by_name(clubs[static_cast<std::size_t>(own)].division);
    const int row = shown.front() == own ? 1 : 0;
    const int32_t chosen = shown[static_cast<std::size_t>(row)];
    desk_state().room = ROOM_OFFICE;
    desk_state().hotspot = 0;
    // The transfer menu's Approach Player, a club, View on the second
    // player, the card's Approach Player, then Cancel on the offer.
    add_script("wait 200\n" + click_at(80, 320) + "wait 100\nkey a\nwait 100\n" + club_row(row) +
               "wait 100\nkey down\nwait 20\nkey v\nwait 100\nkey a\nwait 100\n" + click_at(190, 398) + "wait 100\n");
    run_desk_until_end();
    std::vector<std::string_view> handlers;
    for (const DeskPass& p : desk_pass_log())
        if (!p.handler.empty() && (handlers.empty() || handlers.back() != p.handler)) handlers.push_back(p.handler);
    const std::vector<std::string_view> want = {"office_loop",
                                                "transfer_menu",
                                                "select_club_screen",
                                                "select_player_screen",
                                                "transfer_negotiation_screen",
                                                "select_player_screen"};
    ASSERT_GE(handlers.size(), want.size());
    EXPECT_EQ(std::vector<std::string_view>(handlers.begin(), handlers.begin() + 6), want);
    EXPECT_EQ(desk_state().approach_player, clubs[static_cast<std::size_t>(chosen)].squad[1]);
    EXPECT_EQ(desk_state().follow_up_hotspot, SCREEN_CODES.select_player());
}

TEST_F(ClubSelectionTest, SelectTeamOnTheFixtureListComesBackWithTheChosenClub) {
    const int32_t own = current_slot().club;
    const std::vector<int32_t> shown = clubs_of_division_by_name(clubs[static_cast<std::size_t>(own)].division);
    const int row = shown.front() == own ? 1 : 0;
    const int32_t chosen = shown[static_cast<std::size_t>(row)];
    desk_state().room = ROOM_OFFICE;
    desk_state().hotspot = SCREEN_CODES.fixture_list;
    desk_state().selected_club = own;
    TextLog log;
    add_script("wait 100\n" + click_at(130, 446) + "wait 100\n" + club_row(row) + "wait 200\n");
    run_desk_until_end();
    std::vector<std::string_view> handlers;
    for (const DeskPass& p : desk_pass_log())
        if (!p.handler.empty()) handlers.push_back(p.handler);
    ASSERT_GE(handlers.size(), 3u);
    EXPECT_EQ(handlers[0], "fixture_list_screen");
    EXPECT_EQ(handlers[1], "select_club_screen");
    EXPECT_EQ(handlers[2], "fixture_list_screen");
    EXPECT_EQ(desk_state().selected_club, chosen);
    // The second list's title names the chosen club.
    bool titled = false;
    for (const TextLog::Drawn& d : log.drawn)
        titled = titled || d.text.rfind(name_of_club(chosen) + " - Fixtures", 0) == 0;
    EXPECT_TRUE(titled) << log.all();
}

}  // namespace
}  // namespace vlm2::test
