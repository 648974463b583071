// The ticket prices screen and its attendance graphs (see ticket_prices.h).
#include "admin/ticket_prices.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "club/crowds.h"
#include "club/ticket_pricing.h"
#include "club/valuation.h"
#include "common/fixed_text.h"
#include "records/club_records.h"
#include "records/manager_slot.h"
#include "records/number_text.h"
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
#include "shell/toolkit/number_entry.h"
#include "shell/toolkit/text.h"
#include "shell/toolkit/text_field.h"
#include "shell/toolkit/widgets.h"

namespace vlm2 {

// Shows and edits the ticket prices beside a plan of the ground and bar graphs of past home games.
// ticket_prices_screen resets the shared `screen` state, draws everything and loops over input. A
// press passes through ticket_prices_click and the hot area table to apply_button, which steps a
// price, changes the graph or puts a field number in `requested` for the loop to open. An open
// field's editor calls ticket_prices_click as well, so typed text has to be stored before the
// press is carried out. Redraws read the prices from the manager slot.
const std::array<PlanRect, STAND_POSITIONS> STAND_PLAN{{
    {240, 131, 255, 215},
    {51, 131, 66, 215},
    {69, 113, 237, 128},
    {69, 218, 237, 233},
    {240, 218, 255, 233},
    {51, 218, 66, 233},
    {51, 113, 66, 128},
    {240, 113, 255, 128},
}};

// Two rectangles per position, in the order of STAND_PLAN. A corner needs both to form an L round
// the stand; for the four sides the first is the whole strip and the second a sliver along or
// inside its edge.
const std::array<std::array<PlanRect, 2>, STAND_POSITIONS> BOX_PLAN{{
    {{{258, 131, 273, 215}, {258, 131, 259, 216}}},
    {{{33, 131, 48, 215}, {33, 131, 34, 132}}},
    {{{69, 95, 237, 110}, {69, 95, 70, 96}}},
    {{{69, 236, 237, 251}, {69, 236, 70, 237}}},
    {{{240, 236, 273, 251}, {258, 218, 273, 236}}},
    {{{33, 236, 66, 251}, {33, 218, 48, 236}}},
    {{{33, 95, 66, 110}, {33, 110, 48, 128}}},
    {{{240, 95, 273, 110}, {258, 110, 273, 128}}},
}};

namespace {

constexpr int KIND_SCHOOL = TICKET_SCHOOL_ROW;
constexpr uint8_t STAND_TERRACES_BIT = 0x01, STAND_COVERED_BIT = 0x04, STAND_WORKS_BIT = 0x08;
constexpr int32_t TEXT_COLOUR = 48, ABSENT_COLOUR = 63, CURSOR_COLOUR = 11;
constexpr int32_t ICON_LEFT = 24, ICON_RIGHT = 25;
constexpr int32_t EXIT_X1 = 520, EXIT_Y = 445, EXIT_X2 = 600;
constexpr int32_t MODE_ALL = 6;

// Field numbers: 1-5 the league price of kind 0-4, 6 the free school
// tickets, 7-11 the season price, 12-16 the cup price.
constexpr int LEAGUE = TICKET_LEAGUE, CUP = TICKET_CUP, SEASON = TICKET_SEASON;
// For kind 2 the league, season and cup fields are 3, 9 and 14. The school row has a single field,
// so its column is ignored. kind_of_field and column_of_field undo this numbering and have to
// change with it.
constexpr int32_t field_of(int kind, int column) {
    if (kind == KIND_SCHOOL) return 6;
    return column == LEAGUE ? 1 + kind : column == SEASON ? 7 + kind : 12 + kind;
}
constexpr int kind_of_field(int32_t field) {
    return field == 6 ? KIND_SCHOOL : field <= 5 ? field - 1 : field <= 11 ? field - 7 : field - 12;
}
constexpr int column_of_field(int32_t field) { return field <= 5 ? LEAGUE : field <= 11 ? SEASON : CUP; }

// Where each price column stands on a row.
struct PriceColumn {
    int32_t box_x1, box_x2;      // framed box
    int32_t down_x, up_x;        // arrows
    int32_t text_right;          // the price ends here
    int32_t field_x1, field_x2;  // the text box while typing
};
// Indexed by the TICKET_ column numbers. The order league, cup, season also has to match the
// `prices` array in draw_price_rows and the headings in draw_frame_layout.
constexpr std::array<PriceColumn, 3> PRICE_COLUMNS{{
    {385, 419, 372, 422, 418, 386, 418},
    {460, 494, 447, 497, 493, 461, 493},
    {535, 579, 522, 582, 578, 536, 578},
}};
constexpr PriceColumn SCHOOL_COLUMN{385, 429, 372, 432, 427, 386, 428};
constexpr int32_t SCHOOL_Y = 217;
constexpr int32_t row_y(int kind) { return kind == KIND_SCHOOL ? SCHOOL_Y : 112 + 20 * kind; }
// The arrows of a price column on a row: each takes the 12x13 from its icon.
constexpr NumberArrows price_arrows(const PriceColumn& c, int kind) {
    // Drawing, hot areas and the pressed look all take their places from this one result, so an
    // arrow moved here moves in all three.
    const int32_t y = row_y(kind);
    return {c.down_x, c.up_x, y, {c.down_x, y, c.down_x + 11, y + 12}, {c.up_x, y, c.up_x + 11, y + 12}};
}

struct TicketScreen {
    int32_t typing = 0;     // the field being typed into
    // Set by a click and served by the main loop, not by the click itself, because the click may
    // come from inside the editor of another field.
    int32_t requested = 0;  // the field to type next
    // 1 to 5 stand for seat kind 0 to 4, and 6 for all of them together.
    int32_t mode = MODE_ALL;
    // Starts high on purpose: attendance_graph holds it to the recorded games, so with three games
    // it becomes column 2, the latest.
    int32_t column = 50;
    // Filled on entry from each kind's capacity; a kind without places has its row shaded and its
    // fields closed.
    std::array<bool, SEAT_KINDS> exists{};
    int64_t capacity = 0;
    int32_t most_school = 0;
    bool leave = false;
    // Tells type_requested_field that the text is already stored, so it must not store it a second
    // time.
    bool clicked = false;  // a click came while typing
};
TicketScreen screen;

int32_t field_value(int32_t field) { return ticket_price(kind_of_field(field), column_of_field(field)); }
void set_field_value(int32_t field, int32_t value) {
    set_ticket_price(kind_of_field(field), column_of_field(field), value);
}

// The school row is tested first because `exists` has entries for the seat kinds alone.
bool field_open(int32_t field) {
    const int kind = kind_of_field(field);
    return kind == KIND_SCHOOL || screen.exists[static_cast<std::size_t>(kind)];
}

// A price never stays at 0; the school tickets stay within what is allowed.
void keep_fields_sound() { keep_ticket_prices_sound(screen.most_school); }

// The fade runs only while the palette is faded out, so the redraws after each click merely
// present the picture.
void present_with_fade_in() {
    present_screen();
    if (palette_state().faded_out) fade_in_palette(palette_state().working);
}

// ------------------------------------------------------------------ hot areas

enum TicketButton : int32_t {
    BUTTON_EXIT = 1,
    BUTTON_LEFT_GRAPH,
    BUTTON_RIGHT_GRAPH,
    BUTTON_MODE_DOWN,
    BUTTON_MODE_UP,
    BUTTON_FIRST_LABEL = 10,  // + kind 0..4
    // Fields run from 1 to 16, so boxes take 21 to 36, down arrows 41 to 56 and up arrows 61 to
    // 76. More than 19 fields would make these ranges collide.
    BUTTON_FIRST_BOX = 20,    // + field 1..16
    BUTTON_FIRST_DOWN = 40,   // + field
    BUTTON_FIRST_UP = 60,     // + field
};

// The rows join without gaps from 112 to 206, and the two-line labels get the taller areas.
constexpr std::array<std::array<int32_t, 2>, SEAT_KINDS> LABEL_ROWS{
    {{112, 126}, {127, 150}, {151, 167}, {168, 191}, {192, 206}}};

// Areas are made for every kind, including those the ground lacks; whether a press counts is
// decided later by apply_button and type_requested_field.
std::vector<HotspotButton> ticket_buttons() {
    std::vector<HotspotButton> t;
    t.push_back({EXIT_X1, EXIT_Y, EXIT_X2, EXIT_Y + 22, BUTTON_EXIT, NO_HOT_KEY});
    t.push_back({51, 335, 299, 394, BUTTON_LEFT_GRAPH, NO_HOT_KEY});
    t.push_back({342, 335, 590, 395, BUTTON_RIGHT_GRAPH, NO_HOT_KEY});
    t.push_back({34, 287, 50, 302, BUTTON_MODE_DOWN, NO_HOT_KEY});
    t.push_back({590, 287, 606, 302, BUTTON_MODE_UP, NO_HOT_KEY});
    for (int k = 0; k < SEAT_KINDS; ++k)
        t.push_back({284, LABEL_ROWS[static_cast<std::size_t>(k)][0], 336, LABEL_ROWS[static_cast<std::size_t>(k)][1],
                     BUTTON_FIRST_LABEL + k, NO_HOT_KEY});
    auto add_price = [&](int kind, int column, const PriceColumn& c) {
        const int32_t y = row_y(kind), f = field_of(kind, column);
        const NumberArrows a = price_arrows(c, kind);
        t.push_back({c.box_x1, y, c.box_x2, y + 12, BUTTON_FIRST_BOX + f, NO_HOT_KEY});
        t.push_back({a.down_hit.x1, a.down_hit.y1, a.down_hit.x2, a.down_hit.y2, BUTTON_FIRST_DOWN + f, NO_HOT_KEY});
        t.push_back({a.up_hit.x1, a.up_hit.y1, a.up_hit.x2, a.up_hit.y2, BUTTON_FIRST_UP + f, NO_HOT_KEY});
    };
    for (int k = 0; k < SEAT_KINDS; ++k)
        for (int c = 0; c < 3; ++c) add_price(k, c, PRICE_COLUMNS[static_cast<std::size_t>(c)]);
    add_price(KIND_SCHOOL, LEAGUE, SCHOOL_COLUMN);
    // The table is handed on as a bare pointer, so this entry with -1 has to stay last to mark its
    // end.
    t.push_back({-1, 0, 0, 0, 0, NO_HOT_KEY});
    return t;
}

const PriceColumn& column_look(int32_t field) {
    return kind_of_field(field) == KIND_SCHOOL ? SCHOOL_COLUMN
                                               : PRICE_COLUMNS[static_cast<std::size_t>(column_of_field(field))];
}

// ------------------------------------------------------------------ drawing

constexpr std::array<LayoutRecord, 9> TICKET_LAYOUT{{
    layout_record(20, 60, 620, 470, LayoutKind::Panel),
    layout_record(20, 60, 620, 85, LayoutKind::Tiles),
    layout_record(20, 437, 620, 470, LayoutKind::TilesAlt),
    layout_record(20, 85, 620, 0, LayoutKind::HRule),
    layout_record(20, 283, 620, 0, LayoutKind::HRule),
    layout_record(20, 305, 620, 0, LayoutKind::HRule),
    layout_record(20, 437, 620, 0, LayoutKind::HRule),
    LAYOUT_END,
    LAYOUT_END,
}};

// Lines separated by "\n" from y down, one font line apart.
void draw_lines(std::string_view text, int32_t x, int32_t y) {
    // The last piece has no line break after it and ends the loop, so a text without any break is
    // drawn as one line. The line step is that of the font selected by the caller.
    for (std::size_t at = 0;;) {
        const std::size_t end = text.find('\n', at);
        draw_text(text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at), x, y);
        if (end == std::string_view::npos) return;
        at = end + 1;
        y += font_line_step();
    }
}

// Adds the crowds of all seat kinds at the latest recorded home game, or gives 0 before the first
// one.
int32_t last_attendance() {
    const ManagerSlot& ms = current_slot();
    if (ms.home_matches <= 0) return 0;
    // The count of games may exceed the entries kept, so it is limited before it becomes an index;
    // after three games the entry is 2.
    const int g = std::min<int32_t>(ms.home_matches, HOME_MATCH_ENTRIES) - 1;
    int64_t sum = 0;
    for (const SeatKind& k : ms.seat_kinds) sum += k.crowd[g];
    return static_cast<int32_t>(std::clamp<int64_t>(sum, 0, INT32_MAX));
}

void draw_exit_button(bool pressed) {
    select_font(&newfont);
    set_colour(TEXT_COLOUR);
    if (pressed)
        press_button_centred(DIALOG_BUTTONS, EXIT_X1, EXIT_Y, EXIT_X2, "Exit", 560, 449);
    else
        draw_button(DIALOG_BUTTONS, EXIT_X1, EXIT_Y, EXIT_X2, "Exit", 560, 449);
}

// Draws the parts that stay put while prices change: panel, headings, labels, last attendance and
// Exit button. The price boxes, plan and graphs are laid over it afterwards.
void draw_frame_layout() {
    set_draw_target(0);
    set_clip_rect(0, 0, SCREEN_W - 1, SCREEN_H - 1);
    copy_buffer_whole(1);
    draw_layout(TICKET_LAYOUT);
    set_colour(TEXT_COLOUR);
    draw_title_text_centred("Ticket Prices", 320, 67);
    select_font(&newfont8);
    constexpr std::array<std::string_view, SEAT_KINDS> LABELS{"Terraces", "Covered\nTerraces", "Seating",
                                                              "Covered\nSeating", "Boxes"};
    constexpr std::array<int32_t, SEAT_KINDS> LABEL_Y{115, 130, 155, 170, 195};
    for (int k = 0; k < SEAT_KINDS; ++k) {
        set_colour(screen.exists[static_cast<std::size_t>(k)] ? TEXT_COLOUR : ABSENT_COLOUR);
        draw_lines(LABELS[static_cast<std::size_t>(k)], 285, LABEL_Y[static_cast<std::size_t>(k)]);
    }
    set_colour(TEXT_COLOUR);
    draw_lines("Free School\nTickets", 285, 220);
    draw_text_centred("League", 402, 92);
    draw_text_centred("Cup", 477, 92);
    draw_text_centred("Season", 557, 92);
    select_font(&newfont);
    // draw_text returns where the text ended, so the figure follows the label at a gap of 8 pixels
    // whatever the font's width.
    const int32_t end = draw_text("Last Attendance", 50, 449);
    draw_text(grouped_text(last_attendance()), end + 8, 449);
    draw_exit_button(false);
}

void draw_price_rows() {
    const ManagerSlot& ms = current_slot();
    select_font(&newfont8);
    for (int k = 0; k < SEAT_KINDS; ++k) {
        const int32_t y = row_y(k);
        const SeatKind& kind = ms.seat_kinds[static_cast<std::size_t>(k)];
        const std::array<int32_t, 3> prices{kind.league_price, kind.cup_price, kind.season_price};
        for (int c = 0; c < 3; ++c) {
            const PriceColumn& col = PRICE_COLUMNS[static_cast<std::size_t>(c)];
            draw_framed_box(col.box_x1, y, col.box_x2, y + 12);
            draw_number_arrows(price_arrows(col, k));
            set_colour(TEXT_COLOUR);
            draw_number(prices[static_cast<std::size_t>(c)], col.text_right, y + 1, NUMBER_RIGHT_ALIGNED);
        }
        // Shaded after its boxes and numbers are drawn, so the shade covers the finished row, one
        // pixel beyond the boxes above and below.
        if (!screen.exists[static_cast<std::size_t>(k)]) shade_rect(367, y - 1, 597, y + 13);
    }
    draw_framed_box(SCHOOL_COLUMN.box_x1, SCHOOL_Y, SCHOOL_COLUMN.box_x2, SCHOOL_Y + 12);
    draw_number_arrows(price_arrows(SCHOOL_COLUMN, KIND_SCHOOL));
    set_colour(TEXT_COLOUR);
    draw_number(ms.free_school_tickets, SCHOOL_COLUMN.text_right, SCHOOL_Y + 1, NUMBER_RIGHT_ALIGNED);
}

// The plan's colour of a stand from its terraces and covered bits.
uint8_t seat_colour(uint8_t flags) {
    const bool terraces = flags & STAND_TERRACES_BIT, covered = flags & STAND_COVERED_BIT;
    return SEAT_COLOURS[terraces ? (covered ? 1 : 0) : (covered ? 3 : 2)];
}

// The league price written into a side stand: North and South downwards
// along it, West and East across it below its top.
void write_stand_price(int stand, const PlanRect& r, int32_t price) {
    // The text is centred along the stand in both cases. For rows 131 to 215 the middle is 173, so
    // a text 30 pixels long starts at 158. Widths depend on the font already selected.
    const std::string text = money_text(price);
    if (stand <= 1)
        draw_text_vertical(text, r.x1 - 1, (r.y1 + r.y2) / 2 - text_width(text) / 2);
    else
        draw_text_centred(text, (r.x1 + r.x2) / 2, r.y1 + 3);
}

// Splits the flags just as seat_colour does, so the price written on a stand belongs to the kind
// its colour shows.
int seat_kind_of_flags(uint8_t flags) {
    const bool terraces = flags & STAND_TERRACES_BIT, covered = flags & STAND_COVERED_BIT;
    return terraces ? (covered ? SEAT_COVERED_TERRACES : SEAT_TERRACES)
                    : (covered ? SEAT_COVERED_SEATING : SEAT_SEATING);
}

// Draws the pitch, the legend and then each stand with its boxes. Seats and boxes are tested
// separately, so boxes appear even at a position whose seat capacity is 0.
void draw_ground_plan() {
    const ManagerSlot& ms = current_slot();
    draw_sprite(9, 69, 131);
    select_font(&newfont8);
    for (int i = 0; i < 4; ++i) {
        set_colour(SEAT_COLOURS[static_cast<std::size_t>(i)]);
        fill_rect(33 + 63 * i, 263, 42 + 63 * i, 272);
    }
    set_colour(TEXT_COLOUR);
    draw_text("Terraces", 46, 264);
    draw_text("Covered", 109, 257);
    draw_text("Terraces", 109, 269);
    draw_text("Seating", 172, 264);
    draw_text("Covered", 235, 257);
    draw_text("Seating", 235, 269);
    draw_frame_rect(31, 93, 275, 253);
    for (int s = 0; s < STAND_POSITIONS; ++s) {
        const uint8_t flags = ms.stand_flags[s];
        // A stand with this bit set is left out altogether, with its boxes and prices.
        if (flags & STAND_WORKS_BIT) continue;
        const PlanRect& r = STAND_PLAN[static_cast<std::size_t>(s)];
        if (ms.stand_capacity[s] > 0) {
            set_colour(seat_colour(flags));
            fill_rect(r.x1, r.y1, r.x2, r.y2);
            // Positions 4 to 7 are the corners, which are coloured but carry no price.
            if (s < 4) {
                set_colour(TEXT_COLOUR);
                write_stand_price(s, r,
                                  ms.seat_kinds[static_cast<std::size_t>(seat_kind_of_flags(flags))].league_price);
            }
        }
        if (ms.box_count[s] > 0) {
            set_colour(BOX_COLOUR);
            for (const PlanRect& b : BOX_PLAN[static_cast<std::size_t>(s)]) fill_rect(b.x1, b.y1, b.x2, b.y2);
            if (s < 4) {
                set_colour(TEXT_COLOUR);
                write_stand_price(s, BOX_PLAN[static_cast<std::size_t>(s)][0], ms.seat_kinds[SEAT_BOXES].league_price);
            }
        }
    }
}

constexpr std::array<std::string_view, 6> GRAPH_TITLES{"Terraces", "Covered Terraces", "Seating", "Covered Seating",
                                                       "Boxes",    "All Areas"};

// Lays fresh background first, which removes the previous title before one of another length is
// drawn.
void draw_graph_band() {
    tile_background(20, 285, 620, 304);
    select_font(&newfont);
    set_colour(TEXT_COLOUR);
    draw_text_centred(GRAPH_TITLES[static_cast<std::size_t>(screen.mode - 1)], 320, 288);
    draw_icon(ICON_LEFT, 40, 288);
    draw_icon(ICON_RIGHT, 591, 288);
    // The column comes back limited to the recorded games and is kept, so a click beyond the last
    // bar selects the latest game.
    screen.column = attendance_graph(screen.mode, screen.column);
}

// The short form renews just the price area before the rows are drawn again; labels, headings and
// the Exit button remain from the last full drawing. The plan is repeated in both forms because it
// shows league prices.
void draw_ticket_screen(bool full) {
    if (full)
        draw_frame_layout();
    else
        shade_rect_from_b(367, 111, 597, 231);
    draw_price_rows();
    draw_ground_plan();
    draw_graph_band();
    present_with_fade_in();
}

// ------------------------------------------------------------------ typing

bool click_while_typing(const char* text) { return ticket_prices_click(text) != 0; }

// Types into the requested field over its box; Enter, Esc (the old value
// back) or a click end it.
void type_requested_field() {
    const int32_t field = screen.requested;
    // Cleared before editing starts, so a click on another price box during typing can leave its
    // own request for the main loop to find.
    screen.requested = 0;
    // A box of a missing seat kind can be clicked as well; its request is dropped here.
    if (!field_open(field)) return;
    present_screen();
    screen.typing = field;
    screen.clicked = false;
    const int kind = kind_of_field(field);
    const PriceColumn& c = column_look(field);
    const int32_t y = row_y(kind);
    std::array<char, 8> text{};
    const std::string value = std::to_string(field_value(field));
    // Copies at most seven characters, and the zero-filled array then still ends in a terminator.
    std::copy_n(value.begin(), std::min<std::size_t>(value.size(), text.size() - 1), text.begin());
    select_font(&newfont8);
    set_colour(TEXT_COLOUR);
    edit_text_field(text, kind == KIND_SCHOOL ? 4 : 5, c.field_x1, y, c.field_x2, y + 11, CURSOR_COLOUR,
                    TEXT_FIELD_DIGITS, click_while_typing, false);
    // A click has already read the text and may have stepped the value since.
    if (!screen.clicked) set_field_value(field, std::atoi(text.data()));
    // Marks the field as closed, so that a later click does not try to store text into it.
    screen.typing = 0;
    // An emptied field reads as 0, so the values have to be put right after every edit before they
    // are drawn.
    keep_fields_sound();
}

// ------------------------------------------------------------------ clicks

void press_arrow(int32_t icon, int32_t x, int32_t y) { press_icon(icon, x, y); }

// With terraces and seating alone, a step up from 1 passes 2 and stops at 3, and a step down from
// 1 wraps to 6. All areas is never skipped, so six tries are enough to find a mode.
void step_mode(int32_t direction) {
    // Wraps between 1 and 6, passing over the seat kinds the ground lacks.
    for (int n = 0; n < 6; ++n) {
        screen.mode += direction;
        if (screen.mode < 1) screen.mode = 6;
        if (screen.mode > 6) screen.mode = 1;
        if (screen.mode == MODE_ALL || screen.exists[static_cast<std::size_t>(screen.mode - 1)]) return;
    }
}

void apply_button(int32_t id) {
    const PointerState& p = pointer_state();
    if (id == BUTTON_EXIT) {
        draw_exit_button(true);
        screen.leave = true;
    } else if (id == BUTTON_LEFT_GRAPH) {
        // The hot area begins one pixel left of the first bar at 52, and the width of one column
        // turns the distance into an index. The right graph has the same offset, from 342 to 343.
        screen.column = (p.x - 51) / GRAPH_STEP;
    } else if (id == BUTTON_RIGHT_GRAPH) {
        screen.column = (p.x - 342) / GRAPH_STEP;
    } else if (id == BUTTON_MODE_DOWN || id == BUTTON_MODE_UP) {
        const bool up = id == BUTTON_MODE_UP;
        press_arrow(up ? ICON_RIGHT : ICON_LEFT, up ? 591 : 40, 288);
        step_mode(up ? 1 : -1);
    } else if (id >= BUTTON_FIRST_LABEL && id < BUTTON_FIRST_LABEL + SEAT_KINDS) {
        const int kind = id - BUTTON_FIRST_LABEL;
        // A label of a missing kind leaves the graph as it is.
        if (screen.exists[static_cast<std::size_t>(kind)]) screen.mode = kind + 1;
    } else if (id > BUTTON_FIRST_BOX && id <= BUTTON_FIRST_BOX + 16) {
        screen.requested = id - BUTTON_FIRST_BOX;
    } else if ((id > BUTTON_FIRST_DOWN && id <= BUTTON_FIRST_DOWN + 16) ||
               (id > BUTTON_FIRST_UP && id <= BUTTON_FIRST_UP + 16)) {
        const bool up = id > BUTTON_FIRST_UP;
        const int32_t field = id - (up ? BUTTON_FIRST_UP : BUTTON_FIRST_DOWN);
        if (!field_open(field)) return;
        const int kind = kind_of_field(field);
        // The value changes before the arrow is shown pressed; the main loop draws the new number
        // afterwards.
        step_ticket_price(kind, column_of_field(field), up);
        press_number_arrow(price_arrows(column_look(field), kind), up ? 1 : -1);
    }
}

}  // namespace

