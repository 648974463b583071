// Injuries: the draw tables, recovery through the stages, complications and
// the end of a career, physios, and the injury screens' texts.
#include "club/injuries.h"

#include <gtest/gtest.h>

#include <set>

#include "club/squad_membership.h"
#include "club/valuation.h"
#include "records/calendar.h"
#include "records/manager_slot.h"
#include "records/random.h"
#include "support/test_world.h"

namespace vlm2 {
namespace {

// Drives the injury functions on a single player, the one in squad slot 5 of club 0, and checks
// the fields and texts they leave in his record. SetUp rebuilds the world and reseeds the
// generator, so the draws repeat from run to run. A test writes the injury fields by hand or
// through inflict_injury, then calls advance_injury once for each week that passes.
class InjuryTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::build_test_world();
        RNG_STATE = 31337;
        number = clubs[0].squad[5];
    }
    Player& p() { return players()[static_cast<std::size_t>(number)]; }
    // Leaves injury_risk and injury_weeks as they are, so a test that needs a given risk or a
    // fresh week count sets it itself. Fitness goes back to 100 so that repeated injuries do not
    // wear it down from one draw to the next.
    void heal() {
        p().injury_kind = NO_INJURY;
        p().injury_length = 0;
        p().available = 1;
        p().diagnosis_pending = 0;
        p().recovery_stage = 0;
        p().set_skill(SKILL_FITNESS, 100);
    }
    int number = 0;
};

TEST_F(InjuryTest, KeepersOnlyBreakFingersAndThumbs) {
    std::set<int> outfield, keeper;
    for (int i = 0; i < 4000; ++i) {
        for (int harm : {INJURY_KNOCK, INJURY_SERIOUS}) {
            p().position = POSITION_DEFENDER;
            heal();
            inflict_injury(number, harm);
            outfield.insert(p().injury_kind);
            p().position = POSITION_KEEPER;
            heal();
            inflict_injury(number, harm);
            keeper.insert(p().injury_kind);
        }
    }
    EXPECT_FALSE(outfield.count(21) || outfield.count(22));
    EXPECT_TRUE(keeper.count(21) && keeper.count(22));
}

TEST_F(InjuryTest, KnockAndSeriousInjury) {
    for (int i = 0; i < 500; ++i) {
        heal();
        const int playable = inflict_injury(number, INJURY_KNOCK);
        // The result tells whether he can still play: fitness 30 after the knock gives 1 and 29
        // gives 0. It is separate from available, which stays 1 for a knock either way.
        EXPECT_EQ(playable, p().skill(SKILL_FITNESS) >= 30 ? 1 : 0);
        EXPECT_EQ(p().available, 1);
        EXPECT_GE(p().injury_length, 1);
        EXPECT_LE(p().injury_length, 5);  // most weeks are never drawn above the fewest
        EXPECT_EQ(p().injury_weeks, 255);
        EXPECT_GE(p().skill(SKILL_FITNESS), 2);
    }
    // Starts one below the ceiling: the first serious injury takes the risk from 6 to 7 and the
    // second leaves it at 7.
    p().injury_risk = 6;
    heal();
    EXPECT_EQ(inflict_injury(number, INJURY_SERIOUS), 0);
    EXPECT_EQ(p().available, 0);
    EXPECT_EQ(p().injury_risk, 7);
    heal();
    inflict_injury(number, INJURY_SERIOUS);
    EXPECT_EQ(p().injury_risk, 7);
    EXPECT_GE(p().injury_length, 6);
}

