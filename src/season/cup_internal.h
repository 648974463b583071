// Helpers shared by the cup code's source files (not part of its interface).
#pragma once

#include <cstdint>

#include "editions/edition.h"

namespace vlm2 {

// A result word: home goals x 256 + away goals.
constexpr int home_goals(int16_t result) { return (static_cast<uint16_t>(result) >> 8) & 0xFF; }
constexpr int away_goals(int16_t result) { return static_cast<uint16_t>(result) & 0xFF; }

// The English league cup plays its first two rounds and its final over two
// legs; the French league cup plays every round as one game with replays.
constexpr bool league_cup_two_legged(int round) {
    return EDITION.id == EditionId::English && (round == 0 || round == 1 || round == 5);
}

// The French and German domestic cup days are televised as though twice the
// day's ties were played.
constexpr int televised_cup_ties(int ties) { return EDITION.id == EditionId::English ? ties : 2 * ties; }

}  // namespace vlm2
