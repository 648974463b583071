// The tactics editor's drawing: the pitch with its markers, trails, arrows
// and the opposition, what follows the pointer, the tabs, the player list,
// the line bar, the set-piece icons, the information and step blocks and
// the buttons.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/fixed_text.h"
#include "shell/dos/fonts.h"
#include "shell/dos/pointer.h"
#include "shell/dos/screen.h"
#include "shell/toolkit/desk_state.h"
#include "shell/toolkit/list_box.h"
#include "shell/toolkit/nav_bar.h"
#include "shell/toolkit/text.h"
#include "shell/toolkit/widgets.h"
#include "squad/tactics_board.h"
#include "squad/tactics_editor_internal.h"

namespace vlm2::tactics_editor_detail {

namespace {

// ------------------------------------------------------------ drawing

void fill_disc(int32_t cx, int32_t cy, int32_t r) {
    // Works row by row: dx grows from zero to the widest half-width that still satisfies dx² + dy²
    // <= r². With r = 3 the half-widths are 3 on the middle row, 2 on the rows one and two away,
    // and 0 on the outermost. A radius of 0 gives a single pixel.
    for (int32_t dy = -r; dy <= r; ++dy) {
        int32_t dx = 0;
        while ((dx + 1) * (dx + 1) + dy * dy <= r * r) ++dx;
        fill_rect(cx - dx, cy + dy, cx + dx, cy + dy);
    }
}

// Draws an ellipse in the current colour as 96 short chords. The pen starts at angle zero, on the
// right, and the last step comes to a full turn, so it rounds back onto the starting point and
// closes the outline.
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

// The shaft is drawn twice, one pixel apart in x, to thicken it, and the head gets the same
// treatment. A move that ends where it began has no direction: atan2 of two zeros is zero, so the
// head points right.
void draw_arrow(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour) {
    set_colour(colour);
    draw_line(x1, y1, x2, y2);
    draw_line(x1 + 1, y1, x2 + 1, y2);
    const double a = std::atan2(static_cast<double>(y2 - y1), static_cast<double>(x2 - x1));
    // 2.6 radians is about 149 degrees from the direction of travel, so both barbs run back from
    // the tip. For an arrow pointing right they end 8 pixels behind the tip and 5 above or below
    // it.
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
        // Stripes alternate by the counter k, not by x. The right edge of the last stripe is cut
        // to BOARD_X2 below, so a board length that is not a multiple of STRIPE_W does not spill
        // over the edge.
        set_colour(k % 2 == 0 ? PITCH_COLOUR : STRIPE_COLOUR);
        fill_rect(BOARD_X + x, BOARD_Y, std::min(BOARD_X + x + STRIPE_W - 1, BOARD_X2), BOARD_Y2);
    }
    // The pitch areas, faintly, where a right click chooses one.
    if (formation_mode(e)) {
        set_colour(LIST_BOX_GROUND_COLOUR);
        // Three upright and two level lines split the board into four by three, twelve areas, with
        // one dot every six pixels.
        for (int32_t x : {100, 201, 302})
            for (int32_t y = 2; y < BOARD_WIDTH; y += 6) put_pixel(BOARD_X + x, BOARD_Y + y);
        for (int32_t y : {80, 161})
            for (int32_t x = 2; x < BOARD_LENGTH; x += 6) put_pixel(BOARD_X + x, BOARD_Y + y);
    }
    // This colour holds for all the markings below, because draw_ring and fill_disc draw in
    // whatever colour is set.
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
        // Points on a circle of radius 20, pulled 6 pixels back towards the goal so that just the
        // outer part shows. On the middle row dx is 20, so the dots land at 89 and 314; at 19 or
        // 20 rows out the max holds them on the base columns, 75 and 328.
        const int32_t dx = static_cast<int32_t>(std::lround(std::sqrt(400.0 - dy * dy)));
        put_pixel(BOARD_X + 75 + std::max(0, dx - 6), BOARD_Y + BOARD_CENTRE_Y + dy);
        put_pixel(BOARD_X + 328 - std::max(0, dx - 6), BOARD_Y + BOARD_CENTRE_Y + dy);
    }
}

