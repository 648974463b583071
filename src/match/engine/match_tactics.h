// What the match takes from each side's tactics: the formations scaled to
// the 640 x 400 pitch, the manager's chosen set-piece takers, the captain's
// influence on his team-mates' form, and the team-training factors that
// scale the engine's chances (50 for a computer club).
#pragma once

#include <string_view>

#include "records/formation_record.h"

namespace vlm2 {

inline constexpr int COMPUTER_TRAINING_FACTOR = 50;
inline constexpr char FALLBACK_FORMATION_NAME[] = "4 4 2";

// Reads both clubs' formations into the match copies, scaled; a formation
// that cannot be read falls back to "4 4 2", then to a fixed 4-4-2 shape.
void load_match_tactics(int home_club, int away_club);
// Reads the formation file of this name from the list of formation files
// (list_formation_files) into `destination`; false when there is none or it
// cannot be read.
bool read_named_formation(std::string_view name, Formation& destination);
// The fixed 4-4-2 shape on the tactics board (every set, board units).
Formation fixed_formation();
// Scales a board formation to the match pitch: x x 640 / 401, y x 400 / 241.
void scale_formation_to_pitch(Formation& formation);

int training_factor(int kind, int index);
int captain_influence(int index);
int corner_taker(int index);
int free_kick_taker(int index);
int penalty_taker(int index);

}  // namespace vlm2
