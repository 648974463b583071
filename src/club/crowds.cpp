// Home crowds, gate receipts, season tickets, merchandise and catering, crowd
// records and the stadium capacity. Every product of a crowd or capacity with
// another crowd, capacity or price is taken in 64 bits: the largest grounds
// hold over 50,000 places, and 50,000 x 50,000 does not fit 32 bits.
#include "club/crowds.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <span>

#include "club/commercial_income.h"
#include "club/morale.h"
#include "club/valuation.h"
#include "records/calendar.h"
#include "records/club_records.h"
#include "records/fixtures.h"
#include "records/league_tables.h"
#include "records/ledger.h"
#include "records/manager_slot.h"
#include "records/message_queues.h"
#include "records/random.h"

namespace vlm2 {

// The order is fixed by the seat kind indices that also address the ticket price columns and each
// manager's seat kinds, with the boxes last. Reordering the names alone would put them against the
// wrong prices.
const std::array<const char*, SEAT_KINDS> SEAT_KIND_NAMES = {"Terraces", "Covered Terraces", "Seating",
                                                             "Covered Seating", "Boxes"};
const std::array<const char*, MERCHANDISE_ITEMS> MERCHANDISE_ITEM_NAMES = {
    "Programmes", "Badges",      "Pens",        "Hats",       "Scarves",    "Flags",       "Keyrings",
    "Gloves",     "T-Shirts",    "Mugs",        "Balls",      "Ties",       "Sports Bags", "Boots",
    "Shorts",     "Shirts",      "Sweatshirts", "Tracksuits", "Benchcoats", "Beer",        "Lager",
    "Spirits",    "Soft Drinks", "Burgers",     "Hot Dogs",   "Pies",       "Hot Drinks",  "Meals"};

// Holds the crowd of the last match settled on a manager's own ground. settle_home_gate fills it
// just before sell_match_merchandise reads it, and an away match or a neutral final leaves the old
// figures standing.
std::array<int32_t, STAND_POSITIONS> stand_crowds{};

namespace {

// One row per league level from the top down, one column per seat kind. A level 0 terrace place is
// priced at 12 and a box place at 50.
constexpr std::array<std::array<int32_t, SEAT_KINDS>, 5> NEW_GAME_TICKET_PRICES = {
    {{12, 14, 16, 18, 50}, {9, 10, 14, 16, 50}, {6, 7, 10, 12, 50}, {5, 6, 8, 10, 20}, {4, 5, 6, 7, 15}}};
constexpr std::array<int32_t, 5> NEW_GAME_CROWD_FINES = {50000, 30000, 10000, 5000, 3000};
// The unit differs by item, as item_in_pence tells: the first entry, 200, is 2 pounds for a
// programme, while the fourth, 5, is 5 whole pounds for a hat.
constexpr std::array<int32_t, MERCHANDISE_ITEMS> NEW_GAME_ITEM_PRICES = {200, 100, 150, 5,   8,   5,   200, 6,  10, 4,
                                                                         15,  8,   20,  30,  15,  35,  30,  40, 55, 200,
                                                                         200, 180, 150, 200, 200, 150, 100, 20};
}  // namespace

// These three tables are working copies that change during a game, so the constants above stay
// untouched for reset_crowd_tables to restore.
std::array<std::array<int32_t, SEAT_KINDS>, 5> standard_ticket_prices = NEW_GAME_TICKET_PRICES;
std::array<int32_t, 5> crowd_fines = NEW_GAME_CROWD_FINES;
std::array<int32_t, MERCHANDISE_ITEMS> standard_item_prices = NEW_GAME_ITEM_PRICES;

namespace {

// Indexed by the manager's crowd_trouble count held at 2. At the new-game fine of 50000 the first
// offence costs 50000, the second 200000 and the third and later ones 500000.
constexpr std::array<int32_t, 3> CROWD_TROUBLE_MULTIPLIERS = {1, 4, 10};

// The flags are compared as whole values and not bit by bit, so a stand whose flag carries an
// extra bit matches no kind in seat_kind_of_stand and gives no places.
constexpr uint8_t FLAG_TERRACES = 1;
constexpr uint8_t FLAG_SEATING = 2;
constexpr uint8_t FLAG_COVERED_TERRACES = 5;
constexpr uint8_t FLAG_COVERED_SEATING = 6;
constexpr uint8_t FLAG_COVERED_TERRACES_BOXES = 21;
constexpr uint8_t FLAG_COVERED_SEATING_BOXES = 22;

// The buildings array starts with the outlets, grouped by kind, so an outlet's number divided by
// OUTLETS_PER_KIND gives its kind. The car parks follow from this index.
constexpr int CAR_PARK_BASE = OUTLET_KINDS * OUTLETS_PER_KIND;

// Sums too large for the 32-bit money and crowd figures stop at the limit instead of wrapping
// round to the other sign.
int32_t clamp32(int64_t v) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}
// The product is taken in 64 bits before the division, and the result is cut toward zero. A zero
// divisor gives 0, so callers need no check of their own for it.
int32_t mul_div(int64_t a, int64_t b, int64_t c) { return c == 0 ? 0 : clamp32(a * b / c); }

Club& club_ref(int club) { return clubs[static_cast<std::size_t>(club)]; }
// Keeps the club's own division rather than its level. The season-ticket sale needs this to look
// up the number of clubs, while price, fine and share tables go through table_row_of.
int division_of(int club) { return std::clamp<int>(club_ref(club).division, 0, 4); }
// The club's row of the five-division price, fine and share tables: parallel
// leagues read the row of their level.
int table_row_of(int club) { return std::clamp<int>(division_level(club_ref(club).division), 0, 4); }
// An index outside the ladder's 23 rungs takes the nearest end, so a reputation or a blend of two
// can be passed in unchecked.
int32_t ladder(int index) { return CROWD_LADDER[static_cast<std::size_t>(std::clamp(index, 0, 22))]; }

int32_t total_capacity(const ManagerSlot& slot) {
    int64_t t = 0;
    for (const SeatKind& k : slot.seat_kinds) t += k.capacity;
    return clamp32(t);
}

// The seat kind a stand flag's places count in; -1 for none.
int seat_kind_of_stand(uint8_t flag) {
    switch (flag) {
        case FLAG_TERRACES:
            return SEAT_TERRACES;
        case FLAG_COVERED_TERRACES:
        case FLAG_COVERED_TERRACES_BOXES:
            return SEAT_COVERED_TERRACES;
        case FLAG_SEATING:
            return SEAT_SEATING;
        case FLAG_COVERED_SEATING:
        case FLAG_COVERED_SEATING_BOXES:
            return SEAT_COVERED_SEATING;
        default:
            return -1;
    }
}
bool stand_has_boxes(uint8_t flag) { return flag == FLAG_COVERED_TERRACES_BOXES || flag == FLAG_COVERED_SEATING_BOXES; }

// Last season's final league place (0 first) of a manager: the newest row of
// his career history, written at each season's end.
bool last_final_position(int manager, int& position) {
    if (manager < 0 || manager >= MANAGER_SLOTS) return false;
    position = manager_slots[static_cast<std::size_t>(manager)].career.position[0];
    return true;
}

// The crowd's adjustment for last season, this season's place and form
// (part of the gate; the season-ticket sale uses the home terms).
int32_t adjust_for_standing(int32_t g, int home, int away, bool away_terms) {
    if (calendar.season > 0) {
        int position = 0;
        const int hm = find_manager_of_club(home);
        if (hm >= 0 && last_final_position(hm, position)) {
            if (position < 5)
                g = mul_div(g, 110, 100);
            else if (position > 15)
                g = mul_div(g, 95, 100);
        }
        const int am = away_terms && away >= 0 ? find_manager_of_club(away) : -1;
        if (am >= 0 && last_final_position(am, position)) {
            if (position < 5)
                g = mul_div(g, 105, 100);
            else if (position > 15)
                g = mul_div(g, 97, 100);
        }
    }
    if (calendar.league_days_played > 4) {
        // A negative place passes through both tests and changes nothing, so a club not found in a
        // table is neither rewarded nor punished. Form of 5 to 7 points is likewise neutral.
        const int position = find_league_position(home);
        if (position >= 0 && position < 5)
            g = mul_div(g, 110, 100);
        else if (position > 15)
            g = mul_div(g, 95, 100);
        const int f = form_points(home);
        if (f >= 10)
            g = mul_div(g, 110, 100);
        else if (f >= 8)
            g = mul_div(g, 105, 100);
        else if (f <= 4)
            g = mul_div(g, 95, 100);
    }
    return g;
}

NewsItem club_story(int32_t first, int32_t second) {
    NewsItem item = blank_news_item();
    item.kind = 2;
    item.story1 = first;
    item.story2 = second;
    item.story3 = -1;
    return item;
}

// The club record holds crowds in 16 bits, so they are capped at 65535. The comparisons are
// strict: a crowd that equals a record leaves the earlier match and opponent in place.
void update_crowd_records(int home, int away, int32_t crowd) {
    Club& c = club_ref(home);
    const uint16_t g = static_cast<uint16_t>(std::clamp<int32_t>(crowd, 0, 65535));
    const uint8_t opponent = static_cast<uint8_t>(away & 0xFF);
    const uint8_t season = static_cast<uint8_t>(std::max(calendar.season, 0) & 0xFF);
    if (g > c.season_highest_crowd) c.season_highest_crowd = g, c.season_highest_crowd_opponent = opponent;
    if (g < c.season_lowest_crowd) c.season_lowest_crowd = g, c.season_lowest_crowd_opponent = opponent;
    if (g > c.record_highest_crowd)
        c.record_highest_crowd = g, c.record_highest_crowd_opponent = opponent, c.record_highest_crowd_season = season;
    if (g < c.record_lowest_crowd)
        c.record_lowest_crowd = g, c.record_lowest_crowd_opponent = opponent, c.record_lowest_crowd_season = season;
}

// A run counter that restarts at 0 after 255 (held as -1).
void bump_run(int8_t& run) { run = static_cast<int8_t>(run + 1); }

// The result is a percentage of match income: 30 at the top level, then 15, 13, 11 and 9 for rows
// 1 to 4. settle_home_gate books it as an expense against the gate.
int32_t match_income_share(int division) { return division == 0 ? 30 : 17 - 2 * division; }

}  // namespace

