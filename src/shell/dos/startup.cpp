// Start-up in the order the machine needs it: DOS version, VESA, the disc
// configuration, the display mode, the mouse, the buffers, the pointer, the
// clock, sound, the random seed and the palettes. Then the fonts and the
// shutdown (the program's outer loop is top/game_main.cpp).
#include "shell/dos/startup.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <memory>
#include <new>
#include <string>

#include "platform/dos.h"
#include "platform/mouse.h"
#include "records/random.h"
#include "setup/load_file.h"
#include "shell/dos/clock.h"
#include "shell/dos/fonts.h"
#include "shell/dos/input.h"
#include "shell/dos/palette.h"
#include "shell/dos/pointer.h"
#include "shell/dos/screen.h"
#include "shell/dos/sound.h"
#include "shell/dos/sprites.h"

namespace vlm2 {

bool videos_from_hard_disk = false;
bool videos_off = false;
bool video_display_usable = true;

namespace {

// Owns the large allocations. The screen code and the pointer's sprite headers hold only raw
// pointers into them, so a reset here has to be followed by telling those users.
struct Buffers {
    std::unique_ptr<uint8_t[]> a, b, pointer, picture, work, sprites;
};
Buffers buffers;

class PlatformStartUpServices final : public StartUpServices {
public:
    platform::DosVersion dos_version() override { return platform::dos_version(); }
    platform::MouseReset mouse_reset() override { return platform::mouse_reset(); }
    // With the platform's own services, only a real std::bad_alloc makes an allocation fail.
    bool refuses_memory(int) override { return false; }
};
constinit PlatformStartUpServices platform_services;

// Allocates a cleared buffer; null when it fails or the start-up services refuse this code.
std::unique_ptr<uint8_t[]> allocate(std::size_t bytes, int code) {
    // The code identifies the buffer: a replaced service can refuse one allocation by it, and
    // memory_failure prints the same number.
    if (start_up_services_seam->refuses_memory(code)) return nullptr;
    try {
        // make_unique value-initialises the array, so the bytes start at zero.
        return std::make_unique<uint8_t[]>(bytes);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

// Hands the screen code the present pointers, null for buffers not allocated. Call it after every
// change to a, b or picture, or the screen code keeps an address that has been freed.
void attach_buffers() { set_screen_buffers(buffers.a.get(), buffers.b.get(), buffers.picture.get()); }

// The clean-up of a failure after the mode switch: everything allocated so
// far goes, the sound layer stops and the display returns to text mode.
void release_for_failure() {
    // Works at any stage, since resetting an empty pointer does nothing. This call attaches while
    // a and b may still be alive, so a second attach is needed after they are reset.
    free_work_buffers();
    buffers.a.reset();
    buffers.b.reset();
    buffers.pointer.reset();
    attach_buffers();
    sound_shutdown();
    restore_text_mode();
}

int memory_failure(int code) {
    // The clean-up comes first because it returns the display to text mode, where the message can
    // be read.
    release_for_failure();
    std::printf("Not enough memory code:%d\r\n", code);
    std::fflush(stdout);
    // Codes 1 to 4 end the program with 255, codes 6 and 7 with 254.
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
    // An empty span stands for a buffer not allocated or already freed, so callers can test the
    // span itself.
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

// The same answer for every drive and error: the DOS call fails and returns to its caller instead
// of stopping at the system's prompt.
int critical_error_handler(int, int) { return platform::CRITICAL_FAIL; }

int init_mouse() {
    const platform::MouseReset reset = start_up_services_seam->mouse_reset();
    // Returns before any setting is sent, as there is no driver to take it.
    if (reset.status != platform::MOUSE_INSTALLED) return 1;
    platform::mouse_set_horizontal_range(0, 639);
    platform::mouse_set_vertical_range(0, 479);
    platform::mouse_set_position(320, 240);
    platform::mouse_set_mickey_ratio(16, 16);
    platform::mouse_set_double_speed_threshold(100);
    PointerState& p = pointer_state();
    // The pointer state gets the same centre position as the driver, so the two agree from the
    // start.
    p.x = p.mouse_x = 320;
    p.y = p.mouse_y = 240;
    return 0;
}

// Allocates in the order of codes 4, 6 and 7. On a failure memory_failure also frees the two
// screen buffers and the pointer sheet, so the caller has only to pass the exit code on.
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
    // The picture buffer is gone, so the screen code must be given its null pointer.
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

    // Noted before anything in the run makes the disc drive current.
    start_drive = platform::dos_current_drive();

    const platform::DosVersion v = start_up_services_seam->dos_version();
    // Compares major, then minor: 3.20 is refused, while 3.30 and 4.0 pass.
    if (v.major < 3 || (v.major == 3 && v.minor < 30)) {
        std::printf("You must have DOS 3.30\r\n");
        std::fflush(stdout);
        return 2;
    }

    // Up to the switch to graphics, a failure can print and return directly: the display is still
    // in text mode and no buffer has been allocated.
    if (const int code = init_vesa(); code != 0) {
        std::printf("Setup VESA mode failure -- error code %d\n", code);
        std::fflush(stdout);
        return 255;
    }

    uint8_t letter = 0;
    {
        const int h = platform::dos_open("cd.cfg", platform::DOS_READ);
        // A failed open gives -1, so a missing file and a short read meet in the one test below.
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

    // hdanims takes precedence: noanims is looked for only without it. With hdanims present but
    // vlmtroph.smk absent, the videos are turned off rather than read from the disc.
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

    // The display is in graphics mode now, so text mode has to return before the message. No
    // buffers exist yet, so that is the whole clean-up.
    if (init_mouse() != 0) {
        restore_text_mode();
        std::printf("error -- Mouse NOT installed...\n");
        std::fflush(stdout);
        return 1;
    }

    platform::dos_set_critical_error_handler(critical_error_handler);

    // From here each failed allocation goes through memory_failure, which undoes the steps taken
    // so far.
    buffers.a = allocate(SCREEN_BYTES, 1);
    if (!buffers.a) return memory_failure(1);
    buffers.b = allocate(SCREEN_BYTES, 2);
    if (!buffers.b) return memory_failure(2);
    attach_buffers();

    buffers.pointer = allocate(POINTER_SHEET_BYTES, 3);
    if (!buffers.pointer) return memory_failure(3);
    load_file("pointer.spr", std::as_writable_bytes(pointer_sheet()));
    // Must follow the load, and the headers then point into the pointer buffer, which has to
    // outlive their use.
    init_sprite_set(pointer_sprite_set(), pointer_sheet());
    pointer_state().shape = POINTER_ARROW;

    reset_clock();
    // Reads videos_off, so the marker files must have been checked by now.
    video_init();
    set_draw_target(0);
    seed_random_from_clock(read_time_of_day);
    set_clip_rect(0, 0, 639, 479);

    // The message is already printed and everything released when this is not 0.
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
    // Drops the selected set, whose headers may still point into the sheets just freed.
    select_sprite_set({});
    sound_shutdown();
    restore_text_mode();
}

// Stops at the first font that fails, leaving the earlier ones loaded and newfont not selected.
// The name returned belongs to the descriptor.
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

}  // namespace vlm2
