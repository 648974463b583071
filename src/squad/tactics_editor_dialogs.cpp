// The tactics editor's dialogs and file writes: the small questions, the
// file dialog that loads, saves and deletes tactics files, the toolkit's boxes
// shown over the screen, and the editor's Load, Save and Save As with the
// save questions on leaving a changed record.
#include <algorithm>
#include <array>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/fixed_text.h"
#include "setup/tactics_files.h"
#include "shell/dos/clock.h"
#include "shell/dos/fonts.h"
#include "shell/dos/input.h"
#include "shell/dos/pointer.h"
#include "shell/dos/screen.h"
#include "shell/toolkit/list_box.h"
#include "shell/toolkit/message_box.h"
#include "shell/toolkit/text.h"
#include "shell/toolkit/text_field.h"
#include "shell/toolkit/widgets.h"
#include "squad/tactics_board.h"
#include "squad/tactics_editor.h"
#include "squad/tactics_editor_internal.h"

namespace vlm2 {

namespace tactics_editor_detail {

namespace {

// ------------------------------------------------------------ small dialogs

// A dialog's panel on a solid ground: the editor under it must not show through.
void solid_panel(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    draw_panel(x1, y1, x2, y2);
    set_colour(SOLID_PANEL_COLOUR);
    // The fill must follow `draw_panel`, as it covers the ground that the panel has just drawn.
    fill_rect(x1, y1, x2, y2);
}

void draw_yes_no_buttons() {
    select_font(&newfont);
    // Both small questions share these places, so a panel that uses them has to enclose x 280 and
    // 360 at y 244.
    set_colour(DIALOG_TEXT_COLOUR);
    draw_text_button_centred(PLAIN_BUTTONS, "Yes", 280, 244);
    draw_text_button_centred(PLAIN_BUTTONS, "No", 360, 244);
}

void press_dialog_button(int32_t x1, int32_t x2, std::string_view text) {
    select_font(&newfont);
    set_colour(DIALOG_TEXT_COLOUR);
    press_button_centred(DIALOG_BUTTONS, x1, 240, x2, text, (x1 + x2) / 2, 244);
}

// ------------------------------------------------------------ the file dialog

constexpr int32_t FD_X1 = 140, FD_Y1 = 80, FD_X2 = 500, FD_Y2 = 426;
constexpr int32_t FD_TAB_Y = 114, FD_LIST_Y = 144;
constexpr int32_t FD_FIELD_X1 = 220, FD_FIELD_Y1 = 338, FD_FIELD_X2 = 420, FD_FIELD_Y2 = 354;
constexpr int32_t FD_BUTTON_Y = 376;
// One less than the 16 characters of `Dialog::name`, which leaves room for the closing zero.
constexpr int32_t NAME_CHARS = 15;

// The numbering is relied on: `id - D_MAIN` is the row in `DIALOG_AREAS`, and `id -
// D_TAB_FORMATION` is the record type. Tab 5, the moves, gives 5 - 4 = 1, `TACTICS_MOVE`.
enum DialogId : int32_t {
    D_MAIN = 1,
    D_DELETE,
    D_CANCEL,
    D_TAB_FORMATION,
    D_TAB_MOVE,
    D_TAB_SET_PIECE,
    D_LIST,
};

// The rows follow `DialogId`, and `draw_dialog` takes its buttons from rows 0 to 2 and its tabs
// from rows 3 to 5. The hit test receives a bare pointer, so the row starting with -1 has to stay
// last to end the table.
constexpr std::array<HotspotButton, 8> DIALOG_AREAS{{
    {160, FD_BUTTON_Y, 240, FD_BUTTON_Y + BUTTON_H, D_MAIN, NO_HOT_KEY},
    {280, FD_BUTTON_Y, 360, FD_BUTTON_Y + BUTTON_H, D_DELETE, NO_HOT_KEY},
    {400, FD_BUTTON_Y, 480, FD_BUTTON_Y + BUTTON_H, D_CANCEL, NO_HOT_KEY},
    {160, FD_TAB_Y, 260, FD_TAB_Y + BUTTON_H, D_TAB_FORMATION, NO_HOT_KEY},
    {270, FD_TAB_Y, 370, FD_TAB_Y + BUTTON_H, D_TAB_MOVE, NO_HOT_KEY},
    {380, FD_TAB_Y, 480, FD_TAB_Y + BUTTON_H, D_TAB_SET_PIECE, NO_HOT_KEY},
    {180, FD_LIST_Y, 462, FD_LIST_Y + LIST_BOX_ROWS* LIST_BOX_ROW_H, D_LIST, NO_HOT_KEY},
    {-1, 0, 0, 0, 0, NO_HOT_KEY},
}};

// Load, Save and Delete all act on `name`, not on the highlighted row; a click in the list merely
// copies the entry's name there. A `highlighted` of -1 means no row.
struct Dialog {
    int kind = FILE_DIALOG_LOAD;
    int type = TACTICS_FORMATION;
    ListBox box{180, FD_LIST_Y, 430, 0};
    char name[16]{};
    int highlighted = -1;
};

// The text field's hook can return no more than yes or no, so the id of the area clicked is passed
// to `tactics_file_dialog` through this variable.
int32_t dialog_hit = -1;
bool dialog_hook(const char*) {
    dialog_hit = hit_button_table(DIALOG_AREAS.data());
    if (dialog_hit == D_TAB_FORMATION || dialog_hit == D_TAB_MOVE || dialog_hit == D_TAB_SET_PIECE)
        return true;  // whether a tab counts is the dialog's business
    return dialog_hit >= 0;
}

TacticsFileList& files_of(int type) {
    return type == TACTICS_FORMATION ? formation_files : type == TACTICS_MOVE ? move_files : set_piece_files;
}

void list_files(const Dialog& d) {
    // An opponent is chosen from the built-in formations alone; the other kinds list the saved
    // ones too.
    if (d.type == TACTICS_FORMATION)
        list_formation_files(d.kind == FILE_DIALOG_OPPOSITION ? LIST_BUILT_IN_ONLY : 0);
    else if (d.type == TACTICS_MOVE)
        list_move_files();
    else
        list_set_piece_files();
}

// The number for a name and whether a listed file has it.
bool look_up(int type, std::string_view name) {
    // The list must have been read beforehand. The answer is left in `files.current`, whose number
    // the callers use for the built-in test and for the write, even when no listed file has the
    // name. It is cleared first so that no earlier number stays behind.
    TacticsFileList& files = files_of(type);
    files.current = TacticsFileHeader{};
    set_text(files.current.name, name);
    return (type == TACTICS_FORMATION ? set_formation_slot_name()
            : type == TACTICS_MOVE    ? set_move_slot_name()
                                      : set_set_piece_slot_name()) == 1;
}

void draw_dialog(const Dialog& d) {
    set_draw_target(0);
    solid_panel(FD_X1, FD_Y1, FD_X2, FD_Y2);
    set_colour(DIALOG_TEXT_COLOUR);
    static constexpr std::array<const char*, 3> TITLES{"Load Tactics To Edit", "Save Tactics",
                                                       "Load Opposition Tactics"};
    draw_title_text_centred(TITLES[static_cast<std::size_t>(d.kind)], 320, 87);
    draw_hrule(FD_X1 + 2, 108, FD_X2 - 2);
    if (d.kind == FILE_DIALOG_LOAD) {
        select_font(&newfont);
        for (int k = 0; k < 3; ++k) {
            // k serves both as the record type and, with 3 added, as the tab's row in the table.
            // Only the load kind has tabs, since a save keeps to the type it was opened for.
            const HotspotButton& t = DIALOG_AREAS[static_cast<std::size_t>(3 + k)];
            set_colour(DIALOG_TEXT_COLOUR);
            if (k == d.type)
                draw_button_pressed(DIALOG_BUTTONS, t.x1, t.y1, t.x2, TYPE_WORDS[static_cast<std::size_t>(k)],
                                    (t.x1 + t.x2) / 2, t.y1 + 4);
            else
                draw_button(DIALOG_BUTTONS, t.x1, t.y1, t.x2, TYPE_WORDS[static_cast<std::size_t>(k)],
                            (t.x1 + t.x2) / 2, t.y1 + 4);
        }
    }
    const TacticsFileList& files = files_of(d.type);
    // The span ends at `count`, so unused entries of the fixed array do not reach the list.
    draw_list(d.box, std::span(files.entries.data(), static_cast<std::size_t>(files.count)), d.highlighted);
    select_font(&newfont);
    set_colour(DIALOG_TEXT_COLOUR);
    draw_text_centred(std::string(TYPE_WORDS[static_cast<std::size_t>(d.type)]) + " Name", 320, 320);
    set_colour(LIST_BOX_GROUND_COLOUR);
    fill_rect(FD_FIELD_X1, FD_FIELD_Y1, FD_FIELD_X2, FD_FIELD_Y2);
    set_colour(PANEL_SHADOW_COLOUR);
    draw_frame_rect(FD_FIELD_X1 - 1, FD_FIELD_Y1 - 1, FD_FIELD_X2 + 1, FD_FIELD_Y2 + 1);
    set_colour(DIALOG_TEXT_COLOUR);
    draw_text(text_of(d.name), FD_FIELD_X1 + 4, FD_FIELD_Y1 + 2);
    const std::array<const char*, 3> texts{d.kind == FILE_DIALOG_SAVE ? "Save" : "Load", "Delete", "Cancel"};
    for (int k = 0; k < 3; ++k) {
        const HotspotButton& b = DIALOG_AREAS[static_cast<std::size_t>(k)];
        set_colour(DIALOG_TEXT_COLOUR);
        draw_button(DIALOG_BUTTONS, b.x1, b.y1, b.x2, texts[static_cast<std::size_t>(k)], (b.x1 + b.x2) / 2, b.y1 + 4);
    }
    present_rect(FD_X1, FD_Y1, FD_X2 + 6, FD_Y2 + 6);
}

// The toolkit's boxes ("That file does not exist", "Are You Sure", "Replace
// this file?") draw their panel from buffer B, which under the editor holds
// the room's picture. While one is up, buffer B holds the screen as it stands
// (the editor, or its file dialog), so that the box is seen over it; then
// the room's picture is put back for the editor's own panel.
class OverTheScreen {
public:
    OverTheScreen() {
        const uint8_t* shown = screen_buffer(0);
        uint8_t* ground = screen_buffer(1);
        // Without both buffers nothing is kept, and the empty `kept_` tells the destructor to
        // leave buffer B alone.
        if (!shown || !ground) return;
        // The old ground has to be saved before the screen is copied over it.
        kept_.assign(ground, ground + SCREEN_BYTES);
        std::copy_n(shown, SCREEN_BYTES, ground);
    }
    ~OverTheScreen() {
        // Doing this in the destructor puts the room's picture back on whichever path the scope is
        // left.
        if (!kept_.empty()) std::copy(kept_.begin(), kept_.end(), screen_buffer(1));
    }
    // A copy would restore buffer B a second time, possibly over something drawn since.
    OverTheScreen(const OverTheScreen&) = delete;
    OverTheScreen& operator=(const OverTheScreen&) = delete;

private:
    std::vector<uint8_t> kept_;
};

int confirm(int kind) {
    // A named object, so that it lives until the box has been answered. The callers pass kind 0
    // before replacing a file and 1 before deleting one.
    const OverTheScreen over;
    return confirm_file_action(kind);
}

constexpr std::string_view NOT_WRITTEN = "The file could not be written.\nThe tactics are not saved.";
constexpr std::string_view NOT_READ = "That file could not be read";

int write_record(int type) {
    // Moves and set pieces share `move_buffer`, so `type` alone decides which kind of file is
    // written. The caller sets the buffer's name and number beforehand and takes 1 as success.
    return type == TACTICS_FORMATION ? write_formation_file()
           : type == TACTICS_MOVE    ? write_move_file()
                                     : write_set_piece_file();
}

bool dialog_load(Dialog& d) {
    const std::string_view name = text_of(d.name);
    list_files(d);
    // The name may have been typed rather than picked, so it is checked against a fresh list. An
    // empty name is turned away before the lookup.
    if (name.empty() || !look_up(d.type, name)) {
        tell("That file does not exist");
        return false;
    }
    int ok = 0;
    // The opposition has its own buffer. The other reads go straight over `formation_buffer` or
    // `move_buffer`, which is why `load` copies both before it opens the dialog.
    if (d.kind == FILE_DIALOG_OPPOSITION)
        ok = read_formation_file(opposition_buffer);
    else
        ok = d.type == TACTICS_FORMATION ? read_formation_file()
             : d.type == TACTICS_MOVE    ? read_move_file()
                                         : read_set_piece_file();
    if (ok != 1) {
        tell(NOT_READ);
        return false;
    }
    return true;
}

bool dialog_save(Dialog& d) {
    const std::string name(text_of(d.name));
    if (name.empty()) {
        tell("You must give the save file a name");
        return false;
    }
    list_files(d);
    const bool exists = look_up(d.type, name);
    TacticsFileList& files = files_of(d.type);
    // Numbers below `BUILT_IN_TACTICS` belong to the default formations. Moves and set pieces have
    // no such range, so their type skips the test.
    if (d.type == TACTICS_FORMATION && exists && files.current.number < BUILT_IN_TACTICS) {
        tell("You cannot save over the default tactics");
        return false;
    }
    // Anything but a yes leaves the buffers untouched and keeps the dialog open.
    if (exists && confirm(0) != 1) return false;
    // The record takes the name; a failed write leaves it as it was.
    char* record_name = d.type == TACTICS_FORMATION ? formation_buffer.name : move_buffer.name;
    // A reference, so the assignments below reach the number in whichever buffer is being saved.
    int32_t& record_number = d.type == TACTICS_FORMATION ? formation_buffer.file_number : move_buffer.file_number;
    char old_name[16];
    std::memcpy(old_name, record_name, sizeof old_name);
    const int32_t old_number = record_number;
    if (d.type == TACTICS_FORMATION)
        set_text(formation_buffer.name, name);
    else
        set_text(move_buffer.name, name);
    // `look_up` has left the number here: the existing file's when one is being replaced,
    // otherwise the one assigned to the new name.
    record_number = files.current.number;
    // A move or set piece also carries the name of the formation in the buffer when it is saved.
    if (d.type != TACTICS_FORMATION) set_text(move_buffer.formation_name, text_of(formation_buffer.name));
    if (write_record(d.type) != 1) {
        std::memcpy(record_name, old_name, sizeof old_name);
        record_number = old_number;
        tell(NOT_WRITTEN);
        return false;
    }
    return true;
}

void dialog_delete(Dialog& d) {
    const std::string name(text_of(d.name));
    list_files(d);
    if (name.empty() || !look_up(d.type, name)) {
        tell("That file does not exist");
        return;
    }
    if (d.type == TACTICS_FORMATION && files_of(d.type).current.number < BUILT_IN_TACTICS) {
        tell("You cannot delete the default tactics");
        return;
    }
    // The deletion below works on the entry that `look_up` made current, so nothing may change
    // `files.current` between the two.
    if (confirm(1) != 1) return;
    if (d.type == TACTICS_FORMATION)
        delete_formation_file();
    else if (d.type == TACTICS_MOVE)
        delete_move_file();
    else
        delete_set_piece_file();
    // The rows shift once a file is gone, so the list is read again and the name, highlight and
    // scroll position, which belonged to the old list, are reset. The dialog itself stays open.
    list_files(d);
    std::memset(d.name, 0, sizeof d.name);
    d.highlighted = -1;
    d.box.top = 0;
}

void mark_saved(TacticsEditor& e, int type) {
    if (type == TACTICS_FORMATION) {
        // Saving through the dialog gives the record a name of its own, and with that the Save
        // button comes to life. Moves and set pieces have separate named flags but one changed
        // flag, as they share `move_buffer`.
        e.formation_named = true;
        e.formation_changed = false;
    } else {
        if (type == TACTICS_MOVE)
            e.move_named = true;
        else
            e.set_piece_named = true;
        e.move_changed = false;
    }
}

// The save question for one record type; false when the user went for
// "Save As" and left the dialog without saving.
void ask_and_save(Screen& s, int type) {
    TacticsEditor& e = s.e;
    const bool named = record_named(e, type);
    const int answer = ask_save_changes(named, type);
    // Wipes the question off the screen before a file dialog or message is shown.
    draw_screen(s);
    if (answer == 1) {
        // A built-in formation's name cannot be saved over: Save As instead.
        if (type == TACTICS_FORMATION) {
            list_formation_files(0);
            look_up(type, text_of(formation_buffer.name));
            // `look_up` has just put the number of the formation's own name into `current`. An
            // edited "4 4 2" is such a case: its number is a built-in one, so the user is sent to
            // choose another name.
            if (formation_files.current.number < BUILT_IN_TACTICS) {
                save_as(s, type);
                return;
            }
        }
        save_under_own_name(s, type);
    } else if (answer == 2) {
        save_as(s, type);
    }
}

}  // namespace

void tell(std::string_view text) {
    const OverTheScreen over;
    select_font(&newfont);
    message_box(text);
}

bool sure() {
    const OverTheScreen over;
    return ask_are_you_sure();
}

// ------------------------------------------------------------ the editor's actions

// The editor's "Save": the record under its own name.
bool save_under_own_name(Screen& s, int type) {
    TacticsEditor& e = s.e;
    // The latest drops exist only in the editor's working positions until they are stored; written
    // without this, the file would lack them.
    store_working_positions(e);
    if (type == TACTICS_FORMATION) {
        list_formation_files(0);
        // The number is looked up again on each save, because files may have been added or deleted
        // since the record was read.
        look_up(type, text_of(formation_buffer.name));
        if (formation_files.current.number < BUILT_IN_TACTICS) {
            tell("You cannot save over the default tactics");
            return false;
        }
        formation_buffer.file_number = formation_files.current.number;
    } else {
        if (type == TACTICS_MOVE)
            list_move_files();
        else
            list_set_piece_files();
        look_up(type, text_of(move_buffer.name));
        // Here the result of `look_up` does not matter: a name with no file yet is simply written
        // under the number it was given.
        move_buffer.file_number = files_of(type).current.number;
        set_text(move_buffer.formation_name, text_of(formation_buffer.name));
    }
    if (write_record(type) != 1) {
        tell(NOT_WRITTEN);
        return false;
    }
    if (type == TACTICS_FORMATION)
        e.formation_changed = false;
    else
        e.move_changed = false;
    return true;
}

bool save_as(Screen& s, int type) {
    store_working_positions(s.e);
    // The dialog writes its final type back through the reference, so it gets a copy. A save has
    // no tabs, which means the type cannot differ afterwards.
    int t = type;
    const bool saved = tactics_file_dialog(FILE_DIALOG_SAVE, t) == 1;
    if (saved) mark_saved(s.e, type);
    return saved;
}

// The question for a changed move or set piece before it is left.
void settle_move(Screen& s) {
    TacticsEditor& e = s.e;
    // In a formation tab `record_type` would not name the move, so the question is put only while
    // the move or set piece is on show.
    if (formation_mode(e) || !e.move_changed) return;
    ask_and_save(s, record_type(e));
    // Cleared whatever the answer was, so that the same record is not asked about again on the way
    // out.
    e.move_changed = false;
}

// Leaving the editor: the move's question first, then the formation's.
void settle_all(Screen& s) {
    // The move comes first, while the mode still tells which kind of record it is.
    settle_move(s);
    TacticsEditor& e = s.e;
    // The working positions go back before the formation is asked about, so that a save from the
    // question writes the current ones.
    store_working_positions(e);
    if (e.formation_changed) ask_and_save(s, TACTICS_FORMATION);
}

void load(Screen& s) {
    TacticsEditor& e = s.e;
    store_working_positions(e);
    // The dialog reads straight into the buffers. A changed move or set piece
    // that a load leaves (for a formation) or replaces, and a changed
    // formation that a load replaces, are put back to be asked about first.
    const Formation old_formation = formation_buffer;
    const TacticMove old_move = move_buffer;
    int type = record_type(e);
    if (tactics_file_dialog(FILE_DIALOG_LOAD, type) != 1) return;
    const Formation new_formation = formation_buffer;
    const TacticMove new_move = move_buffer;
    // The old formation must be in place while the questions run: a save stores the working
    // positions into this buffer and copies its name into the move.
    formation_buffer = old_formation;
    if (!formation_mode(e) && e.move_changed) {
        move_buffer = old_move;
        settle_move(s);
        // The question needed the old move in the buffer. A loaded move now takes its place again;
        // when a formation was loaded, the old move simply stays.
        if (type != TACTICS_FORMATION) move_buffer = new_move;
    }
    if (type == TACTICS_FORMATION) {
        // The new formation goes in only after this question, so a save here writes the one being
        // replaced.
        if (e.formation_changed) ask_and_save(s, TACTICS_FORMATION);
        formation_buffer = new_formation;
        show_loaded_formation(e);
    } else {
        // The tab follows the type finally chosen in the dialog. Loading a set piece from the move
        // tab, for example, ends in the set-piece tab.
        show_loaded_move(e, type == TACTICS_MOVE ? EDITOR_MOVE : EDITOR_SET_PIECE);
    }
}

}  // namespace tactics_editor_detail

using namespace tactics_editor_detail;

// ------------------------------------------------------------ public

int confirm_paste_to_all_areas() {
    select_font(&newfont8);
    solid_panel(220, 210, 419, 269);
    set_colour(DIALOG_TEXT_COLOUR);
    draw_text_centred("Paste Copy Buffer To All Areas", 320, 216);
    draw_yes_no_buttons();
    present_rect(219, 209, 425, 275);
    return wait_yes_no() ? 1 : 0;
}

int confirm_delete_steps(int step, bool shooting) {
    solid_panel(180, 210, 459, 269);
    select_font(&newfont);
    set_colour(DIALOG_TEXT_COLOUR);
    const std::string n = std::to_string(step);
    // `step` is the first step to go, and the caller works it out: the current one for Delete, the
    // next one for a shot.
    draw_text_centred(
        shooting ? "Shooting at this point will delete step " + n + " onwards." : "Delete step " + n + " onwards?", 320,
        216);
    draw_yes_no_buttons();
    present_rect(179, 209, 465, 275);
    return wait_yes_no() ? 1 : 0;
}

int ask_save_changes(bool named, int type) {
    solid_panel(180, 210, 459, 269);
    select_font(&newfont);
    set_colour(DIALOG_TEXT_COLOUR);
    draw_text_centred(
        std::string(TYPE_WORDS[static_cast<std::size_t>(std::clamp(type, 0, 2))]) + " not saved. Save Changes?", 320,
        216);
    // Each button is 60 wide, giving 210 to 270, 290 to 350 and 370 to 430. The click tests in the
    // loop repeat these numbers, so both must change together.
    const std::array<std::pair<int32_t, const char*>, 3> buttons{{{210, "Save As"}, {290, "Save"}, {370, "Exit"}}};
    for (const auto& [x, text] : buttons) {
        set_colour(DIALOG_TEXT_COLOUR);
        draw_button(DIALOG_BUTTONS, x, 240, x + 60, text, x + 30, 244);
    }
    // Save is shaded for a record without a name, and the loop below ignores clicks on it to
    // match.
    if (!named) shade_rect(289, 239, 351, 261);
    present_rect(179, 209, 465, 275);
    for (;;) {
        const int32_t code = poll_input();
        // Esc counts as Exit: the changes are not saved and the caller carries on.
        if (code == KEY_ESC) return 0;
        if (code != INPUT_LEFT_PRESS) continue;
        const PointerState& p = pointer_state();
        if (p.y < 240 || p.y > 261) continue;
        if (p.x >= 210 && p.x <= 270) {
            press_dialog_button(210, 270, "Save As");
            return 2;
        }
        if (p.x >= 290 && p.x <= 350 && named) {
            press_dialog_button(290, 350, "Save");
            return 1;
        }
        if (p.x >= 370 && p.x <= 430) {
            press_dialog_button(370, 430, "Exit");
            return 0;
        }
    }
}

int tactics_file_dialog(int kind, int& type) {
    Dialog d;
    d.kind = std::clamp(kind, 0, 2);
    // The opposition kind overrides the caller's type; otherwise the dialog opens on the type
    // passed in, held within 0..2.
    d.type = d.kind == FILE_DIALOG_OPPOSITION ? TACTICS_FORMATION : std::clamp(type, 0, 2);
    list_files(d);
    // Without this, time left over from an earlier use of the shared countdown could make a first
    // click look like the second of a double click.
    clock_state().countdown = 0;
    for (;;) {
        draw_dialog(d);
        // Reset on each round, or the last click would be acted on again when the field ends
        // through a key.
        dialog_hit = -1;
        set_colour(DIALOG_TEXT_COLOUR);
        edit_text_field(d.name, NAME_CHARS, FD_FIELD_X1, FD_FIELD_Y1, FD_FIELD_X2, FD_FIELD_Y2, LABEL_COLOUR,
                        TEXT_FIELD_ANY, dialog_hook, false);
        const TextFieldFlags flags = text_field_flags();
        int32_t id = dialog_hit;
        // Enter stands for the main button and Esc for Cancel, but a click recorded by the hook
        // goes before both.
        if (id < 0 && flags.enter) id = D_MAIN;
        if (id < 0 && flags.esc) id = D_CANCEL;
        if (id < 0) continue;
        if (id == D_LIST) {
            TacticsFileList& files = files_of(d.type);
            const int32_t k = press_list(d.box, files.count);
            if (k < 0) continue;
            // A double click is the same entry twice before the countdown runs out. Clicking entry
            // 4 highlights it, and a second click on 4 in time loads or saves it; a click on 5
            // instead starts the count afresh.
            const bool twice = k == d.highlighted && clock_state().countdown > 0;
            d.highlighted = k;
            std::memset(d.name, 0, sizeof d.name);
            // Cut to what the field can hold, so a longer name in the list cannot overrun
            // `d.name`.
            set_text(d.name, text_of(files.entries[static_cast<std::size_t>(k)].name).substr(0, NAME_CHARS));
            clock_state().countdown = LIST_BOX_DOUBLE_CLICK_TICKS;
            if (!twice) continue;
            // The second click goes on through the button code below, as if Load or Save had been
            // pressed.
            id = D_MAIN;
        }
        if (id >= D_TAB_FORMATION && id <= D_TAB_SET_PIECE) {
            // The tab areas are in the hit table for all kinds but are drawn just for a load, so
            // elsewhere a click on their place is ignored.
            if (d.kind != FILE_DIALOG_LOAD) continue;
            // Each type has its own list, so the scroll position and highlight of the old one are
            // dropped before the new one is read. The typed name is kept.
            d.type = id - D_TAB_FORMATION;
            d.box.top = 0;
            d.highlighted = -1;
            list_files(d);
            continue;
        }
        // The list and the tabs have been dealt with above, so the id is 1, 2 or 3 here and picks
        // rows 0 to 2.
        const HotspotButton& b = DIALOG_AREAS[static_cast<std::size_t>(id - D_MAIN)];
        select_font(&newfont);
        set_colour(DIALOG_TEXT_COLOUR);
        const char* text = id == D_MAIN     ? (d.kind == FILE_DIALOG_SAVE ? "Save" : "Load")
                           : id == D_DELETE ? "Delete"
                                            : "Cancel";
        press_button_centred(DIALOG_BUTTONS, b.x1, b.y1, b.x2, text, (b.x1 + b.x2) / 2, b.y1 + 4);
        if (id == D_CANCEL) return 0;
        if (id == D_DELETE) {
            dialog_delete(d);
            continue;
        }
        // After a refusal or a failure the loop goes round again with the name still in the field,
        // ready to be corrected.
        const bool done = d.kind == FILE_DIALOG_SAVE ? dialog_save(d) : dialog_load(d);
        if (done) {
            // The caller's type is written on success alone; Cancel leaves it as it was.
            type = d.type;
            return 1;
        }
    }
}

}  // namespace vlm2
