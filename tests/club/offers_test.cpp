// Offers and contracts: the verdict table of answer_offer, the negotiation
// mood, loan acceptance and computer clubs' renewals.
#include "club/offers.h"

#include <gtest/gtest.h>

#include "club/squad_membership.h"
#include "club/valuation.h"
#include "records/calendar.h"
#include "records/manager_slot.h"
#include "records/random.h"
#include "support/test_world.h"

namespace vlm2 {
namespace {

// Puts offers to one reserve of a computer club and checks both the answer and the verdict that
// answer_offer leaves in a global. SetUp picks the seller, the buyer run by manager 0 and the
// player, and keeps his valuation in v; the tests then offer multiples of its demands. A test that
// changes what his value rests on has to value him again before it builds an offer on v. The mood
// is drawn by an offer and kept for the same player, so the demand helpers need an earlier offer
// to him.
class OfferTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::TestWorldOptions options;
        options.players_per_club = 20;
        test::build_test_world(options);
        RNG_STATE = 4242;
        seller = test::first_club_of_division(0);
        buyer = seller + 1;
        manager_count = 1;
        manager_slots[0].club = buyer;
        for (auto& a : manager_slots[0].asking_prices) a = -1;
        // A reserve of the seller who has not played: not held as first team.
        player = clubs[static_cast<std::size_t>(seller)].squad[15];
        Player& p = players()[static_cast<std::size_t>(player)];
        p.age = 25;
        p.contract_weeks = 60;
        value_player(&v, p);
    }

    // The demands the player and club come down to for this mood; the fee
    // may fall a further 0..4 % for a computer club.
    int32_t wage_demand() const { return v.wage_demand * (99 - negotiation_mood()) / 100; }
    // The division by the wanted years comes before the multiplication, so its remainder is lost.
    // With a fee of 10,000, a mood of 4 and 3 years wanted, 2 years cost 9,500 / 3 = 3,166, times
    // 2 = 6,332.
    int32_t signing_demand(int years) const {
        return v.signing_fee * (99 - negotiation_mood()) / 100 / v.years_wanted * years;
    }
    int offer(int years, int32_t wage, int32_t signing, int32_t fee, int32_t games = 0, int32_t extra = 0) {
        return answer_offer(player, years, wage, signing, fee, games, extra, buyer);
    }
    Player& p() { return players()[static_cast<std::size_t>(player)]; }

    int seller = 0, buyer = 0, player = 0;
    PlayerValuation v{};
};

TEST_F(OfferTest, VerdictTable) {
    const int32_t value = v.transfer_value;
    const int y = v.years_wanted;
    struct Case {
        const char* what;
        int years;
        int wage_times;  // multiple of the full wage demand
        int32_t signing;
        int32_t fee;
        int32_t games, extra;
        int accepted;
        int32_t verdict;
    };
    // With a value of 1,000,000 the first clause adds 600,000 after 10 games to a fee of 700,000
    // and passes. The second adds 900,000 after 30 games and fails although its sum is larger, so
    // the games asked for in a one-year contract weigh against a clause. One year more than wanted
    // passes at the plain wage, while two more fail at twice the wage and pass at six times.
    const Case cases[] = {
        {"generous", y, 2, 10 * v.signing_fee, 2 * value, 0, 0, 1, VERDICT_NONE},
        {"fee below value", y, 2, 10 * v.signing_fee, value / 2, 0, 0, 0, VERDICT_CLUB_WANTS_MORE},
        {"clause worth it", 1, 2, 10 * v.signing_fee, value / 10 * 7, 10, value / 10 * 6, 1, VERDICT_NONE},
        {"30 games a year", 1, 2, 10 * v.signing_fee, value / 10 * 7, 30, value / 10 * 9, 0, VERDICT_CLUB_WANTS_MORE},
        {"no years", 0, 2, 10 * v.signing_fee, 2 * value, 0, 0, 0, VERDICT_SHORTER_CONTRACT},
        {"one year more", y + 1, 1, 10 * v.signing_fee, 2 * value, 0, 0, 1, VERDICT_NONE},
        {"two years more", y + 2, 2, 10 * v.signing_fee, 2 * value, 0, 0, 0, VERDICT_WONT_ACCEPT},
        {"two more, paid 6x", y + 2, 6, 10 * v.signing_fee, 2 * value, 0, 0, 1, VERDICT_NONE},
        {"no signing fee", y, 1, 0, 2 * value, 0, 0, 0, VERDICT_HIGHER_SIGNING_FEE},
    };
    for (const Case& c : cases) {
        const int32_t wage = c.wage_times * v.wage_demand;
        EXPECT_EQ(offer(c.years, wage, c.signing, c.fee, c.games, c.extra), c.accepted) << c.what;
        EXPECT_EQ(offer_verdict, c.verdict) << c.what;
    }
}

