// The clock's ticks and countdowns, the delays across midnight, the shade
// table and the fades through the DAC.
#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/dos.h"
#include "platform/vesa.h"
#include "shell/dos/clock.h"
#include "shell/dos/palette.h"
#include "shell_fixture.h"

namespace vlm2::test {
namespace {

// Starts nothing itself: each test calls start, since the time of day has to be in the config
// before the host starts.
class ClockTest : public ShellTest {};

TEST_F(ClockTest, DelayCrossesMidnight) {
    // 23:59:59.90
    platform::HeadlessConfig config;
    config.time_of_day_us = 86'399'900'000LL;  // 23:59:59.90
    start(config);
    reset_clock();
    // The day has 8,640,000 hundredths, so the clock starts at 8,639,990 and this bound only asks
    // for the day's last second.
    EXPECT_GE(platform::dos_time_hundredths(), 8'639'900);
    // The delay begins 10 hundredths before midnight and ends about 10 after it. A plain end minus
    // start would come out near -8,639,980, so the returned wait has to be counted across the
    // wrap.
    const int32_t waited = delay_hundredths(20);
    EXPECT_GE(waited, 20);
    EXPECT_LT(waited, 25);
    EXPECT_LT(platform::dos_time_hundredths(), 100);  // now just after midnight
    EXPECT_LE(delay_hundredths(0), 1);
}

TEST_F(ClockTest, ShortTimerAndCountdownClamps) {
    start();
    reset_clock();
    start_short_timer();
    EXPECT_TRUE(short_timer_running());
    clock_tick();
    EXPECT_TRUE(short_timer_running());
    // At 5 hundredths a tick, the 70 here and the 6 below make 76, or 15 whole ticks. The timer
    // therefore outlasts 14 ticks and has ended by the 15th.
    delay_hundredths(70);  // 14 ticks
    clock_tick();
    EXPECT_TRUE(short_timer_running());
    delay_hundredths(6);
    clock_tick();
    EXPECT_FALSE(short_timer_running());

    start_short_timer();
    stop_short_timer();
    EXPECT_FALSE(short_timer_running());

    // One tick takes 101 straight to 0, not 100, and 25 below to 3: values out of range are pulled
    // in, not counted down.
    clock_state().countdown = 101;
    clock_tick();
    EXPECT_EQ(clock_state().countdown, 0);
    clock_state().busy_pointer_delay = 25;
    clock_tick();
    EXPECT_EQ(clock_state().busy_pointer_delay, 3);
}

TEST_F(ClockTest, WaitFramePacesAtThreeHundredths) {
    start();
    // Paces once before the reading so the ten measured frames start on a frame boundary. Ten at 3
    // hundredths make 30; the bounds allow for clock rounding.
    wait_frame();
    const int32_t t0 = platform::dos_time_hundredths();
    for (int i = 0; i < 10; ++i) pace_replay_frame();
    const int32_t elapsed = platform::dos_time_hundredths() - t0;
    EXPECT_GE(elapsed, 28);
    EXPECT_LE(elapsed, 45);
}

class PaletteTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        start();
        // A fatal failure here keeps the test body from running without loaded palettes.
        ASSERT_EQ(start_up(), 0);
    }
    // Reads the colours back from the DAC, so tests compare what is displayed and not the copies
    // in palette_state.
    static Palette dac() {
        Palette p;
        platform::dac_get(0, 256, p.data());
        return p;
    }
};

