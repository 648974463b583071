// The Config / Status screen.
#include "shell/toolkit/config_status.h"

#include <array>
#include <string>

#include "common/fixed_text.h"
#include "platform/host.h"
#include "records/club_records.h"
#include "records/manager_slot.h"
#include "records/number_text.h"
#include "shell/dos/fonts.h"
#include "shell/dos/input.h"
#include "shell/dos/pointer.h"
#include "shell/dos/screen.h"
#include "shell/dos/sound.h"
#include "shell/dos/startup.h"
#include "shell/toolkit/desk_state.h"
#include "shell/toolkit/nav_bar.h"
#include "shell/toolkit/screen_codes.h"
#include "shell/toolkit/text.h"
#include "shell/toolkit/widgets.h"

namespace vlm2 {

namespace {

std::string_view music_label() { return music_on ? "Music is On" : "Music is Off"; }
std::string_view effects_label() { return effects_on ? "SFX are On" : "SFX are Off"; }

// Paints the whole panel into the draw target without showing it; the caller presents. It is run
// again after each switch, which is how a changed label gets on the screen.
void draw_config_status() {
    select_font(&newfont);
    draw_panel(150, 115, 490, 365);
    // The footer and title strips are tiled over the panel, so they come before the rules and
    // texts that lie on them.
    tile_background_alt(150, 332, 490, 365);
    tile_background(150, 115, 490, 140);
    draw_hrule(150, 140, 490);
    draw_hrule(150, 332, 490);
    set_colour(DIALOG_TEXT_COLOUR);
    draw_title_text_centred("Config / Status", 320, 122);
    std::array<char, NUMBER_TEXT_SIZE> number{};
    // draw_text gives back an x position, and the count is placed ten columns beyond it.
    const int32_t x = draw_text("Number of Managers : ", 220, 147) + 10;
    draw_text(int_to_text(manager_count, number), x, 147);
    // Every slot gets its number, counted from 1, and a row of 17 lines: slot 0 at 165, slot 2 at
    // 199. Only slots below manager_count can show names.
    for (int s = 0; s < MANAGER_SLOTS; ++s) {
        const int32_t y = 165 + 17 * s;
        set_colour(s == current_manager ? DIALOG_TEXT_COLOUR : DIMMED_TEXT_COLOUR);
        draw_text_centred(int_to_text(s + 1, number), 185, y);
        if (s < manager_count) {
            const int32_t club = manager_slots[static_cast<std::size_t>(s)].club;
            // A slot whose club lies outside the table shows its number alone; the check keeps the
            // index within clubs.
            if (club >= 0 && club < ALL_CLUBS) {
                draw_text(text_of(clubs[static_cast<std::size_t>(club)].manager_name), 200, y);
                draw_text(text_of(clubs[static_cast<std::size_t>(club)].name), 350, y);
            }
        }
    }
    set_colour(DIALOG_TEXT_COLOUR);
    draw_button(DIALOG_BUTTONS, 420, 340, 480, "OK", 450, 344);
    draw_button(PLAIN_BUTTONS, 330, 305, 480, effects_label(), 405, 309);
    draw_button(PLAIN_BUTTONS, 160, 305, 310, music_label(), 235, 309);
}

}  // namespace

void config_status_screen() {
    DeskState& desk = desk_state();
    desk.hotspot = 0;
    draw_config_status();
    show_screen();
    for (;;) {
        const int32_t code = poll_input();
        // The navigation bar sees each input first, and when it takes one the screen closes.
        if (icon_bar(code)) return;
        if (code == KEY_ESC) return;
        if (code != INPUT_LEFT_PRESS) continue;
        const PointerState& p = pointer_state();
        if (point_in_rect(p.x, p.y, 160, 305, 320, 330)) {
            // The press is drawn before the switch flips, so the button goes down with its old
            // label and the redraw below brings the new one.
            press_button_centred(PLAIN_BUTTONS, 160, 305, 310, music_label(), 235, 309);
            // Any value other than 0 counts as on and becomes 0. The music itself must then be
            // started or stopped to match.
            music_on = music_on ? 0 : 1;
            if (music_on)
                restart_music();
            else
                stop_music();
            draw_config_status();
            present_screen();
        } else if (point_in_rect(p.x, p.y, 330, 305, 480, 330)) {
            press_button_centred(PLAIN_BUTTONS, 330, 305, 480, effects_label(), 405, 309);
            // Only the flag changes here; unlike the music, nothing is started or stopped.
            effects_on = effects_on ? 0 : 1;
            draw_config_status();
            present_screen();
        } else if (point_in_rect(p.x, p.y, 420, 340, 480, 355)) {
            press_button_centred(DIALOG_BUTTONS, 420, 340, 480, "OK", 450, 344);
            return;
        }
    }
}

}  // namespace vlm2
