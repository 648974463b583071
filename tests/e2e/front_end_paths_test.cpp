// The English program driven headless from its title: a new game of two
// managers to the main screen, a new game quit by saving it, and the title
// loading that save back. The world the program saved is read back here
// with the game's own loader, and the main screen's top bar is compared
// with the one the game draws for that world.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/fixed_text.h"
#include "e2e_fixture.h"
#include "e2e_saved_world.h"
#include "e2e_scripts.h"
#include "e2e_support.h"
#include "records/calendar.h"
#include "records/club_records.h"
#include "records/manager_slot.h"
#include "setup/recent_names.h"
#include "support/png_reader.h"

namespace vlm2::test {
namespace {

namespace fs = std::filesystem;

class FrontEndPaths : public vlm2::e2e::GameDirTest {
protected:
    FrontEndPaths() : GameDirTest("e2e-front"), game_(root_ / "game") {}
    // Runs a script from the scripts folder after a key at time 0 that
    // skips the intro (held until the intro flushes its input).
    int run(const char* script) {
        vlm2::e2e::write_script_skipping_intro(VLM2E_SCRIPTS, script, root_ / "script.txt");
        return vlm2::e2e::run_headless(VLM2E_PROGRAM, game_, root_ / "script.txt");
    }
    static int top_bar_differences(const PalettePicture& shot) { return vlm2::e2e::top_bar_differences(shot); }
    fs::path game_;
};

// A script used up on the main screen of a new game ends the run there: exit
// 7, nothing saved, and the season's temporary history files (made with the
// new game) gone as after a quit.
TEST_F(FrontEndPaths, AScriptUsedUpMidGameEndsTheRunAndLeavesNoTemporaryFiles) {
    std::ifstream in(fs::path(VLM2E_SCRIPTS) / "new-game.txt", std::ios::binary);
    const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t main_shot = whole.find("snapshot main.png\n");
    ASSERT_NE(main_shot, std::string::npos);
    std::ofstream(root_ / "script.txt", std::ios::binary) << "key esc   # skips the intro\n"
                                                          << whole.substr(0, main_shot) << "snapshot main.png\n";
    ASSERT_EQ(vlm2::e2e::run_headless(VLM2E_PROGRAM, game_, root_ / "script.txt"), 7);
    EXPECT_GT(shot("main.png").pixels.size(), 0u);
    for (const auto& e : fs::directory_iterator(game_)) {
        const std::string name = e.path().filename().string();
        EXPECT_NE(e.path().extension(), ".sve") << name;
        EXPECT_EQ(name.find("temp."), std::string::npos) << name;
    }
}

// A script whose last line is the Enter that saves a new game: the run
// ends with exit 7 and the save is whole (a disc slow enough for the end to
// fall inside the save is the Save Game screen's test).
TEST_F(FrontEndPaths, AScriptWhoseLastLineSavesEndsTheRunWithTheSaveWhole) {
    std::ofstream(root_ / "script.txt", std::ios::binary) << "key esc   # skips the intro\n"
                                                          << vlm2::e2e::new_game_script() << vlm2::e2e::ctrl_key("f12")
                                                          << "wait 300\ntype Last Line\nwait 100\nkey enter\n";
    ASSERT_EQ(vlm2::e2e::run_headless(VLM2E_PROGRAM, game_, root_ / "script.txt"), 7);
    load_saved("Last Line");
}

TEST_F(FrontEndPaths, TwoManagersStartANewGameFromTheTitle) {
    ASSERT_EQ(run("new-game.txt"), 0);
    // Quit without saving leaves no saved game.
    for (const auto& e : fs::directory_iterator(game_)) EXPECT_NE(e.path().extension(), ".sve") << e.path();

    // Both names, capitalised, newest first.
    std::ifstream in(game_ / "managers.nam", std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    ASSERT_EQ(bytes.size(), 200u);
    const RecentManagerNames names = parse_recent_names(bytes);
    EXPECT_STREQ(names[0].data(), "Ann Lee");
    EXPECT_STREQ(names[1].data(), "John  Smith");
    EXPECT_STREQ(names[2].data(), "");

    // The second manager's list shows the first manager's club in the taken
    // colour and his Files button shaded.
    const PalettePicture team1 = shot("team-1.png"), team2 = shot("team-2.png"), main = shot("main.png");
    ASSERT_EQ(team1.pixels.size(), 640u * 480);
    ASSERT_EQ(team2.pixels.size(), 640u * 480);
    ASSERT_EQ(main.pixels.size(), 640u * 480);
    int files_changed = 0, taken_ink = 0, taken_ink_before = 0;
    for (int y = 394; y < 412; ++y)
        for (int x = 372; x < 438; ++x) files_changed += team1.pixels[y * 640 + x] != team2.pixels[y * 640 + x];
    for (int y = 81; y < 94; ++y)
        for (int x = 204; x < 397; ++x) {
            taken_ink += team2.pixels[y * 640 + x] == 55;
            taken_ink_before += team1.pixels[y * 640 + x] == 55;
        }
    EXPECT_GT(files_changed, 200);
    EXPECT_GT(taken_ink, 20);
    EXPECT_EQ(taken_ink_before, 0);

    // The main screen's strip names manager 1 and his club (the first of
    // the list) and shows day 5 of the first season.
    start_here();
    calendar.season = 0;
    load_world();
    manager_count = 2;
    current_manager = 0;
    manager_slots[0].club = 0;
    set_text(clubs[0].manager_name, "John  Smith");
    calendar.day = 5;
    EXPECT_EQ(top_bar_differences(main), 0);
}

TEST_F(FrontEndPaths, QuittingSavesTheGameAndTheTitleLoadsItBack) {
    ASSERT_EQ(run("quit-saving.txt"), 0);
    ASSERT_TRUE(fs::exists(game_ / "vlme0001.sve"));
    const PalettePicture saved_main = shot("main.png");
    ASSERT_EQ(saved_main.pixels.size(), 640u * 480);

    ASSERT_EQ(run("load-game.txt"), 0);
    const PalettePicture list = shot("load-screen.png"), loaded_main = shot("main.png");
    ASSERT_EQ(list.pixels.size(), 640u * 480);
    ASSERT_EQ(loaded_main.pixels.size(), 640u * 480);
    // The first row of the list has its name, team and date.
    for (const auto& [x1, x2] : {std::pair{62, 230}, std::pair{238, 420}, std::pair{433, 559}}) {
        int ink = 0;
        for (int y = 167; y < 180; ++y)
            for (int x = x1; x <= x2; ++x) ink += list.pixels[y * 640 + x] == 48;
        EXPECT_GT(ink, 10) << "list column at " << x1;
    }

    // What was saved: two managers on their clubs with the chosen cash (the
    // new game's first days have moved some money already), day 5.
    load_saved("Test");
    EXPECT_EQ(manager_count, 2);
    EXPECT_EQ(current_manager, 0);
    EXPECT_EQ(manager_slots[0].club, 0);
    EXPECT_EQ(manager_slots[1].club, 1);
    for (int m = 0; m < 2; ++m) {
        EXPECT_GT(manager_slots[static_cast<std::size_t>(m)].cash, 1'000'000 - 1'000'000);
        EXPECT_LT(manager_slots[static_cast<std::size_t>(m)].cash, 1'000'000 + 1'000'000);
    }
    EXPECT_EQ(text_of(clubs[0].manager_name), "John Smith");
    EXPECT_EQ(text_of(clubs[1].manager_name), "Ann Lee");
    EXPECT_EQ(calendar.day, 5);
    EXPECT_EQ(text_of(current_save_header.team_name), text_of(clubs[0].name));
    // Both main screens show that world's strip.
    EXPECT_EQ(top_bar_differences(saved_main), 0);
    EXPECT_EQ(top_bar_differences(loaded_main), 0);
}

}  // namespace
}  // namespace vlm2::test
