// Every data file of the edition's game directory, in turn zero-filled to
// its own length and cut to its first half, in a player's own directory
// (one the program did not fill, so it repairs nothing): the program stops
// at start naming the file (exit code 6; the fonts and cd.cfg keep their own
// code 255), and the simulation and match tools over the same directory
// exit 2 with the same line. The videos are left out with a line on stderr
// and the game goes on; the moves and set pieces are the player's own files,
// which never stop the game at start.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "e2e_support.h"
#include "editions/edition.h"
#include "support/scratch_dir.h"

namespace vlm2::test {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<char>;

Bytes read_bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

void write_bytes(const fs::path& p, const Bytes& b) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(b.data(), static_cast<std::streamsize>(b.size()));
}

// What a run wrote, in lower case with "/" between the names of a path, as
// the files are named here (the program gives DOS names in any letter case).
std::string as_named(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::string s(std::istreambuf_iterator<char>(in), {});
    for (char& c : s) c = c == '\\' ? '/' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

enum class Kind { Game, Font, DiscConfig, Video, PlayerTactics };

Kind kind_of(const std::string& name) {
    if (name.rfind("anims/", 0) == 0) return Kind::Video;
    if (name == "cd.cfg") return Kind::DiscConfig;
    for (const char* font : {"newfont.bit", "smallfnt.bit", "bigfont.bit", "titlefnt.bit", "newfont8.bit"})
        if (name == font) return Kind::Font;
    const std::string extension = fs::path(name).extension().string();
    if (extension == ".mov" || extension == ".set") return Kind::PlayerTactics;
    return Kind::Game;
}

class BlankFiles : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = scratch_.path();
        game_ = root_ / "game";
        const char* build = std::getenv("VLM2_BUILD_DIR");
        const fs::path shipped = fs::path(build ? build : ".") / "game" / std::string(1, EDITION_LETTER);
        ASSERT_TRUE(fs::exists(shipped / "all.pal")) << shipped;
        // A player's own directory: the files without the build's stamp.
        fs::copy(shipped, game_, fs::copy_options::recursive);
        fs::remove(game_ / ".generated");
        for (const fs::directory_entry& e : fs::recursive_directory_iterator(game_))
            if (e.is_regular_file()) files_.push_back(fs::relative(e.path(), game_).generic_string());
        // Esc and Yes on the title; the second script skips the intro first.
        std::ofstream(root_ / "quit.txt") << "wait 500\nkey esc\nwait 100\nkey y\nwait 200\n";
        std::ofstream(root_ / "skip-and-quit.txt") << "key esc\nwait 500\nkey esc\nwait 100\nkey y\nwait 200\n";
    }

    int run(const char* program, const std::vector<std::string>& args, const char* script) {
        return e2e::run_headless(program, args, game_, root_ / script, root_ / "out.txt", root_ / "err.txt");
    }

    // Each file damaged by `damage` in turn, the good file put back after.
    template <class Damage>
    void check_every_file(Damage damage) {
        const std::string edition(1, EDITION_LETTER);
        for (const std::string& name : files_) {
            SCOPED_TRACE(name);
            const fs::path path = game_ / name;
            const Bytes good = read_bytes(path);
            write_bytes(path, damage(good));
            const Kind kind = kind_of(name);
            const char* script = name == "anims/vlm_inte.smk" ? "quit.txt" : "skip-and-quit.txt";
            const int code = run(VLM2_PROGRAM, {}, script);
            const std::string out = as_named(root_ / "out.txt"), err = as_named(root_ / "err.txt");
            switch (kind) {
                case Kind::Game:
                    EXPECT_EQ(code, 6) << out << err;
                    EXPECT_EQ(out.rfind("cannot load game file " + name + ": ", 0), 0u) << out;
                    break;
                case Kind::Font:
                    EXPECT_EQ(code, 255) << out << err;
                    EXPECT_EQ(out, "cannot load font " + name + "\n");
                    break;
                case Kind::DiscConfig:
                    EXPECT_EQ(code, 255) << out << err;
                    EXPECT_EQ(out, "no cd config found.\n");
                    break;
                case Kind::Video:
                    EXPECT_EQ(code, 0) << out << err;
                    EXPECT_NE(err.find("cannot play video " + name + ": damaged"), std::string::npos) << err;
                    break;
                case Kind::PlayerTactics:
                    EXPECT_EQ(code, 0) << out << err;
                    EXPECT_EQ(out, "");
                    break;
            }
            if (kind == Kind::Game) {
                const std::string line = "cannot load game file " + name + ": ";
                EXPECT_EQ(
                    run(VLM2_SIM_PROGRAM, {"--edition", edition, "--game-dir", game_.string(), "--quiet"}, "quit.txt"),
                    2);
                EXPECT_NE(as_named(root_ / "err.txt").find(line), std::string::npos) << as_named(root_ / "err.txt");
                EXPECT_EQ(run(VLM2_MATCH_PROGRAM, {"--edition", edition, "--game-dir", game_.string(), "--seed", "1"},
                              "quit.txt"),
                          2);
                EXPECT_NE(as_named(root_ / "err.txt").find(line), std::string::npos) << as_named(root_ / "err.txt");
            }
            write_bytes(path, good);
        }
    }

    ScratchDir scratch_{"e2e-blank"};
    fs::path root_, game_;
    std::vector<std::string> files_;
};

TEST_F(BlankFiles, EveryFileZeroFilledIsRefusedAtStartByName) {
    check_every_file([](const Bytes& good) { return Bytes(good.size(), '\0'); });
}

TEST_F(BlankFiles, EveryFileCutToHalfIsRefusedAtStartByName) {
    check_every_file([](const Bytes& good) {
        return Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2));
    });
}

}  // namespace
}  // namespace vlm2::test
