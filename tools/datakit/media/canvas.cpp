// Drawing primitives of the data kit's canvas.
#include "canvas.h"

#include <algorithm>
#include <cstdlib>

namespace vlm2::media {

// Draws shapes into the pixel array and clips them at its edges, so callers may pass coordinates
// outside the canvas. Straight spans go through fill_rect, which puts its corners in order and
// clamps them; a rectangle wholly outside leaves its loops empty. Single points go through put,
// which drops those outside. Lines share one walk that hands each point to a callback, either a
// pixel or a disc. Later drawing overwrites earlier.
void Canvas::fill_rect(int x1, int y1, int x2, int y2, std::uint8_t c) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, width - 1);
    y2 = std::min(y2, height - 1);
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) pixels[static_cast<std::size_t>(y) * width + x] = c;
}

void Canvas::frame_rect(int x1, int y1, int x2, int y2, std::uint8_t c) {
    hline(x1, x2, y1, c);
    hline(x1, x2, y2, c);
    vline(x1, y1, y2, c);
    vline(x2, y1, y2, c);
}

namespace {

// Calls `plot` at every point of the line from (x1, y1) to (x2, y2), both
// ends included (Bresenham's walk).
template <class Plot>
void walk_line(int x1, int y1, int x2, int y2, Plot plot) {
    const int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
    const int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        plot(x1, y1);
        if (x1 == x2 && y1 == y2) break;
        // Both tests use this one value, taken before err changes, so a single step can move in x
        // and y together.
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x1 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y1 += sy;
        }
    }
}

}  // namespace

void Canvas::line(int x1, int y1, int x2, int y2, std::uint8_t c) {
    walk_line(x1, y1, x2, y2, [&](int x, int y) { put(x, y, c); });
}

void Canvas::thick_line(int x1, int y1, int x2, int y2, int r, std::uint8_t c) {
    walk_line(x1, y1, x2, y2, [&](int x, int y) { disc(x, y, r, c); });
}

// The added r rounds the radius up by about half a pixel: r = 0 is one pixel, r = 1 a full 3 by 3
// block.
void Canvas::disc(int cx, int cy, int r, std::uint8_t c) {
    for (int y = -r; y <= r; ++y)
        for (int x = -r; x <= r; ++x)
            if (x * x + y * y <= r * r + r) put(cx + x, cy + y, c);
}

void Canvas::ring(int cx, int cy, int r, std::uint8_t c) {
    for (int y = -r; y <= r; ++y)
        for (int x = -r; x <= r; ++x) {
            // The inner limit is the disc test for r - 1, so a ring fits round that disc with no
            // gap or overlap.
            const int d = x * x + y * y;
            if (d <= r * r + r && d > (r - 1) * (r - 1) + (r - 1)) put(cx + x, cy + y, c);
        }
}

void Canvas::bevel(int x1, int y1, int x2, int y2, std::uint8_t light, std::uint8_t dark) {
    hline(x1, x2, y1, light);
    vline(x1, y1, y2, light);
    hline(x1 + 1, x2, y2, dark);
    vline(x2, y1 + 1, y2, dark);
}

void Canvas::fill_polygon(const std::vector<std::pair<int, int>>& pts, std::uint8_t c) {
    if (pts.size() < 3) return;
    int ymin = pts[0].second, ymax = pts[0].second;
    for (const auto& p : pts) {
        ymin = std::min(ymin, p.second);
        ymax = std::max(ymax, p.second);
    }
    for (int y = ymin; y <= ymax; ++y) {
        std::vector<int> xs;
        for (std::size_t i = 0; i < pts.size(); ++i) {
            const auto [ax, ay] = pts[i];
            const auto [bx, by] = pts[(i + 1) % pts.size()];
            if (ay == by) continue;
            // Sample at the pixel centre so shared edges are not filled twice.
            const int yy2 = 2 * y + 1;
            // yy2 is odd and the doubled corner heights are even, so a row never hits a corner
            // exactly and its crossings come in pairs. A square from 0 to 4 fills rows 0 to 3.
            if ((yy2 > 2 * ay) != (yy2 > 2 * by)) {
                const int num = (yy2 - 2 * ay) * (bx - ax);
                xs.push_back(ax + num / (2 * (by - ay)));
            }
        }
        std::sort(xs.begin(), xs.end());
        for (std::size_t i = 0; i + 1 < xs.size(); i += 2) hline(xs[i], xs[i + 1], y, c);
    }
}

void Canvas::blit(const Canvas& src, int x, int y, bool transparent) {
    for (int j = 0; j < src.height; ++j)
        for (int i = 0; i < src.width; ++i) {
            const std::uint8_t c = src.pixels[static_cast<std::size_t>(j) * src.width + i];
            if (!transparent || c != 0) put(x + i, y + j, c);
        }
}

// Parts of the area outside the canvas come out as colour 0.
Canvas Canvas::crop(int x, int y, int w, int h) const {
    Canvas out(w, h);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) out.pixels[static_cast<std::size_t>(j) * w + i] = at(x + i, y + j);
    return out;
}

// Level 0 lights nothing, 4 lights four pixels in each 4x4 block and 16 lights all.
bool dither_on(int x, int y, int level16) {
    static constexpr int BAYER[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    return BAYER[y & 3][x & 3] < level16;
}

}  // namespace vlm2::media
