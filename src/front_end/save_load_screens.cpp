// The save and load screens share their frame, their list and their name
// field; they differ in their buttons and in what Enter and Esc stand for.
// The list shows the save directory as the last listing left it.
#include "front_end/save_load_screens.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "common/fixed_text.h"
#include "records/calendar.h"
#include "records/club_records.h"
#include "records/manager_slot.h"
#include "records/message_queues.h"
#include "records/number_text.h"
#include "setup/saved_game.h"
#include "setup/saved_game_checks.h"
#include "shell/dos/clock.h"
#include "shell/dos/input.h"
#include "shell/dos/pointer.h"
#include "shell/dos/screen.h"
#include "shell/toolkit/desk_state.h"
#include "shell/toolkit/layout.h"
#include "shell/toolkit/message_box.h"
#include "shell/toolkit/screen_codes.h"
#include "shell/toolkit/text.h"
#include "shell/toolkit/text_field.h"
#include "shell/toolkit/widgets.h"

namespace vlm2 {

// Runs the save dialog and the load dialog through one loop. It lists the saved games, draws the
// panel, then lets the user type in the name field until a key or a button ends the typing, and
// acts on that button. The field's hook is passed no screen, so the open screen and the button hit
// travel through two file-level variables set around each edit. The button handlers return 1 or 0
// to close the screen and -1 to stay open. With 1, the current save header and the slot names are
// already set for the caller, who does the actual saving or loading.
bool load_screen_new_game = false;

namespace {

// Ids must stay at 0 or above, because a negative `hooked_button` means that no button was hit.
enum ListButton : int32_t {
    LIST_ENTRIES = 1,
    LIST_UP = 50,
    LIST_DOWN = 51,
    LIST_QUIT = 99,     // "Quit" / "Cancel"
    LIST_ACCEPT = 100,  // "Save" / "Load"
    LIST_OTHER = 101,   // "Continue" / "New Game"
    LIST_DELETE = 102,
    LIST_RESTART = 103,
    LIST_RESIGN = 104,
    LIST_SWITCH = 200,
};

// The button search is given a bare pointer with no length, so a table needs at least one of these
// after its last button.
constexpr HotspotButton TABLE_END{-1, 0, 0, 0, 0, NO_HOT_KEY};
// One area covers the whole list: ten rows of 17 pixels from y 167 to 336. `pick_entry` works out
// the row from the pointer, so row height and start must agree there and in `draw_entries`.
constexpr HotspotButton BUTTON_ENTRIES{60, 167, 560, 336, LIST_ENTRIES, NO_HOT_KEY};
constexpr HotspotButton BUTTON_UP{562, 160, 580, 176, LIST_UP, NO_HOT_KEY};
constexpr HotspotButton BUTTON_DOWN{562, 322, 580, 339, LIST_DOWN, NO_HOT_KEY};
constexpr HotspotButton BUTTON_QUIT{429, 392, 589, 416, LIST_QUIT, NO_HOT_KEY};
constexpr HotspotButton BUTTON_ACCEPT{59, 366, 210, 388, LIST_ACCEPT, NO_HOT_KEY};
constexpr HotspotButton BUTTON_OTHER{59, 392, 210, 416, LIST_OTHER, NO_HOT_KEY};
constexpr HotspotButton BUTTON_DELETE{429, 366, 589, 388, LIST_DELETE, NO_HOT_KEY};
constexpr HotspotButton BUTTON_RESTART{245, 392, 395, 416, LIST_RESTART, NO_HOT_KEY};
constexpr HotspotButton BUTTON_RESIGN{245, 366, 395, 388, LIST_RESIGN, NO_HOT_KEY};
// A spot three pixels wide and two high at the left edge, with nothing drawn on it here. A hit
// switches the list's last column between date and slot number.
constexpr HotspotButton BUTTON_SWITCH{0, 478, 2, 479, LIST_SWITCH, NO_HOT_KEY};

// Restart and Resign are absent, and `act_on_load_button` has no case for them.
constexpr std::array<HotspotButton, 11> LOAD_BUTTONS = {BUTTON_ENTRIES, BUTTON_UP,    BUTTON_DOWN,   BUTTON_QUIT,
                                                        BUTTON_ACCEPT,  BUTTON_OTHER, BUTTON_DELETE, BUTTON_SWITCH,
                                                        TABLE_END,      TABLE_END,    TABLE_END};
constexpr std::array<HotspotButton, 11> SAVE_BUTTONS = {BUTTON_ENTRIES, BUTTON_UP,    BUTTON_DOWN,   BUTTON_QUIT,
                                                        BUTTON_ACCEPT,  BUTTON_OTHER, BUTTON_DELETE, BUTTON_RESTART,
                                                        BUTTON_SWITCH,  TABLE_END,    TABLE_END};
// With more than one manager in play the save screen also offers "Resign".
constexpr std::array<HotspotButton, 11> SAVE_BUTTONS_WITH_RESIGN = {
    BUTTON_ENTRIES, BUTTON_UP,      BUTTON_DOWN,   BUTTON_QUIT,   BUTTON_ACCEPT, BUTTON_OTHER,
    BUTTON_DELETE,  BUTTON_RESTART, BUTTON_RESIGN, BUTTON_SWITCH, TABLE_END};

// The panel comes first because the later records are drawn over it. Only the four outer bars that
// both screens show are here; `draw_list_screen` adds the middle ones on the save screen. The
// second style record puts the button style back to 0 after the bars.
constexpr std::array<LayoutRecord, 13> LIST_SCREEN_LAYOUT = {{
    layout_record(40, 60, 600, 419, LayoutKind::Panel),
    layout_record(40, 60, 600, 89, LayoutKind::Tiles),
    layout_record(40, 90, 600, -1, LayoutKind::HRule),
    layout_record(40, 359, 600, 419, LayoutKind::TilesAlt),
    layout_record(40, 359, 600, -1, LayoutKind::HRule),
    layout_record(3, 0, 0, 0, LayoutKind::SetButtonStyle),
    layout_record(60, 368, 210, 0, LayoutKind::ButtonBar),
    layout_record(430, 368, 580, 0, LayoutKind::ButtonBar),
    layout_record(60, 395, 210, 0, LayoutKind::ButtonBar),
    layout_record(430, 395, 580, 0, LayoutKind::ButtonBar),
    layout_record(0, 0, 0, 0, LayoutKind::SetButtonStyle),
    LAYOUT_END,
    LAYOUT_END,
}};

// The state of one showing of a screen. It lives on the stack of the function that shows it, so a
// name, pick or scroll position does not carry over to the next showing.
struct ListScreen {
    bool saving = false;
    // Room for 15 characters and the closing NUL, which the edit limit and the copy in
    // `pick_entry` both respect.
    std::array<char, SAVE_NAME_MAX + 1> name{};
    // Index of the first visible entry. Scrolling keeps it from 0 to the count less ten: with 14
    // games it goes no further than 4.
    int top = 0;
    // The entry of a first click that may become a double click, or -1 when the next click must
    // count as a first one.
    int last_clicked = -1;
    int picked = -1;  // the load screen's picked entry
    bool show_slots = false;
    // Points at one of the constant tables above, so there is nothing to free.
    const HotspotButton* buttons = nullptr;
};

// The screen whose name field is being typed in, for the field's hook.
const ListScreen* active_screen = nullptr;
// The id the hook found during the current edit, reset to -1 before each one so that an old click
// is not acted on twice.
int32_t hooked_button = -1;

// Stops at the first NUL but reads no further than `bytes`, so a field filled to its last byte
// needs no terminator.
std::string_view field_text(const char* field, std::size_t bytes) { return {field, strnlen(field, bytes)}; }

// An out-of-range club gives an empty name, which is then also what goes into the save header.
std::string_view current_club_name() {
    const int32_t club = current_slot().club;
    if (club < 0 || club >= ALL_CLUBS) return {};
    return text_of(clubs[static_cast<std::size_t>(club)].name);
}

// Limits the text to its column so that a long name does not run into the next one. The height is
// left open, and the caller's clip rectangle is put back afterwards.
void draw_clipped(std::string_view text, int32_t x, int32_t y, int32_t left, int32_t right) {
    const ClipRect saved = clip_rect();
    set_clip_rect(left, 0, right, SCREEN_H - 1);
    draw_text(text, x, y);
    // The saved rectangle's right and bottom lie one past the last pixel, while `set_clip_rect`
    // takes the last pixel itself. Without the - 1 each call would widen the clip by a pixel.
    set_clip_rect(saved.left, saved.top, saved.right - 1, saved.bottom - 1);
}

// A team name as it may show: printable characters of code page 437 only
// (the data files' club names have accented letters).
std::string_view shown_name(std::string_view text) {
    for (const char c : text) {
        // The cast matters where `char` is signed: an accented letter such as 0x82 would be
        // negative and fail the test for control characters.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) return DAMAGED_HEADER_TEXT;
    }
    return text;
}

// A game name as it may show: only what the name field takes (32..126), as
// every saved game's name was typed there.
std::string_view shown_game_name(std::string_view text) {
    // One bad byte replaces the whole name, so `set_header_to_chosen_game` can recognise the
    // substitute with a single comparison.
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte > 0x7E) return DAMAGED_HEADER_TEXT;
    }
    return text;
}

