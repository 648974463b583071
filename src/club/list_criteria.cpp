// The transfer and loan lists' criteria and scroll states: their defaults,
// the turn end's reset that follows the price scale, and the bounds that
// criteria read from a saved game are brought within.
#include "club/list_criteria.h"

#include <algorithm>

#include "club/valuation.h"
#include "records/world.h"

namespace vlm2 {

ListCriteria list_criteria{};
ListScroll transfer_list_scroll{};
ListScroll loan_list_scroll{};

namespace {

constexpr int FITNESS_K = CRITERIA_SKILLS - 1;
constexpr int32_t WAGE_GAP = 10;

int32_t clamp_sort_key(int32_t key) { return key >= 0 && key < LIST_SORT_KEYS ? key : SORT_VALUE; }

// Everything shown, sorted by value, every skill over its whole range; the
// value and wage ranges as the caller gives them.
void set_list_criteria(int32_t value_max, int32_t value_step, int32_t wage_max) {
    ListCriteria& c = list_criteria;
    c.sort_key = SORT_VALUE;
    c.domestic = 1;
    c.european = 1;
    c.positions = {1, 1, 1, 1};
    c.value_min = 0;
    c.value_max = value_max;
    c.value_step = value_step;
    c.wage_min = 0;
    c.wage_max = wage_max;
    c.wage_step = 1000;
    for (int k = 0; k < CRITERIA_SKILLS; ++k) {
        c.skill_min(k) = 0;
        c.skill_max(k) = k == FITNESS_K ? 100 : 99;
    }
}

}  // namespace

void reset_list_criteria() { set_list_criteria(10'000'000, 100'000, 10'000); }

void reset_list_criteria_for_turn() {
    set_list_criteria(truncate_to_digits(price_level * 200, 2), truncate_to_digits(price_level * 10, 1),
                      price_level / 10);
}

void correct_skill_ranges() {
    for (int k = 0; k < CRITERIA_SKILLS; ++k) {
        const bool fitness = k == FITNESS_K;
        int16_t& low = list_criteria.skill_min(k);
        int16_t& high = list_criteria.skill_max(k);
        low = std::clamp<int16_t>(low, 0, fitness ? 99 : 98);
        high = std::clamp<int16_t>(high, 1, fitness ? 100 : 99);
        if (high <= low) high = static_cast<int16_t>(low + 1);
    }
}

void keep_range_apart(int32_t& low, int32_t& high, int32_t gap, bool low_moved) {
    low = std::clamp(low, 0, CRITERIA_RANGE_LIMIT);
    high = std::clamp(high, 0, CRITERIA_RANGE_LIMIT);
    if (int64_t{low} + gap > high) {
        if (low_moved)
            low = std::max(0, high - gap);
        else
            high = static_cast<int32_t>(std::min<int64_t>(int64_t{low} + gap, CRITERIA_RANGE_LIMIT));
    }
    // A range pushed against a limit keeps its gap from the other side.
    if (int64_t{low} + gap > high) low = std::max(0, high - gap);
}

void clamp_list_criteria() {
    ListCriteria& c = list_criteria;
    c.sort_key = clamp_sort_key(c.sort_key);
    c.domestic = c.domestic != 0;
    c.european = c.european != 0;
    for (uint8_t& s : c.positions) s = s != 0;
    c.value_step = std::clamp(c.value_step, 10, CRITERIA_RANGE_LIMIT);
    c.wage_step = std::clamp(c.wage_step, 1, CRITERIA_RANGE_LIMIT);
    keep_range_apart(c.value_min, c.value_max, c.value_step / 10, false);
    keep_range_apart(c.wage_min, c.wage_max, WAGE_GAP, false);
    correct_skill_ranges();
}

void reset_list_scrolls() {
    transfer_list_scroll = ListScroll{};
    loan_list_scroll = ListScroll{};
}

void reset_list_criteria_and_scrolls() {
    reset_list_criteria();
    reset_list_scrolls();
}

}  // namespace vlm2
