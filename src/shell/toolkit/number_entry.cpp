// The number-entry dialog (see number_entry.h).
#include "shell/toolkit/number_entry.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "shell/dos/input.h"
#include "shell/dos/pointer.h"
#include "shell/dos/screen.h"
#include "shell/toolkit/text.h"
#include "shell/toolkit/text_field.h"
#include "shell/toolkit/widgets.h"

namespace vlm2 {

namespace {

constexpr int32_t ICON_DOWN = 24, ICON_UP = 25;
constexpr int32_t CURSOR_COLOUR = 11;
// The arrows' ids follow every button id a dialog uses.
constexpr int32_t ARROW_DOWN = 1000, ARROW_UP = 1001;

// The dialog being run, which the field's click callback works on.
struct Running {
    const NumberEntry* entry = nullptr;
    std::vector<HotspotButton> hotspots;
    // The text rewritten by a click; the field takes it up when it is edited
    // again (the field writes its own text back as it ends).
    std::array<char, 12> rewritten{};
    int32_t button = 0;
    bool edit_again = false;
};
Running running;

}  // namespace

void set_number_entry_text(std::array<char, 12>& out, int64_t value) {
    out.fill('\0');
    if (value <= 0) return;
    const std::string t = std::to_string(value);
    std::memcpy(out.data(), t.data(), std::min(t.size(), out.size() - 1));
}

bool number_entry_click(const char* text) {
    if (!running.entry) return false;
    const NumberEntry& e = *running.entry;
    int64_t value = text ? std::atoll(text) : 0;
    const int32_t id = hit_button_table(running.hotspots.data());
    for (const DialogButton& b : e.buttons) {
        if (b.id != id) continue;
        press_dialog_button(b);
        running.button = id;
        return true;
    }
    const bool arrow = id == ARROW_DOWN || id == ARROW_UP;
    if (arrow) {
        press_icon(id == ARROW_UP ? ICON_UP : ICON_DOWN, id == ARROW_UP ? e.up_x : e.down_x, e.arrow_y);
        value += id == ARROW_UP ? e.step : -e.step;
    } else if (!e.bound_every_click) {
        return false;
    }
    set_number_entry_text(running.rewritten, std::min(value, e.max));
    if (arrow || std::string(text ? text : "") != running.rewritten.data()) {
        running.edit_again = true;
        return true;
    }
    return false;
}

NumberEntryResult run_number_entry(const NumberEntry& entry, int64_t value) {
    running = Running{};
    running.entry = &entry;
    for (const DialogButton& b : entry.buttons) running.hotspots.push_back({b.x1, b.y1, b.x2, b.y2, b.id, NO_HOT_KEY});
    running.hotspots.push_back(
        {entry.down_x, entry.arrow_y, entry.down_x + 12, entry.arrow_y + 11, ARROW_DOWN, NO_HOT_KEY});
    running.hotspots.push_back({entry.up_x, entry.arrow_y, entry.up_x + 12, entry.arrow_y + 11, ARROW_UP, NO_HOT_KEY});
    running.hotspots.push_back({-1, 0, 0, 0, 0, NO_HOT_KEY});

    draw_framed_box(entry.box_x1, entry.box_y1, entry.box_x2, entry.box_y2);
    draw_icon(ICON_DOWN, entry.down_x, entry.arrow_y);
    draw_icon(ICON_UP, entry.up_x, entry.arrow_y);
    draw_dialog_buttons(entry.buttons);
    present_screen();
    set_pointer_arrow();

    NumberEntryResult result;
    set_number_entry_text(result.text, value);
    for (;;) {
        if (running.edit_again) result.text = running.rewritten;
        running.edit_again = false;
        set_colour(DIALOG_TEXT_COLOUR);
        edit_text_field(result.text, entry.digits, entry.box_x1 + 1, entry.box_y1 + 1, entry.box_x2 - 1,
                        entry.box_y2 - 1, CURSOR_COLOUR, TEXT_FIELD_DIGITS, number_entry_click, true);
        const TextFieldFlags flags = text_field_flags();
        if (flags.navigation) {
            result.navigated = true;
            break;
        }
        if (running.edit_again) continue;
        result.esc = flags.esc;
        result.button = running.button;
        break;
    }
    running.entry = nullptr;
    return result;
}

}  // namespace vlm2
