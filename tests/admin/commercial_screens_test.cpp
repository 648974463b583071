// The shirt-sponsor dialog and the advertising screen, reached through the
// desk in the chairman's office of a new game and driven by input scripts:
// what they show, what Accept, Reject and the offers change, and the
// boards, lists and arrows as the manager sees them.
#include "admin/commercial_screens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "club/commercial_income.h"
#include "common/fixed_text.h"
#include "records/ledger.h"
#include "records/manager_slot.h"
#include "shell/desk_fixture.h"
#include "shell/dos/sprites.h"
#include "shell/toolkit/screen_codes.h"
#include "support/legibility.h"
#include "support/text_log.h"

namespace vlm2::test {
namespace {

// Both script lines end in a newline, so clicks can be chained with other steps by plain string
// addition. The move comes first because the click lands wherever the pointer stands.
std::string click(int x, int y) { return "move " + std::to_string(x) + " " + std::to_string(y) + "\nclick left\n"; }

// The helpers write straight into the current manager's slot and the shared advertiser table, then
// play one script through the desk. A test sets up its state first, creates its TextLog before
// entering, and checks slot, log and snapshots after the pass has returned.
class CommercialScreens : public DeskTest {
protected:
    void SetUp() override { start_game(1); }
    // The commercial reset runs before the base class's teardown, while what the base fixture set
    // up is still there.
    void TearDown() override {
        reset_commercial_income();
        DeskTest::TearDown();
    }
    // One desk pass into a screen of the chairman's office with the script.
    void enter(int32_t hotspot, const std::string& script) {
        // The desk is put in the office with the screen's hotspot already chosen, as if the
        // manager had clicked it. The value -1 matches no room, so the office does not count as
        // already drawn. The script must be queued before the pass that plays it, and has to leave
        // the screen by itself.
        DeskState& desk = desk_state();
        desk.room = ROOM_CHAIRMAN;
        desk.hotspot = hotspot;
        desk.drawn_room = -1;
        add_script(script);
        run_desk_pass();
    }
    void enter_advertising(const std::string& script) { enter(SCREEN_CODES.advertising, script); }
    // Offers from advertisers 20, 21, ... each wanting the boards given.
    void set_offers(int count, int boards = 1) {
        // Unused entries are filled with FREE_SPACE, and the count must agree with the entries
        // filled. With at most 12 offers the advertisers run from 20 to 31, clear of the current
        // ones from 60 up. A test wanting a different deal for one offer must change it after this
        // call.
        ManagerSlot& ms = current_slot();
        std::fill(std::begin(ms.advertiser_candidates), std::end(ms.advertiser_candidates), FREE_SPACE);
        for (int i = 0; i < count; ++i) {
            const int a = 20 + i;
            ms.advertiser_candidates[i] = static_cast<uint8_t>(a);
            Advertiser& adv = advertisers[static_cast<std::size_t>(a)];
            adv.boards_wanted[0] = static_cast<uint8_t>(boards);
            adv.period[0] = 10;
            adv.weekly_amount[0] = 500;
            adv.holding[0] = 0;
        }
        ms.candidate_count = count;
    }
    // Empty boards round a ground without a West stand.
    void set_empty_boards(int free) {
        // This also empties the list of current advertisers, so a test lists its own afterwards.
        // The number of free boards is stored apart from the board spaces: with 3 given, every
        // space is empty but only 3 boards can be let.
        ManagerSlot& ms = current_slot();
        std::fill(std::begin(ms.boards), std::end(ms.boards), FREE_SPACE);
        ms.advertiser_count = 0;
        ms.free_boards = free;
        // Stand 2 is the West one; a capacity of 0 means it is not there.
        for (int s = 0; s < 4; ++s) ms.stand_capacity[s] = s == 2 ? 0 : 4000;
    }
    static std::string name_of(int a) { return std::string(text_of(advertisers[static_cast<std::size_t>(a)].name)); }
    // The name last drawn in the first row of a list (x 5 current, 325 offers).
    static std::string first_row(const TextLog& log, int x) {
        // Later drawings overwrite earlier ones, so after scrolling this gives the row as it
        // finally stood. An empty string means nothing was drawn there. Only text starting exactly
        // at x counts.
        std::string last;
        for (const TextLog::Drawn& d : log.drawn)
            if (d.x == x && d.y == 322) last = d.text;
        return last;
    }
};

// ---------------------------------------------------------------- sponsor

TEST_F(CommercialScreens, TheCurrentSponsorAndHisWeeksLeft) {
    struct Case {
        uint8_t weeks;
        const char* line;
    };
    // One week takes the singular; 0 and 2 take the plural.
    for (const Case& c : {Case{1, "1 week"}, Case{2, "2 weeks"}, Case{0, "0 weeks"}}) {
        ManagerSlot& ms = current_slot();
        ms.sponsor = 4;
        ms.sponsor_weeks = c.weeks;
        // A fresh log for each case, so that words drawn in an earlier pass cannot satisfy this
        // one.
        TextLog log;
        enter(SCREEN_CODES.sponsor, "wait 20\nsnapshot sponsor.png\nkey esc\n");
        EXPECT_TRUE(log.has_exact("Current Sponsors are")) << log.all();
        // The slot holds the sponsor's number plus one, leaving 0 for no sponsor: 4 in the slot is
        // the name at index 3.
        EXPECT_TRUE(log.has_exact(std::string(sponsor_name(3)))) << log.all();
        EXPECT_TRUE(log.has_exact(c.line)) << log.all();
        EXPECT_EQ(desk_state().room, ROOM_CHAIRMAN);
        EXPECT_EQ(desk_state().hotspot, 0);
    }
}

TEST_F(CommercialScreens, NoSponsorAndNoOfferShowsTwoPanelsInTurn) {
    ManagerSlot& ms = current_slot();
    ms.sponsor = 0;
    ms.offering_sponsor = NO_OFFER;
    TextLog log;
    // Each snapshot is taken while its panel is still open; the first space closes one panel and
    // brings up the next, the second returns to the office.
    enter(SCREEN_CODES.sponsor, "wait 50\nsnapshot none-1.png\nkey space\nwait 50\nsnapshot none-2.png\nkey space\n");
    const TextLog::Drawn* first = log.find("We haven't got a Club Sponsor");
    const TextLog::Drawn* second = log.find("We haven't had any offers for");
    ASSERT_NE(first, nullptr) << log.all();
    ASSERT_NE(second, nullptr) << log.all();
    // Both pointers lead into the same log, so the lower one was drawn earlier.
    EXPECT_LT(first, second);
    EXPECT_TRUE(log.has_exact("sponsorship recently"));
    // The second panel replaced the first in the same place.
    const PalettePicture one = snapshot("none-1.png"), two = snapshot("none-2.png");
    // Equal sizes are required first, since pictures of different sizes would differ without
    // proving anything.
    ASSERT_EQ(one.pixels.size(), two.pixels.size());
    EXPECT_NE(one.pixels, two.pixels);
    EXPECT_EQ(desk_state().hotspot, 0);
}

TEST_F(CommercialScreens, AcceptingAnOfferPaysAnUpfrontSumOnceAndAWeeklyOneLater) {
    struct Case {
        uint8_t payment;
        const char* words;
        std::string answer;  // the script's answer
    };
    // The two ways of payment are paired with the two ways of accepting: the A key for the upfront
    // sum, a click on the Accept button for the weekly one.
    for (const Case& c : {Case{PAID_UPFRONT, "upfront.", "key a\n"}, Case{PAID_WEEKLY, "per week.", click(210, 455)}}) {
        // The slot is set again in each round, because the first round leaves sponsor 10 signed
        // and the offer gone.
        ManagerSlot& ms = current_slot();
        ms.sponsor = 0;
        ms.offering_sponsor = 9;
        ms.commercial_state = 1;
        ms.sponsor_amount = 120'000;
        sponsors[9].payment = c.payment;
        sponsors[9].weeks = 30;
        // Cash and ledger are read before the visit, so the checks measure only what accepting
        // adds: 120,000 to both for an upfront deal, nothing yet for a weekly one.
        const int32_t cash = ms.cash, booked = ms.ledger[LEDGER_SPONSORSHIP].week;
        TextLog log;
        enter(SCREEN_CODES.sponsor, std::string("wait 30\nsnapshot offer.png\n") + c.answer + "wait 30\n");
        EXPECT_TRUE(log.has_exact("I have been approached by")) << log.all();
        EXPECT_TRUE(log.has_exact(std::string(sponsor_name(9)) + " for a 30 week deal,")) << log.all();
        EXPECT_TRUE(log.has_exact(std::string("Worth @120,000 ") + c.words)) << log.all();
        // Offers are numbered from 0 but the signed sponsor from 1, so offer 9 becomes sponsor 10.
        EXPECT_EQ(ms.sponsor, 10);
        EXPECT_EQ(ms.sponsor_weeks, 30);
        EXPECT_EQ(ms.offering_sponsor, NO_OFFER);
        const int32_t paid = c.payment == PAID_UPFRONT ? 120'000 : 0;
        EXPECT_EQ(ms.cash - cash, paid);
        EXPECT_EQ(ms.ledger[LEDGER_SPONSORSHIP].week - booked, paid);
        EXPECT_EQ(desk_state().hotspot, 0);
    }
}

TEST_F(CommercialScreens, ARejectedOfferIsShownAgainAndLapsesAtNoCostOnceSeen) {
    ManagerSlot& ms = current_slot();
    ms.sponsor = 0;
    ms.offering_sponsor = 12;
    ms.commercial_state = 1;
    ms.sponsor_state = 3;  // a lapse unseen would cost 15 and summon the manager
    ms.sponsor_countdown = 2;
    ms.confidence[0] = 60;
    // The R key, the Reject button and Escape must all leave the offer standing. Nothing is reset
    // between rounds, so the second and third also prove that a rejected offer comes up again.
    for (const std::string& answer : {std::string("key r\n"), click(430, 455), std::string("key esc\n")}) {
        TextLog log;
        enter(SCREEN_CODES.sponsor, "wait 30\n" + answer + "wait 30\n");
        EXPECT_TRUE(log.has_exact("I have been approached by")) << log.all();
        EXPECT_EQ(ms.offering_sponsor, 12);
        EXPECT_EQ(ms.sponsor, 0);
        // The first visit moves the state from 1 to 2, and further visits keep it there. This
        // marks the offer as seen, which the lapse below depends on.
        EXPECT_EQ(ms.commercial_state, 2);
        EXPECT_EQ(desk_state().hotspot, 0);
    }
    // With one step left on the countdown, a single update makes the offer lapse. Confidence
    // staying at 60 instead of falling to 45, and no summons being raised, show that it counted as
    // seen.
    ms.sponsor_countdown = 1;
    update_shirt_sponsor();
    EXPECT_EQ(ms.offering_sponsor, NO_OFFER);
    EXPECT_EQ(ms.confidence[0], 60);
    EXPECT_EQ(ms.chairman_matters[0], 0);
}

TEST_F(CommercialScreens, TheNavigationBarLeadsAwayFromAnOpenOffer) {
    ManagerSlot& ms = current_slot();
    ms.sponsor = 0;
    ms.offering_sponsor = 12;
    ms.commercial_state = 1;
    enter(SCREEN_CODES.sponsor, "wait 30\nkey alt+f12\nwait 30\n");
    EXPECT_EQ(desk_state().room, ROOM_CHAIRMAN);
    // Unlike a normal exit, which leaves hotspot 0, the bar leaves the next screen's code for the
    // desk to open. The offer is neither taken nor dropped.
    EXPECT_EQ(desk_state().hotspot, SCREEN_CODES.ticket_prices);
    EXPECT_EQ(ms.offering_sponsor, 12);
}

// ---------------------------------------------------------------- advertising

TEST_F(CommercialScreens, AnOfferIsTakenOnlyWhenItsBoardsAreEmpty) {
    set_empty_boards(3);
    set_offers(3, 3);
    // This has to follow set_offers, which gives every offer the same number of boards.
    advertisers[21].boards_wanted[0] = 4;  // the second offer wants one board too many
    // Row 1 (ignored), row 0 (taken), then the row below the last offer.
    enter_advertising("wait 30\n" + click(400, 335) + "wait 20\n" + click(400, 326) + "wait 20\nsnapshot taken.png\n" +
                      click(400, 350) + "wait 20\nkey esc\n");
    const ManagerSlot& ms = current_slot();
    // Taking the first offer uses 3 of 3 boards and closes the gap in the list, so advertiser 21
    // moves up to row 0. Rows are 12 pixels high from y 322, which puts the last click, at y 350,
    // in row 2, below the two offers left.
    EXPECT_EQ(ms.free_boards, 0);
    ASSERT_EQ(ms.advertiser_count, 1);
    EXPECT_EQ(ms.advertisers[0], 20);
    EXPECT_EQ(ms.candidate_count, 2);
    EXPECT_EQ(ms.advertiser_candidates[0], 21);
    // The West stand is missing: the boards go up along the East stand.
    for (int b = 0; b < BOARD_SPACES; ++b) EXPECT_EQ(ms.boards[b], b >= 7 && b <= 9 ? 20 : FREE_SPACE) << b;
    const PalettePicture shot = snapshot("taken.png");
    // The headings and the rows read against what lies behind them.
    EXPECT_GE(text_contrast(shot, "Name", 5, 306, newfont8), 100);
    EXPECT_GE(text_contrast(shot, "Name", 325, 306, newfont8), 100);
    // Advertiser 21 is looked for in the first row, where 20 stood before he was taken.
    EXPECT_GE(text_contrast(shot, name_of(21), 325, 322, newfont8), 80);
    const std::array<BoardPlace, 24> places = advert_board_places();
    EXPECT_TRUE(sprite_shown(shot.pixels, advert_board_frame(7, 20), places[7].x, places[7].y));
    EXPECT_EQ(desk_state().room, ROOM_CHAIRMAN);
    EXPECT_EQ(desk_state().hotspot, 0);
}

TEST_F(CommercialScreens, AnAdvertiserShowsHisSideOrEndBoardPicture) {
    // Two of the 24 places are given to advertiser 5 below, which leaves 22 free.
    set_empty_boards(22);
    ManagerSlot& ms = current_slot();
    ms.boards[0] = 5;   // a side board, West
    ms.boards[14] = 5;  // an end board, North
    ms.advertisers[0] = 5;
    ms.advertiser_periods[0] = 1;
    ms.advertiser_count = 1;
    advertisers[5].boards_wanted[0] = 2;
    advertisers[5].weekly_amount[0] = 1'500;
    set_offers(0);
    TextLog log;
    // An empty board does nothing; a board with an advertiser shows his deal.
    const std::array<BoardPlace, 24> places = advert_board_places();
    enter_advertising("wait 30\nsnapshot boards.png\n" + click(places[3].x + 20, places[3].y + 18) + "wait 20\n" +
                      click(places[14].x + 16, places[14].y + 10) + "wait 20\nsnapshot selected.png\nkey x\n");
    const PalettePicture shot = snapshot("boards.png");
    // The same advertiser has frame 2 on a side board and frame 6 on an end board. Empty place 1
    // must not show frame 2, which proves that the check can tell a bare board from a let one.
    EXPECT_TRUE(sprite_shown(shot.pixels, 2, places[0].x, places[0].y));
    EXPECT_TRUE(sprite_shown(shot.pixels, 6, places[14].x, places[14].y));
    EXPECT_FALSE(sprite_shown(shot.pixels, 2, places[1].x, places[1].y));
    // Exactly one such line means the click on empty place 3 drew no deal.
    EXPECT_EQ(log.count_exact("1 Week Left"), 1) << log.all();
    EXPECT_TRUE(log.has_exact("@1,500 Per Week"));
    EXPECT_TRUE(log.has_exact("1/2 Boards"));
    // The weekly 1,500 times two boards.
    EXPECT_TRUE(log.has_exact("@3,000 Income"));
    EXPECT_EQ(desk_state().hotspot, 0);
}

TEST_F(CommercialScreens, TheListArrowsAndCursorKeysScrollOnlyPastTenRows) {
    struct Case {
        const char* what;
        int offers;
        int listed;
        std::string script;
        int first_offer;
        int first_current;
    };
    const std::string offers_down = click(472, 459), offers_up = click(455, 459);
    const std::string current_down = click(171, 459), current_up = click(154, 459);
    // A list shows ten rows, so its first row can go no further than its length less ten: 2 for 12
    // offers, 5 for 15 advertisers. Six steps down and one up therefore end at 4. Up and Down move
    // the offers, Left and Right the current advertisers.
    const std::vector<Case> cases = {
        {"12 offers, down three times", 12, 0, offers_down + offers_down + offers_down, 2, 0},
        {"10 offers, down", 10, 0, offers_down + offers_down, 0, 0},
        {"12 offers, down twice and up", 12, 0, offers_down + offers_down + offers_up, 1, 0},
        {"12 offers, the Down key three times", 12, 0, "key down\nkey down\nkey down\n", 2, 0},
        {"12 offers, the Down and Up keys", 12, 0, "key down\nkey up\nkey up\n", 0, 0},
        {"15 advertisers, Right four times and Left", 0, 15, "key right\nkey right\nkey right\nkey right\nkey left\n",
         0, 3},
        {"15 advertisers, down six times", 0, 15,
         current_down + current_down + current_down + current_down + current_down + current_down + current_up, 0, 4},
    };
    for (const Case& c : cases) {
        // Emptying the boards also clears the advertiser list of the case before, so it must come
        // before the new list is filled in.
        set_empty_boards(24);
        set_offers(c.offers);
        ManagerSlot& ms = current_slot();
        for (int i = 0; i < c.listed; ++i) {
            ms.advertisers[i] = static_cast<uint8_t>(60 + i);
            ms.advertiser_periods[i] = 5;
            advertisers[static_cast<std::size_t>(60 + i)].boards_wanted[0] = 1;
        }
        ms.advertiser_count = c.listed;
        TextLog log;
        std::string script = "wait 30\n";
        // Each step waits for the list to be redrawn before the next.
        for (std::size_t at = 0; at < c.script.size();) {
            // The script is cut at its newlines, and each piece keeps its own. Every case's script
            // must end in a newline: without one, find returns npos, the position wraps round to 0
            // and the loop does not end.
            const std::size_t end = c.script.find('\n', at);
            script += c.script.substr(at, end - at + 1);
            // A move gets no wait, because the click belonging to it follows at once.
            if (c.script.compare(at, 5, "click") == 0 || c.script.compare(at, 3, "key") == 0) script += "wait 50\n";
            at = end + 1;
        }
        enter_advertising(script + "key esc\n");
        if (c.offers) {
            EXPECT_EQ(first_row(log, 325), name_of(20 + c.first_offer)) << c.what;
        }
        if (c.listed) {
            EXPECT_EQ(first_row(log, 5), name_of(60 + c.first_current)) << c.what;
        }
    }
}

TEST_F(CommercialScreens, TheListsReadOnASolidGroundOverTheOfficeSigns) {
    // Ten rows in each list, over the desk's ADVERTS and TICKETS signs; a
    // step of each list's arrow redraws the lists alone.
    set_empty_boards(24);
    // Twelve entries in each list, two more than fit, leave each arrow room for a step.
    set_offers(12);
    ManagerSlot& ms = current_slot();
    for (int i = 0; i < 12; ++i) {
        ms.advertisers[i] = static_cast<uint8_t>(60 + i);
        ms.advertiser_periods[i] = 5;
        advertisers[static_cast<std::size_t>(60 + i)].boards_wanted[0] = 1;
    }
    ms.advertiser_count = 12;
    enter_advertising("wait 30\nsnapshot full.png\n" + click(171, 459) + "wait 50\n" + click(472, 459) +
                      "wait 50\nsnapshot lists.png\nkey esc\n");
    // The first snapshot starts at entry 0 of both lists, the second at entry 1 after one step
    // down in each, so its rows run from 61 to 70 and from 21 to 30.
    for (const auto& [shot_name, first] : {std::pair{"full.png", 0}, std::pair{"lists.png", 1}}) {
        const PalettePicture shot = snapshot(shot_name);
        for (int n = 0; n < 10; ++n) {
            const int y = 322 + 12 * n;
            for (const auto& [name, x] :
                 {std::pair{name_of(60 + first + n), 5}, std::pair{name_of(20 + first + n), 325}}) {
                SCOPED_TRACE(std::string(shot_name) + " " + name);
                EXPECT_GE(text_contrast(shot, name, x, y, newfont8), 100);
                // Contrast alone could pass with a sign showing through between the letters, so
                // the ground behind each name must be nearly uniform too.
                EXPECT_GE(text_ground_plainness(shot, name, x, y, newfont8), 95);
            }
        }
    }
}

TEST_F(CommercialScreens, TheAssistantButtonSwitchesTheWeeklyAssistant) {
    set_empty_boards(24);
    set_offers(2);
    current_slot().advertising_on = 0;
    TextLog log;
    enter_advertising("wait 30\n" + click(320, 460) + "wait 30\nsnapshot on.png\n" + click(320, 460) + "wait 30\n" +
                      click(320, 460) + "wait 30\n" + click(570, 460) + "wait 30\n");
    // Three clicks from off give on, off and on again, hence at least two "On" texts and one
    // "Off". The fourth click, at x 570, leaves the screen.
    EXPECT_EQ(current_slot().advertising_on, 1);
    EXPECT_GE(log.count_exact("Assistant Is On"), 2) << log.all();
    EXPECT_TRUE(log.has_exact("Assistant Is Off"));
    EXPECT_EQ(desk_state().room, ROOM_CHAIRMAN);
    EXPECT_EQ(desk_state().hotspot, 0);
}

}  // namespace
}  // namespace vlm2::test
