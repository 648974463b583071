// The snapshots a headless run wrote, read back: a 640 x 480 picture of the
// screen, and how many pixels differ between two of them.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>

#include "support/png_reader.h"

namespace vlm2::e2e {

// The snapshot at `path`; a failure of the test when it is missing or not
// a whole screen.
inline test::PalettePicture read_snapshot(const std::filesystem::path& path) {
    test::PalettePicture p;
    EXPECT_TRUE(test::read_palette_png(path, p)) << path.filename();
    EXPECT_EQ(p.pixels.size(), 640u * 480) << path.filename();
    return p;
}

// Pixels of a rectangle (edges included) that differ between two
// snapshots; -1 when either is not a whole screen.
inline long pixels_changed(const test::PalettePicture& a, const test::PalettePicture& b, int x1, int y1, int x2,
                           int y2) {
    if (a.pixels.size() != 640u * 480 || b.pixels.size() != a.pixels.size()) return -1;
    long n = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            n += a.pixels[static_cast<std::size_t>(y * 640 + x)] != b.pixels[static_cast<std::size_t>(y * 640 + x)];
    return n;
}

// Pixels of the whole screen that differ between two snapshots.
inline long pixels_changed(const test::PalettePicture& a, const test::PalettePicture& b) {
    return pixels_changed(a, b, 0, 0, 639, 479);
}

}  // namespace vlm2::e2e
