// The bit reader, the byte trees and the word trees of the video pictures.
//
// While a word tree is being read its cells are kept in a working form: a
// leaf (or cache cell, which counts as the value 0) has bit 31 set and its
// value in bits 0-15; an internal cell holds the distance to its right child
// in pairs of cells. Once the four trees are read, the marker U is found and
// every cell is rewritten into its final form: a leaf holds its value in both
// halves, an internal node holds U in its low half and the distance in its
// high half.
#include "video/video_trees.h"

#include <cstring>

#include "common/packed.h"

namespace vlm2 {

namespace video_detail {

uint32_t fetch_16(BitReader& r) {
    uint32_t v = 0;
    if (r.position + 2 <= r.size) {
        v = le16(r.data + r.position);
    } else {
        for (std::size_t i = 0; i < 2; ++i)
            if (r.position + i < r.size) v |= static_cast<uint32_t>(r.data[r.position + i]) << (8 * i);
    }
    r.position += 2;
    return v;
}

uint32_t fetch_32(BitReader& r) {
    uint32_t v = 0;
    if (r.position + 4 <= r.size) {
        v = le32(r.data + r.position);
    } else {
        for (std::size_t i = 0; i < 4; ++i)
            if (r.position + i < r.size) v |= static_cast<uint32_t>(r.data[r.position + i]) << (8 * i);
    }
    r.position += 4;
    return v;
}

}  // namespace video_detail

using video_detail::fetch_32;

void start_bit_reader(BitReader& reader, std::span<const uint8_t> data) {
    reader.data = data.data();
    reader.size = data.size();
    reader.position = 0;
    reader.buffer = 0;
    reader.count = 1;
}

uint32_t read_bit(BitReader& r) {
    if (r.count == 1) {
        r.buffer = fetch_32(r);
        r.count = 33;
    }
    const uint32_t bit = r.buffer & 1;
    r.buffer >>= 1;
    --r.count;
    return bit;
}

uint32_t read_8_bits(BitReader& r) {
    const uint32_t held = r.count - 1;
    if (held >= 8) {
        const uint32_t v = r.buffer & 0xFF;
        r.buffer >>= 8;
        r.count -= 8;
        return v;
    }
    const uint32_t word = fetch_32(r);
    const uint32_t v = (r.buffer & ((1u << held) - 1)) | ((word << held) & 0xFF);
    r.buffer = word >> (8 - held);
    r.count = held + 25;
    return v;
}

bool read_byte_tree(BitReader& reader, std::span<uint32_t, BYTE_TREE_CELLS> area) {
    // Internal cells still waiting for the distance to their right child,
    // the newest last: a leaf completes the left subtree of the newest one.
    uint32_t waiting[BYTE_TREE_MAX_LEAVES];
    int waiting_count = 0;
    std::size_t next = 0;
    int leaves = 0;
    for (;;) {
        if (read_bit(reader)) {
            if (waiting_count >= BYTE_TREE_MAX_LEAVES - 1 || next >= BYTE_TREE_CELLS) return false;
            area[next] = 0;
            waiting[waiting_count++] = static_cast<uint32_t>(next++);
            continue;
        }
        if (leaves >= BYTE_TREE_MAX_LEAVES || next >= BYTE_TREE_CELLS) return false;
        area[next++] = BYTE_TREE_LEAF | read_8_bits(reader);
        ++leaves;
        if (waiting_count == 0) break;
        const uint32_t node = waiting[--waiting_count];
        area[node] = static_cast<uint32_t>((next - node) * 4);
    }
    read_bit(reader);  // the closing 0
    return true;
}

uint8_t decode_byte(BitReader& reader, std::span<const uint32_t, BYTE_TREE_CELLS> area) {
    std::size_t cell = 0;
    while (!(area[cell] & BYTE_TREE_LEAF)) cell = read_bit(reader) ? cell + area[cell] / 4 : cell + 1;
    return static_cast<uint8_t>(area[cell]);
}

namespace {

constexpr uint32_t NO_CELL = 0xFFFFFFFFu;
constexpr uint32_t LEAF = 0x80000000u;
constexpr uint32_t MAX_PAIRS = 0xFFFF;

// What reading the four word trees of one video shares: the bit reader and
// the two byte-tree areas (the low-byte and the high-byte tree).
struct TreeSetup {
    BitReader reader;
    uint32_t low_tree[BYTE_TREE_CELLS];
    uint32_t high_tree[BYTE_TREE_CELLS];
};

// A leaf's byte when the word tree was given no byte tree for it.
constexpr uint8_t ABSENT_BYTE_TREE_BYTE = 0;

void build_prefix_table(std::span<const uint32_t> cells, uint32_t base, std::span<uint32_t> table, uint32_t width) {
    for (uint32_t i = 0; i < (1u << width); ++i) {
        std::size_t cell = 0;
        uint32_t steps = 0;
        while (steps < width && !(cells[cell] & LEAF)) {
            cell = ((i >> steps) & 1) ? cell + 2 * cells[cell] : cell + 1;
            ++steps;
        }
        table[i] = (base + static_cast<uint32_t>(cell) * 4) << 8 | steps;
    }
}

// Reads one word tree into its node area (cells, whose first cell is at
// byte offset base of the work area). False when the tree breaks a limit.
bool read_word_tree(TreeSetup& s, std::span<uint32_t> cells, uint32_t base, std::span<uint32_t> table, uint32_t width,
                    TreeCache& cache, uint8_t& present) {
    BitReader& r = s.reader;
    if (!read_bit(r)) {
        cache.reset_value = 0;
        for (uint32_t& c : cache.cells) c = base;
        present = 0;
        return true;
    }
    present = 1;
    const bool low_present = read_bit(r);
    if (low_present && !read_byte_tree(r, s.low_tree)) return false;
    const bool high_present = read_bit(r);
    if (high_present && !read_byte_tree(r, s.high_tree)) return false;
    uint32_t escapes[3];
    for (uint32_t& e : escapes) {
        const uint32_t low = read_8_bits(r);
        e = low | read_8_bits(r) << 8;
    }
    cache.reset_value = 0;
    for (uint32_t& c : cache.cells) c = NO_CELL;

    const std::size_t capacity = cells.size();
    std::vector<uint32_t> waiting;
    std::size_t next = 0;
    for (;;) {
        if (next >= capacity) return false;
        if (read_bit(r)) {
            cells[next] = 0;
            waiting.push_back(static_cast<uint32_t>(next++));
            continue;
        }
        const uint32_t low = low_present ? decode_byte(r, s.low_tree) : ABSENT_BYTE_TREE_BYTE;
        const uint32_t high = high_present ? decode_byte(r, s.high_tree) : ABSENT_BYTE_TREE_BYTE;
        const uint32_t value = low | high << 8;
        int escape = -1;
        for (int k = 0; k < 3 && escape < 0; ++k)
            if (escapes[k] == value) escape = k;
        if (escape >= 0) {
            cells[next] = LEAF;  // a cache cell, holding 0 until the first reset
            cache.cells[escape] = base + static_cast<uint32_t>(next) * 4;
        } else {
            cells[next] = LEAF | value;
        }
        ++next;
        if (waiting.empty()) break;
        const uint32_t node = waiting.back();
        waiting.pop_back();
        const std::size_t pairs = (next - node) / 2;
        if (pairs > MAX_PAIRS) return false;
        cells[node] = static_cast<uint32_t>(pairs);
    }
    read_bit(r);  // the closing 0
    // An escape value that no leaf has gets a spare cell after the tree.
    for (uint32_t& c : cache.cells) {
        if (c != NO_CELL) continue;
        if (next >= capacity) return false;
        cells[next] = LEAF;
        c = base + static_cast<uint32_t>(next++) * 4;
    }
    build_prefix_table(cells, base, table, width);
    return true;
}

// Leaves the area with every tree absent, so that nothing is decoded with
// trees that were refused half-read.
void make_trees_absent(VideoWorkArea& area) {
    uint32_t base = VIDEO_WORK_AREA_FIXED;
    for (int t = 0; t < VIDEO_TREES; ++t) {
        area.tree_present[t] = 0;
        area.caches[t].reset_value = 0;
        for (uint32_t& c : area.caches[t].cells) c = base;
        base += area.tree_sizes[t];
    }
}

}  // namespace

uint32_t video_work_area_size() { return VIDEO_WORK_AREA_FIXED; }

std::span<uint32_t> prefix_table(VideoWorkArea& area, int tree) {
    switch (tree) {
        case 0:
            return area.prefix_table_1;
        case 1:
            return area.prefix_table_2;
        case 2:
            return area.prefix_table_3;
        default:
            return area.prefix_table_4;
    }
}

uint32_t& work_area_cell(VideoWorkArea& area, uint32_t offset) {
    return area.nodes[(offset - VIDEO_WORK_AREA_FIXED) / 4];
}

bool video_setup_trees(std::span<const uint8_t> tree_data, VideoWorkArea& area, uint32_t size1, uint32_t size2,
                       uint32_t size3, uint32_t size4) {
    const uint32_t sizes[VIDEO_TREES] = {size1, size2, size3, size4};
    uint64_t total = VIDEO_WORK_AREA_FIXED;
    bool sizes_valid = true;
    for (uint32_t size : sizes) {
        if (size < 4 || size % 4 != 0) sizes_valid = false;
        total += size;
    }
    if (!sizes_valid || total > VIDEO_WORK_AREA_LIMIT) {
        for (uint32_t& size : area.tree_sizes) size = 4;
        area.nodes.assign(VIDEO_TREES, 0);
        make_trees_absent(area);
        return false;
    }
    area.nodes.assign(static_cast<std::size_t>(total - VIDEO_WORK_AREA_FIXED) / 4, 0);
    for (int t = 0; t < VIDEO_TREES; ++t) area.tree_sizes[t] = sizes[t];

    TreeSetup setup;
    start_bit_reader(setup.reader, tree_data);
    std::size_t first = 0;
    for (int t = 0; t < VIDEO_TREES; ++t) {
        const std::span<uint32_t> cells(area.nodes.data() + first, sizes[t] / 4);
        const uint32_t base = VIDEO_WORK_AREA_FIXED + static_cast<uint32_t>(first) * 4;
        if (!read_word_tree(setup, cells, base, prefix_table(area, t), PREFIX_TABLE_WIDTHS[t], area.caches[t],
                            area.tree_present[t])) {
            make_trees_absent(area);
            return false;
        }
        first += sizes[t] / 4;
    }

    // U: the lowest value that no leaf of the four trees holds.
    std::vector<uint64_t> used(65536 / 64, 0);
    for (uint32_t cell : area.nodes)
        if (cell & LEAF) {
            const uint32_t value = cell & 0xFFFF;
            used[value / 64] |= uint64_t{1} << (value % 64);
        }
    uint32_t marker = 65536;
    for (uint32_t v = 0; v < 65536; ++v) {
        if (!(used[v / 64] & (uint64_t{1} << (v % 64)))) {
            marker = v;
            break;
        }
    }
    if (marker == 65536) {
        make_trees_absent(area);
        return false;
    }
    area.marker = marker;
    for (uint32_t& cell : area.nodes) cell = (cell & LEAF) ? (cell & 0xFFFF) * 0x10001u : marker | cell << 16;
    std::memset(area.spare, 0, sizeof area.spare);
    return true;
}

void reset_tree_caches(VideoWorkArea& area) {
    for (const TreeCache& cache : area.caches)
        for (uint32_t cell : cache.cells) work_area_cell(area, cell) = cache.reset_value;
}

void start_video_bits(VideoBits& vb, VideoWorkArea& area, std::span<const uint8_t> data) {
    reset_tree_caches(area);
    vb.nodes = area.nodes.data();
    vb.marker = static_cast<uint16_t>(area.marker);
    for (int t = 0; t < VIDEO_TREES; ++t) {
        vb.trees[t].table = prefix_table(area, t).data();
        vb.trees[t].width = PREFIX_TABLE_WIDTHS[t];
        for (int k = 0; k < 3; ++k) vb.trees[t].cache[k] = &work_area_cell(area, area.caches[t].cells[k]);
    }
    start_bit_reader(vb.bits, data);
    vb.bits.buffer = fetch_32(vb.bits);
    vb.bits.count = 33;
}

}  // namespace vlm2
