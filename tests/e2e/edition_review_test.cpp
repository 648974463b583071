// The French and German programs driven headless through the season's end
// as a player reaches it: a new game from the title, saved; the season
// played through in this process to its last day (day 313) and saved again;
// then the game loaded from the title, "Next Season" on the main screen,
// the review's first three pages pictured, and the pages, the job market
// and the new season's first main screen passed with Enter; the game saved
// at the end is read back with the game's own loader.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "e2e_saved_world.h"
#include "e2e_support.h"
#include "season/calendar.h"
#include "season/club_records.h"
#include "season/league_tables.h"
#include "season/manager_slot.h"
#include "season/resume_game.h"
#include "season/season_review.h"
#include "season/team_selection.h"
#include "season/turn_end.h"
#include "support/png_reader.h"
#include "support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* GAME_NAME = "Review";

std::string ctrl_key(const char* key) {
    return std::string("down lctrl\nwait 5\nkey ") + key + "\nwait 30\nup lctrl\n";
}

// One manager on the first club of the top division.
std::string new_game_script() {
    return "wait 500\nkey s\nwait 100\nkey 1\nkey enter\nwait 100\ntype Manager 1\nkey enter\nwait 100\n"
           "key down\nkey enter\nwait 100\nkey 6\nwait 100\nkey enter\nwait 3000\n";
}

std::string load_game_script() {
    return "wait 500\nkey l\nwait 300\nmove 100 172\nclick left\nwait 10\nclick left\nwait 2000\n";
}

std::string save_and_quit_script(bool replacing) {
    std::string s = ctrl_key("f12") + "wait 300\ntype " + GAME_NAME + "\nwait 100\nkey enter\nwait 300\n";
    if (replacing) s += "key y\nwait 300\n";
    return s + "wait 1000\nkey q\nwait 200\n";
}

class EditionReview : public ::testing::Test {
protected:
    void SetUp() override { root_ = scratch_.path(); }
    void TearDown() override {
        if (started_here_) vlm2::e2e::stop_game_here();
    }
    void run(const std::string& script) {
        std::ofstream(root_ / "script.txt", std::ios::binary) << "key esc   # skips the intro\n" << script;
        vlm2::e2e::run_headless(VLM2_PROGRAM, root_ / "game", root_ / "script.txt");
    }
    void start_here() {
        started_here_ = true;
        vlm2::e2e::start_game_here(root_ / "game");
        vlm2::e2e::load_saved_game(GAME_NAME);
    }
    void stop_here() {
        vlm2::e2e::stop_game_here();
        started_here_ = false;
    }
    vlm2::test::PalettePicture shot(const char* name) {
        vlm2::test::PalettePicture p;
        EXPECT_TRUE(vlm2::test::read_palette_png(root_ / "game" / name, p)) << name;
        EXPECT_EQ(p.pixels.size(), 640u * 480) << name;
        return p;
    }
    static long changed(const vlm2::test::PalettePicture& a, const vlm2::test::PalettePicture& b) {
        if (a.pixels.size() != 640u * 480 || b.pixels.size() != a.pixels.size()) return -1;
        long n = 0;
        for (std::size_t i = 0; i < a.pixels.size(); ++i) n += a.pixels[i] != b.pixels[i];
        return n;
    }
    vlm2::test::ScratchDir scratch_{"e2e-edition-review"};
    fs::path root_;
    bool started_here_ = false;
};

TEST_F(EditionReview, NextSeasonOnTheLastDayShowsTheEditionsPagesAndStartsTheNewSeason) {
    using namespace vlm2;
    run(new_game_script() + save_and_quit_script(false));

    // The season played to its last day with the club's team picked, the
    // chairman's summons answered, and saved under the same name.
    start_here();
    ASSERT_TRUE(resume_loaded_game());
    for (int turns = 0; day_type_of(calendar.day) != DayType::SeasonEnd; ++turns) {
        ASSERT_LT(turns, 2000);
        pick_computer_team(current_slot().club);
        current_slot().chairman_summons = 0;
        end_turn();
    }
    ASSERT_EQ(calendar.day, 313);
    const int champion = division_table[0][0];
    const int lowest_champion = division_table[DIVISIONS - 1][0];
    ASSERT_EQ(save_game(), 1);
    stop_here();

    // From the title: the game loaded, Next Season, the pages.
    std::string script = load_game_script() + "move 630 470\nwait 50\nsnapshot main.png\n" +
                         "move 582 463\nwait 30\nclick left\nwait 800\nsnapshot page1.png\nkey enter\nwait 800\n"
                         "snapshot page2.png\nkey enter\nwait 800\nsnapshot page3.png\n";
    for (int k = 0; k < 40; ++k) script += "key enter\nwait 200\n";
    // A club's bid for one of his players at the new season's start is turned down.
    for (int k = 0; k < 3; ++k) script += "key r\nwait 300\n";
    run(script + "move 630 470\nwait 50\nsnapshot new-season.png\n" + save_and_quit_script(true));

    const auto main = shot("main.png"), page1 = shot("page1.png"), page2 = shot("page2.png"), page3 = shot("page3.png"),
               fresh = shot("new-season.png");
    EXPECT_GT(changed(main, page1), 100000) << "page 1 is not the main screen";
    EXPECT_GT(changed(page1, page2), 2000);
    EXPECT_GT(changed(page2, page3), 2000);
    EXPECT_GT(changed(page3, fresh), 100000);

    // The new season was saved, with the finished season's honours row.
    start_here();
    EXPECT_EQ(calendar.season, 1);
    EXPECT_EQ(honours_rows[0][0], champion);
    EXPECT_EQ(honours_rows[0][DIVISIONS], lowest_champion);
    if constexpr (EDITION.id == EditionId::German) {
        EXPECT_EQ(honours_rows[0][14], -1);
        EXPECT_EQ(honours_rows[0][15], -1);
    }
}

}  // namespace
