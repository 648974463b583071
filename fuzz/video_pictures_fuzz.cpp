// Fuzzes the video pictures' tree set-up and block decoder: any bytes as tree
// data and as frame data, decoded into a buffer target or into banked strips
// built from valid geometry. Every buffer is exactly as long as it must be,
// so ASan sees any read or write outside it; the pixels outside the picture
// (margins, the lines an interlaced picture leaves alone) must stay as they
// were.
//
// With bit 4 of byte 0 set the rest goes instead to the palette commands and
// to the audio decompressor, into a ring of exactly its size (bytes 1-2)
// from a position (bytes 3-4), for a length (bytes 5-6).
//
// Input: byte 0 the target (bits 0-1 normal, doubled, interlaced, bottom-up;
// bit 2 banked; bit 3: use a fixed valid set of trees, so that any frame
// bytes decode into runs of every kind), byte 1 the width in blocks, byte 2 the height in blocks,
// byte 3 the banked picture's first line, bytes 4-11 the four tree sizes
// (16 bits each, in units of 4 bytes), bytes 12-13 the tree data's length,
// then the tree data and the frame data.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "common/packed.h"
#include "video/video_audio_data.h"
#include "video/video_blocks.h"
#include "video/video_palette.h"

namespace {

constexpr uint8_t UNTOUCHED = 0xA5;

class FuzzBanks : public vlm2::VideoBankSelect {
public:
    explicit FuzzBanks(std::size_t size) : display(size, UNTOUCHED), window(vlm2::VIDEO_WINDOW_SIZE, UNTOUCHED) {}
    void select_bank(uint16_t bank) override {
        flush();
        current = bank;
        const std::size_t at = std::size_t{bank} * vlm2::VIDEO_WINDOW_SIZE;
        if (at < display.size())
            std::copy_n(display.begin() + static_cast<std::ptrdiff_t>(at),
                        std::min<std::size_t>(vlm2::VIDEO_WINDOW_SIZE, display.size() - at), window.begin());
    }
    void flush() {
        if (current < 0) return;
        const std::size_t at = static_cast<std::size_t>(current) * vlm2::VIDEO_WINDOW_SIZE;
        if (at < display.size())
            std::copy_n(window.begin(), std::min<std::size_t>(vlm2::VIDEO_WINDOW_SIZE, display.size() - at),
                        display.begin() + static_cast<std::ptrdiff_t>(at));
    }
    std::vector<uint8_t> display;
    std::vector<uint8_t> window;
    int current = -1;
};

// Four word trees of 256 leaves each, every leaf at depth 8, with byte trees
// of 256 leaves at depth 8; leaves 1 to 3 are the escape values' cache cells.
struct ValidTrees {
    std::vector<uint8_t> data;
    uint32_t size = 4 * 511;

    ValidTrees() {
        for (int t = 0; t < 4; ++t) {
            put(1, 1);  // present
            put(1, 1);
            byte_tree();
            put(1, 1);
            byte_tree();
            for (int k = 1; k <= 3; ++k) put(value(t, k), 16);
            word_tree(t);
            put(0, 1);
        }
        if (bits > 0) data.push_back(static_cast<uint8_t>(acc));
    }
    static uint16_t value(int tree, int leaf) {
        return static_cast<uint16_t>(leaf | ((leaf * (37 + 2 * tree) + tree) & 0xFF) << 8);
    }
    void put(uint32_t v, int count) {
        for (int i = 0; i < count; ++i) {
            acc |= ((v >> i) & 1) << bits;
            if (++bits == 8) {
                data.push_back(static_cast<uint8_t>(acc));
                acc = 0;
                bits = 0;
            }
        }
    }
    // The code of byte b in the byte tree: its bits from the highest.
    void put_byte_code(uint32_t b) {
        for (int i = 7; i >= 0; --i) put((b >> i) & 1, 1);
    }
    void byte_tree() {
        subtree(0, [&](int leaf) {
            put(0, 1);
            put(static_cast<uint32_t>(leaf), 8);
        });
        put(0, 1);
    }
    void word_tree(int tree) {
        subtree(0, [&](int leaf) {
            put(0, 1);
            const uint16_t v = value(tree, leaf);
            put_byte_code(v & 0xFF);
            put_byte_code(v >> 8);
        });
    }
    template <class Leaf>
    void subtree(int depth, Leaf leaf) {
        if (depth == 8) {
            leaf(next_leaf++ & 0xFF);
            return;
        }
        put(1, 1);
        subtree(depth + 1, leaf);
        subtree(depth + 1, leaf);
    }
    uint32_t acc = 0;
    int bits = 0;
    int next_leaf = 0;
};

}  // namespace

