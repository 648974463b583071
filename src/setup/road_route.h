// The road a drag lays between two tiles: 2 x 2 road blocks stepped along
// the map's diagonals, one straight run from each end that meet at a turn.
#pragma once

#include "setup/ground_works.h"

namespace vlm2 {

// The steps of a road block: 0 column - 1, row - 2; 1 column + 1, row - 2;
// 2 column + 1, row + 2; 3 column - 1, row + 2.
inline constexpr int ROAD_DIRECTIONS = 4;

// The four cells of the road block anchored at (row, column): (row, column),
// (row - 1, column - 1 + p), (row - 1, column + p), (row - 2, column) with
// p = row mod 2, the road template's footprint.
std::array<GroundCell, 4> road_block_cells(int row, int column);

// Lays the road from the block at (start_row, start_column) to the block at
// (end_row, end_column). For each pair of directions in turn (the start's
// run, then the end's), the end's run goes until it meets the start's; the
// first route whose every tile is road, open ground or a decoration is laid
// and the number of tiles that were not road before is returned. When no
// pair gives a route only the start block is laid and the result is -1.
int lay_road_route(GroundMap& map, int start_column, int start_row, int end_column, int end_row);

}  // namespace vlm2