// Leaves the dialog text colour set, which the texts drawn into the box afterwards rely on.
void draw_box(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    set_colour(0);
    fill_rect(x1, y1, x2, y2);
    set_colour(DIALOG_TEXT_COLOUR);
}

// The name box and, on the save screen, the current team and today; on the
// load screen the picked entry's team and date.
void draw_name_boxes(const ListScreen& s) {
    // The boxes are filled before anything is written, which wipes the text of the previous pick.
    draw_box(60, 122, 227, 138);
    draw_text(field_text(s.name.data(), s.name.size()), 62, 124);
    draw_box(237, 122, 422, 138);
    draw_box(432, 122, 562, 138);
    // `texts.when` points into this buffer, so it has to last until the date is drawn.
    std::array<char, DATE_TEXT_SIZE> date{};
    if (s.saving) {
        draw_clipped(current_club_name(), 238, 124, 238, 421);
        draw_clipped(format_date_short(date, calendar.day, calendar.season), 433, 124, 433, 561);
    } else if (s.picked >= 0 && s.picked < save_directory_count) {
        // Asks for the date even while the list shows slot numbers.
        const ListedSaveTexts texts =
            listed_save_texts(save_directory[static_cast<std::size_t>(s.picked)], false, date);
        draw_clipped(texts.team_name, 238, 124, 238, 421);
        draw_clipped(texts.when, 433, 124, 433, 561);
    }
}

