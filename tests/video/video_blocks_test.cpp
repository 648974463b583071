// The block decoder on frames written by hand: the type values and runs,
// the block writers, the change map, and banked strips with bank selections
// and split copies.
#include "video/video_blocks.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "video_fixtures.h"

namespace vlm2 {
namespace {

using video_test::block_test_trees;
using video_test::HandTrees;
using video_test::SimulatedBanks;

// Drawn pixels are told from undrawn ones by this value alone, so no BufferPicture test may draw
// colour 0xCC: changed() would not count it.
constexpr uint8_t SENTINEL = 0xCC;
// Differs from the 0 and 1 that the decoder writes, so a map byte still holding this value was not
// written at all.
constexpr uint8_t MAP_UNTOUCHED = 0xAA;

// A frame's bits, value by value.
struct FrameWriter {
    // The writer keeps a reference, so the trees must outlive it; the tests pass the trees of a
    // Decoding that lives to the end of the test.
    explicit FrameWriter(const HandTrees& trees) : trees(trees) {}
    const HandTrees& trees;
    BitWriter bits;

    // Calls append bits and return the writer, so a chain lists the values in the order in which
    // the decoder will read them.
    FrameWriter& type(uint16_t value) {
        trees.put(bits, TREE_TYPE, value);
        return *this;
    }
    // One call supplies one block. A run of three two-colour blocks takes a single type value
    // followed by three of these.
    FrameWriter& two_colour(uint16_t pair, uint16_t pattern) {
        trees.put(bits, TREE_COLOURS, pair);
        trees.put(bits, TREE_PATTERN, pattern);
        return *this;
    }
    // One full block: each row as its right then its left pixel pair.
    FrameWriter& full(const std::array<uint16_t, 8>& values) {
        // Two values for each of four rows, with two pixels in a value, make the 16 pixels of one
        // block.
        for (uint16_t v : values) trees.put(bits, TREE_PIXELS, v);
        return *this;
    }
    std::vector<uint8_t> bytes() { return bits.finish(); }
};

// A picture of width x h pixels at (4, 2) of a buffer with a margin, every
// byte of which starts as SENTINEL, and its change map as MAP_UNTOUCHED.
struct BufferPicture {
    BufferPicture(uint32_t width, uint32_t h)
        : width(width), h(h), pitch(width + 8), pixels(pitch * (h + 4), SENTINEL) {
        VideoBufferGeometry g;
        g.buffer = pixels.data();
        g.x = 4;
        g.y = 2;
        g.pitch = pitch;
        g.buffer_height = h + 4;
        g.width = width;
        g.height = h;
        fill_buffer_target(target, g);
        // This comes after fill_buffer_target so that the marks are what the decoder finds in the
        // map, whatever the setup did to it.
        std::fill(target.change_map.begin(), target.change_map.end(), MAP_UNTOUCHED);
    }
    // Takes picture coordinates and adds the margin: (0, 0) is byte 2 * pitch + 4. There is no
    // range check.
    uint8_t& at(uint32_t x, uint32_t y) { return pixels[(y + 2) * pitch + x + 4]; }
    // Every pixel of the block (bx, by) is colour.
    bool block_is(uint32_t bx, uint32_t by, uint8_t colour) {
        for (uint32_t y = 0; y < 4; ++y)
            for (uint32_t x = 0; x < 4; ++x)
                if (at(bx * 4 + x, by * 4 + y) != colour) return false;
        return true;
    }
    // The number of pixels of the buffer, margin included, that differ
    // from SENTINEL.
    std::size_t changed() const {
        // Since the margin is counted too, a total equal to the area drawn, together with the
        // block checks, shows that nothing was written outside the picture.
        return static_cast<std::size_t>(
            std::count_if(pixels.begin(), pixels.end(), [](uint8_t p) { return p != SENTINEL; }));
    }
    std::vector<uint8_t> map(std::size_t n) const {
        return std::vector<uint8_t>(target.change_map.begin(), target.change_map.begin() + n);
    }

