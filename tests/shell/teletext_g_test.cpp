// The German teletext: its page table in stepping order, the six divisions
// on every menu, the DFB-Pokal and European pages at their own numbers, and
// what they show as the season goes on.
#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "common/fixed_text.h"
#include "season/cups.h"
#include "shell/toolkit/screen_codes.h"
#include "support/text_log.h"
#include "teletext/teletext.h"
#include "teletext/teletext_frame.h"
#include "teletext/teletext_pages.h"
#include "teletext_fixture.h"

namespace vlm2::test {
namespace {

// Drives the German teletext with scripted mouse and keyboard input and checks where it leads and
// what it draws. Each test starts from the fixture's new game; a script run by one desk pass
// leaves the chosen screen in the desk state's hotspot, while the page's look is read from the
// drawing buffer or from a text log. Pages have two numbers, the one a viewer types and the
// internal screen, and the tests turn on the mapping between them. The build is held to one
// edition because both numberings differ between editions.
static_assert(EDITION.id == EditionId::German, "German pages: built into the German edition only");

const ScreenCodes& C = SCREEN_CODES;

TEST_F(TeletextTest, GermanPageTableInSteppingOrder) {
    std::vector<TeletextPage> want{{300, 3}, {310, 12}};
    for (int p = 311; p <= 316; ++p) want.push_back({p, p - 298});
    // The cup pages break the run of numbers: 316 is screen 18, 317 jumps to 20 and 319 to 22,
    // with no page 318.
    want.insert(want.end(), {{317, 20}, {319, 22}, {320, 23}, {321, 24}, {330, 25}});
    for (int p = 331; p <= 336; ++p) want.push_back({p, p - 305});
    want.push_back({340, 4});
    for (int p = 341; p <= 347; ++p) want.push_back({p, p - 336});
    want.push_back({350, 32});
    for (int p = 351; p <= 356; ++p) want.push_back({p, p - 318});
    want.push_back({360, 84});
    for (int p = 361; p <= 366; ++p) want.push_back({p, p - 276});
    want.push_back({370, 91});
    for (int p = 371; p <= 376; ++p) want.push_back({p, p - 279});
    // Stepping follows the page number, not the screen: 410 is screen 118, yet the pages after it
    // go back to 112 (411 - 299) and run to 117.
    want.insert(want.end(), {{400, 126}, {410, 118}});
    for (int p = 411; p <= 416; ++p) want.push_back({p, p - 299});
    want.push_back({420, 125});
    for (int p = 421; p <= 426; ++p) want.push_back({p, p - 302});
    want.insert(want.end(), {{430, 127}, {431, 128}, {440, 133}});
    expect_page_table(want);
    // These numbers fall in the gaps of the table, just after 317, 321 and 336, and must give -1
    // rather than a neighbouring page.
    for (const int32_t none : {315 + 3, 322, 337}) EXPECT_EQ(teletext_screen_of_page(none), -1) << none;
}

TEST_F(TeletextTest, GermanTypedNumbersOpenTheirPages) {
    open_page(C.fixtures_index, "wait 20\ntype 318\nwait 20\n");
    EXPECT_EQ(desk_state().hotspot, C.fixtures_index);
    struct Case {
        const char* typed;
        int32_t screen;
        const char* title;
    };
    for (const Case& c : {Case{"317", 20, "DFB-Pokal Fixtures"}, Case{"319", 22, "European Cup Fixtures"}}) {
        open_page(C.teletext_index, std::string("wait 20\ntype ") + c.typed + "\nwait 20\n");
        EXPECT_EQ(desk_state().hotspot, c.screen) << c.typed;
        // The typed number only leaves its screen in the hotspot; a second pass opens that screen
        // so that its title can be looked for in the buffer.
        open_page(c.screen);
        EXPECT_TRUE(shows_text(c.title, 320, 70, TT_WHITE, &newfont, Align::Centre)) << c.typed;
    }
}

// The DFB-Pokal's first round: 44 ties and 20 byes. Its fixtures page lists
// the ties twelve to a sub-page over four sub-pages and no bye at all.
TEST_F(TeletextTest, GermanCupFirstRoundFillsFourSubPagesWithoutByes) {
    ASSERT_EQ(national_cup.round_counter, 0);
    ASSERT_EQ(national_cup.ties_per_round[0], 44);
    std::vector<std::string> byes;
    // A bye is a pair with BYE as the away side. Pairs with BYE on both sides hold no club, and
    // the home check keeps them from being used as an index into clubs.
    for (const FixturePair& t : national_cup.ties[0])
        if (t.away == BYE && t.home != BYE) byes.emplace_back(text_of(clubs[t.home].name));
    ASSERT_EQ(byes.size(), 20u);

    std::vector<int> rows;
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(testing::Message() << "sub-page " << k + 1);
        TextLog log;
        std::string script = "wait 20\n";
        // Every round of the loop opens the page afresh at its first sub-page and clicks k times,
        // so k = 3 ends on sub-page 4. The script has no Esc, so the run ends with that sub-page
        // still drawn.
        for (int j = 0; j < k; ++j) script += "move 320 300\nclick left\nwait 20\n";
        open_page(20, script);
        EXPECT_TRUE(shows_text("1st Round", 320, 90, TT_WHITE, &newfont, Align::Centre));
        EXPECT_TRUE(shows_text(number_text(k + 1), 598, 90, TT_WHITE, &newfont, Align::Right));
        // The sub-page on screen: what was drawn after its title last.
        std::size_t from = 0;
        // The log covers the whole run, including the sub-pages clicked through on the way.
        // Counting from its start would add their ties to those of the last one.
        for (std::size_t i = 0; i < log.drawn.size(); ++i)
            if (log.drawn[i].text == "DFB-Pokal Fixtures") from = i;
        int ties = 0;
        for (std::size_t i = from; i < log.drawn.size(); ++i) {
            const TextLog::Drawn& d = log.drawn[i];
            // Each tie's row is counted by the "V" between its two clubs.
            ties += d.text == "V";
            EXPECT_EQ(std::find(byes.begin(), byes.end(), d.text), byes.end()) << d.text << " has a bye";
        }
        rows.push_back(ties);
    }
    // 44 ties at twelve to a sub-page make three full ones and 44 - 36 = 8 on the last.
    EXPECT_EQ(rows, (std::vector<int>{12, 12, 12, 8}));
}

TEST_F(TeletextTest, EveryGermanMenuNamesTheSixDivisionsInOrderTwoToARow) {
    // The literals are split after \x81 because a hex escape takes in every hex digit that
    // follows; an unbroken "d" would become part of the escape.
    const std::vector<std::string> names{"1. Bundesliga",
                                         "2. Bundesliga",
                                         "RL West/S\x81"
                                         "dwest",
                                         "RL S\x81"
                                         "d",
                                         "RL Nord",
                                         "RL Nord/Ost"};
    for (const int32_t menu : {C.tables_index, C.fixtures_index, C.results_index, C.form_index, C.scorers_index,
                               C.players_index, C.month_awards_index, C.year_awards_index}) {
        SCOPED_TRACE(menu);
        TextLog log;
        open_page(menu);
        std::vector<TextLog::Drawn> items;
        for (const TextLog::Drawn& d : log.drawn)
            if (std::find(names.begin(), names.end(), d.text) != names.end()) items.push_back(d);
        // Equal sizes also keep the indexing below in range, so this must stop the test rather
        // than just record a failure.
        ASSERT_EQ(items.size(), names.size()) << log.all();
        for (std::size_t i = 0; i < names.size(); ++i) {
            EXPECT_EQ(items[i].text, names[i]);
            EXPECT_EQ(items[i].x, i % 2 == 0 ? 128 : 408) << names[i];
            // Odd items close a row and share the y of the item to their left; even ones after the
            // first must start lower than the row before.
            if (i % 2 == 1) {
                EXPECT_EQ(items[i].y, items[i - 1].y) << names[i];
            } else if (i > 0) {
                EXPECT_GT(items[i].y, items[i - 1].y) << names[i];
            }
        }
    }
}

TEST_F(TeletextTest, GermanMenusPlaceTheCupAndTheGroupsOnRowsOfTheirOwn) {
    open_page(C.fixtures_index);
    EXPECT_TRUE(shows_text("RL Nord/Ost", 408, 270, TT_WHITE, &bigfont));
    EXPECT_TRUE(shows_text("DFB-Pokal", 344, 310, TT_WHITE, &bigfont, Align::Centre));
    EXPECT_TRUE(shows_text("European cup", 128, 350, TT_WHITE, &bigfont));
    EXPECT_TRUE(shows_text("UEFA Cup", 344, 390, TT_WHITE, &bigfont, Align::Centre));
    open_page(C.fixtures_index, "wait 20\nmove 320 320\nclick left\nwait 10\n");
    EXPECT_EQ(desk_state().hotspot, 20);
    // The tables menu spaces its rows wider than the fixtures menu, 55 against 40, so the same y
    // means different entries: 310 is RL Nord/Ost here but the DFB-Pokal there.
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

TEST_F(TeletextTest, GermanUefaCupButtonSpansTheMiddleOfItsRow) {
    // The typed 311 shows that the click at x 140 did nothing: the menu must still be up to take
    // the number and lead to screen 13.
    open_page(C.fixtures_index, "wait 20\nmove 140 400\nclick left\nwait 10\ntype 311\nwait 10\n");
    EXPECT_EQ(desk_state().hotspot, 13);
    open_page(C.fixtures_index, "wait 20\nmove 170 400\nclick left\nwait 10\n");
    EXPECT_EQ(desk_state().hotspot, 24);
}

// The season played on: a DFB-Pokal day's results at once with an away win
// on penalties, the groups' place once they are played, the European
// results' titles, and the DFB-Pokal's entry and page after the final.
TEST_F(TeletextTest, GermanCupPagesThroughTheSeason) {
    {
        SCOPED_TRACE("a DFB-Pokal day's results");
        // The check for a negative previous day comes first so that no day type is asked for
        // before a day has been played. Since play_until also stops at the season's end, the
        // condition is asserted again afterwards.
        play_until(
            [] { return calendar.previous_day >= 0 && day_type_of(calendar.previous_day) == DayType::NationalCup; });
        ASSERT_EQ(day_type_of(calendar.previous_day), DayType::NationalCup);
        // The round's first tie made an away win on penalties, 1-1.
        const std::size_t r = static_cast<std::size_t>(national_cup.last_round_played);
        std::size_t k = 0;
        while (national_cup.ties[r][k].away == BYE) ++k;
        // Each side's goals take one byte of the result, so 1-1 is 256 + 1 = 257. The result is
        // overwritten before the page is opened, which makes the expected row independent of how
        // the tie was really played.
        national_cup.results[r][k] = static_cast<int16_t>(1 << 8 | 1);
        national_cup.settled_by[r][k] = SETTLED_SECOND_BY_SHOOT_OUT;
        const FixturePair tie = national_cup.ties[r][k];
        const std::vector<int32_t> seen = click_results_on_the_index();
        ASSERT_GE(seen.size(), 3u);
        EXPECT_EQ(seen[1], C.results_index);
        EXPECT_EQ(seen[2], C.result_pages.first);
        EXPECT_TRUE(shows_text("DFB-Pokal Results", 320, 70, TT_WHITE, &newfont, Align::Centre));
        EXPECT_TRUE(shows_text("336", teletext_state().page_number_x, 48, TT_WHITE));
        // The manager's own club is left out of the colour check, here and for the away side.
        if (tie.home != current_slot().club) {
            EXPECT_TRUE(shows_text(text_of(clubs[tie.home].name), 150, 130, TT_CYAN));
        }
        if (tie.away != current_slot().club) {
            EXPECT_TRUE(shows_text(text_of(clubs[tie.away].name), 370, 130, TT_CYAN));
        }
        EXPECT_TRUE(shows_text("1", 307, 130, TT_CYAN));
        EXPECT_TRUE(shows_text("1", 326, 130, TT_CYAN));
        // The penalty mark stands on the winner's side: right of the away goals at 336, and not
        // left of the home goals at 295.
        EXPECT_TRUE(shows_text("P", 336, 130, TT_CYAN));
        EXPECT_FALSE(shows_text("P", 295, 130, TT_CYAN));
    }
    {
        SCOPED_TRACE("a European day's results and the groups' place");
        play_until([] {
            return champions_cup.round_counter >= CHAMPIONS_CUP_GROUP_DAYS && calendar.previous_day >= 0 &&
                   is_european_day(day_type_of(calendar.previous_day));
        });
        ASSERT_GE(champions_cup.round_counter, CHAMPIONS_CUP_GROUP_DAYS);
        open_page(C.result_pages.first);
        EXPECT_TRUE(shows_text("European Cup results", 320, 70, TT_WHITE, &newfont, Align::Centre));
        // The groups' place is empty and a click on it does nothing (it no
        // longer opens the last division); typing 347 still opens the groups.
        open_page(C.tables_index);
        EXPECT_FALSE(shows_text("European cup", 344, 365, TT_WHITE, &bigfont, Align::Centre));
        open_page(C.tables_index, "wait 20\nmove 320 375\nclick left\nwait 10\ntype 347\nwait 10\n");
        // Page 347 is screen 11 (347 - 336); the last division, page 346, would have left 10.
        EXPECT_EQ(desk_state().hotspot, 11);
    }
    {
        SCOPED_TRACE("after the final");
        int final_day = -1;
        // There is no break, so the last DFB-Pokal day of the calendar remains, which is the
        // final's.
        for (int d = 0; d <= SEASON_LAST_DAY; ++d)
            if (day_type_of(d) == DayType::NationalCup) final_day = d;
        play_until([final_day] { return calendar.day > final_day; });
        ASSERT_GT(calendar.day, final_day);
        open_page(C.fixtures_index);
        EXPECT_TRUE(shows_text("DFB-Pokal", 344, 310, TT_WHITE, &bigfont, Align::Centre));
        open_page(C.fixtures_index, "wait 20\nmove 320 320\nclick left\nwait 10\n");
        ASSERT_EQ(desk_state().hotspot, 20);
        // The click has only chosen screen 20. Clearing the log makes that page the first entry of
        // the next run, which goes on over several passes so that the page's own return to the
        // fixtures menu is logged second.
        clear_desk_pass_log();
        add_script("wait 40\n");
        run_desk_until_end();
        const std::vector<int32_t> seen = teletext_screens();
        ASSERT_GE(seen.size(), 2u);
        EXPECT_EQ(seen[0], 20);
        EXPECT_EQ(seen[1], C.fixtures_index);
    }
}

}  // namespace
}  // namespace vlm2::test
