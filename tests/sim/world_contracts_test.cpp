// Seasons of the generated world: computer clubs leave no player out of
// contract for good. A player whose contract runs out is renewed or released
// to the free list within weeks, so at every season end only the few whose
// contracts ended in its last week are out of contract, however many seasons
// have gone.
#include <gtest/gtest.h>

#include <string>

#include "season_sim.h"
#include "sim_run.h"

namespace vlm2 {
namespace {

// Far fewer than a club's squad: the contracts that ended in a season's last week.
constexpr int FEW = 20;

TEST(WorldContracts, ComputerClubsKeepNoPlayerOutOfContractForGood) {
    ASSERT_TRUE(sim_test::data_kit_built());
    const sim::SimResult result = sim::run_simulation(sim_test::quiet_run(2, 4, 7));
    ASSERT_NO_FATAL_FAILURE(sim_test::check_run(result));
    ASSERT_EQ(result.computer_out_of_contract.size(), 4u);
    for (std::size_t s = 0; s < result.computer_out_of_contract.size(); ++s)
        EXPECT_LE(result.computer_out_of_contract[s], FEW) << "at the end of season " << s;
}

}  // namespace
}  // namespace vlm2
