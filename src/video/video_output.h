// Where the block decoder writes a frame: the `VideoOutputTarget`, either an
// off-screen buffer of 8-bit pixels with its change map, or a list of strips
// in a display seen through a 64 KB bank window.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/packed.h"

namespace vlm2 {

inline constexpr uint8_t VIDEO_TARGET_BANKED = 0;
inline constexpr uint8_t VIDEO_TARGET_BUFFER = 1;

// Switches the display window to a bank (64 KB of display memory each).
class VideoBankSelect {
public:
    virtual ~VideoBankSelect() = default;
    virtual void select_bank(uint16_t bank) = 0;
};

// Addresses in a banked target's records: the window's 65,536 bytes from
// VIDEO_WINDOW_ADDRESS, the target's strip buffer (off-screen strips of the
// block rows that cross a bank boundary) from VIDEO_STRIP_BUFFER_ADDRESS.
inline constexpr uint32_t VIDEO_WINDOW_ADDRESS = 0xA0000;
inline constexpr uint32_t VIDEO_WINDOW_SIZE = 65536;
inline constexpr uint32_t VIDEO_STRIP_BUFFER_ADDRESS = 0x1000000;

// Record codes of a strip list; other codes name the bank to select.
inline constexpr uint16_t STRIP_COPY = 0xFFFD;
inline constexpr uint16_t STRIP_SAME_BANK = 0xFFFE;
inline constexpr uint16_t STRIP_LIST_END = 0xFFFF;

#pragma pack(push, 1)
// A strip inside one bank (code: the bank to select, or STRIP_SAME_BANK).
struct StripRecord {
    uint16_t code;
    uint16_t row_step;
    uint16_t blocks_per_row;
    uint16_t after_block_step;
    uint16_t after_fill_step;
    uint16_t next_block_row_step;
    uint32_t first_pixel;
    uint16_t block_rows;  // 0: the record only selects a bank
};
static_assert(sizeof(StripRecord) == 18);

// Copies the off-screen strip just decoded into the window across a bank
// boundary, then starts the next strip where the copy ended.
struct StripCopyRecord {
    uint16_t code;  // STRIP_COPY
    uint32_t source;
    uint32_t destination;
    uint16_t rows_before;
    uint16_t words_before;  // 32-bit words of the split row before the boundary
    uint16_t bank;
    uint16_t words_after;
    uint16_t rows_after;
    uint16_t row_step;
    uint16_t blocks_per_row;
    uint16_t after_block_step;
    uint16_t after_fill_step;
    uint16_t next_block_row_step;
    uint16_t block_rows;
};
static_assert(sizeof(StripCopyRecord) == 32);
#pragma pack(pop)

struct VideoOutputTarget {
    uint8_t kind = VIDEO_TARGET_BUFFER;  // bit 0 set: in-memory buffer
    uint8_t doubled = 0;                 // bit 0 set: every decoded row is written twice

    // In-memory buffer.
    uint8_t* first_pixel = nullptr;
    uint32_t blocks_per_row = 0;
    uint32_t block_rows = 0;
    int32_t after_block_step = 0;
    int32_t after_fill_step = 0;
    int32_t row_step = 0;
    int32_t next_block_row_step = 0;
    // The walk of the change map between frames; the decoder clears its
    // flags, x and y and puts its position at the map's start every frame.
    uint8_t walk_done = 0;
    uint8_t walk_carry = 0;
    uint8_t walk_started = 0;
    uint32_t walk_width = 0;
    uint32_t walk_height = 0;
    uint32_t walk_x = 0;
    uint32_t walk_y = 0;
    std::size_t walk_position = 0;
    // One byte per 16 consecutive blocks: 1 when the frame drew one of them.
    std::vector<uint8_t> change_map;

    // Banked strips.
    VideoBankSelect* bank_select = nullptr;
    uint16_t copy_skip = 0;
    std::vector<uint8_t> records;  // StripRecord and StripCopyRecord, ended by STRIP_LIST_END
    uint8_t* window = nullptr;     // the 64 KB display window
    std::vector<uint8_t> strip_buffer;
};

// The change map's length for a frame of width x h pixels, with spare bytes.
std::size_t dirty_map_size(uint32_t width, uint32_t h);

// An in-memory target: the video's picture at x, y of a buffer of the given
// pitch and height, flipped (bottom-up) or not; height is the video's shown
// height, which an interlaced or doubled video decodes at half.
struct VideoBufferGeometry {
    uint8_t* buffer = nullptr;
    uint32_t x = 0;
    uint32_t y = 0;
    uint32_t pitch = 0;
    uint32_t buffer_height = 0;
    bool flip = false;
    uint32_t width = 0;
    uint32_t height = 0;
    bool interlaced = false;
    bool doubled = false;
};

// Writes the fields of an in-memory target. The change map is sized and
// cleared when the target is new or the frame size changed; the walk state
// is left as it is. The caller makes sure the picture lies in the buffer.
void fill_buffer_target(VideoOutputTarget& target, const VideoBufferGeometry& geometry);

// The lines a decoded frame has: the shown height, halved when interlaced or
// doubled.
uint32_t decoded_height(uint32_t height, bool interlaced, bool doubled);

// Appending to a strip list.
void append_strip_record(std::vector<uint8_t>& records, const StripRecord& record);
void append_strip_copy_record(std::vector<uint8_t>& records, const StripCopyRecord& record);
void end_strip_list(std::vector<uint8_t>& records);

// A picture on a display seen through the 64 KB window: its position (x a
// multiple of 4), the screen's pitch, the picture's width and decoded lines.
struct BankedScreen {
    uint32_t pitch = 0;
    uint32_t x = 0;
    uint32_t y = 0;
    uint32_t width = 0;
    uint32_t h = 0;
    bool doubled = false;
    bool interlaced = false;
    VideoBankSelect* bank_select = nullptr;  // null: a display without banks
    uint8_t* window = nullptr;
};

// Builds a banked target's strip list: strips inside banks, and for a block
// row whose lines cross a bank boundary an off-screen strip (zero-filled, in
// the target's strip buffer) and a copy record. False, the target left as it
// was, when the geometry does not fit the records: sizes not multiples of 4,
// a picture wider than the pitch, steps past 16 bits, a block row spanning
// more than two banks, or bank numbers that would read as record codes.
bool build_banked_target(VideoOutputTarget& target, const BankedScreen& screen);

// The memory behind an address of a banked target's records; null when the
// address lies in neither the window nor the strip buffer.
uint8_t* video_target_memory(VideoOutputTarget& target, uint32_t address);

}  // namespace vlm2
