// "Player And Team Custom Data Files": the sets of the game directory in a
// list of ten, a name typed or picked from it, and Load, Save, Delete and
// Cancel, drawn over the front end's picture.
#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "common/fixed_text.h"
#include "front_end/custom_data_screens.h"
#include "front_end/front_end.h"
#include "front_end/save_load_screens.h"
#include "setup/custom_data.h"
#include "shell/dos/clock.h"
#include "shell/dos/input.h"
#include "shell/dos/pointer.h"
#include "shell/dos/screen.h"
#include "shell/toolkit/message_box.h"
#include "shell/toolkit/text.h"
#include "shell/toolkit/text_field.h"
#include "shell/toolkit/widgets.h"

namespace vlm2 {

namespace {

// Runs a screen whose resting state is typing in the name box: a click on a listed button or a key
// ends the typing, the loop acts on it and then returns to the box. The click reaches the loop
// through two file-level variables, because the text field's hook is given no screen state. Load,
// Save and Delete work on the name in the box, which goes into the shared set header before its
// slot is looked up. A list click fills the box, and a quick second one becomes Load. A successful
// Load or Save closes the screen, as Cancel and Esc do.
enum CustomButton : int32_t {
    CUSTOM_LIST = 1,
    CUSTOM_UP = 50,
    CUSTOM_DOWN = 51,
    CUSTOM_CANCEL = 99,
    CUSTOM_LOAD = 100,
    CUSTOM_SAVE = 101,
    CUSTOM_DELETE = 102,
};

// The row starting with -1 ends the table, which is handed over as a bare pointer without a
// length. The list's y range, 167 to 336, is exactly ten rows of 17 pixels, the spacing that
// draw_entries and pick_entry also use.
constexpr std::array<HotspotButton, 8> CUSTOM_BUTTONS = {{
    {175, 167, 445, 336, CUSTOM_LIST, NO_HOT_KEY},
    {447, 160, 465, 176, CUSTOM_UP, NO_HOT_KEY},
    {447, 322, 465, 339, CUSTOM_DOWN, NO_HOT_KEY},
    {429, 392, 589, 416, CUSTOM_CANCEL, NO_HOT_KEY},
    {59, 366, 210, 388, CUSTOM_LOAD, NO_HOT_KEY},
    {59, 392, 210, 416, CUSTOM_SAVE, NO_HOT_KEY},
    {429, 366, 589, 388, CUSTOM_DELETE, NO_HOT_KEY},
    {-1, 0, 0, 0, 0, NO_HOT_KEY},
}};

// Ten rows and names of 15 characters, as on the save and load screens.
constexpr int LIST_ROWS = SAVE_LIST_ROWS;
constexpr int SET_NAME_MAX = SAVE_NAME_MAX;
constexpr int32_t CURSOR_COLOUR = 16;

struct CustomScreen {
    // One character longer than the longest name, so that a zero byte still follows a full one.
    std::array<char, SET_NAME_MAX + 1> name{};
    int top = 0;
    // An index into custom_data_list, not a row on the screen, so the same row after scrolling
    // counts as a different entry; -1 when no first click is waiting for its second.
    int last_clicked = -1;
};

// True just while the text field runs, so that the hook refuses clicks at other times.
bool screen_active = false;
int32_t hooked_button = -1;

std::string_view typed_name(const CustomScreen& s) { return {s.name.data(), strnlen(s.name.data(), s.name.size())}; }

bool names_default(const CustomScreen& s) { return same_text_ignoring_case(typed_name(s), DEFAULT_SET_TEXT); }

void draw_entries(const CustomScreen& s) {
    set_colour(0);
    // The list area is cleared first, because with fewer than ten sets the lower rows are not
    // drawn over.
    fill_rect(176, 161, 445, 339);
    set_colour(DIALOG_TEXT_COLOUR);
    const ClipRect saved = clip_rect();
    set_clip_rect(176, 0, 444, SCREEN_H - 1);
    for (int k = 0; k < LIST_ROWS; ++k) {
        const int entry = s.top + k;
        if (entry >= custom_data_count) break;
        draw_text(text_of(custom_data_list[static_cast<std::size_t>(entry)].name), 177, 167 + 17 * k);
    }
    // The saved right and bottom lie one past the last pixel, while set_clip_rect takes the last
    // pixel itself; without the -1 the clip would grow with each redraw.
    set_clip_rect(saved.left, saved.top, saved.right - 1, saved.bottom - 1);
}

// The name box, black, inside a light frame like the list's, so that it
// stands out from the dark panel.
void draw_name_box(const CustomScreen& s) {
    draw_frame(175, 122, 442, 138);
    set_colour(0);
    fill_rect(175, 122, 442, 138);
    set_colour(DIALOG_TEXT_COLOUR);
    draw_text(typed_name(s), 177, 124);
}

void draw_custom_screen(const CustomScreen& s) {
    set_draw_target(0);
    set_clip_rect(0, 0, SCREEN_W - 1, SCREEN_H - 1);
    // Without a picture the old pixels stay, and the panel is drawn over them.
    if (const uint8_t* picture = picture_buffer()) copy_image_to_buffer(picture);
    draw_file_list_frame();
    set_colour(DIALOG_TEXT_COLOUR);
    draw_title_text_centred("Player And Team Custom Data Files", 320, 70);
    draw_frame(175, 160, 465, 340);
    draw_entries(s);
    set_colour(48);
    draw_line(446, 160, 446, 340);
    set_colour(0);
    draw_line(447, 160, 447, 340);
    draw_icon(14, 450, 162);
    draw_icon(15, 450, 324);
    set_colour(DIALOG_TEXT_COLOUR);
    draw_text_centred("Load", 135, 372);
    draw_text_centred("Delete", 505, 372);
    draw_text_centred("Save", 135, 399);
    draw_text_centred("Cancel", 505, 399);
    draw_text("Name", 175, 102);
    draw_name_box(s);
}

void redraw_whole(const CustomScreen& s) {
    draw_custom_screen(s);
    present_screen();
}

// Shows the button going down. An id without a bar draws nothing; a double click in the list
// arrives here already turned into Load.
void press_custom_button(int32_t id) {
    struct Bar {
        int32_t id, x1, y1, x2, cx, ty;
        std::string_view text;
    };
    static constexpr std::array<Bar, 4> BARS = {{
        {CUSTOM_LOAD, 60, 368, 210, 135, 372, "Load"},
        {CUSTOM_DELETE, 430, 368, 580, 505, 372, "Delete"},
        {CUSTOM_SAVE, 60, 395, 210, 135, 399, "Save"},
        {CUSTOM_CANCEL, 430, 395, 580, 505, 399, "Cancel"},
    }};
    for (const Bar& b : BARS) {
        if (b.id != id) continue;
        set_colour(DIALOG_TEXT_COLOUR);
        press_button_centred(DIALOG_BUTTONS, b.x1, b.y1, b.x2, b.text, b.cx, b.ty);
    }
}

// A message over the screen, which is then drawn again.
void tell(const CustomScreen& s, std::string_view text) {
    message_box(text);
    redraw_whole(s);
}

// set_custom_slot_name takes no argument, so the name has to be in the header before it is called.
void take_typed_name(const CustomScreen& s) { set_text(current_custom_header.name, typed_name(s)); }

// Load: true when the screen closes.
bool load_typed_set(CustomScreen& s) {
    // Tested before the header is touched: this name stands for the data files and is not looked
    // up as a saved set.
    if (names_default(s)) {
        set_pointer_busy();
        reload_default_data();  // a damaged file stops the front end
        set_pointer_arrow();
        return true;
    }
    take_typed_name(s);
    // The empty name is caught first, so the slot lookup does not run for it.
    if (s.name[0] == '\0' || set_custom_slot_name() == 0) {
        tell(s, NO_SUCH_SAVE_TEXT);
        return false;
    }
    set_pointer_busy();
    const int result = load_custom_data();
    set_pointer_arrow();
    if (result == CUSTOM_DATA_OK) return true;
    tell(s, result == CUSTOM_DATA_REFUSED ? CUSTOM_REFUSED_TEXT : CUSTOM_READ_FAILED_TEXT);
    return false;
}

// Save: true when the screen closes.
bool save_typed_set(CustomScreen& s) {
    if (s.name[0] == '\0') {
        tell(s, SAVE_NAME_NEEDED_TEXT);
        return false;
    }
    if (names_default(s)) {
        tell(s, SAVE_OVER_DEFAULT_TEXT);
        return false;
    }
    take_typed_name(s);
    // The question comes up just for a set that already exists; a new name goes straight to
    // saving. A refusal redraws the screen and keeps the typed name.
    if (set_custom_slot_name() == 1 && confirm_file_action(0) == 0) {
        redraw_whole(s);
        return false;
    }
    set_pointer_busy();
    const int result = save_custom_data();
    set_pointer_arrow();
    if (result == CUSTOM_DATA_OK) return true;
    tell(s, CUSTOM_SAVE_FAILED_TEXT);
    return false;
}

void delete_typed_set(CustomScreen& s) {
    if (names_default(s)) {
        tell(s, DELETE_DEFAULT_TEXT);
        return;
    }
    take_typed_name(s);
    if (s.name[0] == '\0' || set_custom_slot_name() == 0) {
        tell(s, NO_SUCH_SAVE_TEXT);
        return;
    }
    if (confirm_file_action(1) == 1) {
        delete_custom_data();
        // The list is read again after the deletion, and the scroll position and remembered click
        // are reset because they are indexes into the old list.
        list_custom_data();
        s.top = 0;
        s.last_clicked = -1;
        s.name.fill('\0');
    }
    redraw_whole(s);
}

// A click in the list copies the entry under the pointer into the box; a
// second click on it while the short timer runs stands for Load.
bool pick_entry(CustomScreen& s) {
    const int32_t y = pointer_state().y;
    // Needed before the division, which rounds towards zero: y 160 would give -7 / 17 = 0 and pick
    // the first row.
    if (y < 167) return false;
    // With top at 3, y 200 gives 33 / 17 = 1, so entry 4. The pointer is read after the click,
    // hence the range checks.
    const int entry = (y - 167) / 17 + s.top;
    if (entry >= custom_data_count || entry >= s.top + LIST_ROWS) return false;
    if (entry == s.last_clicked && short_timer_running()) {
        stop_short_timer();
        s.last_clicked = -1;
        return true;
    }
    s.last_clicked = entry;
    const std::string_view picked = text_of(custom_data_list[static_cast<std::size_t>(entry)].name);
    s.name.fill('\0');
    // At most 15 characters are copied into the zeroed array, which leaves the closing zero in
    // place.
    std::memcpy(s.name.data(), picked.data(), std::min(picked.size(), s.name.size() - 1));
    start_short_timer();
    draw_name_box(s);
    present_rect(175, 122, 442, 138);
    return false;
}

}  // namespace

// Returning true ends the typing. A click on no button returns false and the typing goes on.
bool custom_screen_button_hook(const char*) {
    if (!screen_active) return false;
    hooked_button = hit_button_table(CUSTOM_BUTTONS.data());
    return hooked_button >= 0;
}

void show_custom_data_screen() {
    CustomScreen s;
    list_custom_data();
    draw_custom_screen(s);
    present_screen();
    set_pointer_arrow();
    for (;;) {
        screen_active = true;
        hooked_button = -1;
        set_colour(DIALOG_TEXT_COLOUR);
        edit_text_field(s.name, SET_NAME_MAX, 175, 122, 442, 138, CURSOR_COLOUR, TEXT_FIELD_ANY,
                        custom_screen_button_hook, false);
        screen_active = false;
        int32_t id = hooked_button;
        // A hooked click takes precedence; Esc counts just when no button was hit.
        if (id < 0 && text_field_flags().esc) id = CUSTOM_CANCEL;
        if (id < 0) continue;  // Enter has no action of its own

        if (id == CUSTOM_UP || id == CUSTOM_DOWN) {
            press_icon(id == CUSTOM_UP ? 14 : 15, 450, id == CUSTOM_UP ? 162 : 324);
            if (id == CUSTOM_UP && s.top > 0) --s.top;
            // Stops when the last set is on the last row: with 12 sets, top goes no further than
            // 2.
            if (id == CUSTOM_DOWN && s.top + LIST_ROWS < custom_data_count) ++s.top;
            draw_entries(s);
            present_rect(175, 160, 465, 340);
            continue;
        }
        if (id == CUSTOM_LIST) {
            if (!pick_entry(s)) continue;
            // Falls through to the button code, so a double click also shows Load being pressed.
            id = CUSTOM_LOAD;
        }
        press_custom_button(id);
        if (id == CUSTOM_CANCEL) return;
        if (id == CUSTOM_LOAD && load_typed_set(s)) return;
        if (id == CUSTOM_SAVE && save_typed_set(s)) return;
        if (id == CUSTOM_DELETE) delete_typed_set(s);
    }
}

}  // namespace vlm2
