// Sprite drawing, and the header tables of the interface and pointer sheets.
#include "shell/dos/sprites.h"

#include <algorithm>
#include <array>

#include "setup/load_file.h"
#include "shell/dos/screen.h"

namespace vlm2 {

namespace {
// A sprite number is looked up in the currently selected header table, and the frame found is
// copied into the draw target, cut to the clip rectangle and the screen. init_sprite_set or
// load_sprite_sheet must first give the headers their pixel pointers, and select_sprite_set
// switches between tables already prepared. Neither headers nor pixels are owned here, so both
// must stay alive while a set is in use.
std::span<SpriteFrameHeader> current;
const SpriteFrameHeader* last_header = nullptr;

// Frames are numbered through the groups in order: 0 to 13 lie in the first, 14 and 15 in the
// second, up to 89 in the last. The null pointers and zero sizes are filled in by init_sprite_set.
std::array<SpriteFrameHeader, 15> tools_headers{{
    {26, 26, 14, 0, 0, 0, nullptr, 0},
    {14, 16, 2, 0, 0, 0, nullptr, 0},
    {8, 14, 2, 0, 0, 0, nullptr, 0},
    {16, 15, 1, 0, 0, 0, nullptr, 0},
    {20, 8, 1, 0, 0, 0, nullptr, 0},
    {28, 8, 1, 0, 0, 0, nullptr, 0},
    {16, 15, 1, 0, 0, 0, nullptr, 0},
    {20, 8, 1, 0, 0, 0, nullptr, 0},
    {28, 8, 1, 0, 0, 0, nullptr, 0},
    {16, 15, 2, 0, 0, 0, nullptr, 0},
    {14, 16, 2, 0, 0, 0, nullptr, 0},
    {8, 23, 18, 0, 0, 0, nullptr, 0},
    {192, 64, 2, 0, 0, 0, nullptr, 0},
    {8, 19, 18, 0, 0, 0, nullptr, 0},
    {26, 26, 24, 0, 0, 0, nullptr, 0},
}};
std::array<SpriteFrameHeader, 1> pointer_headers{{{16, 16, 19, SPRITE_TRANSPARENT, 0, 0, nullptr, 0}}};

template <bool Silhouette>
void draw_frame(int32_t n, int32_t x, int32_t y, int32_t colour) {
    const SpriteFrameHeader* h = nullptr;
    const uint8_t* pixels = nullptr;
    if (!find_sprite_frame(n, h, pixels)) return;
    last_header = h;
    uint8_t* target = draw_target();
    if (!target) return;
    // The hot spot is the point of the sprite that lands on (x, y). A silhouette skips this, so
    // its (x, y) is the top left corner.
    if (!Silhouette) {
        x -= h->hot_x;
        y -= h->hot_y;
    }
    const ClipRect c = clip_rect();
    // Clipping moves the start within the frame too: at x = -5 drawing begins in screen column 0
    // with row[5]. A sprite wholly outside leaves an empty range, and the loops do nothing.
    const int32_t left = std::max({c.left, x, 0});
    const int32_t top = std::max({c.top, y, 0});
    const int32_t right = std::min({c.right, x + h->width, SCREEN_W});
    const int32_t bottom = std::min({c.bottom, y + h->height, SCREEN_H});
    // A silhouette treats 0 as see-through whatever the flag says, or it would fill the full
    // rectangle.
    const bool transparent = Silhouette || (h->flags & SPRITE_TRANSPARENT);
    for (int32_t py = top; py < bottom; ++py) {
        const uint8_t* row = pixels + (py - y) * h->width;
        uint8_t* out = target + py * SCREEN_W;
        for (int32_t px = left; px < right; ++px) {
            const uint8_t v = row[px - x];
            if (transparent && v == 0) continue;
            out[px] = Silhouette ? static_cast<uint8_t>(colour) : v;
        }
    }
}
}  // namespace

void init_sprite_set(std::span<SpriteFrameHeader> headers, std::span<const uint8_t> sheet) {
    std::size_t at = 0;
    for (SpriteFrameHeader& h : headers) {
        // Negative sizes count as zero, so they can't move the running offset backwards.
        h.frame_size = std::max<int32_t>(0, h.width) * std::max<int32_t>(0, h.height);
        const std::size_t bytes = static_cast<std::size_t>(h.frame_size) * std::max<int16_t>(0, h.frame_count);
        // A group that doesn't fit in the sheet gets null, and find_sprite_frame then refuses its
        // frames. The offset still advances, so groups keep their places: the first takes 26 * 26
        // * 14 = 9464 bytes, and the second starts there.
        h.data = at + bytes <= sheet.size() ? sheet.data() + at : nullptr;
        at += bytes;
    }
    select_sprite_set(headers);
}

std::size_t load_sprite_sheet(std::string_view name, std::span<SpriteFrameHeader> headers, std::span<uint8_t> buffer) {
    const std::size_t n = load_file(name, std::as_writable_bytes(buffer));
    // Just the bytes loaded are offered as the sheet, so a short file can't expose old buffer
    // contents as sprites.
    init_sprite_set(headers, buffer.first(std::min(n, buffer.size())));
    return n;
}

void select_sprite_set(std::span<SpriteFrameHeader> headers) { current = headers; }
std::span<SpriteFrameHeader> current_sprite_set() { return current; }
const SpriteFrameHeader* last_drawn_header() { return last_header; }

bool find_sprite_frame(int32_t n, const SpriteFrameHeader*& header, const uint8_t*& pixels) {
    if (current.empty() || n < 0) return false;
    const SpriteFrameHeader* h = nullptr;
    // The flag on the first header decides for the full table: with it, n picks a header and its
    // first frame; without it, n counts through the groups.
    if (current[0].flags & SPRITE_DIRECT_INDEX) {
        if (static_cast<std::size_t>(n) >= current.size()) return false;
        h = &current[n];
        n = 0;
    } else {
        for (const SpriteFrameHeader& g : current) {
            if (n < g.frame_count) {
                h = &g;
                break;
            }
            // In the tools table n = 15 passes the first group's 14 frames and becomes 1, the
            // second frame of the next group.
            n -= g.frame_count;
        }
    }
    // On false, header and pixels are left as the caller had them.
    if (!h || !h->data || h->width <= 0 || h->height <= 0) return false;
    header = h;
    pixels = h->data + static_cast<std::size_t>(n) * h->frame_size;
    return true;
}

void draw_sprite(int32_t frame, int32_t x, int32_t y) { draw_frame<false>(frame, x, y, 0); }
void draw_sprite_silhouette(int32_t frame, int32_t x, int32_t y, int32_t colour) {
    draw_frame<true>(frame, x, y, colour);
}

std::span<SpriteFrameHeader> tools_sprite_set() { return tools_headers; }
std::span<SpriteFrameHeader> pointer_sprite_set() { return pointer_headers; }

}  // namespace vlm2
