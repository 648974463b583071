// Sprite frames looked up and clipped, and the game's pointer on the display:
// following the mouse, hiding in nests, animating while busy, and leaving no
// stale pixels behind.
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "platform/vesa.h"
#include "shell/dos/keep_alive.h"
#include "shell/dos/palette.h"
#include "shell/dos/pointer.h"
#include "shell/dos/sprites.h"
#include "shell_fixture.h"

namespace vlm2::test {
namespace {

class SpriteTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        start();
        ASSERT_EQ(start_up(), 0);
        a_ = screen_buffer(0);
    }
    uint8_t at(int x, int y) const { return a_[y * SCREEN_W + x]; }
    uint8_t* a_ = nullptr;
};

TEST_F(SpriteTest, FramesRunAcrossTheGroups) {
    // Groups of 14, 2 and 2 frames; every frame is filled with its own number + 1.
    std::vector<SpriteFrameHeader> set = {
        {2, 2, 14, 0, 0, 0, nullptr, 0}, {3, 1, 2, 0, 0, 0, nullptr, 0}, {1, 1, 2, 0, 0, 0, nullptr, 0}};
    std::vector<uint8_t> sheet;
    for (int f = 0; f < 14; ++f) sheet.insert(sheet.end(), 4, static_cast<uint8_t>(f + 1));
    for (int f = 14; f < 16; ++f) sheet.insert(sheet.end(), 3, static_cast<uint8_t>(f + 1));
    for (int f = 16; f < 18; ++f) sheet.insert(sheet.end(), 1, static_cast<uint8_t>(f + 1));
    init_sprite_set(set, sheet);
    const SpriteFrameHeader* h = nullptr;
    const uint8_t* px = nullptr;
    ASSERT_TRUE(find_sprite_frame(15, h, px));
    EXPECT_EQ(h, &set[1]);
    EXPECT_EQ(px[0], 16);
    ASSERT_TRUE(find_sprite_frame(16, h, px));
    EXPECT_EQ(h, &set[2]);
    EXPECT_EQ(px[0], 17);
    EXPECT_FALSE(find_sprite_frame(18, h, px)) << "past the last group";
    EXPECT_FALSE(find_sprite_frame(-1, h, px));
    // Directly indexed headers: frame n is header n.
    set[0].flags = SPRITE_DIRECT_INDEX;
    ASSERT_TRUE(find_sprite_frame(2, h, px));
    EXPECT_EQ(h, &set[2]);
    EXPECT_FALSE(find_sprite_frame(3, h, px));
    // A sheet too short for a group leaves that group undrawable.
    set[0].flags = 0;
    init_sprite_set(set, std::span(sheet).first(62));
    EXPECT_TRUE(find_sprite_frame(15, h, px));
    EXPECT_FALSE(find_sprite_frame(16, h, px));
}

// A sheet file cut short, or gone, leaves the groups it does not hold with
// nothing to draw, whatever the buffer held before it.
TEST_F(SpriteTest, ASheetFileCutShortDrawsOnlyWhatItHolds) {
    std::vector<SpriteFrameHeader> set = {{2, 2, 3, 0, 0, 0, nullptr, 0}, {4, 4, 2, 0, 0, 0, nullptr, 0}};
    std::vector<uint8_t> buffer(200, 0x77);  // a sheet loaded before
    std::ofstream(game_ / "cut.anm", std::ios::binary) << std::string(12 + 20, '\x05');
    EXPECT_EQ(load_sprite_sheet("cut.anm", set, buffer), 32u);
    EXPECT_NE(set[0].data, nullptr);
    EXPECT_EQ(set[1].data, nullptr);
    EXPECT_EQ(load_sprite_sheet("gone.anm", set, buffer), 0u);
    EXPECT_EQ(set[0].data, nullptr);
    EXPECT_EQ(set[1].data, nullptr);
}

TEST_F(SpriteTest, DrawingClipsTransparentAndHotSpot) {
    std::vector<SpriteFrameHeader> set = {{4, 4, 1, SPRITE_TRANSPARENT, 1, 2, nullptr, 0}};
    std::vector<uint8_t> sheet(16, 9);
    sheet[5] = 0;  // (1, 1) is transparent
    init_sprite_set(set, sheet);
    set_colour(3);
    fill_rect(0, 0, 639, 479);
    draw_sprite(0, 11, 12);  // top-left at (10, 10)
    EXPECT_EQ(at(10, 10), 9);
    EXPECT_EQ(at(13, 13), 9);
    EXPECT_EQ(at(11, 11), 3);
    EXPECT_EQ(at(14, 10), 3);
    EXPECT_EQ(last_drawn_header(), &set[0]);

    set_clip_rect(0, 0, 100, 101);
    draw_sprite(0, 100, 100);  // top-left at (99, 98): two columns and all four rows up to 101
    EXPECT_EQ(at(99, 98), 9);
    EXPECT_EQ(at(100, 101), 9);
    EXPECT_EQ(at(101, 98), 3);
    EXPECT_EQ(at(99, 102), 3);
    set_clip_rect(0, 0, 639, 479);
    draw_sprite(0, -10, -10);  // wholly outside: nothing, no crash
    draw_sprite(0, 640, 480);

    draw_sprite_silhouette(0, 20, 20, 44);  // no hot spot; colour for every ink pixel
    EXPECT_EQ(at(20, 20), 44);
    EXPECT_EQ(at(21, 21), 3);
}

