// The watched match of the match tool: a new game of one human manager at
// the home club, then his match played through the match-day driver with
// the match screen, Match Details, the shoot-out screen and the result box,
// on the host the platform switches choose (a window, or the headless host
// with an input script).
#pragma once

#include <cstdint>
#include <filesystem>

namespace vlm2::match_tool {

struct WatchOptions {
    int home = 0;    // the manager's club, at home
    int away = -1;   // -1 drawn from the seed
    int pitch = -1;  // PitchCondition; -1 drawn as the day advance draws it
    int referee = -1;
    int tie_kind = 0;       // 0 league, 1 cup final, 2 a tie decided on the day, 4 second leg
    int first_leg[2] = {};  // a second leg's first-leg goals of today's home and away side
    int32_t seed = 1;
    bool cheats = false;             // the hidden cheat keys of the front end's cheat mode
    std::filesystem::path game_dir;  // empty: the platform's (VLM2_DIR or the user's)
};

// The exit code of a watched match left before kick-off (Esc on Match
// Details, Cancel on the pre-kick-off panel): nothing was played.
inline constexpr int MATCH_NOT_PLAYED_EXIT = 9;

// Plays the match; the program's exit code (0 played or settled;
// MATCH_NOT_PLAYED_EXIT when it was left before kick-off; the platform's
// code when it could not start; 2 when the data is missing).
int run_watched_match(const WatchOptions& options);

}  // namespace vlm2::match_tool
