// Tactics files and the shared user-file numbering: numbers from names, the
// next free number and its wrap, listing, reading, writing, refusals.
#include "setup/tactics_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "common/fixed_text.h"
#include "editions/edition.h"
#include "platform/dos.h"
#include "records/world.h"
#include "support/scratch_dir.h"

namespace vlm2 {
namespace {

namespace fs = std::filesystem;

// The number is read from the four digits after the four-letter prefix, whatever the extension:
// "VLME9999.SVE" gives 9999, and a letter among the digits, as in "00a5", spoils the whole name.
// is_user_file_name is stricter: prefix, extension and length must all fit, so the extra digit in
// "vlme00351.for" is refused, though case is ignored.
TEST(UserFileNumbers, NumbersComeFromTheDigitsAfterThePrefix) {
    EXPECT_EQ(user_file_number_of_name("vlme0035.for"), 35);
    EXPECT_EQ(user_file_number_of_name("VLME9999.SVE"), 9999);
    EXPECT_EQ(user_file_number_of_name("vlme12"), NO_USER_FILE_NUMBER);  // shorter than the pattern
    EXPECT_EQ(user_file_number_of_name("x.for"), NO_USER_FILE_NUMBER);
    EXPECT_EQ(user_file_number_of_name("vlme00a5.for"), NO_USER_FILE_NUMBER);
    EXPECT_TRUE(is_user_file_name("VLME0035.For", "vlme", "for"));
    EXPECT_FALSE(is_user_file_name("abcd0035.for", "vlme", "for"));
    EXPECT_FALSE(is_user_file_name("vlme00351.for", "vlme", "for"));
    EXPECT_FALSE(is_user_file_name("vlme0035.mov", "vlme", "for"));
    EXPECT_EQ(make_user_file_name("vlme", 7, "set"), "vlme0007.set");
}

// next_free takes the lowest number it may give, goes one past the highest number noted, and steps
// over used numbers. With 0 to 19 and 57 noted it gives 58, not the gap at 20.
TEST(UserFileNumbers, NextFreeNumberWrapsWithoutTakingAUsedNumber) {
    UserFileNumbers n;
    EXPECT_EQ(n.next_free(0), 1);  // no files: the first new number is 1 (as for saved games)
    EXPECT_EQ(n.next_free(20), 20);
    for (int k = 0; k < 20; ++k) n.note(k);
    EXPECT_EQ(n.next_free(20), 20);
    n.note(57);
    EXPECT_EQ(n.next_free(20), 58);
    n.note(9999);
    EXPECT_EQ(n.next_free(0), 0 + 20);  // 0..19 are used
    n.note(20);
    n.note(21);
    EXPECT_EQ(n.next_free(20), 22);  // 9999 + 1 wraps to 0, raised to 20, 20 and 21 taken
    // clear has to forget the used numbers as well as the highest. With only 9999 noted the wrap
    // then lands on 0, which is free and allowed by the minimum of 0, whereas an empty set gave 1.
    n.clear();
    n.note(9999);
    EXPECT_EQ(n.next_free(0), 0);
    // 0 to 19 are still free here, but they lie below the minimum of 20, so the answer is that no
    // number is left.
    for (int k = 20; k < USER_FILE_NUMBERS; ++k) n.note(k);
    EXPECT_EQ(n.next_free(20), NO_USER_FILE_NUMBER);
}

// Every test gets an empty folder of its own as the tactics directory.
class TacticsFiles : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = scratch_.path();
        tactics_ = std::make_unique<ScopedTacticsFolder>(folder_);
        reset_world();
    }
    // Runs before the members are destroyed, and is harmless in the test that has already dropped
    // tactics_ itself.
    void TearDown() override { tactics_.reset(); }

    // Gives a formation the reader accepts: 4 + 4 + 2 outfield players and positions on the board.
    // The record is zeroed first and unused_22 set to 1, so whole-record comparisons also show
    // whether a field with no use survives.
    static Formation formation_named(const char* name, int number) {
        Formation f{};
        set_text(f.name, name);
        f.file_number = number;
        f.unused_22 = 1;
        f.defenders = 4;
        f.midfielders = 4;
        f.attackers = 2;
        // Every entry gets a place of its own, shifted by the set number, so mixed-up sets or
        // entries would show. Entry 3 of set 20 stands at x = 10 + 90 + 20 = 120, y = 20 + 57 =
        // 77.
        for (int s = 0; s < POSITION_SETS; ++s)
            for (int e = 0; e < TEAM_PLAYERS; ++e)
                f.sets[s].position[e] = {static_cast<int16_t>(10 + 30 * e + s), static_cast<int16_t>(20 + 19 * e)};
        return f;
    }

