// The weekly steps of the club model that the weekly update, the new game and
// the new season call under one name: training, the computer clubs' market,
// the season-ticket sale and the stadium capacity. They stood in for their
// operations until those joined; each now passes straight to the real one
// (club/training.h, club/transfer_market.h, club/crowds.h), so callers that
// still use these names keep working.
#pragma once

#include "club/crowds.h"
#include "club/training.h"
#include "club/transfer_market.h"
#include "season/calendar.h"
#include "season/manager_slot.h"
#include "setup/history_files.h"

namespace vlm2::weekly_stand_in {

inline void apply_team_training() { vlm2::apply_team_training(); }
inline void apply_individual_training() { vlm2::apply_individual_training(); }
inline void boost_computer_players() { vlm2::boost_computer_players(); }
inline void run_computer_bids() { vlm2::run_computer_bids(); }
inline void list_computer_players() { vlm2::list_computer_players(); }
inline void sell_season_tickets() { vlm2::sell_season_tickets(); }
inline void sum_stadium_capacity() { vlm2::sum_stadium_capacity(); }

// Last season's division and final position (0-based) of the manager's club,
// from row 0 of his club's history; false in the first season, which has no
// last season, and for a slot outside the table.
inline bool last_season_of_manager(int manager, int& division, int& position) {
    if (calendar.season <= 0 || manager < 0 || manager >= MANAGER_SLOTS) return false;
    const TeamHistory& history = managed_team_histories[static_cast<std::size_t>(manager)];
    division = history.division[0];
    position = history.position[0];
    return true;
}

}  // namespace vlm2::weekly_stand_in
