// The font loader. Every size is worked out from the descriptor before a
// byte is read, and a file that does not hold that many bytes is refused.
#include "shell/dos/fonts.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <new>
#include <utility>

#include "setup/file_access.h"
#include "setup/packed_files.h"

namespace vlm2 {

namespace {

// Turns bitmap font files into glyphs that text code can look up by character. load_font and
// load_font_from_bytes both hand a stream to load_from_stream, which works out the layout, reads
// the bytes raw or unpacked, points the descriptor's map, widths and glyphs into that one buffer
// and checks the result. After that glyph_index turns a character into a glyph number, and
// glyph_advance turns that number into a width. The descriptors are shared globals that own their
// buffers, while the current font is a borrowed pointer that free_font clears when it points at
// the font being freed.
constexpr std::array<uint8_t, 224> make_full_map() {
    std::array<uint8_t, 224> m{};
    for (int c = 32; c <= 122; ++c) m[c - 32] = static_cast<uint8_t>(c - 32);
    const std::pair<int, int> accents[] = {{0x80, 104}, {0x81, 95},  {0x82, 101}, {0x83, 105}, {0x84, 91},  {0x85, 98},
                                           {0x87, 103}, {0x88, 102}, {0x89, 109}, {0x8A, 100}, {0x8B, 107}, {0x8C, 106},
                                           {0x8D, 112}, {0x8E, 92},  {0x93, 108}, {0x94, 93},  {0x95, 110}, {0x96, 113},
                                           {0x97, 114}, {0x99, 94},  {0x9A, 96},  {0xA0, 99},  {0xA1, 115}, {0xA2, 111},
                                           {0xA3, 116}, {0xE1, 97}};
    for (auto [c, g] : accents) m[c - 32] = static_cast<uint8_t>(g);
    return m;
}

// Lower case shares the capitals' glyphs: 'b' gives 33 + 1 = 34, the same as 'B' at 66 - 32. The
// largest index is 84, so the map fits a font of 85 glyphs. Characters that are not listed keep 0.
constexpr std::array<uint8_t, 224> make_capitals_map() {
    std::array<uint8_t, 224> m{};
    for (int c = 32; c <= 95; ++c) m[c - 32] = static_cast<uint8_t>(c - 32);
    m['`' - 32] = 32;
    for (int c = 'a'; c <= 'z'; ++c) m[c - 32] = static_cast<uint8_t>(33 + c - 'a');
    m['{' - 32] = 65;
    m['|' - 32] = 66;
    m['}' - 32] = 67;
    m['~' - 32] = 62;
    m[127 - 32] = 63;
    const std::pair<int, int> accents[] = {
        {0x80, 72}, {0x81, 63}, {0x82, 69}, {0x83, 73}, {0x84, 59}, {0x85, 66}, {0x87, 71}, {0x88, 70}, {0x89, 77},
        {0x8A, 68}, {0x8B, 75}, {0x8C, 74}, {0x8D, 80}, {0x8E, 60}, {0x93, 76}, {0x94, 61}, {0x95, 78}, {0x96, 81},
        {0x97, 82}, {0x99, 62}, {0x9A, 64}, {0xA0, 67}, {0xA1, 83}, {0xA2, 79}, {0xA3, 84}, {0xE1, 65}};
    for (auto [c, g] : accents) m[c - 32] = static_cast<uint8_t>(g);
    return m;
}

FontDescriptor* current = nullptr;

// One-bit rows are padded to whole 16-bit words: a width of 12 gives (11 / 16) * 2 + 2 = 2 bytes,
// a width of 17 gives 4. Other fonts use one byte per pixel.
void compute_layout(FontDescriptor& f) {
    if (f.flags & FONT_ONE_BIT) {
        f.bytes_per_row = static_cast<int16_t>(((f.glyph_width - 1) / 16) * 2 + 2);
        f.bytes_per_glyph = static_cast<int16_t>(f.bytes_per_row * f.glyph_height);
    } else {
        f.bytes_per_row = static_cast<int16_t>(f.glyph_width);
        f.bytes_per_glyph = static_cast<int16_t>(f.glyph_width * f.glyph_height);
    }
}

// The rightmost ink column + 1 over all rows of a glyph; 0 for an empty glyph.
int32_t glyph_extent(const FontDescriptor& f, const uint8_t* glyph) {
    int32_t extent = 0;
    for (int32_t r = 0; r < f.glyph_height; ++r) {
        const uint8_t* row = glyph + r * f.bytes_per_row;
        if (f.flags & FONT_ONE_BIT) {
            for (int32_t b = f.bytes_per_row - 1; b >= 0; --b) {
                if (row[b]) {
                    // Bit 7 is the leftmost pixel, so the lowest set bit marks the rightmost ink:
                    // byte 1 holding 0x10 has 4 trailing zeros and gives 8 + 3 + 1 = 12.
                    extent = std::max(extent, b * 8 + (7 - std::countr_zero(row[b])) + 1);
                    break;
                }
            }
        } else {
            for (int32_t x = f.glyph_width - 1; x >= 0; --x) {
                if (row[x]) {
                    extent = std::max(extent, x + 1);
                    break;
                }
            }
        }
    }
    return extent;
}

// Every font of the game draws the letters and the digits: a file whose
// glyphs for them are blank (a zeroed one) would leave every text unwritten.
bool letters_and_digits_drawn(const FontDescriptor& f) {
    for (const auto& [first, last] : {std::pair{'A', 'Z'}, std::pair{'a', 'z'}, std::pair{'0', '9'}})
        for (char c = first; c <= last; ++c) {
            // The lookup goes through glyph_index, so character_map and glyph_data must be set
            // before this check runs.
            const uint8_t* glyph = f.glyph_data + glyph_index(f, static_cast<uint8_t>(c)) * f.bytes_per_glyph;
            if (std::all_of(glyph, glyph + f.bytes_per_glyph, [](uint8_t b) { return b == 0; })) return false;
        }
    return true;
}

std::unique_ptr<uint8_t[]> try_allocate(std::size_t n) {
    try {
        return std::make_unique<uint8_t[]>(n);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

// Until the size check passes, only the row and glyph sizes in f change, so a short read leaves
// the font unloaded. The caller keeps the stream and closes it.
bool load_from_stream(FontDescriptor& f, std::FILE* file) {
    if (f.glyph_width <= 0 || f.glyph_height <= 0 || f.glyph_count <= 0 || f.glyph_count > 256) return false;
    compute_layout(f);
    const int32_t size = font_data_size(f);
    std::unique_ptr<uint8_t[]> data = try_allocate(static_cast<std::size_t>(size));
    if (!data) return false;
    std::size_t got = 0;
    if (f.load_flags & FONT_LOAD_PACKED) {
        set_packed_stream(file);
        const uint8_t tag[3] = {read_packed_byte(), read_packed_byte(), read_packed_byte()};
        if (std::memcmp(tag, "PAK", 3) != 0) return false;
        got =
            unpack_pak_body(file, std::span(reinterpret_cast<std::byte*>(data.get()), static_cast<std::size_t>(size)));
        // A file cut short unpacks on past its end: what it fills in is not
        // the font's.
        if (packed_stream_overran()) got = 0;
        set_packed_stream(nullptr);
    } else {
        got = std::fread(data.get(), 1, static_cast<std::size_t>(size), file);
    }
    if (got < static_cast<std::size_t>(size)) return false;

    // The data holds an optional 96-byte map, then 96 optional widths, then the glyphs, so `at`
    // must advance in this order. The pointers stay valid after the move below because moving a
    // unique_ptr does not move its array.
    const uint8_t* at = data.get();
    f.character_map = f.builtin_map ? f.builtin_map : CAPITALS_CHARACTER_MAP.data();
    if (f.flags & FONT_HAS_MAP) {
        f.character_map = at;
        at += FONT_MAP_BYTES;
    }
    f.width_table = nullptr;
    if (f.flags & FONT_HAS_WIDTHS) {
        f.width_table = at;
        at += FONT_MAP_BYTES;
    }
    f.glyph_data = at;
    f.data_size = size;
    f.file_data = std::move(data);
    if (!letters_and_digits_drawn(f)) {
        // file_data already marks the font as loaded; if it stayed set, the next load_font would
        // return true.
        free_font(f);
        return false;
    }

    if (f.flags & FONT_COMPUTE_WIDTHS) {
        f.computed_widths = try_allocate(static_cast<std::size_t>(f.glyph_count));
        if (!f.computed_widths) {
            free_font(f);
            return false;
        }
        // A blank glyph such as the space still needs an advance: with spacing 2 a one-bit font
        // gives it 3, while a glyph with an extent of 10 gets 12.
        const int empty = f.spacing + ((f.flags & FONT_ONE_BIT) ? 1 : 2);
        for (int32_t g = 0; g < f.glyph_count; ++g) {
            const int32_t extent = glyph_extent(f, f.glyph_data + g * f.bytes_per_glyph);
            const int32_t w = extent == 0 ? empty : extent + f.spacing;
            f.computed_widths[g] = static_cast<uint8_t>(std::clamp(w, 0, 255));
        }
        // Takes the place of a width table from the file; glyph_advance compares this pointer to
        // tell the two apart.
        f.width_table = f.computed_widths.get();
    }
    // The first font loaded becomes the current one; later loads leave the choice alone.
    if (!current) current = &f;
    return true;
}

}  // namespace

const std::array<uint8_t, 224> FULL_CHARACTER_MAP = make_full_map();
const std::array<uint8_t, 224> CAPITALS_CHARACTER_MAP = make_capitals_map();

constexpr uint8_t ONE_BIT_PROPORTIONAL = FONT_ONE_BIT | FONT_PROPORTIONAL | FONT_COMPUTE_WIDTHS;
FontDescriptor newfont{"newfont.bit", 16, 13, 0, 117,     ONE_BIT_PROPORTIONAL,     0, nullptr, nullptr, 2, nullptr,
                       nullptr,       0,  0,  0, nullptr, FULL_CHARACTER_MAP.data()};
// With a null builtin map the loader falls back to the capitals map. 85 glyphs of 12 bytes make
// 1020 bytes, counted after unpacking.
FontDescriptor smallfnt{"smallfnt.bit", 6,       6, 0, 85, FONT_ONE_BIT, FONT_LOAD_PACKED, nullptr, nullptr, 0,
                        nullptr,        nullptr, 0, 0, 0,  nullptr,      nullptr};
FontDescriptor bigfont{"bigfont.bit", 12,      24, 0, 85, FONT_ONE_BIT, FONT_LOAD_PACKED, nullptr, nullptr, 0,
                       nullptr,       nullptr, 0,  0, 0,  nullptr,      nullptr};
// Without FONT_ONE_BIT each pixel takes a byte: 16 * 16 * 117 = 29952 bytes.
FontDescriptor titlefnt{"titlefnt.bit",
                        16,
                        16,
                        0,
                        117,
                        FONT_PROPORTIONAL | FONT_COMPUTE_WIDTHS,
                        0,
                        nullptr,
                        nullptr,
                        1,
                        nullptr,
                        nullptr,
                        0,
                        0,
                        0,
                        nullptr,
                        FULL_CHARACTER_MAP.data()};
FontDescriptor newfont8{"newfont8.bit", 16, 10, 0, 117,     ONE_BIT_PROPORTIONAL,     0, nullptr, nullptr, 1, nullptr,
                        nullptr,        0,  0,  0, nullptr, FULL_CHARACTER_MAP.data()};

// Works on a probe because compute_layout writes to its argument, and a descriptor holding
// unique_ptrs cannot be copied.
int32_t font_data_size(const FontDescriptor& f) {
    FontDescriptor probe{f.file_name,
                         f.glyph_width,
                         f.glyph_height,
                         0,
                         f.glyph_count,
                         f.flags,
                         0,
                         nullptr,
                         nullptr,
                         0,
                         nullptr,
                         nullptr,
                         0,
                         0,
                         0,
                         nullptr,
                         nullptr};
    compute_layout(probe);
    int32_t size = probe.glyph_count * probe.bytes_per_glyph;
    if (f.flags & FONT_HAS_MAP) size += FONT_MAP_BYTES;
    if (f.flags & FONT_HAS_WIDTHS) size += FONT_MAP_BYTES;
    return size;
}

bool load_font(FontDescriptor& font) {
    if (font.file_data) return true;
    std::FILE* file = open_data_file(font.file_name);
    if (!file) return false;
    const bool ok = load_from_stream(font, file);
    std::fclose(file);
    return ok;
}

// The stream is opened for reading, so nothing is written through the const_cast. The loader fills
// its own buffer, so the caller may drop the bytes after the call.
bool load_font_from_bytes(FontDescriptor& font, std::span<const uint8_t> bytes) {
    if (font.file_data) return true;
    if (bytes.empty()) return false;
    std::FILE* file = fmemopen(const_cast<uint8_t*>(bytes.data()), bytes.size(), "rb");
    if (!file) return false;
    const bool ok = load_from_stream(font, file);
    std::fclose(file);
    return ok;
}

// The map, width and glyph pointers may point into the buffers, so they are cleared together. The
// sizes and flags stay, so the font can be loaded again; until then glyph_index gives 0 because
// the map is null.
void free_font(FontDescriptor& font) {
    font.file_data.reset();
    font.computed_widths.reset();
    font.glyph_data = nullptr;
    font.width_table = nullptr;
    font.character_map = nullptr;
    font.data_size = 0;
    if (current == &font) current = nullptr;
}

void select_font(FontDescriptor* font) { current = font; }
FontDescriptor* current_font() { return current; }

int32_t glyph_index(const FontDescriptor& font, uint8_t c) {
    // Characters below 32 have no glyph: they draw as the blank glyph 0.
    if (c < 32 || !font.character_map) return 0;
    // A map read from the file holds only characters 32..127.
    if ((font.flags & FONT_HAS_MAP) && font.character_map != font.builtin_map && c - 32 >= FONT_MAP_BYTES) return 0;
    const int32_t g = font.character_map[c - 32];
    // A map may name more glyphs than the font has: index 100 in a font of 85 falls back to glyph
    // 0.
    return g < font.glyph_count ? g : 0;
}

// Fixed-width fonts, glyph numbers out of range and fonts without a width table advance by the
// full glyph_width.
int32_t glyph_advance(const FontDescriptor& font, int32_t glyph) {
    if ((font.flags & FONT_PROPORTIONAL) && font.width_table && glyph >= 0 && glyph < font.glyph_count) {
        // A width table read from the file holds 96 entries.
        if (font.width_table != font.computed_widths.get() && glyph >= FONT_MAP_BYTES) return font.glyph_width;
        return font.width_table[glyph];
    }
    return font.glyph_width;
}

}  // namespace vlm2
