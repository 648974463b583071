// The English program driven headless through the Ground Improvements
// screen: a new game, the East stand clicked on the ground, the arrows on to
// the North stand (past the N/E corner its two covered sides allow), boxes planned
// and paid for, the days played on in sittings until the works end; the saved game read
// back with the game's own loader. And the screen opened from the bank by
// the navigation bar gives back the main screen with its ground.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "club/crowds.h"
#include "e2e_fixture.h"
#include "e2e_pictures.h"
#include "e2e_saved_world.h"
#include "e2e_scripts.h"
#include "e2e_support.h"
#include "records/ledger.h"
#include "records/manager_slot.h"

namespace {

namespace fs = std::filesystem;

class GroundImprovementsPath : public vlm2::e2e::GameDirTest {
protected:
    GroundImprovementsPath() : GameDirTest("e2e-ground") {}
    int run_text(const std::string& script) {
        vlm2::e2e::write_text_skipping_intro(script, root_ / "script.txt");
        return vlm2::e2e::run_headless(VLM2E_PROGRAM, root_ / "game", root_ / "script.txt");
    }
};

std::string click(int x, int y) {
    return "move " + std::to_string(x) + " " + std::to_string(y) + "\nwait 20\nclick left\nwait 50\n";
}

// A day played as the long clock plays it: Start Match, OK, Instant, Exit on
// the result, Space for a box that may follow.
std::string day_script() {
    return vlm2::e2e::ctrl_key("f10") +
           "wait 300\nkey o\nwait 300\nkey i\nwait 300\nkey x\nwait 3000\nkey space\n"
           "wait 100\n";
}

constexpr int NORTH = 0, EAST = 3;
// Days played on, a sitting at a time, until the works end: the four weekly
// updates that build 20 boxes come well within the sittings.
constexpr int DAYS_A_SITTING = 15, MOST_SITTINGS = 12;

TEST_F(GroundImprovementsPath, BoxesPaidForAreBuiltOverTheWeeksAndSaved) {
    // The new game as it starts, saved to compare with.
    ASSERT_EQ(run_text(vlm2::e2e::new_game_script() + vlm2::e2e::save_and_quit_script("Fresh", false)), 0);
    load_saved("Fresh");
    const vlm2::ManagerSlot fresh = vlm2::manager_slots[0];
    const int32_t seats_before = vlm2::sum_stadium_capacity();
    stop_here();
    ASSERT_EQ(fresh.box_count[NORTH], 0) << "the new game's North stand has boxes already";
    ASSERT_EQ(fresh.stand_flags[NORTH], 0x06) << "the new game's North stand is not covered seating";
    ASSERT_EQ(fresh.stand_capacity[EAST], 10'000);

    std::string script = "wait 500\nkey l\nwait 300\nmove 100 172\nclick left\nwait 10\nclick left\nwait 2000\n" +
                         click(538, 230) + "wait 200\nsnapshot east.png\n" + click(448, 86) + click(448, 86) +
                         "snapshot ground.png\n" + click(340, 148)  // boxes: 20 standard
                         + "snapshot planned.png\n" + click(538, 226) + "snapshot improve.png\nkey i\nwait 300\n" +
                         "snapshot building.png\n" + click(550, 458) + "wait 200\nsnapshot main.png\n";
    ASSERT_EQ(run_text(script + vlm2::e2e::save_and_quit_script("Fresh", true)), 0);
    // Each sitting first puts the match squad right: a day's keys on a match
    // day the squad check refuses (an injury, a ban) play nothing.
    for (int sitting = 0; sitting < MOST_SITTINGS; ++sitting) {
        load_saved("Fresh");
        const bool building = vlm2::manager_slots[0].stand_works[NORTH] != 0;
        const auto swaps = vlm2::e2e::match_squad_swaps(vlm2::manager_slots[0].club);
        stop_here();
        if (!building) break;
        std::string days = vlm2::e2e::load_game_script() + vlm2::e2e::team_fix_script(swaps);
        for (int d = 0; d < DAYS_A_SITTING; ++d) days += day_script();
        ASSERT_EQ(run_text(days + vlm2::e2e::save_and_quit_script("Fresh", true)), 0);
    }

    // The screen stands over the ground; the panel is its own.
    const vlm2::test::PalettePicture east = shot("east.png"), ground = shot("ground.png"),
                                     planned = shot("planned.png"), building = shot("building.png"),
                                     main = shot("main.png");
    EXPECT_GT(vlm2::e2e::pixels_changed(main, ground, 46, 246, 594, 436), 50'000);   // the building buttons
    EXPECT_GT(vlm2::e2e::pixels_changed(east, ground, 436, 76, 590, 211), 1'000);    // another stand's picture
    EXPECT_GT(vlm2::e2e::pixels_changed(ground, planned, 92, 140, 358, 214), 100);   // boxes, cost and weeks
    EXPECT_GT(vlm2::e2e::pixels_changed(planned, building, 92, 76, 358, 214), 100);  // under construction

    load_saved("Fresh");
    const vlm2::ManagerSlot& ms = vlm2::manager_slots[0];
    EXPECT_EQ(ms.box_count[NORTH], 20);
    EXPECT_EQ(ms.box_kind[NORTH], 1);
    EXPECT_EQ(ms.stand_works[NORTH], 0);
    EXPECT_EQ(ms.stand_flags[NORTH], 0x16);  // covered seating with boxes, the works ended
    EXPECT_EQ(ms.box_count[EAST], fresh.box_count[EAST]);
    EXPECT_GE(
        ms.ledger[vlm2::LEDGER_GROUND_IMPROVEMENTS].season - fresh.ledger[vlm2::LEDGER_GROUND_IMPROVEMENTS].season,
        500'000);
    int32_t capacity = 0;
    for (const vlm2::SeatKind& k : ms.seat_kinds) capacity += k.capacity;
    EXPECT_EQ(capacity, seats_before + 100);
}

TEST_F(GroundImprovementsPath, OpenedFromTheBankByTheBarItGivesBackTheGround) {
    const std::string script = vlm2::e2e::new_game_script() + "snapshot start.png\n" + click(515, 30) + "wait 2000\n" +
                               click(320, 8) + "wait 300\nkey esc\nwait 300\n" + click(47, 30) +
                               "wait 500\nsnapshot screen.png\nkey esc\nwait 500\nsnapshot back.png\n" +
                               vlm2::e2e::save_and_quit_script("Bank", false);
    ASSERT_EQ(run_text(script), 0);
    const vlm2::test::PalettePicture start = shot("start.png"), screen = shot("screen.png"), back = shot("back.png");
    EXPECT_GT(vlm2::e2e::pixels_changed(start, screen, 0, 43, 639, 479), 50'000);
    // The ground is drawn again, not the grass it stands on: only the walking
    // figures, the parked cars and the pointer differ.
    EXPECT_LT(vlm2::e2e::pixels_changed(start, back, 0, 60, 639, 420), 3'000);
}

}  // namespace
