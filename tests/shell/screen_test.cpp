// Drawing primitives, clipping and copies into the buffers, and the
// presentation through the bank window at several window granularities.
#include <cstring>
#include <vector>

#include "platform/vesa.h"
#include "shell/dos/palette.h"
#include "shell/dos/pointer.h"
#include "shell_fixture.h"

namespace vlm2::test {
namespace {

class ScreenTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        start();
        ASSERT_EQ(start_up(), 0);
        a_ = screen_buffer(0);
        b_ = screen_buffer(1);
    }
    uint8_t at(int x, int y) const { return a_[y * SCREEN_W + x]; }
    uint8_t* a_ = nullptr;
    uint8_t* b_ = nullptr;
};

TEST_F(ScreenTest, FillClipsToTheClipRectangle) {
    set_colour(9);
    fill_rect(-10, -10, 700, 500);
    for (int i = 0; i < SCREEN_BYTES; ++i) ASSERT_EQ(a_[i], 9) << i;
    clear_target_buffer();
    set_clip_rect(10, 10, 20, 20);
    set_colour(4);
    fill_rect(0, 0, 30, 15);
    int count = 0;
    for (int i = 0; i < SCREEN_BYTES; ++i) count += a_[i] == 4;
    EXPECT_EQ(count, 11 * 6);
    EXPECT_EQ(at(10, 10), 4);
    EXPECT_EQ(at(20, 15), 4);
    EXPECT_EQ(at(21, 15), 0);
    fill_rect(25, 25, 30, 30);  // wholly outside
    fill_rect(15, 15, 12, 18);  // x2 before x1
    count = 0;
    for (int i = 0; i < SCREEN_BYTES; ++i) count += a_[i] == 4;
    EXPECT_EQ(count, 11 * 6);
}

TEST_F(ScreenTest, PixelsAndReadsHonourTheClip) {
    set_clip_rect(10, 10, 20, 20);
    set_colour(7);
    put_pixel(21, 15);
    put_pixel(20, 15);
    EXPECT_EQ(at(21, 15), 0);
    EXPECT_EQ(at(20, 15), 7);
    EXPECT_EQ(read_pixel(20, 15), 7);
    a_[5 * SCREEN_W + 5] = 3;
    EXPECT_EQ(read_pixel(5, 5), 0);  // outside the clip
    set_clip_rect(0, 0, 639, 479);
    EXPECT_EQ(read_pixel(5, 5), 3);
    EXPECT_EQ(read_pixel(-1, 0), 0);
}

TEST_F(ScreenTest, LinesPlotTheirPixels) {
    set_colour(5);
    move_to(0, 0);
    line_to(3, 3);
    for (int i = 0; i <= 3; ++i) EXPECT_EQ(at(i, i), 5);
    int count = 0;
    for (int i = 0; i < SCREEN_BYTES; ++i) count += a_[i] == 5;
    EXPECT_EQ(count, 4);

    clear_target_buffer();
    move_to(100, 100);
    line_to(100, 100);  // to itself: one pixel
    count = 0;
    for (int i = 0; i < SCREEN_BYTES; ++i) count += a_[i] != 0;
    EXPECT_EQ(count, 1);
    EXPECT_EQ(at(100, 100), 5);

    // A shallow line: every column gets exactly one pixel, ends included.
    clear_target_buffer();
    draw_line(10, 50, 30, 45);
    for (int x = 10; x <= 30; ++x) {
        int in_column = 0;
        for (int y = 40; y < 60; ++y) in_column += at(x, y) != 0;
        EXPECT_EQ(in_column, 1) << x;
    }
    EXPECT_EQ(at(10, 50), 5);
    EXPECT_EQ(at(30, 45), 5);

    // A frame is the four edges and nothing inside.
    clear_target_buffer();
    draw_frame_rect(200, 200, 210, 205);
    count = 0;
    for (int i = 0; i < SCREEN_BYTES; ++i) count += a_[i] != 0;
    EXPECT_EQ(count, 2 * 11 + 2 * 4);
    EXPECT_EQ(at(205, 202), 0);
    EXPECT_EQ(at(210, 205), 5);
}

