// The training settings (see training_settings.h).
#include "club/training_settings.h"

#include <algorithm>
#include <utility>

#include "club/valuation.h"
#include "records/club_records.h"
#include "records/random.h"

namespace vlm2 {

namespace {

// Interprets and changes the settings that the weekly training works from: who trains what with
// which coach, when a camp fits and what it costs, and a week's plan drawn up from the current
// levels. Assignments are packed into one byte, which the helpers here take apart and
// toggle_training_assignment builds. The grades and change marks only read what the weekly runs
// left in the slot.
constexpr int UNFIT = 7, OVERWORKED = 6;
constexpr int CAMP_HORIZON = 62;
// The camp and the individual training in training.cpp split the squad at the same place, 14, so
// the numbers must change together.
constexpr int CAMP_GROUP = 14;

}  // namespace

// Gives the coach's index from 0, or -1 when the place is empty or beyond the present number of
// coaches.
int assignment_coach(const ManagerSlot& slot, uint8_t assignment) {
    const int number = assignment >> 4;
    return number >= 1 && number <= std::min<int>(slot.coach_count, 5) ? number - 1 : -1;
}

int assignment_skill(uint8_t assignment) {
    const int skill = assignment & 0x0F;
    return skill >= 1 && skill <= 10 ? skill : 0;
}

// Asking for the assignment already held clears it. Coach index 2 with skill 5 is stored as 3 * 16
// + 5 = 53. Setting and clearing both end the coach's staleness and the player's load.
void toggle_training_assignment(int pos, int coach, int skill) {
    ManagerSlot& ms = current_slot();
    if (pos < 0 || pos >= SQUAD_MAX) return;
    const bool has_coach = coach >= 0 && coach < std::min<int>(ms.coach_count, 5);
    const auto wanted = static_cast<uint8_t>((has_coach ? (coach + 1) * 16 : 0) + (skill & 0x0F));
    ms.trainee_assignment[pos] = ms.trainee_assignment[pos] == wanted ? 0 : wanted;
    if (has_coach) ms.coach_weeks[coach] = 0;
    ms.training_load[pos] = 0;
}

// Gives -1 until a weekly run has taken up the assigned skill. Being unfit or overworked outranks
// the gain: 35 points earn grade 4 only if neither applies and the skill has risen since its
// start.
int training_note_grade(const ManagerSlot& slot, int pos, const Player& player) {
    if (pos < 0 || pos >= SQUAD_MAX) return -1;
    const int skill = assignment_skill(slot.trainee_assignment[pos]);
    if (skill == 0 || slot.skill_in_training[pos] != skill) return -1;
    if (!player.available) return UNFIT;
    if (slot.hard_weeks[pos] > 6) return OVERWORKED;
    const int gain = slot.last_gain[pos];
    if (gain < 4) return 0;
    if (player.skill(skill) == slot.start_value[pos]) return 1;
    if (gain < 10) return 2;
    if (gain < 30) return 3;
    if (gain < 50) return 4;
    return 5;
}

std::string training_change_mark(int16_t counter) {
    if (counter > 1000) return " (+" + std::to_string(counter / 1000) + ")";
    if (counter < 0) return " (" + std::to_string(counter / 1000 - 1) + ")";
    return "";
}

// Keeps the distance to the next thousand, so move_level goes on as before: 2300 becomes 300 and
// -20 becomes 980.
int16_t cut_training_counter(int16_t counter) {
    int r = counter % 1000;
    if (r < 0) r += 1000;
    return static_cast<int16_t>(r);
}

void cut_training_counters(ManagerSlot& slot) {
    for (int16_t& c : slot.training_counters) c = cut_training_counter(c);
}

// With a scale of 100000, a luxury camp abroad costs 1515 + 900 = 2415 a day, or 12075 for five
// days before division and purpose are applied.
int32_t camp_cost_per_player(int32_t scale, const PlanCopyAndCamp& camp, int division) {
    int64_t base = camp.camp_location == 1 ? scale / 66 : scale / 133;
    switch (camp.camp_facilities) {
        case 1:
            base += scale / 166;
            break;
        case 2:
            base += scale / 111;
            break;
        default:
            base += scale / 333;
            break;
    }
    base *= camp.camp_days;
    const int level = std::clamp(division, 0, static_cast<int>(CAMP_DIVISION_FACTORS.size()) - 1);
    base = base * CAMP_DIVISION_FACTORS[static_cast<std::size_t>(level)] / 100;
    if (camp.camp_purpose == 1)
        base = base * 3 / 2;
    else if (camp.camp_purpose == 2)
        base /= 2;
    return truncate_to_digits(static_cast<int32_t>(std::clamp<int64_t>(base, 0, INT32_MAX)), 2);
}

int camp_first_team_players(int squad) { return std::clamp(squad, 0, CAMP_GROUP); }
int camp_reserve_players(int squad) { return std::max(squad - CAMP_GROUP, 0); }

// Finds the first unbroken run of free days after today, with one more day for travel abroad.
// Three days abroad with days 12 to 15 free give 12 and 15; -1 twice means no run starts soon
// enough.
CampDates next_camp_dates(const ManagerSlot& slot, int32_t today, int32_t days, bool abroad) {
    const int32_t need = days + (abroad ? 1 : 0);
    auto free_day = [&](int32_t d) { return slot.club_calendar[d] == NO_MATCH_ENTRY; };
    for (int32_t d = today + 1; d < SEASON_DAYS; ++d) {
        if (d < 0 || !free_day(d)) continue;
        int32_t run = 0;
        while (run < need && d + run < SEASON_DAYS && free_day(d + run)) ++run;
        if (run < need) continue;
        if (d > today + CAMP_HORIZON) break;
        return {d, d + need - 1};
    }
    return {-1, -1};
}

TrainingWeek assistant_team_plan(const std::array<uint8_t, TRAINING_KINDS>& levels) {
    TrainingWeek plan{};
    for (int day = 0; day < PLAN_DAYS; ++day)
        for (int s = 0; s < PLAN_PERIODS; ++s) plan[day][s] = TRAINING_FREE_TIME;
    for (int day = 0; day < PLAN_DAYS - 1; ++day) plan[day][2] = TRAINING_INDIVIDUAL;

    // Strict comparisons let the earlier kind win a tie, so equal levels make the same two kinds
    // both strongest and weakest.
    int high = -1, second_high = -1, low = -1, second_low = -1;
    for (int k = 0; k < TRAINING_INDIVIDUAL; ++k) {
        if (k == TRAINING_FREE_TIME) continue;
        const int v = levels[static_cast<std::size_t>(k)];
        if (high < 0 || v > levels[static_cast<std::size_t>(high)]) {
            second_high = high;
            high = k;
        } else if (second_high < 0 || v > levels[static_cast<std::size_t>(second_high)]) {
            second_high = k;
        }
        if (low < 0 || v < levels[static_cast<std::size_t>(low)]) {
            second_low = low;
            low = k;
        } else if (second_low < 0 || v < levels[static_cast<std::size_t>(second_low)]) {
            second_low = k;
        }
    }
    std::array<uint8_t, 12> picks{};
    // Can draw free time, which leaves that period empty, but not individual training.
    for (int i = 0; i < 4; ++i) picks[static_cast<std::size_t>(i)] = static_cast<uint8_t>(random_below(15));
    const std::array<int, 8> chosen{low, low, second_low, second_low, high, high, second_high, second_high};
    for (std::size_t i = 0; i < chosen.size(); ++i) picks[4 + i] = static_cast<uint8_t>(chosen[i]);
    // Without the shuffle, both periods of the weakest kind would fall on the same day.
    for (std::size_t i = 0; i < picks.size(); ++i) {
        const auto j = static_cast<std::size_t>(random_below(12));
        std::swap(picks[i], picks[j]);
    }
    for (int i = 0; i < 12; ++i)
        plan[static_cast<std::size_t>(i / 2)][static_cast<std::size_t>(i % 2)] = picks[static_cast<std::size_t>(i)];
    return plan;
}

}  // namespace vlm2
