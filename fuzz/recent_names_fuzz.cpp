// Fuzz target for the reader of "managers.nam": any bytes give ten names,
// each ending inside its field, at most 19 characters of printable ASCII;
// a name taken in front keeps the list at ten such names.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>

#include "setup/recent_names.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    vlm2::RecentManagerNames names = vlm2::parse_recent_names(std::span(data, size));
    const auto check = [](const vlm2::RecentManagerNames& list) {
        for (const auto& field : list) {
            const std::size_t length = strnlen(field.data(), field.size());
            if (length > static_cast<std::size_t>(vlm2::MANAGER_NAME_MAX)) std::abort();
            for (std::size_t i = 0; i < length; ++i)
                if (field[i] < 32 || field[i] > 126) std::abort();
        }
    };
    check(names);
    // The first name of the input, capitalised, joins the list as the entry would.
    const std::string typed = vlm2::capitalise_manager_name(names[0].data());
    vlm2::remember_manager_name(names, typed.empty() ? "Someone New" : typed);
    check(names);
    return 0;
}
