// The whole program over the DOS-like start-up (shell/dos/startup.h): the
// seams installed and checked, the fonts, the data files' checks and the
// videos, then the outer loop of the front end and the desk, and the
// orderly end.
#pragma once

namespace vlm2 {

// The desk's quit request (room 255): the Save Game screen, the save, and
// after it Continue, Restart or Quit; leaves the room where the program
// goes on (1 the main screen, 254 the front end, 255 the end).
void run_quit_request();

// The exit code of a program whose start-up left a seam of the game on its
// default (named on stderr): a fault of the build, not of the machine.
inline constexpr int SEAM_LEFT_ON_DEFAULT_EXIT = 8;

// The whole program; returns its exit code.
int game_main();

}  // namespace vlm2
