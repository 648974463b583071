// The credits: a table of text lines and layout marks that scrolls upwards
// through the title screen's window, a pixel a frame, until a key or a
// click. The table is written from data/text/credits.txt when the game is
// built.
#pragma once

#include <cstdint>
#include <span>

namespace vlm2 {

// What an entry of the table is.
inline constexpr int32_t CREDITS_TEXT = 0;
inline constexpr int32_t CREDITS_END = -1;
inline constexpr int32_t CREDITS_RULE = -2;     // a rule across the window
inline constexpr int32_t CREDITS_HEADING = -3;  // a tiled band with a rule, under a heading
inline constexpr int32_t CREDITS_BAND = -4;     // a band of the second tile

struct CreditsEntry {
    int32_t kind;
    const char* text;  // "" for the marks
};

// The whole table, its end mark last.
std::span<const CreditsEntry> credits_table();

// The window on the title screen, inclusive.
inline constexpr int32_t CREDITS_LEFT = 180, CREDITS_TOP = 90, CREDITS_RIGHT = 460, CREDITS_BOTTOM = 240;
inline constexpr int32_t CREDITS_LINE_STEP = 20;
// The scroll offset of the first frame: the first entry sits at y 140.
inline constexpr int32_t CREDITS_FIRST_OFFSET = 100;

// Where an entry is drawn at a scroll offset.
inline constexpr int32_t credits_entry_y(int32_t offset, int32_t index) {
    return CREDITS_BOTTOM - offset + CREDITS_LINE_STEP * index;
}
// The offset of the next frame: one more, or 0 (the list comes in again
// from the window's bottom edge) once the end mark has gone above y 70.
int32_t next_credits_offset(int32_t offset, std::span<const CreditsEntry> table);

// One frame into the current target: the window's clean background from
// buffer B, then the entries at the offset, all cut to the window, in the
// title font and the current colour.
void draw_credits_frame(int32_t offset, std::span<const CreditsEntry> table);

// Runs the scroll over the title screen (its clean picture in the picture
// buffer and buffer B) until a key or a click, then puts the title back.
// The code of the key or click that stopped it.
int32_t credits_screen();

}  // namespace vlm2
