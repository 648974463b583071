// The command line every data kit program takes:
//   PROGRAM --edition e|f|g --out DIR --data SOURCE_DATA_DIR
// Header-only, so each program of the kit includes it without a library.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace vlm2::datakit_cli {

struct DatakitArgs {
    char edition = 0;  // 'e', 'f' or 'g'
    std::string out;   // the edition's game directory
    std::string data;  // the authored sources (the repository's data/)
};

// Reads the three options (each exactly once, in any order). On anything
// else prints the usage line for `program` and returns false.
inline bool parse_datakit_args(int argc, char** argv, const char* program, DatakitArgs& args) {
    bool seen_edition = false, seen_out = false, seen_data = false;
    bool ok = argc == 7;
    for (int i = 1; ok && i + 1 < argc; i += 2) {
        const std::string_view option = argv[i];
        const std::string_view value = argv[i + 1];
        if (option == "--edition" && !seen_edition && value.size() == 1 &&
            (value[0] == 'e' || value[0] == 'f' || value[0] == 'g')) {
            args.edition = value[0];
            seen_edition = true;
        } else if (option == "--out" && !seen_out && !value.empty()) {
            args.out = value;
            seen_out = true;
        } else if (option == "--data" && !seen_data && !value.empty()) {
            args.data = value;
            seen_data = true;
        } else {
            ok = false;
        }
    }
    if (!ok) std::fprintf(stderr, "usage: %s --edition e|f|g --out DIR --data SOURCE_DATA_DIR\n", program);
    return ok;
}

}  // namespace vlm2::datakit_cli
