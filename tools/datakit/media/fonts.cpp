// Font rendering. Glyphs are taken from FreeType with monochrome hinting (or
// from bitmap strikes), placed on a common baseline in the cell, and written
// row by row: 1-bit glyphs in whole 16-bit words, most significant bit first;
// 8-bit glyphs as palette indices with 0 transparent.
#include "fonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>
#include <string>

#include "canvas.h"
#include "palettes.h"

namespace vlm2::media {

const FontSpec FONT_SPECS[5] = {
    {"newfont.bit", 16, 13, 117, true, false, 2, false},  {"smallfnt.bit", 6, 6, 85, true, true, 0, true},
    {"bigfont.bit", 12, 24, 85, true, true, 0, true},     {"titlefnt.bit", 16, 16, 117, false, false, 1, false},
    {"newfont8.bit", 16, 10, 117, true, false, 1, false},
};

namespace {

constexpr char32_t CURRENCY = 0xE000;  // stands for the edition's money sign

// Full map glyphs 91..116 in glyph order.
constexpr char32_t FULL_ACCENTS[26] = {U'ä', U'Ä', U'ö', U'Ö', U'ü', U'Ü', U'ß', U'à', U'á', U'è', U'é', U'ê', U'ç',
                                       U'Ç', U'â', U'î', U'ï', U'ô', U'ë', U'ò', U'ó', U'ì', U'û', U'ù', U'í', U'ú'};
// Capitals map glyphs 59..84: the accented letters shown as capitals. Glyphs
// 59..63 also serve "[", "\", "]", "^" and "_", which the capitals fonts give up
// for the German capitals.
constexpr char32_t CAPITAL_ACCENTS[26] = {U'Ä', U'Ä', U'Ö', U'Ö', U'Ü', U'Ü', U'ß', U'À', U'Á', U'È', U'É', U'Ê', U'Ç',
                                          U'Ç', U'Â', U'Î', U'Ï', U'Ô', U'Ë', U'Ò', U'Ó', U'Ì', U'Û', U'Ù', U'Í', U'Ú'};

struct Glyph {
    Canvas ink;    // 1 = ink
    int left = 0;  // bearing from the pen position
    int top = 0;   // rows above the baseline
};

class Face {
public:
    Face(FT_Library lib, const std::string& path, int pixels) : pixels_(pixels) {
        if (FT_New_Face(lib, path.c_str(), 0, &face_) != 0) {
            face_ = nullptr;
            return;
        }
        if (FT_IS_SCALABLE(face_)) {
            FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixels));
        } else {
            FT_Select_Size(face_, 0);
        }
        FT_Select_Charmap(face_, FT_ENCODING_UNICODE);
    }
    ~Face() {
        if (face_) FT_Done_Face(face_);
    }
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;
    bool ok() const { return face_ != nullptr; }
    bool has(char32_t ch) const { return FT_Get_Char_Index(face_, ch) != 0; }

    // A glyph that reaches above the cell (an accent on a capital) is drawn
    // from a slightly smaller size until it fits, rather than losing its accent.
    Glyph render_fitting(char32_t ch, int rows_above_baseline) {
        Glyph g = render(ch);
        if (!FT_IS_SCALABLE(face_)) return g;
        for (int smaller = pixels_ - 1; g.top > rows_above_baseline && smaller >= pixels_ - 3; --smaller) {
            FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(smaller));
            g = render(ch);
        }
        FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixels_));
        return g;
    }

    Glyph render(char32_t ch) const {
        Glyph g;
        if (FT_Load_Char(face_, ch, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) != 0) return g;
        const FT_Bitmap& bm = face_->glyph->bitmap;
        g.ink = Canvas(static_cast<int>(bm.width), static_cast<int>(bm.rows));
        for (int y = 0; y < static_cast<int>(bm.rows); ++y)
            for (int x = 0; x < static_cast<int>(bm.width); ++x) {
                const unsigned char* row = bm.buffer + y * bm.pitch;
                const bool on =
                    bm.pixel_mode == FT_PIXEL_MODE_MONO ? (row[x >> 3] >> (7 - (x & 7))) & 1 : row[x] >= 128;
                if (on) g.ink.put(x, y, 1);
            }
        g.left = face_->glyph->bitmap_left;
        g.top = face_->glyph->bitmap_top;
        return g;
    }

private:
    FT_Face face_ = nullptr;
    int pixels_;
};

