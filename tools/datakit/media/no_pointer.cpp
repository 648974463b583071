// The data kit links the game's packer, whose decoders keep the pointer alive
// during long decodes; a command-line tool has no pointer to keep moving.
#include "shell/keep_alive.h"

namespace vlm2 {

void pointer_keep_alive() {}

}  // namespace vlm2
