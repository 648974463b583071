// Match preparation: the "Team Talk" screen of the changing room (captain,
// set-piece takers, win bonus, offside trap, the three styles, formation,
// moves and set pieces, and the squad order by dragging names on a small
// pitch) and the screens it opens: "Select Formation", "Select Move" /
// "Select Set Pieces" and "Individual Tactics". Inside a match (the open
// bench of squad/match_bench.h) the same screen works on the side whose
// bench is open, and its drags make substitutions.
#pragma once

#include <cstdint>
#include <string_view>

namespace vlm2 {

// The bytes of the takers in the manager slot.
inline constexpr int32_t TAKER_CORNER = 0, TAKER_FREE_KICK = 1, TAKER_PENALTY = 2;
inline constexpr uint8_t NO_CAPTAIN = 255;
inline constexpr int32_t SELECTED_TACTICS = 5;  // moves or set pieces a manager keeps

// The kinds of select_moves_screen.
inline constexpr int32_t SELECT_MOVES = 0, SELECT_SET_PIECES = 1;

// The desk's handler (hotspot 75), and in a match the screen the bench
// request opens: with `match_bench().in_match` set it works on the side
// `match_bench().side` of the current match, for the current manager.
void team_talk_screen();
// The formation list; OK chooses the formation (choose_formation).
void select_formation_screen();
// The moves (SELECT_MOVES) or set pieces (SELECT_SET_PIECES) of the manager.
void select_moves_screen(int32_t kind);
// Each line-up player's instruction and, for a defender marking man to man,
// the opponent he marks.
void individual_tactics_screen();

// Makes the formation file of this name the current manager's: its name in
// the club record, the file read whole into the manager's formation copy,
// the club's three line counts from it. False (nothing changed) when no
// listed formation file has the name or it cannot be read.
bool choose_formation(std::string_view name);

// Where line-up slot 0..10's marker stands on the team talk's small pitch
// (its kick-off position in the manager's formation copy); false for other
// slots.
bool team_talk_marker_at(int32_t slot, int32_t& x, int32_t& y);

}  // namespace vlm2
