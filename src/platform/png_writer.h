// Writes a presented frame as an 8-bit palette PNG (indices and palette exact).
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

bool write_png_indexed(const std::filesystem::path& path, const DisplayFrame& frame, std::string& error);

}  // namespace vlm2::platform
