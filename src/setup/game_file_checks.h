// The game's own data files checked before the game trusts them: every file
// the program reads (palettes, pictures, sprite sheets, the world files and
// layouts, the sector map, the built-in formations, the message file, the
// music, effects and speech) by its format: its size (unpacked), the
// counts and offsets inside it, the ranges of its records' fields and what
// every such file of the game holds (palettes and pictures of more than one
// colour, grounds built on the common plan). The fonts are checked as they
// load. The moves and set pieces are the player's to replace and are checked
// where they are read. A missing or damaged file stops the program with a
// message naming it (exit code GAME_FILE_DAMAGED_EXIT); the platform layer
// restores the files of a directory it filled itself before the game starts.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vlm2 {

inline constexpr int GAME_FILE_DAMAGED_EXIT = 6;

// "" when every file is sound; otherwise "NAME: what is wrong" for the first
// file that is not. Reads through the data-file opener in use (the DOS
// services in the game, a directory in the tools), the speech from the disc
// drive. The optional videos are checked apart (`check_game_videos`). The
// checks are over in a few milliseconds, before anything moves on the
// screen: a program that installed the pointer upkeep runs them with the
// silent upkeep in its place (the upkeep would read the clock thousands of
// times).
std::string check_game_files();

// One of the world files, which the game reads again after start-up (the
// club and player files, the sector map, the staff, the advertisers, the
// stadium layouts): checked as at start-up, "" when sound, else "NAME: what
// is wrong" (a missing file too).
std::string check_world_file(std::string_view name);

// The checks of single formats, "" when sound, else what is wrong: a WAV
// file by its first bytes and length (RIFF, a PCM format the sound layer
// plays, samples inside the file, at most `limit` bytes in all), and the
// message file by its offset table.
std::string check_wav_bytes(std::span<const uint8_t> head, uint64_t file_bytes, uint64_t limit);
std::string check_wav_file(std::string_view name, uint64_t limit);
std::string check_game_text_bytes(std::span<const uint8_t> file);

}  // namespace vlm2
