// The ticket prices screen through the desk in the chairman's office of a
// new game: the price steps and their limits, typing with Enter and Esc, the
// school tickets' ceiling, a ground without boxes, and the attendance graphs
// before the first home game and after half a season played.
#include "admin/ticket_prices.h"

#include <gtest/gtest.h>

#include <string>

#include "admin/home_games.h"
#include "club/crowds.h"
#include "club/valuation.h"
#include "records/calendar.h"
#include "records/club_records.h"
#include "records/manager_slot.h"
#include "records/number_text.h"
#include "shell/desk_fixture.h"
#include "shell/dos/screen.h"
#include "shell/toolkit/screen_codes.h"
#include "support/text_log.h"

namespace vlm2::test {
namespace {

std::string click(int x, int y) { return "move " + std::to_string(x) + " " + std::to_string(y) + "\nclick left\n"; }

class TicketScreen : public DeskTest {
protected:
    void SetUp() override { start_game(1); }
    void enter(const std::string& script) {
        DeskState& desk = desk_state();
        desk.room = ROOM_CHAIRMAN;
        desk.hotspot = SCREEN_CODES.ticket_prices;
        desk.drawn_room = -1;
        add_script("wait 30\n" + script + "wait 30\nkey esc\n");
        run_desk_pass();
    }
    // A ground of one terrace (North) and one seated stand (West), with or
    // without boxes, and the given places for sale.
    void set_ground(int32_t places, bool boxes) {
        ManagerSlot& ms = current_slot();
        for (int s = 0; s < STAND_POSITIONS; ++s) {
            ms.stand_flags[s] = 0;
            ms.stand_capacity[s] = 0;
            ms.box_count[s] = 0;
        }
        ms.stand_flags[0] = 1;
        ms.stand_capacity[0] = static_cast<int16_t>(places / 2);
        ms.stand_flags[2] = boxes ? 22 : 2;
        ms.stand_capacity[2] = static_cast<int16_t>(places - places / 2);
        if (boxes) ms.box_count[2] = 4;
        for (SeatKind& k : ms.seat_kinds) {
            k.capacity = 0;
            k.season_tickets_sold = 0;
        }
        ms.seat_kinds[SEAT_TERRACES].capacity = places / 2;
        ms.seat_kinds[SEAT_SEATING].capacity = places - places / 2 - (boxes ? 20 : 0);
        if (boxes) ms.seat_kinds[SEAT_BOXES].capacity = 20;
    }
    static constexpr int32_t row_y(int kind) { return 112 + 20 * kind; }
};

TEST_F(TicketScreen, ArrowsStepThePricesAndAPriceNeverStaysAtNought) {
    set_ground(10000, true);
    SeatKind& terraces = current_slot().seat_kinds[SEAT_TERRACES];
    SeatKind& boxes = current_slot().seat_kinds[SEAT_BOXES];
    terraces.cup_price = 10;
    terraces.league_price = 1;
    boxes.season_price = 250;
    const int32_t y0 = row_y(SEAT_TERRACES) + 5, y4 = row_y(SEAT_BOXES) + 5;
    enter(click(450, y0) + "wait 20\n" + click(450, y0) + "wait 20\n" + click(376, y0) + "wait 20\n" + click(586, y4) +
          "wait 20\nsnapshot stepped.png\n");
    EXPECT_EQ(terraces.cup_price, 9);  // a step down needs at least 10
    EXPECT_EQ(terraces.league_price, 1);
    EXPECT_EQ(boxes.season_price, 350);
    EXPECT_EQ(desk_state().room, ROOM_CHAIRMAN);
    EXPECT_EQ(desk_state().hotspot, 0);
}

TEST_F(TicketScreen, TypedPricesAreTakenAndEscKeepsTheOldOne) {
    set_ground(10000, true);
    SeatKind& terraces = current_slot().seat_kinds[SEAT_TERRACES];
    SeatKind& seating = current_slot().seat_kinds[SEAT_SEATING];
    terraces.cup_price = 12;
    seating.league_price = 14;
    seating.season_price = 200;
    current_slot().free_school_tickets = 0;
    const int32_t y0 = row_y(SEAT_TERRACES) + 5, y2 = row_y(SEAT_SEATING) + 5;
    enter(click(470, y0) + "wait 20\nkey backspace\nkey backspace\ntype 0\nkey enter\nwait 30\n" +  // cup 0 -> 1
          click(400, y2) + "wait 20\ntype 99\nsnapshot typing.png\nkey esc\nwait 30\n" +            // Esc keeps 14
          click(550, y2) + "wait 50\nkey backspace\ntype 5\nwait 5\n" + click(400, 223) +           // a click ends it
          "wait 20\nkey backspace\ntype 1234\nkey enter\nwait 30\n");
    EXPECT_EQ(terraces.cup_price, 1);
    EXPECT_EQ(seating.league_price, 14);
    EXPECT_EQ(seating.season_price, 205);
    EXPECT_EQ(current_slot().free_school_tickets, 1234);
}

TEST_F(TicketScreen, SchoolTicketsStopAtTheMostAllowed) {
    set_ground(1290, false);  // 1,200 allowed
    current_slot().free_school_tickets = 1500;
    TextLog log;
    enter("");
    EXPECT_EQ(current_slot().free_school_tickets, 1200);  // lowered on opening
    current_slot().free_school_tickets = 1000;
    enter(click(436, 223) + "wait 20\n" + click(436, 223) + "wait 20\n" + click(436, 223) + "wait 20\n");
    EXPECT_EQ(current_slot().free_school_tickets, 1200);
    current_slot().free_school_tickets = 1000;
    enter(click(400, 223) +
          "wait 20\nkey backspace\nkey backspace\nkey backspace\nkey backspace\ntype 5000\nkey "
          "enter\nwait 30\n");
    EXPECT_EQ(current_slot().free_school_tickets, 1200);
}

TEST_F(TicketScreen, AGroundWithoutBoxesDarkensTheirRowAndTheModesPassIt) {
    set_ground(10000, false);
    SeatKind& boxes = current_slot().seat_kinds[SEAT_BOXES];
    boxes.league_price = 40;
    const int32_t y4 = row_y(SEAT_BOXES) + 5;
    TextLog log;
    // The Boxes arrow, box and label do nothing; the mode arrows step from
    // All Areas down past Boxes to Covered Seating (which the ground lacks
    // too) to Seating, and up again past both to All Areas.
    enter("snapshot rows.png\n" + click(426, y4) + "wait 20\n" + click(400, y4) + "wait 20\n" + click(300, 199) +
          "wait 20\n" + click(42, 295) + "wait 30\n" + click(598, 295) + "wait 30\n");
    EXPECT_EQ(boxes.league_price, 40);
    std::vector<std::string> titles;
    for (const TextLog::Drawn& d : log.drawn)
        if (d.y == 288 && d.x > 60 && d.x < 580) titles.push_back(d.text);
    ASSERT_GE(titles.size(), 3u);
    EXPECT_EQ(titles.front(), "All Areas");
    EXPECT_EQ(titles[titles.size() - 2], "Seating");
    EXPECT_EQ(titles.back(), "All Areas");
    EXPECT_EQ(std::count(titles.begin(), titles.end(), "Boxes"), 0);
    // The Boxes row is darkened: its framed boxes' fill is shaded, the Seating row's is not.
    const PalettePicture shot = snapshot("rows.png");
    ASSERT_EQ(shot.pixels.size(), static_cast<std::size_t>(SCREEN_BYTES));
    constexpr uint8_t BOX_FILL = 23;
    const uint8_t dark = shade_table()[BOX_FILL];
    ASSERT_NE(dark, BOX_FILL);
    for (const int x : {388, 463, 538}) {
        EXPECT_EQ(shot.pixels[static_cast<std::size_t>((row_y(SEAT_BOXES) + 3) * SCREEN_W + x)], dark) << x;
        EXPECT_EQ(shot.pixels[static_cast<std::size_t>((row_y(SEAT_SEATING) + 3) * SCREEN_W + x)], BOX_FILL) << x;
    }
}

// Both graphs' bars stand on y 394.
constexpr int GRAPH_BASE = 394;

TEST_F(TicketScreen, BeforeTheFirstHomeGameTheGraphsAreEmpty) {
    ManagerSlot& ms = current_slot();
    ASSERT_EQ(ms.home_matches, 0);
    TextLog log;
    enter("snapshot empty.png\n");
    const PalettePicture shot = snapshot("empty.png");
    ASSERT_EQ(shot.pixels.size(), static_cast<std::size_t>(SCREEN_BYTES));
    for (int i = 0; i < GRAPH_COLUMNS; ++i) {
        EXPECT_EQ(bar_height(shot, 52 + GRAPH_STEP * i, GRAPH_BASE, i == 0 ? 16 : 17), 0) << i;
        EXPECT_EQ(bar_height(shot, 343 + GRAPH_STEP * i, GRAPH_BASE, i == 0 ? 16 : 17), 0) << i;
    }
    const TextLog::Drawn* label = log.find("Last Attendance");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ((label + 1)->text, "0");
    for (const TextLog::Drawn& d : log.drawn) EXPECT_NE(d.y, 422) << d.text;  // no opponent named
}

TEST_F(TicketScreen, AfterHalfASeasonBothGraphsShowTheGatesBookedBarForBar) {
    ASSERT_NO_FATAL_FAILURE(play_to_mid_season());
    const ManagerSlot& ms = current_slot();
    const int games = ms.home_matches;
    ASSERT_GE(games, 5);
    ASSERT_LE(games, GRAPH_COLUMNS);
    // Mode 6 first, then the first seat kind of the ground by its row label.
    int kind = 0;
    while (kind < SEAT_KINDS && ms.seat_kinds[kind].largest_capacity == 0) ++kind;
    ASSERT_LT(kind, SEAT_KINDS);
    constexpr int LABEL_MIDDLE[SEAT_KINDS] = {119, 138, 159, 179, 199};
    TextLog log;
    enter("snapshot all.png\n" + click(300, LABEL_MIDDLE[kind]) + "wait 30\nsnapshot kind.png\n");
    for (const auto& [name, mode] : {std::pair{"all.png", 6}, std::pair{"kind.png", kind + 1}}) {
        const PalettePicture shot = snapshot(name);
        ASSERT_EQ(shot.pixels.size(), static_cast<std::size_t>(SCREEN_BYTES)) << name;
        int64_t scale = 0, income_max = 0;
        std::array<int64_t, GRAPH_COLUMNS> crowd{}, income{};
        for (int k = 0; k < SEAT_KINDS; ++k) {
            if (mode != 6 && k != mode - 1) continue;
            scale += ms.seat_kinds[k].largest_capacity;
            for (int i = 0; i < games; ++i) {
                crowd[i] += ms.seat_kinds[k].crowd[i];
                income[i] += ms.seat_kinds[k].gate_income[i];
            }
        }
        for (int64_t v : income) income_max = std::max(income_max, v);
        ASSERT_GT(scale, 0);
        ASSERT_GT(income_max, 0);
        int drawn = 0;
        for (int i = 0; i < GRAPH_COLUMNS; ++i) {
            const int colour = i == games - 1 ? 16 : 17;  // the last game is shown
            // A bar of height h covers rows 394 - h to 394.
            const int want_crowd = crowd[i] > 0 ? static_cast<int>(crowd[i] * 59 / scale) + 1 : 0;
            const int want_income = income[i] > 0 ? static_cast<int>(income[i] * 59 / income_max) + 1 : 0;
            EXPECT_EQ(bar_height(shot, 52 + GRAPH_STEP * i, GRAPH_BASE, colour), want_crowd)
                << name << " game " << i + 1;
            EXPECT_EQ(bar_height(shot, 343 + GRAPH_STEP * i, GRAPH_BASE, colour), want_income)
                << name << " game " << i + 1;
            drawn += want_crowd > 0;
        }
        EXPECT_GE(drawn, games - 1) << name;
    }
    // The last game's opponent and attendance.
    const int32_t opponent = ms.home_opponents[games - 1];
    ASSERT_GE(opponent, 0);
    EXPECT_TRUE(log.has_exact(std::string(text_of(clubs[static_cast<std::size_t>(opponent)].name))));
    int64_t last = 0;
    for (const SeatKind& k : ms.seat_kinds) last += k.crowd[games - 1];
    const TextLog::Drawn* label = log.find("Last Attendance");
    ASSERT_NE(label, nullptr);
    std::array<char, NUMBER_TEXT_SIZE> buffer{};
    EXPECT_EQ((label + 1)->text, format_number(buffer, static_cast<int32_t>(last), NUMBER_GROUPED));
}

}  // namespace
}  // namespace vlm2::test
