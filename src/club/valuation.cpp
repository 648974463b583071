// Player valuation, the division averages and the player assessments.
#include "club/valuation.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "club/game_text.h"
#include "common/memos.h"
#include "season/club_records.h"
#include "season/ledger.h"
#include "season/manager_slot.h"
#include "season/nationalities.h"
#include "season/random.h"
#include "season/speed_memos.h"

namespace vlm2 {

namespace {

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
// the lowest row.
int table_row(int division) { return std::clamp(division, 0, 4); }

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

// The demand offset of contentment by character / 2.
constexpr std::array<int, 10> DEMAND_OFFSETS{-20, -10, 0, 10, 20, -10, 0, 0, 0, 0};

std::array<DivisionAverages, MAX_DIVISIONS> averages{};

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
std::array<AssessmentMarks, MAX_DIVISIONS> assessment_marks{};

GradeMarks grade_marks_of(int32_t a) {
    return {std::min(a * 150 / 100, 96), a * 125 / 100, a * 80 / 100, a * 50 / 100};
}

// The skill remark category of each main skill.
constexpr std::array<int, 4> MAIN_SKILL_CATEGORIES{0, 1, 4, 7};

// The grade of main skill `m` against `g` for every byte, as its remark
// (the mark of a keeper's skill has no grade 4). The grades are tried from 0
// up, each rule covering the bytes above (or below) one mark, so the table is
// filled rule by rule from the last tried to the first: a byte ends with the
// grade of the first rule that holds for it.
void fill_main_remarks(std::array<uint8_t, 256>& out, int m, const GradeMarks& g) {
    const int base = 5 * MAIN_SKILL_CATEGORIES[static_cast<std::size_t>(m)];
    // Bytes from `from` (clamped to the table) to the end get `grade`.
    const auto from = [&out, base](int64_t first, int grade) {
        const auto at = static_cast<std::size_t>(std::clamp<int64_t>(first, 0, 256));
        std::fill(out.begin() + static_cast<std::ptrdiff_t>(at), out.end(), static_cast<uint8_t>(base + grade));
    };
    from(0, 3);
    if (m != 0) {
        const auto below = static_cast<std::size_t>(std::clamp<int64_t>(g.poor, 0, 256));
        std::fill(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(below), static_cast<uint8_t>(base + 4));
    }
    from(int64_t{g.fair} + 1, 2);
    from(int64_t{g.good} + 1, 1);
    from(int64_t{g.top} + 1, 0);
}

LaneMarks lane_marks_of(const AssessmentMarks& mk, int k) {
    switch (k) {
        case SKILL_PACE:
            return {mk.pace_high, mk.pace_half, 0};
        case SKILL_STAMINA:
            return {mk.stamina_high, mk.stamina_half, mk.stamina};
        case SKILL_INSPIRATION:
            return {mk.inspiration_high, mk.inspiration_half, 0};
        case SKILL_BALL_CONTROL:
            return {mk.ball_control_high, mk.ball_control_half, 0};
        case SKILL_THROWING:
            return {mk.throwing_high, mk.throwing_half, 0};
        case SKILL_TACKLING:
            return {0, mk.tackling_half, 0};
        case SKILL_PASSING:
            return {0, mk.passing_half, 0};
        case SKILL_SHOOTING:
            return {0, mk.shooting_half, 0};
        case SKILL_KEEPING:
            return {mk.keeping_high, 0, 0};
        default:  // fitness: a fixed mark
            return {0, 0, 0};
    }
}

// The attribute flags that byte `b` of skill `k` sets by itself, in the
// skill's lane of `AssessmentMarks::attribute_bits`, from the skill's marks
// `x` alone. Flags 0-7 lie at their own bit (pace 0-1, fitness 2, stamina
// 3-5, inspiration 6-7); flags 8-15 at their bit less 8 (ball control 8-10,
// throwing 11-12, and the low tackling, passing and shooting of 13-15, whose
// other conditions are the player's main skill and position). Keeping gives
// the bit of the passing lane's flag 14 when it is high: flag 16 is a high
// keeping with a low passing.
uint8_t attribute_bits_of(int k, int32_t b, const LaneMarks& x) {
    const auto bit = [](bool holds, int at) { return holds ? 1 << at : 0; };
    int bits = 0;
    switch (k) {
        case SKILL_PACE:
            bits = bit(b > x.high, 0) | bit(b <= x.high && b < x.half, 1);
            break;
        case SKILL_FITNESS:
            bits = bit(b < 50, 2);
            break;
        case SKILL_STAMINA:
            bits = bit(b > x.high, 3) | bit(b <= x.high && b >= x.half && b < x.average, 4) |
                   bit(b <= x.high && b < x.half, 5);
            break;
        case SKILL_INSPIRATION:
            bits = bit(b > x.high, 6) | bit(b <= x.high && b < x.half, 7);
            break;
        case SKILL_BALL_CONTROL:
            bits = bit(b > x.high, 0) | bit(b <= x.high && b >= x.half, 1) | bit(b <= x.high && b < x.half, 2);
            break;
        case SKILL_THROWING:
            bits = bit(b > x.high, 3) | bit(b <= x.high && b < x.half, 4);
            break;
        case SKILL_TACKLING:
            bits = bit(b < x.half, 5);
            break;
        case SKILL_PASSING:
            bits = bit(b < x.half, 6);
            break;
        case SKILL_SHOOTING:
            bits = bit(b < x.half, 7);
            break;
        case SKILL_KEEPING:
            bits = bit(b > x.high, 6);
            break;
        default:
            break;
    }
    return static_cast<uint8_t>(bits);
}

// Fills skill `k`'s lane from `attribute_bits_of`, unless it already holds
// the lane of the same marks (a lane is a function of its skill and marks
// alone, so a kept one cannot be stale; the marks seldom move from one
// week's averages to the next). Every comparison of the byte with a figure x
// changes its answer only at x or x + 1, and fitness's only at 50, so
// between those points the bits stay what they are at the first byte, and
// the lane is filled piece by piece.
void fill_attribute_bits(AssessmentMarks& mk, int k) {
    const LaneMarks x = lane_marks_of(mk, k);
    const auto at = static_cast<std::size_t>(k - 1);
    if (mk.attribute_lane_filled[at] && mk.attribute_lane_marks[at] == x && memos_enabled()) return;
    std::array<int32_t, 9> cuts{};
    std::size_t n = 0;
    for (const int32_t v : {x.high, x.half, x.average, int32_t{50}}) {
        cuts[n++] = std::clamp(v, 0, 256);
        cuts[n++] = std::clamp(v, -1, 255) + 1;
    }
    cuts[n++] = 256;
    std::sort(cuts.begin(), cuts.begin() + static_cast<std::ptrdiff_t>(n));
    std::array<uint8_t, 256>& lane = mk.attribute_bits[at];
    int32_t from = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const int32_t to = cuts[i];
        if (to <= from) continue;
        std::memset(lane.data() + from, attribute_bits_of(k, from, x), static_cast<std::size_t>(to - from));
        from = to;
    }
    mk.attribute_lane_marks[at] = x;
    mk.attribute_lane_filled[at] = true;
}

void fill_assessment_marks(const DivisionAverages& a, AssessmentMarks& m) {
    m.main = {grade_marks_of(a.keeping), grade_marks_of(a.tackling), grade_marks_of(a.passing),
              grade_marks_of(a.shooting)};
    for (int k = 0; k < 4; ++k)
        fill_main_remarks(m.main_remark[static_cast<std::size_t>(k)], k, m.main[static_cast<std::size_t>(k)]);
    m.keeping_high = a.keeping * 140 / 100;
    m.tackling_half = a.tackling / 2;
    m.passing_half = a.passing / 2;
    m.shooting_half = a.shooting / 2;
    m.pace_high = a.pace * 145 / 100;
    m.pace_half = a.pace / 2;
    m.stamina_high = a.stamina * 145 / 100;
    m.stamina_half = a.stamina / 2;
    m.stamina = a.stamina;
    m.inspiration_high = a.inspiration * 140 / 100;
    m.inspiration_half = a.inspiration / 2;
    m.ball_control_high = a.ball_control * 145 / 100;
    m.ball_control_half = a.ball_control / 2;
    m.throwing_high = a.throwing * 145 / 100;
    m.throwing_half = a.throwing / 2;
    for (int k = SKILL_KEEPING; k <= SKILL_BALL_CONTROL; ++k) fill_attribute_bits(m, k);
}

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

int squad_slot_of(int club, int player) {
    const Club& c = clubs[static_cast<std::size_t>(club)];
    for (int s = 0; s < c.squad_size && s < SQUAD_MAX; ++s)
        if (c.squad[s] == player) return s;
    return -1;
}

// The main skill: the one of keeping, tackling, passing and shooting that is
// strictly higher than the other three; shooting when none is.
int main_skill(const Player& p) {
    const int kp = p.skill(SKILL_KEEPING), ta = p.skill(SKILL_TACKLING), ps = p.skill(SKILL_PASSING),
              sh = p.skill(SKILL_SHOOTING);
    if (kp > ta && kp > ps && kp > sh) return 0;
    if (ta > kp && ta > ps && ta > sh) return 1;
    if (ps > kp && ps > ta && ps > sh) return 2;
    return 3;
}

// The last main skill of each player record, kept with the four skill bytes
// it comes from (skills 1-4, one word): the low word is those bytes, the
// high word the main skill + 1, 0 while the slot is empty. A lookup gives it
// back only for exactly those bytes, so a slot cannot go stale and nothing
// needs to clear it. The four bytes rarely move from one week's assessment to
// the next (training and age move them), and the division averages read the
// same players again.
static_assert(SKILL_KEEPING == 1 && SKILL_TACKLING == 2 && SKILL_PASSING == 3 && SKILL_SHOOTING == 4);
std::array<uint64_t, PLAYERS> main_skill_slots{};

// `main_skill` of record `number`.
inline int remembered_main_skill(const Player& p, std::size_t number) {
    uint32_t four;
    std::memcpy(&four, p.skills, sizeof four);
    uint64_t& slot = main_skill_slots[number];
    if (static_cast<uint32_t>(slot) == four && slot > UINT32_MAX && memos_enabled())
        return static_cast<int>(slot >> 32) - 1;
    const int m = main_skill(p);
    slot = four | static_cast<uint64_t>(m + 1) << 32;
    return m;
}

void compute_averages(int division, DivisionAverages& out) {
    int64_t main_sum[4] = {0, 0, 0, 0};
    int main_count[4] = {0, 0, 0, 0};
    int64_t sums[7] = {0, 0, 0, 0, 0, 0, 0};
    int count = 0;
    const std::span<Player> table = players();
    for (int c = 0; c < LEAGUE_CLUBS; ++c) {
        const Club& club = clubs[static_cast<std::size_t>(c)];
        if (club.division != division) continue;
        const int size = std::min<int>(club.squad_size, SQUAD_MAX);
        for (int s = 0; s < size; ++s) {
            const int n = club.squad[s];
            if (n < 0 || static_cast<std::size_t>(n) >= table.size()) continue;
            const Player& p = table[static_cast<std::size_t>(n)];
            const int m = remembered_main_skill(p, static_cast<std::size_t>(n));
            main_sum[m] += p.skill(m + 1);
            ++main_count[m];
            sums[0] += p.skill(SKILL_PACE);
            sums[1] += p.skill(SKILL_FITNESS);
            sums[2] += p.skill(SKILL_THROWING);
            sums[3] += p.skill(SKILL_STAMINA);
            sums[4] += p.skill(SKILL_INSPIRATION);
            sums[5] += p.skill(SKILL_BALL_CONTROL);
            sums[6] += p.wage;
            ++count;
        }
    }
    auto avg = [](int64_t sum, int n) { return n > 0 ? static_cast<int32_t>(sum / n) : 0; };
    out.keeping = avg(main_sum[0], main_count[0]);
    out.tackling = avg(main_sum[1], main_count[1]);
    out.passing = avg(main_sum[2], main_count[2]);
    out.shooting = avg(main_sum[3], main_count[3]);
    out.pace = avg(sums[0], count);
    out.fitness = avg(sums[1], count);
    out.throwing = avg(sums[2], count);
    out.stamina = avg(sums[3], count);
    out.inspiration = avg(sums[4], count);
    out.ball_control = avg(sums[5], count);
    out.wage = avg(sums[6], count);
}

class NationalityTableCountries final : public CountryNames {
public:
    std::string_view country_of(int nationality) override {
        if (nationality < 0 || nationality >= NATIONALITIES) return {};
        return NATIONALITY_TABLE[static_cast<std::size_t>(nationality)].country;
    }
};
NationalityTableCountries nationality_table_countries;

}  // namespace

