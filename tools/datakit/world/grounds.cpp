// The stadium layouts (stadiums.map) and the sector map (sector.map).
//
// Every layout has the same plan: the pitch in the middle, a side stand on
// each of its four sides, a corner plot between each two sides, and the
// bank and the two offices behind the South stand; two entrance roads come
// in from the map's left and right edges. The layouts differ in their stands:
// layout 0 is a small ground of low terraces, layout 5 an all-seated ground
// with every corner filled and executive boxes.
#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>

#include "setup/stadium_layout_file.h"
#include "world_kit.h"

namespace vlm2::datakit {

namespace {

constexpr int MAP_BYTES = GROUND_ROWS * GROUND_COLUMNS;
constexpr int LAST_COLUMN = 40;  // buildings never reach column 41
constexpr uint8_t GRASS = 122;
constexpr uint8_t ROAD = 79;
constexpr uint8_t COVERED = 255;

// Where the pitch is anchored, and the zone bits.
constexpr int PITCH_ROW = 78;
constexpr int PITCH_COLUMN = 18;
constexpr uint8_t ZONE_NORTH = 1, ZONE_SOUTH = 2, ZONE_WEST = 4, ZONE_EAST = 8;

struct Cell {
    int row, column;
};

// Cell (i, j) of a footprint anchored at (row, column): i runs up to the
// right, j up to the left.
Cell cell_of(int row, int column, int i, int j) {
    const GroundCell c = footprint_cell(row, column, i, j);
    return {c.row, c.column};
}

bool inside(Cell c) { return cell_on_ground({c.row, c.column}); }

struct Structure {
    int8_t type;
    int width, depth;       // tiles along j and along i
    int at_i, at_j;         // anchor in the pitch's own cells
    int first_code, codes;  // the strips of its finished tiles
};

// The 13 fixed structures in record order: the four side stands, pitch,
// bank, the two offices, an unused record, the four corners.
constexpr std::array<Structure, FIXED_STRUCTURES> STRUCTURES{{
    {11, 15, 8, 28, 0, 80, 12},   // North stand
    {12, 15, 8, -8, 0, 92, 12},   // South stand
    {13, 8, 28, 0, 15, 61, 18},   // West stand
    {14, 8, 28, 0, -8, 104, 18},  // East stand
    {15, 15, 28, 0, 0, 39, 22},   // pitch
    {16, 5, 5, -15, 2, 34, 5},    // bank
    {17, 4, 3, -13, 9, 30, 4},    // manager's office
    {18, 5, 3, -13, -6, 26, 4},   // chairman's office
    {19, 0, 0, 0, 0, 0, 0},       // no footprint
    {20, 8, 8, 28, 15, 223, 8},   // N/W corner
    {21, 8, 8, 28, -8, 231, 8},   // N/E corner
    {22, 8, 8, -8, 15, 239, 8},   // S/W corner
    {23, 8, 8, -8, -8, 247, 8},   // S/E corner
}};

// The ground's entrances: road tiles the demolition leaves alone, as
// (column, row).
constexpr std::array<std::pair<int, int>, 6> ENTRANCES{{{0, 67}, {0, 65}, {1, 66}, {40, 51}, {40, 53}, {40, 52}}};

// Stand position p: 0 N, 1 S, 2 W, 3 E, 4 N/E, 5 S/E, 6 S/W, 7 N/W.
struct StandPlan {
    uint8_t flags;
    int16_t capacity;
    uint8_t box_kind;
    uint8_t box_count;
};
constexpr uint8_t TERRACES = 1, SEATING = 2, COVERS = 4, BOXES = 16;
constexpr StandPlan NONE{0, 0, 0, 0};
constexpr StandPlan T2{TERRACES, 2000, 0, 0}, T4{TERRACES, 4000, 0, 0};
constexpr StandPlan T4C{TERRACES | COVERS, 4000, 0, 0}, T10C{TERRACES | COVERS, 10000, 0, 0};
constexpr StandPlan S2C{SEATING | COVERS, 2000, 0, 0}, S4C{SEATING | COVERS, 4000, 0, 0};
constexpr StandPlan S10C{SEATING | COVERS, 10000, 0, 0};
constexpr StandPlan S10B20{SEATING | COVERS | BOXES, 10000, 1, 20};
constexpr StandPlan S10L50{SEATING | COVERS | BOXES, 10000, 2, 50};
constexpr StandPlan CORNER{SEATING | COVERS, 3000, 0, 0};

constexpr std::array<std::array<StandPlan, STAND_POSITIONS>, STADIUM_LAYOUTS> STANDS{{
    {T2, T2, S2C, T2, NONE, NONE, NONE, NONE},
    {T4, T2, S4C, T4, NONE, NONE, NONE, NONE},
    {T4C, T4, S4C, S4C, NONE, NONE, NONE, NONE},
    {S10C, T4C, S10B20, S4C, NONE, NONE, NONE, CORNER},
    {S10C, T10C, S10B20, S10C, CORNER, NONE, NONE, CORNER},
    {S10C, S10C, S10L50, S10B20, CORNER, CORNER, CORNER, CORNER},
}};

// Outlets a ground starts with, by layout: each right behind a side stand,
// where the fans pass on their way in (so it counts as reachable).
struct OutletPlan {
    int kind;
    int at_i, at_j;  // anchor in the pitch's own cells
    int width;       // tiles along j (depth 1)
    uint8_t codes[2];
};
constexpr OutletPlan PROGRAMME_STANDS[] = {
    {0, -9, 1, 1, {0, 0}}, {0, 36, 2, 1, {0, 0}}, {0, -9, 5, 1, {0, 0}}, {0, 36, 6, 1, {0, 0}}, {0, -9, 3, 1, {0, 0}}};
constexpr OutletPlan STALLS[] = {{1, -9, 8, 2, {2, 1}}, {1, 36, 9, 2, {2, 1}}, {1, -9, 11, 2, {2, 1}}};
constexpr OutletPlan BURGER_BARS[] = {{5, 36, 12, 2, {4, 3}}, {5, -9, 13, 2, {4, 3}}};
constexpr uint8_t NEXT_TO_A_STAND = 2;

// Years since each side stand was built, by layout (older grounds have
// older stands).
constexpr std::array<std::array<int, 4>, STADIUM_LAYOUTS> STAND_YEARS{{
    {61, 48, 33, 70},
    {52, 60, 21, 44},
    {37, 29, 18, 41},
    {12, 35, 9, 26},
    {8, 14, 5, 11},
    {4, 6, 2, 3},
}};

using StadiumLayoutRecord = StadiumLayout;

Cell pitch_cell(int i, int j) { return cell_of(PITCH_ROW, PITCH_COLUMN, i, j); }

std::array<uint8_t, MAP_BYTES> zones() {
    std::array<uint8_t, MAP_BYTES> z{};
    // Every tile is some cell of the pitch's frame; its zone says on which
    // sides of the pitch it lies.
    for (int i = -150; i <= 150; ++i)
        for (int j = -150; j <= 150; ++j) {
            const Cell c = pitch_cell(i, j);
            if (c.row < 0 || c.row >= GROUND_ROWS || c.column < 0 || c.column >= GROUND_COLUMNS) continue;
            uint8_t bits = 0;
            if (i >= 28) bits |= ZONE_NORTH;
            if (i < 0) bits |= ZONE_SOUTH;
            if (j >= 15) bits |= ZONE_WEST;
            if (j < 0) bits |= ZONE_EAST;
            z[static_cast<std::size_t>(c.row * GROUND_COLUMNS + c.column)] = bits;
        }
    return z;
}

}  // namespace

std::vector<uint8_t> build_sector_map() {
    const auto z = zones();
    return std::vector<uint8_t>(z.begin(), z.end());
}

std::vector<uint8_t> build_stadiums_map() {
    const auto zone = zones();
    std::vector<uint8_t> file;
    for (int layout = 0; layout < STADIUM_LAYOUTS; ++layout) {
        StadiumLayoutRecord rec{};
        std::memset(rec.map, GRASS, sizeof rec.map);
        std::array<bool, MAP_BYTES> taken{};

        for (int s = 0; s < FIXED_STRUCTURES; ++s) {
            const Structure& st = STRUCTURES[static_cast<std::size_t>(s)];
            BuildingEntry& e = rec.structures[s];
            e.type = st.type;
            if (st.width == 0) continue;
            const Cell anchor = pitch_cell(st.at_i, st.at_j);
            e.in_use = 1;
            e.row = static_cast<int16_t>(anchor.row);
            e.column = static_cast<int16_t>(anchor.column);
            if (s < 4)
                e.age_weeks = static_cast<int16_t>(
                    STAND_YEARS[static_cast<std::size_t>(layout)][static_cast<std::size_t>(s)] * 52);
            int strip = 0;
            for (int i = 0; i < st.depth; ++i)
                for (int j = 0; j < st.width; ++j) {
                    const Cell c = cell_of(anchor.row, anchor.column, i, j);
                    if (!inside(c)) throw std::runtime_error("a structure leaves the map");
                    const auto at = static_cast<std::size_t>(c.row * GROUND_COLUMNS + c.column);
                    if (taken[at]) throw std::runtime_error("two structures overlap");
                    taken[at] = true;
                    e.zone_bits |= zone[at];
                    // The strips stand along the footprint's first edge: along
                    // j when they fit its width, else along i.
                    const bool along_j = st.codes <= st.width;
                    const int k = along_j ? j : i;
                    const bool on_edge = along_j ? i == 0 : j == 0;
                    if (on_edge && k < st.codes) {
                        rec.map[at] = static_cast<uint8_t>(st.first_code + k);
                        ++strip;
                    } else {
                        rec.map[at] = COVERED;
                    }
                }
            if (strip != st.codes) throw std::runtime_error("a structure's strips do not fit");
        }

        // Entrance roads: the protected tiles, then a road from each side
        // towards the ground until it would touch a structure.
        auto lay_road = [&](Cell c) {
            const auto at = static_cast<std::size_t>(c.row * GROUND_COLUMNS + c.column);
            if (taken[at]) throw std::runtime_error("an entrance lies under a structure");
            rec.map[at] = ROAD;
        };
        for (auto [column, row] : ENTRANCES) lay_road({row, column});
        for (int side = 0; side < 2; ++side) {
            const int row = side == 0 ? 65 : 52;
            const int column = side == 0 ? 0 : LAST_COLUMN;
            for (int k = 1;; ++k) {
                // From the left edge up to the right (+i); from the right edge
                // up to the left (+j).
                const Cell c = side == 0 ? cell_of(row, column, k, 0) : cell_of(row, column, 0, k);
                if (!inside(c)) break;
                bool near = false;
                for (int di = -2; di <= 2 && !near; ++di)
                    for (int dj = -2; dj <= 2 && !near; ++dj) {
                        const Cell n = side == 0 ? cell_of(row, column, k + di, dj) : cell_of(row, column, di, k + dj);
                        near = inside(n) && taken[static_cast<std::size_t>(n.row * GROUND_COLUMNS + n.column)];
                    }
                if (near) break;
                lay_road(c);
            }
        }

        // Free outlet and car-park records keep their kinds' types.
        for (int b = 0; b < BUILDINGS; ++b)
            rec.buildings[b].type = static_cast<int8_t>(b < 72 ? b / OUTLETS_PER_KIND : 10);
        auto place = [&](const OutletPlan& o) {
            const int slot = o.kind * OUTLETS_PER_KIND + rec.stands.built[o.kind];
            BuildingEntry& e = rec.buildings[slot];
            const Cell anchor = pitch_cell(o.at_i, o.at_j);
            e.type = static_cast<int8_t>(o.kind);
            e.in_use = 1;
            e.row = static_cast<int16_t>(anchor.row);
            e.column = static_cast<int16_t>(anchor.column);
            e.age_weeks = 3;
            e.road_connected = NEXT_TO_A_STAND;
            for (int j = 0; j < o.width; ++j) {
                const Cell c = cell_of(anchor.row, anchor.column, 0, j);
                if (!inside(c)) throw std::runtime_error("an outlet leaves the map");
                const auto at = static_cast<std::size_t>(c.row * GROUND_COLUMNS + c.column);
                if (taken[at] || rec.map[at] != GRASS) throw std::runtime_error("an outlet overlaps");
                taken[at] = true;
                rec.map[at] = o.codes[j];
                e.zone_bits |= zone[at];
            }
            ++rec.stands.built[o.kind];
        };
        for (int k = 0; k < std::min(layout, 5); ++k) place(PROGRAMME_STANDS[k]);
        for (int k = 0; k < std::min(layout - 1, 3); ++k) place(STALLS[k]);
        for (int k = 0; k < std::min(layout - 2, 2); ++k) place(BURGER_BARS[k]);

        for (int p = 0; p < STAND_POSITIONS; ++p) {
            const StandPlan& sp = STANDS[static_cast<std::size_t>(layout)][static_cast<std::size_t>(p)];
            rec.stands.flags[p] = sp.flags;
            rec.stands.capacity[p] = sp.capacity;
            rec.stands.box_kind[p] = sp.box_kind;
            rec.stands.box_count[p] = sp.box_count;
        }
        const auto* bytes = reinterpret_cast<const uint8_t*>(&rec);
        file.insert(file.end(), bytes, bytes + sizeof rec);
    }
    return file;
}

}  // namespace vlm2::datakit
