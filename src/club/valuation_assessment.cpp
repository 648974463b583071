// The division averages and the player assessments: each division's skill
// and wage averages, the marks a player's skills are graded by, and the
// skill, attribute and record remarks of his weekly assessment.
#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "club/valuation.h"
#include "club/valuation_internal.h"
#include "club/valuation_memos.h"
#include "common/memos.h"
#include "records/club_records.h"
#include "records/manager_slot.h"
#include "records/random.h"

namespace vlm2 {

using namespace valuation_detail;

namespace valuation_detail {

std::array<DivisionAverages, MAX_DIVISIONS> averages{};
std::array<AssessmentMarks, MAX_DIVISIONS> assessment_marks{};

}  // namespace valuation_detail

namespace {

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

}  // namespace

namespace valuation_detail {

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

}  // namespace valuation_detail

namespace {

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

}  // namespace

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

}  // namespace vlm2
