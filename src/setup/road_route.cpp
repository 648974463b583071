// Laying a dragged road.
#include "setup/road_route.h"

#include <cstring>

namespace vlm2 {

namespace {

constexpr std::array<TileStep, ROAD_DIRECTIONS> BLOCK_STEP{{{-2, -1}, {-2, 1}, {2, 1}, {2, -1}}};

using RouteGrid = uint8_t[GROUND_ROWS][GROUND_COLUMNS];

enum : uint8_t { UNMARKED = 0, START_RUN = 1, ROUTE = 2 };

struct BlockMark {
    bool met = false;   // a cell already held the mark looked for
    bool left = false;  // a cell lay off the usable ground
};

// Marks the block's cells on the ground with `mark`; `met` tells whether one
// of them already held a mark `meets` (any mark when `meets` is UNMARKED).
BlockMark mark_block(RouteGrid& grid, int row, int column, uint8_t mark, uint8_t meets) {
    BlockMark m;
    for (const GroundCell& c : road_block_cells(row, column)) {
        if (!cell_on_ground(c)) {
            m.left = true;
            continue;
        }
        uint8_t& at = grid[c.row][c.column];
        if (meets == UNMARKED ? at != UNMARKED : at == meets) m.met = true;
        at = mark;
    }
    return m;
}

// Marks the route of one pair of directions; false when the end's run
// leaves the ground before it meets the start's.
bool mark_route(RouteGrid& grid, int r0, int c0, int r1, int c1, int d1, int d2) {
    std::memset(grid, UNMARKED, sizeof(RouteGrid));
    // The start's run, to the edge of the ground.
    for (int r = r0, c = c0;; r += BLOCK_STEP[d1].row, c += BLOCK_STEP[d1].column)
        if (mark_block(grid, r, c, START_RUN, UNMARKED).left) break;
    // The end's run, until it crosses the start's.
    int r = r1, c = c1;
    for (;;) {
        const BlockMark m = mark_block(grid, r, c, ROUTE, UNMARKED);
        r += BLOCK_STEP[d2].row;
        c += BLOCK_STEP[d2].column;
        if (m.met) break;
        if (m.left) return false;
    }
    // The block past the crossing keeps the start run's cells there, which
    // fills the turn.
    for (const GroundCell& cell : road_block_cells(r, c))
        if (cell_on_ground(cell) && grid[cell.row][cell.column] != UNMARKED) grid[cell.row][cell.column] = ROUTE;
    // The start's run again, up to the end's.
    for (int sr = r0, sc = c0;; sr += BLOCK_STEP[d1].row, sc += BLOCK_STEP[d1].column) {
        const BlockMark m = mark_block(grid, sr, sc, ROUTE, ROUTE);
        if (m.met || m.left) break;
    }
    return true;
}

bool route_is_clear(const GroundMap& map, const RouteGrid& grid) {
    for (int r = 0; r < GROUND_ROWS; ++r)
        for (int c = 0; c <= GROUND_LAST_BUILDING_COLUMN; ++c)
            if (grid[r][c] == ROUTE && map[r][c] != TILE_ROAD && !is_open_ground(map[r][c])) return false;
    return true;
}

}  // namespace

std::array<GroundCell, 4> road_block_cells(int row, int column) {
    const int p = row % 2 != 0 ? 1 : 0;
    return {{{row, column}, {row - 1, column - 1 + p}, {row - 1, column + p}, {row - 2, column}}};
}

int lay_road_route(GroundMap& map, int start_column, int start_row, int end_column, int end_row) {
    RouteGrid grid;
    for (int n = 0; n < ROAD_DIRECTIONS * ROAD_DIRECTIONS; ++n) {
        const int d1 = n % ROAD_DIRECTIONS, d2 = n / ROAD_DIRECTIONS;
        if (d1 == d2) continue;
        if (!mark_route(grid, start_row, start_column, end_row, end_column, d1, d2)) continue;
        if (!route_is_clear(map, grid)) continue;
        int laid = 0;
        for (int r = 0; r < GROUND_ROWS; ++r)
            for (int c = 0; c <= GROUND_LAST_BUILDING_COLUMN; ++c)
                if (grid[r][c] == ROUTE && map[r][c] != TILE_ROAD) {
                    map[r][c] = TILE_ROAD;
                    ++laid;
                }
        return laid;
    }
    stamp_template(map, TYPE_ROAD, start_row, start_column, false);
    return -1;
}

}  // namespace vlm2