// An "F" with a bar through its stem: the franc sign for faces without one.
Glyph franc_from(const Face& face) {
    Glyph g = face.render(U'F');
    if (g.ink.width == 0) return g;
    // Find the stem (leftmost inked column) and put the bar two thirds down.
    int stem = 0;
    for (int x = 0; x < g.ink.width; ++x) {
        bool any = false;
        for (int y = 0; y < g.ink.height; ++y) any = any || g.ink.at(x, y);
        if (any) {
            stem = x;
            break;
        }
    }
    Canvas wider(g.ink.width + 1, g.ink.height);
    wider.blit(g.ink, 1, 0, true);
    const int bar = g.ink.height * 3 / 4;
    wider.hline(stem, std::min(stem + 3, wider.width - 1), bar, 1);
    g.ink = wider;
    g.left -= 1;
    return g;
}

// The Deutsche Mark sign, drawn by hand as a narrow "DM" ligature (the D's
// bowl closes on the M's first stem) so that it takes about the room of the
// pound and franc signs: money columns are laid out for a one-character
// sign. Each style is its top rows, a middle row repeated and its bottom
// rows, stretched to the face's capital height.
struct DmStyle {
    std::vector<const char*> top;
    const char* middle;
    std::vector<const char*> bottom;
};

const DmStyle DM_NARROW = {{"##.#...#", "#.###.##", "#..#.#.#"}, "#..#...#", {"#.##...#", "##.#...#"}};
// For the 12-pixel cells of the fixed headline font: bold strokes, the D's
// bowl on the M's first stem as well.
const DmStyle DM_BIG = {{"####.##...##", "########.###", "##..########", "##...##.#.##"},
                        "##...##...##",
                        {"##..###...##", "#######...##", "####.##...##"}};
// The 6 x 6 font's sign: no face is small enough.
const DmStyle DM_TINY = {{"##.#.#", "#.####"}, "#.##.#", {"##.#.#"}};

Glyph dm_glyph(const DmStyle& style, int height) {
    const int fixed = static_cast<int>(style.top.size() + style.bottom.size());
    height = std::max(height, fixed + 1);
    Glyph g;
    g.ink = Canvas(static_cast<int>(std::char_traits<char>::length(style.middle)), height);
    for (int y = 0; y < height; ++y) {
        const int from_bottom = height - 1 - y;
        const char* row = y < static_cast<int>(style.top.size()) ? style.top[static_cast<std::size_t>(y)]
                          : from_bottom < static_cast<int>(style.bottom.size())
                              ? style.bottom[style.bottom.size() - 1 - static_cast<std::size_t>(from_bottom)]
                              : style.middle;
        for (int x = 0; x < g.ink.width; ++x)
            if (row[x] == '#') g.ink.put(x, y, 1);
    }
    g.top = height;
    return g;
}

// The money sign of the edition for font f, sized by the face's "D".
Glyph currency_glyph(const Face& face, int f, char edition) {
    if (edition == 'f') return face.has(0x20A3) ? face.render(0x20A3) : franc_from(face);
    if (edition != 'g') return face.render(U'£');
    if (f == 1) return dm_glyph(DM_TINY, 5);
    const Glyph d = face.render(U'D');
    const DmStyle& style = f == 2 ? DM_BIG : DM_NARROW;
    return dm_glyph(style, d.top);
}

// Places a glyph in the cell: proportional fonts start the ink at column 0
// (their advance is measured from the ink), fixed ones keep the bearing.
Canvas place(const Glyph& g, int cell_w, int cell_h, int baseline, bool proportional) {
    Canvas cell(cell_w, cell_h);
    int x0 = g.left;
    if (proportional) {
        int first = g.ink.width;
        for (int x = 0; x < g.ink.width && first == g.ink.width; ++x)
            for (int y = 0; y < g.ink.height; ++y)
                if (g.ink.at(x, y)) {
                    first = x;
                    break;
                }
        x0 = -first;
    }
    int y0 = baseline - g.top;
    // A glyph taller than the cell (an accent on a capital) keeps its bottom
    // rows on the baseline and loses its topmost rows; one hanging below
    // the cell is moved up when there is room above.
    if (y0 + g.ink.height > cell_h && y0 > 0) y0 = std::max(0, cell_h - g.ink.height);
    cell.blit(g.ink, x0, y0, true);
    return cell;
}

