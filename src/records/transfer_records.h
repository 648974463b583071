// One row of a manager's transfer history.
#pragma once

#include <cstdint>

#include "common/packed.h"

namespace vlm2 {

#pragma pack(push, 1)

struct TransferHistoryEntry {
    char surname[14];
    char first_name[14];
    int32_t fee;  // -1 for a loan
    uint8_t age;
    uint8_t direction_season;  // bit 7 set when sold or loaned out; bits 0..6 the season
};

#pragma pack(pop)

static_assert(sizeof(TransferHistoryEntry) == 34);

}  // namespace vlm2