// Prices of these items count pence, so sell_match_merchandise divides their takings and costs by
// 100 to reach the whole pounds of the ledger. The other items are priced in pounds.
bool item_in_pence(int item) { return item == 0 || item == 1 || item == 2 || item == 6 || (item >= 19 && item <= 26); }

void reset_crowd_tables() {
    standard_ticket_prices = NEW_GAME_TICKET_PRICES;
    crowd_fines = NEW_GAME_CROWD_FINES;
    standard_item_prices = NEW_GAME_ITEM_PRICES;
    stand_crowds = {};
}

// Fines rise by 9 % and item prices by 20 %. The standard ticket prices are not touched here.
void raise_crowd_tables() {
    for (int32_t& f : crowd_fines) f = truncate_to_digits(mul_div(f, 109, 100), 3);
    // A price too small for the rise to move goes up by one all the same.
    for (int32_t& p : standard_item_prices) {
        // Whole-number division would freeze the cheapest items: 4 x 120 / 100 is 4 again, so that
        // price becomes 5, whereas 5 reaches 6 by the normal rise.
        const int32_t raised = mul_div(p, 120, 100);
        p = raised == p ? p + 1 : raised;
    }
}

// Rebuilds the current manager's places per seat kind from his stands. The gate, the season-ticket
// sale and the stand shares read these stored sums without recounting, so this must run after a
// stand, its flag or its boxes change. A stand under construction counts for nothing, boxes
// included, and largest_capacity never falls.
int32_t sum_stadium_capacity() {
    ManagerSlot& slot = current_slot();
    for (SeatKind& k : slot.seat_kinds) k.capacity = 0;
    for (int s = 0; s < STAND_POSITIONS; ++s) {
        const uint8_t flag = slot.stand_flags[s];
        if (flag & STAND_UNDER_CONSTRUCTION) continue;
        const int kind = seat_kind_of_stand(flag);
        if (kind < 0) continue;
        slot.seat_kinds[kind].capacity += std::max<int32_t>(slot.stand_capacity[s], 0);
        if (stand_has_boxes(flag)) slot.seat_kinds[SEAT_BOXES].capacity += SPECTATORS_PER_BOX * slot.box_count[s];
    }
    for (SeatKind& k : slot.seat_kinds) k.largest_capacity = std::max(k.largest_capacity, k.capacity);
    return total_capacity(slot);
}

