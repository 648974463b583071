// vlm2-match --watch on the headless host: a new game's manager watches his
// league match through the match-day driver and the match screen, driven by
// an input script (OK on Match Details, Kick Off, a player selected by a
// click, the replay, "X8", the name display button, Pause, and Exit on the
// Final Result box), and a level cup tie's shoot-out played on the pitch.
// Checks what the program reports of the booked match and the snapshots the
// script takes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "e2e_support.h"
#include "match/view/match_panel.h"
#include "match/view/pitch_projection.h"
#include "match/view/pitch_sheet.h"
#include "shell/toolkit/widgets.h"
#include "support/png_reader.h"
#include "support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using vlm2::test::PalettePicture;

class MatchWatchTest : public ::testing::Test {
protected:
    void SetUp() override { root_ = scratch_.path(); }
    PalettePicture shot(const char* name) const {
        PalettePicture p;
        EXPECT_TRUE(vlm2::test::read_palette_png(root_ / "game" / name, p)) << name;
        if (p.width != 640 || p.height != 480) {
            ADD_FAILURE() << name << " is " << p.width << " x " << p.height;
            p.width = 640;
            p.height = 480;
            p.pixels.assign(640 * 480, 0);
            p.palette.assign(768, 0);
        }
        return p;
    }
    vlm2::test::ScratchDir scratch_{"e2e-match"};
    fs::path root_;
};

int at(const PalettePicture& p, int x, int y) { return p.pixels[static_cast<std::size_t>(y * p.width + x)]; }

// Pixels of the rectangle whose index lies in [low, high].
int count(const PalettePicture& p, int low, int high, int x1, int y1, int x2, int y2) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) n += at(p, x, y) >= low && at(p, x, y) <= high;
    return n;
}

// Pixels of the rectangle that differ between two pictures.
int differing(const PalettePicture& a, const PalettePicture& b, int x1, int y1, int x2, int y2) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) n += at(a, x, y) != at(b, x, y);
    return n;
}

bool same_colour(const PalettePicture& p, int a, int b) {
    for (int c = 0; c < 3; ++c)
        if (p.palette[static_cast<std::size_t>(3 * a + c)] != p.palette[static_cast<std::size_t>(3 * b + c)])
            return false;
    return true;
}

