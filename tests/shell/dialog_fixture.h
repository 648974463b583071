// The tests of dialogs and panels drawn on the headless host: the shell
// started on an input script with what a dialog draws with (the fonts, the
// tools sprites, a palette in the DAC), the presented frame counted by
// colour, a buffer kept as a PNG a person can look at, and a test's cases
// run one after another, each on a fresh start.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/host.h"
#include "platform/png_writer.h"
#include "setup/load_file.h"
#include "shell/dos/fonts.h"
#include "shell/dos/palette.h"
#include "shell/dos/screen.h"
#include "shell/dos/sprites.h"
#include "shell/dos/startup.h"
#include "shell/shell_fixture.h"
#include "shell/toolkit/text.h"

namespace vlm2::test {

class DialogTest : public ShellTest {
protected:
    // Starts the shell on the script, loads the fonts and the tools sprites,
    // puts palette `palette` in the DAC and readies buffer A, cleared to 0,
    // for newfont drawing over the whole screen.
    void start_dialog_screen(const std::string& script, int palette) {
        start({.script = script, .end_when_used_up = true});
        ASSERT_EQ(start_up(), 0);
        ASSERT_EQ(load_fonts(), nullptr);
        load_file("tools.bit", std::as_writable_bytes(sprite_buffer()));
        init_sprite_set(tools_sprite_set(), sprite_buffer());
        select_palette(palette);
        load_dac_palette(palette_state().working.data());
        select_font(&newfont);
        set_draw_target(0);
        set_clip_rect(0, 0, SCREEN_W - 1, SCREEN_H - 1);
        std::memset(screen_buffer(0), 0, SCREEN_BYTES);
    }
    // Pixels of the colour in a rectangle (edges included) of the presented display.
    static int presented(uint8_t colour, int x1, int y1, int x2, int y2) {
        const uint8_t* p = platform::last_presented_frame().pixels;
        int n = 0;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) n += p[y * SCREEN_W + x] == colour;
        return n;
    }
    // Buffer A as <name>.png in the test's game directory.
    void keep_png(const std::string& name) {
        const platform::DisplayFrame frame{screen_buffer(0), palette_state().working.data()};
        std::string error;
        EXPECT_TRUE(platform::write_png_indexed(game_ / (name + ".png"), frame, error)) << error;
        std::error_code ec;
        EXPECT_GT(std::filesystem::file_size(game_ / (name + ".png"), ec), 100u);
    }
    // Ends the case as the test's end would and starts the next afresh.
    void next_case() {
        TearDown();
        ShellTest::SetUp();
    }
};

}  // namespace vlm2::test
