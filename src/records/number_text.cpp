// Numbers, money, ordinals and season dates as text.
#include "records/number_text.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "records/calendar.h"

namespace vlm2 {

namespace {

// Turns integers and season days into text, written into a buffer the caller supplies or returned
// as a string. All integer text goes through format_number, which splits a value into sign and
// digits and lays them out by its flags. The date writers use it for the day and the year, once
// date_of_season_day has filled in the calendar fields. TextWriter does the writing and cuts at
// the buffer's end. A returned view of formatted text points into the caller's buffer, so it must
// not outlive that buffer or its next use.
constexpr std::array<std::string_view, 7> WEEKDAYS{"Monday", "Tuesday",  "Wednesday", "Thursday",
                                                   "Friday", "Saturday", "Sunday"};
constexpr std::array<std::string_view, 7> WEEKDAYS_SHORT{"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
constexpr std::array<std::string_view, 12> MONTHS{"January",   "February", "March",    "April",
                                                  "May",       "June",     "July",     "August",
                                                  "September", "October",  "November", "December"};
constexpr std::array<std::string_view, 12> MONTHS_SHORT{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Appends to a NUL-terminated text in a buffer, cutting what does not fit.
class TextWriter {
public:
    explicit TextWriter(std::span<char> buffer) : buffer_(buffer) {
        // Terminates at once, so the buffer holds a valid empty text even if nothing is put. An
        // empty buffer has no room for the NUL and is left alone.
        if (!buffer_.empty()) buffer_[0] = '\0';
    }
    void put(char c) {
        // One byte is held back for the NUL: a buffer of 7 takes 6 characters. The 1 is added on
        // the left because size() - 1 would wrap round for an empty buffer.
        if (length_ + 1 >= buffer_.size()) return;
        buffer_[length_++] = c;
        buffer_[length_] = '\0';
    }
    void put(std::string_view text) {
        for (char c : text) put(c);
    }
    std::string_view text() const { return std::string_view(buffer_.data(), length_); }

private:
    std::span<char> buffer_;
    std::size_t length_ = 0;
};

// Decimal digits of a magnitude, most significant first.
std::string_view digits_of(uint32_t magnitude, std::array<char, 12>& digits) {
    std::size_t start = digits.size();
    // The test comes last so that 0 still gives one digit, "0". A uint32_t has at most 10 digits,
    // so the 12 places suffice.
    do {
        digits[--start] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    return std::string_view(digits.data() + start, digits.size() - start);
}

uint32_t magnitude_of(int32_t value) {
    // Negated in 64 bits, because negating INT32_MIN in 32 bits would overflow.
    return value < 0 ? static_cast<uint32_t>(-static_cast<int64_t>(value)) : static_cast<uint32_t>(value);
}

std::string_view format_date(std::span<char> buffer, int32_t day, int32_t season, bool long_names) {
    DateRecord date{};
    date_of_season_day(date, day, season);
    TextWriter out(buffer);
    out.put(long_names ? weekday_name(date.weekday) : weekday_short_name(date.weekday));
    out.put(' ');
    // Serves both the day and the year: the day's text is already copied into the output when the
    // year overwrites it.
    std::array<char, NUMBER_TEXT_SIZE> number{};
    out.put(format_number(number, date.day_of_month, NUMBER_ORDINAL));
    out.put(' ');
    out.put(long_names ? month_name(date.month) : month_short_name(date.month));
    out.put(' ');
    out.put(int_to_text(date.year, number));
    return out.text();
}

}  // namespace

std::string_view ordinal_suffix(int32_t value) {
    static constexpr std::array<std::string_view, 10> SUFFIXES{"th", "st", "nd", "rd", "th",
                                                               "th", "th", "th", "th", "th"};
    const uint32_t v = magnitude_of(value);
    const uint32_t last_two = v % 100;
    // Tested before the last digit is looked at: 112 leaves 12 and takes "th", while 122 leaves 22
    // and takes "nd" from its final 2.
    if (last_two >= 11 && last_two <= 13) return "th";
    return SUFFIXES[v % 10];
}

std::string_view weekday_name(int weekday) {
    // The range is checked before the cast, since a negative number would become a huge index.
    return weekday >= 0 && weekday < 7 ? WEEKDAYS[static_cast<std::size_t>(weekday)] : std::string_view{};
}
std::string_view weekday_short_name(int weekday) {
    return weekday >= 0 && weekday < 7 ? WEEKDAYS_SHORT[static_cast<std::size_t>(weekday)] : std::string_view{};
}
std::string_view month_name(int month) {
    return month >= 0 && month < 12 ? MONTHS[static_cast<std::size_t>(month)] : std::string_view{};
}
std::string_view month_short_name(int month) {
    return month >= 0 && month < 12 ? MONTHS_SHORT[static_cast<std::size_t>(month)] : std::string_view{};
}

std::string_view format_number(std::span<char> buffer, int32_t value, int flags) {
    TextWriter out(buffer);
    std::array<char, 12> storage{};
    const std::string_view digits = digits_of(magnitude_of(value), storage);
    if (flags & NUMBER_MONEY) out.put('@');
    if (value < 0) out.put('-');
    if ((flags & NUMBER_GROUPED) && digits.size() > 3) {
        // The first group takes the 1 to 3 digits left over, so that the rest divide into threes.
        // For 1234567 it is (7 - 1) % 3 + 1 = 1, giving "1,234,567"; six digits give 3, so no
        // comma leads.
        std::size_t group = (digits.size() - 1) % 3 + 1;
        out.put(digits.substr(0, group));
        for (std::size_t i = group; i < digits.size(); i += 3) {
            out.put(',');
            out.put(digits.substr(i, 3));
        }
    } else {
        out.put(digits);
    }
    if (flags & NUMBER_ORDINAL) out.put(ordinal_suffix(value));
    return out.text();
}

std::string_view int_to_text(int32_t value, std::span<char> buffer) { return format_number(buffer, value, 0); }

std::string_view int_to_text_short(int32_t value, std::span<char> buffer) {
    constexpr std::size_t SHORT_TEXT = 6;
    // Six characters and the NUL. Longer values lose their last digits: -123456 becomes "-12345".
    return format_number(buffer.first(std::min(buffer.size(), SHORT_TEXT + 1)), value, 0);
}

std::string_view format_date_long(std::span<char> buffer, int32_t day, int32_t season) {
    return format_date(buffer, day, season, true);
}

std::string_view format_date_short(std::span<char> buffer, int32_t day, int32_t season) {
    return format_date(buffer, day, season, false);
}

std::string number_string(int64_t value, int flags) {
    std::array<char, NUMBER_TEXT_SIZE> buffer{};
    // Clamped before narrowing, so 3000000000 gives 2147483647 instead of wrapping to a negative
    // number.
    const auto v = static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
    return std::string(format_number(buffer, v, flags));
}

std::string grouped_text(int64_t value) { return number_string(value, NUMBER_GROUPED); }

std::string money_text(int64_t value) { return number_string(value, NUMBER_GROUPED | NUMBER_MONEY); }

}  // namespace vlm2
