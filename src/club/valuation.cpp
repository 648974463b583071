// Player valuation: the money bands, the line ratings, the transfer value and
// the wage demand. The division averages and assessments, the value and pay
// bounds, contentment and the description texts are in the other
// valuation_*.cpp files; the memos are in valuation_memos.cpp.
#include "club/valuation.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>

#include "club/valuation_internal.h"
#include "club/valuation_memos.h"
#include "records/club_records.h"
#include "records/ledger.h"
#include "records/manager_slot.h"

namespace vlm2 {

using namespace valuation_detail;

namespace {

// Spreads the runs over one entry for each rating. The runs must cover 0 to 100 without a gap,
// since an entry left out would stay 0 and make that rating worthless, and no value may pass 255,
// the most a byte holds.
constexpr std::array<uint8_t, 101> make_rating_curve() {
    std::array<uint8_t, 101> c{};
    struct Run {
        int from, to, value;
    };
    constexpr Run runs[] = {
        {0, 17, 20},   {18, 18, 22},  {19, 19, 26},  {20, 27, 30},  {28, 28, 34},  {29, 29, 38},  {30, 30, 40},
        {31, 31, 42},  {32, 32, 44},  {33, 33, 46},  {34, 34, 48},  {35, 35, 50},  {36, 36, 52},  {37, 37, 56},
        {38, 38, 60},  {39, 39, 64},  {40, 40, 68},  {41, 41, 72},  {42, 42, 74},  {43, 43, 76},  {44, 44, 78},
        {45, 46, 80},  {47, 47, 82},  {48, 48, 84},  {49, 49, 86},  {50, 50, 88},  {51, 55, 90},  {56, 56, 92},
        {57, 57, 94},  {58, 58, 96},  {59, 59, 98},  {60, 60, 99},  {61, 65, 100}, {66, 66, 101}, {67, 67, 102},
        {68, 69, 103}, {70, 70, 104}, {71, 75, 105}, {76, 76, 106}, {77, 77, 107}, {78, 78, 108}, {79, 79, 110},
        {80, 80, 120}, {81, 81, 130}, {82, 82, 140}, {83, 83, 150}, {84, 84, 160}, {85, 85, 170}, {86, 86, 180},
        {87, 87, 190}, {88, 88, 200}, {89, 90, 210}, {91, 92, 220}, {93, 94, 230}, {95, 100, 240}};
    for (const Run& r : runs)
        for (int i = r.from; i <= r.to; ++i) c[static_cast<std::size_t>(i)] = static_cast<uint8_t>(r.value);
    return c;
}

}  // namespace

// Indexed by age_index, so the first entry belongs to YOUNGEST_AGE. The factor peaks at 10 from
// nine to eleven years above it and weighs on both the transfer value and the wage demand.
const std::array<uint8_t, OLDEST_AGE - YOUNGEST_AGE + 1> AGE_VALUE_FACTORS{4, 4, 5, 6, 6, 7, 8, 8, 9, 10, 10, 10, 9, 9,
                                                                           8, 8, 7, 7, 6, 6, 5, 3, 1, 1,  1,  1,  1};
// Indexed like AGE_VALUE_FACTORS. A higher factor pushes a player towards a longer contract in
// value_player.
const std::array<uint8_t, OLDEST_AGE - YOUNGEST_AGE + 1> AGE_CONTRACT_FACTORS{
    10, 9, 7, 6, 6, 4, 2, 2, 2, 4, 4, 4, 6, 8, 8, 8, 8, 8, 9, 10, 10, 10, 10, 10, 10, 10, 10};
const std::array<uint8_t, 101> RATING_VALUE_CURVE = make_rating_curve();

std::array<MoneyBand, MAX_DIVISIONS> value_bands{};
std::array<MoneyBand, MAX_DIVISIONS> wage_bands{};

// Puts each division's bands back to the starting row that table_row gives it. The averages are
// cleared and marked stale, as figures from the old bands would no longer fit.
void reset_money_bands() {
    averages = {};
    for (int d = 0; d < MAX_DIVISIONS; ++d) {
        value_bands[static_cast<std::size_t>(d)] = START_VALUE_BANDS[static_cast<std::size_t>(table_row(d))];
        wage_bands[static_cast<std::size_t>(d)] = START_WAGE_BANDS[static_cast<std::size_t>(table_row(d))];
    }
    mark_division_averages_stale();
}

void raise_money_bands() {
    for (MoneyBand& b : value_bands) {
        // Divided first, which keeps large values from overflowing but drops what is below 100:
        // 1,250 becomes 12 * 108 = 1,296.
        b.low = b.low / 100 * 108;
        b.high = b.high / 100 * 108;
    }
    for (MoneyBand& b : wage_bands) {
        // Multiplied first, so small wages keep their precision: 1,250 becomes 1,350. The band
        // must stay below about 19.8 million for the product to fit.
        b.low = b.low * 108 / 100;
        b.high = b.high * 108 / 100;
    }
}

// Ages outside the tables take the nearest end, so the result is a valid index into both age
// tables.
int age_index(int age) { return std::clamp(age, YOUNGEST_AGE, OLDEST_AGE) - YOUNGEST_AGE; }

namespace valuation_detail {

int squad_slot_of(int club, int player) {
    const Club& c = clubs[static_cast<std::size_t>(club)];
    for (int s = 0; s < c.squad_size && s < SQUAD_MAX; ++s)
        if (c.squad[s] == player) return s;
    return -1;
}

// T is the number type of the whole calculation, chosen by compute_line_ratings from the sign of
// the form. The results are turned back into int32_t at the end.
template <typename T>
LineRatings line_ratings_as(const Player& p, int form) {
    const WeightedAs<T> w = weigh_as<T>(p, form);
    // A skill that is not below any of the other three main skills earns the
    // specialist bonus; equal skills both earn it.
    const T highest = std::max({w.kp, w.ta, w.ps, w.sh});
    std::array<T, 4> main = {w.kp, w.ta, w.ps, w.sh};
    for (T& m : main) m = m >= highest ? with_specialist_bonus(m) : m;
    const std::array<T, 4> rating = rate_four_lines(w, main);
    LineRatings r{};
    for (std::size_t line = 0; line < 4; ++line) r.rating[line] = static_cast<int32_t>(rating[line]);
    r.best_line = 0;
    for (int line = 1; line < 4; ++line)
        if (r.rating[static_cast<std::size_t>(line)] > r.rating[static_cast<std::size_t>(r.best_line)])
            r.best_line = line;
    return r;
}

// Out of line: the remembered ratings are the common case, and the lookup
// stays small enough to sit inside its callers.
[[gnu::noinline]] LineRatings compute_line_ratings(const Player& p) {
    const int form = form_of(p);
    // A negative form needs signed arithmetic, because its products would wrap round to huge
    // numbers in unsigned.
    return form >= 0 ? line_ratings_as<uint32_t>(p, form) : line_ratings_as<int32_t>(p, form);
}

ValuationBasis valuation_basis(const Player& p, const ClubContext& ctx) {
    ValuationBasis b;
    b.d = static_cast<std::size_t>(ctx.division);
    b.row = static_cast<std::size_t>(table_row(ctx.division));
    b.age = static_cast<std::size_t>(age_index(p.age));

    LineRatingsSlot scratch;
    // `lines` is a reference that may point into `scratch`, so both must stay in the same scope
    // while it is read.
    const LineRatings& lines = remembered_lines(p, scratch);
    b.best_line = lines.best_line;
    b.rating = lines.rating[static_cast<std::size_t>(lines.best_line)];
    // Clamped only for the table lookup; `b.rating` keeps the full figure. A rating of 80 finds
    // 120 on the curve, so rv is 80 * 120 / 180 = 53, and 100 gives 133.
    const int32_t curve_at = std::clamp(b.rating, 0, 100);
    b.rv = curve_at * RATING_VALUE_CURVE[static_cast<std::size_t>(curve_at)] / 180;

    // A star has a main skill above his division's mark, an exceptional
    // player a main skill or inspiration above 95.
    const int top_main =
        std::max({p.skill(SKILL_KEEPING), p.skill(SKILL_TACKLING), p.skill(SKILL_PASSING), p.skill(SKILL_SHOOTING)});
    b.star = top_main > STAR_SKILL_THRESHOLDS[b.row];
    b.exceptional = std::max<int>(top_main, p.skill(SKILL_INSPIRATION)) > 95;
    return b;
}

// Works in thousands to keep the products within 32 bits. With a band of 100,000 to 2,100,000 and
// strength 70, w is 2000 * 150 / 100 = 3000. An age factor of 10 leaves 3000 and an rv of 53 makes
// it 1590, before the line factor, the bonuses and the band's low end of 100.
int32_t value_before_contract(const ValuationBasis& b, const ClubContext& ctx) {
    const std::size_t d = b.d;
    const int32_t w = (value_bands[d].high - value_bands[d].low) / 1000 * (ctx.strength + 80) / 100;
    int32_t y = (AGE_VALUE_FACTORS[b.age] + 10) * w / 20 * b.rv / 100 *
                LINE_VALUE_FACTORS[static_cast<std::size_t>(b.best_line)] / 100;
    // The bonuses multiply: a player who is both a star and exceptional goes from 1000 to 1500 to
    // 1950. The band's low end is added afterwards and is not raised.
    if (b.star) y = y * 15 / 10;
    if (b.exceptional) y = y * 13 / 10;
    return y + value_bands[d].low / 1000;
}

int32_t unrounded_wage_demand(const ValuationBasis& b, const Player& p, int32_t& basic) {
    // With a band of 1,000 to 11,000, an age factor of 10 and an rv of 53, this is 10,000 * 10 *
    // 53 / 1000 = 5,300, and the low end makes it 6,300.
    int32_t q = (wage_bands[b.d].high - wage_bands[b.d].low) * AGE_VALUE_FACTORS[b.age] * b.rv / 1000;
    if (b.star) q = q * 13 / 10;
    if (b.exceptional) q = q * 13 / 10;
    q += wage_bands[b.d].low;
    // Kept before the rise below, so the caller can tell the figure for his ability from what he
    // asks on top of his present pay.
    basic = truncate_to_digits(q, 2);
    // In 64 bits: a wage near the top of its range (a loaded game may hold
    // one) would overflow the rise.
    if (basic <= p.wage && p.age < 33)
        q = static_cast<int32_t>(
            std::min<int64_t>(int64_t{120 - (p.age - 16) / 2} * p.wage / 100, std::numeric_limits<int32_t>::max()));
    return q;
}

WageFigures work_out_wage_figures(const Player& p, const ClubContext& ctx) {
    const ValuationBasis b = valuation_basis(p, ctx);
    WageFigures f;
    f.unrounded = unrounded_wage_demand(b, p, f.basic);
    f.demand = truncate_to_digits(f.unrounded, 2);
    f.rating = b.rating;
    f.best_line = b.best_line;
    return f;
}

}  // namespace valuation_detail

// The first three skills take the form in full, the next four only half of it, and inspiration
// none. With form 80, a skill of 50 counts as 40 in the first group and 45 in the second.
FormWeightedSkills weigh_skills_by_form(const Player& p) {
    const int form = form_of(p);
    return {
        p.skill(SKILL_KEEPING) * form / 100,
        p.skill(SKILL_TACKLING) * form / 100,
        p.skill(SKILL_PACE) * form / 100,
        p.skill(SKILL_PASSING) * (form + 100) / 200,
        p.skill(SKILL_SHOOTING) * (form + 100) / 200,
        p.skill(SKILL_THROWING) * (form + 100) / 200,
        p.skill(SKILL_BALL_CONTROL) * (form + 100) / 200,
        p.skill(SKILL_INSPIRATION),
    };
}

LineRatings rate_lines(const Player& p) {
    LineRatingsSlot scratch;
    return remembered_lines(p, scratch);
}

// Starts from the remembered value, then applies what a human manager's slot holds for the player,
// so a new asking price or signing weight shows at once. With a null `out` only the price is
// worked out and the wage and contract work is skipped.
int32_t value_player(PlayerValuation* out, const Player& p) {
    const ClubContext ctx = club_context(p);
    const int number = player_record_number(p);

    const int32_t value = remembered_transfer_value(p, ctx, number);
    int32_t computed = value;
    int32_t transfer = value;

    if (ctx.has_club) {
        const int manager = find_manager_of_club(ctx.club_index);
        // Only a human-managed club has purchase fees and asking prices. The slot found here
        // indexes the manager's arrays, so they must stay in step with the squad's order.
        const int slot = manager >= 0 ? squad_slot_of(ctx.club_index, number) : -1;
        if (slot >= 0) {
            const ManagerSlot& ms = manager_slots[static_cast<std::size_t>(manager)];
            const int weight = ms.signing_weight[slot];
            if (weight != 0) {
                const int bw = std::min(weight, 12);
                // Blends the fee paid with the value in twelfths. A value of 1,200,000, a fee of
                // 2,400,000 and weight 3 give 100,000 * 9 + 200,000 * 3 = 1,500,000. From weight
                // 12 on, only the fee counts.
                computed = transfer = truncate_to_digits(value / 12 * (12 - bw) + ms.purchase_fee[slot] / 12 * bw, 2);
            }
            // The asking price replaces only the price returned; `computed_value` keeps the figure
            // without it.
            if (ms.asking_prices[slot] != -1) transfer = ms.asking_prices[slot];
        }
    }
    // Comes last so that it overrides any other price.
    if (p.club == 0) transfer = 0;
    if (!out) return transfer;

    const WageFigures wf = remembered_wage_figures(p, ctx, valuation_key(p, ctx), number);
    const int32_t q = wf.unrounded;
    const int32_t rating = wf.rating;
    out->wage_demand = wf.demand;
    // Taken from the unrounded demand, so that rounding is done once. A rating of 70 gives 100
    // percent of it, a rating of 84 gives 102.
    out->wage_ceiling = truncate_to_digits(q * (rating / 7 + 90) / 100, 2);

    // A share of the plain value, not of the asking price: at rating 80 it is 8 percent, so
    // 1,000,000 gives 80,000. The minimum of 100 applies before the contract length changes the
    // fee, so a one-year deal can go down to 50.
    int32_t fee = std::max<int32_t>(value / 100 * (rating / 20 + 4), 100);
    // The remainder of the keeping skill varies the length between players of one age without a
    // random draw, so the answer stays the same from call to call. Keeping 44 with an age factor
    // of 4 gives (2 + 4) * 18 = 108.
    const int k = (p.skill(SKILL_KEEPING) % 6 + AGE_CONTRACT_FACTORS[static_cast<std::size_t>(age_index(p.age))]) * 18;
    const auto& th = CONTRACT_YEAR_THRESHOLDS[static_cast<std::size_t>(table_row(ctx.division))];
    // The first threshold above k decides, so they must rise from left to right. The fee grows
    // with the years: half for one, unchanged for two, half as much again for three, double for
    // four.
    if (k < th[0]) {
        out->years_wanted = 1;
        fee /= 2;
    } else if (k < th[1]) {
        out->years_wanted = 2;
    } else if (k < th[2]) {
        out->years_wanted = 3;
        fee = fee * 3 / 2;
    } else {
        out->years_wanted = 4;
        fee *= 2;
    }
    out->signing_fee = truncate_to_digits(fee, 2);
    out->transfer_value = transfer;
    out->line_rating = rating;
    out->best_line = wf.best_line;
    out->computed_value = computed;
    out->basic_wage = wf.basic;
    return transfer;
}

WageDemand value_wage_demand(const Player& p) {
    const ClubContext ctx = club_context(p);
    const WageFigures wf = remembered_wage_figures(p, ctx, valuation_key(p, ctx), player_record_number(p));
    return {wf.demand, wf.rating};
}

// Sets the marks that later deals must reach to count as records, from the dearest player in the
// current manager's squad. If he is priced at 1,000,000, the purchase mark is 900,000 and the sale
// mark 700,000. An empty squad leaves both at 0.
void seed_record_fees() {
    ManagerSlot& ms = current_slot();
    if (ms.club < 0 || ms.club >= ALL_CLUBS) return;
    const Club& c = clubs[static_cast<std::size_t>(ms.club)];
    int32_t highest = 0;
    for (int s = 0; s < c.squad_size && s < SQUAD_MAX; ++s)
        highest = std::max(highest, value_player(nullptr, players()[static_cast<std::size_t>(c.squad[s])]));
    ms.record_purchase = highest / 10 * 9;
    ms.record_sale = highest / 10 * 7;
}

void add_valuation_state(StateBytes& out) {
    add_state_bytes(out, value_bands);
    add_state_bytes(out, wage_bands);
    add_state_bytes(out, averages);
}

}  // namespace vlm2
