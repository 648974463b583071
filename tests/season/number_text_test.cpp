// Numbers, money, ordinals and dates as text.
#include "records/number_text.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <string>

#include "records/calendar.h"
#include "records/world.h"

namespace vlm2 {
namespace {

// Formats into a buffer of its own and copies the text into a string, because that buffer ends
// with the call. On the way it checks that a terminator stands directly after the last character.
std::string formatted(int32_t value, int flags) {
    std::array<char, NUMBER_TEXT_SIZE> buffer{};
    const std::string_view text = format_number(buffer, value, flags);
    EXPECT_EQ(buffer[text.size()], '\0');
    return std::string(text);
}

TEST(NumberText, FormatNumberFlags) {
    struct Case {
        int32_t value;
        int flags;
        const char* text;
    };
    // The money sign comes before the minus, and the ordinal suffix follows the digits of the
    // magnitude, so -2 gives "-2nd". INT32_MIN has no positive int32_t counterpart, which makes
    // its row the test of how the sign is taken off. The alignment flags leave the characters
    // unchanged.
    const Case cases[] = {
        {1234567, NUMBER_GROUPED | NUMBER_MONEY, "@1,234,567"},
        {-1234, NUMBER_GROUPED, "-1,234"},
        {-1234, NUMBER_GROUPED | NUMBER_MONEY, "@-1,234"},
        {999, NUMBER_GROUPED, "999"},
        {1000, NUMBER_GROUPED, "1,000"},
        {123456, NUMBER_GROUPED, "123,456"},
        {-5, 0, "-5"},
        {0, 0, "0"},
        {1250000, 0, "1250000"},
        {42, NUMBER_RIGHT_ALIGNED | NUMBER_CENTRED, "42"},
        {INT32_MAX, NUMBER_GROUPED | NUMBER_MONEY, "@2,147,483,647"},
        {INT32_MIN, NUMBER_GROUPED | NUMBER_MONEY | NUMBER_ORDINAL, "@-2,147,483,648th"},
        {21, NUMBER_GROUPED | NUMBER_ORDINAL, "21st"},
        {-2, NUMBER_ORDINAL, "-2nd"},
    };
    for (const Case& c : cases) EXPECT_EQ(formatted(c.value, c.flags), c.text) << c.value << " flags " << c.flags;
}

// The screens' strings: a 64-bit sum beyond the game's amounts shows as the
// nearest one it can hold, never wrapped round to the other sign.
TEST(NumberText, StringsHoldWideSumsToTheGamesRange) {
    EXPECT_EQ(money_text(1'234'567), "@1,234,567");
    EXPECT_EQ(grouped_text(-1234), "-1,234");
    EXPECT_EQ(number_string(1'250'000), "1250000");
    // One past INT32_MAX would wrap to -2,147,483,648, and the next line's sum of -7,147,483,648
    // would wrap to a positive 1,442,450,944. The low 32 bits of 2^40 are all zero, so plain
    // cutting would show 0.
    EXPECT_EQ(money_text(int64_t{INT32_MAX} + 1), "@2,147,483,647");
    EXPECT_EQ(money_text(int64_t{INT32_MIN} - 5'000'000'000), "@-2,147,483,648");
    EXPECT_EQ(number_string(int64_t{1} << 40, NUMBER_GROUPED), "2,147,483,647");
}

TEST(NumberText, Ordinals) {
    struct Case {
        int32_t value;
        const char* text;
    };
    // The last two digits decide before the last one does: 111 and 1013 end in 11 and 13 and take
    // "th", while 101 ends in 01 and takes "st".
    const Case cases[] = {{1, "1st"},     {2, "2nd"},     {3, "3rd"},     {4, "4th"},   {11, "11th"},
                          {12, "12th"},   {13, "13th"},   {21, "21st"},   {22, "22nd"}, {23, "23rd"},
                          {111, "111th"}, {112, "112th"}, {101, "101st"}, {0, "0th"},   {1013, "1013th"}};
    for (const Case& c : cases) EXPECT_EQ(formatted(c.value, NUMBER_ORDINAL), c.text);
}

TEST(NumberText, SmallBuffersAreCutAndTerminated) {
    // Four bytes hold three characters and the terminator, so "1,234,567" stops after "1,2".
    std::array<char, 4> small{};
    EXPECT_EQ(format_number(small, 1234567, NUMBER_GROUPED), "1,2");
    EXPECT_EQ(small[3], '\0');
    std::array<char, 20> buffer{};
    EXPECT_EQ(int_to_text(-2147483647, buffer), "-2147483647");
    EXPECT_EQ(int_to_text_short(-12345, buffer), "-12345");
    // The sign counts towards the six: "-12345" just fits, while 1234567 loses its last digit.
    EXPECT_EQ(int_to_text_short(1234567, buffer), "123456") << "at most 6 characters";
    // An empty span has no room even for the terminator, so nothing may be written to it.
    EXPECT_EQ(format_number(std::span<char>(), 5, 0), "");
}

class DateText : public ::testing::Test {
protected:
    // Fixes season 0 as the current one after the reset, so day 0 is Monday 29 July 1996 in each
    // test whatever ran before.
    void SetUp() override {
        reset_world();
        calendar.season = 0;
        set_season_start(season_start, FIRST_SEASON_YEAR);
    }
    static std::string long_date(int32_t day, int32_t season) {
        std::array<char, DATE_TEXT_SIZE> buffer{};
        return std::string(format_date_long(buffer, day, season));
    }
    static std::string short_date(int32_t day, int32_t season) {
        std::array<char, DATE_TEXT_SIZE> buffer{};
        return std::string(format_date_short(buffer, day, season));
    }
};

TEST_F(DateText, DatesOfTheCurrentSeason) {
    EXPECT_EQ(long_date(0, 0), "Monday 29th July 1996");
    EXPECT_EQ(short_date(0, 0), "Mon 29th Jul 1996");
    EXPECT_EQ(long_date(2, 0), "Wednesday 31st July 1996");
    EXPECT_EQ(long_date(3, 0), "Thursday 1st August 1996");
    EXPECT_EQ(long_date(5, 0), "Saturday 3rd August 1996");
    // The year turns inside the season.
    EXPECT_EQ(long_date(155, 0), "Tuesday 31st December 1996");
    // Day 2 is 31 July; adding 31, 30, 31, 30 and 31 days for August to December gives 155 for 31
    // December, so day 156 opens the new year.
    EXPECT_EQ(long_date(156, 0), "Wednesday 1st January 1997");
    EXPECT_EQ(short_date(313, 0), "Sat 7th Jun 1997");
}

TEST_F(DateText, DatesOfOtherSeasonsCountFromTheirOwnFirstDay) {
    // Season 1 starts on Monday 28 July 1997, season 3 on Monday 2 August 1999.
    EXPECT_EQ(long_date(0, 1), "Monday 28th July 1997");
    // Three steps of 52 weeks from 29 July 1996 would reach 26 July 1999, a week short of the real
    // start, so a fixed season length cannot replace the start worked out for each season.
    EXPECT_EQ(long_date(5, 3), "Saturday 7th August 1999");
    EXPECT_EQ(long_date(0, -1), "Monday 31st July 1995");
    EXPECT_EQ(season_start.year, 1996) << "the current season's start is left alone";
    EXPECT_EQ(long_date(0, 0), "Monday 29th July 1996");
}

TEST(NumberText, NamesOutsideTheirRangeAreEmpty) {
    EXPECT_EQ(weekday_name(6), "Sunday");
    EXPECT_EQ(weekday_short_name(0), "Mon");
    EXPECT_EQ(month_name(11), "December");
    EXPECT_EQ(month_short_name(8), "Sep");
    // One past either end of the zero-based range is the nearest wrong index, and it must give
    // empty text instead of reading beyond the names.
    EXPECT_EQ(weekday_name(7), "");
    EXPECT_EQ(month_name(-1), "");
}

}  // namespace
}  // namespace vlm2
