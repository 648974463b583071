// The training screens of the changing room through the desk of a new game:
// Individual Training's assignments with and without coaches, its columns
// and keys and its notes.
#include "squad/training_screens.h"

#include <gtest/gtest.h>

#include <string>

#include "club/training_settings.h"
#include "common/fixed_text.h"
#include "records/calendar.h"
#include "records/manager_slot.h"
#include "records/random.h"
#include "shell/toolkit/screen_codes.h"
#include "squad/bench_room.h"
#include "squad/squad_fixture.h"
#include "support/text_log.h"

namespace vlm2::test {
namespace {

// Columns are numbered from 1, so 0 in first means nothing is chosen, and -1 in second means there
// is no second column. click_training_column changes the selection in place, so each case works on
// its own copy. A click on a chosen column takes it off; a click on another adds it while there is
// room for a second.
TEST(TrainingColumns, AClickTakesOffAddsASecondOrStartsAgain) {
    constexpr int KP = 1, PS = 3, SH = 4;
    struct Case {
        ColumnSelection before;
        int clicked;
        ColumnSelection after;
    };
    for (const Case& c : {
             Case{{0, -1}, KP, {KP, -1}},
             Case{{KP, -1}, PS, {KP, PS}},
             Case{{KP, PS}, KP, {PS, -1}},  // the second becomes the only one
             Case{{KP, PS}, PS, {KP, -1}},
             Case{{KP, PS}, SH, {SH, -1}},  // a third header with two leaves the third
             Case{{KP, -1}, KP, {0, -1}},
         }) {
        ColumnSelection s = c.before;
        click_training_column(s, c.clicked);
        EXPECT_EQ(s.first, c.after.first) << c.before.first << "/" << c.before.second << " + " << c.clicked;
        EXPECT_EQ(s.second, c.after.second) << c.before.first << "/" << c.before.second << " + " << c.clicked;
    }
}

// The arguments are the grade, the skill's present value and the player's personality. For grade 0
// the personalities 0, 3 and 8 each give a different wording, but a value of 99 replaces them:
// personality 8 reads "Not responding" at 98 and "Can't improve anymore" at 99.
TEST(TrainingNotes, EachGradeHasThreeWordingsAndTheTopSkillCannotImprove) {
    EXPECT_EQ(training_note(0, 98, 0), "No apparent change\nthis week");
    EXPECT_EQ(training_note(0, 98, 3), "No significant effect\nthis week");
    EXPECT_EQ(training_note(0, 98, 8), "Not responding\nthis week");
    EXPECT_EQ(training_note(0, 99, 8), "Can't improve anymore");
    EXPECT_EQ(training_note(1, 99, 0), "Starting to improve");  // only "no change" reads the top
    EXPECT_EQ(training_note(5, 50, 6), "Doing really well");
    EXPECT_EQ(training_note(6, 50, 3), "Overwork is causing\nfatigue");
    // The injury note is the same for all three personalities tried here, unlike the notes of
    // grade 0.
    for (uint8_t personality : {0, 4, 7})
        EXPECT_EQ(training_note(7, 50, personality), "He's Injured\nand cannot train.");
    // Grade -1 is what training_note_grade gives when the week's record belongs to another skill;
    // it has to come out as an empty note.
    EXPECT_EQ(training_note(-1, 50, 0), "");
}

class IndividualTraining : public SquadScreenTest {
protected:
    void SetUp() override { start_game(1); }
    // Goes straight to the screen by setting the room and hotspot by hand, so no desk or changing
    // room clicks are needed. The script has to be queued before run_desk_pass, which plays it,
    // and the closing Esc leaves the screen so that the pass can end.
    void enter(const std::string& script) {
        DeskState& desk = desk_state();
        desk.room = ROOM_BENCH;
        desk.hotspot = SCREEN_CODES.individual_training;
        desk.drawn_room = -1;
        add_script("wait 30\n" + script + "wait 30\nkey esc\n");
        run_desk_pass();
    }
    // Rows are 11 pixels high from y 124, and the extra 4 lands inside the row: row 3 is clicked
    // at 124 + 33 + 4 = 161.
    static std::string row_click(int row, int x) { return click_at(x, 124 + 11 * row + 4) + "wait 10\n"; }
    static constexpr int PS_X = 248, INT_X = 425;
    // Two coaches from the pool, with idle weeks to see them reset.
    void hire_two_coaches() {
        ManagerSlot& ms = current_slot();
        ms.coaches[0] = 3;
        ms.coaches[1] = 4;
        // The count must cover both coaches, because assignment_coach gives -1 for a coach number
        // beyond it.
        ms.coach_count = 2;
        ms.coach_weeks[0] = 5;
        ms.coach_weeks[1] = 6;
    }
};

TEST_F(IndividualTraining, WithoutACoachTheSkillIsSetAndNoCoachFieldWritten) {
    ManagerSlot& ms = current_slot();
    ms.coach_count = 0;
    // The 9 is a marker value: a write to any coach's weeks during the visit would show up in the
    // check below.
    for (uint8_t& w : ms.coach_weeks) w = 9;
    ms.training_load[3] = 4;
    ms.training_intensity[3] = 0;
    enter(row_click(3, PS_X) + row_click(3, INT_X) + row_click(3, INT_X) + "snapshot individual.png\n");
    // The high half of the byte is 0 because no coach takes part; the low half is skill 3,
    // passing.
    EXPECT_EQ(ms.trainee_assignment[3], 3);
    // Each of the two clicks in the intensity column moved it on by one, from 0 to 2.
    EXPECT_EQ(ms.training_intensity[3], 2);
    EXPECT_EQ(ms.training_load[3], 0);
    for (uint8_t w : ms.coach_weeks) EXPECT_EQ(w, 9);
    EXPECT_EQ(desk_state().room, ROOM_BENCH);
    EXPECT_EQ(desk_state().hotspot, 0);
}

TEST_F(IndividualTraining, TheSameCoachTakesTheTrainingOffAnotherTakesThePlayerOver) {
    hire_two_coaches();
    ManagerSlot& ms = current_slot();
    ms.training_load[3] = 4;
    enter(row_click(3, PS_X));
    // The high half of the byte is the coach's number counted from 1 and the low half is the
    // skill, so 0x13 is coach 0 on skill 3 and 0x23 below is coach 1 on the same skill.
    EXPECT_EQ(ms.trainee_assignment[3], 0x13);
    EXPECT_EQ(ms.coach_weeks[0], 0);
    EXPECT_EQ(ms.training_load[3], 0);

    ms.training_load[3] = 4;
    // Only the desk's state is cleared between visits. The chosen coach is kept outside it, which
    // the third visit relies on.
    desk_state() = DeskState{};
    enter("key 2\nwait 10\n" + row_click(3, PS_X));
    EXPECT_EQ(ms.trainee_assignment[3], 0x23);  // only the coach changed
    EXPECT_EQ(ms.coach_weeks[1], 0);
    EXPECT_EQ(ms.training_load[3], 0);
    EXPECT_EQ(individual_training_coach(), 1);  // kept for the next visit

    ms.training_load[3] = 4;
    desk_state() = DeskState{};
    // No coach key is pressed here: coach 1 is still chosen from the visit before. He already
    // trains this player in this skill, so the same click now clears the whole byte instead of
    // setting 0x23 again.
    enter(row_click(3, PS_X));
    EXPECT_EQ(ms.trainee_assignment[3], 0);
    EXPECT_EQ(ms.training_load[3], 0);
}

TEST_F(IndividualTraining, KeysPickColumnsAndRowsAndFIsThrowing) {
    hire_two_coaches();
    ManagerSlot& ms = current_slot();
    // F selects Throwing; a row click then trains it. Down moves the row.
    enter("key f\nwait 10\n" + row_click(2, 300) + "key down\nwait 50\nkey t\nwait 10\n" + row_click(5, 300) +
          "snapshot bars.png\n");
    // The low half is 7, the skill picked with the F key.
    EXPECT_EQ(ms.trainee_assignment[2], 0x17);
    // The second column (Tackling) made two selected: a row click trains nothing.
    EXPECT_EQ(ms.trainee_assignment[5], 0);
    // A click left of the columns clears them; the Fitness column is the mouse's.
    enter("key f\nwait 10\n" + row_click(6, 100) + row_click(6, 395));
    // The low half is 6, the skill of the cell clicked; had Throwing still been chosen, it would
    // be 7.
    EXPECT_EQ(ms.trainee_assignment[6], 0x16);
}

TEST_F(IndividualTraining, TeamAndAssistantPassOnWithoutRedrawingTheRoom) {
    enter(click_at(486, 420));
    EXPECT_EQ(desk_state().hotspot, SCREEN_CODES.team_training);
    desk_state() = DeskState{};
    DeskState& desk = desk_state();
    desk.room = ROOM_BENCH;
    desk.hotspot = SCREEN_CODES.individual_training;
    desk.drawn_room = -1;
    // The steps of enter are written out here without its closing Esc, since the A key already
    // leaves the screen.
    add_script("wait 30\nkey a\nwait 30\n");
    run_desk_pass();
    EXPECT_EQ(desk.hotspot, SCREEN_CODES.assistant_training_programme);
    EXPECT_EQ(desk.follow_up_hotspot, SCREEN_CODES.individual_training);
    EXPECT_TRUE(bench_keep_screen());
}

// The coach is the high half of the byte less one, and the low half is the skill. With two
// coaches, 0x23 gives coach 1, while 0x33 and 0xF1 point past the count and give -1, as does a
// high half of 0. Skill 10 is the last one accepted: 0x1A gives 10, but 0x1B gives 0. The two
// halves are judged separately, so a bad coach does not lose the skill.
TEST(TrainingAssignmentBytes, ASavedByteNamesNoCoachOrSkillPastTheTables) {
    ManagerSlot slot{};
    slot.coach_count = 2;
    struct Case {
        uint8_t byte;
        int coach, skill;
    };
    for (const Case& c : {Case{0x23, 1, 3}, Case{0x33, -1, 3}, Case{0xF1, -1, 1}, Case{0x1A, 0, 10}, Case{0x1B, 0, 0},
                          Case{0x10, 0, 0}, Case{0x05, -1, 5}}) {
        EXPECT_EQ(assignment_coach(slot, c.byte), c.coach) << int(c.byte);
        EXPECT_EQ(assignment_skill(c.byte), c.skill) << int(c.byte);
    }
}

// The order of the checks matters: the first two cases have a gain of 60, yet injury gives 7 and
// seven hard weeks give 6. Six hard weeks are not yet overwork. The player's skill is 40, so a
// start of 40 means no rise so far and gives grade 1 even with a gain of 20. With a start of 30
// the gain decides: 29 gives 3, 49 gives 4 and 50 gives 5.
TEST(TrainingNoteGrade, FromInjuryOverworkAndTheWeeksGain) {
    ManagerSlot slot{};
    Player p{};
    p.available = 1;
    p.set_skill(3, 40);
    slot.trainee_assignment[0] = 0x13;
    slot.skill_in_training[0] = 3;
    slot.start_value[0] = 30;
    struct Case {
        uint8_t available, hard_weeks;
        int16_t gain;
        uint8_t start;
        int grade;
    };
    for (const Case& c : {Case{0, 0, 60, 30, 7}, Case{1, 7, 60, 30, 6}, Case{1, 6, 3, 30, 0}, Case{1, 0, 20, 40, 1},
                          Case{1, 0, 9, 30, 2}, Case{1, 0, 29, 30, 3}, Case{1, 0, 49, 30, 4}, Case{1, 0, 50, 30, 5}}) {
        p.available = c.available;
        slot.hard_weeks[0] = c.hard_weeks;
        slot.last_gain[0] = c.gain;
        slot.start_value[0] = c.start;
        EXPECT_EQ(training_note_grade(slot, 0, p), c.grade) << "gain " << c.gain << " hard " << int(c.hard_weeks);
    }
    // The assignment byte 0x13 still says skill 3, so the last gain no longer describes what he
    // trains now.
    slot.skill_in_training[0] = 4;  // the record is of another skill
    EXPECT_EQ(training_note_grade(slot, 0, p), -1);
}

}  // namespace
}  // namespace vlm2::test

