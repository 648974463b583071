// For the admin screens' tests that read back what a run of home games
// booked: the turns played through to mid-season, and the height of a graph's
// bar in a shot of the screen.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>

#include "common/seam.h"
#include "headless_prompts.h"
#include "records/calendar.h"
#include "records/manager_slot.h"
#include "season/team_selection.h"
#include "season/turn_end.h"
#include "shell/dos/screen.h"
#include "support/png_reader.h"

namespace vlm2::test {

// Turns ended until mid-season, the computer picking the current manager's
// team and the chairman's summons passed over (prompts answered headless).
inline void play_to_mid_season() {
    HeadlessTurnPrompts turns;
    HeadlessBidPrompts bids;
    const ScopedSeam<TurnPrompts> turn_seam(turn_prompts_seam, turns);
    const ScopedSeam<BidPrompts> bid_seam(bid_prompts_seam, bids);
    for (long n = 0; calendar.day < SEASON_DAYS / 2; ++n) {
        ASSERT_LT(n, 100000);
        ManagerSlot& ms = current_slot();
        pick_computer_team(ms.club);
        ms.chairman_summons = 0;
        end_turn();
    }
}

// The bar of a graph column: its height in pixels of `colour` above `base`.
inline int bar_height(const PalettePicture& shot, int x, int base, int colour) {
    int h = 0;
    while (h < 70 && shot.pixels[static_cast<std::size_t>((base - h) * SCREEN_W + x + 1)] == colour) ++h;
    return h;
}

}  // namespace vlm2::test