TEST_F(OfferTest, LongerContractForLessThanTheWageIsRefused) {
    offer(1, 1, 0, 0);  // draws the mood
    // A wage 10 short of the demand sinks the longer contract even with ten times the signing fee;
    // at the full wage one extra year passes in the table above.
    EXPECT_EQ(offer(v.years_wanted + 1, wage_demand() - 10, 10 * v.signing_fee, 2 * v.transfer_value), 0);
    EXPECT_EQ(offer_verdict, VERDICT_SHORTER_CONTRACT);
}

TEST_F(OfferTest, PackageMixPerFortyTwoWeekYear) {
    offer(1, 1, 0, 0);
    const int y = v.years_wanted;
    const int32_t wd = wage_demand();
    // For 3 years a wage 10 lower is worth 42 x 3 x 10 = 1,260 in signing fee; the offer below
    // adds 42 x 3 = 126 more, one unit a week over the balance.
    const int32_t sd = signing_demand(y);
    // Ten less a week, paid back by 42 x y x 10 more signing fee.
    EXPECT_EQ(offer(y, wd - 10, sd + 42 * y * 10 + 42 * y, 2 * v.transfer_value), 1) << offer_verdict;
    // The same shortfall with only the signing demand: the wage is too low.
    EXPECT_EQ(offer(y, wd - 10 * 42, sd, 2 * v.transfer_value), 0);
    EXPECT_EQ(offer_verdict, VERDICT_HIGHER_WAGES);
}

TEST_F(OfferTest, OwnClubContractOfferSkipsTheClubSide) {
    // A club of 16 does not sell, while one of 17 still does. The player sits in slot 15, so he is
    // still within the shortened squad.
    clubs[static_cast<std::size_t>(seller)].squad_size = 16;
    // The missing signing fee is not what gets reported, so the club's side is judged before the
    // player's.
    EXPECT_EQ(offer(v.years_wanted, 2 * v.wage_demand, 0, 2 * v.transfer_value), 0);
    EXPECT_EQ(offer_verdict, VERDICT_CLUB_WONT_RELEASE);
    // The contract screen: no fee, no club side, any signing fee will do.
    EXPECT_EQ(answer_offer(player, v.years_wanted, 2 * v.wage_demand, 0, NO_CLUB_FEE, 0, 0, seller), 1);
}

TEST_F(OfferTest, SeventeenPlayersMaySell) {
    clubs[static_cast<std::size_t>(seller)].squad_size = 17;
    EXPECT_EQ(offer(v.years_wanted, 2 * v.wage_demand, 10 * v.signing_fee, 2 * v.transfer_value), 1);
}

TEST_F(OfferTest, FirstTeamPlayerIsHeldUnlessListed) {
    p().appearances[STAT_TOTAL] = 30;
    EXPECT_EQ(offer(v.years_wanted, 2 * v.wage_demand, 10 * v.signing_fee, 2 * v.transfer_value), 0);
    EXPECT_EQ(offer_verdict, VERDICT_CLUB_WONT_RELEASE);
    // Tempted by a big enough fee when his personality allows it.
    p().personality = 0x40;  // low bits 0: more than twice the value
    EXPECT_EQ(offer(v.years_wanted, 2 * v.wage_demand, 10 * v.signing_fee, 3 * v.transfer_value), 1);
    // Personality goes back to 0 so that being listed, not the temptation above, explains the
    // sale.
    p().personality = 0;
    add_to_transfer_list(player);
    value_player(&v, p());
    EXPECT_EQ(offer(v.years_wanted, 2 * v.wage_demand, 10 * v.signing_fee, 2 * v.transfer_value), 1);
}

