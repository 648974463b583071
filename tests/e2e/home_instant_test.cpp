// An Instant result on a home league match of a loaded game, as a player
// meets it: a new game from the title, saved; then, sitting after sitting,
// the game loaded from the title, the chairman visited, Start Match, OK on
// Match Details, Instant on the pre-kick-off panel, the match screen
// pictured under the "Final Result" box, Exit, and the game saved. Once a
// sitting's save shows that the manager's club played a home league match,
// its picture is read against the score, the scorers and the full time
// that the save holds: the team bar, the clock and the scorer list show the
// match played to its end, and the pre-kick-off buttons are gone.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/fixed_text.h"
#include "e2e_fixture.h"
#include "e2e_saved_world.h"
#include "e2e_scripts.h"
#include "e2e_support.h"
#include "match/view/match_panel.h"
#include "records/club_records.h"
#include "records/manager_slot.h"
#include "shell/dos/fonts.h"
#include "shell/dos/screen.h"
#include "shell/toolkit/text.h"
#include "shell/toolkit/widgets.h"
#include "support/legibility.h"
#include "support/png_reader.h"
#include "support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using vlm2::test::PalettePicture;

constexpr const char* GAME_NAME = "Home";
constexpr int MOST_SITTINGS = 10;

using vlm2::e2e::ctrl_key;

std::string save_and_quit_script(bool replacing) { return vlm2::e2e::save_and_quit_script(GAME_NAME, replacing); }

// One manager on the first Premiership club, with 10,000,000 to start with.
std::string new_game_script() { return vlm2::e2e::new_game_script() + save_and_quit_script(false); }

// The game loaded from the title and one day played: the chairman's office
// (his talk runs out by itself), Start Match, OK, Instant, the picture, Exit.
// On a day without a match of his the match keys fall on screens that do
// nothing with them.
std::string sitting_script() {
    return "wait 500\nkey l\nwait 300\nmove 100 172\nclick left\nwait 10\nclick left\nwait 2000\n"
           "key alt+f11\nwait 1500\nkey esc\nwait 100\n" +
           ctrl_key("f10") +
           "wait 300\nkey o\nwait 300\nkey i\nwait 300\nsnapshot instant.png\nkey x\nwait 3000\nkey space\n"
           "wait 100\n" +
           save_and_quit_script(true);
}

// What a save says of the manager's club.
struct ClubSeen {
    int index = -1;
    int home_played = 0, home_for = 0, home_against = 0;
    std::vector<int> goals;  // each squad slot's goals of the season
    std::vector<std::string> surnames;
};

ClubSeen club_of_manager() {
    ClubSeen seen;
    seen.index = vlm2::manager_slots[0].club;
    if (seen.index < 0 || seen.index >= vlm2::ALL_CLUBS) return seen;
    const vlm2::Club& c = vlm2::clubs[static_cast<std::size_t>(seen.index)];
    seen.home_played = c.home_won + c.home_drawn + c.home_lost;
    seen.home_for = c.home_goals_for;
    seen.home_against = c.home_goals_against;
    for (int s = 0; s < std::min<int>(c.squad_size, vlm2::SQUAD_MAX); ++s) {
        const int p = c.squad[static_cast<std::size_t>(s)];
        if (p < 0 || p >= vlm2::PLAYERS) continue;
        const vlm2::Player& player = vlm2::players()[static_cast<std::size_t>(p)];
        seen.goals.push_back(player.goals[vlm2::STAT_TOTAL]);
        seen.surnames.emplace_back(vlm2::text_of(player.surname));
    }
    return seen;
}

int at(const PalettePicture& p, int x, int y) { return p.pixels[static_cast<std::size_t>(y * p.width + x)]; }

// The pixels a text sets in newfont8 from (x, y), or ending at x when
// `right`, as the match panel draws its texts.
std::vector<uint8_t> panel_probe(const std::string& text, int x, int y, bool right = false) {
    if (right) {
        vlm2::FontDescriptor* before = vlm2::current_font();
        vlm2::select_font(&vlm2::newfont8);
        x -= vlm2::text_width(text);
        vlm2::select_font(before);
    }
    return vlm2::test::text_probe(text, x, y, vlm2::newfont8);
}

// The result box as it stands over the match screen: its frame's top and
// bottom rows down its left side (x 50), none when no box is there. Inside
// the frame the box shades what lies under it; its frame and its shadow (5
// pixels right and below) hide it.
struct Box {
    int top = -1, bottom = -1;
    bool hides(int x, int y) const { return top >= 0 && x >= 50 && x <= 595 && y >= top && y <= bottom + 5; }
    bool shades(int x, int y) const { return top >= 0 && x >= 51 && x <= 589 && y > top && y < bottom; }
};

Box box_over(const PalettePicture& shot) {
    Box box;
    if (at(shot, 50, 240) != 3) return box;
    box.top = box.bottom = 240;
    while (box.top > 0 && at(shot, 50, box.top - 1) == 3) --box.top;
    while (box.bottom + 1 < vlm2::SCREEN_H && at(shot, 50, box.bottom + 1) == 3) ++box.bottom;
    return box;
}