    // Members are initialised in the order of declaration, and the size of pixels is computed from
    // pitch, so pitch must stay ahead of pixels.
    uint32_t width, h, pitch;
    std::vector<uint8_t> pixels;
    VideoOutputTarget target;
};

struct Decoding {
    HandTrees trees;
    std::unique_ptr<VideoWorkArea> area = std::make_unique<VideoWorkArea>();
    // By the time setup runs, h has been moved from, so it must be called on the member. ASSERT
    // macros cannot be used in a constructor; a failed setup is recorded and the test goes on.
    explicit Decoding(HandTrees h) : trees(std::move(h)) { EXPECT_TRUE(trees.setup(*area)); }
};

// Used to finish a frame: the run may be longer than the blocks that remain, because decoding
// stops at the last block of the picture.
constexpr uint16_t SKIP_2048 = type_value(BLOCK_SKIP, 63);

TEST(VideoBlocks, TheRunLengthTable) {
    EXPECT_EQ(BLOCK_RUN_LENGTHS[0], 1);
    EXPECT_EQ(BLOCK_RUN_LENGTHS[58], 59);
    // The lengths jump here from 59 to 128, so a run of, say, 100 blocks has no code of its own
    // and would need several type values.
    EXPECT_EQ(BLOCK_RUN_LENGTHS[59], 128);
    EXPECT_EQ(BLOCK_RUN_LENGTHS[60], 256);
    EXPECT_EQ(BLOCK_RUN_LENGTHS[61], 512);
    EXPECT_EQ(BLOCK_RUN_LENGTHS[62], 1024);
    EXPECT_EQ(BLOCK_RUN_LENGTHS[63], 2048);
}

// The low two bits of 0x07 are 3, the solid kind; the six bits above them are run code 1, which is
// two blocks; the high byte 0x3A is the colour.
TEST(VideoBlocks, TypeValue3A07FillsTwoBlocksWithColour3A) {
    Decoding d(block_test_trees({0x3A07, SKIP_2048}));
    BufferPicture pic(16, 4);
    std::vector<uint8_t> frame = FrameWriter(d.trees).type(0x3A07).type(SKIP_2048).bytes();
    video_decode_blocks(frame, *d.area, pic.target);
    EXPECT_TRUE(pic.block_is(0, 0, 0x3A));
    EXPECT_TRUE(pic.block_is(1, 0, 0x3A));
    EXPECT_EQ(pic.changed(), 32u);
    // A map byte covers 16 blocks. These four blocks form one partial group, marked 1, then comes
    // the closing 0, and the byte after it stays untouched.
    EXPECT_EQ(pic.map(3), (std::vector<uint8_t>{1, 0, MAP_UNTOUCHED}));
}

// 0xF2 is 60 * 4 + 2: kind 2 is a skip and run code 60 stands for 256 blocks.
TEST(VideoBlocks, TypeValue00F2Skips256Blocks) {
    const uint16_t solid_two = type_value(BLOCK_SOLID, 1, 0x01);
    Decoding d(block_test_trees({0x00F2, solid_two, SKIP_2048}));
    BufferPicture pic(80, 64);  // 20 x 16 = 320 blocks, 20 groups
    std::vector<uint8_t> frame = FrameWriter(d.trees).type(0x00F2).type(solid_two).type(SKIP_2048).bytes();
    video_decode_blocks(frame, *d.area, pic.target);
    EXPECT_TRUE(pic.block_is(16, 12, 0x01));  // block 256
    EXPECT_TRUE(pic.block_is(17, 12, 0x01));
    EXPECT_EQ(pic.changed(), 32u);
    // Block 256 opens group 256 / 16 = 16. Index 20, just past the 20 groups, holds the closing 0,
    // and index 21 must not be written.
    std::vector<uint8_t> map(22, 0);
    map[16] = 1;
    map[21] = MAP_UNTOUCHED;
    EXPECT_EQ(pic.map(22), map);
}

TEST(VideoBlocks, RunCode63FillsTwoThousandFortyEightBlocksRowByRow) {
    const uint16_t solid_2048 = type_value(BLOCK_SOLID, 63, 0x00);
    Decoding d(block_test_trees({solid_2048}));
    BufferPicture pic(128, 256);  // 32 x 64 = 2048 blocks
    std::vector<uint8_t> frame = FrameWriter(d.trees).type(solid_2048).bytes();
    video_decode_blocks(frame, *d.area, pic.target);
    EXPECT_EQ(pic.changed(), 128u * 256u);
    for (uint32_t by = 0; by < 64; ++by)
        for (uint32_t bx = 0; bx < 32; ++bx) ASSERT_TRUE(pic.block_is(bx, by, 0)) << bx << "," << by;
    // 2,048 blocks make 128 groups, at indices 0 to 127, so the closing 0 lands at 128 even when
    // one run fills the picture exactly.
    EXPECT_EQ(pic.target.change_map[128], 0);
    EXPECT_EQ(pic.target.change_map[127], 1);
}

TEST(VideoBlocks, TwoColourBlocksDecodeTheColourPairThenThePattern) {
    const uint16_t three_two_colour = type_value(BLOCK_TWO_COLOUR, 2);
    Decoding d(block_test_trees({three_two_colour}));
    BufferPicture pic(12, 4);
    std::vector<uint8_t> frame = FrameWriter(d.trees)
                                     .type(three_two_colour)
                                     .two_colour(0x1F0A, 0x8001)
                                     .two_colour(0x0201, 0x0000)
                                     .two_colour(0x0201, 0xFFFF)
                                     .bytes();
    video_decode_blocks(frame, *d.area, pic.target);
    for (uint32_t y = 0; y < 4; ++y) {
        for (uint32_t x = 0; x < 4; ++x) {
            // Pattern bits go row by row from the left, bit 0 first, so 0x8001 sets the first and
            // the last pixel. A set bit takes the high byte of the pair, a clear bit the low byte.
            const bool c1 = (x == 0 && y == 0) || (x == 3 && y == 3);
            EXPECT_EQ(pic.at(x, y), c1 ? 0x1F : 0x0A) << x << "," << y;
        }
    }
    EXPECT_TRUE(pic.block_is(1, 0, 0x01));
    EXPECT_TRUE(pic.block_is(2, 0, 0x02));
}

TEST(VideoBlocks, ExpandPatternByteFollowsOneRule) {
    const uint16_t pair = 0x1F0A;
    EXPECT_EQ(expand_pattern_byte(0x00, pair), (std::array<uint32_t, 2>{0x0A0A0A0A, 0x0A0A0A0A}));
    EXPECT_EQ(expand_pattern_byte(0x01, pair), (std::array<uint32_t, 2>{0x0A0A0A1F, 0x0A0A0A0A}));
    EXPECT_EQ(expand_pattern_byte(0x0F, pair), (std::array<uint32_t, 2>{0x1F1F1F1F, 0x0A0A0A0A}));
    EXPECT_EQ(expand_pattern_byte(0xF0, pair), (std::array<uint32_t, 2>{0x0A0A0A0A, 0x1F1F1F1F}));
    EXPECT_EQ(expand_pattern_byte(0xFF, pair), (std::array<uint32_t, 2>{0x1F1F1F1F, 0x1F1F1F1F}));
    // The low nibble 4 sets bit 2, so byte 2 of the first word is 0x1F; the high nibble 8 sets bit
    // 3, so byte 3 of the second word is. The lowest byte is the leftmost pixel.
    EXPECT_EQ(expand_pattern_byte(0x84, pair), (std::array<uint32_t, 2>{0x0A1F0A0A, 0x1F0A0A0A}));
}

TEST(VideoBlocks, AFullBlockRowTakesItsRightPairFirst) {
    const uint16_t one_full = type_value(BLOCK_FULL, 0);
    Decoding d(block_test_trees({one_full}));
    BufferPicture pic(4, 4);
    std::vector<uint8_t> frame = FrameWriter(d.trees)
                                     .type(one_full)
                                     .full({0x0403, 0x0201, 0x0807, 0x0605, 0x0000, 0x0000, 0x0201, 0x0403})
                                     .bytes();
    video_decode_blocks(frame, *d.area, pic.target);
    // Within a value the low byte is the left pixel: 0x0403 puts 3 and 4 in columns 2 and 3, then
    // 0x0201 puts 1 and 2 in columns 0 and 1. The last row has its values swapped, hence 3, 4, 1,
    // 2.
    const uint8_t rows[4][4] = {{1, 2, 3, 4}, {5, 6, 7, 8}, {0, 0, 0, 0}, {3, 4, 1, 2}};
    for (uint32_t y = 0; y < 4; ++y)
        for (uint32_t x = 0; x < 4; ++x) EXPECT_EQ(pic.at(x, y), rows[y][x]) << x << "," << y;
}

TEST(VideoBlocks, RunsGoOnAcrossBlockRowsAndStopAtTheLastBlock) {
    const uint16_t solid_four = type_value(BLOCK_SOLID, 3, 5);
    // Run code 58 asks for 59 blocks where only two are left after the solid run, so the frame
    // carries just two colour pairs and patterns.
    const uint16_t two_colour_59 = type_value(BLOCK_TWO_COLOUR, 58);
    Decoding d(block_test_trees({solid_four, two_colour_59}));
    BufferPicture pic(12, 8);  // 3 x 2 blocks
    std::vector<uint8_t> frame = FrameWriter(d.trees)
                                     .type(solid_four)
                                     .type(two_colour_59)
                                     .two_colour(0x0201, 0x0000)
                                     .two_colour(0x0504, 0xFFFF)
                                     .bytes();
    video_decode_blocks(frame, *d.area, pic.target);
    for (uint32_t bx = 0; bx < 3; ++bx) EXPECT_TRUE(pic.block_is(bx, 0, 5));
    EXPECT_TRUE(pic.block_is(0, 1, 5));
    EXPECT_TRUE(pic.block_is(1, 1, 0x01));
    EXPECT_TRUE(pic.block_is(2, 1, 0x05));
    EXPECT_EQ(pic.changed(), 12u * 8u);  // nothing past the picture
    EXPECT_EQ(pic.map(3), (std::vector<uint8_t>{1, 0, MAP_UNTOUCHED}));
}

struct MapCase {
    const char* name;
    uint32_t width;                                  // pixels; 8 lines, 2 block rows
    std::vector<std::pair<uint8_t, uint32_t>> runs;  // kind, run length (one code each)
    std::vector<uint8_t> map;
};

// The length must be an entry of the table, since nothing else ends the search; 17 gives code 16
// and 2048 gives code 63.
uint8_t code_of(uint32_t length) {
    uint8_t code = 0;
    while (BLOCK_RUN_LENGTHS[code] != length) ++code;
    return code;
}

TEST(VideoBlocks, TheChangeMapFollowsTheGroupRules) {
    constexpr uint8_t S = BLOCK_SKIP, D = BLOCK_SOLID;
    // A width of 96 gives 24 x 2 = 48 blocks, three whole groups and then the closing 0. A width
    // of 80 gives 40 blocks; its last half group is only skipped, so the closing 0 itself serves
    // as that group's byte.
    const MapCase cases[] = {
        {"one drawn block in a group marks it", 96, {{S, 15}, {D, 1}, {S, 16}, {D, 1}, {S, 2048}}, {1, 0, 1, 0, 0xAA}},
        {"only skips", 96, {{S, 48}}, {0, 0, 0, 0, 0xAA}},
        {"a drawn run marks every group it touches", 96, {{D, 17}, {S, 31}}, {1, 1, 0, 0, 0xAA}},
        {"a drawn run ending mid-group", 96, {{S, 20}, {D, 1}, {S, 27}}, {0, 1, 0, 0, 0xAA}},
        {"the last group settled by the closing 0", 80, {{D, 1}, {S, 2048}}, {1, 0, 0, 0xAA}},
    };
    for (const MapCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The same list builds the type tree and then, in the same order, the frame.
        std::vector<uint16_t> types;
        for (const auto& [kind, length] : c.runs)
            types.push_back(type_value(kind, code_of(length), kind == BLOCK_SOLID ? 9 : 0));
        Decoding d(block_test_trees(types));
        BufferPicture pic(c.width, 8);
        FrameWriter frame(d.trees);
        for (uint16_t t : types) frame.type(t);
        video_decode_blocks(frame.bytes(), *d.area, pic.target);
        EXPECT_EQ(pic.map(c.map.size()), c.map);
    }
}

TEST(VideoBlocks, AFrameOfSkipsLeavesThePictureAlone) {
    const uint16_t skip_48 = type_value(BLOCK_SKIP, 47);
    Decoding d(block_test_trees({skip_48}));
    BufferPicture pic(96, 8);
    video_decode_blocks(FrameWriter(d.trees).type(skip_48).bytes(), *d.area, pic.target);
    EXPECT_EQ(pic.changed(), 0u);
}

// Only the type tree exists here. The solid block needs nothing more, but the two-colour block
// needs a colour pair, so decoding ends there and the solid block after it is not drawn.
TEST(VideoBlocks, AFrameThatReachesAnAbsentTreeDrawsNothingMore) {
    HandTrees h;
    const uint16_t solid = type_value(BLOCK_SOLID, 0, 7);
    const uint16_t two_colour = type_value(BLOCK_TWO_COLOUR, 0);
    h.trees[TREE_TYPE] = video_test::tree_of({solid, two_colour});
    h.write();
    Decoding d(h);
    BufferPicture pic(128, 4);  // 32 blocks, 2 groups
    std::vector<uint8_t> frame = FrameWriter(d.trees).type(solid).type(two_colour).type(solid).bytes();
    video_decode_blocks(frame, *d.area, pic.target);
    EXPECT_TRUE(pic.block_is(0, 0, 7));
    EXPECT_EQ(pic.changed(), 16u);
    // The map is still completed after the early stop: group 1 and the closing byte read 0, not
    // MAP_UNTOUCHED.
    EXPECT_EQ(pic.map(3), (std::vector<uint8_t>{1, 0, 0}));
}

// Banked strips ------------------------------------------------------------

TEST(VideoStrips, ABankOnlyRecordThenStripsInThatBank) {
    const uint16_t solid_four = type_value(BLOCK_SOLID, 3, 6);
    Decoding d(block_test_trees({solid_four}));
    SimulatedBanks banks(4 * VIDEO_WINDOW_SIZE, 0);
    VideoOutputTarget t;
    t.kind = VIDEO_TARGET_BANKED;
    t.bank_select = &banks;
    t.window = banks.window.data();
    // Two strips of one block row of two blocks, rows 16 bytes apart.
    append_strip_record(t.records, {3, 0, 0, 0, 0, 0, 0, 0});
    append_strip_record(t.records, {STRIP_SAME_BANK, 16, 2, 44, 48, 56, VIDEO_WINDOW_ADDRESS + 100, 1});
    append_strip_record(t.records, {STRIP_SAME_BANK, 16, 2, 44, 48, 56, VIDEO_WINDOW_ADDRESS + 1000, 1});
    end_strip_list(t.records);
    // One run of four blocks covers the end of the first strip and the
    // start of the second.
    video_decode_blocks(FrameWriter(d.trees).type(solid_four).bytes(), *d.area, t);
    // The decoder writes into the window, so flush must come before the display is compared.
    banks.flush();
    // One selection only: the two strips marked STRIP_SAME_BANK rely on the bank chosen by the
    // first record.
    EXPECT_EQ(banks.selected, (std::vector<uint16_t>{3}));
    std::vector<uint8_t> expected(4 * VIDEO_WINDOW_SIZE, 0);
    for (uint32_t first : {100u, 1000u})
        for (uint32_t row = 0; row < 4; ++row)
            std::fill_n(expected.begin() + 3 * VIDEO_WINDOW_SIZE + first + 16 * row, 8, 6);
    EXPECT_TRUE(banks.display == expected);
}

TEST(VideoStrips, ACopySplitAtARowBoundaryStillSelectsTheBankFirst) {
    const uint16_t full_four = type_value(BLOCK_FULL, 3);
    const uint16_t solid_four = type_value(BLOCK_SOLID, 3, 9);
    Decoding d(block_test_trees({full_four, solid_four}));
    // Lines of 1,024 bytes: 64 to a bank. Block row 0 covers lines 62 to
    // 65, so its rows split between banks 0 and 1 exactly at line 64.
    SimulatedBanks banks(2 * VIDEO_WINDOW_SIZE, 0x33);
    VideoOutputTarget t;
    build_banked_target(t, banks, BankedScreen{1024, 0, 62, 16, 8, false, false, nullptr, nullptr});
    StripCopyRecord copy;
    // Each record starts with a 16-bit value, low byte first, that identifies a copy. Stepping by
    // sizeof(StripRecord) holds as long as the records ahead of the copy are plain strips.
    std::size_t at = 0;
    while (at < t.records.size() && (t.records[at] | t.records[at + 1] << 8) != STRIP_COPY) at += sizeof(StripRecord);
    ASSERT_LT(at, t.records.size());
    std::memcpy(&copy, t.records.data() + at, sizeof copy);
    EXPECT_EQ(copy.rows_before, 2);
    EXPECT_EQ(copy.words_before, 0);
    EXPECT_EQ(copy.bank, 1);
    EXPECT_EQ(copy.words_after, 4);
    EXPECT_EQ(copy.rows_after, 1);
    EXPECT_EQ(copy.block_rows, 1);

    const std::array<uint16_t, 8> block = {0x0403, 0x0201, 0x0807, 0x0605, 0x0000, 0x0000, 0x0201, 0x0403};
    FrameWriter frame(d.trees);
    frame.type(full_four);
    for (int b = 0; b < 4; ++b) frame.full(block);
    frame.type(solid_four);
    video_decode_blocks(frame.bytes(), *d.area, t);
    banks.flush();
    EXPECT_EQ(banks.selected, (std::vector<uint16_t>{0, 1}));
    std::vector<uint8_t> expected(2 * VIDEO_WINDOW_SIZE, 0x33);
    const uint8_t rows[4][4] = {{1, 2, 3, 4}, {5, 6, 7, 8}, {0, 0, 0, 0}, {3, 4, 1, 2}};
    for (uint32_t y = 0; y < 4; ++y)
        for (uint32_t x = 0; x < 16; ++x) expected[(62 + y) * 1024 + x] = rows[y][x % 4];
    for (uint32_t y = 4; y < 8; ++y) std::fill_n(expected.begin() + (62 + y) * 1024, 16, 9);
    EXPECT_TRUE(banks.display == expected);
}

// The list holds one strip of two blocks. The run of four is cut there, and the solid block of
// colour 7 that follows must leave no trace.
TEST(VideoStrips, DecodingStopsWhereTheListEnds) {
    const uint16_t solid_four = type_value(BLOCK_SOLID, 3, 6);
    const uint16_t solid_one = type_value(BLOCK_SOLID, 0, 7);
    Decoding d(block_test_trees({solid_four, solid_one}));
    SimulatedBanks banks(VIDEO_WINDOW_SIZE, 0);
    VideoOutputTarget t;
    t.kind = VIDEO_TARGET_BANKED;
    t.bank_select = &banks;
    t.window = banks.window.data();
    append_strip_record(t.records, {0, 16, 2, 44, 48, 56, VIDEO_WINDOW_ADDRESS, 1});
    end_strip_list(t.records);
    video_decode_blocks(FrameWriter(d.trees).type(solid_four).type(solid_one).bytes(), *d.area, t);
    banks.flush();
    std::vector<uint8_t> expected(VIDEO_WINDOW_SIZE, 0);
    for (uint32_t row = 0; row < 4; ++row) std::fill_n(expected.begin() + 16 * row, 8, 6);
    EXPECT_TRUE(banks.display == expected);
}

TEST(VideoStrips, GeometryTheRecordsCannotHoldIsRefused) {
    std::vector<uint8_t> window(VIDEO_WINDOW_SIZE);
    struct Case {
        const char* name;
        BankedScreen screen;
    };
    const Case cases[] = {
        {"a width not a multiple of 4", {640, 0, 0, 6, 8, false, false, nullptr, window.data()}},
        {"x not a multiple of 4", {640, 2, 0, 16, 8, false, false, nullptr, window.data()}},
        {"a picture wider than the pitch", {640, 632, 0, 16, 8, false, false, nullptr, window.data()}},
        {"doubled and interlaced at once", {640, 0, 0, 16, 8, true, true, nullptr, window.data()}},
        {"a block row across three banks", {16384, 0, 0, 16, 8, true, false, nullptr, window.data()}},
        {"no window", {640, 0, 0, 16, 8, false, false, nullptr, nullptr}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VideoOutputTarget t;
        // An arbitrary mark: a refused call must leave this field as it was.
        t.copy_skip = 77;
        EXPECT_FALSE(build_banked_target(t, c.screen));
        EXPECT_EQ(t.copy_skip, 77);
    }
    VideoOutputTarget t;
    // The accepted screen differs from most of the refused ones in a single respect, which shows
    // that the other values were not the cause. For instance, x = 632 fails because 632 + 16
    // exceeds the pitch of 640.
    EXPECT_TRUE(build_banked_target(t, {640, 0, 0, 16, 8, false, false, nullptr, window.data()}));
}

}  // namespace
}  // namespace vlm2