TEST_F(OfferTest, DivisionRule) {
    if (DIVISIONS < 3) GTEST_SKIP();
    const int low = test::first_club_of_division(2);
    manager_slots[0].club = low;
    const PlayerValuation& val = v;
    // At 25 he refuses even three times his wage demand for one year; the same multiples pass
    // below once he is 30.
    EXPECT_EQ(answer_offer(player, 1, 3 * val.wage_demand, 10 * val.signing_fee, 2 * val.transfer_value, 0, 0, low), 0);
    EXPECT_EQ(offer_verdict, VERDICT_REFUSES_DIVISION);
    EXPECT_NE(offer_verdict_text(offer_verdict, player, low).find(" refuses to play\nin "), std::string::npos);
    // An older player outside 21..27 on a short, well-paid deal goes down.
    p().age = 30;
    value_player(&v, p());
    EXPECT_EQ(answer_offer(player, 1, 3 * v.wage_demand, 10 * v.signing_fee, 2 * v.transfer_value, 0, 0, low), 1)
        << offer_verdict;
}

TEST_F(OfferTest, PlayerAbroad) {
    // Taken off the squad list first, while his record still names the club; -1 then marks him as
    // abroad, where 0 is a player without a club.
    remove_from_club(player);
    p().club = -1;
    p().personality = 0;
    calendar.season = 3;  // (0 + 3) mod 8 = 3: he would come
    value_player(&v, p());
    EXPECT_EQ(offer(v.years_wanted, 2 * v.wage_demand, 10 * v.signing_fee, 2 * v.transfer_value), 1) << offer_verdict;
    calendar.season = 4;
    EXPECT_EQ(offer(v.years_wanted, 2 * v.wage_demand, 10 * v.signing_fee, 2 * v.transfer_value), 0);
    EXPECT_EQ(offer_verdict, VERDICT_WONT_JOIN);
    if (DIVISIONS > 2) {
        const int low = test::first_club_of_division(2);
        // The season is still one in which he would not come, yet the division is the verdict, so
        // that rule is tested first.
        EXPECT_EQ(answer_offer(player, 1, 2 * v.wage_demand, 10 * v.signing_fee, 2 * v.transfer_value, 0, 0, low), 0);
        EXPECT_EQ(offer_verdict, VERDICT_REFUSES_DIVISION);
    }
}

TEST_F(OfferTest, MoodIsKeptForTheSamePlayer) {
    // A human seller draws nothing but the mood.
    manager_count = 2;
    manager_slots[1].club = seller;
    for (auto& a : manager_slots[1].asking_prices) a = -1;
    offer(1, 1, 0, 0);
    // A random draw moves RNG_STATE, so an unchanged state shows that the second offer drew no new
    // mood.
    const int32_t state = RNG_STATE;
    const int32_t mood = negotiation_mood();
    offer(2, 5, 0, 0);
    EXPECT_EQ(RNG_STATE, state);
    EXPECT_EQ(negotiation_mood(), mood);
    const int other = clubs[static_cast<std::size_t>(seller)].squad[3];
    answer_offer(other, 1, 1, 0, 0, 0, 0, buyer);
    EXPECT_NE(RNG_STATE, state);
}

TEST_F(OfferTest, LoanAcceptance) {
    struct Case {
        int squad;
        int weeks;
        int accepted;
        bool too_long;
    };
    // A squad of 20 lends for 4 to 12 weeks and one of 17 for up to 8, while one of 16 refuses 6
    // weeks. Too long is flagged above the upper limit, not for too short a loan or too small a
    // squad.
    for (const Case& c : {Case{20, 3, 0, false}, Case{20, 4, 1, false}, Case{20, 12, 1, false}, Case{20, 13, 0, true},
                          Case{17, 8, 1, false}, Case{17, 9, 0, true}, Case{16, 6, 0, false}}) {
        clubs[static_cast<std::size_t>(seller)].squad_size = static_cast<uint8_t>(c.squad);
        EXPECT_EQ(test_loan_acceptance(player, buyer, c.weeks) != 0, c.accepted != 0) << c.squad << "/" << c.weeks;
        EXPECT_EQ(loan_refused_as_too_long, c.too_long) << c.squad << "/" << c.weeks;
    }
    clubs[static_cast<std::size_t>(seller)].squad_size = 20;
    clubs[static_cast<std::size_t>(buyer)].squad_size = 24;
    EXPECT_EQ(test_loan_acceptance(player, buyer, 6), 0);
    // With this personality the borrower's squad of 24 no longer stands in the way.
    p().personality = 0x10;
    EXPECT_NE(test_loan_acceptance(player, buyer, 6), 0);
}

