// The coding layer of the video pictures: a bit reader (least significant bit
// first), byte trees, the four word trees of a video with their escape values
// and caches, their prefix tables, and the per-video work area that holds all
// of it. The trees are read once when a video opens; the block decoder then
// decodes every value of a frame with `decode_tree_value`.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace vlm2 {

// ---------------------------------------------------------------------------
// Bit reader

// Reads a byte stream least significant bit first: bit 0 of `buffer` is the
// next bit. Bytes past the end of the stream read as 0, so a short or cut
// stream gives zero bits instead of reading outside it.
struct BitReader {
    const uint8_t* data = nullptr;
    std::size_t size = 0;
    std::size_t position = 0;  // the next byte not yet fetched
    uint32_t buffer = 0;
    uint32_t count = 1;  // bits held plus one: 1 is empty
};

// Starts the reader, empty, at the first byte of data.
void start_bit_reader(BitReader& reader, std::span<const uint8_t> data);
inline uint32_t bits_held(const BitReader& reader) { return reader.count - 1; }
// One bit; fetches the next 32-bit word when nothing is held.
uint32_t read_bit(BitReader& reader);
// 8 bits, as read while trees are read.
uint32_t read_8_bits(BitReader& reader);

// ---------------------------------------------------------------------------
// Byte trees

// A byte tree: 32-bit cells in pre-order, the root first. A leaf has bit 31
// set and its byte in bits 0-7; an internal cell holds the distance in bytes
// to its right child, its left child being the next cell.
inline constexpr uint32_t BYTE_TREE_LEAF = 0x80000000u;
inline constexpr std::size_t BYTE_TREE_CELLS = 512;  // 2,048 bytes
inline constexpr int BYTE_TREE_MAX_LEAVES = 256;

// Reads one byte tree at the reader's position. False when the tree has more
// than 256 leaves (the area is then partly written and must not be used).
bool read_byte_tree(BitReader& reader, std::span<uint32_t, BYTE_TREE_CELLS> area);
// Decodes one byte with a byte tree; a tree whose root is a leaf reads no bit.
uint8_t decode_byte(BitReader& reader, std::span<const uint32_t, BYTE_TREE_CELLS> area);

// ---------------------------------------------------------------------------
// Word trees and the work area

inline constexpr int VIDEO_TREES = 4;
// Trees 1 to 4 (indexes 0 to 3): two-colour patterns, two-colour colour
// pairs, full-block pixel pairs, and block types.
inline constexpr int TREE_PATTERN = 0;
inline constexpr int TREE_COLOURS = 1;
inline constexpr int TREE_PIXELS = 2;
inline constexpr int TREE_TYPE = 3;
inline constexpr int PREFIX_TABLE_WIDTHS[VIDEO_TREES] = {11, 10, 12, 8};

// One per word tree. The cache cells are leaves of the tree whose content
// changes while a frame is decoded: the last three values decoded with it.
struct TreeCache {
    uint32_t reset_value;  // the content that stands for the value 0
    // The cache cells of escape values 1, 2 and 3, as byte offsets from the
    // start of the work area (the node areas follow its fixed part).
    uint32_t cells[3];
};

inline constexpr uint32_t VIDEO_WORK_AREA_FIXED = 29800;
// Offsets in prefix table entries and cache references are 24 bits wide.
inline constexpr uint32_t VIDEO_WORK_AREA_LIMIT = 1u << 24;

// The trees of one open video. The fixed part is laid out as 29,800 bytes;
// the node areas of trees 1 to 4 follow it, one after another, and are
// addressed by byte offsets from the start of the work area as if they were
// stored right after it.
struct VideoWorkArea {
    uint32_t tree_sizes[VIDEO_TREES];  // bytes, in header order
    uint32_t prefix_table_1[2048];
    uint32_t prefix_table_2[1024];
    uint32_t prefix_table_3[4096];
    uint32_t prefix_table_4[256];
    uint32_t marker;  // U in the low 16 bits
    TreeCache caches[VIDEO_TREES];
    uint8_t tree_present[VIDEO_TREES];  // 0 for a tree the video leaves out
    uint8_t spare[16];
    std::vector<uint32_t> nodes;  // the four node areas
};

