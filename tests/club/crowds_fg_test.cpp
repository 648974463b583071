// The French and German grounds: a home match in the first and in the
// last of the parallel leagues costs and pays the same.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "club/commercial_income.h"
#include "club/crowds.h"
#include "crowds_fixture.h"
#include "records/calendar.h"
#include "records/club_records.h"
#include "records/ledger.h"
#include "records/manager_slot.h"
#include "records/random.h"
#include "support/test_world.h"

namespace vlm2 {
namespace {

static_assert(EDITION.id != EditionId::English, "parallel leagues: built into the French and German editions only");

using test::CrowdTest;
using test::days_of;

TEST_F(CrowdTest, ParallelLeaguesReadOneRowOfThePriceAndShareTables) {
    // The same home match in the first and the last of the parallel leagues
    // (the CN1 groups, the German regional leagues) costs and pays the same.
    std::vector<int32_t> cash;
    for (const int division : {2, DIVISIONS - 1}) {
        SetUp();
        clubs[0].division = clubs[1].division = static_cast<uint8_t>(division);
        for (int k = 0; k < SEAT_KINDS; ++k) set_prices(k, standard_ticket_prices[2][static_cast<std::size_t>(k)]);
        modest_ground();
        seed_random(77, nullptr);
        settle_home_gate(0, 1);
        cash.push_back(slot().cash);
    }
    EXPECT_EQ(cash[0], cash[1]);
    EXPECT_NE(cash[0], 1'000'000);
}

}  // namespace
}  // namespace vlm2
