// The ticket prices screen of the chairman's office: the league, cup and
// season prices of the five seat kinds and the free school tickets, a plan
// of the ground coloured by seat kind with the league prices in its stands,
// and the attendance and ticket income of every home game as bar graphs,
// for one seat kind or all together. The gate settlement and the season
// ticket sales read the prices; this screen edits them through the world's
// rules (club/ticket_pricing.h).
#pragma once

#include <array>
#include <cstdint>

#include "club/ticket_pricing.h"
#include "records/commerce_records.h"
#include "records/stadium_records.h"

namespace vlm2 {

// Room 3's ticket book. Sets the hotspot to 0 on entry, so that leaving by
// Exit, Esc, O or X returns to the office.
void ticket_prices_screen();

// The screen's left click, with the text typed so far (or none): reads the
// text into the field being typed, steps a price, asks for a field to be
// typed, picks a graph column or mode, or leaves. Always 1, which ends any
// typing.
uint8_t ticket_prices_click(const char* text);

// Draws the two bar graphs of `mode` (1-5 one seat kind, 6 all areas) with
// `column` selected; the column shown (the last game when `column` lies
// past it).
int32_t attendance_graph(int32_t mode, int32_t column);

// A rectangle of the ground plan, corners included.
struct PlanRect {
    int32_t x1, y1, x2, y2;
};
// Each stand position's place on the plan: North, South, West, East, then
// the corners North-East, South-East, South-West, North-West.
extern const std::array<PlanRect, STAND_POSITIONS> STAND_PLAN;
// Each stand position's two box rectangles.
extern const std::array<std::array<PlanRect, 2>, STAND_POSITIONS> BOX_PLAN;
// The plan's colours: terraces, covered terraces, seating, covered seating.
inline constexpr std::array<uint8_t, 4> SEAT_COLOURS{29, 18, 17, 6};
inline constexpr uint8_t BOX_COLOUR = 9;

// The graphs' column step and how many columns they draw: every home game
// of the edition within the axes.
inline constexpr int32_t GRAPH_COLUMNS = HOME_MATCH_ENTRIES;
inline constexpr int32_t GRAPH_STEP = 248 / GRAPH_COLUMNS < 6 ? 248 / GRAPH_COLUMNS : 6;

}  // namespace vlm2
