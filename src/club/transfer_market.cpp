// Listing, buying, borrowing and selling by the computer clubs, the bid and
// loan panels put before human managers, Fast Sell and the in-season rises.
#include "club/transfer_market.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "club/bid_prompts.h"
#include "club/squad_membership.h"
#include "club/squad_summary.h"
#include "club/transfer_stories.h"
#include "club/valuation.h"
#include "common/fixed_text.h"
#include "common/memos.h"
#include "records/calendar.h"
#include "records/club_records.h"
#include "records/fixtures.h"
#include "records/league_tables.h"
#include "records/ledger.h"
#include "records/manager_slot.h"
#include "records/number_text.h"
#include "records/random.h"
#include "records/speed_memos.h"

namespace vlm2 {

namespace {

constexpr std::array<int32_t, REPUTATIONS> NEW_GAME_BUDGETS = {
    46664,   80000,   93332,   266664,  333332,  400000,  466664,  533332,  666664,  733332,  933332,
    1266664, 1333332, 1600000, 1666664, 2000000, 4000000, 5333332, 6666664, 8000000, 10000000};

}  // namespace

std::array<int32_t, REPUTATIONS> transfer_budgets = NEW_GAME_BUDGETS;
FastSale last_fast_sale{-1, 0};
int32_t market_throttle = 0;

namespace {

constexpr int OFFERS_ROOM = 448;
constexpr int FAST_SELL_DRAWS = 100;
// Fast Sell gives up after this many draws without a club that passes the
// squad tests (one that does is always taken after the first hundred).
constexpr int FAST_SELL_GIVE_UP = 2000;

bool pursuit = false;
struct Approach {
    int32_t player;
    int32_t count;
};
std::array<Approach, OFFERS_ROOM> offers{};
int offers_used = 0;

// The silent prompts of headless runs: every panel is closed with Esc.
class SilentBidPrompts final : public BidPrompts {
public:
    BidAnswer answer_transfer_bid(const BidPanel&) override { return BidAnswer::Escape; }
    BidAnswer answer_loan_request(const LoanPanel&) override { return BidAnswer::Escape; }
    void view_player(int) override {}
    void message_box(std::string_view) override {}
};
SilentBidPrompts silent_prompts;

}  // namespace

constinit Seam<BidPrompts> bid_prompts_seam{silent_prompts};

namespace {

bool valid_player(int player) { return player >= 0 && static_cast<std::size_t>(player) < players().size(); }
Player& player_ref(int player) { return players()[static_cast<std::size_t>(player)]; }
Club& club_ref(int club) { return clubs[static_cast<std::size_t>(club)]; }
bool human_run(int club) { return club >= 0 && club < ALL_CLUBS && find_manager_of_club(club) >= 0; }
int reputation_of(int club) { return std::clamp<int>(club_ref(club).reputation, 0, REPUTATIONS - 1); }
int squad_of(int club) { return std::min<int>(club_ref(club).squad_size, SQUAD_MAX); }
int squad_player(int club, int slot) { return club_ref(club).squad[slot]; }

int32_t scale(int32_t value, int64_t numerator, int64_t denominator) {
    return static_cast<int32_t>(static_cast<int64_t>(value) * numerator / denominator);
}

int32_t new_contract_weeks() { return 52 * (1 + random_below(3)); }

int& approach_count(int player) {
    for (int i = 0; i < offers_used; ++i)
        if (offers[static_cast<std::size_t>(i)].player == player) return offers[static_cast<std::size_t>(i)].count;
    static int overflow = APPROACHES_PER_RUN;  // a full table approaches nobody new
    if (offers_used >= OFFERS_ROOM) return overflow = APPROACHES_PER_RUN;
    offers[static_cast<std::size_t>(offers_used)] = {player, 0};
    return offers[static_cast<std::size_t>(offers_used++)].count;
}

std::string manager_name_of_current() {
    const int club = current_slot().club;
    if (club < 0 || club >= ALL_CLUBS) return {};
    return std::string(text_of(club_ref(club).manager_name));
}

// A sale from the current manager's squad to a computer club at `fee`.
void complete_sale(int player, int buying_club, int32_t fee) {
    Player& p = player_ref(player);
    const int seller = p.club_index();
    log_manager_transfer(player, fee, SOLD_OR_LOANED_OUT);
    p.flags |= PLAYER_JUST_SOLD;
    push_transfer_news(player, seller, buying_club, fee);
    remove_from_club(player);
    add_to_club(player, buying_club, fee);
    p.contract_weeks = static_cast<int16_t>(new_contract_weeks());
    receive_income(fee, INCOME_TRANSFER_FEES);
}

// A loan from `owner` (any club) to `borrower` for `weeks`.
void complete_loan(int player, int borrower, int32_t weeks) {
    Player& p = player_ref(player);
    const int owner = p.club_index();
    push_transfer_news(player, owner, borrower, LOAN_FEE);
    p.kept_contract_weeks = p.contract_weeks;
    p.loan_owner = static_cast<int16_t>(owner);
    if (owner >= 0) ++club_ref(owner).out_on_loan;
    remove_from_club(player);
    add_to_club(player, borrower, LOAN_FEE);
    p.contract_weeks = static_cast<int16_t>(weeks);
    ++club_ref(borrower).loans_this_season;
}

// What one run of computer bids knows of a listed player, the same for every
// buying club. It comes in two parts, each worked out at its first need:
// - the gate, the tests every scan puts to every listed player: the wage a
//   buyer expects to pay him (none can when he is out of every club's reach:
//   injured for four weeks or more, or his club too small to let him go),
//   his club, and the division level his rating fits when the
//   better-division rule applies to him, packed into eight bytes so that a
//   scan reads little for the many players no buyer can pay; worked out with
//   it, his wage demand and whether a manager runs his club;
// - the price, wanted only for the few players a buyer could pay the wage of:
//   his valuation's transfer value and the value before any asking price,
//   and his market rating.
// The scans only read the world, so a player's view stands from one scan to
// the next. A computer purchase or loan forgets the moved player and everyone
// in the two squads (the squads' sizes have changed, and their slots, and with
// them a manager's asking prices and signing weights, may have moved); a panel
// put before a manager forgets them all, and so does the start of every run
// and the world reset. Which clubs the managers run does not change within a
// run.
//
// A forgotten gate is taken again, with its wage demand, when everything it
// was worked out from is exactly as it was (`GateKey`): most listed players
// are listed for weeks and, week to week, most of them keep their skills,
// morale, wage and club.

// A division level above every level a club's division can have (divisions
// are bytes), so that the better-division rule never passes a player over.
constexpr uint8_t NO_DIVISION_RULE = 255;
static_assert(std::is_same_v<decltype(Club::division), uint8_t>);

// Each part is known in the run whose stamp it carries. Forgetting every view
// moves the stamp on, so it touches no player; when the stamp comes round
// again the tables are wiped. No run has the stamp 0, which is what
// forgetting one player's view leaves on both his parts.
uint8_t view_stamp = 0;

struct ScanGate {
    int32_t expected_wage;  // INT32_MAX when he is out of every club's reach
    int16_t seller;         // his club, -1 none
    uint8_t fitting_level;  // the division level his rating fits, or NO_DIVISION_RULE
    uint8_t stamp;          // the run the gate was worked out in
};
static_assert(sizeof(ScanGate) == 8);

struct MarketView {
    int32_t wage_demand;     // scaled to the division his rating fits
    bool human_owned;        // a manager runs his club
    uint8_t priced;          // the run the price was worked out in
    int32_t transfer_value;  // the asking price when a manager has set one
    int32_t computed_value;  // before any asking price
    int32_t rating;          // his market rating
};
std::vector<ScanGate> scan_gates;
std::vector<MarketView> market_views;

// Everything a gate and its wage demand are worked out from but the wage
// bands: the player's ten skills and morale (his line rating and form), his
// age, wage, club number and whether he is injured for four weeks or more,
// and his club's division, reputation, whether its squad is at the board's
// minimum and whether a manager runs it. The wage bands are kept whole
// beside them (`gate_key_bands`): when any band differs, every key is
// wiped. Every other figure the gate reads is a constant table.
struct GateKey {
    uint64_t first_skills;  // skills 1-8
    uint32_t rest;          // skills 9 and 10, the morale and the age
    int32_t wage;
    uint32_t club;          // club number, and bit 16: injured for four weeks or more
    uint32_t seller_state;  // his club's division and reputation, at the minimum, a manager; KEY_SET
};
static_assert(sizeof(GateKey) == 24);
constexpr uint32_t KEY_SET = 1u << 24;  // a key never set is all zero
std::vector<GateKey> gate_keys;
std::array<MoneyBand, MAX_DIVISIONS> gate_key_bands{};

// The gates of each list's entries in list order, as the scans read them:
// a scan walks its list's expected wages in one sequential pass to the next
// entry within the buyer's wage budget, and reads how many better-division
// draws the entries it passed make from running counts, instead of looking
// up each entry's player. They are made again at the first scan after any
// view is forgotten (every forgetting moves `rows_epoch` on), which is also
// after every change of a list within a run: only a purchase, a loan or a
// panel changes a list there, and each forgets views. The start of every run
// forgets them all.
struct ListRows {
    std::vector<ScanGate> gates;  // one per entry; an entry out of the player table never passes
    // The expected wages with a bound below every budget at each end, so that
    // the walk to the next entry within a budget needs no end test.
    std::vector<int32_t> wages;
    // The draws made before entry i (0..n) by buyers of each level, as
    // `DrawCounts` packs them.
    std::vector<uint64_t> draws_before;
    uint64_t epoch = 0;  // the epoch they were made in; 0 none
};
constexpr int32_t BELOW_EVERY_BUDGET = INT32_MIN;

// The better-division draws of a run of entries for buyers of each level
// 1..5 (a fitting level is a division level 0..4, or NO_DIVISION_RULE), one
// 12-bit count a level in one word: a list holds fewer than 4,096 entries,
// so a running count never carries into the next and the difference of two
// running counts is the count of the entries between them, level by level.
// At level 0 and below no entry draws; from 5 up every entry with a fitting
// level draws.
namespace DrawCounts {
constexpr int BITS = 12;
constexpr int LEVELS = 5;
static_assert(PLAYER_LIST_CAPACITY < (1 << BITS) && BITS * LEVELS <= 64);
// What an entry of each fitting level adds: one at every level above it.
constexpr std::array<uint64_t, 256> ADDED_BY = [] {
    std::array<uint64_t, 256> added{};
    for (int fitting = 0; fitting < LEVELS; ++fitting)
        for (int level = fitting + 1; level <= LEVELS; ++level)
            added[static_cast<std::size_t>(fitting)] |= uint64_t{1} << (BITS * (level - 1));
    return added;
}();
// The count of the level `level` in packed counts.
inline int at_level(uint64_t counts, int level) {
    if (level <= 0) return 0;
    return static_cast<int>((counts >> (BITS * (std::min(level, LEVELS) - 1))) & ((1u << BITS) - 1));
}
}  // namespace DrawCounts
uint64_t rows_epoch = 1;
ListRows transfer_rows, loan_rows;

// Forgets every view; the tables are sized to the player table here, at the
// start of every run, so a lookup needs no check.
void forget_market_views() {
    const std::size_t n = players().size();
    if (scan_gates.size() != n || view_stamp == UINT8_MAX) {
        scan_gates.assign(n, ScanGate{});
        market_views.assign(n, MarketView{});
        gate_keys.assign(n, GateKey{});
        view_stamp = 0;
    }
    if (std::memcmp(gate_key_bands.data(), wage_bands.data(), sizeof gate_key_bands) != 0) {
        gate_keys.assign(n, GateKey{});
        gate_key_bands = wage_bands;
    }
    ++view_stamp;
    ++rows_epoch;
}

void forget_market_view(int player) {
    if (player >= 0 && static_cast<std::size_t>(player) < scan_gates.size()) {
        scan_gates[static_cast<std::size_t>(player)].stamp = 0;
        market_views[static_cast<std::size_t>(player)].priced = 0;
    }
    ++rows_epoch;
}

void forget_market_views_of_squad(int club) {
    if (club < 0 || club >= ALL_CLUBS) return;
    for (int s = 0; s < squad_of(club); ++s) forget_market_view(squad_player(club, s));
}

// After a computer purchase or loan of `player` from `seller` to `buyer`.
void forget_market_views_of_move(int player, int seller, int buyer) {
    forget_market_view(player);
    forget_market_views_of_squad(seller);
    forget_market_views_of_squad(buyer);
}

// The gate and the wage demand. Out of line: most lookups find the gate
// known, and stay small enough to sit inside the scans.
[[gnu::noinline]] void fill_scan_gate(const Player& p, ScanGate& g, MarketView& v) {
    const WageDemand demand = value_wage_demand(p);
    v.wage_demand = demand.wage_demand;
    int32_t expected_wage = p.wage;
    const int seller = p.club_index();
    g.seller = static_cast<int16_t>(seller);
    g.fitting_level = NO_DIVISION_RULE;
    v.human_owned = human_run(seller);
    // A computer club keeps a squad of at least a board's minimum: its listed
    // players stay until it has more (a human club's board refuses on the panel).
    const bool too_small =
        seller >= 0 && seller < ALL_CLUBS && !v.human_owned && squad_of(seller) <= BOARD_MINIMUM_SQUAD;
    if (seller >= 0 && seller < LEAGUE_CLUBS) {
        // Divisions are counted by level: parallel leagues read one row.
        int d = std::clamp<int>(division_level(club_ref(seller).division), 0, 4);
        int k = 10;
        while (d < 4 && demand.line_rating < DIVISION_RATING_FLOORS[static_cast<std::size_t>(d)]) {
            ++d;
            k -= 3;
        }
        k = std::max(k, 2);
        expected_wage = std::min(expected_wage, scale(v.wage_demand, k, 10));
        v.wage_demand = scale(v.wage_demand, k, 10);
        // The rule applies to players under 33 at a league club.
        if (p.age < 33) g.fitting_level = static_cast<uint8_t>(d);
    }
    g.expected_wage = p.injury_length >= 4 || too_small ? INT32_MAX : expected_wage;
    g.stamp = view_stamp;
}

GateKey gate_key(const Player& p) {
    GateKey k;
    std::memcpy(&k.first_skills, p.skills, sizeof k.first_skills);
    uint16_t last_skills;
    std::memcpy(&last_skills, p.skills + 8, sizeof last_skills);
    k.rest = last_skills | static_cast<uint32_t>(p.morale) << 16 | static_cast<uint32_t>(p.age) << 24;
    k.wage = p.wage;
    k.club = static_cast<uint32_t>(static_cast<uint16_t>(p.club)) | static_cast<uint32_t>(p.injury_length >= 4) << 16;
    k.seller_state = KEY_SET;
    const int seller = p.club_index();
    if (seller >= 0 && seller < ALL_CLUBS) {
        const Club& c = club_ref(seller);
        k.seller_state |= static_cast<uint32_t>(c.division) | static_cast<uint32_t>(c.reputation) << 8 |
                          static_cast<uint32_t>(squad_of(seller) <= BOARD_MINIMUM_SQUAD) << 16 |
                          static_cast<uint32_t>(human_run(seller)) << 17;
    }
    return k;
}

// A forgotten gate: taken again when its key is the same, worked out afresh
// otherwise.
[[gnu::noinline]] void renew_scan_gate(const Player& p, std::size_t number, ScanGate& g) {
    const GateKey key = gate_key(p);
    GateKey& kept = gate_keys[number];
    if (std::memcmp(&kept, &key, sizeof key) == 0 && memos_enabled()) {
        g.stamp = view_stamp;
        return;
    }
    kept = key;
    fill_scan_gate(p, g, market_views[number]);
}

[[gnu::noinline]] void price_market_view(const Player& p, MarketView& v) {
    PlayerValuation value{};
    value_player(&value, p);
    v.transfer_value = value.transfer_value;
    v.computed_value = value.computed_value;
    v.rating = market_line_rating(p);
}

// The wage demand and the rest of the view of a player whose gate is known.
inline const MarketView& gated_view(int player) { return market_views[static_cast<std::size_t>(player)]; }

// The whole view of a player whose gate is known, priced at the first need.
inline const MarketView& priced_view(int player) {
    const std::size_t i = static_cast<std::size_t>(player);
    MarketView& v = market_views[i];
    if (v.priced != view_stamp || !memos_enabled()) {
        price_market_view(player_ref(player), v);
        v.priced = view_stamp;
    }
    return v;
}

// The rows of `list` (its first `count` entries; a saved game's count is
// checked to lie within the list) for this epoch.
std::span<const ScanGate> list_rows(ListRows& rows, const std::array<int32_t, PLAYER_LIST_CAPACITY>& list, int count) {
    const std::size_t n = static_cast<std::size_t>(std::clamp(count, 0, PLAYER_LIST_CAPACITY));
    if (rows.epoch != rows_epoch || rows.gates.size() != n || !memos_enabled()) {
        rows.gates.resize(n);
        rows.wages.resize(n + 2);
        rows.draws_before.resize(n + 1);
        ScanGate* const gates = rows.gates.data();
        int32_t* const wages = rows.wages.data() + 1;
        uint64_t* const before = rows.draws_before.data();
        wages[-1] = wages[n] = BELOW_EVERY_BUDGET;
        ScanGate* const known = scan_gates.data();
        const uint8_t stamp = view_stamp;
        const std::size_t table_size = players().size();
        uint64_t draws = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t player = static_cast<std::size_t>(list[i]);  // a negative number wraps past the table
            ScanGate g{INT32_MAX, -1, NO_DIVISION_RULE, 0};
            if (player < table_size) {
                ScanGate& kept = known[player];
                if (kept.stamp != stamp || !memos_enabled()) renew_scan_gate(players()[player], player, kept);
                std::memcpy(&g, &kept, sizeof g);  // one load for the whole gate
            }
            std::memcpy(&gates[i], &g, sizeof g);
            wages[i] = g.expected_wage;
            before[i] = draws;
            draws += DrawCounts::ADDED_BY[g.fitting_level];
        }
        before[n] = draws;
        rows.epoch = rows_epoch;
    }
    return rows.gates;
}

// The expected wages of the rows made last: entries -1 and n are below
// every budget.
const int32_t* row_wages(const ListRows& rows) { return rows.wages.data() + 1; }

// The better-division draws the entries from `from` up to (not with) `to`
// of the rows made last make for a buyer whose level, less the divisions the
// rule allows, is `level`.
inline int draws_between(const ListRows& rows, int from, int to, int level) {
    const uint64_t counts =
        rows.draws_before[static_cast<std::size_t>(to)] - rows.draws_before[static_cast<std::size_t>(from)];
    return DrawCounts::at_level(counts, level);
}

// The better-division rule's draw passes a player over at 3..9 of 0..9.
constexpr uint64_t KEPT_IN_VIEW = last_fraction_below(3, 10);

// Whether the better-division rule passes a listed player over for a buyer
// at division level `buyer_level`: one under 33 whose rating fits a division
// more than `divisions_above_allowed` below the buyer's, when the draw says so.
bool passed_over(const ScanGate& g, int buyer_level, int divisions_above_allowed) {
    return g.fitting_level < buyer_level - divisions_above_allowed && draw_fraction<10>() > KEPT_IN_VIEW;
}

// Steps the register as `count` of the better-division rule's draws would.
// A scan leaves these for players whose wage no buyer's budget covers (the
// draw cannot change what becomes of them) and makes them before the next
// draw that counts, so every later draw comes out as it would.
void make_skipped_draws(int count) { skip_small_range_draws(count); }

// A buyer's squad summary, worked out when the scan first compares a rating
// with it: most scans find nobody within the budgets. The scan changes
// nothing the summary reads.
class BuyerSummary {
public:
    explicit BuyerSummary(int club) : club_(club) {}
    const SquadSummary& get() {
        if (!done_) {
            summarise_squad_ratings(club_, summary_);
            done_ = true;
        }
        return summary_;
    }

private:
    int club_;
    bool done_ = false;
    SquadSummary summary_{};
};

// The first list entry of each listed player, for `listed_weeks`, and the
// epoch it was found in (0 none).
std::vector<int16_t> first_entry;
uint64_t first_entry_epoch = 0;

// The weeks on the transfer list of a player a scan read from the list, as
// `weeks_on_transfer_list` gives them (the first entry of a player listed
// twice). The first entry of every listed player is found in one pass over
// the list at the first lookup after a view was forgotten: within a run a
// list changes only where views are forgotten (see `ListRows`), and every
// run starts by forgetting them all.
int listed_weeks(int player) {
    const Player& p = player_ref(player);
    if (!(p.flags & PLAYER_TRANSFER_LISTED)) return 0;
    if (first_entry_epoch != rows_epoch || first_entry.size() != players().size() || !memos_enabled()) {
        if (first_entry.size() != players().size()) first_entry.assign(players().size(), 0);
        const int n = std::clamp<int32_t>(transfer_list.count, 0, PLAYER_LIST_CAPACITY);
        for (int i = n - 1; i >= 0; --i) {
            const int listed = transfer_list.players[static_cast<std::size_t>(i)];
            if (valid_player(listed)) first_entry[static_cast<std::size_t>(listed)] = static_cast<int16_t>(i);
        }
        first_entry_epoch = rows_epoch;
    }
    return transfer_list.weeks[static_cast<std::size_t>(first_entry[static_cast<std::size_t>(player)])];
}

// The scan of the transfer list for a buyer; the chosen player or -1.
int scan_transfer_list(int buyer, int32_t wage_budget, int32_t fee_budget) {
    BuyerSummary summary(buyer);
    const int buyer_level = division_level(club_ref(buyer).division);
    const std::span<const ScanGate> rows = list_rows(transfer_rows, transfer_list.players, transfer_list.count);
    const int32_t* const wages = row_wages(transfer_rows);
    const int n = static_cast<int>(rows.size());
    // Whatever his draw, a player this wage budget does not cover is passed:
    // only the draws of those between two the budget covers are made.
    if (wage_budget == BELOW_EVERY_BUDGET) {
        make_skipped_draws(draws_between(transfer_rows, 0, n, buyer_level));
        return -1;
    }
    int32_t best = -1;
    int candidate = -1;
    for (int i = n - 1; i >= 0; --i) {
        const int from = i + 1;
        while (wages[i] >= wage_budget) --i;
        make_skipped_draws(draws_between(transfer_rows, i + 1, from, buyer_level));
        if (i < 0) break;
        const ScanGate& g = rows[static_cast<std::size_t>(i)];
        if (passed_over(g, buyer_level, 0)) continue;
        if (g.seller == buyer) continue;
        const int player = transfer_list.players[static_cast<std::size_t>(i)];
        // The longer he has been listed, the less he is asked.
        const int w = listed_weeks(player);
        const int32_t wage_demand = scale(gated_view(player).wage_demand, 100 - w / 10, 100);
        if (wage_demand > wage_budget) continue;
        const MarketView& v = priced_view(player);
        const int32_t fee = scale(v.transfer_value, 100 - w / 10, 100);
        if (fee > fee_budget) continue;
        const int32_t rating = v.rating;
        const SquadSummary& s = summary.get();
        if (rating < s.floor) continue;
        const bool human_owned = v.human_owned;
        if (rating <= best && !(pursuit && random_below(40) > 37 && human_owned)) continue;
        // An asking price set high by a human manager keeps the clubs away;
        // the test is on the asking price itself, before the listing discount.
        if (static_cast<int64_t>(v.transfer_value) * 100 >= static_cast<int64_t>(v.computed_value) * 110) continue;
        const int64_t value = fee, wage = wage_demand;
        const int64_t fb = fee_budget, wb = wage_budget;
        const bool accept = rating > s.highest ||
                            (rating > s.average && value * 100 < fb * 85 && wage * 100 < wb * 95) ||
                            (rating > s.lowest && value * 100 < fb * 40 && wage * 100 < wb * 65) ||
                            (value * 100 < fb * 20 && wage * 100 < wb * 45);
        if (accept) {
            best = rating;
            candidate = player;
            if (human_owned && random_below(20) > 15) break;
        }
        if (pursuit && human_owned && random_below(100) > 96) {
            candidate = player;
            if (random_below(2) == 0) pursuit = false;
            break;
        }
    }
    return candidate;
}

// The scan of the loan list for a borrower; the chosen player or -1.
int scan_loan_list(int borrower, int32_t wage_budget) {
    BuyerSummary summary(borrower);
    const int borrower_level = division_level(club_ref(borrower).division);
    const std::size_t table_size = players().size();
    const std::span<const ScanGate> rows = list_rows(loan_rows, loan_list.players, loan_list.count);
    const int32_t* const wages = row_wages(loan_rows);
    const int n = static_cast<int>(rows.size());
    // Until there is a candidate, nothing but his draw becomes of a player
    // this wage budget does not cover: only the draws of those between two
    // the budget covers are made.
    if (wage_budget == BELOW_EVERY_BUDGET) {
        make_skipped_draws(draws_between(loan_rows, 0, n, borrower_level - 1));
        return -1;
    }
    int32_t best = -1;
    int candidate = -1;
    for (int i = 0; i < n; ++i) {
        if (candidate < 0) {
            const int from = i;
            while (wages[i] >= wage_budget) ++i;
            make_skipped_draws(draws_between(loan_rows, from, i, borrower_level - 1));
            if (i >= n) break;
        }
        const ScanGate& g = rows[static_cast<std::size_t>(i)];
        const int player = loan_list.players[static_cast<std::size_t>(i)];
        if (static_cast<std::size_t>(player) >= table_size) continue;  // also a negative number
        if (!passed_over(g, borrower_level, 1) && g.expected_wage < wage_budget && g.seller != borrower &&
            gated_view(player).wage_demand <= wage_budget) {
            const MarketView& v = priced_view(player);
            const int32_t rating = v.rating;
            const bool human_owned = v.human_owned;
            const SquadSummary& s = summary.get();
            if (rating >= s.floor && (rating > best || (pursuit && random_below(40) > 30 && human_owned)) &&
                static_cast<int64_t>(v.transfer_value) * 100 < static_cast<int64_t>(v.computed_value) * 110) {
                const int64_t wage = v.wage_demand, wb = wage_budget;
                const bool accept = rating > s.highest || (rating > s.average && wage * 100 < wb * 95) ||
                                    (rating > s.lowest && wage * 100 < wb * 65) || wage * 100 < wb * 45;
                if (accept) {
                    best = rating;
                    candidate = player;
                    if (human_owned && random_below(20) > 15) break;
                }
                if (pursuit && human_owned && random_below(100) > 85) {
                    candidate = player;
                    if (random_below(2) == 0) pursuit = false;
                    break;
                }
            }
        }
        if (candidate >= 0 && random_below(60) == 35) break;
    }
    return candidate;
}

void approach_manager(int player, int club, int32_t wage_budget, bool loan) {
    const int manager = find_manager_of_club(player_ref(player).club_index());
    if (manager < 0) return;
    CurrentManagerScope scope(manager);
    int& count = approach_count(player);
    if (count >= APPROACHES_PER_RUN) return;
    ++count;
    if (loan)
        show_loan_request(player, club, wage_budget);
    else
        show_transfer_bid(player, club, wage_budget);
}

void computer_purchase(int player, int buyer) {
    Player& p = player_ref(player);
    const int32_t fee = value_player(nullptr, p);
    push_transfer_news(player, p.club_index(), buyer, fee);
    remove_from_club(player);
    add_to_club(player, buyer, fee);
    p.flags |= PLAYER_JUST_SOLD;
    p.contract_weeks = static_cast<int16_t>(new_contract_weeks());
}

bool list_if_allowed(int player) {
    if (!can_list_for_transfer(player)) return false;
    add_to_transfer_list(player);
    return (player_ref(player).flags & PLAYER_TRANSFER_LISTED) != 0;
}

bool loan_list_if_allowed(int player) {
    if (!can_list_for_loan(player)) return false;
    add_to_loan_list(player);
    return (player_ref(player).flags & PLAYER_LOAN_LISTED) != 0;
}

void list_for_club(int c) {
    const int n = squad_of(c);
    const int32_t cap = wage_cap_of_club(c);
    int t = 0, l = 0, o = 0;
    for (int s = 0; s < n; ++s) {
        const Player& p = player_ref(squad_player(c, s));
        if (p.flags & PLAYER_TRANSFER_LISTED) ++t;
        if (p.flags & PLAYER_LOAN_LISTED) ++l;
        if (p.wage > cap) ++o;
    }
    if (t < 3) {
        // The first of the highest valued: a player whose value is surely not
        // above the best so far is passed without valuing him.
        const ClubValueTest value_test(c);
        int best = -1;
        int32_t best_value = -1;
        for (int s = 0; s < n; ++s) {
            const Player& p = player_ref(squad_player(c, s));
            if (value_test.at_most(p, best_value)) continue;
            const int32_t v = value_player(nullptr, p);
            if (v > best_value) best_value = v, best = squad_player(c, s);
        }
        if (best >= 0 && can_list_for_transfer(best)) {
            const Club& club = club_ref(c);
            const int division = std::clamp<int>(club.division, 0, DIVISIONS - 1);
            const bool bottom = find_league_position(c) > clubs_per_division[static_cast<std::size_t>(division)] - 8 &&
                                calendar.day > 35;
            // A club near the bottom tries its own draw first; the general one follows when that fails.
            bool go = false;
            if (bottom) go = random_below(20) > 8;
            if (!go) go = random_below(30) > 24;
            if (go && list_if_allowed(best)) ++t;
        }
    }
    if (t < 2) {
        for (int s = n - 1; s >= 0; --s)
            if (list_if_allowed(squad_player(c, s))) {
                ++t;
                break;
            }
    }
    if (o > 2) {
        for (int s = 0; s < n; ++s) {
            const int player = squad_player(c, s);
            if (player_ref(player).wage > cap && list_if_allowed(player)) {
                ++t;
                break;
            }
        }
    }
    for (int s = n - 1; s >= 11; --s) {
        const int player = squad_player(c, s);
        if (player_ref(player).morale < 40 && loan_list_if_allowed(player)) {
            ++l;
            break;
        }
    }
    if (n > 22 && l < 3) {
        for (int s = 16; s < n; ++s)
            if (loan_list_if_allowed(squad_player(c, s))) {
                ++l;
                break;
            }
    }
    if (t < 2 && random_below(4) == 2) {
        const int slot = random_below(n);
        if (list_if_allowed(squad_player(c, slot))) ++t;
    }
    if (t < 3 && club_ref(c).division < 2 && random_below(6) == 0) {
        const int slot = random_below(std::min(n, 14));
        if (list_if_allowed(squad_player(c, slot))) ++t;
    }
    if (l < 2) {
        const int s = random_below(n);
        if (s >= 14 && loan_list_if_allowed(squad_player(c, s))) ++l;
    }
    if (t > 4 && n < 24) {
        for (int i = 0; i < 50 && t > 3; ++i) {
            const int player = squad_player(c, random_below(n));
            if (player_ref(player).flags & PLAYER_TRANSFER_LISTED) {
                remove_from_transfer_list(player);
                --t;
            }
        }
    }
    if (l > 4 && n < 24) {
        for (int i = 0; i < 50 && l > 3; ++i) {
            const int player = squad_player(c, random_below(n));
            if (player_ref(player).flags & PLAYER_LOAN_LISTED) {
                remove_from_loan_list(player);
                --l;
            }
        }
    }
}

}  // namespace

