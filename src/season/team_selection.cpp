// Line ratings and the automatic line-up of computer clubs.
#include "season/team_selection.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "season/calendar.h"
#include "season/club_records.h"
#include "season/ledger.h"

namespace vlm2 {

namespace {

struct EffectiveSkills {
    int kp, ta, ps, sh, pc, th, bc, in;
};

EffectiveSkills effective_skills(const SkillBytes& skills) {
    const auto skill = [&skills](int k) { return static_cast<int>(skills[static_cast<std::size_t>(k - 1)]); };
    const int f = (skill(SKILL_STAMINA) + 100) * skill(SKILL_FITNESS) / 200;
    const auto low = [f](int value) { return value * f / 100; };
    const auto high = [f](int value) { return value * (f + 100) / 200; };
    return EffectiveSkills{
        .kp = low(skill(SKILL_KEEPING)),
        .ta = low(skill(SKILL_TACKLING)),
        .ps = high(skill(SKILL_PASSING)),
        .sh = high(skill(SKILL_SHOOTING)),
        .pc = low(skill(SKILL_PACE)),
        .th = high(skill(SKILL_THROWING)),
        .bc = high(skill(SKILL_BALL_CONTROL)),
        .in = skill(SKILL_INSPIRATION),
    };
}

// A line's own skill counts 6/5 when no other of the three named is larger.
int main_skill(int own, int x, int y, int z) { return own >= std::max({x, y, z}) ? own * 6 / 5 : own; }

bool usable_player(int index) { return index >= 0 && index < static_cast<int>(players().size()); }

int rate_line(const EffectiveSkills& s, int line) {
    switch (line) {
        case LINE_GOALKEEPER:
            return (main_skill(s.kp, s.ta, s.ps, s.sh) + s.ps / 5 + s.bc / 8 + s.th / 4 + s.in / 15) * 100 / 163;
        case LINE_DEFENDER:
            return (main_skill(s.ta, s.kp, s.ps, s.sh) + s.ps / 5 + s.pc / 15 + s.th / 15 + s.bc / 10 + s.in / 15) *
                   100 / 148;
        case LINE_MIDFIELDER:
            return (main_skill(s.ps, s.ta, s.kp, s.sh) + s.sh / 4 + s.pc / 8 + s.ta / 6 + s.bc / 4 + s.in / 10) * 100 /
                   188;
        case LINE_ATTACKER:
            return (main_skill(s.sh, s.ta, s.ps, s.kp) + s.ps / 5 + s.pc / 7 + s.bc / 4 + s.in / 6) * 100 / 175;
        default:
            return s.ta + s.ps + s.sh + s.pc / 2 + s.bc / 2 + s.th / 4 + s.in / 6;
    }
}

// Each record's line ratings with the ten skill bytes they came from, all
// that `effective_skills` reads: the line-ups of a fixture day rate every
// squad player, and most skills have not moved since the last one. A slot
// answers only for exactly the bytes it holds, so it cannot go stale and
// nothing clears it.
struct RatingSlot {
    uint64_t skills_low = 0;   // skills 1..8 as the record holds them
    uint16_t skills_high = 0;  // skills 9 and 10
    bool filled = false;
    LineRatingSet ratings{};
};
std::array<RatingSlot, PLAYERS> rating_slots;

// The ten skill bytes of a record as two words.
struct SkillWords {
    uint64_t low;
    uint16_t high;
};
SkillWords skill_words(const Player& player) {
    static_assert(sizeof(player.skills) == SKILL_COUNT);
    SkillWords w;
    std::memcpy(&w.low, player.skills, 8);
    std::memcpy(&w.high, player.skills + 8, 2);
    return w;
}

void rate_into_slot(RatingSlot& slot, const Player& player, SkillWords w) {
    SkillBytes skills;
    std::memcpy(skills.data(), player.skills, skills.size());
    slot.ratings = line_ratings_of_skills(skills);
    slot.skills_low = w.low;
    slot.skills_high = w.high;
    slot.filled = true;
}

// The ratings of the player at record `index` of the table (inline: the
// line-ups look up every squad player).
inline const LineRatingSet& record_line_ratings(const Player& player, std::size_t index) {
    const SkillWords w = skill_words(player);
    RatingSlot& slot = rating_slots[index];
    if (!slot.filled || slot.skills_low != w.low || slot.skills_high != w.high) rate_into_slot(slot, player, w);
    return slot.ratings;
}

// Where a line's rating lies in a LineRatingSet: any line outside 0..3 is
// the all-round one.
std::size_t line_slot(int line) {
    return static_cast<std::size_t>(line >= LINE_GOALKEEPER && line <= LINE_ATTACKER ? line : LINE_ALL_ROUND);
}

// Lanes of a row of pick values: one per squad place, padded to a whole
// number of vector registers.
constexpr int PICK_LANES = 32;
static_assert(SQUAD_MAX <= PICK_LANES);
// Marks a lane with nobody in it (past the squad, or picked already): below
// every value a player can have.
constexpr int16_t NO_CANDIDATE = INT16_MIN;

// The values `pick_best_for_line` compares, a row per line in squad list
// order: the line rating, -2 for a ban, -1 for an injury or poor fitness (the
// injury test last). A rating of skills of at most 255 stays below 4,000, so
// 16 bits hold every value as it is.
struct PickRows {
    alignas(16) std::array<std::array<int16_t, PICK_LANES>, LINE_COUNT> row;
};

// Fills lane `lane` of every row with the values of the player at record
// `index`.
void fill_pick_lane(PickRows& rows, int lane, int index) {
    const std::size_t at = static_cast<std::size_t>(lane);
    const auto fill = [&rows, at](int value) {
        for (auto& row : rows.row) row[at] = static_cast<int16_t>(value);
    };
    if (!usable_player(index)) {
        fill(RATING_BANNED);
        return;
    }
    const Player& p = players()[index];
    // The injury test last: an injured or unfit player is marked unfit even
    // when he is banned too. Neither needs his ratings.
    if (p.injury_length > 0 || p.skill(SKILL_FITNESS) < MIN_FITNESS) {
        fill(RATING_UNFIT);
        return;
    }
    if (p.matches_banned > 0) {
        fill(RATING_BANNED);
        return;
    }
    const LineRatingSet& values = record_line_ratings(p, static_cast<std::size_t>(index));
    for (std::size_t l = 0; l < LINE_COUNT; ++l) rows.row[l][at] = static_cast<int16_t>(values[l]);
}

// The lane of the first largest value of a row above -1, or `first` (the
// first lane still unpicked) when every value left is -1 or below: what
// `pick_best_for_line` takes from the entries from `first` on, given that
// the lanes before `first` and past the squad hold NO_CANDIDATE.
int first_best_lane(const std::array<int16_t, PICK_LANES>& row, int first) {
    int16_t top = NO_CANDIDATE;
    for (const int16_t value : row) top = std::max(top, value);
    if (top < 0) return first;
    int lane = first;
    while (row[static_cast<std::size_t>(lane)] != top) ++lane;
    return lane;
}

// What one listed player's values are worked out from: his ten skills (his
// fitness among them) and whether he is banned or injured, or that the
// entry names no record.
struct PickInputs {
    uint64_t skills_low;
    uint64_t rest;  // skills 9 and 10, then the marks
};
PickInputs pick_inputs(int index) {
    if (!usable_player(index)) return {0, uint64_t{1} << 16};
    const Player& p = players()[index];
    const SkillWords w = skill_words(p);
    const uint64_t marks = (p.matches_banned > 0 ? 2u : 0u) | (p.injury_length > 0 ? 4u : 0u);
    return {w.low, w.high | marks << 16};
}

// A club's last automatic line-up and everything it was picked from.
struct PickedTeam {
    bool filled = false;
    int size = 0;
    uint8_t defenders = 0, midfielders = 0, attackers = 0;
    std::array<int16_t, SQUAD_MAX> squad{};  // the list it was picked from, in its order
    std::array<PickInputs, SQUAD_MAX> inputs{};
    std::array<int16_t, SQUAD_MAX> picked{};
};

// One line's value of `pick_values`.
int pick_value(int index, int line) {
    if (!usable_player(index)) return RATING_BANNED;
    const Player& p = players()[index];
    int value = line_rating(p, line);
    if (p.matches_banned > 0) value = RATING_BANNED;
    if (p.injury_length > 0 || p.skill(SKILL_FITNESS) < MIN_FITNESS) value = RATING_UNFIT;
    return value;
}

}  // namespace

int line_rating(const Player& player, int line) { return line_ratings(player)[line_slot(line)]; }

LineRatingSet line_ratings(const Player& player) {
    const int index = player_record_number(player);
    if (index >= 0 && index < PLAYERS) return record_line_ratings(player, static_cast<std::size_t>(index));
    SkillBytes skills;  // a copy held elsewhere: rated afresh
    std::memcpy(skills.data(), player.skills, skills.size());
    return line_ratings_of_skills(skills);
}

LineRatingSet line_ratings_of_skills(const SkillBytes& skills) {
    // Worked out afresh each time: a handful of multiplications costs less
    // than a table lookup that misses the cache.
    const EffectiveSkills s = effective_skills(skills);
    LineRatingSet r;
    for (int line = 0; line < LINE_COUNT; ++line) r[static_cast<std::size_t>(line)] = rate_line(s, line);
    return r;
}

void pick_best_for_line(std::span<int32_t> candidates, int line) {
    if (candidates.size() <= 1) return;
    std::size_t best = 0;
    int best_value = -1;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const int value = pick_value(candidates[i], line);
        if (value > best_value) {
            best_value = value;
            best = i;
        }
    }
    std::swap(candidates[0], candidates[best]);
}

