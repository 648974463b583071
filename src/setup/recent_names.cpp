// Reading, checking and rewriting the recent managers' names, and the rules
// of a typed name.
#include "setup/recent_names.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

#include "setup/slot_copies.h"

namespace vlm2 {

namespace {

// Converts the fixed-width name file to an array of NUL-terminated fields and back, and applies
// the length, duplicate, capital and hash rules to a typed name. Parsing judges each field on its
// own, so one bad field does not cost the others. remember_manager_name changes only the array it
// is given, so write_recent_names has to follow before the new name reaches the disk.
constexpr std::size_t FILE_BYTES = static_cast<std::size_t>(RECENT_NAME_COUNT) * RECENT_NAME_BYTES;

std::string lower_case(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

RecentManagerNames parse_recent_names(std::span<const uint8_t> bytes) {
    RecentManagerNames names{};
    for (int k = 0; k < RECENT_NAME_COUNT; ++k) {
        const std::size_t at = static_cast<std::size_t>(k) * RECENT_NAME_BYTES;
        // A short file ends the loop early: of 50 bytes, field 2 gets the ten from byte 40 on, and
        // field 3 would start at 60, so it and its successors stay zeroed.
        if (at >= bytes.size()) break;
        const std::span<const uint8_t> field =
            bytes.subspan(at, std::min<std::size_t>(RECENT_NAME_BYTES, bytes.size() - at));
        std::size_t length = 0;
        bool printable = true;
        while (length < field.size() && length < static_cast<std::size_t>(MANAGER_NAME_MAX) && field[length] != 0) {
            printable = printable && field[length] >= 32 && field[length] <= 126;
            ++length;
        }
        if (!printable) continue;
        std::memcpy(names[static_cast<std::size_t>(k)].data(), field.data(), length);
    }
    return names;
}

RecentManagerNames read_recent_names() {
    std::vector<uint8_t> bytes;
    // A file longer than the ten fields is read for its first 200 bytes only.
    if (!read_whole_file(RECENT_NAMES_FILE, bytes, 1 << 20)) return RecentManagerNames{};
    return parse_recent_names(bytes);
}

bool write_recent_names(const RecentManagerNames& names) {
    std::array<uint8_t, FILE_BYTES> bytes{};
    for (int k = 0; k < RECENT_NAME_COUNT; ++k) {
        const auto& field = names[static_cast<std::size_t>(k)];
        const std::size_t length = strnlen(field.data(), MANAGER_NAME_MAX);
        std::memcpy(bytes.data() + static_cast<std::size_t>(k) * RECENT_NAME_BYTES, field.data(), length);
    }
    return replace_file(RECENT_NAMES_FILE, bytes);
}

bool remember_manager_name(RecentManagerNames& names, std::string_view name) {
    // Cutting before the comparison lets an overlong name match its stored, shortened form, and
    // keeps the last byte of the field for the NUL.
    name = name.substr(0, std::min<std::size_t>(name.size(), MANAGER_NAME_MAX));
    const std::string wanted = lower_case(name);
    for (const auto& field : names)
        if (lower_case(std::string_view(field.data(), strnlen(field.data(), RECENT_NAME_BYTES))) == wanted)
            return false;
    // The ranges overlap towards the end, so the move runs from the back; entry 9 is overwritten
    // first.
    std::move_backward(names.begin(), names.end() - 1, names.end());
    names[0] = {};
    std::memcpy(names[0].data(), name.data(), name.size());
    return true;
}

std::string capitalise_manager_name(std::string_view name) {
    std::string out(name);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const auto c = static_cast<unsigned char>(out[i]);
        const bool starts_word = i == 0 || out[i - 1] == ' ';
        out[i] = static_cast<char>(starts_word ? std::toupper(c) : std::tolower(c));
    }
    return out;
}

uint32_t manager_name_hash(std::string_view name) {
    uint32_t h = 0x811C9DC5u;
    for (char c : name) {
        // The XOR comes before the multiplication; swapping them would change the hashes and
        // CHEAT_NAME_HASH would no longer match.
        h ^= static_cast<uint32_t>(std::tolower(static_cast<unsigned char>(c)));
        h *= 0x01000193u;
    }
    return h;
}

}  // namespace vlm2
