// The world tables: the one reset against a fresh program, squad rebuild,
// and bounded reading of the fixed-width texts that come from files.
#include "records/world.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "club/bid_prompts.h"
#include "common/fixed_text.h"
#include "headless_prompts.h"
#include "platform/dos.h"
#include "records/calendar.h"
#include "records/club_records.h"
#include "records/manager_slot.h"
#include "records/random.h"
#include "season/new_game.h"
#include "season/season_end.h"
#include "season/team_selection.h"
#include "season/turn_end.h"
#include "season/turn_prompts.h"
#include "setup/file_access.h"
#include "setup/world_loading.h"
#include "support/scratch_drive.h"
#include "support/test_world.h"

namespace vlm2 {
namespace {

namespace fs = std::filesystem;

// Every registered table as name -> bytes.
using TableBytes = std::map<std::string, StateBytes>;

// Indexing the map makes an entry even for a table that adds no bytes, so such a table still
// counts by its name. Two tables of one name would share an entry.
TableBytes registered_tables() {
    TableBytes out;
    for (const WorldTable& t : world_tables()) t.add_bytes(out[std::string(t.name)]);
    return out;
}

// A freshly started program's tables, as the world-tables program writes them.
bool fresh_program_tables(const fs::path& file, TableBytes& out) {
    pid_t child = 0;
    const std::string path = file.string();
    // A writable array, because the argument list takes pointers to non-const char. The path
    // string likewise has to live until the spawn has returned.
    char program[] = VLM2_WORLD_TABLES_PROGRAM;
    char* const args[] = {program, const_cast<char*>(path.c_str()), nullptr};
    if (posix_spawn(&child, program, nullptr, nullptr, args, environ) != 0) return false;
    int status = 0;
    // Waiting for the exit ensures the file is complete before it is read. A child killed by a
    // signal fails WIFEXITED, and the dump program's own failures (1 for a file it could not open
    // or close, 2 for wrong arguments) fail the status check.
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
    std::ifstream in(file, std::ios::binary);
    uint32_t name_size = 0;
    // Each record is a 32-bit name length, the name, a 64-bit byte count and the bytes, in the
    // machine's own byte order since both programs run on the same one. The loop ends when no
    // further name length can be read.
    while (in.read(reinterpret_cast<char*>(&name_size), sizeof name_size)) {
        std::string name(name_size, '\0');
        uint64_t size = 0;
        in.read(name.data(), name_size);
        in.read(reinterpret_cast<char*>(&size), sizeof size);
        StateBytes& bytes = out[name];
        bytes.resize(size);
        in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
    }
    return !out.empty();
}

// The tables whose bytes differ, each with its first differing offset.
std::vector<std::string> differing_tables(const TableBytes& a, const TableBytes& b) {
    // Only the tables of a are walked, so one found in b alone goes unreported. The season test
    // closes that gap by first checking the number of fresh tables against the registered ones.
    std::vector<std::string> names;
    for (const auto& [name, bytes] : a) {
        const auto it = b.find(name);
        if (it == b.end()) {
            names.push_back(name + " (missing)");
            continue;
        }
        if (it->second == bytes) continue;
        // The four-iterator form stops at the end of the shorter table. If one of 4 bytes is the
        // start of one of 6, the offset given is 4.
        const auto at = std::mismatch(bytes.begin(), bytes.end(), it->second.begin(), it->second.end());
        names.push_back(name + " (from byte " + std::to_string(at.first - bytes.begin()) + ")");
    }
    return names;
}

TimeOfDay fixed_clock() { return TimeOfDay{1, 2, 3, 4}; }

// A whole season played from the generated data into the next one (with
// the new season's rises of prices, fines and budgets), then the reset: every
// registered table reads byte for byte as a freshly started program's.
TEST(World, ResetAfterASeasonGivesAFreshProgramsTables) {
    const char* build_dir = std::getenv("VLM2_BUILD_DIR");
    ASSERT_NE(build_dir, nullptr) << "VLM2_BUILD_DIR is not set (run the tests through ctest)";
    const fs::path game_dir = fs::path(build_dir) / "game" / std::string(1, EDITION_LETTER);
    const test::ScratchDrive drive("reset");
    const fs::path& scratch = drive.path();
    // A failed ASSERT returns from the test at once, so the reset sits in a destructor to leave
    // later tests a clean world on that path too.
    struct Cleanup {
        ~Cleanup() { reset_world(); }
    } cleanup;

    TableBytes fresh;
    ASSERT_TRUE(fresh_program_tables(scratch / "fresh.bin", fresh));
    // Tables sharing a name would collapse into one map entry and make this count fall short.
    ASSERT_EQ(fresh.size(), world_tables().size());

    {
        const ScopedFileOpener opener(directory_opener(game_dir));
        // The prompts are declared before the seams that refer to them, so they are destroyed
        // after them when the block ends.
        HeadlessTurnPrompts turns;
        HeadlessBidPrompts bids;
        const ScopedSeam<TurnPrompts> turn_seam(turn_prompts_seam, turns);
        const ScopedSeam<BidPrompts> bid_seam(bid_prompts_seam, bids);
        reset_world();
        // A constant seed and a constant clock keep the time of day out of the run.
        seed_random(4242, fixed_clock);
        const WorldLoadReport report = load_world();
        ASSERT_FALSE(report.clubs_missing || report.players_missing);
        manager_count = 2;
        manager_slots[0].club = 0;
        // The two managers take the first and the last league club.
        manager_slots[1].club = LEAGUE_CLUBS - 1;
        set_starting_cash(1'000'000);
        start_new_game();
        // The limit turns a season that never ends into a failure instead of a hang. The slot is
        // fetched anew on every pass because ending a turn can change whose turn it is.
        for (long turns_taken = 0; day_type_of(calendar.day) != DayType::SeasonEnd; ++turns_taken) {
            ASSERT_LT(turns_taken, 200000) << "the season never reached its last day";
            ManagerSlot& ms = current_slot();
            pick_computer_team(ms.club);
            ms.chairman_summons = 0;
            end_turn();
            // With no manager left there would be no slot to play the next turn from.
            ASSERT_GT(manager_count, 0);
        }
        if (EDITION.id == EditionId::English) change_season();
    }
    // Taken before the reset: had the season changed nothing, the comparison after the reset would
    // pass without proving anything.
    const std::vector<std::string> played = differing_tables(registered_tables(), fresh);
    for (const char* table : {"world records (clubs, players, manager slots, advertisers)", "calendar", "cups"}) {
        // The entries carry a suffix such as " (from byte 12)", so the table's name is matched as
        // a prefix.
        EXPECT_NE(
            std::find_if(played.begin(), played.end(), [&](const std::string& n) { return n.rfind(table, 0) == 0; }),
            played.end())
            << table << " should differ from a fresh program's after a season";
    }
    // Only the English edition went through change_season above, so the rises can be expected only
    // there.
    if (EDITION.id == EditionId::English) {
        for (const char* table : {"crowd fines, ticket and item prices", "computer transfer market"}) {
            EXPECT_NE(std::find_if(played.begin(), played.end(),
                                   [&](const std::string& n) { return n.rfind(table, 0) == 0; }),
                      played.end())
                << table << " should have risen with the new season";
        }
    }

    reset_world();
    const std::vector<std::string> left = differing_tables(registered_tables(), fresh);
    EXPECT_TRUE(left.empty()) << "not reset: " << ::testing::PrintToString(left);
}

TEST(World, TestWorldFillsEveryLeagueClubInItsDivision) {
    const int made = test::build_test_world();
    EXPECT_EQ(made, LEAGUE_CLUBS * 16);
    for (int d = 0; d < DIVISIONS; ++d) {
        // A division's clubs stand next to each other in the table, so its first club plus an
        // offset reaches each of them.
        const int first = test::first_club_of_division(d);
        for (int i = 0; i < EDITION.division_sizes[d]; ++i) {
            const Club& c = clubs[first + i];
            EXPECT_EQ(c.division, d);
            EXPECT_EQ(c.squad_size, 16);
            EXPECT_GE(c.reputation, EDITION.reputation_low[d]);
            EXPECT_LE(c.reputation, EDITION.reputation_high[d]);
        }
    }
}

// A player's club is stored one higher than its index: 5 means clubs[4], and 0 is left for an
// empty record. Player 30 is set before 29 to show that the squad follows record order, and the
// total of 3 shows that players 31 and 40 joined no squad.
TEST(World, RebuildSquadsSkipsEmptyAndAbroadPlayersInAscendingOrder) {
    reset_world();
    std::span<Player> p = players();
    p[30].club = 5;   // club 4
    p[31].club = -3;  // abroad
    p[29].club = 5;
    p[40].club = 0;  // empty record
    p[35].club = 1;  // club 0
    rebuild_squads();
    ASSERT_EQ(clubs[4].squad_size, 2);
    EXPECT_EQ(clubs[4].squad[0], 29);
    EXPECT_EQ(clubs[4].squad[1], 30);
    EXPECT_EQ(clubs[0].squad_size, 1);
    EXPECT_EQ(clubs[0].squad[0], 35);
    int total = 0;
    for (const Club& c : clubs) total += c.squad_size;
    EXPECT_EQ(total, 3);
}

// Forty players claim club 0, and the squad keeps the lowest-numbered SQUAD_MAX of them. The
// stored number ALL_CLUBS + 1 would index one past the last club, so that player has to be passed
// over.
TEST(World, RebuildSquadsNeverOverrunsASquadOrTrustsABadClubNumber) {
    reset_world();
    std::span<Player> p = players();
    for (int i = 0; i < 40; ++i) p[FIRST_REAL_PLAYER + i].club = 1;
    p[200].club = ALL_CLUBS + 1;  // no such club
    rebuild_squads();
    EXPECT_EQ(clubs[0].squad_size, SQUAD_MAX);
    EXPECT_EQ(clubs[0].squad[SQUAD_MAX - 1], FIRST_REAL_PLAYER + SQUAD_MAX - 1);
}

TEST(FixedText, ReadsStopAtTheFieldEvenWithoutTerminator) {
    Club c{};
    std::memset(c.name, 'A', sizeof c.name);  // no NUL anywhere in the field
    // A read running on into this field would pick up the Z and come out longer than the name
    // field.
    c.manager_name[0] = 'Z';
    EXPECT_EQ(text_of(c.name).size(), sizeof c.name);
    EXPECT_EQ(text_of(c.name), std::string(20, 'A'));
    set_text(c.formation_name, "4 4 2 with a name far too long");
    // Writing keeps the last of the 16 bytes for the NUL, so the text is cut to "4 4 2 with a na",
    // 15 characters. Reading accepts a field filled to its last byte, as the name above shows.
    EXPECT_EQ(text_of(c.formation_name).size(), sizeof c.formation_name - 1);
    EXPECT_EQ(c.formation_name[15], '\0');
}

TEST(FixedText, CaseInsensitiveComparison) {
    EXPECT_TRUE(same_text_ignoring_case("4 4 2", "4 4 2"));
    EXPECT_TRUE(same_text_ignoring_case("Sweeper", "SWEEPER"));
    // One text being the start of the other is not enough; the lengths must agree as well.
    EXPECT_FALSE(same_text_ignoring_case("Sweeper", "Sweepers"));
}

TEST(Referees, SeventeenDistinctNamesWithTheStrictnessTable) {
    const int16_t strictness[REFEREE_COUNT] = {16, 13, 11, 10, 8, 6, 5, 2, 0, -1, -3, -5, -6, -8, -10, -11, -13};
    for (int i = 0; i < REFEREE_COUNT; ++i) {
        EXPECT_EQ(REFEREES[i].strictness, strictness[i]) << i;
        EXPECT_EQ(REFEREES[i].reserved, 0);
        // Comparing only with the earlier referees covers each pair once and never a name with
        // itself.
        for (int j = 0; j < i; ++j) EXPECT_NE(text_of(REFEREES[i].name), text_of(REFEREES[j].name));
    }
}

TEST(ManagerScope, RestoresTheCurrentManager) {
    current_manager = 1;
    {
        // The inner block ends the scope's life before the last check, which then sees the value
        // its destructor put back.
        CurrentManagerScope scope(4);
        EXPECT_EQ(&current_slot(), &manager_slots[4]);
    }
    EXPECT_EQ(current_manager, 1);
}

}  // namespace
}  // namespace vlm2
