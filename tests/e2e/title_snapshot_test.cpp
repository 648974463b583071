// The English program run headless from an input script: it waits for the
// title to fade in, pictures it with a "snapshot" line and ends on Esc and
// Yes. The picture must be the data kit's start.pic in palette 7 wherever
// the pointer, the version and the notice are not drawn over it and outside
// the window where the credits scroll (which must show them), and the
// program must end with code 0.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "e2e_support.h"
#include "support/png_reader.h"
#include "support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

std::uint8_t dac8(std::uint8_t v) { return static_cast<std::uint8_t>((v << 2) | (v >> 4)); }

class TitleSnapshotTest : public ::testing::Test {
protected:
    void SetUp() override { root_ = scratch_.path(); }
    vlm2::test::ScratchDir scratch_{"e2e"};
    fs::path root_;
};

TEST_F(TitleSnapshotTest, SnapshotOfTheTitleIsStartPicInPaletteSevenAroundTheCreditsAndEscEndsTheProgram) {
    const fs::path data = VLM2E_DATA;
    const fs::path game = root_ / "game";
    std::ofstream(root_ / "input.txt") << "key esc    # skips the intro\n"
                                          "wait 500   # the fade-in\n"
                                          "snapshot title.png\n"
                                          "key esc\n"
                                          "wait 50\n"
                                          "key y\n";
    ASSERT_EQ(vlm2::e2e::run_headless(VLM2E_PROGRAM, game, root_ / "input.txt"), 0);

    vlm2::test::PalettePicture shot;
    ASSERT_TRUE(vlm2::test::read_palette_png(game / "title.png", shot));
    ASSERT_EQ(shot.width, 640);
    ASSERT_EQ(shot.height, 480);
    const std::vector<std::uint8_t> title = read_bytes(data / "start.pic");
    const std::vector<std::uint8_t> palettes = read_bytes(data / "all.pal");
    const std::vector<std::uint8_t> pointer = read_bytes(data / "pointer.spr");
    ASSERT_EQ(title.size(), 640u * 480);
    ASSERT_GE(palettes.size(), 768u * 8);
    ASSERT_GE(pointer.size(), 256u);

    // The arrow (frame 0 of pointer.spr, 16 x 16) sits at the screen's centre.
    auto under_pointer = [&](int x, int y) {
        const int c = x - 320, r = y - 240;
        return c >= 0 && c < 16 && r >= 0 && r < 16 && pointer[static_cast<std::size_t>(r * 16 + c)] != 0;
    };
    // The front end's own drawing: the version at the top right and the
    // notice panel with its shadow; the credits scroll in their window.
    auto drawn_over = [](int x, int y) {
        return (x >= 560 && y < 36) || (x >= 109 && x <= 536 && y >= 311 && y <= 464);
    };
    // The credits' panel, its edges and its shadow.
    auto in_credits_window = [](int x, int y) { return x >= 179 && x <= 466 && y >= 89 && y <= 246; };
    int compared = 0, wrong = 0, notice_changed = 0, credits = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            if (under_pointer(x, y)) continue;
            if (drawn_over(x, y)) {
                const std::size_t at = static_cast<std::size_t>(y * 640 + x);
                notice_changed += y >= 312 && shot.pixels[at] != title[at];
                continue;
            }
            const std::size_t at = static_cast<std::size_t>(y * 640 + x);
            const std::size_t shown = shot.pixels[at] * 3u, expected = 768u * 7 + title[at] * 3u;
            bool same = true;
            for (int k = 0; k < 3; ++k) same = same && shot.palette[shown + k] == dac8(palettes[expected + k]);
            if (in_credits_window(x, y)) {
                credits += !same;
                continue;
            }
            ++compared;
            if (!same && wrong++ < 5) ADD_FAILURE() << "pixel (" << x << ", " << y << ") differs";
        }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(compared, 640 * 480 - 288 * 158 - 256 - 80'000);
    EXPECT_GT(credits, 1000);           // the credits' bands and lines
    EXPECT_GT(notice_changed, 20'000);  // the panel and its text
}

// The English program started headless over a game directory of the
// player's own: each checked data file missing, cut short, run on or turned
// to noise ends the program with the file's name and code 6, never with a
// black screen and 0. A key scripted at time 0 skips the intro, a later one
// reaches the title (code 0); a script that runs out ends the program with
// code 7.
TEST_F(TitleSnapshotTest, DamagedFilesNameThemselvesAndScriptsEndWithTheirOwnCodes) {
    const fs::path data = VLM2E_DATA;
    const fs::path game = root_ / "own";
    fs::create_directories(game);
    for (const auto& e : fs::recursive_directory_iterator(data)) {
        const fs::path rel = fs::relative(e.path(), data);
        if (e.is_directory())
            fs::create_directories(game / rel);
        else if (rel != ".generated")
            fs::copy_file(e.path(), game / rel);
    }
    std::ofstream(root_ / "esc.txt") << "key esc\nwait 300\nkey esc\nkey y\n";
    std::ofstream(root_ / "short.txt") << "wait 100\nmotion 1 0\n";
    ASSERT_EQ(vlm2::e2e::run_headless(VLM2E_PROGRAM, game, root_ / "esc.txt"), 0);
    ASSERT_EQ(vlm2::e2e::run_headless(VLM2E_PROGRAM, game, root_ / "short.txt"), 7);

    for (const char* name : {"all.pal", "teamn.dat", "playern.dat", "coach.dat", "stadiums.map", "tools.bit"}) {
        const std::vector<std::uint8_t> good = read_bytes(game / name);
        std::vector<std::uint8_t> noise = good, longer = good;
        std::uint32_t x = 99;
        for (auto& b : noise) b = static_cast<std::uint8_t>((x = x * 1103515245u + 12345u) >> 16);
        longer.resize(good.size() + 777, 0x42);
        const std::vector<std::pair<std::string, std::vector<std::uint8_t>>> damages = {
            {"missing", {}},
            {"cut short", std::vector<std::uint8_t>(good.begin(), good.begin() + good.size() / 3)},
            {"run on", longer},
            {"noise", noise}};
        for (const auto& [what, bytes] : damages) {
            if (what == "noise" && std::string(name) == "tools.bit") continue;  // a raw sheet: any bytes draw
            fs::remove(game / name);
            if (what != "missing") {
                std::ofstream out(game / name, std::ios::binary);
                out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
            }
            EXPECT_EQ(vlm2::e2e::run_headless(VLM2E_PROGRAM, game, root_ / "esc.txt"), 6) << name << " " << what;
        }
        std::ofstream out(game / name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(good.data()), static_cast<std::streamsize>(good.size()));
    }
    EXPECT_EQ(vlm2::e2e::run_headless(VLM2E_PROGRAM, game, root_ / "esc.txt"), 0);
}

// Start-up installs every seam of the game from its table and checks them
// before the title: one left on its default is named on stderr and ends the
// program with code 8 before anything is played.
TEST_F(TitleSnapshotTest, StartUpLeavesNoSeamOfTheGameOnItsDefault) {
    std::ofstream(root_ / "input.txt") << "key esc\nwait 500\nkey esc\nwait 50\nkey y\n";
    const int rc =
        vlm2::e2e::run_headless(VLM2E_PROGRAM, {}, root_ / "game", root_ / "input.txt", {}, root_ / "errors.txt");
    std::ifstream in(root_ / "errors.txt");
    const std::string errors((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(errors.find("left on its default"), std::string::npos) << errors;
    EXPECT_EQ(rc, 0) << errors;
}

}  // namespace
