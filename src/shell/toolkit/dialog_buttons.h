// A modal loop over a row of bar buttons: a click or a button's hot key
// presses it (with the press feedback) and gives its id; Esc gives
// DIALOG_ESC when the dialog allows it.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace vlm2 {

inline constexpr int32_t DIALOG_ESC = -27;

struct DialogButton {
    int32_t x1, y1, x2, y2;  // the hot spot, inclusive; the bar runs x1..x2 at y1
    int32_t id;
    char hot_key;  // 0 none
    std::string_view text;
    bool enabled = true;  // a greyed button is drawn dimmed and does nothing
};

// Draws the buttons (raised, text centred in the current font).
void draw_dialog_buttons(std::span<const DialogButton> buttons);
// The press feedback of one button: drawn pressed, shown a moment, raised again.
void press_dialog_button(const DialogButton& button);
// Waits for a press on an enabled button (its id) or Esc (when esc_closes).
int32_t run_dialog_buttons(std::span<const DialogButton> buttons, bool esc_closes);

}  // namespace vlm2
