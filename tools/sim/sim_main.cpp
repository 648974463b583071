// vlm2-sim-<edition>: the command line of the season simulation.
#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "common/memos.h"
#include "editions/edition.h"
#include "records/calendar.h"
#include "season_sim.h"
#include "tool_arguments.h"

namespace {

// Saves the game into the run's game directory and prints the saved file's
// stamp (a hash of all it holds), so two builds can be shown to play the
// same seasons byte for byte.
void print_season_stamp() {
    uint64_t stamp = 0;
    // A failed save is only reported in the output: the run goes on to the next season, and the
    // exit code does not change for it.
    if (!vlm2::sim::save_and_stamp("Sim", stamp)) {
        std::printf("season %d: the game could not be saved\n", vlm2::calendar.season);
        return;
    }
    // Padded to 16 hex digits, the full width of a 64-bit stamp, so the lines of two runs can be
    // compared as plain text.
    std::printf("season %d saved game stamp: %016" PRIx64 "\n", vlm2::calendar.season, stamp);
}

// What the managed clubs' seasons came to, and the players left without a
// contract at the season ends (the first, the fifth and the last).
void print_managed_summary(const vlm2::sim::SimResult& result) {
    int fixtures = 0, played = 0, forfeits = 0, while_able = 0, under_ten = 0, short_seasons = 0;
    vlm2::sim::ManagerDeeds deeds;
    int32_t lowest_cash = 0;
    for (const vlm2::sim::ManagedSeason& s : result.managed_seasons) {
        fixtures += s.league_fixtures;
        played += s.league_played;
        forfeits += s.forfeits;
        while_able += s.forfeits_while_able;
        under_ten += s.points < 10 ? 1 : 0;
        // A season is short when fewer matches were booked than the club had fixtures: 37 of 38
        // adds one here, however many are lacking.
        short_seasons += s.league_played < s.league_fixtures ? 1 : 0;
        deeds.renewals += s.deeds.renewals;
        deeds.purchases += s.deeds.purchases;
        deeds.loans += s.deeds.loans;
        deeds.chairman_visits += s.deeds.chairman_visits;
        // The first entry replaces the starting 0, which would otherwise win over positive
        // balances: lows of 500 and 300 must give 300, not 0. The entry is recognised by its
        // address, so the loop has to run by reference and not over copies.
        lowest_cash = &s == &result.managed_seasons.front() ? s.lowest_cash : std::min(lowest_cash, s.lowest_cash);
    }
    std::printf(
        "managed clubs: %zu club-seasons, %d of %d league matches played (%d seasons short), %d forfeits (%d with a "
        "fit team or money), %d seasons under 10 points, lowest cash %d; renewed %d, bought %d, "
        "borrowed %d, chairman visits %d\n",
        result.managed_seasons.size(), played, fixtures, short_seasons, forfeits, while_able, under_ten, lowest_cash,
        deeds.renewals, deeds.purchases, deeds.loans, deeds.chairman_visits);
    const std::vector<int>& all = result.out_of_contract;
    const std::vector<int>& computer = result.computer_out_of_contract;
    // With no season end reached there is nothing to index, and the line is left out. Only this
    // list is tested, so the computer clubs' list must gain an entry whenever this one does.
    if (all.empty()) return;
    // Falls back to the last entry when the run was shorter: after three seasons, index 4 becomes
    // 2, so "fifth" repeats "last". The list must not be empty, as size() - 1 would wrap round.
    const auto at = [](const std::vector<int>& v, std::size_t i) { return v[std::min(i, v.size() - 1)]; };
    std::printf("out of contract at season ends: first %d, fifth %d, last %d (computer clubs %d, %d, %d)\n",
                all.front(), at(all, 4), all.back(), computer.front(), at(computer, 4), computer.back());
}

// The limits quoted here are enforced by the RANGES table in main, so the two must be changed
// together.
constexpr const char* USAGE =
    "usage: vlm2-sim --edition e|f|g [--managers 1..8] [--seasons 1..1000] [--seed 1..2147483647]\n"
    "                [--game-dir DIR] [--quiet] [--news] [--money] [--stamps]\n"
    "                [--keep-managers] [--no-memos]\n"
    "Plays whole seasons headless with computer-driven managers and checks the\n"
    "world's invariants at every season end. The output is UTF-8.\n"
    "  --edition E     the edition to play: e English, f French, g German\n"
    "  --managers N    managed clubs, 1 to 8 (default 2)\n"
    "  --seasons N     seasons to play, 1 to 1000 (default 1)\n"
    "  --seed X        the random seed, 1 to 2147483647 (default 1)\n"
    "  --game-dir DIR  the edition's data files (default: the build's game/<edition>)\n"
    "  --quiet         only the summary line\n"
    "  --news          each managed club's newspaper items, day by day, as the newspaper words them\n"
    "  --money         at each season end, each managed club's seat prices, places, mean home crowd,\n"
    "                  gate, season tickets, wages, cash and clipped money, one line each\n"
    "  --stamps        at each season end, save the game and print the saved file's stamp\n"
    "  --keep-managers a testing aid for long soaks: renew every manager's contract at\n"
    "                  each season end, so the job market forces nobody to retire\n"
    "  --no-memos      work every figure out afresh, bypassing the speed memos (the same\n"
    "                  play, slower: for checking the memos and measuring what they save)\n"
    "  --help          this text\n";

// Called with a message, or through number() for a value out of range; main returns the result as
// its exit code.
constexpr vlm2::tools::Refusal refuse{"vlm2-sim", USAGE};

struct Range {
    const char* option;
    long low, high;
};

}  // namespace

