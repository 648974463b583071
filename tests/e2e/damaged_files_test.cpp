// The program started headless in a player's own game directory (one it did
// not fill, so it repairs nothing) whose data files were damaged: it stops
// at start with exit code 6 naming the file (the fonts keep their own code
// 255), or leaves a damaged video out with one line on stderr and goes on;
// vlm2-sim over the same directory names the file and exits non-zero. A
// move or set piece is the player's to replace: start-up goes on, and the
// file is refused where it is read.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "e2e_support.h"
#include "support/scratch_dir.h"

namespace vlm2::test {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

Bytes read_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

void write_file(const fs::path& p, const Bytes& b) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

std::string read_text(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void put32(Bytes& b, std::size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
}

// What a headless run gave: its exit code (-1 when it did not end by itself),
// what it wrote, and its peak resident memory.
struct RunResult {
    int code = -1;
    std::string out, err;
    long peak_kb = 0;
};

RunResult run_program(const char* program, const std::vector<std::string>& args, const fs::path& game,
                      const fs::path& script) {
    const fs::path out = game.parent_path() / "stdout.txt", err = game.parent_path() / "stderr.txt";
    RunResult r;
    r.code = vlm2::e2e::run_headless(program, args, game, script, out, err, &r.peak_kb);
    r.out = read_text(out);
    r.err = read_text(err);
    return r;
}

// The run's output in lower case with "/" between the names of a path, as
// the table spells its files (the program gives DOS names, in any letter
// case with "\\" between names).
RunResult as_named(RunResult r) {
    for (std::string* text : {&r.out, &r.err})
        for (char& c : *text) c = c == '\\' ? '/' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return r;
}

class DamagedFiles : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = scratch_.path();
        game_ = root_ / "game";
        // A player's own directory: the files without the mark of one the
        // program filled.
        fs::copy(VLM2E_DATA, game_, fs::copy_options::recursive);
        // Esc and Yes on the title; the second script skips the intro first.
        std::ofstream(root_ / "quit.txt") << "wait 500\nkey esc\nwait 100\nkey y\nwait 200\n";
        std::ofstream(root_ / "skip-and-quit.txt") << "key esc\nwait 500\nkey esc\nwait 100\nkey y\nwait 200\n";
    }
    vlm2::test::ScratchDir scratch_{"e2e-damaged"};
    fs::path root_, game_;
};

// The intro cut to 245 bytes: its own header with one frame of sound, the
// frame period stretched to 25 s and the track at the highest rate the
// header can give, 16-bit stereo. Sized as the header asks, the track's
// ring would be 3.5 GB. The player refuses the video at start, names it,
// and the title comes up as without it.
TEST_F(DamagedFiles, ADamagedIntroIsLeftOutWithinASmallMemory) {
    const fs::path intro = game_ / "anims" / "vlm_inte.smk";
    Bytes b = read_file(intro);
    ASSERT_GT(b.size(), 245u);
    b.resize(104);
    put32(b, 12, 1);                                  // one frame
    put32(b, 16, static_cast<uint32_t>(-2'500'000));  // 25 s a frame
    put32(b, 24, 128);                                // the track's largest chunk
    put32(b, 52, 4);                                  // tree data: four absent trees
    for (std::size_t t = 0; t < 4; ++t) put32(b, 56 + 4 * t, 4);
    put32(b, 72, 0x00FFFFFFu | 1u << 28 | 1u << 29 | 1u << 30);  // 16,777,215 Hz, stereo, 16-bit
    for (std::size_t t = 1; t < 7; ++t) put32(b, 72 + 4 * t, 0);
    const std::size_t frame_at = b.size() + 5 + 4;
    b.resize(245, 0);
    put32(b, 104, static_cast<uint32_t>(245 - frame_at));  // the frame: its audio chunk alone
    b[108] = 2;
    put32(b, frame_at, static_cast<uint32_t>(245 - frame_at));
    write_file(intro, b);

    const RunResult r = run_program(VLM2E_PROGRAM, {}, game_, root_ / "quit.txt");
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    // Named once: by the start-up's check, not again when its turn to play comes.
    const std::string named = "Cannot play video anims\\vlm_inte.smk: damaged";
    int times = 0;
    for (std::size_t at = r.err.find(named); at != std::string::npos; at = r.err.find(named, at + 1)) ++times;
    EXPECT_EQ(times, 1) << r.err;
    // A sanitizer build's shadow memory and quarantine add to every run's
    // peak; the bound there still catches the gigabytes the damaged header
    // once asked for.
#if defined(__SANITIZE_ADDRESS__)
    constexpr long PEAK_BOUND_KB = 256 * 1024;
#else
    constexpr long PEAK_BOUND_KB = 64 * 1024;
#endif
    EXPECT_LT(r.peak_kb, PEAK_BOUND_KB);
}