    // Writes the record's bytes as they lie in memory, directly into the folder and not through
    // the code under test. The temporary stream closes at the end of the statement, so the file is
    // complete on return.
    template <class Record>
    void put(const std::string& name, const Record& r) {
        std::ofstream(folder_ / name, std::ios::binary).write(reinterpret_cast<const char*>(&r), sizeof r);
    }

    void put_built_in_formations() {
        for (int k = 0; k < BUILT_IN_TACTICS; ++k)
            put(make_user_file_name("vlme", k, "for"), formation_named(k == 0 ? "4 4 2" : "Other", k));
    }

    // A file that cannot be opened gives an empty vector, so a size or content check on it fails
    // as well.
    std::vector<char> bytes_of(const std::string& name) {
        std::ifstream in(folder_ / name, std::ios::binary);
        return std::vector<char>(std::istreambuf_iterator<char>(in), {});
    }

    // Declared first and therefore destroyed last, after the service object that points into the
    // folder.
    test::ScratchDir scratch_{"tactics"};
    fs::path folder_;
    std::unique_ptr<ScopedTacticsFolder> tactics_;
};

TEST_F(TacticsFiles, NewNameAfterTheBuiltInFilesGetsTwenty) {
    put_built_in_formations();
    list_formation_files(0);
    EXPECT_EQ(formation_files.count, BUILT_IN_TACTICS);
    set_text(formation_files.current.name, "My Shape");
    // The slot function looks up current.name among the listed entries: 1 means a file has that
    // name and its number is reused, 0 means the name is new and gets the next free number. Either
    // way it sets the number and file name that reading, writing and deleting go by, so it must
    // follow the listing and the name.
    EXPECT_EQ(set_formation_slot_name(), 0);
    EXPECT_EQ(formation_files.current.number, 20);
    EXPECT_EQ(formation_files.file_name, "vlme0020.for");

    formation_buffer = formation_named("My Shape", 20);
    EXPECT_EQ(write_formation_file(), 1);
    EXPECT_EQ(bytes_of("vlme0020.for").size(), sizeof(Formation));

    // Listed again, the same name in other letters reuses 20 (after "Replace this file?").
    list_formation_files(0);
    set_text(formation_files.current.name, "MY SHAPE");
    EXPECT_EQ(set_formation_slot_name(), 1);
    EXPECT_EQ(formation_files.current.number, 20);
    // No entry has this name, and the new listing has seen file 20, so the number is 21.
    set_text(formation_files.current.name, "Another");
    EXPECT_EQ(set_formation_slot_name(), 0);
    EXPECT_EQ(formation_files.current.number, 21);
}

TEST_F(TacticsFiles, NumberComesFromTheFileNameAndModeTwoListsBuiltInsOnly) {
    put("vlme0003.for", formation_named("4 4 2", 3));
    put("vlme0035.for", formation_named("Odd", 7));  // the header says 7
    list_formation_files(0);
    ASSERT_EQ(formation_files.count, 2);
    bool found = false;
    for (int i = 0; i < formation_files.count; ++i)
        if (text_of(formation_files.entries[i].name) == "Odd") found = formation_files.entries[i].number == 35;
    EXPECT_TRUE(found);

    list_formation_files(LIST_BUILT_IN_ONLY);
    ASSERT_EQ(formation_files.count, 1);
    EXPECT_EQ(formation_files.entries[0].number, 3);
    // Were 35 left out of the count because it is not listed, a new name could be given a number
    // whose file already exists.
    EXPECT_EQ(formation_files.next_number, 36);  // still from every file

    // A built-in name in other letters gets the built-in number, and can be
    // neither written nor deleted.
    set_text(formation_files.current.name, "4 4 2");
    EXPECT_EQ(set_formation_slot_name(), 1);
    EXPECT_EQ(formation_files.current.number, 3);
    const std::vector<char> before = bytes_of("vlme0003.for");
    // The name differs from the one on disk, so a write that got through would change the bytes
    // compared below.
    formation_buffer = formation_named("Changed", 3);
    EXPECT_EQ(write_formation_file(), 0);
    EXPECT_EQ(delete_formation_file(), 0);
    EXPECT_EQ(bytes_of("vlme0003.for"), before);
}