void draw_entries(const ListScreen& s) {
    // Clears all ten rows first, so a list that has become shorter leaves no old entries behind.
    draw_box(61, 161, 560, 339);
    // Shared by the rows: each is drawn before the next one overwrites the buffer. It is sized for
    // the longer of a date and a number.
    std::array<char, std::max(DATE_TEXT_SIZE, NUMBER_TEXT_SIZE)> when{};
    for (int k = 0; k < SAVE_LIST_ROWS; ++k) {
        const int entry = s.top + k;
        if (entry >= save_directory_count) break;
        const ListedSaveTexts texts =
            listed_save_texts(save_directory[static_cast<std::size_t>(entry)], s.show_slots, when);
        // Row 0 is at y 167 and row 9 at y 320, the same steps that `pick_entry` divides by.
        const int32_t y = 167 + 17 * k;
        draw_clipped(texts.game_name, 62, y, 62, 236);
        draw_clipped(texts.team_name, 238, y, 238, 421);
        draw_clipped(texts.when, 433, y, 433, 559);
    }
}

// Brings just the list and its arrows to the screen, enough after scrolling or switching the
// column.
void present_entries() { present_rect(60, 160, 580, 340); }

// Draws without presenting. The first showing follows it with `show_screen`, later ones with
// `present_screen` through `redraw_whole`.
void draw_list_screen(const ListScreen& s) {
    set_draw_target(0);
    set_clip_rect(0, 0, SCREEN_W - 1, SCREEN_H - 1);
    draw_file_list_frame();
    set_colour(DIALOG_TEXT_COLOUR);
    draw_title_text_centred(s.saving ? "Save Game" : "Load Game", 320, 70);
    draw_frame(60, 160, 580, 340);
    draw_entries(s);
    // The two lines at x 561 and 562 divide the rows from the arrows. The list box is filled up to
    // x 560, so redrawing the entries alone leaves them standing.
    set_colour(48);
    draw_line(561, 160, 561, 340);
    set_colour(0);
    draw_line(562, 160, 562, 340);
    set_colour(DIALOG_TEXT_COLOUR);
    draw_icon(14, 565, 162);
    draw_icon(15, 565, 324);

    set_colour(DIALOG_TEXT_COLOUR);
    if (s.saving) {
        draw_text_centred("Save", 135, 372);
        draw_text_centred("Delete", 505, 372);
        draw_text_centred("Continue", 135, 399);
        draw_text_centred("Quit", 505, 399);
        draw_button(DIALOG_BUTTONS, 245, 395, 395, "Restart", 320, 399);
        // The same condition picks the button table in `run_list_screen`. If the two differed, the
        // bar would be drawn but dead, or live but not shown.
        if (manager_count > 1) draw_button(DIALOG_BUTTONS, 245, 368, 395, "Resign", 320, 372);
    } else {
        draw_text_centred("Load", 135, 372);
        draw_text_centred("Delete", 505, 372);
        draw_text_centred("New Game", 135, 399);
        draw_text_centred("Cancel", 505, 399);
    }
    draw_text("Game Name", 60, 102);
    draw_text("Team", 237, 102);
    draw_text("Date", 432, 102);
    draw_name_boxes(s);
}

