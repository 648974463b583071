// A club's starting ground: record n of "stadiums.map" copied into the
// current manager's slot, with the buildings' zone bits derived from the
// ground zone map, the buildings counted as finished and some grass varied.
#pragma once

namespace vlm2 {

inline constexpr const char* STADIUM_LAYOUT_FILE = "stadiums.map";
inline constexpr int STADIUM_LAYOUT_BYTES = 6072;
// The layouts the game comes with; the clubs' layout numbers run below it.
inline constexpr int STADIUM_LAYOUT_COUNT = 6;

// The caller makes the manager current first. A missing file, or a record
// number past the file's end, leaves the ground as the slot held it; the
// zone bits, weeks and grass steps run on it all the same. Returns true when
// the record was read.
bool load_stadium_layout(int layout);

struct ManagerSlot;

// A ground taken in from a saved game that does not stand on the common
// plan (a game saved before the ground was drawn from its tile map holds
// another arrangement of tiles) is built again from record `layout` as a
// new game builds it: its map, buildings and structures from the record,
// the buildings finished. The stands the save holds (their kinds,
// capacities, works and boxes) and the structures' age and wear are kept.
// No grass is varied, so no random draw is taken. A ground on the plan, or
// a record that cannot be read, is left as it is. True when it was built.
bool rebuild_ground_off_plan(ManagerSlot& slot, int layout);

}  // namespace vlm2