std::vector<std::uint8_t> one_bit_bytes(const std::vector<Canvas>& cells, int cell_w) {
    const int row_bytes = ((cell_w - 1) / 16) * 2 + 2;
    std::vector<std::uint8_t> out;
    for (const Canvas& c : cells)
        for (int y = 0; y < c.height; ++y)
            for (int b = 0; b < row_bytes; ++b) {
                std::uint8_t v = 0;
                for (int bit = 0; bit < 8; ++bit)
                    if (c.at(b * 8 + bit, y)) v |= static_cast<std::uint8_t>(0x80 >> bit);
                out.push_back(v);
            }
    return out;
}

// Title glyphs: a gold body shaded top to bottom with a dark outline, drop
// shadow to the lower right.
Canvas colour_title(const Canvas& mask) {
    Canvas out(mask.width, mask.height);
    auto ink = [&](int x, int y) { return mask.at(x, y) != 0; };
    for (int y = 0; y < mask.height; ++y)
        for (int x = 0; x < mask.width; ++x) {
            if (ink(x, y)) {
                const int shade = std::min(10, y * 11 / mask.height);
                out.put(x, y, static_cast<std::uint8_t>(col::GOLD + shade));
            } else if (ink(x - 1, y - 1)) {
                out.put(x, y, col::INK);
            } else if (ink(x - 1, y) || ink(x + 1, y) || ink(x, y - 1) || ink(x, y + 1)) {
                out.put(x, y, 78);  // dark brown rim
            }
        }
    return out;
}

}  // namespace

char32_t glyph_character(bool capitals_map, int glyph) {
    if (glyph == 32) return CURRENCY;
    if (capitals_map) {
        if (glyph >= 59 && glyph <= 84) return CAPITAL_ACCENTS[glyph - 59];
        return static_cast<char32_t>(32 + glyph);
    }
    if (glyph <= 90) return static_cast<char32_t>(32 + glyph);
    return FULL_ACCENTS[glyph - 91];
}

std::vector<std::vector<std::uint8_t>> render_fonts(const FontSources& src, char edition) {
    FT_Library lib;
    if (FT_Init_FreeType(&lib) != 0) {
        std::fprintf(stderr, "datakit-media: FreeType did not start\n");
        return {};
    }
    std::vector<std::vector<std::uint8_t>> files;
    struct Source {
        const std::string* path;
        int pixels;
        int baseline;
    };
    // newfont, smallfnt, bigfont, titlefnt (rendered without its outline, which
    // is added round it), newfont8.
    const Source sources[5] = {
        {&src.sans_bold, 11, 10}, {&src.small_fixed, 6, 5}, {&src.big_fixed, 20, 19},
        {&src.sans_bold, 12, 12}, {&src.sans, 9, 8},
    };
    bool failed = false;
    {
        for (int f = 0; f < 5 && !failed; ++f) {
            const FontSpec& layout = FONT_SPECS[f];
            Face face(lib, *sources[f].path, sources[f].pixels);
            if (!face.ok()) {
                std::fprintf(stderr, "datakit-media: cannot open the font face %s\n", sources[f].path->c_str());
                failed = true;
                break;
            }
            const bool proportional = !layout.capitals_map;
            // The title font leaves a pixel for the outline on each side.
            const int pad = layout.one_bit ? 0 : 1;
            std::vector<Canvas> cells;
            for (int g = 0; g < layout.glyph_count; ++g) {
                const char32_t ch = glyph_character(layout.capitals_map, g);
                Glyph glyph;
                if (ch == CURRENCY) {
                    glyph = currency_glyph(face, f, edition);
                } else if (ch != U' ') {
                    glyph = face.render_fitting(ch, sources[f].baseline);
                }
                Canvas cell = place(glyph, layout.cell_width - 2 * pad, layout.cell_height - 2 * pad,
                                    sources[f].baseline - pad, proportional);
                if (!layout.one_bit) {
                    Canvas padded(layout.cell_width, layout.cell_height);
                    padded.blit(cell, pad, pad, true);
                    cell = colour_title(padded);
                }
                cells.push_back(cell);
            }
            if (layout.one_bit) {
                files.push_back(one_bit_bytes(cells, layout.cell_width));
            } else {
                std::vector<std::uint8_t> bytes;
                for (const Canvas& c : cells) bytes.insert(bytes.end(), c.pixels.begin(), c.pixels.end());
                files.push_back(bytes);
            }
        }
    }
    FT_Done_FreeType(lib);
    if (failed) return {};
    return files;
}

}  // namespace vlm2::media
