// Speech samples: each line of data/text/speech_lines.tsv spoken by espeak-ng
// and converted by sox into an 8-bit mono 22,050 Hz WAV.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vlm2::media {

inline constexpr int SPEECH_SAMPLES = 198;

// The game's name of speech sample n (1..198), e.g. "SPEECH_E\D\D12.WAV".
std::string speech_game_name(int n);

// The stored path relative to the game directory: lower case with "/".
std::string stored_path(const std::string& game_name);

struct SpeechLine {
    int sample;  // 1..198
    std::string words;
};

// Reads the lines file; false with a message for a malformed file or a path
// that is not one of the 198 sample names.
bool read_speech_lines(const std::filesystem::path& file, std::vector<SpeechLine>& out, std::string& error);

// Speaks every line into out_dir (shared cache in cache_dir); false on failure.
bool build_speech(const std::vector<SpeechLine>& lines, const std::filesystem::path& out_dir,
                  const std::filesystem::path& cache_dir, std::string& error);

}  // namespace vlm2::media
