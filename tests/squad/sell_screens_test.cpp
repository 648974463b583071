// The Sell and Loan Players screens on the headless host, reached from the
// lists' "Sell" and "Loan" through the desk: the asking price from the
// market value and its arrow steps, Cancel and Set, unlisting, a borrowed
// player, Fast Sell against the board, and the player card's out-of-contract
// dialog that sells all the same.
#include "squad/sell_screens.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>

#include "club/squad_membership.h"
#include "club/transfer_market.h"
#include "club/valuation.h"
#include "records/number_text.h"
#include "shell/toolkit/screen_codes.h"
#include "shell/toolkit/widgets.h"
#include "squad/market_checks.h"
#include "squad/office.h"
#include "squad/squad_fixture.h"
#include "top/desk.h"

namespace vlm2::test {
namespace {

const std::string UP = click_at(379, 251) + "wait 20\n";
const std::string DOWN = click_at(263, 251) + "wait 20\n";
const std::string CANCEL = click_at(225, 285) + "wait 30\n";
const std::string FAST_SELL = click_at(320, 285) + "wait 30\n";
const std::string SET = click_at(415, 285) + "wait 30\n";
const std::string KEY_LIST = "key l\nwait 30\n";
const std::string KEY_UNLIST = "key u\nwait 30\n";
const std::string ANY_KEY = "key x\nwait 30\n";
const std::string EXIT = "key x\nwait 30\n";

class SellScreenTest : public SquadScreenTest {
protected:
    // The transfer (or loan) list, its "Sell" (or "Loan"), then the screen
    // with `script`, which ends by leaving it; the desk runs both screens.
    void open_sell_screen(bool loan, const std::string& script) {
        const ScreenCodes& c = SCREEN_CODES;
        desk_state().room = ROOM_OFFICE;
        desk_state().hotspot = loan ? c.loan_list : c.transfer_list;
        add_script("wait 40\nkey l\nwait 40\n" + script);
        clear_desk_pass_log();
        run_desk_pass();
        ASSERT_EQ(desk_state().hotspot, loan ? c.loan_out_players : c.sell_players);
        run_desk_pass();
        ASSERT_EQ(desk_pass_log().size(), 2u);
        EXPECT_EQ(desk_pass_log()[1].handler, "sell_loan_players_screen");
        EXPECT_EQ(desk_state().hotspot, loan ? c.loan_list : c.transfer_list);
    }
    bool message_line_shown(const PalettePicture& shot, std::string_view line) {
        for (int y = 200; y < 280; ++y)
            if (text_shown(shot, line, 320, y, newfont, DIALOG_TEXT_COLOUR, true)) return true;
        return false;
    }
    // The squad cut to `size`; the players taken out leave as free players.
    void cut_squad_to(int size) {
        while (own_club().squad_size > size) remove_from_club(own_club().squad[own_club().squad_size - 1]);
    }
    int32_t& asking_price(int slot) { return current_slot().asking_prices[slot]; }
};

TEST(AskingPriceStep, FollowsTheMarketValuesMagnitude) {
    struct Case {
        int32_t value, step;
    };
    for (const Case c :
         {Case{0, 1}, Case{20, 1}, Case{21, 10}, Case{2'000, 100}, Case{2'001, 1'000}, Case{150'000, 10'000},
          Case{200'000, 10'000}, Case{200'001, 100'000}, Case{20'000'001, 10'000'000}, Case{200'000'000, 10'000'000},
          Case{200'000'001, 100'000'000}, Case{999'999'999, 100'000'000}})
        EXPECT_EQ(asking_price_step(c.value), c.step) << c.value;
}

TEST_F(SellScreenTest, ListingAsksForAPriceStartingFromTheMarketValue) {
    start_game(1);
    office_setup();
    mark_human_slots();
    const LedgerWatch ledger;
    Player& p = at_slot(0);
    ASSERT_EQ(p.loan_owner, -1);
    ASSERT_GT(p.contract_weeks, 0);
    const int n = own_club().squad[0];
    const int32_t value = value_player(nullptr, p);
    const int32_t step = asking_price_step(value);

    // One step up from the market value, then Set: listed at that price.
    open_sell_screen(false, KEY_LIST + UP + SET + EXIT);
    EXPECT_EQ(asking_price(0), value + step);
    EXPECT_TRUE(on_transfer_list(n));

    // Cancel drops the earlier price; he stays listed at the market value.
    open_sell_screen(false, KEY_LIST + CANCEL + EXIT);
    EXPECT_EQ(asking_price(0), -1);
    EXPECT_TRUE(on_transfer_list(n));
    EXPECT_EQ(value_player(nullptr, p), value);

    // Below nothing the box empties, and Set stores a price of 0.
    std::string downs;
    for (int32_t k = 0; k <= value / step + 1; ++k) downs += DOWN;
    open_sell_screen(false, KEY_LIST + downs + SET + EXIT);
    EXPECT_EQ(asking_price(0), 0);
    EXPECT_TRUE(on_transfer_list(n));
    int entries = 0;
    for (int i = 0; i < transfer_list.count; ++i) entries += transfer_list.players[static_cast<std::size_t>(i)] == n;
    EXPECT_EQ(entries, 1);

    // The up arrow stops at the highest price a typed price nearly reaches.
    std::string typed;
    for (int k = 0; k < 10; ++k) typed += "key backspace\nwait 5\n";
    for (int k = 0; k < 9; ++k) typed += "key 9\nwait 5\n";
    open_sell_screen(false, KEY_LIST + typed + "wait 20\n" + UP + SET + EXIT);
    EXPECT_EQ(asking_price(0), ASKING_PRICE_MAX);

    // Unlisting takes him off and forgets the price.
    open_sell_screen(false, KEY_UNLIST + EXIT);
    EXPECT_FALSE(on_transfer_list(n));
    EXPECT_EQ(asking_price(0), -1);

    // Without a contract he cannot be unlisted here.
    add_to_transfer_list(n);
    p.contract_weeks = 0;
    open_sell_screen(false, KEY_UNLIST + "snapshot unlist.png\n" + ANY_KEY + EXIT);
    EXPECT_TRUE(message_line_shown(snapshot("unlist.png"), OUT_OF_CONTRACT_MESSAGE));
    EXPECT_TRUE(on_transfer_list(n));
    ledger.expect_in_step();
    expect_market_consistent();
}

TEST_F(SellScreenTest, BorrowedPlayerCannotBeListedNorLoaned) {
    start_game(1);
    office_setup();
    // The player in slot 1 stands in the squad on loan from another club.
    const int lender = (current_slot().club + 1) % LEAGUE_CLUBS;
    at_slot(1).loan_owner = static_cast<int16_t>(lender);
    ++club_at(lender).out_on_loan;
    const int n = own_club().squad[1];
    const int32_t price = asking_price(1);
    for (const bool loan : {false, true}) {
        SCOPED_TRACE(loan ? "loan" : "sell");
        open_sell_screen(
            loan, click_at(100, 109 + 11 + 4) + "wait 30\n" + KEY_LIST + "snapshot borrowed.png\n" + ANY_KEY + EXIT);
        EXPECT_TRUE(message_line_shown(snapshot("borrowed.png"), NOT_OWNED_MESSAGE));
        EXPECT_FALSE(on_transfer_list(n));
        EXPECT_FALSE(on_loan_list(n));
        EXPECT_EQ(asking_price(1), price);
    }
    expect_market_consistent();
}

TEST_F(SellScreenTest, LoanModeListsAndUnlistsWithoutAPrice) {
    start_game(1);
    office_setup();
    const int n = own_club().squad[2];
    open_sell_screen(true, "key down\nwait 40\nkey down\nwait 40\n" + KEY_LIST + KEY_LIST + EXIT);
    EXPECT_TRUE(on_loan_list(n));
    EXPECT_FALSE(on_transfer_list(n));
    EXPECT_EQ(asking_price(2), -1);
    // A click on the row chooses him this time.
    open_sell_screen(true, click_at(100, 109 + 2 * 11 + 4) + "wait 30\n" + KEY_UNLIST + EXIT);
    EXPECT_FALSE(on_loan_list(n));
    expect_market_consistent();
}

TEST_F(SellScreenTest, BoardStopsTheFastSaleOfASixteenthPlayerButNotOfOneOutOfContract) {
    start_game(1);
    office_setup();
    const int own = current_slot().club;
    cut_squad_to(16);
    mark_human_slots();
    const LedgerWatch ledger;
    const int n = own_club().squad[0];

    // The asking-price dialog's Fast Sell: the board refuses.
    open_sell_screen(false, KEY_LIST + FAST_SELL + "snapshot board.png\n" + ANY_KEY + EXIT);
    EXPECT_TRUE(message_line_shown(snapshot("board.png"), "of anymore players until we have"));
    EXPECT_EQ(player_no(n).club, own + 1);
    EXPECT_FALSE(on_transfer_list(n));
    EXPECT_EQ(asking_price(0), -1);
    ledger.expect_in_step();
    EXPECT_EQ(ledger.cash_change(0), 0);

    // Listed without a contract, "Remove From List" on his card opens the
    // out-of-contract dialog, whose Fast Sell sells him all the same.
    add_to_transfer_list(n);
    player_no(n).contract_weeks = 0;
    const int news = transfer_news_count;
    open_sell_screen(false, "key v\nwait 40\nkey r\nwait 30\n" + click_at(225, 285) + "wait 30\n" +
                                "snapshot sold.png\n" + ANY_KEY + EXIT);
    ASSERT_GE(last_fast_sale.buying_club, 0);
    EXPECT_EQ(player_no(n).club, last_fast_sale.buying_club + 1);
    EXPECT_EQ(own_club().squad_size, 15);
    EXPECT_FALSE(on_transfer_list(n));
    EXPECT_TRUE(message_line_shown(snapshot("sold.png"), std::string(text_of(player_no(n).surname)) + " goes to"));
    ASSERT_EQ(transfer_news_count, news + 1);
    EXPECT_EQ(transfer_news[static_cast<std::size_t>(news)].fee, last_fast_sale.price);
    EXPECT_EQ(ledger.cash_change(0), last_fast_sale.price);
    ledger.expect_in_step();
    expect_market_consistent();
}

TEST_F(SellScreenTest, TheLastSkillColumnsKeepApart) {
    start_game(1);
    office_setup();
    // The second row: ball control 55, fitness 100, form 50, age 29.
    Player& p = players()[static_cast<std::size_t>(own_club().squad[1])];
    p.set_skill(SKILL_BALL_CONTROL, 55);
    p.set_skill(SKILL_FITNESS, 100);
    p.performance[STAT_TOTAL] = 50;
    p.age = 29;
    open_sell_screen(false, "move 630 470\nwait 5\nsnapshot sell.png\n" + EXIT);
    const PalettePicture shot = snapshot("sell.png");
    ASSERT_EQ(shot.pixels.size(), static_cast<std::size_t>(SCREEN_BYTES));
    const int y = 109 + 11;
    auto ink_at = [&](int x) {
        for (int yy = y; yy < y + 11; ++yy)
            if (shot.pixels[static_cast<std::size_t>(yy * SCREEN_W + x)] == DIALOG_TEXT_COLOUR) return true;
        return false;
    };
    // Right of each column's right edge (BC, FT, PF) a gap before the next figure.
    for (const int edge : {400, 424, 448}) {
        int blank = 0;
        for (int x = edge + 1; x < edge + 12 && !ink_at(x); ++x) ++blank;
        EXPECT_GE(blank, 3) << "after x " << edge;
        bool next = false;
        for (int x = edge + 1; x <= edge + 24; ++x) next = next || ink_at(x);
        EXPECT_TRUE(next) << "a figure after x " << edge;
    }
}

TEST_F(SellScreenTest, TheRowsReadOnAnEvenGroundOverTheOffice) {
    start_game(1);
    office_setup();
    open_sell_screen(false, "move 630 470\nwait 5\nsnapshot sell.png\n" + EXIT);
    const PalettePicture shot = snapshot("sell.png");
    ASSERT_EQ(shot.pixels.size(), static_cast<std::size_t>(SCREEN_BYTES));
    // Every row but the cursor's: the name and the valuation.
    select_font(&newfont);
    for (int row = 1; row < own_club().squad_size; ++row) {
        const Player& p = players()[static_cast<std::size_t>(own_club().squad[row])];
        const int y = 109 + 11 * row;
        std::array<char, NUMBER_TEXT_SIZE> buffer{};
        const std::string value(format_number(buffer, value_player(nullptr, p), NUMBER_GROUPED));
        const std::string name = std::string(text_of(p.surname)) + ", " + std::string(text_of(p.first_name));
        for (const auto& [text, x] : {std::pair{name, 35}, std::pair{value, 600 - text_width(value)}}) {
            EXPECT_GE(text_contrast(shot, text, x, y, newfont), 80) << text;
            EXPECT_GE(text_ground_plainness(shot, text, x, y, newfont), 95) << text;
        }
    }
}

TEST_F(SellScreenTest, FastSaleFromASquadOfSeventeen) {
    start_game(1);
    office_setup();
    cut_squad_to(17);
    mark_human_slots();
    const LedgerWatch ledger;
    const int n = own_club().squad[16];
    open_sell_screen(false, click_at(100, 109 + 16 * 11 + 4) + "wait 30\n" + KEY_LIST + FAST_SELL + ANY_KEY + EXIT);
    ASSERT_GE(last_fast_sale.buying_club, 0);
    EXPECT_EQ(player_no(n).club, last_fast_sale.buying_club + 1);
    EXPECT_EQ(own_club().squad_size, 16);
    EXPECT_EQ(ledger.cash_change(0), last_fast_sale.price);
    EXPECT_GT(last_fast_sale.price, 0);
    ledger.expect_in_step();
    expect_market_consistent();
}

}  // namespace
}  // namespace vlm2::test
