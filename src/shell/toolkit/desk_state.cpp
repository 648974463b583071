// The desk's state between rooms (see desk_state.h); reset with the desk,
// the main screen and the teletext (top/desk.cpp).
#include "shell/toolkit/desk_state.h"

#include "shell/dos/input.h"
#include "shell/dos/palette.h"
#include "shell/dos/pointer.h"
#include "shell/dos/screen.h"

namespace vlm2 {

namespace {

DeskState desk;
PickedOutlet picked;
TeletextReturn teletext_back;

}  // namespace

DeskState& desk_state() { return desk; }
PickedOutlet& picked_outlet() { return picked; }
TeletextReturn& teletext_return() { return teletext_back; }

void show_screen() {
    present_screen();
    if (palette_state().faded_out) fade_in_palette(palette_state().working);
    flush_input();
    set_pointer_arrow();
}

void show_room_screen() { show_screen(); }

}  // namespace vlm2
