// Three read-only screens of the manager's office: a club's fixture list
// (played matches with their results, coming ones with their dates, and a
// line for each cup whose next opponent is not drawn yet), the current team
// of the first fourteen squad slots, and the statistics of one match.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "records/manager_slot.h"

namespace vlm2 {

struct MatchRecord;

// One line of a fixture list: the opponent (club index, its complement
// away, UNDRAWN_OPPONENT for a cup date not drawn yet) and the season day.
struct FixtureEntry {
    int16_t opponent;
    int16_t day;
};
inline constexpr int16_t UNDRAWN_OPPONENT = -32767;
inline constexpr int32_t FIXTURE_ROWS = 22;

struct FixtureList {
    std::array<FixtureEntry, SEASON_DAYS> entries{};
    int32_t count = 0;
    int32_t played = 0;  // the first entries, before today
    int32_t first_shown = 0;
};

// The competitions of the list by day type - 1 (this edition's names).
extern const std::array<std::string_view, 15> FIXTURE_COMPETITIONS;

// 1, 2 or 3 when the club stands in the first, second or third European
// competition (the last that holds it), 0 otherwise.
int32_t european_competition_of(int32_t club);
// The club's list as of today, with the last seven played matches first shown.
FixtureList build_fixture_list(int32_t club);
// The first entry shown after moving by `rows`, kept within the list.
int32_t scroll_fixture_list(const FixtureList& list, int32_t rows);
// The competition's name of the entry's day.
std::string_view fixture_competition_name(int32_t day, int32_t european);

// A played match as one club saw it, from the day's two records.
struct PlayedResult {
    int32_t home_goals, away_goals;
    bool home_won_on_penalties, away_won_on_penalties;
    int32_t outcome;  // for the club: 1 win, 2 draw, 3 loss
};
// Goals as a record stores them: a shoot-out winner's complemented.
int32_t decode_record_goals(uint8_t stored, bool& won_on_penalties);
PlayedResult played_result(const MatchRecord& home, const MatchRecord& away, bool club_at_home);
// "Win", "Draw", "Loss"; padded to five characters for the printout.
std::string_view result_word(int32_t outcome, bool padded);
// The score column: "p" before the home goals or after the away goals for
// the side that won on penalties.
std::string result_score(const PlayedResult& r);
// The printout's date/result column of a played match: the padded word, "p"
// or a blank, the home goals, "-", the away goals and "p".
std::string printed_result(const PlayedResult& r);

// The printed fixture list, line by line without the line end that the
// printing routine adds (it ends the list with "\n\f").
std::vector<std::string> fixture_list_lines(int32_t club, const FixtureList& list);

// Office hotspot 54, for `selected_club`.
void fixture_list_screen();
// Office hotspot 55.
void current_team_screen();
// The match in the two match-record buffers, home first.
void match_statistics_screen();

// Match statistics: the man of the match as (side, slot), side -1 when no
// one has a rating; the team average of one record.
struct ManOfTheMatch {
    int32_t side;
    int32_t slot;
};
ManOfTheMatch man_of_the_match(const MatchRecord& home, const MatchRecord& away);
int32_t team_average_rating(const MatchRecord& record);

// The colour of a current-team slot under a formation.
int32_t current_team_colour(int32_t slot, int32_t defenders, int32_t midfielders);

}  // namespace vlm2
