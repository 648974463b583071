// Sprites: frames of colour indices described by header tables compiled
// into the program (the files carry pixels only), drawn into the current
// draw target through the clip rectangle.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "setup/media_files.h"

namespace vlm2 {

inline constexpr uint16_t SPRITE_TRANSPARENT = 0x0001;   // colour 0 is not drawn
inline constexpr uint16_t SPRITE_DIRECT_INDEX = 0x0004;  // first header only: frame n is header n

struct SpriteFrameHeader {
    int16_t width;
    int16_t height;
    int16_t frame_count;
    uint16_t flags;
    int16_t hot_x;
    int16_t hot_y;
    const uint8_t* data;  // set by init_sprite_set
    int32_t frame_size;   // set by init_sprite_set
};

// Sets each group's data pointer and frame size over the loaded sheet and
// selects the set. Groups that do not fit wholly in the sheet get no data
// and draw nothing.
void init_sprite_set(std::span<SpriteFrameHeader> headers, std::span<const uint8_t> sheet);
// Loads a sheet file into `buffer` and sets the groups up over the bytes it
// gave alone: the groups of a file cut short (it may have changed since the
// start-up checks) draw nothing rather than what the buffer held before.
// The bytes loaded.
std::size_t load_sprite_sheet(std::string_view name, std::span<SpriteFrameHeader> headers, std::span<uint8_t> buffer);
void select_sprite_set(std::span<SpriteFrameHeader> headers);
std::span<SpriteFrameHeader> current_sprite_set();

// Frame n's header and pixels; false for a frame the set does not hold.
bool find_sprite_frame(int32_t n, const SpriteFrameHeader*& header, const uint8_t*& pixels);
void draw_sprite(int32_t frame, int32_t x, int32_t y);
void draw_sprite_silhouette(int32_t frame, int32_t x, int32_t y, int32_t colour);
const SpriteFrameHeader* last_drawn_header();

// The interface sheet tools.bit and the pointer sheet pointer.spr, of
// TOOLS_SHEET_BYTES and POINTER_SHEET_BYTES (setup/media_files.h).
std::span<SpriteFrameHeader> tools_sprite_set();
std::span<SpriteFrameHeader> pointer_sprite_set();

}  // namespace vlm2
