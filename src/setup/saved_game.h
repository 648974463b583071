// Saved games: one file per slot, "vlmX0000.sve" (X the edition letter, the
// four digits the slot), holding a 48-byte header, the whole player table,
// the save blocks (setup/save_blocks.h) and a trailer; three more files of
// the slot keep packed copies of the temporary history files
// (setup/slot_copies.h). The listing finds the saved games of the current
// directory, a game name chooses its slot (the same name in any letter case
// reuses it), and a slot can be deleted with its copies.
//
// A save is built whole in memory and written under a temporary name that
// replaces the old file only once every byte is written and flushed, so a
// failed save leaves the previous one as it was (and says so to the user).
// A load reads the file into scratch and checks its length, header, trailer,
// the counts the game indexes with, and the three slot copies before it
// replaces anything; a refused load leaves the running world untouched.
// Records are written byte for byte as they lie in memory, so a saved game
// is only readable by a program of the same edition.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "common/packed.h"
#include "setup/slot_copies.h"

namespace vlm2 {

inline constexpr uint32_t SAVE_TRAILER = 0x12345678;
inline constexpr int SAVE_DIRECTORY_ENTRIES = 197;
inline constexpr int SAVE_GAME_NAME_BYTES = 16;
inline constexpr int SAVE_TEAM_NAME_BYTES = 20;

// What the front end shows when a load is refused.
inline constexpr std::string_view LOAD_REFUSED_TEXT = "Not a Save Game file\nPlease Start a New Game";
// What the front end shows when a sound saved game cannot be taken because
// its history files cannot be written (a full or read-only disc).
inline constexpr std::string_view LOAD_HISTORY_FAILED_TEXT =
    "The game's history files could not be written\nThe game was not loaded";
// What a failed save tells the user, by what the slot holds afterwards:
// the game saved before, unchanged; the new game in place but not known to
// be on the disc (its directory could not be synced); or the new game half
// swapped in, which the next load or save of it completes.
inline constexpr std::string_view SAVE_FAILED_TEXT = "The game could not be saved.\nYour last saved game is unchanged.";
inline constexpr std::string_view SAVE_UNCONFIRMED_TEXT =
    "The game was saved, but the disc reported an error.\nSave it again to be sure it is kept.";
inline constexpr std::string_view SAVE_UNFINISHED_TEXT =
    "The game could not be saved completely.\nIt is finished the next time it is loaded or saved.";

#pragma pack(push, 1)
struct SaveHeader {
    char game_name[SAVE_GAME_NAME_BYTES];  // as the user typed it, NUL-terminated
    char team_name[SAVE_TEAM_NAME_BYTES];  // the current manager's club
    int32_t day;
    int32_t season;
    int32_t slot;  // 0..9999
};
#pragma pack(pop)
static_assert(sizeof(SaveHeader) == 48);
VLM2_CHECK_OFFSET(SaveHeader, day, 36);
VLM2_CHECK_OFFSET(SaveHeader, slot, 44);

extern std::array<SaveHeader, SAVE_DIRECTORY_ENTRIES> save_directory;
extern int32_t save_directory_count;
// The number a new saved game gets, from the last listing; -1 when all
// 10,000 numbers are taken.
extern int32_t next_save_number;
// The header the next save writes and a load fills; its slot field is the
// slot the four slot file names stand for.
extern SaveHeader current_save_header;
inline int32_t current_save_number() { return current_save_header.slot; }

// The four files of the current slot.
enum class SlotFile { PlayerHistory, TeamHistory, SavedGame, Matches };
std::string slot_file_name(SlotFile file);
// The same for any slot number (0..9999).
std::string slot_file_name(SlotFile file, int slot);

// Bytes of a whole .sve file of this edition (English 1,347,636).
std::size_t saved_game_bytes();

// Rebuilds the directory and the next number from the .sve files of the
// current directory, in the order the search returns them. A name whose
// four slot characters are not digits, or a file shorter than a header, is
// passed over; past 197 entries the files still count for the next number.
void list_saved_games();

// Picks the slot for the game name of `current_save_header`: the listed
// slot of that name (compared without regard to letter case; returns 1) or
// the next number (returns 0). The slot field is set either way (-1 when
// no number is free).
int set_save_slot_names();

// Writes the current slot's .sve and its slot copies. 1 on success; 0 when
// anything could not be written, after telling the user what the slot now
// holds (SAVE_FAILED_TEXT when the old files stay as they were).
int save_game();

// Reads the current slot's .sve into the live tables. 1 when it was sound;
// 0 when it could not be read or was refused, with the world untouched.
int load_game();

// The second half of `load_game`, over a .sve whose structure has passed
// `check_saved_game_bytes` and its three slot copies as `read_slot_copies`
// gave them: the stamps compared, the tables taken in and checked field by
// field, the slot made current. 1 when it was sound; 0 with the world
// untouched (the fuzz target loads from memory through it).
int take_in_saved_game(std::span<const uint8_t> file, const std::array<std::vector<uint8_t>, 3>& copies,
                       const std::array<SaveStamp, 3>& copy_stamps, int slot);

// The file's structure checked as `load_game` does (length, trailer,
// header, the counts and indices the game indexes with), without replacing
// anything. The field checks of every record follow in `load_game`.
bool check_saved_game_bytes(std::span<const std::byte> file);

// Where the save stamp lies in a .sve (8 bytes), and the stamp of a whole
// .sve (NO_SAVE_STAMP for a file of the wrong length or an older save).
std::size_t save_stamp_offset();
SaveStamp saved_game_stamp(std::span<const uint8_t> sve);

// Why the last `load_game` refused its slot ("" after a load that passed):
// for tests and the fuzz targets; the user sees LOAD_REFUSED_TEXT.
std::string_view last_load_refusal();

// Removes the current slot's .phs, .ths, .mch and .sve files in that order;
// a missing file is passed over. Returns how many were removed.
int delete_save_slot();

// Clears the directory, the current header and the saved values that
// only the block table keeps (the world reset).
void reset_saved_games();

}  // namespace vlm2
