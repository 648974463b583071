// The status line, the navigation bar and its tooltips.
#include "shell/toolkit/nav_bar.h"

#include <string>

#include "common/fixed_text.h"
#include "records/calendar.h"
#include "records/club_records.h"
#include "records/manager_slot.h"
#include "records/number_text.h"
#include "shell/dos/fonts.h"
#include "shell/dos/pointer.h"
#include "shell/dos/screen.h"
#include "shell/dos/sound.h"
#include "shell/dos/sprites.h"
#include "shell/toolkit/desk_state.h"
#include "shell/toolkit/rooms.h"
#include "shell/toolkit/screen_codes.h"
#include "shell/toolkit/text.h"
#include "shell/toolkit/widgets.h"

namespace vlm2 {

namespace {

// Draws the status line and the icons' state, and turns clicks and function keys into changes of
// the desk's state. draw_top_bar works out which icons can be chosen and keeps the flags in nav,
// where icon_bar tests them. A chosen icon goes to act_on, which sets the room and hotspot or
// raises the exit flag; the caller does the actual move. The tooltip shares the right part of the
// status line with the date, and nav.tooltip_shown records which of them is there.
constexpr int32_t NAV_PRESSED_FIRST_FRAME = 66;
constexpr int32_t GREYED_FAX_FRAME = 10;  // then the notice board and the newspaper
constexpr int32_t TOOLTIP_RIGHT_X = 617;
constexpr int32_t TEXT_Y = 4;
constexpr int32_t DATE_X = 520;
constexpr int32_t NO_EFFECT = -1;

// The 25 records of the bar: the icons by position, then the top strip.
constexpr std::array<HotspotButton, NAV_BAR_IDS + 1> NAV_BUTTONS = [] {
    std::array<HotspotButton, NAV_BAR_IDS + 1> t{};
    constexpr std::array<int32_t, NAV_ICONS> ids{1,  13, 2,  3,  4,  5,  6,  7,  8,  9,  10, 11,
                                                 12, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24};
    // Positions count from 1 and the arrays from 0. The ids have to stand in the same order as in
    // NAV_ICONS_BY_POSITION: position 2 is id 13 in both.
    for (int k = 1; k <= NAV_ICONS; ++k)
        t[static_cast<std::size_t>(k - 1)] = {
            nav_icon_x(k), NAV_ICON_Y, nav_icon_x(k) + 25, 42, ids[static_cast<std::size_t>(k - 1)], NO_HOT_KEY};
    t[NAV_ICONS] = {0, 0, 639, 17, NAV_CONFIG_STATUS_ID, NO_HOT_KEY};
    t[NAV_BAR_IDS] = {-1, 0, 0, 0, 0, NO_HOT_KEY};
    return t;
}();

NavBarState nav;

// Ids do not follow the order on the screen: id 13 is at position 2 and id 2 at position 3. An id
// without an icon gives 0.
int position_of_id(int32_t id) {
    for (int k = 0; k < NAV_ICONS; ++k)
        if (NAV_ICONS_BY_POSITION[static_cast<std::size_t>(k)].id == id) return k + 1;
    return 0;
}

// The range is tested first, so a miss such as -1 is not used as an index. The flag of id n is at
// n - 1.
bool available(int32_t id) { return id >= 1 && id <= NAV_BAR_IDS && nav.available[static_cast<std::size_t>(id - 1)]; }

std::string_view text_of_title(int32_t id) {
    if (id == NAV_CONFIG_STATUS_ID) return "Config / Status";
    const int position = position_of_id(id);
    if (position == 0) return {};
    // This title changes with the manager whose turn it is, so it comes from nav and not from the
    // table.
    if (id == NAV_START_MATCH_ID) return room_title(nav.start_match_title);
    return room_title(NAV_ICONS_BY_POSITION[static_cast<std::size_t>(position - 1)].title);
}

// Each draw_text gives the x where its text ended, and the next part starts 6 pixels on. The
// number buffer serves twice, which works because the day is drawn before the year is written into
// it.
void draw_date() {
    DateRecord today{};
    date_of_day(today, calendar.day);
    int32_t x = DATE_X;
    x = draw_text(weekday_short_name(today.weekday), x, TEXT_Y) + 6;
    std::array<char, NUMBER_TEXT_SIZE> number{};
    x = draw_text(format_number(number, today.day_of_month, NUMBER_ORDINAL), x, TEXT_Y) + 6;
    x = draw_text(month_short_name(today.month), x, TEXT_Y) + 6;
    draw_text(int_to_text(today.year, number), x, TEXT_Y);
}

// What an icon does once it is chosen.
void act_on(int32_t id) {
    DeskState& desk = desk_state();
    // The top strip has no icon, so it returns before the press feedback and the sound. The room
    // on the screen is kept, except that the newspaper gives way to the office.
    if (id == NAV_CONFIG_STATUS_ID) {
        desk.hotspot = SCREEN_CODES.config_status;
        desk.room = desk.drawn_room == ROOM_NEWSPAPER ? ROOM_OFFICE : desk.drawn_room;
        return;
    }
    const int position = position_of_id(id);
    if (position == 0) return;
    const NavIcon& icon = NAV_ICONS_BY_POSITION[static_cast<std::size_t>(position - 1)];
    // The frame is passed counted from the first pressed one, so 68 becomes 2. It cannot be worked
    // out from the position, as the last two icons have frames 89 and 88.
    press_nav_icon(icon.pressed_frame - NAV_PRESSED_FIRST_FRAME, nav_icon_x(position), NAV_ICON_Y);
    switch (id) {
        case 1:
            // The main screen is drawn afresh unless it is already up under one of its own screens.
            if (!(desk.room == ROOM_MAIN && desk.hotspot != SCREEN_CODES.ground_improvements)) desk.drawn_room = -1;
            desk.room = icon.room;
            desk.hotspot = icon.hotspot;
            break;
        case 13:
            desk.room = icon.room;
            desk.hotspot = icon.hotspot;
            desk.return_room = ROOM_MAIN;
            break;
        case 18:
            desk.room = icon.room;
            desk.hotspot = icon.hotspot;
            desk.follow_up_hotspot = 0;
            break;
        case 9:
            desk.room = icon.room;
            desk.hotspot = icon.hotspot;
            // Replaces whatever club an earlier screen had left selected.
            desk.selected_club = current_slot().club;
            break;
        case NAV_EXIT_ID:
            // Room and hotspot are left alone; the caller learns of the exit from nav_exit_chosen.
            nav.exit_flag = true;
            break;
        case 24:
            // Saved before the next line overwrites the room.
            desk.saved_room = desk.room;
            desk.room = ROOM_QUIT;
            desk.hotspot = 0;
            break;
        default:
            desk.room = icon.room;
            desk.hotspot = icon.hotspot;
            break;
    }
    if (icon.effect != NO_EFFECT) play_effect(icon.effect, 0);
}

}  // namespace

// A row's place in the table is its icon's position on the bar, so moving a row also means
// changing the id list of NAV_BUTTONS.
const std::array<NavIcon, NAV_ICONS> NAV_ICONS_BY_POSITION{{
    {1, 32, ROOM_MAIN, 0, NO_EFFECT, 66},
    {13, 55, ROOM_MAIN, SCREEN_CODES.ground_improvements, 19, 67},
    {2, 1, ROOM_OFFICE, 0, 15, 68},
    {3, 27, ROOM_TELETEXT, SCREEN_CODES.teletext_index, 25, 69},
    {4, 34, ROOM_OFFICE, SCREEN_CODES.player_information, 21, 70},
    {5, 25, ROOM_OFFICE, SCREEN_CODES.fax_messages, 20, 71},
    {6, 29, ROOM_OFFICE, SCREEN_CODES.notice_board, 23, 72},
    {7, 26, ROOM_NEWSPAPER, SCREEN_CODES.newspaper, 23, 73},
    {8, 51, ROOM_OFFICE, SCREEN_CODES.transfer_list, NO_EFFECT, 74},
    {9, 30, ROOM_OFFICE, SCREEN_CODES.fixture_list, NO_EFFECT, 75},
    {10, 3, ROOM_CHAIRMAN, 0, 15, 76},
    {11, 53, ROOM_CHAIRMAN, SCREEN_CODES.ticket_prices, 19, 77},
    {12, 54, ROOM_CHAIRMAN, SCREEN_CODES.advertising, NO_EFFECT, 78},
    {14, 56, ROOM_BENCH, 0, 8, 79},
    {15, 57, ROOM_BENCH, SCREEN_CODES.tactics_editor, NO_EFFECT, 80},
    {16, 5, ROOM_BENCH, SCREEN_CODES.individual_training, NO_EFFECT, 81},
    {17, 58, ROOM_BENCH, SCREEN_CODES.team_selection, NO_EFFECT, 82},
    {18, 59, ROOM_BENCH, SCREEN_CODES.injuries, NO_EFFECT, 83},
    {19, 60, ROOM_BENCH, SCREEN_CODES.scouts, NO_EFFECT, 84},
    {20, 2, ROOM_BANK, 0, 18, 85},
    {21, 9, ROOM_BANK, SCREEN_CODES.weekly_accounts, 18, 86},
    {NAV_START_MATCH_ID, START_MATCH_TITLE, ROOM_BENCH, SCREEN_CODES.start_match, 27, 87},
    {23, 36, 0, 0, 16, 89},
    {24, 33, ROOM_QUIT, 0, 16, 88},
}};

NavBarState& nav_bar_state() { return nav; }
// Holds only until the next icon_bar call, which clears the flag first.
bool nav_exit_chosen() { return nav.exit_flag; }

// After the exit icon the desk is left on the room it was in, with hotspot 0 for the room itself.
// Any other choice keeps the destination that act_on set.
bool icon_bar_keeping_room(int32_t code) {
    DeskState& desk = desk_state();
    const int32_t own = desk.room;
    if (!icon_bar(code)) return false;
    if (nav_exit_chosen()) {
        desk.room = own;
        desk.hotspot = 0;
    }
    return true;
}
void reset_nav_bar() { nav = NavBarState{}; }

void draw_top_bar() {
    // Which icons can be chosen.
    nav.available.fill(1);
    const ManagerSlot& slot = current_slot();
    if (slot.fax_count <= 0) nav.available[NAV_FAX_ID - 1] = 0;
    if (slot.notice_count <= 0) nav.available[NAV_NOTICE_ID - 1] = 0;
    if (slot.news_count <= 0) nav.available[NAV_NEWSPAPER_ID - 1] = 0;
    // Managers count from 0: with three of them, 0 and 1 get the next manager's title and 2 gets
    // the start of the match.
    nav.start_match_title = current_manager + 1 < manager_count ? NEXT_MANAGER_TITLE : START_MATCH_TITLE;

    // The manager, his club and the date.
    select_font(&newfont8);
    set_colour(0);
    fill_rect(2, 2, 637, 13);
    set_colour(48);
    // With no valid club in the slot the names are left out and the date is still drawn.
    if (slot.club >= 0 && slot.club < ALL_CLUBS) {
        const Club& club = clubs[static_cast<std::size_t>(slot.club)];
        int32_t x = draw_text(text_of(club.manager_name), 8, TEXT_Y) + 10;
        x = draw_text("-", x, TEXT_Y) + 10;
        draw_text(text_of(club.name), x, TEXT_Y);
    }
    draw_date();

    // The message icons greyed while their queues are empty.
    {
        const std::span<SpriteFrameHeader> before = current_sprite_set();
        select_sprite_set(tools_sprite_set());
        // Frames 10 to 12, positions 6 to 8 and the three flags from NAV_FAX_ID on run in the same
        // order, so k serves for all of them.
        for (int k = 0; k < 3; ++k)
            if (!nav.available[static_cast<std::size_t>(NAV_FAX_ID - 1 + k)])
                draw_sprite(GREYED_FAX_FRAME + k, nav_icon_x(6 + k), NAV_ICON_Y);
        select_sprite_set(before);
    }

    // The tooltip follows the pointer.
    nav.tooltip_shown = -1;
    // The date has just been drawn over any tooltip. With tooltip_shown at -1, this pass without
    // input draws the title under the pointer again.
    icon_bar(INPUT_NONE);
    select_font(&newfont);
}

// Function keys with Alt or Ctrl are tried before the pointer, and work wherever it is. The result
// is true only when an available icon was chosen, but each call also brings the tooltip up to
// date.
bool icon_bar(int32_t code) {
    FontDescriptor* before = current_font();
    select_font(&newfont8);
    nav.exit_flag = false;
    const InputModifiers mods = input_modifiers();
    const PointerState& pointer = pointer_state();
    bool acted = false;
    int32_t id = -1;
    const bool function_key = code >= KEY_MOD_F1 && code <= KEY_MOD_F1 + 11;
    if (function_key && mods.alt) {
        const int32_t n = code - (KEY_MOD_F1 - 1);
        // Alt with F1, F2 and F3 gives ids 1, 13 and 2, and F12 gives 11: the first twelve
        // positions in screen order.
        id = n == 1 ? 1 : n == 2 ? 13 : n - 1;
        if (available(id)) acted = true;
    } else if (function_key && mods.ctrl) {
        id = code - (KEY_MOD_F1 - 13);
        // Ctrl with F1 comes out as 13, an id that sits at position 2, so it is changed to 12, the
        // id at position 13. F2 to F12 give 14 to 24 directly.
        if (id == 13) id = 12;
        if (available(id)) acted = true;
    } else if (pointer.y < NAV_BAR_HEIGHT) {
        id = hit_button_table(NAV_BUTTONS.data());
        if (code == INPUT_LEFT_PRESS && available(id)) acted = true;
    }
    if (acted) act_on(id);

    // Drawn only when the title changes. A choice made by key shows its title even with the
    // pointer off the bar, and the next call without a choice brings the date back.
    if ((pointer.y < NAV_BAR_HEIGHT || acted) && id != nav.tooltip_shown) {
        draw_nav_tooltip(id);
        nav.tooltip_shown = id;
    } else if (pointer.y >= NAV_BAR_HEIGHT && !acted && nav.tooltip_shown != -1) {
        draw_nav_tooltip(-1);
        nav.tooltip_shown = -1;
    }
    // If no font was selected on entry, newfont is left selected.
    select_font(before ? before : &newfont);
    return acted;
}

// Clears the line from x 400 and draws either the title, ending at x 617, or the date for an id
// below 1. It presents just that strip and puts the caller's colour and font back.
void draw_nav_tooltip(int32_t id) {
    FontDescriptor* before = current_font();
    select_font(&newfont8);
    const int32_t colour = get_colour();
    set_colour(0);
    fill_rect(400, 2, 637, 13);
    if (id < 1) {
        set_colour(48);
        draw_date();
    } else {
        set_colour(id == NAV_CONFIG_STATUS_ID || available(id) ? 48 : TOOLTIP_UNAVAILABLE_COLOUR);
        draw_text_right(text_of_title(id), TOOLTIP_RIGHT_X, TEXT_Y);
    }
    present_rect(400, 2, 637, 13);
    set_colour(colour);
    select_font(before);
}

}  // namespace vlm2
