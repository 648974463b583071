// The skills table of the squad and market screens (see squad_table.h).
#include "squad/squad_table.h"

#include <algorithm>
#include <string>

#include "records/club_records.h"
#include "shell/dos/fonts.h"
#include "shell/dos/screen.h"
#include "shell/toolkit/nav_bar.h"
#include "shell/toolkit/text.h"
#include "shell/toolkit/widgets.h"

namespace vlm2 {

namespace {

// Draws the skills table and turns clicks on its header bars into a new view. The shared state is
// the caller's SquadTableView: click_squad_table_header changes it and the draw functions read it,
// so a click shows up once the caller draws again. Screens draw the frame first, then the cursor
// bar, then the names and figures, since each step paints over the one before. The click and
// header functions take codes with the list offset added, while the frame and the figures work
// with offset 0.
constexpr int32_t DIMMED_HEADER_COLOUR = 55;
constexpr int32_t CURSOR_COLOUR = 11;
constexpr int32_t BAR_FILL = 61, BAR_LIGHT = 54, BAR_DARK = 69, BAR_OUTLINE = 79;

}  // namespace

// Codes follow the skills' own order, not the header order. The FT header is the tenth bar but
// carries code 6, which reads entry 5 here, the fitness.
int32_t squad_table_value(const Player& p, int32_t code) {
    static constexpr std::array<int, 10> SKILL_OF_CODE{
        SKILL_KEEPING, SKILL_TACKLING, SKILL_PASSING, SKILL_SHOOTING,    SKILL_PACE,
        SKILL_FITNESS, SKILL_THROWING, SKILL_STAMINA, SKILL_INSPIRATION, SKILL_BALL_CONTROL};
    if (code == 11) return p.performance[STAT_TOTAL];
    if (code < 1 || code > 10) return 0;
    return p.skill(SKILL_OF_CODE[static_cast<std::size_t>(code - 1)]);
}

// With offset 0, from the plain table: clicking KP gives view 1 alone, clicking TH then adds code
// 7 at position 6 as second bar, and clicking KP again leaves TH as the only bar. k indexes the
// code table unchecked, so the "Age" hot spot's 11 must not be passed in.
void click_squad_table_header(SquadTableView& v, int k, int32_t offset) {
    const int32_t code = SQUAD_TABLE_HEADER_CODES[static_cast<std::size_t>(k)] + offset;
    const int32_t position = k + 1 + offset;
    if (code == v.view) {
        if (v.second_column == -1)
            v = SquadTableView{offset, offset, -1, -1};
        else
            v = SquadTableView{v.second_column, v.second_position, -1, -1};
    } else if (code == v.second_column) {
        // Column and position are cleared together; -1 in the column is what the other branches
        // test.
        v.second_column = v.second_position = -1;
    } else if (v.second_column == -1 && squad_table_bars_shown(v, offset)) {
        v.second_column = code;
        v.second_position = position;
    } else {
        // Reached from a view without bars, or when two bars are up and a third header is clicked:
        // both old bars go.
        v = SquadTableView{code, position, -1, -1};
    }
}

void draw_squad_table_headers(const SquadTableView& v, int32_t x, int32_t y, int32_t offset) {
    select_font(&newfont8);
    const bool bars = squad_table_bars_shown(v, offset);
    for (int k = 0; k < SQUAD_TABLE_HEADERS; ++k) {
        const int32_t code = SQUAD_TABLE_HEADER_CODES[static_cast<std::size_t>(k)] + offset;
        // Codes start at 1 + offset, so an empty second column (-1) matches no header.
        const bool shown = bars && (code == v.view || code == v.second_column);
        const int32_t left = x + 24 * k;
        if (shown)
            draw_button_bar_pressed(PLAIN_BUTTONS, left, y, left + 20);
        else
            draw_button_bar(PLAIN_BUTTONS, left, y, left + 20);
        set_colour(bars && !shown ? DIMMED_HEADER_COLOUR : DIALOG_TEXT_COLOUR);
        draw_text_centred(SQUAD_TABLE_HEADER_TEXTS[static_cast<std::size_t>(k)], left + 11, y + 5);
    }
}

void draw_raised_bar(int32_t x, int32_t y, int32_t length) {
    // A raised bar 3 pixels high in the middle of the row.
    const int32_t top = y + 4, bottom = y + 8;
    set_colour(BAR_OUTLINE);
    // A value of 0 still gets a narrow outline, so the row shows an empty bar rather than nothing.
    // The fill below needs a length of at least 1.
    draw_frame_rect(x - 1, top - 1, x + std::max(length, 1), bottom);
    if (length <= 0) return;
    set_colour(BAR_FILL);
    fill_rect(x, top, x + length - 1, bottom - 1);
    set_colour(BAR_LIGHT);
    draw_line(x, top, x + length - 1, top);
    set_colour(BAR_DARK);
    draw_line(x, bottom - 1, x + length - 1, bottom - 1);
}

void draw_squad_table_frame(std::string_view title, const SquadTableView& v, bool age_bar) {
    set_draw_target(0);
    // Without a picture the buffer keeps what it already holds, and the panel is drawn over that.
    if (const uint8_t* picture = picture_buffer()) copy_image_to_buffer(picture);
    draw_top_bar();
    select_font(&newfont);
    draw_panel(20, 55, 619, 454);
    // A solid ground, so that the office behind does not speak through the rows.
    set_colour(SOLID_PANEL_COLOUR);
    // The fill covers the same rectangle as the panel, so the rules and texts have to come after
    // it.
    fill_rect(20, 55, 619, 454);
    draw_hrule(21, 80, 618);
    draw_hrule(21, 105, 618);
    draw_hrule(21, 421, 618);
    draw_vrule(188, 106, 420);
    draw_vrule(478, 106, 420);
    set_colour(DIALOG_TEXT_COLOUR);
    draw_title_text_centred(title, 320, 62);
    draw_text("Name", 35, 88);
    draw_text_centred("Valuation", 546, 88);
    draw_squad_table_headers(v, squad_table_header_x(0), SQUAD_TABLE_HEADER_Y, 0);
    // "Age" stands after the skills; a click on it does nothing.
    const int32_t age_x = squad_table_header_x(SQUAD_TABLE_HEADERS);
    if (age_bar) draw_button_bar(PLAIN_BUTTONS, age_x, SQUAD_TABLE_HEADER_Y, age_x + 20);
    // Ages are not drawn in a bar view, so the heading is dimmed along with the headers not in
    // use.
    set_colour(squad_table_bars_shown(v, 0) ? DIMMED_HEADER_COLOUR : DIALOG_TEXT_COLOUR);
    draw_text_centred("Age", age_x + 11, SQUAD_TABLE_HEADER_Y + 5);
}

// A solid fill, so it must be drawn before the row's text. Row 2 gives top = 108 + 22 = 130 and
// reaches down to 140, just short of row 3 at 141.
void draw_squad_table_cursor(int32_t row) {
    set_colour(CURSOR_COLOUR);
    const int32_t top = SQUAD_TABLE_ROW_Y - 1 + SQUAD_TABLE_ROW_STEP * row;
    fill_rect(22, top, 617, top + 10);
}

void draw_squad_table_figures(const Player& p, const SquadTableView& v, int32_t y, int32_t bar_y) {
    if (v.view == 0) {
        // The figures in the 8-point font, a pixel lower to stand on the
        // name's line, so that a three-figure fitness keeps apart from its
        // neighbours in the 24-pixel columns.
        FontDescriptor* before = current_font();
        select_font(&newfont8);
        // Goes through the header codes, not 1 to 11, so each figure stands under its own header.
        for (int k = 0; k < SQUAD_TABLE_HEADERS; ++k)
            draw_text_right(std::to_string(squad_table_value(p, SQUAD_TABLE_HEADER_CODES[static_cast<std::size_t>(k)])),
                            208 + 24 * k, y + 1);
        draw_text_right(std::to_string(p.age), 208 + 24 * SQUAD_TABLE_HEADERS, y + 1);
        // The caller's font comes back, so the next row's name is not drawn in the small one.
        select_font(before);
    } else if (v.second_column == -1) {
        // Multiplying before dividing keeps the fraction: 50 gives 138 pixels. A value of 100
        // gives 277, ending at x = 470, left of the rule at 478.
        draw_raised_bar(194, bar_y, squad_table_value(p, v.view) * 277 / 100);
    } else {
        // Two bars share the same width: at 100 the first covers 194 to 327 and the second 337 to
        // 470.
        draw_raised_bar(194, bar_y, squad_table_value(p, v.view) * 134 / 100);
        draw_raised_bar(337, bar_y, squad_table_value(p, v.second_column) * 134 / 100);
    }
}

}  // namespace vlm2
