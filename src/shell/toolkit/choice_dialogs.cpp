// The quit box and the substitution side question.
#include "shell/toolkit/choice_dialogs.h"

#include <array>

#include "shell/dos/input.h"
#include "shell/dos/pointer.h"
#include "shell/dos/screen.h"
#include "shell/toolkit/dialog_buttons.h"
#include "shell/toolkit/text.h"
#include "shell/toolkit/widgets.h"

namespace vlm2 {

QuitChoice ask_continue_restart_quit() {
    // Without a picture buffer the box is drawn over whatever the draw target holds.
    if (const uint8_t* picture = picture_buffer()) copy_image_to_buffer(picture);
    draw_panel(225, 192, 414, 289);
    set_colour(DIALOG_TEXT_COLOUR);
    static constexpr std::array<const char*, 3> LABELS = {"Continue", "Restart", "Quit"};
    // Tops stand 30 rows apart, at 202, 232 and 262, each label three rows lower.
    for (int i = 0; i < 3; ++i)
        draw_button(PLAIN_BUTTONS, 235, 202 + 30 * i, 405, LABELS[static_cast<std::size_t>(i)], 320, 205 + 30 * i);
    present_screen();
    set_pointer_arrow();
    // The ids are the values of QuitChoice, so the answer can be cast directly. The row starting
    // with -1 ends the table and must stay last.
    static constexpr std::array<HotspotButton, 4> TABLE = {{
        {234, 200, 407, 223, 1, 'C'},
        {234, 230, 407, 253, 2, 'R'},
        {234, 260, 407, 283, 3, 'Q'},
        {-1, 0, 0, 0, 0, NO_HOT_KEY},
    }};
    for (;;) {
        const int32_t code = poll_input();
        const int32_t id = button_for_input(code, TABLE.data());
        // Input that matches no button is dropped and the loop asks again, so the function returns
        // only with a valid choice.
        if (id < 1 || id > 3) continue;
        set_colour(DIALOG_TEXT_COLOUR);
        // Ids count from 1 and labels from 0: id 2 presses "Restart" at row 232.
        press_button_centred(PLAIN_BUTTONS, 235, 202 + 30 * (id - 1), 405, LABELS[static_cast<std::size_t>(id - 1)],
                             320, 205 + 30 * (id - 1));
        return static_cast<QuitChoice>(id);
    }
}

int32_t ask_subs_team(std::string_view home_club, std::string_view away_club) {
    draw_panel(150, 380, 490, 470);
    set_colour(DIALOG_TEXT_COLOUR);
    draw_text_centred("Subs for which team?", 320, 386);
    // The fifth value in each row is the answer given back, 0 for home and 1 for away. The rows
    // hold views of the club names, which must stay valid until the question is answered.
    const std::array<DialogButton, 2> buttons = {{
        {200, 410, 440, 432, 0, 0, home_club},
        {200, 440, 440, 462, 1, 0, away_club},
    }};
    draw_dialog_buttons(buttons);
    present_screen();
    set_pointer_arrow();
    return run_dialog_buttons(buttons, false);
}

}  // namespace vlm2
