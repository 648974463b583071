// The valuation's own figures and steps, shared by its files (valuation.cpp,
// valuation_memos.cpp, valuation_bounds.cpp, valuation_assessment.cpp,
// valuation_contentment.cpp, valuation_text.cpp) and by no other code.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "club/valuation.h"
#include "records/club_records.h"
#include "records/ledger.h"

namespace vlm2::valuation_detail {

// New-game figures of the two band tables, by division. Every edition starts
// from the same ladder; an edition with more divisions repeats the lowest row.
constexpr std::array<MoneyBand, 5> START_VALUE_BANDS{
    {{50'000, 2'000'000}, {30'000, 1'700'000}, {10'000, 900'000}, {1'000, 700'000}, {1'000, 400'000}}};
constexpr std::array<MoneyBand, 5> START_WAGE_BANDS{{{400, 5'000}, {250, 2'150}, {200, 1'200}, {120, 850}, {100, 550}}};

constexpr std::array<int, 5> STAR_SKILL_THRESHOLDS{90, 80, 60, 50, 45};
constexpr std::array<int, 4> LINE_VALUE_FACTORS{180, 180, 180, 180};
constexpr std::array<std::array<int, 3>, 5> CONTRACT_YEAR_THRESHOLDS{
    {{120, 200, 260}, {140, 220, 290}, {150, 230, 270}, {150, 235, 265}, {170, 250, 265}}};

// Per-division constants are given for five divisions; deeper divisions read
inline int table_row(int division) { return std::clamp(division, 0, 4); }

// The division averages held (a division's slot marked for recomputing by a
// keeping average of -1), in valuation_assessment.cpp.
extern std::array<DivisionAverages, MAX_DIVISIONS> averages;

// A skill's grade against its division: above `top` grade 0, above `good`
// grade 1, above `fair` grade 2, below `poor` grade 4 (outside goal), else 3.
struct GradeMarks {
    int32_t top;   // 150 % of the average, or 96 when that is lower
    int32_t good;  // 125 %
    int32_t fair;  // 80 %
    int32_t poor;  // 50 %
};

// The figures one skill's attribute flags compare its byte with (those a
// skill's rules do not use are 0).
struct LaneMarks {
    int32_t high, half, average;
    bool operator==(const LaneMarks&) const = default;
};

// The figures the assessment compares a player with, from his division's
// averages. They are worked out in the same step as the averages and never
// on their own, so they always belong to the averages held: whatever marks
// the averages for recomputing marks these too.
struct AssessmentMarks {
    std::array<GradeMarks, 4> main;  // keeping, tackling, passing, shooting
    // The remark of each main skill (5 x its category + grade) for every
    // byte that skill can hold, from `main`: a player's first skill remark is
    // one look-up.
    std::array<std::array<uint8_t, 256>, 4> main_remark;
    int32_t keeping_high;  // 140 % of the keeping average
    int32_t tackling_half, passing_half, shooting_half;
    int32_t pace_high, pace_half;
    int32_t stamina_high, stamina_half, stamina;
    int32_t inspiration_high, inspiration_half;
    int32_t ball_control_high, ball_control_half;
    int32_t throwing_high, throwing_half;
    // The attribute flags each byte of each skill sets on its own, by skill
    // number - 1 (see `attribute_bits_of`), from the figures above: a whole
    // attribute set is ten look-ups.
    std::array<std::array<uint8_t, 256>, 10> attribute_bits;
    // The skill marks each lane was filled from (`fill_attribute_bits`).
    std::array<LaneMarks, 10> attribute_lane_marks;
    std::array<bool, 10> attribute_lane_filled;
};
// Made with the averages of the same slot (valuation_assessment.cpp).
extern std::array<AssessmentMarks, MAX_DIVISIONS> assessment_marks;

struct ClubContext {
    int division;
    int strength;
    bool has_club;   // a league or European pool club
    int club_index;  // -1 without one
};

// The division and strength a player is priced by: his club's division
// (the top one for a club of the European pool) and reputation; a player
// abroad is priced as in the top division at strength 20, an empty record as
// in the lowest at strength 2. Inline: every valuation starts here.
inline ClubContext club_context(const Player& p) {
    // Club numbers 1..ALL_CLUBS are clubs; 0 and negative ones wrap past them.
    const auto index = static_cast<unsigned>(p.club - 1);
    if (index < static_cast<unsigned>(ALL_CLUBS)) {
        const Club& c = clubs[index];
        const int division = index < static_cast<unsigned>(LEAGUE_CLUBS) ? std::min<int>(c.division, DIVISIONS - 1) : 0;
        return {division, c.reputation, true, static_cast<int>(index)};
    }
    if (p.club < 0) return {0, 20, false, -1};
    return {DIVISIONS - 1, 2, false, -1};
}

// The squad slot of record `player` in club `club`'s list, -1 when he is not
// in it.
int squad_slot_of(int club, int player);

// The main skill: the one of keeping, tackling, passing and shooting that is
// strictly higher than the other three; shooting when none is.
int main_skill(const Player& p);

// The matches his club has played (0 without a club).
int club_matches(const Player& p);

// A player's form: fitness with a tenth of the morale, less 10, weighted by
// stamina. From the byte ranges it lies in -17..479, so form + 100 is always
// positive.
inline int form_of(const Player& p) {
    return (p.skill(SKILL_FITNESS) + p.morale / 10 - 10) * (p.skill(SKILL_STAMINA) + 100) / 200;
}

// The form-weighted skills (as `weigh_skills_by_form`) in T. With a form of
// at least 0 every figure is at least 0, and unsigned arithmetic (cheaper
// division by a constant) gives the same figures as signed.
template <typename T>
struct WeightedAs {
    T kp, ta, pc, ps, sh, th, bc, in;
};
template <typename T>
WeightedAs<T> weigh_as(const Player& p, int form) {
    const T f = static_cast<T>(form), mean = static_cast<T>(form + 100);
    const auto skill = [&p](int k) { return static_cast<T>(p.skill(k)); };
    return {
        skill(SKILL_KEEPING) * f / 100,         skill(SKILL_TACKLING) * f / 100,    skill(SKILL_PACE) * f / 100,
        skill(SKILL_PASSING) * mean / 200,      skill(SKILL_SHOOTING) * mean / 200, skill(SKILL_THROWING) * mean / 200,
        skill(SKILL_BALL_CONTROL) * mean / 200, skill(SKILL_INSPIRATION),
    };
}

// The specialist bonus: a main skill that earns it counts 6/5 of itself.
template <typename T>
T with_specialist_bonus(T skill) {
    return skill * 6 / 5;
}

// The four line ratings (goalkeeper, defence, midfield, attack) from the
// form-weighted skills `w`, each line's own main skill (keeping, tackling,
// passing, shooting) given in `main` as it counts there, with or without the
// specialist bonus. The valuation's line ratings and the full-form bound of a
// player's value both rate by these formulas.
template <typename T>
std::array<T, 4> rate_four_lines(const WeightedAs<T>& w, const std::array<T, 4>& main) {
    return {
        (main[0] + w.ps / 5 + w.bc / 8 + w.th / 4 + w.in / 15) * 100 / 163,
        (main[1] + w.ps / 5 + w.pc / 15 + w.th / 15 + w.bc / 10 + w.in / 15) * 100 / 148,
        (main[2] + w.sh / 4 + w.pc / 8 + w.ta / 6 + w.bc / 4 + w.in / 10) * 100 / 188,
        (main[3] + w.ps / 5 + w.pc / 7 + w.bc / 4 + w.in / 6) * 100 / 175,
    };
}

// The four line ratings and the best line worked out afresh.
LineRatings compute_line_ratings(const Player& p);

// What every figure of a valuation starts from: the player's division and
// club, his best line and its rating on the value curve, and whether he is a
// star or exceptional.
struct ValuationBasis {
    std::size_t d;
    std::size_t row;
    std::size_t age;
    int32_t rating;
    int32_t best_line;
    int32_t rv;
    bool star;
    bool exceptional;
};

ValuationBasis valuation_basis(const Player& p, const ClubContext& ctx);

// The transfer value before a manager's asking price or purchase drift, as
// far as its contract step: the figure `value_at_contract` finishes.
int32_t value_before_contract(const ValuationBasis& b, const ClubContext& ctx);

// The contract as the value reads it: the whole tens of weeks either side of
// two years (-10..3266 for any weeks left), or NO_CONTRACT when none are.
constexpr int NO_CONTRACT = INT16_MIN;
inline int contract_step(const Player& p) {
    return p.contract_weeks <= 0 ? NO_CONTRACT : (p.contract_weeks - 104) / 10;
}

// The transfer value from `value_before_contract`'s figure and the contract
// step.
inline int32_t value_at_contract(int32_t y, int step, bool has_club) {
    // Out of contract he is worth 9/10; otherwise the weeks left move the
    // price by 1 % per 10 weeks around two years.
    if (step == NO_CONTRACT)
        y = y * 9 / 10;
    else
        y = y * (step + 100) / 100;

    int32_t value = truncate_to_digits(y * 4 / 3 * 1000, 2);
    if (value == 0 && has_club) value = 1000;
    return value;
}

// The weekly wage he asks for, before its rounding: his division's band by
// age and rating, or a rise on the wage he has when the band is no more than
// it (under 33). `basic` gets the band's figure rounded.
int32_t unrounded_wage_demand(const ValuationBasis& b, const Player& p, int32_t& basic);

struct WageFigures {
    int32_t demand;     // rounded
    int32_t unrounded;  // `unrounded_wage_demand`
    int32_t basic;
    int32_t rating;
    int32_t best_line;
};

WageFigures work_out_wage_figures(const Player& p, const ClubContext& ctx);

// The figures of `ClubValueTest`'s first bound that come from the player
// alone: (a + 10) x rv x e x f, with rv the value curve's figure at a bound of
// his best line's rating that holds at any fitness and morale up to 100 (he
// is rated at full form and every line gets the specialist bonus), a the age
// factor, e 13 for an exceptional player and 10 otherwise, f the highest line
// factor; and the highest of his four main skills, which sets the star mark
// in his club's division. At most 20 x 133 x 13 x 180 < 2^24.
struct FullFormFigures {
    uint32_t product : 24;
    uint32_t top_main : 8;
};

// The full-form figures worked out afresh (valuation_bounds.cpp).
FullFormFigures work_out_full_form_figures(const Player& p);

}  // namespace vlm2::valuation_detail
