// The Team Selection screen, its name label and the substitution dialog.
#include "squad/team_selection.h"

#include <algorithm>
#include <cstdio>
#include <span>
#include <string_view>

#include "club/squad_membership.h"
#include "common/fixed_text.h"
#include "platform/host.h"
#include "platform/mouse.h"
#include "records/club_records.h"
#include "records/manager_slot.h"
#include "shell/dos/clock.h"
#include "shell/dos/fonts.h"
#include "shell/dos/input.h"
#include "shell/dos/pointer.h"
#include "shell/dos/screen.h"
#include "shell/toolkit/desk_state.h"
#include "shell/toolkit/message_box.h"
#include "shell/toolkit/nav_bar.h"
#include "shell/toolkit/printer.h"
#include "shell/toolkit/screen_codes.h"
#include "shell/toolkit/text.h"
#include "shell/toolkit/widgets.h"
#include "squad/bench_room.h"
#include "squad/match_bench.h"
#include "squad/player_card.h"
#include "squad/screen_exits.h"

namespace vlm2 {

namespace {

// Runs the squad table where a manager reorders players, compares their values as figures or bars,
// and makes substitutions during a match. team_selection_screen fills a Screen with the club and
// row count, and run_screen then turns input codes into button presses, cursor moves and label
// drags until done is set or the visit is left. The chosen columns and the row colours live
// outside Screen, so other entry points can read them. Drawing fills shared tables on the way:
// rows record their colours for the drag label and the substitution dialog, and headings record
// the edges that the column bars repeat.
void drag_label(int32_t row, bool held);

// The value columns chosen for comparison. This outlives a visit, so exits that should forget the
// choice call reset_skill_bar_selection. A first_code of 0 means no column is chosen, and a
// second_code of -1 means there is no second one.
SkillBarSelection selection;
// The text colour of each row as draw_row last set it. It starts at the dialog colour, so a label
// dragged before a row has been drawn still has a usable colour.
std::array<int32_t, SELECTION_ROWS> colours_of_rows = [] {
    std::array<int32_t, SELECTION_ROWS> c{};
    c.fill(DIALOG_TEXT_COLOUR);
    return c;
}();

// The four edge colours of each column's bar (outline, lit side, shaded
// side, outline), as its heading bar was last drawn: by column 1..12.
std::array<std::array<int32_t, 4>, 13> column_edge_colours{};

constexpr int32_t CURSOR_COLOUR = 11;
constexpr int32_t TABLE_GROUND_COLOUR = 2;
constexpr int32_t DIMMED_HEADING_COLOUR = 55;
constexpr int32_t BAR_FRAME_COLOUR = 79;
// Row r has its text at 124 + 11 * r, so row 3 is at y 157. The hit area starts one line higher,
// at 123, and row_at_pointer divides by the same step, so these values have to change together.
constexpr int32_t ROW_TOP = 124, ROW_STEP = 11;
constexpr int32_t ROWS_AREA_TOP = 123, ROWS_AREA_BOTTOM = 430;
// The table's ground ends here, above the panel's frame; the column bars run
// from under the headings' rule down to it.
constexpr int32_t TABLE_BOTTOM = 436, COLUMN_BARS_TOP = 123;
// A line of the heading bars from which their edge colours are taken.
constexpr int32_t COLUMN_EDGE_SAMPLE_Y = 112;
// The columns repeat every 24 pixels, while a heading bar spans 20 of them from its left edge. The
// remainder is the gap between neighbouring bars.
constexpr int32_t NAME_AREA_LEFT = 40, COLUMNS_LEFT = 188, COLUMNS_RIGHT = 476, COLUMN_WIDTH = 24;
// The countdown started by a press on a row. A second press on the same row while it is still
// above zero opens the player's card.
constexpr int32_t DOUBLE_CLICK_TICKS = 15;
constexpr int32_t SPEECH_USED_HIM = 143;
constexpr std::string_view TEXT_USED_HIM = "You've used him";
constexpr std::string_view SUSPENDED_NAME = "-----";
constexpr int32_t SCREEN_X1 = 18, SCREEN_Y1 = 68, SCREEN_X2 = 629, SCREEN_Y2 = 446;

// The buttons of the screen; the column headings follow as ids 101..112.
enum ButtonId : int32_t {
    BUTTON_SWAP = 1,
    BUTTON_VIEW,
    BUTTON_ASSISTANT,
    BUTTON_INJURIES,
    BUTTON_TEAM_TALK,
    BUTTON_START_MATCH,
    BUTTON_EXIT,
    BUTTON_PRINT,
    BUTTON_SORT,
    BUTTON_COLUMN = 100,
};
struct RightButton {
    int32_t id;
    int32_t y;
    const char* text;
};
constexpr int32_t RIGHT_X1 = 483, RIGHT_X2 = 615, RIGHT_CX = 549;
// What is drawn for the right-hand buttons. The hit areas are listed separately in BUTTONS, so a
// button that moves has to be changed in both. The nullptr label is filled in at drawing time,
// because it depends on whose turn it is.
constexpr std::array<RightButton, 7> RIGHT_BUTTONS{{
    {BUTTON_SWAP, 150, "Swap Position"},
    {BUTTON_VIEW, 190, "View"},
    {BUTTON_ASSISTANT, 230, "Asst Manager"},
    {BUTTON_INJURIES, 270, "Injuries"},
    {BUTTON_TEAM_TALK, 310, "Team Talk"},
    {BUTTON_START_MATCH, 350, nullptr},
    {BUTTON_EXIT, 412, "Exit"},
}};
constexpr int32_t SMALL_X1 = 513, SMALL_X2 = 585, SMALL_CX = 549, PRINT_Y = 74, SORT_Y = 100;

// Hit areas and hot keys, searched by both mouse and keyboard. The heading entries repeat
// column_left(k) to column_left(k) + 20 as plain numbers, for example 261 to 281 for column 4. The
// entry starting with -1 marks the end, so new buttons go before it.
constexpr std::array<HotspotButton, 22> BUTTONS{{
    {RIGHT_X1, 150, RIGHT_X2, 172, BUTTON_SWAP, 'S'},
    {RIGHT_X1, 190, RIGHT_X2, 212, BUTTON_VIEW, 'V'},
    {RIGHT_X1, 230, RIGHT_X2, 252, BUTTON_ASSISTANT, 'A'},
    {RIGHT_X1, 270, RIGHT_X2, 292, BUTTON_INJURIES, 'I'},
    {RIGHT_X1, 310, RIGHT_X2, 332, BUTTON_TEAM_TALK, 'F'},
    {RIGHT_X1, 350, RIGHT_X2, 372, BUTTON_START_MATCH, 'M'},
    {RIGHT_X1, 412, RIGHT_X2, 434, BUTTON_EXIT, 'X'},
    {SMALL_X1, PRINT_Y, SMALL_X2, PRINT_Y + 18, BUTTON_PRINT, 'P'},
    {SMALL_X1, SORT_Y, SMALL_X2, SORT_Y + 18, BUTTON_SORT, 'T'},
    {189, 99, 209, 121, BUTTON_COLUMN + 1, NO_HOT_KEY},
    {213, 99, 233, 121, BUTTON_COLUMN + 2, NO_HOT_KEY},
    {237, 99, 257, 121, BUTTON_COLUMN + 3, NO_HOT_KEY},
    {261, 99, 281, 121, BUTTON_COLUMN + 4, NO_HOT_KEY},
    {285, 99, 305, 121, BUTTON_COLUMN + 5, NO_HOT_KEY},
    {309, 99, 329, 121, BUTTON_COLUMN + 6, NO_HOT_KEY},
    {333, 99, 353, 121, BUTTON_COLUMN + 7, NO_HOT_KEY},
    {357, 99, 377, 121, BUTTON_COLUMN + 8, NO_HOT_KEY},
    {381, 99, 401, 121, BUTTON_COLUMN + 9, NO_HOT_KEY},
    {405, 99, 425, 121, BUTTON_COLUMN + 10, NO_HOT_KEY},
    {429, 99, 449, 121, BUTTON_COLUMN + 11, NO_HOT_KEY},
    {453, 99, 473, 121, BUTTON_COLUMN + 12, NO_HOT_KEY},
    {-1, 0, 0, 0, 0, NO_HOT_KEY},
}};

// Columns count from 1: column 1 starts at 189 and column 12 at 189 + 24 * 11 = 453.
constexpr int32_t column_left(int32_t k) { return 189 + COLUMN_WIDTH * (k - 1); }
constexpr int32_t column_centre(int32_t k) { return column_left(k) + 10; }

std::string name_of(const Player& p) {
    std::string s(text_of(p.surname));
    s += ", ";
    s += text_of(p.first_name);
    return s;
}

// The stored size is capped at the length of the squad table, so loops over slots stay inside it
// whatever the record holds.
int32_t bounded_squad_size(const Club& club) { return std::min<int32_t>(club.squad_size, SQUAD_MAX); }

// The squad's player at a slot, or null outside the squad or the table.
const Player* squad_player(const Club& club, int32_t slot) {
    // Both the slot and the player index found there are checked, because an index outside the
    // player table has to read as an empty place. Callers therefore have to expect null even for a
    // slot inside the squad.
    if (slot < 0 || slot >= bounded_squad_size(club)) return nullptr;
    const int32_t index = club.squad[static_cast<std::size_t>(slot)];
    const std::span<Player> table = players();
    if (index < 0 || static_cast<std::size_t>(index) >= table.size()) return nullptr;
    return &table[static_cast<std::size_t>(index)];
}

// The formation's counts of the current manager, bounded so that their
// lines stay within the ten outfield places.
void formation_counts(int32_t& defenders, int32_t& midfielders) {
    const Formation& f = current_slot().formation;
    // Defenders are capped first and midfielders get what is left of ten. Stored counts of 4 and 8
    // come out as 4 and 6, which leaves no attackers.
    defenders = std::min<int32_t>(f.defenders, 10);
    midfielders = std::min<int32_t>(f.midfielders, 10 - defenders);
}

// A player shows as unfit either when he is marked unavailable or when his fitness is under 30, so
// an available player with fitness 29 is still marked.
bool fit_to_show(const Player& p) { return p.available != 0 && p.skill(SKILL_FITNESS) >= 30; }

// The screen's own state for one visit.
struct Screen {
    bool in_match = false;
    int32_t club = 0;
    int32_t rows = 0;
    int32_t cursor = 0;
    std::array<int32_t, 2> old_cursors{-1, -1};
    bool sorting = false;
    bool faded_entry = true;  // the next full drawing presents with the fade
    bool done = false;
};

Club& club_of(const Screen& s) { return clubs[static_cast<std::size_t>(s.club)]; }

// The squad slot a row shows: in the order of the selected column while sorting.
int32_t slot_of_row(const Screen& s, int32_t row) {
    // The order is worked out afresh on each call, so it follows changes to the squad without
    // being stored. Before a column is chosen the rows keep plain squad order even though sorting
    // is on.
    if (!s.in_match && s.sorting && selection.first_code != 0) {
        const std::array<int16_t, SELECTION_ROWS> order = sort_squad_by_column(club_of(s), selection.first_code);
        return order[static_cast<std::size_t>(std::clamp(row, 0, SELECTION_ROWS - 1))];
    }
    return row;
}

// The row's player: the squad slot's, or in a match the line-up entry's.
const Player* row_player(const Screen& s, int32_t row) {
    // Outside a match the row first goes through the sort order, while in a match it indexes the
    // line-up directly. A negative index from the line-up means nobody is there and becomes null.
    if (!s.in_match) return squad_player(club_of(s), slot_of_row(s, row));
    const int32_t index = bench_row_player(row);
    return index >= 0 ? &players()[static_cast<std::size_t>(index)] : nullptr;
}

int32_t row_y(int32_t row) { return ROW_TOP + ROW_STEP * row; }

// One horizontal bar of a value in the category's colours.
void draw_value_bar(int32_t x, int32_t y, int32_t length, const LineColour& c) {
    // The frame ends three pixels past the value's length and is held at the table's right edge.
    // With x 194 and length 50 the frame runs from 192 to 247 and the fill from 194 to 243.
    const int32_t right = std::min(x + 3 + length, COLUMNS_RIGHT);
    set_colour(BAR_FRAME_COLOUR);
    draw_frame_rect(x - 2, y, right, y + 8);
    // A zero value keeps its small empty frame, so the row still shows that there is a value to
    // read.
    if (length <= 0) return;
    const int32_t end = std::min(x + length - 1, right - 2);
    set_colour(c.fill);
    fill_rect(x, y + 2, end, y + 6);
    set_colour(c.text);
    draw_line(x, y + 2, end, y + 2);
    draw_line(x, y + 2, x, y + 6);
    set_colour(c.dark);
    draw_line(x, y + 6, end, y + 6);
    draw_line(end, y + 2, end, y + 6);
}

// Draws one row over ground that is already prepared; it clears nothing itself apart from painting
// the cursor's highlight. Old text would show through if the caller had not restored the ground
// first.
void draw_row(const Screen& s, int32_t row) {
    if (row < 0 || row >= s.rows) return;
    const int32_t y = row_y(row);
    if (row == s.cursor) {
        set_colour(CURSOR_COLOUR);
        fill_rect(22, y - 2, COLUMNS_RIGHT, y + 8);
    }
    const Player* p = row_player(s, row);
    // The line colour depends on the squad slot, not on the row's place on screen, so a sorted
    // table still shows which line each player belongs to.
    const int32_t slot = s.in_match ? row : slot_of_row(s, row);
    int32_t defenders = 0, midfielders = 0;
    formation_counts(defenders, midfielders);
    const LineColour& lc = LINE_COLOURS[static_cast<std::size_t>(line_category(slot, defenders, midfielders))];
    // Stored before the early returns below, so the colour is up to date even for a row that shows
    // no player.
    colours_of_rows[static_cast<std::size_t>(row)] = lc.text;
    if (!p) return;
    // A row whose player has left the pitch keeps its highlight and its stored colour but gets no
    // name or values.
    if (s.in_match && bench_row_off_pitch(row)) return;
    select_font(&newfont8);
    set_colour(lc.text);

    // The name, clipped at the values.
    const ClipRect saved = clip_rect();
    set_clip_rect(NAME_AREA_LEFT, y - 2, 190, y + 10);
    draw_text(s.in_match && p->matches_banned != 0 ? std::string(SUSPENDED_NAME) : name_of(*p), 50, y);
    // The saved right and bottom lie one past the last pixel, while set_clip_rect takes the last
    // pixel itself, hence the - 1. Without it the clip area would grow by one with each save and
    // restore.
    set_clip_rect(saved.left, saved.top, saved.right - 1, saved.bottom - 1);

    // The number column.
    std::string mark;
    // Both cases put a ban before an injury. They differ in the number: the squad list shows the
    // slot's place or a reserve mark, while a match shows the shirt.
    if (!s.in_match)
        mark = team_row_mark(*p, slot);
    else if (p->matches_banned != 0)
        mark = "Bn";
    else if (!fit_to_show(*p))
        mark = "In";
    else
        mark = std::to_string(bench_row_shirt(row));
    draw_text_centred(mark, 35, y);

    // Bars replace the figures once a column is chosen. While sorting, the chosen column sets the
    // order instead and the figures stay visible.
    const bool bars = !s.sorting && selection.first_code != 0;
    if (!bars) {
        // Figures are right-aligned at 208 + 24 * (k - 1), which is one pixel inside the right
        // edge of column k's bar. The twelfth column is handled apart, because it holds the age or
        // the match rating.
        for (int32_t k = 1; k <= 11; ++k)
            draw_text_right(std::to_string(team_column_value(*p, TEAM_COLUMNS[static_cast<std::size_t>(k)].code)),
                            208 + COLUMN_WIDTH * (k - 1), y);
        if (!s.in_match)
            draw_text_right(std::to_string(p->age), 472, y);
        else if (match_state.minute < 40)
            draw_text_right("--", 472, y);
        else
            draw_text_right(std::to_string(bench_row_rating(row)), 472, y);
        return;
    }
    auto value_of = [&](int32_t code) {
        // The last column's value comes from the line-up row rather than the player record, so it
        // is answered here. Outside a match it counts as 0.
        return code == LAST_COLUMN_CODE ? (s.in_match ? bench_row_rating(row) : 0) : team_column_value(*p, code);
    };
    const bool two = selection.second_code != -1;
    // One chosen column may use the whole width, while two share it. At value 100 a single bar's
    // frame ends at 194 + 3 + 277 = 474, and the second of two also ends at 337 + 3 + 134 = 474,
    // both inside the table's edge at 476.
    draw_value_bar(194, y, skill_bar_length(value_of(selection.first_code), two), lc);
    if (two) draw_value_bar(337, y, skill_bar_length(value_of(selection.second_code), true), lc);
}

// The age column has a heading but no bar, since it cannot be chosen; in a match the twelfth
// column can be.
int32_t column_bar_count(const Screen& s) { return s.in_match ? 12 : 11; }

// The column bars below their headings, from y top to y bottom: each bar's
// own edges (outline, lit and shaded side), as its heading draws them,
// carried down the table beside the values.
void draw_column_bars(const Screen& s, int32_t top, int32_t bottom) {
    // The range is cut to the table, so a band that reaches up to the heading rule does not get
    // column edges drawn over it.
    top = std::max(top, COLUMN_BARS_TOP);
    bottom = std::min(bottom, TABLE_BOTTOM);
    if (top > bottom) return;
    for (int32_t k = 1; k <= column_bar_count(s); ++k) {
        const int32_t x1 = column_left(k), x2 = column_left(k) + 20;
        const std::array<int32_t, 4> xs{x1, x1 + 1, x2 - 1, x2};
        for (std::size_t e = 0; e < xs.size(); ++e) {
            set_colour(column_edge_colours[static_cast<std::size_t>(k)][e]);
            draw_line(xs[e], top, xs[e], bottom);
        }
    }
}

// The table's ground between y top and y bottom, as a full drawing leaves
// it under the rows: the plain dark ground, the rule under the headings and
// the column bars.
void draw_table_ground(const Screen& s, int32_t top, int32_t bottom) {
    const ClipRect saved = clip_rect();
    set_clip_rect(22, top, COLUMNS_RIGHT, bottom);
    set_colour(TABLE_GROUND_COLOUR);
    fill_rect(22, top, COLUMNS_RIGHT, bottom);
    // Drawn for every band and left to the clip area, which drops it where the band lies below the
    // rule.
    draw_hrule(22, 121, COLUMNS_RIGHT);
    draw_column_bars(s, top, bottom);
    set_clip_rect(saved.left, saved.top, saved.right - 1, saved.bottom - 1);
}

void draw_column_headings(const Screen& s) {
    // The bars are drawn and sampled before the heading text goes on. A pressed bar can have other
    // edge colours than a raised one, so sampling again here is what carries a new choice down the
    // table. This has to run before draw_column_bars.
    for (int32_t k = 1; k <= column_bar_count(s); ++k) {
        const bool chosen = k == selection.first_column || k == selection.second_column;
        if (chosen)
            draw_button_bar_pressed(PLAIN_BUTTONS, column_left(k), 99, column_left(k) + 20);
        else
            draw_button_bar(PLAIN_BUTTONS, column_left(k), 99, column_left(k) + 20);
        // The bar's edges as drawn, which the column carries down the table.
        const int32_t x1 = column_left(k), x2 = column_left(k) + 20;
        column_edge_colours[static_cast<std::size_t>(k)] = {
            read_pixel(x1, COLUMN_EDGE_SAMPLE_Y), read_pixel(x1 + 1, COLUMN_EDGE_SAMPLE_Y),
            read_pixel(x2 - 1, COLUMN_EDGE_SAMPLE_Y), read_pixel(x2, COLUMN_EDGE_SAMPLE_Y)};
    }
    select_font(&newfont8);
    const bool two = selection.second_code != -1;
    for (int32_t k = 1; k <= 12; ++k) {
        const char* heading = k == 12 ? (s.in_match ? "MT" : "AGE") : TEAM_COLUMNS[static_cast<std::size_t>(k)].heading;
        const bool chosen = k == selection.first_column || k == selection.second_column;
        // Once a column is chosen the others are dimmed, so the bright headings name the bars in
        // the rows.
        bool dimmed = selection.first_code != 0 && !chosen;
        if (k == 12 && !s.in_match && selection.first_code != 0) dimmed = true;
        set_colour(dimmed ? DIMMED_HEADING_COLOUR : DIALOG_TEXT_COLOUR);
        int32_t cx = column_centre(k);
        // With two columns chosen their headings are nudged off centre, the first one pixel left
        // and the second two pixels right.
        if (two && k == selection.first_column) cx -= 1;
        if (two && k == selection.second_column) cx += 2;
        draw_text_centred(heading, cx, 104);
    }
}

void draw_buttons(const Screen& s) {
    select_font(&newfont);
    for (const RightButton& b : RIGHT_BUTTONS) {
        const char* text = b.text;
        // The last manager in turn starts the match and the others hand over. With two managers,
        // manager 0 sees Next Manager and manager 1 sees Start Match.
        if (b.id == BUTTON_START_MATCH) text = current_manager >= manager_count - 1 ? "Start Match" : "Next Manager";
        set_colour(DIALOG_TEXT_COLOUR);
        draw_button(DIALOG_BUTTONS, RIGHT_X1, b.y, RIGHT_X2, text, RIGHT_CX, b.y + 4);
        // Shading marks the buttons that do nothing at the moment, so this condition has to agree
        // with the refusals in press and swap_position.
        const bool shaded =
            (b.id == BUTTON_SWAP && s.sorting) || (s.in_match && b.id >= BUTTON_VIEW && b.id <= BUTTON_START_MATCH);
        if (shaded) shade_rect(RIGHT_X1 - 1, b.y - 1, RIGHT_X2 + 1, b.y + 21);
    }
    if (!s.in_match) {
        set_colour(DIALOG_TEXT_COLOUR);
        draw_button(SMALL_BUTTONS, SMALL_X1, PRINT_Y, SMALL_X2, "Print", SMALL_CX, PRINT_Y + 3);
        if (s.sorting)
            draw_button_pressed(SMALL_BUTTONS, SMALL_X1, SORT_Y, SMALL_X2, "Sort", SMALL_CX, SORT_Y + 3);
        else
            draw_button(SMALL_BUTTONS, SMALL_X1, SORT_Y, SMALL_X2, "Sort", SMALL_CX, SORT_Y + 3);
    }
}

// The whole screen, presented with the fade after entry and the player card.
void draw_screen(Screen& s) {
    // The drawing order matters from here on: background, panel and dark ground first, then
    // headings, whose edge colours the column bars need, then rows over the bars. The vertical
    // rule comes last because the cursor's highlight crosses it.
    set_draw_target(0);
    if (const uint8_t* picture = picture_buffer()) copy_image_to_buffer(picture);
    if (!s.in_match) draw_top_bar();
    copy_target_to_buffer_b();
    draw_panel(SCREEN_X1, SCREEN_Y1, 623, 440);
    // The table on a plain dark ground, so that every line's colour reads.
    set_colour(TABLE_GROUND_COLOUR);
    fill_rect(22, 98, COLUMNS_RIGHT, TABLE_BOTTOM);
    draw_hrule(SCREEN_X1 + 2, 96, 621);
    draw_hrule(22, 121, COLUMNS_RIGHT);
    set_colour(DIALOG_TEXT_COLOUR);
    std::string title = "Team Selection";
    if (s.in_match) {
        title += " - ";
        title += text_of(club_of(s).name);
    }
    draw_title_text_centred(title, 320, 77);
    select_font(&newfont8);
    set_colour(DIALOG_TEXT_COLOUR);
    draw_text_centred("No.", 35, 104);
    draw_text("Player", 50, 104);
    draw_column_headings(s);
    draw_buttons(s);
    draw_column_bars(s, COLUMN_BARS_TOP, TABLE_BOTTOM);
    for (int32_t r = 0; r < s.rows; ++r) draw_row(s, r);
    draw_vrule(COLUMNS_LEFT, 121, TABLE_BOTTOM);
    // The fade is used once and then switched off, so later redraws present just the panel's area.
    // view_player switches it on again after the player card has covered the screen.
    if (s.faded_entry) {
        show_room_screen();
        s.faded_entry = false;
    } else {
        present_rect(SCREEN_X1, SCREEN_Y1, SCREEN_X2, SCREEN_Y2);
    }
}

// The rows the cursor left and the new cursor row, each with the row above
// it, which the highlight overlaps: each on the table's own ground. A row's
// band runs from the line under the row above (whose descenders reach it)
// to its own descenders; the first row's takes in the rule above it too.
void redraw_cursor_rows(Screen& s, int32_t previous) {
    // The grounds are all restored before a row is drawn, since clearing one band after drawing
    // its neighbour would cut into that neighbour. Moving from row 3 to 4 visits rows 2, 3, 3 and
    // 4; the repeat is harmless.
    for (int32_t row : {previous - 1, previous, s.cursor - 1, s.cursor}) {
        if (row < 0 || row >= s.rows) continue;
        const int32_t y = row_y(row);
        draw_table_ground(s, row == 0 ? y - 2 : y - 1, y + 9);
    }
    for (int32_t row : {previous - 1, previous, s.cursor - 1, s.cursor}) draw_row(s, row);
    // The bands and the highlight both run across this rule, so it has to be put back after the
    // rows.
    draw_vrule(COLUMNS_LEFT, 121, TABLE_BOTTOM);
    present_rect(SCREEN_X1, SCREEN_Y1, SCREEN_X2, SCREEN_Y2);
}

// The row under the pointer, or -1.
int32_t row_at_pointer(const Screen& s) {
    const PointerState& p = pointer_state();
    if (p.y < ROWS_AREA_TOP || p.y > ROWS_AREA_BOTTOM || p.x < 22 || p.x > COLUMNS_RIGHT) return -1;
    // For example, y 150 gives (150 - 123) / 11 = 2, the third row. A spot below the last filled
    // row gives -1 rather than the nearest row.
    const int32_t row = (p.y - ROWS_AREA_TOP) / ROW_STEP;
    return row < s.rows ? row : -1;
}

// The column area under the pointer: 0 the name, 1..12 the values.
int32_t column_at_pointer(const Screen& s) {
    const int32_t x = pointer_state().x;
    if (x < COLUMNS_LEFT) return 0;
    // The right edge needs the limit: x 476 would give 1 + 288 / 24 = 13. Outside a match the age
    // column counts as the name area, because there are no bars to choose for it.
    const int32_t area = std::min<int32_t>(1 + (x - COLUMNS_LEFT) / COLUMN_WIDTH, 12);
    return area == 12 && !s.in_match ? 0 : area;
}

void show_used_him(bool redraw, Screen& s) {
    select_font(&newfont);
    message_box_with_speech(TEXT_USED_HIM, SPEECH_USED_HIM);
    if (redraw) draw_screen(s);
}

// The substitution rules of a drag in a match; p is the dragged row + 1;
// held: the label was picked up by a press still held, and its release drops it.
void swap_in_match(Screen& s, int32_t p, bool held) {
    MatchState& m = match_state;
    // Picks the manager's side in the per-side substitution tables; a value other than 1 falls to
    // side 0.
    const std::size_t side = match_bench().side == 1 ? 1 : 0;
    const bool p_sub = p >= 12 && p <= 14;
    const bool three_made = m.substitutions_made[side] >= MAX_SUBSTITUTIONS;
    // Rows here count from 1, so 12 to 14 are the bench and map to entries 0 to 2 of
    // substitutes_used. Other rows give false, which also keeps the index in range.
    auto used = [&](int32_t row1) {
        return row1 >= 12 && row1 <= 14 && m.substitutes_used[side][static_cast<std::size_t>(row1 - 12)] != 0;
    };
    // With no substitutions left a bench player is refused before he can be picked up. Pitch
    // players may still be dragged, to change places or to be taken off.
    if (three_made && p_sub) {
        show_used_him(false, s);
        return;
    }
    if (used(p)) {
        show_used_him(true, s);
        return;
    }
    if (!p_sub && bench_row_off_pitch(p - 1)) return;

    // drag_label puts the room picture back in place of the panel and returns nothing. The drop is
    // therefore read from the pointer, and each path below has to end in draw_screen.
    drag_label(p - 1, held);
    const int32_t drop = row_at_pointer(s);
    // A drop outside the table or below the bench cancels the move.
    if (drop < 0 || drop + 1 > 14) {
        draw_screen(s);
        return;
    }
    const int32_t t = drop + 1;
    const bool t_sub = t >= 12 && t <= 14;
    const int32_t dragged = bench_row_player(p - 1);
    const bool unfit = dragged >= 0 && players()[static_cast<std::size_t>(dragged)].available == 0;
    // An unavailable player dropped on the bench with no substitutions left goes off without a
    // replacement, and no question is asked.
    if (!p_sub && t_sub && three_made && unfit) {
        substitution_ops().take_player_off(p - 1);
    } else if (p_sub && t_sub) {
        // Two substitutes cannot change places.
    } else if (used(p) || used(t)) {
        show_used_him(false, s);
    } else if (p != t && substitution_dialog(p - 1, t - 1) == 1) {
        if (substitution_ops().make_substitution(p - 1, t - 1, 1) == 1) {
            // The bench place is marked used after the substitution has reported success, so a
            // declined or failed one can be tried again. A swap between two pitch rows matches
            // none of these numbers and marks nothing.
            for (int32_t row1 : {12, 13, 14})
                if (p == row1 || t == row1) {
                    m.substitutes_used[side][static_cast<std::size_t>(row1 - 12)] = 1;
                    break;
                }
        }
    }
    draw_screen(s);
}

void swap_position(Screen& s, bool held) {
    // A sorted row does not stand for the squad slot of the same number, so swapping by row would
    // move the wrong players.
    if (s.sorting) return;
    if (s.in_match) {
        swap_in_match(s, s.cursor + 1, held);
        return;
    }
    drag_label(s.cursor, held);
    const int32_t drop = row_at_pointer(s);
    if (drop >= 0 && drop != s.cursor) {
        swap_squad_slots(s.cursor, drop);
        // The cursor follows the dragged player to his new slot. Dropping him on his own row or
        // outside the table changes no slots.
        s.cursor = drop;
    } else if (drop >= 0) {
        s.cursor = drop;
    }
    draw_screen(s);
}

void view_player(Screen& s) {
    const int32_t slot = slot_of_row(s, s.cursor);
    DeskState& desk = desk_state();
    // Taken before the card opens, because the check afterwards compares the desk with these
    // values to tell whether the card led on to another screen.
    const int32_t own_room = desk.room, own_hotspot = desk.hotspot;
    player_card(slot, CARD_MODE_OWN, CARD_CONTEXT_PLAIN);
    // The count is read again because the card can shorten the squad, and a cursor left on the old
    // last row would point at nobody.
    s.rows = bounded_squad_size(club_of(s));
    // The player may have left the squad from his card.
    if (s.cursor >= s.rows && s.cursor > 0) --s.cursor;
    if (card_left_for_another_screen(own_room, own_hotspot)) {
        reset_skill_bar_selection();
        s.done = true;
        return;
    }
    s.faded_entry = true;
    draw_screen(s);
}

// Works as a toggle. From nothing, clicking columns 3 and 5 compares both; clicking 3 again leaves
// 5 alone, and clicking 5 again clears the choice. With two chosen, a third column starts over by
// itself. While sorting, a new column replaces the old one, as just one can set the order.
void click_heading(Screen& s, int32_t k) {
    if (k == 12 && !s.in_match) return;
    const int32_t c = TEAM_COLUMNS[static_cast<std::size_t>(k)].code;
    SkillBarSelection& sel = selection;
    if (c == sel.first_code) {
        if (sel.second_code == -1) {
            sel = SkillBarSelection{};
        } else {
            // Removing the first column moves the second into its place, so a lone choice is held
            // in the first fields, where the drawing and sorting code looks for it.
            sel.first_code = sel.second_code;
            sel.first_column = sel.second_column;
            sel.second_code = sel.second_column = -1;
        }
    } else if (c == sel.second_code) {
        sel.second_code = sel.second_column = -1;
    } else if (!s.sorting) {
        if (sel.first_code == 0 || sel.second_code != -1) {
            sel.first_code = c;
            sel.first_column = k;
            sel.second_code = sel.second_column = -1;
        } else {
            sel.second_code = c;
            sel.second_column = k;
        }
    } else {
        sel.first_code = c;
        sel.first_column = k;
    }
    draw_screen(s);
}

// A press on a button of the table (or its hot key).
void press(Screen& s, int32_t id) {
    DeskState& desk = desk_state();
    const ScreenCodes& codes = SCREEN_CODES;
    if (id > BUTTON_COLUMN) {
        click_heading(s, id - BUTTON_COLUMN);
        return;
    }
    // Hot keys and the mouse both arrive here, so a shaded button has to be refused at this point
    // as well as drawn dimmed.
    if (s.in_match && id >= BUTTON_VIEW && id <= BUTTON_START_MATCH) return;
    if (s.in_match && (id == BUTTON_PRINT || id == BUTTON_SORT)) return;
    for (const RightButton& b : RIGHT_BUTTONS)
        if (b.id == id && !(id == BUTTON_SWAP && s.sorting)) {
            select_font(&newfont);
            set_colour(DIALOG_TEXT_COLOUR);
            const char* text = b.text;
            if (id == BUTTON_START_MATCH) text = current_manager >= manager_count - 1 ? "Start Match" : "Next Manager";
            press_button_centred(DIALOG_BUTTONS, RIGHT_X1, b.y, RIGHT_X2, text, RIGHT_CX, b.y + 4);
        }
    switch (id) {
        case BUTTON_SWAP:
            // The label is picked up with no button held, so the next left press drops it.
            swap_position(s, false);
            break;
        case BUTTON_VIEW:
            view_player(s);
            break;
        case BUTTON_ASSISTANT:
            // Leaving works by storing the next screen's code on the desk and ending the loop. The
            // column choice is kept on this exit and the next two, whereas Exit and Start Match
            // reset it.
            desk.hotspot = codes.assistant_menu;
            s.done = true;
            break;
        case BUTTON_INJURIES:
            desk.hotspot = codes.injuries;
            desk.follow_up_hotspot = codes.team_selection;
            s.done = true;
            break;
        case BUTTON_TEAM_TALK:
            desk.hotspot = codes.team_talk;
            s.done = true;
            break;
        case BUTTON_START_MATCH:
            reset_skill_bar_selection();
            end_turn_from_changing_room(ROOM_BENCH);
            s.done = true;
            break;
        case BUTTON_EXIT:
            reset_skill_bar_selection();
            s.done = true;
            break;
        case BUTTON_PRINT:
            print_list(team_list_lines(s.club));
            draw_screen(s);
            break;
        case BUTTON_SORT:
            s.sorting = !s.sorting;
            // The choice means bars in one mode and the sort order in the other, so it is cleared
            // whenever the mode changes.
            selection = SkillBarSelection{};
            draw_screen(s);
            break;
        default:
            break;
    }
}

// After a left press on a row: true when the button is held while the
// pointer leaves the row (the player drags the row's name label), false
// when it is let go first.
bool press_carried_off_row(const Screen& s, int32_t row) {
    for (;;) {
        // The button's state is read directly as well as through the input codes, so the wait ends
        // even if the release event was taken elsewhere.
        if ((platform::mouse_status().buttons & 1) == 0) return false;
        if (row_at_pointer(s) != row) return true;
        if (poll_input() == INPUT_LEFT_RELEASE) return false;
    }
}

void left_press_on_row(Screen& s, int32_t row) {
    if (s.in_match && row >= BENCH_ROWS) return;
    if (!s.in_match) {
        // The first press has already moved the cursor here, so the same row within the countdown
        // counts as a double click. Clearing the countdown keeps a third press from counting as
        // another one.
        if (row == s.cursor && clock_state().countdown > 0) {
            clock_state().countdown = 0;
            view_player(s);
            return;
        }
        clock_state().countdown = DOUBLE_CLICK_TICKS;
    }
    const int32_t area = column_at_pointer(s);
    // While the figures are shown, a press on a value chooses its column and switches to bars
    // instead of starting a drag. Presses on the name, or once bars are shown, go on to the drag
    // below.
    if (!s.sorting && selection.first_code == 0 && area > 0) {
        selection.first_code = TEAM_COLUMNS[static_cast<std::size_t>(area)].code;
        selection.first_column = area;
        selection.second_code = selection.second_column = -1;
        s.cursor = row;
        draw_screen(s);
        return;
    }
    const int32_t previous = s.cursor;
    s.cursor = row;
    // The new cursor row has to be on screen before the wait for a drag, since the label is drawn
    // over a copy of the current picture.
    redraw_cursor_rows(s, previous);
    if (press_carried_off_row(s, row)) swap_position(s, true);
}

// Handles one input code at a time. Keys are the positive codes and are dealt with first, so the
// mouse codes tested further down must not be positive.
void run_screen(Screen& s) {
    draw_screen(s);
    while (!s.done) {
        int32_t code = poll_input();
        if (!s.in_match) {
            // The icon bar sees the input before the table does, but not in a match, where the top
            // bar is not drawn either.
            if (icon_bar_keeping_room(code)) {
                reset_skill_bar_selection();
                return;
            }
        }
        if (code == KEY_ESC) {
            reset_skill_bar_selection();
            return;
        }
        if (code == KEY_UP || code == KEY_DOWN) {
            const int32_t previous = s.cursor;
            if (code == KEY_UP && s.cursor > 0) --s.cursor;
            if (code == KEY_DOWN && s.cursor < s.rows - 1) ++s.cursor;
            // Empties the waiting input, so key repeats queued during the redraw do not carry the
            // cursor further after the key is let go.
            drain_input();
            if (s.cursor != previous) redraw_cursor_rows(s, previous);
            continue;
        }
        if (code > 0) {
            const int32_t id = find_button_by_key(code, BUTTONS.data());
            if (id > 0) press(s, id);
            continue;
        }
        if (code == INPUT_LEFT_PRESS) {
            // Buttons are tried before rows; a press that hits neither is ignored.
            const int32_t id = hit_button_table(BUTTONS.data());
            if (id > 0) {
                press(s, id);
                continue;
            }
            const int32_t row = row_at_pointer(s);
            if (row >= 0) left_press_on_row(s, row);
            continue;
        }
        if (code == INPUT_RIGHT_PRESS) {
            const int32_t row = row_at_pointer(s);
            if (row < 0 || (s.in_match && row >= BENCH_ROWS)) continue;
            const int32_t previous = s.cursor;
            s.cursor = row;
            if (previous != row) redraw_cursor_rows(s, previous);
            // A right press picks the label up without needing to be held, so it travels with the
            // pointer until the next left press.
            swap_position(s, false);
        }
    }
}

}  // namespace

SkillBarSelection& skill_bar_selection() { return selection; }
void reset_skill_bar_selection() { selection = SkillBarSelection{}; }

std::array<int32_t, SELECTION_ROWS>& row_colours() { return colours_of_rows; }
void reset_row_colours() { colours_of_rows.fill(DIALOG_TEXT_COLOUR); }

// With four defenders and four midfielders, slot 0 is the goalkeeper, 1 to 4 defend, 5 to 8 are
// midfield, 9 and 10 attack, 11 to 13 are substitutes and the rest are reserves. The counts are
// limited again here because callers may pass unbounded ones.
int32_t line_category(int32_t slot, int32_t defenders, int32_t midfielders) {
    defenders = std::clamp<int32_t>(defenders, 0, 10);
    midfielders = std::clamp<int32_t>(midfielders, 0, 10 - defenders);
    if (slot <= 0) return LINE_GOALKEEPER;
    if (slot <= defenders) return LINE_DEFENDER;
    if (slot <= defenders + midfielders) return LINE_MIDFIELDER;
    if (slot <= 10) return LINE_ATTACKER;
    if (slot <= 13) return LINE_SUBSTITUTE;
    return LINE_RESERVE;
}

// Codes 1 to 10 read a skill directly and the form code reads the performance total. Other codes
// give 0, so the age and match rating have to be supplied by the caller.
int32_t team_column_value(const Player& player, int32_t code) {
    if (code >= 1 && code <= 10) return player.skill(code);
    if (code == FORM_RATING_CODE) return player.performance[STAT_TOTAL];
    return 0;
}

// The checks run in order of importance: a banned player shows his ban even if he is also unfit,
// and either hides the number. Slots count from 0, so slot 13 shows 14 and slot 14 is the first
// reserve.
std::string team_row_mark(const Player& player, int32_t slot) {
    if (player.matches_banned != 0) return "Bn";
    if (!fit_to_show(player)) return "In";
    if (slot >= 14) return "R";
    return std::to_string(slot + 1);
}

// Returns squad slots from the highest value to the lowest; the squad itself is not changed.
// Entries past the squad's size keep their own number. The array has to be at least as long as
// SQUAD_MAX for the swaps to stay inside it.
std::array<int16_t, SELECTION_ROWS> sort_squad_by_column(const Club& club, int32_t code) {
    std::array<int16_t, SELECTION_ROWS> order{};
    for (int16_t k = 0; k < SELECTION_ROWS; ++k) order[static_cast<std::size_t>(k)] = k;
    const int32_t count = bounded_squad_size(club);
    auto value = [&](int16_t slot) {
        const Player* p = squad_player(club, slot);
        // An empty place counts as 0, so it sinks towards the end and needs no special case in the
        // sort.
        return p ? team_column_value(*p, code) : 0;
    };
    for (int32_t i = 0; i < count; ++i)
        for (int32_t j = 0; j < count - 1 - i; ++j)
            if (value(order[static_cast<std::size_t>(j)]) < value(order[static_cast<std::size_t>(j + 1)]))
                std::swap(order[static_cast<std::size_t>(j)], order[static_cast<std::size_t>(j + 1)]);
    return order;
}

std::vector<std::string> team_list_lines(int32_t club_index) {
    std::vector<std::string> lines;
    // A club number out of range gives an empty list, without even the headings.
    if (club_index < 0 || club_index >= ALL_CLUBS) return lines;
    const Club& club = clubs[static_cast<std::size_t>(club_index)];
    char line[160];
    std::snprintf(line, sizeof line, " Team List For %s\n", std::string(text_of(club.name)).c_str());
    lines.emplace_back(line);
    lines.emplace_back(" No Name                            KP TA PS SH PC TH ST IN BC FIT PF AGE");
    for (int32_t slot = 0; slot < bounded_squad_size(club); ++slot) {
        const Player* p = squad_player(club, slot);
        // Empty places are left out, so the printed numbers can skip; each number still comes from
        // the slot, not from the line count.
        if (!p) continue;
        // The name is cut to its column so that the values stay aligned.
        const std::string name = name_of(*p).substr(0, 27);
        // The field widths line up with the heading line above, so a change to one needs the same
        // change in the other. snprintf cuts a line that would not fit the buffer.
        std::snprintf(line, sizeof line, " %-2s %-27s     %2d %2d %2d %2d %2d %2d %2d %2d %2d %3d %2d  %2d",
                      team_row_mark(*p, slot).c_str(), name.c_str(), p->skill(SKILL_KEEPING), p->skill(SKILL_TACKLING),
                      p->skill(SKILL_PASSING), p->skill(SKILL_SHOOTING), p->skill(SKILL_PACE), p->skill(SKILL_THROWING),
                      p->skill(SKILL_STAMINA), p->skill(SKILL_INSPIRATION), p->skill(SKILL_BALL_CONTROL),
                      p->skill(SKILL_FITNESS), p->performance[STAT_TOTAL], p->age);
        lines.emplace_back(line);
    }
    return lines;
}

// Scales a value out of 100 to pixels, rounding down: 65 gives 180 for a single column and 87 when
// two share the width.
int32_t skill_bar_length(int32_t value, bool two_columns) { return value * (two_columns ? 134 : 277) / 100; }

void team_selection_screen() {
    DeskState& desk = desk_state();
    // Cleared on entry, so a code found here afterwards was set during this visit.
    desk.hotspot = 0;
    Screen s;
    s.in_match = match_bench().in_match != 0;
    if (s.in_match) {
        // The club number is forced into range before it is used as an index; the rows then come
        // from the fixed line-up in a match and from the squad's size otherwise.
        s.club = std::clamp<int32_t>(bench_club(), 0, ALL_CLUBS - 1);
        s.rows = BENCH_ROWS;
    } else {
        s.club = std::clamp<int32_t>(current_slot().club, 0, ALL_CLUBS - 1);
        s.rows = bounded_squad_size(club_of(s));
    }
    // A click made before the screen opened must not pair with the first press here as a double
    // click.
    clock_state().countdown = 0;
    run_screen(s);
}

namespace {

// The name label's drag; held: it was picked up by a press still held, and
// the button's release drops it as a press would.
void drag_label(int32_t row, bool held) {
    const bool in_match = match_bench().in_match != 0;
    set_draw_target(0);
    // Keeps a copy of the finished screen in buffer B, from which the area under the label is
    // restored as it moves.
    copy_target_to_buffer_b();
    std::string text;
    int32_t colour = DIALOG_TEXT_COLOUR;
    static constexpr std::array<const char*, 4> FIXED{"Select Captain", "Select Free Kick Taker", "Select Corner Taker",
                                                      "Select Penalty Taker"};
    // Rows -1 to -4 stand for fixed prompts instead of players; -1 maps to entry 0 and -4 to entry
    // 3.
    if (row <= -1 && row >= -4) {
        text = FIXED[static_cast<std::size_t>(-row - 1)];
    } else if (row >= 0 && row < SELECTION_ROWS) {
        colour = colours_of_rows[static_cast<std::size_t>(row)];
        const Player* p = nullptr;
        if (in_match) {
            const int32_t index = bench_row_player(row);
            if (index >= 0) p = &players()[static_cast<std::size_t>(index)];
        } else {
            // The row is used directly as a squad slot, which holds because swap_position refuses
            // to drag while sorting.
            p = squad_player(
                clubs[static_cast<std::size_t>(std::clamp<int32_t>(current_slot().club, 0, ALL_CLUBS - 1))], row);
        }
        if (p && in_match && p->matches_banned != 0)
            text = SUSPENDED_NAME;
        else if (p)
            text = std::string(text_of(p->first_name)) + " " + std::string(text_of(p->surname));
    }
    PointerState& pointer = pointer_state();
    const int32_t start_x = pointer.x, start_y = pointer.y;
    // A position off the screen makes the first pass draw the label at once, before the pointer
    // has moved.
    int32_t lx = -1, ly = -1;
    bool drawn = false;
    auto restore = [](int32_t x, int32_t y) {
        // The restored strip reaches 100 pixels to either side while the label is clipped to 98,
        // so no edge of the old label is left behind. The limits keep the strip on the screen near
        // its borders.
        copy_rect_between_buffers(std::max(x - 100, 0), std::clamp(y + 16, 0, SCREEN_H - 1),
                                  std::min(x + 100, SCREEN_W - 1), std::clamp(y + 27, 0, SCREEN_H - 1), 1);
    };
    auto present = [](int32_t x, int32_t y) {
        present_rect(std::max(x - 100, 0), std::clamp(y + 16, 0, SCREEN_H - 1), std::min(x + 100, SCREEN_W - 1),
                     std::clamp(y + 27, 0, SCREEN_H - 1));
    };
    for (;;) {
        const int32_t code = poll_input();
        if (pointer.x != lx || pointer.y != ly) {
            if (drawn) restore(lx, ly);
            const ClipRect saved = clip_rect();
            set_clip_rect(std::max(pointer.x - 98, 0), std::clamp(pointer.y + 16, 0, SCREEN_H - 1),
                          std::min(pointer.x + 98, SCREEN_W - 1), std::clamp(pointer.y + 27, 0, SCREEN_H - 1));
            select_font(&newfont8);
            set_colour(colour);
            draw_text_centred(text, pointer.x, pointer.y + 17);
            set_clip_rect(saved.left, saved.top, saved.right - 1, saved.bottom - 1);
            // The pointer is hidden while the new and old strips are presented, since it lies
            // close to them. The old strip was already restored in the buffer, so presenting it
            // wipes the previous label.
            hide_pointer();
            present(pointer.x, pointer.y);
            if (drawn) present(lx, ly);
            show_pointer();
            lx = pointer.x;
            ly = pointer.y;
            drawn = true;
        }
        if (code == INPUT_LEFT_PRESS) break;
        // When the press is still held, letting go drops the label. The direct reading of the
        // button covers a release that happened before this loop began.
        if (held && (code == INPUT_LEFT_RELEASE || (platform::mouse_status().buttons & 1) == 0)) break;
        if (code == INPUT_RIGHT_PRESS) {
            // A right press moves the pointer back to where the drag began. Callers read the drop
            // from the pointer, so a label picked up through the Swap Position button ends outside
            // the table and changes nothing.
            platform::mouse_set_position(start_x, start_y);
            pointer.x = pointer.mouse_x = start_x;
            pointer.y = pointer.mouse_y = start_y;
            break;
        }
    }
    // Replaces the target and buffer B with the background alone, so the caller has to draw its
    // own screen again after the drag.
    if (const uint8_t* picture = picture_buffer()) copy_image_to_buffer(picture);
    if (!in_match) draw_top_bar();
    copy_target_to_buffer_b();
}

}  // namespace

// For callers whose label is not tied to a held button: a left press drops it, and the place is
// then read from the pointer.
void drag_name_label(int32_t row) { drag_label(row, false); }

// Returns 1 to go ahead and 0 to call it off. A b of -1 asks about taking a off without a
// replacement. Two rows on the pitch merely change positions and are accepted without opening the
// panel.
uint8_t substitution_dialog(int32_t a, int32_t b) {
    if (b != -1 && a < TEAM_PLAYERS && b < TEAM_PLAYERS) return 1;
    // The drag may go either way between pitch and bench. After this swap a is the player coming
    // on and b the one going off, which the wording below relies on.
    if (b >= TEAM_PLAYERS) std::swap(a, b);
    set_draw_target(0);
    draw_panel(170, 200, 470, 280);
    select_font(&newfont);
    auto surname_of = [](int32_t row) {
        const int32_t index = bench_row_player(row);
        return index >= 0 ? std::string(text_of(players()[static_cast<std::size_t>(index)].surname)) : std::string();
    };
    auto colour_of = [](int32_t row) {
        return row >= 0 && row < SELECTION_ROWS ? colours_of_rows[static_cast<std::size_t>(row)] : DIALOG_TEXT_COLOUR;
    };
    if (b == -1) {
        const std::string who = std::to_string(bench_row_shirt(a)) + " " + surname_of(a);
        const std::string lead = "Take Off ";
        // The whole sentence is measured first so that it is centred as one, though it is drawn in
        // two colours. draw_text returns where its text ended, and the name continues from there.
        const int32_t x = 320 - text_width(lead + who) / 2;
        set_colour(DIALOG_TEXT_COLOUR);
        const int32_t after = draw_text(lead, x, 210);
        set_colour(colour_of(a));
        draw_text(who, after, 210);
    } else {
        set_colour(DIALOG_TEXT_COLOUR);
        draw_text_centred("Substitute", 320, 205);
        const std::string_view word = " for ";
        // The joining word is centred and the names grow outwards from it, the first ending where
        // it starts and the second beginning where it ends. Names of different lengths therefore
        // do not shift the middle.
        const int32_t left = 320 - text_width(word) / 2;
        const int32_t after = draw_text(word, left, 220);
        const std::string on = std::to_string(bench_row_shirt(a)) + " " + surname_of(a);
        const std::string off = std::to_string(bench_row_shirt(b)) + " " + surname_of(b);
        set_colour(colour_of(a));
        draw_text(on, left - text_width(on), 220);
        set_colour(colour_of(b));
        draw_text(off, after, 220);
    }
    set_colour(DIALOG_TEXT_COLOUR);
    draw_button(DIALOG_BUTTONS, 220, 240, 260, "Yes", 240, 244);
    draw_button(DIALOG_BUTTONS, 380, 240, 420, "No", 400, 244);
    present_rect(169, 199, 475, 285);
    static constexpr std::array<HotspotButton, 3> YES_NO{{
        {220, 240, 260, 262, 1, 'Y'},
        {380, 240, 420, 262, 2, 'N'},
        {-1, 0, 0, 0, 0, NO_HOT_KEY},
    }};
    // Waits for a clear answer: Esc counts as No, and other keys or clicks outside the two buttons
    // are ignored. The panel stays on the screen afterwards, so the caller has to redraw.
    for (;;) {
        const int32_t code = poll_input();
        if (code == KEY_ESC) return 0;
        const int32_t id = button_for_input(code, YES_NO.data());
        if (id == 1 || id == 2) {
            set_colour(DIALOG_TEXT_COLOUR);
            if (id == 1)
                press_button_centred(DIALOG_BUTTONS, 220, 240, 260, "Yes", 240, 244);
            else
                press_button_centred(DIALOG_BUTTONS, 380, 240, 420, "No", 400, 244);
            return id == 1 ? 1 : 0;
        }
    }
}

}  // namespace vlm2
