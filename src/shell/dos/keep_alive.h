// Keeps the pointer, the music and the clock moving while the game is busy
// with a long piece of work (a large file load, a long decode). The shell's
// own loops call `pointer_keep_alive`; other subsystems reach it through the
// pointer-upkeep seam (common/pointer_upkeep.h), where start-up installs
// `shell_pointer_upkeep`.
#pragma once

#include "common/pointer_upkeep.h"

namespace vlm2 {

void pointer_keep_alive();
// The upkeep start-up installs: `pointer_keep_alive`, and the arrow shape.
PointerUpkeep& shell_pointer_upkeep();

}  // namespace vlm2
