// The English program run headless from an input script: it waits for the
// title picture to fade in, pictures it with a "snapshot" line and ends on
// Esc. The picture must be the data kit's start.pic in palette 7 wherever the
// pointer is not drawn over it, and the program must end with code 0.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/png_reader.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

std::uint8_t dac8(std::uint8_t v) { return static_cast<std::uint8_t>((v << 2) | (v >> 4)); }

// Runs the program with the headless host over `game`; its exit code, or -1.
int run_headless(const fs::path& game, const fs::path& script) {
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("VLM2_HOST", "headless", 1);
        setenv("VLM2_DIR", game.c_str(), 1);
        setenv("VLM2_INPUT", script.c_str(), 1);
        unsetenv("VLM2_SNAPSHOT");
        execl(VLM2E_PROGRAM, VLM2E_PROGRAM, static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

class TitleSnapshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        char name[] = "/tmp/vlm2-e2e-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        root_ = name;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    fs::path root_;
};

TEST_F(TitleSnapshotTest, SnapshotOfTheTitleIsStartPicInPaletteSevenAndEscEndsTheProgram) {
    const fs::path data = VLM2E_DATA;
    const fs::path game = root_ / "game";
    std::ofstream(root_ / "input.txt") << "wait 500   # the intro and the fade-in\n"
                                          "snapshot title.png\n"
                                          "key esc\n";
    ASSERT_EQ(run_headless(game, root_ / "input.txt"), 0);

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
    int compared = 0, wrong = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            if (under_pointer(x, y)) continue;
            const std::size_t at = static_cast<std::size_t>(y * 640 + x);
            const std::size_t shown = shot.pixels[at] * 3u, expected = 768u * 7 + title[at] * 3u;
            ++compared;
            for (int k = 0; k < 3; ++k)
                if (shot.palette[shown + k] != dac8(palettes[expected + k])) {
                    if (wrong++ < 5) ADD_FAILURE() << "pixel (" << x << ", " << y << ") differs";
                    break;
                }
        }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(compared, 640 * 480 - 256);
}

}  // namespace
