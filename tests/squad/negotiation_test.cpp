// The buying negotiation on the headless host: reached from the player
// card's "Approach Player" through the desk, the bidders invited, the turns,
// the offer set with the arrows, Ok, the seller's dialog, and the purchase
// leaving cash, both squads, the transfer list, the news, both histories and
// the ledger in step; the choice among several acceptable offers.
#include "squad/negotiation.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "club/squad_membership.h"
#include "club/valuation.h"
#include "records/ledger.h"
#include "records/manager_slot.h"
#include "records/number_text.h"
#include "records/random.h"
#include "season/negotiation_memory.h"
#include "shell/dos/fonts.h"
#include "shell/toolkit/screen_codes.h"
#include "shell/toolkit/widgets.h"
#include "squad/market_lists.h"
#include "squad/office.h"
#include "squad/player_card.h"
#include "squad/squad_fixture.h"
#include "support/text_log.h"
#include "top/desk.h"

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
    // A computer club of the division (the manager's by default) with a squad
    // that can spare a player, and its last player, put on the transfer list.
    int listed_computer_player(int division = -1) {
        const int own = current_slot().club;
        if (division < 0) division = club(own).division;
        for (int c = 0; c < LEAGUE_CLUBS; ++c) {
            if (c == own || find_manager_of_club(c) >= 0) continue;
            if (club(c).division != division || club(c).squad_size < 18) continue;
            const int n = club(c).squad[club(c).squad_size - 1];
            add_to_transfer_list(n);
            return n;
        }
        return -1;
    }
    // Reaches the negotiation as a player does: the card's Approach, then the
    // desk's handler for the hotspot it set, with the rest of `script`.
    void approach(int n, const std::string& script, const std::string& on_card = {}) {
        desk_state().room = ROOM_OFFICE;
        add_script("wait 30\n" + on_card + "key a\n" + script);
        ASSERT_EQ(player_card(n, CARD_MODE_ANY, CARD_CONTEXT_BUYING), 1);
        const DeskHandler* h = find_desk_handler(ROOM_OFFICE, desk_state().hotspot);
        ASSERT_NE(h, nullptr);
        ASSERT_EQ(h->name, "transfer_negotiation_screen");
        h->run(h->argument);
        EXPECT_EQ(desk_state().hotspot, SCREEN_CODES.transfer_list);
    }

    // Each manager's cash and transfer ledger, to check that every change of
    // cash is booked.
    struct MoneyMark {
        int32_t cash, income, expenditure;
    };
    std::array<MoneyMark, MANAGER_SLOTS> mark_money() {
        std::array<MoneyMark, MANAGER_SLOTS> marks{};
        for (int m = 0; m < manager_count; ++m)
            marks[static_cast<std::size_t>(m)] = {manager_slots[static_cast<std::size_t>(m)].cash,
                                                  ledger_week(m, LEDGER_TRANSFER_INCOME),
                                                  ledger_week(m, LEDGER_TRANSFER_EXPENDITURE)};
        return marks;
    }
    void expect_money_in_step(const std::array<MoneyMark, MANAGER_SLOTS>& before) {
        for (int m = 0; m < manager_count; ++m) {
            const MoneyMark& b = before[static_cast<std::size_t>(m)];
            const int64_t booked = int64_t{ledger_week(m, LEDGER_TRANSFER_INCOME)} - b.income -
                                   (int64_t{ledger_week(m, LEDGER_TRANSFER_EXPENDITURE)} - b.expenditure);
            EXPECT_EQ(int64_t{manager_slots[static_cast<std::size_t>(m)].cash} - b.cash, booked) << "manager " << m;
        }
    }
    static void give_cash(int32_t cash) {
        for (int m = 0; m < manager_count; ++m) manager_slots[static_cast<std::size_t>(m)].cash = cash;
    }
    // The first lines of a message box of `total` lines (all of them for 0)
    // where it draws them.
    bool message_shown(const PalettePicture& shot, const std::vector<std::string>& lines, int total = 0) {
        if (total == 0) total = static_cast<int>(lines.size());
        const int first = 234 - 15 * (total - 1) / 2;
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (!text_shown(shot, lines[i], 320, first + 15 * static_cast<int>(i), newfont, DIALOG_TEXT_COLOUR, true))
                return false;
        return true;
    }
    // A button of the offer panel's row (x1..x2 at y 389) with its label in `colour`.
    bool offer_button_shown(const PalettePicture& shot, const std::string& label, int x1, int x2, int colour) {
        const int y = 389 + (22 - newfont.glyph_height) / 2;
        return text_shown(shot, label, (x1 + x2) / 2, y, newfont, colour, true);
    }
    bool offer_title_shown(const PalettePicture& shot, const std::string& manager) {
        return text_shown(shot, manager, 320, 72, newfont, DIALOG_TEXT_COLOUR, true);
    }
    // True when the offer panel's button `label` was drawn pressed: its text
    // a pixel lower than on the raised bar.
    static bool drawn_pressed(const TextLog& log, const std::string& label) {
        const int y = 389 + (22 - newfont.glyph_height) / 2 + 1;
        for (const TextLog::Drawn& d : log.drawn)
            if (d.text == label && d.y == y) return true;
        return false;
    }
    static std::string names(int n) {
        return std::string(text_of(player(n).first_name)) + " " + std::string(text_of(player(n).surname));
    }
};

