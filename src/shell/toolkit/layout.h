// Screen layouts as tables: each record draws one panel, rule, fill, line,
// pixel, button bar, frame or tiled background, or sets the button style.
#pragma once

#include <cstdint>
#include <span>

namespace vlm2 {

enum class LayoutKind : uint8_t {
    None = 0,
    Panel = 1,
    HRule = 2,
    VRule = 3,  // at x1 from y1 to the record's x2 (the bottom y)
    Fill = 4,
    Line = 5,
    Pixel = 6,
    SetButtonStyle = 7,  // ButtonStyle := x1
    ButtonBar = 8,
    ButtonBarToo = 9,
    PanelPlain = 10,
    FramedBox = 11,
    Tiles = 12,
    TilesAlt = 13,
    FrameRect = 14,
    Frame = 15,
};

#pragma pack(push, 1)
struct LayoutRecord {
    int32_t x1, y1, x2, y2;  // x1 = -1 ends a table
    int32_t style;           // low byte a colour (0 keeps the current one), second byte the kind

    uint8_t colour() const { return static_cast<uint8_t>(style & 0xFF); }
    uint8_t kind() const { return static_cast<uint8_t>((style >> 8) & 0xFF); }
};
#pragma pack(pop)
static_assert(sizeof(LayoutRecord) == 20);

constexpr LayoutRecord layout_record(int32_t x1, int32_t y1, int32_t x2, int32_t y2, LayoutKind kind,
                                     uint8_t colour = 0) {
    return {x1, y1, x2, y2, static_cast<int32_t>(static_cast<uint32_t>(kind) << 8 | colour)};
}
inline constexpr LayoutRecord LAYOUT_END{-1, 0, 0, 0, 0};

// Draws the records up to the one whose x1 is -1 (or the end of the span).
void draw_layout(std::span<const LayoutRecord> table);

}  // namespace vlm2
