// The buttons of the small modal dialogs, over the hot-spot table of the
// input layer.
#include "shell/toolkit/dialog_buttons.h"

#include <vector>

#include "platform/host.h"
#include "shell/dos/input.h"
#include "shell/dos/screen.h"
#include "shell/toolkit/text.h"
#include "shell/toolkit/widgets.h"

namespace vlm2 {

namespace {

// Draws a dialog's buttons, then makes a hot-spot table of the enabled ones and polls until one is
// pressed. Labels are placed by the current font's height, so the same font has to be selected for
// drawing and for the press: a hot spot 20 rows high with a font of 10 puts the text at y1 + 5.
// Drawing and pressing both put the caller's colour back.
int32_t text_y(const DialogButton& b) { return b.y1 + (b.y2 - b.y1 + 1 - font_height()) / 2; }

void draw_one(const DialogButton& b) {
    set_colour(b.enabled ? DIALOG_TEXT_COLOUR : DIMMED_TEXT_COLOUR);
    draw_button(PLAIN_BUTTONS, b.x1, b.y1, b.x2, b.text, (b.x1 + b.x2) / 2, text_y(b));
}

}  // namespace

void press_dialog_button(const DialogButton& b) {
    const int32_t colour = get_colour();
    set_colour(DIALOG_TEXT_COLOUR);
    press_button_centred(PLAIN_BUTTONS, b.x1, b.y1, b.x2, b.text, (b.x1 + b.x2) / 2, text_y(b));
    set_colour(colour);
}

void draw_dialog_buttons(std::span<const DialogButton> buttons) {
    const int32_t colour = get_colour();
    for (const DialogButton& b : buttons) draw_one(b);
    set_colour(colour);
}

int32_t run_dialog_buttons(std::span<const DialogButton> buttons, bool esc_closes) {
    std::vector<HotspotButton> table;
    // Disabled buttons stay out of the table, so neither a click nor their hot key finds them.
    for (const DialogButton& b : buttons)
        if (b.enabled)
            table.push_back({b.x1, b.y1, b.x2, b.y2, b.id, b.hot_key ? static_cast<uint8_t>(b.hot_key) : NO_HOT_KEY});
    table.push_back({-1, 0, 0, 0, 0, NO_HOT_KEY});
    for (;;) {
        int32_t code = poll_input();
        if (code == KEY_ESC && esc_closes) return DIALOG_ESC;
        int32_t id = -1;
        // When Esc may not close the dialog it is not looked up as a hot key either, and the loop
        // just goes on.
        if (code > 0 && code != KEY_ESC)
            id = find_button_by_key(code, table.data());
        else if (code == INPUT_LEFT_PRESS)
            id = hit_button_table(table.data());
        if (id < 0) continue;
        for (const DialogButton& b : buttons) {
            if (b.id != id || !b.enabled) continue;
            press_dialog_button(b);
            return id;
        }
    }
}

}  // namespace vlm2
