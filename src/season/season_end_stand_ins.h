// The season end's screens that are not in the game yet. Each keeps the name and arguments of the real operation
// and does the least that lets the seasons follow one another; the real
// operation replaces it here.
#pragma once

#include "editions/edition.h"
#include "season/manager_slot.h"

namespace vlm2::season_end_stand_in {

// The end-of-season review and honours pages.
inline void show_end_of_season_review() {}

// Each manager's job outcome; true when at least one manager stays in the
// game. Until the job market lands every manager keeps his club.
inline bool run_manager_job_market() { return manager_count > 0; }

}  // namespace vlm2::season_end_stand_in
