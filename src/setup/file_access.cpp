// The data-file opener: the DOS services by default, replaceable.
#include "setup/file_access.h"

#include <utility>

#include "common/fixed_text.h"
#include "platform/dos.h"

namespace vlm2 {

namespace {

// Opens data files by name through two replaceable seams, one for reading and one for creating.
// Each starts on a DOS opener, and the two differ only in their fopen mode. A name passed to
// `open_data_file` or `create_data_file` goes to whatever its seam holds at that moment.
// `directory_opener` makes a function that looks names up under a host folder instead, and
// `ScopedFileFunction` holds such a function in a seam for one scope.
class DosOpener final : public DataFileOpener {
public:
    explicit constexpr DosOpener(const char* mode) : mode_(mode) {}
    std::FILE* open(std::string_view name) override { return platform::dos_fopen(name, mode_); }

private:
    const char* mode_;
};
constinit DosOpener dos_reader{"rb"};
constinit DosOpener dos_writer{"wb"};

// The host path of a relative DOS name inside `dir`: components split at
// "\" or "/", each matched without regard to case. Empty when the name is
// absolute, names a drive, steps up with "..", holds a control character or
// does not exist.
std::filesystem::path resolve_in(const std::filesystem::path& dir, std::string_view name) {
    namespace fs = std::filesystem;
    if (name.empty() || name.front() == '\\' || name.front() == '/') return {};
    fs::path at = dir;
    std::size_t start = 0;
    // `<=` gives a trailing separator one more pass: for "a\" start reaches 2, the size, and the
    // empty part is refused.
    while (start <= name.size()) {
        std::size_t end = name.find_first_of("\\/", start);
        if (end == std::string_view::npos) end = name.size();
        const std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return {};
        for (char c : part)
            if (c == ':' || static_cast<unsigned char>(c) < 0x20) return {};
        std::error_code ec;
        fs::path next = at / std::string(part);
        // The exact spelling is tried first; only a miss costs a search of the directory.
        if (!fs::exists(next, ec)) {
            next.clear();
            // With `ec`, a path that is no directory gives an empty range, so the name is refused.
            for (const fs::directory_entry& e : fs::directory_iterator(at, ec))
                if (same_text_ignoring_case(e.path().filename().string(), part)) {
                    next = e.path();
                    break;
                }
            if (next.empty()) return {};
        }
        at = next;
        start = end + 1;
    }
    return at;
}

}  // namespace

constinit Seam<DataFileOpener> file_opener_seam{dos_reader};
constinit Seam<DataFileOpener> file_creator_seam{dos_writer};
DataFileOpener& dos_file_opener() { return dos_reader; }
DataFileOpener& dos_file_creator() { return dos_writer; }

std::FILE* open_data_file(std::string_view name) { return file_opener_seam->open(name); }
std::FILE* create_data_file(std::string_view name) { return file_creator_seam->open(name); }

FileOpener directory_opener(std::filesystem::path dir) {
    return [dir = std::move(dir)](std::string_view name) -> std::FILE* {
        const std::filesystem::path path = resolve_in(dir, name);
        std::error_code ec;
        // On some hosts fopen can open a directory for reading, so directories are turned away
        // first.
        if (path.empty() || std::filesystem::is_directory(path, ec)) return nullptr;
        return std::fopen(path.c_str(), "rb");
    };
}

// `adapter_` must stay declared before `scope_`: the seam refers to it until `scope_`, destroyed
// first, lets go.
ScopedFileFunction::ScopedFileFunction(Seam<DataFileOpener>& seam, FileOpener function)
    : adapter_(function ? std::move(function)
                        : FileOpener([&seam](std::string_view name) { return seam.fallback().open(name); })),
      scope_(seam, adapter_) {}

}  // namespace vlm2
