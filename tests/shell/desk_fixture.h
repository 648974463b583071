// The desk on the headless host over a copy of the data kit's game
// directory, with a new game of chosen managers on fixed clubs. The host records which navigation-bar icons were ever
// presented pressed, so tests see the press feedback as a player would.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/fixed_text.h"
#include "editions/edition.h"
#include "platform/host.h"
#include "platform/host/headless/headless_host.h"
#include "platform/platform.h"
#include "records/club_records.h"
#include "records/manager_slot.h"
#include "records/world.h"
#include "season/new_game.h"
#include "setup/load_file.h"
#include "setup/save_blocks.h"
#include "setup/world_loading.h"
#include "shell/dos/fonts.h"
#include "shell/dos/pointer.h"
#include "shell/dos/screen.h"
#include "shell/dos/sprites.h"
#include "shell/dos/startup.h"
#include "shell/toolkit/game_text_fonts.h"
#include "shell/toolkit/nav_bar.h"
#include "shell/toolkit/text.h"
#include "support/legibility.h"
#include "support/png_reader.h"
#include "support/run_end.h"
#include "support/scratch_dir.h"
#include "top/desk.h"

namespace vlm2::test {

// The desk as the program runs it, until the manager quits (true) or the
// run ends once the script is used up (false), wherever the desk was.
inline bool run_desk_until_end() {
    return !ends_run([] { run_desk_loop(); });
}
// One pass of the desk; false when the run ended inside it.
inline bool run_desk_pass_until_end() {
    return !ends_run([] { run_desk_pass(); });
}

// A headless host that notes, at every presentation, which icon positions
// show their pressed frame of tools.bit.
class RecordingHost final : public platform::HeadlessHost {
public:
    explicit RecordingHost(const platform::HeadlessConfig& config) : HeadlessHost(config) {}
    void present(const platform::DisplayFrame& frame) override {
        if (pressed_frames_.empty()) return;
        for (int k = 0; k < NAV_ICONS; ++k) {
            const std::vector<uint8_t>& want = pressed_frames_[static_cast<std::size_t>(k)];
            const int x0 = nav_icon_x(k + 1);
            bool same = !want.empty();
            // The pointer drawn over the icon is not part of it.
            const PointerState& p = pointer_state();
            for (int y = 0; y < 26 && same; ++y)
                for (int x = 0; x < 26 && same; ++x) {
                    const int sx = x0 + x, sy = NAV_ICON_Y + y;
                    if (p.drawn_x >= 0 && sx >= p.drawn_x && sx < p.drawn_x + POINTER_SIZE && sy >= p.drawn_y &&
                        sy < p.drawn_y + POINTER_SIZE)
                        continue;
                    same = frame.pixels[sy * SCREEN_W + sx] == want[static_cast<std::size_t>(26 * y + x)];
                }
            if (same) seen_pressed_[static_cast<std::size_t>(k)] = true;
        }
    }
    // The pressed frame of each position, as the navigation table names it.
    void watch_pressed_icons(std::span<const uint8_t> tools_sheet) {
        const std::span<SpriteFrameHeader> set = tools_sprite_set();
        pressed_frames_.assign(NAV_ICONS, {});
        for (int k = 0; k < NAV_ICONS; ++k) {
            const int frame = NAV_ICONS_BY_POSITION[static_cast<std::size_t>(k)].pressed_frame;
            const SpriteFrameHeader* h = nullptr;
            const uint8_t* pixels = nullptr;
            const std::span<SpriteFrameHeader> before = current_sprite_set();
            select_sprite_set(set);
            if (find_sprite_frame(frame, h, pixels) && h->width == 26 && h->height == 26)
                pressed_frames_[static_cast<std::size_t>(k)].assign(pixels, pixels + 26 * 26);
            select_sprite_set(before);
        }
        (void)tools_sheet;
    }
    bool seen_pressed(int position) const { return seen_pressed_[static_cast<std::size_t>(position - 1)]; }
    void forget_pressed() { seen_pressed_.fill(false); }

private:
    std::vector<std::vector<uint8_t>> pressed_frames_;
    std::array<bool, NAV_ICONS> seen_pressed_{};
};

class DeskTest : public ::testing::Test {
protected:
    // True when every opaque pixel of the loaded sheet's sprite `frame` lies
    // at (x, y) in `screen`, a whole screen's pixels (a shot, or buffer A).
    static bool sprite_shown(std::span<const uint8_t> screen, int frame, int x, int y) {
        const SpriteFrameHeader* h = nullptr;
        const uint8_t* pixels = nullptr;
        if (screen.size() != static_cast<std::size_t>(SCREEN_BYTES) || !find_sprite_frame(frame, h, pixels))
            return false;
        int opaque = 0;
        for (int j = 0; j < h->height; ++j)
            for (int i = 0; i < h->width; ++i) {
                const uint8_t p = pixels[j * h->width + i];
                if (p == 0) continue;
                ++opaque;
                if (screen[static_cast<std::size_t>((y + j) * SCREEN_W + x + i)] != p) return false;
            }
        return opaque > 0;
    }
    // The same for the room sheet's sprite in buffer A.
    static bool sprite_drawn(int frame, int x, int y) {
        return sprite_shown({screen_buffer(0), static_cast<std::size_t>(SCREEN_BYTES)}, frame, x, y);
    }
    static void SetUpTestSuite() {
        scratch_ = std::make_unique<test::ScratchDir>("desk");
        root_ = scratch_->path();
        const char* build = std::getenv("VLM2_BUILD_DIR");
        const std::filesystem::path from =
            std::filesystem::path(build ? build : ".") / "game" / std::string(1, EDITION_LETTER);
        // Everything but the speech: the world's data, pictures, sheets, sounds and music.
        for (const auto& entry : std::filesystem::directory_iterator(from)) {
            if (entry.path().filename() == "speech_e") continue;
            std::filesystem::copy(entry.path(), root_ / entry.path().filename(),
                                  std::filesystem::copy_options::recursive);
        }
    }
    static void TearDownTestSuite() { scratch_.reset(); }

