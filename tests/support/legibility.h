// How well a text reads in a snapshot of a screen: its glyphs' colour
// against the commonest colour round them, in brightness.
#pragma once

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "shell/dos/fonts.h"
#include "shell/dos/screen.h"
#include "shell/toolkit/text.h"
#include "support/png_reader.h"

namespace vlm2::test {

// The pixels a text sets, drawn in `font` from (x, y) (or centred on x)
// in colour 255 on an empty buffer B: where to look for it in a snapshot.
inline std::vector<uint8_t> text_probe(std::string_view text, int x, int y, FontDescriptor& font,
                                       bool centred = false) {
    const int previous = draw_target_index();
    set_draw_target(1);
    clear_target_buffer();
    set_clip_rect(0, 0, SCREEN_W - 1, SCREEN_H - 1);
    FontDescriptor* before = current_font();
    select_font(&font);
    set_colour(255);
    if (centred)
        draw_text_centred(text, x, y);
    else
        draw_text(text, x, y);
    select_font(before);
    std::vector<uint8_t> probe(screen_buffer(1), screen_buffer(1) + SCREEN_BYTES);
    set_draw_target(previous);
    return probe;
}

// How well a drawn text stands out in a snapshot: the difference in
// brightness (0..255, from the snapshot's palette) between the colour
// under the text's glyphs, as `font` draws it from (x, y), and the
// commonest other colour of its box. -1 when the text draws nothing.
inline int text_contrast(const PalettePicture& shot, std::string_view text, int x, int y, FontDescriptor& font,
                         bool centred = false) {
    if (shot.pixels.size() != static_cast<std::size_t>(SCREEN_BYTES) || shot.palette.size() < 768) return -1;
    const std::vector<uint8_t> probe = text_probe(text, x, y, font, centred);
    int x1 = SCREEN_W, y1 = SCREEN_H, x2 = -1, y2 = -1;
    std::array<int, 256> ink{}, ground{};
    for (int i = 0; i < SCREEN_BYTES; ++i)
        if (probe[static_cast<std::size_t>(i)] == 255) {
            x1 = std::min(x1, i % SCREEN_W), x2 = std::max(x2, i % SCREEN_W);
            y1 = std::min(y1, i / SCREEN_W), y2 = std::max(y2, i / SCREEN_W);
            ++ink[shot.pixels[static_cast<std::size_t>(i)]];
        }
    if (x2 < 0) return -1;
    for (int yy = y1; yy <= y2; ++yy)
        for (int xx = x1; xx <= x2; ++xx) {
            const auto i = static_cast<std::size_t>(yy * SCREEN_W + xx);
            if (probe[i] != 255) ++ground[shot.pixels[i]];
        }
    const auto most = [](const std::array<int, 256>& n) {
        return static_cast<int>(std::max_element(n.begin(), n.end()) - n.begin());
    };
    const auto brightness = [&](int c) {
        const auto* rgb = &shot.palette[static_cast<std::size_t>(3 * c)];
        return (299 * rgb[0] + 587 * rgb[1] + 114 * rgb[2]) / 1000;
    };
    return std::abs(brightness(most(ink)) - brightness(most(ground)));
}

// How plain the ground of a drawn text is in a snapshot: the share, in per
// cent, of the other pixels of the text's box (as `font` draws it from
// (x, y)) whose brightness lies within `tolerance` of the commonest of them.
// A solid ground gives 100; a picture showing through a panel, with its
// edges and signs, gives less. -1 when the text draws nothing.
inline int text_ground_plainness(const PalettePicture& shot, std::string_view text, int x, int y, FontDescriptor& font,
                                 bool centred = false, int tolerance = 12) {
    if (shot.pixels.size() != static_cast<std::size_t>(SCREEN_BYTES) || shot.palette.size() < 768) return -1;
    const std::vector<uint8_t> probe = text_probe(text, x, y, font, centred);
    int x1 = SCREEN_W, y1 = SCREEN_H, x2 = -1, y2 = -1;
    for (int i = 0; i < SCREEN_BYTES; ++i)
        if (probe[static_cast<std::size_t>(i)] == 255) {
            x1 = std::min(x1, i % SCREEN_W), x2 = std::max(x2, i % SCREEN_W);
            y1 = std::min(y1, i / SCREEN_W), y2 = std::max(y2, i / SCREEN_W);
        }
    if (x2 < 0) return -1;
    std::array<int, 256> ground{};
    int total = 0;
    for (int yy = y1; yy <= y2; ++yy)
        for (int xx = x1; xx <= x2; ++xx) {
            const auto i = static_cast<std::size_t>(yy * SCREEN_W + xx);
            if (probe[i] != 255) ++ground[shot.pixels[i]], ++total;
        }
    if (total == 0) return 100;
    const auto brightness = [&](int c) {
        const auto* rgb = &shot.palette[static_cast<std::size_t>(3 * c)];
        return (299 * rgb[0] + 587 * rgb[1] + 114 * rgb[2]) / 1000;
    };
    const int common = static_cast<int>(std::max_element(ground.begin(), ground.end()) - ground.begin());
    int near = 0;
    for (int c = 0; c < 256; ++c)
        if (ground[static_cast<std::size_t>(c)] > 0 && std::abs(brightness(c) - brightness(common)) <= tolerance)
            near += ground[static_cast<std::size_t>(c)];
    return 100 * near / total;
}

}  // namespace vlm2::test
