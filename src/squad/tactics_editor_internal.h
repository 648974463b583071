// The tactics editor's parts shared by its files: the screen's layout and
// colours, its controls, the editor's screen state, and what each file lends
// the others: tactics_editor.cpp (the state, the clicks and the entry),
// tactics_editor_pitch.cpp (clicks on the pitch, the list and the icons, and
// dragging), tactics_editor_dialogs.cpp (the questions, the file dialog and
// the file writes), tactics_editor_draw.cpp (the drawing). Not part of the
// editor's interface (tactics_editor.h).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "records/club_records.h"
#include "shell/dos/input.h"
#include "shell/dos/pointer.h"
#include "squad/tactics_board.h"
#include "squad/tactics_editor.h"

namespace vlm2::tactics_editor_detail {

// ------------------------------------------------------------ layout

constexpr int32_t BOARD_X = 14, BOARD_Y = 82;
constexpr int32_t BOARD_X2 = BOARD_X + BOARD_LENGTH, BOARD_Y2 = BOARD_Y + BOARD_WIDTH;
constexpr int32_t TAB_Y = 57, TAB_W = 98;
constexpr int32_t LIST_X1 = 422, LIST_X2 = 545, ROW_H = 22;
constexpr int32_t BAR_X1 = 550, BAR_X2 = 578;
constexpr int32_t ACTION_X1 = 584, ACTION_X2 = 634, ACTION_STEP = 26;
constexpr int32_t STEP_CX = (ACTION_X1 + ACTION_X2) / 2, STEP_LABEL_Y = 216, STEP_VALUE_Y = 231;
constexpr int32_t ARROW_Y = 250, ARROW_W = 23, BACK_X = ACTION_X1, FORWARD_X = ACTION_X2 - ARROW_W;
constexpr int32_t DELETE_Y = 280;
constexpr int32_t CAPTION_Y = 327;
constexpr int32_t ICON_X = 70, ICON_W = 30, ICON_H = 26, ICON_STEP = 34, ATTACK_ICON_Y = 350, DEFEND_ICON_Y = 382;
constexpr int32_t INFO_X1 = 14, INFO_Y1 = 416, INFO_X2 = 236, INFO_Y2 = 466;
constexpr int32_t EDIT_LEFT_X1 = 244, EDIT_LEFT_X2 = 326, EDIT_RIGHT_X1 = 334, EDIT_RIGHT_X2 = 415;
constexpr int32_t EDIT_Y = 350, EDIT_STEP = 28;
constexpr int32_t TOGGLE_Y = 332, TOGGLE_STEP = 28;
constexpr int32_t BUTTON_H = 22;

constexpr int32_t PITCH_COLOUR = 21, LINE_COLOUR = 15, BALL_COLOUR = 15, INK_COLOUR = 0;
constexpr int32_t NAME_COLOUR = 15, DIM_NAME_COLOUR = 54, LABEL_COLOUR = 16, PROMPT_COLOUR = 16;
constexpr int32_t PASS_COLOUR = 16, SHOT_COLOUR = 18, MOVE_ARROW_COLOUR = 15, TRAIL_COLOUR = 57;
constexpr int32_t OPPOSITION_COLOUR = 63, STRIPE_COLOUR = 100, STRIPE_W = 34;
constexpr int32_t PANEL_X1 = 6, PANEL_Y1 = 51, PANEL_X2 = 633, PANEL_Y2 = 472;

// The shot's arrow ends in the goal mouth, one unit past the board.
constexpr BoardPosition GOAL_MOUTH{402, 120};

enum Control : int32_t {
    C_NONE = 0,
    C_DRIBBLE = 1,
    C_PASS,
    C_MOVE,
    C_WAIT,
    C_SHOOT,
    C_COPY,
    C_PASTE,
    C_UNDO,
    C_UNDO_ALL,
    C_NEW,
    C_LOAD,
    C_SAVE,
    C_SAVE_AS,
    C_NAMES,
    C_TRAILS,
    C_SHOW_OPPOSITION,
    C_SET_OPPOSITION,
    C_BACK,
    C_FORWARD,
    C_DELETE,
};

struct Button {
    Control id;
    int32_t x1, y1, x2;
    const char* text;
};

constexpr std::array<Button, 20> BUTTONS{{
    {C_DRIBBLE, ACTION_X1, BOARD_Y, ACTION_X2, "Dribble"},
    {C_PASS, ACTION_X1, BOARD_Y + ACTION_STEP, ACTION_X2, "Pass"},
    {C_MOVE, ACTION_X1, BOARD_Y + 2 * ACTION_STEP, ACTION_X2, "Move"},
    {C_WAIT, ACTION_X1, BOARD_Y + 3 * ACTION_STEP, ACTION_X2, "Wait"},
    {C_SHOOT, ACTION_X1, BOARD_Y + 4 * ACTION_STEP, ACTION_X2, "Shoot"},
    {C_COPY, EDIT_LEFT_X1, EDIT_Y, EDIT_LEFT_X2, "Copy"},
    {C_PASTE, EDIT_LEFT_X1, EDIT_Y + EDIT_STEP, EDIT_LEFT_X2, "Paste"},
    {C_UNDO, EDIT_LEFT_X1, EDIT_Y + 2 * EDIT_STEP, EDIT_LEFT_X2, "Undo"},
    {C_UNDO_ALL, EDIT_LEFT_X1, EDIT_Y + 3 * EDIT_STEP, EDIT_LEFT_X2, "Undo All"},
    {C_NEW, EDIT_RIGHT_X1, EDIT_Y, EDIT_RIGHT_X2, "New"},
    {C_LOAD, EDIT_RIGHT_X1, EDIT_Y + EDIT_STEP, EDIT_RIGHT_X2, "Load"},
    {C_SAVE, EDIT_RIGHT_X1, EDIT_Y + 2 * EDIT_STEP, EDIT_RIGHT_X2, "Save"},
    {C_SAVE_AS, EDIT_RIGHT_X1, EDIT_Y + 3 * EDIT_STEP, EDIT_RIGHT_X2, "Save As"},
    {C_NAMES, LIST_X1, TOGGLE_Y, 524, "Names"},
    {C_TRAILS, 532, TOGGLE_Y, ACTION_X2, "Trails"},
    {C_SHOW_OPPOSITION, LIST_X1, TOGGLE_Y + TOGGLE_STEP, ACTION_X2, "Show Opposition"},
    {C_SET_OPPOSITION, LIST_X1, TOGGLE_Y + 2 * TOGGLE_STEP, ACTION_X2, "Set Opposition Formation"},
    {C_BACK, BACK_X, ARROW_Y, BACK_X + ARROW_W, ""},
    {C_FORWARD, FORWARD_X, ARROW_Y, FORWARD_X + ARROW_W, ""},
    {C_DELETE, ACTION_X1, DELETE_Y, ACTION_X2, "Delete"},
}};

constexpr std::array<const char*, 4> TAB_TEXTS{"Attack Posn", "Defend Posn", "Move", "Set Piece"};
constexpr std::array<const char*, 3> TYPE_WORDS{"Formation", "Move", "Set Piece"};

struct Screen {
    TacticsEditor e;
    bool fade = true;
    // A man picked up (or taken in to be placed) by the press still held,
    // and where the pointer was pressed.
    bool carried_since_press = false;
    int32_t press_x = 0, press_y = 0;
};

inline bool formation_mode(const TacticsEditor& e) { return e.mode == EDITOR_ATTACK || e.mode == EDITOR_DEFEND; }
inline bool choosing_start(const TacticsEditor& e) {
    return e.entry == ENTRY_FIRST_MAN || e.entry == ENTRY_FREE_KICK_SPOT;
}
inline int record_type(const TacticsEditor& e) {
    return e.mode == EDITOR_MOVE ? TACTICS_MOVE : e.mode == EDITOR_SET_PIECE ? TACTICS_SET_PIECE : TACTICS_FORMATION;
}
inline bool record_named(const TacticsEditor& e, int type) {
    return type == TACTICS_FORMATION ? e.formation_named : type == TACTICS_MOVE ? e.move_named : e.set_piece_named;
}
inline bool placed(BoardPosition p) { return p.x != NO_BOARD_POSITION || p.y != NO_BOARD_POSITION; }

// The board's screen coordinates and the pointer's on the board.
inline int32_t screen_x(int x) { return BOARD_X + x; }
inline int32_t screen_y(int y) { return BOARD_Y + y; }
inline int board_x_of_pointer() { return pointer_state().x - BOARD_X; }
inline int board_y_of_pointer() { return pointer_state().y - BOARD_Y; }
inline bool pointer_on_board() {
    const PointerState& p = pointer_state();
    return point_in_rect(p.x, p.y, BOARD_X, BOARD_Y, BOARD_X2, BOARD_Y2);
}

// The markers' colours by line: the goalkeeper and defenders blue, the
// midfielders red, the attackers yellow; each with a darker edge.
struct MarkerColour {
    int32_t fill, dark;
};
constexpr std::array<MarkerColour, 3> MARKER_COLOURS{{{24, 22}, {17, 19}, {16, 5}}};

// tactics_editor.cpp: the controls' state and the squad's names.
bool greyed(const TacticsEditor& e, Control c);
bool toggled_on(const TacticsEditor& e, Control c);
const Club& own_club();
std::string surname_of(int player);
const MarkerColour& line_colour(int player);

// tactics_editor_pitch.cpp: clicks on the board, the player list, the
// set-piece icons and the line bar's dividers; a man carried and let go.
void board_left_click(Screen& s);
void list_click(Screen& s, int player);
void icon_click(Screen& s, int situation);
void drag_divider(Screen& s, int divider);
bool carrying(const TacticsEditor& e);
bool left_release(Screen& s);

// tactics_editor_dialogs.cpp: the toolkit's boxes over the screen, and the
// editor's load and saves with their questions.
void tell(std::string_view text);
bool sure();
bool save_under_own_name(Screen& s, int type);
bool save_as(Screen& s, int type);
void settle_move(Screen& s);
void settle_all(Screen& s);
void load(Screen& s);

// tactics_editor_draw.cpp: the whole screen, faded in on its first drawing.
void draw_screen(Screen& s);

}  // namespace vlm2::tactics_editor_detail
