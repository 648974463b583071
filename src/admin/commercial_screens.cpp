// The shirt-sponsor dialog and the advertising screen (see
// commercial_screens.h).
#include "admin/commercial_screens.h"

#include <algorithm>
#include <string>

#include "club/commercial_income.h"
#include "common/fixed_text.h"
#include "records/manager_slot.h"
#include "records/number_text.h"
#include "shell/dos/clock.h"
#include "shell/dos/fonts.h"
#include "shell/dos/input.h"
#include "shell/dos/palette.h"
#include "shell/dos/pointer.h"
#include "shell/dos/screen.h"
#include "shell/dos/sprites.h"
#include "shell/toolkit/desk_state.h"
#include "shell/toolkit/layout.h"
#include "shell/toolkit/nav_bar.h"
#include "shell/toolkit/number_drawing.h"
#include "shell/toolkit/text.h"
#include "shell/toolkit/widgets.h"

namespace vlm2 {

namespace {

// Presents the finished frame first and fades only when the palette is still dark, so the first
// draw after a fade-out comes up gradually and later redraws appear at once.
void present_with_fade_in() {
    present_screen();
    if (palette_state().faded_out) fade_in_palette(palette_state().working);
}

// ---------------------------------------------------------------- sponsor

constexpr int32_t SPONSOR_CX = 320;

// Leaves the font and text colour set, so callers can draw their lines straight away.
// sponsor_dialog calls it a second time to put a fresh panel over its first message.
void sponsor_panel() {
    draw_panel(150, 380, 490, 470);
    select_font(&newfont);
    set_colour(DIALOG_TEXT_COLOUR);
}

// Call this last, once the text is drawn: it brings only the panel and a margin of about ten
// pixels to the screen, then waits. The pointer shape it sets stays in force until sponsor_dialog
// restores the arrow.
void show_sponsor_panel(int32_t timeout) {
    set_pointer_shape2();
    present_rect(140, 370, 500, 479);
    wait_for_input_timeout(timeout);
}

enum SponsorButton : int32_t { SPONSOR_ACCEPT = 1, SPONSOR_REJECT = 2 };
// The lookup gets a bare pointer with no length, so the closing row with x1 = -1 must stay last.
constexpr std::array<HotspotButton, 3> SPONSOR_BUTTONS{{
    {170, 446, 250, 468, SPONSOR_ACCEPT, 'A'},
    {390, 446, 470, 468, SPONSOR_REJECT, 'R'},
    {-1, 0, 0, 0, 0, NO_HOT_KEY},
}};

// The label is centred on the hot area itself, so moving a button in SPONSOR_BUTTONS moves its
// text too: Accept gives (170 + 250) / 2 = 210. The press variant gives feedback before the caller
// acts.
void draw_sponsor_button(const HotspotButton& b, std::string_view text, bool pressed) {
    set_colour(DIALOG_TEXT_COLOUR);
    const int32_t cx = (b.x1 + b.x2) / 2;
    if (pressed)
        press_button_centred(DIALOG_BUTTONS, b.x1, b.y1, b.x2, text, cx, b.y1 + 4);
    else
        draw_button(DIALOG_BUTTONS, b.x1, b.y1, b.x2, text, cx, b.y1 + 4);
}

// The open offer with Accept and Reject, until one of them, Esc or the bar;
// true when the bar chose where the manager goes next.
bool sponsor_offer_panel() {
    // offering_sponsor indexes the sponsors table directly here. sponsor_dialog enters only when
    // it is below SPONSOR_ROWS, and any new caller must check the same.
    ManagerSlot& ms = current_slot();
    const Sponsor& firm = sponsors[ms.offering_sponsor];
    sponsor_panel();
    draw_text_centred("I have been approached by", SPONSOR_CX, 385);
    draw_text_centred(
        std::string(sponsor_name(ms.offering_sponsor)) + " for a " + std::to_string(firm.weeks) + " week deal,",
        SPONSOR_CX, 402);
    draw_text_centred(
        "Worth " + money_text(ms.sponsor_amount) + " " + (firm.payment == PAID_UPFRONT ? "upfront." : "per week."),
        SPONSOR_CX, 419);
    draw_sponsor_button(SPONSOR_BUTTONS[0], "Accept", false);
    draw_sponsor_button(SPONSOR_BUTTONS[1], "Reject", false);
    // Seen: a lapse now costs the manager nothing.
    ms.commercial_state = 2;
    present_with_fade_in();
    set_pointer_arrow();
    // The navigation bar sees each input before Esc and the two buttons do. Input that matches
    // none of them just polls again.
    for (;;) {
        int32_t code = poll_input();
        if (icon_bar_keeping_room(code)) return true;
        if (code == KEY_ESC) return false;
        const int32_t id = button_for_input(code, SPONSOR_BUTTONS.data());
        // accept_sponsor_offer does the booking. Returning false tells sponsor_dialog that the
        // manager stays in this room, so it clears the hotspot.
        if (id == SPONSOR_ACCEPT) {
            draw_sponsor_button(SPONSOR_BUTTONS[0], "Accept", true);
            accept_sponsor_offer();
            return false;
        }
        // Nothing in the slot is changed here; rejecting only shows the button pressed and closes
        // the panel.
        if (id == SPONSOR_REJECT) {
            draw_sponsor_button(SPONSOR_BUTTONS[1], "Reject", true);
            return false;
        }
    }
}

// ---------------------------------------------------------------- advertising

constexpr int32_t LIST_ROWS = 10, LIST_TOP = 322, ROW_STEP = 12;
// Boards are larger than the spacing in advert_board_places: side boards are 41 by 24 on steps of
// 32 and 16, end boards 33 by 20 on steps of 24 and 12. Neighbours therefore overlap by 9 columns
// and 8 rows, which is why drawing and hit order matter.
constexpr int32_t SIDE_BOARD_W = 41, SIDE_BOARD_H = 24, END_BOARD_W = 33, END_BOARD_H = 20;
constexpr int32_t PITCH_FRAME = 0, PITCH_X = 148, PITCH_Y = 88;
constexpr int32_t ICON_UP = 14, ICON_DOWN = 15;
constexpr int32_t LABEL_COLOUR = 16, HEADING_COLOUR = 11;

// The lists stand on a solid ground, so that the desk's signs behind the
// panel do not show through the names.
constexpr int32_t LISTS_X1 = 1, LISTS_Y1 = 320, LISTS_X2 = 635, LISTS_Y2 = 441;

// Later records paint over earlier ones, so the panel comes first and the rules last. For HRule
// the numbers are x1, y, x2; for VRule they are x, y1, y2; the fourth is left 0 in both.
constexpr std::array<LayoutRecord, 14> ADVERTISING_LAYOUT{{
    layout_record(1, 45, 635, 475, LayoutKind::Panel),
    layout_record(1, 45, 635, 70, LayoutKind::Tiles),
    layout_record(1, 274, 635, 299, LayoutKind::Tiles),
    layout_record(LISTS_X1, LISTS_Y1, LISTS_X2, LISTS_Y2, LayoutKind::Fill, SOLID_PANEL_COLOUR),
    layout_record(1, 442, 635, 475, LayoutKind::TilesAlt),
    layout_record(1, 70, 635, 0, LayoutKind::HRule),
    layout_record(1, 274, 635, 0, LayoutKind::HRule),
    layout_record(1, 299, 635, 0, LayoutKind::HRule),
    layout_record(1, 319, 635, 0, LayoutKind::HRule),
    layout_record(1, 442, 635, 0, LayoutKind::HRule),
    layout_record(320, 275, 298, 0, LayoutKind::VRule),
    layout_record(320, 300, 318, 0, LayoutKind::VRule),
    layout_record(320, 320, 441, 0, LayoutKind::VRule),
    LAYOUT_END,
}};

// Board ids start at 200, well clear of the controls, so id - ADVERT_FIRST_BOARD gives the index
// into the slot's boards.
enum AdvertButton : int32_t {
    ADVERT_OFFER_ROWS = 1,
    ADVERT_CURRENT_UP,
    ADVERT_CURRENT_DOWN,
    ADVERT_OFFERS_UP,
    ADVERT_OFFERS_DOWN,
    ADVERT_ASSISTANT,
    ADVERT_EXIT,
    ADVERT_FIRST_BOARD = 200,
};

// The four arrows: hot spot, icon and where it is drawn.
struct ArrowButton {
    // One of the AdvertButton arrow ids; arrow_of looks the record up by it.
    int32_t id;
    int32_t x1, x2;
    int32_t icon, icon_x;
};
constexpr int32_t ARROW_Y1 = 450, ARROW_Y2 = 468, ARROW_ICON_Y = 452;
// Keyboard, mouse and drawing code all take the arrows from this table, so a moved arrow needs its
// hot spot and icon_x changed together. The rectangles presented on release in advertising_screen
// must still cover it.
constexpr std::array<ArrowButton, 4> ARROWS{{
    {ADVERT_CURRENT_UP, 147, 161, ICON_UP, 149},
    {ADVERT_CURRENT_DOWN, 164, 178, ICON_DOWN, 166},
    {ADVERT_OFFERS_UP, 448, 462, ICON_UP, 449},
    {ADVERT_OFFERS_DOWN, 465, 479, ICON_DOWN, 466},
}};
// Meant for the two raised arrow icons only; anything other than ICON_UP yields the pressed down
// arrow.
constexpr int32_t pressed_icon(int32_t icon) { return icon == ICON_UP ? 28 : 29; }

constexpr int32_t ASSISTANT_X1 = 220, ASSISTANT_X2 = 420, EXIT_X1 = 520, EXIT_X2 = 620, BUTTON_Y = 450;

// The size is exact: one row area, four arrows, two buttons and the end marker make 8, plus one
// entry for each board. Another control needs a larger array, or the last writes run past its end.
std::array<HotspotButton, 8 + BOARD_SPACES> advertising_buttons() {
    std::array<HotspotButton, 8 + BOARD_SPACES> t{};
    std::size_t n = 0;
    // The area is 120 pixels high, from 322 to 441, which is exactly LIST_ROWS rows of ROW_STEP. A
    // click inside it therefore gives a visible row from 0 to 9.
    t[n++] = {325, 322, 625, 441, ADVERT_OFFER_ROWS, NO_HOT_KEY};
    for (const ArrowButton& a : ARROWS) t[n++] = {a.x1, ARROW_Y1, a.x2, ARROW_Y2, a.id, NO_HOT_KEY};
    t[n++] = {ASSISTANT_X1, BUTTON_Y, ASSISTANT_X2, BUTTON_Y + 22, ADVERT_ASSISTANT, NO_HOT_KEY};
    t[n++] = {EXIT_X1, BUTTON_Y, EXIT_X2, BUTTON_Y + 22, ADVERT_EXIT, NO_HOT_KEY};
    // A board overlaps the one beyond it in its row: the nearer is found first.
    const std::array<BoardPlace, 24> places = advert_board_places();
    for (int b = 0; b < BOARD_SPACES; ++b) {
        const BoardPlace p = places[static_cast<std::size_t>(b)];
        const int32_t w = is_side_board(b) ? SIDE_BOARD_W : END_BOARD_W;
        const int32_t h = is_side_board(b) ? SIDE_BOARD_H : END_BOARD_H;
        // Corners are inclusive, hence the - 1: board 0 at 135, 174 covers x 135 to 175 and y 174
        // to 197.
        t[n++] = {p.x, p.y, p.x + w - 1, p.y + h - 1, ADVERT_FIRST_BOARD + b, NO_HOT_KEY};
    }
    t[n] = {-1, 0, 0, 0, 0, NO_HOT_KEY};
    return t;
}

// State of one visit. advertising_screen holds it as a local, so scroll positions and the selected
// board start afresh each time the screen is opened.
struct AdvertisingView {
    int32_t first_current = 0;
    int32_t first_offer = 0;
    // A board index rather than an advertiser, with -1 for none. The advertiser is looked up from
    // the slot at each full redraw.
    int32_t selected_board = -1;
    int32_t repeating = 0;  // the arrow held down, 0 none
};

std::size_t manager_index() { return static_cast<std::size_t>(current_manager); }

// Guards the lookups below, which index the table unchecked. A board or list entry outside the
// range counts as having no advertiser and is skipped.
bool is_advertiser(int a) { return a >= 0 && a < ADVERTISERS; }
const Advertiser& advertiser(int a) { return advertisers[static_cast<std::size_t>(a)]; }
int32_t boards_of(int a) { return advertiser(a).boards_wanted[manager_index()]; }
// The weekly sum for a single board; totals multiply it by boards_of.
int32_t payment_of(int a) { return advertiser(a).weekly_amount[manager_index()]; }

void draw_boards() {
    const ManagerSlot& ms = current_slot();
    const std::array<BoardPlace, 24> places = advert_board_places();
    auto board = [&](int b) {
        // An empty board draws nothing, so the pitch picture shows through.
        const int a = ms.boards[b];
        if (!is_advertiser(a)) return;
        const BoardPlace p = places[static_cast<std::size_t>(b)];
        // The picture depends on the advertiser number modulo 4: advertiser 6 takes frame 3 on
        // side board 3 and frame 7 on end board 20. Advertisers four apart look alike.
        draw_sprite(advert_board_frame(b, a), p.x, p.y);
    };
    // Counts down because index 0 is the nearest board of each row and must be painted last.
    // advertising_buttons lists them in the opposite order so that a click finds the board on top.
    for (int i = 6; i >= 0; --i) {
        board(i);
        board(7 + i);
    }
    for (int i = 4; i >= 0; --i) {
        board(14 + i);
        board(19 + i);
    }
}

void draw_headings() {
    // The dark heading colour reads on a light band.
    draw_heading_band(2, 300, 634, 318);
    set_colour(HEADING_COLOUR);
    // The offers list is the current list shifted by 320 pixels; draw_list_row takes the same
    // shift.
    for (int32_t dx : {0, 320}) {
        draw_text("Name", 5 + dx, 306);
        draw_text_right("Number", 153 + dx, 306);
        draw_text_right("Amount", 201 + dx, 306);
        draw_text_right("Period", 249 + dx, 306);
        draw_text_right("Per Week", 313 + dx, 306);
    }
}

// The weeks left belong to the advertiser, not the board, so they are searched for in the
// manager's list; they stay 0 if the advertiser is not in it.
void draw_selected_board(int board) {
    const ManagerSlot& ms = current_slot();
    const int a = ms.boards[board];
    if (!is_advertiser(a)) return;
    int32_t weeks = 0;
    for (int i = 0; i < ms.advertiser_count && i < ADVERTISER_LIST; ++i)
        if (ms.advertisers[i] == a) weeks = ms.advertiser_periods[i];
    set_colour(DIALOG_TEXT_COLOUR);
    draw_text_centred(text_of(advertiser(a).name), 560, 80);
    draw_text_centred(std::to_string(weeks) + (weeks == 1 ? " Week Left" : " Weeks Left"), 560, 100);
    draw_text_centred(money_text(payment_of(a)) + " Per Week", 560, 120);
    // Shows that this is one board out of the advertiser's whole booking, for example 1/3 Boards.
    draw_text_centred("1/" + std::to_string(boards_of(a)) + " Boards", 560, 140);
}

// Uses the font and colour set by draw_lists. The last column is the whole deal per week: 3 boards
// at 200 show 600.
void draw_list_row(int a, int32_t dx, int32_t y, int32_t weeks) {
    draw_text(text_of(advertiser(a).name), 5 + dx, y);
    draw_number(boards_of(a), 143 + dx, y, NUMBER_RIGHT_ALIGNED);
    draw_number(payment_of(a), 191 + dx, y, NUMBER_RIGHT_ALIGNED | NUMBER_GROUPED);
    draw_number(weeks, 239 + dx, y, NUMBER_RIGHT_ALIGNED);
    draw_number(boards_of(a) * payment_of(a), 303 + dx, y, NUMBER_RIGHT_ALIGNED | NUMBER_GROUPED);
}

void draw_lists(const AdvertisingView& v) {
    const ManagerSlot& ms = current_slot();
    select_font(&newfont8);
    set_colour(DIALOG_TEXT_COLOUR);
    // Capped at the array's capacity, so a larger count cannot read past its end; the offers below
    // are capped likewise.
    const int32_t current = std::min<int32_t>(ms.advertiser_count, ADVERTISER_LIST);
    for (int n = 0; n < LIST_ROWS && v.first_current + n < current; ++n) {
        const int i = v.first_current + n;
        // A skipped entry leaves its row blank instead of closing the gap, so row positions keep
        // matching list indices.
        if (is_advertiser(ms.advertisers[i]))
            draw_list_row(ms.advertisers[i], 0, LIST_TOP + ROW_STEP * n, ms.advertiser_periods[i]);
    }
    const int32_t offers = std::min<int32_t>(ms.candidate_count, ADVERTISERS);
    for (int n = 0; n < LIST_ROWS && v.first_offer + n < offers; ++n) {
        const int a = ms.advertiser_candidates[v.first_offer + n];
        // An offer's length comes from the advertiser's own record for this manager, while a
        // running contract shows the weeks kept in the manager's slot.
        if (is_advertiser(a)) draw_list_row(a, 320, LIST_TOP + ROW_STEP * n, advertiser(a).period[manager_index()]);
    }
}

// The label reflects advertising_on at the moment of the call, so the pressed button must be drawn
// before the switch is flipped to show the old state.
void draw_assistant_button(bool pressed) {
    select_font(&newfont);
    set_colour(DIALOG_TEXT_COLOUR);
    const char* text = current_slot().advertising_on ? "Assistant Is On" : "Assistant Is Off";
    if (pressed)
        press_button_centred(DIALOG_BUTTONS, ASSISTANT_X1, BUTTON_Y, ASSISTANT_X2, text, 320, BUTTON_Y + 4);
    else
        draw_button(DIALOG_BUTTONS, ASSISTANT_X1, BUTTON_Y, ASSISTANT_X2, text, 320, BUTTON_Y + 4);
}

void draw_exit_button(bool pressed) {
    select_font(&newfont);
    set_colour(DIALOG_TEXT_COLOUR);
    if (pressed)
        press_button_centred(DIALOG_BUTTONS, EXIT_X1, BUTTON_Y, EXIT_X2, "Exit", 570, BUTTON_Y + 4);
    else
        draw_button(DIALOG_BUTTONS, EXIT_X1, BUTTON_Y, EXIT_X2, "Exit", 570, BUTTON_Y + 4);
}

void draw_arrows_raised() {
    for (const ArrowButton& a : ARROWS) draw_icon(a.icon, a.icon_x, ARROW_ICON_Y);
}

// Rebuilds the whole screen from the buffer copy upwards and ends with the buttons and arrows
// raised, so a pressed button does not outlast a full redraw.
void draw_advertising_full(const AdvertisingView& v) {
    const ManagerSlot& ms = current_slot();
    set_draw_target(0);
    set_clip_rect(0, 0, SCREEN_W - 1, SCREEN_H - 1);
    copy_buffer_whole(1);
    draw_layout(ADVERTISING_LAYOUT);
    select_font(&newfont8);
    draw_sprite(PITCH_FRAME, PITCH_X, PITCH_Y);
    draw_boards();
    set_colour(DIALOG_TEXT_COLOUR);
    draw_title_text_centred("Advertising", 320, 52);
    draw_title_text_centred("Current Advertisers", 160, 282);
    draw_title_text_centred("Offers From...", 480, 282);
    set_colour(LABEL_COLOUR);
    draw_text("Spaces", 40, 80);
    draw_text("Occupied", 40, 95);
    draw_text("Empty", 40, 115);
    draw_headings();
    set_colour(LABEL_COLOUR);
    draw_number(ms.free_boards, 30, 115, NUMBER_RIGHT_ALIGNED);
    if (v.selected_board >= 0) draw_selected_board(v.selected_board);
    draw_lists(v);

    // Occupied boards are summed from the advertisers' bookings, not counted on the pitch.
    // Bookings of 3 boards at 200 and 2 at 500 give 5 occupied and 1600 income; with 19 free,
    // Spaces shows 24.
    int32_t occupied = 0, income = 0;
    for (int i = 0; i < ms.advertiser_count && i < ADVERTISER_LIST; ++i) {
        const int a = ms.advertisers[i];
        if (!is_advertiser(a)) continue;
        occupied += boards_of(a);
        income += boards_of(a) * payment_of(a);
    }
    draw_exit_button(false);
    draw_assistant_button(false);
    draw_arrows_raised();
    // Drawing the buttons switched to the larger font, so the small one has to be selected again
    // for the totals.
    select_font(&newfont8);
    set_colour(LABEL_COLOUR);
    draw_number(occupied, 30, 95, NUMBER_RIGHT_ALIGNED);
    draw_text(money_text(income) + " Income", 15, 135);
    draw_number(ms.free_boards + occupied, 32, 80, NUMBER_RIGHT_ALIGNED);
    present_with_fade_in();
}

// The cheap redraw for scrolling: only the list area is repainted and presented. The fill wipes
// out the dividing line between the lists, so that is drawn again before the rows.
void draw_advertising_lists(const AdvertisingView& v) {
    set_colour(SOLID_PANEL_COLOUR);
    fill_rect(5, 322, LISTS_X2, LISTS_Y2);
    draw_vrule(320, 320, 441);
    set_clip_rect(5, 322, 635, 441);
    draw_lists(v);
    // Without this reset, later drawing outside the lists, such as the arrows, would be clipped
    // away.
    set_clip_rect(0, 0, SCREEN_W - 1, SCREEN_H - 1);
    present_rect(5, 322, 635, 441);
}

// One step of an arrow; true when its list moved.
bool step_list(AdvertisingView& v, int32_t id) {
    // Expects one of the four arrow ids; the two comparisons split it into which list and which
    // direction.
    const ManagerSlot& ms = current_slot();
    const bool current = id == ADVERT_CURRENT_UP || id == ADVERT_CURRENT_DOWN;
    const bool up = id == ADVERT_CURRENT_UP || id == ADVERT_OFFERS_UP;
    int32_t& first = current ? v.first_current : v.first_offer;
    const int32_t count = current ? ms.advertiser_count : ms.candidate_count;
    if (up && first > 0) {
        --first;
        return true;
    }
    // Stops when the last entry reaches the bottom row: with 13 entries, first goes no further
    // than 3, showing entries 3 to 12. A list of ten or fewer does not scroll down.
    if (!up && count - LIST_ROWS > first) {
        ++first;
        return true;
    }
    return false;
}

// Returns null for any other id, which advertising_screen uses as its test for whether a hit was
// an arrow.
const ArrowButton* arrow_of(int32_t id) {
    for (const ArrowButton& a : ARROWS)
        if (a.id == id) return &a;
    return nullptr;
}

}  // namespace

// Shared by drawing and hit testing, so pictures and hot areas cannot drift apart. Side rows climb
// to the right, board 0 at 135, 174 to board 6 at 327, 78; end rows climb to the left, board 14 at
// 472, 126 to board 18 at 376, 78.
std::array<BoardPlace, 24> advert_board_places() {
    std::array<BoardPlace, 24> p{};
    for (int i = 0; i < 7; ++i) {
        p[static_cast<std::size_t>(i)] = {135 + 32 * i, 174 - 16 * i};
        p[static_cast<std::size_t>(7 + i)] = {269 + 32 * i, 243 - 16 * i};
    }
    for (int i = 0; i < 5; ++i) {
        p[static_cast<std::size_t>(14 + i)] = {472 - 24 * i, 126 - 12 * i};
        p[static_cast<std::size_t>(19 + i)] = {233 - 24 * i, 247 - 12 * i};
    }
    return p;
}

void sponsor_dialog() {
    ManagerSlot& ms = current_slot();
    set_draw_target(0);
    // The two fields count differently: sponsor is one-based with 0 for none, hence the - 1 for
    // the name, while offering_sponsor is zero-based and a value of SPONSOR_ROWS or more means no
    // offer.
    if (ms.sponsor != 0) {
        sponsor_panel();
        draw_text_centred("Current Sponsors are", SPONSOR_CX, 390);
        draw_text_centred(sponsor_name(ms.sponsor - 1), SPONSOR_CX, 410);
        draw_text_centred("Contract expires in", SPONSOR_CX, 430);
        draw_text_centred(std::to_string(ms.sponsor_weeks) + (ms.sponsor_weeks == 1 ? " week" : " weeks"), SPONSOR_CX,
                          450);
        show_sponsor_panel(400);
    } else if (ms.offering_sponsor >= SPONSOR_ROWS) {
        sponsor_panel();
        draw_text_centred("We haven't got a Club Sponsor", SPONSOR_CX, 400);
        show_sponsor_panel(300);
        sponsor_panel();
        draw_text_centred("We haven't had any offers for", SPONSOR_CX, 400);
        draw_text_centred("sponsorship recently", SPONSOR_CX, 420);
        show_sponsor_panel(300);
    } else if (sponsor_offer_panel()) {
        set_pointer_arrow();
        return;  // where the navigation bar leads
    }
    set_pointer_arrow();
    // Skipped when the bar was used, so that the destination it chose is not overwritten.
    desk_state().hotspot = 0;
}

void advertising_screen() {
    DeskState& desk = desk_state();
    // Cleared on entry, so the plain returns for Esc, X and Exit lead back to the office without
    // further work.
    desk.hotspot = 0;
    ManagerSlot& ms = current_slot();
    const std::array<HotspotButton, 8 + BOARD_SPACES> buttons = advertising_buttons();
    AdvertisingView v;
    // Redraw requests for the next pass; full takes precedence over lists. Both are cleared after
    // drawing, so input that changes nothing causes no repaint.
    bool full = true, lists = false;
    set_pointer_arrow();
    for (;;) {
        if (full)
            draw_advertising_full(v);
        else if (lists)
            draw_advertising_lists(v);
        full = lists = false;

        // Sets the pace of scrolling while an arrow is held, about three hundredths of a second
        // per step.
        if (v.repeating) delay_hundredths(3);
        int32_t code = poll_input();
        if (icon_bar_keeping_room(code)) return;
        if (code == KEY_ESC || code == 'x' || code == 'X') return;

        int32_t id = -1;
        // Up and Down scroll the offers, Left and Right the current advertisers.
        switch (code) {
            case KEY_UP:
                id = ADVERT_OFFERS_UP;
                break;
            case KEY_DOWN:
                id = ADVERT_OFFERS_DOWN;
                break;
            case KEY_LEFT:
                id = ADVERT_CURRENT_UP;
                break;
            case KEY_RIGHT:
                id = ADVERT_CURRENT_DOWN;
                break;
            default:
                break;
        }
        // Keys move one step each and do not set repeating. Pending input is then dropped so that
        // a held key does not keep scrolling after it is let go.
        if (id > 0) {
            const ArrowButton* a = arrow_of(id);
            press_icon(a->icon, a->icon_x, ARROW_ICON_Y);
            lists = step_list(v, id);
            drain_input();
            continue;
        }
        // Letting go ends the repeat. The two strips presented cover both pairs of arrows, since
        // the pointer may have moved from one to another while held.
        if (code == INPUT_LEFT_RELEASE) {
            if (v.repeating) {
                v.repeating = 0;
                draw_arrows_raised();
                present_rect(145, 450, 184, 474);
                present_rect(445, 450, 484, 474);
            }
            continue;
        }
        // With the button still down and no new event, the pointer is tested again. Sliding off
        // the arrows pauses the scrolling without ending it, and sliding onto another arrow
        // continues with that one.
        if (code == INPUT_NONE && v.repeating) {
            id = hit_button_table(buttons.data());
            if (!arrow_of(id)) continue;
        } else if (code == INPUT_LEFT_PRESS) {
            id = hit_button_table(buttons.data());
        } else {
            continue;
        }

        // The icon is presented here because the list redraw covers only the rows above it. At the
        // end of a list nothing moves, but the arrow stays held until release.
        if (const ArrowButton* a = arrow_of(id)) {
            draw_icon(pressed_icon(a->icon), a->icon_x, ARROW_ICON_Y);
            present_rect(a->icon_x - 5, ARROW_ICON_Y - 1, a->icon_x + 16, ARROW_ICON_Y + 15);
            v.repeating = id;
            lists = step_list(v, id);
            continue;
        }
        switch (id) {
            case ADVERT_OFFER_ROWS: {
                const PointerState& p = pointer_state();
                // Turns the click into an index in the whole offers list: y 346 is visible row
                // (346 - 322) / 12 = 2, and with first_offer at 3 that is offer 5.
                const int32_t row = (p.y - LIST_TOP) / ROW_STEP + v.first_offer;
                // An offer for more boards than are empty, or a sixteenth
                // advertiser, is turned away without a word.
                full = accept_advert_offer(row) == AdvertAcceptance::Accepted;
                break;
            }
            case ADVERT_ASSISTANT:
                draw_assistant_button(true);
                ms.advertising_on = ms.advertising_on ? 0 : 1;
                full = true;
                break;
            case ADVERT_EXIT:
                draw_exit_button(true);
                return;
            default:
                // Any hit that is not a control ends up here, so the id is range-checked before it
                // indexes the boards. Clicking an empty board keeps the earlier selection.
                if (id >= ADVERT_FIRST_BOARD && id < ADVERT_FIRST_BOARD + BOARD_SPACES &&
                    is_advertiser(ms.boards[id - ADVERT_FIRST_BOARD])) {
                    v.selected_board = id - ADVERT_FIRST_BOARD;
                    full = true;
                }
                break;
        }
    }
}

}  // namespace vlm2
