// The eight palettes of all.pal and the colour indices the pictures, sprites
// and glyphs of the data kit draw with.
//
// Indices 0..95 are the interface block: the same colours in every palette, so
// the toolkit's fixed indices (text, panel edges, frames, amounts) and the
// pointer, the interface sprites and the title font look alike in every room.
// Indices 96..255 are ten ramps of sixteen shades, dark to light, whose hues
// suit each room; palette 5's first ramp (96..111) is replaced by the kit
// colours during a match.
#pragma once

#include <array>
#include <cstdint>

namespace vlm2::media {

inline constexpr int PALETTE_COUNT = 8;
inline constexpr int PALETTE_BYTES = 768;
using Palette = std::array<std::uint8_t, PALETTE_BYTES>;  // 6-bit DAC values

namespace col {
inline constexpr std::uint8_t BLACK = 0;       // transparent in sprites and 8-bit glyphs
inline constexpr std::uint8_t EDGE_LIGHT = 3;  // panel edge top/left, first line of a rule
inline constexpr std::uint8_t MARK_DARK = 5;   // framed-box corner marks
inline constexpr std::uint8_t MARK_MID = 6;
inline constexpr std::uint8_t EDGE_DARK = 7;    // panel edge bottom/right
inline constexpr std::uint8_t RULE_DARK = 10;   // second line of a rule, list highlight bar
inline constexpr std::uint8_t CURSOR_BAR = 11;  // the bar under a list's cursor row
inline constexpr std::uint8_t WHITE = 15;
inline constexpr std::uint8_t HIGHLIGHT = 16;  // highlighted text, the selected bar of a graph
inline constexpr std::uint8_t NEGATIVE = 17;   // expenditure, the other bars of a graph
inline constexpr std::uint8_t BOX_FILL = 23;   // framed box
inline constexpr std::uint8_t BOX_SHADOW = 26;
inline constexpr std::uint8_t BOX_OUTLINE = 30;
inline constexpr std::uint8_t MARK_LIGHT = 31;
inline constexpr std::uint8_t GOLD = 32;  // 32..43: gold ramp, light to dark (title font)
inline constexpr std::uint8_t BOX_LIGHT = 44;
inline constexpr std::uint8_t TEXT = 48;  // standard dialog and button text
inline constexpr std::uint8_t FRAME_OUTER = 50;
inline constexpr std::uint8_t DIM = 54;          // dimmed text
inline constexpr std::uint8_t TAKEN = 55;        // a club already taken
inline constexpr std::uint8_t UNAVAILABLE = 59;  // tooltip of an unavailable icon
inline constexpr std::uint8_t POSITIVE = 60;     // income
inline constexpr std::uint8_t STEEL = 64;        // 64..73: blue-steel ramp, dark to light (buttons, icons)
inline constexpr std::uint8_t FRAME_INNER = 74;
inline constexpr std::uint8_t SHADOW = 79;  // panel shadow, rules under headings
inline constexpr std::uint8_t GREY = 80;    // 80..95: neutral grey ramp, dark to light
inline constexpr std::uint8_t RED = 18;
inline constexpr std::uint8_t RED_DARK = 19;
inline constexpr std::uint8_t GREEN = 20;
inline constexpr std::uint8_t GREEN_DARK = 21;
inline constexpr std::uint8_t BLUE = 22;
inline constexpr std::uint8_t BLUE_LIGHT = 24;
inline constexpr std::uint8_t ORANGE = 25;
inline constexpr std::uint8_t YELLOW = 27;
inline constexpr std::uint8_t SKIN = 28;
inline constexpr std::uint8_t BROWN = 29;
inline constexpr std::uint8_t PAPER = 12;  // off-white paper
inline constexpr std::uint8_t PAPER_DARK = 13;
inline constexpr std::uint8_t INK = 1;  // near-black outline for sprites
inline constexpr std::uint8_t DARK = 2;
// Room ramps: ramp r (0..9) shade s (0 dark .. 15 light).
constexpr std::uint8_t ramp(int r, int s) { return static_cast<std::uint8_t>(96 + 16 * r + s); }
inline constexpr int RAMP_GRASS = 0, RAMP_SKY = 1, RAMP_STONE = 2, RAMP_NIGHT = 3, RAMP_FLOOD = 4;
}  // namespace col

std::array<Palette, PALETTE_COUNT> build_palettes();

}  // namespace vlm2::media
