// The match day's dialogs: the silent default.
#include "match/match_day_screens.h"

namespace vlm2 {

namespace {
MatchDayScreens no_dialogs;
}  // namespace

constinit Seam<MatchDayScreens> match_day_screens_seam{no_dialogs};

}  // namespace vlm2
