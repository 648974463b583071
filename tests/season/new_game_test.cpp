// The new game from the generated data files: the world it builds for 1 to 8
// managers, the seat prices that rise for each later manager, the staff it
// hires, and the formation draw.
#include "season/new_game.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "club/crowds.h"
#include "platform/dos.h"
#include "records/calendar.h"
#include "records/club_records.h"
#include "records/manager_slot.h"
#include "records/random.h"
#include "records/world.h"
#include "setup/file_access.h"
#include "setup/world_loading.h"
#include "support/scratch_drive.h"

namespace vlm2 {
namespace {

namespace fs = std::filesystem;

// Handed to seed_random in place of a real clock, so whatever the generator takes from the time of
// day is the same in every run.
TimeOfDay fixed_clock() { return TimeOfDay{1, 2, 3, 4}; }

// Runs on the generated data files of the edition being built, not on the small test world. The
// files are reached through an opener that is in place for one test at a time.
class NewGame : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed assertion here ends the set-up and googletest skips the test body, so no test
        // runs without its data files.
        const char* build_dir = std::getenv("VLM2_BUILD_DIR");
        ASSERT_NE(build_dir, nullptr) << "VLM2_BUILD_DIR is not set (run the tests through ctest)";
        game_dir_ = fs::path(build_dir) / "game" / std::string(1, EDITION_LETTER);
        ASSERT_TRUE(fs::exists(game_dir_ / "stadiums.map")) << "build the data kit first";
        // Held by pointer because it can be built only once the game directory is known.
        opener_ = std::make_unique<ScopedFileOpener>(directory_opener(game_dir_));
    }
    // Also runs after a set-up that stopped early; resetting the still empty pointer then does
    // nothing.
    void TearDown() override { opener_.reset(); }
    // The front end's part: the world loaded, managers on clubs of
    // different divisions, their cash.
    void start_with(int managers, int32_t seed = 77) {
        // One test calls this helper several times, so each call starts from a reset world. The
        // order matters: the clubs' divisions must be loaded before managers are placed by
        // division, and the managers must be in place before the new game starts.
        reset_world();
        seed_random(seed, fixed_clock);
        const WorldLoadReport report = load_world();
        ASSERT_FALSE(report.clubs_missing || report.players_missing);
        manager_count = managers;
        // Managers go round the divisions in turn. Manager 0 gets the first club of division 0;
        // the manager numbered DIVISIONS comes back to division 0 and gets its second club, as m /
        // DIVISIONS is then 1.
        for (int m = 0; m < managers; ++m) manager_slots[m].club = club_in_division(m % DIVISIONS, m / DIVISIONS);
        set_starting_cash(500000);
        start_new_game();
    }
    // Gives the club at place nth of division d, counted from 0. The count goes down only on clubs
    // of that division, because the division is compared first: with nth 1 the first match lowers
    // it to 0 and the second is returned. Club 0 is the answer when the division has too few
    // clubs.
    static int club_in_division(int d, int nth) {
        for (int c = 0; c < LEAGUE_CLUBS; ++c)
            if (clubs[c].division == d && nth-- == 0) return c;
        return 0;
    }
    test::ScratchDrive scratch_{"newgame"};
    fs::path game_dir_;
    std::unique_ptr<ScopedFileOpener> opener_;
};

TEST_F(NewGame, OneToEightManagersStandOnDayFiveOfSeasonZero) {
    for (int managers : {1, 2, 5, 8}) {
        SCOPED_TRACE(managers);
        start_with(managers);
        EXPECT_EQ(calendar.season, 0);
        EXPECT_EQ(calendar.day, 5);
        EXPECT_EQ(current_manager, 0);
        EXPECT_EQ(manager_count, managers);
        for (int m = 0; m < managers; ++m) {
            const ManagerSlot& ms = manager_slots[m];
            const Club& club = clubs[ms.club];
            EXPECT_EQ(club.managed, 1);
            EXPECT_EQ(ms.division, club.division);
            EXPECT_EQ(ms.contract_seasons, 5) << "six seasons, one gone with the first season's start";
            EXPECT_EQ(ms.pitch, 255);
            EXPECT_EQ(ms.upkeep_divisor, 100);
            EXPECT_EQ(ms.offering_sponsor, 255);
            // The three scout targets are -1 and the reports behind them untouched.
            for (int32_t t : ms.scout_targets) EXPECT_EQ(t, -1);
            // The loaded ground counts its buildings finished.
            for (const BuildingEntry& b : ms.buildings)
                if (b.in_use) {
                    EXPECT_EQ(b.age_weeks, 3);
                }
            for (int k = 0; k < SEAT_KINDS; ++k) EXPECT_GE(ms.seat_kinds[k].league_price, 1);
            // A season ticket costs fifteen league matches, so a league price of 6 gives 90.
            EXPECT_EQ(ms.seat_kinds[0].season_price, ms.seat_kinds[0].league_price * 15);
            // Small shops sell programmes, hats, scarves, gloves and mugs on
            // five of their six places.
            const OutletRange& small_shop = ms.outlet_ranges[2];
            // This counts the places, not the goods: the fifth item is in place 4, and the empty
            // place 5 holds 255.
            EXPECT_EQ(small_shop.item_count, 6);
            EXPECT_EQ(small_shop.items[4], 9);
            EXPECT_EQ(small_shop.items[5], 255);
            EXPECT_EQ(small_shop.sells[7], 1);
            EXPECT_EQ(small_shop.sells[8], 0);
            EXPECT_EQ(ms.advice_values[0], 10);
        }
        // The check the other way round: no club without a manager may carry the managed flag.
        // Counting first gives one failure with a total instead of one for each club.
        int unmanaged_marked = 0;
        for (int c = 0; c < LEAGUE_CLUBS; ++c) {
            EXPECT_LE(clubs[c].squad_size, SQUAD_MAX);
            bool managed = false;
            for (int m = 0; m < managers; ++m) managed = managed || manager_slots[m].club == c;
            if (!managed && clubs[c].managed) ++unmanaged_marked;
        }
        EXPECT_EQ(unmanaged_marked, 0);
    }
}

