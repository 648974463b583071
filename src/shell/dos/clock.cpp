// The polled clock. A jump of the time of day (midnight, a changed system
// time) is absorbed by the clamps of clock_tick and the limits of wait_frame.
#include "shell/dos/clock.h"

#include "platform/dos.h"
#include "platform/vesa.h"
#include "shell/dos/keep_alive.h"
#include "shell/dos/sound.h"

namespace vlm2 {

namespace {
// Measures time by polling the DOS time of day in hundredths of a second. clock_tick turns the
// time since its last call into ticks, runs the countdowns down and feeds the music, so a loop
// waiting on the short timer needs it called. Frame pacing keeps its own mark, apart from the tick
// base.
ClockState state{0, 0, 0, 3, 0};

int32_t within_hour(int32_t hundredths) { return hundredths % 360'000; }
}  // namespace

ClockState& clock_state() { return state; }

void reset_clock() {
    state.base = platform::dos_time_hundredths();
    state.tick_remainder = 0;
}

void clock_tick() {
    const int32_t now = platform::dos_time_hundredths();
    const int32_t delta = now - state.base;
    state.base = now;
    state.tick_remainder += delta;
    const int32_t ticks = state.tick_remainder / HUNDREDTHS_PER_TICK;
    // The part of a tick left over is carried on, so frequent short calls lose no time.
    state.tick_remainder -= HUNDREDTHS_PER_TICK * ticks;
    state.countdown -= ticks;
    if (state.countdown < 0 || state.countdown > 100) state.countdown = 0;
    state.busy_pointer_delay -= ticks;
    if (state.busy_pointer_delay < 0) state.busy_pointer_delay = 0;
    if (state.busy_pointer_delay > 20) state.busy_pointer_delay = 3;
    feed_music();
}

int32_t delay_hundredths(int32_t n) {
    const int32_t start = platform::dos_time_hundredths();
    for (;;) {
        int32_t d = platform::dos_time_hundredths() - start;
        // Started at 8,639,990 and now at 5, the difference is corrected to 15.
        if (d < 0) d += HUNDREDTHS_PER_DAY;
        if (d >= n) return d;
    }
}

void wait_frame() {
    for (;;) {
        pointer_keep_alive();
        const int32_t now = within_hour(platform::dos_time_hundredths());
        const int32_t d = now - state.frame_mark;
        // When the hour wraps from 359,999 to 0 the difference is negative, which ends the wait at
        // once.
        if (d >= 3 || d < 0 || d > 100'000) {
            state.frame_mark = now;
            return;
        }
    }
}

// Waits out a retrace already under way, so the return falls at the start of a new one.
void wait_vertical_retrace() {
    while (platform::vesa_in_retrace()) pointer_keep_alive();
    while (!platform::vesa_in_retrace()) {
    }
}

void start_short_timer() { state.countdown = SHORT_TIMER_TICKS; }
bool short_timer_running() { return state.countdown > 0; }
void stop_short_timer() { state.countdown = 0; }

void pace_replay_frame() { wait_frame(); }

}  // namespace vlm2
