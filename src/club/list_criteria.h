// The transfer and loan lists' sort and filter criteria, saved with the
// game and reset at each manager's turn end, and where each list's screen
// stands (its first row and cursor), which the weekly update puts back to
// the top as the lists change.
#pragma once

#include <array>
#include <cstdint>

#include "records/club_records.h"

namespace vlm2 {

// Sort keys; 3..12 name the skills of the criteria table below.
enum ListSortKey : int32_t {
    SORT_VALUE = 0,  // the value on the transfer list, the weekly wage on the loan list
    SORT_SURNAME = 1,
    SORT_AGE = 2,
    SORT_FIRST_SKILL = 3,
    SORT_LAST_SKILL = 12,
};
inline constexpr int LIST_SORT_KEYS = 13;
inline constexpr int CRITERIA_SKILLS = 10;
// The skills of the criteria in their order (keeping .. ball control, then
// fitness): sort key 3 + k and skill bounds k name CRITERIA_SKILL_ORDER[k].
inline constexpr std::array<int, CRITERIA_SKILLS> CRITERIA_SKILL_ORDER{
    SKILL_KEEPING,  SKILL_TACKLING, SKILL_PASSING,     SKILL_SHOOTING,     SKILL_PACE,
    SKILL_THROWING, SKILL_STAMINA,  SKILL_INSPIRATION, SKILL_BALL_CONTROL, SKILL_FITNESS,
};
inline constexpr int32_t CRITERIA_RANGE_LIMIT = 999'999'999;

#pragma pack(push, 1)
// The sort and filter criteria shared by both lists, laid out as the saved
// game keeps them (the wage range stands after the loan list in the file).
struct ListCriteria {
    int32_t sort_key;
    uint8_t domestic;                  // players of league clubs and free players shown
    uint8_t european;                  // players of the European pool shown
    std::array<uint8_t, 4> positions;  // goalkeepers, defenders, midfielders, attackers shown
    int32_t value_min;
    int32_t value_max;
    int32_t value_step;
    std::array<int16_t, 2 * CRITERIA_SKILLS> skill_bounds;  // minimum and maximum of each skill, alternating
    int32_t wage_min;
    int32_t wage_max;
    int32_t wage_step;

    int16_t& skill_min(int k) { return skill_bounds[static_cast<std::size_t>(2 * k)]; }
    int16_t& skill_max(int k) { return skill_bounds[static_cast<std::size_t>(2 * k + 1)]; }
    int16_t skill_min(int k) const { return skill_bounds[static_cast<std::size_t>(2 * k)]; }
    int16_t skill_max(int k) const { return skill_bounds[static_cast<std::size_t>(2 * k + 1)]; }
};
#pragma pack(pop)
static_assert(sizeof(ListCriteria) == 4 + 6 + 12 + 40 + 12);

inline constexpr int LIST_PAGE_ROWS = 23;
// The first shown row (among the visible entries) and the cursor row on the page.
struct ListScroll {
    int32_t top = 0;
    int32_t cursor = 0;
};

extern ListCriteria list_criteria;
extern ListScroll transfer_list_scroll;
extern ListScroll loan_list_scroll;

// The criteria's defaults, which a new game starts with and the criteria
// screen's Reset restores: everything shown, sorted by value, values up to
// 10,000,000 in steps of 100,000, wages up to 10,000 in steps of 1,000.
void reset_list_criteria();
// The reset at each manager's turn end: the same, but the value and wage
// ranges follow the price scale, so that they keep pace with inflation.
void reset_list_criteria_for_turn();
// Brings criteria read from a file within what the screens can show: a sort
// key outside 0..12 becomes 0, a switch other than 0 becomes 1, the ranges
// and steps their limits (a maximum not far enough above its minimum is
// raised), and the skill corrections of the criteria screen.
void clamp_list_criteria();
// The criteria screen's corrections of the skill ranges: a minimum within
// 0..98 (fitness 99), a maximum within 1..99 (fitness 100), and a maximum
// always above its minimum.
void correct_skill_ranges();
// The range distance rule after the minimum (or the maximum) moved: the two
// stay at least `gap` apart, the moved one giving way; both within 0..limit.
void keep_range_apart(int32_t& low, int32_t& high, int32_t gap, bool low_moved);

// Both scroll states back to the top.
void reset_list_scrolls();
// The default criteria and both scrolls at the top: a fresh world's.
void reset_list_criteria_and_scrolls();

}  // namespace vlm2
