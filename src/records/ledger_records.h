// The finance ledger's slots: this week's and this season's total of one
// income or expense heading.
#pragma once

#include <cstdint>

#include "common/packed.h"

namespace vlm2 {

inline constexpr int LEDGER_SLOTS = 21;
inline constexpr int HISTORY_WEEKS = 9;

#pragma pack(push, 1)
struct LedgerSlot {
    int32_t week;
    int32_t season;
};
#pragma pack(pop)

static_assert(sizeof(LedgerSlot) == 8);

}  // namespace vlm2
