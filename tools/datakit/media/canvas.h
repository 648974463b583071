// An 8-bit indexed drawing surface with the few primitives the data kit's
// pictures, sprites and glyphs are drawn with. Everything is integer maths so
// the same bytes come out on every machine.
#pragma once

#include <cstdint>
#include <vector>

namespace vlm2::media {

struct Canvas {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    Canvas() = default;
    Canvas(int w, int h, std::uint8_t fill = 0) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, fill) {}

    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    std::uint8_t at(int x, int y) const { return inside(x, y) ? pixels[static_cast<std::size_t>(y) * width + x] : 0; }
    void put(int x, int y, std::uint8_t c) {
        if (inside(x, y)) pixels[static_cast<std::size_t>(y) * width + x] = c;
    }

    void fill_rect(int x1, int y1, int x2, int y2, std::uint8_t c);  // inclusive corners
    void frame_rect(int x1, int y1, int x2, int y2, std::uint8_t c);
    void hline(int x1, int x2, int y, std::uint8_t c) { fill_rect(x1, y, x2, y, c); }
    void vline(int x, int y1, int y2, std::uint8_t c) { fill_rect(x, y1, x, y2, c); }
    void line(int x1, int y1, int x2, int y2, std::uint8_t c);
    void thick_line(int x1, int y1, int x2, int y2, int r, std::uint8_t c);
    void disc(int cx, int cy, int r, std::uint8_t c);
    void ring(int cx, int cy, int r, std::uint8_t c);
    // Raised (light top-left, dark bottom-right) or sunken bevel around a rectangle.
    void bevel(int x1, int y1, int x2, int y2, std::uint8_t light, std::uint8_t dark);
    void fill_polygon(const std::vector<std::pair<int, int>>& pts, std::uint8_t c);
    // Copies another canvas in, colour 0 transparent when asked.
    void blit(const Canvas& src, int x, int y, bool transparent);
    Canvas crop(int x, int y, int w, int h) const;
};

// Ordered 4x4 dither: true when a level 0..16 should light this pixel.
bool dither_on(int x, int y, int level16);

// A repeatable pseudo-random sequence (no library generator, whose output may
// differ between standard libraries).
struct Lcg {
    std::uint32_t state;
    explicit Lcg(std::uint32_t seed) : state(seed * 2654435761u + 12345u) {}
    std::uint32_t next() {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    }
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint32_t>(n)); }
};

}  // namespace vlm2::media
