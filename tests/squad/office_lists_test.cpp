// The office's fixture list, current team and match statistics: how the
// list is built and scrolled, how results read, which cups get a line, the
// screens reached from the office wall as a manager reaches them, and the
// ways out of the office's read-only screens.
#include "squad/office_lists.h"

#include <gtest/gtest.h>

#include <string>

#include "common/fixed_text.h"
#include "records/calendar.h"
#include "season/match_stats.h"
#include "season/turn_end.h"
#include "setup/history_files.h"
#include "shell/toolkit/nav_bar.h"
#include "shell/toolkit/screen_codes.h"
#include "squad/bench_room.h"
#include "squad/office.h"
#include "squad/opponent_report.h"
#include "squad/squad_fixture.h"
#include "support/text_log.h"
#include "top/desk.h"

namespace vlm2::test {
namespace {

const ScreenCodes& C = SCREEN_CODES;

MatchRecord record_of(int club, int16_t opponent, uint8_t goals) {
    MatchRecord r{};
    r.club = static_cast<uint8_t>(club);
    r.opponent = opponent;
    r.goals = goals;
    return r;
}

// Alt+F10, the fixture list.
const std::string TO_FIXTURES = "wait 200\ndown lalt\nwait 5\nkey f10\nwait 30\nup lalt\nwait 200\n";

using OfficeListsTest = SquadScreenTest;

TEST(FixtureResults, PenaltyWinnersAndVenues) {
    struct Case {
        uint8_t home_goals, away_goals;
        bool at_home;
        int outcome;
        const char* score;
        const char* printed;
    } cases[] = {
        // A 1-1 draw won on penalties by the away club, on each club's list.
        {1, static_cast<uint8_t>(~1), false, 1, "1-1p", "Win   1-1p"},
        {1, static_cast<uint8_t>(~1), true, 3, "1-1p", "Loss  1-1p"},
        {static_cast<uint8_t>(~2), 2, true, 1, "p2-2", "Win  p2-2"},
        {3, 1, true, 1, "3-1", "Win   3-1"},
        {3, 1, false, 3, "3-1", "Loss  3-1"},
        {0, 0, false, 2, "0-0", "Draw  0-0"},
    };
    for (const Case& c : cases) {
        const PlayedResult r = played_result(record_of(1, 2, c.home_goals),
                                             record_of(2, static_cast<int16_t>(~1), c.away_goals), c.at_home);
        EXPECT_EQ(r.outcome, c.outcome) << c.printed;
        EXPECT_EQ(result_score(r), c.score);
        EXPECT_EQ(printed_result(r), c.printed);
    }
    EXPECT_EQ(result_word(1, false), "Win");
    EXPECT_EQ(result_word(1, true), "Win  ");
}

TEST(FixtureScroll, TheFirstShownStaysWithinTheList) {
    FixtureList list;
    list.count = 40;
    EXPECT_EQ(scroll_fixture_list(list, 100), 18);
    list.first_shown = 18;
    EXPECT_EQ(scroll_fixture_list(list, 1), 18);
    EXPECT_EQ(scroll_fixture_list(list, -FIXTURE_ROWS), 0);
    list.count = 15;
    list.first_shown = 0;
    EXPECT_EQ(scroll_fixture_list(list, 1), 0) << "fewer than 22 entries never scroll";
}

TEST(MatchStatistics, ManOfTheMatchAndTeamAverage) {
    auto entry = [](int rating) { return pack_match_entry({40, false, 0, 0, rating, 0}); };
    MatchRecord home{}, away{};
    // Equal top ratings: the lower slot wins, and at one slot the home player.
    home.entries[5] = entry(80);
    away.entries[3] = entry(80);
    ManOfTheMatch best = man_of_the_match(home, away);
    EXPECT_EQ(best.side, 1);
    EXPECT_EQ(best.slot, 3);
    home.entries[3] = entry(80);
    best = man_of_the_match(home, away);
    EXPECT_EQ(best.side, 0);
    EXPECT_EQ(best.slot, 3);
    // No one rated: no man of the match, and an average of 0.
    const MatchRecord empty{};
    EXPECT_EQ(man_of_the_match(empty, empty).side, -1);
    EXPECT_EQ(team_average_rating(empty), 0);
    home.entries[0] = entry(50);
    EXPECT_EQ(team_average_rating(home), (80 + 80 + 50) / 3) << "only the players who took part count";
}

TEST(CurrentTeam, SlotColoursFollowTheFormation) {
    const int want[] = {36, 48, 48, 48, 48, 16, 16, 16, 54, 54, 54, 5, 5, 5};
    for (int slot = 0; slot < 14; ++slot) EXPECT_EQ(current_team_colour(slot, 4, 3), want[slot]) << slot;
    EXPECT_EQ(current_team_colour(10, 99, 99), 48) << "counts from a damaged slot stay within the eleven";
}

TEST_F(OfficeListsTest, ThirtyPlayedMatchesHeadTheListFromTheTwentyFourth) {
    start_game(1);
    const int club = current_slot().club;
    // The first day on which the club has played thirty matches.
    FixtureList list;
    for (calendar.day = 0; calendar.day <= SEASON_LAST_DAY; ++calendar.day) {
        list = build_fixture_list(club);
        if (list.played >= 30) break;
    }
    ASSERT_EQ(list.played, 30);
    EXPECT_EQ(list.first_shown, 23);
    for (int k = 1; k < list.count; ++k) EXPECT_LT(list.entries[k - 1].day, list.entries[k].day);
    for (int k = 0; k < list.played; ++k) EXPECT_LT(list.entries[k].day, calendar.day);
}

TEST_F(OfficeListsTest, TheLowestEnglishDivisionHasNoLeagueCupLine) {
    start_game(1);
    auto league_cup_lines = [](int club) {
        const FixtureList list = build_fixture_list(club);
        int n = 0;
        for (int k = 0; k < list.count; ++k) {
            const int t = static_cast<int>(day_type_of(list.entries[k].day));
            n += list.entries[k].opponent == UNDRAWN_OPPONENT && (t == 4 || t == 5);
        }
        return n;
    };
    int lowest = -1, top = -1;
    for (int c = 0; c < LEAGUE_CLUBS; ++c) {
        if (clubs[c].division == DIVISIONS - 1 && lowest < 0) lowest = c;
        if (clubs[c].division == 0 && top < 0) top = c;
    }
    ASSERT_GE(lowest, 0);
    if constexpr (EDITION.id == EditionId::English) {
        EXPECT_EQ(league_cup_lines(lowest), 0);
        EXPECT_EQ(league_cup_lines(top), 1);
    }
    // Every club has one line for its next national cup round.
    const FixtureList list = build_fixture_list(lowest);
    int cup_lines = 0;
    for (int k = 0; k < list.count; ++k)
        cup_lines +=
            list.entries[k].opponent == UNDRAWN_OPPONENT && day_type_of(list.entries[k].day) == DayType::NationalCup;
    EXPECT_EQ(cup_lines, 1);
}

TEST_F(OfficeListsTest, AnUndrawnOpponentCannotBePreviewed) {
    start_game(1);
    const FixtureList list = build_fixture_list(current_slot().club);
    int row = -1;
    for (int k = list.first_shown; k < list.count && k < list.first_shown + FIXTURE_ROWS; ++k)
        if (list.entries[k].opponent == UNDRAWN_OPPONENT) {
            row = k - list.first_shown;
            break;
        }
    ASSERT_GE(row, 0) << "no undrawn line on the first page";
    TextLog log;
    add_script(TO_FIXTURES + click_at(300, 100 + 15 * row + 5) + "wait 100\nkey enter\nwait 100\n");
    run_desk_until_end();
    EXPECT_TRUE(log.has("Cannot preview this game")) << log.all();
    EXPECT_TRUE(log.has(" - Fixtures "));
}

TEST_F(OfficeListsTest, APlayedLineOpensItsMatchStatistics) {
    start_game(1);
    const int club = current_slot().club;
    // Days pass until the club has played.
    for (int k = 0; k < 12 && build_fixture_list(club).played == 0; ++k) ASSERT_GE(end_turn(), 0);
    const FixtureList list = build_fixture_list(club);
    ASSERT_GE(list.played, 1);
    const int row = list.played - 1 - list.first_shown;
    TextLog log;
    add_script(TO_FIXTURES + click_at(300, 100 + 15 * row + 5) + "wait 100\nsnapshot stats.png\nkey esc\nwait 100\n");
    run_desk_until_end();
    EXPECT_TRUE(log.has("Match Statistics")) << log.all();
    EXPECT_TRUE(log.has_exact("Team Average"));
    EXPECT_TRUE(log.has_exact(text_of(clubs[club].name)));
}

TEST_F(OfficeListsTest, TheFixtureListReadsOnAnEvenGroundOverTheOffice) {
    start_game(1);
    const int club = current_slot().club;
    // Days pass until a few matches are played: both colours of played rows.
    for (int k = 0; k < 30 && build_fixture_list(club).played < 4; ++k) ASSERT_GE(end_turn(), 0);
    const FixtureList list = build_fixture_list(club);
    ASSERT_GE(list.played, 4);
    add_script(TO_FIXTURES + "move 630 470\nwait 5\nsnapshot fixtures.png\nkey x\nwait 100\n");
    run_desk_until_end();
    const PalettePicture shot = snapshot("fixtures.png");
    ASSERT_EQ(shot.pixels.size(), static_cast<std::size_t>(SCREEN_BYTES));
    const int32_t european = european_competition_of(club);
    for (int r = 0; r < FIXTURE_ROWS && list.first_shown + r < list.count; ++r) {
        const FixtureEntry& e = list.entries[static_cast<std::size_t>(list.first_shown + r)];
        const int y = 100 + 15 * r;
        std::vector<std::pair<std::string, int>> texts{{std::string(fixture_competition_name(e.day, european)), 430}};
        if (e.opponent != UNDRAWN_OPPONENT) {
            const int opponent = e.opponent < 0 ? ~e.opponent : e.opponent;
            texts.push_back({std::string(text_of(clubs[static_cast<std::size_t>(opponent)].name)), 260});
        }
        for (const auto& [text, x] : texts) {
            EXPECT_GE(text_contrast(shot, text, x, y, newfont), 80) << "row " << r << ": " << text;
            EXPECT_GE(text_ground_plainness(shot, text, x, y, newfont), 95) << "row " << r << ": " << text;
        }
    }
}

// The statistics' column heads stand where the layout puts them ("No." at
// x 50, "Player" at x 68, and 280 further right for the away side), and the
// number's head ends before the name's begins, so they read as two words.
TEST_F(OfficeListsTest, TheMatchStatisticsHeadsKeepApart) {
    start_game(1);
    match_record_second = record_of(1, 2, 1);
    match_record_first = record_of(2, static_cast<int16_t>(~1), 0);
    TextLog log;
    add_script("wait 30\nmove 630 470\nwait 5\nsnapshot stats.png\nkey x\n");
    match_statistics_screen();
    const PalettePicture stats = snapshot("stats.png");
    ASSERT_EQ(stats.pixels.size(), static_cast<std::size_t>(SCREEN_BYTES));
    const auto heads_ink = [&](int x1, int x2) {
        int n = 0;
        for (int y = 90; y < 89 + 24; ++y)
            for (int x = x1; x <= x2; ++x) n += stats.pixels[static_cast<std::size_t>(y * SCREEN_W + x)] == 29;
        return n;
    };
    for (const int dx : {0, 280}) {
        SCOPED_TRACE(dx);
        EXPECT_GT(heads_ink(50 + dx, 65 + dx), 10) << "no number head";
        EXPECT_EQ(heads_ink(66 + dx, 67 + dx), 0) << "the number's head runs into the name's";
        EXPECT_GT(heads_ink(68 + dx, 100 + dx), 10) << "no name head";
    }
}

TEST_F(OfficeListsTest, CurrentTeamListsFourteenAndOpensTheCard) {
    start_game(1);
    TextLog log;
    // The office wall's team list (the office's own hot areas lead there), then the second row.
    desk_state().room = ROOM_OFFICE;
    desk_state().hotspot = C.current_team;
    add_script("wait 100\n" + click_at(300, 132 + 15 + 5) + "wait 200\nkey esc\nwait 100\n");
    run_desk_until_end();
    const Formation& f = current_slot().formation;
    for (int slot = 0; slot < 14; ++slot) {
        const Player& p = at_slot(slot);
        const std::string name = std::string(text_of(p.surname)) + ", " + std::string(text_of(p.first_name));
        const TextLog::Drawn* d = log.find(name);
        ASSERT_NE(d, nullptr) << name;
        EXPECT_EQ(d->colour, current_team_colour(slot, f.defenders, f.midfielders)) << slot;
    }
    EXPECT_FALSE(log.has(std::string(text_of(at_slot(14).surname)) + ", "));
    // The card of the second slot's player.
    int shown = 0;
    for (const TextLog::Drawn& d : log.drawn) shown += d.text.find(text_of(at_slot(1).surname)) != std::string::npos;
    EXPECT_GE(shown, 2) << log.all();
}

// The fixture list, the current team and the next opponent's report, each
// opened in the office: the bar's "Exit Current Screen" keeps the office,
// another icon goes where it leads, Esc and X go back to the office; a card
// opened from a row and left by "Exit Current Screen" comes back to the
// screen (which then takes the next icon), by another icon ends it there.
TEST_F(OfficeListsTest, TheReadOnlyScreensAreLeftByOneRule) {
    start_game(1);
    const int32_t opponent = current_slot().club == 3 ? 4 : 3;
    constexpr int BENCH_ICON = 14;
    ASSERT_EQ(NAV_ICONS_BY_POSITION[BENCH_ICON - 1].room, ROOM_BENCH);
    const std::string exit_icon = click_at(nav_icon_x(23) + 12, 30) + "wait 200\n";
    const std::string bench_icon = click_at(nav_icon_x(BENCH_ICON) + 12, 30) + "wait 200\n";
    struct Screen {
        const char* name;
        void (*run)();
        std::string first_row;  // empty: its rows open no card
    };
    const Screen screens[] = {
        {"fixture list", fixture_list_screen, ""},
        {"current team", current_team_screen, click_at(300, 132 + 5) + "wait 300\n"},
        {"opponent report", next_opponent_report, click_at(120, 122 + 4) + "wait 300\n"},
    };
    struct Way {
        const char* name;
        bool through_card;
        std::string script;
        int32_t room;
    };
    const Way ways[] = {
        {"bar exit", false, exit_icon, ROOM_OFFICE},
        {"another icon", false, bench_icon, ROOM_BENCH},
        {"Esc", false, "key esc\nwait 100\n", ROOM_OFFICE},
        {"X", false, "key x\nwait 100\n", ROOM_OFFICE},
        {"card, bar exit, then another icon", true, exit_icon + bench_icon, ROOM_BENCH},
        {"card, bar exit, then Esc", true, exit_icon + "key esc\nwait 100\n", ROOM_OFFICE},
        {"card, another icon", true, bench_icon, ROOM_BENCH},
    };
    for (const Screen& screen : screens)
        for (const Way& way : ways) {
            if (way.through_card && screen.first_row.empty()) continue;
            SCOPED_TRACE(std::string(screen.name) + ": " + way.name);
            desk_state().room = ROOM_OFFICE;
            desk_state().selected_club = current_slot().club;
            opponent_report_club() = opponent;
            office_setup();
            add_script("wait 100\n" + (way.through_card ? screen.first_row : "") + way.script);
            TextLog log;
            screen.run();
            EXPECT_EQ(log.has_exact("Personal Stats"), way.through_card);
            EXPECT_EQ(desk_state().room, way.room);
            EXPECT_EQ(desk_state().hotspot, 0);
            EXPECT_FALSE(desk_state().left_by_nav_bar);
        }
}

}  // namespace
}  // namespace vlm2::test
