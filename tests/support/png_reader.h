// Reads an 8-bit palette PNG back through libpng, for tests that check the
// pictures the programs write (snapshots, galleries).
#pragma once

#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace vlm2::test {

struct PalettePicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;   // width x height indices
    std::vector<std::uint8_t> palette;  // red, green, blue per entry, 8-bit
};

namespace detail {

// libpng's errors jump back here: nothing with a destructor lives in this frame.
inline bool read_palette_png_file(std::FILE* file, PalettePicture& out) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_init_io(png, file);
    png_read_info(png, info);
    const bool palette_png =
        png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE && png_get_bit_depth(png, info) == 8;
    png_colorp colours = nullptr;
    int colour_count = 0;
    if (!palette_png || png_get_PLTE(png, info, &colours, &colour_count) == 0) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    out.width = static_cast<int>(png_get_image_width(png, info));
    out.height = static_cast<int>(png_get_image_height(png, info));
    out.palette.clear();
    for (int i = 0; i < colour_count; ++i)
        out.palette.insert(out.palette.end(), {colours[i].red, colours[i].green, colours[i].blue});
    out.pixels.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height), 0);
    for (int y = 0; y < out.height; ++y)
        png_read_row(png, out.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(out.width),
                     nullptr);
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

}  // namespace detail

// False when the file is missing or not an 8-bit palette PNG.
inline bool read_palette_png(const std::filesystem::path& path, PalettePicture& out) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    const bool ok = detail::read_palette_png_file(file, out);
    std::fclose(file);
    return ok;
}

}  // namespace vlm2::test
