// League fixtures: every division's double round robin as rounds of club
// pairs, the order in which a division plays its rounds, and the constant
// schedule that says which league match a division plays on each league day.
//
// The tables here are global, rebuilt at every new season by
// `set_up_league_fixtures` and saved with the game.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "editions/edition.h"
#include "records/manager_slot.h"

namespace vlm2 {

// Rounds kept per division: twice (largest division - 1); the second half is
// the first with home and away exchanged.
inline constexpr int FIXTURE_ROUNDS = 2 * (LARGEST_DIVISION - 1);
inline constexpr int PAIRS_PER_ROUND = LARGEST_DIVISION / 2;
// The round order is stored padded to a multiple of four bytes.
inline constexpr int ROUND_ORDER_BYTES = (FIXTURE_ROUNDS + 3) / 4 * 4;
inline constexpr uint8_t REST_DAY = 255;

#pragma pack(push, 1)
struct FixturePair {
    uint8_t home;
    uint8_t away;
};

// One league round of one division; pairs beyond the division's matches per
// round are 0.
struct FixtureRound {
    FixturePair pairs[PAIRS_PER_ROUND];
};
#pragma pack(pop)
static_assert(sizeof(FixtureRound) == LARGEST_DIVISION);

// Clubs per division, counted by the new season from the clubs' division fields.
extern std::array<int32_t, DIVISIONS> clubs_per_division;
// Each division's clubs in a random order; the generator's club number n
// stands for entry n - 1.
extern std::array<std::array<uint8_t, LARGEST_DIVISION>, DIVISIONS> fixture_club_order;
extern std::array<uint8_t, DIVISIONS> matches_per_round;
extern std::array<uint8_t, DIVISIONS> rounds_per_half;
extern std::array<std::array<FixtureRound, FIXTURE_ROUNDS>, DIVISIONS> fixture_rounds;
// Entry p: the round a division plays as its league match number p.
extern std::array<std::array<uint8_t, ROUND_ORDER_BYTES>, DIVISIONS> round_order;
// Results of each division's latest league round, home goals x 256 + away goals.
extern std::array<std::array<int16_t, PAIRS_PER_ROUND>, DIVISIONS> league_results_of_day;

// Per division and league day (counted from 0): the league match number the
// division plays that day, or REST_DAY.
using LeagueDaySchedule = std::array<std::array<uint8_t, LEAGUE_MATCH_DAYS>, DIVISIONS>;
extern const LeagueDaySchedule LEAGUE_DAY_SCHEDULE;

// Fills rounds 0..2R-1 of one division and its round order entries 0..2R-1.
// The club count must be even (every edition's divisions are).
void generate_league_fixtures(std::span<FixtureRound, FIXTURE_ROUNDS> rounds, int rounds_half, int matches,
                              int club_count, std::span<const uint8_t, LARGEST_DIVISION> club_order,
                              std::span<uint8_t, ROUND_ORDER_BYTES> order);

// The league part of the new season: counts each division's clubs, fills the
// division and form tables in club order, shuffles the club order and makes
// every division's fixtures.
void set_up_league_fixtures();

// The round division d plays on league day k (0-based), or nullptr when it
// rests or k lies outside the season. Its first matches_per_round[d] pairs
// are the day's fixtures.
const FixtureRound* league_round_of_day(int division, int league_day);

// Clears the fixture tables.
void reset_league_fixtures();

// Played marks: 1 when the club played a match recorded on that day.
extern std::array<std::array<uint8_t, ALL_CLUBS>, SEASON_DAYS> played_marks;
// The played marks cleared (the new season).
void clear_played_marks();

}  // namespace vlm2
