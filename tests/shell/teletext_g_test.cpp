// The German teletext: its cup pages at their own numbers, and the menus
// that place the cup and the groups on rows of their own.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "season/cups.h"
#include "shell/ui/screen_codes.h"
#include "shell/ui/teletext/teletext.h"
#include "shell/ui/teletext/teletext_pages.h"
#include "teletext_fixture.h"

namespace vlm2::test {
namespace {

static_assert(EDITION.id == EditionId::German, "German pages: built into the German edition only");

const ScreenCodes& C = SCREEN_CODES;

// The German cup pages stand at their own numbers.
TEST_F(TeletextTest, GermanCupPagesStandAtTheirNumbers) {
    struct Case {
        int32_t page, screen;
    };
    const Case cases[] = {{316, 18}, {317, 20}, {318, -1}, {319, 22}, {320, 23}, {321, 24}, {322, -1}, {330, 25}};
    for (const Case& c : cases) EXPECT_EQ(teletext_screen_of_page(c.page), c.screen) << c.page;
}

TEST_F(TeletextTest, GermanMenusPlaceTheCupAndTheGroupsOnRowsOfTheirOwn) {
    open_page(C.fixtures_index);
    EXPECT_TRUE(shows_text("RL Nord/Ost", 408, 270, TT_WHITE, &bigfont));
    EXPECT_TRUE(shows_text("DFB-Pokal", 344, 310, TT_WHITE, &bigfont, Align::Centre));
    EXPECT_TRUE(shows_text("European cup", 128, 350, TT_WHITE, &bigfont));
    EXPECT_TRUE(shows_text("UEFA Cup", 344, 390, TT_WHITE, &bigfont, Align::Centre));
    open_page(C.fixtures_index, "wait 20\nmove 320 320\nclick left\nwait 10\n");
    EXPECT_EQ(desk_state().hotspot, 20);
    open_page(C.tables_index);
    EXPECT_TRUE(
        shows_text("RL S\x81"
                   "d",
                   408, 255, TT_WHITE, &bigfont));
    EXPECT_TRUE(shows_text("RL Nord/Ost", 408, 310, TT_WHITE, &bigfont));
    EXPECT_TRUE(shows_text("European cup", 344, 365, TT_WHITE, &bigfont, Align::Centre));
    open_page(C.tables_index, "wait 20\nmove 320 375\nclick left\nwait 10\n");
    EXPECT_EQ(desk_state().hotspot, 11);
}

}  // namespace
}  // namespace vlm2::test