void reset_transfer_budgets() { transfer_budgets = NEW_GAME_BUDGETS; }

void raise_transfer_budgets() {
    // x / 100 x 108: the division first, so the pennies below 100 are dropped.
    for (int32_t& b : transfer_budgets) b = scale(b / 100, 108, 1);
}

void forget_market_memos() {
    // A new world keeps nothing of the old one's gates, rows or views: every
    // table is released and every stamp and epoch is back where a fresh
    // program has it.
    std::vector<ScanGate>().swap(scan_gates);
    std::vector<MarketView>().swap(market_views);
    std::vector<GateKey>().swap(gate_keys);
    gate_key_bands = {};
    view_stamp = 0;
    rows_epoch = 1;
    transfer_rows = ListRows{};
    loan_rows = ListRows{};
    std::vector<int16_t>().swap(first_entry);
    first_entry_epoch = 0;
}

void add_market_memo_bytes(StateBytes& out) {
    const auto add_table = [&out](const auto& v) {
        const auto bytes = std::as_bytes(std::span(v));
        out.insert(out.end(), bytes.begin(), bytes.end());
    };
    add_table(scan_gates);
    add_table(market_views);
    add_table(gate_keys);
    add_state_bytes(out, gate_key_bands);
    add_state_bytes(out, view_stamp);
    add_state_bytes(out, rows_epoch);
    for (const ListRows* rows : {&transfer_rows, &loan_rows}) {
        add_table(rows->gates);
        add_table(rows->wages);
        add_table(rows->draws_before);
        add_state_bytes(out, rows->epoch);
    }
    add_table(first_entry);
    add_state_bytes(out, first_entry_epoch);
}

