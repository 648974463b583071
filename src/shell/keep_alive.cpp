// The busy-time hook: one clock tick (which feeds the music stream), the
// busy pointer's animation and a pointer redraw when the mouse moved.
#include "shell/keep_alive.h"

#include "shell/dos/clock.h"
#include "shell/dos/pointer.h"

namespace vlm2 {

void pointer_keep_alive() {
    clock_tick();
    animate_pointer();
    follow_mouse();
}

}  // namespace vlm2
