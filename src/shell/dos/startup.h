// The program's start-up and shutdown: the platform checks, the large
// buffers, the configuration files, the fonts and the videos. Every failure
// prints its message to the text console and gives the program's exit code
// back; the program itself, with its outer loop, is top/game_main.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "common/seam.h"
#include "platform/dos.h"
#include "platform/mouse.h"
#include "season/game_flags.h"
#include "setup/media_files.h"

namespace vlm2 {

inline constexpr std::size_t WORK_BUFFER_BYTES = 770'000;

// Start-up state, program-wide.
extern bool videos_from_hard_disk;
extern bool videos_off;
extern bool video_display_usable;

std::span<uint8_t> work_buffer();
std::span<uint8_t> sprite_buffer();
std::span<uint8_t> pointer_sheet();

// The platform services start-up asks; tests replace them to play an old
// DOS, a machine without a mouse driver or one that runs out of memory.
class StartUpServices {
public:
    virtual ~StartUpServices() = default;
    virtual platform::DosVersion dos_version() = 0;
    virtual platform::MouseReset mouse_reset() = 0;
    // Whether the allocation of the large buffer with this code is refused
    // (the machine has no memory left for it).
    virtual bool refuses_memory(int code) = 0;
};
// The platform's own: its DOS version, its mouse driver, every allocation tried.
StartUpServices& platform_start_up_services();
extern Seam<StartUpServices> start_up_services_seam;

// The platform start-up; 0, or the exit code after its message was printed.
int start_up();
int init_mouse();             // 0, or 1 when no mouse driver answers
int allocate_work_buffers();  // 0, or the exit code after its message
void free_work_buffers();
int critical_error_handler(int drive, int error);
void shut_down();
// Loads the five fonts in order; null when all loaded, else the one that failed.
const char* load_fonts();
void free_fonts();

// Videos (videos.cpp): whether they can be shown, decided once at start-up
// (which also starts the sound layer), and one video played centred on the
// black screen until it ends or a key or click ends it.
void video_init();
void play_video(const char* name);
// The game's five videos, each opened once at start-up (unless the videos
// are off): one the player refuses is named on stderr, and plays nothing
// when its turn comes (it is opened, and checked, again then).
inline constexpr const char* GAME_VIDEOS[] = {"vlm_inte.smk", "vlmsace.smk", "vlmtroph.smk", "vlmprome.smk",
                                              "vlmrele.smk"};
void check_game_videos();
// The line on stderr for a video the player refused: "Cannot play video
// PATH: WHY; it is left out", once per path from start-up on.
void report_damaged_video(std::string_view path, std::string_view why);

}  // namespace vlm2
