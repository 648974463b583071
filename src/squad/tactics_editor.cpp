// The tactics editor's state and entry: the controls' state, the tabs and
// the buttons, the clicks and keys of the screen's loop, and the desk's
// handler. The board's rules are in tactics_board.h; the other parts of the
// screen are in the files named in tactics_editor_internal.h.
#include "squad/tactics_editor.h"

#include <algorithm>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

#include "common/fixed_text.h"
#include "records/club_records.h"
#include "records/manager_slot.h"
#include "shell/dos/fonts.h"
#include "shell/dos/input.h"
#include "shell/dos/pointer.h"
#include "shell/dos/screen.h"
#include "shell/toolkit/desk_state.h"
#include "shell/toolkit/nav_bar.h"
#include "shell/toolkit/widgets.h"
#include "squad/tactics_board.h"
#include "squad/tactics_editor_internal.h"

namespace vlm2 {

// Filled by the file dialog's opposition kind. It is kept apart from `formation_buffer`, so
// loading an opponent does not touch the formation being edited.
Formation opposition_buffer{};

namespace tactics_editor_detail {

// Greyed controls, which ignore clicks.
bool greyed(const TacticsEditor& e, Control c) {
    // `left_press` asks this before `press_button`, which does not ask again, so a control's
    // preconditions belong here. The right click on Paste does not pass through here and makes its
    // own check.
    switch (c) {
        case C_DRIBBLE:
        case C_PASS:
        case C_MOVE:
        case C_WAIT:
        case C_SHOOT:
            // The five actions work on a current step, so they wait until the men involved have
            // been settled.
            return formation_mode(e) || choosing_start(e) || e.entry == ENTRY_MEN_INVOLVED;
        case C_COPY:
            return !formation_mode(e);
        case C_PASTE:
            return !formation_mode(e) || !e.copied;
        case C_SAVE:
            return !record_named(e, record_type(e));
        case C_SHOW_OPPOSITION:
            return !e.opposition_loaded;
        case C_TRAILS:
            return !formation_mode(e);
        case C_BACK:
        case C_DELETE:
            return formation_mode(e) || choosing_start(e);
        case C_FORWARD:
            // Unlike the actions, Forward stays live during the choice of men, because
            // `step_forward` is what ends that choice.
            return formation_mode(e) || choosing_start(e);
        default:
            return false;
    }
}

bool toggled_on(const TacticsEditor& e, Control c) {
    // A button looks pressed only while its flag has an effect. `e.trails`, for instance, may stay
    // set in a move tab, but the button shows it again only in a formation tab.
    return (c == C_NAMES && e.names) || (c == C_TRAILS && e.trails && formation_mode(e)) ||
           (c == C_SHOW_OPPOSITION && e.show_opposition && e.opposition_loaded);
}

const Club& own_club() {
    // The clamp keeps the index inside the table whatever the slot holds: a club of -1 gives entry
    // 0.
    return clubs[static_cast<std::size_t>(std::clamp<int32_t>(current_slot().club, 0, ALL_CLUBS - 1))];
}

// The surname of line-up slot k; empty for a squad shorter than eleven.
std::string surname_of(int player) {
    const Club& club = own_club();
    if (player < 0 || player >= club.squad_size || player >= SQUAD_MAX) return {};
    const int32_t index = club.squad[static_cast<std::size_t>(player)];
    const std::span<Player> table = players();
    if (index < 0 || static_cast<std::size_t>(index) >= table.size()) return {};
    return std::string(text_of(table[static_cast<std::size_t>(index)].surname));
}

const MarkerColour& line_colour(int player) {
    return MARKER_COLOURS[static_cast<std::size_t>(std::max(line_of(player), 1) - 1)];
}

namespace {

void start_record(Screen& s, int mode) {
    TacticsEditor& e = s.e;
    if (mode == EDITOR_MOVE) {
        const std::string_view refusal = start_move(e);
        if (!refusal.empty()) {
            // A refusal may come with the mode already changed to a move, so the formation tab is
            // restored first. The redraw must precede `tell`, which shows its box over the screen
            // as it then stands.
            if (!formation_mode(e)) back_to_formation_tab(e);
            draw_screen(s);
            tell(refusal);
        }
    } else {
        start_set_piece(e);
    }
}

void press_tab(Screen& s, int tab) {
    TacticsEditor& e = s.e;
    // Pressing the tab on show does not restart its record; New does that.
    if (tab == e.mode) return;
    if (formation_mode(e) && (tab == EDITOR_ATTACK || tab == EDITOR_DEFEND)) {
        switch_formation_tab(e, tab);
        return;
    }
    // The question must come before the mode changes, since `record_type` and the save work from
    // the record still on show. Coming from a formation tab, this returns at once.
    settle_move(s);
    if (tab == EDITOR_ATTACK || tab == EDITOR_DEFEND) {
        leave_move_mode(e, tab);
        return;
    }
    start_record(s, tab);
}

void press_new(Screen& s) {
    TacticsEditor& e = s.e;
    if (!sure()) return;
    if (formation_mode(e)) {
        // A fresh formation from the default one, to be named by Save As.
        const int mode = e.mode;
        // `open_tactics_editor` clears the whole state, so what should outlive New is taken from
        // this copy: the names switch, the copied positions, the opposition flags and the named
        // flags of the other two record types.
        const TacticsEditor kept = e;
        open_tactics_editor(e, DEFAULT_FORMATION_NAME);
        set_text(formation_buffer.name, "Untitled");
        e.names = kept.names;
        e.copied = kept.copied;
        std::copy(std::begin(kept.copy_x), std::end(kept.copy_x), std::begin(e.copy_x));
        std::copy(std::begin(kept.copy_y), std::end(kept.copy_y), std::begin(e.copy_y));
        e.opposition_loaded = kept.opposition_loaded;
        e.show_opposition = kept.show_opposition;
        e.move_named = kept.move_named;
        e.set_piece_named = kept.set_piece_named;
        // Opening leaves the attacking tab on show, so a manager who pressed New under the
        // defending tab is taken back there.
        if (mode == EDITOR_DEFEND) switch_formation_tab(e, EDITOR_DEFEND);
        return;
    }
    start_record(s, e.mode);
}

void press_button(Screen& s, Control id) {
    TacticsEditor& e = s.e;
    switch (id) {
        case C_DRIBBLE:
            begin_dribble(e);
            break;
        case C_PASS:
            begin_pass(e);
            break;
        case C_MOVE:
            begin_move_action(e);
            break;
        case C_WAIT:
            begin_wait(e);
            break;
        case C_SHOOT:
            // A shot needs no second click, so a half-finished Pass or Move is dropped before the
            // shot is considered.
            abandon_prompt(e);
            if (!shoot_allowed(e)) break;
            // The shot belongs to the current step and the cut starts at the one after. On step 3
            // the question names step 4, whereas Delete on step 3 names step 3 itself.
            if (!shoot_needs_cut(e))
                shoot(e, false);
            else if (confirm_delete_steps(e.step + 1, true) == 1)
                shoot(e, true);
            break;
        case C_COPY:
            copy_positions(e);
            break;
        case C_PASTE:
            paste_positions(e);
            break;
        case C_UNDO:
            // In a move, undo works from `ENTRY_STEPS` (3) upwards, which takes in the action
            // prompts 5 to 9. The free-kick spot (20) is also above 3 but comes before any step,
            // so it is excluded by name.
            if (formation_mode(e))
                undo_last_pick(e);
            else if (e.entry >= ENTRY_STEPS && e.entry != ENTRY_FREE_KICK_SPOT)
                undo_step(e);
            break;
        case C_UNDO_ALL:
            if (formation_mode(e))
                undo_all_positions(e);
            else if (e.entry >= ENTRY_STEPS && e.entry != ENTRY_FREE_KICK_SPOT)
                undo_step_all(e);
            break;
        case C_NEW:
            press_new(s);
            break;
        case C_LOAD:
            load(s);
            break;
        case C_SAVE:
            save_under_own_name(s, record_type(e));
            break;
        case C_SAVE_AS:
            save_as(s, record_type(e));
            break;
        case C_NAMES:
            e.names = !e.names;
            break;
        case C_TRAILS:
            set_trails(e, !e.trails);
            break;
        case C_SHOW_OPPOSITION:
            e.show_opposition = !e.show_opposition;
            break;
        case C_SET_OPPOSITION: {
            store_working_positions(e);
            // This only satisfies the reference parameter; the opposition kind works on formations
            // whatever is passed in. If the dialog is cancelled, both flags stay as they were.
            int type = TACTICS_FORMATION;
            if (tactics_file_dialog(FILE_DIALOG_OPPOSITION, type) == 1) {
                e.opposition_loaded = true;
                e.show_opposition = true;
            }
            break;
        }
        case C_BACK:
            step_back(e);
            break;
        case C_FORWARD: {
            // Text comes back when Forward ends the choice of men with fewer than two. The editor
            // has by then returned to the attacking tab, so that is drawn before the message goes
            // over it.
            const std::string_view refusal = step_forward(e);
            if (!refusal.empty()) {
                draw_screen(s);
                tell(refusal);
            }
            break;
        }
        case C_DELETE:
            // Delete is not greyed while the men are being chosen, so the test on `e.step` keeps
            // it from acting before there is a step 1.
            if (e.step >= 1 && confirm_delete_steps(e.step, false) == 1) delete_steps(e);
            break;
        default:
            break;
    }
}

const Button* button_at_pointer() {
    const PointerState& p = pointer_state();
    for (const Button& b : BUTTONS)
        if (point_in_rect(p.x, p.y, b.x1, b.y1, b.x2, b.y1 + BUTTON_H - 1)) return &b;
    return nullptr;
}

int icon_at_pointer() {
    const PointerState& p = pointer_state();
    for (int k = 0; k < 5; ++k) {
        // Column k stands for the same set piece in both rows. With k = 2 the upper icon gives 14,
        // the goal kick, and the lower one 12 + 5 + 2 = 19, its defending counterpart. No hit is
        // -1, because 0 is an open-play area.
        const int32_t x = ICON_X + ICON_STEP * k;
        if (point_in_rect(p.x, p.y, x, ATTACK_ICON_Y, x + ICON_W, ATTACK_ICON_Y + ICON_H))
            return SITUATION_TOP_CORNER + k;
        if (point_in_rect(p.x, p.y, x, DEFEND_ICON_Y, x + ICON_W, DEFEND_ICON_Y + ICON_H))
            return SITUATION_TOP_CORNER + SITUATION_DEFENDING + k;
    }
    return -1;
}

void left_press(Screen& s) {
    TacticsEditor& e = s.e;
    const PointerState& p = pointer_state();
    if (pointer_on_board()) {
        board_left_click(s);
        return;
    }
    // A click off the board puts a picked-up player back.
    if (e.picked >= 0) {
        // The press is used up here: a tab or button under the pointer is not pressed as well.
        e.picked = -1;
        return;
    }
    if (point_in_rect(p.x, p.y, BOARD_X, TAB_Y, BOARD_X2, TAB_Y + BUTTON_H - 1)) {
        // Each tab takes `TAB_W` plus a gap of 2, and a click in the gap counts for the tab on its
        // left. The result is used directly as an `EDITOR_` mode, hence the clamp to 0..3.
        press_tab(s, std::clamp((p.x - BOARD_X) / (TAB_W + 2), 0, 3));
        return;
    }
    if (point_in_rect(p.x, p.y, LIST_X1, BOARD_Y, LIST_X2, BOARD_Y2)) {
        list_click(s, std::clamp((p.y - BOARD_Y) / ROW_H, 0, TEAM_PLAYERS - 1));
        return;
    }
    if (point_in_rect(p.x, p.y, BAR_X1 - 3, BOARD_Y, BAR_X2 + 3, BOARD_Y2)) {
        if (!formation_mode(e)) return;
        // A divider is caught within 5 pixels of its row boundary. If both are in reach, divider 0
        // is taken.
        for (int divider = 0; divider < 2; ++divider)
            if (std::abs(p.y - (BOARD_Y + ROW_H * divider_row(e, divider))) <= 5) {
                drag_divider(s, divider);
                return;
            }
        return;
    }
    if (const int icon = icon_at_pointer(); icon >= 0) {
        icon_click(s, icon);
        return;
    }
    const Button* b = button_at_pointer();
    if (!b || greyed(e, b->id)) return;
    select_font(&newfont8);
    set_colour(DIALOG_TEXT_COLOUR);
    press_button_centred(DIALOG_BUTTONS, b->x1, b->y1, b->x2, b->text, (b->x1 + b->x2) / 2, b->y1 + 6);
    press_button(s, b->id);
}

void right_press(Screen& s) {
    TacticsEditor& e = s.e;
    if (formation_mode(e)) {
        const Button* b = button_at_pointer();
        if (b && b->id == C_PASTE) {
            // `greyed` is not consulted for right clicks, so the copy buffer is tested here before
            // the question is put.
            if (e.copied && confirm_paste_to_all_areas() == 1) paste_to_all_sets(e);
            return;
        }
        if (!pointer_on_board() || e.picked >= 0) return;
        const int bx = board_x_of_pointer(), by = board_y_of_pointer();
        // With Trails on, a right click near a marker or the ball switches that one's trail. A
        // player is tried before the ball, and a click near neither chooses an area as usual.
        if (e.trails) {
            const int p = player_near(e, bx, by);
            if (p >= 0) {
                toggle_player_trail(e, p);
                return;
            }
            if (ball_near(e, bx, by)) {
                e.trail.ball_on = !e.trail.ball_on;
                return;
            }
        }
        choose_area_at(e, bx, by);
        return;
    }
    // A set piece's new man still waiting for his place holds up the end of the choice; the click
    // then goes to `abandon_prompt` below.
    if (e.entry == ENTRY_MEN_INVOLVED && e.placing < 0) {
        const std::string_view refusal = step_forward(e);
        if (!refusal.empty()) {
            draw_screen(s);
            tell(refusal);
        }
        return;
    }
    abandon_prompt(e);
}

bool following(const TacticsEditor& e) {
    // These are the states in which pointer movement alone makes `run_editor` redraw. Idle and
    // plain step entry have nothing that hangs on the pointer.
    return e.picked >= 0 || e.placing >= 0 || (e.entry != ENTRY_IDLE && e.entry != ENTRY_STEPS);
}

void run_editor(Screen& s) {
    DeskState& desk = desk_state();
    draw_screen(s);
    int32_t lx = pointer_state().x, ly = pointer_state().y;
    for (;;) {
        const int32_t code = poll_input();
        // The room is noted before `icon_bar` runs, because a choice there can change the desk.
        const int32_t own = desk.room;
        if (icon_bar(code)) {
            const bool exit_chosen = nav_exit_chosen();
            // The save questions below run their own input loops, so the desk as the bar left it
            // is saved and put back afterwards. For the exit choice the old room is then restored
            // over it.
            const DeskState chosen = desk;
            s.fade = false;
            draw_screen(s);
            settle_all(s);
            desk = chosen;
            if (exit_chosen) {
                desk.room = own;
                desk.hotspot = 0;
            }
            return;
        }
        if (code == KEY_ESC) {
            // `settle_all` returns nothing, so leaving cannot be called off from a save question;
            // Esc there counts as Exit without saving.
            settle_all(s);
            desk.hotspot = 0;
            return;
        }
        const PointerState& p = pointer_state();
        if (code == INPUT_LEFT_PRESS) {
            const bool carried_before = carrying(s.e);
            s.press_x = p.x;
            s.press_y = p.y;
            left_press(s);
            // True only if this very press began the carrying. A press that drops a man, or one
            // made while he was already carried, leaves it false, and `left_release` works from
            // the result.
            s.carried_since_press = !carried_before && carrying(s.e);
            draw_screen(s);
        } else if (code == INPUT_LEFT_RELEASE) {
            if (left_release(s)) draw_screen(s);
        } else if (code == INPUT_RIGHT_PRESS) {
            right_press(s);
            draw_screen(s);
        } else if ((p.x != lx || p.y != ly) && following(s.e)) {
            draw_screen(s);
        }
        lx = p.x;
        ly = p.y;
    }
}

}  // namespace

}  // namespace tactics_editor_detail

using namespace tactics_editor_detail;

void tactics_editor() {
    desk_state().hotspot = 0;
    // The screen's state lives for one visit. What should last must be saved through the questions
    // on leaving.
    Screen s;
    open_tactics_editor(s.e, text_of(own_club().formation_name));
    run_editor(s);
}

}  // namespace vlm2
