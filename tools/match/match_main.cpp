// vlm2-match-<edition>: the match tool without a window. Batches of matches
// and a watched match on the headless host run here; the watched match in a
// window is vlm2-match-window-<edition>'s (vlm2-match --watch runs that one),
// so that this program links no window system.
#include <memory>
#include <string>

#include "editions/edition.h"
#include "match_command_line.h"
#include "platform/window_host.h"

namespace {

// The window host seam's answer here: where the window is.
class WindowElsewhere final : public vlm2::platform::WindowHostOpener {
public:
    std::unique_ptr<vlm2::platform::Host> open(std::string& error) override {
        error = std::string("vlm2-match-") + vlm2::EDITION_LETTER +
                " opens no window: vlm2-match --watch shows the match in one (through vlm2-match-window-" +
                vlm2::EDITION_LETTER + "), or set VLM2_HOST=headless";
        return nullptr;
    }
};

WindowElsewhere window_elsewhere;

}  // namespace

int main(int argc, char** argv) {
    vlm2::platform::window_host_seam.install(&window_elsewhere);
    return vlm2::match_tool::match_command_line(argc, argv);
}
