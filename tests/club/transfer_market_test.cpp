// The computer clubs' market: a whole season of listing, buying and loaning
// within the squad and list limits; Fast Sell with and without a buyer; the
// bid and loan panels answered by script (sale, board refusal, rising bids,
// the tribunal); the limits on approaching a human manager; the listing and
// valuation rules of the scan.
#include "club/transfer_market.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "club/bid_prompts.h"
#include "club/offers.h"
#include "club/squad_membership.h"
#include "club/valuation.h"
#include "records/calendar.h"
#include "records/club_records.h"
#include "records/fixtures.h"
#include "records/league_tables.h"
#include "records/ledger.h"
#include "records/manager_slot.h"
#include "records/number_text.h"
#include "records/random.h"
#include "season/match_stats.h"
#include "season/result_calculator.h"
#include "season/team_selection.h"
#include "season/weekly_update.h"
#include "support/test_world.h"

namespace vlm2 {
namespace {

// Answers the panels from a script; once it runs out, every panel gets the
// fallback answer. Records what was shown.
class ScriptedPrompts final : public BidPrompts {
public:
    std::deque<BidAnswer> script;
    BidAnswer fallback = BidAnswer::RejectTransfer;
    std::vector<int32_t> bids;  // every bid shown
    std::vector<int> bid_players, loan_players;
    std::vector<std::string> messages;
    int viewed = 0;

    BidAnswer next() {
        if (script.empty()) return fallback;
        const BidAnswer a = script.front();
        script.pop_front();
        return a;
    }
    BidAnswer answer_transfer_bid(const BidPanel& panel) override {
        bids.push_back(panel.bid);
        bid_players.push_back(panel.player);
        return next();
    }
    BidAnswer answer_loan_request(const LoanPanel& panel) override {
        loan_players.push_back(panel.player);
        return next();
    }
    void view_player(int) override { ++viewed; }
    void message_box(std::string_view text) override { messages.emplace_back(text); }
};

class TransferMarketTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::build_test_world({.players_per_club = 20});
        seed_random(2024, nullptr);
        calendar.season = 0;
        calendar.day = 49;
    }

    // Club `club` run by manager 0, with cash.
    void manage(int club) {
        manager_count = 1;
        manager_slots[0].club = club;
        manager_slots[0].cash = 1'000'000;
        for (int32_t& a : manager_slots[0].asking_prices) a = -1;
        current_manager = 0;
    }
    static Player& player(int index) { return players()[static_cast<std::size_t>(index)]; }
    // Squad place 4 of club 0 made a cheap 24-year-old with every skill at
    // `skill`, then put on the transfer list.
    static Player& list_star(int skill) {
        const int p = clubs[0].squad[4];
        Player& star = player(p);
        for (uint8_t& s : star.skills) s = static_cast<uint8_t>(skill);
        star.wage = 100;
        star.age = 24;
        add_to_transfer_list(p);
        return star;
    }
    // Cuts a club's squad to n players (the others become free players).
    static void cut_squad(int club, int n) {
        while (clubs[club].squad_size > n) remove_from_club(clubs[club].squad[clubs[club].squad_size - 1]);
    }
    // A fresh world on a transfer day in which a computer club is one player
    // above the board's minimum squad and its third and fourth players are
    // wanted by every club; gives those two, not yet on any list.
    void seller_with_two_wanted_players(int seller, int32_t seed, int& first, int& second) {
        test::build_test_world({.players_per_club = 20});
        seed_random(seed, nullptr);
        calendar.day = 49;
        manage(0);
        transfer_budgets.fill(20'000'000);
        cut_squad(seller, BOARD_MINIMUM_SQUAD + 1);
        first = clubs[seller].squad[2];
        second = clubs[seller].squad[3];
        for (const int p : {first, second}) {
            Player& pl = player(p);
            for (uint8_t& sk : pl.skills) sk = 97;
            pl.wage = 100;
            pl.age = 24;
        }
    }

    ScriptedPrompts prompts;
    ScopedSeam<BidPrompts> prompts_seam_{bid_prompts_seam, prompts};
};

