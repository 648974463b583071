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

}  // namespace vlm2