// A palette file damaged after start-up (cut short, run on, a colour past
// the DAC's 63, gone) leaves the palettes the game has as they were.
TEST_F(PaletteTest, ADamagedPaletteFileLeavesThePalettesAsTheyWere) {
    const auto good = palette_state().file;
    std::ifstream in(game_ / "all.pal", std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    in.close();
    ASSERT_EQ(bytes.size(), good.size());
    ASSERT_TRUE(std::equal(bytes.begin(), bytes.end(), good.begin(),
                           [](char a, uint8_t b) { return static_cast<uint8_t>(a) == b; }));
    // A marker unlike the real file: any byte a rejected load wrote would show up against it.
    auto fives = good;
    fives.fill(5);
    std::vector<char> bright = bytes;
    bright[700] = 64;
    std::vector<char> longer = bytes;
    longer.push_back(1);
    // In order: one colour (3 bytes) short, one byte too long, one component of 64, and an empty
    // file.
    const std::vector<std::vector<char>> damaged = {
        std::vector<char>(bytes.begin(), bytes.end() - 3), longer, bright, {}};
    for (const std::vector<char>& d : damaged) {
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before the load reads them.
        std::ofstream(game_ / "all.pal", std::ios::binary | std::ios::trunc)
            .write(d.data(), static_cast<std::streamsize>(d.size()));
        palette_state().file.fill(5);
        load_palette_file();
        EXPECT_EQ(palette_state().file, fives) << d.size();
    }
    std::ofstream(game_ / "all.pal", std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Memory still holds fives here, so a match proves that a sound file does load and that the
    // damage alone caused the refusals.
    load_palette_file();
    EXPECT_EQ(palette_state().file, good);
}

TEST_F(PaletteTest, FadeInTakesEightFramesAndEndsOnThePalette) {
    select_palette(7);
    const Palette target = palette_state().working;
    fade_to_black();
    EXPECT_TRUE(palette_state().faded_out);
    EXPECT_EQ(dac(), Palette{});

    // The counter runs on across fades, so only differences count.
    const int loads = palette_state().dac_loads;
    fade_in_palette(target);
    EXPECT_EQ(palette_state().dac_loads - loads, 8);
    EXPECT_FALSE(palette_state().faded_out);
    EXPECT_EQ(dac(), target);
    EXPECT_EQ(palette_state().display, target);

    // From a full white to black: 8 frames plus the last unchanged one.
    Palette white;
    white.fill(63);
    fade_palette(Palette{}, white);
    const int before = palette_state().dac_loads;
    fade_to_black();
    EXPECT_EQ(palette_state().dac_loads - before, 9);
    EXPECT_EQ(dac(), Palette{});
}

TEST_F(PaletteTest, FadeInWhileNotBlackChangesNothing) {
    select_palette(6);
    fade_in_palette(palette_state().working);
    const Palette shown = dac();
    // Sets the flag without blanking the DAC, so the two disagree. The fade must go by the
    // colours: it leaves them alone, yet still clears the flag.
    palette_state().faded_out = true;
    select_palette(3);
    fade_in_palette(palette_state().working);
    EXPECT_EQ(dac(), shown);
    EXPECT_FALSE(palette_state().faded_out);
}

TEST_F(PaletteTest, ShadeTableDarkensToTheNearestColour) {
    // A palette of grey levels 0..63 (each four times): the shade of level v is level v x p / 100.
    for (int c = 0; c < 256; ++c)
        for (int k = 0; k < 3; ++k) palette_state().file[768 * 1 + c * 3 + k] = static_cast<uint8_t>(c / 4);
    for (int c = 0; c < 256; ++c)
        for (int k = 0; k < 3; ++k) palette_state().file[768 * 2 + c * 3 + k] = static_cast<uint8_t>(c / 4);
    select_palette(1);
    EXPECT_EQ(shade_table()[252], 25 * 4);  // 63 x 40 % = 25, first index of that level
    EXPECT_EQ(shade_table()[0], 0);
    select_palette(2);
    EXPECT_EQ(shade_table()[252], 22 * 4);  // 63 x 35 % = 22
    // All black: everything shades to 0.
    palette_state().file.fill(0);
    // Every colour now ties as nearest, and the lowest index wins.
    select_palette(0);
    EXPECT_EQ(shade_table()[0], 0);
    EXPECT_EQ(shade_table()[200], 0);
}

}  // namespace
}  // namespace vlm2::test