const std::string OK = click_at(450, 398) + "wait 30\n";
const std::string CANCEL = click_at(190, 398) + "wait 30\n";
const std::string NEXT = click_at(363, 398) + "wait 30\n";
const std::string ANY_KEY = "key x\nwait 30\n";
// A snapshot with the pointer out of the way.
std::string shot(const std::string& name) { return "move 630 470\nwait 5\nsnapshot " + name + ".png\n"; }
// The bidder panel of `eligible` managers: a manager's toggle and its Ok.
std::string toggle_bidder(int i) { return click_at(320, 162 + 25 * i) + "wait 10\n"; }
std::string bidders_ok(int eligible) { return click_at(407, 169 + 25 * eligible) + "wait 30\n"; }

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

TEST_F(NegotiationTest, TheHumanSellersDialogReadsOverTheOffice) {
    start_game(2);
    office_setup();
    const int seller = manager_slots[1].club;
    ASSERT_GE(club(seller).squad_size, SELLER_MIN_SQUAD);
    const int n = club(seller).squad[club(seller).squad_size - 1];
    PlayerValuation wants{};
    value_player(&wants, player(n));
    manager_slots[0].cash = 50'000'000;
    std::array<char, NUMBER_TEXT_SIZE> money{}, extra{};
    const std::string fee(format_number(money, wants.transfer_value, NUMBER_GROUPED | NUMBER_MONEY));
    const std::string clause =
        std::string(format_number(extra, 50'000, NUMBER_GROUPED | NUMBER_MONEY)) + " after 10 games.";
    // The offer as it stands, then one with a fee clause (ten games, 50,000
    // extra); the seller rejects both and the buyer leaves.
    std::string with_clause;
    for (int i = 0; i < 10; ++i) with_clause += click_at(450, 340) + "wait 5\n";
    for (int i = 0; i < 5; ++i) with_clause += click_at(450, 365) + "wait 5\n";
    approach(n, "wait 30\n" + OK + shot("plain") + "key r\nwait 30\n" + with_clause + OK + shot("clause") +
                    "key r\nwait 30\n" + CANCEL + ANY_KEY);
    EXPECT_EQ(player(n).club, seller + 1);
    const std::array<std::pair<std::string, std::vector<std::pair<std::string, int>>>, 2> cases{{
        {"plain.png", {{names(n), 157}, {"They offer you " + fee, 190}}},
        {"clause.png", {{names(n), 157}, {"They offer you " + fee + " plus", 182}, {clause, 198}}},
    }};
    for (const auto& [picture, lines] : cases) {
        const PalettePicture panel = snapshot(picture);
        ASSERT_EQ(panel.pixels.size(), static_cast<std::size_t>(SCREEN_BYTES)) << picture;
        for (const auto& [text, y] : lines) {
            EXPECT_GE(text_contrast(panel, text, 320, y, newfont, true), 80) << text;
            EXPECT_GE(text_ground_plainness(panel, text, 320, y, newfont, true), 95) << text;
        }
    }
}

TEST_F(NegotiationTest, AnExtraFeeWithoutGamesIsRecordedButMakesNoClause) {
    start_game(1);
    office_setup();
    const int n = listed_computer_player();
    ASSERT_GE(n, 0);
    PlayerValuation wants{};
    value_player(&wants, player(n));
    ASSERT_GE(wants.transfer_value, 50'000);
    current_slot().cash = 50'000'000;
    // View (and back from the card), 50,000 extra with no games, Ok.
    std::string offer = "wait 30\n" + shot("offer") + click_at(276, 398) + "wait 30\nkey esc\nwait 30\n";
    for (int i = 0; i < 5; ++i) offer += click_at(450, 365) + "wait 5\n";
    TextLog log;
    approach(n, offer + OK + ANY_KEY);
    EXPECT_TRUE(drawn_pressed(log, "View"));
    EXPECT_TRUE(drawn_pressed(log, "Ok"));
    // The panel's two headings read on their ground.
    const PalettePicture panel = snapshot("offer.png");
    EXPECT_GE(text_contrast(panel, "The Player Wants:", 160, 118, newfont), 100);
    EXPECT_GE(text_contrast(panel, "You Offer", 160, 210, newfont), 100);

    const int32_t recorded = wants.transfer_value + 50'000;
    EXPECT_EQ(player(n).club, current_slot().club + 1);
    EXPECT_EQ(current_slot().cash, 50'000'000 - (wants.signing_fee + wants.transfer_value));
    EXPECT_EQ(player(n).games_clause, 255);
    EXPECT_EQ(player(n).extra_fee, 0);
    EXPECT_EQ(transfer_news[static_cast<std::size_t>(transfer_news_count - 1)].fee, recorded);
    EXPECT_EQ(current_slot().transfer_log[0].fee, recorded);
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
    // (The other manager is not invited: the offer panel's left button is "Cancel".)
    approach(other, "wait 30\n" + bidders_ok(2) + CANCEL);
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

TEST_F(NegotiationTest, TypedOffersMoveThroughTheFieldsWithEnterAndKeepTheirLimits) {
    start_game(1);
    office_setup();
    current_slot().cash = 50'000'000;
    const int n = listed_computer_player();
    ASSERT_GE(n, 0);
    PlayerValuation wants{};
    value_player(&wants, player(n));
    ASSERT_LT(wants.wage_demand, 50'000);
    const std::string clear =
        "key backspace\nkey backspace\nkey backspace\nkey backspace\nkey backspace\n"
        "key backspace\nkey backspace\nkey backspace\nkey backspace\nwait 30\n";
    // A click on the wages box; 50,000; Enter keeps the signing and club
    // fees; 99 games are held to 50; the extra fee typed past the asking fee
    // is held to it when the click on Ok ends the edit.
    const std::string script = "wait 30\n" + click_at(410, 262) + "wait 10\n" + clear + "type 50000\nkey enter\n" +
                               "wait 10\nkey enter\nwait 10\nkey enter\nwait 10\n" + clear + "type 99\nkey enter\n" +
                               "wait 10\n" + clear + "type 999999999\nwait 10\n" + OK + ANY_KEY;
    const auto money = mark_money();
    approach(n, script);

    EXPECT_EQ(player(n).club, current_slot().club + 1);
    EXPECT_EQ(player(n).wage, 50'000);
    EXPECT_EQ(player(n).games_clause, 50);
    EXPECT_EQ(player(n).extra_fee, wants.transfer_value);
    EXPECT_EQ(current_slot().cash, 50'000'000 - (wants.signing_fee + wants.transfer_value));
    expect_money_in_step(money);
    expect_squads_consistent();
}

TEST_F(NegotiationTest, ABidderInADivisionThePlayerRefusesIsDroppedAndTheTopDivisionBuys) {
    start_game(3);
    office_setup();
    give_cash(50'000'000);
    // A top-division player: the division-2 manager is refused before any turn.
    const int n = listed_computer_player(0);
    ASSERT_GE(n, 0);
    const int seller = player(n).club - 1;
    PlayerValuation wants{};
    value_player(&wants, player(n));
    const auto money = mark_money();

    // Invite managers 2 and 3; manager 1's turn: Next; manager 2's turn: Ok.
    approach(n, "wait 30\n" + toggle_bidder(1) + toggle_bidder(2) + bidders_ok(3) + shot("refused") + ANY_KEY +
                    shot("first") + NEXT + shot("second") + OK + shot("joined") + ANY_KEY);

    EXPECT_TRUE(message_shown(snapshot("refused.png"), {"Manager 3", names(n) + " refuses to play"}, 3));
    const PalettePicture first = snapshot("first.png");
    EXPECT_TRUE(offer_title_shown(first, "Manager 1"));
    EXPECT_TRUE(offer_button_shown(first, "Drop Out", 152, 227, DIALOG_TEXT_COLOUR));
    EXPECT_TRUE(offer_button_shown(first, "Ok", 413, 488, DIMMED_TEXT_COLOUR));
    const PalettePicture second = snapshot("second.png");
    EXPECT_TRUE(offer_title_shown(second, "Manager 2"));
    EXPECT_TRUE(offer_button_shown(second, "Ok", 413, 488, DIALOG_TEXT_COLOUR));
    // Equal offers: the top division's scores higher. He joins manager 1,
    // whose name heads the message although manager 2 pressed Ok.
    EXPECT_TRUE(message_shown(snapshot("joined.png"), {"Manager 1", names(n) + " joins your team."}));
    EXPECT_EQ(player(n).club, manager_slots[0].club + 1);
    EXPECT_EQ(manager_slots[0].cash, 50'000'000 - (wants.signing_fee + wants.transfer_value));
    EXPECT_EQ(manager_slots[1].cash, 50'000'000);
    EXPECT_LT(squad_slot_of_player(seller, n), 0);
    EXPECT_EQ(current_manager, 0);
    expect_money_in_step(money);
    expect_squads_consistent();
}

TEST_F(NegotiationTest, ThreeBiddersTakeTurnsUntilNoOfferIsAcceptableAndThenDropOut) {
    start_game(3);
    office_setup();
    // A division-1 player: none of the three divisions is refused. Nobody
    // can pay, so no offer is acceptable.
    const int n = listed_computer_player(1);
    ASSERT_GE(n, 0);
    const int16_t his_club = player(n).club;
    give_cash(0);
    for (int m = 0; m < 3; ++m) manager_slots[static_cast<std::size_t>(m)].overdraft_limit = 0;
    const auto money = mark_money();
    list_view_state = ListViewState{1, 1, -1, -1};

    std::string script = "wait 30\n" + toggle_bidder(1) + toggle_bidder(2) + bidders_ok(3);
    for (int t = 1; t <= 3; ++t) script += shot("turn" + std::to_string(t)) + (t < 3 ? NEXT : OK);
    // The bidding starts again from manager 1, with Ok available; managers 1
    // and 2 drop out and manager 3, alone, cancels.
    script += shot("none") + ANY_KEY + shot("again") + CANCEL + CANCEL + shot("alone") + CANCEL;
    TextLog log;
    approach(n, script, shot("card"));
    for (const char* label : {"Next", "Ok", "Drop Out", "Cancel"}) EXPECT_TRUE(drawn_pressed(log, label)) << label;

    // The navigation bar's strip, as the card drew it, darkened.
    const PalettePicture card = snapshot("card.png");
    const PalettePicture first = snapshot("turn1.png");
    int darkened = 0, changed = 0;
    for (int y = 17; y <= 42; ++y)
        for (int x = 8; x <= 631; ++x) {
            const auto i = static_cast<std::size_t>(y * SCREEN_W + x);
            if (first.pixels[i] == shade_table()[card.pixels[i]]) ++darkened;
            if (first.pixels[i] != card.pixels[i]) ++changed;
        }
    EXPECT_EQ(darkened, 26 * 624);
    EXPECT_GT(changed, 26 * 624 / 2);
    for (int t = 1; t <= 3; ++t) {
        const PalettePicture turn = snapshot("turn" + std::to_string(t) + ".png");
        EXPECT_TRUE(offer_title_shown(turn, "Manager " + std::to_string(t))) << t;
        EXPECT_TRUE(offer_button_shown(turn, "Ok", 413, 488, t < 3 ? DIMMED_TEXT_COLOUR : DIALOG_TEXT_COLOUR)) << t;
    }
    EXPECT_TRUE(message_shown(snapshot("none.png"), {"No offer is acceptable to the player."}));
    const PalettePicture again = snapshot("again.png");
    EXPECT_TRUE(offer_title_shown(again, "Manager 1"));
    EXPECT_TRUE(offer_button_shown(again, "Ok", 413, 488, DIALOG_TEXT_COLOUR));
    const PalettePicture alone = snapshot("alone.png");
    EXPECT_TRUE(offer_title_shown(alone, "Manager 3"));
    EXPECT_TRUE(offer_button_shown(alone, "Cancel", 152, 227, DIALOG_TEXT_COLOUR));
    EXPECT_TRUE(offer_button_shown(alone, "Next", 326, 401, DIMMED_TEXT_COLOUR));

    // Every bidder's memory holds the refusal; nothing else moved.
    for (int m = 0; m < 3; ++m) {
        EXPECT_EQ(manager_slots[static_cast<std::size_t>(m)].negotiation_players[0], n) << m;
        EXPECT_EQ(manager_slots[static_cast<std::size_t>(m)].approaches[0], 1) << m;
    }
    EXPECT_EQ(player(n).club, his_club);
    EXPECT_EQ(current_manager, 0);
    // Back to the transfer list: its view is kept.
    EXPECT_EQ(list_view_state.view, 1);
    expect_money_in_step(money);
    expect_squads_consistent();
}

TEST_F(NegotiationTest, ABlockedPlayerEndsTheScreenAndTheListViewStartsAfresh) {
    start_game(1);
    office_setup();
    const int n = listed_computer_player();
    ASSERT_GE(n, 0);
    // Refused three to five times, he blocks; six weekly updates lift the block.
    std::array<int, 7> blocked_after{};
    for (int32_t seed = 1; seed <= 60; ++seed) {
        RNG_STATE = seed * 7919;
        for (int e = 0; e < 10; ++e) {
            manager_slots[0].negotiation_players[e] = -1;
            manager_slots[0].refusal_weeks[e] = 0;
        }
        int refusals = 0;
        while (!negotiation_blocked(n) && refusals < 6) {
            remember_refusal(n);
            ++refusals;
        }
        ++blocked_after[static_cast<std::size_t>(refusals)];
    }
    EXPECT_EQ(blocked_after[0] + blocked_after[1] + blocked_after[2] + blocked_after[6], 0);
    EXPECT_GT(blocked_after[3], 0);
    EXPECT_GT(blocked_after[4], 0);
    EXPECT_GT(blocked_after[5], 0);
    for (int week = 1; week <= 6; ++week) {
        EXPECT_TRUE(negotiation_blocked(n)) << week;
        age_negotiation_memory();
    }
    EXPECT_FALSE(negotiation_blocked(n));
    EXPECT_EQ(manager_slots[0].approaches[0], 0);

    // Blocked again, from Select Player: the message, then the screen ends
    // and the list view goes back to its defaults.
    manager_slots[0].refusal_weeks[0] = 6;
    list_view_state = ListViewState{1, 1, -1, -1};
    desk_state().approach_player = n;
    desk_state().follow_up_hotspot = SCREEN_CODES.select_player();
    const int16_t his_club = player(n).club;
    add_script("wait 30\n" + shot("blocked") + ANY_KEY);
    transfer_negotiation_screen();
    EXPECT_TRUE(message_shown(snapshot("blocked.png"),
                              {"Manager 1", "The Player will not negotiate", "with you anymore at the moment"}));
    EXPECT_EQ(desk_state().hotspot, SCREEN_CODES.select_player());
    EXPECT_EQ(list_view_state.view, 0);
    EXPECT_EQ(list_view_state.second_column, -1);
    EXPECT_EQ(player(n).club, his_club);
}

TEST_F(NegotiationTest, TheBoardTheSquadLimitAndAFreePlayer) {
    start_game(2);
    office_setup();
    give_cash(50'000'000);
    const int own = manager_slots[0].club, seller = manager_slots[1].club;
    // The seller down to 16 players: he accepts, the board refuses, nothing moves.
    while (club(seller).squad_size > 16) {
        const int out = club(seller).squad[club(seller).squad_size - 1];
        remove_from_club(out);
    }
    const int n = club(seller).squad[club(seller).squad_size - 1];
    auto money = mark_money();
    approach(n, "wait 30\n" + OK + "key a\nwait 30\n" + shot("board") + ANY_KEY + CANCEL);
    EXPECT_TRUE(message_shown(snapshot("board.png"), {"The board won't allow the sale",
                                                      "of anymore players until we have", " a decent size squad."}));
    EXPECT_EQ(player(n).club, seller + 1);
    expect_money_in_step(money);

    // 28 with those out on loan: accepted, yet "You Have Too Many Players".
    const int other = listed_computer_player();
    ASSERT_GE(other, 0);
    const uint8_t on_loan = club(own).out_on_loan;
    club(own).out_on_loan = static_cast<uint8_t>(SQUAD_LIMIT_WITH_LOANS - club(own).squad_size);
    const int16_t other_club = player(other).club;
    approach(other, "wait 30\n" + bidders_ok(2) + OK + shot("full") + ANY_KEY);
    club(own).out_on_loan = on_loan;
    EXPECT_TRUE(message_shown(snapshot("full.png"), {"Manager 1", "You Have Too Many Players"}));
    EXPECT_EQ(player(other).club, other_club);
    expect_money_in_step(money);

    // A youth player: no club fee, no clause, no seller.
    int free = -1;
    for (std::size_t p = 0; p < players().size() && free < 0; ++p)
        if (players()[p].club == 0 && players()[p].age < 35 && !text_of(players()[p].surname).empty())
            free = static_cast<int>(p);
    ASSERT_GE(free, 0);
    PlayerValuation wants{};
    value_player(&wants, player(free));
    money = mark_money();
    approach(free, "wait 30\n" + bidders_ok(2) + shot("free") + OK + ANY_KEY);
    const PalettePicture offer = snapshot("free.png");
    EXPECT_TRUE(text_shown(offer, "Number of games", 180, 335, newfont, 55));
    EXPECT_TRUE(text_shown(offer, "Extra Fee", 180, 360, newfont, 55));
    EXPECT_TRUE(text_shown(offer, "Club Fee", 180, 308, newfont, DIALOG_TEXT_COLOUR));
    EXPECT_EQ(player(free).club, own + 1);
    EXPECT_EQ(manager_slots[0].cash, 50'000'000 - wants.signing_fee);
    EXPECT_EQ(player(free).games_clause, 255);
    expect_money_in_step(money);
    expect_squads_consistent();
}

// The pick among acceptable offers: score, then division, then club fee.
TEST(ChooseBuyerTest, ScoreDivisionClubFeeThenChance) {
    const TransferOffer terms{2, 5'000, 420'000, 1'000'000, 0, 0};
    EXPECT_EQ(offer_score(terms, 0), 10'000);
    EXPECT_EQ(offer_score(terms, 2), 8'000);

    TransferOffer richer = terms;
    richer.club_fee = 1'200'000;
    TransferOffer more_wages = terms;
    more_wages.wages = 6'200;  // 11,200 x 9 / 10 = 10,080 in division 1
    TransferOffer less_wages = terms;
    less_wages.wages = 4'000;  // 9,000 in the top division, as `terms` in division 1
    struct Case {
        const char* what;
        std::vector<BidCandidate> candidates;
        int buyer;
    };
    const std::vector<Case> cases = {
        {"the top division's 10,000 beats division 2's 8,000", {{0, 2, terms}, {1, 0, terms}}, 1},
        {"equal score and division: the higher club fee", {{0, 1, richer}, {3, 1, terms}}, 0},
        {"equal score and division, the fee later in slot order", {{0, 1, terms}, {3, 1, richer}}, 1},
        {"a higher score beats a higher division", {{0, 0, terms}, {2, 1, more_wages}}, 1},
        {"equal score: the higher division", {{0, 1, terms}, {2, 0, less_wages}}, 1},
        {"a single candidate", {{5, 3, terms}}, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(choose_buyer(c.candidates), c.buyer) << c.what;

    // Three equal in all three: one drawn by chance, in slot order.
    const std::vector<BidCandidate> tie = {{0, 1, terms}, {2, 1, terms}, {4, 1, terms}};
    std::array<int, 3> picked{};
    for (int32_t seed = 1; seed <= 30; ++seed) {
        RNG_STATE = seed * 104729;
        const int32_t draw = random_below(3);
        RNG_STATE = seed * 104729;
        const int buyer = choose_buyer(tie);
        EXPECT_EQ(buyer, draw) << seed;
        if (buyer >= 0 && buyer < 3) ++picked[static_cast<std::size_t>(buyer)];
    }
    EXPECT_GT(picked[0], 0);
    EXPECT_GT(picked[1], 0);
    EXPECT_GT(picked[2], 0);
}

}  // namespace
}  // namespace vlm2::test
