// contact-sheet: a PNG showing an edition's palettes, the glyphs of its five
// fonts, every frame of tools.bit and pointer.spr, the title picture, the
// room pictures and sheets, and the match pictures and every pitch.spr frame
// (in palette 5 with a red and white home kit and a blue and yellow away
// kit written in), read back from the files the data kit wrote.
//
//   contact-sheet --game build/game/e --out sheet.png

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "admin/shop_art.h"
#include "match/view/pitch_sheet.h"
#include "platform/png_writer.h"
#include "setup/ground_tiles.h"
#include "setup/packed_files.h"
#include "shell/toolkit/room_art.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A file that cannot be opened gives an empty vector, just as an empty file does, so callers tell
// success from failure by the size they get back.
Bytes read_all(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The three bytes must stay packed with no padding, since main hands the whole pixel vector to the
// PNG writer as raw RGB bytes.
struct Rgb {
    std::uint8_t r, g, b;
};

// A canvas stored row by row, starting out dark grey. All drawing goes through put, which drops
// pixels outside the edges, so callers may draw past the right or bottom without checking.
// Changing w after construction would scramble the rows, while lowering h only cuts off the tail.
struct Sheet {
    int w, h;
    std::vector<Rgb> px;
    Sheet(int width, int height) : w(width), h(height), px(static_cast<std::size_t>(width) * height, Rgb{28, 30, 36}) {}
    void put(int x, int y, Rgb c) {
        if (x >= 0 && y >= 0 && x < w && y < h) px[static_cast<std::size_t>(y) * w + x] = c;
    }
    // Both corners are inclusive, so a block n pixels wide ends at x1 + n - 1, and a second corner
    // left of or above the first paints nothing.
    void fill(int x1, int y1, int x2, int y2, Rgb c) {
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) put(x, y, c);
    }
};

// A palette is 768 bytes, three for each of 256 colours, so palette 5 starts at byte 3840. There
// is no bounds check here: pal must hold the palette asked for, which main ensures by insisting on
// 6144 bytes, or eight palettes.
Rgb dac(const Bytes& pal, int palette, int index) {
    auto v = [&](int k) {
        // Components hold six bits. Copying the top two bits into the low end stretches them over
        // the full range: 63 becomes 252 | 3 = 255 and 32 becomes 128 | 2 = 130, where a plain
        // shift would stop at 252.
        const std::uint8_t c = pal[static_cast<std::size_t>(palette) * 768 + index * 3 + k] & 63;
        return static_cast<std::uint8_t>((c << 2) | (c >> 4));
    };
    return {v(0), v(1), v(2)};
}

// An indexed image drawn at a scale; index 0 shown as a checker when transparent.
void draw_indexed(Sheet& s, const std::uint8_t* pixels, int w, int h, int x0, int y0, int scale, const Bytes& pal,
                  int palette, bool transparent) {
    // The caller must have made sure that w * h bytes can be read from pixels, because nothing
    // here knows the buffer's length.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint8_t c = pixels[y * w + x];
            Rgb rgb = dac(pal, palette, c);
            // The parity is taken in source pixels, so at scale 2 each checker square is 2 x 2 on
            // the sheet and single transparent pixels can be counted.
            if (transparent && c == 0) rgb = ((x + y) & 1) ? Rgb{70, 70, 78} : Rgb{90, 90, 98};
            // The - 1 allows for fill's inclusive corners: at scale 2, source column 3 covers x0 +
            // 6 and x0 + 7, and column 4 starts right after it.
            s.fill(x0 + x * scale, y0 + y * scale, x0 + (x + 1) * scale - 1, y0 + (y + 1) * scale - 1, rgb);
        }
}

