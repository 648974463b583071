// Fuzz target for cd.cfg, whose first byte names the disc drive: the input
// is written as the file of a scratch game directory, the platform's
// services are reset over it (they map the drive it names), the game starts
// up (it reads the letter, or stops with "No CD Config found.") and then
// reaches for a video and a music track on the disc drive and searches it,
// as the title and the music do.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/dos.h"
#include "platform/host/headless/headless_host.h"
#include "shell/dos/startup.h"

namespace {

const std::filesystem::path& scratch_dir() {
    static const std::filesystem::path dir = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "vlm2-cdcfg-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(scratch_dir(), ec);
        });
        return std::filesystem::path(pattern.c_str());
    }();
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace vlm2;
    const std::filesystem::path& dir = scratch_dir();
    {
        std::ofstream out(dir / "cd.cfg", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    platform::start_headless(dir);
    if (start_up() == 0) {
        switch_to_cd_drive();
        const int h = platform::dos_open("vlmtroph.smk", platform::DOS_READ);
        if (h >= 0) platform::dos_close(h);
        const int m = platform::dos_open("music\\music1.wav", platform::DOS_READ);
        if (m >= 0) platform::dos_close(m);
        platform::DosFindData found{};
        platform::dos_find_first("*.*", 0, found);
        restore_start_drive();
    }
    shut_down();
    platform::remove_host();
    return 0;
}
