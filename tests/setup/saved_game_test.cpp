// Saved games: the round trip of every block, player and temporary file;
// slot numbering and choice by name; deletion; damaged files refused with
// the world and the temporary files untouched; a failed save keeps the old
// file and tells the user.
#include "setup/saved_game.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <random>
#include <vector>

#include "club/commercial_income.h"
#include "club/squad_membership.h"
#include "club/transfer_market.h"
#include "common/fixed_text.h"
#include "platform/dos.h"
#include "records/calendar.h"
#include "records/club_records.h"
#include "records/fixtures.h"
#include "records/league_tables.h"
#include "records/manager_slot.h"
#include "records/random.h"
#include "season/cups.h"
#include "season/day_advance.h"
#include "season/resume_game.h"
#include "season/season_harness.h"
#include "season/weekly_update.h"
#include "setup/file_access.h"
#include "setup/history_files.h"
#include "setup/progress_box.h"
#include "setup/save_blocks.h"
#include "setup/saved_game_checks.h"
#include "setup/slot_copies.h"
#include "support/scratch_drive.h"
#include "support/test_world.h"

namespace vlm2 {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

class MessageRecorder : public ProgressBoxDrawer {
public:
    void set_busy_pointer(bool busy) override { busy_ = busy; }
    void draw_box(std::string_view title) override {
        titles.emplace_back(title);
        drawn.push_back(std::string(title));
    }
    void draw_bar(int width) override { drawn.push_back(std::to_string(width)); }
    void show_message(std::string_view text) override { messages.emplace_back(text); }
    bool busy_ = false;
    std::vector<std::string> titles;
    std::vector<std::string> drawn;  // box titles and bar widths in order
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

template <class Draw>
void make_cup_sound(Draw& d) {
    d.round_counter = static_cast<int32_t>(static_cast<uint32_t>(d.round_counter) % (Draw::ROUNDS + 1));
    d.last_round_played = d.round_counter;
    for (int r = 0; r < Draw::ROUNDS; ++r) {
        d.ties_per_round[r] = static_cast<int32_t>(static_cast<uint32_t>(d.ties_per_round[r]) % (Draw::ROOM + 1));
        d.second_ties_per_round[r] =
            static_cast<int32_t>(static_cast<uint32_t>(d.second_ties_per_round[r]) % (Draw::ROOM + 1));
        for (auto* row : {&d.ties[r], &d.second_ties[r]})
            for (FixturePair& f : *row) {
                if (f.home != BYE) f.home = static_cast<uint8_t>(f.home % ALL_CLUBS);
                if (f.away != BYE) f.away = static_cast<uint8_t>(f.away % ALL_CLUBS);
            }
    }
}

// Puts every field the load checks within its range, keeping the bytes
// that already are: what a real game holds.
void make_fields_sound() {
    for (ManagerSlot& m : manager_slots) {
        m.club = static_cast<int32_t>(static_cast<uint32_t>(m.club) % LEAGUE_CLUBS);
        m.pitch = 255;
        m.competition = 255;
        m.stage %= 5;
        m.leg %= 4;
        m.referee %= REFEREE_COUNT;
        for (int32_t* money : {&m.salary, &m.deposit, &m.overdraft_limit, &m.loan, &m.loan_term}) *money &= 0x7FFFFFFF;
        m.loan_week_counter = static_cast<int32_t>(static_cast<uint32_t>(m.loan_week_counter) % 4);
        m.division %= DIVISIONS;
        m.coach_count %= 6;
        m.scout_count %= 4;
        for (uint8_t& c : m.coaches) c %= STAFF_POOL;
        for (uint8_t& c : m.scouts) c %= STAFF_POOL;
        m.has_physio %= 2;
        m.physio %= STAFF_POOL;
        for (int32_t& t : m.scout_targets) t = -1;
        m.fax_count = m.phone_count = m.notice_count = m.news_count = m.side_news_count = 0;
        m.transfer_log_count %= 101;
        m.advertiser_count = m.candidate_count = m.retired_count = 0;
        m.sponsor %= 51;
        if (m.offering_sponsor != 255) m.offering_sponsor %= 50;
        for (uint8_t& a : m.boards) a %= 100;
        for (uint8_t& a : m.advertisers) a %= 100;
        for (uint8_t& a : m.advertiser_candidates) a %= 100;
        for (uint8_t& c : m.confidence) c %= 101;
        for (OutletRange& r : m.outlet_ranges)
            for (uint8_t& d : r.items)
                if (d != 255) d %= MERCHANDISE_ITEMS;
        m.home_matches = static_cast<int32_t>(static_cast<uint32_t>(m.home_matches) % (HOME_MATCH_ENTRIES + 1));
        // The ground: buildings of their slots' kinds on the map, counts
        // within the slots, stands the screens can make.
        for (int k = 0; k < BUILDINGS; ++k) {
            BuildingEntry& b = m.buildings[k];
            b.in_use %= 2;
            b.type = static_cast<int8_t>(k < OUTLET_KINDS * OUTLETS_PER_KIND ? k / OUTLETS_PER_KIND : 10);
            b.column = static_cast<int16_t>(static_cast<uint16_t>(b.column) % 41);
            b.row = static_cast<int16_t>(static_cast<uint16_t>(b.row) % GROUND_ROWS);
            b.age_weeks &= 0x7FFF;
        }
        for (int k = 0; k <= OUTLET_KINDS; ++k) m.buildings_per_kind[k] %= k < OUTLET_KINDS ? 9 : 11;
        for (int k = 0; k < FIXED_STRUCTURES; ++k) {
            BuildingEntry& b = m.fixed_structures[k];
            b.in_use %= 2;
            b.type = static_cast<int8_t>(11 + k);
            b.column = static_cast<int16_t>(static_cast<uint16_t>(b.column) % 41);
            b.row = static_cast<int16_t>(static_cast<uint16_t>(b.row) % GROUND_ROWS);
        }
        for (int p = 0; p < STAND_POSITIONS; ++p) {
            m.stand_capacity[p] = static_cast<int16_t>(static_cast<uint16_t>(m.stand_capacity[p]) % 10001);
            m.stand_works[p] &= 0x7FFF;
            m.box_kind[p] %= 3;
            m.box_count[p] =
                static_cast<uint8_t>(20 * (m.box_count[p] % 2) + 30 * (m.box_count[p] % 4 / 2 * (m.box_count[p] % 2)));
        }
        for (std::size_t i = 0; i < std::size(m.staff_pool); ++i) {
            StaffMember& st = m.staff_pool[i];
            st.speciality = static_cast<uint8_t>(1 + i % 13);
            st.rating %= 3;
            st.wage &= 0x7FFFFFFF;
        }
    }
    for (int c = 0; c < ALL_CLUBS; ++c) {
        Club& club = clubs[static_cast<std::size_t>(c)];
        club.squad_size %= SQUAD_MAX + 1;
        for (int16_t& p : club.squad) p = static_cast<int16_t>(static_cast<uint16_t>(p) % PLAYERS);
        if (c < LEAGUE_CLUBS) club.division %= DIVISIONS;
        club.reputation = static_cast<uint8_t>(1 + club.reputation % 20);
        if (club.captain != 255) club.captain %= 11;
    }
    const std::span<Player> table = players();
    for (std::size_t i = FIRST_REAL_PLAYER; i < table.size(); ++i) {
        Player& p = table[i];
        if (p.club > ALL_CLUBS) p.club = static_cast<int16_t>(1 + p.club % ALL_CLUBS);
        p.loan_owner = -1;
        p.wage &= 0x7FFFFFFF;
        if (p.injury_kind != 255) p.injury_kind %= 26;
        p.available %= 2;
        p.morale %= 101;
        for (uint8_t& k : p.skills) k %= 100;
        p.character %= 40;
        p.contentment_reason %= 7;
        p.transfer_wish_reason %= 10;
        p.position %= 4;
    }
    calendar.season = static_cast<int32_t>(static_cast<uint32_t>(calendar.season) % 20);
    calendar.day = static_cast<int32_t>(static_cast<uint32_t>(calendar.day) % 314);
    calendar.previous_day = calendar.day - 1;
    calendar.league_days_played = static_cast<int32_t>(static_cast<uint32_t>(calendar.league_days_played) % 40);
    for (int16_t& b : match_day_index) b = static_cast<int16_t>(match_day_count > 0 ? b % match_day_count : -1);
    for (int16_t& b : match_day_index)
        if (b < 0) b = -1;
    for (int d = 0; d < DIVISIONS; ++d) {
        clubs_per_division[d] = EDITION.division_sizes[static_cast<std::size_t>(d)];
        for (int8_t& c : division_table[d]) c = static_cast<int8_t>(static_cast<uint8_t>(c) % LEAGUE_CLUBS);
    }
    base_interest_rate = static_cast<int32_t>(static_cast<uint32_t>(base_interest_rate) % 20);
    market_throttle = static_cast<int32_t>(static_cast<uint32_t>(market_throttle) % 6);
    make_cup_sound(national_cup);
    make_cup_sound(league_cup);
    make_cup_sound(champions_cup);
    make_cup_sound(uefa_cup);
    make_cup_sound(cup_winners_cup);
    for (PlayOffDraw& po : play_offs) make_cup_sound(po);
    CompetitionWinners& w = competition_winners;
    for (int32_t* c : {&w.national_cup_winner, &w.national_cup_runner_up, &w.league_cup_winner, &w.league_cup_runner_up,
                       &w.champions_cup_winner, &w.champions_cup_runner_up, &w.uefa_cup_winner, &w.uefa_cup_runner_up,
                       &w.cup_winners_cup_winner, &w.cup_winners_cup_runner_up})
        *c = -1;
    for (uint8_t& c : w.play_off_winners) c = 255;
    for (uint8_t& r : champions_groups.roster) r %= ALL_CLUBS;
    for (uint8_t& o : champions_groups.order) o %= 16;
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
    make_fields_sound();
    // The file keeps one play-off counter for all divisions.
    gather_save_block_values();
    scatter_save_block_values();
    ASSERT_EQ(live_world_fault(), "");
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
        dir_ = scratch_.path();
        test::build_test_world();
        manager_count = 1;
        current_manager = 0;
        make_fields_sound();
    }
    fs::path file(const std::string& name) const { return dir_ / name; }
    Bytes read(const std::string& name) const {
        std::ifstream in(file(name), std::ios::binary | std::ios::ate);
        if (!in) return {};
        Bytes bytes(static_cast<std::size_t>(in.tellg()));
        in.seekg(0);
        in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return bytes;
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
    // The three temporary files at the lengths the world's tables give them.
    void write_temp_files(unsigned seed) const {
        const std::array<int64_t, 3> n = temp_file_bytes();
        write(player_history_file_name(), history_bytes(static_cast<std::size_t>(std::max<int64_t>(n[0], 0)), seed));
        write(team_history_file_name(), history_bytes(static_cast<std::size_t>(n[1]), seed + 1));
        write(match_file_name(), history_bytes(static_cast<std::size_t>(n[2]), seed + 2));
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

    test::ScratchDrive scratch_{"saves"};
    fs::path dir_;
    MessageRecorder recorder_;
    ScopedSeam<ProgressBoxDrawer> drawer_seam_{progress_box_seam, recorder_};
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

    ASSERT_EQ(load_game(), 1) << last_load_refusal();
    EXPECT_TRUE(snapshot() == saved);
    EXPECT_EQ(text_of(current_save_header.game_name), "Half Season");
    EXPECT_EQ(current_save_header.day, 150);
    ASSERT_EQ(copy_slot_files(SLOT_COPY_LOAD), SLOT_COPY_OK);
    EXPECT_TRUE(temp_files() == saved_temps);

    // Saving the loaded game again gives the same four files.
    ASSERT_EQ(save_game(), 1);
    EXPECT_TRUE(slot_files() == first_files);
}

// A save writes over what its temporaries hold from the save before: the
// four files come out the same whatever was there, here leftovers longer
// than each new file and of other bytes.
TEST_F(SavedGame, SavingOverLongerLeftoversGivesTheSameFiles) {
    write_temp_files(12);
    calendar.day = 90;
    save_as("Leftovers");
    const std::vector<Bytes> first = slot_files();
    for (SlotFile f : {SlotFile::SavedGame, SlotFile::PlayerHistory, SlotFile::TeamHistory, SlotFile::Matches})
        write(replacement_name_of(slot_file_name(f)), Bytes(saved_game_bytes() + 4096, 0xAB));
    ASSERT_EQ(save_game(), 1);
    EXPECT_TRUE(slot_files() == first);
    calendar.day = 3;
    ASSERT_EQ(load_game(), 1) << last_load_refusal();
    EXPECT_EQ(calendar.day, 90);
}

// The bar is empty while the .sve is written or read; the slot copies then
// draw it from the .sve's share and move it on with the chunks of 200,000
// bytes, to the full bar: every chunk of the player history (about a
// twentieth of the whole) shows.
TEST_F(SavedGame, ProgressBarStartsEmptyAndMovesPerChunk) {
    write_temp_files(3);
    const std::size_t history_chunks = (temp_files()[0].size() + SLOT_PIECE_BYTES - 1) / SLOT_PIECE_BYTES;
    ASSERT_GT(history_chunks, 10u);
    auto expect_per_chunk = [&](const char* title) {
        ASSERT_GE(recorder_.drawn.size(), 4 + history_chunks) << title;
        EXPECT_EQ(recorder_.drawn[0], title);
        EXPECT_EQ(recorder_.drawn[1], "0");
        EXPECT_EQ(recorder_.drawn[2], title);
        for (std::size_t i = 4; i < recorder_.drawn.size(); ++i)
            EXPECT_LT(std::stoi(recorder_.drawn[i - 1]), std::stoi(recorder_.drawn[i])) << title << " " << i;
        EXPECT_EQ(recorder_.drawn.back(), "124") << title;
    };
    recorder_.drawn.clear();
    save_as("Progress");
    expect_per_chunk("Saving");

    recorder_.drawn.clear();
    ASSERT_EQ(load_game(), 1);
    ASSERT_EQ(copy_slot_files(SLOT_COPY_LOAD), SLOT_COPY_OK);
    expect_per_chunk("Loading");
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
    ASSERT_EQ(load_game(), 1) << last_load_refusal();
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
    match_day_count = 9;  // a match file of one chunk
    write_temp_files(20);
    save_as("Good Game");
    const Bytes good = read(slot_file_name(SlotFile::SavedGame));
    const Bytes good_mch = read(slot_file_name(SlotFile::Matches));
    constexpr std::size_t blocks_at = sizeof(SaveHeader) + std::size_t{PLAYERS} * sizeof(Player);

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
    auto block_at = [](int entry) {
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

    // The running game keeps the saved one's match days, so the good copy
    // still gives the files it needs.
    const int32_t saved_match_days = match_day_count;
    scramble_world(5);
    match_day_count = saved_match_days;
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

// A save stopped between any two of its steps: the slot loads as the whole
// old game or the whole new one, never a mix; a mix made by hand is refused.
// A stop may leave any of the four files moved, whatever their order: a
// file swapped in keeps the old one under its temporary name, a file renamed
// in (the earlier saver, or a slot with nothing to swap) leaves none. The
// .sve in place decides which game the slot holds when both are whole.
TEST_F(SavedGame, InterruptedSaveLeavesTheOldOrTheNewSlot) {
    write_temp_files(60);
    calendar.day = 40;
    save_as("Unit");
    const std::vector<Bytes> old_files = slot_files();
    const std::vector<Bytes> old_temps = temp_files();
    calendar.day = 41;
    write_temp_files(61);
    ASSERT_EQ(save_game(), 1);
    const std::vector<Bytes> new_files = slot_files();
    const std::vector<Bytes> new_temps = temp_files();
    ASSERT_NE(old_files, new_files);
    const std::vector<std::string> names = {slot_file_name(SlotFile::SavedGame),
                                            slot_file_name(SlotFile::PlayerHistory),
                                            slot_file_name(SlotFile::TeamHistory), slot_file_name(SlotFile::Matches)};
    for (const bool swapped : {false, true}) {
        // moved: the files (bit k for file k) that reached their place; the
        // rest of the new files wait under their temporary names.
        for (unsigned moved = 0; moved < 16; ++moved) {
            for (std::size_t k = 0; k < names.size(); ++k) {
                const bool done = (moved >> k & 1) != 0;
                write(names[k], done ? new_files[k] : old_files[k]);
                if (!done)
                    write(replacement_name_of(names[k]), new_files[k]);
                else if (swapped)
                    write(replacement_name_of(names[k]), old_files[k]);
                else
                    fs::remove(file(replacement_name_of(names[k])));
            }
            const bool is_new = (moved & 1) != 0 || (!swapped && moved != 0);
            const std::string what = (swapped ? "swapped " : "renamed ") + std::to_string(moved);
            calendar.day = 7;
            ASSERT_EQ(load_game(), 1) << what << " " << last_load_refusal();
            ASSERT_EQ(copy_slot_files(SLOT_COPY_LOAD), SLOT_COPY_OK) << what;
            EXPECT_EQ(calendar.day, is_new ? 41 : 40) << what;
            EXPECT_TRUE(temp_files() == (is_new ? new_temps : old_temps)) << what;
            EXPECT_TRUE(slot_files() == (is_new ? new_files : old_files)) << what;
        }
    }
    // A save that fails over a slot left mixed: the slot is made whole before
    // the save writes over (or here, gives up and removes) the temporaries
    // it would still need. The .sve's temporary cannot be created.
    for (std::size_t k = 0; k < names.size(); ++k) {
        write(names[k], k < 2 ? new_files[k] : old_files[k]);
        if (k < 2)
            fs::remove(file(replacement_name_of(names[k])));
        else
            write(replacement_name_of(names[k]), new_files[k]);
    }
    fs::create_directory(file(replacement_name_of(names[0])));
    EXPECT_EQ(save_game(), 0);
    fs::remove(file(replacement_name_of(names[0])));
    calendar.day = 7;
    ASSERT_EQ(load_game(), 1) << last_load_refusal();
    EXPECT_EQ(calendar.day, 41);
    EXPECT_TRUE(slot_files() == new_files);
    // The old saver's fault: a new .sve beside old copies, nothing waiting.
    for (std::size_t k = 0; k < names.size(); ++k) {
        write(names[k], k == 0 ? new_files[k] : old_files[k]);
        fs::remove(file(replacement_name_of(names[k])));
    }
    calendar.day = 7;
    EXPECT_EQ(load_game(), 0);
    EXPECT_EQ(last_load_refusal(), "mixed slot");
    EXPECT_EQ(calendar.day, 7);
    // A copy whose bytes were changed under a sound stamp.
    write(names[0], new_files[0]);
    Bytes changed = new_files[3];
    ASSERT_FALSE(changed.empty());
    changed.back() ^= 0x01;
    write(names[3], changed);
    EXPECT_EQ(load_game(), 0);
}

// A disc under a save: passes every call on, except that from a chosen
// changing call on the program is taken as killed (nothing reaches the disc
// any more, every call fails), and that a chosen kind of call fails, once
// or from its n-th call on. Syncs do nothing on the real disc: the test is
// about what the names hold, not about what reaches the platters. With
// `can_swap` off the disc cannot swap names and every file is renamed.
class FaultyDisc final : public SaveDiscCalls {
public:
    enum Call { OPEN, WRITE, SYNC, EXCHANGE, RENAME, OTHER, CALLS };
    static constexpr int NEVER = -1;

    void kill_at(int changing_call) {
        const std::lock_guard<std::mutex> hold(lock_);
        kill_at_ = changing_call;
        changes_ = 0;
    }
    void fail(Call call, int from, bool once, int error) {
        const std::lock_guard<std::mutex> hold(lock_);
        fail_call_ = call;
        fail_from_ = from;
        fail_once_ = once;
        fail_errno_ = error;
        counts_.fill(0);
    }
    void heal() {
        kill_at(NEVER);
        fail(CALLS, 0, true, 0);
    }
    int changes() {
        const std::lock_guard<std::mutex> hold(lock_);
        return changes_;
    }
    int count(Call call) {
        const std::lock_guard<std::mutex> hold(lock_);
        return counts_[call];
    }
    bool can_swap = true;

    int open(const char* path, int flags, unsigned mode) override {
        if (refused(OPEN, (flags & (O_WRONLY | O_RDWR | O_CREAT)) != 0)) return -1;
        return host_save_disc().open(path, flags, mode);
    }
    long pwrite(int fd, const void* bytes, std::size_t n, long long at) override {
        if (refused(WRITE, true)) return -1;
        return host_save_disc().pwrite(fd, bytes, n, at);
    }
    int ftruncate(int fd, long long length) override {
        if (refused(OTHER, true)) return -1;
        return host_save_disc().ftruncate(fd, length);
    }
    int fsync(int) override { return refused(SYNC, true) ? -1 : 0; }
    int close(int fd) override {
        host_save_disc().close(fd);  // a descriptor is gone whatever close says
        return refused(OTHER, false) ? -1 : 0;
    }
    int exchange(const char* from, const char* to) override {
        if (refused(EXCHANGE, true)) return -1;
        if (!can_swap) {
            errno = EINVAL;
            return -1;
        }
        return host_save_disc().exchange(from, to);
    }
    int rename(const char* from, const char* to) override {
        if (refused(RENAME, true)) return -1;
        return host_save_disc().rename(from, to);
    }
    int unlink(const char* path) override {
        if (refused(OTHER, true)) return -1;
        return host_save_disc().unlink(path);
    }

private:
    // True (errno set) when the call must fail.
    bool refused(Call call, bool changing) {
        const std::lock_guard<std::mutex> hold(lock_);
        if (kill_at_ != NEVER && changes_ >= kill_at_) {
            errno = EIO;
            return true;
        }
        if (changing) ++changes_;
        const int n = counts_[call]++;
        if (call == fail_call_ && (fail_once_ ? n == fail_from_ : n >= fail_from_)) {
            errno = fail_errno_;
            return true;
        }
        return false;
    }
    std::mutex lock_;
    int kill_at_ = NEVER;
    int changes_ = 0;
    Call fail_call_ = CALLS;
    int fail_from_ = 0;
    bool fail_once_ = true;
    int fail_errno_ = 0;
    std::array<int, CALLS> counts_{};
};

// A save killed at any of its changing calls, then the next save meeting a
// failing open, write, sync, swap or rename (once, or from then on, as a
// failing disc does), on a disc that swaps names and on one that can only rename:
// the slot always loads as one whole game, and the next save's answer says
// which: saved, the game the slot held before it ("unchanged"), or the new
// game not confirmed or half swapped in (which the load completes).
TEST_F(SavedGame, AKilledSaveThenAFailingSaveLeavesOneWholeGameAndSaysWhich) {
    history_option = 0;  // the player history's copy is empty: the cases run faster
    match_day_count = 2;
    // Opening, removing and renaming files is most of the test's time: where
    // the machine has a memory file system the slot lives there.
    struct MemoryDrive {
        fs::path path;
        const test::ScratchDrive& drive;
        explicit MemoryDrive(const test::ScratchDrive& d) : drive(d) {
            std::string pattern = "/dev/shm/vlm2-save-faults-XXXXXX";
            if (fs::is_directory("/dev/shm") && ::mkdtemp(pattern.data()) != nullptr) path = pattern;
            if (!path.empty()) platform::dos_map_drive(test::ScratchDrive::DRIVE_C, path);
        }
        ~MemoryDrive() {
            if (path.empty()) return;
            platform::dos_map_drive(test::ScratchDrive::DRIVE_C, drive.path());
            std::error_code ec;
            fs::remove_all(path, ec);
        }
    } memory{scratch_};
    if (!memory.path.empty()) dir_ = memory.path;
    FaultyDisc disc;
    const ScopedSeam<SaveDiscCalls> faulty(save_disc_seam, disc);
    const std::vector<std::string> names = {
        slot_file_name(SlotFile::SavedGame, 1), slot_file_name(SlotFile::PlayerHistory, 1),
        slot_file_name(SlotFile::TeamHistory, 1), slot_file_name(SlotFile::Matches, 1)};
    std::vector<std::string> all = names;
    for (const std::string& n : names) all.push_back(replacement_name_of(n));
    using Files = std::vector<std::pair<bool, Bytes>>;
    auto take = [&] {
        Files f;
        for (const std::string& n : all) f.emplace_back(fs::exists(file(n)), fs::exists(file(n)) ? read(n) : Bytes{});
        return f;
    };
    // Puts the files back as `f` has them, writing only those that differ
    // (the disc's work is most of the test's time).
    auto put = [&](const Files& f) {
        const Files now = take();
        for (std::size_t k = 0; k < all.size(); ++k) {
            if (now[k] == f[k]) continue;
            fs::remove(file(all[k]));
            if (f[k].first) write(all[k], f[k].second);
        }
    };
    // The game the slot loads as (its day), -1 when it loads as none. The
    // load checks the four files' stamps against what they hold, so a day
    // is one whole game.
    auto loaded_day = [&] {
        disc.heal();
        calendar.day = 7;
        return load_game() == 1 ? calendar.day : -1;
    };
    auto save_day = [&](int day) {
        calendar.day = day;
        current_save_header.day = day;
        write_temp_files(static_cast<unsigned>(day));
        return save_game();
    };

    for (const bool can_swap : {true, false}) {
        disc.can_swap = can_swap;
        disc.heal();
        for (const std::string& n : all) fs::remove(file(n));
        // The slot as a game in play leaves it: game 40 in place, the one
        // before it under the temporary names (on a swapping disc).
        calendar.day = 39;
        write_temp_files(39);
        save_as("Faults");
        ASSERT_EQ(save_day(40), 1);
        const Files base = take();
        // The changing calls of a whole save, and the calls of each kind.
        disc.heal();
        ASSERT_EQ(save_day(41), 1);
        const int changes = disc.changes();
        std::array<int, FaultyDisc::CALLS> counts{};
        for (int c = 0; c < FaultyDisc::CALLS; ++c) counts[c] = disc.count(static_cast<FaultyDisc::Call>(c));
        ASSERT_GT(changes, 10);

        // A failing open, write or sync fails the save the same way once or
        // from then on (nothing is tried again after it); a failing swap or
        // rename is tried again.
        struct Fault {
            FaultyDisc::Call call;
            int error;
            bool also_once;
        };
        const Fault faults[] = {
            {FaultyDisc::OPEN, EIO, false},
            {FaultyDisc::WRITE, ENOSPC, false},
            {FaultyDisc::SYNC, EIO, false},
            {can_swap ? FaultyDisc::EXCHANGE : FaultyDisc::RENAME, can_swap ? EIO : EROFS, true},
        };
        int cases = 0, unchanged = 0, half = 0, unconfirmed = 0;
        for (int kill = 0; kill <= changes; ++kill) {
            put(base);
            disc.heal();
            disc.kill_at(kill);
            save_day(41);
            const Files killed = take();
            // A killed save alone loses no game: the slot holds the old one
            // or the new one, whole or completed by the load.
            const int before = loaded_day();
            ASSERT_TRUE(before == 40 || before == 41) << "kill " << kill << ": " << before;
            for (const Fault& f : faults) {
                // The recovery's four swaps come on top of a save's own calls.
                const bool swap = f.call == FaultyDisc::EXCHANGE || f.call == FaultyDisc::RENAME;
                const int calls = counts[f.call] + (swap ? 4 : 0);
                for (int from = 0; from <= calls; ++from) {
                    for (const bool once : {false, true}) {
                        if (once && !f.also_once) continue;
                        const std::string what = std::string(can_swap ? "swapping" : "renaming") + " kill " +
                                                 std::to_string(kill) + " call " + std::to_string(f.call) + " from " +
                                                 std::to_string(from) + (once ? " once" : " on");
                        put(killed);
                        recorder_.messages.clear();
                        disc.fail(f.call, from, once, f.error);
                        const int result = save_day(42);
                        const int day = loaded_day();
                        ++cases;
                        if (result == 1) {
                            EXPECT_EQ(day, 42) << what;
                            EXPECT_TRUE(recorder_.messages.empty()) << what;
                            continue;
                        }
                        ASSERT_EQ(recorder_.messages.size(), 1u) << what;
                        const std::string& said = recorder_.messages[0];
                        if (said == SAVE_FAILED_TEXT) {
                            ++unchanged;
                            EXPECT_EQ(day, before) << what;  // the game the slot held before
                        } else {
                            EXPECT_TRUE(said == SAVE_UNFINISHED_TEXT || said == SAVE_UNCONFIRMED_TEXT) << what << said;
                            (said == SAVE_UNFINISHED_TEXT ? half : unconfirmed)++;
                            EXPECT_EQ(day, 42) << what << ": " << said;
                        }
                    }
                }
            }
        }
        // Every answer came up.
        EXPECT_GT(unchanged, 0);
        EXPECT_GT(half, 0);
        EXPECT_GT(unconfirmed, 0);
        EXPECT_GT(cases, changes * 10);
    }
}

// A save written before the word-wise stamp: the same four files, stamped
// with the byte-at-a-time 64-bit FNV-1a of that time (worked out here, not
// by the game's code), still loads; with a byte changed it does not.
TEST_F(SavedGame, SaveStampedByTheEarlierByteHashStillLoads) {
    write_temp_files(60);
    calendar.day = 77;
    save_as("Earlier");
    Bytes sve = read(slot_file_name(SlotFile::SavedGame));
    std::array<std::vector<uint8_t>, 3> copies;
    std::array<SaveStamp, 3> stamps{};
    ASSERT_EQ(read_slot_copies(copies, stamps), SLOT_COPY_OK);
    const std::size_t at = save_stamp_offset();
    auto earlier_stamp = [&](const Bytes& bytes) {
        uint64_t h = 0xCBF29CE484222325ull;
        auto mix = [&h](uint8_t b) { h = (h ^ b) * 0x100000001B3ull; };
        for (std::size_t i = 0; i < bytes.size(); ++i) mix(i >= at && i < at + 8 ? 0 : bytes[i]);
        for (const std::vector<uint8_t>& f : copies) {
            for (uint8_t b : f) mix(b);
            mix(0xFF);
        }
        return h;
    };
    const std::vector<std::string> copy_names = {slot_file_name(SlotFile::PlayerHistory),
                                                 slot_file_name(SlotFile::TeamHistory),
                                                 slot_file_name(SlotFile::Matches)};
    auto write_earlier_unit = [&](Bytes bytes, uint64_t stamp) {
        for (int i = 0; i < 8; ++i) bytes[at + static_cast<std::size_t>(i)] = uint8_t(stamp >> (8 * i));
        write(slot_file_name(SlotFile::SavedGame), bytes);
        for (std::size_t k = 0; k < 3; ++k) write(copy_names[k], pack_slot_copy(copies[k], stamp));
    };
    const uint64_t stamp = earlier_stamp(sve);
    ASSERT_NE(stamp, compute_save_stamp(sve, at, copies));
    write_earlier_unit(sve, stamp);
    calendar.day = 5;
    ASSERT_EQ(load_game(), 1) << last_load_refusal();
    EXPECT_EQ(calendar.day, 77);
    // A changed byte under the earlier stamp is refused like any other.
    Bytes changed = sve;
    changed[sizeof(SaveHeader) + 100] ^= 0x10;
    write_earlier_unit(changed, stamp);
    EXPECT_EQ(load_game(), 0);
    EXPECT_EQ(last_load_refusal(), "stamp");
}

// Sound structure, fields out of range: refused with the world untouched.
TEST_F(SavedGame, FieldsOutOfRangeAreRefusedAndChangeNothing) {
    manager_count = 2;
    manager_slots[1].club = 1;
    write_temp_files(70);
    calendar.day = 100;
    save_as("Fields");
    const Bytes good = read(slot_file_name(SlotFile::SavedGame));
    constexpr std::size_t blocks_at = sizeof(SaveHeader) + std::size_t{PLAYERS} * sizeof(Player);
    auto block_at = [](int entry) {
        std::size_t at = blocks_at;
        for (int e = 0; e < entry; ++e) at += save_blocks()[static_cast<std::size_t>(e)].bytes();
        return at;
    };
    const std::size_t player_at = sizeof(SaveHeader) + std::size_t{FIRST_REAL_PLAYER + 3} * sizeof(Player);
    const std::size_t slot_at = block_at(3);  // the second manager
    const std::size_t club_at = block_at(10) + 5 * sizeof(Club);
    struct Case {
        const char* what;
        std::size_t at;
        int width;
        int64_t value;
        const char* refusal;  // nullptr: accepted
    };
    const std::vector<Case> cases = {
        {"player skill 100", player_at + offsetof(Player, skills), 1, 100, "player skill"},
        {"player fitness 100", player_at + offsetof(Player, skills) + 5, 1, 100, nullptr},
        {"player club past the clubs", player_at + offsetof(Player, club), 2, ALL_CLUBS + 1, "player club"},
        {"player morale 101", player_at + offsetof(Player, morale), 1, 101, "player morale"},
        {"player wage negative", player_at + offsetof(Player, wage), 4, -1, "player wage"},
        {"player loan owner", player_at + offsetof(Player, loan_owner), 2, ALL_CLUBS, "player loan owner"},
        {"player position 4", player_at + offsetof(Player, position), 1, 4, "player position"},
        {"player character 40", player_at + offsetof(Player, character), 1, 40, "player character"},
        {"manager fax count 31", slot_at + offsetof(ManagerSlot, fax_count), 4, FAX_QUEUE + 1,
         "manager message queues"},
        {"manager news count 10", slot_at + offsetof(ManagerSlot, news_count), 4, NEWS_QUEUE, nullptr},
        {"manager coach count 6", slot_at + offsetof(ManagerSlot, coach_count), 1, 6, "manager staff counts"},
        {"manager transfer log 101", slot_at + offsetof(ManagerSlot, transfer_log_count), 1, 101,
         "manager transfer log count"},
        {"manager deposit negative", slot_at + offsetof(ManagerSlot, deposit), 4, -5, "manager money"},
        {"manager referee 17", slot_at + offsetof(ManagerSlot, referee), 1, 17, "manager referee"},
        {"manager division", slot_at + offsetof(ManagerSlot, division), 1, DIVISIONS, "manager division"},
        {"manager retired count", slot_at + offsetof(ManagerSlot, retired_count), 4, SQUAD_MAX + 1,
         "manager retired count"},
        {"manager staff speciality 14", slot_at + offsetof(ManagerSlot, staff_pool) + 10, 1, 14, "manager staff pool"},
        {"manager sponsor 51", slot_at + offsetof(ManagerSlot, sponsor), 1, 51, "manager sponsor"},
        {"manager display place 28", slot_at + offsetof(ManagerSlot, outlet_ranges) + offsetof(OutletRange, items) + 2,
         1, MERCHANDISE_ITEMS, "manager outlet ranges"},
        {"manager display place empty", slot_at + offsetof(ManagerSlot, outlet_ranges) + offsetof(OutletRange, items),
         1, 255, nullptr},
        {"manager home games past the entries", slot_at + offsetof(ManagerSlot, home_matches), 4,
         HOME_MATCH_ENTRIES + 1, "manager home matches"},
        {"manager home games at the entries", slot_at + offsetof(ManagerSlot, home_matches), 4, HOME_MATCH_ENTRIES,
         nullptr},
        {"manager sponsor 50", slot_at + offsetof(ManagerSlot, sponsor), 1, 50, nullptr},
        {"manager sponsor offer 50", slot_at + offsetof(ManagerSlot, offering_sponsor), 1, 50, "manager sponsor offer"},
        {"manager sponsor offer none", slot_at + offsetof(ManagerSlot, offering_sponsor), 1, 255, nullptr},
        {"manager board 100", slot_at + offsetof(ManagerSlot, boards) + 23, 1, 100, "manager advertising boards"},
        {"manager board 99", slot_at + offsetof(ManagerSlot, boards) + 23, 1, 99, nullptr},
        {"manager advertiser 200", slot_at + offsetof(ManagerSlot, advertisers) + 14, 1, 200, "manager advertisers"},
        {"manager advertiser offer 100", slot_at + offsetof(ManagerSlot, advertiser_candidates) + 99, 1, 100,
         "manager advertiser candidates"},
        {"manager confidence 101", slot_at + offsetof(ManagerSlot, confidence), 1, 101, "manager confidence"},
        {"manager building of another kind", slot_at + offsetof(ManagerSlot, buildings), 2, 5 | 1 << 8,
         "manager buildings"},
        {"manager building in column 41", slot_at + offsetof(ManagerSlot, buildings), 4, 1 << 8 | 41 << 16,
         "manager buildings"},
        {"manager building in column 40", slot_at + offsetof(ManagerSlot, buildings), 4, 1 << 8 | 40 << 16, nullptr},
        {"manager nine programme stands", slot_at + offsetof(ManagerSlot, buildings_per_kind), 1, 9,
         "manager building counts"},
        {"manager eleven car parks", slot_at + offsetof(ManagerSlot, buildings_per_kind) + OUTLET_KINDS, 1, 11,
         "manager building counts"},
        {"manager ten car parks", slot_at + offsetof(ManagerSlot, buildings_per_kind) + OUTLET_KINDS, 1, 10, nullptr},
        {"manager structure of another type", slot_at + offsetof(ManagerSlot, fixed_structures), 2, 12 | 1 << 8,
         "manager structures"},
        {"manager stand capacity negative", slot_at + offsetof(ManagerSlot, stand_capacity) + 2, 2, -1,
         "manager stands"},
        {"manager 30 boxes", slot_at + offsetof(ManagerSlot, box_count) + 3, 1, 30, "manager stands"},
        {"club division", club_at + offsetof(Club, division), 1, DIVISIONS, "club division"},
        {"club reputation 0", club_at + offsetof(Club, reputation), 1, 0, "club reputation"},
        {"calendar day 321", block_at(13), 4, 321, "calendar day"},
        {"calendar day 500", block_at(13), 4, 500, "calendar day"},
        {"calendar day 313", block_at(13), 4, 313, nullptr},
        {"season INT32_MAX", block_at(12), 4, INT32_MAX, "season"},
        {"season -5", block_at(12), 4, -5, "season"},
        {"season 999", block_at(12), 4, SAVE_SEASON_LIMIT, nullptr},
        {"match day index", block_at(152), 2, DAY_TYPE_ENTRIES, "match day index"},
        {"clubs per division", block_at(21), 4, LARGEST_DIVISION + 1, "clubs per division"},
        {"national cup round", block_at(43), 4, 99, "national cup draw"},
        {"national cup ties", block_at(39), 4, EDITION.national_cup_room + 1, "national cup draw"},
        {"champions cup winner", block_at(101), 4, ALL_CLUBS, "competition winners"},
        {"interest rate", block_at(18), 4, 5000, "base interest rate"},
        {"market throttle 6", block_at(184) + std::size_t{PLAYER_LIST_CAPACITY} * 4, 4, 6, "market throttle countdown"},
        {"market throttle 5", block_at(184) + std::size_t{PLAYER_LIST_CAPACITY} * 4, 4, 5, nullptr},
    };
    std::array<std::vector<uint8_t>, 3> copies;
    std::array<SaveStamp, 3> stamps{};
    ASSERT_EQ(read_slot_copies(copies, stamps), SLOT_COPY_OK);
    const std::vector<std::string> copy_names = {slot_file_name(SlotFile::PlayerHistory),
                                                 slot_file_name(SlotFile::TeamHistory),
                                                 slot_file_name(SlotFile::Matches)};
    // The damaged file written as one sound unit, so that only its fields
    // can refuse it.
    auto write_unit = [&](Bytes sve) {
        const SaveStamp stamp = compute_save_stamp(sve, save_stamp_offset(), copies);
        for (int i = 0; i < 8; ++i) sve[save_stamp_offset() + static_cast<std::size_t>(i)] = uint8_t(stamp >> (8 * i));
        write(slot_file_name(SlotFile::SavedGame), sve);
        for (std::size_t k = 0; k < 3; ++k) write(copy_names[k], pack_slot_copy(copies[k], stamp));
    };
    scramble_world(8);
    const WorldSnapshot running = snapshot();
    for (const Case& c : cases) {
        Bytes bad = good;
        for (int i = 0; i < c.width; ++i) bad[c.at + static_cast<std::size_t>(i)] = uint8_t(c.value >> (8 * i));
        write_unit(bad);
        if (c.refusal) {
            EXPECT_EQ(load_game(), 0) << c.what;
            EXPECT_EQ(last_load_refusal(), c.refusal) << c.what;
            EXPECT_TRUE(snapshot() == running) << c.what;
        } else {
            EXPECT_EQ(load_game(), 1) << c.what << ": " << last_load_refusal();
            scramble_world(8);
        }
    }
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

// Loading writes the slot's copies out as the temporary files: when the
// disc is full or a file cannot be created, the resume fails (the load is
// then refused) and the slot's four files stay as they were.
TEST_F(SavedGame, AHistoryThatCannotBeWrittenFailsTheResumeAndKeepsTheSlot) {
    write_temp_files(60);
    save_as("Full Disc");
    const std::vector<Bytes> slot = slot_files();
    const std::string match_temp = replacement_name_of(match_file_name());
    struct Case {
        const char* what;
        FileCreator creator;
    };
    const Case cases[] = {
        {"disc full", [](std::string_view) { return std::fopen("/dev/full", "wb"); }},
        {"nothing can be created", [](std::string_view) -> std::FILE* { return nullptr; }},
        {"the match file alone cannot be created",
         [&](std::string_view n) { return n == match_temp ? nullptr : platform::dos_fopen(n, "wb"); }},
    };
    for (const Case& c : cases) {
        for (const std::string& n : {player_history_file_name(), team_history_file_name(), match_file_name()})
            fs::remove(file(n));
        ASSERT_EQ(load_game(), 1) << c.what << ": " << last_load_refusal();
        {
            const ScopedFileCreator failing(c.creator);
            EXPECT_EQ(resume_loaded_game(), 0) << c.what;
        }
        EXPECT_TRUE(slot_files() == slot) << c.what;
        EXPECT_FALSE(fs::exists(file(match_file_name()))) << c.what;
    }
}

// A save packs only whole history files: one missing (the player history
// too, while the history option is on) or shorter than the world's tables
// make it fails the save, which says so and keeps the old slot.
TEST_F(SavedGame, ASaveRefusesAHistoryFileMissingOrCutShort) {
    match_day_count = 3;
    write_temp_files(70);
    save_as("Whole Files");
    const std::vector<Bytes> slot = slot_files();
    const std::vector<Bytes> temps = temp_files();
    const std::array<std::string, 3> names = {player_history_file_name(), team_history_file_name(), match_file_name()};
    struct Case {
        const char* what;
        std::size_t file;
        bool missing;
    };
    const Case cases[] = {
        {"player history missing", 0, true}, {"player history cut short", 0, false},
        {"team history missing", 1, true},   {"team history cut short", 1, false},
        {"match file missing", 2, true},     {"match file cut short", 2, false},
    };
    ASSERT_GT(temps[2].size(), 0u);
    for (const Case& c : cases) {
        for (std::size_t k = 0; k < names.size(); ++k) write(names[k], temps[k]);
        if (c.missing)
            fs::remove(file(names[c.file]));
        else
            write(names[c.file], Bytes(temps[c.file].begin(), temps[c.file].end() - 1));
        recorder_.messages.clear();
        EXPECT_EQ(save_game(), 0) << c.what;
        EXPECT_TRUE(slot_files() == slot) << c.what;
        ASSERT_EQ(recorder_.messages.size(), 1u) << c.what;
        EXPECT_EQ(recorder_.messages[0], SAVE_FAILED_TEXT);
    }
}

TEST_F(SavedGame, HistoryOptionOffGivesAnEmptyPlayerHistoryCopy) {
    history_option = 0;
    write_temp_files(50);
    fs::remove(file(player_history_file_name()));
    save_as("No History");
    const std::vector<Bytes> temps = {Bytes{}, read(team_history_file_name()), read(match_file_name())};
    ASSERT_EQ(load_game(), 1) << last_load_refusal();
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
        ASSERT_EQ(load_game(), 1) << day << " " << last_load_refusal();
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

namespace vlm2 {
namespace {

// A game saved in a later season by a build that let the daily set-up's
// league day run on from season to season plays its league matches again:
// the resume works it out from the calendar, one ahead of the league days
// played while a league day's turns are open.
TEST_F(SavedGame, AResumedGameSetsUpTheLeagueDayTheCalendarStandsOn) {
    std::vector<int> league_days;
    for (int d = 0; d <= SEASON_LAST_DAY; ++d)
        if (day_type_of(d) == DayType::League) league_days.push_back(d);
    ASSERT_GE(league_days.size(), 3u);
    struct Case {
        int day, played, expected;
    } cases[] = {
        {5, 0, 0},                                                // the season's first day
        {league_days[2], 2, 3},                                   // the third league day's turns
        {league_days[2] + 1, 3, 3},                               // the day after it
        {SEASON_LAST_DAY, LEAGUE_MATCH_DAYS, LEAGUE_MATCH_DAYS},  // the season-end day
    };
    for (const Case& c : cases) {
        calendar.day = c.day;
        calendar.league_days_played = c.played;
        set_up_league_days = 2 * LEAGUE_MATCH_DAYS + 7;
        resume_loaded_game();
        EXPECT_EQ(set_up_league_days, c.expected) << "day " << c.day;
    }
}

}  // namespace
}  // namespace vlm2
