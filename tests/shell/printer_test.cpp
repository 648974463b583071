// Printing a list on the headless host with the printer's status scripted:
// what reaches printer.txt, and the messages and boxes on the screen.
#include "shell/toolkit/printer.h"

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/bios.h"
#include "setup/load_file.h"
#include "shell/dos/fonts.h"
#include "shell/dos/palette.h"
#include "shell/dos/pointer.h"
#include "shell/dos/sprites.h"
#include "shell/toolkit/message_box.h"
#include "shell/toolkit/text.h"
#include "shell/toolkit/widgets.h"
#include "shell_fixture.h"
#include "support/png_reader.h"
#include "support/run_end.h"

namespace vlm2::test {
namespace {

// The tests run print_list on the headless host and compare two results: the bytes that reach
// printer.txt and the pixels left in buffer A or in a snapshot. Each printing test starts the game
// through begin with a script of waits, keys and printer changes, while the printer status is set
// from the test body or from the callback that supplies the lines. Expected boxes are drawn with
// the toolkit's own panel and text calls, then compared byte for byte. The drawing helpers share
// buffer A with the code under test, so the order of capturing and redrawing matters.
constexpr uint8_t BACKGROUND = 90;
constexpr uint8_t READY = platform::PRINTER_READY;
constexpr uint8_t OFF_LINE = platform::PRINTER_NOT_BUSY;
constexpr uint8_t NO_PAPER = platform::PRINTER_READY | platform::PRINTER_OUT_OF_PAPER;

class PrinterTest : public ShellTest {
protected:
    // Brings up what the boxes need: fonts, the tools sprites and a palette. The sheet must be in
    // sprite_buffer before init_sprite_set ties the frames to it. A failed ASSERT leaves only this
    // helper, not the calling test. The run ends once the script is used up, so a printout still
    // waiting then cannot hang.
    void begin(const std::string& input) {
        start({.script = input + "\n", .end_when_used_up = true});
        ASSERT_EQ(start_up(), 0);
        ASSERT_EQ(load_fonts(), nullptr);
        load_file("tools.bit", std::as_writable_bytes(sprite_buffer()));
        init_sprite_set(tools_sprite_set(), sprite_buffer());
        select_palette(3);
        load_dac_palette(palette_state().working.data());
        set_draw_target(0);
        set_clip_rect(0, 0, SCREEN_W - 1, SCREEN_H - 1);
        clear_screen();
    }
    // The button style and printer status are globals that outlive the fixture, so they are put
    // back for the next test.
    void TearDown() override {
        ButtonStyle = 0;
        platform::set_printer_status(READY);
        ShellTest::TearDown();
    }
    static void clear_screen() { std::memset(screen_buffer(0), BACKGROUND, SCREEN_BYTES); }
    // A printer.txt that does not exist gives an empty string, the same as an empty one. Binary
    // mode keeps line ends and form feeds as written.
    std::string printed() const {
        std::ifstream in(game_ / "printer.txt", std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The rectangle of buffer A, row by row.
    static std::vector<uint8_t> pixels(int x1, int y1, int x2, int y2) {
        // Both corners are inclusive: 119..524 by 199..284 gives 406 x 86 bytes.
        std::vector<uint8_t> out;
        for (int y = y1; y <= y2; ++y) {
            const uint8_t* row = screen_buffer(0) + y * SCREEN_W;
            out.insert(out.end(), row + x1, row + x2 + 1);
        }
        return out;
    }
    static int count_other_than_background(int x1, int y1, int x2, int y2) {
        int n = 0;
        for (uint8_t p : pixels(x1, y1, x2, y2)) n += p != BACKGROUND;
        return n;
    }
    // What the message panel of a waiting printout looks like with this text,
    // drawn on a clean screen (which is then cleared again: take what is
    // shown first).
    static std::vector<uint8_t> expected_message_panel(std::string_view text) {
        clear_screen();
        draw_panel(120, 200, 520, 280);
        set_colour(DIALOG_TEXT_COLOUR);
        select_font(&newfont);
        draw_message_text(text, 234);
        // Takes one pixel more than the panel's rectangle at the left and top and four more at the
        // right and bottom, so drawing just outside it is compared too.
        std::vector<uint8_t> out = pixels(119, 199, 524, 284);
        clear_screen();
        return out;
    }
    static std::vector<uint8_t> expected_printing_box() {
        // The whole screen is saved and put back, because callers pass this beside pixels() in one
        // EXPECT_EQ, where either argument may be evaluated first.
        const std::vector<uint8_t> kept = pixels(0, 0, SCREEN_W - 1, SCREEN_H - 1);
        clear_screen();
        draw_panel(240, 225, 400, 255);
        set_colour(DIALOG_TEXT_COLOUR);
        select_font(&newfont);
        draw_text_centred("Printing...", 320, 234);
        std::vector<uint8_t> out = pixels(240, 225, 400, 255);
        std::memcpy(screen_buffer(0), kept.data(), kept.size());
        return out;
    }
    static std::string line_of(int32_t i) { return "Line " + std::to_string(i + 1) + "  Alan Ashby    23"; }
    static std::string lines(int32_t from, int32_t to) {
        std::string out;
        for (int32_t i = from; i < to; ++i) out += line_of(i) + "\n";
        return out;
    }
};

TEST_F(PrinterTest, TheFirstCheckTestsTimeOutThenOffLineThenPaperThenBusy) {
    using platform::PRINTER_NOT_BUSY, platform::PRINTER_SELECTED, platform::PRINTER_TIMED_OUT,
        platform::PRINTER_OUT_OF_PAPER;
    struct Case {
        uint8_t status;
        std::string_view message;
    };
    // Statuses with several faults fix the order of the tests: time-out wins over no paper, and a
    // missing selected bit wins over no paper. Selected alone, without the not-busy bit, is what
    // counts as busy.
    const Case cases[] = {
        {READY, ""},
        {READY | platform::PRINTER_ACKNOWLEDGE, ""},
        {READY | PRINTER_TIMED_OUT | PRINTER_OUT_OF_PAPER, PRINTER_TIMED_OUT_MESSAGE},
        {0, PRINTER_OFF_LINE_MESSAGE},
        {PRINTER_NOT_BUSY | PRINTER_OUT_OF_PAPER, PRINTER_OFF_LINE_MESSAGE},
        {NO_PAPER, PRINTER_NO_PAPER_MESSAGE},
        {PRINTER_SELECTED | PRINTER_OUT_OF_PAPER, PRINTER_NO_PAPER_MESSAGE},
        {PRINTER_SELECTED, PRINTER_BUSY_MESSAGE},
    };
    for (const Case& c : cases) {
        // Cast to int so that a failure shows a number and not a character.
        SCOPED_TRACE(static_cast<int>(c.status));
        EXPECT_EQ(printer_check_message(c.status), c.message);
    }
}

TEST_F(PrinterTest, AReadyPrinterGetsTheLinesAndAFormFeedWithOnlyThePrintingBox) {
    begin("");
    EXPECT_TRUE(print_list(5, line_of));
    EXPECT_EQ(printed(), lines(0, 5) + "\n\f");
    EXPECT_EQ(pixels(240, 225, 400, 255), expected_printing_box());
    // No printer message panel around the box.
    EXPECT_EQ(count_other_than_background(119, 199, 524, 222), 0);
    // The strips keep a few pixels away from the box at 240..400 by 225..255, so they count only
    // what lies clear of it.
    EXPECT_EQ(count_other_than_background(119, 264, 524, 284), 0);
    EXPECT_EQ(count_other_than_background(119, 199, 236, 284), 0);

    // A second printout follows the first in the file.
    const std::vector<std::string> more = {"Fixtures", "Rovers v United"};
    EXPECT_TRUE(print_list(more));
    EXPECT_EQ(printed(), lines(0, 5) + "\n\f" + "Fixtures\nRovers v United\n\n\f");
}

TEST_F(PrinterTest, AnOffLinePrinterShowsWhyOnTwoLinesAndPrintsNothing) {
    begin("wait 300\nsnapshot error.png\nkey space");
    platform::set_printer_status(OFF_LINE);
    int asked = 0;
    // The count stays 0 because the printer is checked before the first line is asked for.
    EXPECT_FALSE(print_list(5, [&](int32_t i) {
        ++asked;
        return line_of(i);
    }));
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(printed(), "");
    // The message as it stood while it waited for the key.
    PalettePicture shot;
    ASSERT_TRUE(read_palette_png(game_ / "error.png", shot));
    ASSERT_EQ(shot.pixels.size(), static_cast<std::size_t>(SCREEN_BYTES));
    std::vector<uint8_t> shown;
    for (int y = 199; y <= 284; ++y)
        shown.insert(shown.end(), shot.pixels.begin() + y * SCREEN_W + 119, shot.pixels.begin() + y * SCREEN_W + 525);
    std::vector<uint8_t> two_lines = expected_message_panel("Printer Error\nPrinter Not On Line");
    // The pointer over the panel is not part of it.
    const PointerState& pointer = pointer_state();
    // Pixels under the pointer are overwritten with the expected ones. The index is relative to
    // the captured area, 406 to a row: (120, 200) is entry 407.
    for (int y = 199; y <= 284; ++y)
        for (int x = 119; x <= 524; ++x)
            if (x >= pointer.drawn_x && x < pointer.drawn_x + POINTER_SIZE && y >= pointer.drawn_y &&
                y < pointer.drawn_y + POINTER_SIZE)
                shown[static_cast<std::size_t>((y - 199) * 406 + x - 119)] =
                    two_lines[static_cast<std::size_t>((y - 199) * 406 + x - 119)];
    EXPECT_EQ(shown, two_lines);
    // Another two-line message must differ, which shows that the comparison depends on the wording
    // and not just on the panel.
    EXPECT_NE(shown, expected_message_panel("Printer Error\nPrinter Timed Out"));
}

// Neither paper nor Esc comes: the run ends while line 3 waits, with the
// lines before it printed.
TEST_F(PrinterTest, AUsedUpScriptEndsTheRunWhileThePrinterWaits) {
    begin("wait 600\nmove 10 10");
    EXPECT_TRUE(ends_run([] {
        print_list(5, [](int32_t i) {
            if (i == 2) platform::set_printer_status(NO_PAPER);
            return line_of(i);
        });
    }));
    EXPECT_EQ(printed(), lines(0, 2));  // line 3 waited for paper
}

// Paper runs out once line 2 has gone: line 3 waits with the message.
TEST_F(PrinterTest, PaperRunningOutWaitsWithTheMessageUntilPaperComesBackOrEsc) {
    struct Case {
        const char* input;
        bool whole;
    };
    const Case cases[] = {
        {"wait 600\nprinter 0x90", true},
        {"wait 600\nkey esc", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        begin(c.input);
        const bool whole = print_list(5, [](int32_t i) {
            if (i == 2) platform::set_printer_status(NO_PAPER);
            return line_of(i);
        });
        EXPECT_EQ(whole, c.whole);
        if (c.whole) {
            EXPECT_EQ(printed(), lines(0, 5) + "\n\f");
            // The box is back over the message panel, whose edge still shows.
            EXPECT_EQ(pixels(240, 225, 400, 255), expected_printing_box());
            // Unlike a printout without trouble, which leaves this strip as background, this one
            // keeps the top of the message panel there.
            EXPECT_GT(count_other_than_background(120, 200, 520, 222), 0);
        } else {
            EXPECT_EQ(printed(), lines(0, 2));
            // Copied before the comparison, since building the expected panel clears the same
            // buffer.
            const std::vector<uint8_t> shown = pixels(119, 199, 524, 284);
            EXPECT_EQ(shown, expected_message_panel("Printer Error\nPrinter Out Of Paper\nPress ESC to cancel."));
        }
        // Each case needs a fresh fixture, with the printer ready and nothing printed yet. The
        // SetUp after the last case pairs with the TearDown that the test framework runs itself.
        TearDown();
        ShellTest::SetUp();
    }
}

}  // namespace
}  // namespace vlm2::test
