// The money of the underhand dealings as the manager sees it go: a rig or a
// bung a computer club takes paid (or refused for want of money, and then
// nothing bought), the honest club's refusal that draws the inquiry and costs
// nothing, an offer another manager takes moved between the two accounts,
// and the bet: placed, refused a second time, above the limit or past the
// money, and the inquiry only behind a bet on one's own defeat.
#include "season/underhand_payments.h"

#include <gtest/gtest.h>

#include "records/club_records.h"
#include "records/ledger.h"
#include "records/manager_slot.h"
#include "records/random.h"
#include "season/underhand.h"
#include "setup/world_loading.h"
#include "support/test_world.h"

namespace vlm2 {
namespace {

class UnderhandPayments : public ::testing::Test {
protected:
    void SetUp() override {
        test::build_test_world();
        RNG_STATE = 11;
        manager_count = 2;
        current_manager = 0;
        price_level = 100'000;
        for (int m = 0; m < 2; ++m) {
            ManagerSlot& slot = manager_slots[static_cast<std::size_t>(m)];
            slot.club = test::first_club_of_division(m);
            slot.cash = 1'000'000;
            slot.overdraft_limit = 0;
            slot.bet_outcome = 0;
            slot.bet_stake = 0;
            slot.leaving = 0;
            slot.notice_count = 0;
            for (LedgerSlot& l : slot.ledger) l = LedgerSlot{0, 0};
            for (uint8_t* t : {slot.betting_suspicion, slot.rigging_suspicion, slot.third_suspicion}) t[0] = t[1] = 0;
        }
        them = test::first_club_of_division(2);
        club(them).bribery = 0x80;
        club(them).rigged = 0;
        club(them).squad_size = 17;
        club(manager_slots[0].club).reputation = 1;  // weaker than anyone: the rig price is the cap
        club(them).reputation = 20;
    }
    static Club& club(int c) { return clubs[static_cast<std::size_t>(c)]; }
    static ManagerSlot& me() { return manager_slots[0]; }
    static void set_bargaining(int c, bool bargains) {
        players()[static_cast<std::size_t>(club(c).squad[0])].personality = bargains ? 9 : 10;
    }
    int them = -1;
};

TEST_F(UnderhandPayments, ARigIsPaidOnlyWhenItIsTakenAndAfforded) {
    struct Case {
        const char* what;
        uint8_t bribery;
        bool bargains;
        int32_t cash;
        int32_t amount_below_cap;  // the offer: the cap less this
        UnderhandOutcome outcome;
        bool rigged;
    };
    const Case cases[] = {
        {"taken and paid", 0x80, false, 20'000'000, 0, UnderhandOutcome::Paid, true},
        {"taken but beyond his money", 0x80, false, 9'999'999, 0, UnderhandOutcome::CannotAfford, false},
        {"too little, no bargaining", 0x80, false, 20'000'000, 1, UnderhandOutcome::Refused, false},
        {"too little, they bargain", 0x80, true, 20'000'000, 1, UnderhandOutcome::WantMore, false},
        {"an honest club", 0, false, 20'000'000, 0, UnderhandOutcome::RefusedInquiry, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        club(them).bribery = c.bribery;
        set_bargaining(them, c.bargains);
        me().cash = c.cash;
        const int32_t amount = rig_cap() - c.amount_below_cap;
        EXPECT_EQ(offer_rig_to_computer(them, amount), c.outcome);
        EXPECT_EQ(club(them).rigged, c.rigged ? 1 : 0);
        const int32_t paid = c.outcome == UnderhandOutcome::Paid ? amount : 0;
        EXPECT_EQ(me().cash, c.cash - paid);
        EXPECT_EQ(me().ledger[LEDGER_MISC_EXPENDITURE].season, paid);
    }
}

TEST_F(UnderhandPayments, AnHonestClubsRefusalMovesTheInquiryOn) {
    // At the second warning any incident exposes him: over a few tries the
    // one-in-two inquiry finds him out at least once, and never at a club
    // that takes bribes and says it wants more.
    int exposed = 0;
    for (uint32_t seed = 1; seed <= 16; ++seed) {
        SetUp();
        RNG_STATE = static_cast<int32_t>(seed * 0x9E3779B1u & 0x7FFFFFFFu);
        me().rigging_suspicion[1] = 2;
        club(them).bribery = 0;
        EXPECT_EQ(offer_rig_to_computer(them, 5), UnderhandOutcome::RefusedInquiry);
        exposed += me().leaving;
        SetUp();
        RNG_STATE = static_cast<int32_t>(seed * 0x9E3779B1u & 0x7FFFFFFFu);
        me().rigging_suspicion[1] = 2;
        set_bargaining(them, true);
        EXPECT_EQ(offer_rig_to_computer(them, 5), UnderhandOutcome::WantMore);
        EXPECT_EQ(me().leaving, 0);
    }
    EXPECT_GT(exposed, 0);
    EXPECT_LT(exposed, 16);
}

TEST_F(UnderhandPayments, ABungBuysTheFavourOnlyWhenItIsPaid) {
    // Division 2: the threshold never passes 4, so 5 is enough.
    EXPECT_EQ(offer_bung_to_computer(them, 5), UnderhandOutcome::Paid);
    EXPECT_EQ(club(them).bribery, 0x80 | 0x40 | 0);
    EXPECT_EQ(me().cash, 1'000'000 - 5);

    SetUp();
    me().cash = 4;
    EXPECT_EQ(offer_bung_to_computer(them, 5), UnderhandOutcome::CannotAfford);
    EXPECT_EQ(club(them).bribery, 0x80);
    EXPECT_EQ(me().cash, 4);

    // A favour already held: asked for more, nothing paid.
    SetUp();
    grant_favour(them, 1);
    EXPECT_EQ(offer_bung_to_computer(them, 500'000), UnderhandOutcome::WantMore);
    EXPECT_EQ(me().cash, 1'000'000);

    SetUp();
    club(them).bribery = 0;
    EXPECT_EQ(offer_bung_to_computer(them, 500'000), UnderhandOutcome::RefusedInquiry);
    EXPECT_EQ(club(them).bribery, 0);
    EXPECT_EQ(me().cash, 1'000'000);
}

TEST_F(UnderhandPayments, AnotherManagersPriceGoesFromOneAccountToTheOther) {
    ManagerSlot& him = manager_slots[1];
    EXPECT_TRUE(pay_other_manager(1, 300'000));
    EXPECT_EQ(me().cash, 700'000);
    EXPECT_EQ(me().ledger[LEDGER_MISC_EXPENDITURE].season, 300'000);
    EXPECT_EQ(him.cash, 1'300'000);
    EXPECT_EQ(him.ledger[LEDGER_MISC_INCOME].season, 300'000);
    EXPECT_EQ(current_manager, 0);

    // Beyond his money and overdraft: neither account moves.
    me().overdraft_limit = 100'000;
    EXPECT_FALSE(pay_other_manager(1, 800'001));
    EXPECT_EQ(me().cash, 700'000);
    EXPECT_EQ(him.cash, 1'300'000);
    EXPECT_EQ(him.ledger[LEDGER_MISC_INCOME].season, 300'000);
    // Up to the limit it goes through.
    EXPECT_TRUE(pay_other_manager(1, 800'000));
    EXPECT_EQ(me().cash, -100'000);
    EXPECT_EQ(him.cash, 2'100'000);
    // Himself or nobody: nothing.
    EXPECT_FALSE(pay_other_manager(0, 1));
    EXPECT_FALSE(pay_other_manager(2, 1));
    EXPECT_EQ(me().cash, -100'000);
}

TEST_F(UnderhandPayments, ABetIsKeptOnlyWhenItIsPaidAndOneADay) {
    struct Case {
        const char* what;
        int32_t cash, stake;
        bool placed_before;
        BetOutcome outcome;
    };
    const Case cases[] = {
        {"placed", 1'000'000, 300'000, false, BetOutcome::Placed},
        {"a second bet", 1'000'000, 1'000, true, BetOutcome::AlreadyPlaced},
        {"above the maximum", 1'000'000, 300'001, false, BetOutcome::TooLarge},
        {"beyond his money", 299'999, 300'000, false, BetOutcome::CannotAfford},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        me().cash = c.cash;
        if (c.placed_before) {
            me().bet_outcome = 1;
            me().bet_stake = 50;
        }
        const uint8_t outcome_before = me().bet_outcome;
        EXPECT_EQ(place_bet(c.stake, 2, 4), c.outcome);
        if (c.outcome == BetOutcome::Placed) {
            EXPECT_EQ(me().cash, c.cash - c.stake);
            EXPECT_EQ(me().bet_stake, c.stake);
            EXPECT_EQ(me().bet_outcome, 2);
            EXPECT_EQ(me().bet_odds, 4);
        } else {
            EXPECT_EQ(me().cash, c.cash);
            EXPECT_EQ(me().bet_outcome, outcome_before);
            EXPECT_EQ(me().bet_stake, c.placed_before ? 50 : 0);
        }
    }
}

TEST_F(UnderhandPayments, OnlyABetOnHisOwnDefeatDrawsTheInquiry) {
    int exposed_on_defeat = 0;
    for (uint32_t seed = 1; seed <= 16; ++seed) {
        for (int outcome : {1, 2, 3}) {
            SetUp();
            RNG_STATE = static_cast<int32_t>(seed * 0x9E3779B1u & 0x7FFFFFFFu);
            me().betting_suspicion[1] = 2;  // any incident exposes him
            ASSERT_EQ(place_bet(1'000, outcome, EVEN_ODDS_ROW), BetOutcome::Placed);
            if (outcome == 3)
                exposed_on_defeat += me().leaving;
            else
                EXPECT_EQ(me().leaving, 0) << outcome;
        }
    }
    EXPECT_GT(exposed_on_defeat, 0);
    EXPECT_LT(exposed_on_defeat, 16);
}

}  // namespace
}  // namespace vlm2
