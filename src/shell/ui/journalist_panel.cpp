// The journalist's panel. Nothing but an answer closes it: Esc and the
// navigation bar are not read.
#include "shell/ui/journalist_panel.h"

#include <string>

#include "club/game_text.h"
#include "shell/dos/fonts.h"
#include "shell/dos/pointer.h"
#include "shell/dos/screen.h"
#include "shell/dos/sound.h"
#include "shell/ui/text.h"
#include "shell/ui/widgets.h"

namespace vlm2 {

namespace {

// Shows one question with its answers, presents the finished picture in one go, starts the spoken
// sample and then polls until an answer is picked. The question and its answers are consecutive
// game messages, and the returned number counts the answers from 0.
constexpr int PANEL_TEXT_COLOUR = 48;
constexpr int LEFT_PRESS = -1;
constexpr int32_t WRAP_MODE_CENTRED_LINES = 1;  // each line centred on x

}  // namespace

int ScreenJournalistPrompts::choose_answer(const JournalistQuestion& q) {
    select_font(&newfont8);
    draw_layout(JOURNALIST_PANEL_LAYOUT);
    ButtonStyle = 0;
    draw_title_text_centred(std::string(TEXT_JOURNALIST_TITLE) + q.club_name, 320, 58);

    set_colour(PANEL_TEXT_COLOUR);
    set_text_wrap(164, 476, WRAP_MODE_CENTRED_LINES);
    render_game_text(320, 100, q.first_message, GameTextArgs(q.question_args.data(), q.question_args.size()));
    set_text_wrap(164, 475, WRAP_MODE_CENTRED_LINES);
    // Answer i is message first_message + 1 + i, each 56 pixels below the one before: 158, 214 and
    // so on.
    for (int i = 0; i < JOURNALIST_ANSWERS; ++i) render_game_text(320, 158 + 56 * i, q.first_message + 1 + i);
    present_rect(0, 0, SCREEN_W - 1, SCREEN_H - 1);
    play_speech(q.speech_sample);
    set_pointer_arrow();

    for (;;) {
        const int32_t input = poll_input();
        bool look = input == LEFT_PRESS;
        if (input > 0 && find_button_by_key(input, JOURNALIST_ANSWER_BOXES.data()) >= 0) look = true;
        if (!look) continue;
        const int32_t box = hit_button_table(JOURNALIST_ANSWER_BOXES.data());
        // The table's numbers serve directly as answers, so a result outside 0 to
        // JOURNALIST_ANSWERS - 1 keeps the loop polling.
        if (box >= 0 && box < JOURNALIST_ANSWERS) return box;
    }
}

// The single instance is built on the first call and lives until the program ends.
ScreenJournalistPrompts& screen_journalist_prompts() {
    static ScreenJournalistPrompts prompts;
    return prompts;
}

}  // namespace vlm2
