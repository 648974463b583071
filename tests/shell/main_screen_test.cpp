// The main screen on the headless host: the ground's areas hovered and
// clicked through an input script, and Esc with "Are You Sure" ("Next
// Season" on the last day of a played season is in main_screen_e_test.cpp).
#include "top/main_screen.h"

#include <algorithm>
#include <string>
#include <vector>

#include "admin/ground_view.h"
#include "headless_prompts.h"
#include "records/calendar.h"
#include "records/club_records.h"
#include "records/manager_slot.h"
#include "season/season_end_prompts.h"
#include "season/team_selection.h"
#include "season/turn_end.h"
#include "setup/ground_works.h"
#include "shell/desk_fixture.h"
#include "shell/dos/input.h"
#include "shell/dos/sound.h"
#include "shell/toolkit/rooms.h"
#include "shell/toolkit/screen_codes.h"
#include "shell/toolkit/widgets.h"

namespace vlm2::test {
namespace {

const ScreenCodes& C = SCREEN_CODES;

struct Spot {
    int x, y;
};

class MainScreenTest : public DeskTest {
protected:
    // A pixel of each area id 1..24 of the ground's hit layer (x -1 when the
    // area is not on the ground), the one nearest the middle of its pixels.
    static std::vector<uint8_t> hit_layer() {
        std::vector<uint8_t> layer(SCREEN_BYTES, 0);
        std::vector<uint8_t> kept(screen_buffer(1), screen_buffer(1) + SCREEN_BYTES);
        set_draw_target(1);
        std::fill(screen_buffer(1), screen_buffer(1) + SCREEN_BYTES, 0);
        draw_ground_hit_layer();
        std::copy(screen_buffer(1), screen_buffer(1) + SCREEN_BYTES, layer.begin());
        std::copy(kept.begin(), kept.end(), screen_buffer(1));
        set_draw_target(0);
        return layer;
    }
    // The pixel of area `id` nearest to (x, y); x -1 when there is none.
    static Spot area_spot_near(int id, int x0, int y0) {
        const std::vector<uint8_t> layer = hit_layer();
        Spot spot{-1, -1};
        long best = -1;
        for (int y = 43; y < SCREEN_H; ++y)
            for (int x = 0; x < SCREEN_W; ++x) {
                if (layer[static_cast<std::size_t>(y * SCREEN_W + x)] != id) continue;
                const long d = long{x - x0} * (x - x0) + long{y - y0} * (y - y0);
                if (best < 0 || d < best) best = d, spot = {x, y};
            }
        return spot;
    }
    static std::vector<Spot> area_spots() {
        const std::vector<uint8_t> layer = hit_layer();
        std::vector<Spot> spots(25, Spot{-1, -1});
        for (int id = 1; id <= 24; ++id) {
            long sx = 0, sy = 0, n = 0;
            for (int y = 43; y < SCREEN_H; ++y)
                for (int x = 0; x < SCREEN_W; ++x)
                    if (layer[static_cast<std::size_t>(y * SCREEN_W + x)] == id) sx += x, sy += y, ++n;
            if (n == 0) continue;
            long best = -1;
            for (int y = 43; y < SCREEN_H; ++y)
                for (int x = 0; x < SCREEN_W; ++x) {
                    if (layer[static_cast<std::size_t>(y * SCREEN_W + x)] != id) continue;
                    const long d = (x - sx / n) * (x - sx / n) + (y - sy / n) * (y - sy / n);
                    if (best < 0 || d < best) best = d, spots[static_cast<std::size_t>(id)] = {x, y};
                }
        }
        return spots;
    }
    // The title strip as it looks with this title over the room's picture.
    static std::vector<uint8_t> strip_with(int32_t title) {
        std::vector<uint8_t> kept(screen_buffer(0), screen_buffer(0) + SCREEN_BYTES);
        set_draw_target(0);
        copy_image_rect_to_buffer(160, 435, 480, 455, picture_buffer());
        select_font(&newfont);
        draw_room_title(title);
        std::vector<uint8_t> out = strip_of(screen_buffer(0));
        std::copy(kept.begin(), kept.end(), screen_buffer(0));
        return out;
    }
    static std::vector<uint8_t> strip_of(const uint8_t* screen) {
        std::vector<uint8_t> out;
        for (int y = 435; y <= 455; ++y)
            out.insert(out.end(), screen + y * SCREEN_W + 160, screen + y * SCREEN_W + 481);
        return out;
    }
    static std::string at(const Spot& s) { return "move " + std::to_string(s.x) + " " + std::to_string(s.y) + "\n"; }
    // A finished outlet or car park of `type` in record `slot` at (row,
    // column), on open ground in every layout.
    static void place(int type, int slot, int row, int column) {
        ManagerSlot& ms = current_slot();
        BuildingEntry& b = ms.buildings[slot];
        b = BuildingEntry{
            static_cast<int8_t>(type), 1, static_cast<int16_t>(column), static_cast<int16_t>(row), 3, 0, 0, 0};
        stamp_template(ms.ground_map, type, row, column, true);
    }
    // Two burger bars side by side on the grass at the top left.
    static void two_burger_bars() {
        ManagerSlot& ms = current_slot();
        place(5, 5 * OUTLETS_PER_KIND, 12, 4);
        place(5, 5 * OUTLETS_PER_KIND + 1, 12, 8);
        ms.buildings_per_kind[5] = 2;
    }
};

TEST_F(MainScreenTest, HoveringShowsEachAreasTitleButNotTheCarParksAndAnEmptySpotClearsIt) {
    start_game(3);
    two_burger_bars();
    // A car park: its tiles are drawn but have no area.
    place(TYPE_CAR_PARK, OUTLET_KINDS * OUTLETS_PER_KIND, 20, 6);
    main_screen_setup();
    const std::vector<Spot> spots = area_spots();
    const std::vector<int> shown = {1, 2, 3, 4, 5, 8, 9, 10, 13, 21, 22, 23, 24};
    for (int id : shown)
        ASSERT_GE(spots[static_cast<std::size_t>(id)].x, 0) << "area " << id << " is not on the ground";
    EXPECT_LT(spots[20].x, 0);
    // The car park's middle strip, a little above its base line.
    const Spot car_park{tile_x(20, 6) + 8, tile_base(20) - 3};
    const Spot empty{20, 400};
    std::string script =
        "wait 20\n" + at(empty) + "wait 10\nsnapshot empty.png\n" + at(car_park) + "wait 10\nsnapshot car-park.png\n";
    for (int id : shown)
        script += at(spots[static_cast<std::size_t>(id)]) + "wait 10\nsnapshot area" + std::to_string(id) + ".png\n";
    // From a building straight onto the car park: its name goes.
    script += at(spots[5]) + "wait 10\n" + at(car_park) + "wait 10\nsnapshot office-then-car-park.png\n";
    script += at(empty) + "wait 10\nsnapshot cleared.png\nkey esc\nwait 20\nkey n\n";
    add_script(script);
    main_screen();
    EXPECT_EQ(desk_state().room, ROOM_MAIN);

    const std::vector<uint8_t> blank = strip_with(-1);
    EXPECT_EQ(strip_of(snapshot("empty.png").pixels.data()), blank);
    EXPECT_EQ(strip_of(snapshot("car-park.png").pixels.data()), blank);
    for (int id : shown) {
        SCOPED_TRACE(id);
        const int32_t title = main_screen_area(id).title;
        const std::vector<uint8_t> strip = strip_of(snapshot("area" + std::to_string(id) + ".png").pixels.data());
        EXPECT_EQ(strip, strip_with(title)) << room_title(title);
        EXPECT_NE(strip, blank);
    }
    EXPECT_EQ(strip_of(snapshot("office-then-car-park.png").pixels.data()), blank);
    EXPECT_EQ(strip_of(snapshot("cleared.png").pixels.data()), blank);
}

TEST_F(MainScreenTest, ClickingAnAreaGoesWhereItsTableSaysWithItsSound) {
    struct Case {
        int id;
        int32_t room, hotspot;
    };
    const Case cases[] = {
        {1, ROOM_BENCH, C.team_selection},
        {2, ROOM_MAIN, C.ground_south_stand},
        {3, ROOM_BANK, 0},
        {4, ROOM_CHAIRMAN, 0},
        {5, ROOM_OFFICE, 0},
        {8, ROOM_MAIN, C.ground_stand_information},
        {9, ROOM_MAIN, C.ground_east_stand()},
        {10, ROOM_MAIN, C.ground_west_stand()},
        {13, ROOM_MAIN, C.merchandise},
        {21, ROOM_MAIN, C.ground_nw_corner},
        {22, ROOM_MAIN, C.ground_ne_corner},
        {23, ROOM_MAIN, C.ground_sw_corner},
        {24, ROOM_MAIN, C.ground_se_corner},
    };
    start_game(3);
    two_burger_bars();
    main_screen_setup();
    const std::vector<Spot> spots = area_spots();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        desk_state().room = ROOM_MAIN;
        desk_state().hotspot = 0;
        desk_state().return_room = ROOM_OFFICE;  // left over from another room
        main_screen_setup();
        stop_channel(0);
        add_script("wait 20\n" + at(spots[static_cast<std::size_t>(c.id)]) + "wait 5\nclick left\n");
        main_screen();
        EXPECT_EQ(desk_state().room, c.room);
        EXPECT_EQ(desk_state().hotspot, c.hotspot);
        EXPECT_EQ(desk_state().return_room, ROOM_MAIN);
        EXPECT_TRUE(sound_status().channel_busy[0]);
        EXPECT_NE(find_desk_handler(c.room, c.hotspot), nullptr);
    }
    // Of the two burger bars the click picked the second, as kind 5.
    const Spot second{tile_x(12, 8) + 4, tile_base(12) - 6};
    desk_state() = DeskState{};
    main_screen_setup();
    add_script("wait 20\n" + at(second) + "wait 5\nclick left\n");
    main_screen();
    EXPECT_EQ(picked_outlet().outlet, 5 * OUTLETS_PER_KIND + 1);
    EXPECT_EQ(picked_outlet().kind, 5);

