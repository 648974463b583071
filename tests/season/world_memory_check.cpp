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
// The symbols whose bytes differ are named in the failure.
#include <elf.h>
#include <gtest/gtest.h>
#include <link.h>
#include <spawn.h>
#include <sys/personality.h>
#include <sys/wait.h>
#include <unistd.h>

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

namespace vlm2 {
namespace {

namespace fs = std::filesystem;

// One writable object of the program: its name (a local one with the source
// file it comes from), where it lies and its size.
struct DataSymbol {
    std::string key;
    uintptr_t address = 0;
    std::size_t size = 0;
};

// The objects that are the game's own writable state: the names of the game
// code (namespace vlm2, its function-local statics, their guard variables,
// vtables and type information) but those named below.
bool is_game_name(std::string_view name) {
    for (std::string_view prefix : {"_ZN4vlm2", "_ZZN4vlm2", "_ZGVZN4vlm2", "_ZGVN4vlm2"})
        if (name.starts_with(prefix)) return true;
    return false;
}

// Left out by name, each for its reason.
struct Exclusion {
    std::string_view name_part;
    std::string_view reason;
};
constexpr Exclusion EXCLUSIONS[] = {
    {"N4vlm28platform",
     "the machine's stand-in (drives, clock, host): its own library, put in its power-on state by "
     "start-up, not by the world's reset"},
    {"9RNG_STATEE",
     "the random register: seeded once by start-up from the clock, and a new or loaded game goes on "
     "from whatever it holds, so the world's reset leaves it alone"},
    {"12player_tableE",
     "the player table's heap allocation, made by the first reset and kept after; its records are "
     "compared by the register's test"},
    {"20player_table_recordsE", "the pointer into that allocation"},
    {"11league_daysEvE4days",
     "the league days of the edition's fixed day table, worked out at their first use: the "
     "same whenever made, only the mark that they were made differs"},
    {"16other_typed_daysEvE4days", "the same for the other days with a type"},
    {"15last_league_dayEvE3day", "the same for the last league day"},
    {"24league_cup_results_titleEvE5title", "a panel's title, a text of the edition made at its first use"},
    {"26national_cup_results_titleEvE5title", "the same for the national cup's panel"},
};

// The exclusion a name falls under, or none.
const Exclusion* exclusion_of(std::string_view name) {
    for (const Exclusion& e : EXCLUSIONS)
        if (name.find(e.name_part) != std::string_view::npos) return &e;
    return nullptr;
}

// This program's writable game objects, read from its ELF symbol table and
// placed at its load address.
// `used`, when given, marks each exclusion that left an object out.
std::vector<DataSymbol> game_data_symbols(std::array<bool, std::size(EXCLUSIONS)>* used = nullptr) {
    std::ifstream in("/proc/self/exe", std::ios::binary);
    const std::vector<char> image((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<DataSymbol> out;
    if (image.size() < sizeof(Elf64_Ehdr)) return out;
    Elf64_Ehdr eh;
    std::memcpy(&eh, image.data(), sizeof eh);
    if (std::memcmp(eh.e_ident, ELFMAG, SELFMAG) != 0 || eh.e_ident[EI_CLASS] != ELFCLASS64) return out;
    if (eh.e_shoff + std::size_t{eh.e_shnum} * sizeof(Elf64_Shdr) > image.size()) return out;
    std::vector<Elf64_Shdr> sections(eh.e_shnum);
    std::memcpy(sections.data(), image.data() + eh.e_shoff, sections.size() * sizeof(Elf64_Shdr));

    uintptr_t bias = 0;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) {
            *static_cast<uintptr_t*>(data) = info->dlpi_addr;
            return 1;  // the first object is the program itself
        },
        &bias);

    for (const Elf64_Shdr& symtab : sections) {
        if (symtab.sh_type != SHT_SYMTAB || symtab.sh_link >= sections.size()) continue;
        const Elf64_Shdr& strtab = sections[symtab.sh_link];
        if (symtab.sh_offset + symtab.sh_size > image.size() || strtab.sh_offset + strtab.sh_size > image.size())
            continue;
        const std::size_t count = symtab.sh_size / sizeof(Elf64_Sym);
        std::string file;
        for (std::size_t i = 0; i < count; ++i) {
            Elf64_Sym sym;
            std::memcpy(&sym, image.data() + symtab.sh_offset + i * sizeof(Elf64_Sym), sizeof sym);
            if (sym.st_name >= strtab.sh_size) continue;
            const char* name = image.data() + strtab.sh_offset + sym.st_name;
            const int type = ELF64_ST_TYPE(sym.st_info);
            if (type == STT_FILE) {
                file = name;
                continue;
            }
            if (type != STT_OBJECT || sym.st_size == 0 || sym.st_shndx == SHN_UNDEF || sym.st_shndx >= SHN_LORESERVE ||
                sym.st_shndx >= sections.size())
                continue;
            const Elf64_Shdr& section = sections[sym.st_shndx];
            if (!(section.sh_flags & SHF_WRITE) || !(section.sh_flags & SHF_ALLOC) || (section.sh_flags & SHF_TLS))
                continue;
            const std::string_view n = name;
            if (!is_game_name(n)) continue;
            if (const Exclusion* e = exclusion_of(n)) {
                if (used) (*used)[static_cast<std::size_t>(e - EXCLUSIONS)] = true;
                continue;
            }
            const bool local = ELF64_ST_BIND(sym.st_info) == STB_LOCAL;
            if (local && file == "world_memory_check.cpp") continue;  // this test's own
            out.push_back({local ? file + ":" + std::string(n) : std::string(n), bias + sym.st_value, sym.st_size});
        }
    }
    return out;
}

// Writes every game object's key, size and bytes.
bool write_memory(const char* path) {
    std::FILE* f = std::fopen(path, "wb");
    if (!f) return false;
    for (const DataSymbol& s : game_data_symbols()) {
        const uint32_t key_size = static_cast<uint32_t>(s.key.size());
        const uint64_t size = s.size;
        std::fwrite(&key_size, sizeof key_size, 1, f);
        std::fwrite(s.key.data(), 1, s.key.size(), f);
        std::fwrite(&size, sizeof size, 1, f);
        std::fwrite(reinterpret_cast<const void*>(s.address), 1, s.size, f);
    }
    return std::fclose(f) == 0;
}

using MemoryBytes = std::map<std::string, std::string>;

MemoryBytes read_memory(const fs::path& path) {
    MemoryBytes out;
    std::ifstream in(path, std::ios::binary);
    uint32_t key_size = 0;
    while (in.read(reinterpret_cast<char*>(&key_size), sizeof key_size)) {
        std::string key(key_size, '\0');
        uint64_t size = 0;
        in.read(key.data(), key_size);
        in.read(reinterpret_cast<char*>(&size), sizeof size);
        std::string bytes(size, '\0');
        in.read(bytes.data(), static_cast<std::streamsize>(size));
        out[key] = std::move(bytes);
    }
    return out;
}

// The objects whose bytes differ between two copies, each with how many of
// its bytes, and the bytes apart in all.
struct Apart {
    std::vector<std::string> names;
    std::size_t bytes = 0;
};
Apart objects_apart(const MemoryBytes& fresh, const MemoryBytes& other) {
    Apart apart;
    for (const auto& [key, bytes] : fresh) {
        const auto it = other.find(key);
        if (it == other.end()) {
            apart.names.push_back(key + " (missing)");
            continue;
        }
        if (it->second == bytes) continue;
        std::size_t differing = 0;
        for (std::size_t i = 0; i < bytes.size() && i < it->second.size(); ++i) differing += bytes[i] != it->second[i];
        apart.bytes += differing;
        apart.names.push_back(key + " (" + std::to_string(differing) + " of " + std::to_string(bytes.size()) +
                              " bytes)");
    }
    return apart;
}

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
    if (!write_memory(season_file.c_str())) return 6;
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

// Runs this program with `flag file`, address-space randomisation off; the
// program's exit code, or -1 when it did not run and end by itself.
int run_self(const char* flag, const fs::path& file) {
    const int before = personality(0xffffffff);
    if (before == -1 || personality(static_cast<unsigned long>(before) | ADDR_NO_RANDOMIZE) == -1) return -1;
    char self[4096] = {};
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    const std::string path = file.string();
    pid_t child = 0;
    bool ok = false;
    if (n > 0) {
        char* const args[] = {self, const_cast<char*>(flag), const_cast<char*>(path.c_str()), nullptr};
        ok = posix_spawn(&child, self, nullptr, nullptr, args, environ) == 0;
    }
    personality(static_cast<unsigned long>(before));
    int status = 0;
    if (!ok || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// Every exclusion leaves out an object of this program: one whose object has
// gone (made a seam, registered, removed) is struck from the list, so that
// the list names only what it has to.
TEST(WorldMemory, EveryExclusionStillNamesAnObject) {
    std::array<bool, std::size(EXCLUSIONS)> used{};
    game_data_symbols(&used);
    for (std::size_t i = 0; i < used.size(); ++i)
        EXPECT_TRUE(used[i]) << "no object of the program is named by the exclusion \"" << EXCLUSIONS[i].name_part
                             << "\": remove it";
}

TEST(WorldMemory, ResetAfterASeasonLeavesEveryByteAsAFreshProgramHasIt) {
    const fs::path scratch = fs::path(::testing::TempDir()) / ("vlm2-world-memory-" + std::to_string(getpid()));
    fs::create_directories(scratch);
    struct Cleanup {
        fs::path dir;
        ~Cleanup() {
            std::error_code ec;
            fs::remove_all(dir, ec);
        }
    } cleanup{scratch};
    ASSERT_NE(std::getenv("VLM2_BUILD_DIR"), nullptr) << run_failure(3);
    const std::pair<const char*, const char*> runs[] = {{"--fresh-memory", "fresh.bin"},
                                                        {"--played-memory", "played.bin"}};
    for (const auto& [flag, file] : runs) {
        const int code = run_self(flag, scratch / file);
        ASSERT_EQ(code, 0) << "the run with " << flag << " failed: " << run_failure(code);
    }
    const MemoryBytes fresh = read_memory(scratch / "fresh.bin");
    const MemoryBytes played = read_memory(scratch / "played.bin");
    // The register, the clubs and the players' memos are all among them.
    ASSERT_GT(fresh.size(), 100u);
    ASSERT_EQ(fresh.size(), played.size());

    // Before the reset the season has left its mark on the world and on the
    // memos, so the copy reads what the season wrote.
    const std::vector<std::string> season = objects_apart(fresh, read_memory(scratch / "played.bin.season")).names;
    for (const char* name : {"clubs", "daily_positions", "value_slots", "factor_ratings", "league_days_kept"}) {
        EXPECT_TRUE(std::any_of(season.begin(), season.end(),
                                [name](const std::string& k) { return k.find(name) != std::string::npos; }))
            << name << " should differ from a fresh program's after a season";
    }

    const auto [apart, bytes_apart] = objects_apart(fresh, played);
    EXPECT_TRUE(apart.empty()) << apart.size() << " objects, " << bytes_apart
                               << " bytes, differ from a fresh program's after reset_world():\n  " << [&] {
                                      std::string s;
                                      for (const std::string& a : apart) s += a + "\n  ";
                                      return s;
                                  }();
}

}  // namespace
}  // namespace vlm2

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--fresh-memory") == 0) {
        vlm2::reset_world();
        return vlm2::write_memory(argv[2]) ? 0 : 1;
    }
    if (argc == 3 && std::strcmp(argv[1], "--played-memory") == 0) {
        const int played = vlm2::play_season_and_reset(std::string(argv[2]) + ".season");
        if (played != 0) return played;
        return vlm2::write_memory(argv[2]) ? 0 : 1;
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