TEST_F(ScreenTest, ShadingAndCopies) {
    uint8_t* shade = shade_table();
    for (int c = 0; c < 256; ++c) shade[c] = static_cast<uint8_t>(255 - c);
    for (int i = 0; i < SCREEN_BYTES; ++i) b_[i] = static_cast<uint8_t>(i % 251);
    set_colour(10);
    fill_rect(0, 0, 639, 479);
    shade_rect(0, 0, 1, 0);
    EXPECT_EQ(at(0, 0), 245);
    EXPECT_EQ(at(2, 0), 10);
    shade_rect_from_b(100, 100, 101, 100);
    EXPECT_EQ(at(100, 100), 255 - (100 * 640 + 100) % 251);
    EXPECT_EQ(at(102, 100), 10);

    copy_rect_between_buffers(0, 0, 3, 0, 1);  // B to A
    EXPECT_EQ(at(3, 0), 3);
    EXPECT_EQ(at(4, 0), 10);
    copy_buffer_whole(1);
    EXPECT_EQ(std::memcmp(a_, b_, SCREEN_BYTES), 0);

    std::vector<uint8_t> image(SCREEN_BYTES, 77);
    set_clip_rect(0, 0, 9, 9);
    copy_image_to_buffer(image.data());  // through the clip only
    EXPECT_EQ(at(9, 9), 77);
    EXPECT_EQ(at(10, 9), b_[9 * 640 + 10]);
    set_clip_rect(0, 0, 639, 479);
    copy_image_rect_to_buffer(600, 470, 700, 500, image.data());
    EXPECT_EQ(at(639, 479), 77);
    EXPECT_EQ(at(599, 470), b_[470 * 640 + 599]);
    buffer_from_image(image.data());
    EXPECT_EQ(at(320, 240), 77);
    set_draw_target(1);
    EXPECT_EQ(read_pixel(320, 240), b_[240 * 640 + 320]);
    set_draw_target(0);
    copy_target_to_buffer_b();
    EXPECT_EQ(b_[240 * 640 + 320], 77);
}

// The presented display must equal buffer A byte for byte, whatever the
// window granularity, including the rows that cross a bank boundary.
TEST_F(ScreenTest, PresentationMatchesTheBufferAtEveryGranularity) {
    for (int granularity : {64, 32, 16, 4}) {
        platform::vesa_configure({.granularity_kb = granularity, .linear_frame_buffer = true});
        ASSERT_EQ(init_vesa(), 0);
        set_graphics_mode();
        EXPECT_EQ(vesa_state().window_step, static_cast<uint32_t>(granularity * 1024));
        pointer_hide_nested();  // the pointer's pixels are not the buffer's
        for (int i = 0; i < SCREEN_BYTES; ++i) a_[i] = static_cast<uint8_t>((i * 7 + granularity) % 253 + 1);
        present_screen();
        const uint8_t* display = platform::vesa_video_memory();
        EXPECT_EQ(std::memcmp(display, a_, SCREEN_BYTES), 0) << granularity;

        // Row 102 starts 256 bytes before the 64 KB boundary: presented in two pieces.
        for (int x = 0; x < SCREEN_W; ++x) a_[102 * SCREEN_W + x] = static_cast<uint8_t>(x % 200 + 50);
        present_rect(0, 102, 639, 102);
        EXPECT_EQ(std::memcmp(display + 102 * SCREEN_W, a_ + 102 * SCREEN_W, SCREEN_W), 0) << granularity;
        // A rectangle presents only itself.
        a_[0] = 0;
        a_[300 * SCREEN_W + 300] = 0;
        present_rect(290, 290, 310, 310);
        EXPECT_NE(display[0], 0);
        EXPECT_EQ(display[300 * SCREEN_W + 300], 0);
        pointer_show_nested();
    }
}

TEST_F(ScreenTest, ScriptedDrawingGivesTheExpectedFrame) {
    // Built twice: once with the primitives, once by hand from what they mean.
    std::vector<uint8_t> expect(SCREEN_BYTES, 0);
    auto box = [&](int x1, int y1, int x2, int y2, uint8_t c) {
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) expect[y * 640 + x] = c;
    };
    uint8_t* shade = shade_table();
    for (int c = 0; c < 256; ++c) shade[c] = static_cast<uint8_t>(c / 2);

    set_colour(40);
    fill_rect(0, 0, 639, 479);
    box(0, 0, 639, 479, 40);
    copy_buffer_whole(0);  // B := the background
    set_clip_rect(100, 100, 199, 149);
    set_colour(60);
    fill_rect(50, 50, 150, 120);
    box(100, 100, 150, 120, 60);
    set_colour(12);
    draw_line(90, 130, 210, 130);
    box(100, 130, 199, 130, 12);
    set_clip_rect(0, 0, 639, 479);
    shade_rect(300, 300, 309, 309);
    box(300, 300, 309, 309, 20);
    shade_rect_from_b(100, 100, 104, 104);  // from B's clean background
    box(100, 100, 104, 104, 20);
    copy_rect_between_buffers(0, 0, 9, 9, 1);
    box(0, 0, 9, 9, 40);
    EXPECT_EQ(std::memcmp(a_, expect.data(), SCREEN_BYTES), 0);
}

}  // namespace
}  // namespace vlm2::test
