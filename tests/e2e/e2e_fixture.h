// The fixture the end-to-end path tests share: a scratch folder of the
// test's own (the program's game directory `game` and the scripts lie in
// it), and the game started in the test's process to read back a saved
// game, stopped again when the test ends; and the snapshots a run wrote,
// read back.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "e2e_pictures.h"
#include "e2e_saved_world.h"
#include "support/scratch_dir.h"

namespace vlm2::e2e {

class GameDirTest : public ::testing::Test {
protected:
    // `tag` names the scratch folder.
    explicit GameDirTest(const char* tag) : scratch_(tag), root_(scratch_.path()) {}
    void TearDown() override { stop_here(); }

    // The saved game of that name in the game directory `game`, loaded here
    // with the game's own loader (after the game of an earlier load is
    // stopped).
    void load_saved(const char* game_name, const char* game = "game") {
        start_here(game);
        load_saved_game(game_name);
    }
    // The game started here on the game directory `game`, nothing loaded
    // (after the game of an earlier start is stopped).
    void start_here(const char* game = "game") {
        stop_here();
        started_here_ = true;
        start_game_here(root_ / game);
    }
    void stop_here() {
        if (started_here_) stop_game_here();
        started_here_ = false;
    }
    // The snapshot `name` a run wrote in the game directory `game`; a failure
    // of the test when it is missing or not a whole screen.
    test::PalettePicture shot(const char* name, const char* game = "game") const {
        return read_snapshot(root_ / game / name);
    }

    test::ScratchDir scratch_;
    std::filesystem::path root_;
    bool started_here_ = false;
};

}  // namespace vlm2::e2e
