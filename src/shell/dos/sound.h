// Sound: one looping music track streamed from the disc and refilled while
// the program polls, two effect channels, numbered speech from the disc, and
// the 33 Hz timer that paces the match. Without a sound driver everything
// here returns at once and the game runs silent.
#pragma once

#include <cstdint>

namespace vlm2 {

inline constexpr int EFFECT_COUNT = 29;
inline constexpr int SPEECH_SAMPLES = 198;
inline constexpr uint32_t MUSIC_HEADER_BYTES = 44;
inline constexpr uint32_t EFFECT_BUFFER_BYTES = 510'000;
inline constexpr uint32_t CHANNEL1_OFFSET = 290'000;
inline constexpr uint32_t SPEECH_LIMIT = 500'000;

// The user's switches (game options, kept in the saved game), all on at start.
extern uint8_t music_on;
extern uint8_t effects_on;
extern uint8_t speech_on;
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

// The file names the layer plays.
const char* music_track_file(int32_t track);
const char* effect_file(int32_t effect);
// "SPEECH_E\A\A1.WAV" .. "SPEECH_E\F5\F11.WAV"; empty outside 1..198.
const char* speech_file(int32_t sample);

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
