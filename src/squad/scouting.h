// The manager's scouts at work: setting a scout to watch a player, whose
// matches then fill the scout's report.
#pragma once

#include <cstdint>

namespace vlm2 {

// The current manager's scout in `slot` watches `player` from now on; his
// report starts again from no match (the older entries are overwritten as
// matches come in). A slot without a hired scout is left alone.
void assign_scout(int32_t player, int32_t slot);

}  // namespace vlm2