// True when, in the rectangle, a text's ink lies exactly where the probe
// sets pixels, in what the box leaves readable (and something of the text
// is readable). The ink is colour `ink`, or with `ink` < 0 any colour but
// the commonest of the rectangle's open part and, apart, of its shaded part.
bool reads(const PalettePicture& shot, const Box& box, const std::vector<uint8_t>& probe, int ink, int x1, int y1,
           int x2, int y2) {
    std::array<std::array<int, 256>, 2> seen{};
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            if (!box.hides(x, y) || box.shades(x, y))
                ++seen[box.shades(x, y)][static_cast<std::size_t>(at(shot, x, y))];
    std::array<int, 2> ground{};
    for (int k = 0; k < 2; ++k)
        ground[k] = static_cast<int>(std::max_element(seen[k].begin(), seen[k].end()) - seen[k].begin());
    int compared = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) {
            if (box.hides(x, y) && !box.shades(x, y)) continue;
            const int c = at(shot, x, y);
            const bool inked = ink >= 0 ? c == ink : c != ground[box.shades(x, y)];
            const bool set = probe[static_cast<std::size_t>(y * vlm2::SCREEN_W + x)] == 255;
            if (inked != set) return false;
            compared += set;
        }
    return compared > 0;
}

// True when a scorer row's minute reads as a minute of the match.
bool minute_reads(const PalettePicture& shot, const Box& box, int x0, int y) {
    for (int minute = 1; minute <= 90; ++minute)
        if (reads(shot, box, panel_probe(std::to_string(minute), x0 + 170, y, true), -1, x0 + 148, y - 1, x0 + 176,
                  y + 10))
            return true;
    return false;
}

class HomeInstant : public vlm2::e2e::GameDirTest {
protected:
    HomeInstant() : GameDirTest("e2e-home") {}
    void run(const std::string& script) {
        vlm2::e2e::write_text_skipping_intro(script, root_ / "script.txt");
        vlm2::e2e::run_headless(VLM2E_PROGRAM, root_ / "game", root_ / "script.txt");
    }
    // The saved game read back in this process.
    void load_here() { load_saved(GAME_NAME); }
};

TEST_F(HomeInstant, TheMatchScreenUnderTheResultBoxShowsTheMatchPlayedToItsEnd) {
    run(new_game_script());
    load_here();
    ClubSeen before = club_of_manager();
    stop_here();
    ASSERT_GE(before.index, 0);

    bool checked = false;
    for (int sitting = 0; sitting < MOST_SITTINGS && !checked; ++sitting) {
        fs::remove(root_ / "game" / "instant.png");
        run(sitting_script());
        load_here();
        const ClubSeen after = club_of_manager();
        ASSERT_EQ(after.index, before.index);
        ASSERT_EQ(after.goals.size(), before.goals.size()) << "the squad changed";
        PalettePicture shot;
        const bool pictured = vlm2::test::read_palette_png(root_ / "game" / "instant.png", shot) &&
                              shot.pixels.size() == static_cast<std::size_t>(vlm2::SCREEN_BYTES);
        if (after.home_played == before.home_played || !pictured) {
            stop_here();
            before = after;
            continue;
        }
        checked = true;
        SCOPED_TRACE("sitting " + std::to_string(sitting));
        const int home_goals = after.home_for - before.home_for, away_goals = after.home_against - before.home_against;
        std::vector<std::string> scorers;
        for (std::size_t s = 0; s < after.goals.size(); ++s)
            if (after.goals[s] > before.goals[s]) scorers.push_back(after.surnames[s]);
        ASSERT_EQ(scorers.empty(), home_goals == 0);

        const Box box = box_over(shot);
        ASSERT_GE(box.top, 0) << "no result box over the match screen";
        // The team bar's scores (below its edge lines) and the clock at full
        // time, read through the box where it lies over them.
        EXPECT_TRUE(reads(shot, box, panel_probe(std::to_string(home_goals), 160, 365), -1, 151, 362, 179, 379))
            << "home score " << home_goals;
        EXPECT_TRUE(reads(shot, box, panel_probe(std::to_string(away_goals), 340, 365), -1, 331, 362, 360, 379))
            << "away score " << away_goals;
        EXPECT_TRUE(reads(shot, box, panel_probe("Time: 90", 580, 365), -1, 580, 361, 639, 379));
        // The scorer list: the first two rows of each side, the home club's
        // by its scorers' names, every row with a minute of the match.
        const int goals[2] = {home_goals, away_goals};
        for (int side = 0; side < 2; ++side) {
            const int x0 = side == 0 ? 0 : 180;
            for (int row = 0; row < std::min(goals[side], 2); ++row) {
                const int y = 385 + 12 * row;
                EXPECT_TRUE(minute_reads(shot, box, x0, y)) << "side " << side << " row " << row;
                if (side != 0) continue;
                EXPECT_TRUE(std::any_of(scorers.begin(), scorers.end(),
                                        [&](const std::string& name) {
                                            return reads(shot, box, panel_probe(name, 20, y), -1, 20, y - 1, 145,
                                                         y + 10);
                                        }))
                    << "row " << row;
            }
        }
        // No pre-kick-off buttons: the information panel is bare, and the
        // control row starts with "Pause".
        const int panel_ground = at(shot, 365, 470);
        int bare = 0;
        for (int y = 385; y <= 474; ++y)
            for (int x = 365; x <= 635; ++x) bare += at(shot, x, y) == panel_ground;
        EXPECT_EQ(bare, 271 * 90);
        EXPECT_TRUE(reads(shot, box, vlm2::test::text_probe("Pause", 35, 459, vlm2::newfont8, true),
                          vlm2::DIALOG_TEXT_COLOUR, 8, 457, 62, 473));
        stop_here();
    }
    EXPECT_TRUE(checked) << "no home league match in " << MOST_SITTINGS << " sittings";
}

}  // namespace
