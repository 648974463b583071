// The whole-file loader: every data file that is read whole comes through
// here, raw or packed, into a buffer of the caller's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace vlm2 {

inline constexpr std::size_t RAW_READ_PIECE = 64000;
inline constexpr std::size_t PICTURE_BYTES = 640 * 480;

// 1 when the last `load_file` could not open its file; cleared by every call.
extern uint8_t last_file_missing;
// 1 when the last `load_file` refused its file: a raw file longer than the
// buffer, or a packed file whose stated length is not its length (the buffer
// is then left untouched), or whose opcodes run past its end (what was
// decoded is not counted); cleared by every call.
extern uint8_t last_file_refused;

// Loads the whole file into dest, unpacking it when it starts with "PAK".
// Never writes past dest.size(). Returns the length of the file's content:
// the bytes read or unpacked (3 for an unknown packing method, whose tag is
// all that is left in dest; 0 for a missing, empty, damaged or refused file).
std::size_t load_file(std::string_view name, std::span<std::byte> dest);

// `load_file` into a 640 x 480 picture buffer: PICTURE_BYTES for a whole
// picture; 0 for one that is missing, damaged or of any other size, with the
// buffer cleared to colour 0 (the file may have changed since start-up).
std::size_t load_picture(std::string_view name, std::span<std::byte, PICTURE_BYTES> picture);

// The size of the file in bytes; 0 when it cannot be opened.
int32_t file_size_of(std::string_view name);

// Loads into any table of plain records.
template <class T, std::size_t N>
std::size_t load_file_into(std::string_view name, std::span<T, N> table) {
    return load_file(name, std::as_writable_bytes(std::span<T>(table)));
}

}  // namespace vlm2
