// The front of a tool built once per edition (vlm2-sim, vlm2-match): runs
// the program of the edition named by --edition (TOOL-e, -f or -g beside this
// program), passing every argument on. The program is found next to this one
// and started directly, without a shell, so no argument can change what runs.
// VLM2_TOOL names the tool at compile time. A tool whose option
// VLM2_WINDOW_OPTION (vlm2-match's --watch) may open a window runs
// TOOL-window-e, -f or -g for it instead: the edition programs of the tool
// themselves link no window system.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#ifndef VLM2_TOOL
#error "VLM2_TOOL must name the tool"
#endif

namespace {

std::string own_directory() {
    std::vector<char> buf(4096);
    const ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size() - 1);
    if (n <= 0) return ".";
    std::string path(buf.data(), static_cast<std::size_t>(n));
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

}  // namespace

int main(int argc, char** argv) {
    char edition = 'e';
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--edition") == 0) {
            const char* e = argv[i + 1];
            if (std::strlen(e) != 1 || std::strchr("efg", e[0]) == nullptr) {
                std::fprintf(stderr, "%s: --edition takes e, f or g, not \"%s\"\n", VLM2_TOOL, e);
                return 2;
            }
            edition = e[0];
        }
    std::string suffix = "-";
#ifdef VLM2_WINDOW_OPTION
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], VLM2_WINDOW_OPTION) == 0) suffix = "-window-";
#endif
    const std::string program = own_directory() + "/" + VLM2_TOOL + suffix + edition;
    std::vector<char*> args;
    args.push_back(const_cast<char*>(program.c_str()));
    for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
    args.push_back(nullptr);
    execv(program.c_str(), args.data());
    std::perror(program.c_str());
    return 2;
}
