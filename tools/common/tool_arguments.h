// What the per-edition tools (vlm2-sim, vlm2-match) read from their command
// lines alike: a whole number inside its range, and the build's game
// directory of the edition the program is built for; and how they refuse a
// command line.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "editions/edition.h"

namespace vlm2::tools {

// A whole number from low to high, the text holding nothing else.
inline bool parse_int(const char* text, long low, long high, long& out) {
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || v < low || v > high) return false;
    out = v;
    return true;
}

// game/<edition> beside the program's bin directory.
inline std::filesystem::path default_game_dir(const char* argv0) {
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) self = argv0;
    return self.parent_path().parent_path() / "game" / std::string(1, EDITION_LETTER);
}

// A refused command line: "program: why" and the usage on stderr; the call
// gives the exit code 2.
struct Refusal {
    const char* program;
    const char* usage;
    int operator()(const std::string& why) const {
        std::fprintf(stderr, "%s: %s\n%s", program, why.c_str(), usage);
        return 2;
    }
    // A number option outside its range, named with the range.
    int number(const std::string& option, long low, long high, const std::string& value) const {
        return (*this)(option + " takes a whole number from " + std::to_string(low) + " to " + std::to_string(high) +
                       ", not \"" + value + "\"");
    }
};

}  // namespace vlm2::tools
