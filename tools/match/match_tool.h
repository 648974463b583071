// The match tool: a new game on the edition's data, then one or more matches
// between two computer clubs played by the match engine headless, with the
// result printed and the engine's invariants checked at every step.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace vlm2::match_tool {

struct MatchToolOptions {
    int home = -1;  // club index; -1 drawn from each match's seed
    int away = -1;
    int pitch = 0;     // PitchCondition
    int referee = -1;  // -1 drawn from each match's seed
    int32_t seed = 1;
    int matches = 1;  // more than one prints averages and extremes
    // Both sides run by managers who selected the first five listed moves
    // and set pieces, trained to the full: the batch then counts the moves
    // and set pieces started, run to their last step and ended in a shot.
    bool moves = false;
    std::filesystem::path game_dir;
    std::FILE* out = stdout;
};

// What the moves and set pieces of a batch with `moves` did.
struct MoveCounts {
    int moves_started = 0, set_pieces_started = 0;
    int moves_to_last_step = 0, set_pieces_to_last_step = 0;
    int passing_to_last_step = 0;  // of those, the ones whose record passes before its last step
    int shots = 0;                 // a move's or set piece's Shoot step taken
};

// What the checks found; empty when every invariant held.
struct MatchToolResult {
    std::string setup_error;
    std::vector<std::string> broken;
    MoveCounts moves;
};

MatchToolResult run_match_tool(const MatchToolOptions& options);

// The bounds the batch checks: no state but open play lasts longer than
// this many engine steps, and no period more than this many.
inline constexpr int STATE_STEP_LIMIT = 1500;
inline constexpr int PERIOD_STEP_LIMIT = 20000;

}  // namespace vlm2::match_tool
