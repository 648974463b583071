// Starting and stopping the platform layer for a program, and the game and
// disc directories its DOS drives map to.
//
// A program calls start_platform(EDITION_LETTER) first and stop_platform()
// last. The host switches are read here and nowhere else:
//   VLM2_HOST=headless   no window or audio device (a virtual clock)
//   VLM2_INPUT=FILE      an input script for the headless host
//   VLM2_SNAPSHOT=NAME.png  the last presented frame, written into the game
//                        directory when the program ends
//   VLM2_DIR=DIR         the game directory (else $XDG_DATA_HOME/vlm2/<letter>,
//                        ~/.local/share/vlm2/<letter> when that is unset)
#pragma once

#include <filesystem>

namespace vlm2::platform {

// Chooses and fills the game directory, installs the host the switches ask
// for. Returns 0, or prints why it failed to stderr and returns a non-zero
// exit code (3: no game directory, 4: no display).
int start_platform(char edition_letter);
// Writes the snapshot when one was asked for, closes the audio device and
// removes the host. Also run at exit() once start_platform has run; calling
// it twice does nothing more.
void stop_platform();

// The directory of drive C: (the current drive at start-up).
const std::filesystem::path& game_directory();
void set_game_directory(const std::filesystem::path& dir);
// The directory the disc drive named in cd.cfg maps to; empty means the game
// directory. Takes effect when the next host is installed.
void set_disc_directory(const std::filesystem::path& dir);
const std::filesystem::path& disc_directory();

}  // namespace vlm2::platform
