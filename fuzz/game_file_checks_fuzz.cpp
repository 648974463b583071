// Fuzz target for the start-up checks of the game's data files: one file of
// the edition's data (VLM2_FUZZ_GAME_DIR), picked by the first two bytes, is
// replaced by the rest of the input, every other file is the data's own,
// and check_game_files runs over them all. It must end without reading
// outside a buffer, and the data's own file must pass.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <span>
#include <string>

#include "fuzz_support.h"
#include "setup/file_access.h"
#include "setup/game_file_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace vlm2;
    const auto& files = fuzz::data_files().files;
    if (files.empty() || size < 2) return 0;
    auto picked = files.begin();
    std::advance(picked, static_cast<std::ptrdiff_t>((std::size_t{data[0]} << 8 | data[1]) % files.size()));
    const std::span<const uint8_t> input(data + 2, size - 2);
    ScopedFileOpener opener([&](std::string_view name) -> std::FILE* {
        const std::string key = fuzz::file_key(name);
        if (key == picked->first) return fuzz::memory_file(input);
        const std::vector<uint8_t>* file = fuzz::data_file(key);
        return file ? fuzz::memory_file(*file) : nullptr;
    });
    const std::string fault = check_game_files();
    const bool own =
        input.size() == picked->second.size() && std::equal(input.begin(), input.end(), picked->second.begin());
    if (own && !fault.empty()) std::abort();  // the data as generated is sound
    return 0;
}
