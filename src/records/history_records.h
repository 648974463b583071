// A manager's own career, the last 20 seasons (row 0 the newest), kept inside
// his manager slot.
#pragma once

#include <cstdint>

#include "common/packed.h"

namespace vlm2 {

// Sizes every array below, so another value changes the record's size and trips the layout checks
// at the end.
inline constexpr int CAREER_ROWS = 20;

#pragma pack(push, 1)

// Stored by column: one season is the same index in all twelve arrays, so moving a row means
// moving it in each.
struct ManagerCareerHistory {
    uint8_t club[CAREER_ROWS];
    uint8_t played[CAREER_ROWS];
    uint8_t won[CAREER_ROWS];
    uint8_t lost[CAREER_ROWS];
    uint8_t drawn[CAREER_ROWS];
    int32_t goals_for[CAREER_ROWS];
    int32_t goals_against[CAREER_ROWS];
    uint8_t league_points[CAREER_ROWS];
    uint8_t division[CAREER_ROWS];
    uint8_t position[CAREER_ROWS];
    uint8_t cup1_progress[CAREER_ROWS];
    uint8_t cup2_progress[CAREER_ROWS];
};

#pragma pack(pop)

// A season takes ten single bytes and two four-byte goal totals, 18 bytes; 20 x 18 = 360.
static_assert(sizeof(ManagerCareerHistory) == 360);
VLM2_CHECK_OFFSET(ManagerCareerHistory, goals_for, 100);
// Five byte columns end at 100, then two goal columns of 80 bytes each reach 260.
VLM2_CHECK_OFFSET(ManagerCareerHistory, league_points, 260);
VLM2_CHECK_OFFSET(ManagerCareerHistory, cup2_progress, 340);

}  // namespace vlm2
