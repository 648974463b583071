// The block decoder: one frame's runs of blocks into a buffer (with its
// change map) or into banked strips.
//
// A writer covers one run: it draws (or skips) blocks until the run is done
// and returns true, or returns false when the frame ends under it. The set of
// four writers, one per block kind, is chosen once per frame by the target's
// kind and row mode; with a buffer every writer's entry first marks the
// change map for its run.
#include "video/video_blocks.h"

#include <algorithm>
#include <cstring>

namespace vlm2 {

namespace {

// Per pattern byte, the masks of the pixels that take c1 in its two rows.
constexpr std::array<std::array<uint32_t, 2>, 256> PATTERN_MASKS = [] {
    std::array<std::array<uint32_t, 2>, 256> masks{};
    for (uint32_t b = 0; b < 256; ++b) {
        for (uint32_t x = 0; x < 4; ++x) {
            if (b >> x & 1) masks[b][0] |= 0xFFu << (8 * x);
            if (b >> (4 + x) & 1) masks[b][1] |= 0xFFu << (8 * x);
        }
    }
    return masks;
}();

// One frame's decoding state.
struct FrameDecoder {
    VideoBits vb;
    bool present[VIDEO_TREES] = {};
    bool cut = false;  // the frame reached a tree its video left out
    uint8_t* dest = nullptr;
    uint32_t blocks_per_row = 0;
    uint32_t row_left = 0;
    uint32_t rows_left = 0;
    std::ptrdiff_t row_step = 0;
    std::ptrdiff_t after_block = 0;
    std::ptrdiff_t after_fill = 0;
    std::ptrdiff_t next_row = 0;
    // Buffers: blocks covered by the runs so far (N), the settled mark (M).
    uint32_t total_blocks = 0;
    uint32_t covered = 0;
    uint32_t mark = 0;
    uint8_t* map = nullptr;
    // Banked strips: the next record of the list.
    VideoOutputTarget* target = nullptr;
    std::size_t record_at = 0;
};

using BlockWriter = bool (*)(FrameDecoder&, uint32_t run, uint32_t type);

inline void store(uint8_t* p, uint32_t pixels) { std::memcpy(p, &pixels, 4); }

// Writes a block's four decoded rows, each once or twice; p is left on the
// last row written.
template <int R>
inline uint8_t* write_block_rows(uint8_t* p, const uint32_t (&rows)[4], std::ptrdiff_t step) {
    for (int y = 0; y < 4; ++y) {
        store(p, rows[y]);
        if constexpr (R == 8) {
            p += step;
            store(p, rows[y]);
        }
        if (y < 3) p += step;
    }
    return p;
}

// The destination lies past n more blocks of the row: counts them off and
// moves on to the next block row, or to the next strip, when the row is
// done. False when the frame ends.
template <bool BANKED>
inline bool blocks_done(FrameDecoder& d, uint32_t n);

// Banked strips ------------------------------------------------------------

template <class Record>
bool read_record(const VideoOutputTarget& t, std::size_t at, Record& record) {
    if (at + sizeof record > t.records.size()) return false;
    std::memcpy(&record, t.records.data() + at, sizeof record);
    return true;
}

// The memory of len bytes at an address of the target's records, when all
// of it lies in the window or in the strip buffer.
uint8_t* target_range(VideoOutputTarget& t, uint32_t address, std::size_t len) {
    uint8_t* p = video_target_memory(t, address);
    if (!p) return nullptr;
    if (address >= VIDEO_STRIP_BUFFER_ADDRESS)
        return address - VIDEO_STRIP_BUFFER_ADDRESS + len <= t.strip_buffer.size() ? p : nullptr;
    return address - VIDEO_WINDOW_ADDRESS + len <= VIDEO_WINDOW_SIZE ? p : nullptr;
}

void copy_target_bytes(VideoOutputTarget& t, uint32_t to, uint32_t from, std::size_t len) {
    if (len == 0) return;
    uint8_t* dst = target_range(t, to, len);
    const uint8_t* src = target_range(t, from, len);
    if (dst && src) std::memmove(dst, src, len);
}

void load_strip_steps(FrameDecoder& d, uint16_t row_step, uint16_t blocks_per_row, uint16_t after_block,
                      uint16_t after_fill, uint16_t next_row, uint16_t block_rows) {
    d.row_step = row_step;
    d.blocks_per_row = blocks_per_row;
    d.row_left = blocks_per_row;
    d.after_block = after_block;
    d.after_fill = after_fill;
    d.next_row = next_row;
    d.rows_left = block_rows;
}

// Carries out a copy record: the off-screen strip just decoded goes into the
// window across the bank boundary; the next strip starts where it ends.
// False when the strip that follows cannot be reached.
bool copy_split_strip(FrameDecoder& d, const StripCopyRecord& r) {
    VideoOutputTarget& t = *d.target;
    const uint32_t row_bytes = d.blocks_per_row * 4;
    uint32_t from = r.source;
    uint32_t to = r.destination;
    auto copy_rows = [&](uint32_t rows) {
        for (uint32_t i = 0; i < rows; ++i) {
            copy_target_bytes(t, to, from, row_bytes);
            from += row_bytes;
            to += row_bytes + t.copy_skip;
        }
    };
    copy_rows(r.rows_before);
    copy_target_bytes(t, to, from, r.words_before * 4u);
    from += r.words_before * 4u;
    to += r.words_before * 4u;
    if (t.bank_select) t.bank_select->select_bank(r.bank);
    to -= VIDEO_WINDOW_SIZE;
    copy_target_bytes(t, to, from, r.words_after * 4u);
    from += r.words_after * 4u;
    to += r.words_after * 4u + t.copy_skip;
    copy_rows(r.rows_after);
    load_strip_steps(d, r.row_step, r.blocks_per_row, r.after_block_step, r.after_fill_step, r.next_block_row_step,
                     r.block_rows);
    d.dest = video_target_memory(t, to);
    return d.rows_left == 0 || (d.dest && d.blocks_per_row != 0);
}

// Loads the next strip that has block rows, selecting banks and carrying out
// copies on the way. False when the list ends.
bool next_strip(FrameDecoder& d) {
    VideoOutputTarget& t = *d.target;
    for (;;) {
        uint16_t code = STRIP_LIST_END;
        if (!read_record(t, d.record_at, code) || code == STRIP_LIST_END) return false;
        if (code == STRIP_COPY) {
            StripCopyRecord copy;
            if (!read_record(t, d.record_at, copy)) return false;
            d.record_at += sizeof copy;
            if (!copy_split_strip(d, copy)) return false;
        } else {
            StripRecord strip;
            if (!read_record(t, d.record_at, strip)) return false;
            d.record_at += sizeof strip;
            if (code != STRIP_SAME_BANK && t.bank_select) t.bank_select->select_bank(code);
            load_strip_steps(d, strip.row_step, strip.blocks_per_row, strip.after_block_step, strip.after_fill_step,
                             strip.next_block_row_step, strip.block_rows);
            d.dest = video_target_memory(t, strip.first_pixel);
            if (d.rows_left != 0 && (!d.dest || d.blocks_per_row == 0)) return false;
        }
        if (d.rows_left != 0) return true;
    }
}

template <bool BANKED>
inline bool blocks_done(FrameDecoder& d, uint32_t n) {
    d.row_left -= n;
    if (d.row_left != 0) return true;
    if (--d.rows_left == 0) {
        if constexpr (BANKED)
            return next_strip(d);
        else
            return false;
    }
    d.dest += d.next_row;
    d.row_left = d.blocks_per_row;
    return true;
}

// The writers ----------------------------------------------------------------

template <int R, bool BANKED>
bool two_colour_blocks(FrameDecoder& d, uint32_t run) {
    if (!d.present[TREE_PATTERN] || !d.present[TREE_COLOURS]) {
        d.cut = true;
        return false;
    }
    for (;;) {
        const uint32_t pair = decode_tree_value(d.vb, TREE_COLOURS);
        const uint32_t pattern = decode_tree_value(d.vb, TREE_PATTERN);
        const uint32_t c0 = (pair & 0xFF) * 0x01010101u;
        const uint32_t c1 = (pair >> 8 & 0xFF) * 0x01010101u;
        const auto& low = PATTERN_MASKS[pattern & 0xFF];
        const auto& high = PATTERN_MASKS[pattern >> 8 & 0xFF];
        const uint32_t rows[4] = {(c0 & ~low[0]) | (c1 & low[0]), (c0 & ~low[1]) | (c1 & low[1]),
                                  (c0 & ~high[0]) | (c1 & high[0]), (c0 & ~high[1]) | (c1 & high[1])};
        d.dest = write_block_rows<R>(d.dest, rows, d.row_step) - d.after_block;
        if (!blocks_done<BANKED>(d, 1)) return false;
        if (--run == 0) return true;
    }
}

template <int R, bool BANKED>
bool full_blocks(FrameDecoder& d, uint32_t run) {
    if (!d.present[TREE_PIXELS]) {
        d.cut = true;
        return false;
    }
    for (;;) {
        uint8_t* p = d.dest;
        for (int y = 0; y < 4; ++y) {
            const uint32_t right = decode_tree_value(d.vb, TREE_PIXELS);
            const uint32_t left = decode_tree_value(d.vb, TREE_PIXELS);
            const uint32_t row = (left & 0xFFFF) | right << 16;
            store(p, row);
            if constexpr (R == 8) {
                p += d.row_step;
                store(p, row);
            }
            if (y < 3) p += d.row_step;
        }
        d.dest = p - d.after_block;
        if (!blocks_done<BANKED>(d, 1)) return false;
        if (--run == 0) return true;
    }
}

template <int R, bool BANKED>
bool solid_blocks(FrameDecoder& d, uint32_t run, uint8_t colour) {
    for (;;) {
        const uint32_t n = std::min(run, d.row_left);
        const std::size_t len = 4 * static_cast<std::size_t>(n);
        uint8_t* p = d.dest;
        for (int y = 0; y < R; ++y) {
            std::memset(p, colour, len);
            if (y < R - 1) p += d.row_step;
        }
        d.dest = p + len - d.after_fill;
        run -= n;
        if (!blocks_done<BANKED>(d, n)) return false;
        if (run == 0) return true;
    }
}

template <bool BANKED>
bool draw_two_colour_blocks(FrameDecoder& d, uint32_t run, uint32_t) {
    return two_colour_blocks<4, BANKED>(d, run);
}
template <bool BANKED>
bool draw_two_colour_blocks_doubled(FrameDecoder& d, uint32_t run, uint32_t) {
    return two_colour_blocks<8, BANKED>(d, run);
}
template <bool BANKED>
bool draw_full_blocks(FrameDecoder& d, uint32_t run, uint32_t) {
    return full_blocks<4, BANKED>(d, run);
}
template <bool BANKED>
bool draw_full_blocks_doubled(FrameDecoder& d, uint32_t run, uint32_t) {
    return full_blocks<8, BANKED>(d, run);
}
template <bool BANKED>
bool draw_solid_blocks(FrameDecoder& d, uint32_t run, uint32_t type) {
    return solid_blocks<4, BANKED>(d, run, static_cast<uint8_t>(type >> 8));
}
template <bool BANKED>
bool draw_solid_blocks_doubled(FrameDecoder& d, uint32_t run, uint32_t type) {
    return solid_blocks<8, BANKED>(d, run, static_cast<uint8_t>(type >> 8));
}

// Skipped blocks keep what the previous frames left; either row mode.
template <bool BANKED>
bool skip_blocks(FrameDecoder& d, uint32_t run, uint32_t) {
    for (;;) {
        const uint32_t n = std::min(run, d.row_left);
        d.dest += 4 * static_cast<std::ptrdiff_t>(n);
        run -= n;
        if (!blocks_done<BANKED>(d, n)) return false;
        if (run == 0) return true;
    }
}

// Marks the groups of 16 blocks that a run of `run` blocks settles: a group
// is 1 as soon as a drawn run covers one of its blocks, and 0 only when skip
// runs cover it whole. Runs never mark past the frame's last group.
void mark_changed_groups(FrameDecoder& d, bool skip, uint32_t run) {
    d.covered = std::min(d.covered + run, d.total_blocks);
    if (d.mark > d.covered) return;
    const uint32_t end = skip ? d.covered / 16 : (d.covered + 15) / 16;
    if (end * 16 <= d.mark) return;
    std::memset(d.map + d.mark / 16, skip ? 0 : 1, end - d.mark / 16);
    d.mark = end * 16;
}

template <BlockWriter WRITER>
bool marking(FrameDecoder& d, uint32_t run, uint32_t type) {
    mark_changed_groups(d, (type & 3) == BLOCK_SKIP, run);
    return WRITER(d, run, type);
}

struct WriterSet {
    BlockWriter writers[4];
};

constexpr WriterSet BUFFER_ROWS_ONCE = {{marking<draw_two_colour_blocks<false>>, marking<draw_full_blocks<false>>,
                                         marking<skip_blocks<false>>, marking<draw_solid_blocks<false>>}};
constexpr WriterSet BUFFER_DOUBLED = {{marking<draw_two_colour_blocks_doubled<false>>,
                                       marking<draw_full_blocks_doubled<false>>, marking<skip_blocks<false>>,
                                       marking<draw_solid_blocks_doubled<false>>}};
constexpr WriterSet BANKED_ROWS_ONCE = {
    {draw_two_colour_blocks<true>, draw_full_blocks<true>, skip_blocks<true>, draw_solid_blocks<true>}};
constexpr WriterSet BANKED_DOUBLED = {{draw_two_colour_blocks_doubled<true>, draw_full_blocks_doubled<true>,
                                       skip_blocks<true>, draw_solid_blocks_doubled<true>}};

void decode_runs(FrameDecoder& d, const WriterSet& set) {
    if (!d.present[TREE_TYPE]) {
        d.cut = true;
        return;
    }
    for (;;) {
        const uint32_t type = decode_tree_value(d.vb, TREE_TYPE);
        const uint32_t run = BLOCK_RUN_LENGTHS[type >> 2 & 63];
        if (!set.writers[type & 3](d, run, type)) return;
    }
}

}  // namespace

std::array<uint32_t, 2> expand_pattern_byte(uint8_t pattern, uint16_t colour_pair) {
    const uint32_t c0 = (colour_pair & 0xFF) * 0x01010101u;
    const uint32_t c1 = (colour_pair >> 8) * 0x01010101u;
    const auto& m = PATTERN_MASKS[pattern];
    return {(c0 & ~m[0]) | (c1 & m[0]), (c0 & ~m[1]) | (c1 & m[1])};
}

void video_decode_blocks(std::span<const uint8_t> frame, VideoWorkArea& area, VideoOutputTarget& target) {
    FrameDecoder d;
    start_video_bits(d.vb, area, frame);
    for (int t = 0; t < VIDEO_TREES; ++t) d.present[t] = area.tree_present[t] != 0;
    const bool doubled = target.doubled & 1;

    if (!(target.kind & 1)) {
        d.target = &target;
        if (!next_strip(d)) return;
        decode_runs(d, doubled ? BANKED_DOUBLED : BANKED_ROWS_ONCE);
        return;
    }

    target.walk_done = target.walk_carry = target.walk_started = 0;
    target.walk_x = target.walk_y = 0;
    target.walk_position = 0;
    if (target.blocks_per_row == 0 || target.block_rows == 0 || !target.first_pixel) return;
    d.dest = target.first_pixel;
    d.blocks_per_row = d.row_left = target.blocks_per_row;
    d.rows_left = target.block_rows;
    d.row_step = target.row_step;
    d.after_block = target.after_block_step;
    d.after_fill = target.after_fill_step;
    d.next_row = target.next_block_row_step;
    d.total_blocks = target.blocks_per_row * target.block_rows;
    const std::size_t groups = (d.total_blocks + 15) / 16;
    if (target.change_map.size() < groups + 1) target.change_map.resize(groups + 1, 0);
    d.map = target.change_map.data();
    decode_runs(d, doubled ? BUFFER_DOUBLED : BUFFER_ROWS_ONCE);
    if (d.cut)
        std::memset(d.map + d.mark / 16, 0, groups + 1 - d.mark / 16);  // nothing more was drawn
    else
        d.map[d.mark / 16] = 0;
}

}  // namespace vlm2
