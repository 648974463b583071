// Stadium works prices.
#include "season/ground_prices.h"

#include <algorithm>
#include <limits>

#include "club/valuation.h"

namespace vlm2 {

// Keeps the working prices in two tables of one shape: the current one, which carries the yearly
// rise, and a rounded one derived from it. Resetting goes through the rounding step, which also
// refreshes the weekly update's own arrays. Inflation changes the current table alone, so
// round_price_tables must run after it before the rounded and weekly figures follow.
const StadiumPrices BASE_STADIUM_PRICES{
    .stand_works = {250000, 400000, 600000, 400000, 600000, 1000000, 800000},
    .boxes = {{{500000, 650000, 1000000, 1300000},
               {0, 200000, 750000, 1100000},
               {0, 0, 750000, 950000},
               {0, 0, 0, 500000},
               {0, 0, 0, 0}}},
    .buildings = {1000, 3000, 10000, 20000, 50000, 5000, 30000, 30000, 80000, 250, 5000},
};

StadiumPrices current_stadium_prices = BASE_STADIUM_PRICES;
StadiumPrices rounded_stadium_prices = BASE_STADIUM_PRICES;

namespace {

template <class Fn>
void for_each_price(StadiumPrices& p, Fn fn) {
    for (int32_t& x : p.stand_works) fn(x);
    for (auto& row : p.boxes)
        for (int32_t& x : row) fn(x);
    for (int32_t& x : p.buildings) fn(x);
}

void install_weekly_figures() {
    std::copy(current_stadium_prices.stand_works.begin(), current_stadium_prices.stand_works.end(),
              stand_work_prices.begin());
    // Only the first row goes over, the prices for a stand that had no boxes before.
    std::copy(current_stadium_prices.boxes[0].begin(), current_stadium_prices.boxes[0].end(), box_prices.begin());
}

}  // namespace

void reset_stadium_prices() {
    current_stadium_prices = BASE_STADIUM_PRICES;
    round_price_tables();
}

void inflate_stadium_prices() {
    // Held at the int32 top: the rise never wraps a price round to below zero.
    for_each_price(current_stadium_prices, [](int32_t& x) {
        // The product can pass the int32 top, hence 64 bits. For example 650000 gives 6500 x 105 =
        // 682500, then cut to 682000.
        const int64_t raised = static_cast<int64_t>(x / 100) * 105;
        x = truncate_to_digits(static_cast<int32_t>(std::min<int64_t>(raised, std::numeric_limits<int32_t>::max())), 3);
    });
}

void round_price_tables() {
    rounded_stadium_prices = current_stadium_prices;
    for_each_price(rounded_stadium_prices, [](int32_t& x) { x = truncate_to_digits(x, 3); });
    install_weekly_figures();
}

}  // namespace vlm2