std::vector<int> league_days() {
    std::vector<int> days;
    for (int d = 0; d <= SEASON_LAST_DAY; ++d)
        if (day_type_of(d) == DayType::League) days.push_back(d);
    return days;
}

// A season of the result calculator and the weekly update, whose market steps
// are this module's.
TEST_F(TransferMarketTest, AComputerSeasonTradesWithinTheSquadAndListLimits) {
    set_up_league_fixtures();
    first_week_flag = 1;
    const std::vector<int> days = league_days();
    std::size_t next_league_day = 0;
    long transfers = 0, loans = 0;
    int64_t fees = 0;
    int smallest = SQUAD_MAX, largest = 0;
    int most_listed = 0;
    for (int day = 0; day <= SEASON_LAST_DAY; ++day) {
        calendar.day = day;
        if (day % 7 == 0) {
            run_weekly_update();
            for (int i = 0; i < transfer_news_count; ++i) {
                const TransferNewsEntry& e = transfer_news[static_cast<std::size_t>(i)];
                if (e.fee == LOAN_FEE) {
                    ++loans;
                } else {
                    ++transfers;
                    fees += e.fee;
                }
            }
            for (int c = 0; c < LEAGUE_CLUBS; ++c) {
                smallest = std::min<int>(smallest, clubs[c].squad_size);
                largest = std::max<int>(largest, clubs[c].squad_size + clubs[c].out_on_loan);
            }
            most_listed = std::max({most_listed, transfer_list.count, loan_list.count});
            for (int i = 0; i < transfer_list.count; ++i)
                ASSERT_TRUE(player(transfer_list.players[static_cast<std::size_t>(i)]).flags & PLAYER_TRANSFER_LISTED);
        }
        if (next_league_day < days.size() && days[next_league_day] == day) {
            calendar.league_days_played = static_cast<int32_t>(next_league_day);
            clear_today_match_records();
            empty_suspension_lists();
            pick_computer_teams();
            play_other_matches();
            sort_division_tables();
            ++next_league_day;
        }
    }
    std::printf(
        "[ market ] %ld transfers, fee total %lld, %ld loans, smallest squad %d, largest with loans %d, "
        "longest list %d\n",
        transfers, static_cast<long long>(fees), loans, smallest, largest, most_listed);
    EXPECT_GT(transfers, 0);
    EXPECT_GT(fees, 0);
    EXPECT_GT(loans, 0);
    EXPECT_LE(largest, MARKET_SQUAD_LIMIT);
    EXPECT_LE(most_listed, PLAYER_LIST_CAPACITY);
    EXPECT_GE(smallest, TEAM_PLAYERS);  // a computer club never sells itself below a team
    // Every squad list and club field agree after a season of moves.
    for (int c = 0; c < LEAGUE_CLUBS; ++c)
        for (int s = 0; s < clubs[c].squad_size; ++s) EXPECT_EQ(player(clubs[c].squad[s]).club_index(), c);
}

TEST_F(TransferMarketTest, FastSellWithoutABuyerChangesNothing) {
    test::build_test_world({.players_per_club = 23});
    manage(0);
    const int seller = clubs[0].squad[5];
    const ManagerSlot before = manager_slots[0];
    const Club club_before = clubs[0];
    const int32_t news_before = transfer_news_count;
    EXPECT_FALSE(sell_player_fast(seller));
    EXPECT_EQ(last_fast_sale.buying_club, -1);
    EXPECT_EQ(std::memcmp(&before, &manager_slots[0], sizeof before), 0) << "cash, ledger or history changed";
    EXPECT_EQ(std::memcmp(&club_before, &clubs[0], sizeof club_before), 0);
    EXPECT_EQ(player(seller).club_index(), 0);
    EXPECT_EQ(transfer_news_count, news_before);
}

