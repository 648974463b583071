// The administration screens' numbers as strings, written by number_text's
// `format_number`: a value held to the range of a 32-bit amount, then its
// text with the flags asked for (grouped thousands, the money sign).
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "records/number_text.h"

namespace vlm2 {

inline std::string number_string(int64_t value, int flags) {
    std::array<char, NUMBER_TEXT_SIZE> buffer{};
    const auto v = static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
    return std::string(format_number(buffer, v, flags));
}
// "12,345".
inline std::string grouped_text(int64_t value) { return number_string(value, NUMBER_GROUPED); }
// "@12,345".
inline std::string money_text(int64_t value) { return number_string(value, NUMBER_GROUPED | NUMBER_MONEY); }

}  // namespace vlm2
