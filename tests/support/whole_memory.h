// The whole writable memory of the game code in this program, for the tests
// that compare it after a reset with a freshly started program's: every
// .data and .bss object of the game (namespace vlm2), found in the program's
// own symbol table, written to a file and read back, and the objects whose
// bytes differ between two copies. The world's test (season/) and the
// screens' (top/) each run their own program twice, address-space
// randomisation off (`run_self`), so that the two processes lay out the
// program and its libraries alike.
#pragma once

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
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/scratch_dir.h"

namespace vlm2::test {

// One writable object of the program: its name (a local one with the source
// file it comes from, "file.cpp:name"), where it lies and its size.
struct DataSymbol {
    std::string key;
    uintptr_t address = 0;
    std::size_t size = 0;
};

// The objects that are the game's own writable state: the names of the game
// code (namespace vlm2, its function-local statics, their guard variables,
// vtables and type information).
inline bool is_game_name(std::string_view name) {
    for (std::string_view prefix : {"_ZN4vlm2", "_ZZN4vlm2", "_ZGVZN4vlm2", "_ZGVN4vlm2"})
        if (name.starts_with(prefix)) return true;
    return false;
}

// An object left out by a part of its key, for its reason; a part that is a
// source file's name (ending ".cpp") leaves out that file's local objects.
struct Exclusion {
    std::string_view name_part;
    std::string_view reason;
};

// The world's objects that its reset leaves alone, each for its reason:
// every program that checks the whole memory leaves them out.
inline constexpr Exclusion WORLD_EXCLUSIONS[] = {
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

// Two lists of exclusions as one.
template <std::size_t N, std::size_t M>
constexpr std::array<Exclusion, N + M> joined(const Exclusion (&a)[N], const Exclusion (&b)[M]) {
    std::array<Exclusion, N + M> all{};
    for (std::size_t i = 0; i < N; ++i) all[i] = a[i];
    for (std::size_t i = 0; i < M; ++i) all[N + i] = b[i];
    return all;
}

// This program's writable game objects, read from its ELF symbol table and
// placed at its load address, but those an exclusion names and the locals of
// `own_file` (the test's own source). `used`, when given, marks each
// exclusion that left an object out.
inline std::vector<DataSymbol> game_data_symbols(std::span<const Exclusion> exclusions, std::string_view own_file,
                                                 std::vector<bool>* used = nullptr) {
    if (used) used->assign(exclusions.size(), false);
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
            const bool local = ELF64_ST_BIND(sym.st_info) == STB_LOCAL;
            if (local && file == own_file) continue;  // the test's own
            std::string key = local ? file + ":" + std::string(n) : std::string(n);
            bool excluded = false;
            for (std::size_t e = 0; e < exclusions.size() && !excluded; ++e) {
                const std::string_view part = exclusions[e].name_part;
                const bool whole_file = part.ends_with(".cpp");
                if (whole_file ? !(local && file == part) : key.find(part) == std::string::npos) continue;
                if (used) (*used)[e] = true;
                excluded = true;
            }
            if (!excluded) out.push_back({std::move(key), bias + sym.st_value, sym.st_size});
        }
    }
    return out;
}

// Writes every game object's key, size and bytes.
inline bool write_memory(const char* path, std::span<const Exclusion> exclusions, std::string_view own_file) {
    std::FILE* f = std::fopen(path, "wb");
    if (!f) return false;
    for (const DataSymbol& s : game_data_symbols(exclusions, own_file)) {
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

inline MemoryBytes read_memory(const std::filesystem::path& path) {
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
inline Apart objects_apart(const MemoryBytes& fresh, const MemoryBytes& other) {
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

// The names of `apart`, one a line, for a failure message.
inline std::string listed(const Apart& apart) {
    std::string s;
    for (const std::string& a : apart.names) s += a + "\n  ";
    return s;
}

// Runs this program with `flag file`, address-space randomisation off; the
// program's exit code, or -1 when it did not run and end by itself.
inline int run_self(const char* flag, const std::filesystem::path& file) {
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

// The checks both tests make, each a test body's part.

// Every exclusion leaves out an object of this program: one whose object
// has gone (made a seam, registered, removed) is struck from the list, so
// that the list names only what it has to.
inline void expect_every_exclusion_used(std::span<const Exclusion> exclusions, std::string_view own_file) {
    std::vector<bool> used;
    game_data_symbols(exclusions, own_file, &used);
    for (std::size_t i = 0; i < used.size(); ++i)
        EXPECT_TRUE(used[i]) << "no object of the program is named by the exclusion \"" << exclusions[i].name_part
                             << "\": remove it";
}

// This program run twice into `dir`: "--fresh-memory fresh.bin" (a fresh
// program's memory) and "--played-memory played.bin" (the memory after the
// play and the reset; the run also keeps the copy before the reset). A run
// that fails says why through `run_failure` of its exit code.
inline void run_fresh_and_played(const std::filesystem::path& dir, const std::function<std::string(int)>& run_failure) {
    const std::pair<const char*, const char*> runs[] = {{"--fresh-memory", "fresh.bin"},
                                                        {"--played-memory", "played.bin"}};
    for (const auto& [flag, file] : runs) {
        const int code = run_self(flag, dir / file);
        ASSERT_EQ(code, 0) << "the run with " << flag << " failed: " << run_failure(code);
    }
}

// The objects named (by a part of their key) differ between the fresh
// memory and the copy kept before the reset: the play left its mark there,
// so the copy reads what the play wrote.
inline void expect_marked(const MemoryBytes& fresh, const MemoryBytes& before_reset,
                          std::initializer_list<const char*> names, std::string_view by_what) {
    const std::vector<std::string> marked = objects_apart(fresh, before_reset).names;
    for (const char* name : names) {
        EXPECT_TRUE(std::any_of(marked.begin(), marked.end(),
                                [name](const std::string& k) { return k.find(name) != std::string::npos; }))
            << name << " should differ from a fresh program's after " << by_what;
    }
}

// After the reset every object holds what a fresh program's holds.
inline void expect_reset_like_fresh(const MemoryBytes& fresh, const MemoryBytes& played) {
    const Apart apart = objects_apart(fresh, played);
    EXPECT_TRUE(apart.names.empty()) << apart.names.size() << " objects, " << apart.bytes
                                     << " bytes, differ from a fresh program's after reset_world():\n  "
                                     << listed(apart);
}

}  // namespace vlm2::test
