// The training settings a manager edits on the training screens: each
// player's coach and skill, the team's week, the camp's price and dates, and
// the assistant's proposed week. The weekly and daily steps of the training
// model (training.h) turn them into progress.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "club/training.h"
#include "records/manager_slot.h"

namespace vlm2 {

struct Player;

inline constexpr int NO_MATCH_ENTRY = 32767;  // a club calendar day without a match

// An individual assignment byte read safely: the coach (0..4, -1 none; a
// coach number past the hired coaches is none) and the skill code (1..10, 0
// none).
int assignment_coach(const ManagerSlot& slot, uint8_t assignment);
int assignment_skill(uint8_t assignment);

// Squad position `pos` trains `skill` under `coach` (-1 when there is none):
// the same assignment again takes the training off; either way the player's
// weeks on it and the coach's idle weeks start again. With no coach the coach
// part stays 0.
void toggle_training_assignment(int pos, int coach, int skill);

// The progress note for squad position `pos`, from 0 (no change) to 7
// (injured), or -1 when he trains no skill or the progress record belongs to
// another skill.
int training_note_grade(const ManagerSlot& slot, int pos, const Player& player);

// A team-training change counter as Team Training shows it beside a level:
// "(+n)" past a thousand, "(-n)" below nought, else nothing.
std::string training_change_mark(int16_t counter);
// The counters lose their whole thousands when Team Training is left.
int16_t cut_training_counter(int16_t counter);
void cut_training_counters(ManagerSlot& slot);

// The camp's price per player, by division level, percent.
inline constexpr std::array<int32_t, 5> CAMP_DIVISION_FACTORS{100, 75, 56, 42, 32};
int32_t camp_cost_per_player(int32_t scale, const PlanCopyAndCamp& camp, int division);
// How many players the camp takes: the first fourteen, the rest, or both.
int camp_first_team_players(int squad);
int camp_reserve_players(int squad);

// The first free run of days for a camp from tomorrow, within 62 days; -1
// both when there is none.
struct CampDates {
    int32_t start;
    int32_t end;
};
CampDates next_camp_dates(const ManagerSlot& slot, int32_t today, int32_t days, bool abroad);

// The assistant's proposed week: the individual hour and free afternoons,
// and twelve morning hours of random kinds and the squad's weakest and
// strongest kinds, shuffled.
using TrainingWeek = std::array<std::array<uint8_t, PLAN_PERIODS>, PLAN_DAYS>;
TrainingWeek assistant_team_plan(const std::array<uint8_t, TRAINING_KINDS>& levels);

}  // namespace vlm2
