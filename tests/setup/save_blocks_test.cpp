// The saved game's block table (the English sizes of all 192 entries are in
// save_blocks_e_test.cpp): each edition's file size, the pieces of every block adding up and never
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
