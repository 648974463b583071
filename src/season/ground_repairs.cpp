// The ground repairs of the demand fax (see ground_repairs.h).
#include "season/ground_repairs.h"

#include "club/crowds.h"
#include "records/ledger.h"
#include "records/manager_slot.h"
#include "records/message_queues.h"

namespace vlm2 {

// Settles the current manager's repair demand: paying clears the wear and charges the bill,
// refusing closes one side stand and queues the news. The bill's half is dropped, so an upkeep of
// 101 gives 303 / 2 = 151.
int32_t ground_repair_bill() { return 3 * current_slot().upkeep_total / 2; }

bool pay_ground_repairs() {
    ManagerSlot& slot = current_slot();
    for (BuildingEntry& b : slot.buildings) b.wear = 0;
    for (BuildingEntry& s : slot.fixed_structures) s.wear = 0;
    // The bill comes from upkeep_total, which the loops above leave alone, so clearing the wear
    // first does not shrink it.
    return pay_expense(ground_repair_bill(), EXPENSE_GROUND_IMPROVEMENTS) != 0;
}

void refuse_ground_repairs() {
    ManagerSlot& slot = current_slot();
    int worst = -1;
    // Starting below zero lets an unworn stand be picked; on equal wear the lower index stays.
    int32_t most = -1;
    for (int k = 0; k < SIDE_STANDS; ++k) {
        if (slot.stand_capacity[k] <= 0) continue;
        if (slot.fixed_structures[k].wear > most) {
            most = slot.fixed_structures[k].wear;
            worst = k;
        }
    }
    if (worst >= 0) {
        slot.stand_flags[worst] = 0;
        slot.stand_capacity[worst] = 0;
        slot.stand_works[worst] = 0;
        slot.box_kind[worst] = 0;
        slot.box_count[worst] = 0;
        // The seat kinds follow the closed stand at once, not at the weekly recount.
        sum_stadium_capacity();
    }
    NewsItem item = blank_news_item();
    item.kind = 2;
    item.story1 = STORY_STAND_CLOSED;
    item.story2 = STORY_STAND_CLOSED + 1;
    item.story3 = -1;
    push_news(item);
}

}  // namespace vlm2
