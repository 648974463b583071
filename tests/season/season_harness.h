// A headless season for the competition tests: the edition's calendar is
// walked day by day with random results standing in for the result
// calculator, booking every league and cup match and running the
// competition step after each match day.
#pragma once

#include <map>
#include <set>

#include "records/calendar.h"
#include "records/fixtures.h"
#include "records/league_tables.h"
#include "records/random.h"
#include "season/cups.h"

namespace vlm2::test {

// Days on which each competition had ties (competition code, 255 play-offs).
struct SeasonLog {
    std::map<int, std::set<int>> days_of;
    std::set<int> national_replay_days, league_second_days;
};

// The first day of play: league fixtures and the first cup draws.
inline void open_season() {
    calendar.season = 0;
    calendar.day = 5;
    calendar.league_days_played = 0;
    set_up_league_fixtures();
    start_cup_season();
}

// Plays days `from`..`to` (the managed club draws 1-1 in every cup match, so
// its ties go to the shoot-out) and leaves the calendar on day `to`.
inline void play_days(int from, int to, int managed_club, SeasonLog* log = nullptr) {
    for (int day = from; day <= to; ++day) {
        calendar.day = day;
        const DayType type = day_type_of(day);
        if (type == DayType::None) continue;
        if (type == DayType::League) {
            for (int d = 0; d < DIVISIONS; ++d) {
                const FixtureRound* round = league_round_of_day(d, calendar.league_days_played);
                if (round == nullptr) continue;
                for (int j = 0; j < matches_per_round[d]; ++j) {
                    const int home_goals = random_below(4);
                    const int away_goals = random_below(3);
                    book_match_result(round->pairs[j].home, round->pairs[j].away, home_goals, away_goals,
                                      LEAGUE_WIN_POINTS[d]);
                }
            }
        }
        // Replay days whose flag is clear are passed over.
        if ((type == DayType::NationalCupReplays && !cup_pending.national_cup) ||
            (type == DayType::LeagueCupReplays && !cup_pending.league_cup))
            continue;
        DayCupFixtures today = list_day_cup_fixtures(type);
        for (int i = 0; i < today.count; ++i) {
            CupFixture& f = today.fixtures[i];
            const bool managed = f.home == managed_club || f.away == managed_club;
            int gh = 1, ga = 1;
            if (!managed) {
                gh = random_below(4);
                ga = random_below(4);
            }
            *f.result = static_cast<int16_t>(gh * 256 + ga);
            book_match_result(f.home, f.away, gh, ga, 0);
            if (log == nullptr) continue;
            log->days_of[f.competition].insert(day);
            if (type == DayType::NationalCupReplays) log->national_replay_days.insert(day);
            if (type == DayType::LeagueCupReplays) log->league_second_days.insert(day);
        }
        sort_division_tables();
        advance_competitions(static_cast<int>(type));
    }
}

}  // namespace vlm2::test
