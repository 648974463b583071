// The weekly staff market.
#include "club/staff_market.h"

#include <algorithm>

#include "records/club_records.h"
#include "records/manager_slot.h"
#include "records/random.h"

namespace vlm2 {

// Renews the current manager's short list of staff on offer. The division and the mood of his
// coaches weight three quality bands of the pool; one offer may then be withdrawn, and one member
// of the drawn band may take a free place. The employer byte in the pool is kept in step with the
// list, so nobody employed or already on offer is added.
const std::array<std::array<int, 3>, 5> STAFF_BAND_WEIGHTS{{
    {10, 15, 20},
    {12, 12, 15},
    {14, 14, 10},
    {16, 12, 8},
    {20, 10, 6},
}};

// Good mood shifts weight to the upper bands, poor mood to the lowest: division 0 at mood 80 gives
// 7, 17, 25. The smallest result is 3, so no band is ever shut out.
std::array<int, 3> staff_band_weights(int division, int mood) {
    std::array<int, 3> w = STAFF_BAND_WEIGHTS[static_cast<std::size_t>(std::clamp(division, 0, 4))];
    if (mood > 70) {
        w[0] -= 3;
        w[1] += 2;
        w[2] += 5;
    } else if (mood > 30) {
        w[1] += 5;
        w[2] += 2;
    } else {
        w[0] += 5;
        w[2] -= 3;
    }
    return w;
}

int count_staff_offers() {
    int n = 0;
    for (int16_t entry : current_slot().staff_offers)
        if (entry != NO_STAFF_OFFER) ++n;
    return n;
}

void refresh_staff_market() {
    ManagerSlot& ms = current_slot();
    int n = count_staff_offers();

    int mood = 0;
    int coaches = 0;
    for (int i = 0; i < ms.coach_count && i < 5; ++i) {
        if (ms.coaches[i] >= STAFF_POOL) continue;
        mood += ms.staff_pool[ms.coaches[i]].morale;
        ++coaches;
    }
    mood = coaches > 0 ? mood / coaches : random_below(101);

    const int division = ms.club >= 0 && ms.club < ALL_CLUBS ? clubs[static_cast<std::size_t>(ms.club)].division : 0;
    const std::array<int, 3> w = staff_band_weights(division, mood);
    const int r = random_below(w[0] + w[1] + w[2]);
    // With weights 7, 17, 25, draws 0-6 start at pool index 0, 7-23 at 65 and 24-48 at 130.
    const int band = r < w[0] ? 0 : r < w[0] + w[1] ? STAFF_BAND_SIZE : 2 * STAFF_BAND_SIZE;

    if (n > 3 && random_below(150) > mood) {
        int k = random_below(n);
        for (int16_t& entry : ms.staff_offers) {
            if (entry == NO_STAFF_OFFER) continue;
            // Counts down over the used entries only, so k = 2 passes two offers and withdraws the
            // third.
            if (k-- > 0) continue;
            if (entry >= 0 && entry < STAFF_POOL) ms.staff_pool[entry].employer = STAFF_FREE;
            entry = NO_STAFF_OFFER;
            --n;
            break;
        }
    }
    if (n >= MAX_STAFF_OFFERS) return;

    const int s = band + random_below(STAFF_BAND_SIZE);
    StaffMember& member = ms.staff_pool[static_cast<std::size_t>(s)];
    // There is no second draw: a member already taken means no newcomer this week.
    if (member.employer != STAFF_FREE) return;
    for (int16_t& entry : ms.staff_offers) {
        if (entry != NO_STAFF_OFFER) continue;
        entry = static_cast<int16_t>(s);
        member.employer = STAFF_ON_OFFER;
        member.morale = 99;
        // One to three years, fixed by the member himself: speciality 12 at age 40 gives 52 % 3 +
        // 1 = 2 years, 104 weeks. hire_staff leaves this term as it is.
        member.contract_weeks = ((member.speciality + member.age) % 3 + 1) * 52;
        return;
    }
}

}  // namespace vlm2
