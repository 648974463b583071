// Stand-ins for the steps of the match day and the day advance whose own code
// is not in the game yet: the
// chairman's advice; and the real operations that
// have joined (television coverage, the training camp, the gate). Each keeps the name and the
// arguments of the real operation and does the least that keeps the day
// running; the real operation replaces it here.
#pragma once

#include <cstdint>

#include "club/commercial_income.h"
#include "club/crowds.h"
#include "club/training.h"

namespace vlm2 {

// The weekly update (run_weekly_update, the first-week flag and the count of
// updates run) is the real one, in season/weekly_update.h.

// Television coverage of a manager's match: club/commercial_income.h.
// The current manager's training camp, one day of it: club/training.h.
// The home club's gate of the match, returning the crowd: club/crowds.h.
// The chairman may give the current manager advice again.
inline void allow_chairman_advice() {}

}  // namespace vlm2