void reset_transfer_market() {
    market_throttle = 0;
    pursuit = false;
    offers = {};
    offers_used = 0;
    last_fast_sale = {-1, 0};
}

int32_t market_throttle_countdown() { return market_throttle; }
void set_market_throttle_countdown(int32_t countdown) { market_throttle = countdown; }

int approaches_this_run(int player) {
    for (int i = 0; i < offers_used; ++i)
        if (offers[static_cast<std::size_t>(i)].player == player) return offers[static_cast<std::size_t>(i)].count;
    return 0;
}

int can_list_for_loan(int player) {
    if (!valid_player(player)) return 0;
    const Player& p = player_ref(player);
    if (loan_list.count > 100) return 0;
    if (p.flags & (PLAYER_LOAN_LISTED | PLAYER_JUST_SOLD)) return 0;
    if (p.matches_banned != 0 || p.injury_length != 0 || p.loan_owner != -1) return 0;
    return 1;
}

void list_computer_players() {
    if (transfer_list.count > 180 && loan_list.count > 90) {
        if (market_throttle > 0) {
            --market_throttle;
            return;
        }
        market_throttle = 5;
    }
    for (int c = 0; c < LEAGUE_CLUBS; ++c) {
        if (human_run(c)) continue;
        if (random_below(4) != 0 || squad_of(c) <= 16) continue;
        list_for_club(c);
    }
    const std::span<Player> table = players();
    for (std::size_t i = 0; i < table.size(); ++i) {
        Player& p = table[i];
        if (p.club >= 0) continue;
        if (p.flags & PLAYER_TRANSFER_LISTED) {
            if (--p.contract_weeks <= 0) {
                p.contract_weeks = 0;
                remove_from_transfer_list(static_cast<int>(i));
            }
        } else if (random_below(100) == 5) {
            add_to_transfer_list(static_cast<int>(i));
            if (p.flags & PLAYER_TRANSFER_LISTED) p.contract_weeks = static_cast<int16_t>(2 + random_below(11));
        }
    }
}

