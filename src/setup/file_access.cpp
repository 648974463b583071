// The data-file opener: the DOS services by default, replaceable.
#include "setup/file_access.h"

#include <utility>

#include "platform/dos.h"

namespace vlm2 {

namespace {

std::FILE* open_through_dos(std::string_view name) { return platform::dos_fopen(name, "rb"); }

FileOpener& current_opener() {
    static FileOpener opener = open_through_dos;
    return opener;
}

bool is_bare_file_name(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || c == ':' || u < 0x20) return false;
    }
    return true;
}

}  // namespace

std::FILE* open_data_file(std::string_view name) { return current_opener()(name); }

void set_file_opener(FileOpener opener) {
    current_opener() = opener ? std::move(opener) : FileOpener(open_through_dos);
}

FileOpener directory_opener(std::filesystem::path dir) {
    return [dir = std::move(dir)](std::string_view name) -> std::FILE* {
        if (!is_bare_file_name(name)) return nullptr;
        const std::filesystem::path path = dir / std::string(name);
        std::error_code ec;
        if (std::filesystem::is_directory(path, ec)) return nullptr;
        return std::fopen(path.c_str(), "rb");
    };
}

ScopedFileOpener::ScopedFileOpener(FileOpener opener) : previous_(current_opener()) {
    set_file_opener(std::move(opener));
}

ScopedFileOpener::~ScopedFileOpener() { set_file_opener(std::move(previous_)); }

}  // namespace vlm2
