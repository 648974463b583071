// The demand fax's repairs of the current manager's ground: the bill, what
// paying it does and what refusing it costs.
#pragma once

#include <cstdint>

namespace vlm2 {

inline constexpr int32_t STORY_STAND_CLOSED = 568;  // and its body 569

// The repair bill of the demand fax: (3 x the ground-upkeep figure) / 2.
int32_t ground_repair_bill();
// Pay: every building's and structure's wear cleared, the bill paid under
// ground improvements (the wear is cleared even when the payment is
// refused). True when the bill was paid.
bool pay_ground_repairs();
// Don't Pay: the most worn of the four side stands standing is closed (and
// the seat kinds recounted at once), and the newspaper tells of it.
void refuse_ground_repairs();

}  // namespace vlm2