// One font file and the cell layout needed to read it, as the file has no header. Glyphs lie back
// to back in index order, either as one-bit rows or as one palette index per pixel. The capitals
// flag selects both the shorter character map and a fixed advance.
struct Font {
    Bytes data;
    int w, h, count;
    bool one_bit, capitals;
    int spacing;
    // One-bit rows are padded to whole 16-bit words: a width of 6 or 16 takes 2 bytes and a width
    // of 17 would take 4.
    int row_bytes() const { return ((w - 1) / 16) * 2 + 2; }
    int glyph_bytes() const { return one_bit ? row_bytes() * h : w * h; }
    // The most significant bit is the leftmost pixel, so x = 0 tests bit 7 of the row's first
    // byte. Positions past the end of the data count as blank, which lets a short or empty font be
    // drawn without reading outside it.
    bool ink(int g, int x, int y) const {
        const std::size_t at = static_cast<std::size_t>(g) * glyph_bytes() + y * row_bytes() + x / 8;
        return at < data.size() && ((data[at] >> (7 - (x & 7))) & 1);
    }
    std::uint8_t colour(int g, int x, int y) const {
        const std::size_t at = static_cast<std::size_t>(g) * glyph_bytes() + y * w + x;
        return at < data.size() ? data[at] : 0;
    }
    // Characters without a glyph fall back to glyph 0, the space. The parameter is unsigned so
    // that bytes from 0x80 up do not turn negative and pass for control codes. They also give 0
    // here, and main maps the accents itself.
    int glyph_of(unsigned char c) const {
        if (c < 32) return 0;
        if (!capitals) return c <= 122 ? c - 32 : 0;
        // Lower case shares the capitals' glyphs: 'a' gives 33, the same as 'A' (65 - 32).
        if (c >= 'a' && c <= 'z') return c - 'a' + 33;
        return c <= 95 ? c - 32 : 0;
    }
    // The width the game computes: rightmost ink + 1 + spacing; blank: spacing + 1 (or + 2 for 8-bit).
    int advance(int g) const {
        if (capitals) return w;
        int extent = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (one_bit ? ink(g, x, y) : colour(g, x, y) != 0) extent = std::max(extent, x + 1);
        // With spacing 2, a glyph whose last inked column is 6 has extent 7 and advances 9. A
        // blank one-bit glyph in that font advances 3, so spaces do not collapse.
        return extent == 0 ? spacing + (one_bit ? 1 : 2) : extent + spacing;
    }
};

// Only inked pixels are painted, so whatever lies behind the glyph shows through. The ink colour
// applies to one-bit fonts alone; 8-bit glyphs take their colours from palette 7.
void draw_glyph(Sheet& s, const Font& f, int g, int x0, int y0, int scale, Rgb ink, const Bytes& pal) {
    for (int y = 0; y < f.h; ++y)
        for (int x = 0; x < f.w; ++x) {
            if (f.one_bit) {
                if (f.ink(g, x, y))
                    s.fill(x0 + x * scale, y0 + y * scale, x0 + (x + 1) * scale - 1, y0 + (y + 1) * scale - 1, ink);
            } else if (const std::uint8_t c = f.colour(g, x, y)) {
                s.fill(x0 + x * scale, y0 + y * scale, x0 + (x + 1) * scale - 1, y0 + (y + 1) * scale - 1,
                       dac(pal, 7, c));
            }
        }
}

// The point x, y is the top left of the first cell, not a baseline. The advance is measured in
// font pixels and so is multiplied by the scale. The result is the pen position after the last
// character.
int draw_text(Sheet& s, const Font& f, const std::string& text, int x, int y, int scale, Rgb ink, const Bytes& pal) {
    for (unsigned char c : text) {
        const int g = f.glyph_of(c);
        draw_glyph(s, f, g, x, y, scale, ink, pal);
        x += f.advance(g) * scale;
    }
    return x;
}

// A file read whole, unpacked when it is packed.
Bytes read_unpacked(const std::string& path, std::size_t size) {
    // The size argument is the expected unpacked length and matters only for packed files; a plain
    // file comes back at its own length. An absent file is empty and leaves by the early return.
    Bytes raw = read_all(path);
    if (raw.size() < 3 || std::memcmp(raw.data(), "PAK", 3) != 0) return raw;
    Bytes out(size);
    vlm2::set_packed_stream(nullptr);
    std::FILE* fp = std::fopen(path.c_str(), "rb");
    const std::size_t n = fp ? vlm2::unpack_pak_stream(fp, std::as_writable_bytes(std::span(out))) : 0;
    if (fp) std::fclose(fp);
    vlm2::set_packed_stream(nullptr);  // a later file may get the same FILE address
    // Cutting the buffer to the count the decoder returned keeps a short decode visible to
    // callers, who compare the size before they draw.
    out.resize(n);
    return out;
}

