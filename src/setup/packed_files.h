// Packed data files: the "PAK" container and its two run-length methods.
//
// A packed file starts with "PAK", a method byte ('1' or '2') and six more
// header bytes; its total length (header included) is stored big-endian, 24
// bits for method '1' and 32 bits for method '2'. The unpacked size is not
// stored: the output ends where the body ends, and every decoder is bounded
// by the capacity of the caller's buffer.
//
// The decoders read from one current packed stream through
// `read_packed_byte`, which gives the stream's end value (low byte 0xFF) past
// the end of the file, as a short body is decoded that way; `load_file`
// refuses a packed file whose stated length is not its length.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
#include <vector>

#include "common/packed.h"
#include "records/world.h"

namespace vlm2 {

inline constexpr std::size_t PAK_HEADER_SIZE = 10;
inline constexpr uint8_t PAK_METHOD_ESCAPE = '1';
inline constexpr uint8_t PAK_METHOD_OPCODE = '2';
inline constexpr uint32_t PAK_METHOD1_LARGEST = 0xFFFFFF;  // total length fits 24 bits

// The total length a header states, read from its bytes that start at the
// method byte (the one after the tag); any method but '1' reads as '2'.
inline uint32_t pak_stated_length(const uint8_t* method) {
    return method[0] == PAK_METHOD_ESCAPE ? be24(method + 2) : be32(method + 1);
}

// The stream the decoders read from; the caller sets it before decoding.
// The rest of the stream is read in one go (setting the same stream again
// goes on where it stood; null lets it go).
void set_packed_stream(std::FILE* stream);
// No current stream, and the body read from the last one released (the
// world's reset), with the reader's state for comparing two worlds.
void release_packed_stream();
void add_packed_stream_state(StateBytes& out);
// The next byte of the current packed stream, 0xFF at its end.
uint8_t read_packed_byte();
// True once a decoder asked for a byte past the end of the stream: the body
// was shorter than its header said.
bool packed_stream_overran();

// Each returns the number of bytes written into dest (at most dest.size()).
// The stream stands on the escape byte (method '1') or on the first length
// byte (method '2').
std::size_t unpack_method1(std::span<std::byte> dest);
std::size_t unpack_method2(std::span<std::byte> dest);
// The stream stands on the method byte; any method but '1' or '2' unpacks nothing.
std::size_t unpack_pak_body(std::FILE* stream, std::span<std::byte> dest);
// The stream stands on the tag, whose three bytes are skipped unchecked.
std::size_t unpack_pak_stream(std::FILE* stream, std::span<std::byte> dest);

// The packers, exact inverses of the decoders: the whole packed file,
// header included. Method '1' refuses (gives an empty result) when the
// packed file would not fit its 24-bit length.
std::vector<uint8_t> pack_method1(std::span<const uint8_t> data);
std::vector<uint8_t> pack_method2(std::span<const uint8_t> data);

}  // namespace vlm2
