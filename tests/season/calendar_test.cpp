// The season calendar: day tables of the three editions, dates of season days
// against the real calendar, and the pitch-condition draw.
#include "records/calendar.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>

#include "records/random.h"
#include "records/world.h"

namespace vlm2 {
namespace {

namespace chr = std::chrono;

// Dates worked out by date_of_day are compared with the standard library's calendar, and the
// day-type and pitch-weight tables are checked by counts, samples and equal rows. The current
// season lives in shared globals, so SetUp resets the world and a test that asks for a date calls
// enter_season first. real_day_zero supplies an independent starting point, and expect_real_date
// converts a chrono date to the record's own numbering. The two draw tests need no season: they
// seed RNG_STATE, note one draw, rewind and compare.
class CalendarTest : public ::testing::Test {
protected:
    void SetUp() override { reset_world(); }

    // Makes `season` current the way the new-season set-up does.
    static void enter_season(int32_t season) {
        // date_of_day takes no season argument, so the season number and season_start must be
        // changed together; with only one of them set, the dates would mix two seasons.
        calendar.season = season;
        set_season_start(season_start, FIRST_SEASON_YEAR + season);
    }
};

// Day 0 of the season that starts in `year`, from the standard library's
// calendar: the Monday five days before the first Saturday of August.
chr::sys_days real_day_zero(int year) {
    // The first Saturday falls on 1 to 7 August, so day 0 lies between 27 July and 2 August. For
    // 1996 the Saturday is 3 August and day 0 is Monday 29 July.
    return chr::sys_days(chr::year(year) / chr::August / chr::Saturday[1]) - chr::days(5);
}

// The record counts weekdays from Monday as 0 and months from January as 0, while chrono gives 1
// for both, hence the two subtractions. Day and year are compared unchanged: Monday 29 July 1996
// is weekday 0, day 29, month 6, year 1996.
void expect_real_date(const DateRecord& got, chr::sys_days expected, const std::string& where) {
    const chr::year_month_day ymd(expected);
    const int iso_weekday = static_cast<int>(chr::weekday(expected).iso_encoding());  // 1 Monday
    EXPECT_EQ(got.weekday, iso_weekday - 1) << where;
    EXPECT_EQ(got.day_of_month, static_cast<int>(static_cast<unsigned>(ymd.day()))) << where;
    EXPECT_EQ(got.month, static_cast<int>(static_cast<unsigned>(ymd.month())) - 1) << where;
    EXPECT_EQ(got.year, static_cast<int>(ymd.year())) << where;
}

TEST_F(CalendarTest, SeasonDaysMatchTheRealCalendar) {
    // Season 3 starts in 1999 and reaches 29 February 2000; season 104 starts
    // in 2100, a century year that is not a leap year; season 7 reaches
    // 29 February 2004.
    for (int32_t season : {0, 1, 3, 4, 7, 104}) {
        enter_season(season);
        const chr::sys_days zero = real_day_zero(FIRST_SEASON_YEAR + season);
        // 401 days from a start in late July or early August run through the whole year and past
        // the next season's day 0, so every month end and the turn of the year are crossed.
        for (int32_t n = 0; n <= 400; ++n) {  // beyond day 313 the dates run on
            DateRecord date{};
            date_of_day(date, n);
            expect_real_date(date, zero + chr::days(n),
                             "season " + std::to_string(season) + " day " + std::to_string(n));
        }
    }
}

TEST_F(CalendarTest, SeasonStartRecordOfTheFirstSeason) {
    DateRecord start{};
    set_season_start(start, 1996);
    EXPECT_EQ(start.weekday, 0);
    // The start record is an offset and not a printable date: month 7 is August, day 1 is 1
    // August, 0 is 31 July and -2 is 29 July. date_of_day gives the same day as day 29 of month 6.
    EXPECT_EQ(start.day_of_month, -2);  // 29 July, counted from 1 August
    EXPECT_EQ(start.month, 7);
    EXPECT_EQ(start.year, 1996);
}

TEST_F(CalendarTest, LeapDayIsReachedOnlyInLeapYears) {
    enter_season(3);  // 1999/2000
    // Day 0 of 1999 is 2 August, which makes 29 February 2000 day 211. Taking it from chrono keeps
    // the expected index independent of the code under test.
    const int32_t leap_day = (chr::sys_days(chr::year(2000) / chr::February / 29) - real_day_zero(1999)).count();
    DateRecord date{};
    date_of_day(date, leap_day);
    EXPECT_EQ(date.day_of_month, 29);
    EXPECT_EQ(date.month, 1);
    // month_lengths is shared between seasons, so February's length has to follow the season in
    // use: 29 here, and 28 again once season 4's dates have been read below.
    EXPECT_EQ(month_lengths[1], 29);
    enter_season(4);  // 2000/2001: February 2001 has 28 days
    for (int32_t n = 0; n <= SEASON_LAST_DAY; ++n) {
        date_of_day(date, n);
        EXPECT_FALSE(date.month == 1 && date.day_of_month == 29) << "day " << n;
    }
    EXPECT_EQ(month_lengths[1], 28);
}

TEST_F(CalendarTest, NegativeDaysCountBackWholeYearsIntoEarlierSeasons) {
    // Day -1 is day 364 of the previous season's calendar: that season's
    // day 0 plus 364 days, whatever the length of the gap between the seasons.
    enter_season(3);
    DateRecord back{};
    // Day 0 of 1998 is 27 July, so day 364 is 26 July 1999, a week before season 3 opens on 2
    // August. Counting back one day from day 0 would give 1 August instead.
    date_of_day(back, -1);
    expect_real_date(back, real_day_zero(1998) + chr::days(364), "season 3 day -1");
    // Each step back adds 365 days: -366 becomes -1, then 364, which is two seasons earlier, in
    // the one that starts in 1997.
    date_of_day(back, -366);
    expect_real_date(back, real_day_zero(1997) + chr::days(364), "season 3 day -366");

    // Season 0: the previous season starts on 31 July 1995; 364 days later,
    // across 29 February 1996, is Monday 29 July 1996.
    enter_season(0);
    // The 1995 and 1996 seasons open exactly 364 days apart, so day -1 here has the same date as
    // day 0.
    date_of_day(back, -1);
    EXPECT_EQ(back.weekday, 0);
    EXPECT_EQ(back.day_of_month, 29);
    EXPECT_EQ(back.month, 6);
    EXPECT_EQ(back.year, 1996);
    EXPECT_EQ(season_start.year, 1996) << "the current season's start record is left alone";
}

TEST_F(CalendarTest, FarOffDaysStayOnTheCalendar) {
    enter_season(0);
    const chr::sys_days zero = real_day_zero(1996);
    // 400 Gregorian years hold exactly 146,097 days, a whole number of weeks, so that day is again
    // a Monday 29 July, in 2396; the next value steps just past it. The largest, about 13,700
    // years on, still fits chr::year.
    for (int32_t n : {146'097, 146'098, 1'000'000, 5'000'000}) {
        DateRecord date{};
        date_of_day(date, n);
        expect_real_date(date, zero + chr::days(n), "day " + std::to_string(n));
    }
    // Far back: the rule steps whole 365-day years, each season with its own day 0.
    DateRecord date{};
    // A thousand steps of 365 days leave -1, and one more gives day 364, hence 1001 seasons back.
    date_of_day(date, -365 * 1000 - 1);
    expect_real_date(date, real_day_zero(1996 - 1001) + chr::days(364), "1001 seasons back");
    // This lies millions of years back, outside the range of chr::year, so there is no date to
    // compare with and only the ranges of the fields are checked.
    date_of_day(date, INT32_MIN);
    EXPECT_LE(date.weekday, 6);
    EXPECT_GE(date.day_of_month, 1);
    EXPECT_LE(date.day_of_month, 31);
    EXPECT_GE(date.month, 0);
    EXPECT_LE(date.month, 11);
}

// Counts only days 0 to SEASON_LAST_DAY; the entries behind them are left out, so the counts for
// all types together come to 314.
int count_days(const DayTypeTable& table, DayType type) {
    int n = 0;
    for (int d = 0; d <= SEASON_LAST_DAY; ++d) n += table[static_cast<std::size_t>(d)] == static_cast<uint8_t>(type);
    return n;
}

TEST(DayTypes, EachEditionListsItsMatchDays) {
    struct Case {
        EditionId edition;
        int match_days;
        int league_days;
    };
    // day_type_table_of takes the edition as an argument, so all three tables are checked in
    // whichever edition is built. For the English one, 96 match days leave 314 - 96 = 218 empty
    // days.
    for (const Case c :
         {Case{EditionId::English, 96, 46}, Case{EditionId::French, 87, 42}, Case{EditionId::German, 58, 34}}) {
        const DayTypeTable& table = day_type_table_of(c.edition);
        const int empty = count_days(table, DayType::None);
        EXPECT_EQ(empty, 314 - c.match_days) << static_cast<int>(c.edition);
        EXPECT_EQ(count_days(table, DayType::League), c.league_days);
        // The table is longer than the season, and the entries behind the last day must stay 0.
        for (int d = SEASON_LAST_DAY + 1; d < DAY_TYPE_ENTRIES; ++d) EXPECT_EQ(table[static_cast<std::size_t>(d)], 0);
    }
    // The built edition's own table must agree with the constants that other code sizes its loops
    // by, such as LEAGUE_MATCH_DAYS.
    EXPECT_EQ(count_days(day_type_table(), DayType::None), 314 - MATCH_DAYS);
    EXPECT_EQ(count_days(day_type_table(), DayType::League), LEAGUE_MATCH_DAYS);
}

TEST(DayTypes, SampleDaysOfEachEdition) {
    struct Case {
        EditionId edition;
        int day;
        DayType type;
    };
    // Day 306 carries the English play-off final, yet has the same type as the semi-finals' first
    // legs on day 299; the type alone does not tell the two apart.
    const Case cases[] = {
        {EditionId::English, 5, DayType::Friendly},
        {EditionId::English, 29, DayType::LeagueCup},
        {EditionId::English, 30, DayType::EuropeanFirstLegsTwo},
        {EditionId::English, 120, DayType::League},
        {EditionId::English, 299, DayType::PlayOffFirstLegs},
        {EditionId::English, 303, DayType::PlayOffSecondLegs},
        {EditionId::English, 306, DayType::PlayOffFirstLegs},
        {EditionId::English, 313, DayType::SeasonEnd},
        {EditionId::French, 29, DayType::None},
        {EditionId::French, 58, DayType::LeagueCup},
        {EditionId::French, 120, DayType::None},
        {EditionId::French, 299, DayType::None},
        {EditionId::French, 296, DayType::NationalCupReplays},
        {EditionId::German, 58, DayType::League},
        {EditionId::German, 61, DayType::NationalCup},
        {EditionId::German, 85, DayType::None},
        {EditionId::German, 289, DayType::EuropeanSecondLegsAll},
        {EditionId::German, 313, DayType::SeasonEnd},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(day_type_table_of(c.edition)[static_cast<std::size_t>(c.day)], static_cast<uint8_t>(c.type))
            << "edition " << static_cast<int>(c.edition) << " day " << c.day;
    }
    // Both indices lie just outside the table, and day_type_of must answer None for them.
    EXPECT_EQ(day_type_of(-1), DayType::None);
    EXPECT_EQ(day_type_of(DAY_TYPE_ENTRIES), DayType::None);
    EXPECT_EQ(day_type_of(313), DayType::SeasonEnd);
}

TEST(PitchConditions, OtherEditionsReuseTheEnglishRows) {
    const PitchWeights& english = pitch_weights_of(EditionId::English);
    const PitchWeights& german = pitch_weights_of(EditionId::German);
    const PitchWeights& french = pitch_weights_of(EditionId::French);
    EXPECT_EQ(german[0], english[0]);
    EXPECT_EQ(german[1], english[1]);
    for (int d = 2; d < 6; ++d) EXPECT_EQ(german[static_cast<std::size_t>(d)], english[3]);
    EXPECT_EQ(english[3], english[4]);
    // Index 9 is October. English division 1 still gives condition 0 for a draw of 59, division 2
    // only up to 54, so row 2 cannot stand in for row 1.
    EXPECT_NE(english[1][9], english[2][9]);
    EXPECT_EQ(french[0], english[0]);
    EXPECT_EQ(french[1], english[1]);
    EXPECT_EQ(french[2], english[3]);
    EXPECT_EQ(french[3], english[3]);
}

TEST(PitchConditions, DrawSpendsOneRandomNumberBelowAHundred) {
    RNG_STATE = 4242;
    const int32_t r = random_below(100);
    const int32_t after = RNG_STATE;
    // Rewinding makes draw_pitch_condition meet the same number r. The final state must then equal
    // the one after a single random_below(100); a second draw would shift every later random
    // event.
    RNG_STATE = 4242;
    EXPECT_EQ(draw_pitch_condition(1, 10), pitch_condition_for_draw(1, 10, r));
    EXPECT_EQ(RNG_STATE, after);
}

TEST(PitchConditions, DomesticFinalsAreGoodWithoutADraw) {
    struct Case {
        int competition;
        int stage;
        bool drawn;
    };
    // Both conditions must hold to skip the draw: stage 0 and competition 0, 1 or 255.
    // Competitions 2 and 4 draw even at stage 0, and 0 and 255 draw at later stages.
    for (const Case c : {Case{0, 0, false}, Case{1, 0, false}, Case{255, 0, false}, Case{2, 0, true}, Case{4, 0, true},
                         Case{0, 1, true}, Case{255, 4, true}}) {
        RNG_STATE = 777;
        const int32_t r = random_below(100);
        const int32_t after = RNG_STATE;
        RNG_STATE = 777;
        const int condition = draw_match_pitch_condition(3, 0, c.competition, c.stage);
        // An undrawn match must leave the seed at 777 and not merely return condition 0, which a
        // draw could also give.
        EXPECT_EQ(RNG_STATE, c.drawn ? after : 777) << "competition " << c.competition << " stage " << c.stage;
        EXPECT_EQ(condition, c.drawn ? pitch_condition_for_draw(3, 0, r) : 0);
    }
}

}  // namespace
}  // namespace vlm2