// A script that is used up before the kick-off (or no script at all) ends
// the run with the script-end code, and no result is reported for a match
// that was never played.
TEST_F(MatchWatchTest, AScriptUsedUpBeforeKickOffEndsWithTheScriptEndCode) {
    for (const char* script : {"", "wait 300\nkey o\n"}) {
        SCOPED_TRACE(script);
        std::ofstream(root_ / "input.txt") << script;
        const std::vector<std::string> args = {"--watch", "--seed", "5"};
        EXPECT_EQ(
            vlm2::e2e::run_headless(VLM2_MATCH_PROGRAM, args, root_ / "game", root_ / "input.txt", root_ / "out.txt"),
            7);
        std::ifstream in(root_ / "out.txt");
        const std::string out((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(out.find(" - "), std::string::npos) << out;
    }
}

// A match left before kick-off, by Esc on Match Details or Cancel on the
// pre-kick-off panel, is reported as not played, with its own exit code and
// no score or frame count.
TEST_F(MatchWatchTest, AMatchLeftBeforeKickOffIsReportedAsNotPlayed) {
    for (const char* script : {"wait 300\nkey esc\nwait 300\n", "wait 300\nkey o\nwait 600\nkey c\nwait 300\n"}) {
        SCOPED_TRACE(script);
        std::ofstream(root_ / "input.txt") << script;
        const std::vector<std::string> args = {"--watch", "--seed", "5"};
        EXPECT_EQ(
            vlm2::e2e::run_headless(VLM2_MATCH_PROGRAM, args, root_ / "game", root_ / "input.txt", root_ / "out.txt"),
            9);
        std::ifstream in(root_ / "out.txt");
        const std::string out((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(out, "match not played: left before kick-off\n");
    }
}

TEST_F(MatchWatchTest, AScriptedWatchedLeagueMatchIsPlayedToTheWhistleAndShownOnTheMatchScreen) {
    std::ofstream(root_ / "input.txt") << "wait 300           # the fade-in and Match Details\n"
                                          "snapshot details.png\n"
                                          "key o\n"
                                          "wait 600           # the pre-kick-off panel waits\n"
                                          "snapshot kick-off.png\n"
                                          "key k\n"
                                          "wait 300           # they walk on for the kick-off\n"
                                          "move 120 290       # on a home defender\n"
                                          "click left\n"
                                          "wait 30\n"
                                          "snapshot selected.png\n"
                                          "wait 1000          # the replay's 300 steps recorded\n"
                                          "key r\n"
                                          "wait 100\n"
                                          "snapshot replay.png\n"
                                          "key x\n"
                                          "wait 100\n"
                                          "key period\n"
                                          "key period\n"
                                          "key period\n"
                                          "wait 100\n"
                                          "move 170 464       # the name display button\n"
                                          "click left\n"
                                          "wait 50\n"
                                          "move 630 470\n"
                                          "wait 50\n"
                                          "snapshot x8.png\n"
                                          "key p\n"
                                          "wait 100\n"
                                          "snapshot paused-1.png\n"
                                          "wait 200\n"
                                          "snapshot paused-2.png\n"
                                          "key p\n"
                                          "wait 6000          # the rest of the match at X8\n"
                                          "snapshot result.png\n"
                                          "key x\n";
    const std::vector<std::string> args = {"--watch", "--seed", "5", "--pitch", "good"};
    ASSERT_EQ(vlm2::e2e::run_headless(VLM2_MATCH_PROGRAM, args, root_ / "game", root_ / "input.txt", root_ / "out.txt"),
              0);

    // The booked match, as the program reports it.
    std::ifstream in(root_ / "out.txt");
    const std::string out((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::smatch m;
    ASSERT_TRUE(std::regex_search(out, m, std::regex(R"((\d+) - (\d+) .*\nmatch state (\d+), shoot-out (\d+))")))
        << out;
    const int home_goals = std::stoi(m[1]);
    EXPECT_EQ(std::stoi(m[3]), 0);    // played in the viewer
    EXPECT_EQ(std::stoi(m[4]), 255);  // no shoot-out in a league match
    ASSERT_TRUE(std::regex_search(
        out, m, std::regex(R"(home record: opponent (-?\d+), goals (-?\d+); home appearances (\d+))")))
        << out;
    EXPECT_GE(std::stoi(m[1]), 0);  // the home record names its opponent
    EXPECT_EQ(std::stoi(m[2]), home_goals);
    EXPECT_GE(std::stoi(m[3]), 11);  // every starter's appearance booked
    ASSERT_TRUE(std::regex_search(out, m, std::regex(R"(\(([\d.]+) a second\), (\d+) at X8)"))) << out;
    EXPECT_NEAR(std::stod(m[1]), 33.0, 0.5);
    EXPECT_GT(std::stoi(m[2]), 300);

    const PalettePicture details = shot("details.png"), kick_off = shot("kick-off.png"),
                         selected = shot("selected.png"), replay = shot("replay.png"), x8 = shot("x8.png"),
                         paused1 = shot("paused-1.png"), paused2 = shot("paused-2.png"), result = shot("result.png");
    // Match Details over the pitch, then the pitch again with the pre-kick-off panel.
    EXPECT_GT(differing(details, kick_off, 160, 95, 480, 305), 10000);
    // A click on the player selects him: his details and instruction buttons in the panel.
    EXPECT_GT(differing(kick_off, selected, 360, 380, 639, 479), 500);
    EXPECT_GT(count(selected, vlm2::PANEL_TEXT, vlm2::PANEL_TEXT, 360, 380, 639, 479), 50);
    // The replay's control strip over the panels.
    EXPECT_GT(differing(selected, replay, 0, 360, 639, 479), 20000);

    // The team bar in the two sides' fills, which are their lightest shirt shades.
    EXPECT_GT(count(x8, vlm2::TEAM_BAR_HOME_COLOUR, vlm2::TEAM_BAR_HOME_COLOUR, 1, 360, 179, 379), 179 * 20 / 2);
    EXPECT_GT(count(x8, vlm2::TEAM_BAR_AWAY_COLOUR, vlm2::TEAM_BAR_AWAY_COLOUR, 181, 360, 359, 379), 179 * 20 / 2);
    EXPECT_TRUE(same_colour(x8, vlm2::TEAM_BAR_HOME_COLOUR, vlm2::KIT_HOME_FIRST));
    EXPECT_TRUE(same_colour(x8, vlm2::TEAM_BAR_AWAY_COLOUR, vlm2::KIT_AWAY_FIRST));
    EXPECT_FALSE(same_colour(x8, vlm2::KIT_HOME_FIRST, vlm2::KIT_AWAY_FIRST));
    // Figures in both kits on the pitch.
    EXPECT_GT(count(x8, vlm2::KIT_HOME_FIRST, vlm2::KIT_HOME_FIRST + 7, 0, 20, 639, 358), 50);
    EXPECT_GT(count(x8, vlm2::KIT_AWAY_FIRST, vlm2::KIT_AWAY_FIRST + 7, 0, 20, 639, 358), 50);
    // The clock has moved on, and the speed and name display buttons have changed.
    EXPECT_GT(count(x8, vlm2::PANEL_TEXT, vlm2::PANEL_TEXT, 580, 361, 639, 379), 20);
    EXPECT_GT(differing(selected, x8, 580, 361, 639, 379), 0);
    EXPECT_GT(differing(selected, x8, 230, 457, 268, 471), 0);  // "Norm" to "X8"
    EXPECT_GT(differing(selected, x8, 141, 455, 199, 473), 0);  // "Numbers" to "Names"
    // Paused, nothing moves.
    EXPECT_EQ(differing(paused1, paused2, 0, 0, 639, 479), 0);
    EXPECT_GT(differing(x8, paused1, 6, 455, 63, 473), 0);  // "Pause" to "Start"

    // The Final Result box across x 50-590, centred on row 240: its frame's
    // left edge in colour 3 and right edge in colour 7.
    EXPECT_EQ(at(result, 50, 240), 3);
    EXPECT_EQ(at(result, 590, 240), 7);
    int top = 240, bottom = 240;
    while (top > 0 && at(result, 50, top - 1) == 3) --top;
    while (bottom < 479 && at(result, 50, bottom + 1) == 3) ++bottom;
    EXPECT_LE(std::abs((top + bottom) / 2 - 240), 1) << top << " to " << bottom;
    EXPECT_GE(bottom - top, 77 + 19);
}

// The luminance of a palette entry, 0-255.
int luma(const PalettePicture& p, int colour) {
    const std::size_t k = static_cast<std::size_t>(3 * colour);
    return (299 * p.palette[k] + 587 * p.palette[k + 1] + 114 * p.palette[k + 2]) / 1000;
}

// A level cup tie ended by the hidden keys goes to a shoot-out: the taker
// list reads on the pitch and on its highlight bar whatever the kits, the
// winner's line is gone when the "Final Result" box comes, and the match
// statistics opened from the box stand on a plain ground.
TEST_F(MatchWatchTest, AShootOutScreenReadsOverThePitchAndClearsBeforeTheResult) {
    std::string script =
        "wait 300\n"
        "key o\n"
        "wait 600\n"
        "key k\n"
        "wait 300\n"
        "key 4              # 1-1\n"
        "wait 50\n"
        "key e              # the end, and the shoot-out\n"
        "wait 2000          # the players go to their places\n"
        "key down\nkey down\nkey down\nkey down\nkey down\n"
        "wait 30\n"
        "snapshot takers.png\n";
    // A taker each round, more rounds than any shoot-out needs: Enter does
    // nothing on the result box.
    for (int k = 0; k < 20; ++k) script += "key enter\nwait 3000\n";
    script +=
        "snapshot result.png\n"
        "key v\n"
        "wait 200\n"
        "snapshot stats.png\n"
        "key esc\n"
        "wait 100\n"
        "key x\n";
    std::ofstream(root_ / "input.txt") << script;
    const std::vector<std::string> args = {"--watch", "--seed", "5", "--tie-kind", "2", "--cheats"};
    ASSERT_EQ(vlm2::e2e::run_headless(VLM2_MATCH_PROGRAM, args, root_ / "game", root_ / "input.txt", root_ / "out.txt"),
              0);
    std::ifstream in(root_ / "out.txt");
    const std::string out((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::smatch m;
    ASSERT_TRUE(std::regex_search(out, m, std::regex(R"(match state (\d+), shoot-out (\d+))"))) << out;
    ASSERT_NE(std::stoi(m[2]), 255) << "no shoot-out was played";

    const PalettePicture takers = shot("takers.png"), result = shot("result.png"), stats = shot("stats.png");
    // Every row of the list: its name in bright ink over the shaded pitch, or,
    // on the highlight bar (row 6 after five steps down), in ink far from the bar.
    for (int row = 0; row < 11; ++row) {
        SCOPED_TRACE(row);
        const int y = 193 + 12 * row;
        std::array<int, 256> seen{};
        for (int yy = y; yy < y + 10; ++yy)
            for (int x = 280; x <= 480; ++x) ++seen[static_cast<std::size_t>(at(takers, x, yy))];
        const int ground = static_cast<int>(std::max_element(seen.begin(), seen.end()) - seen.begin());
        int ink = 0;
        for (int c = 0; c < 256; ++c)
            if (c != ground && std::abs(luma(takers, c) - luma(takers, ground)) >= 80)
                ink += seen[static_cast<std::size_t>(c)];
        EXPECT_GT(ink, 15) << "ground " << ground;
    }
    // The winner's panel is not left under the box: its top edge at row 94 is gone.
    EXPECT_LT(count(result, 3, 3, 140, 94, 500, 94), 20);
    EXPECT_EQ(at(result, 50, 240), 3);  // the box itself is there
    // The statistics' ground: a stretch clear of its texts is one colour.
    std::array<int, 256> ground{};
    for (int y = 420; y <= 444; ++y)
        for (int x = 45; x <= 300; ++x) ++ground[static_cast<std::size_t>(at(stats, x, y))];
    EXPECT_EQ(std::count_if(ground.begin(), ground.end(), [](int n) { return n > 0; }), 1);
}

// "Instant" before the kick-off: under the result box the clock shows the
// match played to its end and the pre-kick-off buttons have given way to the
// match's controls, and the match is booked as settled.
TEST_F(MatchWatchTest, AnInstantResultIsShownOnTheMatchScreenUnderTheBox) {
    std::ofstream(root_ / "input.txt") << "wait 300\n"
                                          "key o\n"
                                          "wait 600\n"
                                          "snapshot before.png\n"
                                          "key i\n"
                                          "wait 300\n"
                                          "snapshot instant.png\n"
                                          "key x\n";
    const std::vector<std::string> args = {"--watch", "--seed", "4", "--home", "3", "--away", "40"};
    ASSERT_EQ(vlm2::e2e::run_headless(VLM2_MATCH_PROGRAM, args, root_ / "game", root_ / "input.txt", root_ / "out.txt"),
              0);
    std::ifstream in(root_ / "out.txt");
    const std::string out((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::smatch m;
    ASSERT_TRUE(std::regex_search(out, m, std::regex(R"(match state (\d+))"))) << out;
    EXPECT_EQ(std::stoi(m[1]), 1);  // settled at once
    const PalettePicture before = shot("before.png"), instant = shot("instant.png");
    // The clock box: "Time: 0" before, full time after.
    EXPECT_GT(differing(before, instant, 580, 361, 639, 379), 10);
    EXPECT_EQ(at(instant, 50, 240), 3);  // the box over it
    // The box's texts in the dialog's colour, none in the frame colour of
    // its goal and card icons (the middle column beside the icons).
    EXPECT_EQ(count(instant, 5, 5, 260, 100, 311, 355) + count(instant, 5, 5, 332, 100, 380, 355), 0);
    EXPECT_GT(count(instant, vlm2::DIALOG_TEXT_COLOUR, vlm2::DIALOG_TEXT_COLOUR, 260, 100, 380, 355), 100);
    // The pre-kick-off buttons are gone from under the box: the information
    // panel is cleared to its ground, and the control row holds the match's
    // controls.
    const int panel_ground = at(instant, 365, 470);
    EXPECT_GT(count(before, panel_ground, panel_ground, 365, 385, 635, 474), 0);
    EXPECT_LT(count(before, panel_ground, panel_ground, 365, 385, 635, 474), 271 * 90);
    EXPECT_EQ(count(instant, panel_ground, panel_ground, 365, 385, 635, 474), 271 * 90);
    // The row's three wide buttons became "Pause", "Replay", the name display,
    // the speed arrows and "Subs".
    EXPECT_GT(differing(before, instant, 6, 455, 355, 474), 1000);
    EXPECT_NE(differing(before, instant, 7, 456, 63, 471), 0);
}

TEST_F(MatchWatchTest, ALevelCupTiesShootOutIsPlayedOnThePitchKickByKick) {
    // A one-leg cup tie levelled at 0-0 by the hidden keys and ended at once:
    // the shoot-out follows. The manager picks his takers with Enter on the
    // "Penalty Shootout" screen (the first from the bottom of the list).
    std::string script =
        "wait 300           # the fade-in and Match Details\n"
        "key o\n"
        "wait 100\n"
        "key k\n"
        "wait 300\n"
        "key 3              # 0-0\n"
        "key e              # the match ends: to the shoot-out\n"
        "wait 100\n"
        "snapshot taker.png\n"
        "key up\n"
        "key enter\n"
        "wait 300           # everybody walks to his place for the first kick\n"
        "snapshot walk-1.png\n"
        "wait 300\n"
        "snapshot walk-2.png\n"
        "wait 700           # the taker at the ball, the goalkeeper on his line\n"
        "snapshot spot.png\n";
    // The later takers, one Enter a second while the kicks go on; the
    // frames read the keys that come between the taker screens.
    for (int k = 0; k < 200; ++k) script += "wait 100\nkey enter\n";
    script += "snapshot result.png\nkey x\n";
    std::ofstream(root_ / "input.txt") << script;
    const std::vector<std::string> args = {"--watch", "--seed", "5", "--pitch", "good", "--cheats", "--tie-kind", "2"};
    ASSERT_EQ(vlm2::e2e::run_headless(VLM2_MATCH_PROGRAM, args, root_ / "game", root_ / "input.txt", root_ / "out.txt"),
              0);

    std::ifstream in(root_ / "out.txt");
    const std::string out((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::smatch m;
    ASSERT_TRUE(std::regex_search(out, m, std::regex(R"((\d+) - (\d+) .*\nmatch state (\d+), shoot-out (\d+))")))
        << out;
    EXPECT_EQ(m[1], m[2]);  // level
    EXPECT_TRUE(std::stoi(m[4]) == 1 || std::stoi(m[4]) == 2) << out;
    // Every kick shown at one engine step a frame: at least the walks before
    // the ten kicks of five rounds.
    ASSERT_TRUE(std::regex_search(out, m, std::regex(R"(frames (\d+) \(([\d.]+) a second\))"))) << out;
    EXPECT_GE(std::stoi(m[1]), 450 + 9 * 250);
    EXPECT_NEAR(std::stod(m[2]), 33.0, 0.5);

    const PalettePicture taker = shot("taker.png"), walk1 = shot("walk-1.png"), walk2 = shot("walk-2.png"),
                         spot = shot("spot.png"), result = shot("result.png");
    // The taker screen, then the pitch with the players on the move.
    EXPECT_GT(differing(taker, walk1, 140, 95, 500, 345), 10000);
    EXPECT_GT(differing(walk1, walk2, 0, 56, 639, 346), 200);
    // The home taker (home kit) stands behind the ball on the spot at the
    // x = 0 end, the away goalkeeper on the goal line before him.
    const vlm2::ScreenPoint at_ball = vlm2::project_point(101, 200);
    EXPECT_GT(count(spot, vlm2::KIT_HOME_FIRST, vlm2::KIT_HOME_FIRST + 7, at_ball.x - 12, at_ball.y - 30,
                    at_ball.x + 12, at_ball.y + 4),
              20);
    // Nobody of either kit is left in the right half: all the others wait in
    // the centre circle or by the left corner.
    const vlm2::ScreenPoint right = vlm2::project_point(430, 400);
    EXPECT_EQ(count(spot, vlm2::KIT_HOME_FIRST, vlm2::KIT_AWAY_FIRST + 7, right.x, 56, 639, 346), 0);
    // The winner's panel, then the Final Result box.
    EXPECT_GT(differing(spot, result, 50, 120, 590, 360), 10000);
}

}  // namespace
