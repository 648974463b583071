// The Merchandise & Catering screen (its prices' rules are the world's,
// club/shop_prices) through the desk from a picked outlet: prices by arrow and by typing, the shelf dialog,
// the pictures of each view, an outlet still being built, and after half a
// season of home games the table and both graphs as the club model booked
// them.
#include "admin/merchandise.h"

#include <gtest/gtest.h>

#include <string>

#include "admin/home_games.h"
#include "admin/shop_art.h"
#include "club/crowds.h"
#include "records/calendar.h"
#include "records/club_records.h"
#include "records/manager_slot.h"
#include "records/number_text.h"
#include "shell/desk_fixture.h"
#include "shell/dos/sprites.h"
#include "shell/dos/startup.h"
#include "shell/toolkit/screen_codes.h"
#include "support/ground_free_pixels.h"
#include "support/text_log.h"
#include "top/main_screen.h"

namespace vlm2::test {
namespace {

std::string click(int x, int y) { return "move " + std::to_string(x) + " " + std::to_string(y) + "\nclick left\n"; }

constexpr int PROGRAMMES = 0, BADGES = 1, PENS = 2, HATS = 3, SCARVES = 4, GLOVES = 7, MUGS = 9, BEER = 19;
constexpr int STALL = 1, SMALL_SHOP = 2, LARGE_SHOP = 4;

class ShopScreen : public DeskTest {
protected:
    void SetUp() override { start_game(1); }
    // Only the given outlets stand, finished, each on the North End.
    void build_only(std::initializer_list<int> outlets) {
        ManagerSlot& ms = current_slot();
        for (BuildingEntry& b : ms.buildings) b.in_use = 0;
        for (int o : outlets) {
            ms.buildings[o].in_use = 1;
            ms.buildings[o].age_weeks = 10;
            ms.buildings[o].zone_bits = 1;
        }
    }
    // The shop opened on an outlet, the script, then Esc.
    void open(int outlet, const std::string& script) {
        picked_outlet() = {outlet, outlet / OUTLETS_PER_KIND};
        DeskState& desk = desk_state();
        desk.room = ROOM_MAIN;
        desk.hotspot = SCREEN_CODES.merchandise;
        desk.drawn_room = -1;
        add_script("wait 50\n" + script + "wait 50\nkey esc\n");
        run_desk_pass();
    }
    static int row_of(const ManagerSlot& ms, int kind, int item) {
        int r = 0;
        for (int d = 0; d < MERCHANDISE_ITEMS; ++d) {
            if (d == item) return r;
            r += ms.outlet_ranges[kind].sells[d];
        }
        return -1;
    }
    static int32_t row_y(int r) { return 310 + 18 * r; }
};

TEST_F(ShopScreen, CostsAndTheArrowsAndTypingOfPrices) {
    build_only({0, 8 * SMALL_SHOP});
    standard_item_prices[PROGRAMMES] = 200;
    standard_item_prices[HATS] = 5;
    ManagerSlot& ms = current_slot();
    ms.merchandise[PROGRAMMES].price = 15;
    ms.merchandise[HATS].price = 1;
    ms.merchandise[SCARVES].price = 40;
    ms.merchandise[GLOVES].price = 12;
    const int prog = row_of(ms, SMALL_SHOP, PROGRAMMES), hats = row_of(ms, SMALL_SHOP, HATS);
    const int scarves = row_of(ms, SMALL_SHOP, SCARVES), gloves = row_of(ms, SMALL_SHOP, GLOVES);
    ASSERT_GE(gloves, 0);
    TextLog log;
    open(8 * SMALL_SHOP, click(237, row_y(prog) + 5) + "wait 30\n" + click(237, row_y(prog) + 5) + "wait 30\n" +
                             click(237, row_y(hats) + 5) + "wait 30\n" + click(277, row_y(scarves) + 5) +
                             "wait 30\nkey backspace\nkey backspace\ntype 0\nkey enter\nwait 30\n" +
                             click(277, row_y(gloves) + 5) + "wait 30\ntype 99\nkey esc\nwait 30\n" +
                             "snapshot shop.png\n");
    EXPECT_EQ(ms.merchandise[PROGRAMMES].price, 1);
    EXPECT_EQ(ms.merchandise[HATS].price, 1);
    EXPECT_EQ(ms.merchandise[SCARVES].price, 0);  // a typed 0 stands
    EXPECT_EQ(ms.merchandise[GLOVES].price, 12);  // Esc keeps the old price
    // The cost of goods drawn in two parts about the point.
    bool programmes = false, hats_cost = false;
    for (std::size_t i = 0; i + 1 < log.drawn.size(); ++i) {
        programmes |= log.drawn[i].text == "@1" && log.drawn[i + 1].text == ".20";
        hats_cost |= log.drawn[i].text == "@3" && log.drawn[i + 1].text == ".00";
    }
    EXPECT_TRUE(programmes) << log.all();
    EXPECT_TRUE(hats_cost) << log.all();
    EXPECT_TRUE(log.has_exact("Small Shop North End"));
    EXPECT_EQ(desk_state().room, ROOM_MAIN);
}

// A held scroll arrow stops at the next input, and that input is the
// screen's: Alt+F3 while the arrow is held takes the manager to his office.
TEST_F(ShopScreen, TheInputThatEndsAHeldScrollArrowIsHandled) {
    build_only({8 * SMALL_SHOP});
    // Ten goods on sale: more than the table's six rows.
    for (int d = 0; d < MERCHANDISE_ITEMS; ++d) current_slot().outlet_ranges[SMALL_SHOP].sells[d] = d < 10 ? 1 : 0;
    open(8 * SMALL_SHOP,
         "move 34 402\nwait 5\npress left\nwait 30\ndown lalt\nwait 5\nkey f3\nwait 5\nup lalt\n"
         "wait 100\nrelease left\n");
    EXPECT_EQ(desk_state().room, ROOM_OFFICE);
}

TEST_F(ShopScreen, TheShelfDialogOffersWhatIsNotShownAndCancelOrOkDecide) {
    build_only({8 * SMALL_SHOP});
    OutletRange& shop = current_slot().outlet_ranges[SMALL_SHOP];
    // The new game's small shop: Programmes, Hats, Scarves, Gloves, Mugs and an empty place.
    ASSERT_EQ(shop.items[2], SCARVES);
    ASSERT_EQ(shop.items[5], EMPTY_PLACE);
    const std::string right = click(484, 348) + "wait 20\n", left = click(154, 348) + "wait 20\n";
    const std::string ok = click(459, 419) + "wait 30\n", cancel = click(180, 419) + "wait 30\n";

    // The empty place: the first 13 items but the other five places', shown in turn.
    TextLog offered;
    std::string browse;
    for (int k = 0; k < 10; ++k) browse += right;
    open(8 * SMALL_SHOP, click(275, 220) + "wait 30\nsnapshot dialog.png\n" + browse + cancel);
    std::vector<std::string> names;
    for (const TextLog::Drawn& d : offered.drawn)
        if (d.y == 382 && d.x > 140 && d.x < 310) names.push_back(d.text);  // the dialog, not the table
    for (int d : {PROGRAMMES, HATS, SCARVES, GLOVES, MUGS, 13})
        EXPECT_EQ(std::count(names.begin(), names.end(), MERCHANDISE_ITEM_NAMES[d]), 0) << d;
    for (int d : {1, 2, 5, 6, 8, 10, 11, 12})
        EXPECT_GT(std::count(names.begin(), names.end(), MERCHANDISE_ITEM_NAMES[d]), 0) << d;
    EXPECT_EQ(shop.items[5], EMPTY_PLACE);

    // Scarves' place, browsed on and cancelled: Scarves again.
    open(8 * SMALL_SHOP, click(275, 160) + "wait 30\n" + right + right + cancel);
    EXPECT_EQ(shop.items[2], SCARVES);
    EXPECT_EQ(shop.sells[SCARVES], 1);
    // Browsed on and taken: the item shown two on from Scarves (Keyrings).
    TextLog taken;
    open(8 * SMALL_SHOP, click(275, 160) + "wait 30\n" + right + right + ok);
    EXPECT_EQ(shop.items[2], 6) << taken.all();
    EXPECT_EQ(shop.sells[6], 1);
    EXPECT_EQ(shop.sells[SCARVES], 0);
    // Back past the first candidate to none, and OK: the place empties.
    open(8 * SMALL_SHOP, click(275, 160) + "wait 30\n" + left + left + left + left + left + ok);
    EXPECT_EQ(shop.items[2], EMPTY_PLACE);
    EXPECT_EQ(shop.sells[6], 0);
}

TEST_F(ShopScreen, AllOutletsWithoutALargeShopShowTheSmallShopAboveTheStall) {
    build_only({8 * STALL, 8 * SMALL_SHOP});
    const OutletRange& small = current_slot().outlet_ranges[SMALL_SHOP];
    const OutletRange& stall = current_slot().outlet_ranges[STALL];
    open(8 * STALL, click(384, 458) + "wait 30\nsnapshot all.png\n");
    // The all-outlets picture is the large shop's, with the small shop's
    // six places on its upper two rows and the stall's three below.
    const PalettePicture shot = snapshot("all.png");
    ASSERT_EQ(shot.pixels.size(), static_cast<std::size_t>(SCREEN_BYTES));
    auto shows = [&](int frame, int x, int y) { return sprite_shown(shot.pixels, frame, x, y); };
    // Leaving put the ground's sheet back: the shop's again, to compare with.
    std::array<SpriteFrameHeader, 2> headers{};
    for (std::size_t g = 0; g < headers.size(); ++g)
        headers[g] = {
            SHOP_SHEET[g].width, SHOP_SHEET[g].height, SHOP_SHEET[g].frames, SHOP_SHEET[g].flags, 0, 0, nullptr, 0};
    load_sprite_sheet("shop.bit", headers, work_buffer());
    for (int place = 0; place < 6; ++place) {
        const int d = small.items[place];
        if (d == EMPTY_PLACE) continue;
        EXPECT_TRUE(shows(shelf_frame(d), SHELF_COLUMNS[place % 3], LARGE_SHELF_ROWS[place / 3])) << place;
    }
    for (int place = 0; place < 3; ++place)
        EXPECT_TRUE(shows(shelf_frame(stall.items[place]), SHELF_COLUMNS[place], LARGE_SHELF_ROWS[2])) << place;
    EXPECT_FALSE(shows(shelf_frame(small.items[0]), SHELF_COLUMNS[0], SMALL_SHELF_ROWS[0]));
}

TEST_F(ShopScreen, AnOutletUnderConstructionAndNoHomeGameYet) {
    build_only({8 * SMALL_SHOP});
    ManagerSlot& ms = current_slot();
    ms.buildings[8 * SMALL_SHOP].age_weeks = 1;
    ASSERT_EQ(ms.home_matches, 0);
    TextLog log;
    open(8 * SMALL_SHOP, "");
    EXPECT_TRUE(log.has_exact("Under Construction"));
    EXPECT_FALSE(log.has_exact("Total"));
    for (const TextLog::Drawn& d : log.drawn) {
        EXPECT_NE(d.y, 85) << d.text;  // no opponent, no attendance
    }
    // Finished, the totals come back.
    ms.buildings[8 * SMALL_SHOP].age_weeks = 2;
    TextLog finished;
    open(8 * SMALL_SHOP, "");
    EXPECT_FALSE(finished.has_exact("Under Construction"));
    EXPECT_TRUE(finished.has_exact("Total"));
}

TEST_F(ShopScreen, TheViewsStepThroughTheGroupsThatHaveOutlets) {
    build_only({8 * STALL, 8 * SMALL_SHOP, 8 * 6});
    TextLog log;
    open(8 * SMALL_SHOP, click(125, 458) + "wait 30\n" + click(310, 96) + "wait 30\n" + click(310, 96) + "wait 30\n" +
                             click(310, 96) + "wait 30\n" + click(52, 96) + "wait 30\n" + click(125, 458) +
                             "wait 30\n");
    std::vector<std::string> headings;
    for (const TextLog::Drawn& d : log.drawn)
        if (d.y == 91) headings.push_back(d.text);
    const std::vector<std::string> want{"Small Shop North End", "All Small Shops", "All Cafes",           "All Outlets",
                                        "All Stalls",           "All Outlets",     "Small Shop North End"};
    EXPECT_EQ(headings, want);

    // No outlet picked: the picked kind's group, else all outlets.
    for (const auto& [kind, heading] : {std::pair{STALL, "All Stalls"}, std::pair{-1, "All Outlets"}}) {
        TextLog none;
        picked_outlet() = {-1, kind};
        DeskState& desk = desk_state();
        desk.room = ROOM_MAIN;
        desk.hotspot = SCREEN_CODES.merchandise;
        desk.drawn_room = -1;
        add_script("wait 50\nkey esc\n");
        run_desk_pass();
        std::vector<std::string> shown;
        for (const TextLog::Drawn& d : none.drawn)
            if (d.y == 91) shown.push_back(d.text);
        EXPECT_EQ(shown, std::vector<std::string>{heading}) << kind;
    }
}

TEST_F(ShopScreen, AfterHalfASeasonTheTableAndGraphsShowWhatWasBooked) {
    ASSERT_NO_FATAL_FAILURE(play_to_mid_season());
    const ManagerSlot& ms = current_slot();
    const int games = ms.home_matches;
    ASSERT_GE(games, 5);
    // All outlets: the club's programmes and every item's last game.
    TextLog log;
    picked_outlet() = {-1, -1};
    DeskState& desk = desk_state();
    desk.room = ROOM_MAIN;
    desk.hotspot = SCREEN_CODES.merchandise;
    desk.drawn_room = -1;
    add_script("wait 50\nsnapshot graphs.png\n" + click(580, 458) + "wait 200\nsnapshot main.png\nwait 10\n");
    run_desk_pass();
    EXPECT_EQ(desk_state().room, ROOM_MAIN);
    EXPECT_EQ(desk_state().hotspot, 0);
    EXPECT_FALSE(run_desk_pass_until_end());
    ASSERT_TRUE(log.has_exact("All Outlets")) << log.all();
    const std::vector<int> items = shop_item_list(OUTLET_GROUP_ALL);
    ASSERT_FALSE(items.empty());
    const int first = items.front();
    const MerchandiseItem& m = ms.merchandise[first];
    // The table's rows and total.
    int64_t income = 0, profit = 0;
    for (std::size_t r = 0; r < items.size(); ++r) {
        const MerchandiseItem& it = ms.merchandise[items[r]];
        income += it.income_last_match;
        profit += it.profit_last_match;
        if (r >= 6) continue;
        const int32_t y = 310 + 18 * static_cast<int32_t>(r);
        std::array<char, NUMBER_TEXT_SIZE> b{};
        bool units = false;
        for (const TextLog::Drawn& d : log.drawn)
            units |=
                d.y == y && d.x > 336 && d.x < 410 && d.text == format_number(b, it.units_last_match, NUMBER_GROUPED);
        EXPECT_TRUE(units) << MERCHANDISE_ITEM_NAMES[items[r]];
    }
    std::array<char, NUMBER_TEXT_SIZE> b1{}, b2{};
    bool totals = false;
    for (std::size_t i = 0; i + 2 < log.drawn.size(); ++i)
        totals |= log.drawn[i].text == "Total" &&
                  log.drawn[i + 1].text == format_number(b1, static_cast<int32_t>(income), NUMBER_GROUPED) &&
                  log.drawn[i + 2].text == format_number(b2, static_cast<int32_t>(profit), NUMBER_GROUPED);
    EXPECT_TRUE(totals) << log.all();
    EXPECT_GT(income, 0);
    // Both graphs, bar for bar, the last game selected.
    const PalettePicture shot = snapshot("graphs.png");
    ASSERT_EQ(shot.pixels.size(), static_cast<std::size_t>(SCREEN_BYTES));
    int64_t max_q = 0, max_p = 0;
    for (int i = 0; i < SHOP_GRAPH_COLUMNS; ++i) {
        max_q = std::max<int64_t>(max_q, m.units[i]);
        max_p = std::max<int64_t>(max_p, m.profit[i]);
    }
    ASSERT_GT(max_q, 0);
    int drawn = 0;
    for (int i = 0; i < SHOP_GRAPH_COLUMNS; ++i) {
        const int colour = i == games - 1 ? 16 : 17;
        const int x = 347 + SHOP_GRAPH_STEP * i;
        const int want_q = m.units[i] > 0 ? static_cast<int>(m.units[i] * 59 / max_q) + 1 : 0;
        const int want_p = m.profit[i] > 0 && max_p > 0 ? static_cast<int>(m.profit[i] * 59 / max_p) + 1 : 0;
        EXPECT_EQ(bar_height(shot, x, 180, colour), want_q) << "game " << i + 1;
        EXPECT_EQ(bar_height(shot, x, 271, colour), want_p) << "game " << i + 1;
        drawn += want_q > 0;
    }
    EXPECT_GE(drawn, games - 1);
    // The last game's opponent and attendance.
    const int32_t opponent = ms.home_opponents[games - 1];
    ASSERT_GE(opponent, 0);
    EXPECT_TRUE(log.has_exact(std::string(text_of(clubs[static_cast<std::size_t>(opponent)].name))));
    // Exit: back on the main screen, whole again.
    const PalettePicture main = snapshot("main.png");
    ASSERT_EQ(main.pixels.size(), static_cast<std::size_t>(SCREEN_BYTES));
    EXPECT_GT(share_of_ground_free_pixels(main.pixels, room_picture("mainscr.pic"),
                                          ground_free_pixels(root_ / "stadiums.map")),
              0.9);
}

}  // namespace
}  // namespace vlm2::test
