// Conventional memory (the first megabyte, with the display window at
// 0xA0000 owned by the VESA service), DOS block allocation and the dispatch
// of real-mode interrupts to the services of this layer.
#include "platform/dpmi.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "platform/bios.h"
#include "platform/mouse.h"
#include "platform/platform_internal.h"
#include "platform/vesa_internal.h"

namespace vlm2::platform {

namespace {

constexpr std::uint32_t CONVENTIONAL_SIZE = 0x100000;
constexpr std::uint16_t FIRST_DOS_SEGMENT = 0x0100;  // blocks from 1000h up
constexpr std::uint16_t LAST_DOS_SEGMENT = 0xA000;   // below the display window

struct DosBlock {
    std::uint16_t segment;
    std::uint16_t paragraphs;
    std::uint16_t selector;
};

struct State {
    std::vector<std::uint8_t> memory = std::vector<std::uint8_t>(CONVENTIONAL_SIZE);
    std::vector<DosBlock> blocks;
    std::uint16_t next_selector = 0x100;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

namespace detail {
void reset_dpmi() {
    State& s = state();
    std::fill(s.memory.begin(), s.memory.end(), 0);
    s.blocks.clear();
    s.next_selector = 0x100;
    // The BIOS data area: the equipment and keyboard fields are left 0; the
    // tick count at 0x46C is read through bios_tick_count.
}
}  // namespace detail

bool dpmi_allocate_dos_memory(std::uint16_t paragraphs, std::uint16_t& segment, std::uint16_t& selector) {
    State& s = state();
    if (paragraphs == 0) return false;
    std::uint32_t candidate = FIRST_DOS_SEGMENT;
    // First fit over the blocks in address order.
    std::vector<DosBlock> sorted = s.blocks;
    std::sort(sorted.begin(), sorted.end(), [](const DosBlock& a, const DosBlock& b) { return a.segment < b.segment; });
    for (const DosBlock& b : sorted) {
        if (candidate + paragraphs <= b.segment) break;
        candidate = std::max<std::uint32_t>(candidate, b.segment + b.paragraphs);
    }
    if (candidate + paragraphs > LAST_DOS_SEGMENT) return false;
    segment = static_cast<std::uint16_t>(candidate);
    selector = s.next_selector;
    s.next_selector = static_cast<std::uint16_t>(s.next_selector + 8);
    s.blocks.push_back(DosBlock{segment, paragraphs, selector});
    std::memset(s.memory.data() + candidate * 16, 0, paragraphs * 16u);
    return true;
}

bool dpmi_free_dos_memory(std::uint16_t selector) {
    State& s = state();
    for (auto it = s.blocks.begin(); it != s.blocks.end(); ++it) {
        if (it->selector == selector) {
            s.blocks.erase(it);
            return true;
        }
    }
    return false;
}

bool dpmi_simulate_real_mode_interrupt(std::uint8_t interrupt, RealModeRegisters& regs) {
    switch (interrupt) {
        case 0x10:
            return detail::vesa_interrupt_10h(regs);
        case 0x16:
            return bios_keyboard_interrupt(regs);
        case 0x17:
            return bios_printer_interrupt(regs);
        case 0x33:
            return mouse_interrupt(regs);
        default:
            return false;
    }
}

bool dpmi_call_real_mode_procedure(RealModeRegisters& regs) { return detail::vesa_window_procedure(regs); }

bool dpmi_get_free_memory_info(DpmiFreeMemoryInfo& info) {
    // A machine with 64 MB free: more than the game ever asks for.
    constexpr std::uint32_t pages = (64u << 20) / 4096;
    std::memset(&info, 0xFF, sizeof info);
    info.largest_free_block = 64u << 20;
    info.max_unlocked_pages = pages;
    info.max_locked_pages = pages;
    info.linear_space_pages = pages;
    info.total_unlocked_pages = pages;
    info.free_pages = pages;
    info.total_physical_pages = pages;
    info.free_linear_space_pages = pages;
    info.paging_file_pages = 0;
    return true;
}

bool dpmi_map_physical_address(std::uint32_t physical, std::uint32_t size, std::uint32_t& linear) {
    return detail::vesa_map_physical(physical, size, linear);
}

bool dpmi_free_physical_mapping(std::uint32_t linear) { return detail::vesa_unmap_physical(linear); }

bool dpmi_lock_linear_region(std::uint32_t, std::uint32_t) { return true; }
bool dpmi_unlock_linear_region(std::uint32_t, std::uint32_t) { return true; }

std::uint8_t* dpmi_linear_pointer(std::uint32_t linear, std::uint32_t size) {
    const std::uint64_t end = std::uint64_t{linear} + size;
    if (linear >= detail::WINDOW_LINEAR && end <= detail::WINDOW_LINEAR + detail::WINDOW_SIZE) {
        return detail::vesa_window_memory() + (linear - detail::WINDOW_LINEAR);
    }
    if (end <= CONVENTIONAL_SIZE &&
        (end <= detail::WINDOW_LINEAR || linear >= detail::WINDOW_LINEAR + detail::WINDOW_SIZE)) {
        return state().memory.data() + linear;
    }
    return detail::vesa_mapped_pointer(linear, size);
}

}  // namespace vlm2::platform
