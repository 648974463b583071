// The referees: 17 invented names with the strictness that raises the chance
// of a booking.
#include "records/club_records.h"

namespace vlm2 {

const std::array<RefereeEntry, REFEREE_COUNT> REFEREES{{
    {"K. Ashdown", 0, 16},
    {"M. Brereton", 0, 13},
    {"D. Callow", 0, 11},
    {"P. Denholme", 0, 10},
    {"R. Elsworth", 0, 8},
    {"G. Farrant", 0, 6},
    {"S. Gilmartin", 0, 5},
    {"T. Hebden", 0, 2},
    {"A. Ingleby", 0, 0},
    {"J. Kellaway", 0, -1},
    {"N. Lydgate", 0, -3},
    {"B. Marchbank", 0, -5},
    {"C. Netherby", 0, -6},
    {"F. Oakenshaw", 0, -8},
    {"H. Pickersgill", 0, -10},
    {"L. Quarmby", 0, -11},
    {"W. Rushworth", 0, -13},
}};

}  // namespace vlm2
