// Numbers, money and season dates as text: plain and grouped integers, money
// with the currency sign "@" (the fonts draw it as the currency symbol),
// ordinals with their English suffix, and long and short dates.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vlm2 {

// Flags of `format_number`; they combine.
inline constexpr int NUMBER_GROUPED = 2;  // thousands separated by ","
inline constexpr int NUMBER_MONEY = 4;    // "@" in front of everything
inline constexpr int NUMBER_ORDINAL = 8;  // the ordinal suffix appended
// Alignment flags for drawing numbers; they do not change the text.
inline constexpr int NUMBER_RIGHT_ALIGNED = 1;
inline constexpr int NUMBER_CENTRED = 0x10;

// Enough for any int32 with every flag.
inline constexpr std::size_t NUMBER_TEXT_SIZE = 20;
// Enough for any long or short date.
inline constexpr std::size_t DATE_TEXT_SIZE = 100;

// The suffix of an ordinal: "st", "nd", "rd" or "th" (11, 12 and 13 by their
// last two digits take "th"). The sign of the value is ignored.
std::string_view ordinal_suffix(int32_t value);

std::string_view weekday_name(int weekday);        // 0 "Monday" .. 6 "Sunday"; "" outside
std::string_view weekday_short_name(int weekday);  // "Mon" .. "Sun"
std::string_view month_name(int month);            // 0 "January" .. 11 "December"; "" outside
std::string_view month_short_name(int month);      // "Jan" .. "Dec"

// Each writer fills the buffer with a NUL-terminated text, cut to fit, and
// returns the text (without the NUL).
std::string_view format_number(std::span<char> buffer, int32_t value, int flags);
std::string_view int_to_text(int32_t value, std::span<char> buffer);
// `format_number`'s text as a string, the value held to the int32 range
// first (a 64-bit sum shows as the nearest amount the game can hold).
std::string number_string(int64_t value, int flags = 0);
// "12,345" and "@12,345".
std::string grouped_text(int64_t value);
std::string money_text(int64_t value);
// The same for short numbers: at most 6 characters including the sign.
std::string_view int_to_text_short(int32_t value, std::span<char> buffer);

// Weekday, day of the month with its suffix, month and year with full
// ("Monday 29th July 1996") or short names ("Mon 29th Jul 1996"), of a day of
// a season. A season other than the current one moves the day by 364 days a
// season.
std::string_view format_date_long(std::span<char> buffer, int32_t day, int32_t season);
std::string_view format_date_short(std::span<char> buffer, int32_t day, int32_t season);

}  // namespace vlm2
