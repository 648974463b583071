// The number entry driven by scripted clicks and keys on the headless host:
// its arrows' hit areas (the icon's own or wider ones given), the step held
// to the cap, Esc, a click away that ends the edit, the text's colour and
// box, and the area shown; and the arrow pair on its own.
#include "shell/toolkit/number_entry.h"

#include <cstring>
#include <string>
#include <vector>

#include "shell/dialog_fixture.h"
#include "shell/dos/screen.h"
#include "shell/toolkit/widgets.h"

namespace vlm2::test {
namespace {

constexpr uint8_t TEXT_GREEN = 60;

class NumberEntryTest : public DialogTest {
protected:
    void begin(const std::string& input) { start_dialog_screen("wait 300\n" + input + "\n", 3); }
    static std::string click(int x, int y) {
        return "move " + std::to_string(x) + " " + std::to_string(y) + "\nclick left\nwait 20\n";
    }
    // A box at 270..370 with the arrows at 257 and 373, as the sell and wage dialogs have it.
    static NumberEntry plain() {
        return {.box_x1 = 270,
                .box_y1 = 244,
                .box_x2 = 370,
                .box_y2 = 260,
                .down_x = 257,
                .up_x = 373,
                .arrow_y = 246,
                .digits = 9,
                .buttons = {},
                .step = 10,
                .max = 60};
    }
};

TEST_F(NumberEntryTest, TheArrowsStepWithinTheirHitAreasAndHoldTheCap) {
    NumberEntry wide = plain();
    wide.down_hit = {240, 240, 269, 265};
    wide.up_hit = {371, 240, 400, 265};
    struct Case {
        const char* name;
        NumberEntry entry;
        int64_t start;
        std::string input;
        const char* text;
    };
    const Case cases[] = {
        {"down on the icon", plain(), 30, click(260, 250), "20"},
        {"up twice", plain(), 30, click(380, 250) + click(385, 256), "50"},
        {"up held at the cap", plain(), 50, click(380, 250) + click(380, 250) + click(380, 250), "60"},
        {"down past nothing shows nothing", plain(), 5, click(260, 250), ""},
        {"left of the icon's area", plain(), 30, click(250, 250), "30"},
        {"below the icon's area", plain(), 30, click(262, 259), "30"},
        {"left of the icon in a wide area", wide, 30, click(250, 250), "20"},
        {"right of the icon in a wide area", wide, 30, click(398, 262), "40"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        begin(c.input + "key enter");
        const NumberEntryResult r = run_number_entry(c.entry, c.start);
        EXPECT_EQ(std::string(r.text.data()), c.text);
        EXPECT_FALSE(r.esc);
        EXPECT_FALSE(r.clicked_away);
        next_case();
    }
}

TEST_F(NumberEntryTest, EscAndAClickAwayEndTheEdit) {
    // Esc after an arrow: the caller learns of it and keeps its own value.
    begin(click(380, 250) + "key esc");
    NumberEntryResult r = run_number_entry(plain(), 20);
    EXPECT_TRUE(r.esc);
    next_case();

    // A click away goes on typing unless the entry ends on it; one on the
    // box never ends it.
    NumberEntry away = plain();
    away.click_away_ends = true;
    begin(click(320, 252) + "type 5\nwait 20\n" + click(100, 100) + "key enter");
    r = run_number_entry(away, 20);
    EXPECT_TRUE(r.clicked_away);
    EXPECT_EQ(std::string(r.text.data()), "205");
    next_case();

    begin(click(100, 100) + "type 5\nkey enter");
    r = run_number_entry(plain(), 20);
    EXPECT_FALSE(r.clicked_away);
    EXPECT_EQ(std::string(r.text.data()), "205");
}

TEST_F(NumberEntryTest, TheTextTakesItsColourAndBoxAndOnlyTheAreaGivenIsShown) {
    // The text in its colour inside the box given, over the frame's edge.
    NumberEntry coloured = plain();
    coloured.text_colour = TEXT_GREEN;
    coloured.field = {270, 245, 370, 259};
    coloured.shown = {0, 300, SCREEN_W - 1, SCREEN_H - 1};
    begin("key enter");
    run_number_entry(coloured, 4444);
    EXPECT_GT(presented(TEXT_GREEN, 270, 245, 370, 259), 0);
    // The box and arrows are drawn, but shown only where the field shows itself.
    EXPECT_NE(screen_buffer(0)[250 * SCREEN_W + 262], 0);
    EXPECT_EQ(presented(0, 250, 244, 269, 260), 20 * 17);
    next_case();

    begin("key enter");
    run_number_entry(plain(), 4444);
    EXPECT_EQ(presented(TEXT_GREEN, 270, 244, 370, 260), 0);
    EXPECT_LT(presented(0, 250, 244, 269, 260), 20 * 17);  // the down arrow shown
    next_case();

    // An arrow abutting the box: the box's frame is drawn over its edge.
    NumberEntry abutting = plain();
    abutting.up_x = abutting.box_x2 + 2;
    begin("key enter");
    draw_number_arrows(abutting.arrows());
    draw_framed_box(abutting.box_x1, abutting.box_y1, abutting.box_x2, abutting.box_y2);
    std::vector<uint8_t> edge;
    for (int y = abutting.box_y1; y <= abutting.box_y2; ++y)
        edge.push_back(screen_buffer(0)[y * SCREEN_W + abutting.box_x2 + 1]);
    std::memset(screen_buffer(0), 0, SCREEN_BYTES);
    run_number_entry(abutting, 0);
    for (int y = abutting.box_y1; y <= abutting.box_y2; ++y)
        EXPECT_EQ(screen_buffer(0)[y * SCREEN_W + abutting.box_x2 + 1],
                  edge[static_cast<std::size_t>(y - abutting.box_y1)])
            << y;
    next_case();

    // A dialog the caller drew: nothing drawn over it.
    NumberEntry drawn = plain();
    drawn.drawn = true;
    begin("key enter");
    run_number_entry(drawn, 0);
    EXPECT_EQ(screen_buffer(0)[250 * SCREEN_W + 262], 0);
    EXPECT_EQ(screen_buffer(0)[244 * SCREEN_W + 300], 0);
}

TEST(NumberArrows, AClickTakesTheArrowWhoseAreaHoldsItAndAStepIsHeldToItsBounds) {
    const NumberArrows icons{100, 200, 50};
    const NumberArrows wide{100, 200, 50, {90, 45, 112, 65}, {198, 45, 230, 65}};
    struct Case {
        const NumberArrows& arrows;
        int32_t x, y, direction;
    };
    for (const Case& c :
         {Case{icons, 100, 50, -1}, Case{icons, 112, 61, -1}, Case{icons, 113, 61, 0}, Case{icons, 100, 62, 0},
          Case{icons, 99, 50, 0}, Case{icons, 212, 55, 1}, Case{wide, 90, 45, -1}, Case{wide, 230, 65, 1},
          Case{wide, 150, 55, 0}, Case{wide, 231, 65, 0}})
        EXPECT_EQ(number_arrow_at(c.arrows, c.x, c.y), c.direction) << c.x << "," << c.y;

    EXPECT_EQ(step_number(50, 1, 20, 0, 60), 60);
    EXPECT_EQ(step_number(10, -1, 20, 0, 60), 0);
    EXPECT_EQ(step_number(30, -1, 20, 0, 60), 10);
    EXPECT_EQ(step_number(30, 0, 20, 0, 60), 30);
}

}  // namespace
}  // namespace vlm2::test
