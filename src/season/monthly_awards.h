// The managers of the month: on the first week of each month outside June to
// September, the club with the best average result score of each division
// is named, the story goes to every manager and the scores start again.
#pragma once

#include <array>
#include <cstdint>

#include "editions/edition.h"

namespace vlm2 {

// The edition's Manager of the Month story.
inline constexpr int STORY_MANAGERS_OF_MONTH = EDITION.manager_of_month_story;
inline constexpr int AWARD_MONTHS = 12;

extern int16_t award_counter;
extern std::array<std::array<int16_t, AWARD_MONTHS>, DIVISIONS> managers_of_month;  // -1 none

// No awards yet (new game; the counter also at each season start).
void reset_monthly_awards();

// On the first week of a month outside June to September.
bool is_award_week(int day);
void award_managers_of_month();

}  // namespace vlm2
