/*
 * Defines the shared game flags with their values at start.
 */
#include "season/game_flags.h"

namespace vlm2 {

bool in_game = false;
int32_t cheat_mode = 0;
uint8_t music_on = 1;
uint8_t effects_on = 1;
uint8_t speech_on = 1;

}  // namespace vlm2
