// Player valuation: the sample table worked through the formulas, rounding,
// contract weeks, asking prices and the purchase drift, and the assessments.
#include "club/valuation.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "club/game_text.h"
#include "records/club_records.h"
#include "records/manager_slot.h"
#include "records/nationalities.h"
#include "records/random.h"
#include "records/world.h"
#include "support/scratch_dir.h"

namespace vlm2 {
namespace {

struct Skills {
    int kp, ta, ps, sh, pc, ft, th, st, in, bc;
};

// Two base players at fitness 100 whose main skills weigh alike at their
// form, and changes that each raise what a rating of one of them reads: one
// of the eight other skills, throwing for the keeper (best in goal, where
// throwing counts), the age (factor 8 -> 10).
const Skills EVEN_OUTFIELD{50, 50, 50, 50, 50, 100, 50, 50, 50, 50};
const Skills EVEN_KEEPER{70, 30, 30, 30, 30, 100, 30, 50, 30, 30};

struct RatingChange {
    const char* name;
    const Skills* base;
    std::function<void(Player&)> apply;
};

std::vector<RatingChange> rating_changes(uint8_t raised_skill) {
    std::vector<RatingChange> changes;
    for (const int k : {0, 1, 2, 3, 4, 7, 8, 9})
        changes.push_back({"a skill", &EVEN_OUTFIELD, [k, raised_skill](Player& q) { q.skills[k] = raised_skill; }});
    changes.push_back({"throwing", &EVEN_KEEPER, [](Player& q) { q.set_skill(SKILL_THROWING, 99); }});
    changes.push_back({"the age", &EVEN_OUTFIELD, [](Player& q) { q.age = 25; }});
    return changes;
}

class ValuationTest : public ::testing::Test {
protected:
    void SetUp() override {
        reset_world();
        RNG_STATE = 12345;
    }

