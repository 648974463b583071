// The training model: a fixed weekly plan raising levels and a skill by the
// tables' figures, an idle kind losing its first level in the 26th week, an
// empty plan earning no individual training, coach overwork and recovery,
// fatigue faxes, the progress counters kept inside their own slot, and the
// camp's days and single bill.
#include "club/training.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "records/calendar.h"
#include "records/club_records.h"
#include "records/manager_slot.h"
#include "records/random.h"
#include "support/test_world.h"

namespace vlm2 {
namespace {

// Skill codes count from 1 and the skills array from 0. assign() takes the code, while direct
// access to skills needs this index.
constexpr int FITNESS = SKILL_FITNESS - 1;

// The fixture gives each training kind level 50 and counter 500, a plan of free time only, no
// matches and one coach. A test changes only what it is about, and its expected figures start from
// these.
class TrainingTest : public ::testing::Test {
protected:
    void SetUp() override { make_world(20); }

    // Tests that need another squad size call this again. It rebuilds the whole world, so it must
    // come before any plan, assignment or camp is set.
    void make_world(int squad) {
        test::build_test_world({.players_per_club = squad});
        seed_random(77, nullptr);
        manager_count = 1;
        current_manager = 0;
        ManagerSlot& s = slot();
        s.club = 0;
        s.cash = 1'000'000;
        for (int16_t& d : s.club_calendar) d = NO_OPPONENT;
        for (auto& row : s.training_plan)
            for (uint8_t& cell : row) cell = TRAINING_FREE_TIME;
        // The last plan and the camp are read out as a copy and must be written back to take
        // effect. The last plan is made equal to the present one, so an untouched plan counts as
        // unchanged from the first week.
        PlanCopyAndCamp copy = read_plan_and_camp(s);
        std::memcpy(copy.last_plan, s.training_plan, sizeof copy.last_plan);
        write_plan_and_camp(s, copy);
        for (int k = 0; k < TRAINING_KINDS; ++k) {
            s.training_levels[k] = 50;
            s.training_counters[k] = 500;
        }
        // The field holds a pool number, and 0 would name the coach set up below.
        s.dismissed_staff = 255;
        // One superb general coach.
        s.coach_count = 1;
        s.coaches[0] = 0;
        StaffMember& coach = s.staff_pool[0];
        coach.speciality = 11;
        coach.rating = 2;
        coach.morale = 80;
        coach.employer = 0;
        calendar.season = 0;
        // The weekly run looks back over the seven days just ended, here days 7 to 13, so the
        // start must lie at least a week into the season.
        calendar.day = 14;
    }
    static ManagerSlot& slot() { return manager_slots[0]; }
    static Player& squad_player(int s) { return players()[static_cast<std::size_t>(clubs[0].squad[s])]; }
    // Packs the coach's place, counted from 1, above the four bits of the skill code: place 1 with
    // skill 3 gives 0x13. Place 0 would mean no coach.
    static void assign(int j, int place, int skill_code, int intensity = 1) {
        slot().trainee_assignment[j] = static_cast<uint8_t>(place << 4 | skill_code);
        slot().training_intensity[j] = static_cast<uint8_t>(intensity);
    }
    // The day moves on only after both runs, so team and individual training look back on the same
    // week.
    static void run_week() {
        apply_team_training();
        apply_individual_training();
        calendar.day += 7;
    }
};

TEST_F(TrainingTest, AFixedPlanRaisesLevelsAndASkillByTheTables) {
    // Every day: two periods of passing and one of individual training.
    for (auto& row : slot().training_plan) {
        row[0] = row[1] = TRAINING_PASSING;
        row[2] = TRAINING_INDIVIDUAL;
    }
    Player& p = squad_player(0);
    p.age = 25;
    p.character = 0;
    p.set_skill(SKILL_PASSING, 40);
    assign(0, 1, SKILL_PASSING);
    // This player has no individual training, so what the plan does to him shows by itself.
    const int morale_before = squad_player(5).morale;
    for (int week = 1; week <= 10; ++week) {
        run_week();
        // Passing: 14 periods, week weight 7, day factor 200: 14 a day.
        EXPECT_EQ(slot().training_counters[TRAINING_PASSING], 500 + 98 * week);
        // Individual: 7 periods, weight 21, one period a day: 21 a day.
        EXPECT_EQ(slot().training_counters[TRAINING_INDIVIDUAL], 500 + 147 * week);
        // Kinds left out lose 20 a week.
        EXPECT_EQ(slot().training_counters[TRAINING_CORNERS], 500 - 20 * week);
        // 133 points of a superb coach with one trainee, x 115 % for 7
        // individual periods.
        EXPECT_EQ(slot().training_progress[0][SKILL_PASSING - 1], 152 * week);
        EXPECT_EQ(slot().last_gain[0], 152);
    }
    // A level is gained each time the counter passes another full 1,000, and the counter runs on:
    // 500 + 10 x 98 = 1480 passes 1,000 once. Corners fall to 300, still above 0, and keep their
    // level.
    EXPECT_EQ(slot().training_levels[TRAINING_PASSING], 51);     // counter 1480
    EXPECT_EQ(slot().training_levels[TRAINING_INDIVIDUAL], 51);  // counter 1970
    EXPECT_EQ(slot().training_levels[TRAINING_CORNERS], 50);     // counter 300
    // 152 points a week make 1,520 in ten weeks, enough for one point of skill. The progress
    // counter is not set back when the skill rises, as the loop above checks it through week 10.
    EXPECT_EQ(p.skill(SKILL_PASSING), 41);
    EXPECT_EQ(slot().weeks_on_skill[0], 10);
    EXPECT_EQ(slot().start_value[0], 40);
    EXPECT_EQ(slot().training_load[0], 10);
    EXPECT_EQ(slot().training_factor, 0);              // back to 0 after the weekly run
    EXPECT_LT(squad_player(5).morale, morale_before);  // the plan's strain
    // The first week's plan differs from the free-time copy written by the fixture, so only the
    // nine weeks after it count as unchanged.
    EXPECT_EQ(read_plan_and_camp(slot()).weeks_unchanged, 9);
}

TEST_F(TrainingTest, AnEmptyPlanEarnsNoIndividualTraining) {
    // The trainee has a coach and a skill, but the plan holds no individual period, and without
    // one his week earns nothing.
    assign(0, 1, SKILL_SHOOTING);
    const uint8_t before = squad_player(0).skill(SKILL_SHOOTING);
    for (int week = 0; week < 5; ++week) run_week();
    EXPECT_EQ(slot().training_progress[0][SKILL_SHOOTING - 1], 0);
    EXPECT_EQ(slot().last_gain[0], 0);
    EXPECT_EQ(squad_player(0).skill(SKILL_SHOOTING), before);
}

TEST_F(TrainingTest, AnIdleKindLosesItsFirstLevelInThe26thWeekAndLevelZeroKeepsItsCounter) {
    slot().training_levels[TRAINING_CORNERS] = 10;
    slot().training_levels[TRAINING_PENALTIES] = 0;
    for (int week = 1; week <= 25; ++week) run_week();
    // 25 weeks at 20 each take the counter from 500 to exactly 0, which still keeps the level.
    // Only the next week, at -20, costs one. A kind already at level 0 has nothing to lose, so its
    // counter stays at 500, and free time is left out of the decay.
    EXPECT_EQ(slot().training_levels[TRAINING_CORNERS], 10);
    EXPECT_EQ(slot().training_counters[TRAINING_CORNERS], 0);
    run_week();
    EXPECT_EQ(slot().training_levels[TRAINING_CORNERS], 9);
    EXPECT_EQ(slot().training_counters[TRAINING_CORNERS], -20);
    EXPECT_EQ(slot().training_levels[TRAINING_PENALTIES], 0);
    EXPECT_EQ(slot().training_counters[TRAINING_PENALTIES], 500);
    EXPECT_EQ(slot().training_levels[TRAINING_FREE_TIME], 50);
    EXPECT_EQ(slot().training_counters[TRAINING_FREE_TIME], 500);
}

TEST_F(TrainingTest, MatchDaysOfTheWeekJustEndedAreNotTrainingDays) {
    for (auto& row : slot().training_plan) row[0] = TRAINING_PASSING;
    // Saturday and Wednesday of the week ending today were match days, and
    // so Sunday and Thursday follow a match.
    slot().club_calendar[calendar.day - 7 + 5] = 3;
    slot().club_calendar[calendar.day - 7 + 2] = 4;
    run_week();
    // Five rows counted: 5 periods, weight 36; three of them earn 100 each day.
    EXPECT_EQ(slot().training_counters[TRAINING_PASSING], 500 + 3 * (36 * 100 / 100));
}

TEST_F(TrainingTest, TenTraineesOverworkACoachAndNineLetHimRecover) {
    for (auto& row : slot().training_plan) row[0] = TRAINING_INDIVIDUAL;
    StaffMember& coach = slot().staff_pool[0];
    coach.morale = 60;
    for (int j = 0; j < 10; ++j) assign(j, 1, SKILL_TACKLING);
    for (int week = 1; week <= 4; ++week) run_week();
    EXPECT_EQ(coach.overworked, 1);
    // One point of morale is gained in each of the four weeks and 30 are lost to the overwork, so
    // 60 becomes 34.
    EXPECT_EQ(coach.morale, 60 + 4 - 30);
    ASSERT_GE(slot().fax_count, 1);
    const int32_t fax = slot().fax[slot().fax_count - 1].number;
    EXPECT_TRUE(fax == FAX_COACH_OVERWORKED || fax == FAX_COACH_OVERWORKED + 1) << fax;
    // Clearing the tenth entry leaves nine trainees. The overwork mark outlasts three such weeks
    // and goes in the fourth, which gives back 25 morale on top of the weekly point: 34 + 4 + 25 =
    // 63.
    slot().trainee_assignment[9] = 0;
    for (int week = 1; week <= 3; ++week) run_week();
    EXPECT_EQ(coach.overworked, 1);
    run_week();
    EXPECT_EQ(coach.overworked, 0);
    EXPECT_EQ(coach.morale, 34 + 4 + 25);
}

TEST_F(TrainingTest, FatigueFaxRestartsTheLoadAndFitnessTrainingBelow100AddsNoLoad) {
    for (auto& row : slot().training_plan) row[0] = TRAINING_INDIVIDUAL;
    const int j = 3;
    assign(j, 1, SKILL_PACE);
    // The load at which a player tires depends on his squad slot. For slot 3 this starts him at
    // 47, and the coming week brings the fax and sets the load back to 30, not to 0.
    slot().training_load[j] = static_cast<uint8_t>(44 + j % 7);
    run_week();
    EXPECT_EQ(slot().training_load[j], 30);
    ASSERT_GE(slot().fax_count, 1);
    const MessageItem& fax = slot().fax[slot().fax_count - 1];
    EXPECT_TRUE(fax.number == FAX_PLAYER_FATIGUED || fax.number == FAX_PLAYER_FATIGUED + 1);
    // The player's number sits in the upper 16 bits of the parameter, and the lower half is 0
    // here.
    EXPECT_EQ(fax.parameter, clubs[0].squad[j] * 65536 + 0);

    assign(4, 1, SKILL_FITNESS);
    squad_player(4).skills[FITNESS] = 80;
    run_week();
    EXPECT_EQ(slot().training_load[4], 0);
}

// Skills 7..10 have no counters of their own: every write stays inside the
// trained slot's six counters and nothing around them changes.
TEST_F(TrainingTest, ProgressOfEverySkillStaysInsideItsSlotsCounters) {
    // A full squad makes the last slot usable. Its counters end the array, so an index past the
    // slot's own six would land outside training_progress altogether.
    make_world(SQUAD_MAX);
    for (auto& row : slot().training_plan) row[0] = row[1] = TRAINING_INDIVIDUAL;
    const int j = SQUAD_MAX - 1;
    for (int code = 1; code <= 10; ++code) {
        ManagerSlot& s = slot();
        // The fill patterns are not zero, so a stray write, even of a zero, shows against them.
        // Only the trained slot is cleared, so any value found there afterwards comes from this
        // week.
        std::memset(s.training_progress, 0x5A, sizeof s.training_progress);
        std::memset(s.training_load, 0x11, sizeof s.training_load);
        std::memset(s.natural_position, 0xA5, sizeof s.natural_position);
        // Assignments from the pass before must go, so that slot j alone trains and the other
        // slots have no reason to change.
        for (int q = 0; q < SQUAD_MAX; ++q) s.trainee_assignment[q] = 0;
        for (int q = 0; q < PROGRESS_COUNTERS; ++q) s.training_progress[j][q] = 0;
        assign(j, 1, code);
        // Taken after the whole set-up and just before the week runs, so a difference can only
        // come from the training.
        const ManagerSlot before = s;
        run_week();
        for (int q = 0; q < SQUAD_MAX; ++q) {
            if (q == j) continue;
            EXPECT_EQ(std::memcmp(s.training_progress[q], before.training_progress[q], sizeof s.training_progress[q]),
                      0)
                << "slot " << q << " skill code " << code;
            EXPECT_EQ(s.training_load[q], 0x11);
        }
        EXPECT_EQ(std::memcmp(s.natural_position, before.natural_position, sizeof s.natural_position), 0);
        // Exactly one counter may move, the one progress_counter_of_skill names. That function
        // takes the skill counted from 0, hence code - 1.
        for (int q = 0; q < PROGRESS_COUNTERS; ++q)
            EXPECT_EQ(s.training_progress[j][q] != 0, q == progress_counter_of_skill(code - 1)) << code;
    }
}

class TrainingCampTest : public TrainingTest {
protected:
    // Writes a booked camp straight into the slot at 1,000 a player. In the tests below location 1
    // is abroad, facilities 2 is luxury and purpose 2 is leisure. Both the first and the last day
    // belong to the camp.
    void book(int location, int facilities, int purpose, bool first_team, bool reserves, int first, int last) {
        PlanCopyAndCamp c = read_plan_and_camp(slot());
        c.camp_location = static_cast<uint8_t>(location);
        c.camp_facilities = static_cast<uint8_t>(facilities);
        c.camp_purpose = static_cast<uint8_t>(purpose);
        c.camp_first_team = first_team;
        c.camp_reserves = reserves;
        c.camp_first_day = static_cast<int16_t>(first);
        c.camp_last_day = static_cast<int16_t>(last);
        c.camp_cost_per_player = 1000;
        c.camp_booked = 1;
        write_plan_and_camp(slot(), c);
    }
};

TEST_F(TrainingCampTest, ACampIsPaidOnceOnItsLastDay) {
    book(0, 1, 2, true, false, 20, 23);
    for (int s = 0; s < clubs[0].squad_size; ++s) squad_player(s).skills[FITNESS] = 50;
    const int32_t cash = slot().cash;
    // The days run from before the camp to a week past it, so a charge made too early or made
    // again afterwards would show.
    for (int day = 18; day <= 30; ++day) {
        calendar.day = day;
        apply_training_camp_day();
        if (day < 23) {
            EXPECT_EQ(slot().cash, cash) << day;
        }
    }
    // Only the 14 men of the first team are paid for, at 1,000 each. Slot 15 lies beyond them, so
    // his fitness stays at 50.
    EXPECT_EQ(slot().cash, cash - 14 * 1000);
    EXPECT_EQ(read_plan_and_camp(slot()).camp_booked, 0);
    // Leisure lifted the fitness of the first team only.
    EXPECT_GT(squad_player(0).skills[FITNESS], 50);
    EXPECT_EQ(squad_player(15).skills[FITNESS], 50);
}

TEST_F(TrainingCampTest, AbroadTheFirstDayIsTravelAndLuxuryGivesALevelAPeriod) {
    for (auto& row : slot().training_plan) row[0] = row[1] = TRAINING_CORNERS;
    book(1, 2, 0, true, true, 20, 25);
    calendar.day = 20;
    // A copy of the whole slot, since the day of travel must leave it unchanged to the byte.
    const ManagerSlot before = slot();
    apply_training_camp_day();
    EXPECT_EQ(std::memcmp(&before, &slot(), sizeof before), 0);
    calendar.day = 21;
    apply_training_camp_day();
    // Two periods of corners bring 1,000 each: 500 + 2,000 = 2500 passes 1,000 and 2,000, which is
    // two levels in one day.
    EXPECT_EQ(slot().training_levels[TRAINING_CORNERS], 52);
    EXPECT_EQ(slot().training_counters[TRAINING_CORNERS], 2500);
    EXPECT_EQ(slot().training_levels[TRAINING_FREE_TIME], 54);  // f 100, p 1000, whatever the kind
}

TEST_F(TrainingCampTest, AReservesCampWithoutReservesTrainsNobodyAndCostsNothing) {
    // Fourteen players are all first team, so a camp for the reserves alone has nobody to train
    // and nobody to pay for. The booking must still end on the last day.
    make_world(14);
    book(0, 0, 2, false, true, 20, 21);
    const int32_t cash = slot().cash;
    std::array<uint8_t, 14> morale{};
    for (int s = 0; s < 14; ++s) morale[static_cast<std::size_t>(s)] = squad_player(s).morale;
    for (int day = 20; day <= 21; ++day) {
        calendar.day = day;
        apply_training_camp_day();
    }
    EXPECT_EQ(slot().cash, cash);
    for (int s = 0; s < 14; ++s) EXPECT_EQ(squad_player(s).morale, morale[static_cast<std::size_t>(s)]);
    EXPECT_EQ(read_plan_and_camp(slot()).camp_booked, 0);
}

}  // namespace
}  // namespace vlm2
