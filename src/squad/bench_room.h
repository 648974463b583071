// The changing room (room 2 of the desk): its set-up, its room loop with the
// line that names today's fixture and its hot spots, and the start of the
// match that ends the manager's turn.
#pragma once

#include <cstdint>
#include <string>

namespace vlm2 {

// Redraws the room from its files unless it is on the screen already, and
// sets its title strip; the keep-screen flag suppresses one redraw.
void bench_setup();
// Loads the room's sprite sheet into the work buffer again (a match used
// it) and sets up the headers of its first twelve groups.
void bench_reload_icons();
// The room itself (hotspot 0).
void bench_loop();
// The navigation bar's Start Match / Next Manager (hotspot 105).
void bench_start_match();

// Set by the training screens when they pass straight from one to another,
// so that the room's picture and top bar are not redrawn in between.
bool& bench_keep_screen();

// The caption of today's day type and, after it, the opponent with the
// venue, or "no match".
std::string bench_fixture_line();

// The club the next-opponent report shows: a club index, its complement
// for an away match, 0x7fff "No Match Today".
int32_t& opponent_report_club();

// Ends the current manager's turn. When the day was played the desk goes to
// the teletext's first results page (leaving it for the manager's office);
// otherwise to `room_if_kept`, hotspot 0.
void end_turn_from_changing_room(int32_t room_if_kept);

// Back to a fresh run's state.
void reset_bench_room();

}  // namespace vlm2
