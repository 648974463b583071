// Fuzzes both unpack methods through the bank readers' entry points: the
// first byte chooses the entry (tag first or body first), the next two the
// capacity, the rest is the stream.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "common/packed.h"
#include "setup/packed_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4) return 0;
    const bool with_tag = data[0] & 1;
    const std::size_t capacity = vlm2::le16(data + 1);
    std::FILE* stream = fmemopen(const_cast<uint8_t*>(data + 3), size - 3, "rb");
    if (!stream) return 0;
    std::vector<std::byte> buffer(capacity);
    const std::size_t placed =
        with_tag ? vlm2::unpack_pak_stream(stream, buffer) : vlm2::unpack_pak_body(stream, buffer);
    std::fclose(stream);
    vlm2::set_packed_stream(nullptr);
    if (placed > capacity) __builtin_trap();
    return 0;
}
