// Fuzzes the whole-file loader: the input's first two bytes choose the
// buffer's capacity, the rest is the file. The buffer is exactly that size,
// so AddressSanitizer catches any write past it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "common/packed.h"
#include "setup/file_access.h"
#include "setup/load_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const std::size_t capacity = vlm2::le16(data);
    const uint8_t* file = data + 2;
    const std::size_t file_size = size - 2;
    vlm2::ScopedFileOpener opener([&](std::string_view) -> std::FILE* {
        if (file_size == 0) return nullptr;
        return fmemopen(const_cast<uint8_t*>(file), file_size, "rb");
    });
    std::vector<std::byte> buffer(capacity);
    const std::size_t placed = vlm2::load_file("fuzz.dat", buffer);
    if (placed > capacity) __builtin_trap();
    (void)vlm2::file_size_of("fuzz.dat");
    return 0;
}
