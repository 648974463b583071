// Board confidence: the four ratings and job security, the sacking, the
// decay of the adjustments, the board's expectations, the managers of the
// month and the national squads.
#include "season/board_confidence.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "records/calendar.h"
#include "records/league_tables.h"
#include "records/ledger.h"
#include "records/manager_slot.h"
#include "records/random.h"
#include "season/monthly_awards.h"
#include "season/national_squads.h"
#include "season/team_selection.h"
#include "season/weekly_update.h"
#include "setup/world_loading.h"
#include "support/test_world.h"

namespace vlm2 {
namespace {

// One manager runs the club ten places below the top of division 0, with a million in cash and no
// overdraft limit set here. Tests that run several cases call SetUp() again by hand to get the
// same start back, so whatever a case relies on has to be set in SetUp() or after that call.
class Board : public ::testing::Test {
protected:
    // The test world comes first because the later lines write over parts of it. Day 70 is past
    // the early-season rules tested below at days 7 and 20.
    void SetUp() override {
        test::build_test_world();
        fill_division_tables();
        // A fixed seed makes the random draws the same on each run.
        RNG_STATE = 777;
        price_level = 100000;
        calendar.season = 0;
        calendar.day = 70;
        set_season_start(season_start, FIRST_SEASON_YEAR);
        manager_count = 1;
        current_manager = 0;
        club_ = test::first_club_of_division(0) + 10;
        slot().club = club_;
        slot().cash = 1'000'000;
        clubs[club_].managed = 1;
    }
    static ManagerSlot& slot() { return manager_slots[0]; }
    void set_results(uint8_t code) {
        std::fill(std::begin(clubs[club_].last_six), std::end(clubs[club_].last_six), code);
    }
    int club_ = 0;
};

// The same club is rated twice and only its results differ, so whatever else goes into morale
// cancels out in the subtraction: 36 + 24 = 60.
TEST_F(Board, FanMoraleAfterSixWinsExceedsSixDefeatsBySixtyPoints) {
    set_results(RESULT_WIN);
    run_board_pass();
    const int after_wins = slot().confidence[FAN_MORALE];
    SetUp();
    set_results(RESULT_DEFEAT);
    run_board_pass();
    const int after_defeats = slot().confidence[FAN_MORALE];
    // The club is ten after the first one and its position is 10, so positions count from 0.
    EXPECT_EQ(find_league_position(club_), 10);
    EXPECT_EQ(after_wins - after_defeats, 6 * 6 + 4 * 6);
    // Both ratings must lie strictly inside 0 to 100; a value held at either end would distort the
    // difference.
    EXPECT_LT(after_wins, 100);
    EXPECT_GT(after_defeats, 0);
}

// The adjustments are pushed to the ends of the int8_t range to force a rating to its floor or
// ceiling. A manager who is sacked must get exactly one news item, and its second story number
// directly follows the first.
TEST_F(Board, SackingByJobSecurityOrByTheChairman) {
    struct Case {
        int chairman, others;  // adjustments
        int32_t story;         // -1 kept on
    };
    const Case cases[] = {
        {-128, 127, STORY_SACKED_BY_CHAIRMAN},    // opinion 0, security well above 20
        {-128, -128, STORY_SACKED_LOW_SECURITY},  // both fail: the security story
        {127, -128, -1},                          // security (6 x 100) / 12 = 50
        {0, 0, -1},
    };
    for (const Case& c : cases) {
        SetUp();
        slot().rating_adjustments[0] = static_cast<int8_t>(c.chairman);
        // Entry 0 is the chairman's adjustment, so the loop for the other three ratings starts at
        // 1.
        for (int r = 1; r < 4; ++r) slot().rating_adjustments[r] = static_cast<int8_t>(c.others);
        run_board_pass();
        const int security = job_security(slot());
        if (c.story == -1) {
            EXPECT_EQ(slot().leaving, 0) << "security " << security;
            continue;
        }
        EXPECT_EQ(slot().leaving, 1);
        ASSERT_EQ(slot().news_count, 1);
        EXPECT_EQ(slot().news[0].story1, c.story);
        EXPECT_EQ(slot().news[0].story2, c.story + 1);
        // Security must still be high enough here, or the case would not show that the chairman's
        // opinion can end the job by itself.
        if (c.story == STORY_SACKED_BY_CHAIRMAN) {
            EXPECT_GE(security, SACKING_SECURITY);
        }
    }
}

// A step of 2 a week fits both ends: -30 is at -2 after week 14 and at 0 after week 15. The 3 is
// odd, so its last step has to stop at 0 instead of passing to -1.
TEST_F(Board, AdjustmentsDecayToZeroWithoutOvershoot) {
    slot().rating_adjustments[0] = -30;
    slot().rating_adjustments[1] = 3;
    for (int week = 1; week <= 15; ++week) {
        run_board_pass();
        if (week < 15) {
            EXPECT_LT(slot().rating_adjustments[0], 0) << "week " << week;
        }
    }
    EXPECT_EQ(slot().rating_adjustments[0], 0);
    EXPECT_EQ(slot().rating_adjustments[1], 0);
}

// On day 7 the raw opinion weighs 7 parts and a neutral 50 weighs 42, out of 49. A raw 100 gives
// 2,800 / 49 = 57 and a raw 0 gives 2,100 / 49 = 42. That 42 keeps the manager in his job, where a
// raw 0 on day 70 costs it.
TEST_F(Board, FirstSeasonOpinionIsBlendedTowardFifty) {
    calendar.day = 7;
    slot().rating_adjustments[0] = 127;
    run_board_pass();
    EXPECT_EQ(slot().confidence[CHAIRMANS_OPINION], (100 * 7 + 42 * 50) / 49);
    SetUp();
    // SetUp() has put the day back to 70, so the early day must be set again.
    calendar.day = 7;
    slot().rating_adjustments[0] = -128;
    run_board_pass();
    EXPECT_EQ(slot().confidence[CHAIRMANS_OPINION], (0 * 7 + 42 * 50) / 49);
    EXPECT_EQ(slot().leaving, 0);
}

TEST_F(Board, BeforeDayTwentyOneEveryClubCountsAsThird) {
    calendar.season = 1;
    manager_count = 2;
    const int top = test::first_club_of_division(0);
    // Clubs of a division are numbered in a row, so the last one is the first plus the size less
    // 1.
    const int bottom = top + EDITION.division_sizes[0] - 1;
    manager_slots[0].club = top;
    manager_slots[1].club = bottom;
    for (int day : {20, 21}) {
        calendar.day = day;
        for (int m = 0; m < 2; ++m) {
            // run_board_pass() rates the current manager, so the two are made current in turn.
            CurrentManagerScope scope(m);
            run_board_pass();
        }
        // Comparing two managers on the same day isolates the effect of position. From day 21 a
        // place is worth 2 points, so a division of 20 would give 2 x 19 = 38 between top and
        // bottom.
        const int gap = manager_slots[0].confidence[FAN_MORALE] - manager_slots[1].confidence[FAN_MORALE];
        EXPECT_EQ(gap, day == 20 ? 0 : 2 * (EDITION.division_sizes[0] - 1)) << "day " << day;
    }
}

TEST_F(Board, ExpectationsFlagTheRelegationFightAndTheLeader) {
    const int n = EDITION.division_sizes[0];
    const int bottom = test::first_club_of_division(0) + n - 1;
    slot().club = bottom;
    clubs[bottom].last_six[5] = RESULT_DEFEAT;
    slot().confidence[FAN_MORALE] = 70;
    struct Case {
        int day;
        uint8_t flag4, flag12;
    };
    // Flag 4 is down on days 35 and 270 and up between them; flag 12 has already gone by day 250.
    // The leader's flag 5 below is tested at the inner edges, days 36 and 269.
    for (const Case& c : {Case{35, 0, 0}, Case{100, 1, 1}, Case{250, 1, 0}, Case{270, 0, 0}}) {
        calendar.day = c.day;
        // Clearing first means that a flag found up was raised by this day's review and not by an
        // earlier one.
        clear_chairman_advice_flags();
        review_board_expectations();
        EXPECT_EQ(slot().advice_flags[4], c.flag4) << "day " << c.day;
        EXPECT_EQ(slot().advice_flags[12], c.flag12) << "day " << c.day;
    }
    slot().club = test::first_club_of_division(0);
    for (int day : {36, 269}) {
        calendar.day = day;
        clear_chairman_advice_flags();
        review_board_expectations();
        EXPECT_EQ(slot().advice_flags[5], 1) << "day " << day;
    }
}

TEST_F(Board, OnlyTheFirstSeasonFlagToComeTrueIsRaised) {
    // Without a second division, or with no promotion from it, the situation cannot arise.
    if (DIVISIONS < 2 || EDITION.promoted[1] == 0) GTEST_SKIP();
    // Out of reach at the top of the second division: promotion is certain.
    const int leader = test::first_club_of_division(1);
    slot().club = leader;
    const int n = EDITION.division_sizes[1];
    // One match short of a full double round: 24 clubs give 2 x 23 - 1 = 45. An odd division uses
    // n in place of n - 1.
    clubs[leader].league_matches_played = static_cast<uint8_t>(2 * (n % 2 == 0 ? n - 1 : n) - 1);
    clubs[leader].league_points = 90;
    calendar.day = 280;
    review_board_expectations();
    EXPECT_EQ(slot().advice_flags[14], 1);
    EXPECT_EQ(slot().advice_flags[1], 1);
    // The flag is lowered by hand to show that the guard does not depend on it: a second review of
    // the same situation must leave it down.
    slot().advice_flags[14] = 0;
    review_board_expectations();
    EXPECT_EQ(slot().advice_flags[14], 0) << "the guard lets each of these flags fire once a season";
}

TEST_F(Board, ManagersOfTheMonth) {
    const int first = test::first_club_of_division(0);
    clubs[first + 3].result_score = 30;
    clubs[first + 3].result_count = 4;  // 7
    clubs[first + 5].result_score = 14;
    clubs[first + 5].result_count = 2;  // 7 as well: the earlier club keeps it
    // An average of 4 loses to the two sevens even though this club has the lowest number of the
    // three.
    clubs[first + 1].result_score = 12;
    clubs[first + 1].result_count = 3;
    award_counter = 2;
    // The winner is written in the column given by award_counter, then the counter moves on. The
    // winner's score and count go back to 0 so that the next award counts new results only.
    award_managers_of_month();
    EXPECT_EQ(managers_of_month[0][2], first + 3);
    EXPECT_EQ(clubs[first + 3].awards_count, 1);
    for (int j = 1; j < DIVISIONS; ++j) EXPECT_EQ(managers_of_month[j][2], -1) << "division " << j;
    EXPECT_EQ(award_counter, 3);
    EXPECT_EQ(clubs[first + 3].result_count, 0);
    EXPECT_EQ(clubs[first + 3].result_score, 0);
    ASSERT_EQ(slot().news_count, 1);
    EXPECT_EQ(slot().news[0].story1, STORY_MANAGERS_OF_MONTH);
    EXPECT_EQ(slot().news[0].story2_args[0], first + 3);
    // The month number is the counter plus 8, wrapped at 12: counter 2 gives 10, and counter 4
    // would give 0.
    EXPECT_EQ(slot().news[0].story3_args[0], (2 + 8) % 12);

    int weeks = 0;
    for (int day = 0; day <= SEASON_LAST_DAY; day += 7) weeks += is_award_week(day) ? 1 : 0;
    EXPECT_EQ(weeks, 8);
}

TEST_F(Board, NationalSquadsByLineWithoutRepeats) {
    // A twenty-year-old at a top-division club may be picked for the seniors.
    const int top = test::first_club_of_division(0);
    Player& young = players()[clubs[top].squad[0]];
    young.age = 20;
    for (int k = 1; k <= 10; ++k) young.set_skill(k, 99);
    for (Player& p : players()) p.appearances[STAT_TOTAL] = p.appearances[STAT_LEAGUE] = 10;
    pick_national_squads();
    EXPECT_EQ(senior_squad[0], clubs[top].squad[0]);
    // The squad is stored line by line, so this walk counts down the places of the current line
    // and moves to the next one at 0. The while also passes over a line with no places.
    int line = 0, left = SQUAD_LINE_PLACES[0];
    for (int16_t n : senior_squad) {
        while (left == 0) left = SQUAD_LINE_PLACES[static_cast<std::size_t>(++line)];
        --left;
        // This also stops the test at an empty place, before the number is used as an index.
        ASSERT_GE(n, FIRST_REAL_PLAYER);
        const Player& p = players()[n];
        EXPECT_EQ(p.position, line);
        EXPECT_EQ(clubs[p.club_index()].division, 0);
        EXPECT_EQ(std::count(under21_squad.begin(), under21_squad.end(), n), 0) << "player " << n << " in both";
    }
    for (int16_t n : under21_squad) {
        ASSERT_GE(n, FIRST_REAL_PLAYER);
        EXPECT_LT(players()[n].age, 22);
        // The count includes the player himself, so 1 means no repeat.
        EXPECT_EQ(std::count(under21_squad.begin(), under21_squad.end(), n), 1);
    }
}

// The squads as the rules pick them: the seniors by a walk of the table,
// then the under-21s by a walk of their own that leaves the seniors out.
std::array<std::array<int16_t, NATIONAL_SQUAD>, 2> squads_picked_walk_by_walk() {
    std::array<std::array<int16_t, NATIONAL_SQUAD>, 2> squads{};
    for (int which = 0; which < 2; ++which) {
        std::array<int16_t, NATIONAL_SQUAD>& squad = squads[static_cast<std::size_t>(which)];
        squad.fill(-1);
        // Holds the rating behind each place in the squad. An empty place starts at RATING_UNFIT,
        // so a higher rating takes it.
        std::array<int, NATIONAL_SQUAD> rating_at{};
        rating_at.fill(RATING_UNFIT);
        for (int n = FIRST_REAL_PLAYER; n < PLAYERS; ++n) {
            const Player& p = players()[static_cast<std::size_t>(n)];
            const int c = p.club_index();
            // The club number is checked before it indexes clubs. Position 4 and above belongs to
            // no line.
            if (c < 0 || c >= LEAGUE_CLUBS || p.nationality != 0 || p.position >= 4) continue;
            const Club& club = clubs[static_cast<std::size_t>(c)];
            // The seniors are complete when the second pass starts, so the search sees the final
            // squad. Running the passes the other way round would let a player into both.
            const bool eligible =
                which == 0 ? club.division == 0
                           : p.age < 22 && std::find(squads[0].begin(), squads[0].end(), n) == squads[0].end();
            if (!eligible) continue;
            const int rating = rate_player_for_line(n, p.position, false);
            // This must come before the bonus, since adding 50 would turn a small negative rating
            // into a valid one.
            if (rating < 0) continue;
            const int entered = rating + (which == 1 && club.division <= 1 ? 50 : 0);
            // Adds up the places of the earlier lines to find where this line's block begins.
            int first = 0;
            for (int l = 0; l < p.position; ++l) first += SQUAD_LINE_PLACES[static_cast<std::size_t>(l)];
            const int places = SQUAD_LINE_PLACES[p.position];
            for (int k = first; k < first + places; ++k) {
                // An equal rating does not displace anyone, so the lower player number wins a tie.
                if (entered <= rating_at[static_cast<std::size_t>(k)]) continue;
                // Moves the lower places down by one, starting from the end so that nothing is
                // overwritten before it is copied. The last player of the line drops out and the
                // next line is untouched.
                for (int j = first + places - 1; j > k; --j) {
                    squad[static_cast<std::size_t>(j)] = squad[static_cast<std::size_t>(j - 1)];
                    rating_at[static_cast<std::size_t>(j)] = rating_at[static_cast<std::size_t>(j - 1)];
                }
                squad[static_cast<std::size_t>(k)] = static_cast<int16_t>(n);
                rating_at[static_cast<std::size_t>(k)] = entered;
                // Without the break the same player would also beat the man he has just pushed
                // down and take a second place.
                break;
            }
        }
    }
    return squads;
}

// Both squads come from one walk of the table: in worlds of young stars at
// the top, level ratings, foreigners and unfit, banned and unplayed players,
// they must be the squads of a walk per squad, place for place.
TEST_F(Board, NationalSquadsAreThoseOfAWalkPerSquad) {
    RNG_STATE = 4242;
    for (int world = 0; world < 12; ++world) {
        for (int n = FIRST_REAL_PLAYER; n < PLAYERS; ++n) {
            Player& p = players()[static_cast<std::size_t>(n)];
            const int draw = random_below(100);
            // Ages run from 17 to 36, which leaves about a quarter of the players young enough for
            // the under-21s.
            p.age = static_cast<uint8_t>(17 + draw % 20);
            const int nationality = random_below(5);
            p.nationality = static_cast<uint8_t>(nationality == 0 ? 1 : 0);
            const int position = random_below(5);
            p.position = static_cast<uint8_t>(position);  // 4: no line
            const int appearances = random_below(6);
            p.appearances[STAT_TOTAL] = static_cast<int16_t>(appearances);
            const int performance = random_below(60);
            p.performance[STAT_TOTAL] = static_cast<uint8_t>(performance);
            const int level = world % 3 == 0 ? 60 : random_below(100);  // every third world: many level ratings
            for (int k = 1; k <= 10; ++k) p.set_skill(k, static_cast<uint8_t>(level));
            // One draw decides both, so a player is banned or injured but never both, and about
            // one in six is unavailable.
            const int unfit = random_below(12);
            p.matches_banned = static_cast<uint8_t>(unfit == 0 ? 1 : 0);
            p.injury_length = static_cast<uint8_t>(unfit == 1 ? 3 : 0);
        }
        calendar.day = world % 2 == 0 ? 40 : 200;
        const auto expected = squads_picked_walk_by_walk();
        pick_national_squads();
        EXPECT_EQ(senior_squad, expected[0]) << "world " << world;
        EXPECT_EQ(under21_squad, expected[1]) << "world " << world;
        // Two empty squads would also be equal, so this makes sure that the comparison had players
        // in it.
        EXPECT_NE(under21_squad[0], -1) << "world " << world;
    }
}

// A manager run deep into the red: the overdraft watch and the board both
// watch him; whichever acts first ends his job.
TEST_F(Board, AManagerDeepInTheRedIsSacked) {
    slot().cash = -3'000'000;
    slot().overdraft_limit = 0;
    slot().salary = 100'000;
    for (auto& c : slot().confidence) c = 60;
    int week = 0;
    // The week number goes up after the update and before the test for leaving, so a sacking in
    // the first update leaves week at 1. Thirty weeks is the limit.
    for (; week < 30 && !slot().leaving; ++week) {
        calendar.day = 70 + 7 * week;
        run_weekly_update();
    }
    ASSERT_EQ(slot().leaving, 1) << "still in the job after " << week << " weeks";
    ASSERT_GE(slot().news_count, 1);
    // The weekly updates may have left other news, so the sacking is looked for in the latest
    // item.
    const int32_t story = slot().news[slot().news_count - 1].story1;
    const bool watch = story == STORY_SACKED_FOR_DEBT;
    const bool board = story == STORY_SACKED_LOW_SECURITY || story == STORY_SACKED_BY_CHAIRMAN;
    EXPECT_TRUE(watch || board) << "story " << story;
    // Either way out passes the test, so the one that happened is printed along with the ratings
    // at that moment.
    std::printf("Sacked after %d weeks by %s (story %d; opinion %d, stability %d, security %d)\n", week,
                watch ? "the overdraft watch" : "the board's confidence ratings", story,
                slot().confidence[CHAIRMANS_OPINION], slot().confidence[FINANCIAL_STABILITY], job_security(slot()));
}

}  // namespace
}  // namespace vlm2