// Serves both the main loop, which passes null, and the field editor, which passes its text. The
// steps have to run in this order: store the text, carry out the press, put the values right.
uint8_t ticket_prices_click(const char* text) {
    if (text && screen.typing) {
        // If 12 has been typed and the up arrow is pressed, 12 is stored here and then stepped.
        // Setting `clicked` keeps the editor's caller from writing 12 over the result.
        set_field_value(screen.typing, std::atoi(text));
        screen.clicked = true;
    }
    const PointerState& p = pointer_state();
    // Presses in the top 43 rows belong to the icon bar, and the screen is left when that reports
    // a change.
    if (p.y < 43) {
        if (icon_bar_keeping_room(INPUT_LEFT_PRESS)) screen.leave = true;
    } else {
        // Built at the first press and kept, which works because the areas depend on constants and
        // not on the ground.
        static const std::vector<HotspotButton> buttons = ticket_buttons();
        const int32_t id = hit_button_table(buttons.data());
        if (id > 0) apply_button(id);
    }
    keep_fields_sound();
    // The result is never 0, so any click reported by the editor ends the typing.
    return 1;
}

// Sums the chosen kind, or all kinds in mode 6, for each recorded game and draws both graphs. It
// returns the column really highlighted, which the caller is expected to keep.
int32_t attendance_graph(int32_t mode, int32_t column) {
    const ManagerSlot& ms = current_slot();
    const int32_t recorded = std::clamp<int32_t>(ms.home_matches, 0, GRAPH_COLUMNS);
    const int32_t last = std::max(recorded - 1, 0);
    // Before the first home game `last` is 0, so column 0 is highlighted and its sums are 0.
    const int32_t shown = std::clamp(column, 0, last);

    // Each column's attendance and income, and the attendance scale.
    std::array<int64_t, GRAPH_COLUMNS> crowd{}, income{};
    int64_t scale = 0;
    for (int k = 0; k < SEAT_KINDS; ++k) {
        if (mode != MODE_ALL && mode != k + 1) continue;
        const SeatKind& kind = ms.seat_kinds[static_cast<std::size_t>(k)];
        // The attendance axis is scaled by the largest capacity and not by the best crowd, so a
        // half-full ground gives a bar of half height. Income is scaled by its own highest game.
        scale += std::max<int32_t>(kind.largest_capacity, 0);
        for (int i = 0; i < recorded; ++i) {
            crowd[static_cast<std::size_t>(i)] += kind.crowd[i];
            income[static_cast<std::size_t>(i)] += kind.gate_income[i];
        }
    }
    int64_t income_max = 0;
    for (int64_t v : income) income_max = std::max(income_max, v);

    shade_rect_from_b(20, 314, 620, 436);
    set_colour(TEXT_COLOUR);
    for (int32_t x0 : {50, 341}) {
        draw_line(x0, 335, x0, 395);
        draw_line(x0, 395, x0 + 249, 395);
        for (int32_t y : {335, 350, 365, 380}) draw_line(x0 - 3, y, x0, y);
    }
    select_font(&newfont);
    if (recorded > 0) {
        const int32_t opponent = ms.home_opponents[shown];
        // Guards the club table, so an entry without a valid club number leaves the name out.
        if (opponent >= 0 && opponent < ALL_CLUBS)
            draw_text_centred(text_of(clubs[static_cast<std::size_t>(opponent)].name), 320, 422);
    }
    draw_text_centred("Attendance", 174, 315);
    draw_text_centred("Ticket Income", 466, 315);

    select_font(&newfont8);
    draw_text("Max: " + grouped_text(scale), 50, 408);
    draw_text("Max: " + money_text(income_max), 341, 408);
    // The figures belong to the highlighted column, which is the latest game until a bar is
    // clicked.
    draw_text_right("Last Game: " + grouped_text(crowd[static_cast<std::size_t>(shown)]), 299, 408);
    draw_text_right("Last Game: " + money_text(income[static_cast<std::size_t>(shown)]), 590, 408);

    select_font(&smallfnt);
    draw_text("1", 52, 398);
    draw_text("1", 343, 398);
    for (int n = 5; n <= GRAPH_COLUMNS; n += 5) {
        const std::string label = std::to_string(n);
        draw_text(label, 50 + GRAPH_STEP * (n - 1), 398);
        draw_text(label, 341 + GRAPH_STEP * (n - 1), 398);
    }

    // A scale of 0 draws no bar; a bar never rises above its axis.
    auto bar = [](int32_t x, int64_t value, int64_t top) {
        if (value <= 0 || top <= 0) return;
        // A crowd of 5,000 on a scale of 20,000 gives 5,000 * 59 / 20,000 = 14. The 64-bit product
        // keeps large incomes from overflowing.
        const int64_t h = std::min<int64_t>(value * 59 / top, 59);
        // Both end rows are filled, so the smallest positive value still shows one row and the
        // tallest bar reaches 335, the top of the axis.
        fill_rect(x, static_cast<int32_t>(394 - h), x + 3, 394);
    };
    for (int i = 0; i < GRAPH_COLUMNS; ++i) {
        set_colour(i == shown ? 16 : 17);
        bar(52 + GRAPH_STEP * i, crowd[static_cast<std::size_t>(i)], scale);
        bar(343 + GRAPH_STEP * i, income[static_cast<std::size_t>(i)], income_max);
    }
    return shown;
}