// One file of each kind, cut to half its length, overwritten with noise of
// its own length, and emptied. A raw sheet or sprite file of colour bytes is
// still one of those under noise (every byte is a colour), so it is damaged
// the two other ways only; a packed picture stands for the pictures.
TEST_F(DamagedFiles, EveryKindOfDataFileIsNamedWhenDamaged) {
    struct Kind {
        const char* file;
        bool noise_shows;
        enum { Game, Font, Video, PlayerTactics } as;
    };
    const Kind kinds[] = {
        {"all.pal", true, Kind::Game},             // palette
        {"mainscr.pic", true, Kind::Game},         // picture
        {"tools.bit", false, Kind::Game},          // interface sheet
        {"benchicn.anm", false, Kind::Game},       // room sheet
        {"pitch.spr", false, Kind::Game},          // sprites
        {"newfont.bit", false, Kind::Font},        // font
        {"music/music1.wav", true, Kind::Game},    // music
        {"cheer.wav", true, Kind::Game},           // effect
        {"speech_e/d/d12.wav", true, Kind::Game},  // speech
        {"anims/vlmsace.smk", true, Kind::Video},  // video
        {"teamn.dat", true, Kind::Game},           // world files
        {"playern.dat", true, Kind::Game},
        {"coach.dat", true, Kind::Game},
        {"advert.dat", true, Kind::Game},
        {"stadiums.map", true, Kind::Game},  // layouts
        {"sector.map", true, Kind::Game},    // sector map
        {"vlme0003.for", true, Kind::Game},  // tactics files
        {"vlme0002.mov", true, Kind::PlayerTactics},
        {"vlme0001.set", true, Kind::PlayerTactics},
        {"game.txt", true, Kind::Game},  // messages
    };
    uint32_t seed = 2207;
    for (const Kind& k : kinds) {
        const fs::path path = game_ / k.file;
        const Bytes good = read_file(path);
        ASSERT_FALSE(good.empty()) << k.file;
        Bytes noise(good.size());
        for (uint8_t& b : noise) b = static_cast<uint8_t>((seed = seed * 1103515245u + 12345u) >> 16);
        std::vector<std::pair<const char*, Bytes>> damages = {
            {"truncated", Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2))},
            {"empty", {}}};
        if (k.noise_shows) damages.emplace_back("random bytes", noise);
        for (const auto& [what, bytes] : damages) {
            SCOPED_TRACE(std::string(k.file) + " " + what);
            write_file(path, bytes);
            const RunResult game = as_named(run_program(VLM2E_PROGRAM, {}, game_, root_ / "skip-and-quit.txt"));
            switch (k.as) {
                case Kind::Game:
                    EXPECT_EQ(game.code, 6) << game.out << game.err;
                    EXPECT_EQ(game.out.rfind("cannot load game file " + std::string(k.file) + ": ", 0), 0u) << game.out;
                    break;
                case Kind::Font:
                    EXPECT_EQ(game.code, 255) << game.out << game.err;
                    EXPECT_EQ(game.out.rfind("cannot load font " + std::string(k.file), 0), 0u) << game.out;
                    break;
                case Kind::PlayerTactics:
                    EXPECT_EQ(game.code, 0) << game.out << game.err;
                    EXPECT_EQ(game.out, "");
                    break;
                case Kind::Video:
                    EXPECT_EQ(game.code, 0) << game.out << game.err;
                    EXPECT_NE(game.err.find("cannot play video " + std::string(k.file) + ": damaged"),
                              std::string::npos)
                        << game.err;
                    break;
            }
            if (k.as == Kind::Game) {
                const RunResult sim =
                    as_named(run_program(VLM2_SIM_PROGRAM, {"--edition", "e", "--game-dir", game_.string(), "--quiet"},
                                         game_, root_ / "quit.txt"));
                EXPECT_NE(sim.code, 0) << sim.out << sim.err;
                EXPECT_NE(sim.err.find("cannot load game file " + std::string(k.file) + ": "), std::string::npos)
                    << sim.err;
            }
        }
        write_file(path, good);
    }
}

}  // namespace
}  // namespace vlm2::test
