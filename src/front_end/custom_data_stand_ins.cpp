// Stand-ins of the custom data screen and the club editor: nothing changes.
#include "front_end/custom_data_stand_ins.h"

namespace vlm2 {

void show_custom_data_screen() {}
void edit_club_data(int32_t) {}

}  // namespace vlm2
