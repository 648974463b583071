// Fuzz target for the saved-game and slot-copy loaders. The first byte picks
// the loader: a slot copy (any bytes, expanded and packed again), one chunk
// expanded into a buffer of a given size, or a saved game whose bytes are
// laid over a sound file of the right length (so the length check passes and
// the header, count and trailer checks see the input), or a real game's save
// with the input laid over it, loaded from memory (loaded_game_fuzz plays
// such games on). A bad file must be refused, never read or written past its
// end. Nothing is written to or read from the disk per input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <vector>

#include "real_save.h"
#include "setup/save_blocks.h"
#include "setup/saved_game.h"
#include "setup/saved_game_checks.h"
#include "setup/slot_copies.h"

namespace {

using namespace vlm2;
using fuzz::Overlay;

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
    // A sound file: one manager, empty lists, the trailer.
    static std::vector<std::byte> file = [] {
        std::vector<std::byte> f(saved_game_bytes());
        const int32_t one = 1;
        std::memcpy(f.data() + f.size() - 4 - save_blocks_bytes(), &one, 4);
        const uint32_t trailer = SAVE_TRAILER;
        std::memcpy(f.data() + f.size() - 4, &trailer, 4);
        return f;
    }();
    const std::size_t blocks_at = file.size() - 4 - save_blocks_bytes();
    // The input as (offset, byte) pairs over the header, the first blocks and
    // the trailer, where the checks look.
    Overlay overlay;
    for (std::size_t i = 0; i + 2 < in.size(); i += 3) {
        const std::size_t at = std::size_t{in[i]} << 8 | in[i + 1];
        const std::size_t where = at < 48 ? at : at < 0x8000 ? blocks_at + at % 4096 : file.size() - 1 - at % 4;
        overlay.set(file, where, in[i + 2]);
    }
    if (check_saved_game_bytes(file))
        copy_blocks_in(std::span<const std::byte>(file).subspan(blocks_at, save_blocks_bytes()));
    // Cut to the input's length: never accepted.
    check(!check_saved_game_bytes(std::span<const std::byte>(file).first(in.size() % file.size())));
    overlay.undo(file);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::span<const uint8_t> in(data + 1, size - 1);
    if (data[0] % 4 == 3) {
        fuzz::load_real_save_with(in);
        return 0;
    }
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
