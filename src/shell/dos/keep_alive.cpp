// The busy-time hook: one clock tick (which feeds the music stream), the
// busy pointer's animation and a pointer redraw when the mouse moved.
#include "shell/dos/keep_alive.h"

#include "shell/dos/clock.h"
#include "shell/dos/pointer.h"

namespace vlm2 {

void pointer_keep_alive() {
    clock_tick();
    animate_pointer();
    follow_mouse();
}

namespace {
class ShellPointerUpkeep final : public PointerUpkeep {
public:
    void keep_alive() override { pointer_keep_alive(); }
    void show_arrow() override { set_pointer_arrow(); }
};
}  // namespace

PointerUpkeep& shell_pointer_upkeep() {
    static ShellPointerUpkeep upkeep;
    return upkeep;
}

}  // namespace vlm2
