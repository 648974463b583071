// The rules of the ground's plans: the stands, covers and executive boxes a
// manager plans for the eight stand positions, their cost and building time,
// the refusals of a new building, and the payments (the plan's works, the
// buildings laid, a demolition, the repair bill of the worn ground). The
// rules are plain functions over the stands' records; the Ground
// Improvements screen and its placement mode call them and show the answers.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "records/manager_slot.h"
#include "season/ground_prices.h"
#include "setup/stadium_layout_file.h"

namespace vlm2 {

// Stand positions in their table order.
inline constexpr int STAND_NORTH = 0, STAND_SOUTH = 1, STAND_WEST = 2, STAND_EAST = 3;
inline constexpr int CORNER_NE = 4, CORNER_SE = 5, CORNER_SW = 6, CORNER_NW = 7;
constexpr bool is_corner_position(int position) { return position >= CORNER_NE && position <= CORNER_NW; }
// The ring of positions the arrows go round, as the Improve panel lists them.
inline constexpr std::array<int, STAND_POSITIONS> STAND_RING{STAND_NORTH, CORNER_NE, STAND_EAST, CORNER_SE,
                                                             STAND_SOUTH, CORNER_SW, STAND_WEST, CORNER_NW};

inline constexpr uint8_t STAND_KIND_BITS = STAND_TERRACES | STAND_SEATING;
inline constexpr uint8_t BOXES_STANDARD = 1, BOXES_LUXURY = 2;
inline constexpr int16_t CORNER_CAPACITY = 3'000;

// One position's record, as the manager's five parallel arrays hold it.
struct StandState {
    uint8_t flags = 0;
    int16_t capacity = 0;
    int16_t works_weeks = 0;
    uint8_t box_kind = 0;
    uint8_t box_count = 0;
    bool operator==(const StandState&) const = default;
};
using Stands = std::array<StandState, STAND_POSITIONS>;

Stands read_stands(const ManagerSlot& ms);
void write_stands(ManagerSlot& ms, const Stands& stands);

extern const std::array<std::string_view, STAND_POSITIONS> STAND_POSITION_NAMES;

// The kind index of a record (0..5 sides, Terraces 2,000 .. Seating 10,000)
// and the names the screen shows.
int stand_kind_index(const StandState& s);
std::string_view stand_kind_name(const StandState& s, bool corner);  // "No Stand" without capacity
// 0 for 20 boxes, 1 for 50, plus 2 when luxury.
int box_kind_index(const StandState& s);
std::string_view box_kind_name(const StandState& s);  // "No Boxes" without boxes

// Both of a corner's sides are covered Seating 10,000 stands.
bool side_allows_corners(const StandState& s);
bool corner_allowed(const Stands& stands, int position);
// The position the screen opens on: a corner that is not allowed gives the
// North Stand.
int starting_position(const Stands& stands, int requested);
// The next position round the ground (direction +1: N, N/E, E, S/E, S,
// S/W, W, N/W), passing over the corners that are not allowed.
int step_position(const Stands& stands, int position, int direction);

// The choices. Each keeps the stand sound afterwards (no covers without a
// stand, no boxes without covers).
void step_stand_kind(StandState& live, const StandState& before, bool corner, int direction);
void toggle_covers(StandState& live, const StandState& before, bool corner);
void step_boxes(StandState& live, const StandState& before, int direction);

// What one position's plan costs and how many weeks its works take.
struct PlannedWork {
    int32_t cost = 0;
    int32_t weeks = 0;
};
PlannedWork planned_work(const StandState& live, const StandState& before, bool corner, const StadiumPrices& prices);
int32_t planned_total(const Stands& live, const Stands& before, const StadiumPrices& prices);

// The seats of a record (each box holds five).
constexpr int32_t stand_seats(const StandState& s) { return int32_t{s.capacity} + 5 * int32_t{s.box_count}; }
int32_t ground_capacity(const Stands& stands);

// The Improve panel's line of a position: "No Change", or what changes
// (the new kind, "Covered", the new boxes).
std::vector<std::string_view> improvement_pieces(const StandState& live, const StandState& before, bool corner,
                                                 const StadiumPrices& prices);
// The seats left while the works go on, when fewer than now.
struct CapacityDrop {
    bool reduced = false;
    int32_t seats = 0;
    int32_t weeks = 0;  // the shortest works among the changed positions, at most 100
};
CapacityDrop capacity_during_works(const Stands& live, const Stands& before, const StadiumPrices& prices);

// The year a position was built, from its structure record's age.
int32_t built_year(int32_t day, int32_t season, int32_t age_weeks);

// The building buttons: which kind each places, and why one is refused.
enum class BuildingRefusal { None, Limit, Veto, Money };
// The chairman refuses more big spending once the club has spent big six
// times this season and has less than the money scale to hand.
bool chairman_refuses_spending(const ManagerSlot& ms, int32_t money_scale);
// The refusal of one building kind (0..10), tested in the order limit,
// chairman (large shops, cafes, bars, restaurants), money.
BuildingRefusal building_refusal(const ManagerSlot& ms, int kind, int32_t money_scale, const StadiumPrices& prices);
std::string_view building_limit_message(int kind);
std::string_view building_money_message(int kind);
// The first record of a kind's slots (-1 for the road), its count byte's
// index (-1 for the road) and its limit (0 for the road).
int first_record_of_kind(int kind);
int count_index_of_kind(int kind);
int limit_of_kind(int kind);

// The large shops, cafes, bars and restaurants: the buildings the chairman
// counts as big spending.
bool is_big_spending_kind(int kind);

// What a payment for the ground did: paid (false: refused, nothing paid)
// and how much.
struct GroundPayment {
    bool paid = false;
    int32_t amount = 0;
};
// Pays for the current manager's planned stands (his stands' records as
// planned, against `before`, the stands as they were) and starts their
// works: each position whose plan costs anything is under works, for the
// weeks its plan takes. Refused, with nothing written, when the cash and the
// overdraft do not cover the whole plan.
GroundPayment pay_stand_improvements(const Stands& before, const StadiumPrices& prices);
// What `count` buildings of `kind` (0..10; for the road, its tiles) cost.
int64_t buildings_cost(int kind, int32_t count, const StadiumPrices& prices);
// Pays their cost (cut to what one payment can hold) for `count` buildings
// of `kind` laid on the current manager's ground; a big spending kind adds
// its buildings to the season's big spends.
GroundPayment pay_for_buildings(int kind, int32_t count, const StadiumPrices& prices);
// What the clearing of one building costs.
inline constexpr int32_t DEMOLITION_COST = 100;
// Pays for a demolition. The building is gone whether or not the money is
// there: refused, nothing is paid.
GroundPayment pay_for_demolition();

}  // namespace vlm2
