// The in-memory output target's fields and the strip lists' records.
#include "video/video_output.h"

#include <cstring>
#include <utility>

namespace vlm2 {

// Works out where decoded frames land in memory, as steps that walk a picture in blocks four
// pixels wide. fill_buffer_target derives those steps directly from a plain buffer's geometry.
// build_banked_target checks its geometry first, then writes packed records into a byte list
// through the append helpers and closes it with end_strip_list. Addresses in that list are not
// real pointers; video_target_memory translates them. Both builders fill the same
// VideoOutputTarget, whose kind tells which group of fields applies.
std::size_t dirty_map_size(uint32_t width, uint32_t h) { return static_cast<std::size_t>(width) * h / 256 + 32; }

uint32_t decoded_height(uint32_t height, bool interlaced, bool doubled) {
    return (interlaced || doubled) ? height / 2 : height;
}

void fill_buffer_target(VideoOutputTarget& t, const VideoBufferGeometry& g) {
    const uint32_t h = decoded_height(g.height, g.interlaced, g.doubled);
    const int32_t line = static_cast<int32_t>(g.interlaced ? 2 * g.pitch : g.pitch);
    // The distance in lines from a block's first written row to its last: 3 for four rows, 7 when
    // each decoded row is written twice.
    const int32_t m = g.doubled ? 7 : 3;
    const int32_t s = m * line;
    const int32_t width = static_cast<int32_t>(g.width);
    const std::size_t map_size = dirty_map_size(g.width, h);
    if (t.kind != VIDEO_TARGET_BUFFER || t.change_map.size() != map_size) t.change_map.assign(map_size, 0);
    t.kind = VIDEO_TARGET_BUFFER;
    t.doubled = g.doubled ? 1 : 0;
    const std::size_t first_line = g.flip ? g.buffer_height - g.y - 1 : g.y;
    t.first_pixel = g.buffer + g.x + static_cast<std::size_t>(g.pitch) * first_line;
    t.blocks_per_row = g.width / 4;
    t.block_rows = h / 4;
    if (!g.flip) {
        t.after_block_step = s - 4;
        t.after_fill_step = s;
        t.row_step = line;
        t.next_block_row_step = (m + 1) * line - width;
    } else {
        // Only the line part changes sign, because blocks still run left to right: -1920 - 4 =
        // -1924, and the row step becomes -(2560 + 320) = -2880.
        t.after_block_step = -s - 4;
        t.after_fill_step = -s;
        t.row_step = -line;
        t.next_block_row_step = -((m + 1) * line + width);
    }
    t.walk_width = g.width;
    t.walk_height = h;
}

void append_strip_record(std::vector<uint8_t>& records, const StripRecord& record) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(&record);
    // The struct is packed, so its raw bytes go in without padding and the next record may start
    // unaligned; readers have to copy a record out.
    records.insert(records.end(), bytes, bytes + sizeof record);
}

void append_strip_copy_record(std::vector<uint8_t>& records, const StripCopyRecord& record) {
    StripCopyRecord r = record;
    // The code is set here, so callers may leave it zero.
    r.code = STRIP_COPY;
    const auto* bytes = reinterpret_cast<const uint8_t*>(&r);
    records.insert(records.end(), bytes, bytes + sizeof r);
}

void end_strip_list(std::vector<uint8_t>& records) {
    records.push_back(0xFF);
    records.push_back(0xFF);
}

