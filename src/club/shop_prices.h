// The shop's prices and costs: the names of the outlets, their groups and
// places, an item's cost of goods, the steps of its price, and the items an
// outlet group sells. The Merchandise & Catering screen calls these and
// shows the answers; the club model books the sales at the prices set.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "records/manager_slot.h"

namespace vlm2 {

inline constexpr int OUTLET_GROUP_ALL = 9;
inline constexpr int NO_ITEM = -1;

std::string_view outlet_kind_name(int kind);
std::string_view outlet_group_name(int group);
// By an outlet's zone bits; "" for a value without a name.
std::string_view outlet_location_name(uint8_t zone_bits);

// The cost of goods of an item, in hundredths of a money unit, and as the
// screen writes it ("@1.20").
int64_t cost_of_goods(int item, int32_t standard_price);
std::string cost_of_goods_text(int64_t hundredths);

// One arrow step of an item's price, within 1..99,999.
int32_t item_price_step(int item, int32_t price, bool up);

// Whether the current manager has an outlet of a kind.
bool has_outlet_of_kind(int kind);
// The items listed for a group (0..8, or all outlets).
std::vector<int> shop_item_list(int group);

// The lowest and highest price an arrow takes an item to.
inline constexpr int32_t LOWEST_ITEM_PRICE = 1, HIGHEST_ITEM_PRICE = 99'999;
// One arrow step of the current manager's price of `item`; returns the new
// price.
int32_t step_item_price(int item, bool up);
// Sets the current manager's price of `item` as typed.
void set_item_price(int item, int32_t price);

}  // namespace vlm2
