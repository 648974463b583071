// The training model of a human manager's club: the weekly team-training plan
// turned into training levels (which the match models read), morale and
// fitness; individual training turning coaches' work into skill points; and
// the training camp's daily effects and its bill. Computer clubs do not train.
//
// The weekly run reads plan row j (0 Monday .. 6 Sunday) as day j of the week
// just ended: on the Monday of day D, row j stands for season day D - 7 + j.
//
// Each squad slot has six progress counters for ten trainable skills: skill
// k (0..9) keeps its progress in counter k mod 6, so throwing, stamina,
// inspiration and ball control share the counters of keeping, tackling,
// passing and shooting. A slot trains one skill at a time, and every write
// stays inside the slot's own six counters.
#pragma once

#include <array>
#include <cstdint>

#include "common/packed.h"

namespace vlm2 {

struct ManagerSlot;

enum TrainingKind : uint8_t {
    TRAINING_CORNERS = 0,
    TRAINING_FIVE_A_SIDE = 1,
    TRAINING_PENALTIES = 2,
    TRAINING_OFFSIDE = 3,
    TRAINING_PASSING = 4,
    TRAINING_DEFENDING = 5,
    TRAINING_MOVES = 6,
    TRAINING_FREE_TIME = 7,
    TRAINING_FREE_KICKS = 8,
    TRAINING_FITNESS = 9,
    TRAINING_BALL_SKILLS = 10,
    TRAINING_SOLO_RUNS = 11,
    TRAINING_LONG_BALL = 12,
    TRAINING_ATTACKING = 13,
    TRAINING_SET_PIECES = 14,
    TRAINING_INDIVIDUAL = 15,
};

inline constexpr int PLAN_DAYS = 7;
inline constexpr int PLAN_PERIODS = 6;       // periods 3..5 are the afternoon
inline constexpr int PROGRESS_COUNTERS = 6;  // per squad slot

inline constexpr std::array<int32_t, 12> TRAINING_WEEK_WEIGHTS = {0, 83, 75, 66, 50, 36, 27, 21, 16, 13, 10, 7};
inline constexpr std::array<std::array<int32_t, 4>, 7> TRAINING_DAY_FACTORS = {{{0, 0, 0, 0},
                                                                                {100, 75, 0, 0},
                                                                                {200, 175, 150, 0},
                                                                                {250, 237, 212, 187},
                                                                                {0, 275, 256, 231},
                                                                                {0, 0, 250, 212},
                                                                                {0, 0, 0, 200}}};
inline constexpr std::array<int32_t, 3> COACH_RATING_POINTS = {57, 95, 133};
int32_t character_training_factor(int character);  // percent

// The coaches' notices on the week's plan, indexing TRAINING_NOTICES.
enum TrainingNoticeKind : int {
    NOTICE_AFTERNOONS_TOO_HARD,
    NOTICE_SAME_PLAN,
    NOTICE_DAY_TOO_HEAVY,  // names the day
    NOTICE_WEEK_TOO_BUSY,
    NOTICE_AFTERNOON_ON_EASY_DAY,
    NOTICE_TOO_FEW_REST_DAYS,
    NOTICE_KIND_OVERDONE,  // names the kind of training
    NOTICE_TOO_LITTLE_INDIVIDUAL,
    NOTICE_KIND_NEGLECTED,  // names the kind of training
    NOTICE_NO_PLAN,
    TRAINING_NOTICE_KINDS
};

// Messages of the training model.
inline constexpr std::array<int32_t, 10> TRAINING_NOTICES = {1250, 1253, 1256, 1259, 1262,
                                                             1265, 1268, 1271, 1274, 1282};
static_assert(TRAINING_NOTICES.size() == TRAINING_NOTICE_KINDS);
inline constexpr int FAX_COACH_OVERWORKED = 619;         // + random_below (2)
inline constexpr int FAX_COACH_OVERWORKED_NAMING = 621;  // + random_below (2)
inline constexpr int FAX_COACH_STALE = 623;
inline constexpr int FAX_PLAYER_FATIGUED = 624;    // + random_below (2)
inline constexpr int STORY_DISMISSED_STAFF = 537;  // + 2r, second story 538 + 2r

#pragma pack(push, 1)
// The slot's copy of the plan and its camp booking, as the slot stores them.
struct PlanCopyAndCamp {
    uint8_t last_plan[PLAN_DAYS][PLAN_PERIODS];
    int16_t weeks_unchanged;
    uint8_t camp_location;    // 0 domestic, 1 abroad
    uint8_t camp_facilities;  // 0 basic, 1 good, 2 luxury
    int32_t camp_cost_per_player;
    int16_t camp_first_day;
    int16_t camp_last_day;
    uint8_t camp_days;     // 2..5
    uint8_t camp_purpose;  // 0 as timetable, 1 intensive, 2 leisure
    uint8_t camp_booked;
    uint8_t camp_first_team;
    uint8_t camp_reserves;
};
#pragma pack(pop)
static_assert(sizeof(PlanCopyAndCamp) == 59);

PlanCopyAndCamp read_plan_and_camp(const ManagerSlot& slot);
void write_plan_and_camp(ManagerSlot& slot, const PlanCopyAndCamp& record);

// The counter of a squad slot's progress in skill k (0..9).
constexpr int progress_counter_of_skill(int k) { return k % PROGRESS_COUNTERS; }

// The camp's share of this week's individual training, passed from the team
// training to the individual training; both clear it.
extern int32_t camp_bonus;

// The weekly runs, for the current manager: the team training first.
void apply_team_training();
void apply_individual_training();
// One day of the current manager's training camp; its bill on the last day.
void apply_training_camp_day();

}  // namespace vlm2
