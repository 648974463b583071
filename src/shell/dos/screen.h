// The two 640 x 480 drawing buffers, the room picture buffer, the clip
// rectangle and current colour, the drawing primitives and copies, and the
// presentation on the display through the VESA 64 KB bank window.
#pragma once

#include <cstdint>

#include "common/seam.h"
#include "platform/dpmi.h"

namespace vlm2 {

inline constexpr int SCREEN_W = 640;
inline constexpr int SCREEN_H = 480;
inline constexpr int32_t SCREEN_BYTES = SCREEN_W * SCREEN_H;

// The clip rectangle: left and top inclusive, right and bottom exclusive.
struct ClipRect {
    int32_t left, top, right, bottom;
};

// Start-up hands its buffers over here (null while they do not exist).
void set_screen_buffers(uint8_t* a, uint8_t* b, uint8_t* picture);
uint8_t* screen_buffer(int which);  // 0 = A, 1 = B
uint8_t* picture_buffer();
uint8_t* draw_target();

void set_draw_target(int which);
int draw_target_index();
void set_clip_rect(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
ClipRect clip_rect();
void set_colour(int32_t colour);
int32_t get_colour();

void put_pixel(int32_t x, int32_t y);
int32_t read_pixel(int32_t x, int32_t y);
void move_to(int32_t x, int32_t y);
void line_to(int32_t x, int32_t y);
void draw_line(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
void draw_frame_rect(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
void fill_rect(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
void shade_rect(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
void shade_rect_from_b(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
void clear_target_buffer();

void copy_buffer_whole(int direction);  // 0: A to B, 1: B to A
void copy_rect_between_buffers(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int direction);
void buffer_from_image(const uint8_t* image);
void buffer_to_image(uint8_t* image);
void copy_image_to_buffer(const uint8_t* image);
void copy_buffer_to_image(uint8_t* image);
void copy_image_rect_to_buffer(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const uint8_t* image);
void copy_buffer_rect_to_image(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t* image);
void copy_target_to_buffer_b();
void copy_picture_to_buffer_b();

// The 256-byte darkening table (filled by the palette code).
uint8_t* shade_table();

// The display.
int init_vesa();  // 0, or 1 (DOS memory / real-mode call), 2 (no VESA BIOS), 3 (no mode 0x101)
void set_graphics_mode();
void restore_text_mode();
void present_screen();
void present_rect(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// One row of display pixels through the bank window, cut at the screen edges.
void display_write_row(int32_t x, int32_t y, const uint8_t* src, int32_t n);
void display_read_row(int32_t x, int32_t y, uint8_t* dst, int32_t n);
// Something else (the video player) switched the bank window: the next
// presentation selects its banks again.
void forget_display_bank();

// The real-mode BIOS calls of the VESA code (interrupt 10h); tests replace
// them to play a machine without VESA or without mode 0x101.
class ScreenBios {
public:
    virtual ~ScreenBios() = default;
    // False when the real-mode call itself fails.
    virtual bool interrupt(uint8_t number, platform::RealModeRegisters& regs) = 0;
};
// The platform's: the interrupt simulated through DPMI.
ScreenBios& platform_screen_bios();
extern Seam<ScreenBios> screen_bios_seam;

struct VesaState {
    uint32_t window_step;
    uint32_t bank_count;
    uint32_t last_bank_size;
    int window_shift;
    uint16_t window_segment;
    uint16_t bytes_per_line;
    uint16_t lines;
    uint16_t mode_at_start;
    int32_t current_bank;
};
const VesaState& vesa_state();

}  // namespace vlm2
