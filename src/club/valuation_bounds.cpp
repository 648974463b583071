// The valuation's bounds: the morale pass's pay test (`PaySettledTest`) and
// the market's bound of a club's player values (`ClubValueTest`), each
// telling from a few figures, with no valuation, what most players' figures
// come to.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "club/valuation.h"
#include "club/valuation_internal.h"
#include "club/valuation_memos.h"
#include "records/club_records.h"
#include "records/manager_slot.h"

namespace vlm2 {

using namespace valuation_detail;

namespace {

// The highest figure of `valuation_basis`'s `rv` over every rating.
int32_t highest_rating_value() {
    int32_t highest = 0;
    for (int at = 0; at <= 100; ++at)
        highest = std::max<int32_t>(highest, at * RATING_VALUE_CURVE[static_cast<std::size_t>(at)] / 180);
    return highest;
}

}  // namespace

PaySettledTest::PaySettledTest() {
    for (auto& row : least_wage_) row.fill(INT32_MAX);
    for (auto& row : least_wage_any_standing_) row.fill(INT32_MAX);
    for (auto& row : figure_line_) row.fill(FigureLine{0, 1, 0});
    const int32_t rv = highest_rating_value();
    // At 33 the pay-rise rule never applies, so the probe gives the band
    // figure alone.
    Player probe{};
    probe.age = 33;
    // Every division a valuation can price by.
    for (int d = 0; d < DIVISIONS; ++d) {
        star_threshold_[static_cast<std::size_t>(d)] = STAR_SKILL_THRESHOLDS[static_cast<std::size_t>(table_row(d))];
        const MoneyBand band = wage_bands[static_cast<std::size_t>(d)];
        const int64_t spread = int64_t{band.high} - band.low;
        // The band figure rises with the rating only while every step of it
        // is at least 0 and no product leaves the int32 range.
        const int64_t widest = INT32_MAX / (int64_t{rv} * 10 * 13 / 10 * 13 / 10 + 1);
        if (band.low < 0 || spread < 0 || spread > widest || band.low > INT32_MAX / 2) continue;
        auto& least = least_wage_[static_cast<std::size_t>(d)];
        auto& lines = figure_line_[static_cast<std::size_t>(d)];
        auto& least_any = least_wage_any_standing_[static_cast<std::size_t>(d)];
        for (int age = YOUNGEST_AGE; age < RAISING_AGES; ++age) {
            int32_t any = 0;
            for (int standing = 0; standing < 4; ++standing) {
                ValuationBasis b{};
                b.d = static_cast<std::size_t>(d);
                b.row = static_cast<std::size_t>(table_row(d));
                b.age = static_cast<std::size_t>(age_index(age));
                b.rv = rv;
                b.star = (standing & 2) != 0;
                b.exceptional = (standing & 1) != 0;
                int32_t figure = 0;
                unrounded_wage_demand(b, probe, figure);
                // figure <= wage x 130 / 100 (whole) exactly when
                // wage >= 10 x figure / 13 rounded up.
                least[static_cast<std::size_t>(4 * age + standing)] =
                    static_cast<int32_t>((int64_t{figure} * 10 + 12) / 13);
                any = std::max(any, least[static_cast<std::size_t>(4 * age + standing)]);
                // Without its roundings, which only lower it, the figure is
                // at most spread x a x rv x m / 1000 + low (a the age factor,
                // m 1.3 for a star and again for an exceptional player), and
                // a figure of at most 13/10 of the wage is settled. The
                // full-form figure P = (a + 10) x rv x e x 180 (e 13 for an
                // exceptional player, 10 otherwise; 180 the line factor of
                // every line) holds rv x e / 10 = P / ((a + 10) x 1800), so
                // with s 1.3 for a star the bound is
                // spread x a x s x P / ((a + 10) x 1,800,000) + low.
                // Multiplied out by 10 x (a + 10) x 1,800,000 x the star's
                // denominator: at most 10 x 955,000 x 10 x 13 x 2^24 for the
                // P side, 10 x 2^30 x 3.6 x 10^8 for the base and
                // 13 x 3.6 x 10^8 x 2^24 for the wage's side, all in int64.
                static_assert(LINE_VALUE_FACTORS[0] == 180 && LINE_VALUE_FACTORS[1] == 180 &&
                              LINE_VALUE_FACTORS[2] == 180 && LINE_VALUE_FACTORS[3] == 180);
                const int64_t a = AGE_VALUE_FACTORS[b.age];
                const int64_t s_num = b.star ? 13 : 1, s_den = b.star ? 10 : 1;
                const int64_t f = (a + 10) * 1'800'000 * s_den;
                lines[static_cast<std::size_t>(4 * age + standing)] = {10 * spread * a * s_num,
                                                                       10 * int64_t{band.low} * f, 13 * f};
            }
            least_any[static_cast<std::size_t>(age)] = any;
        }
        // Younger players are priced at the youngest age's factor.
        for (int age = 0; age < YOUNGEST_AGE; ++age) {
            for (int standing = 0; standing < 4; ++standing) {
                const std::size_t at = static_cast<std::size_t>(4 * age + standing);
                const std::size_t youngest = static_cast<std::size_t>(4 * YOUNGEST_AGE + standing);
                least[at] = least[youngest];
                lines[at] = lines[youngest];
            }
            least_any[static_cast<std::size_t>(age)] = least_any[static_cast<std::size_t>(YOUNGEST_AGE)];
        }
    }
}

bool PaySettledTest::settled(const Player& p) const {
    return settled(p, player_record_number(p), club_context(p).division);
}

ClubValueTest::ClubValueTest(int club) {
    if (club < 0 || club >= ALL_CLUBS || find_manager_of_club(club) >= 0) return;
    Player probe{};
    probe.club = static_cast<int16_t>(club + 1);
    const ClubContext ctx = club_context(probe);
    const MoneyBand band = value_bands[static_cast<std::size_t>(ctx.division)];
    const int64_t spread = int64_t{band.high} - band.low;
    if (spread < 0 || spread > INT32_MAX || band.low < 0) return;
    club_number_ = probe.club;
    division_ = static_cast<int16_t>(ctx.division);
    strength_ = static_cast<int16_t>(ctx.strength);
    star_threshold_ = STAR_SKILL_THRESHOLDS[static_cast<std::size_t>(table_row(ctx.division))];
    weighted_band_ = spread / 1000 * (ctx.strength + 80) / 100;
    band_floor_ = band.low / 1000;
    band_by_standing_ = {weighted_band_ * 10, weighted_band_ * 15};
    floor_term_ = band_floor_ * 20'000'000;
}

namespace valuation_detail {

// Every line rating is at most its figure at full form with the bonus: each
// form-weighted skill grows with the form (so is at most its figure at the
// form of fitness and morale 100, as his stamina gives it; below a form of 0
// every figure is at most 0), and the bonus only ever adds to the skill it is
// given to, or leaves below 0 one that is below 0.
[[gnu::noinline]] FullFormFigures work_out_full_form_figures(const Player& p) {
    const uint32_t form = 100 * (static_cast<uint32_t>(p.skill(SKILL_STAMINA)) + 100) / 200;
    const WeightedAs<uint32_t> w = weigh_as<uint32_t>(p, static_cast<int>(form));
    const std::array<uint32_t, 4> lines =
        rate_four_lines(w, {with_specialist_bonus(w.kp), with_specialist_bonus(w.ta), with_specialist_bonus(w.ps),
                            with_specialist_bonus(w.sh)});
    const uint32_t at = std::min(std::max({lines[0], lines[1], lines[2], lines[3]}), 100u);
    const uint32_t rv = at * RATING_VALUE_CURVE[at] / 180;
    const int top_main =
        std::max({p.skill(SKILL_KEEPING), p.skill(SKILL_TACKLING), p.skill(SKILL_PASSING), p.skill(SKILL_SHOOTING)});
    const uint32_t exceptional = std::max<int>(top_main, p.skill(SKILL_INSPIRATION)) > 95 ? 13 : 10;
    const uint32_t aged = AGE_VALUE_FACTORS[static_cast<std::size_t>(age_index(p.age))] + 10u;
    constexpr uint32_t HIGHEST_LINE_FACTOR =
        static_cast<uint32_t>(*std::max_element(LINE_VALUE_FACTORS.begin(), LINE_VALUE_FACTORS.end()));
    return {aged * rv * exceptional * HIGHEST_LINE_FACTOR, static_cast<uint32_t>(top_main)};
}

}  // namespace valuation_detail

bool PaySettledTest::settled_at_full_form(const Player& p, int number, std::size_t d, std::size_t at) const {
    // Short of the highest rating, the band figure at the bound of his
    // rating at full form, which holds at any fitness and morale up to 100.
    if (p.skill(SKILL_FITNESS) > 100 || p.morale > 100) return false;
    const FullFormFigures full = remembered_full_form_figures(p, number);
    const FigureLine& line = figure_line_[d][at];
    return line.slope * full.product + line.base <= line.scale * p.wage;
}

namespace {

// The contract's factor of the value in hundredths, as `value_at_contract`
// applies it.
inline int64_t contract_factor(const Player& p) {
    return p.contract_weeks <= 0 ? 90 : (p.contract_weeks - 104) / 10 + 100;
}

// At least ten times `contract_factor`, with no division: for weeks w above
// 0 the factor is (w - 104) / 10 rounded towards zero, plus 100, so ten
// times it is at most w - 104 + 9 + 1000.
inline int64_t contract_factor_tenths_bound(const Player& p) {
    return p.contract_weeks <= 0 ? 900 : int64_t{p.contract_weeks} + 905;
}

// The figures of `ClubValueTest`'s bound at full form for one club and limit.
struct FullFormBound {
    int club_number;
    int32_t star_threshold;
    int64_t band_normal;  // w x 10
    int64_t band_star;    // w x 15
    int64_t floor_term;   // the low band figure / 1000 x 20,000,000
    int64_t room;         // the limit x 15,000,000
};

// Whether the bound at full form tells that a player of the club is worth
// at most the limit (see `ClubValueTest::at_most_at_full_form`), `tenths`
// being at least ten times his contract's factor.
inline bool within_full_form_bound(const Player& p, int number, int64_t tenths, const FullFormBound& b) {
    if (p.skill(SKILL_FITNESS) > 100 || p.morale > 100) return false;
    const FullFormFigures full = remembered_full_form_figures(p, number);
    const int64_t before_contract =
        int64_t{full.product} * (full.top_main > b.star_threshold ? b.band_star : b.band_normal) + b.floor_term;
    int64_t bound;
    return !__builtin_mul_overflow(before_contract, tenths, &bound) && bound <= b.room;
}

// The first position from `i` on whose player the bound at full form does
// not rule out: one of another club, or one it cannot tell for. Numbers
// outside the table are passed over. A loop of its own, so that the few
// figures it reads stay in registers.
std::size_t pass_over_players_within_bound(std::span<const int16_t> records, std::size_t i,
                                           std::span<const Player> table, const FullFormBound b) {
    for (; i < records.size(); ++i) {
        const auto number = static_cast<std::size_t>(records[i]);
        if (number >= table.size()) continue;
        const Player& p = table[number];
        if (p.club != b.club_number ||
            !within_full_form_bound(p, static_cast<int>(number), contract_factor_tenths_bound(p), b))
            return i;
    }
    return i;
}

}  // namespace

bool ClubValueTest::at_most(const Player& p, int32_t limit) const {
    // A value of 0 at a club is raised to 1,000.
    if (club_number_ == 0 || p.club != club_number_ || limit < 1000) return false;
    return surely_at_most(p, player_record_number(p), int64_t{limit} * 1'500'000);
}

std::size_t ClubValueTest::find_first_above(std::span<const int16_t> records, std::size_t from, int32_t limit,
                                            int32_t& value) const {
    const std::span<const Player> table = players();
    // A value of 0 at a club is raised to 1,000, so below that the bound
    // never tells.
    const bool bounded = club_number_ != 0 && limit >= 1000;
    const FullFormBound bound{club_number_,         star_threshold_, band_by_standing_[0],
                              band_by_standing_[1], floor_term_,     int64_t{limit} * 15'000'000};
    // The club's own players are priced by the club's figures.
    const ClubContext own{division_, strength_, true, club_number_ - 1};
    for (std::size_t i = from; i < records.size(); ++i) {
        if (bounded) {
            i = pass_over_players_within_bound(records, i, table, bound);
            if (i == records.size()) break;
        }
        // A number below 0 wraps past the table.
        const auto number = static_cast<std::size_t>(records[i]);
        if (number >= table.size()) continue;
        const Player& p = table[number];
        int32_t v;
        if (club_number_ != 0 && p.club == club_number_) {
            // No manager runs the club, so his value is the valuation's
            // own figure, with no asking price or purchase drift.
            v = remembered_transfer_value(p, own, static_cast<int>(number));
        } else {
            v = value_player(nullptr, p);
        }
        if (v > limit) {
            value = v;
            return i;
        }
    }
    return records.size();
}

inline bool ClubValueTest::at_most_at_full_form(const Player& p, int number, int64_t tenths, int64_t room) const {
    // Every step of the value is at least 0 here and each rounding only
    // lowers it, so the value is at most
    //   ((a + 10) w rv f s / 20,000,000 + low / 1000) x weeks / 100 x 4000 / 3
    // (a the age factor, f the line factor, s the standing in hundredths: x 1.5
    // for a star, x 1.3 for an exceptional player), compared with the limit
    // multiplied out, here with both sides ten times over (`tenths` is at
    // least ten times weeks, `room` is limit x 15,000,000). The figure before
    // the contract stays below 2^51; a product with the contract's beyond
    // the int64 range cannot be told.
    // Here with the rating's bound at full form, which needs no line ratings
    // and holds at fitness and morale up to 100.
    return within_full_form_bound(
        p, number, tenths,
        {club_number_, star_threshold_, band_by_standing_[0], band_by_standing_[1], floor_term_, room});
}

inline bool ClubValueTest::surely_at_most(const Player& p, int number, int64_t room) const {
    // First the bound at full form, which tells for most players; then, when
    // that is not enough, the same bound with his line ratings.
    const int64_t weeks = contract_factor(p);
    return at_most_at_full_form(p, number, 10 * weeks, 10 * room) || at_most_by_line_ratings(p, weeks, room);
}

bool ClubValueTest::at_most_by_line_ratings(const Player& p, int64_t weeks, int64_t room) const {
    const LineRatings lines = rate_lines(p);
    const int32_t at = std::clamp(lines.rating[static_cast<std::size_t>(lines.best_line)], 0, 100);
    const int64_t rv = at * RATING_VALUE_CURVE[static_cast<std::size_t>(at)] / 180;
    const int top_main =
        std::max({p.skill(SKILL_KEEPING), p.skill(SKILL_TACKLING), p.skill(SKILL_PASSING), p.skill(SKILL_SHOOTING)});
    int64_t standing = top_main > star_threshold_ ? 150 : 100;
    if (std::max<int>(top_main, p.skill(SKILL_INSPIRATION)) > 95) standing = standing * 13 / 10;
    const int64_t aged = (AGE_VALUE_FACTORS[static_cast<std::size_t>(age_index(p.age))] + 10) * rv * standing;
    const int64_t line = LINE_VALUE_FACTORS[static_cast<std::size_t>(lines.best_line)];
    return (aged * weighted_band_ * line + band_floor_ * 20'000'000) * weeks <= room;
}

}  // namespace vlm2