TEST_F(TacticsFiles, BuiltInMovesAreNotProtected) {
    TacticMove m{};
    set_text(m.name, "Wing Run");
    // Number 4 is in the built-in range, where a formation would be refused, yet this move may be
    // both overwritten and deleted.
    m.file_number = 4;
    put("vlme0004.mov", m);
    list_move_files();
    set_text(move_files.current.name, "wing run");
    EXPECT_EQ(set_move_slot_name(), 1);
    move_buffer = m;
    move_buffer.step_count = 2;
    EXPECT_EQ(write_move_file(), 1);
    EXPECT_EQ(delete_move_file(), 1);
    EXPECT_FALSE(fs::exists(folder_ / "vlme0004.mov"));
}

TEST_F(TacticsFiles, RecordsRoundTripByteForByte) {
    TacticMove m{};
    set_text(m.name, "Corner Near");
    set_text(m.formation_name, "4 4 2");
    m.step_count = 3;
    m.involved[4] = m.involved[9] = 1;
    // The loop includes step 3, so a step_count of 3 goes with four filled steps, 0 to 3.
    for (int s = 0; s <= 3; ++s)
        for (int p = 0; p < TEAM_PLAYERS; ++p) {
            m.steps[s].x[p] = static_cast<int16_t>(300 + s * 3 + p);
            m.steps[s].y[p] = static_cast<int16_t>(10 * p);
            m.steps[s].position_set = SET_TAKING_TOP_CORNER;
        }
    // Moves player 4 at step 0 from the loop's (304, 40) to the corner flag, in keeping with the
    // corner-taking position set.
    m.steps[0].x[4] = BOARD_TOP_CORNER_FLAG.x;
    m.steps[0].y[4] = BOARD_TOP_CORNER_FLAG.y;
    put("vlme0011.set", m);

    list_set_piece_files();
    set_text(set_piece_files.current.name, "Corner Near");
    ASSERT_EQ(set_set_piece_slot_name(), 1);
    // Emptied first, so that the match below can only come from the read.
    move_buffer = TacticMove{};
    ASSERT_EQ(read_set_piece_file(), 1);  // a set piece fills the move buffer
    EXPECT_EQ(std::memcmp(&move_buffer, &m, sizeof m), 0);

    set_text(set_piece_files.current.name, "Copy");
    EXPECT_EQ(set_set_piece_slot_name(), 0);
    // The buffer goes out as it stands. Its name stays "Corner Near" and its number is not
    // updated, which is why the copy equals the first file byte for byte.
    EXPECT_EQ(write_set_piece_file(), 1);
    EXPECT_EQ(bytes_of(set_piece_files.file_name), bytes_of("vlme0011.set"));

    Formation f = formation_named("Back Three", 25);
    put("vlme0025.for", f);
    list_formation_files(0);
    set_text(formation_files.current.name, "back three");
    ASSERT_EQ(set_formation_slot_name(), 1);
    Formation loaded{};
    // Unlike the move readers, this one fills the caller's record, so the test copies it to
    // formation_buffer before writing.
    ASSERT_EQ(read_formation_file(loaded), 1);
    EXPECT_EQ(std::memcmp(&loaded, &f, sizeof f), 0);
    formation_buffer = loaded;
    EXPECT_EQ(write_formation_file(), 1);
    EXPECT_EQ(bytes_of("vlme0025.for"),
              std::vector<char>(reinterpret_cast<char*>(&f), reinterpret_cast<char*>(&f) + sizeof f));
}

