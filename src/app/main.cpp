// Entry point of an edition program. The program takes no arguments: the
// platform layer starts (in the SDL window unless VLM2_HOST=headless), the
// game runs, and its exit code is the program's.
#include "editions/edition.h"
#include "platform/host/sdl/sdl_host.h"
#include "platform/platform.h"
#include "records/world.h"
#include "top/game_main.h"
#include "top/screen_tables.h"

int main() {
    vlm2::platform::use_sdl_host();
    if (int rc = vlm2::platform::start_platform(vlm2::EDITION_LETTER); rc != 0) return rc;
    vlm2::register_screen_tables();
    vlm2::reset_world();
    const int rc = vlm2::game_main();
    vlm2::platform::stop_platform();
    return rc;
}
