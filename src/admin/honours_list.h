// The honours list of the chairman's office: per competition, the winner and
// runner-up of every completed season, newest first, sixteen seasons at a
// time, with the manager's club marked.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "editions/edition.h"

namespace vlm2 {

// The competitions of the list: each division, the national cup, the league
// cup where the edition has one, and the three European cups.
inline constexpr int HONOURS_COMPETITIONS = DIVISIONS + (EDITION.league_cup_rounds != 0 ? 5 : 4);

// One page of the list: its title and the honours words of the competition's
// winner and runner-up.
struct HonoursCompetition {
    std::string_view title;
    int winner;
    int runner_up;
};
extern const std::array<HonoursCompetition, HONOURS_COMPETITIONS> HONOURS_PAGES;
extern const std::array<std::string_view, HONOURS_COMPETITIONS> HONOURS_TITLES;

// The honours words of a competition's winner and runner-up.
struct HonoursColumns {
    int winner;
    int runner_up;
};
HonoursColumns honours_columns(int competition);

// Seasons shown at once.
inline constexpr int HONOURS_LINES = 16;

// Room 3, hotspot 106: the list until Exit, Esc or the navigation bar.
void honours_list_screen();

}  // namespace vlm2
