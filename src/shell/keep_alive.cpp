// The busy-time hook. It has nothing to keep moving until the shell's pointer
// and music services are in place.
#include "shell/keep_alive.h"

namespace vlm2 {

void pointer_keep_alive() {}

}  // namespace vlm2
