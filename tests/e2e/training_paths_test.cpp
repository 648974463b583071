// The English program driven headless through the changing room's training
// and staff screens from a new game: Individual Training without a coach,
// the physio fired and a coach hired, the scout's search and Watch, the Monday label of Team
// Training clicked twice and a camp arranged; the game saved at the end is
// read back with the game's own loader. A second sitting sends the scout to
// watch the best attacker of a new search and plays the days past the camp
// and the first matches: the report fills from the matches the player plays,
// the levels move and the camp is billed once.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "club/training.h"
#include "e2e_fixture.h"
#include "e2e_pictures.h"
#include "e2e_saved_world.h"
#include "e2e_scripts.h"
#include "e2e_support.h"
#include "records/calendar.h"
#include "records/club_records.h"
#include "records/ledger.h"
#include "records/manager_slot.h"
#include "support/png_reader.h"
#include "support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

class TrainingPaths : public vlm2::e2e::GameDirTest {
protected:
    TrainingPaths() : GameDirTest("e2e-training") {}
    int run(const char* script) {
        vlm2::e2e::write_script_skipping_intro(VLM2E_SCRIPTS, script, root_ / "script.txt");
        return vlm2::e2e::run_headless(VLM2E_PROGRAM, root_ / "game", root_ / "script.txt");
    }
    int run_text(const std::string& script) {
        vlm2::e2e::write_text_skipping_intro(script, root_ / "script.txt");
        return vlm2::e2e::run_headless(VLM2E_PROGRAM, root_ / "game", root_ / "script.txt");
    }
    static long changed(const vlm2::test::PalettePicture& a, const vlm2::test::PalettePicture& b, int x1, int y1,
                        int x2, int y2) {
        return vlm2::e2e::pixels_changed(a, b, x1, y1, x2, y2);
    }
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

using vlm2::e2e::ctrl_key;

// Start Match, OK on Match Details, Instant, the result box left; on a day
// without a match the match screens' keys fall where they do nothing.
std::string play_a_day() {
    return ctrl_key("f10") + "wait 300\nkey o\nwait 300\nkey i\nwait 300\nkey x\nwait 3000\nkey space\nwait 100\n";
}

// A later sitting: the game loaded from the title, `body` played, the game
// saved again over itself.
std::string sitting(const std::string& body) {
    return "wait 500\nkey l\nwait 300\nmove 100 172\nclick left\nwait 10\nclick left\nwait 2000\n" + body +
           ctrl_key("f12") + "wait 300\ntype Training\nwait 100\nkey enter\nwait 300\nkey y\nwait 300\n" +
           "wait 1000\nkey q\nwait 200\n";
}
std::string days_played(int n) {
    std::string s;
    for (int d = 0; d < n; ++d) s += play_a_day();
    return s;
}

TEST_F(TrainingPaths, AWatchedPlayersMatchesFillTheReportAndTheCampIsTrainedAndBilledOnce) {
    ASSERT_EQ(run("changing-room-training.txt"), 0);
    load_saved("Training");
    const vlm2::ManagerSlot arranged = vlm2::manager_slots[0];
    const std::vector<vlm2::Player> players_before(vlm2::players().begin(), vlm2::players().end());
    const vlm2::PlanCopyAndCamp camp = vlm2::read_plan_and_camp(arranged);
    ASSERT_EQ(camp.camp_booked, 1);
    const int squad = vlm2::clubs[static_cast<std::size_t>(arranged.club)].squad_size;
    const int arranged_on = vlm2::calendar.day;
    ASSERT_GT(camp.camp_first_day, arranged_on);

    // The changing room by Individual Training and Esc; the scouts screen:
    // the scout, New Search, the position three times to Attacker, Search,
    // Watch; then Start Match, which passes over the days without a match,
    // the camp's among them.
    ASSERT_EQ(run_text(sitting(ctrl_key("f4") +
                               "wait 300\nkey esc\nwait 300\nmove 288 260\nwait 50\nclick left\nwait 300\n"
                               "move 100 140\nwait 20\nclick left\nwait 50\nkey n\nwait 100\nmove 300 95\nwait 20\n"
                               "click left\nwait 30\nclick left\nwait 30\nclick left\nwait 30\n"
                               "snapshot attackers.png\nmove 570 154\nwait 20\nclick left\nwait 100\n"
                               "click left\nwait 100\nkey esc\nwait 300\n" +
                               days_played(1))),
              0);
    shot("attackers.png");
    load_saved("Training");
    const vlm2::ManagerSlot& after_camp = vlm2::manager_slots[0];
    ASSERT_GT(vlm2::calendar.day, camp.camp_last_day);
    // The camp's bill, for the whole squad (first team and reserves both
    // went), is among the running costs of the days passed (the weeks' and
    // the match day's are there too); the booking is cleared, so the days
    // after bill no more.
    EXPECT_EQ(vlm2::read_plan_and_camp(after_camp).camp_booked, 0);
    EXPECT_GE(
        after_camp.ledger[vlm2::LEDGER_MISC_EXPENDITURE].season - arranged.ledger[vlm2::LEDGER_MISC_EXPENDITURE].season,
        static_cast<int64_t>(squad) * camp.camp_cost_per_player);
    // The camp's days (and the weekly step) trained the timetable's Passing.
    EXPECT_GT(after_camp.training_levels[vlm2::TRAINING_PASSING], arranged.training_levels[vlm2::TRAINING_PASSING]);

    // Into the league: each match the watched attacker played is in the
    // report, newest first, from his club's side.
    ASSERT_EQ(run_text(sitting(days_played(10))), 0);
    load_saved("Training");
    const vlm2::ManagerSlot& ms = vlm2::manager_slots[0];
    const int target = ms.scout_targets[0];
    ASSERT_GE(target, 28);
    EXPECT_NE(target, arranged.scout_targets[0]);
    const vlm2::Player& p = vlm2::players()[static_cast<std::size_t>(target)];
    EXPECT_EQ(p.position, vlm2::POSITION_ATTACKER);
    ASSERT_GT(p.club, 0);
    const auto matches = [](const vlm2::Player& q) {
        int n = 0;
        for (int c = vlm2::STAT_LEAGUE; c < vlm2::STAT_TOTAL; ++c) n += q.appearances[c] + q.sub_appearances[c];
        return n;
    };
    const int played = matches(p) - matches(players_before[static_cast<std::size_t>(target)]);
    ASSERT_GT(played, 0) << "the watched attacker played no match";
    EXPECT_EQ(ms.scout_reports[0].count, std::min(played, 5));
    const vlm2::ScoutReport& r = ms.scout_reports[0];
    EXPECT_EQ(r.away_side[0] ? r.away_club[0] : r.home_club[0], p.club - 1);
    EXPECT_GT(r.rating[0], 0);
}

}  // namespace