void run_computer_bids() {
    pursuit = random_below(4) == 0;
    offers_used = 0;
    forget_market_views();
    for (int round = 0; round < LEAGUE_CLUBS; ++round) {
        const int c = random_below(LEAGUE_CLUBS);
        if (human_run(c) || random_below(10) <= 5) continue;
        const int n = squad_of(c);
        if (n + club_ref(c).out_on_loan >= MARKET_SQUAD_LIMIT || n >= 26) continue;
        const int chance = n < 16 ? 100 : n < 19 ? 90 : n < 23 ? 70 : 50;
        const int32_t wage_budget = scale(wage_cap_of_club(c), 115, 100);
        if (random_below(100) < chance) {
            const int32_t fee_budget =
                scale(transfer_budgets[static_cast<std::size_t>(reputation_of(c))] / 100, 115, 1);
            const int player = scan_transfer_list(c, wage_budget, fee_budget);
            if (player < 0) continue;
            const int seller = player_ref(player).club_index();
            if (human_run(seller)) {
                approach_manager(player, c, wage_budget, false);
                forget_market_views();
            } else {
                computer_purchase(player, c);
                forget_market_views_of_move(player, seller, c);
            }
        } else if (random_below(150) < chance && club_ref(c).loans_this_season < 5) {
            const int player = scan_loan_list(c, wage_budget);
            if (player < 0) continue;
            const int owner = player_ref(player).club_index();
            if (human_run(owner)) {
                approach_manager(player, c, wage_budget, true);
                forget_market_views();
            } else {
                complete_loan(player, c, 3 + random_below(11));
                forget_market_views_of_move(player, owner, c);
            }
        }
    }
}

