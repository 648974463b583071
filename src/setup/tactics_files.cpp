// Tactics files: numbering, listing, reading, writing and deleting.
#include "setup/tactics_files.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>
#include <utility>

#include "common/fixed_text.h"
#include "common/pointer_upkeep.h"
#include "platform/dos.h"
#include "setup/slot_copies.h"

namespace vlm2 {

// Finds, numbers, reads, writes and deletes the three kinds of tactics file. Each public function
// binds one KindInfo to a shared routine, which reaches the disk through whatever services the
// seam holds. Control runs in a fixed order: a listing fills the entries and the next free number,
// the caller puts a name into the current header, set_slot_name turns that name into a number and
// a file name, and reading, writing and deleting then act on that file name. A listing overwrites
// the current header but not the file name, so the slot name must be set again before the file is
// used.
TacticsFileList formation_files;
TacticsFileList move_files;
TacticsFileList set_piece_files;

namespace {

constexpr std::string_view TACTICS_PREFIX = "vlme";  // the same letter in every edition

class FolderTacticsServices final : public TacticsFileServices {
public:
    explicit FolderTacticsServices(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // Walks the folder with error codes instead of exceptions, so a folder that cannot be opened
    // gives an empty list and an error midway ends the walk with the names found so far.
    std::vector<std::string> find_files(std::string_view extension) override {
        std::vector<std::string> names;
        std::error_code ec;
        std::filesystem::directory_iterator it(folder_, ec), end;
        for (; !ec && it != end; it.increment(ec)) {
            std::error_code type_ec;
            if (!it->is_regular_file(type_ec)) continue;
            const std::string name = it->path().filename().string();
            // The last dot decides, so "a.b.for" has the extension "for"; a name without a dot is
            // passed over.
            const std::size_t dot = name.rfind('.');
            if (dot == std::string::npos) continue;
            if (same_text_ignoring_case(std::string_view(name).substr(dot + 1), extension)) names.push_back(name);
        }
        return names;
    }

    // A file shorter than the destination is no error here: the count is simply smaller, and
    // callers compare it with the size they need.
    long read_file(std::string_view name, std::span<std::byte> dest) override {
        std::ifstream in(resolve(name), std::ios::binary);
        if (!in) return -1;
        in.read(reinterpret_cast<char*>(dest.data()), static_cast<std::streamsize>(dest.size()));
        return static_cast<long>(in.gcount());
    }

    long file_size(std::string_view name) override {
        std::error_code ec;
        const std::filesystem::path path = resolve(name);
        // A directory of that name counts as no file and gives -1 like a missing one.
        if (!std::filesystem::is_regular_file(path, ec)) return -1;
        const auto size = std::filesystem::file_size(path, ec);
        return ec ? -1 : static_cast<long>(size);
    }

    bool write_file(std::string_view name, std::span<const std::byte> bytes) override {
        // Written under a temporary name and renamed over the old file, so a
        // failed write never leaves a damaged file behind.
        const std::filesystem::path target = resolve(name);
        std::filesystem::path temporary = target;
        // The mark lands behind the extension, as in "vlme0035.for~", so a leftover is not listed
        // as a "for" file. The temporary file also stays in the target's folder, where a rename
        // needs no copying between drives.
        temporary += "~";
        {
            std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
            if (!out) return false;
            out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
            // Closed before the test because buffered bytes may fail only when they are flushed;
            // the file must also be closed before it is renamed.
            out.close();
            if (!out) {
                std::error_code ec;
                std::filesystem::remove(temporary, ec);
                return false;
            }
        }
        std::error_code ec;
        std::filesystem::rename(temporary, target, ec);
        if (ec) {
            // The error code is reused for the clean-up, whose outcome does not matter: the write
            // has failed either way.
            std::filesystem::remove(temporary, ec);
            return false;
        }
        return true;
    }

    bool delete_file(std::string_view name) override {
        std::error_code ec;
        // Removing a file that does not exist sets no error but returns false, so it counts as not
        // deleted.
        return std::filesystem::remove(resolve(name), ec) && !ec;
    }

private:
    // DOS names ignore letter case: use a file of another case when there is
    // one, otherwise the name as given.
    std::filesystem::path resolve(std::string_view name) const {
        std::filesystem::path exact = folder_ / std::string(name);
        std::error_code ec;
        // The exact name wins. Without the search below, writing "vlme0035.for" beside
        // "VLME0035.FOR" on a case-sensitive host would make a second file instead of replacing
        // the first.
        if (std::filesystem::exists(exact, ec)) return exact;
        std::filesystem::directory_iterator it(folder_, ec), end;
        for (; !ec && it != end; it.increment(ec))
            if (same_text_ignoring_case(it->path().filename().string(), name)) return it->path();
        // With no match the given name goes back: opening it for reading then fails, and writing
        // creates it.
        return exact;
    }

    std::filesystem::path folder_;
};

// The game's own services: the DOS file services of the game directory
// (drive C:), as every other game file, wherever the program was started.
class DosTacticsServices final : public TacticsFileServices {
public:
    // Attribute 0 asks DOS for ordinary files only. The search state lives in data between the
    // calls, and any result other than DOS_OK ends the list, whether nothing is left or the search
    // failed.
    std::vector<std::string> find_files(std::string_view extension) override {
        std::vector<std::string> names;
        platform::DosFindData data{};
        const std::string pattern = "*." + std::string(extension);
        for (int rc = platform::dos_find_first(pattern, 0, data); rc == platform::DOS_OK;
             rc = platform::dos_find_next(data))
            names.emplace_back(text_of(data.name));
        return names;
    }

