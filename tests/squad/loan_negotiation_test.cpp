// The loan-in dialog on the headless host, reached from the loan list's
// Approach through the desk: the weeks asked by default, by the arrows and
// typed, the refusals that change nothing, a human owner's board, and the
// loan itself until the weekly update sends the player back.
#include "squad/loan_negotiation.h"

#include <gtest/gtest.h>

#include <string>

#include "club/squad_membership.h"
#include "season/weekly_update.h"
#include "shell/toolkit/screen_codes.h"
#include "shell/toolkit/widgets.h"
#include "squad/market_checks.h"
#include "squad/market_lists.h"
#include "squad/office.h"
#include "squad/squad_fixture.h"
#include "top/desk.h"

namespace vlm2::test {
namespace {

const std::string OFFER = click_at(415, 285) + "wait 30\n";
const std::string UP = click_at(349, 251) + "wait 20\n";
const std::string DOWN = click_at(293, 251) + "wait 20\n";
const std::string ANY_KEY = "key x\nwait 30\n";

class LoanInTest : public SquadScreenTest {
protected:
    // Only `n` on the loan list, so that the list's cursor stands on him.
    static void loan_list_only(int n) {
        while (loan_list.count > 0) remove_from_loan_list(loan_list.players[0]);
        add_to_loan_list(n);
    }
    // A computer club's player that its club will lend and the loan list
    // shows with its criteria as they start: from the `skip`-th club of the
    // manager's division with a squad of 18 or more, the last player whose
    // wage the list's range holds.
    int lendable_player(int skip = 0) {
        const int own = current_slot().club;
        for (int c = 0; c < LEAGUE_CLUBS; ++c) {
            if (c == own || find_manager_of_club(c) >= 0) continue;
            if (club_at(c).division != club_at(own).division || club_at(c).squad_size < 18) continue;
            if (skip-- > 0) continue;
            for (int s = club_at(c).squad_size - 1; s >= 0; --s) {
                const int n = club_at(c).squad[s];
                if (player_no(n).wage >= list_criteria.wage_min && player_no(n).wage <= list_criteria.wage_max)
                    return n;
            }
        }
        return -1;
    }
    // The loan list, its Approach, then the dialog with `script`; the desk
    // runs both screens as a player reaches them.
    void approach_on_loan_list(int n, const std::string& script) {
        loan_list_only(n);
        desk_state().room = ROOM_OFFICE;
        desk_state().hotspot = SCREEN_CODES.loan_list;
        add_script("wait 40\nkey a\nwait 30\n" + script);
        clear_desk_pass_log();
        run_desk_pass();
        ASSERT_EQ(desk_state().hotspot, SCREEN_CODES.loan_in_negotiation);
        run_desk_pass();
        ASSERT_EQ(desk_pass_log().size(), 2u);
        EXPECT_EQ(desk_pass_log()[1].handler, "loan_in_negotiation");
        EXPECT_EQ(desk_state().hotspot, SCREEN_CODES.loan_list);
    }
    // True when a message-box line stands on the screenshot.
    bool message_line_shown(const PalettePicture& shot, std::string_view line) {
        for (int y = 200; y < 280; ++y)
            if (text_shown(shot, line, 320, y, newfont, DIALOG_TEXT_COLOUR, true)) return true;
        return false;
    }
};

TEST_F(LoanInTest, LoanGoesThroughForTheWeeksAskedAndEndsWithTheWeeklyUpdate) {
    start_game(1);
    office_setup();
    const int own = current_slot().club;
    // Room for four borrowed players without passing 23.
    while (club_at(own).squad_size > 18) remove_from_club(club_at(own).squad[club_at(own).squad_size - 1]);
    mark_human_slots();
    struct Case {
        const char* what;
        std::string weeks_script;
        int16_t weeks;
    };
    const Case cases[] = {
        {"untouched field", OFFER, 4},
        {"four up arrows", UP + UP + UP + UP + OFFER, 8},
        {"typed, then Enter", "key backspace\nkey 1\nkey 2\nkey enter\nwait 30\n", 12},
        // A click elsewhere holds typed weeks to the arrows' cap of 20.
        {"typed 30, a click elsewhere, eight down arrows",
         "key backspace\nkey 3\nkey 0\nwait 20\n" + click_at(200, 230) + "wait 20\n" + DOWN + DOWN + DOWN + DOWN +
             DOWN + DOWN + DOWN + DOWN + OFFER,
         12},
    };
    int skip = 0;
    int first = -1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        club_at(own).loans_this_season = 0;
        const int n = lendable_player(skip++);
        ASSERT_GE(n, 0);
        if (first < 0) first = n;
        const int lender = player_no(n).club_index();
        const int16_t contract = player_no(n).contract_weeks;
        const uint8_t out = club_at(lender).out_on_loan;
        const int news = transfer_news_count;
        const LedgerWatch ledger;
        approach_on_loan_list(n, c.weeks_script + ANY_KEY);

        EXPECT_EQ(player_no(n).club, own + 1);
        EXPECT_EQ(player_no(n).loan_owner, lender);
        EXPECT_EQ(player_no(n).contract_weeks, c.weeks);
        EXPECT_EQ(player_no(n).kept_contract_weeks, contract);
        EXPECT_EQ(club_at(lender).out_on_loan, out + 1);
        EXPECT_EQ(club_at(own).loans_this_season, 1);
        EXPECT_FALSE(on_loan_list(n));
        ASSERT_EQ(transfer_news_count, news + 1);
        EXPECT_EQ(transfer_news[static_cast<std::size_t>(news)].fee, LOAN_FEE);
        EXPECT_EQ(current_slot().transfer_log[0].fee, LOAN_FEE);
        EXPECT_EQ(current_slot().transfer_log[0].direction_season & SOLD_OR_LOANED_OUT, 0);
        const int slot = squad_slot_of_player(own, n);
        ASSERT_GE(slot, 0);
        EXPECT_EQ(current_slot().purchase_fee[slot], player_no(n).fee_paid);
        EXPECT_EQ(current_slot().signing_weight[slot], 0);
        ledger.expect_in_step();
        expect_market_consistent();
    }

