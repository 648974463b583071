// What the transfer and loan list screens keep between visits besides the
// criteria and scrolls of club/list_criteria.h: the view and each list's
// filter mask; with the sort and filter of both lists.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "club/list_criteria.h"
#include "club/squad_membership.h"
#include "records/club_records.h"
#include "squad/squad_table.h"

namespace vlm2 {

// The view of the list screens: 0 the club view, 1 the skills view, 2..12 a
// bar view of that column code; with the highlighted header positions and an
// optional second bar column (the skills table's view in the lists'
// numbering, LIST_TABLE_OFFSET).
using ListViewState = SquadTableView;

enum class MarketList { transfer, loan };

extern ListViewState list_view_state;
// 1 for each entry that passes the filter, rebuilt by the sorts.
extern std::array<uint8_t, PLAYER_LIST_CAPACITY> transfer_list_filter;
extern std::array<uint8_t, PLAYER_LIST_CAPACITY> loan_list_filter;
extern int32_t transfer_list_visible;
extern int32_t loan_list_visible;
// Each transfer-list entry's value as the last sort computed it.
extern std::array<int32_t, PLAYER_LIST_CAPACITY> transfer_list_values;

// The view back to its default.
void reset_list_view();
// Everything for a fresh world: the default criteria and scrolls
// (club/list_criteria.h), view and empty masks.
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
