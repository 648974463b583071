// The field checks a saved game passes before the load trusts it: every
// record's fields within the ranges the game keeps them in (the players,
// the manager slots with their queues, counts, staff and money, the clubs,
// the calendar and the season, the lists and the cup draws). The record
// checks work on one record, so the season simulation runs the same checks
// on the live world. Each gives the name of the first field out of range, or
// an empty view when the record is sound. docs/saved-game.md lists them.
#pragma once

#include <cstdint>
#include <string_view>

namespace vlm2 {

struct Player;
struct Club;
struct ManagerSlot;

// The highest season number a saved game may hold (season 0 is the first).
inline constexpr int32_t SAVE_SEASON_LIMIT = 999;
// The last day a game is played on: the season-end day.
inline constexpr int32_t SAVE_LAST_DAY = 313;
// The market's throttle countdown runs 5 down to 0.
inline constexpr int32_t MARKET_THROTTLE_LIMIT = 5;

// Player `index` of the table. Records 0..27 and empty records (club 0) are
// not players and pass whatever they hold.
std::string_view player_fault(const Player& p, int index);
// League club or European pool club `index`.
std::string_view club_fault(const Club& c, int index);
// A manager slot in use.
std::string_view manager_slot_fault(const ManagerSlot& s);

// The scalars of the calendar: day within the season's day table, season
// within 0..SAVE_SEASON_LIMIT.
std::string_view calendar_fault(int32_t season, int32_t day, int32_t previous_day, int32_t league_days_played);

// The live world's tables checked as a load checks a file's; the season
// simulation calls this every season.
std::string_view live_world_fault();

}  // namespace vlm2
