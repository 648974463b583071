// The shop's prices and costs (see shop_prices.h).
#include "club/shop_prices.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "club/crowds.h"
#include "records/number_text.h"

namespace vlm2 {

namespace {

// Answers the shop screen's questions about names, costs, prices and stock. Names come from fixed
// tables and costs from plain arithmetic, while the outlet and item functions read or change the
// current manager's slot, so the right manager must be current before they are called.
constexpr std::array<std::string_view, OUTLET_KINDS> KIND_NAMES{
    "Programme Stand", "Stall", "Small Shop", "Medium Shop", "Large Shop", "Burger Bar", "Cafe", "Bar", "Restaurant"};
constexpr std::array<std::string_view, OUTLET_KINDS + 1> GROUP_NAMES{
    "All Programme Stands", "All Stalls", "All Small Shops", "Medium Shop",     "All Large Shops",
    "All Burger Bars",      "All Cafes",  "All Bars",        "All Restaurants", "All Outlets"};

// Over the divisor 5 used below, this makes the cost three fifths of the standard price.
constexpr int32_t COST_FACTOR = 3;

int32_t to_money(int64_t v) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

std::string_view outlet_kind_name(int kind) {
    return kind >= 0 && kind < OUTLET_KINDS ? KIND_NAMES[static_cast<std::size_t>(kind)] : "";
}
std::string_view outlet_group_name(int group) {
    return group >= 0 && group <= OUTLET_GROUP_ALL ? GROUP_NAMES[static_cast<std::size_t>(group)] : "";
}

// The bits are 1 north, 2 south, 4 west and 8 east, and a corner is the sum of two: 5 is north and
// west. Opposite sides together, such as 3, have no name.
std::string_view outlet_location_name(uint8_t zone_bits) {
    switch (zone_bits) {
        case 1:
            return "North End";
        case 2:
            return "South End";
        case 4:
            return "West Side";
        case 5:
            return "N/W Corner";
        case 6:
            return "S/W Corner";
        case 8:
            return "East Side";
        case 9:
            return "N/E Corner";
        case 10:
            return "S/E Corner";
        default:
            return "";
    }
}

// Pence prices are already in hundredths; the others are multiplied by 100 first. A pence price of
// 200 costs 120, and a price of 25 in whole units costs 1500.
int64_t cost_of_goods(int item, int32_t standard_price) {
    if (item_in_pence(item)) return int64_t{COST_FACTOR} * standard_price / 5;
    return int64_t{COST_FACTOR} * standard_price * 100 / 5;
}

std::string cost_of_goods_text(int64_t hundredths) {
    std::array<char, NUMBER_TEXT_SIZE> buffer{};
    const int64_t whole = hundredths / 100, part = std::abs(hundredths % 100);
    std::string text(format_number(buffer, to_money(whole), NUMBER_GROUPED | NUMBER_MONEY));
    text += '.';
    // Both digits are written separately to keep a leading zero: 1205 ends in ".05".
    text += static_cast<char>('0' + part / 10);
    text += static_cast<char>('0' + part % 10);
    return text;
}

int32_t item_price_step(int item, int32_t price, bool up) {
    const int32_t by = item_in_pence(item) ? 10 : 1;
    // Added in 64 bits so that the sum cannot overflow before the clamp. A pence item at 1 steps
    // up to 11, and one at 5 steps down to 1.
    const int64_t next = int64_t{price} + (up ? by : -by);
    return static_cast<int32_t>(std::clamp<int64_t>(next, LOWEST_ITEM_PRICE, HIGHEST_ITEM_PRICE));
}

bool has_outlet_of_kind(int kind) {
    if (kind < 0 || kind >= OUTLET_KINDS) return false;
    const ManagerSlot& ms = current_slot();
    for (int s = 0; s < OUTLETS_PER_KIND; ++s)
        if (ms.buildings[kind * OUTLETS_PER_KIND + s].in_use) return true;
    return false;
}

// A single group lists its items even when the manager has no such outlet, while the group of all
// outlets takes only the kinds he has. An item sold by several kinds appears once, at the place
// the first of them gives it.
std::vector<int> shop_item_list(int group) {
    const ManagerSlot& ms = current_slot();
    std::vector<int> list;
    auto add_kind = [&](int kind) {
        const OutletRange& r = ms.outlet_ranges[kind];
        for (int d = 0; d < MERCHANDISE_ITEMS; ++d)
            if (r.sells[d] && std::find(list.begin(), list.end(), d) == list.end()) list.push_back(d);
    };
    if (group >= 0 && group < OUTLET_KINDS) {
        add_kind(group);
    } else if (group == OUTLET_GROUP_ALL) {
        for (int k = 0; k < OUTLET_KINDS; ++k)
            if (has_outlet_of_kind(k)) add_kind(k);
    }
    return list;
}

int32_t step_item_price(int item, bool up) {
    int32_t& price = current_slot().merchandise[item].price;
    price = item_price_step(item, price, up);
    return price;
}

// Stored without the limits of the arrow steps; a typed 150,000 stays until the next arrow brings
// it to 99,999.
void set_item_price(int item, int32_t price) { current_slot().merchandise[item].price = price; }

}  // namespace vlm2
