// The league teletext pages' helpers shared by their files: the page body's
// hotspot, the Champions Cup's group stage, the menus of the index pages and
// the fixture pages of the competitions. teletext_league.cpp holds the
// fixtures and results pages, teletext_tables.cpp the tables and the form.
// Not part of the pages' interface (teletext_pages.h).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "shell/toolkit/desk_state.h"
#include "teletext/teletext_frame.h"

namespace vlm2::teletext_league_detail {

// The page body, one hotspot on a page that turns its views.
constexpr int32_t BODY_X1 = 0, BODY_Y1 = 60, BODY_X2 = 639, BODY_Y2 = 460;

// Whether the Champions Cup's group days have all been played.
bool european_group_stage_over();

// A menu of the divisions: two to a row at `first_y` and every `step`
// pixels, an odd last one centred on x 344. Each button spans the item's
// half of the row from `top` above to `bottom` below its y.
struct DivisionMenu {
    int first_number;
    int32_t first_screen;
    int32_t first_y = 200, step = 80, top = -10, bottom = 30;
};
void draw_division_menu(const DivisionMenu& m, teletext::PageButtons& buttons);

// One two-column or centred menu item with its number and button; a
// centred item's button spans x `centred_x1` to `centred_x2`.
void menu_item(teletext::PageButtons& buttons, std::string_view text, int number, int column, int32_t y, int32_t id,
               int32_t centred_x1 = 120, int32_t centred_x2 = 520);

// The choice of a menu: the screen of the button or the fastext key, the
// hotspot set; Esc leaves with the fall-back. Returns the screen chosen, 0
// when none.
int32_t menu_choice(const teletext::PageButtons& buttons, std::span<const int32_t> choices,
                    const teletext::Fastext& keys, int32_t bar_room = ROOM_TELETEXT);

// The screens first, first + 1, ... of a menu's N items.
template <std::size_t N>
std::array<int32_t, N> screens_from(int32_t first) {
    std::array<int32_t, N> s{};
    for (std::size_t i = 0; i < N; ++i) s[i] = first + static_cast<int32_t>(i);
    return s;
}

// The fixture sections of the edition's fixture pages, and the first
// fixture page of one (the fixtures index when the edition has none).
enum class Section { Division, PlayOffs, NationalCup, LeagueCup, ChampionsCup, CupWinnersCup, UefaCup, None };
int32_t fixture_screen_of(Section s);

}  // namespace vlm2::teletext_league_detail