TEST_F(TransferMarketTest, FastSellSellsToTheOneComputerClubWithRoom) {
    test::build_test_world({.players_per_club = 23});
    manage(0);
    const int buyer = 7;
    cut_squad(buyer, 15);
    const int seller = clubs[0].squad[5];
    const int32_t cash = manager_slots[0].cash;
    ASSERT_TRUE(sell_player_fast(seller));
    EXPECT_EQ(last_fast_sale.buying_club, buyer);
    EXPECT_EQ(player(seller).club_index(), buyer);
    EXPECT_TRUE(player(seller).flags & PLAYER_JUST_SOLD);
    const int weeks = player(seller).contract_weeks;
    EXPECT_TRUE(weeks == 52 || weeks == 104 || weeks == 156) << weeks;
    EXPECT_EQ(manager_slots[0].cash, cash + last_fast_sale.price);
    EXPECT_GT(last_fast_sale.price, 0);
    EXPECT_EQ(clubs[0].squad_size, 22);
    EXPECT_EQ(manager_slots[0].transfer_log_count, 1);
    ASSERT_EQ(transfer_news_count, 1);
    EXPECT_EQ(transfer_news[0].buying_club, buyer);
}

TEST_F(TransferMarketTest, AcceptingABidSellsThePlayerForTheShownFee) {
    manage(0);
    const int p = clubs[0].squad[3];
    const int32_t cash = manager_slots[0].cash;
    const int32_t record = manager_slots[0].record_sale;
    prompts.script = {BidAnswer::ViewPlayer, BidAnswer::Accept};
    EXPECT_EQ(show_transfer_bid(p, 9, 1'000'000), 1);
    ASSERT_EQ(prompts.bids.size(), 2u);  // drawn again after the player card
    EXPECT_EQ(prompts.viewed, 1);
    EXPECT_EQ(player(p).club_index(), 9);
    EXPECT_EQ(manager_slots[0].cash, cash + prompts.bids.back());
    EXPECT_EQ(truncate_to_digits(prompts.bids.back(), 3), prompts.bids.back());
    EXPECT_EQ(manager_slots[0].record_sale, std::max(record, prompts.bids.back()));
    EXPECT_EQ(player(p).fee_paid, prompts.bids.back());
}

TEST_F(TransferMarketTest, TheBoardStopsSalesFromASquadOfSixteen) {
    manage(0);
    cut_squad(0, 16);
    const int p = clubs[0].squad[3];
    player(p).contract_weeks = 30;
    prompts.script = {BidAnswer::Accept};
    EXPECT_EQ(show_transfer_bid(p, 9, 1'000'000), 0);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_NE(prompts.messages[0].find("The board won't allow the sale"), std::string::npos);
    EXPECT_EQ(player(p).club_index(), 0);
    prompts.script = {BidAnswer::Accept};
    EXPECT_EQ(show_loan_request(p, 9, 1'000'000), 0);
    EXPECT_NE(prompts.messages.back().find("loaning"), std::string::npos);
    EXPECT_EQ(player(p).loan_owner, -1);
}

TEST_F(TransferMarketTest, AnOutOfContractPlayerMayLeaveThroughTheTribunalButNotOnEsc) {
    manage(0);
    cut_squad(0, 16);
    int left = 0, stayed_on_esc = 0;
    for (int i = 0; i < 40; ++i) {
        const int p = clubs[0].squad[2];
        player(p).contract_weeks = 0;
        player(p).morale = 30;  // unhappy: 80 in 100
        prompts.script = {i % 2 == 0 ? BidAnswer::Accept : BidAnswer::Escape};
        prompts.messages.clear();
        const int32_t fees_before = manager_slots[0].ledger[ledger_slot_of_income(INCOME_TRANSFER_FEES)].season;
        const int sold = show_transfer_bid(p, 9, 1'000'000);
        if (i % 2 == 1) {
            stayed_on_esc += sold == 0;
            continue;
        }
        if (sold) {
            ++left;
            ASSERT_EQ(prompts.messages.size(), 2u);  // the board, then the tribunal
            EXPECT_NE(prompts.messages[1].find(" wished to leave the\nclub and joined "), std::string::npos);
            // The fee as money: the currency sign and thousands separated.
            const int32_t fee =
                manager_slots[0].ledger[ledger_slot_of_income(INCOME_TRANSFER_FEES)].season - fees_before;
            char money[NUMBER_TEXT_SIZE];
            const std::string tail = ". The\ntribunal set the fee at " +
                                     std::string(format_number(money, fee, NUMBER_GROUPED | NUMBER_MONEY));
            ASSERT_GE(fee, 1000);
            ASSERT_GE(prompts.messages[1].size(), tail.size());
            EXPECT_EQ(prompts.messages[1].substr(prompts.messages[1].size() - tail.size()), tail);
            EXPECT_NE(tail.find('@'), std::string::npos);
            EXPECT_NE(tail.find(','), std::string::npos);
            add_to_club(p, 0, 0);  // back for the next round
        }
    }
    EXPECT_EQ(stayed_on_esc, 20);
    EXPECT_GT(left, 8);
    EXPECT_LT(left, 20);
}

