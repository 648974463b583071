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
#include <vector>

#include "setup/ground_works.h"
#include "setup/stadium_layout_file.h"
#include "world_kit.h"

namespace vlm2::datakit {

namespace {

constexpr int MAP_BYTES = GROUND_ROWS * GROUND_COLUMNS;
constexpr int LAST_COLUMN = 40;  // buildings never reach column 41
constexpr uint8_t GRASS = TILE_GRASS;
constexpr uint8_t ROAD = TILE_ROAD;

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

GroundMap& map_of(StadiumLayoutRecord& rec) { return *reinterpret_cast<GroundMap*>(rec.map); }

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
            const PlannedStructure& st = GROUND_PLAN[static_cast<std::size_t>(s)];
            const BuildingTemplate& t = building_template(st.type);
            BuildingEntry& e = rec.structures[s];
            e.type = st.type;
            if (t.w == 0) continue;
            const GroundCell anchor = planned_anchor(st);
            e.in_use = 1;
            e.row = static_cast<int16_t>(anchor.row);
            e.column = static_cast<int16_t>(anchor.column);
            if (s < 4)
                e.age_weeks = static_cast<int16_t>(
                    STAND_YEARS[static_cast<std::size_t>(layout)][static_cast<std::size_t>(s)] * 52);
            for (int i = 0; i < t.d; ++i)
                for (int j = 0; j < t.w; ++j) {
                    const Cell c = cell_of(anchor.row, anchor.column, i, j);
                    if (!inside(c)) throw std::runtime_error("a structure leaves the map");
                    const auto at = static_cast<std::size_t>(c.row * GROUND_COLUMNS + c.column);
                    if (taken[at]) throw std::runtime_error("two structures overlap");
                    taken[at] = true;
                    e.zone_bits |= zone[at];
                }
            stamp_template(map_of(rec), st.type, anchor.row, anchor.column, true);
        }

        // Entrance roads: the protected tiles, then a road from each side
        // towards the ground until it would touch a structure.
        auto lay_road = [&](Cell c) {
            const auto at = static_cast<std::size_t>(c.row * GROUND_COLUMNS + c.column);
            if (taken[at]) throw std::runtime_error("an entrance lies under a structure");
            rec.map[at] = ROAD;
        };
        for (auto [column, row] : ENTRANCES) lay_road({row, column});
        // A straight road from (row, column) in steps of (di, dj), for as
        // long as it stays on open ground clear of the structures; the
        // cells it laid.
        auto lay_line = [&](int row, int column, int di, int dj, int steps) {
            std::vector<Cell> laid;
            for (int k = 1; k <= steps; ++k) {
                const Cell c = cell_of(row, column, k * di, k * dj);
                if (!inside(c) || rec.map[c.row * GROUND_COLUMNS + c.column] != GRASS) break;
                bool near = false;
                for (int a = -1; a <= 1 && !near; ++a)
                    for (int b = -1; b <= 1 && !near; ++b) {
                        const Cell n = cell_of(row, column, k * di + a, k * dj + b);
                        near = inside(n) && taken[static_cast<std::size_t>(n.row * GROUND_COLUMNS + n.column)];
                    }
                if (near) break;
                lay_road(c);
                laid.push_back(c);
            }
            return laid;
        };
        // From the left entrance up along the back of the West stand, with
        // a branch out to the open ground on the left; from the right
        // entrance towards the ground.
        const std::vector<Cell> left = lay_line(ENTRANCE_ROW, ENTRANCE_COLUMN, 1, 0, 44);
        if (left.size() > 16) lay_line(left[14].row, left[14].column, 0, 1, 12);
        lay_line(52, LAST_COLUMN, 0, 1, 30);

        // Free outlet and car-park records keep their kinds' types.
        for (int b = 0; b < BUILDINGS; ++b)
            rec.buildings[b].type = static_cast<int8_t>(b < 72 ? b / OUTLETS_PER_KIND : 10);
        // Each outlet and car park stands beside the road from the left
        // entrance, on grass, with grass or road all round it, the nearest
        // place to the entrance first.
        auto fits = [&](int type, int row, int column) {
            const BuildingTemplate& t = building_template(type);
            bool by_road = false;
            for (int i = -1; i <= t.d; ++i)
                for (int j = -1; j <= t.w; ++j) {
                    const Cell c = cell_of(row, column, i, j);
                    const bool cell = i >= 0 && i < t.d && j >= 0 && j < t.w;
                    if (!inside(c)) {
                        if (cell) return false;
                        continue;
                    }
                    const uint8_t code = rec.map[c.row * GROUND_COLUMNS + c.column];
                    if (cell && code != GRASS) return false;
                    if (!cell && code != GRASS && code != ROAD) return false;
                    const bool corner = (i == -1 || i == t.d) && (j == -1 || j == t.w);
                    if (!cell && !corner && code == ROAD) by_road = true;
                }
            return by_road;
        };
        auto place = [&](int kind) {
            const int type = kind;
            const int slot = kind == 10 ? OUTLET_KINDS * OUTLETS_PER_KIND + rec.stands.built[OUTLET_KINDS]
                                        : kind * OUTLETS_PER_KIND + rec.stands.built[kind];
            int best_row = -1, best_column = -1, best = 1 << 30;
            for (int r = 0; r < GROUND_ROWS; ++r)
                for (int c = 0; c <= LAST_COLUMN; ++c) {
                    if (!fits(type, r, c)) continue;
                    const int dx = tile_x(r, c) - tile_x(ENTRANCE_ROW, ENTRANCE_COLUMN);
                    const int dy = 2 * (tile_base(r) - tile_base(ENTRANCE_ROW));
                    const int distance = dx * dx + dy * dy;
                    if (distance < best) {
                        best = distance;
                        best_row = r;
                        best_column = c;
                    }
                }
            if (best_row < 0) throw std::runtime_error("no place beside the road for an outlet");
            BuildingEntry& e = rec.buildings[slot];
            e.type = static_cast<int8_t>(type);
            e.in_use = 1;
            e.row = static_cast<int16_t>(best_row);
            e.column = static_cast<int16_t>(best_column);
            e.age_weeks = 3;
            e.zone_bits = footprint_zone_bits(zone.data(), type, best_row, best_column);
            stamp_template(map_of(rec), type, best_row, best_column, true);
            ++rec.stands.built[kind == 10 ? OUTLET_KINDS : kind];
        };
        for (int k = 0; k < std::min(layout, 3); ++k) place(0);
        for (int k = 0; k < std::min(layout - 1, 2); ++k) place(1);
        for (int k = 0; k < std::min(layout - 2, 2); ++k) place(5);
        for (int k = 0; k < std::min(layout - 3, 1); ++k) place(2);
        for (int k = 0; k < std::min(layout - 1, 2); ++k) place(TYPE_CAR_PARK);
        update_road_connections(map_of(rec), rec.buildings, rec.structures);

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
