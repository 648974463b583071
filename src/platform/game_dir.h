// Where a program's game directory lies and how it is filled on first start
// from the data files the build generated.
#pragma once

#include <filesystem>
#include <string>

namespace vlm2::platform {

// VLM2_DIR when set, else $XDG_DATA_HOME/vlm2/<letter> or
// $HOME/.local/share/vlm2/<letter>. Empty (with a reason) when none can be named.
std::filesystem::path choose_game_directory(char edition_letter, std::string& error);
// The generated data of the edition: the build tree's game/<letter> when it
// exists, else <program dir>/../share/vlm2/<letter>. Empty when neither exists.
std::filesystem::path find_generated_data(char edition_letter);
// Creates dir when missing; when it is empty, copies every file of source
// into it (source is never changed). False with a reason on failure.
bool fill_game_directory(const std::filesystem::path& dir, const std::filesystem::path& source, std::string& error);

}  // namespace vlm2::platform
