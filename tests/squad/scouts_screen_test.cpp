// The scouts screen: a scout's verdict and comment, the search's rules and
// its limits by rating, the criteria's wrapping, a report row of an away
// match, and through the desk of a new game a search and Watch, Approach,
// and the Select Club route for the selected scout.
#include "squad/scouts_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "club/scout_search.h"
#include "club/staff_contracts.h"
#include "records/club_records.h"
#include "records/manager_slot.h"
#include "shell/toolkit/screen_codes.h"
#include "squad/squad_fixture.h"

namespace vlm2::test {
namespace {

constexpr uint8_t AVERAGE = 0, GOOD = 1, SUPERB = 2;

TEST(ScoutVerdict, TheSquadsRatingsThePerformanceAndTheScoutsJudgement) {
    // Squad average 60, best 80, worst 40.
    struct Case {
        int32_t rating;
        int grade;
        uint8_t scout_rating, scout_age;
        int verdict;
    };
    for (const Case& c : {
             Case{60, 3, SUPERB, 40, 2},  // at the average
             Case{60, 3, AVERAGE, 44, 3},
             Case{60, 1, AVERAGE, 44, 2},  // a poor performance holds it at 2
             Case{60, 3, AVERAGE, 45, 1},
             Case{60, 3, GOOD, 45, 1},
             Case{60, 3, GOOD, 44, 3},
             Case{39, 4, SUPERB, 40, 0},
             Case{80, 4, SUPERB, 40, 4},
             Case{90, 4, SUPERB, 40, 5},
         }) {
        const ScoutComment out = scout_comment({60, 80, 40, c.rating, c.grade, false, 0, c.scout_rating, c.scout_age});
        EXPECT_EQ(out.verdict, c.verdict)
            << "rating " << c.rating << " scout " << int(c.scout_rating) << " aged " << int(c.scout_age);
        EXPECT_EQ(out.remark.back(), ' ');
    }
    // An attacker averaging 40 without a goal.
    const ScoutComment a = scout_comment({60, 80, 40, 70, 1, true, 0, SUPERB, 40});
    EXPECT_EQ(a.remark, "Comment: Showing no skill and not scoring goals. ");
    EXPECT_EQ(a.verdict, 2);  // 3 by his rating, one lower, then at most 2
    const ScoutComment b = scout_comment({60, 80, 40, 60, 3, true, 4, SUPERB, 40});
    EXPECT_EQ(b.remark, "Comment: In good form and scoring lots of goals. ");
    EXPECT_EQ(b.verdict, 3);
}

TEST(ScoutCriteriaControls, AgeAndValueRangesWrapKeepingTheirWidth) {
    ScoutCriteria c = default_scout_criteria();
    c.min_age = 36;
    c.max_age = 38;
    step_max_age(c, true);
    EXPECT_EQ(c.max_age, 38);  // minimum + 2
    shift_age_range(c, true);
    EXPECT_EQ(c.min_age, 16);
    EXPECT_EQ(c.max_age, 18);
    shift_age_range(c, false);
    EXPECT_EQ(c.min_age, 36);
    EXPECT_EQ(c.max_age, 38);
    step_min_age(c, true);
    EXPECT_EQ(c.min_age, 16);  // it reached the maximum
    c.min_value = 0;
    c.max_value = 3;
    step_min_value(c, false);
    EXPECT_EQ(c.min_value, 2);
    step_max_value(c, false);
    EXPECT_EQ(c.max_value, 9);  // it reached the minimum
    shift_value_range(c, true);
    EXPECT_EQ(c.min_value, 0);
    EXPECT_EQ(c.max_value, 7);
    // Skills step past the values the other two hold, both ways.
    c.skills = {0, 1, 2};
    step_search_skill(c, 0, true);
    EXPECT_EQ(c.skills[0], 3);
    step_search_skill(c, 0, false);
    EXPECT_EQ(c.skills[0], 0);  // past 2 and 1, which the others hold
    step_search_skill(c, 0, false);
    EXPECT_EQ(c.skills[0], 8);  // before KP comes BC
}

TEST(ScoutReportRow, AnAwayMatchReadsTheHomeClubAndHisSidesGoalsFirst) {
    ScoutReport r{};
    r.home_club[0] = 12;
    r.away_club[0] = 30;
    r.home_goals[0] = 3;
    r.away_goals[0] = 1;
    r.away_side[0] = 1;
    EXPECT_EQ(scout_report_opposition(r, 0), 12);
    EXPECT_EQ(scout_report_score(r, 0), "1-3(A)");
    r.away_side[0] = 0;
    EXPECT_EQ(scout_report_opposition(r, 0), 30);
    EXPECT_EQ(scout_report_score(r, 0), "3-1(H)");
}

class ScoutsScreenTest : public SquadScreenTest {
protected:
    void SetUp() override {
        start_game(1);
        ManagerSlot& ms = current_slot();
        ms.scout_count = 1;
        ms.scouts[0] = 12;
        ms.scout_targets[0] = -1;
        StaffMember& scout = ms.staff_pool[12];
        scout.speciality = SPECIALITY_SCOUT;
        scout.rating = SUPERB;
        scout.age = 40;
    }
    void enter(const std::string& script) {
        DeskState& desk = desk_state();
        desk.room = ROOM_BENCH;
        desk.hotspot = SCREEN_CODES.scouts;
        desk.drawn_room = -1;
        add_script("wait 30\n" + script + "wait 30\nkey esc\n");
        run_desk_pass();
    }
};

TEST_F(ScoutsScreenTest, TheSearchSkipsOwnFreeAndWatchedPlayersAndKeepsToTheScoutsRating) {
    ManagerSlot& ms = current_slot();
    ScoutCriteria c = default_scout_criteria();
    c.position = POSITION_MIDFIELDER;
    const SearchResults five = scout_search(ms, c, SUPERB);
    ASSERT_EQ(five.count, 5);
    for (int k = 1; k < five.count; ++k) EXPECT_GE(five.hits[k - 1].score, five.hits[k].score);
    EXPECT_EQ(scout_search(ms, c, GOOD).count, 3);
    EXPECT_EQ(scout_search(ms, c, AVERAGE).count, 1);
    // The best made free, the second one of ours, the third watched: none comes again.
    Player& best = players()[static_cast<std::size_t>(five.hits[0].player)];
    Player& second = players()[static_cast<std::size_t>(five.hits[1].player)];
    best.club = 0;
    const int16_t own = static_cast<int16_t>(ms.club + 1);
    second.club = own;
    ms.scout_targets[0] = five.hits[2].player;
    const SearchResults again = scout_search(ms, c, SUPERB);
    for (int k = 0; k < again.count; ++k) {
        EXPECT_NE(again.hits[k].player, five.hits[0].player);
        EXPECT_NE(again.hits[k].player, five.hits[1].player);
        EXPECT_NE(again.hits[k].player, five.hits[2].player);
    }
    EXPECT_EQ(again.hits[0].player, five.hits[3].player);
}

TEST_F(ScoutsScreenTest, ASearchAndWatchSetsTheScoutOnTheFirstRecommended) {
    ManagerSlot& ms = current_slot();
    ms.scout_reports[0].count = 4;
    const SearchResults expected = scout_search(ms, default_scout_criteria(), SUPERB);
    ASSERT_GT(expected.count, 0);
    const int32_t band = 80;
    enter(click_at(100, band + 60) + "wait 10\nkey n\nwait 20\nsnapshot criteria.png\n" + click_at(570, band + 74) +
          "wait 20\nsnapshot results.png\n" + click_at(570, band + 74) + "wait 20\nsnapshot watching.png\n");
    EXPECT_EQ(ms.scout_targets[0], expected.hits[0].player);
    EXPECT_EQ(ms.scout_reports[0].count, 0);
    EXPECT_EQ(desk_state().chosen_scout, -1);  // the selection went with the Watch
    EXPECT_EQ(desk_state().hotspot, 0);
}

TEST_F(ScoutsScreenTest, ApproachLeavesForTheNegotiationAndComesBack) {
    ManagerSlot& ms = current_slot();
    ms.scout_targets[0] = 500;
    ms.scout_reports[0].count = 0;
    enter(click_at(100, 140) + "wait 10\nsnapshot report.png\nkey a\nwait 20\n");
    EXPECT_EQ(desk_state().approach_player, 500);
    EXPECT_EQ(desk_state().follow_up_hotspot, SCREEN_CODES.scouts);
    EXPECT_EQ(desk_state().hotspot, SCREEN_CODES.transfer_negotiation());
}

// Selecting a scout covers none of his band's lines: his age, "Watching"
// and the watched player's place in his club still read.
TEST_F(ScoutsScreenTest, TheSelectClubButtonLeavesTheScoutsLinesWhole) {
    ManagerSlot& ms = current_slot();
    const Club& other = clubs[static_cast<std::size_t>((ms.club + 1) % LEAGUE_CLUBS)];
    ms.scout_targets[0] = other.squad[12];
    enter(click_at(100, 140) + "wait 10\nsnapshot selected.png\n");
    const PalettePicture shot = snapshot("selected.png");
    const int32_t band = 80;
    EXPECT_TRUE(text_shown(shot, "(Age 40, Superb)", 102, band + 22, newfont8, 48, true));
    EXPECT_TRUE(text_shown(shot, "Watching", 102, band + 50, newfont8, 48, true));
    EXPECT_TRUE(text_shown(shot, "(Sub)", 102, band + 95, newfont8, 48, true));
}

TEST_F(ScoutsScreenTest, SelectClubTakesTheSelectedScoutToTheClubsPlayers) {
    // "Clubs" in the button row does nothing until a scout is selected.
    enter(click_at(175, 457) + "wait 10\n" + click_at(100, 140) + "wait 10\n" + click_at(175, 457) + "wait 20\n");
    EXPECT_EQ(desk_state().hotspot, SCREEN_CODES.select_club);
    EXPECT_EQ(desk_state().follow_up_hotspot, SCREEN_CODES.select_player());
    EXPECT_EQ(desk_state().chosen_scout, 0);
}

}  // namespace
}  // namespace vlm2::test
