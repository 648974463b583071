// The journalist's panel. Nothing but an answer closes it: Esc and the
// navigation bar are not read.
#include "top/journalist_panel.h"

#include <string>

#include "club/game_text.h"
#include "shell/dos/fonts.h"
#include "shell/dos/pointer.h"
#include "shell/dos/screen.h"
#include "shell/dos/sound.h"
#include "shell/toolkit/text.h"
#include "shell/toolkit/widgets.h"

namespace vlm2 {

namespace {

constexpr int PANEL_TEXT_COLOUR = 48;
constexpr int LEFT_PRESS = -1;
constexpr int32_t WRAP_MODE_CENTRED_LINES = 1;  // each line centred on x
// The title band of the panel, x 140..499, rows 51..76, with a margin each side.
constexpr int32_t TITLE_ROOM = 499 - 140 + 1 - 2 * 6;
constexpr int32_t TITLE_BAND_MIDDLE = 64;

// The title in the title font; a club name too long for the band in that
// font gives a title in the panel's bold font, and failing that in its small
// one, so that it is never cut at the band's ends.
void draw_title(const std::string& title) {
    FontDescriptor* previous = current_font();
    select_font(&titlefnt);
    const bool title_font_fits = text_width(title) <= TITLE_ROOM;
    select_font(previous);
    if (title_font_fits) {
        draw_title_text_centred(title, 320, 58);
        return;
    }
    select_font(&newfont);
    if (text_width(title) > TITLE_ROOM) select_font(&newfont8);
    set_colour(PANEL_TEXT_COLOUR);
    draw_text_centred(title, 320, TITLE_BAND_MIDDLE - font_height() / 2);
    select_font(previous);
}

}  // namespace

int ScreenJournalistPrompts::choose_answer(const JournalistQuestion& q) {
    select_font(&newfont8);
    draw_layout(JOURNALIST_PANEL_LAYOUT);
    ButtonStyle = 0;
    draw_title(std::string(TEXT_JOURNALIST_TITLE) + q.club_name);

    set_colour(PANEL_TEXT_COLOUR);
    set_text_wrap(164, 476, WRAP_MODE_CENTRED_LINES);
    render_game_text(320, 100, q.first_message, GameTextArgs(q.question_args.data(), q.question_args.size()));
    set_text_wrap(164, 475, WRAP_MODE_CENTRED_LINES);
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
        if (box >= 0 && box < JOURNALIST_ANSWERS) return box;
    }
}

ScreenJournalistPrompts& screen_journalist_prompts() {
    static ScreenJournalistPrompts prompts;
    return prompts;
}

}  // namespace vlm2
