// datakit-tactics: writes the built-in tactics files vlme00NN.for, .mov and
// .set into a game directory and checks each by reading it back.
//   datakit-tactics --edition e|f|g --out DIR --data SOURCE_DATA_DIR
// The files are the same in every edition (their letter is always "e").
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "../common/datakit_args.h"
#include "builtin_tactics.h"

namespace {

using namespace vlm2;

// Writes one record's raw memory as its file, so the struct's layout is the file format. It prints
// the reason and returns false on the first failed check; a bad record is caught before the file
// is opened, leaving an earlier file of that name untouched.
template <class Record>
bool write_and_check(const std::filesystem::path& out, const char* extension, int number, const Record& record,
                     bool (*is_valid)(const Record&)) {
    char name[16];
    // Number 7 with "for" gives "vlme0007.for": 12 characters and the NUL, within the 16 bytes.
    std::snprintf(name, sizeof name, "vlme%04d.%s", number, extension);
    const std::filesystem::path path = out / name;
    if (!is_valid(record)) {
        std::fprintf(stderr, "datakit-tactics: %s fails its checks\n", name);
        return false;
    }
    {
        // The inner block closes the stream, which flushes it, before the file is opened again
        // below; otherwise the read could come up short.
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(&record), sizeof record);
        if (!file) {
            std::fprintf(stderr, "datakit-tactics: cannot write %s\n", path.c_str());
            return false;
        }
    }
    std::ifstream back(path, std::ios::binary);
    // Reading to the end catches a file that is too long as well as one cut short; one that cannot
    // be opened counts as 0 bytes.
    const std::vector<char> bytes((std::istreambuf_iterator<char>(back)), {});
    Record loaded{};
    if (bytes.size() != sizeof loaded) {
        std::fprintf(stderr, "datakit-tactics: %s reads back %zu bytes\n", name, bytes.size());
        return false;
    }
    std::memcpy(&loaded, bytes.data(), sizeof loaded);
    if (std::memcmp(&loaded, &record, sizeof loaded) != 0 || !is_valid(loaded)) {
        std::fprintf(stderr, "datakit-tactics: %s does not read back as written\n", name);
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    vlm2::datakit_cli::DatakitArgs args;
    if (!vlm2::datakit_cli::parse_datakit_args(argc, argv, "datakit-tactics", args)) return 2;
    const std::string out = args.out;
    std::error_code ec;
    std::filesystem::create_directories(out, ec);

    // &= still makes the call once ok is false, so a run reports every bad file and not just the
    // first.
    bool ok = true;
    const auto formations = datakit::builtin_formations();
    for (std::size_t n = 0; n < formations.size(); ++n)
        ok &= write_and_check(out, "for", static_cast<int>(n), formations[n], &is_valid_formation);
    const auto moves = datakit::builtin_moves();
    for (std::size_t n = 0; n < moves.size(); ++n)
        ok &= write_and_check(out, "mov", static_cast<int>(n), moves[n], &is_valid_tactic_move);
    const auto set_pieces = datakit::builtin_set_pieces();
    for (std::size_t n = 0; n < set_pieces.size(); ++n)
        ok &= write_and_check(out, "set", static_cast<int>(n), set_pieces[n], &is_valid_tactic_move);
    return ok ? 0 : 1;
}
