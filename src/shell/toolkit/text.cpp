// Text drawing in the current font. Glyph pixels are written straight into
// the draw target, cut to the clip rectangle and the screen, so no text near
// an edge can write outside the buffer.
#include "shell/toolkit/text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>

#include "club/game_text.h"
#include "shell/dos/screen.h"
#include "shell/toolkit/game_text_fonts.h"

namespace vlm2 {

namespace {

// Turns strings into pixels in the selected font and measures them with the same advances, so
// drawn and measured widths agree. Horizontal text goes through draw_text, which cuts the string
// at its NUL, tells the observer and then calls draw_char for each character; vertical text has
// its own pixel loop and tells the observer nothing. Font, colour, clip rectangle and draw target
// are shared state that must be set before drawing. The block declared here keeps the shadow
// colours and wrap settings between calls, while word_wrap edits its caller's buffer in place.
TextState state;

class SilentTextObserver final : public TextObserver {
public:
    void text_drawn(std::string_view, int32_t, int32_t, int32_t) override {}
    void game_text_rendered(int32_t, GameTextArgs, int32_t, int32_t) override {}
};
SilentTextObserver silent_observer;

// The text up to its first NUL.
std::string_view until_nul(std::string_view text) {
    const auto nul = text.find('\0');
    return nul == std::string_view::npos ? text : text.substr(0, nul);
}

// Bounded by the span, so a buffer filled to its last byte without a NUL still gives a length.
std::size_t buffer_length(std::span<char> text) { return strnlen(text.data(), text.size()); }

// The clip rectangle cut to the screen (right and bottom exclusive).
ClipRect drawable_area() {
    // A clip rectangle wholly off the screen comes out with left >= right or top >= bottom; the
    // pixel loops then write nothing, so callers need no test for an empty area.
    ClipRect c = clip_rect();
    c.left = std::max<int32_t>(c.left, 0);
    c.top = std::max<int32_t>(c.top, 0);
    c.right = std::min<int32_t>(c.right, SCREEN_W);
    c.bottom = std::min<int32_t>(c.bottom, SCREEN_H);
    return c;
}

bool glyph_pixel_set(const FontDescriptor& f, const uint8_t* glyph, int32_t row, int32_t col) {
    // The leftmost pixel is the highest bit of a byte: column 10 is in byte 1 (10 >> 3), shifted
    // down by 5 (7 - 2).
    const uint8_t* r = glyph + row * f.bytes_per_row;
    return (r[col >> 3] >> (7 - (col & 7))) & 1;
}

const uint8_t* glyph_pixels(const FontDescriptor& f, int32_t glyph) {
    return f.glyph_data + static_cast<std::ptrdiff_t>(glyph) * f.bytes_per_glyph;
}

bool font_ready(const FontDescriptor* f) { return f && f->glyph_data && f->glyph_width > 0 && f->glyph_height > 0; }

}  // namespace

// The address is the marker, not the contents: draw_text_list compares pointers, so an entry has
// to point at this very array to change the colour.
const char TEXT_LIST_COLOUR[] = "";

Seam<TextObserver> text_observer_seam(silent_observer);
TextObserver& silent_text_observer() { return silent_observer; }

RenderedText render_screen_text(int32_t x, int32_t y, int32_t number, GameTextArgs args) {
    text_observer_seam->game_text_rendered(number, args, x, y);
    return render_game_text(x, y, number, args);
}

TextState& text_state() { return state; }
void reset_text_state() { state = TextState{}; }

int32_t char_advance(uint8_t c) {
    const FontDescriptor* f = current_font();
    if (!font_ready(f)) return 0;
    return glyph_advance(*f, glyph_index(*f, c));
}

int32_t font_line_step() {
    const FontDescriptor* f = current_font();
    return f ? f->glyph_height + f->line_gap : 0;
}

int32_t font_height() {
    const FontDescriptor* f = current_font();
    return f ? f->glyph_height : 0;
}

int32_t draw_char(uint8_t c, int32_t x, int32_t y) {
    const FontDescriptor* f = current_font();
    if (!font_ready(f)) return 0;
    const int32_t glyph = glyph_index(*f, c);
    const int32_t advance = glyph_advance(*f, glyph);
    uint8_t* target = draw_target();
    // Without a target the advance is still returned, so draw_text moves on and gives the same end
    // x.
    if (!target) return advance;
    const ClipRect area = drawable_area();
    // Only the advance is drawn unless the left edge cuts the character.
    const int32_t width = x < area.left ? f->glyph_width : std::min(advance, f->glyph_width);
    // The ranges count in cells of the glyph, not of the screen. With x = -3 and an area starting
    // at 0, col0 is 3, the first column that lands on the screen.
    const int32_t col0 = std::max<int32_t>(0, area.left - x);
    const int32_t col1 = std::min<int32_t>(width, area.right - x);
    const int32_t row0 = std::max<int32_t>(0, area.top - y);
    const int32_t row1 = std::min<int32_t>(f->glyph_height, area.bottom - y);
    const uint8_t* pixels = glyph_pixels(*f, glyph);
    const bool one_bit = f->flags & FONT_ONE_BIT;
    const uint8_t colour = static_cast<uint8_t>(get_colour());
    for (int32_t r = row0; r < row1; ++r) {
        uint8_t* out = target + static_cast<std::ptrdiff_t>(y + r) * SCREEN_W + x;
        for (int32_t col = col0; col < col1; ++col) {
            // A 1-bit glyph takes the current colour. In the other case each byte is a colour of
            // its own, and 0 leaves the background as it is.
            if (one_bit) {
                if (glyph_pixel_set(*f, pixels, r, col)) out[col] = colour;
            } else if (const uint8_t p = pixels[r * f->glyph_width + col]; p != 0) {
                out[col] = p;
            }
        }
    }
    return advance;
}

int32_t draw_text(std::string_view text, int32_t x, int32_t y) {
    const int32_t start_x = x;
    text = until_nul(text);
    // Told before any font check or clipping, so the observer also gets text that ends up outside
    // the visible area.
    text_observer_seam->text_drawn(text, x, y, get_colour());
    for (const char ch : text) {
        if (ch == '\r' || ch == '\n') {
            x = start_x;
            y += font_line_step();
            continue;
        }
        x += draw_char(static_cast<uint8_t>(ch), x, y);
    }
    return x;
}

int32_t draw_text_centred(std::string_view text, int32_t cx, int32_t y) {
    // The widest line is centred and the other lines start at the same x, so shorter lines are not
    // centred themselves; draw_text_lines_centred does that.
    return draw_text(text, cx - text_width(text) / 2, y);
}

int32_t draw_text_right(std::string_view text, int32_t x, int32_t y) {
    return draw_text(text, x - text_width(text), y);
}

int32_t text_width(std::string_view text, int32_t max_chars) {
    text = until_nul(text);
    // The limit counts CR and LF too, and a negative limit measures everything, as 0 does.
    if (max_chars > 0 && static_cast<std::size_t>(max_chars) < text.size()) text = text.substr(0, max_chars);
    int32_t widest = 0;
    int32_t line = 0;
    for (const char ch : text) {
        if (ch == '\r' || ch == '\n') {
            line = 0;
            continue;
        }
        line += char_advance(static_cast<uint8_t>(ch));
        widest = std::max(widest, line);
    }
    return widest;
}

int32_t text_span_width(std::string_view text, int32_t from, int32_t to) {
    if (from == -1 || to == -1 || from < 0) return 0;
    text = until_nul(text);
    // With from 10, to 200 and a text of 150 characters this gives 109, so 99 characters are
    // measured. A from past the end leaves the loop nothing to do and the width is 0.
    to = std::min<int32_t>({to, static_cast<int32_t>(text.size()), from + TEXT_SPAN_LIMIT});
    int32_t width = 0;
    for (int32_t i = from; i < to; ++i) width += char_advance(static_cast<uint8_t>(text[i]));
    return width;
}

int32_t draw_text_vertical(std::string_view text, int32_t x, int32_t y) {
    const FontDescriptor* f = current_font();
    if (!font_ready(f)) return y;
    uint8_t* target = draw_target();
    const ClipRect area = drawable_area();
    const uint8_t colour = static_cast<uint8_t>(get_colour());
    for (const char ch : until_nul(text)) {
        if (ch == '\r' || ch == '\n') continue;
        const int32_t glyph = glyph_index(*f, static_cast<uint8_t>(ch));
        if ((f->flags & FONT_ONE_BIT) && target) {
            const uint8_t* pixels = glyph_pixels(*f, glyph);
            for (int32_t r = 0; r < f->glyph_height; ++r) {
                // Rows become columns, counted from the right: in a glyph 8 high, row 0 lands at x
                // + 8 and row 7 at x + 1, so the tops of the letters face right.
                const int32_t px = x + f->glyph_height - r;
                if (px < area.left || px >= area.right) continue;
                for (int32_t col = 0; col < f->glyph_width; ++col) {
                    const int32_t py = y + col;
                    if (py < area.top || py >= area.bottom) continue;
                    if (glyph_pixel_set(*f, pixels, r, col)) target[py * SCREEN_W + px] = colour;
                }
            }
        }
        y += glyph_advance(*f, glyph);
    }
    return y;
}

void draw_text_list(std::span<const TextListEntry> entries) {
    for (const TextListEntry& e : entries) {
        if (!e.text) return;
        if (e.text == TEXT_LIST_COLOUR) {
            set_colour(e.x);
            continue;
        }
        draw_text(e.text, e.x, e.y);
    }
}

void set_shadow_colours(int32_t text_colour, int32_t shadow_colour) {
    state.shadow_text_colour = text_colour;
    state.shadow_colour = shadow_colour;
}

int32_t draw_text_shadowed(std::string_view text, int32_t x, int32_t y) {
    // The shadow goes first so that the text covers it where the two overlap. The observer is told
    // of both passes.
    set_colour(state.shadow_colour);
    draw_text(text, x + 1, y + 1);
    set_colour(state.shadow_text_colour);
    return draw_text(text, x, y);
}

int32_t draw_title_text(std::string_view text, int32_t x, int32_t y) {
    FontDescriptor* previous = current_font();
    select_font(&titlefnt);
    const int32_t end = draw_text(text, x, y - 2);
    select_font(previous);
    return end;
}

int32_t draw_title_text_centred(std::string_view text, int32_t cx, int32_t y) {
    FontDescriptor* previous = current_font();
    select_font(&titlefnt);
    // The title font has to be current already, because draw_text_centred measures with the
    // current font as well as drawing in it.
    const int32_t end = draw_text_centred(text, cx, y - 2);
    select_font(previous);
    return end;
}

void draw_text_lines_centred(std::string_view text, int32_t cx, int32_t cy, int32_t line_height) {
    text = until_nul(text);
    const int32_t lines = 1 + static_cast<int32_t>(std::count(text.begin(), text.end(), '\n'));
    // cy is the top of the middle line, not its centre: 3 lines of height 20 around 100 start at
    // 80, 100 and 120.
    int32_t y = cy - line_height * (lines - 1) / 2;
    const int32_t c0 = get_colour();
    std::size_t pos = 0;
    for (int32_t n = 0; n < lines; ++n) {
        // The last line has no LF, so the search gives npos and the text's end is taken. A text
        // ending in LF has an empty last line.
        const std::size_t end = std::min(text.find('\n', pos), text.size());
        // The line without its "~" marks; `split` is where the highlight starts.
        std::array<char, CENTRED_LINE_LIMIT> line{};
        std::size_t length = 0;
        std::size_t split = std::string_view::npos;
        // Characters beyond the limit are dropped, but the next line still starts after the LF
        // because pos moves on from end.
        for (std::size_t i = pos; i < end && length < line.size(); ++i) {
            if (text[i] == '~') {
                // The first mark sets the split and later ones just vanish: "AB~CD~E" becomes
                // "ABCDE" with split 2. Measuring happens after this, so marks do not shift the
                // centring.
                if (split == std::string_view::npos) split = length;
                continue;
            }
            line[length++] = text[i];
        }
        const std::string_view whole(line.data(), length);
        const int32_t x = cx - text_width(whole) / 2;
        if (split == std::string_view::npos) {
            draw_text(whole, x, y);
        } else {
            const int32_t mid = draw_text(whole.substr(0, split), x, y);
            set_colour(HIGHLIGHT_COLOUR);
            draw_text(whole.substr(split), mid, y);
        }
        set_colour(c0);
        y += line_height;
        pos = end + 1;
    }
}

void set_text_wrap(int32_t left, int32_t right, int32_t mode) {
    state.wrap_left = left;
    state.wrap_width = right - left;
    state.wrap_mode = mode;
    // The message-text drawer reads the same block, in the bitmap fonts.
    GameTextBlock& block = game_text_block();
    block.wrap_width = state.wrap_width;
    // Any mode other than the two named ones becomes Centred.
    block.mode = mode == WRAP_MODE_LEFT        ? TextMode::Left
                 : mode == WRAP_MODE_TEXT_ONLY ? TextMode::ReturnText
                                               : TextMode::Centred;
}

int32_t word_wrap(std::span<char> text) { return word_wrap(text, state.wrap_width); }

int32_t word_wrap(std::span<char> text, int32_t width) {
    const int32_t length = static_cast<int32_t>(buffer_length(text));
    const std::string_view view(text.data(), static_cast<std::size_t>(length));
    int32_t start = 0;
    int32_t blank = -1;
    int32_t breaks = 0;
    for (int32_t i = 0; i < length; ++i) {
        if (text[i] == ' ') blank = i;
        if (text[i] == '\n') {
            ++breaks;
            start = i + 1;
            blank = -1;
        }
        // A line with no blank to break at stays as it is: it overhangs the
        // width rather than break at a place that is not there.
        if (blank >= start && text_span_width(view, start, i) >= width) {
            // With 10 pixels per character and width 50, "abc def gh" breaks at the first blank
            // when i is 5 and at the second when i is 9, which gives three lines. Since blank is
            // the latest one seen, the remainder up to i holds no other, and it is reset until the
            // next comes.
            text[blank] = '\n';
            ++breaks;
            start = blank + 1;
            blank = -1;
        }
    }
    // The last line has no LF of its own, hence the extra one; an empty text counts as one line.
    state.wrap_line_count = breaks + 1;
    return state.wrap_line_count;
}

void string_to_upper(std::span<char> text) {
    // The plain range test leaves digits and accented bytes alone, whatever the locale.
    for (char& c : text.first(buffer_length(text)))
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
}

void string_to_lower(std::span<char> text) {
    for (char& c : text.first(buffer_length(text)))
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
}

}  // namespace vlm2
