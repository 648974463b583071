// The weekly steps whose own code is not in the game yet: training, the
// computer clubs' market, the season-ticket sale and the stadium capacity,
// and the managed club's history of last season. Each keeps the name and
// arguments of the real operation and does the least that keeps the week
// running; the weekly update calls them here until the real ones join, and
// then calls those instead.
#pragma once

#include "club/crowds.h"
#include "club/training.h"
#include "club/transfer_market.h"
#include "season/manager_slot.h"

namespace vlm2::weekly_stand_in {

// The current manager's team and individual training of the week.
inline void apply_team_training() { vlm2::apply_team_training(); }
inline void apply_individual_training() { vlm2::apply_individual_training(); }
// The computer clubs' weekly development, bids and listings.
inline void boost_computer_players() { vlm2::boost_computer_players(); }
inline void run_computer_bids() { vlm2::run_computer_bids(); }
inline void list_computer_players() { vlm2::list_computer_players(); }
// The current manager's weekly season-ticket sale.
inline void sell_season_tickets() { vlm2::sell_season_tickets(); }
// The seat kinds' capacities of the current manager's ground from its stands.
inline void sum_stadium_capacity() { vlm2::sum_stadium_capacity(); }

// Last season's division and final position (0-based) of the manager's club;
// false when no history is kept.
inline bool last_season_of_manager(int /*manager*/, int& /*division*/, int& /*position*/) { return false; }

}  // namespace vlm2::weekly_stand_in
