// A scout's report on the player he watches: the last five matches, newest
// first.
#pragma once

#include <cstdint>

#include "common/packed.h"

namespace vlm2 {

inline constexpr int SCOUT_REPORT_MATCHES = 5;

#pragma pack(push, 1)
struct ScoutReport {
    uint8_t count;
    uint8_t rating[5];
    uint8_t card[5];  // 0 none, 1 booked, 2 sent off
    uint8_t goals[5];
    uint8_t assists[5];
    uint8_t injured[5];
    int16_t home_club[5];  // -1 for a match abroad
    int16_t away_club[5];
    uint8_t home_goals[5];
    uint8_t away_goals[5];
    uint8_t away_side[5];  // 0 home side, 1 away side
    uint8_t slot[5];       // squad slot + 1
};
#pragma pack(pop)

static_assert(sizeof(ScoutReport) == 66);
VLM2_CHECK_OFFSET(ScoutReport, home_club, 26);
VLM2_CHECK_OFFSET(ScoutReport, home_goals, 46);
VLM2_CHECK_OFFSET(ScoutReport, slot, 61);

}  // namespace vlm2
