// The rules of the ground's plans and payments (see ground_plans.h).
#include "season/ground_plans.h"

#include <algorithm>

#include "club/crowds.h"
#include "records/ledger.h"
#include "records/world.h"
#include "setup/ground_tiles.h"

namespace vlm2 {

const std::array<std::string_view, STAND_POSITIONS> STAND_POSITION_NAMES{
    "North Stand", "South Stand", "West Stand", "East Stand", "N/E Corner", "S/E Corner", "S/W Corner", "N/W Corner"};

namespace {

constexpr std::array<std::string_view, 7> STAND_KIND_NAMES{
    "Terraces  Capacity 2,000", "Terraces  Capacity 4,000", "Terraces  Capacity 10,000", "Seating Capacity 2,000",
    "Seating Capacity 4,000",   "Seating Capacity 10,000",  "Seating Capacity 3,000"};
constexpr std::array<std::string_view, 4> BOX_KIND_NAMES{"20 Standard boxes", "50 Standard boxes", "20 Luxury boxes",
                                                         "50 Luxury boxes"};
// Index of the corner's own entry, the last one, in STAND_KIND_NAMES.
constexpr int CORNER_KIND = 6;
constexpr int COVERS_PRICE = 6;  // in the stand-works table, after the six kinds
// Indexed by stand_kind_index: three sizes of terraces, then the same three sizes of seating.
constexpr std::array<int32_t, 6> STAND_WORK_WEEKS{10, 15, 20, 12, 18, 25};
constexpr int32_t COVERS_WEEKS = 5, CORNER_COVERS_WEEKS = 2;
constexpr std::array<int32_t, 4> BOX_WORK_WEEKS{4, 8, 5, 10};
// Starting value for the search for the shortest works; it is also the result when no stand has
// planned work.
constexpr int32_t LONGEST_DROP_WEEKS = 100;

constexpr const std::array<int, STAND_POSITIONS>& RING = STAND_RING;

// A corner's two sides.
struct CornerSides {
    int a, b;
};
constexpr CornerSides corner_sides(int position) {
    switch (position) {
        case CORNER_NE:
            return {STAND_NORTH, STAND_EAST};
        case CORNER_SE:
            return {STAND_SOUTH, STAND_EAST};
        case CORNER_SW:
            return {STAND_SOUTH, STAND_WEST};
        default:
            return {STAND_NORTH, STAND_WEST};
    }
}

// Covers, boxes and running works are left out of the comparison, since they are priced or tracked
// on their own.
bool same_kind(const StandState& a, const StandState& b) {
    return a.capacity == b.capacity && (a.flags & STAND_KIND_BITS) == (b.flags & STAND_KIND_BITS);
}
bool luxury(const StandState& s) { return (s.box_kind & BOXES_LUXURY) != 0; }
bool same_boxes(const StandState& a, const StandState& b) {
    return a.box_count == b.box_count && luxury(a) == luxury(b);
}

// Replaces only the kind bits, so covers, boxes and works flags survive a change of kind. The new
// bits must lie within STAND_KIND_BITS.
void set_kind(StandState& s, int16_t capacity, uint8_t kind_bits) {
    s.capacity = capacity;
    s.flags = static_cast<uint8_t>((s.flags & ~STAND_KIND_BITS) | kind_bits);
}
// A corner gets its covers together with its seating in new_corner, so undoing it must restore the
// covers too. On a side the covers are a separate choice and stay as they are.
void back_to(StandState& live, const StandState& before, bool corner) {
    set_kind(live, before.capacity, before.flags & STAND_KIND_BITS);
    if (corner) live.flags = static_cast<uint8_t>((live.flags & ~STAND_COVERED) | (before.flags & STAND_COVERED));
}
void new_corner(StandState& s) {
    set_kind(s, CORNER_CAPACITY, STAND_SEATING);
    s.flags |= STAND_COVERED;
}
// Keeps the STAND_BOXES flag in step with the count; writing box_count alone would leave the two
// contradicting each other.
void set_boxes(StandState& s, uint8_t kind, uint8_t count) {
    s.box_kind = kind;
    s.box_count = count;
    if (count == 0)
        s.flags = static_cast<uint8_t>(s.flags & ~STAND_BOXES);
    else
        s.flags |= STAND_BOXES;
}

// After every choice: no covers without a stand, no boxes without covers.
void keep_sound(StandState& s) {
    // The order matters: an empty stand first loses its covers, and the missing covers then take
    // the boxes away in the same pass.
    if (s.capacity == 0) s.flags = static_cast<uint8_t>(s.flags & ~STAND_COVERED);
    if (!(s.flags & STAND_COVERED)) set_boxes(s, 0, 0);
}

}  // namespace

// The result is a copy, so changes to it reach the slot only through write_stands.
Stands read_stands(const ManagerSlot& ms) {
    Stands s{};
    for (int p = 0; p < STAND_POSITIONS; ++p)
        s[static_cast<std::size_t>(p)] = {ms.stand_flags[p], ms.stand_capacity[p], ms.stand_works[p], ms.box_kind[p],
                                          ms.box_count[p]};
    return s;
}

void write_stands(ManagerSlot& ms, const Stands& stands) {
    for (int p = 0; p < STAND_POSITIONS; ++p) {
        const StandState& s = stands[static_cast<std::size_t>(p)];
        ms.stand_flags[p] = s.flags;
        ms.stand_capacity[p] = s.capacity;
        ms.stand_works[p] = s.works_weeks;
        ms.box_kind[p] = s.box_kind;
        ms.box_count[p] = s.box_count;
    }
}

// Size gives 0 to 2 and seating adds 3, so seating for 4,000 is 1 + 3 = 4. Any other capacity
// counts as 3 before the seating is added, which makes seating of such a size 6, the corner's
// name.
int stand_kind_index(const StandState& s) {
    const int base = s.capacity == 2'000 ? 0 : s.capacity == 4'000 ? 1 : s.capacity == 10'000 ? 2 : 3;
    return base + ((s.flags & STAND_SEATING) ? 3 : 0);
}

std::string_view stand_kind_name(const StandState& s, bool corner) {
    if (s.capacity == 0) return "No Stand";
    const int k = corner ? CORNER_KIND : stand_kind_index(s);
    return k < static_cast<int>(STAND_KIND_NAMES.size()) ? STAND_KIND_NAMES[static_cast<std::size_t>(k)] : "";
}

// Any count other than 20 is taken as 50, so callers must rule out a stand without boxes first. 50
// luxury boxes give 1 + 2 = 3.
int box_kind_index(const StandState& s) { return (s.box_count == 20 ? 0 : 1) + (luxury(s) ? 2 : 0); }

std::string_view box_kind_name(const StandState& s) {
    if (s.box_count == 0) return "No Boxes";
    return BOX_KIND_NAMES[static_cast<std::size_t>(box_kind_index(s))];
}

// Seating, covers and the full 10,000 are needed together; a corner requires this of both its
// neighbours.
bool side_allows_corners(const StandState& s) {
    return (s.flags & STAND_SEATING) && (s.flags & STAND_COVERED) && s.capacity == 10'000;
}

bool corner_allowed(const Stands& stands, int position) {
    if (!is_corner_position(position)) return true;
    const CornerSides c = corner_sides(position);
    return side_allows_corners(stands[static_cast<std::size_t>(c.a)]) &&
           side_allows_corners(stands[static_cast<std::size_t>(c.b)]);
}

int starting_position(const Stands& stands, int requested) {
    if (requested < 0 || requested >= STAND_POSITIONS) return STAND_NORTH;
    return corner_allowed(stands, requested) ? requested : STAND_NORTH;
}

// Walks the ring one place at a time and skips corners that are not allowed. Backwards is done by
// adding STAND_POSITIONS - 1 before the remainder, which keeps the index from going negative. A
// position not on the ring is treated as the ring's first place.
int step_position(const Stands& stands, int position, int direction) {
    const auto at = std::find(RING.begin(), RING.end(), position);
    int k = at == RING.end() ? 0 : static_cast<int>(at - RING.begin());
    for (int n = 0; n < STAND_POSITIONS; ++n) {
        k = (k + (direction < 0 ? STAND_POSITIONS - 1 : 1)) % STAND_POSITIONS;
        if (corner_allowed(stands, RING[static_cast<std::size_t>(k)])) return RING[static_cast<std::size_t>(k)];
    }
    return position;
}

// Steps through the kinds in a loop that runs between the snapshot and the top of the ranking.
// Forwards a side goes from no stand through terraces of 2,000, 4,000 and 10,000 to seating of the
// same sizes, then returns to the snapshot. With terraces for 4,000 as the snapshot, stepping back
// gives seating for 10,000, 4,000 and 2,000, terraces for 10,000, then the snapshot again. A
// corner has just one kind to offer.
void step_stand_kind(StandState& live, const StandState& before, bool corner, int direction) {
    if (direction > 0) {
        if (corner) {
            if (live.capacity == 0)
                new_corner(live);
            else
                back_to(live, before, true);
        } else if (live.capacity == 0) {
            set_kind(live, 2'000, STAND_TERRACES);
        } else if (live.capacity == 2'000) {
            // Only the capacity changes here and in the next step, so the same two branches serve
            // terraces and seating.
            live.capacity = 4'000;
        } else if (live.capacity == 4'000) {
            live.capacity = 10'000;
        } else if (!(live.flags & STAND_SEATING)) {
            set_kind(live, 2'000, STAND_SEATING);
        } else {
            back_to(live, before, false);
        }
    } else {
        // The snapshot's own kind steps down from the top of the ranking.
        if (same_kind(live, before)) live.capacity = 0;
        // Reached with zero either because there was no stand or because the line above has just
        // cleared the capacity; both cases go to the top of the ranking.
        if (live.capacity == 0) {
            if (corner)
                new_corner(live);
            else
                set_kind(live, 10'000, STAND_SEATING);
        } else if (corner) {
            back_to(live, before, true);
        } else if (live.capacity == 10'000) {
            live.capacity = 4'000;
        } else if (live.capacity == 4'000) {
            live.capacity = 2'000;
        } else if (live.flags & STAND_SEATING) {
            set_kind(live, 10'000, STAND_TERRACES);
        } else {
            set_kind(live, 0, 0);
        }
    }
    // A step may have ended at no stand, which must not keep covers or boxes.
    keep_sound(live);
}

void toggle_covers(StandState& live, const StandState& before, bool corner) {
    // Corners have no choice of covers: new_corner sets them.
    if (corner) return;
    live.flags ^= STAND_COVERED;
    // Covers that stood in the snapshot cannot be taken off, so the toggle has an effect only on
    // newly planned ones.
    if (before.flags & STAND_COVERED) live.flags |= STAND_COVERED;
    // Removes covers just switched on where there is no stand, and planned boxes when their covers
    // are switched off.
    keep_sound(live);
}

// Forwards the order is none, 20 standard, 50 standard, 20 luxury, 50 luxury, then the snapshot's
// boxes. Backwards the snapshot's boxes jump to 50 luxury and the steps go down from there. On a
// stand without covers the closing keep_sound clears the boxes again.
void step_boxes(StandState& live, const StandState& before, int direction) {
    if (direction > 0) {
        if (live.box_count == 20)
            set_boxes(live, live.box_kind, 50);
        else if (live.box_count == 0)
            set_boxes(live, BOXES_STANDARD, 20);
        else if (!luxury(live))
            set_boxes(live, BOXES_LUXURY, 20);
        else
            set_boxes(live, before.box_kind, before.box_count);
    } else {
        // Only the count is zeroed, as a signal for the next test, which then overwrites both kind
        // and count.
        if (same_boxes(live, before)) live.box_count = 0;
        if (live.box_count == 0)
            set_boxes(live, BOXES_LUXURY, 50);
        else if (live.box_count == 50)
            set_boxes(live, live.box_kind, 20);
        else if (luxury(live))
            set_boxes(live, BOXES_STANDARD, 50);
        else
            set_boxes(live, 0, 0);
    }
    keep_sound(live);
}

// Compares one stand with its snapshot and adds up kind, covers and boxes separately. The weeks
// start from works already running, so a cost of 0 returns the remaining weeks unchanged. From no
// stand to covered seating for 4,000 takes 18 + 5 = 23 weeks, with half the covers price.
PlannedWork planned_work(const StandState& live, const StandState& before, bool corner, const StadiumPrices& prices) {
    PlannedWork w{0, live.works_weeks};
    if (!same_kind(live, before)) {
        if (corner) {
            // A corner costs half of seating for 10,000, and 25 / 2 gives 12 weeks. Newly built it
            // is covered too, so the covers below raise this to 14.
            w.cost += prices.stand_works[5] / 2;
            w.weeks += STAND_WORK_WEEKS[5] / 2;
        } else {
            const int k = stand_kind_index(live);
            w.cost += prices.stand_works[static_cast<std::size_t>(k)];
            w.weeks += STAND_WORK_WEEKS[static_cast<std::size_t>(k)];
        }
    }
    if ((live.flags & STAND_COVERED) && !(before.flags & STAND_COVERED)) {
        int32_t price = prices.stand_works[COVERS_PRICE];
        // Covers are priced by the size of the planned stand, not the old one: a quarter for
        // 2,000, half for 4,000, otherwise in full.
        if (live.capacity == 2'000) price /= 4;
        if (live.capacity == 4'000) price /= 2;
        if (corner) {
            w.cost += price / 2;
            w.weeks += CORNER_COVERS_WEEKS;
        } else {
            w.cost += price;
            w.weeks += COVERS_WEEKS;
        }
    }
    if (live.box_count != 0 && !(live.box_count == before.box_count && live.box_kind == before.box_kind)) {
        // Row 0 of the price table means no boxes before, so existing kinds are shifted up by one,
        // while the column is the plain kind index. From 20 standard to 50 luxury boxes reads
        // boxes[1][3] and takes 10 weeks.
        const int from = before.box_count == 0 ? 0 : box_kind_index(before) + 1;
        const int to = box_kind_index(live);
        const int32_t price = prices.boxes[static_cast<std::size_t>(from)][static_cast<std::size_t>(to)];
        const int32_t weeks = BOX_WORK_WEEKS[static_cast<std::size_t>(to)];
        w.cost += corner ? price / 2 : price;
        w.weeks += corner ? weeks / 2 : weeks;
    }
    return w;
}

int32_t planned_total(const Stands& live, const Stands& before, const StadiumPrices& prices) {
    // Summed in 64 bits and capped at the end, so a very large total cannot wrap into a negative
    // price.
    int64_t total = 0;
    for (int p = 0; p < STAND_POSITIONS; ++p)
        total += planned_work(live[static_cast<std::size_t>(p)], before[static_cast<std::size_t>(p)],
                              is_corner_position(p), prices)
                     .cost;
    return static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX));
}

int32_t ground_capacity(const Stands& stands) {
    int32_t n = 0;
    for (const StandState& s : stands) n += stand_seats(s);
    return n;
}

std::vector<std::string_view> improvement_pieces(const StandState& live, const StandState& before, bool corner,
                                                 const StadiumPrices& prices) {
    if (planned_work(live, before, corner, prices).cost == 0) return {"No Change"};
    std::vector<std::string_view> pieces;
    // These three tests mirror those in planned_work and must change with them, or the list would
    // no longer match the price.
    if (!same_kind(live, before)) pieces.push_back(stand_kind_name(live, corner));
    if ((live.flags & STAND_COVERED) && !(before.flags & STAND_COVERED)) pieces.push_back("Covered");
    if (live.box_count != 0 && !(live.box_count == before.box_count && live.box_kind == before.box_kind))
        pieces.push_back(box_kind_name(live));
    return pieces;
}

// Compares the seats open before the plans with those open while they are carried out. A stand
// with planned work counts as wholly closed, even if only its boxes change.
CapacityDrop capacity_during_works(const Stands& live, const Stands& before, const StadiumPrices& prices) {
    CapacityDrop d;
    int32_t now = 0, during = 0, weeks = LONGEST_DROP_WEEKS;
    for (int p = 0; p < STAND_POSITIONS; ++p) {
        const StandState& l = live[static_cast<std::size_t>(p)];
        const StandState& b = before[static_cast<std::size_t>(p)];
        if (!(b.flags & STAND_WORKS)) now += stand_seats(b);
        const PlannedWork w = planned_work(l, b, is_corner_position(p), prices);
        if (w.cost == 0) {
            if (!(l.flags & STAND_WORKS)) during += stand_seats(l);
        } else {
            // The shortest works count: with stands taking 15 and 25 weeks the result is 15, the
            // time until the first of them is done.
            weeks = std::min(weeks, w.weeks);
        }
    }
    // Work on an empty or already closed stand takes no seats away, so it does not count as a
    // reduction.
    d.reduced = during < now;
    d.seats = during;
    d.weeks = weeks;
    return d;
}

int32_t built_year(int32_t day, int32_t season, int32_t age_weeks) {
    // Weeks from the season's start to the building date, negative for earlier seasons. In week 10
    // an age of 30 gives -20 and one year back; an age of 70 gives -60 and two years back.
    const int32_t w = day / 7 - age_weeks;
    const int32_t years_back = w >= 0 ? 0 : w / 52 - 1;
    return 1996 + season + years_back;
}

bool chairman_refuses_spending(const ManagerSlot& ms, int32_t money_scale) {
    // The refusal needs both a sixth big spend on record and too little money. The sum is made in
    // 64 bits so that large balances cannot overflow.
    return ms.big_spends > 5 && int64_t{ms.cash} + ms.deposit + ms.overdraft_limit < money_scale;
}

// Each outlet kind has a block of eight records, so kind 2 starts at 16; the car parks follow
// after the last outlet block. -1 means the kind has no records.
int first_record_of_kind(int kind) {
    if (kind == TYPE_CAR_PARK) return 8 * OUTLET_KINDS;
    if (kind < 0 || kind >= OUTLET_KINDS) return -1;
    return 8 * kind;
}
int count_index_of_kind(int kind) {
    if (kind == TYPE_CAR_PARK) return OUTLET_KINDS;
    return kind >= 0 && kind < OUTLET_KINDS ? kind : -1;
}
int limit_of_kind(int kind) {
    if (kind == TYPE_CAR_PARK) return 10;
    // Matches the eight records per outlet kind in first_record_of_kind; a higher limit would run
    // into the next kind's block.
    return kind >= 0 && kind < OUTLET_KINDS ? 8 : 0;
}

// The first reason that applies is returned: limit, then chairman, then money. Kinds without a
// count index have no limit.
BuildingRefusal building_refusal(const ManagerSlot& ms, int kind, int32_t money_scale, const StadiumPrices& prices) {
    const int count = count_index_of_kind(kind);
    if (count >= 0 && ms.buildings_per_kind[count] >= limit_of_kind(kind)) return BuildingRefusal::Limit;
    if (is_big_spending_kind(kind) && chairman_refuses_spending(ms, money_scale)) return BuildingRefusal::Veto;
    // Must stand before the price lookup, which would otherwise read outside the table.
    if (kind < 0 || kind >= BUILDING_KINDS) return BuildingRefusal::Money;
    const int32_t price = prices.buildings[static_cast<std::size_t>(kind)];
    // The deposit is not counted here, though the chairman's test includes it. A price equal to
    // the available money is accepted.
    if (int64_t{ms.cash} + ms.overdraft_limit < price) return BuildingRefusal::Money;
    return BuildingRefusal::None;
}

std::string_view building_limit_message(int kind) {
    switch (kind) {
        case 0:
            return "You cannot build any more stands";
        case 1:
            return "You cannot build any more stalls";
        case 2:
            return "You cannot build any more small shops";
        case 4:
            return "You cannot build any more large shops";
        case 5:
            return "You cannot build any more burger bars";
        case 6:
            return "You cannot build any more cafes";
        case 7:
            return "You cannot build any more bars";
        case 8:
            return "You cannot build any more restaurants";
        case TYPE_CAR_PARK:
            return "You cannot build any more car parks";
        default:
            return "";
    }
}

std::string_view building_money_message(int kind) {
    if (kind == TYPE_ROAD) return "You cannot afford to lay a road";
    if (kind == TYPE_CAR_PARK) return "You cannot afford a carpark";
    return "You cannot afford this building";
}

bool is_big_spending_kind(int kind) { return kind == 4 || kind == 6 || kind == 7 || kind == 8; }

// Expects the planned stands already in the current slot and the state before planning in
// `before`. If the payment is refused, the slot stays untouched. After success the caller needs a
// new snapshot, because the old one would price the same work again.
GroundPayment pay_stand_improvements(const Stands& before, const StadiumPrices& prices) {
    ManagerSlot& ms = current_slot();
    Stands live = read_stands(ms);
    const int32_t total = planned_total(live, before, prices);
    if (!pay_expense(total, EXPENSE_GROUND_IMPROVEMENTS)) return {false, 0};
    for (int p = 0; p < STAND_POSITIONS; ++p) {
        StandState& s = live[static_cast<std::size_t>(p)];
        const PlannedWork w = planned_work(s, before[static_cast<std::size_t>(p)], is_corner_position(p), prices);
        if (w.cost != 0) s.flags |= STAND_WORKS;
        // The weeks from planned_work already include the old remainder, so they replace the field
        // rather than being added to it. Stands without changes get their own value back.
        s.works_weeks = static_cast<int16_t>(std::clamp<int32_t>(w.weeks, 0, INT16_MAX));
    }
    write_stands(ms, live);
    return {true, total};
}

// Not capped, so the full cost can be shown even when it exceeds 32 bits; an unknown kind costs 0.
int64_t buildings_cost(int kind, int32_t count, const StadiumPrices& prices) {
    if (kind < 0 || kind >= BUILDING_KINDS) return 0;
    return static_cast<int64_t>(count) * prices.buildings[static_cast<std::size_t>(kind)];
}

GroundPayment pay_for_buildings(int kind, int32_t count, const StadiumPrices& prices) {
    const int64_t cost = buildings_cost(kind, count, prices);
    const int32_t amount = static_cast<int32_t>(std::min<int64_t>(cost, INT32_MAX));
    if (!pay_expense(amount, EXPENSE_GROUND_IMPROVEMENTS)) return {false, 0};
    // Counted per building and only after payment: three bars add 3 towards the chairman's limit
    // of five.
    if (is_big_spending_kind(kind)) current_slot().big_spends += count;
    return {true, amount};
}

GroundPayment pay_for_demolition() {
    if (!pay_expense(DEMOLITION_COST, EXPENSE_GROUND_IMPROVEMENTS)) return {false, 0};
    return {true, DEMOLITION_COST};
}

}  // namespace vlm2
