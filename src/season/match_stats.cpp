// Match statistics, ratings and discipline.
#include "season/match_stats.h"

#include <algorithm>
#include <cstring>

#include "match/engine/match_state.h"
#include "records/calendar.h"
#include "records/club_records.h"
#include "records/ledger.h"
#include "records/random.h"
#include "season/cups.h"

namespace vlm2 {

int32_t today_competition_column = 0;
std::array<MatchRecord, ALL_CLUBS> today_match_records{};
std::array<SuspensionList, MANAGER_SLOTS> suspension_lists{};

// The reciprocal of each count d from 2 up, rounded up: ceil(2^32 / d).
// For x = q d + r (0 <= r < d) and c d = 2^32 + e (0 <= e < d),
// x c / 2^32 = q + (r + x e / 2^32) / d, so (x c) >> 32 is q whenever
// x e < 2^32; with x <= 255 d that holds for every d up to 4096
// (255 x 4096 x 4095 < 2^32). Entries 0 and 1 are not used.
namespace {
static_assert(COUNT_RECIPROCALS <= 4096, "the reciprocals are exact for counts up to 4096");
constexpr std::array<uint32_t, COUNT_RECIPROCALS + 1> COUNT_RECIPROCAL = [] {
    std::array<uint32_t, COUNT_RECIPROCALS + 1> c{};
    for (uint32_t d = 2; d <= COUNT_RECIPROCALS; ++d) c[d] = static_cast<uint32_t>(((uint64_t{1} << 32) + d - 1) / d);
    return c;
}();

constexpr uint32_t PLAYER_BITS = 0x1FFF;
constexpr int INJURED_SHIFT = 13, CARD_SHIFT = 14, GOALS_SHIFT = 16, RATING_SHIFT = 19, ASSISTS_SHIFT = 27;

uint8_t to_byte(int32_t v) { return static_cast<uint8_t>(std::clamp<int32_t>(v, 0, 255)); }

bool is_friendly_day() { return day_type_of(calendar.day) == DayType::Friendly; }

bool valid_player(int p) { return p >= 0 && p < static_cast<int>(players().size()); }

static_assert(PLAYERS - 1 <= static_cast<int>(PLAYER_BITS), "a record entry holds every player number");

// The record slots (0..13) of one match's two clubs, looked up by player:
// for each side the first of the club's first MATCH_RECORD_SLOTS squad places
// that holds him, as a search of the squad list from the front finds it. The
// marks are put up when the match's records are written (with each entry's
// player number, in the same pass) and taken down again before they are done,
// so none is left from one match to the next; the squads do not change in
// between, so the marks are taken down from the squads themselves.
class RecordSlots {
public:
    RecordSlots(int home, int away, MatchRecord* const records[2]) {
        const int club_of_side[2] = {home, away};
        // Read once: the stores below are bytes, which could alias the table pointer.
        const bool table = !players().empty();
        for (int side = 0; side < 2; ++side) {
            const Club& c = clubs[club_of_side[side]];
            const int16_t* squad = c.squad;
            squad_[side] = squad;
            count_[side] = std::min<int>(c.squad_size, MATCH_RECORD_SLOTS);
            uint32_t* entries = records[side]->entries;
            // From the back, so that a player listed twice keeps his first slot.
            // A place past the squad, or without a valid player, keeps the 0
            // of the cleared record.
            for (int s = count_[side] - 1; s >= 0; --s) {
                const int player = squad[s];
                if (!markable(player)) continue;
                marks_[player][side] = static_cast<uint8_t>(s + 1);
                if (table) entries[s] = static_cast<uint32_t>(player);
            }
        }
    }
    ~RecordSlots() {
        for (int side = 0; side < 2; ++side) {
            // Read once: the byte stores could alias the members.
            const int16_t* squad = squad_[side];
            const int count = count_[side];
            for (int s = 0; s < count; ++s) {
                const int player = squad[s];
                if (markable(player)) marks_[player][side] = 0;
            }
        }
    }
    RecordSlots(const RecordSlots&) = delete;
    RecordSlots& operator=(const RecordSlots&) = delete;

