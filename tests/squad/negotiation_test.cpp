// The buying negotiation on the headless host: reached from the player
// card's "Approach Player" through the desk, the offer set with the arrows,
// Ok, the seller's dialog, and the purchase leaving cash, both squads, the
// transfer list, the news, both histories and the ledger in step.
#include "squad/negotiation.h"

#include <gtest/gtest.h>

#include <string>

#include "club/squad_membership.h"
#include "club/valuation.h"
#include "season/ledger.h"
#include "season/manager_slot.h"
#include "shell/ui/screen_codes.h"
#include "squad/office.h"
#include "squad/player_card.h"
#include "squad/squad_fixture.h"

namespace vlm2::test {
namespace {

class NegotiationTest : public SquadScreenTest {
protected:
    static Club& club(int c) { return clubs[static_cast<std::size_t>(c)]; }
    static Player& player(int n) { return players()[static_cast<std::size_t>(n)]; }
    static int32_t ledger_week(int manager, int slot) {
        return manager_slots[static_cast<std::size_t>(manager)].ledger[slot].week;
    }
    static bool on_transfer_list(int n) {
        for (int i = 0; i < transfer_list.count; ++i)
            if (transfer_list.players[static_cast<std::size_t>(i)] == n) return true;
        return false;
    }
    // Every squad entry points back at its club, and every listed bit matches the list.
    static void expect_squads_consistent() {
        for (int c = 0; c < ALL_CLUBS; ++c)
            for (int s = 0; s < club(c).squad_size; ++s)
                EXPECT_EQ(player(club(c).squad[s]).club, c + 1) << "club " << c << " slot " << s;
        for (std::size_t n = 0; n < players().size(); ++n)
            EXPECT_EQ((players()[n].flags & PLAYER_TRANSFER_LISTED) != 0, on_transfer_list(static_cast<int>(n)))
                << "player " << n;
    }
    // A computer club of the manager's division with a squad that can spare a
    // player, and its last player, put on the transfer list.
    int listed_computer_player() {
        const int own = current_slot().club;
        for (int c = 0; c < LEAGUE_CLUBS; ++c) {
            if (c == own || find_manager_of_club(c) >= 0) continue;
            if (club(c).division != club(own).division || club(c).squad_size < 18) continue;
            const int n = club(c).squad[club(c).squad_size - 1];
            add_to_transfer_list(n);
            return n;
        }
        return -1;
    }
    // Reaches the negotiation as a player does: the card's Approach, then the
    // desk's handler for the hotspot it set, with the rest of `script`.
    void approach(int n, const std::string& script) {
        desk_state().room = ROOM_OFFICE;
        add_script("wait 30\nkey a\n" + script);
        ASSERT_EQ(player_card(n, CARD_MODE_ANY, CARD_CONTEXT_BUYING), 1);
        const DeskHandler* h = find_desk_handler(ROOM_OFFICE, desk_state().hotspot);
        ASSERT_NE(h, nullptr);
        ASSERT_EQ(h->name, "transfer_negotiation_screen");
        h->run(h->argument);
        EXPECT_EQ(desk_state().hotspot, SCREEN_CODES.transfer_list);
    }
};

const std::string OK = click_at(450, 398) + "wait 30\n";
const std::string CANCEL = click_at(190, 398) + "wait 30\n";
const std::string ANY_KEY = "key x\nwait 30\n";

TEST_F(NegotiationTest, BuyingFromAComputerClubKeepsMoneySquadsListAndLedgerInStep) {
    start_game(1);
    office_setup();
    const int buyer = current_slot().club;
    const int n = listed_computer_player();
    ASSERT_GE(n, 0);
    const int seller = player(n).club - 1;
    ASSERT_TRUE(on_transfer_list(n));
    PlayerValuation wants{};
    value_player(&wants, player(n));
    current_slot().cash = 50'000'000;
    const int32_t cash = current_slot().cash;
    const int fee_slot = ledger_slot_of_expense(EXPENSE_TRANSFER_FEES);
    const int32_t booked = ledger_week(0, fee_slot);
    const int32_t spends = current_slot().big_spends;
    const int buyer_size = club(buyer).squad_size, seller_size = club(seller).squad_size;
    const int news = transfer_news_count;

    // The demands as they stand, Ok, then the joining message.
    approach(n, "wait 30\n" + OK + ANY_KEY);

    const int32_t cost = wants.signing_fee + wants.transfer_value;
    EXPECT_EQ(current_slot().cash, cash - cost);
    EXPECT_EQ(ledger_week(0, fee_slot), booked + cost);
    EXPECT_EQ(current_slot().big_spends, spends + 1);
    EXPECT_EQ(club(buyer).squad_size, buyer_size + 1);
    EXPECT_EQ(club(seller).squad_size, seller_size - 1);
    EXPECT_EQ(player(n).club, buyer + 1);
    EXPECT_LT(squad_slot_of_player(seller, n), 0);
    const int slot = squad_slot_of_player(buyer, n);
    ASSERT_GE(slot, 0);
    EXPECT_FALSE(on_transfer_list(n));
    EXPECT_EQ(player(n).selling_club, seller);
    EXPECT_EQ(player(n).contract_weeks, std::max(wants.years_wanted, 1) * 52);
    EXPECT_EQ(player(n).wage, wants.wage_demand);
    EXPECT_EQ(player(n).games_clause, 255);
    ASSERT_EQ(transfer_news_count, news + 1);
    EXPECT_EQ(transfer_news[static_cast<std::size_t>(news)].fee, wants.transfer_value);
    EXPECT_EQ(current_slot().transfer_log[0].fee, wants.transfer_value);
    EXPECT_EQ(current_slot().last_signing, n);
    EXPECT_EQ(current_slot().purchase_fee[slot], wants.transfer_value);
    EXPECT_EQ(current_slot().signing_weight[slot], 12);
    expect_squads_consistent();
}

TEST_F(NegotiationTest, HumanSellerGetsTheClubFeeWhileTheClauseIsRecorded) {
    start_game(2);
    office_setup();
    const int buyer = manager_slots[0].club, seller = manager_slots[1].club;
    ASSERT_EQ(current_manager, 0);
    ASSERT_GE(club(seller).squad_size, SELLER_MIN_SQUAD);
    const int n = club(seller).squad[club(seller).squad_size - 1];
    PlayerValuation wants{};
    value_player(&wants, player(n));
    ASSERT_GE(wants.transfer_value, 50'000);
    manager_slots[0].cash = 50'000'000;
    manager_slots[1].cash = 1'000'000;
    const int income_slot = ledger_slot_of_income(INCOME_TRANSFER_FEES);
    const int32_t seller_booked = ledger_week(1, income_slot);

    // Ten games (the games up arrow) and 50,000 extra (the extra-fee up arrow).
    std::string offer = "wait 30\n";
    for (int i = 0; i < 10; ++i) offer += click_at(450, 340) + "wait 5\n";
    for (int i = 0; i < 5; ++i) offer += click_at(450, 365) + "wait 5\n";
    approach(n, offer + OK + "key a\nwait 30\n" + ANY_KEY);

    const int32_t club_fee = wants.transfer_value;
    EXPECT_EQ(manager_slots[0].cash, 50'000'000 - (wants.signing_fee + club_fee));
    EXPECT_EQ(manager_slots[1].cash, 1'000'000 + club_fee);
    EXPECT_EQ(ledger_week(1, income_slot), seller_booked + club_fee);
    EXPECT_EQ(player(n).club, buyer + 1);
    EXPECT_EQ(player(n).games_clause, 10);
    EXPECT_EQ(player(n).extra_fee, 50'000);
    EXPECT_EQ(transfer_news[static_cast<std::size_t>(transfer_news_count - 1)].fee, club_fee + 50'000);
    EXPECT_EQ(manager_slots[0].transfer_log[0].fee, club_fee + 50'000);
    EXPECT_EQ(manager_slots[1].transfer_log[0].fee, club_fee + 50'000);
    EXPECT_EQ(manager_slots[1].transfer_log[0].direction_season & SOLD_OR_LOANED_OUT, SOLD_OR_LOANED_OUT);
    EXPECT_EQ(current_manager, 0);
    expect_squads_consistent();
}

TEST_F(NegotiationTest, RefusalsChangeNothingButTheMemory) {
    start_game(2);
    office_setup();
    const int own = current_slot().club;
    const int seller = manager_slots[1].club;
    const int32_t cash1 = manager_slots[1].cash;

    // An own player is refused at once.
    desk_state().approach_player = club(own).squad[0];
    desk_state().follow_up_hotspot = SCREEN_CODES.transfer_list;
    add_script("wait 30\n" + ANY_KEY);
    transfer_negotiation_screen();
    EXPECT_EQ(player(club(own).squad[0]).club, own + 1);

    // Too little money: the human seller accepts, nothing moves and nobody is paid.
    const int n = club(seller).squad[club(seller).squad_size - 1];
    manager_slots[0].cash = 0;
    manager_slots[0].overdraft_limit = 0;
    approach(n, "wait 30\n" + OK + "key a\nwait 30\n" + ANY_KEY + CANCEL);
    EXPECT_EQ(player(n).club, seller + 1);
    EXPECT_EQ(manager_slots[0].cash, 0);
    EXPECT_EQ(manager_slots[1].cash, cash1);

    // Cancel leaves the player where he was.
    manager_slots[0].cash = 50'000'000;
    const int other = listed_computer_player();
    ASSERT_GE(other, 0);
    const int16_t other_club = player(other).club;
    approach(other, "wait 30\n" + CANCEL);
    EXPECT_EQ(player(other).club, other_club);
    EXPECT_EQ(manager_slots[0].cash, 50'000'000);

    // Refusals block him by the fifth at the latest; ten newer players push him out.
    for (int i = 0; i < 5; ++i) remember_refusal(other);
    EXPECT_TRUE(negotiation_blocked(other));
    EXPECT_EQ(manager_slots[0].negotiation_players[0], other);
    for (int k = 0; k < 10; ++k) remember_refusal(100000 + k);
    EXPECT_EQ(manager_slots[0].negotiation_players[0], 100009);
    EXPECT_EQ(manager_slots[0].negotiation_players[9], 100000);
    EXPECT_FALSE(negotiation_blocked(other));
    expect_squads_consistent();
}

}  // namespace
}  // namespace vlm2::test
