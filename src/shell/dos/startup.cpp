// Start-up in the order the machine needs it: DOS version, VESA, the disc
// configuration, the display mode, the mouse, the buffers, the pointer, the
// clock, sound, the random seed and the palettes. Then the fonts, the
// interface sprites, the outer loop, and the shutdown.
#include "shell/dos/startup.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <memory>
#include <new>
#include <string>

#include "common/fixed_text.h"
#include "common/pointer_upkeep.h"
#include "front_end/front_end.h"
#include "front_end/save_load_screens.h"
#include "platform/dos.h"
#include "platform/host.h"
#include "platform/mouse.h"
#include "records/club_records.h"
#include "records/manager_slot.h"
#include "records/random.h"
#include "records/world.h"
#include "season/new_game.h"
#include "setup/game_file_checks.h"
#include "setup/history_files.h"
#include "setup/load_file.h"
#include "setup/save_blocks.h"
#include "setup/saved_game.h"
#include "shell/dos/clock.h"
#include "shell/dos/fonts.h"
#include "shell/dos/input.h"
#include "shell/dos/palette.h"
#include "shell/dos/pointer.h"
#include "shell/dos/screen.h"
#include "shell/dos/sound.h"
#include "shell/dos/sprites.h"
#include "shell/toolkit/choice_dialogs.h"
#include "shell/toolkit/screen_codes.h"
#include "top/desk.h"
#include "top/screen_dialogs.h"

