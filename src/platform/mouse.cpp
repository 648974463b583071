// The mouse driver's state: position, ranges, press and release counters and
// the motion counters, fed by the host.
#include "platform/mouse.h"

#include <algorithm>

#include "platform/platform_internal.h"

namespace vlm2::platform {

namespace {

// One button's tally in one direction. The position belongs to the newest event and outlives a
// query, which zeroes only the count.
struct Counter {
    int count = 0;
    int x = 0, y = 0;
};

struct State {
    int x = 320, y = 240;
    int min_x = 0, max_x = 639, min_y = 0, max_y = 479;
    int ratio_x = 8, ratio_y = 16;
    int rest_x = 0, rest_y = 0;  // mickeys x 8 not yet turned into pixels
    int motion_x = 0, motion_y = 0;
    std::uint16_t buttons = 0;
    Counter presses[3], releases[3];
    int cursor = -1;
    int double_speed = 64;
};

State& state() {
    static State s;
    return s;
}

// std::clamp needs min <= max; the range setters guarantee that by ordering their arguments.
void clamp_position() {
    State& s = state();
    s.x = std::clamp(s.x, s.min_x, s.max_x);
    s.y = std::clamp(s.y, s.min_y, s.max_y);
}

// Keeps the low 16 bits and reads them as signed, so 0xFFFF becomes -1 and 32768 becomes -32768.
std::int16_t wrap16(int v) { return static_cast<std::int16_t>(static_cast<std::uint16_t>(v)); }

MouseCount take(Counter& c) {
    MouseCount out{state().buttons, c.count, c.x, c.y};
    c.count = 0;
    return out;
}

}  // namespace

namespace detail {

void reset_mouse() { state() = State{}; }

// The motion counters take the raw mickeys and ignore the ranges, so they go on changing while the
// position is held at an edge.
void mouse_motion(int dx, int dy) {
    State& s = state();
    s.motion_x = wrap16(s.motion_x + dx);
    s.motion_y = wrap16(s.motion_y + dy);
    // The remainder carries slow movement over between calls. With ratio_y 16, dy = 3 gives 24:
    // one pixel and 8 left over; a following dy = 1 makes 16, another pixel. Division and % both
    // truncate toward zero, so negative motion behaves the same way mirrored.
    s.rest_x += dx * 8;
    s.rest_y += dy * 8;
    s.x += s.rest_x / s.ratio_x;
    s.y += s.rest_y / s.ratio_y;
    s.rest_x %= s.ratio_x;
    s.rest_y %= s.ratio_y;
    clamp_position();
}

void mouse_button(int button, bool down) {
    State& s = state();
    if (button < 0 || button > 2) return;
    const std::uint16_t bit = static_cast<std::uint16_t>(1u << button);
    // Only a change of state counts. This lets mouse_release_all name all three buttons and record
    // a release just for those held.
    if (down == ((s.buttons & bit) != 0)) return;
    Counter& c = down ? s.presses[button] : s.releases[button];
    // The cap keeps the count positive when the caller reads its register as a signed 16-bit
    // value.
    c.count = std::min(c.count + 1, 0x7FFF);
    c.x = s.x;
    c.y = s.y;
    s.buttons = static_cast<std::uint16_t>(down ? (s.buttons | bit) : (s.buttons & ~bit));
}

void mouse_release_all() {
    for (int b = 0; b < 3; ++b) mouse_button(b, false);
}

}  // namespace detail

// Unlike detail::reset_mouse, this carries the held buttons over, so letting one go afterwards
// still registers as a release.
MouseReset mouse_reset() {
    State& s = state();
    const std::uint16_t held = s.buttons;
    s = State{};
    s.buttons = held;  // the buttons stay where the hand holds them
    if (Host* h = current_host()) h->warp_pointer(s.x, s.y);
    return MouseReset{MOUSE_INSTALLED, 2};
}

// The count stops at 0, so surplus shows are not saved up, while hides add up: two hides from 0
// give -2 and need two shows.
void mouse_show_cursor() { state().cursor = std::min(state().cursor + 1, 0); }
void mouse_hide_cursor() { --state().cursor; }

MouseState mouse_status() {
    // Servicing first lets pending host events reach the state before it is read.
    detail::service();
    const State& s = state();
    return MouseState{s.buttons, s.x, s.y};
}

void mouse_set_position(int x, int y) {
    State& s = state();
    s.x = x;
    s.y = y;
    // A fraction of a pixel from earlier motion must not shift the new position.
    s.rest_x = s.rest_y = 0;
    clamp_position();
    if (Host* h = current_host()) h->warp_pointer(s.x, s.y);
}

MouseCount mouse_button_presses(int button) {
    detail::service();
    // An unknown button gets a zero count and the current position, and no counter is cleared.
    if (button < 0 || button > 2) return MouseCount{state().buttons, 0, state().x, state().y};
    return take(state().presses[button]);
}

MouseCount mouse_button_releases(int button) {
    detail::service();
    if (button < 0 || button > 2) return MouseCount{state().buttons, 0, state().x, state().y};
    return take(state().releases[button]);
}

// The bounds may come in either order, and a position outside the new range moves to its nearest
// edge at once.
void mouse_set_horizontal_range(int min, int max) {
    State& s = state();
    s.min_x = std::min(min, max);
    s.max_x = std::max(min, max);
    clamp_position();
}

void mouse_set_vertical_range(int min, int max) {
    State& s = state();
    s.min_y = std::min(min, max);
    s.max_y = std::max(min, max);
    clamp_position();
}

MouseMotion mouse_read_motion() {
    detail::service();
    State& s = state();
    const MouseMotion m{s.motion_x, s.motion_y};
    s.motion_x = s.motion_y = 0;
    return m;
}

// A ratio of zero or less leaves that axis unchanged, which keeps the divisions in mouse_motion
// away from zero. The remainders were measured against the old ratio, so they are dropped.
void mouse_set_mickey_ratio(int horizontal, int vertical) {
    State& s = state();
    if (horizontal > 0) s.ratio_x = horizontal;
    if (vertical > 0) s.ratio_y = vertical;
    s.rest_x = s.rest_y = 0;
}

void mouse_set_double_speed_threshold(int mickeys_per_second) { state().double_speed = mickeys_per_second; }

// CX and DX are sign-extended, so 0xFFF0 arrives as -16; BX stays unsigned, so 0xFFFF is 65535 and
// fails the button check.
bool mouse_interrupt(RealModeRegisters& regs) {
    const std::uint16_t ax = regs.eax & 0xFFFF;
    const int bx = regs.ebx & 0xFFFF;
    const int cx = wrap16(regs.ecx & 0xFFFF);
    const int dx = wrap16(regs.edx & 0xFFFF);
    // Replaces only the low 16 bits and preserves the upper half of the register; -1 is stored as
    // 0xFFFF.
    auto set = [](std::uint32_t& reg, int v) { reg = (reg & 0xFFFF0000u) | static_cast<std::uint16_t>(v); };
    auto put_count = [&](const MouseCount& c) {
        set(regs.eax, c.buttons);
        set(regs.ebx, c.count);
        set(regs.ecx, c.x);
        set(regs.edx, c.y);
    };
    switch (ax) {
        case 0x00: {
            const MouseReset r = mouse_reset();
            set(regs.eax, r.status);
            set(regs.ebx, r.buttons);
            return true;
        }
        case 0x01:
            mouse_show_cursor();
            return true;
        case 0x02:
            mouse_hide_cursor();
            return true;
        case 0x03: {
            const MouseState m = mouse_status();
            set(regs.ebx, m.buttons);
            set(regs.ecx, m.x);
            set(regs.edx, m.y);
            return true;
        }
        case 0x04:
            mouse_set_position(cx, dx);
            return true;
        case 0x05:
            put_count(mouse_button_presses(bx));
            return true;
        case 0x06:
            put_count(mouse_button_releases(bx));
            return true;
        case 0x07:
            mouse_set_horizontal_range(cx, dx);
            return true;
        case 0x08:
            mouse_set_vertical_range(cx, dx);
            return true;
        case 0x0B: {
            const MouseMotion m = mouse_read_motion();
            set(regs.ecx, m.dx);
            set(regs.edx, m.dy);
            return true;
        }
        case 0x0F:
            mouse_set_mickey_ratio(cx, dx);
            return true;
        case 0x13:
            mouse_set_double_speed_threshold(dx);
            return true;
        // An unsupported function leaves the registers untouched and reports false to the caller.
        default:
            return false;
    }
}

}  // namespace vlm2::platform
