// The small number-entry dialog: a framed box with a down and an up arrow
// beside it and a row of buttons under it. The caller draws the panel and
// its question; `run_number_entry` draws the box, the arrows and the
// buttons and edits the number until a button, Enter, Esc or the
// navigation bar ends it. The arrow part alone (`NumberArrows`) serves the
// screens that step a number in place.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "shell/toolkit/dialog_buttons.h"
#include "shell/toolkit/widgets.h"

namespace vlm2 {

// An inclusive rectangle of the screen; x1 < 0 leaves it unset.
struct ScreenRect {
    int32_t x1 = -1, y1 = 0, x2 = -1, y2 = 0;
    constexpr bool set() const { return x1 >= 0; }
};

// A down and an up arrow beside a number: where their icons stand and
// where a click takes each (unset: the 12x11 at the icon).
struct NumberArrows {
    int32_t down_x, up_x, y;
    ScreenRect down_hit{}, up_hit{};
};

// The arrows' icons, raised.
void draw_number_arrows(const NumberArrows& arrows);
// The arrow a click at (x, y) is on: -1 the down arrow, 1 the up arrow, 0 neither.
int32_t number_arrow_at(const NumberArrows& arrows, int32_t x, int32_t y);
// One arrow's press feedback: the icon pressed a moment, then raised.
void press_number_arrow(const NumberArrows& arrows, int32_t direction);
// The arrow under (x, y) pressed; its direction as number_arrow_at gives it.
int32_t take_number_arrow(const NumberArrows& arrows, int32_t x, int32_t y);
// `value` moved `step` in `direction` and held to lo..hi.
int64_t step_number(int64_t value, int32_t direction, int64_t step, int64_t lo, int64_t hi);

// What one number-entry dialog is: its box, its arrows, its buttons, how
// many digits it takes and how the arrows move the number.
struct NumberEntry {
    int32_t box_x1, box_y1, box_x2, box_y2;
    int32_t down_x, up_x, arrow_y;
    int32_t digits;
    std::span<const DialogButton> buttons;
    // One press of an arrow moves the number by this much.
    int32_t step = 1;
    // The arrows never take the number above this.
    int64_t max = INT32_MAX;
    // Whether any other click in the dialog also holds the number to `max`
    // (and writes it back in its plain form).
    bool bound_every_click = false;
    // Where a click takes each arrow; unset, the 12x11 at its icon.
    ScreenRect down_hit{}, up_hit{};
    // The text's box while editing; unset, the box one pixel in.
    ScreenRect field{};
    // The colour of the text being edited.
    int32_t text_colour = DIALOG_TEXT_COLOUR;
    // The area shown once the dialog is drawn; unset, the whole screen.
    ScreenRect shown{};
    // Whether the pointer is made the arrow once the dialog is shown.
    bool arrow_pointer = true;
    // Whether the caller has drawn and shown the box, the arrows and the
    // buttons itself (the dialog then only edits).
    bool drawn = false;
    // Whether a click outside the box, the arrows and the buttons ends the
    // edit (as `clicked_away`) rather than going on to the navigation bar.
    bool click_away_ends = false;

    constexpr NumberArrows arrows() const { return {down_x, up_x, arrow_y, down_hit, up_hit}; }
};

struct NumberEntryResult {
    std::array<char, 12> text{};
    int32_t button = 0;         // the id of the button pressed; 0 for Enter or Esc
    bool esc = false;           // Esc ended the edit
    bool navigated = false;     // the edit ended through the navigation bar
    bool clicked_away = false;  // a click outside the dialog ended the edit
};

// The number as the box shows it: its digits, or nothing for zero or less.
void set_number_entry_text(std::array<char, 12>& out, int64_t value);

// Runs the dialog from `value`; presents the box, arrows and buttons first.
NumberEntryResult run_number_entry(const NumberEntry& entry, int64_t value);

// The click callback of the running dialog's field: a button or an arrow
// ends the edit (the dialog then edits the changed number again).
bool number_entry_click(const char* text);

}  // namespace vlm2
