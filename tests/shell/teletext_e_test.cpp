// The English teletext's pages: the page table in stepping order, the
// groups' place on the tables menu, and the FA Cup's results reached at
// once after a cup day.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "season/cups.h"
#include "shell/toolkit/screen_codes.h"
#include "teletext/teletext.h"
#include "teletext/teletext_pages.h"
#include "teletext_fixture.h"

namespace vlm2::test {
namespace {

static_assert(EDITION.id == EditionId::English, "English pages: built into the English edition only");

const ScreenCodes& C = SCREEN_CODES;

TEST_F(TeletextTest, EnglishPageTableInSteppingOrder) {
    std::vector<TeletextPage> want{{300, 3}, {310, 11}};
    for (int p = 311; p <= 321; ++p) want.push_back({p, p - 299});
    want.push_back({330, 23});
    for (int p = 331; p <= 335; ++p) want.push_back({p, p - 307});
    want.push_back({340, 4});
    for (int p = 341; p <= 346; ++p) want.push_back({p, p - 336});
    want.push_back({350, 30});
    for (int p = 351; p <= 355; ++p) want.push_back({p, p - 320});
    want.push_back({360, 81});
    for (int p = 361; p <= 365; ++p) want.push_back({p, p - 279});
    want.push_back({370, 87});
    for (int p = 371; p <= 375; ++p) want.push_back({p, p - 283});
    want.push_back({400, 119});
    want.push_back({410, 112});
    for (int p = 411; p <= 415; ++p) want.push_back({p, p - 304});
    want.push_back({420, 118});
    for (int p = 421; p <= 425; ++p) want.push_back({p, p - 308});
    want.insert(want.end(), {{430, 120}, {431, 121}, {440, 126}});
    ASSERT_EQ(want.size(), 60u);
    expect_page_table(want);
}

TEST_F(TeletextTest, GroupsPlaceOpensTheLastDivisionOnceTheGroupsArePlayed) {
    play_until([] { return champions_cup.round_counter >= CHAMPIONS_CUP_GROUP_DAYS; });
    ASSERT_GE(champions_cup.round_counter, CHAMPIONS_CUP_GROUP_DAYS);
    open_page(C.tables_index, "wait 20\nmove 500 370\nclick left\nwait 10\n");
    EXPECT_EQ(desk_state().hotspot, teletext_screen_of_page(345));
    open_page(C.tables_index, "wait 20\ntype 346\nwait 10\n");
    EXPECT_EQ(desk_state().hotspot, teletext_screen_of_page(346));
}

TEST_F(TeletextTest, AfterANationalCupDayResultsOpenTheCupPageAtOnce) {
    play_until([] { return calendar.previous_day >= 0 && day_type_of(calendar.previous_day) == DayType::NationalCup; });
    ASSERT_EQ(day_type_of(calendar.previous_day), DayType::NationalCup);
    // Results on the index: the menu passes straight on to the cup's page.
    const std::vector<int32_t> seen = click_results_on_the_index();
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen[1], C.results_index);
    EXPECT_EQ(seen[2], C.result_pages.first);
    EXPECT_TRUE(shows_text("FA Cup Results", 320, 70, TT_WHITE, &newfont, Align::Centre));
    // Its header number lies outside the page table.
    EXPECT_TRUE(shows_text("336", teletext_state().page_number_x, 48, TT_WHITE));
    EXPECT_EQ(teletext_screen_of_page(336), -1);
}

}  // namespace
}  // namespace vlm2::test
