// The game's own flags that screens and rules both read: whether a game is
// being played, the cheat mode, and the player's three sound switches (game
// options, kept in the saved game, all on at start). The register resets
// them for a new game ("game flags and options").
#pragma once

#include <cstdint>

namespace vlm2 {

extern bool in_game;
extern int32_t cheat_mode;
extern uint8_t music_on;
extern uint8_t effects_on;
extern uint8_t speech_on;

}  // namespace vlm2
