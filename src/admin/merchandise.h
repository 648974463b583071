// The Merchandise & Catering screen, opened from an outlet on the main
// screen: the items of that outlet, of all outlets of its kind or of all
// outlets, with their cost of goods, price, and the quantity sold, income
// and profit of the last home game; the prices set by arrows or typing, the
// ranges of the stalls and shops chosen on their shelves (Select Item To
// Sell), and two bar graphs of one item over the season's home games. The
// club model books the sales at every home game; this screen only reads
// them and edits the prices (through the world's rules, club/shop_prices.h)
// and the ranges.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "club/shop_prices.h"
#include "records/manager_slot.h"

namespace vlm2 {

// Room 1's hotspot of the shop, on the outlet the main screen picked.
void merchandise_screen();

// The shelf dialog of a stall or shop kind's display place, offering the
// first `candidates` items not on the kind's other places. True when it was
// left through the navigation bar to another screen.
bool select_item_to_sell(OutletRange& range, int place, int candidates);

// The price fields' click: true (the field ends, the press is handled again
// by the screen) for a press below the navigation bar.
bool price_field_click(const char* text);

// ------------------------------------------------------------------ rules

// The shelves' empty place.
inline constexpr uint8_t EMPTY_PLACE = 255;

// The graphs' columns: every home game of the edition within the axes.
inline constexpr int32_t SHOP_GRAPH_COLUMNS = HOME_MATCH_ENTRIES;
inline constexpr int32_t SHOP_GRAPH_STEP = 248 / SHOP_GRAPH_COLUMNS < 6 ? 248 / SHOP_GRAPH_COLUMNS : 6;

}  // namespace vlm2
