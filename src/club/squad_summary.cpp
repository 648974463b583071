// Squad rating summary and the transfer-listing test of the market.
#include "club/squad_summary.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <span>
#include <vector>

#include "club/squad_membership.h"
#include "club/valuation.h"
#include "common/memos.h"
#include "records/club_records.h"
#include "records/speed_memos.h"

namespace vlm2 {

namespace {

// The four line formulas in T. When every weighted skill is at least 0 (a
// form of at least 0), unsigned arithmetic (cheaper division by a constant)
// gives the same figures as signed; a form below 0 makes the form-scaled
// keeping, tackling and pace negative, and keeps the signed arithmetic.
template <typename T>
int32_t market_rating_as(const FormWeightedSkills& w) {
    const T kp = static_cast<T>(w.kp), ta = static_cast<T>(w.ta), pc = static_cast<T>(w.pc);
    const T ps = static_cast<T>(w.ps), sh = static_cast<T>(w.sh), th = static_cast<T>(w.th);
    const T bc = static_cast<T>(w.bc), in = static_cast<T>(w.in);
    const T keeper = (kp + ps / 5 + bc / 8 + th / 4 + in / 15) * 100 / 163;
    const T defence = (ta + ps / 5 + pc / 15 + th / 15 + bc / 10 + in / 15) * 100 / 148;
    const T midfield = (ps + sh / 4 + pc / 8 + ta / 6 + bc / 4 + in / 10) * 100 / 188;
    const T attack = (sh + ps / 5 + pc / 5 + bc / 4 + in / 6) * 100 / 181;
    return static_cast<int32_t>(std::max({keeper, defence, midfield, attack}));
}

int32_t compute_market_line_rating(const Player& p) {
    const FormWeightedSkills w = weigh_skills_by_form(p);
    return (w.kp | w.ta | w.pc | w.ps | w.sh | w.th | w.bc | w.in) >= 0 ? market_rating_as<uint32_t>(w)
                                                                        : market_rating_as<int32_t>(w);
}

// The last market rating of each player record, kept with the whole of what
// it was worked out from: the rating reads the ten skills and the morale
// alone (through the form weighting), held here as two words (skills 1-8;
// skills 9 and 10, the morale and a mark that the slot is filled). A lookup
// gives a rating back only for exactly those bytes, so a slot cannot go stale
// and nothing needs to clear it. The squad summaries rate whole squads again
// and again while only a few of their players' skills or morale have moved.
struct MarketRatingSlot {
    uint64_t first_skills;
    uint32_t rest;
    int32_t rating;
};
static_assert(sizeof(Player::skills) == 10);
constexpr uint32_t FILLED_SLOT = 1u << 24;

std::vector<MarketRatingSlot> market_rating_slots;

// The slot table, made at its first use.
MarketRatingSlot* market_rating_table() {
    if (market_rating_slots.empty()) market_rating_slots.assign(PLAYERS, MarketRatingSlot{});
    return market_rating_slots.data();
}

// The rating `slot` keeps, worked out again when the player's skills and
// morale are not exactly those it was worked out from.
inline int32_t rating_in_slot(const Player& p, MarketRatingSlot& slot) {
    uint64_t first_skills;
    std::memcpy(&first_skills, p.skills, sizeof first_skills);
    const uint32_t rest = static_cast<uint32_t>(p.skills[8]) | static_cast<uint32_t>(p.skills[9]) << 8 |
                          static_cast<uint32_t>(p.morale) << 16 | FILLED_SLOT;
    if (slot.first_skills != first_skills || slot.rest != rest || !memos_enabled())
        slot = {first_skills, rest, compute_market_line_rating(p)};
    return slot.rating;
}

// The market rating of the player at record `index` (-1 for a copy held
// elsewhere, which is never kept).
int32_t remembered_market_rating(const Player& p, int index) {
    if (index < 0 || index >= PLAYERS) return compute_market_line_rating(p);
    return rating_in_slot(p, market_rating_table()[index]);
}

}  // namespace

void forget_market_rating_memo() { std::vector<MarketRatingSlot>().swap(market_rating_slots); }

void add_market_rating_memo_bytes(StateBytes& out) {
    const auto bytes = std::as_bytes(std::span(market_rating_slots));
    out.insert(out.end(), bytes.begin(), bytes.end());
}

int32_t market_line_rating(const Player& p) { return remembered_market_rating(p, player_record_number(p)); }

namespace {

// Whether the squad entry `index` names a record of the player table: only a
// damaged list holds one that does not, and such an entry names no player,
// so the figures pass over it.
inline bool sound_squad_entry(int index) { return static_cast<unsigned>(index) < static_cast<unsigned>(PLAYERS); }

// The market rating of the sound squad entry `index`, from its record's slot.
inline int32_t squad_entry_rating(std::span<const Player> table, MarketRatingSlot* slots, int index) {
    return rating_in_slot(table[static_cast<std::size_t>(index)], slots[index]);
}

}  // namespace

void summarise_squad_ratings(int club, SquadSummary& out) {
    out = SquadSummary{};
    if (club < 0 || club >= ALL_CLUBS) return;
    const Club& c = clubs[static_cast<std::size_t>(club)];
    const int n = std::min<int>(c.squad_size, SQUAD_MAX);
    int64_t sum = 0;
    int rated = 0;
    int32_t highest = std::numeric_limits<int32_t>::min(), lowest = std::numeric_limits<int32_t>::max();
    const std::span<const Player> table = players();
    MarketRatingSlot* const slots = market_rating_table();
    for (int s = 0; s < n; ++s) {
        const int index = c.squad[s];
        if (!sound_squad_entry(index)) continue;
        const int32_t r = squad_entry_rating(table, slots, index);
        ++rated;
        sum += r;
        highest = std::max(highest, r);
        lowest = std::min(lowest, r);
    }
    if (rated == 0) return;
    out.average = static_cast<int32_t>(sum / rated);
    out.highest = highest;
    out.lowest = lowest;
    out.floor = lowest - (15 - (highest - lowest) / 10);
    if (out.floor < 0) out.floor = lowest;
}

int32_t squad_rating_average(int club) {
    if (club < 0 || club >= ALL_CLUBS) return 0;
    const Club& c = clubs[static_cast<std::size_t>(club)];
    const int n = std::min<int>(c.squad_size, SQUAD_MAX);
    int64_t sum = 0;
    int rated = 0;
    const std::span<const Player> table = players();
    MarketRatingSlot* const slots = market_rating_table();
    for (int s = 0; s < n; ++s) {
        const int index = c.squad[s];
        if (!sound_squad_entry(index)) continue;
        sum += squad_entry_rating(table, slots, index);
        ++rated;
    }
    return rated == 0 ? 0 : static_cast<int32_t>(sum / rated);
}

int can_list_for_transfer(int player) {
    const std::span<Player> table = players();
    if (player < 0 || static_cast<std::size_t>(player) >= table.size()) return 0;
    const Player& p = table[static_cast<std::size_t>(player)];
    if (transfer_list.count > 200) return 0;
    if (p.flags & (PLAYER_TRANSFER_LISTED | PLAYER_JUST_SOLD)) return 0;
    if (p.matches_banned != 0 || p.injury_length != 0 || p.loan_owner != -1) return 0;
    return 1;
}

}  // namespace vlm2
