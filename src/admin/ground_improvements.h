// The Ground Improvements screen: the manager plans new stands, covers and
// executive boxes for the eight stand positions, sees their cost and
// building time, pays for them all at once, and starts the placement of
// outlets, roads and car parks, their demolition and Building Stats. The
// rules of the plan and its payment are the world's (season/ground_plans.h).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "season/ground_plans.h"

namespace vlm2 {

// True when the spending is allowed; otherwise the chairman's message is
// shown first.
bool chairman_spending_veto();

void ground_improvements_screen(int32_t position);

}  // namespace vlm2
