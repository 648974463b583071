// The English program's random numbers come from the clock it starts at: a
// new game set up with the same choices and saved, started headless at
// several readings of the clock (VLM2_CLOCK). Readings apart in their
// minutes and seconds save different games; the same reading, or one apart
// only in the hour (which the seed leaves out), saves the same game byte
// for byte.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "e2e_fixture.h"
#include "e2e_scripts.h"
#include "e2e_support.h"

namespace {

namespace fs = std::filesystem;

class ClockSeed : public vlm2::e2e::GameDirTest {
protected:
    ClockSeed() : GameDirTest("e2e-clock") {}
    void TearDown() override {
        unsetenv("VLM2_CLOCK");
        GameDirTest::TearDown();
    }

    // The new game saved by a run started at `clock` (the default reading
    // when empty), in a game directory of its own: the bytes of the save's
    // files, one after another.
    std::vector<char> new_game_saved_at(const std::string& clock) {
        const fs::path game = root_ / ("game-" + std::to_string(runs_++));
        if (clock.empty())
            unsetenv("VLM2_CLOCK");
        else
            setenv("VLM2_CLOCK", clock.c_str(), 1);
        vlm2::e2e::write_text_skipping_intro(
            vlm2::e2e::new_game_script() + vlm2::e2e::save_and_quit_script("Clock", false), root_ / "script.txt");
        const int rc = vlm2::e2e::run_headless(VLM2E_PROGRAM, game, root_ / "script.txt");
        unsetenv("VLM2_CLOCK");
        EXPECT_EQ(rc, 0) << clock;
        std::vector<char> bytes;
        for (const char* name : {"vlme0001.sve", "vlme0001.phs", "vlme0001.ths", "vlme0001.mch"}) {
            std::ifstream in(game / name, std::ios::binary);
            bytes.insert(bytes.end(), std::istreambuf_iterator<char>(in), {});
        }
        EXPECT_FALSE(bytes.empty()) << clock << ": nothing saved";
        return bytes;
    }

    int runs_ = 0;
};

TEST_F(ClockSeed, NewGamesAtOtherClockReadingsPlayOtherGames) {
    const std::vector<char> at_ten = new_game_saved_at("10:00:00");
    const std::vector<char> evening = new_game_saved_at("21:13:07");
    EXPECT_NE(at_ten, evening) << "games started at 10:00:00 and 21:13:07 saved the same";
    EXPECT_EQ(new_game_saved_at("10:00:00"), at_ten) << "two games started at 10:00:00 differ";
    EXPECT_EQ(new_game_saved_at(""), at_ten) << "the default reading is not 10:00:00";
    EXPECT_EQ(new_game_saved_at("10:13:07"), evening) << "the hour changed the game";
}

}  // namespace