bool build_banked_target(VideoOutputTarget& target, const BankedScreen& g) {
    // With x, pitch and width all multiples of 4, a bank boundary splits a row between whole
    // 32-bit words, which the copy record counts in.
    if (g.width < 4 || g.width % 4 != 0 || g.h < 4 || g.h % 4 != 0 || g.x % 4 != 0 || g.pitch % 4 != 0 || !g.window)
        return false;
    if (g.doubled && g.interlaced) return false;
    const uint64_t rows_per_block = g.doubled ? 8 : 4;
    const uint64_t line = g.interlaced ? 2ull * g.pitch : g.pitch;
    const uint64_t bpr = g.width / 4;
    const uint64_t block_rows = g.h / 4;
    const uint64_t side_row = 4 * bpr;
    const uint64_t span = (rows_per_block - 1) * line + g.width;  // a block row's bytes
    // These limits keep the values cut to 16 bits below from losing bits, and the span limit means
    // a block row touches two banks at most.
    if (uint64_t{g.x} + g.width > g.pitch || rows_per_block * line > 0xFFFF ||
        (rows_per_block - 1) * side_row + side_row > 0xFFFF || block_rows > 0xFFFF || span > VIDEO_WINDOW_SIZE)
        return false;
    auto address = [&](uint64_t b, uint64_t k) {
        return uint64_t{g.y} * g.pitch + g.x + (b * rows_per_block + k) * line;
    };
    const uint64_t end = address(block_rows - 1, rows_per_block - 1) + g.width;
    if (end / VIDEO_WINDOW_SIZE >= STRIP_COPY) return false;
    auto bank_of = [](uint64_t a) { return a / VIDEO_WINDOW_SIZE; };
    auto direct = [&](uint64_t b) {
        return bank_of(address(b, 0)) == bank_of(address(b, rows_per_block - 1) + g.width - 1);
    };
    auto step = [](uint64_t v) { return static_cast<uint16_t>(v); };
    auto window_address = [&](uint64_t a, uint64_t bank) {
        return static_cast<uint32_t>(VIDEO_WINDOW_ADDRESS + a - bank * VIDEO_WINDOW_SIZE);
    };
    const uint16_t after_block = step((rows_per_block - 1) * line - 4);
    const uint16_t after_fill = step((rows_per_block - 1) * line);
    const uint16_t next_row = step(rows_per_block * line - side_row);

    VideoOutputTarget t;
    t.kind = VIDEO_TARGET_BANKED;
    t.doubled = g.doubled ? 1 : 0;
    t.bank_select = g.bank_select;
    t.window = g.window;
    t.copy_skip = step(line - g.width);
    // No bank is selected yet, so the first record names one.
    int64_t current = -1;
    uint64_t side = 0;
    uint64_t b = 0;
    while (b < block_rows) {
        const uint64_t bank = bank_of(address(b, 0));
        if (direct(b)) {
            // Extend the strip over the following block rows that lie wholly in the same bank. At
            // pitch and width 640 from the origin, block rows 0 to 24 form the first strip.
            uint64_t e = b + 1;
            while (e < block_rows && direct(e) && bank_of(address(e, 0)) == bank) ++e;
            const uint16_t code = static_cast<int64_t>(bank) == current ? STRIP_SAME_BANK : step(bank);
            append_strip_record(t.records, {code, step(line), step(bpr), after_block, after_fill, next_row,
                                            window_address(address(b, 0), bank), step(e - b)});
            current = static_cast<int64_t>(bank);
            b = e;
            continue;
        }
        if (static_cast<int64_t>(bank) != current) {
            // A record with zero block rows just switches banks, so that the copy's first part
            // lands in the right one.
            append_strip_record(t.records, {step(bank), 0, 0, 0, 0, 0, 0, 0});
            current = static_cast<int64_t>(bank);
        }
        // The block row is decoded off screen, its rows packed.
        append_strip_record(t.records,
                            {STRIP_SAME_BANK, step(side_row), step(bpr), step((rows_per_block - 1) * side_row - 4),
                             step((rows_per_block - 1) * side_row), step(rows_per_block * side_row - side_row),
                             static_cast<uint32_t>(VIDEO_STRIP_BUFFER_ADDRESS + side), 1});
        const uint64_t boundary = (bank + 1) * VIDEO_WINDOW_SIZE;
        StripCopyRecord copy{};
        copy.source = static_cast<uint32_t>(VIDEO_STRIP_BUFFER_ADDRESS + side);
        copy.destination = window_address(address(b, 0), bank);
        // Count the rows that end before the boundary. Block row 25 of that 640-wide screen starts
        // at 64000: two rows fit, the third starts at 65280 and splits into 64 words before 65536
        // and 96 after, and one row remains.
        uint64_t k = 0;
        while (address(b, k) + g.width <= boundary) ++k;
        copy.rows_before = step(k);
        copy.words_before = step(address(b, k) < boundary ? (boundary - address(b, k)) / 4 : 0);
        copy.words_after = step(bpr - copy.words_before);
        copy.rows_after = step(rows_per_block - k - 1);
        copy.bank = step(bank + 1);
        // The strip after the copy: the block rows that follow in the new bank.
        uint64_t e = b + 1;
        while (e < block_rows && direct(e) && bank_of(address(e, 0)) == bank + 1) ++e;
        copy.row_step = step(line);
        copy.blocks_per_row = step(bpr);
        copy.after_block_step = after_block;
        copy.after_fill_step = after_fill;
        copy.next_block_row_step = next_row;
        copy.block_rows = step(e - b - 1);
        append_strip_copy_record(t.records, copy);
        current = static_cast<int64_t>(bank + 1);
        side += rows_per_block * side_row;
        b = e;
    }
    end_strip_list(t.records);
    // The list holds offsets, not pointers, so the buffer can be allocated once its total size is
    // known.
    t.strip_buffer.assign(side, 0);
    target = std::move(t);
    return true;
}

uint8_t* video_target_memory(VideoOutputTarget& t, uint32_t address) {
    if (address >= VIDEO_STRIP_BUFFER_ADDRESS) {
        // The strip buffer is tested first because its addresses lie above the window's. The check
        // covers the address itself, not the bytes that follow it.
        const std::size_t at = address - VIDEO_STRIP_BUFFER_ADDRESS;
        return at < t.strip_buffer.size() ? t.strip_buffer.data() + at : nullptr;
    }
    if (address >= VIDEO_WINDOW_ADDRESS && address - VIDEO_WINDOW_ADDRESS <= VIDEO_WINDOW_SIZE && t.window)
        return t.window + (address - VIDEO_WINDOW_ADDRESS);
    return nullptr;
}

}  // namespace vlm2