namespace {

// Wear of the side stands that hold spectators, in thousandths of a full
// gate; none counts as unworn.
int64_t stand_wear(const ManagerSlot& slot) {
    int64_t wear_sum = 0;
    int worn = 0;
    for (int s = 0; s < SIDE_STANDS; ++s) {
        if (slot.stand_capacity[s] <= 0) continue;
        wear_sum += slot.fixed_structures[s].wear;
        ++worn;
    }
    return worn > 0 ? 1000 - (wear_sum / worn) / 20 : 1000;
}

int road_connected_car_parks(const ManagerSlot& slot) {
    int car_parks = 0;
    for (int b = CAR_PARK_BASE; b < BUILDINGS; ++b)
        if (slot.buildings[b].in_use && slot.buildings[b].road_connected) ++car_parks;
    return car_parks;
}

// What filling the seat kinds left to tell: the spectators turned away, the
// kinds whose price rose steeply or stands over the standard, the crowd.
struct SeatFill {
    int64_t overflow = 0;
    int rises = 0, overpriced = 0;
    int64_t total_crowd = 0;
};

// Each seat kind's crowd and gate for home match n: the season-ticket
// holders and the school tickets first, then the gate g shared by capacity,
// thinned by price and wear; a kind's overflow passes to the next.
SeatFill fill_seat_kinds(ManagerSlot& slot, int n, int32_t g, int32_t school, int32_t capacity, int64_t wear, bool cup,
                         int price_division) {
    // Season-ticket holders stay away from cup matches and from the first two weeks of the
    // calendar; when they do come, 95 % of those sold turn up.
    const bool holders_attend = !cup && calendar.day > 13;
    std::array<int32_t, SEAT_KINDS> holders{}, schools{}, start{};
    // School tickets are held to about twice the gate draw. With a draw of 1000 and 3000 children,
    // 2000 is below 3000, so between 1950 and 2040 come.
    if (2 * static_cast<int64_t>(g) < school) school = mul_div(g, 195 + random_below(10), 100);
    int32_t school_left = school;
    for (int k = 0; k < SEAT_KINDS; ++k) {
        SeatKind& kind = slot.seat_kinds[k];
        if (holders_attend) holders[k] = mul_div(kind.season_tickets_sold, 95, 100);
        if (k < SEAT_BOXES) {
            // Children fill the kinds in order, terraces first, and never the boxes. With 5000
            // places, 950 holders and 6000 children, 4050 are seated here and 1950 go on to the
            // next kind.
            schools[k] = std::clamp(kind.capacity - holders[k], 0, std::max(school_left, 0));
            school_left -= schools[k];
        }
        start[k] = holders[k] + schools[k];
    }

    SeatFill fill;
    for (int k = 0; k < SEAT_KINDS; ++k) {
        SeatKind& kind = slot.seat_kinds[k];
        // For a cup match two thirds of the price is what gets weighed against the standard. The
        // income below uses half the full cup price instead, as the cup gate is shared with the
        // visitors.
        const int64_t p = cup ? static_cast<int64_t>(kind.cup_price) * 2 / 3 : kind.league_price;
        int64_t e = static_cast<int64_t>(kind.capacity) * g / capacity + (k < SEAT_BOXES ? fill.overflow : 0);
        if (!cup && kind.league_price_at_start > 0 &&
            p * 100 > static_cast<int64_t>(kind.league_price_at_start) * 120) {
            // A rise since the start price costs draw only once it passes 20 %. From 10 to 13 is a
            // rise of 30 and leaves 90 % of the draw; the cap of 115 keeps 5 % coming however dear
            // the ticket. Above 40 it also counts toward the ticket price story.
            const int64_t rise =
                std::min<int64_t>((p - kind.league_price_at_start) * 100 / kind.league_price_at_start, 115);
            e = e * (120 - rise) / 100;
            if (rise > 40) ++fill.rises;
        }
        const int64_t s = standard_ticket_prices[static_cast<std::size_t>(price_division)][static_cast<std::size_t>(k)];
        int64_t bonus = 0;
        // Above the standard the draw shrinks in proportion: a price of 16 against 12 leaves three
        // quarters. Below two thirds of the standard a bonus is set aside instead: for a draw of
        // 900 at price 6 against 12 it is 900 x 2 / 12 x 2 / 3, or 100.
        if (p > s) {
            e = e * s / p;
            ++fill.overpriced;
        } else if (s > 0 && p < 2 * s / 3) {
            bonus = (e * (2 * s / 3 - p) / s * 2) / 3;
        }
        e = e * wear / 1000;
        int64_t crowd = start[k] + e;
        // The cheap-ticket bonus is added only when the kind is not already overfull, and only up
        // to its capacity. It can fill empty places but never turns spectators away.
        if (crowd > kind.capacity) {
            fill.overflow += crowd - kind.capacity;
            crowd = kind.capacity;
        } else {
            crowd = std::min<int64_t>(crowd + bonus, kind.capacity);
        }
        crowd = std::max<int64_t>(crowd, 0);
        kind.crowd[n] = clamp32(crowd);
        fill.total_crowd += crowd;
        const int64_t season_holders = (holders_attend && kind.season_tickets_sold > 0) ? holders[k] : 0;
        // Holders have paid in advance and school tickets are free, so both come off before the
        // price is applied.
        const int64_t paying = std::max<int64_t>(crowd - season_holders - schools[k], 0);
        kind.gate_income[n] = clamp32(cup ? paying * kind.cup_price / 2 : paying * kind.league_price);
    }
    return fill;
}

// Crowd trouble when too many were turned away (a fine and a story), and a
// story of parking chaos when the car parks fell well short.
void report_crowd_and_parking(ManagerSlot& slot, int home, int away, int64_t overflow, int32_t capacity,
                              int32_t parking) {
    // The random draw is made only when the overflow passes a limit, either twice the capacity or
    // 20000. Even then the fine falls in just half of the cases.
    if ((overflow > 2 * static_cast<int64_t>(capacity) || overflow > 20000) && random_below(2) == 1) {
        const int v = std::min<int>(slot.crowd_trouble, 2);
        const int32_t fine = mul_div(crowd_fines[static_cast<std::size_t>(table_row_of(home))],
                                     CROWD_TROUBLE_MULTIPLIERS[static_cast<std::size_t>(v)], 1);
        pay_expense(fine, EXPENSE_MISCELLANEOUS);
        // Each level of trouble has its own pair of stories, two numbers apart. The fine is handed
        // over in two parts split at 10000, so 200000 becomes 20 and 0.
        NewsItem item = club_story(STORY_CROWD_TROUBLE + 2 * v, STORY_CROWD_TROUBLE + 1 + 2 * v);
        item.story2_args[0] = away;
        item.story2_args[1] = fine / 10000;
        item.story2_args[2] = fine % 10000;
        push_news(item);
        slot.crowd_trouble = static_cast<uint8_t>(std::min(v + 1, 2));
    }
    // The shortfall counts one car park for each 5000 expected spectators. A draw of 30000 with
    // three connected car parks is short by 3, which brings the story about one time in eight.
    if (parking > 2 && random_below(8) == 3) {
        NewsItem item = club_story(STORY_PARKING_CHAOS, STORY_PARKING_CHAOS + 1);
        push_news(item);
    }
}

// Each stand's share of its seat kind's crowd at home match n, the boxes'
// added, for the match viewer's stands.
void share_crowd_among_stands(const ManagerSlot& slot, int n) {
    for (int s = 0; s < STAND_POSITIONS; ++s) {
        const uint8_t flag = slot.stand_flags[s];
        const int kind = (flag & STAND_UNDER_CONSTRUCTION) ? -1 : seat_kind_of_stand(flag);
        if (kind < 0) {
            stand_crowds[s] = 0;
            continue;
        }
        const SeatKind& sk = slot.seat_kinds[kind];
        // A stand of 4000 places in a kind of 10000 with a crowd of 7500 gets 3000. The zero test
        // guards the division for a kind with no places.
        int64_t crowd = sk.capacity > 0 ? static_cast<int64_t>(slot.stand_capacity[s]) * sk.crowd[n] / sk.capacity : 0;
        const SeatKind& boxes = slot.seat_kinds[SEAT_BOXES];
        if (stand_has_boxes(flag) && boxes.capacity > 0)
            crowd += static_cast<int64_t>(SPECTATORS_PER_BOX) * slot.box_count[s] * boxes.crowd[n] / boxes.capacity;
        stand_crowds[s] = clamp32(crowd);
    }
    // Corners: NE, SE, SW, NW, each shared half and half by its two sides.
    static constexpr int CORNER_SIDES[4][2] = {{0, 3}, {1, 3}, {1, 2}, {0, 2}};
    for (int c = 0; c < 4; ++c) {
        const int32_t half = stand_crowds[4 + c] / 2;
        stand_crowds[CORNER_SIDES[c][0]] += half;
        stand_crowds[CORNER_SIDES[c][1]] += half;
    }
}

// The runs of half-empty and full houses, with the chairman's notice and
// the advice each long run brings.
void count_crowd_runs(ManagerSlot& slot, int32_t total, int32_t capacity) {
    if (static_cast<int64_t>(total) * 2 < capacity) {
        slot.sell_out_run = -1;
        bump_run(slot.poor_crowd_run);
        if (slot.poor_crowd_run == 5) {
            // Falling back to 2 rather than 0 brings the next notice after three more poor crowds.
            // The run falls back even when the commercial-game option is off and no notice is
            // sent. Full houses fall back to 3, so their advice returns after two.
            slot.poor_crowd_run = 2;
            if (commercial_game_option) {
                push_notice(slot.confidence[0] >= 50 ? NOTICE_HALF_EMPTY : NOTICE_HALF_EMPTY + 2, 0);
                slot.chairman_matters[2] = 1;
                slot.matter_countdowns[2] = 2;
            }
        }
    } else if (static_cast<int64_t>(total) * 100 >= static_cast<int64_t>(capacity) * 95) {
        slot.poor_crowd_run = -1;
        bump_run(slot.sell_out_run);
        if (slot.sell_out_run == 5) {
            slot.sell_out_run = 3;
            slot.advice_flags[ADVICE_FULL_HOUSE] = 1;
        }
    } else {
        slot.sell_out_run = 0;
        slot.poor_crowd_run = 0;
    }
}

// The story of dear tickets, when two or more kinds rose steeply or cost
// more than the standard.
void report_ticket_prices(ManagerSlot& slot, int rises, int overpriced) {
    // The price-story lock is the slot's byte after the bankruptcy watch.
    uint8_t& price_lock = slot.poor_crowd_notice;
    if (rises >= 2 || overpriced >= 2) {
        // The lock is released by chance, one time in ten, and only at a match where prices are
        // again too dear. Drawing before the test lets the released story appear at once.
        if (random_below(10) == 4) price_lock = 0;
        if (price_lock == 0 && calendar.day > 28) {
            const int32_t first = STORY_TICKET_PRICES + 2 * random_below(2);
            NewsItem item = club_story(first, first + 1);
            push_news(item);
            price_lock = 1;
        }
    }
}

}  // namespace

