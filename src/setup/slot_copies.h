// The packed copies of the season's three temporary history files that a
// saved game keeps beside its .sve ("vlmX0000.phs", ".ths", ".mch"), and the
// whole-file helpers the saved game shares with them.
//
// A copy is the unpacked length (int32 little-endian) and then chunks: the
// source length S, the chunk length C (both int32, C counting the 10 header
// bytes), the run bytes A = 0x00 and B = 0x01, then opcodes. An opcode's top
// two bits give its kind, its low six bits n, and it stands for n + 1 bytes:
// 11 a literal of the next n + 1 bytes, 10 that many B bytes, 01 that many A
// bytes, 00 that many copies of the next byte. Pieces are at most 200,000
// bytes.
//
// Nothing is ever half-done: a copy is packed in memory and written under a
// temporary name that then takes the old file's place; in the load direction
// all three copies are read and checked whole before any temporary file is
// touched.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/seam.h"

namespace vlm2 {

inline constexpr int32_t SLOT_PIECE_BYTES = 200'000;  // the most a chunk stands for when written
inline constexpr int32_t SLOT_CHUNK_LIMIT = 250'000;  // the most S or C - 8 a reader accepts
inline constexpr int SLOT_CHUNK_HEADER = 10;
inline constexpr uint8_t SLOT_RUN_A = 0x00;
inline constexpr uint8_t SLOT_RUN_B = 0x01;
// A copy whose unpacked length is above this is taken as damaged (the
// English player history file is 3.6 MB).
inline constexpr int32_t SLOT_COPY_MAX_LENGTH = 64 * 1024 * 1024;

// One save is one unit: the .sve and its three copies carry the same save
// stamp, a 64-bit hash of the .sve (stamp field cleared) and of the three
// temporary files it was saved with. The .sve keeps it in two list places
// past those the game uses (saved_game.cpp); a copy keeps it in a trailer
// behind its last chunk: the mark SLOT_STAMP_MARK and the stamp, 12 bytes. A
// reader that stops once the chunks add up to the length, as the copy format
// says, never reaches the trailer. A copy without a trailer (an older save)
// has NO_SAVE_STAMP.
using SaveStamp = uint64_t;
inline constexpr SaveStamp NO_SAVE_STAMP = 0;
inline constexpr uint32_t SLOT_STAMP_MARK = 0x504D5453;  // "STMP"
inline constexpr std::size_t SLOT_STAMP_BYTES = 12;

// The most bytes `rle_pack` writes for a piece of n bytes. A literal costs
// one opcode more than its bytes and a run never more than its bytes; a
// literal ends at 64 bytes or before a run of at least two, so there is at
// most one opcode more than the bytes for every three bytes, and one for a
// literal at the end.
constexpr std::size_t rle_packed_bound(std::size_t n) { return SLOT_CHUNK_HEADER + n + n / 3 + 1; }

// One whole chunk (header and opcodes) for `source` (at most 200,000 bytes)
// into `dest` (at least rle_packed_bound long); returns its length C.
std::size_t rle_pack(std::span<const uint8_t> source, std::span<uint8_t> dest);

// Expands a chunk's bytes from the run byte A on (C - 8 bytes) into `dest`,
// which is the chunk's source length S long. False when the opcodes do not
// give exactly S bytes (cut short, or more than S).
bool rle_unpack(std::span<const uint8_t> chunk, std::span<uint8_t> dest);

// A whole copy file of `file` (with the stamp's trailer unless the stamp is
// NO_SAVE_STAMP), and the file back from a copy (false, with `out` cleared,
// for a damaged copy: a length out of range, a chunk whose S or C is zero,
// negative or over the limit, chunks that do not add up to the length, or
// bytes left over other than a stamp trailer). `stamp` gets the trailer's
// stamp, NO_SAVE_STAMP without one. `on_chunk`, when given, is told the
// source length of each chunk as it is packed or expanded (the progress bar).
using SlotChunkDone = std::function<void(int32_t source_bytes)>;
std::vector<uint8_t> pack_slot_copy(std::span<const uint8_t> file, SaveStamp stamp = NO_SAVE_STAMP,
                                    const SlotChunkDone& on_chunk = {});
bool unpack_slot_copy(std::span<const uint8_t> copy, std::vector<uint8_t>& out, SaveStamp* stamp = nullptr,
                      const SlotChunkDone& on_chunk = {});

// The stamp of a save: the hash (XXH64) of the .sve bytes with the 8 bytes
// at `stamp_at` taken as zero, then of each of the three temporary files
// followed by one 0xFF byte; never NO_SAVE_STAMP.
SaveStamp compute_save_stamp(std::span<const uint8_t> sve, std::size_t stamp_at,
                             const std::array<std::vector<uint8_t>, 3>& files);
SaveStamp compute_save_stamp(std::span<const uint8_t> sve, std::size_t stamp_at,
                             const std::array<std::span<const uint8_t>, 3>& files);
// The same bytes' stamp as saves made before the word-wise hash carry it
// (64-bit FNV-1a, a byte at a time).
SaveStamp compute_byte_save_stamp(std::span<const uint8_t> sve, std::size_t stamp_at,
                                  const std::array<std::vector<uint8_t>, 3>& files);
// True when `stamp` is the save's stamp by either hash: saves written before
// the word-wise hash still load.
bool save_stamp_holds(std::span<const uint8_t> sve, std::size_t stamp_at,
                      const std::array<std::vector<uint8_t>, 3>& files, SaveStamp stamp);
// XXH64 with seed 0 of the bytes.
uint64_t xxh64(std::span<const uint8_t> bytes);

// Writes the current slot as one unit: a slot left half-swapped is made
// whole first, and when that fails the save stops before it writes
// anything; the temporary history files are read, the stamp is put into
// `sve` at `stamp_at`; the .sve and the three copies are packed, written over
// their temporary names and synced side by side (one thread each, and one
// syncing the directory); then the four are swapped into place (.sve first;
// the old file stays under the temporary name for the next save to write
// over, or with no file to swap with the temporary is renamed) and the
// directory is synced again. A swap that fails is tried once more; when the
// rest still cannot follow, the files already swapped are put back. A save
// stopped at any moment leaves the old slot whole, or the new one whole or
// completed by `finish_interrupted_save`. Draws the progress bar. The result
// says what the slot holds afterwards (SaveUnitResult). When the run ends
// while the workers write (a used-up input script), the save is finished
// first and the end is passed on afterwards.
int write_save_unit(std::vector<uint8_t>& sve, std::size_t stamp_at);

// What a save left in the slot.
enum SaveUnitResult : int {
    SAVE_UNIT_SAVED = 1,         // the new game, whole and synced
    SAVE_UNIT_UNCHANGED = 0,     // the game the slot held before (also for a temporary file missing or cut short)
    SAVE_UNIT_UNCONFIRMED = -2,  // the new game in place, but the directory's last sync failed
    SAVE_UNIT_UNFINISHED = -3,   // part of the new game swapped in; the next load or save completes it
};

// What `finish_interrupted_save` found and did.
enum class SlotRecovery {
    Whole,        // the files in place carry one stamp: nothing to do
    Completed,    // a save stopped in its swaps was completed and the directory synced
    NoWholeSave,  // the files carry several stamps and no save is whole among them and their temporaries
    Failed,       // a file could not be read, or a swap or the directory's sync failed: the
                  // temporaries may still be needed, so nothing may write over them
};

// A save stopped between its swaps: when the four files of the current slot
// do not carry one stamp, a save whose four files are each in place or
// waiting under the temporary name is completed by swapping the waiting ones
// in, the save of the .sve in place first. Reads only the stamps; a slot
// whose files in place agree is left alone, whatever its temporaries hold.
SlotRecovery finish_interrupted_save();

// The calls a save makes on the disc, as the system's own (-1 with errno set
// on failure), so that a test can stand in a disc that fails or a program
// killed in the middle of a save. Called from the save's worker threads too.
class SaveDiscCalls {
public:
    virtual ~SaveDiscCalls() = default;
    virtual int open(const char* path, int flags, unsigned mode) = 0;
    virtual long pwrite(int fd, const void* bytes, std::size_t n, long long at) = 0;
    virtual int ftruncate(int fd, long long length) = 0;
    virtual int fsync(int fd) = 0;
    virtual int close(int fd) = 0;
    // Swaps the two names in one step (EINVAL or ENOSYS where the file
    // system cannot).
    virtual int exchange(const char* from, const char* to) = 0;
    virtual int rename(const char* from, const char* to) = 0;
    virtual int unlink(const char* path) = 0;
};
extern Seam<SaveDiscCalls> save_disc_seam;
// The system's calls, the default.
SaveDiscCalls& host_save_disc();

// The bytes each temporary history file holds in the running game, in copy
// order: a record per player (-1 with the history option off: the file need
// not exist), per league club, and per club and match day of the season.
std::array<int64_t, 3> temp_file_bytes();

// The three copies of the current slot, read and unpacked, with their stamps.
int read_slot_copies(std::array<std::vector<uint8_t>, 3>& files, std::array<SaveStamp, 3>& stamps);

// Results of `copy_slot_files`.
enum SlotCopyResult : int {
    SLOT_COPY_OK = 1,
    SLOT_COPY_FILE_FAILED = 0,  // a file could not be read, created or written
    SLOT_COPY_DAMAGED = -1,     // a copy is missing, cut short or not a copy at all
};
inline constexpr int SLOT_COPY_SAVE = 1;
inline constexpr int SLOT_COPY_LOAD = 0;

// Save (1): packs the three temporary files into the current slot's copies
// (the player history with the history option off, which need not exist,
// gives an empty copy); a temporary file missing or shorter than
// `temp_file_bytes` says fails the save, the old copies kept. Load (0): expands the current
// slot's copies into the temporary files, only when all three are sound.
// Draws the progress bar in the save/load box.
int copy_slot_files(int direction);

// The three copies of the current slot, read and checked without writing
// anything (the load checks them before it replaces the world).
int check_slot_copies();

// Whole-file helpers over the DOS file services. `read_whole_file` fails
// for a missing file or one over `limit` bytes; `replace_file` writes under
// a temporary name in the same directory, flushes, checks every write and
// renames it over `name`, so the old file stays whole until the new one is.
bool read_whole_file(std::string_view name, std::vector<uint8_t>& out, std::size_t limit);
bool replace_file(std::string_view name, std::span<const uint8_t> bytes);
// The temporary name `replace_file` writes first.
std::string replacement_name_of(std::string_view name);

}  // namespace vlm2
