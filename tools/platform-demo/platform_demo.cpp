// platform-demo: shows the platform layer working the way the game uses it.
// It sets up the display through the VESA BIOS, draws a test picture through
// the 64 KB bank window, moves a pointer with the mouse (drawn straight on
// the display, its background saved and restored), echoes keys to standard
// output and plays a 440 Hz tone through a double-buffered sample. Esc ends it.
//
//   platform-demo [--seconds S] [--frames N] [--ready FILE]
//
// --seconds and --frames end it after that long or that many presented
// frames; --ready writes FILE once the first picture is on the screen. The
// host switches (VLM2_HOST, VLM2_INPUT, VLM2_SNAPSHOT, VLM2_DIR) work as in
// the game.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/ail.h"
#include "platform/bios.h"
#include "platform/dos.h"
#include "platform/dpmi.h"
#include "platform/host.h"
#include "platform/host/sdl/sdl_host.h"
#include "platform/mouse.h"
#include "platform/platform.h"
#include "platform/ports.h"
#include "platform/vesa.h"

namespace vp = vlm2::platform;

namespace {

constexpr int POINTER = 9;  // the pointer is a 9 x 9 cross
constexpr std::uint8_t WHITE = 255;

struct Screen {
    std::uint32_t step = 65536;  // window granularity in bytes
    std::uint8_t* window = nullptr;
    int bank = -1;

    void select(int b) {
        if (b == bank) return;
        vp::RealModeRegisters r{};
        r.eax = 0x4F05;
        r.edx = static_cast<std::uint32_t>(b);
        vp::dpmi_simulate_real_mode_interrupt(0x10, r);
        bank = b;
    }
    std::uint8_t* at(int x, int y) {
        const std::uint32_t linear = static_cast<std::uint32_t>(y) * 640 + static_cast<std::uint32_t>(x);
        select(static_cast<int>(linear / step));
        return window + linear % step;
    }
};

// The display set-up of the game's start: VBE controller and mode
// information through a DOS block, then mode 0x101.
bool init_display(Screen& screen) {
    std::uint16_t segment, selector;
    if (!vp::dpmi_allocate_dos_memory(4096, segment, selector)) return false;
    vp::RealModeRegisters r{};
    r.eax = 0x4F01;
    r.ecx = 0x101;
    r.es = segment;
    if (!vp::dpmi_simulate_real_mode_interrupt(0x10, r) || (r.eax & 0xFFFF) != vp::VBE_SUCCESS) return false;
    vp::VbeModeInfo mode;
    std::memcpy(&mode, vp::dpmi_linear_pointer(std::uint32_t{segment} << 4, sizeof mode), sizeof mode);
    vp::dpmi_free_dos_memory(selector);
    screen.step = mode.granularity_kb * 1024u;
    screen.window = vp::dpmi_linear_pointer(std::uint32_t{mode.window_a_segment} << 4, 65536);
    r = {};
    r.eax = 0x4F02;
    r.ebx = 0x101;
    return vp::dpmi_simulate_real_mode_interrupt(0x10, r) && (r.eax & 0xFFFF) == vp::VBE_SUCCESS && screen.window;
}

// 16 x 16 blocks of 40 x 30 pixels, block index = colour; a white frame.
void draw_test_picture(Screen& screen) {
    std::vector<std::uint8_t> picture(640 * 480);
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            std::uint8_t c = static_cast<std::uint8_t>((y / 30) * 16 + x / 40);
            if (c == WHITE) c = 0;
            if (x == 0 || y == 0 || x == 639 || y == 479) c = WHITE;
            picture[static_cast<std::size_t>(y) * 640 + x] = c;
        }
    }
    for (std::uint32_t done = 0, b = 0; done < picture.size(); done += screen.step, ++b) {
        screen.select(static_cast<int>(b));
        std::memcpy(screen.window, picture.data() + done, std::min<std::size_t>(screen.step, picture.size() - done));
    }
    std::uint8_t palette[768];
    for (int i = 0; i < 256; ++i) {
        palette[i * 3] = static_cast<std::uint8_t>((i & 15) * 4 + 3);
        palette[i * 3 + 1] = static_cast<std::uint8_t>((i >> 4) * 4 + 3);
        palette[i * 3 + 2] = 32;
    }
    std::memset(palette, 0, 3);
    std::memset(palette + WHITE * 3, 63, 3);
    vp::port_out(0x3C6, 0xFF);
    vp::port_out(0x3C8, 0);
    for (int i = 0; i < 768; ++i) vp::port_out(0x3C9, palette[i]);
}

struct Pointer {
    int x = 320, y = 240;
    std::uint8_t saved[POINTER][POINTER] = {};
    bool shown = false;

    void hide(Screen& s) {
        if (!shown) return;
        for (int j = 0; j < POINTER; ++j) {
            for (int i = 0; i < POINTER; ++i) {
                const int px = x - POINTER / 2 + i, py = y - POINTER / 2 + j;
                if (px >= 0 && px < 640 && py >= 0 && py < 480) *s.at(px, py) = saved[j][i];
            }
        }
        shown = false;
    }
    void show(Screen& s) {
        for (int j = 0; j < POINTER; ++j) {
            for (int i = 0; i < POINTER; ++i) {
                const int px = x - POINTER / 2 + i, py = y - POINTER / 2 + j;
                if (px < 0 || px >= 640 || py < 0 || py >= 480) continue;
                std::uint8_t* p = s.at(px, py);
                saved[j][i] = *p;
                if (i == POINTER / 2 || j == POINTER / 2) *p = WHITE;
            }
        }
        shown = true;
    }
};

