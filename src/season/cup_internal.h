// Helpers shared by the cup code's source files (not part of its interface).
#pragma once

#include <cstdint>

#include "editions/edition.h"

namespace vlm2 {

// A result word: home goals x 256 + away goals.
constexpr int home_goals(int16_t result) { return (static_cast<uint16_t>(result) >> 8) & 0xFF; }
constexpr int away_goals(int16_t result) { return static_cast<uint16_t>(result) & 0xFF; }

// The national and league cup draws here are the English edition's; the
// other editions' domestic cups follow rules of their own.
constexpr bool english_domestic_cups() { return EDITION.id == EditionId::English; }

}  // namespace vlm2
