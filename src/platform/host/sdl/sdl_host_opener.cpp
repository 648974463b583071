// The SDL host's opener for the window host seam.
#include "platform/host/sdl/sdl_host.h"
#include "platform/window_host.h"

namespace vlm2::platform {

namespace {

class SdlHostOpener final : public WindowHostOpener {
public:
    std::unique_ptr<Host> open(std::string& error) override { return create_sdl_host(error); }
};

SdlHostOpener sdl_host_opener;

}  // namespace

void use_sdl_host() { window_host_seam.install(&sdl_host_opener); }

}  // namespace vlm2::platform
