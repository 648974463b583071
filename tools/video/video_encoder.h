// Our encoder of the game's video pictures: frames of 8-bit pixels become the
// four word trees (with their byte trees and escape values) and each frame's
// video part, which the game's block decoder turns back into the same pixels.
//
// Per 4 x 4 block it chooses skip (unchanged since the previous frame),
// solid, two-colour or full, joins equal kinds into runs of the run-length
// table, and codes type values, colour pairs, patterns and pixel pairs with
// Huffman trees built from the frames' own statistics. Values that the
// decoder's cache of the last three values of a tree still holds are coded
// with that tree's escape values.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vlm2 {

// Writes bits least significant first: the first bit is bit 0 of byte 0.
class BitWriter {
public:
    void put_bit(uint32_t bit) { put_bits(bit & 1, 1); }
    // The low `count` bits of value (count up to 32), bit 0 first.
    void put_bits(uint32_t value, int count);
    std::size_t bit_count() const { return bytes_.size() * 8 + pending_; }
    // The bytes written, the last one padded with zero bits.
    std::vector<uint8_t> finish();

private:
    std::vector<uint8_t> bytes_;
    uint64_t acc_ = 0;
    int pending_ = 0;
};

// A binary code tree: going left is bit 0, right bit 1.
struct CodeTreeNode {
    int32_t left = -1;  // -1: a leaf
    int32_t right = -1;
    uint16_t value = 0;
};

struct CodeTree {
    std::vector<CodeTreeNode> nodes;
    int32_t root = -1;  // -1: an empty tree
};

int32_t add_leaf(CodeTree& tree, uint16_t value);
int32_t add_node(CodeTree& tree, int32_t left, int32_t right);

// A Huffman tree of the values with weight above 0; ties break by value.
CodeTree build_huffman_tree(const std::vector<uint64_t>& weights);

struct Code {
    uint64_t bits = 0;  // the first bit in bit 0
    uint8_t length = 0;
};

// The code of every leaf, indexed by value (a vector of `value_count`).
std::vector<Code> leaf_codes(const CodeTree& tree, std::size_t value_count);
void put_code(BitWriter& out, const Code& code);
std::size_t leaf_count(const CodeTree& tree);

// A byte tree: pre-order, 1 for an internal node, 0 and 8 bits for a leaf,
// one closing 0.
void write_byte_tree(BitWriter& out, const CodeTree& tree);

// A word tree as the decoder reads it. tree null: the tree is absent.
// low/high null: that byte tree is left out (its leaves' bytes read as 0).
void write_word_tree(BitWriter& out, const CodeTree* tree, const std::array<uint16_t, 3>& escapes, const CodeTree* low,
                     const CodeTree* high);
// The byte trees of a word tree's leaves: their low bytes or high bytes.
CodeTree low_byte_tree(const CodeTree& tree);
CodeTree high_byte_tree(const CodeTree& tree);
// The tree size the header gives: its cells and one spare cell per escape
// value that no leaf holds; 4 for an absent tree.
uint32_t word_tree_size(const CodeTree* tree, const std::array<uint16_t, 3>& escapes);

// -1: the encoder's own choice per block. A block kind: used for every block
// it can code (skip for unchanged blocks, solid for one-colour blocks,
// two-colour for blocks of at most two colours, full for any), full blocks
// for the rest.
inline constexpr int VIDEO_OWN_CHOICE = -1;

struct VideoEncodeOptions {
    int forced_kind = VIDEO_OWN_CHOICE;
};

struct EncodedPictures {
    uint32_t tree_sizes[4] = {4, 4, 4, 4};
    std::vector<uint8_t> tree_data;
    std::vector<std::vector<uint8_t>> frames;       // each frame's video part
    std::vector<std::vector<uint8_t>> block_kinds;  // per frame, the kind of every block
};

// Encodes frames of width x height pixels (multiples of 4; each frame
// width x height bytes, row after row). The first frame has no previous
// picture and skips nothing. False with a reason when the frames cannot be
// coded.
bool encode_video_pictures(uint32_t width, uint32_t height, const std::vector<std::vector<uint8_t>>& frames,
                           const VideoEncodeOptions& options, EncodedPictures& out, std::string& error);

}  // namespace vlm2
