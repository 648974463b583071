// Text drawing in the bitmap fonts: characters, lines, centred and
// right-aligned text, vertical text, text lists, shadowed and title text,
// multi-line centred blocks with a colour switch, measuring, word wrap and
// case conversion. Everything draws into the current draw target through the
// clip rectangle in the current colour.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>

#include "club/game_text.h"
#include "common/seam.h"
#include "shell/dos/fonts.h"

namespace vlm2 {

// Longest span `text_span_width` measures and longest line `word_wrap` counts.
inline constexpr int32_t TEXT_SPAN_LIMIT = 99;
// Longest line of `draw_text_lines_centred`.
inline constexpr int32_t CENTRED_LINE_LIMIT = 119;
// The colour of the rest of a centred line after a "~".
inline constexpr int32_t HIGHLIGHT_COLOUR = 16;

// Message drawing modes of the wrap block.
inline constexpr int32_t WRAP_MODE_LEFT = 0;
inline constexpr int32_t WRAP_MODE_TEXT_ONLY = 2;

struct TextState {
    int32_t shadow_text_colour = 0;
    int32_t shadow_colour = 0;
    int32_t wrap_left = 0;
    int32_t wrap_width = 640;
    int32_t wrap_mode = WRAP_MODE_LEFT;
    int32_t wrap_line_count = 0;  // lines of the last word_wrap
};
TextState& text_state();
void reset_text_state();

// The advance of one character in the current font (0 without a font).
int32_t char_advance(uint8_t c);
// Glyph height + line gap of the current font (0 without a font).
int32_t font_line_step();
int32_t font_height();

// One character with its cell's top-left at (x, y); its advance.
int32_t draw_char(uint8_t c, int32_t x, int32_t y);
// CR or LF starts a new line at the start x; the x after the last character.
int32_t draw_text(std::string_view text, int32_t x, int32_t y);
int32_t draw_text_centred(std::string_view text, int32_t cx, int32_t y);
int32_t draw_text_right(std::string_view text, int32_t x, int32_t y);

// Width of the widest line (CR or LF separate lines) of the first
// `max_chars` characters (0: all).
int32_t text_width(std::string_view text, int32_t max_chars = 0);
// Width of characters from .. to - 1, at most TEXT_SPAN_LIMIT of them; 0 when
// either index is -1.
int32_t text_span_width(std::string_view text, int32_t from, int32_t to);

// Downwards from y, each glyph a quarter turn clockwise (1-bit fonts only;
// an 8-bit font draws nothing but moves on). The final y.
int32_t draw_text_vertical(std::string_view text, int32_t x, int32_t y);

// An entry of a text list; an entry whose text is TEXT_LIST_COLOUR sets the
// current colour to its x, and a null text ends the list.
struct TextListEntry {
    const char* text;
    int32_t x;
    int32_t y;
};
extern const char TEXT_LIST_COLOUR[];
void draw_text_list(std::span<const TextListEntry> entries);

void set_shadow_colours(int32_t text_colour, int32_t shadow_colour);
// The text at (x + 1, y + 1) in the shadow colour, then at (x, y) in the text
// colour, which stays current. The end x.
int32_t draw_text_shadowed(std::string_view text, int32_t x, int32_t y);

// In the title font at y - 2; the previous font stays current.
int32_t draw_title_text(std::string_view text, int32_t x, int32_t y);
int32_t draw_title_text_centred(std::string_view text, int32_t cx, int32_t y);

// Lines separated by LF, centred on cx around cy with the given line
// height; a "~" draws the rest of its line in HIGHLIGHT_COLOUR. The current
// colour is the same afterwards.
void draw_text_lines_centred(std::string_view text, int32_t cx, int32_t cy, int32_t line_height);

// The wrap block: left x, width right - left, message drawing mode. The game
// text expander takes the same width and mode and draws in the bitmap fonts.
void set_text_wrap(int32_t left, int32_t right, int32_t mode);
// Turns blanks into LF where a line reaches the wrap width, in place (the
// text ends at its NUL or the end of the buffer). A line without a blank is
// left as it is. Returns the line count, also kept in the text state.
int32_t word_wrap(std::span<char> text);
int32_t word_wrap(std::span<char> text, int32_t width);

// What the screens put into words, told as it is drawn: every draw_text
// call (the lines of centred, right-aligned and wrapped text included) with
// its colour, and every message of the message file a screen renders through
// `render_screen_text` with its arguments. The default notes nothing; tests
// install one to read a screen as a player reads it.
class TextObserver {
public:
    virtual ~TextObserver() = default;
    virtual void text_drawn(std::string_view text, int32_t x, int32_t y, int32_t colour) = 0;
    virtual void game_text_rendered(int32_t number, GameTextArgs args, int32_t x, int32_t y) = 0;
};
extern Seam<TextObserver> text_observer_seam;
// The game's: nobody watches the texts.
TextObserver& silent_text_observer();

// render_game_text, told to the text observer first.
RenderedText render_screen_text(int32_t x, int32_t y, int32_t number, GameTextArgs args = {});
inline RenderedText render_screen_text(int32_t x, int32_t y, int32_t number, std::initializer_list<GameTextArg> args) {
    return render_screen_text(x, y, number, GameTextArgs(args.begin(), args.size()));
}

// In place up to the NUL or the end of the buffer (ASCII letters only).
void string_to_upper(std::span<char> text);
void string_to_lower(std::span<char> text);

}  // namespace vlm2
