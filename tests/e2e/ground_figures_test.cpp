// The English program driven headless on the main screen of a new game:
// the fans walk in from the entrance along the roads to the outlets, each a
// small figure redrawn over the ground while the rest of the ground stands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e_fixture.h"
#include "e2e_pictures.h"
#include "e2e_scripts.h"
#include "e2e_support.h"

namespace {

class GroundFiguresPath : public vlm2::e2e::GameDirTest {
protected:
    GroundFiguresPath() : GameDirTest("e2e-figures") {}
};

TEST_F(GroundFiguresPath, FansWalkOverTheGroundOfANewGame) {
    constexpr int SHOTS = 40;
    // The pointer parked on the grass below the ground, away from every area.
    std::string script = vlm2::e2e::new_game_script() + "move 630 470\nwait 50\n";
    for (int k = 0; k < SHOTS; ++k) script += "snapshot main" + std::to_string(k) + ".png\nwait 150\n";
    vlm2::e2e::write_text_skipping_intro(script + vlm2::e2e::save_and_quit_script("Figures", false),
                                         root_ / "script.txt");
    ASSERT_EQ(vlm2::e2e::run_headless(VLM2E_PROGRAM, root_ / "game", root_ / "script.txt"), 0);

    std::vector<vlm2::test::PalettePicture> shots;
    for (int k = 0; k < SHOTS; ++k)
        shots.push_back(vlm2::e2e::read_snapshot(root_ / "game" / ("main" + std::to_string(k) + ".png")));
    int moved = 0;
    for (int k = 1; k < SHOTS; ++k) {
        SCOPED_TRACE(k);
        const long changed = vlm2::e2e::pixels_changed(shots[0], shots[static_cast<std::size_t>(k)], 0, 43, 639, 429);
        ASSERT_GE(changed, 0) << "no snapshot";
        // Figures of 3 x 8 pixels and the ground they uncover, never the
        // ground drawn anew.
        EXPECT_LE(changed, 8 * 2 * 24);
        moved += changed > 0;
    }
    EXPECT_GT(moved, 0) << "nobody walked";
}

}  // namespace
