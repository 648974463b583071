// The match engine's hooks in use and their silent defaults.
#include "match/engine/match_hooks.h"

namespace vlm2 {

namespace {
MatchMoveHooks no_moves;
MatchPresentation no_screen;
MatchMoveHooks* active_moves = nullptr;
MatchPresentation* active_screen = nullptr;
}  // namespace

MatchMoveHooks& match_move_hooks() { return active_moves != nullptr ? *active_moves : no_moves; }
void set_match_move_hooks(MatchMoveHooks* hooks) { active_moves = hooks; }
MatchPresentation& match_presentation() { return active_screen != nullptr ? *active_screen : no_screen; }
void set_match_presentation(MatchPresentation* presentation) { active_screen = presentation; }

}  // namespace vlm2
