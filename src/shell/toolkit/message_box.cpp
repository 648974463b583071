// The message box and "Are You Sure". Both leave ButtonStyle at 0 when they
// close, whatever a screen had set before.
#include "shell/toolkit/message_box.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/host.h"
#include "shell/dos/input.h"
#include "shell/dos/pointer.h"
#include "shell/dos/screen.h"
#include "shell/dos/sound.h"
#include "shell/toolkit/text.h"
#include "shell/toolkit/widgets.h"

namespace vlm2 {

namespace {

// Shows the modal boxes and waits for the player to close or answer them. The message boxes and
// ask_are_you_sure first make a CoveredRect, which keeps the pixels about to be painted over and
// puts them back as the function returns. The drawing functions called alone, and
// confirm_file_action, keep no such copy, so the box stays in the buffer until the caller redraws.
constexpr int32_t MESSAGE_LINE_HEIGHT = 15;

// What a modal box covers in the drawing buffer, put back (and shown) when
// the box closes, so that no edge or shadow of it stays on a screen that
// redraws only its own panel.
class CoveredRect {
public:
    // Cuts the rectangle to the screen and copies it row by row. Both edges are inclusive, hence
    // the + 1: the message box's 119 to 526 gives rows of 408 bytes. It has to be made before the
    // box is drawn, or it would keep the box itself.
    CoveredRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
        : x1_(std::max(x1, 0)),
          y1_(std::max(y1, 0)),
          x2_(std::min(x2, SCREEN_W - 1)),
          y2_(std::min(y2, SCREEN_H - 1)),
          target_(draw_target_index()) {
        const uint8_t* from = screen_buffer(target_);
        for (int32_t y = y1_; y <= y2_; ++y)
            kept_.insert(kept_.end(), from + y * SCREEN_W + x1_, from + y * SCREEN_W + x2_ + 1);
    }
    // Writes to the buffer the pixels came from, even if the draw target has changed since. For
    // the message box, y 201 is the third row and starts at byte 816 of kept_. Only buffer 0 is
    // presented as well.
    ~CoveredRect() {
        uint8_t* to = screen_buffer(target_);
        const std::size_t w = static_cast<std::size_t>(x2_ - x1_ + 1);
        for (int32_t y = y1_; y <= y2_; ++y)
            std::copy_n(kept_.begin() + static_cast<std::ptrdiff_t>(w * static_cast<std::size_t>(y - y1_)), w,
                        to + y * SCREEN_W + x1_);
        if (target_ == 0) present_rect(x1_, y1_, x2_, y2_);
    }
    // A copy would put the same pixels back a second time when it was destroyed.
    CoveredRect(const CoveredRect&) = delete;
    CoveredRect& operator=(const CoveredRect&) = delete;

private:
    int32_t x1_, y1_, x2_, y2_;
    int target_;
    std::vector<uint8_t> kept_;
};

// The message box's rectangle with its shadow, and Are You Sure's.
constexpr int32_t BOX_X1 = 119, BOX_Y1 = 199, BOX_X2 = 526, BOX_Y2 = 286;

}  // namespace

// ButtonStyle is still 1 on return; wait_to_close sets it to 0.
void draw_message_box(std::string_view text) {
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
    const CoveredRect covered(BOX_X1, BOX_Y1, BOX_X2, BOX_Y2);
    draw_message_box(text);
    // The wait ends before covered is destroyed, so the box stays up until the input comes.
    return wait_to_close();
}

int32_t message_box_with_speech(std::string_view text, int32_t speech_sample) {
    const CoveredRect covered(BOX_X1, BOX_Y1, BOX_X2, BOX_Y2);
    draw_message_box(text);
    play_speech(speech_sample);
    return wait_to_close();
}

// The label positions here have to agree with the hot spots written out in wait_yes_no.
void draw_yes_no_box(std::string_view question) {
    draw_panel(220, 210, 419, 269);
    set_colour(DIALOG_TEXT_COLOUR);
    draw_text_centred(question, 320, 216);
    draw_text_button_centred(PLAIN_BUTTONS, "Yes", 280, 244);
    draw_text_button_centred(PLAIN_BUTTONS, "No", 360, 244);
    present_screen();
}

void draw_are_you_sure() { draw_yes_no_box("Are You Sure"); }

bool wait_yes_no() {
    static constexpr std::array<HotspotButton, 3> BUTTONS = {{
        {262, 238, 295, 260, 1, 'Y'},
        {346, 238, 372, 260, 2, 'N'},
        {-1, 0, 0, 0, 0, NO_HOT_KEY},
    }};
    for (;;) {
        int32_t code = poll_input();
        set_colour(DIALOG_TEXT_COLOUR);
        if (code == KEY_ESC) return false;
        int32_t button = -1;
        if (code > 0) {
            button = find_button_by_key(code, BUTTONS.data());
            // A hot key that finds a button goes on as a left press, so keys and clicks share the
            // code below. Any other key is passed over.
            if (button > 0) code = INPUT_LEFT_PRESS;
        } else if (code == INPUT_LEFT_PRESS) {
            button = hit_button_table(BUTTONS.data());
        }
        if (code != INPUT_LEFT_PRESS) continue;
        if (button == 1) {
            press_text_button_centred(PLAIN_BUTTONS, "Yes", 280, 244);
            return true;
        }
        if (button == 2) {
            press_text_button_centred(PLAIN_BUTTONS, "No", 360, 244);
            return false;
        }
    }
}

bool ask_are_you_sure() {
    // The panel, a pixel more at the left and top, and six more at the right and bottom for its
    // shadow.
    const CoveredRect covered(219, 209, 425, 275);
    draw_are_you_sure();
    return wait_yes_no();
}

int confirm_file_action(int kind) {
    draw_yes_no_box(kind == 0 ? "Replace this file?" : "Delete this file?");
    set_pointer_arrow();
    return wait_yes_no() ? 1 : 0;
}

}  // namespace vlm2