// A dim marker is two thin rings without a number, so the pitch shows through it. A full one is a
// filled disc over an ink disc one pixel larger, which leaves an outline. Players are indexed from
// zero but shown from one.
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
            // Half the width is needed to keep the whole name within 6 pixels of the board's
            // sides. A name 40 pixels wide is centred no further left than BOARD_X + 14, even if
            // its marker is nearer the edge. The clamp needs a name no wider than the board plus
            // that margin, or its lower bound would pass its upper one.
            const int32_t half = text_width(name) / 2;
            draw_text_centred(name, std::clamp(sx, BOARD_X - 6 + half, BOARD_X2 + 6 - half), sy + 8);
        }
    }
}

// The same stored action reads differently for the man on the ball: MOVE_MOVE is a dribble for the
// step's ball holder and a plain move for the others. Any action not listed shows as waiting.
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
    // Trails belong to formation mode. With no stored sets there is no starting point, and sets[0]
    // below must not be taken as one.
    if (!e.trails || !formation_mode(e) || e.trail.count == 0) return;
    set_colour(TRAIL_COLOUR);
    for (int p = 0; p < TEAM_PLAYERS; ++p) {
        if (!e.trail.player_on[static_cast<std::size_t>(p)]) continue;
        BoardPosition from = e.trail.sets[0].position[p];
        for (int k = 1; k <= e.trail.count; ++k) {
            // The trail holds count stored sets, and the leg after the last one runs to the live
            // position. With a count of 3 the legs are 0 to 1, 1 to 2, and 2 to where the player
            // stands now, so index count itself is not read.
            const BoardPosition to = k < e.trail.count ? e.trail.sets[static_cast<std::size_t>(k)].position[p]
                                                       : BoardPosition{e.x[p], e.y[p]};
            if (placed(from) && placed(to))
                draw_line(screen_x(from.x), screen_y(from.y), screen_x(to.x), screen_y(to.y));
            // Advances even when the leg was not drawn. A set in which the player is unplaced
            // therefore leaves a gap instead of joining the positions on either side of it.
            from = to;
        }
    }
    // The ball's trail follows the same rule as the players', with e.ball as its live end. It has
    // its own switch, so players can leave trails without it.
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
    // The opposition is shown in the set that answers ours, looked up from the set on screen, so
    // their markers change as the shown set does.
    const int set = OPPOSITE_POSITION_SET[static_cast<std::size_t>(shown_set(e))];
    for (int p = 0; p < TEAM_PLAYERS; ++p) {
        const BoardPosition at = opposition_buffer.sets[static_cast<std::size_t>(set)].position[p];
        if (!placed(at)) continue;
        // Their positions attack the other way: reflected through the centre spot.
        const int32_t sx = screen_x(std::clamp(2 * BOARD_CENTRE_X - at.x, 0, BOARD_LENGTH));
        // Reflecting both axes amounts to a half turn about the centre: a man 10 left of it and 5
        // above appears 10 right and 5 below. The clamp catches a result that falls just outside
        // the board.
        const int32_t sy = screen_y(std::clamp(2 * BOARD_CENTRE_Y - at.y, 0, BOARD_WIDTH));
        set_colour(INK_COLOUR);
        fill_rect(sx - 5, sy - 5, sx + 5, sy + 5);
        set_colour(OPPOSITION_COLOUR);
        fill_rect(sx - 4, sy - 4, sx + 4, sy + 4);
    }
}

