// The Player Information screen: the "Players" page of the manager's file, a
// table of the manager's squad in four views (wages and values with their
// totals, skills, this season's appearances by competition, morale). A row
// opens that player's card; the tab row leads to the other pages.
#pragma once

#include <cstdint>

namespace vlm2 {

// The views, in the order of their buttons.
enum PlayerInformationView : int32_t {
    INFO_VIEW_WAGES = 0,
    INFO_VIEW_STATS = 1,
    INFO_VIEW_APPEARANCES = 2,
    INFO_VIEW_MORALE = 3,
};

// The handler of the office's Player File. Returns after setting the hotspot
// (0, the office, on Exit or Esc; a tab's page; or the navigation bar's).
void player_information_screen();

}  // namespace vlm2
