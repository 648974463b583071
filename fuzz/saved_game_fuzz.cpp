// Fuzz target for the saved-game and slot-copy loaders. The first byte picks
// the loader: a slot copy (any bytes, expanded and packed again), one chunk
// expanded into a buffer of a given size, or a saved game whose bytes are
// laid over a sound file of the right length (so the length check passes and
// the header, count and trailer checks see the input), or a real game's save
// with the input laid over it, loaded and played for a few days when it
// passes the checks. A bad file must be refused, never read or written past
// its end, and a sound one must load and play.
#include <stdlib.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "common/fixed_text.h"
#include "platform/dos.h"
#include "season/manager_slot.h"
#include "season/new_game.h"
#include "season/random.h"
#include "season/resume_game.h"
#include "season/turn_end.h"
#include "season/world.h"
#include "setup/file_access.h"
#include "setup/history_files.h"
#include "setup/save_blocks.h"
#include "setup/saved_game.h"
#include "setup/saved_game_checks.h"
#include "setup/slot_copies.h"
#include "setup/world_loading.h"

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

// A real game, saved once: a new game from the data in VLM2_FUZZ_GAME_DIR
// (run-fuzz sets it) played for a week, its four slot files kept in memory.
struct RealSave {
    std::filesystem::path dir;
    std::vector<uint8_t> sve;
    std::array<std::vector<uint8_t>, 3> files;  // the temporary history files
    bool made = false;
};

RealSave& real_save() {
    static RealSave save = [] {
        RealSave r;
        const char* data_dir = std::getenv("VLM2_FUZZ_GAME_DIR");
        std::string pattern = (std::filesystem::temp_directory_path() / "vlm2-save-fuzz-XXXXXX").string();
        char* name = pattern.data();
        if (!data_dir || !mkdtemp(name)) return r;
        r.dir = name;
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(real_save().dir, ec);
        });
        platform::dos_map_drive(3, r.dir);
        set_file_opener(directory_opener(data_dir));
        reset_world();
        seed_random(5, [] { return TimeOfDay{0, 0, 1, 0}; });
        if (load_world().clubs_missing) return r;
        manager_count = 2;
        manager_slots[0].club = 2;
        manager_slots[1].club = 9;
        history_option = 1;
        set_starting_cash(1'000'000);
        start_new_game();
        for (int t = 0; t < 14; ++t) end_turn();
        set_text(current_save_header.game_name, "Fuzz");
        current_save_header.slot = 1;
        if (save_game() != 1) return r;
        if (!read_whole_file(slot_file_name(SlotFile::SavedGame), r.sve, saved_game_bytes() + 1)) return r;
        std::array<SaveStamp, 3> stamps{};
        r.made = read_slot_copies(r.files, stamps) == SLOT_COPY_OK;
        return r;
    }();
    return save;
}

// The real save with the input laid over it as (3-byte offset, byte) pairs,
// stamped as a sound unit so that only the field checks can refuse it; a
// game that loads is resumed and played for a few days.
void fuzz_whole_game(std::span<const uint8_t> in) {
    RealSave& r = real_save();
    if (!r.made) return;
    std::vector<uint8_t> sve = r.sve;
    for (std::size_t i = 0; i + 3 < in.size(); i += 4) {
        const std::size_t at = (std::size_t{in[i]} << 16 | std::size_t{in[i + 1]} << 8 | in[i + 2]) % sve.size();
        sve[at] = in[i + 3];
    }
    const SaveStamp stamp = compute_save_stamp(sve, save_stamp_offset(), r.files);
    for (int i = 0; i < 8; ++i) sve[save_stamp_offset() + static_cast<std::size_t>(i)] = uint8_t(stamp >> (8 * i));
    if (!replace_file(slot_file_name(SlotFile::SavedGame), sve)) return;
    const std::array<SlotFile, 3> kinds = {SlotFile::PlayerHistory, SlotFile::TeamHistory, SlotFile::Matches};
    for (std::size_t k = 0; k < 3; ++k)
        if (!replace_file(slot_file_name(kinds[k]), pack_slot_copy(r.files[k], stamp))) return;
    current_save_header.slot = 1;
    if (load_game() != 1) return;
    check(live_world_fault().empty());
    resume_loaded_game();
    for (int t = 0; t < 6; ++t) end_turn();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::span<const uint8_t> in(data + 1, size - 1);
    if (data[0] % 4 == 3) {
        fuzz_whole_game(in);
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
