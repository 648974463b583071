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

// 0..n-1; 0 without stepping when n is 0; 0..|n|-1 for a negative n.
int32_t random_below(int32_t n);

// One step of the shift register.
int32_t step_random_register(int32_t s);

// Seeds from the clock: hundredths + seconds x 100 + minutes x 6000, read again
// while that is 0. `read_clock` is the time-of-day service.
void seed_random_from_clock(TimeOfDay (*read_clock)());

// Seeds with `value` when it is not 0, otherwise from the clock.
void seed_random(int32_t value, TimeOfDay (*read_clock)());

}  // namespace vlm2
