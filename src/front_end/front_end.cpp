// The title screen, the title menu and the new game's choice screens. The
// title is composed once per run of the front end and kept in the picture
// buffer, so every choice screen is drawn over it and the menu comes back
// on a clean title.
#include "front_end/front_end.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>

#include "club/commercial_income.h"
#include "common/fixed_text.h"
#include "front_end/custom_data_screens.h"
#include "front_end/save_load_screens.h"
#include "platform/host.h"
#include "records/club_records.h"
#include "records/manager_slot.h"
#include "records/number_text.h"
#include "records/world.h"
#include "season/new_game.h"
#include "season/resume_game.h"
#include "setup/file_access.h"
#include "setup/game_file_checks.h"
#include "setup/history_files.h"
#include "setup/load_file.h"
#include "setup/recent_names.h"
#include "setup/save_blocks.h"
#include "setup/saved_game.h"
#include "setup/stadium_layout.h"
#include "setup/world_loading.h"
#include "shell/dos/clock.h"
#include "shell/dos/fonts.h"
#include "shell/dos/input.h"
#include "shell/dos/palette.h"
#include "shell/dos/pointer.h"
#include "shell/dos/screen.h"
#include "shell/dos/sound.h"
#include "shell/dos/startup.h"
#include "shell/toolkit/credits.h"
#include "shell/toolkit/desk_state.h"
#include "shell/toolkit/message_box.h"
#include "shell/toolkit/text.h"
#include "shell/toolkit/text_field.h"
#include "shell/toolkit/widgets.h"

