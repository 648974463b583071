// The English saved game's block table: the sizes of all 192 entries.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "editions/edition.h"
#include "setup/save_blocks.h"
#include "setup/saved_game.h"

namespace vlm2 {
namespace {

// The other editions' saves have other file sizes, so this table could not hold for them; building
// it there fails at compile time instead of as a failed test.
static_assert(EDITION.id == EditionId::English, "English rules: built into the English edition only");

// (entries in a row, bytes of each) for the English edition.
const std::vector<std::pair<int, std::size_t>> ENGLISH_BLOCK_BYTES = {
    {2, 4},    {8, 64735}, {1, 55596}, {1, 3200},  {9, 4},     {1, 20},  {3, 120},  {1, 5520}, {1, 240},  {3, 5},
    {1, 120},  {4, 640},   {4, 448},   {1, 32},    {1, 28},    {1, 32},  {1, 28},   {4, 4},    {1, 1000}, {1, 6200},
    {1, 1600}, {1, 4},     {1, 400},   {1, 14690}, {1, 71190}, {1, 4},   {1, 1},    {4, 4},    {2, 1},    {1, 320},
    {1, 224},  {2, 4},     {4, 40},    {1, 5},     {1, 20},    {1, 100}, {1, 112},  {1, 12},   {2, 1},    {4, 144},
    {4, 384},  {4, 160},   {1, 36},    {1, 24},    {1, 20},    {1, 36},  {1, 24},   {1, 20},   {12, 4},   {3, 1},
    {1, 72},   {1, 192},   {1, 80},    {1, 1},     {1, 5},     {1, 2},   {1, 3936}, {2, 16},   {1, 40},   {1, 44},
    {1, 20},   {2, 40},    {1, 84},    {1, 400},   {1, 84},    {1, 4},   {1, 44},   {1, 80},   {1, 28},   {1, 40},
    {1, 24},   {1, 4},     {3, 1},     {1, 4},     {3, 1},     {1, 4},   {1, 13},   {1, 2000}, {3, 2},    {1, 120},
    {1, 200},  {1, 2000},  {2, 44},    {1, 644},   {1, 4},     {1, 4},   {6, 1},    {3, 4},    {20, 2},   {1, 1600},
    {1, 4},    {3, 4},     {1, 1000},  {1, 4},     {1, 1},
};

TEST(SaveBlocks, EnglishSizesOfAllEntries) {
    std::vector<std::size_t> expected;
    // Run lengths unfold into one size per entry, so position matters: {2, 4}, {8, 64735} fill
    // entries 0 to 1 and 2 to 9, and the 55596 lands on entry 10.
    for (auto [n, bytes] : ENGLISH_BLOCK_BYTES) expected.insert(expected.end(), n, bytes);
    // Fatal on purpose: a run miscounted in the table would shift later entries, and the loop
    // could index past the end of expected.
    ASSERT_EQ(expected.size(), static_cast<std::size_t>(SAVE_BLOCK_COUNT));
    const auto& blocks = save_blocks();
    for (std::size_t i = 0; i < blocks.size(); ++i)
        EXPECT_EQ(blocks[i].bytes(), expected[i]) << "entry " << i << " " << blocks[i].holds;
    // The blocks alone: with the 48-byte header, 4500 players of 144 bytes and the closing 4 bytes
    // this makes the English file's 1,347,636.
    EXPECT_EQ(save_blocks_bytes(), 699'584u);
}

}  // namespace
}  // namespace vlm2
