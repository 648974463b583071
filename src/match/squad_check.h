// The check a manager's squad must pass before his turn on a match day may
// end: enough players, nobody banned among the first 14 and nobody unfit
// there while fit players could take his place; otherwise a message sends him
// back, or, when no full team can be fielded, he chooses to forfeit the
// match, resign, or go back and buy a player.
#pragma once

#include <string_view>

namespace vlm2 {

inline constexpr int MATCH_SQUAD_MIN = 14;

inline constexpr std::string_view TEXT_NOT_ENOUGH_PLAYERS = "You don't have enough players to\nfield a team.";
inline constexpr std::string_view TEXT_NO_FULL_TEAM = "You cannot field a full team of\nplayers";
inline constexpr std::string_view TEXT_BANNED_PLAYER = "Your team contains a banned player";
inline constexpr std::string_view TEXT_INJURED_PLAYER = "Your team contains an injured player";
inline constexpr std::string_view TEXT_TOO_MANY_INJURED = "Your team contains too many\ninjured players";

// Newspaper stories of a resignation.
inline constexpr int STORY_RESIGNED = 578;
inline constexpr int STORY_RESIGNED_2 = 579;
inline constexpr int STORY_RESIGNED_CHANCE = 580;
inline constexpr int STORY_RESIGNED_PRAISED = 581;
inline constexpr int STORY_RESIGNED_LOW_CONFIDENCE = 582;

// For the current manager: 1 when he may go on (no match today, a fit team,
// a forfeit chosen, or no better team possible); 0 when he goes back to his
// team (or has resigned). Messages and the choice go through the turn prompts.
int check_match_squad();

}  // namespace vlm2
