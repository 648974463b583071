// The bit reader, byte trees and word trees of the video pictures: tree data
// written by hand, read back, and values decoded with the caches.
#include "video/video_trees.h"

#include <gtest/gtest.h>

#include <memory>

#include "video_fixtures.h"

namespace vlm2 {
namespace {

using video_test::HandTrees;
using video_test::tree_of;

// The two bytes are used up by eight single reads and one 8-bit read. Reading on is not an error:
// both kinds of read then give 0.
TEST(VideoBitReader, ReadsLeastSignificantBitFirstAndZerosPastTheEnd) {
    const uint8_t bytes[] = {0xA5, 0x3C};
    BitReader r;
    start_bit_reader(r, bytes);
    uint32_t first = 0;
    // The first bit read becomes bit 0 of the result.
    for (int i = 0; i < 8; ++i) first |= read_bit(r) << i;
    EXPECT_EQ(first, 0xA5u);
    EXPECT_EQ(read_8_bits(r), 0x3Cu);
    EXPECT_EQ(read_8_bits(r), 0u);  // past the end
    EXPECT_EQ(read_bit(r), 0u);
}

TEST(VideoBitReader, EightBitReadsAcrossAWordBoundaryKeepTheBitOrder) {
    // 30 single bits, then 8 bits: 2 held bits and 6 from the next word.
    const uint8_t bytes[] = {0xFF, 0xFF, 0xFF, 0xFF, 0x2A, 0x00, 0x00, 0x00};
    BitReader r;
    start_bit_reader(r, bytes);
    for (int i = 0; i < 30; ++i) read_bit(r);
    EXPECT_EQ(bits_held(r), 2u);
    // The held bits are the low part of the result: 11 in binary, then the six low bits of 0x2A
    // moved up by two, 0xA8, together 0xAB. Six bits taken from the new word leave 32 - 6 = 26.
    EXPECT_EQ(read_8_bits(r), 0x03u | (0x2Au << 2 & 0xFF));
    EXPECT_EQ(bits_held(r), 26u);
}

// A 1 bit is an internal node, a 0 bit a leaf followed by its 8-bit value, lowest bit first. Here
// that is 1, then 0 and 5, then 0 and 9, and a closing 0: 1 + 9 + 9 + 1 = 20 bits, leaving 12 of
// the first 32.
TEST(VideoByteTree, TheBytes15_48_00HoldATreeOfTwoLeavesIn20Bits) {
    const uint8_t bytes[] = {0x15, 0x48, 0x00};
    BitReader r;
    start_bit_reader(r, bytes);
    std::array<uint32_t, BYTE_TREE_CELLS> area{};
    ASSERT_TRUE(read_byte_tree(r, area));
    // The left child is the next cell, so an internal node stores just the distance to its right
    // child, in bytes: two cells of 4 bytes are 8.
    EXPECT_EQ(area[0], 8u);  // the right child two cells on
    EXPECT_EQ(area[1], BYTE_TREE_LEAF | 5);
    EXPECT_EQ(area[2], BYTE_TREE_LEAF | 9);
    EXPECT_EQ(bits_held(r), 12u);

    // Decoding: code 0 is 5, code 1 is 9.
    const uint8_t codes[] = {0x02};
    start_bit_reader(r, codes);
    EXPECT_EQ(decode_byte(r, area), 5);
    EXPECT_EQ(decode_byte(r, area), 9);
}

TEST(VideoByteTree, ASingleLeafGivesItsByteWithoutReadingBits) {
    BitWriter w;
    CodeTree single;
    single.root = add_leaf(single, 0x77);
    write_byte_tree(w, single);
    const std::vector<uint8_t> bytes = w.finish();
    BitReader r;
    start_bit_reader(r, bytes);
    std::array<uint32_t, BYTE_TREE_CELLS> area{};
    ASSERT_TRUE(read_byte_tree(r, area));
    // Taken after the tree is read, so the comparison below measures what decode_byte alone
    // consumes.
    const uint32_t held = bits_held(r);
    EXPECT_EQ(decode_byte(r, area), 0x77);
    EXPECT_EQ(bits_held(r), held);
}

TEST(VideoByteTree, MoreThan256LeavesAreRefused) {
    // 256 internal nodes down the left, then leaves: 257 leaves.
    BitWriter w;
    for (int i = 0; i < 256; ++i) w.put_bit(1);
    // Nine 0 bits are one leaf of value 0. A binary tree with 256 internal nodes has 257 leaves,
    // one more than a byte has values, and would take 513 cells.
    for (int i = 0; i < 257; ++i) w.put_bits(0, 9);
    w.put_bit(0);
    const std::vector<uint8_t> bytes = w.finish();
    BitReader r;
    start_bit_reader(r, bytes);
    std::array<uint32_t, BYTE_TREE_CELLS> area{};
    EXPECT_FALSE(read_byte_tree(r, area));
}

// The set-up of hand trees into a fresh work area (large: on the heap).
std::unique_ptr<VideoWorkArea> set_up(const HandTrees& h) {
    auto area = std::make_unique<VideoWorkArea>();
    // ASSERT_TRUE returns without a value and so cannot be used in a function that returns one; a
    // failed set-up is reported and the test goes on.
    EXPECT_TRUE(h.setup(*area));
    return area;
}

// Codes the values one after another with the codes of one tree, as a frame for start_video_bits.
// The tests call it after h.write().
std::vector<uint8_t> bits_of(const HandTrees& h, int tree, const std::vector<uint16_t>& values) {
    BitWriter w;
    for (uint16_t v : values) h.put(w, tree, v);
    return w.finish();
}

TEST(VideoWordTree, TheFixedPartIs29800Bytes) {
    EXPECT_EQ(video_work_area_size(), 29800u);
    // Cells are addressed by their byte offset from the start of the area, so the first node cell
    // has to lie exactly where the fixed part ends.
    EXPECT_EQ(offsetof(VideoWorkArea, nodes), 29800u);
}

TEST(VideoWordTree, ARootLeafConsumesNoBits) {
    HandTrees h;
    h.trees[TREE_TYPE] = tree_of({0x1234});
    h.write();
    auto area = set_up(h);
    // A table entry holds a cell offset above its low 8 bits and the number of code bits used in
    // them. The three absent trees take 4 bytes each, so this root is at 12, and 0 bits are used
    // whatever the prefix.
    for (uint32_t entry : area->prefix_table_4) EXPECT_EQ(entry, (VIDEO_WORK_AREA_FIXED + 12) << 8);
    const uint8_t frame[] = {0xFF, 0xFF, 0xFF, 0xFF};
    VideoBits vb;
    start_video_bits(vb, *area, frame);
    EXPECT_EQ(decode_tree_value(vb, TREE_TYPE), 0x1234u);
    EXPECT_EQ(decode_tree_value(vb, TREE_TYPE), 0x1234u);
    EXPECT_EQ(bits_held(vb.bits), 32u);
}

TEST(VideoWordTree, ACodeLongerThanTheTableTakesTheTableThenTheWalk) {
    // A comb: the leaf k + 1 at depth k + 1, the last two leaves at depth 14.
    HandTrees h;
    CodeTree& comb = h.trees[TREE_TYPE];
    // Built from the bottom up: 100 and 200 form the deepest pair, then 13 nodes are put on top,
    // so a leaf of value 1 to 13 ends at the depth equal to its value.
    int32_t node = add_node(comb, add_leaf(comb, 100), add_leaf(comb, 200));
    for (int depth = 13; depth >= 1; --depth) node = add_node(comb, add_leaf(comb, static_cast<uint16_t>(depth)), node);
    comb.root = node;
    h.write();
    ASSERT_EQ(h.codes[TREE_TYPE][200].length, 14);
    auto area = set_up(h);
    // The first bit of a code is its lowest, so the low 8 bits are the table index. The entry
    // reports 8 bits used and the walk takes the remaining 6.
    const uint32_t low8 = static_cast<uint32_t>(h.codes[TREE_TYPE][200].bits & 0xFF);
    EXPECT_EQ(area->prefix_table_4[low8] & 0xFF, 8u);

    const std::vector<uint8_t> frame = bits_of(h, TREE_TYPE, {200, 3});
    VideoBits vb;
    start_video_bits(vb, *area, frame);
    EXPECT_EQ(decode_tree_value(vb, TREE_TYPE), 200u);
    EXPECT_EQ(bits_held(vb.bits), 32u - 14u);
    EXPECT_EQ(decode_tree_value(vb, TREE_TYPE), 3u);
    EXPECT_EQ(bits_held(vb.bits), 32u - 14u - 3u);
}

// The contents of a tree's three cache cells, newest first.
std::array<uint32_t, 3> cache_of(VideoWorkArea& area, int tree) {
    // A cache holds offsets of cells, not values, and the value is in the upper half of the cell.
    // This works alike for an escape's leaf and for a spare cell.
    std::array<uint32_t, 3> values{};
    for (int k = 0; k < 3; ++k) values[k] = work_area_cell(area, area.caches[tree].cells[k]) >> 16;
    return values;
}

struct EscapeCase {
    const char* name;
    uint16_t escape;  // the escape value decoded after a, b, c
    uint32_t result;
    std::array<uint32_t, 3> cache;
};

// A value that differs from the newest goes in front, the other two move down and the oldest drops
// out; a repeat of the newest changes nothing. No search for duplicates is made: from C, B, A,
// escape 2 gives B, C, B, with B held twice and A gone.
TEST(VideoWordTree, EscapeValuesTwoAndThreeMoveTheCacheLikeAnyValue) {
    constexpr uint16_t A = 0x0A0A, B = 0x0B0B, C = 0x0C0C;
    const EscapeCase cases[] = {
        {"escape 1 repeats c", 0xFFF0, C, {C, B, A}},
        {"escape 2 gives b", 0xFFF1, B, {B, C, B}},
        {"escape 3 gives a", 0xFFF2, A, {A, C, B}},
    };
    HandTrees h;
    h.trees[TREE_COLOURS] = tree_of({A, B, C, 0xFFF0, 0xFFF1, 0xFFF2});
    h.trees[TREE_TYPE] = tree_of({0});
    h.write();
    auto area = set_up(h);
    // The cases share one area; start_video_bits resets the caches, so no case sees the values of
    // the one before.
    for (const EscapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> frame = bits_of(h, TREE_COLOURS, {A, B, C, c.escape});
        VideoBits vb;
        start_video_bits(vb, *area, frame);
        for (uint16_t v : {A, B, C}) EXPECT_EQ(decode_tree_value(vb, TREE_COLOURS), v);
        EXPECT_EQ(cache_of(*area, TREE_COLOURS), (std::array<uint32_t, 3>{C, B, A}));
        EXPECT_EQ(decode_tree_value(vb, TREE_COLOURS), c.result);
        EXPECT_EQ(cache_of(*area, TREE_COLOURS), c.cache);
    }
}

TEST(VideoWordTree, EveryFrameStartsWithCachesThatReadAsZero) {
    HandTrees h;
    h.trees[TREE_PIXELS] = tree_of({0x0505, 0xFFF0, 0xFFF1, 0xFFF2});
    h.trees[TREE_TYPE] = tree_of({0});
    h.write();
    auto area = set_up(h);
    // After 0x0505 the cache is 0x0505, 0, 0. The first 0xFFF1 gives the middle 0 and makes it 0,
    // 0x0505, 0; the second then finds 0x0505 in the middle.
    const std::vector<uint8_t> frame = bits_of(h, TREE_PIXELS, {0x0505, 0xFFF1, 0xFFF1});
    for (int round = 0; round < 2; ++round) {  // the second frame starts afresh
        VideoBits vb;
        start_video_bits(vb, *area, frame);
        EXPECT_EQ(decode_tree_value(vb, TREE_PIXELS), 0x0505u);
        EXPECT_EQ(decode_tree_value(vb, TREE_PIXELS), 0u);  // cache cell 2 still reset
        EXPECT_EQ(decode_tree_value(vb, TREE_PIXELS), 0x0505u);
    }
}

TEST(VideoWordTree, AnEscapeValueWithoutALeafPassesValuesThroughItsSpareCell) {
    // Escape 2 has no leaf: its spare cell still carries the middle value.
    HandTrees h;
    h.trees[TREE_PATTERN] = tree_of({0x1111, 0x2222, 0x3333, 0xFFF0, 0xFFF2});
    h.trees[TREE_TYPE] = tree_of({0});
    h.write();
    // Five leaves and four internal nodes are 9 cells, and the one escape without a leaf adds a
    // spare cell: 40 bytes.
    EXPECT_EQ(h.sizes[TREE_PATTERN], 4u * (9 + 1));
    auto area = set_up(h);
    const std::vector<uint8_t> frame = bits_of(h, TREE_PATTERN, {0x1111, 0x2222, 0x3333, 0xFFF2});
    VideoBits vb;
    start_video_bits(vb, *area, frame);
    for (uint32_t v : {0x1111u, 0x2222u, 0x3333u}) EXPECT_EQ(decode_tree_value(vb, TREE_PATTERN), v);
    EXPECT_EQ(cache_of(*area, TREE_PATTERN), (std::array<uint32_t, 3>{0x3333, 0x2222, 0x1111}));
    // The oldest value, 0x1111, reached the third cell by way of the spare one, and decoding it
    // moves the other two down again.
    EXPECT_EQ(decode_tree_value(vb, TREE_PATTERN), 0x1111u);
    EXPECT_EQ(cache_of(*area, TREE_PATTERN), (std::array<uint32_t, 3>{0x1111, 0x3333, 0x2222}));
}

TEST(VideoWordTree, ALeafEqualToEscapeOneAndTwoIsTheCacheCellOfEscapeOne) {
    HandTrees h;
    h.trees[TREE_PATTERN] = tree_of({0x0700, 0x4444});
    // One leaf matches two escapes and can serve just one of them. The second escape and 0x9999,
    // which has no leaf, each get a spare cell.
    h.escapes[TREE_PATTERN] = {0x4444, 0x4444, 0x9999};
    h.trees[TREE_TYPE] = tree_of({0});
    h.write();
    auto area = set_up(h);
    const TreeCache& cache = area->caches[TREE_PATTERN];
    // The tree has a root and two leaves, 12 bytes in all, so the leaves are at 4 and 8; which of
    // them holds 0x4444 depends on the shape of the tree.
    const uint32_t first = VIDEO_WORK_AREA_FIXED + 4;  // after tree 1's root
    EXPECT_TRUE(cache.cells[0] == first || cache.cells[0] == first + 4);
    EXPECT_GE(cache.cells[1], VIDEO_WORK_AREA_FIXED + 12);  // spare cells after the three cells
    EXPECT_GE(cache.cells[2], VIDEO_WORK_AREA_FIXED + 12);
    EXPECT_NE(cache.cells[1], cache.cells[2]);
    // Decoding the leaf gives the last value, first 0.
    const std::vector<uint8_t> frame = bits_of(h, TREE_PATTERN, {0x4444, 0x0700, 0x4444});
    // The cache starts as zeros, so the first 0x4444 gives 0. Then 0x0700 becomes the newest
    // value, and the second 0x4444 repeats it.
    VideoBits vb;
    start_video_bits(vb, *area, frame);
    EXPECT_EQ(decode_tree_value(vb, TREE_PATTERN), 0u);
    EXPECT_EQ(decode_tree_value(vb, TREE_PATTERN), 0x0700u);
    EXPECT_EQ(decode_tree_value(vb, TREE_PATTERN), 0x0700u);
}

// The marker in the low half of a cell tells an internal node from a leaf, so it must differ from
// the leaf values of all the trees, not just of the one being read.
TEST(VideoWordTree, TheMarkerIsTheLowestValueNoLeafHolds) {
    HandTrees h;
    h.trees[TREE_PATTERN] = tree_of({1, 2, 4});
    h.trees[TREE_TYPE] = tree_of({5});
    h.write();
    auto area = set_up(h);
    // 0 stands for the cache cells, 1, 2, 4 and 5 are leaves: U is 3.
    EXPECT_EQ(area->marker, 3u);
    for (uint32_t cell : area->nodes) {
        if (static_cast<uint16_t>(cell) == 3) continue;  // an internal node
        EXPECT_EQ(cell >> 16, cell & 0xFFFF) << "a leaf keeps both halves";
    }
}

TEST(VideoWordTree, AMissingByteTreeGivesTheByteZero) {
    // Tree 4 with its high-byte tree left out: its leaves keep their low bytes.
    CodeTree tree = tree_of({0x5512, 0x6634});
    // The leaves of a word tree are written through two byte trees, one for each half of the
    // value. Passing null for the high one leaves every high byte 0.
    const CodeTree low = low_byte_tree(tree);
    BitWriter w;
    for (int t = 0; t < 3; ++t) write_word_tree(w, nullptr, {}, nullptr, nullptr);
    write_word_tree(w, &tree, video_test::DEFAULT_ESCAPES, &low, nullptr);
    const std::vector<uint8_t> data = w.finish();
    auto area = std::make_unique<VideoWorkArea>();
    ASSERT_TRUE(video_setup_trees(data, *area, 4, 4, 4, word_tree_size(&tree, video_test::DEFAULT_ESCAPES)));
    // The codes come from the tree with its full values, so 0x6634 is the key for the code
    // although the decoder will give 0x0034.
    const std::vector<Code> codes = leaf_codes(tree, 65536);
    BitWriter f;
    put_code(f, codes[0x6634]);
    const std::vector<uint8_t> frame = f.finish();
    VideoBits vb;
    start_video_bits(vb, *area, frame);
    EXPECT_EQ(decode_tree_value(vb, TREE_TYPE), 0x0034u);
}

TEST(VideoWordTree, EmptyTreeDataReadsAsFourAbsentTrees) {
    auto area = std::make_unique<VideoWorkArea>();
    // Bits past the end read as 0, which marks a tree as absent; each still needs a size of 4 for
    // its single cell.
    ASSERT_TRUE(video_setup_trees({}, *area, 4, 4, 4, 4));
    for (uint8_t present : area->tree_present) EXPECT_EQ(present, 0);
}

struct RefusalCase {
    const char* name;
    uint32_t sizes[4];
    bool grow_tree;  // tree 4 gets 100 leaves
};

TEST(VideoWordTree, TreeDataBreakingTheLimitsIsRefused) {
    // In the last case 100 leaves need 99 internal nodes, 199 cells in all, against the 150 that
    // the size allows. The other cases fail on the sizes themselves, with a tree of one leaf.
    const RefusalCase cases[] = {
        {"a size of 0", {0, 4, 4, 4}, false},
        {"a size not a multiple of 4", {4, 6, 4, 4}, false},
        {"a work area past 16 MB", {4, 4, 4, 1u << 24}, false},
        {"a word tree larger than its size", {4, 4, 4, 4 * 150}, true},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        HandTrees h;
        std::vector<uint16_t> values;
        for (uint16_t v = 0; v < (c.grow_tree ? 100 : 1); ++v) values.push_back(v);
        h.trees[TREE_TYPE] = tree_of(values);
        h.write();
        auto area = std::make_unique<VideoWorkArea>();
        EXPECT_FALSE(video_setup_trees(h.tree_data, *area, c.sizes[0], c.sizes[1], c.sizes[2], c.sizes[3]));
        // A refusal must leave no tree marked present, even when the fault lies in the last one.
        for (uint8_t present : area->tree_present) EXPECT_EQ(present, 0);
    }
}

TEST(VideoWordTree, ALargeEnoughSizeReadsTheSameTree) {
    HandTrees h;
    std::vector<uint16_t> values;
    for (uint16_t v = 0; v < 100; ++v) values.push_back(v);
    h.trees[TREE_TYPE] = tree_of(values);
    h.write();
    // 100 leaves and 99 internal nodes make 199 cells, and the values 0 to 99 match none of the
    // three escapes, so three spare cells follow: 808 bytes. One cell less is refused, and the
    // same area can then be set up with the full size.
    EXPECT_EQ(h.sizes[TREE_TYPE], 4u * (199 + 3));
    auto area = std::make_unique<VideoWorkArea>();
    EXPECT_FALSE(video_setup_trees(h.tree_data, *area, 4, 4, 4, h.sizes[TREE_TYPE] - 4));
    EXPECT_TRUE(video_setup_trees(h.tree_data, *area, 4, 4, 4, h.sizes[TREE_TYPE]));
}

}  // namespace
}  // namespace vlm2
