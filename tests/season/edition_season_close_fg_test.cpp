// The French and German season close keeps the pointer alive while it
// works: a round for every club's score, then for the moves and the roll.
#include <gtest/gtest.h>

#include <vector>

#include "common/pointer_upkeep.h"
#include "edition_close_fixture.h"

namespace vlm2 {
namespace {

static_assert(EDITION.id != EditionId::English, "French and German rules: built into those editions only");

using test::EditionClose;

// Counts the upkeep rounds, and how many league clubs were still waiting
// for their season's score when each came, so that rounds made only before
// or after the work do not pass.
class CountingUpkeep final : public PointerUpkeep {
public:
    void keep_alive() override {
        ++rounds;
        int waiting = 0;
        for (int c = 0; c < LEAGUE_CLUBS; ++c) waiting += clubs[c].result_score == UNSCORED;
        waiting_at.push_back(waiting);
    }
    void show_arrow() override {}
    static constexpr int16_t UNSCORED = -1234;
    int rounds = 0;
    std::vector<int> waiting_at;
};

TEST_F(EditionClose, KeepsThePointerAliveForEveryClubAndTheGermanRollAndDivisions) {
    CountingUpkeep upkeep;
    ScopedSeam<PointerUpkeep> seam(pointer_upkeep_seam, upkeep);
    // Scores that no club's season can make: the pass overwrites them one by one.
    for (int c = 0; c < LEAGUE_CLUBS; ++c) clubs[c].result_score = CountingUpkeep::UNSCORED;
    for (auto& roll : managers_of_season) roll[0].club = 77;
    end_season();
    // One round before each club's score: the k-th (from 0) comes with k clubs scored.
    ASSERT_GE(upkeep.rounds, LEAGUE_CLUBS);
    for (int k = 0; k < LEAGUE_CLUBS; ++k) EXPECT_EQ(upkeep.waiting_at[k], LEAGUE_CLUBS - k) << k;
    if (EDITION.id == EditionId::German) {
        // Then one per step of the Manager of the Year roll and one per division moved.
        EXPECT_GE(upkeep.rounds, LEAGUE_CLUBS + MANAGER_OF_SEASON_ROWS - 1 + DIVISIONS);
    } else {
        // Then one per club moved and one per club's reputation.
        EXPECT_GE(upkeep.rounds, 2 * LEAGUE_CLUBS);
    }
    // The roll moved down by one row in every division.
    for (int d = 0; d < DIVISIONS; ++d) EXPECT_EQ(managers_of_season[d][1].club, 77) << d;
}

}  // namespace
}  // namespace vlm2
