// The window host: what start_platform opens when VLM2_HOST is unset or
// "sdl". The platform layer itself links no window system; a program that
// can show a window (the edition programs, the watched match's window
// program, the platform demo) installs the SDL host's opener at start-up with
// use_sdl_host() (platform/host/sdl/sdl_host.h). Every other program keeps
// the default, which opens nothing and says that the program runs headless
// only.
#pragma once

#include <memory>
#include <string>

#include "common/seam.h"
#include "platform/host.h"

namespace vlm2::platform {

class WindowHostOpener {
public:
    virtual ~WindowHostOpener() = default;
    // The host, or null with the reason in error (no display, no window system).
    virtual std::unique_ptr<Host> open(std::string& error) = 0;
};

class NoWindowHost final : public WindowHostOpener {
public:
    std::unique_ptr<Host> open(std::string& error) override {
        error = "this program cannot open a window; set VLM2_HOST=headless";
        return nullptr;
    }
};

inline NoWindowHost no_window_host;
inline constinit Seam<WindowHostOpener> window_host_seam{no_window_host};

}  // namespace vlm2::platform
