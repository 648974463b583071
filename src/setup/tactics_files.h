// Tactics files: one formation ("vlme0000.for"), move ("vlme0000.mov") or set
// piece ("vlme0000.set") per file in the game directory, the four digits the
// file's number. Numbers below 20 are the built-in tactics that come with the
// game; the user's files are numbered from 20 up. Each kind keeps a list of
// its files, a current header (name and number) and the next free number.
//
// The files are reached through `TacticsFileServices`, a seam that stands for
// the DOS services (find first/next with a wildcard, open, create, delete);
// the pointer is kept moving through the pointer-upkeep seam. The default
// goes through the platform layer's DOS file services on the game directory,
// like every other game file; tools and tests may put the folder services
// over any host directory in its place.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/seam.h"
#include "records/tactic_records.h"
#include "setup/user_file_numbers.h"

namespace vlm2 {

inline constexpr int TACTICS_LIST_MAX = 100;
inline constexpr int LIST_BUILT_IN_ONLY = 2;  // mode of list_formation_files
inline constexpr int FIRST_USER_TACTICS_NUMBER = BUILT_IN_TACTICS;

#pragma pack(push, 1)
// The first 20 bytes of every tactics file.
struct TacticsFileHeader {
    char name[16];
    int32_t number;
};
#pragma pack(pop)
static_assert(sizeof(TacticsFileHeader) == 20);

// What the tactics files need of the machine.
class TacticsFileServices {
public:
    virtual ~TacticsFileServices() = default;
    // Names of the ordinary files whose extension is `extension` (no dot, any
    // letter case), in the order the directory search returns them.
    virtual std::vector<std::string> find_files(std::string_view extension) = 0;
    // Reads up to dest.size() bytes from the start of the file. The bytes
    // read, or -1 when the file cannot be opened.
    virtual long read_file(std::string_view name, std::span<std::byte> dest) = 0;
    // The size of the file, or -1 when it cannot be opened.
    virtual long file_size(std::string_view name) = 0;
    // Creates or replaces the file with exactly these bytes. False when the
    // file cannot be created or not every byte reached it; an old file of the
    // name is then left as it was.
    virtual bool write_file(std::string_view name, std::span<const std::byte> bytes) = 0;
    virtual bool delete_file(std::string_view name) = 0;
};

// The default services: the DOS file services of the current drive (the
// game directory).
TacticsFileServices& dos_tactics_services();

// Files in one host folder, names matched without regard to letter case as on
// DOS (tools and tests).
std::unique_ptr<TacticsFileServices> make_folder_tactics_services(std::filesystem::path folder);

// The services in use: the DOS services unless a tool or test installs its own.
extern Seam<TacticsFileServices> tactics_services_seam;
TacticsFileServices& tactics_services();

// The files of one host folder for as long as the scope lasts (tools and tests).
class ScopedTacticsFolder {
public:
    explicit ScopedTacticsFolder(std::filesystem::path folder)
        : services_(make_folder_tactics_services(std::move(folder))), scope_(tactics_services_seam, *services_) {}
    ScopedTacticsFolder(const ScopedTacticsFolder&) = delete;
    ScopedTacticsFolder& operator=(const ScopedTacticsFolder&) = delete;

private:
    std::unique_ptr<TacticsFileServices> services_;
    ScopedSeam<TacticsFileServices> scope_;
};

// One kind's state.
struct TacticsFileList {
    std::array<TacticsFileHeader, TACTICS_LIST_MAX> entries{};
    int count = 0;
    TacticsFileHeader current{};  // the file being read or written
    int next_number = FIRST_USER_TACTICS_NUMBER;
    std::string file_name;    // its digits are the current number
    UserFileNumbers numbers;  // every number the last listing found
};

extern TacticsFileList formation_files;
extern TacticsFileList move_files;
extern TacticsFileList set_piece_files;

// Rebuild the kind's list and next free number. Formations in mode 2 list the
// built-in files only, but every file still counts for the next number.
void list_formation_files(int mode);
void list_move_files();
void list_set_piece_files();

// Pick the number for the current header's name: a listed name keeps its
// number (result 1, the caller asks "Replace this file?"), a new one gets the
// next free number (result 0). The number goes into the header and the file
// name.
int set_formation_slot_name();
int set_move_slot_name();
int set_set_piece_slot_name();

// Read the current file whole: 1, or 0 when it cannot be opened, is not one
// whole record, or holds a record that fails its checks (the destination is
// then left as it was).
int read_formation_file(Formation& destination);
int read_formation_file();  // into the editor's formation buffer
int read_move_file();       // into the editor's move buffer
int read_set_piece_file();  // into the same move buffer

// Write the working record to the current file: 1, or 0 when the file could
// not be written. Built-in formations (numbers below 20) are never replaced.
int write_formation_file();
int write_move_file();
int write_set_piece_file();

// Remove the current file: 1 when it was removed. Built-in formations are
// never removed.
int delete_formation_file();
int delete_move_file();
int delete_set_piece_file();

// Clears the three kinds' state (a fresh start for tests).
void reset_tactics_files();

}  // namespace vlm2
