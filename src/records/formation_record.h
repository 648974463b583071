// A formation: where each of the eleven stands in each of 34 situations of
// play. Also the exact layout of a ".for" tactics file.
#pragma once

#include <cstdint>

#include "common/packed.h"

namespace vlm2 {

inline constexpr int POSITION_SETS = 34;
inline constexpr int TEAM_PLAYERS = 11;

#pragma pack(push, 1)

struct BoardPosition {
    int16_t x;  // 0 own goal line .. 401 opponents' goal line; -1 no position
    int16_t y;  // 0 top touchline .. 241
};

struct PositionSet {
    BoardPosition position[TEAM_PLAYERS];
};

struct Formation {
    char name[16];
    int32_t file_number;
    uint8_t unused_20[2];
    uint8_t unused_22;
    uint8_t defenders;
    uint8_t midfielders;
    uint8_t attackers;
    PositionSet sets[POSITION_SETS];
};

#pragma pack(pop)

static_assert(sizeof(PositionSet) == 44);
static_assert(sizeof(Formation) == 1522);
VLM2_CHECK_OFFSET(Formation, defenders, 23);
VLM2_CHECK_OFFSET(Formation, sets, 26);

}  // namespace vlm2
