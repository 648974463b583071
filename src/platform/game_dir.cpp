// The game directory: chosen from VLM2_DIR or the per-user data directory,
// and filled on first start with a copy of the build's generated data.
#include "platform/game_dir.h"

#include <unistd.h>

#include <cstdlib>
#include <system_error>

#ifndef VLM2_BUILD_GAME_ROOT
#define VLM2_BUILD_GAME_ROOT ""
#endif

namespace vlm2::platform {

namespace fs = std::filesystem;

namespace {

const char* env(const char* name) {
    const char* v = std::getenv(name);
    return (v && *v) ? v : nullptr;
}

fs::path program_directory() {
    char buf[4096];
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return {};
    buf[n] = 0;
    return fs::path(buf).parent_path();
}

}  // namespace

fs::path choose_game_directory(char edition_letter, std::string& error) {
    if (const char* dir = env("VLM2_DIR")) return fs::path(dir);
    const std::string letter(1, edition_letter);
    if (const char* xdg = env("XDG_DATA_HOME"); xdg && xdg[0] == '/') return fs::path(xdg) / "vlm2" / letter;
    if (const char* home = env("HOME")) return fs::path(home) / ".local" / "share" / "vlm2" / letter;
    error = "neither VLM2_DIR nor HOME is set";
    return {};
}

fs::path find_generated_data(char edition_letter) {
    const std::string letter(1, edition_letter);
    std::error_code ec;
    const fs::path built = fs::path(VLM2_BUILD_GAME_ROOT) / letter;
    if (!std::string(VLM2_BUILD_GAME_ROOT).empty() && fs::is_directory(built, ec)) return built;
    const fs::path exe = program_directory();
    if (!exe.empty()) {
        const fs::path installed = exe.parent_path() / "share" / "vlm2" / letter;
        if (fs::is_directory(installed, ec)) return installed;
    }
    return {};
}

bool fill_game_directory(const fs::path& dir, const fs::path& source, std::string& error) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (!fs::is_directory(dir, ec)) {
        error = "cannot create " + dir.string();
        return false;
    }
    if (source.empty() || !fs::is_empty(dir, ec)) return true;
    for (auto it = fs::recursive_directory_iterator(source, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        const fs::path rel = fs::relative(it->path(), source, ec);
        if (ec) break;
        if (rel.filename() == ".generated") continue;  // the build's own stamp
        const fs::path target = dir / rel;
        if (it->is_directory(ec)) {
            fs::create_directories(target, ec);
        } else if (it->is_regular_file(ec)) {
            fs::copy_file(it->path(), target, fs::copy_options::skip_existing, ec);
        }
        if (ec) break;
    }
    if (ec) {
        error = "cannot copy the game data from " + source.string() + " into " + dir.string() + ": " + ec.message();
        return false;
    }
    return true;
}

}  // namespace vlm2::platform