namespace vlm2::test {
namespace {

// A thousand has to be passed, not just reached, before the mark counts it: 1000 shows nothing and
// 1001 shows +1. The kept remainder is never negative in these cases, unlike the result of C++'s %
// operator: -20 becomes 980 and -1000 becomes 0, so a counter below zero borrows a thousand.
TEST(TeamTrainingCounters, TheMarkShowsWholeThousandsAndLeavingKeepsTheRemainder) {
    struct Case {
        int16_t counter;
        const char* mark;
        int16_t kept;
    };
    for (const Case& c : {Case{2350, " (+2)", 350}, Case{-20, " (-1)", 980}, Case{1000, "", 0}, Case{1001, " (+1)", 1},
                          Case{999, "", 999}, Case{-1000, " (-2)", 0}}) {
        EXPECT_EQ(training_change_mark(c.counter), c.mark) << c.counter;
        EXPECT_EQ(cut_training_counter(c.counter), c.kept) << c.counter;
    }
}

// The worked sums in the line comments are cut down to their two leading digits: 6088 becomes
// 6000, 9526 becomes 9500 and 336 becomes 330. Purpose 1 multiplies by 3 / 2 and purpose 2 halves;
// the last argument, 4, brings in the factor 32 / 100.
TEST(TrainingCampCost, ByLocationFacilitiesDaysDivisionAndPurpose) {
    PlanCopyAndCamp camp{};
    camp.camp_days = 3;
    camp.camp_facilities = 1;
    camp.camp_purpose = 1;
    EXPECT_EQ(camp_cost_per_player(100'000, camp, 0), 6000);  // 751 + 602 = 1353, x 3, x 3 / 2 = 6088
    camp.camp_location = 1;
    EXPECT_EQ(camp_cost_per_player(100'000, camp, 0), 9500);  // (1515 + 602) x 3 x 3 / 2 = 9526
    camp.camp_location = 0;
    camp.camp_purpose = 2;
    camp.camp_facilities = 0;
    camp.camp_days = 2;
    EXPECT_EQ(camp_cost_per_player(100'000, camp, 4), 330);  // (751 + 300) x 2 x 32 / 100 / 2 = 336
    EXPECT_EQ(camp_first_team_players(20), 14);
    EXPECT_EQ(camp_reserve_players(20), 6);
    // A squad smaller than the first team's 14 must give no reserves rather than a negative count.
    EXPECT_EQ(camp_reserve_players(9), 0);
}

TEST(TrainingCampDates, TheFirstFreeRunWithinSixtyTwoDays) {
    ManagerSlot slot{};
    for (int16_t& d : slot.club_calendar) d = NO_MATCH_ENTRY;
    // Matches every fourth day from day 10: three free days between them.
    for (int d = 10; d < SEASON_DAYS; d += 4) slot.club_calendar[d] = 5;
    // The search starts from day 9. Day 10 has a match, so the first three free days in a row are
    // 11 to 13, just before the match on day 14.
    const CampDates home = next_camp_dates(slot, 9, 3, false);
    EXPECT_EQ(home.start, 11);
    EXPECT_EQ(home.end, 13);
    // Abroad needs a fourth day, which no gap has.
    EXPECT_EQ(next_camp_dates(slot, 9, 3, true).start, -1);
    // A gap only after 62 days is unavailable; within them it is taken.
    for (int d = 0; d < SEASON_DAYS; ++d) slot.club_calendar[d] = d < 100 ? 5 : NO_MATCH_ENTRY;
    EXPECT_EQ(next_camp_dates(slot, 36, 3, false).start, -1);  // the run starts at day 100 > 36 + 62
    // The limit is inclusive: 38 + 62 is exactly 100, the first free day.
    EXPECT_EQ(next_camp_dates(slot, 38, 3, false).start, 100);
}

TEST(AssistantTeamPlan, IndividualAtElevenFreeAfternoonsAndTheExtremesTwice) {
    std::array<uint8_t, TRAINING_KINDS> levels{};
    for (int k = 0; k < TRAINING_KINDS; ++k) levels[static_cast<std::size_t>(k)] = static_cast<uint8_t>(40 + k);
    levels[3] = 5;   // lowest
    levels[9] = 95;  // highest
    // A fixed seed makes the random choices the same on every run.
    RNG_STATE = 1234;
    const TrainingWeek plan = assistant_team_plan(levels);
    int lowest = 0, highest = 0;
    for (int day = 0; day < PLAN_DAYS; ++day)
        for (int s = 0; s < PLAN_PERIODS; ++s) {
            const uint8_t kind = plan[static_cast<std::size_t>(day)][static_cast<std::size_t>(s)];
            // The free-time check must come before the one for period 2, because on day 6 that
            // period is free as well.
            if (day == 6 || s >= 3)
                EXPECT_EQ(kind, TRAINING_FREE_TIME) << day << "/" << s;
            else if (s == 2)
                EXPECT_EQ(kind, TRAINING_INDIVIDUAL) << day;
            else
                EXPECT_LT(kind, 15);
            // Only the first two periods of days 0 to 5 are counted, twelve sessions in all, as
            // the others are fixed. The checks ask for at least two because the random choices may
            // add more.
            lowest += s < 2 && day < 6 && kind == 3;
            highest += s < 2 && day < 6 && kind == 9;
        }
    EXPECT_GE(lowest, 2);
    EXPECT_GE(highest, 2);
}

class TeamTraining : public SquadScreenTest {
protected:
    void SetUp() override { start_game(1); }
    // The hotspot is an argument so that the same steps can open the weekly plan, the camp or the
    // assistant's proposal.
    void enter(int32_t hotspot, const std::string& script) {
        DeskState& desk = desk_state();
        desk.room = ROOM_BENCH;
        desk.hotspot = hotspot;
        desk.drawn_room = -1;
        add_script("wait 30\n" + script + "wait 30\nkey esc\n");
        run_desk_pass();
    }
};

TEST_F(TeamTraining, AWeekdayLabelFillsTheMorningThenTheAfternoonAndLeavingCutsTheCounters) {
    ManagerSlot& ms = current_slot();
    // The whole plan starts as free time, so a 4 found later can only come from the clicks.
    for (auto& row : ms.training_plan)
        for (uint8_t& cell : row) cell = TRAINING_FREE_TIME;
    ms.training_counters[0] = 2350;
    ms.training_counters[1] = -20;
    const int row = 0;  // Monday
    // The palette's Passing (kind 4), then the label twice, and Sunday's twice.
    TextLog log;
    // Palette entries and weekday labels share a spacing of 39 pixels from y 100: kind 4 is
    // clicked at 100 + 156 + 10 = 266, and Sunday, row 6, at 344.
    enter(SCREEN_CODES.team_training,
          click_at(380, 100 + 39 * 4 + 10) + "wait 10\n" + click_at(50, 100 + 39 * row + 10) + "wait 10\n" +
              click_at(50, 100 + 39 * row + 10) + "wait 10\n" + click_at(50, 100 + 39 * 6 + 10) + "wait 10\n" +
              click_at(50, 100 + 39 * 6 + 10) + "wait 10\nsnapshot team.png\n");
    for (int s = 0; s < PLAN_PERIODS; ++s) EXPECT_EQ(ms.training_plan[row][s], 4) << s;
    // On Sunday the second click adds nothing: only the first three periods take the training, and
    // the rest stay free.
    for (int s = 0; s < 3; ++s) EXPECT_EQ(ms.training_plan[6][s], 4) << s;
    for (int s = 3; s < PLAN_PERIODS; ++s) EXPECT_EQ(ms.training_plan[6][s], TRAINING_FREE_TIME) << s;
    EXPECT_TRUE(log.has(" (+2)"));
    // The mark was drawn from the full 2350 while the screen was open; the counter is cut to its
    // remainder on leaving.
    EXPECT_EQ(ms.training_counters[0], 350);
    EXPECT_EQ(ms.training_counters[1], 980);
}

TEST_F(TeamTraining, ACampIsArrangedOnTheFirstFreeDates) {
    ManagerSlot& ms = current_slot();
    // Worked out before the visit, for two days at home, because the script presses Arrange
    // without changing the camp's settings.
    const CampDates want = next_camp_dates(ms, calendar.day, 2, false);
    // Without free dates Arrange books nothing, so the checks below would have nothing to compare.
    ASSERT_GE(want.start, 0);
    enter(SCREEN_CODES.training_camp(), "snapshot camp.png\n" + click_at(434, 407) + "wait 20\n");
    const PlanCopyAndCamp camp = read_plan_and_camp(ms);
    EXPECT_EQ(camp.camp_booked, 1);
    EXPECT_EQ(camp.camp_first_day, want.start);
    EXPECT_EQ(camp.camp_last_day, want.end);
    EXPECT_EQ(camp.camp_days, 2);
    EXPECT_GT(camp.camp_cost_per_player, 0);
}

TEST_F(TeamTraining, WithoutFreeDatesArrangeDoesNothing) {
    ManagerSlot& ms = current_slot();
    for (int16_t& d : ms.club_calendar) d = 3;  // a match every day
    TextLog log;
    enter(SCREEN_CODES.training_camp(), click_at(434, 407) + "wait 20\n");
    EXPECT_TRUE(log.has_exact("Unavailable"));
    EXPECT_EQ(read_plan_and_camp(ms).camp_booked, 0);
}

TEST_F(TeamTraining, TheAssistantsPlanIsTakenOnYes) {
    ManagerSlot& ms = current_slot();
    // Every cell starts as corners, so the two cells checked below must have been written by the
    // assistant's plan. They are cells that do not depend on the random choices: period 2 of a
    // weekday is individual training and day 6 is free.
    for (auto& row : ms.training_plan)
        for (uint8_t& cell : row) cell = TRAINING_CORNERS;
    enter(SCREEN_CODES.assistant_team_training(), "snapshot assistant.png\nkey y\nwait 20\n");
    EXPECT_EQ(ms.training_plan[0][2], TRAINING_INDIVIDUAL);
    EXPECT_EQ(ms.training_plan[6][0], TRAINING_FREE_TIME);
    EXPECT_EQ(desk_state().hotspot, SCREEN_CODES.team_training);
    EXPECT_TRUE(bench_keep_screen());
}

}  // namespace
}  // namespace vlm2::test
