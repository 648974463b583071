// The small number-entry dialog: a framed box with a down and an up arrow
// beside it and a row of buttons under it. The caller draws the panel and
// its question; `run_number_entry` draws the box, the arrows and the
// buttons and edits the number until a button, Enter, Esc or the
// navigation bar ends it.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "shell/toolkit/dialog_buttons.h"

namespace vlm2 {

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
};

struct NumberEntryResult {
    std::array<char, 12> text{};
    int32_t button = 0;      // the id of the button pressed; 0 for Enter or Esc
    bool esc = false;        // Esc ended the edit
    bool navigated = false;  // the edit ended through the navigation bar
};

// The number as the box shows it: its digits, or nothing for zero or less.
void set_number_entry_text(std::array<char, 12>& out, int64_t value);

// Runs the dialog from `value`; presents the box, arrows and buttons first.
NumberEntryResult run_number_entry(const NumberEntry& entry, int64_t value);

// The click callback of the running dialog's field: a button or an arrow
// ends the edit (the dialog then edits the changed number again).
bool number_entry_click(const char* text);

}  // namespace vlm2
