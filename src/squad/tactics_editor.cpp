// The tactics editor's screen: the board, the tabs, the player list and the
// line bar, the set-piece icons, the buttons, what a click on each does, the
// file dialog and the small questions (see tactics_editor.h).
#include "squad/tactics_editor.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/fixed_text.h"
#include "platform/mouse.h"
#include "records/club_records.h"
#include "records/manager_slot.h"
#include "setup/tactics_files.h"
#include "shell/dos/clock.h"
#include "shell/dos/fonts.h"
#include "shell/dos/input.h"
#include "shell/dos/pointer.h"
#include "shell/dos/screen.h"
#include "shell/toolkit/desk_state.h"
#include "shell/toolkit/list_box.h"
#include "shell/toolkit/message_box.h"
#include "shell/toolkit/nav_bar.h"
#include "shell/toolkit/text.h"
#include "shell/toolkit/text_field.h"
#include "shell/toolkit/widgets.h"
#include "squad/tactics_board.h"

namespace vlm2 {

Formation opposition_buffer{};

namespace {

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

bool formation_mode(const TacticsEditor& e) { return e.mode == EDITOR_ATTACK || e.mode == EDITOR_DEFEND; }
bool choosing_start(const TacticsEditor& e) { return e.entry == ENTRY_FIRST_MAN || e.entry == ENTRY_FREE_KICK_SPOT; }
int record_type(const TacticsEditor& e) {
    return e.mode == EDITOR_MOVE ? TACTICS_MOVE : e.mode == EDITOR_SET_PIECE ? TACTICS_SET_PIECE : TACTICS_FORMATION;
}
bool record_named(const TacticsEditor& e, int type) {
    return type == TACTICS_FORMATION ? e.formation_named : type == TACTICS_MOVE ? e.move_named : e.set_piece_named;
}

// Greyed controls, which ignore clicks.
bool greyed(const TacticsEditor& e, Control c) {
    switch (c) {
        case C_DRIBBLE:
        case C_PASS:
        case C_MOVE:
        case C_WAIT:
        case C_SHOOT:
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
            return formation_mode(e) || choosing_start(e);
        default:
            return false;
    }
}

bool toggled_on(const TacticsEditor& e, Control c) {
    return (c == C_NAMES && e.names) || (c == C_TRAILS && e.trails && formation_mode(e)) ||
           (c == C_SHOW_OPPOSITION && e.show_opposition && e.opposition_loaded);
}

const Club& own_club() {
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

// The markers' colours by line: the goalkeeper and defenders blue, the
// midfielders red, the attackers yellow; each with a darker edge.
struct MarkerColour {
    int32_t fill, dark;
};
constexpr std::array<MarkerColour, 3> MARKER_COLOURS{{{24, 22}, {17, 19}, {16, 5}}};
const MarkerColour& line_colour(int player) {
    return MARKER_COLOURS[static_cast<std::size_t>(std::max(line_of(player), 1) - 1)];
}

bool placed(BoardPosition p) { return p.x != NO_BOARD_POSITION || p.y != NO_BOARD_POSITION; }

// ------------------------------------------------------------ drawing

void fill_disc(int32_t cx, int32_t cy, int32_t r) {
    for (int32_t dy = -r; dy <= r; ++dy) {
        int32_t dx = 0;
        while ((dx + 1) * (dx + 1) + dy * dy <= r * r) ++dx;
        fill_rect(cx - dx, cy + dy, cx + dx, cy + dy);
    }
}

void draw_ring(int32_t cx, int32_t cy, int32_t rx, int32_t ry) {
    constexpr int steps = 96;
    int32_t px = cx + rx, py = cy;
    for (int k = 1; k <= steps; ++k) {
        const double a = 2.0 * 3.14159265358979 * k / steps;
        const int32_t x = cx + static_cast<int32_t>(std::lround(rx * std::cos(a)));
        const int32_t y = cy + static_cast<int32_t>(std::lround(ry * std::sin(a)));
        draw_line(px, py, x, y);
        px = x;
        py = y;
    }
}

void draw_arrow(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour) {
    set_colour(colour);
    draw_line(x1, y1, x2, y2);
    draw_line(x1 + 1, y1, x2 + 1, y2);
    const double a = std::atan2(static_cast<double>(y2 - y1), static_cast<double>(x2 - x1));
    for (double side : {2.6, -2.6}) {
        const int32_t hx = x2 + static_cast<int32_t>(std::lround(9 * std::cos(a + side)));
        const int32_t hy = y2 + static_cast<int32_t>(std::lround(9 * std::sin(a + side)));
        draw_line(x2, y2, hx, hy);
        draw_line(x2 + 1, y2, hx + 1, hy);
    }
}

void draw_pitch(const TacticsEditor& e) {
    // Mown stripes across the pitch.
    for (int32_t x = 0, k = 0; x <= BOARD_LENGTH; x += STRIPE_W, ++k) {
        set_colour(k % 2 == 0 ? PITCH_COLOUR : STRIPE_COLOUR);
        fill_rect(BOARD_X + x, BOARD_Y, std::min(BOARD_X + x + STRIPE_W - 1, BOARD_X2), BOARD_Y2);
    }
    // The pitch areas, faintly, where a right click chooses one.
    if (formation_mode(e)) {
        set_colour(LIST_BOX_GROUND_COLOUR);
        for (int32_t x : {100, 201, 302})
            for (int32_t y = 2; y < BOARD_WIDTH; y += 6) put_pixel(BOARD_X + x, BOARD_Y + y);
        for (int32_t y : {80, 161})
            for (int32_t x = 2; x < BOARD_LENGTH; x += 6) put_pixel(BOARD_X + x, BOARD_Y + y);
    }
    set_colour(LINE_COLOUR);
    draw_frame_rect(BOARD_X, BOARD_Y, BOARD_X2, BOARD_Y2);
    draw_line(BOARD_X + BOARD_CENTRE_X, BOARD_Y, BOARD_X + BOARD_CENTRE_X, BOARD_Y2);
    draw_ring(BOARD_X + BOARD_CENTRE_X, BOARD_Y + BOARD_CENTRE_Y, 40, 30);
    fill_disc(BOARD_X + BOARD_CENTRE_X, BOARD_Y + BOARD_CENTRE_Y, 1);
    // Penalty areas, goal areas, spots and goals at both ends.
    draw_frame_rect(BOARD_X, BOARD_Y + 52, BOARD_X + 74, BOARD_Y + 190);
    draw_frame_rect(BOARD_X + 329, BOARD_Y + 52, BOARD_X2, BOARD_Y + 190);
    draw_frame_rect(BOARD_X, BOARD_Y + 94, BOARD_X + 25, BOARD_Y + 148);
    draw_frame_rect(BOARD_X2 - 25, BOARD_Y + 94, BOARD_X2, BOARD_Y + 148);
    fill_disc(BOARD_X + 50, BOARD_Y + BOARD_CENTRE_Y, 1);
    fill_disc(BOARD_X + BOARD_PENALTY_SPOT_X, BOARD_Y + BOARD_CENTRE_Y, 1);
    draw_frame_rect(BOARD_X - 6, BOARD_Y + 106, BOARD_X, BOARD_Y + 136);
    draw_frame_rect(BOARD_X2, BOARD_Y + 106, BOARD_X2 + 6, BOARD_Y + 136);
    // The arcs at the edge of each penalty area.
    for (int32_t dy = -20; dy <= 20; ++dy) {
        const int32_t dx = static_cast<int32_t>(std::lround(std::sqrt(400.0 - dy * dy)));
        put_pixel(BOARD_X + 75 + std::max(0, dx - 6), BOARD_Y + BOARD_CENTRE_Y + dy);
        put_pixel(BOARD_X + 328 - std::max(0, dx - 6), BOARD_Y + BOARD_CENTRE_Y + dy);
    }
}

void draw_marker(int32_t sx, int32_t sy, int player, bool dim, bool names) {
    const MarkerColour& c = line_colour(player);
    if (dim) {
        set_colour(c.dark);
        draw_ring(sx, sy, 6, 6);
        set_colour(c.fill);
        draw_ring(sx, sy, 5, 5);
    } else {
        set_colour(INK_COLOUR);
        fill_disc(sx, sy, 7);
        set_colour(c.fill);
        fill_disc(sx, sy, 6);
        select_font(&newfont8);
        set_colour(INK_COLOUR);
        draw_text_centred(std::to_string(player + 1), sx, sy - 4);
    }
    if (names) {
        const std::string name = surname_of(player);
        if (!name.empty()) {
            select_font(&newfont8);
            set_colour(dim ? DIM_NAME_COLOUR : NAME_COLOUR);
            const int32_t half = text_width(name) / 2;
            draw_text_centred(name, std::clamp(sx, BOARD_X - 6 + half, BOARD_X2 + 6 - half), sy + 8);
        }
    }
}

int32_t screen_x(int x) { return BOARD_X + x; }
int32_t screen_y(int y) { return BOARD_Y + y; }
int board_x_of_pointer() { return pointer_state().x - BOARD_X; }
int board_y_of_pointer() { return pointer_state().y - BOARD_Y; }
bool pointer_on_board() {
    const PointerState& p = pointer_state();
    return point_in_rect(p.x, p.y, BOARD_X, BOARD_Y, BOARD_X2, BOARD_Y2);
}

std::string_view action_label(const MoveStep& step, int player) {
    switch (step.action[player]) {
        case MOVE_MOVE:
            return step.ball_holder == player ? "Dribble" : "Move";
        case MOVE_PASS:
            return "Pass";
        case MOVE_SHOOT:
            return "Shoot";
        default:
            return "Wait";
    }
}

void draw_ball(int32_t sx, int32_t sy) {
    set_colour(INK_COLOUR);
    fill_disc(sx, sy, 4);
    set_colour(BALL_COLOUR);
    fill_disc(sx, sy, 3);
}

void draw_trails(const TacticsEditor& e) {
    if (!e.trails || !formation_mode(e) || e.trail.count == 0) return;
    set_colour(TRAIL_COLOUR);
    for (int p = 0; p < TEAM_PLAYERS; ++p) {
        if (!e.trail.player_on[static_cast<std::size_t>(p)]) continue;
        BoardPosition from = e.trail.sets[0].position[p];
        for (int k = 1; k <= e.trail.count; ++k) {
            const BoardPosition to = k < e.trail.count ? e.trail.sets[static_cast<std::size_t>(k)].position[p]
                                                       : BoardPosition{e.x[p], e.y[p]};
            if (placed(from) && placed(to))
                draw_line(screen_x(from.x), screen_y(from.y), screen_x(to.x), screen_y(to.y));
            from = to;
        }
    }
    if (!e.trail.ball_on) return;
    set_colour(BALL_COLOUR);
    BoardPosition from = e.trail.ball[0];
    for (int k = 1; k <= e.trail.count; ++k) {
        const BoardPosition to = k < e.trail.count ? e.trail.ball[static_cast<std::size_t>(k)] : e.ball;
        if (placed(from) && placed(to)) draw_line(screen_x(from.x), screen_y(from.y), screen_x(to.x), screen_y(to.y));
        from = to;
    }
}

void draw_opposition(const TacticsEditor& e) {
    if (!e.show_opposition || !e.opposition_loaded) return;
    const int set = OPPOSITE_POSITION_SET[static_cast<std::size_t>(shown_set(e))];
    for (int p = 0; p < TEAM_PLAYERS; ++p) {
        const BoardPosition at = opposition_buffer.sets[static_cast<std::size_t>(set)].position[p];
        if (!placed(at)) continue;
        // Their positions attack the other way: reflected through the centre spot.
        const int32_t sx = screen_x(std::clamp(2 * BOARD_CENTRE_X - at.x, 0, BOARD_LENGTH));
        const int32_t sy = screen_y(std::clamp(2 * BOARD_CENTRE_Y - at.y, 0, BOARD_WIDTH));
        set_colour(INK_COLOUR);
        fill_rect(sx - 5, sy - 5, sx + 5, sy + 5);
        set_colour(OPPOSITION_COLOUR);
        fill_rect(sx - 4, sy - 4, sx + 4, sy + 4);
    }
}

void draw_move_arrows(const TacticsEditor& e) {
    if (formation_mode(e) || e.step < 1) return;
    const MoveStep& step = move_buffer.steps[e.step];
    const MoveStep& before = move_buffer.steps[e.step - 1];
    for (int p = 0; p < TEAM_PLAYERS; ++p) {
        if (!move_buffer.involved[p] || step.action[p] != MOVE_MOVE) continue;
        draw_arrow(screen_x(before.x[p]), screen_y(before.y[p]), screen_x(step.x[p]), screen_y(step.y[p]),
                   MOVE_ARROW_COLOUR);
    }
    const int h = step.ball_holder;
    if (h >= TEAM_PLAYERS) return;
    if (step.action[h] == MOVE_PASS) {
        const int r = holder_after(step);
        if (r != h)
            draw_arrow(screen_x(step.x[h]), screen_y(step.y[h]), screen_x(step.x[r]), screen_y(step.y[r]), PASS_COLOUR);
    } else if (step.action[h] == MOVE_SHOOT) {
        draw_arrow(screen_x(step.x[h]), screen_y(step.y[h]), screen_x(GOAL_MOUTH.x), screen_y(GOAL_MOUTH.y),
                   SHOT_COLOUR);
    }
}

void draw_players(const TacticsEditor& e) {
    const bool moves = !formation_mode(e);
    const MoveStep& step = move_buffer.steps[e.step];
    for (int pass = 0; pass < 2; ++pass)
        for (int p = 0; p < TEAM_PLAYERS; ++p) {
            if (p == e.picked || p == e.placing) continue;
            const bool dim = moves && !move_buffer.involved[p];
            if (dim != (pass == 0)) continue;
            const BoardPosition at = displayed_position(e, p);
            if (!placed(at)) continue;
            const int32_t sx = screen_x(at.x), sy = screen_y(at.y);
            draw_marker(sx, sy, p, dim, e.names);
            if (moves && !dim && e.step >= 1) {
                select_font(&newfont8);
                set_colour(LABEL_COLOUR);
                draw_text_centred(action_label(step, p), sx, sy - 18);
            }
        }
    if (moves && e.step < MOVE_STEP_RECORDS) {
        const int h = step.ball_holder;
        if (h < TEAM_PLAYERS && move_buffer.involved[h] && placed({step.x[h], step.y[h]}))
            draw_ball(screen_x(step.x[h]) + 7, screen_y(step.y[h]) + 5);
    }
}

// What follows the pointer: a picked-up player or a new man being placed,
// and the pending prompt beside it.
void draw_following(const TacticsEditor& e) {
    const PointerState& ptr = pointer_state();
    const int carried = e.picked >= 0 ? e.picked : e.placing;
    if (carried >= 0 && pointer_on_board()) draw_marker(ptr.x, ptr.y, carried, false, e.names);
    std::string_view prompt;
    switch (e.entry) {
        case ENTRY_FIRST_MAN:
            prompt = e.mode == EDITOR_MOVE                                        ? "Select First Man"
                     : move_buffer.steps[0].position_set >= SET_TAKING_TOP_CORNER ? "Select Corner Taker"
                                                                                  : "Select FreeKick Taker";
            break;
        case ENTRY_MEN_INVOLVED:
            prompt = "Select Men Involved";
            break;
        case ENTRY_DRIBBLE_TO:
            prompt = "Dribble To?";
            break;
        case ENTRY_WHICH_PLAYER:
            prompt = "Which Player?";
            break;
        case ENTRY_MOVE_TO:
            prompt = "Move To?";
            break;
        case ENTRY_WAIT:
            prompt = "Wait";
            break;
        case ENTRY_PASS_TO:
            prompt = "Pass To?";
            break;
        case ENTRY_FREE_KICK_SPOT:
            prompt = "Set Free Kick Spot";
            break;
        default:
            break;
    }
    if (prompt.empty()) return;
    select_font(&newfont8);
    const int32_t w = text_width(prompt);
    const int32_t x = std::min(ptr.x + 14, SCREEN_W - w - 8);
    int32_t y = std::clamp(ptr.y - 4, 0, SCREEN_H - 14);
    // Never over the tabs, which stay live while a prompt is pending: just
    // under their row, or just over it while the pointer is higher still.
    constexpr int32_t TABS_Y2 = TAB_Y + BUTTON_H - 1;
    if (x - 3 <= BOARD_X2 && x + w + 2 >= BOARD_X && y + 11 >= TAB_Y && y - 2 <= TABS_Y2)
        y = ptr.y < TAB_Y ? TAB_Y - 12 : TABS_Y2 + 3;
    set_colour(INK_COLOUR);
    fill_rect(x - 3, y - 2, x + w + 2, y + 11);
    set_colour(PROMPT_COLOUR);
    draw_text(prompt, x, y);
}

void draw_board(const TacticsEditor& e) {
    const ClipRect saved = clip_rect();
    set_clip_rect(BOARD_X - 8, BOARD_Y - 2, BOARD_X2 + 7, BOARD_Y2 + 2);
    set_colour(SOLID_PANEL_COLOUR);
    fill_rect(BOARD_X - 8, BOARD_Y - 2, BOARD_X2 + 7, BOARD_Y2 + 2);
    draw_pitch(e);
    draw_trails(e);
    draw_opposition(e);
    draw_move_arrows(e);
    draw_players(e);
    if (formation_mode(e) && placed(e.ball)) draw_ball(screen_x(e.ball.x), screen_y(e.ball.y));
    set_clip_rect(saved.left, saved.top, saved.right - 1, saved.bottom - 1);
}

void draw_one_button(const TacticsEditor& e, const Button& b) {
    select_font(&newfont8);
    set_colour(DIALOG_TEXT_COLOUR);
    const int32_t cx = (b.x1 + b.x2) / 2;
    if (toggled_on(e, b.id))
        draw_button_pressed(DIALOG_BUTTONS, b.x1, b.y1, b.x2, b.text, cx, b.y1 + 6);
    else
        draw_button(DIALOG_BUTTONS, b.x1, b.y1, b.x2, b.text, cx, b.y1 + 6);
    if (b.id == C_BACK || b.id == C_FORWARD) {
        // The step arrows: a triangle pointing back or on.
        set_colour(DIALOG_TEXT_COLOUR);
        const int32_t cy = b.y1 + 10;
        for (int32_t k = 0; k <= 5; ++k) {
            const int32_t x = b.id == C_BACK ? cx - 3 + k : cx + 3 - k;
            draw_line(x, cy - k, x, cy + k);
        }
    }
    if (greyed(e, b.id)) shade_rect(b.x1 - 1, b.y1 - 1, b.x2 + 1, b.y1 + BUTTON_H - 1);
}

void draw_tabs(const TacticsEditor& e) {
    select_font(&newfont);
    for (int k = 0; k < 4; ++k) {
        const int32_t x1 = BOARD_X + TAB_W * k + 2 * k, x2 = x1 + TAB_W;
        set_colour(DIALOG_TEXT_COLOUR);
        if (k == e.mode)
            draw_button_pressed(DIALOG_BUTTONS, x1, TAB_Y, x2, TAB_TEXTS[static_cast<std::size_t>(k)], (x1 + x2) / 2,
                                TAB_Y + 4);
        else
            draw_button(DIALOG_BUTTONS, x1, TAB_Y, x2, TAB_TEXTS[static_cast<std::size_t>(k)], (x1 + x2) / 2,
                        TAB_Y + 4);
    }
}

void draw_player_list(const TacticsEditor& e) {
    select_font(&newfont8);
    for (int p = 0; p < TEAM_PLAYERS; ++p) {
        const int32_t y = BOARD_Y + ROW_H * p;
        const MarkerColour& c = line_colour(p);
        const bool dim = !formation_mode(e) && !move_buffer.involved[p];
        set_colour(dim ? LIST_BOX_GROUND_COLOUR : c.fill);
        fill_rect(LIST_X1, y + 1, LIST_X2, y + ROW_H - 2);
        set_colour(c.dark);
        draw_frame_rect(LIST_X1, y + 1, LIST_X2, y + ROW_H - 2);
        if (p == e.picked || p == e.placing) {
            set_colour(LABEL_COLOUR);
            draw_frame_rect(LIST_X1 + 1, y + 2, LIST_X2 - 1, y + ROW_H - 3);
        }
        set_colour(dim ? c.fill : INK_COLOUR);
        draw_text_right(std::to_string(p + 1), LIST_X1 + 16, y + 6);
        draw_text(surname_of(p), LIST_X1 + 22, y + 6);
    }
}

void draw_line_bar(const TacticsEditor& e) {
    const int32_t first = divider_row(e, 0), second = divider_row(e, 1);
    const std::array<std::pair<int32_t, int32_t>, 3> spans{{{0, first}, {first, second}, {second, TEAM_PLAYERS}}};
    static constexpr std::array<const char*, 3> LABELS{"def", "mid", "att"};
    select_font(&newfont8);
    for (std::size_t k = 0; k < 3; ++k) {
        const MarkerColour& c = MARKER_COLOURS[k];
        const int32_t y1 = BOARD_Y + ROW_H * spans[k].first, y2 = BOARD_Y + ROW_H * spans[k].second - 1;
        set_colour(c.fill);
        fill_rect(BAR_X1, y1, BAR_X2, y2);
        set_colour(c.dark);
        draw_frame_rect(BAR_X1, y1, BAR_X2, y2);
        set_colour(INK_COLOUR);
        draw_text_centred(LABELS[k], (BAR_X1 + BAR_X2) / 2, (y1 + y2) / 2 - 4);
    }
    // The two dividers, with a grip to press on.
    for (int32_t row : {first, second}) {
        const int32_t y = BOARD_Y + ROW_H * row;
        set_colour(INK_COLOUR);
        fill_rect(BAR_X1 - 3, y - 2, BAR_X2 + 3, y + 1);
        set_colour(LINE_COLOUR);
        draw_line(BAR_X1 - 2, y - 1, BAR_X2 + 2, y - 1);
    }
}

void draw_situation_icon(int situation, int32_t x, int32_t y, bool current) {
    set_colour(current ? LABEL_COLOUR : INK_COLOUR);
    fill_rect(x - 1, y - 1, x + ICON_W + 1, y + ICON_H + 1);
    set_colour(PITCH_COLOUR);
    fill_rect(x + 1, y + 1, x + ICON_W - 1, y + ICON_H - 1);
    set_colour(LINE_COLOUR);
    draw_frame_rect(x + 1, y + 1, x + ICON_W - 1, y + ICON_H - 1);
    const int k = (situation - SITUATION_TOP_CORNER) % SITUATION_DEFENDING;
    const bool defending = situation >= SITUATION_TOP_CORNER + SITUATION_DEFENDING;
    const int32_t cx = x + ICON_W / 2, cy = y + ICON_H / 2;
    // The end of the pitch where it happens, and the ball's spot there.
    const int32_t end_x = defending ? x + 1 : x + ICON_W - 1;
    const int32_t inward = defending ? 1 : -1;
    switch (k) {
        case 0:
        case 1: {
            const bool top = (k == 0) != defending;
            const int32_t fy = top ? y + 2 : y + ICON_H - 2;
            draw_line(end_x, fy, end_x, fy + (top ? 6 : -6));
            set_colour(BALL_COLOUR);
            fill_disc(end_x + 3 * inward, fy + (top ? 2 : -2), 2);
            break;
        }
        case 2:
            draw_frame_rect(std::min(end_x, end_x + 7 * inward), cy - 6, std::max(end_x, end_x + 7 * inward), cy + 6);
            set_colour(BALL_COLOUR);
            fill_disc(end_x + 4 * inward, cy, 2);
            break;
        case 3:
            draw_line(cx, y + 1, cx, y + ICON_H - 1);
            draw_ring(cx, cy, 6, 6);
            set_colour(BALL_COLOUR);
            fill_disc(cx, cy, 2);
            break;
        default:
            draw_frame_rect(std::min(end_x, end_x + 10 * inward), cy - 8, std::max(end_x, end_x + 10 * inward), cy + 8);
            set_colour(BALL_COLOUR);
            fill_disc(end_x + 7 * inward, cy, 2);
            break;
    }
}

void draw_icons(const TacticsEditor& e) {
    select_font(&newfont);
    set_colour(DIALOG_TEXT_COLOUR);
    draw_text("Attack", BOARD_X, ATTACK_ICON_Y + 6);
    draw_text("Defend", BOARD_X, DEFEND_ICON_Y + 6);
    for (int k = 0; k < 5; ++k) {
        draw_situation_icon(SITUATION_TOP_CORNER + k, ICON_X + ICON_STEP * k, ATTACK_ICON_Y,
                            e.situation == SITUATION_TOP_CORNER + k);
        draw_situation_icon(SITUATION_TOP_CORNER + SITUATION_DEFENDING + k, ICON_X + ICON_STEP * k, DEFEND_ICON_Y,
                            e.situation == SITUATION_TOP_CORNER + SITUATION_DEFENDING + k);
    }
}

void draw_information(const TacticsEditor& e) {
    set_colour(LIST_BOX_GROUND_COLOUR);
    fill_rect(INFO_X1, INFO_Y1, INFO_X2, INFO_Y2);
    set_colour(PANEL_SHADOW_COLOUR);
    draw_frame_rect(INFO_X1 - 1, INFO_Y1 - 1, INFO_X2 + 1, INFO_Y2 + 1);
    select_font(&newfont8);
    set_colour(DIALOG_TEXT_COLOUR);
    int32_t x = draw_text("Formation Name: ", INFO_X1 + 6, INFO_Y1 + 8);
    set_colour(LABEL_COLOUR);
    draw_text(text_of(formation_buffer.name), x, INFO_Y1 + 8);
    set_colour(DIALOG_TEXT_COLOUR);
    if (formation_mode(e)) {
        draw_text(situation_kind(e.situation), INFO_X1 + 6, INFO_Y1 + 28);
        return;
    }
    x = draw_text(e.mode == EDITOR_MOVE ? "Move Name: " : "Set Piece Name: ", INFO_X1 + 6, INFO_Y1 + 28);
    set_colour(LABEL_COLOUR);
    draw_text(text_of(move_buffer.name), x, INFO_Y1 + 28);
}

void draw_step_block(const TacticsEditor& e) {
    select_font(&newfont8);
    set_colour(DIALOG_TEXT_COLOUR);
    draw_text_centred("Current Step", STEP_CX, STEP_LABEL_Y);
    set_colour(LABEL_COLOUR);
    const std::string value = formation_mode(e) || e.step == 0
                                  ? std::string("Setup")
                                  : std::to_string(e.step) + " / " + std::to_string(move_buffer.step_count);
    draw_text_centred(value, STEP_CX, STEP_VALUE_Y);
}

void draw_screen(Screen& s) {
    const TacticsEditor& e = s.e;
    set_draw_target(0);
    if (s.fade) {
        if (const uint8_t* picture = picture_buffer()) copy_image_to_buffer(picture);
        draw_top_bar();
        copy_target_to_buffer_b();
    }
    draw_panel(PANEL_X1, PANEL_Y1, PANEL_X2, PANEL_Y2);
    draw_tabs(e);
    draw_board(e);
    set_colour(DIALOG_TEXT_COLOUR);
    draw_title_text_centred(set_title(shown_set(e)), (BOARD_X + BOARD_X2) / 2, CAPTION_Y);
    draw_player_list(e);
    draw_line_bar(e);
    draw_icons(e);
    draw_information(e);
    draw_step_block(e);
    for (const Button& b : BUTTONS) draw_one_button(e, b);
    draw_following(e);
    if (s.fade) {
        show_room_screen();
        s.fade = false;
    } else {
        present_rect(PANEL_X1, PANEL_Y1, PANEL_X2 + 6, PANEL_Y2 + 6);
    }
}

// ------------------------------------------------------------ small dialogs

// A dialog's panel on a solid ground: the editor under it must not show through.
void solid_panel(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    draw_panel(x1, y1, x2, y2);
    set_colour(SOLID_PANEL_COLOUR);
    fill_rect(x1, y1, x2, y2);
}

void draw_yes_no_buttons() {
    select_font(&newfont);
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
constexpr int32_t NAME_CHARS = 15;

enum DialogId : int32_t {
    D_MAIN = 1,
    D_DELETE,
    D_CANCEL,
    D_TAB_FORMATION,
    D_TAB_MOVE,
    D_TAB_SET_PIECE,
    D_LIST,
};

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

struct Dialog {
    int kind = FILE_DIALOG_LOAD;
    int type = TACTICS_FORMATION;
    ListBox box{180, FD_LIST_Y, 430, 0};
    char name[16]{};
    int highlighted = -1;
};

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
    if (d.type == TACTICS_FORMATION)
        list_formation_files(d.kind == FILE_DIALOG_OPPOSITION ? LIST_BUILT_IN_ONLY : 0);
    else if (d.type == TACTICS_MOVE)
        list_move_files();
    else
        list_set_piece_files();
}

// The number for a name and whether a listed file has it.
bool look_up(int type, std::string_view name) {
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
        if (!shown || !ground) return;
        kept_.assign(ground, ground + SCREEN_BYTES);
        std::copy_n(shown, SCREEN_BYTES, ground);
    }
    ~OverTheScreen() {
        if (!kept_.empty()) std::copy(kept_.begin(), kept_.end(), screen_buffer(1));
    }
    OverTheScreen(const OverTheScreen&) = delete;
    OverTheScreen& operator=(const OverTheScreen&) = delete;

private:
    std::vector<uint8_t> kept_;
};

void tell(std::string_view text) {
    const OverTheScreen over;
    select_font(&newfont);
    message_box(text);
}

bool sure() {
    const OverTheScreen over;
    return ask_are_you_sure();
}

int confirm(int kind) {
    const OverTheScreen over;
    return confirm_file_action(kind);
}

constexpr std::string_view NOT_WRITTEN = "The file could not be written.\nThe tactics are not saved.";
constexpr std::string_view NOT_READ = "That file could not be read";

int write_record(int type) {
    return type == TACTICS_FORMATION ? write_formation_file()
           : type == TACTICS_MOVE    ? write_move_file()
                                     : write_set_piece_file();
}

bool dialog_load(Dialog& d) {
    const std::string_view name = text_of(d.name);
    list_files(d);
    if (name.empty() || !look_up(d.type, name)) {
        tell("That file does not exist");
        return false;
    }
    int ok = 0;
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
    if (d.type == TACTICS_FORMATION && exists && files.current.number < BUILT_IN_TACTICS) {
        tell("You cannot save over the default tactics");
        return false;
    }
    if (exists && confirm(0) != 1) return false;
    // The record takes the name; a failed write leaves it as it was.
    char* record_name = d.type == TACTICS_FORMATION ? formation_buffer.name : move_buffer.name;
    int32_t& record_number = d.type == TACTICS_FORMATION ? formation_buffer.file_number : move_buffer.file_number;
    char old_name[16];
    std::memcpy(old_name, record_name, sizeof old_name);
    const int32_t old_number = record_number;
    if (d.type == TACTICS_FORMATION)
        set_text(formation_buffer.name, name);
    else
        set_text(move_buffer.name, name);
    record_number = files.current.number;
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
    if (confirm(1) != 1) return;
    if (d.type == TACTICS_FORMATION)
        delete_formation_file();
    else if (d.type == TACTICS_MOVE)
        delete_move_file();
    else
        delete_set_piece_file();
    list_files(d);
    std::memset(d.name, 0, sizeof d.name);
    d.highlighted = -1;
    d.box.top = 0;
}

// ------------------------------------------------------------ the editor's actions

// The editor's "Save": the record under its own name.
bool save_under_own_name(Screen& s, int type) {
    TacticsEditor& e = s.e;
    store_working_positions(e);
    if (type == TACTICS_FORMATION) {
        list_formation_files(0);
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

void mark_saved(TacticsEditor& e, int type) {
    if (type == TACTICS_FORMATION) {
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

bool save_as(Screen& s, int type) {
    store_working_positions(s.e);
    int t = type;
    const bool saved = tactics_file_dialog(FILE_DIALOG_SAVE, t) == 1;
    if (saved) mark_saved(s.e, type);
    return saved;
}

// The save question for one record type; false when the user went for
// "Save As" and left the dialog without saving.
void ask_and_save(Screen& s, int type) {
    TacticsEditor& e = s.e;
    const bool named = record_named(e, type);
    const int answer = ask_save_changes(named, type);
    draw_screen(s);
    if (answer == 1) {
        // A built-in formation's name cannot be saved over: Save As instead.
        if (type == TACTICS_FORMATION) {
            list_formation_files(0);
            look_up(type, text_of(formation_buffer.name));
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

// The question for a changed move or set piece before it is left.
void settle_move(Screen& s) {
    TacticsEditor& e = s.e;
    if (formation_mode(e) || !e.move_changed) return;
    ask_and_save(s, record_type(e));
    e.move_changed = false;
}

// Leaving the editor: the move's question first, then the formation's.
void settle_all(Screen& s) {
    settle_move(s);
    TacticsEditor& e = s.e;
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
    formation_buffer = old_formation;
    if (!formation_mode(e) && e.move_changed) {
        move_buffer = old_move;
        settle_move(s);
        if (type != TACTICS_FORMATION) move_buffer = new_move;
    }
    if (type == TACTICS_FORMATION) {
        if (e.formation_changed) ask_and_save(s, TACTICS_FORMATION);
        formation_buffer = new_formation;
        show_loaded_formation(e);
    } else {
        show_loaded_move(e, type == TACTICS_MOVE ? EDITOR_MOVE : EDITOR_SET_PIECE);
    }
}

void start_record(Screen& s, int mode) {
    TacticsEditor& e = s.e;
    if (mode == EDITOR_MOVE) {
        const std::string_view refusal = start_move(e);
        if (!refusal.empty()) {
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
    if (tab == e.mode) return;
    if (formation_mode(e) && (tab == EDITOR_ATTACK || tab == EDITOR_DEFEND)) {
        switch_formation_tab(e, tab);
        return;
    }
    settle_move(s);
    if (tab == EDITOR_ATTACK || tab == EDITOR_DEFEND) {
        leave_move_mode(e, tab);
        return;
    }
    start_record(s, tab);
}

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

void press_new(Screen& s) {
    TacticsEditor& e = s.e;
    if (!sure()) return;
    if (formation_mode(e)) {
        // A fresh formation from the default one, to be named by Save As.
        const int mode = e.mode;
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
            abandon_prompt(e);
            if (!shoot_allowed(e)) break;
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
            const std::string_view refusal = step_forward(e);
            if (!refusal.empty()) {
                draw_screen(s);
                tell(refusal);
            }
            break;
        }
        case C_DELETE:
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
        e.picked = -1;
        return;
    }
    if (point_in_rect(p.x, p.y, BOARD_X, TAB_Y, BOARD_X2, TAB_Y + BUTTON_H - 1)) {
        press_tab(s, std::clamp((p.x - BOARD_X) / (TAB_W + 2), 0, 3));
        return;
    }
    if (point_in_rect(p.x, p.y, LIST_X1, BOARD_Y, LIST_X2, BOARD_Y2)) {
        list_click(s, std::clamp((p.y - BOARD_Y) / ROW_H, 0, TEAM_PLAYERS - 1));
        return;
    }
    if (point_in_rect(p.x, p.y, BAR_X1 - 3, BOARD_Y, BAR_X2 + 3, BOARD_Y2)) {
        if (!formation_mode(e)) return;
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
            if (e.copied && confirm_paste_to_all_areas() == 1) paste_to_all_sets(e);
            return;
        }
        if (!pointer_on_board() || e.picked >= 0) return;
        const int bx = board_x_of_pointer(), by = board_y_of_pointer();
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

bool following(const TacticsEditor& e) {
    return e.picked >= 0 || e.placing >= 0 || (e.entry != ENTRY_IDLE && e.entry != ENTRY_STEPS);
}

void run_editor(Screen& s) {
    DeskState& desk = desk_state();
    draw_screen(s);
    int32_t lx = pointer_state().x, ly = pointer_state().y;
    for (;;) {
        const int32_t code = poll_input();
        const int32_t own = desk.room;
        if (icon_bar(code)) {
            const bool exit_chosen = nav_exit_chosen();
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
    const std::array<std::pair<int32_t, const char*>, 3> buttons{{{210, "Save As"}, {290, "Save"}, {370, "Exit"}}};
    for (const auto& [x, text] : buttons) {
        set_colour(DIALOG_TEXT_COLOUR);
        draw_button(DIALOG_BUTTONS, x, 240, x + 60, text, x + 30, 244);
    }
    if (!named) shade_rect(289, 239, 351, 261);
    present_rect(179, 209, 465, 275);
    for (;;) {
        const int32_t code = poll_input();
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
    d.type = d.kind == FILE_DIALOG_OPPOSITION ? TACTICS_FORMATION : std::clamp(type, 0, 2);
    list_files(d);
    clock_state().countdown = 0;
    for (;;) {
        draw_dialog(d);
        dialog_hit = -1;
        set_colour(DIALOG_TEXT_COLOUR);
        edit_text_field(d.name, NAME_CHARS, FD_FIELD_X1, FD_FIELD_Y1, FD_FIELD_X2, FD_FIELD_Y2, LABEL_COLOUR,
                        TEXT_FIELD_ANY, dialog_hook, false);
        const TextFieldFlags flags = text_field_flags();
        int32_t id = dialog_hit;
        if (id < 0 && flags.enter) id = D_MAIN;
        if (id < 0 && flags.esc) id = D_CANCEL;
        if (id < 0) continue;
        if (id == D_LIST) {
            TacticsFileList& files = files_of(d.type);
            const int32_t k = press_list(d.box, files.count);
            if (k < 0) continue;
            const bool twice = k == d.highlighted && clock_state().countdown > 0;
            d.highlighted = k;
            std::memset(d.name, 0, sizeof d.name);
            set_text(d.name, text_of(files.entries[static_cast<std::size_t>(k)].name).substr(0, NAME_CHARS));
            clock_state().countdown = LIST_BOX_DOUBLE_CLICK_TICKS;
            if (!twice) continue;
            id = D_MAIN;
        }
        if (id >= D_TAB_FORMATION && id <= D_TAB_SET_PIECE) {
            if (d.kind != FILE_DIALOG_LOAD) continue;
            d.type = id - D_TAB_FORMATION;
            d.box.top = 0;
            d.highlighted = -1;
            list_files(d);
            continue;
        }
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
        const bool done = d.kind == FILE_DIALOG_SAVE ? dialog_save(d) : dialog_load(d);
        if (done) {
            type = d.type;
            return 1;
        }
    }
}

void tactics_editor() {
    desk_state().hotspot = 0;
    Screen s;
    open_tactics_editor(s.e, text_of(own_club().formation_name));
    run_editor(s);
}

}  // namespace vlm2
