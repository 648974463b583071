// A new game: the front end's choices (managers, their clubs and cash, the
// price scale) turned into a playable world standing on day 5 of season 0,
// and the season money tables the new game fills and the new season raises.
#pragma once

#include <array>
#include <cstdint>

#include "club/crowds.h"
#include "editions/edition.h"
#include "season/cups.h"

namespace vlm2 {

inline constexpr int SEAT_KIND_COUNT = 5;
inline constexpr int YEARLY_COST_KINDS = 11;  // ten building kinds, then the stands

// The league ticket prices (by division and seat kind), the merchandise
// base prices and the fines are the crowd model's tables; these are the
// names the season set-up gives them.
inline auto& league_ticket_prices = standard_ticket_prices;
inline auto& merchandise_base_prices = standard_item_prices;
inline auto& fine_table = crowd_fines;
inline constexpr int FINES = 5;
extern std::array<int32_t, DIVISIONS> manager_salary_by_division;
extern std::array<int32_t, YEARLY_COST_KINDS> yearly_building_costs;
struct JobMoney {
    int32_t high;
    int32_t low;
};
extern std::array<JobMoney, DIVISIONS> job_money_by_division;

// One of the built-in formations the clubs draw from, by weight.
struct BuiltInFormation {
    const char* name;
    uint8_t defenders, midfielders, attackers;
    int weight;
};
inline constexpr int BUILT_IN_FORMATIONS = 10;
extern const std::array<BuiltInFormation, BUILT_IN_FORMATIONS> BUILT_IN_FORMATION_TABLE;
// The row a draw r in 0..54 falls in.
int built_in_formation_of_draw(int r);

// The first season's European entrants (club indices, 255 none).
EuropeanQualifiers first_season_entrants();

// Every table above at its new-game figure.
void fill_season_money_tables();

// The world reset: this file's tables, the stadium prices and the season
// end's rolls and counters back to a new game's.
void reset_season_tables();

// A training level from a squad average: 30 + average x 40 / divisor, with
// an empty squad counting as average 0.
int training_level_of(int64_t squad_total, int squad_size, int divisor);
struct ManagerSlot;
struct Club;
// The slot's team-training levels from the squad averages of the club.
void set_training_levels(ManagerSlot& ms, const Club& club);

// The whole new game; the staff, advertiser and stadium files are read with
// the data-file opener in use. Leaves the current manager at 0. 1 when the
// season's history files were written; 0 when one could not be (a full or
// read-only disc): every save of the game would fail, so the front end
// does not start it.
int start_new_game();

}  // namespace vlm2