// The bar behind a button of the table, pressed for a moment.
void press_list_button(const ListScreen& s, int32_t id) {
    // `x1`, `y1` and `x2` place the bar, `cx` is the middle of its label and `ty` the label's y.
    struct Bar {
        int32_t id, x1, y1, x2, cx, ty;
        std::string_view save_text, load_text;
    };
    // Places and labels repeat those of `draw_list_screen`, so a button moved there has to move
    // here too, or it would jump when pressed.
    static constexpr std::array<Bar, 6> BARS = {{
        {LIST_ACCEPT, 60, 368, 210, 135, 372, "Save", "Load"},
        {LIST_DELETE, 430, 368, 580, 505, 372, "Delete", "Delete"},
        {LIST_OTHER, 60, 395, 210, 135, 399, "Continue", "New Game"},
        {LIST_QUIT, 430, 395, 580, 505, 399, "Quit", "Cancel"},
        {LIST_RESTART, 245, 395, 395, 320, 399, "Restart", ""},
        {LIST_RESIGN, 245, 368, 395, 320, 372, "Resign", ""},
    }};
    for (const Bar& b : BARS) {
        if (b.id != id) continue;
        set_colour(DIALOG_TEXT_COLOUR);
        press_button_centred(DIALOG_BUTTONS, b.x1, b.y1, b.x2, s.saving ? b.save_text : b.load_text, b.cx, b.ty);
    }
}

// Needed after a message or question box, which has covered part of the dialog.
void redraw_whole(const ListScreen& s) {
    draw_list_screen(s);
    present_screen();
}

// Must run before `set_save_slot_names`, which is called without a name of its own.
void set_header_name(const ListScreen& s) {
    set_text(current_save_header.game_name, field_text(s.name.data(), s.name.size()));
}

// The game Load and Delete act on: the one typed, or the picked entry whose
// damaged name the field shows as "damaged", by the name it really has.
void set_header_to_chosen_game(const ListScreen& s) {
    set_header_name(s);
    if (s.picked < 0 || s.picked >= save_directory_count) return;
    const SaveHeader& picked = save_directory[static_cast<std::size_t>(s.picked)];
    const std::string_view name = text_of(picked.game_name);
    // An entry whose name holds a control character shows as "damaged". While the field still says
    // so, the header takes the real bytes, since the shown word would not find the game. Once the
    // user types something else the texts differ and the typed name stands, although `picked` is
    // still set.
    if (shown_game_name(name) != name && field_text(s.name.data(), s.name.size()) == DAMAGED_HEADER_TEXT)
        set_text(current_save_header.game_name, name);
}

// Delete: the typed game, after asking; the list then starts from the top.
void delete_typed_game(ListScreen& s) {
    set_header_to_chosen_game(s);
    // The empty name is tested first, so no slot is looked up for it. A result of 0 from the
    // lookup means that no game has that name.
    if (s.name[0] == '\0' || set_save_slot_names() == 0) {
        message_box(NO_SUCH_SAVE_TEXT);
    } else if (confirm_file_action(1) == 1) {
        delete_save_slot();
        // The directory is read again because an entry has gone. The old scroll, pick and click
        // positions are indexes into the former list, so they are reset with it.
        list_saved_games();
        s.top = 0;
        s.picked = -1;
        s.last_clicked = -1;
        s.name.fill('\0');
    }
    // Reached on every outcome, as each of them has put a box over the screen.
    redraw_whole(s);
}