TEST_F(TransferMarketTest, RejectedBidsRiseAndStopWithinFiveRounds) {
    manage(0);
    const int p = clubs[0].squad[3];
    player(p).contract_weeks = 40;
    prompts.fallback = BidAnswer::Reject;
    for (int i = 0; i < 30; ++i) {
        prompts.bids.clear();
        EXPECT_EQ(show_transfer_bid(p, 9, 1'000'000), 0);
        ASSERT_GE(prompts.bids.size(), 1u);
        EXPECT_LE(prompts.bids.size(), 5u);
        for (std::size_t b = 1; b < prompts.bids.size(); ++b) EXPECT_GE(prompts.bids[b], prompts.bids[b - 1]);
    }
    EXPECT_EQ(player(p).club_index(), 0);
}

TEST_F(TransferMarketTest, NoPanelWhenTheWageBudgetIsBelowThePlayersWage) {
    manage(0);
    const int p = clubs[0].squad[3];
    EXPECT_EQ(show_transfer_bid(p, 9, player(p).wage - 1), 0);
    EXPECT_EQ(show_loan_request(p, 9, player(p).wage - 1), 0);
    EXPECT_TRUE(prompts.bids.empty());
    EXPECT_TRUE(prompts.loan_players.empty());
}

TEST_F(TransferMarketTest, AcceptingALoanRequestLendsThePlayer) {
    manage(0);
    const int p = clubs[0].squad[3];
    const int16_t contract = player(p).contract_weeks;
    prompts.script = {BidAnswer::Accept};
    EXPECT_EQ(show_loan_request(p, 9, 1'000'000), 1);
    EXPECT_EQ(player(p).club_index(), 9);
    EXPECT_EQ(player(p).loan_owner, 0);
    EXPECT_EQ(player(p).kept_contract_weeks, contract);
    EXPECT_GE(player(p).contract_weeks, 3);
    EXPECT_LE(player(p).contract_weeks, 13);
    EXPECT_EQ(clubs[0].out_on_loan, 1);
    EXPECT_EQ(clubs[9].loans_this_season, 1);
    EXPECT_EQ(manager_slots[0].transfer_log[0].fee, LOAN_FEE);
}

// A strong, cheap listed player of a human manager draws bids, but never
// more than two panels a run; with an asking price of 110 % of his value none.
TEST_F(TransferMarketTest, AHumanPlayerIsApproachedAtMostTwiceARunAndNotAtAHighAskingPrice) {
    manage(0);
    const int p = clubs[0].squad[4];
    Player& star = list_star(95);
    int approached_runs = 0;
    for (int run = 0; run < 20; ++run) {
        prompts.bid_players.clear();
        run_computer_bids();
        const long shown = std::count(prompts.bid_players.begin(), prompts.bid_players.end(), p);
        EXPECT_LE(shown, 2);
        EXPECT_EQ(shown, approaches_this_run(p));
        approached_runs += shown > 0;
        ASSERT_EQ(star.club_index(), 0);
    }
    EXPECT_GT(approached_runs, 0);

    PlayerValuation v{};
    value_player(&v, star);
    manager_slots[0].asking_prices[squad_slot_of_player(0, p)] = v.computed_value / 100 * 110 + 100;
    for (int run = 0; run < 20; ++run) {
        prompts.bid_players.clear();
        run_computer_bids();
        EXPECT_EQ(std::count(prompts.bid_players.begin(), prompts.bid_players.end(), p), 0);
    }
}