    long read_file(std::string_view name, std::span<std::byte> dest) override {
        std::FILE* f = platform::dos_fopen(name, "rb");
        if (!f) return -1;
        const std::size_t got = std::fread(dest.data(), 1, dest.size(), f);
        std::fclose(f);
        return static_cast<long>(got);
    }

    long file_size(std::string_view name) override {
        const int handle = platform::dos_open(name, platform::DOS_READ);
        if (handle < 0) return -1;
        // The position after seeking to the end is the file's length, so nothing has to be read.
        const std::int32_t size = platform::dos_seek(handle, 0, platform::DOS_SEEK_END);
        platform::dos_close(handle);
        return size;
    }

    bool write_file(std::string_view name, std::span<const std::byte> bytes) override {
        // Under a temporary name first, so a failed write leaves the old file.
        return replace_file(name, std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    }

    bool delete_file(std::string_view name) override { return platform::dos_delete(name); }
};

DosTacticsServices dos_services;

// Holds a reference to the kind's global list, so a KindInfo made for one call still changes the
// shared state.
struct KindInfo {
    TacticsFileList& list;
    std::string_view extension;
    std::size_t record_size;
};

KindInfo formations_kind() { return {formation_files, "for", sizeof(Formation)}; }
KindInfo moves_kind() { return {move_files, "mov", sizeof(TacticMove)}; }
// Set pieces use the same record type as moves; only the list and the extension keep the two
// apart.
KindInfo set_pieces_kind() { return {set_piece_files, "set", sizeof(TacticMove)}; }

// Rebuilds one kind's list from the directory. The old count and numbers go first, so files
// deleted since the last listing drop out.
void list_files(const KindInfo& kind, bool built_in_only) {
    TacticsFileList& list = kind.list;
    TacticsFileServices& services = tactics_services();
    list.count = 0;
    list.numbers.clear();
    for (const std::string& name : services.find_files(kind.extension)) {
        // Only names the numbering can address: a foreign or short name would
        // have no digits to read (and reading would open another file).
        if (!is_user_file_name(name, TACTICS_PREFIX, kind.extension)) continue;
        TacticsFileHeader header{};
        // Only the 20-byte header is read here; a file that cannot supply all of it is left out.
        // The record behind it is checked when the file is loaded.
        if (services.read_file(name, std::as_writable_bytes(std::span(&header, 1))) != sizeof header) continue;
        const int number = user_file_number_of_name(name);
        // Noted before the filter and the limit below, so a user file hidden by a built-in-only
        // listing, or one past the 100th entry, still keeps its number from being given out again.
        list.numbers.note(number);
        // The digits in the file name overrule the number stored inside, so a copied or renamed
        // file is addressed by the name it has now.
        header.number = number;
        set_text(header.name, text_of(header.name));  // the name from the file may lack its NUL
        list.current = header;
        if ((!built_in_only || number < BUILT_IN_TACTICS) && list.count < TACTICS_LIST_MAX)
            list.entries[list.count++] = header;
        pointer_upkeep_seam->keep_alive();
    }
    // With files 0 to 19 and 35 present this gives 36; with none at all, 20.
    list.next_number = list.numbers.next_free(FIRST_USER_TACTICS_NUMBER);
}

// Looks the current name up among the entries the last listing kept, ignoring letter case; the
// first match wins. Returns 1 when the name takes over a listed number and 0 when it gets the next
// free one.
int set_slot_name(const KindInfo& kind) {
    TacticsFileList& list = kind.list;
    const std::span<const TacticsFileHeader> listed(list.entries.data(), static_cast<std::size_t>(list.count));
    int number = find_listed_number(
        listed, text_of(list.current.name), [](const TacticsFileHeader& h) { return text_of(h.name); },
        [](const TacticsFileHeader& h) { return h.number; });
    const int result = number == NO_USER_FILE_NUMBER ? 0 : 1;
    if (result == 0) number = list.next_number;
    list.current.number = number;
    // Number 35 of the formations gives "vlme0035.for". When no number is free the name stays
    // empty, which has_current_file later refuses.
    list.file_name =
        number == NO_USER_FILE_NUMBER ? std::string() : make_user_file_name(TACTICS_PREFIX, number, kind.extension);
    return result;
}

bool has_current_file(const TacticsFileList& list) {
    return !list.file_name.empty() && list.current.number >= 0 && list.current.number < USER_FILE_NUMBERS;
}

// Loads into a local record and copies it out only after the size, the byte count and the validity
// check all pass, so a failure leaves the destination untouched.
template <class Record>
int read_record(const KindInfo& kind, Record& destination, bool (*is_valid)(const Record&)) {
    TacticsFileServices& services = tactics_services();
    int result = 0;
    // The size must match exactly. The read alone would not notice a longer file, since it stops
    // once the record is full.
    if (has_current_file(kind.list) && services.file_size(kind.list.file_name) == static_cast<long>(sizeof(Record))) {
        Record loaded{};
        if (services.read_file(kind.list.file_name, std::as_writable_bytes(std::span(&loaded, 1))) ==
                static_cast<long>(sizeof loaded) &&
            is_valid(loaded)) {
            destination = loaded;
            result = 1;
        }
    }
    // Reached on success and failure alike, so the arrow is shown whatever the result.
    pointer_upkeep_seam->show_arrow();
    return result;
}

// Writes the record's bytes as they lie in memory, which is the same image read_record takes back.
// The record is not validated here.
template <class Record>
int write_record(const KindInfo& kind, const Record& record) {
    TacticsFileServices& services = tactics_services();
    int result = 0;
    if (has_current_file(kind.list))
        result = services.write_file(kind.list.file_name, std::as_bytes(std::span(&record, 1))) ? 1 : 0;
    pointer_upkeep_seam->show_arrow();
    return result;
}

// Leaves the entries and numbers as they were, so the deleted file stays listed until the kind is
// listed again.
int delete_current(const KindInfo& kind) {
    if (!has_current_file(kind.list)) return 0;
    return tactics_services().delete_file(kind.list.file_name) ? 1 : 0;
}

// Goes by the current header's number. A fresh header holds 0 and an exhausted numbering gives -1,
// so both count as built in and are refused too.
bool is_built_in_formation(const TacticsFileList& list) { return list.current.number < BUILT_IN_TACTICS; }

}  // namespace

TacticsFileServices& dos_tactics_services() { return dos_services; }

// The caller owns the result and must keep it alive for as long as it is installed in the seam.
std::unique_ptr<TacticsFileServices> make_folder_tactics_services(std::filesystem::path folder) {
    return std::make_unique<FolderTacticsServices>(std::move(folder));
}

// Bound during constant initialization, so start-up code in other files can already use the seam.
constinit Seam<TacticsFileServices> tactics_services_seam{dos_services};
TacticsFileServices& tactics_services() { return tactics_services_seam.get(); }

// Any mode other than LIST_BUILT_IN_ONLY lists every formation up to the limit.
void list_formation_files(int mode) { list_files(formations_kind(), mode == LIST_BUILT_IN_ONLY); }
void list_move_files() { list_files(moves_kind(), false); }
void list_set_piece_files() { list_files(set_pieces_kind(), false); }

int set_formation_slot_name() { return set_slot_name(formations_kind()); }
int set_move_slot_name() { return set_slot_name(moves_kind()); }
int set_set_piece_slot_name() { return set_slot_name(set_pieces_kind()); }

int read_formation_file(Formation& destination) {
    return read_record(formations_kind(), destination, &is_valid_formation);
}
int read_formation_file() { return read_formation_file(formation_buffer); }
int read_move_file() { return read_record(moves_kind(), move_buffer, &is_valid_tactic_move); }
// Shares move_buffer with the moves, so a set piece read successfully replaces the move held
// there.
int read_set_piece_file() { return read_record(set_pieces_kind(), move_buffer, &is_valid_tactic_move); }

int write_formation_file() {
    if (is_built_in_formation(formation_files)) {
        // The early return skips write_record, which would otherwise show the arrow.
        pointer_upkeep_seam->show_arrow();
        return 0;
    }
    return write_record(formations_kind(), formation_buffer);
}
int write_move_file() { return write_record(moves_kind(), move_buffer); }
int write_set_piece_file() { return write_record(set_pieces_kind(), move_buffer); }

int delete_formation_file() {
    if (is_built_in_formation(formation_files)) return 0;
    return delete_current(formations_kind());
}
int delete_move_file() { return delete_current(moves_kind()); }
int delete_set_piece_file() { return delete_current(set_pieces_kind()); }

void reset_tactics_files() {
    // Swapped with fresh lists, so that a long file name's text is released
    // too (an assignment would keep its buffer), and the name's own short
    // buffer is cleared whole: nothing of the last name is left behind.
    for (TacticsFileList* list : {&formation_files, &move_files, &set_piece_files}) {
        TacticsFileList fresh;
        std::swap(*list, fresh);
        list->file_name.assign(list->file_name.capacity(), '\0');
        list->file_name.clear();
    }
}

}  // namespace vlm2
