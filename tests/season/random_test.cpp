// The shift-register generator: its step, its draw counts and its seeding.
#include "season/random.h"

#include <gtest/gtest.h>

#include <vector>

namespace vlm2 {
namespace {

int32_t stepped(int32_t s, int times) {
    for (int i = 0; i < times; ++i) s = step_random_register(s);
    return s;
}

TEST(Random, OneStepFromOneGivesBitThirty) { EXPECT_EQ(step_random_register(1), 0x40000000); }

TEST(Random, StepInvertsBitThirtyWhenBitThreeIsSet) {
    // 0x10 >> 1 = 0x08: bit 3 set, bit 0 of the input clear, so only the inversion applies.
    EXPECT_EQ(step_random_register(0x10), 0x40000008);
    // Bit 0 set and bit 3 of the shifted value set: the rotated bit is inverted away.
    EXPECT_EQ(step_random_register(0x11), 0x00000008);
}

TEST(Random, ZeroReturnsZeroAndLeavesTheRegister) {
    RNG_STATE = 12345;
    EXPECT_EQ(random_below(0), 0);
    EXPECT_EQ(RNG_STATE, 12345);
}

TEST(Random, StepCountsDependOnTheRange) {
    struct Case {
        int32_t n;
        int steps;
    };
    for (const Case c : {Case{1, 25}, Case{255, 25}, Case{-10, 25}, Case{-300, 25}, Case{256, 17}, Case{100000, 17}}) {
        RNG_STATE = 987654;
        const int32_t expected_state = stepped(987654, c.steps);
        const int32_t r = random_below(c.n);
        EXPECT_EQ(RNG_STATE, expected_state) << "n = " << c.n;
        const int32_t m = c.n < 0 ? -c.n : c.n;
        EXPECT_EQ(r, expected_state % m) << "n = " << c.n;
    }
}

TEST(Random, OneIsAlwaysZero) {
    RNG_STATE = 77;
    for (int i = 0; i < 100; ++i) EXPECT_EQ(random_below(1), 0);
}

TEST(Random, NegativeRangeGivesZeroToMagnitude) {
    RNG_STATE = 4242;
    std::vector<int> seen(10, 0);
    for (int i = 0; i < 2000; ++i) {
        const int32_t r = random_below(-10);
        ASSERT_GE(r, 0);
        ASSERT_LT(r, 10);
        ++seen[r];
    }
    for (int v = 0; v < 10; ++v) EXPECT_GT(seen[v], 100) << v;
}

TEST(Random, RegisterNeverBecomesZeroOrNegative) {
    RNG_STATE = 1;
    for (int i = 0; i < 100000; ++i) {
        random_below(1000);
        ASSERT_GT(RNG_STATE, 0);
    }
}

std::vector<TimeOfDay> clock_readings;
std::size_t clock_reads = 0;
TimeOfDay scripted_clock() { return clock_readings[clock_reads++]; }

TEST(Random, SeedIgnoresTheHourAndRereadsAZeroSeed) {
    clock_readings = {{7, 0, 0, 0}, {7, 0, 0, 0}, {13, 2, 3, 4}};
    clock_reads = 0;
    seed_random_from_clock(scripted_clock);
    EXPECT_EQ(clock_reads, 3u);
    EXPECT_EQ(RNG_STATE, 4 + 3 * 100 + 2 * 6000);
}

TEST(Random, SeedWithValueSkipsTheClock) {
    clock_readings = {{0, 1, 0, 0}};
    clock_reads = 0;
    seed_random(99, scripted_clock);
    EXPECT_EQ(RNG_STATE, 99);
    EXPECT_EQ(clock_reads, 0u);
    seed_random(0, scripted_clock);
    EXPECT_EQ(RNG_STATE, 6000);
}

}  // namespace
}  // namespace vlm2