void fuzz_palette_and_audio(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> rest(data + 7, data + size);
    vlm2::VideoPalette palette{};
    vlm2::apply_palette_commands(palette, rest);  // ASan watches the palette's bounds
    const std::size_t ring_size = vlm2::le16(data + 1) + 1;
    std::vector<uint8_t> ring(ring_size, UNTOUCHED);
    const std::size_t length = vlm2::le16(data + 5);
    auto area = std::make_unique<vlm2::AudioTreeArea>();
    const std::size_t written = vlm2::decompress_audio(rest, length, *area, ring, vlm2::le16(data + 3));
    if (written != 0 && written != length) __builtin_trap();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 14) return 0;
    const uint8_t mode = data[0];
    if (mode & 16) {
        fuzz_palette_and_audio(data, size);
        return 0;
    }
    const uint32_t width = (data[1] % 160 + 1) * 4;
    const uint32_t h = (data[2] % 120 + 1) * 4;
    uint32_t sizes[4];
    for (int t = 0; t < 4; ++t) sizes[t] = vlm2::le16(data + 4 + 2 * t) * 4;
    std::size_t tree_length = std::min<std::size_t>(vlm2::le16(data + 12), size - 14);
    std::vector<uint8_t> tree_data(data + 14, data + 14 + tree_length);
    if (mode & 8) {
        static const ValidTrees valid;
        tree_data = valid.data;
        tree_length = 0;
        for (uint32_t& s : sizes) s = valid.size;
    }
    const std::vector<uint8_t> frame(data + 14 + tree_length, data + size);

    auto area = std::make_unique<vlm2::VideoWorkArea>();
    if (!vlm2::video_setup_trees(tree_data, *area, sizes[0], sizes[1], sizes[2], sizes[3])) {
        if (mode & 8) __builtin_trap();  // the fixed trees are valid
        for (uint8_t present : area->tree_present)
            if (present) __builtin_trap();
        return 0;
    }

    if (mode & 4) {
        const bool doubled = (mode & 3) == 1;
        const bool interlaced = (mode & 3) == 2;
        const uint32_t pitch = width + 8;
        const uint32_t first_line = data[3] % 64;
        const uint32_t lines = first_line + ((doubled || interlaced) ? 2 * h : h) + 1;
        FuzzBanks banks(static_cast<std::size_t>(pitch) * lines);
        vlm2::VideoOutputTarget target;
        const vlm2::BankedScreen screen{pitch,      4,      first_line,         width, h, doubled,
                                        interlaced, &banks, banks.window.data()};
        if (!vlm2::build_banked_target(target, screen)) return 0;
        for (int round = 0; round < 2; ++round) vlm2::video_decode_blocks(frame, *area, target);
        banks.flush();
        for (uint32_t line = 0; line < lines; ++line) {
            const uint32_t j = line - first_line;
            const bool picture_line =
                line >= first_line && j < (doubled || interlaced ? 2 * h : h) && !(interlaced && (j & 1));
            for (uint32_t x = 0; x < pitch; ++x) {
                const bool inside = picture_line && x >= 4 && x < 4 + width;
                if (!inside && banks.display[std::size_t{line} * pitch + x] != UNTOUCHED) __builtin_trap();
            }
        }
        return 0;
    }

    const bool doubled = (mode & 3) == 1;
    const bool interlaced = (mode & 3) == 2;
    const bool flip = (mode & 3) == 3;
    const uint32_t pitch = width + 4;
    const uint32_t lines = (doubled || interlaced) ? 2 * h : h;
    std::vector<uint8_t> buffer(static_cast<std::size_t>(pitch) * lines, UNTOUCHED);
    vlm2::VideoBufferGeometry g;
    g.buffer = buffer.data();
    g.pitch = pitch;
    g.buffer_height = lines;
    g.flip = flip;
    g.width = width;
    g.height = lines;
    g.doubled = doubled;
    g.interlaced = interlaced;
    vlm2::VideoOutputTarget target;
    vlm2::fill_buffer_target(target, g);
    for (int round = 0; round < 2; ++round) vlm2::video_decode_blocks(frame, *area, target);
    for (uint32_t line = 0; line < lines; ++line) {
        const bool picture_line = !(interlaced && (line & 1));
        for (uint32_t x = 0; x < pitch; ++x) {
            const bool inside = picture_line && x < width;
            if (!inside && buffer[std::size_t{line} * pitch + x] != UNTOUCHED) __builtin_trap();
        }
    }
    const std::size_t groups = (std::size_t{width / 4} * (h / 4) + 15) / 16;
    if (target.change_map.size() != vlm2::dirty_map_size(width, h) || groups + 1 > target.change_map.size())
        __builtin_trap();
    return 0;
}
