// The Host interface: what the platform layer needs of the machine it runs on
// (a clock, a window or a capture of the display, input events, an audio
// device), and the entry points through which a host hands input and audio
// requests back to the layer. Two hosts exist: host/headless and host/sdl.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace vlm2::platform {

inline constexpr int SCREEN_WIDTH = 640;
inline constexpr int SCREEN_HEIGHT = 480;

// One presented picture: 8-bit indices and the DAC palette (768 bytes of
// 6-bit red, green, blue).
struct DisplayFrame {
    const std::uint8_t* pixels;  // SCREEN_WIDTH x SCREEN_HEIGHT, pitch SCREEN_WIDTH
    const std::uint8_t* dac;     // 256 x 3 values 0..63
    // The rows outside first_row..last_row are as in the frame given before
    // (when the palette is the same).
    int first_row = 0;
    int last_row = SCREEN_HEIGHT - 1;
};

class Host {
public:
    virtual ~Host() = default;
    virtual const char* name() const = 0;
    // True when time only moves because the layer moves it (headless).
    virtual bool virtual_time() const = 0;
    // Monotonic microseconds since the host started.
    virtual std::int64_t now_us() = 0;
    // Moves virtual time on (virtual hosts only); delivers the input events
    // that became due.
    virtual void advance_us(std::int64_t) {}
    // True when a scripted event is waiting to be delivered at the current time.
    virtual bool event_due() { return false; }
    // True when no scripted input is left (a wait for a key would never end).
    virtual bool input_exhausted() { return false; }
    // Gives the processor back for a moment inside a wait (real hosts).
    virtual void idle() {}
    // Sleeps until now_us() reaches deadline_us or an input event or a wake()
    // arrives, whichever comes first; the event stays for the next pump()
    // (real hosts; the default returns at once). False when it slept to the
    // deadline and no event or wake arrived (nothing to pump).
    virtual bool wait_until(std::int64_t) { return true; }
    // Ends a wait_until early. Called from any thread (the timer and audio threads).
    virtual void wake() {}
    // Time of day, in microseconds since midnight, when now_us() was 0.
    virtual std::int64_t time_of_day_at_start_us() const = 0;
    // Handles pending window and input events.
    virtual void pump() = 0;
    // Shows a frame (the window) or keeps it (headless). A frame that shows
    // the same picture and palette as the last one is not given again.
    virtual void present(const DisplayFrame& frame) = 0;
    // Microseconds between two presentations of the display.
    virtual std::int64_t present_interval_us() const { return 16'667; }
    // Opens the audio device at the rate (mono, signed 16-bit); the device
    // pulls samples with host_mix_audio. False without a device.
    virtual bool open_audio(int rate) = 0;
    virtual void close_audio() = 0;
    // Places the system pointer (hidden) where the mouse driver was told to put it.
    virtual void warp_pointer(int, int) {}
    // The program has just thrown away the input waiting for it (before a
    // screen that reads keys).
    virtual void input_flushed() {}
};

// Makes a host current (replacing and destroying any previous one) and resets
// every service of the layer to its power-on state.
void install_host(std::unique_ptr<Host> host);
// Ends the current host (closes audio, stops timers); no-op without one.
void remove_host();
Host* current_host();
// The exit code of a program whose scripted input ran out.
inline constexpr int SCRIPT_USED_UP_EXIT = 7;
// Thrown by a headless host told to end its run (HeadlessConfig::
// end_when_used_up) once its input script is used up: no screen waits for
// input that can never come, and none has to ask. A program's main catches it
// and ends the way it ends after a quit, with SCRIPT_USED_UP_EXIT; a test
// that drives a screen catches it to check what the screen left. Not derived
// from std::exception, so that no handler for errors swallows it.
struct RunEnded {
    int exit_code = SCRIPT_USED_UP_EXIT;
};

// Entry points for hosts.
// Mouse motion in mickeys (one mickey is one screen pixel of the 640 x 480 display).
void host_mouse_motion(int dx, int dy);
// Button 0 left, 1 right, 2 middle.
void host_mouse_button(int button, bool down);
// A physical key went down (repeat = typematic repeat) or up. Keys are PC
// set-1 scan codes, plus PC_KEY_EXTENDED for the E0-prefixed keys.
void host_key(std::uint16_t pc_key, bool down, bool repeat = false);
// A physical key went down on a host whose keyboard layout gives the
// characters, with `text`, what the layout typed for the press with the keys
// held (Unicode; empty when it typed nothing, as for a dead key). The BIOS
// word keeps the key's scan code and takes the layout's character
// (translate_typed_key in keyboard.h); its release goes to host_key.
void host_key_typed(std::uint16_t pc_key, std::u32string_view text, bool repeat = false);
// Lock-key states as the host's keyboard reports them.
void host_set_lock_keys(bool caps, bool num, bool scroll);
// Forgets held keys and buttons (the window lost the focus).
void host_release_all();
// Mixes the sound library's playing samples into out (mono, signed 16-bit,
// at the rate open_audio was given). Called on the audio thread.
void host_mix_audio(std::int16_t* out, int frames);
// Called by virtual hosts when time moved on: the sound library's timers fire.
void host_virtual_time_passed(std::int64_t from_us, std::int64_t to_us);

// Presents the display now, whatever the pacing (benchmarks, tests, demos).
void present_display();
// The last frame presented (held by the layer for snapshots and tests).
DisplayFrame last_presented_frame();
// How many frames were presented since the host was installed.
std::uint64_t presented_frame_count();
// The last frame presented in a graphics mode (the last presented frame when
// none was, or when the display is in graphics mode now).
DisplayFrame last_graphics_frame();
// Presents the display and writes it into the game directory as an 8-bit
// palette PNG under `name`, a plain file name (the input script's "snapshot").
void host_snapshot(const std::string& name);

inline constexpr std::uint16_t PC_KEY_EXTENDED = 0x100;

}  // namespace vlm2::platform