int show_transfer_bid(int player, int buying_club, int32_t wage_budget) {
    if (!valid_player(player) || buying_club < 0 || buying_club >= ALL_CLUBS) return 0;
    Player& p = player_ref(player);
    const int32_t v = value_player(nullptr, p);
    const int weeks = weeks_on_transfer_list(player);
    const int percent = 90 + random_below(8);
    const int thousandths = random_below(3);
    int64_t bid = static_cast<int64_t>(v / 100) * percent + static_cast<int64_t>(v / 1000) * thousandths;
    bid = bid * (100 - weeks / 10) / 100;
    if (wage_budget < p.wage) return 0;
    BidPrompts& prompts = bid_prompts();
    const std::string manager = manager_name_of_current();
    const std::string club_name(text_of(club_ref(buying_club).name));
    int rounds = 0;
    bool escaped = false;
    for (;;) {
        const int32_t shown = truncate_to_digits(static_cast<int32_t>(std::min<int64_t>(bid, INT32_MAX)), 3);
        const BidAnswer answer =
            prompts.answer_transfer_bid({manager, club_name, player, p.contract_weeks <= 0, shown});
        if (answer == BidAnswer::ViewPlayer) {
            prompts.view_player(player);
            continue;
        }
        if (answer == BidAnswer::Accept) {
            const int club = p.club_index();
            if (club >= 0 && club_ref(club).squad_size <= BOARD_MINIMUM_SQUAD) {
                prompts.message_box(
                    "The board won't allow the sale\nof anymore players until we have\n a decent size squad.");
                break;
            }
            report_record_sale(player, shown, buying_club);
            complete_sale(player, buying_club, shown);
            return 1;
        }
        if (answer == BidAnswer::Reject) {
            ++rounds;
            bid = bid / 100 * (102 + random_below(10));
            if (bid > v && random_below(4) != 0) break;
            if (rounds >= 5) break;
            if (random_below(100) > OFFER_RETURN_CHANCES[static_cast<std::size_t>(rounds)]) break;
            if (bid > transfer_budgets[static_cast<std::size_t>(reputation_of(buying_club))]) break;
            continue;
        }
        escaped = answer == BidAnswer::Escape;
        break;
    }
    if (escaped || p.contract_weeks > 0) return 0;
    // Out of contract: he may leave anyway, at a fee the tribunal sets.
    if (random_below(100) >= (p.morale < 40 ? 80 : 50)) return 0;
    const int32_t fee = truncate_to_digits(scale(v / 100, 60 + random_below(20), 1), 3);
    char fee_text[NUMBER_TEXT_SIZE];
    prompts.message_box(std::string(text_of(p.first_name)) + " " + std::string(text_of(p.surname)) +
                        " wished to leave the\nclub and joined " + club_name + ". The\ntribunal set the fee at " +
                        std::string(format_number(fee_text, fee, NUMBER_GROUPED | NUMBER_MONEY)));
    complete_sale(player, buying_club, fee);
    return 1;
}

