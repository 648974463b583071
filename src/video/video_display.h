// The video player's own display layer: what the display offers (a VGA and
// the VESA modes of five sizes), the choice of the smallest mode that holds
// a picture and the access to its memory (a mapped linear frame buffer, or
// the 64 KB window with bank switching), and the operations that put a video
// on the screen: clear it, copy a rectangle of an off-screen buffer to it,
// load the 256 colours of the DAC. Also the colour remap of a video's trees
// and the DOS memory and real-mode interrupt helpers the BIOS calls need.
#pragma once

#include <array>
#include <cstdint>

#include "common/seam.h"
#include "platform/dpmi.h"
#include "video/video_output.h"

namespace vlm2 {

struct VideoHandle;
struct VideoWorkArea;

// The real-mode interrupts the display code calls (the video BIOS); tests
// replace it to play a display whose BIOS answers otherwise.
class VideoBios {
public:
    virtual ~VideoBios() = default;
    virtual bool interrupt(uint8_t number, platform::RealModeRegisters& regs);
};
extern Seam<VideoBios> video_bios_seam;
// The platform's: the interrupts simulated through DPMI.
VideoBios& platform_video_bios();

inline constexpr int VIDEO_MODE_ROWS = 5;
inline constexpr int VIDEO_BANK_TABLE_ENTRIES = 24;
inline constexpr uint16_t VIDEO_BANK_UNKNOWN = 0xFFFF;
inline constexpr uint16_t VIDEO_MODE_LINEAR_BIT = 0x4000;

// One row of the mode table; the first three fields are fixed, the rest
// come from detection.
struct VideoModeRow {
    uint16_t width;
    uint16_t height;
    uint16_t mode;
    uint16_t set_function = 0;  // 0 not available; 0x13 VGA; 0x4F02 VESA
    uint16_t vesa_mode = 0;
    uint16_t bytes_per_line = 0;
    uint16_t granularity_kb = 64;
    uint8_t write_window = 0;  // 0 = A, 1 = B
    uint8_t read_window = 0;
    uint32_t linear_physical = 0;  // 0 = no linear frame buffer
};

// The mode set up by video_select_mode.
struct VideoCurrentMode {
    uint16_t set_function = 0;
    uint16_t mode = 0;  // VIDEO_MODE_LINEAR_BIT set when the linear buffer is used
    uint16_t width = 0;
    uint16_t height = 0;
    uint32_t bytes_per_line = 0;
    uint32_t screen = 0;  // linear address: 0xA0000 or the mapped linear buffer
    uint32_t screen_end = 0;
    uint32_t window_size = 0;
    bool banked = false;
    std::array<uint16_t, VIDEO_BANK_TABLE_ENTRIES> bank_table{};
    uint8_t write_window = 0;
    uint8_t read_window = 0;
    bool protected_mode_banks = false;
    uint16_t write_bank = VIDEO_BANK_UNKNOWN;  // the position last selected in each window
    uint16_t read_bank = VIDEO_BANK_UNKNOWN;
    uint32_t mapped_physical = 0;  // the physical range last mapped, and where
    uint32_t mapped_linear = 0;
};

// Display types.
inline constexpr int VIDEO_DISPLAY_NONE = 0;
inline constexpr int VIDEO_DISPLAY_VGA = 1;
inline constexpr int VIDEO_DISPLAY_VESA = 2;

// Fills the mode table and the display type. With VESA tried: 1 when a VESA
// row is usable; otherwise 1 when a VGA is present.
int video_detect_display(int try_vesa);
int video_detect_vesa();
int video_has_vga();
// Takes the first available row at least width x height and sets up access
// to its memory (the display mode itself is not changed). 0 when none fits.
int video_select_mode(uint32_t width, uint32_t height);
void video_use_mode(int row);
void video_set_granularity(uint16_t kb);
void video_apply_mode();
void video_restore_text_mode();
// The display type's name, and how its memory is reached.
char* video_describe_display(char* text, std::size_t size);

// Fills the whole screen of the current mode with one colour.
void video_clear_screen(uint8_t colour);
// Copies a width x height rectangle at x, y of an 8-bit buffer of the given
// pitch to screen_x, screen_y; the part outside the screen is left out.
void video_blit_rect(const uint8_t* buffer, int32_t x, int32_t y, int32_t width, int32_t height, int32_t pitch,
                     int32_t screen_x, int32_t screen_y);
// Loads 256 colours (3 values 0..63 each) into the DAC.
void video_load_palette(const uint8_t* palette);

// For a caller that decodes straight into the display.
const std::array<uint16_t, VIDEO_BANK_TABLE_ENTRIES>& video_get_bank_table();
// Switches the write window to the k-th 64 KB of the screen; null for a
// linear buffer.
VideoBankSelect* video_get_bank_switch();
uint32_t video_get_pitch();
// The display memory of the current mode: the window (banked) or the whole
// linear buffer; null without a mode.
uint8_t* video_screen_memory();

// Window positions: each routine does nothing when its window already shows
// the position. The _pm ones go through the protected-mode entry.
void set_write_bank(uint16_t position);
void set_read_bank(uint16_t position);
void set_write_bank_pm(uint16_t position);
void set_read_bank_pm(uint16_t position);
// Forgets the positions last selected: something else switched the window.
void video_forget_banks();

// Colour remaps: each video colour i mapped to the nearest of the count
// palette entries from i upward (after 255 at 0; the palette holds 256
// entries) (layout flags: bit 0 4-byte entries, bit 1 values 0..255,
// bit 2 blue first, bit 3 8-byte entries with red, green, blue at 2, 4, 6);
// or to the caller's table. A count of 0 is refused.
void video_remap_to_palette(VideoHandle* handle, const uint8_t* palette, uint32_t count, uint32_t flags);
void video_apply_remap(VideoHandle* handle, const uint8_t* table);
void remap_tree_colours(VideoWorkArea& area, const uint8_t* table);

// DOS memory and real-mode calls.
uint32_t sys_alloc_dos_block(uint16_t paragraphs);  // the block's linear address, 0 on failure
void sys_free_dos_block(uint32_t address);
bool sys_real_mode_int(platform::RealModeRegisters& regs, uint8_t number);
uint32_t sys_free_memory();

// What tests look at, and the state of a fresh program.
const std::array<VideoModeRow, VIDEO_MODE_ROWS>& video_mode_table();
const VideoCurrentMode& video_current_mode();
int video_display_type();
uint32_t video_protected_mode_entry();
void reset_video_display();

}  // namespace vlm2
