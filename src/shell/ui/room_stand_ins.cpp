// The stand-ins of the desk's rooms and screens (see room_stand_ins.h).
#include "shell/ui/room_stand_ins.h"

#include <array>
#include <span>

#include "platform/host.h"
#include "season/manager_slot.h"
#include "setup/load_file.h"
#include "shell/dos/clock.h"
#include "shell/dos/input.h"
#include "shell/dos/palette.h"
#include "shell/dos/pointer.h"
#include "shell/dos/screen.h"
#include "shell/dos/sound.h"
#include "shell/dos/sprites.h"
#include "shell/dos/startup.h"
#include "shell/ui/desk.h"
#include "shell/ui/message_box.h"
#include "shell/ui/nav_bar.h"
#include "shell/ui/room_art.h"
#include "shell/ui/rooms.h"
#include "shell/ui/screen_codes.h"
#include "shell/ui/teletext/teletext.h"

namespace vlm2::room_stand_in {

namespace {

// A screen that is not built yet: its room with the bar working; Esc goes
// back to `esc_room`, hotspot `esc_hotspot`.
void screen_stand_in(int32_t bar_room, int32_t esc_room, int32_t esc_hotspot) {
    DeskState& desk = desk_state();
    const int32_t own = desk.room;
    show_room_screen();
    for (;;) {
        const int32_t code = poll_input();
        desk.room = bar_room;
        if (icon_bar(code)) {
            if (nav_exit_chosen()) {
                desk.room = own;
                desk.hotspot = 0;
            }
            return;
        }
        desk.room = own;
        if (code == KEY_ESC) {
            desk.room = esc_room;
            desk.hotspot = esc_hotspot;
            return;
        }
    }
}

void plain_screen() { screen_stand_in(desk_state().room, desk_state().room, 0); }

}  // namespace

void reset_room_stand_ins() {}

// ------------------------------------------------------------------ screens

void ground_improvements_screen(int32_t) { plain_screen(); }

}  // namespace vlm2::room_stand_in