// Sets up the state before the first drawing, as labels, shading and graph modes all depend on
// `exists`. The loop ends through the icon bar, the Exit button or the keys Esc, O and X.
void ticket_prices_screen() {
    DeskState& desk = desk_state();
    desk.hotspot = 0;
    const ManagerSlot& ms = current_slot();
    screen = TicketScreen{};
    for (int k = 0; k < SEAT_KINDS; ++k) {
        const SeatKind& kind = ms.seat_kinds[static_cast<std::size_t>(k)];
        screen.capacity += kind.capacity;
        screen.exists[static_cast<std::size_t>(k)] = kind.capacity != 0;
    }
    screen.most_school = school_ticket_limit();
    // Lowers the school tickets to the present limit before they are first shown, since the stored
    // number may be higher than the ground now allows.
    limit_free_school_tickets(screen.most_school);

    draw_ticket_screen(true);
    set_pointer_arrow();
    for (;;) {
        // Served before new input is read. Since typing may end with a click on another box, the
        // loop returns here and opens that field straight away.
        if (screen.requested) {
            type_requested_field();
            // A click during typing may have left through the icon bar or the Exit button, and
            // nothing is drawn after that.
            if (screen.leave) return;
            draw_ticket_screen(true);
            continue;
        }
        const int32_t code = poll_input();
        if (icon_bar_keeping_room(code)) return;
        if (code == KEY_ESC || code == 'o' || code == 'O' || code == 'x' || code == 'X') return;
        if (code != INPUT_LEFT_PRESS) continue;
        ticket_prices_click(nullptr);
        if (screen.leave) return;
        // With a field requested the redraw is left out, because the next round opens the field
        // and then draws the full screen.
        if (!screen.requested) draw_ticket_screen(false);
    }
}

}  // namespace vlm2
