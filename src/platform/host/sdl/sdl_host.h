// The SDL2 host: a resizable window showing the 640 x 480 display scaled to
// fit (4:3 kept, whole-number scaling when it fits, nearest filtering),
// Alt+Enter for full screen, the system pointer hidden (the game draws its
// own), keys mapped by their position with the characters of the player's
// keyboard layout, and the SDL audio device. Its own
// library, vlm2_sdl_host, linked only by the programs that open a window.
#pragma once

#include <memory>
#include <string>

#include "platform/host.h"

namespace vlm2::platform {

// Null, with the reason in error, when no window can be opened (no display).
std::unique_ptr<Host> create_sdl_host(std::string& error);

// Makes start_platform open the SDL host when VLM2_HOST is unset or "sdl"
// (the window host seam of platform/window_host.h). A program that shows a
// window calls it first thing in main.
void use_sdl_host();

}  // namespace vlm2::platform
