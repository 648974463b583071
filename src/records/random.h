// The one random-number generator of the game: a 31-bit feedback shift
// register stepped a fixed number of times per draw, seeded once from the
// time of day.
#pragma once

#include <cstdint>

namespace vlm2 {

extern int32_t RNG_STATE;

struct TimeOfDay {
    int hours;
    int minutes;
    int seconds;
    int hundredths;
};

// One step of the shift register.
inline int32_t step_random_register(int32_t s) {
    uint32_t u = static_cast<uint32_t>(s);
    uint32_t t = u >> 1;
    if (u & 1u) t |= 1u << 30;
    if (t & (1u << 3)) t ^= 1u << 30;
    return static_cast<int32_t>(t);
}

// `steps` steps of the register from a value with bit 31 clear. A step
// shifts the 31 bits right and feeds bit 0 xor bit 4 in at bit 30, so for up
// to 27 steps every bit fed in is bit i xor bit i + 4 of the starting value:
// they land above what is left of it, the first fed lowest.
constexpr int32_t shift_random_register(uint32_t u, int steps) {
    const uint32_t fed = (u ^ (u >> 4)) & ((1u << steps) - 1u);
    return static_cast<int32_t>((u >> steps) | (fed << (31 - steps)));
}

// `steps` steps of the register at once. A value with bit 31 set (only ever
// a seed) takes its first step the slow way, which clears that bit, and the
// rest by the formula. Both ways are written out, so that where the step count
// is known both keep fixed shifts and nothing is called.
inline int32_t advance_random_register(int32_t s, int steps) {
    if (s < 0) [[unlikely]]
        return shift_random_register(static_cast<uint32_t>(step_random_register(s)), steps - 1);
    return shift_random_register(static_cast<uint32_t>(s), steps);
}

// s % m for m > 0, given m's 64-bit inverse (~0 / m + 1): a multiply by the
// inverse and a second multiply that keeps the high half of the product,
// exact for every 32-bit s and m.
inline uint32_t remainder_with_inverse(uint32_t s, uint32_t m, uint64_t inverse) {
    __extension__ using Wide = unsigned __int128;
    const uint64_t fraction = inverse * s;
    return static_cast<uint32_t>((static_cast<Wide>(fraction) * m) >> 64);
}

inline uint32_t remainder_by_inverse(uint32_t s, uint32_t m) {
    return remainder_with_inverse(s, m, ~uint64_t{0} / m + 1);
}

// s % m. A range known at compile time has its inverse worked out then, and
// the two multiplies take fewer steps than the compiler's own division by a
// constant; a range known only at run time divides.
inline uint32_t remainder_by(uint32_t s, uint32_t m) {
    if (__builtin_constant_p(m)) return remainder_by_inverse(s, m);
    return s % m;
}

// 0..n-1; 0 without stepping when n is 0; 0..|n|-1 for a negative n. Inline,
// so that a range known where it is drawn costs no division.
inline int32_t random_below(int32_t n) {
    if (n == 0) return 0;
    // 25 steps below 256, 17 from there: each way with its step count fixed,
    // so that a range known only at run time still shifts by constants.
    const int32_t s = n < 256 ? advance_random_register(RNG_STATE, 25) : advance_random_register(RNG_STATE, 17);
    RNG_STATE = s;
    // |n| as unsigned, so that n = INT32_MIN does not overflow.
    const uint32_t m = n < 0 ? 0u - static_cast<uint32_t>(n) : static_cast<uint32_t>(n);
    return static_cast<int32_t>(remainder_by(static_cast<uint32_t>(s), m));
}

// A draw of 0..M-1, for a range M (1..2^31 - 1) known at compile time, given
// as its fraction: m's inverse times the state, mod 2^64. The register steps
// as random_below(M) steps it. The draw itself is (fraction x M) >> 64 and
// rises with the fraction, so a caller that only asks whether the draw is
// below k compares the fraction with last_fraction_below(k, M) and needs
// neither the second multiply nor the remainder.
template <uint32_t M>
inline uint64_t draw_fraction() {
    static_assert(M > 0 && M < (1u << 31), "a positive range of random_below");
    const int32_t s = advance_random_register(RNG_STATE, M < 256 ? 25 : 17);
    RNG_STATE = s;
    return (~uint64_t{0} / M + 1) * static_cast<uint32_t>(s);
}

// random_below(first ? A : B) for two ranges known at compile time on the
// same side of 256, so that the register steps alike either way: the
// remainder takes the chosen range's inverse and the range itself by
// selection, with no branch on the choice.
template <uint32_t A, uint32_t B>
inline int32_t random_below_either(bool first) {
    static_assert(A > 0 && A < (1u << 31) && B > 0 && B < (1u << 31), "positive ranges of random_below");
    static_assert((A < 256) == (B < 256), "ranges that step the register alike");
    const int32_t s = advance_random_register(RNG_STATE, A < 256 ? 25 : 17);
    RNG_STATE = s;
    const uint64_t inverse = first ? ~uint64_t{0} / A + 1 : ~uint64_t{0} / B + 1;
    const uint32_t m = first ? A : B;
    return static_cast<int32_t>(remainder_with_inverse(static_cast<uint32_t>(s), m, inverse));
}

// random_below(n) for a range with 0 < |n| < 256 known only at run time,
// given as its magnitude m and m's inverse (~0 / m + 1) that the caller holds
// in a table: the register steps as random_below(n) steps it, and the
// remainder takes two multiplies where random_below divides.
inline int32_t random_below_with_inverse(uint32_t m, uint64_t inverse) {
    const int32_t s = advance_random_register(RNG_STATE, 25);
    RNG_STATE = s;
    return static_cast<int32_t>(remainder_with_inverse(static_cast<uint32_t>(s), m, inverse));
}

// The largest fraction (as draw_fraction gives it) whose draw of 0..m-1 is
// below k, for 1 <= k <= m: the draw is below k exactly when
// fraction x m < k x 2^64, that is when the fraction is at most
// (k x 2^64 - 1) / m. At k = m it is 2^64 - 1: every draw is below m.
constexpr uint64_t last_fraction_below(uint32_t k, uint32_t m) {
    __extension__ using Wide = unsigned __int128;
    return static_cast<uint64_t>(((static_cast<Wide>(k) << 64) - 1) / m);
}

// Steps the register as `count` draws of a range 1..255 would (25 steps
// each), their results unused, without stepping draw by draw: for a state
// with bit 31 clear the steps are a fixed linear map of the 31 bits, so the
// map of each power-of-two number of draws is a table of what each byte of
// the state turns into, and a jump is the exclusive or of four table entries
// for each set bit of `count`. Nothing when `count` is 0 or below.
void skip_small_range_draws(int count);

// Seeds from the clock: hundredths + seconds x 100 + minutes x 6000, read again
// while that is 0. `read_clock` is the time-of-day service.
void seed_random_from_clock(TimeOfDay (*read_clock)());

// Seeds with `value` when it is not 0, otherwise from the clock.
void seed_random(int32_t value, TimeOfDay (*read_clock)());

}  // namespace vlm2
