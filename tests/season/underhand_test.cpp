// The rules of the underhand dealings over the test world: the odds row and
// the limits at a price level of 100,000, the rig price and the answers of
// computer clubs, the bung and its favour, the inquiry tracks to exposure,
// and the settlement of a bet placed on a cup tie.
#include "season/underhand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "editions/edition.h"
#include "records/calendar.h"
#include "records/club_records.h"
#include "records/fixtures.h"
#include "records/league_tables.h"
#include "records/ledger.h"
#include "records/manager_slot.h"
#include "records/message_queues.h"
#include "records/random.h"
#include "season/cups.h"
#include "season/day_advance.h"
#include "season/result_calculator.h"
#include "setup/world_loading.h"
#include "support/test_world.h"

namespace vlm2 {
namespace {

class Underhand : public ::testing::Test {
protected:
    void SetUp() override {
        test::build_test_world();
        manager_count = 1;
        current_manager = 0;
        ManagerSlot& slot = manager_slots[0];
        slot.club = 0;
        slot.cash = 10'000;
        slot.overdraft_limit = 0;
        for (auto& f : slot.friendlies) f = NO_OPPONENT;
        price_level = 100'000;
        // The clubs of each division, as the new season counts them.
        clubs_per_division.fill(0);
        for (int c = 0; c < LEAGUE_CLUBS; ++c) ++clubs_per_division[static_cast<std::size_t>(club(c).division)];
        fill_division_tables();
    }
    static Club& club(int c) { return clubs[static_cast<std::size_t>(c)]; }
    // A league club of the division other than the manager's.
    static int other_in_division(int division) {
        for (int c = 1; c < LEAGUE_CLUBS; ++c)
            if (club(c).division == division) return c;
        return -1;
    }
    // The first player's personality set so that the club bargains or not.
    static void set_bargaining(int c, bool bargains) {
        players()[static_cast<std::size_t>(club(c).squad[0])].personality = bargains ? 9 : 10;
    }
};

TEST_F(Underhand, LimitsFollowThePriceLevel) {
    EXPECT_EQ(rig_cap(), 10'000'000);
    EXPECT_EQ(bet_maximum(), 300'000);
    EXPECT_EQ(bet_arrow_maximum(), 300'000);
    price_level = 123'456;
    EXPECT_EQ(rig_cap(), 12'000'000);
    EXPECT_EQ(bet_maximum(), 370'368);
    EXPECT_EQ(bet_arrow_maximum(), 370'000);
    price_level = 50'000'000;  // far past any real season: held at the cash cap
    EXPECT_EQ(rig_cap(), 990'000'000);
}

TEST_F(Underhand, EqualClubsBetAtEvensAndTheRowStaysInTheTable) {
    const int a = 0, b = other_in_division(club(0).division);
    ASSERT_GE(b, 0);
    for (int c : {a, b}) std::fill(std::begin(club(c).last_six), std::end(club(c).last_six), uint8_t{RESULT_DRAW});
    // Equal ratings: the positions differ by less than four places.
    ASSERT_EQ(odds_rating(a), odds_rating(b));
    EXPECT_EQ(bet_odds_row(a, b), EVEN_ODDS_ROW);
    // "Evens" where a pair has equal parts: row 6 for a win and a defeat, rows 3 and 9 for a draw.
    for (int row = 0; row < ODDS_ROWS; ++row)
        for (int k = 0; k < 3; ++k) {
            const Odds o = UNDERHAND_ODDS[row][k];
            const bool evens = (row == 6 && k != 1) || ((row == 3 || row == 9) && k == 1);
            EXPECT_EQ(o.numerator == o.denominator, evens) << row << " " << k;
        }
    // The top club against the bottom of the lowest division: far apart, held within 0..12.
    const int low = test::first_club_of_division(DIVISIONS - 1);
    std::fill(std::begin(club(low).last_six), std::end(club(low).last_six), uint8_t{RESULT_DEFEAT});
    std::fill(std::begin(club(a).last_six), std::end(club(a).last_six), uint8_t{RESULT_WIN});
    EXPECT_GT(bet_odds_row(a, low), EVEN_ODDS_ROW);
    EXPECT_LE(bet_odds_row(a, low), ODDS_ROWS - 1);
    EXPECT_LT(bet_odds_row(low, a), EVEN_ODDS_ROW);
    EXPECT_GE(bet_odds_row(low, a), 0);
}

TEST_F(Underhand, TheCapRigsAnyBribeTakingClubAndNothingRigsAnHonestOne) {
    const int own = 0;
    const int weaker_elsewhere = test::first_club_of_division(1);
    club(own).reputation = 1;  // weaker than anyone: the price is the cap
    for (int c : {weaker_elsewhere, other_in_division(0)}) {
        club(c).reputation = 20;
        club(c).bribery = 0x80;
        set_bargaining(c, false);
        EXPECT_EQ(computer_rig_answer(own, c, rig_cap()), DealAnswer::Accepted) << c;
        EXPECT_EQ(computer_rig_answer(own, c, rig_cap() - 1), DealAnswer::Refused) << c;
        set_bargaining(c, true);
        EXPECT_EQ(computer_rig_answer(own, c, rig_cap() - 1), DealAnswer::WantMore) << c;
        club(c).bribery = 0;
        EXPECT_EQ(computer_rig_answer(own, c, 999'999'999), DealAnswer::RefusedInquiry) << c;
    }
}

TEST_F(Underhand, TheRigPriceOfABargainingClubOfTheSameDivision) {
    const int own = test::first_club_of_division(0);
    int them = -1;
    for (int c = own + 1; c < LEAGUE_CLUBS && them < 0; ++c)
        if (club(c).division == 0) them = c;
    ASSERT_GE(them, 0);
    club(own).reputation = 12;
    club(them).reputation = 10;
    club(them).bribery = 0x80;
    set_bargaining(them, true);
    // The two clubs moved to the table's places `theirs` and `ours`.
    const auto place = [&](int ours, int theirs) {
        auto& row = division_table[0];
        for (int c : {own, them}) {
            const int want = c == own ? ours : theirs;
            const auto at = std::find(row.begin(), row.end(), static_cast<int8_t>(c));
            ASSERT_NE(at, row.end());
            std::iter_swap(at, row.begin() + want);
        }
        ASSERT_EQ(find_league_position(own), ours);
        ASSERT_EQ(find_league_position(them), theirs);
    };
    struct Case {
        int ours, theirs;
        int32_t fixed;  // the price without its random part, below P / 5
    };
    const int bottom = clubs_per_division[0] - 1;
    for (const Case k : {
             // P / 10 + 2 x P / 20, the three places they stand higher x P / 10, x (5 - 0).
             Case{5, 2, (10'000 + 10'000 + 30'000) * 5},
             // Standing lower and in the bottom three: x 3.
             Case{2, bottom, (10'000 + 10'000) * 3 * 5},
         }) {
        place(k.ours, k.theirs);
        for (int n = 0; n < 20; ++n) {
            const int32_t price = rig_price(own, them);
            EXPECT_GE(price, k.fixed) << k.theirs;
            EXPECT_LT(price, k.fixed + 20'000) << k.theirs;
        }
        EXPECT_EQ(computer_rig_answer(own, them, k.fixed + 20'000), DealAnswer::Accepted);
        EXPECT_EQ(computer_rig_answer(own, them, k.fixed), DealAnswer::WantMore);
    }
    // A club without players never bargains, and its squad list is not read.
    club(them).squad_size = 0;
    EXPECT_FALSE(open_to_bargaining(them));
}

// The rig price's (5 - division) reads the division's level: the French and
// German lowest levels are groups of one rank, priced as the third level.
TEST_F(Underhand, TheLowestDivisionPricesARigByItsLevel) {
    const int lowest = DIVISIONS - 1;
    const int32_t times = EDITION.id == EditionId::English ? 1 : 3;
    const int own = test::first_club_of_division(lowest);
    int them = -1;
    for (int c = own + 1; c < LEAGUE_CLUBS && them < 0; ++c)
        if (club(c).division == lowest) them = c;
    ASSERT_GE(them, 0);
    club(own).reputation = club(them).reputation = 10;
    // They top the table, one place above: P / 10 + one place x P / 10.
    auto& row = division_table[static_cast<std::size_t>(lowest)];
    for (const auto& [c, at] : {std::pair{them, 0}, std::pair{own, 1}}) {
        const auto found = std::find(row.begin(), row.end(), static_cast<int8_t>(c));
        ASSERT_NE(found, row.end());
        std::iter_swap(found, row.begin() + at);
    }
    ASSERT_EQ(find_league_position(them), 0);
    ASSERT_EQ(find_league_position(own), 1);
    for (int n = 0; n < 20; ++n) {
        const int32_t price = rig_price(own, them);
        EXPECT_GE(price, 20'000 * times);
        EXPECT_LT(price, 20'000 * times + 20'000);
    }
}

TEST_F(Underhand, TheBungThresholdAndTheFavour) {
    const int low = test::first_club_of_division(2);
    club(low).bribery = 0x80;
    ASSERT_GT(club(low).squad_size, 0);
    // Division 2 and below: 5 - 2 x P + a draw below 2 x P never exceeds 4.
    club(low).squad_size = 17;  // more than sixteen (only the count is read)
    for (int k = 0; k < 20; ++k) {
        EXPECT_LE(bung_threshold(low), 4);
        EXPECT_GE(bung_threshold(low), 5 - 2 * 100'000);
    }
    EXPECT_EQ(computer_bung_answer(low, 5), DealAnswer::Accepted);
    grant_favour(low, 3);
    EXPECT_EQ(club(low).bribery, 0x80 | 0x40 | 3);
    // A favour held: the next bung is asked for more and changes nothing.
    EXPECT_EQ(computer_bung_answer(low, 999'999'999), DealAnswer::WantMore);
    EXPECT_EQ(club(low).bribery, 0x80 | 0x40 | 3);
    // Spent (the purchase clears bit 6): it can be bought again.
    club(low).bribery &= static_cast<uint8_t>(~0x40);
    EXPECT_EQ(computer_bung_answer(low, 5), DealAnswer::Accepted);
    // Sixteen players or fewer never accept; an honest club refuses.
    club(low).squad_size = 16;
    EXPECT_EQ(computer_bung_answer(low, 999'999'999), DealAnswer::WantMore);
    club(low).bribery = 0;
    EXPECT_EQ(computer_bung_answer(low, 999'999'999), DealAnswer::RefusedInquiry);
    // The top division: the threshold reaches up to 2 x P + 4.
    const int top = test::first_club_of_division(0);
    for (int k = 0; k < 20; ++k) {
        const int32_t t = bung_threshold(top);
        EXPECT_GE(t, 5);
        EXPECT_LE(t, 2 * 100'000 + 4);
    }
}

TEST_F(Underhand, FourIncidentsWarnTwiceThenExpose) {
    ManagerSlot& slot = current_slot();
    struct Track {
        InquiryTrack track;
        uint8_t* bytes;
        int32_t warning, second, exposure;
    };
    for (const Track t : {Track{InquiryTrack::Betting, slot.betting_suspicion, 519, 521, 572},
                          Track{InquiryTrack::Rigging, slot.rigging_suspicion, 515, 517, 574},
                          Track{InquiryTrack::Bungs, slot.third_suspicion, 511, 513, 576}}) {
        SCOPED_TRACE(t.warning);
        slot.side_news_count = 0;
        slot.news_count = 0;
        slot.leaving = 0;
        t.bytes[0] = t.bytes[1] = 0;
        record_incident(t.track, 1'234'567, 7);
        EXPECT_EQ(slot.side_news_count, 0);
        record_incident(t.track, 1'234'567, 7);
        ASSERT_EQ(slot.side_news_count, 1);
        EXPECT_EQ(slot.side_news[0].story1, t.warning);
        EXPECT_EQ(slot.side_news[0].story2, t.warning + 1);
        EXPECT_EQ(slot.side_news[0].kind, 2);
        EXPECT_EQ(t.bytes[1], 1);
        record_incident(t.track, 1'234'567, 7);
        ASSERT_EQ(slot.side_news_count, 2);
        EXPECT_EQ(slot.side_news[1].story1, t.second);
        if (t.track == InquiryTrack::Rigging) {
            EXPECT_EQ(slot.side_news[1].story2_args[0], 123);
            EXPECT_EQ(slot.side_news[1].story2_args[1], 4567);
            EXPECT_EQ(slot.side_news[1].story2_args[2], 7);
        }
        EXPECT_EQ(slot.leaving, 0);
        // The other waiting stories are lost to the exposure.
        for (int k = 0; k < 3; ++k) {
            NewsItem other = blank_news_item();
            other.story1 = 420;
            push_news(other);
        }
        record_incident(t.track, 1'234'567, 7);
        ASSERT_EQ(slot.news_count, 1);
        EXPECT_EQ(slot.news[0].story1, t.exposure);
        EXPECT_EQ(slot.news[0].story2, t.exposure + 1);
        EXPECT_EQ(slot.news[0].kind, 0);
        EXPECT_EQ(slot.leaving, 1);
    }
}

TEST_F(Underhand, ATrackOutOfRangeFromASavedGameCountsAsItsTop) {
    ManagerSlot& slot = current_slot();
    slot.betting_suspicion[0] = 200;  // stage 0 with a count past two: the first warning
    record_incident(InquiryTrack::Betting, 0, 0);
    EXPECT_EQ(slot.betting_suspicion[1], 1);
    EXPECT_EQ(slot.betting_suspicion[0], 0);
    slot.rigging_suspicion[1] = 9;  // a stage past the last: found out
    record_incident(InquiryTrack::Rigging, 0, 0);
    EXPECT_EQ(slot.leaving, 1);
    ASSERT_EQ(slot.news_count, 1);
    EXPECT_EQ(slot.news[0].story1, STORY_RIG_EXPOSURE);
}

TEST_F(Underhand, HalfTheInquiriesAreIncidents) {
    int incidents = 0;
    for (int k = 0; k < 400; ++k) {
        current_slot().third_suspicion[0] = 0;
        underhand_inquiry(InquiryTrack::Bungs);
        incidents += current_slot().third_suspicion[0];
    }
    EXPECT_GT(incidents, 140);
    EXPECT_LT(incidents, 260);
}

// The newest result of a club is that of its last match of any competition:
// a bet on a cup tie is settled by the tie.
TEST_F(Underhand, ABetOnACupTieIsSettledByTheTie) {
    ManagerSlot& slot = current_slot();
    const int opponent = test::first_club_of_division(1);
    std::fill(std::begin(club(0).last_six), std::end(club(0).last_six), uint8_t{RESULT_DEFEAT});
    for (int d = 0; d <= SEASON_LAST_DAY; ++d)
        if (day_type_of(d) == DayType::NationalCup) {
            calendar.day = d;
            break;
        }
    national_cup.round_counter = 0;
    national_cup.ties_per_round[0] = 1;
    national_cup.ties[0][0] = FixturePair{0, static_cast<uint8_t>(opponent)};
    slot.opponent = opponent;
    slot.match_result = 2 << 8 | 1;  // the manager's tie as the match screen left it: won 2-1
    slot.bet_stake = 10'000;
    slot.bet_odds = 4;
    slot.bet_outcome = RESULT_WIN;
    play_other_matches();
    EXPECT_EQ(club(0).last_six[5], RESULT_WIN);
    ++calendar.day;
    set_up_day_fixtures();
    EXPECT_EQ(slot.bet_outcome, 0);
    EXPECT_EQ(slot.cash, 10'000 + 30'000);
    EXPECT_EQ(slot.ledger[LEDGER_MISC_INCOME].week, 30'000);
    ASSERT_EQ(slot.phone_count, 1);
    EXPECT_GE(slot.phone[0].number, PHONE_BET_WON);
    EXPECT_LE(slot.phone[0].number, PHONE_BET_WON + 2);
    EXPECT_EQ(slot.phone[0].parameter, 30'000);
}

}  // namespace
}  // namespace vlm2
