// vlm2-match-window-<edition>: the match tool with the SDL window, for a
// watched match a person plays (vlm2-match --watch runs it). The same
// command line as vlm2-match-<edition>.
#include "match_command_line.h"
#include "platform/host/sdl/sdl_host.h"

int main(int argc, char** argv) {
    vlm2::platform::use_sdl_host();
    return vlm2::match_tool::match_command_line(argc, argv);
}
