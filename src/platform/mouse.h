// The mouse driver (interrupt 33h functions 0, 1, 2, 3, 4, 5, 6, 7, 8, 0Bh,
// 0Fh, 13h). The game draws its own pointer, so showing and hiding only
// count. Motion comes in mickeys: the hosts give one mickey per pixel of the
// 640 x 480 display; the driver's own position moves by mickeys x 8 / ratio.
#pragma once

#include <cstdint>

#include "platform/dpmi.h"

namespace vlm2::platform {

inline constexpr std::uint16_t MOUSE_INSTALLED = 0xFFFF;
inline constexpr int MOUSE_LEFT = 0;
inline constexpr int MOUSE_RIGHT = 1;
inline constexpr int MOUSE_MIDDLE = 2;

struct MouseReset {
    std::uint16_t status;  // MOUSE_INSTALLED
    std::uint16_t buttons;
};
struct MouseState {
    std::uint16_t buttons;  // bit 0 left, bit 1 right, bit 2 middle
    int x, y;
};
struct MouseCount {
    std::uint16_t buttons;  // as MouseState::buttons, now
    int count;              // presses (or releases) since the last query
    int x, y;               // where the last one happened
};
struct MouseMotion {
    int dx, dy;  // mickeys since the last query
};

MouseReset mouse_reset();                                       // 0
void mouse_show_cursor();                                       // 1
void mouse_hide_cursor();                                       // 2
MouseState mouse_status();                                      // 3
void mouse_set_position(int x, int y);                          // 4
MouseCount mouse_button_presses(int button);                    // 5
MouseCount mouse_button_releases(int button);                   // 6
void mouse_set_horizontal_range(int min, int max);              // 7
void mouse_set_vertical_range(int min, int max);                // 8
MouseMotion mouse_read_motion();                                // 0Bh
void mouse_set_mickey_ratio(int horizontal, int vertical);      // 0Fh: mickeys per 8 pixels
void mouse_set_double_speed_threshold(int mickeys_per_second);  // 13h (kept; no speed-up here)
// Interrupt 33h by registers (AX = function).
bool mouse_interrupt(RealModeRegisters& regs);

}  // namespace vlm2::platform
