// The credits scrolling in the title's window on the headless host: where
// the list starts, its restart, what stops it, and that nothing outside the
// window changes. The run is pictured by the input script's snapshots.
#include "shell/toolkit/credits.h"

#include <cstring>
#include <string>
#include <vector>

#include "setup/load_file.h"
#include "shell/dos/fonts.h"
#include "shell/dos/input.h"
#include "shell/dos/palette.h"
#include "shell/dos/sprites.h"
#include "shell/toolkit/widgets.h"
#include "shell_fixture.h"
#include "support/png_reader.h"

namespace vlm2::test {
namespace {

constexpr int32_t WINDOW_W = CREDITS_RIGHT - CREDITS_LEFT + 1;

bool in_window(int x, int y) {
    return x >= CREDITS_LEFT && x <= CREDITS_RIGHT && y >= CREDITS_TOP && y <= CREDITS_BOTTOM;
}

class CreditsTest : public ShellTest {
protected:
    // The title as the front end leaves it: start.pic in the picture
    // buffer, buffer A and buffer B, palette 7, shown.
    // The script's times count from the end of this set-up.
    void begin(const std::string& input) {
        platform::HeadlessHost& host = start();
        ASSERT_EQ(start_up(), 0);
        ASSERT_EQ(load_fonts(), nullptr);
        load_file("tools.bit", std::as_writable_bytes(sprite_buffer()));
        init_sprite_set(tools_sprite_set(), sprite_buffer());
        ASSERT_EQ(load_picture("start.pic", std::span<std::byte, PICTURE_BYTES>(
                                                reinterpret_cast<std::byte*>(picture_buffer()), PICTURE_BYTES)),
                  PICTURE_BYTES);
        select_palette(7);
        load_dac_palette(palette_state().working.data());
        set_draw_target(0);
        set_clip_rect(0, 0, SCREEN_W - 1, SCREEN_H - 1);
        buffer_from_image(picture_buffer());
        copy_target_to_buffer_b();
        present_screen();
        title_.assign(picture_buffer(), picture_buffer() + SCREEN_BYTES);
        std::string error;
        ASSERT_TRUE(host.add_script(input, error)) << error;
    }
    // The window as a frame at this offset draws it (buffer A is put back).
    std::vector<uint8_t> reference_window(int32_t offset) {
        std::vector<uint8_t> kept(screen_buffer(0), screen_buffer(0) + SCREEN_BYTES);
        const ClipRect clip = clip_rect();
        select_font(&titlefnt);
        draw_credits_frame(offset, credits_table());
        std::vector<uint8_t> out = window_of(screen_buffer(0));
        set_clip_rect(clip.left, clip.top, clip.right - 1, clip.bottom - 1);
        std::memcpy(screen_buffer(0), kept.data(), kept.size());
        return out;
    }
    static std::vector<uint8_t> window_of(const uint8_t* screen) {
        std::vector<uint8_t> out;
        for (int y = CREDITS_TOP; y <= CREDITS_BOTTOM; ++y)
            out.insert(out.end(), screen + y * SCREEN_W + CREDITS_LEFT,
                       screen + y * SCREEN_W + CREDITS_LEFT + WINDOW_W);
        return out;
    }
    // Pixels outside the window that differ from the title (the pointer's
    // corner, bottom right, left out).
    int changed_outside(const uint8_t* screen) const {
        int n = 0;
        for (int y = 0; y < SCREEN_H; ++y)
            for (int x = 0; x < SCREEN_W; ++x) {
                if (in_window(x, y) || (x >= 600 && y >= 440)) continue;
                n += screen[y * SCREEN_W + x] != title_[static_cast<std::size_t>(y * SCREEN_W + x)];
            }
        return n;
    }
    // The offset whose frame the window shows, searched from `from` round
    // the whole cycle; -1 when none matches.
    int32_t offset_shown(const std::vector<uint8_t>& window, int32_t from) {
        const int32_t cycle = cycle_length();
        for (int32_t k = 0; k <= cycle; ++k) {
            const int32_t offset = (from + k) % (cycle + 1);
            if (reference_window(offset) == window) return offset;
        }
        return -1;
    }
    // The largest offset before the restart.
    static int32_t cycle_length() {
        int32_t offset = CREDITS_FIRST_OFFSET;
        while (next_credits_offset(offset, credits_table()) != 0) ++offset;
        return offset;
    }
    PalettePicture snapshot(const std::string& name) {
        PalettePicture shot;
        EXPECT_TRUE(read_palette_png(game_ / name, shot)) << name;
        return shot;
    }
    std::vector<uint8_t> title_;
};

TEST_F(CreditsTest, TheListRestartsFromTheBottomOnceTheEndMarkIsAboveY70) {
    const CreditsEntry small[] = {{CREDITS_TEXT, "One"}, {CREDITS_RULE, ""}, {CREDITS_END, ""}};
    // The end mark (index 2) sits at 240 - offset + 40.
    EXPECT_EQ(next_credits_offset(100, small), 101);
    EXPECT_EQ(next_credits_offset(209, small), 210);  // at y 70
    EXPECT_EQ(next_credits_offset(210, small), 0);    // y 69: in again from the bottom
    EXPECT_EQ(next_credits_offset(0, small), 1);

    const std::span<const CreditsEntry> table = credits_table();
    ASSERT_GT(table.size(), 2u);
    EXPECT_EQ(table.back().kind, CREDITS_END);
    const int32_t end = static_cast<int32_t>(table.size()) - 1;
    EXPECT_EQ(cycle_length(), 170 + CREDITS_LINE_STEP * end);
}

TEST_F(CreditsTest, FramesDrawOnlyInsideTheWindowAndStartWithTheFirstEntryAtY140) {
    begin("");
    // Buffer B holds a plain background, so every pass shows what it drew.
    std::memset(screen_buffer(1), 200, SCREEN_BYTES);
    std::memset(screen_buffer(0), 201, SCREEN_BYTES);
    select_font(&titlefnt);
    set_colour(48);
    const int32_t cycle = cycle_length();
    int drawn_frames = 0;
    for (int32_t offset = 0; offset <= cycle; ++offset) {
        draw_credits_frame(offset, credits_table());
        int outside = 0, inside = 0;
        for (int y = 0; y < SCREEN_H; ++y)
            for (int x = 0; x < SCREEN_W; ++x) {
                const uint8_t p = screen_buffer(0)[y * SCREEN_W + x];
                if (in_window(x, y))
                    inside += p != 200;
                else
                    outside += p != 201;
            }
        ASSERT_EQ(outside, 0) << "offset " << offset;
        drawn_frames += inside > 0;
    }
    EXPECT_GT(drawn_frames, cycle / 2);

    // The first entry of the real table is a heading band: its rule sits at
    // y 147 across the window, nothing of the list above it.
    draw_credits_frame(CREDITS_FIRST_OFFSET, credits_table());
    ASSERT_EQ(credits_table()[0].kind, CREDITS_HEADING);
    EXPECT_EQ(screen_buffer(0)[147 * SCREEN_W + 200], 3);
    EXPECT_EQ(screen_buffer(0)[148 * SCREEN_W + 400], 10);
    for (int y = CREDITS_TOP; y < 147; ++y)
        for (int x = CREDITS_LEFT; x <= CREDITS_RIGHT; ++x)
            ASSERT_EQ(screen_buffer(0)[y * SCREEN_W + x], 200) << x << ", " << y;
}

TEST_F(CreditsTest, TheScrollPausesFirstLoopsIgnoresALeftReleaseAndAKeyRestoresTheTitle) {
    std::string script =
        "move 620 460\nwait 50\nsnapshot first.png\nwait 500\nsnapshot later.png\n"
        "release left\nwait 200\nsnapshot released.png\n";
    // Snapshots every five seconds over more than the whole cycle.
    for (int i = 0; i < 14; ++i) script += "wait 500\nsnapshot loop" + std::to_string(i) + ".png\n";
    script += "key space\n";
    begin(script);
    EXPECT_EQ(credits_screen(), ' ');

    // The title is back in buffers A and B.
    EXPECT_EQ(std::memcmp(screen_buffer(0), title_.data(), SCREEN_BYTES), 0);
    EXPECT_EQ(std::memcmp(screen_buffer(1), title_.data(), SCREEN_BYTES), 0);
    EXPECT_EQ(current_font(), &newfont);

    // The first picture: the pause, the list at its starting offset.
    const PalettePicture first = snapshot("first.png");
    ASSERT_EQ(first.pixels.size(), static_cast<std::size_t>(SCREEN_BYTES));
    EXPECT_EQ(offset_shown(window_of(first.pixels.data()), 0), CREDITS_FIRST_OFFSET);
    EXPECT_EQ(changed_outside(first.pixels.data()), 0);

    const PalettePicture later = snapshot("later.png");
    const int32_t later_offset = offset_shown(window_of(later.pixels.data()), CREDITS_FIRST_OFFSET);
    EXPECT_GT(later_offset, CREDITS_FIRST_OFFSET);
    EXPECT_EQ(changed_outside(later.pixels.data()), 0);

    // The left release did not stop it.
    const PalettePicture released = snapshot("released.png");
    int32_t previous = offset_shown(window_of(released.pixels.data()), later_offset);
    EXPECT_GT(previous, later_offset);

    int restarts = 0;
    for (int i = 0; i < 14; ++i) {
        SCOPED_TRACE(i);
        const PalettePicture shot = snapshot("loop" + std::to_string(i) + ".png");
        ASSERT_EQ(shot.pixels.size(), static_cast<std::size_t>(SCREEN_BYTES));
        EXPECT_EQ(changed_outside(shot.pixels.data()), 0);
        const int32_t offset = offset_shown(window_of(shot.pixels.data()), previous);
        ASSERT_GE(offset, 0);
        if (offset < previous) ++restarts;
        EXPECT_NE(offset, previous);
        previous = offset;
    }
    EXPECT_GE(restarts, 1);
}

}  // namespace
}  // namespace vlm2::test
