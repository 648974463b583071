// The current host, the pacing of presentation and input service, and the
// program start and stop that read the host switches.
#include "platform/platform.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/game_dir.h"
#include "platform/host.h"
#include "platform/host/headless/headless_host.h"
#include "platform/platform_internal.h"
#include "platform/png_writer.h"
#include "platform/window_host.h"

namespace vlm2::platform {

namespace {

struct State {
    std::unique_ptr<Host> host;
    std::filesystem::path game_dir;
    std::filesystem::path disc_dir;
    std::string snapshot_name;
    std::vector<std::uint8_t> frame = std::vector<std::uint8_t>(SCREEN_WIDTH * SCREEN_HEIGHT);
    std::uint8_t dac[768] = {};
    // Whether `frame` was presented in a graphics mode, and the last frame
    // that was, kept once the display goes back to text mode.
    bool frame_in_graphics = false;
    bool have_graphics_frame = false;
    std::vector<std::uint8_t> graphics_frame = std::vector<std::uint8_t>(SCREEN_WIDTH * SCREEN_HEIGHT);
    std::uint8_t graphics_dac[768] = {};
    std::uint64_t frames = 0;
    // Whether the host was given a frame since it was installed: it is given
    // one again only when the picture or the palette changed.
    bool host_has_frame = false;
    std::int64_t last_present_us = -1;
    std::int64_t last_pump_us = -1;
    bool in_service = false;
    // The run of polls that found nothing changed: the change count and the
    // hundredth of the clock they saw, how many there were and when the run
    // began (-1: no run).
    std::uint64_t rest_changes = 0;
    std::int64_t rest_hundredth = -1;
    int rest_polls = 0;
    std::int64_t rest_since_us = -1;
    // Which clocks the run read: their next changes end a sleep.
    bool rest_read_retrace = false;
    bool rest_read_timer_chip = false;
};

// Counted by note_change on any thread; the host that is sleeping in a poll,
// for note_change to wake.
std::atomic<std::uint64_t> changes{0};
std::atomic<Host*> resting_host{nullptr};

// A poll sleeps after this many polls in a row that found nothing changed,
// when they came no further apart on average than REST_GAP_US: a loop that
// only waits. Work between polls (a load, a decode with its upkeep calls)
// spaces them further and never sleeps.
constexpr int REST_POLLS = 16;
constexpr std::int64_t REST_GAP_US = 4;

State& state() {
    static State s;
    return s;
}

void reset_services() {
    detail::reset_dpmi();
    detail::reset_vesa();
    detail::reset_mouse();
    detail::reset_keyboard();
    detail::reset_timer_chip();
    detail::reset_printer();
    detail::reset_dos();
    detail::reset_ail();
}

const char* env(const char* name) {
    const char* v = std::getenv(name);
    return (v && *v) ? v : nullptr;
}

// Writes the frame into the game directory; a failure is reported, never fatal.
void write_snapshot(const std::string& name, const DisplayFrame& frame) {
    std::string error;
    const std::filesystem::path out = state().game_dir / name;
    if (!write_png_indexed(out, frame, error))
        std::fprintf(stderr, "vlm2: snapshot %s: %s\n", out.c_str(), error.c_str());
}

// The input script's text, read whole but never past its bound; false with
// the reason (a directory, a file that cannot be read, one too long).
bool read_input_script(const char* path, std::string& text, std::string& error) {
    text.clear();
    std::error_code ec;
    std::ifstream in;
    if (!std::filesystem::is_directory(path, ec)) in.open(path, std::ios::binary);
    if (!in.is_open() || !in) {
        error = std::string("cannot read the input script ") + path;
        return false;
    }
    std::array<char, 65536> piece{};
    while (in.read(piece.data(), piece.size()) || in.gcount() > 0) {
        text.append(piece.data(), static_cast<std::size_t>(in.gcount()));
        if (text.size() > MAX_INPUT_SCRIPT_BYTES) {
            error = std::string("the input script ") + path + " is longer than " +
                    std::to_string(MAX_INPUT_SCRIPT_BYTES) + " bytes";
            text.clear();
            return false;
        }
    }
    if (in.bad()) {
        error = std::string("cannot read the input script ") + path;
        text.clear();
        return false;
    }
    return true;
}

}  // namespace

void install_host(std::unique_ptr<Host> host) {
    remove_host();
    State& s = state();
    s.host = std::move(host);
    s.frames = 0;
    s.host_has_frame = false;
    s.last_present_us = -1;
    s.last_pump_us = -1;
    s.rest_since_us = -1;
    std::fill(s.frame.begin(), s.frame.end(), 0);
    std::memset(s.dac, 0, sizeof s.dac);
    s.frame_in_graphics = false;
    s.have_graphics_frame = false;
    reset_services();
}

void remove_host() {
    State& s = state();
    if (!s.host) return;
    detail::shutdown_ail();
    s.host.reset();
}

Host* current_host() { return state().host.get(); }

void host_mouse_motion(int dx, int dy) {
    detail::note_change();
    detail::mouse_motion(dx, dy);
}
void host_mouse_button(int button, bool down) {
    detail::note_change();
    detail::mouse_button(button, down);
}
void host_key(std::uint16_t pc_key, bool down, bool repeat) {
    detail::note_change();
    detail::keyboard_key(pc_key, down, repeat);
}
void host_key_typed(std::uint16_t pc_key, std::u32string_view text, bool repeat) {
    detail::note_change();
    detail::keyboard_key_typed(pc_key, text, repeat);
}
void host_set_lock_keys(bool caps, bool num, bool scroll) {
    detail::note_change();
    detail::keyboard_set_locks(caps, num, scroll);
}
void host_release_all() {
    detail::note_change();
    detail::keyboard_release_all();
    detail::mouse_release_all();
}
void host_mix_audio(std::int16_t* out, int frames) { detail::ail_mix(out, frames); }
void host_virtual_time_passed(std::int64_t from_us, std::int64_t to_us) { detail::ail_timers_passed(from_us, to_us); }

void present_display() {
    State& s = state();
    if (!s.host) return;
    const bool graphics = detail::vesa_graphics_mode();
    if (s.frame_in_graphics && !graphics) {
        // Leaving graphics mode: keep its last picture for the snapshot.
        s.graphics_frame = s.frame;
        std::memcpy(s.graphics_dac, s.dac, sizeof s.dac);
        s.have_graphics_frame = true;
    }
    s.frame_in_graphics = graphics;
    DisplayFrame shown{s.frame.data(), s.dac};
    bool changed = detail::vesa_update_frame(s.frame.data(), shown.first_row, shown.last_row);
    if (std::memcmp(s.dac, detail::vesa_dac(), sizeof s.dac) != 0) {
        std::memcpy(s.dac, detail::vesa_dac(), sizeof s.dac);
        changed = true;
    }
    if (changed || !s.host_has_frame) {
        if (!s.host_has_frame) {
            shown.first_row = 0;
            shown.last_row = SCREEN_HEIGHT - 1;
        }
        s.host->present(shown);
        s.host_has_frame = true;
    }
    ++s.frames;
    s.last_present_us = s.host->now_us();
}

DisplayFrame last_presented_frame() { return DisplayFrame{state().frame.data(), state().dac}; }

DisplayFrame last_graphics_frame() {
    State& s = state();
    if (s.frame_in_graphics || !s.have_graphics_frame) return last_presented_frame();
    return DisplayFrame{s.graphics_frame.data(), s.graphics_dac};
}

void host_snapshot(const std::string& name) {
    if (!state().host) return;
    present_display();
    write_snapshot(name, last_presented_frame());
}
std::uint64_t presented_frame_count() { return state().frames; }

namespace detail {

bool is_plain_file_name(const std::string& name) {
    if (name.empty() || name == "." || name == ".." || name.size() > 255) return false;
    for (char c : name) {
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 32) return false;
    }
    return true;
}

std::int64_t now_us() {
    Host* h = state().host.get();
    return h ? h->now_us() : 0;
}

void clock_read(std::int64_t step_us) {
    State& s = state();
    Host* h = s.host.get();
    if (!h) return;
    if (step_us < CLOCK_STEP_TIME_OF_DAY) {
        if (step_us <= CLOCK_STEP_TIMER_CHIP)
            s.rest_read_timer_chip = true;
        else
            s.rest_read_retrace = true;
    }
    if (h->virtual_time()) {
        if (h->event_due()) {
            h->advance_us(0);
        } else {
            h->advance_us(step_us);
        }
    }
    service();
}

namespace {

// The next moment a poll could read something new without any event: a
// change of a clock reading.
std::int64_t next_reading_change_us(const State& s, std::int64_t now) {
    std::int64_t due = next_clock_change_us(now);
    if (s.rest_read_retrace) due = std::min(due, next_retrace_edge_us(now));
    // The interval timer's count gives milliseconds between the timer's callbacks.
    if (s.rest_read_timer_chip) due = std::min(due, now + 1000);
    return due;
}

// True when a present now would give the host nothing new.
bool display_unchanged(const State& s) {
    return s.host_has_frame && detail::vesa_graphics_mode() == s.frame_in_graphics &&
           std::memcmp(s.dac, detail::vesa_dac(), sizeof s.dac) == 0 && detail::vesa_frame_matches(s.frame.data());
}

// A real host's poll: when it ends a run of polls in a tight loop that found
// nothing changed, the host sleeps until the next event, wake or due moment,
// and the poll returns with what arrived pumped in. What the program reads
// is what it would have read spinning: the sleep ends no later than the next
// change of any reading. A frame falls due during the sleep too; when the
// display has not changed since the last one (nothing runs while the program
// sleeps), presenting it would show the host nothing new, so the sleep goes
// past its moment and it is counted as presented there.
void rest_if_idle(State& s, std::int64_t now) {
    const std::uint64_t seen = changes.load();
    const std::int64_t hundredth = (s.host->time_of_day_at_start_us() + now) / 10'000;
    if (s.rest_since_us < 0 || seen != s.rest_changes || hundredth != s.rest_hundredth) {
        s.rest_changes = seen;
        s.rest_hundredth = hundredth;
        s.rest_polls = 0;
        s.rest_since_us = now;
        s.rest_read_retrace = s.rest_read_timer_chip = false;
        return;
    }
    if (++s.rest_polls < REST_POLLS) return;
    const bool tight = now - s.rest_since_us <= s.rest_polls * REST_GAP_US;
    s.rest_polls = 0;
    s.rest_since_us = now;
    if (!tight) return;
    std::int64_t due = next_reading_change_us(s, now);
    s.rest_read_retrace = s.rest_read_timer_chip = false;
    const std::int64_t interval = s.host->present_interval_us();
    const std::int64_t last_present = s.last_present_us;
    int frames_passed = 0;
    if (last_present >= 0 && last_present + interval < due) {
        if (display_unchanged(s)) {
            while (last_present + (frames_passed + 1) * interval < due) ++frames_passed;
        } else {
            due = last_present + interval;
        }
    }
    resting_host.store(s.host.get());
    const bool arrived = changes.load() != seen || s.host->wait_until(due);
    resting_host.store(nullptr);
    const std::int64_t woke = s.host->now_us();
    // The unchanged frames whose moments came while it slept.
    for (int k = 1; k <= frames_passed && last_present + k * interval <= woke; ++k) {
        ++s.frames;
        s.last_present_us = last_present + k * interval;
    }
    // A wait that ended with nothing arrived leaves nothing to pump.
    if (arrived) s.host->pump();
    s.last_pump_us = woke;
    if (woke - s.last_present_us >= interval) present_display();
}

}  // namespace

void note_change() {
    changes.fetch_add(1);
    if (Host* h = resting_host.load()) h->wake();
}

void service() {
    State& s = state();
    if (!s.host || s.in_service) return;
    s.in_service = true;
    const std::int64_t now = s.host->now_us();
    // Real hosts are pumped at most every millisecond: input polls can come
    // in tight loops.
    if (s.host->virtual_time() || s.last_pump_us < 0 || now - s.last_pump_us >= 1000) {
        s.host->pump();
        s.last_pump_us = now;
    }
    if (s.last_present_us < 0 || now - s.last_present_us >= s.host->present_interval_us()) {
        present_display();
    }
    if (!s.host->virtual_time()) rest_if_idle(s, now);
    s.in_service = false;
}

}  // namespace detail

