// The tab row of the manager's file: "Players", "Club", "Manager" and "Misc",
// one tab per page of the filing cabinet. The page shown draws the row with
// its own tab current (the other three shaded) and hands each input to it; a
// tab chosen sets the hotspot of its page in the manager's office, and the
// page then ends so that the desk opens the other.
#pragma once

#include <array>
#include <cstdint>

#include "shell/dos/input.h"

namespace vlm2 {

enum ManagerFilePage : int32_t {
    FILE_PAGE_PLAYERS = 0,
    FILE_PAGE_CLUB = 1,
    FILE_PAGE_MANAGER = 2,
    FILE_PAGE_MISC = 3,
};

// The four tabs (ids 1..4 for the pages 0..3, hot keys P, C, M, S), ended.
extern const std::array<HotspotButton, 5> MANAGER_FILE_TABS;

void draw_manager_file_tabs(int32_t current_page);
// When the code is a click on a tab or its hot key: the hotspot of its page
// set (the Club page showing the manager's own club) and true.
bool choose_manager_file_tab(int32_t code);

}  // namespace vlm2
