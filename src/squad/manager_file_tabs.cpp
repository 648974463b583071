// The manager's file tab row (see manager_file_tabs.h).
#include "squad/manager_file_tabs.h"

#include <string_view>

#include "records/manager_slot.h"
#include "shell/dos/screen.h"
#include "shell/toolkit/desk_state.h"
#include "shell/toolkit/screen_codes.h"
#include "shell/toolkit/text.h"
#include "shell/toolkit/widgets.h"

namespace vlm2 {

namespace {

// Both arrays are indexed by page, so their order must match ManagerFilePage. Each x lies at or
// next to the middle of its tab's rectangle, as (22 + 169) / 2 gives 95, so a tab that moves needs
// its title x moved too.
constexpr std::array<std::string_view, 4> TAB_TITLES{"Players", "Club", "Manager", "Misc"};
constexpr std::array<int32_t, 4> TAB_TITLE_X{95, 245, 395, 545};
constexpr int32_t TAB_TEXT_Y = 55;

int32_t hotspot_of_page(int32_t page) {
    const ScreenCodes& c = SCREEN_CODES;
    switch (page) {
        case FILE_PAGE_PLAYERS:
            return c.player_information;
        case FILE_PAGE_CLUB:
            return c.club_records;
        case FILE_PAGE_MANAGER:
            return c.manager_records();
        // Takes FILE_PAGE_MISC and also any number outside the enum.
        default:
            return c.misc_information();
    }
}

}  // namespace

// Ids are the page plus one, which leaves 0 and below to mean that no tab was hit. The entry with
// x1 of -1 ends the table.
const std::array<HotspotButton, 5> MANAGER_FILE_TABS{{
    {22, 50, 169, 70, 1, 'P'},
    {172, 50, 319, 70, 2, 'C'},
    {322, 50, 469, 70, 3, 'M'},
    {472, 50, 620, 70, 4, 'S'},
    {-1, 0, 0, 0, 0, NO_HOT_KEY},
}};

void draw_manager_file_tabs(int32_t current_page) {
    for (int32_t page = 0; page < 4; ++page) {
        const HotspotButton& t = MANAGER_FILE_TABS[static_cast<std::size_t>(page)];
        draw_panel_plain(t.x1, t.y1, t.x2, t.y2);
        set_colour(page == current_page ? DIALOG_TEXT_COLOUR : DIMMED_TEXT_COLOUR);
        draw_text_centred(TAB_TITLES[static_cast<std::size_t>(page)], TAB_TITLE_X[static_cast<std::size_t>(page)],
                          TAB_TEXT_Y);
        // Shading comes after the text so that it covers the title as well as the panel.
        if (page != current_page) shade_rect(t.x1, t.y1, t.x2, t.y2);
    }
}

bool choose_manager_file_tab(int32_t code) {
    const int32_t id = button_for_input(code, MANAGER_FILE_TABS.data());
    if (id <= 0) return false;
    DeskState& desk = desk_state();
    desk.hotspot = hotspot_of_page(id - 1);
    // Replaces whatever club was selected before, so the tab opens on the manager's own.
    if (id - 1 == FILE_PAGE_CLUB) desk.selected_club = current_slot().club;
    return true;
}

}  // namespace vlm2