TEST_F(NewGame, LaterManagersInOneDivisionStartFromPricesFortyPercentHigher) {
    // Set up by hand, since start_with would put two managers in different divisions and the rise
    // applies to managers who share one.
    reset_world();
    seed_random(5, fixed_clock);
    load_world();
    manager_count = 2;
    manager_slots[0].club = club_in_division(2, 0);
    manager_slots[1].club = club_in_division(2, 1);
    start_new_game();
    const auto& first = manager_slots[0].seat_kinds;
    const auto& second = manager_slots[1].seat_kinds;
    // Division 2 terraces 6 and 7: 6 x 140 / 100 = 8, 7 x 140 / 100 = 9.
    if (EDITION.id == EditionId::English) {
        // The exact figures hold for the English price table; the other editions are checked only
        // by the comparison after this block.
        EXPECT_EQ(first[0].league_price, 6);
        EXPECT_EQ(first[1].league_price, 7);
        EXPECT_EQ(second[0].league_price, 8);
        EXPECT_EQ(second[1].league_price, 9);
        EXPECT_EQ(first[0].cup_price, 8);  // x 4 / 3
    }
    // A strict rise needs first prices of at least 3, because the division drops the fraction: 2 x
    // 140 / 100 is 2 again.
    for (int k = 0; k < SEAT_KINDS; ++k) EXPECT_GT(second[k].league_price, first[k].league_price);
}

TEST_F(NewGame, EveryManagerHasAFreePhysioAndScoutFromHisOwnPool) {
    start_with(3);
    for (int m = 0; m < 3; ++m) {
        const ManagerSlot& ms = manager_slots[m];
        // Asserted before the lookup below, since ms.physio is an index into this manager's own
        // staff pool and means something only when he has a physio.
        ASSERT_EQ(ms.has_physio, 1);
        const StaffMember& physio = ms.staff_pool[ms.physio];
        EXPECT_EQ(physio.speciality, 13);
        EXPECT_EQ(physio.employer, ms.club);
        EXPECT_EQ(physio.contract_weeks, 104);
        ASSERT_EQ(ms.scout_count, 1);
        EXPECT_EQ(ms.staff_pool[ms.scouts[0]].speciality, 12);
        EXPECT_EQ(ms.staff_pool[ms.scouts[0]].employer, ms.club);
    }
}

// Each formation takes as many draws in a row as its weight. Formation 0 has 0 to 14, formation 1
// has 15 to 19, formation 8 ends at 53, and the last, with weight 1, is left with 54 alone.
TEST(NewGameTables, FormationDrawFollowsTheWeights) {
    // Weights 15, 5, 3, 5, 5, 4, 7, 7, 3, 1 over draws 0..54.
    EXPECT_EQ(built_in_formation_of_draw(0), 0);
    EXPECT_EQ(built_in_formation_of_draw(14), 0);
    EXPECT_EQ(built_in_formation_of_draw(15), 1);
    EXPECT_EQ(built_in_formation_of_draw(53), 8);
    EXPECT_EQ(built_in_formation_of_draw(54), 9);
    const BuiltInFormation& last = BUILT_IN_FORMATION_TABLE[9];
    EXPECT_STREQ(last.name, "3 6 1");
    // Packs the three counts into one number, 163 for 3 6 1, so a single comparison checks them
    // all.
    EXPECT_EQ(last.defenders + last.midfielders * 10 + last.attackers * 100, 3 + 60 + 100);
    int total = 0;
    for (const BuiltInFormation& f : BUILT_IN_FORMATION_TABLE) total += f.weight;
    // The weights must add up to the number of draws, 0 to 54; changing one weight means changing
    // another or the range of the draw.
    EXPECT_EQ(total, 55);
}

TEST(NewGameTables, TrainingLevelOfAnEmptySquadIsTheBaseLevel) {
    // The average of no players must not be worked out as a division by 0; only the base of 30
    // remains.
    EXPECT_EQ(training_level_of(0, 0, 100), 30);
    EXPECT_EQ(training_level_of(16 * 50, 16, 100), 50);   // average 50: 30 + 20
    EXPECT_EQ(training_level_of(10 * 200, 10, 250), 62);  // 30 + 200 x 40 / 250
}

}  // namespace
}  // namespace vlm2
