// A game saved mid-season by the version before the grounds were drawn from
// their tile maps (git 77d2154; the saves and how they were made are in
// older-saves/), loaded from the title by the program of each edition: its
// main screen draws the ground whole, the same stands, pitch and buildings
// as a new game of that club (the walking fans and the varied grass aside),
// and the game saved again holds that ground.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "e2e_fixture.h"
#include "e2e_pictures.h"
#include "e2e_scripts.h"
#include "e2e_support.h"
#include "editions/edition.h"
#include "records/club_records.h"
#include "records/manager_slot.h"
#include "setup/ground_tiles.h"
#include "setup/ground_works.h"
#include "setup/stadium_layout.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<char>;

Bytes read_bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

void gunzip(const fs::path& from, const fs::path& to) {
    gzFile in = gzopen(from.c_str(), "rb");
    ASSERT_NE(in, nullptr) << from;
    std::ofstream out(to, std::ios::binary | std::ios::trunc);
    char buffer[65536];
    int got = 0;
    while ((got = gzread(in, buffer, sizeof buffer)) > 0) out.write(buffer, got);
    EXPECT_EQ(got, 0) << from;
    gzclose(in);
}

class OlderSaveGround : public vlm2::e2e::GameDirTest {
protected:
    OlderSaveGround() : GameDirTest("e2e-older-save") {}
    void SetUp() override {
        const char* build = std::getenv("VLM2_BUILD_DIR");
        const fs::path shipped = fs::path(build ? build : ".") / "game" / std::string(1, vlm2::EDITION_LETTER);
        ASSERT_TRUE(fs::exists(shipped / "all.pal")) << shipped;
        for (const char* game : {"game", "fresh"}) {
            fs::copy(shipped, root_ / game, fs::copy_options::recursive);
            fs::remove(root_ / game / ".generated");
        }
        const fs::path saves = fs::path(OLDER_SAVES) / std::string(1, vlm2::EDITION_LETTER);
        for (const fs::directory_entry& e : fs::directory_iterator(saves))
            gunzip(e.path(), root_ / "game" / e.path().stem());
        ASSERT_TRUE(fs::exists(root_ / "game" / (std::string("vlm") + vlm2::EDITION_LETTER + "0001.sve")));
    }
    int run(const char* game, const std::string& script) {
        vlm2::e2e::write_text_skipping_intro(script, root_ / "script.txt");
        return vlm2::e2e::run_headless(VLM2_PROGRAM, root_ / game, root_ / "script.txt");
    }
};

TEST_F(OlderSaveGround, TheGroundOfAnOlderSaveIsDrawnWholeAndSavedSo) {
    const std::string picture = "move 630 470\nwait 50\nsnapshot main.png\n";
    // The older save loaded and saved again under its name; a new game of
    // the same club (the list's second row) saved as "New".
    ASSERT_EQ(run("game", vlm2::e2e::load_game_script() + picture + vlm2::e2e::save_and_quit_script("Old", true)), 0);
    ASSERT_EQ(run("fresh", vlm2::e2e::new_game_script() + picture + vlm2::e2e::save_and_quit_script("New", false)), 0);

    load_saved("New", "fresh");
    if (HasFatalFailure()) return;
    const int club = vlm2::manager_slots[0].club;
    const int layout = vlm2::clubs[static_cast<std::size_t>(club)].stadium_layout;
    vlm2::GroundMap fresh_map;
    std::memcpy(fresh_map, vlm2::manager_slots[0].ground_map, sizeof fresh_map);
    ASSERT_EQ(vlm2::ground_plan_fault(fresh_map, vlm2::manager_slots[0].fixed_structures), vlm2::PlanFault::None);

    // The game saved again holds the club's starting ground as its layout
    // record has it, tile for tile.
    const Bytes layouts = read_bytes(root_ / "game" / "stadiums.map");
    ASSERT_GE(layouts.size(), std::size_t(layout + 1) * vlm2::STADIUM_LAYOUT_BYTES);
    const auto record = layouts.begin() + static_cast<std::ptrdiff_t>(layout) * vlm2::STADIUM_LAYOUT_BYTES;
    const Bytes saved = read_bytes(root_ / "game" / (std::string("vlm") + vlm2::EDITION_LETTER + "0001.sve"));
    const bool holds_layout =
        std::search(saved.begin(), saved.end(), record, record + vlm2::GROUND_TILES) != saved.end();
    EXPECT_TRUE(holds_layout) << "the saved ground is not the layout's";
    load_saved("Old");
    if (HasFatalFailure()) return;
    EXPECT_EQ(vlm2::manager_slots[0].club, club);

    // The two main screens below the top bar: the same but where the new
    // game's grass is varied and where fans walk.
    constexpr int W = 640, TOP = 44, BOTTOM = 429;
    std::vector<bool> varied(static_cast<std::size_t>(W) * 480, false);
    for (int r = 0; r < vlm2::GROUND_ROWS; ++r)
        for (int c = 0; c < vlm2::GROUND_COLUMNS; ++c) {
            const uint8_t code = fresh_map[r][c];
            if (code < vlm2::FIRST_DECORATION || code > vlm2::LAST_DECORATION) continue;
            const vlm2::TileDescriptor& d = vlm2::TILE_DESCRIPTORS[code];
            const vlm2::GroupSize s = vlm2::GROUND_GROUP_SIZES[d.sprite];
            const int x1 = vlm2::tile_x(r, c), y2 = vlm2::tile_base(r) + d.y_offset;
            for (int y = std::max(0, y2 - s.h); y < y2 && y < 480; ++y)
                for (int x = std::max(0, x1); x < x1 + s.w && x < W; ++x)
                    varied[static_cast<std::size_t>(y * W + x)] = true;
        }
    const vlm2::test::PalettePicture loaded = shot("main.png"), fresh = shot("main.png", "fresh");
    ASSERT_EQ(loaded.pixels.size(), fresh.pixels.size());
    long differ = 0;
    for (int y = TOP; y <= BOTTOM; ++y)
        for (int x = 0; x < W; ++x) {
            const auto at = static_cast<std::size_t>(y * W + x);
            differ += !varied[at] && loaded.pixels[at] != fresh.pixels[at];
        }
    // Fans of 3 x 8 pixels in either picture, never a stand or a building
    // drawn elsewhere.
    EXPECT_LE(differ, 2 * 24 * 3 * 8);
}

}  // namespace
