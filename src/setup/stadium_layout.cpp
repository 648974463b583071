// Loading a starting ground from the stadium layout file.
#include "setup/stadium_layout.h"

#include <cstdio>
#include <cstring>

#include "common/pointer_upkeep.h"
#include "records/manager_slot.h"
#include "records/random.h"
#include "setup/file_access.h"
#include "setup/ground_works.h"
#include "setup/stadium_layout_file.h"
#include "setup/world_loading.h"

namespace vlm2 {

namespace {

// Fills a manager slot's ground from one fixed-size record of the layout file, either for a fresh
// start or to replace a ground whose plan check reports a fault. Both paths read the record into a
// local first and copy it into the slot only after a full read, so a failed read never leaves a
// half-copied ground. Both then settle the buildings; only the fresh start goes on to scatter
// grass variants over the map.
inline constexpr uint8_t TILE_GRASS_VARIANT = 165;  // 165..171
inline constexpr int GRASS_VARIANTS = 7;

// Records lie end to end with no header, so layout 2 starts at 2 * STADIUM_LAYOUT_BYTES. On false,
// `out` may be unset or partly filled and must not be used.
bool read_layout_record(int layout, StadiumLayout& out) {
    if (layout < 0) return false;
    std::FILE* f = open_data_file(STADIUM_LAYOUT_FILE);
    if (f == nullptr) return false;
    bool ok = false;
    // Seek and read the whole record: a record past the end of a short file
    // is refused rather than half read.
    if (std::fseek(f, static_cast<long>(layout) * STADIUM_LAYOUT_BYTES, SEEK_SET) == 0)
        ok = std::fread(&out, sizeof(out), 1, f) == 1;
    std::fclose(f);
    return ok;
}

// Each length is that of the record's field, so the slot's field must be at least as large.
void copy_into_slot(const StadiumLayout& layout, ManagerSlot& ms) {
    std::memcpy(ms.ground_map, layout.map, sizeof(layout.map));
    std::memcpy(ms.buildings, layout.buildings, sizeof(layout.buildings));
    const StandTail& t = layout.stands;
    std::memcpy(ms.reserved_buildings, t.reserved, sizeof(t.reserved));
    std::memcpy(ms.buildings_per_kind, t.built, sizeof(t.built));
    std::memcpy(ms.stand_flags, t.flags, sizeof(t.flags));
    std::memcpy(ms.stand_capacity, t.capacity, sizeof(t.capacity));
    std::memcpy(ms.stand_works, t.works_weeks, sizeof(t.works_weeks));
    std::memcpy(ms.box_kind, t.box_kind, sizeof(t.box_kind));
    std::memcpy(ms.box_count, t.box_count, sizeof(t.box_count));
    std::memcpy(ms.fixed_structures, layout.structures, sizeof(layout.structures));
}

uint8_t zone_bits_under(const BuildingEntry& b) {
    return footprint_zone_bits(ground_zone_map.data(), b.type, b.row, b.column);
}

// A loaded ground's buildings: their zone bits where the record has none,
// each standing finished.
void settle_buildings(ManagerSlot& ms) {
    for (BuildingEntry& b : ms.buildings) {
        if (b.in_use == 0) continue;
        // Zero counts as "not recorded"; bits the record does carry are kept.
        if (b.zone_bits == 0) b.zone_bits = zone_bits_under(b);
        b.age_weeks = 3;
    }
}

}  // namespace

// On false the slot keeps the ground it had, but its buildings are still settled and its grass
// still varied.
bool load_stadium_layout(int layout) {
    ManagerSlot& ms = current_slot();
    StadiumLayout record;
    const bool read = read_layout_record(layout, record);
    if (read) copy_into_slot(record, ms);

    pointer_upkeep_seam->keep_alive();

    settle_buildings(ms);

    const int count = random_below(40);
    // These are tries, not changed tiles: a pick that isn't plain grass is skipped without a
    // replacement.
    for (int n = 0; n < 25 + count; ++n) {
        const int column = random_below(GROUND_COLUMNS);
        // The first three rows (0 to 2) are never picked.
        const int row = 3 + random_below(GROUND_ROWS - 3);
        uint8_t& tile = ms.ground_map[row][column];
        if (tile == TILE_GRASS) tile = static_cast<uint8_t>(TILE_GRASS_VARIANT + random_below(GRASS_VARIANTS));
    }
    return read;
}

// False means either that the plan has no fault or that the record could not be read; the slot is
// untouched in both cases.
bool rebuild_ground_off_plan(ManagerSlot& ms, int layout) {
    if (ground_plan_fault(ms.ground_map, ms.fixed_structures) == PlanFault::None) return false;
    StadiumLayout record;
    if (!read_layout_record(layout, record)) return false;
    // What the save holds of the stands, put back over the record's.
    StandTail kept{};
    // Must come before `copy_into_slot`, which overwrites these fields. The reserved and built
    // counts are not kept, so they come from the record along with the map and buildings.
    std::memcpy(kept.flags, ms.stand_flags, sizeof kept.flags);
    std::memcpy(kept.capacity, ms.stand_capacity, sizeof kept.capacity);
    std::memcpy(kept.works_weeks, ms.stand_works, sizeof kept.works_weeks);
    std::memcpy(kept.box_kind, ms.box_kind, sizeof kept.box_kind);
    std::memcpy(kept.box_count, ms.box_count, sizeof kept.box_count);
    BuildingEntry structures[FIXED_STRUCTURES];
    std::memcpy(structures, ms.fixed_structures, sizeof structures);

    copy_into_slot(record, ms);
    std::memcpy(ms.stand_flags, kept.flags, sizeof kept.flags);
    std::memcpy(ms.stand_capacity, kept.capacity, sizeof kept.capacity);
    std::memcpy(ms.stand_works, kept.works_weeks, sizeof kept.works_weeks);
    std::memcpy(ms.box_kind, kept.box_kind, sizeof kept.box_kind);
    std::memcpy(ms.box_count, kept.box_count, sizeof kept.box_count);
    // Only age and wear return, matched by index; everything else about a structure stays as the
    // record has it.
    for (int s = 0; s < FIXED_STRUCTURES; ++s) {
        ms.fixed_structures[s].age_weeks = structures[s].age_weeks;
        ms.fixed_structures[s].wear = structures[s].wear;
    }
    settle_buildings(ms);
    return true;
}

}  // namespace vlm2
