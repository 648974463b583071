// The PNG writer over libpng. libpng reports its errors by longjmp, so the
// jump target lives in one function that owns nothing needing a destructor.
#include "platform/png_writer.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>

namespace vlm2::platform {

namespace {

struct PngPicture {
    int width;
    int height;
    int colour_type;           // PNG_COLOR_TYPE_PALETTE or PNG_COLOR_TYPE_RGB
    const std::uint8_t* rows;  // height rows of width (palette) or 3 x width (RGB) bytes
    const png_color* palette;  // 256 entries for a palette picture
};

// 0 when written; otherwise 1 (libpng failed) or 2 (the file did not take every byte).
int write_png_file(std::FILE* file, const PngPicture& picture) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return 1;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return 1;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width), static_cast<png_uint_32>(picture.height), 8,
                 picture.colour_type, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (picture.colour_type == PNG_COLOR_TYPE_PALETTE) png_set_PLTE(png, info, picture.palette, 256);
    png_write_info(png, info);
    const int bytes_per_row = picture.colour_type == PNG_COLOR_TYPE_PALETTE ? picture.width : picture.width * 3;
    for (int y = 0; y < picture.height; ++y)
        png_write_row(png, picture.rows + static_cast<std::size_t>(y) * static_cast<std::size_t>(bytes_per_row));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return 0;
}

bool write_picture(const std::filesystem::path& path, const PngPicture& picture, std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = "cannot create the file";
        return false;
    }
    const int rc = write_png_file(file, picture);
    const bool flushed = std::fflush(file) == 0 && !std::ferror(file);
    if (std::fclose(file) != 0 || rc != 0 || !flushed) {
        error = rc == 1 ? "libpng could not encode the picture" : "cannot write the file";
        std::error_code ec;
        std::filesystem::remove(path, ec);
        return false;
    }
    return true;
}

}  // namespace

bool write_png_indexed(const std::filesystem::path& path, const DisplayFrame& frame, std::string& error) {
    png_color palette[256];
    for (int i = 0; i < 256; ++i) {
        palette[i].red = dac_to_8bit(frame.dac[i * 3]);
        palette[i].green = dac_to_8bit(frame.dac[i * 3 + 1]);
        palette[i].blue = dac_to_8bit(frame.dac[i * 3 + 2]);
    }
    return write_picture(path, {SCREEN_WIDTH, SCREEN_HEIGHT, PNG_COLOR_TYPE_PALETTE, frame.pixels, palette}, error);
}

bool write_png_rgb(const std::filesystem::path& path, int width, int height, const std::uint8_t* rgb,
                   std::string& error) {
    if (width <= 0 || height <= 0 || !rgb) {
        error = "empty picture";
        return false;
    }
    return write_picture(path, {width, height, PNG_COLOR_TYPE_RGB, rgb, nullptr}, error);
}

}  // namespace vlm2::platform
