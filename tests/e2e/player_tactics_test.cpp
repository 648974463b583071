// The built-in moves and set pieces are the player's to change: one saved
// over and others deleted in the default game directory (HOME pointed at
// the test's own folder) stay as he left them over two later starts of the
// English program, which repair the rest of the installed data, and the
// move the team talk picks by its name is his.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "common/fixed_text.h"
#include "e2e_fixture.h"
#include "e2e_scripts.h"
#include "e2e_support.h"
#include "match/engine/match_moves.h"
#include "match/engine/match_state.h"
#include "platform/host.h"
#include "records/manager_slot.h"
#include "records/tactic_records.h"

namespace {

namespace fs = std::filesystem;

std::vector<char> read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), {});
}

// A variable of the environment set for the test and put back after it.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

class PlayerTactics : public vlm2::e2e::GameDirTest {
protected:
    PlayerTactics() : GameDirTest("e2e-player-tactics") {}
    // The program on its default game directory, under the test's HOME.
    int run(const std::string& script) {
        vlm2::e2e::write_text_skipping_intro(script, root_ / "script.txt");
        return vlm2::e2e::run_headless(VLM2E_PROGRAM, {}, {}, root_ / "script.txt");
    }
    static constexpr const char* GAME = "home/.local/share/vlm2/e";
    fs::path game() const { return root_ / GAME; }

    ScopedEnv home_{"HOME", (root_ / "home").c_str()};
    ScopedEnv xdg_{"XDG_DATA_HOME", nullptr};
    ScopedEnv dir_{"VLM2_DIR", nullptr};
};

TEST_F(PlayerTactics, ABuiltInMoveSavedOverOrDeletedStaysSoOverRestarts) {
    // The first start fills the default game directory.
    ASSERT_EQ(run("wait 500\n"), vlm2::platform::SCRIPT_USED_UP_EXIT);
    ASSERT_TRUE(fs::exists(game() / ".vlm2-installed"));

    // He saves over "Wing Overlap" with a step fewer, and deletes the
    // second move and the third set piece.
    vlm2::TacticMove mine{};
    {
        const std::vector<char> built_in = read_bytes(game() / "vlme0000.mov");
        ASSERT_EQ(built_in.size(), sizeof mine);
        std::memcpy(&mine, built_in.data(), sizeof mine);
    }
    ASSERT_EQ(vlm2::text_of(mine.name), "Wing Overlap");
    ASSERT_GE(mine.step_count, 2);
    --mine.step_count;
    std::ofstream(game() / "vlme0000.mov", std::ios::binary).write(reinterpret_cast<const char*>(&mine), sizeof mine);
    const std::vector<char> saved_over = read_bytes(game() / "vlme0000.mov");
    ASSERT_TRUE(fs::remove(game() / "vlme0001.mov"));
    ASSERT_TRUE(fs::remove(game() / "vlme0002.set"));

    // Two more starts: a new game saved, then loaded and saved again.
    ASSERT_EQ(run(vlm2::e2e::new_game_script() + vlm2::e2e::save_and_quit_script("Moves", false)), 0);
    ASSERT_EQ(run(vlm2::e2e::load_game_script() + vlm2::e2e::save_and_quit_script("Moves", true)), 0);
    EXPECT_EQ(read_bytes(game() / "vlme0000.mov"), saved_over) << "his move was put back";
    EXPECT_FALSE(fs::exists(game() / "vlme0001.mov")) << "the deleted move came back";
    EXPECT_FALSE(fs::exists(game() / "vlme0002.set")) << "the deleted set piece came back";
    EXPECT_TRUE(fs::exists(game() / "vlme0001.set"));

    // Picked by name for a match, the move read is his, and the deleted one
    // is not found.
    load_saved("Moves", GAME);
    vlm2::ManagerSlot& slot = vlm2::manager_slots[0];
    vlm2::set_text(slot.moves[0], "Wing Overlap");
    vlm2::set_text(slot.moves[1], "One Two");
    vlm2::match_state.minute = vlm2::match_state.minute_steps = 0;
    vlm2::load_prepared_moves(slot.club, slot.club == 0 ? 1 : 0);
    const vlm2::SidePrepared& prepared = vlm2::match_state.prepared[0];
    ASSERT_EQ(prepared.move_count, 1);
    EXPECT_EQ(vlm2::text_of(prepared.moves[0].name), "Wing Overlap");
    EXPECT_EQ(prepared.moves[0].step_count, mine.step_count);
}

}  // namespace
