// The report on a club the manager is to play: its first fourteen players,
// its styles and formation, and for a league club its division, position,
// record and recent form. The club is the one `opponent_report_club()`
// (squad/bench_room.h) names.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace vlm2 {

struct Club;

// The desk's handler (changing room and manager's office, hotspot 42).
void next_opponent_report();

// The figures of the report's record line, "Pld" to "Pts", as shown: the
// league figures of a league club, "--" for a club of the European pool.
std::array<std::string, 7> opponent_record_figures(int32_t club);
// The last four home or away results as "W", "D" and "L" (a blank where
// no match was played); "----" for a club of the European pool.
std::string opponent_form_row(int32_t club, bool home);

}  // namespace vlm2