// Settles one match for the home club's manager, or the visitors' if only they have one, and
// returns the crowd. Without a manager on either side, or with a club out of range, it returns 0
// and books nothing. On a manager's own ground the order matters: draw, seats, bookings, stand
// shares, then merchandise, each step reading what the one before stored.
int32_t settle_home_gate(int home, int away) {
    if (home < 0 || home >= ALL_CLUBS || away < 0 || away >= ALL_CLUBS) return 0;
    const int home_manager = find_manager_of_club(home);
    const int away_manager = find_manager_of_club(away);
    const int manager = home_manager >= 0 ? home_manager : away_manager;
    if (manager < 0) return 0;
    CurrentManagerScope scope(manager);
    ManagerSlot& slot = current_slot();
    const bool managed_home = home_manager >= 0;
    const int own_club = slot.club >= 0 && slot.club < ALL_CLUBS ? slot.club : home;
    const int32_t f_share = match_income_share(table_row_of(own_club));
    // On a manager's ground the standard prices are those of the higher-placed level of the two
    // clubs. A row 3 club that receives a row 0 club may charge row 0 prices before its crowd
    // thins.
    const int price_division = managed_home ? std::min(table_row_of(home), table_row_of(away)) : table_row_of(home);
    const bool friendly = day_type_of(calendar.day) == DayType::Friendly;

    // Both managers' match-day figures are cleared before anything of this match is booked,
    // including the receipts of a final below. Done later, it would wipe them.
    if (calendar.day % 7 == 5) {
        for (int m : {home_manager, away_manager}) {
            if (m < 0) continue;
            CurrentManagerScope each(m);
            clear_match_day_ledger();
        }
    }

    // A final on a neutral ground.
    if ((slot.competition == 0 || slot.competition == 1 || slot.competition == 255) && slot.stage == 0) {
        // Each finalist gets half the house, 39000 to 40999 spectators. At new-game prices the
        // ticket is 3 x 18 / 4, cut to 13, so 39000 bring 507000. The return comes before the
        // match history, crowd records and merchandise are touched.
        const int32_t crowd = (78000 + random_below(4000)) / 2;
        const int32_t amount = mul_div(crowd, 3 * standard_ticket_prices[0][SEAT_COVERED_SEATING] / 4, 1);
        receive_income(amount, INCOME_GATE_RECEIPTS);
        pay_expense(mul_div(amount / 100, f_share, 1), EXPENSE_MISCELLANEOUS);
        return crowd;
    }

    int n = 0;
    int32_t school = 0, capacity;
    if (managed_home) {
        // Once the history is full, further matches overwrite its last entry. The count goes up
        // here already, which is why sell_match_merchandise finds the same entry at home_matches -
        // 1.
        n = std::clamp(slot.home_matches, 0, HOME_MATCH_ENTRIES - 1);
        if (slot.home_matches < HOME_MATCH_ENTRIES) ++slot.home_matches;
        school = mul_div(95 + random_below(4), slot.free_school_tickets, 100);
        capacity = total_capacity(slot);
    } else {
        capacity = mul_div(85 + random_below(25), ladder(club_ref(home).reputation), 100);
    }
    const bool cup = slot.competition != 255;

    // The home club's reputation weighs three times the visitors': 20 at home to 12 gives 72 / 4,
    // rung 18 of the ladder, of which five eighths are taken. The next line adds up to a quarter
    // by chance and a tenth of the school tickets given at the last home match.
    const int32_t base = mul_div(ladder((3 * club_ref(home).reputation + club_ref(away).reputation) / 4), 5, 8);
    int32_t g = base + random_below(base / 4) + slot.last_free_school_tickets / 10;
    g = adjust_for_standing(g, home, away, true);
    if (capacity <= 0) capacity = 1;
    const int8_t derby = club_ref(home).rival_group;
    // Without the test for -1, two clubs that belong to no rival group would count as rivals and
    // draw a tenth more.
    if (derby != -1 && derby == club_ref(away).rival_group) g = mul_div(g, 11, 10);
    if (friendly) g /= 4;

    if (!managed_home) {
        // A visiting manager shares the gate only in a cup match; a league match away earns him
        // nothing here. The price is drawn from the four kinds other than boxes.
        if (cup) {
            const int32_t price = standard_ticket_prices[static_cast<std::size_t>(price_division)]
                                                        [static_cast<std::size_t>(random_below(4))];
            // g / 2 spectators at 2p / 3, the price rounded down first as at a final.
            const int32_t amount = mul_div(g / 2, 2 * price / 3, 1);
            receive_income(amount, INCOME_GATE_RECEIPTS);
            pay_expense(mul_div(amount / 100, f_share, 1), EXPENSE_MISCELLANEOUS);
        }
        if (!friendly) update_crowd_records(home, away, g);
        return g;
    }

    const int64_t wear = stand_wear(slot);
    const int car_parks = road_connected_car_parks(slot);
    const int32_t parking = g / 5000 - car_parks;
    // Every car park short costs 500 spectators: a draw of 32000 wants 6, so with four connected
    // the shortfall is 2 and 1000 stay away. Spare car parks add nobody.
    if (parking > 0) g -= 500 * parking;
    g = signing_draw_factor(home, away, g);
    g = mul_div(g, 95 + 4 * club_ref(home).team_style + club_ref(away).team_style, 100);
    g = std::max(g, 0);

    const SeatFill fill = fill_seat_kinds(slot, n, g, school, capacity, wear, cup, price_division);
    const int64_t overflow = fill.overflow;
    const int32_t total = clamp32(fill.total_crowd);

    slot.home_opponents[n] = away;
    if (!friendly) update_crowd_records(home, away, total);

    report_crowd_and_parking(slot, home, away, overflow, capacity, parking);
    for (const SeatKind& kind : slot.seat_kinds) {
        receive_income(kind.gate_income[n], INCOME_GATE_RECEIPTS);
        pay_expense(mul_div(kind.gate_income[n], f_share, 100), EXPENSE_MISCELLANEOUS);
    }

    // The merchandise sale further down reads the stand shares, so they must be set for this match
    // first.
    share_crowd_among_stands(slot, n);

    count_crowd_runs(slot, total, capacity);

    report_ticket_prices(slot, fill.rises, fill.overpriced);
    // Stored only now, since the draw above still needed the figure of the previous home match.
    slot.last_free_school_tickets = slot.free_school_tickets;
    sell_match_merchandise(manager);
    return total;
}

