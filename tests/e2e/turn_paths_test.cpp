// The hot-seat turn driven headless as players meet it: a manager ends his
// turn from the changing room's door, the "Next Manager" panel names the
// next manager while it stands, and the room that follows is the next
// manager's own, drawn afresh (his top bar, his club's shirts), not the
// last manager's room with only the name changed; so it is again after
// the day is played.
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>

#include "e2e_fixture.h"
#include "e2e_pictures.h"
#include "e2e_support.h"

namespace {

namespace fs = std::filesystem;
using vlm2::e2e::pixels_changed;
using vlm2::test::PalettePicture;

constexpr int TEXT_COLOUR = 48;  // the panels' text
// The changing room's shirts take the club's colours in these palette entries.
constexpr int KIT_FIRST_ENTRY = 128, KIT_ENTRIES = 8;
// The "Next Manager" panel and its two lines.
constexpr int PANEL_X1 = 210, PANEL_Y1 = 215, PANEL_X2 = 430, PANEL_Y2 = 265;

long pixels_of_colour(const PalettePicture& p, int colour, int x1, int y1, int x2, int y2) {
    if (p.pixels.size() != 640u * 480) return -1;
    long n = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) n += p.pixels[static_cast<std::size_t>(y * 640 + x)] == colour;
    return n;
}

// Whether two pictures show the shirts in the same colours.
bool same_kit_colours(const PalettePicture& a, const PalettePicture& b) {
    if (a.palette.size() < 768 || b.palette.size() < 768) return false;
    for (int i = KIT_FIRST_ENTRY * 3; i < (KIT_FIRST_ENTRY + KIT_ENTRIES) * 3; ++i)
        if (a.palette[static_cast<std::size_t>(i)] != b.palette[static_cast<std::size_t>(i)]) return false;
    return true;
}

class TurnPaths : public vlm2::e2e::GameDirTest {
protected:
    TurnPaths() : GameDirTest("e2e-turn") {}
    int run(const char* script) {
        vlm2::e2e::write_script_skipping_intro(VLM2E_SCRIPTS, script, root_ / "script.txt");
        return vlm2::e2e::run_headless(VLM2E_PROGRAM, root_ / "game", root_ / "script.txt");
    }
};

TEST_F(TurnPaths, TheNextManagerPanelStandsThenHisOwnChangingRoomIsDrawn) {
    ASSERT_EQ(run("next-manager.txt"), 0);
    const PalettePicture john = shot("john-bench.png");
    const PalettePicture panel = shot("panel.png");
    const PalettePicture after = shot("after-panel.png");
    const PalettePicture ann = shot("ann-bench.png");
    // The two clubs' shirts differ, so the pictures tell whose room is up.
    ASSERT_FALSE(same_kit_colours(john, ann));

    // The panel stands over John's room, its title and Ann's name in the text colour.
    EXPECT_GT(pixels_changed(john, panel, PANEL_X1, PANEL_Y1, PANEL_X2, PANEL_Y2), 5000);
    EXPECT_GT(pixels_of_colour(panel, TEXT_COLOUR, PANEL_X1, 222, PANEL_X2, 236), 50);  // "Next Manager"
    EXPECT_GT(pixels_of_colour(panel, TEXT_COLOUR, PANEL_X1, 242, PANEL_X2, 256), 30);  // "Ann Lee"

    // Once it has gone, the changing room is Ann's as she reaches it from
    // the main screen: her shirts, her top bar, nothing of the panel left.
    EXPECT_TRUE(same_kit_colours(after, ann));
    EXPECT_EQ(pixels_changed(after, ann), 0);

    // A day later each manager's changing room still wears his own club's shirts.
    EXPECT_TRUE(same_kit_colours(shot("john-bench-2.png"), john));
    EXPECT_TRUE(same_kit_colours(shot("ann-bench-2.png"), ann));
}

}  // namespace
