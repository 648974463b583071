// The credits scrolling through the title screen's window.
#include "shell/toolkit/credits.h"

#include <iterator>

#include "platform/host.h"
#include "shell/dos/clock.h"
#include "shell/dos/fonts.h"
#include "shell/dos/input.h"
#include "shell/dos/screen.h"
#include "shell/toolkit/desk_state.h"
#include "shell/toolkit/text.h"
#include "shell/toolkit/widgets.h"

namespace vlm2 {

namespace {

constexpr CreditsEntry CREDITS[] = {
#include "credits_table.inc"
};

// Entries above this are gone; from here to the restart line only texts and
// bands are drawn (a bare rule this high would sit over the window's top).
constexpr int32_t TOP_DRAWN_Y = 45;
// Compared with the entry's y, not the rule's own row: an entry at 70 draws its rule at 77, one at
// 69 draws none.
constexpr int32_t RULES_FROM_Y = 70;
constexpr int32_t RESTART_BELOW_Y = 70;
constexpr int32_t CREDITS_CENTRE_X = 320;
constexpr int32_t FIRST_FRAME_WAIT = 200;  // a second

// Draws one entry whose top is y. Headings and bands reach below that row, to y + 47 and y + 37,
// and rely on the clip rectangle set by draw_credits_frame to stay in the window.
void draw_entry(const CreditsEntry& entry, int32_t y) {
    switch (entry.kind) {
        case CREDITS_RULE:
            if (y >= RULES_FROM_Y) draw_hrule(CREDITS_LEFT, y + 7, CREDITS_RIGHT);
            break;
        case CREDITS_HEADING:
            // The tiles are cut to the window, not drawn over the title.
            tile_background_within_clip(CREDITS_LEFT, y + 7, CREDITS_RIGHT, y + 47);
            draw_hrule(CREDITS_LEFT, y + 7, CREDITS_RIGHT);
            break;
        case CREDITS_BAND:
            tile_background_alt_within_clip(CREDITS_LEFT, y + 17, CREDITS_RIGHT, y + 37);
            break;
        default:
            draw_text_centred(entry.text, CREDITS_CENTRE_X, y);
            break;
    }
}

}  // namespace

std::span<const CreditsEntry> credits_table() { return CREDITS; }

// Finds the end marker, or the table's size if there is none, and restarts at offset 0 once that
// position has risen above row 70. A position of exactly 70 still scrolls on.
int32_t next_credits_offset(int32_t offset, std::span<const CreditsEntry> table) {
    const int32_t next = offset + 1;
    int32_t end = 0;
    while (end < static_cast<int32_t>(table.size()) && table[static_cast<std::size_t>(end)].kind != CREDITS_END) ++end;
    return credits_entry_y(next, end) < RESTART_BELOW_Y ? 0 : next;
}

// Rebuilds the window from buffer B, which must hold the background without credits, or old text
// would smear. The clip rectangle stays set to the window afterwards.
void draw_credits_frame(int32_t offset, std::span<const CreditsEntry> table) {
    set_clip_rect(CREDITS_LEFT, CREDITS_TOP, CREDITS_RIGHT, CREDITS_BOTTOM);
    copy_rect_between_buffers(CREDITS_LEFT, CREDITS_TOP, CREDITS_RIGHT, CREDITS_BOTTOM, 1);  // B to A
    for (std::size_t i = 0; i < table.size() && table[i].kind != CREDITS_END; ++i) {
        const int32_t y = credits_entry_y(offset, static_cast<int32_t>(i));
        // Skips rather than stops, since entries above the window come before visible ones.
        if (y < TOP_DRAWN_Y || y > CREDITS_BOTTOM - 1) continue;
        draw_entry(table[i], y);
    }
}

int32_t credits_screen() {
    select_font(&titlefnt);
    int32_t offset = CREDITS_FIRST_OFFSET;
    bool first_frame = true;
    int32_t code = INPUT_NONE;
    for (;;) {
        draw_credits_frame(offset, CREDITS);
        // Advanced before the frame is shown, so offset already belongs to the next one.
        offset = next_credits_offset(offset, CREDITS);
        // The first frame puts up the whole screen and holds it until input or the timeout. Later
        // ones present only the window, one step per vertical retrace.
        if (first_frame) {
            show_room_screen();
            code = wait_for_input_timeout(FIRST_FRAME_WAIT);
            first_frame = false;
        } else {
            wait_vertical_retrace();
            present_rect(CREDITS_LEFT, CREDITS_TOP, CREDITS_RIGHT, CREDITS_BOTTOM);
            code = poll_input();
        }
        // A left release does not count, so letting go of an earlier click leaves the credits
        // running.
        if (code != INPUT_NONE && code != INPUT_LEFT_RELEASE) break;
    }
    // Undoes what the frames changed: the full clip rectangle and newfont return, then the picture
    // goes to the draw target and from there to buffer B, in that order.
    set_clip_rect(0, 0, SCREEN_W - 1, SCREEN_H - 1);
    select_font(&newfont);
    buffer_from_image(picture_buffer());
    copy_target_to_buffer_b();
    return code;
}

}  // namespace vlm2
