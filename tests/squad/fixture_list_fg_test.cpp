// The French and German fixture lists: the competition column by the
// editions' own names over their whole calendars, the domestic cups' lines
// for a club of every division, and the printout.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "records/calendar.h"
#include "squad/office_lists.h"
#include "squad/squad_fixture.h"

namespace vlm2::test {
namespace {

static_assert(EDITION.id != EditionId::English, "the French and German lists only");

using FixtureListTest = SquadScreenTest;

bool is_domestic_league_cup_day(DayType t) { return t == DayType::LeagueCup || t == DayType::LeagueCupReplays; }

TEST(EditionFixtureNames, EveryDayOfTheCalendarReadsItsOwnCompetition) {
    // The names the edition's calendar may show, whatever the club's European cup.
    const std::set<std::string> allowed =
        EDITION.id == EditionId::French
            ? std::set<std::string>{"League",          "Coupe de France",  "C. France Rply", "Coupe de Ligue",
                                    "C. Ligue Replay", "Friendly",         "European Cup",   "Euro Cup 2nd Leg",
                                    "Cup Winners Cup", "Cup Wins 2nd Leg", "UEFA Cup",       "UEFA Cup 2nd Leg"}
            : std::set<std::string>{"League",           "DFB-pokal",        "Friendly",
                                    "European Cup",     "Euro Cup 2nd Leg", "Cup Winners Cup",
                                    "Cup Wins 2nd Leg", "UEFA Cup",         "UEFA Cup 2nd Leg"};
    int replays = 0;
    for (int day = 0; day <= SEASON_LAST_DAY; ++day) {
        const DayType t = day_type_of(day);
        if (t == DayType::None || t == DayType::SeasonEnd) continue;
        for (int32_t european = 0; european <= 3; ++european) {
            const std::string name(fixture_competition_name(day, european));
            EXPECT_EQ(allowed.count(name), 1u) << "day " << day << " cup " << european << ": " << name;
        }
        // Every Coupe de Ligue replay day, whatever its round.
        if (t == DayType::LeagueCupReplays) {
            ++replays;
            EXPECT_EQ(fixture_competition_name(day, 0), "C. Ligue Replay") << day;
        }
        if (t == DayType::NationalCup) {
            EXPECT_EQ(fixture_competition_name(day, 0),
                      EDITION.id == EditionId::French ? "Coupe de France" : "DFB-pokal");
        }
    }
    if constexpr (EDITION.id == EditionId::French) {
        EXPECT_EQ(replays, EDITION.league_cup_rounds) << "one replay day a round";
    }
}

// At the start of the season, a club of every division has a line on the
// next day of each domestic cup (its drawn tie, or the undrawn round).
TEST_F(FixtureListTest, AClubOfEveryDivisionHasItsNextDomesticCupDays) {
    start_game(1);
    const auto next_day = [](bool (*test)(DayType)) {
        for (int d = calendar.day; d <= SEASON_LAST_DAY; ++d)
            if (test(day_type_of(d))) return d;
        return -1;
    };
    const int national = next_day([](DayType t) { return t == DayType::NationalCup; });
    const int league = next_day(is_domestic_league_cup_day);
    ASSERT_GE(national, 0);
    ASSERT_EQ(league >= 0, EDITION.league_cup_rounds != 0);
    for (int d = 0; d < DIVISIONS; ++d) {
        int club = -1;
        for (int c = 0; c < LEAGUE_CLUBS && club < 0; ++c)
            if (clubs[c].division == d) club = c;
        ASSERT_GE(club, 0);
        const FixtureList list = build_fixture_list(club);
        int national_lines = 0, league_lines = 0;
        for (int k = list.played; k < list.count; ++k) {
            const DayType t = day_type_of(list.entries[k].day);
            national_lines += t == DayType::NationalCup;
            league_lines += is_domestic_league_cup_day(t);
        }
        EXPECT_GE(national_lines, 1) << "division " << d;
        EXPECT_EQ(league_lines >= 1, league >= 0) << "division " << d;
        // The printout names the cup as the screen does.
        const std::vector<std::string> lines = fixture_list_lines(club, list);
        const std::string cup = EDITION.id == EditionId::French ? "Coupe de France" : "DFB-pokal";
        bool printed = false;
        for (const std::string& line : lines) printed = printed || line.find(cup) != std::string::npos;
        EXPECT_TRUE(printed) << "division " << d;
    }
}

}  // namespace
}  // namespace vlm2::test
