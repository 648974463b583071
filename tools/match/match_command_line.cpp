// The command line of the match tool: a batch of matches between computer
// clubs, or with --watch one match of a human manager watched on the match
// screen. Shared by vlm2-match-<edition> (headless only) and
// vlm2-match-window-<edition> (which can also open the window).
#include "match_command_line.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "editions/edition.h"
#include "match/engine/match_state.h"
#include "match_tool.h"
#include "match_watch.h"
#include "records/club_records.h"
#include "tool_arguments.h"

namespace {

using vlm2::tools::default_game_dir;
using vlm2::tools::parse_int;

// Gives a pitch name's place in the list, the number the match setup takes as its pitch: "good" is
// 0, "muddy" is 3. The comparison is exact, capitals included, and an unknown name gives -1, which
// the caller turns into a refusal.
int pitch_of(const char* name) {
    static constexpr const char* NAMES[] = {"good", "bare", "icy", "muddy", "wet"};
    for (int k = 0; k < 5; ++k)
        if (std::strcmp(name, NAMES[k]) == 0) return k;
    return -1;
}

// "H-A", two goal counts.
bool parse_score(const char* text, int (&out)[2]) {
    // strtol leaves `end` where the number stops. For "2-1" it reads 2 and stops at the dash, then
    // reads 1 up to the terminator. An empty count leaves `end` where it started and is refused.
    // So are "-1-2", whose first count is negative, and "2-1x", which has text left over. `out` is
    // written only once both counts have passed.
    char* end = nullptr;
    const long h = std::strtol(text, &end, 10);
    if (end == text || *end != '-') return false;
    const char* rest = end + 1;
    const long a = std::strtol(rest, &end, 10);
    if (end == rest || *end != '\0' || h < 0 || h > 99 || a < 0 || a > 99) return false;
    out[0] = static_cast<int>(h);
    out[1] = static_cast<int>(a);
    return true;
}

// Printed on stdout for --help and handed to `refuse` as well, so a new option has to be described
// in this one place.
constexpr const char* USAGE =
    "usage: vlm2-match --edition e|f|g [--home H --away A] [--pitch good|bare|icy|muddy|wet] "
    "[--referee R] [--matches N] [--moves] --seed X [--game-dir DIR]\n"
    "       vlm2-match --edition e|f|g --watch [--home H] [--away A] [--pitch P] [--referee R] "
    "[--tie-kind 0|1|2|4] [--first-leg H-A] [--cheats] --seed X [--game-dir DIR]\n"
    "  --watch plays one match of a manager at the home club on the match screen (the window,\n"
    "  or VLM2_HOST=headless with VLM2_INPUT); --first-leg gives a second leg's first-leg goals\n"
    "  of today's home and away side; --cheats turns on the hidden match keys; --moves gives both\n"
    "  sides managers with five moves and five set pieces selected and counts what they did;\n"
    "  --help this text\n";

// Calling it with a message, or its `number` with a range, gives the exit code that
// match_command_line returns.
constexpr vlm2::tools::Refusal refuse{"vlm2-match", USAGE};

}  // namespace

