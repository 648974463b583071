// The random-number generator's state and its seeding.
#include "season/random.h"

namespace vlm2 {

int32_t RNG_STATE = 1;

void seed_random_from_clock(TimeOfDay (*read_clock)()) {
    int32_t seed = 0;
    // Zero is refused because a feedback shift register holding 0 stays at 0; the loop spins until
    // the clock moves on.
    while (seed == 0) {
        const TimeOfDay t = read_clock();
        // Hours are left out, so seeds repeat hourly: 2 min 3.04 s gives 4 + 300 + 12000 = 12304.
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
