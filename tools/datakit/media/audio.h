// Sound effects and music, synthesised here: 8-bit unsigned mono WAV files at
// 22,050 Hz with the plain 44-byte header.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vlm2::media {

inline constexpr int SAMPLE_RATE = 22050;

// A whole WAV file from samples in -1..1 (clipped; no dither, so the bytes repeat).
std::vector<std::uint8_t> wav_file(const std::vector<float>& samples);

struct Effect {
    const char* file_name;  // lower case, as stored
    std::vector<float> (*make)();
};

// The 23 named effects of the effect table.
const std::vector<Effect>& effects();

// The frequency of a MIDI note number.
double midi_hz(double note);

// Adds a band-limited note (wave 0 square, 1 pulse, 2 triangle, 3 sine) to
// `loop` from `start_s` for `len_s`, decaying by `decay` per second; it wraps
// round the end of the buffer, so a loop stays seamless.
void add_note(std::vector<float>& loop, double start_s, double len_s, double freq, double amp, int wave, double decay);

// Music track n (1..6): a seamless loop.
std::vector<float> make_music(int track);

}  // namespace vlm2::media