// The length of the work area's fixed part.
uint32_t video_work_area_size();

// Reads the four word trees from the video's tree data into the work area,
// whose node areas it sizes to the four tree sizes (header order, bytes).
// Refuses (false, the area then unusable) tree data that breaks the format's
// limits: a size below 4 or not a multiple of 4, a work area past 16 MB, a
// byte tree of more than 256 leaves, a word tree that outgrows its size or
// whose right child lies more than 65,535 cell pairs away, or trees that use
// every 16-bit value (no marker value is left). Reads past the end of the
// tree data give zero bits.
bool video_setup_trees(std::span<const uint8_t> tree_data, VideoWorkArea& area, uint32_t size1, uint32_t size2,
                       uint32_t size3, uint32_t size4);

// Sets every cache cell of the four trees to its tree's reset value; done at
// the start of every frame's video data.
void reset_tree_caches(VideoWorkArea& area);

// The prefix table of tree t (0 to 3) and its entry count.
std::span<uint32_t> prefix_table(VideoWorkArea& area, int tree);
// The cell at a byte offset from the start of the work area (a node cell).
uint32_t& work_area_cell(VideoWorkArea& area, uint32_t offset);

// ---------------------------------------------------------------------------
// Decoding values

// The state of one frame's decoding: the bit reader over the frame's bytes
// and, per tree, what decoding with it needs.
struct TreeDecoder {
    const uint32_t* table = nullptr;
    uint32_t width = 0;
    uint32_t* cache[3] = {nullptr, nullptr, nullptr};
};

struct VideoBits {
    BitReader bits;
    uint32_t* nodes = nullptr;  // the first node cell (work area offset 29,800)
    uint16_t marker = 0;
    TreeDecoder trees[VIDEO_TREES];
};

// Prepares decoding a frame's data with the work area's trees: resets the
// caches and starts the reader with the first 32 bits fetched.
void start_video_bits(VideoBits& vb, VideoWorkArea& area, std::span<const uint8_t> data);

// The output value of the next leaf coded with tree t (0 to 3), after which
// the tree's cache holds it as the newest value. Only for a present tree.
inline uint32_t decode_tree_value(VideoBits& vb, int tree);

// ---------------------------------------------------------------------------

namespace video_detail {
uint32_t fetch_16(BitReader& reader);
uint32_t fetch_32(BitReader& reader);
}  // namespace video_detail

inline uint32_t decode_tree_value(VideoBits& vb, int tree) {
    BitReader& r = vb.bits;
    const TreeDecoder& t = vb.trees[tree];
    if (r.count - 1 < t.width) {
        r.buffer |= video_detail::fetch_16(r) << (r.count - 1);
        r.count += 16;
    }
    const uint32_t entry = t.table[r.buffer & ((1u << t.width) - 1)];
    const uint32_t used = entry & 0xFF;
    r.buffer >>= used;
    r.count -= used;
    const uint32_t* cell = vb.nodes + ((entry >> 8) - VIDEO_WORK_AREA_FIXED) / 4;
    while (static_cast<uint16_t>(*cell) == vb.marker) {
        if (r.count == 1) {
            r.buffer = video_detail::fetch_32(r);
            r.count = 33;
        }
        const uint32_t bit = r.buffer & 1;
        r.buffer >>= 1;
        --r.count;
        cell += bit ? 2 * (*cell >> 16) : 1;
    }
    const uint32_t content = *cell;
    if (*t.cache[0] != content) {
        *t.cache[2] = *t.cache[1];
        *t.cache[1] = *t.cache[0];
        *t.cache[0] = content;
    }
    return content >> 16;
}

}  // namespace vlm2