// Every frame of a room sheet in the room's palette, laid out in rows.
template <std::size_t N>
int draw_room_sheet(Sheet& s, const Bytes& sheet, const std::array<vlm2::RoomSheetGroup, N>& groups, int y,
                    const Bytes& pal, int palette) {
    // Frames have no index in the file, so the offset is the running sum of the sizes before it.
    // The groups must therefore be listed in file order with exact sizes, or every later frame is
    // drawn from the wrong place.
    std::size_t at = 0;
    int x = 10, row_h = 0;
    for (const vlm2::RoomSheetGroup& g : groups)
        for (int k = 0; k < g.frames; ++k) {
            const std::size_t bytes = static_cast<std::size_t>(g.width) * g.height;
            // A short file ends the layout at its first incomplete frame. For an empty file this
            // returns y unchanged.
            if (at + bytes > sheet.size()) return y + row_h;
            // The limit of 1390 leaves a 10-pixel margin on the 1400-pixel sheet. The row height
            // restarts with each row, so one tall frame does not stretch the rows after it.
            if (x + g.width > 1390) {
                x = 10;
                y += row_h + 6;
                row_h = 0;
            }
            draw_indexed(s, &sheet[at], g.width, g.height, x, y, 1, pal, palette, g.flags & 1);
            at += bytes;
            x += g.width + 6;
            row_h = std::max(row_h, static_cast<int>(g.height));
        }
    return y + row_h + 10;
}

}  // namespace