namespace vlm2::match_tool {

// Works in two passes: the loop reads each option by itself, and the checks below it judge how the
// options combine, so their order on the command line doesn't matter. Returns 2 for a setup error
// and 1 when an invariant broke; a watched match returns its own code.
int match_command_line(int argc, char** argv) {
    vlm2::match_tool::MatchToolOptions options;
    // Set before the loop so that --game-dir can replace it.
    options.game_dir = default_game_dir(argv[0]);
    vlm2::match_tool::WatchOptions watch;
    // These record that an option was given, which its value alone can't show: the game folder,
    // for one, already holds a default.
    bool watching = false, seeded = false, first_leg_given = false, game_dir_given = false, pitch_given = false;
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        long v = 0;
        if (std::strcmp(a, "--help") == 0 || std::strcmp(a, "-h") == 0) {
            std::fputs(USAGE, stdout);
            return 0;
        }
        if (std::strcmp(a, "--watch") == 0) {
            watching = true;
            continue;
        }
        if (std::strcmp(a, "--moves") == 0) {
            options.moves = true;
            continue;
        }
        if (std::strcmp(a, "--cheats") == 0) {
            watch.cheats = true;
            continue;
        }
        // A name listed here also needs a branch in the chain below, which has no final else: a
        // name without one would have its value read and dropped.
        static constexpr const char* WITH_VALUE[] = {"--edition", "--home", "--away",     "--pitch",    "--referee",
                                                     "--matches", "--seed", "--game-dir", "--tie-kind", "--first-leg"};
        bool known = false;
        for (const char* o : WITH_VALUE) known = known || std::strcmp(a, o) == 0;
        if (!known) return refuse(std::string("unknown argument \"") + a + "\"");
        if (i + 1 >= argc) return refuse(std::string(a) + " needs a value");
        // Stepping `i` here keeps the loop from reading the value as an option of its own.
        const char* value = argv[++i];
        if (std::strcmp(a, "--edition") == 0) {
            // The edition is checked and not stored, since the program is built for a single one.
            // For an empty value the first comparison already decides, so the second character
            // isn't read.
            if (value[0] != vlm2::EDITION_LETTER || value[1] != '\0') {
                std::fprintf(stderr, "vlm2-match-%c plays only edition %c\n", vlm2::EDITION_LETTER,
                             vlm2::EDITION_LETTER);
                return 2;
            }
        } else if (std::strcmp(a, "--home") == 0) {
            // Any club number passes here; a watched match and --moves narrow it to the league's
            // clubs further down.
            if (!parse_int(value, 0, vlm2::ALL_CLUBS - 1, v)) return refuse.number(a, 0, vlm2::ALL_CLUBS - 1, value);
            options.home = static_cast<int>(v);
        } else if (std::strcmp(a, "--away") == 0) {
            if (!parse_int(value, 0, vlm2::ALL_CLUBS - 1, v)) return refuse.number(a, 0, vlm2::ALL_CLUBS - 1, value);
            options.away = static_cast<int>(v);
        } else if (std::strcmp(a, "--pitch") == 0) {
            options.pitch = pitch_of(value);
            if (options.pitch < 0)
                return refuse(std::string("--pitch takes good, bare, icy, muddy or wet, not \"") + value + "\"");
            pitch_given = true;
        } else if (std::strcmp(a, "--referee") == 0) {
            if (!parse_int(value, 0, vlm2::REFEREE_COUNT - 1, v))
                return refuse.number(a, 0, vlm2::REFEREE_COUNT - 1, value);
            options.referee = static_cast<int>(v);
        } else if (std::strcmp(a, "--matches") == 0) {
            if (!parse_int(value, 1, 1000000, v)) return refuse.number(a, 1, 1000000, value);
            options.matches = static_cast<int>(v);
        } else if (std::strcmp(a, "--seed") == 0) {
            // Match k of a batch runs on seed + k. With the largest seed, 2146483647, and 1000000
            // matches the last one uses 2147483646, which still fits in 32 bits.
            if (!parse_int(value, 1, 0x7FFFFFFF - 1000000, v)) return refuse.number(a, 1, 0x7FFFFFFF - 1000000, value);
            options.seed = static_cast<int32_t>(v);
            seeded = true;
        } else if (std::strcmp(a, "--game-dir") == 0) {
            options.game_dir = value;
            game_dir_given = true;
        } else if (std::strcmp(a, "--tie-kind") == 0) {
            if (!parse_int(value, 0, 4, v) || v == 3)
                return refuse(std::string("--tie-kind takes 0, 1, 2 or 4, not \"") + value + "\"");
            watch.tie_kind = static_cast<int>(v);
        } else if (std::strcmp(a, "--first-leg") == 0) {
            if (!parse_score(value, watch.first_leg))
                return refuse(std::string("--first-leg takes two goal counts from 0 to 99 as H-A, not \"") + value +
                              "\"");
            first_leg_given = true;
        }
    }
    if (!seeded) return refuse("--seed is required");
    // A negative club means none was named.
    if (options.home >= 0 && options.home == options.away) {
        std::fprintf(stderr, "vlm2-match: a club cannot play itself\n");
        return 2;
    }
    if (watching) {
        if (first_leg_given && watch.tie_kind != 4) {
            std::fprintf(stderr, "vlm2-match: --first-leg is for a second leg (--tie-kind 4)\n");
            return 2;
        }
        // The manager's club plays at home: one of the league's.
        if (options.home >= vlm2::LEAGUE_CLUBS || options.away >= vlm2::LEAGUE_CLUBS) {
            std::fprintf(stderr, "vlm2-match: a watched match is between two league clubs\n");
            return 2;
        }
        // A watched match needs a definite home club, so club 0 stands in when none is named. That
        // is why the pairing is tested again: "--away 0" without --home passes the first test and
        // is caught here.
        watch.home = options.home >= 0 ? options.home : 0;
        if (options.away == watch.home) {
            std::fprintf(stderr, "vlm2-match: a club cannot play itself\n");
            return 2;
        }
        watch.away = options.away;
        // -1 tells the watched match that no pitch was named.
        watch.pitch = pitch_given ? options.pitch : -1;
        watch.referee = options.referee;
        watch.seed = options.seed;
        // Without --game-dir the watch options keep their own setting.
        if (game_dir_given) watch.game_dir = options.game_dir;
        return vlm2::match_tool::run_watched_match(watch);
    }
    // Refused rather than ignored, so nobody takes a batch for one played with these settings.
    if (watch.cheats || first_leg_given || watch.tie_kind != 0)
        return refuse("--cheats, --tie-kind and --first-leg are for a watched match (--watch)");
    if (options.moves && (options.home >= vlm2::LEAGUE_CLUBS || options.away >= vlm2::LEAGUE_CLUBS))
        return refuse("--moves is for two league clubs");
    const vlm2::match_tool::MatchToolResult result = vlm2::match_tool::run_match_tool(options);
    // A setup error means no match was played, so it has its own exit code, apart from a broken
    // invariant.
    if (!result.setup_error.empty()) {
        std::fprintf(stderr, "vlm2-match: %s\n", result.setup_error.c_str());
        return 2;
    }
    for (const std::string& b : result.broken) std::fprintf(stderr, "invariant broken: %s\n", b.c_str());
    return result.broken.empty() ? 0 : 1;
}

}  // namespace vlm2::match_tool
