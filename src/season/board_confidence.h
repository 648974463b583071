// What the board thinks of each human manager: the chairman's expectations
// and the stories about them, the four confidence ratings (Chairman's
// Opinion, Financial Stability, Fan Morale, Player/Staff Morale) with their
// decaying adjustments, the job security computed from them and the sacking.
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
// Job security from the four ratings.
int job_security(const ManagerSlot& slot);

// Fan Morale's facilities term F3 and the capacity term K of the current
// manager's club (also read by the Chairman's Opinion).
int facilities_term(const ManagerSlot& slot);
int capacity_shortfall_term(const ManagerSlot& slot, int division);

// In each manager's finance pass: the board's expectations (advice flags and
// stories) and the last signing's news.
void review_board_expectations();
void report_last_signing();

// The weekly board pass for the current manager: suspicion counters, stand
// works, staff review, advertising boards, the four ratings, the shirt
// sponsor's reaction and the sacking.
void run_board_pass();

}  // namespace vlm2
