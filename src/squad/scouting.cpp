// The manager's scouts at work (see scouting.h).
#include "squad/scouting.h"

#include <algorithm>

#include "records/manager_slot.h"

namespace vlm2 {

void assign_scout(int32_t player, int32_t slot) {
    ManagerSlot& ms = current_slot();
    const int hired = std::min<int>(ms.scout_count, 3);
    if (slot < 0 || slot >= hired) return;
    ms.scout_targets[slot] = player;
    ms.scout_reports[slot].count = 0;
}

}  // namespace vlm2
