// The game's videos: at start-up, whether the display can show them; then
// one video at a time, decoded frame by frame into buffer A and copied
// rectangle by rectangle to the centre of the black screen, paced by the
// player, until it ends or the user presses a key or a button.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "shell/dos/input.h"
#include "shell/dos/palette.h"
#include "shell/dos/pointer.h"
#include "shell/dos/screen.h"
#include "shell/dos/sound.h"
#include "shell/dos/startup.h"
#include "video/video_audio.h"
#include "video/video_display.h"
#include "video/video_playback.h"

namespace vlm2 {

namespace {

// Fills buffer A with colour 0 and shows it.
void present_black_buffer_a(uint8_t* buffer_a) {
    const int target = draw_target_index();
    std::memset(buffer_a, 0, SCREEN_BYTES);
    set_draw_target(0);
    present_screen();
    set_draw_target(target);
}

// Plays an open video to its end or until the input ends it.
void play_open_video(VideoHandle& h) {
    uint8_t* buffer_a = screen_buffer(0);
    const uint32_t width = h.header.width;
    const uint32_t height = h.header.height;
    // Frames are decoded at the start of buffer A with the video's width as
    // the line length and copied to the centre of the 640 x 480 screen: a
    // picture larger than either is not shown.
    if (!buffer_a || width == 0 || height == 0 || width > SCREEN_W || height > SCREEN_H) return;
    if (!video_set_output_buffer(&h, 0, 0, width, height, buffer_a, false)) return;
    const int32_t x0 = (SCREEN_W - static_cast<int32_t>(width)) / 2;
    const int32_t y0 = (SCREEN_H - static_cast<int32_t>(height)) / 2;
    const int32_t pitch = static_cast<int32_t>(width);
    // Without the game's sound the soundtrack stays off; the user's music,
    // effects and speech switches play no part.
    if (!sound_hardware_present) video_sound_on_off(&h, 0);

    fade_to_black();
    present_black_buffer_a(buffer_a);
    // The screen code moved the bank window; the player's remembered banks are stale.
    video_forget_banks();
    video_clear_screen(0);

    bool ended = false;
    for (uint32_t n = 1; n <= h.header.frame_count && !ended && !h.damaged; ++n) {
        if (h.new_palette) {
            video_load_palette(h.palette.data());
            std::memcpy(palette_state().display.data(), h.palette.data(), PALETTE_BYTES);
            palette_state().faded_out = false;
        }
        video_decode_frame(&h);
        while (video_next_dirty_rect(&h, 0))
            video_blit_rect(buffer_a, h.rect_x, h.rect_y, h.rect_width, h.rect_height, pitch, x0 + h.rect_x,
                            y0 + h.rect_y);
        if (n < h.header.frame_count) video_next_frame(&h);
        for (;;) {
            const int32_t code = poll_input();
            if (code != INPUT_NONE && code != INPUT_LEFT_RELEASE) {
                ended = true;
                break;
            }
            if (!video_wait(&h)) break;
        }
    }
    video_set_volume_pan(&h, VIDEO_OPEN_TRACK_0, 0, 0x8000);
    video_sound_on_off(&h, 0);
    fade_to_black();
    // The player switched the bank window: the screen code selects its banks anew.
    forget_display_bank();
}

// The videos named on stderr since start-up: the start-up check names a
// damaged one, and its turn to play does not name it again.
std::vector<std::string> reported_videos;

}  // namespace

void report_damaged_video(std::string_view path, std::string_view why) {
    if (std::find(reported_videos.begin(), reported_videos.end(), path) != reported_videos.end()) return;
    reported_videos.emplace_back(path);
    std::fprintf(stderr, "Cannot play video %.*s: %.*s; it is left out\n", static_cast<int>(path.size()), path.data(),
                 static_cast<int>(why.size()), why.data());
    std::fflush(stderr);
}

void video_init() {
    reported_videos.clear();
    // The display layer's state and the player's attachment to the sound
    // library are the machine's: found out afresh at each start.
    reset_video_display();
    reset_video_audio();
    video_display_usable = false;
    if (!videos_off) {
        video_detect_display(1);
        video_display_usable = video_select_mode(SCREEN_W, SCREEN_H) != 0;
    }
    sound_init();
}

namespace {

// Where a video is read from: the game directory with the hard-disk
// videos, else the disc's anims folder (the drive is made current).
std::string video_path(const char* name) {
    if (videos_from_hard_disk) {
        restore_start_drive();
        return name;
    }
    switch_to_cd_drive();
    return std::string("anims\\") + name;
}

}  // namespace

void check_game_videos() {
    if (videos_off) return;
    for (const char* name : GAME_VIDEOS) {
        const std::string path = video_path(name);
        // A small read-ahead ring: the header, tables, trees and first frame are
        // read and checked, not the whole video.
        if (std::unique_ptr<VideoHandle> h = video_open(path, 0, 0))
            video_close(std::move(h));
        else if (video_open_refusal() != "missing")
            report_damaged_video(path, video_open_refusal());
    }
    restore_start_drive();
}

void play_video(const char* name) {
    if (!video_display_usable || !name) return;
    pointer_hide_nested();
    const std::string path = video_path(name);
    // A video that cannot be opened is skipped, and the input waiting for
    // the next screen is left to it; the videos are optional, so one that
    // is missing goes without a word, and one the player refuses is named
    // on stderr.
    if (std::unique_ptr<VideoHandle> h = video_open(path, VIDEO_OPEN_GAME, -1)) {
        flush_input();
        play_open_video(*h);
        video_close(std::move(h));
    } else if (video_open_refusal() != "missing") {
        report_damaged_video(path, video_open_refusal());
    }
    restore_start_drive();
    pointer_show_nested();
}

}  // namespace vlm2
