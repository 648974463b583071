// The program of each edition driven headless into Ground Improvements by Alt+F2,
// then fed a seeded stream of random input aimed at the screen's buttons,
// the ground under its placement and demolition modes (clicks, drags, right
// clicks, Yes and No, Esc) and, once it is left, the main screen's ground.
// The run must end by itself without a sanitizer's report; the game saved
// at the end must load, and its ground must hold together: every kind's
// count equal to its records in use, packed from the kind's first slot,
// every building's footprint showing its own codes and no road in it, no
// highlight left on the map, and the money the ground took booked as spent
// on ground improvements. Each case is one fixed seed, so a failure replays
// exactly; VLM2_NOISE_SEED_OFFSET shifts every seed for a longer hunt.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>

#include "e2e_fixture.h"
#include "e2e_saved_world.h"
#include "e2e_scripts.h"
#include "e2e_support.h"
#include "records/calendar.h"
#include "records/ledger.h"
#include "records/manager_slot.h"
#include "records/world.h"
#include "setup/ground_works.h"

namespace {

namespace fs = std::filesystem;

struct Box {
    int x1, y1, x2, y2;
};
// Ground Improvements' building buttons, Demolish, the stand panel's arrows,
// Improve and the position arrows; Stats and Exit leave the screen and come
// up less often.
constexpr Box BUTTONS[] = {
    {54, 315, 149, 337}, {159, 315, 256, 337}, {272, 315, 368, 337}, {377, 315, 473, 337}, {491, 315, 587, 337},
    {54, 409, 149, 430}, {159, 409, 256, 430}, {272, 409, 368, 430}, {377, 409, 473, 430}, {491, 409, 587, 430},
    {53, 448, 197, 470}, {99, 101, 115, 115},  {333, 101, 350, 115}, {99, 121, 115, 135},  {333, 121, 350, 135},
    {99, 141, 115, 155}, {333, 141, 350, 155}, {490, 215, 586, 238}, {440, 78, 456, 96},   {570, 78, 586, 96},
};
constexpr Box LEAVING[] = {{218, 448, 362, 470}, {520, 448, 580, 470}};

const char* const KEYS[] = {"y", "y", "n", "n", "enter", "enter", "space", "up", "down", "left", "right", "tab", "a"};

std::string noise(uint32_t seed, int events) {
    std::mt19937 rng(seed);
    const auto below = [&rng](int n) { return static_cast<int>(rng() % static_cast<uint32_t>(n)); };
    const auto in_box = [&below](const Box& b) {
        const int x = b.x1 + below(b.x2 - b.x1 + 1);
        const int y = b.y1 + below(b.y2 - b.y1 + 1);
        return std::to_string(x) + " " + std::to_string(y);
    };
    // Anywhere below the top bar, so the quit icon is never met.
    const auto on_ground = [&below]() {
        const int x = below(640);
        const int y = 44 + below(436);
        return std::to_string(x) + " " + std::to_string(y);
    };
    std::ostringstream out;
    for (int i = 0; i < events; ++i) {
        const int kind = below(100);
        if (kind < 22) {
            out << "move " << in_box(BUTTONS[below(static_cast<int>(std::size(BUTTONS)))]) << "\nclick left\n";
        } else if (kind < 24) {
            // Stats or Exit: the main screen's ground has the noise a while,
            // or the screen is opened again at once.
            out << "move " << in_box(LEAVING[below(2)]) << "\nclick left\nwait 300\n";
            if (below(2)) out << vlm2::e2e::with_key("lalt", "f2");
        } else if (kind < 50) {
            out << "move " << on_ground() << "\nwait " << 1 + below(40) << "\nclick left\n";
        } else if (kind < 62) {
            // A drag over the ground: pressed, moved a few times, released.
            out << "move " << on_ground() << "\npress left\n";
            const int steps = 1 + below(5);
            for (int s = 0; s < steps; ++s) out << "wait " << 1 + below(30) << "\nmove " << on_ground() << "\n";
            out << "release left\n";
        } else if (kind < 70) {
            out << "move " << on_ground() << "\nwait " << 1 + below(30) << "\n";
        } else if (kind < 77) {
            out << "click right\n";
        } else if (kind < 91) {
            out << "key " << KEYS[below(static_cast<int>(std::size(KEYS)))] << "\n";
        } else if (kind < 94) {
            // No to the question the main screen's Esc asks, whether to
            // quit, and the screen opened again.
            out << "key esc\nwait 100\nkey n\nwait 100\n" << vlm2::e2e::with_key("lalt", "f2");
        } else if (kind < 97) {
            out << vlm2::e2e::with_key("lalt", "f2");
        } else {
            out << "snapshot noise" << i << ".png\n";
        }
        const int waits[] = {1, 5, 10, 20, 50, 100, 300};
        out << "wait " << waits[below(7)] << "\n";
    }
    return out.str();
}

// Out of any mode, box and the screen, to the main screen: right clicks
// end a mode, No answers a question (the main screen's Esc asks whether to
// quit), Enter closes a message box, Esc leaves the screen.
std::string way_out() {
    std::string s;
    for (int i = 0; i < 4; ++i)
        s += "click right\nwait 200\nkey n\nwait 200\nkey enter\nwait 200\nkey esc\nwait 400\nkey n\nwait 300\n";
    return s;
}

// A new game of two managers, the second on the top division's second
// club; the first is the one at the desk.
const char* const TWO_MANAGERS =
    "wait 500\nkey s\nwait 100\nkey 2\nkey enter\nwait 100\ntype Manager 1\nkey enter\nwait 100\nkey enter\n"
    "wait 100\ntype Manager 2\nkey enter\nwait 100\nkey down\nkey enter\nwait 100\nkey 6\nwait 100\nkey enter\n"
    "wait 3000\n";

struct NoiseCase {
    const char* name;
    uint32_t seed;
    bool two_managers = false;
};

const NoiseCase CASES[] = {
    {"first", 501},
    {"second", 502},
    {"third", 503},
    {"two_managers", 504, true},
};

uint32_t seed_offset() {
    const char* text = std::getenv("VLM2_NOISE_SEED_OFFSET");
    return text != nullptr ? static_cast<uint32_t>(std::strtoul(text, nullptr, 10)) : 0;
}

// What the saved ground must hold to, whatever was placed or demolished.
void expect_sound_ground(const vlm2::ManagerSlot& ms) {
    for (int kind = 0; kind <= vlm2::OUTLET_KINDS; ++kind) {
        const int first = kind * vlm2::OUTLETS_PER_KIND;
        const int slots = kind < vlm2::OUTLET_KINDS ? vlm2::OUTLETS_PER_KIND : vlm2::CAR_PARKS;
        const int count = ms.buildings_per_kind[kind];
        for (int k = first; k < first + slots; ++k)
            EXPECT_EQ(ms.buildings[k].in_use, k < first + count ? 1 : 0) << "kind " << kind << " record " << k;
    }
    for (int k = 0; k < vlm2::BUILDINGS; ++k) {
        const vlm2::BuildingEntry& b = ms.buildings[k];
        if (!b.in_use) continue;
        const vlm2::BuildingTemplate& t = vlm2::building_template(b.type);
        for (int i = 0; i < t.d; ++i)
            for (int j = 0; j < t.w; ++j) {
                const vlm2::GroundCell c = vlm2::footprint_cell(b.row, b.column, i, j);
                if (!vlm2::on_usable_ground(c.row, c.column)) continue;
                const uint8_t code = ms.ground_map[c.row][c.column];
                const auto at = static_cast<std::size_t>(i * t.w + j);
                // A car park's rows may wear their second look.
                const bool varied = b.type == vlm2::TYPE_CAR_PARK &&
                                    code == t.finished[at] + (vlm2::CAR_PARK_VARIED - vlm2::CAR_PARK_LEFT);
                EXPECT_TRUE(code == t.finished[at] || code == t.site[at] || varied)
                    << "record " << k << " cell " << c.row << "," << c.column << " shows " << int{code};
            }
    }
    for (int r = 0; r < vlm2::GROUND_ROWS; ++r)
        for (int c = 0; c < vlm2::GROUND_COLUMNS; ++c)
            EXPECT_NE(ms.ground_map[r][c], vlm2::TILE_HIGHLIGHT) << r << "," << c;
}

class GroundNoise : public vlm2::e2e::GameDirTest, public ::testing::WithParamInterface<NoiseCase> {
protected:
    GroundNoise() : GameDirTest("e2e-ground-noise") {}
    int run(const std::string& text, const char* name) {
        vlm2::e2e::write_text_skipping_intro(text, root_ / name);
        return vlm2::e2e::run_headless(VLM2_PROGRAM, {}, root_ / "game", root_ / name, root_ / "output.txt",
                                       root_ / "errors.txt");
    }
    std::string errors() const {
        std::ifstream in(root_ / "errors.txt", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

TEST_P(GroundNoise, LeavesASoundGroundAndTheMoneyBooked) {
    const uint32_t seed = GetParam().seed + seed_offset();
    const std::string new_game = GetParam().two_managers ? TWO_MANAGERS : vlm2::e2e::new_game_script();
    ASSERT_EQ(run(new_game + vlm2::e2e::save_and_quit_script("Noise", false), "new.txt"), 0);
    load_saved("Noise");
    const vlm2::ManagerSlot before = vlm2::manager_slots[0];
    expect_sound_ground(before);
    const int32_t day_before = vlm2::calendar.day;
    stop_here();

    const std::string script = vlm2::e2e::load_game_script() + vlm2::e2e::with_key("lalt", "f2") + "wait 1500\n" +
                               noise(seed, 700) + way_out() + "snapshot end.png\n" +
                               vlm2::e2e::save_and_quit_script("Noise", true);
    const int code = run(script, "noise.txt");
    const std::string text = errors();
    // A run kept for a look at its snapshots.
    if (const char* keep = std::getenv("VLM2_NOISE_KEEP")) {
        const fs::path to = fs::path(keep) / std::to_string(seed);
        fs::create_directories(to);
        for (const fs::directory_entry& e : fs::directory_iterator(root_ / "game"))
            if (e.path().extension() == ".png") fs::copy_file(e.path(), to / e.path().filename());
    }
    ASSERT_EQ(code, 0) << "seed " << seed << "\n" << text;
    EXPECT_EQ(text.find("runtime error"), std::string::npos) << "seed " << seed << "\n" << text;
    EXPECT_EQ(text.find("Sanitizer"), std::string::npos) << "seed " << seed << "\n" << text;

    load_saved("Noise");
    SCOPED_TRACE("seed " + std::to_string(seed));
    ASSERT_EQ(vlm2::manager_count, GetParam().two_managers ? 2 : 1);
    for (int m = 0; m < vlm2::manager_count; ++m) expect_sound_ground(vlm2::manager_slots[m]);
    const vlm2::ManagerSlot& ms = vlm2::manager_slots[0];
    // When the ground is the only line of the books that moved (the noise
    // may reach other rooms from the main screen and spend there), the cash
    // it took is what the line booked.
    bool only_ground = vlm2::calendar.day == day_before;
    for (int l = 0; l < vlm2::LEDGER_SLOTS; ++l)
        if (l != vlm2::LEDGER_GROUND_IMPROVEMENTS && ms.ledger[l].season != before.ledger[l].season)
            only_ground = false;
    if (only_ground) {
        EXPECT_EQ(int64_t{before.cash} - ms.cash, int64_t{ms.ledger[vlm2::LEDGER_GROUND_IMPROVEMENTS].season} -
                                                      before.ledger[vlm2::LEDGER_GROUND_IMPROVEMENTS].season);
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, GroundNoise, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<NoiseCase>& info) { return std::string(info.param.name); });

}  // namespace
