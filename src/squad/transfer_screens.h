// The office's transfer menu, the transfer and loan list screen (one screen
// in two modes: club, skills and bar views, sorted and filtered by the list
// criteria, printed, and leading to the negotiations, the card and the
// manager's own sell and loan-out screen) and the lists' criteria screen.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "squad/market_lists.h"

namespace vlm2 {

// The season day from which friendlies can no longer be arranged.
inline constexpr int32_t FRIENDLIES_LAST_DAY = 18;
inline constexpr std::string_view FRIENDLIES_TOO_LATE_MESSAGE =
    "friendlies can only be arranged\nbefore the start of the season";
inline constexpr std::string_view OWN_TEAM_BUY_MESSAGE = "You Cannot Buy Players\nFrom Your Own Team";

// The office's hot spot 1: Transfer List, Loan List, Arrange Friendlies,
// Approach Player, View Faxes, Exit. Sets the next hotspot and returns.
void transfer_menu();
// The office's transfer list (its hotspot) and loan list screen.
void transfer_list_screen();
// The lists' sort and filter criteria screen, for the list named by the
// desk's follow-up hotspot; leaving goes back to that list.
void sort_filter_criteria_screen();
// The criteria screen's click handler while a number is typed: a click on
// any of the screen's buttons ends the typing (and the screen then carries
// that click out); anywhere else the typing goes on.
bool criteria_edit_click(const char* text);

// The printout of a list as the screen shows it now: the title line, the
// column line of the view, and one line per visible entry (without their
// line ends; the printing routine adds them and the closing form feed).
std::vector<std::string> market_list_lines(MarketList list);

}  // namespace vlm2
