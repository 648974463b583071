// League fixtures: the round-robin generator, the round order and the
// per-edition league-day schedule.
#include "records/fixtures.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string_view>

#include "common/fixed_text.h"
#include "records/club_records.h"
#include "records/league_tables.h"
#include "records/random.h"

namespace vlm2 {

std::array<int32_t, DIVISIONS> clubs_per_division{};
std::array<std::array<uint8_t, LARGEST_DIVISION>, DIVISIONS> fixture_club_order{};
std::array<uint8_t, DIVISIONS> matches_per_round{};
std::array<uint8_t, DIVISIONS> rounds_per_half{};
std::array<std::array<FixtureRound, FIXTURE_ROUNDS>, DIVISIONS> fixture_rounds{};
std::array<std::array<uint8_t, ROUND_ORDER_BYTES>, DIVISIONS> round_order{};
std::array<std::array<int16_t, PAIRS_PER_ROUND>, DIVISIONS> league_results_of_day{};
std::array<std::array<uint8_t, ALL_CLUBS>, SEASON_DAYS> played_marks{};

namespace {

// A division that plays its matches 0, 1, 2, ... in order, resting on the
// listed league days (0-based).
constexpr std::array<uint8_t, LEAGUE_MATCH_DAYS> schedule_resting_on(std::initializer_list<int> rest_days) {
    std::array<uint8_t, LEAGUE_MATCH_DAYS> row{};
    int next = 0;
    for (int k = 0; k < LEAGUE_MATCH_DAYS; ++k) {
        bool rests = false;
        for (int r : rest_days) rests = rests || r == k;
        row[k] = rests ? REST_DAY : static_cast<uint8_t>(next++);
    }
    return row;
}

constexpr LeagueDaySchedule make_schedule() {
    LeagueDaySchedule s{};
    for (auto& row : s) row = schedule_resting_on({});
    if constexpr (EDITION.id == EditionId::English) {
        s[0] = schedule_resting_on({4, 11, 18, 21, 25, 41, 43, 45});  // Premiership, 38 matches
        s[4] = schedule_resting_on({4, 41, 43, 45});                  // Conference, 42 matches
    } else if constexpr (EDITION.id == EditionId::French) {
        s[0] = schedule_resting_on({4, 11, 25, 40});                // Division 1, 38 matches
        s[2] = schedule_resting_on({1, 4, 7, 14, 22, 31, 36, 40});  // the two CN1 groups, 34 matches
        s[3] = s[2];
    }
    return s;
}

// Exchanges the numbers x and y wherever they stand in a row.
void exchange_numbers(std::span<int> row, int x, int y) {
    for (int& n : row) {
        if (n == x)
            n = y;
        else if (n == y)
            n = x;
    }
}

}  // namespace

const LeagueDaySchedule LEAGUE_DAY_SCHEDULE = make_schedule();

void generate_league_fixtures(std::span<FixtureRound, FIXTURE_ROUNDS> rounds, int rounds_half, int matches,
                              int club_count, std::span<const uint8_t, LARGEST_DIVISION> club_order,
                              std::span<uint8_t, ROUND_ORDER_BYTES> order) {
    (void)club_count;  // the pairing depends only on the matches per round
    const int R = std::clamp(rounds_half, 0, FIXTURE_ROUNDS / 2);
    const int M = std::clamp(matches, 0, PAIRS_PER_ROUND);
    // Every unused pair stays 0, also in the second half and beyond 2R.
    std::memset(rounds.data(), 0, rounds.size_bytes());
    if (R == 0 || M == 0) return;

    // Rows of club numbers 1..2M; pair j of a round is (row[2j], row[2j+1]).
    std::array<std::array<int, LARGEST_DIVISION>, FIXTURE_ROUNDS / 2> rows{};
    for (int n = 0; n < 2 * M; ++n) rows[0][n] = n + 1;
    for (int i = 1; i < R; i += 2) {
        rows[i] = rows[i - 1];
        for (int j = 0; j <= M - 2; ++j) exchange_numbers(std::span<int>(rows[i].data(), 2 * M), 2 * j + 2, 2 * j + 3);
        if (i + 1 >= R) break;
        rows[i + 1] = rows[i];
        for (int j = 0; j <= M - 2; ++j)
            exchange_numbers(std::span<int>(rows[i + 1].data(), 2 * M), 2 * j + 3, 2 * j + 4);
    }

    for (int i = 0; i < R; ++i) {
        for (int j = 0; j < M; ++j) {
            FixturePair& p = rounds[i].pairs[j];
            p.home = club_order[rows[i][2 * j] - 1];
            p.away = club_order[rows[i][2 * j + 1] - 1];
            rounds[R + i].pairs[j] = FixturePair{p.away, p.home};
        }
    }

    // List each round's pairs by the home club's name; only the listing order
    // changes. Every home club is one of the 2M listed, so their names are
    // put in order once, equal names sharing a place, and the rounds compare
    // those places: names in order, and clubs of one name never exchanged.
    std::array<int, 2 * PAIRS_PER_ROUND> by_name{};
    int named = 0;
    for (int n = 0; n < 2 * M; ++n)
        if (club_order[n] < ALL_CLUBS) by_name[named++] = n;
    const auto name_of = [&](int n) { return text_of(clubs[club_order[n]].name); };
    std::sort(by_name.begin(), by_name.begin() + named, [&](int a, int b) { return name_of(a) < name_of(b); });
    std::array<int16_t, NO_CLUB> name_place{};
    for (int k = 0, place = 0; k < named; ++k) {
        if (k > 0 && name_of(by_name[k - 1]) != name_of(by_name[k])) ++place;
        name_place[club_order[by_name[k]]] = static_cast<int16_t>(place);
    }
    std::array<int16_t, PAIRS_PER_ROUND> places;
    for (int i = 0; i < 2 * R; ++i) {
        FixturePair* pairs = rounds[i].pairs;
        for (int j = 0; j < M; ++j) places[j] = pairs[j].home < NO_CLUB ? name_place[pairs[j].home] : int16_t{0};
        for (int pass = 0; pass < M - 1; ++pass) {
            bool exchanged = false;
            for (int j = 0; j + 1 < M; ++j) {
                if (pairs[j].home < NO_CLUB && pairs[j + 1].home < NO_CLUB && places[j] > places[j + 1]) {
                    std::swap(pairs[j], pairs[j + 1]);
                    std::swap(places[j], places[j + 1]);
                    exchanged = true;
                }
            }
            if (!exchanged) break;
        }
    }

    // Even rounds first, then odd ones, each in both halves; then every
    // second league match is taken from the mirrored half.
    std::fill(order.begin(), order.end(), uint8_t{0});
    int k = 0;
    for (int parity = 0; parity < 2; ++parity) {
        for (int j = parity; j < R; j += 2) {
            order[k] = static_cast<uint8_t>(j);
            order[R + k] = static_cast<uint8_t>(j);
            ++k;
        }
    }
    for (int p = 1; p < 2 * R; p += 2) order[p] = static_cast<uint8_t>(order[p] + R);
}

void set_up_league_fixtures() {
    reset_league_fixtures();
    for (auto& row : fixture_club_order) row.fill(NO_CLUB);
    for (int c = 0; c < LEAGUE_CLUBS; ++c) {
        const int d = clubs[c].division;
        if (d >= DIVISIONS || clubs_per_division[d] >= LARGEST_DIVISION) continue;
        fixture_club_order[d][clubs_per_division[d]++] = static_cast<uint8_t>(c);
    }
    fill_division_tables();
    for (int d = 0; d < DIVISIONS; ++d) {
        const int n = clubs_per_division[d];
        auto& order = fixture_club_order[d];
        for (int b = 0; b < n; ++b) std::swap(order[b], order[random_below(n)]);
        matches_per_round[d] = static_cast<uint8_t>((n + 1) / 2);
        rounds_per_half[d] = static_cast<uint8_t>(n % 2 == 0 ? n - 1 : n);
        if (n < 2) rounds_per_half[d] = 0;
        generate_league_fixtures(fixture_rounds[d], rounds_per_half[d], matches_per_round[d], n, order, round_order[d]);
    }
}

const FixtureRound* league_round_of_day(int division, int league_day) {
    if (division < 0 || division >= DIVISIONS || league_day < 0 || league_day >= LEAGUE_MATCH_DAYS) return nullptr;
    const uint8_t p = LEAGUE_DAY_SCHEDULE[division][league_day];
    if (p == REST_DAY || p >= 2 * rounds_per_half[division]) return nullptr;
    const uint8_t r = round_order[division][p];
    if (r >= FIXTURE_ROUNDS) return nullptr;
    return &fixture_rounds[division][r];
}

void reset_league_fixtures() {
    clubs_per_division.fill(0);
    for (auto& row : fixture_club_order) row.fill(0);
    matches_per_round.fill(0);
    rounds_per_half.fill(0);
    std::memset(fixture_rounds.data(), 0, sizeof(fixture_rounds));
    for (auto& row : round_order) row.fill(0);
    for (auto& row : league_results_of_day) row.fill(0);
}

void clear_played_marks() {
    for (auto& day : played_marks) day.fill(0);
}

}  // namespace vlm2