TEST_F(TacticsFiles, BadFilesAreRefusedAndLeaveTheDestinationAlone) {
    Formation bad = formation_named("Eleven", 30);
    // Makes 4 + 4 + 3 = 11 outfield players, one more than a team has beside its goalkeeper.
    bad.attackers = 3;
    put("vlme0030.for", bad);
    Formation off_board = formation_named("Far", 31);
    off_board.sets[20].position[3] = {900, 10};
    put("vlme0031.for", off_board);
    std::ofstream(folder_ / "vlme0032.for", std::ios::binary) << "short";  // not even a header
    const Formation whole = formation_named("Whole", 33);
    // The header is whole, so the file is listed; only the read can find that the record is cut
    // short.
    std::ofstream(folder_ / "vlme0033.for", std::ios::binary)
        .write(reinterpret_cast<const char*>(&whole), sizeof whole - 1);  // one byte short
    std::ofstream(folder_ / "x.for") << "foreign";
    std::ofstream(folder_ / "vlme12.for") << "short name";
    std::ofstream(folder_ / "abcd0050.for") << "other prefix";

    list_formation_files(0);
    EXPECT_EQ(formation_files.count, 3);  // 30, 31, 33: the others carry no usable number
    EXPECT_EQ(formation_files.next_number, 34);

    const Formation keep = formation_named("Keep", 99);
    for (const char* name : {"Eleven", "Far", "Whole"}) {
        set_text(formation_files.current.name, name);
        // Listing goes by the header alone, so the bad files are still found by name and the
        // refusal comes from the read.
        ASSERT_EQ(set_formation_slot_name(), 1) << name;
        Formation dest = keep;
        EXPECT_EQ(read_formation_file(dest), 0) << name;
        EXPECT_EQ(std::memcmp(&dest, &keep, sizeof keep), 0) << name;
    }

    TacticMove m{};
    set_text(m.name, "Long");
    // The file has its full size, so it is the step count that gets it refused.
    m.step_count = 25;
    put("vlme0040.mov", m);
    list_move_files();
    set_text(move_files.current.name, "Long");
    ASSERT_EQ(set_move_slot_name(), 1);
    EXPECT_EQ(read_move_file(), 0);
}

TEST_F(TacticsFiles, AFailedWriteIsReported) {
    // This folder is never created, so the list is empty and the write has nowhere to go.
    const ScopedTacticsFolder missing(folder_ / "missing");
    list_move_files();
    set_text(move_files.current.name, "Nowhere");
    set_move_slot_name();
    EXPECT_EQ(write_move_file(), 0);
    EXPECT_EQ(read_move_file(), 0);
}

TEST_F(TacticsFiles, TheListStopsAtAHundredButNumbersCountOn) {
    // Makes 110 files, 20 to 129, each a bare header, which is enough for listing. Numbers must be
    // noted even after the list is full, or a new file could take the number of one that was not
    // listed.
    for (int k = 20; k < 130; ++k) put(make_user_file_name("vlme", k, "mov"), TacticsFileHeader{"M", k});
    put("vlme9999.mov", TacticsFileHeader{"Last", 9999});
    list_move_files();
    EXPECT_EQ(move_files.count, TACTICS_LIST_MAX);
    EXPECT_EQ(move_files.next_number, 130);  // 9999 + 1 wraps to 0, raised to 20, then past the used ones
}

// The default services go through the DOS services of drive C:, the game
// directory, whatever the process's current directory is.
TEST_F(TacticsFiles, DefaultServicesUseTheGameDirectoryNotTheCurrentOne) {
    put_built_in_formations();
    put("VLME0035.FOR", formation_named("Upper", 35));  // DOS names ignore case
    // The files are already in place, since put does not go through the services.
    tactics_.reset();                                   // the default services
    struct Elsewhere {                                  // drive C: on the folder, the process in another directory
        // Initialised before the constructor body runs, so it holds the directory from before the
        // change.
        fs::path started_in = fs::current_path();
        explicit Elsewhere(const fs::path& game) {
            platform::dos_map_drive(3, game);
            fs::current_path(::testing::TempDir());
        }
        // Runs even when an ASSERT leaves the test early, so later tests get back their directory
        // and an unmapped drive C:.
        ~Elsewhere() {
            fs::current_path(started_in);
            platform::dos_map_drive(3, {});
        }
    } elsewhere(folder_);

    list_formation_files(0);
    EXPECT_EQ(formation_files.count, BUILT_IN_TACTICS + 1);
    EXPECT_EQ(formation_files.next_number, 36);
    set_text(formation_files.current.name, "upper");
    ASSERT_EQ(set_formation_slot_name(), 1);
    Formation loaded{};
    EXPECT_EQ(read_formation_file(loaded), 1);
    EXPECT_EQ(text_of(loaded.name), "Upper");

    // The record carries number 0, a built-in one, yet the write succeeds as file 36: the slot's
    // number decides, not the record's.
    formation_buffer = formation_named("Mine", 0);
    set_text(formation_files.current.name, "Mine");
    ASSERT_EQ(set_formation_slot_name(), 0);
    ASSERT_EQ(write_formation_file(), 1);
    EXPECT_EQ(bytes_of("vlme0036.for").size(), sizeof(Formation));
    EXPECT_FALSE(fs::exists(folder_ / "vlme0036.fo~"));
    EXPECT_EQ(delete_formation_file(), 1);
    EXPECT_FALSE(fs::exists(folder_ / "vlme0036.for"));
}