    // A player at `club` (-1 none) with the given skills; joins the squad list.
    static Player& make(int number, int club, const Skills& s, int morale, int age, int weeks, int wage) {
        Player& p = players()[static_cast<std::size_t>(number)];
        p = Player{};
        p.club = static_cast<int16_t>(club + 1);
        p.loan_owner = -1;
        p.fee_paid = -1;
        const int k[10] = {s.kp, s.ta, s.ps, s.sh, s.pc, s.ft, s.th, s.st, s.in, s.bc};
        for (int i = 0; i < 10; ++i) p.skills[i] = static_cast<uint8_t>(k[i]);
        p.morale = static_cast<uint8_t>(morale);
        p.age = static_cast<uint8_t>(age);
        p.contract_weeks = static_cast<int16_t>(weeks);
        p.wage = wage;
        p.injury_kind = 255;
        if (club >= 0) {
            Club& c = clubs[static_cast<std::size_t>(club)];
            c.squad[c.squad_size++] = static_cast<int16_t>(number);
        }
        return p;
    }
    static void club_at(int club, int division, int reputation) {
        clubs[static_cast<std::size_t>(club)].division = static_cast<uint8_t>(division);
        clubs[static_cast<std::size_t>(club)].reputation = static_cast<uint8_t>(reputation);
    }
};

TEST(TruncateToDigits, KeepsLeadingDigits) {
    struct Case {
        int32_t value;
        int digits;
        int32_t expected;
    };
    for (const Case& c :
         {Case{999, 2, 990}, Case{99, 2, 99}, Case{1, 2, 1}, Case{123456, 2, 120000}, Case{123456, 3, 123000},
          Case{100, 2, 100}, Case{-1234, 2, -1234}, Case{2'147'483'647, 2, 2'100'000'000}, Case{0, 2, 0},
          Case{2'147'483'647, 9, 2'147'483'640}, Case{1'999'999'999, 1, 1'000'000'000}, Case{10, 1, 10}})
        EXPECT_EQ(truncate_to_digits(c.value, c.digits), c.expected) << c.value << " to " << c.digits;

    // Either side of every power of ten and of every bit width, against
    // dropping the last digit one at a time.
    const auto by_division = [](int32_t value, int digits) {
        int32_t limit = 1, unit = 1;
        for (int d = 0; d < digits; ++d) limit *= 10;
        while (value / unit >= limit) unit *= 10;
        return value / unit * unit;
    };
    std::vector<int32_t> values{0, 2'147'483'647};
    for (int64_t power = 1; power <= 1'000'000'000; power *= 10)
        for (int64_t delta : {-1, 0, 1}) values.push_back(static_cast<int32_t>(power + delta));
    for (int bit = 1; bit < 31; ++bit)
        for (int64_t delta : {-1, 0, 1}) values.push_back(static_cast<int32_t>((int64_t{1} << bit) + delta));
    // Either side of multiples of every unit, where the kept quotient steps.
    for (int64_t unit = 10; unit <= 1'000'000'000; unit *= 10)
        for (int64_t times : {int64_t{1}, int64_t{3}, int64_t{7}, int64_t{99}, int64_t{2'147'483'647} / unit})
            for (int64_t delta : {-1, 0, 1}) values.push_back(static_cast<int32_t>(times * unit + delta));
    for (uint32_t x = 12345, k = 0; k < 2000; ++k) {
        x = x * 1'103'515'245u + 12'345u;
        values.push_back(static_cast<int32_t>(x >> 1));
    }
    for (int digits = 1; digits <= 9; ++digits)
        for (int32_t v : values)
            EXPECT_EQ(truncate_to_digits(v, digits), by_division(v, digits)) << v << " to " << digits;
}

// Worked example, first row (division 0, strength 15, age 27, morale 80, 104
// weeks): F = (90 + 8 - 10) x 180 / 200 = 79; kp = 67, ps = 35, bc = 49,
// th = 62, in = 60; K' = 80; keeper = (80 + 7 + 6 + 15 + 4) x 100 / 163 = 68.
// Rv = 68 x 103 / 180 = 38; W = 1950 x 95 / 100 = 1852; Y = 20 x 1852 / 20 x
// 38 / 100 x 180 / 100 = 1265, + 50 = 1315; value = 1753333 -> 1700000.
// Years: k = (85 mod 6 + 4) x 18 = 90 < 120, so 1 year and the fee
// 17000 x (68 / 20 + 4) = 119000 halved -> 59000. Wage: 4600 x 10 x 38 / 1000
// + 400 = 2148 -> 2100.
TEST_F(ValuationTest, SampleTableMatchesTheFormulas) {
    struct Row {
        Skills s;
        int morale, age, weeks, wage, division, reputation;
        std::array<int32_t, 4> lines;
        int best_line;
        int32_t value, wage_demand, ceiling, years, fee, basic;
    };
    const Row rows[] = {
        {{85, 30, 40, 20, 50, 90, 70, 80, 60, 55},
         80,
         27,
         104,
         1000,
         0,
         15,
         {68, 29, 34, 29},
         0,
         1'700'000,
         2100,
         2100,
         1,
         59000,
         2100},
        {{20, 78, 60, 40, 70, 95, 50, 85, 65, 60},
         90,
         24,
         150,
         800,
         1,
         12,
         {30, 72, 53, 45},
         1,
         1'500'000,
         960,
         960,
         1,
         52000,
         960},
        {{15, 50, 88, 70, 75, 85, 40, 70, 80, 82},
         70,
         29,
         60,
         3000,
         0,
         18,
         {27, 43, 73, 62},
         2,
         1'800'000,
         3400,
         3400,
         2,
         120000,
         2100},
        {{10, 35, 55, 97, 90, 99, 30, 90, 96, 88},
         99,
         22,
         204,
         1500,
         0,
         20,
         {25, 41, 64, 96},
         3,
         11'000'000,
         8300,
         8600,
         1,
         440000,
         8300},
        {{30, 45, 40, 50, 55, 60, 35, 50, 40, 45},
         50,
         34,
         0,
         300,
         3,
         5,
         {17, 20, 27, 36},
         3,
         100'000,
         160,
         150,
         2,
         5000,
         160},
        // Midfield and attack both 34: the earlier line stands.
        {{40, 40, 40, 40, 40, 80, 40, 60, 40, 40},
         75,
         19,
         52,
         150,
         4,
         2,
         {26, 25, 34, 34},
         2,
         52'000,
         170,
         160,
         2,
         2600,
         120},
    };
    int number = FIRST_REAL_PLAYER;
    int club = 0;
    for (const Row& r : rows) {
        if (r.division >= DIVISIONS) continue;
        club_at(club, r.division, r.reputation);
        const Player& p = make(number++, club++, r.s, r.morale, r.age, r.weeks, r.wage);
        const LineRatings lines = rate_lines(p);
        EXPECT_EQ(lines.rating, r.lines);
        PlayerValuation v{};
        EXPECT_EQ(value_player(&v, p), r.value);
        EXPECT_EQ(v.best_line, r.best_line);
        EXPECT_EQ(v.line_rating, r.lines[static_cast<std::size_t>(r.best_line)]);
        EXPECT_EQ(v.transfer_value, r.value);
        EXPECT_EQ(v.computed_value, r.value);
        EXPECT_EQ(v.wage_demand, r.wage_demand);
        EXPECT_EQ(v.wage_ceiling, r.ceiling);
        EXPECT_EQ(v.years_wanted, r.years);
        EXPECT_EQ(v.signing_fee, r.fee);
        EXPECT_EQ(v.basic_wage, r.basic);
    }
}

TEST_F(ValuationTest, ContractWeeksMoveTheValue) {
    club_at(0, 0, 15);
    const Skills s{85, 30, 40, 20, 50, 90, 70, 80, 60, 55};
    Player& p = make(FIRST_REAL_PLAYER, 0, s, 80, 27, 104, 1000);
    // Y = 1315 at 104 weeks; 9/10 of it with none left, 110 % with 204.
    p.contract_weeks = 0;
    EXPECT_EQ(value_player(nullptr, p), truncate_to_digits(1315 * 9 / 10 * 4 / 3 * 1000, 2));
    p.contract_weeks = 204;
    EXPECT_EQ(value_player(nullptr, p), truncate_to_digits(1315 * 110 / 100 * 4 / 3 * 1000, 2));
}

TEST_F(ValuationTest, FreePlayerHasNoPriceButAsksForAWage) {
    const int lowest = DIVISIONS - 1;
    club_at(0, lowest, 2);
    const Skills s{40, 40, 40, 40, 40, 80, 40, 60, 40, 40};
    const Player& at_club = make(FIRST_REAL_PLAYER, 0, s, 75, 19, 52, 150);
    const Player& free = make(FIRST_REAL_PLAYER + 1, -1, s, 75, 19, 52, 150);
    PlayerValuation a{}, b{};
    value_player(&a, at_club);
    EXPECT_EQ(value_player(&b, free), 0);
    EXPECT_EQ(b.transfer_value, 0);
    EXPECT_EQ(b.computed_value, a.computed_value);
    EXPECT_EQ(b.wage_demand, a.wage_demand);
    EXPECT_GT(b.wage_demand, 0);
}

TEST_F(ValuationTest, AskingPriceAndPurchaseDrift) {
    club_at(3, 0, 15);
    manager_count = 1;
    manager_slots[0].club = 3;
    for (auto& a : manager_slots[0].asking_prices) a = -1;
    Player& p = make(FIRST_REAL_PLAYER, 3, {85, 30, 40, 20, 50, 90, 70, 80, 60, 55}, 80, 27, 104, 1000);
    const int32_t formula = 1'700'000;
    EXPECT_EQ(value_player(nullptr, p), formula);

    manager_slots[0].asking_prices[0] = 5'000'000;
    PlayerValuation v{};
    EXPECT_EQ(value_player(&v, p), 5'000'000);
    EXPECT_EQ(v.computed_value, formula);
    manager_slots[0].asking_prices[0] = -1;

    // Bought for 600,000: his fee in the first week, the formula after twelve.
    manager_slots[0].purchase_fee[0] = 600'000;
    int32_t previous = 0;
    for (int weight = 12; weight >= 0; --weight) {
        manager_slots[0].signing_weight[0] = static_cast<uint8_t>(weight);
        const int32_t now = value_player(nullptr, p);
        EXPECT_EQ(now,
                  weight == 0 ? formula : truncate_to_digits(formula / 12 * (12 - weight) + 600'000 / 12 * weight, 2));
        EXPECT_GE(now, previous);
        previous = now;
    }
    manager_slots[0].signing_weight[0] = 12;
    EXPECT_EQ(value_player(nullptr, p), 600'000);
}

TEST_F(ValuationTest, EqualMainSkillsBothEarnTheBonus) {
    club_at(0, 0, 10);
    Player& p = make(FIRST_REAL_PLAYER, 0, {60, 60, 30, 30, 50, 90, 50, 80, 50, 50}, 80, 25, 100, 500);
    const LineRatings equal = rate_lines(p);
    p.skills[0] = 61;  // keeping now leads: tackling loses its bonus
    const LineRatings split = rate_lines(p);
    EXPECT_GT(equal.rating[1], split.rating[1]);
}

// A player short of fitness has a form below zero: his keeping, tackling and
// pace count against him, each share rounded toward zero, and a line can rate
// below zero. Form exactly zero and just above it read the same formulas.
TEST_F(ValuationTest, FormBelowZeroWeighsSkillsNegatively) {
    club_at(0, 0, 10);
    struct Case {
        Skills s;
        int morale;
        std::array<int32_t, 4> lines;
        int best_line;
    };
    for (const Case& c : {
             // form (0 + 0 - 10) x 200 / 200 = -10: keeping -6, tackling -4,
             // pace -7 (so pace / 15 and / 8 give 0, pace / 7 gives -1)
             Case{{60, 40, 50, 30, 70, 0, 40, 100, 45, 55}, 0, {4, 4, 20, 16}, 2},
             // form (0 + 0 - 10) x 355 / 200 = -17: keeping -16, the rest 0
             Case{{99, 0, 0, 0, 0, 0, 0, 255, 0, 0}, 0, {-9, 0, 0, 0}, 1},
             // form (5 + 5 - 10) = 0: keeping, tackling and pace count nothing
             Case{{60, 40, 50, 30, 70, 5, 40, 100, 45, 55}, 50, {9, 7, 22, 18}, 2},
             // form (6 + 5 - 10) x 200 / 200 = 1
             Case{{60, 40, 50, 30, 70, 6, 40, 100, 45, 55}, 50, {9, 7, 22, 18}, 2},
         }) {
        Player& p = make(FIRST_REAL_PLAYER, -1, c.s, c.morale, 25, 100, 500);
        const LineRatings lines = rate_lines(p);
        EXPECT_EQ(lines.rating, c.lines) << c.s.ft << " fitness, " << c.s.st << " stamina";
        EXPECT_EQ(lines.best_line, c.best_line) << c.s.ft << " fitness, " << c.s.st << " stamina";
    }
}

// The line ratings are remembered by skills and morale: a change of any of
// them on the same player is seen at once, and going back gives the old
// ratings again.
TEST_F(ValuationTest, LineRatingsFollowEverySkillAndTheMorale) {
    club_at(0, 0, 10);
    Player& p = make(FIRST_REAL_PLAYER, 0, {50, 50, 50, 50, 50, 80, 50, 60, 50, 50}, 70, 25, 100, 500);
    const LineRatings before = rate_lines(p);
    const auto same = [](const LineRatings& a, const LineRatings& b) {
        return a.rating == b.rating && a.best_line == b.best_line;
    };
    for (int k = 0; k <= 10; ++k) {
        uint8_t& input = k < 10 ? p.skills[k] : p.morale;
        const uint8_t kept = input;
        input = k < 10 ? 95 : 10;
        const LineRatings changed = rate_lines(p);
        EXPECT_FALSE(same(changed, before)) << "input " << k;
        if (k == 0) {
            EXPECT_GT(changed.rating[0], before.rating[0]);  // keeping raises the keeper's rating
        }
        input = kept;
        EXPECT_TRUE(same(rate_lines(p), before)) << "input " << k;
    }
    // Two players with the same skills and morale rate alike wherever they are.
    Player& twin = make(FIRST_REAL_PLAYER + 1, 1, {50, 50, 50, 50, 50, 80, 50, 60, 50, 50}, 70, 31, 20, 900);
    EXPECT_TRUE(same(rate_lines(twin), before));
    twin.morale = 20;
    EXPECT_LT(rate_lines(twin).rating[0], before.rating[0]);
}

TEST_F(ValuationTest, AgesOutsideTheTablesReadTheNearestEnd) {
    club_at(0, 0, 10);
    const Skills s{60, 60, 30, 30, 50, 90, 50, 80, 50, 50};
    Player& p = make(FIRST_REAL_PLAYER, 0, s, 80, 42, 100, 500);
    PlayerValuation at42{}, at50{};
    value_player(&at42, p);
    p.age = 50;
    value_player(&at50, p);
    EXPECT_EQ(at50.computed_value, at42.computed_value);
    EXPECT_EQ(at50.years_wanted, at42.years_wanted);
    p.age = 14;
    PlayerValuation at14{}, at16{};
    value_player(&at14, p);
    p.age = 16;
    value_player(&at16, p);
    EXPECT_EQ(at14.computed_value, at16.computed_value);
}

TEST_F(ValuationTest, PayRiseOnlyBelowThirtyThree) {
    club_at(0, 0, 10);
    Player& p = make(FIRST_REAL_PLAYER, 0, {40, 40, 40, 40, 40, 80, 40, 60, 40, 40}, 75, 20, 52, 9000);
    PlayerValuation v{};
    value_player(&v, p);
    EXPECT_LT(v.basic_wage, 9000);
    EXPECT_EQ(v.wage_demand, truncate_to_digits(118 * 9000 / 100, 2));
    p.age = 33;
    value_player(&v, p);
    EXPECT_EQ(v.wage_demand, v.basic_wage);
}

TEST_F(ValuationTest, WageDemandAloneMatchesTheFullValuation) {
    // Players of every division band, with and without a club, at every age
    // either side of the pay-rise rule, stars and exceptional players, wages
    // below and above their band, a managed club with asking prices and a
    // signing weight: the wage-only form must give the full valuation's wage
    // demand and line rating for each.
    std::mt19937 gen(1912);
    const auto roll = [&gen](int low, int high) { return std::uniform_int_distribution<int>(low, high)(gen); };
    for (int k = 0; k < 4; ++k) club_at(k, k, 5 + 5 * k);
    manager_count = 1;
    manager_slots[0].club = 1;
    for (auto& a : manager_slots[0].asking_prices) a = roll(0, 1) == 0 ? -1 : roll(1, 40) * 10'000;
    for (auto& w : manager_slots[0].signing_weight) w = static_cast<uint8_t>(roll(0, 14));
    for (int n = 0; n < 500; ++n) {
        // Each club's squad list starts again before it is full.
        for (int k = 0; k < 4; ++k)
            if (clubs[static_cast<std::size_t>(k)].squad_size == SQUAD_MAX)
                clubs[static_cast<std::size_t>(k)].squad_size = 0;
        int kp[10];
        for (int& v : kp) v = roll(0, 9) == 0 ? roll(90, 99) : roll(5, 90);
        const int club = roll(-1, 3);
        const int morale = roll(0, 100);
        const int age = roll(15, 40);
        const int weeks = roll(-5, 200);
        const int wage = roll(1, 60) * 250;
        const Player& p =
            make(FIRST_REAL_PLAYER + n, club, {kp[0], kp[1], kp[2], kp[3], kp[4], kp[5], kp[6], kp[7], kp[8], kp[9]},
                 morale, age, weeks, wage);
        PlayerValuation full{};
        value_player(&full, p);
        const WageDemand alone = value_wage_demand(p);
        EXPECT_EQ(alone.wage_demand, full.wage_demand) << "player " << n;
        EXPECT_EQ(alone.line_rating, full.line_rating) << "player " << n;
    }
}

// Each record's last transfer value and wage demand are remembered by what
// they were worked out from: a change of any one input on the same player
// must give the figures of a copy valued afresh (a copy outside the table is
// never remembered), and going back must give the old figures.
TEST_F(ValuationTest, RememberedFiguresFollowEveryInput) {
    club_at(0, 1, 10);
    club_at(1, 2, 16);
    // Best in defence, the one line every skill but shooting reaches (shooting
    // moves him to attack).
    Player& p = make(FIRST_REAL_PLAYER, 0, {40, 70, 50, 45, 50, 80, 45, 60, 50, 55}, 70, 24, 100, 300);
    const auto fresh = [&p] {
        const Player copy = p;
        PlayerValuation v{};
        value_player(&v, copy);
        return v;
    };
    const auto same = [](const PlayerValuation& a, const PlayerValuation& b) {
        return std::memcmp(&a, &b, sizeof a) == 0;
    };
    enum Moves { VALUE = 1, WAGE = 2 };
    struct Input {
        const char* name;
        std::function<void(int)> set;  // 0 puts the old figure back
        std::vector<int> tries;        // new figures, the first that moves what it must is kept
        int moves;
    };
    const Player kept = p;
    const std::array<MoneyBand, MAX_DIVISIONS> kept_values = value_bands, kept_wages = wage_bands;
    const Club kept_club = clubs[0];
    std::vector<Input> inputs;
    for (int k = 0; k < 10; ++k)
        inputs.push_back({"skill",
                          [&p, &kept, k](int x) { p.skills[k] = x ? static_cast<uint8_t>(x) : kept.skills[k]; },
                          {99, 1},
                          VALUE | WAGE});
    inputs.push_back({"morale",
                      [&p, &kept](int x) { p.morale = x ? static_cast<uint8_t>(x) : kept.morale; },
                      {1, 100},
                      VALUE | WAGE});
    inputs.push_back(
        {"age", [&p, &kept](int x) { p.age = x ? static_cast<uint8_t>(x) : kept.age; }, {25, 30}, VALUE | WAGE});
    inputs.push_back(
        {"club", [&p, &kept](int x) { p.club = x ? static_cast<int16_t>(x) : kept.club; }, {2}, VALUE | WAGE});
    inputs.push_back({"division",
                      [&kept_club](int x) { clubs[0].division = x ? static_cast<uint8_t>(x - 1) : kept_club.division; },
                      {1},
                      VALUE | WAGE});
    inputs.push_back({"strength",
                      [&kept_club](int x) { clubs[0].reputation = x ? static_cast<uint8_t>(x) : kept_club.reputation; },
                      {20},
                      VALUE});
    // 100 weeks left and 95 are one step; 94 is the next, and none is its own.
    inputs.push_back(
        {"contract",
         [&p, &kept](int x) { p.contract_weeks = static_cast<int16_t>(x ? x - 1000 : kept.contract_weeks); },
         {1094, 1000},
         VALUE});
    inputs.push_back({"value band",
                      [&kept_values](int x) { value_bands[1].high = x ? x * 1000 : kept_values[1].high; },
                      {3000},
                      VALUE});
    inputs.push_back(
        {"wage band", [&kept_wages](int x) { wage_bands[1].low = x ? x : kept_wages[1].low; }, {900}, WAGE});
    // Paid above his band, he asks for a rise on the wage he has.
    inputs.push_back({"wage", [&p, &kept](int x) { p.wage = x ? x : kept.wage; }, {5000}, WAGE});

    PlayerValuation before{};
    for (const Input& in : inputs) {
        value_player(&before, p);
        value_wage_demand(p);
        const PlayerValuation start = fresh();
        ASSERT_TRUE(same(before, start)) << in.name;
        bool moved = false;
        for (int x : in.tries) {
            in.set(x);
            const PlayerValuation now = fresh();
            moved = (!(in.moves & VALUE) || now.transfer_value != start.transfer_value) &&
                    (!(in.moves & WAGE) || now.wage_demand != start.wage_demand);
            if (moved) {
                EXPECT_EQ(value_player(nullptr, p), now.transfer_value) << in.name << " " << x;
                const WageDemand wd = value_wage_demand(p);
                EXPECT_EQ(wd.wage_demand, now.wage_demand) << in.name << " " << x;
                EXPECT_EQ(wd.line_rating, now.line_rating) << in.name << " " << x;
                PlayerValuation got{};
                value_player(&got, p);
                EXPECT_TRUE(same(got, now)) << in.name << " " << x;
                break;
            }
            in.set(0);
        }
        EXPECT_TRUE(moved) << in.name << ": no try moves the figures it reads";
        in.set(0);
        PlayerValuation back{};
        EXPECT_EQ(value_player(nullptr, p), start.transfer_value) << in.name;
        value_player(&back, p);
        EXPECT_TRUE(same(back, start)) << in.name;
    }
    value_bands = kept_values;
    wage_bands = kept_wages;
}

// A record's transfer values are remembered for a few forms at once (fitness
// falls after a match and recovers), under the rest of what they read: going
// back to a form must give its own figure, another form on the same entry
// must not, a change of anything else must forget every form, and the
// contract's step is applied afresh. Each step is checked against a copy
// valued outside the table (never remembered).
TEST_F(ValuationTest, RememberedValuesFollowTheFormAndForgetThemAllWithTheRest) {
    club_at(0, 1, 10);
    // Stamina 100 and morale 50: his form is his fitness less 5.
    Player& p = make(FIRST_REAL_PLAYER, 0, {40, 70, 60, 45, 65, 100, 55, 100, 50, 60}, 50, 24, 150, 300);
    const auto fresh = [&p] {
        const Player copy = p;
        return value_player(nullptr, copy);
    };
    const auto at_form = [&p](int form) { p.set_skill(SKILL_FITNESS, static_cast<uint8_t>(form + 5)); };
    struct Step {
        const char* name;
        std::function<void()> apply;
    };
    // Forms 95 and 91 share an entry, 60 has its own.
    const std::vector<Step> steps = {
        {"form 95", [&] { at_form(95); }},
        {"form 60", [&] { at_form(60); }},
        {"back to 95", [&] { at_form(95); }},
        {"91, on 95's entry", [&] { at_form(91); }},
        {"back to 60", [&] { at_form(60); }},
        {"same form by other fitness and morale",
         [&] {
             p.morale = 100;
             at_form(60 - 5);
         }},
        {"another contract step", [&] { p.contract_weeks = 250; }},
        {"tackling raised, at 60", [&] { p.set_skill(SKILL_TACKLING, 90); }},
        {"back to 95 with it", [&] { at_form(95 - 5); }},
        {"tackling back, at 95", [&] { p.set_skill(SKILL_TACKLING, 70); }},
        {"stronger club, at 60",
         [&] {
             clubs[0].reputation = 20;
             at_form(60 - 5);
         }},
        {"back to 95 there", [&] { at_form(95 - 5); }},
        {"older, at 95", [&] { p.age = 36; }},
        {"back to 60 older", [&] { at_form(60 - 5); }},
    };
    std::vector<int32_t> seen;
    for (const Step& s : steps) {
        s.apply();
        const int32_t expected = fresh();
        EXPECT_EQ(value_player(nullptr, p), expected) << s.name;
        EXPECT_EQ(value_player(nullptr, p), expected) << s.name << ", asked again";
        seen.push_back(expected);
    }
    // The steps do move the value, so a figure kept from another form, tag
    // or contract step would show.
    EXPECT_NE(seen[0], seen[1]);
    EXPECT_NE(seen[0], seen[3]);
    EXPECT_EQ(seen[4], seen[5]);
    EXPECT_NE(seen[5], seen[6]);
    EXPECT_NE(seen[6], seen[7]);
    EXPECT_NE(seen[2], seen[8]);
    EXPECT_NE(seen[8], seen[9]);
    EXPECT_NE(seen[7], seen[10]);
    EXPECT_NE(seen[9], seen[11]);
    EXPECT_NE(seen[11], seen[12]);
    EXPECT_NE(seen[10], seen[13]);
}

TEST_F(ValuationTest, ClubValueTestNeverPutsAValueBelowItsLimit) {
    // Players of every kind at clubs of every division and strength, with the
    // bands as at a new game and raised: whenever the test says a value is at
    // most a limit, the full valuation must agree. Just below each player's
    // own value it must never say so.
    std::mt19937 gen(4711);
    const auto roll = [&gen](int low, int high) { return std::uniform_int_distribution<int>(low, high)(gen); };
    for (int k = 0; k < 4; ++k) club_at(k, k, 1 + 6 * k);
    int said_at_most = 0;
    for (int n = 0; n < 2000; ++n) {
        if (n == 1000) raise_money_bands();
        for (int k = 0; k < 4; ++k)
            if (clubs[static_cast<std::size_t>(k)].squad_size == SQUAD_MAX)
                clubs[static_cast<std::size_t>(k)].squad_size = 0;
        int s[10];
        for (int& v : s) v = roll(0, 5) == 0 ? roll(90, 99) : roll(0, 90);
        const int club = roll(0, 3);
        const int weeks = roll(0, 4) == 0 ? roll(-5, 0) : roll(1, 400);
        const Player& p =
            make(FIRST_REAL_PLAYER + n, club, {s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], s[8], s[9]},
                 roll(0, 100), roll(14, 45), weeks, 1000);
        const int32_t value = value_player(nullptr, p);
        const ClubValueTest test(club);
        for (const int32_t limit : {value - 1, value, value + value / 4, 2 * value, roll(0, 3'000'000)}) {
            const bool at_most = test.at_most(p, limit);
            EXPECT_TRUE(!at_most || value <= limit) << "player " << n << " value " << value << " limit " << limit;
            said_at_most += at_most;
        }
    }
    // It does tell: a weak old player at the smallest club against the best
    // paid star's value.
    EXPECT_GT(said_at_most, 0);
    const Player& weak = make(FIRST_REAL_PLAYER + 2000, 0, {20, 20, 20, 20, 20, 60, 20, 20, 20, 20}, 50, 38, 10, 100);
    const Player& star = make(FIRST_REAL_PLAYER + 2001, 3, {95, 30, 60, 40, 70, 99, 70, 90, 96, 80}, 99, 25, 400, 100);
    EXPECT_TRUE(ClubValueTest(0).at_most(weak, value_player(nullptr, star)));

    // It cannot tell for a player of another club, at a managed club (his
    // price may be set by hand), below the 1,000 a club's player is worth at
    // least, or with bands below zero.
    const Player& mid = make(FIRST_REAL_PLAYER + 2002, 1, {50, 50, 50, 50, 50, 70, 50, 50, 50, 50}, 60, 26, 100, 500);
    const int32_t mid_value = value_player(nullptr, mid);
    EXPECT_TRUE(ClubValueTest(1).at_most(mid, 2 * mid_value));
    EXPECT_FALSE(ClubValueTest(2).at_most(mid, 2 * mid_value));
    EXPECT_FALSE(ClubValueTest(1).at_most(mid, 999));
    manager_count = 1;
    manager_slots[0].club = 1;
    for (auto& a : manager_slots[0].asking_prices) a = -1;
    EXPECT_FALSE(ClubValueTest(1).at_most(mid, 2 * mid_value));
    manager_count = 0;
    value_bands[clubs[1].division].low = -1000;
    EXPECT_FALSE(ClubValueTest(1).at_most(mid, 2 * mid_value));
}

TEST_F(ValuationTest, PaySettledTestNeverSettlesAPayThatMoves) {
    // Players of every kind and age at clubs of every division, with the
    // bands as at a new game and raised: whenever the test says a player's
    // pay is settled, his demand must lie between his wage and its 130 %.
    // Half the wages sit a few units either side of 100/130 of the player's
    // own band figure, so a bound of the figure or the rating a little too
    // low is caught.
    std::mt19937 gen(1913);
    const auto roll = [&gen](int low, int high) { return std::uniform_int_distribution<int>(low, high)(gen); };
    for (int k = 0; k < 4; ++k) club_at(k, k, 1 + 6 * k);
    int settled = 0, unsettled = 0;
    for (int n = 0; n < 3000; ++n) {
        if (n == 1000 || n == 2000) raise_money_bands();
        for (int k = 0; k < 4; ++k)
            if (clubs[static_cast<std::size_t>(k)].squad_size == SQUAD_MAX)
                clubs[static_cast<std::size_t>(k)].squad_size = 0;
        // A third strong (at the highest rating), a third even (seven equal
        // skills and no inspiration, where the bound of a rating short of
        // the highest is within a point of it), a third of any kind.
        const int kind = roll(0, 2);
        const bool strong = kind == 0;
        int s[10];
        for (int& v : s) v = strong ? roll(90, 99) : roll(0, 5) == 0 ? roll(90, 99) : roll(0, 90);
        if (kind == 1) {
            const int even = roll(20, 85);
            for (int& v : s) v = even;
            s[7] = 100;  // stamina
            s[8] = 0;    // inspiration
        }
        if (kind != 2) s[5] = 100;  // fitness
        Player& p =
            make(FIRST_REAL_PLAYER + n, roll(0, 3), {s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], s[8], s[9]},
                 strong ? 100 : roll(0, 100), roll(14, 34), 100, 0);
        PlayerValuation v{};
        value_player(&v, p);
        p.wage = roll(0, 1) == 0 ? v.basic_wage * 100 / 130 + roll(-3, 3) : roll(0, 20'000);
        const PaySettledTest test;
        if (!test.settled(p)) {
            ++unsettled;
            continue;
        }
        ++settled;
        const int32_t demand = value_wage_demand(p).wage_demand;
        EXPECT_GE(demand, p.wage) << "player " << n;
        EXPECT_LE(demand, int64_t{p.wage} * 130 / 100) << "player " << n;
    }
    EXPECT_GT(settled, 500);
    EXPECT_GT(unsettled, 500);

    // Wages at the edges of the pay rise's rounding, for every age it
    // applies to, with a band figure below each of them.
    club_at(0, DIVISIONS - 1, 1);
    Player& low = make(FIRST_REAL_PLAYER + 3000, 0, {1, 1, 1, 1, 1, 50, 1, 1, 1, 1}, 50, 16, 100, 0);
    for (int age = 0; age < 33; ++age) {
        for (const int32_t wage : {10'000, 89'285, 89'286, 99'999, 100'000, 999'999, 9'821'428, 16'777'215}) {
            low.age = static_cast<uint8_t>(age);
            low.wage = wage;
            ASSERT_TRUE(PaySettledTest().settled(low)) << age << " " << wage;
            const int32_t demand = value_wage_demand(low).wage_demand;
            EXPECT_GE(demand, wage) << age;
            EXPECT_LE(demand, int64_t{wage} * 130 / 100) << age;
        }
    }

    // It cannot tell at 33 (no pay rise), for a wage below zero or too large
    // to raise, or with a band below zero.
    low.age = 25;
    low.wage = 10'000;
    EXPECT_TRUE(PaySettledTest().settled(low));
    low.age = 33;
    EXPECT_FALSE(PaySettledTest().settled(low));
    low.age = 25;
    low.wage = -1;
    EXPECT_FALSE(PaySettledTest().settled(low));
    low.wage = 16'777'216;
    EXPECT_FALSE(PaySettledTest().settled(low));
    low.wage = 10'000;
    wage_bands[static_cast<std::size_t>(DIVISIONS - 1)].low = -1;
    EXPECT_FALSE(PaySettledTest().settled(low));
}

TEST_F(ValuationTest, PaySettledTestFollowsTheSkillsAndTheAgeOfItsRecord) {
    // Short of the highest rating the test reads the bound of the rating at
    // full form kept for the player's record. After each change that raises
    // the least wage it can tell is settled (as a copy held outside the
    // table, always worked out afresh, shows), the record's answer must move
    // with it: figures kept from before the change would still settle the
    // wage just below the new least one.
    club_at(0, 0, 10);
    const auto least_settled = [](Player& q) {
        int32_t low = -1, high = INT32_MAX / 128;  // not settled at `low`, settled at `high`
        while (high - low > 1) {
            const int32_t mid = low + (high - low) / 2;
            q.wage = mid;
            (PaySettledTest().settled(q) ? high : low) = mid;
        }
        return high;
    };
    const std::vector<RatingChange> changes = rating_changes(80);
    for (std::size_t i = 0; i < changes.size(); ++i) {
        const RatingChange& c = changes[i];
        clubs[0].squad_size = 0;
        Player& p = make(FIRST_REAL_PLAYER, 0, *c.base, 100, 30, 100, 0);
        const int32_t before = least_settled(p);
        c.apply(p);
        Player copy = p;
        const int32_t after = least_settled(copy);
        ASSERT_GT(after, before + 1) << c.name << " " << i << " must raise the least wage";
        p.wage = after - 1;
        EXPECT_FALSE(PaySettledTest().settled(p)) << c.name << " " << i;
        p.wage = after;
        EXPECT_TRUE(PaySettledTest().settled(p)) << c.name << " " << i;
        EXPECT_EQ(least_settled(p), after) << c.name << " " << i;
    }

    // The bound holds only up to fitness and morale 100: above either the
    // demand can pass 130 % of a wage settled at 100, and the test cannot
    // tell.
    clubs[0].squad_size = 0;
    Player& p = make(FIRST_REAL_PLAYER, 0, EVEN_OUTFIELD, 100, 30, 100, 0);
    p.wage = least_settled(p);
    ASSERT_TRUE(PaySettledTest().settled(p));
    for (const int over : {0, 1}) {
        (over == 0 ? p.skills[SKILL_FITNESS - 1] : p.morale) = 250;
        EXPECT_GT(value_wage_demand(p).wage_demand, int64_t{p.wage} * 130 / 100) << over;
        EXPECT_FALSE(PaySettledTest().settled(p)) << over;
        p.set_skill(SKILL_FITNESS, 100);
        p.morale = 100;
    }
}

TEST_F(ValuationTest, PayTestOfTheBandsFollowsTheWageBands) {
    // A player settled at his division's bands; each change of them that
    // unsettles him for a test made afresh must unsettle him for the kept
    // test too, and putting them back settles him again.
    club_at(0, 1, 10);
    Player& p = make(FIRST_REAL_PLAYER, 0, {50, 50, 50, 50, 50, 100, 50, 50, 50, 50}, 100, 25, 100, 1500);
    ASSERT_TRUE(pay_settled_test_of_bands().settled(p));
    const auto kept = wage_bands;
    const auto kept_values = value_bands;
    struct Change {
        const char* name;
        std::function<void()> apply;
    };
    for (const Change& c : {Change{"low", [] { wage_bands[1].low = 2'000; }},
                            Change{"high", [] { wage_bands[1].high = 20'000; }}, Change{"twenty new-season rises", [] {
                                                                                            for (int i = 0; i < 20; ++i)
                                                                                                raise_money_bands();
                                                                                        }}}) {
        c.apply();
        ASSERT_FALSE(PaySettledTest().settled(p)) << c.name << " must unsettle him";
        EXPECT_FALSE(pay_settled_test_of_bands().settled(p)) << c.name;
        wage_bands = kept;
        value_bands = kept_values;
        EXPECT_TRUE(pay_settled_test_of_bands().settled(p)) << c.name << " put back";
    }
}

TEST_F(ValuationTest, ClubValueTestFindsTheFirstPlayerWorthMoreThanTheLimit) {
    // From every start and at every limit it stops at the first player
    // valued above the limit, as valuing each in turn finds him, and gives
    // his value: a number outside the table is passed over, and a player of
    // another club and players above fitness or morale 100 (where the bound
    // at full form does not hold) are among them.
    std::mt19937 gen(77);
    const auto roll = [&gen](int low, int high) { return std::uniform_int_distribution<int>(low, high)(gen); };
    club_at(0, 0, 10);
    club_at(1, 1, 5);
    for (int n = 0; n < SQUAD_MAX; ++n) {  // 27 players at club 0 and one at club 1
        int s[10];
        for (int& v : s) v = roll(0, 5) == 0 ? roll(90, 99) : roll(0, 90);
        Player& p =
            make(FIRST_REAL_PLAYER + n, n == 11 ? 1 : 0, {s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], s[8], s[9]},
                 roll(0, 100), roll(16, 38), roll(0, 300), 1000);
        if (n % 9 == 4) p.set_skill(SKILL_FITNESS, static_cast<uint8_t>(roll(101, 255)));
        if (n % 9 == 7) p.morale = static_cast<uint8_t>(roll(101, 255));
    }
    std::vector<int16_t> records(clubs[0].squad, clubs[0].squad + clubs[0].squad_size);
    records.insert(records.begin() + 20, int16_t{-1});
    records.push_back(static_cast<int16_t>(FIRST_REAL_PLAYER + 11));
    const auto value_of = [&records](std::size_t i) {
        return value_player(nullptr, players()[static_cast<std::size_t>(records[i])]);
    };
    const auto check = [&](const ClubValueTest& test, int32_t limit, std::size_t from) {
        std::size_t expected = from;
        while (expected < records.size() && (records[expected] < 0 || value_of(expected) <= limit)) ++expected;
        int32_t value = -1;
        const std::size_t found = test.find_first_above(records, from, limit, value);
        EXPECT_EQ(found, expected) << limit << " from " << from;
        if (found == expected && expected < records.size()) {
            EXPECT_EQ(value, value_of(expected)) << limit;
        }
        return expected;
    };
    std::vector<int32_t> limits = {0, 999, 1000, 50'000, 200'000, 1'000'000, 5'000'000, INT32_MAX};
    for (std::size_t i = 0; i < records.size(); ++i)
        if (records[i] >= 0) limits.insert(limits.end(), {value_of(i) - 1, value_of(i)});
    const ClubValueTest test(0);
    int stops = 0;
    for (const int32_t limit : limits)
        for (std::size_t from = 0; from <= records.size(); ++from) stops += check(test, limit, from) < records.size();
    EXPECT_GT(stops, 0);
    // At a managed club every player is valued as the manager prices him.
    manager_count = 1;
    manager_slots[0].club = 0;
    for (auto& a : manager_slots[0].asking_prices) a = -1;
    manager_slots[0].asking_prices[3] = 90'000'000;
    const ClubValueTest managed(0);
    for (const int32_t limit : {0, 1'000'000, 50'000'000})
        for (std::size_t from = 0; from <= records.size(); ++from) check(managed, limit, from);
    EXPECT_EQ(check(managed, 50'000'000, 0), 3u);
    manager_count = 0;
}

TEST_F(ValuationTest, ClubValueTestFollowsEverySkillTheAgeAndTheForm) {
    // Each base player's main skills weigh alike at his form and he plays at
    // fitness and morale 100, so the bound of his rating at full form is his
    // rating itself: at the smallest limit the test accepts for him, the
    // figures kept for his record are what accept it. A change that raises
    // the bound of his value must then make the test refuse that limit, as
    // it does for a copy held outside the table (always worked out afresh);
    // figures kept from before the change would still accept it. Fitness is
    // not among what they are kept with: they hold for any fitness and morale
    // up to 100, and above that the test must not use them.
    club_at(0, 0, 10);
    const ClubValueTest test(0);
    const auto smallest_accepted = [&test](const Player& q) {
        int32_t low = 1000, high = INT32_MAX;  // the test refuses below `low`, accepts at `high`
        if (test.at_most(q, low)) return low;
        while (high - low > 1) {
            const int32_t mid = low + (high - low) / 2;
            (test.at_most(q, mid) ? high : low) = mid;
        }
        return high;
    };
    std::vector<RatingChange> changes = rating_changes(99);
    changes.push_back({"fitness above 100", &EVEN_OUTFIELD, [](Player& q) { q.set_skill(SKILL_FITNESS, 250); }});
    changes.push_back({"morale above 100", &EVEN_OUTFIELD, [](Player& q) { q.morale = 255; }});
    for (std::size_t i = 0; i < changes.size(); ++i) {
        const RatingChange& c = changes[i];
        clubs[0].squad_size = 0;
        Player& p = make(FIRST_REAL_PLAYER, 0, *c.base, 100, 30, 100, 300);
        const Player kept = p;
        const int32_t limit = smallest_accepted(kept);
        ASSERT_TRUE(test.at_most(p, limit)) << c.name << " " << i;
        c.apply(p);
        const Player copy = p;
        ASSERT_FALSE(test.at_most(copy, limit)) << c.name << " " << i << " must raise the bound";
        EXPECT_FALSE(test.at_most(p, limit)) << c.name << " " << i;
        p = kept;
        EXPECT_TRUE(test.at_most(p, limit)) << c.name << " " << i << " put back";
    }
}

TEST_F(ValuationTest, RecordFeesFromTheMostValuablePlayer) {
    club_at(2, 0, 15);
    manager_count = 1;
    manager_slots[0].club = 2;
    for (auto& a : manager_slots[0].asking_prices) a = -1;
    make(FIRST_REAL_PLAYER, 2, {85, 30, 40, 20, 50, 90, 70, 80, 60, 55}, 80, 27, 104, 1000);
    make(FIRST_REAL_PLAYER + 1, 2, {20, 20, 20, 20, 20, 50, 20, 20, 20, 20}, 50, 30, 20, 100);
    seed_record_fees();
    EXPECT_EQ(manager_slots[0].record_purchase, 1'530'000);
    EXPECT_EQ(manager_slots[0].record_sale, 1'190'000);
}

TEST_F(ValuationTest, ContentmentReasons) {
    club_at(0, 0, 10);
    Player& p = make(FIRST_REAL_PLAYER, 0, {40, 40, 40, 40, 40, 80, 40, 60, 40, 40}, 70, 25, 3, 5000);
    p.transfer_wish_reason = 0;
    assess_contract_contentment(p);
    EXPECT_EQ(p.contentment_reason, UNHAPPY_CONTRACT_ENDING);
    p.transfer_wish_reason = 2;
    assess_contract_contentment(p);
    EXPECT_EQ(p.contentment_reason, CONTENT);

    p.morale = 30;
    p.wage = 10;  // far below his demand
    assess_contract_contentment(p);
    EXPECT_EQ(p.contentment_reason, UNHAPPY_UNDERPAID);

    // Characters 20..39 lie past the ten demand offsets: they read the last.
    p.wage = 5000;
    p.morale = 24;
    p.position = POSITION_KEEPER;  // slot 0, his role
    for (int character : {18, 19, 20, 39}) {
        p.character = static_cast<uint8_t>(character);
        assess_contract_contentment(p);
        EXPECT_EQ(p.contentment_reason, UNHAPPY_GENERALLY) << character;
    }
}

// The unhappy reasons in their order, each case just inside its rule and
// just outside the ones before it. With character 4 the demand offset is 0:
// underpaid below the demand at 130 % of the wage, dropped with five times
// his appearances under the club's matches outside the first eleven, too few
// games with twice his appearances under them, out of position below morale
// 35 in the eleven away from his slot's line, unhappy generally below 25.
TEST_F(ValuationTest, UnhappyReasonsInTheirOrder) {
    struct Case {
        const char* what;
        int32_t wage;
        int slot;  // in a squad of 4 defenders and 4 midfielders
        int apps;
        int position;
        int morale;
        uint8_t expected;
    };
    constexpr int32_t WELL_PAID = 1'000'000;
    const Case cases[] = {
        {"underpaid before dropped", 10, 15, 0, POSITION_ATTACKER, 30, UNHAPPY_UNDERPAID},
        {"dropped outside the eleven", WELL_PAID, 15, 3, POSITION_ATTACKER, 30, UNHAPPY_DROPPED},
        {"enough games not to be dropped", WELL_PAID, 15, 4, POSITION_ATTACKER, 59, UNHAPPY_TOO_FEW_GAMES},
        {"in the eleven he is not dropped", WELL_PAID, 3, 3, POSITION_DEFENDER, 59, UNHAPPY_TOO_FEW_GAMES},
        {"a defender's slot, playing midfield", WELL_PAID, 3, 10, POSITION_MIDFIELDER, 34, UNHAPPY_OUT_OF_POSITION},
        {"a defender's slot, a defender", WELL_PAID, 3, 10, POSITION_DEFENDER, 34, CONTENT},
        {"a defender's slot, morale 35", WELL_PAID, 3, 10, POSITION_MIDFIELDER, 35, CONTENT},
        {"in goal, a keeper", WELL_PAID, 0, 10, POSITION_KEEPER, 24, UNHAPPY_GENERALLY},
        {"a midfield slot, an attacker", WELL_PAID, 7, 10, POSITION_ATTACKER, 30, UNHAPPY_OUT_OF_POSITION},
        {"the last slot of the eleven", WELL_PAID, 10, 10, POSITION_ATTACKER, 30, CONTENT},
        // A loaded game's wage near the top of its range: 130 % of it and
        // the demand's rise on it do not fit in 32 bits.
        {"a wage near the top of its range", 1'050'000'000, 10, 10, POSITION_ATTACKER, 30, CONTENT},
    };
    for (const Case& c : cases) {
        reset_world();
        club_at(0, 0, 10);
        Club& club = clubs[0];
        club.matches_played = 20;
        club.defenders = 4;
        club.midfielders = 4;
        for (int s = 0; s < c.slot; ++s)
            make(FIRST_REAL_PLAYER + s, 0, {40, 40, 40, 40, 40, 80, 40, 60, 40, 40}, 70, 25, 100, 500);
        Player& p =
            make(FIRST_REAL_PLAYER + 30, 0, {40, 40, 40, 40, 40, 80, 40, 60, 40, 40}, c.morale, 25, 100, c.wage);
        p.character = 4;
        p.appearances[STAT_TOTAL] = static_cast<int16_t>(c.apps);
        p.position = static_cast<uint8_t>(c.position);
        assess_contract_contentment(p);
        EXPECT_EQ(p.contentment_reason, c.expected) << c.what;
    }
}

TEST_F(ValuationTest, TransferWishOfFreeAndAbroadPlayers) {
    Player& free = make(FIRST_REAL_PLAYER, -1, {40, 40, 40, 40, 40, 80, 40, 60, 40, 40}, 20, 25, 0, 100);
    free.contentment_reason = 3;
    assess_transfer_wish(free);
    EXPECT_EQ(free.transfer_wish_reason, 8);
    EXPECT_EQ(free.contentment_reason, 0);
    free.club = -1;
    free.personality = 5 * 16;
    assess_transfer_wish(free);
    EXPECT_EQ(free.transfer_wish_reason, 9);
    free.personality = 6 * 16;
    assess_transfer_wish(free);
    EXPECT_EQ(free.transfer_wish_reason, 0);
}

TEST_F(ValuationTest, OldPlayerWantsOutWhenHeRarelyPlays) {
    club_at(0, 0, 10);
    clubs[0].matches_played = 10;
    Player& p = make(FIRST_REAL_PLAYER, 0, {40, 40, 40, 40, 40, 80, 40, 60, 40, 40}, 70, 34, 50, 500);
    p.personality = 0;  // ambition 0: older than 32 counts
    p.appearances[STAT_TOTAL] = 4;
    assess_transfer_wish(p);
    EXPECT_EQ(p.transfer_wish_reason, 5);
    p.appearances[STAT_TOTAL] = 8;
    p.performance[STAT_TOTAL] = 40;  // playing poorly in a top division
    assess_transfer_wish(p);
    EXPECT_EQ(p.transfer_wish_reason, 6);
    p.personality = 9 * 16;  // an ambitious one (older than 35 counts)
    p.age = 36;
    assess_transfer_wish(p);
    EXPECT_EQ(p.transfer_wish_reason, 3);
    p.performance[STAT_TOTAL] = 50;
    assess_transfer_wish(p);
    EXPECT_EQ(p.transfer_wish_reason, 7);
}

TEST_F(ValuationTest, SkillRemarkStaysUntilTheCountdownRunsOut) {
    club_at(0, 0, 10);
    for (int i = 0; i < 10; ++i)
        make(FIRST_REAL_PLAYER + i, 0, {20, 60, 40, 40, 50, 80, 50, 60, 50, 50}, 75, 25, 50, 500);
    Player& keeper = make(FIRST_REAL_PLAYER + 10, 0, {90, 20, 30, 20, 50, 80, 50, 60, 50, 50}, 75, 25, 50, 500);
    const int number = FIRST_REAL_PLAYER + 10;
    keeper.weeks_to_assessment = 0;
    assess_player_against_division(number);
    EXPECT_EQ(keeper.assessment[0] / 5, 0);  // keeping remark
    EXPECT_GE(keeper.weeks_to_assessment, 2);
    EXPECT_LE(keeper.weeks_to_assessment, 9);
    const uint8_t remark = keeper.assessment[0];
    keeper.weeks_to_assessment = 3;
    for (int week = 0; week < 5; ++week) {
        assess_player_against_division(number);
        EXPECT_EQ(keeper.assessment[0], remark);
    }
    // A changed grade drops it at once even with weeks left.
    keeper.skills[0] = 21;  // far below the keepers' average now... he is no longer a keeper type
    keeper.skills[1] = 70;
    assess_player_against_division(number);
    EXPECT_NE(keeper.assessment[0] / 5, 0);
}

// The main skill is kept per record with its four skill bytes: each byte's
// change on its own moves the player's skill remark to the new main skill's
// categories (0 keeping; 1-3 tackling; 4-6 passing; 7-9 shooting).
TEST_F(ValuationTest, SkillRemarkFollowsEachMainSkillByteAsItChanges) {
    club_at(0, 0, 10);
    for (int i = 0; i < 10; ++i)
        make(FIRST_REAL_PLAYER + i, 0, {20, 60, 40, 40, 50, 80, 50, 60, 50, 50}, 75, 25, 50, 500);
    const int number = FIRST_REAL_PLAYER + 10;
    Player& p = make(number, 0, {50, 50, 50, 50, 50, 80, 50, 60, 50, 50}, 75, 25, 50, 500);
    struct Step {
        int skill;  // 1..4
        int value;
        int first_category, last_category;  // of the main skill now
    };
    // Four equal (shooting), then each byte raised over the others in turn,
    // then shooting and passing back down.
    for (const Step& step :
         {Step{SKILL_SHOOTING, 50, 7, 9}, Step{SKILL_KEEPING, 60, 0, 0}, Step{SKILL_TACKLING, 70, 1, 3},
          Step{SKILL_PASSING, 80, 4, 6}, Step{SKILL_SHOOTING, 90, 7, 9}, Step{SKILL_SHOOTING, 50, 4, 6},
          Step{SKILL_PASSING, 70, 7, 9}, Step{SKILL_TACKLING, 40, 4, 6}}) {
        p.set_skill(step.skill, static_cast<uint8_t>(step.value));
        for (int week = 0; week < 2; ++week) {
            mark_division_averages_stale();
            p.weeks_to_assessment = 0;
            assess_player_against_division(number);
            EXPECT_GE(p.assessment[0] / 5, step.first_category) << "skill " << step.skill << " at " << step.value;
            EXPECT_LE(p.assessment[0] / 5, step.last_category) << "skill " << step.skill << " at " << step.value;
        }
    }
}

TEST_F(ValuationTest, StaleAveragesAreRecomputed) {
    club_at(0, 0, 10);
    make(FIRST_REAL_PLAYER, 0, {20, 60, 40, 40, 50, 80, 50, 60, 50, 50}, 75, 25, 50, 500);
    mark_division_averages_stale();
    EXPECT_EQ(division_averages(0).tackling, 60);
    players()[FIRST_REAL_PLAYER].skills[1] = 80;
    EXPECT_EQ(division_averages(0).tackling, 60);  // cached
    // The weekly pass marks them at the first real record, with a club or not.
    players()[FIRST_REAL_PLAYER].club = 0;
    assess_player_against_division(FIRST_REAL_PLAYER);
    players()[FIRST_REAL_PLAYER].club = 1;
    EXPECT_EQ(division_averages(0).tackling, 80);
}

// The assessment read straight from its rules: every category and flag
// worked out in full before anything is kept or drawn. The weekly code works
// some of it out ahead (the division's comparison figures) or only when it
// can matter (the overpaid flag); the two must keep and draw the same.
void assess_by_the_rules(int index) {
    Player& p = players()[static_cast<std::size_t>(index)];
    if (p.club <= 0 || p.club > ALL_CLUBS) return;
    const int club_index = p.club - 1;
    const Club& club = clubs[static_cast<std::size_t>(club_index)];
    const int division = p.club <= LEAGUE_CLUBS ? std::clamp<int>(club.division, 0, DIVISIONS - 1) : 0;
    const DivisionAverages& avg = division_averages(division);
    const int KP = p.skill(SKILL_KEEPING), TA = p.skill(SKILL_TACKLING), PS = p.skill(SKILL_PASSING),
              SH = p.skill(SKILL_SHOOTING);
    const auto grade_against = [](int s, int a, bool keeper) {
        if (s > a * 150 / 100 || s > 96) return 0;
        if (s > a * 125 / 100) return 1;
        if (s > a * 80 / 100) return 2;
        if (!keeper && s < a * 50 / 100) return 4;
        return 3;
    };
    std::array<bool, 10> cat{};
    std::array<int, 10> grade{};
    const auto set_cat = [&](int c, int g) {
        cat[static_cast<std::size_t>(c)] = true;
        grade[static_cast<std::size_t>(c)] = g;
    };
    // Main skill: strictly above the other three, shooting when none is.
    const int m = KP > TA && KP > PS && KP > SH   ? 0
                  : TA > KP && TA > PS && TA > SH ? 1
                  : PS > KP && PS > TA && PS > SH ? 2
                                                  : 3;
    if (m == 0) {
        set_cat(0, grade_against(KP, avg.keeping, true));
    } else if (m == 1) {
        const int g = grade_against(TA, avg.tackling, false);
        set_cat(1, g);
        if (g < 3 && PS > KP && PS > SH && PS > TA * 3 / 4)
            set_cat(2, g);
        else if (g < 3 && SH > KP && SH > PS && SH > TA * 3 / 4)
            set_cat(3, g);
    } else if (m == 2) {
        const int g = grade_against(PS, avg.passing, false);
        set_cat(4, g);
        if (g < 3 && SH > KP && SH > TA && SH > PS * 3 / 4)
            set_cat(5, g);
        else if (g < 3 && TA > KP && TA > SH && TA > PS * 3 / 4)
            set_cat(6, g);
    } else {
        const int g = grade_against(SH, avg.shooting, false);
        set_cat(7, g);
        if (g < 3 && TA > KP && TA > PS && TA > SH * 3 / 4)
            set_cat(8, g);
        else if (g < 3 && PS > KP && PS > TA && PS > SH * 3 / 4)
            set_cat(9, g);
    }

    std::array<bool, 17> attr{};
    const int PC = p.skill(SKILL_PACE), ST = p.skill(SKILL_STAMINA), IN = p.skill(SKILL_INSPIRATION),
              BC = p.skill(SKILL_BALL_CONTROL), TH = p.skill(SKILL_THROWING);
    attr[0] = PC > avg.pace * 145 / 100;
    attr[1] = !attr[0] && PC < avg.pace / 2;
    attr[2] = p.skill(SKILL_FITNESS) < 50;
    attr[3] = ST > avg.stamina * 145 / 100;
    attr[5] = !attr[3] && ST < avg.stamina / 2;
    attr[4] = !attr[3] && !attr[5] && ST < avg.stamina;
    attr[6] = IN > avg.inspiration * 140 / 100;
    attr[7] = !attr[6] && IN < avg.inspiration / 2;
    attr[8] = BC > avg.ball_control * 145 / 100;
    attr[10] = !attr[8] && BC < avg.ball_control / 2;
    attr[9] = !attr[8] && !attr[10];
    attr[11] = TH > avg.throwing * 145 / 100;
    attr[12] = !attr[11] && TH < avg.throwing / 2;
    const bool keeper = p.position == POSITION_KEEPER;
    attr[13] = TA < avg.tackling / 2 && !cat[1] && !keeper;
    attr[14] = PS < avg.passing / 2 && !cat[4];
    attr[15] = SH < avg.shooting / 2 && !cat[7] && !keeper;
    attr[16] = KP > avg.keeping * 140 / 100 && PS < avg.passing / 2;

    std::array<bool, 27> rec{};
    const int apps = p.appearances[STAT_TOTAL] + p.sub_appearances[STAT_TOTAL];
    const int goals = p.goals[STAT_TOTAL], assists = p.assists[STAT_TOTAL];
    const bool attacking = std::max(PS, SH) > std::max(TA, KP);
    rec[0] = p.performance[STAT_TOTAL] > 65;
    rec[1] = p.performance[STAT_TOTAL] < 35 && apps > 0;
    if (apps > 5) {
        rec[2] = apps < 2 * goals;
        rec[3] = attacking && apps > 8 * goals && goals >= 1;
        rec[4] = attacking && goals == 0;
        rec[5] = 2 * assists > apps;
        rec[6] = attacking && apps > 8 * assists;
        rec[7] = attacking && assists == 0 && p.position != POSITION_ATTACKER;
        rec[13] = 4 * p.man_of_match[STAT_TOTAL] > apps;
    }
    if (club.matches_played > 5) {
        rec[8] = apps > club.matches_played * 3 / 4;
        rec[9] = apps < club.matches_played / 4 && apps != 0;
        rec[10] = apps == 0;
    }
    const int age = p.age;
    rec[14] = age >= 16 && age <= 18;
    rec[15] = age >= 19 && age <= 20;
    rec[16] = age >= 28 && age <= 29;
    rec[17] = age >= 33 && age <= 34;
    rec[18] = age >= 35 && age <= 40;
    if (p.loan_owner == -1) {
        int32_t highest = p.wage, lowest = p.wage;
        for (int s = 0; s < club.squad_size; ++s) {
            highest = std::max(highest, players()[static_cast<std::size_t>(club.squad[s])].wage);
            lowest = std::min(lowest, players()[static_cast<std::size_t>(club.squad[s])].wage);
        }
        rec[19] = p.wage >= highest;
        rec[20] = p.wage <= lowest;
        rec[22] = p.contract_weeks <= 0;
        rec[21] = p.contract_weeks > 0 && p.contract_weeks <= 4;
        rec[23] = p.fee_paid > 0 && p.fee_paid / 2 > value_player(nullptr, p);
    }

    const auto pick = [](const auto& flags) -> uint8_t {
        std::vector<int> set;
        for (std::size_t f = 0; f < flags.size(); ++f)
            if (flags[f]) set.push_back(static_cast<int>(f));
        if (set.empty()) return NO_REMARK;
        const int pos = random_below(static_cast<int>(set.size()));
        if (random_below(pos + 40) == 1) return NO_REMARK;
        return static_cast<uint8_t>(set[static_cast<std::size_t>(pos)]);
    };
    uint8_t* remark = p.assessment;
    if (static_cast<int8_t>(p.weeks_to_assessment) <= 0) {
        remark[0] = remark[1] = remark[2] = NO_REMARK;
        p.weeks_to_assessment = static_cast<uint8_t>(2 + random_below(8));
    } else {
        const int c = remark[0] / 5;
        if (remark[0] != NO_REMARK &&
            (c >= 10 || !cat[static_cast<std::size_t>(c)] || grade[static_cast<std::size_t>(c)] != remark[0] % 5))
            remark[0] = NO_REMARK;
        if (remark[1] != NO_REMARK && (remark[1] >= 17 || !attr[remark[1]])) remark[1] = NO_REMARK;
        if (remark[2] != NO_REMARK && (remark[2] >= 27 || !rec[remark[2]])) remark[2] = NO_REMARK;
    }
    if (remark[0] == NO_REMARK) {
        std::vector<int> set;
        for (int c = 0; c < 10; ++c)
            if (cat[static_cast<std::size_t>(c)]) set.push_back(c);
        const int c = set[static_cast<std::size_t>(random_below(static_cast<int>(set.size())))];
        remark[0] = static_cast<uint8_t>(5 * c + grade[static_cast<std::size_t>(c)]);
    }
    if (remark[1] == NO_REMARK) remark[1] = pick(attr);
    if (remark[2] == NO_REMARK) remark[2] = pick(rec);
}

// Worlds of random squads in three divisions and a European pool club, every
// player assessed from random kept remarks and countdowns, once by the weekly
// code and once by the rules: the same player bytes and the same register
// after each.
TEST_F(ValuationTest, AssessmentKeepsAndDrawsAsItsRulesSay) {
    std::mt19937 gen(20261219);
    const auto roll = [&gen](int low, int high) { return std::uniform_int_distribution<int>(low, high)(gen); };
    // Skill bytes around the edges that matter: 0, 96/97 and 99 as well as the
    // middle.
    const auto skill = [&] {
        const int r = roll(0, 9);
        return r == 0 ? roll(0, 5) : r == 1 ? roll(94, 99) : roll(10, 95);
    };
    const std::array<int, 4> club_of = {0, 1, 2, LEAGUE_CLUBS};
    int drawn_overpaid = 0;
    for (int world = 0; world < 40; ++world) {
        reset_world();
        for (std::size_t k = 0; k < club_of.size(); ++k) {
            club_at(club_of[k], static_cast<int>(k), 10);
            clubs[static_cast<std::size_t>(club_of[k])].matches_played = static_cast<int16_t>(roll(0, 40));
        }
        int number = FIRST_REAL_PLAYER;
        for (const int c : club_of) {
            const int size = roll(1, 24);
            for (int s = 0; s < size; ++s, ++number) {
                // One draw per statement keeps the worlds the same whatever
                // order a compiler evaluates arguments in.
                const Skills skills{skill(), skill(), skill(), skill(), skill(),
                                    skill(), skill(), skill(), skill(), skill()};
                const int morale = roll(0, 100);
                const int age = roll(15, 43);
                const int weeks = roll(-2, 10);
                const int weeks_scale = roll(1, 20);
                const int wage = roll(1, 5) * 100;
                Player& p = make(number, c, skills, morale, age, weeks * weeks_scale, wage);
                p.position = static_cast<uint8_t>(roll(0, 3));
                p.appearances[STAT_TOTAL] = static_cast<int16_t>(roll(0, 40));
                p.sub_appearances[STAT_TOTAL] = static_cast<int16_t>(roll(0, 5));
                p.goals[STAT_TOTAL] = static_cast<int16_t>(roll(0, 3) == 0 ? 0 : roll(0, 25));
                p.assists[STAT_TOTAL] = static_cast<int16_t>(roll(0, 3) == 0 ? 0 : roll(0, 25));
                p.man_of_match[STAT_TOTAL] = static_cast<uint8_t>(roll(0, 10));
                p.performance[STAT_TOTAL] = static_cast<uint8_t>(roll(20, 80));
                if (roll(0, 5) == 0) p.loan_owner = static_cast<int16_t>(club_of[static_cast<std::size_t>(roll(0, 3))]);
            }
        }
        // A player's fee, when he has one, lies either side of twice his value.
        for (int n = FIRST_REAL_PLAYER; n < number; ++n) {
            Player& p = players()[static_cast<std::size_t>(n)];
            const int kind = roll(0, 3);
            p.fee_paid = kind == 0 ? -1 : kind == 1 ? 0 : 2 * value_player(nullptr, p) + roll(-2, 3) * 1000;
        }
        mark_division_averages_stale();
        SquadWageExtremes extremes;
        for (int round = 0; round < 8; ++round) {
            for (int n = FIRST_REAL_PLAYER; n < number; ++n) {
                Player& p = players()[static_cast<std::size_t>(n)];
                // Kept remarks: none, a likely one, the overpaid flag or one out
                // of range; the countdown run out, running or "negative".
                const std::array<int, 6> weeks = {0, 1, 3, 9, 200, 255};
                p.weeks_to_assessment = static_cast<uint8_t>(weeks[static_cast<std::size_t>(roll(0, 5))]);
                p.assessment[0] = static_cast<uint8_t>(roll(0, 6) == 0 ? NO_REMARK : roll(0, 52));
                p.assessment[1] = static_cast<uint8_t>(roll(0, 6) == 0 ? NO_REMARK : roll(0, 18));
                const int r = roll(0, 7);
                p.assessment[2] = static_cast<uint8_t>(r == 0 ? NO_REMARK : r <= 2 ? 23 : r == 3 ? 30 : roll(0, 26));
                RNG_STATE = static_cast<int32_t>(gen() >> 1);
                const int32_t state = RNG_STATE;
                const Player before = p;
                assess_player_against_division(n, round % 2 == 0 ? &extremes : nullptr);
                const Player weekly = p;
                const int32_t weekly_state = RNG_STATE;
                p = before;
                RNG_STATE = state;
                assess_by_the_rules(n);
                ASSERT_EQ(std::memcmp(&weekly, &p, sizeof(Player)), 0)
                    << "world " << world << ", record " << n << ": remarks " << int(weekly.assessment[0]) << "/"
                    << int(weekly.assessment[1]) << "/" << int(weekly.assessment[2]) << " against "
                    << int(p.assessment[0]) << "/" << int(p.assessment[1]) << "/" << int(p.assessment[2]);
                ASSERT_EQ(weekly_state, RNG_STATE) << "world " << world << ", record " << n;
                if (p.assessment[2] == 23) ++drawn_overpaid;
            }
        }
    }
    EXPECT_GT(drawn_overpaid, 100);  // the overpaid flag was kept or drawn often enough to count
}

// A message file of our own: every message N reads "M<N>" unless given.
std::string write_message_file(const std::filesystem::path& dir, const std::map<int, std::string>& texts) {
    constexpr int COUNT = 1100;
    std::vector<std::string> bodies(COUNT);
    for (int n = 0; n < COUNT; ++n) {
        const auto it = texts.find(n);
        bodies[static_cast<std::size_t>(n)] = it != texts.end() ? it->second : "M" + std::to_string(n);
    }
    std::vector<uint8_t> file((COUNT + 1) * 4);
    auto put = [&](int entry, uint32_t offset) {
        for (int b = 0; b < 4; ++b)
            file[static_cast<std::size_t>(entry * 4 + b)] = static_cast<uint8_t>(offset >> (8 * b));
    };
    for (int n = 0; n < COUNT; ++n) {
        put(n, static_cast<uint32_t>(file.size()));
        for (char c : bodies[static_cast<std::size_t>(n)]) file.push_back(static_cast<uint8_t>(c));
        file.push_back(0);
    }
    put(COUNT, static_cast<uint32_t>(file.size()));
    const std::string path = (dir / "game.txt").string();
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(file.data(), 1, file.size(), f);
    std::fclose(f);
    return path;
}

class RecordingFont : public FixedWidthFont {
public:
    void draw_line(int x, int y, std::string_view line) override { lines.push_back({x, y, std::string(line)}); }
    struct Line {
        int x, y;
        std::string text;
    };
    std::vector<Line> lines;
};

class DescriptionTest : public ValuationTest {
protected:
    void SetUp() override {
        ValuationTest::SetUp();
        saved_path = game_text_path();
        set_game_text_path(write_message_file(
            scratch_.path(),
            {{952, "^n in ^n"}, {1008, "Wants to play ^x"}, {1013, "I want to play for ^x."}, {1021, "A^n"}}));
    }
    void TearDown() override { set_game_text_path(saved_path); }
    test::ScratchDir scratch_{"valuation"};
    std::string saved_path;
    RecordingFont font;
    ScopedSeam<GameTextFont> font_seam{game_text_font_seam, font};
};

TEST_F(DescriptionTest, ThreeRemarksWithTheirVariantsAndArguments) {
    club_at(0, 0, 10);
    Player& p = make(FIRST_REAL_PLAYER, 0, {40, 40, 40, 40, 40, 80, 40, 60, 40, 40}, 75, 25, 50, 500);
    p.personality = 1;
    p.goals[STAT_TOTAL] = 3;
    p.appearances[STAT_TOTAL] = 7;
    p.sub_appearances[STAT_TOTAL] = 2;
    p.assessment[0] = 1;  // keeping, grade 1: 806 + 1
    p.assessment[1] = 0;  // pace: 879 + 1
    p.assessment[2] = 2;  // scores often: 951 + 1, with goals and apps
    EXPECT_EQ(describe_player(p), "M807 M880 3 in 9 ");
    p.assessment[0] = 6;  // three wordings for this one
    p.personality = 5;
    EXPECT_EQ(describe_player(p).substr(0, 5), "M816 ");
    p.assessment[0] = p.assessment[1] = p.assessment[2] = NO_REMARK;
    EXPECT_EQ(describe_player(p), "");
    draw_player_description(p, 10, 20, 300);
    EXPECT_TRUE(font.lines.empty());
    p.assessment[1] = 0;
    draw_player_description(p, 10, 20, 300);
    ASSERT_EQ(font.lines.size(), 1u);
    EXPECT_EQ(font.lines[0].text, "M884 ");
    EXPECT_EQ(font.lines[0].x, 10);
}

TEST_F(DescriptionTest, CommentLines) {
    club_at(0, 0, 10);
    Player& p = make(FIRST_REAL_PLAYER, 0, {40, 40, 40, 40, 40, 80, 40, 60, 40, 40}, 30, 25, 50, 500);
    p.position = POSITION_DEFENDER;
    p.contentment_reason = UNHAPPY_OUT_OF_POSITION;
    EXPECT_EQ(draw_player_comment(p, 5, 6, 400), 0);
    ASSERT_EQ(font.lines.size(), 1u);
    EXPECT_EQ(font.lines[0].text, "Wants to play in defence");
    font.lines.clear();
    p.morale = 80;
    p.transfer_wish_reason = 7;
    p.personality = 9 * 16;  // ambition 9: 9 / 3 + 37 = 40
    EXPECT_EQ(draw_player_comment(p, 5, 6, 400), 1);
    ASSERT_EQ(font.lines.size(), 1u);
    EXPECT_EQ(font.lines[0].text, "A40");
}

// The star who wants a bigger stage names his own country, from the
// nationality table unless a test puts other names in.
TEST_F(DescriptionTest, TheStarWhoWantsABiggerStageNamesHisCountry) {
    club_at(0, 0, 10);
    Player& p = make(FIRST_REAL_PLAYER, 0, {40, 40, 40, 40, 40, 80, 40, 60, 40, 40}, 30, 25, 50, 500);
    p.morale = 80;
    p.transfer_wish_reason = 1;
    for (int nationality : {0, 5, NATIONALITIES - 1}) {
        font.lines.clear();
        p.nationality = static_cast<uint8_t>(nationality);
        EXPECT_EQ(draw_player_comment(p, 5, 6, 600), 1);
        ASSERT_EQ(font.lines.size(), 1u);
        const std::string country(NATIONALITY_TABLE[static_cast<std::size_t>(nationality)].country);
        ASSERT_FALSE(country.empty());
        EXPECT_EQ(font.lines[0].text, "I want to play for " + country + ".");
    }
    class Atlantis final : public CountryNames {
        std::string_view country_of(int) override { return "Atlantis"; }
    } atlantis;
    const ScopedSeam<CountryNames> seam(country_names_seam, atlantis);
    font.lines.clear();
    draw_player_comment(p, 5, 6, 600);
    ASSERT_EQ(font.lines.size(), 1u);
    EXPECT_EQ(font.lines[0].text, "I want to play for Atlantis.");
}

}  // namespace
}  // namespace vlm2
