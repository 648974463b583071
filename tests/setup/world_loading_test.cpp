// Loading the world from data files: what a missing file leaves, how squads
// are rebuilt from a data file that holds anything, and the starting cash.
#include "setup/world_loading.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "editions/edition.h"
#include "records/calendar.h"
#include "records/club_records.h"
#include "records/manager_slot.h"
#include "records/world.h"
#include "setup/file_access.h"
#include "setup/packed_files.h"
#include "support/scratch_dir.h"

namespace vlm2 {
namespace {

namespace fs = std::filesystem;

class WorldLoading : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = scratch_.path();
        opener_ = std::make_unique<ScopedFileOpener>(directory_opener(dir_));
        reset_world();
    }
    void TearDown() override { opener_.reset(); }
    void write(std::string_view name, const void* data, std::size_t size) {
        std::ofstream out(dir_ / std::string(name), std::ios::binary);
        out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    test::ScratchDir scratch_{"world"};
    fs::path dir_;
    std::unique_ptr<ScopedFileOpener> opener_;
};

TEST_F(WorldLoading, MissingFilesLeaveTheTablesAndAreReported) {
    clubs[3].reputation = 17;
    players()[40].club = 4;
    current_slot().club = 12;
    price_level = 1;
    const WorldLoadReport r = load_world();
    EXPECT_TRUE(r.clubs_missing);
    EXPECT_TRUE(r.players_missing);
    EXPECT_TRUE(r.sector_map_missing);
    EXPECT_EQ(clubs[3].reputation, 17);
    EXPECT_EQ(current_slot().club, -1);
    EXPECT_EQ(price_level, FRONT_END_PRICE_LEVEL);
    EXPECT_EQ(season_start.year, FIRST_SEASON_YEAR + calendar.season);
    // The squads are still rebuilt from what the table holds.
    ASSERT_EQ(clubs[3].squad_size, 1);
    EXPECT_EQ(clubs[3].squad[0], 40);
}

// A custom data file may give a club more players than a squad holds and
// name clubs that do not exist; the squads take the first 28 in player
// order and ignore the rest.
TEST_F(WorldLoading, SquadsAreBoundedAndUnknownClubsIgnored) {
    std::vector<Player> table(static_cast<std::size_t>(PLAYERS));
    for (int i = 28; i < 28 + 40; ++i) table[static_cast<std::size_t>(i)].club = 1;
    table[100].club = static_cast<int16_t>(ALL_CLUBS + 1);
    table[101].club = 32767;
    table[102].club = -5;
    table[103].club = 2;
    // The player file goes packed, as the data kit writes it.
    const auto* raw = reinterpret_cast<const uint8_t*>(table.data());
    const std::vector<uint8_t> packed = pack_method2({raw, table.size() * sizeof(Player)});
    write(EDITION.player_file, packed.data(), packed.size());
    std::vector<Club> club_file(static_cast<std::size_t>(ALL_CLUBS));
    write(EDITION.club_file, club_file.data(), club_file.size() * sizeof(Club));

    const WorldLoadReport r = load_world();
    EXPECT_FALSE(r.players_missing || r.players_short || r.clubs_missing || r.clubs_short);
    ASSERT_EQ(clubs[0].squad_size, SQUAD_MAX);
    for (int k = 0; k < SQUAD_MAX; ++k) EXPECT_EQ(clubs[0].squad[k], 28 + k);
    ASSERT_EQ(clubs[1].squad_size, 1);
    EXPECT_EQ(clubs[1].squad[0], 103);
    int listed = 0;
    for (const Club& c : clubs) listed += c.squad_size;
    EXPECT_EQ(listed, SQUAD_MAX + 1);
}

TEST_F(WorldLoading, ShortFilesAreLoadedAsFarAsTheyGoAndReported) {
    const std::vector<uint8_t> zones(100, 4);
    write("sector.map", zones.data(), zones.size());
    ground_zone_map.fill(9);
    const WorldLoadReport r = load_world();
    EXPECT_TRUE(r.sector_map_short);
    EXPECT_EQ(ground_zone_map[99], 4);
    EXPECT_EQ(ground_zone_map[100], 9);
}

TEST_F(WorldLoading, StartingCashGoesToEveryManagerInPlay) {
    manager_count = 3;
    set_starting_cash(STARTING_CASH_CHOICES[4]);
    for (int m = 0; m < 3; ++m) EXPECT_EQ(manager_slots[static_cast<std::size_t>(m)].cash, 5000000);
    EXPECT_EQ(manager_slots[3].cash, 0);
}

}  // namespace
}  // namespace vlm2
