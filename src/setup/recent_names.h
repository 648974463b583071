// The names managers typed at the last new games ("managers.nam", ten
// fields of 20 bytes, newest first), offered again at name entry; and the
// rules a typed name goes through: the capitalisation and the hidden cheat.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vlm2 {

inline constexpr int RECENT_NAME_COUNT = 10;
inline constexpr int RECENT_NAME_BYTES = 20;
inline constexpr int MANAGER_NAME_MAX = RECENT_NAME_BYTES - 1;
inline constexpr std::string_view RECENT_NAMES_FILE = "managers.nam";

// Each entry NUL-terminated within its field.
using RecentManagerNames = std::array<std::array<char, RECENT_NAME_BYTES>, RECENT_NAME_COUNT>;

// The list a file's bytes give: a field takes at most 19 characters up to
// its NUL; a field holding anything but printable ASCII is left empty; what
// the file lacks is empty and what runs past 200 bytes is not looked at.
RecentManagerNames parse_recent_names(std::span<const uint8_t> bytes);
// "managers.nam" of the game directory; an empty list when it cannot be read.
RecentManagerNames read_recent_names();
// Rewrites "managers.nam" through a temporary file renamed over it; false
// when it could not be written (the old file is then as it was).
bool write_recent_names(const RecentManagerNames& names);
// Puts a name not yet in the list (compared without letter case) in front,
// the oldest dropping out; false when it was there already.
bool remember_manager_name(RecentManagerNames& names, std::string_view name);

// The first character and every one after a space in upper case, all
// others in lower case.
std::string capitalise_manager_name(std::string_view name);

// The running hash of a typed name (its letters without regard to case),
// and the value that turns cheat mode on.
uint32_t manager_name_hash(std::string_view name);
inline constexpr uint32_t CHEAT_NAME_HASH = 0xE3A88264u;
inline constexpr std::string_view CHEAT_NAME_REPLACEMENT = "cheating person";

}  // namespace vlm2
