// The English program driven headless from "Select Your Team" through the
// data editor and the custom data files: a club and one of its players
// edited, the data saved as a set, the data files' players loaded back, the
// set loaded again and the renamed club taken into a new game. The set file
// and the saved game are read back here with the game's own code, and the
// team list is compared between the runs' pictures.
#include "setup/custom_data.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "common/fixed_text.h"
#include "e2e_fixture.h"
#include "e2e_saved_world.h"
#include "e2e_support.h"
#include "records/club_records.h"
#include "records/manager_slot.h"
#include "records/nationalities.h"
#include "support/png_reader.h"

namespace vlm2::test {
namespace {

namespace fs = std::filesystem;

class CustomDataPath : public vlm2::e2e::GameDirTest {
protected:
    CustomDataPath() : GameDirTest("e2e-custom"), game_(root_ / "game") {}
    // The pixels of the team list that differ between two pictures.
    static int team_list_differences(const PalettePicture& a, const PalettePicture& b) {
        int differ = 0;
        for (int y = 80; y < 80 + 14 * 19; ++y)
            for (int x = 203; x <= 436; ++x) differ += a.pixels[y * 640 + x] != b.pixels[y * 640 + x];
        return differ;
    }
    fs::path game_;
};

TEST_F(CustomDataPath, EditedDataIsSavedReloadedAndPlayed) {
    vlm2::e2e::write_script_skipping_intro(VLM2E_SCRIPTS, "custom-data.txt", root_ / "script.txt");
    ASSERT_EQ(vlm2::e2e::run_headless(VLM2E_PROGRAM, game_, root_ / "script.txt"), 0);

    // The set: every field as the data files have it, but for the edits.
    std::ifstream in(game_ / "vlme0001.usr", std::ios::binary);
    const std::vector<uint8_t> set((std::istreambuf_iterator<char>(in)), {});
    ASSERT_EQ(set.size(), 209'246u);
    start_here();
    load_world();
    const int record = clubs[0].squad[0];
    Player& p = players()[static_cast<std::size_t>(record)];
    const auto& order = nationalities_by_adjective();
    std::size_t at = 0;
    while (order[at] != p.nationality) ++at;
    set_text(clubs[0].name, "Vale Rovers");
    set_text(clubs[0].manager_name, "Ann Other");
    set_text(clubs[0].ground_name, "Rovers Park");
    p.age = 33;
    p.set_skill(SKILL_KEEPING, 77);
    p.set_skill(SKILL_PASSING, static_cast<uint8_t>(p.skill(SKILL_PASSING) + 1));
    p.character = static_cast<uint8_t>((p.character + 1) % 40);
    p.nationality = static_cast<uint8_t>(order[(at + 1) % order.size()]);
    CustomDataHeader header{};
    set_text(header.name, "Set1");
    header.number = 1;
    const std::unique_ptr<CustomDataFile> expected = gather_custom_data(header);
    EXPECT_EQ(0, std::memcmp(set.data(), expected.get(), set.size()));

    // "DEFAULT" brought the data files' names back to the list; "Set1" the
    // edited ones.
    const PalettePicture team = shot("team.png"), edited = shot("edited-team.png");
    EXPECT_GT(team_list_differences(team, edited), 50);
    EXPECT_EQ(team_list_differences(team, shot("default-team.png")), 0);
    EXPECT_EQ(team_list_differences(edited, shot("set-team.png")), 0);

    // The game was played with the set: the renamed club is the manager's,
    // the edited player in its squad, and the top bar names the club.
    vlm2::e2e::load_saved_game("Custom");
    EXPECT_EQ(manager_slots[0].club, 0);
    EXPECT_EQ(text_of(clubs[0].name), "Vale Rovers");
    EXPECT_EQ(text_of(clubs[0].manager_name), "Kim Pell");
    EXPECT_EQ(text_of(clubs[0].ground_name), "Rovers Park");
    const Player& saved = players()[static_cast<std::size_t>(record)];
    EXPECT_EQ(saved.club, 1);
    EXPECT_EQ(saved.age, 33);
    EXPECT_EQ(saved.skill(SKILL_KEEPING), 77);
    EXPECT_EQ(saved.nationality, p.nationality);
    EXPECT_EQ(vlm2::e2e::top_bar_differences(shot("main.png")), 0);
}

}  // namespace
}  // namespace vlm2::test
