// The message box and "Are You Sure". Both leave ButtonStyle at 0 when they
// close, whatever a screen had set before.
#include "shell/ui/message_box.h"

#include <array>

#include "platform/host.h"
#include "shell/dos/input.h"
#include "shell/dos/pointer.h"
#include "shell/dos/screen.h"
#include "shell/dos/sound.h"
#include "shell/ui/text.h"
#include "shell/ui/widgets.h"

namespace vlm2 {

namespace {

// Draws small modal boxes over the current screen and waits for the player. The message box
// presents just its own rectangle, closes on the next input and hands that code back; the question
// box polls until a button or Esc settles it.
constexpr int32_t MESSAGE_LINE_HEIGHT = 15;

}  // namespace

void draw_message_box(std::string_view text) {
    // The style stays 1 until wait_to_close sets it to 0, so a caller of this function alone is
    // left with 1.
    ButtonStyle = 1;
    draw_panel(120, 200, 520, 280);
    set_colour(DIALOG_TEXT_COLOUR);
    draw_text_lines_centred(text, 320, 234, MESSAGE_LINE_HEIGHT);
    // The shadow reaches (526, 286): present it with the panel.
    present_rect(119, 199, 526, 286);
    set_pointer_arrow();
}

namespace {

int32_t wait_to_close() {
    const int32_t code = wait_for_input();
    ButtonStyle = 0;
    return code;
}

}  // namespace

void draw_message_text(std::string_view text, int32_t y) { draw_text_lines_centred(text, 320, y, MESSAGE_LINE_HEIGHT); }

int32_t message_box(std::string_view text) {
    draw_message_box(text);
    return wait_to_close();
}

int32_t message_box_with_speech(std::string_view text, int32_t speech_sample) {
    draw_message_box(text);
    play_speech(speech_sample);
    return wait_to_close();
}

void draw_are_you_sure() {
    draw_panel(220, 210, 419, 269);
    set_colour(DIALOG_TEXT_COLOUR);
    draw_text_centred("Are You Sure", 320, 216);
    draw_text_button_centred("Yes", 280, 244);
    draw_text_button_centred("No", 360, 244);
    present_screen();
}

// True means Yes; No, Esc and the end of a script all give false.
bool ask_are_you_sure() {
    draw_are_you_sure();
    static constexpr std::array<HotspotButton, 3> BUTTONS = {{
        {262, 238, 295, 260, 1, 'Y'},
        {346, 238, 372, 260, 2, 'N'},
        {-1, 0, 0, 0, 0, NO_HOT_KEY},
    }};
    for (;;) {
        int32_t code = poll_input();
        set_colour(DIALOG_TEXT_COLOUR);
        // A headless script that has run out answers No.
        if (code == INPUT_NONE && platform::scripted_input_ended()) return false;
        if (code == KEY_ESC) return false;
        int32_t button = -1;
        // A hot key is turned into a press of its button: Y finds button 1 and the code becomes
        // INPUT_LEFT_PRESS, so keys and clicks share the branches below. Any other key keeps its
        // own code and is dropped.
        if (code > 0) {
            button = find_button_by_key(code, BUTTONS.data());
            if (button > 0) code = INPUT_LEFT_PRESS;
        } else if (code == INPUT_LEFT_PRESS) {
            button = hit_button_table(BUTTONS.data());
        }
        // A click beside both buttons passes this test but matches neither branch, so the loop
        // polls again.
        if (code != INPUT_LEFT_PRESS) continue;
        if (button == 1) {
            press_text_button_centred("Yes", 280, 244);
            return true;
        }
        if (button == 2) {
            press_text_button_centred("No", 360, 244);
            return false;
        }
    }
}

}  // namespace vlm2
