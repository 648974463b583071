// The top 43 rows of every desk screen: the status line (manager, club,
// date, or an icon's tooltip), the 24-icon navigation bar with its Alt and
// Ctrl + F1..F12 keys, and the strip above the icons that opens Config /
// Status.
#pragma once

#include <array>
#include <cstdint>

#include "shell/dos/input.h"

namespace vlm2 {

inline constexpr int NAV_BAR_IDS = 25;  // ids 1..24 the icons, 25 the top strip
inline constexpr int NAV_ICONS = 24;
inline constexpr int32_t NAV_CONFIG_STATUS_ID = 25;
inline constexpr int32_t NAV_EXIT_ID = 23;
inline constexpr int32_t NAV_BAR_HEIGHT = 43;
inline constexpr int32_t NAV_ICON_Y = 17;
inline constexpr int32_t NAV_FAX_ID = 5, NAV_NOTICE_ID = 6, NAV_NEWSPAPER_ID = 7;
inline constexpr int32_t NAV_START_MATCH_ID = 22;
// The start-match icon's titles: the last manager starts the match, the
// others hand on to the next.
inline constexpr int32_t START_MATCH_TITLE = 61, NEXT_MANAGER_TITLE = 68;
inline constexpr int32_t TOOLTIP_UNAVAILABLE_COLOUR = 59;

// One icon of the bar, by position 1..24.
struct NavIcon {
    int32_t id;
    int32_t title;  // room title table index
    int32_t room;
    int32_t hotspot;
    int32_t effect;         // -1 none
    int32_t pressed_frame;  // of tools.bit
};
extern const std::array<NavIcon, NAV_ICONS> NAV_ICONS_BY_POSITION;

// The x of an icon's left edge, by position 1..24.
constexpr int32_t nav_icon_x(int position) { return 8 + 26 * (position - 1); }

struct NavBarState {
    std::array<uint8_t, NAV_BAR_IDS> available{};  // by id - 1
    bool exit_flag = false;
    int32_t tooltip_shown = -1;  // -1: the date
    int32_t start_match_title = START_MATCH_TITLE;
};
NavBarState& nav_bar_state();

// The status line and the icons' availability, drawn into the target.
void draw_top_bar();
// Offers one polled code to the bar; true when it acted (room or hotspot
// changed, the exit flag set, or Config / Status chosen).
bool icon_bar(int32_t code);
// The right part of the status line: an id's tooltip, or the date for -1.
void draw_nav_tooltip(int32_t id);
// True when the last icon_bar call was "Exit Current Screen".
bool nav_exit_chosen();
// The bar's turn at a code polled by a screen that stands in a room: true
// when the bar acted, which ends the screen. Its "Exit Current Screen" keeps
// the manager in that room, back at the room's own screen (hotspot 0).
bool icon_bar_keeping_room(int32_t code);

void reset_nav_bar();

}  // namespace vlm2
