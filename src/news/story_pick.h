// The newspaper's choice of one story among the candidates: by weight, with
// one draw of the random numbers.
#pragma once

#include <cstdint>
#include <span>

namespace vlm2 {

// Sums the weights of the marked stories (story k is entry k - 1 of both
// spans), draws below the sum and walks the stories in number order: the
// first marked story whose weight exceeds what is left of the draw is chosen.
// Returns its number, or 0 when no story is marked or every marked weight is
// 0 (nothing is drawn then).
int pick_weighted_story(std::span<const uint8_t> weights, std::span<const bool> marked);

}  // namespace vlm2
