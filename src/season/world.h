// The whole world at once: clearing every table for a fresh game or a test.
#pragma once

namespace vlm2 {

// Clears every world table (clubs, players, manager slots, advertisers, the
// counters) to zero and allocates the player table if it is not there yet.
void reset_world();

}  // namespace vlm2
