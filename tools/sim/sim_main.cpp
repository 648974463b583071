// vlm2-sim-<edition>: the command line of the season simulation.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "editions/edition.h"
#include "season_sim.h"

namespace {

bool parse_int(const char* text, long low, long high, long& out) {
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || v < low || v > high) return false;
    out = v;
    return true;
}

std::filesystem::path default_game_dir(const char* argv0) {
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) self = argv0;
    return self.parent_path().parent_path() / "game" / std::string(1, vlm2::EDITION_LETTER);
}

int usage() {
    std::fprintf(
        stderr,
        "usage: vlm2-sim --edition e|f|g [--managers 1..8] [--seasons N] [--seed X] [--game-dir DIR] [--quiet]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    vlm2::sim::SimOptions options;
    options.game_dir = default_game_dir(argv[0]);
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        const bool has_value = i + 1 < argc;
        long v = 0;
        if (std::strcmp(a, "--quiet") == 0) {
            options.quiet = true;
        } else if (!has_value) {
            return usage();
        } else if (std::strcmp(a, "--edition") == 0) {
            if (argv[++i][0] != vlm2::EDITION_LETTER || argv[i][1] != '\0') {
                std::fprintf(stderr, "vlm2-sim-%c plays only edition %c\n", vlm2::EDITION_LETTER, vlm2::EDITION_LETTER);
                return 2;
            }
        } else if (std::strcmp(a, "--managers") == 0) {
            if (!parse_int(argv[++i], 1, 8, v)) return usage();
            options.managers = static_cast<int>(v);
        } else if (std::strcmp(a, "--seasons") == 0) {
            if (!parse_int(argv[++i], 1, 1000, v)) return usage();
            options.seasons = static_cast<int>(v);
        } else if (std::strcmp(a, "--seed") == 0) {
            if (!parse_int(argv[++i], 1, 0x7FFFFFFF, v)) return usage();
            options.seed = static_cast<int32_t>(v);
        } else if (std::strcmp(a, "--game-dir") == 0) {
            options.game_dir = argv[++i];
        } else {
            return usage();
        }
    }
    const vlm2::sim::SimResult result = vlm2::sim::run_simulation(options);
    if (!result.setup_error.empty()) {
        std::fprintf(stderr, "vlm2-sim: %s\n", result.setup_error.c_str());
        return 2;
    }
    double total = 0;
    for (double ms : result.season_milliseconds) total += ms;
    std::printf(
        "seasons played: %d, mean %.1f ms per season%s\n", result.seasons_completed,
        result.season_milliseconds.empty() ? 0.0 : total / static_cast<double>(result.season_milliseconds.size()),
        result.stopped_early ? " (stopped early: no manager left)" : "");
    for (const std::string& b : result.broken) std::fprintf(stderr, "invariant broken: %s\n", b.c_str());
    return result.broken.empty() ? 0 : 1;
}
