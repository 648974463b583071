// The weekly staff market of one human manager: the short list of coaches,
// scouts and physios on offer to him, drawn from his own copy of the staff
// pool. An offer may be withdrawn and one newcomer may be added each week.
#pragma once

#include <array>
#include <cstdint>

#include "editions/edition.h"

namespace vlm2 {

inline constexpr int STAFF_BAND_SIZE = 65;  // pool bands of rising quality
inline constexpr int MAX_STAFF_OFFERS = 5;
inline constexpr int16_t NO_STAFF_OFFER = -1;
inline constexpr uint8_t STAFF_FREE = 255;
inline constexpr uint8_t STAFF_ON_OFFER = 254;

// Weights of the three bands by division. A sixth division draws as the fifth.
extern const std::array<std::array<int, 3>, 5> STAFF_BAND_WEIGHTS;

// The band weights for a division and the coaches' mood (0..100).
std::array<int, 3> staff_band_weights(int division, int mood);

// Offers in use in the current manager's list.
int count_staff_offers();

// The weekly renewal for the current manager.
void refresh_staff_market();

}  // namespace vlm2