    // The first loan (4 weeks) ends after four weekly updates: the player is
    // back at his club with the contract he had.
    const int lender = player_no(first).loan_owner;
    const int16_t contract = player_no(first).kept_contract_weeks;
    for (int week = 0; week < 4; ++week) run_player_pass();
    EXPECT_EQ(player_no(first).club, lender + 1);
    EXPECT_EQ(player_no(first).loan_owner, -1);
    EXPECT_EQ(player_no(first).contract_weeks, contract);
    EXPECT_LT(squad_slot_of_player(own, first), 0);
    expect_market_consistent();
}

TEST_F(LoanInTest, NothingChangesWhenNoLoanIsOffered) {
    start_game(1);
    office_setup();
    const int own = current_slot().club;
    const int n = lendable_player();
    ASSERT_GE(n, 0);
    const int16_t club = player_no(n).club;
    const int news = transfer_news_count;
    struct Case {
        const char* what;
        std::string script;
    };
    const Case cases[] = {
        {"an emptied field", "key backspace\nwait 20\n" + OFFER},
        {"Cancel", click_at(225, 285) + "wait 30\n"},
        {"Esc", "key esc\nwait 30\n"},
        {"the arrows down to nothing", DOWN + DOWN + DOWN + DOWN + DOWN + OFFER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        approach_on_loan_list(n, c.script);
        EXPECT_EQ(player_no(n).club, club);
        EXPECT_EQ(club_at(own).loans_this_season, 0);
        EXPECT_EQ(transfer_news_count, news);
        EXPECT_TRUE(on_loan_list(n));
    }

    // The sixth loan of a season is refused before the dialog: the message
    // closes with one key and the script's Offer click finds no dialog.
    club_at(own).loans_this_season = LOANS_PER_SEASON;
    approach_on_loan_list(n, "snapshot sixth.png\n" + ANY_KEY);
    EXPECT_TRUE(message_line_shown(snapshot("sixth.png"), "this season already."));
    EXPECT_EQ(player_no(n).club, club);
    EXPECT_EQ(club_at(own).loans_this_season, LOANS_PER_SEASON);
    expect_market_consistent();
}

TEST_F(LoanInTest, HumanOwnerWithSixteenPlayersIsStoppedByHisBoard) {
    start_game(2);
    office_setup();
    const int borrower = manager_slots[0].club, owner = manager_slots[1].club;
    ASSERT_EQ(current_manager, 0);
    // The owner's squad cut down to 16.
    int spare = -1;
    while (club_at(owner).squad_size > 16) {
        spare = club_at(owner).squad[club_at(owner).squad_size - 1];
        remove_from_club(spare);
    }
    ASSERT_GE(spare, 0);
    mark_human_slots();
    const int n = club_at(owner).squad[3];
    const LedgerWatch ledger;

    // The owner accepts, his board refuses; the borrower hears the player will not join.
    approach_on_loan_list(n, OFFER + "key a\nwait 30\n" + ANY_KEY + "snapshot refused.png\n" + ANY_KEY);
    EXPECT_TRUE(message_line_shown(snapshot("refused.png"), "your team."));
    EXPECT_EQ(player_no(n).club, owner + 1);
    EXPECT_EQ(club_at(owner).out_on_loan, 0);
    EXPECT_EQ(club_at(borrower).loans_this_season, 0);

    // With a 17th player the loan goes through, and both histories tell of it.
    ASSERT_TRUE(add_to_club(spare, owner, 0));
    mark_human_slots();
    approach_on_loan_list(n, OFFER + "key a\nwait 30\n" + ANY_KEY);
    EXPECT_EQ(player_no(n).club, borrower + 1);
    EXPECT_EQ(player_no(n).loan_owner, owner);
    EXPECT_EQ(club_at(owner).out_on_loan, 1);
    EXPECT_EQ(club_at(owner).squad_size, 16);
    EXPECT_EQ(manager_slots[1].transfer_log[0].fee, LOAN_FEE);
    EXPECT_EQ(manager_slots[1].transfer_log[0].direction_season & SOLD_OR_LOANED_OUT, SOLD_OR_LOANED_OUT);
    EXPECT_EQ(current_manager, 0);
    ledger.expect_in_step();
    expect_market_consistent();
}

}  // namespace
}  // namespace vlm2::test
