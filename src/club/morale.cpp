// Weekly morale and the big-signing crowd draw.
#include "club/morale.h"

#include <algorithm>
#include <span>
#include <vector>

#include "club/offers.h"
#include "club/squad_membership.h"
#include "club/squad_summary.h"
#include "club/valuation.h"
#include "records/club_records.h"
#include "records/ledger.h"
#include "records/manager_slot.h"
#include "records/message_queues.h"
#include "records/random.h"

namespace vlm2 {

std::array<std::array<int32_t, TOP_VALUES>, MAX_DIVISIONS> top_transfer_values{};
const std::array<uint8_t, 11> SELECTION_MORALE_STEPS{3, 3, 3, 2, 2, 2, 2, 1, 1, 1, 1};
const std::array<uint8_t, 11> DROPPED_MORALE_STEPS{2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3};

namespace {

Player& player_ref(int n) { return players()[static_cast<std::size_t>(n)]; }

bool valid_player(int n) { return n >= 0 && static_cast<std::size_t>(n) < players().size(); }

}  // namespace

namespace {

int morale_step_index(int morale) { return std::clamp(morale / 10, 0, 10); }

// Where each record first appears in the league clubs' squad lists, by club
// then slot: (club index + 1) x 32 + slot, 0 where no list holds it. Built at
// the start of the morale pass: nothing in the pass moves a player between
// squads or changes his club (a computer club's answer is a pay rise or a
// listing), so the entries stay exact to its end. The lists are walked from
// the last club's last slot back, so the entry left is the first.
static_assert(SQUAD_MAX <= 32 && (LEAGUE_CLUBS + 1) * 32 <= UINT16_MAX);
std::vector<uint16_t> first_squad_entries(std::size_t records) {
    std::vector<uint16_t> entries(records, 0);
    for (int c = LEAGUE_CLUBS - 1; c >= 0; --c) {
        const Club& club = clubs[static_cast<std::size_t>(c)];
        const auto mark = static_cast<uint16_t>((c + 1) * 32);
        for (int s = std::min<int>(club.squad_size, SQUAD_MAX) - 1; s >= 0; --s) {
            // A number below 0 wraps past the table.
            const auto n = static_cast<std::size_t>(club.squad[s]);
            if (n < records) entries[n] = static_cast<uint16_t>(mark + s);
        }
    }
    return entries;
}

// What the morale pass reads of each league club: its manager slot
// (`find_manager_of_club`, -1 for a computer club) and the division its
// players are priced in. Nothing in the pass gives a club a manager or takes
// one away, or moves a club between divisions.
struct ClubOfPass {
    int8_t manager;
    uint8_t pricing_division;
};
static_assert(MANAGER_SLOTS <= INT8_MAX && DIVISIONS <= UINT8_MAX);

std::array<ClubOfPass, LEAGUE_CLUBS> clubs_of_pass() {
    std::array<ClubOfPass, LEAGUE_CLUBS> table{};
    for (int c = 0; c < LEAGUE_CLUBS; ++c) {
        const Club& club = clubs[static_cast<std::size_t>(c)];
        table[static_cast<std::size_t>(c)] = {static_cast<int8_t>(find_manager_of_club(c)),
                                              static_cast<uint8_t>(std::min<int>(club.division, DIVISIONS - 1))};
    }
    return table;
}

// What the morale pass works out once at its start.
struct MoralePass {
    std::vector<uint16_t> entries = first_squad_entries(players().size());
    std::array<ClubOfPass, LEAGUE_CLUBS> clubs = clubs_of_pass();
    // The pass changes wages (a computer club's pay rise) but no band.
    const PaySettledTest& pay = pay_settled_test_of_bands();
    // The current manager as the pass found it: a player of a managed club
    // is worked on with his manager current, and the manager found is set
    // again after him. Nothing else in the pass sets it.
    const int found_manager = current_manager;

