// The English program driven headless through the changing room's training
// and staff screens from a new game: Individual Training without a coach,
// the physio fired and a coach hired, the scout's search and Watch, the Monday label of Team
// Training clicked twice and a camp arranged; the game saved at the end is
// read back with the game's own loader.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "club/training.h"
#include "e2e_saved_world.h"
#include "e2e_support.h"
#include "season/club_records.h"
#include "season/manager_slot.h"
#include "support/png_reader.h"
#include "support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

class TrainingPaths : public ::testing::Test {
protected:
    void SetUp() override { root_ = scratch_.path(); }
    void TearDown() override {
        if (started_here_) vlm2::e2e::stop_game_here();
    }
    int run(const char* script) {
        vlm2::e2e::write_script_skipping_intro(VLM2E_SCRIPTS, script, root_ / "script.txt");
        return vlm2::e2e::run_headless(VLM2E_PROGRAM, root_ / "game", root_ / "script.txt");
    }
    vlm2::test::PalettePicture shot(const char* name) {
        vlm2::test::PalettePicture p;
        EXPECT_TRUE(vlm2::test::read_palette_png(root_ / "game" / name, p)) << name;
        EXPECT_EQ(p.pixels.size(), 640u * 480) << name;
        return p;
    }
    static long changed(const vlm2::test::PalettePicture& a, const vlm2::test::PalettePicture& b, int x1, int y1,
                        int x2, int y2) {
        if (a.pixels.size() != 640u * 480 || b.pixels.size() != a.pixels.size()) return -1;
        long n = 0;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x)
                n += a.pixels[static_cast<std::size_t>(y * 640 + x)] != b.pixels[static_cast<std::size_t>(y * 640 + x)];
        return n;
    }
    void load_saved(const char* game_name) {
        started_here_ = true;
        vlm2::e2e::start_game_here(root_ / "game");
        vlm2::e2e::load_saved_game(game_name);
    }
    vlm2::test::ScratchDir scratch_{"e2e-training"};
    fs::path root_;
    bool started_here_ = false;
};

TEST_F(TrainingPaths, TrainingStaffAndScoutsFromANewGame) {
    ASSERT_EQ(run("changing-room-training.txt"), 0);
    // The pay-off question stands over the staff list, and is gone after.
    EXPECT_GT(changed(shot("payoff.png"), shot("staff.png"), 170, 180, 469, 289), 5000);
    // The search's results, then the scout's report in their place.
    EXPECT_GT(changed(shot("results.png"), shot("watching.png"), 190, 82, 618, 198), 500);
    // The camp's block stands where Team Training's palette was.
    EXPECT_GT(changed(shot("team.png"), shot("camp.png"), 366, 80, 624, 424), 10000);
    shot("individual.png");

    load_saved("Training");
    const vlm2::ManagerSlot& ms = vlm2::manager_slots[0];
    EXPECT_EQ(ms.trainee_assignment[3], 3);  // Passing, no coach
    EXPECT_EQ(ms.training_intensity[3], 2);
    EXPECT_EQ(ms.training_load[3], 0);
    for (uint8_t weeks : ms.coach_weeks) EXPECT_EQ(weeks, 0);
    // The physio went, paid off.
    EXPECT_EQ(ms.has_physio, 0);
    EXPECT_EQ(ms.dismissed_staff, ms.physio);
    EXPECT_EQ(ms.staff_pool[ms.physio].employer, 255);
    // The market's first row (a coach) was hired after the training was set.
    ASSERT_EQ(ms.coach_count, 1);
    EXPECT_EQ(ms.staff_pool[ms.coaches[0]].employer, ms.club);
    // The scout watches the first player he recommended, from no match.
    ASSERT_EQ(ms.scout_count, 1);
    EXPECT_GE(ms.scout_targets[0], 28);
    EXPECT_EQ(ms.scout_reports[0].count, 0);
    // Monday's morning, then its afternoon, took Passing.
    for (int s = 0; s < 6; ++s) EXPECT_EQ(ms.training_plan[0][s], vlm2::TRAINING_PASSING) << s;
    // The camp is booked with its dates.
    const vlm2::PlanCopyAndCamp camp = vlm2::read_plan_and_camp(ms);
    EXPECT_EQ(camp.camp_booked, 1);
    EXPECT_GT(camp.camp_first_day, 0);
    EXPECT_EQ(camp.camp_last_day, camp.camp_first_day + 1);
    EXPECT_GT(camp.camp_cost_per_player, 0);
}

}  // namespace
