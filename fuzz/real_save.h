// What the saved-game targets share: a real game's save made once from the
// edition's data, and inputs laid over it byte by byte and put back after.
#pragma once

#include <stdlib.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "common/fixed_text.h"
#include "platform/dos.h"
#include "records/manager_slot.h"
#include "records/random.h"
#include "records/world.h"
#include "season/new_game.h"
#include "season/turn_end.h"
#include "setup/file_access.h"
#include "setup/history_files.h"
#include "setup/saved_game.h"
#include "setup/slot_copies.h"
#include "setup/world_loading.h"

namespace vlm2::fuzz {

// Bytes laid over a file kept for the whole run, put back afterwards, so
// an execution copies nothing but the bytes it changes.
class Overlay {
public:
    template <class Byte>
    void set(std::vector<Byte>& file, std::size_t at, uint8_t value) {
        changed_.push_back({at, static_cast<uint8_t>(file[at])});
        file[at] = static_cast<Byte>(value);
    }
    template <class Byte>
    void undo(std::vector<Byte>& file) {
        for (auto it = changed_.rbegin(); it != changed_.rend(); ++it) file[it->first] = static_cast<Byte>(it->second);
        changed_.clear();
    }

private:
    std::vector<std::pair<std::size_t, uint8_t>> changed_;
};

// A real game, saved once: a new game from the data in VLM2_FUZZ_GAME_DIR
// (run-fuzz sets it) played for a week, its .sve and the three history files
// of its slot kept in memory. The slot's copies are written again without a
// stamp (as an older save's are), so a load compares no stamps and the
// inputs need not be stamped: nothing is hashed, written or read per input.
struct RealSave {
    std::filesystem::path dir;
    std::vector<uint8_t> sve;
    std::array<std::vector<uint8_t>, 3> files;  // the temporary history files
    std::array<SaveStamp, 3> stamps{NO_SAVE_STAMP, NO_SAVE_STAMP, NO_SAVE_STAMP};
    bool made = false;
};

inline RealSave& real_save() {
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
        // The data files for the rest of the run.
        static ScopedFileOpener opener(directory_opener(data_dir));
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
        if (read_slot_copies(r.files, stamps) != SLOT_COPY_OK) return r;
        const std::array<SlotFile, 3> kinds = {SlotFile::PlayerHistory, SlotFile::TeamHistory, SlotFile::Matches};
        for (std::size_t k = 0; k < 3; ++k)
            if (!replace_file(slot_file_name(kinds[k]), pack_slot_copy(r.files[k]))) return r;
        for (int i = 0; i < 8; ++i)
            r.sve[save_stamp_offset() + static_cast<std::size_t>(i)] = uint8_t(NO_SAVE_STAMP >> (8 * i));
        r.made = true;
        return r;
    }();
    return save;
}

// The real save with the input laid over it as (3-byte offset, byte) pairs,
// loaded from memory as load_game loads it: the structure checked, then the
// tables taken in and checked field by field. True when it loaded; the save
// is put back as it was either way.
inline bool load_real_save_with(std::span<const uint8_t> in) {
    RealSave& r = real_save();
    if (!r.made) return false;
    std::vector<uint8_t>& sve = r.sve;
    Overlay overlay;
    for (std::size_t i = 0; i + 3 < in.size(); i += 4) {
        const std::size_t at = (std::size_t{in[i]} << 16 | std::size_t{in[i + 1]} << 8 | in[i + 2]) % sve.size();
        overlay.set(sve, at, in[i + 3]);
    }
    const bool loaded = check_saved_game_bytes(std::as_bytes(std::span<const uint8_t>(sve))) &&
                        take_in_saved_game(sve, r.files, r.stamps, 1) == 1;
    overlay.undo(sve);
    return loaded;
}

}  // namespace vlm2::fuzz
