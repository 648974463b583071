// The game's own mouse pointer: a 16 x 16 sprite drawn straight onto the
// display over whatever was presented, the display pixels under it saved and
// written back when it moves. It is never part of a drawing buffer.
#pragma once

#include <array>
#include <cstdint>

namespace vlm2 {

inline constexpr int POINTER_ARROW = 0;
inline constexpr int POINTER_BUSY = 1;
inline constexpr int POINTER_HAND = 2;  // the second shape, set_pointer_shape2
inline constexpr int POINTER_SIZE = 16;

struct PointerState {
    int32_t x, y;              // the position hit tests use
    int32_t mouse_x, mouse_y;  // the running mouse position
    int32_t drawn_x, drawn_y;  // where it was last drawn (-1, -1 never)
    int32_t hide_count;        // drawn only while 0 or less
    int shape;
    int busy_frame;  // 0..15
    std::array<uint8_t, POINTER_SIZE * POINTER_SIZE> background;
};
PointerState& pointer_state();
// Back to the start-up state: (320, 240), hidden once, arrow.
void reset_pointer();

void read_mouse_motion(int32_t& x, int32_t& y);
void hide_pointer();
void show_pointer();
void redraw_pointer();
void pointer_hide_nested();
void pointer_show_nested();
void set_pointer_arrow();
void set_pointer_busy();
void set_pointer_shape2();
// One step of the busy animation (when its delay has run out) and a redraw
// when the mouse moved; pointer_keep_alive runs it after the clock tick.
void animate_pointer();
void follow_mouse();

}  // namespace vlm2