const std::filesystem::path& game_directory() { return state().game_dir; }
void set_game_directory(const std::filesystem::path& dir) { state().game_dir = dir; }
void set_disc_directory(const std::filesystem::path& dir) { state().disc_dir = dir; }
const std::filesystem::path& disc_directory() { return state().disc_dir.empty() ? state().game_dir : state().disc_dir; }

int start_platform(char edition_letter) {
    State& s = state();
    // Programs that end with exit() (the start-up failures) still write
    // their snapshot and close the window and the audio device.
    static const bool stop_at_exit = std::atexit(stop_platform) == 0;
    (void)stop_at_exit;
    std::string error;
    std::filesystem::path dir = choose_game_directory(edition_letter, error);
    if (dir.empty() || !fill_game_directory(dir, find_generated_data(edition_letter), error)) {
        std::fprintf(stderr, "vlm2: no game directory: %s\n", error.c_str());
        return 3;
    }
    set_game_directory(dir);

    s.snapshot_name.clear();
    if (const char* snap = env("VLM2_SNAPSHOT")) {
        if (!detail::is_plain_file_name(snap)) {
            std::fprintf(stderr, "vlm2: VLM2_SNAPSHOT must be a plain file name, not \"%s\"\n", snap);
            return 3;
        }
        s.snapshot_name = snap;
    }

    const char* host_name = env("VLM2_HOST");
    if (host_name && std::strcmp(host_name, "headless") == 0) {
        HeadlessConfig config;
        config.hold_first_keys = true;
        config.end_when_used_up = true;
        if (const char* clock = env("VLM2_CLOCK")) {
            if (!parse_clock_reading(clock, config.time_of_day_us)) {
                std::fprintf(stderr, "vlm2: VLM2_CLOCK must be a time of day HH:MM:SS, not \"%s\"\n", clock);
                return 3;
            }
        }
        if (const char* input = env("VLM2_INPUT")) {
            if (!read_input_script(input, config.script, error)) {
                std::fprintf(stderr, "vlm2: %s\n", error.c_str());
                return 5;
            }
        }
        auto host = std::make_unique<HeadlessHost>(config);
        if (!host->script_error().empty()) {
            std::fprintf(stderr, "vlm2: input script: %s\n", host->script_error().c_str());
            return 5;
        }
        install_host(std::move(host));
        return 0;
    }
    if (host_name && std::strcmp(host_name, "sdl") != 0) {
        std::fprintf(stderr, "vlm2: unknown VLM2_HOST \"%s\" (headless or sdl)\n", host_name);
        return 3;
    }
    std::unique_ptr<Host> host = window_host_seam->open(error);
    if (!host) {
        std::fprintf(stderr, "vlm2: %s\n", error.c_str());
        return 4;
    }
    install_host(std::move(host));
    return 0;
}

void stop_platform() {
    State& s = state();
    if (s.host && !s.snapshot_name.empty()) {
        // The display as it stands at the end, or, when the program has gone
        // back to text mode, the last picture it showed in graphics.
        present_display();
        write_snapshot(s.snapshot_name, last_graphics_frame());
    }
    remove_host();
}

}  // namespace vlm2::platform
