// The shell on the headless host over a fresh game directory holding the
// data kit's files (copied from the build's game directory of this edition).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "editions/edition.h"
#include "platform/host.h"
#include "platform/host/headless/headless_host.h"
#include "platform/platform.h"
#include "setup/file_access.h"
#include "shell/dos/screen.h"
#include "shell/dos/startup.h"
#include "shell/toolkit/game_text_fonts.h"
#include "support/scratch_dir.h"

namespace vlm2::test {

inline std::filesystem::path built_game_directory() {
    const char* build = std::getenv("VLM2_BUILD_DIR");
    return std::filesystem::path(build ? build : ".") / "game" / std::string(1, EDITION_LETTER);
}

class ShellTest : public ::testing::Test {
protected:
    // The start-up files and what the title screen shows and plays.
    static constexpr std::initializer_list<const char*> GAME_FILES = {
        "cd.cfg",       "all.pal",      "pointer.spr",      "tools.bit",        "start.pic",
        "newfont.bit",  "smallfnt.bit", "bigfont.bit",      "titlefnt.bit",     "newfont8.bit",
        "hardball.wav", "cheer.wav",    "music/music1.wav", "music/music2.wav", "speech_e/a/a1.wav"};

    void SetUp() override {
        // Made here and removed in TearDown: a test may tear down and set up
        // again to start from fresh files.
        scratch_ = std::make_unique<ScratchDir>("shell");
        root_ = scratch_->path();
        game_ = root_ / "game";
        std::filesystem::create_directories(game_);
        const std::filesystem::path from = built_game_directory();
        // The data files the start-up checks, too.
        std::vector<std::string> files(GAME_FILES.begin(), GAME_FILES.end());
        for (const char* f : {"sector.map", "coach.dat", "advert.dat", "stadiums.map"}) files.emplace_back(f);
        files.emplace_back(EDITION.club_file);
        files.emplace_back(EDITION.player_file);
        for (const std::string& f : files) {
            if (!std::filesystem::exists(from / f)) continue;  // music2 only in the French edition
            std::filesystem::create_directories((game_ / f).parent_path());
            std::filesystem::copy_file(from / f, game_ / f);
        }
        ASSERT_TRUE(std::filesystem::exists(game_ / "all.pal")) << "no data kit output under " << from;
    }
    void TearDown() override {
        // Fonts a test loaded are freed, so the next one loads its own files.
        free_fonts();
        shut_down();
        platform::remove_host();
        scratch_.reset();
    }
    platform::HeadlessHost& start(const platform::HeadlessConfig& config = {}) {
        return platform::start_headless(game_, config);
    }
    void write_file(const std::filesystem::path& rel, const std::string& content) {
        std::filesystem::create_directories((game_ / rel).parent_path());
        std::ofstream(game_ / rel, std::ios::binary) << content;
    }
    void remove_file(const std::filesystem::path& rel) { std::filesystem::remove(game_ / rel); }

    std::unique_ptr<ScratchDir> scratch_;
    std::filesystem::path root_;
    std::filesystem::path game_;
    // The game text in the bitmap fonts, as the game's start-up installs it.
    ScopedSeam<GameTextFont> game_text_font_{game_text_font_seam, bitmap_game_text_font()};
};

}  // namespace vlm2::test
