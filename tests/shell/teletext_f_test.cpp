// The French teletext's cup pages at their own numbers.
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

static_assert(EDITION.id == EditionId::French, "French pages: built into the French edition only");

const ScreenCodes& C = SCREEN_CODES;

// The French cup pages stand at their own numbers.
TEST_F(TeletextTest, FrenchCupPagesStandAtTheirNumbers) {
    struct Case {
        int32_t page, screen;
    };
    const Case cases[] = {{314, 15}, {315, -1}, {316, 17}, {317, 18}, {320, 21}, {330, 23}};
    for (const Case& c : cases) EXPECT_EQ(teletext_screen_of_page(c.page), c.screen) << c.page;
}

}  // namespace
}  // namespace vlm2::test
