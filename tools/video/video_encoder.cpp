// The video picture encoder: block choice, runs, the decoder's value caches,
// Huffman trees and the bit streams.
#include "video_encoder.h"

#include <algorithm>
#include <queue>
#include <utility>

#include "video/video_blocks.h"

namespace vlm2 {

// Codes 8-bit pictures without loss into Huffman trees shared by the whole video and one bit
// stream per frame. encode_video_pictures makes two passes: the first cuts the pictures into 4 x 4
// blocks, chooses their kinds and turns runs and block data into counted symbols; the second
// writes those symbols with the codes of the trees built from the counts. The symbols must keep
// the decoder's reading order, because its value caches are imitated step by step. Bits fill each
// byte from the lowest up.
void BitWriter::put_bits(uint32_t value, int count) {
    if (count <= 0) return;
    const uint64_t mask = count >= 32 ? 0xFFFFFFFFull : (uint64_t{1} << count) - 1;
    // Fewer than 8 bits are left from the call before. After a single 1 bit, eight bits of 0x05
    // give 1 | 5 << 1 = 0x0B as the next byte and leave one 0 bit waiting.
    acc_ |= (value & mask) << pending_;
    pending_ += count;
    while (pending_ >= 8) {
        bytes_.push_back(static_cast<uint8_t>(acc_));
        acc_ >>= 8;
        pending_ -= 8;
    }
}

// Works on a copy, so the writer can go on afterwards; the unused top bits of the last byte are 0.
std::vector<uint8_t> BitWriter::finish() {
    std::vector<uint8_t> out = bytes_;
    if (pending_ > 0) out.push_back(static_cast<uint8_t>(acc_));
    return out;
}

// Nodes are named by index, which stays good when the vector grows. A left child of -1 marks a
// leaf.
int32_t add_leaf(CodeTree& tree, uint16_t value) {
    tree.nodes.push_back({-1, -1, value});
    return static_cast<int32_t>(tree.nodes.size() - 1);
}

int32_t add_node(CodeTree& tree, int32_t left, int32_t right) {
    tree.nodes.push_back({left, right, 0});
    return static_cast<int32_t>(tree.nodes.size() - 1);
}

// Joins the two lightest nodes until one is left. With weights 5, 2 and 1 the last two are joined
// first, so they get codes of two bits and the first value one bit. Weight 0 gives no leaf, and
// without leaves the root stays below 0. A lone leaf is itself the root and has a code of length
// 0.
CodeTree build_huffman_tree(const std::vector<uint64_t>& weights) {
    CodeTree tree;
    using Entry = std::pair<uint64_t, int32_t>;  // weight, node (older nodes first on ties)
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> queue;
    for (std::size_t v = 0; v < weights.size(); ++v)
        if (weights[v] > 0) queue.push({weights[v], add_leaf(tree, static_cast<uint16_t>(v))});
    if (queue.empty()) return tree;
    while (queue.size() > 1) {
        const Entry a = queue.top();
        queue.pop();
        const Entry b = queue.top();
        queue.pop();
        queue.push({a.first + b.first, add_node(tree, a.second, b.second)});
    }
    tree.root = queue.top().second;
    return tree;
}

namespace {

// Visits the tree in pre-order without recursion: visit(node) for each.
template <class Visit>
void pre_order(const CodeTree& tree, Visit visit) {
    if (tree.root < 0) return;
    std::vector<int32_t> stack{tree.root};
    while (!stack.empty()) {
        const int32_t n = stack.back();
        stack.pop_back();
        visit(n);
        const CodeTreeNode& node = tree.nodes[n];
        if (node.left >= 0) {
            // Pushed first, so that the left child is popped first; the written trees depend on
            // this order.
            stack.push_back(node.right);
            stack.push_back(node.left);
        }
    }
}

}  // namespace

// Bit i of a code is the turn taken at depth i, 1 for right: right, left, right gives bits 5,
// length 3. The turn at the root is thus the first bit in the stream. Values without a leaf keep
// an empty code.
std::vector<Code> leaf_codes(const CodeTree& tree, std::size_t value_count) {
    std::vector<Code> codes(value_count);
    if (tree.root < 0) return codes;
    std::vector<std::pair<int32_t, Code>> stack{{tree.root, Code{}}};
    while (!stack.empty()) {
        const auto [n, code] = stack.back();
        stack.pop_back();
        const CodeTreeNode& node = tree.nodes[n];
        if (node.left < 0) {
            if (node.value < value_count) codes[node.value] = code;
            continue;
        }
        stack.push_back({node.left, Code{code.bits, static_cast<uint8_t>(code.length + 1)}});
        stack.push_back(
            {node.right, Code{code.bits | uint64_t{1} << code.length, static_cast<uint8_t>(code.length + 1)}});
    }
    return codes;
}

void put_code(BitWriter& out, const Code& code) {
    // put_bits takes at most 32 bits, and the low half holds the turns nearest the root, so it
    // goes first.
    if (code.length > 32) {
        out.put_bits(static_cast<uint32_t>(code.bits), 32);
        out.put_bits(static_cast<uint32_t>(code.bits >> 32), code.length - 32);
    } else {
        out.put_bits(static_cast<uint32_t>(code.bits), code.length);
    }
}

std::size_t leaf_count(const CodeTree& tree) {
    std::size_t leaves = 0;
    pre_order(tree, [&](int32_t n) { leaves += tree.nodes[n].left < 0; });
    return leaves;
}

// A 1 bit is an inner node, followed by its left and right subtrees; a 0 bit is a leaf with its
// byte. One more 0 bit closes the tree, so a lone leaf takes 10 bits.
void write_byte_tree(BitWriter& out, const CodeTree& tree) {
    pre_order(tree, [&](int32_t n) {
        const CodeTreeNode& node = tree.nodes[n];
        if (node.left >= 0) {
            out.put_bit(1);
        } else {
            out.put_bit(0);
            out.put_bits(node.value & 0xFF, 8);
        }
    });
    out.put_bit(0);
}

namespace {

CodeTree byte_tree_of(const CodeTree& tree, int shift) {
    std::vector<uint64_t> weights(256, 0);
    pre_order(tree, [&](int32_t n) {
        // A leaf counts once, whatever its frequency in the pictures, because write_word_tree
        // writes its value once.
        if (tree.nodes[n].left < 0) ++weights[(tree.nodes[n].value >> shift) & 0xFF];
    });
    return build_huffman_tree(weights);
}

}  // namespace

CodeTree low_byte_tree(const CodeTree& tree) { return byte_tree_of(tree, 0); }
CodeTree high_byte_tree(const CodeTree& tree) { return byte_tree_of(tree, 8); }

// A leaf is written as the code of its low byte, then that of its high byte, so both byte trees
// must come from this same tree and stand before it.
void write_word_tree(BitWriter& out, const CodeTree* tree, const std::array<uint16_t, 3>& escapes, const CodeTree* low,
                     const CodeTree* high) {
    if (!tree || tree->root < 0) {
        out.put_bit(0);
        return;
    }
    out.put_bit(1);
    out.put_bit(low ? 1 : 0);
    if (low) write_byte_tree(out, *low);
    out.put_bit(high ? 1 : 0);
    if (high) write_byte_tree(out, *high);
    for (uint16_t e : escapes) out.put_bits(e, 16);
    const std::vector<Code> low_codes = low ? leaf_codes(*low, 256) : std::vector<Code>(256);
    const std::vector<Code> high_codes = high ? leaf_codes(*high, 256) : std::vector<Code>(256);
    pre_order(*tree, [&](int32_t n) {
        const CodeTreeNode& node = tree->nodes[n];
        if (node.left >= 0) {
            out.put_bit(1);
            return;
        }
        out.put_bit(0);
        if (low) put_code(out, low_codes[node.value & 0xFF]);
        if (high) put_code(out, high_codes[node.value >> 8]);
    });
    out.put_bit(0);
}

// L leaves make 2 L - 1 nodes, and an escape value without a leaf adds a cell, at 4 bytes each. 5
// leaves with one escape value among them give 4 * (9 + 2) = 44.
uint32_t word_tree_size(const CodeTree* tree, const std::array<uint16_t, 3>& escapes) {
    if (!tree || tree->root < 0) return 4;
    const std::size_t leaves = leaf_count(*tree);
    // The cache cells: the first leaf matching each escape value, in the
    // order the decoder compares them; the rest get spare cells.
    bool has_cell[3] = {false, false, false};
    pre_order(*tree, [&](int32_t n) {
        const CodeTreeNode& node = tree->nodes[n];
        if (node.left >= 0) return;
        for (int k = 0; k < 3; ++k) {
            if (node.value == escapes[k]) {
                has_cell[k] = true;
                break;
            }
        }
    });
    std::size_t spare = 0;
    for (bool c : has_cell) spare += !c;
    return static_cast<uint32_t>(4 * (2 * leaves - 1 + spare));
}

// ---------------------------------------------------------------------------
// Pictures

namespace {

// Lies above the 16-bit values, so a symbol shows which sort it is. The real escape values are not
// known until the frames have been counted.
constexpr uint32_t ESCAPE_SYMBOL = 0x10000;  // + k: escape value k + 1

struct Emission {
    uint8_t tree;
    uint32_t symbol;  // a value, or ESCAPE_SYMBOL + k
};

// The kind chosen for one block, with what it needs to be coded.
struct BlockChoice {
    uint8_t kind;
    uint8_t colour;        // solid
    uint16_t colour_pair;  // two-colour: c0 low, c1 high
    uint16_t pattern;
};

// Takes the first kind that fits, from the one with the least data up. Comparing with the previous
// source picture is enough, because a kind is used only where it gives the block exactly.
BlockChoice choose_block(const uint8_t* pixels, const uint8_t* previous, uint32_t pitch, int forced) {
    uint8_t block[16];
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) block[4 * y + x] = pixels[y * pitch + x];
    bool unchanged = previous != nullptr;
    for (int y = 0; y < 4 && unchanged; ++y)
        for (int x = 0; x < 4; ++x)
            if (previous[y * pitch + x] != block[4 * y + x]) unchanged = false;
    uint8_t a = block[0];
    int other = -1;
    int colours = 1;
    for (uint8_t p : block) {
        if (p == a || p == other) continue;
        if (other < 0) {
            other = p;
            colours = 2;
        } else {
            colours = 3;
            break;
        }
    }
    // Indexed by block kind, so the order must follow the BLOCK_ constants. A block of one colour
    // can be coded as two-colour as well.
    const bool can[4] = {colours <= 2, true, unchanged, colours == 1};
    uint8_t kind;
    if (forced >= 0) {
        kind = can[forced] ? static_cast<uint8_t>(forced) : BLOCK_FULL;
    } else if (unchanged) {
        kind = BLOCK_SKIP;
    } else if (colours == 1) {
        kind = BLOCK_SOLID;
    } else if (colours == 2) {
        kind = BLOCK_TWO_COLOUR;
    } else {
        kind = BLOCK_FULL;
    }
    BlockChoice choice{kind, a, 0, 0};
    if (kind == BLOCK_TWO_COLOUR) {
        // Sorting makes the same two colours give the same pair, whichever comes first. A first
        // pixel 9 among pixels of 4 gives the pair 0x0904 and the pattern 0x0001.
        const uint8_t c0 = other < 0 ? a : std::min<uint8_t>(a, static_cast<uint8_t>(other));
        const uint8_t c1 = other < 0 ? a : std::max<uint8_t>(a, static_cast<uint8_t>(other));
        choice.colour_pair = static_cast<uint16_t>(c0 | c1 << 8);
        if (c0 != c1)
            for (int i = 0; i < 16; ++i)
                if (block[i] == c1) choice.pattern |= static_cast<uint16_t>(1u << i);
    }
    return choice;
}

// The run codes of a run of `length` blocks. The last run of a frame may
// reach past the frame's last block, where the decoder stops.
void append_run_codes(uint32_t length, bool last, std::vector<uint8_t>& codes) {
    while (length > 0) {
        // A last run is rounded up to a single code where one is long enough. 100 blocks in
        // mid-frame take two, 59 and 41 (codes 58 and 40).
        if (last && length <= BLOCK_RUN_LENGTHS[63]) {
            uint8_t code = 0;
            while (BLOCK_RUN_LENGTHS[code] < length) ++code;
            codes.push_back(code);
            return;
        }
        if (length <= 59) {
            codes.push_back(static_cast<uint8_t>(length - 1));
            return;
        }
        uint8_t code = 63;
        while (code > 59 && BLOCK_RUN_LENGTHS[code] > length) --code;
        if (BLOCK_RUN_LENGTHS[code] > length) code = 58;  // 60 to 127: 59 first
        codes.push_back(code);
        length -= BLOCK_RUN_LENGTHS[code];
    }
}

// The values one frame codes, tree by tree in the decoder's order.
std::vector<std::pair<uint8_t, uint16_t>> frame_values(const std::vector<BlockChoice>& choices,
                                                       const std::vector<std::array<uint16_t, 8>>& pixel_pairs) {
    std::vector<std::pair<uint8_t, uint16_t>> values;
    std::size_t i = 0;
    while (i < choices.size()) {
        // A solid run must keep its colour too, since the type value that opens it carries the
        // colour.
        std::size_t j = i + 1;
        while (j < choices.size() && choices[j].kind == choices[i].kind &&
               (choices[i].kind != BLOCK_SOLID || choices[j].colour == choices[i].colour))
            ++j;
        std::vector<uint8_t> codes;
        append_run_codes(static_cast<uint32_t>(j - i), j == choices.size(), codes);
        std::size_t block = i;
        // `block` runs on across the codes of a long run, so a type value is followed by the data
        // of just the blocks it covers.
        for (uint8_t code : codes) {
            const uint8_t kind = choices[i].kind;
            const uint8_t colour = kind == BLOCK_SOLID ? choices[i].colour : 0;
            values.push_back({TREE_TYPE, type_value(kind, code, colour)});
            const std::size_t end = std::min<std::size_t>(block + BLOCK_RUN_LENGTHS[code], choices.size());
            for (; block < end; ++block) {
                if (kind == BLOCK_TWO_COLOUR) {
                    values.push_back({TREE_COLOURS, choices[block].colour_pair});
                    values.push_back({TREE_PATTERN, choices[block].pattern});
                } else if (kind == BLOCK_FULL) {
                    for (uint16_t v : pixel_pairs[block]) values.push_back({TREE_PIXELS, v});
                }
            }
        }
        i = j;
    }
    return values;
}

// The symbols that code the values: an escape value while the decoder's
// cache of the tree holds the value, the value itself otherwise. The cache is
// reset at each frame and takes every value decoded as its newest.
std::vector<Emission> frame_symbols(const std::vector<std::pair<uint8_t, uint16_t>>& values) {
    // The cells start at 0, so a 0 as a tree's first value already goes out as an escape.
    uint32_t cache[VIDEO_TREES][3] = {};
    std::vector<Emission> out;
    out.reserve(values.size());
    for (const auto& [tree, value] : values) {
        uint32_t* c = cache[tree];
        uint32_t symbol = value;
        for (uint32_t k = 0; k < 3; ++k) {
            if (c[k] == value) {
                symbol = ESCAPE_SYMBOL + k;
                break;
            }
        }
        // A value found further back moves to the front without leaving its old place. For 5, 7, 5
        // the last 5 goes out as ESCAPE_SYMBOL + 1, and the cells then hold 5, 7, 5.
        if (c[0] != value) {
            c[2] = c[1];
            c[1] = c[0];
            c[0] = value;
        }
        out.push_back({tree, symbol});
    }
    return out;
}

}  // namespace

