// The memory blocks a saved game holds after its header and the player
// table: 192 entries, the same entries in the same order in every edition,
// each (element size x count) bytes. Most blocks are one table or global of
// the world as it lies in memory; a few gather pieces from several places
// (a field of each division's play-off draw) or hold padding that a table of
// ours does not keep (the list places past the 395 used). Where no other
// module keeps a saved value yet, the table below keeps it here
// ("saved_*"), sized as the file needs it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "editions/edition.h"

namespace vlm2 {

inline constexpr int SAVE_BLOCK_COUNT = 192;

// One stretch of memory of a block; a null `data` is padding: written as
// zero bytes and skipped when read.
struct SavePiece {
    std::byte* data;
    std::size_t bytes;
};

struct SaveBlock {
    int entry;  // 0..191
    uint32_t element_size;
    uint32_t count;
    std::vector<SavePiece> pieces;  // their bytes add up to element_size x count
    std::string_view holds;         // what the block is, for the docs and test messages
    std::size_t bytes() const { return std::size_t{element_size} * count; }
};

// The table of this edition, in file order.
const std::vector<SaveBlock>& save_blocks();
// Bytes of all blocks together (English 699,584).
std::size_t save_blocks_bytes();

// Copies the values that the file keeps in another form than memory into
// their block pieces before a save (the tie-break rules as bytes, the
// play-off counters), and back after a load.
void gather_save_block_values();
void scatter_save_block_values();

// Writes every block's bytes into `out` (save_blocks_bytes() long), and
// reads them back from `in`.
void copy_blocks_out(std::span<std::byte> out);
void copy_blocks_in(std::span<const std::byte> in);

// The values that are saved but that no other table keeps yet.

extern int32_t saved_new_game_word;      // set to 0 by the new game, read by nothing
extern int32_t saved_new_season_word;    // set to 0 by each new season
extern uint8_t saved_front_end_running;  // 1 while the front end runs
extern uint8_t saved_rigging_option;
extern uint8_t saved_room_animations;
extern uint8_t saved_spare_option;  // an option byte nothing reads

// Clears the values above (the world reset).
void reset_saved_values();

}  // namespace vlm2
