// The match engine's seams and their silent defaults.
#include "match/engine/match_hooks.h"

namespace vlm2 {

namespace {
MatchMoveHooks no_moves;
MatchPresentation no_screen;
}  // namespace

constinit Seam<MatchMoveHooks> match_move_hooks_seam{no_moves};
constinit Seam<MatchPresentation> match_presentation_seam{no_screen};

}  // namespace vlm2
