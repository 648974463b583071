// The season simulation's managers (see sim_managers.h).
#include "sim_managers.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>
#include <vector>

#include "club/manager_deals.h"
#include "club/offers.h"
#include "club/squad_membership.h"
#include "club/valuation.h"
#include "editions/edition.h"
#include "match/squad_check.h"
#include "records/club_records.h"
#include "records/ledger.h"
#include "records/manager_slot.h"
#include "season/chairman_advice.h"
#include "season/team_selection.h"

namespace vlm2::sim {

namespace {

// A contract is renewed in its last weeks, and still once it has run out.
constexpr int RENEW_WITHIN_WEEKS = 6;
// The renewal talks stop short of the attempt that may end them for weeks.
constexpr int RENEWAL_ATTEMPTS = 3;
// The first renewal offer asks the player to take this share of his demand.
constexpr int HAGGLE_PERCENT = 90;
// The players a manager keeps: his best this many, no older than this.
constexpr int KEPT_PLAYERS = 18;
constexpr int KEPT_AGE = 33;
// A contract or a signing is worth it when a year of its wage (and the fees;
// for a loan, the loan's wages) leaves him at least half his money.
constexpr int64_t WAGE_WEEKS = 52;
// Offers made in one turn while looking for a player.
constexpr int OFFERS_PER_TURN = 4;
// The loans asked for: the longest a player's club agrees to, then a shorter one.
constexpr std::array<int32_t, 2> LOAN_WEEKS{12, 8};
// A computer club lets a player go or out on loan only from a squad bigger than this.
constexpr int SELLER_SQUAD_FLOOR = 16;
// A fit team is eleven.
constexpr int TEAM = 11;
// What a squad of at least the minimum holds of each line: goalkeepers,
// defenders, midfielders, attackers.
constexpr std::array<int, 4> LINE_TARGETS{2, 5, 5, 4};

Player& player_at(int i) { return players()[static_cast<std::size_t>(i)]; }

bool unbanned(const Player& p) { return p.matches_banned == 0; }
bool fit(const Player& p) { return unbanned(p) && p.available != 0 && p.skill(SKILL_FITNESS) >= MIN_FITNESS; }

// The most the manager lets a year of a deal cost: half his money.
int64_t deal_budget() { return std::max<int64_t>(current_slot().cash, 0) / 2; }

void answer_summons(ManagerDeeds& deeds) {
    ManagerSlot& ms = current_slot();
    if (ms.chairman_summons == 0) return;
    // Walking into the office answers the summons; the chairman then speaks.
    ms.chairman_summons = 0;
    plan_chairman_talk();
    ++deeds.chairman_visits;
}

// The squad's own players (not those borrowed) by their rating in their best
// line, best first.
std::vector<int> own_players_by_rating(const Club& club) {
    std::vector<std::pair<int32_t, int>> rated;
    for (int s = 0; s < club.squad_size; ++s) {
        const int i = club.squad[s];
        const Player& p = player_at(i);
        if (p.loan_owner != -1) continue;
        PlayerValuation v{};
        value_player(&v, p);
        rated.emplace_back(v.line_rating, i);
    }
    std::stable_sort(rated.begin(), rated.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<int> order;
    for (const auto& r : rated) order.push_back(r.second);
    return order;
}

// Renews the contracts of the players he keeps that run out within weeks;
// the others are let go, and at the end of their contract the club lists
// them for sale.
void renew_contracts(ManagerDeeds& deeds) {
    const int club_index = current_slot().club;
    const Club& club = clubs[static_cast<std::size_t>(club_index)];
    bool due = false;
    for (int s = 0; s < club.squad_size && !due; ++s) {
        const Player& p = player_at(club.squad[s]);
        due = p.loan_owner == -1 && p.contract_weeks <= RENEW_WITHIN_WEEKS;
    }
    if (!due) return;
    const std::vector<int> order = own_players_by_rating(club);
    for (int rank = 0; rank < static_cast<int>(order.size()); ++rank) {
        const int i = order[static_cast<std::size_t>(rank)];
        Player& p = player_at(i);
        if (p.contract_weeks > RENEW_WITHIN_WEEKS || rank >= KEPT_PLAYERS || p.age > KEPT_AGE) continue;
        const int s = squad_slot_of_player(club_index, i);
        const ManagerSlot& ms = current_slot();
        if (s < 0 || ms.contract_refusal_weeks[s] != 0 || ms.contract_offers[s] >= RENEWAL_ATTEMPTS) continue;
        PlayerValuation wants{};
        value_player(&wants, p);
        if (renewal_talks_refused(p, wants)) continue;
        if (wants.wage_demand * WAGE_WEEKS > deal_budget()) continue;
        const int32_t wage = ms.contract_offers[s] == 0
                                 ? truncate_to_digits(wants.wage_demand / 100 * HAGGLE_PERCENT, 2)
                                 : wants.wage_demand;
        const int32_t years = std::clamp(wants.years_wanted, 1, RENEWAL_MAX_YEARS);
        if (offer_contract_renewal(i, s, years, std::clamp(wage, 0, RENEWAL_MAX_WAGE), wants.signing_fee))
            ++deeds.renewals;
    }
}

std::array<int, 4> line_counts(const Club& club) {
    std::array<int, 4> count{};
    for (int s = 0; s < club.squad_size; ++s) {
        PlayerValuation v{};
        value_player(&v, player_at(club.squad[s]));
        ++count[static_cast<std::size_t>(std::clamp(v.best_line, 0, 3))];
    }
    return count;
}

// The line the squad is shortest of, -1 when it lacks none.
int line_needed(const Club& club) {
    const std::array<int, 4> count = line_counts(club);
    int best = -1, shortfall = 0;
    for (int l = 0; l < 4; ++l) {
        const int gap = LINE_TARGETS[static_cast<std::size_t>(l)] - count[static_cast<std::size_t>(l)];
        if (gap > shortfall) {
            shortfall = gap;
            best = l;
        }
    }
    return best;
}

// Whether the player could join: fit, not the manager's own nor another
// manager's, from a club that may part with him, not blocked, and from no
// division the player would not leave for the manager's.
bool may_approach(int i, const Club& own, int own_index) {
    if (i < FIRST_REAL_PLAYER || i >= PLAYERS) return false;
    const Player& p = player_at(i);
    if (!fit(p) || p.injury_length != 0 || p.loan_owner != -1) return false;
    const int from = p.club_index();
    if (from == own_index) return false;
    if (from >= 0) {
        if (from >= ALL_CLUBS || find_manager_of_club(from) >= 0) return false;
        const Club& seller = clubs[static_cast<std::size_t>(from)];
        if (seller.squad_size <= SELLER_SQUAD_FLOOR) return false;
        if (from < LEAGUE_CLUBS && seller.division + 1 < own.division) return false;
    }
    return !negotiation_blocked(i);
}

struct Candidate {
    int player = -1;
    bool in_line = false;
    int32_t rating = 0;
    TransferOffer offer;
};

// The candidates best first: of the line needed, then by rating.
void sort_candidates(std::vector<Candidate>& list) {
    std::stable_sort(list.begin(), list.end(), [](const Candidate& a, const Candidate& b) {
        if (a.in_line != b.in_line) return a.in_line;
        return a.rating > b.rating;
    });
}

// Buys one player off the transfer list on his own terms; true when one came.
bool buy_one(int line, ManagerDeeds& deeds) {
    const int own_index = current_slot().club;
    const Club& own = clubs[static_cast<std::size_t>(own_index)];
    const int64_t budget = deal_budget();
    std::vector<Candidate> list;
    for (int k = 0; k < transfer_list.count && k < PLAYER_LIST_CAPACITY; ++k) {
        const int i = transfer_list.players[static_cast<std::size_t>(k)];
        if (!may_approach(i, own, own_index)) continue;
        PlayerValuation v{};
        value_player(&v, player_at(i));
        const int64_t cost = int64_t{v.signing_fee} + v.transfer_value;
        if (cost > std::numeric_limits<int32_t>::max() || cost + v.wage_demand * WAGE_WEEKS > budget) continue;
        TransferOffer offer;
        offer.years = static_cast<int16_t>(v.years_wanted);
        offer.wages = v.wage_demand;
        offer.signing_fee = v.signing_fee;
        offer.club_fee = v.transfer_value;
        list.push_back({i, v.best_line == line, v.line_rating, offer});
    }
    sort_candidates(list);
    int offers = 0;
    for (const Candidate& c : list) {
        if (offers++ >= OFFERS_PER_TURN) break;
        const TransferOffer& o = c.offer;
        if (answer_offer(c.player, o.years, o.wages, o.signing_fee, o.club_fee, o.games, o.extra_fee, own_index) == 0) {
            remember_refusal(c.player);
            continue;
        }
        if (!complete_purchase(c.player, o)) continue;
        ++deeds.purchases;
        return true;
    }
    return false;
}

// Borrows one player off the loan list; true when one came.
bool borrow_one(int line, ManagerDeeds& deeds) {
    const int own_index = current_slot().club;
    const Club& own = clubs[static_cast<std::size_t>(own_index)];
    if (own.loans_this_season >= LOANS_PER_SEASON) return false;
    const int64_t budget = deal_budget();
    std::vector<Candidate> list;
    for (int k = 0; k < loan_list.count && k < PLAYER_LIST_CAPACITY; ++k) {
        const int i = loan_list.players[static_cast<std::size_t>(k)];
        if (!may_approach(i, own, own_index)) continue;
        const Player& p = player_at(i);
        if (int64_t{p.wage} * LOAN_WEEKS[0] > budget) continue;
        PlayerValuation v{};
        value_player(&v, p);
        list.push_back({i, v.best_line == line, v.line_rating, {}});
    }
    sort_candidates(list);
    int asked = 0;
    for (const Candidate& c : list) {
        if (asked++ >= OFFERS_PER_TURN) break;
        for (const int32_t weeks : LOAN_WEEKS) {
            const LoanAnswer answer = answer_loan_request(c.player, weeks);
            if (answer == LoanAnswer::RefusedTooLong) continue;
            if (answer != LoanAnswer::Accepted) break;
            complete_loan(c.player, weeks);
            ++deeds.loans;
            return true;
        }
    }
    return false;
}

// Players to find: up to the squad's minimum, and enough who may play for
// the match-day check and for a fit team.
int players_short(int club) {
    const SquadCount n = count_squad(club);
    return std::max({MANAGED_SQUAD_MIN - n.players, MATCH_SQUAD_MIN - n.unbanned, TEAM - n.fit, 0});
}

void keep_squad_up(ManagerDeeds& deeds) {
    const int club_index = current_slot().club;
    const Club& club = clubs[static_cast<std::size_t>(club_index)];
    for (int short_by = players_short(club_index); short_by > 0; --short_by) {
        if (squad_full_of_current() || club.squad_size >= SQUAD_MAX) return;
        const int line = line_needed(club);
        if (!buy_one(line, deeds) && !borrow_one(line, deeds)) return;
    }
}

}  // namespace

SquadCount count_squad(int club) {
    SquadCount n;
    if (club < 0 || club >= ALL_CLUBS) return n;
    const Club& c = clubs[static_cast<std::size_t>(club)];
    n.players = std::min<int>(c.squad_size, SQUAD_MAX);
    for (int s = 0; s < n.players; ++s) {
        const Player& p = player_at(c.squad[s]);
        n.unbanned += unbanned(p) ? 1 : 0;
        n.fit += fit(p) ? 1 : 0;
    }
    return n;
}

void manage_club_turn(ManagerDeeds& deeds) {
    const int club = current_slot().club;
    if (club < 0 || club >= LEAGUE_CLUBS) return;
    answer_summons(deeds);
    renew_contracts(deeds);
    keep_squad_up(deeds);
}

}  // namespace vlm2::sim