// The scans of one run reuse the valuations of listed players. A panel put
// before a manager may change them (here: the manager drops the asking price
// of a better player while the first bid is on the table), so after it the
// run values everyone afresh and the better player draws bids.
class PriceDroppingPrompts final : public BidPrompts {
public:
    int star = -1;
    int32_t* better_price = nullptr;
    std::vector<int> bid_players;
    BidAnswer answer_transfer_bid(const BidPanel& panel) override {
        bid_players.push_back(panel.player);
        if (panel.player == star) *better_price = -1;
        return BidAnswer::RejectTransfer;
    }
    BidAnswer answer_loan_request(const LoanPanel&) override { return BidAnswer::RejectTransfer; }
    void view_player(int) override {}
    void message_box(std::string_view) override {}
};

TEST_F(TransferMarketTest, APanelMakesTheRestOfTheRunValuePlayersAfresh) {
    manage(0);
    PriceDroppingPrompts answers;
    ScopedSeam<BidPrompts> answers_seam{bid_prompts_seam, answers};
    const int star = clubs[0].squad[4], better = clubs[0].squad[5];
    for (const int p : {star, better}) {
        Player& pl = player(p);
        for (uint8_t& s : pl.skills) s = p == star ? 90 : 97;
        pl.wage = 100;
        pl.age = 24;
        add_to_transfer_list(p);
    }
    int32_t& better_price = manager_slots[0].asking_prices[squad_slot_of_player(0, better)];
    answers.star = star;
    answers.better_price = &better_price;
    int runs_with_both = 0;
    for (int run = 0; run < 30; ++run) {
        // Priced out at the start of every run: no club looks at him until
        // the manager drops the price during the star's panel.
        PlayerValuation v{};
        better_price = -1;
        value_player(&v, player(better));
        better_price = v.computed_value / 100 * 110 + 100;
        answers.bid_players.clear();
        run_computer_bids();
        const auto first_star = std::find(answers.bid_players.begin(), answers.bid_players.end(), star);
        const auto first_better = std::find(answers.bid_players.begin(), answers.bid_players.end(), better);
        if (first_better != answers.bid_players.end()) {
            EXPECT_LT(first_star, first_better) << "run " << run;  // never while priced out
            ++runs_with_both;
        }
    }
    EXPECT_GT(runs_with_both, 0);
}

// A run's first sale from a computer club of seventeen leaves it at the
// board's minimum: its other listed player is out of reach for the rest of
// the run, though every club wanted him when the run began.
TEST_F(TransferMarketTest, ASaleWithinTheRunPutsTheSellersOtherPlayersOutOfReach) {
    const int seller = 5;
    int runs_with_a_sale = 0;
    for (int32_t seed = 1; seed <= 12; ++seed) {
        int first = 0, second = 0;
        seller_with_two_wanted_players(seller, seed, first, second);
        add_to_transfer_list(first);
        add_to_transfer_list(second);
        run_computer_bids();
        const int sold = (player(first).club_index() != seller) + (player(second).club_index() != seller);
        EXPECT_LE(sold, 1) << "seed " << seed;
        EXPECT_GE(clubs[seller].squad_size, BOARD_MINIMUM_SQUAD) << "seed " << seed;
        runs_with_a_sale += sold == 1;
    }
    EXPECT_GT(runs_with_a_sale, 0);
}

