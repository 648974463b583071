// Text drawing in the real fonts: line breaks, widths, centred blocks with
// the "~" colour switch, vertical and shadowed text, text lists, title text,
// word wrap (also of lines without a blank), clipping at the screen edges,
// and numbers and dates drawn.
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "club/game_text.h"
#include "records/number_text.h"
#include "shell/dos/fonts.h"
#include "shell/toolkit/game_text_fonts.h"
#include "shell/toolkit/number_drawing.h"
#include "shell/toolkit/text.h"
#include "shell_fixture.h"

namespace vlm2::test {
namespace {

// These tests draw text into screen buffer 0 and judge the result by its pixels and by the x or y
// each drawing call returns. Many checks draw one picture through the call under test, keep a
// snapshot, clear the buffer, draw the expected picture by simpler calls and compare the two byte
// for byte. The fixture therefore starts every test with an empty buffer, a full-screen clip,
// newfont and colour 48. A test that changes font, colour or clip has to set them again itself
// before a later step that needs the old ones.
class UiTextTest : public ShellTest {
protected:
    // The fonts must be loaded before one is selected. A failed ASSERT leaves SetUp at once, and
    // googletest then skips the test body but still runs TearDown. Draw target 0 and a_ refer to
    // the same buffer, so whatever is drawn can be read back through at().
    void SetUp() override {
        ShellTest::SetUp();
        start();
        ASSERT_EQ(start_up(), 0);
        ASSERT_EQ(load_fonts(), nullptr);
        reset_text_state();
        a_ = screen_buffer(0);
        set_draw_target(0);
        set_clip_rect(0, 0, SCREEN_W - 1, SCREEN_H - 1);
        select_font(&newfont);
        set_colour(48);
        clear_target_buffer();
    }
    void TearDown() override {
        reset_text_state();
        ShellTest::TearDown();
    }
    uint8_t at(int x, int y) const { return a_[y * SCREEN_W + x]; }
    // Copies the whole buffer, so the picture survives the clear and redraw that usually follow.
    std::vector<uint8_t> snapshot() const { return {a_, a_ + SCREEN_BYTES}; }
    int count_colour(uint8_t c) const {
        int n = 0;
        for (int i = 0; i < SCREEN_BYTES; ++i) n += a_[i] == c;
        return n;
    }
    // Smallest and largest x and y of ink (any non-zero pixel); false when none.
    bool ink_bounds(int& x0, int& y0, int& x1, int& y1, int from_x = 0, int to_x = SCREEN_W) const {
        // The bounds start inside out, so the first ink pixel sets all four. With no ink x1 stays
        // at -1, which is what the return value tests. The results are inclusive, while to_x is
        // exclusive.
        x0 = y0 = 1 << 30;
        x1 = y1 = -1;
        for (int y = 0; y < SCREEN_H; ++y)
            for (int x = from_x; x < to_x; ++x)
                if (at(x, y)) {
                    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
                }
        return x1 >= 0;
    }
    uint8_t* a_ = nullptr;
};

TEST_F(UiTextTest, WidthsTakeTheWidestLineAndSpansAreBounded) {
    EXPECT_GT(text_width("AB"), text_width("C"));
    // A carriage return ends a line just as a newline does, and the narrower "C" adds nothing to
    // the result.
    EXPECT_EQ(text_width("AB\rC"), text_width("AB"));
    EXPECT_EQ(text_width("C\nAB"), text_width("AB"));
    EXPECT_EQ(text_width("ABCD", 2), text_width("AB"));
    EXPECT_EQ(text_width("AB\0CD"), text_width("AB"));
    // The span runs from the first index up to but not including the second: 1 and 3 pick
    // characters 1 and 2, "BC". A negative index at either end gives width 0.
    EXPECT_EQ(text_span_width("ABCD", 1, 3), text_width("BC"));
    EXPECT_EQ(text_span_width("ABCD", -1, 3), 0);
    EXPECT_EQ(text_span_width("ABCD", 1, -1), 0);
    const std::string long_line(150, 'M');
    // A span longer than TEXT_SPAN_LIMIT is measured as if it ended there.
    EXPECT_EQ(text_span_width(long_line, 0, 150), text_width(long_line.substr(0, TEXT_SPAN_LIMIT)));
    // The proportional font measures glyphs, the fixed one its cell.
    EXPECT_LT(text_width("i"), text_width("M"));
    select_font(&smallfnt);
    // Both characters take a 6-pixel cell in smallfnt, hence 12.
    EXPECT_EQ(text_width("iM"), 12);
}

TEST_F(UiTextTest, DrawTextEndsWhereItsWidthSaysAndCrLfMovesTwoLines) {
    EXPECT_EQ(draw_text("Hello", 100, 50), 100 + text_width("Hello"));
    EXPECT_EQ(draw_text_right("Hello", 300, 80), 300);
    // Half the width is rounded down before it is subtracted, so the end is computed from the
    // start and not as 400 plus half. With a width of 31 the text would start at 385 and end at
    // 416, not 415.
    EXPECT_EQ(draw_text_centred("Hello", 400, 110), 400 - text_width("Hello") / 2 + text_width("Hello"));

    clear_target_buffer();
    draw_text("A\r\nB", 100, 100);
    const auto crlf = snapshot();
    clear_target_buffer();
    draw_text("A", 100, 100);
    // CR and LF each move down one line step, so the pair puts "B" two steps below "A".
    draw_text("B", 100, 100 + 2 * (newfont.glyph_height + newfont.line_gap));
    EXPECT_EQ(crlf, snapshot());
    int x0, y0, x1, y1;
    // The bounds themselves are not used. The call makes sure there is ink, since two blank
    // pictures would also compare equal.
    ASSERT_TRUE(ink_bounds(x0, y0, x1, y1));
    EXPECT_EQ(count_colour(48), std::count_if(crlf.begin(), crlf.end(), [](uint8_t p) { return p != 0; }));
}

TEST_F(UiTextTest, SmallFontDrawsLowerCaseAsCapitals) {
    select_font(&smallfnt);
    draw_text("rovers", 10, 10);
    const auto lower = snapshot();
    clear_target_buffer();
    draw_text("ROVERS", 10, 10);
    EXPECT_EQ(lower, snapshot());
    // Rules out that the two snapshots matched only because both were blank.
    EXPECT_GT(count_colour(48), 0);
}

TEST_F(UiTextTest, CentredLinesSwitchToTheHighlightAfterTheTilde) {
    set_colour(48);
    draw_text_lines_centred("One~Two", 320, 100, 15);
    EXPECT_EQ(get_colour(), 48);
    // The tilde takes no room: the line is centred as "OneTwo", and the colour changes at the x
    // where "Two" begins.
    const int left = 320 - text_width("OneTwo") / 2;
    const int split = left + text_width("One");
    const int right = left + text_width("OneTwo");
    int ones = 0, twos = 0;
    for (int y = 90; y < 130; ++y)
        for (int x = 0; x < SCREEN_W; ++x) {
            const uint8_t p = at(x, y);
            if (!p) continue;
            ASSERT_GE(x, left);
            ASSERT_LT(x, right);
            EXPECT_EQ(p, x < split ? 48 : HIGHLIGHT_COLOUR) << x << "," << y;
            (x < split ? ones : twos) += 1;
        }
    // The loop skips blank pixels, so without these two counts a missing half of the line would
    // pass unnoticed.
    EXPECT_GT(ones, 0);
    EXPECT_GT(twos, 0);
    // The colour switch lasts to the end of its line only.
    clear_target_buffer();
    draw_text_lines_centred("A~B\nC", 320, 100, 15);
    // These rows belong to the second line, which lies about half of the 15-pixel step below 100.
    for (int y = 107; y < 107 + newfont.glyph_height; ++y)
        for (int x = 0; x < SCREEN_W; ++x) ASSERT_NE(at(x, y), HIGHLIGHT_COLOUR);
}

TEST_F(UiTextTest, ThreeCentredLinesAroundTheirMiddle) {
    draw_text_lines_centred("First\nSecond\nThird", 320, 234, 15);
    const auto block = snapshot();
    clear_target_buffer();
    // The y passed for the block is that of its middle line, so with a step of 15 the three lines
    // stand at 219, 234 and 249.
    draw_text_centred("First", 320, 219);
    draw_text_centred("Second", 320, 234);
    draw_text_centred("Third", 320, 249);
    EXPECT_EQ(block, snapshot());
    // An over-long line is cut, not written past the line buffer.
    clear_target_buffer();
    const std::string too_long(300, 'i');
    draw_text_lines_centred(too_long, 320, 234, 15);
    clear_target_buffer();
    // The picture matches only if the long line is also centred by the width of its cut text, not
    // by that of all 300 characters.
    draw_text_lines_centred(too_long.substr(0, CENTRED_LINE_LIMIT), 320, 234, 15);
    const auto cut = snapshot();
    clear_target_buffer();
    draw_text_lines_centred(too_long, 320, 234, 15);
    EXPECT_EQ(cut, snapshot());
}

TEST_F(UiTextTest, VerticalTextIsTheGlyphTurnedClockwise) {
    select_font(&newfont8);
    const int h = newfont8.glyph_height;
    // The line break adds no advance: the returned y is the start plus the advances of "A" and "B"
    // alone.
    EXPECT_EQ(draw_text_vertical("A\nB", 200, 100), 100 + char_advance('A') + char_advance('B'));
    const auto vertical = snapshot();
    clear_target_buffer();
    draw_char('A', 0, 0);
    // A glyph pixel at column c, row r lands at x = 200 + h - r, y = 100 + c. The top row, r = 0,
    // thus becomes the rightmost column at 200 + h, the bottom row lies at 201, and the glyph's
    // left edge is on top. Only the "A" is compared.
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < char_advance('A'); ++c)
            EXPECT_EQ(at(c, r) != 0, vertical[(100 + c) * SCREEN_W + 200 + h - r] != 0) << r << "," << c;
    // The 8-bit title font draws nothing but still moves on.
    clear_target_buffer();
    select_font(&titlefnt);
    EXPECT_EQ(draw_text_vertical("AB", 200, 100), 100 + char_advance('A') + char_advance('B'));
    EXPECT_EQ(count_colour(0), SCREEN_BYTES);
}

TEST_F(UiTextTest, TextNeverDrawsOutsideTheClipOrTheScreen) {
    // The clip's right and bottom edges are inclusive, so ink at 140 and 120 is still allowed.
    // Both texts start outside the rectangle and run into it.
    set_clip_rect(100, 100, 140, 120);
    select_font(&bigfont);
    draw_text("WWWWWWWW", 80, 90);
    select_font(&newfont8);
    draw_text_vertical("WWWWWWWW", 120, 80);
    for (int y = 0; y < SCREEN_H; ++y)
        for (int x = 0; x < SCREEN_W; ++x)
            if (at(x, y)) {
                ASSERT_GE(x, 100);
                ASSERT_LE(x, 140);
                ASSERT_GE(y, 100);
                ASSERT_LE(y, 120);
            }
    EXPECT_GT(count_colour(48), 0);
    // At the screen edges, with a clip that reaches past them.
    set_clip_rect(-50, -50, SCREEN_W + 50, SCREEN_H + 50);
    select_font(&bigfont);
    // The first two draws cross the right and bottom edges, then the left and top ones; the
    // vertical pair does the same. Their pixels are not compared.
    draw_text("WWW", SCREEN_W - 20, SCREEN_H - 10);
    draw_text("WWW", -20, -10);
    select_font(&newfont8);
    draw_text_vertical("WWWW", SCREEN_W - 5, SCREEN_H - 20);
    draw_text_vertical("WWWW", -12, -20);
    // A character below 32 draws as the blank glyph.
    clear_target_buffer();
    draw_text("\t\x01", 10, 10);
    EXPECT_EQ(count_colour(0), SCREEN_BYTES);
}

TEST_F(UiTextTest, ShadowedTitleAndListText) {
    set_shadow_colours(48, 79);
    draw_text_shadowed("Hi", 100, 100);
    EXPECT_EQ(get_colour(), 48);
    EXPECT_GT(count_colour(48), 0);
    EXPECT_GT(count_colour(79), 0);
    // The shadow is the text moved by (1, 1): every shadow pixel has ink up-left of it.
    for (int y = 0; y < SCREEN_H; ++y)
        for (int x = 0; x < SCREEN_W; ++x)
            if (at(x, y) == 79) {
                EXPECT_NE(at(x - 1, y - 1), 0) << x << "," << y;
            }

    clear_target_buffer();
    draw_title_text("Title", 50, 60);
    // The title call switches fonts by itself and must put the caller's font back. The comparison
    // below also shows that it draws two rows above the y it is given, 58 for 60.
    EXPECT_EQ(current_font(), &newfont);
    const auto title = snapshot();
    clear_target_buffer();
    select_font(&titlefnt);
    draw_text("Title", 50, 58);
    EXPECT_EQ(title, snapshot());
    select_font(&newfont);

    clear_target_buffer();
    // A TEXT_LIST_COLOUR entry draws nothing and carries the new colour in its x field, here 60.
    // "A" is therefore drawn in 48 and "B" in 60, and the colour remains set after the list.
    const TextListEntry list[] = {
        {"A", 10, 10}, {TEXT_LIST_COLOUR, 60, 0}, {"B", 40, 10}, {nullptr, 0, 0}, {"C", 80, 10}};
    draw_text_list(list);
    int x0, y0, x1, y1;
    ASSERT_TRUE(ink_bounds(x0, y0, x1, y1));
    EXPECT_LT(x1, 80);  // the null entry ended the list
    EXPECT_GT(count_colour(48), 0);
    EXPECT_GT(count_colour(60), 0);
    EXPECT_EQ(get_colour(), 60);
}

TEST_F(UiTextTest, WordWrapBreaksAtBlanksAndNeverBeforeTheText) {
    select_font(&smallfnt);  // 6 pixels a character
    struct Case {
        const char* text;
        int32_t width;
        const char* wrapped;
        int32_t lines;
    };
    // At 6 pixels a character "aaaa bbbb" is 54 wide and fits in 60, but a third word does not.
    // The break overwrites the blank, so the text never changes length. A word wider than the
    // limit stays whole and breaks at the next blank, existing newlines count as lines, and an
    // empty text is one line.
    const Case cases[] = {
        {"aaaa bbbb cccc dddd", 60, "aaaa bbbb\ncccc dddd", 2},
        {"aaaa bbbb cccc dddd", 30, "aaaa\nbbbb\ncccc\ndddd", 4},
        {"fits\nalready", 200, "fits\nalready", 2},
        {"abcdefghijklmnop qr", 30, "abcdefghijklmnop\nqr", 2},
        {"nospacesatallinthisline", 30, "nospacesatallinthisline", 1},
        {"", 30, "", 1},
    };
    for (const Case& c : cases) {
        // Guard bytes before and after the text catch a write outside it.
        std::array<char, 80> buffer{};
        buffer.fill('#');
        const std::size_t n = std::strlen(c.text);
        std::memcpy(buffer.data() + 8, c.text, n + 1);
        // The span covers bytes 8 to 67, so byte 68 is the first guard after it.
        EXPECT_EQ(word_wrap(std::span<char>(buffer.data() + 8, 60), c.width), c.lines) << c.text;
        EXPECT_STREQ(buffer.data() + 8, c.wrapped) << c.text;
        EXPECT_EQ(text_state().wrap_line_count, c.lines);
        for (int i = 0; i < 8; ++i) EXPECT_EQ(buffer[i], '#') << c.text;
        EXPECT_EQ(buffer[8 + 60], '#');
    }
    // With the wrap block's width, and a text that fills its buffer without a NUL.
    set_text_wrap(100, 130, 0);
    EXPECT_EQ(text_state().wrap_width, 30);
    std::array<char, 9> full = {'a', 'a', 'a', 'a', ' ', 'b', 'b', 'b', 'b'};
    // Without a width argument the wrap takes the 30 just set, 130 - 100. The nine characters need
    // 54, so the blank becomes a newline.
    EXPECT_EQ(word_wrap(full), 2);
    EXPECT_EQ(std::string(full.data(), full.size()), "aaaa\nbbbb");
}

TEST_F(UiTextTest, WrappedLinesKeepToTheWidthInTheProportionalFont) {
    std::string text = "The board have decided that the club needs a new approach to youth football this season";
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');
    const int lines = word_wrap(buffer, 200);
    const std::string wrapped(buffer.data());
    EXPECT_EQ(lines, 1 + std::count(wrapped.begin(), wrapped.end(), '\n'));
    EXPECT_GT(lines, 1);
    std::string joined = wrapped;
    std::replace(joined.begin(), joined.end(), '\n', ' ');
    // Each break replaces exactly one blank, so turning the newlines back into blanks must restore
    // the original text.
    EXPECT_EQ(joined, text);
    std::size_t pos = 0;
    while (pos <= wrapped.size()) {
        // For the last line find returns npos, which min turns into the text's size; pos then
        // becomes size + 1 and ends the loop.
        const std::size_t end = std::min(wrapped.find('\n', pos), wrapped.size());
        // A line may reach past the width by less than its last character.
        const std::string line = wrapped.substr(pos, end - pos);
        EXPECT_LT(text_width(line), 200 + text_width(line.substr(line.size() - 1))) << line;
        EXPECT_LT(text_width(line.substr(0, line.size() - 1)), 200) << line;
        pos = end + 1;
    }
}

TEST_F(UiTextTest, CaseConversionStopsAtTheNul) {
    char text[] = "Ab c\0xy";
    string_to_upper(text);
    EXPECT_STREQ(text, "AB C");
    // Index 4 holds the NUL, so the "x" at index 5 must keep its case.
    EXPECT_EQ(text[5], 'x');
    string_to_lower(text);
    EXPECT_STREQ(text, "ab c");
}

TEST_F(UiTextTest, NumbersAndDatesDrawAsTheirText) {
    EXPECT_EQ(draw_number(42, 100, 50, NUMBER_RIGHT_ALIGNED), 100);
    int x0, y0, x1, y1;
    ASSERT_TRUE(ink_bounds(x0, y0, x1, y1));
    // The right-aligned position is exclusive: the number ends at 100, and its last ink lies left
    // of that.
    EXPECT_LT(x1, 100);
    EXPECT_GE(x0, 100 - text_width("42"));

    struct Case {
        int32_t value;
        int flags;
        const char* text;
    };
    // The texts show what the flags add: the money sign comes out as "@", a minus sign stands
    // before the grouped digits, and 999 is too short for a comma.
    const Case cases[] = {
        {1234567, NUMBER_GROUPED | NUMBER_MONEY, "@1,234,567"},
        {-1234, NUMBER_GROUPED | NUMBER_CENTRED, "-1,234"},
        {21, NUMBER_ORDINAL, "21st"},
        {999, NUMBER_GROUPED | NUMBER_RIGHT_ALIGNED, "999"},
    };
    for (const Case& c : cases) {
        clear_target_buffer();
        const int32_t end = draw_number(c.value, 300, 200, c.flags);
        const auto drawn = snapshot();
        clear_target_buffer();
        const int32_t w = text_width(c.text);
        // Repeats the placement expected of draw_number: right alignment moves the start left by
        // the full width, centring by half of it rounded down, and with neither flag the text
        // starts at 300.
        const int32_t x = (c.flags & NUMBER_RIGHT_ALIGNED) ? 300 - w : (c.flags & NUMBER_CENTRED) ? 300 - w / 2 : 300;
        EXPECT_EQ(draw_text(c.text, x, 200), end) << c.text;
        EXPECT_EQ(drawn, snapshot()) << c.text;
    }

    // Day 0 of the current season.
    std::array<char, DATE_TEXT_SIZE> buffer{};
    // Both formats write into the same buffer, so the long date is copied into its own string
    // before the short one overwrites it.
    const std::string long_date(format_date_long(buffer, 0, 0));
    const std::string short_date(format_date_short(buffer, 0, 0));
    clear_target_buffer();
    const int32_t long_end = draw_date_long(0, 0, 20, 300);
    const int32_t short_end = draw_date_short(0, 0, 20, 330);
    const auto dates = snapshot();
    clear_target_buffer();
    EXPECT_EQ(draw_text(long_date, 20, 300), long_end);
    EXPECT_EQ(draw_text(short_date, 20, 330), short_end);
    EXPECT_EQ(dates, snapshot());
    // Both dates start at x 20, so comparing the ends compares their widths.
    EXPECT_GT(long_end, short_end);
}

}  // namespace
}  // namespace vlm2::test

