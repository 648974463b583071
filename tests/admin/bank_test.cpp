// The bank: its answers' words, then the room through the desk of a new
// game (its rules and moves are the world's, season/bank_account): the
// greeting once a visit, the three money dialogs with their answers, and
// what each moves in the panel and the ledger.
#include "admin/bank.h"

#include <gtest/gtest.h>

#include <string>

#include "records/calendar.h"
#include "records/ledger.h"
#include "records/manager_slot.h"
#include "records/number_text.h"
#include "season/weekly_update.h"
#include "setup/world_loading.h"
#include "shell/desk_fixture.h"
#include "shell/toolkit/nav_bar.h"
#include "shell/toolkit/rooms.h"
#include "shell/toolkit/screen_codes.h"
#include "support/text_log.h"

namespace vlm2::test {
namespace {

// Plays the bank room by script and compares the drawn texts, the pixels and the manager's slot
// with figures worked out by hand. Most tests change the slot that the fixture has reset, join
// clicks and typed keys into one script, and hand it to the visit helper, which enters the bank,
// runs a desk pass and closes with Esc. A text log has to exist before the visit whose words it is
// to hold. The slot is not reset between visits inside a test unless the test does so itself, so
// later steps start from the balances left by earlier ones.
std::string click(int x, int y) { return "move " + std::to_string(x) + " " + std::to_string(y) + "\nclick left\n"; }
// Ten backspaces, as many as the digits of the largest int32_t, so a figure already in a field is
// gone before the test types its own.
const std::string CLEAR = std::string("key backspace\n") +
                          "key backspace\nkey backspace\nkey backspace\nkey backspace\n" +
                          "key backspace\nkey backspace\nkey backspace\nkey backspace\nkey backspace\n";

// The text is copied into the returned string while the local buffer still exists. The value is
// narrowed to int32_t, so callers must stay within that range.
std::string grouped(int64_t v) {
    std::array<char, NUMBER_TEXT_SIZE> buffer{};
    return std::string(format_number(buffer, static_cast<int32_t>(v), NUMBER_GROUPED));
}

TEST(BankRules, AnswersInBothMannersTakeTheirAmount) {
    EXPECT_EQ(bank_answer_text(ANSWER_OVERDRAFT_OFFER, 0, 38000),
              "I will sanction a maximum overdraft of @38,000. How much do you require?");
    EXPECT_EQ(bank_answer_text(ANSWER_LOAN_OFFER, 1, 30000),
              "Please ensure your repayment is no greater than @30,000. How much would you like?");
    EXPECT_EQ(bank_answer_text(ANSWER_PAYMENT_TOO_HIGH, 0), "The monthly repayment is too high.");
    // Walks through the answers in both manners with an amount of 1, so an answer added without a
    // text for one manner fails here and names its pair.
    for (int a = 0; a < BANK_ANSWERS; ++a)
        for (int m = 0; m < 2; ++m) EXPECT_FALSE(bank_answer_text(a, m, 1).empty()) << a << " " << m;
}

class BankRoom : public DeskTest {
protected:
    // Puts fixed figures over the new game's own, so the expected amounts below depend on these
    // lines. With both histories at zero there is neither an overdraft offer nor a loan until a
    // test fills weeks 1 to 8.
    void SetUp() override {
        start_game(1);
        // Sets the scale for the rich greeting: 200 x 100,000 puts its edge at 20,000,000.
        price_level = 100'000;
        base_interest_rate = 10;
        calendar.day = 40;
        ManagerSlot& ms = current_slot();
        ms.cash = 500'000;
        ms.deposit = 0;
        ms.overdraft_limit = 0;
        ms.loan = 0;
        ms.loan_term = 0;
        for (int w = 0; w < 9; ++w) ms.income_history[w] = ms.net_history[w] = 0;
        for (LedgerSlot& s : ms.ledger) s = {};
    }
    // Into the bank from the main screen, the script, then Esc.
    void visit(const std::string& script) {
        DeskState& desk = desk_state();
        desk.room = ROOM_BANK;
        desk.hotspot = 0;
        // No room has this number, so the bank counts as newly entered and greets again, even when
        // the previous visit was to the bank too.
        desk.drawn_room = -1;
        add_script("wait 1500\n" + script + "wait 200\nkey esc\n");
        run_desk_pass();
    }
    static int greetings(const TextLog& log) {
        int n = 0;
        // The comparison adds 1 for a rendered text numbered 589 to 595, both ends included, and 0
        // for another.
        for (const TextLog::Rendered& r : log.rendered) n += r.number >= 589 && r.number <= 595;
        return n;
    }
    // Asks for the manner at the moment of the call, so the expected wording follows the manager
    // in play instead of fixing one manner.
    static std::string answer(int a, int32_t amount = 0) { return bank_answer_text(a, bank_manner(), amount); }
    static constexpr int LOAN_X = 200, LOAN_Y = 290, OVERDRAFT_X = 100, OVERDRAFT_Y = 275;
    static constexpr int DEPOSIT_X = 420, DEPOSIT_Y = 275;
};

TEST_F(BankRoom, TheGreetingIsSpokenOnceAVisitAndADialogBringsAnythingElse) {
    // One above the edge, 20,000,001, is the smallest cash that brings greeting 595. The second
    // half takes exactly 20,000,000 and must get another.
    current_slot().cash = 200 * price_level + 1;
    TextLog log;
    visit("snapshot bank.png\n" + click(OVERDRAFT_X, OVERDRAFT_Y) + "wait 300\nmove 320 200\nwait 100\n");
    ASSERT_EQ(greetings(log), 1);
    EXPECT_EQ(log.rendered.front().number, 595);
    EXPECT_TRUE(log.has_exact("Anything Else?")) << log.all();
    EXPECT_EQ(desk_state().room, ROOM_MAIN);

    // Exactly 200 x the scale is not rich.
    SetUp();
    // Has to follow the reset, which puts the cash back to 500,000.
    current_slot().cash = 200 * price_level;
    TextLog again;
    visit("");
    ASSERT_EQ(greetings(again), 1);
    EXPECT_NE(again.rendered.front().number, 595);
}

TEST_F(BankRoom, ThePanelShowsBalancesRatesAndProfit) {
    ManagerSlot& ms = current_slot();
    ms.cash = -12'345;
    ms.deposit = 6'000;
    ms.overdraft_limit = 50'000;
    ms.loan = 70'000;
    // The first figures of the two entries give 9,000 - 4,000 = 5,000 and the second ones 90,000 -
    // 100,000 = -10,000, the two profits looked for below.
    ms.ledger[LEDGER_GATE_RECEIPTS] = {9'000, 90'000};
    ms.ledger[LEDGER_PLAYER_WAGES] = {4'000, 100'000};
    TextLog log;
    visit("snapshot panel.png\n");
    // Finds a text by its row and roughly by its right end, since where a number starts depends on
    // its length. Allowing 10 pixels a character, the seven of "-12,345" match x = 181 when they
    // start between 91 and 181. The first match in drawing order is returned, or null.
    auto at = [&](int32_t x, int32_t y) -> const TextLog::Drawn* {
        for (const TextLog::Drawn& d : log.drawn)
            if (d.y == y && d.x <= x && d.x + 10 * static_cast<int32_t>(d.text.size()) >= x - 20 && d.x > x - 150)
                return &d;
        return nullptr;
    };
    ASSERT_NE(at(181, 386), nullptr);
    EXPECT_EQ(at(181, 386)->text, grouped(-12'345));
    EXPECT_EQ(at(181, 386)->colour, 17);
    EXPECT_EQ(at(181, 428)->text, grouped(70'000));
    // The loan is stored as a positive number but has the same colour as the overdrawn cash.
    EXPECT_EQ(at(181, 428)->colour, 17);
    // Cash, deposit and overdraft limit add up to 43,655; the loan of 70,000 is not taken off.
    EXPECT_EQ(at(608, 451)->text, grouped(-12'345 + 6'000 + 50'000));
    EXPECT_EQ(at(608, 386)->text, grouped(5'000));
    EXPECT_EQ(at(608, 407)->text, grouped(-10'000));
    // These three percentages belong to the base rate of 10 set by the fixture and change with it.
    EXPECT_TRUE(log.has_exact("12%"));
    EXPECT_TRUE(log.has_exact("10%"));
    EXPECT_TRUE(log.has_exact("5%"));
    const PalettePicture shot = snapshot("panel.png");
    // Stops the test if the picture is absent or of another size, because the next lines index
    // straight into its pixels.
    ASSERT_EQ(shot.pixels.size(), static_cast<std::size_t>(SCREEN_BYTES));
    EXPECT_EQ(shot.pixels[447 * SCREEN_W + 500], 7);
    EXPECT_EQ(shot.pixels[466 * SCREEN_W + 500], 3);
}

TEST_F(BankRoom, TheOverdraftIsGrantedUpToTheOfferAndLoweredOnlyToTheOverdraftInUse) {
    ManagerSlot& ms = current_slot();
    for (int w = 1; w <= 8; ++w) ms.income_history[w] = 20'000;  // offer (160,000 / 8) x 2 = 40,000
    // The cash and limit before the visit, the keys typed, then the limit and the answer expected
    // after it.
    struct Case {
        int32_t cash, limit;
        std::string typed;
        int32_t limit_after;
        int answer;
    };
    // The cases sit on both sides of two edges. When raising from 0, the offer of 40,000 itself is
    // granted and 40,001 is not. When lowering from 60,000 the offer does not bind, but an
    // overdraft of 15,000 is in use, so 15,000 is granted and 14,999 is not.
    for (const Case& c : {
             Case{500, 0, "40000", 40'000, ANSWER_LIMIT_GRANTED},
             Case{500, 0, "40001", 0, ANSWER_ABOVE_OFFER},
             Case{-15'000, 60'000, "50000", 50'000, ANSWER_LIMIT_GRANTED},  // lower: granted above the offer
             Case{-15'000, 60'000, "14999", 60'000, ANSWER_BELOW_OVERDRAFT},
             Case{-15'000, 60'000, "15000", 15'000, ANSWER_LIMIT_GRANTED},
         }) {
        SCOPED_TRACE(c.typed);
        ms.cash = c.cash;
        ms.overdraft_limit = c.limit;
        TextLog log;
        visit(click(OVERDRAFT_X, OVERDRAFT_Y) + "wait 300\n" + CLEAR + "type " + c.typed + "\nkey enter\nwait 300\n");
        EXPECT_EQ(ms.overdraft_limit, c.limit_after);
        EXPECT_TRUE(log.has_exact(answer(ANSWER_OVERDRAFT_OFFER, 40'000))) << log.all();
        EXPECT_TRUE(log.has_exact(answer(c.answer))) << log.all();
        // A new figure is looked for only where the limit moved; the refused cases have none to
        // show.
        if (c.limit_after != c.limit) {
            EXPECT_TRUE(log.has_exact(grouped(c.limit_after)));
        }
    }
    // No income: no offer, and the dialog only answers.
    for (int w = 1; w <= 8; ++w) ms.income_history[w] = 0;
    // The last case left a limit of 15,000, which would hide whether the keys typed below had any
    // effect.
    ms.overdraft_limit = 0;
    TextLog log;
    // The amount and Enter are sent although no field should be open, to show that they change
    // nothing.
    visit(click(OVERDRAFT_X, OVERDRAFT_Y) + "wait 300\ntype 5000\nkey enter\nwait 100\n");
    EXPECT_TRUE(log.has_exact(answer(ANSWER_NO_OVERDRAFT)));
    EXPECT_FALSE(log.has_exact("New Overdraft Limit"));
    EXPECT_EQ(ms.overdraft_limit, 0);
}

TEST_F(BankRoom, ALoanWhosePaymentPassesTheCheckIsRefusedThoughTheShownOneIsBelow) {
    ManagerSlot& ms = current_slot();
    // Three times the weekly 4,334 gives 13,002, and the cut to 13,000 is the figure the bank
    // names in its offer.
    for (int w = 1; w <= 8; ++w) ms.net_history[w] = 4'334;  // K = 13,002 cut to 13,000
    TextLog log;
    visit(click(LOAN_X, LOAN_Y) + "wait 300\ntype 153700\nkey enter\nwait 100\nsnapshot loan.png\n" + click(604, 453) +
          "wait 300\n");
    EXPECT_TRUE(log.has_exact(answer(ANSWER_LOAN_OFFER, 13'000))) << log.all();
    // The payment on show is 20 below the 13,000 allowed, yet the loan is refused, so the check
    // cannot rest on the displayed figure. Replacing one with the other would break this case.
    EXPECT_TRUE(log.has_exact("12,980")) << log.all();
    EXPECT_TRUE(log.has_exact(answer(ANSWER_PAYMENT_TOO_HIGH))) << log.all();
    EXPECT_EQ(ms.loan, 0);
    EXPECT_EQ(ms.loan_term, 0);
    EXPECT_EQ(ms.cash, 500'000);
}

TEST_F(BankRoom, ALoanIsBookedAndARepaymentAboveItRepaysExactlyTheLoan) {
    ManagerSlot& ms = current_slot();
    for (int w = 1; w <= 8; ++w) ms.net_history[w] = 10'000;  // K = 30,000
    visit(click(LOAN_X, LOAN_Y) + "wait 300\ntype 100000\nkey enter\nwait 100\n" + click(604, 453) + "wait 300\n");
    ASSERT_EQ(ms.loan, 100'000);
    // The years field was left alone, so the loan runs for one year, counted in weeks.
    EXPECT_EQ(ms.loan_term, 52);
    EXPECT_EQ(ms.loan_week_counter, 0);
    EXPECT_EQ(ms.cash, 600'000);
    EXPECT_EQ(ms.ledger[LEDGER_LOANS_TAKEN].week, 100'000);

    // The repay field, then more than the loan.
    TextLog log;
    // The 250,000 typed is cut to the 100,000 owed, so cash falls from 600,000 to 500,000 and the
    // ledger books 100,000, not the typed amount.
    visit(click(LOAN_X, LOAN_Y) + "wait 300\n" + click(340, 423) + "wait 50\ntype 250000\nkey enter\nwait 100\n" +
          click(604, 453) + "wait 300\n");
    EXPECT_EQ(ms.loan, 0);
    EXPECT_EQ(ms.cash, 500'000);
    EXPECT_EQ(ms.ledger[LEDGER_LOAN_REPAYMENTS].week, 100'000);
    EXPECT_TRUE(log.has_exact(answer(ANSWER_REPAYMENT_MADE))) << log.all();

    // A repayment past the cash and the limit is refused and nothing moves.
    ms.loan = 100'000;
    ms.loan_term = 52;
    ms.cash = 50'000;
    ms.overdraft_limit = 20'000;
    TextLog short_of_cash;
    // Cash of 50,000 and a limit of 20,000 cover 70,000, so this amount is too high by exactly 1.
    visit(click(LOAN_X, LOAN_Y) + "wait 300\n" + click(340, 423) + "wait 50\ntype 70001\nkey enter\nwait 100\n" +
          click(604, 453) + "wait 300\n");
    EXPECT_TRUE(short_of_cash.has_exact(answer(ANSWER_REPAYMENT_NOT_COVERED))) << short_of_cash.all();
    EXPECT_EQ(ms.loan, 100'000);
    EXPECT_EQ(ms.cash, 50'000);
}

TEST_F(BankRoom, OkWithNothingToBorrowOrRepayAndALoanSavedWithoutATerm) {
    ManagerSlot& ms = current_slot();
    for (int w = 1; w <= 8; ++w) ms.net_history[w] = 10'000;  // K = 30,000
    // OK straight away: a repayment of nothing, answered as made.
    TextLog nothing;
    visit(click(LOAN_X, LOAN_Y) + "wait 300\n" + click(604, 453) + "wait 300\n");
    EXPECT_TRUE(nothing.has_exact(answer(ANSWER_REPAYMENT_MADE))) << nothing.all();
    EXPECT_EQ(ms.cash, 500'000);
    EXPECT_EQ(ms.loan, 0);

    // 0 years without a loan: OK with an amount does nothing.
    TextLog zero_years;
    // Types the amount first, then moves to the years field and replaces its single digit with 0.
    visit(click(LOAN_X, LOAN_Y) + "wait 300\ntype 50000\nwait 50\n" + click(568, 398) +
          "wait 50\nkey backspace\ntype 0\n" + "key enter\nwait 100\n" + click(604, 453) + "wait 300\n");
    EXPECT_EQ(ms.loan, 0);
    EXPECT_EQ(ms.loan_term, 0);
    EXPECT_EQ(ms.cash, 500'000);
    // Zero years must not be taken for a payment that is too high: OK gives no such answer and the
    // loan, term and cash stay as they were.
    EXPECT_FALSE(zero_years.has_exact(answer(ANSWER_PAYMENT_TOO_HIGH))) << zero_years.all();

    // A loan without a term takes the years field's: two years by its arrow.
    ms.loan = 40'000;
    ms.loan_term = 0;
    // One press takes the years from 1 to 2, hence 104 weeks. The new 20,000 joins the 40,000
    // owed, and only the new part is paid into cash.
    visit(click(LOAN_X, LOAN_Y) + "wait 300\ntype 20000\nwait 50\n" + click(589, 397) + "wait 100\n" + click(604, 453) +
          "wait 300\n");
    EXPECT_EQ(ms.loan, 60'000);
    EXPECT_EQ(ms.loan_term, 104);
    EXPECT_EQ(ms.cash, 520'000);
}

TEST_F(BankRoom, TheArrowsStepTheAmountBeingTyped) {
    ManagerSlot& ms = current_slot();
    for (int w = 1; w <= 8; ++w) ms.income_history[w] = 20'000;  // offer 40,000: steps of 10,000
    // Two presses of the right arrow and one of the left from 5,000 typed.
    visit(click(OVERDRAFT_X, OVERDRAFT_Y) + "wait 300\n" + CLEAR + "type 5000\nwait 50\n" + click(360, 458) +
          "wait 50\n" + click(360, 458) + "wait 50\n" + click(240, 458) + "wait 50\nkey enter\nwait 300\n");
    // 5,000 + 10,000 + 10,000 - 10,000: the arrows work on the typed figure before Enter has
    // confirmed it.
    EXPECT_EQ(ms.overdraft_limit, 15'000);
    // Esc after an arrow keeps the limit as it was.
    visit(click(OVERDRAFT_X, OVERDRAFT_Y) + "wait 300\n" + click(360, 458) + "wait 50\nkey esc\nwait 300\n");
    EXPECT_EQ(ms.overdraft_limit, 15'000);

    // The transfer's arrows step from cash + deposit (500,000: steps of 100,000).
    visit(click(DEPOSIT_X, DEPOSIT_Y) + "wait 300\n" + click(360, 371) + "wait 50\n" + click(360, 371) + "wait 50\n" +
          click(300, 445) + "wait 300\n");
    EXPECT_EQ(ms.deposit, 200'000);
    EXPECT_EQ(ms.cash, 300'000);
}

TEST_F(BankRoom, APressOnTheBarWhileTypingOnlyEndsTheField) {
    ManagerSlot& ms = current_slot();
    for (int w = 1; w <= 8; ++w) ms.net_history[w] = 10'000;
    // Ten pixels in from the icon's left edge, so that the press lands on Exit itself, where
    // leaving the room would be the usual result.
    const int32_t exit_x = nav_icon_x(NAV_EXIT_ID) + 10;
    // The loan's amount: the press keeps the typed amount and OK takes it.
    visit(click(LOAN_X, LOAN_Y) + "wait 300\ntype 20000\nwait 50\n" + click(exit_x, 28) + "wait 100\n" +
          click(604, 453) + "wait 300\n");
    // Had the press left the bank, the OK click after it would have found no dialog and the loan
    // would still be 0.
    EXPECT_EQ(ms.loan, 20'000);
    // The transfer's amount likewise, then its button.
    visit(click(DEPOSIT_X, DEPOSIT_Y) + "wait 300\ntype 7000\nwait 50\n" + click(exit_x, 28) + "wait 100\n" +
          click(300, 445) + "wait 300\n");
    EXPECT_EQ(ms.deposit, 7'000);
    EXPECT_EQ(desk_state().room, ROOM_MAIN);
}

TEST_F(BankRoom, NoLoanOnPoorIncomeOrWithCashAtTheCap) {
    ManagerSlot& ms = current_slot();
    // Three times 300 is 900, too little for a loan, so the bank only answers and the loan dialog
    // does not open.
    for (int w = 1; w <= 8; ++w) ms.net_history[w] = 300;  // K = 900
    TextLog poor;
    visit(click(LOAN_X, LOAN_Y) + "wait 300\n");
    EXPECT_TRUE(poor.has_exact(answer(ANSWER_NO_LOAN)));
    EXPECT_FALSE(poor.has_exact("LOAN ACCOUNT"));

    // At the cash cap a loan would raise the debt with nothing paid in.
    for (int w = 1; w <= 8; ++w) ms.net_history[w] = 10'000;
    // The income now allows payments of 30,000, which leaves the full cash as the only ground for
    // the refusal.
    ms.cash = CASH_CAP;
    TextLog capped;
    visit(click(LOAN_X, LOAN_Y) + "wait 300\ntype 50000\nkey enter\nwait 100\n" + click(604, 453) + "wait 300\n");
    EXPECT_TRUE(capped.has_exact(answer(ANSWER_NO_LOAN))) << capped.all();
    EXPECT_EQ(ms.loan, 0);
    EXPECT_EQ(ms.loan_term, 0);
}

TEST_F(BankRoom, TransfersMoveThroughTheLimitAndRefuseWhatTheDepositLacks) {
    ManagerSlot& ms = current_slot();
    ms.cash = 10'000;
    ms.overdraft_limit = 20'000;
    // To the deposit: more than the cash, within the limit.
    TextLog to_deposit;
    visit(click(DEPOSIT_X, DEPOSIT_Y) + "wait 300\ntype 25000\nwait 50\n" + click(300, 445) + "wait 300\n");
    // 10,000 - 25,000 = -15,000, which the limit of 20,000 still covers. Another 6,000 would make
    // -21,000, so the next transfer is refused.
    EXPECT_EQ(ms.cash, -15'000);
    EXPECT_EQ(ms.deposit, 25'000);
    EXPECT_TRUE(to_deposit.has_exact(answer(ANSWER_TO_DEPOSIT))) << to_deposit.all();
    EXPECT_TRUE(to_deposit.has_exact(grouped(-15'000)));
    // Past the limit: refused.
    TextLog refused;
    visit(click(DEPOSIT_X, DEPOSIT_Y) + "wait 300\ntype 6000\nwait 50\n" + click(300, 445) + "wait 300\n");
    EXPECT_EQ(ms.cash, -15'000);
    EXPECT_TRUE(refused.has_exact(answer(ANSWER_DEPOSIT_REFUSED)));
    // To the current account: more than the deposit is refused, the rest moves.
    TextLog back;
    visit(click(DEPOSIT_X, DEPOSIT_Y) + "wait 300\ntype 25001\nwait 50\n" + click(300, 411) + "wait 300\n");
    EXPECT_EQ(ms.deposit, 25'000);
    EXPECT_TRUE(back.has_exact(answer(ANSWER_CURRENT_REFUSED)));
    visit(click(DEPOSIT_X, DEPOSIT_Y) + "wait 300\ntype 25000\nwait 50\n" + click(300, 411) + "wait 300\n");
    EXPECT_EQ(ms.deposit, 0);
    EXPECT_EQ(ms.cash, 10'000);
    // Deposit moves book nothing.
    for (const LedgerSlot& s : ms.ledger) EXPECT_EQ(s.week, 0);
    // A move the cash cap would swallow is refused.
    ms.cash = CASH_CAP - 10;
    // The deposit covers the 50 asked for, but the cash has room for only 10 more. The whole move
    // is refused instead of paying in a part and losing the other 40.
    ms.deposit = 100;
    TextLog capped;
    visit(click(DEPOSIT_X, DEPOSIT_Y) + "wait 300\ntype 50\nwait 50\n" + click(300, 411) + "wait 300\n");
    EXPECT_EQ(ms.deposit, 100);
    EXPECT_EQ(ms.cash, CASH_CAP - 10);
    EXPECT_TRUE(capped.has_exact(answer(ANSWER_CURRENT_REFUSED)));
}

TEST_F(BankRoom, TheLedgerOpensTheWeeklyAccounts) {
    visit("key w\nwait 200\n");
    // The closing Esc would have led to the main screen, so a room that is still the bank shows
    // that the pass ended on the ledger key.
    EXPECT_EQ(desk_state().room, ROOM_BANK);
    EXPECT_EQ(desk_state().hotspot, SCREEN_CODES.weekly_accounts);
}

}  // namespace
}  // namespace vlm2::test
