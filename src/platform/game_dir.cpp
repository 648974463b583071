// The game directory: chosen from VLM2_DIR or the per-user data directory,
// and filled on first start with a copy of the generated data found beside
// the program.
#include "platform/game_dir.h"

#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <vector>

namespace vlm2::platform {

namespace fs = std::filesystem;

namespace {

const char* env(const char* name) {
    const char* v = std::getenv(name);
    return (v && *v) ? v : nullptr;
}

// The folder of the running program as the kernel names it (links
// followed), never a path from the environment or the command line.
fs::path program_directory() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec || !exe.is_absolute()) return {};
    return exe.parent_path();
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

// The data lies beside the program's folder: game/<letter> in a build tree
// (bin/vlm2e beside game/e), share/vlm2/<letter> under an installed prefix
// (bin/vlm2e beside share/vlm2/e). So a build directory copied or moved
// elsewhere still finds its own data.
fs::path find_generated_data(char edition_letter) {
    const fs::path exe = program_directory();
    if (exe.empty()) return {};
    const std::string letter(1, edition_letter);
    std::error_code ec;
    for (const fs::path& data : {exe.parent_path() / "game" / letter, exe.parent_path() / "share" / "vlm2" / letter})
        if (fs::is_directory(data, ec)) return data;
    return {};
}

namespace {

constexpr const char* INSTALLED_MARK = ".vlm2-installed";

bool same_contents(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    if (fs::file_size(a, ec) != fs::file_size(b, ec) || ec) return false;
    std::FILE* fa = std::fopen(a.c_str(), "rb");
    std::FILE* fb = std::fopen(b.c_str(), "rb");
    bool same = fa && fb;
    char ba[65536], bb[65536];
    while (same) {
        const std::size_t na = std::fread(ba, 1, sizeof ba, fa);
        const std::size_t nb = std::fread(bb, 1, sizeof bb, fb);
        same = na == nb && std::memcmp(ba, bb, na) == 0;
        if (na == 0) break;
    }
    if (fa) std::fclose(fa);
    if (fb) std::fclose(fb);
    return same;
}

// Every data file of the installed data, by its path relative to source.
std::vector<fs::path> data_files(const fs::path& source, std::error_code& ec) {
    std::vector<fs::path> files;
    for (auto it = fs::recursive_directory_iterator(source, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const fs::path rel = fs::relative(it->path(), source, ec);
        if (ec) break;
        if (rel.filename() == ".generated") continue;  // the build's own stamp
        files.push_back(rel);
    }
    return files;
}

// Copies one file under a temporary name beside the target and renames it
// into place, so that the target is never half written.
bool copy_into_place(const fs::path& from, const fs::path& to, std::error_code& ec) {
    fs::create_directories(to.parent_path(), ec);
    const fs::path temp = to.parent_path() / (to.filename().string() + ".vlm2-copy");
    fs::copy_file(from, temp, fs::copy_options::overwrite_existing, ec);
    if (!ec) fs::rename(temp, to, ec);
    if (ec) fs::remove(temp);
    return !ec;
}

// The built-in moves and set pieces (.mov, .set): installed with the data,
// but the player's to save over or delete in the tactics editor, as he
// cannot the built-in formations.
bool players_to_change(const fs::path& rel) {
    std::string ext = rel.extension().string();
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".mov" || ext == ".set";
}

// A directory this program filled: every data file that is missing or no
// longer the installed one is put back (the game writes none of them; the
// player's own files have other names), but the moves and set pieces, which
// stay as the player left them.
bool repair_game_directory(const fs::path& dir, const fs::path& source, std::string& error) {
    std::error_code ec;
    if (fs::equivalent(dir, source, ec)) return true;
    for (const fs::path& rel : data_files(source, ec)) {
        if (players_to_change(rel)) continue;
        const fs::path target = dir / rel;
        if (fs::exists(target, ec) && same_contents(target, source / rel)) continue;
        if (!copy_into_place(source / rel, target, ec)) break;
        std::fprintf(stderr, "vlm2: %s was missing or damaged; restored from %s\n", rel.string().c_str(),
                     source.string().c_str());
    }
    if (ec) error = "cannot repair " + dir.string() + " from " + source.string() + ": " + ec.message();
    return !ec;
}

}  // namespace

bool fill_game_directory(const fs::path& dir, const fs::path& source, std::string& error) {
    std::error_code ec;
    if (!source.empty() && fs::exists(dir / INSTALLED_MARK, ec)) return repair_game_directory(dir, source, error);
    const bool missing = !fs::exists(dir, ec);
    if (!missing && !fs::is_directory(dir, ec)) {
        error = dir.string() + " is not a directory";
        return false;
    }
    if (source.empty() || (!missing && !fs::is_empty(dir, ec))) return true;

    // First start: the data is copied into a directory beside the target,
    // marked complete last, and renamed into place, so that a start stopped
    // half way leaves no half-filled game directory. What such a start left
    // behind is cleared first.
    fs::create_directories(dir.parent_path(), ec);
    const std::string stem = dir.filename().string() + ".vlm2-partial-";
    for (auto it = fs::directory_iterator(dir.parent_path(), ec); !ec && it != fs::directory_iterator();
         it.increment(ec))
        if (it->path().filename().string().rfind(stem, 0) == 0) fs::remove_all(it->path(), ec);
    ec.clear();
    std::string pattern = (dir.parent_path() / (stem + "XXXXXX")).string();
    if (!mkdtemp(pattern.data())) {
        error = "cannot create " + dir.string();
        return false;
    }
    const fs::path partial = pattern;
    for (const fs::path& rel : data_files(source, ec)) {
        fs::create_directories((partial / rel).parent_path(), ec);
        if (!ec) fs::copy_file(source / rel, partial / rel, ec);
        if (ec) break;
    }
    if (!ec) {
        std::FILE* mark = std::fopen((partial / INSTALLED_MARK).c_str(), "wb");
        if (!mark || std::fclose(mark) != 0) ec = std::make_error_code(std::errc::io_error);
    }
    if (!ec) {
        ::sync();
        fs::rename(partial, dir, ec);  // an empty directory in its place is replaced
    }
    if (ec) {
        std::error_code ignored;
        fs::remove_all(partial, ignored);
        error = "cannot copy the game data from " + source.string() + " into " + dir.string() + ": " + ec.message();
        return false;
    }
    return true;
}

}  // namespace vlm2::platform
