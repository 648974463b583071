// The pre-season friendlies over the test world: each edition's division
// rule, a booking made on the day itself (today's fixture as the daily
// set-up would set it) and cancelled, the mirror booking of another
// manager's club and the clearing of a third manager's booking against the
// booking manager's club.
#include "season/friendly_bookings.h"

#include <gtest/gtest.h>

#include <vector>

#include "editions/edition.h"
#include "records/calendar.h"
#include "records/club_records.h"
#include "records/manager_slot.h"
#include "season/cups.h"
#include "support/test_world.h"

namespace vlm2 {
namespace {

// The divisions whose computer clubs accept a friendly from `ours`.
std::vector<int> accepting(int ours, bool away) {
    std::vector<int> out;
    for (int theirs = 0; theirs < DIVISIONS; ++theirs)
        if (computer_accepts_friendly(ours, theirs, away)) out.push_back(theirs);
    return out;
}

TEST(FriendlyDivisionRule, EachEditionsDivisions) {
    struct Case {
        int ours;
        bool away;
        std::vector<int> accepted;
    };
    std::vector<Case> cases;
    // The top two divisions read the same in every edition.
    std::vector<int> below_top;
    for (int d = 1; d < DIVISIONS; ++d) below_top.push_back(d);
    cases.push_back({0, false, below_top});
    cases.push_back({0, true, below_top});
    if constexpr (EDITION.id == EditionId::English) {
        cases.push_back({1, false, {2, 3, 4}});
        cases.push_back({1, true, {0, 2, 3, 4}});
        cases.push_back({2, true, {0, 1, 3, 4}});
        cases.push_back({2, false, {3, 4}});
        cases.push_back({3, true, {1, 2, 4}});
        cases.push_back({3, false, {4}});
        cases.push_back({4, false, {3}});
        cases.push_back({4, true, {2, 3}});
    } else if constexpr (EDITION.id == EditionId::French) {
        cases.push_back({1, false, {2, 3}});
        cases.push_back({1, true, {0, 2, 3}});
        cases.push_back({2, false, {3}});
        cases.push_back({2, true, {1, 3}});
        cases.push_back({3, false, {2}});
        cases.push_back({3, true, {1, 2}});
    } else {
        cases.push_back({1, false, {2, 3, 4, 5}});
        cases.push_back({1, true, {0, 2, 3, 4, 5}});
        cases.push_back({2, false, {3, 4, 5}});
        cases.push_back({2, true, {3, 4, 5}});
        cases.push_back({5, false, {2, 3, 4}});
        cases.push_back({5, true, {2, 3, 4}});
    }
    for (const Case& c : cases)
        EXPECT_EQ(accepting(c.ours, c.away), c.accepted) << c.ours << (c.away ? " away" : " home");
}

class FriendlyBookings : public ::testing::Test {
protected:
    void SetUp() override {
        test::build_test_world();
        manager_count = 3;
        for (int m = 0; m < manager_count; ++m) {
            ManagerSlot& slot = manager_slots[static_cast<std::size_t>(m)];
            slot.club = test::first_club_of_division(m);
            for (auto& f : slot.friendlies) f = NO_OPPONENT;
            slot.opponent = NO_OPPONENT;
            clubs[static_cast<std::size_t>(slot.club)].managed = 1;
        }
        current_manager = 0;
        // The first day of the season: date 1 is today.
        calendar.day = FRIENDLY_DAYS[0];
        calendar.friendly_counter = 0;
    }
    static ManagerSlot& slot(int m) { return manager_slots[static_cast<std::size_t>(m)]; }
};

TEST_F(FriendlyBookings, TheDatesPassWithTheCount) {
    EXPECT_TRUE(friendly_date_is_today(0));
    for (int d = 0; d < FRIENDLY_DATES; ++d) EXPECT_FALSE(friendly_date_passed(d));
    calendar.day = FRIENDLY_DAYS[2];
    calendar.friendly_counter = 2;
    EXPECT_TRUE(friendly_date_passed(0));
    EXPECT_TRUE(friendly_date_passed(1));
    EXPECT_FALSE(friendly_date_passed(2));
    EXPECT_TRUE(friendly_date_is_today(2));
    EXPECT_FALSE(friendly_date_is_today(3));
}

TEST_F(FriendlyBookings, TodaysBookingGivesTheDaysFixtureAndCancellingTakesIt) {
    const int lower = test::first_club_of_division(3) + 1;
    ManagerSlot& me = slot(0);
    // What the last match day left in the fixture fields.
    me.competition = COMPETITION_NATIONAL_CUP;
    me.stage = 1;
    me.leg = 3;
    me.tie_kind = 4;
    me.first_leg_score = 0x0201;
    book_friendly(0, 0, lower, false);
    EXPECT_EQ(me.friendlies[0], lower);
    EXPECT_EQ(me.friendly_venues[0], 0);
    EXPECT_EQ(me.club_calendar[5], lower);
    EXPECT_EQ(me.opponent, lower);
    EXPECT_EQ(me.competition, COMPETITION_NONE);
    EXPECT_EQ(me.stage, 4);
    EXPECT_EQ(me.leg, 0);
    EXPECT_EQ(me.tie_kind, 0);
    EXPECT_EQ(me.first_leg_score, 0);

    cancel_friendly(0, 0);
    EXPECT_EQ(me.friendlies[0], NO_OPPONENT);
    EXPECT_EQ(me.club_calendar[5], NO_OPPONENT);
    EXPECT_EQ(me.opponent, NO_OPPONENT);

    // Away, on a later date: its calendar entry complemented, today untouched.
    book_friendly(0, 2, lower, true);
    EXPECT_EQ(me.club_calendar[12], ~lower);
    EXPECT_EQ(me.opponent, NO_OPPONENT);
}

TEST_F(FriendlyBookings, AnotherManagersClubGetsTheMirrorBooking) {
    const int32_t mine = slot(0).club, his = slot(1).club;
    book_friendly(0, 1, his, true);
    EXPECT_EQ(slot(1).friendlies[1], mine);
    EXPECT_EQ(slot(1).friendly_venues[1], 0);
    EXPECT_EQ(slot(0).club_calendar[9], ~his);
    EXPECT_EQ(slot(1).club_calendar[9], mine);
    // Cancelling takes his side too.
    cancel_friendly(0, 1);
    EXPECT_EQ(slot(1).friendlies[1], NO_OPPONENT);
    EXPECT_EQ(slot(1).club_calendar[9], NO_OPPONENT);

    // Today's date at home: his fixture of today is the friendly away, and
    // the cancelling leaves him none; the booking manager stays current.
    slot(1).competition = COMPETITION_NATIONAL_CUP;
    book_friendly(0, 0, his, false);
    EXPECT_EQ(current_manager, 0);
    EXPECT_EQ(slot(1).opponent, ~mine);
    EXPECT_EQ(slot(1).competition, COMPETITION_NONE);
    EXPECT_EQ(slot(1).tie_kind, 0);
    EXPECT_EQ(slot(0).opponent, his);
    cancel_friendly(0, 0);
    EXPECT_EQ(slot(1).opponent, NO_OPPONENT);
    EXPECT_EQ(slot(0).opponent, NO_OPPONENT);
}

TEST_F(FriendlyBookings, ABookingClearsAThirdManagersFriendlyAgainstTheClub) {
    const int32_t mine = slot(0).club;
    // Manager 2 has a friendly against manager 0's club on date 1, today.
    slot(2).friendlies[0] = mine;
    slot(2).club_calendar[5] = static_cast<int16_t>(mine);
    slot(2).opponent = mine;
    const int computer = test::first_club_of_division(4 % DIVISIONS) + 2;
    book_friendly(0, 0, computer, false);
    EXPECT_EQ(slot(2).friendlies[0], NO_OPPONENT);
    EXPECT_EQ(slot(2).club_calendar[5], NO_OPPONENT);
    EXPECT_EQ(slot(2).opponent, NO_OPPONENT);
    // A computer club booked by one manager may be booked by another.
    book_friendly(1, 0, computer, true);
    EXPECT_EQ(slot(0).friendlies[0], computer);
    EXPECT_EQ(slot(1).friendlies[0], computer);
}

}  // namespace
}  // namespace vlm2
