// The new game's outlet ranges. Item numbers: 0 programmes, 1 badges, 2 pens,
// 3 hats, 4 scarves, 7 gloves, 9 mugs, 10 balls, 12 sports bags, 14 shorts,
// 16 sweatshirts; 19 beer, 20 lager, 21 spirits, 22 soft drinks, 23 burgers,
// 24 hot dogs, 25 pies, 26 hot drinks, 27 meals.
#include "season/outlet_ranges.h"

#include <initializer_list>

namespace vlm2 {

namespace {

OutletRange range_of(int32_t places, std::initializer_list<int> items) {
    OutletRange r{};
    r.item_count = places;
    for (uint8_t& place : r.items) place = 255;
    int n = 0;
    for (int item : items) {
        r.sells[item] = 1;
        r.items[n++] = static_cast<uint8_t>(item);
    }
    return r;
}

}  // namespace

const std::array<OutletRange, OUTLET_KINDS> NEW_GAME_OUTLET_RANGES{
    range_of(1, {0}),
    range_of(3, {1, 2, 3}),
    range_of(6, {0, 3, 4, 7, 9}),
    range_of(0, {}),
    range_of(9, {2, 4, 7, 10, 12, 14, 16}),
    range_of(3, {22, 23, 24}),
    range_of(5, {22, 23, 24, 25, 26}),
    range_of(4, {19, 20, 21, 22}),
    range_of(1, {27}),
};

}  // namespace vlm2
