// The underhand dealings on the headless host over a new game: the menu with
// the rigging option off and on, a bet placed on a league day, settled
// overnight and heard on the Answerphone, the amount field's arrows and the
// odds lines, each refusal of the dialogs, a rig and a bung paid to computer
// clubs (with the favour the bung buys), the same offers answered by another
// manager, and an exposure that ends a manager's game at the desk.
#include "squad/underhand.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "club/offers.h"
#include "club/valuation.h"
#include "common/fixed_text.h"
#include "records/calendar.h"
#include "records/club_records.h"
#include "records/ledger.h"
#include "records/manager_slot.h"
#include "season/day_advance.h"
#include "season/underhand.h"
#include "setup/save_blocks.h"
#include "setup/world_loading.h"
#include "shell/dos/screen.h"
#include "shell/toolkit/screen_codes.h"
#include "shell/toolkit/widgets.h"
#include "squad/office.h"
#include "squad/squad_fixture.h"
#include "support/text_log.h"
#include "top/desk.h"

namespace vlm2::test {
namespace {

// Script fragment that dismisses a message. The waits on both sides let frames pass before and
// after the key, so the press does not arrive with the input that raised the message.
const std::string ANY_KEY = "wait 30\nkey x\nwait 30\n";
// CONFIRM and CANCEL press at the same two spots in the rig, bet and bung dialogs alike, so a
// change to the shared button layout has to be followed here.
const std::string CONFIRM = click_at(415, 285) + "wait 30\n";
const std::string CANCEL = click_at(225, 285) + "wait 30\n";
const std::string UP = click_at(379, 251) + "wait 20\n";
const std::string DOWN = click_at(258, 251) + "wait 20\n";
// Types the bare digits without separators, so typed(40'000) gives "type 40000". It does not
// confirm the amount: the caller appends CONFIRM or an enter key.
std::string typed(int32_t amount) { return "type " + std::to_string(amount) + "\nwait 10\n"; }

// Fixture for the office's underhand dialogs. Each test calls begin() first, then arranges the
// global clubs and manager slots directly, and drives one dialog at a time through run().
class UnderhandTest : public SquadScreenTest {
protected:
    // Starts a game for the given number of managers on a day when a bet is allowed. The price
    // level, day and friendly counter are written after the two set-up calls so that these values
    // are the ones that stand.
    void begin(int managers = 1) {
        start_game(managers);
        office_setup();
        price_level = 100'000;
        calendar.day = first_league_day();
        calendar.friendly_counter = 4;
    }
    // Scans the season from day 0 up to and including SEASON_LAST_DAY and returns the first league
    // day, or -1 if there is none.
    static int first_league_day() {
        for (int d = 0; d <= SEASON_LAST_DAY; ++d)
            if (day_type_of(d) == DayType::League) return d;
        return -1;
    }
    // Runs a dialog (or the menu) of the office on the script.
    void run(void (*screen)(), const std::string& script) {
        desk_state().room = ROOM_OFFICE;
        // The script has to be queued before the call below, because the dialog consumes it while
        // it runs and control comes back here once the dialog has closed. Input it did not consume
        // may remain, which is why the tests that loop over cases call drain_input().
        add_script("wait 30\n" + script);
        screen();
    }
    static Club& club(int32_t c) { return clubs[static_cast<std::size_t>(c)]; }
    static ManagerSlot& slot(int m) { return manager_slots[static_cast<std::size_t>(m)]; }
    // A computer club of the manager's division that takes bribes and does
    // not bargain.
    int32_t bribe_taker(int division) {
        // Takes the first match in index order, so a second call for the same division finds the
        // same club as long as its squad and management are unchanged. Returns -1 when no club
        // qualifies.
        for (int32_t c = 0; c < LEAGUE_CLUBS; ++c)
            if (club(c).division == division && club(c).managed == 0 && club(c).squad_size > 16) {
                // Assigned, not or-ed in: this also clears 0x40 and the manager number, the marks
                // that a paid bung leaves in the same byte.
                club(c).bribery = 0x80;
                return c;
            }
        return -1;
    }
    // Sets the current manager's opponent, so current_manager must be right beforehand. The value
    // is a club index or its complement: for club 5 either 5 or ~5, which is -6. Tests pass both
    // forms and expect the same club to be meant.
    void play(int32_t opponent) { current_slot().opponent = opponent; }
};

// The menu items lie 30 pixels apart, clicked at y 185, 215, 245 and 275 for rig, bung, bet and
// phone. The first script tries both greyed items by key and by click, then presses p. Had one of
// them reacted, the menu would have closed with another hotspot than Place Bet's.
TEST_F(UnderhandTest, WithRiggingOffTheGreyedItemsIgnoreClickAndKey) {
    begin();
    saved_rigging_option = 0;
    const ScreenCodes& c = SCREEN_CODES;
    run(underhand_dealings_menu, "key r\nwait 20\nkey o\nwait 20\n" + click_at(320, 185) + "wait 20\n" +
                                     click_at(320, 215) + "wait 20\nsnapshot menu.png\nkey p\nwait 30\n");
    EXPECT_EQ(desk_state().hotspot, c.place_bet());
    run(underhand_dealings_menu, click_at(320, 275) + "wait 30\n");
    EXPECT_EQ(desk_state().hotspot, c.phone_messages);
    const PalettePicture shot = snapshot("menu.png");
    // Looks for the words in the normal text colour, which a greyed item does not use. The check
    // on Place Bet after it shows that the same search does find an enabled item.
    EXPECT_FALSE(text_shown(shot, "Rig Match", 320, 179, newfont, DIALOG_TEXT_COLOUR, true)) << "greyed";
    EXPECT_TRUE(text_shown(shot, "Place Bet", 320, 239, newfont, DIALOG_TEXT_COLOUR, true));

    // With the option on they lead on; the bung by way of Select Club.
    saved_rigging_option = 1;
    run(underhand_dealings_menu, "key r\nwait 30\n");
    EXPECT_EQ(desk_state().hotspot, c.rig_match);
    // A bung needs a club to receive it, so the menu leads to the club selection first and leaves
    // the bung dialog as the follow-up. That dialog then works on desk_state().selected_club.
    run(underhand_dealings_menu, "key o\nwait 30\n");
    EXPECT_EQ(desk_state().hotspot, c.select_club);
    EXPECT_EQ(desk_state().follow_up_hotspot, c.offer_bung());
    run(underhand_dealings_menu, "key x\nwait 30\n");
    EXPECT_EQ(desk_state().hotspot, 0);
}

// Follows one bet through its whole life: the stake leaves the cash at once, the next day's set-up
// pays the winnings and leaves a phone message, and two desk passes lead from the menu to the
// Answerphone. No outcome line is clicked, so the bet rests on the dialog's initial choice, a win.
TEST_F(UnderhandTest, ABetSettledOvernightIsHeardOnTheAnswerphone) {
    begin();
    const int32_t opponent = bribe_taker(club(current_slot().club).division);
    play(~opponent);
    const int32_t cash = current_slot().cash;
    TextLog log;
    run(place_bet_dialog, typed(40'000) + "key enter\nwait 30\nsnapshot bet.png\nkey y\nwait 30\n");
    ManagerSlot& me = current_slot();
    EXPECT_EQ(me.bet_stake, 40'000);
    EXPECT_EQ(me.bet_outcome, RESULT_WIN);
    EXPECT_EQ(me.bet_odds, bet_odds_row(me.club, opponent));
    EXPECT_EQ(me.cash, cash - 40'000);
    EXPECT_EQ(me.betting_suspicion[0], 0) << "a bet on a win is never an incident";

    // The match is won; the next day's set-up pays and phones.
    club(me.club).last_six[5] = RESULT_WIN;
    ++calendar.day;
    set_up_day_fixtures();
    // The expected sum comes from the game's own bet_winnings, so this checks that the payment
    // agrees with the odds stored on the slot, not the odds table itself. The stake was deducted
    // earlier, and the payment is added on top of that reduced balance.
    const int32_t paid = bet_winnings(40'000, me.bet_odds, RESULT_WIN);
    EXPECT_EQ(me.cash, cash - 40'000 + paid);
    ASSERT_EQ(me.phone_count, 1);

    // The telephone, its menu, "Answerphone": the message.
    log.drawn.clear();
    log.rendered.clear();
    desk_state().room = ROOM_OFFICE;
    desk_state().hotspot = SCREEN_CODES.underhand_menu;
    // One script serves both desk passes: a picks Answerphone in the menu, the rest plays during
    // the messages. The pointer is parked at (630, 470), outside the rectangle counted below, so
    // that it cannot be taken for office showing through.
    add_script(
        "wait 40\nkey a\nwait 60\nmove 630 470\nwait 20\nsnapshot phone.png\nkey x\nwait 30\nkey esc\nwait 30\n");
    clear_desk_pass_log();
    run_desk_pass();
    ASSERT_EQ(desk_state().hotspot, SCREEN_CODES.phone_messages);
    run_desk_pass();
    // The pass log was cleared just before the first pass, so index 1 is the second pass, the one
    // that acts on the hotspot the menu left.
    EXPECT_EQ(desk_pass_log()[1].handler, "show_phone_messages");
    bool heard = false;
    // Three consecutive message numbers count as news of a win, so any of them is accepted as long
    // as its first value is the sum paid. The empty check has to come before values[0] is read.
    for (const TextLog::Rendered& r : log.rendered)
        heard = heard || (r.number >= PHONE_BET_WON && r.number <= PHONE_BET_WON + 2 && !r.values.empty() &&
                          r.values[0] == paid);
    EXPECT_TRUE(heard);
    EXPECT_EQ(me.phone_count, 0);
    // The page's ground under the message is solid: the office does not show
    // through it.
    const PalettePicture phone = snapshot("phone.png");
    // Guards the indexing below, whose highest offset is 379 * 640 + 529 = 243,089.
    ASSERT_EQ(phone.pixels.size(), static_cast<std::size_t>(SCREEN_BYTES));
    int not_ground = 0;
    for (int32_t y = 200; y < 380; ++y)
        for (int32_t x = 110; x < 530; ++x)
            not_ground += phone.pixels[static_cast<std::size_t>(y * 640 + x)] != SOLID_PANEL_COLOUR;
    EXPECT_EQ(not_ground, 0);
}

TEST_F(UnderhandTest, AreYouSureStandsStillAndTakesAFirstClickOnYes) {
    begin();
    play(bribe_taker(club(current_slot().club).division));
    // Place Bet clicked; the question pictured in two successive frames; Yes clicked once.
    run(place_bet_dialog, typed(10'000) + CONFIRM + "wait 50\nsnapshot sure-1.png\nwait 1\nsnapshot sure-2.png\n" +
                              click_at(280, 249) + "wait 30\n");
    const PalettePicture first = snapshot("sure-1.png"), second = snapshot("sure-2.png");
    // Makes sure that the question is really on the screen. Without this, two equal frames of
    // anything else would also pass the comparison.
    EXPECT_TRUE(text_shown(first, "Are You Sure", 320, 216, newfont, DIALOG_TEXT_COLOUR, true));
    ASSERT_EQ(first.pixels.size(), second.pixels.size());
    long moved = 0;
    for (int y = 200; y <= 280; ++y)
        for (int x = 210; x <= 430; ++x)
            moved += first.pixels[static_cast<std::size_t>(y * SCREEN_W + x)] !=
                     second.pixels[static_cast<std::size_t>(y * SCREEN_W + x)];
    EXPECT_EQ(moved, 0);
    EXPECT_EQ(current_slot().bet_stake, 10'000);
}

TEST_F(UnderhandTest, TheBetDialogsArrowsOddsAndOutcome) {
    begin();
    const int32_t opponent = bribe_taker(club(current_slot().club).division);
    play(opponent);
    TextLog log;
    std::string ups;
    // Forty clicks are enough to reach 300,000 with any fixed step of 7,500 or more, and the
    // clicks left over show that the field holds at the maximum.
    for (int k = 0; k < 40; ++k) ups += UP;
    // Down from an empty field stays empty; up stops at the maximum; the lose line is chosen.
    run(place_bet_dialog,
        DOWN + ups + click_at(320, 230) + "wait 20\nsnapshot odds.png\n" + CONFIRM + "key y\nwait 30\n");
    ManagerSlot& me = current_slot();
    EXPECT_EQ(me.bet_stake, 300'000);
    EXPECT_EQ(me.bet_outcome, RESULT_DEFEAT);
    const int row = bet_odds_row(me.club, opponent);
    // The number of lines at even odds depends on the row: two in row 6, one in rows 3 and 9, none
    // elsewhere. With none, the count below holds trivially.
    const int evens = (row == 6 ? 2 : 0) + (row == 3 || row == 9 ? 1 : 0);
    // Drawn once on opening and again on each change of outcome.
    EXPECT_GE(log.count_exact("Evens"), evens);
    if (row == 6) {
        const PalettePicture shot = snapshot("odds.png");
        EXPECT_TRUE(text_shown(shot, "Evens", 380, 225, newfont, DIALOG_TEXT_COLOUR, true));
    }
    // Down once from below a step empties the field: nothing is bet.
    me.bet_outcome = 0;
    const int32_t cash = me.cash;
    run(place_bet_dialog, typed(5'000) + DOWN + CONFIRM);
    EXPECT_EQ(me.bet_outcome, 0);
    EXPECT_EQ(me.cash, cash);
}

// Only a bet on the manager's own club losing may draw the inquiry: eight
// bets on each outcome, the line chosen by click.
TEST_F(UnderhandTest, OnlyABetOnADefeatDrawsTheInquiry) {
    // The win, draw and lose lines are 15 pixels apart, at y 200, 215 and 230, and give the
    // outcome codes 1, 2 and 3. Code 0 means that no bet is placed, hence the outcome + 1 in the
    // check.
    begin();
    play(bribe_taker(club(current_slot().club).division));
    ManagerSlot& me = current_slot();
    for (int outcome = 0; outcome < 3; ++outcome) {
        SCOPED_TRACE(outcome);
        // Starts each outcome from a clean record, so the sum read after the eight bets belongs to
        // this outcome alone.
        me.betting_suspicion[0] = me.betting_suspicion[1] = 0;
        me.side_news_count = 0;
        for (int n = 0; n < 8; ++n) {
            // Each round needs the previous bet gone and the cash restored, or the dialog could
            // refuse the next bet instead of taking it.
            me.bet_outcome = 0;
            me.cash = 1'000'000;
            run(place_bet_dialog, click_at(320, 200 + 15 * outcome) + "wait 20\n" + typed(10'000) +
                                      "key enter\nwait 30\nkey y\nwait 30\n");
            ASSERT_EQ(me.bet_outcome, outcome + 1);
        }
        // Both entries are added because an incident may be noted in either. A bet on defeat need
        // not cause one each time, so only a sum above zero over the eight bets is required.
        const int track = me.betting_suspicion[0] + me.betting_suspicion[1];
        if (outcome < 2)
            EXPECT_EQ(track, 0);
        else
            EXPECT_GT(track, 0);
    }
}

// Every refusal of the three dialogs by script, and that it changes nothing.
TEST_F(UnderhandTest, EachRefusalShowsItsMessageAndChangesNothing) {
    begin(2);
    saved_rigging_option = 1;
    current_manager = 0;
    ManagerSlot& me = current_slot();
    const int division = club(me.club).division;
    const int32_t taker = bribe_taker(division);
    int32_t honest = -1;
    // Must run after the taker is chosen, since it looks for a different computer club of the same
    // division. Its bribery byte is then cleared, so it accepts nothing.
    for (int32_t c = 0; c < LEAGUE_CLUBS && honest < 0; ++c)
        if (c != taker && club(c).managed == 0 && club(c).division == division) honest = c;
    ASSERT_GE(honest, 0);
    club(honest).bribery = 0;
    // One refusal: the dialog, the state that provokes it, the input and the expected text. The
    // set-up is a plain function pointer, so its lambdas cannot capture and are handed the
    // bribe-taking club and the honest one, in that order.
    struct Case {
        const char* what;
        void (*dialog)();
        void (*set_up)(UnderhandTest&, int32_t, int32_t);
        std::string script;
        std::string message;     // its first line
        std::string after = {};  // what leaves the dialog after the message
    };
    const Case cases[] = {
        {"rig, no game", rig_match_dialog,
         [](UnderhandTest&, int32_t, int32_t) { current_slot().opponent = NO_OPPONENT; }, "", "You have no game today"},
        {"bet, no game", place_bet_dialog,
         [](UnderhandTest&, int32_t, int32_t) { current_slot().opponent = NO_OPPONENT; }, "", "You have no game today"},
        {"rig, already rigged", rig_match_dialog,
         [](UnderhandTest&, int32_t t, int32_t) {
             current_slot().opponent = t;
             clubs[static_cast<std::size_t>(t)].rigged = 1;
         },
         "", "This match is already rigged"},
        {"bet on a friendly", place_bet_dialog,
         [](UnderhandTest&, int32_t t, int32_t) {
             current_slot().opponent = t;
             calendar.day = 9;
         },
         "", "You cannot bet on friendlies"},
        {"second bet", place_bet_dialog,
         [](UnderhandTest&, int32_t t, int32_t) {
             current_slot().opponent = t;
             current_slot().bet_outcome = RESULT_DRAW;
         },
         "", "You already have a bet placed"},
        {"bet too large", place_bet_dialog, [](UnderhandTest&, int32_t t, int32_t) { current_slot().opponent = t; },
         typed(300'001) + "key enter\nwait 30\n", "Your bet is too large.", CANCEL},
        {"bet not affordable", place_bet_dialog,
         [](UnderhandTest&, int32_t t, int32_t) {
             current_slot().opponent = t;
             // The 50,000 typed is well inside the maximum of 300,000, so the lack of money is
             // what stops this bet.
             current_slot().cash = 1'000;
         },
         typed(50'000) + "key enter\nwait 30\nkey y\nwait 30\n", "You cannot afford this bet"},
        {"rig not affordable", rig_match_dialog,
         [](UnderhandTest&, int32_t t, int32_t) {
             current_slot().opponent = t;
             current_slot().cash = 1'000;
         },
         typed(10'000'000) + "key enter\nwait 30\n", "You cannot afford to pay this."},
        {"rig: they want more", rig_match_dialog,
         [](UnderhandTest&, int32_t t, int32_t) {
             current_slot().opponent = t;
             // With a token offer of 1, the personality of the first player in the squad decides
             // the answer: 9 still gives a demand for more, 10 in the next case a flat refusal.
             players()[static_cast<std::size_t>(clubs[static_cast<std::size_t>(t)].squad[0])].personality = 9;
         },
         typed(1) + "key enter\nwait 30\n", "They want more."},
        {"rig: they refuse", rig_match_dialog,
         [](UnderhandTest&, int32_t t, int32_t) {
             current_slot().opponent = t;
             players()[static_cast<std::size_t>(clubs[static_cast<std::size_t>(t)].squad[0])].personality = 10;
         },
         typed(1) + "key enter\nwait 30\n", "They refuse to cooperate"},
        {"rig: an honest club", rig_match_dialog,
         [](UnderhandTest&, int32_t, int32_t h) { current_slot().opponent = h; },
         typed(999'999'999) + "key enter\nwait 30\n", "They refuse to cooperate"},
        {"bung not affordable", offer_bung_dialog,
         [](UnderhandTest&, int32_t t, int32_t) {
             desk_state().selected_club = t;
             current_slot().cash = 1'000;
         },
         typed(999'999) + "key enter\nwait 30\n", "You cannot afford to bung this much"},
        {"bung: they want more", offer_bung_dialog,
         [](UnderhandTest&, int32_t t, int32_t) {
             desk_state().selected_club = t;
             // Marks the club as already bunged while keeping its willingness bit. It then asks
             // for more even though 999,999 is offered and the manager can pay it.
             clubs[static_cast<std::size_t>(t)].bribery |= 0x40;
         },
         typed(999'999) + "key enter\nwait 30\n", "They want more."},
        {"bung: an honest club", offer_bung_dialog,
         [](UnderhandTest&, int32_t, int32_t h) { desk_state().selected_club = h; },
         typed(999'999) + "key enter\nwait 30\n", "They refuse to cooperate"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // The cases spoil shared state, such as the day, the cash or the rigged mark, so the
        // common starting point is restored before each set-up runs.
        calendar.day = first_league_day();
        // Ample for the offers that are to fail for another reason. The 999,999,999 offered to the
        // honest club exceeds even this, so that case also shows the club's refusal winning over
        // the lack of funds.
        me.cash = 50'000'000;
        me.overdraft_limit = 0;
        me.bet_outcome = 0;
        club(taker).rigged = 0;
        club(taker).bribery = 0x80;
        k.set_up(*this, taker, honest);
        // A copy, whereas me is a reference to the live slot. It is taken after the set-up, so the
        // checks below measure what the dialog changed and not what the case arranged.
        const ManagerSlot before = me;
        const uint8_t taker_bribery = club(taker).bribery, honest_rigged = club(honest).rigged;
        TextLog log;
        run(k.dialog, k.script + ANY_KEY + k.after);
        EXPECT_TRUE(log.has_exact(k.message)) << log.all();
        EXPECT_EQ(me.cash, before.cash);
        EXPECT_EQ(me.bet_outcome, before.bet_outcome);
        EXPECT_EQ(club(taker).bribery, taker_bribery);
        EXPECT_EQ(club(honest).rigged, honest_rigged);
        // The mark may be set in just one case, where the set-up put it there itself. In the
        // others it must still be 0.
        EXPECT_EQ(club(taker).rigged, k.dialog == rig_match_dialog && k.message == "This match is already rigged");
        EXPECT_EQ(desk_state().hotspot, 0);
        // Throws away script input that this dialog left unread, so that stray keys do not answer
        // the next case.
        drain_input();
    }
}

TEST_F(UnderhandTest, TheTooLargeBetNamesTheMaximumAndTheFieldRunsAgain) {
    begin();
    play(bribe_taker(club(current_slot().club).division));
    TextLog log;
    std::string clear;
    // The refused amount stays in the field, so it has to be erased first. Nine backspaces are
    // more than the six digits of 300,001.
    for (int k = 0; k < 9; ++k) clear += "key backspace\nwait 5\n";
    // Tries both sides of the limit: 300,001 is refused and 300,000, the maximum itself, is
    // accepted.
    run(place_bet_dialog, typed(300'001) + "key enter\nwait 30\nkey x\nwait 30\n" + clear + typed(300'000) +
                              "key enter\nwait 30\nkey y\nwait 30\n");
    EXPECT_TRUE(log.has_exact("The maximum bet is @300,000")) << log.all();
    EXPECT_EQ(current_slot().bet_stake, 300'000);
}

TEST_F(UnderhandTest, ARigAndABungPaidToComputerClubs) {
    begin();
    saved_rigging_option = 1;
    ManagerSlot& me = current_slot();
    me.cash = 50'000'000;
    const int32_t taker = bribe_taker(club(me.club).division);
    play(taker);
    const int32_t cash = me.cash;
    TextLog log;
    run(rig_match_dialog, typed(10'000'000) + CONFIRM + ANY_KEY);
    EXPECT_TRUE(log.has_exact("OK. We'll lose the next game"));
    EXPECT_EQ(club(taker).rigged, 1);
    EXPECT_EQ(me.cash, cash - 10'000'000);

    // The bung to a bribe-taking club below: the favour, then the bid's terms.
    int32_t low = -1;
    for (int32_t c = 0; c < LEAGUE_CLUBS && low < 0; ++c)
        if (club(c).division >= 2 && club(c).managed == 0 && club(c).squad_size > 16) low = c;
    ASSERT_GE(low, 0);
    club(low).bribery = 0x80;
    // A regular of theirs, not for sale: the club would not release him.
    const int player = club(low).squad[1];
    Player& p = players()[static_cast<std::size_t>(player)];
    // The player's flags, personality, performance and age are pinned so that the club's
    // unwillingness to sell does not depend on the generated squad.
    p.flags &= static_cast<uint8_t>(~PLAYER_TRANSFER_LISTED);
    p.personality &= static_cast<uint8_t>(~0x40);  // not one to be tempted away by a big fee
    p.performance[STAT_TOTAL] = 90;
    p.age = 25;
    // Makes the same generous bid each time, twice the valued wage, signing fee and transfer
    // value, so that poor terms are not the reason for a refusal. answer_offer leaves its answer
    // in the global offer_verdict.
    const auto bid = [&] {
        PlayerValuation v{};
        value_player(&v, p);
        answer_offer(player, 3, v.wage_demand * 2, v.signing_fee * 2, v.transfer_value * 2, 0, 0, me.club);
        return offer_verdict;
    };
    // The refusal must hold before the bung, otherwise the changed verdict afterwards would prove
    // nothing.
    ASSERT_EQ(bid(), VERDICT_CLUB_WONT_RELEASE);
    desk_state().selected_club = low;
    log.drawn.clear();
    // An amount of 5 is enough for a willing club that has not been paid yet, while the later
    // 1,000,000 fails because the first bung is already marked.
    run(offer_bung_dialog, typed(5) + CONFIRM + ANY_KEY);
    EXPECT_TRUE(log.has_exact("Thanks, Nice dealing with you")) << log.all();
    // The byte keeps the willingness bit, gains the paid bit and holds the number of the manager
    // who paid: 0xC0 for manager 0.
    EXPECT_EQ(club(low).bribery, 0x80 | 0x40 | current_manager);
    EXPECT_NE(bid(), VERDICT_CLUB_WONT_RELEASE);
    // A second bung is asked for more and changes nothing.
    const int32_t after = me.cash;
    log.drawn.clear();
    run(offer_bung_dialog, typed(1'000'000) + CONFIRM + ANY_KEY);
    EXPECT_TRUE(log.has_exact("They want more."));
    EXPECT_EQ(me.cash, after);
    EXPECT_EQ(club(low).bribery, 0x80 | 0x40 | current_manager);
}

// A human opponent is asked in person, so the script also carries his answer, y or n. Accepting
// moves the money from one slot to the other and books it as his miscellaneous income, but it sets
// no rigged mark on his club.
TEST_F(UnderhandTest, AnotherManagerPaidToThrowOrTakeABungIsCreditedAndBoundByNothing) {
    begin(2);
    saved_rigging_option = 1;
    current_manager = 0;
    const int32_t his = slot(1).club;
    slot(0).cash = 5'000'000;
    const int32_t his_cash = slot(1).cash, his_misc = slot(1).ledger[LEDGER_MISC_INCOME].week;
    play(~his);
    TextLog log;
    run(rig_match_dialog, typed(250'000) + CONFIRM + "wait 30\nsnapshot throw.png\nkey y\nwait 30\n");
    // He is asked under his own name.
    EXPECT_TRUE(log.has_exact(text_of(club(his).manager_name))) << log.all();
    EXPECT_TRUE(log.has_exact("Will you accept @250,000")) << log.all();
    EXPECT_TRUE(log.has_exact("to throw your next match?"));
    EXPECT_EQ(slot(0).cash, 5'000'000 - 250'000);
    EXPECT_EQ(slot(1).cash, his_cash + 250'000);
    EXPECT_EQ(slot(1).ledger[LEDGER_MISC_INCOME].week, his_misc + 250'000);
    EXPECT_EQ(club(his).rigged, 0);
    // The question was put to the other manager, yet the turn must still belong to the one who
    // pays when the dialog closes.
    EXPECT_EQ(current_manager, 0);

    // He refuses a bung: nothing is paid.
    desk_state().selected_club = his;
    log.drawn.clear();
    run(offer_bung_dialog, typed(100'000) + CONFIRM + "wait 30\nkey n\nwait 30\n");
    EXPECT_TRUE(log.has_exact("Do you want to accept @100,000"));
    EXPECT_TRUE(log.has_exact("from " + std::string(text_of(club(slot(0).club).manager_name)) + "?"));
    // Still the 4,750,000 left after the first deal, as the refused 100,000 was not taken.
    EXPECT_EQ(slot(0).cash, 5'000'000 - 250'000);
    EXPECT_EQ(club(his).bribery & 0x40, 0);
}

// A dialog or question taken off leaves the room as it was, its frame line
// above the panel too.
TEST_F(UnderhandTest, ADialogTakenOffLeavesTheRoomAsItWas) {
    begin(2);
    saved_rigging_option = 1;
    current_manager = 0;
    const int32_t his = slot(1).club;
    const int32_t taker = bribe_taker(club(current_slot().club).division);
    struct Case {
        const char* what;
        void (*dialog)();
        int32_t opponent;
        std::string script;
    };
    for (const Case& k : {Case{"rig cancelled", rig_match_dialog, taker, CANCEL},
                          Case{"bet cancelled", place_bet_dialog, taker, CANCEL},
                          Case{"throw refused", rig_match_dialog, his, typed(20'000) + CONFIRM + "key n\nwait 30\n"}}) {
        SCOPED_TRACE(k.what);
        play(k.opponent);
        // Both buffers start out identical, so a difference found afterwards was left by the
        // dialog and not by an earlier case.
        std::memcpy(screen_buffer(0), screen_buffer(1), static_cast<std::size_t>(SCREEN_BYTES));
        run(k.dialog, k.script);
        const uint8_t* a = screen_buffer(0);
        const uint8_t* b = screen_buffer(1);
        int differ = 0;
        // Compares 170 rows of 340 pixels, an area that reaches beyond the panel so that its frame
        // is covered too.
        for (int32_t y = 150; y < 320; ++y)
            for (int32_t x = 150; x < 490; ++x) differ += a[y * SCREEN_W + x] != b[y * SCREEN_W + x];
        EXPECT_EQ(differ, 0);
        drain_input();
    }
}

TEST_F(UnderhandTest, FoundOutTheManagerLeavesAtTheNextDeskPass) {
    begin(2);
    const int32_t staying_club = slot(0).club;
    current_manager = 1;
    // Incidents count against the current manager, here the second one. Four on the betting track
    // give him two news items and set his leaving mark, which the desk acts on later.
    for (int k = 0; k < 4; ++k) record_incident(InquiryTrack::Betting, 0, 0);
    EXPECT_EQ(slot(1).side_news_count, 2);
    ASSERT_EQ(slot(1).leaving, 1);
    desk_state().room = ROOM_OFFICE;
    desk_state().hotspot = 0;
    add_script("wait 30\nkey esc\nwait 400\nkey x\nwait 30\nkey x\nwait 30\n");
    clear_desk_pass_log();
    // One script has to carry the run through the video and the closing screens, hence the long
    // wait and the spare key presses in it.
    run_desk_pass_until_end();
    bool video = false;
    for (const DeskPass& pass : desk_pass_log()) video = video || pass.handler == "play_video";
    EXPECT_TRUE(video);
    // He alone goes: the other manager plays on with his club.
    ASSERT_EQ(manager_count, 1);
    // The manager who remains keeps slot 0 and his club, and the leaving mark has not passed to
    // him.
    EXPECT_EQ(slot(0).club, staying_club);
    EXPECT_EQ(slot(0).leaving, 0);
}

}  // namespace
}  // namespace vlm2::test