TEST_F(InjuryTest, SeriousInjuryHealsThroughItsStages) {
    heal();
    p().injury_risk = 0;   // no complications
    p().injury_kind = 17;  // a broken leg
    p().injury_length = 20;
    p().injury_weeks = 255;
    p().available = 0;
    std::vector<int> stages;
    int weeks = 0;
    while (p().injury_length != 0 && weeks < 40) {
        advance_injury(number);
        ++weeks;
        // Index k holds the stage at week k of the injury, because the step stored at index 0 is
        // the one that starts the count.
        stages.push_back(p().recovery_stage);
    }
    EXPECT_EQ(weeks, 21);  // the first step only starts the count
    EXPECT_EQ(p().injury_kind, NO_INJURY);
    EXPECT_EQ(p().available, 1);
    // w = 1 stage 1, w = 15 (its stage weeks) stage 4, 16 stage 5, 19 stage 3.
    EXPECT_EQ(stages[1], 1);
    EXPECT_EQ(stages[15], 4);
    EXPECT_EQ(stages[16], 5);
    EXPECT_EQ(stages[19], 3);
    EXPECT_EQ(p().injured_weeks, 21);
}

TEST_F(InjuryTest, ShortInjuriesHaveFewStages) {
    heal();
    p().injury_kind = 10;
    p().injury_length = 3;
    p().injury_weeks = 255;
    advance_injury(number);
    advance_injury(number);
    EXPECT_EQ(p().recovery_stage, 2);
    heal();
    p().injury_kind = 2;
    // Even a one-week injury takes two calls: the first starts the count at stage 0, the second
    // ends it.
    p().injury_length = 1;
    p().injury_weeks = 255;
    advance_injury(number);
    EXPECT_EQ(p().recovery_stage, 0);
    advance_injury(number);
    EXPECT_EQ(p().injury_length, 0);
}

TEST_F(InjuryTest, HighRiskDiagnosisEndsTheCareer) {
    manager_count = 2;
    // His club is run by slot 1 while slot 0 is the current manager, so money or a notice sent to
    // the current manager would show up in the wrong slot.
    manager_slots[0].club = 50;
    manager_slots[1].club = 0;
    manager_slots[1].has_physio = 1;
    manager_slots[1].cash = 1000;
    for (auto& a : manager_slots[1].asking_prices) a = -1;
    current_manager = 0;
    p().insured = 1;
    // Taken while he still has his club, since the step below ends his career and the insurance
    // payment is checked against this figure.
    const int32_t value = value_player(nullptr, p());
    ASSERT_GT(value, 0);
    add_to_transfer_list(number);
    const int squad = clubs[0].squad_size;
    p().injury_kind = 17;
    p().injury_length = 20;
    p().diagnosis_pending = 1;
    // While a diagnosis is pending injury_weeks counts down, and the step that starts from 1
    // brings the verdict.
    p().injury_weeks = 1;
    p().injury_risk = 7;  // random_below(3) is always below 3
    advance_injury(number);
    EXPECT_EQ(p().club, 0);
    EXPECT_EQ(clubs[0].squad_size, squad - 1);
    EXPECT_EQ(squad_slot_of_player(0, number), -1);
    EXPECT_FALSE(p().flags & PLAYER_TRANSFER_LISTED);
    EXPECT_EQ(manager_slots[1].cash, 1000 + value);
    ASSERT_EQ(manager_slots[1].notice_count, 1);  // his own manager's board, not the current one
    EXPECT_EQ(manager_slots[1].notices[0].number, NOTICE_CAREER_ENDED);
    EXPECT_EQ(manager_slots[0].notice_count, 0);
    EXPECT_EQ(current_manager, 0);
    EXPECT_EQ(p().injury_length, 0);  // nothing left for the weekly step
}

TEST_F(InjuryTest, LowRiskDiagnosisResumesRecovery) {
    p().injury_kind = 13;
    p().injury_length = 20;
    p().diagnosis_pending = 1;
    p().injury_weeks = 2;
    p().injury_risk = 0;
    // random_below(10) < 3 ends it 3 times in 10; try until one resumes.
    advance_injury(number);
    EXPECT_EQ(p().injury_weeks, 1);
    // Stops at the step that settles the diagnosis, or when he loses his club. The seed from SetUp
    // fixes the draw, and the check after the loop requires that he kept his club.
    for (int i = 0; i < 50 && p().club != 0 && p().diagnosis_pending; ++i) {
        p().injury_weeks = 1;
        advance_injury(number);
    }
    ASSERT_NE(p().club, 0);
    EXPECT_EQ(p().diagnosis_pending, 0);
    // Recovery picks up one week past the stage weeks of his kind. For kind 17 above that would be
    // 15 + 1 = 16, the week that shows stage 5.
    EXPECT_EQ(p().injury_weeks, INJURY_STAGE_WEEKS[13] + 1);
}