class PointerTest : public SpriteTest {
protected:
    const uint8_t* display() const { return platform::vesa_video_memory(); }
    // Pixels of the display that differ from buffer A.
    int differences(int& min_x, int& min_y) const {
        int n = 0;
        min_x = min_y = 9999;
        for (int i = 0; i < SCREEN_BYTES; ++i)
            if (display()[i] != a_[i]) {
                ++n;
                min_x = std::min(min_x, i % SCREEN_W);
                min_y = std::min(min_y, i / SCREEN_W);
            }
        return n;
    }
    void picture() {
        for (int i = 0; i < SCREEN_BYTES; ++i) a_[i] = static_cast<uint8_t>(200 + i % 7);  // no pointer colour
        present_screen();
    }
};

TEST_F(PointerTest, FollowsScriptedMovesWithoutStalePixels) {
    platform::HeadlessHost& host = start();
    ASSERT_EQ(start_up(), 0);
    a_ = screen_buffer(0);
    picture();
    pointer_keep_alive();
    int x = 0, y = 0;
    EXPECT_GT(differences(x, y), 10);
    EXPECT_EQ(x, 320);
    EXPECT_EQ(y, 240);

    std::string error;
    ASSERT_TRUE(host.add_script("move 100 50\nwait 5\nmove 400 300\nwait 5\nmove 639 479\n", error)) << error;
    for (const auto& [ex, ey] : {std::pair{100, 50}, std::pair{400, 300}}) {
        for (int i = 0; i < 20 && pointer_state().x != ex; ++i) pointer_keep_alive();
        EXPECT_EQ(pointer_state().x, ex);
        EXPECT_EQ(pointer_state().y, ey);
        // Only the pointer's 16 x 16 block differs from the picture.
        const int n = differences(x, y);
        EXPECT_GT(n, 10);
        EXPECT_LE(n, 256);
        EXPECT_GE(x, ex);
        EXPECT_GE(y, ey);
    }
    // In the corner only its top-left pixel is on the screen.
    for (int i = 0; i < 20 && pointer_state().x != 639; ++i) pointer_keep_alive();
    ASSERT_EQ(pointer_state().x, 639);
    EXPECT_EQ(differences(x, y), 1);
    EXPECT_EQ(x, 639);
    EXPECT_EQ(y, 479);

    // Hidden, the display is the picture again; a present while hidden leaves nothing stale.
    pointer_hide_nested();
    EXPECT_EQ(differences(x, y), 0);
    for (int i = 0; i < SCREEN_BYTES; ++i) a_[i] = 210;
    present_screen();
    pointer_show_nested();
    pointer_keep_alive();
    EXPECT_EQ(differences(x, y), 1);
    pointer_hide_nested();
    EXPECT_EQ(differences(x, y), 0);
}

TEST_F(PointerTest, NestedHidesNeedAsManyShows) {
    picture();
    pointer_keep_alive();
    int x, y;
    ASSERT_GT(differences(x, y), 0);
    for (int i = 0; i < 3; ++i) pointer_hide_nested();
    EXPECT_EQ(differences(x, y), 0);
    for (int i = 0; i < 2; ++i) {
        pointer_show_nested();
        set_pointer_arrow();
        EXPECT_EQ(differences(x, y), 0) << i;
    }
    pointer_show_nested();
    set_pointer_arrow();
    EXPECT_GT(differences(x, y), 0);
}

TEST_F(PointerTest, BusyPointerTurnsOnlyWhileTheDisplayShows) {
    picture();
    set_pointer_busy();
    const int first = pointer_state().busy_frame;
    for (int i = 0; i < 40; ++i) pointer_keep_alive();
    EXPECT_NE(pointer_state().busy_frame, first);

    palette_state().faded_out = true;
    const int frozen = pointer_state().busy_frame;
    for (int i = 0; i < 40; ++i) pointer_keep_alive();
    EXPECT_EQ(pointer_state().busy_frame, frozen);
}

TEST_F(PointerTest, RunningPositionIsClampedNotTheMotion) {
    platform::HeadlessHost& host = start({.script = "wait 50\nmotion 5000 -5000\nwait 50\nmotion -20 30\n"});
    ASSERT_EQ(start_up(), 0);
    int x = 0, y = 0;
    read_mouse_motion(x, y);
    for (int i = 0; i < 200 && host.events_left() > 1; ++i) platform::dos_time_hundredths();
    ASSERT_EQ(host.events_left(), 1u);
    read_mouse_motion(x, y);
    EXPECT_EQ(x, 639);
    EXPECT_EQ(y, 0);
    for (int i = 0; i < 200 && host.events_left(); ++i) platform::dos_time_hundredths();
    read_mouse_motion(x, y);
    EXPECT_EQ(x, 619);
    EXPECT_EQ(y, 30);
}

}  // namespace
}  // namespace vlm2::test
