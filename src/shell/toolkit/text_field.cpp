// The text field works on a copy of the text and writes it back into the
// caller's buffer after every change, never longer than the buffer allows.
#include "shell/toolkit/text_field.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/host.h"
#include "shell/dos/input.h"
#include "shell/dos/screen.h"
#include "shell/toolkit/nav_bar.h"
#include "shell/toolkit/text.h"

namespace vlm2 {

namespace {

// Runs a modal edit loop: edit_text_field polls for input and returns only when a key, a press or
// the navigation hand-over ends it. Each code changes a local string and a cursor index, after
// which the string is stored in the caller's buffer and draw_field repaints the box. The cursor
// stays between 0 and the string's length, which inserting, erasing and drawing rely on. How the
// field ended is left in one shared flags object that the next call clears, so it has to be read
// before another field opens.
TextFieldFlags flags;

class NavBarHandOver final : public TextFieldNavigation {
public:
    bool offer(int32_t code) override { return icon_bar(code); }
};
NavBarHandOver nav_bar_hand_over;

struct FieldBox {
    int32_t x1, y1, x2, y2;
};

void draw_field(const std::string& text, std::size_t cursor, const FieldBox& box, int32_t cursor_colour) {
    const ClipRect saved = clip_rect();
    const int32_t colour = get_colour();
    const int32_t w = box.x2 - box.x1 - 2;
    const int32_t fh = font_height();
    // Centres the glyph height in the box: rows 100 to 119 and a font 10 high give 105.
    const int32_t ty = box.y1 + (box.y2 - box.y1 + 1 - fh) / 2;
    set_clip_rect(box.x1 + 1, box.y1, box.x2 - 1, box.y2);
    set_colour(0);
    fill_rect(box.x1, box.y1, box.x2, box.y2);

    // Past the last character there is nothing to take a width from, so the cursor block gets a
    // fixed one.
    const int32_t cw = cursor == text.size() ? 6 : char_advance(static_cast<uint8_t>(text[cursor])) + 1;
    const int32_t tw = text_width(text);
    const int32_t before = text_width(std::string_view(text).substr(0, cursor));
    int32_t cx = 0;
    int32_t tx = 0;
    int32_t block_end = -1;
    if (tw <= w) {
        tx = box.x1 + 1;
        cx = cursor == 0 ? box.x1 + 1 : box.x1 + before;
    } else if (cursor == text.size()) {
        cx = box.x1 + w;
        block_end = box.x1 + w + 1 + cw;
        // For x1 = 10, w = 100 and a text 150 wide, tx is -38, so the text's last pixel falls on
        // 111, the right edge of the clip.
        tx = box.x1 - (tw - w) + 2;  // the end of the text stays in view
    } else if (cursor == 0) {
        cx = box.x1 + 1;
        tx = box.x1 + 2;
    } else if (before < w) {
        cx = box.x1 + before;
        tx = box.x1 + 1;
    } else {
        cx = box.x1 + w + 1;  // the cursor stays at the right edge
        tx = box.x1 - (before - w) + 2;
    }
    if (block_end < 0) block_end = cx + cw;
    set_colour(cursor_colour);
    // The block goes under the text, so the character at the cursor stays readable.
    fill_rect(cx, ty - 1, block_end, ty + fh);
    set_colour(colour);
    draw_text(text, tx, ty);

    // ClipRect holds exclusive right and bottom edges while set_clip_rect takes inclusive ones,
    // hence the - 1.
    set_clip_rect(saved.left, saved.top, saved.right - 1, saved.bottom - 1);
    present_rect(box.x1 + 1, box.y1, box.x2 - 1, box.y2);
}

bool takes_character(int type, int32_t code) {
    if (type == TEXT_FIELD_ANY) return true;
    if (type == TEXT_FIELD_DIGITS || type == TEXT_FIELD_DIGITS_FULL) return code >= '0' && code <= '9';
    return false;
}

bool hand_to_navigation(int32_t code) { return text_field_navigation_seam->offer(code); }

}  // namespace

Seam<TextFieldNavigation> text_field_navigation_seam(nav_bar_hand_over);
TextFieldNavigation& nav_bar_navigation() { return nav_bar_hand_over; }

TextFieldFlags& text_field_flags() { return flags; }

int edit_text_field(std::span<char> buffer, int32_t max_length, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                    int32_t cursor_colour, int type, TextFieldClickHandler on_click, bool navigation) {
    flags = {};
    // There is no room even for the NUL, and the size() - 1 below would wrap round.
    if (buffer.empty()) return 0;
    // The text never outgrows the caller's buffer and its NUL.
    const std::size_t limit =
        std::min<std::size_t>(static_cast<std::size_t>(std::max<int32_t>(max_length, 0)), buffer.size() - 1);
    std::string text(buffer.data(), strnlen(buffer.data(), buffer.size() - 1));
    const std::string original = text;
    // Typing 5 then gives "5" rather than "05". The original was copied first, so Esc brings the
    // "0" back.
    if ((type == TEXT_FIELD_DIGITS || type == TEXT_FIELD_DIGITS_FULL) && text == "0") text.clear();
    std::size_t cursor = text.size();
    const FieldBox box{x1, y1, x2, y2};
    const auto store = [&] {
        // Neither the first text, typing nor Esc takes the length past buffer.size() - 1, so the
        // NUL fits.
        std::memcpy(buffer.data(), text.data(), text.size());
        buffer[text.size()] = '\0';
    };
    store();

    int result = 0;
    bool done = false;
    draw_field(text, cursor, box, cursor_colour);
    while (!done) {
        int32_t code = poll_input();
        if (code == INPUT_NONE) {
            // The bar's tooltip follows the pointer while the player types.
            if (navigation) hand_to_navigation(code);
            continue;
        }
        // Done before the branches, so the inserted letter is already in its final case.
        if (code >= 'A' && code <= 'Z' && !input_modifiers().shift) code += 'a' - 'A';
        const bool shift = input_modifiers().shift;
        if (code >= KEY_MOD_F1 && code <= KEY_MOD_F1 + 11 && navigation) {
            if (hand_to_navigation(code)) {
                done = true;
                result = 1;
                flags.enter = true;
                flags.navigation = true;
                cursor = text.size();
            }
        } else if (code >= 32 && code <= 126 && text.size() < limit) {
            if (takes_character(type, code)) {
                text.insert(cursor, 1, static_cast<char>(code));
                ++cursor;
                // With a limit of 2, typing 1 and 2 ends the field at "12" with no Enter pressed;
                // the result stays 0.
                if (type == TEXT_FIELD_DIGITS_FULL && text.size() >= limit) {
                    done = true;
                    flags.enter = true;
                }
            }
        } else if (code == KEY_ENTER) {
            done = true;
            flags.enter = true;
        } else if (code == KEY_BACKSPACE) {
            if (cursor > 0) text.erase(--cursor, 1);
        } else if (code == KEY_LEFT) {
            if (cursor > 0) cursor = shift ? 0 : cursor - 1;
        } else if (code == KEY_RIGHT) {
            if (cursor < text.size()) cursor = shift ? text.size() : cursor + 1;
        } else if (code == KEY_ESC) {
            // The store() at the end of the loop puts this back into the caller's buffer.
            text = original;
            cursor = text.size();
            done = true;
            flags.esc = true;
        } else if (code == INPUT_LEFT_PRESS) {
            store();
            // The click handler is asked first; a press it accepts is not offered to the
            // navigation bar.
            if (on_click && on_click(buffer.data())) {
                done = true;
                result = 1;
                flags.enter = true;
            } else if (navigation && hand_to_navigation(code)) {
                done = true;
                result = 1;
                // A press sets navigation without enter, whereas a function key sets both.
                flags.navigation = true;
            }
            cursor = text.size();
        } else if (navigation) {
            hand_to_navigation(code);  // tooltips only
        }
        store();
        // Colour 0 is also the field's background, so the last repaint leaves no cursor behind.
        draw_field(text, cursor, box, done ? 0 : cursor_colour);
    }
    return result;
}

}  // namespace vlm2