// A 440 Hz tone streamed in two halves of a twentieth of a second.
struct Tone {
    vp::Sample* sample = nullptr;
    std::vector<std::uint8_t> half[2];
    double phase = 0;

    void fill(std::vector<std::uint8_t>& buf) {
        for (std::uint8_t& b : buf) {
            b = static_cast<std::uint8_t>(128 + 40 * std::sin(phase));
            phase += 2 * M_PI * 440 / 22050;
        }
    }
    void feed() {
        if (!sample) return;
        const std::int32_t n = vp::AIL_sample_buffer_ready(sample);
        if (n < 0) return;
        fill(half[n]);
        vp::AIL_load_sample_buffer(sample, static_cast<std::uint32_t>(n), half[n].data(),
                                   static_cast<std::uint32_t>(half[n].size()));
    }
};

}  // namespace

int main(int argc, char** argv) {
    vp::use_sdl_host();
    double seconds = 0;
    long frames = 0;
    std::string ready;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--seconds" && i + 1 < argc) {
            seconds = std::atof(argv[++i]);
        } else if (a == "--frames" && i + 1 < argc) {
            frames = std::atol(argv[++i]);
        } else if (a == "--ready" && i + 1 < argc) {
            ready = argv[++i];
        } else {
            std::fprintf(stderr, "usage: platform-demo [--seconds S] [--frames N] [--ready FILE]\n");
            return 2;
        }
    }
    // The demo reads no game data: without VLM2_DIR it runs in a scratch
    // directory, not in a player's game directory.
    std::string scratch;
    if (!std::getenv("VLM2_DIR") || !*std::getenv("VLM2_DIR")) {
        char name[] = "/tmp/vlm2-demo-XXXXXX";
        if (!mkdtemp(name)) {
            std::perror("platform-demo: mkdtemp");
            return 1;
        }
        scratch = name;
        setenv("VLM2_DIR", name, 1);
    }
    const bool snapshot = std::getenv("VLM2_SNAPSHOT") && *std::getenv("VLM2_SNAPSHOT");
    auto remove_scratch = [&] {
        if (scratch.empty()) return;
        if (snapshot) {
            std::printf("platform-demo: snapshot in %s\n", scratch.c_str());
        } else {
            std::filesystem::remove_all(scratch);
        }
    };
    if (const int rc = vp::start_platform('e'); rc != 0) {
        remove_scratch();
        return rc;
    }
    vp::Host* host = vp::current_host();
    std::printf("platform-demo: host %s\n", host->name());

    Screen screen;
    if (!init_display(screen)) {
        std::fprintf(stderr, "platform-demo: VESA mode 0x101 could not be set\n");
        vp::stop_platform();
        remove_scratch();
        return 1;
    }
    draw_test_picture(screen);
    vp::mouse_reset();
    vp::mouse_set_horizontal_range(0, 639);
    vp::mouse_set_vertical_range(0, 479);
    vp::mouse_set_position(320, 240);
    vp::mouse_set_mickey_ratio(16, 16);
    Pointer pointer;
    pointer.show(screen);

    Tone tone;
    vp::AIL_startup();
    vp::AIL_set_preference(vp::DIG_OUTPUT_RATE_PREFERENCE, 22050);
    vp::DigitalDriver* driver = nullptr;
    if (vp::AIL_install_DIG_INI(&driver) == 0) {
        tone.sample = vp::AIL_allocate_sample_handle(driver);
        vp::AIL_init_sample(tone.sample);
        vp::AIL_set_sample_playback_rate(tone.sample, 22050);
        vp::AIL_set_sample_volume(tone.sample, 90);
        tone.half[0].resize(1103);
        tone.half[1].resize(1103);
        std::printf("platform-demo: playing a 440 Hz tone\n");
    } else {
        std::printf("platform-demo: no audio device, running silent\n");
    }
    std::fflush(stdout);

    vp::present_display();
    if (!ready.empty()) {
        if (std::FILE* f = std::fopen(ready.c_str(), "w")) std::fclose(f);
    }
    const std::uint64_t first_frame = vp::presented_frame_count();
    const std::int32_t start = vp::dos_time_hundredths();
    bool running = true;
    int rc = 0;
    try {
        while (running) {
            // As the game polls: the press count first, then the motion.
            const int presses = vp::mouse_button_presses(vp::MOUSE_LEFT).count;
            const vp::MouseMotion m = vp::mouse_read_motion();
            if (m.dx || m.dy) {
                pointer.hide(screen);
                pointer.x = std::clamp(pointer.x + m.dx, 0, 639);
                pointer.y = std::clamp(pointer.y + m.dy, 0, 479);
                pointer.show(screen);
            }
            if (presses > 0) {
                std::printf("click %d %d\n", pointer.x, pointer.y);
            }
            std::uint16_t key = 0;
            while (running && vp::bios_key_available(&key)) {
                key = vp::bios_read_key();
                std::printf("key scan=%02X ascii=%02X\n", key >> 8, key & 0xFF);
                if (key == 0x011B) running = false;
            }
            std::fflush(stdout);
            tone.feed();
            std::int32_t elapsed = vp::dos_time_hundredths() - start;
            if (elapsed < 0) elapsed += 8'640'000;
            if (seconds > 0 && elapsed >= seconds * 100) running = false;
            if (frames > 0 && vp::presented_frame_count() - first_frame >= static_cast<std::uint64_t>(frames))
                running = false;
            if (!host->virtual_time()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    } catch (const vp::RunEnded& end) {
        rc = end.exit_code;  // a headless script used up before Esc
    }
    vp::AIL_shutdown();
    vp::stop_platform();
    remove_scratch();
    return rc;
}