// Options without a value are handled first and skip to the next argument; the rest share the code
// that fetches a value. The exit code is 0 when every invariant held, 1 when some broke and 2 when
// the data files could not be loaded.
int main(int argc, char** argv) {
    vlm2::sim::SimOptions options;
    bool edition_named = false;
    // Set before the arguments are read, so that --game-dir replaces it.
    options.game_dir = vlm2::tools::default_game_dir(argv[0]);
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Acts as soon as it is reached, so it needs no --edition, but a bad argument before it is
        // refused first.
        if (a == "--help" || a == "-h") {
            std::fputs(USAGE, stdout);
            return 0;
        }
        if (a == "--quiet") {
            options.quiet = true;
            continue;
        }
        if (a == "--news") {
            options.news = true;
            continue;
        }
        if (a == "--money") {
            options.money = true;
            continue;
        }
        if (a == "--no-memos") {
            // Unlike the other switches this one is not kept in the options: it takes effect at
            // once, before the simulation starts.
            vlm2::set_memos_enabled(false);
            continue;
        }
        if (a == "--keep-managers") {
            options.keep_managers = true;
            continue;
        }
        if (a == "--stamps") {
            options.at_season_end = print_season_stamp;
            continue;
        }
        // Tested before the value is looked for, so a misspelt last option is reported as unknown
        // and not as lacking a value.
        const bool known =
            a == "--edition" || a == "--managers" || a == "--seasons" || a == "--seed" || a == "--game-dir";
        if (!known) return refuse("unknown argument \"" + a + "\"");
        if (i + 1 >= argc) return refuse(a + " needs a value");
        // Takes the next argument whatever it looks like: "--game-dir --quiet" names a directory
        // called "--quiet". The increment keeps the loop from reading the value as an option.
        const std::string value = argv[++i];
        if (a == "--edition") {
            // The edition is fixed when the program is built, so the option can only confirm it.
            // The length is tested first, which keeps an empty value from being indexed and
            // refuses "ef".
            if (value.size() != 1 || value[0] != vlm2::EDITION_LETTER)
                return refuse(std::string("this program plays only edition ") + vlm2::EDITION_LETTER + ", not \"" +
                              value + "\" (run vlm2-sim --edition e, f or g)");
            edition_named = true;
            continue;
        }
        if (a == "--game-dir") {
            options.game_dir = value;
            continue;
        }
        // Only the three numeric options get this far, and each matches exactly one row. The
        // seed's upper limit is the largest int32_t.
        static constexpr Range RANGES[] = {{"--managers", 1, 8}, {"--seasons", 1, 1000}, {"--seed", 1, 0x7FFFFFFF}};
        for (const Range& r : RANGES) {
            if (a != r.option) continue;
            long v = 0;
            // The range is checked before the casts below, so none of them can lose digits. An
            // option given twice keeps its last value.
            if (!vlm2::tools::parse_int(value.c_str(), r.low, r.high, v)) return refuse.number(a, r.low, r.high, value);
            if (a == "--managers") options.managers = static_cast<int>(v);
            if (a == "--seasons") options.seasons = static_cast<int>(v);
            if (a == "--seed") options.seed = static_cast<int32_t>(v);
        }
    }
    // Checked only after the loop, since the options may come in any order.
    if (!edition_named) return refuse("--edition is required (e, f or g)");
    const vlm2::sim::SimResult result = vlm2::sim::run_simulation(options);
    if (!result.setup_error.empty()) {
        std::fprintf(stderr, "vlm2-sim: %s\n", result.setup_error.c_str());
        return 2;
    }
    double total = 0;
    for (double ms : result.season_milliseconds) total += ms;
    // The mean is given as 0.0 when no season was timed, which avoids dividing by zero; times of
    // 1200 and 800 ms give 1000.0.
    std::printf(
        "seasons played: %d, mean %.1f ms per season%s\n", result.seasons_completed,
        result.season_milliseconds.empty() ? 0.0 : total / static_cast<double>(result.season_milliseconds.size()),
        result.stopped_early ? " (stopped early: no manager left)" : "");
    print_managed_summary(result);
    // Broken invariants go to the error stream, apart from the summary on standard output.
    for (const std::string& b : result.broken) std::fprintf(stderr, "invariant broken: %s\n", b.c_str());
    // Stopping early does not by itself count as a failure; only a broken invariant does.
    return result.broken.empty() ? 0 : 1;
}
