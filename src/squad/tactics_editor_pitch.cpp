// The tactics editor's pitch: what a click on the board, the player list or
// a set-piece icon does in each mode and entry, the ball and the line bar's
// dividers dragged with the button held, and a man carried and let go.
#include <algorithm>
#include <cstdint>

#include "platform/mouse.h"
#include "shell/dos/input.h"
#include "shell/dos/pointer.h"
#include "squad/tactics_board.h"
#include "squad/tactics_editor_internal.h"

namespace vlm2::tactics_editor_detail {

namespace {

// A press and hold: the ball marker or a divider follows the pointer until
// the button is let go.
template <class Follow>
void hold_drag(Screen& s, Follow follow) {
    int32_t lx = -1, ly = -1;
    for (;;) {
        const int32_t code = poll_input();
        const PointerState& p = pointer_state();
        if (p.x != lx || p.y != ly) {
            follow(p.x, p.y);
            draw_screen(s);
            lx = p.x;
            ly = p.y;
        }
        if (code == INPUT_LEFT_RELEASE || (platform::mouse_status().buttons & 1) == 0) return;
    }
}

void drag_ball(Screen& s) {
    TacticsEditor& e = s.e;
    const BoardPosition from = e.ball;
    hold_drag(s, [&](int32_t x, int32_t y) {
        e.ball = {static_cast<int16_t>(std::clamp(x - BOARD_X, 0, BOARD_LENGTH)),
                  static_cast<int16_t>(std::clamp(y - BOARD_Y, 0, BOARD_WIDTH))};
    });
    if (pointer_on_board())
        choose_area_at(e, board_x_of_pointer(), board_y_of_pointer());
    else
        e.ball = from;
}

}  // namespace

void drag_divider(Screen& s, int divider) {
    TacticsEditor& e = s.e;
    hold_drag(s, [&](int32_t, int32_t y) {
        const int32_t row = (y - BOARD_Y + ROW_H / 2) / ROW_H;
        const int32_t off = y - (BOARD_Y + ROW_H * row);
        if (off >= -ROW_H / 2 && off <= ROW_H / 2) move_divider(e, divider, row);
    });
}

void board_left_click(Screen& s) {
    TacticsEditor& e = s.e;
    const int bx = board_x_of_pointer(), by = board_y_of_pointer();
    if (formation_mode(e)) {
        if (e.picked >= 0) {
            drop_picked(e, bx, by);
            return;
        }
        const int p = player_near(e, bx, by);
        if (p >= 0) {
            pick_up(e, p);
            return;
        }
        if (ball_near(e, bx, by)) drag_ball(s);
        return;
    }
    switch (e.entry) {
        case ENTRY_FREE_KICK_SPOT:
            set_free_kick_spot(e, bx, by);
            return;
        case ENTRY_FIRST_MAN:
            choose_first_man(e, player_near(e, bx, by));
            return;
        case ENTRY_MEN_INVOLVED:
            if (e.placing >= 0)
                place_new_man(e, bx, by);
            else
                toggle_involved(e, player_near(e, bx, by));
            return;
        case ENTRY_WHICH_PLAYER:
        case ENTRY_WAIT:
        case ENTRY_PASS_TO:
            action_player(e, player_near(e, bx, by));
            return;
        case ENTRY_MOVE_TO:
        case ENTRY_DRIBBLE_TO:
            action_destination(e, bx, by);
            return;
        default:
            return;
    }
}

void list_click(Screen& s, int player) {
    TacticsEditor& e = s.e;
    if (formation_mode(e)) {
        if (e.picked < 0) pick_up(e, player);
        return;
    }
    if (e.entry == ENTRY_MEN_INVOLVED && e.placing < 0)
        toggle_involved(e, player);
    else if (e.entry == ENTRY_FIRST_MAN)
        choose_first_man(e, player);
    else if (e.entry == ENTRY_WHICH_PLAYER || e.entry == ENTRY_WAIT || e.entry == ENTRY_PASS_TO)
        action_player(e, player);
}

void icon_click(Screen& s, int situation) {
    TacticsEditor& e = s.e;
    if (!formation_mode(e)) {
        e.situation = situation;
        return;
    }
    if (situation == e.situation) {
        drag_ball(s);
        return;
    }
    choose_situation(e, situation,
                     situation >= SITUATION_TOP_CORNER + SITUATION_DEFENDING ? EDITOR_DEFEND : EDITOR_ATTACK);
}

bool carrying(const TacticsEditor& e) { return e.picked >= 0 || e.placing >= 0; }

// A man carried since the press and let go on the board away from where he
// was pressed is put down there, as a click there would put him; a release
// where he was pressed leaves him on the pointer for the next click.
bool left_release(Screen& s) {
    TacticsEditor& e = s.e;
    const bool carried = s.carried_since_press && carrying(e);
    s.carried_since_press = false;
    if (!carried || !pointer_on_board()) return false;
    const PointerState& p = pointer_state();
    const int32_t dx = p.x - s.press_x, dy = p.y - s.press_y;
    if (dx * dx + dy * dy <= PICK_REACH * PICK_REACH) return false;
    if (e.picked >= 0)
        drop_picked(e, board_x_of_pointer(), board_y_of_pointer());
    else
        place_new_man(e, board_x_of_pointer(), board_y_of_pointer());
    return true;
}

}  // namespace vlm2::tactics_editor_detail
