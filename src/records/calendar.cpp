// The season calendar: the three editions' day tables, season dates and the
// pitch-condition draw.
#include "records/calendar.h"

#include <initializer_list>

#include "records/random.h"

namespace vlm2 {

// Turns a season day number into what is played that day, its calendar date and the state of the
// pitch. The day and pitch tables are built at compile time and picked by edition. Dates are
// counted from season_start, which set_season_start must have filled for the year of
// calendar.season before date_of_day is called. month_lengths is shared working state: the date
// functions rewrite its February entry as they go, so after a call it fits the year they ended in.
// The pitch functions use no date state and take the month from the caller.
CalendarCounters calendar{0, -1, -1, 0, 0};
DateRecord season_start{};
std::array<uint8_t, 12> month_lengths{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

namespace {

// A table entry holds one type, so a day marked twice keeps the later mark; the lists below must
// not overlap. The tables are constexpr, so a day outside the table stops the build instead of
// writing past its end.
constexpr void mark(DayTypeTable& table, DayType type, std::initializer_list<int> days) {
    for (int d : days) table[static_cast<std::size_t>(d)] = static_cast<uint8_t>(type);
}

// Days every edition shares: the friendlies, the European days and the end.
constexpr void mark_common_days(DayTypeTable& t) {
    // Day 0 is a Monday, so the day modulo 7 gives the weekday: 5 and 12 are Saturdays, 9 and 16
    // Wednesdays.
    mark(t, DayType::Friendly, {5, 9, 12, 16});
    mark(t, DayType::EuropeanFirstLegsTwo, {30});
    mark(t, DayType::EuropeanSecondLegsTwo, {44});
    mark(t, DayType::EuropeanFirstLegsAll, {72, 121, 170, 219, 275});
    // Each second leg falls 14 days after its first leg, as 72 and 86, or 275 and 289; 30 and 44
    // above keep the same gap.
    mark(t, DayType::EuropeanSecondLegsAll, {86, 135, 184, 233, 289});
    mark(t, DayType::SeasonEnd, {SEASON_LAST_DAY});
}

// Holds 46 league days, which is a home and away round for 24 clubs. Days left unmarked stay 0,
// DayType::None.
constexpr DayTypeTable make_english_table() {
    DayTypeTable t{};
    mark_common_days(t);
    mark(t, DayType::League, {19,  23,  26,  33,  37,  40,  47,  51,  54,  61,  68,  71,  82,  89,  96,  100,
                              110, 117, 120, 124, 131, 134, 145, 152, 159, 163, 173, 180, 187, 191, 201, 208,
                              215, 222, 226, 243, 250, 254, 261, 264, 271, 274, 278, 282, 285, 288});
    mark(t, DayType::NationalCup, {75, 103, 138, 166, 194, 229, 257, 292});
    mark(t, DayType::NationalCupReplays, {85, 114, 149, 177, 205, 240, 268, 296});
    mark(t, DayType::LeagueCup, {29, 58, 79, 107, 142, 198, 236});
    mark(t, DayType::LeagueCupReplays, {43, 65, 93, 128, 156, 212, 247});
    mark(t, DayType::PlayOffFirstLegs, {299, 306});
    mark(t, DayType::PlayOffSecondLegs, {303});
    return t;
}

// The English league days without 120, 134, 274 and 288, which leaves 42. The league cup starts at
// day 58 instead of 29, and there are no play-off days.
constexpr DayTypeTable make_french_table() {
    DayTypeTable t{};
    mark_common_days(t);
    mark(t, DayType::League,
         {19,  23,  26,  33,  37,  40,  47,  51,  54,  61,  68,  71,  82,  89,  96,  100, 110, 117, 124, 131, 145,
          152, 159, 163, 173, 180, 187, 191, 201, 208, 215, 222, 226, 243, 250, 254, 261, 264, 271, 278, 282, 285});
    mark(t, DayType::NationalCup, {75, 103, 138, 166, 194, 229, 257, 292});
    mark(t, DayType::NationalCupReplays, {85, 114, 149, 177, 205, 240, 268, 296});
    mark(t, DayType::LeagueCup, {58, 79, 107, 142, 198, 236});
    mark(t, DayType::LeagueCupReplays, {65, 93, 128, 156, 212, 247});
    return t;
}

// Has 34 league days and a national cup without replay days. League days stand on some dates that
// are cup days in the other editions, such as 75 and 103, so a day number means nothing without
// its edition.
constexpr DayTypeTable make_german_table() {
    DayTypeTable t{};
    mark_common_days(t);
    mark(t, DayType::League, {19,  26,  33,  40,  47,  54,  58,  68,  75,  82,  89,  103, 110, 117, 124, 138, 145,
                              152, 159, 173, 180, 187, 194, 208, 215, 222, 229, 236, 250, 257, 264, 271, 278, 285});
    mark(t, DayType::NationalCup, {61, 96, 131, 166, 201, 243, 292});
    return t;
}

constexpr DayTypeTable ENGLISH_DAYS = make_english_table();
constexpr DayTypeTable FRENCH_DAYS = make_french_table();
constexpr DayTypeTable GERMAN_DAYS = make_german_table();

using MonthRows = std::array<std::array<uint8_t, PITCH_CONDITIONS>, 12>;

// Rows of the English grounds, by division; the other editions reuse them.
constexpr MonthRows TOP_DIVISION_ROWS{{
    {40, 0, 20, 20, 20},
    {45, 0, 15, 20, 20},
    {50, 2, 3, 20, 25},
    {55, 5, 0, 20, 20},
    {65, 10, 0, 5, 25},
    {65, 20, 0, 0, 15},
    {65, 25, 0, 0, 10},
    {90, 5, 0, 0, 5},
    {80, 5, 0, 0, 15},
    {70, 5, 0, 5, 20},
    {60, 0, 0, 15, 25},
    {50, 0, 10, 20, 20},
}};
constexpr MonthRows SECOND_DIVISION_ROWS{{
    {30, 0, 25, 25, 20},
    {35, 0, 20, 25, 20},
    {40, 2, 8, 25, 25},
    {45, 10, 0, 25, 20},
    {55, 20, 0, 5, 25},
    {55, 30, 0, 0, 15},
    {55, 35, 0, 0, 10},
    {85, 5, 0, 0, 10},
    {75, 5, 0, 0, 20},
    {60, 5, 0, 5, 20},
    {50, 0, 0, 20, 30},
    {40, 0, 15, 25, 20},
}};
// Equal to the second division's but for October.
constexpr MonthRows THIRD_DIVISION_ROWS = [] {
    MonthRows rows = SECOND_DIVISION_ROWS;
    rows[9] = {55, 10, 0, 5, 20};
    return rows;
}();
// May adds up to 105 and October to 90. In May the draw runs out inside the last weight, so Wet
// gets 20 chances in 100, not 25; in October the 10 left over go to Good, making 60.
constexpr MonthRows LOWER_DIVISION_ROWS{{
    {25, 0, 25, 30, 20},
    {30, 0, 25, 25, 20},
    {35, 2, 8, 30, 25},
    {40, 10, 0, 30, 20},
    {50, 25, 0, 5, 25},
    {50, 35, 0, 0, 15},
    {50, 40, 0, 0, 10},
    {80, 10, 0, 0, 10},
    {70, 10, 0, 0, 20},
    {50, 10, 0, 10, 20},
    {45, 0, 0, 25, 30},
    {35, 0, 17, 25, 23},
}};

// Indexed by division. The empty last entry has only zero weights, and a draw against such a row
// ends as Good.
constexpr PitchWeights ENGLISH_PITCHES{TOP_DIVISION_ROWS,   SECOND_DIVISION_ROWS, THIRD_DIVISION_ROWS,
                                       LOWER_DIVISION_ROWS, LOWER_DIVISION_ROWS,  {}};
// French grounds, our own choice in the German pattern: Division 1 takes the
// top row, Division 2 the second division's row, and both CN1 groups the row
// of the lowest grounds.
constexpr PitchWeights FRENCH_PITCHES{
    TOP_DIVISION_ROWS, SECOND_DIVISION_ROWS, LOWER_DIVISION_ROWS, LOWER_DIVISION_ROWS, {}, {}};
// German grounds: both Bundesligas as the two English top rows, every
// regional league as the lowest English divisions.
constexpr PitchWeights GERMAN_PITCHES{TOP_DIVISION_ROWS,   SECOND_DIVISION_ROWS, LOWER_DIVISION_ROWS,
                                      LOWER_DIVISION_ROWS, LOWER_DIVISION_ROWS,  LOWER_DIVISION_ROWS};

// Must run whenever a date calculation enters another year, before February's length is read.
void set_february(int32_t year) { month_lengths[1] = is_leap_year(year) ? 29 : 28; }

// Weekday of a Gregorian date, 0 Monday .. 6 Sunday, for any year from 1.
int weekday_of(int32_t year, int month, int day) {
    static constexpr int OFFSETS[12] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    // Weekdays repeat every 400 years (146,097 days, a whole number of
    // weeks), so any year is first moved into 400..799.
    year = (year % 400 + 400) % 400 + 400;
    // January and February count with the year before, so a leap day affects only dates from March
    // on. For 3 August 1996 the year becomes 796, the sum is 796 + 199 - 7 + 1 + 1 + 3 = 993, the
    // remainder 6, and the result 5, Saturday.
    int32_t y = month < 2 ? year - 1 : year;
    const int32_t sunday_based = (y + y / 4 - y / 100 + y / 400 + OFFSETS[month] + day) % 7;  // 0 Sunday
    return static_cast<int>((sunday_based + 6) % 7);
}

}  // namespace

const DayTypeTable& day_type_table_of(EditionId edition) {
    switch (edition) {
        case EditionId::French:
            return FRENCH_DAYS;
        case EditionId::German:
            return GERMAN_DAYS;
        case EditionId::English:
            // English leaves the switch to reach the final return, which also serves a value
            // outside the enumeration.
            break;
    }
    return ENGLISH_DAYS;
}

const DayTypeTable& day_type_table() { return day_type_table_of(EDITION.id); }

DayType day_type_of(int day) {
    // Checked before the cast, since a negative day would turn into a huge index.
    if (day < 0 || day >= DAY_TYPE_ENTRIES) return DayType::None;
    return static_cast<DayType>(day_type_table()[static_cast<std::size_t>(day)]);
}

std::string_view day_type_name(DayType type) {
    switch (type) {
        case DayType::League:
            return "League";
        case DayType::NationalCup:
        case DayType::NationalCupReplays:
            // EDITION is a compile-time constant, so the choice is fixed when the program is
            // built; the last return is the English name.
            if constexpr (EDITION.id == EditionId::French) return "Coupe de France";
            if constexpr (EDITION.id == EditionId::German) return "DFB-Pokal";
            return "FA Cup";
        case DayType::LeagueCup:
        case DayType::LeagueCupReplays:
            if constexpr (EDITION.id == EditionId::French) return "Coupe de Ligue";
            if constexpr (EDITION.id == EditionId::German) return "ligapokal";
            return "League Cup";
        case DayType::PlayOffFirstLegs:
        case DayType::PlayOffSecondLegs:
            return "Play Off";
        case DayType::Friendly:
            return "Friendly";
        case DayType::EuropeanFirstLegsTwo:
        case DayType::EuropeanSecondLegsTwo:
        case DayType::EuropeanFirstLegsAll:
        case DayType::EuropeanSecondLegsAll:
            return "European";
        default:
            return "";
    }
}

int last_league_day() {
    static const int day = [] {
        // Searches backwards, so the first hit is the latest: 288 in the English table, 285 in the
        // French and German ones.
        for (int d = SEASON_LAST_DAY; d >= 0; --d)
            if (day_type_of(d) == DayType::League) return d;
        return -1;
    }();
    return day;
}

const PitchWeights& pitch_weights_of(EditionId edition) {
    switch (edition) {
        case EditionId::French:
            return FRENCH_PITCHES;
        case EditionId::German:
            return GERMAN_PITCHES;
        case EditionId::English:
            break;
    }
    return ENGLISH_PITCHES;
}

const PitchWeights& pitch_weights() { return pitch_weights_of(EDITION.id); }

void set_season_start(DateRecord& out, int32_t year) {
    constexpr int AUGUST = 7;
    out.month = AUGUST;
    out.year = year;
    set_february(year);
    for (int i = 1; i <= 31; ++i) {
        if (weekday_of(year, AUGUST, i) == 5) {  // the first Saturday of August
            out.weekday = 0;
            // The Saturday is day 5, so day 0 lies five days earlier. The Saturday is the 1st to
            // the 7th, giving -4 to 2; in 1996 it is the 3rd, so -2 is stored, meaning 29 July.
            out.day_of_month = i - 5;
            return;
        }
    }
}

namespace {

// The date of day n counted from `start`, the day 0 of `season`.
void date_from_start(DateRecord& out, DateRecord start, int32_t n, int32_t season) {
    if (n < 0) {
        // Back 365 days and one season at a time until the day is not negative.
        const int32_t steps = static_cast<int32_t>((-static_cast<int64_t>(n) + 364) / 365);
        // Rounding up gives the fewest whole steps: -1 takes one and becomes 364, -365 takes one
        // and becomes 0, -366 takes two and becomes 364. The 64-bit sums keep the lowest int32_t
        // value from overflowing.
        n = static_cast<int32_t>(n + static_cast<int64_t>(steps) * 365);
        season -= steps;
        // start is a by-value copy, so moving it to an earlier season leaves season_start
        // untouched.
        set_season_start(start, FIRST_SEASON_YEAR + season);
    }
    out.weekday = static_cast<uint8_t>(n % 7);
    out.month = start.month;
    out.year = start.year;
    set_february(out.year);
    out.day_of_month = start.day_of_month + n;

    if (out.day_of_month <= 0) {
        out.month = (start.month + 11) % 12;
        if (start.month == 0) {
            --out.year;
            set_february(out.year);
        }
        // A result of 0 or less lies in the month before the start month: -2 plus July's 31 days
        // is 29 July.
        out.day_of_month += month_lengths[static_cast<std::size_t>(out.month)];
        return;
    }
    // Also right for a negative start day: 31 - (-2) = 33, so in 1996 day 33 is 31 August and day
    // 34 goes on as 1 September.
    const int32_t first_month_left = month_lengths[static_cast<std::size_t>(start.month)] - start.day_of_month;
    if (n <= first_month_left) return;

    n -= first_month_left;
    int32_t month = start.month + 1;
    int32_t year = start.year;
    // Whole 400-year cycles end on the same date, so far-off days skip them.
    constexpr int32_t CYCLE_DAYS = 146'097;
    // n counts from 1 here, so n - 1 is divided: an exact multiple keeps a full cycle's days
    // instead of becoming day 0. February needs no update, as years 400 apart are alike.
    const int32_t cycles = (n - 1) / CYCLE_DAYS;
    n -= cycles * CYCLE_DAYS;
    year += cycles * 400;
    for (;;) {
        if (month == 12) {
            month = 0;
            ++year;
            set_february(year);
        }
        const int32_t length = month_lengths[static_cast<std::size_t>(month)];
        // n is now a day of this month. Day 313 of the 1996 season enters the loop as 280 and ends
        // as 7 June 1997.
        if (n <= length) break;
        n -= length;
        ++month;
    }
    out.month = month;
    out.year = year;
    out.day_of_month = n;
}

}  // namespace

void date_of_day(DateRecord& out, int32_t n) { date_from_start(out, season_start, n, calendar.season); }

void date_of_season_day(DateRecord& out, int32_t n, int32_t season) {
    // The current season uses the stored season_start; another season gets a start worked out on
    // the spot, with neither calendar nor season_start changed.
    if (season == calendar.season) {
        date_of_day(out, n);
        return;
    }
    DateRecord start{};
    set_season_start(start, FIRST_SEASON_YEAR + season);
    date_from_start(out, start, n, season);
}

void reset_calendar() {
    calendar = CalendarCounters{0, -1, -1, 0, 0};
    // Leaves an all-zero record, so set_season_start has to fill it again before date_of_day can
    // give a date in a real season.
    season_start = DateRecord{};
    month_lengths = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
}

int pitch_condition_for_draw(int division, int month, int r) {
    if (division < 0 || division >= DIVISIONS) division = 0;
    if (month < 0 || month > 11) return 0;
    const auto& row = pitch_weights()[static_cast<std::size_t>(division)][static_cast<std::size_t>(month)];
    for (int k = 0; k < PITCH_CONDITIONS; ++k) {
        // Each weight takes its share of the draw, and the one that brings it below zero wins. In
        // the top division in January a draw of 45 goes to 5, stays 5, then falls to -15: Icy. A
        // weight of 0 can never win.
        r -= row[static_cast<std::size_t>(k)];
        if (r < 0) return k;
    }
    return 0;  // a row adding up to less than 100 leaves the rest Good
}

int draw_pitch_condition(int division, int month) {
    return pitch_condition_for_draw(division, month, random_below(100));
}

int draw_match_pitch_condition(int home_division, int month, int competition, int stage) {
    constexpr int FINAL = 0;
    const bool domestic_or_league = competition == 0 || competition == 1 || competition == 255;
    // Returns before random_below is called, so such a final does not advance the random sequence.
    // Finals of other competition codes are drawn like any match.
    if (stage == FINAL && domestic_or_league) return 0;
    return draw_pitch_condition(home_division, month);
}

}  // namespace vlm2
