// Where a program's game directory lies and how it is filled on first start
// from the data files the build generated.
#pragma once

#include <filesystem>
#include <string>

namespace vlm2::platform {

// VLM2_DIR when set, else $XDG_DATA_HOME/vlm2/<letter> or
// $HOME/.local/share/vlm2/<letter>. Empty (with a reason) when none can be named.
std::filesystem::path choose_game_directory(char edition_letter, std::string& error);
// The generated data of the edition, found from the running program's own
// folder: <program dir>/../game/<letter> (a build tree) when it exists, else
// <program dir>/../share/vlm2/<letter> (an installed prefix). Empty when
// neither exists.
std::filesystem::path find_generated_data(char edition_letter);
// Fills dir from source (never changed) on first start: when dir is missing
// or empty, the data is copied into a directory beside it, marked installed
// last and renamed into place. A directory so filled is repaired on every
// later start: a data file that is missing or differs from the installed
// one is copied back (with a line on stderr), but the moves and set pieces
// (.mov, .set), which the player may save over or delete. Any other
// directory (one the user filled) is left alone. False with a reason on
// failure.
bool fill_game_directory(const std::filesystem::path& dir, const std::filesystem::path& source, std::string& error);

}  // namespace vlm2::platform
