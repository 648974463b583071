// The game's own data files checked before the game trusts them: every file
// the program reads at start-up or at a new game, by its size (unpacked) and,
// where the format allows, by the ranges of its records' fields. A missing
// or damaged file stops the program with a message naming it (exit code
// GAME_FILE_DAMAGED_EXIT); the platform layer restores the files of a
// directory it filled itself before the game starts.
#pragma once

#include <string>

namespace vlm2 {

inline constexpr int GAME_FILE_DAMAGED_EXIT = 6;

// "" when every file is sound; otherwise "NAME: what is wrong" for the first
// file that is not.
std::string check_game_files();

}  // namespace vlm2
