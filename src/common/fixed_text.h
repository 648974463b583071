// Fixed-width texts inside file records.
//
// Names in the records are NUL-terminated byte strings inside fixed fields,
// but a field read from a file need not hold a NUL at all. Every reader goes
// through `text_of`, which never looks past the field, and every writer
// through `set_text`, which always leaves a terminator inside the field.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

namespace vlm2 {

template <std::size_t N>
constexpr std::string_view text_of(const char (&field)[N]) {
    std::size_t len = 0;
    while (len < N && field[len] != '\0') ++len;
    return std::string_view(field, len);
}

// Writes `text` into the field, cut to N - 1 bytes, and clears the rest.
template <std::size_t N>
void set_text(char (&field)[N], std::string_view text) {
    static_assert(N > 0);
    const std::size_t len = text.size() < N - 1 ? text.size() : N - 1;
    std::memcpy(field, text.data(), len);
    std::memset(field + len, 0, N - len);
}

// Case-insensitive comparison of two texts (ASCII letters only).
constexpr bool same_text_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
        if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
        if (x != y) return false;
    }
    return true;
}

}  // namespace vlm2
