// The saved game's block table: the English sizes of all 192 entries, each
// edition's file size, the pieces of every block adding up and never
// overlapping, and which table each size-only entry stands for.
#include "setup/save_blocks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "editions/edition.h"
#include "setup/saved_game.h"

namespace vlm2 {
namespace {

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

TEST(SaveBlocks, EveryEntryInOrderWithPiecesAddingUp) {
    const auto& blocks = save_blocks();
    ASSERT_EQ(blocks.size(), static_cast<std::size_t>(SAVE_BLOCK_COUNT));
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        EXPECT_EQ(blocks[i].entry, static_cast<int>(i));
        std::size_t sum = 0;
        for (const SavePiece& p : blocks[i].pieces) sum += p.bytes;
        EXPECT_EQ(sum, blocks[i].bytes()) << "entry " << i << " " << blocks[i].holds;
    }
}

TEST(SaveBlocks, EnglishSizesOfAllEntries) {
    if (EDITION.id != EditionId::English) GTEST_SKIP();
    std::vector<std::size_t> expected;
    for (auto [n, bytes] : ENGLISH_BLOCK_BYTES) expected.insert(expected.end(), n, bytes);
    ASSERT_EQ(expected.size(), static_cast<std::size_t>(SAVE_BLOCK_COUNT));
    const auto& blocks = save_blocks();
    for (std::size_t i = 0; i < blocks.size(); ++i)
        EXPECT_EQ(blocks[i].bytes(), expected[i]) << "entry " << i << " " << blocks[i].holds;
    EXPECT_EQ(save_blocks_bytes(), 699'584u);
}

TEST(SaveBlocks, FileSizeOfEachEdition) {
    const std::map<EditionId, std::size_t> sizes = {
        {EditionId::English, 1'347'636},
        {EditionId::French, 1'251'872},
        {EditionId::German, 1'290'892},
    };
    EXPECT_EQ(saved_game_bytes(), sizes.at(EDITION.id));
    EXPECT_EQ(saved_game_bytes(), 48 + std::size_t{PLAYERS} * 144 + save_blocks_bytes() + 4);
}

// Only the two copies of the commercial-game option share their memory.
TEST(SaveBlocks, NoTwoBlocksOverlap) {
    struct Range {
        const std::byte* from;
        const std::byte* to;
        int entry;
    };
    std::vector<Range> ranges;
    for (const SaveBlock& b : save_blocks())
        for (const SavePiece& p : b.pieces)
            if (p.data && p.bytes) ranges.push_back({p.data, p.data + p.bytes, b.entry});
    std::sort(ranges.begin(), ranges.end(), [](const Range& a, const Range& b) { return a.from < b.from; });
    for (std::size_t i = 1; i < ranges.size(); ++i) {
        if (ranges[i].from >= ranges[i - 1].to) continue;
        const std::pair<int, int> pair = std::minmax(ranges[i].entry, ranges[i - 1].entry);
        EXPECT_EQ(pair, std::make_pair(55, 76)) << "entries " << pair.first << " and " << pair.second;
    }
}

// The entries that are described by their size alone, and the tables they
// stand for (docs/saved-game.md).
TEST(SaveBlocks, SizeOnlyEntriesMapToTheirTables) {
    const std::map<int, std::string_view> mapping = {
        {19, "saved_new_game_word"},
        {54, "saved_new_season_word"},
        {72, "league_ticket_prices"},
        {73, "merchandise_base_prices"},
        {74, "staff_wage_expectations"},
        {119, "shop_staff_wages"},
        {120, "yearly_building_costs"},
        {121, "manager_salary_by_division"},
        {128, "current_stadium_prices.buildings"},
        {129, "current_stadium_prices.boxes"},
        {130, "current_stadium_prices.stand_works"},
        {131, "job_money_by_division"},
        {132, "fine_table (and a sixth place)"},
        {137, "price_level"},
        {142, "season_start"},
        {144, "player_of_the_year"},
        {145, "top_scorer"},
        {148, "managers_of_season[d][r].club"},
        {149, "managers_of_season[d][r].manager_name"},
    };
    for (auto [entry, holds] : mapping) EXPECT_EQ(save_blocks()[entry].holds, holds) << "entry " << entry;
}

}  // namespace
}  // namespace vlm2
