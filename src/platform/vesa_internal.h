// The VESA service's parts that the DPMI host and the ports reach.
#pragma once

#include <cstdint>

#include "platform/dpmi.h"

namespace vlm2::platform::detail {

inline constexpr std::uint32_t WINDOW_LINEAR = 0xA0000;
inline constexpr std::uint32_t WINDOW_SIZE = 0x10000;

std::uint8_t* vesa_window_memory();
bool vesa_interrupt_10h(RealModeRegisters& regs);
bool vesa_window_procedure(RealModeRegisters& regs);
bool vesa_map_physical(std::uint32_t physical, std::uint32_t size, std::uint32_t& linear);
bool vesa_unmap_physical(std::uint32_t linear);
std::uint8_t* vesa_mapped_pointer(std::uint32_t linear, std::uint32_t size);
void vga_port_out(std::uint16_t port, std::uint8_t value);
std::uint8_t vga_port_in(std::uint16_t port);

}  // namespace vlm2::platform::detail
