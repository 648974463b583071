// The two pickers that reach a player off the market lists: Select Club
// (one division's clubs at a time, by name, handing the chosen club to the
// screen that asked) and Select Player (the chosen club's squad with skills,
// bars and valuations, leading to the buying negotiation in the office or
// to a scout's watch in the changing room).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace vlm2 {

inline constexpr std::string_view OWN_TEAM_WATCH_MESSAGE = "You Cannot watch Players\nFrom Your Own Team";
inline constexpr std::string_view PLAY_YOURSELF_MESSAGE = "You cannot play yourself";
inline constexpr std::string_view BUNG_YOURSELF_MESSAGE = "You cannot 'bung' yourself";

// The desk's hotspot 47 (office and changing room): sets the desk's chosen
// club and goes to its follow-up hotspot, or back to where it came from.
void select_club_screen();
// The desk's hotspot 48: the squad of the desk's chosen club.
void select_player_screen();

// A division's clubs in ascending byte order of their names (empty outside
// the edition's divisions).
std::vector<int32_t> clubs_of_division_by_name(int division);

}  // namespace vlm2
