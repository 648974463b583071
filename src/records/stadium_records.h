// Buildings and fixed structures of a ground, in the stadium layout file and
// in every manager's slot.
#pragma once

#include <cstdint>

#include "common/packed.h"

namespace vlm2 {

inline constexpr int GROUND_ROWS = 111;
inline constexpr int GROUND_COLUMNS = 42;
inline constexpr int OUTLET_KINDS = 9;
inline constexpr int OUTLETS_PER_KIND = 8;
inline constexpr int CAR_PARKS = 10;
inline constexpr int BUILDINGS = OUTLET_KINDS * OUTLETS_PER_KIND + CAR_PARKS;  // 82
inline constexpr int FIXED_STRUCTURES = 13;
inline constexpr int STAND_POSITIONS = 8;

#pragma pack(push, 1)

struct BuildingEntry {
    int8_t type;  // indexes the building-shape table
    uint8_t in_use;
    int16_t column;  // anchor tile
    int16_t row;
    int16_t age_weeks;
    int32_t wear;  // raised by the weekly update
    uint8_t zone_bits;
    uint8_t road_connected;
};

#pragma pack(pop)

static_assert(sizeof(BuildingEntry) == 14);

}  // namespace vlm2