TEST_F(InjuryTest, WithoutAPhysioRecoveryTakesAboutTwiceAsLong) {
    manager_count = 1;
    manager_slots[0].club = 0;
    auto weeks_to_heal = [&](bool physio) {
        manager_slots[0].has_physio = physio ? 1 : 0;
        int total = 0;
        for (int i = 0; i < 300; ++i) {
            heal();
            p().injury_risk = 0;
            p().injury_kind = 16;
            p().injury_length = 10;
            p().injury_weeks = 255;
            int w = 0;
            while (p().injury_length != 0 && w < 200) {
                advance_injury(number);
                ++w;
            }
            total += w;
        }
        return total;
    };
    // C++ leaves open which of the two calls runs first; each sets has_physio itself, so the order
    // does not mix up the two totals.
    const double ratio = static_cast<double>(weeks_to_heal(false)) / weeks_to_heal(true);
    EXPECT_GT(ratio, 1.7);
    EXPECT_LT(ratio, 2.3);
}

TEST_F(InjuryTest, InjuryTexts) {
    struct Case {
        int kind, stage, weeks, personality, pending, message;
    };
    // A pending diagnosis outranks the rest: the last case has a kind, a stage and weeks set and
    // still expects the one diagnosis text. The first two differ in personality alone, which is
    // enough to change the text.
    for (const Case& c :
         {Case{0, 0, 0, 0, 0, 1024}, Case{0, 0, 0, 2, 0, 1025}, Case{5, 0, 1, 0, 0, 1042}, Case{5, 0, 2, 4, 0, 1038},
          Case{9, 0, 3, 0, 0, 1039}, Case{11, 1, 1, 0, 0, 1057}, Case{13, 2, 4, 2, 0, 1088}, Case{18, 5, 4, 0, 0, 1168},
          Case{25, 0, 1, 0, 0, 1225}, Case{20, 3, 3, 0, 1, INJURY_TEXT_DIAGNOSIS_PENDING}}) {
        p().injury_kind = static_cast<uint8_t>(c.kind);
        p().recovery_stage = static_cast<uint8_t>(c.stage);
        p().injury_weeks = static_cast<uint8_t>(c.weeks);
        p().personality = static_cast<uint8_t>(c.personality);
        p().diagnosis_pending = static_cast<uint8_t>(c.pending);
        EXPECT_EQ(get_injury_text(number), c.message) << c.kind;
    }
}

TEST_F(InjuryTest, ExpectedReturn) {
    p().diagnosis_pending = 0;
    p().injury_kind = 3;
    EXPECT_EQ(describe_return_text(number), "Soon");
    p().injury_kind = 17;
    p().recovery_stage = 1;
    p().injury_length = 20;
    EXPECT_EQ(describe_return_text(number), "Months");
    p().injury_length = 5;
    EXPECT_EQ(describe_return_text(number), "Weeks");
    p().diagnosis_pending = 1;
    EXPECT_EQ(describe_return_text(number), "Unknown");
    p().diagnosis_pending = 0;
    // A dated return: from the next weekly update, the weeks still to go.
    set_season_start(season_start, FIRST_SEASON_YEAR);
    calendar.season = 0;
    calendar.day = 1;
    p().injury_kind = 10;
    p().injury_length = 3;
    p().injury_weeks = 1;
    DateRecord d{};
    // Week 1 of 3 leaves 2 weeks, or 14 days, counted from the weekly update on day 7, which gives
    // day 21.
    date_of_day(d, 7 + 14);
    const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    EXPECT_EQ(describe_return_text(number),
              std::to_string(d.day_of_month) + " " + months[d.month] + "\n" + std::to_string(d.year));
}

}  // namespace
}  // namespace vlm2