// The current manager resigns: he leaves at the next desk round, his
// newspaper holding only the story of his going.
void resign_current_manager() {
    ManagerSlot& ms = current_slot();
    // Emptied before `push_news` below, so that the resignation becomes the sole item.
    ms.news_count = 0;
    ms.leaving = 1;
    NewsItem item = blank_news_item();
    item.club1 = 255;
    item.club2 = 255;
    item.story1 = RESIGNATION_STORY;
    item.story2 = RESIGNATION_STORY_BELOW;
    item.story3 = -1;
    item.kind = 2;
    push_news(item);
}

// With `drawn_room` at -1 no room counts as drawn, so the main room is not taken for one already
// on the screen.
void back_to_main_screen() {
    DeskState& desk = desk_state();
    desk.room = ROOM_MAIN;
    desk.hotspot = 0;
    desk.drawn_room = -1;
}

// What the save screen does with a button: 1 or 0 ends it with that
// result, -1 keeps it open.
int act_on_save_button(ListScreen& s, int32_t id) {
    switch (id) {
        case LIST_ACCEPT: {
            press_list_button(s, id);
            // Tested before the header is touched, so a refused save leaves it as it was.
            if (s.name[0] == '\0') {
                message_box(SAVE_NAME_NEEDED_TEXT);
                redraw_whole(s);
                return -1;
            }
            // Name, team and date all go into the header before the lookup, so it is complete when
            // the function returns 1.
            set_header_name(s);
            set_text(current_save_header.team_name, current_club_name());
            current_save_header.day = calendar.day;
            current_save_header.season = calendar.season;
            // A result of 1 means a game of that name exists, and then the user must agree to
            // replace it. A new name is not asked about.
            if (set_save_slot_names() == 1 && confirm_file_action(0) == 0) {
                redraw_whole(s);
                return -1;
            }
            // The caller writes the file after this returns, so the busy pointer is set for that
            // wait.
            set_pointer_busy();
            return 1;
        }
        case LIST_OTHER:
            press_list_button(s, id);
            back_to_main_screen();
            return 0;
        // Gives 0 like Continue, but leaves the desk's room alone; that is what tells the two
        // apart for the caller.
        case LIST_QUIT:
            press_list_button(s, id);
            return 0;
        case LIST_RESTART:
            press_list_button(s, id);
            desk_state().room = ROOM_FRONT_END;
            return 0;
        case LIST_RESIGN:
            // Repeats the condition under which the button is offered, so a lone manager cannot
            // resign.
            if (manager_count <= 1) return -1;
            press_list_button(s, id);
            // Either answer leads back to the main room; a "no" merely skips the resignation.
            if (ask_are_you_sure()) resign_current_manager();
            back_to_main_screen();
            return 0;
        default:
            return -1;
    }
}

// Returns as `act_on_save_button` does: 1 or 0 to close the screen, -1 to keep it open.
int act_on_load_button(ListScreen& s, int32_t id) {
    switch (id) {
        case LIST_ACCEPT:
            press_list_button(s, id);
            set_header_to_chosen_game(s);
            // A game must already exist here, so an empty name and an unknown one end in the same
            // message.
            if (s.name[0] != '\0' && set_save_slot_names() == 1) {
                set_pointer_busy();
                return 1;
            }
            message_box(NO_SUCH_SAVE_TEXT);
            redraw_whole(s);
            return -1;
        case LIST_OTHER:
            press_list_button(s, id);
            // New Game and Cancel both return 0, and this flag is how the caller tells them apart.
            load_screen_new_game = true;
            return 0;
        case LIST_QUIT:
            press_list_button(s, id);
            return 0;
        default:
            return -1;
    }
}

// A click in the list picks the entry under the pointer; a second click on
// it while the short timer runs stands for Save / Load.
bool pick_entry(ListScreen& s) {
    const int32_t y = pointer_state().y;
    // The pointer is read afresh here and may have moved since the hit, so a place above the first
    // row is turned away instead of giving a wrong row.
    if (y < 167) return false;
    // With `top` at 3 and y at 201, (201 - 167) / 17 is 2, so entry 5 is picked.
    const int entry = (y - 167) / 17 + s.top;
    // Turns away the blank rows below the last game and anything beyond the tenth row.
    if (entry >= save_directory_count || entry >= s.top + SAVE_LIST_ROWS) return false;
    if (entry == s.last_clicked && short_timer_running()) {
        stop_short_timer();
        // Forgotten after a double click, so that a third quick click starts a new pair.
        s.last_clicked = -1;
        return true;
    }
    s.last_clicked = entry;
    s.picked = entry;
    const std::string_view picked = shown_game_name(text_of(save_directory[static_cast<std::size_t>(entry)].game_name));
    s.name.fill('\0');
    // The field has just been zeroed and at most 15 characters are copied, so the name stays
    // NUL-terminated.
    std::memcpy(s.name.data(), picked.data(), std::min(picked.size(), s.name.size() - 1));
    start_short_timer();
    draw_name_boxes(s);
    present_rect(60, 122, 562, 138);
    return false;
}

