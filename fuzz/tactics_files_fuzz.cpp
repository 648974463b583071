// Fuzz target for the three tactics-file loaders: any bytes as a formation,
// move and set-piece file (and, taken from the input's head, as a file name
// of the directory), listed and read through an in-memory directory. A bad
// file must be refused or listed harmlessly, never read past its end or
// loaded with contents the match cannot use.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "setup/tactics_files.h"

namespace {

using namespace vlm2;

class MemoryDirectory final : public TacticsFileServices {
public:
    std::map<std::string, std::vector<std::byte>> files;

    std::vector<std::string> find_files(std::string_view extension) override {
        std::vector<std::string> names;
        for (const auto& [name, bytes] : files) {
            const std::size_t dot = name.rfind('.');
            if (dot != std::string::npos && same_text_ignoring_case(std::string_view(name).substr(dot + 1), extension))
                names.push_back(name);
        }
        return names;
    }
    long read_file(std::string_view name, std::span<std::byte> dest) override {
        const auto it = find(name);
        if (it == files.end()) return -1;
        const std::size_t n = std::min(dest.size(), it->second.size());
        if (n > 0) std::memcpy(dest.data(), it->second.data(), n);
        return static_cast<long>(n);
    }
    long file_size(std::string_view name) override {
        const auto it = find(name);
        return it == files.end() ? -1 : static_cast<long>(it->second.size());
    }
    bool write_file(std::string_view name, std::span<const std::byte> bytes) override {
        files[std::string(name)] = std::vector<std::byte>(bytes.begin(), bytes.end());
        return true;
    }
    bool delete_file(std::string_view name) override { return files.erase(std::string(name)) > 0; }

private:
    std::map<std::string, std::vector<std::byte>>::iterator find(std::string_view name) {
        for (auto it = files.begin(); it != files.end(); ++it)
            if (same_text_ignoring_case(it->first, name)) return it;
        return files.end();
    }
};

void check(bool ok) {
    if (!ok) std::abort();
}

template <class List, class SetName, class Read>
void read_every_listed(List& list, SetName set_name, Read read) {
    for (int i = 0; i < list.count; ++i) {
        list.current = list.entries[i];
        check(list.entries[i].name[15] == '\0');
        set_name();
        read();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto directory = std::make_unique<MemoryDirectory>();
    MemoryDirectory& dir = *directory;
    const std::vector<std::byte> bytes(reinterpret_cast<const std::byte*>(data),
                                       reinterpret_cast<const std::byte*>(data) + size);
    for (const char* name : {"vlme0042.for", "vlme0007.mov", "VLME9999.SET"}) dir.files[name] = bytes;
    // The head of the input as one more name: short, foreign or odd names.
    std::string odd(reinterpret_cast<const char*>(data), std::min<std::size_t>(size, 14));
    odd = odd.substr(0, odd.find('\0'));
    if (!odd.empty()) dir.files[odd] = bytes;
    const ScopedSeam<TacticsFileServices> services(tactics_services_seam, *directory);
    reset_tactics_files();

    list_formation_files(0);
    read_every_listed(formation_files, set_formation_slot_name, [] {
        Formation f{};
        if (read_formation_file(f) == 1) check(is_valid_formation(f));
    });
    list_formation_files(LIST_BUILT_IN_ONLY);
    list_move_files();
    read_every_listed(move_files, set_move_slot_name, [] {
        if (read_move_file() == 1) {
            check(is_valid_tactic_move(move_buffer));
            normalise_move_steps();
            check(is_valid_tactic_move(move_buffer));
        }
    });
    list_set_piece_files();
    read_every_listed(set_piece_files, set_set_piece_slot_name, [] {
        if (read_set_piece_file() == 1) check(is_valid_tactic_move(move_buffer));
    });
    for (TacticsFileList* list : {&formation_files, &move_files, &set_piece_files}) {
        check(list->count >= 0 && list->count <= TACTICS_LIST_MAX);
        check(list->next_number == NO_USER_FILE_NUMBER ||
              (list->next_number >= FIRST_USER_TACTICS_NUMBER && list->next_number < USER_FILE_NUMBERS));
    }
    // A new name never lands on a file that is there.
    set_text(move_files.current.name, "\x01fuzz new name");
    if (set_move_slot_name() == 0 && move_files.current.number >= 0)
        check(!move_files.numbers.is_used(move_files.current.number));

    return 0;
}
