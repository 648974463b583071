// The data kit has no pointer or music to keep moving while it packs.
#include "shell/keep_alive.h"

namespace vlm2 {

void pointer_keep_alive() {}

}  // namespace vlm2