// The data kit's built-in files, when the build has made them.
TEST(BuiltInTactics, DataKitFilesLoadBackByteForByte) {
    const char* build = std::getenv("VLM2_BUILD_DIR");
    const fs::path game = fs::path(build ? build : ".") / "game" / std::string(1, EDITION_LETTER);
    // Without the built files the test is skipped, not failed.
    if (!fs::exists(game / "vlme0000.for")) GTEST_SKIP() << "no data kit output in " << game;
    const ScopedTacticsFolder tactics(game);
    reset_world();

    list_formation_files(LIST_BUILT_IN_ONLY);
    EXPECT_EQ(formation_files.count, BUILT_IN_TACTICS);
    for (const char* name :
         {"4 4 2", "4 3 3", "4 2 4", "5 3 2", "3 5 2", "5 2 3", "4 5 1", "3 4 3", "5 4 1", "3 6 1"}) {
        set_text(formation_files.current.name, name);
        ASSERT_EQ(set_formation_slot_name(), 1) << name;
        Formation f{};
        ASSERT_EQ(read_formation_file(f), 1) << name;
        // Characters 0, 2 and 4 of the name are the digits, so "4 3 3" must match 4 * 100 + 3 * 10
        // + 3 = 433.
        EXPECT_EQ(f.defenders * 100 + f.midfielders * 10 + f.attackers,
                  (name[0] - '0') * 100 + (name[2] - '0') * 10 + (name[4] - '0'));
        // The set-piece rules hold already in the shipped positions.
        Formation enforced = f;
        int16_t x[TEAM_PLAYERS] = {}, y[TEAM_PLAYERS] = {};
        // Works on a copy; if any position broke a rule it would be moved and the comparison would
        // fail.
        enforce_set_piece_positions(enforced, x, y, 0);
        EXPECT_EQ(std::memcmp(&enforced, &f, sizeof f), 0) << name;
        std::ifstream in(game / formation_files.file_name, std::ios::binary);
        std::vector<char> raw((std::istreambuf_iterator<char>(in)), {});
        ASSERT_EQ(raw.size(), sizeof f);
        EXPECT_EQ(std::memcmp(raw.data(), &f, sizeof f), 0);
    }
    // Both readers fill move_buffer, so one loop serves moves and set pieces; the list function
    // tells which file list and slot function belong to the pass.
    for (auto [list, read] :
         {std::pair{&list_move_files, &read_move_file}, std::pair{&list_set_piece_files, &read_set_piece_file}}) {
        list();
        TacticsFileList& files = list == &list_move_files ? move_files : set_piece_files;
        // Guards against an empty list, with which the loop below would check nothing.
        EXPECT_GT(files.count, 0);
        for (int i = 0; i < files.count; ++i) {
            files.current = files.entries[i];
            ASSERT_EQ(list == &list_move_files ? set_move_slot_name() : set_set_piece_slot_name(), 1);
            EXPECT_EQ(read(), 1) << text_of(files.entries[i].name);
            TacticMove normalised = move_buffer;
            // Normalising a copy must change nothing, which shows the shipped steps are already in
            // normal form.
            normalise_move_steps(normalised);
            EXPECT_EQ(std::memcmp(&normalised, &move_buffer, sizeof normalised), 0) << text_of(files.entries[i].name);
        }
    }
}

}  // namespace
}  // namespace vlm2
