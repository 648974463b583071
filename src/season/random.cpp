#include "season/random.h"

namespace vlm2 {

int32_t RNG_STATE = 1;

int32_t step_random_register(int32_t s) {
    uint32_t u = static_cast<uint32_t>(s);
    uint32_t t = u >> 1;
    if (u & 1u) t |= 1u << 30;
    if (t & (1u << 3)) t ^= 1u << 30;
    return static_cast<int32_t>(t);
}

namespace {

// `steps` steps of the register at once. A step shifts the 31 bits right and
// feeds bit 0 xor bit 4 in at bit 30, so for up to 27 steps every bit fed in
// is bit i xor bit i + 4 of the starting value: they land above what is left
// of it, the first fed lowest. A starting value with bit 31 set (only ever a
// seed) takes its first step the slow way, which clears that bit.
int32_t advance_register(int32_t s, int steps) {
    if (s < 0) {
        s = step_random_register(s);
        --steps;
    }
    const uint32_t u = static_cast<uint32_t>(s);
    const uint32_t fed = (u ^ (u >> 4)) & ((1u << steps) - 1u);
    return static_cast<int32_t>((u >> steps) | (fed << (31 - steps)));
}

}  // namespace

int32_t random_below(int32_t n) {
    if (n == 0) return 0;
    const int steps = n < 256 ? 25 : 17;
    const int32_t s = advance_register(RNG_STATE, steps);
    RNG_STATE = s;
    // |n| as unsigned, so that n = INT32_MIN does not overflow.
    const uint32_t m = n < 0 ? 0u - static_cast<uint32_t>(n) : static_cast<uint32_t>(n);
    return static_cast<int32_t>(static_cast<uint32_t>(s) % m);
}

void seed_random_from_clock(TimeOfDay (*read_clock)()) {
    int32_t seed = 0;
    while (seed == 0) {
        const TimeOfDay t = read_clock();
        seed = t.hundredths + t.seconds * 100 + t.minutes * 6000;
    }
    RNG_STATE = seed;
}

void seed_random(int32_t value, TimeOfDay (*read_clock)()) {
    if (value != 0)
        RNG_STATE = value;
    else
        seed_random_from_clock(read_clock);
}

}  // namespace vlm2
