// The built-in tactics records the data kit writes as files 0..19.
#pragma once

#include <vector>

#include "common/fixed_text.h"
#include "records/tactic_records.h"

namespace datakit {

// Twenty formations, numbered by their place: the ten standard shapes
// ("4 4 2" first) and ten variants.
std::vector<vlm2::Formation> builtin_formations();
// Moves and set pieces, numbered from 0 by their place.
std::vector<vlm2::TacticMove> builtin_moves();
std::vector<vlm2::TacticMove> builtin_set_pieces();

}  // namespace datakit
