// The shift-register generator: its step, its draw counts and its seeding.
#include "records/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <iterator>
#include <vector>

namespace vlm2 {
namespace {

int32_t stepped(int32_t s, int times) {
    for (int i = 0; i < times; ++i) s = step_random_register(s);
    return s;
}

// Well-spread 32-bit test values (a splitmix walk), the same run for a seed.
auto spread_values(uint64_t seed) {
    return [x = seed]() mutable {
        x += 0x9E3779B97F4A7C15ull;
        uint64_t z = x;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return static_cast<uint32_t>(z ^ (z >> 31));
    };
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

// The draw jumps the register by its step count at once; it must land where
// stepping one bit at a time lands, from any state a seed or a draw can leave.
TEST(Random, DrawsMatchTheOneStepAtATimeRegister) {
    std::vector<int32_t> states = {1, 2, 0x10, 0x11, 0x7FFFFFFF, 0x40000000, 0x3FFFFFFF, INT32_MIN, -1, -2, -12345};
    auto next = spread_values(0x9E3779B97F4A7C15ull);  // over the whole 32-bit range
    for (int i = 0; i < 200000; ++i) states.push_back(static_cast<int32_t>(next()));
    const int32_t ranges[] = {1, 7, 255, -3, 256, 1000, 100000, INT32_MAX, INT32_MIN};
    std::size_t k = 0;
    for (const int32_t start : states) {
        const int32_t n = ranges[k++ % std::size(ranges)];
        const int steps = n < 256 ? 25 : 17;
        const int32_t expected_state = stepped(start, steps);
        const uint32_t m = n < 0 ? 0u - static_cast<uint32_t>(n) : static_cast<uint32_t>(n);
        RNG_STATE = start;
        const int32_t r = random_below(n);
        ASSERT_EQ(RNG_STATE, expected_state) << "state " << start << ", n = " << n;
        ASSERT_EQ(r, static_cast<int32_t>(static_cast<uint32_t>(expected_state) % m))
            << "state " << start << ", n = " << n;
    }
    // A long run of draws from a seed stays on the stepped register's path.
    int32_t reference = 1;
    RNG_STATE = 1;
    for (int i = 0; i < 100000; ++i) {
        const int32_t n = i % 3 == 0 ? 1000 : 50;
        reference = stepped(reference, n < 256 ? 25 : 17);
        ASSERT_EQ(random_below(n), reference % n) << "draw " << i;
    }
}

// Skipping draws lands where drawing them one by one lands, for every number
// of draws up to and past the longest jump, from any state a seed or a draw
// can leave (bit 31 set only in a seed).
TEST(Random, SkippedDrawsLandWhereTheDrawsLand) {
    std::vector<int32_t> states = {1, 2, 0x10, 0x7FFFFFFF, 0x40000000, INT32_MIN, -1, -12345};
    auto next = spread_values(0xD1B54A32D192ED03ull);
    for (int i = 0; i < 120; ++i) states.push_back(static_cast<int32_t>(next()));
    const int counts[] = {-1, 0, 1, 2, 3, 5, 8, 31, 64, 100, 255, 256, 257, 395, 511, 512, 513, 1023, 1024, 1537};
    for (const int32_t start : states)
        for (const int count : counts) {
            RNG_STATE = start;
            for (int d = 0; d < count; ++d) random_below(10);
            const int32_t drawn = RNG_STATE;
            RNG_STATE = start;
            skip_small_range_draws(count);
            ASSERT_EQ(RNG_STATE, drawn) << "state " << start << ", " << count << " draws";
        }
}

// The remainder a constant range takes: the same as the division for every
// range and state, the ends of both included.
TEST(Random, RemainderByInverseMatchesTheDivision) {
    std::vector<uint32_t> ranges = {1,     2,      3,           5,           7,           10,          100,
                                    209,   210,    255,         256,         500,         1000,        65535,
                                    65536, 100000, 0x7FFFFFFFu, 0x80000000u, 0x80000001u, 0xFFFFFFFEu, 0xFFFFFFFFu};
    auto next = spread_values(0x2545F4914F6CDD1Dull);
    for (int i = 0; i < 200; ++i) ranges.push_back(std::max(1u, next() >> (i % 32)));
    for (const uint32_t m : ranges) {
        std::vector<uint32_t> states = {0, 1, m - 1, m, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu};
        if (m <= 0xFFFFFFFFu - 1) states.push_back(m + 1);
        const uint32_t top = 0xFFFFFFFFu / m * m;  // the last multiple of m: the widest quotient
        states.push_back(top);
        states.push_back(top - 1);
        for (int i = 0; i < 2000; ++i) states.push_back(next());
        for (const uint32_t s : states) ASSERT_EQ(remainder_by_inverse(s, m), s % m) << s << " % " << m;
    }
    // Ranges written out where they are drawn, as the game draws them.
    int32_t reference = 1;
    RNG_STATE = 1;
    for (int i = 0; i < 30000; ++i) {
        reference = stepped(reference, 25);
        ASSERT_EQ(random_below(210), reference % 210) << "draw " << i;
        reference = stepped(reference, 17);
        ASSERT_EQ(random_below(500), reference % 500) << "draw " << i;
        reference = stepped(reference, 25);
        ASSERT_EQ(random_below(-7), reference % 7) << "draw " << i;
    }
}

// A draw given as its fraction: whether it is below k, asked of the fraction's
// bound, must be what the draw itself says, for every k, at both ends of a
// draw's values and for ranges of every width.
TEST(Random, AFractionIsAtMostTheBoundExactlyWhenItsDrawIsBelowTheMark) {
    auto next = spread_values(0x853C49E6748FEA9Bull);
    std::vector<uint32_t> ranges = {1, 2, 3, 7, 10, 209, 210, 211, 255, 256, 499, 500, 1000, 65536, 0x7FFFFFFFu};
    for (int i = 0; i < 100; ++i) ranges.push_back(std::max(1u, (next() >> 1) >> (i % 31)));
    for (const uint32_t m : ranges) {
        const uint64_t inverse = ~uint64_t{0} / m + 1;
        std::vector<uint32_t> states = {
            0, 1, m - 1, m, m + 1, 0x7FFFFFFFu, 0x7FFFFFFFu / m * m, 0x7FFFFFFFu / m * m - 1};
        for (int i = 0; i < 3000; ++i) states.push_back(next() >> 1);  // a register state: bit 31 clear
        for (const uint32_t s : states) {
            const uint64_t fraction = inverse * s;
            const uint32_t draw = s % m;
            // The bounds rise with k, so the draw's own mark and the next decide every k.
            if (draw > 0) {
                ASSERT_GT(fraction, last_fraction_below(draw, m)) << s << " % " << m;
            }
            ASSERT_LE(fraction, last_fraction_below(draw + 1, m)) << s << " % " << m;
        }
        if (m > 1) {
            ASSERT_LT(last_fraction_below(m - 1, m), last_fraction_below(m, m));
        }
        ASSERT_EQ(last_fraction_below(m, m), ~uint64_t{0});
    }
    // The two ranges the calculated matches draw this way, against the one-step
    // register, for every mark.
    int32_t reference = 1;
    RNG_STATE = 1;
    int wrong = 0;
    for (int i = 0; i < 20000; ++i) {
        reference = stepped(reference, 25);
        const uint64_t test = draw_fraction<210>();
        for (uint32_t k = 1; k <= 210; ++k)
            wrong += (test <= last_fraction_below(k, 210)) != (static_cast<uint32_t>(reference % 210) < k);
        reference = stepped(reference, 17);
        const uint64_t tackle = draw_fraction<500>();
        for (uint32_t k = 1; k <= 500; ++k)
            wrong += (tackle <= last_fraction_below(k, 500)) != (static_cast<uint32_t>(reference % 500) < k);
        ASSERT_EQ(RNG_STATE, reference) << "draw " << i;
    }
    EXPECT_EQ(wrong, 0);
}

// A draw of one of two ranges is the draw of the chosen range, against the
// one-step register: both choices, in a walk that switches between them, for
// a pair below 256 (25 steps) and a pair from 256 (17 steps).
TEST(Random, ADrawOfEitherRangeIsTheDrawOfTheChosenOne) {
    auto next = spread_values(0x9E3779B97F4A7C15ull);
    int32_t reference = 1;
    RNG_STATE = 1;
    for (int i = 0; i < 20000; ++i) {
        const bool first = (next() & 1u) != 0;
        reference = stepped(reference, 25);
        ASSERT_EQ((random_below_either<5, 3>(first)), reference % (first ? 5 : 3)) << "draw " << i;
        reference = stepped(reference, 17);
        ASSERT_EQ((random_below_either<500, 257>(first)), reference % (first ? 500 : 257)) << "draw " << i;
        ASSERT_EQ(RNG_STATE, reference) << "draw " << i;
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
