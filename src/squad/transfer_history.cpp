// The Transfer History page (see transfer_history.h).
#include "squad/transfer_history.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "common/fixed_text.h"
#include "records/manager_slot.h"
#include "shell/dos/clock.h"
#include "shell/dos/fonts.h"
#include "shell/dos/input.h"
#include "shell/dos/screen.h"
#include "shell/toolkit/desk_state.h"
#include "shell/toolkit/nav_bar.h"
#include "shell/toolkit/screen_codes.h"
#include "shell/toolkit/text.h"
#include "shell/toolkit/widgets.h"

namespace vlm2 {

namespace {

// Shows the current manager's transfer log as a scrolling page and runs its own input loop until
// the page is left. A View holds the top entry and the arrow held down. The loop moves it through
// step, which keeps the top within its limits, and draw_lines then reads the log afresh and
// repaints the rows. The log is read and not changed here. draw_screen has to come first, since
// later redraws cover just the rows and the arrows.
constexpr int32_t HEADING_COLOUR = 11;
constexpr int32_t SEASON_COLOUR = 29;
constexpr std::array<int32_t, 2> ENTRY_COLOURS{55, 48};  // even, odd entry index
constexpr int32_t FIRST_YEAR = 1996;
constexpr int32_t LINES_Y = 103, LINE_STEP = 14;
constexpr int32_t BOUGHT_X = 410, SOLD_X = 600;
constexpr int32_t REPEAT_HUNDREDTHS = 3;
// One byte of an entry packs both facts: the top bit marks a sale, the low seven count seasons
// from FIRST_YEAR. 0x83 is a sale in season 3, shown as 1999.
constexpr uint8_t SOLD_BIT = 0x80, SEASON_BITS = 0x7F;
constexpr int32_t ICON_UP = 14, ICON_DOWN = 15, ICON_UP_PRESSED = 28, ICON_DOWN_PRESSED = 29;

enum HistoryButton : int32_t { BUTTON_UP = 1, BUTTON_DOWN, BUTTON_EXIT };
constexpr std::array<HotspotButton, 4> BUTTONS{{
    {290, 446, 303, 458, BUTTON_UP, NO_HOT_KEY},
    {338, 446, 351, 458, BUTTON_DOWN, NO_HOT_KEY},
    {520, 444, 600, 466, BUTTON_EXIT, 'X'},
    {-1, 0, 0, 0, 0, NO_HOT_KEY},
}};

// A figure with thousands separators; a season's total may pass 32 bits.
std::string num(int64_t value) {
    // The sign is taken off first, so that the separators are placed by counting digits alone.
    const bool negative = value < 0;
    std::string digits = std::to_string(negative ? -value : value);
    // Working from the right keeps the places still to come valid: 1234567 takes a comma at 4,
    // then at 1, giving 1,234,567. The position is signed because a short figure starts at zero or
    // below and must end the loop at once.
    for (auto at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), ",");
    return negative ? "-" + digits : digits;
}

// The stored count bounds the loops over the log, so it is held to the array's size here.
int32_t entry_count() { return std::clamp<int32_t>(current_slot().transfer_log_count, 0, TRANSFER_LOG); }
const TransferHistoryEntry& entry(int32_t i) { return current_slot().transfer_log[static_cast<std::size_t>(i)]; }
int32_t season_of(const TransferHistoryEntry& e) { return e.direction_season & SEASON_BITS; }
bool sold(const TransferHistoryEntry& e) { return (e.direction_season & SOLD_BIT) != 0; }

void right(std::string_view text, int32_t x, int32_t y, int32_t colour) {
    set_colour(colour);
    draw_text_right(text, x, y);
}

// The bought and sold totals of a season's entries, loans left out.
std::array<int64_t, 2> season_totals(int32_t season) {
    std::array<int64_t, 2> totals{};
    // The whole log is scanned, not the page shown, so a season's totals stay the same while its
    // entries scroll off.
    for (int32_t i = 0; i < entry_count(); ++i) {
        const TransferHistoryEntry& e = entry(i);
        // A fee of -1 marks a loan; added in, it would take one off the total.
        if (season_of(e) != season || e.fee == -1) continue;
        totals[sold(e) ? 1 : 0] += e.fee;
    }
    return totals;
}

struct View {
    int32_t first = 0;
    int32_t held = 0;
    bool scrolls() const { return entry_count() > TRANSFER_HISTORY_LINES; }
};

void draw_lines(const View& v) {
    set_colour(SOLID_PANEL_COLOUR);
    fill_rect(21, 101, 619, 435);
    for (const int32_t x : {200, 240, 430}) draw_vrule(x, 101, 435);
    // Counts season lines and entries alike, as both take one of the page's lines.
    int32_t line = 0;
    int32_t season_above = -1;
    for (int32_t i = v.first; i < entry_count() && line < TRANSFER_HISTORY_LINES; ++i) {
        const TransferHistoryEntry& e = entry(i);
        const int32_t season = season_of(e);
        // The first line is always a season line, so a page that starts in mid-season still says
        // which season it shows.
        if (line == 0 || season != season_above) {
            const int32_t y = LINES_Y + LINE_STEP * line;
            const std::array<int64_t, 2> totals = season_totals(season);
            set_colour(SEASON_COLOUR);
            draw_text(std::to_string(FIRST_YEAR + season), 30, y);
            right(num(totals[0]), BOUGHT_X, y, SEASON_COLOUR);
            right(num(totals[1]), SOLD_X, y, SEASON_COLOUR);
            season_above = season;
            // A season line may take the last place; its first entry then waits for the next
            // scroll.
            if (++line >= TRANSFER_HISTORY_LINES) break;
        }
        const int32_t y = LINES_Y + LINE_STEP * line;
        // The colour goes by the entry's index, not its line, so an entry keeps it while the page
        // scrolls.
        const int32_t colour = ENTRY_COLOURS[static_cast<std::size_t>(i % 2)];
        set_colour(colour);
        draw_text(std::string(text_of(e.surname)) + ", " + std::string(text_of(e.first_name)), 36, y);
        right(std::to_string(e.age), 230, y, colour);
        right(e.fee == -1 ? std::string("On Loan") : num(e.fee), sold(e) ? SOLD_X : BOUGHT_X, y, colour);
        ++line;
    }
}

void draw_arrows(const View& v) {
    if (!v.scrolls()) return;
    draw_icon(v.held == BUTTON_UP ? ICON_UP_PRESSED : ICON_UP, 290, 446);
    draw_icon(v.held == BUTTON_DOWN ? ICON_DOWN_PRESSED : ICON_DOWN, 338, 446);
}

void draw_screen(const View& v) {
    select_font(&newfont);
    draw_panel(20, 50, 620, 469);
    set_colour(SOLID_PANEL_COLOUR);
    fill_rect(20, 50, 620, 469);
    set_colour(DIALOG_TEXT_COLOUR);
    draw_title_text_centred("Transfer History", 320, 56);
    draw_hrule(21, 76, 619);
    draw_heading_band(21, 77, 619, 100);
    set_colour(HEADING_COLOUR);
    draw_text("Player", 30, 83);
    draw_text_centred("Age", 220, 83);
    draw_text_centred("Bought", 335, 83);
    draw_text_centred("Sold", 525, 83);
    draw_hrule(21, 436, 619);
    draw_lines(v);
    draw_arrows(v);
    set_colour(DIALOG_TEXT_COLOUR);
    draw_button(PLAIN_BUTTONS, 520, 444, 600, "Exit", 560, 448);
}

bool step(View& v, int32_t id) {
    if (!v.scrolls()) return false;
    if (id == BUTTON_UP && v.first > 0) {
        --v.first;
        return true;
    }
    // With 30 entries the top stops at 19, leaving the last 11 on the page with room for their
    // season lines.
    if (id == BUTTON_DOWN && v.first < entry_count() - TRANSFER_HISTORY_TAIL) {
        ++v.first;
        return true;
    }
    return false;
}

}  // namespace

