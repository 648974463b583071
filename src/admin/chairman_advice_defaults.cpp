// The chairman's built-in advice weights and their seasonal reset.
#include <algorithm>

#include "admin/chairman_advice.h"

namespace vlm2 {

// Holds the default advice weights and copies them into the current manager's slot, clearing his
// advice flags; other managers' slots stay untouched.
const std::array<uint8_t, ADVICE_FLAGS> ADVICE_DEFAULT_WEIGHTS{10, 30, 30,  20,  10,  10, 30, 40, 20, 50, 30,
                                                               20, 25, 127, 127, 100, 5,  25, 15, 30, 1,  0};

void reset_chairman_advice() {
    ManagerSlot& ms = current_slot();
    // Writes ADVICE_FLAGS bytes, so advice_values must have room for that many.
    std::copy(ADVICE_DEFAULT_WEIGHTS.begin(), ADVICE_DEFAULT_WEIGHTS.end(), ms.advice_values);
    std::fill(std::begin(ms.advice_flags), std::end(ms.advice_flags), uint8_t{0});
}

}  // namespace vlm2
