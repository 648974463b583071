// The headless host: virtual time, scripted input, captured sound.
#include "platform/host/headless/headless_host.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "platform/bios.h"
#include "platform/platform.h"
#include "platform/platform_internal.h"

namespace vlm2::platform {

namespace {
constexpr std::size_t MAX_AUDIO_SAMPLES = 1u << 22;

// The two digits at `at` as a number no greater than `most`, else -1.
int two_digits(std::string_view text, std::size_t at, int most) {
    const char a = text[at], b = text[at + 1];
    if (a < '0' || a > '9' || b < '0' || b > '9') return -1;
    const int n = (a - '0') * 10 + (b - '0');
    return n <= most ? n : -1;
}
}  // namespace

bool parse_clock_reading(std::string_view text, std::int64_t& us) {
    if (text.size() != 8 || text[2] != ':' || text[5] != ':') return false;
    const int hours = two_digits(text, 0, 23), minutes = two_digits(text, 3, 59), seconds = two_digits(text, 6, 59);
    if (hours < 0 || minutes < 0 || seconds < 0) return false;
    us = ((hours * 60LL + minutes) * 60 + seconds) * 1'000'000;
    return true;
}

HeadlessHost::HeadlessHost(const HeadlessConfig& config)
    : start_time_of_day_us_(config.time_of_day_us), audio_device_(config.audio) {
    if (!config.script.empty()) add_script(config.script, script_error_);
    end_when_used_up_ = config.end_when_used_up;
    if (config.hold_first_keys) {
        std::vector<ScriptEvent> rest;
        for (const ScriptEvent& e : events_) {
            const bool key = e.kind == ScriptEvent::Kind::KeyDown || e.kind == ScriptEvent::Kind::KeyUp;
            (key && e.at_us == 0 ? held_ : rest).push_back(e);
        }
        events_ = std::move(rest);
    }
}

void HeadlessHost::release_held_keys() {
    if (held_.empty()) return;
    for (ScriptEvent& e : held_) e.at_us = now_us_;
    events_.insert(events_.begin() + static_cast<std::ptrdiff_t>(next_event_), held_.begin(), held_.end());
    held_.clear();
}

void HeadlessHost::input_flushed() {
    release_held_keys();
    deliver_due();
}

bool HeadlessHost::add_script(const std::string& text, std::string& error) {
    return parse_input_script(text, now_us_, events_, error);
}

bool HeadlessHost::event_due() {
    return next_event_ < events_.size() && events_[next_event_].at_us <= now_us_ &&
           !waits_for_read(events_[next_event_]);
}

// A tapped key's modifier changes only once the buffer has been read: it goes
// down after the keys before it are taken and up after its own key is, so the
// program reads every key with the modifiers it was typed under.
bool HeadlessHost::waits_for_read(const ScriptEvent& e) const {
    return e.after_read && detail::keyboard_keys_waiting() && now_us_ - e.at_us < TAP_MODIFIER_WAIT_US;
}

void HeadlessHost::advance_us(std::int64_t us) {
    const std::int64_t from = now_us_;
    now_us_ += us < 0 ? 0 : us;
    if (audio_open_ && now_us_ > from) {
        const std::int64_t frames = now_us_ * audio_rate_ / 1'000'000 - from * audio_rate_ / 1'000'000;
        if (frames > 0) {
            const std::size_t at = audio_.size();
            audio_.resize(at + static_cast<std::size_t>(frames));
            host_mix_audio(audio_.data() + at, static_cast<int>(frames));
            if (audio_.size() > MAX_AUDIO_SAMPLES) {
                audio_.erase(audio_.begin(),
                             audio_.begin() + static_cast<std::ptrdiff_t>(audio_.size() - MAX_AUDIO_SAMPLES / 2));
            }
        }
    }
    if (now_us_ > from) host_virtual_time_passed(from, now_us_);
    if (!held_.empty() && now_us_ > SCRIPT_GRACE_US) release_held_keys();  // a program that never flushes
    deliver_due();
    // Every event delivered and nothing more for a while: whatever the program
    // waits for can never come, so the run ends here, in one way for every screen.
    if (end_when_used_up_ && input_exhausted()) {
        const std::int64_t last = std::max(events_.empty() ? 0 : events_.back().at_us, ended_at_us_);
        if (now_us_ - last > SCRIPT_GRACE_US) end_run();
    }
}

void HeadlessHost::end_run() {
    ended_at_us_ = now_us_;  // the shutdown that follows reads the clock as usual
    std::fprintf(stderr, "vlm2: the input script is used up\n");
    std::fflush(stderr);
    throw RunEnded{};
}

void HeadlessHost::deliver_due() {
    using K = ScriptEvent::Kind;
    // Held keys go before any later event, so the script's order stands.
    if (!held_.empty() && next_event_ < events_.size() && events_[next_event_].at_us <= now_us_) release_held_keys();
    while (next_event_ < events_.size() && events_[next_event_].at_us <= now_us_) {
        if (waits_for_read(events_[next_event_])) break;  // later events keep their place behind it
        const ScriptEvent& e = events_[next_event_++];
        switch (e.kind) {
            case K::Move:
                host_mouse_motion(e.a - pointer_x_, e.b - pointer_y_);
                pointer_x_ = e.a;
                pointer_y_ = e.b;
                break;
            case K::Motion:
                host_mouse_motion(e.a, e.b);
                break;
            case K::Press:
                host_mouse_button(e.a, true);
                break;
            case K::Release:
                host_mouse_button(e.a, false);
                break;
            case K::KeyDown:
                host_key(static_cast<std::uint16_t>(e.a), true);
                break;
            case K::KeyUp:
                host_key(static_cast<std::uint16_t>(e.a), false);
                break;
            case K::Snapshot:
                host_snapshot(e.name);
                break;
            case K::PrinterStatus:
                set_printer_status(static_cast<std::uint8_t>(e.a));
                break;
        }
    }
}

bool HeadlessHost::open_audio(int rate) {
    if (!audio_device_) return false;
    audio_rate_ = rate;
    audio_open_ = true;
    return true;
}

HeadlessHost& start_headless(const std::filesystem::path& game_dir, const HeadlessConfig& config) {
    set_game_directory(game_dir);
    auto host = std::make_unique<HeadlessHost>(config);
    HeadlessHost& ref = *host;
    install_host(std::move(host));
    return ref;
}

}  // namespace vlm2::platform