namespace vlm2 {

namespace {

constexpr std::string_view NOTICE_TEXT =
    "This is a fantasy game.\n"
    "The use of real names for players, managers and clubs\n"
    "does not imply and should not be taken to imply\n"
    "~either\n"
    "that any players, managers or clubs\n"
    "referred to have endorsed this product\n"
    "~or\n"
    "that any of them have engaged or are liable to engage\n"
    "in any corrupt practice. The acceptance by a particular\n"
    "club of a bribe offered by you is entirely random.";

// Palette and colour numbers are handed as they are to select_palette and set_colour, so they mean
// something only together: the colours below are picked for the palette compose_title_screen
// selects.
constexpr int32_t TITLE_PALETTE = 7;
constexpr int32_t TAKEN_CLUB_COLOUR = 55;
constexpr int32_t LIST_BAR_COLOUR = 10;
constexpr int32_t HEADING_COLOUR = 11;
constexpr int32_t CURSOR_COLOUR = 16;

// "NAME: what is wrong" for the world file that stopped the front end.
std::string damaged_file;

// The world files a load is about to read, checked as at start-up: they can
// have changed since. A file that is not there is left to the load, which
// keeps its table as it was; a damaged one is refused and named.
bool world_files_sound(std::initializer_list<std::string_view> names) {
    // The first damaged file ends the check, so damaged_file names one file at a time. Success
    // does not clear damaged_file; a caller that needs a fresh answer clears it first, as
    // run_front_end and reload_default_data do.
    for (std::string_view name : names) {
        // Opened only to learn whether the file is there, and closed again before check_world_file
        // reads it for itself.
        std::FILE* probe = open_data_file(name);
        if (probe == nullptr) continue;
        std::fclose(probe);
        if (std::string why = check_world_file(name); !why.empty()) {
            damaged_file = why;
            return false;
        }
    }
    return true;
}

// Each choice screen calls this before it draws. It resets the target and the clip too, so a
// screen need not care what the last one left set. Without a picture buffer the copy is skipped
// and buffer 0 keeps what it had.
void restore_title() {
    set_draw_target(0);
    set_clip_rect(0, 0, SCREEN_W - 1, SCREEN_H - 1);
    if (const uint8_t* picture = picture_buffer()) copy_image_to_buffer(picture);
}

// Buffer B keeps the bare title picture: the panels of the choice screens
// darken that, so the notice does not show through them.
void keep_bare_picture_in_b() {
    // Without a second buffer nothing is loaded. The span's size is fixed at PICTURE_BYTES, so the
    // buffer must hold at least that much.
    if (uint8_t* bare = screen_buffer(1))
        load_picture("start.pic",
                     std::span<std::byte, PICTURE_BYTES>(reinterpret_cast<std::byte*>(bare), PICTURE_BYTES));
}

// The title picture with the version at the top right and the notice panel,
// kept in the picture buffer as the clean title.
void compose_title_screen() {
    // The order matters: the bare picture must be in buffer B before it is copied to the drawing
    // buffer, and the panel, which darkens from B, needs it there as well. The copy to the picture
    // buffer comes last, because whatever is drawn by then is what restore_title brings back.
    set_draw_target(0);
    set_clip_rect(0, 0, SCREEN_W - 1, SCREEN_H - 1);
    select_palette(TITLE_PALETTE);
    keep_bare_picture_in_b();
    copy_buffer_whole(1);
    select_font(&newfont);
    set_shadow_colours(HEADING_COLOUR, 1);
    // Centred on x = 600 by hand: a text 40 pixels wide starts at 600 - 20 = 580.
    draw_text_shadowed("Version", 600 - text_width("Version") / 2, 5);
    draw_text_shadowed("1.02", 600 - text_width("1.02") / 2, 17);
    draw_panel(110, 312, 530, 458);
    select_font(&newfont8);
    set_colour(DIALOG_TEXT_COLOUR);
    draw_text_lines_centred(NOTICE_TEXT, 320, 379, 13);
    // The larger part of the front end draws without choosing a font, so newfont is put back after
    // the notice.
    select_font(&newfont);
    // Anything drawn after this copy, such as the credits panel, is gone at the next
    // restore_title.
    if (uint8_t* picture = picture_buffer()) copy_buffer_to_image(picture);
}

// The title faded in with the credits scrolling in their panel until a key
// or a click (a key already waiting skips them). A key that stopped them is
// the title menu's first input; a click only stops them.
int32_t show_title_with_credits() {
    // Drawn in the drawing buffer only, not in the kept title, so the menu's restore_title removes
    // the panel again.
    draw_panel(CREDITS_LEFT, CREDITS_TOP, CREDITS_RIGHT, CREDITS_BOTTOM);
    // The credits scroll over the panel: it is their clean background.
    copy_rect_between_buffers(CREDITS_LEFT, CREDITS_TOP, CREDITS_RIGHT, CREDITS_BOTTOM, 0);
    present_screen();
    fade_in_palette(palette_state().working);
    set_pointer_arrow();
    flush_input();
    int32_t code = poll_input();
    // The credits run only when no input was waiting. A waiting click skips them as well, and is
    // then dropped below like a click that stops them.
    if (code == INPUT_NONE) code = credits_screen();
    // The credits' background was put over part of buffer B, so the bare picture is loaded again
    // before any choice screen darkens a panel from it.
    keep_bare_picture_in_b();
    // Key codes are above zero. Everything else becomes INPUT_NONE, so that a click meant to stop
    // the credits cannot also press a menu button.
    return code > 0 ? code : INPUT_NONE;
}

// ---------------------------------------------------------------- title menu

enum class MenuChoice { NewGame, LoadGame, Quit };

// Each row is left, top, right, bottom, id and hot key; the row with -1 as its left edge ends the
// table. The ids must run from 1 in row order, since draw_menu_button uses id - 1 as the index
// here and in MENU_LABELS.
constexpr std::array<HotspotButton, 3> MENU_BUTTONS = {{
    {252, 213, 387, 234, 1, 'S'},
    {252, 250, 387, 271, 2, 'L'},
    {-1, 0, 0, 0, 0, NO_HOT_KEY},
}};
constexpr std::array<std::string_view, 2> MENU_LABELS = {"Start New Game", "Load Old Game"};

// The face is drawn one pixel inside the hotspot at left and right: the first button's spot runs
// from 252 to 387, its face from 253 to 386. An id outside 1 and 2 has no label, so callers check
// it first.
void draw_menu_button(int id, bool pressed) {
    const HotspotButton& b = MENU_BUTTONS[static_cast<std::size_t>(id - 1)];
    set_colour(DIALOG_TEXT_COLOUR);
    if (pressed)
        press_button_centred(DIALOG_BUTTONS, b.x1 + 1, b.y1, b.x2 - 1, MENU_LABELS[static_cast<std::size_t>(id - 1)],
                             320, b.y1 + 4);
    else
        draw_button(DIALOG_BUTTONS, b.x1 + 1, b.y1, b.x2 - 1, MENU_LABELS[static_cast<std::size_t>(id - 1)], 320,
                    b.y1 + 4);
}

// Draws into the buffer only; the caller presents it.
void draw_title_menu() {
    restore_title();
    draw_panel(232, 196, 407, 288);
    draw_menu_button(1, false);
    draw_menu_button(2, false);
}

// `first` is input already taken (0 for none). The title is on the screen
// already: keys typed while it was up stay for the menu.
MenuChoice run_title_menu(int32_t first) {
    draw_title_menu();
    present_screen();
    set_pointer_arrow();
    // The first pass uses the input handed in and later passes poll. With INPUT_NONE the first
    // pass matches no button and simply goes on to the polling.
    for (int32_t code = first;; code = poll_input()) {
        if (code == KEY_ESC) {
            if (ask_are_you_sure()) return MenuChoice::Quit;
            // The question box was drawn over the menu, so a "no" has to rebuild and present it.
            draw_title_menu();
            present_screen();
            continue;
        }
        const int32_t id = button_for_input(code, MENU_BUTTONS.data());
        if (id != 1 && id != 2) continue;
        draw_menu_button(id, true);
        return id == 1 ? MenuChoice::NewGame : MenuChoice::LoadGame;
    }
}

// ---------------------------------------------------------- how many players

constexpr int32_t COUNT_BUTTON_Y = 223;
// A button is 20 wide and the step is 28, which leaves 8 pixels between them: n = 1 gives 212, n =
// 2 gives 240, n = 3 gives 268.
int32_t count_button_x(int n) { return 212 + 28 * (n - 1); }

// Redraws the whole screen from the clean title, so the button chosen before comes back unpressed
// without being tracked.
void draw_player_count(int chosen) {
    restore_title();
    draw_panel(190, 170, 450, 296);
    set_colour(DIALOG_TEXT_COLOUR);
    draw_title_text_centred("How many players?", 320, 186);
    std::array<char, NUMBER_TEXT_SIZE> number{};
    for (int n = 1; n <= MANAGER_SLOTS; ++n) {
        const int32_t x = count_button_x(n);
        const std::string_view label = int_to_text(n, number);
        if (n == chosen)
            draw_button_pressed(PLAIN_BUTTONS, x, COUNT_BUTTON_Y, x + 20, label, x + 11, COUNT_BUTTON_Y + 4);
        else
            draw_button(PLAIN_BUTTONS, x, COUNT_BUTTON_Y, x + 20, label, x + 11, COUNT_BUTTON_Y + 4);
    }
    draw_button(PLAIN_BUTTONS, 290, 260, 350, "OK", 320, 264);
}

// The number of managers, or 0 for Esc.
int choose_player_count() {
    // One player is chosen from the start, so Enter alone is a valid answer and the result is
    // never 0 except for Esc.
    int chosen = 1;
    // Room for a button for each manager slot, the OK button and the end row. The hot keys are
    // made as '0' + n, which is a digit only while there are at most nine slots.
    std::array<HotspotButton, MANAGER_SLOTS + 2> table{};
    for (int n = 1; n <= MANAGER_SLOTS; ++n)
        table[static_cast<std::size_t>(n - 1)] = {count_button_x(n),
                                                  COUNT_BUTTON_Y,
                                                  count_button_x(n) + 20,
                                                  COUNT_BUTTON_Y + 22,
                                                  n,
                                                  static_cast<uint8_t>('0' + n)};
    // The id 100 keeps OK apart from the number buttons, whose ids are the player counts
    // themselves.
    table[MANAGER_SLOTS] = {290, 260, 350, 282, 100, 'O'};
    table[MANAGER_SLOTS + 1] = {-1, 0, 0, 0, 0, NO_HOT_KEY};
    draw_player_count(chosen);
    show_screen();
    for (;;) {
        const int32_t code = poll_input();
        if (code == KEY_ESC) return 0;
        // -1 stands for no button, so right clicks and empty polls pass both tests below.
        int32_t id = -1;
        // Enter is not in the table, where OK answers to 'O', so it is turned into OK's id here
        // before the lookup.
        if (code == KEY_ENTER)
            id = 100;
        else if (code > 0)
            id = find_button_by_key(code, table.data());
        else if (code == INPUT_LEFT_PRESS)
            id = hit_button_table(table.data());
        if (id == 100) {
            set_colour(DIALOG_TEXT_COLOUR);
            press_button_centred(PLAIN_BUTTONS, 290, 260, 350, "OK", 320, 264);
            return chosen;
        }
        // Choosing the number already chosen changes nothing and skips the redraw.
        if (id >= 1 && id <= MANAGER_SLOTS && id != chosen) {
            chosen = id;
            draw_player_count(chosen);
            present_screen();
        }
    }
}

// ---------------------------------------------------------------- name entry

enum class NameEntryButton { None, Ok, List };
// Carries the pressed button from name_entry_button_handler, which can only return a bool, to
// enter_manager_name. It must be reset before each edit, or a press from an earlier round would be
// acted on again.
NameEntryButton name_entry_pressed = NameEntryButton::None;

// `name` must end in a zero byte, and `manager` counts from 0, so slot 0 is headed "Manager 1".
// The box is filled before the name is drawn, so the text stands on a plain ground.
void draw_name_entry(const char* name, int manager) {
    restore_title();
    draw_panel(180, 180, 460, 280);
    set_colour(DIALOG_TEXT_COLOUR);
    select_font(&newfont);
    std::array<char, NUMBER_TEXT_SIZE> number{};
    const std::string heading = "Manager " + std::string(int_to_text(manager + 1, number));
    draw_text_centred(heading, 320, 188);
    draw_text_centred("Your Name (Firstname Surname)", 320, 208);
    draw_text_button_centred(PLAIN_BUTTONS, "OK", 320, 258);
    set_colour(0);
    fill_rect(200, 230, 440, 246);
    set_colour(DIALOG_TEXT_COLOUR);
    draw_text(name, 202, 232);
    draw_icon(15, 444, 231);
    present_screen();
}

// The recent names under the name box; a left click on one copies it.
void show_recent_names(const RecentManagerNames& names, std::span<char> name) {
    // Changes `name` only when a row is clicked; Esc, a right click or a left click outside the
    // rows closes the list and leaves the name as it was. Nothing is redrawn on the way out:
    // enter_manager_name draws the whole dialog again.
    draw_framed_box(200, 249, 440, 411);
    set_colour(DIALOG_TEXT_COLOUR);
    const ClipRect saved = clip_rect();
    // Cuts names too wide for the box, which would otherwise run over its right edge.
    set_clip_rect(201, 249, 438, 411);
    for (int k = 0; k < RECENT_NAME_COUNT; ++k) {
        const auto& field = names[static_cast<std::size_t>(k)];
        // strnlen, because a field filled to its last byte may have no zero to stop at.
        draw_text(std::string_view(field.data(), strnlen(field.data(), RECENT_NAME_BYTES)), 202, 251 + 16 * k);
    }
    // The saved right and bottom lie one past the last pixel, while set_clip_rect takes the last
    // pixel itself. Without the - 1 the clip would grow by a pixel at each save and restore.
    set_clip_rect(saved.left, saved.top, saved.right - 1, saved.bottom - 1);
    present_rect(195, 244, 446, 418);
    for (;;) {
        const int32_t code = poll_input();
        if (code == KEY_ESC || code == INPUT_RIGHT_PRESS) return;
        if (code != INPUT_LEFT_PRESS) continue;
        const PointerState& p = pointer_state();
        if (point_in_rect(p.x, p.y, 201, 251, 438, 409)) {
            // Rows are 16 pixels high from y = 251: y = 266 gives row 0, y = 267 gives row 1, and
            // y = 409 gives 158 / 16 = row 9. The list must therefore hold at least ten names.
            const auto& field = names[static_cast<std::size_t>((p.y - 251) / 16)];
            // One byte is kept back for the closing zero. The subtraction needs a `name` that is
            // not empty, which enter_manager_name makes sure of at its start.
            const std::size_t length = std::min(strnlen(field.data(), RECENT_NAME_BYTES), name.size() - 1);
            std::memcpy(name.data(), field.data(), length);
            name[length] = '\0';
        }
        return;
    }
}

}  // namespace

// Called back by edit_text_field during the edit. It only notes which button the pointer is on and
// returns true for a hit; the work is done in enter_manager_name once the edit has ended. The
// rectangles must follow the OK button and the list icon in draw_name_entry.
bool name_entry_button_handler(const char*) {
    const PointerState& p = pointer_state();
    if (point_in_rect(p.x, p.y, 305, 251, 333, 275)) {
        name_entry_pressed = NameEntryButton::Ok;
        return true;
    }
    if (point_in_rect(p.x, p.y, 440, 230, 456, 246)) {
        name_entry_pressed = NameEntryButton::List;
        return true;
    }
    return false;
}

// Loops until a name that is not empty is confirmed by Enter or OK, so there is no way to cancel
// from here. The text lives in the caller's buffer and survives each round, so a name typed or
// picked so far is there again for the next edit.
void enter_manager_name(std::span<char> name, int manager) {
    if (name.empty()) return;
    std::fill(name.begin(), name.end(), '\0');
    // The edit is held to the size of a recent-name field even if the caller's buffer is larger;
    // the rest of the buffer stays zero.
    const std::span<char> field = name.subspan(0, std::min<std::size_t>(name.size(), RECENT_NAME_BYTES));
    RecentManagerNames recent = read_recent_names();
    for (;;) {
        draw_name_entry(field.data(), manager);
        name_entry_pressed = NameEntryButton::None;
        set_colour(DIALOG_TEXT_COLOUR);
        edit_text_field(field, MANAGER_NAME_MAX, 200, 230, 440, 246, CURSOR_COLOUR, TEXT_FIELD_ANY,
                        name_entry_button_handler, false);
        // A picked name is not accepted at once: the dialog comes back with it in the box, where
        // it can still be changed.
        if (name_entry_pressed == NameEntryButton::List) {
            press_icon(15, 444, 231);
            show_recent_names(recent, field);
            continue;
        }
        if (name_entry_pressed == NameEntryButton::Ok) {
            set_colour(DIALOG_TEXT_COLOUR);
            press_text_button_centred(PLAIN_BUTTONS, "OK", 320, 258);
        } else if (!text_field_flags().enter) {
            continue;  // Esc keeps the dialog open
        }
        // An empty name is refused whichever way it was confirmed, and the dialog starts another
        // round.
        if (field[0] == '\0') continue;
        std::string typed(field.data(), strnlen(field.data(), field.size()));
        // The hash is taken of the text as typed, before the capitals are put right. On a match
        // the typed text is dropped, so it is the replacement that reaches the manager and the
        // recent names.
        if (manager_name_hash(typed) == CHEAT_NAME_HASH) {
            cheat_mode = 1;
            typed = CHEAT_NAME_REPLACEMENT;
        }
        const std::string finished = capitalise_manager_name(typed);
        // The finished name is cut to the field if need be, with room left for the zero byte.
        const std::size_t length = std::min(finished.size(), field.size() - 1);
        std::memcpy(field.data(), finished.data(), length);
        field[length] = '\0';
        // A failure to write the list is not the user's concern here.
        if (remember_manager_name(recent, finished)) write_recent_names(recent);
        return;
    }
}

namespace {

// ---------------------------------------------------------- select your team

constexpr int TEAM_ROWS = 19;
// One less than the rows shown, so that a page step keeps one club of the old page in view.
constexpr int TEAM_PAGE = 18;
// The highest club allowed in the top row, which leaves the last page full: 50 clubs would give 50
// - 19 = 31, showing clubs 31 to 49. With no more clubs than rows the list does not scroll.
constexpr int TEAM_FIRST_MAX = LEAGUE_CLUBS > TEAM_ROWS ? LEAGUE_CLUBS - TEAM_ROWS : 0;

// TEAM_UP and TEAM_DOWN are also the numbers of the arrow icons: select_team hands the id to
// hold_team_arrow as the icon to draw. They cannot be renumbered on their own.
enum TeamButton : int32_t { TEAM_LIST = 1, TEAM_UP = 14, TEAM_DOWN = 15, TEAM_SELECT = 20, TEAM_EDIT, TEAM_FILES };

// The list is one hotspot of 19 rows of 14 pixels, y 80 to 345; select_team works out the row from
// the pointer. The three lower buttons must match the rectangles in draw_team_buttons.
constexpr std::array<HotspotButton, 7> TEAM_BUTTONS = {{
    {203, 80, 436, 80 + 14 * TEAM_ROWS - 1, TEAM_LIST, NO_HOT_KEY},
    {401, 361, 416, 378, TEAM_UP, NO_HOT_KEY},
    {419, 361, 434, 378, TEAM_DOWN, NO_HOT_KEY},
    {200, 392, 270, 414, TEAM_SELECT, 'S'},
    {285, 392, 355, 414, TEAM_EDIT, 'E'},
    {370, 392, 440, 414, TEAM_FILES, 'F'},
    {-1, 0, 0, 0, 0, NO_HOT_KEY},
}};

// The window on the club list. `first` stays within 0 and TEAM_FIRST_MAX and `row` within 0 and
// TEAM_ROWS - 1, so their sum is the index of a club as long as the list fills its rows.
struct TeamList {
    int manager = 0;
    int first = 0;  // the club in the top row
    int row = 0;    // the highlighted row
    int highlighted() const { return first + row; }
};

// Looks only at the slots before this manager's, so his own slot never counts against him. This
// relies on managers choosing in order and on run_new_game_choices setting the slots to -1 first.
bool taken_by_earlier_manager(int club, int manager) {
    for (int m = 0; m < manager && m < MANAGER_SLOTS; ++m)
        if (manager_slots[static_cast<std::size_t>(m)].club == club) return true;
    return false;
}

// Clears and redraws all rows in the buffer; present_team_rows puts them on the screen. A club
// taken by an earlier manager is shown in another colour but can still be highlighted, and is
// refused only in take_team.
void draw_team_rows(const TeamList& list) {
    set_colour(0);
    fill_rect(201, 79, 437, 80 + 14 * TEAM_ROWS);
    const ClipRect saved = clip_rect();
    for (int r = 0; r < TEAM_ROWS; ++r) {
        const int club = list.first + r;
        if (club >= LEAGUE_CLUBS) break;
        const int32_t y = 81 + 14 * r;
        if (r == list.row) {
            set_colour(LIST_BAR_COLOUR);
            fill_rect(203, y - 1, 436, y + 13);
        }
        const Club& c = clubs[static_cast<std::size_t>(club)];
        set_colour(taken_by_earlier_manager(club, list.manager) ? TAKEN_CLUB_COLOUR : DIALOG_TEXT_COLOUR);
        // The name is centred on 294 and cut at 397, so a long one cannot run into the division
        // column at 404. The clip is put back before the division is drawn, as it would hide that
        // too.
        set_clip_rect(202, 0, 397, SCREEN_H - 1);
        draw_text_centred(text_of(c.name), 294, y);
        set_clip_rect(saved.left, saved.top, saved.right - 1, saved.bottom - 1);
        // A club whose division has no entry in the short names gets an empty column instead of a
        // read past the table.
        if (c.division < DIVISIONS) draw_text(EDITION.division_short_names[c.division], 404, y);
    }
}

void draw_team_buttons(int manager) {
    set_colour(DIALOG_TEXT_COLOUR);
    draw_button(PLAIN_BUTTONS, 200, 392, 270, "Select", 235, 396);
    draw_button(PLAIN_BUTTONS, 285, 392, 355, "Edit", 320, 396);
    draw_button(PLAIN_BUTTONS, 370, 392, 440, "Files", 405, 396);
    // Only the first manager may open the files. The shading just shows it; the rule itself is the
    // manager == 0 test in select_team, and the two must agree.
    if (manager > 0) shade_rect(370, 392, 440, 414);
}

// Builds the whole screen in the buffer; the caller shows it. It is needed again after any box or
// screen that covers it, while a scroll or a moved highlight redraws just the rows.
void draw_select_team(const TeamList& list, const char* name) {
    restore_title();
    draw_panel(180, 26, 460, 428);
    // The manager's name on a light band of its own, so that it reads over
    // the logo behind the panel.
    draw_heading_band(200, 37, 440, 53);
    set_colour(HEADING_COLOUR);
    select_font(&newfont);
    draw_text_centred(name, 320, 40);
    draw_title_text_centred("Select Your Team", 320, 60);
    draw_frame(200, 78, 438, 80 + 14 * TEAM_ROWS + 1);
    draw_team_rows(list);
    draw_icon(14, 403, 363);
    draw_icon(15, 421, 363);
    draw_team_buttons(list.manager);
}

void present_team_rows() { present_rect(200, 78, 439, 82 + 14 * TEAM_ROWS); }

// The highlighted row stays where it is on the screen, so scrolling also changes the highlighted
// club. The clamp lets a page step near an end go as far as it can: from first = 5, a step of -18
// ends at 0.
void scroll_team_list(TeamList& list, int by) {
    list.first = std::clamp(list.first + by, 0, TEAM_FIRST_MAX);
    draw_team_rows(list);
    present_team_rows();
}

// One club a step while the left button stays down on an arrow.
void hold_team_arrow(TeamList& list, int icon, int direction) {
    press_icon(icon, icon == 14 ? 403 : 421, 363);
    present_rect(399, 359, 437, 380);
    for (;;) {
        // Scrolls before the button is looked at, so even the shortest click moves the list by one
        // club.
        scroll_team_list(list, direction);
        delay_hundredths(3);
        // Asks the host for the button's present state, bit 0 being the left one, because
        // poll_input reports presses and this loop has to see the release.
        if ((platform::mouse_status().buttons & 1) == 0) break;
    }
    draw_icon(icon, icon == 14 ? 403 : 421, 363);
    present_rect(399, 359, 437, 380);
}

// The bar moves within the window first, and the list scrolls only once the bar is at the edge:
// with first = 0 and row = 18, a step down gives first = 1 and row still 18. At either end of the
// clubs nothing moves.
void move_team_highlight(TeamList& list, int by) {
    if (by < 0) {
        if (list.row > 0)
            --list.row;
        else if (list.first > 0)
            --list.first;
    } else if (list.highlighted() + 1 < LEAGUE_CLUBS) {
        if (list.row < TEAM_ROWS - 1)
            ++list.row;
        else if (list.first < TEAM_FIRST_MAX)
            ++list.first;
    }
    draw_team_rows(list);
    present_team_rows();
}

// True when the highlighted club is free: it becomes the manager's and
// takes his name. False, after saying so, when an earlier manager has it.
bool take_team(const TeamList& list, const char* name) {
    // The slot and the club record are written only after the test, so a refusal changes neither.
    // The refusal box is left for the caller to draw over, hence the redraw after each failed call
    // in select_team.
    const int club = list.highlighted();
    if (taken_by_earlier_manager(club, list.manager)) {
        message_box(TEAM_TAKEN_TEXT);
        return false;
    }
    manager_slots[static_cast<std::size_t>(list.manager)].club = club;
    set_text(clubs[static_cast<std::size_t>(club)].manager_name, name);
    return true;
}

// True when the manager took a club, false for Esc.
bool select_team(int manager, const char* name) {
    TeamList list;
    list.manager = manager;
    // For the cases where a box or another screen has covered this one; the first showing goes
    // through show_screen instead.
    const auto redraw = [&] {
        draw_select_team(list, name);
        present_screen();
    };
    draw_select_team(list, name);
    show_screen();
    // The club of the last click, kept for spotting a double click; -1 matches no club.
    int last_clicked = -1;
    for (;;) {
        const int32_t code = poll_input();
        if (code == KEY_ESC) return false;
        // Taken before the button lookup, since the arrow keys move the highlight and belong to no
        // button.
        if (code == KEY_UP || code == KEY_DOWN) {
            move_team_highlight(list, code == KEY_UP ? -1 : 1);
            continue;
        }
        int32_t id = -1;
        if (code == KEY_ENTER)
            id = TEAM_SELECT;
        else if (code > 0)
            id = find_button_by_key(code, TEAM_BUTTONS.data());
        else if (code == INPUT_LEFT_PRESS || code == INPUT_RIGHT_PRESS)
            id = hit_button_table(TEAM_BUTTONS.data());
        if (id == TEAM_UP || id == TEAM_DOWN) {
            const int direction = id == TEAM_UP ? -1 : 1;
            // A right press on an arrow moves a page at once; any other press moves club by club
            // for as long as the left button is held.
            if (code == INPUT_RIGHT_PRESS)
                scroll_team_list(list, direction * TEAM_PAGE);
            else
                hold_team_arrow(list, static_cast<int>(id), direction);
            continue;
        }
        if (id == TEAM_LIST && code == INPUT_LEFT_PRESS) {
            // The list starts at y = 80 with rows of 14: y = 93 is still row 0, y = 94 is row 1,
            // and the hotspot's last line, 345, gives 265 / 14 = row 18.
            const int row = (pointer_state().y - 80) / 14;
            // Clicks on blank rows below the last club are ignored, so the highlight never leaves
            // the clubs.
            if (list.first + row >= LEAGUE_CLUBS) continue;
            const int club = list.first + row;
            // A second click on the same club while the timer runs counts as a double click and
            // takes the team. Clubs are compared, not rows, so a list scrolled between two clicks
            // does not make them a pair.
            if (club == last_clicked && short_timer_running()) {
                stop_short_timer();
                if (take_team(list, name)) return true;
                redraw();
                // After a refusal the pair is forgotten, so the next click starts a new one.
                last_clicked = -1;
                continue;
            }
            list.row = row;
            last_clicked = club;
            start_short_timer();
            draw_team_rows(list);
            present_team_rows();
            continue;
        }
        if (id == TEAM_SELECT) {
            set_colour(DIALOG_TEXT_COLOUR);
            press_button_centred(PLAIN_BUTTONS, 200, 392, 270, "Select", 235, 396);
            if (take_team(list, name)) return true;
            redraw();
        } else if (id == TEAM_EDIT) {
            set_colour(DIALOG_TEXT_COLOUR);
            press_button_centred(PLAIN_BUTTONS, 285, 392, 355, "Edit", 320, 396);
            // A club an earlier manager has chosen is closed to editing as well, not only to
            // selection.
            if (taken_by_earlier_manager(list.highlighted(), manager))
                message_box(TEAM_TAKEN_EDIT_TEXT);
            else
                edit_club_data(list.highlighted());
            redraw();
        } else if (id == TEAM_FILES && manager == 0) {
            set_colour(DIALOG_TEXT_COLOUR);
            press_button_centred(PLAIN_BUTTONS, 370, 392, 440, "Files", 405, 396);
            show_custom_data_screen();
            // The data may have been reloaded from that screen, and a damaged file must end the
            // front end. The false reads as Back in run_new_game_choices, and run_front_end then
            // finds damaged_file set.
            if (!damaged_file.empty()) return false;
            redraw();
        }
    }
}

// ------------------------------------------------------------- starting cash

int32_t cash_button_y(int k) { return 168 + 27 * k; }

void draw_starting_cash() {
    restore_title();
    draw_panel(230, 118, 410, 342);
    set_colour(DIALOG_TEXT_COLOUR);
    draw_title_text_centred("Starting Cash", 320, 134);
    std::array<char, NUMBER_TEXT_SIZE> money{};
    for (int k = 0; k < static_cast<int>(STARTING_CASH_CHOICES.size()); ++k)
        draw_button(
            PLAIN_BUTTONS, 260, cash_button_y(k), 380,
            format_number(money, STARTING_CASH_CHOICES[static_cast<std::size_t>(k)], NUMBER_GROUPED | NUMBER_MONEY),
            320, cash_button_y(k) + 4);
}

// The chosen index of the cash table, or -1 for Esc.
int choose_starting_cash() {
    // One row for each amount and the end row. The ids are k + 1, because an id below 1 means no
    // button; the first amount has id 1 and hot key '1', and comes back as index 0.
    std::array<HotspotButton, STARTING_CASH_CHOICES.size() + 1> table{};
    for (int k = 0; k < static_cast<int>(STARTING_CASH_CHOICES.size()); ++k)
        table[static_cast<std::size_t>(k)] = {
            260, cash_button_y(k), 380, cash_button_y(k) + 21, k + 1, static_cast<uint8_t>('1' + k)};
    table[STARTING_CASH_CHOICES.size()] = {-1, 0, 0, 0, 0, NO_HOT_KEY};
    draw_starting_cash();
    show_screen();
    for (;;) {
        const int32_t code = poll_input();
        if (code == KEY_ESC) return -1;
        const int32_t id = button_for_input(code, table.data());
        if (id < 1) continue;
        const int k = id - 1;
        // The label is made again because the pressed button is drawn with its text, and the
        // buffer used for the first drawing is gone.
        std::array<char, NUMBER_TEXT_SIZE> money{};
        set_colour(DIALOG_TEXT_COLOUR);
        press_button_centred(
            PLAIN_BUTTONS, 260, cash_button_y(k), 380,
            format_number(money, STARTING_CASH_CHOICES[static_cast<std::size_t>(k)], NUMBER_GROUPED | NUMBER_MONEY),
            320, cash_button_y(k) + 4);
        return k;
    }
}

// -------------------------------------------------------------- game options

struct GameOptions {
    // Two switches in one number: bit 1 is music and bit 0 is effects, so 3 has both on and 0
    // neither. run_front_end takes them apart when a new game starts.
    int sound_mode = 3;
};

// The values run from 1 in the order of OPTION_BUTTONS, as draw_option_line uses line - 1 as the
// index and draw_game_options counts through them.
enum OptionLine : int32_t { OPTION_COMMERCIAL = 1, OPTION_SOUND, OPTION_SPEECH, OPTION_RIGGING, OPTION_START };

constexpr std::array<HotspotButton, 6> OPTION_BUTTONS = {{
    {219, 179, 420, 201, OPTION_COMMERCIAL, 'C'},
    {219, 206, 420, 228, OPTION_SOUND, 'M'},
    {219, 233, 420, 255, OPTION_SPEECH, 'S'},
    {219, 260, 420, 282, OPTION_RIGGING, 'R'},
    {219, 294, 420, 316, OPTION_START, 'S'},
    {-1, 0, 0, 0, 0, NO_HOT_KEY},
}};

// The text is made from the present settings at each call, so redrawing a line after a change is
// enough to show the new state.
std::string_view option_text(int32_t line, const GameOptions& options) {
    switch (line) {
        case OPTION_COMMERCIAL:
            return commercial_game_option ? "Commercial Game Is On" : "Commercial Game Is Off";
        case OPTION_SOUND:
            // The mask keeps the index within 0 to 3 whatever the mode holds.
            return SOUND_MODE_NAMES[static_cast<std::size_t>(options.sound_mode & 3)];
        case OPTION_SPEECH:
            return speech_on ? "Speech Is On" : "Speech Is Off";
        case OPTION_RIGGING:
            return saved_rigging_option ? "Rigging Is On" : "Rigging Is Off";
        default:
            return "Start Game";
    }
}

void draw_option_line(int32_t line, const GameOptions& options, bool pressed) {
    const HotspotButton& b = OPTION_BUTTONS[static_cast<std::size_t>(line - 1)];
    set_colour(DIALOG_TEXT_COLOUR);
    const int32_t style = line == OPTION_START ? DIALOG_BUTTONS : PLAIN_BUTTONS;
    if (pressed)
        press_button_centred(style, b.x1 + 1, b.y1, b.x2 - 1, option_text(line, options), 320, b.y1 + 6);
    else
        draw_button(style, b.x1 + 1, b.y1, b.x2 - 1, option_text(line, options), 320, b.y1 + 6);
    // Without sound hardware the two sound lines are shaded here, and choose_game_options passes
    // over them. The shading must follow the button, which would otherwise cover it.
    if (!sound_hardware_present && (line == OPTION_SOUND || line == OPTION_SPEECH)) {
        shade_rect(b.x1, b.y1, b.x2, b.y2);
        present_rect(b.x1, b.y1, b.x2, b.y2 + 1);
    }
}

void draw_game_options(const GameOptions& options) {
    restore_title();
    draw_panel(200, 140, 440, 330);
    set_colour(DIALOG_TEXT_COLOUR);
    draw_title_text_centred("Game Options", 320, 154);
    for (int32_t line = OPTION_COMMERCIAL; line <= OPTION_START; ++line) draw_option_line(line, options, false);
}

// True for Start Game, false for Esc.
bool choose_game_options(GameOptions& options) {
    draw_game_options(options);
    show_screen();
    for (;;) {
        const int32_t code = poll_input();
        if (code == KEY_ESC) return false;
        int32_t id = -1;
        // Enter starts the game and is handled before the table, which has no row for it.
        if (code == KEY_ENTER)
            id = OPTION_START;
        else if (code > 0)
            id = find_button_by_key(code, OPTION_BUTTONS.data());
        else if (code == INPUT_LEFT_PRESS)
            id = hit_button_table(OPTION_BUTTONS.data());
        if (id < OPTION_COMMERCIAL) continue;
        if (id == OPTION_START) {
            draw_option_line(OPTION_START, options, true);
            return true;
        }
        const bool fixed = !sound_hardware_present && (id == OPTION_SOUND || id == OPTION_SPEECH);
        if (fixed) continue;
        // Drawn pressed with the old text, then changed, then drawn released with the new text.
        draw_option_line(id, options, true);
        if (id == OPTION_COMMERCIAL) commercial_game_option = commercial_game_option ? 0 : 1;
        // Adding 3 modulo 4 steps down by one without going below zero: 3, 2, 1, 0 and then 3
        // again.
        if (id == OPTION_SOUND) options.sound_mode = (options.sound_mode + 3) % 4;
        if (id == OPTION_SPEECH) speech_on = speech_on ? 0 : 1;
        if (id == OPTION_RIGGING) saved_rigging_option = saved_rigging_option ? 0 : 1;
        draw_option_line(id, options, false);
        present_screen();
    }
}

// ------------------------------------------------------------------ new game

// How the choices of a new game ended.
enum class NewGameChoices {
    Started,
    Back,           // to the title menu, or a file the set-up reads was damaged (`damaged_file` says which)
    HistoriesLost,  // set up, but its history files could not be written
};

// The choices of a new game and its set-up.
NewGameChoices run_new_game_choices(GameOptions& options) {
    // Runs the screens in a fixed order, and Esc on any of them except the name entry gives up the
    // whole round. Slots and options already set stay as they are; the next round writes the slots
    // anew.
    constexpr NewGameChoices BACK = NewGameChoices::Back;
    const int count = choose_player_count();
    if (count == 0) return BACK;
    manager_count = count;
    // All slots are cleared, not only the first `count`, so that a club chosen in a round that was
    // given up does not count as taken.
    for (auto& slot : manager_slots) slot.club = -1;
    // Managers go one after another, name first and then club, because take_team writes the name
    // into the club and the test for a taken club sees only earlier slots.
    for (int m = 0; m < count; ++m) {
        std::array<char, RECENT_NAME_BYTES> name{};
        enter_manager_name(name, m);
        if (!select_team(m, name.data())) return BACK;
    }
    const int cash = choose_starting_cash();
    if (cash < 0) return BACK;
    if (!choose_game_options(options)) return BACK;

    restore_title();
    draw_panel(240, 225, 400, 255);
    set_colour(DIALOG_TEXT_COLOUR);
    draw_text_centred("Please Wait", 320, 234);
    present_screen();
    set_pointer_busy();
    // Checked before any set-up is done, so a damaged file stops the game before it is begun. Back
    // is returned as for Esc; damaged_file tells the caller the two apart.
    if (!world_files_sound({"advert.dat", "coach.dat", STADIUM_LAYOUT_FILE})) return BACK;
    set_starting_cash(STARTING_CASH_CHOICES[static_cast<std::size_t>(cash)]);
    // Only a result of 1 counts as started; any other is treated as histories that could not be
    // written.
    return start_new_game() == 1 ? NewGameChoices::Started : NewGameChoices::HistoriesLost;
}

// The club and player files are the game: without them whole, no game starts.
bool world_loaded_whole(const WorldLoadReport& report) {
    // A missing file counts as not whole here, though world_files_sound lets it pass: that check
    // leaves absent files to the load, and this one judges the load's report. If both files are at
    // fault, the club file is the one named.
    if (report.clubs_missing || report.clubs_short) {
        damaged_file = std::string(EDITION.club_file) + ": not whole";
        return false;
    }
    if (report.players_missing || report.players_short) {
        damaged_file = std::string(EDITION.player_file) + ": not whole";
        return false;
    }
    return true;
}

}  // namespace

// The view looks into damaged_file itself, so it holds only until that string is next changed. It
// is empty when no file was at fault.
std::string_view front_end_damaged_file() { return damaged_file; }

// The old message is cleared first, so afterwards damaged_file speaks of this reload alone. The
// files are checked before load_world is called, so one found damaged there leaves the world as it
// was.
bool reload_default_data() {
    damaged_file.clear();
    if (!world_files_sound({EDITION.club_file, EDITION.player_file})) return false;
    return world_loaded_whole(load_world());
}

namespace {

// The world of the data files and the front end's options, as a freshly
// started program has them: every run starts from here, and so does the
// title menu again after a load refused once it had replaced the world.
bool start_from_data_files(GameOptions& options) {
    // Reset before the files are checked, so after a false return the world is not fit for play
    // and the callers end the front end.
    reset_world();
    if (!world_files_sound({EDITION.club_file, EDITION.player_file, "sector.map"})) return false;
    const WorldLoadReport report = load_world();
    saved_rigging_option = 0;
    options = GameOptions{};
    // With no sound hardware both the speech and the sound mode start off, and the options screen
    // does not let them be turned on.
    if (sound_hardware_present) {
        speech_on = 1;
        options.sound_mode = 3;
    } else {
        speech_on = 0;
        options.sound_mode = 0;
    }
    if (!world_loaded_whole(report)) return false;
    commercial_game_option = 1;
    music_on = 1;
    history_option = 1;
    saved_room_animations = 1;
    // Stays set while the title and the choice screens are up; run_front_end clears it when a game
    // is about to begin.
    saved_front_end_running = 1;
    return true;
}

}  // namespace

int run_front_end() {
    damaged_file.clear();
    GameOptions options;
    // The pointer has not been shown yet, so this return needs no hide. The later returns that end
    // without a game pair the show below with a hide; the one that goes on to a game leaves the
    // pointer shown.
    if (!start_from_data_files(options)) return FRONT_END_DAMAGED_FILE;

    compose_title_screen();
    pointer_show_nested();
    int32_t first_input = show_title_with_credits();
    bool new_game = false;
    bool loaded = false;
    while (!new_game && !loaded) {
        const MenuChoice choice = run_title_menu(first_input);
        // The key that stopped the credits counts once. Kept, it would be acted on again each time
        // the menu came back.
        first_input = INPUT_NONE;
        if (choice == MenuChoice::Quit) {
            pointer_hide_nested();
            return FRONT_END_QUIT;
        }
        if (choice == MenuChoice::LoadGame) {
            // False does not always mean back to the menu: load_screen_new_game says that a new
            // game was asked for there, and control then falls through to the new game's choices.
            if (show_load_game_screen()) {
                if (load_game()) {
                    if (resume_loaded_game()) {
                        loaded = true;
                        break;
                    }
                    // The histories could not be written whole: the game is
                    // not taken, what was written of them goes, and the menu
                    // comes back over the data files' world.
                    delete_temp_files();
                    // The load has already replaced the world and the options, so both are set
                    // again from the data files. If that fails there is no world to go on with,
                    // and the front end ends.
                    if (!start_from_data_files(options)) {
                        pointer_hide_nested();
                        return FRONT_END_DAMAGED_FILE;
                    }
                    restore_title();
                    message_box(LOAD_HISTORY_FAILED_TEXT);
                    continue;
                }
                restore_title();
                message_box(LOAD_REFUSED_TEXT);
                continue;
            }
            if (!load_screen_new_game) continue;
        }
        const NewGameChoices choices = run_new_game_choices(options);
        // Tested before the result, since Back stands both for Esc and for a damaged file and only
        // this string tells which.
        if (!damaged_file.empty()) {
            pointer_hide_nested();
            return FRONT_END_DAMAGED_FILE;
        }
        if (choices == NewGameChoices::HistoriesLost) {
            // Every save of the game would fail: it is not started, what
            // was written of its histories goes, and the menu comes back
            // over the data files' world, as for a load.
            delete_temp_files();
            if (!start_from_data_files(options)) {
                pointer_hide_nested();
                return FRONT_END_DAMAGED_FILE;
            }
            restore_title();
            message_box(NEW_GAME_HISTORY_FAILED_TEXT);
            continue;
        }
        // Back leaves this false, and the loop shows the title menu again.
        new_game = choices == NewGameChoices::Started;
    }

    saved_front_end_running = 0;
    // Only a new game takes its music and effects from the options screen: mode 2 gives music on
    // and effects off, mode 1 the reverse. After a load, the sound mode chosen here is not
    // applied.
    if (new_game) {
        music_on = (options.sound_mode >> 1) & 1;
        effects_on = options.sound_mode & 1;
    }
    // Done for new and loaded games alike, once music_on has its final value.
    if (!music_on) stop_music();
    set_pointer_arrow();
    return FRONT_END_GAME;
}

}  // namespace vlm2
