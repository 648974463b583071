// Game text through the bitmap fonts. Without a loaded font the adapter
// measures as the fixed-width stand-in does, so wrapping stays sensible.
#include "shell/toolkit/game_text_fonts.h"

#include "shell/dos/fonts.h"
#include "shell/toolkit/text.h"

namespace vlm2 {

namespace {

bool have_font() {
    const FontDescriptor* f = current_font();
    return f && f->glyph_data;
}

const FixedWidthFont& fallback() {
    static const FixedWidthFont font;
    return font;
}

}  // namespace

int BitmapGameTextFont::text_width(std::string_view text) const {
    return have_font() ? vlm2::text_width(text) : fallback().text_width(text);
}

int BitmapGameTextFont::line_step() const { return have_font() ? font_line_step() : fallback().line_step(); }

void BitmapGameTextFont::draw_line(int x, int y, std::string_view line) {
    if (have_font()) draw_text(line, x, y);
}

BitmapGameTextFont& bitmap_game_text_font() {
    static BitmapGameTextFont font;
    return font;
}

}  // namespace vlm2
