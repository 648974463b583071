// Select Club and Select Player (see club_selection.h).
#include "squad/club_selection.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "club/valuation.h"
#include "common/fixed_text.h"
#include "records/club_records.h"
#include "records/fixtures.h"
#include "records/league_tables.h"
#include "records/manager_slot.h"
#include "records/number_text.h"
#include "shell/dos/clock.h"
#include "shell/dos/fonts.h"
#include "shell/dos/input.h"
#include "shell/dos/pointer.h"
#include "shell/dos/screen.h"
#include "shell/toolkit/desk_state.h"
#include "shell/toolkit/message_box.h"
#include "shell/toolkit/nav_bar.h"
#include "shell/toolkit/screen_codes.h"
#include "shell/toolkit/text.h"
#include "shell/toolkit/widgets.h"
#include "squad/player_card.h"
#include "squad/scouting.h"
#include "squad/squad_table.h"
#include "squad/transfer_screens.h"

namespace vlm2 {

namespace {

// Two pickers that hand their result on through the desk state. The first lists a division's clubs
// by name, stores the chosen one in selected_club and moves on to the follow-up hotspot its opener
// has set. The second lists that club's squad and either opens a negotiation, in the office, or
// sends the chosen scout, in the changing room. Both write their way out into the desk on entry,
// so an early return already has a destination. Drawing and hit testing share the same coordinates
// and must be changed together.
constexpr int32_t DOUBLE_CLICK_TICKS = 15;

// The index must lie within the player list; the screen gets its indices from squad_of, which
// drops the others.
Player& player_at(int32_t index) { return players()[static_cast<std::size_t>(index)]; }

// The length is bounded by the field, because a name that fills it has no terminating zero.
std::string club_name(int32_t club) {
    const Club& c = clubs[static_cast<std::size_t>(club)];
    return std::string(c.name, strnlen(c.name, sizeof c.name));
}

bool in_office() { return desk_state().room == ROOM_OFFICE; }

// Where a picker goes when it is left without a choice: the office itself,
// or, in the changing room, the scouts screen the route was opened from.
int32_t leaving_hotspot() { return in_office() ? 0 : SCREEN_CODES.scouts; }

// --- Select Club ---

enum ClubButton : int32_t { CLUB_LEFT = 1, CLUB_RIGHT, CLUB_EXIT, CLUB_LIST };
// Row n is drawn at 99 + 14 * n, and a click is turned back into a row with the same two numbers.
// The list area ends at y 433, which gives rows 0 to 23.
constexpr int32_t CLUB_LIST_Y = 99, CLUB_ROW_STEP = 14;
constexpr int32_t LEFT_ARROW_X = 245, RIGHT_ARROW_X = 263, ARROW_Y = 445;
constexpr int32_t LEFT_ARROW_ICON = 24, RIGHT_ARROW_ICON = 25;
constexpr int32_t CLUB_EXIT_X1 = 345, CLUB_EXIT_X2 = 405, CLUB_EXIT_Y = 442;
// The row with -1 ends the table. The arrows' areas are derived from the icon positions, so moving
// an icon moves its area as well.
constexpr std::array<HotspotButton, 5> CLUB_BUTTONS{{
    {LEFT_ARROW_X - 5, ARROW_Y - 1, LEFT_ARROW_X + 12, ARROW_Y + 15, CLUB_LEFT, NO_HOT_KEY},
    {RIGHT_ARROW_X - 1, ARROW_Y - 1, RIGHT_ARROW_X + 16, ARROW_Y + 15, CLUB_RIGHT, NO_HOT_KEY},
    {CLUB_EXIT_X1, CLUB_EXIT_Y, CLUB_EXIT_X2, CLUB_EXIT_Y + 22, CLUB_EXIT, 'X'},
    {220, CLUB_LIST_Y, 420, 433, CLUB_LIST, NO_HOT_KEY},
    {-1, 0, 0, 0, 0, NO_HOT_KEY},
}};

// Draws the whole screen afresh from the room's picture. The caller keeps the same list for its
// hit test, so a clicked row is the club that was drawn there.
void draw_select_club(int division, const std::vector<int32_t>& shown) {
    set_draw_target(0);
    if (const uint8_t* picture = picture_buffer()) copy_image_to_buffer(picture);
    draw_top_bar();
    select_font(&newfont);
    draw_panel(220, 50, 419, 466);
    draw_hrule(221, 75, 418);
    draw_hrule(221, 96, 418);
    draw_hrule(221, 436, 418);
    set_colour(DIALOG_TEXT_COLOUR);
    draw_title_text_centred("Select Club", 320, 55);
    draw_text_centred(EDITION.division_names[static_cast<std::size_t>(division)], 320, 81);
    for (std::size_t row = 0; row < shown.size(); ++row)
        draw_text_centred(club_name(shown[row]), 320, CLUB_LIST_Y + CLUB_ROW_STEP * static_cast<int32_t>(row));
    draw_icon(LEFT_ARROW_ICON, LEFT_ARROW_X, ARROW_Y);
    draw_icon(RIGHT_ARROW_ICON, RIGHT_ARROW_X, ARROW_Y);
    draw_button(PLAIN_BUTTONS, CLUB_EXIT_X1, CLUB_EXIT_Y, CLUB_EXIT_X2, "Exit", (CLUB_EXIT_X1 + CLUB_EXIT_X2) / 2,
                CLUB_EXIT_Y + 4);
}

// The refusal of a follow-up when the chosen club is the manager's own:
// buying, watching, a friendly or a bung; anything else (club records, the
// fixture list) may show the own club.
std::string_view own_club_refusal(int32_t follow_up) {
    const ScreenCodes& c = SCREEN_CODES;
    // The same follow-up means buying in the office and watching in the changing room, so the room
    // picks the wording.
    if (follow_up == c.select_player()) return in_office() ? OWN_TEAM_BUY_MESSAGE : OWN_TEAM_WATCH_MESSAGE;
    if (follow_up == c.arrange_friendly) return PLAY_YOURSELF_MESSAGE;
    if (follow_up == c.offer_bung()) return BUNG_YOURSELF_MESSAGE;
    // An empty text means the own club is allowed; select_club_screen tests for exactly that.
    return {};
}

// --- Select Player ---

enum PlayerButton : int32_t {
    PLAYER_ACT = 1,  // Approach in the office, Watch elsewhere
    PLAYER_VIEW,
    PLAYER_EXIT,
    PLAYER_ROWS,
    PLAYER_HEADER,  // .. PLAYER_HEADER + 11 (the last, Age, does nothing)
};
// The Age heading has index HEADERS, one past the last heading that can be clicked to any effect.
constexpr int HEADERS = SQUAD_TABLE_HEADERS;  // KP .. PF; Age stands after them
constexpr int32_t ROW_Y = SQUAD_TABLE_ROW_Y, ROW_STEP = SQUAD_TABLE_ROW_STEP;
constexpr int32_t BUTTON_Y = 429;

std::array<HotspotButton, 4 + HEADERS + 2> player_buttons(uint8_t act_key) {
    // Four fixed areas, HEADERS + 1 headings counting Age, and the end row make up the 4 + HEADERS
    // + 2 entries.
    std::array<HotspotButton, 4 + HEADERS + 2> t{{
        {45, BUTTON_Y, 145, BUTTON_Y + 22, PLAYER_ACT, act_key},
        {195, BUTTON_Y, 295, BUTTON_Y + 22, PLAYER_VIEW, 'V'},
        {495, BUTTON_Y, 595, BUTTON_Y + 22, PLAYER_EXIT, 'X'},
        {21, 108, 618, 415, PLAYER_ROWS, NO_HOT_KEY},
    }};
    for (int k = 0; k <= HEADERS; ++k)
        t[static_cast<std::size_t>(4 + k)] = squad_table_header_hotspot(k, PLAYER_HEADER + k);
    t.back() = {-1, 0, 0, 0, 0, NO_HOT_KEY};
    return t;
}

// One visit of the screen; its view (0 the table, else the column code of
// the bar) is local to the visit.
struct PlayerScreen {
    int32_t club = -1;
    std::vector<int32_t> squad;  // player indices in squad order
    // A row of squad, not a player index. It stays 0 for an empty squad, so code that uses it to
    // fetch a player must check for that first.
    int32_t cursor = 0;
    SquadTableView v;
    bool office = true;
};

// Reads at most SQUAD_MAX entries and leaves out indices outside the player list. A row on the
// screen is therefore not always the squad slot: if slot 1 is left out, rows 0 and 1 show slots 0
// and 2.
std::vector<int32_t> squad_of(int32_t club) {
    std::vector<int32_t> out;
    const Club& c = clubs[static_cast<std::size_t>(club)];
    const int n = std::min<int>(c.squad_size, SQUAD_MAX);
    for (int i = 0; i < n; ++i) {
        const int32_t player = c.squad[i];
        if (player >= 0 && static_cast<std::size_t>(player) < players().size()) out.push_back(player);
    }
    return out;
}

void draw_player_row(const PlayerScreen& s, int32_t row) {
    const Player& p = player_at(s.squad[static_cast<std::size_t>(row)]);
    const int32_t y = ROW_Y + ROW_STEP * row;
    set_colour(DIALOG_TEXT_COLOUR);
    const ClipRect saved = clip_rect();
    // Long names are cut at the edge of their column so that they do not run into the figures.
    set_clip_rect(22, y - 1, 189, y + ROW_STEP);
    draw_text(std::string(text_of(p.surname)) + ", " + std::string(text_of(p.first_name)), 35, y);
    // The saved right and bottom lie one past the area while set_clip_rect takes the last pixel,
    // hence the - 1. Without it the clip area would grow with each row drawn.
    set_clip_rect(saved.left, saved.top, saved.right - 1, saved.bottom - 1);
    std::array<char, NUMBER_TEXT_SIZE> money{};
    draw_text_right(format_number(money, value_player(nullptr, p), NUMBER_GROUPED), 600, y);
    draw_squad_table_figures(p, s.v, y, y - 1);
}

void draw_select_player(const PlayerScreen& s) {
    // The rows are drawn in the headers' small font.
    draw_squad_table_frame("Select Player - " + club_name(s.club), s.v, true);
    // The cursor bar goes down before the rows, so the text is drawn over it.
    if (!s.squad.empty()) draw_squad_table_cursor(s.cursor);
    for (int32_t row = 0; row < static_cast<int32_t>(s.squad.size()); ++row) draw_player_row(s, row);
    // The rows leave the small font selected, so the buttons need their own font and colour set
    // again.
    select_font(&newfont);
    set_colour(DIALOG_TEXT_COLOUR);
    draw_button(PLAIN_BUTTONS, 45, BUTTON_Y, 145, s.office ? "Approach" : "Watch", 95, BUTTON_Y + 4);
    draw_button(PLAIN_BUTTONS, 195, BUTTON_Y, 295, "View", 245, BUTTON_Y + 4);
    draw_button(PLAIN_BUTTONS, 495, BUTTON_Y, 595, "Exit", 545, BUTTON_Y + 4);
}

// Repeats the positions and captions of draw_select_player, because the pressed button is drawn
// over the one already there. Ids other than the three buttons draw nothing.
void press_player_button(const PlayerScreen& s, int32_t id) {
    set_colour(DIALOG_TEXT_COLOUR);
    select_font(&newfont);
    if (id == PLAYER_ACT)
        press_button_centred(PLAIN_BUTTONS, 45, BUTTON_Y, 145, s.office ? "Approach" : "Watch", 95, BUTTON_Y + 4);
    if (id == PLAYER_VIEW) press_button_centred(PLAIN_BUTTONS, 195, BUTTON_Y, 295, "View", 245, BUTTON_Y + 4);
    if (id == PLAYER_EXIT) press_button_centred(PLAIN_BUTTONS, 495, BUTTON_Y, 595, "Exit", 545, BUTTON_Y + 4);
}

// The card of the cursor's player; true when the screen ends with it.
bool view_cursor_player(const PlayerScreen& s) {
    if (s.squad.empty()) return false;
    // A negotiation begun from the card comes back here, as one begun by Approach does.
    const uint8_t left = player_card(s.squad[static_cast<std::size_t>(s.cursor)], CARD_MODE_ANY,
                                     s.office ? CARD_CONTEXT_BUYING : CARD_CONTEXT_WATCH, SCREEN_CODES.select_player());
    // The card's result 1 ends this screen as well, except when the card was left through the
    // bar's Exit: then the player list stays open.
    return left == 1 && !(desk_state().left_by_nav_bar && nav_exit_chosen());
}

}  // namespace

// Collects the clubs in table order and sorts that copy, leaving the league table untouched. An
// unknown division gives an empty list, and entries that are not league clubs are left out.
std::vector<int32_t> clubs_of_division_by_name(int division) {
    std::vector<int32_t> out;
    if (division < 0 || division >= DIVISIONS) return out;
    const auto d = static_cast<std::size_t>(division);
    const int count = std::clamp<int32_t>(clubs_per_division[d], 0, LARGEST_DIVISION);
    for (int i = 0; i < count; ++i) {
        const int32_t club = division_table[d][static_cast<std::size_t>(i)];
        if (club >= 0 && club < LEAGUE_CLUBS) out.push_back(club);
    }
    // A bubble sort of the copy, neighbours swapped while their names compare greater.
    const auto name_after = [](int32_t a, int32_t b) {
        const Club& ca = clubs[static_cast<std::size_t>(a)];
        const Club& cb = clubs[static_cast<std::size_t>(b)];
        const std::size_t na = strnlen(ca.name, sizeof ca.name), nb = strnlen(cb.name, sizeof cb.name);
        // Bytes are compared over the shorter length, and if those match the longer name comes
        // later: "Inter" stands before "Inter City". Capitals sort before small letters.
        const int c = std::memcmp(ca.name, cb.name, std::min(na, nb));
        return c > 0 || (c == 0 && na > nb);
    };
    // Each pass carries the greatest remaining name to position end - 1, so the next pass can stop
    // one earlier. C, A, B becomes A, B, C in the first pass; the second swaps nothing and ends
    // the sort. Equal names are not swapped.
    for (std::size_t end = out.size(); end > 1; --end) {
        bool swapped = false;
        for (std::size_t i = 0; i + 1 < end; ++i)
            if (name_after(out[i], out[i + 1])) {
                std::swap(out[i], out[i + 1]);
                swapped = true;
            }
        if (!swapped) break;
    }
    return out;
}

void select_club_screen() {
    DeskState& desk = desk_state();
    // Cleared on entry, so a visit left without a choice does not hand on the club of an earlier
    // one.
    desk.selected_club = -1;
    desk.hotspot = leaving_hotspot();
    const int32_t own = current_slot().club;
    // Opens on the manager's own division; a club outside the league, or none, opens on the first.
    int division = own >= 0 && own < LEAGUE_CLUBS ? clubs[static_cast<std::size_t>(own)].division : 0;
    division = std::clamp(division, 0, DIVISIONS - 1);
    bool redraw = true;
    std::vector<int32_t> shown;
    for (;;) {
        if (redraw) {
            shown = clubs_of_division_by_name(division);
            draw_select_club(division, shown);
            show_room_screen();
            redraw = false;
        }
        int32_t code = poll_input();
        if (icon_bar(code)) return;
        if (code == KEY_ESC) return;
        int32_t id = 0;
        if (code == KEY_LEFT) id = CLUB_LEFT;
        if (code == KEY_RIGHT) id = CLUB_RIGHT;
        // Other keys are looked up only when no arrow key has matched; negative codes are not keys
        // and are kept out.
        if (code > 0 && id == 0) id = find_button_by_key(code, CLUB_BUTTONS.data());
        if (code == INPUT_LEFT_PRESS) id = hit_button_table(CLUB_BUTTONS.data());
        if (id == CLUB_LEFT || id == CLUB_RIGHT) {
            // The division stops at both ends and does not wrap. Left on division 0 gives 0 again,
            // so nothing is redrawn.
            const int next = std::clamp(division + (id == CLUB_LEFT ? -1 : 1), 0, DIVISIONS - 1);
            // The icon is shown pressed for a mouse click only, not for the arrow keys.
            if (code == INPUT_LEFT_PRESS)
                press_icon(id == CLUB_LEFT ? LEFT_ARROW_ICON : RIGHT_ARROW_ICON,
                           id == CLUB_LEFT ? LEFT_ARROW_X : RIGHT_ARROW_X, ARROW_Y);
            redraw = next != division;
            division = next;
        } else if (id == CLUB_EXIT) {
            set_colour(DIALOG_TEXT_COLOUR);
            press_button_centred(PLAIN_BUTTONS, CLUB_EXIT_X1, CLUB_EXIT_Y, CLUB_EXIT_X2, "Exit",
                                 (CLUB_EXIT_X1 + CLUB_EXIT_X2) / 2, CLUB_EXIT_Y + 4);
            return;
        } else if (id == CLUB_LIST) {
            // A click at y 145 gives (145 - 99) / 14 = row 3. The area is taller than a short
            // list, so rows past the last club are ignored.
            const int32_t row = (pointer_state().y - CLUB_LIST_Y) / CLUB_ROW_STEP;
            if (row < 0 || row >= static_cast<int32_t>(shown.size())) continue;
            desk.selected_club = shown[static_cast<std::size_t>(row)];
            desk.hotspot = desk.follow_up_hotspot;
            // The one way out of the loop that reaches the own-club check; the other exits return
            // directly.
            break;
        }
    }
    if (desk.selected_club != own) return;
    const std::string_view refusal = own_club_refusal(desk.follow_up_hotspot);
    if (refusal.empty()) return;
    message_box(refusal);
    // After a refusal the desk returns to the room itself and the follow-up is not opened.
    desk.hotspot = 0;
}

void select_player_screen() {
    DeskState& desk = desk_state();
    const ScreenCodes& c = SCREEN_CODES;
    // Kept for the Exit button, which writes it again because player cards may have been opened in
    // the meantime.
    const int32_t entry_hotspot = leaving_hotspot();
    desk.hotspot = entry_hotspot;
    // Without a valid club there is nothing to list; the desk already holds the way out set above.
    if (desk.selected_club < 0 || desk.selected_club >= ALL_CLUBS) return;
    PlayerScreen s;
    s.club = desk.selected_club;
    s.squad = squad_of(s.club);
    // Read once per visit: caption, hot key, card context and the result of the action button all
    // follow from it.
    s.office = in_office();
    const auto buttons = player_buttons(s.office ? 'A' : 'W');
    // This is -1 for an empty squad, so a click on the rows is then past the end whatever its
    // position.
    const int32_t last = static_cast<int32_t>(s.squad.size()) - 1;
    bool redraw = true;
    for (;;) {
        if (redraw) {
            draw_select_player(s);
            show_room_screen();
            redraw = false;
        }
        const int32_t code = poll_input();
        if (icon_bar(code)) return;
        if (code == KEY_ESC) return;
        if (code == KEY_UP || code == KEY_DOWN) {
            // The upper bound is held at 0 or more, since clamp needs a range that is not
            // reversed; with an empty squad the cursor stays at 0.
            s.cursor = std::clamp(s.cursor + (code == KEY_UP ? -1 : 1), 0, std::max(0, last));
            // Drops input that has piled up, so that a held key does not run the cursor on after
            // it is released.
            drain_input();
            redraw = true;
            continue;
        }
        // The right button goes back from a column's view to the table; in the table itself it
        // does nothing.
        if (code == INPUT_RIGHT_PRESS) {
            if (s.v.view != 0) {
                s.v = SquadTableView{};
                redraw = true;
            }
            continue;
        }
        const int32_t id = button_for_input(code, buttons.data());
        if (id <= 0) continue;
        // Heading ids are the highest in the enum and run on from PLAYER_HEADER, so they are all
        // caught here before the switch. A new button id must be placed below it.
        if (id >= PLAYER_HEADER) {
            // Leaves out Age, whose heading has an area but no view.
            if (id - PLAYER_HEADER < HEADERS) {
                click_squad_table_header(s.v, id - PLAYER_HEADER, 0);
                redraw = true;
            }
            continue;
        }
        switch (id) {
            case PLAYER_ROWS: {
                // Counted from the top of the rows' hot area, so this number must agree with the
                // one in player_buttons.
                const int32_t row = (pointer_state().y - 108) / ROW_STEP;
                if (row < 0 || row > last) break;
                // A second click on the cursor's row while the countdown still runs is a double
                // click and opens the card. A click on another row moves the cursor and starts the
                // countdown anew.
                if (row == s.cursor && clock_state().countdown > 0) {
                    // Stopped at once, so that a third quick click counts as a first one.
                    clock_state().countdown = 0;
                    if (view_cursor_player(s)) return;
                } else {
                    clock_state().countdown = DOUBLE_CLICK_TICKS;
                    s.cursor = row;
                }
                redraw = true;
                break;
            }
            case PLAYER_ACT: {
                if (s.squad.empty()) break;
                press_player_button(s, id);
                const int32_t player = s.squad[static_cast<std::size_t>(s.cursor)];
                if (s.office) {
                    desk.approach_player = player;
                    // The negotiation comes back to this screen when it is done; selected_club is
                    // left as it is, so the same squad is listed again.
                    desk.follow_up_hotspot = c.select_player();
                    desk.hotspot = c.transfer_negotiation();
                } else {
                    // Uses the scout held in the desk state, which has to be chosen before this
                    // screen is opened from the changing room.
                    assign_scout(player, desk.chosen_scout);
                    desk.room = ROOM_BENCH;
                    desk.hotspot = c.scouts;
                }
                return;
            }
            case PLAYER_VIEW:
                press_player_button(s, id);
                // True means the card has already settled where the desk goes; otherwise the list
                // is drawn again over the card.
                if (view_cursor_player(s)) return;
                redraw = true;
                break;
            case PLAYER_EXIT:
                press_player_button(s, id);
                desk.hotspot = entry_hotspot;
                return;
            default:
                break;
        }
    }
}

}  // namespace vlm2
