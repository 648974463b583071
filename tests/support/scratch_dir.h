// A directory of one test's own: made fresh under the test framework's
// temporary folder (so that the three editions' programs, run side by side,
// and tests run in any order never share one), and removed with everything
// in it when the test ends. `ScratchDrive` (scratch_drive.h) also maps it as
// the game's drive C:. Header only, and needing nothing of the game: the
// platform's tests and the end-to-end tests that only run the program use
// it too.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace vlm2::test {

class ScratchDir {
public:
    // The tag names the directory, to tell at a glance which test left it
    // should a run be killed before it is removed.
    explicit ScratchDir(std::string_view tag = "scratch") {
        std::string pattern =
            (std::filesystem::path(::testing::TempDir()) / ("vlm2-" + std::string(tag) + "-XXXXXX")).string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            ADD_FAILURE() << "no scratch directory could be made from " << pattern;
            return;
        }
        path_ = pattern;
    }
    ~ScratchDir() {
        if (path_.empty()) return;
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

}  // namespace vlm2::test
