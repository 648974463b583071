// The display: a VESA BIOS with 256-colour modes 0x101 (640 x 480), 0x103
// (800 x 600), 0x105 (1024 x 768) and 0x107 (1280 x 1024), a 64 KB bank
// window at segment A000h, a linear frame buffer, the VGA DAC (6-bit values)
// and the retrace status. The BIOS itself is reached through
// dpmi_simulate_real_mode_interrupt(0x10, regs) (functions 4F00h to 4F05h,
// 1A00h, mode set 00h); the DAC and the status register through port_out /
// port_in (ports.h). The calls below are the same services for C++ callers.
// The host shows the first 640 x 480 pixels of the current mode through the DAC.
#pragma once

#include <cstdint>

namespace vlm2::platform {

#pragma pack(push, 1)
// VBE function 4F00h's controller information (512 bytes).
struct VbeControllerInfo {
    char signature[4];         // "VESA"
    std::uint16_t version;     // 0x0200
    std::uint32_t oem_string;  // real-mode far pointers
    std::uint32_t capabilities;
    std::uint32_t mode_list;     // words, ended by 0xFFFF
    std::uint16_t total_memory;  // in 64 KB blocks
    std::uint16_t oem_software_revision;
    std::uint32_t oem_vendor_name;
    std::uint32_t oem_product_name;
    std::uint32_t oem_product_revision;
    std::uint8_t reserved[222];
    std::uint8_t oem_data[256];
};
static_assert(sizeof(VbeControllerInfo) == 512);

// VBE function 4F01h's mode information (256 bytes).
struct VbeModeInfo {
    std::uint16_t attributes;  // bit 0 supported, bit 7 linear frame buffer
    std::uint8_t window_a_attributes;
    std::uint8_t window_b_attributes;
    std::uint16_t granularity_kb;
    std::uint16_t window_size_kb;
    std::uint16_t window_a_segment;
    std::uint16_t window_b_segment;
    std::uint32_t window_function;  // real-mode far pointer
    std::uint16_t bytes_per_scan_line;
    std::uint16_t x_resolution;
    std::uint16_t y_resolution;
    std::uint8_t x_char_size;
    std::uint8_t y_char_size;
    std::uint8_t planes;
    std::uint8_t bits_per_pixel;
    std::uint8_t banks;
    std::uint8_t memory_model;
    std::uint8_t bank_size;
    std::uint8_t image_pages;
    std::uint8_t reserved1;
    std::uint8_t colour_fields[9];
    std::uint32_t physical_base;  // the linear frame buffer
    std::uint32_t off_screen_offset;
    std::uint16_t off_screen_size;
    std::uint8_t reserved2[206];
};
static_assert(sizeof(VbeModeInfo) == 256);
#pragma pack(pop)

inline constexpr std::uint16_t VBE_SUCCESS = 0x004F;
inline constexpr std::uint16_t VBE_FAILED = 0x014F;
inline constexpr std::uint16_t VBE_MODE_LINEAR = 0x4000;  // mode bit: use the linear frame buffer
inline constexpr std::uint16_t VBE_MODE_NO_CLEAR = 0x8000;
inline constexpr std::uint32_t VESA_LFB_PHYSICAL = 0xE0000000;

struct VesaConfig {
    int granularity_kb = 64;          // 4, 8, 16, 32 or 64
    bool linear_frame_buffer = true;  // offered in the mode information
};
// Changes what the BIOS reports (tests); the current mode stays.
void vesa_configure(const VesaConfig& config);

// Mode set (VBE 4F02h for the VESA modes, or the VGA modes 3 and 13h).
bool vesa_set_mode(std::uint16_t mode);
// VBE 4F03h: the current mode, with VBE_MODE_LINEAR when set that way.
std::uint16_t vesa_current_mode();
// Text mode 3 (interrupt 10h function 0).
void vesa_set_text_mode();
// VBE 4F05h, BH 0: window 0 (A) shows video memory from position x granularity.
bool vesa_set_bank(std::uint8_t window, std::uint16_t position);
// VBE 4F05h, BH 1; -1 for a window that does not exist.
int vesa_bank(std::uint8_t window);
// The 64 KB bank window (linear 0xA0000).
std::uint8_t* vesa_window();
// All of video memory, as the linear frame buffer shows it.
std::uint8_t* vesa_video_memory();
std::uint32_t vesa_video_memory_size();
// The VGA DAC: count colours from first, 3 values 0..63 each (higher bits dropped).
void dac_set(int first, int count, const std::uint8_t* rgb);
void dac_get(int first, int count, std::uint8_t* rgb);
// Bit 3 of the input status register 3DAh: a vertical retrace is under way.
bool vesa_in_retrace();

}  // namespace vlm2::platform
