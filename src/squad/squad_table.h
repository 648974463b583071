// The skills table that Select Player, the Sell / Loan Players screens and
// the transfer and loan lists share: eleven header bars KP .. PF over the
// players' figures, and bar views of one or two of those columns chosen by
// clicking the headers.
//
// Every column has a code. Select Player and the Sell / Loan Players screens
// number them 1..11 (the skills keeping .. ball control in screen order, 11
// the season performance) with view 0 the plain table and header positions
// 1..11. The transfer and loan lists, whose view 0 is their club view, number
// views, codes and positions one higher (the saved game keeps their view in
// that numbering): the functions below take that `offset`, 0 or
// LIST_TABLE_OFFSET.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "shell/dos/input.h"

namespace vlm2 {

struct Player;

inline constexpr int SQUAD_TABLE_HEADERS = 11;
inline constexpr std::array<std::string_view, SQUAD_TABLE_HEADERS> SQUAD_TABLE_HEADER_TEXTS{
    "KP", "TA", "PS", "SH", "PC", "TH", "ST", "IN", "BC", "FT", "PF"};
// The column code each header names, left to right: codes and positions
// differ from TH to FT.
inline constexpr std::array<int32_t, SQUAD_TABLE_HEADERS> SQUAD_TABLE_HEADER_CODES{1, 2, 3, 4, 5, 7, 8, 9, 10, 6, 11};
// The transfer and loan lists' numbering: one higher.
inline constexpr int32_t LIST_TABLE_OFFSET = 1;

// A table's view: the code of the bar column shown (or the plain table's
// view code), the header position it was chosen by, and an optional second
// bar column (-1 none) with its header position (-1 none).
struct SquadTableView {
    int32_t view = 0;
    int32_t first_position = 0;
    int32_t second_column = -1;
    int32_t second_position = -1;
};

// A table's figure of the player by column code (offset 0): 1..10 the skills
// in screen order (KP .. BC), 11 the form rating; 0 for any other code.
int32_t squad_table_value(const Player& p, int32_t code);

// True while a bar view shows: the view is past the plain table's code.
inline bool squad_table_bars_shown(const SquadTableView& v, int32_t offset) { return v.view > offset; }

// A click on header k (0..10): its column is the view's own: with no second
// bar back to the plain table, with one the second becomes the only bar; it
// is the second bar's: that bar goes; with a bar view and no second bar it
// becomes the second bar; otherwise a bar view of that column alone.
void click_squad_table_header(SquadTableView& v, int k, int32_t offset);

// The eleven header bars, 20 pixels wide at x + 24 k from y, with their
// texts in the small font 11 pixels right of each bar's left edge: while a
// bar view shows, its columns' headers pressed and the others dimmed. The
// small font stays selected.
void draw_squad_table_headers(const SquadTableView& v, int32_t x, int32_t y, int32_t offset);

// A skill bar of a table row at y: raised, 3 pixels high in the middle of
// the row, `length` pixels from x.
void draw_raised_bar(int32_t x, int32_t y, int32_t length);

// --- The layout Select Player and the Sell / Loan Players screens share ---

inline constexpr int32_t SQUAD_TABLE_ROW_Y = 109, SQUAD_TABLE_ROW_STEP = 11;
inline constexpr int32_t SQUAD_TABLE_HEADER_Y = 84;
inline constexpr int32_t squad_table_header_x(int k) { return 189 + 24 * k; }
// The hot spot of header k (0..10, and 11 for "Age").
inline constexpr HotspotButton squad_table_header_hotspot(int k, int32_t id) {
    return {squad_table_header_x(k),
            SQUAD_TABLE_HEADER_Y,
            squad_table_header_x(k) + 20,
            SQUAD_TABLE_HEADER_Y + 18,
            id,
            NO_HOT_KEY};
}

// The screen up to the rows: the room picture and top bar, the panel with
// its bands and rules, the title, "Name", "Valuation", the header bars and
// "Age" after them (on a bar of its own when `age_bar`). The small font
// stays selected.
void draw_squad_table_frame(std::string_view title, const SquadTableView& v, bool age_bar);
// The cursor bar over row `row`.
void draw_squad_table_cursor(int32_t row);
// A row's figures at y: in the plain table the eleven values and the age,
// else the view's one or two bars from bar_y.
void draw_squad_table_figures(const Player& p, const SquadTableView& v, int32_t y, int32_t bar_y);

}  // namespace vlm2