// Sells to the side crowds that settle_home_gate has just left in stand_crowds, side by side and
// item by item, then divides the units among the outlets. The item and outlet figures of the match
// are overwritten on each call but the ledger bookings add up, so a second call for the same match
// would book its sales twice.
void sell_match_merchandise(int manager) {
    if (manager < 0 || manager >= MANAGER_SLOTS) return;
    CurrentManagerScope scope(manager);
    ManagerSlot& slot = current_slot();
    const int n = std::clamp(slot.home_matches - 1, 0, HOME_MATCH_ENTRIES - 1);

    // Each finished outlet's weight on the sides its zone covers. Only the
    // finished outlets, listed in number order, can sell: the later steps
    // walk them alone.
    std::array<int32_t, OUTLETS> outlet_weight{};
    std::array<std::array<int32_t, MERCHANDISE_ITEMS>, SIDE_STANDS> side_weight{};
    std::array<int, OUTLETS> sellers;
    int seller_count = 0;
    for (int o = 0; o < OUTLETS; ++o) {
        const BuildingEntry& b = slot.buildings[o];
        // An outlet sells from its second week of age. One connected to a road weighs four times
        // an unconnected one, both in covering a side and in its share of the units sold.
        if (!b.in_use || b.age_weeks < 2) continue;
        outlet_weight[o] = b.road_connected ? 4 : 1;
        sellers[static_cast<std::size_t>(seller_count++)] = o;
        const OutletRange& range = slot.outlet_ranges[o / OUTLETS_PER_KIND];
        for (int s = 0; s < SIDE_STANDS; ++s) {
            if (!(b.zone_bits & (1 << s))) continue;
            for (int i = 0; i < MERCHANDISE_ITEMS; ++i)
                if (range.sells[i]) side_weight[s][i] += outlet_weight[o];
        }
    }
    const std::span<const int> finished(sellers.data(), static_cast<std::size_t>(seller_count));
    auto covers = [&](int o, int s, int i) {
        return (slot.buildings[o].zone_bits & (1 << s)) && slot.outlet_ranges[o / OUTLETS_PER_KIND].sells[i];
    };
    std::memset(slot.outlet_units, 0, sizeof slot.outlet_units);
    std::memset(slot.outlet_income, 0, sizeof slot.outlet_income);
    std::memset(slot.outlet_profit, 0, sizeof slot.outlet_profit);

    int rises = 0, overpriced = 0;
    for (int i = 0; i < MERCHANDISE_ITEMS; ++i) {
        MerchandiseItem& item = slot.merchandise[i];
        item.units[n] = item.income[n] = item.profit[n] = 0;
        item.units_last_match = item.income_last_match = item.profit_last_match = 0;
        const int64_t price = item.price, s_price = standard_item_prices[static_cast<std::size_t>(i)];
        const int64_t divisor = item_in_pence(i) ? 100 : 1;
        bool rose = false, over = false;
        std::array<int64_t, SIDE_STANDS> side_units{};
        for (int s = 0; s < SIDE_STANDS; ++s) {
            const int32_t w = side_weight[s][i];
            // Coverage stops growing at a weight of 9, reached for example by two connected
            // outlets and one unconnected.
            const int64_t coverage = OUTLET_COVERAGE_PERCENT[static_cast<std::size_t>(std::min(w, 9))];
            if (coverage == 0) continue;
            // With 3000 spectators on a side and a demand of 20, the item starts from 300 units
            // before chance, coverage and price change it.
            int64_t q = static_cast<int64_t>(stand_crowds[s]) * ITEM_DEMAND[static_cast<std::size_t>(i)] / 100 / 2;
            q = q * (95 + random_below(10)) / 100;
            q = q * coverage / 100;
            if (item.price_at_start > 0 && price * 100 > static_cast<int64_t>(item.price_at_start) * 120) {
                const int64_t rise = std::min<int64_t>((price - item.price_at_start) * 100 / item.price_at_start, 115);
                q = q * (120 - rise) / 100;
                if (rise > 40) rose = true;
            }
            // Demand falls as soon as the price passes the standard, but the item counts toward
            // the price story only beyond a fifth above it.
            if (price > s_price) {
                q = q * s_price / price;
                if (price * 5 > s_price * 6) over = true;
            } else if (s_price > 0 && price * 2 < s_price) {
                // Under half the standard, demand grows with the discount: at 80 against 200 the
                // factor is (100 + 200 - 80 + 5) / 200, so 300 units become 337. Between half and
                // two thirds the gain is just 1 to 5 %.
                q = q * (s_price / 2 + s_price - price + 5) / s_price;
            } else if (price * 3 < 2 * s_price) {
                q = q * (101 + random_below(5)) / 100;
            }
            q = std::max<int64_t>(q, 0);
            side_units[s] = q;
            const int32_t income = clamp32(price * q / divisor);
            // The cost is three fifths of the standard price, whatever the club charges. At 200
            // pence, 300 units bring 600 pounds and cost 360; a price below three fifths of the
            // standard sells at a loss. The 17 % charge further down is taken only from a profit.
            const int32_t cost = clamp32(s_price * q * 3 / 5 / divisor);
            item.units_last_match = clamp32(int64_t{item.units_last_match} + q);
            item.income_last_match = clamp32(int64_t{item.income_last_match} + income);
            item.profit_last_match = clamp32(int64_t{item.profit_last_match} + income - cost);
            item.units[n] = clamp32(int64_t{item.units[n]} + q);
            item.income[n] = clamp32(int64_t{item.income[n]} + income);
            item.profit[n] = clamp32(int64_t{item.profit[n]} + income - cost);
            if (i < FIRST_FOOD_ITEM) {
                receive_income(income, INCOME_MERCHANDISE);
                pay_expense(cost, EXPENSE_MERCHANDISE_COSTS);
            } else {
                receive_income(income, INCOME_CATERING);
                pay_expense(cost, EXPENSE_CATERING_COSTS);
            }
            if (income - cost > 0) pay_expense(mul_div(income - cost, 17, 100), EXPENSE_MISCELLANEOUS);
        }
        item.price_last_match = item.price;
        if (rose) ++rises;
        if (over) ++overpriced;

        // The outlets' shares, by weight; the rounding remainder goes to the
        // highest-numbered outlet that sold any.
        int64_t shared = 0;
        int last_seller = -1;
        for (int s = 0; s < SIDE_STANDS; ++s) {
            if (side_units[s] == 0 || side_weight[s][i] == 0) continue;
            for (const int o : finished) {
                if (!covers(o, s, i)) continue;
                // With 101 units and outlets weighing 4 and 1 the shares are 80 and 20, and the
                // unit left over goes to the last seller below. When every share rounds down to 0
                // there is no such outlet, and the units stay in the item's totals alone.
                const int64_t units = side_units[s] * outlet_weight[o] / side_weight[s][i];
                slot.outlet_units[o][i] = clamp32(int64_t{slot.outlet_units[o][i]} + units);
                shared += units;
                if (units > 0) last_seller = std::max(last_seller, o);
            }
        }
        if (last_seller >= 0)
            slot.outlet_units[last_seller][i] =
                clamp32(slot.outlet_units[last_seller][i] + (item.units_last_match - shared));
        // Only a finished outlet has units: the rest were cleared above.
        for (const int o : finished) {
            const int64_t units = slot.outlet_units[o][i];
            if (units == 0) continue;
            const int64_t income = price * units / divisor;
            slot.outlet_income[o][i] = clamp32(income);
            slot.outlet_profit[o][i] = clamp32(income - s_price * units * 3 / 5 / divisor);
        }
    }

    // The merchandise-story countdown is the slot's byte before the runs.
    uint8_t& countdown = slot.stand_area_state;
    if (rises >= 5 || overpriced >= 5) {
        // The countdown moves only at matches where five or more items are too dear. After a story
        // it restarts at 4 to 6, so the next comes at the fourth to sixth such match, and never
        // before day 36.
        if (countdown > 0) --countdown;
        if (countdown == 0 && calendar.day >= 36) {
            const int32_t first = STORY_MERCHANDISE_PRICES + 2 * random_below(2);
            NewsItem item = club_story(first, first + 1);
            push_news(item);
            countdown = static_cast<uint8_t>(4 + random_below(3));
        }
    }
}

