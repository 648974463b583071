// Custom data sets over the data kit's world: a set saved and loaded back
// byte for byte, the squads kept, the numbering and listing of set files,
// damaged or foreign files refused with the world untouched, and a save that
// cannot be written leaving the earlier file whole.
#include "setup/custom_data.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "common/fixed_text.h"
#include "records/club_records.h"
#include "records/nationalities.h"
#include "records/world.h"
#include "setup/file_access.h"
#include "setup/slot_copies.h"
#include "setup/world_loading.h"
#include "support/scratch_drive.h"

namespace vlm2 {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

fs::path kit_directory() {
    const char* build = std::getenv("VLM2_BUILD_DIR");
    return fs::path(build ? build : ".") / "game" / std::string(1, EDITION_LETTER);
}

// The player and club tables as bytes.
Bytes world_bytes() {
    const auto p = std::as_bytes(players());
    Bytes b(reinterpret_cast<const uint8_t*>(p.data()), reinterpret_cast<const uint8_t*>(p.data()) + p.size());
    const auto* c = reinterpret_cast<const uint8_t*>(clubs.data());
    b.insert(b.end(), c, c + sizeof clubs);
    return b;
}

class CustomData : public ::testing::Test {
protected:
    void SetUp() override {
        reset_world();
        const ScopedFileOpener kit(directory_opener(kit_directory()));
        const WorldLoadReport r = load_world();
        ASSERT_FALSE(r.clubs_missing || r.clubs_short || r.players_missing || r.players_short);
    }
    void TearDown() override { reset_world(); }
    Bytes read(const std::string& name) const {
        std::ifstream in(scratch_.path() / name, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    void write(const std::string& name, const Bytes& bytes) const {
        std::ofstream out(scratch_.path() / name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // A set file holding only a header named `name`.
    void write_set_header(int number, const std::string& name) const {
        CustomDataHeader h{};
        set_text(h.name, name);
        h.number = 7777;  // the listing takes the number from the file name
        Bytes b(sizeof h);
        std::memcpy(b.data(), &h, sizeof h);
        write(custom_data_file_name(number), b);
    }
    int save_as(const char* name) {
        list_custom_data();
        set_text(current_custom_header.name, name);
        set_custom_slot_name();
        return save_custom_data();
    }
    int load_named(const char* name) {
        list_custom_data();
        set_text(current_custom_header.name, name);
        EXPECT_EQ(set_custom_slot_name(), 1) << name;
        return load_custom_data();
    }
    // The first player of a league club's squad.
    static Player& squad_player(int club) { return players()[static_cast<std::size_t>(clubs[club].squad[0])]; }

    test::ScratchDrive scratch_{"custom-data"};
};

TEST_F(CustomData, ASetRoundTripsByteForByteAndKeepsTheSquads) {
    const int club = LEAGUE_CLUBS - 1;
    set_text(clubs[club].name, "Renamed Town FC");
    set_text(clubs[club].manager_name, "Ann Other");
    set_text(clubs[club].ground_name, "The New Ground");
    Player& p = squad_player(club);
    const int record = clubs[club].squad[0];
    set_text(p.first_name, "Zed");
    set_text(p.surname, "Quill");
    p.age = 39;
    p.set_skill(SKILL_KEEPING, 1);
    p.set_skill(SKILL_BALL_CONTROL, 99);
    p.character = 39;
    p.nationality = NATIONALITIES - 1;
    const Bytes edited = world_bytes();

    ASSERT_EQ(save_as("Set1"), CUSTOM_DATA_OK);
    EXPECT_EQ(current_custom_header.number, 1);  // the first set of an empty directory
    const Bytes file = read(custom_data_file_name(1));
    ASSERT_EQ(file.size(), CUSTOM_DATA_FILE_BYTES);

    // Back to the data files, then the set over them.
    {
        const ScopedFileOpener kit(directory_opener(kit_directory()));
        load_world();
    }
    ASSERT_NE(world_bytes(), edited);
    const auto squads_before = clubs;
    ASSERT_EQ(load_named("SET1"), CUSTOM_DATA_OK) << last_custom_data_refusal();
    EXPECT_EQ(world_bytes(), edited);
    EXPECT_EQ(text_of(players()[static_cast<std::size_t>(record)].surname), "Quill");
    for (int c = 0; c < ALL_CLUBS; ++c) {
        ASSERT_EQ(clubs[c].squad_size, squads_before[c].squad_size) << c;
        EXPECT_EQ(0, std::memcmp(clubs[c].squad, squads_before[c].squad, sizeof clubs[c].squad)) << c;
    }
    // Saved again, the loaded set gives the same file.
    ASSERT_EQ(save_as("Set1"), CUSTOM_DATA_OK);
    EXPECT_EQ(current_custom_header.number, 1);
    EXPECT_EQ(read(custom_data_file_name(1)), file);
}

TEST_F(CustomData, ALoadKeepsEveryPlayersClubAndLoanOwner) {
    ASSERT_EQ(save_as("Moves"), CUSTOM_DATA_OK);
    Bytes file = read(custom_data_file_name(1));
    auto set = std::make_unique<CustomDataFile>();
    std::memcpy(static_cast<void*>(set.get()), file.data(), file.size());
    const int record = clubs[0].squad[0];
    set->players[static_cast<std::size_t>(record)].club = 5;
    set->players[static_cast<std::size_t>(record)].loan_owner = 3;
    std::memcpy(file.data(), set.get(), file.size());
    const Bytes before = world_bytes();
    ASSERT_EQ(take_in_custom_data(file), CUSTOM_DATA_OK);
    EXPECT_EQ(world_bytes(), before);
}

TEST_F(CustomData, SetsAreNumberedAndListedLikeSavedGames) {
    // The first set gets 1; a name in other letter case reuses its number;
    // the built-in set is never a file.
    write_set_header(4, "Alpha");
    write_set_header(9, "Beta\x7f");
    write("vlme00x1.usr", Bytes(20));                                 // no number in the name
    write("vlme0012.usr", Bytes(19));                                 // shorter than a header
    write(replacement_name_of(custom_data_file_name(3)), Bytes(20));  // not a set's name
    list_custom_data();
    ASSERT_EQ(custom_data_count, 3);
    EXPECT_EQ(text_of(custom_data_list[0].name), "Default");
    EXPECT_EQ(custom_data_list[0].number, -1);
    EXPECT_EQ(next_custom_number, 10);
    struct Case {
        const char* name;
        int found, number;
    };
    const Case cases[] = {{"ALPHA", 1, 4}, {"beta\x7f", 1, 9}, {"Gamma", 0, 10}, {"default", 0, 10}};
    for (const Case& c : cases) {
        set_text(current_custom_header.name, c.name);
        EXPECT_EQ(set_custom_slot_name(), c.found) << c.name;
        EXPECT_EQ(current_custom_header.number, c.number) << c.name;
    }
    // A header's name without its NUL is cut inside its field.
    CustomDataHeader h{};
    std::memset(h.name, 'N', sizeof h.name);
    Bytes b(sizeof h);
    std::memcpy(b.data(), &h, sizeof h);
    write(custom_data_file_name(20), b);
    list_custom_data();
    EXPECT_EQ(text_of(custom_data_list[3].name), std::string(15, 'N'));
}

TEST_F(CustomData, TheListStopsAtAHundredEntriesWhileEveryFileCounts) {
    for (int n = 1; n <= 101; ++n) write_set_header(n, "Set " + std::to_string(n));
    list_custom_data();
    EXPECT_EQ(custom_data_count, CUSTOM_DATA_ENTRIES);
    EXPECT_EQ(next_custom_number, 102);
    // Past the last number the count wraps and takes the first free one.
    write_set_header(9999, "Last");
    write_set_header(0, "Zero");
    list_custom_data();
    EXPECT_EQ(next_custom_number, 102);
}

TEST_F(CustomData, DeletingRemovesOnlyTheSetsFile) {
    write_set_header(2, "Gone");
    write_set_header(3, "Kept");
    list_custom_data();
    set_text(current_custom_header.name, "gone");
    ASSERT_EQ(set_custom_slot_name(), 1);
    EXPECT_TRUE(delete_custom_data());
    EXPECT_FALSE(fs::exists(scratch_.path() / custom_data_file_name(2)));
    EXPECT_TRUE(fs::exists(scratch_.path() / custom_data_file_name(3)));
    EXPECT_FALSE(delete_custom_data());
}

TEST_F(CustomData, ADamagedOrForeignFileIsRefusedWithTheWorldUntouched) {
    ASSERT_EQ(save_as("Sound"), CUSTOM_DATA_OK);
    const Bytes sound = read(custom_data_file_name(1));
    const std::size_t real = static_cast<std::size_t>(clubs[0].squad[0]);
    struct Case {
        const char* why;
        std::function<void(Bytes&, CustomDataFile&)> damage;
    };
    const std::size_t other_editions[] = {209'246, 189'122, 204'392};
    std::vector<Case> cases = {
        {"length", [](Bytes& b, CustomDataFile&) { b.pop_back(); }},
        {"length", [](Bytes& b, CustomDataFile&) { b.push_back(0); }},
        {"length", [](Bytes& b, CustomDataFile&) { b.clear(); }},
        {"set name", [](Bytes&, CustomDataFile& f) { std::memset(f.header.name, 'A', sizeof f.header.name); }},
        {"set number", [](Bytes&, CustomDataFile& f) { f.header.number = 10000; }},
        {"player name", [real](Bytes&, CustomDataFile& f) { std::memset(f.players[real].surname, 'x', 14); }},
        {"player name", [](Bytes&, CustomDataFile& f) { std::memset(f.players[0].first_name, 'x', 14); }},
        {"player nationality", [](Bytes&, CustomDataFile& f) { f.players[3].nationality = NATIONALITIES; }},
        {"player character", [real](Bytes&, CustomDataFile& f) { f.players[real].character = 40; }},
        {"player age", [real](Bytes&, CustomDataFile& f) { f.players[real].age = CUSTOM_AGE_LOWEST - 1; }},
        {"player age", [real](Bytes&, CustomDataFile& f) { f.players[real].age = CUSTOM_AGE_HIGHEST + 1; }},
        {"player skill", [real](Bytes&, CustomDataFile& f) { f.players[real].skills[SKILL_PASSING - 1] = 0; }},
        {"player skill", [real](Bytes&, CustomDataFile& f) { f.players[real].skills[SKILL_PACE - 1] = 100; }},
        {"club name", [](Bytes&, CustomDataFile& f) { std::memset(f.clubs[LEAGUE_CLUBS - 1].ground_name, 'G', 19); }},
        {"club name", [](Bytes&, CustomDataFile& f) { std::memset(f.clubs[0].manager_name, 'M', 20); }},
    };
    for (const std::size_t size : other_editions)
        if (size != CUSTOM_DATA_FILE_BYTES)
            cases.push_back({"length", [size](Bytes& b, CustomDataFile&) { b.resize(size); }});
    // Edited in the world first, so that a load that wrongly took anything
    // in would show.
    set_text(clubs[0].name, "Before The Load");
    squad_player(0).age = 30;
    const Bytes before = world_bytes();
    for (const Case& c : cases) {
        auto set = std::make_unique<CustomDataFile>();
        std::memcpy(static_cast<void*>(set.get()), sound.data(), sound.size());
        Bytes bytes = sound;
        c.damage(bytes, *set);
        if (bytes.size() == sound.size()) std::memcpy(bytes.data(), set.get(), bytes.size());
        write(custom_data_file_name(1), bytes);
        // By its number: a damaged header need not list under its name.
        current_custom_header.number = 1;
        EXPECT_EQ(load_custom_data(), CUSTOM_DATA_REFUSED) << c.why;
        EXPECT_EQ(last_custom_data_refusal(), c.why);
        EXPECT_EQ(world_bytes(), before) << c.why;
    }
    // A set that went missing since the listing cannot be read.
    list_custom_data();
    set_text(current_custom_header.name, "Sound");
    ASSERT_EQ(set_custom_slot_name(), 1);
    fs::remove(scratch_.path() / custom_data_file_name(1));
    EXPECT_EQ(load_custom_data(), CUSTOM_DATA_FILE_FAILED);
    EXPECT_EQ(world_bytes(), before);
}

TEST_F(CustomData, ASaveThatCannotBeWrittenLeavesTheEarlierFileWhole) {
    ASSERT_EQ(save_as("Kept"), CUSTOM_DATA_OK);
    const Bytes first = read(custom_data_file_name(1));
    // The temporary name taken by a folder: the new file cannot be made.
    fs::create_directory(scratch_.path() / replacement_name_of(custom_data_file_name(1)));
    set_text(clubs[0].name, "Not Saved");
    EXPECT_EQ(save_as("Kept"), CUSTOM_DATA_FILE_FAILED);
    EXPECT_EQ(read(custom_data_file_name(1)), first);
}

}  // namespace
}  // namespace vlm2
