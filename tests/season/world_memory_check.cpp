// The whole writable memory of the world against a fresh program's: every
// .data and .bss object of the game code, found in this program's own symbol
// table, read after a played season and `reset_world()` and compared byte
// for byte with the same objects of this program freshly started.
//
// The test runs its own program twice, both times with address-space
// randomisation off so that the two processes lay out the program and its
// libraries alike (a pointer to a default seam or a constant table then
// reads the same in both): once to copy the memory of a freshly started
// program, as every game program starts, with the world reset once
// (`--fresh-memory FILE`), once to play a season, copy the memory (to
// FILE.season), reset the world and copy it again (`--played-memory FILE`).
// The symbols whose bytes differ are named in the failure. The reading of
// the symbol table and the copies is support/whole_memory.h's, which the
// screens' test (top/screen_memory_check.cpp) shares.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "club/bid_prompts.h"
#include "headless_prompts.h"
#include "platform/dos.h"
#include "records/calendar.h"
#include "records/club_records.h"
#include "records/manager_slot.h"
#include "records/random.h"
#include "records/world.h"
#include "season/new_game.h"
#include "season/season_end.h"
#include "season/team_selection.h"
#include "season/turn_end.h"
#include "setup/file_access.h"
#include "setup/world_loading.h"
#include "support/whole_memory.h"

namespace vlm2 {
namespace {

namespace fs = std::filesystem;

using test::Exclusion;
using test::MemoryBytes;

constexpr std::string_view OWN_FILE = "world_memory_check.cpp";

// Left out by name, each for its reason: the world's own.
constexpr auto& EXCLUSIONS = test::WORLD_EXCLUSIONS;

TimeOfDay fixed_clock() { return TimeOfDay{1, 2, 3, 4}; }

// A season of two managers played through from the generated data (into the
// next one in the English edition, with its rises of prices and budgets),
// its memory written to `season_file`, then the world reset.
int play_season_and_reset(const std::string& season_file) {
    const char* build_dir = std::getenv("VLM2_BUILD_DIR");
    if (!build_dir) return 3;
    const fs::path game_dir = fs::path(build_dir) / "game" / std::string(1, EDITION_LETTER);
    {
        const ScopedFileOpener opener(directory_opener(game_dir));
        HeadlessTurnPrompts turns;
        HeadlessBidPrompts bids;
        const ScopedSeam<TurnPrompts> turn_seam(turn_prompts_seam, turns);
        const ScopedSeam<BidPrompts> bid_seam(bid_prompts_seam, bids);
        reset_world();
        seed_random(4242, fixed_clock);
        const WorldLoadReport report = load_world();
        if (report.clubs_missing || report.players_missing) return 4;
        manager_count = 2;
        manager_slots[0].club = 0;
        manager_slots[1].club = LEAGUE_CLUBS - 1;
        set_starting_cash(1'000'000);
        start_new_game();
        for (long turns_taken = 0; day_type_of(calendar.day) != DayType::SeasonEnd; ++turns_taken) {
            if (turns_taken >= 200000 || manager_count <= 0) return 5;
            ManagerSlot& ms = current_slot();
            pick_computer_team(ms.club);
            ms.chairman_summons = 0;
            end_turn();
        }
        if (EDITION.id == EditionId::English) change_season();
    }
    if (!test::write_memory(season_file.c_str(), EXCLUSIONS, OWN_FILE)) return 6;
    reset_world();
    return 0;
}

// What a failed run of this program with a flag said by its exit code.
std::string run_failure(int code) {
    switch (code) {
        case 1:
            return "its memory could not be written";
        case 3:
            return "VLM2_BUILD_DIR is not set (run the tests through ctest)";
        case 4:
            return "the generated club and player data could not be loaded: build the data kit first";
        case 5:
            return "the season did not come to its end";
        case 6:
            return "the season's memory could not be written";
        default:
            return "it could not be run, or ended with code " + std::to_string(code);
    }
}

TEST(WorldMemory, EveryExclusionStillNamesAnObject) { test::expect_every_exclusion_used(EXCLUSIONS, OWN_FILE); }

TEST(WorldMemory, ResetAfterASeasonLeavesEveryByteAsAFreshProgramHasIt) {
    const test::ScratchDir scratch("world-memory");
    ASSERT_NE(std::getenv("VLM2_BUILD_DIR"), nullptr) << run_failure(3);
    ASSERT_NO_FATAL_FAILURE(test::run_fresh_and_played(scratch.path(), run_failure));
    const MemoryBytes fresh = test::read_memory(scratch.path() / "fresh.bin");
    const MemoryBytes played = test::read_memory(scratch.path() / "played.bin");
    // The register, the clubs and the players' memos are all among them.
    ASSERT_GT(fresh.size(), 100u);
    ASSERT_EQ(fresh.size(), played.size());

    // Before the reset the season has left its mark on the world and on the
    // memos.
    test::expect_marked(fresh, test::read_memory(scratch.path() / "played.bin.season"),
                        {"clubs", "daily_positions", "value_slots", "factor_ratings", "league_days_kept"}, "a season");
    test::expect_reset_like_fresh(fresh, played);
}

}  // namespace
}  // namespace vlm2

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--fresh-memory") == 0) {
        vlm2::reset_world();
        return vlm2::test::write_memory(argv[2], vlm2::EXCLUSIONS, vlm2::OWN_FILE) ? 0 : 1;
    }
    if (argc == 3 && std::strcmp(argv[1], "--played-memory") == 0) {
        const int played = vlm2::play_season_and_reset(std::string(argv[2]) + ".season");
        if (played != 0) return played;
        return vlm2::test::write_memory(argv[2], vlm2::EXCLUSIONS, vlm2::OWN_FILE) ? 0 : 1;
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
