// The turn end's panels. "Next Manager" stays up for three seconds or until
// a key or click, then leaves the screen to the next manager's room set-up;
// "Calculating" stays while the day is worked out.
#include "top/turn_dialogs.h"

#include <array>

#include "shell/dos/input.h"
#include "shell/dos/pointer.h"
#include "shell/dos/screen.h"
#include "shell/toolkit/dialog_buttons.h"
#include "shell/toolkit/message_box.h"
#include "shell/toolkit/text.h"
#include "shell/toolkit/widgets.h"
#include "top/desk.h"

namespace vlm2 {

namespace {

constexpr int32_t NEXT_MANAGER_WAIT = 300;  // hundredths

void turn_panel(std::string_view title, std::string_view line) {
    draw_panel(210, 215, 430, 265);
    set_colour(DIALOG_TEXT_COLOUR);
    draw_text_centred(title, 320, 224);
    draw_text_centred(line, 320, 244);
    present_rect(209, 214, 436, 271);
}

}  // namespace

void ScreenTurnPrompts::show_next_manager(std::string_view manager_name) {
    turn_panel("Next Manager", manager_name);
    set_pointer_busy();
    wait_for_input_timeout(NEXT_MANAGER_WAIT);
    set_pointer_arrow();
    // The room under the panel is the last manager's (his top bar, his
    // club's colours): the next room set-up draws the new manager's afresh.
    desk_state().drawn_room = -1;
}

void ScreenTurnPrompts::show_calculating(std::string_view results_title) { turn_panel("Calculating", results_title); }

void ScreenTurnPrompts::message_box(std::string_view text) { vlm2::message_box(text); }

SquadChoice ScreenTurnPrompts::choose_squad_action(std::string_view message) {
    draw_panel(150, 130, 490, 350);
    set_colour(DIALOG_TEXT_COLOUR);
    draw_text_lines_centred(message, 320, 160, 15);
    const std::array<DialogButton, 3> buttons = {{
        {170, 205, 290, 227, 0, 'F', "Forfeit"},
        {170, 250, 290, 272, 1, 'R', "Resign"},
        {170, 295, 290, 317, 2, 'E', "Exit"},
    }};
    draw_dialog_buttons(buttons);
    set_colour(DIALOG_TEXT_COLOUR);
    draw_text("The match", 305, 210);
    draw_text("The honourable thing.", 305, 255);
    draw_text("And buy a player", 305, 300);
    present_screen();
    set_pointer_arrow();
    switch (run_dialog_buttons(buttons, false)) {
        case 0:
            return SquadChoice::Forfeit;
        case 1:
            return SquadChoice::Resign;
        default:
            return SquadChoice::Exit;
    }
}

// The manager watches his match: "Match Details" and the pre-kick-off panel
// of the match screen offer Instant and Cancel.
MatchStart ScreenTurnPrompts::choose_match_start(bool) { return MatchStart::KickOff; }

ScreenTurnPrompts& screen_turn_prompts() {
    static ScreenTurnPrompts prompts;
    return prompts;
}

}  // namespace vlm2
