// The team talk: the small pitch with the line-up's markers, the roles
// dropped on them, the bonus, trap and style buttons, the formation and the
// selected moves, and in a match the substitutions made on the same pitch.
#include "squad/team_talk.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>

#include "club/squad_membership.h"
#include "common/fixed_text.h"
#include "match/engine/match_moves.h"
#include "match/engine/match_state.h"
#include "records/club_records.h"
#include "records/manager_slot.h"
#include "shell/dos/fonts.h"
#include "shell/dos/input.h"
#include "shell/dos/pointer.h"
#include "shell/dos/screen.h"
#include "shell/dos/sprites.h"
#include "shell/toolkit/desk_state.h"
#include "shell/toolkit/message_box.h"
#include "shell/toolkit/nav_bar.h"
#include "shell/toolkit/room_art.h"
#include "shell/toolkit/screen_codes.h"
#include "shell/toolkit/text.h"
#include "shell/toolkit/widgets.h"
#include "squad/bench_room.h"
#include "squad/match_bench.h"
#include "squad/team_selection.h"

namespace vlm2 {

namespace {

// Both corners of the panel are inclusive screen pixels. Once the screen has been shown in full,
// draw_screen presents just this rectangle and six pixels beyond its right and lower edges.
constexpr int32_t PANEL_X1 = 18, PANEL_Y1 = 68, PANEL_X2 = 623, PANEL_Y2 = 446;
// The own half of the tactics board, one pixel per unit.
constexpr int32_t PITCH_LEFT = 28, PITCH_TOP = 100, PITCH_UNITS_X = 201, PITCH_UNITS_Y = 242;
// Inclusive edges, hence the -1: the pitch runs from x 28 to 228 and from y 100 to 341, which
// leaves a gap before the middle buttons at 236.
constexpr int32_t PITCH_RIGHT = PITCH_LEFT + PITCH_UNITS_X - 1, PITCH_BOTTOM = PITCH_TOP + PITCH_UNITS_Y - 1;
constexpr int32_t SUBS_LABEL_Y = 346, SUB_ROW_Y = 358, SUB_ROW_STEP = 12;
// Reach counts pixels to either side of the marker's centre, so 6 gives a box 13 pixels wide and 8
// one of 17.
constexpr int32_t DROP_REACH = 6;    // a role's label lands on a marker this close
constexpr int32_t MARKER_REACH = 8;  // a marker is picked up within this box
constexpr int32_t PITCH_COLOUR = 21, PITCH_LINE_COLOUR = 15, NAME_COLOUR = 48, UNFIT_COLOUR = 18;
constexpr int32_t HIGHLIGHT_COLOUR = 16;
constexpr int32_t SPEECH_USED_HIM = 143;
constexpr std::string_view TEXT_USED_HIM = "You've used him";

constexpr int32_t MARKER_SIZE = BENCH_MARKER_SIZE;

// The order carries meaning. BUTTONS_AT is indexed by id - 1, the three bonuses must be
// consecutive, the four roles must follow the order of the LABEL_ constants, and
// unavailable_in_match tests a range. Numbering starts at 1 because 0 or less stands for "no
// button" in run_screen.
enum Id : int32_t {
    ID_CAPTAIN = 1,
    ID_FREE_KICK,
    ID_CORNER,
    ID_PENALTY,
    ID_BONUS_10,
    ID_BONUS_30,
    ID_BONUS_50,
    ID_INDIVIDUAL,
    ID_OFFSIDE,
    ID_TEAM_STYLE,
    ID_PASSING,
    ID_TACKLING,
    ID_FORMATION,
    ID_MOVES,
    ID_SET_PIECES,
    ID_SELECT_TEAM,
    ID_END_TURN,
    ID_EXIT,
};

// The lower edge is not stored: it is y1 + BUTTON_H for the hot areas of all the buttons.
struct Button {
    int32_t id;
    int32_t x1, y1, x2;
};
constexpr int32_t MID_X1 = 236, MID_X2 = 420, MID_CX = (MID_X1 + MID_X2) / 2;
constexpr int32_t RIGHT_X1 = 430, RIGHT_X2 = 615, RIGHT_CX = (RIGHT_X1 + RIGHT_X2) / 2;
constexpr int32_t BUTTON_H = 22;
// Entries must stay in the order of Id, since draw_screen finds a role's button at id - 1.
constexpr std::array<Button, 18> BUTTONS_AT{{
    {ID_CAPTAIN, MID_X1, 98, MID_X2},
    {ID_FREE_KICK, MID_X1, 134, MID_X2},
    {ID_CORNER, MID_X1, 170, MID_X2},
    {ID_PENALTY, MID_X1, 206, MID_X2},
    {ID_BONUS_10, MID_X1, 258, MID_X1 + 56},
    {ID_BONUS_30, MID_X1 + 64, 258, MID_X1 + 120},
    {ID_BONUS_50, MID_X1 + 128, 258, MID_X2},
    {ID_INDIVIDUAL, MID_X1, 286, MID_X2},
    {ID_OFFSIDE, MID_X1, 314, MID_X2},
    {ID_TEAM_STYLE, MID_X1, 342, MID_X2},
    {ID_PASSING, MID_X1, 370, MID_X2},
    {ID_TACKLING, MID_X1, 398, MID_X2},
    {ID_FORMATION, RIGHT_X1, 132, RIGHT_X2},
    {ID_MOVES, RIGHT_X1, 242, RIGHT_X2},
    {ID_SET_PIECES, RIGHT_X1, 352, RIGHT_X2},
    {ID_SELECT_TEAM, 26, 412, 130},
    {ID_END_TURN, RIGHT_X1, 412, 540},
    {ID_EXIT, 548, 412, RIGHT_X2},
}};
// ID_END_TURN keeps one key under both of its texts; M occurs in "Start Match" as well as in "Next
// Manager".
constexpr uint8_t hot_key_of(int32_t id) {
    return id == ID_SELECT_TEAM ? 'T' : id == ID_END_TURN ? 'M' : id == ID_EXIT ? 'X' : NO_HOT_KEY;
}
// Built at compile time from BUTTONS_AT, so a button that is moved there takes its click area
// along. The extra last entry with x1 -1 closes the table, because the lookups are handed a bare
// pointer without a length.
constexpr std::array<HotspotButton, BUTTONS_AT.size() + 1> HOT_AREAS = [] {
    std::array<HotspotButton, BUTTONS_AT.size() + 1> t{};
    for (std::size_t k = 0; k < BUTTONS_AT.size(); ++k) {
        const Button& b = BUTTONS_AT[k];
        t[k] = {b.x1, b.y1, b.x2, b.y1 + BUTTON_H, b.id, hot_key_of(b.id)};
    }
    t[BUTTONS_AT.size()] = {-1, 0, 0, 0, 0, NO_HOT_KEY};
    return t;
}();

// The position in these three arrays is the value stored in the club record, so reordering the
// texts changes what stored values mean. The array sizes also set where next_of wraps.
constexpr std::array<const char*, 3> TEAM_STYLES{"Style: Normal", "Style: Defensive", "Style: Attacking"};
constexpr std::array<const char*, 2> PASSING_STYLES{"Long Ball", "Passing"};
constexpr std::array<const char*, 3> TACKLING_STYLES{"Hard Tackling", "Normal Tackling", "Soft Tackling"};
constexpr std::array<const char*, 3> BONUS_TEXTS{"10%", "30%", "50%"};

// State of one visit. `fade` asks the next draw_screen for a full presentation and is cleared by
// it; `done` ends the loop in run_screen.
struct Screen {
    bool in_match = false;
    int32_t club = 0;
    bool fade = true;
    bool done = false;
};

// Returns the record itself, so the buttons' assignments change the club at once. The index is not
// checked here; team_talk_screen clamps it before the loop starts.
Club& club_of(const Screen& s) { return clubs[static_cast<std::size_t>(s.club)]; }

// Null for a negative index or one past the table, so an empty place can be passed through as it
// is; callers must test the result.
const Player* player_at(int32_t index) {
    const std::span<Player> table = players();
    return index >= 0 && static_cast<std::size_t>(index) < table.size() ? &table[static_cast<std::size_t>(index)]
                                                                        : nullptr;
}

// The player a row (0..10 the line-up, 11..13 the substitutes) shows.
const Player* row_player(const Screen& s, int32_t row) {
    // In a match the bench decides who stands in a row; outside one it is the club's squad order,
    // where a row beyond the squad size gives null.
    if (s.in_match) return player_at(bench_row_player(row));
    const Club& club = club_of(s);
    if (row < 0 || row >= std::min<int32_t>(club.squad_size, SQUAD_MAX)) return nullptr;
    return player_at(club.squad[static_cast<std::size_t>(row)]);
}

// No player gives an empty text, so role_holder can be drawn without a check of its own.
std::string surname_of(const Player* p) { return p ? std::string(text_of(p->surname)) : std::string(); }

// A value past the end shows the last text: 7 with three styles gives index 2. `texts` must not be
// empty, or size() - 1 would wrap round.
const char* text_at(std::span<const char* const> texts, uint8_t value) {
    return texts[std::min<std::size_t>(value, texts.size() - 1)];
}

const char* button_text(const Screen& s, int32_t id) {
    const Club& club = club_of(s);
    switch (id) {
        case ID_CAPTAIN:
            return "Select Captain...";
        case ID_FREE_KICK:
            return "Select Free Kick Taker...";
        case ID_CORNER:
            return "Select Corner Taker...";
        case ID_PENALTY:
            return "Select Penalty Taker...";
        case ID_BONUS_10:
        case ID_BONUS_30:
        case ID_BONUS_50:
            return BONUS_TEXTS[static_cast<std::size_t>(id - ID_BONUS_10)];
        case ID_INDIVIDUAL:
            return "Individual Tactics...";
        case ID_OFFSIDE:
            return "Offside Trap";
        case ID_TEAM_STYLE:
            return text_at(TEAM_STYLES, club.team_style);
        case ID_PASSING:
            return text_at(PASSING_STYLES, club.passing_style);
        case ID_TACKLING:
            return text_at(TACKLING_STYLES, club.tackling_style);
        case ID_FORMATION:
            return "Select Formation...";
        case ID_MOVES:
            return "Select Move...";
        case ID_SET_PIECES:
            return "Select Set Piece...";
        case ID_SELECT_TEAM:
            return "Select Team";
        case ID_END_TURN:
            // Managers count from 0: with two of them, manager 0 reads "Next Manager" and manager
            // 1 "Start Match".
            return current_manager >= manager_count - 1 ? "Start Match" : "Next Manager";
        default:
            return "Exit";
    }
}

// What a match leaves out: the bonus, the individual tactics, the moves and
// the end of the turn.
bool unavailable_in_match(int32_t id) {
    // The range takes in four ids, the three bonuses and ID_INDIVIDUAL, which directly follows
    // them.
    return (id >= ID_BONUS_10 && id <= ID_INDIVIDUAL) || id == ID_MOVES || id == ID_SET_PIECES || id == ID_END_TURN;
}

// win_bonus is 0 for none and otherwise one more than the button's offset, so at most one bonus
// button looks pressed: a value of 2 matches ID_BONUS_30, whose offset is 1.
bool drawn_pressed(const Screen& s, int32_t id) {
    const ManagerSlot& slot = current_slot();
    if (id >= ID_BONUS_10 && id <= ID_BONUS_50) return slot.win_bonus == id - ID_BONUS_10 + 1;
    return id == ID_OFFSIDE && club_of(s).offside_trap != 0;
}

void draw_one_button(const Screen& s, const Button& b) {
    if (s.in_match && b.id == ID_END_TURN) return;
    const int32_t cx = (b.x1 + b.x2) / 2;
    select_font(&newfont);
    set_colour(DIALOG_TEXT_COLOUR);
    if (drawn_pressed(s, b.id))
        draw_button_pressed(DIALOG_BUTTONS, b.x1, b.y1, b.x2, button_text(s, b.id), cx, b.y1 + 4);
    else
        draw_button(DIALOG_BUTTONS, b.x1, b.y1, b.x2, button_text(s, b.id), cx, b.y1 + 4);
    // The shading goes over the finished button, so it has to come after the drawing.
    if (s.in_match && unavailable_in_match(b.id)) shade_rect(b.x1 - 1, b.y1 - 1, b.x2 + 1, b.y1 + BUTTON_H - 1);
}

// The name under a role's button: the captain by slot 0..10 ("None"), a
// taker by slot 1..10 ("Any").
std::string role_holder(const Screen& s, int32_t id) {
    // The captain is kept in the club and the takers in the manager's slot. Both hold a row, not a
    // player, so the name shown is that of whoever stands in that row now. For a taker 0 means
    // nobody chosen, which is why drop_role refuses the goalkeeper's row.
    const ManagerSlot& slot = current_slot();
    if (id == ID_CAPTAIN) {
        const uint8_t c = club_of(s).captain;
        if (c > 10) return "None";
        return surname_of(row_player(s, c));
    }
    const int32_t which = id == ID_FREE_KICK ? TAKER_FREE_KICK : id == ID_CORNER ? TAKER_CORNER : TAKER_PENALTY;
    const uint8_t t = slot.takers[which];
    if (t == 0 || t > 10) return "Any";
    return surname_of(row_player(s, t));
}

int32_t side_index() { return match_bench().side == 1 ? 1 : 0; }

// Whether a line-up row's player was sent off (rather than taken off).
bool sent_off(int32_t row) {
    // The card list is searched by player index, not by row. The stored count is clamped to the
    // list's size before it is used as the loop's limit.
    const int32_t index = bench_row_player(row);
    const std::size_t side = static_cast<std::size_t>(side_index());
    const int32_t count = std::clamp<int32_t>(match_state.card_count[side], 0, CARD_LIST_SIZE);
    for (int32_t k = 0; k < count; ++k) {
        const CardEntry& c = match_state.card_list[side][static_cast<std::size_t>(k)];
        if (c.player == index && c.card == CARD_SENDING_OFF) return true;
    }
    return false;
}

// The marker's frame of the bench sheet for a row in the match's state.
int32_t marker_frame(const Screen& s, int32_t row) {
    if (!s.in_match) return BENCH_MARKER_FRAME;
    // Being off the pitch is tested before the booking, so a player who has left shows the
    // sent-off or taken-off frame whatever his status says.
    if (bench_row_off_pitch(row)) return sent_off(row) ? BENCH_MARKER_SENT_OFF_FRAME : BENCH_MARKER_TAKEN_OFF_FRAME;
    if (match_players[static_cast<std::size_t>(side_index() * TEAM_PLAYERS + row)].status == STATUS_BOOKED)
        return BENCH_MARKER_BOOKED_FRAME;
    return BENCH_MARKER_FRAME;
}

// Both conditions must hold: an available player with fitness 30 passes, one with 29 does not.
bool fit_to_play(const Player& p) { return p.available != 0 && p.skill(SKILL_FITNESS) >= 30; }

// The name of a row with " (In)" after it, in a second colour, when the
// player is not fit; drawn from (x, y) or centred on x.
void draw_row_name(const Screen& s, int32_t row, int32_t x, int32_t y, bool centred) {
    const Player* p = row_player(s, row);
    if (!p) return;
    const std::string name = surname_of(p);
    const bool unfit = s.in_match && !fit_to_play(*p);
    select_font(&newfont8);
    // The suffix counts towards the width, so a centred name is centred together with its " (In)".
    const int32_t width = text_width(name) + (unfit ? text_width(" (In)") : 0);
    int32_t left = centred ? x - width / 2 : x;
    // A name under a marker near the goal line or the halfway line stays
    // whole between the panel's edge and the buttons, rather than running
    // off the panel or under the buttons.
    if (centred) left = std::max(PANEL_X1, std::min(left, MID_X1 - 3 - width));
    set_colour(NAME_COLOUR);
    // draw_text returns where the next text starts, which lets the pieces in different colours
    // join up.
    left = draw_text(name, left, y);
    if (!unfit) return;
    left = draw_text(" (", left, y);
    set_colour(UNFIT_COLOUR);
    left = draw_text("In", left, y);
    set_colour(NAME_COLOUR);
    draw_text(")", left, y);
}

void draw_pitch(const Screen& s) {
    set_colour(PITCH_COLOUR);
    fill_rect(PITCH_LEFT, PITCH_TOP, PITCH_RIGHT, PITCH_BOTTOM);
    set_colour(PITCH_LINE_COLOUR);
    draw_frame_rect(PITCH_LEFT, PITCH_TOP, PITCH_RIGHT, PITCH_BOTTOM);
    // The penalty area, the goal area and the halfway line's half circle.
    const int32_t mid = PITCH_TOP + PITCH_UNITS_Y / 2;
    // `mid` is 221, so the larger box spans y 155 to 287 and the smaller one y 195 to 247.
    draw_frame_rect(PITCH_LEFT, mid - 66, PITCH_LEFT + 56, mid + 66);
    draw_frame_rect(PITCH_LEFT, mid - 26, PITCH_LEFT + 18, mid + 26);
    // For each line `a` from the centre, d becomes the largest whole number whose square fits in
    // 900 - a * a. At a = 0 it is 30, giving x 198; at a = 18 it is 24, giving x 204; at the ends
    // it is 0, on the halfway line itself.
    for (int32_t a = -30; a <= 30; ++a) {
        const int32_t half = 30 * 30 - a * a;
        int32_t d = 0;
        while ((d + 1) * (d + 1) <= half) ++d;
        put_pixel(PITCH_RIGHT - d, mid + a);
    }
    // The markers at the kick-off positions, each with the player's name.
    const std::span<SpriteFrameHeader> before = current_sprite_set();
    for (int32_t row = 0; row < TEAM_PLAYERS; ++row) {
        int32_t x = 0, y = 0;
        // A row without a player gets neither marker nor name; row_at_pointer skips the same rows,
        // so what is not drawn cannot be picked up.
        if (!team_talk_marker_at(row, x, y) || !row_player(s, row)) continue;
        draw_sprite(marker_frame(s, row), x - MARKER_SIZE / 2, y - MARKER_SIZE / 2);
        draw_row_name(s, row, x, y + MARKER_SIZE / 2 - 4, true);
    }
    select_sprite_set(before);
    select_font(&newfont8);
    set_colour(DIALOG_TEXT_COLOUR);
    draw_text("Subs", PITCH_LEFT, SUBS_LABEL_Y);
    for (int32_t k = 0; k < BENCH_SLOTS; ++k)
        draw_row_name(s, TEAM_PLAYERS + k, PITCH_LEFT + 12, SUB_ROW_Y + SUB_ROW_STEP * k, false);
}

// Drawing stops at the first empty name, so the selection has to be filled from the front: a name
// after a gap would not appear.
void draw_selected_names(const char (&names)[SELECTED_TACTICS][16], int32_t y) {
    select_font(&newfont8);
    set_colour(HIGHLIGHT_COLOUR);
    for (int32_t k = 0; k < SELECTED_TACTICS; ++k) {
        const std::string_view name = text_of(names[k]);
        if (name.empty()) break;
        draw_text_centred(name, RIGHT_CX, y + 12 * k);
    }
}

// The text colour of each line-up and bench slot, as the name label uses it.
void note_row_colours() {
    const Formation& f = current_slot().formation;
    for (int32_t row = 0; row < BENCH_ROWS; ++row)
        row_colours()[static_cast<std::size_t>(row)] =
            LINE_COLOURS[static_cast<std::size_t>(line_category(row, f.defenders, f.midfielders))].text;
}

// Rebuilds the whole picture in the drawing buffer from the current records, so a handler changes
// its data first and then calls this. Buffer B is filled before the panel is drawn and therefore
// holds the background without it.
void draw_screen(Screen& s) {
    set_draw_target(0);
    if (const uint8_t* picture = picture_buffer()) copy_image_to_buffer(picture);
    if (!s.in_match) draw_top_bar();
    copy_target_to_buffer_b();
    draw_panel(PANEL_X1, PANEL_Y1, PANEL_X2, PANEL_Y2);
    draw_hrule(PANEL_X1 + 2, 94, PANEL_X2 - 2);
    set_colour(DIALOG_TEXT_COLOUR);
    std::string title = "Team Talk";
    if (s.in_match) {
        title += " - ";
        title += text_of(club_of(s).name);
    }
    draw_title_text_centred(title, 320, 75);
    note_row_colours();
    draw_pitch(s);

    const ManagerSlot& slot = current_slot();
    select_font(&newfont8);
    for (int32_t id = ID_CAPTAIN; id <= ID_PENALTY; ++id) {
        set_colour(HIGHLIGHT_COLOUR);
        draw_text_centred(role_holder(s, id), MID_CX, BUTTONS_AT[static_cast<std::size_t>(id - 1)].y1 + BUTTON_H + 2);
    }
    select_font(&newfont);
    set_colour(DIALOG_TEXT_COLOUR);
    draw_text_centred("Win Bonus", MID_CX, 242);
    draw_text_centred("Current Formation", RIGHT_CX, 98);
    set_colour(HIGHLIGHT_COLOUR);
    draw_text_centred(text_of(club_of(s).formation_name), RIGHT_CX, 114);
    set_colour(DIALOG_TEXT_COLOUR);
    draw_text_centred("Moves Selected", RIGHT_CX, 162);
    draw_selected_names(slot.moves, 178);
    select_font(&newfont);
    set_colour(DIALOG_TEXT_COLOUR);
    draw_text_centred("Set Pieces Selected", RIGHT_CX, 272);
    draw_selected_names(slot.set_pieces, 288);
    for (const Button& b : BUTTONS_AT) draw_one_button(s, b);
    // The first draw of a visit, and the one after the individual tactics, shows the whole screen;
    // the others present the panel's area alone.
    if (s.fade) {
        show_room_screen();
        s.fade = false;
    } else {
        present_rect(PANEL_X1, PANEL_Y1, PANEL_X2 + 6, PANEL_Y2 + 6);
    }
}

// The row whose marker or name is under the pointer (0..13), or -1; with
// `reach` the box around a marker's centre that counts.
int32_t row_at_pointer(const Screen& s, int32_t reach) {
    // Reads the pointer as it stands now, so after a drag it must be called before anything else
    // moves the pointer. Where two boxes overlap, the lower row wins.
    const PointerState& p = pointer_state();
    for (int32_t row = 0; row < TEAM_PLAYERS; ++row) {
        int32_t x = 0, y = 0;
        if (!team_talk_marker_at(row, x, y) || !row_player(s, row)) continue;
        if (std::abs(p.x - x) <= reach && std::abs(p.y - y) <= reach) return row;
    }
    if (p.x >= PITCH_LEFT && p.x <= PITCH_RIGHT)
        for (int32_t k = 0; k < BENCH_SLOTS; ++k) {
            const int32_t y = SUB_ROW_Y + SUB_ROW_STEP * k;
            // `reach` has no part here. The bands are 12 pixels high and meet without gaps: y 356
            // to 367 is the first substitute, 368 to 379 the second.
            if (p.y >= y - 2 && p.y < y + SUB_ROW_STEP - 2 && row_player(s, TEAM_PLAYERS + k)) return TEAM_PLAYERS + k;
        }
    return -1;
}

// A role's label dragged to a marker: the captain may be any of the eleven,
// a taker any but the goalkeeper.
void drop_role(Screen& s, int32_t id) {
    // The expression turns the ids 1 to 4 into the labels -1 to -4: ID_CORNER is 3 and gives
    // LABEL_CORNER_TAKER. The call returns once the label is dropped, and the pointer then marks
    // the place.
    drag_name_label(LABEL_CAPTAIN - (id - ID_CAPTAIN));
    const int32_t row = row_at_pointer(s, DROP_REACH);
    // A drop beside the markers or on a substitute leaves the role as it was; the screen is
    // redrawn in any case, since the drag leaves that to its caller.
    if (row >= 0 && row < TEAM_PLAYERS) {
        if (id == ID_CAPTAIN) {
            club_of(s).captain = static_cast<uint8_t>(row);
        } else if (row != 0) {
            const int32_t which = id == ID_FREE_KICK ? TAKER_FREE_KICK : id == ID_CORNER ? TAKER_CORNER : TAKER_PENALTY;
            current_slot().takers[which] = static_cast<uint8_t>(row);
        }
    }
    draw_screen(s);
}

void show_used_him() {
    select_font(&newfont);
    message_box_with_speech(TEXT_USED_HIM, SPEECH_USED_HIM);
}

// The substitution rules of a drag in a match; `picked` is the row (0..13)
// the drag began on.
void substitute_by_drag(Screen& s, int32_t picked) {
    // Rows are counted from 1 here: 1 to 11 are on the pitch and 12 to 14 on the bench, which
    // leaves 0 free for "no substitute" further down.
    MatchState& m = match_state;
    const std::size_t side = static_cast<std::size_t>(side_index());
    const int32_t p = picked + 1;
    const bool p_sub = p > TEAM_PLAYERS;
    const bool three_made = m.substitutions_made[side] >= MAX_SUBSTITUTIONS;
    // True for a bench row already used in this match, for example row 13 with entry 1 of
    // substitutes_used set; false for a pitch row.
    auto used = [&](int32_t row1) {
        return row1 > TEAM_PLAYERS && row1 <= BENCH_ROWS &&
               m.substitutes_used[side][static_cast<std::size_t>(row1 - TEAM_PLAYERS - 1)] != 0;
    };
    // Refused before the drag starts: a substitute who was used, or any substitute once the
    // permitted number has been made.
    if ((three_made && p_sub) || used(p)) {
        show_used_him();
        draw_screen(s);
        return;
    }
    // Nothing has been drawn yet, so this exit needs no redraw, unlike the ones after the drag.
    if (!p_sub && bench_row_off_pitch(picked)) return;
    drag_name_label(picked);
    const int32_t drop = row_at_pointer(s, MARKER_REACH);
    if (drop < 0) {
        draw_screen(s);
        return;
    }
    const int32_t t = drop + 1;
    const bool t_sub = t > TEAM_PLAYERS;
    const Player* dragged = player_at(bench_row_player(picked));
    // Narrower than fit_to_play: low fitness alone does not count, only a player who is not
    // available.
    const bool unfit = dragged && dragged->available == 0;
    // With no substitutions left, an unavailable pitch player dropped on a substitute's name is
    // taken off without replacement. This must be tested first, as the later branches would answer
    // with the message or the dialog.
    if (!p_sub && t_sub && three_made && unfit) {
        substitution_ops().take_player_off(picked);
    } else if (p_sub && t_sub) {
        // Two substitutes cannot change places.
    } else if (used(p) || used(t)) {
        show_used_him();
    } else if (p != t && substitution_dialog(picked, drop) == 1) {
        if (substitution_ops().make_substitution(picked, drop, 1) == 1) {
            // Two substitutes were ruled out above, so at most one of the rows is on the bench,
            // and it may be either end of the drag. Row 5 dropped on row 13 gives 13 and marks
            // entry 1. Two pitch players give 0, so a change of places uses up nobody. The mark is
            // set after make_substitution has returned 1, not before.
            const int32_t sub_row1 = p_sub ? p : t_sub ? t : 0;
            if (sub_row1 != 0) m.substitutes_used[side][static_cast<std::size_t>(sub_row1 - TEAM_PLAYERS - 1)] = 1;
        }
    }
    draw_screen(s);
}

// Outside a match a name dropped on another swaps the two squad slots.
void swap_by_drag(Screen& s, int32_t picked) {
    drag_name_label(picked);
    const int32_t drop = row_at_pointer(s, MARKER_REACH);
    // A drop on empty ground or back on the same name changes nothing.
    if (drop >= 0 && drop != picked) swap_squad_slots(picked, drop);
    draw_screen(s);
}

// True when row 0 has no player or its player has left the pitch; ID_EXIT tests it in a match.
bool goalkeeper_place_empty() { return bench_row_player(0) < 0 || bench_row_off_pitch(0); }

// Steps to the following value and wraps, with N = 3: 0, 1, 2, 0. A stored value out of range
// counts as the last one, as in text_at, so 7 goes to 0.
template <std::size_t N>
uint8_t next_of(uint8_t value) {
    return static_cast<uint8_t>((std::min<std::size_t>(value, N - 1) + 1) % N);
}

// Keys and clicks both end up here, so the check for a match at the top covers both. Cases that
// `break` get the redraw at the end; those that `return` have redrawn already or are leaving the
// screen.
void press(Screen& s, int32_t id) {
    if (s.in_match && unavailable_in_match(id)) return;
    DeskState& desk = desk_state();
    ManagerSlot& slot = current_slot();
    Club& club = club_of(s);
    // Shows the press with the text from before the change; the new text appears with the redraw.
    // The role buttons are left out, as pressing one goes straight into a drag.
    for (const Button& b : BUTTONS_AT)
        if (b.id == id && id > ID_PENALTY) {
            select_font(&newfont);
            set_colour(DIALOG_TEXT_COLOUR);
            press_button_centred(DIALOG_BUTTONS, b.x1, b.y1, b.x2, button_text(s, id), (b.x1 + b.x2) / 2, b.y1 + 4);
        }
    switch (id) {
        case ID_CAPTAIN:
        case ID_FREE_KICK:
        case ID_CORNER:
        case ID_PENALTY:
            drop_role(s, id);
            return;
        case ID_BONUS_10:
        case ID_BONUS_30:
        case ID_BONUS_50: {
            const uint8_t bonus = static_cast<uint8_t>(id - ID_BONUS_10 + 1);
            // Pressing the active bonus clears it: with win_bonus 2 the 30% button gives 0, while
            // with 1 it gives 2.
            slot.win_bonus = slot.win_bonus == bonus ? 0 : bonus;
            break;
        }
        case ID_INDIVIDUAL:
            individual_tactics_screen();
            s.fade = true;
            break;
        case ID_OFFSIDE:
            club.offside_trap = club.offside_trap != 0 ? 0 : 1;
            break;
        case ID_TEAM_STYLE:
            club.team_style = next_of<TEAM_STYLES.size()>(club.team_style);
            break;
        case ID_PASSING:
            club.passing_style = next_of<PASSING_STYLES.size()>(club.passing_style);
            break;
        case ID_TACKLING:
            club.tackling_style = next_of<TACKLING_STYLES.size()>(club.tackling_style);
            break;
        case ID_FORMATION:
            select_formation_screen();
            break;
        case ID_MOVES:
            select_moves_screen(SELECT_MOVES);
            break;
        case ID_SET_PIECES:
            select_moves_screen(SELECT_SET_PIECES);
            break;
        case ID_SELECT_TEAM:
            // In a match the selection runs as a nested call and control comes back here. The row
            // colours are reset first; the redraw then sets those of the line-up and bench again.
            // Outside a match the wish is left in desk.hotspot and this screen ends.
            if (s.in_match) {
                team_selection_screen();
                reset_row_colours();
                break;
            }
            desk.hotspot = SCREEN_CODES.team_selection;
            s.done = true;
            return;
        case ID_END_TURN:
            end_turn_from_changing_room(ROOM_BENCH);
            s.done = true;
            return;
        default:
            // During a match the screen cannot be left by this button or Escape while the
            // goalkeeper's place is empty: the message appears and the loop goes on.
            if (s.in_match && goalkeeper_place_empty()) {
                select_font(&newfont);
                message_box_with_speech(TEXT_NEED_GOALIE, SPEECH_NEED_GOALIE);
                break;
            }
            s.done = true;
            return;
    }
    draw_screen(s);
}

void run_screen(Screen& s) {
    DeskState& desk = desk_state();
    draw_screen(s);
    while (!s.done) {
        const int32_t code = poll_input();
        if (!s.in_match) {
            // The room is noted before icon_bar runs, so that it can be put back if the bar's exit
            // was chosen; the hotspot is cleared with it. Whatever the bar handles ends this
            // screen.
            const int32_t own = desk.room;
            if (icon_bar(code)) {
                if (nav_exit_chosen()) {
                    desk.room = own;
                    desk.hotspot = 0;
                }
                return;
            }
        }
        // Escape takes the same path as the Exit button, including its check for a goalkeeper.
        if (code == KEY_ESC) {
            press(s, ID_EXIT);
            continue;
        }
        // Positive codes are keys and stop here whether or not a button answers to them; what
        // passes on is the pointer's input.
        if (code > 0) {
            const int32_t id = find_button_by_key(code, HOT_AREAS.data());
            if (id > 0) press(s, id);
            continue;
        }
        if (code != INPUT_LEFT_PRESS) continue;
        const int32_t id = hit_button_table(HOT_AREAS.data());
        if (id > 0) {
            // The hot area of ID_END_TURN stays in the table during a match although its button is
            // not drawn, so a click there is swallowed.
            if (!(s.in_match && id == ID_END_TURN)) press(s, id);
            continue;
        }
        // Buttons are tried first; a press that hits none of them may start a drag from a marker
        // or a substitute's name.
        const int32_t row = row_at_pointer(s, MARKER_REACH);
        if (row < 0) continue;
        if (s.in_match)
            substitute_by_drag(s, row);
        else
            swap_by_drag(s, row);
    }
}

}  // namespace

// Gives the marker's centre in screen pixels, used for drawing and for hit tests alike, so the two
// agree. For a slot outside the eleven it returns false and leaves x and y untouched.
bool team_talk_marker_at(int32_t slot, int32_t& x, int32_t& y) {
    if (slot < 0 || slot >= TEAM_PLAYERS) return false;
    const BoardPosition& at = current_slot().formation.sets[SET_KICKING_OFF].position[slot];
    // The margin lets a marker overhang the pitch by two pixels at most: a position with x 0 puts
    // the sprite's left edge at 26, with the pitch starting at 28.
    const int32_t margin = MARKER_SIZE / 2 - 2;
    x = PITCH_LEFT + std::clamp<int32_t>(at.x, margin, PITCH_UNITS_X - 1 - margin);
    y = PITCH_TOP + std::clamp<int32_t>(at.y, margin, PITCH_UNITS_Y - 1 - margin);
    return true;
}

void team_talk_screen() {
    Screen s;
    // Read once on entry; the mode then holds for the whole visit.
    s.in_match = match_bench().in_match != 0;
    // Inside a match the desk's place is the match's, and stays as it is.
    if (!s.in_match) desk_state().hotspot = 0;
    // The clamp is what makes club_of's unchecked index valid: a club number of -1 becomes 0.
    s.club = std::clamp<int32_t>(s.in_match ? bench_club() : current_slot().club, 0, ALL_CLUBS - 1);
    // Moves whose files have gone are dropped before they are shown.
    validate_selected_moves();
    run_screen(s);
}

}  // namespace vlm2
