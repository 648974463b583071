// The Yes / No question of the friendlies and the underhand dealings (see
// manager_question.h).
#include "shell/toolkit/manager_question.h"

#include <array>

#include "shell/dos/fonts.h"
#include "shell/dos/input.h"
#include "shell/dos/pointer.h"
#include "shell/dos/screen.h"
#include "shell/toolkit/text.h"
#include "shell/toolkit/widgets.h"

namespace vlm2 {

namespace {

// Puts a Yes / No question over the current screen and waits for the answer. The panel is painted
// into buffer 0 and presented, the input is polled against the button table, and the covered area
// is then copied back from buffer B. Buffer B therefore has to hold the picture without the
// question for as long as it is up.
constexpr int32_t PANEL_X1 = 160, PANEL_X2 = 479, PANEL_Y2 = 289;
constexpr int32_t TITLE_BAND_Y = 210;
constexpr int32_t YES_X = 280, NO_X = 360, BUTTONS_Y = 264;
// The hot spots are written out apart from YES_X, NO_X and BUTTONS_Y, which place the labels, so a
// button that moves needs both changed.
constexpr std::array<HotspotButton, 3> BUTTONS{{
    {262, 258, 295, 280, 1, 'Y'},
    {346, 258, 372, 280, 2, 'N'},
    {-1, 0, 0, 0, 0, NO_HOT_KEY},
}};

void draw_question(const ManagerQuestion& q) {
    set_draw_target(0);
    draw_panel(PANEL_X1, q.top, PANEL_X2, PANEL_Y2);
    select_font(&newfont);
    if (!q.title.empty()) {
        tile_background(PANEL_X1 + 1, q.top + 1, PANEL_X2 - 1, TITLE_BAND_Y);
        // Drawn after the tiles, which reach down to this same y and would cover it.
        draw_hrule(PANEL_X1, TITLE_BAND_Y, PANEL_X2);
        draw_title_text_centred(q.title, 320, 192);
    }
    set_colour(DIALOG_TEXT_COLOUR);
    draw_text_centred(q.line1, 320, q.title.empty() ? 217 : 216);
    draw_text_centred(q.line2, 320, 232);
    draw_text_button_centred(DIALOG_BUTTONS, "Yes", YES_X, BUTTONS_Y);
    draw_text_button_centred(DIALOG_BUTTONS, "No", NO_X, BUTTONS_Y);
    present_screen();
    set_pointer_arrow();
}

}  // namespace

int ask_manager_question(const ManagerQuestion& q) {
    draw_question(q);
    int answer = 0;
    for (;;) {
        const int32_t code = poll_input();
        if (code == KEY_ESC) break;
        const int32_t id = button_for_input(code, BUTTONS.data());
        if (id <= 0) continue;
        set_colour(DIALOG_TEXT_COLOUR);
        press_text_button_centred(DIALOG_BUTTONS, id == 1 ? "Yes" : "No", id == 1 ? YES_X : NO_X, BUTTONS_Y);
        answer = id == 1 ? 1 : 0;
        break;
    }
    // What the question covered, from the room in buffer B: the panel, its
    // shadow and the frame line a pixel outside it.
    copy_rect_between_buffers(PANEL_X1 - 1, q.top - 1, PANEL_X2 + 6, PANEL_Y2 + 6, 1);
    // Esc comes this way too, so the question leaves the screen whatever the answer.
    present_screen();
    return answer;
}

}  // namespace vlm2