    // A click on the car park or an empty spot does nothing: Esc ends the loop.
    place(TYPE_CAR_PARK, OUTLET_KINDS * OUTLETS_PER_KIND, 20, 6);
    desk_state() = DeskState{};
    main_screen_setup();
    add_script("wait 20\n" + at({tile_x(20, 6) + 8, tile_base(20) - 3}) +
               "wait 5\nclick left\nwait 5\nmove 20 400\nclick left\nwait 20\nkey esc\n"
               "wait 20\nkey n\n");
    main_screen();
    EXPECT_EQ(desk_state().room, ROOM_MAIN);
    EXPECT_EQ(desk_state().hotspot, 0);
}

TEST_F(MainScreenTest, EveryOutletSiteOrFinishedIsAnAreaThatPicksItsRecord) {
    // One outlet of each kind alone on the grass, as a building site and
    // finished: its area is on the ground, shows its title and a click on
    // it picks its record as its kind.
    struct Case {
        int area, kind;
    };
    const Case cases[] = {{11, 0}, {12, 1}, {13, 5}, {14, 2}, {15, 4}, {17, 6}, {18, 7}, {19, 8}};
    for (const Case& c : cases)
        for (const bool finished : {false, true}) {
            SCOPED_TRACE(testing::Message() << "area " << c.area << (finished ? " finished" : " site"));
            start_game(3);
            ManagerSlot& ms = current_slot();
            // The kind's next record, after the layout's own outlets.
            const int record = c.kind * OUTLETS_PER_KIND + ms.buildings_per_kind[c.kind];
            ms.buildings[record] =
                BuildingEntry{static_cast<int8_t>(c.kind), 1, 6, 14, static_cast<int16_t>(finished ? 3 : 0), 0, 0, 0};
            stamp_template(ms.ground_map, c.kind, 14, 6, finished);
            ++ms.buildings_per_kind[c.kind];
            main_screen_setup();
            const Spot spot = area_spot_near(c.area, tile_x(14, 6) + 8, tile_base(14) - 8);
            ASSERT_GE(spot.x, 0) << "not on the ground";
            desk_state() = DeskState{};
            picked_outlet() = PickedOutlet{};
            add_script("wait 20\n" + at(spot) + "wait 10\nsnapshot hover.png\nclick left\n");
            main_screen();
            EXPECT_EQ(strip_of(snapshot("hover.png").pixels.data()), strip_with(main_screen_area(c.area).title));
            EXPECT_EQ(desk_state().hotspot, C.merchandise);
            EXPECT_EQ(picked_outlet().outlet, record);
            EXPECT_EQ(picked_outlet().kind, c.kind);
        }
}

TEST_F(MainScreenTest, OutletAreasMapToTheMerchandiseKindsByName) {
    // Burger bars are layer 13 but kind 5; small shops layer 14 but kind 2.
    const int kinds[] = {0, 1, 5, 2, 4, -1, 6, 7, 8};
    for (int id = 11; id <= 19; ++id) EXPECT_EQ(outlet_kind_of_area(id), kinds[id - 11]) << id;
    for (int id : {0, 6, 10, 20, 25}) EXPECT_EQ(outlet_kind_of_area(id), -1) << id;
    EXPECT_EQ(room_title(main_screen_area(13).title), "Burger Bar");
    EXPECT_EQ(room_title(main_screen_area(14).title), "Small Shop");
    EXPECT_EQ(room_title(main_screen_area(1).title), "Changing Room");
    EXPECT_EQ(room_title(main_screen_area(20).title), "Car Park");
    EXPECT_EQ(main_screen_area(25).title, -1);
}

TEST_F(MainScreenTest, EscAnsweredNoRunsTheMainScreenAgainAndYesAsksToQuit) {
    start_game(3);
    add_script("wait 50\nkey esc\nwait 30\nkey n\nwait 80\nkey esc\nwait 30\nkey y\n");
    run_desk_loop();
    EXPECT_EQ(desk_state().room, ROOM_QUIT);
    EXPECT_EQ(desk_state().saved_room, ROOM_MAIN);
    const std::span<const DeskPass> passes = desk_pass_log();
    const auto main_runs = std::count_if(passes.begin(), passes.end(), [](const DeskPass& p) {
        return p.room == ROOM_MAIN && p.hotspot == 0 && p.handler == "main_screen" && p.setup == "main_screen_setup";
    });
    EXPECT_EQ(main_runs, 2);
}

}  // namespace
}  // namespace vlm2::test
