// Records stored in files are packed little-endian structs read and written
// whole. This header holds what every such record header needs, and the
// readers of single values from a byte string at any alignment: the
// little-endian values of the records, sounds and videos, and the
// big-endian ones of the packed pictures' headers and tables.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <type_traits>

static_assert(std::endian::native == std::endian::little,
              "records are stored in the host's byte order, which must be little-endian");

// offsetof on our packed plain structs is well defined in practice; GCC warns
// only for non-standard-layout types, which none of the records are.
#define VLM2_CHECK_OFFSET(type, field, offset) \
    static_assert(offsetof(type, field) == (offset), #type "::" #field " is not at " #offset)

namespace vlm2 {

// Any one-byte type a file's bytes are held in (uint8_t, char, std::byte).
template <typename Byte>
concept FileByte = sizeof(Byte) == 1 && (std::is_integral_v<Byte> || std::is_enum_v<Byte>);

template <FileByte Byte>
constexpr std::uint16_t le16(const Byte* p) {
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(p[0]) | static_cast<std::uint8_t>(p[1]) << 8);
}

template <FileByte Byte>
constexpr std::uint32_t le32(const Byte* p) {
    return std::uint32_t{le16(p)} | std::uint32_t{le16(p + 2)} << 16;
}

template <FileByte Byte>
constexpr std::uint64_t le64(const Byte* p) {
    return std::uint64_t{le32(p)} | std::uint64_t{le32(p + 4)} << 32;
}

template <FileByte Byte>
constexpr std::uint32_t be24(const Byte* p) {
    return std::uint32_t{static_cast<std::uint8_t>(p[0])} << 16 | std::uint32_t{static_cast<std::uint8_t>(p[1])} << 8 |
           static_cast<std::uint8_t>(p[2]);
}

template <FileByte Byte>
constexpr std::uint32_t be32(const Byte* p) {
    return std::uint32_t{static_cast<std::uint8_t>(p[0])} << 24 | be24(p + 1);
}

}  // namespace vlm2
