// The game text expander: messages of the message file `game.txt` fetched by
// number, their ^-codes expanded with the caller's arguments, word-wrapped to
// the text block's width and drawn, or handed back as text.
//
// `game.txt` is an int32 offset table from byte 0 (entry N the offset of
// message N, entry N + 1 where it ends) followed by NUL-terminated texts. The
// file is outside input: a message is read only when its offsets lie inside
// the file, at most RAW_TEXT_LIMIT bytes of it, and the expansion never writes
// past EXPANDED_TEXT_LIMIT characters.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "common/seam.h"

namespace vlm2 {

inline constexpr std::size_t RAW_TEXT_LIMIT = 1000;      // bytes of one message read
inline constexpr std::size_t EXPANDED_TEXT_LIMIT = 999;  // characters of one expanded text
inline constexpr int CENTRED_LINE_HEIGHT = 16;

// One argument of a message: a 32-bit value, or a text for the ^x code.
struct GameTextArg {
    int32_t value = 0;
    const char* text = nullptr;  // NUL-terminated; only ^x reads it
    std::size_t text_size = 0;

    constexpr GameTextArg(int32_t v) : value(v) {}  // NOLINT: implicit on purpose
    constexpr GameTextArg(std::string_view t) : text(t.data()), text_size(t.size()) {}
    constexpr GameTextArg(const char* t) : GameTextArg(std::string_view(t)) {}
};
using GameTextArgs = std::span<const GameTextArg>;

// How text is measured and drawn: the game installs the bitmap fonts'
// adapter (`bitmap_game_text_font`, shell/ui/game_text_fonts.h); a world
// without screens (the simulation, the world's tests) measures with
// `FixedWidthFont`, which draws nothing.
class GameTextFont {
public:
    virtual ~GameTextFont() = default;
    virtual int text_width(std::string_view text) const = 0;
    // Glyph height + line gap: the step from one line to the next.
    virtual int line_step() const = 0;
    // Draws one line with its top-left at (x, y). The default draws nothing.
    virtual void draw_line(int x, int y, std::string_view line);
};

// Every character `width` pixels wide.
class FixedWidthFont : public GameTextFont {
public:
    explicit constexpr FixedWidthFont(int width = 8, int line_step = 14) : width_(width), step_(line_step) {}
    int text_width(std::string_view text) const override { return width_ * static_cast<int>(text.size()); }
    int line_step() const override { return step_; }

private:
    int width_;
    int step_;
};

// The three modes of a text block.
enum class TextMode : int { Left = 0, Centred = 1, ReturnText = 2 };

// The text block the next calls use: wrap width in pixels (right edge minus
// left edge) and mode. The text layer sets it before a call.
struct GameTextBlock {
    int wrap_width = 640;
    TextMode mode = TextMode::Left;
};
GameTextBlock& game_text_block();

// The font game text is measured and drawn in: a FixedWidthFont (8 pixels a
// character, drawing nothing) until start-up installs the bitmap fonts'
// adapter.
extern Seam<GameTextFont> game_text_font_seam;

// Where `game.txt` is read from (the game directory's file by default).
void set_game_text_path(std::string path);
const std::string& game_text_path();

// Set by the newspaper while it shows the report of a cup final: ^v then
// names the edition's cup-final venue.
extern bool final_venue_flag;

// Reads message `number` of a message file held in memory into `out` (at most
// its size). Returns the bytes copied, or -1 when the number or its offsets do
// not lie inside the file.
int read_game_text_message(std::span<const uint8_t> file, int32_t number, std::span<char> out);

// Expands the ^-codes of a raw text (up to its NUL or its end) into `out`,
// which always ends with a NUL inside it. Returns the characters written.
std::size_t expand_game_text(std::string_view raw, GameTextArgs args, std::span<char> out);

// Wraps the text in place: blanks become line breaks where a line reaches the
// width. Returns the number of lines.
int wrap_game_text(std::span<char> text, int wrap_width, const GameTextFont& font);

struct RenderedText {
    int32_t y = -1;         // below the block; -1 when the message could not be read
    std::string_view text;  // the expanded text; valid until the next call
};

// Fetches, expands, wraps and (in modes 0 and 1) draws message `number` at
// (x, y) with the current text block.
RenderedText render_game_text(int32_t x, int32_t y, int32_t number, GameTextArgs args = {});
inline RenderedText render_game_text(int32_t x, int32_t y, int32_t number, std::initializer_list<GameTextArg> args) {
    return render_game_text(x, y, number, GameTextArgs(args.begin(), args.size()));
}

}  // namespace vlm2
