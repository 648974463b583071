// Making a just-loaded saved game playable again: everything the saved game
// holds stays (with the market's throttle countdown, which the file keeps in
// a spare list place); what is not saved is rebuilt (the ground sprites'
// binding, the season's temporary history files from the slot copies, the
// squad history cache and the rounded price tables), and the daily set-up's
// league day is worked out again from the calendar. The transfer-history
// recorder is start-up's, as for a new game.
#pragma once

namespace vlm2 {

// Call after `load_game` succeeded. Returns 1 when the temporary history
// files were restored from the slot copies, 0 when they could not be written
// whole (a full or read-only disc) or a copy gives less than the loaded game
// keeps: the load must then be refused, as the game cannot play on without
// the histories (the slot's files are only read, so they stay as they were).
int resume_loaded_game();

}  // namespace vlm2
