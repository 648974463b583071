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

int32_t random_below(int32_t n) {
    if (n == 0) return 0;
    const int steps = n < 256 ? 25 : 17;
    int32_t s = RNG_STATE;
    for (int i = 0; i < steps; ++i) s = step_random_register(s);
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