    // The slot of record `number` in the list of his club (index `club`):
    // the first entry of his record there, -1 when the list does not hold
    // him. A record that first appears in another club's list is looked for
    // in his own.
    int squad_slot(int number, int club) const {
        const int entry = entries[static_cast<std::size_t>(number)];
        if (entry >> 5 == club + 1) return entry & 31;
        return squad_slot_of_player(club, number);
    }
};

// `k` is his slot in his club's squad list, -1 when it does not hold him.
void morale_of_player(const MoralePass& pass, int number, Player& p, int k) {
    const int club = p.club - 1;
    const ClubOfPass of_club = pass.clubs[static_cast<std::size_t>(club)];
    const int manager = of_club.manager;
    const bool human = manager >= 0;
    if (human) current_manager = manager;

    // His demand is valued only where it is read: for his rating in the
    // squad comparison, and for his pay unless it is surely settled. Valuing
    // reads nothing the pass has changed by then (his morale and wage are
    // written after the pay tests).
    WageDemand v{};
    bool valued = false;
    const auto demand = [&v, &valued, &p]() -> const WageDemand& {
        if (!valued) {
            v = value_wage_demand(p);
            valued = true;
        }
        return v;
    };
    const Club& c = clubs[static_cast<std::size_t>(club)];
    int morale = p.morale;

    // Selection.
    if (k >= 0 && k < 11) {
        morale += 4 * SELECTION_MORALE_STEPS[static_cast<std::size_t>(morale_step_index(morale))];
    } else if (random_below(15) == 5) {
        if (demand().line_rating > squad_rating_average(club)) {
            const int drop = DROPPED_MORALE_STEPS[static_cast<std::size_t>(morale_step_index(morale))];
            morale -= k >= 14 ? 2 * drop : drop;
        } else {
            morale -= 1;
        }
    }

    // Pay. A settled demand lies between his wage and his wage x 130 / 100:
    // he is not underpaid and not paid above it.
    const bool on_loan_here = p.loan_owner != -1;
    const bool settled = pass.pay.settled(p, number, of_club.pricing_division);
    const bool underpaid = !settled && int64_t{p.wage} * 130 / 100 < demand().wage_demand;
    ManagerSlot* ms = human ? &manager_slots[static_cast<std::size_t>(manager)] : nullptr;
    const bool slot_known = k >= 0 && k < SQUAD_MAX;
    if (underpaid) {
        if (human) {
            const bool may_complain = p.contract_weeks > 10 && random_below(3) == 1 && slot_known &&
                                      ms->second_countdown[k] == 0 && !on_loan_here;
            if (!slot_known || ms->signing_weight[k] == 0) {
                morale -= 10;
                if (may_complain) {
                    const int base = morale > 50   ? FAX_UNDERPAID_CONTENT
                                     : morale < 10 ? FAX_UNDERPAID_DESPERATE
                                                   : FAX_UNDERPAID;
                    push_fax(base + random_below(2), number);
                    ms->second_countdown[k] = COMPLAINT_WEEKS;
                }
            }
        } else {
            morale -= 10;
            p.morale = static_cast<uint8_t>(std::clamp(morale, 1, 100));
            renew_computer_contract(number, PLAYER_UNHAPPY);
            morale = p.morale;
        }
    } else if (!settled) {
        const int32_t wage_demand = demand().wage_demand;
        if (p.wage > wage_demand) morale += 3;
        if (p.wage > int64_t{wage_demand} * 3 / 2) morale += 3;  // 64 bits: a demand near the top of its range
    }
    morale = std::clamp(morale, 1, 100);
    p.morale = static_cast<uint8_t>(morale);

    // A reserve who hardly plays wants to go.
    bool wish = false;
    if (human && !on_loan_here)
        wish = p.contract_weeks > 10 && random_below(3) == 2 && k >= 14 &&
               p.appearances[STAT_LEAGUE] < c.league_matches_played / 3 && ms->second_countdown[k] == 0;

    // Unrest.
    if (!underpaid && morale < 40) {
        if (human) {
            if (wish) {
                const int base = morale < 10 ? FAX_UNREST_SEVERE : morale < 30 ? FAX_UNREST : FAX_UNREST_MILD;
                push_fax(base + random_below(2), number);
                ms->second_countdown[k] = COMPLAINT_WEEKS;
            }
        } else if (!on_loan_here) {
            const int from_slot = morale < 10 ? 11 : 14;
            const int squad_above = morale < 10 ? 17 : 19;
            if (k >= from_slot && c.squad_size > squad_above && !(p.flags & PLAYER_TRANSFER_LISTED) &&
                transfer_list.count < 380)
                add_to_transfer_list(number);
        }
    }
    if (human) current_manager = pass.found_manager;
}

}  // namespace

void update_player_morale() {
    const std::span<Player> table = players();
    const MoralePass pass;
    for (int n = FIRST_REAL_PLAYER; static_cast<std::size_t>(n) < table.size(); ++n) {
        Player& p = table[static_cast<std::size_t>(n)];
        if (p.club < 1 || p.club > LEAGUE_CLUBS) continue;
        if (p.matches_banned != 0 || p.injury_length != 0) continue;
        morale_of_player(pass, n, p, pass.squad_slot(n, p.club - 1));
    }
}

void reset_top_values() {
    for (auto& row : top_transfer_values) row.fill(0);
}

void rank_top_values() {
    reset_top_values();
    for (int c = 0; c < LEAGUE_CLUBS; ++c) {
        const Club& club = clubs[static_cast<std::size_t>(c)];
        const int d = club.division;
        if (d < 0 || d >= DIVISIONS) continue;
        auto& row = top_transfer_values[static_cast<std::size_t>(d)];
        // Valuing reads the clubs and changes nothing, so the club's figures
        // hold for its whole squad.
        const ClubValueTest value_test(c);
        // A value enters by beating one of the first nineteen entries; the
        // twentieth is only ever pushed down. The row stays in falling order
        // from its reset, so a value not above the nineteenth beats none of
        // them, and the players whose values are surely no higher are passed
        // over without being valued in full.
        const std::span<const int16_t> squad(club.squad, std::min<std::size_t>(club.squad_size, SQUAD_MAX));
        // Held by reference: it follows the row as values enter.
        const int32_t& nineteenth = row[static_cast<std::size_t>(TOP_VALUES - 2)];
        int32_t v = 0;
        for (std::size_t s = value_test.find_first_above(squad, 0, nineteenth, v); s < squad.size();
             s = value_test.find_first_above(squad, s + 1, nineteenth, v)) {
            // It goes in before the first entry it beats, and that entry and
            // those after it up to the nineteenth move down one (the
            // nineteenth becoming the twentieth). In falling order the
            // entries it beats are all those from the first.
            std::size_t at = 0;
            while (row[at] >= v) ++at;
            std::copy_backward(row.begin() + static_cast<std::ptrdiff_t>(at), row.end() - 1, row.end());
            row[at] = v;
        }
    }
}

void start_signing_draw(int player, int32_t fee) {
    if (!valid_player(player)) return;
    Player& p = player_ref(player);
    // Abroad and the European pool count as the top division; a player with no
    // club is judged against the top division too.
    int d = 0;
    if (p.club > 0 && p.club <= LEAGUE_CLUBS)
        d = std::clamp<int>(clubs[static_cast<std::size_t>(p.club - 1)].division, 0, DIVISIONS - 1);
    const int n = d == 0 ? TOP_VALUES : 5;
    const auto& row = top_transfer_values[static_cast<std::size_t>(d)];
    for (int i = 0; i < n; ++i) {
        if (fee > row[static_cast<std::size_t>(i)]) {
            p.signing_draw_weeks = 7;
            return;
        }
    }
}

void count_down_signing_draw(int player) {
    if (!valid_player(player)) return;
    Player& p = player_ref(player);
    if (p.signing_draw_weeks == 0) return;
    --p.signing_draw_weeks;
    if (p.signing_draw_count < 255) ++p.signing_draw_count;
    const int count = p.signing_draw_count;
    const int apps = p.appearances[STAT_TOTAL] + p.sub_appearances[STAT_TOTAL];
    if (count >= 4 && count <= 19 && p.performance[STAT_TOTAL] > 55 && apps < 2 * p.goals[STAT_TOTAL]) {
        if (random_below(count - 2) == 0) {
            const int more = 1 + random_below(2);
            p.signing_draw_weeks = static_cast<uint8_t>(std::min(p.signing_draw_weeks + more, 5));
        }
    }
    if (p.signing_draw_weeks == 0) p.signing_draw_count = 0;
}

namespace {

int squad_draw(int club, bool home) {
    if (club < 0 || club >= ALL_CLUBS) return 0;
    const Club& c = clubs[static_cast<std::size_t>(club)];
    int draw = 0;
    bool first = true;
    for (int s = 0; s < c.squad_size && s < SQUAD_MAX; ++s) {
        const int w = player_ref(c.squad[s]).signing_draw_weeks;
        if (w == 0) continue;
        if (first) {
            int extra = 0;
            if (home)
                extra = random_below(6);
            else
                extra = random_below(w);
            draw = 2 * w + extra;
            first = false;
        } else {
            draw += 1;
        }
    }
    const bool top = club >= LEAGUE_CLUBS || c.division == 0;
    return top ? draw : draw / 3;
}

}  // namespace

int32_t signing_draw_factor(int home_club, int away_club, int32_t attendance) {
    const int h = squad_draw(home_club, true);
    const int a = squad_draw(away_club, false);
    const int t = std::min(h + a / 3, 20);
    return static_cast<int32_t>(int64_t{attendance} * (100 + t) / 100);
}

}  // namespace vlm2
