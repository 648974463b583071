// Saved games: the round trip of every block, player and temporary file;
// slot numbering and choice by name; deletion; damaged files refused with
// the world and the temporary files untouched; a failed save keeps the old
// file and tells the user.
#include "setup/saved_game.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

#include "club/commercial_income.h"
#include "club/squad_membership.h"
#include "common/fixed_text.h"
#include "platform/dos.h"
#include "season/calendar.h"
#include "season/club_records.h"
#include "season/manager_slot.h"
#include "season/random.h"
#include "season/resume_game.h"
#include "season/season_harness.h"
#include "setup/history_files.h"
#include "setup/progress_box.h"
#include "setup/save_blocks.h"
#include "setup/slot_copies.h"
#include "support/test_world.h"

namespace vlm2 {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

class MessageRecorder : public ProgressBoxDrawer {
public:
    void set_busy_pointer(bool busy) override { busy_ = busy; }
    void draw_box(std::string_view title) override { titles.emplace_back(title); }
    void draw_bar(int) override {}
    void show_message(std::string_view text) override { messages.emplace_back(text); }
    bool busy_ = false;
    std::vector<std::string> titles;
    std::vector<std::string> messages;
};

// Everything a load may replace, as bytes.
struct WorldSnapshot {
    Bytes blocks;
    Bytes players;
    Bytes play_off_draws;  // whole, with the tie counts the file does not keep
    bool operator==(const WorldSnapshot&) const = default;
};
WorldSnapshot snapshot() {
    WorldSnapshot s;
    gather_save_block_values();
    const auto* po = reinterpret_cast<const uint8_t*>(play_offs.data());
    s.play_off_draws.assign(po, po + sizeof(play_offs));
    s.blocks.resize(save_blocks_bytes());
    copy_blocks_out(std::as_writable_bytes(std::span<uint8_t>(s.blocks)));
    const auto p = std::as_bytes(players());
    s.players.assign(reinterpret_cast<const uint8_t*>(p.data()), reinterpret_cast<const uint8_t*>(p.data()) + p.size());
    return s;
}

// Fills every saved table and the players with bytes from `seed`, then puts
// the counts a load checks within their ranges.
void scramble_world(unsigned seed) {
    std::mt19937 rng(seed);
    for (const SaveBlock& b : save_blocks())
        for (const SavePiece& p : b.pieces)
            if (p.data)
                for (std::size_t i = 0; i < p.bytes; ++i) p.data[i] = static_cast<std::byte>(rng());
    for (Player& pl : players()) {
        auto* raw = reinterpret_cast<uint8_t*>(&pl);
        for (std::size_t i = 0; i < sizeof(Player); ++i) raw[i] = static_cast<uint8_t>(rng());
    }
    // The indices a load checks: managers' clubs, squads and list entries.
    for (std::size_t m = 0; m < manager_slots.size(); ++m) manager_slots[m].club = static_cast<int32_t>(m);
    for (Club& c : clubs) {
        c.squad_size = static_cast<uint8_t>(rng() % (SQUAD_MAX + 1));
        for (int16_t& p : c.squad) p = static_cast<int16_t>(rng() % PLAYERS);
    }
    for (int32_t& p : transfer_list.players) p = static_cast<int32_t>(rng() % PLAYERS);
    for (int32_t& p : loan_list.players) p = static_cast<int32_t>(rng() % PLAYERS);
    manager_count = 2 + static_cast<int>(seed % 3);
    current_manager = 1;
    transfer_list.count = static_cast<int32_t>(rng() % PLAYER_LIST_CAPACITY);
    loan_list.count = static_cast<int32_t>(rng() % PLAYER_LIST_CAPACITY);
    transfer_news_count = static_cast<int32_t>(rng() % TRANSFER_NEWS_CAPACITY);
    match_day_count = static_cast<int32_t>(rng() % DAY_TYPE_ENTRIES);
    // The file keeps one play-off counter for all divisions.
    gather_save_block_values();
    scatter_save_block_values();
}

// A history file: mostly zeros and small counts, as the real ones are.
Bytes history_bytes(std::size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    Bytes b(n);
    for (auto& x : b) x = static_cast<uint8_t>(rng() % 5 == 0 ? rng() % 40 : 0);
    return b;
}

class SavedGame : public ::testing::Test {
protected:
    void SetUp() override {
        char name[] = "/tmp/vlm2-saves-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        dir_ = name;
        platform::dos_map_drive(3, dir_);
        test::build_test_world();
        manager_count = 1;
        current_manager = 0;
        reset_saved_games();
        previous_drawer_ = set_progress_box_drawer(&recorder_);
    }
    void TearDown() override {
        set_progress_box_drawer(previous_drawer_);
        platform::dos_map_drive(3, {});
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    fs::path file(const std::string& name) const { return dir_ / name; }
    Bytes read(const std::string& name) const {
        std::ifstream in(file(name), std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    void write(const std::string& name, const Bytes& bytes) const {
        std::ofstream out(file(name), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // A listed game: a bare header under the slot's name.
    void write_header_file(int slot, const char* game_name, std::size_t bytes = sizeof(SaveHeader)) const {
        SaveHeader h{};
        set_text(h.game_name, game_name);
        h.slot = 4321;  // the listing takes the number from the name
        Bytes b(bytes);
        std::memcpy(b.data(), &h, std::min(bytes, sizeof h));
        write(slot_file_name(SlotFile::SavedGame, slot), b);
    }
    void write_temp_files(unsigned seed) const {
        write(player_history_file_name(), history_bytes(250'000, seed));
        write(team_history_file_name(), history_bytes(45'600, seed + 1));
        write(match_file_name(), history_bytes(120'000, seed + 2));
    }
    std::vector<Bytes> temp_files() const {
        return {read(player_history_file_name()), read(team_history_file_name()), read(match_file_name())};
    }
    std::vector<Bytes> slot_files() const {
        return {read(slot_file_name(SlotFile::SavedGame)), read(slot_file_name(SlotFile::PlayerHistory)),
                read(slot_file_name(SlotFile::TeamHistory)), read(slot_file_name(SlotFile::Matches))};
    }
    // Saves the current world as `name` into a fresh slot.
    void save_as(const char* name) {
        list_saved_games();
        set_text(current_save_header.game_name, name);
        set_text(current_save_header.team_name, "Test Club");
        current_save_header.day = calendar.day;
        current_save_header.season = 0;
        ASSERT_EQ(set_save_slot_names(), 0);
        ASSERT_EQ(save_game(), 1);
    }

    fs::path dir_;
    MessageRecorder recorder_;
    ProgressBoxDrawer* previous_drawer_ = nullptr;
};

TEST_F(SavedGame, RoundTripRestoresEveryBlockPlayerAndTemporaryFile) {
    scramble_world(1);
    calendar.day = 150;
    write_temp_files(10);
    const WorldSnapshot saved = snapshot();
    const std::vector<Bytes> saved_temps = temp_files();
    save_as("Half Season");

    EXPECT_EQ(current_save_number(), 1);
    EXPECT_EQ(fs::file_size(file(slot_file_name(SlotFile::SavedGame))), saved_game_bytes());
    if (EDITION.id == EditionId::English) {
        EXPECT_EQ(saved_game_bytes(), 1'347'636u);
    }
    for (SlotFile f : {SlotFile::PlayerHistory, SlotFile::TeamHistory, SlotFile::Matches})
        EXPECT_TRUE(fs::exists(file(slot_file_name(f)))) << slot_file_name(f);
    EXPECT_TRUE(recorder_.messages.empty());
    const std::vector<Bytes> first_files = slot_files();

    scramble_world(2);
    ASSERT_NE(snapshot(), saved);
    for (const std::string& n : {player_history_file_name(), team_history_file_name(), match_file_name()})
        fs::remove(file(n));

    ASSERT_EQ(load_game(), 1);
    EXPECT_TRUE(snapshot() == saved);
    EXPECT_EQ(text_of(current_save_header.game_name), "Half Season");
    EXPECT_EQ(current_save_header.day, 150);
    ASSERT_EQ(copy_slot_files(SLOT_COPY_LOAD), SLOT_COPY_OK);
    EXPECT_TRUE(temp_files() == saved_temps);

    // Saving the loaded game again gives the same four files.
    ASSERT_EQ(save_game(), 1);
    EXPECT_TRUE(slot_files() == first_files);
}

TEST_F(SavedGame, CommercialOptionIsWrittenTwiceAndReadBack) {
    commercial_game_option = 1;
    write_temp_files(3);
    save_as("Twice");
    const Bytes sve = read(slot_file_name(SlotFile::SavedGame));
    std::size_t at = sizeof(SaveHeader) + std::size_t{PLAYERS} * sizeof(Player);
    std::vector<std::size_t> offsets;
    for (const SaveBlock& b : save_blocks()) {
        if (b.entry == 55 || b.entry == 76) offsets.push_back(at);
        at += b.bytes();
    }
    ASSERT_EQ(offsets.size(), 2u);
    EXPECT_EQ(sve[offsets[0]], 1);
    EXPECT_EQ(sve[offsets[1]], 1);
    commercial_game_option = 0;
    ASSERT_EQ(load_game(), 1);
    EXPECT_EQ(commercial_game_option, 1);
}

TEST_F(SavedGame, SlotNumbering) {
    struct Case {
        const char* what;
        std::vector<int> slots;
        int next;
    };
    const std::vector<Case> cases = {
        {"no saves", {}, 1},
        {"saves 3 and 7", {3, 7}, 8},
        {"a save numbered 9999", {9999}, 0},
        {"9999 with 0 taken", {0, 9999}, 1},
    };
    for (const Case& c : cases) {
        for (const auto& e : fs::directory_iterator(dir_)) fs::remove(e.path());
        for (int s : c.slots) write_header_file(s, "Some Game");
        list_saved_games();
        EXPECT_EQ(save_directory_count, static_cast<int32_t>(c.slots.size())) << c.what;
        EXPECT_EQ(next_save_number, c.next) << c.what;
        set_text(current_save_header.game_name, "A New Name");
        EXPECT_EQ(set_save_slot_names(), 0) << c.what;
        EXPECT_EQ(current_save_number(), c.next) << c.what;
    }
    EXPECT_EQ(slot_file_name(SlotFile::Matches, 1), std::string("vlm") + EDITION_LETTER + "0001.mch");
}

TEST_F(SavedGame, NameInOtherLetterCaseReusesItsSlot) {
    write_header_file(3, "Cup Run");
    write_header_file(12, "league title");
    list_saved_games();
    set_text(current_save_header.game_name, "LEAGUE TITLE");
    EXPECT_EQ(set_save_slot_names(), 1);
    EXPECT_EQ(current_save_number(), 12);  // the number of the file's name, not its header's
    EXPECT_EQ(slot_file_name(SlotFile::SavedGame), std::string("vlm") + EDITION_LETTER + "0012.sve");
}

TEST_F(SavedGame, ListingStaysWithinBoundsAndSkipsOddFiles) {
    for (int s = 1; s <= 200; ++s) write_header_file(s, "Many");
    const std::string p = std::string("vlm") + EDITION_LETTER;
    write(p + "ab12.sve", Bytes(48, 'x'));    // slot characters that are not digits
    write_header_file(300, "Too Short", 20);  // no whole header
    SaveHeader unbounded{};
    std::memset(&unbounded, 'A', sizeof unbounded);  // names without a terminator
    Bytes b(sizeof unbounded);
    std::memcpy(b.data(), &unbounded, sizeof unbounded);
    write(p + "0250.sve", b);
    list_saved_games();
    EXPECT_EQ(save_directory_count, SAVE_DIRECTORY_ENTRIES);
    EXPECT_EQ(next_save_number, 251);
    for (int i = 0; i < save_directory_count; ++i) {
        EXPECT_LT(text_of(save_directory[i].game_name).size(), std::size_t{SAVE_GAME_NAME_BYTES});
        EXPECT_LT(text_of(save_directory[i].team_name).size(), std::size_t{SAVE_TEAM_NAME_BYTES});
    }
}

TEST_F(SavedGame, DeletingASlotPassesOverAMissingCopy) {
    current_save_header.slot = 4;
    for (SlotFile f : {SlotFile::PlayerHistory, SlotFile::TeamHistory, SlotFile::SavedGame})
        write(slot_file_name(f), Bytes(10, 1));
    write_header_file(5, "Other");
    EXPECT_EQ(delete_save_slot(), 3);
    for (SlotFile f : {SlotFile::PlayerHistory, SlotFile::TeamHistory, SlotFile::SavedGame, SlotFile::Matches})
        EXPECT_FALSE(fs::exists(file(slot_file_name(f))));
    EXPECT_TRUE(fs::exists(file(slot_file_name(SlotFile::SavedGame, 5))));
}

TEST_F(SavedGame, DamagedFilesAreRefusedAndChangeNothing) {
    write_temp_files(20);
    save_as("Good Game");
    const Bytes good = read(slot_file_name(SlotFile::SavedGame));
    const Bytes good_mch = read(slot_file_name(SlotFile::Matches));
    const std::size_t blocks_at = sizeof(SaveHeader) + std::size_t{PLAYERS} * sizeof(Player);

    auto with_int32 = [](Bytes b, std::size_t at, int32_t v) {
        std::memcpy(b.data() + at, &v, 4);
        return b;
    };
    auto with_int16 = [](Bytes b, std::size_t at, int16_t v) {
        std::memcpy(b.data() + at, &v, 2);
        return b;
    };
    auto with_byte = [](Bytes b, std::size_t at, int v) {
        b[at] = static_cast<uint8_t>(v);
        return b;
    };
    // Where a block starts in the file.
    auto block_at = [blocks_at](int entry) {
        std::size_t at = blocks_at;
        for (int e = 0; e < entry; ++e) at += save_blocks()[static_cast<std::size_t>(e)].bytes();
        return at;
    };
    struct Case {
        const char* what;
        Bytes sve;
        Bytes mch;
    };
    Bytes truncated(good.begin(), good.end() - 1000);
    Bytes longer = good;
    longer.push_back(0);
    Bytes foreign(4096, 0x5A);
    std::memcpy(foreign.data(), "PAK2", 4);
    const std::vector<Case> cases = {
        {"truncated", truncated, good_mch},
        {"one byte too long", longer, good_mch},
        {"foreign", foreign, good_mch},
        {"empty", {}, good_mch},
        {"wrong trailer", with_int32(good, good.size() - 4, 0x12345679), good_mch},
        {"no managers", with_int32(good, blocks_at, 0), good_mch},
        {"nine managers", with_int32(good, blocks_at, 9), good_mch},
        {"header slot out of range", with_int32(good, 44, 10000), good_mch},
        {"manager's club out of range", with_int32(good, block_at(2), LEAGUE_CLUBS), good_mch},
        {"squad of 29", with_byte(good, block_at(10) + offsetof(Club, squad_size), SQUAD_MAX + 1), good_mch},
        {"squad entry out of range", with_int16(good, block_at(10) + offsetof(Club, squad), -1), good_mch},
        {"listed player out of range", with_int32(with_int32(good, block_at(50), 1), block_at(49), PLAYERS), good_mch},
        {"header day out of range", with_int32(good, 36, -3), good_mch},
        {"copy chunk length zero", good, with_int32(good_mch, 8, 0)},
        {"copy chunk length negative", good, with_int32(good_mch, 8, -20)},
        {"copy chunk length over the limit", good, with_int32(good_mch, 8, 400'000)},
        {"copy source length zero", good, with_int32(good_mch, 4, 0)},
        {"copy missing", good, {}},
    };

    scramble_world(5);
    write_temp_files(40);
    const WorldSnapshot running = snapshot();
    const std::vector<Bytes> temps = temp_files();
    const int slot = current_save_number();
    for (const Case& c : cases) {
        write(slot_file_name(SlotFile::SavedGame), c.sve);
        if (c.mch.empty())
            fs::remove(file(slot_file_name(SlotFile::Matches)));
        else
            write(slot_file_name(SlotFile::Matches), c.mch);
        EXPECT_EQ(load_game(), 0) << c.what;
        EXPECT_TRUE(snapshot() == running) << c.what;
        EXPECT_EQ(current_save_number(), slot) << c.what;
        EXPECT_EQ(copy_slot_files(SLOT_COPY_LOAD), c.mch == good_mch ? SLOT_COPY_OK : SLOT_COPY_DAMAGED) << c.what;
        if (c.mch != good_mch) {
            EXPECT_TRUE(temp_files() == temps) << c.what;
        }
        write_temp_files(40);
    }
    fs::remove(file(slot_file_name(SlotFile::SavedGame)));
    EXPECT_EQ(load_game(), 0);
}

TEST_F(SavedGame, FailedSaveKeepsTheOldFileAndSaysSo) {
    write_temp_files(30);
    save_as("Keep Me");
    const Bytes before = read(slot_file_name(SlotFile::SavedGame));
    // The replacement cannot be created: a directory stands in its place.
    fs::create_directory(file(replacement_name_of(slot_file_name(SlotFile::SavedGame))));
    scramble_world(9);
    EXPECT_EQ(save_game(), 0);
    EXPECT_EQ(read(slot_file_name(SlotFile::SavedGame)), before);
    ASSERT_EQ(recorder_.messages.size(), 1u);
    EXPECT_EQ(recorder_.messages[0], SAVE_FAILED_TEXT);
    EXPECT_FALSE(recorder_.busy_);

    // A slot copy that cannot be replaced fails the save too.
    fs::remove(file(replacement_name_of(slot_file_name(SlotFile::SavedGame))));
    fs::create_directory(file(replacement_name_of(slot_file_name(SlotFile::Matches))));
    EXPECT_EQ(save_game(), 0);
    EXPECT_EQ(recorder_.messages.size(), 2u);
}

TEST_F(SavedGame, HistoryOptionOffGivesAnEmptyPlayerHistoryCopy) {
    write_temp_files(50);
    fs::remove(file(player_history_file_name()));
    save_as("No History");
    const std::vector<Bytes> temps = {Bytes{}, read(team_history_file_name()), read(match_file_name())};
    ASSERT_EQ(load_game(), 1);
    ASSERT_EQ(copy_slot_files(SLOT_COPY_LOAD), SLOT_COPY_OK);
    EXPECT_TRUE(temp_files() == temps);
}

TEST_F(SavedGame, SeasonSavedLoadedAndResumedPlaysOn) {
    RNG_STATE = 4711;
    manager_slots[0].club = 0;
    history_option = 1;
    ASSERT_EQ(create_history_files(), HISTORY_OK);
    ASSERT_EQ(create_match_file(), HISTORY_OK);
    test::open_season();
    // Half way through, and (where the edition has them) between the legs
    // of the play-off semi-finals.
    std::vector<int> save_days = {150};
    for (int d = 151; d < DAY_TYPE_ENTRIES; ++d)
        if (day_type_of(d) == DayType::PlayOffFirstLegs) {
            save_days.push_back(d);
            break;
        }
    int played_to = 5;
    for (int day : save_days) {
        test::play_days(played_to + 1, day, 0);
        played_to = day;
        const int32_t league_days = calendar.league_days_played;
        const WorldSnapshot saved = snapshot();
        const std::vector<Bytes> saved_temps = temp_files();
        save_as(day == 150 ? "Half Season" : "Play-Offs");

        scramble_world(3);
        for (const std::string& n : {player_history_file_name(), team_history_file_name(), match_file_name()})
            fs::remove(file(n));
        ASSERT_EQ(load_game(), 1) << day;
        EXPECT_TRUE(snapshot() == saved) << day;
        ASSERT_EQ(resume_loaded_game(), 1) << day;
        EXPECT_TRUE(temp_files() == saved_temps) << day;
        EXPECT_EQ(calendar.league_days_played, league_days);
    }
    // Three more weeks from where the last save stood.
    const int32_t league_days = calendar.league_days_played;
    test::play_days(played_to + 1, played_to + 21, 0);
    EXPECT_GE(calendar.league_days_played, league_days);
    EXPECT_EQ(calendar.day, played_to + 21);
}

}  // namespace
}  // namespace vlm2
