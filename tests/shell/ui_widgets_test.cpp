// The widget toolkit on the real interface sheet: panel clamping, edges and
// shadow, rules that keep the colour, button bars and their pieces, tiles
// that replace the clip, icons, the message box and its button style, "Are
// You Sure" by key, click and Esc, and the layout interpreter.
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "platform/dos.h"
#include "setup/load_file.h"
#include "shell/dos/fonts.h"
#include "shell/dos/pointer.h"
#include "shell/dos/sprites.h"
#include "shell/toolkit/layout.h"
#include "shell/toolkit/message_box.h"
#include "shell/toolkit/text.h"
#include "shell/toolkit/widgets.h"
#include "shell_fixture.h"
#include "support/png_reader.h"
#include "support/run_end.h"

namespace vlm2::test {
namespace {

class UiWidgetsTest : public ShellTest {
protected:
    void TearDown() override {
        ButtonStyle = 0;
        ShellTest::TearDown();
    }
    void begin(const std::string& script = "") {
        start({.script = script});
        ASSERT_EQ(start_up(), 0);
        ASSERT_EQ(load_fonts(), nullptr);
        load_file("tools.bit", std::as_writable_bytes(sprite_buffer()));
        init_sprite_set(tools_sprite_set(), sprite_buffer());
        select_font(&newfont);
        set_draw_target(0);
        set_clip_rect(0, 0, SCREEN_W - 1, SCREEN_H - 1);
        a_ = screen_buffer(0);
        b_ = screen_buffer(1);
        std::memset(a_, 200, SCREEN_BYTES);
        for (int i = 0; i < SCREEN_BYTES; ++i) b_[i] = static_cast<uint8_t>(100 + i % 7);
    }
    uint8_t at(int x, int y) const { return a_[y * SCREEN_W + x]; }
    uint8_t shaded_b(int x, int y) const { return shade_table()[b_[y * SCREEN_W + x]]; }
    // Columns of row range [y0, y1) where anything differs from the fill 200.
    std::vector<int> changed_columns(int y0, int y1) const {
        std::vector<int> cols;
        for (int x = 0; x < SCREEN_W; ++x)
            for (int y = y0; y < y1; ++y)
                if (at(x, y) != 200) {
                    cols.push_back(x);
                    break;
                }
        return cols;
    }
    uint8_t* a_ = nullptr;
    uint8_t* b_ = nullptr;
};

TEST_F(UiWidgetsTest, AWholeScreenPanelIsClampedAndItsShadowCut) {
    begin();
    set_colour(12);
    draw_panel(0, 0, 639, 479);
    EXPECT_EQ(get_colour(), PANEL_SHADOW_COLOUR);
    EXPECT_EQ(at(1, 1), shaded_b(1, 1));
    EXPECT_EQ(at(635, 475), shaded_b(635, 475));
    EXPECT_EQ(at(0, 0), 3);  // top-left edge at x1 - 1, y1 - 1
    EXPECT_EQ(at(0, 476), 3);
    EXPECT_EQ(at(636, 0), 3);
    EXPECT_EQ(at(636, 1), 7);  // right and bottom edge at x2 + 1, y2 + 1
    EXPECT_EQ(at(636, 476), 7);
    EXPECT_EQ(at(1, 476), 7);
    EXPECT_EQ(at(3, 477), 79);  // shadow from x1 + 2 and y1 + 2 on, cut at the screen edge
    EXPECT_EQ(at(639, 479), 79);
    EXPECT_EQ(at(637, 3), 79);
    EXPECT_EQ(at(2, 477), 200);
    EXPECT_EQ(at(637, 2), 200);
}

TEST_F(UiWidgetsTest, APanelShowsBufferBDarkenedWhateverATheld) {
    begin();
    draw_panel(100, 100, 200, 150);
    for (int y = 100; y <= 150; y += 10)
        for (int x = 100; x <= 200; x += 10) ASSERT_EQ(at(x, y), shaded_b(x, y));
    EXPECT_EQ(at(99, 99), 3);
    EXPECT_EQ(at(201, 151), 7);
    EXPECT_EQ(at(206, 156), 79);
    EXPECT_EQ(at(207, 156), 200);
    // The plain panel has neither the clamp nor the shadow.
    std::memset(a_, 200, SCREEN_BYTES);
    draw_panel_plain(0, 0, 50, 50);
    EXPECT_EQ(at(0, 0), shaded_b(0, 0));
    EXPECT_EQ(at(52, 52), 200);
}

TEST_F(UiWidgetsTest, RulesKeepTheColourAndFramesDrawTwoOutlines) {
    begin();
    set_colour(42);
    draw_hrule(10, 20, 30);
    draw_vrule(50, 60, 70);
    EXPECT_EQ(get_colour(), 42);
    EXPECT_EQ(at(10, 20), 3);
    EXPECT_EQ(at(30, 21), 10);
    EXPECT_EQ(at(31, 20), 200);
    EXPECT_EQ(at(50, 70), 3);
    EXPECT_EQ(at(51, 60), 10);
    draw_frame(100, 100, 120, 110);
    EXPECT_EQ(at(121, 111), 74);
    EXPECT_EQ(at(99, 99), 50);
    EXPECT_EQ(at(120, 110), 50);
    draw_framed_box(200, 200, 260, 240);
    EXPECT_EQ(at(230, 220), 23);
    EXPECT_EQ(at(200, 220), 30);
    EXPECT_EQ(at(199, 203), 31);  // the corner mark over the outer outline
    EXPECT_EQ(at(199, 230), 3);
}

TEST_F(UiWidgetsTest, ButtonBarsHaveTheirCapsAndJustEnoughMiddlePieces) {
    begin();
    struct Case {
        int32_t span;
        int32_t middles;
    };
    const Case cases[] = {{8, 0}, {13, 0}, {14, 1}, {15, 1}, {21, 1}, {22, 2}, {100, 11}};
    for (const Case& c : cases) EXPECT_EQ(button_bar_middle_pieces(50, 50 + c.span), c.middles) << c.span;
    // Every column from x1 - 1 to x2 + 1 is covered: no gap between the pieces.
    for (const int32_t style : {0, 2, 3, 10, 11, 12}) {
        for (int32_t span = 8; span <= 40; ++span) {
            std::memset(a_, 200, SCREEN_BYTES);
            draw_button_bar(style, 100, 100, 100 + span);
            const std::vector<int> cols = changed_columns(90, 130);
            ASSERT_FALSE(cols.empty());
            EXPECT_EQ(cols.front(), 99) << style << " " << span;
            EXPECT_EQ(cols.back(), 101 + span) << style << " " << span;
            EXPECT_EQ(static_cast<int>(cols.size()), span + 3) << style << " " << span;
        }
    }
    // The 23-pixel styles start two rows above y1, the 19-pixel ones one row.
    for (const int32_t style : {0, 10}) {
        std::memset(a_, 200, SCREEN_BYTES);
        draw_button_bar(style, 100, 100, 140);
        int top = -1, bottom = -1;
        for (int y = 80; y < 140; ++y)
            if (at(120, y) != 200) {
                if (top < 0) top = y;
                bottom = y;
            }
        EXPECT_EQ(top, style == 0 ? 98 : 99);
        EXPECT_EQ(bottom - top + 1, button_bar_height(style));
    }
    // Raised and pressed bars are different pieces.
    EXPECT_EQ(button_first_piece(0, false), 34);
    EXPECT_EQ(button_first_piece(7, true), 43);
    EXPECT_EQ(button_first_piece(12, false), 48);
}

TEST_F(UiWidgetsTest, TilesReplaceTheClipForTheCallOnly) {
    begin();
    set_clip_rect(0, 0, 50, 50);
    tile_background(100, 100, 500, 200);
    const ClipRect c = clip_rect();
    EXPECT_EQ(c.right, 51);
    EXPECT_EQ(c.bottom, 51);
    const std::vector<int> cols = changed_columns(0, SCREEN_H);
    ASSERT_FALSE(cols.empty());
    EXPECT_EQ(cols.front(), 100);
    EXPECT_EQ(cols.back(), 500);
    for (int x = 0; x < SCREEN_W; ++x) {
        EXPECT_EQ(at(x, 99), 200);
        EXPECT_EQ(at(x, 201), 200);
    }
    // The tile repeats every 192 pixels across and 64 down.
    for (int y = 100; y < 136; y += 5)
        for (int x = 100; x < 292; x += 7) {
            ASSERT_EQ(at(x, y), at(x + 192, y));
            ASSERT_EQ(at(x, y), at(x, y + 64));
        }
}

TEST_F(UiWidgetsTest, IconsKeepTheColourAndTheSpriteSet) {
    begin();
    select_sprite_set(pointer_sprite_set());
    set_colour(33);
    draw_icon(14, 100, 100);
    EXPECT_EQ(get_colour(), 33);
    EXPECT_EQ(current_sprite_set().data(), pointer_sprite_set().data());
    EXPECT_EQ(at(98, 98), 0);  // the colour-0 outline
    EXPECT_EQ(at(113, 115), 0);
    // Icon 34 and above draw nothing.
    std::memset(a_, 200, SCREEN_BYTES);
    draw_icon(34, 100, 100);
    draw_icon(-1, 100, 100);
    EXPECT_TRUE(changed_columns(0, SCREEN_H).empty());
    // Icon 24 is frame 18 moved left by 5, up by 1.
    draw_icon(24, 100, 100);
    const std::vector<uint8_t> icon(a_, a_ + SCREEN_BYTES);
    std::memset(a_, 200, SCREEN_BYTES);
    select_sprite_set(tools_sprite_set());
    draw_sprite(18, 95, 99);
    EXPECT_FALSE(changed_columns(0, SCREEN_H).empty());
    EXPECT_EQ(icon, std::vector<uint8_t>(a_, a_ + SCREEN_BYTES));
}

TEST_F(UiWidgetsTest, TheMessageBoxSetsButtonStyleZeroAndGivesTheClosingCode) {
    begin("wait 50\nsnapshot box.png\nrelease left\nkey k\n");
    ButtonStyle = 2;
    set_colour(5);
    EXPECT_EQ(message_box("Line one\n~Line two"), 'K');
    EXPECT_EQ(ButtonStyle, 0);
    // While it waited the display held the box: its text in 48, the
    // highlight in 16, the panel edges and the shadow.
    PalettePicture shown;
    ASSERT_TRUE(read_palette_png(game_ / "box.png", shown));
    ASSERT_EQ(shown.pixels.size(), static_cast<std::size_t>(SCREEN_BYTES));
    const auto shot = [&](int x, int y) { return shown.pixels[static_cast<std::size_t>(y * SCREEN_W + x)]; };
    int dialog = 0, highlight = 0;
    for (int y = 200; y <= 280; ++y)
        for (int x = 120; x <= 520; ++x) {
            dialog += shot(x, y) == DIALOG_TEXT_COLOUR;
            highlight += shot(x, y) == HIGHLIGHT_COLOUR;
        }
    EXPECT_GT(dialog, 0);
    EXPECT_GT(highlight, 0);
    EXPECT_EQ(shot(119, 199), 3);
    EXPECT_EQ(shot(521, 281), 7);
    EXPECT_EQ(shot(526, 286), 79);
    // Closed, it leaves nothing behind, in the buffer or on the display.
    EXPECT_TRUE(changed_columns(0, SCREEN_H).empty());
    platform::present_display();
    const uint8_t* frame = platform::last_presented_frame().pixels;
    const PointerState& pointer = pointer_state();
    long left = 0;
    for (int y = 199; y <= 286; ++y)
        for (int x = 119; x <= 526; ++x) {
            const bool under_pointer = x >= pointer.drawn_x && x < pointer.drawn_x + POINTER_SIZE &&
                                       y >= pointer.drawn_y && y < pointer.drawn_y + POINTER_SIZE;
            left += !under_pointer && frame[static_cast<std::size_t>(y * SCREEN_W + x)] != 200;
        }
    EXPECT_EQ(left, 0);
}

TEST_F(UiWidgetsTest, AreYouSureAnswersByKeyClickOrEsc) {
    // The key arrives at 10:00:05.00 of the virtual clock.
    constexpr int32_t KEY_TIME = 3'600'000 + 500;
    struct Case {
        const char* input;
        bool answer;
        bool feedback;
        bool ends = false;  // no answer comes: the run ends on the box
    };
    const Case cases[] = {
        {"key n", false, true},
        {"key y", true, true},
        {"key esc", false, false},
        {"move 270 245\nclick left", true, true},
        {"move 350 245\nclick left", false, true},
        {"key q\nwait 10\nmove 10 10\nclick left\nwait 10\nkey esc", false, false},
        {"wait 10", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        begin(std::string("wait 500\n") + c.input + "\n");
        static_cast<platform::HeadlessHost*>(platform::current_host())->set_end_when_used_up(true);
        bool answer = false;
        EXPECT_EQ(ends_run([&] { answer = ask_are_you_sure(); }), c.ends);
        EXPECT_EQ(answer, c.answer);
        if (c.ends) {
            TearDown();
            ShellTest::SetUp();
            continue;
        }
        EXPECT_EQ(get_colour(), DIALOG_TEXT_COLOUR);
        // No frame of the panel stays behind.
        EXPECT_TRUE(changed_columns(0, SCREEN_H).empty());
        const int32_t elapsed = platform::dos_time_hundredths() - KEY_TIME;
        if (c.feedback) {
            EXPECT_GE(elapsed, 13);
        } else if (std::string(c.input) == "key esc") {
            EXPECT_LT(elapsed, 13);
        }
        TearDown();
        ShellTest::SetUp();
    }
}

TEST_F(UiWidgetsTest, LayoutRecordsDrawByKindAndSetTheirColour) {
    begin();
    set_colour(42);
    const std::array<LayoutRecord, 8> table = {
        layout_record(10, 10, 60, 0, LayoutKind::HRule),
        layout_record(10, 30, 60, 40, LayoutKind::None, 99),
        layout_record(70, 10, 90, 0, LayoutKind::VRule),
        layout_record(12, 0, 0, 0, LayoutKind::SetButtonStyle),
        layout_record(100, 100, 120, 110, LayoutKind::Fill, 61),
        layout_record(130, 100, 0, 0, LayoutKind::Pixel),
        LAYOUT_END,
        layout_record(300, 300, 320, 320, LayoutKind::Fill, 62),
    };
    draw_layout(table);
    EXPECT_EQ(at(10, 10), 3);
    EXPECT_EQ(at(60, 11), 10);
    EXPECT_EQ(at(10, 35), 200);  // kind 0 draws nothing
    EXPECT_EQ(at(70, 90), 3);    // the vertical rule runs to the record's x2
    EXPECT_EQ(at(71, 10), 10);
    EXPECT_EQ(at(70, 91), 200);
    EXPECT_EQ(ButtonStyle, 12);
    EXPECT_EQ(at(110, 105), 61);
    EXPECT_EQ(at(130, 100), 61);   // colour byte 0 keeps the current colour
    EXPECT_EQ(at(310, 310), 200);  // after the end record
    EXPECT_EQ(get_colour(), 61);

    // Colour byte 0 on a rule leaves the current colour; kind 0 does not change it.
    set_colour(42);
    const LayoutRecord rule_then_nothing[] = {layout_record(10, 200, 60, 0, LayoutKind::HRule),
                                              layout_record(0, 0, 0, 0, LayoutKind::None, 77), LAYOUT_END};
    draw_layout(rule_then_nothing);
    EXPECT_EQ(get_colour(), 42);
    // A table without its end record stops at the end of the span.
    draw_layout(std::span<const LayoutRecord>(table.data(), 1));
}

}  // namespace
}  // namespace vlm2::test
