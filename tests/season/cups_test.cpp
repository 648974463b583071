// Knock-out competitions: deciding ties (replays, two legs, away goals,
// shoot-outs and tosses), the Champions Cup groups, the draws, and a whole
// season of every competition over the edition's calendar with random
// results.
#include "season/cups.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "cup_fixture.h"
#include "cups_fixture.h"
#include "records/calendar.h"
#include "records/club_records.h"
#include "records/fixtures.h"
#include "records/league_tables.h"
#include "records/manager_slot.h"
#include "records/random.h"
#include "season_harness.h"
#include "support/test_world.h"

namespace vlm2 {
namespace {

using test::Cups;
using test::CupSeason;
using test::days_of_types;
using test::expect_final;
using test::play_season;
using test::score;
using test::two_leg_winner;

// The national cup's semi-final and final draws (every edition's cup)
// make the news of the draw for a managed club among the entrants one time
// in three; the quarter-final draw makes none.
TEST_F(Cups, TheNationalCupsLastDrawsMakeTheNewsForAManagedClub) {
    // Club 40 is the home side of the first tie below, so its 2-0 win carries it through and it is
    // among the entrants of every draw here.
    manage(0, 40, 1);
    constexpr int FINAL = NationalCupDraw::ROUNDS - 1;
    struct Case {
        int round, ties_before;  // the round drawn, and the ties of the round it follows
        bool news;
    };
    // The quarter-final draw follows a round of 8 ties, the semi-final draw one of 4 and the final
    // draw one of 2. The expected ties are half of that each time, since two winners make one new
    // tie.
    for (const Case c : {Case{FINAL - 2, 8, false}, Case{FINAL - 1, 4, true}, Case{FINAL, 2, true}}) {
        SCOPED_TRACE(c.round);
        int items = 0;
        // The news is a matter of chance, so each draw is repeated under sixty fixed seeds. One
        // time in three gives about 20 items, and the same seeds give the same count on each run.
        for (int seed = 1; seed <= 60; ++seed) {
            RNG_STATE = seed;
            NationalCupDraw& cup = national_cup;
            cup.round_counter = c.round;
            cup.ties_per_round[c.round - 1] = c.ties_before;
            // No replays are entered, so the first results alone must name the clubs that go
            // through.
            cup.second_ties_per_round[c.round - 1] = 0;
            // The home clubs, the managed one among them, go through.
            for (int i = 0; i < c.ties_before; ++i) {
                cup.ties[c.round - 1][i] = FixturePair{static_cast<uint8_t>(40 + i), static_cast<uint8_t>(60 + i)};
                cup.results[c.round - 1][i] = score(2, 0);
            }
            // The count is emptied before each draw, so the checks below see the news of this seed
            // alone.
            manager_slots[0].news_count = 0;
            draw_cup_round(CUP_NATIONAL);
            ASSERT_EQ(cup.ties_per_round[c.round], c.ties_before / 2);
            ASSERT_LE(manager_slots[0].news_count, 1);
            if (manager_slots[0].news_count == 1) {
                const NewsItem& item = manager_slots[0].news[0];
                EXPECT_EQ(item.story1, STORY_CUP_DRAW);
                EXPECT_EQ(item.story2, -1);
                EXPECT_EQ(item.kind, 3);
                ++items;
            }
        }
        // The bounds lie far from the expected 20 on both sides: they catch news that comes nearly
        // always or hardly ever, without tying the test to an exact count.
        if (c.news) {
            EXPECT_GT(items, 5);
            EXPECT_LT(items, 40);
        } else {
            EXPECT_EQ(items, 0);
        }
    }
}

TEST_F(Cups, ManagedClubDecidesByItsShootOutByte) {
    // Byte 1 sends the managed club through, 2 and 255 send its opponent. The settled byte depends
    // on the form: AsDrawn gives 1 when the first club of the pair wins, AsPlayed gives 2 for it.
    // So club 10 winning as the first club is settled 1 in the first case and 2 in the fifth.
    struct Case {
        uint8_t shoot_out;
        bool managed_first;
        TieForm form;
        uint8_t winner, settled;
    };
    // Pair (10, 20); the managed club is 10 or 20.
    const Case cases[] = {
        {1, true, TieForm::AsDrawn, 10, 1},  {2, true, TieForm::AsDrawn, 20, 2},
        {1, false, TieForm::AsDrawn, 20, 2}, {255, false, TieForm::AsDrawn, 10, 1},
        {1, true, TieForm::AsPlayed, 10, 2}, {1, false, TieForm::AsPlayed, 20, 1},
    };
    for (const Case& c : cases) {
        // Resetting the count lets manage() set it to 2 again for each case. The club goes to
        // manager 1 while manager 0 is current, so a decision that left its own manager selected
        // would show in the last check.
        manager_count = 0;
        manage(1, c.managed_first ? 10 : 20, c.shoot_out);
        current_manager = 0;
        uint8_t settled = 0, winner = 0;
        decide_drawn_tie(settled, winner, 10, 20, c.form);
        EXPECT_EQ(winner, c.winner) << int(c.shoot_out) << c.managed_first;
        EXPECT_EQ(settled, c.settled);
        EXPECT_EQ(current_manager, 0) << "the current manager is restored";
    }
}

TEST_F(Cups, BothClubsManagedGiveTheSameOutcome) {
    // The two bytes agree: club 10 loses its shoot-out and club 20 wins. Whichever manager is
    // asked, 20 goes through, and exchanging the clubs in the second call shows that the outcome
    // follows the club and not its place in the pair.
    manage(0, 10, 2);
    manage(1, 20, 1);
    uint8_t settled = 0, winner = 0;
    decide_drawn_tie(settled, winner, 10, 20, TieForm::AsDrawn);
    EXPECT_EQ(winner, 20);
    decide_drawn_tie(settled, winner, 20, 10, TieForm::AsDrawn);
    EXPECT_EQ(winner, 20);
}

TEST_F(Cups, TossMarksTheWinnerAndNamesItInTheSettledByte) {
    // This is a reference, so it sees each winner the tosses below append. Neither 30 nor 40 is
    // given to a manager in this test, so no shoot-out byte is set for them and chance decides.
    const std::vector<int>& marked = toss_winners.marked;
    std::set<int> winners;
    for (int i = 0; i < 40; ++i) {
        for (TieForm form : {TieForm::AsDrawn, TieForm::AsPlayed}) {
            uint8_t settled = 0, winner = 0;
            decide_drawn_tie(settled, winner, 30, 40, form);
            ASSERT_TRUE(settled == 1 || settled == 2);
            // The meaning of the settled byte turns round with the form: 1 names the first club
            // when the tie is read as drawn, 2 names it when read as played.
            const bool first = form == TieForm::AsDrawn ? settled == 1 : settled == 2;
            EXPECT_EQ(winner, first ? 30 : 40);
            ASSERT_FALSE(marked.empty());
            EXPECT_EQ(marked.back(), winner);
            winners.insert(winner);
        }
    }
    EXPECT_EQ(winners.size(), 2u) << "a fair toss picks both sides";
}

TEST_F(Cups, TwoLeggedTiesByAggregateThenAwayGoals) {
    // Tie i: club A = 2i + 1 at home first against B = 2i + 2.
    struct Case {
        // Scores hold the home goals times 256 plus the away goals, so A's total is the high part
        // of the first leg plus the low part of the second. Settled is 0 when the aggregate
        // decides, 3 when the first club goes through on away goals and 4 when the second does. In
        // the last case 2-2 and 0-0 leave it 2-2, with two away goals for B and none for A.
        int16_t first_leg, second_leg;  // second leg: B at home
        int winner_is_b;
        uint8_t settled;
    };
    const Case cases[] = {
        {score(3, 0), score(1, 0), 0, 0},  // aggregate 3-1 to A
        {score(1, 2), score(0, 1), 1, 4},  // B won 2-1 away, lost 0-1 at home: 2-2, B has more away goals
        {score(0, 1), score(1, 2), 0, 3},  // A wins on away goals
        {score(2, 2), score(0, 0), 1, 4},
    };
    constexpr int n = sizeof(cases) / sizeof(cases[0]);
    std::array<FixturePair, n> ties{};
    std::array<int16_t, n> first{}, second{};
    std::array<uint8_t, n> settled{}, winners{};
    for (int i = 0; i < n; ++i) {
        // Each tie has two clubs of its own, (1, 2), (3, 4) and so on, so a winner taken from the
        // wrong tie cannot pass for the right one.
        ties[i] = FixturePair{static_cast<uint8_t>(2 * i + 1), static_cast<uint8_t>(2 * i + 2)};
        first[i] = cases[i].first_leg;
        second[i] = cases[i].second_leg;
    }
    collect_two_leg_winners(n, winners, ties, first, second, settled);
    for (int i = 0; i < n; ++i) {
        EXPECT_EQ(winners[i], cases[i].winner_is_b ? ties[i].away : ties[i].home) << "case " << i;
        EXPECT_EQ(settled[i], cases[i].settled) << "case " << i;
    }
}

TEST_F(Cups, TwoLegsLevelInEverythingGoToTheShootOut) {
    // B (the managed club) hosts the second leg and wins its shoot-out.
    manage(0, 8, 1);
    std::array<FixturePair, 1> ties{FixturePair{7, 8}};
    // Twice 1-1 makes 2-2 on aggregate with one away goal each, which leaves only the shoot-out.
    std::array<int16_t, 1> first{score(1, 1)}, second{score(1, 1)};
    std::array<uint8_t, 1> settled{}, winners{};
    collect_two_leg_winners(1, winners, ties, first, second, settled);
    EXPECT_EQ(winners[0], 8);
    EXPECT_EQ(settled[0], SETTLED_SECOND_BY_SHOOT_OUT);
}

TEST_F(Cups, DrawnTieGoesToItsReplayAtTheOtherGround) {
    manage(0, 6, 2);  // club 6 loses any shoot-out
    std::array<FixturePair, 3> ties{FixturePair{1, 2}, FixturePair{3, 4}, FixturePair{5, 6}};
    std::array<int16_t, 3> results{score(2, 1), score(0, 0), score(1, 1)};
    // Replays listed in tie order, clubs exchanged.
    std::array<FixturePair, 3> replays{FixturePair{4, 3}, FixturePair{6, 5}, FixturePair{}};
    // Club 4 wins the first replay 3-2. The second ends 2-2 between 6 and 5, and as club 6 loses
    // its shoot-out, club 5 goes through.
    std::array<int16_t, 3> replay_results{score(3, 2), score(2, 2), 0};
    std::array<uint8_t, 3> settled{}, winners{};
    // The counts are three ties and two replays. Tie 0 was won 2-1 and has no replay, so from
    // there on the index of a replay runs one behind that of its tie: tie 2 is replayed at index
    // 1, where its settled byte is written.
    collect_winners_with_replays(3, 2, winners, ties, results, replay_results, replays, settled);
    EXPECT_EQ(winners[0], 1);
    EXPECT_EQ(winners[1], 4);
    EXPECT_EQ(winners[2], 5);
    EXPECT_EQ(settled[0], 0);
    EXPECT_EQ(settled[1], SETTLED_FIRST_BY_SHOOT_OUT) << "at the replay's index: the tie's first club went through";

    // A final has no replay: the 0-0 goes straight to the shoot-out, club 6 loses it, and the
    // second club of the pair wins.
    std::array<uint8_t, 1> final_winner{};
    std::array<uint8_t, 1> final_settled{};
    std::array<FixturePair, 1> final_tie{FixturePair{6, 9}};
    std::array<int16_t, 1> final_result{score(0, 0)};
    collect_tie_winners(1, final_winner, final_tie, final_result, final_settled);
    EXPECT_EQ(final_winner[0], 9);
    EXPECT_EQ(final_settled[0], SETTLED_SECOND_BY_SHOOT_OUT);
}

TEST_F(Cups, GroupRowsOrderByPointsDifferenceGoalsAwayWinsAwayGoals) {
    // Goals count home and away together for difference and total. In the third case a has 4-2 and
    // b has 5-3: both are +2, and b goes above for its 5 goals against 4. In the first, 7 points
    // beat 6 in spite of b's 0-10.
    struct Row {
        int points, home_for, home_against, away_for, away_against, away_won;
    };
    struct Case {
        Row a, b;
        bool b_above;
    };
    const Case cases[] = {
        {{6, 3, 1, 1, 1, 1}, {7, 0, 5, 0, 5, 0}, true},
        {{6, 3, 1, 1, 1, 1}, {6, 4, 1, 1, 1, 1}, true},   // goal difference
        {{6, 3, 1, 1, 1, 1}, {6, 4, 2, 1, 1, 1}, true},   // same difference, more goals
        {{6, 3, 1, 1, 1, 1}, {6, 3, 1, 1, 1, 2}, true},   // more away wins
        {{6, 3, 1, 1, 1, 1}, {6, 2, 1, 2, 1, 1}, true},   // more away goals
        {{6, 3, 1, 1, 1, 1}, {6, 3, 1, 1, 1, 1}, false},  // level in all: the order stays
        {{6, 2, 1, 2, 1, 1}, {6, 3, 1, 1, 1, 1}, false},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < 2; ++i) {
            const Row& r = i == 0 ? c.a : c.b;
            Club& row = champions_groups.rows[i];
            row.league_points = static_cast<uint8_t>(r.points);
            row.home_goals_for = static_cast<int16_t>(r.home_for);
            row.home_goals_against = static_cast<int16_t>(r.home_against);
            row.away_goals_for = static_cast<int16_t>(r.away_for);
            row.away_goals_against = static_cast<int16_t>(r.away_against);
            row.away_won = static_cast<uint8_t>(r.away_won);
        }
        // True means that the second row belongs above the first. Rows level in everything give
        // false, so neither is moved above the other.
        EXPECT_EQ(compare_group_rows(0, 1), c.b_above);
    }
}

TEST_F(Cups, CompetitionCodesMapToTheirProgressSlots) {
    EXPECT_EQ(progress_slot_of_competition(COMPETITION_NATIONAL_CUP), PROGRESS_NATIONAL_CUP);
    EXPECT_EQ(progress_slot_of_competition(COMPETITION_LEAGUE_CUP), PROGRESS_LEAGUE_CUP);
    EXPECT_EQ(progress_slot_of_competition(COMPETITION_CHAMPIONS_CUP), PROGRESS_CHAMPIONS_CUP);
    EXPECT_EQ(progress_slot_of_competition(COMPETITION_CUP_WINNERS_CUP), 4);  // byte 187
    EXPECT_EQ(progress_slot_of_competition(COMPETITION_UEFA_CUP), 3);         // byte 186
    // A match outside the competitions has no progress slot. The -1 must be caught before it is
    // used as an index into a club's progress.
    EXPECT_EQ(progress_slot_of_competition(COMPETITION_NONE), -1);
}

// ---- a whole season ----

TEST_F(CupSeason, EveryCompetitionEndsWithOneWinnerAndOneRunnerUp) {
    const test::SeasonLog log = play_season(managed);
    const CompetitionWinners& w = competition_winners;
    // The number after the slot is the progress the winner must have reached; expect_final wants
    // the runner-up exactly one below it. It differs by cup because the cups have different
    // numbers of stages.
    expect_final(champions_cup, w.champions_cup_winner, w.champions_cup_runner_up, PROGRESS_CHAMPIONS_CUP, 3,
                 "Champions Cup");
    expect_final(uefa_cup, w.uefa_cup_winner, w.uefa_cup_runner_up, PROGRESS_UEFA_CUP, 6, "UEFA Cup");
    expect_final(cup_winners_cup, w.cup_winners_cup_winner, w.cup_winners_cup_runner_up, PROGRESS_CUP_WINNERS_CUP, 5,
                 "Cup Winners Cup");
    EXPECT_TRUE(european_qualifiers.cup_winners[0] == NO_CLUB && european_qualifiers.uefa_places[0] == NO_CLUB)
        << "the draws take their entrants out";

    // European ties fall on the listed days.
    const std::set<int> european = days_of_types({DayType::EuropeanFirstLegsTwo, DayType::EuropeanSecondLegsTwo,
                                                  DayType::EuropeanFirstLegsAll, DayType::EuropeanSecondLegsAll});
    // The Cup Winners Cup is played only on the days shared by all three cups, so it starts from
    // this smaller set.
    const std::set<int> all_three = days_of_types({DayType::EuropeanFirstLegsAll, DayType::EuropeanSecondLegsAll});
    std::set<int> champions = european, cup_winners = all_three;
    champions.erase(289);  // the final is a single match on day 275
    cup_winners.erase(289);
    EXPECT_EQ(log.days_of.at(COMPETITION_UEFA_CUP), european);
    EXPECT_EQ(log.days_of.at(COMPETITION_CHAMPIONS_CUP), champions);
    EXPECT_EQ(log.days_of.at(COMPETITION_CUP_WINNERS_CUP), cup_winners);

    // UEFA Cup: each round's winners, by aggregate, away goals or the
    // settled-by byte, are exactly the next round's clubs.
    for (int r = 0; r + 1 < UEFA_CUP_ROUNDS; ++r) {
        // One set is worked out from the results of round r, the other read from the ties of the
        // round after it. The loop stops one short because no round follows the final.
        std::set<int> expected, next;
        for (int i = 0; i < uefa_cup.ties_per_round[r]; ++i) {
            const uint8_t wnr = two_leg_winner(uefa_cup.ties[r][i], uefa_cup.results[r][i],
                                               uefa_cup.second_results[r][i], uefa_cup.settled_by[r][i]);
            expected.insert(wnr);
            // The second leg keeps the index of its tie with the clubs exchanged. The aggregate
            // relies on this, as it reads the second result with the first leg's away club at
            // home.
            const FixturePair second = uefa_cup.second_ties[r][i];
            EXPECT_EQ(second.home, uefa_cup.ties[r][i].away);
            EXPECT_EQ(second.away, uefa_cup.ties[r][i].home);
        }
        for (int i = 0; i < uefa_cup.ties_per_round[r + 1]; ++i) {
            next.insert(uefa_cup.ties[r + 1][i].home);
            next.insert(uefa_cup.ties[r + 1][i].away);
        }
        EXPECT_EQ(expected, next) << "UEFA round " << r;
        // 64 clubs enter, so 32 are left after round 0 and 16 after round 1. A club drawn twice
        // would shrink the set and fail here.
        EXPECT_EQ(static_cast<int>(next.size()), 64 >> (r + 1));
    }
}

TEST_F(CupSeason, ChampionsCupGroupsEndSortedAndFeedTheQuarterFinals) {
    play_season(managed);
    if (EDITION.id == EditionId::English) {
        EXPECT_EQ(champions_groups.roster[11], 59) << "the first season's fixed layout";
        EXPECT_EQ(champions_groups.roster[0], EDITION.pool_first_champions_cup + 2);
    }
    // A set drops duplicates, so 16 entries mean that no club stands in two places of the groups.
    std::set<int> entrants(champions_groups.roster.begin(), champions_groups.roster.end());
    EXPECT_EQ(entrants.size(), 16u);
    for (int g = 0; g < 4; ++g) {
        int points = 0;
        for (int j = 0; j < 4; ++j) {
            // The order holds row numbers from 0 to 15, four to a group: row 6, for one, belongs
            // to group 1. Both the rows and the roster are indexed by it.
            const int row = champions_groups.order[4 * g + j];
            EXPECT_EQ(row / 4, g) << "a group's order holds only its own members";
            // Four clubs meeting each other at home and away play 3 * 2 = 6 matches each.
            EXPECT_EQ(champions_groups.rows[row].league_matches_played, 6);
            points += champions_groups.rows[row].league_points;
            // The last place has no neighbour below it in its own group; for group 3 the next
            // index would be 16, past the end.
            if (j < 3) {
                EXPECT_FALSE(compare_group_rows(row, champions_groups.order[4 * g + j + 1]));
            }
        }
        EXPECT_GE(points, 24);  // 12 matches of 2 or 3 points
        EXPECT_LE(points, 36);
    }
    // Quarter-finals: each group's winner at home against the next group's runner-up.
    for (int g = 0; g < 4; ++g) {
        const FixturePair t = champions_cup.ties[CHAMPIONS_CUP_GROUP_DAYS][g];
        EXPECT_EQ(t.home, champions_groups.roster[champions_groups.order[4 * g]]);
        // The modulo closes the circle: the winner of group 3 meets the runner-up of group 0,
        // found at place 1 of the order.
        EXPECT_EQ(t.away, champions_groups.roster[champions_groups.order[4 * ((g + 1) % 4) + 1]]);
    }
}

}  // namespace
}  // namespace vlm2
