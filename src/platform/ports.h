// I/O ports the game touches: the VGA DAC (3C6h pixel mask, 3C7h read index,
// 3C8h write index, 3C9h data), the input status register 3DAh (bit 3
// vertical retrace) and the interval timer's channel 0 (43h mode and latch,
// 40h count and divisor). Other ports read as FFh and ignore writes.
#pragma once

#include <cstdint>

namespace vlm2::platform {

void port_out(std::uint16_t port, std::uint8_t value);
std::uint8_t port_in(std::uint16_t port);

}  // namespace vlm2::platform
