// PNG files through libpng: a presented frame as an 8-bit palette PNG
// (indices and palette exact) and a plain 24-bit RGB picture (the media
// contact sheets). One writer for every picture the programs and tools make.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/host.h"

namespace vlm2::platform {

// A DAC value 0..63 as an 8-bit colour component (the same rule the SDL host uses).
inline std::uint8_t dac_to_8bit(std::uint8_t v) {
    v &= 63;
    return static_cast<std::uint8_t>((v << 2) | (v >> 4));
}

// The frame's 640 x 480 indices and its DAC as the PNG's palette. False with
// the reason in `error` when the file cannot be written.
bool write_png_indexed(const std::filesystem::path& path, const DisplayFrame& frame, std::string& error);

// A width x height picture of red, green, blue bytes, rows top to bottom.
bool write_png_rgb(const std::filesystem::path& path, int width, int height, const std::uint8_t* rgb,
                   std::string& error);

}  // namespace vlm2::platform
