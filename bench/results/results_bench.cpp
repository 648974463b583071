// Calculated matches per second: single matches between computer clubs and
// whole league days (selection, calculation, statistics and booking) of the
// English world.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "common/fixed_text.h"
#include "records/calendar.h"
#include "records/club_records.h"
#include "records/fixtures.h"
#include "records/random.h"
#include "records/world.h"
#include "season/match_stats.h"
#include "season/result_calculator.h"
#include "season/team_selection.h"

namespace {

using namespace vlm2;

// Every league club in its division with 18 players of varied skills.
void build_world() {
    reset_world();
    int club = 0;
    for (int d = 0; d < DIVISIONS; ++d) {
        for (int i = 0; i < EDITION.division_sizes[d]; ++i, ++club) {
            Club& c = clubs[club];
            char name[20];
            std::snprintf(name, sizeof name, "Club %d", club);
            set_text(c.name, name);
            c.division = static_cast<uint8_t>(d);
            // Reputation steps down from the division's high value and repeats every four clubs:
            // high, high - 1, high - 2, high - 3, then high again.
            c.reputation = static_cast<uint8_t>(EDITION.reputation_high[d] - i % 4);
            c.defenders = 4;
            c.midfielders = 4;
            c.attackers = 2;
            c.season_lowest_crowd = c.record_lowest_crowd = NO_LOWEST_CROWD;
            c.season_biggest_win = c.season_heaviest_defeat = c.record_win = c.record_defeat = NO_SCORE_WORD;
        }
    }
    // Runs on across clubs, so each player slot is used once; if the table runs out, later clubs
    // get fewer than 18.
    int next = FIRST_REAL_PLAYER;
    for (int c = 0; c < LEAGUE_CLUBS; ++c) {
        for (int n = 0; n < 18 && next < PLAYERS; ++n, ++next) {
            Player& p = players()[next];
            // Club numbers in player records start at 1, while clubs[] is indexed from 0.
            p.club = static_cast<int16_t>(c + 1);
            p.games_clause = 255;
            p.injury_kind = 255;
            p.available = 1;
            p.morale = 70;
            // Gives 2 keepers, 6 defenders, 6 midfielders and 4 attackers per full squad.
            p.position = n < 2    ? POSITION_KEEPER
                         : n < 8  ? POSITION_DEFENDER
                         : n < 14 ? POSITION_MIDFIELDER
                                  : POSITION_ATTACKER;
            // Spreads skills over 35 to 94 without random draws: player 10, skill 2 gives 110 + 34
            // = 144, 144 % 60 = 24, so 59.
            for (int k = 0; k < 10; ++k) p.skills[k] = static_cast<uint8_t>(35 + (next * 11 + k * 17) % 60);
        }
    }
    rebuild_squads();
    calendar.season = 0;
    // The fixed seed comes before fixtures and team picks, so every rebuild starts from the same
    // random state.
    seed_random(12345, nullptr);
    set_up_league_fixtures();
    // Moves the calendar to the season's first league day.
    for (int d = 0; d <= SEASON_LAST_DAY; ++d)
        if (day_type_of(d) == DayType::League) {
            calendar.day = d;
            break;
        }
    pick_computer_teams();
}

void BM_CalculatedMatch(benchmark::State& state) {
    build_world();
    int h = 0;
    for (auto _ : state) {
        // Neighbours meet, 0 with 1, then 2 with 3; the modulo wraps both indices at the end of
        // the table.
        const int a = (h + 1) % LEAGUE_CLUBS;
        benchmark::DoNotOptimize(calculate_match_result(h, a));
        h = (h + 2) % LEAGUE_CLUBS;
    }
    state.counters["matches/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CalculatedMatch);

void BM_CalculatedLeagueDay(benchmark::State& state) {
    build_world();
    long matches = 0;
    int k = 0;
    for (auto _ : state) {
        // Only this counter advances between iterations; calendar.day stays where build_world left
        // it.
        calendar.league_days_played = k;
        clear_today_match_records();
        empty_suspension_lists();
        pick_computer_teams();
        play_other_matches();
        // A division with no round on day k returns null and adds nothing, so matches are summed
        // rather than derived from iterations.
        for (int d = 0; d < DIVISIONS; ++d)
            if (league_round_of_day(d, k) != nullptr) matches += matches_per_round[d];
        // Once the season's rounds are used up, the world is rebuilt off the clock and k returns
        // to 0, keeping it below LEAGUE_MATCH_DAYS.
        if (++k == LEAGUE_MATCH_DAYS) {
            state.PauseTiming();
            build_world();
            k = 0;
            state.ResumeTiming();
        }
    }
    state.counters["matches/s"] = benchmark::Counter(static_cast<double>(matches), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CalculatedLeagueDay);

}  // namespace

BENCHMARK_MAIN();
