// The end-of-season review: the champion, promotion and relegation videos,
// the "End Of Season" pages (champions and promoted clubs, relegated clubs,
// domestic cups, European cups, player awards, each manager's retirements),
// the honours bonuses to the clubs' prestige points, and the season's row of
// the honours table.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "editions/edition.h"
#include "season/season_end_prompts.h"

namespace vlm2 {

inline constexpr int HONOURS_SEASONS = 50;
// Club numbers of one season (-1 none): the top division's champion and
// runner-up, each lower division's champion, each lower division's
// runner-up, the national cup's and the league cup's winner and runner-up,
// then the winner and runner-up of the Champions Cup, the Cup Winners Cup
// and the UEFA Cup.
using HonoursRow = std::array<int16_t, EDITION.honours_row_words>;
// Row s belongs to season s; saved whole with the game.
extern std::array<HonoursRow, HONOURS_SEASONS> honours_rows;

// Word positions in a row.
inline constexpr int HONOURS_NATIONAL_CUP = 2 * DIVISIONS;
inline constexpr int HONOURS_LEAGUE_CUP = 2 * DIVISIONS + 2;
inline constexpr int HONOURS_EUROPEAN = 2 * DIVISIONS + 4;

// The seasons whose rows have been written (at most HONOURS_SEASONS): every
// season before the current one, and the current one once its review wrote
// its row (a new game's rows are all -1).
int completed_seasons();

// The season's row from the final tables and the cup finals. A season past
// the table's last row writes nothing.
void write_honours_row();

// The whole review, by the edition's tables of divisions and cups: videos,
// pages with their points, the honours row.
void show_end_of_season_review();

}  // namespace vlm2