void draw_move_arrows(const TacticsEditor& e) {
    // Step 0 is the setup and has no step before it, so this test also guards the e.step - 1 index
    // below.
    if (formation_mode(e) || e.step < 1) return;
    const MoveStep& step = move_buffer.steps[e.step];
    const MoveStep& before = move_buffer.steps[e.step - 1];
    for (int p = 0; p < TEAM_PLAYERS; ++p) {
        // Movement arrows span two steps, from where the man stood in the previous one to where he
        // stands in this one. The pass and shot arrows further down take both players' places from
        // the current step.
        if (!move_buffer.involved[p] || step.action[p] != MOVE_MOVE) continue;
        draw_arrow(screen_x(before.x[p]), screen_y(before.y[p]), screen_x(step.x[p]), screen_y(step.y[p]),
                   MOVE_ARROW_COLOUR);
    }
    const int h = step.ball_holder;
    // A holder at or beyond TEAM_PLAYERS means that nobody has the ball. The test has to come
    // before h is used as an index into action, x and y.
    if (h >= TEAM_PLAYERS) return;
    if (step.action[h] == MOVE_PASS) {
        // The receiver is whoever holder_after says has the ball once this step is done. If that
        // is still the passer, there is no one to point at and no arrow is drawn.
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
    // Two passes fix the overlap: dim markers go down first and full ones second, so men involved
    // in the move lie on top of those who are not. In formation mode nobody is dim, and all are
    // drawn in the second pass.
    for (int pass = 0; pass < 2; ++pass)
        for (int p = 0; p < TEAM_PLAYERS; ++p) {
            // A man being carried is left out here because draw_following draws him at the
            // pointer; without this he would appear twice.
            if (p == e.picked || p == e.placing) continue;
            const bool dim = moves && !move_buffer.involved[p];
            if (dim != (pass == 0)) continue;
            const BoardPosition at = displayed_position(e, p);
            if (!placed(at)) continue;
            const int32_t sx = screen_x(at.x), sy = screen_y(at.y);
            draw_marker(sx, sy, p, dim, e.names);
            // Action labels start at step 1, as the setup step has no actions to show. They sit
            // above the marker, while the name goes below it.
            if (moves && !dim && e.step >= 1) {
                select_font(&newfont8);
                set_colour(LABEL_COLOUR);
                draw_text_centred(action_label(step, p), sx, sy - 18);
            }
        }
    if (moves && e.step < MOVE_STEP_RECORDS) {
        const int h = step.ball_holder;
        // The ball is set 7 right and 5 down of its holder so that it does not hide his number. A
        // holder who is not involved or not placed gets no ball.
        if (h < TEAM_PLAYERS && move_buffer.involved[h] && placed({step.x[h], step.y[h]}))
            draw_ball(screen_x(step.x[h]) + 7, screen_y(step.y[h]) + 5);
    }
}

// What follows the pointer: a picked-up player or a new man being placed,
// and the pending prompt beside it.
void draw_following(const TacticsEditor& e) {
    const PointerState& ptr = pointer_state();
    // A picked-up player takes precedence over one being placed, and a negative index means there
    // is none. The carried marker appears while the pointer is over the board, but the prompt
    // below is not tied to that.
    const int carried = e.picked >= 0 ? e.picked : e.placing;
    if (carried >= 0 && pointer_on_board()) draw_marker(ptr.x, ptr.y, carried, false, e.names);
    std::string_view prompt;
    switch (e.entry) {
        case ENTRY_FIRST_MAN:
            // The first-man prompt depends on the mode, and for set pieces on the position set of
            // the setup step. The comparison relies on the corner sets being numbered from
            // SET_TAKING_TOP_CORNER upwards, with the free kick sets below it.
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
    // Entry states without a case above leave the prompt empty, and then no box is drawn either.
    if (prompt.empty()) return;
    select_font(&newfont8);
    const int32_t w = text_width(prompt);
    // The text starts 14 pixels right of the pointer but is held back near the screen's right
    // edge, so that it and the box's margin still fit.
    const int32_t x = std::min(ptr.x + 14, SCREEN_W - w - 8);
    int32_t y = std::clamp(ptr.y - 4, 0, SCREEN_H - 14);
    // Never over the tabs, which stay live while a prompt is pending: just
    // under their row, or just over it while the pointer is higher still.
    constexpr int32_t TABS_Y2 = TAB_Y + BUTTON_H - 1;
    // Tests the box as painted below, with 3 pixels of margin on the left, 2 on the right and
    // above, and 11 rows down from y. Moved up, y = TAB_Y - 12 puts its bottom row at TAB_Y - 1;
    // moved down, y = TABS_Y2 + 3 puts its top row at TABS_Y2 + 1. Either way it just misses the
    // tabs.
    if (x - 3 <= BOARD_X2 && x + w + 2 >= BOARD_X && y + 11 >= TAB_Y && y - 2 <= TABS_Y2)
        y = ptr.y < TAB_Y ? TAB_Y - 12 : TABS_Y2 + 3;
    set_colour(INK_COLOUR);
    fill_rect(x - 3, y - 2, x + w + 2, y + 11);
    set_colour(PROMPT_COLOUR);
    draw_text(prompt, x, y);
}

void draw_board(const TacticsEditor& e) {
    // The caller's clip is kept and put back at the end, so the tighter one set here does not cut
    // off what is drawn after the board.
    const ClipRect saved = clip_rect();
    set_clip_rect(BOARD_X - 8, BOARD_Y - 2, BOARD_X2 + 7, BOARD_Y2 + 2);
    set_colour(SOLID_PANEL_COLOUR);
    // Clears a little beyond the pitch as well, because the goals, and markers and names near the
    // edge, reach outside it and would otherwise stay behind from the previous frame.
    fill_rect(BOARD_X - 8, BOARD_Y - 2, BOARD_X2 + 7, BOARD_Y2 + 2);
    // The calls run from back to front: trails lie under the opposition, the opposition under the
    // arrows, and our own players over them all.
    draw_pitch(e);
    draw_trails(e);
    draw_opposition(e);
    draw_move_arrows(e);
    draw_players(e);
    // This is the formation's own ball. In the other modes draw_players has already drawn one
    // beside its holder.
    if (formation_mode(e) && placed(e.ball)) draw_ball(screen_x(e.ball.x), screen_y(e.ball.y));
    // The saved right and bottom are one past the last pixel, while set_clip_rect takes the last
    // pixel itself, hence the subtraction. Without it the clip area would grow by a pixel with
    // every redraw.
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
            // k = 0 is the tip, a single pixel, and k = 5 the base, 11 pixels tall. For the back
            // button x runs from cx - 3 to cx + 2; for the other it runs from cx + 3 down to cx -
            // 2, which mirrors the shape.
            const int32_t x = b.id == C_BACK ? cx - 3 + k : cx + 3 - k;
            draw_line(x, cy - k, x, cy + k);
        }
    }
    // Shading comes last so that it covers the caption and the step triangle too, along with a
    // one-pixel border at the top and sides.
    if (greyed(e, b.id)) shade_rect(b.x1 - 1, b.y1 - 1, b.x2 + 1, b.y1 + BUTTON_H - 1);
}

