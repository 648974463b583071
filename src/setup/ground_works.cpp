// Tile-map works shared by the world, the screens and the data kit.
#include "setup/ground_works.h"

#include <memory>

namespace vlm2 {

namespace {

// Each pair is (column, row), the reverse of the map's [row][column] index, so {0, 67} is column
// 0, row 67.
constexpr std::array<std::pair<int, int>, 6> PROTECTED{{{0, 67}, {0, 65}, {1, 66}, {40, 51}, {40, 53}, {40, 52}}};

// The bounds test comes first, so callers may pass a neighbour or a row two away that lies off the
// ground; such a tile counts as no road instead of being read outside the map.
bool is_road(const GroundMap& map, int row, int column) {
    return on_usable_ground(row, column) && map[row][column] == TILE_ROAD;
}

// Road-shape codes by neighbour mask (up-right 1, down-right 2, down-left 4,
// up-left 8).
constexpr std::array<uint8_t, 16> SHAPE_OF_MASK{141, 151, 154, 150, 153, 141, 147, 143,
                                                152, 149, 142, 146, 148, 145, 144, 155};

// The trace from the entrance: a grid of visit marks, each the number of
// the tile's road neighbours.
class RoadTrace {
public:
    explicit RoadTrace(const GroundMap& map) : map_(map) {}

    // Stores the tile's road-neighbour count as its mark; the direction
    // (1..4) of a road neighbour not yet marked, the last found, or -1.
    int visit_road_tile(int column, int row) {
        int count = 0;
        int next = -1;
        for (int d = 0; d < 4; ++d) {
            const TileStep n = tile_neighbour(row, column, d);
            if (!is_road(map_, n.row, n.column)) continue;
            ++count;
            // Stored one higher than the loop's direction so that the caller can test d > 0;
            // walk() takes the 1 off again before it asks for the neighbour.
            if (grid_[n.row][n.column] == 0) next = d + 1;
        }
        grid_[row][column] = static_cast<uint8_t>(count);
        return next;
    }
    // A marked tile with more road neighbours than marked neighbours.
    bool has_unvisited_branch(int column, int row) const {
        const int stored = grid_[row][column];
        if (stored == 0 || stored == 255) return false;
        int marked = 0;
        for (int d = 0; d < 4; ++d) {
            const TileStep n = tile_neighbour(row, column, d);
            if (on_usable_ground(n.row, n.column) && grid_[n.row][n.column] != 0) ++marked;
        }
        // While walk() runs only road tiles carry marks, so a shortfall means a road neighbour is
        // still to be reached: a junction with 3 road neighbours, 2 of them marked, gives 3 > 2
        // and is a place to resume.
        return stored > marked;
    }

    // Follows one road from the entrance until no unmarked neighbour is left, then scans the grid
    // for a marked tile with an open branch and goes on from there; it ends when the scan finds
    // none. Revisiting a tile stores the same count again, because the count depends on the map
    // and not on the marks. With no road at the entrance nothing is marked.
    void walk() {
        int column = ENTRANCE_COLUMN, row = ENTRANCE_ROW;
        if (!is_road(map_, row, column)) return;
        for (;;) {
            const int d = visit_road_tile(column, row);
            if (d > 0) {
                const TileStep n = tile_neighbour(row, column, d - 1);
                row = n.row;
                column = n.column;
                continue;
            }
            bool found = false;
            for (int r = 0; r < GROUND_ROWS && !found; ++r)
                for (int c = 0; c <= GROUND_LAST_BUILDING_COLUMN && !found; ++c)
                    if (has_unvisited_branch(c, r)) {
                        row = r;
                        column = c;
                        found = true;
                    }
            if (!found) return;
        }
    }

    // Overwrites whatever marks lie under the footprint. It must run after walk(), which takes a
    // nonzero mark for a tile already visited.
    void mark_footprint(const BuildingEntry& b, uint8_t value) {
        const BuildingTemplate& t = building_template(b.type);
        for (int i = 0; i < t.d; ++i)
            for (int j = 0; j < t.w; ++j) {
                const GroundCell c = footprint_cell(b.row, b.column, i, j);
                if (on_usable_ground(c.row, c.column)) grid_[c.row][c.column] = value;
            }
    }

