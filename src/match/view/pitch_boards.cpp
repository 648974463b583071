// The advertisers on the match picture's boards (see pitch_boards.h).
#include "match/view/pitch_boards.h"

#include <algorithm>
#include <string_view>

#include "common/fixed_text.h"
#include "shell/dos/fonts.h"
#include "shell/dos/screen.h"
#include "shell/toolkit/text.h"

namespace vlm2 {

// Puts the names of a manager's advertisers on the boards of the match picture.
// pitch_board_advertisers packs the holders onto the panels from the left, skipping entries of
// ADVERTISERS or above, so unused panels at the end hold -1. draw_pitch_board_advertisers takes
// each panel's colours from the drawing buffer, paints the panel over and letters it, then copies
// the strip into the picture buffer.
std::array<int, PITCH_BOARDS> pitch_board_advertisers(const ManagerSlot& slot) {
    std::array<int, PITCH_BOARDS> shown{};
    shown.fill(-1);
    std::size_t panel = 0;
    for (const uint8_t a : slot.boards) {
        if (panel == shown.size()) break;
        if (a < ADVERTISERS) shown[panel++] = a;
    }
    return shown;
}

void draw_pitch_board_advertisers(const ManagerSlot& slot) {
    const std::array<int, PITCH_BOARDS> shown = pitch_board_advertisers(slot);
    uint8_t* const screen = screen_buffer(0);
    uint8_t* const picture = picture_buffer();
    if (screen == nullptr || picture == nullptr) return;
    const int32_t previous = draw_target_index();
    set_draw_target(0);
    FontDescriptor* const font = current_font();
    select_font(&newfont8);
    const int32_t text_y = PITCH_BOARD_TOP + (PITCH_BOARD_BOTTOM - PITCH_BOARD_TOP + 1 - newfont8.glyph_height) / 2;
    for (int b = 0; b < PITCH_BOARDS; ++b) {
        const int32_t x1 = b * PITCH_BOARD_STEP + 1;
        // On a screen 640 wide the last panel starts at 553 and would end at 643, so it is cut at
        // 639.
        const int32_t x2 = std::min<int32_t>(x1 + PITCH_BOARD_STEP - 2, SCREEN_W - 1);
        // The panel's face and the colour of the lettering painted on it.
        const uint8_t face = screen[PITCH_BOARD_TOP * SCREEN_W + x1 + 1];
        uint8_t letters = face;
        // Stops at the first pixel that differs from the face; it must run before the fill below
        // wipes the old lettering.
        for (int32_t y = PITCH_BOARD_TOP; y <= PITCH_BOARD_BOTTOM && letters == face; ++y)
            for (int32_t x = x1; x <= x2 && letters == face; ++x) letters = screen[y * SCREEN_W + x];
        // The lettering reaches a row above the face, onto the dark strip the
        // panels stand in: that row goes back to the strip's colour.
        set_colour(screen[PITCH_BOARD_TOP * SCREEN_W + x1 - 1]);
        fill_rect(x1, PITCH_BOARD_TOP - 1, x2, PITCH_BOARD_TOP - 1);
        set_colour(face);
        fill_rect(x1, PITCH_BOARD_TOP, x2, PITCH_BOARD_BOTTOM);
        // A panel without an advertiser stays blank in its face colour.
        if (shown[static_cast<std::size_t>(b)] < 0) continue;
        const std::string_view name =
            text_of(advertisers[static_cast<std::size_t>(shown[static_cast<std::size_t>(b)])].name);
        set_clip_rect(x1, PITCH_BOARD_TOP, x2, PITCH_BOARD_BOTTOM);
        set_colour(letters);
        draw_text_centred(name, (x1 + x1 + PITCH_BOARD_STEP - 2) / 2, text_y);
        set_clip_rect(0, 0, SCREEN_W - 1, SCREEN_H - 1);
    }
    select_font(font);
    // Starts one row above the faces, to take in the row repainted there.
    copy_buffer_rect_to_image(0, PITCH_BOARD_TOP - 1, SCREEN_W - 1, PITCH_BOARD_BOTTOM, picture);
    set_draw_target(previous);
}

}  // namespace vlm2
