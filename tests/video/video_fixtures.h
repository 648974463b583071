// Helpers of the video picture tests: word trees built by hand and written
// as tree data, and a display seen through a simulated 64 KB bank window.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "video/video_blocks.h"
#include "video_encoder.h"

namespace vlm2::video_test {

inline constexpr std::array<uint16_t, 3> DEFAULT_ESCAPES = {0xFFF0, 0xFFF1, 0xFFF2};

// A tree of the given leaves with equal weights (a balanced code).
inline CodeTree tree_of(const std::vector<uint16_t>& values) {
    std::vector<uint64_t> weights(65536, 0);
    for (uint16_t v : values) weights[v] = 1;
    return build_huffman_tree(weights);
}

// Four word trees written by hand, their tree data and each leaf's code.
struct HandTrees {
    CodeTree trees[VIDEO_TREES];
    std::array<uint16_t, 3> escapes[VIDEO_TREES] = {DEFAULT_ESCAPES, DEFAULT_ESCAPES, DEFAULT_ESCAPES, DEFAULT_ESCAPES};
    std::vector<uint8_t> tree_data;
    uint32_t sizes[VIDEO_TREES] = {4, 4, 4, 4};
    std::vector<Code> codes[VIDEO_TREES];

    void write() {
        BitWriter bits;
        for (int t = 0; t < VIDEO_TREES; ++t) {
            if (trees[t].root < 0) {
                write_word_tree(bits, nullptr, escapes[t], nullptr, nullptr);
                sizes[t] = 4;
                continue;
            }
            const CodeTree low = low_byte_tree(trees[t]);
            const CodeTree high = high_byte_tree(trees[t]);
            write_word_tree(bits, &trees[t], escapes[t], &low, &high);
            sizes[t] = word_tree_size(&trees[t], escapes[t]);
            codes[t] = leaf_codes(trees[t], 65536);
        }
        tree_data = bits.finish();
    }
    bool setup(VideoWorkArea& area) const {
        return video_setup_trees(tree_data, area, sizes[0], sizes[1], sizes[2], sizes[3]);
    }
    // Writes the code of the leaf holding value (a value or an escape value).
    void put(BitWriter& bits, int tree, uint16_t value) const { put_code(bits, codes[tree][value]); }
};

// Trees that code the values the block tests use: every type value of the
// listed runs, a few colour pairs, patterns and pixel pairs.
inline HandTrees block_test_trees(const std::vector<uint16_t>& type_values) {
    HandTrees h;
    h.trees[TREE_PATTERN] = tree_of({0x8001, 0x0000, 0xFFFF, 0x0F0F, 0x1234});
    h.trees[TREE_COLOURS] = tree_of({0x1F0A, 0x0201, 0x0504});
    h.trees[TREE_PIXELS] = tree_of({0x0403, 0x0201, 0x0807, 0x0605, 0x0000});
    std::vector<uint16_t> types = type_values;
    std::sort(types.begin(), types.end());
    types.erase(std::unique(types.begin(), types.end()), types.end());
    h.trees[TREE_TYPE] = tree_of(types);
    h.write();
    return h;
}

// Display memory of `size` bytes seen through a 64 KB window: selecting a
// bank writes the window back into its bank and shows the new one.
class SimulatedBanks : public VideoBankSelect {
public:
    explicit SimulatedBanks(std::size_t size, uint8_t fill) : display(size, fill), window(VIDEO_WINDOW_SIZE, fill) {}
    void select_bank(uint16_t bank) override {
        flush();
        selected.push_back(bank);
        current = bank;
        const std::size_t at = static_cast<std::size_t>(bank) * VIDEO_WINDOW_SIZE;
        std::fill(window.begin(), window.end(), 0xEE);
        if (at < display.size())
            std::copy_n(display.begin() + static_cast<std::ptrdiff_t>(at),
                        std::min<std::size_t>(VIDEO_WINDOW_SIZE, display.size() - at), window.begin());
    }
    // Writes the window back into the bank it shows.
    void flush() {
        if (current < 0) return;
        const std::size_t at = static_cast<std::size_t>(current) * VIDEO_WINDOW_SIZE;
        if (at < display.size())
            std::copy_n(window.begin(), std::min<std::size_t>(VIDEO_WINDOW_SIZE, display.size() - at),
                        display.begin() + static_cast<std::ptrdiff_t>(at));
    }

    std::vector<uint8_t> display;
    std::vector<uint8_t> window;
    std::vector<uint16_t> selected;
    int current = -1;
};

// A banked target over the simulated display, its off-screen strips
// holding what the display holds at first (a display of one colour).
inline void build_banked_target(VideoOutputTarget& t, SimulatedBanks& banks, BankedScreen screen) {
    screen.bank_select = &banks;
    screen.window = banks.window.data();
    ASSERT_TRUE(vlm2::build_banked_target(t, screen));
    std::fill(t.strip_buffer.begin(), t.strip_buffer.end(), banks.display.empty() ? 0 : banks.display[0]);
}

}  // namespace vlm2::video_test
