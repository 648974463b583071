// The club's main screen.
#include "top/main_screen.h"

#include <array>
#include <cstring>

#include "admin/ground_view.h"
#include "admin/pedestrians.h"
#include "common/pointer_upkeep.h"
#include "platform/host.h"
#include "records/calendar.h"
#include "records/manager_slot.h"
#include "records/random.h"
#include "season/season_end.h"
#include "setup/load_file.h"
#include "shell/dos/clock.h"
#include "shell/dos/fonts.h"
#include "shell/dos/input.h"
#include "shell/dos/palette.h"
#include "shell/dos/pointer.h"
#include "shell/dos/screen.h"
#include "shell/dos/sound.h"
#include "shell/dos/startup.h"
#include "shell/toolkit/message_box.h"
#include "shell/toolkit/nav_bar.h"
#include "shell/toolkit/rooms.h"
#include "shell/toolkit/screen_codes.h"
#include "shell/toolkit/text.h"
#include "shell/toolkit/widgets.h"
#include "top/desk.h"

namespace vlm2 {

namespace {

constexpr int32_t MAIN_MUSIC = 0;
constexpr int32_t MAIN_PALETTE = 3;
constexpr int32_t TOP_BAR_BOTTOM = 42;  // the pointer is on the ground below this
constexpr int32_t LAST_AREA = 24;
constexpr int32_t CAR_PARK_AREA = 20;
constexpr int32_t FIRST_OUTLET_AREA = 11, LAST_OUTLET_AREA = 19;
constexpr int32_t NO_AREA = -1;
constexpr int32_t START_NEW_SEASON_TITLE = 17;
constexpr int32_t NEXT_SEASON_X1 = 530, NEXT_SEASON_Y1 = 456, NEXT_SEASON_X2 = 639, NEXT_SEASON_Y2 = 479;
constexpr int32_t EFFECT_CHANNEL = 0;
constexpr int32_t PEDESTRIAN_COUNTDOWN_LIMIT = 100;

// The outlet kinds of the areas 11..19 (16 has no outlet).
constexpr std::array<int32_t, 9> OUTLET_KIND_OF_AREA{0, 1, 5, 2, 4, -1, 6, 7, 8};

// Only the left and top edges are tested, since the button's far corner, 639 by 479, leaves
// nothing of the screen beyond it. The comparison is strict: x 530 or y 456 is still off the
// button, 531 by 457 is on it.
bool pointer_on_next_season_button() {
    const PointerState& p = pointer_state();
    return p.x > NEXT_SEASON_X1 && p.y > NEXT_SEASON_Y1;
}

// The area id the hit layer holds under the pointer.
int32_t area_under_pointer() {
    // Valid only while buffer B holds the hit layer that main_screen builds; restore_main_screen
    // overwrites it. A pointer outside the screen gives 0, the same answer as an empty spot, and
    // is never used as an index.
    const PointerState& p = pointer_state();
    if (p.x < 0 || p.x >= SCREEN_W || p.y < 0 || p.y >= SCREEN_H) return 0;
    return screen_buffer(1)[p.y * SCREEN_W + p.x];
}

// The room with its ground back in buffer B and the target, with the top
// bar: before a screen or the desk draws over it.
void restore_main_screen() {
    // This replaces the hit layer in buffer B, so an area id must be read before the call, not
    // after it.
    copy_picture_to_buffer_b();
    set_draw_target(0);
    buffer_from_image(picture_buffer());
    draw_top_bar();
}

// The tile animations restarted and the ground drawn over the room's
// picture, which then holds the room with its ground.
void draw_ground_into_picture() {
    // The draw target must already hold the room's picture: the ground is drawn over it and the
    // result is copied back whole, so anything else drawn by then would become part of the
    // picture.
    reset_tile_animations();
    start_tile_animations();
    draw_ground_map();
    copy_buffer_to_image(picture_buffer());
}

void draw_next_season_button() {
    // The panel goes down first, then the room's picture is put back over it up to 635 by 475 and
    // shaded, so the ground shows through darkened. The last four columns and rows keep what
    // draw_panel left there.
    draw_panel(NEXT_SEASON_X1, NEXT_SEASON_Y1, NEXT_SEASON_X2, NEXT_SEASON_Y2);
    copy_image_rect_to_buffer(NEXT_SEASON_X1, NEXT_SEASON_Y1, 635, 475, picture_buffer());
    shade_rect(NEXT_SEASON_X1, NEXT_SEASON_Y1, 635, 475);
    select_font(&newfont);
    set_colour(DIALOG_TEXT_COLOUR);
    draw_text_centred("Next Season", 582, 461);
}

// "Next Season": the season changes; the desk then draws the main screen of
// the new season's first day afresh.
void run_next_season() {
    restore_main_screen();
    change_season();
    // No room is drawn any more as far as the desk knows, which sends main_screen_setup down its
    // full path of fade, music, picture and ground.
    desk_state().drawn_room = -1;
}

// A click on an area: where it leads and its sound.
void follow_area(int32_t id) {
    DeskState& desk = desk_state();
    // The merchandise areas 11 to 19 all lead to the same hotspot, so the building clicked is
    // noted here to tell them apart. Area 12, for example, notes kind 1.
    if (id >= FIRST_OUTLET_AREA && id <= LAST_OUTLET_AREA) {
        picked_outlet().outlet = pick_building_at_pointer(id);
        picked_outlet().kind = outlet_kind_of_area(id);
    }
    const MainScreenArea area = main_screen_area(id);
    desk.room = ROOM_MAIN;
    desk.return_room = ROOM_MAIN;
    // A new room gets hotspot 0 unless the area names one, so no old hotspot is carried into it.
    // Area 4 gives the chairman's room with hotspot 0; area 12 stays in room 1 and changes only
    // the hotspot; area 7 changes neither.
    if (area.room > 0) {
        desk.room = area.room;
        desk.hotspot = area.hotspot > 0 ? area.hotspot : 0;
    } else if (area.hotspot > 0) {
        desk.hotspot = area.hotspot;
    }
    if (area.effect >= 0) play_effect(area.effect, EFFECT_CHANNEL);
}

}  // namespace

bool is_ground_improvement_hotspot(int32_t hotspot) {
    const ScreenCodes& c = SCREEN_CODES;
    // The stands are tested as one inclusive range, so every code from the south stand to the east
    // stand counts; the corners are compared singly.
    return hotspot == c.ground_improvements || hotspot == c.ground_stand_information ||
           (hotspot >= c.ground_south_stand && hotspot <= c.ground_east_stand()) || hotspot == c.ground_ne_corner ||
           hotspot == c.ground_sw_corner || hotspot == c.ground_se_corner || hotspot == c.ground_nw_corner;
}

MainScreenArea main_screen_area(int32_t id) {
    const ScreenCodes& c = SCREEN_CODES;
    constexpr int32_t STAND = 19, MONEY = 18, OFFICE = 15, CHANGING_ROOM = 8;
    switch (id) {
        case 1:
            // The one row that gives both a room and a hotspot other than 0 in it.
            return {4, ROOM_BENCH, c.team_selection, CHANGING_ROOM};
        case 2:
            return {37, -1, c.ground_south_stand, STAND};
        case 3:
            return {2, ROOM_BANK, 0, MONEY};
        case 4:
            return {3, ROOM_CHAIRMAN, 0, OFFICE};
        case 5:
            return {1, ROOM_OFFICE, 0, OFFICE};
        case 6:
            return {0, -1, c.merchandise, MONEY};
        case 7:
            return {5, -1, -1, -1};
        case 8:
            return {37, -1, c.ground_stand_information, STAND};
        case 9:
            return {37, -1, c.ground_east_stand(), STAND};
        case 10:
            return {37, -1, c.ground_west_stand(), STAND};
        case 11:
            return {38, -1, c.merchandise, MONEY};
        case 12:
            return {39, -1, c.merchandise, MONEY};
        case 13:
            return {43, -1, c.merchandise, MONEY};
        case 14:
            return {40, -1, c.merchandise, MONEY};
        case 15:
            return {42, -1, c.merchandise, MONEY};
        case 16:
            // Without an outlet there is no title to show, yet a click still opens merchandise;
            // outlet_kind_of_area gives -1 here as well.
            return {-1, -1, c.merchandise, MONEY};
        case 17:
            return {44, -1, c.merchandise, MONEY};
        case 18:
            return {45, -1, c.merchandise, MONEY};
        case 19:
            return {46, -1, c.merchandise, MONEY};
        case 20:
            return {47, -1, -1, -1};
        case 21:
            return {62, -1, c.ground_nw_corner, STAND};
        case 22:
            return {63, -1, c.ground_ne_corner, STAND};
        case 23:
            return {64, -1, c.ground_sw_corner, STAND};
        case 24:
            return {65, -1, c.ground_se_corner, STAND};
        default:
            return {-1, -1, -1, -1};
    }
}

int32_t outlet_kind_of_area(int32_t id) {
    // The range check keeps the index within the nine entries: area 11 reads entry 0, area 19
    // entry 8.
    if (id < FIRST_OUTLET_AREA || id > LAST_OUTLET_AREA) return -1;
    return OUTLET_KIND_OF_AREA[static_cast<std::size_t>(id - FIRST_OUTLET_AREA)];
}

bool next_season_due() {
    // Managers count from 0, so with three of them only number 2 gets the button, after the others
    // have had their turn.
    return day_type_of(calendar.day) == DayType::SeasonEnd && current_manager == manager_count - 1;
}

void reset_main_screen() { picked_outlet() = PickedOutlet{}; }

// Loads and draws everything when another room was on the screen, and otherwise starts again from
// the picture kept in memory. For a ground improvement hotspot the ground is not drawn into that
// picture.
void main_screen_setup() {
    DeskState& desk = desk_state();
    const bool improving = is_ground_improvement_hotspot(desk.hotspot);
    if (desk.drawn_room != ROOM_MAIN) {
        fade_to_black();
        start_music(MAIN_MUSIC);
        if (uint8_t* picture = picture_buffer())
            load_picture("mainscr.pic",
                         std::span<std::byte, PICTURE_BYTES>(reinterpret_cast<std::byte*>(picture), PICTURE_BYTES));
        select_palette(MAIN_PALETTE);
        {
            // The ground sheet is small and packed: read in one go, with no
            // upkeep rounds to hold the room's picture back.
            const ScopedSeam<PointerUpkeep> quiet(pointer_upkeep_seam, no_pointer_upkeep);
            load_file("ground.bit", std::as_writable_bytes(work_buffer()));
        }
        // Follows the load, which has just replaced the contents of work_buffer.
        bind_ground_sheet();
        load_stand_pictures();
        set_room_title_strip(160, 435, 480, 455, DIALOG_TEXT_COLOUR);
        set_draw_target(0);
        buffer_from_image(picture_buffer());
        if (!improving) draw_ground_into_picture();
    } else {
        set_draw_target(0);
        if (!improving) buffer_from_image(picture_buffer());
        // Back from changing the ground: it is drawn again.
        if (is_ground_improvement_hotspot(desk.follow_up_hotspot) && !improving) draw_ground_into_picture();
    }
    desk.drawn_room = ROOM_MAIN;
    // Drawn after the ground was copied into the picture, so the bar is never part of it;
    // restore_main_screen therefore draws it again.
    draw_top_bar();
    // Cleared on every pass, so that one visit to a ground screen causes one redraw of the ground
    // and not one each pass.
    desk.follow_up_hotspot = -1;
    // Other screens find the finished room in buffer B. Hotspot 0 needs no copy, as main_screen
    // clears that buffer for its hit layer.
    if (desk.hotspot != 0 && !improving) copy_target_to_buffer_b();
}

void main_screen() {
    DeskState& desk = desk_state();
    int32_t hovered = NO_AREA;
    // Asked once on entry; the button and the tests for it below share this answer until the
    // handler returns.
    const bool next_season = next_season_due();
    if (next_season) draw_next_season_button();

    // The hit layer of the ground in buffer B.
    set_draw_target(1);
    // Id 0 means no area, so bytes left from an earlier picture would otherwise read as areas.
    std::memset(screen_buffer(1), 0, SCREEN_BYTES);
    draw_ground_hit_layer();
    set_draw_target(0);
    show_room_screen();

    reset_pedestrians();
    clock_state().countdown = 1;

    for (;;) {
        ClockState& clock = clock_state();
        // A countdown above 100 counts as run out too, so a large value left in it cannot hold the
        // pedestrians still.
        if (clock.countdown <= 0 || clock.countdown > PEDESTRIAN_COUNTDOWN_LIMIT) {
            clock.countdown = 1;
            animate_pedestrians();
        }
        const int32_t code = poll_input();
        // The bar sees every code first, even when there is no input; what it takes ends the
        // handler.
        if (icon_bar(code)) {
            if (desk.hotspot == SCREEN_CODES.start_match || desk.room == ROOM_QUIT) restore_main_screen();
            return;
        }
        const PointerState& p = pointer_state();
        if (code == INPUT_NONE) {
            if (next_season && pointer_on_next_season_button()) {
                // Redraws the title only when another one is shown, not on every poll. Forgetting
                // the hovered area makes its name return when the pointer goes back to the same
                // building.
                if (hotspot_animation_state().title_shown != START_NEW_SEASON_TITLE) {
                    redraw_room_title(START_NEW_SEASON_TITLE);
                    hovered = NO_AREA;
                }
            } else if (p.y > TOP_BAR_BOTTOM) {
                // The car park has no title of its own: over it the strip
                // is cleared as over an empty spot, so that no building's
                // name stays behind.
                int32_t id = area_under_pointer();
                if (id == CAR_PARK_AREA) id = 0;
                // Starting from -1, the first look always sets the strip, even over an empty spot.
                // Ids above 24 leave the last title standing.
                if (id <= LAST_AREA && id != hovered) {
                    hovered = id;
                    redraw_room_title(id == 0 ? -1 : main_screen_area(id).title);
                }
            }
            continue;
        }
        if (code == KEY_ESC) {
            // The handler leaves whatever the answer, because the hit layer is gone from buffer B.
            // After a refusal the room is unchanged and the next pass builds the layer again.
            restore_main_screen();
            if (ask_are_you_sure()) {
                desk.saved_room = ROOM_MAIN;
                desk.room = ROOM_QUIT;
            }
            return;
        }
        if (code != INPUT_LEFT_PRESS) continue;
        // Tested before the areas, as in the hover above, so a click on the button never reaches
        // the ground beneath it.
        if (next_season && pointer_on_next_season_button()) {
            run_next_season();
            return;
        }
        if (p.y <= TOP_BAR_BOTTOM) continue;
        const int32_t id = area_under_pointer();
        if (id == 0 || id == CAR_PARK_AREA || id > LAST_AREA) continue;
        follow_area(id);
        return;
    }
}

}  // namespace vlm2