// The same across the two lists: a computer club of seventeen with one
// player on the loan list and another on the transfer list loses the first
// of them to go, and the other is out of reach for the rest of the run.
TEST_F(TransferMarketTest, AMoveFromOneListPutsTheSellersPlayerOnTheOtherOutOfReach) {
    const int seller = 5;
    int runs_with_a_loan = 0, runs_with_a_sale = 0;
    for (int32_t seed = 1; seed <= 40; ++seed) {
        int lent = 0, sold = 0;
        seller_with_two_wanted_players(seller, seed, lent, sold);
        add_to_loan_list(lent);
        add_to_transfer_list(sold);
        run_computer_bids();
        const bool loaned = player(lent).club_index() != seller, bought = player(sold).club_index() != seller;
        EXPECT_FALSE(loaned && bought) << "seed " << seed;
        EXPECT_GE(clubs[seller].squad_size, BOARD_MINIMUM_SQUAD) << "seed " << seed;
        runs_with_a_loan += loaned;
        runs_with_a_sale += bought;
    }
    EXPECT_GT(runs_with_a_loan, 0);
    EXPECT_GT(runs_with_a_sale, 0);
}

// A listed player's gate (the wage he would cost a buyer, his reach and the
// division his rating fits) is kept from one run to the next while nothing
// it is worked out from changes. For each of those inputs, a run after the
// change must go exactly as the same run with nothing kept (the market reset
// first): the same draws, moves and approaches. Each change also makes that
// run go differently from one without it, so a kept gate that missed it
// would show.
TEST_F(TransferMarketTest, AKeptGateFollowsEverythingItIsWorkedOutFrom) {
    struct Outcome {
        int32_t register_state;
        std::vector<int16_t> clubs_of_players;
        std::vector<int> bids, loans;
        bool operator==(const Outcome&) const = default;
    };
    std::vector<int> listed;
    // A world of strong, cheap players listed by one club in three, the
    // managed club 0 among them; the first run keeps their gates.
    const auto warm_world = [&] {
        test::build_test_world({.players_per_club = 20});
        seed_random(77, nullptr);
        calendar.day = 49;
        manage(0);
        transfer_budgets.fill(20'000'000);
        listed.clear();
        for (int c = 0; c < LEAGUE_CLUBS; c += 3)
            for (const int slot : {3, 4}) {
                const int p = clubs[c].squad[slot];
                Player& pl = player(p);
                for (uint8_t& sk : pl.skills) sk = static_cast<uint8_t>(80 + (p * 7) % 18);
                pl.wage = 100 + (p * 13) % 400;
                pl.age = static_cast<uint8_t>(20 + p % 12);
                slot == 3 ? add_to_transfer_list(p) : add_to_loan_list(p);
                listed.push_back(p);
            }
        run_computer_bids();
    };
    const auto next_run = [&] {
        seed_random(4242, nullptr);
        prompts.bid_players.clear();
        prompts.loan_players.clear();
        run_computer_bids();
        Outcome o{RNG_STATE, {}, prompts.bid_players, prompts.loan_players};
        for (const Player& p : players()) o.clubs_of_players.push_back(p.club);
        return o;
    };
    const auto for_listed = [&](auto change) {
        for (const int p : listed) change(player(p));
    };
    const auto for_their_clubs = [&](auto change) {
        for (const int p : listed)
            if (player(p).club_index() >= 0) change(clubs[player(p).club_index()]);
    };
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    const std::vector<Case> cases = {
        {"a skill", [&] { for_listed([](Player& p) { p.skills[SKILL_PASSING - 1] -= 30; }); }},
        {"the morale", [&] { for_listed([](Player& p) { p.morale = 5; }); }},
        {"the age", [&] { for_listed([](Player& p) { p.age = 34; }); }},
        {"the wage", [&] { for_listed([](Player& p) { p.wage *= 300; }); }},
        {"an injury", [&] { for_listed([](Player& p) { p.injury_length = 4; }); }},
        {"his club's division", [&] { for_their_clubs([](Club& c) { c.division = c.division == 0 ? 2 : 0; }); }},
        {"his club's reputation", [&] { for_their_clubs([](Club& c) { c.reputation = 20; }); }},
        {"his club at the board's minimum",
         [&] {
             for (int c = 3; c < LEAGUE_CLUBS; c += 3) cut_squad(c, BOARD_MINIMUM_SQUAD);
         }},
        {"a manager for his club",
         [&] {
             // Managers take the clubs of the players still on the transfer
             // list: the next run approaches them instead of buying.
             manager_count = 0;
             for (int i = 0; i < transfer_list.count && manager_count < MANAGER_SLOTS; ++i) {
                 const int club = player(transfer_list.players[static_cast<std::size_t>(i)]).club_index();
                 if (club < 0 || find_manager_of_club(club) >= 0) continue;
                 ManagerSlot& ms = manager_slots[static_cast<std::size_t>(manager_count++)];
                 ms.club = club;
                 for (int32_t& a : ms.asking_prices) a = -1;
             }
         }},
        {"the wage bands",
         [&] {
             for (MoneyBand& b : wage_bands) b = {b.low * 40, b.high * 40};
         }},
    };
    warm_world();
    const Outcome unchanged = next_run();
    for (const Case& c : cases) {
        warm_world();
        reset_transfer_market();
        c.change();
        const Outcome afresh = next_run();
        EXPECT_NE(afresh, unchanged) << c.name << " changes nothing here";
        warm_world();
        c.change();
        EXPECT_EQ(next_run(), afresh) << c.name;
    }
    reset_money_bands();
    manager_count = 1;
}

