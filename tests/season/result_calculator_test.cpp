// The result calculator: strength caps and goal classes, friendlies, short
// squads, viewed results, a whole league day with its match records, a
// season of calculated matches in a wide band, bans that count down after
// every match of the club, the same results from the same seed, and goals
// credited to the scorer's own club by his player number, whatever his name.
#include "season/result_calculator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <vector>

#include "common/fixed_text.h"
#include "match/engine/match_state.h"
#include "records/calendar.h"
#include "records/club_records.h"
#include "records/fixtures.h"
#include "records/league_tables.h"
#include "records/manager_slot.h"
#include "records/random.h"
#include "season/cups.h"
#include "season/match_stats.h"
#include "season/team_selection.h"
#include "support/test_world.h"

namespace vlm2 {
namespace {

std::vector<int> days_of_type(DayType type) {
    std::vector<int> days;
    for (int d = 0; d <= SEASON_LAST_DAY; ++d)
        if (day_type_of(d) == type) days.push_back(d);
    return days;
}

void start_test_season(int32_t seed) {
    test::build_test_world({.players_per_club = 18});
    seed_random(seed, nullptr);
    calendar.season = 0;
    calendar.league_days_played = 0;
    set_up_league_fixtures();
}

// Plays league day k (0-based) of the season as the day advance would.
void play_league_day(int k) {
    static const std::vector<int> league_days = days_of_type(DayType::League);
    calendar.day = league_days.at(static_cast<std::size_t>(k));
    calendar.league_days_played = k;
    clear_today_match_records();
    empty_suspension_lists();
    pick_computer_teams();
    play_other_matches();
}

TEST(ResultCalculator, StrengthCapsAndGoalClasses) {
    int th = 1300, ta = 900;
    GoalClasses c = goal_classes_of(th, ta);
    EXPECT_EQ(th, 1100);
    EXPECT_EQ(ta, 700);
    EXPECT_EQ(c.home, 4);
    EXPECT_EQ(c.away, 3);
    th = 600, ta = 1200;
    c = goal_classes_of(th, ta);
    EXPECT_EQ(th, 500);
    EXPECT_EQ(ta, 1100);
    EXPECT_EQ(c.home, 2);
    EXPECT_EQ(c.away, 4);
}

// A calculated side's goals are listed as they are scored, so the scorers
// read first goal first; a side with more than ten keeps its first ten.
TEST(ResultCalculator, CalculatedGoalsAreListedInTheOrderScored) {
    reset_match_state();
    for (int g = 0; g < GOAL_LIST_SIZE + 2; ++g) add_calculated_goal(1, GoalEntry{100 + g, 0, g == 1 ? 7 : -1});
    add_calculated_goal(0, GoalEntry{55, 0, -1});
    EXPECT_EQ(match_state.goal_count[1], GOAL_LIST_SIZE);
    for (int g = 0; g < GOAL_LIST_SIZE; ++g) EXPECT_EQ(match_state.goal_list[1][g].player, 100 + g) << g;
    EXPECT_EQ(match_state.goal_list[1][1].assist, 7);
    EXPECT_EQ(match_state.goal_count[0], 1);
    EXPECT_EQ(match_state.goal_list[0][0].player, 55);
    EXPECT_EQ(match_state.goal_list[0][1].player, -1);
}

// What a manager sees of the calculated results: a far stronger side wins
// most of its matches at home and away and scores more than it lets in;
// evenly matched sides draw now and then and either may win; no side ever
// scores more than the score table's four goals and the two a three-goal
// lead may add; and the crowd follows the two clubs' reputations.
TEST(ResultCalculator, AStrongerSideWinsMostAndScoresAndCrowdsStayInTheirRange) {
    start_test_season(808);
    calendar.day = days_of_type(DayType::League).at(0);
    const auto set_skills = [](int club, uint8_t value) {
        for (int s = 0; s < clubs[club].squad_size; ++s)
            for (uint8_t& k : players()[static_cast<std::size_t>(clubs[club].squad[s])].skills) k = value;
    };
    constexpr int STRONG = 10, WEAK = 11, EVEN_A = 12, EVEN_B = 13;
    set_skills(STRONG, 95);
    set_skills(WEAK, 25);
    set_skills(EVEN_A, 60);
    set_skills(EVEN_B, 60);
    clubs[STRONG].reputation = clubs[WEAK].reputation = 3;
    clubs[EVEN_A].reputation = clubs[EVEN_B].reputation = 20;
    struct Tally {
        int won = 0, drawn = 0, lost = 0, scored = 0, conceded = 0, most = 0;
    };
    // `side`'s results over n matches of home against away.
    const auto play = [](int home, int away, int side, int n) {
        Tally t;
        for (int k = 0; k < n; ++k) {
            const int r = calculate_match_result(home, away);
            const int own = side == home ? r >> 8 : r & 0xFF, other = side == home ? r & 0xFF : r >> 8;
            t.won += own > other;
            t.drawn += own == other;
            t.lost += own < other;
            t.scored += own;
            t.conceded += other;
            t.most = std::max({t.most, own, other});
        }
        return t;
    };
    for (const bool at_home : {true, false}) {
        SCOPED_TRACE(at_home ? "the strong side at home" : "the strong side away");
        const Tally t = at_home ? play(STRONG, WEAK, STRONG, 200) : play(WEAK, STRONG, STRONG, 200);
        EXPECT_GT(t.won, 3 * t.lost) << t.won << " won, " << t.drawn << " drawn, " << t.lost << " lost";
        EXPECT_GT(t.scored, 2 * t.conceded) << t.scored << " scored, " << t.conceded << " let in";
        EXPECT_LE(t.most, 5);
    }
    const Tally even = play(EVEN_A, EVEN_B, EVEN_A, 200);
    EXPECT_GT(even.drawn, 0);
    EXPECT_GT(even.won, 0);
    EXPECT_GT(even.lost, 0);
    EXPECT_LE(even.most, 5);
    // Crowds: at most the home club's reputation's, at least half of the
    // two clubs' average; two small clubs draw a few thousand at most.
    EXPECT_GE(clubs[EVEN_A].season_lowest_crowd, 18000);
    EXPECT_LE(clubs[EVEN_A].season_highest_crowd, 36000);
    EXPECT_GT(clubs[EVEN_A].season_highest_crowd, 30000);
    EXPECT_LE(clubs[STRONG].season_highest_crowd, 2000);
    EXPECT_GE(clubs[STRONG].season_lowest_crowd, 1000);
}

TEST(ResultCalculator, AFriendlyCountsNoGoalsOrAppearancesButCardsStill) {
    start_test_season(77);
    const std::vector<int> friendlies = days_of_type(DayType::Friendly);
    if (friendlies.empty()) GTEST_SKIP() << "no friendly day in this calendar";
    calendar.day = friendlies[0];
    int goals = 0, cards = 0;
    for (int n = 0; n < 60; ++n) {
        const int r = calculate_match_result(2 * (n % 10), 2 * (n % 10) + 1);
        goals += (r >> 8) + (r & 0xFF);
        cards += match_state.card_count[0] + match_state.card_count[1];
    }
    EXPECT_GT(goals, 0);
    EXPECT_GT(cards, 0);
    int counted_goals = 0, appearances = 0, yellows = 0;
    for (const Player& p : players()) {
        counted_goals += p.goals[STAT_TOTAL];
        appearances += p.appearances[STAT_TOTAL];
        yellows += p.yellow_cards[STAT_TOTAL] + p.red_cards[STAT_TOTAL];
    }
    EXPECT_EQ(counted_goals, 0);
    EXPECT_EQ(appearances, 0);
    EXPECT_GT(yellows, 0);
    EXPECT_EQ(clubs[0].season_highest_crowd, 0);
}

// Goals and possession of club 10 at home to club 11 over many calculated matches.
struct HomeFigures {
    int goals = 0, possession = 0;
};
HomeFigures home_figures_over(int matches) {
    seed_random(606, nullptr);
    HomeFigures f;
    for (int n = 0; n < matches; ++n) {
        f.goals += calculate_match_result(10, 11) >> 8;
        f.possession += match_state.possession[0];
    }
    return f;
}

TEST(ResultCalculator, RiggingWeakensAndTrainingStrengthens) {
    start_test_season(1);
    calendar.day = days_of_type(DayType::League).at(0);
    const HomeFigures plain = home_figures_over(300);
    clubs[10].rigged = 1;
    const HomeFigures rigged = home_figures_over(300);
    clubs[10].rigged = 0;
    EXPECT_LT(rigged.goals, plain.goals * 9 / 10);

    // A managed club's training scales its values by (t + 150) / 200: at 90
    // it is a fifth stronger than at 50, which the possession shows.
    manager_count = 1;
    manager_slots[0].club = 10;
    std::fill(std::begin(manager_slots[0].training_levels), std::end(manager_slots[0].training_levels), 50);
    const HomeFigures trained_50 = home_figures_over(300);
    std::fill(std::begin(manager_slots[0].training_levels), std::end(manager_slots[0].training_levels), 90);
    const HomeFigures trained_90 = home_figures_over(300);
    EXPECT_GT(trained_90.goals, trained_50.goals);
    EXPECT_GT(trained_90.possession, trained_50.possession);
    std::printf("[ home   ] goals / possession: plain %d / %d, rigged %d / %d, training 50: %d / %d, 90: %d / %d\n",
                plain.goals, plain.possession, rigged.goals, rigged.possession, trained_50.goals, trained_50.possession,
                trained_90.goals, trained_90.possession);
}

TEST(ResultCalculator, GoalsAreCreditedToTheScorersOwnClubWhenEveryoneSharesOneName) {
    start_test_season(13);
    for (Player& p : players()) {
        set_text(p.first_name, "Jon");
        set_text(p.surname, "Smith");
    }
    play_league_day(0);
    int goals = 0;
    for (int c = 0; c < LEAGUE_CLUBS; ++c) {
        const Club& club = clubs[static_cast<std::size_t>(c)];
        int credited = 0;
        for (int s = 0; s < club.squad_size; ++s)
            credited += players()[static_cast<std::size_t>(club.squad[static_cast<std::size_t>(s)])].goals[STAT_LEAGUE];
        EXPECT_EQ(credited, club.home_goals_for + club.away_goals_for) << "club " << c;
        goals += credited;
    }
    EXPECT_GT(goals, 0);
}

TEST(ResultCalculator, ShortSquadsAreNeverReadPastTheirEnd) {
    start_test_season(5);
    calendar.day = days_of_type(DayType::League).at(0);
    clubs[3].squad_size = 7;
    clubs[4].squad_size = 0;
    for (int n = 0; n < 30; ++n) {
        const int r = calculate_match_result(3, 4);
        // Club 4 may still be given goals by the score table, but nobody scores them.
        for (int i = 0; i < std::min(match_state.goal_count[1], GOAL_LIST_SIZE); ++i)
            EXPECT_EQ(match_state.goal_list[1][i].player, -1);
        for (int s = 7; s < TEAM_PLAYERS; ++s) {
            EXPECT_EQ(match_state.starting_players[s], -1);
            EXPECT_EQ(match_state.ratings[s], 0);
        }
        EXPECT_EQ(match_state.ratings[11], 0);
        for (int i = 0; i < std::min(match_state.goal_count[0], GOAL_LIST_SIZE); ++i) {
            const int scorer = match_state.goal_list[0][i].player;
            bool in_squad = false;
            for (int s = 0; s < 7; ++s) in_squad |= clubs[3].squad[s] == scorer;
            EXPECT_TRUE(in_squad);
        }
        scale_ratings_by_result(r);
        record_match_statistics(3, 4, r >> 8, r & 0xFF);
    }
}

TEST(ResultCalculator, AFixtureTheViewerPlayedIsBookedOnceWithItsResult) {
    start_test_season(9);
    calendar.day = days_of_type(DayType::League).at(0);
    manager_count = 2;
    manager_slots[0].club = 0;
    manager_slots[1].club = 1;
    manager_slots[0].match_result = 3 * 256 + 1;
    manager_slots[1].match_result = 3 * 256 + 1;
    const int32_t rng_before = RNG_STATE;
    EXPECT_EQ(play_fixture(0, 1, 3), 3 * 256 + 1);
    EXPECT_EQ(RNG_STATE, rng_before);  // nothing was calculated
    EXPECT_EQ(clubs[0].league_points, 3);
    EXPECT_EQ(clubs[1].league_points, 0);
    EXPECT_EQ(clubs[0].matches_played, 1);
    EXPECT_EQ(clubs[1].matches_played, 1);
    EXPECT_EQ(clubs[0].home_goals_for, 3);
    EXPECT_EQ(clubs[0].season_biggest_win, 3 * 256 + 1);
    EXPECT_EQ(clubs[1].season_heaviest_defeat, 3 * 256 + 1);
    // The viewer writes its own records: nothing here.
    const MatchRecord none{};
    EXPECT_EQ(std::memcmp(&today_match_records[0], &none, sizeof none), 0);
    EXPECT_EQ(std::memcmp(&today_match_records[1], &none, sizeof none), 0);
}

// The carded mark after a fixture. A calculated match leaves it on nobody in
// either squad: a mark left standing without a ban, the mark of last match's
// cards and the marks of this match's own cards all come off. A fixture the
// viewer played only counts the bans down, taking the marks of banned players
// off. Either way a ban counts down unless its player was carded in the match
// that set it, and a player of neither club keeps his mark.
TEST(ResultCalculator, TheCardedMarkAfterAFixture) {
    for (const bool watched : {false, true}) {
        start_test_season(21);
        calendar.day = days_of_type(DayType::League).at(0);
        today_competition_column = STAT_LEAGUE;
        manager_count = watched ? 1 : 0;
        manager_slots[0].club = 0;
        manager_slots[0].match_result = 2 * 256 + 1;
        // Six bookings each: the next booking reaches seven points and bans.
        for (int club : {0, 1})
            for (int s = 0; s < clubs[club].squad_size; ++s) {
                Player& p = players()[clubs[club].squad[s]];
                p.yellow_cards[STAT_TOTAL] = 6;
                p.matches_banned = 0;
                p.flags &= static_cast<uint8_t>(~PLAYER_CARDED_THIS_MATCH);
            }
        Player& standing = players()[clubs[0].squad[12]];
        standing.flags |= PLAYER_CARDED_THIS_MATCH;
        Player& carded_last_time = players()[clubs[1].squad[13]];
        carded_last_time.matches_banned = 2;
        carded_last_time.flags |= PLAYER_CARDED_THIS_MATCH;
        Player& serving = players()[clubs[0].squad[14]];
        serving.matches_banned = 2;
        Player& outsider = players()[clubs[2].squad[0]];
        outsider.flags |= PLAYER_CARDED_THIS_MATCH;

        bool booked = false;
        for (int n = 0; n < 12 && !booked; ++n) {
            const int serving_before = serving.matches_banned;
            play_fixture(0, 1, 3);
            EXPECT_EQ(serving.matches_banned, std::max(serving_before - 1, 0)) << watched << " " << n;
            EXPECT_EQ(carded_last_time.matches_banned, n == 0 ? 2 : std::max(2 - n, 0)) << watched << " " << n;
            EXPECT_NE(outsider.flags & PLAYER_CARDED_THIS_MATCH, 0) << watched << " " << n;
            if (watched) break;
            for (int club : {0, 1})
                for (int s = 0; s < clubs[club].squad_size; ++s)
                    EXPECT_EQ(players()[clubs[club].squad[s]].flags & PLAYER_CARDED_THIS_MATCH, 0)
                        << "club " << club << ", place " << s << ", match " << n;
            for (int side = 0; side < 2; ++side)
                for (int k = 0; k < match_state.card_count[side]; ++k)
                    booked |= players()[match_state.card_list[side][k].player].matches_banned != 0;
        }
        EXPECT_EQ(carded_last_time.flags & PLAYER_CARDED_THIS_MATCH, 0) << watched;
        EXPECT_EQ((standing.flags & PLAYER_CARDED_THIS_MATCH) != 0, watched);
        EXPECT_TRUE(watched || booked) << "no card set a ban in twelve matches";
    }
}

// A fixture stores its ratings rescaled as it calculates them. From the same
// world and register, the scaled calculation must leave the result, the
// ratings, the register and every player byte as the calculation followed by
// the rescaling leaves them, for wins by two (110 and 95), narrow results
// (110 and 100) and draws (100, where a rating of 100 holds at 99).
TEST(ResultCalculator, AScaledCalculationLeavesWhatCalculatingThenScalingLeaves) {
    start_test_season(33);
    calendar.day = days_of_type(DayType::League).at(0);
    today_competition_column = STAT_LEAGUE;
    bool seen_by_two = false, seen_narrow = false, seen_level = false;
    for (int n = 0; n < 80; ++n) {
        const int h = 2 * (n % 10), a = h + 1;
        const std::vector<Player> players_before(players().begin(), players().end());
        const std::array<Club, ALL_CLUBS> clubs_before = clubs;
        const int32_t state_before = RNG_STATE;

        const int result = calculate_match_result(h, a);
        scale_ratings_by_result(result);
        const auto ratings = match_state.ratings;
        const int32_t state_after = RNG_STATE;
        const std::vector<Player> players_after(players().begin(), players().end());

        std::copy(players_before.begin(), players_before.end(), players().begin());
        clubs = clubs_before;
        RNG_STATE = state_before;
        match_state.ratings.fill(7);  // nothing of the first run may be read back
        EXPECT_EQ(calculate_scaled_match_result(h, a), result) << n;
        EXPECT_EQ(match_state.ratings, ratings) << n;
        EXPECT_EQ(RNG_STATE, state_after) << n;
        EXPECT_EQ(std::memcmp(players().data(), players_after.data(), players_after.size() * sizeof(Player)), 0) << n;

        const int margin = std::abs((result >> 8) - (result & 0xFF));
        seen_by_two |= margin >= 2 && std::min(result >> 8, result & 0xFF) < 2;
        seen_narrow |= margin == 1;
        seen_level |= margin == 0;
    }
    EXPECT_TRUE(seen_by_two && seen_narrow && seen_level);
}

TEST(ResultCalculator, ClubMatchPointsForUnderdogsAndFavourites) {
    test::build_test_world();
    fill_division_tables();
    const int top = test::first_club_of_division(0);
    const int lower = test::first_club_of_division(1);
    record_club_match(lower, top, 2, 0);  // underdog wins at home: 12 / -6; 2 / 2 > 0 gives 14 / -8
    EXPECT_EQ(clubs[lower].result_score, 14);
    EXPECT_EQ(clubs[top].result_score, -8);
    record_club_match(top, lower, 1, 1);  // favourite held at home: the visitor + 3
    EXPECT_EQ(clubs[lower].result_score, 17);
    EXPECT_EQ(clubs[top].result_score, -8);
    record_club_match(top, top + 1, 3, 1);  // same division, close: 5 / -3 (3 / 2 is not above 1)
    EXPECT_EQ(clubs[top].result_score, -3);
    EXPECT_EQ(clubs[top + 1].result_score, -3);
    EXPECT_EQ(clubs[top].result_count, 3);
    // Score records: a bigger margin wins, then more goals at the same margin.
    EXPECT_EQ(clubs[top].season_biggest_win, 3 * 256 + 1);
    record_club_match(top, top + 2, 2, 0);
    EXPECT_EQ(clubs[top].season_biggest_win, 3 * 256 + 1);
    record_club_match(top, top + 2, 4, 2);
    EXPECT_EQ(clubs[top].season_biggest_win, 4 * 256 + 2);
    EXPECT_EQ(clubs[top].season_biggest_win_opponent, top + 2);
    EXPECT_EQ(clubs[top].record_win, 4 * 256 + 2);
    EXPECT_EQ(clubs[lower].season_heaviest_defeat, NO_SCORE_WORD);
    EXPECT_EQ(clubs[top].season_heaviest_defeat, 2 * 256 + 0);
}

TEST(ResultCalculator, AWholeLeagueDayIsBookedWithItsMatchRecords) {
    start_test_season(2024);
    play_league_day(0);
    for (int d = 0; d < DIVISIONS; ++d) {
        const FixtureRound* round = league_round_of_day(d, 0);
        if (round == nullptr) continue;
        for (int j = 0; j < matches_per_round[d]; ++j) {
            const int h = round->pairs[j].home, a = round->pairs[j].away;
            const MatchRecord& rh = today_match_records[h];
            const MatchRecord& ra = today_match_records[a];
            const int result = static_cast<uint16_t>(league_results_of_day[d][j]);
            EXPECT_EQ(rh.opponent, a);
            EXPECT_EQ(ra.opponent, -1 - h);
            EXPECT_EQ(rh.club, h);
            EXPECT_EQ(ra.club, a);
            EXPECT_EQ(rh.goals, result >> 8);
            EXPECT_EQ(ra.goals, result & 0xFF);
            EXPECT_EQ(rh.possession + ra.possession, 100);
            EXPECT_GE(rh.shots_on_target, rh.goals);
            EXPECT_GE(rh.shots_off_target, 1);
            int goals_in_entries = 0, rated = 0;
            for (int s = 0; s < MATCH_RECORD_SLOTS; ++s) {
                const MatchRecordEntry e = unpack_match_entry(rh.entries[s]);
                EXPECT_EQ(e.player, clubs[h].squad[s]);
                goals_in_entries += e.goals;
                rated += e.rating > 0;
                if (s < TEAM_PLAYERS) {
                    EXPECT_GE(e.rating, 1) << "club " << h << " slot " << s;
                    EXPECT_LE(e.rating, 99);
                }
            }
            EXPECT_EQ(goals_in_entries, rh.goals);
            EXPECT_EQ(rated, TEAM_PLAYERS);
            EXPECT_EQ(played_marks[calendar.day][h], 1);
            EXPECT_EQ(clubs[h].matches_played, 1);
            EXPECT_EQ(clubs[a].league_matches_played, 1);
        }
    }
}

struct SeasonFigures {
    long matches = 0, goals = 0, bookings = 0, sendings_off = 0, bans = 0;
    std::vector<int16_t> results;
};

SeasonFigures play_season(int32_t seed) {
    start_test_season(seed);
    SeasonFigures f;
    std::vector<uint8_t> ban_before(static_cast<std::size_t>(PLAYERS));
    for (int k = 0; k < LEAGUE_MATCH_DAYS; ++k) {
        for (int p = 0; p < PLAYERS; ++p) ban_before[p] = players()[p].matches_banned;
        play_league_day(k);
        for (int d = 0; d < DIVISIONS; ++d) {
            const FixtureRound* round = league_round_of_day(d, k);
            if (round == nullptr) continue;
            for (int j = 0; j < matches_per_round[d]; ++j) {
                const int r = static_cast<uint16_t>(league_results_of_day[d][j]);
                f.results.push_back(static_cast<int16_t>(r));
                ++f.matches;
                f.goals += (r >> 8) + (r & 0xFF);
            }
        }
        for (int c = 0; c < LEAGUE_CLUBS; ++c) {
            for (int s = 0; s < clubs[c].squad_size; ++s) {
                const int p = clubs[c].squad[s];
                const int before = ban_before[p], after = players()[p].matches_banned;
                if (!played_marks[calendar.day][c] || before == 0) {
                    if (after > before) f.bans += after - before;
                    continue;
                }
                // A banned player's club played: his ban is one lower, whatever
                // match set it, unless he played and was banned again.
                bool played = false;
                for (int e = 0; e < TEAM_PLAYERS; ++e)
                    played |= unpack_match_entry(today_match_records[c].entries[e]).player == p &&
                              unpack_match_entry(today_match_records[c].entries[e]).rating > 0;
                if (!played)
                    EXPECT_EQ(after, before - 1) << "player " << p << " on league day " << k;
                else
                    EXPECT_GE(after, before - 1);
                if (after > before - 1) f.bans += after - (before - 1);
            }
        }
    }
    for (const Player& p : players()) {
        f.bookings += p.yellow_cards[STAT_TOTAL];
        f.sendings_off += p.red_cards[STAT_TOTAL];
        // Every ban comes from a sending-off (2) or a disciplinary threshold.
        const int points = p.yellow_cards[STAT_TOTAL] + 2 * p.red_cards[STAT_TOTAL];
        const int thresholds = (points >= 7 ? 6 : 0) + (points >= 12 ? 6 : 0) + (points >= 15 ? 8 : 0);
        EXPECT_LE(p.matches_banned, 2 * p.red_cards[STAT_TOTAL] + thresholds);
    }
    return f;
}

TEST(ResultCalculator, ASeasonOfCalculatedMatchesStaysInABand) {
    const SeasonFigures f = play_season(31337);
    const double per_match = static_cast<double>(f.goals) / static_cast<double>(f.matches);
    std::printf("[ season ] %ld matches, %.2f goals a match, %ld bookings, %ld sendings-off, %ld matches banned\n",
                f.matches, per_match, f.bookings, f.sendings_off, f.bans);
    EXPECT_GE(per_match, 1.5);
    EXPECT_LE(per_match, 4.0);
    EXPECT_GT(f.bookings, 0);
    for (int d = 0; d < DIVISIONS; ++d) {
        const int first = test::first_club_of_division(d);
        for (int c = first; c < first + EDITION.division_sizes[d]; ++c)
            EXPECT_EQ(clubs[c].league_matches_played, 2 * (EDITION.division_sizes[d] - 1)) << "club " << c;
    }
}

// Every day of the calendar as the day advance plays it: the league, the
// cups, the play-offs and the European competitions all calculated.
TEST(ResultCalculator, AWholeCalendarOfEveryCompetitionIsCalculated) {
    test::build_test_world({.players_per_club = 18, .fill_pool_clubs = true});
    seed_random(99, nullptr);
    const int pool = LEAGUE_CLUBS;
    european_qualifiers.champion = 0;
    european_qualifiers.cup_winners = {1, NO_CLUB};
    european_qualifiers.uefa_places = {2, 3, NO_CLUB, NO_CLUB, NO_CLUB};
    calendar.season = 0;
    calendar.day = 5;
    calendar.league_days_played = 0;
    set_up_league_fixtures();
    start_cup_season();
    int cup_days = 0, european_days = 0;
    for (int day = 5; day <= SEASON_LAST_DAY; ++day) {
        const DayType type = day_type_of(day);
        if (type == DayType::None || type == DayType::SeasonEnd || type == DayType::Friendly) continue;
        if ((type == DayType::NationalCupReplays && !cup_pending.national_cup) ||
            (type == DayType::LeagueCupReplays && !cup_pending.league_cup))
            continue;
        calendar.day = day;
        clear_today_match_records();
        pick_computer_teams();
        const DayCupFixtures today = list_day_cup_fixtures(type);
        play_other_matches();
        for (int i = 0; i < today.count; ++i) {
            const CupFixture& f = today.fixtures[i];
            // Each tie's result went to its table and into both clubs' records.
            const int r = static_cast<uint16_t>(*f.result);
            EXPECT_EQ(today_match_records[f.home].opponent, f.away);
            EXPECT_EQ(today_match_records[f.home].goals, r >> 8);
            EXPECT_EQ(today_match_records[f.away].opponent, -1 - f.home);
            cup_days += f.competition <= COMPETITION_LEAGUE_CUP;
            european_days += f.competition >= COMPETITION_CHAMPIONS_CUP && f.competition != COMPETITION_NONE;
        }
        advance_competitions(static_cast<int>(type));
    }
    EXPECT_GT(european_days, 0);
    EXPECT_NE(competition_winners.champions_cup_winner, -1);
    EXPECT_NE(competition_winners.uefa_cup_winner, -1);
    if (EDITION.id == EditionId::English) {
        EXPECT_GT(cup_days, 0);
        EXPECT_NE(competition_winners.national_cup_winner, -1);
        EXPECT_NE(competition_winners.league_cup_winner, -1);
    }
    // Cup and European goals count in their own columns besides the total.
    long league = 0, cups = 0, europe = 0, total = 0, pool_appearances = 0;
    for (int p = 0; p < PLAYERS; ++p) {
        const Player& pl = players()[p];
        if (pl.club_index() >= pool) {
            // A pool club's players have their competition columns renewed before each match.
            pool_appearances += pl.appearances[STAT_TOTAL];
            continue;
        }
        league += pl.goals[STAT_LEAGUE];
        cups += pl.goals[STAT_CUPS];
        europe += pl.goals[STAT_EUROPE];
        total += pl.goals[STAT_TOTAL];
    }
    EXPECT_EQ(league + cups + europe, total);
    EXPECT_GT(europe, 0);
    if (EDITION.id == EditionId::English) {
        EXPECT_GT(cups, 0);
    }
    EXPECT_GT(pool_appearances, 0);
    for (int c = 0; c < LEAGUE_CLUBS; ++c)
        EXPECT_EQ(clubs[c].league_matches_played, 2 * (EDITION.division_sizes[clubs[c].division] - 1));
}

TEST(ResultCalculator, TheSameSeedGivesTheSameSeason) {
    const SeasonFigures first = play_season(4242);
    const std::vector<MatchRecord> last_day(today_match_records.begin(), today_match_records.end());
    const SeasonFigures second = play_season(4242);
    EXPECT_EQ(first.results, second.results);
    EXPECT_EQ(first.bookings, second.bookings);
    EXPECT_EQ(std::memcmp(last_day.data(), today_match_records.data(), sizeof today_match_records), 0);
    const SeasonFigures other = play_season(4243);
    EXPECT_NE(first.results, other.results);
}

}  // namespace
}  // namespace vlm2
