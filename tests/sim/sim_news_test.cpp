// vlm2-sim's seasons with the newspaper: three seasons of two computer-driven
// managers from the generated data. The run itself checks before every day
// that each manager has his club's league match of a league day as his own
// match; here every season's newspaper reports on those matches, in the
// second and third seasons as in the first, and only on them.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/fixed_text.h"
#include "records/calendar.h"
#include "records/club_records.h"
#include "records/fixtures.h"
#include "records/manager_slot.h"
#include "season_sim.h"
#include "sim_run.h"

namespace vlm2 {
namespace {

// A managed club's league match days of one season, from its fixtures.
struct ClubSeason {
    int season = 0;
    std::string name;
    std::set<int> league_days;
};

std::set<int> league_match_days(int club) {
    std::set<int> days;
    const int d = clubs[static_cast<std::size_t>(club)].division;
    for (int day = 0, k = 0; day <= SEASON_LAST_DAY; ++day) {
        if (day_type_of(day) != DayType::League) continue;
        if (const FixtureRound* round = league_round_of_day(d, k))
            for (int j = 0; j < matches_per_round[d]; ++j)
                if (round->pairs[static_cast<std::size_t>(j)].home == club ||
                    round->pairs[static_cast<std::size_t>(j)].away == club)
                    days.insert(day);
        ++k;
    }
    return days;
}

// Whether a text is well-formed UTF-8 (no byte of another code page alone).
bool is_utf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        const int more = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
        if (more < 0 || (more == 1 && b < 0xC2) || text.size() - i <= static_cast<std::size_t>(more)) return false;
        for (int k = 1; k <= more; ++k)
            if ((static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0xC0) != 0x80) return false;
        i += static_cast<std::size_t>(more) + 1;
    }
    return true;
}

TEST(SimNews, EveryManagedClubsLeagueMatchesAreReportedInEverySeason) {
    ASSERT_TRUE(sim_test::data_kit_built());
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    std::vector<ClubSeason> managed;
    sim::SimOptions options = sim_test::quiet_run(2, 3, 7);
    options.news = true;
    options.out = out;
    options.at_season_end = [&managed] {
        for (int m = 0; m < manager_count; ++m) {
            const int club = manager_slots[static_cast<std::size_t>(m)].club;
            managed.push_back({calendar.season, sim::utf8_of_cp437(text_of(clubs[static_cast<std::size_t>(club)].name)),
                               league_match_days(club)});
        }
    };
    const sim::SimResult result = sim::run_simulation(options);
    ASSERT_NO_FATAL_FAILURE(sim_test::check_run(result));
    ASSERT_EQ(result.seasons_completed, 3);

    // The match reports (kind 1, dated the day after the match) by season and club.
    std::map<std::pair<int, std::string>, std::set<int>> reported;
    std::rewind(out);
    const std::regex item(R"(^  news season (\d+) day (\d+), (.*) \(kind 1;)");
    char line[4096];
    int lines = 0;
    while (std::fgets(line, sizeof line, out)) {
        // The output is UTF-8, the names in the stories (code page 437 in the
        // data) included.
        EXPECT_TRUE(is_utf8(line)) << "line " << lines << " is not UTF-8: " << line;
        ++lines;
        std::cmatch m;
        if (!std::regex_search(line, m, item)) continue;
        reported[{std::stoi(m[1].str()), m[3].str()}].insert(std::stoi(m[2].str()) - 1);
    }
    std::fclose(out);

    ASSERT_EQ(managed.size(), 6u);
    for (const ClubSeason& c : managed) {
        const std::set<int>& days = reported[{c.season, c.name}];
        int on_league_days = 0;
        for (int day : days) {
            if (day_type_of(day) != DayType::League) continue;
            EXPECT_TRUE(c.league_days.count(day)) << c.name << " reported on league day " << day << " without a match";
            ++on_league_days;
        }
        // The newspaper leaves some matches without a report (one in six by
        // chance, the quarter points of the season, an own goal, no second
        // or third paragraph that fits), never most of them.
        EXPECT_GE(3 * on_league_days, static_cast<int>(c.league_days.size()))
            << c.name << " in season " << c.season << ": " << on_league_days << " reports of " << c.league_days.size()
            << " league matches";
        EXPECT_FALSE(c.league_days.empty());
    }
}

}  // namespace
}  // namespace vlm2
