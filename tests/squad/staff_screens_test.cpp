// The staff screen through the desk of a new game: firing the physio with
// and without a pay-off, a "No" to it, hiring from the market and where the
// selection goes, a refused wage cut and a renewal accepted, and the
// contract's end as the screen writes it.
#include "squad/staff_screens.h"

#include <gtest/gtest.h>

#include <string>

#include "club/staff_contracts.h"
#include "records/calendar.h"
#include "records/manager_slot.h"
#include "records/number_text.h"
#include "shell/toolkit/screen_codes.h"
#include "squad/squad_fixture.h"
#include "support/text_log.h"

namespace vlm2::test {
namespace {

constexpr int PHYSIO_Y = 127, FIRST_MARKET_Y = 357, MARKET_STEP = 14;

class StaffScreenTest : public SquadScreenTest {
protected:
    void SetUp() override {
        start_game(1);
        ManagerSlot& ms = current_slot();
        ms.has_physio = 1;
        ms.physio = 10;
        StaffMember& physio = ms.staff_pool[10];
        physio.speciality = SPECIALITY_PHYSIO;
        physio.wage = 500;
        physio.contract_weeks = 60;
        physio.employer = static_cast<uint8_t>(ms.club);
        for (auto& e : ms.staff_offers) e = NO_STAFF_OFFER;
    }
    void enter(const std::string& script) {
        DeskState& desk = desk_state();
        desk.room = ROOM_BENCH;
        desk.hotspot = SCREEN_CODES.staff;
        desk.drawn_room = -1;
        add_script("wait 30\n" + script + "wait 30\nkey esc\n");
        run_desk_pass();
    }
    void offer(int place, int pool, uint8_t speciality) {
        ManagerSlot& ms = current_slot();
        ms.staff_offers[place] = static_cast<int16_t>(pool);
        ms.staff_pool[pool].employer = STAFF_ON_OFFER;
        ms.staff_pool[pool].speciality = speciality;
        ms.staff_pool[pool].contract_weeks = 104;
    }
};

TEST_F(StaffScreenTest, FiringThePhysioPaysOffHisContract) {
    ManagerSlot& ms = current_slot();
    const int32_t cash = ms.cash;
    TextLog log;
    enter(click_at(300, PHYSIO_Y) + "wait 10\nkey f\nwait 20\nsnapshot payoff.png\nkey y\nwait 20\n");
    EXPECT_TRUE(log.has("You will have to pay him @22,500 to")) << log.all();
    EXPECT_EQ(ms.cash, cash - 22'500);
    EXPECT_EQ(ms.has_physio, 0);
    EXPECT_EQ(ms.dismissed_staff, 10);
    EXPECT_EQ(ms.staff_pool[10].employer, STAFF_FREE);
    EXPECT_EQ(desk_state().hotspot, 0);
}

// "No" to the pay-off keeps the physio and his row chosen: Fire asks again.
TEST_F(StaffScreenTest, ANoToThePayOffKeepsTheRowChosen) {
    ManagerSlot& ms = current_slot();
    const int32_t cash = ms.cash;
    enter(click_at(300, PHYSIO_Y) + "wait 10\nkey f\nwait 20\nkey n\nwait 20\n");
    EXPECT_EQ(ms.has_physio, 1);
    EXPECT_EQ(ms.cash, cash);
    enter(click_at(300, PHYSIO_Y) + "wait 10\nkey f\nwait 20\nkey n\nwait 20\nkey f\nwait 20\nkey y\nwait 20\n");
    EXPECT_EQ(ms.has_physio, 0);
    EXPECT_EQ(ms.cash, cash - 22'500);
}

TEST_F(StaffScreenTest, WithNothingOwedOnlyAreYouSureIsAsked) {
    ManagerSlot& ms = current_slot();
    ms.staff_pool[10].contract_weeks = 0;
    const int32_t cash = ms.cash;
    TextLog log;
    enter(click_at(300, PHYSIO_Y) + "wait 10\nkey f\nwait 20\nkey y\nwait 20\n");
    EXPECT_TRUE(log.has("Are You Sure"));
    EXPECT_FALSE(log.has("You will have to pay him"));
    EXPECT_EQ(ms.cash, cash);
    EXPECT_EQ(ms.has_physio, 0);
}

TEST_F(StaffScreenTest, HiringAMarketRowAndWhereTheSelectionGoes) {
    ManagerSlot& ms = current_slot();
    offer(0, 20, 3);
    offer(1, 21, 4);
    offer(2, 22, SPECIALITY_SCOUT);
    offer(3, 23, SPECIALITY_PHYSIO);
    ms.coach_count = 0;
    ms.scout_count = 0;
    // The third of four hired: the second is selected, so H hires him next.
    enter(click_at(300, FIRST_MARKET_Y + 2 * MARKET_STEP) + "wait 10\nkey h\nwait 20\nkey h\nwait 20\n" +
          "snapshot hired.png\n");
    EXPECT_EQ(ms.staff_pool[22].employer, ms.club);
    EXPECT_EQ(ms.scout_count, 1);
    EXPECT_EQ(ms.scouts[0], 22);
    EXPECT_EQ(ms.staff_pool[21].employer, ms.club);
    EXPECT_EQ(ms.coach_count, 1);
    EXPECT_EQ(ms.coaches[0], 21);
    // The physio on offer is refused while one is hired; the only row left
    // then hired leaves no selection, so H does nothing more.
    TextLog log;
    offer(1, 24, 5);
    for (int k = 2; k < 5; ++k) ms.staff_offers[k] = NO_STAFF_OFFER;
    ms.staff_offers[0] = NO_STAFF_OFFER;
    enter(click_at(300, FIRST_MARKET_Y) + "wait 10\nkey h\nwait 20\nkey h\nwait 20\n");
    EXPECT_EQ(ms.staff_pool[24].employer, ms.club);
    EXPECT_EQ(ms.coach_count, 2);
    EXPECT_FALSE(log.has("You already have a physio."));
}

TEST_F(StaffScreenTest, EachLimitHasItsMessage) {
    ManagerSlot& ms = current_slot();
    ms.coach_count = 5;
    ms.scout_count = 3;
    offer(0, 23, SPECIALITY_PHYSIO);
    offer(1, 22, SPECIALITY_SCOUT);
    offer(2, 21, 4);
    TextLog log;
    for (int row = 0; row < 3; ++row)
        enter(click_at(300, FIRST_MARKET_Y + row * MARKET_STEP) + "wait 10\nkey h\nwait 30\nkey enter\nwait 30\n");
    EXPECT_TRUE(log.has("You already have a physio."));
    EXPECT_TRUE(log.has("You will need to fire one of your"));
    EXPECT_TRUE(log.has("You have 5 coaches already. You'll"));
    EXPECT_EQ(ms.staff_pool[21].employer, STAFF_ON_OFFER);
    EXPECT_EQ(ms.staff_offers[0], 23);
}

TEST_F(StaffScreenTest, AWageCutIsRefusedAndARenewalAccepted) {
    ManagerSlot& ms = current_slot();
    StaffMember& physio = ms.staff_pool[10];
    physio.wage = 1000;
    physio.morale = 80;
    TextLog log;
    // Wages: the field starts at his want (1,050); typed down to 900 and OK.
    enter(click_at(300, PHYSIO_Y) + "wait 10\nkey w\nwait 20\nsnapshot wages.png\n" +
          "key backspace\nkey backspace\nkey backspace\nkey backspace\ntype 900\nwait 5\n" + click_at(180, 295) +
          "wait 30\nkey enter\nwait 30\n");
    EXPECT_TRUE(log.has("He refuses to accept a decrease"));
    EXPECT_EQ(physio.wage, 1000);
    // Contract: he asks 1,070 for three years and accepting lifts him to 99.
    enter(click_at(300, PHYSIO_Y) + "wait 10\nkey c\nwait 20\nsnapshot renewal.png\nkey a\nwait 20\n");
    EXPECT_TRUE(log.has("He wants a 3 year contract with wages of @1,070")) << log.all();
    EXPECT_EQ(physio.wage, 1070);
    EXPECT_EQ(physio.morale, 99);
    EXPECT_EQ(physio.contract_weeks, 156);
    EXPECT_EQ(desk_state().hotspot, 0);
}

TEST(StaffContractEnd, TheSaturdayOfTheLastWeek) {
    const std::string end = contract_end_text(0, 0);  // day 0 is a Monday: its Saturday is day 5
    DateRecord d{};
    date_of_day(d, 5);
    EXPECT_EQ(end.substr(0, end.find(' ')),
              std::to_string(d.day_of_month) + std::string(ordinal_suffix(d.day_of_month)));
    EXPECT_EQ(contract_end_text(3, 1), contract_end_text(0, 1));  // both end in the week of day 7..13
    EXPECT_NE(contract_end_text(6, 1), contract_end_text(7, 1));
}

}  // namespace
}  // namespace vlm2::test