// Loops until a handler gives 0 or 1, which becomes the result of the whole screen.
int run_list_screen(ListScreen& s) {
    list_saved_games();
    s.buttons =
        s.saving ? (manager_count > 1 ? SAVE_BUTTONS_WITH_RESIGN.data() : SAVE_BUTTONS.data()) : LOAD_BUTTONS.data();
    draw_list_screen(s);
    show_screen();
    for (;;) {
        // Set just for the length of the edit. Outside it the hook finds no screen and reports no
        // hit.
        active_screen = &s;
        hooked_button = -1;
        set_colour(DIALOG_TEXT_COLOUR);
        edit_text_field(s.name, SAVE_NAME_MAX, 60, 122, 227, 138, 16, TEXT_FIELD_ANY, list_screen_button_hook, false);
        active_screen = nullptr;
        const TextFieldFlags flags = text_field_flags();
        // A button hit goes before the keys: Enter and Esc count only when the hook found nothing.
        int32_t id = hooked_button;
        if (id < 0 && flags.enter) id = LIST_ACCEPT;
        // Esc means Continue on the save screen, which also moves the desk to the main room, and
        // Cancel on the load screen.
        if (id < 0 && flags.esc) id = s.saving ? LIST_OTHER : LIST_QUIT;
        // An edit that ended without a button, Enter or Esc simply starts again with the name
        // kept.
        if (id < 0) continue;

        if (id == LIST_UP || id == LIST_DOWN) {
            press_icon(id == LIST_UP ? 14 : 15, 565, id == LIST_UP ? 162 : 324);
            if (id == LIST_UP && s.top > 0) --s.top;
            if (id == LIST_DOWN && s.top + SAVE_LIST_ROWS < save_directory_count) ++s.top;
            draw_entries(s);
            present_entries();
            continue;
        }
        if (id == LIST_SWITCH) {
            s.show_slots = !s.show_slots;
            draw_entries(s);
            present_entries();
            continue;
        }
        if (id == LIST_ENTRIES) {
            // A first click has only filled the name field. A double click goes on as Save or
            // Load, through the same path as the button.
            if (!pick_entry(s)) continue;
            id = LIST_ACCEPT;
        }
        // Handled here and not in the two handlers because it works alike on both screens and does
        // not close them.
        if (id == LIST_DELETE) {
            press_list_button(s, id);
            delete_typed_game(s);
            continue;
        }
        const int result = s.saving ? act_on_save_button(s, id) : act_on_load_button(s, id);
        if (result >= 0) return result;
    }
}

}  // namespace

ListedSaveTexts listed_save_texts(const SaveHeader& header, bool show_slot, std::span<char> buffer) {
    ListedSaveTexts texts{shown_game_name(text_of(header.game_name)), shown_name(text_of(header.team_name)), {}};
    // The day and season are tested before they are formatted, so `format_date_short` is not
    // handed a date outside the game's range. A slot number is shown as it stands.
    if (show_slot)
        texts.when = int_to_text(header.slot, buffer);
    else if (header.day < 0 || header.day > SAVE_LAST_DAY || header.season < 0 || header.season > SAVE_SEASON_LIMIT)
        texts.when = DAMAGED_HEADER_TEXT;
    else
        texts.when = format_date_short(buffer, header.day, header.season);
    return texts;
}

void draw_file_list_frame() { draw_layout(LIST_SCREEN_LAYOUT); }

bool list_screen_button_hook(const char*) {
    if (active_screen == nullptr || active_screen->buttons == nullptr) return false;
    // Keeps the id for `run_list_screen`; the return value can only tell the field to stop.
    hooked_button = hit_button_table(active_screen->buttons);
    return hooked_button >= 0;
}

int show_save_game_screen() {
    ListScreen s;
    s.saving = true;
    return run_list_screen(s);
}

int show_load_game_screen() {
    // Cleared at the start, because the flag would otherwise keep the choice of an earlier
    // showing.
    load_screen_new_game = false;
    ListScreen s;
    return run_list_screen(s);
}

}  // namespace vlm2
