// What the board thinks of each human manager: the chairman's expectations
// and the stories about them, the four confidence ratings (Chairman's
// Opinion, Financial Stability, Fan Morale, Player/Staff Morale) with their
// decaying adjustments, the job security computed from them and the sacking;
// and the monthly honours: the managers of the month and the national squads.
#pragma once

#include <array>
#include <cstdint>

#include "editions/edition.h"

namespace vlm2 {

struct ManagerSlot;
struct Club;

enum ConfidenceRating : int {
    CHAIRMANS_OPINION = 0,
    FINANCIAL_STABILITY = 1,
    FAN_MORALE = 2,
    PLAYER_STAFF_MORALE = 3,
};

// A manager is sacked below these.
inline constexpr int SACKING_SECURITY = 20;
inline constexpr int SACKING_OPINION = 10;

// Stories.
inline constexpr int STORY_SACKED_LOW_SECURITY = 585;  // and 586
inline constexpr int STORY_SACKED_BY_CHAIRMAN = 583;   // and 584
inline constexpr int STORY_MANAGERS_OF_MONTH = 787;

// The monthly honours.
inline constexpr int AWARD_MONTHS = 12;
inline constexpr int NATIONAL_SQUAD = 22;
extern int16_t award_counter;
extern std::array<std::array<int16_t, AWARD_MONTHS>, DIVISIONS> managers_of_month;  // -1 none
extern std::array<int16_t, NATIONAL_SQUAD> senior_squad;  // 3 keepers, 7 defenders, 7 midfielders, 5 attackers
extern std::array<int16_t, NATIONAL_SQUAD> under21_squad;
inline constexpr std::array<int, 4> SQUAD_LINE_PLACES{3, 7, 7, 5};

// The honours cleared (new game; the counter also at each season start).
void reset_board_confidence();

// Job security from the four ratings.
int job_security(const ManagerSlot& slot);

// Fan Morale's facilities term F3 and the capacity term K of the current
// manager's club (also read by the Chairman's Opinion).
int facilities_term(const ManagerSlot& slot);
int capacity_shortfall_term(const ManagerSlot& slot, int division);

// In each manager's finance pass: the board's expectations (advice flags and
// stories), the last signing's news and the negotiation memory.
void review_board_expectations();
void report_last_signing();
void age_negotiation_memory();

// The weekly board pass for the current manager: suspicion counters, stand
// works, staff review, advertising boards, the four ratings, the shirt
// sponsor's reaction and the sacking.
void run_board_pass();

// On the first week of a month outside June to September.
bool is_award_week(int day);
void award_managers_of_month();
void pick_national_squads();

}  // namespace vlm2
