// Fuzzes the font loader: the first byte picks one of the five fonts'
// descriptors (raw or packed, 1-bit or 8-bit, with or without a map and a
// width table in the file), the rest is the font file. Every glyph's width
// and every character's glyph is then looked up, so a read past the loaded
// data is caught by AddressSanitizer.
#include <cstddef>
#include <cstdint>
#include <span>

#include "shell/dos/fonts.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    vlm2::FontDescriptor* fonts[] = {&vlm2::newfont, &vlm2::smallfnt, &vlm2::bigfont, &vlm2::titlefnt, &vlm2::newfont8};
    vlm2::FontDescriptor& font = *fonts[data[0] % 5];
    // Bits of the selector also turn on the file's own map and width table.
    const uint8_t saved_flags = font.flags;
    if (data[0] & 0x08) font.flags |= vlm2::FONT_HAS_MAP;
    if (data[0] & 0x10) font.flags |= vlm2::FONT_HAS_WIDTHS;
    if (vlm2::load_font_from_bytes(font, std::span(data + 1, size - 1))) {
        if (font.data_size != vlm2::font_data_size(font)) __builtin_trap();
        volatile int32_t sum = 0;
        for (int c = 0; c < 256; ++c) {
            const int32_t g = vlm2::glyph_index(font, static_cast<uint8_t>(c));
            if (g < 0 || g >= font.glyph_count) __builtin_trap();
            sum = sum + vlm2::glyph_advance(font, g);
            const uint8_t* glyph = font.glyph_data + g * font.bytes_per_glyph;
            sum = sum + glyph[font.bytes_per_glyph - 1];
        }
        vlm2::free_font(font);
    }
    font.flags = saved_flags;
    return 0;
}
