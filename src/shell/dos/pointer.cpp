// The pointer on the display. The background block is saved and restored
// through the same bank-window rows as every presentation, cut at the right
// and bottom screen edges.
#include "shell/dos/pointer.h"

#include <algorithm>

#include "platform/mouse.h"
#include "shell/dos/clock.h"
#include "shell/dos/palette.h"
#include "shell/dos/screen.h"
#include "shell/dos/sprites.h"

namespace vlm2 {

namespace {
// Draws the pointer straight onto the display and takes it off again. show_pointer saves the block
// under the pointer before drawing and hide_pointer writes it back, so the picture there must not
// change in between. Mouse motion is added up in the shared state, and follow_mouse and
// animate_pointer redraw when the position or the busy frame changes. While hide_count is above 0
// nothing is drawn.
PointerState state{320, 240, 320, 240, -1, -1, 1, POINTER_ARROW, 0, {}};
}

PointerState& pointer_state() { return state; }

void reset_pointer() { state = PointerState{320, 240, 320, 240, -1, -1, 1, POINTER_ARROW, 0, {}}; }

void read_mouse_motion(int32_t& x, int32_t& y) {
    const platform::MouseMotion m = platform::mouse_read_motion();
    // The driver reports movement, not position, so it is summed here and held within the screen.
    // This also replaces an x and y set by find_button_by_key.
    state.mouse_x = std::clamp(state.mouse_x + m.dx, 0, SCREEN_W - 1);
    state.mouse_y = std::clamp(state.mouse_y + m.dy, 0, SCREEN_H - 1);
    state.x = state.mouse_x;
    state.y = state.mouse_y;
    x = state.x;
    y = state.y;
}

void hide_pointer() {
    if (state.hide_count > 0 || state.drawn_x < 0 || state.drawn_y < 0) return;
    const int32_t w = std::min(POINTER_SIZE, SCREEN_W - state.drawn_x);
    const int32_t h = std::min(POINTER_SIZE, SCREEN_H - state.drawn_y);
    for (int32_t r = 0; r < h; ++r)
        display_write_row(state.drawn_x, state.drawn_y + r, state.background.data() + r * POINTER_SIZE, w);
}

void show_pointer() {
    if (state.hide_count > 0) return;
    int32_t x = 0, y = 0;
    read_mouse_motion(x, y);
    const int32_t w = std::min(POINTER_SIZE, SCREEN_W - x);
    const int32_t h = std::min(POINTER_SIZE, SCREEN_H - y);
    // The old pointer must be off the display by now, or its pixels would be saved as background.
    for (int32_t r = 0; r < h; ++r) display_read_row(x, y + r, state.background.data() + r * POINTER_SIZE, w);

    const std::span<SpriteFrameHeader> previous = current_sprite_set();
    select_sprite_set(pointer_sprite_set());
    // The busy pointer uses frames 3 to 18, one for each of its sixteen steps.
    const int frame = state.shape == POINTER_BUSY ? 3 + state.busy_frame : state.shape == POINTER_HAND ? 2 : 0;
    const SpriteFrameHeader* header = nullptr;
    const uint8_t* pixels = nullptr;
    if (find_sprite_frame(frame, header, pixels)) {
        const int32_t fw = std::min<int32_t>(w, header->width), fh = std::min<int32_t>(h, header->height);
        for (int32_t r = 0; r < fh; ++r) {
            uint8_t row[POINTER_SIZE];
            std::copy_n(state.background.data() + r * POINTER_SIZE, fw, row);
            // Pixel value 0 is transparent and keeps the background.
            for (int32_t c = 0; c < fw; ++c)
                if (uint8_t v = pixels[r * header->width + c]) row[c] = v;
            display_write_row(x, y + r, row, fw);
        }
    }
    // The selected sprite set is shared, so the earlier choice is put back.
    select_sprite_set(previous);
    state.drawn_x = x;
    state.drawn_y = y;
}

void redraw_pointer() {
    hide_pointer();
    show_pointer();
}

// The first hide takes the pointer off the display at once: presentations
// while it is hidden overwrite the display, and a background saved before
// them would otherwise be written back over the new picture.
void pointer_hide_nested() {
    if (state.hide_count <= 0) {
        hide_pointer();
        state.drawn_x = state.drawn_y = -1;
    }
    ++state.hide_count;
}
// Draws nothing itself: drawn_x is still -1, so once the count is back to 0 the next follow_mouse
// sees a difference and redraws.
void pointer_show_nested() { --state.hide_count; }

// While the pointer is hidden the redraw does nothing, and the new shape appears at the next draw.
void set_pointer_arrow() {
    state.shape = POINTER_ARROW;
    redraw_pointer();
}
void set_pointer_busy() {
    state.shape = POINTER_BUSY;
    redraw_pointer();
}
void set_pointer_shape2() {
    state.shape = POINTER_HAND;
    redraw_pointer();
}

void animate_pointer() {
    ClockState& clock = clock_state();
    if (state.shape == POINTER_BUSY && clock.busy_pointer_delay <= 0 && !palette_state().faded_out) {
        // Three ticks of 1/20 s give a new frame about every 0.15 s, and a full round of 16 in
        // about 2.4 s.
        clock.busy_pointer_delay = 3;
        state.busy_frame = (state.busy_frame + 1) % 16;
        redraw_pointer();
    }
}

void follow_mouse() {
    int32_t x = 0, y = 0;
    read_mouse_motion(x, y);
    if (x != state.drawn_x || y != state.drawn_y) redraw_pointer();
}

}  // namespace vlm2
