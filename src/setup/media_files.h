// The look-and-sound files by name and size: the music, effect and speech
// files the sound layer plays and the limits of its buffers, the sizes of
// the sprite sheets and room animations the screens draw (each screen's
// header asserts its sheet table adds up to the size here), and the drive
// the disc's files are read from. The start-up checks of the data files
// and the screens that use the files both read them here.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vlm2 {

inline constexpr int EFFECT_COUNT = 29;
inline constexpr int SPEECH_SAMPLES = 198;
inline constexpr uint32_t MUSIC_HEADER_BYTES = 44;
inline constexpr uint32_t EFFECT_BUFFER_BYTES = 510'000;
inline constexpr uint32_t CHANNEL1_OFFSET = 290'000;
inline constexpr uint32_t SPEECH_LIMIT = 500'000;

// The music track's file (the French edition has six), null outside 0..5.
const char* music_track_file(int32_t track);
// The effect's file; empty for an effect without one and outside 0..28.
const char* effect_file(int32_t effect);
// "SPEECH_E\A\A1.WAV" .. "SPEECH_E\F5\F11.WAV"; empty outside 1..198.
const char* speech_file(int32_t sample);

// The interface sheet tools.bit (15 groups, 90 frames) and the pointer
// sheet pointer.spr (one group of 19 frames of 16 x 16).
inline constexpr std::size_t TOOLS_SHEET_BYTES = 59'160;
inline constexpr std::size_t POINTER_SHEET_BYTES = 4'864;
// The match's sprite sheet pitch.spr (match/view/pitch_sheet.h).
inline constexpr int32_t PITCH_SHEET_BYTES = 386'418;
// The rooms' animation sheets (shell/ui/room_art.h).
inline constexpr int32_t BENCH_SHEET_BYTES = 197'148;     // benchicn.anm
inline constexpr int32_t OFFICE_SHEET_BYTES = 128'734;    // manaicon.anm
inline constexpr int32_t CHAIRMAN_SHEET_BYTES = 222'250;  // chairman.anm
inline constexpr int32_t BANK_SHEET_BYTES = 200'105;      // bankicon.anm
// The club shop's outlets and goods (admin/shop_art.h).
inline constexpr int32_t SHOP_SHEET_BYTES = 516'591;  // shop.bit

// The drive the program started on (1 = A:) and the disc's drive letter;
// the disc's files (music, speech, videos) are read with the disc's drive
// current and the start drive put back after.
extern int32_t start_drive;
extern uint8_t disc_drive_letter;
void switch_to_cd_drive();
void restore_start_drive();

}  // namespace vlm2
