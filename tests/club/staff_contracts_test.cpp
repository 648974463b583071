// The manager's staff rules: the pay-off, hiring within the limits, firing a
// physio, scout or coach with what follows for the others, and what a member
// asks on renewal and on a new wage.
#include "club/staff_contracts.h"

#include <gtest/gtest.h>

#include "records/ledger.h"
#include "records/manager_slot.h"
#include "records/random.h"
#include "support/test_world.h"

namespace vlm2 {
namespace {

// The fixture leaves each pool member free and of speciality 1, with no coach, scout or physio
// held. The tests then write staff into the manager's slot directly, so the pool numbers they use
// (10, 20, 30, 40 and on) only have to stay distinct and below STAFF_POOL.
class StaffRules : public ::testing::Test {
protected:
    void SetUp() override {
        test::build_test_world();
        RNG_STATE = 7;
        manager_count = 1;
        current_manager = 0;
        ManagerSlot& ms = slot();
        ms.club = test::first_club_of_division(0);
        for (auto& e : ms.staff_offers) e = NO_STAFF_OFFER;
        for (int s = 0; s < STAFF_POOL; ++s) {
            ms.staff_pool[s].employer = STAFF_FREE;
            ms.staff_pool[s].speciality = 1;
        }
        ms.coach_count = ms.scout_count = 0;
        ms.has_physio = 0;
    }
    static ManagerSlot& slot() { return manager_slots[0]; }
    // Builds a member outside the pool, with the unset fields at zero. The pay and renewal rules
    // take such a value directly, so these tests need no hiring first.
    static StaffMember member(int32_t wage, int32_t weeks, uint8_t morale) {
        StaffMember m{};
        m.wage = wage;
        m.contract_weeks = weeks;
        m.morale = morale;
        return m;
    }
    // Writes both sides of an offer, the list place and the member's employer, because hiring
    // changes both. hire_staff takes the list place, not the pool number.
    static void offer(int place, int pool, uint8_t speciality) {
        slot().staff_offers[place] = static_cast<int16_t>(pool);
        slot().staff_pool[pool].employer = STAFF_ON_OFFER;
        slot().staff_pool[pool].speciality = speciality;
    }
};

TEST_F(StaffRules, ThePayOffIsThreeQuartersOfWhatIsOwedHeldToTheLedger) {
    // 500 a week for 60 weeks is 30,000 owed, and three quarters of that is 22,500. Weeks at or
    // below zero owe nothing, so the result does not turn negative.
    EXPECT_EQ(termination_payment(member(500, 60, 50)), 22'500);
    EXPECT_EQ(termination_payment(member(500, 0, 50)), 0);
    EXPECT_EQ(termination_payment(member(500, -3, 50)), 0);
    EXPECT_EQ(termination_payment(member(900'000'000, 200, 50)), CASH_CAP);  // past 32 bits, held at the cap
}

TEST_F(StaffRules, HiringFillsTheNextPlaceWithinEachLimit) {
    ManagerSlot& ms = slot();
    offer(0, 10, SPECIALITY_PHYSIO);
    offer(1, 11, SPECIALITY_PHYSIO);
    offer(2, 12, SPECIALITY_SCOUT);
    // Speciality 4 is neither physio nor scout here, so this man is hired as a coach further down.
    offer(3, 13, 4);
    EXPECT_EQ(hire_staff(0), HireResult::Hired);
    EXPECT_EQ(ms.has_physio, 1);
    EXPECT_EQ(ms.physio, 10);
    EXPECT_EQ(ms.staff_pool[10].employer, ms.club);
    EXPECT_EQ(ms.staff_offers[0], NO_STAFF_OFFER);
    // A refused hiring leaves the man on offer.
    EXPECT_EQ(hire_staff(1), HireResult::PhysioHeld);
    EXPECT_EQ(ms.staff_pool[11].employer, STAFF_ON_OFFER);

    // The limit is read from the count alone, so raising the count is enough to fill the places.
    // The refusal must keep the offer, as the same list place is hired from a few lines later.
    ms.scout_count = 3;
    EXPECT_EQ(hire_staff(2), HireResult::ScoutsFull);
    ms.scout_count = 1;
    // With one scout held, the next place is index 1. A target left there by an earlier scout must
    // be reset to -1, or the new man would inherit it.
    ms.scout_targets[1] = 77;
    EXPECT_EQ(hire_staff(2), HireResult::Hired);
    EXPECT_EQ(ms.scouts[1], 12);
    EXPECT_EQ(ms.scout_targets[1], -1);
    EXPECT_EQ(ms.scout_count, 2);

    ms.coach_count = 5;
    EXPECT_EQ(hire_staff(3), HireResult::CoachesFull);
    ms.coach_count = 2;
    // The same holds for a coach: the 8 idle weeks left in place 2 must go back to 0 on hiring.
    ms.coach_weeks[2] = 8;
    EXPECT_EQ(hire_staff(3), HireResult::Hired);
    EXPECT_EQ(ms.coaches[2], 13);
    EXPECT_EQ(ms.coach_weeks[2], 0);
    EXPECT_EQ(ms.coach_count, 3);
    EXPECT_EQ(hire_staff(4), HireResult::NoOffer);
}

TEST_F(StaffRules, FiringTheSecondOfThreeCoachesRenumbersTheThirdsPlayers) {
    ManagerSlot& ms = slot();
    ms.coach_count = 3;
    ms.coaches[0] = 20;
    ms.coaches[1] = 21;
    ms.coaches[2] = 22;
    ms.coach_weeks[1] = 4;
    ms.coach_weeks[2] = 9;
    // The high four bits hold the coach's place counted from 1 and the low four the skill code:
    // 0x13 is the first coach with skill 3, 0x37 the third coach with skill 7.
    ms.trainee_assignment[0] = 0x13;
    ms.trainee_assignment[1] = 0x25;
    ms.trainee_assignment[2] = 0x37;
    ms.trainee_assignment[3] = 0x02;  // no coach
    // Row offset 1 is the second coach, place 2 in the assignments. His player's entry is cleared
    // whole, while the third coach moves down to place 2, so 0x37 becomes 0x27 with its skill
    // kept.
    dismiss_staff(STAFF_ROW_FIRST_COACH + 1);
    EXPECT_EQ(ms.coach_count, 2);
    EXPECT_EQ(ms.coaches[0], 20);
    EXPECT_EQ(ms.coaches[1], 22);
    EXPECT_EQ(ms.trainee_assignment[0], 0x13);
    EXPECT_EQ(ms.trainee_assignment[1], 0);
    EXPECT_EQ(ms.trainee_assignment[2], 0x27);
    EXPECT_EQ(ms.trainee_assignment[3], 0x02);
    // The idle counters stay in place: the former third now reads the second's.
    EXPECT_EQ(ms.coach_weeks[1], 4);
    EXPECT_EQ(ms.coach_weeks[2], 9);
    EXPECT_EQ(ms.dismissed_staff, 21);
    EXPECT_GE(ms.dismissal_countdown, 1);
    EXPECT_LE(ms.dismissal_countdown, 4);
    EXPECT_EQ(ms.staff_pool[21].employer, STAFF_FREE);
}

TEST_F(StaffRules, FiringAScoutMovesTheOthersUpWithTargetsAndReportsAndThePhysioGoesAlone) {
    ManagerSlot& ms = slot();
    ms.scout_count = 3;
    // Each scout gets his own number, target and report count, so a list that failed to move with
    // the others would show.
    for (int s = 0; s < 3; ++s) {
        ms.scouts[s] = static_cast<uint8_t>(30 + s);
        ms.scout_targets[s] = 100 + s;
        ms.scout_reports[s].count = static_cast<uint8_t>(s + 1);
    }
    dismiss_staff(STAFF_ROW_FIRST_SCOUT);
    EXPECT_EQ(ms.scout_count, 2);
    EXPECT_EQ(ms.scouts[0], 31);
    EXPECT_EQ(ms.scouts[1], 32);
    EXPECT_EQ(ms.scout_targets[0], 101);
    EXPECT_EQ(ms.scout_targets[1], 102);
    EXPECT_EQ(ms.scout_reports[0].count, 2);
    EXPECT_EQ(ms.scout_reports[1].count, 3);

    ms.has_physio = 1;
    ms.physio = 40;
    dismiss_staff(STAFF_ROW_PHYSIO);
    EXPECT_EQ(ms.has_physio, 0);
    EXPECT_EQ(ms.dismissed_staff, 40);
    EXPECT_EQ(ms.scout_count, 2);
    dismiss_staff(STAFF_ROW_PHYSIO);  // no physio: nothing happens
    EXPECT_EQ(ms.dismissed_staff, 40);
}

TEST_F(StaffRules, RenewalAndWageAsksFollowHisMorale) {
    StaffMember m = member(1000, 100, 80);
    const RenewalTerms t = renewal_terms(m, 0);
    EXPECT_TRUE(t.willing);
    EXPECT_EQ(t.wage, 1070);
    EXPECT_EQ(t.years, 3);  // a year or more left
    EXPECT_EQ(wanted_wage(m), 1050);
    // Morale gains 30 but is held at 99, so 80 does not become 110. The new term of 3 x 52 = 156
    // weeks replaces the 100 left and is not added to them.
    accept_renewal(m, t);
    EXPECT_EQ(m.morale, 99);
    EXPECT_EQ(m.wage, 1070);
    EXPECT_EQ(m.contract_weeks, 156);

    StaffMember low = member(1000, 20, 50);
    // With under a year left the second argument settles the length: 0 gives 2 years and 1 gives
    // 3.
    ASSERT_TRUE(renewal_needs_years_draw(low));
    EXPECT_EQ(renewal_terms(low, 0).years, 2);
    EXPECT_EQ(renewal_terms(low, 1).years, 3);
    accept_renewal(low, renewal_terms(low, 1));
    EXPECT_EQ(low.morale, 80);
    EXPECT_FALSE(renewal_terms(member(1000, 20, 30), 0).willing);

    StaffMember w = member(1000, 50, 50);  // wants 1,080
    EXPECT_FALSE(offer_wage(w, 999));      // a cut is refused
    EXPECT_EQ(w.wage, 1000);
    EXPECT_TRUE(offer_wage(w, 1050));  // a rise short of the want: no morale
    EXPECT_EQ(w.morale, 50);
    // 1,200 lies above what he wants, so the rise also lifts his morale by 25.
    EXPECT_TRUE(offer_wage(w, 1200));
    EXPECT_EQ(w.morale, 75);
    EXPECT_EQ(wanted_wage(member(900'000'000, 10, 0)), CASH_CAP);
    struct Step {
        int32_t wage, step;
    };
    // The wages stand at the edges of the bands: 200 is the last with a step of 1, and 201, 2001,
    // 20001 and 200001 are the first of the next ones.
    for (const Step& s : {Step{200, 1}, Step{201, 10}, Step{2001, 100}, Step{20001, 1000}, Step{200001, 10000}})
        EXPECT_EQ(wage_offer_step(member(s.wage, 10, 50)), s.step) << s.wage;
}

}  // namespace
}  // namespace vlm2
