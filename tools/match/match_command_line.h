// The match tool's command line, read and run; the program's exit code.
#pragma once

namespace vlm2::match_tool {

int match_command_line(int argc, char** argv);

}  // namespace vlm2::match_tool
