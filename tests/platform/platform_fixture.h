// A headless platform over a fresh temporary game directory, for the tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/host.h"
#include "platform/host/headless/headless_host.h"
#include "platform/platform.h"
#include "support/scratch_dir.h"

namespace vlm2::platform::test {

// Gives each test its own scratch folder with an empty "game" directory inside, and takes down
// what the test set up. A test calls start() to run a headless host over that directory, and can
// place or read files around it with the helpers. A derived class that overrides SetUp() or
// TearDown() has to call the one here as well.
class PlatformTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = scratch_.path();
        game_ = root_ / "game";
        std::filesystem::create_directories(game_);
    }
    void TearDown() override {
        // The current host and the disc directory are not members of the fixture, so they would
        // carry over into the next test.
        remove_host();
        set_disc_directory({});
    }
    HeadlessHost& start(const HeadlessConfig& config = {}) { return start_headless(game_, config); }
    // Writes a file under the game directory (folders made as needed).
    void write_file(const std::filesystem::path& rel, const std::string& content) { write_at(game_ / rel, content); }
    static void write_at(const std::filesystem::path& path, const std::string& content) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
    }
    static std::string read_at(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    vlm2::test::ScratchDir scratch_{"platform"};
    std::filesystem::path root_;
    std::filesystem::path game_;
};

}  // namespace vlm2::platform::test
