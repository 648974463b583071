// The whole-file loader over the data-file opener.
#include "setup/load_file.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "common/pointer_upkeep.h"
#include "setup/file_access.h"
#include "setup/packed_files.h"

namespace vlm2 {

uint8_t last_file_missing = 0;
uint8_t last_file_refused = 0;

namespace {

long size_of_open(std::FILE* f) {
    if (std::fseek(f, 0, SEEK_END) != 0) return 0;
    const long size = std::ftell(f);
    std::fseek(f, 0, SEEK_SET);
    return size < 0 ? 0 : size;
}

}  // namespace

std::size_t load_file(std::string_view name, std::span<std::byte> dest) {
    last_file_missing = 0;
    last_file_refused = 0;
    std::FILE* f = open_data_file(name);
    if (!f) {
        last_file_missing = 1;
        return 0;
    }
    const auto size = static_cast<std::size_t>(size_of_open(f));

    uint8_t tag[3];
    const std::size_t got = std::fread(tag, 1, sizeof tag, f);
    std::size_t placed = 0;
    if (got == 3 && std::memcmp(tag, "PAK", 3) == 0) {
        // A packed file is exactly as long as its header says, and its
        // opcodes end inside it: one cut short or run on is damaged, never
        // padded with end-of-file bytes and taken.
        uint8_t head[7] = {};
        const std::size_t head_got = std::fread(head, 1, sizeof head, f);
        const uint8_t method = head_got > 0 ? head[0] : 0xFF;
        const bool known = method == PAK_METHOD_ESCAPE || method == PAK_METHOD_OPCODE;
        const uint32_t stated = pak_stated_length(head);
        if (known && (head_got != sizeof head || stated != size)) {
            std::fclose(f);
            last_file_refused = 1;
            return 0;
        }
        // The tag is read into the buffer and the unpacked bytes then start
        // at its first byte, over the tag; an unknown method leaves the tag.
        const std::size_t n = std::min<std::size_t>(3, dest.size());
        if (n > 0) std::memcpy(dest.data(), tag, n);
        std::fseek(f, 4, SEEK_SET);
        set_packed_stream(f);
        if (method == PAK_METHOD_ESCAPE)
            placed = unpack_method1(dest);
        else if (method == PAK_METHOD_OPCODE)
            placed = unpack_method2(dest);
        else
            placed = n;
        if (known && packed_stream_overran()) {
            last_file_refused = 1;
            placed = 0;
        }
        set_packed_stream(nullptr);
    } else if (got > 0) {
        if (std::max(size, got) > dest.size()) {
            last_file_refused = 1;
        } else {
            std::memcpy(dest.data(), tag, got);
            placed = got;
            // A file of one or two bytes has been read whole by the probe.
            while (got == 3 && placed < size) {
                const std::size_t piece = std::min(RAW_READ_PIECE, size - placed);
                const std::size_t n = std::fread(dest.data() + placed, 1, piece, f);
                placed += n;
                pointer_upkeep_seam->keep_alive();
                if (n < piece) break;
            }
        }
    }
    std::fclose(f);
    return placed;
}

std::size_t load_picture(std::string_view name, std::span<std::byte, PICTURE_BYTES> picture) {
    const std::size_t n = load_file(name, picture);
    if (n == PICTURE_BYTES) return n;
    // Only a whole picture is shown: what a damaged one left is cleared, so
    // no part of the screen shows an old picture or a half-decoded one.
    std::fill(picture.begin(), picture.end(), std::byte{0});
    return 0;
}

int32_t file_size_of(std::string_view name) {
    std::FILE* f = open_data_file(name);
    if (!f) return 0;
    const long size = size_of_open(f);
    std::fclose(f);
    return static_cast<int32_t>(std::min<long>(size, INT32_MAX));
}

}  // namespace vlm2
