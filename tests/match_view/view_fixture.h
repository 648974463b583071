// The match viewer on the headless host: the shell started over a game
// directory with the match files, a match of the small test world in open
// play, the pitch picture in the picture buffer and on the display, and the
// match sheet selected, the pointer hidden. Puts the random register back afterwards.
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "match/engine/match_engine.h"
#include "match/engine/player_movement.h"
#include "match/view/match_scene.h"
#include "match/view/pitch_sheet.h"
#include "platform/host.h"
#include "records/random.h"
#include "setup/load_file.h"
#include "shell/dos/fonts.h"
#include "shell/dos/pointer.h"
#include "shell/dos/screen.h"
#include "shell/dos/startup.h"
#include "shell/shell_fixture.h"
#include "support/test_world.h"

namespace vlm2::test {

class ViewTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        for (const char* f :
             {"pitch.spr", "matchscr.pic", "matchbar.pic", "matchice.pic", "matchmud.pic", "matchwet.pic"}) {
            ASSERT_TRUE(std::filesystem::exists(built_game_directory() / f)) << f;
            std::filesystem::copy_file(built_game_directory() / f, game_ / f,
                                       std::filesystem::copy_options::overwrite_existing);
        }
        saved_rng_ = RNG_STATE;
    }
    void TearDown() override {
        RNG_STATE = saved_rng_;
        ShellTest::TearDown();
    }

    // The shell, the fonts, a match in open play and the pitch on screen. The
    // run ends once the script is used up, unless the match is to play on.
    void begin(const std::string& script = "", bool end_at_script_end = true) {
        start({.script = script, .end_when_used_up = end_at_script_end});
        ASSERT_EQ(start_up(), 0);
        ASSERT_EQ(load_fonts(), nullptr);
        // The interface sheet, as start-up leaves it for the panels' buttons and icons.
        load_file("tools.bit", std::as_writable_bytes(sprite_buffer()));
        init_sprite_set(tools_sprite_set(), sprite_buffer());
        build_test_world();
        RNG_STATE = 4242;
        start_match(MatchSetup{0, 1, PITCH_GOOD, 8});
        match_state.direction = {ATTACKS_RIGHT, ATTACKS_LEFT};
        start_period(0);
        give_kick_off();
        ASSERT_TRUE(load_pitch_sheet());
        load_picture("matchscr.pic", std::span<std::byte, PICTURE_BYTES>(reinterpret_cast<std::byte*>(picture_buffer()),
                                                                         PICTURE_BYTES));
        ASSERT_FALSE(last_file_missing);
        set_draw_target(0);
        set_clip_rect(0, 0, SCREEN_W - 1, SCREEN_H - 1);
        copy_image_to_buffer(picture_buffer());
        // The pointer stays off the display, so the display is the buffer.
        pointer_hide_nested();
        present_screen();
        match_state.name_display = DISPLAY_NONE;
        match_state.selected_player = -1;
        reset_scene();
    }

    // Everybody off to a far corner but the ones a test places.
    static void clear_pitch() {
        for (int i = 0; i < MATCH_PLAYERS; ++i) stand(i, 20 + 4 * i, 395);
        stand_object(match_referee, 620, 395);
        stand_object(match_linesmen[0], 630, -10);
        stand_object(match_linesmen[1], 600, 406);
        match_ball.x = 10;
        match_ball.y = 395;
        match_ball.height = 1;
        match_state.ball_in_hands = 0;
    }
    static void stand_object(MatchPlayer& p, int x, int y) {
        p.x = static_cast<int16_t>(x);
        p.y = static_cast<int16_t>(y);
        p.action = ACTION_NONE;
        p.frame = STANDING_FRAME;
        p.facing = 4 * 7;
    }
    static void stand(int index, int x, int y) { stand_object(match_players[index], x, y); }

    // One frame as the driver runs it: erase, draw, present, remember.
    static void run_view_frame() {
        erase_players();
        erase_ball();
        erase_officials();
        erase_marker();
        draw_match_scene();
        present_match_changes();
        remember_draw_positions();
    }

    static uint8_t at(int x, int y) { return screen_buffer(0)[y * SCREEN_W + x]; }
    static uint8_t pitch_at(int x, int y) { return picture_buffer()[y * SCREEN_W + x]; }
    // The display as the host shows it now.
    static const uint8_t* shown() {
        platform::present_display();
        return platform::last_presented_frame().pixels;
    }
    static uint8_t shown_at(int x, int y) { return shown()[y * SCREEN_W + x]; }

    // True when a frame of the sheet lies in buffer A with its point at (x, y):
    // every opaque pixel of it in place.
    static bool frame_drawn_at(int frame, int x, int y) {
        const SpriteFrameHeader* h = nullptr;
        const uint8_t* px = nullptr;
        if (!find_sprite_frame(frame, h, px)) return false;
        int opaque = 0;
        for (int j = 0; j < h->height; ++j)
            for (int i = 0; i < h->width; ++i) {
                const uint8_t v = px[j * h->width + i];
                if (v == 0) continue;
                const int sx = x - h->hot_x + i, sy = y - h->hot_y + j;
                if (sx < 0 || sy < 0 || sx >= SCREEN_W || sy > PITCH_VIEW_BOTTOM) continue;
                if (at(sx, sy) != v) return false;
                ++opaque;
            }
        return opaque > 0;
    }

private:
    int32_t saved_rng_ = 0;
};

}  // namespace vlm2::test
