// Sound: one looping music track streamed from the disc and refilled while
// the program polls, two effect channels, numbered speech from the disc, and
// the 33 Hz timer that paces the match. Without a sound driver everything
// here returns at once and the game runs silent.
#pragma once

#include <cstdint>

#include "season/game_flags.h"
#include "setup/media_files.h"

namespace vlm2 {

// The file names it plays and their limits are the media files'
// (setup/media_files.h).
// The user's switches music_on, effects_on and speech_on are the game's
// (season/game_flags.h).
// 1 when a digital driver was installed and the stream buffers allocated.
extern uint8_t sound_hardware_present;

void sound_init();
void sound_shutdown();
bool start_music(int32_t track);
void restart_music();
void stop_music();
void fade_music();
// 0 without sound, 1 fed (or nothing needed), 2 no music playing.
int feed_music();
void play_effect(int32_t effect, int channel);
void play_speech(int32_t sample);
void stop_channel(int channel);
void start_timer();
void stop_timer();
void wait_timer_tick();

// What tests look at.
struct SoundStatus {
    bool music_file_open;
    int32_t last_track;
    bool channel_busy[2];
    bool timer_running;
    uint32_t stream_buffer_bytes;
};
SoundStatus sound_status();

}  // namespace vlm2