int show_loan_request(int player, int borrowing_club, int32_t wage_budget) {
    if (!valid_player(player) || borrowing_club < 0 || borrowing_club >= ALL_CLUBS) return 0;
    Player& p = player_ref(player);
    const int32_t weeks = 3 + random_below(11);
    if (wage_budget < p.wage) return 0;
    BidPrompts& prompts = bid_prompts();
    const std::string manager = manager_name_of_current();
    const std::string club_name(text_of(club_ref(borrowing_club).name));
    for (;;) {
        const BidAnswer answer = prompts.answer_loan_request({manager, club_name, player, weeks});
        if (answer == BidAnswer::ViewPlayer) {
            prompts.view_player(player);
            continue;
        }
        if (answer != BidAnswer::Accept) return 0;
        const int club = p.club_index();
        if (club >= 0 && club_ref(club).squad_size <= BOARD_MINIMUM_SQUAD) {
            prompts.message_box(
                "The board won't allow the loaning\nof anymore players until we have\n a decent size squad.");
            return 0;
        }
        log_manager_transfer(player, LOAN_FEE, SOLD_OR_LOANED_OUT);
        complete_loan(player, borrowing_club, weeks);
        return 1;
    }
}

bool sell_player_fast(int player) {
    last_fast_sale = {-1, 0};
    if (!valid_player(player)) return false;
    Player& p = player_ref(player);
    const int seller = p.club_index();
    if (seller < 0) return false;
    const int32_t value = value_player(nullptr, p);
    const int32_t price = truncate_to_digits(scale(value, 35 + random_below(25), 100), 2);
    PlayerValuation pv{};
    value_player(&pv, p);
    // Only a computer league club with room buys. Without one there is no
    // buyer (rather than drawing for ever); with one, the draws are bounded
    // all the same.
    auto has_room = [&](int c) {
        if (c == seller || human_run(c)) return false;
        const int n = squad_of(c);
        return n + club_ref(c).out_on_loan < MARKET_SQUAD_LIMIT && n < 23;
    };
    bool any_room = false;
    for (int c = 0; c < LEAGUE_CLUBS && !any_room; ++c) any_room = has_room(c);
    if (!any_room) return false;
    int buyer = -1;
    for (int draw = 0; draw < FAST_SELL_GIVE_UP && buyer < 0; ++draw) {
        const int c = random_below(LEAGUE_CLUBS);
        if (!has_room(c)) continue;
        const int n = squad_of(c);
        if (draw >= FAST_SELL_DRAWS) {
            buyer = c;
            break;
        }
        const int chance = n < 16 ? 100 : n < 18 ? 90 : n < 20 ? 60 : 20;
        const int32_t cap = wage_cap_of_club(c);
        if (random_below(100) < chance && p.wage < cap &&
            value <= transfer_budgets[static_cast<std::size_t>(reputation_of(c))] && pv.wage_demand <= cap)
            buyer = c;
    }
    if (buyer < 0) return false;
    report_player_sale(player, buyer);
    complete_sale(player, buyer, price);
    last_fast_sale = {buyer, price};
    return true;
}

void boost_computer_players() {
    const int week = calendar.day / 7;
    if (calendar.day % 7 != 0 || (week != 12 && week != 24 && week != 36)) return;
    static constexpr int BOOSTED[] = {SKILL_KEEPING, SKILL_TACKLING, SKILL_PASSING, SKILL_SHOOTING, SKILL_PACE};
    for (int c = 0; c < LEAGUE_CLUBS; ++c) {
        if (human_run(c)) continue;
        for (int s = 0; s < squad_of(c); ++s) {
            Player& p = player_ref(squad_player(c, s));
            if (p.age >= 33) continue;
            const int skill = BOOSTED[random_below(5)];
            const int gain = random_below(p.skill(skill) > 50 || p.age > 27 ? 2 : 3);
            p.set_skill(skill, static_cast<uint8_t>(std::min(p.skill(skill) + gain, 99)));
        }
    }
}

void add_transfer_market_state(StateBytes& out) {
    add_state_bytes(out, market_throttle);
    add_state_bytes(out, pursuit);
    add_state_bytes(out, offers);
    add_state_bytes(out, offers_used);
    add_state_bytes(out, last_fast_sale);
}

}  // namespace vlm2
