// The Yes / No question put to a manager at the shared screen, or to the
// current one: a panel with his name in a title band (or none) and two lines
// over "Yes" and "No" text buttons. The friendlies' and the underhand
// dealings' questions are all of this one form.
#pragma once

#include <cstdint>
#include <string_view>

namespace vlm2 {

struct ManagerQuestion {
    int32_t top;             // the panel's top: 185 with a title band, 210 without
    std::string_view title;  // drawn in the title font at y 192; empty for none
    std::string_view line1;  // at y 216 (y 217 without a title)
    std::string_view line2;  // at y 232
};

// Draws the question and waits: Y or Yes gives 1, N or No 0 (each with the
// press feedback), Esc 0 at once. What the panel covered is put back.
int ask_manager_question(const ManagerQuestion& q);

}  // namespace vlm2
