// A small PNG writer: signature, IHDR (colour type 3), PLTE, one IDAT made by
// zlib from rows each led by filter byte 0, IEND.
#include "platform/png_writer.h"

#include <zlib.h>

#include <cstdio>
#include <vector>

namespace vlm2::platform {

namespace {

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v >> 24));
    out.push_back(static_cast<std::uint8_t>(v >> 16));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}

void chunk(std::vector<std::uint8_t>& out, const char type[4], const std::vector<std::uint8_t>& data) {
    put32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    const uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
    put32(out, static_cast<std::uint32_t>(crc));
}

}  // namespace

bool write_png_indexed(const std::filesystem::path& path, const DisplayFrame& frame, std::string& error) {
    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<std::uint8_t> ihdr;
    put32(ihdr, SCREEN_WIDTH);
    put32(ihdr, SCREEN_HEIGHT);
    ihdr.insert(ihdr.end(), {8, 3, 0, 0, 0});  // depth 8, palette, deflate, filter 0, no interlace
    chunk(png, "IHDR", ihdr);

    std::vector<std::uint8_t> plte(768);
    for (int i = 0; i < 768; ++i) plte[i] = dac_to_8bit(frame.dac[i]);
    chunk(png, "PLTE", plte);

    std::vector<std::uint8_t> raw;
    raw.reserve((SCREEN_WIDTH + 1) * SCREEN_HEIGHT);
    for (int y = 0; y < SCREEN_HEIGHT; ++y) {
        raw.push_back(0);
        raw.insert(raw.end(), frame.pixels + y * SCREEN_WIDTH, frame.pixels + (y + 1) * SCREEN_WIDTH);
    }
    uLongf packed_size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> packed(packed_size);
    if (compress2(packed.data(), &packed_size, raw.data(), static_cast<uLong>(raw.size()), 6) != Z_OK) {
        error = "compression failed";
        return false;
    }
    packed.resize(packed_size);
    chunk(png, "IDAT", packed);
    chunk(png, "IEND", {});

    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        error = "cannot create the file";
        return false;
    }
    const bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
    if (std::fclose(f) != 0 || !ok) {
        error = "cannot write the file";
        return false;
    }
    return true;
}

}  // namespace vlm2::platform
