// The squad figures a club compares candidates with, and whether a player may
// go on the transfer list.
#pragma once

#include <cstdint>

namespace vlm2 {

struct Player;

// Average, highest and lowest of the squad's best-line ratings, and a floor
// below the lowest that a signing must reach. An entry of the squad list
// outside the player table (a damaged list) names no player and is passed
// over; a squad with no sound entry has all four at 0.
struct SquadSummary {
    int32_t average;
    int32_t highest;
    int32_t lowest;
    int32_t floor;
};

// The market's line rating of a player: the valuation's form without the
// specialist bonus, with its own attack formula; his highest line.
int32_t market_line_rating(const Player& player);
void summarise_squad_ratings(int club, SquadSummary& out);
// The summary's average alone, as `summarise_squad_ratings` gives it.
int32_t squad_rating_average(int club);

// 1 when the transfer list holds at most 200 and the player is not listed,
// not just sold, not banned, not injured and not out on loan.
int can_list_for_transfer(int player);

}  // namespace vlm2
