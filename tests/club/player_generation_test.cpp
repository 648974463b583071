// Player generation: skill ranges by quality, youth players and the pool
// clubs' refresh.
#include "club/player_generation.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "club/squad_membership.h"
#include "common/fixed_text.h"
#include "records/random.h"
#include "records/world.h"
#include "support/test_world.h"

namespace vlm2 {
namespace {

// Checks player generation on a world rebuilt for each test, with the random state fixed
// afterwards so that the draws repeat from run to run. The first two tests pass local records to
// generate_player and judge many draws by their extremes and sums. The others let
// create_youth_player and fill_club_squad change the shared player and club tables and then read
// the results there. The number of players the world builder returned marks where the league's
// players end in that table, which the youth test needs to pick a number beyond them and to search
// for the names.
class GenerationTest : public ::testing::Test {
protected:
    void SetUp() override {
        made = test::build_test_world();
        RNG_STATE = 99;
    }
    int made = 0;
};

TEST_F(GenerationTest, KeepingRangeByQuality) {
    struct Case {
        int quality, lowest, highest;
    };
    for (const Case& c : {Case{3, 37, 49}, Case{22, 81, 99}}) {
        // Both start outside any possible skill, so the first draw replaces them.
        int low = 1000, high = -1;
        for (int i = 0; i < 3000; ++i) {
            Player p{};
            generate_player(p, GROUP_GOALKEEPER, 4, c.quality);
            low = std::min<int>(low, p.skill(SKILL_KEEPING));
            high = std::max<int>(high, p.skill(SKILL_KEEPING));
            for (int k = 1; k <= 10; ++k)
                if (k != SKILL_FITNESS) {
                    EXPECT_LE(p.skill(k), 99);
                }
            EXPECT_EQ(p.skill(SKILL_FITNESS), 100);
            // The call takes a club index, while the record stores index plus one: 4 becomes 5. An
            // index of -1 gives 0, a free player.
            EXPECT_EQ(p.club, 5);
            EXPECT_LT(p.character, 20);
        }
        EXPECT_GE(low, c.lowest);
        EXPECT_LE(high, c.highest);
        // The range is tested from both sides: for quality 3 the lowest draw must be 37 to 39 and
        // the highest 47 to 49, so a generator stuck in the middle fails as well.
        EXPECT_LE(low, c.lowest + 2) << "range not covered for quality " << c.quality;
        EXPECT_GE(high, c.highest - 2) << "range not covered for quality " << c.quality;
    }
}

TEST_F(GenerationTest, GroupsShapeTheSkills) {
    // Over many draws an attacker shoots better than a defender, who tackles better.
    int64_t attacker_shooting = 0, defender_shooting = 0, defender_tackling = 0, attacker_tackling = 0;
    for (int i = 0; i < 500; ++i) {
        Player a{}, d{};
        generate_player(a, GROUP_ATTACKER, -1, 10);
        generate_player(d, GROUP_DEFENDER, -1, 10);
        EXPECT_EQ(a.club, 0);
        attacker_shooting += a.skill(SKILL_SHOOTING);
        attacker_tackling += a.skill(SKILL_TACKLING);
        defender_shooting += d.skill(SKILL_SHOOTING);
        defender_tackling += d.skill(SKILL_TACKLING);
    }
    EXPECT_GT(attacker_shooting, defender_shooting);
    EXPECT_GT(defender_tackling, attacker_tackling);
}

TEST_F(GenerationTest, YouthPlayerIsAFreeListedSeventeenYearOld) {
    // This number lies past the league's players, so the name search below cannot match the youth
    // player with himself.
    const int number = FIRST_REAL_PLAYER + made + 3;
    ASSERT_TRUE(create_youth_player(number));
    // A reference, not a copy, so it also shows what add_to_club changes at the end.
    const Player& y = players()[static_cast<std::size_t>(number)];
    EXPECT_EQ(y.club, 0);
    EXPECT_EQ(y.age, 17);
    EXPECT_EQ(y.loan_owner, -1);
    EXPECT_TRUE(y.flags & PLAYER_TRANSFER_LISTED);
    EXPECT_EQ(transfer_list.count, 1);
    EXPECT_EQ(y.transfer_wish_reason, 8);  // no club
    // His names come from two different league players.
    int surname_from = -1, first_from = -1;
    // The whole range is searched without stopping, so if several players share a name the last
    // one counts.
    for (int n = FIRST_REAL_PLAYER; n < FIRST_REAL_PLAYER + made; ++n) {
        const Player& p = players()[static_cast<std::size_t>(n)];
        if (text_of(p.surname) == text_of(y.surname)) surname_from = n;
        if (text_of(p.first_name) == text_of(y.first_name)) first_from = n;
    }
    ASSERT_GE(surname_from, FIRST_REAL_PLAYER);
    ASSERT_GE(first_from, FIRST_REAL_PLAYER);
    EXPECT_NE(surname_from, first_from);

    // A generated free player joins a squad afterwards.
    ASSERT_TRUE(add_to_club(number, 3, 0));
    EXPECT_EQ(y.club, 4);
    EXPECT_FALSE(y.flags & PLAYER_TRANSFER_LISTED);
}

TEST_F(GenerationTest, YouthPlayerWithoutNameLendersFails) {
    // The emptied world has no player to take a name from, so creation must report failure.
    reset_world();
    EXPECT_FALSE(create_youth_player(FIRST_REAL_PLAYER + 10));
}

TEST_F(GenerationTest, PoolRefreshRenewsStateButNoSkill) {
    test::TestWorldOptions options;
    options.fill_pool_clubs = true;
    test::build_test_world(options);
    const int pool = LEAGUE_CLUBS + 4;
    Club& c = clubs[static_cast<std::size_t>(pool)];
    ASSERT_GE(c.squad_size, 14);
    for (int s = 0; s < c.squad_size; ++s) {
        Player& p = players()[static_cast<std::size_t>(c.squad[s])];
        // Each value differs from what the refresh should leave, so a field it skipped would show.
        // The total of 9 goals is the exception: it must survive.
        p.goals[STAT_EUROPE] = 3;
        p.goals[STAT_TOTAL] = 9;
        p.morale = 20;
        p.set_skill(SKILL_FITNESS, 40);
        p.injury_kind = 4;
        p.injury_length = 2;
        p.matches_banned = 1;
    }
    // The number is taken before the refresh, so the last check follows this player whatever
    // happens to the squad list.
    const int sixteenth = c.squad[15];
    Player before[SQUAD_MAX];
    // The copies are made after the changes above, so the sixteenth player must still have his
    // injury and low fitness at the end.
    for (int s = 0; s < c.squad_size; ++s) before[s] = players()[static_cast<std::size_t>(c.squad[s])];
    fill_club_squad(pool);
    for (int s = 0; s < 14; ++s) {
        const Player& p = players()[static_cast<std::size_t>(c.squad[s])];
        for (int k = 1; k <= 10; ++k)
            if (k != SKILL_FITNESS) {
                EXPECT_EQ(p.skill(k), before[s].skill(k));
            }
        EXPECT_EQ(p.skill(SKILL_FITNESS), 100);
        EXPECT_EQ(p.club, pool + 1);
        EXPECT_EQ(p.morale, 99);
        EXPECT_EQ(p.goals[STAT_EUROPE], 0);
        EXPECT_EQ(p.goals[STAT_TOTAL], 9);  // totals stay
        EXPECT_EQ(p.injury_kind, 255);
        EXPECT_EQ(p.injury_length, 0);
        EXPECT_EQ(p.matches_banned, 0);
        EXPECT_EQ(p.loan_owner, -1);
    }
    // Beyond the fourteen nothing changes.
    EXPECT_EQ(std::memcmp(&players()[static_cast<std::size_t>(sixteenth)], &before[15], sizeof(Player)), 0);
}

}  // namespace
}  // namespace vlm2
