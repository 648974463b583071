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
// temporary name that then replaces the old file; in the load direction all
// three copies are read and checked whole before any temporary file is
// touched.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vlm2 {

inline constexpr int32_t SLOT_PIECE_BYTES = 200'000;  // the most a chunk stands for when written
inline constexpr int32_t SLOT_CHUNK_LIMIT = 250'000;  // the most S or C - 8 a reader accepts
inline constexpr int SLOT_CHUNK_HEADER = 10;
inline constexpr uint8_t SLOT_RUN_A = 0x00;
inline constexpr uint8_t SLOT_RUN_B = 0x01;
// A copy whose unpacked length is above this is taken as damaged (the
// English player history file is 3.6 MB).
inline constexpr int32_t SLOT_COPY_MAX_LENGTH = 64 * 1024 * 1024;

// The most bytes `rle_pack` writes for a piece of n bytes.
constexpr std::size_t rle_packed_bound(std::size_t n) { return SLOT_CHUNK_HEADER + n + (n + 63) / 64; }

// One whole chunk (header and opcodes) for `source` (at most 200,000 bytes)
// into `dest` (at least rle_packed_bound long); returns its length C.
std::size_t rle_pack(std::span<const uint8_t> source, std::span<uint8_t> dest);

// Expands a chunk's bytes from the run byte A on (C - 8 bytes) into `dest`,
// which is the chunk's source length S long. False when the opcodes do not
// give exactly S bytes (cut short, or more than S).
bool rle_unpack(std::span<const uint8_t> chunk, std::span<uint8_t> dest);

// A whole copy file of `file`, and the file back from a copy (false, with
// `out` cleared, for a damaged copy: a length out of range, a chunk whose S
// or C is zero, negative or over the limit, chunks that do not add up to the
// length, or bytes left over).
std::vector<uint8_t> pack_slot_copy(std::span<const uint8_t> file);
bool unpack_slot_copy(std::span<const uint8_t> copy, std::vector<uint8_t>& out);

// Results of `copy_slot_files`.
enum SlotCopyResult : int {
    SLOT_COPY_OK = 1,
    SLOT_COPY_FILE_FAILED = 0,  // a file could not be read, created or written
    SLOT_COPY_DAMAGED = -1,     // a copy is missing, cut short or not a copy at all
};
inline constexpr int SLOT_COPY_SAVE = 1;
inline constexpr int SLOT_COPY_LOAD = 0;

// Save (1): packs the three temporary files into the current slot's copies
// (a temporary file that does not exist, as the player history with the
// history option off, gives an empty copy). Load (0): expands the current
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
