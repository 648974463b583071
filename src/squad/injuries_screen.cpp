// The injuries screen (see injuries_screen.h).
#include "squad/injuries_screen.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <vector>

#include "club/injuries.h"
#include "club/staff_contracts.h"
#include "common/fixed_text.h"
#include "records/calendar.h"
#include "records/club_records.h"
#include "records/manager_slot.h"
#include "shell/dos/fonts.h"
#include "shell/dos/input.h"
#include "shell/dos/pointer.h"
#include "shell/dos/screen.h"
#include "shell/toolkit/desk_state.h"
#include "shell/toolkit/message_box.h"
#include "shell/toolkit/nav_bar.h"
#include "shell/toolkit/text.h"
#include "shell/toolkit/widgets.h"
#include "squad/player_card.h"
#include "squad/team_selection.h"

namespace vlm2 {

namespace {

// Shows the current manager's injured and unfit players in a panel whose height follows their
// number. injuries_screen collects the player numbers once through listed_players, works out the
// panel's top and bottom, and has draw_injuries paint it a single time; after that the loop only
// waits for a way out. With nobody to list, a message box takes the panel's place. The tests
// player_injured and player_unfit decide both who is listed and how his row is filled.
constexpr int32_t TEXT_COLOUR = 48, HEADING_COLOUR = 16, HEADING_FILL = 17;
// Players past the ninth are left out of the panel; the height and the row loop both use this
// limit and must agree.
constexpr int MOST_ROWS = 9;
constexpr int32_t ROW_STEP = 28;
constexpr std::array<std::string_view, 3> RATING_WORDS{"Average", "Good", "Superb"};

// The squad's listed players, by player number, in squad order.
std::vector<int32_t> listed_players() {
    std::vector<int32_t> out;
    const ManagerSlot& ms = current_slot();
    // A manager without a valid club gets an empty list, which the screen treats like a squad with
    // no injuries.
    if (ms.club < 0 || ms.club >= ALL_CLUBS) return out;
    const Club& club = clubs[static_cast<std::size_t>(ms.club)];
    const std::span<Player> table = players();
    for (int s = 0; s < std::min<int>(club.squad_size, SQUAD_MAX); ++s) {
        const int32_t index = club.squad[static_cast<std::size_t>(s)];
        // Squad entries are indexes into the player table, so one outside it is skipped and
        // draw_injuries can index the table without testing again.
        if (index < 0 || static_cast<std::size_t>(index) >= table.size()) continue;
        const Player& p = table[static_cast<std::size_t>(index)];
        if (player_injured(p) || player_unfit(p)) out.push_back(index);
    }
    return out;
}

// Gives the surname and one initial, so "Smith" and "John" become "Smith, J". With no first name
// the comma and space remain.
std::string short_name(const Player& p) {
    std::string name(text_of(p.surname));
    const std::string_view first = text_of(p.first_name);
    name += ", ";
    if (!first.empty()) name += first.front();
    return name;
}

void draw_injuries(const std::vector<int32_t>& listed, int32_t top, int32_t bottom) {
    const ManagerSlot& ms = current_slot();
    set_draw_target(0);
    set_clip_rect(0, 0, SCREEN_W - 1, SCREEN_H - 1);
    draw_panel(9, top, 629, bottom);
    set_colour(SOLID_PANEL_COLOUR);
    fill_rect(12, top + 26, 626, bottom - 34);
    set_text_wrap(320, 620, 0);
    tile_background(9, top, 629, top + 25);
    tile_background_alt(9, bottom - 33, 629, bottom);
    set_colour(HEADING_FILL);
    fill_rect(9, top + 48, 629, top + 69);
    for (const int32_t y : {top + 25, top + 47, top + 69, bottom - 33}) draw_hrule(9, y, 629);
    for (const int32_t x : {140, 260, 315}) draw_vrule(x, top + 70, bottom - 33);
    select_font(&newfont);
    set_colour(TEXT_COLOUR);
    draw_text_button(DIALOG_BUTTONS, "Exit", 590, bottom - 21);
    set_colour(TEXT_COLOUR);
    draw_title_text_centred("Injuries", 320, top + 7);
    std::string physio_line = "Physio - ";
    // The pointer is null when no physio is employed and may be null from the lookup too; both
    // cases print "None".
    const StaffMember* physio = ms.has_physio ? staff_member_at(ms.physio) : nullptr;
    if (physio)
        physio_line += std::string(text_of(physio->name)) + "    Rating - " +
                       std::string(RATING_WORDS[std::min<std::size_t>(physio->rating, 2)]) + "    Age - " +
                       std::to_string(physio->age);
    else
        physio_line += "None";
    set_colour(TEXT_COLOUR);
    draw_text_centred(physio_line, 320, top + 31);
    set_colour(HEADING_COLOUR);
    draw_text("Player", 16, top + 53);
    draw_text("Injury", 144, top + 53);
    draw_text("Duration", 264, top + 53);
    select_font(&newfont8);
    int32_t y = top + 73;
    const std::span<Player> table = players();
    for (std::size_t k = 0; k < listed.size() && k < MOST_ROWS; ++k, y += ROW_STEP) {
        const Player& p = table[static_cast<std::size_t>(listed[k])];
        set_colour(TEXT_COLOUR);
        // Clipping at x = 138 stops a long name from running over the rule at 140 into the injury
        // column. The full clip must return before the other columns are drawn.
        set_clip_rect(0, 0, 138, SCREEN_H - 1);
        draw_text(short_name(p), 16, y);
        set_clip_rect(0, 0, SCREEN_W - 1, SCREEN_H - 1);
        // Everyone listed is injured or unfit, so a player who is not injured must be unfit and
        // has no duration or remark.
        if (!player_injured(p)) {
            draw_text("Unfit", 144, y);
            continue;
        }
        describe_return_time(listed[k], 264, y);
        set_colour(TEXT_COLOUR);
        draw_text(INJURY_NAMES[std::min<std::size_t>(p.injury_kind, INJURY_NAMES.size() - 1)], 144, y);
        if (physio_remarks_on(p, ms.has_physio != 0, calendar.day))
            render_screen_text(320, y, get_injury_text(listed[k]), {listed[k]});
    }
    show_screen();
}

}  // namespace

bool player_injured(const Player& p) { return p.injury_length > 0; }
// Excluding the injured keeps the two states apart: an injured player with low fitness counts as
// injured only.
bool player_unfit(const Player& p) { return !player_injured(p) && p.skill(6) < 30; }

bool physio_remarks_on(const Player& p, bool has_physio, int32_t today) {
    // Compares the week number with the personality, both modulo 4. A personality of 6 gives 2, so
    // the remark shows on days 14 to 20 (week 2) and again on days 42 to 48 (week 6).
    return has_physio && p.personality % 4 == (today / 7) % 4;
}

void injuries_screen() {
    DeskState& desk = desk_state();
    desk.hotspot = std::max<int32_t>(desk.follow_up_hotspot, 0);
    const std::vector<int32_t> listed = listed_players();
    if (listed.empty()) {
        present_screen();
        message_box("There are no injuries in your team");
        return;
    }
    const int n = std::min<int>(static_cast<int>(listed.size()), MOST_ROWS);
    // The fixed 109 is 73 above the first row and 36 below the last. One player gives h = 137, top
    // = 260 - 68 = 192 and bottom = 329; nine give h = 361, top = 80 and bottom = 441.
    const int32_t h = ROW_STEP * n + 109;
    const int32_t top = 260 - h / 2, bottom = top + h;
    draw_injuries(listed, top, bottom);
    for (;;) {
        const int32_t code = poll_input();
        if (icon_bar(code)) {
            reset_skill_bar_selection();
            return;
        }
        if (code == KEY_ESC) return;
        if (code != INPUT_LEFT_PRESS) continue;
        const PointerState& p = pointer_state();
        // The hit box hangs on bottom because the Exit button moves with the panel's height.
        if (p.x >= 584 && p.x <= 619 && p.y > bottom - 28 && p.y < bottom - 4) {
            // The rows left newfont8 selected, so the font Exit was drawn in is chosen again
            // before it is shown pressed.
            select_font(&newfont);
            set_colour(TEXT_COLOUR);
            press_text_button(DIALOG_BUTTONS, "Exit", 590, bottom - 21);
            return;
        }
    }
}

}  // namespace vlm2
