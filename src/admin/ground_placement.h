// Building on the ground and clearing it: the placement mode, in which the
// pointer carries a preview of an outlet, car park or road over the ground
// picture and each click lays a building site, paid for as a whole at the
// end; the road dragged between two tiles; and the demolition mode, which
// clears an outlet, a car park or a single road tile.
#pragma once

#include <cstdint>

namespace vlm2 {

// The placement mode for one kind (0..10); first_record is the index in the current manager's 82 building records of
// the kind's first free slot (-1 for the road), count the kind's count byte (nullptr for the road), limit its limit (0
// for the road). Returns whether anything was placed.
bool place_buildings(int kind, int first_record, uint8_t* count, int limit);
void demolish_mode();
// Lays the road from the drag start to (column, row); true when a route was found.
bool route_road(int column, int row);

// The road tiles the last route laid that were not road before.
int last_route_tiles();

}  // namespace vlm2
