// The transfer screens' money as the manager sees it: the cash the transfer
// list shows with the overdraft and held in range, the bid that may buy only
// when it is accepted, has room in the squad and is within his money, the
// asking price cleared when a player leaves the list, and the board that
// stops a sale from too small a squad.
#include "club/transfer_money.h"

#include <gtest/gtest.h>

#include <limits>

#include "club/offers.h"
#include "club/squad_membership.h"
#include "club/transfer_market.h"
#include "club/valuation.h"
#include "records/manager_slot.h"
#include "records/random.h"
#include "support/test_world.h"

namespace vlm2 {
namespace {

class TransferMoney : public ::testing::Test {
protected:
    void SetUp() override {
        test::TestWorldOptions options;
        options.players_per_club = 20;
        test::build_test_world(options);
        RNG_STATE = 4242;
        seller = test::first_club_of_division(0);
        buyer = seller + 1;
        manager_count = 1;
        current_manager = 0;
        ManagerSlot& ms = manager_slots[0];
        ms.club = buyer;
        ms.cash = 0;
        ms.overdraft_limit = 0;
        for (auto& a : ms.asking_prices) a = -1;
        player = clubs[static_cast<std::size_t>(seller)].squad[15];
        Player& p = players()[static_cast<std::size_t>(player)];
        p.age = 25;
        p.contract_weeks = 60;
        PlayerValuation v{};
        value_player(&v, p);
        // Twice what he wants: he and his club say yes.
        generous.years = static_cast<int16_t>(v.years_wanted);
        generous.wages = 2 * v.wage_demand;
        generous.signing_fee = 2 * v.signing_fee;
        generous.club_fee = 2 * v.transfer_value;
    }
    static ManagerSlot& me() { return manager_slots[0]; }
    int32_t cost() const { return generous.signing_fee + generous.club_fee; }
    int seller = 0, buyer = 0, player = 0;
    TransferOffer generous;
};

TEST_F(TransferMoney, TheListsCashIsHisMoneyWithTheOverdraftHeldInRange) {
    constexpr int32_t top = std::numeric_limits<int32_t>::max(), bottom = std::numeric_limits<int32_t>::min();
    struct Case {
        int32_t cash, limit, shown;
    };
    for (const Case c : {Case{100, 50, 150}, Case{-200, 50, -150}, Case{2'000'000'000, 2'000'000'000, top},
                         Case{bottom, 0, bottom}, Case{bottom, -5, bottom}}) {
        me().cash = c.cash;
        me().overdraft_limit = c.limit;
        EXPECT_EQ(transfer_spending_money(), c.shown) << c.cash << " " << c.limit;
    }
}

TEST_F(TransferMoney, ABidBuysOnlyWhenAcceptedWithRoomAndMoney) {
    ASSERT_GT(cost(), 0);
    struct Case {
        const char* what;
        bool generous_terms;
        int32_t cash, limit;
        bool full_squad;
        bool buys;
    };
    const Case cases[] = {
        {"accepted and within his cash", true, cost(), 0, false, true},
        {"within his overdraft", true, cost() - 1'000, 1'000, false, true},
        {"a fee above his money", true, cost() - 1, 0, false, false},
        {"no room in his squad", true, cost(), 0, true, false},
        {"refused by the player", false, cost(), 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        me().cash = c.cash;
        me().overdraft_limit = c.limit;
        Club& own = clubs[static_cast<std::size_t>(buyer)];
        if (c.full_squad) own.out_on_loan = static_cast<int16_t>(SQUAD_LIMIT_WITH_LOANS - own.squad_size);
        TransferOffer o = generous;
        if (!c.generous_terms) o.wages = 0;
        EXPECT_EQ(bid_can_buy(player, o), c.buys);
        if (!c.generous_terms) {
            EXPECT_NE(offer_verdict, VERDICT_NONE);
        }
        // Asking changes no money.
        EXPECT_EQ(me().cash, c.cash);
    }
}

TEST_F(TransferMoney, LeavingTheListClearsTheAskingPrice) {
    const Club& own = clubs[static_cast<std::size_t>(buyer)];
    const int mine = own.squad[3];
    add_to_transfer_list(mine);
    set_asking_price(3, 750'000);
    EXPECT_EQ(me().asking_prices[3], 750'000);
    EXPECT_EQ(value_player(nullptr, players()[static_cast<std::size_t>(mine)]), 750'000);
    unlist_own_player(3);
    EXPECT_EQ(players()[static_cast<std::size_t>(mine)].flags & PLAYER_TRANSFER_LISTED, 0);
    EXPECT_EQ(me().asking_prices[3], -1);
    // Out of the squad's range: nothing written.
    set_asking_price(SQUAD_MAX, 1);
    set_asking_price(-1, 1);
    unlist_own_player(own.squad_size);
}

TEST_F(TransferMoney, TheBoardStopsAFastSaleFromTooSmallASquad) {
    Club& own = clubs[static_cast<std::size_t>(buyer)];
    // Seventeen players may let one go, sixteen may not; the same board
    // answers a human buyer's bid for one of them.
    while (own.squad_size > SELLER_MIN_SQUAD) remove_from_club(own.squad[own.squad_size - 1]);
    EXPECT_TRUE(board_lets_player_go(buyer));
    remove_from_club(own.squad[own.squad_size - 1]);
    EXPECT_FALSE(board_lets_player_go(buyer));
    EXPECT_FALSE(board_lets_player_go(-1));
    const int mine = own.squad[2];
    const int32_t size = own.squad_size;
    EXPECT_EQ(fast_sell_own_player(mine, true), FastSaleAnswer::BoardRefuses);
    EXPECT_EQ(own.squad_size, size);
    EXPECT_EQ(players()[static_cast<std::size_t>(mine)].club_index(), buyer);
    // Out of contract he may go whatever the squad: sold, or no buyer and
    // then still his.
    const FastSaleAnswer free_to_go = fast_sell_own_player(mine, false);
    ASSERT_NE(free_to_go, FastSaleAnswer::BoardRefuses);
    if (free_to_go == FastSaleAnswer::Sold) {
        EXPECT_EQ(players()[static_cast<std::size_t>(mine)].club_index(), last_fast_sale.buying_club);
        EXPECT_EQ(own.squad_size, size - 1);
    } else {
        EXPECT_EQ(players()[static_cast<std::size_t>(mine)].club_index(), buyer);
    }
}

}  // namespace
}  // namespace vlm2
