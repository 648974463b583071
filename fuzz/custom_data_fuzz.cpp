// Fuzz target for the custom data set loader. A sound set of the edition's
// world (its data files from VLM2_FUZZ_GAME_DIR when run-fuzz sets it, else
// a small world made here) is kept in memory; each input is laid over it as
// (offset, byte) pairs, and its first byte may cut the file short or make it
// longer. A set that is refused must leave the world byte for byte as it
// was; one that is taken in must leave a world whose set is sound again.
// Nothing is read from or written to the disk per input.
#include <stdlib.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

#include "common/fixed_text.h"
#include "real_save.h"
#include "records/club_records.h"
#include "records/world.h"
#include "setup/custom_data.h"
#include "setup/file_access.h"
#include "setup/world_loading.h"

namespace {

using namespace vlm2;

void check(bool ok) {
    if (!ok) std::abort();
}

std::vector<uint8_t> world_bytes() {
    const auto p = std::as_bytes(players());
    std::vector<uint8_t> b(reinterpret_cast<const uint8_t*>(p.data()),
                           reinterpret_cast<const uint8_t*>(p.data()) + p.size());
    const auto* c = reinterpret_cast<const uint8_t*>(clubs.data());
    b.insert(b.end(), c, c + sizeof clubs);
    return b;
}

void make_world() {
    reset_world();
    if (const char* dir = std::getenv("VLM2_FUZZ_GAME_DIR")) {
        const ScopedFileOpener opener(directory_opener(std::filesystem::path(dir)));
        load_world();
        return;
    }
    const std::span<Player> table = players();
    for (std::size_t i = FIRST_REAL_PLAYER; i < table.size(); i += 7) {
        Player& p = table[i];
        p.club = static_cast<int16_t>(1 + i % LEAGUE_CLUBS);
        p.loan_owner = -1;
        p.injury_kind = 255;
        p.available = 1;
        p.morale = 60;
        p.age = static_cast<uint8_t>(18 + i % 20);
        for (uint8_t& s : p.skills) s = static_cast<uint8_t>(1 + i % 99);
        set_text(p.surname, "Fuzz");
    }
    for (std::size_t c = 0; c < static_cast<std::size_t>(LEAGUE_CLUBS); ++c) set_text(clubs[c].name, "Fuzz Town");
    rebuild_squads();
}

struct Base {
    std::vector<uint8_t> world;
    std::vector<uint8_t> set;
    std::unique_ptr<std::array<Club, ALL_CLUBS>> clubs;  // the squads a load must keep
};

Base& base() {
    static Base b = [] {
        make_world();
        Base made;
        made.world = world_bytes();
        made.clubs = std::make_unique<std::array<Club, ALL_CLUBS>>(clubs);
        CustomDataHeader h{};
        set_text(h.name, "Fuzz");
        h.number = 1;
        const std::unique_ptr<CustomDataFile> file = gather_custom_data(h);
        const auto* raw = reinterpret_cast<const uint8_t*>(file.get());
        made.set.assign(raw, raw + sizeof *file);
        check(take_in_custom_data(made.set) == CUSTOM_DATA_OK);
        check(world_bytes() == made.world);
        return made;
    }();
    return b;
}

void restore_world(const std::vector<uint8_t>& bytes) {
    const std::span<Player> table = players();
    std::memcpy(static_cast<void*>(table.data()), bytes.data(), table.size_bytes());
    std::memcpy(static_cast<void*>(clubs.data()), bytes.data() + table.size_bytes(), sizeof clubs);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    Base& b = base();
    if (size == 0) return 0;
    fuzz::Overlay overlay;
    for (std::size_t i = 1; i + 3 < size; i += 4) {
        const std::size_t at =
            (std::size_t{data[i]} << 16 | std::size_t{data[i + 1]} << 8 | data[i + 2]) % b.set.size();
        overlay.set(b.set, at, data[i + 3]);
    }
    std::span<const uint8_t> in(b.set);
    std::vector<uint8_t> longer;
    if (data[0] % 8 == 6) in = in.first(std::size_t{data[0]} * 811 % in.size());
    if (data[0] % 8 == 7) {
        longer.assign(b.set.begin(), b.set.end());
        longer.resize(longer.size() + 1 + data[0] % 45);
        in = longer;
    }
    const int result = take_in_custom_data(in);
    if (result == CUSTOM_DATA_OK) {
        check(in.size() == CUSTOM_DATA_FILE_BYTES);
        // What was taken in is a sound set in turn.
        const std::unique_ptr<CustomDataFile> again = gather_custom_data(current_custom_header);
        check(take_in_custom_data(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(again.get()),
                                                           sizeof *again)) == CUSTOM_DATA_OK);
        // Every squad and every player's club and loan owner as they were:
        // the squad lists and the players' club fields still agree.
        for (std::size_t c = 0; c < static_cast<std::size_t>(ALL_CLUBS); ++c) {
            const Club& before = (*b.clubs)[c];
            check(clubs[c].squad_size == before.squad_size);
            check(std::memcmp(clubs[c].squad, before.squad, sizeof before.squad) == 0);
        }
        const std::span<const Player> table = players();
        for (std::size_t i = 0; i < table.size(); ++i) {
            Player old;
            std::memcpy(static_cast<void*>(&old), b.world.data() + i * sizeof old, sizeof old);
            check(table[i].club == old.club && table[i].loan_owner == old.loan_owner);
        }
        restore_world(b.world);
    } else {
        check(result == CUSTOM_DATA_REFUSED);
        check(!last_custom_data_refusal().empty());
        check(world_bytes() == b.world);
    }
    overlay.undo(b.set);
    return 0;
}
