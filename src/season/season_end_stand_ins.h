// The season end's screens that are not in the game yet. Each keeps the name
// of the real operation and does the least that lets the seasons follow one
// another; the real operation replaces it here.
#pragma once

#include "season/season_review.h"

namespace vlm2::season_end_stand_in {

// The French and German end-of-season pages: until they follow their
// editions' division and cup lists, only the season's honours row is written.
inline void show_end_of_season_review() { write_honours_row(); }

}  // namespace vlm2::season_end_stand_in
