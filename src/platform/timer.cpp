// BIOS ticks and the interval timer's channel 0, both derived from the
// host's clock: the count runs down from the divisor once per timer period.
#include "platform/timer.h"

#include <algorithm>

#include "platform/platform_internal.h"
#include "platform/ports.h"
#include "platform/vesa_internal.h"

namespace vlm2::platform {

namespace {

// Computes the time of day, the BIOS ticks and the timer count from the host's clock each time
// they are asked for, so no counter has to be advanced. The shared state holds only what was
// programmed through the ports: the divisor, the access mode, the latched count and which byte of
// a pair comes next. Port numbers that are not the timer's go on to the VGA handlers.
struct State {
    std::uint32_t divisor = 65536;
    std::uint8_t access = 3;  // 1 low byte, 2 high byte, 3 low then high
    bool write_high_next = false;
    std::uint16_t write_low = 0;
    bool latched = false;
    std::uint16_t latch = 0;
    bool read_high_next = false;
};

State& state() {
    static State s;
    return s;
}

constexpr std::int64_t DAY_US = 86'400'000'000;

std::int64_t time_of_day_us() {
    Host* h = current_host();
    if (!h) return 0;
    std::int64_t t = (h->time_of_day_at_start_us() + h->now_us()) % DAY_US;
    // The % operator keeps the sign of a negative sum, so a day is added to bring the result into
    // 0 to DAY_US - 1.
    return t < 0 ? t + DAY_US : t;
}

std::uint16_t current_count() {
    const State& s = state();
    const std::int64_t cycles = detail::now_us() * PIT_HZ / 1'000'000;
    // The remainder is 0 to divisor - 1, so the count runs from divisor down to 1. With divisor
    // 1000 and 2300 cycles the count is 700. A full 65536 becomes 0 in 16 bits.
    return static_cast<std::uint16_t>(s.divisor - static_cast<std::uint32_t>(cycles % s.divisor));
}

}  // namespace

namespace detail {

void reset_timer_chip() { state() = State{}; }

std::uint32_t timer_chip_divisor() { return state().divisor; }

std::int64_t next_clock_change_us(std::int64_t now_us) {
    Host* h = current_host();
    if (!h) return now_us + 10'000;
    std::int64_t t = (h->time_of_day_at_start_us() + now_us) % DAY_US;
    if (t < 0) t += DAY_US;
    const std::int64_t next_hundredth = 10'000 - t % 10'000;
    constexpr std::int64_t TICK_SCALE = 65536LL * 1'000'000;  // a tick is TICK_SCALE / PIT_HZ microseconds
    const std::int64_t ticks = t * PIT_HZ / TICK_SCALE;
    // Rounded up so that the tick has really changed at the returned time. From midnight the first
    // tick falls at 54925.4 microseconds, which gives 54926; the next hundredth, at 10000, is then
    // the earlier change.
    const std::int64_t next_tick = ((ticks + 1) * TICK_SCALE + PIT_HZ - 1) / PIT_HZ - t;
    return now_us + std::min(next_hundredth, std::max<std::int64_t>(next_tick, 1));
}

std::int64_t time_of_day_read_us() {
    clock_read(CLOCK_STEP_TIME_OF_DAY);
    return time_of_day_us();
}

}  // namespace detail

std::uint32_t bios_tick_count() {
    const std::int64_t t = detail::time_of_day_read_us();
    return static_cast<std::uint32_t>(t * PIT_HZ / (65536LL * 1'000'000));
}

void timer_chip_set_divisor(std::uint32_t divisor) {
    // The stored divisor stays within 1 to 65536, which current_count relies on when it takes a
    // remainder by it.
    state().divisor = (divisor == 0 || divisor > 65536) ? 65536 : divisor;
}

std::uint16_t timer_chip_read_count() {
    detail::clock_read(detail::CLOCK_STEP_TIMER_CHIP);
    return current_count();
}

void port_out(std::uint16_t port, std::uint8_t value) {
    State& s = state();
    if (port == 0x43) {
        if ((value >> 6) != 0) return;  // only channel 0 is kept
        const std::uint8_t access = (value >> 4) & 3;
        if (access == 0) {  // latch the count
            detail::clock_read(detail::CLOCK_STEP_TIMER_CHIP);
            s.latch = current_count();
            s.latched = true;
            s.read_high_next = false;
        } else {
            s.access = access;
            // A new access mode drops a half-written divisor, so the next byte in mode 3 is again
            // the low one.
            s.write_high_next = false;
        }
        return;
    }
    if (port == 0x40) {
        if (s.access == 1) {
            timer_chip_set_divisor(value);
        } else if (s.access == 2) {
            timer_chip_set_divisor(std::uint32_t{value} << 8);
        } else if (!s.write_high_next) {
            s.write_low = value;
            s.write_high_next = true;
        } else {
            // The old divisor stays in force until the high byte arrives. Writing 0x34 and then
            // 0x12 sets 0x1234.
            timer_chip_set_divisor(s.write_low | (std::uint32_t{value} << 8));
            s.write_high_next = false;
        }
        return;
    }
    detail::vga_port_out(port, value);
}

std::uint8_t port_in(std::uint16_t port) {
    State& s = state();
    if (port == 0x40) {
        // A read without a latch command latches the count itself, so both bytes come from one
        // moment. Otherwise a count passing from 0x0100 to 0x00FF between the reads could come
        // back as 0x0000 or 0x01FF.
        if (!s.latched) {
            s.latch = timer_chip_read_count();
            s.latched = true;
            s.read_high_next = false;
        }
        std::uint8_t v;
        if (!s.read_high_next) {
            v = static_cast<std::uint8_t>(s.latch);
            s.read_high_next = true;
        } else {
            v = static_cast<std::uint8_t>(s.latch >> 8);
            s.read_high_next = false;
            s.latched = false;
        }
        return v;
    }
    return detail::vga_port_in(port);
}

}  // namespace vlm2::platform
