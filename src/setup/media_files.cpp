// The names of the music, effect and speech files, and the drive switch
// for the files read from the disc.
#include "setup/media_files.h"

#include <cstdio>

#include "editions/edition.h"
#include "platform/dos.h"

namespace vlm2 {

// Maps music, effect and speech numbers to file names, and moves the current drive between the
// disc and the start drive. Each lookup checks its number first, so a bad one gives null or an
// empty name instead of a read outside a table. The drive functions read the two variables below
// when called, so a changed value counts from the next switch.
int32_t start_drive = 3;
uint8_t disc_drive_letter = 'A';

// Letters become drive numbers by their ASCII code: 'A' is 65 and gives 1, 'D' is 68 and gives 4.
void switch_to_cd_drive() { platform::dos_set_current_drive(disc_drive_letter - 64); }
void restore_start_drive() { platform::dos_set_current_drive(start_drive); }

namespace {

// Indexed by effect number, so the empty entries must stay to keep later names in place.
const char* const EFFECT_FILES[EFFECT_COUNT] = {
    "HARDBALL.WAV",
    "NORMBALL.WAV",
    "",
    "BOOLIT.WAV",
    "",
    "",
    "",
    "",
    "BIGOOH.WAV",
    "CHEER.WAV",
    "INICHEER.WAV",
    "JEER.WAV",
    "OOH.WAV",
    "ROAR.WAV",
    "",
    "DOORCLSE.WAV",
    "DOOROPEN.WAV",
    "CONST.WAV",
    "TILL.WAV",
    "TURN.WAV",
    "FAX.WAV",
    "FILING.WAV",
    "FOLDER.WAV",
    "PAPER.WAV",
    "PHONE.WAV",
    "TV.WAV",
    "WHIS3.WAV",
    "WHISHORT.WAV",
    "WHISLONG.WAV",
};

}  // namespace

const char* music_track_file(int32_t track) {
    static const char* const french[6] = {"music\\music1.wav", "music\\music2.wav", "music\\music3.wav",
                                          "music\\music4.wav", "music\\music5.wav", "music\\music6.wav"};
    if (track < 0 || track > 5) return nullptr;
    if (EDITION.id == EditionId::French) return french[track];
    return "music\\music1.wav";
}

const char* effect_file(int32_t effect) {
    if (effect < 0 || effect >= EFFECT_COUNT) return "";
    return EFFECT_FILES[effect];
}

// The name lives in one static buffer that the next call overwrites, so a caller that keeps it
// must copy it.
const char* speech_file(int32_t sample) {
    static char name[32];
    struct Folder {
        int first, last;
        const char* folder;
        const char* letter;
    };
    static const Folder folders[] = {{1, 14, "A", "A"},     {15, 21, "B", "B"},    {22, 30, "C", "C"},
                                     {31, 114, "D", "D"},   {115, 143, "E", "E"},  {144, 154, "F1", "F"},
                                     {155, 165, "F2", "F"}, {166, 176, "F3", "F"}, {177, 187, "F4", "F"},
                                     {188, 198, "F5", "F"}};
    name[0] = 0;
    // Numbering restarts in each folder: sample 160 falls in 155..165 and gives
    // SPEECH_E\F2\F6.WAV.
    for (const Folder& f : folders)
        if (sample >= f.first && sample <= f.last)
            std::snprintf(name, sizeof name, "SPEECH_E\\%s\\%s%d.WAV", f.folder, f.letter, sample - f.first + 1);
    return name;
}

}  // namespace vlm2
