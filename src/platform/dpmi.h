// The DPMI host services the game uses: DOS memory blocks, real-mode
// interrupt calls (reaching the VESA BIOS, the mouse driver, the BIOS keyboard
// and printer), free-memory information, physical address mapping for the
// linear frame buffer and region locking (a no-op here).
//
// Linear addresses are those a DOS extender's flat model gives: the first
// megabyte (segment x 16 + offset, with the display window at 0xA0000) and
// the ranges returned by dpmi_map_physical_address. Reach their bytes with
// dpmi_linear_pointer.
#pragma once

#include <cstdint>

namespace vlm2::platform {

#pragma pack(push, 1)
// The real-mode register block of function 0300h.
struct RealModeRegisters {
    std::uint32_t edi, esi, ebp, reserved, ebx, edx, ecx, eax;
    std::uint16_t flags, es, ds, fs, gs, ip, cs, sp, ss;
};
static_assert(sizeof(RealModeRegisters) == 50);

// The block of function 0500h; every field is in bytes or pages of 4096.
struct DpmiFreeMemoryInfo {
    std::uint32_t largest_free_block;
    std::uint32_t max_unlocked_pages;
    std::uint32_t max_locked_pages;
    std::uint32_t linear_space_pages;
    std::uint32_t total_unlocked_pages;
    std::uint32_t free_pages;
    std::uint32_t total_physical_pages;
    std::uint32_t free_linear_space_pages;
    std::uint32_t paging_file_pages;
    std::uint32_t reserved[3];
};
static_assert(sizeof(DpmiFreeMemoryInfo) == 48);
#pragma pack(pop)

inline constexpr std::uint16_t CARRY_FLAG = 0x0001;

// 0100h: allocates paragraphs x 16 bytes of DOS memory. False when it does not fit.
bool dpmi_allocate_dos_memory(std::uint16_t paragraphs, std::uint16_t& segment, std::uint16_t& selector);
// 0101h: frees a block by its selector.
bool dpmi_free_dos_memory(std::uint16_t selector);
// 0300h: runs a real-mode interrupt (10h, 16h, 17h, 33h) with the registers.
// False for an interrupt nobody answers here.
bool dpmi_simulate_real_mode_interrupt(std::uint8_t interrupt, RealModeRegisters& regs);
// 0301h: calls a real-mode far procedure at regs.cs:regs.ip (the VESA window
// function is the one procedure there is).
bool dpmi_call_real_mode_procedure(RealModeRegisters& regs);
// 0500h.
bool dpmi_get_free_memory_info(DpmiFreeMemoryInfo& info);
// 0800h: maps a physical range (the linear frame buffer) and gives its linear address.
bool dpmi_map_physical_address(std::uint32_t physical, std::uint32_t size, std::uint32_t& linear);
// 0801h.
bool dpmi_free_physical_mapping(std::uint32_t linear);
// 0600h / 0601h: locking memory changes nothing here; always succeeds.
bool dpmi_lock_linear_region(std::uint32_t linear, std::uint32_t size);
bool dpmi_unlock_linear_region(std::uint32_t linear, std::uint32_t size);

// The bytes at a linear address, size bytes long; nullptr when the range is
// not all inside one mapped region.
std::uint8_t* dpmi_linear_pointer(std::uint32_t linear, std::uint32_t size);
// A real-mode far pointer (segment:offset as one 32-bit value, segment high) as a linear address.
inline std::uint32_t real_pointer_to_linear(std::uint32_t far_pointer) {
    return ((far_pointer >> 16) << 4) + (far_pointer & 0xFFFF);
}

}  // namespace vlm2::platform
