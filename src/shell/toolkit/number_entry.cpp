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

// Runs a modal loop that edits one number in a text field. run_number_entry builds a hotspot table
// from the buttons and arrows, then calls edit_text_field with number_entry_click as its callback.
// The callback records what a click meant in the shared `running`, and the loop reads it
// afterwards to edit again or fill the result. As there is one `running`, a second dialog cannot
// be nested inside the first.
constexpr int32_t ICON_DOWN = 24, ICON_UP = 25;
constexpr int32_t CURSOR_COLOUR = 11;
// The arrows' ids follow every button id a dialog uses.
constexpr int32_t ARROW_DOWN = 1000, ARROW_UP = 1001;

// The dialog being run, which the field's click callback works on.
struct Running {
    // Null while no dialog runs, which makes number_entry_click ignore clicks. It points at the
    // caller's object, so it must not outlast the run.
    const NumberEntry* entry = nullptr;
    std::vector<HotspotButton> hotspots;
    // The text rewritten by a click; the field takes it up when it is edited
    // again (the field writes its own text back as it ends).
    std::array<char, 12> rewritten{};
    int32_t button = 0;
    bool edit_again = false;
    bool clicked_away = false;
};
Running running;

ScreenRect hit_of(const ScreenRect& hit, int32_t x, int32_t y) {
    return hit.set() ? hit : ScreenRect{x, y, x + 12, y + 11};
}

}  // namespace

void draw_number_arrows(const NumberArrows& arrows) {
    draw_icon(ICON_DOWN, arrows.down_x, arrows.y);
    draw_icon(ICON_UP, arrows.up_x, arrows.y);
}

// The down arrow is tested first, so it takes a click where the two areas overlap.
int32_t number_arrow_at(const NumberArrows& arrows, int32_t x, int32_t y) {
    const ScreenRect down = hit_of(arrows.down_hit, arrows.down_x, arrows.y);
    const ScreenRect up = hit_of(arrows.up_hit, arrows.up_x, arrows.y);
    if (point_in_rect(x, y, down.x1, down.y1, down.x2, down.y2)) return -1;
    if (point_in_rect(x, y, up.x1, up.y1, up.x2, up.y2)) return 1;
    return 0;
}

void press_number_arrow(const NumberArrows& arrows, int32_t direction) {
    if (direction > 0)
        press_icon(ICON_UP, arrows.up_x, arrows.y);
    else if (direction < 0)
        press_icon(ICON_DOWN, arrows.down_x, arrows.y);
}

int32_t take_number_arrow(const NumberArrows& arrows, int32_t x, int32_t y) {
    const int32_t direction = number_arrow_at(arrows, x, y);
    press_number_arrow(arrows, direction);
    return direction;
}

// Just the sign of `direction` counts, and 0 still clamps. With value 95, step 10 and hi 100, an
// up step makes 105 and returns 100. `lo` must not exceed `hi`, as std::clamp requires.
int64_t step_number(int64_t value, int32_t direction, int64_t step, int64_t lo, int64_t hi) {
    return std::clamp(value + (direction > 0 ? step : direction < 0 ? -step : 0), lo, hi);
}

// The fill clears the remains of a longer number, and copying at most 11 characters keeps the last
// one as the terminator.
void set_number_entry_text(std::array<char, 12>& out, int64_t value) {
    out.fill('\0');
    if (value <= 0) return;
    const std::string t = std::to_string(value);
    std::memcpy(out.data(), t.data(), std::min(t.size(), out.size() - 1));
}

// True ends the current edit; false leaves the click unhandled here. Buttons are matched first,
// then the arrows, then the two optional rules for clicks elsewhere.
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
        const int32_t direction = id == ARROW_UP ? 1 : -1;
        press_number_arrow(e.arrows(), direction);
        // Widened to 64 bits so that the product and the sum cannot overflow 32 bits. Stepping
        // down by 50 from 20 gives -30, which the text then shows as empty.
        value += direction * int64_t{e.step};
    } else if (e.click_away_ends) {
        const PointerState& p = pointer_state();
        if (point_in_rect(p.x, p.y, e.box_x1, e.box_y1, e.box_x2, e.box_y2)) return false;
        running.clicked_away = true;
        return true;
    } else if (!e.bound_every_click) {
        return false;
    }
    // The upper bound alone is applied here, since zero and negative values come out as empty
    // text. With bound_every_click and max 500, "700" becomes "500" and "007" becomes "7"; both
    // differ from what was typed, so the edit restarts.
    set_number_entry_text(running.rewritten, std::min(value, e.max));
    if (arrow || std::string(text ? text : "") != running.rewritten.data()) {
        running.edit_again = true;
        return true;
    }
    return false;
}

NumberEntryResult run_number_entry(const NumberEntry& entry, int64_t value) {
    // Clears the button, flags and hotspots of the previous dialog, which would otherwise show up
    // in this result.
    running = Running{};
    running.entry = &entry;
    for (const DialogButton& b : entry.buttons) running.hotspots.push_back({b.x1, b.y1, b.x2, b.y2, b.id, NO_HOT_KEY});
    const ScreenRect down = hit_of(entry.down_hit, entry.down_x, entry.arrow_y);
    const ScreenRect up = hit_of(entry.up_hit, entry.up_x, entry.arrow_y);
    running.hotspots.push_back({down.x1, down.y1, down.x2, down.y2, ARROW_DOWN, NO_HOT_KEY});
    running.hotspots.push_back({up.x1, up.y1, up.x2, up.y2, ARROW_UP, NO_HOT_KEY});
    // The entry with x1 -1 ends the table. hit_button_table gets a bare pointer without a length,
    // so this must stay last.
    running.hotspots.push_back({-1, 0, 0, 0, 0, NO_HOT_KEY});

    if (!entry.drawn) {
        // The arrows first: a box that abuts an arrow frames over its edge.
        draw_number_arrows(entry.arrows());
        draw_framed_box(entry.box_x1, entry.box_y1, entry.box_x2, entry.box_y2);
        draw_dialog_buttons(entry.buttons);
        if (entry.shown.set())
            present_rect(entry.shown.x1, entry.shown.y1, entry.shown.x2, entry.shown.y2);
        else
            present_screen();
        if (entry.arrow_pointer) set_pointer_arrow();
    }

    const ScreenRect field = entry.field.set()
                                 ? entry.field
                                 : ScreenRect{entry.box_x1 + 1, entry.box_y1 + 1, entry.box_x2 - 1, entry.box_y2 - 1};
    NumberEntryResult result;
    set_number_entry_text(result.text, value);
    for (;;) {
        if (running.edit_again) result.text = running.rewritten;
        // Cleared before each edit so that, afterwards, it is set just when this edit's click
        // asked for another round. Left set, the loop would never end on Enter or Esc.
        running.edit_again = false;
        set_colour(entry.text_colour);
        edit_text_field(result.text, entry.digits, field.x1, field.y1, field.x2, field.y2, CURSOR_COLOUR,
                        TEXT_FIELD_DIGITS, number_entry_click, true);
        const TextFieldFlags flags = text_field_flags();
        // Tested before edit_again, so leaving through the navigation bar ends the dialog whatever
        // else is pending, with `button`, `esc` and `clicked_away` at their defaults.
        if (flags.navigation) {
            result.navigated = true;
            break;
        }
        if (running.edit_again) continue;
        result.esc = flags.esc;
        result.button = running.button;
        result.clicked_away = running.clicked_away;
        break;
    }
    running.entry = nullptr;
    return result;
}

}  // namespace vlm2
