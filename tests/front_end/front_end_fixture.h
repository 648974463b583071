// The front end and the save and load screens on the headless host over a
// copy of the data kit's files: the program's start-up up to the title, then
// the screen under test driven by a script. A script that runs out ends the
// test program (code 7) instead of leaving a screen waiting for ever.
#pragma once

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "club/squad_membership.h"
#include "common/fixed_text.h"
#include "common/seam.h"
#include "platform/host.h"
#include "records/world.h"
#include "setup/load_file.h"
#include "setup/saved_game.h"
#include "shell/dos/fonts.h"
#include "shell/dos/sound.h"
#include "shell/dos/sprites.h"
#include "shell/dos/startup.h"
#include "shell/shell_fixture.h"
#include "shell/toolkit/widgets.h"
#include "support/png_reader.h"
#include "top/desk.h"

namespace vlm2::test {

class FrontEndTest : public ShellTest {
protected:
    void begin(const std::string& script, bool audio = true) {
        start({.audio = audio, .script = "wait 50\n" + script, .end_when_used_up = true});
        ASSERT_EQ(start_up(), 0);
        ASSERT_EQ(load_fonts(), nullptr);
        load_file("tools.bit", std::as_writable_bytes(sprite_buffer()));
        init_sprite_set(tools_sprite_set(), sprite_buffer());
    }
    void TearDown() override {
        ButtonStyle = 0;
        music_on = effects_on = speech_on = 1;
        reset_world();
        reset_desk();
        ShellTest::TearDown();
    }
    std::vector<uint8_t> read_game_file(const std::string& name) {
        std::ifstream in(game_ / name, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    }
    void write_game_file(const std::string& name, const std::vector<uint8_t>& bytes) {
        std::ofstream out(game_ / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // A file the listing takes for saved game `slot`: its header, then
    // `body` zero bytes.
    void write_save_header(int slot, const std::string& name, int32_t day = 5, std::size_t body = 0) {
        SaveHeader h{};
        set_text(h.game_name, name);
        set_text(h.team_name, "Team " + name);
        h.day = day;
        h.slot = slot;
        std::vector<uint8_t> bytes(sizeof h + body);
        std::memcpy(bytes.data(), &h, sizeof h);
        write_game_file(slot_file_name(SlotFile::SavedGame, slot), bytes);
    }
    PalettePicture snapshot(const std::string& name) {
        PalettePicture p;
        EXPECT_TRUE(read_palette_png(game_ / name, p)) << name;
        return p;
    }
    // How many pixels of the rectangle [x1, x2) x [y1, y2) two whole-screen
    // snapshots differ in.
    static int pixels_differing(const PalettePicture& a, const PalettePicture& b, int x1, int y1, int x2, int y2) {
        int differ = 0;
        for (int y = y1; y < y2; ++y)
            for (int x = x1; x < x2; ++x) differ += a.pixels[y * 640 + x] != b.pixels[y * 640 + x];
        return differ;
    }

    // A load through the front end installs the history recorder itself.
    SeamGuard<TransferHistoryRecorder> recorder_kept_{transfer_history_seam};
};

}  // namespace vlm2::test