    uint8_t at(int row, int column) const { return grid_[row][column]; }

private:
    const GroundMap& map_;
    // 0 is a tile not reached, 1 to 4 the road-neighbour count of a reached road tile, 255 a
    // marked footprint. The zero start is what lets the trace tell new tiles from old.
    uint8_t grid_[GROUND_ROWS][GROUND_COLUMNS]{};
};

}  // namespace

bool is_protected_road_tile(int column, int row) {
    for (const auto& [c, r] : PROTECTED)
        if (c == column && r == row) return true;
    return false;
}

// Overwrites the map without looking at what stood there; cells off the usable ground are left
// out, and a type without a footprint changes nothing. A finished car park (3 x 3) puts 123 at
// cell (0, 2), 124 at (0, 0), 125 at (2, 0) and TILE_COVERED on the other six.
void stamp_template(GroundMap& map, int type, int row, int column, bool finished) {
    const BuildingTemplate& t = building_template(type);
    for (int i = 0; i < t.d; ++i)
        for (int j = 0; j < t.w; ++j) {
            const GroundCell c = footprint_cell(row, column, i, j);
            if (!on_usable_ground(c.row, c.column)) continue;
            const auto at = static_cast<std::size_t>(i * t.w + j);
            map[c.row][c.column] = finished ? t.finished[at] : t.site[at];
        }
}

// Returns the first fault in record order, testing each record's type, then its place, then its
// tiles.
PlanFault ground_plan_fault(const GroundMap& map, const BuildingEntry (&structures)[FIXED_STRUCTURES]) {
    for (int s = 0; s < FIXED_STRUCTURES; ++s) {
        const PlannedStructure& plan = GROUND_PLAN[static_cast<std::size_t>(s)];
        const BuildingEntry& e = structures[s];
        const BuildingTemplate& t = building_template(plan.type);
        if (e.type != plan.type) return PlanFault::StructureType;
        if (t.w == 0) {
            // A record without a footprint has no tiles to compare, so all that is asked of it is
            // that it is not in use.
            if (e.in_use) return PlanFault::StructurePlace;
            continue;
        }
        const GroundCell anchor = planned_anchor(plan);
        if (!e.in_use || e.row != anchor.row || e.column != anchor.column) return PlanFault::StructurePlace;
        for (int i = 0; i < t.d; ++i)
            for (int j = 0; j < t.w; ++j) {
                const GroundCell c = footprint_cell(anchor.row, anchor.column, i, j);
                if (!on_usable_ground(c.row, c.column)) continue;
                // Only the finished codes pass: a structure showing its site codes is reported as
                // a fault.
                if (map[c.row][c.column] != t.finished[static_cast<std::size_t>(i * t.w + j)])
                    return plan.type == TYPE_PITCH ? PlanFault::PitchTiles : PlanFault::StructureTiles;
            }
    }
    return PlanFault::None;
}

// On a hit, column and row are replaced by the building's anchor; on a miss they keep the caller's
// values. The anchor tile matches before the template is consulted, so it counts even for a type
// without a footprint. in_use is not looked at here.
bool building_covers_tile(const BuildingEntry& b, int& column, int& row) {
    if (b.column == column && b.row == row) return true;
    const BuildingTemplate& t = building_template(b.type);
    for (int i = 0; i < t.d; ++i)
        for (int j = 0; j < t.w; ++j) {
            const GroundCell c = footprint_cell(b.row, b.column, i, j);
            if (!on_usable_ground(c.row, c.column) || c.row != row || c.column != column) continue;
            column = b.column;
            row = b.row;
            return true;
        }
    return false;
}

// Picks a shape from the four neighbours, then refines it by the tiles straight above and below.
// Road at down-right (2) and down-left (4) gives mask 6, code 147; if the tile below is road too,
// the result is 160.
uint8_t road_tile_shape(const GroundMap& map, int row, int column) {
    int mask = 0;
    for (int d = 0; d < 4; ++d) {
        const TileStep n = tile_neighbour(row, column, d);
        if (is_road(map, n.row, n.column)) mask |= 1 << d;
    }
    const uint8_t code = SHAPE_OF_MASK[static_cast<std::size_t>(mask)];
    // Two rows on is the same column's tile straight below on the screen: the row's parity, and so
    // its x, is unchanged, and the base line is 2 x 4 = 8 lines lower.
    const bool below = is_road(map, row + 2, column);
    const bool above = is_road(map, row - 2, column);
    // A tile above matters only to codes whose mask has both upper neighbours, a tile below only
    // to those with both lower ones; 155 has all four and so tests both.
    switch (code) {
        case 143:
            return below ? 156 : code;
        case 144:
            return below ? 157 : code;
        case 145:
            return above ? 158 : code;
        case 146:
            return above ? 159 : code;
        case 147:
            return below ? 160 : code;
        case 149:
            return above ? 161 : code;
        case 155:
            if (below && above) return 162;
            if (below) return 164;
            if (above) return 163;
            return code;
        default:
            return code;
    }
}

// Sets road_connected to 1 for a building that touches or covers a traced road, 2 for an outlet
// that meets only a side stand, else 0. Entries not in use keep their old value.
void update_road_connections(const GroundMap& map, BuildingEntry (&buildings)[BUILDINGS],
                             const BuildingEntry (&structures)[FIXED_STRUCTURES]) {
    auto trace = std::make_unique<RoadTrace>(map);
    trace->walk();
    // The first four records are the side stands; the corners, bank and offices leave no mark.
    // This follows the walk so that the 255s cannot block the trace.
    for (int s = 0; s < 4; ++s)
        if (structures[s].in_use) trace->mark_footprint(structures[s], 255);
    for (int k = 0; k < BUILDINGS; ++k) {
        BuildingEntry& b = buildings[k];
        if (!b.in_use) continue;
        b.road_connected = 0;
        const BuildingTemplate& t = building_template(b.type);
        // The outlets fill the front of the building array, so the index alone tells them from the
        // rest.
        const bool outlet = k < OUTLET_KINDS * OUTLETS_PER_KIND;
        bool done = false;
        // The ring round the footprint and the footprint, without the
        // ring's four corners.
        for (int i = -1; i <= t.d && !done; ++i)
            for (int j = -1; j <= t.w && !done; ++j) {
                // A corner of the ring touches the footprint only diagonally. A 2 x 1 building
                // thus looks at 3 x 4 - 4 = 8 cells.
                if ((i == -1 || i == t.d) && (j == -1 || j == t.w)) continue;
                const GroundCell c = footprint_cell(b.row, b.column, i, j);
                if (!on_usable_ground(c.row, c.column)) continue;
                const uint8_t v = trace->at(c.row, c.column);
                // A road settles the matter and ends the search, replacing a 2 set by an earlier
                // cell; a stand does not end it, since a road may still follow.
                if (v != 0 && v != 255) {
                    b.road_connected = 1;
                    done = true;
                } else if (v == 255 && outlet && b.road_connected == 0) {
                    b.road_connected = 2;
                }
            }
    }
}

// ORs together the zone bytes under the footprint, so a bit is set if at least one cell has it.
// zones is laid out row by row, GROUND_COLUMNS bytes to a row. Cells off the usable ground add
// nothing, and a type without a footprint gives 0.
uint8_t footprint_zone_bits(const uint8_t* zones, int type, int row, int column) {
    const BuildingTemplate& t = building_template(type);
    uint8_t bits = 0;
    for (int i = 0; i < t.d; ++i)
        for (int j = 0; j < t.w; ++j) {
            const GroundCell c = footprint_cell(row, column, i, j);
            if (on_usable_ground(c.row, c.column))
                bits |= zones[static_cast<std::size_t>(c.row * GROUND_COLUMNS + c.column)];
        }
    return bits;
}

}  // namespace vlm2