// Everything is drawn downwards from one cursor, y: each section prints its label there, draws,
// then moves y past itself. A new section has only to advance y by its own height. The exit code
// is 2 for bad usage and 1 for unusable input or a failed write.
int main(int argc, char** argv) {
    std::string game, out;
    // Arguments are taken in pairs. Unknown pairs and a lone last argument are passed over, and a
    // repeated option keeps its last value.
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--game"))
            game = argv[i + 1];
        else if (!std::strcmp(argv[i], "--out"))
            out = argv[i + 1];
    }
    if (game.empty() || out.empty()) {
        std::fprintf(stderr, "usage: contact-sheet --game DIR --out FILE.png\n");
        return 2;
    }
    const Bytes pal = read_all(game + "/all.pal");
    const Bytes tools = read_all(game + "/tools.bit");
    const Bytes pointer = read_all(game + "/pointer.spr");
    const Bytes title = read_all(game + "/start.pic");
    // The order must match the fonts array below, because the unpacking loop reopens each file by
    // the same index.
    const char* font_names[5] = {"newfont.bit", "smallfnt.bit", "bigfont.bit", "titlefnt.bit", "newfont8.bit"};
    // The cell sizes, glyph counts, flags and spacings repeat FONT_SPECS in fonts.cpp. A change
    // there has to be made here too, or glyphs are cut at the wrong offsets.
    Font fonts[5] = {
        {read_all(game + "/newfont.bit"), 16, 13, 117, true, false, 2},
        {read_all(game + "/smallfnt.bit"), 6, 6, 85, true, true, 0},
        {read_all(game + "/bigfont.bit"), 12, 24, 85, true, true, 0},
        {read_all(game + "/titlefnt.bit"), 16, 16, 117, false, false, 1},
        {read_all(game + "/newfont8.bit"), 16, 10, 117, true, false, 1},
    };
    // Packed fonts are unpacked with the game's own decoder.
    for (int k = 0; k < 5; ++k) {
        Font& f = fonts[k];
        if (f.data.size() < 3 || std::memcmp(f.data.data(), "PAK", 3)) continue;
        // The unpacked length follows from the layout: newfont.bit takes 26 bytes a glyph, so 117
        // glyphs need 3042.
        Bytes unpacked(static_cast<std::size_t>(f.glyph_bytes()) * f.count);
        std::FILE* fp = std::fopen((game + "/" + font_names[k]).c_str(), "rb");
        const std::size_t n = fp ? vlm2::unpack_pak_stream(fp, std::as_writable_bytes(std::span(unpacked))) : 0;
        if (fp) std::fclose(fp);
        vlm2::set_packed_stream(nullptr);  // the next file may get the same FILE address
        unpacked.resize(n);
        f.data = unpacked;
    }
    // These exact sizes are what allow the unchecked indexing further down: 8 palettes of 768
    // bytes, the sum of the tools.bit groups, 19 pointer frames of 256 bytes and a 640 x 480
    // picture. Fonts are left out, since an empty one is handled where it is drawn.
    if (pal.size() != 6144 || tools.size() != 59160 || pointer.size() != 4864 || title.size() != 307200) {
        std::fprintf(stderr, "contact-sheet: %s lacks a file or has one of the wrong size\n", game.c_str());
        return 1;
    }
    // The height is working room only; the sheet is cut to the final y before it is written.
    Sheet s(1400, 11000);
    const Rgb white{235, 235, 235}, gold{240, 200, 80};
    const Font& label = fonts[4];
    int y = 10;
    // Palettes, 16 x 16 swatches of 8 pixels.
    draw_text(
        s, label,
        "all.pal: palettes 0 bank, 1 changing room, 2 chairman, 3 main screen, 4 office, 5 match, 6 and 7 front end",
        10, y, 1, gold, pal);
    y += 16;
    for (int p = 0; p < 8; ++p)
        for (int i = 0; i < 256; ++i) {
            // Each palette is 16 columns of 10 pixels plus a gap of 12. Index 37 lands in column 5
            // of row 2.
            const int x0 = 10 + p * 172 + (i % 16) * 10, y0 = y + (i / 16) * 10;
            s.fill(x0, y0, x0 + 8, y0 + 8, dac(pal, p, i));
        }
    y += 170;
    // Fonts: every glyph at twice the size, then a sample line at its own size.
    const char* sample =
        "Transfer @1,250,000 - M\x81ller, Se\xa4or, Bj\x94rk 3:1 (0-0) \x84\x8e\x94\x99\x81\x9a\xe1 "
        "\x82\x8a\x88\x87\x80";
    for (int f = 0; f < 5; ++f) {
        const Font& font = fonts[f];
        draw_text(s, label, font_names[f], 10, y, 1, gold, pal);
        y += 14;
        if (font.data.empty()) {
            draw_text(s, label, "(packed)", 10, y, 1, white, pal);
            y += 16;
            continue;
        }
        const int scale = font.h > 16 ? 1 : 2;
        const int cellw = font.w * scale + 4, cellh = font.h * scale + 4;
        // For newfont.bit the cells are 36 pixels wide, so 38 fit in a row and the 117 glyphs take
        // 4 rows, which the rounded-up division below also gives.
        const int per_row = (1400 - 20) / cellw;
        for (int g = 0; g < font.count; ++g) {
            const int x0 = 10 + (g % per_row) * cellw, y0 = y + (g / per_row) * cellh;
            // The backdrop marks the full cell, so blank glyphs and the empty margins round the
            // ink can be seen.
            s.fill(x0, y0, x0 + font.w * scale - 1, y0 + font.h * scale - 1, Rgb{16, 18, 40});
            draw_glyph(s, font, g, x0, y0, scale, white, pal);
        }
        y += ((font.count + per_row - 1) / per_row) * cellh + 4;
        // The sample uses the game's mapping of code page 437 only for the full map fonts.
        std::string text = sample;
        if (font.capitals) text = "TRANSFER @1,250,000 - HEADLINES 3:1 (0-0)";
        if (!font.capitals) {
            // Full map glyphs for the accents: translate here as the game's map does.
            static const int ACC[][2] = {{0x84, 91},  {0x8e, 92},  {0x94, 93},  {0x99, 94},  {0x81, 95},
                                         {0x9a, 96},  {0xe1, 97},  {0x85, 98},  {0xa0, 99},  {0x8a, 100},
                                         {0x82, 101}, {0x88, 102}, {0x87, 103}, {0x80, 104}, {0xa4, 0}};
            int x = 10;
            for (unsigned char c : text) {
                // The '@' in the sample gives glyph 32, where fonts.cpp puts the edition's money
                // sign.
                int g = font.glyph_of(c);
                if (c >= 0x80) {
                    // Codes missing from the table stay blank. 0x81 finds glyph 95, which is ü in
                    // the full map of fonts.cpp.
                    g = 0;
                    for (const auto& a : ACC)
                        if (a[0] == c) g = a[1];
                }
                draw_glyph(s, font, g, x, y, 1, white, pal);
                x += font.advance(g);
            }
        } else {
            draw_text(s, font, text, 10, y, 1, white, pal);
        }
        y += font.h + 8;
    }
    // tools.bit frames at twice the size, in palette 3.
    draw_text(s, label, "tools.bit: frames 0..89 (palette 3)", 10, y, 1, gold, pal);
    y += 14;
    struct G {
        int w, h, n;
    };
    // Width, height and frame count in file order. The counts add up to 90 and the pixel sizes to
    // 59160, the length checked above, so the loop ends exactly at the end of the data.
    const G groups[15] = {{26, 26, 14}, {14, 16, 2}, {8, 14, 2},   {16, 15, 1}, {20, 8, 1},
                          {28, 8, 1},   {16, 15, 1}, {20, 8, 1},   {28, 8, 1},  {16, 15, 2},
                          {14, 16, 2},  {8, 23, 18}, {192, 64, 2}, {8, 19, 18}, {26, 26, 24}};
    std::size_t at = 0;
    int x = 10, row_h = 0;
    for (const G& g : groups)
        for (int k = 0; k < g.n; ++k) {
            const int sc = g.w > 100 ? 1 : 2;
            if (x + g.w * sc > 1390) {
                x = 10;
                y += row_h + 6;
                row_h = 0;
            }
            draw_indexed(s, &tools[at], g.w, g.h, x, y, sc, pal, 3, false);
            at += static_cast<std::size_t>(g.w) * g.h;
            // The 23 and 19 pixel high frames are bar pieces in sets of three, drawn touching each
            // other with a gap only after the third.
            x += g.w * sc + (g.h == 23 || g.h == 19 ? (k % 3 == 2 ? 8 : 0) : 6);
            row_h = std::max(row_h, g.h * sc);
        }
    y += row_h + 10;
    // Buttons assembled from the bar pieces, as the toolkit builds them.
    for (int style = 0; style < 9; ++style) {
        const int first = 28 + 3 * style, h = 23;
        for (int piece = 0; piece < 8; ++piece) {
            const int frame = first + (piece == 0 ? 0 : piece == 7 ? 2 : 1);
            draw_indexed(s, &tools[15624 - 18 * 184 + (frame - 28) * 184], 8, h, 10 + style * 80 + piece * 8, y, 1, pal,
                         3, false);
        }
    }
    // The 19-pixel pieces begin at byte 40200 with frame 48 and take 152 bytes each. Style 2
    // starts at frame 54, byte 41112. Its first piece is the left end, its third the right end,
    // and the middle one is repeated six times to make a bar 64 pixels wide.
    for (int style = 0; style < 6; ++style) {
        const int first = 48 + 3 * style;
        for (int piece = 0; piece < 8; ++piece) {
            const int frame = first + (piece == 0 ? 0 : piece == 7 ? 2 : 1);
            draw_indexed(s, &tools[40200 + (frame - 48) * 152], 8, 19, 10 + 720 + style * 80 + piece * 8, y + 2, 1, pal,
                         3, false);
        }
    }
    y += 34;
    // Pointer frames at three times the size.
    draw_text(s, label, "pointer.spr: frames 0..18", 10, y, 1, gold, pal);
    y += 14;
    // A frame is 48 pixels wide at this scale, so a step of 56 leaves 8 between frames.
    for (int k = 0; k < 19; ++k) draw_indexed(s, &pointer[k * 256], 16, 16, 10 + k * 56, y, 3, pal, 3, true);
    y += 56;
    // The title picture at its own size with palette 7.
    draw_text(s, label, "start.pic (palette 7)", 10, y, 1, gold, pal);
    y += 14;
    draw_indexed(s, title.data(), 640, 480, 10, y, 1, pal, 7, false);
    // Beside it, the title font over the picture's colours, as titles appear.
    if (!fonts[3].data.empty()) draw_text(s, fonts[3], "Config / Status", 680, y + 20, 2, white, pal);
    if (!fonts[0].data.empty()) draw_text(s, fonts[0], "Start New Game  Load Old Game", 680, y + 80, 1, white, pal);
    if (!fonts[4].data.empty())
        draw_text(s, fonts[4], "Manager Name - Club Name      Sat 9th Aug 1997", 680, y + 100, 1, white, pal);
    y += 490;
    // The desk's seven room pictures in their palettes, two to a row.
    struct RoomFile {
        const char* name;
        int palette;
    };
    const RoomFile rooms[7] = {{"mainscr.pic", 3}, {"benchscr.pic", 1}, {"chairscr.pic", 2}, {"manascr.pic", 4},
                               {"bankscr.pic", 0}, {"tv.pic", 4},       {"news.pic", 4}};
    for (int r = 0; r < 7; ++r) {
        const Bytes pic = read_unpacked(game + "/" + rooms[r].name, 307200);
        const int x0 = 10 + (r % 2) * 660;
        draw_text(s, label, std::string(rooms[r].name) + " (palette " + std::to_string(rooms[r].palette) + ")", x0, y,
                  1, gold, pal);
        // A picture that is absent or of the wrong size leaves its label over an empty space, and
        // the rest of the sheet is still made.
        if (pic.size() == 307200) draw_indexed(s, pic.data(), 640, 480, x0, y + 14, 1, pal, rooms[r].palette, false);
        // The cursor moves only once a row is complete, after the right-hand picture or after the
        // last one, which stands alone on the left.
        if (r % 2 == 1 || r == 6) y += 500;
    }
    // The room sheets, frame by frame.
    draw_text(s, label, "benchicn.anm (palette 1)", 10, y, 1, gold, pal);
    // The returned y becomes the place of the next label, so these calls have to stay in sequence.
    y = draw_room_sheet(s, read_all(game + "/benchicn.anm"), vlm2::BENCH_SHEET, y + 14, pal, 1);
    draw_text(s, label, "manaicon.anm (palette 4)", 10, y, 1, gold, pal);
    y = draw_room_sheet(s, read_all(game + "/manaicon.anm"), vlm2::OFFICE_SHEET, y + 14, pal, 4);
    draw_text(s, label, "chairman.anm (palette 2)", 10, y, 1, gold, pal);
    y = draw_room_sheet(s, read_all(game + "/chairman.anm"), vlm2::CHAIRMAN_SHEET, y + 14, pal, 2);
    draw_text(s, label, "bankicon.anm (palette 0)", 10, y, 1, gold, pal);
    y = draw_room_sheet(s, read_all(game + "/bankicon.anm"), vlm2::BANK_SHEET, y + 14, pal, 0);
    draw_text(s, label, "shop.bit (palette 3)", 10, y, 1, gold, pal);
    y = draw_room_sheet(s, read_all(game + "/shop.bit"), vlm2::SHOP_SHEET, y + 14, pal, 3);
    // The ground's 247 groups (tiles, building strips, sites, fans, the
    // decorations, the small stand pictures, the road and car-park buttons),
    // one frame each, in the ground's palette.
    draw_text(s, label, "ground.bit (palette 3)", 10, y, 1, gold, pal);
    {
        const Bytes ground = read_unpacked(game + "/ground.bit", vlm2::GROUND_SHEET_BYTES);
        int x = 10, row_h = 0;
        y += 14;
        for (int g = 0; g < vlm2::GROUND_GROUPS; ++g) {
            const vlm2::GroupSize size = vlm2::GROUND_GROUP_SIZES[static_cast<std::size_t>(g)];
            // Unlike the room sheets, each group is found by its own offset, since only its first
            // frame is drawn and the others are skipped.
            const std::size_t at = static_cast<std::size_t>(vlm2::ground_group_offset(g));
            if (at + static_cast<std::size_t>(size.w) * size.h > ground.size()) break;
            if (x + size.w > 1390) {
                x = 10;
                y += row_h + 4;
                row_h = 0;
            }
            draw_indexed(s, &ground[at], size.w, size.h, x, y, 1, pal, 3, true);
            x += size.w + 4;
            row_h = std::max(row_h, static_cast<int>(size.h));
        }
        y += row_h + 10;
    }
    // The match: palette 5 with two sample kits written in as the match does
    // (shirts 96..99 and 104..107, shorts 100..103 and 108..111, the team
    // bar's fills 224 and 232).
    Bytes match_pal = pal;
    {
        // Shades are percentages from light to dark, in the order home shirt, home shorts, away
        // shirt, away shorts. They are scaled to the palette's six bits: 100 gives 63, 83 gives 52
        // and 50 gives 31.
        static const int KITS[4][4][3] = {
            {{100, 9, 0}, {83, 5, 0}, {66, 0, 0}, {50, 0, 0}},
            {{100, 100, 100}, {83, 83, 83}, {66, 66, 66}, {50, 50, 50}},
            {{13, 0, 100}, {9, 0, 83}, {8, 0, 66}, {6, 0, 50}},
            {{100, 84, 0}, {83, 70, 0}, {66, 56, 0}, {50, 42, 0}},
        };
        // Each row fills four entries in turn: the second away shirt shade (k = 2, sh = 1) goes to
        // colour 105. Only the copy is changed, so the swatches and labels keep the palette as it
        // was read.
        for (int k = 0; k < 4; ++k)
            for (int sh = 0; sh < 4; ++sh)
                for (int c = 0; c < 3; ++c)
                    match_pal[5 * 768 + (96 + k * 4 + sh) * 3 + c] =
                        static_cast<std::uint8_t>(KITS[k][sh][c] * 63 / 100);
        for (int c = 0; c < 3; ++c) {
            match_pal[5 * 768 + 224 * 3 + c] = static_cast<std::uint8_t>(KITS[0][0][c] * 63 / 100);
            match_pal[5 * 768 + 232 * 3 + c] = static_cast<std::uint8_t>(KITS[2][0][c] * 63 / 100);
        }
    }
    const char* match_pictures[5] = {"matchscr.pic", "matchbar.pic", "matchice.pic", "matchmud.pic", "matchwet.pic"};
    for (int r = 0; r < 5; ++r) {
        const Bytes pic = read_unpacked(game + "/" + match_pictures[r], 307200);
        const int x0 = 10 + (r % 2) * 660;
        draw_text(s, label, std::string(match_pictures[r]) + " (palette 5)", x0, y, 1, gold, pal);
        if (pic.size() == 307200) draw_indexed(s, pic.data(), 640, 480, x0, y + 14, 1, match_pal, 5, false);
        if (r % 2 == 1 || r == 4) y += 500;
    }
    draw_text(s, label, "pitch.spr: frames 0..590 (palette 5, sample kits)", 10, y, 1, gold, pal);
    y += 14;
    {
        const Bytes sheet = read_all(game + "/pitch.spr");
        std::size_t at = 0;
        int x = 10, row_h = 0;
        for (const vlm2::PitchSheetGroup& g : vlm2::PITCH_SHEET) {
            for (int k = 0; k < g.frames; ++k) {
                const std::size_t bytes = static_cast<std::size_t>(g.width) * g.height;
                if (at + bytes > sheet.size()) break;
                // Frames wider than 40 pixels are drawn at their own size, the others doubled so
                // that small details can be made out.
                const int sc = g.width > 40 ? 1 : 2;
                if (x + g.width * sc > 1390) {
                    x = 10;
                    y += row_h + 4;
                    row_h = 0;
                }
                draw_indexed(s, &sheet[at], g.width, g.height, x, y, sc, match_pal, 5, true);
                at += bytes;
                x += g.width * sc + 2;
                row_h = std::max(row_h, g.height * sc);
            }
            // Each group starts a new row.
            x = 10;
            y += row_h + 8;
            row_h = 0;
        }
    }
    // The height must be lowered before the resize, which computes its length from it. Rows are
    // stored from the top, so shortening the vector removes just the unused bottom. The minimum
    // covers a layout that ran past the canvas, whose extra rows were never stored.
    s.h = std::min(s.h, y);
    s.px.resize(static_cast<std::size_t>(s.w) * s.h);
    static_assert(sizeof(Rgb) == 3);
    std::string error;
    if (!vlm2::platform::write_png_rgb(out, s.w, s.h, reinterpret_cast<const std::uint8_t*>(s.px.data()), error)) {
        std::fprintf(stderr, "contact-sheet: cannot write %s: %s\n", out.c_str(), error.c_str());
        return 1;
    }
    return 0;
}
