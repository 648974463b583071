// The one-line text input field of every screen that asks for a name or a
// number: typing, Backspace, the cursor keys, Enter, Esc, and the hand-over
// of presses and function keys to the navigation bar.
#pragma once

#include <cstdint>
#include <span>

#include "common/seam.h"

namespace vlm2 {

// What the field takes.
inline constexpr int TEXT_FIELD_ANY = 0;          // any character 32..126
inline constexpr int TEXT_FIELD_DIGITS = 1;       // digits only
inline constexpr int TEXT_FIELD_DIGITS_FULL = 2;  // digits; a full field ends as Enter

// How the field ended, for its caller.
struct TextFieldFlags {
    bool enter = false;
    bool esc = false;
    bool navigation = false;  // left through the navigation bar
};
TextFieldFlags& text_field_flags();

// A press on the field's screen; true ends the field (as Enter, result 1).
using TextFieldClickHandler = bool (*)(const char* text);
// Where a field that lets the navigation bar work hands its codes: Alt and
// Ctrl + F1..F12, left presses, and every other code for the tooltips. True
// when the bar acted on the code. The default is the navigation bar itself;
// tests install their own.
class TextFieldNavigation {
public:
    virtual ~TextFieldNavigation() = default;
    virtual bool offer(int32_t code) = 0;
};
extern Seam<TextFieldNavigation> text_field_navigation_seam;
// The game's own: the navigation bar.
TextFieldNavigation& nav_bar_navigation();

// Edits the NUL-terminated text in place, at most `max_length` characters
// (and never more than the buffer holds), in the box (x1, y1)-(x2, y2) with
// the cursor in `cursor_colour` and the text in the current colour. Returns
// 1 when the field was left through the navigation bar or the click
// handler, else 0; the flags tell Enter from Esc.
int edit_text_field(std::span<char> text, int32_t max_length, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                    int32_t cursor_colour, int type, TextFieldClickHandler on_click, bool navigation);

}  // namespace vlm2
