// The Sell / Loan Players screen, the asking-price dialog and the
// out-of-contract dialog (see sell_screens.h).
#include "squad/sell_screens.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <string>

#include "club/squad_membership.h"
#include "club/transfer_market.h"
#include "club/transfer_money.h"
#include "club/valuation.h"
#include "common/fixed_text.h"
#include "records/club_records.h"
#include "records/manager_slot.h"
#include "records/number_text.h"
#include "shell/dos/clock.h"
#include "shell/dos/fonts.h"
#include "shell/dos/input.h"
#include "shell/dos/pointer.h"
#include "shell/dos/screen.h"
#include "shell/toolkit/desk_state.h"
#include "shell/toolkit/dialog_buttons.h"
#include "shell/toolkit/message_box.h"
#include "shell/toolkit/nav_bar.h"
#include "shell/toolkit/number_entry.h"
#include "shell/toolkit/screen_codes.h"
#include "shell/toolkit/text.h"
#include "shell/toolkit/text_field.h"
#include "shell/toolkit/widgets.h"
#include "squad/market_lists.h"
#include "squad/negotiation.h"
#include "squad/player_card.h"
#include "squad/squad_table.h"

namespace vlm2 {

namespace {

// Lets the manager put players of his squad up for sale or loan, sell them at once or take them
// off the lists. The screen's loop passes polled codes to sell_screen_input, which moves the
// cursor, opens the card or dialogs, calls the market functions and asks for a redraw. Squad slots
// and player numbers are both plain integers: a slot indexes the club's squad, and the number
// found there indexes the player table. A sale can shrink the squad, so the cursor is brought back
// into range after the card or an asking-price dialog that set no price.
Player& player_ref(int n) { return players()[static_cast<std::size_t>(n)]; }
Club& own_club() { return clubs[static_cast<std::size_t>(current_slot().club)]; }
// There is no range test here, so the slot must be below the club's squad_size.
Player& player_in_slot(int slot) { return player_ref(own_club().squad[static_cast<std::size_t>(slot)]); }

// --- The two small dialogs ---

constexpr int32_t DIALOG_BUTTON_Y = 275;

void draw_dialog_panel() {
    draw_panel(170, 190, 469, 300);
    draw_hrule(171, 267, 468);
    set_colour(DIALOG_TEXT_COLOUR);
}

// A fast sale of the manager's player; tells the manager where he went, or
// that the board will not let him go.
void fast_sell(int player, bool board_may_refuse) {
    // The name is copied before the sale, so the message does not depend on what the sale does to
    // the player's record.
    const std::string surname(text_of(player_ref(player).surname));
    switch (fast_sell_own_player(player, board_may_refuse)) {
        case FastSaleAnswer::Sold: {
            // last_fast_sale is read after the answer Sold and not for the other answers, which
            // bring no deal to report.
            const std::string buyer(text_of(clubs[static_cast<std::size_t>(last_fast_sale.buying_club)].name));
            message_box(surname + " goes to\n" + buyer + " for " + money_text(last_fast_sale.price));
            return;
        }
        case FastSaleAnswer::BoardRefuses:
            message_box(BOARD_REFUSES_SALE);
            return;
        case FastSaleAnswer::NoBuyer:
            return;
    }
}

enum PriceButton : int32_t { PRICE_CANCEL = 1, PRICE_FAST_SELL, PRICE_SET };
constexpr std::array<DialogButton, 3> PRICE_BUTTONS{{
    {185, DIALOG_BUTTON_Y, 265, DIALOG_BUTTON_Y + 21, PRICE_CANCEL, 0, "Cancel"},
    {280, DIALOG_BUTTON_Y, 360, DIALOG_BUTTON_Y + 21, PRICE_FAST_SELL, 0, "Fast Sell"},
    {375, DIALOG_BUTTON_Y, 455, DIALOG_BUTTON_Y + 21, PRICE_SET, 0, "Set"},
}};

// --- The Sell / Loan Players screen ---

enum SellButton : int32_t {
    // The first four ids follow the order of SELL_LOOKS, because press_sell_button finds a
    // button's look by id - SELL_VIEW.
    SELL_VIEW = 1,
    SELL_LIST,
    SELL_UNLIST,
    SELL_EXIT,
    SELL_ROWS,
    // The headers take a run of HEADERS ids from here, so a new id must go before this one.
    SELL_HEADER,  // .. SELL_HEADER + 10, by header position 1..11
};
constexpr int32_t BUTTON_Y = 429;
constexpr int32_t ROW_Y = SQUAD_TABLE_ROW_Y, ROW_STEP = SQUAD_TABLE_ROW_STEP;
constexpr int32_t LISTED_COLOUR = 29;
constexpr int HEADERS = SQUAD_TABLE_HEADERS;
constexpr int32_t DOUBLE_CLICK_TICKS = 15;

struct SellButtonLook {
    int32_t x1, x2;
    std::string_view text;
};
constexpr std::array<SellButtonLook, 4> SELL_LOOKS{{
    {45, 145, "View"},
    {195, 295, "List Player"},
    {345, 445, "Unlist Player"},
    {495, 595, "Exit"},
}};

// The six extra places are the five fixed areas and the end mark. The headers start at index 5,
// straight after the fixed areas.
std::array<HotspotButton, 6 + HEADERS> sell_hotspots() {
    std::array<HotspotButton, 6 + HEADERS> t{{
        {45, BUTTON_Y, 145, BUTTON_Y + 22, SELL_VIEW, 'V'},
        {195, BUTTON_Y, 295, BUTTON_Y + 22, SELL_LIST, 'L'},
        {345, BUTTON_Y, 445, BUTTON_Y + 22, SELL_UNLIST, 'U'},
        {495, BUTTON_Y, 595, BUTTON_Y + 22, SELL_EXIT, 'X'},
        {21, 108, 618, 415, SELL_ROWS, NO_HOT_KEY},
    }};
    for (int k = 0; k < HEADERS; ++k)
        t[static_cast<std::size_t>(5 + k)] = squad_table_header_hotspot(k, SELL_HEADER + k);
    t.back() = {-1, 0, 0, 0, 0, NO_HOT_KEY};
    return t;
}
const std::array<HotspotButton, 6 + HEADERS> SELL_HOTSPOTS = sell_hotspots();

// One visit: the mode, the cursor and the view (0 the table, else the code
// of the bar column, with an optional second bar).
struct SellScreen {
    bool loan = false;
    int32_t cursor = 0;
    SquadTableView v;
    int32_t list_hotspot() const { return loan ? SCREEN_CODES.loan_list : SCREEN_CODES.transfer_list; }
    // The same test serves both modes: the loan flag marks a player on the Loan screen, the
    // transfer flag on the Sell screen.
    bool on_mode_list(const Player& p) const {
        return (p.flags & (loan ? PLAYER_LOAN_LISTED : PLAYER_TRANSFER_LISTED)) != 0;
    }
};

void draw_sell_row(const SellScreen& s, int32_t row) {
    const Player& p = player_in_slot(row);
    const int32_t y = ROW_Y + ROW_STEP * row;
    set_colour(s.on_mode_list(p) ? LISTED_COLOUR : DIALOG_TEXT_COLOUR);
    const ClipRect saved = clip_rect();
    // The clip keeps a long name inside its column. The caller's clip is saved first and put back
    // before the value is drawn farther right.
    set_clip_rect(22, y - 1, 190, y + 10);
    draw_text(std::string(text_of(p.surname)) + ", " + std::string(text_of(p.first_name)), 35, y);
    // The saved right and bottom edges lie one past the area, while set_clip_rect takes the last
    // pixel inside, hence the two subtractions.
    set_clip_rect(saved.left, saved.top, saved.right - 1, saved.bottom - 1);
    // A loan_owner other than -1 means the player belongs to another club, so "On Loan" stands in
    // place of his value.
    if (p.loan_owner != -1) {
        draw_text_right("On Loan", 600, y);
    } else {
        std::array<char, NUMBER_TEXT_SIZE> buffer{};
        draw_text_right(format_number(buffer, value_player(nullptr, p), NUMBER_GROUPED), 600, y);
    }
    draw_squad_table_figures(p, s.v, y, y);
}

void draw_sell_screen(const SellScreen& s) {
    draw_squad_table_frame(s.loan ? "Loan Players" : "Sell Players", s.v, false);
    select_font(&newfont);

    const Club& club = own_club();
    // An empty squad has no row for the cursor. It is drawn before the rows so that their text
    // lies over it.
    if (club.squad_size > 0) draw_squad_table_cursor(s.cursor);
    for (int32_t row = 0; row < club.squad_size; ++row) draw_sell_row(s, row);

    set_colour(DIALOG_TEXT_COLOUR);
    for (const SellButtonLook& b : SELL_LOOKS)
        draw_button(PLAIN_BUTTONS, b.x1, BUTTON_Y, b.x2, b.text, (b.x1 + b.x2) / 2, BUTTON_Y + 4);
}

void press_sell_button(int32_t id) {
    const SellButtonLook& b = SELL_LOOKS[static_cast<std::size_t>(id - SELL_VIEW)];
    set_colour(DIALOG_TEXT_COLOUR);
    press_button_centred(PLAIN_BUTTONS, b.x1, BUTTON_Y, b.x2, b.text, (b.x1 + b.x2) / 2, BUTTON_Y + 4);
}

// The cursor held on a squad player (the squad may have shrunk).
void keep_cursor_in_squad(SellScreen& s) {
    const int32_t size = own_club().squad_size;
    // With five players left, a cursor on row 5 moves to row 4. An empty squad gives 0, which is
    // not a player, so the actions still compare the cursor with the squad size.
    if (s.cursor >= size) s.cursor = std::max(0, size - 1);
}

// The card of the cursor's player; true when the screen is to be left.
bool view_cursor_player(SellScreen& s) {
    if (s.cursor >= own_club().squad_size) return false;
    // In this mode the card is given the squad slot, not the player's number.
    const uint8_t left = player_card(s.cursor, CARD_MODE_OWN, CARD_CONTEXT_PLAIN);
    keep_cursor_in_squad(s);
    // The screen ends when the card was left by the navigation bar for another screen; "Exit
    // Current Screen" or a plain close returns to the table.
    return left == 1 && desk_state().left_by_nav_bar && !nav_exit_chosen();
}

// "List Player"; true when the screen is to be left.
bool list_cursor_player(SellScreen& s) {
    if (s.cursor >= own_club().squad_size) return false;
    const int player = own_club().squad[static_cast<std::size_t>(s.cursor)];
    if (player_ref(player).loan_owner != -1) {
        message_box(NOT_OWNED_MESSAGE);
        return false;
    }
    // A loan needs no price, so the player goes on the list without a dialog.
    if (s.loan) {
        add_to_loan_list(player);
        return false;
    }
    if (asking_price_dialog(s.cursor) == 1) {
        // A player already on the list has just been given a new price, so he is not added a
        // second time.
        if ((player_ref(player).flags & PLAYER_TRANSFER_LISTED) == 0) add_to_transfer_list(player);
        return false;
    }
    // The dialog may have sold the player at once, which leaves the squad a row shorter.
    keep_cursor_in_squad(s);
    // The dialog clears this flag when it starts, so a true value comes from this visit to it.
    return desk_state().left_by_nav_bar;
}

void unlist_cursor_player(const SellScreen& s) {
    if (s.cursor >= own_club().squad_size) return;
    const int player = own_club().squad[static_cast<std::size_t>(s.cursor)];
    if (s.loan) {
        remove_from_loan_list(player);
        return;
    }
    // A player whose contract has run out stays listed, and the manager gets a message instead.
    if (player_ref(player).contract_weeks > 0) {
        unlist_own_player(s.cursor);
    } else {
        message_box(OUT_OF_CONTRACT_MESSAGE);
    }
}

// One polled code; true when the screen ends.
bool sell_screen_input(SellScreen& s, int32_t code, bool& redraw) {
    const int32_t size = own_club().squad_size;
    if (code == KEY_UP || code == KEY_DOWN) {
        if (code == KEY_UP && s.cursor > 0) --s.cursor;
        if (code == KEY_DOWN && s.cursor + 1 < size) ++s.cursor;
        // Key presses waiting in the queue are dropped, so the cursor does not run on after the
        // key is let go.
        drain_input();
        redraw = true;
        return false;
    }
    if (code == INPUT_RIGHT_PRESS) {
        // A right press goes back from a bar view to the plain table, and does nothing when the
        // table is already plain.
        if (s.v.view != 0) {
            s.v = SquadTableView{};
            redraw = true;
        }
        return false;
    }
    const int32_t id = button_for_input(code, SELL_HOTSPOTS.data());
    if (id <= 0) return false;
    if (id >= SELL_HEADER && id < SELL_HEADER + HEADERS) {
        click_squad_table_header(s.v, id - SELL_HEADER, 0);
        redraw = true;
        return false;
    }
    // Set before the actions because a pressed button, a message or a dialog has painted over the
    // screen even when nothing else changed.
    redraw = true;
    switch (id) {
        case SELL_ROWS: {
            const int32_t row = (pointer_state().y - 108) / ROW_STEP;
            // The clickable area is taller than a short squad, so a press below the last player is
            // ignored.
            if (row < 0 || row >= size) return false;
            // The first press on a row starts the countdown, and a second on the same row before
            // it reaches zero opens the card. Zeroing it then keeps a third press from counting as
            // another double click.
            if (row == s.cursor && clock_state().countdown > 0) {
                clock_state().countdown = 0;
                return view_cursor_player(s);
            }
            clock_state().countdown = DOUBLE_CLICK_TICKS;
            s.cursor = row;
            return false;
        }
        case SELL_VIEW:
            press_sell_button(id);
            return view_cursor_player(s);
        case SELL_LIST:
            press_sell_button(id);
            return list_cursor_player(s);
        case SELL_UNLIST:
            press_sell_button(id);
            unlist_cursor_player(s);
            return false;
        case SELL_EXIT:
            press_sell_button(id);
            return true;
        default:
            return false;
    }
}

}  // namespace

// The step grows tenfold as the value passes 20, 200, 2000 and so on: 20 gives 1, 21 gives 10 and
// 5000 gives 1000. The loop stops once bound reaches 2,000,000,000, since another multiplication
// would overflow 32 bits; the largest step is therefore 100,000,000.
int32_t asking_price_step(int32_t value) {
    int32_t step = 1;
    for (int32_t bound = 20; bound < 2'000'000'000 && value > bound; bound *= 10) step *= 10;
    return step;
}

bool asking_price_edit_click(const char* text) { return number_entry_click(text); }

int asking_price_dialog(int slot) {
    DeskState& desk = desk_state();
    // Cleared before the slot is tested, so that even an early return leaves no old answer for the
    // caller to read.
    desk.left_by_nav_bar = false;
    if (slot < 0 || slot >= own_club().squad_size) return 0;
    const int player = own_club().squad[static_cast<std::size_t>(slot)];
    const Player& p = player_ref(player);
    // The dialog starts from the market value: an earlier price is dropped,
    // so Cancel leaves the player at his market value.
    clear_asking_price(slot);
    const int32_t value = value_player(nullptr, p);
    // The arrows move the price by a step fixed by the market value, and
    // never above the highest price.
    const NumberEntry entry{
        .box_x1 = 270,
        .box_y1 = 244,
        .box_x2 = 370,
        .box_y2 = 260,
        .down_x = 257,
        .up_x = 373,
        .arrow_y = 246,
        .digits = 9,
        .buttons = PRICE_BUTTONS,
        .step = asking_price_step(value),
        .max = ASKING_PRICE_MAX,
    };

    draw_dialog_panel();
    draw_text_centred("Input your valuation of", 320, 195);
    draw_text_centred(text_of(p.surname), 320, 210);
    draw_text_centred("or use the market value", 320, 225);
    const NumberEntryResult r = run_number_entry(entry, value);
    if (r.navigated) {
        desk.left_by_nav_bar = true;
        return 0;
    }
    // Esc takes the dialog back, as Cancel does.
    if (r.esc || r.button == PRICE_CANCEL) return 0;
    // Cancel, Esc and the navigation bar have already returned, so an entry ended in some way
    // other than Fast Sell sets the price. The result 1 is what tells the caller to list the
    // player.
    if (r.button != PRICE_FAST_SELL) {
        set_asking_price(slot, std::atoi(r.text.data()));
        return 1;
    }
    // The board may refuse this sale. The result is 0 even when the player is sold, so callers
    // must check their slot against the squad again.
    fast_sell(player, true);
    return 0;
}

void out_of_contract_dialog(int slot) {
    DeskState& desk = desk_state();
    desk.left_by_nav_bar = false;
    if (slot < 0 || slot >= own_club().squad_size) return;
    clear_asking_price(slot);
    const int player = own_club().squad[static_cast<std::size_t>(slot)];

    // Ids are places in the buttons array plus one, which the press below relies on.
    enum : int32_t { FAST_SELL = 1, CANCEL };
    const std::array<DialogButton, 2> buttons{{
        {185, DIALOG_BUTTON_Y, 265, DIALOG_BUTTON_Y + 21, FAST_SELL, 0, "Fast Sell"},
        {375, DIALOG_BUTTON_Y, 455, DIALOG_BUTTON_Y + 21, CANCEL, 0, "Cancel"},
    }};
    // The same rectangles as the drawn buttons, with an end mark added because the hit test gets
    // no length.
    const std::array<HotspotButton, 3> hotspots{{
        {185, DIALOG_BUTTON_Y, 265, DIALOG_BUTTON_Y + 21, FAST_SELL, NO_HOT_KEY},
        {375, DIALOG_BUTTON_Y, 455, DIALOG_BUTTON_Y + 21, CANCEL, NO_HOT_KEY},
        {-1, 0, 0, 0, 0, NO_HOT_KEY},
    }};
    draw_dialog_panel();
    draw_text_centred(OUT_OF_CONTRACT_MESSAGE, 320, 225);
    draw_dialog_buttons(buttons);
    present_screen();
    set_pointer_arrow();
    for (;;) {
        const int32_t code = poll_input();
        if (icon_bar(code)) {
            desk.left_by_nav_bar = true;
            return;
        }
        if (code == KEY_ESC) return;
        if (code != INPUT_LEFT_PRESS) continue;
        const int32_t id = hit_button_table(hotspots.data());
        if (id <= 0) continue;
        press_dialog_button(buttons[static_cast<std::size_t>(id - 1)]);
        // No squad-size test here: a player without a contract may always go.
        if (id == FAST_SELL) fast_sell(player, false);
        // Both buttons end the dialog, whatever the answer to the sale was.
        return;
    }
}

void sell_loan_players_screen() {
    DeskState& desk = desk_state();
    SellScreen s;
    // The mode must be read before the loop, which writes the list's own hotspot over the one the
    // screen was entered by.
    s.loan = desk.hotspot == SCREEN_CODES.loan_out_players;
    bool redraw = true;
    for (;;) {
        if (redraw) {
            // Written again at each redraw, since a card or dialog may have changed it.
            desk.hotspot = s.list_hotspot();
            draw_sell_screen(s);
            show_room_screen();
            redraw = false;
        }
        const int32_t code = poll_input();
        if (icon_bar(code)) break;
        if (code == KEY_ESC) break;
        if (sell_screen_input(s, code, redraw)) break;
    }
    // A hotspot that differs from the list's own means the way out leads elsewhere, so the list
    // view is reset; otherwise it is kept.
    if (desk.hotspot != s.list_hotspot()) reset_list_view();
}

}  // namespace vlm2
