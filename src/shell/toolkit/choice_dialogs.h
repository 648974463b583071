// Two small choice dialogs: the box after a save made on quitting
// (Continue / Restart / Quit) and the question which side a substitution is
// for when both clubs of a match are run by human managers.
#pragma once

#include <cstdint>
#include <string_view>

namespace vlm2 {

enum class QuitChoice { Continue = 1, Restart = 2, Quit = 3 };
// Restores the screen from the picture buffer and asks; no Esc. The caller
// moves the desk (Restart to the front end, Continue back to its room).
QuitChoice ask_continue_restart_quit();

// "Subs for which team?" with the two club names as buttons, home above;
// only a click answers. 0 for the home side, 1 for the away side.
int32_t ask_subs_team(std::string_view home_club, std::string_view away_club);

}  // namespace vlm2
