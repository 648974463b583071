// The season's close: retirements, the season score of every club, the
// managers of the season, the history files, promotion and relegation with
// their reputation steps and news, next season's European places and the
// reputation changes by final position; and the whole change of season that
// the main screen's "Next Season" runs.
#pragma once

#include <array>
#include <cstdint>

#include "editions/edition.h"

namespace vlm2 {

inline constexpr int MANAGER_OF_SEASON_ROWS = 20;
inline constexpr int STORY_PROMOTION = 560;   // then 561..565 and 566 / 567
inline constexpr int STORY_RELEGATION = 557;  // + random_below (3)
inline constexpr int NO_PLAYER_OF_SEASON = -1;

#pragma pack(push, 1)
struct ManagerOfSeason {
    int16_t club;
    char manager_name[20];
};
#pragma pack(pop)
static_assert(sizeof(ManagerOfSeason) == 22);

// Row 0 the newest.
extern std::array<std::array<ManagerOfSeason, MANAGER_OF_SEASON_ROWS>, DIVISIONS> managers_of_season;
// Players retired at this season's end; the new season makes more youth
// players for each and the top-up lowers it.
extern int32_t retired_players_counter;
extern int16_t player_of_the_year;
extern int16_t top_scorer;

// Retirements of league clubs' players, then the top division's player of
// the year and top scorer.
void retire_players();
// The season's close (see the file comment); English rules, the other
// editions' through their own.
void end_season();
// A promoted club's manager: his news item and his new salary.
void report_manager_season_outcome(int club);
// 1 when the club holds none of next season's European places.
int lacks_european_place(int club);
// The season score of a league club before the close clears it (also
// used by the managers-of-the-season roll).
int season_score_of(int club, int final_position);

// "Next Season": retirements, the review pages, the close, the job market
// and, when a manager stays, the new season. False when nobody stays.
bool change_season();

// Every table above cleared (the world reset).
void reset_season_end();

}  // namespace vlm2