bool encode_video_pictures(uint32_t width, uint32_t height, const std::vector<std::vector<uint8_t>>& frames,
                           const VideoEncodeOptions& options, EncodedPictures& out, std::string& error) {
    out = EncodedPictures{};
    if (width == 0 || height == 0 || width % 4 != 0 || height % 4 != 0) {
        error = "the picture's width and height must be positive multiples of 4";
        return false;
    }
    // choose_block uses the kind as an index, so the range is checked before the first block.
    if (options.forced_kind < VIDEO_OWN_CHOICE || options.forced_kind > BLOCK_SOLID) {
        error = "unknown block kind";
        return false;
    }
    const std::size_t frame_bytes = static_cast<std::size_t>(width) * height;
    for (const auto& frame : frames) {
        if (frame.size() != frame_bytes) {
            error = "a frame is not width x height bytes";
            return false;
        }
    }

    const uint32_t blocks_per_row = width / 4;
    const std::size_t blocks = frame_bytes / 16;
    std::vector<std::vector<Emission>> symbols(frames.size());
    std::vector<std::vector<uint64_t>> weights(VIDEO_TREES, std::vector<uint64_t>(65536, 0));
    uint64_t escape_weights[VIDEO_TREES][3] = {};
    for (std::size_t f = 0; f < frames.size(); ++f) {
        std::vector<BlockChoice> choices(blocks);
        std::vector<std::array<uint16_t, 8>> pixel_pairs(blocks);
        std::vector<uint8_t>& kinds = out.block_kinds.emplace_back(blocks);
        for (std::size_t b = 0; b < blocks; ++b) {
            // At width 320 a row has 80 blocks, so block 81 is the second of the second row and
            // starts at 4 * 320 + 4 = 1284.
            const std::size_t at = (b / blocks_per_row) * 4 * width + (b % blocks_per_row) * 4;
            const uint8_t* pixels = frames[f].data() + at;
            const uint8_t* previous = f > 0 ? frames[f - 1].data() + at : nullptr;
            choices[b] = choose_block(pixels, previous, width, options.forced_kind);
            kinds[b] = choices[b].kind;
            if (choices[b].kind == BLOCK_FULL) {
                for (int y = 0; y < 4; ++y) {
                    const uint8_t* row = pixels + y * width;
                    // The right half of a row goes before the left, with the left pixel of a pair
                    // in the low byte: 0A 0B 0C 0D gives 0x0D0C, then 0x0B0A.
                    pixel_pairs[b][2 * y] = static_cast<uint16_t>(row[2] | row[3] << 8);
                    pixel_pairs[b][2 * y + 1] = static_cast<uint16_t>(row[0] | row[1] << 8);
                }
            }
        }
        symbols[f] = frame_symbols(frame_values(choices, pixel_pairs));
        for (const Emission& e : symbols[f]) {
            if (e.symbol >= ESCAPE_SYMBOL)
                ++escape_weights[e.tree][e.symbol - ESCAPE_SYMBOL];
            else
                ++weights[e.tree][e.symbol];
        }
    }

    // Per tree: escape values that are no value of the tree's own, then the
    // tree of its values and of the escape values in use.
    CodeTree trees[VIDEO_TREES];
    std::array<uint16_t, 3> escapes[VIDEO_TREES];
    std::vector<bool> any_leaf(65536, false);
    for (int t = 0; t < VIDEO_TREES; ++t) {
        int found = 0;
        // An escape value must not also be sent as a plain value in this tree, or the two could
        // not be told apart.
        for (uint32_t v = 0; v < 65536 && found < 3; ++v)
            if (weights[t][v] == 0) escapes[t][found++] = static_cast<uint16_t>(v);
        if (found < 3) {
            error = "too many different values for one tree";
            return false;
        }
        std::vector<uint64_t> leaves = weights[t];
        // An escape that was not used keeps weight 0 and gets no leaf; word_tree_size adds a spare
        // cell for it.
        for (int k = 0; k < 3; ++k) leaves[escapes[t][k]] += escape_weights[t][k];
        trees[t] = build_huffman_tree(leaves);
        if (trees[t].root < 0) continue;
        any_leaf[0] = true;  // the cache cells count as the value 0
        for (uint32_t v = 0; v < 65536; ++v)
            if (leaves[v] > 0) any_leaf[v] = true;
    }
    if (std::all_of(any_leaf.begin(), any_leaf.end(), [](bool b) { return b; })) {
        error = "the trees use every 16-bit value";
        return false;
    }

    BitWriter tree_bits;
    std::vector<Code> codes[VIDEO_TREES];
    for (int t = 0; t < VIDEO_TREES; ++t) {
        if (trees[t].root < 0) {
            // An unused tree still takes its 0 bit, which keeps the trees after it in their
            // places.
            write_word_tree(tree_bits, nullptr, escapes[t], nullptr, nullptr);
            continue;
        }
        const CodeTree low = low_byte_tree(trees[t]);
        const CodeTree high = high_byte_tree(trees[t]);
        write_word_tree(tree_bits, &trees[t], escapes[t], &low, &high);
        out.tree_sizes[t] = word_tree_size(&trees[t], escapes[t]);
        codes[t] = leaf_codes(trees[t], 65536);
    }
    out.tree_data = tree_bits.finish();

    for (const auto& frame : symbols) {
        // A fresh writer makes the frame start on a byte boundary.
        BitWriter bits;
        for (const Emission& e : frame) {
            // Both sorts of symbol were counted in the first pass, so the value found here has a
            // leaf in its tree.
            const uint32_t value = e.symbol >= ESCAPE_SYMBOL ? escapes[e.tree][e.symbol - ESCAPE_SYMBOL] : e.symbol;
            put_code(bits, codes[e.tree][value]);
        }
        out.frames.push_back(bits.finish());
    }
    return true;
}

}  // namespace vlm2
