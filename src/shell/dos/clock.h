// The game clock: the DOS time of day in hundredths, ticks of 1/20 s, the
// one shared countdown, the busy-pointer delay, busy waits, frame pacing and
// the vertical-retrace wait. Everything is polled: the countdowns and the
// music stream move only while the program calls clock_tick.
#pragma once

#include <cstdint>

namespace vlm2 {

inline constexpr int32_t HUNDREDTHS_PER_DAY = 8'640'000;
inline constexpr int32_t HUNDREDTHS_PER_TICK = 5;
inline constexpr int32_t SHORT_TIMER_TICKS = 15;

struct ClockState {
    int32_t base;                // last reading, hundredths since midnight
    int32_t tick_remainder;      // hundredths not yet counted as ticks
    int32_t countdown;           // the shared countdown, in ticks
    int32_t busy_pointer_delay;  // ticks to the next busy-pointer frame
    int32_t frame_mark;          // hundredths within the hour of the last wait_frame
};
ClockState& clock_state();

// Sets the clock base from the DOS time (the tick remainder is zeroed).
void reset_clock();
void clock_tick();
// Busy-waits at least n hundredths (nothing else runs); the hundredths waited.
int32_t delay_hundredths(int32_t n);
void wait_frame();
void wait_vertical_retrace();
void start_short_timer();
bool short_timer_running();
void stop_short_timer();
// The replay's frame pacing: one wait_frame.
void pace_replay_frame();

}  // namespace vlm2
