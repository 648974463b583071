// The French teletext: its page table in stepping order, the four divisions
// and two cups on its menus, the cup pages at their own numbers and what
// they show as the season goes on.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "records/fixtures.h"
#include "season/cups.h"
#include "shell/toolkit/screen_codes.h"
#include "support/text_log.h"
#include "teletext/teletext.h"
#include "teletext/teletext_frame.h"
#include "teletext/teletext_pages.h"
#include "teletext_fixture.h"

namespace vlm2::test {
namespace {

static_assert(EDITION.id == EditionId::French, "French pages: built into the French edition only");

const ScreenCodes& C = SCREEN_CODES;

bool is_coupe_de_france_day(DayType t) { return t == DayType::NationalCup || t == DayType::NationalCupReplays; }
bool is_coupe_de_ligue_day(DayType t) { return t == DayType::LeagueCup || t == DayType::LeagueCupReplays; }

int next_day_where(bool (*test)(DayType)) {
    for (int d = std::max(calendar.day, 0); d <= SEASON_LAST_DAY; ++d)
        if (test(day_type_of(d))) return d;
    return -1;
}

int last_day_where(bool (*test)(DayType)) {
    int last = -1;
    for (int d = 0; d <= SEASON_LAST_DAY; ++d)
        if (test(day_type_of(d))) last = d;
    return last;
}

TEST_F(TeletextTest, FrenchPageTableInSteppingOrder) {
    std::vector<TeletextPage> want{{300, 3}, {310, 11}};
    for (int p = 311; p <= 314; ++p) want.push_back({p, p - 299});
    for (int p = 316; p <= 320; ++p) want.push_back({p, p - 299});
    want.push_back({330, 23});
    for (int p = 331; p <= 334; ++p) want.push_back({p, p - 307});
    want.push_back({340, 4});
    for (int p = 341; p <= 345; ++p) want.push_back({p, p - 336});
    want.push_back({350, 30});
    for (int p = 351; p <= 354; ++p) want.push_back({p, p - 320});
    want.push_back({360, 81});
    for (int p = 361; p <= 364; ++p) want.push_back({p, p - 279});
    want.push_back({370, 87});
    for (int p = 371; p <= 374; ++p) want.push_back({p, p - 283});
    want.push_back({400, 119});
    want.push_back({410, 112});
    for (int p = 411; p <= 414; ++p) want.push_back({p, p - 304});
    want.push_back({420, 117});
    for (int p = 421; p <= 424; ++p) want.push_back({p, p - 308});
    want.insert(want.end(), {{430, 120}, {431, 121}, {440, 126}});
    ASSERT_EQ(want.size(), 51u);
    expect_page_table(want);
    EXPECT_EQ(teletext_screen_of_page(315), -1);
    struct Step {
        int32_t from, to;
    };
    for (const Step s : {Step{314, 316}, Step{334, 340}, Step{345, 350}, Step{374, 400}, Step{424, 430}}) {
        teletext_state().current_screen = teletext_screen_of_page(s.from);
        step_teletext_page(1);
        EXPECT_EQ(desk_state().hotspot, teletext_screen_of_page(s.to)) << s.from;
    }
}

TEST_F(TeletextTest, FrenchTypedNumbersOpenTheirPages) {
    // 315 is no page: the page on screen is drawn again.
    open_page(C.fixtures_index, "wait 20\ntype 315\nwait 20\n");
    EXPECT_EQ(desk_state().hotspot, C.fixtures_index);
    open_page(C.teletext_index, "wait 20\ntype 316\nwait 20\n");
    EXPECT_EQ(desk_state().hotspot, 17);
    open_page(17);
    EXPECT_TRUE(shows_text("Coupe de France Fixtures", 320, 70, TT_WHITE, &newfont, Align::Centre));
    open_page(C.teletext_index, "wait 20\ntype 345\nwait 20\n");
    EXPECT_EQ(desk_state().hotspot, 9);
    open_page(9);
    EXPECT_TRUE(shows_text("European Cup Groups", 320, 70, TT_WHITE, &newfont, Align::Centre));
    // The index's Tables key opens the tables menu, whose same key (Menu) the index.
    open_page(C.teletext_index, "wait 20\nmove 400 470\nclick left\nwait 10\n");
    EXPECT_EQ(desk_state().hotspot, C.tables_index);
    open_page(C.tables_index, "wait 20\nmove 400 470\nclick left\nwait 10\n");
    EXPECT_EQ(desk_state().hotspot, C.teletext_index);
}

TEST_F(TeletextTest, FrenchMenusPlaceTheDivisionsTwoToARowAndTheCupsBelow) {
    open_page(C.tables_index);
    EXPECT_TRUE(shows_text("Division 1", 128, 200, TT_WHITE, &bigfont));
    EXPECT_TRUE(shows_text("CN1 Groupe B", 408, 280, TT_WHITE, &bigfont));
    EXPECT_TRUE(shows_text("European cup", 344, 360, TT_WHITE, &bigfont, Align::Centre));
    open_page(C.tables_index, "wait 20\nmove 170 370\nclick left\nwait 10\n");
    EXPECT_EQ(desk_state().hotspot, 9);

    open_page(C.fixtures_index);
    EXPECT_TRUE(shows_text("CN1 Groupe A", 128, 230, TT_WHITE, &bigfont));
    EXPECT_TRUE(shows_text("Coupe de France", 128, 270, TT_WHITE, &bigfont));
    EXPECT_TRUE(shows_text("Coupe de Ligue", 408, 270, TT_WHITE, &bigfont));
    EXPECT_TRUE(shows_text("UEFA Cup", 344, 350, TT_WHITE, &bigfont, Align::Centre));
    // The UEFA Cup's button spans x 160 to 480: a click left of it does nothing.
    open_page(C.fixtures_index, "wait 20\nmove 140 360\nclick left\nwait 10\ntype 311\nwait 10\n");
    EXPECT_EQ(desk_state().hotspot, 12);
    open_page(C.fixtures_index, "wait 20\nmove 170 360\nclick left\nwait 10\n");
    EXPECT_EQ(desk_state().hotspot, 21);
    for (const auto& [x, screen] : {std::pair{200, 17}, std::pair{500, 18}}) {
        open_page(C.fixtures_index, "wait 20\nmove " + number_text(x) + " 280\nclick left\nwait 10\n");
        EXPECT_EQ(desk_state().hotspot, screen) << x;
    }
}

// The season played on, the cup pages checked at each stage: the second
// round of the Coupe de France over two sub-pages, a Coupe de Ligue day's
// results opening at once, a replay day without replays, the European
// results' titles, the groups' place once they are played, and the menu
// once the cups' days are over.
TEST_F(TeletextTest, FrenchCupPagesThroughTheSeason) {
    {
        SCOPED_TRACE("the Coupe de France's second round");
        play_until([] {
            return national_cup.round_counter == 1 &&
                   day_type_of(next_day_where(is_coupe_de_france_day)) == DayType::NationalCup;
        });
        ASSERT_EQ(national_cup.round_counter, 1);
        ASSERT_GT(national_cup.ties_per_round[1], 12);
        open_page(17);
        EXPECT_TRUE(shows_text("2nd Round", 320, 90, TT_WHITE, &newfont, Align::Centre));
        EXPECT_TRUE(shows_text("1", 598, 90, TT_WHITE, &newfont, Align::Right));
        select_font(&newfont);
        const int32_t after_slash = 600 + char_advance('/');
        EXPECT_TRUE(shows_text("2", after_slash, 90, TT_WHITE));
        open_page(17, "wait 20\nmove 320 300\nclick left\nwait 20\n");
        EXPECT_TRUE(shows_text("2", 598, 90, TT_WHITE, &newfont, Align::Right));
    }
    {
        SCOPED_TRACE("a Coupe de Ligue day's results");
        play_until(
            [] { return calendar.previous_day >= 0 && day_type_of(calendar.previous_day) == DayType::LeagueCup; });
        ASSERT_EQ(day_type_of(calendar.previous_day), DayType::LeagueCup);
        const std::vector<int32_t> seen = click_results_on_the_index();
        ASSERT_GE(seen.size(), 3u);
        EXPECT_EQ(seen[1], C.results_index);
        EXPECT_EQ(seen[2], C.result_pages.first);
        EXPECT_TRUE(shows_text("Coupe de Ligue Results", 320, 70, TT_WHITE, &newfont, Align::Centre));
        EXPECT_TRUE(shows_text("337", teletext_state().page_number_x, 48, TT_WHITE));
        // Its replay day after a round without level ties.
        if (day_type_of(calendar.day) != DayType::LeagueCupReplays) {
            play_until([] { return day_type_of(calendar.day) == DayType::LeagueCupReplays; });
        }
        // As after a round without level ties: no replays, the next round drawn.
        const int played = league_cup.last_round_played;
        cup_pending.league_cup = 0;
        league_cup.round_counter = played + 1;
        open_page(18);
        constexpr std::array<const char*, 6> REPLAYS{"1st Round Replays", "2nd Round Replays",  "3rd Round Replays",
                                                     "4th Round Replays", "Semi Final Replays", "Final Replay"};
        ASSERT_GE(played, 0);
        EXPECT_TRUE(shows_text(REPLAYS[static_cast<std::size_t>(played)], 320, 90, TT_WHITE, &newfont, Align::Centre));
        EXPECT_TRUE(shows_text("No Replays This Round", 320, 200, TT_WHITE, &newfont, Align::Centre));
    }
    {
        SCOPED_TRACE("a European day's results and the groups' place");
        play_until([] {
            return champions_cup.round_counter >= CHAMPIONS_CUP_GROUP_DAYS && calendar.previous_day >= 0 &&
                   is_european_day(day_type_of(calendar.previous_day));
        });
        ASSERT_GE(champions_cup.round_counter, CHAMPIONS_CUP_GROUP_DAYS);
        open_page(C.result_pages.first + 2);
        EXPECT_TRUE(shows_text("UEFA Cup results", 320, 70, TT_WHITE, &newfont, Align::Centre));
        open_page(C.result_pages.first);
        EXPECT_TRUE(shows_text("European Cup results", 320, 70, TT_WHITE, &newfont, Align::Centre));
        // The groups' place is empty: a click on either half of it does
        // nothing, and typing 345 still opens the groups.
        open_page(C.tables_index);
        EXPECT_FALSE(shows_text("European cup", 344, 360, TT_WHITE, &bigfont, Align::Centre));
        for (const int x : {200, 500}) {
            open_page(C.tables_index,
                      "wait 20\nmove " + number_text(x) + " 370\nclick left\nwait 10\ntype 345\nwait 10\n");
            EXPECT_EQ(desk_state().hotspot, 9) << x;
        }
    }
    {
        SCOPED_TRACE("the cups' days over");
        const int last = std::max(last_day_where(is_coupe_de_france_day), last_day_where(is_coupe_de_ligue_day));
        play_until([last] { return calendar.day > last; });
        ASSERT_GT(calendar.day, last);
        TextLog log;
        open_page(C.fixtures_index);
        EXPECT_FALSE(log.has_exact("Coupe de France"));
        EXPECT_FALSE(log.has_exact("Coupe de Ligue"));
        // Their pages go back to the menu at once.
        for (const int32_t screen : {17, 18}) {
            open_page(C.teletext_index,
                      "wait 20\ntype " + number_text(teletext_page_of_screen(screen)) + "\nwait 40\n");
            desk_state().room = ROOM_TELETEXT;
            clear_desk_pass_log();
            add_script("wait 40\n");
            run_desk_until_end();
            const std::vector<int32_t> seen = teletext_screens();
            ASSERT_GE(seen.size(), 2u) << screen;
            EXPECT_EQ(seen[0], screen);
            EXPECT_EQ(seen[1], C.fixtures_index);
        }
    }
}

// Division 1 has fewer clubs than Division 2 and rests on some league days:
// after such a day its results page shows its title and no rows, while
// Division 2's lists the day's matches.
TEST_F(TeletextTest, FrenchResultsOfADivisionThatRested) {
    const auto league_day_of = [](int day) {
        int k = 0;
        for (int d = 0; d < day; ++d) k += day_type_of(d) == DayType::League;
        return k;
    };
    play_until([&] {
        const int day = calendar.previous_day;
        return day >= 0 && day <= calendar.day && day_type_of(day) == DayType::League &&
               league_round_of_day(0, league_day_of(day)) == nullptr;
    });
    ASSERT_EQ(day_type_of(calendar.previous_day), DayType::League);
    ASSERT_EQ(league_round_of_day(0, league_day_of(calendar.previous_day)), nullptr);
    ASSERT_NE(league_round_of_day(1, league_day_of(calendar.previous_day)), nullptr);
    const auto rows_drawn = [](const TextLog& log) {
        return std::count_if(log.drawn.begin(), log.drawn.end(), [](const TextLog::Drawn& d) { return d.y == 110; });
    };
    {
        TextLog log;
        open_page(C.result_pages.first);
        EXPECT_TRUE(shows_text("Division 1 Results", 320, 70, TT_WHITE, &newfont, Align::Centre));
        EXPECT_TRUE(shows_text("331", teletext_state().page_number_x, 48, TT_WHITE));
        EXPECT_EQ(rows_drawn(log), 0) << log.all();
    }
    {
        TextLog log;
        open_page(C.result_pages.first + 1);
        EXPECT_TRUE(shows_text("Division 2 Results", 320, 70, TT_WHITE, &newfont, Align::Centre));
        EXPECT_GT(rows_drawn(log), 0) << log.all();
    }
}

}  // namespace
}  // namespace vlm2::test
