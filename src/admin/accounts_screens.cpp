// The weekly and yearly accounts (see accounts_screens.h).
#include "admin/accounts_screens.h"

#include <algorithm>
#include <limits>
#include <string_view>

#include "common/fixed_text.h"
#include "records/calendar.h"
#include "records/club_records.h"
#include "records/manager_slot.h"
#include "records/number_text.h"
#include "shell/dos/fonts.h"
#include "shell/dos/input.h"
#include "shell/dos/screen.h"
#include "shell/toolkit/desk_state.h"
#include "shell/toolkit/layout.h"
#include "shell/toolkit/nav_bar.h"
#include "shell/toolkit/screen_codes.h"
#include "shell/toolkit/text.h"
#include "shell/toolkit/widgets.h"

namespace vlm2 {

// Draws the current manager's ledger as a weekly or yearly account and runs the screen until a key
// or button ends it. This table drives the lines: draw_accounts adds up the slots named on each
// row. The totals come from INCOME_SLOTS and EXPENDITURE_SLOTS instead, so a slot added to a row
// must join the matching list too, or the totals stop agreeing with the lines above them. Both
// entry points share accounts_screen, which hands its outcome back in desk.hotspot: 0 for the
// bank, or the code of the other accounts screen.
const std::array<AccountsRow, 14> ACCOUNTS_ROWS{{
    {125, "Gate Receipts", {NO_SLOT, NO_SLOT}, {0, NO_SLOT}},
    {139, "Season Ticket Sales", {NO_SLOT, NO_SLOT}, {14, NO_SLOT}},
    {159, "Transfer Fees", {3, NO_SLOT}, {2, NO_SLOT}},
    {173, "Player Wages", {1, NO_SLOT}, {NO_SLOT, NO_SLOT}},
    {187, "Player Bonus & Fines", {15, NO_SLOT}, {16, NO_SLOT}},
    {201, "Other Wages", {17, NO_SLOT}, {NO_SLOT, NO_SLOT}},
    {221, "Sponsorship", {NO_SLOT, NO_SLOT}, {13, NO_SLOT}},
    {235, "Advertising", {NO_SLOT, NO_SLOT}, {18, NO_SLOT}},
    {249, "TV Appearances", {NO_SLOT, NO_SLOT}, {19, NO_SLOT}},
    {269, "Ground Improvements", {12, NO_SLOT}, {NO_SLOT, NO_SLOT}},
    {283, "Merchandise & Catering", {7, 9}, {6, 8}},
    {303, "Bank Loan", {10, NO_SLOT}, {11, NO_SLOT}},
    {317, "Loan & OD Interest", {20, NO_SLOT}, {NO_SLOT, NO_SLOT}},
    {331, "Miscellaneous", {4, NO_SLOT}, {5, NO_SLOT}},
}};

// Rounds the day down to the start of its week: day 17 gives 17 - 3 = 14. The word Monday is fixed
// text, so it holds only while season day 0 is a Monday.
std::string accounts_week_title(int32_t day) {
    DateRecord date{};
    date_of_day(date, day - day % 7);
    return "Week From Monday " + std::to_string(date.day_of_month) + std::string(ordinal_suffix(date.day_of_month)) +
           " " + std::string(month_name(date.month)) + " " + std::to_string(date.year);
}

namespace {

constexpr int32_t TEXT_COLOUR = 48, EXPENDITURE_COLOUR = 17, INCOME_COLOUR = 60;
// The two amount columns are right edges, because draw_amount aligns its figures to the right;
// HEADING_X is a left edge.
constexpr int32_t EXPENDITURE_X = 390, INCOME_X = 504, HEADING_X = 120;
constexpr int32_t OK_X1 = 470, OK_Y1 = 422, OK_X2 = 504, OK_Y2 = 443;
constexpr int32_t VIEW_X1 = 127, VIEW_Y1 = 422, VIEW_X2 = 269, VIEW_Y2 = 443;
enum AccountsButton : int32_t { BUTTON_OK = 1, BUTTON_VIEW = 2 };
// The row starting with -1 ends the table, which is passed on as a bare pointer without a length.
// Neither button has a hot key here; accounts_screen tests O and Esc itself.
constexpr std::array<HotspotButton, 3> ACCOUNTS_BUTTONS{{
    {OK_X1, OK_Y1, OK_X2, OK_Y2, BUTTON_OK, NO_HOT_KEY},
    {VIEW_X1, VIEW_Y1, VIEW_X2, VIEW_Y2, BUTTON_VIEW, NO_HOT_KEY},
    {-1, 0, 0, 0, 0, NO_HOT_KEY},
}};

// The panel's ground is solid, so that the bank's grille, signs and counter
// do not show through the figures.
constexpr std::array<LayoutRecord, 8> ACCOUNTS_LAYOUT{{
    layout_record(100, 50, 539, 449, LayoutKind::Panel),
    layout_record(100, 50, 539, 449, LayoutKind::Fill, SOLID_PANEL_COLOUR),
    layout_record(100, 50, 539, 95, LayoutKind::Tiles, 40),
    layout_record(100, 418, 539, 449, LayoutKind::TilesAlt, 18),
    layout_record(100, 95, 539, 0, LayoutKind::HRule),
    layout_record(100, 356, 539, 0, LayoutKind::HRule),
    layout_record(100, 416, 539, 0, LayoutKind::HRule),
    LAYOUT_END,
}};

// A sum of slots kept within the money range, so that the drawn figure
// never wraps to the other sign.
int32_t money(int64_t sum) {
    // The clamp must come before the narrowing cast: a sum of 3,000,000,000 is drawn as
    // 2,147,483,647.
    return static_cast<int32_t>(
        std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Returns 64 bits so that callers can add slots without overflow. The slot is used as an index
// unchecked, so NO_SLOT must be filtered out first.
int64_t slot_value(int slot, bool season) {
    const LedgerSlot& s = current_slot().ledger[slot];
    return season ? s.season : s.week;
}

void draw_amount(int64_t sum, int32_t x, int32_t y, int32_t colour) {
    std::array<char, NUMBER_TEXT_SIZE> buffer{};
    set_colour(colour);
    draw_text_right(format_number(buffer, money(sum), NUMBER_GROUPED), x, y);
}

void draw_accounts(bool yearly) {
    const bool season = yearly;
    set_draw_target(0);
    set_clip_rect(0, 0, SCREEN_W - 1, SCREEN_H - 1);
    draw_layout(ACCOUNTS_LAYOUT);

    const ManagerSlot& ms = current_slot();
    // A manager without a valid club gets an empty name, which keeps the index inside the clubs
    // table.
    const std::string club =
        ms.club >= 0 && ms.club < ALL_CLUBS ? std::string(text_of(clubs[static_cast<std::size_t>(ms.club)].name)) : "";
    set_colour(TEXT_COLOUR);
    // A season spans two calendar years: season 2 is titled FIRST_SEASON_YEAR + 2, a slash, then
    // FIRST_SEASON_YEAR + 3.
    if (yearly) {
        draw_title_text_centred(club + " Accounts " + std::to_string(FIRST_SEASON_YEAR + calendar.season) + "/" +
                                    std::to_string(FIRST_SEASON_YEAR + 1 + calendar.season),
                                320, 67);
    } else {
        draw_title_text_centred(club + " Accounts", 320, 57);
        draw_title_text_centred(accounts_week_title(calendar.day), 320, 77);
    }

    select_font(&newfont);
    set_colour(TEXT_COLOUR);
    draw_text("Expenditure", 320, 105);
    draw_text("Income", 464, 105);
    for (const AccountsRow& row : ACCOUNTS_ROWS) {
        set_colour(TEXT_COLOUR);
        draw_text(row.heading, HEADING_X, row.y);
        int64_t out = 0, in = 0;
        for (int8_t s : row.expenditure)
            if (s != NO_SLOT) out += slot_value(s, season);
        for (int8_t s : row.income)
            if (s != NO_SLOT) in += slot_value(s, season);
        // The first entry alone decides whether a side is drawn, so a row with one slot must hold
        // it first. A side that has slots shows its figure even at 0; a side without any stays
        // blank.
        if (row.expenditure[0] != NO_SLOT) draw_amount(out, EXPENDITURE_X, row.y, EXPENDITURE_COLOUR);
        if (row.income[0] != NO_SLOT) draw_amount(in, INCOME_X, row.y, INCOME_COLOUR);
    }

    int64_t total_out = 0, total_in = 0;
    for (int s : EXPENDITURE_SLOTS) total_out += slot_value(s, season);
    for (int s : INCOME_SLOTS) total_in += slot_value(s, season);
    set_colour(TEXT_COLOUR);
    draw_text("Total", HEADING_X, 368);
    draw_amount(total_out, EXPENDITURE_X, 368, EXPENDITURE_COLOUR);
    draw_amount(total_in, INCOME_X, 368, INCOME_COLOUR);

    set_colour(TEXT_COLOUR);
    draw_text("Profit/Loss", HEADING_X, 392);
    // Taken from the unclamped totals. Income of 500 against expenditure of 800 gives -300 in the
    // expenditure colour; breaking even counts as income.
    const int64_t profit = total_in - total_out;
    draw_amount(profit, EXPENDITURE_X, 392, profit < 0 ? EXPENDITURE_COLOUR : INCOME_COLOUR);
    // Two frames one pixel apart give the box a raised edge; the second must come last, as it
    // covers the first where they cross.
    set_colour(7);
    draw_frame_rect(281, 388, 393, 408);
    set_colour(3);
    draw_frame_rect(280, 387, 392, 407);

    set_colour(TEXT_COLOUR);
    draw_text_button(DIALOG_BUTTONS, "OK", 484, 428);
    draw_button(DIALOG_BUTTONS, 128, 424, 268, yearly ? "View Weekly" : "View Yearly", 198, 428);
}

void accounts_screen(bool yearly) {
    DeskState& desk = desk_state();
    // Cleared first, so that leaving by OK, O or Esc means the bank without further work.
    desk.hotspot = 0;
    draw_accounts(yearly);
    show_screen();
    for (;;) {
        const int32_t code = poll_input();
        // The icon bar gets each code before the screen's own keys do.
        if (icon_bar_keeping_room(code)) return;
        if (code == KEY_ESC || code == 'o' || code == 'O') return;
        if (code != INPUT_LEFT_PRESS) continue;
        const int32_t id = hit_button_table(ACCOUNTS_BUTTONS.data());
        set_colour(TEXT_COLOUR);
        if (id == BUTTON_OK) {
            press_text_button(DIALOG_BUTTONS, "OK", 484, 428);
            return;
        }
        if (id == BUTTON_VIEW) {
            press_button_centred(DIALOG_BUTTONS, 128, 424, 268, yearly ? "View Weekly" : "View Yearly", 198, 428);
            // The other screen is requested through the hotspot and not called from here, so
            // switching back and forth never nests the loops.
            desk.hotspot = yearly ? SCREEN_CODES.weekly_accounts : SCREEN_CODES.yearly_accounts;
            return;
        }
    }
}

}  // namespace

void weekly_accounts_screen() { accounts_screen(false); }
void yearly_accounts_screen() { accounts_screen(true); }

}  // namespace vlm2
