// Stand-in for builds without SDL2: only the headless host exists.
#include "platform/host/sdl/sdl_host.h"

namespace vlm2::platform {

std::unique_ptr<Host> create_sdl_host(std::string& error) {
    error = "this program was built without SDL2, so it cannot open a window; set VLM2_HOST=headless";
    return nullptr;
}

}  // namespace vlm2::platform
