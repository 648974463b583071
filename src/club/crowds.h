// Crowds, gate and stadium capacity. A human manager's ground has five seat
// kinds whose places come from the stands he has built; each home match
// turns the ground into a crowd per seat kind and stand, gate receipts and
// the costs they carry, merchandise and catering sales at the outlets, and
// the board's and the press's reactions. Every week the manager also sells
// season tickets. Computer clubs' crowds only feed their crowd records (and
// a visiting manager's share of a cup gate).
#pragma once

#include <array>
#include <cstdint>

#include "records/commerce_records.h"
#include "records/stadium_records.h"

namespace vlm2 {

struct ManagerSlot;

enum SeatKindIndex : int {
    SEAT_TERRACES = 0,
    SEAT_COVERED_TERRACES = 1,
    SEAT_SEATING = 2,
    SEAT_COVERED_SEATING = 3,
    SEAT_BOXES = 4,
};
inline constexpr int FIRST_FOOD_ITEM = 19;  // items 19..27 are food and drink
inline constexpr int SIDE_STANDS = 4;       // North, South, West, East
inline constexpr int SPECTATORS_PER_BOX = 5;
// Stand flags: 1 terraces, 2 seating, 5 covered terraces, 6 covered seating,
// 21 and 22 covered terraces or seating with boxes; bit value 8 a stand
// under construction; 0 no stand.
inline constexpr uint8_t STAND_UNDER_CONSTRUCTION = 8;

inline constexpr std::array<int32_t, 23> CROWD_LADDER = {1000,  1500,  1750,  2000,  2250,  2500,  3000,  4000,
                                                         5000,  5500,  6000,  7000,  8000,  11000, 13000, 18000,
                                                         20000, 24000, 26000, 32000, 40000, 45000, 50000};
inline constexpr std::array<int32_t, 8> SEASON_TICKET_EARLY_FACTORS = {20, 5, 3, 1, 1, 1, 1, 1};  // per 80
inline constexpr std::array<int32_t, MERCHANDISE_ITEMS> ITEM_DEMAND = {
    75, 5, 5, 8, 10, 3, 4, 3, 7, 9, 1, 2, 1, 1, 2, 5, 3, 1, 1, 30, 35, 15, 20, 30, 20, 15, 25, 2};
inline constexpr std::array<int32_t, 10> OUTLET_COVERAGE_PERCENT = {0, 25, 50, 75, 100, 106, 112, 118, 125, 130};
// Items priced in pence (their amounts are divided by 100).
bool item_in_pence(int item);

// Seat kind and item names as the ground screens show them.
extern const std::array<const char*, SEAT_KINDS> SEAT_KIND_NAMES;
extern const std::array<const char*, MERCHANDISE_ITEMS> MERCHANDISE_ITEM_NAMES;

// The season tables of the crowd model.
extern std::array<std::array<int32_t, SEAT_KINDS>, 5> standard_ticket_prices;  // [division][seat kind]
extern std::array<int32_t, 5> crowd_fines;                                     // by division
extern std::array<int32_t, MERCHANDISE_ITEMS> standard_item_prices;
// New game figures.
void reset_crowd_tables();
// Each new season: fines x 109 / 100 to three significant digits, item prices
// x 120 / 100. (The ticket prices' rise belongs to the new-season set-up.)
void raise_crowd_tables();

// The spectators of each stand position at the last home settlement.
extern std::array<int32_t, STAND_POSITIONS> stand_crowds;

// Messages.
inline constexpr int STORY_PARKING_CHAOS = 443;       // and 444
inline constexpr int STORY_CROWD_TROUBLE = 523;       // + 2v, and 524 + 2v
inline constexpr int STORY_TICKET_PRICES = 529;       // or 531; second story one more
inline constexpr int STORY_MERCHANDISE_PRICES = 533;  // or 535; second story one more
inline constexpr int NOTICE_HALF_EMPTY = 708;         // 710 when the chairman's opinion is below 50
inline constexpr int ADVICE_FULL_HOUSE = 19;

// Recomputes the current manager's five capacities from his stands and
// returns the total.
int32_t sum_stadium_capacity();

// The match's crowd and money for the human manager(s) involved; returns
// the total crowd (0 when neither club is managed).
int32_t settle_home_gate(int home, int away);

// The weekly season-ticket sale of the current manager's club.
void sell_season_tickets();

// Sales at the outlets of manager `manager`'s ground for the home match just
// settled.
void sell_match_merchandise(int manager);

}  // namespace vlm2
