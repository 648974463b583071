// The Transfer History page of Club Records: the current manager's own
// purchases, sales and loans, newest first, under a line per season with
// the season's bought and sold totals.
#pragma once

#include <cstdint>

namespace vlm2 {

inline constexpr int32_t TRANSFER_HISTORY_LINES = 23;
// The first entry shown stops this many entries before the end.
inline constexpr int32_t TRANSFER_HISTORY_TAIL = 11;

// The handler of the manager's office that Club Records opens; leaving it
// returns to Club Records.
void transfer_history_screen();

}  // namespace vlm2