constinit Seam<CountryNames> country_names_seam{nationality_table_countries};

const std::array<uint8_t, OLDEST_AGE - YOUNGEST_AGE + 1> AGE_VALUE_FACTORS{4, 4, 5, 6, 6, 7, 8, 8, 9, 10, 10, 10, 9, 9,
                                                                           8, 8, 7, 7, 6, 6, 5, 3, 1, 1,  1,  1,  1};
const std::array<uint8_t, OLDEST_AGE - YOUNGEST_AGE + 1> AGE_CONTRACT_FACTORS{
    10, 9, 7, 6, 6, 4, 2, 2, 2, 4, 4, 4, 6, 8, 8, 8, 8, 8, 9, 10, 10, 10, 10, 10, 10, 10, 10};
const std::array<uint8_t, 101> RATING_VALUE_CURVE = make_rating_curve();

std::array<MoneyBand, MAX_DIVISIONS> value_bands{};
std::array<MoneyBand, MAX_DIVISIONS> wage_bands{};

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
        b.low = b.low / 100 * 108;
        b.high = b.high / 100 * 108;
    }
    for (MoneyBand& b : wage_bands) {
        b.low = b.low * 108 / 100;
        b.high = b.high * 108 / 100;
    }
}

int age_index(int age) { return std::clamp(age, YOUNGEST_AGE, OLDEST_AGE) - YOUNGEST_AGE; }

namespace {

// A player's form: fitness with a tenth of the morale, less 10, weighted by
// stamina. From the byte ranges it lies in -17..479, so form + 100 is always
// positive.
int form_of(const Player& p) {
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
    return form >= 0 ? line_ratings_as<uint32_t>(p, form) : line_ratings_as<int32_t>(p, form);
}

}  // namespace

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

namespace {

// The last line ratings of each player record, kept with the whole of what
// they were worked out from: the ten skills and the morale. A lookup gives
// them back only for exactly those bytes, so a slot cannot go stale and
// nothing needs to clear it. The key is held as two words: skills 1-8, and
// skills 9 and 10 with the morale and a mark that the slot is filled.
struct LineRatingsSlot {
    uint64_t first_skills;
    uint32_t rest;
    LineRatings lines;
};
static_assert(sizeof(Player::skills) == 10);

std::vector<LineRatingsSlot> line_ratings_slots;

constexpr uint32_t FILLED_SLOT = 1u << 24;

inline const LineRatings& remembered_lines(const Player& p, LineRatingsSlot& scratch) {
    uint64_t first_skills;
    std::memcpy(&first_skills, p.skills, sizeof first_skills);
    const uint32_t rest = static_cast<uint32_t>(p.skills[8]) | static_cast<uint32_t>(p.skills[9]) << 8 |
                          static_cast<uint32_t>(p.morale) << 16 | FILLED_SLOT;
    const int number = player_record_number(p);
    LineRatingsSlot* slot = &scratch;
    if (number >= 0) {
        if (line_ratings_slots.empty()) line_ratings_slots.assign(PLAYERS, LineRatingsSlot{});
        slot = &line_ratings_slots[static_cast<std::size_t>(number)];
        if (slot->first_skills == first_skills && slot->rest == rest && memos_enabled()) return slot->lines;
    }
    slot->first_skills = first_skills;
    slot->rest = rest;
    slot->lines = compute_line_ratings(p);
    return slot->lines;
}

}  // namespace

