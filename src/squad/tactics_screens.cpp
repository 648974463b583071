// The screens the team talk opens: Select Formation, Select Move / Select
// Set Pieces and Individual Tactics; and the choice of a formation, which
// the assistant's advice shares.
#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "common/fixed_text.h"
#include "platform/host.h"
#include "records/club_records.h"
#include "records/manager_slot.h"
#include "setup/tactics_files.h"
#include "shell/dos/clock.h"
#include "shell/dos/fonts.h"
#include "shell/dos/input.h"
#include "shell/dos/pointer.h"
#include "shell/dos/screen.h"
#include "shell/toolkit/list_box.h"
#include "shell/toolkit/message_box.h"
#include "shell/toolkit/text.h"
#include "shell/toolkit/widgets.h"
#include "squad/team_talk.h"

namespace vlm2 {

namespace {

// The five selected places on Select Move and the cursor on Individual Tactics are drawn by hand,
// so they borrow the list box's row height and colours to match what draw_list paints.
constexpr int32_t LIST_ROW_H = LIST_BOX_ROW_H;
constexpr int32_t DOUBLE_CLICK_TICKS = LIST_BOX_DOUBLE_CLICK_TICKS;
constexpr int32_t CURSOR_COLOUR = LIST_BOX_CURSOR_COLOUR, LIST_GROUND_COLOUR = LIST_BOX_GROUND_COLOUR;
constexpr int32_t HIGHLIGHT_COLOUR = 16;

using Name = char[16];

// The label is centred between x1 and x2: a button from 190 to 290 has its text at 240. Callers
// pass the same corners here as to draw_text_button_at, so the pressed picture lands on the drawn
// one.
void press_text_button_at(int32_t x1, int32_t y1, int32_t x2, std::string_view text) {
    select_font(&newfont);
    set_colour(DIALOG_TEXT_COLOUR);
    press_button_centred(DIALOG_BUTTONS, x1, y1, x2, text, (x1 + x2) / 2, y1 + 4);
}

void draw_text_button_at(int32_t x1, int32_t y1, int32_t x2, std::string_view text, bool pressed = false) {
    select_font(&newfont);
    set_colour(DIALOG_TEXT_COLOUR);
    if (pressed)
        draw_button_pressed(DIALOG_BUTTONS, x1, y1, x2, text, (x1 + x2) / 2, y1 + 4);
    else
        draw_button(DIALOG_BUTTONS, x1, y1, x2, text, (x1 + x2) / 2, y1 + 4);
}

// The screen below (the team talk) is not seen through the panel: the
// clean picture of buffer B goes under it first.
void clear_under(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    // The six extra pixels match the margin that the draw functions hand to present_rect at their
    // end, so no stale strip is shown right of or below the panel. A panel ending at 490, 404 is
    // cleared to 496, 410; the minimum stops the copy at the screen's last pixel.
    copy_rect_between_buffers(x1, y1, std::min(x2 + 6, SCREEN_W - 1), std::min(y2 + 6, SCREEN_H - 1), 1);
}

bool pointer_in(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    const PointerState& p = pointer_state();
    return point_in_rect(p.x, p.y, x1, y1, x2, y2);
}

// The screens below are modal: a script that ends leaves them as Esc would.
int32_t next_input() {
    const int32_t code = poll_input();
    return code;
}

// ------------------------------------------------------------ Select Formation

constexpr int32_t SF_X1 = 150, SF_Y1 = 84, SF_X2 = 490, SF_Y2 = 404;
// A constant starting state: the screen copies it into its own box, so whatever press_list changes
// there is gone by the next visit.
constexpr ListBox SF_LIST{180, 140, 430, 0};
constexpr int32_t SF_BUTTON_Y = 340;
constexpr int32_t SF_OK_X1 = 190, SF_OK_X2 = 290, SF_CANCEL_X1 = 350, SF_CANCEL_X2 = 450;

// Paints the panel afresh from its arguments, back to front, and presents it once at the end. The
// chosen name need not be in the list, and a highlighted row of -1 marks none.
void draw_select_formation(const ListBox& box, std::string_view chosen, int32_t highlighted) {
    set_draw_target(0);
    clear_under(SF_X1, SF_Y1, SF_X2, SF_Y2);
    draw_panel(SF_X1, SF_Y1, SF_X2, SF_Y2);
    set_colour(DIALOG_TEXT_COLOUR);
    draw_title_text_centred("Select Formation", 320, 91);
    draw_hrule(SF_X1 + 2, 112, SF_X2 - 2);
    select_font(&newfont);
    set_colour(DIALOG_TEXT_COLOUR);
    const std::string lead = "Current Formation : ";
    // The lead and the name are measured as one string to centre them together, then drawn in two
    // colours: 200 pixels of text start at 220, and draw_text returns where the name goes on.
    const int32_t left = 320 - text_width(lead + std::string(chosen)) / 2;
    const int32_t after = draw_text(lead, left, 118);
    set_colour(HIGHLIGHT_COLOUR);
    draw_text(chosen, after, 118);
    draw_list(box, std::span(formation_files.entries.data(), static_cast<std::size_t>(formation_files.count)),
              highlighted);
    draw_text_button_at(SF_OK_X1, SF_BUTTON_Y, SF_OK_X2, "OK");
    draw_text_button_at(SF_CANCEL_X1, SF_BUTTON_Y, SF_CANCEL_X2, "Cancel");
    present_rect(SF_X1, SF_Y1, SF_X2 + 6, SF_Y2 + 6);
}

// ------------------------------------------------------------ Select Move

constexpr int32_t SM_X1 = 50, SM_Y1 = 84, SM_X2 = 590, SM_Y2 = 420;
// SM_SELECTED_Y is also the top given to the list of available files, which keeps the two columns
// level.
constexpr int32_t SM_SELECTED_X1 = 340, SM_SELECTED_X2 = 560, SM_SELECTED_Y = 140;
constexpr int32_t SM_SELECT_Y = 330, SM_OK_Y = 376;

// The state of one visit to Select Move. Select and Remove edit this copy, and the manager's slot
// is written on OK alone, so Esc and Cancel just drop it. Either index is -1 until something is
// clicked.
struct MoveChoice {
    int32_t kind = SELECT_MOVES;
    std::array<TacticsFileHeader, SELECTED_TACTICS> picked{};  // the working copy of the five names
    int32_t available = -1;                                    // the highlighted file
    int32_t selected = -1;                                     // the highlighted selected place
};

// Any kind other than SELECT_MOVES gives the set pieces. The result refers to the shared list, not
// a copy, so listing the files again changes what a caller sees through it.
const TacticsFileList& files_of(int32_t kind) { return kind == SELECT_MOVES ? move_files : set_piece_files; }

void draw_select_moves(const ListBox& box, const MoveChoice& c) {
    const bool moves = c.kind == SELECT_MOVES;
    set_draw_target(0);
    clear_under(SM_X1, SM_Y1, SM_X2, SM_Y2);
    draw_panel(SM_X1, SM_Y1, SM_X2, SM_Y2);
    set_colour(DIALOG_TEXT_COLOUR);
    draw_title_text_centred(moves ? "Select Move" : "Select Set Pieces", 320, 91);
    draw_hrule(SM_X1 + 2, 112, SM_X2 - 2);
    select_font(&newfont);
    set_colour(DIALOG_TEXT_COLOUR);
    draw_text_centred(moves ? "Moves Available" : "Set Pieces Available", (box.x1 + box.x2) / 2, 120);
    draw_text_centred(moves ? "Moves Selected" : "Set Pieces Selected", (SM_SELECTED_X1 + SM_SELECTED_X2) / 2, 120);
    const TacticsFileList& files = files_of(c.kind);
    draw_list(box, std::span(files.entries.data(), static_cast<std::size_t>(files.count)), c.available);
    set_colour(LIST_GROUND_COLOUR);
    fill_rect(SM_SELECTED_X1, SM_SELECTED_Y, SM_SELECTED_X2, SM_SELECTED_Y + SELECTED_TACTICS * LIST_ROW_H);
    set_colour(PANEL_SHADOW_COLOUR);
    draw_frame_rect(SM_SELECTED_X1 - 1, SM_SELECTED_Y - 1, SM_SELECTED_X2 + 1,
                    SM_SELECTED_Y + SELECTED_TACTICS * LIST_ROW_H + 1);
    for (int32_t k = 0; k < SELECTED_TACTICS; ++k) {
        const int32_t y = SM_SELECTED_Y + LIST_ROW_H * k;
        // The cursor is one pixel inside the row, leaving a line of the ground colour around it.
        // An empty place can be highlighted too.
        if (k == c.selected) {
            set_colour(CURSOR_COLOUR);
            fill_rect(SM_SELECTED_X1 + 1, y + 1, SM_SELECTED_X2 - 1, y + LIST_ROW_H - 1);
        }
        set_colour(DIALOG_TEXT_COLOUR);
        draw_text(text_of(c.picked[static_cast<std::size_t>(k)].name), SM_SELECTED_X1 + 6, y + 3);
    }
    draw_text_button_at(box.x1, SM_SELECT_Y, box.x1 + 100, "Select");
    draw_text_button_at(SM_SELECTED_X1, SM_SELECT_Y, SM_SELECTED_X1 + 100, "Remove");
    draw_text_button_at(190, SM_OK_Y, 290, "OK");
    draw_text_button_at(350, SM_OK_Y, 450, "Cancel");
    present_rect(SM_X1, SM_Y1, SM_X2 + 6, SM_Y2 + 6);
}

// Adds the highlighted file to the first empty place, or says why not.
void select_highlighted(MoveChoice& c) {
    const TacticsFileList& files = files_of(c.kind);
    // Covers a press on Select before any file has been highlighted, when the index is still -1.
    if (c.available < 0 || c.available >= files.count) return;
    const std::string_view name = text_of(files.entries[static_cast<std::size_t>(c.available)].name);
    int32_t empty = -1;
    for (int32_t k = 0; k < SELECTED_TACTICS; ++k) {
        const std::string_view held = text_of(c.picked[static_cast<std::size_t>(k)].name);
        // The search runs on past an empty place, as the same name may be held further down. With
        // A, empty, B held and B highlighted, place 1 is noted as empty, then place 2 matches and
        // nothing is added. This test also comes before the one for a full list, so a repeated
        // name gets its own message even when five are held.
        if (held == name) {
            select_font(&newfont);
            message_box("You have selected that move already.");
            return;
        }
        if (held.empty() && empty < 0) empty = k;
    }
    if (empty < 0) {
        select_font(&newfont);
        message_box(c.kind == SELECT_MOVES ? "You have selected 5 moves already."
                                           : "You have selected 5 set pieces already.");
        return;
    }
    // Just the name is filled in; the rest of the header keeps its default, since the name is what
    // OK writes back to the slot.
    set_text(c.picked[static_cast<std::size_t>(empty)].name, name);
}

// Takes the highlighted selected name out; the later names move up.
void remove_highlighted(MoveChoice& c) {
    if (c.selected < 0 || c.selected >= SELECTED_TACTICS) return;
    // Stops one short of the end because it reads place k + 1. With A, B, C held and place 1
    // highlighted, the result is A, C. The highlight does not move, so pressing Remove again takes
    // C.
    for (int32_t k = c.selected; k < SELECTED_TACTICS - 1; ++k)
        c.picked[static_cast<std::size_t>(k)] = c.picked[static_cast<std::size_t>(k + 1)];
    // The shift leaves the last place as it was, so without this a full list would end with its
    // fifth name twice.
    c.picked[SELECTED_TACTICS - 1] = TacticsFileHeader{};
}

// ------------------------------------------------------------ Individual Tactics

constexpr int32_t IT_X1 = 100, IT_Y1 = 76, IT_X2 = 540, IT_Y2 = 430;
constexpr int32_t IT_ROW_Y = 120, IT_ROW_H = 24, IT_NAMES_X1 = 120, IT_NAMES_X2 = 310;
constexpr int32_t IT_BUTTON_X1 = 340, IT_BUTTON_X2 = 510, IT_BUTTON_Y = 120, IT_BUTTON_STEP = 28;
constexpr int32_t IT_TARGET_Y = 300, IT_TARGET_W = 34, IT_TARGET_STEP = 36;
constexpr int32_t IT_OK_Y = 396;
// Instructions are stored in the slot as indexes into INSTRUCTIONS, so this must stay the place of
// "Man 2 Man" there, and reordering the array would change the meaning of values already stored.
constexpr uint8_t INSTRUCTION_MAN_TO_MAN = 5;
constexpr std::array<const char*, 6> INSTRUCTIONS{"Normal", "Up", "Back", "Left", "Right", "Man 2 Man"};
constexpr int32_t MARKING_TARGETS = 10;  // opposing line-up slots 1..10, shown as 2..11

// The clamp keeps is_defender from accepting a slot past the last player, whatever the formation
// holds. With 4 defenders, slots 1 to 4 are defenders; slot 0 is the goalkeeper and never counts.
int32_t defender_count() { return std::clamp<int32_t>(current_slot().formation.defenders, 0, TEAM_PLAYERS - 1); }
bool is_defender(int32_t slot) { return slot >= 1 && slot <= defender_count(); }

// What the rules say an instruction can be: the goalkeeper only "Normal",
// "Man 2 Man" only for a defender, whose target is then 1..10.
void hold_to_rules(int32_t slot) {
    // The order matters: the instruction is settled first, and the target is looked at just when
    // man-to-man survives. If the formation drops from 5 defenders to 4, slot 5 falls back from
    // "Man 2 Man" to "Normal" and its old target stays stored but unused. The slot indexes the
    // arrays unchecked, so it must be a valid line-up place.
    ManagerSlot& ms = current_slot();
    uint8_t& instruction = ms.individual_instructions[slot];
    uint8_t& target = ms.marking_targets[slot];
    if (instruction >= INSTRUCTIONS.size() || slot == 0) instruction = 0;
    if (instruction == INSTRUCTION_MAN_TO_MAN && !is_defender(slot)) instruction = 0;
    if (instruction == INSTRUCTION_MAN_TO_MAN && (target < 1 || target > MARKING_TARGETS)) target = 1;
}

void draw_individual_tactics(int32_t current) {
    const ManagerSlot& ms = current_slot();
    const Club& club = clubs[static_cast<std::size_t>(std::clamp<int32_t>(ms.club, 0, ALL_CLUBS - 1))];
    set_draw_target(0);
    clear_under(IT_X1, IT_Y1, IT_X2, IT_Y2);
    draw_panel(IT_X1, IT_Y1, IT_X2, IT_Y2);
    set_colour(DIALOG_TEXT_COLOUR);
    draw_title_text_centred("Individual Tactics", 320, 83);
    draw_hrule(IT_X1 + 2, 104, IT_X2 - 2);
    select_font(&newfont);
    const std::span<Player> table = players();
    for (int32_t slot = 0; slot < TEAM_PLAYERS; ++slot) {
        const int32_t y = IT_ROW_Y + IT_ROW_H * slot;
        if (slot == current) {
            set_colour(CURSOR_COLOUR);
            fill_rect(IT_NAMES_X1 - 4, y - 3, IT_NAMES_X2, y + IT_ROW_H - 8);
        }
        set_colour(DIALOG_TEXT_COLOUR);
        draw_text_right(std::to_string(slot + 1), IT_NAMES_X1 + 14, y);
        // The row number is the place in the club's squad order, which holds indexes into the
        // player table. A place past the squad's size, or an index outside the table, shows its
        // number with no name.
        const int32_t index = slot < club.squad_size ? club.squad[slot] : -1;
        if (index >= 0 && static_cast<std::size_t>(index) < table.size()) {
            const Player& p = table[static_cast<std::size_t>(index)];
            draw_text(std::string(text_of(p.surname)) + ", " + std::string(text_of(p.first_name)), IT_NAMES_X1 + 22, y);
        }
    }
    const uint8_t instruction = ms.individual_instructions[current];
    for (int32_t k = 0; k < static_cast<int32_t>(INSTRUCTIONS.size()); ++k) {
        const int32_t y = IT_BUTTON_Y + IT_BUTTON_STEP * k;
        draw_text_button_at(IT_BUTTON_X1, y, IT_BUTTON_X2, INSTRUCTIONS[static_cast<std::size_t>(k)], k == instruction);
        // The same rule is tested when a button is clicked and enforced in hold_to_rules; change
        // the three together, or a shaded button could act or an open one be undone.
        const bool allowed = k == 0 || (current != 0 && (k != INSTRUCTION_MAN_TO_MAN || is_defender(current)));
        if (!allowed) shade_rect(IT_BUTTON_X1 - 1, y - 1, IT_BUTTON_X2 + 1, y + 21);
    }
    if (instruction == INSTRUCTION_MAN_TO_MAN) {
        select_font(&newfont);
        set_colour(DIALOG_TEXT_COLOUR);
        draw_text_centred("Marking", (IT_BUTTON_X1 + IT_BUTTON_X2) / 2, IT_TARGET_Y - 16);
        for (int32_t t = 1; t <= MARKING_TARGETS; ++t) {
            // Two rows of five: target 7 is in column 1 of row 1, at x = 340 + 36 - 4 = 372 and y
            // = 300 + 28 = 328, and is labelled 8. The click test in individual_tactics_screen
            // repeats this sum and must agree with it.
            const int32_t x = IT_BUTTON_X1 + IT_TARGET_STEP * ((t - 1) % 5) - 4;
            const int32_t y = IT_TARGET_Y + 28 * ((t - 1) / 5);
            set_colour(t == ms.marking_targets[current] ? HIGHLIGHT_COLOUR : DIALOG_TEXT_COLOUR);
            if (t == ms.marking_targets[current])
                draw_button_pressed(DIALOG_BUTTONS, x, y, x + IT_TARGET_W, std::to_string(t + 1), x + IT_TARGET_W / 2,
                                    y + 4);
            else
                draw_button(DIALOG_BUTTONS, x, y, x + IT_TARGET_W, std::to_string(t + 1), x + IT_TARGET_W / 2, y + 4);
        }
    }
    draw_text_button_at(270, IT_OK_Y, 370, "OK");
    present_rect(IT_X1, IT_Y1, IT_X2 + 6, IT_Y2 + 6);
}

}  // namespace

// Finds the name in a fresh listing and loads that formation into the current manager's slot and
// club. Returns false when the name is not listed or the file cannot be read; the slot's formation
// and the club's record are then untouched.
bool choose_formation(std::string_view name) {
    list_formation_files(0);
    for (int32_t k = 0; k < formation_files.count; ++k) {
        if (text_of(formation_files.entries[static_cast<std::size_t>(k)].name) != name) continue;
        // read_formation_file is passed just the record to fill, so the choice of file is set up
        // before it is called. This choice stays in the shared list even if the read then fails.
        formation_files.current = formation_files.entries[static_cast<std::size_t>(k)];
        set_formation_slot_name();
        ManagerSlot& ms = current_slot();
        // Read into a local first, so that a failed read cannot leave the slot with half a
        // formation.
        Formation read{};
        if (read_formation_file(read) != 1) return false;
        ms.formation = read;
        Club& club = clubs[static_cast<std::size_t>(std::clamp<int32_t>(ms.club, 0, ALL_CLUBS - 1))];
        // The club keeps its own copy of the name and the three line counts, which must change
        // along with the slot's formation.
        set_text(club.formation_name, name);
        club.defenders = read.defenders;
        club.midfielders = read.midfielders;
        club.attackers = read.attackers;
        return true;
    }
    return false;
}

void select_formation_screen() {
    list_formation_files(0);
    const Club& club = clubs[static_cast<std::size_t>(std::clamp<int32_t>(current_slot().club, 0, ALL_CLUBS - 1))];
    // Starts as the club's present formation, so OK without a click loads that one again. It is a
    // copy, not a view, because choose_formation lists the files anew and writes the club's name
    // while still using it.
    std::string chosen(text_of(club.formation_name));
    ListBox box = SF_LIST;
    int32_t highlighted = -1;
    clock_state().countdown = 0;
    draw_select_formation(box, chosen, highlighted);
    for (;;) {
        const int32_t code = next_input();
        if (code == KEY_ESC) return;
        bool ok = code == KEY_ENTER;
        if (code == INPUT_LEFT_PRESS) {
            if (pointer_in(SF_CANCEL_X1, SF_BUTTON_Y, SF_CANCEL_X2, SF_BUTTON_Y + 22)) {
                press_text_button_at(SF_CANCEL_X1, SF_BUTTON_Y, SF_CANCEL_X2, "Cancel");
                return;
            }
            if (pointer_in(SF_OK_X1, SF_BUTTON_Y, SF_OK_X2, SF_BUTTON_Y + 22)) {
                press_text_button_at(SF_OK_X1, SF_BUTTON_Y, SF_OK_X2, "OK");
                ok = true;
            } else {
                const int32_t k = press_list(box, formation_files.count);
                if (k >= 0) {
                    // A second click on the same row soon after the first is OK.
                    ok = k == highlighted && clock_state().countdown > 0;
                    // Updated after the double-click test above, which needs the row of the
                    // previous click.
                    highlighted = k;
                    chosen = text_of(formation_files.entries[static_cast<std::size_t>(k)].name);
                    clock_state().countdown = DOUBLE_CLICK_TICKS;
                }
                // A negative result other than LIST_PRESS_NONE picks no row but still redraws, as
                // the press may have changed the box.
                if (k != LIST_PRESS_NONE) draw_select_formation(box, chosen, highlighted);
            }
        }
        if (ok) {
            // The screen closes whether or not the formation was loaded.
            choose_formation(chosen);
            return;
        }
    }
}

void select_moves_screen(int32_t kind) {
    // Anything but SELECT_SET_PIECES becomes SELECT_MOVES, so the tests below have two cases to
    // deal with.
    kind = kind == SELECT_SET_PIECES ? SELECT_SET_PIECES : SELECT_MOVES;
    if (kind == SELECT_MOVES)
        list_move_files();
    else
        list_set_piece_files();
    const TacticsFileList& files = files_of(kind);
    if (files.count == 0) {
        select_font(&newfont);
        message_box(kind == SELECT_MOVES ? "You have no moves to select." : "You have no set pieces to select.");
        return;
    }
    ManagerSlot& ms = current_slot();
    // Points into the slot itself, so writing through it on OK changes the manager's selection
    // directly.
    Name* names = kind == SELECT_MOVES ? ms.moves : ms.set_pieces;
    MoveChoice c;
    c.kind = kind;
    for (int32_t k = 0; k < SELECTED_TACTICS; ++k)
        set_text(c.picked[static_cast<std::size_t>(k)].name, text_of(names[k]));
    ListBox box{80, SM_SELECTED_Y, 290, 0};
    clock_state().countdown = 0;
    draw_select_moves(box, c);
    for (;;) {
        const int32_t code = next_input();
        if (code == KEY_ESC) return;
        // Enter does nothing here, unlike on the other two screens; the selection is kept by
        // clicking OK.
        if (code != INPUT_LEFT_PRESS) continue;
        if (pointer_in(350, SM_OK_Y, 450, SM_OK_Y + 22)) {
            press_text_button_at(350, SM_OK_Y, 450, "Cancel");
            return;
        }
        if (pointer_in(190, SM_OK_Y, 290, SM_OK_Y + 22)) {
            press_text_button_at(190, SM_OK_Y, 290, "OK");
            // Empty places are written too, which is how a removed name disappears from the slot.
            for (int32_t k = 0; k < SELECTED_TACTICS; ++k)
                set_text(names[k], text_of(c.picked[static_cast<std::size_t>(k)].name));
            return;
        }
        if (pointer_in(box.x1, SM_SELECT_Y, box.x1 + 100, SM_SELECT_Y + 22)) {
            press_text_button_at(box.x1, SM_SELECT_Y, box.x1 + 100, "Select");
            select_highlighted(c);
        } else if (pointer_in(SM_SELECTED_X1, SM_SELECT_Y, SM_SELECTED_X1 + 100, SM_SELECT_Y + 22)) {
            press_text_button_at(SM_SELECTED_X1, SM_SELECT_Y, SM_SELECTED_X1 + 100, "Remove");
            remove_highlighted(c);
        } else if (pointer_in(SM_SELECTED_X1, SM_SELECTED_Y, SM_SELECTED_X2,
                              SM_SELECTED_Y + SELECTED_TACTICS * LIST_ROW_H - 1)) {
            // The rectangle above ends one pixel short of the fifth row's end, so the division
            // gives 0 to 4 and never a sixth place.
            c.selected = (pointer_state().y - SM_SELECTED_Y) / LIST_ROW_H;
        } else {
            const int32_t k = press_list(box, files.count);
            if (k == LIST_PRESS_NONE) continue;
            if (k >= 0) {
                // Taken before the highlight and countdown are renewed below. A double click does
                // the work of Select; a quick third click counts as another and brings up the
                // message that the name is already selected.
                const bool twice = k == c.available && clock_state().countdown > 0;
                c.available = k;
                clock_state().countdown = DOUBLE_CLICK_TICKS;
                if (twice) select_highlighted(c);
            }
        }
        draw_select_moves(box, c);
    }
}

void individual_tactics_screen() {
    int32_t current = 0;
    // The formation may have changed since these instructions were given, so the whole line-up is
    // brought within the rules before it is first drawn.
    for (int32_t slot = 0; slot < TEAM_PLAYERS; ++slot) hold_to_rules(slot);
    draw_individual_tactics(current);
    ManagerSlot& ms = current_slot();
    for (;;) {
        const int32_t code = next_input();
        // Changes go straight into the slot as they are clicked, so there is nothing to save or
        // undo here: Esc, Enter and OK leave alike.
        if (code == KEY_ESC || code == KEY_ENTER) return;
        if (code != INPUT_LEFT_PRESS) continue;
        if (pointer_in(270, IT_OK_Y, 370, IT_OK_Y + 22)) {
            press_text_button_at(270, IT_OK_Y, 370, "OK");
            return;
        }
        const PointerState& p = pointer_state();
        if (pointer_in(IT_NAMES_X1 - 4, IT_ROW_Y - 3, IT_NAMES_X2, IT_ROW_Y + IT_ROW_H * TEAM_PLAYERS - 4)) {
            // The 3 added matches the cursor bar, which starts three pixels above its text: y from
            // 117 to 140 gives row 0, and 141 gives row 1.
            current = std::clamp((p.y - IT_ROW_Y + 3) / IT_ROW_H, 0, TEAM_PLAYERS - 1);
            hold_to_rules(current);
        } else if (pointer_in(IT_BUTTON_X1, IT_BUTTON_Y, IT_BUTTON_X2,
                              IT_BUTTON_Y + IT_BUTTON_STEP * static_cast<int32_t>(INSTRUCTIONS.size()))) {
            const int32_t k = (p.y - IT_BUTTON_Y) / IT_BUTTON_STEP;
            // Buttons are 22 high but 28 apart, so a click in the gap is ignored: 25 pixels down
            // gives button 0 with 25 left over, which is past its edge.
            if (p.y - IT_BUTTON_Y - IT_BUTTON_STEP * k > 22) continue;
            const bool allowed = k == 0 || (current != 0 && (k != INSTRUCTION_MAN_TO_MAN || is_defender(current)));
            if (!allowed) continue;
            ms.individual_instructions[current] = static_cast<uint8_t>(k);
            // Gives a player newly set to "Man 2 Man" a target of 1 if the one stored is out of
            // range; a valid earlier target is kept.
            hold_to_rules(current);
        } else if (ms.individual_instructions[current] == INSTRUCTION_MAN_TO_MAN) {
            // Zero can stand for no hit because targets start at 1.
            int32_t hit = 0;
            for (int32_t t = 1; t <= MARKING_TARGETS; ++t) {
                const int32_t x = IT_BUTTON_X1 + IT_TARGET_STEP * ((t - 1) % 5) - 4;
                const int32_t y = IT_TARGET_Y + 28 * ((t - 1) / 5);
                if (pointer_in(x, y, x + IT_TARGET_W, y + 22)) hit = t;
            }
            if (hit == 0) continue;
            // Stores the line-up slot, not the number on the button, which is one higher: clicking
            // 8 stores 7.
            ms.marking_targets[current] = static_cast<uint8_t>(hit);
        } else {
            continue;
        }
        draw_individual_tactics(current);
    }
}

}  // namespace vlm2
