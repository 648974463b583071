// The nationality table: an adjective, a country name and a three-letter code
// for every nationality number a player record can hold.
#pragma once

#include <array>
#include <string_view>

namespace vlm2 {

inline constexpr int NATIONALITIES = 74;

struct Nationality {
    std::string_view adjective;
    std::string_view country;
    std::string_view code;
};

// Entry 0 is England; 1..7 the home nations and the nearest neighbours; the
// rest in alphabetical order of adjective.
extern const std::array<Nationality, NATIONALITIES> NATIONALITY_TABLE;

// The nationality numbers in alphabetical order of adjective (the order the
// data editor steps through).
const std::array<int, NATIONALITIES>& nationalities_by_adjective();

}  // namespace vlm2
