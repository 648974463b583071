// Program start and stop: the host switches, the game directory and the snapshot.
#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/game_dir.h"
#include "platform/mouse.h"
#include "platform/vesa.h"
#include "platform_fixture.h"

namespace vlm2::platform::test {
namespace {

class StartTest : public PlatformTest {
protected:
    void TearDown() override {
        for (const char* v : {"VLM2_HOST", "VLM2_DIR", "VLM2_INPUT", "VLM2_SNAPSHOT", "XDG_DATA_HOME"}) unsetenv(v);
        PlatformTest::TearDown();
    }
};

// The pixels of an 8-bit palette PNG written by write_png_indexed.
std::vector<std::uint8_t> png_pixels(const std::string& png, std::string& plte) {
    std::vector<std::uint8_t> pixels;
    std::string idat;
    std::size_t pos = 8;
    while (pos + 12 <= png.size()) {
        const auto* p = reinterpret_cast<const unsigned char*>(png.data() + pos);
        const std::uint32_t len = (std::uint32_t{p[0]} << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
        const std::string type = png.substr(pos + 4, 4);
        if (type == "PLTE") plte = png.substr(pos + 8, len);
        if (type == "IDAT") idat += png.substr(pos + 8, len);
        pos += 12 + len;
    }
    std::vector<std::uint8_t> raw(641 * 480);
    uLongf size = raw.size();
    if (uncompress(raw.data(), &size, reinterpret_cast<const Bytef*>(idat.data()), idat.size()) != Z_OK) return {};
    for (int y = 0; y < 480; ++y) pixels.insert(pixels.end(), raw.begin() + y * 641 + 1, raw.begin() + y * 641 + 641);
    return pixels;
}

TEST_F(StartTest, HeadlessSwitchesDriveAProgramAndTheSnapshotHoldsTheLastFrame) {
    write_at(root_ / "input.txt", "motion 7 0\n");
    setenv("VLM2_HOST", "headless", 1);
    setenv("VLM2_DIR", game_.c_str(), 1);
    setenv("VLM2_INPUT", (root_ / "input.txt").c_str(), 1);
    setenv("VLM2_SNAPSHOT", "shot.png", 1);
    ASSERT_EQ(start_platform('e'), 0);
    ASSERT_NE(current_host(), nullptr);
    EXPECT_STREQ(current_host()->name(), "headless");
    EXPECT_EQ(game_directory(), game_);
    ASSERT_TRUE(vesa_set_mode(0x101 | VBE_MODE_LINEAR));
    for (int i = 0; i < 640 * 480; ++i) vesa_video_memory()[i] = static_cast<std::uint8_t>(i % 251);
    const std::uint8_t red[3] = {63, 0, 0};
    dac_set(5, 1, red);
    current_host()->advance_us(0);
    EXPECT_EQ(mouse_read_motion().dx, 7);
    stop_platform();
    EXPECT_EQ(current_host(), nullptr);

    std::string plte;
    const std::vector<std::uint8_t> pixels = png_pixels(read_at(game_ / "shot.png"), plte);
    ASSERT_EQ(pixels.size(), 640u * 480);
    for (int i = 0; i < 640 * 480; ++i) ASSERT_EQ(pixels[i], i % 251) << i;
    ASSERT_EQ(plte.size(), 768u);
    EXPECT_EQ(static_cast<unsigned char>(plte[15]), 255);  // DAC 63 is full red
    EXPECT_EQ(static_cast<unsigned char>(plte[16]), 0);
}

TEST_F(StartTest, ProgramEndingWithExitStillWritesItsSnapshot) {
    setenv("VLM2_HOST", "headless", 1);
    setenv("VLM2_DIR", game_.c_str(), 1);
    setenv("VLM2_SNAPSHOT", "failed.png", 1);
    EXPECT_EXIT(
        {
            if (start_platform('e') != 0) std::exit(9);
            std::exit(255);  // as a start-up failure ends the program
        },
        ::testing::ExitedWithCode(255), "");
    EXPECT_TRUE(std::filesystem::exists(game_ / "failed.png"));
}

TEST_F(StartTest, BadSwitchesAreRefusedWithAMessage) {
    setenv("VLM2_HOST", "headless", 1);
    setenv("VLM2_DIR", game_.c_str(), 1);
    setenv("VLM2_SNAPSHOT", "../escape.png", 1);
    EXPECT_NE(start_platform('e'), 0);
    unsetenv("VLM2_SNAPSHOT");
    setenv("VLM2_INPUT", (root_ / "missing.txt").c_str(), 1);
    EXPECT_NE(start_platform('e'), 0);
    write_at(root_ / "bad.txt", "jump 3\n");
    setenv("VLM2_INPUT", (root_ / "bad.txt").c_str(), 1);
    EXPECT_NE(start_platform('e'), 0);
    setenv("VLM2_HOST", "telepathy", 1);
    EXPECT_NE(start_platform('e'), 0);
    EXPECT_EQ(current_host(), nullptr);
}

TEST_F(StartTest, GameDirectoryIsPerUserAndFilledOnceFromTheGeneratedData) {
    std::string error;
    setenv("XDG_DATA_HOME", (root_ / "xdg").c_str(), 1);
    EXPECT_EQ(choose_game_directory('f', error), root_ / "xdg/vlm2/f");
    setenv("VLM2_DIR", (root_ / "mine").c_str(), 1);
    EXPECT_EQ(choose_game_directory('f', error), root_ / "mine");

    write_at(root_ / "generated/teamn.dat", "clubs");
    write_at(root_ / "generated/music/music1.wav", "music");
    write_at(root_ / "generated/.generated", "");
    const std::filesystem::path dir = root_ / "xdg/vlm2/e";
    ASSERT_TRUE(fill_game_directory(dir, root_ / "generated", error)) << error;
    EXPECT_EQ(read_at(dir / "teamn.dat"), "clubs");
    EXPECT_EQ(read_at(dir / "music/music1.wav"), "music");
    EXPECT_FALSE(std::filesystem::exists(dir / ".generated"));
    // A directory in use is left alone, and the source never changes.
    write_at(dir / "teamn.dat", "edited");
    write_at(root_ / "generated/new.dat", "new");
    ASSERT_TRUE(fill_game_directory(dir, root_ / "generated", error));
    EXPECT_EQ(read_at(dir / "teamn.dat"), "edited");
    EXPECT_FALSE(std::filesystem::exists(dir / "new.dat"));
    EXPECT_EQ(read_at(root_ / "generated/teamn.dat"), "clubs");
    EXPECT_FALSE(fill_game_directory("/proc/vlm2-cannot", root_ / "generated", error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace vlm2::platform::test