// A listed player is asked less the longer he has been on the list: priced
// above every club's budget he draws no bid, until his weeks on the list
// bring the price within reach. The weeks are those of his first entry.
TEST_F(TransferMarketTest, WeeksOnTheListBringAPriceWithinTheClubsBudgets) {
    manage(0);
    const int p = clubs[0].squad[4];
    Player& star = list_star(97);
    // Every club may spend 5,750,000 on a fee.
    transfer_budgets.fill(5'000'000);
    const int32_t top_budget = 5'000'000 / 100 * 115;
    // Above every budget, and 17 % below it after 200 weeks on the list.
    int32_t& asking = manager_slots[0].asking_prices[squad_slot_of_player(0, p)];
    asking = top_budget / 100 * 104;
    PlayerValuation v{};
    value_player(&v, star);
    ASSERT_LT(int64_t{asking} * 100, int64_t{v.computed_value} * 110) << "the asking price alone keeps clubs away";
    const auto runs_with_bids = [&](int runs) {
        int with_bids = 0;
        for (int run = 0; run < runs; ++run) {
            prompts.bid_players.clear();
            run_computer_bids();
            with_bids += std::count(prompts.bid_players.begin(), prompts.bid_players.end(), p) > 0;
        }
        return with_bids;
    };
    const int entry = transfer_list.count - 1;
    ASSERT_EQ(transfer_list.players[static_cast<std::size_t>(entry)], p);
    EXPECT_EQ(runs_with_bids(10), 0);
    transfer_list.weeks[static_cast<std::size_t>(entry)] = WEEKS_ON_LIST_CAP;
    EXPECT_GT(runs_with_bids(10), 0);

    // Listed twice: the first entry's weeks count, wherever the scan meets him.
    transfer_list.weeks[static_cast<std::size_t>(entry)] = 0;
    transfer_list.players[static_cast<std::size_t>(transfer_list.count)] = p;
    transfer_list.weeks[static_cast<std::size_t>(transfer_list.count++)] = WEEKS_ON_LIST_CAP;
    EXPECT_EQ(runs_with_bids(10), 0);
    transfer_list.weeks[static_cast<std::size_t>(entry)] = WEEKS_ON_LIST_CAP;
    transfer_list.weeks[static_cast<std::size_t>(entry + 1)] = 0;
    EXPECT_GT(runs_with_bids(10), 0);

    // A player listed ahead of him (out of every club's reach) moves both his
    // entries on: his weeks are read where his first entry is now.
    const int ahead = clubs[0].squad[6];
    player(ahead).injury_length = 4;
    player(ahead).flags |= PLAYER_TRANSFER_LISTED;
    for (int i = transfer_list.count; i > entry; --i) {
        transfer_list.players[static_cast<std::size_t>(i)] = transfer_list.players[static_cast<std::size_t>(i - 1)];
        transfer_list.weeks[static_cast<std::size_t>(i)] = transfer_list.weeks[static_cast<std::size_t>(i - 1)];
    }
    ++transfer_list.count;
    transfer_list.players[static_cast<std::size_t>(entry)] = ahead;
    transfer_list.weeks[static_cast<std::size_t>(entry)] = WEEKS_ON_LIST_CAP;
    transfer_list.weeks[static_cast<std::size_t>(entry + 1)] = 0;
    transfer_list.weeks[static_cast<std::size_t>(entry + 2)] = WEEKS_ON_LIST_CAP;
    EXPECT_EQ(runs_with_bids(10), 0);
}

