// The Merchandise & Catering screen and its shelf dialog (see merchandise.h).
#include "admin/merchandise.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <span>
#include <utility>

#include "admin/ground_view.h"
#include "admin/shop_art.h"
#include "club/crowds.h"
#include "common/fixed_text.h"
#include "common/pointer_upkeep.h"
#include "records/club_records.h"
#include "records/number_text.h"
#include "setup/load_file.h"
#include "shell/dos/clock.h"
#include "shell/dos/fonts.h"
#include "shell/dos/input.h"
#include "shell/dos/pointer.h"
#include "shell/dos/screen.h"
#include "shell/dos/sprites.h"
#include "shell/dos/startup.h"
#include "shell/toolkit/desk_state.h"
#include "shell/toolkit/layout.h"
#include "shell/toolkit/nav_bar.h"
#include "shell/toolkit/number_entry.h"
#include "shell/toolkit/screen_codes.h"
#include "shell/toolkit/text.h"
#include "shell/toolkit/text_field.h"
#include "shell/toolkit/widgets.h"

namespace vlm2 {

namespace {

// Runs a modal shop screen from one shared state object, `shop`. merchandise_screen loads the
// shop's sprites into the work buffer, resets `shop`, chooses the opening view and loops on input;
// handle_click changes the state or an item's price, then redraws the affected panels in draw
// target 0 and presents them. The table, picture and totals follow the view, while the graph
// follows the selected item and game. A click on a stocked shelf opens select_item_to_sell, which
// edits the manager's outlet range in place. leave_shop has to run last, because the work buffer
// was overwritten on entry.
constexpr int KIND_PROGRAMME_STAND = 0, KIND_STALL = 1, KIND_SMALL_SHOP = 2, KIND_MEDIUM_SHOP = 3, KIND_LARGE_SHOP = 4,
              KIND_BURGER_BAR = 5, KIND_RESTAURANT = 8;
constexpr int32_t HIGHEST_PRICE = HIGHEST_ITEM_PRICE;

// Guards the item numbers that index a range's sells flags, so a place or a choice that holds no
// item is not used as an index.
bool is_item(int item) { return item >= 0 && item < MERCHANDISE_ITEMS; }

}  // namespace

// ------------------------------------------------------------------ the screen

namespace {

constexpr int32_t TEXT_COLOUR = 48, SHADOW = 79;
constexpr int32_t ICON_LEFT = 24, ICON_RIGHT = 25, ICON_SCROLL_UP = 14, ICON_SCROLL_DOWN = 15;
constexpr int32_t ICON_SCROLL_UP_PRESSED = 28, ICON_SCROLL_DOWN_PRESSED = 29;
constexpr int32_t CURSOR_COLOUR = 11;
constexpr int ROWS = 6;
// Row r is drawn at 310 + 18 * r, so the six rows run from y 310 to y 400 and leave y 423 free for
// the totals.
constexpr int32_t ROW_Y = 310, ROW_STEP = 18;
// The price arrows of the table's row `r`, either side of its price box.
constexpr NumberArrows price_arrows(int r) {
    // Drawing and hit testing both take their arrows from here, so they cannot drift apart. Row 2
    // has y 346, which puts the two click areas at y 345 to 359, left and right of the price box
    // at x 256 to 300.
    const int32_t y = ROW_Y + ROW_STEP * r;
    return {235, 311, y, {230, y - 1, 245, y + 13}, {308, y - 1, 326, y + 13}};
}
// The bases sit one pixel above the horizontal axes at y 181 and 272. A full bar of 59 reaches 180
// - 59 = 121 and 271 - 59 = 212, the tops of the two vertical axes.
constexpr int32_t QTY_BASE = 180, PROFIT_BASE = 271, BAR_SPAN = 59, GRAPH_X = 347;

// Copies size, frame count and flags from the SHOP_SHEET table; the other header fields start as
// zero or null.
std::array<SpriteFrameHeader, 2> shop_headers() {
    std::array<SpriteFrameHeader, 2> h{};
    for (std::size_t g = 0; g < h.size(); ++g)
        h[g] = {SHOP_SHEET[g].width, SHOP_SHEET[g].height, SHOP_SHEET[g].frames, SHOP_SHEET[g].flags, 0, 0, nullptr, 0};
    return h;
}
// Kept at file level because the sprite set selected on entry is drawn from by many functions
// after merchandise_screen has handed it over.
std::array<SpriteFrameHeader, 2> sheet_headers = shop_headers();

enum class View { Individual, Group };

// The whole state of one visit. merchandise_screen assigns a fresh ShopScreen on entry, so nothing
// carries over from the visit before.
struct ShopScreen {
    View view = View::Individual;
    // Read in the Group view: an outlet kind, or OUTLET_GROUP_ALL for everything together.
    int group = 0;
    int outlet = -1;  // the picked outlet, -1 when none was picked
    // The kind of the picked outlet or pointer position. Stepping through groups leaves it alone,
    // so the Individual button can return to the outlet the visit began with.
    int kind = 0;
    // The item whose history the graph shows. It need not be in the current list, since a change
    // of view keeps it.
    int selected = NO_ITEM;
    bool first_build = true;
    // Index into items of the table's top row.
    int scroll = 0;
    // Zero-based graph column whose figures, opponent and attendance are written out.
    int32_t game = 0;
    std::vector<int> items;
    // Ends the screen's loop. Exit sets it, and so does navigation out of the price field or the
    // shelf dialog.
    bool leave = false;
    bool press_again = false;       // a press ended a price field and is handled as a click
    int32_t held_end = INPUT_NONE;  // the input that ended a held scroll arrow, read next by the screen
};
ShopScreen shop;

std::array<char, 8> price_text{};

// Home matches that have a graph column, from 0 up to the graph's width, even when the slot's
// match count is larger.
int32_t recorded_games() { return std::clamp<int32_t>(current_slot().home_matches, 0, SHOP_GRAPH_COLUMNS); }

void rebuild_list() {
    shop.scroll = 0;
    shop.items = shop_item_list(shop.view == View::Individual ? shop.kind : shop.group);
    // Only the first build picks an item. Later ones keep the selection, so the graph stays on the
    // same item while the player moves between groups.
    if (shop.first_build) {
        shop.first_build = false;
        shop.selected = shop.items.empty() ? NO_ITEM : shop.items.front();
    }
}

// An item's figures as the view shows them: quantity, income, profit.
struct Figures {
    // 64-bit, because the figures are added up over outlets and again over the whole list.
    int64_t units = 0, income = 0, profit = 0;
};
Figures figures_of(int item) {
    const ManagerSlot& ms = current_slot();
    Figures f;
    // Three sources: the picked outlet's own figures, the sum over the outlets of one kind, or the
    // item's own last-match totals when all outlets are shown.
    if (shop.view == View::Individual && shop.outlet >= 0) {
        f = {ms.outlet_units[shop.outlet][item], ms.outlet_income[shop.outlet][item],
             ms.outlet_profit[shop.outlet][item]};
    } else if (shop.view == View::Group && shop.group < OUTLET_KINDS) {
        for (int s = 0; s < OUTLETS_PER_KIND; ++s) {
            // Outlets of a kind are stored next to each other, so kind k owns the indices from k *
            // OUTLETS_PER_KIND on. merchandise_screen divides by the same constant to get the kind
            // back.
            const int o = shop.group * OUTLETS_PER_KIND + s;
            f.units += ms.outlet_units[o][item];
            f.income += ms.outlet_income[o][item];
            f.profit += ms.outlet_profit[o][item];
        }
    } else {
        const MerchandiseItem& m = ms.merchandise[item];
        f = {m.units_last_match, m.income_last_match, m.profit_last_match};
    }
    return f;
}

constexpr std::array<LayoutRecord, 7> SHOP_LAYOUT{{
    layout_record(20, 48, 619, 474, LayoutKind::Panel),
    layout_record(20, 48, 619, 73, LayoutKind::Tiles, 40),
    layout_record(20, 443, 619, 474, LayoutKind::TilesAlt, 18),
    layout_record(20, 73, 619, 0, LayoutKind::HRule),
    layout_record(20, 441, 619, 0, LayoutKind::HRule),
    LAYOUT_END,
    LAYOUT_END,
}};

bool under_construction() {
    // An outlet aged 0 or 1 weeks counts as being built, and the table then shows a notice where
    // its totals would be. Group views are not affected.
    return shop.view == View::Individual && shop.outlet >= 0 && current_slot().buildings[shop.outlet].age_weeks < 2;
}

void draw_item_table() {
    const ManagerSlot& ms = current_slot();
    set_draw_target(0);
    shade_rect_from_b(46, 290, 619, 440);
    select_font(&newfont);
    set_colour(TEXT_COLOUR);
    draw_text("Item", 50, 290);
    draw_text("Cost Of Goods", 130, 290);
    draw_text("Price", 257, 290);
    draw_text("Quantity Sold", 336, 290);
    draw_text("Income", 466, 290);
    draw_text("Profit", 567, 290);
    for (int r = 0; r < ROWS; ++r) {
        // The list can be shorter than six rows or end inside the window, so the position is
        // checked before it is used.
        const std::size_t at = static_cast<std::size_t>(shop.scroll + r);
        if (at >= shop.items.size()) break;
        const int d = shop.items[at];
        const int32_t y = ROW_Y + ROW_STEP * r;
        set_colour(TEXT_COLOUR);
        draw_text(MERCHANDISE_ITEM_NAMES[static_cast<std::size_t>(d)], 50, y);
        set_colour(TEXT_COLOUR);
        draw_number_arrows(price_arrows(r));
        draw_framed_box(256, y - 2, 300, y + 13);
        set_colour(TEXT_COLOUR);
        draw_text_right(std::to_string(ms.merchandise[d].price), 298, y);
        // Pence items get their unit after the box and the others a sign before it; the number in
        // the box is the stored price in both cases.
        if (item_in_pence(d))
            draw_text("p", 302, y);
        else
            draw_text("@", 248, y);
        // The cost with its point at x 190.
        const std::string cost =
            cost_of_goods_text(cost_of_goods(d, standard_item_prices[static_cast<std::size_t>(d)]));
        // Splitting at the point lines up the decimals of all rows: whole part right-aligned to x
        // 190, the rest starting there. The text must contain a point, as substr throws when
        // handed npos. The cost is worked out from the standard price, not the one the manager
        // set.
        const std::size_t point = cost.find('.');
        draw_text_right(cost.substr(0, point), 190, y);
        draw_text(cost.substr(point), 190, y);
        const Figures f = figures_of(d);
        draw_text_right(grouped_text(f.units), 410, y);
        draw_text_right(grouped_text(f.income), 505, y);
        draw_text_right(grouped_text(f.profit), 600, y);
    }
    if (under_construction()) {
        draw_text_centred("Under Construction", 320, 423);
    } else {
        draw_text("Total", 50, 423);
        int64_t income = 0, profit = 0;
        // Totals cover the whole list, including items scrolled out of sight.
        for (int d : shop.items) {
            const Figures f = figures_of(d);
            income += f.income;
            profit += f.profit;
        }
        draw_text_right(grouped_text(income), 505, 423);
        draw_text_right(grouped_text(profit), 600, 423);
    }
    // The arrow strip is cleared on its own and stays blank when the list fits, so arrows left by
    // a longer list disappear.
    shade_rect_from_b(20, 290, 46, 440);
    if (shop.items.size() > ROWS) {
        draw_icon(ICON_SCROLL_UP, 29, 310);
        draw_icon(ICON_SCROLL_DOWN, 29, 396);
    }
}

// The places of a stall or shop kind's range on the picture.
void draw_places(int kind, std::span<const int32_t> rows) {
    const OutletRange& r = current_slot().outlet_ranges[kind];
    // Places are numbered along each row, then down the rows. picture_click counts in the same
    // order, and the two must agree or a click would edit a different place from the one seen.
    int place = 0;
    for (int32_t y : rows)
        for (int32_t x : SHELF_COLUMNS) {
            const int d = r.items[place++];
            // A value at or above SHOP_SHELF_ITEMS draws nothing, but its place is still counted,
            // so the later items keep their positions.
            if (d < SHOP_SHELF_ITEMS) draw_sprite(shelf_frame(d), x, y);
        }
}

int picture_group() { return shop.view == View::Individual ? shop.kind : shop.group; }

void draw_outlet_picture() {
    const int g = picture_group();
    // The stall picture is the fallback, and the programme stand uses it as well.
    int frame = SHOP_PICTURE_STALL;
    switch (g) {
        case KIND_SMALL_SHOP:
        case KIND_MEDIUM_SHOP:
            frame = SHOP_PICTURE_SMALL_SHOP;
            break;
        case KIND_LARGE_SHOP:
            frame = SHOP_PICTURE_LARGE_SHOP;
            break;
        case OUTLET_GROUP_ALL:
            frame = SHOP_PICTURE_LARGE_SHOP;
            break;
        default:
            // Catering pictures follow one another in the order of the kinds 5 to 8, so kind 7
            // takes the frame two after the burger bar's.
            if (g >= KIND_BURGER_BAR && g <= KIND_RESTAURANT) frame = SHOP_PICTURE_BURGER_BAR + (g - KIND_BURGER_BAR);
            break;
    }
    draw_sprite(frame, SHOP_PICTURE_X, SHOP_PICTURE_Y);
    switch (g) {
        case KIND_PROGRAMME_STAND:
            // The stand has no range to read: shelf frame 0 is repeated in every column.
            for (int32_t x : SHELF_COLUMNS) draw_sprite(shelf_frame(0), x, STALL_SHELF_ROW);
            break;
        case KIND_STALL:
            draw_places(KIND_STALL, std::array<int32_t, 1>{STALL_SHELF_ROW});
            break;
        case KIND_SMALL_SHOP:
            draw_places(KIND_SMALL_SHOP, SMALL_SHELF_ROWS);
            break;
        case KIND_LARGE_SHOP:
            draw_places(KIND_LARGE_SHOP, LARGE_SHELF_ROWS);
            break;
        case OUTLET_GROUP_ALL:
            // The combined picture has room for three rows. A large shop's range fills them alone;
            // otherwise a small shop takes the first two and a stall the third, each only if the
            // club has one.
            if (has_outlet_of_kind(KIND_LARGE_SHOP)) {
                draw_places(KIND_LARGE_SHOP, LARGE_SHELF_ROWS);
            } else {
                if (has_outlet_of_kind(KIND_SMALL_SHOP))
                    draw_places(KIND_SMALL_SHOP, std::array<int32_t, 2>{LARGE_SHELF_ROWS[0], LARGE_SHELF_ROWS[1]});
                if (has_outlet_of_kind(KIND_STALL))
                    draw_places(KIND_STALL, std::array<int32_t, 1>{LARGE_SHELF_ROWS[2]});
            }
            break;
        default:
            break;
    }
}

void draw_first_button(bool pressed) {
    // The label names the view the button leads to, not the one being shown.
    const std::string_view label = shop.view == View::Individual ? outlet_group_name(shop.kind) : "Individual";
    select_font(&newfont);
    set_colour(TEXT_COLOUR);
    if (pressed)
        press_button_centred(DIALOG_BUTTONS, 47, 450, 203, label, 125, 454);
    else
        draw_button(DIALOG_BUTTONS, 47, 450, 203, label, 125, 454);
}

void draw_outlet_panel() {
    const ManagerSlot& ms = current_slot();
    set_draw_target(0);
    shade_rect_from_b(40, 84, 322, 108);
    set_colour(TEXT_COLOUR);
    draw_frame_rect(40, 84, 322, 281);
    draw_line(40, 108, 322, 108);
    set_colour(SHADOW);
    draw_line(40, 109, 322, 109);
    // The button belongs to this panel because its label changes with the view;
    // present_outlet_panel therefore presents its rectangle too.
    draw_first_button(false);
    set_colour(TEXT_COLOUR);
    draw_button(DIALOG_BUTTONS, 306, 450, 462, "All Outlets", 384, 454);
    select_font(&newfont);
    set_colour(TEXT_COLOUR);
    if (shop.view == View::Individual) {
        std::string heading(outlet_kind_name(shop.kind));
        if (shop.outlet >= 0) {
            const std::string_view where = outlet_location_name(ms.buildings[shop.outlet].zone_bits);
            if (!where.empty()) heading += " " + std::string(where);
        }
        draw_text_centred(heading, 181, 91);
    } else {
        draw_text_centred(outlet_group_name(shop.group), 181, 91);
        draw_icon(ICON_LEFT, 50, 90);
        draw_icon(ICON_RIGHT, 303, 90);
    }
    draw_outlet_picture();
}

void draw_graph_panel() {
    const ManagerSlot& ms = current_slot();
    set_draw_target(0);
    shade_rect_from_b(330, 80, 619, 285);
    set_colour(TEXT_COLOUR);
    draw_line(345, 121, 345, 181);
    draw_line(345, 181, 594, 181);
    draw_line(345, 212, 345, 272);
    draw_line(345, 272, 594, 272);
    // Four ticks per axis, 15 pixels apart from the top: 121, 136, 151 and 166 for quantity, and
    // the same steps from 212 for profit.
    for (int32_t y : {121, 136, 151, 166, 212, 227, 242, 257}) put_pixel(344, y);
    select_font(&smallfnt);
    for (int32_t y : {184, 275}) {
        draw_text("1", GRAPH_X, y);
        // Label n belongs to column n - 1, counted from zero, and is moved two pixels left to sit
        // under its bar.
        for (int n = 5; n <= SHOP_GRAPH_COLUMNS; n += 5)
            draw_text(std::to_string(n), GRAPH_X + SHOP_GRAPH_STEP * (n - 1) - 2, y);
    }
    const int32_t games = recorded_games();
    if (shop.selected != NO_ITEM) {
        const MerchandiseItem& m = ms.merchandise[shop.selected];
        // Each graph is scaled to its own largest value, so bar heights can be compared within a
        // graph but not between the two.
        int64_t max_q = 0, max_p = 0;
        for (int i = 0; i < SHOP_GRAPH_COLUMNS; ++i) {
            max_q = std::max<int64_t>(max_q, m.units[i]);
            max_p = std::max<int64_t>(max_p, m.profit[i]);
        }
        // A largest value of 0 draws no bar; a bar never rises past its axis.
        auto bar = [](int32_t x, int64_t value, int64_t top, int32_t base) {
            if (value <= 0 || top <= 0) return;
            // Heights round down. With a top of 120, a value of 30 gives 30 * 59 / 120 = 14, so a
            // quantity bar runs from y 166 to 180.
            const int64_t h = std::min<int64_t>(value * BAR_SPAN / top, BAR_SPAN);
            fill_rect(x, static_cast<int32_t>(base - h), x + 3, base);
        };
        for (int i = 0; i < SHOP_GRAPH_COLUMNS; ++i) {
            // The chosen game's bars get a colour of their own.
            set_colour(i == shop.game ? 16 : 17);
            const int32_t x = GRAPH_X + SHOP_GRAPH_STEP * i;
            bar(x, m.units[i], max_q, QTY_BASE);
            bar(x, m.profit[i], max_p, PROFIT_BASE);
        }
        select_font(&newfont8);
        set_colour(TEXT_COLOUR);
        // Keeps the index inside the history arrays whatever shop.game holds.
        const int g = std::clamp<int32_t>(shop.game, 0, SHOP_GRAPH_COLUMNS - 1);
        draw_text(std::string(MERCHANDISE_ITEM_NAMES[static_cast<std::size_t>(shop.selected)]) + " Sold", 344, 107);
        draw_text_right(grouped_text(m.units[g]), 594, 107);
        draw_text("Profit", 344, 198);
        draw_text_right(money_text(m.profit[g]), 594, 198);
    }
    // Before the first home match there is no opponent or crowd to name, although shop.game is
    // already 0.
    if (games > 0) {
        select_font(&newfont);
        set_colour(TEXT_COLOUR);
        const int g = std::clamp<int32_t>(shop.game, 0, SHOP_GRAPH_COLUMNS - 1);
        const int32_t opponent = ms.home_opponents[g];
        if (opponent >= 0 && opponent < ALL_CLUBS)
            draw_text(text_of(clubs[static_cast<std::size_t>(opponent)].name), 344, 85);
        int64_t attendance = 0;
        // Crowds are stored per kind of seat, so the attendance of a game is their sum.
        for (const SeatKind& k : ms.seat_kinds) attendance += k.crowd[g];
        draw_text_right("Att " + grouped_text(attendance), 594, 85);
    }
}

void present_table() { present_rect(20, 290, 619, 440); }
void present_outlet_panel() {
    present_rect(40, 84, 322, 281);
    present_rect(45, 448, 204, 480);
}
void present_graph() { present_rect(330, 80, 619, 285); }

void draw_full() {
    set_draw_target(0);
    set_clip_rect(0, 0, SCREEN_W - 1, SCREEN_H - 1);
    draw_layout(SHOP_LAYOUT);
    set_colour(TEXT_COLOUR);
    draw_title_text_centred("Merchandise & Catering", 320, 55);
    draw_text_button(DIALOG_BUTTONS, "Exit", 570, 454);
    // The table is drawn from its top after a full redraw, for instance when the shelf dialog
    // closes.
    shop.scroll = 0;
    draw_item_table();
    draw_outlet_panel();
    draw_graph_panel();
    show_screen();
}

// The graph is left out on purpose: it depends on the selected item and game, and neither changes
// here. The scroll position goes back to the top through rebuild_list.
void change_view(View view, int group) {
    shop.view = view;
    shop.group = group;
    rebuild_list();
    draw_item_table();
    draw_outlet_panel();
    present_table();
    present_outlet_panel();
}

// The next group, up or down, that has outlets; all outlets at either end.
int step_group(int group, bool up) {
    // With outlets of kinds 1 and 4 only, the right arrow goes all, 1, 4, all, and the left arrow
    // goes all, 4, 1, all.
    if (up) {
        for (int g = group == OUTLET_GROUP_ALL ? 0 : group + 1; g < OUTLET_KINDS; ++g)
            if (has_outlet_of_kind(g)) return g;
        return OUTLET_GROUP_ALL;
    }
    for (int g = (group == OUTLET_GROUP_ALL ? OUTLET_KINDS : group) - 1; g >= 0; --g)
        if (has_outlet_of_kind(g)) return g;
    return OUTLET_GROUP_ALL;
}

// Returns false, with nothing redrawn, when the list is already at that end.
bool scroll_step(bool up) {
    if (up) {
        if (shop.scroll <= 0) return false;
        --shop.scroll;
    } else {
        // Ten items allow a scroll of at most 4, which shows items 4 to 9 in the six rows.
        if (shop.items.size() <= ROWS || shop.scroll + ROWS >= static_cast<int>(shop.items.size())) return false;
        ++shop.scroll;
    }
    draw_item_table();
    // Has to follow draw_item_table, which paints both arrows in their resting state.
    draw_icon(up ? ICON_SCROLL_UP_PRESSED : ICON_SCROLL_DOWN_PRESSED, 29, up ? 310 : 396);
    present_table();
    return true;
}

// A held scroll arrow repeats until the button is let go or other input
// comes; that input is the screen's to handle next.
void scroll_held(bool up) {
    // When the first step is refused there is no wait for the release. This also covers short
    // lists, where no arrows are drawn but their areas still take clicks.
    if (!scroll_step(up)) return;
    for (;;) {
        delay_hundredths(7);
        const int32_t code = poll_input();
        if (code == INPUT_LEFT_RELEASE) break;
        if (code != INPUT_NONE) {
            // The code has already been taken from the input, so it is stored here for
            // merchandise_screen to use in place of its next poll.
            shop.held_end = code;
            break;
        }
        // The result is ignored: at the end of the list the loop goes on waiting for the button to
        // come up.
        scroll_step(up);
    }
    draw_icon(ICON_SCROLL_UP, 29, 310);
    draw_icon(ICON_SCROLL_DOWN, 29, 396);
    present_rect(20, 290, 46, 440);
}

void type_price(int row) {
    const int d = shop.items[static_cast<std::size_t>(shop.scroll + row)];
    const int32_t price = current_slot().merchandise[d].price;
    const int32_t y = ROW_Y + ROW_STEP * row;
    price_text.fill('\0');
    // The clamp gives the field a non-negative number within the limit, without a minus sign among
    // its digits. The buffer was zeroed first, so the text ends where the digits do.
    const std::string t = std::to_string(std::clamp(price, 0, HIGHEST_PRICE));
    std::copy(t.begin(), t.end(), price_text.begin());
    set_colour(SHADOW);
    draw_line(256, y - 1, 300, y - 1);
    select_font(&newfont);
    set_colour(TEXT_COLOUR);
    shop.press_again = false;
    edit_text_field(price_text, 5, 256, y, 300, y + 12, CURSOR_COLOUR, TEXT_FIELD_DIGITS, price_field_click, true);
    // Leaving by navigation drops the typed price, as Esc does below.
    if (text_field_flags().navigation) {
        shop.leave = true;
        return;
    }
    // atoi turns an emptied field into 0, and that is passed on as the price.
    if (!text_field_flags().esc) set_item_price(d, std::atoi(price_text.data()));
}

void handle_click();

void picture_click(int32_t x, int32_t y) {
    const int g = picture_group();
    ManagerSlot& ms = current_slot();
    // Finds the place under the pointer and runs the dialog for it. Only items numbered below
    // `candidates` are offered, so a stall's 7 means items 0 to 6.
    auto shelf = [&](int kind, std::span<const int32_t> rows, int candidates) {
        int place = 0;
        for (int32_t row : rows)
            for (int32_t col : SHELF_COLUMNS) {
                if (point_in_rect(x, y, col, row, col + SHOP_ITEM_W, row + SHOP_ITEM_H)) {
                    const bool away = select_item_to_sell(ms.outlet_ranges[kind], place, candidates);
                    // The dialog sets the hotspot to this screen's code to detect navigation, so
                    // it is cleared again afterwards.
                    desk_state().hotspot = 0;
                    if (away) {
                        shop.leave = true;
                        return;
                    }
                    rebuild_list();
                    // The edit may have taken the graph's item off the list; the first item left,
                    // if there is one, then replaces it.
                    if (shop.selected != NO_ITEM &&
                        std::find(shop.items.begin(), shop.items.end(), shop.selected) == shop.items.end())
                        shop.selected = shop.items.empty() ? NO_ITEM : shop.items.front();
                    // The dialog was drawn over several panels, so a partial redraw would leave
                    // pieces of it behind.
                    draw_full();
                    return;
                }
                ++place;
            }
    };
    switch (g) {
        case KIND_STALL:
            shelf(KIND_STALL, std::array<int32_t, 1>{STALL_SHELF_ROW}, 7);
            break;
        case KIND_SMALL_SHOP:
            shelf(KIND_SMALL_SHOP, SMALL_SHELF_ROWS, 13);
            break;
        case KIND_LARGE_SHOP:
            shelf(KIND_LARGE_SHOP, LARGE_SHELF_ROWS, SHOP_SHELF_ITEMS);
            break;
        default:
            if (g >= KIND_BURGER_BAR && g <= KIND_RESTAURANT) {
                // The catering picture is split at x 181 and y 195 into four quarters, one per
                // kind. A click at (200, 100) gives quadrant 1 and kind 6; one at (100, 200) gives
                // 2 and kind 7.
                const int quadrant = (x >= 181 ? 1 : 0) + (y >= 195 ? 2 : 0);
                const int kind = KIND_BURGER_BAR + quadrant;
                if (has_outlet_of_kind(kind)) change_view(View::Group, kind);
            }
            break;
    }
}

void handle_click() {
    select_font(&newfont);
    const PointerState& p = pointer_state();
    // Copied once so that all the tests below judge the same point, even if the pointer state
    // behind the reference moves on.
    const int32_t x = p.x, y = p.y;
    auto in = [&](int32_t x1, int32_t y1, int32_t x2, int32_t y2) { return point_in_rect(x, y, x1, y1, x2, y2); };
    if (in(28, 310, 40, 325)) {
        scroll_held(true);
        return;
    }
    if (in(28, 395, 40, 410)) {
        scroll_held(false);
        return;
    }
    for (int r = 0; r < ROWS; ++r) {
        const std::size_t at = static_cast<std::size_t>(shop.scroll + r);
        // Rows below the last item do not react, but the tests after the loop still run.
        if (at >= shop.items.size()) break;
        const int32_t top = 308 + ROW_STEP * r;
        const int d = shop.items[at];
        if (in(48, top, 132, top + 17)) {
            shop.selected = d;
            draw_item_table();
            draw_graph_panel();
            present_table();
            present_graph();
            return;
        }
        const int32_t ry = 309 + ROW_STEP * r;
        // The sign of the result gives the direction. An arrow press falls through to the redraw
        // at the end of the loop body.
        if (const int32_t direction = take_number_arrow(price_arrows(r), x, y)) {
            step_item_price(d, direction > 0);
        } else if (in(257, ry, 297, ry + 14)) {
            type_price(r);
            // The screen is about to close, so nothing more is drawn.
            if (shop.leave) return;
            draw_item_table();
            present_table();
            // The press that closed the field may have hit another control. The flag is cleared
            // before the nested call, which reads the pointer afresh and treats the press as a new
            // click.
            if (shop.press_again) {
                shop.press_again = false;
                handle_click();
            }
            return;
        } else {
            continue;
        }
        draw_item_table();
        present_table();
        return;
    }
    if (in(346, 121, 594, 180) || in(346, 212, 594, 271)) {
        const int32_t g = (x - 346) / SHOP_GRAPH_STEP;
        // Columns without a recorded game are ignored. After three home matches only 0, 1 and 2
        // can be chosen; before the first, none can.
        if (g <= recorded_games() - 1) {
            shop.game = g;
            draw_graph_panel();
            present_graph();
        }
        return;
    }
    if (in(45, 448, 204, 471)) {
        draw_first_button(true);
        if (shop.view == View::Individual)
            change_view(View::Group, shop.kind);
        else if (shop.outlet >= 0)
            change_view(View::Individual, shop.kind);
        return;
    }
    if (in(563, 448, 596, 470)) {
        set_colour(TEXT_COLOUR);
        press_text_button(DIALOG_BUTTONS, "Exit", 570, 454);
        shop.leave = true;
        return;
    }
    if (in(305, 448, 463, 470)) {
        set_colour(TEXT_COLOUR);
        press_button_centred(DIALOG_BUTTONS, 306, 450, 462, "All Outlets", 384, 454);
        change_view(View::Group, OUTLET_GROUP_ALL);
        return;
    }
    // The stepping arrows are drawn in the Group view only, so their areas count only there.
    if (shop.view == View::Group && in(45, 89, 59, 104)) {
        press_icon(ICON_LEFT, 50, 90);
        change_view(View::Group, step_group(shop.group, false));
        return;
    }
    if (shop.view == View::Group && in(301, 89, 318, 104)) {
        press_icon(ICON_RIGHT, 303, 90);
        change_view(View::Group, step_group(shop.group, true));
        return;
    }
    if (in(41, 110, 322, 281)) picture_click(x, y);
}

void leave_shop() {
    set_pointer_busy();
    DeskState& desk = desk_state();
    if (desk.room == ROOM_MAIN) {
        // The main screen's sheet and stand pictures back in the work buffer
        // the shop's sheet took.
        {
            // Pointer upkeep is replaced by a no-op while the file is read into the work buffer.
            // The inner braces end that as soon as the load is done, before the sheet is bound.
            const ScopedSeam<PointerUpkeep> quiet(pointer_upkeep_seam, no_pointer_upkeep);
            load_file("ground.bit", std::as_writable_bytes(work_buffer()));
        }
        bind_ground_sheet();
        load_stand_pictures();
    } else {
        desk.drawn_room = -1;
    }
}

// ------------------------------------------------------------------ the shelf dialog

struct ShelfDialog {
    std::vector<int> candidates;
    // NO_ITEM means the empty choice, which leaves the place without an item.
    int shown = NO_ITEM;  // an index into the candidates, or NO_ITEM
};

void draw_shelf_dialog(const ShelfDialog& dlg) {
    set_draw_target(0);
    select_font(&newfont);
    draw_panel(140, 289, 499, 434);
    tile_background(140, 289, 499, 314);
    set_colour(TEXT_COLOUR);
    draw_hrule(140, 314, 499);
    draw_hrule(140, 401, 499);
    tile_background_alt(140, 403, 499, 434);
    select_font(&newfont);
    set_colour(TEXT_COLOUR);
    draw_text_centred("Select Item To Sell", 320, 296);
    draw_frame_rect(272, 321, 367, 374);
    const int n = static_cast<int>(dlg.candidates.size());
    if (dlg.shown != NO_ITEM) {
        const int m = dlg.candidates[static_cast<std::size_t>(dlg.shown)];
        draw_text_right(MERCHANDISE_ITEM_NAMES[static_cast<std::size_t>(m)], 310, 382);
        draw_text("-", 317, 382);
        const int32_t end = draw_text("Cost @", 330, 382);
        std::string cost = cost_of_goods_text(cost_of_goods(m, standard_item_prices[static_cast<std::size_t>(m)]));
        draw_text(cost.substr(1), end, 382);  // the sign is the label's
        draw_sprite(dialog_item_frame(m), 273, 322);
    }
    if (n > 0) {
        int before = NO_ITEM, after = NO_ITEM;
        // The choices form a ring with the empty choice between last and first. While it is shown,
        // the last candidate appears on the left and the first on the right; at either end of the
        // list that side stays blank.
        if (dlg.shown == NO_ITEM) {
            before = n - 1;
            after = 0;
        } else {
            if (dlg.shown > 0) before = dlg.shown - 1;
            if (dlg.shown < n - 1) after = dlg.shown + 1;
        }
        if (before != NO_ITEM)
            draw_sprite(dialog_item_frame(dlg.candidates[static_cast<std::size_t>(before)]), 173, 322);
        if (after != NO_ITEM) draw_sprite(dialog_item_frame(dlg.candidates[static_cast<std::size_t>(after)]), 373, 322);
    }
    draw_icon(ICON_LEFT, 152, 342);
    draw_icon(ICON_RIGHT, 478, 342);
    set_colour(TEXT_COLOUR);
    draw_text_button(DIALOG_BUTTONS, "OK", 450, 414);
    draw_text_button(DIALOG_BUTTONS, "Cancel", 167, 414);
    present_rect(135, 284, 509, 444);
}

void put_on_place(OutletRange& range, int place, int item) {
    // Writes the place and its sells flag together. The flag is only ever set here;
    // select_item_to_sell clears the old item's flag before the choice is made.
    range.items[place] = is_item(item) ? static_cast<uint8_t>(item) : EMPTY_PLACE;
    if (is_item(item)) range.sells[item] = 1;
}

}  // namespace

// Called for a press during price entry. In the navigation bar's strip it returns false and
// records nothing; lower down it sets press_again, so that handle_click acts on the press once the
// price is stored.
bool price_field_click(const char* text) {
    (void)text;
    if (pointer_state().y <= NAV_BAR_HEIGHT) return false;
    shop.press_again = true;
    return true;
}

// Lets the player choose the item for one place and edits the range directly. Returns true only if
// the navigation bar led away from this screen. Each way out goes through put_on_place, because
// the place is emptied at the start.
bool select_item_to_sell(OutletRange& range, int place, int candidates) {
    DeskState& desk = desk_state();
    desk.hotspot = SCREEN_CODES.merchandise;
    const int before = range.items[place];
    const int p = is_item(before) ? before : NO_ITEM;
    range.items[place] = EMPTY_PLACE;
    // Taking the old item off sale first puts it among the candidates, while items sold from the
    // range's other places stay out. This keeps an item from being chosen for two places.
    if (p != NO_ITEM) range.sells[p] = 0;

    ShelfDialog dlg;
    for (int d = 0; d < std::min(candidates, MERCHANDISE_ITEMS); ++d)
        if (!range.sells[d]) dlg.candidates.push_back(d);
    // Opens on the item the place held. If the place was empty, or its item is not among those
    // offered, the empty choice is shown.
    for (std::size_t i = 0; i < dlg.candidates.size(); ++i)
        if (dlg.candidates[i] == p) dlg.shown = static_cast<int>(i);
    const int n = static_cast<int>(dlg.candidates.size());
    draw_shelf_dialog(dlg);

    for (;;) {
        const int32_t code = poll_input();
        if (icon_bar(code)) {
            // Navigation counts as Cancel: the old item goes back before anything else. Choosing
            // this same screen on the bar merely closes the dialog.
            put_on_place(range, place, p);
            if (desk.room != ROOM_MAIN || desk.hotspot != SCREEN_CODES.merchandise) return true;
            return false;
        }
        if (code == KEY_ESC || code == 'c' || code == 'C') {
            put_on_place(range, place, p);
            return false;
        }
        if (code == 'o' || code == 'O') {
            // Confirming the empty choice clears the place.
            put_on_place(range, place,
                         dlg.shown == NO_ITEM ? NO_ITEM : dlg.candidates[static_cast<std::size_t>(dlg.shown)]);
            return false;
        }
        if (code != INPUT_LEFT_PRESS) continue;
        const PointerState& pt = pointer_state();
        if (point_in_rect(pt.x, pt.y, 147, 341, 161, 355)) {
            press_icon(ICON_LEFT, 152, 342);
            // With three candidates, repeated left presses from the empty choice show 2, 1, 0 and
            // then empty again; the right arrow runs the other way.
            if (n > 0) dlg.shown = dlg.shown == NO_ITEM ? n - 1 : dlg.shown == 0 ? NO_ITEM : dlg.shown - 1;
            draw_shelf_dialog(dlg);
        } else if (point_in_rect(pt.x, pt.y, 476, 341, 493, 355)) {
            press_icon(ICON_RIGHT, 478, 342);
            if (n > 0) dlg.shown = dlg.shown == NO_ITEM ? 0 : dlg.shown == n - 1 ? NO_ITEM : dlg.shown + 1;
            draw_shelf_dialog(dlg);
        } else if (point_in_rect(pt.x, pt.y, 443, 409, 476, 430)) {
            set_colour(TEXT_COLOUR);
            press_text_button(DIALOG_BUTTONS, "OK", 450, 414);
            put_on_place(range, place,
                         dlg.shown == NO_ITEM ? NO_ITEM : dlg.candidates[static_cast<std::size_t>(dlg.shown)]);
            return false;
        } else if (point_in_rect(pt.x, pt.y, 156, 409, 208, 430)) {
            set_colour(TEXT_COLOUR);
            press_text_button(DIALOG_BUTTONS, "Cancel", 167, 414);
            put_on_place(range, place, p);
            return false;
        }
    }
}

void merchandise_screen() {
    DeskState& desk = desk_state();
    desk.hotspot = 0;
    // This overwrites the work buffer, which is why the function must end in leave_shop.
    load_sprite_sheet("shop.bit", sheet_headers, work_buffer());
    select_sprite_set(sheet_headers);
    const PickedOutlet picked = picked_outlet();
    shop = ShopScreen{};
    // Starts on the latest recorded home match, or on column 0 when there is none.
    shop.game = std::max(recorded_games() - 1, 0);
    if (picked.outlet >= 0 && picked.outlet < OUTLETS) {
        shop.outlet = picked.outlet;
        shop.kind = picked.outlet / OUTLETS_PER_KIND;
        shop.view = View::Individual;
        shop.group = shop.kind;
    } else if (picked.kind >= 0 && picked.kind < OUTLET_KINDS) {
        // No outlet of the kind under the pointer: the kind's group.
        shop.kind = picked.kind;
        shop.view = View::Group;
        shop.group = picked.kind;
    } else {
        shop.view = View::Group;
        shop.group = OUTLET_GROUP_ALL;
    }
    rebuild_list();
    draw_full();

    while (!shop.leave) {
        // Input that ended a held scroll comes before a new poll, and is cleared as it is taken so
        // that it is handled once.
        const int32_t code = shop.held_end != INPUT_NONE ? std::exchange(shop.held_end, INPUT_NONE) : poll_input();
        if (icon_bar_keeping_room(code)) break;
        if (code == KEY_ESC) break;
        if (code != INPUT_LEFT_PRESS) continue;
        handle_click();
    }
    // Every way out of the loop arrives here, so the work buffer is dealt with however the screen
    // was closed.
    leave_shop();
}

}  // namespace vlm2
