// Commercial income: the shirt sponsor's band, draw, offer and lapse, the
// advertisers and their board spaces, television and the season bonus.
#include "club/commercial_income.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string_view>

#include "club/game_text.h"
#include "club/valuation.h"
#include "records/calendar.h"
#include "records/league_tables.h"
#include "records/ledger.h"
#include "records/manager_slot.h"
#include "records/random.h"
#include "setup/world_loading.h"
#include "support/test_world.h"

namespace vlm2 {
namespace {

// Checks what sponsors, advertisers, television and the season bonus bring a club, with one
// manager in the top division of a freshly built world. The routines under test work on global
// state: the manager slot, the clubs, the sponsor and advertiser tables, the price level and the
// random state. A test therefore writes those globals directly, calls a routine and compares the
// slot's fields, cash, ledger or notices afterwards. Tests that loop over cases call SetUp again
// themselves, because the framework runs it only once per test.
class Commercial : public ::testing::Test {
protected:
    void SetUp() override {
        test::build_test_world();
        fill_division_tables();
        // A fixed seed makes the draws repeat from run to run. Calling SetUp again also rewinds
        // the sequence, so a loop that wants different draws must reseed after it.
        RNG_STATE = 31337;
        price_level = 100000;
        calendar.day = 70;
        manager_count = 1;
        current_manager = 0;
        club_ = test::first_club_of_division(0) + 10;
        ManagerSlot& ms = slot();
        ms.club = club_;
        // An offer holds the zero-based sponsor row, where 0 is a real firm, so having none needs
        // its own value. The sponsor field instead holds row + 1, with 0 for none.
        ms.offering_sponsor = NO_OFFER;
        ms.cash = 1'000'000;
        std::fill(std::begin(ms.boards), std::end(ms.boards), FREE_SPACE);
        clubs[club_].managed = 1;
    }
    static ManagerSlot& slot() { return manager_slots[0]; }
    // Wins fill the six results from the front, defeats from the back, and draws stay between
    // them: 2 wins and 1 defeat give W W D D D L. The two counts must not add up to more than six,
    // or defeats overwrite wins.
    void set_form(int wins, int defeats) {
        auto& six = clubs[club_].last_six;
        std::fill(std::begin(six), std::end(six), RESULT_DRAW);
        for (int i = 0; i < wins; ++i) six[i] = RESULT_WIN;
        for (int i = 0; i < defeats; ++i) six[5 - i] = RESULT_DEFEAT;
    }
    // Puts the club at a table position of its division.
    void place_at(int position) {
        auto& row = division_table[clubs[club_].division];
        // The club must already be in its division's row, since the result of the search is used
        // unchecked. Swapping rather than overwriting keeps every club in the table exactly once.
        // Positions count from 0, so 17 is eighteenth place.
        const auto at = std::find(row.begin(), row.end(), club_);
        std::swap(*at, row[static_cast<std::size_t>(position)]);
    }
    // Counts only the first notice_count entries, as those beyond are not current messages.
    int notices(int number) const {
        return static_cast<int>(std::count_if(slot().notices, slot().notices + slot().notice_count,
                                              [&](const MessageItem& m) { return m.number == number; }));
    }
    int club_ = 0;
};

TEST_F(Commercial, SponsorBandFromReputationFormAndPosition) {
    struct Case {
        int reputation, wins, defeats, position, high, low;
    };
    // A middling club, one with everything in its favour and one with everything against it. The
    // band is 20 wide in all three cases, and the last one ends exactly at 0.
    for (const Case& c : {Case{10, 3, 3, 10, 37, 17}, Case{20, 6, 0, 0, 50, 30}, Case{1, 0, 6, 17, 20, 0}}) {
        // Starts from a new world, so the table swap and form of the previous case do not carry
        // over.
        SetUp();
        clubs[club_].reputation = static_cast<uint8_t>(c.reputation);
        set_form(c.wins, c.defeats);
        place_at(c.position);
        const SponsorBand band = sponsor_band(club_);
        EXPECT_EQ(band.high, c.high) << "reputation " << c.reputation;
        EXPECT_EQ(band.low, c.low) << "reputation " << c.reputation;
    }
}

TEST_F(Commercial, EveryDrawnRowLiesInTheBandAndInsideTheTable) {
    // The bottom of the band reaches row 50 (past the table) when low is 0.
    clubs[club_].reputation = 1;
    // With reputation 1 this is the weakest case of the band test above, whose band runs from 20
    // down to 0.
    set_form(0, 6);
    place_at(17);
    // SetUp is not called here, so the random sequence runs on and the trials draw different rows.
    for (int trial = 0; trial < 400; ++trial) {
        // A closed deal marks its firm as taken. Without this reset, 400 deals would use up the
        // firms within reach and the later trials would end without a sponsor.
        for (Sponsor& s : sponsors) s.taken = 0;
        slot().sponsor = 0;
        slot().sponsor_countdown = 0;
        slot().offering_sponsor = NO_OFFER;
        update_shirt_sponsor();
        ASSERT_NE(slot().sponsor, 0);
        const int row = slot().sponsor - 1;
        // A band value v corresponds to row 50 - v, so high = 20 puts the edge at row 30 and the
        // first row allowed is 31.
        ASSERT_GE(row, 50 - 20 + 1);
        ASSERT_LT(row, SPONSOR_ROWS);
    }
}

TEST_F(Commercial, AutomaticDealPaysUpfrontAmountsAtOnce) {
    const Club& club = clubs[club_];
    int64_t wages = 0;
    // Summed once before the loop, so the expected amounts rely on SetUp building the same squad
    // and wages every time.
    for (int i = 0; i < club.squad_size; ++i) wages += players()[club.squad[i]].wage;
    slot().salary = 52'000;
    slot().shop_staff_wages = 500;
    int upfront = 0, weekly = 0;
    // Goes on until both an upfront and a weekly deal have come up, with 40 trials as the limit.
    for (int trial = 0; trial < 40 && (upfront == 0 || weekly == 0); ++trial) {
        SetUp();
        // SetUp has just restored the fixed seed; without a seed of its own, every trial would
        // draw the same firm.
        RNG_STATE = 31337 + trial * 7919;
        slot().salary = 52'000;
        slot().shop_staff_wages = 500;
        const int32_t cash = slot().cash;
        update_shirt_sponsor();
        ASSERT_NE(slot().sponsor, 0);
        const int row = slot().sponsor - 1;
        const Sponsor& s = sponsors[row];
        // The weekly offer is 75 - row per cent of the weekly wage bill; the 1000 is the yearly
        // salary of 52,000 over 52 weeks. For a bill of 20,000, row 0 offers 15,000 a week, and
        // its 40 weeks paid upfront make 600,000. The weeks are multiplied in before the
        // truncation, not after.
        int64_t amount = (75 - row) * (wages + 1000 + 500) / 100;
        if (s.payment == PAID_UPFRONT) amount *= s.weeks;
        EXPECT_EQ(slot().sponsor_amount, truncate_to_digits(static_cast<int32_t>(amount), 2));
        EXPECT_EQ(slot().sponsor_weeks, s.weeks);
        EXPECT_EQ(slot().offering_sponsor, NO_OFFER);
        EXPECT_EQ(s.taken, 1);
        EXPECT_EQ(slot().cash - cash, s.payment == PAID_UPFRONT ? slot().sponsor_amount : 0);
        (s.payment == PAID_UPFRONT ? upfront : weekly)++;
    }
    // Guards against a run that saw only one kind of payment and so left the other untested.
    EXPECT_GT(upfront, 0);
    EXPECT_GT(weekly, 0);
}

TEST_F(Commercial, NoFirmApproachesWhenEveryDrawIsTaken) {
    for (Sponsor& s : sponsors) s.taken = 1;
    commercial_game_option = 1;
    update_shirt_sponsor();
    EXPECT_EQ(slot().offering_sponsor, NO_OFFER);
    EXPECT_EQ(slot().sponsor, 0);
    EXPECT_EQ(slot().notice_count, 0);
    // A failed search still sets a new wait of 1 to 10 before the next attempt.
    EXPECT_GE(slot().sponsor_countdown, 1);
    EXPECT_LE(slot().sponsor_countdown, 10);
}

TEST_F(Commercial, AnUnseenOfferLapsesAndTheBoardMindsIt) {
    struct Case {
        uint8_t offers_made, state;
        int fall, notice;
    };
    // Confidence starts at 70 and falls to 62 after a first unseen offer and to 55 after the
    // third; in state 2 the offer lapses without penalty or notice.
    for (const Case& c :
         {Case{1, 1, 8, NOTICE_SPONSOR_LAPSED}, Case{3, 1, 15, NOTICE_SPONSOR_LAPSED_AGAIN}, Case{2, 2, 0, 0}}) {
        SetUp();
        commercial_game_option = 1;
        ManagerSlot& ms = slot();
        ms.offering_sponsor = 12;
        ms.commercial_state = c.state;
        // The last step of the countdown, so the offer runs out within this one call.
        ms.sponsor_countdown = 1;
        ms.sponsor_state = c.offers_made;
        ms.confidence[0] = 70;
        update_shirt_sponsor();
        EXPECT_EQ(ms.offering_sponsor, NO_OFFER);
        EXPECT_EQ(ms.commercial_state, 0);
        EXPECT_EQ(ms.confidence[0], 70 - c.fall);
        EXPECT_EQ(ms.rating_adjustments[0], -c.fall);
        EXPECT_EQ(ms.notice_count, c.notice ? 1 : 0);
        if (c.notice) {
            EXPECT_EQ(notices(c.notice), 1);
        }
        EXPECT_EQ(ms.chairman_matters[0], c.fall == 15 ? 1 : 0);
    }
}

TEST_F(Commercial, AdvertisersFillAtMostFifteenPlacesAndSkipTooBigRequests) {
    ManagerSlot& ms = slot();
    ms.advertising_on = 1;
    // Boards lie only along stands with capacity, so all four are given some.
    for (int k = 0; k < 4; ++k) ms.stand_capacity[k] = 5000;
    ms.board_capacity = 24;
    ms.free_boards = 24;
    clubs[club_].reputation = 20;  // a top club: eighteen advertisers are in reach
    place_at(0);
    for (Advertiser& a : advertisers) {
        // With one board apiece, eighteen advertisers would fit on 24 boards, so it is the list's
        // limit of fifteen that stops them and nine boards stay free.
        a.boards_wanted[0] = 1;
        a.period[0] = 10;
    }
    update_advertisers();
    EXPECT_EQ(ms.advertiser_count, ADVERTISER_LIST);
    EXPECT_EQ(ms.free_boards, 24 - ADVERTISER_LIST);
    EXPECT_EQ(std::count_if(std::begin(ms.boards), std::end(ms.boards), [](uint8_t b) { return b != FREE_SPACE; }),
              ADVERTISER_LIST);

    SetUp();
    ms.advertising_on = 1;
    ms.stand_capacity[0] = 5000;
    ms.free_boards = 2;
    // Three boards wanted with two free: nobody fits. The candidate count checked below shows that
    // firms were drawn and turned away, not that none came.
    for (Advertiser& a : advertisers) a.boards_wanted[0] = 3;
    update_advertisers();
    EXPECT_EQ(ms.advertiser_count, 0);
    EXPECT_GT(ms.candidate_count, 0);
}

TEST_F(Commercial, AnOfferIsAcceptedOnlyWithBoardsAndRoomOnTheList) {
    struct Case {
        const char* what;
        int index;
        int free_boards;
        int listed;  // advertisers already on the list
        AdvertAcceptance result;
    };
    for (const Case& c : {
             Case{"three boards into three empty", 1, 3, 0, AdvertAcceptance::Accepted},
             Case{"three boards into two empty", 1, 2, 0, AdvertAcceptance::TooFewBoards},
             Case{"the fifteenth advertiser", 1, 3, ADVERTISER_LIST - 1, AdvertAcceptance::Accepted},
             Case{"a sixteenth advertiser", 1, 3, ADVERTISER_LIST, AdvertAcceptance::ListFull},
             Case{"below the last offer", 4, 24, 0, AdvertAcceptance::NoOffer},
             Case{"no row", -1, 24, 0, AdvertAcceptance::NoOffer},
         }) {
        SetUp();
        ManagerSlot& ms = slot();
        ms.stand_capacity[3] = 5000;  // East only: boards 7..13
        ms.stand_capacity[0] = 5000;  // North: boards 14..18
        ms.free_boards = c.free_boards;
        ms.advertiser_count = c.listed;
        // Numbers from 50 up cannot be confused with the offered advertisers 30 to 32.
        for (int i = 0; i < c.listed; ++i) ms.advertisers[i] = static_cast<uint8_t>(50 + i);
        const uint8_t offered[4] = {30, 31, 32, 255};
        std::copy(std::begin(offered), std::end(offered), ms.advertiser_candidates);
        ms.candidate_count = 3;
        for (int a : {30, 31, 32}) {
            advertisers[static_cast<std::size_t>(a)].boards_wanted[0] = 3;
            // Gives each offer its own period, 10, 11 and 12, so the 11 expected below proves that
            // the accepted advertiser's period was copied.
            advertisers[static_cast<std::size_t>(a)].period[0] = static_cast<uint8_t>(a - 20);
            advertisers[static_cast<std::size_t>(a)].holding[0] = 0;
        }
        // A refusal must change nothing at all, so the whole slot is kept for a byte comparison.
        const ManagerSlot before = ms;
        EXPECT_EQ(accept_advert_offer(c.index), c.result) << c.what;
        if (c.result != AdvertAcceptance::Accepted) {
            EXPECT_EQ(std::memcmp(&before, &ms, sizeof ms), 0) << c.what;
            continue;
        }
        EXPECT_EQ(ms.free_boards, c.free_boards - 3) << c.what;
        EXPECT_EQ(ms.advertiser_count, c.listed + 1) << c.what;
        EXPECT_EQ(ms.advertisers[c.listed], 31) << c.what;
        EXPECT_EQ(ms.advertiser_periods[c.listed], 11) << c.what;
        EXPECT_EQ(advertisers[31].holding[0], 1) << c.what;
        // The later offers move up; the freed place is empty.
        EXPECT_EQ(ms.candidate_count, 2) << c.what;
        EXPECT_EQ(ms.advertiser_candidates[1], 32) << c.what;
        EXPECT_EQ(ms.advertiser_candidates[2], FREE_SPACE) << c.what;
        // The first stands that exist: the East's first three boards.
        for (int b = 0; b < BOARD_SPACES; ++b) EXPECT_EQ(ms.boards[b], b >= 7 && b <= 9 ? 31 : FREE_SPACE) << b;
    }
}

TEST_F(Commercial, AcceptingTheSponsorPaysAnUpfrontSumOnceAndClampsTheDeal) {
    struct Case {
        uint8_t payment;
        int32_t weeks;
        int32_t paid;
        uint8_t weeks_left;
    };
    // The upfront sum is the offered amount as it stands, not multiplied by the weeks. A deal of
    // 300 weeks is held at 255, the most a byte can hold; plain wrapping would leave 44.
    for (const Case& c :
         {Case{PAID_UPFRONT, 40, 250'000, 40}, Case{PAID_WEEKLY, 25, 0, 25}, Case{PAID_UPFRONT, 300, 250'000, 255}}) {
        SetUp();
        ManagerSlot& ms = slot();
        sponsors[7].payment = c.payment;
        sponsors[7].weeks = c.weeks;
        ms.offering_sponsor = 7;
        ms.commercial_state = 2;
        ms.sponsor_state = 3;
        ms.sponsor_amount = 250'000;
        const int32_t cash = ms.cash;
        const int32_t booked = ms.ledger[LEDGER_SPONSORSHIP].week;
        accept_sponsor_offer();
        EXPECT_EQ(ms.ledger[LEDGER_SPONSORSHIP].week - booked, c.paid);
        EXPECT_EQ(ms.sponsor, 8);
        EXPECT_EQ(ms.sponsor_weeks, c.weeks_left);
        EXPECT_EQ(ms.cash - cash, c.paid);
        EXPECT_EQ(ms.offering_sponsor, NO_OFFER);
        EXPECT_EQ(ms.sponsor_state, 0);
    }
    reset_commercial_income();
}

TEST_F(Commercial, BoardSpacesLieOnlyAlongStandsThatExist) {
    ManagerSlot& ms = slot();
    ms.stand_capacity[0] = 5000;  // North: spaces 14..18
    ms.stand_capacity[3] = 5000;  // East: spaces 7..13
    // Nine boards fill the East's seven spaces, 7 to 13, and then run on to the North's 14 and 15.
    // Spaces 16 to 18 stay free.
    assign_advert_spaces(42, 9);
    for (int i = 0; i < BOARD_SPACES; ++i) {
        const bool taken = (i >= 7 && i <= 13) || (i >= 14 && i <= 15);
        EXPECT_EQ(ms.boards[i], taken ? 42 : FREE_SPACE) << "space " << i;
    }
    // Another advertiser's board, to show that clearing 42 leaves other entries alone.
    ms.boards[16] = 7;
    clear_advert_spaces(42);
    EXPECT_EQ(std::count(std::begin(ms.boards), std::end(ms.boards), 42), 0);
    EXPECT_EQ(ms.boards[16], 7);
}

TEST_F(Commercial, TelevisionCoverageAndItsFee) {
    // A league match below the first two divisions is never shown.
    const int third = test::first_club_of_division(std::min(2, DIVISIONS - 1));
    slot().club = third;
    // Repeated many times, because a single refusal could be down to chance.
    for (int trial = 0; trial < 200; ++trial) EXPECT_EQ(award_tv_coverage(third + 1, 1, 0), 0);
    EXPECT_EQ(slot().ledger[ledger_slot_of_income(INCOME_TELEVISION)].season, 0);

    // A cup semi-final always is, even in a round given no ties.
    slot().club = club_;
    slot().stage = 1;
    const int32_t cash = slot().cash;
    EXPECT_EQ(award_tv_coverage(~(club_ + 1), 2, 0), 1);
    EXPECT_EQ(slot().television_today, 1);
    EXPECT_EQ(slot().cash - cash, truncate_to_digits(price_level * 5 / 2, 2));
    EXPECT_EQ(notices(NOTICE_TELEVISED_NO_SPONSOR), 1);
}

TEST_F(Commercial, SeasonBonusOnlyBelowTheTopAndOnce) {
    set_form(3, 0);
    for (int week = 0; week < 300; ++week) {
        // Set again before every call, so all 300 are made at the same point of the season: with
        // 20 clubs, 34 matches played.
        clubs[club_].league_matches_played = static_cast<uint8_t>(2 * EDITION.division_sizes[0] - 6);
        award_season_bonus();
    }
    EXPECT_EQ(slot().season_bonus, 0);

    // Ends the test here in an edition with a single division; the top division's half has already
    // been checked.
    if (DIVISIONS < 2) GTEST_SKIP();
    const int second = test::first_club_of_division(1);
    slot().club = second;
    const int32_t cash = slot().cash;
    int paid_weeks = 0;
    for (int week = 0; week < 300; ++week) {
        clubs[second].league_matches_played = static_cast<uint8_t>(2 * EDITION.division_sizes[1] - 6);
        const int32_t before = slot().cash;
        award_season_bonus();
        paid_weeks += slot().cash != before;
    }
    EXPECT_EQ(paid_weeks, 1);
    EXPECT_EQ(slot().season_bonus, 1);
    // The payment may lie a tenth either side of four times the base: a base of 50,000 gives
    // 200,000, so 180,000 to 220,000. The lower bound is truncated because the sum paid may be as
    // well.
    const int64_t a = 4LL * season_bonus_base;
    EXPECT_GE(slot().cash - cash, truncate_to_digits(static_cast<int32_t>(a - a / 10), 2));
    EXPECT_LE(slot().cash - cash, a - a / 10 + a / 5);
}

TEST_F(Commercial, SponsorTableAndItsNames) {
    std::set<std::string_view> names;
    for (int row = 0; row < SPONSOR_ROWS; ++row) {
        const std::string_view name = sponsor_name(row);
        EXPECT_FALSE(name.empty()) << "row " << row;
        EXPECT_LE(name.size(), 13u);
        names.insert(name);
    }
    // The set drops duplicates, so a full count proves that no two rows share a name.
    EXPECT_EQ(names.size(), static_cast<std::size_t>(SPONSOR_ROWS));
    EXPECT_TRUE(sponsor_name(SPONSOR_ROWS).empty());
    EXPECT_TRUE(sponsor_name(-1).empty());
    // Spot rows of the payment table.
    EXPECT_EQ(sponsors[0].payment, PAID_UPFRONT);
    EXPECT_EQ(sponsors[0].weeks, 40);
    EXPECT_EQ(sponsors[25].payment, PAID_WEEKLY);
    EXPECT_EQ(sponsors[25].weeks, 150);
    EXPECT_EQ(sponsors[49].weeks, 50);
}

}  // namespace
}  // namespace vlm2