void transfer_history_screen() {
    DeskState& desk = desk_state();
    // Set before any input, so that Esc and Exit can simply return.
    desk.hotspot = SCREEN_CODES.club_records;
    View v;
    draw_screen(v);
    show_room_screen();
    for (;;) {
        const int32_t code = poll_input();
        if (icon_bar(code)) return;
        if (code == KEY_ESC) return;
        bool redraw = false;
        if (code == INPUT_LEFT_RELEASE && v.held) {
            v.held = 0;
            redraw = true;
        } else if (code == INPUT_NONE && v.held) {
            // A held arrow repeats while no input comes; at either end step returns false and
            // nothing is redrawn.
            delay_hundredths(REPEAT_HUNDREDTHS);
            redraw = step(v, v.held);
        } else if (code == KEY_UP || code == KEY_DOWN) {
            redraw = step(v, code == KEY_UP ? BUTTON_UP : BUTTON_DOWN);
        } else if (code > 0 || code == INPUT_LEFT_PRESS) {
            const int32_t id = code > 0 ? find_button_by_key(code, BUTTONS.data()) : hit_button_table(BUTTONS.data());
            if (id == BUTTON_EXIT) {
                set_colour(DIALOG_TEXT_COLOUR);
                press_button_centred(PLAIN_BUTTONS, 520, 444, 600, "Exit", 560, 448);
                return;
            }
            // Only a mouse press holds an arrow. The redraw is asked for even when step could not
            // move, so that the pressed icon shows.
            if ((id == BUTTON_UP || id == BUTTON_DOWN) && v.scrolls() && code == INPUT_LEFT_PRESS) {
                v.held = id;
                step(v, id);
                redraw = true;
            }
        }
        if (!redraw) continue;
        draw_lines(v);
        draw_arrows(v);
        present_rect(20, 100, 620, 469);
    }
}

}  // namespace vlm2