int rate_player_for_line(int player, int line, bool include_unplayed) {
    if (!usable_player(player)) return RATING_NOT_CONSIDERED;
    const Player& p = players()[player];
    if (p.matches_banned > 0 || p.injury_length > 0 || p.skill(SKILL_FITNESS) < MIN_FITNESS)
        return RATING_NOT_CONSIDERED;
    const int appearances = p.appearances[STAT_TOTAL];
    if (!include_unplayed && (appearances <= 0 || (appearances < 4 && calendar.day < 70))) return RATING_NOT_CONSIDERED;
    // Multiply before dividing: the performance scales the rating by
    // (performance + 50) per cent.
    int rating = line_rating(p, line) * (p.performance[STAT_TOTAL] + 50) / 100;
    if (line == LINE_ATTACKER) rating += 3 * p.goals[STAT_TOTAL];
    return rating;
}

void pick_computer_team(int club_index) {
    if (club_index < 0 || club_index >= ALL_CLUBS) return;
    Club& club = clubs[club_index];
    const int n = std::min<int>(club.squad_size, SQUAD_MAX);
    if (n == 0) return;

    // The line-up is a function of the squad list in its order, what each
    // listed player's values come from and the formation alone. Each club's
    // last one is kept with all of those, and given again when every one of
    // them is the same: on most fixture days nothing about a computer club's
    // squad has changed.
    static std::vector<PickedTeam> last_picked(ALL_CLUBS);
    PickedTeam& memo = last_picked[static_cast<std::size_t>(club_index)];
    std::array<PickInputs, SQUAD_MAX> inputs;
    uint64_t differs = 0;
    for (int i = 0; i < n; ++i) {
        const std::size_t at = static_cast<std::size_t>(i);
        inputs[at] = pick_inputs(club.squad[i]);
        differs |= (inputs[at].skills_low ^ memo.inputs[at].skills_low) | (inputs[at].rest ^ memo.inputs[at].rest);
    }
    const std::size_t list_bytes = sizeof(int16_t) * static_cast<std::size_t>(n);
    if (memo.filled && differs == 0 && memo.size == n && memo.defenders == club.defenders &&
        memo.midfielders == club.midfielders && memo.attackers == club.attackers &&
        std::memcmp(memo.squad.data(), club.squad, list_bytes) == 0) {
        std::memcpy(club.squad, memo.picked.data(), list_bytes);
        return;
    }
    memo.filled = true;
    memo.size = n;
    memo.defenders = club.defenders;
    memo.midfielders = club.midfielders;
    memo.attackers = club.attackers;
    std::memcpy(memo.squad.data(), club.squad, list_bytes);
    memo.inputs = inputs;

    // Candidates are picked into a working list: each pick brings the best of
    // the entries from `next` on to `next`, as `pick_best_for_line` does. The
    // values compared are worked out once per player: nothing they depend on
    // changes while the team is picked.
    std::array<int16_t, SQUAD_MAX> list{};
    PickRows values;
    for (auto& row : values.row) row.fill(NO_CANDIDATE);
    for (int i = 0; i < n; ++i) {
        list[static_cast<std::size_t>(i)] = club.squad[i];
        fill_pick_lane(values, i, club.squad[i]);
    }

    int next = 0;
    const auto pick = [&](int line) {
        const std::size_t at = static_cast<std::size_t>(next);
        const std::size_t best = static_cast<std::size_t>(first_best_lane(values.row[line_slot(line)], next));
        std::swap(list[at], list[best]);
        for (auto& row : values.row) {
            row[best] = row[at];
            row[at] = NO_CANDIDATE;
        }
        ++next;
        return list[at];
    };

    int lines[3] = {club.defenders, club.midfielders, club.attackers};
    if (lines[0] < 1 || lines[1] < 1 || lines[2] < 1 || lines[0] + lines[1] + lines[2] != 10) {
        lines[0] = 4;  // a formation record out of range: play 4-4-2
        lines[1] = 4;
        lines[2] = 2;
    }

    const int32_t keeper = pick(LINE_GOALKEEPER);
    std::array<std::array<int32_t, 10>, 3> by_line{};
    int picked[3] = {0, 0, 0};
    for (int chosen = 0; chosen < 10 && next < n;) {
        for (int l = 0; l < 3 && chosen < 10 && next < n; ++l) {
            if (picked[l] >= lines[l]) continue;
            by_line[l][picked[l]++] = pick(LINE_DEFENDER + l);
            ++chosen;
        }
    }

    // The eleven in slot order: keeper, then the k-th defender at 1 + k, the
    // k-th midfielder at 1 + D + k, the k-th attacker at 1 + D + M + k.
    std::array<int32_t, SQUAD_MAX> ordered{};
    int out = 0;
    ordered[out++] = keeper;
    for (int l = 0; l < 3; ++l)
        for (int k = 0; k < picked[l]; ++k) ordered[out++] = by_line[l][k];
    if (next < n) ordered[out++] = pick(LINE_GOALKEEPER);  // the reserve keeper
    while (next < n) ordered[out++] = pick(LINE_ALL_ROUND);
    for (int i = 0; i < n; ++i) club.squad[i] = static_cast<int16_t>(ordered[i]);
    std::memcpy(memo.picked.data(), club.squad, list_bytes);
}

void pick_computer_teams() {
    for (int c = 0; c < ALL_CLUBS; ++c)
        if (find_manager_of_club(c) < 0) pick_computer_team(c);
}

}  // namespace vlm2
