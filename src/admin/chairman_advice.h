// The chairman's advice: the built-in weight of each of the 22 pieces of
// advice, restored for every manager each season.
#pragma once

#include <array>
#include <cstdint>

#include "season/manager_slot.h"

namespace vlm2 {

extern const std::array<uint8_t, ADVICE_FLAGS> ADVICE_DEFAULT_WEIGHTS;

// The current manager's advice weights back to the defaults, his 22 advice
// flags cleared.
void reset_chairman_advice();

}  // namespace vlm2