namespace vlm2::test {
namespace {

TEST_F(UiTextTest, GameTextMeasuresAndDrawsInTheBitmapFonts) {
    set_text_wrap(100, 300, 1);
    GameTextBlock& block = game_text_block();
    // The wrap width is the right edge minus the left, 300 - 100. The block is held by reference,
    // so it also shows the mode set by the next call.
    EXPECT_EQ(block.wrap_width, 200);
    EXPECT_EQ(block.mode, TextMode::Centred);
    set_text_wrap(0, 50, WRAP_MODE_TEXT_ONLY);
    EXPECT_EQ(block.mode, TextMode::ReturnText);

    GameTextFont& font = bitmap_game_text_font();
    // The adapter must measure, step and draw like the plain text calls do in newfont, the font
    // SetUp selected.
    EXPECT_EQ(font.text_width("Wimbledon"), text_width("Wimbledon"));
    EXPECT_EQ(font.line_step(), newfont.glyph_height + newfont.line_gap);
    font.draw_line(40, 40, "Wimbledon");
    const auto drawn = snapshot();
    clear_target_buffer();
    draw_text("Wimbledon", 40, 40);
    EXPECT_EQ(drawn, snapshot());

    // The expander's wrap breaks where the proportional widths say.
    char text[] = "iiii iiii MMMM MMMM";
    // The limit is one pixel more than "iiii iiii" needs, so those two words share a line. "M" is
    // wider than "i", so "MMMM MMMM" exceeds the limit and is split, giving three lines. The text
    // is a writable array because it is wrapped in place.
    const int lines = wrap_game_text(text, text_width("iiii iiii") + 1, font);
    EXPECT_STREQ(text, "iiii iiii\nMMMM\nMMMM");
    EXPECT_EQ(lines, 3);
}

}  // namespace
}  // namespace vlm2::test
