// Shared between the services of the platform layer; not for game code.
#pragma once

#include <cstdint>
#include <string>

#include "platform/host.h"

namespace vlm2::platform::detail {

// Current time of the host in microseconds (0 without a host).
std::int64_t now_us();
// A read of the time of day, the tick count or a port: on a virtual host it
// moves time on by step_us unless a scripted event is due; then services the
// host. The step tells the reads apart: the time of day and the tick count
// step a hundredth, the retrace less, the interval timer's count least.
inline constexpr std::int64_t CLOCK_STEP_TIME_OF_DAY = 10'000;
inline constexpr std::int64_t CLOCK_STEP_RETRACE = 500;
inline constexpr std::int64_t CLOCK_STEP_TIMER_CHIP = 100;
void clock_read(std::int64_t step_us);
// Pumps host events and presents the display when a frame is due. On a real
// host a poll that finds nothing changed since the polls before it (no
// input, no timer callback, no audio mixed, the same hundredth of the
// clock) sleeps until the next event or the next due moment.
void service();
// Something a poll can observe has changed (input delivered, a timer
// callback run, audio mixed): the next poll does not sleep, and a sleeping
// one wakes. Safe from any thread.
void note_change();
// The next moment after now_us at which a clock reading changes: the next
// hundredth of the time of day, the next BIOS tick, the next edge of the
// vertical retrace.
std::int64_t next_clock_change_us(std::int64_t now_us);
std::int64_t next_retrace_edge_us(std::int64_t now_us);

// Resets of each service, run when a host is installed.
void reset_mouse();
void reset_keyboard();
void reset_vesa();
void reset_dpmi();
void reset_dos();
void reset_printer();
void reset_timer_chip();
void reset_ail();
// Stops the sound library's timer thread and closes the audio device.
void shutdown_ail();

// Keyboard and mouse state changes from the host.
void keyboard_key(std::uint16_t pc_key, bool down, bool repeat);
void keyboard_key_typed(std::uint16_t pc_key, std::u32string_view text, bool repeat);
void keyboard_set_locks(bool caps, bool num, bool scroll);
void keyboard_release_all();
// True while the BIOS buffer holds keys the program has not read.
bool keyboard_keys_waiting();
void mouse_motion(int dx, int dy);
void mouse_button(int button, bool down);
void mouse_release_all();

// The display: the current mode's picture as 640 x 480 indices.
void vesa_compose_frame(std::uint8_t* out640x480);
// Brings a composed frame up to the display, rewriting only the rows that
// differ; true when any did, with the first and the last of them.
bool vesa_update_frame(std::uint8_t* frame640x480, int& first_row, int& last_row);
// True when the display still shows what frame holds.
bool vesa_frame_matches(const std::uint8_t* frame640x480);
const std::uint8_t* vesa_dac();
// True in a graphics mode (a VESA mode or mode 13h), false in text mode.
bool vesa_graphics_mode();

// A name that stays inside the game directory: one plain file name, no
// path separators, no control characters, not "." or "..".
bool is_plain_file_name(const std::string& name);

// Sound library entry points for the host.
void ail_mix(std::int16_t* out, int frames);
void ail_timers_passed(std::int64_t from_us, std::int64_t to_us);

// PIT channel 0 divisor programmed (1..65536).
std::uint32_t timer_chip_divisor();

// A read of the time of day in microseconds since midnight (moves a virtual
// clock on by one hundredth).
std::int64_t time_of_day_read_us();

}  // namespace vlm2::platform::detail
