// What the transfer and loan list screens keep between visits: the sort and
// filter criteria (saved with the game), the view, the two scroll states,
// and each list's filter mask; with the sort and filter of both lists.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "club/squad_membership.h"
#include "season/club_records.h"
#include "squad/squad_table.h"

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

// The view of the list screens: 0 the club view, 1 the skills view, 2..12 a
// bar view of that column code; with the highlighted header positions and an
// optional second bar column (the skills table's view in the lists'
// numbering, LIST_TABLE_OFFSET).
using ListViewState = SquadTableView;

inline constexpr int LIST_PAGE_ROWS = 23;
// The first shown row (among the visible entries) and the cursor row on the page.
struct ListScroll {
    int32_t top = 0;
    int32_t cursor = 0;
};

enum class MarketList { transfer, loan };

extern ListCriteria list_criteria;
extern ListViewState list_view_state;
extern ListScroll transfer_list_scroll;
extern ListScroll loan_list_scroll;
// 1 for each entry that passes the filter, rebuilt by the sorts.
extern std::array<uint8_t, PLAYER_LIST_CAPACITY> transfer_list_filter;
extern std::array<uint8_t, PLAYER_LIST_CAPACITY> loan_list_filter;
extern int32_t transfer_list_visible;
extern int32_t loan_list_visible;
// Each transfer-list entry's value as the last sort computed it.
extern std::array<int32_t, PLAYER_LIST_CAPACITY> transfer_list_values;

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

// The view and the scroll states back to their defaults.
void reset_list_view();
void reset_list_scrolls();
// Everything above for a fresh world: the default criteria, view and
// scrolls, empty masks.
void reset_market_lists();

// Reorders the list by the criteria's key (highest first, surnames in
// ascending byte order, equal keys in their earlier order; a transfer-list
// entry's weeks and value move with it), then rebuilds its filter mask and
// visible count.
void sort_transfer_list();
void sort_loan_list();

// The list index of the visible row `row` (0 = first visible entry), -1 past them.
int visible_entry(MarketList list, int row);

// The club text of a listed player: "Youth Player" without a club,
// "European player" for a player of the European pool, else the club's name.
std::string listed_club_text(const Player& p);

}  // namespace vlm2
