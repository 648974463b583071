// The match screen's seam and its silent default (the move hooks' seam
// lives with the moves, match_moves.cpp).
#include "match/engine/match_hooks.h"

namespace vlm2 {

namespace {
MatchPresentation no_screen;
}  // namespace

constinit Seam<MatchPresentation> match_presentation_seam{no_screen};

}  // namespace vlm2
