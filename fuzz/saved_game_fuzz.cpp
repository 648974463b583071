// Fuzz target for the saved-game and slot-copy loaders. The first byte picks
// the loader: a slot copy (any bytes, expanded and packed again), one chunk
// expanded into a buffer of a given size, or a saved game whose bytes are
// laid over a sound file of the right length (so the length check passes and
// the header, count and trailer checks see the input). A bad file must be
// refused, never read or written past its end, and a sound one must load.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <vector>

#include "setup/save_blocks.h"
#include "setup/saved_game.h"
#include "setup/slot_copies.h"

namespace {

using namespace vlm2;

void check(bool ok) {
    if (!ok) std::abort();
}

void fuzz_slot_copy(std::span<const uint8_t> in) {
    std::vector<uint8_t> out;
    if (!unpack_slot_copy(in, out)) {
        check(out.empty());
        return;
    }
    std::vector<uint8_t> again;
    check(unpack_slot_copy(pack_slot_copy(out), again));
    check(again == out);
}

void fuzz_chunk(std::span<const uint8_t> in) {
    if (in.size() < 2) return;
    const std::size_t size = (std::size_t{in[0]} << 8 | in[1]) % 4096;
    std::vector<uint8_t> dest(size);
    rle_unpack(in.subspan(2), dest);
}

void fuzz_saved_game(std::span<const uint8_t> in) {
    std::vector<std::byte> file(saved_game_bytes());
    // A sound file: one manager, empty lists, the trailer.
    const int32_t one = 1;
    const std::size_t blocks_at = file.size() - 4 - save_blocks_bytes();
    std::memcpy(file.data() + blocks_at, &one, 4);
    const uint32_t trailer = SAVE_TRAILER;
    std::memcpy(file.data() + file.size() - 4, &trailer, 4);
    // The input as (offset, byte) pairs over the header, the first blocks and
    // the trailer, where the checks look.
    for (std::size_t i = 0; i + 2 < in.size(); i += 3) {
        const std::size_t at = std::size_t{in[i]} << 8 | in[i + 1];
        const std::size_t where = at < 48 ? at : at < 0x8000 ? blocks_at + at % 4096 : file.size() - 1 - at % 4;
        file[where] = static_cast<std::byte>(in[i + 2]);
    }
    if (check_saved_game_bytes(file))
        copy_blocks_in(std::span<const std::byte>(file).subspan(blocks_at, save_blocks_bytes()));
    // Cut to the input's length: never accepted.
    check(!check_saved_game_bytes(std::span<const std::byte>(file).first(in.size() % file.size())));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::span<const uint8_t> in(data + 1, size - 1);
    switch (data[0] % 3) {
        case 0:
            fuzz_slot_copy(in);
            break;
        case 1:
            fuzz_chunk(in);
            break;
        default:
            fuzz_saved_game(in);
            break;
    }
    return 0;
}