namespace vlm2 {

bool videos_from_hard_disk = false;
bool videos_off = false;
bool video_display_usable = true;

namespace {

struct Buffers {
    std::unique_ptr<uint8_t[]> a, b, pointer, picture, work, sprites;
};
Buffers buffers;

class PlatformStartUpServices final : public StartUpServices {
public:
    platform::DosVersion dos_version() override { return platform::dos_version(); }
    platform::MouseReset mouse_reset() override { return platform::mouse_reset(); }
    bool refuses_memory(int) override { return false; }
};
constinit PlatformStartUpServices platform_services;

// Allocates a cleared buffer; null when it fails or the start-up services refuse this code.
std::unique_ptr<uint8_t[]> allocate(std::size_t bytes, int code) {
    if (start_up_services_seam->refuses_memory(code)) return nullptr;
    try {
        return std::make_unique<uint8_t[]>(bytes);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void attach_buffers() { set_screen_buffers(buffers.a.get(), buffers.b.get(), buffers.picture.get()); }

// The clean-up of a failure after the mode switch: everything allocated so
// far goes, the sound layer stops and the display returns to text mode.
void release_for_failure() {
    free_work_buffers();
    buffers.a.reset();
    buffers.b.reset();
    buffers.pointer.reset();
    attach_buffers();
    sound_shutdown();
    restore_text_mode();
}

int memory_failure(int code) {
    release_for_failure();
    std::printf("Not enough memory code:%d\r\n", code);
    std::fflush(stdout);
    return code >= 6 ? 254 : 255;
}

bool file_exists(const char* name) {
    const int h = platform::dos_open(name, platform::DOS_READ);
    if (h < 0) return false;
    platform::dos_close(h);
    return true;
}

TimeOfDay read_time_of_day() {
    const platform::DosTime t = platform::dos_get_time();
    return {t.hour, t.minute, t.second, t.hundredths};
}

}  // namespace

std::span<uint8_t> work_buffer() {
    return buffers.work ? std::span(buffers.work.get(), WORK_BUFFER_BYTES) : std::span<uint8_t>();
}
std::span<uint8_t> sprite_buffer() {
    return buffers.sprites ? std::span(buffers.sprites.get(), TOOLS_SHEET_BYTES) : std::span<uint8_t>();
}
std::span<uint8_t> pointer_sheet() {
    return buffers.pointer ? std::span(buffers.pointer.get(), POINTER_SHEET_BYTES) : std::span<uint8_t>();
}

StartUpServices& platform_start_up_services() { return platform_services; }
constinit Seam<StartUpServices> start_up_services_seam{platform_services};

int critical_error_handler(int, int) { return platform::CRITICAL_FAIL; }

int init_mouse() {
    const platform::MouseReset reset = start_up_services_seam->mouse_reset();
    if (reset.status != platform::MOUSE_INSTALLED) return 1;
    platform::mouse_set_horizontal_range(0, 639);
    platform::mouse_set_vertical_range(0, 479);
    platform::mouse_set_position(320, 240);
    platform::mouse_set_mickey_ratio(16, 16);
    platform::mouse_set_double_speed_threshold(100);
    PointerState& p = pointer_state();
    p.x = p.mouse_x = 320;
    p.y = p.mouse_y = 240;
    return 0;
}

int allocate_work_buffers() {
    buffers.picture = allocate(SCREEN_BYTES, 4);
    if (!buffers.picture) return memory_failure(4);
    attach_buffers();
    // The player table is the world's own table, which lives for the whole run.
    buffers.work = allocate(WORK_BUFFER_BYTES, 6);
    if (!buffers.work) return memory_failure(6);
    buffers.sprites = allocate(TOOLS_SHEET_BYTES, 7);
    if (!buffers.sprites) return memory_failure(7);
    load_palette_file();
    return 0;
}

void free_work_buffers() {
    buffers.picture.reset();
    buffers.work.reset();
    buffers.sprites.reset();
    attach_buffers();
}

int start_up() {
    // A fresh run's state.
    reset_pointer();
    palette_state() = PaletteState{};
    clock_state() = ClockState{0, 0, 0, 3, 0};
    music_on = effects_on = speech_on = 1;
    videos_from_hard_disk = videos_off = in_game = false;
    disc_drive_letter = 'A';

    start_drive = platform::dos_current_drive();

    const platform::DosVersion v = start_up_services_seam->dos_version();
    if (v.major < 3 || (v.major == 3 && v.minor < 30)) {
        std::printf("You must have DOS 3.30\r\n");
        std::fflush(stdout);
        return 2;
    }

    if (const int code = init_vesa(); code != 0) {
        std::printf("Setup VESA mode failure -- error code %d\n", code);
        std::fflush(stdout);
        return 255;
    }

    uint8_t letter = 0;
    {
        const int h = platform::dos_open("cd.cfg", platform::DOS_READ);
        const int32_t got = h >= 0 ? platform::dos_read(h, &letter, 1) : -1;
        if (h >= 0) platform::dos_close(h);
        // An empty file, or one whose first byte is no letter, names no
        // drive: it counts as missing.
        if (got != 1 || std::isalpha(letter) == 0) {
            std::printf("No CD Config found.\n");
            std::fflush(stdout);
            return 255;
        }
    }

    if (file_exists("hdanims")) {
        if (file_exists("vlmtroph.smk"))
            videos_from_hard_disk = true;
        else
            videos_off = true;
    } else if (file_exists("noanims")) {
        videos_off = true;
    }

    disc_drive_letter = static_cast<uint8_t>(std::toupper(letter));

    set_graphics_mode();

    if (init_mouse() != 0) {
        restore_text_mode();
        std::printf("error -- Mouse NOT installed...\n");
        std::fflush(stdout);
        return 1;
    }

    platform::dos_set_critical_error_handler(critical_error_handler);

    buffers.a = allocate(SCREEN_BYTES, 1);
    if (!buffers.a) return memory_failure(1);
    buffers.b = allocate(SCREEN_BYTES, 2);
    if (!buffers.b) return memory_failure(2);
    attach_buffers();

    buffers.pointer = allocate(POINTER_SHEET_BYTES, 3);
    if (!buffers.pointer) return memory_failure(3);
    load_file("pointer.spr", std::as_writable_bytes(pointer_sheet()));
    init_sprite_set(pointer_sprite_set(), pointer_sheet());
    pointer_state().shape = POINTER_ARROW;

    reset_clock();
    video_init();
    set_draw_target(0);
    seed_random_from_clock(read_time_of_day);
    set_clip_rect(0, 0, 639, 479);

    if (const int rc = allocate_work_buffers(); rc != 0) return rc;

    pointer_show_nested();
    return 0;
}

void shut_down() {
    free_work_buffers();
    buffers.a.reset();
    buffers.b.reset();
    buffers.pointer.reset();
    attach_buffers();
    select_sprite_set({});
    sound_shutdown();
    restore_text_mode();
}

const char* load_fonts() {
    FontDescriptor* order[] = {&newfont, &smallfnt, &bigfont, &titlefnt, &newfont8};
    for (FontDescriptor* f : order)
        if (!load_font(*f)) return f->file_name;
    select_font(&newfont);
    return nullptr;
}

void free_fonts() {
    FontDescriptor* order[] = {&titlefnt, &newfont, &newfont8, &bigfont, &smallfnt};
    for (FontDescriptor* f : order) free_font(*f);
}

// A quit request: the Save Game screen; after a save made there, Continue
// (back to the main screen), Restart (the front end) or Quit. A save that
// fails has told the user so; the Save Game screen comes back, so the game
// is never left unsaved by mistake.
void run_quit_request() {
    DeskState& desk = desk_state();
    while (desk.room == ROOM_QUIT) {
        if (show_save_game_screen() == 0) return;
        if (save_game() == 0) continue;
        if (desk.room != ROOM_QUIT) return;
        switch (ask_continue_restart_quit()) {
            case QuitChoice::Continue:
                desk.room = ROOM_MAIN;
                desk.hotspot = 0;
                desk.drawn_room = -1;
                return;
            case QuitChoice::Restart:
                desk.room = ROOM_FRONT_END;
                return;
            case QuitChoice::Quit:
                return;
        }
    }
}

int game_main() {
    install_game_seams();
    if (const int rc = start_up(); rc != 0) {
        remove_game_seams();
        return rc;
    }
    fade_to_black();

    const char* failed_font = load_fonts();
    std::string bad_file;
    if (!failed_font) {
        // No pointer upkeep inside the checks' loads: see check_game_files.
        const ScopedSeam<PointerUpkeep> quiet(pointer_upkeep_seam, no_pointer_upkeep);
        bad_file = check_game_files();
    }
    bool seams_forgotten = false;
    if (!failed_font && bad_file.empty()) {
        check_game_videos();
        load_sprite_sheet("tools.bit", tools_sprite_set(), sprite_buffer());
        // From here on the dialogs draw on the screen instead of answering
        // silently; a seam start-up forgot is a fault of the program, named
        // before anything is played.
        install_screen_dialogs();
        seams_forgotten = !verify_game_seams();
    }
    // A headless run whose input script is used up ends inside whatever
    // screen is waiting: it leaves the game as a quit does, saving nothing.
    bool run_ended = false;
    if (!failed_font && bad_file.empty() && !seams_forgotten) {
        try {
            play_video("vlm_inte.smk");

            for (;;) {
                in_game = false;
                start_music(0);
                pointer_hide_nested();
                fade_to_black();
                select_palette(6);
                const int front = run_front_end();
                if (front != FRONT_END_GAME) {
                    if (front == FRONT_END_DAMAGED_FILE) bad_file = std::string(front_end_damaged_file());
                    fade_to_black();
                    stop_music();
                    break;
                }
                // The desk until the game ends (back to the front end) or a quit
                // is asked for, which passes through the Save Game screen.
                in_game = true;
                desk_state() = DeskState{};
                do {
                    run_desk_loop();
                    if (desk_state().room == ROOM_QUIT) run_quit_request();
                } while (desk_state().room != ROOM_FRONT_END && desk_state().room != ROOM_QUIT);
                in_game = false;
                fade_to_black();
                stop_music();
                if (desk_state().room == ROOM_QUIT) break;
            }
        } catch (const platform::RunEnded&) {
            in_game = false;
            run_ended = true;
        }
    }

    // The season's temporary history files never outlive the program.
    delete_temp_files();
    free_fonts();
    shut_down();
    remove_game_seams();
    if (failed_font) {
        // A missing font is a missing file like cd.cfg: say which, end with its code.
        std::printf("Cannot load font %s\n", failed_font);
        std::fflush(stdout);
        return 255;
    }
    if (!bad_file.empty()) {
        // The same for every other data file: which one, and what is wrong.
        std::printf("Cannot load game file %s\n", bad_file.c_str());
        std::fflush(stdout);
        return GAME_FILE_DAMAGED_EXIT;
    }
    if (seams_forgotten) return SEAM_LEFT_ON_DEFAULT_EXIT;
    return run_ended ? platform::SCRIPT_USED_UP_EXIT : 0;
}

}  // namespace vlm2
