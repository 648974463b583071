// The negotiation memory's weekly ageing.
#include "season/negotiation_memory.h"

#include "records/manager_slot.h"

namespace vlm2 {

void age_negotiation_memory() {
    ManagerSlot& ms = current_slot();
    for (int e = 0; e < 10; ++e) {
        if (ms.refusal_weeks[e] == 0) continue;
        if (--ms.refusal_weeks[e] == 0) ms.approaches[e] = 0;
    }
}

}  // namespace vlm2
