// The five bitmap fonts: their descriptors, the loader (raw or packed files,
// widths computed from the glyphs for the proportional fonts), free_font and
// the current font. The text drawing functions build on these.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace vlm2 {

inline constexpr uint8_t FONT_PROPORTIONAL = 0x01;
inline constexpr uint8_t FONT_HAS_MAP = 0x02;
inline constexpr uint8_t FONT_HAS_WIDTHS = 0x04;
inline constexpr uint8_t FONT_ONE_BIT = 0x08;
inline constexpr uint8_t FONT_COMPUTE_WIDTHS = 0x10;
inline constexpr uint8_t FONT_LOAD_PACKED = 0x01;
inline constexpr int FONT_MAP_BYTES = 96;

struct FontDescriptor {
    const char* file_name;
    int32_t glyph_width;
    int32_t glyph_height;
    int32_t line_gap;
    int32_t glyph_count;
    uint8_t flags;
    uint8_t load_flags;
    const uint8_t* character_map;  // 224 entries: characters 32..255
    const uint8_t* width_table;    // an advance per glyph
    int16_t spacing;
    std::unique_ptr<uint8_t[]> file_data;
    const uint8_t* glyph_data;
    int32_t data_size;
    int16_t bytes_per_glyph;
    int16_t bytes_per_row;
    std::unique_ptr<uint8_t[]> computed_widths;
    const uint8_t* builtin_map;  // the compiled-in map the font uses when its file has none
};

// The characters 32..255 to glyph indices: the full map (space to "z" and
// the accented letters) and the capitals map (lower case drawn as capitals).
extern const std::array<uint8_t, 224> FULL_CHARACTER_MAP;
extern const std::array<uint8_t, 224> CAPITALS_CHARACTER_MAP;

// The five fonts of the game, in load order.
extern FontDescriptor newfont, smallfnt, bigfont, titlefnt, newfont8;

// Loads the font's file (true at once when already loaded); false when the
// file is missing, too short, or cannot be held in memory.
bool load_font(FontDescriptor& font);
// The same from bytes in memory (the file's whole content).
bool load_font_from_bytes(FontDescriptor& font, std::span<const uint8_t> bytes);
void free_font(FontDescriptor& font);
void select_font(FontDescriptor* font);
FontDescriptor* current_font();
// The glyph of a character and its advance in the current font's terms.
int32_t glyph_index(const FontDescriptor& font, uint8_t c);
int32_t glyph_advance(const FontDescriptor& font, int32_t glyph);
// The bytes the loader reads for the font (maps, widths and glyphs).
int32_t font_data_size(const FontDescriptor& font);

}  // namespace vlm2