TEST_F(TransferMarketTest, ClubsOfSixteenNeverListAndPlayersAbroadComeAndGo) {
    for (int c = 0; c < LEAGUE_CLUBS; ++c) cut_squad(c, 16);
    // One player of a club abroad.
    const int abroad = clubs[0].squad[15];
    remove_from_club(abroad);
    player(abroad).club = -3;
    for (int week = 0; week < 300; ++week) list_computer_players();
    for (int c = 0; c < LEAGUE_CLUBS; ++c)
        for (int s = 0; s < clubs[c].squad_size; ++s)
            EXPECT_FALSE(player(clubs[c].squad[s]).flags & (PLAYER_TRANSFER_LISTED | PLAYER_LOAN_LISTED));
    // Listed for 2..12 weeks at a time: count his stays.
    int stays = 0, weeks_listed = 0, longest = 0, run = 0;
    for (int week = 0; week < 3000; ++week) {
        const bool was = player(abroad).flags & PLAYER_TRANSFER_LISTED;
        list_computer_players();
        const bool is = player(abroad).flags & PLAYER_TRANSFER_LISTED;
        if (is) ++weeks_listed, ++run;
        if (is && !was) ++stays;
        if (!is) longest = std::max(longest, run), run = 0;
    }
    EXPECT_GT(stays, 5);
    EXPECT_LE(longest, 12);
    EXPECT_GE(weeks_listed, stays);

    // With seventeen players a club may list.
    test::build_test_world({.players_per_club = 17});
    for (int week = 0; week < 20; ++week) list_computer_players();
    EXPECT_GT(transfer_list.count + loan_list.count, 0);
}

TEST(TransferBudgets, NewGameFiguresAndTheSeasonRise) {
    reset_transfer_budgets();
    EXPECT_EQ(transfer_budgets[0], 46664);
    EXPECT_EQ(transfer_budgets[20], 10000000);
    raise_transfer_budgets();
    EXPECT_EQ(transfer_budgets[0], 466 * 108);  // x / 100 x 108, not x x 108 / 100 (50397)
    EXPECT_EQ(transfer_budgets[20], 10800000);
    reset_transfer_budgets();
}

TEST_F(TransferMarketTest, InSeasonRisesOnlyInTheirWeeksAndOnlyForComputerClubs) {
    manage(0);
    std::vector<Player> before(players().begin(), players().end());
    calendar.day = 13 * 7;
    boost_computer_players();
    EXPECT_EQ(std::memcmp(before.data(), players().data(), players().size_bytes()), 0);
    calendar.day = 12 * 7;
    boost_computer_players();
    int rose = 0;
    for (int c = 0; c < LEAGUE_CLUBS; ++c)
        for (int s = 0; s < clubs[c].squad_size; ++s) {
            const int i = clubs[c].squad[s];
            for (int k = 0; k < 10; ++k) {
                const int gain = player(i).skills[k] - before[static_cast<std::size_t>(i)].skills[k];
                if (c == 0 || player(i).age >= 33 || k >= 5) {
                    EXPECT_EQ(gain, 0);
                } else {
                    EXPECT_GE(gain, 0);
                    EXPECT_LE(gain, 2);
                    EXPECT_LE(player(i).skills[k], 99);
                }
                rose += gain > 0;
            }
        }
    EXPECT_GT(rose, 0);
}

}  // namespace
}  // namespace vlm2