LineRatings rate_lines(const Player& p) {
    LineRatingsSlot scratch;
    return remembered_lines(p, scratch);
}

namespace {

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

ValuationBasis valuation_basis(const Player& p, const ClubContext& ctx) {
    ValuationBasis b;
    b.d = static_cast<std::size_t>(ctx.division);
    b.row = static_cast<std::size_t>(table_row(ctx.division));
    b.age = static_cast<std::size_t>(age_index(p.age));

    LineRatingsSlot scratch;
    const LineRatings& lines = remembered_lines(p, scratch);
    b.best_line = lines.best_line;
    b.rating = lines.rating[static_cast<std::size_t>(lines.best_line)];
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

// The transfer value before a manager's asking price or purchase drift, as
// far as its contract step: the figure `value_at_contract` finishes.
int32_t value_before_contract(const ValuationBasis& b, const ClubContext& ctx) {
    const std::size_t d = b.d;
    const int32_t w = (value_bands[d].high - value_bands[d].low) / 1000 * (ctx.strength + 80) / 100;
    int32_t y = (AGE_VALUE_FACTORS[b.age] + 10) * w / 20 * b.rv / 100 *
                LINE_VALUE_FACTORS[static_cast<std::size_t>(b.best_line)] / 100;
    if (b.star) y = y * 15 / 10;
    if (b.exceptional) y = y * 13 / 10;
    return y + value_bands[d].low / 1000;
}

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
int32_t unrounded_wage_demand(const ValuationBasis& b, const Player& p, int32_t& basic) {
    int32_t q = (wage_bands[b.d].high - wage_bands[b.d].low) * AGE_VALUE_FACTORS[b.age] * b.rv / 1000;
    if (b.star) q = q * 13 / 10;
    if (b.exceptional) q = q * 13 / 10;
    q += wage_bands[b.d].low;
    basic = truncate_to_digits(q, 2);
    // In 64 bits: a wage near the top of its range (a loaded game may hold
    // one) would overflow the rise.
    if (basic <= p.wage && p.age < 33)
        q = static_cast<int32_t>(
            std::min<int64_t>(int64_t{120 - (p.age - 16) / 2} * p.wage / 100, std::numeric_limits<int32_t>::max()));
    return q;
}

// The last wage demand of each player record, kept with the whole of what it
// was worked out from: the ten skills and the morale through the line
// ratings, the age, the club context (the club number, the division it
// prices by and the club's strength), the wage and the division's wage band.
// Every other figure it uses is a constant table. A slot gives its figures
// back only for exactly that key, so it cannot go stale and nothing needs to
// clear it.
struct ValuationKey {
    uint64_t first_skills;  // skills 1-8
    uint32_t rest;          // skills 9 and 10, the morale and the age
    uint32_t club;          // club number, pricing division and strength
};

inline ValuationKey valuation_key(const Player& p, const ClubContext& ctx) {
    ValuationKey k;
    std::memcpy(&k.first_skills, p.skills, sizeof k.first_skills);
    uint16_t last_skills;
    std::memcpy(&last_skills, p.skills + 8, sizeof last_skills);
    k.rest = last_skills | static_cast<uint32_t>(p.morale) << 16 | static_cast<uint32_t>(p.age) << 24;
    k.club = static_cast<uint32_t>(static_cast<uint16_t>(p.club)) | static_cast<uint32_t>(ctx.division) << 16 |
             static_cast<uint32_t>(ctx.strength) << 24;
    return k;
}

// The transfer values of each player record by form, each kept with the
// whole of what it was worked out from. The line ratings read fitness,
// stamina and the morale only through the form, so the value reads the other
// eight skills, the form, the age, the club context (the club number, the
// division it prices by and the club's strength), the division's value band
// and the contract step; every other figure it uses is a constant table. The
// asking prices and purchase drift of a managed club are applied afresh on
// every valuation. A slot holds the figures of a few forms under one tag
// (the key but the form and the contract): a lookup whose tag differs
// empties every entry before it fills one, and an entry gives its figures
// back only for exactly its form. Each entry keeps the figure before the
// contract step (all the costly part) and the value finished at the last
// step it was asked for, which is given back only at that same step. So no
// figure can go stale and nothing needs to clear the slots. A player's
// fitness falls after a match and recovers, and his morale moves by a few
// points a week, so the same forms come back.
struct ValueTag {
    uint64_t skills;  // skills 1-8 with fitness's and stamina's bytes cleared
    uint32_t rest;    // skills 9 and 10, the age and a mark that the tag is set
    uint32_t club;    // club number, pricing division and strength
    MoneyBand band;
};
static_assert(sizeof(ValueTag) == 24);

constexpr uint64_t skill_byte(int k) { return uint64_t{0xff} << (8 * (k - 1)); }
constexpr uint64_t FORM_SKILL_BYTES = skill_byte(SKILL_FITNESS) | skill_byte(SKILL_STAMINA);
constexpr uint32_t VALUE_TAG_SET = 1u << 24;

inline ValueTag value_tag(const Player& p, const ClubContext& ctx) {
    ValueTag t;
    std::memcpy(&t.skills, p.skills, sizeof t.skills);
    t.skills &= ~FORM_SKILL_BYTES;
    uint16_t last_skills;
    std::memcpy(&last_skills, p.skills + 8, sizeof last_skills);
    t.rest = last_skills | static_cast<uint32_t>(p.age) << 16 | VALUE_TAG_SET;
    t.club = static_cast<uint32_t>(static_cast<uint16_t>(p.club)) | static_cast<uint32_t>(ctx.division) << 16 |
             static_cast<uint32_t>(ctx.strength) << 24;
    t.band = value_bands[static_cast<std::size_t>(ctx.division)];
    return t;
}

// An entry is chosen by the form's last two bits. Forms lie in -17..479, so
// NO_FORM marks an empty entry.
constexpr int VALUE_FORMS = 4;
constexpr int16_t NO_FORM = INT16_MIN;

struct ValueSlot {
    ValueTag tag;  // all zero while the slot is empty: the set mark tells
    std::array<int16_t, VALUE_FORMS> forms;
    std::array<int16_t, VALUE_FORMS> steps;    // `contract_step` of `values`
    std::array<int32_t, VALUE_FORMS> figures;  // `value_before_contract`
    std::array<int32_t, VALUE_FORMS> values;   // `value_at_contract`
};
static_assert(sizeof(ValueSlot) == 72);

struct WageFigures {
    int32_t demand;     // rounded
    int32_t unrounded;  // `unrounded_wage_demand`
    int32_t basic;
    int32_t rating;
    int32_t best_line;
};

struct WageSlot {
    ValuationKey key;
    int32_t wage;
    MoneyBand band;
    uint32_t filled;  // 0 while the slot is empty
    WageFigures figures;
};
constexpr std::size_t WAGE_KEY_BYTES = offsetof(WageSlot, figures);
static_assert(WAGE_KEY_BYTES == sizeof(ValuationKey) + 2 * sizeof(int32_t) + sizeof(MoneyBand));

std::array<ValueSlot, PLAYERS> value_slots;
std::array<WageSlot, PLAYERS> wage_slots;

WageFigures work_out_wage_figures(const Player& p, const ClubContext& ctx) {
    const ValuationBasis b = valuation_basis(p, ctx);
    WageFigures f;
    f.unrounded = unrounded_wage_demand(b, p, f.basic);
    f.demand = truncate_to_digits(f.unrounded, 2);
    f.rating = b.rating;
    f.best_line = b.best_line;
    return f;
}

// Out of line: the remembered figures are the common case.
[[gnu::noinline]] int32_t fill_value_slot(ValueSlot& slot, const ValueTag& tag, int form, int step, const Player& p,
                                          const ClubContext& ctx) {
    if (std::memcmp(&slot.tag, &tag, sizeof tag) != 0) {
        slot.tag = tag;
        slot.forms.fill(NO_FORM);
    }
    const auto at = static_cast<std::size_t>(form & (VALUE_FORMS - 1));
    slot.forms[at] = static_cast<int16_t>(form);
    slot.steps[at] = static_cast<int16_t>(step);
    slot.figures[at] = value_before_contract(valuation_basis(p, ctx), ctx);
    slot.values[at] = value_at_contract(slot.figures[at], step, ctx.has_club);
    return slot.values[at];
}

[[gnu::noinline]] WageFigures fill_wage_slot(WageSlot& slot, WageSlot wanted, const Player& p, const ClubContext& ctx) {
    wanted.figures = work_out_wage_figures(p, ctx);
    slot = wanted;
    return wanted.figures;
}

// The transfer value before a manager's asking price or purchase drift, from
// the record's slot when it holds the figures.
inline int32_t remembered_transfer_value(const Player& p, const ClubContext& ctx, int number) {
    const int step = contract_step(p);
    if (number < 0) return value_at_contract(value_before_contract(valuation_basis(p, ctx), ctx), step, ctx.has_club);
    const ValueTag tag = value_tag(p, ctx);
    const int form = form_of(p);
    ValueSlot& slot = value_slots[static_cast<std::size_t>(number)];
    const auto at = static_cast<std::size_t>(form & (VALUE_FORMS - 1));
    if (slot.forms[at] != form || std::memcmp(&slot.tag, &tag, sizeof tag) != 0 || !memos_enabled())
        return fill_value_slot(slot, tag, form, step, p, ctx);
    if (slot.steps[at] != step) {
        slot.steps[at] = static_cast<int16_t>(step);
        slot.values[at] = value_at_contract(slot.figures[at], step, ctx.has_club);
    }
    return slot.values[at];
}

// The wage demand's figures, from the record's slot when its key is the same.
inline WageFigures remembered_wage_figures(const Player& p, const ClubContext& ctx, const ValuationKey& key,
                                           int number) {
    if (number < 0) return work_out_wage_figures(p, ctx);
    WageSlot wanted;
    wanted.key = key;
    wanted.wage = p.wage;
    wanted.band = wage_bands[static_cast<std::size_t>(ctx.division)];
    wanted.filled = 1;
    WageSlot& slot = wage_slots[static_cast<std::size_t>(number)];
    if (std::memcmp(&slot, &wanted, WAGE_KEY_BYTES) == 0 && memos_enabled()) return slot.figures;
    return fill_wage_slot(slot, wanted, p, ctx);
}

}  // namespace

int32_t value_player(PlayerValuation* out, const Player& p) {
    const ClubContext ctx = club_context(p);
    const int number = player_record_number(p);

    const int32_t value = remembered_transfer_value(p, ctx, number);
    int32_t computed = value;
    int32_t transfer = value;

    if (ctx.has_club) {
        const int manager = find_manager_of_club(ctx.club_index);
        const int slot = manager >= 0 ? squad_slot_of(ctx.club_index, number) : -1;
        if (slot >= 0) {
            const ManagerSlot& ms = manager_slots[static_cast<std::size_t>(manager)];
            const int weight = ms.signing_weight[slot];
            if (weight != 0) {
                const int bw = std::min(weight, 12);
                computed = transfer = truncate_to_digits(value / 12 * (12 - bw) + ms.purchase_fee[slot] / 12 * bw, 2);
            }
            if (ms.asking_prices[slot] != -1) transfer = ms.asking_prices[slot];
        }
    }
    if (p.club == 0) transfer = 0;
    if (!out) return transfer;

    const WageFigures wf = remembered_wage_figures(p, ctx, valuation_key(p, ctx), number);
    const int32_t q = wf.unrounded;
    const int32_t rating = wf.rating;
    out->wage_demand = wf.demand;
    out->wage_ceiling = truncate_to_digits(q * (rating / 7 + 90) / 100, 2);

    int32_t fee = std::max<int32_t>(value / 100 * (rating / 20 + 4), 100);
    const int k = (p.skill(SKILL_KEEPING) % 6 + AGE_CONTRACT_FACTORS[static_cast<std::size_t>(age_index(p.age))]) * 18;
    const auto& th = CONTRACT_YEAR_THRESHOLDS[static_cast<std::size_t>(table_row(ctx.division))];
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

namespace {

// The pay test last made, with the wage bands it was made from (the test
// reads them and constant tables alone). Its room is zero until the first
// test is made in it.
struct PayTestMemo {
    std::array<MoneyBand, MAX_DIVISIONS> made_from{};
    bool made = false;
    alignas(PaySettledTest) std::array<std::byte, sizeof(PaySettledTest)> test{};
};
static_assert(std::is_trivially_copyable_v<PaySettledTest> && std::is_trivially_destructible_v<PaySettledTest>);
PayTestMemo pay_test_memo;

}  // namespace

const PaySettledTest& pay_settled_test_of_bands() {
    static_assert(sizeof(MoneyBand) == 2 * sizeof(int32_t));
    PayTestMemo& m = pay_test_memo;
    if (!m.made || !memos_enabled() || std::memcmp(m.made_from.data(), wage_bands.data(), sizeof wage_bands) != 0) {
        new (m.test.data()) PaySettledTest();
        m.made_from = wage_bands;
        m.made = true;
    }
    return *std::launder(reinterpret_cast<const PaySettledTest*>(m.test.data()));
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

namespace {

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

// Each player record's last full-form figures, kept with the whole of what
// they were worked out from: the nine skills other than fitness, and the age.
// A lookup gives them back only for exactly those bytes, so a slot cannot go
// stale and nothing needs to clear it. The key is held as two words: skills
// 1-8 with fitness's byte cleared, and skills 9 and 10 with the age and a
// mark that the slot is filled.
struct FullFormSlot {
    uint64_t skills;
    uint32_t rest;
    FullFormFigures figures;
};
static_assert(sizeof(FullFormSlot) == 16);
std::array<FullFormSlot, PLAYERS> full_form_slots;

constexpr uint64_t FITNESS_BYTE = uint64_t{0xff} << (8 * (SKILL_FITNESS - 1));

inline FullFormFigures remembered_full_form_figures(const Player& p, int number) {
    uint64_t skills;
    std::memcpy(&skills, p.skills, sizeof skills);
    skills &= ~FITNESS_BYTE;
    uint16_t last_skills;
    std::memcpy(&last_skills, p.skills + 8, sizeof last_skills);
    const uint32_t rest = last_skills | static_cast<uint32_t>(p.age) << 16 | FILLED_SLOT;
    if (number < 0) return work_out_full_form_figures(p);
    FullFormSlot& slot = full_form_slots[static_cast<std::size_t>(number)];
    if (slot.skills != skills || slot.rest != rest || !memos_enabled()) {
        slot.skills = skills;
        slot.rest = rest;
        slot.figures = work_out_full_form_figures(p);
    }
    return slot.figures;
}

}  // namespace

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

void mark_division_averages_stale() {
    for (DivisionAverages& a : averages) a.keeping = -1;
}

namespace {

// Recomputes the averages held in slot `d` for `division`, and the
// assessment figures with them. Out of line: the averages are held for a
// whole pass, so the callers' check is what runs for nearly every player.
[[gnu::noinline]] void recompute_averages(int division, std::size_t d) {
    compute_averages(division, averages[d]);
    fill_assessment_marks(averages[d], assessment_marks[d]);
}

// The averages' slot of a division.
std::size_t averages_slot(int division) { return static_cast<std::size_t>(std::clamp(division, 0, MAX_DIVISIONS - 1)); }

}  // namespace

const DivisionAverages& division_averages(int division) {
    const std::size_t d = averages_slot(division);
    if (averages[d].keeping == -1) recompute_averages(division, d);
    return averages[d];
}

// ---- Description remarks ----

namespace {

constexpr int ATTRIBUTE_FLAGS = 17;
constexpr int RECORD_FLAGS = 27;

// The one skill each of attribute flags 0-12 depends on; flags from 13 on
// also read the main skill, the position or a second skill.
constexpr int FIRST_JOINT_ATTRIBUTE_FLAG = 13;
// Held as skill number - 1, the index of its byte and of its lane.
constexpr std::array<uint8_t, FIRST_JOINT_ATTRIBUTE_FLAG> ATTRIBUTE_FLAG_SKILLS = [] {
    constexpr int skills[FIRST_JOINT_ATTRIBUTE_FLAG] = {
        SKILL_PACE,         SKILL_PACE,        SKILL_FITNESS,     SKILL_STAMINA,      SKILL_STAMINA,
        SKILL_STAMINA,      SKILL_INSPIRATION, SKILL_INSPIRATION, SKILL_BALL_CONTROL, SKILL_BALL_CONTROL,
        SKILL_BALL_CONTROL, SKILL_THROWING,    SKILL_THROWING};
    std::array<uint8_t, FIRST_JOINT_ATTRIBUTE_FLAG> t{};
    for (std::size_t f = 0; f < t.size(); ++f) t[f] = static_cast<uint8_t>(skills[f] - 1);
    return t;
}();

// The flags a main skill (0-3) and a keeper's position rule out: a low
// tackling (13) is no remark for a defender or keeper, a low passing (14)
// for a midfielder, a low shooting (15) for an attacker or keeper.
constexpr std::array<std::array<uint32_t, 2>, 4> JOINT_ATTRIBUTE_EXCLUSIONS = [] {
    std::array<std::array<uint32_t, 2>, 4> t{};
    constexpr uint32_t TACKLING = 1u << 13, PASSING = 1u << 14, SHOOTING = 1u << 15;
    for (std::size_t m = 0; m < 4; ++m) {
        const uint32_t by_main = m == 1 ? TACKLING : m == 2 ? PASSING : m == 3 ? SHOOTING : 0;
        t[m] = {by_main, by_main | TACKLING | SHOOTING};
    }
    return t;
}();
// The record flag of a player bought for more than twice his value today.
constexpr int OVERPAID_FLAG = 23;

// The record flags of an age: 14 for 16-18, 15 for 19-20, 16 for 28-29, 17
// for 33-34 and 18 for 35-40, one bit each as in `RemarkFlags`. A table, so
// a whole record set takes them in one step.
constexpr int FIRST_AGE_FLAG = 14, LAST_AGE_FLAG = 18;
constexpr std::array<uint32_t, 256> AGE_RECORD_FLAGS = [] {
    struct AgeRange {
        int from, to;
    };
    constexpr AgeRange ranges[LAST_AGE_FLAG - FIRST_AGE_FLAG + 1] = {{16, 18}, {19, 20}, {28, 29}, {33, 34}, {35, 40}};
    std::array<uint32_t, 256> t{};
    for (int f = FIRST_AGE_FLAG; f <= LAST_AGE_FLAG; ++f)
        for (int age = ranges[f - FIRST_AGE_FLAG].from; age <= ranges[f - FIRST_AGE_FLAG].to; ++age)
            t[static_cast<std::size_t>(age)] |= 1u << f;
    return t;
}();

// The assessment figures of a division, its averages recomputed first when
// marked.
inline const AssessmentMarks& assessment_marks_for(int division) {
    const std::size_t d = averages_slot(division);
    if (averages[d].keeping == -1) recompute_averages(division, d);
    return assessment_marks[d];
}

SquadWageExtremes::Extremes squad_wage_extremes(int club) {
    SquadWageExtremes::Extremes e{INT32_MIN, INT32_MAX};
    if (club < 0 || club >= ALL_CLUBS) return e;
    const Club& c = clubs[static_cast<std::size_t>(club)];
    const std::span<const Player> table = players();
    const int size = std::min<int>(c.squad_size, SQUAD_MAX);
    for (int s = 0; s < size; ++s) {
        const int32_t w = table[static_cast<std::size_t>(c.squad[s])].wage;
        e.highest = std::max(e.highest, w);
        e.lowest = std::min(e.lowest, w);
    }
    return e;
}

// The second skill remark category of a player whose main skill is `m` and
// whose grade in it is `g`, or -1 when he has none: a defender, midfielder
// or attacker graded above fair whose next skill comes close to his main one.
// It is always a higher number than the main skill's category.
int second_category(int m, int g, int KP, int TA, int PS, int SH) {
    if (m == 0 || g >= 3) return -1;
    if (m == 1) {
        if (PS > KP && PS > SH && PS > TA * 3 / 4) return 2;
        if (SH > KP && SH > PS && SH > TA * 3 / 4) return 3;
        return -1;
    }
    if (m == 2) {
        if (SH > KP && SH > TA && SH > PS * 3 / 4) return 5;
        if (TA > KP && TA > SH && TA > PS * 3 / 4) return 6;
        return -1;
    }
    if (TA > KP && TA > PS && TA > SH * 3 / 4) return 8;
    if (PS > KP && PS > TA && PS > SH * 3 / 4) return 9;
    return -1;
}

// The skill remarks a player may be given: his main skill's category and
// perhaps one more, both at the grade of his main skill. The second is
// worked out only when asked for: a kept remark that is the first, the
// common case, needs nothing more.
class SkillRemarks {
public:
    SkillRemarks(const Player& p, int m, const AssessmentMarks& mk)
        : p_(p), m_(m), first_(mk.main_remark[static_cast<std::size_t>(m)][p.skill(m + 1)]) {}

    // The main skill's remark.
    int first() const { return first_; }
    // The other remark, or -1.
    int second() {
        if (second_ == UNKNOWN) {
            const int grade = first_ - 5 * MAIN_SKILL_CATEGORIES[static_cast<std::size_t>(m_)];
            // The skills are read only here: most kept remarks are the first.
            const int c = second_category(m_, grade, p_.skill(SKILL_KEEPING), p_.skill(SKILL_TACKLING),
                                          p_.skill(SKILL_PASSING), p_.skill(SKILL_SHOOTING));
            second_ = c >= 0 ? 5 * c + grade : -1;
        }
        return second_;
    }
    bool holds(int remark) { return remark == first() || remark == second(); }

private:
    static constexpr int UNKNOWN = -2;
    const Player& p_;
    int m_;
    int first_;
    int second_ = UNKNOWN;
};

// A set of remark flags by number, one bit each.
struct RemarkFlags {
    uint32_t bits = 0;
    void set(int flag) { bits |= 1u << flag; }
    bool operator[](int flag) const { return (bits >> flag & 1u) != 0; }
};

// The number of set bits, worked out in the register (without a popcount
// instruction the library call costs more).
int count_flags(uint32_t v) {
    v = v - ((v >> 1) & 0x5555'5555u);
    v = (v & 0x3333'3333u) + ((v >> 2) & 0x3333'3333u);
    v = (v + (v >> 4)) & 0x0f0f'0f0fu;
    return static_cast<int>(v * 0x0101'0101u >> 24);
}

// One of the set flags at random (the n-th in number order), or none. Out of
// line: an empty set, which draws nothing, is answered by `pick_any_flag`.
[[gnu::noinline]] uint8_t pick_flag(RemarkFlags flags) {
    const int n = count_flags(flags.bits);
    if (n == 0) return NO_REMARK;
    const int pos = random_below(n);
    uint32_t rest = flags.bits;
    for (int k = 0; k < pos; ++k) rest &= rest - 1;  // drops the lowest set flag
    const int flag = std::countr_zero(rest);
    if (random_below(pos + 40) == 1) return NO_REMARK;
    return static_cast<uint8_t>(flag);
}

// `pick_flag`, with an empty set answered where it is asked: four record
// draws in ten find no flag set.
inline uint8_t pick_any_flag(RemarkFlags flags) { return flags.bits == 0 ? NO_REMARK : pick_flag(flags); }

// The remark flags of one assessment, each flag its own test. A kept remark
// is checked by working out its flag alone; the whole set of a kind is worked
// out only when a remark of that kind is drawn. The tests are inlined so the
// whole sets come out as straight code.
class RemarkReading {
public:
    RemarkReading(const Player& p, const AssessmentMarks& mk, int main, const Club& club, int club_index,
                  SquadWageExtremes* extremes)
        : p_(p), mk_(mk), main_(main), club_(club), club_index_(club_index), extremes_(extremes) {}

    // Attribute flag `f`; false for a number outside 0..16. Flags 0-12
    // depend on one skill alone, so they are one look-up; 13-16 are read
    // from the whole set.
    [[gnu::always_inline]] bool attribute(int f) const {
        if (static_cast<unsigned>(f) >= static_cast<unsigned>(FIRST_JOINT_ATTRIBUTE_FLAG))
            return f < ATTRIBUTE_FLAGS && attribute_flags()[f];
        const std::size_t at = ATTRIBUTE_FLAG_SKILLS[static_cast<std::size_t>(f)];
        return (mk_.attribute_bits[at][p_.skills[at]] >> (f & 7) & 1u) != 0;
    }

    // Record flag `f`; false for a number no rule sets (11, 12, 24 and up).
    [[gnu::always_inline]] bool record(int f) {
        const Player& p = p_;
        // Each figure is read where a rule needs it, so checking one kept
        // flag reads only what that flag does.
        const auto apps = [&p] { return p.appearances[STAT_TOTAL] + p.sub_appearances[STAT_TOTAL]; };
        const auto goals = [&p] { return int{p.goals[STAT_TOTAL]}; };
        const auto assists = [&p] { return int{p.assists[STAT_TOTAL]}; };
        const auto matches = [this] { return int{club_.matches_played}; };
        // The wage and fee rules are for his own club's players.
        const auto own = [&p] { return p.loan_owner == -1; };
        switch (f) {
            case 0:
                return p.performance[STAT_TOTAL] > 65;
            case 1:
                return p.performance[STAT_TOTAL] < 35 && apps() > 0;
            case 2:
                return apps() > 5 && apps() < 2 * goals();
            case 3:
                return apps() > 5 && attacking() && apps() > 8 * goals() && goals() >= 1;
            case 4:
                return apps() > 5 && attacking() && goals() == 0;
            case 5:
                return apps() > 5 && 2 * assists() > apps();
            case 6:
                return apps() > 5 && attacking() && apps() > 8 * assists();
            case 7:
                return apps() > 5 && attacking() && assists() == 0 && p.position != POSITION_ATTACKER;
            case 8:
                return matches() > 5 && apps() > matches() * 3 / 4;
            case 9:
                return matches() > 5 && apps() < matches() / 4 && apps() != 0;
            case 10:
                return matches() > 5 && apps() == 0;
            case 13:
                return apps() > 5 && 4 * p.man_of_match[STAT_TOTAL] > apps();
            case 14:
            case 15:
            case 16:
            case 17:
            case 18:
                return (AGE_RECORD_FLAGS[p.age] >> f & 1u) != 0;
            // His own wage counts even when the squad list does not hold him.
            case 19:
                return own() && p.wage >= squad_wages().highest;
            case 20:
                return own() && p.wage <= squad_wages().lowest;
            case 21:
                return own() && p.contract_weeks > 0 && p.contract_weeks <= 4;
            case 22:
                return own() && p.contract_weeks <= 0;
            // Valuing him draws nothing and changes nothing, so it is done
            // only when this flag is read.
            case OVERPAID_FLAG:
                return own() && p.fee_paid > 0 && p.fee_paid / 2 > value_player(nullptr, p);
            default:
                return false;
        }
    }

    RemarkFlags attribute_flags() const {
        const uint32_t low = lane(SKILL_PACE) | lane(SKILL_FITNESS) | lane(SKILL_STAMINA) | lane(SKILL_INSPIRATION);
        const uint32_t passing = lane(SKILL_PASSING);
        const uint32_t high =
            lane(SKILL_BALL_CONTROL) | lane(SKILL_THROWING) | lane(SKILL_TACKLING) | passing | lane(SKILL_SHOOTING);
        // A high keeping with a low passing: both lanes hold bit 6.
        const uint32_t keeper_passing = lane(SKILL_KEEPING) & passing;
        const uint32_t all = low | high << 8 | keeper_passing << 10;
        const bool keeper = p_.position == POSITION_KEEPER;
        return {all & ~JOINT_ATTRIBUTE_EXCLUSIONS[static_cast<std::size_t>(main_)][keeper ? 1 : 0]};
    }
    RemarkFlags record_flags() {
        RemarkFlags flags =
            flags_where([this](int f) { return (f < FIRST_AGE_FLAG || f > LAST_AGE_FLAG) && record(f); },
                        std::make_index_sequence<RECORD_FLAGS>{});
        flags.bits |= AGE_RECORD_FLAGS[p_.age];
        return flags;
    }

private:
    template <typename Holds, std::size_t... F>
    [[gnu::always_inline]] static RemarkFlags flags_where(Holds&& holds, std::index_sequence<F...>) {
        RemarkFlags flags;
        ((holds(static_cast<int>(F)) ? flags.set(static_cast<int>(F)) : void()), ...);
        return flags;
    }
    // Skill `k`'s lane for the player's byte.
    [[gnu::always_inline]] uint32_t lane(int k) const {
        return mk_.attribute_bits[static_cast<std::size_t>(k - 1)][p_.skill(k)];
    }
    bool attacking() const {
        const Player& p = p_;
        return std::max(p.skill(SKILL_PASSING), p.skill(SKILL_SHOOTING)) >
               std::max(p.skill(SKILL_TACKLING), p.skill(SKILL_KEEPING));
    }
    // The squad's highest and lowest wage, looked up once per assessment.
    // Inline, so the reading stays in registers.
    [[gnu::always_inline]] const SquadWageExtremes::Extremes& squad_wages() {
        if (!squad_held_) {
            squad_ = extremes_ ? extremes_->of(club_index_) : squad_wage_extremes(club_index_);
            squad_held_ = true;
        }
        return squad_;
    }

    const Player& p_;
    const AssessmentMarks& mk_;
    int main_;
    const Club& club_;
    int club_index_;
    SquadWageExtremes* extremes_;
    SquadWageExtremes::Extremes squad_{};
    bool squad_held_ = false;
};

}  // namespace

SquadWageExtremes::Extremes SquadWageExtremes::work_out(int club) {
    if (club < 0 || club >= ALL_CLUBS) return squad_wage_extremes(club);
    const auto c = static_cast<std::size_t>(club);
    figures_[c] = squad_wage_extremes(club);
    held_[c] = true;
    return figures_[c];
}

void SquadWageExtremes::forget(int club) {
    if (club >= 0 && club < ALL_CLUBS) held_[static_cast<std::size_t>(club)] = false;
}

void assess_player_against_division(int index, SquadWageExtremes* extremes) {
    const std::span<Player> table = players();
    if (index < FIRST_REAL_PLAYER || static_cast<std::size_t>(index) >= table.size()) return;
    // The weekly pass starts at this record, so it marks the averages for
    // recomputing whether or not this player has a club.
    if (index == FIRST_REAL_PLAYER) mark_division_averages_stale();
    Player& p = table[static_cast<std::size_t>(index)];
    const ClubContext ctx = club_context(p);
    if (!ctx.has_club) return;
    const AssessmentMarks& mk = assessment_marks_for(ctx.division);
    const Club& club = clubs[static_cast<std::size_t>(ctx.club_index)];

    // Skill remarks with their grade.
    const int m = remembered_main_skill(p, static_cast<std::size_t>(index));
    SkillRemarks skill_remarks(p, m, mk);
    static_assert(ATTRIBUTE_FLAGS <= 32 && RECORD_FLAGS <= 32);
    RemarkReading flags(p, mk, m, club, ctx.club_index, extremes);

    // Keep the remarks that still hold, or all of none when the countdown ran out.
    uint8_t& skill_remark = p.assessment[0];
    uint8_t& attr_remark = p.assessment[1];
    uint8_t& rec_remark = p.assessment[2];
    if (static_cast<int8_t>(p.weeks_to_assessment) <= 0) {
        skill_remark = attr_remark = rec_remark = NO_REMARK;
        p.weeks_to_assessment = static_cast<uint8_t>(2 + random_below(8));
    } else {
        if (skill_remark != NO_REMARK && !skill_remarks.holds(skill_remark)) skill_remark = NO_REMARK;
        if (attr_remark != NO_REMARK && !flags.attribute(attr_remark)) attr_remark = NO_REMARK;
        if (rec_remark != NO_REMARK && !flags.record(rec_remark)) rec_remark = NO_REMARK;
    }
    if (skill_remark == NO_REMARK) {
        // The categories in number order: the main one, then the other.
        const int second = skill_remarks.second();
        const int n = second >= 0 ? 2 : 1;
        const int pick = random_below(n);
        skill_remark = static_cast<uint8_t>(pick == 0 ? skill_remarks.first() : second);
    }
    if (attr_remark == NO_REMARK) attr_remark = pick_any_flag(flags.attribute_flags());
    if (rec_remark == NO_REMARK) rec_remark = pick_any_flag(flags.record_flags());
}

// ---- Contentment and transfer wish ----

namespace {

// The player's role by squad slot: 0 keeper, 1 defence, 2 midfield, 3 the
// rest of the first eleven, -1 outside it or without a club.
int squad_role(const Player& p) {
    if (p.club <= 0 || p.club > ALL_CLUBS) return -1;
    const Club& c = clubs[static_cast<std::size_t>(p.club - 1)];
    const int slot = squad_slot_of(p.club - 1, player_record_number(p));
    if (slot < 0 || slot > 10) return -1;
    if (slot == 0) return 0;
    if (slot <= c.defenders) return 1;
    if (slot <= c.defenders + c.midfielders) return 2;
    return 3;
}

int club_matches(const Player& p) {
    if (p.club <= 0 || p.club > ALL_CLUBS) return 0;
    return clubs[static_cast<std::size_t>(p.club - 1)].matches_played;
}

}  // namespace

// His role (a walk of the squad list) is looked up only by the rules that
// read it.
uint8_t unhappy_contentment_reason(const Player& p) {
    const int g = DEMAND_OFFSETS[static_cast<std::size_t>(std::clamp(p.character / 2, 0, 9))];
    const int32_t demand = value_wage_demand(p).wage_demand;
    const int apps = p.appearances[STAT_TOTAL];
    const int matches = club_matches(p);
    if (int64_t{130 - g} * p.wage / 100 < demand) return UNHAPPY_UNDERPAID;  // 64 bits: any wage
    const int role = squad_role(p);
    if (apps * (5 - g / 10) < matches && role == -1) return UNHAPPY_DROPPED;
    if ((20 - g / 10) * apps / 10 < matches) return UNHAPPY_TOO_FEW_GAMES;
    if (p.position != role && p.morale < g / 2 + 35) return UNHAPPY_OUT_OF_POSITION;
    if (p.morale < g / 3 + 25) return UNHAPPY_GENERALLY;
    return CONTENT;
}

void assess_transfer_wish(Player& p) {
    const int a = p.personality / 16;
    if (p.club == 0 || p.club > ALL_CLUBS) {
        p.transfer_wish_reason = 8;
        p.contentment_reason = CONTENT;
        return;
    }
    if (p.club < 0) {
        p.transfer_wish_reason = a == 5 ? 9 : 0;
        p.contentment_reason = CONTENT;
        return;
    }
    const ClubContext ctx = club_context(p);
    const int d = ctx.division;
    const Club& club = clubs[static_cast<std::size_t>(ctx.club_index)];
    const int apps = p.appearances[STAT_TOTAL];
    const int matches = club.matches_played;
    const int KP = p.skill(SKILL_KEEPING), TA = p.skill(SKILL_TACKLING), PS = p.skill(SKILL_PASSING),
              SH = p.skill(SKILL_SHOOTING);
    const int half_character = p.character / 2;
    const bool restless = half_character == 18 || half_character == 19 || a < 10;
    uint8_t reason = 0;
    if (p.age > a / 3 + 32) {
        if (2 * apps < matches && matches > 3)
            reason = 5;
        else if (p.performance[STAT_TOTAL] < 45 && d < 2 && apps > 2)
            reason = a > 8 ? 3 : 6;
        else
            reason = 7;
    } else if (a > 1) {
        if (d == 0) {
            if ((KP > 93 || TA > 93 || PS > 93 || SH > 93) && a > 10 && p.age < 32) reason = 1;
        } else if (p.age < 20 && a > 13) {
            const DivisionAverages& avg = division_averages(d);
            if (KP > avg.keeping * 140 / 100 || TA > avg.tackling * 140 / 100 || PS > avg.passing * 140 / 100 ||
                SH > avg.shooting * 140 / 100)
                reason = 1;
        }
        if (reason == 0) {
            if (d > 1 && p.age < 20 && restless) reason = 3;
            const DivisionAverages& avg = division_averages(d);
            if (avg.wage * 90 / 100 > p.wage && restless && club.reputation < 18) reason = 4;
        }
    }
    p.transfer_wish_reason = reason;
    assess_contract_contentment(p);
}

// ---- Text ----

namespace {

constexpr int16_t SKILL_REMARK_MESSAGES[50] = {804, 806, 808, 810, 0,   812, 814, 817, 819, 821, 823, 825, 827,
                                               0,   0,   829, 831, 833, 0,   0,   835, 837, 839, 841, 843, 845,
                                               847, 849, 0,   0,   851, 853, 855, 0,   0,   857, 859, 861, 863,
                                               865, 867, 869, 871, 0,   0,   873, 875, 877, 0,   0};
constexpr RemarkMessage ATTRIBUTE_MESSAGES[17] = {{879, 6}, {885, 5}, {890, 6}, {896, 3}, {899, 3}, {902, 3},
                                                  {905, 5}, {910, 3}, {913, 3}, {916, 3}, {919, 3}, {922, 4},
                                                  {926, 3}, {929, 5}, {934, 5}, {939, 5}, {944, 3}};
constexpr RemarkMessage RECORD_MESSAGES[27] = {{947, 2}, {949, 2}, {951, 2}, {953, 1}, {954, 2}, {956, 2}, {958, 2},
                                               {960, 2}, {962, 2}, {964, 1}, {965, 2}, {967, 1}, {968, 2}, {970, 2},
                                               {972, 3}, {975, 2}, {977, 1}, {978, 3}, {981, 3}, {984, 1}, {985, 1},
                                               {986, 2}, {988, 2}, {990, 2}, {992, 2}, {994, 1}, {995, 3}};

constexpr std::string_view POSITION_PHRASES[4] = {"in goal", "in defence", "in midfield", "up front"};

std::string description_text;

GameTextFont& block_font() {
    static FixedWidthFont fallback;
    GameTextFont* f = game_text_block().font;
    return f ? *f : fallback;
}

// Draws wrapped lines one line step plus `gap` pixels apart.
void draw_wrapped(std::string& text, int x, int y, int width, int gap) {
    GameTextFont& font = block_font();
    wrap_game_text(std::span<char>(text.data(), text.size()), width, font);
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        font.draw_line(x, y, std::string_view(text).substr(start, end - start));
        y += font.line_step() + gap;
        start = end + 1;
    }
}

void append_message(int32_t number, std::initializer_list<GameTextArg> args) {
    const RenderedText r = render_game_text(0, 0, number, args);
    if (r.y == -1) return;
    description_text.append(r.text);
    description_text.push_back(' ');
}

}  // namespace

RemarkMessage skill_remark_message(int remark) {
    if (remark < 0 || remark >= 50 || SKILL_REMARK_MESSAGES[remark] == 0) return {0, 0};
    return {SKILL_REMARK_MESSAGES[remark], remark == 6 ? 3 : 2};
}

RemarkMessage attribute_remark_message(int flag) {
    if (flag < 0 || flag >= 17) return {0, 0};
    return ATTRIBUTE_MESSAGES[flag];
}

RemarkMessage record_remark_message(int flag) {
    if (flag < 0 || flag >= 27) return {0, 0};
    return RECORD_MESSAGES[flag];
}

std::string_view describe_player(const Player& p) {
    description_text.clear();
    GameTextBlock& block = game_text_block();
    const TextMode saved_mode = block.mode;
    block.mode = TextMode::ReturnText;

    const RemarkMessage skill = skill_remark_message(p.assessment[0] == NO_REMARK ? -1 : p.assessment[0]);
    if (skill.first != 0) append_message(skill.first + p.personality % skill.variants, {});
    const RemarkMessage attr = attribute_remark_message(p.assessment[1] == NO_REMARK ? -1 : p.assessment[1]);
    if (attr.first != 0) append_message(attr.first + p.personality % attr.variants, {});
    const RemarkMessage rec = record_remark_message(p.assessment[2] == NO_REMARK ? -1 : p.assessment[2]);
    if (rec.first != 0) {
        const int apps = p.appearances[STAT_TOTAL] + p.sub_appearances[STAT_TOTAL];
        int32_t number = rec.first + p.personality % rec.variants;
        const int matches = club_matches(p);
        if (rec.first == 962) number = apps >= matches ? 962 : 963;
        if (number == 952 || number == 953)
            append_message(number, {p.goals[STAT_TOTAL], apps});
        else if (number == 962 || number == 963)
            append_message(number, {matches - p.appearances[STAT_TOTAL]});
        else if (number == 964)
            append_message(number, {apps});
        else if (number == 970 || number == 971)
            append_message(number, {p.man_of_match[STAT_TOTAL]});
        else
            append_message(number, {});
    }
    block.mode = saved_mode;
    if (description_text.size() > DESCRIPTION_LIMIT) description_text.resize(DESCRIPTION_LIMIT);
    return description_text;
}

void draw_player_description(const Player& p, int left_x, int y, int right_x) {
    GameTextBlock& block = game_text_block();
    const int saved_width = block.wrap_width;
    block.wrap_width = right_x - left_x;
    std::string text(describe_player(p));
    block.wrap_width = saved_width;
    if (text.empty()) return;
    draw_wrapped(text, left_x, y, right_x - left_x, 2);
}

int draw_player_comment(const Player& p, int x, int y, int right_x) {
    GameTextBlock& block = game_text_block();
    const GameTextBlock saved = block;
    block.wrap_width = right_x - x;
    block.mode = TextMode::Left;
    int result;
    if (p.morale < 40 && p.club != 0) {
        static constexpr RemarkMessage ROWS[7] = {{998, 3},  {1001, 3}, {1004, 1}, {1005, 1},
                                                  {1006, 1}, {1007, 1}, {1008, 1}};
        const RemarkMessage row = ROWS[std::min<int>(p.contentment_reason, 6)];
        const int32_t number = row.first + p.personality % row.variants;
        if (number == 999)
            render_game_text(x, y, number, {p.club_index()});
        else if (number == 1008)
            render_game_text(x, y, number, {POSITION_PHRASES[p.position & 3]});
        else
            render_game_text(x, y, number, {});
        result = 0;
    } else {
        static constexpr RemarkMessage ROWS[10] = {{1009, 4}, {1013, 1}, {1014, 1}, {1015, 1}, {1016, 1},
                                                   {1017, 3}, {1020, 1}, {1021, 1}, {1022, 1}, {1023, 1}};
        const RemarkMessage row = ROWS[std::min<int>(p.transfer_wish_reason, 9)];
        const int32_t number = row.first + p.personality % row.variants;
        if (number == 1013) {
            const std::string name(country_names_seam->country_of(p.nationality));
            render_game_text(x, y, number, {std::string_view(name)});
        } else if (number == 1015) {
            render_game_text(x, y, number, {p.age > 33 ? 4 : 0});
        } else if (number == 1021) {
            render_game_text(x, y, number, {p.personality / 16 / 3 + 37});
        } else {
            render_game_text(x, y, number, {});
        }
        result = 1;
    }
    block = saved;
    return result;
}

void forget_valuation_memos() {
    std::vector<LineRatingsSlot>().swap(line_ratings_slots);
    // Cleared byte for byte, the records' padding too, as a fresh program
    // has them.
    std::memset(static_cast<void*>(value_slots.data()), 0, sizeof value_slots);
    std::memset(static_cast<void*>(wage_slots.data()), 0, sizeof wage_slots);
    std::memset(static_cast<void*>(full_form_slots.data()), 0, sizeof full_form_slots);
    std::memset(main_skill_slots.data(), 0, sizeof main_skill_slots);
    // The assessment's attribute lanes, kept by the marks they were filled
    // from; the rest of the marks are made with the averages.
    std::memset(static_cast<void*>(assessment_marks.data()), 0, sizeof assessment_marks);
    std::memset(static_cast<void*>(&pay_test_memo), 0, sizeof pay_test_memo);
}

void add_valuation_memo_bytes(StateBytes& out) {
    const auto lines = std::as_bytes(std::span(line_ratings_slots));
    out.insert(out.end(), lines.begin(), lines.end());
    add_state_bytes(out, value_slots);
    add_state_bytes(out, wage_slots);
    add_state_bytes(out, full_form_slots);
    add_state_bytes(out, main_skill_slots);
    add_state_bytes(out, assessment_marks);
    add_state_bytes(out, pay_test_memo);
}

void add_valuation_state(StateBytes& out) {
    add_state_bytes(out, value_bands);
    add_state_bytes(out, wage_bands);
    add_state_bytes(out, averages);
}

}  // namespace vlm2
