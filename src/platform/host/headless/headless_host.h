// The headless host: no window and no device. Time is virtual: every read of
// the time of day or the tick count moves it on by one hundredth (unless a
// scripted event is due, which is delivered first), so every wait ends after
// a bounded number of polls. Input comes from a script (input_script.h);
// presented frames are kept by the layer (last_presented_frame) and sound is
// mixed into a buffer that tests can read.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host.h"
#include "platform/host/headless/input_script.h"

namespace vlm2::platform {

// The time of day a headless run starts at unless VLM2_CLOCK says otherwise.
inline constexpr std::int64_t DEFAULT_START_TIME_OF_DAY_US = 36'000'000'000;  // 10:00:00.00

struct HeadlessConfig {
    // The time of day at start, microseconds since midnight.
    std::int64_t time_of_day_us = DEFAULT_START_TIME_OF_DAY_US;
    // Whether an audio device exists (the sound library installs its driver).
    bool audio = true;
    // Input script text (see input_script.h).
    std::string script;
    // Keys scripted at time 0 wait for the program's first input flush, so
    // that they reach the first screen that reads keys instead of being
    // thrown away before it (released early when a later event falls due,
    // or after SCRIPT_GRACE_US of virtual time without a flush).
    bool hold_first_keys = false;
    // Once every event has been delivered and SCRIPT_GRACE_US of virtual
    // time have passed, the next read of the clock ends the run (the host
    // throws RunEnded, which the program turns into SCRIPT_USED_UP_EXIT)
    // instead of waiting for input that never comes, whatever screen is up.
    // A run without a script is used up from the start. A program that
    // catches the end and waits on is ended again as long after.
    bool end_when_used_up = false;
};

inline constexpr std::int64_t SCRIPT_GRACE_US = 10'000'000;

// A time of day written HH:MM:SS (00:00:00 to 23:59:59, two digits each), as
// VLM2_CLOCK gives a headless run's start, in microseconds since midnight;
// false, and `us` untouched, when the text is not one.
bool parse_clock_reading(std::string_view text, std::int64_t& us);

class HeadlessHost : public Host {
public:
    explicit HeadlessHost(const HeadlessConfig& config);

    // Why the script was refused; empty when it was read.
    const std::string& script_error() const { return script_error_; }
    // The mixed sound since the device opened (or since clear_audio), mono
    // signed 16-bit at audio_rate(); the oldest is dropped past about three minutes.
    const std::vector<std::int16_t>& audio() const { return audio_; }
    void clear_audio() { audio_.clear(); }
    bool audio_open() const { return audio_open_; }
    int audio_rate() const { return audio_rate_; }
    // Scripted events not yet delivered.
    std::size_t events_left() const { return events_.size() - next_event_; }
    // Appends events from a script, timed from the current virtual time; false
    // (and nothing added) when the text has an error.
    bool add_script(const std::string& text, std::string& error);
    // Where the host believes the system pointer is.
    int pointer_x() const { return pointer_x_; }
    int pointer_y() const { return pointer_y_; }

    const char* name() const override { return "headless"; }
    bool virtual_time() const override { return true; }
    std::int64_t now_us() override { return now_us_; }
    void advance_us(std::int64_t us) override;
    bool event_due() override;
    bool input_exhausted() override { return next_event_ >= events_.size() && held_.empty(); }
    std::int64_t time_of_day_at_start_us() const override { return start_time_of_day_us_; }
    void pump() override {}
    void present(const DisplayFrame&) override {}
    std::int64_t present_interval_us() const override { return 14'286; }
    bool open_audio(int rate) override;
    void close_audio() override { audio_open_ = false; }
    void warp_pointer(int x, int y) override {
        pointer_x_ = x;
        pointer_y_ = y;
    }
    void input_flushed() override;
    // Turns the end of the run at the script's end on or off (a test that
    // lets a match play on between scripted visits turns it off).
    void set_end_when_used_up(bool on) { end_when_used_up_ = on; }

private:
    [[noreturn]] void end_run();
    std::int64_t ended_at_us_ = 0;  // when the run last ended; the next end waits as long again
    void deliver_due();
    bool waits_for_read(const ScriptEvent& e) const;
    void release_held_keys();
    bool end_when_used_up_ = false;
    std::vector<ScriptEvent> held_;

    std::int64_t now_us_ = 0;
    std::int64_t start_time_of_day_us_;
    bool audio_device_;
    bool audio_open_ = false;
    int audio_rate_ = 22050;
    std::vector<std::int16_t> audio_;
    std::vector<ScriptEvent> events_;
    std::size_t next_event_ = 0;
    std::string script_error_;
    int pointer_x_ = 320, pointer_y_ = 240;
};

// Makes a headless host current with the game directory given (tests and
// benchmarks). The host stays owned by the layer; the reference lasts until
// the next install_host or remove_host.
HeadlessHost& start_headless(const std::filesystem::path& game_dir, const HeadlessConfig& config = {});

}  // namespace vlm2::platform