// Sells one round of season tickets for the current manager's club. Interest comes from the club's
// reputation and standing, is capped at twice the capacity and then shared among the seat kinds by
// their places. Up to week 7 the early factors apply; later only a 150th of the interest remains.
void sell_season_tickets() {
    ManagerSlot& slot = current_slot();
    if (slot.club < 0 || slot.club >= ALL_CLUBS) return;
    const int club = slot.club;
    int32_t capacity = total_capacity(slot);
    if (capacity <= 0) capacity = 1;
    int64_t b = adjust_for_standing(ladder(club_ref(club).reputation), club, -1, false);
    b = std::min<int64_t>(b, 2 * static_cast<int64_t>(capacity));
    const int week = calendar.day / 7;
    const int division = division_of(club);
    const int row = table_row_of(club);
    if (week > 7)
        b /= 150;
    else
        b = b * SEASON_TICKET_EARLY_FACTORS[static_cast<std::size_t>(std::max(week, 0))] / 80;
    const int64_t clubs_in_division = clubs_per_division[static_cast<std::size_t>(std::min(division, DIVISIONS - 1))];
    for (int k = 0; k < SEAT_KINDS; ++k) {
        SeatKind& kind = slot.seat_kinds[k];
        const int64_t price = kind.season_price;
        // Late in the season a kind is passed over, without a booking, when its ticket costs more
        // than half the price of the home matches left. With 22 clubs, 20 league days played and a
        // league price of 10, that limit is 12 x 10 / 2, or 60.
        if (week > 7 && (clubs_in_division - calendar.league_days_played / 2) * kind.league_price / 2 < price) continue;
        int64_t u = static_cast<int64_t>(kind.capacity) * b / capacity / 2;
        u = u * (40 + random_below(60)) / 100;
        if (k == SEAT_BOXES) u /= 4;
        if (kind.season_price_at_start > 0 && price * 100 > static_cast<int64_t>(kind.season_price_at_start) * 120) {
            const int64_t rise =
                std::min<int64_t>((price - kind.season_price_at_start) * 100 / kind.season_price_at_start, 115);
            u = u * (120 - rise) / 100;
        }
        const int64_t s = standard_ticket_prices[static_cast<std::size_t>(row)][static_cast<std::size_t>(k)];
        // A season ticket may cost up to 15 standard match tickets before sales shrink. At a
        // standard of 12 the limit is 180, so a price of 240 keeps three quarters of the buyers.
        if (price > 15 * s && price > 0) u = u * s * 15 / price;
        u = std::max<int64_t>(u, 0);
        // Booked even when nothing sold: every booking runs the ledger's watches.
        kind.season_tickets_sold = clamp32(kind.season_tickets_sold + u);
        // The selling cost is a share of the takings as booked: a sum past the
        // ledger's 32-bit figures is held at the cap, and so is its cost's base.
        const int32_t takings = clamp32(u * price);
        receive_income(takings, INCOME_SEASON_TICKETS);
        pay_expense(clamp32(static_cast<int64_t>(takings) * (row == 0 ? 30 : 17) / 100), EXPENSE_MISCELLANEOUS);
    }
}

}  // namespace vlm2
