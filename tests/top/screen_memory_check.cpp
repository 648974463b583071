// The whole writable memory of the game with its screens against a fresh
// program's: every .data and .bss object of the game code (the world and the
// screens), read after the program was played from the title through its
// rooms and `reset_world()`, compared byte for byte with the same objects of
// this program freshly started, its screens' tables registered
// (top/screen_tables.cpp) as the program's main registers them. The world's
// own objects are the world's test's too (season/world_memory_check.cpp);
// this one finds the screens' state that a game leaves behind and no table
// of the register resets.
//
// The test runs its own program twice, address-space randomisation off (see
// support/whole_memory.h): once to copy the memory of a freshly started
// program (`--fresh-memory FILE`), once to play the games of the input
// scripts below, copy the memory (to FILE.played), reset the world and copy
// it again (`--played-memory FILE`).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "editions/edition.h"
#include "platform/host.h"
#include "platform/host/headless/headless_host.h"
#include "records/world.h"
#include "support/whole_memory.h"
#include "top/game_main.h"
#include "top/screen_tables.h"

namespace vlm2 {
namespace {

namespace fs = std::filesystem;
using test::Exclusion;

constexpr std::string_view OWN_FILE = "screen_memory_check.cpp";

// Left out by a part of the key (or, a source file's name, that file's local
// objects), each for its reason, besides the world's own
// (test::WORLD_EXCLUSIONS).
constexpr Exclusion SCREEN_EXCLUSIONS[] = {
    // The DOS-like services and the video player: the machine the screens
    // draw on, put in its state by start-up and shut-down, not by the world's
    // reset.
    {"palette.cpp", "the palettes and the fade, loaded and set by start-up"},
    {"pointer.cpp", "the pointer, placed and shaped by start-up's mouse and each screen"},
    {"clock.cpp", "the frame clock, started by start-up"},
    {"input.cpp", "the keyboard's held modifiers"},
    {"screen.cpp", "the display mode, its buffers and scan lines, set by start-up"},
    {"sound.cpp", "the sound layer, started by start-up and stopped at its end"},
    {"sprites.cpp", "the pointer's and the tools' sprite sets, bound by start-up over their sheets"},
    {"video_audio.cpp", "the video player's sound, opened for each video"},
    {"video_display.cpp", "the video player's picture, opened for each video"},
    {"video_playback.cpp", "the video player's clock, installed for each video"},
    {"16video_clock_seamE", "the video player's clock, installed by start-up's video_init"},
    {"23video_audio_output_seamE", "the video player's sound, installed by start-up's video_init"},
    {"17disc_drive_letterE", "the disc drive, read from cd.cfg by start-up"},
    {"_ZN4vlm27newfontE", "the fonts, loaded by start-up and freed at its end"},
    {"_ZN4vlm28newfont8E", "the same"},
    {"_ZN4vlm28smallfntE", "the same"},
    {"_ZN4vlm27bigfontE", "the same"},
    {"_ZN4vlm28titlefntE", "the same"},

    // Made at their first use, the same whenever made.
    {"_ZGVZN4vlm2",
     "the guard of a function-local object made at its first use (the screens' seam defaults among "
     "them): it marks only that the object was made"},
    {"14dispatch_tableEvE5table", "the desk's dispatch table"},
    {"11save_blocksEvE5table", "the saved game's table of blocks"},
    {"17save_blocks_bytesEvE5total", "the saved game's size in bytes"},

    // Written whole before each use.
    {"text.cpp", "the text drawing's font and colour, which each screen chooses before it draws"},
    {"text_field.cpp", "the text field's end flags, cleared as each edit starts"},
    {"15game_text_blockEvE5block", "the game text's wrap width and alignment, set by each caller before it draws"},
    {"13expanded_areaE", "the game text's work area, written by each expansion before it is read"},
    {"8raw_areaE", "the game text's work area of the message read from game.txt"},
    {"11speech_fileEiE4name", "the name speech_file returns, written at each call"},
    {"15tie_break_bytesE", "the values a save gathers before it writes them"},
    {"13hooked_buttonE", "the file screens' button the name field's hook hit, cleared before each field"},
    {"19column_edge_coloursE", "Team Selection's column edges, read from the picture as the columns are drawn"},
    {"pedestrians.cpp", "the walking figures, reset as the main screen opens"},
    {"8pass_logE", "the heap buffer of the desk's pass log, kept by clear(); its length is in the register"},
    {"bank.cpp:_ZN4vlm212_GLOBAL__N_113sheet_headersE",
     "a room's sprite headers, bound over its sheet each time the room's picture is loaded"},
    {"bench_room.cpp:_ZN4vlm212_GLOBAL__N_17headersE", "the same for the changing room"},
    {"chairman_office.cpp:_ZN4vlm212_GLOBAL__N_114office_headersE", "the same for the chairman's office"},
    {"office.cpp:_ZN4vlm212_GLOBAL__N_114office_headersE", "the same for the manager's office"},
    {"ground_view.cpp", "the same for the ground's sheet and its offsets"},
    {"16pitch_sprite_setEvE7headers", "the same for the pitch's sheet"},
    // The last watched match.
    {"10match_ballE",
     "the last watched match's ball, officials, panel, replay and scene: set up as each match starts, "
     "left by the world's reset"},
    {"13match_refereeE", "the same"},
    {"14match_linesmenE", "the same"},
    {"11panel_stateE", "the same"},
    {"11replay_ringE", "the same"},
    {"11scene_stateE", "the same"},
    {"match_screen.cpp:_ZN4vlm212_GLOBAL__N_112screen_readyE", "the same"},
};
constexpr auto EXCLUSIONS = test::joined(test::WORLD_EXCLUSIONS, SCREEN_EXCLUSIONS);

// The games played: input scripts of the end-to-end tests, each run through
// the whole program from the title headless. A new game resets the
// screens' tables with the world, so the last game's marks are those that
// stand at the end: the desk walk, its Save And Quit left off for the
// transfer list's Stats view, where the run ends.
constexpr const char* SCRIPTS[] = {
    "changing-room-training.txt",
    "office-transfer-list.txt",
    "teletext-pages.txt",
    "bench-team-selection.txt",
};
constexpr const char* LAST_SCRIPT = "desk-walk-keys.txt";
constexpr std::string_view SAVE_AND_QUIT = "down lctrl\nwait 5\nkey f12\n";
constexpr std::string_view LIST_STATS_VIEW = "down lalt\nwait 5\nkey f9\nwait 30\nup lalt\nwait 300\nkey s\nwait 300\n";

// The game directory of the runs: a copy of the data kit's, so that what the
// games save stays out of the build.
bool copy_game_directory(const fs::path& to) {
    const char* build_dir = std::getenv("VLM2_BUILD_DIR");
    if (!build_dir) return false;
    const fs::path from = fs::path(build_dir) / "game" / std::string(1, EDITION_LETTER);
    std::error_code ec;
    fs::copy(from, to, fs::copy_options::recursive, ec);
    return !ec && fs::exists(to / "all.pal");
}

// The script after a key at time 0 that skips the intro, as the end-to-end
// tests run it; empty when it cannot be read.
std::string read_script(const char* name) {
    std::ifstream in(fs::path(VLM2_SOURCE_ROOT) / "tests" / "e2e" / "scripts" / name);
    const std::string text(std::istreambuf_iterator<char>(in), {});
    return text.empty() ? text : "key esc\n" + text;
}

// The games of SCRIPTS and LAST_SCRIPT played one after another, each from the title to its
// end (a quit, or the script used up), the memory written to `played_file`,
// then the world reset.
int play_games_and_reset(const fs::path& game_dir, const std::string& played_file) {
    if (!copy_game_directory(game_dir)) return 3;
    std::vector<std::string> scripts;
    for (const char* name : SCRIPTS) scripts.push_back(read_script(name));
    const std::string last = read_script(LAST_SCRIPT);
    const std::size_t quit = last.rfind(SAVE_AND_QUIT);
    scripts.push_back(quit == std::string::npos ? std::string() : last.substr(0, quit) + std::string(LIST_STATS_VIEW));
    for (const std::string& script : scripts) {
        if (script.empty()) return 4;
        // As the program's headless run: keys at time 0 wait for the first
        // screen that reads keys, a used-up script ends the run.
        platform::HeadlessHost& host =
            platform::start_headless(game_dir, {.script = script, .hold_first_keys = true, .end_when_used_up = true});
        if (!host.script_error().empty()) return 4;
        const int rc = game_main();
        platform::remove_host();
        if (rc != 0 && rc != platform::SCRIPT_USED_UP_EXIT) return 5;
    }
    if (!test::write_memory(played_file.c_str(), EXCLUSIONS, OWN_FILE)) return 6;
    reset_world();
    return 0;
}

std::string run_failure(int code) {
    switch (code) {
        case 1:
            return "its memory could not be written";
        case 3:
            return "the data kit's game directory could not be copied (VLM2_BUILD_DIR unset, or the data not built)";
        case 4:
            return "an input script of tests/e2e/scripts could not be read (or the desk walk's ends in no Save "
                   "And Quit)";
        case 5:
            return "a game ended with an error";
        case 6:
            return "the played memory could not be written";
        default:
            return "it could not be run, or ended with code " + std::to_string(code);
    }
}

TEST(ScreenMemory, EveryExclusionStillNamesAnObject) { test::expect_every_exclusion_used(EXCLUSIONS, OWN_FILE); }

TEST(ScreenMemory, ResetAfterPlayedGamesLeavesEveryByteAsAFreshProgramHasIt) {
    const test::ScratchDir scratch("screen-memory");
    ASSERT_NO_FATAL_FAILURE(test::run_fresh_and_played(scratch.path(), run_failure));
    const test::MemoryBytes fresh = test::read_memory(scratch.path() / "fresh.bin");
    const test::MemoryBytes played = test::read_memory(scratch.path() / "played.bin");
    ASSERT_GT(fresh.size(), 100u);
    ASSERT_EQ(fresh.size(), played.size());

    // Before the reset the games have left their mark on the screens' state
    // (the desk, the navigation bar, the rooms' hot areas, the teletext,
    // Team Selection's columns, the lists' view) and on the world's.
    test::expect_marked(fresh, test::read_memory(scratch.path() / "played.bin.played"),
                        {"desk_state.cpp:", "nav_bar.cpp:", "rooms.cpp:", "teletext.cpp:", "team_selection.cpp:",
                         "list_view_state", "manager_slots"},
                        "the games");
    test::expect_reset_like_fresh(fresh, played);
}

}  // namespace
}  // namespace vlm2

int main(int argc, char** argv) {
    if (argc == 3 && (std::strcmp(argv[1], "--fresh-memory") == 0 || std::strcmp(argv[1], "--played-memory") == 0)) {
        // As the program's main: the screens' tables registered before the
        // first reset of the world.
        vlm2::register_screen_tables();
        vlm2::reset_world();
        if (std::strcmp(argv[1], "--fresh-memory") == 0)
            return vlm2::test::write_memory(argv[2], vlm2::EXCLUSIONS, vlm2::OWN_FILE) ? 0 : 1;
        const std::filesystem::path file = argv[2];
        const int played = vlm2::play_games_and_reset(file.parent_path() / "game", file.string() + ".played");
        if (played != 0) return played;
        return vlm2::test::write_memory(argv[2], vlm2::EXCLUSIONS, vlm2::OWN_FILE) ? 0 : 1;
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
