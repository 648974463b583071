// The weekly staff market: band weights, withdrawals and new offers.
#include "club/staff_market.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "records/manager_slot.h"
#include "records/random.h"
#include "support/test_world.h"

namespace vlm2 {
namespace {

// The fixture starts with an empty offer list and the whole pool free. Specialities run through 1
// to 13 and ages through 30 to 54 by pool number, so the terms of a new offer can be worked out
// from the member alone.
class StaffMarket : public ::testing::Test {
protected:
    void SetUp() override {
        test::build_test_world();
        RNG_STATE = 99;
        manager_count = 1;
        current_manager = 0;
        ManagerSlot& ms = manager_slots[0];
        ms.club = test::first_club_of_division(0);
        for (auto& e : ms.staff_offers) e = NO_STAFF_OFFER;
        for (int s = 0; s < STAFF_POOL; ++s) {
            ms.staff_pool[s].employer = STAFF_FREE;
            ms.staff_pool[s].speciality = static_cast<uint8_t>(1 + s % 13);
            ms.staff_pool[s].age = static_cast<uint8_t>(30 + s % 25);
            ms.staff_pool[s].morale = 50;
        }
    }
    static ManagerSlot& slot() { return manager_slots[0]; }
    // Puts pool members on offer at the given list places.
    static void offer(std::initializer_list<std::pair<int, int>> place_and_member) {
        for (auto [place, member] : place_and_member) {
            slot().staff_offers[place] = static_cast<int16_t>(member);
            slot().staff_pool[member].employer = STAFF_ON_OFFER;
        }
    }
    // Takes the next coach place and marks the man as employed, so the market cannot offer him.
    // His morale is what sets the coaches' mood.
    static void hire_coach(int member, int morale) {
        slot().coaches[slot().coach_count++] = static_cast<uint8_t>(member);
        slot().staff_pool[member].employer = 0;
        slot().staff_pool[member].morale = static_cast<uint8_t>(morale);
    }
};

TEST_F(StaffMarket, BandWeightsFollowTheCoachesMood) {
    struct Case {
        int division, mood;
        std::array<int, 3> weights;
    };
    // Moods 31 to 70 keep the division's own weights. Above 70 they move towards the last band
    // (10, 20, 22 becomes 7, 17, 25), and at 30 or below towards the first. The totals differ, so
    // a band's chance is its weight over the sum of the three.
    for (const Case& c : {Case{0, 71, {7, 17, 25}}, Case{0, 70, {10, 20, 22}}, Case{0, 30, {15, 15, 17}},
                          Case{4, 31, {20, 15, 8}}, Case{4, 0, {25, 10, 3}}}) {
        EXPECT_EQ(staff_band_weights(c.division, c.mood), c.weights) << "division " << c.division << " mood " << c.mood;
    }
}

TEST_F(StaffMarket, HappyTopDivisionCoachesDrawTheBestBandAboutHalfTheTime) {
    hire_coach(0, 90);
    int best = 0, added = 0;
    // The random state runs on from week to week, while the list and pool are reset, so each week
    // is a new draw from the same position with at most one offer to find. The reset starts at
    // member 1 to keep the coach, member 0, in his job.
    for (int week = 0; week < 3000; ++week) {
        for (auto& e : slot().staff_offers) e = NO_STAFF_OFFER;
        for (int s = 1; s < STAFF_POOL; ++s) slot().staff_pool[s].employer = STAFF_FREE;
        refresh_staff_market();
        const auto it = std::find_if(std::begin(slot().staff_offers), std::end(slot().staff_offers),
                                     [](int16_t e) { return e != NO_STAFF_OFFER; });
        if (it == std::end(slot().staff_offers)) continue;
        ++added;
        // Pool numbers run band by band, the best band last. A mood of 90 gives the weights 7, 17
        // and 25, which makes its share 25 / 49, about 0.51.
        if (*it >= 2 * STAFF_BAND_SIZE) ++best;
    }
    ASSERT_GT(added, 2900);  // only a draw of the hired coach adds nothing
    EXPECT_NEAR(static_cast<double>(best) / added, 25.0 / 49.0, 0.04);
}

TEST_F(StaffMarket, ANewOfferGetsItsTermsAndAHiredManIsNotOffered) {
    for (int week = 0; week < 20; ++week) refresh_staff_market();
    EXPECT_EQ(count_staff_offers(), MAX_STAFF_OFFERS);
    for (int16_t e : slot().staff_offers) {
        if (e == NO_STAFF_OFFER) continue;
        const StaffMember& s = slot().staff_pool[e];
        EXPECT_EQ(s.employer, STAFF_ON_OFFER);
        // Member 4 has speciality 5 and age 34: 39 % 3 is 0, which gives 52 weeks. Member 5 has 6
        // and 35: 41 % 3 is 2, which gives 156.
        EXPECT_EQ(s.contract_weeks, ((s.speciality + s.age) % 3 + 1) * 52);
    }
    SetUp();
    // With the list empty but nobody free, the market must add nothing.
    for (int s = 0; s < STAFF_POOL; ++s) slot().staff_pool[s].employer = 3;  // all employed
    refresh_staff_market();
    EXPECT_EQ(count_staff_offers(), 0);
}

TEST_F(StaffMarket, WithdrawalsOnlyFromMoreThanThreeOffers) {
    // Three offers: none is ever withdrawn, whatever the mood.
    for (int week = 0; week < 200; ++week) {
        SetUp();
        // The seed must come after SetUp, which sets the state back to 99. Without a seed of its
        // own each pass would repeat the same draw.
        RNG_STATE = 1000 + week;
        offer({{0, 5}, {40, 70}, {100, 150}});
        refresh_staff_market();
        EXPECT_EQ(slot().staff_offers[0], 5);
        EXPECT_EQ(slot().staff_offers[40], 70);
        EXPECT_EQ(slot().staff_offers[100], 150);
    }
    // Five offers: either nothing changes or exactly one goes back to free
    // (and then a newcomer may take a free place).
    int withdrawn = 0;
    for (int week = 0; week < 300; ++week) {
        SetUp();
        RNG_STATE = 5000 + week;
        offer({{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}});
        refresh_staff_market();
        int left = 0;
        for (int m = 1; m <= 5; ++m) {
            // Looks for the member in the whole list, not at his old place, because a newcomer may
            // already stand there.
            const bool still = std::count(std::begin(slot().staff_offers), std::end(slot().staff_offers), m) == 1;
            left += still;
            if (!still) {
                EXPECT_EQ(slot().staff_pool[m].employer, STAFF_FREE);
            }
        }
        EXPECT_GE(left, 4);
        EXPECT_LE(count_staff_offers(), MAX_STAFF_OFFERS);
        withdrawn += left == 4;
    }
    // Both outcomes must turn up over the 300 seeds: some weeks with a withdrawal and some
    // without.
    EXPECT_GT(withdrawn, 0);
    EXPECT_LT(withdrawn, 300);
}

}  // namespace
}  // namespace vlm2
