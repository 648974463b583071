// Line ratings and the automatic line-up of computer clubs.
#include "season/team_selection.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>
#include <utility>

#include "common/memos.h"
#include "records/calendar.h"
#include "records/club_records.h"
#include "records/ledger.h"
#include "records/speed_memos.h"
#include "season/line_rating_memos.h"

namespace vlm2 {

using namespace line_rating_detail;

namespace {

struct EffectiveSkills {
    int kp, ta, ps, sh, pc, th, bc, in;
};

EffectiveSkills effective_skills(const SkillBytes& skills, int f) {
    const auto skill = [&skills](int k) { return static_cast<int>(skills[static_cast<std::size_t>(k - 1)]); };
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

}  // namespace

LineRatingSet line_rating_detail::ratings_at_factor(const SkillBytes& skills, int f) {
    const EffectiveSkills s = effective_skills(skills, f);
    LineRatingSet r;
    for (int line = 0; line < LINE_COUNT; ++line) r[static_cast<std::size_t>(line)] = rate_line(s, line);
    return r;
}

namespace {

// The line of the best of the first four ratings (ties stay with the
// earlier line).
int best_of_first_four(const PackedRatings& r) {
    int best = LINE_GOALKEEPER;
    for (int line = LINE_DEFENDER; line <= LINE_ATTACKER; ++line)
        if (r[static_cast<std::size_t>(line)] > r[static_cast<std::size_t>(best)]) best = line;
    return best;
}

// Where a line's rating lies in a LineRatingSet: any line outside 0..3 is
// the all-round one.
std::size_t line_slot(int line) {
    return static_cast<std::size_t>(line >= LINE_GOALKEEPER && line <= LINE_ATTACKER ? line : LINE_ALL_ROUND);
}

// Lanes of a row of pick values: one per squad list entry, padded to a whole
// number of vector registers.
constexpr int PICK_LANES = 32;
static_assert(SQUAD_MAX <= PICK_LANES);
// Marks a lane with nobody in it (past the squad, or picked already): below
// every value a player can have.
constexpr int16_t NO_CANDIDATE = INT16_MIN;

// The values `pick_best_for_line` compares, a row per line: the line rating,
// -2 for a ban, -1 for an injury or poor fitness (the injury test last). A
// rating of skills of at most 255 stays below 4,000, so 16 bits hold every
// value as it is. Each listed player keeps the lane of his entry in the squad
// list throughout the pick; the working order of the list, which the picks'
// exchanges change and which settles ties, is kept apart as the lane at each
// place. So a pick moves no values: it marks the picked lane taken.
using PickRows = std::array<std::array<int16_t, PICK_LANES>, LINE_COUNT>;
// The first place not yet picked is kept apart, in a variable of the
// pick's own: the board's byte stores could otherwise alias it, and it would
// be read from memory again after each. The board holds the rows of the
// first picks (keeper and outfield lines); the rest are picked by all-round
// value from the kept row itself (`take_rest_by_all_round`).
constexpr int HEAD_ROWS = LINE_ALL_ROUND;
struct PickBoard {
    alignas(16) std::array<std::array<int16_t, PICK_LANES>, HEAD_ROWS> row;
    std::array<uint8_t, PICK_LANES> lane_at;  // the lane at each place of the working list
};

// Puts one value in lane `lane` of every row (written out: a loop of five is
// not unrolled, and the line-up fills and takes about forty lanes).
void fill_lane(PickRows& row, std::size_t lane, int16_t value) {
    row[0][lane] = value;
    row[1][lane] = value;
    row[2][lane] = value;
    row[3][lane] = value;
    row[4][lane] = value;
}
void fill_lane(PickBoard& board, std::size_t lane, int16_t value) {
    board.row[0][lane] = value;
    board.row[1][lane] = value;
    board.row[2][lane] = value;
    board.row[3][lane] = value;
}

// Fills lane `lane` of every row with the values of the listed entry `index`
// of `table`.
void fill_pick_lane(PickRows& row, std::size_t lane, std::span<const Player> table, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= table.size()) {
        fill_lane(row, lane, RATING_BANNED);
        return;
    }
    const Player& p = table[static_cast<std::size_t>(index)];
    // The injury test last: an injured or unfit player is marked unfit even
    // when he is banned too. Neither needs his ratings.
    if (p.injury_length > 0 || p.skill(SKILL_FITNESS) < MIN_FITNESS) {
        fill_lane(row, lane, RATING_UNFIT);
        return;
    }
    if (p.matches_banned > 0) {
        fill_lane(row, lane, RATING_BANNED);
        return;
    }
    const PackedRatings& values = record_line_ratings(p, static_cast<std::size_t>(index));
    row[0][lane] = values[0];
    row[1][lane] = values[1];
    row[2][lane] = values[2];
    row[3][lane] = values[3];
    row[4][lane] = values[4];
}

// The largest value of a row (a maximum over whole vector registers).
int16_t row_top(const std::array<int16_t, PICK_LANES>& row) {
    int16_t top = NO_CANDIDATE;
#pragma GCC unroll 4
    for (const int16_t value : row) top = std::max(top, value);
    return top;
}

// Picks for the line of row `slot` what `pick_best_for_line` takes from the
// working list's places from `next` on: the first largest value above -1,
// or the entry at `next` when every value left is -1 or below. The entry at
// `next` takes the picked one's place. Gives the picked lane and marks it
// taken in every row of the board.
[[gnu::always_inline]] inline std::size_t take_best(PickBoard& board, std::size_t& next, std::size_t slot) {
    auto& row = board.row[slot];
    const int16_t top = row_top(row);
    std::size_t place = next;
    // Taken lanes and those past the list hold NO_CANDIDATE, so a top of 0 or
    // more is some unpicked lane's, and the scan stops within the list.
    if (top >= 0)
        while (row[board.lane_at[place]] != top) ++place;
    const std::size_t lane = board.lane_at[place];
    board.lane_at[place] = board.lane_at[next++];
    fill_lane(board, lane, NO_CANDIDATE);
    return lane;
}

// Picks the places `next` to `n` - 1 of the working list `lane_at` in turn,
// each as `take_best` does by the all-round values `all_round` (by lane),
// and gives each place's slot its lane. The places from `next` on hold the
// lanes not yet picked, so each place keeps the largest value from it to
// the end of the list: a turn reads the best value left there instead of
// taking a whole row's maximum, and needs no marks. An exchange changes
// what one place holds, so only the places up to it are worked out again;
// a turn whose first place holds the best value moves nothing.
template <typename Give>
[[gnu::always_inline]] inline void take_rest_by_all_round(std::array<uint8_t, PICK_LANES>& lane_at, std::size_t next,
                                                          std::size_t n,
                                                          const std::array<int16_t, PICK_LANES>& all_round,
                                                          const Give& give) {
    std::array<int16_t, PICK_LANES + 1> best_from;
    best_from[n] = NO_CANDIDATE;
    for (std::size_t place = n; place-- > next;)
        best_from[place] = std::max(all_round[lane_at[place]], best_from[place + 1]);
    for (; next < n; ++next) {
        const int16_t top = best_from[next];
        std::size_t place = next;
        if (top >= 0)
            while (all_round[lane_at[place]] != top) ++place;
        const std::size_t lane = lane_at[place];
        if (place != next) {
            lane_at[place] = lane_at[next];
            for (std::size_t p = place; p > next; --p) best_from[p] = std::max(all_round[lane_at[p]], best_from[p + 1]);
        }
        give(next, lane);
    }
}

// What one listed entry's values are worked out from, with the entry itself:
// the record's ten skills (his fitness among them), his injury and ban
// counts (the values read only whether each is above 0, so a changed count
// that stays above 0 picks afresh needlessly but never wrongly), or that
// the entry names no record.
struct PickInputs {
    uint64_t skills_low;   // skills 1..8
    uint16_t skills_high;  // skills 9 and 10
    uint8_t injury;
    uint8_t ban;
    int16_t entry;
    uint16_t no_record;  // 1 when the entry names no record (its other fields 0)
    bool operator==(const PickInputs&) const = default;
};
[[gnu::always_inline]] inline PickInputs pick_inputs(std::span<const Player> table, int16_t entry) {
    if (entry < 0 || static_cast<std::size_t>(entry) >= table.size()) return {0, 0, 0, 0, entry, 1};
    const Player& p = table[static_cast<std::size_t>(entry)];
    const SkillWords w = skill_words(p);
    return {w.low, w.high, p.injury_length, p.matches_banned, entry, 0};
}

// Stands for the record of a lane whose entry names none: its fields are
// those of such a lane's inputs, so the lane compares as unchanged (the
// entry itself is compared with the list as a whole).
const Player NO_RECORD{};

// A club's last automatic line-up, kept by lane: each lane holds one listed
// entry's inputs and the values worked out from them, and `order` gives the
// lane at each place of the line-up as given out. The next call compares the
// list as it stands place by place with the lanes of `order`: the list is
// usually that line-up, and a lane whose inputs are the same keeps its values
// (the line-up after a match changes a few players' fitness, not the whole
// squad's). A place whose entry or inputs differ takes them into its lane. A
// new list length starts every lane afresh.
//
// The line-up is a function of the values in list order, the formation and
// the length alone. While none of them changes, what is known of picking
// again stands: `settled` marks that the line-up given out, picked again,
// gives itself back, and `back` that it gives the list it came from
// (`picked_from`), which in turn gave it: ties in the working order can
// make two lists pick each other, so each pick gives the other one back.
// A lane taking new inputs, a new length or formation clears both.
constexpr int HEAD_TURNS = 12;  // the keeper, ten outfield players, the reserve keeper
struct PickedTeam {
    bool filled = false;
    bool settled = false;
    bool back = false;
    int size = 0;
    uint8_t defenders = 0, midfielders = 0, attackers = 0;
    std::array<PickInputs, SQUAD_MAX> inputs{};    // by lane
    alignas(16) PickRows rows;                     // the values of those inputs by lane; NO_CANDIDATE past the list
    std::array<uint8_t, SQUAD_MAX> order{};        // the lane at each place of the line-up given out
    std::array<uint8_t, SQUAD_MAX> picked_from{};  // the lane at each place of the list it was picked from
    // The entries in list order (each that of the lane `order` gives it),
    // and the record each lane's entry names in the table at `table_data`
    // (`NO_RECORD` for none).
    std::array<int16_t, SQUAD_MAX> listed{};
    std::array<const Player*, SQUAD_MAX> record{};
    const Player* table_data = nullptr;
    // The row and slot of each of the first picks, laid out for the length
    // and formation above.
    int head_turns = 0;
    std::array<uint8_t, HEAD_TURNS> turn_row{};
    std::array<uint8_t, HEAD_TURNS> turn_slot{};
};
std::array<PickedTeam, ALL_CLUBS> last_picked;

// Whether a record's fields are still the ones in `in` (its entry aside).
[[gnu::always_inline]] inline bool same_record_inputs(const Player& p, const PickInputs& in) {
    const SkillWords w = skill_words(p);
    return w.low == in.skills_low && w.high == in.skills_high && p.injury_length == in.injury &&
           p.matches_banned == in.ban;
}

// The listed entry whose inputs lane `lane` holds.
int16_t lane_entry(const PickedTeam& memo, std::size_t lane) { return memo.inputs[lane].entry; }

// Lays out the first picks of a line-up for the length `n` and the
// formation: the keeper, then the outfield a line at a time in turn, a line
// leaving the turn once full, until ten are chosen or the list runs out
// (round r gives every line with more than r places one turn), then the
// reserve keeper. The eleven go in slot order: keeper, then the k-th
// defender at 1 + k, the k-th midfielder at 1 + D + k, the k-th attacker at
// 1 + D + M + k (D and M as picked). The reserve keeper goes to slot 11; the
// rest follow by their all-round value alone, each to the slot of its turn.
void lay_out_turns(PickedTeam& memo, int n, int defenders, int midfielders, int attackers) {
    int lines[3] = {defenders, midfielders, attackers};
    if (lines[0] < 1 || lines[1] < 1 || lines[2] < 1 || lines[0] + lines[1] + lines[2] != 10) {
        lines[0] = 4;  // a formation record out of range: play 4-4-2
        lines[1] = 4;
        lines[2] = 2;
    }
    const int outfield_turns = std::min(10, n - 1);
    memo.head_turns = std::min(n, HEAD_TURNS);
    memo.turn_row.fill(LINE_GOALKEEPER);
    memo.turn_slot.fill(0);
    int per_line[3] = {0, 0, 0};
    int turns = 0;
    for (int r = 0; turns < outfield_turns; ++r) {
        for (int l = 0; l < 3 && turns < outfield_turns; ++l) {
            if (r >= lines[l]) continue;
            memo.turn_row[static_cast<std::size_t>(1 + turns++)] = static_cast<uint8_t>(LINE_DEFENDER + l);
            ++per_line[l];
        }
    }
    int slot_of_line[3] = {1, 1 + per_line[0], 1 + per_line[0] + per_line[1]};
    for (int t = 1; t <= turns; ++t) {
        const int l = memo.turn_row[static_cast<std::size_t>(t)] - LINE_DEFENDER;
        memo.turn_slot[static_cast<std::size_t>(t)] = static_cast<uint8_t>(slot_of_line[l]++);
    }
    if (memo.head_turns > 1 + turns)
        memo.turn_slot[static_cast<std::size_t>(1 + turns)] = static_cast<uint8_t>(1 + turns);
}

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
    if (index >= 0 && index < PLAYERS) return unpacked(record_line_ratings(player, static_cast<std::size_t>(index)));
    SkillBytes skills;  // a copy held elsewhere: rated afresh
    std::memcpy(skills.data(), player.skills, skills.size());
    return line_ratings_of_skills(skills);
}

LineRatingSet line_ratings_of_skills(const SkillBytes& skills) {
    return ratings_at_factor(skills, fitness_factor(skills));
}

LineRatingSet record_line_ratings_of_skills(std::size_t record, const SkillBytes& skills) {
    if (record >= factor_ratings.size()) return line_ratings_of_skills(skills);
    return unpacked(factor_ratings_of(record, skills));
}

int record_best_line_of_skills(std::size_t record, const SkillBytes& skills) {
    // Read in place from the record's kept entry, not copied out first.
    if (record < factor_ratings.size()) return best_of_first_four(factor_ratings_of(record, skills));
    return best_of_first_four(packed(line_ratings_of_skills(skills)));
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
    const std::span<const Player> table = players();

    PickedTeam& memo = last_picked[static_cast<std::size_t>(club_index)];
    if (!memos_enabled()) memo.filled = false;  // picked afresh from the list
    const bool same_length = memo.filled && memo.size == n;
    const bool same_formation =
        memo.defenders == club.defenders && memo.midfielders == club.midfielders && memo.attackers == club.attackers;
    const std::size_t list_bytes = sizeof(int16_t) * static_cast<std::size_t>(n);
    bool same_values = same_length;
    if (same_length && memo.table_data == table.data() &&
        std::memcmp(club.squad, memo.listed.data(), list_bytes) == 0) {
        // Every entry is where it was, so each lane's record is the one its
        // entry names: the lanes are compared in their own order, with the
        // records' fields alone. The changed lanes are marked first and
        // refilled after, so that the compare loop makes no call.
        static_assert(SQUAD_MAX <= 32);
        uint32_t changed = 0;
        for (std::size_t lane = 0; lane < static_cast<std::size_t>(n); ++lane)
            if (!same_record_inputs(*memo.record[lane], memo.inputs[lane])) changed |= uint32_t{1} << lane;
        if (changed != 0) same_values = false;
        for (; changed != 0; changed &= changed - 1) {
            const std::size_t lane = static_cast<std::size_t>(std::countr_zero(changed));
            const int16_t entry = lane_entry(memo, lane);
            memo.inputs[lane] = pick_inputs(table, entry);
            fill_pick_lane(memo.rows, lane, table, entry);
        }
    } else {
        if (!same_length) {
            for (auto& row : memo.rows) row.fill(NO_CANDIDATE);
            for (int i = 0; i < n; ++i) memo.order[static_cast<std::size_t>(i)] = static_cast<uint8_t>(i);
        }
        for (int i = 0; i < n; ++i) {
            const std::size_t lane = memo.order[static_cast<std::size_t>(i)];
            const int16_t entry = club.squad[i];
            memo.record[lane] = usable_player(entry) ? &table[static_cast<std::size_t>(entry)] : &NO_RECORD;
            const PickInputs now = pick_inputs(table, entry);
            if (same_length && now == memo.inputs[lane]) continue;
            memo.inputs[lane] = now;
            fill_pick_lane(memo.rows, lane, table, entry);
            same_values = false;
        }
        memo.table_data = table.data();
        std::memcpy(memo.listed.data(), club.squad, list_bytes);
    }
    // The list is the line-up given out, every value as it was then.
    const bool as_given = same_values && same_formation;
    if (as_given && memo.settled) return;
    if (as_given && memo.back) {
        // The list it came from, given back; that list in turn gives this one.
        std::swap(memo.order, memo.picked_from);
        for (int i = 0; i < n; ++i) club.squad[i] = lane_entry(memo, memo.order[static_cast<std::size_t>(i)]);
        std::memcpy(memo.listed.data(), club.squad, list_bytes);
        return;
    }
    memo.back = false;
    if (!same_length || !same_formation) {
        memo.filled = true;
        memo.size = n;
        memo.defenders = club.defenders;
        memo.midfielders = club.midfielders;
        memo.attackers = club.attackers;
        lay_out_turns(memo, n, club.defenders, club.midfielders, club.attackers);
    }
    const int head_turns = memo.head_turns;
    const auto& turn_row = memo.turn_row;
    const auto& turn_slot = memo.turn_slot;

    PickBoard board;
    std::memcpy(board.lane_at.data(), memo.order.data(), sizeof memo.order);
    std::size_t next = 0;
    int first_turn = 0;
    if (as_given) {
        // Picking again from the line-up given out, with the same values: up
        // to the turn where the two picks part, each turn has the same
        // players left as then, so its best value is the one of the player
        // given its slot then, and only the working order can make another
        // holder of that value come first. Each turn is checked with that
        // value alone. Once the head agrees, the rest is the line-up's own
        // tail: its places were never moved, and each turn's place `next`
        // holds the player given it then, who has the turn's best value (or
        // is taken as the first entry when all are below 0).
        for (; first_turn < head_turns; ++first_turn) {
            const std::size_t t = static_cast<std::size_t>(first_turn);
            const auto& row = memo.rows[turn_row[t]];
            const std::size_t given = memo.order[turn_slot[t]];
            const int16_t top = row[given];
            std::size_t place = next;
            if (top >= 0)
                while (row[board.lane_at[place]] != top) ++place;
            if (board.lane_at[place] != given) break;
            // An exchange, so that the places before `next` hold the lanes
            // picked (marked taken below if the picks part).
            board.lane_at[place] = board.lane_at[next];
            board.lane_at[next++] = static_cast<uint8_t>(given);
        }
        if (first_turn == head_turns) {
            memo.settled = true;
            return;
        }
    }
    // From here on the picks take the whole rows, with the lanes picked so
    // far taken.
    std::memcpy(board.row.data(), memo.rows.data(), sizeof board.row);
    for (std::size_t place = 0; place < next; ++place) fill_lane(board, board.lane_at[place], NO_CANDIDATE);

    // The list keeps its entries past the squad as they are, and so do the
    // slots of the turns that agreed above.
    std::array<int16_t, SQUAD_MAX> ordered;
    std::memcpy(ordered.data(), club.squad, sizeof club.squad);
    std::array<uint8_t, SQUAD_MAX> order = memo.order;
    const auto give = [&](std::size_t slot, std::size_t lane) {
        ordered[slot] = lane_entry(memo, lane);
        order[slot] = static_cast<uint8_t>(lane);
    };
    for (int t = first_turn; t < head_turns; ++t)
        give(turn_slot[static_cast<std::size_t>(t)], take_best(board, next, turn_row[static_cast<std::size_t>(t)]));
    // The rest by all-round value alone, each to the slot of its turn.
    take_rest_by_all_round(board.lane_at, next, static_cast<std::size_t>(n), memo.rows[LINE_ALL_ROUND], give);
    memo.settled = std::memcmp(order.data(), memo.order.data(), static_cast<std::size_t>(n)) == 0;
    // Picked again from the line-up it gave out, it gave the list before
    // that one: the two give each other.
    memo.back = as_given && std::memcmp(order.data(), memo.picked_from.data(), static_cast<std::size_t>(n)) == 0;
    memo.picked_from = memo.order;
    memo.order = order;
    std::memcpy(club.squad, ordered.data(), sizeof club.squad);
    std::memcpy(memo.listed.data(), ordered.data(), list_bytes);
}

void forget_last_pick_memos() {
    // Cleared byte for byte, the records' padding too, as a fresh program
    // has them.
    static_assert(std::is_trivially_copyable_v<PickedTeam>);
    std::memset(static_cast<void*>(last_picked.data()), 0, sizeof last_picked);
}

void add_last_pick_memo_bytes(StateBytes& out) { add_state_bytes(out, last_picked); }

void pick_computer_teams() {
    for (int c = 0; c < ALL_CLUBS; ++c)
        if (find_manager_of_club(c) < 0) pick_computer_team(c);
}

}  // namespace vlm2
