// The main screen's walking figures until they walk.
#include "shell/ui/ground_view_stand_ins.h"

namespace vlm2::ground_stand_in {

namespace {
WalkingFigures figures;
}  // namespace

WalkingFigures& walking_figures() { return figures; }
void list_road_tiles() {}
void animate_pedestrians() {}

}  // namespace vlm2::ground_stand_in
