// The manager's file, pages two to four: Club Records (the manager's own
// club or any other, two pages, with the league-progress graph), Manager
// Records (his career) and Miscellaneous Information (wages, season
// tickets and the five performance ratings). Each is a handler of the
// manager's office; the tab row of the file and the buttons set the next
// hotspot before the screen ends.
#pragma once

#include <array>
#include <cstdint>

namespace vlm2 {

// The capacity Club Records shows for a club that is not the manager's, by
// its reputation (0..20; a value outside reads the nearer end).
inline constexpr std::array<int32_t, 21> CAPACITY_BY_STRENGTH{2000,  2000,  2000,  2000,  2000,  2000,  2000,
                                                              4000,  4000,  6000,  6000,  6000,  8000,  10000,
                                                              12000, 16000, 20000, 22000, 24000, 30000, 36000};
int32_t capacity_by_strength(int32_t reputation);

// Club Records of `desk_state().selected_club`.
void club_records_screen();
// The manager's club's league positions after each league match day, then
// one input: true when the navigation bar took it.
bool league_progress_graph();
void manager_records_screen();
void misc_information_screen();

// The number of career lines Manager Records shows: the seasons played
// (at most 20) and a club line wherever the club differs from the row
// above (the newest row from the present club).
int32_t career_line_count();

}  // namespace vlm2