TEST_F(OfferTest, ComputerClubAnswersUnhappiness) {
    Player& pl = p();
    pl.morale = 20;
    value_player(&v, pl);       // his form follows his morale
    wage_caps.fill(1'000'000);  // within the cap: a pay rise
    renew_computer_contract(player, PLAYER_UNHAPPY);
    EXPECT_EQ(pl.wage, v.wage_demand);
    EXPECT_EQ(pl.morale, 50);
    EXPECT_FALSE(pl.flags & PLAYER_TRANSFER_LISTED);
    wage_caps.fill(0);  // over the cap: listed
    renew_computer_contract(player, PLAYER_UNHAPPY);
    EXPECT_TRUE(pl.flags & PLAYER_TRANSFER_LISTED);
    // A listed player is left alone.
    pl.wage = 1;
    renew_computer_contract(player, PLAYER_UNHAPPY);
    EXPECT_EQ(pl.wage, 1);
}

TEST_F(OfferTest, FirstElevenContractIsRenewed) {
    wage_caps.fill(1'000'000);
    const int keeper = clubs[static_cast<std::size_t>(seller)].squad[0];
    Player& k = players()[static_cast<std::size_t>(keeper)];
    k.age = 22;
    k.contract_weeks = 0;
    PlayerValuation kv{};
    // His demands are read before the renewal, which writes a new wage and contract length into
    // his record.
    value_player(&kv, k);
    renew_computer_contract(keeper, CONTRACT_ENDING);
    // Contracts run in 52-week years, so 3 years become 156 weeks, unlike the 42-week year that
    // weighs wages against the signing fee.
    EXPECT_EQ(k.contract_weeks, kv.years_wanted * 52);
    EXPECT_EQ(k.wage, kv.wage_demand);
}

TEST_F(OfferTest, AListedPlayerOutOfContractIsReleasedOrKeptBySquadSize) {
    Club& club = clubs[static_cast<std::size_t>(seller)];
    struct Case {
        const char* what;
        int squad;  // the club's players
        int16_t weeks;
        bool released;
        bool renewed;
    } cases[] = {
        {"still under contract: left to the market", 20, 1, false, false},
        {"out of contract at a club of 17: released", 17, 0, true, false},
        {"out of contract at a club of 16: kept", 16, 0, false, true},
    };
    for (const Case& c : cases) {
        // Each case starts from a full world again, since the one before may have released the
        // player. Trimming takes the last slot first and leaves at least 16 players, so the player
        // in slot 15 stays.
        SetUp();
        while (club.squad_size > c.squad) remove_from_club(club.squad[club.squad_size - 1]);
        Player& pl = p();
        pl.contract_weeks = c.weeks;
        add_to_transfer_list(player);
        add_to_loan_list(player);
        PlayerValuation wants{};
        value_player(&wants, pl);
        renew_computer_contract(player, CONTRACT_ENDING);
        EXPECT_EQ(pl.club_index() < 0, c.released) << c.what;
        EXPECT_EQ(squad_slot_of_player(seller, player) < 0, c.released) << c.what;
        EXPECT_EQ(club.squad_size, c.released ? c.squad - 1 : c.squad) << c.what;
        EXPECT_TRUE(pl.flags & PLAYER_TRANSFER_LISTED) << c.what << ": a free player stays on the transfer list";
        EXPECT_EQ((pl.flags & PLAYER_LOAN_LISTED) == 0, c.released) << c.what;
        EXPECT_EQ(pl.contract_weeks, c.renewed ? wants.years_wanted * 52 : c.weeks) << c.what;
    }
}

}  // namespace
}  // namespace vlm2
