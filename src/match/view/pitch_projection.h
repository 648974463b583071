// The perspective projection of the 640 x 400 model pitch onto the upper
// screen (rows 0-358): 18 bands of 25 units of pitch y, each with its first
// row and its height in rows, and the left edge of the pitch on a row
// closing in towards the far touchline. The viewer projects every object
// through it and the data kit draws the pitch pictures through it, so the
// markings lie where the engine's geometry does.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

namespace vlm2 {

struct PitchRow {
    int16_t offset;  // the band's first row, counted from the far touchline
    int16_t height;  // rows it spans
};
inline constexpr int PITCH_BANDS = 18;
inline constexpr std::array<PitchRow, PITCH_BANDS> PITCH_ROWS{{
    {0, 14},
    {14, 14},
    {28, 15},
    {43, 15},
    {59, 16},
    {74, 17},
    {91, 17},
    {108, 18},
    {126, 18},
    {144, 19},
    {163, 20},
    {183, 20},
    {203, 21},
    {224, 22},
    {246, 23},
    {269, 23},
    {292, 24},
    {316, 24},
}};
inline constexpr int FAR_TOUCHLINE_ROW = 55;    // pitch y 0
inline constexpr int NEAR_TOUCHLINE_ROW = 347;  // pitch y 400
inline constexpr int OFF_PITCH_SCREEN_Y = -100;
inline constexpr int PITCH_VIEW_BOTTOM = 358;       // the pitch view is rows 0..358
inline constexpr int PROJECTION_OFF_PITCH_Y = 440;  // where players who leave the pitch stand

struct ScreenPoint {
    int x;
    int y;
};

// The row of pitch y counted from the far touchline. A band index past
// either end of the table is held at the first or last band, which carries
// on its slope (pitch y of 450 or more, or -25 or less, stays in the table).
constexpr int projected_row(int y) {
    const int k = std::clamp(y / 25, 0, PITCH_BANDS - 1);
    return PITCH_ROWS[k].offset + (y - 25 * k) * PITCH_ROWS[k].height / 25;
}

// Screen position of a pitch point. Whoever stands where players walk off
// to is out of sight above the view.
constexpr ScreenPoint project_point(int x, int y) {
    const int r = projected_row(y);
    const int e = (292 - r) * 100 / 365;
    const int sx = x < 320 ? e + (320 - e) * x / 320 : 320 + (320 - e) * (x - 320) / 320;
    const int sy = y == PROJECTION_OFF_PITCH_Y ? OFF_PITCH_SCREEN_Y : r + FAR_TOUCHLINE_ROW;
    return {sx, sy};
}

}  // namespace vlm2
