// The English program driven headless into a room by its icon or hot area,
// then fed a seeded stream of random keys, clicks, drags, held buttons and
// typing. Whatever the screens make of it, the run must end by itself: the
// used-up script's exit (or a quit the noise chose), never a crash, a hang
// or a sanitizer's report. Each case is one fixed seed: the same seed makes
// the same script, so a failure replays exactly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>

#include "e2e_support.h"
#include "support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

// A new game of one manager, as the player makes it from the title.
const char* const NEW_GAME =
    "key esc\nwait 500\nkey s\nwait 100\nkey 1\nkey enter\nwait 100\ntype Manager 1\nkey enter\nwait 100\n"
    "key enter\nwait 100\nkey 4\nwait 100\nkey enter\nwait 3000\n";

std::string chord(const char* modifier, const char* key) {
    return std::string("down ") + modifier + "\nwait 5\nkey " + key + "\nwait 30\nup " + modifier + "\nwait 300\n";
}

std::string click_at(int x, int y) {
    return "move " + std::to_string(x) + " " + std::to_string(y) + "\nwait 30\nclick left\nwait 300\n";
}

// Keys the noise presses; Enter and "n" come up more often, Esc rarely, so
// the noise stays in the screens it opens rather than leaving at once.
const char* const KEYS[] = {"a",     "b",     "c",     "d",     "e",    "f",   "g",    "h",      "i",         "j",
                            "k",     "l",     "m",     "n",     "o",    "p",   "q",    "r",      "s",         "t",
                            "u",     "v",     "w",     "x",     "y",    "z",   "0",    "1",      "3",         "9",
                            "up",    "down",  "left",  "right", "home", "end", "pgup", "pgdn",   "backspace", "tab",
                            "space", "enter", "enter", "enter", "n",    "n",   "esc",  "delete", "f1",        "f5"};

// `events` random inputs drawn from `seed`. The quit icon at the bar's right
// end is left alone: a quit ends the run before the screens are shaken.
std::string noise(uint32_t seed, int events) {
    std::mt19937 rng(seed);
    const auto below = [&rng](int n) { return static_cast<int>(rng() % static_cast<uint32_t>(n)); };
    std::ostringstream out;
    for (int i = 0; i < events; ++i) {
        const int kind = below(100);
        const int x = below(640);
        const int y = below(480);
        if (kind < 35) {
            out << "key " << KEYS[below(static_cast<int>(std::size(KEYS)))] << "\n";
        } else if (kind < 75) {
            out << "move " << x << " " << (y < 44 && x >= 580 ? 44 : y) << "\nclick " << (below(6) ? "left" : "right")
                << "\n";
        } else if (kind < 85) {
            // A drag: pressed, moved a few times, released.
            out << "move " << x << " " << std::max(y, 44) << "\npress left\n";
            const int steps = 1 + below(4);
            for (int s = 0; s < steps; ++s) {
                const int to_x = below(640);
                const int to_y = 44 + below(436);
                out << "wait " << 1 + below(20) << "\nmove " << to_x << " " << to_y << "\n";
            }
            out << "release left\n";
        } else if (kind < 92) {
            // A button held down a while.
            out << "move " << x << " " << std::max(y, 44) << "\npress left\nwait " << 20 + below(200)
                << "\nrelease left\n";
        } else {
            out << "type ";
            const int letters = 1 + below(10);
            for (int k = 0; k < letters; ++k) out << "abXY019 "[below(8)];
            out << "\n";
        }
        const int waits[] = {1, 5, 10, 20, 50, 100, 300};
        out << "wait " << waits[below(7)] << "\n";
    }
    return out.str();
}

struct NoiseCase {
    const char* name;
    std::string route;  // from the new game's main screen into a room
    uint32_t seed;
};

// Rooms whose screens are most recently built: the changing room's exercise
// board, staff and scouts, the office's telephone, Club File and Manager
// File, the bank's accounts and the chairman's desk, and the tactics editor.
const NoiseCase CASES[] = {
    {"tactics_editor", chord("lctrl", "f3"), 33},
    {"individual_training", chord("lctrl", "f4"), 34},
    {"injuries", chord("lctrl", "f6"), 36},
    {"changing_room_board", chord("lctrl", "f2") + click_at(320, 171), 51},
    {"changing_room_door", chord("lctrl", "f2") + click_at(230, 137), 52},
    {"office_telephone", chord("lalt", "f3") + click_at(144, 365), 61},
    {"office_club_file", chord("lalt", "f3") + click_at(430, 208), 62},
    {"office_manager_file", chord("lalt", "f3") + click_at(430, 244), 63},
    {"bank", chord("lctrl", "f8") + click_at(213, 292), 71},
    {"chairman", chord("lalt", "f11") + click_at(508, 170), 72},
};

class RandomInput : public ::testing::TestWithParam<NoiseCase> {
protected:
    vlm2::test::ScratchDir scratch_{"e2e-random-input"};
};

TEST_P(RandomInput, EndsByItselfWithoutAFault) {
    const NoiseCase& c = GetParam();
    const fs::path root = scratch_.path();
    const fs::path script = root / (std::string(c.name) + ".txt");
    std::ofstream(script, std::ios::binary) << NEW_GAME << c.route << noise(c.seed, 600);
    const fs::path errors = root / "errors.txt";
    const int code = vlm2::e2e::run_headless(VLM2E_PROGRAM, {}, root / "game", script, root / "output.txt", errors);
    std::ifstream in(errors, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(code == 7 || code == 0) << c.name << " seed " << c.seed << " ended with " << code << "\n" << text;
    EXPECT_EQ(text.find("runtime error"), std::string::npos) << text;
    EXPECT_EQ(text.find("Sanitizer"), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(Rooms, RandomInput, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<NoiseCase>& info) { return std::string(info.param.name); });

}  // namespace
