// The five bitmap fonts, rendered from free outline and bitmap fonts through
// FreeType into the game's 1-bit and 8-bit glyph formats.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vlm2::media {

struct FontSpec {
    const char* file_name;
    int cell_width;
    int cell_height;
    int glyph_count;
    bool one_bit;       // else 8-bit colour glyphs
    bool capitals_map;  // else the full map
    int spacing;
    bool packed;  // the game expects the file packed
};

extern const FontSpec FONT_SPECS[5];

// Where the source faces live; given by the build.
struct FontSources {
    std::string sans;         // DejaVu Sans
    std::string sans_bold;    // DejaVu Sans Bold
    std::string small_fixed;  // misc-fixed 4x6
    std::string big_fixed;    // DejaVu Sans Mono Bold: 12 pixels a character at 20
};

// The raw (unpacked) bytes of each font file for the edition's currency sign
// ('e' pound, 'f' franc, 'g' Deutsche Mark). Empty vector on failure, with a
// message on stderr.
std::vector<std::vector<std::uint8_t>> render_fonts(const FontSources& src, char edition);

// Glyph index -> the Unicode character it shows (glyph 32 shows the currency sign).
char32_t glyph_character(bool capitals_map, int glyph);

}  // namespace vlm2::media
