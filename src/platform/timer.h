// The clock services: the DOS time of day (see dos.h), the BIOS tick count
// (the u32 at 0x46C: 18.2 ticks a second since midnight) and the interval
// timer's channel 0, whose count the video clock latches and reads.
#pragma once

#include <cstdint>

namespace vlm2::platform {

inline constexpr std::uint32_t PIT_HZ = 1'193'181;
inline constexpr std::uint32_t BIOS_TICKS_PER_DAY = 0x1800B0;

// Ticks since midnight. On the headless host each read moves the virtual
// clock on by one hundredth.
std::uint32_t bios_tick_count();
// Channel 0 programming and reading, as ports 43h/40h do it.
void timer_chip_set_divisor(std::uint32_t divisor);  // 0 or 65536: the standard rate
std::uint16_t timer_chip_read_count();               // counts down from the divisor

}  // namespace vlm2::platform
