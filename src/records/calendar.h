// The season calendar: the day and season counters, the per-edition table of
// what each day holds, calendar dates of season days, and the weights from
// which a match's pitch condition is drawn.
//
// A season has 314 playable days (0..313). Day 0 is the Monday five days
// before the first Saturday of August of the year 1996 + season; day 5, that
// Saturday, is the first day of play.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "common/packed.h"
#include "editions/edition.h"

namespace vlm2 {

inline constexpr int SEASON_LAST_DAY = 313;     // the season-end day
inline constexpr int DAY_TYPE_ENTRIES = 322;    // days 0..321; 314..321 are always 0
inline constexpr int FIRST_SEASON_YEAR = 1996;  // season s begins in August of 1996 + s
inline constexpr int PITCH_CONDITIONS = 5;

// What a day of the season holds.
enum class DayType : uint8_t {
    None = 0,
    League = 1,
    NationalCup = 2,
    NationalCupReplays = 3,
    LeagueCup = 4,         // its round (first legs of two-legged rounds)
    LeagueCupReplays = 5,  // replays or second legs
    PlayOffFirstLegs = 6,  // semi-final first legs, and the final on the second such day
    PlayOffSecondLegs = 7,
    SeasonEnd = 8,
    Friendly = 9,
    EuropeanFirstLegsTwo = 10,  // Champions Cup and UEFA Cup only
    EuropeanSecondLegsTwo = 11,
    EuropeanFirstLegsAll = 12,  // all three European competitions
    EuropeanSecondLegsAll = 13,
};

// One type byte (a DayType code) per day 0..321.
using DayTypeTable = std::array<uint8_t, DAY_TYPE_ENTRIES>;

// The calendar of each edition, and this program's.
const DayTypeTable& day_type_table_of(EditionId edition);
const DayTypeTable& day_type_table();

// The type of a day of this edition's calendar; None outside 0..321.
DayType day_type_of(int day);

// The name of a day type in this edition ("League", the national cup's
// name, "Friendly" ...), empty for the days without a competition; the
// fixture line and the match-day and training screens all read it here.
std::string_view day_type_name(DayType type);

// The last league day of this edition's calendar, -1 with none. The day
// table is fixed, so it is found once.
int last_league_day();

// True for the European days (types 10..13).
constexpr bool is_european_day(DayType type) {
    return type >= DayType::EuropeanFirstLegsTwo && type <= DayType::EuropeanSecondLegsAll;
}

// The counters of the running season, saved with the game.
struct CalendarCounters {
    int32_t day;                 // today, 0..313
    int32_t season;              // 0 for the first season; -1 until the first new-season set-up
    int32_t previous_day;        // the day last played, -1 before any
    int32_t league_days_played;  // league-round days played this season
    int32_t friendly_counter;    // friendly days passed this season
};
extern CalendarCounters calendar;

#pragma pack(push, 1)
// A calendar date. In the season start record the day of month may be 0 or
// negative: day 0 then lies in July.
struct DateRecord {
    uint8_t weekday;       // 0 Monday .. 6 Sunday
    int32_t day_of_month;  // 1..31
    int32_t month;         // 0 January .. 11 December
    int32_t year;
};
#pragma pack(pop)
static_assert(sizeof(DateRecord) == 13);

// The date of day 0 of the current season, set by `set_season_start`.
extern DateRecord season_start;

// Days in each month; February follows the last year entered by
// `set_season_start` or `date_of_day`.
extern std::array<uint8_t, 12> month_lengths;

constexpr bool is_leap_year(int32_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// Fills `out` with the date of day 0 of a season that begins in `year`, and
// sets February's length for that year.
void set_season_start(DateRecord& out, int32_t year);

// The calendar date of day `n` of the current season (`calendar.season`,
// `season_start`). Days past the season's end run on through the calendar; a
// negative day steps back 365 days at a time into earlier seasons, each with
// its own day 0 (day -1 is day 364 of the previous season).
void date_of_day(DateRecord& out, int32_t n);

// The date of day `n` of any season, counted from that season's own day 0
// (the current season's dates as `date_of_day` gives them).
void date_of_season_day(DateRecord& out, int32_t n, int32_t season);

// Resets the counters, the season start record and the month lengths.
void reset_calendar();

// Weights of the five pitch conditions (0 Good, 1 Bare, 2 Icy, 3 Muddy,
// 4 Wet) by division and month (0 January). A row need not add up to 100.
using PitchWeights = std::array<std::array<std::array<uint8_t, PITCH_CONDITIONS>, 12>, MAX_DIVISIONS>;
const PitchWeights& pitch_weights_of(EditionId edition);
const PitchWeights& pitch_weights();

// The pitch condition of a match in a ground of `division` (the home club's
// division; a negative value counts as 0) in `month`: one draw of
// `random_below` (100) spent against the row's weights; Good when the row
// leaves the draw unspent.
int draw_pitch_condition(int division, int month);

// The same rule for a given draw r in 0..99 (no random number taken).
int pitch_condition_for_draw(int division, int month, int r);

// The pitch condition of a manager's match: a final of the national cup, the
// league cup or a competition of code 255 (league, play-off, friendly) is
// played on a Good pitch without a draw; every other match is drawn as above.
// `competition` and `stage` are the fixture's bytes (stage 0 the final).
int draw_match_pitch_condition(int home_division, int month, int competition, int stage);

}  // namespace vlm2