void draw_tabs(const TacticsEditor& e) {
    select_font(&newfont);
    for (int k = 0; k < 4; ++k) {
        // Tabs are TAB_W wide with 2 pixels between one tab's right edge and the next one's left,
        // so the third starts at BOARD_X + 2 * TAB_W + 4.
        const int32_t x1 = BOARD_X + TAB_W * k + 2 * k, x2 = x1 + TAB_W;
        set_colour(DIALOG_TEXT_COLOUR);
        // The mode is compared directly with the tab's index, so the order of TAB_TEXTS has to
        // follow the numbering of the editor modes.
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
        // Outside formation mode, men who are not in the move lose their filled row. The line
        // colour then moves to the text, so the row still tells which line they belong to.
        const bool dim = !formation_mode(e) && !move_buffer.involved[p];
        set_colour(dim ? LIST_BOX_GROUND_COLOUR : c.fill);
        fill_rect(LIST_X1, y + 1, LIST_X2, y + ROW_H - 2);
        set_colour(c.dark);
        draw_frame_rect(LIST_X1, y + 1, LIST_X2, y + ROW_H - 2);
        // The carried player's row gets a second frame just inside the first, which links the list
        // to the marker at the pointer.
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
    // Dividers are row numbers, and each span stops just before its second value. Dividers at 4
    // and 8 give rows 0 to 3, 4 to 7, and 8 to the last player.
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
        // Drawn after all three blocks, because a grip covers two pixel rows on either side of its
        // boundary and the next block would paint over half of it.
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
    // Attacking and defending situations come in the same order, SITUATION_DEFENDING apart, so the
    // remainder picks the picture and the next line picks the side.
    const int k = (situation - SITUATION_TOP_CORNER) % SITUATION_DEFENDING;
    const bool defending = situation >= SITUATION_TOP_CORNER + SITUATION_DEFENDING;
    const int32_t cx = x + ICON_W / 2, cy = y + ICON_H / 2;
    // The end of the pitch where it happens, and the ball's spot there.
    const int32_t end_x = defending ? x + 1 : x + ICON_W - 1;
    // Attacking icons use the right-hand end and defending ones the left. Multiplying offsets by
    // this sign points them into the pitch, so one set of numbers serves both ends.
    const int32_t inward = defending ? 1 : -1;
    switch (k) {
        case 0:
        case 1: {
            // Defending swaps top and bottom as well as the end, so its picture is the attacking
            // one given a half turn: kind 0 is at the top right when attacking and at the bottom
            // left when defending.
            const bool top = (k == 0) != defending;
            const int32_t fy = top ? y + 2 : y + ICON_H - 2;
            draw_line(end_x, fy, end_x, fy + (top ? 6 : -6));
            set_colour(BALL_COLOUR);
            fill_disc(end_x + 3 * inward, fy + (top ? 2 : -2), 2);
            break;
        }
        case 2:
            // With inward at -1 the far side of the box has the smaller x, so min and max put the
            // corners in left-to-right order.
            draw_frame_rect(std::min(end_x, end_x + 7 * inward), cy - 6, std::max(end_x, end_x + 7 * inward), cy + 6);
            set_colour(BALL_COLOUR);
            fill_disc(end_x + 4 * inward, cy, 2);
            break;
        case 3:
            // Taken at the centre, this picture does not depend on the end and looks the same in
            // both rows.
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
        // The loop index is the kind within the row, and the same column in the row below is that
        // kind when defending. A current situation outside these ten leaves every icon unlit.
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
    // draw_text returns where the text ended, so the name follows its label whatever the label's
    // width. The second line does the same with its two possible labels.
    int32_t x = draw_text("Formation Name: ", INFO_X1 + 6, INFO_Y1 + 8);
    set_colour(LABEL_COLOUR);
    draw_text(text_of(formation_buffer.name), x, INFO_Y1 + 8);
    set_colour(DIALOG_TEXT_COLOUR);
    // A formation has no move name to show, so the second line gives the kind of situation instead
    // and the function stops there.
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
    // Step 0 reads as "Setup" and is not counted: the third step of a five-step move shows "3 /
    // 5".
    const std::string value = formation_mode(e) || e.step == 0
                                  ? std::string("Setup")
                                  : std::to_string(e.step) + " / " + std::to_string(move_buffer.step_count);
    draw_text_centred(value, STEP_CX, STEP_VALUE_Y);
}

}  // namespace

void draw_screen(Screen& s) {
    const TacticsEditor& e = s.e;
    set_draw_target(0);
    // On the first frame the backdrop and top bar are drawn and copied to buffer B before the
    // panel goes on, so that copy holds the screen without the editor. A missing picture just
    // skips the backdrop.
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
    // Comes after everything else, so the carried marker and the prompt lie over the board, the
    // list and the buttons.
    draw_following(e);
    if (s.fade) {
        show_room_screen();
        // Cleared once the full screen has been shown. Later calls then redraw the panel and
        // present just its rectangle, with 6 extra pixels to the right and below.
        s.fade = false;
    } else {
        present_rect(PANEL_X1, PANEL_Y1, PANEL_X2 + 6, PANEL_Y2 + 6);
    }
}

}  // namespace vlm2::tactics_editor_detail