    // The program up to the front end's choice, then a new game of `managers`.
    void start_game(int managers, const std::string& script = {}) {
        ASSERT_TRUE(std::filesystem::exists(root_ / "all.pal")) << "no data kit output";
        platform::set_game_directory(root_);
        auto host =
            std::make_unique<RecordingHost>(platform::HeadlessConfig{.script = script, .end_when_used_up = true});
        host_ = host.get();
        platform::install_host(std::move(host));
        ASSERT_EQ(start_up(), 0);
        ASSERT_EQ(load_fonts(), nullptr);
        load_file("tools.bit", std::as_writable_bytes(sprite_buffer()));
        init_sprite_set(tools_sprite_set(), sprite_buffer());
        host_->watch_pressed_icons(sprite_buffer());
        start_test_game(managers);
        desk_state() = DeskState{};
        clear_desk_pass_log();
    }
    // A new game of `count` managers on the first clubs of the divisions in
    // turn, with the world from the game directory and room animations on.
    static void start_test_game(int count) {
        reset_world();
        load_world();
        manager_count = std::clamp(count, 1, MANAGER_SLOTS);
        std::array<int, MAX_DIVISIONS> taken{};
        for (int m = 0; m < manager_count; ++m) {
            const int d = m % DIVISIONS;
            int seen = 0, club = 0;
            for (int c = 0; c < LEAGUE_CLUBS; ++c)
                if (clubs[static_cast<std::size_t>(c)].division == d && seen++ == taken[static_cast<std::size_t>(d)]) {
                    club = c;
                    break;
                }
            ++taken[static_cast<std::size_t>(d)];
            manager_slots[static_cast<std::size_t>(m)].club = club;
            set_text(clubs[static_cast<std::size_t>(club)].manager_name, "Manager " + std::to_string(m + 1));
        }
        set_starting_cash(1'000'000);
        start_new_game();
        saved_room_animations = 1;
    }
    void TearDown() override {
        free_fonts();
        shut_down();
        platform::remove_host();
        reset_world();
        for (const auto& entry : std::filesystem::directory_iterator(root_))
            if (entry.path().extension() == ".png") std::filesystem::remove(entry.path());
    }
    // More input, timed from now.
    void add_script(const std::string& text) {
        std::string error;
        ASSERT_TRUE(host_->add_script(text, error)) << error;
    }
    PalettePicture snapshot(const std::string& name) {
        PalettePicture p;
        EXPECT_TRUE(read_palette_png(root_ / name, p)) << name;
        return p;
    }
    // The room picture as its file holds it.
    std::vector<uint8_t> room_picture(const char* name) {
        std::vector<uint8_t> pixels(PICTURE_BYTES);
        load_picture(name,
                     std::span<std::byte, PICTURE_BYTES>(reinterpret_cast<std::byte*>(pixels.data()), PICTURE_BYTES));
        return pixels;
    }

    // One copy of the game's files for the whole suite.
    static inline std::unique_ptr<test::ScratchDir> scratch_;
    static inline std::filesystem::path root_;
    RecordingHost* host_ = nullptr;
    // The game text in the bitmap fonts, as the game's start-up installs it.
    ScopedSeam<GameTextFont> game_text_font_{game_text_font_seam, bitmap_game_text_font()};
};

}  // namespace vlm2::test
