// The transfer menu and the transfer and loan list screen (see
// transfer_screens.h).
#include "squad/transfer_screens.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "club/transfer_money.h"
#include "club/valuation.h"
#include "common/fixed_text.h"
#include "records/calendar.h"
#include "records/club_records.h"
#include "records/manager_slot.h"
#include "records/number_text.h"
#include "shell/dos/clock.h"
#include "shell/dos/fonts.h"
#include "shell/dos/input.h"
#include "shell/dos/pointer.h"
#include "shell/dos/screen.h"
#include "shell/toolkit/column_menu.h"
#include "shell/toolkit/desk_state.h"
#include "shell/toolkit/message_box.h"
#include "shell/toolkit/nav_bar.h"
#include "shell/toolkit/printer.h"
#include "shell/toolkit/screen_codes.h"
#include "shell/toolkit/text.h"
#include "shell/toolkit/widgets.h"
#include "squad/player_card.h"
#include "squad/squad_table.h"

namespace vlm2 {

namespace {

// --- The transfer menu ---

enum MenuButton : int32_t { MENU_TRANSFER = 1, MENU_LOAN, MENU_FRIENDLIES, MENU_APPROACH, MENU_FAXES, MENU_EXIT };
constexpr int32_t MENU_X1 = COLUMN_MENU_X1, MENU_X2 = COLUMN_MENU_X2, MENU_Y = COLUMN_MENU_Y,
                  MENU_STEP = COLUMN_MENU_STEP;
constexpr std::array<std::string_view, 6> MENU_TEXTS{"Transfer List",   "Loan List",  "Arrange Friendlies",
                                                     "Approach Player", "View Faxes", "Exit"};
// The rows stand in the order of MENU_TEXTS and the ids count from 1 in that order, since the id
// also tells press_column_menu_button which text to press. The row starting with -1 ends the
// table, which is passed on without a length.
constexpr std::array<HotspotButton, 7> MENU_BUTTONS{{
    {MENU_X1, MENU_Y + 0 * MENU_STEP, MENU_X2, MENU_Y + 0 * MENU_STEP + 22, MENU_TRANSFER, 'T'},
    {MENU_X1, MENU_Y + 1 * MENU_STEP, MENU_X2, MENU_Y + 1 * MENU_STEP + 22, MENU_LOAN, 'L'},
    {MENU_X1, MENU_Y + 2 * MENU_STEP, MENU_X2, MENU_Y + 2 * MENU_STEP + 22, MENU_FRIENDLIES, 'F'},
    {MENU_X1, MENU_Y + 3 * MENU_STEP, MENU_X2, MENU_Y + 3 * MENU_STEP + 22, MENU_APPROACH, 'A'},
    {MENU_X1, MENU_Y + 4 * MENU_STEP, MENU_X2, MENU_Y + 4 * MENU_STEP + 22, MENU_FAXES, 'V'},
    {MENU_X1, MENU_Y + 5 * MENU_STEP, MENU_X2, MENU_Y + 5 * MENU_STEP + 22, MENU_EXIT, 'X'},
    {-1, 0, 0, 0, 0, NO_HOT_KEY},
}};

// --- The list screen ---

enum ListButton : int32_t {
    LIST_APPROACH = 1,
    LIST_VIEW,
    LIST_STATS,
    LIST_STATS_KEY,  // the same button by its second hot key
    LIST_SELL,
    LIST_FILTER,
    LIST_EXIT,
    LIST_UP,
    LIST_DOWN,
    LIST_PRINT,
    LIST_NAMES,
    // Has to stay the last name: the ids after it belong to the headers, LIST_HEADER + k for
    // header k, and a new button placed behind it would share an id with one of them.
    LIST_HEADER,  // .. LIST_HEADER + 10, by header position 2..12
};
constexpr int32_t BUTTON_Y = 444, PRINT_Y = 54;
constexpr int32_t ROW_Y = 110, ROW_STEP = 14;
constexpr int32_t HEADER_Y = 79;
constexpr int32_t UP_ICON = 14, DOWN_ICON = 15, PRESSED_UP_ICON = 28, PRESSED_DOWN_ICON = 29;
constexpr int32_t REPEAT_HUNDREDTHS = 3;  // a held arrow's step
constexpr int32_t UP_X = 487, DOWN_X = 511, ARROW_Y = 447;
constexpr int32_t CURSOR_COLOUR = 11;
constexpr std::array<int32_t, 2> ROW_COLOURS{48, 54};
// The views in the skills table's list numbering (2..12 the bar views).
constexpr int32_t VIEW_CLUB = 0, VIEW_SKILLS = LIST_TABLE_OFFSET;
// The plain skills table with no bar columns chosen; the screen falls back to it when the bars are
// dismissed.
constexpr ListViewState SKILLS_VIEW{VIEW_SKILLS, VIEW_SKILLS, -1, -1};
constexpr int HEADERS = SQUAD_TABLE_HEADERS;
// How long after a click on a name a second click on the same row still opens the player card.
constexpr int32_t DOUBLE_CLICK_TICKS = 15;

// Header k is 20 wide in a step of 24, so header 2 covers 249 to 269. The figures below are
// right-aligned at 218 + 24 * k, three pixels inside the header's right edge.
int32_t header_x(int k) { return 201 + 24 * k; }

std::array<HotspotButton, 12 + HEADERS> list_buttons() {
    // Eleven fixed buttons, one per header and the end row make up the 12 + HEADERS places. A
    // further fixed button needs a larger size and a new start index for the headers below.
    std::array<HotspotButton, 12 + HEADERS> t{{
        {29, BUTTON_Y, 109, BUTTON_Y + 22, LIST_APPROACH, 'A'},
        {117, BUTTON_Y, 197, BUTTON_Y + 22, LIST_VIEW, 'V'},
        {205, BUTTON_Y, 285, BUTTON_Y + 22, LIST_STATS, 'S'},
        {205, BUTTON_Y, 285, BUTTON_Y + 22, LIST_STATS_KEY, 'C'},
        {293, BUTTON_Y, 373, BUTTON_Y + 22, LIST_SELL, 'L'},
        {381, BUTTON_Y, 461, BUTTON_Y + 22, LIST_FILTER, 'O'},
        {550, BUTTON_Y, 610, BUTTON_Y + 22, LIST_EXIT, 'X'},
        {UP_X, ARROW_Y, UP_X + 19, ARROW_Y + 19, LIST_UP, NO_HOT_KEY},
        {DOWN_X, ARROW_Y, DOWN_X + 19, ARROW_Y + 19, LIST_DOWN, NO_HOT_KEY},
        {540, PRINT_Y, 600, PRINT_Y + 16, LIST_PRINT, 'P'},
        {20, ROW_Y, 180, 431, LIST_NAMES, NO_HOT_KEY},
    }};
    for (int k = 0; k < HEADERS; ++k)
        t[static_cast<std::size_t>(11 + k)] = {header_x(k),   HEADER_Y,        header_x(k) + 20,
                                               HEADER_Y + 18, LIST_HEADER + k, NO_HOT_KEY};
    t.back() = {-1, 0, 0, 0, 0, NO_HOT_KEY};
    return t;
}
const std::array<HotspotButton, 12 + HEADERS> LIST_BUTTONS = list_buttons();

std::string full_name(const Player& p) {
    return std::string(text_of(p.surname)) + ", " + std::string(text_of(p.first_name));
}

// A reference into the game's own player table, not a copy.
Player& player_at(int32_t index) { return players()[static_cast<std::size_t>(index)]; }

// A list column code's figure of the player.
int32_t column_value(const Player& p, int32_t code) { return squad_table_value(p, code - LIST_TABLE_OFFSET); }
// The figure under header k.
int32_t header_value(const Player& p, int k) {
    return squad_table_value(p, SQUAD_TABLE_HEADER_CODES[static_cast<std::size_t>(k)]);
}

// What one visit to the screen works with. `scroll` points at the list's own remembered position,
// so the cursor and the top outlive the visit, and functions taking a const ListScreen can still
// move them. `visible` is counted once on entry.
struct ListScreen {
    MarketList list = MarketList::transfer;
    ListScroll* scroll = &transfer_list_scroll;
    int32_t visible = 0;
    int32_t held_arrow = 0;    // LIST_UP or LIST_DOWN while the left button holds it
    bool show_in_full = true;  // the next drawing comes in as the room's screen (on entry, after the card)
    bool transfer() const { return list == MarketList::transfer; }
    // The list entry of a page row, -1 none.
    int entry_of_row(int32_t row) const {
        // A row becomes a place among the shown entries, and visible_entry turns that into an
        // index of the list's arrays. The two differ once a filter hides entries, so a row must
        // not be used as an index itself.
        if (row < 0 || row >= LIST_PAGE_ROWS || scroll->top + row >= visible) return -1;
        return visible_entry(list, scroll->top + row);
    }
    int32_t player_of_entry(int entry) const {
        return transfer() ? transfer_list.players[static_cast<std::size_t>(entry)]
                          : loan_list.players[static_cast<std::size_t>(entry)];
    }
    // The shown figure of an entry: the value (transfer list) or the weekly wage.
    int32_t money_of_entry(int entry) const {
        return transfer() ? transfer_list_values[static_cast<std::size_t>(entry)]
                          : player_at(player_of_entry(entry)).wage;
    }
    // The top that puts the last entry on the last row; 0 when the entries do not fill a page.
    int32_t max_top() const { return std::max(0, visible - LIST_PAGE_ROWS); }
};

void draw_list_row(const ListScreen& s, int32_t row, int entry) {
    const Player& p = player_at(s.player_of_entry(entry));
    const int32_t y = ROW_Y + ROW_STEP * row;
    set_colour(ROW_COLOURS[static_cast<std::size_t>(row % 2)]);
    // The name is clipped to its column, so that a long one does not run over the rule at 180. The
    // saved right and bottom lie one past the last pixel, while set_clip_rect takes the last pixel
    // itself, hence the -1 on restoring.
    const ClipRect saved = clip_rect();
    set_clip_rect(22, y - 1, 179, y + 12);
    draw_text(full_name(p), 30, y);
    set_clip_rect(saved.left, saved.top, saved.right - 1, saved.bottom - 1);
    draw_text_right(grouped_text(s.money_of_entry(entry)), 600, y);
    // The view picks one of four drawings: age and club, the row of skill figures, one long bar,
    // or two half-length bars when a second column is chosen.
    const ListViewState& v = list_view_state;
    if (v.view == VIEW_CLUB) {
        draw_text_right(std::to_string(p.age), 202, y);
        draw_text(listed_club_text(p), 220, y);
    } else if (v.view == VIEW_SKILLS) {
        for (int k = 0; k < HEADERS; ++k) draw_text_right(std::to_string(header_value(p, k)), 218 + 24 * k, y);
    } else if (v.second_column == -1) {
        // A figure of 100 gives 290 pixels and ends at 475, short of the rule at 482; 50 gives
        // 145. Multiplying first keeps the whole-number division from losing small figures.
        draw_raised_bar(185, y, column_value(p, v.view) * 290 / 100);
    } else {
        // Two bars share the same width: at 100 the first ends at 326 and the second, from 334, at
        // 475.
        draw_raised_bar(185, y, column_value(p, v.view) * 141 / 100);
        draw_raised_bar(334, y, column_value(p, v.second_column) * 141 / 100);
    }
}

// The scroll arrows, the held one pressed.
void draw_arrows(const ListScreen& s) {
    draw_icon(s.held_arrow == LIST_UP ? PRESSED_UP_ICON : UP_ICON, UP_X, ARROW_Y);
    draw_icon(s.held_arrow == LIST_DOWN ? PRESSED_DOWN_ICON : DOWN_ICON, DOWN_X, ARROW_Y);
}

// Builds the whole page anew from the room's picture upwards and leaves the showing to the caller,
// who chooses between show_room_screen and present_screen.
void draw_list_screen(const ListScreen& s) {
    set_draw_target(0);
    if (const uint8_t* picture = picture_buffer()) copy_image_to_buffer(picture);
    draw_top_bar();
    select_font(&newfont);
    draw_panel(20, 50, 619, 469);
    // A solid ground, so that the office behind does not speak through the rows.
    set_colour(SOLID_PANEL_COLOUR);
    fill_rect(20, 50, 619, 469);
    draw_hrule(21, 75, 618);
    draw_hrule(21, 101, 618);
    draw_hrule(21, 435, 618);
    draw_vrule(180, 102, 435);
    draw_vrule(482, 102, 435);
    const ListViewState& v = list_view_state;
    if (v.view == VIEW_CLUB) draw_vrule(210, 102, 435);

    set_colour(DIALOG_TEXT_COLOUR);
    draw_title_text(s.transfer() ? "Transfer List" : "Loan List", 40, 57);
    if (s.transfer()) {
        std::array<char, NUMBER_TEXT_SIZE> buffer{};
        draw_text_right(
            "Cash " + std::string(format_number(buffer, transfer_spending_money(), NUMBER_GROUPED | NUMBER_MONEY)), 520,
            60);
    }
    draw_button(SMALL_BUTTONS, 540, PRINT_Y, 600, "Print", 570, PRINT_Y + 3);

    set_colour(DIALOG_TEXT_COLOUR);
    draw_text("Name", 30, 83);
    draw_text_centred(s.transfer() ? "Valuation" : "Wages", 546, 83);
    if (v.view == VIEW_CLUB) {
        draw_text(" Age  Club", 180, 83);
    } else {
        draw_squad_table_headers(v, header_x(0), HEADER_Y, LIST_TABLE_OFFSET);
        // The rows are to be drawn in this font whatever the header drawing left selected.
        select_font(&newfont);
    }

    // The cursor's band goes down before the rows so that their text lies on top of it; on row 2
    // it covers 137 to 148. An empty list has no band.
    if (s.visible > 0) {
        set_colour(CURSOR_COLOUR);
        fill_rect(22, 109 + ROW_STEP * s.scroll->cursor, 478, 120 + ROW_STEP * s.scroll->cursor);
    }
    for (int32_t row = 0; row < LIST_PAGE_ROWS; ++row) {
        const int entry = s.entry_of_row(row);
        // Shown entries fill the page from the top without gaps, so the first empty row ends it.
        if (entry < 0) break;
        draw_list_row(s, row, entry);
    }

    set_colour(DIALOG_TEXT_COLOUR);
    // The third button names the view it leads to, not the one shown: Club while skills or bars
    // are up.
    const std::array<std::pair<std::string_view, std::array<int32_t, 2>>, 6> buttons{{
        {"Approach", {29, 109}},
        {"View", {117, 197}},
        {v.view == VIEW_CLUB ? "Stats" : "Club", {205, 285}},
        {s.transfer() ? "Sell" : "Loan", {293, 373}},
        {"Filter", {381, 461}},
        {"Exit", {550, 610}},
    }};
    for (const auto& [text, x] : buttons)
        draw_button(PLAIN_BUTTONS, x[0], BUTTON_Y, x[1], text, (x[0] + x[1]) / 2, BUTTON_Y + 4);
    draw_arrows(s);
}

// Shows a bottom button pressed. Its places and texts repeat those of draw_list_screen and have to
// agree with them and with the hotspots. Ids without a case here, such as the arrows, do nothing.
void press_list_button(int32_t id, const ListScreen& s) {
    struct Place {
        int32_t x1, x2;
        std::string_view text;
    };
    const ListViewState& v = list_view_state;
    Place p{};
    switch (id) {
        case LIST_APPROACH:
            p = {29, 109, "Approach"};
            break;
        case LIST_VIEW:
            p = {117, 197, "View"};
            break;
        case LIST_STATS:
            p = {205, 285, v.view == VIEW_CLUB ? "Stats" : "Club"};
            break;
        case LIST_SELL:
            p = {293, 373, s.transfer() ? "Sell" : "Loan"};
            break;
        case LIST_FILTER:
            p = {381, 461, "Filter"};
            break;
        case LIST_EXIT:
            p = {550, 610, "Exit"};
            break;
        default:
            return;
    }
    set_colour(DIALOG_TEXT_COLOUR);
    press_button_centred(PLAIN_BUTTONS, p.x1, BUTTON_Y, p.x2, p.text, (p.x1 + p.x2) / 2, BUTTON_Y + 4);
}

// The cursor one row up, or the page one row up from the first row.
void move_up(const ListScreen& s) {
    ListScroll& sc = *s.scroll;
    // The cursor climbs to the first row before the page itself starts to move.
    if (sc.cursor > 0)
        --sc.cursor;
    else if (sc.top > 0)
        --sc.top;
}
// The cursor one row down while a further entry exists, the page scrolling
// from the last row.
void move_down(const ListScreen& s) {
    ListScroll& sc = *s.scroll;
    // Top plus cursor is the cursor's place among the shown entries. With 5 shown and the cursor
    // on place 4 there is no further one; an empty list stops here as well.
    if (sc.top + sc.cursor + 1 >= s.visible) return;
    if (sc.cursor < LIST_PAGE_ROWS - 1)
        ++sc.cursor;
    else if (sc.top < s.max_top())
        ++sc.top;
}
// The page moved by `rows`, the cursor kept on an entry.
void scroll_page(const ListScreen& s, int32_t rows) {
    ListScroll& sc = *s.scroll;
    // The cursor keeps its row while the page moves beneath it, so it comes to stand on another
    // entry.
    sc.top = std::clamp(sc.top + rows, 0, s.max_top());
    // Matters when the entries do not fill a page: with 3 shown the cursor goes no lower than row
    // 2, and with none it rests on row 0.
    if (sc.top + sc.cursor >= s.visible) sc.cursor = std::max(0, s.visible - 1 - sc.top);
}

bool from_own_club(const Player& p) {
    // A player counts as the club's own in two cases: he plays there, or he is out on loan from
    // it.
    const int32_t own = current_slot().club;
    return p.club_index() == own || p.loan_owner == own;
}

// The player card of the cursor's entry; true when the screen ends.
bool view_cursor_player(const ListScreen& s) {
    const int entry = s.entry_of_row(s.scroll->cursor);
    // An empty list has no card to show, and the screen simply goes on.
    if (entry < 0) return false;
    const int32_t context = s.transfer() ? CARD_CONTEXT_BUYING : CARD_CONTEXT_LOAN_LIST;
    const uint8_t left = player_card(s.player_of_entry(entry), CARD_MODE_ANY, context);
    // A card result of 1 ends the list as well, except when the card was left by the navigation
    // bar's exit; the list is then shown again.
    return left == 1 && !(desk_state().left_by_nav_bar && nav_exit_chosen());
}

void print_shown_list(const ListScreen& s) {
    const std::vector<std::string> lines = market_list_lines(s.list);
    print_list(lines);
}

// One polled code on the list screen; true when the screen ends.
bool list_screen_input(ListScreen& s, int32_t code, bool& redraw) {
    DeskState& desk = desk_state();
    const ScreenCodes& c = SCREEN_CODES;
    ListViewState& v = list_view_state;
    // The arrow keys move the cursor, whereas the arrow buttons further down move the page.
    if (code == KEY_UP || code == KEY_DOWN) {
        if (code == KEY_UP)
            move_up(s);
        else
            move_down(s);
        // Key repeats that piled up during the last drawing are dropped, so the cursor does not
        // run on after the key is let go.
        drain_input();
        redraw = true;
        return false;
    }
    // The right button does two independent things: it puts bars back to the skills table wherever
    // it is pressed, and on a scroll arrow it moves a whole page. One press can do both.
    if (code == INPUT_RIGHT_PRESS) {
        if (squad_table_bars_shown(v, LIST_TABLE_OFFSET)) {
            v = SKILLS_VIEW;
            redraw = true;
        }
        const int32_t id = hit_button_table(LIST_BUTTONS.data());
        if (id == LIST_UP || id == LIST_DOWN) {
            scroll_page(s, id == LIST_UP ? -LIST_PAGE_ROWS : LIST_PAGE_ROWS);
            redraw = true;
        }
        return false;
    }
    int32_t id = 0;
    if (code > 0) {
        id = find_button_by_key(code, LIST_BUTTONS.data());
        if (id <= 0) return false;
    } else if (code == INPUT_LEFT_PRESS) {
        id = hit_button_table(LIST_BUTTONS.data());
    } else {
        return false;
    }
    // Folded into one id, so that the second hot key needs no case of its own below.
    if (id == LIST_STATS_KEY) id = LIST_STATS;
    if (id >= LIST_HEADER && id < LIST_HEADER + HEADERS) {
        // The header hotspots stay in the table in the club view, where no headers are drawn, so
        // clicks there are ignored.
        if (v.view == VIEW_CLUB) return false;
        click_squad_table_header(v, id - LIST_HEADER, LIST_TABLE_OFFSET);
        redraw = true;
        return false;
    }
    switch (id) {
        case LIST_UP:
        case LIST_DOWN:
            // Pressed until the button comes up; while it is held the
            // list goes on scrolling (list_screen_poll).
            if (code == INPUT_LEFT_PRESS) s.held_arrow = id;
            // The press itself scrolls one row at once; the repeats come from the loop in
            // transfer_list_screen while held_arrow is set.
            scroll_page(s, id == LIST_UP ? -1 : 1);
            redraw = true;
            return false;
        case LIST_NAMES: {
            // A click at y 145 gives 35 / 14, row 2. The hotspot begins at ROW_Y, so the row
            // cannot be negative, and rows without an entry are turned away next.
            const int32_t row = (pointer_state().y - ROW_Y) / ROW_STEP;
            if (s.entry_of_row(row) < 0) return false;
            // Two clicks open the card when the second falls on the cursor's row before the
            // countdown runs out. A single click on that row, with the countdown at 0, merely
            // starts it again.
            if (row == s.scroll->cursor && clock_state().countdown > 0) {
                // Cleared before the card opens, so the next click counts as a first one.
                clock_state().countdown = 0;
                if (view_cursor_player(s)) return true;
                s.show_in_full = true;
                redraw = true;
                return false;
            }
            clock_state().countdown = DOUBLE_CLICK_TICKS;
            s.scroll->cursor = row;
            // Picking a name also drops the bars, so the player's figures are seen again.
            if (squad_table_bars_shown(v, LIST_TABLE_OFFSET)) v = SKILLS_VIEW;
            redraw = true;
            return false;
        }
        case LIST_VIEW:
            press_list_button(id, s);
            if (view_cursor_player(s)) return true;
            s.show_in_full = true;
            redraw = true;
            return false;
        case LIST_APPROACH: {
            const int entry = s.entry_of_row(s.scroll->cursor);
            // Without an entry under the cursor the button is not even shown pressed.
            if (entry < 0) return false;
            press_list_button(id, s);
            const int32_t player = s.player_of_entry(entry);
            // The negotiation screen is not called from here: the player is left in the desk
            // state, hotspot names the screen to open next, and follow_up_hotspot the list this
            // one was opened from.
            desk.approach_player = player;
            if (from_own_club(player_at(player))) {
                message_box(OWN_TEAM_BUY_MESSAGE);
                // No negotiation follows for a player of the own club; after the message the
                // screen ends with no next screen named.
                desk.hotspot = 0;
            } else if (s.transfer()) {
                desk.hotspot = c.transfer_negotiation();
                desk.follow_up_hotspot = c.transfer_list;
            } else {
                desk.hotspot = c.loan_in_negotiation;
                desk.follow_up_hotspot = c.loan_list;
            }
            return true;
        }
        case LIST_STATS:
            // Pressed before the view changes, because the button's text is taken from the view.
            press_list_button(id, s);
            // From the skills or the bars it goes to the club view, and from there to the skills.
            // Bars are never returned to, as the second column is cleared too.
            v.view = v.view == VIEW_CLUB ? VIEW_SKILLS : VIEW_CLUB;
            v.first_position = v.view;
            v.second_column = v.second_position = -1;
            redraw = true;
            return false;
        case LIST_SELL:
            press_list_button(id, s);
            desk.hotspot = s.transfer() ? c.sell_players : c.loan_out_players;
            return true;
        case LIST_FILTER:
            press_list_button(id, s);
            // The filter screen takes the same route as a negotiation, with this list as its
            // follow-up.
            desk.hotspot = c.sort_filter;
            desk.follow_up_hotspot = s.transfer() ? c.transfer_list : c.loan_list;
            return true;
        case LIST_EXIT:
            press_list_button(id, s);
            // Exit puts the view back to its start, but the cursor and the top stay remembered for
            // the next visit.
            reset_list_view();
            desk.hotspot = 0;
            return true;
        case LIST_PRINT:
            set_colour(DIALOG_TEXT_COLOUR);
            press_button_centred(SMALL_BUTTONS, 540, PRINT_Y, 600, "Print", 570, PRINT_Y + 3);
            print_shown_list(s);
            // Brings the Print button up again after the printing.
            redraw = true;
            return false;
        default:
            return false;
    }
}

}  // namespace

void transfer_menu() {
    DeskState& desk = desk_state();
    const ScreenCodes& c = SCREEN_CODES;
    // Cleared first, so that Esc leaves with no next screen chosen.
    desk.hotspot = 0;
    draw_column_menu(MENU_TEXTS);
    show_room_screen();
    for (;;) {
        int32_t code = poll_input();
        if (icon_bar(code)) return;
        if (code == KEY_ESC) return;
        const int32_t id = button_for_input(code, MENU_BUTTONS.data());
        if (id <= 0) continue;
        press_column_menu_button(MENU_TEXTS, id);
        switch (id) {
            case MENU_TRANSFER:
                desk.hotspot = c.transfer_list;
                break;
            case MENU_LOAN:
                desk.hotspot = c.loan_list;
                break;
            case MENU_FRIENDLIES:
                // The last day itself still counts. The club is picked first, and the follow-up
                // then arranges the friendly with it.
                if (calendar.day <= FRIENDLIES_LAST_DAY) {
                    desk.follow_up_hotspot = c.arrange_friendly;
                    desk.hotspot = c.select_club;
                } else {
                    message_box(FRIENDLIES_TOO_LATE_MESSAGE);
                    desk.hotspot = 0;
                }
                break;
            case MENU_APPROACH:
                // Two steps again: select_club opens first and the choice of a player follows.
                desk.follow_up_hotspot = c.select_player();
                desk.hotspot = c.select_club;
                break;
            case MENU_FAXES:
                desk.hotspot = c.fax_messages;
                break;
            default:
                desk.hotspot = 0;
                break;
        }
        // One choice ends the menu; the screen chosen is opened by whoever reads desk.hotspot
        // afterwards.
        return;
    }
}

void transfer_list_screen() {
    DeskState& desk = desk_state();
    ListScreen s;
    // One handler serves both lists, and the hotspot that led here tells which. It has to be read
    // before it is cleared below.
    if (desk.hotspot == SCREEN_CODES.loan_list) {
        s.list = MarketList::loan;
        s.scroll = &loan_list_scroll;
        // Sorted before the count is taken, so that `visible` is the count the sort leaves behind.
        sort_loan_list();
        s.visible = loan_list_visible;
    } else {
        sort_transfer_list();
        s.visible = transfer_list_visible;
    }
    ListScroll& sc = *s.scroll;
    // The position is remembered from an earlier visit, and the list may have become shorter
    // since, so it is brought back into range before anything is drawn.
    sc.cursor = std::clamp(sc.cursor, 0, LIST_PAGE_ROWS - 1);
    sc.top = std::max(0, sc.top);
    // A cursor past the end goes to the first row of the last page. An empty list ends up with
    // both at 0.
    if (sc.top + sc.cursor >= s.visible) {
        sc.cursor = 0;
        sc.top = s.max_top();
    }
    ListViewState& v = list_view_state;
    // Views run from 0 to 12; another number would be taken for a bar column by the drawing.
    if (v.view < 0 || v.view > 12) reset_list_view();
    desk.hotspot = 0;
    bool redraw = true;
    for (;;) {
        if (redraw) {
            draw_list_screen(s);
            // The room's showing (its fade) drops the input waiting; it is
            // kept for the entry and the return from the card. Every other
            // redraw (a scroll, the cursor, a view) is presented as it is,
            // so that a click made meanwhile, on View or on an arrow held or
            // pressed again, acts on the page now shown.
            if (s.show_in_full)
                show_room_screen();
            else
                present_screen();
            s.show_in_full = false;
            redraw = false;
        }
        const int32_t code = poll_input();
        // The icon bar sees each code before the list does. Leaving through it resets the view,
        // while Esc below keeps it.
        if (icon_bar(code)) {
            reset_list_view();
            return;
        }
        if (code == KEY_ESC) return;
        // While an arrow is held, a release lets it go and silence repeats the step. Other codes
        // fall through to list_screen_input as usual.
        if (s.held_arrow != 0) {
            if (code == INPUT_LEFT_RELEASE) {
                s.held_arrow = 0;
                redraw = true;
                continue;
            }
            if (code == INPUT_NONE) {
                // Held down on its arrow, the list scrolls a row a step.
                delay_hundredths(REPEAT_HUNDREDTHS);
                // With the pointer moved off the arrow the scrolling pauses but the arrow stays
                // held, and it goes on when the pointer comes back.
                if (hit_button_table(LIST_BUTTONS.data()) == s.held_arrow) {
                    scroll_page(s, s.held_arrow == LIST_UP ? -1 : 1);
                    redraw = true;
                }
                continue;
            }
        }
        if (list_screen_input(s, code, redraw)) return;
    }
}

// Builds the text from the list's arrays and not from the page, so the entries that pass the
// filter are printed wherever the screen is scrolled to.
std::vector<std::string> market_list_lines(MarketList list) {
    const bool transfer = list == MarketList::transfer;
    std::vector<std::string> lines;
    std::array<char, 64> date{};
    lines.push_back(std::string(transfer ? " Transfer List on " : " Loan List on ") +
                    std::string(format_date_long(date, calendar.day, calendar.season)) + "\n");
    // With bars on the screen the skill figures are printed, as the text has just two layouts.
    const bool club_view = list_view_state.view == VIEW_CLUB;
    lines.emplace_back(club_view ? " Name                     Age  Club                                    Value"
                                 : " Name                     KP TA PS SH PC TH ST IN BC FIT PF            VALUE");
    const auto& mask = transfer ? transfer_list_filter : loan_list_filter;
    char line[200];
    // Shown entries may lie anywhere between hidden ones, so the full capacity is run through and
    // the mask decides.
    for (int i = 0; i < PLAYER_LIST_CAPACITY; ++i) {
        const auto a = static_cast<std::size_t>(i);
        if (!mask[a]) continue;
        const Player& p = player_at(transfer ? transfer_list.players[a] : loan_list.players[a]);
        // Cut to the 20 places of the name's field; a longer name would push the columns after it
        // to the right.
        const std::string name = full_name(p).substr(0, 20);
        const std::string money = grouped_text(transfer ? transfer_list_values[a] : p.wage);
        if (club_view) {
            // Both layouts come to 76 characters when the fields hold their texts, which puts the
            // money in the same place in either.
            std::snprintf(line, sizeof line, " %-20s     %2d   %-20s         %16s", name.c_str(), p.age,
                          listed_club_text(p).c_str(), money.c_str());
        } else {
            std::array<int32_t, HEADERS> f{};
            for (int k = 0; k < HEADERS; ++k) f[static_cast<std::size_t>(k)] = header_value(p, k);
            // The format names eleven figures one by one, so it has to be changed together with
            // the number of headers.
            std::snprintf(line, sizeof line, " %-20s     %2d %2d %2d %2d %2d %2d %2d %2d %2d %3d %2d %16s",
                          name.c_str(), f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8], f[9], f[10],
                          money.c_str());
        }
        lines.emplace_back(line);
    }
    return lines;
}

}  // namespace vlm2
