// The national senior and under-21 squads, picked each award week from the
// league's home players by line rating.
#pragma once

#include <array>
#include <cstdint>

namespace vlm2 {

inline constexpr int NATIONAL_SQUAD = 22;
extern std::array<int16_t, NATIONAL_SQUAD> senior_squad;  // 3 keepers, 7 defenders, 7 midfielders, 5 attackers
extern std::array<int16_t, NATIONAL_SQUAD> under21_squad;
inline constexpr std::array<int, 4> SQUAD_LINE_PLACES{3, 7, 7, 5};

// Both squads empty (-1).
void reset_national_squads();

void pick_national_squads();

}  // namespace vlm2