    // The player's record slot in the side's club, or -1.
    int slot_of(int side, int player) const {
        if (player < 0) return -1;
        if (markable(player)) return marks_[player][side] - 1;
        // No player table entry (never a squad's player): searched for as it stands.
        for (int s = 0; s < count_[side]; ++s)
            if (squad_[side][s] == player) return s;
        return -1;
    }

    // The record of a rating entry's player: the home club's slot when he has
    // one, otherwise the away club's. Side -1 when neither has him.
    struct Place {
        int side;
        int slot;
    };
    Place place_of(int player) const {
        if (markable(player)) {
            // Both sides' marks of a player sit side by side.
            const std::array<uint8_t, 2> marks = marks_[player];
            if (marks[0] != 0) return {0, marks[0] - 1};
            if (marks[1] != 0) return {1, marks[1] - 1};
            return {-1, -1};
        }
        const int home_slot = slot_of(0, player);
        if (home_slot >= 0) return {0, home_slot};
        const int away_slot = slot_of(1, player);
        return {away_slot >= 0 ? 1 : -1, away_slot};
    }

private:
    static bool markable(int player) { return player >= 0 && player < PLAYERS; }

    // Slot + 1 of each player in each side, 0 for none: all 0 between matches.
    static std::array<std::array<uint8_t, 2>, PLAYERS> marks_;
    const int16_t* squad_[2] = {nullptr, nullptr};
    int count_[2] = {0, 0};
};

std::array<std::array<uint8_t, 2>, PLAYERS> RecordSlots::marks_{};

// The fields of a packed record entry changed in place, each held within its
// bits as a pack of the changed entry holds it.
void set_entry_rating(uint32_t& bits, int rating) {
    bits = (bits & ~(0xFFu << RATING_SHIFT)) | (static_cast<uint32_t>(std::clamp(rating, 0, 255)) << RATING_SHIFT);
}
void set_entry_card(uint32_t& bits, int card) {
    bits = (bits & ~(3u << CARD_SHIFT)) | (static_cast<uint32_t>(std::clamp(card, 0, 3)) << CARD_SHIFT);
}
void add_entry_goal(uint32_t& bits) {
    if (((bits >> GOALS_SHIFT) & 7u) != 7u) bits += 1u << GOALS_SHIFT;
}
void add_entry_assist(uint32_t& bits) {
    if (((bits >> ASSISTS_SHIFT) & 31u) != 31u) bits += 1u << ASSISTS_SHIFT;
}
void set_entry_injured(uint32_t& bits) { bits |= 1u << INJURED_SHIFT; }
int entry_rating(uint32_t bits) { return static_cast<int>((bits >> RATING_SHIFT) & 0xFFu); }
int entry_player(uint32_t bits) { return static_cast<int>(bits & PLAYER_BITS); }

void pay_win_bonus(int manager, int club) {
    if (manager < 0) return;
    const int setting = manager_slots[manager].win_bonus;
    if (setting == 0) return;
    const int rate = 20 * setting - 10;
    CurrentManagerScope scope(manager);
    const Club& c = clubs[club];
    const int n = std::min<int>(c.squad_size, MATCH_RECORD_SLOTS);
    for (int s = 0; s < n; ++s) {
        if (!valid_player(c.squad[s])) continue;
        pay_expense(players()[c.squad[s]].wage * rate / 100, EXPENSE_PLAYER_BONUSES);
    }
}

// Moves a report's lines one place down; line 0 is then written anew.
void shift_report(ScoutReport& r) {
    for (int i = SCOUT_REPORT_MATCHES - 1; i > 0; --i) {
        r.rating[i] = r.rating[i - 1];
        r.card[i] = r.card[i - 1];
        r.goals[i] = r.goals[i - 1];
        r.assists[i] = r.assists[i - 1];
        r.injured[i] = r.injured[i - 1];
        r.home_club[i] = r.home_club[i - 1];
        r.away_club[i] = r.away_club[i - 1];
        r.home_goals[i] = r.home_goals[i - 1];
        r.away_goals[i] = r.away_goals[i - 1];
        r.away_side[i] = r.away_side[i - 1];
        r.slot[i] = r.slot[i - 1];
    }
    if (r.count < SCOUT_REPORT_MATCHES) ++r.count;
}

int hired_scouts(const ManagerSlot& m) { return std::min<int>(m.scout_count, 3); }

// The first of the manager's hired scouts that watches the player, or -1.
int scout_watching(const ManagerSlot& m, int player) {
    for (int s = 0; s < hired_scouts(m); ++s)
        if (m.scout_targets[s] == player) return s;
    return -1;
}

// Whether one of the manager's hired scouts watches a player in either club's
// record slots. Only a player found there can have a rated entry, so a
// manager none of whose scouts does has no report line from this match.
bool watches_either_side(const ManagerSlot& m, const RecordSlots& slots) {
    for (int s = 0; s < hired_scouts(m); ++s) {
        const int target = m.scout_targets[s];
        if (slots.slot_of(0, target) >= 0 || slots.slot_of(1, target) >= 0) return true;
    }
    return false;
}

// The player of each of the 28 rating entries of the match state.
int player_of_rating_entry(int i, int home, int away) {
    if (i < MATCH_PLAYERS) return match_state.starting_players[i];
    const int side = i < MATCH_PLAYERS + BENCH_SLOTS ? 0 : 1;
    const int club = side == 0 ? home : away;
    const int slot = match_state.bench[side][(i - MATCH_PLAYERS) % BENCH_SLOTS];
    if (slot < 0 || slot >= clubs[club].squad_size) return -1;
    return clubs[club].squad[slot];
}

// The running performance of a player with n earlier appearances. Over
// n > 0 of them the mean of two bytes' weights is a byte again, and every
// term is at least 0: unsigned, with nothing to clamp.
inline void update_performance(Player& p, int column, int rating) {
    const int n = p.appearances[column] + p.sub_appearances[column] - 1;
    if (n > 0) {
        const unsigned un = static_cast<unsigned>(n);
        p.performance[column] =
            static_cast<uint8_t>(quotient_by_count(p.performance[column] * un + static_cast<unsigned>(rating), un + 1));
    } else {
        p.performance[column] = to_byte(p.performance[column] + rating);
    }
}

// The fitness a player who took part loses, random_below(17 - fitness / 7),
// for every fitness byte: the range's magnitude (below 256) and its inverse,
// so that the draw needs no division. The range is 0 for fitness 119..125,
// where nothing is drawn.
struct FitnessLossRange {
    uint32_t magnitude;
    uint64_t inverse;
};
constexpr std::array<FitnessLossRange, 256> FITNESS_LOSS_RANGE = [] {
    std::array<FitnessLossRange, 256> ranges{};
    for (int ft = 0; ft < 256; ++ft) {
        const int n = 17 - ft / 7;
        const uint32_t m = static_cast<uint32_t>(n < 0 ? -n : n);
        ranges[ft] = {m, m == 0 ? 0 : ~uint64_t{0} / m + 1};
    }
    return ranges;
}();

// The fitness loss of a player with fitness ft, as random_below(17 - ft / 7) draws it.
inline int draw_fitness_loss(uint8_t ft) {
    const FitnessLossRange& range = FITNESS_LOSS_RANGE[ft];
    if (range.magnitude == 0) return 0;
    return random_below_with_inverse(range.magnitude, range.inverse);
}

}  // namespace

uint32_t quotient_by_count(uint32_t x, uint32_t d) {
    if (d <= COUNT_RECIPROCALS) return static_cast<uint32_t>((uint64_t{x} * COUNT_RECIPROCAL[d]) >> 32);
    return x / d;
}

uint32_t pack_match_entry(const MatchRecordEntry& e) {
    uint32_t bits = static_cast<uint32_t>(std::clamp(e.player, 0, static_cast<int>(PLAYER_BITS)));
    bits |= (e.injured ? 1u : 0u) << INJURED_SHIFT;
    bits |= static_cast<uint32_t>(std::clamp(e.card, 0, 3)) << CARD_SHIFT;
    bits |= static_cast<uint32_t>(std::clamp(e.goals, 0, 7)) << GOALS_SHIFT;
    bits |= static_cast<uint32_t>(std::clamp(e.rating, 0, 255)) << RATING_SHIFT;
    bits |= static_cast<uint32_t>(std::clamp(e.assists, 0, 31)) << ASSISTS_SHIFT;
    return bits;
}

MatchRecordEntry unpack_match_entry(uint32_t bits) {
    MatchRecordEntry e;
    e.player = static_cast<int>(bits & PLAYER_BITS);
    e.injured = ((bits >> INJURED_SHIFT) & 1u) != 0;
    e.card = static_cast<int>((bits >> CARD_SHIFT) & 3u);
    e.goals = static_cast<int>((bits >> GOALS_SHIFT) & 7u);
    e.rating = static_cast<int>((bits >> RATING_SHIFT) & 0xFFu);
    e.assists = static_cast<int>((bits >> ASSISTS_SHIFT) & 31u);
    return e;
}

RatingFactors rating_factors_of_result(int result) {
    const int gh = (result >> 8) & 0xFF, ga = result & 0xFF;
    RatingFactors f{100, 100};
    if (gh > ga) {
        f.home = 110;
        if (ga < 2 && gh - ga >= 2) f.away = 95;
    } else if (ga > gh) {
        f.away = 110;
        if (gh < 2 && ga - gh >= 2) f.home = 95;
    }
    return f;
}

void scale_ratings_by_result(int result) {
    const RatingFactors factors = rating_factors_of_result(result);
    // The home side's entries are its eleven and its bench, the away side's the rest.
    const auto scale = [](int first, int count, int factor) {
        for (int i = first; i < first + count; ++i)
            match_state.ratings[i] = static_cast<uint8_t>(scale_rating(match_state.ratings[i], factor));
    };
    scale(0, TEAM_PLAYERS, factors.home);
    scale(TEAM_PLAYERS, TEAM_PLAYERS, factors.away);
    scale(MATCH_PLAYERS, BENCH_SLOTS, factors.home);
    scale(MATCH_PLAYERS + BENCH_SLOTS, BENCH_SLOTS, factors.away);
}

namespace {

// Win bonuses, and the goals byte of a club that won a shoot-out.
void pay_win_bonuses(int h, int a, int gh, int ga, int manager_h, int manager_a, MatchRecord& rh, MatchRecord& ra) {
    const uint8_t shoot_out_h = manager_h >= 0 ? manager_slots[manager_h].shoot_out : SHOOT_OUT_NONE;
    const uint8_t shoot_out_a = manager_a >= 0 ? manager_slots[manager_a].shoot_out : SHOOT_OUT_NONE;
    if (shoot_out_h != SHOOT_OUT_NONE || shoot_out_a != SHOOT_OUT_NONE) {
        if (manager_h >= 0) {
            if (shoot_out_h == 1) {
                rh.goals = to_byte(255 - gh);
                pay_win_bonus(manager_h, h);
            } else {
                ra.goals = to_byte(255 - ga);
                pay_win_bonus(manager_a, a);
            }
        } else if (shoot_out_a == 1) {
            ra.goals = to_byte(255 - ga);
            pay_win_bonus(manager_a, a);
        } else {
            rh.goals = to_byte(255 - gh);
        }
    } else {
        if (manager_h >= 0 && gh > ga) pay_win_bonus(manager_h, h);
        if (manager_a >= 0 && ga > gh) pay_win_bonus(manager_a, a);
    }
}

// Participation: the eleven of each side, then the substitutes, each
// rated in his entry; a player who played has his running performance
// updated and loses fitness.
void record_participation(const RecordSlots& slots, MatchRecord* const (&records)[2], int h, int a, bool friendly,
                          int column) {
    // Read once: the entry and player stores could alias the table pointer.
    const std::span<Player> all = players();
    const unsigned table_size = static_cast<unsigned>(all.size());
    const auto take_part = [&](int i, int player) {
        if (static_cast<unsigned>(player) >= table_size) return;  // below 0 too
        const RecordSlots::Place place = slots.place_of(player);
        if (place.side < 0) return;
        const int rating = match_state.ratings[i];
        set_entry_rating(records[place.side]->entries[place.slot], rating);
        if (rating == 0) return;
        Player& p = all[player];
        if (!friendly) {
            update_performance(p, column, rating);
            update_performance(p, STAT_TOTAL, rating);
        }
        const int ft = p.skill(SKILL_FITNESS);
        const int loss = draw_fitness_loss(p.skill(SKILL_FITNESS));
        p.set_skill(SKILL_FITNESS, static_cast<uint8_t>(std::max(ft - loss, 10)));
    };
    for (int i = 0; i < MATCH_PLAYERS; ++i) take_part(i, match_state.starting_players[i]);
    for (int i = MATCH_PLAYERS; i < MATCH_RATINGS; ++i) take_part(i, player_of_rating_entry(i, h, a));
}

// Goals, cards and injuries into the entries.
void record_events(const RecordSlots& slots, MatchRecord* const (&records)[2], int gh, int ga) {
    const int goals_of_side[2] = {gh, ga};
    for (int side = 0; side < 2; ++side) {
        uint32_t* entries = records[side]->entries;
        const int goals = std::min({goals_of_side[side], match_state.goal_count[side], GOAL_LIST_SIZE});
        for (int g = 0; g < goals; ++g) {
            const GoalEntry& goal = match_state.goal_list[side][g];
            const int scorer = slots.slot_of(side, goal.player);
            if (scorer >= 0) add_entry_goal(entries[scorer]);
            const int assist = slots.slot_of(side, goal.assist);
            if (assist >= 0) add_entry_assist(entries[assist]);
        }
        const int cards = std::clamp(match_state.card_count[side], 0, CARD_LIST_SIZE);
        for (int k = 0; k < cards; ++k) {
            const CardEntry& card = match_state.card_list[side][k];
            const int slot = slots.slot_of(side, card.player);
            if (slot >= 0) set_entry_card(entries[slot], card.card);
        }
        for (const InjuryEntry& injury : match_state.injury_list[side]) {
            if (injury.player < 0) break;
            const int slot = slots.slot_of(side, injury.player);
            if (slot >= 0) set_entry_injured(entries[slot]);
        }
    }
}

// Man of the match: slot by slot, the home club's first; ties keep the
// earlier. Each entry is keyed by its rating bits above its place in that
// order taken from 31, so the largest key is the first of the best
// ratings, found with no branch on the ratings.
void award_man_of_the_match(MatchRecord* const (&records)[2], bool friendly, int column) {
    uint32_t best_key = 0;
    for (int s = 0; s < MATCH_RECORD_SLOTS; ++s) {
        for (int side = 0; side < 2; ++side) {
            const uint32_t place = static_cast<uint32_t>(31 - (2 * s + side));
            best_key = std::max(best_key, (records[side]->entries[s] & (0xFFu << RATING_SHIFT)) | place);
        }
    }
    int best_player = -1;
    if ((best_key >> RATING_SHIFT) != 0) {
        const int order = 31 - static_cast<int>(best_key & 31u);
        best_player = entry_player(records[order % 2]->entries[order / 2]);
    }
    if (!friendly && best_player >= 0 && valid_player(best_player)) {
        Player& p = players()[best_player];
        p.man_of_match[column] = to_byte(p.man_of_match[column] + 1);
        p.man_of_match[STAT_TOTAL] = to_byte(p.man_of_match[STAT_TOTAL] + 1);
    }
}

// Scout reports on watched players who took part.
void file_scout_reports(const RecordSlots& slots, MatchRecord* const (&records)[2], int h, int a, int gh, int ga) {
    for (int m = 0; m < std::min(manager_count, MANAGER_SLOTS); ++m) {
        ManagerSlot& slot = manager_slots[m];
        if (!watches_either_side(slot, slots)) continue;
        for (int side = 0; side < 2; ++side) {
            for (int s = 0; s < MATCH_RECORD_SLOTS; ++s) {
                if (entry_rating(records[side]->entries[s]) == 0) continue;
                const MatchRecordEntry e = unpack_match_entry(records[side]->entries[s]);
                const int scout = scout_watching(slot, e.player);
                if (scout < 0) continue;
                ScoutReport& r = slot.scout_reports[scout];
                shift_report(r);
                r.rating[0] = to_byte(e.rating);
                r.card[0] = to_byte(e.card);
                r.goals[0] = to_byte(e.goals);
                r.assists[0] = to_byte(e.assists);
                r.injured[0] = e.injured ? 1 : 0;
                r.slot[0] = to_byte(s + 1);
                r.home_club[0] = static_cast<int16_t>(h);
                r.away_club[0] = static_cast<int16_t>(a);
                r.home_goals[0] = to_byte(gh);
                r.away_goals[0] = to_byte(ga);
                r.away_side[0] = static_cast<uint8_t>(side);
            }
        }
    }
}

}  // namespace

void record_match_statistics(int h, int a, int gh, int ga) {
    if (h < 0 || h >= ALL_CLUBS || a < 0 || a >= ALL_CLUBS) return;
    const bool friendly = is_friendly_day();
    const int column = std::clamp(today_competition_column, 0, 2);
    const int manager_h = find_manager_of_club(h);
    const int manager_a = find_manager_of_club(a);
    const int day = std::clamp(calendar.day, 0, SEASON_DAYS - 1);

    played_marks[day][h] = 1;
    played_marks[day][a] = 1;
    MatchRecord& rh = today_match_records[h];
    MatchRecord& ra = today_match_records[a];
    rh = MatchRecord{};
    ra = MatchRecord{};
    rh.opponent = static_cast<int16_t>(a);
    rh.club = static_cast<uint8_t>(h);
    rh.goals = to_byte(gh);
    ra.opponent = static_cast<int16_t>(-1 - h);
    ra.club = static_cast<uint8_t>(a);
    ra.goals = to_byte(ga);
    MatchRecord* records[2] = {&rh, &ra};
    for (int side = 0; side < 2; ++side) {
        MatchRecord& r = *records[side];
        r.shots_off_target = to_byte(match_state.shots_off_target[side]);
        r.shots_on_target = to_byte(match_state.shots_on_target[side]);
        r.free_kicks = to_byte(match_state.free_kicks[side]);
        r.corners = to_byte(match_state.corners[side]);
        r.possession = to_byte(match_state.possession[side]);
    }

    pay_win_bonuses(h, a, gh, ga, manager_h, manager_a, rh, ra);

    const RecordSlots slots(h, a, records);
    record_participation(slots, records, h, a, friendly, column);

    record_events(slots, records, gh, ga);

    award_man_of_the_match(records, friendly, column);

    file_scout_reports(slots, records, h, a, gh, ga);
}

void record_card(int player, int kind) {
    if (!valid_player(player)) return;
    Player& p = players()[player];
    const int points = p.yellow_cards[STAT_TOTAL] + 2 * p.red_cards[STAT_TOTAL];
    const int before = p.matches_banned;
    int added = 0;
    if (kind == CARD_BOOKING) {
        if (points == 7 || points == 12)
            added = 3;
        else if (points == 15)
            added = 4;
    } else {
        // A sending-off adds 2 points at once, so a threshold may be passed by one.
        if (points == 7 || points == 8 || points == 12 || points == 13)
            added = 3;
        else if (points == 15 || points == 16)
            added = 4;
    }
    p.matches_banned = to_byte(before + added);
    if (p.matches_banned == before || p.matches_banned == 0) return;
    p.flags |= PLAYER_CARDED_THIS_MATCH;
    const int manager = find_manager_of_club(p.club_index());
    if (manager < 0 || manager >= MANAGER_SLOTS) return;
    SuspensionList& list = suspension_lists[manager];
    const SuspensionEntry entry{player, p.matches_banned, kind == CARD_BOOKING ? 0 : 1};
    if (list.count < SUSPENSION_LIST_SIZE) {
        list.entries[list.count++] = entry;
        return;
    }
    // A full list: a player already listed today has his entry brought up to
    // date; any other new ban stands in his record but is not listed.
    for (SuspensionEntry& e : list.entries)
        if (e.player == player) {
            e = entry;
            return;
        }
}

void count_booking(Player& p, int player, int column) {
    p.yellow_cards[STAT_TOTAL] = to_byte(p.yellow_cards[STAT_TOTAL] + 1);
    p.yellow_cards[column] = to_byte(p.yellow_cards[column] + 1);
    record_card(player, CARD_BOOKING);
}

void count_second_booking(Player& p, int player, int column) {
    p.yellow_cards[STAT_TOTAL] = to_byte(p.yellow_cards[STAT_TOTAL] - 1);
    p.yellow_cards[column] = to_byte(p.yellow_cards[column] - 1);
    p.red_cards[STAT_TOTAL] = to_byte(p.red_cards[STAT_TOTAL] + 1);
    p.red_cards[column] = to_byte(p.red_cards[column] + 1);
    p.matches_banned = to_byte(p.matches_banned + 2);
    p.flags |= PLAYER_CARDED_THIS_MATCH;
    record_card(player, CARD_SENDING_OFF);
}

void report_players_abroad() {
    if (is_friendly_day()) return;
    for (int m = 0; m < std::min(manager_count, MANAGER_SLOTS); ++m) {
        ManagerSlot& slot = manager_slots[m];
        for (int s = 0; s < hired_scouts(slot); ++s) {
            const int target = slot.scout_targets[s];
            if (target == -1 || !valid_player(target)) continue;
            const Player& p = players()[target];
            if (p.club >= 0) continue;  // any negative club field means abroad
            ScoutReport& r = slot.scout_reports[s];
            shift_report(r);
            r.rating[0] = to_byte(40 + random_below(30));
            const int goals = random_below(p.skill(SKILL_SHOOTING) + 100) > 100 ? 1 : 0;
            r.goals[0] = static_cast<uint8_t>(goals);
            r.card[0] = random_below(8) == 5 ? 1 : 0;
            r.injured[0] = 0;
            r.home_club[0] = -1;
            r.away_club[0] = -1;
            const int side = random_below(2);
            r.away_side[0] = static_cast<uint8_t>(side);
            const auto extra_goals = [] {
                const int first = random_below(10) - 6;
                return first < 0 ? 0 : random_below(10) - 6;
            };
            const int e = extra_goals();
            const int e_other = extra_goals();
            int own_side = e + goals, other_side = e_other;
            int home = side == 0 ? own_side : other_side;
            int away = side == 0 ? other_side : own_side;
            if (away <= 0) away = random_below(2);
            if (home <= 0) home = random_below(2);
            own_side = side == 0 ? home : away;
            r.home_goals[0] = to_byte(home);
            r.away_goals[0] = to_byte(away);
            r.assists[0] = random_below(p.skill(SKILL_PASSING) + 100) > 100 && own_side != goals ? 1 : 0;
        }
    }
}

// The competition step tells us of every tie decided by the toss (through
// the tie-toss seam), so the day's records (not yet stored) mark the club
// that went through.
void mark_tie_won_by_toss(int club) {
    if (club < 0 || club >= ALL_CLUBS) return;
    // Only a record of today's match; a club that did not play keeps its zeros.
    if (!played_marks[std::clamp(calendar.day, 0, SEASON_DAYS - 1)][club]) return;
    MatchRecord& r = today_match_records[club];
    r.goals = static_cast<uint8_t>(255 - r.goals);
}

void clear_today_match_records() { std::memset(today_match_records.data(), 0, sizeof today_match_records); }

void empty_suspension_lists() {
    for (SuspensionList& list : suspension_lists) list = SuspensionList{};
}

void reset_match_stats() {
    today_competition_column = 0;
    clear_today_match_records();
    empty_suspension_lists();
    clear_played_marks();
}

}  // namespace vlm2
