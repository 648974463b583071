// The record-transfer and quick-sale stories and the general news.
#include <set>

#include "club/valuation.h"
#include "news_fixture.h"

namespace vlm2::test {
namespace {

// Steers the random generator to a chosen draw, calls a news reporter and checks which story
// numbers and arguments come out. The purchase and sale reporters put their items in the current
// slot's side_news, which post_pending_news later moves to the newspaper, while
// compose_general_news writes to the newspaper list itself. The tests set up clubs, calendar and
// records first and the generator last, because a draw in between would change the outcome. Loops
// clear the list they count, by SetUp() or by resetting the count, so that a count of 1 means one
// item from this pass.
class NewsItemsTest : public NewsTest {
public:
    static int side_count() { return current_slot().side_news_count; }
    // Needs at least one side item, as a count of 0 would index -1; the tests assert the count
    // first.
    static const NewsItem& last_side() { return current_slot().side_news[current_slot().side_news_count - 1]; }
    // Draws until the next random_below (n) would give `wanted`.
    static void next_draw_gives(int32_t n, int32_t wanted, int from = 1) {
        seed_random(from, nullptr);
        for (;;) {
            // The state is saved before the trial draw and put back on a hit, so the reporter's
            // own first random_below (n) repeats the wanted value. A miss leaves the state
            // advanced and the loop tries the next one; a `wanted` that random_below (n) cannot
            // give would loop forever.
            const int32_t state = RNG_STATE;
            if (random_below(n) == wanted) {
                RNG_STATE = state;
                return;
            }
        }
    }
    static Player& player(int i) { return players()[static_cast<std::size_t>(i)]; }
};

TEST_F(NewsItemsTest, ARecordPurchaseWithoutAFixturePrints428UnlessThePlayerScoredMoreThanTen) {
    const int p = clubs[5].squad[9];
    struct Case {
        int goals;
        bool fixture;
        int32_t text3;
    };
    // The cases sit on both sides of the goal limit: with a fixture 10 goals still give 426 and 11
    // give 427, and 11 give 427 without a fixture too.
    for (const Case c : {Case{3, false, 428}, Case{11, false, 427}, Case{10, true, 426}, Case{11, true, 427}}) {
        SCOPED_TRACE(std::to_string(c.goals) + " goals, fixture " + std::to_string(c.fixture));
        SetUp();
        // The opponent is stored complemented here: ~7 is -8, and story 426 is expected to name it
        // as plain 7.
        current_slot().opponent = c.fixture ? ~7 : NO_OPPONENT;
        player(p).goals[STAT_TOTAL] = static_cast<int16_t>(c.goals);
        current_slot().record_purchase = 500'000;
        next_draw_gives(2, 0);               // the story is told
        report_record_purchase(p, 500'000);  // equal to the record: a record
        EXPECT_EQ(current_slot().record_purchase, 500'000);
        ASSERT_EQ(side_count(), 1);
        const NewsItem& item = last_side();
        EXPECT_EQ(item.kind, NEWS_KIND_RECORD_TRANSFER);
        EXPECT_GE(item.story1, 420);
        EXPECT_LE(item.story1, 422);
        EXPECT_GE(item.story2, 423);
        EXPECT_LE(item.story2, 425);
        EXPECT_EQ(item.story3, c.text3);
        EXPECT_EQ(item.story3_args[0], p);
        if (c.text3 == 426) {
            EXPECT_EQ(item.story3_args[1], 7);
            EXPECT_EQ(item.story3_args[2], calendar.day % 7);
        }
        if (c.text3 == 427) {
            // 5 is the index of the club whose squad the player was taken from.
            EXPECT_EQ(item.story3_args[2], 5);
        }
        EXPECT_EQ(news_count(), 0);  // not before the next day's set-up
    }
    // A lower fee is no record and no story; the record stays.
    SetUp();
    current_slot().record_purchase = 500'000;
    // One below the record, where the equal fee above still counted as one.
    report_record_purchase(p, 499'999);
    EXPECT_EQ(current_slot().record_purchase, 500'000);
    EXPECT_EQ(side_count(), 0);
}

TEST_F(NewsItemsTest, ARecordSaleWithoutAFixtureNeverPrints439) {
    const int p = clubs[HOME].squad[9];
    std::set<int32_t> endings;
    // Each start value fixes the first draw at 0 but leaves the later draws to vary, so the set
    // gathers the endings that the reporter picks between.
    for (int from = 1; from < 200; from += 3) {
        SetUp();
        current_slot().opponent = NO_OPPONENT;
        // With a record of 0 the fee of 300'000 counts as a new record in each pass.
        current_slot().record_sale = 0;
        next_draw_gives(2, 0, from);
        report_record_sale(p, 300'000, 12);
        ASSERT_EQ(side_count(), 1);
        const NewsItem& item = last_side();
        endings.insert(item.story3);
        EXPECT_EQ(item.story2_args[0], p);
        EXPECT_EQ(item.story2_args[2], 12);
        // The fee is carried in two arguments, tens of thousands and the rest: 300'000 can go as
        // 30 and 0.
        EXPECT_EQ(item.story2_args[3] * 10000 + item.story2_args[4], 300'000);
        EXPECT_EQ(item.story3_args[0], -1);
        EXPECT_GE(item.story1, 429);
        EXPECT_LE(item.story1, 431);
    }
    // Equality asks for both endings to have come up and for no other, so a single 439 fails the
    // test.
    EXPECT_EQ(endings, (std::set<int32_t>{438, 440}));
}

TEST_F(NewsItemsTest, AFastSaleFromTheFirstFourteenBeforeTheSecondMatchDayGives441ThenAPlayerWithoutGames442) {
    const int p = clubs[HOME].squad[3];
    // One match day played so far: the threshold (3 x 1) / 4 is 0.
    played_marks[2][HOME] = 1;
    calendar.day = 5;
    // A player without league games would fit 442 as well, so the 441 below shows that the
    // early-season case is decided first.
    player(p).appearances[STAT_LEAGUE] = 0;
    next_draw_gives(4, 1);
    report_player_sale(p, 20);
    ASSERT_EQ(side_count(), 1);
    EXPECT_EQ(last_side().story1, 441);
    EXPECT_EQ(last_side().kind, NEWS_KIND_STORY);
    EXPECT_EQ(last_side().story2_args[1], 20);
    EXPECT_EQ(last_side().story2_args[2], p);
    // Later in the season a player without a league game gets 442.
    current_slot().side_news_count = 0;
    // Days 2, 9 and 16 are now marked, all before day 20, so by the same formula the threshold is
    // (3 x 3) / 4 = 2 and the early-season case no longer applies.
    played_marks[9][HOME] = played_marks[16][HOME] = 1;
    calendar.day = 20;
    next_draw_gives(4, 1);
    report_player_sale(p, 20);
    ASSERT_EQ(side_count(), 1);
    EXPECT_EQ(last_side().story1, 442);
    // Three draws in four tell nothing.
    current_slot().side_news_count = 0;
    next_draw_gives(4, 2);
    report_player_sale(p, 20);
    EXPECT_EQ(side_count(), 0);
}

TEST_F(NewsItemsTest, SideNewsReachesTheNewspaperAtTheNextSetUpDatedTheDayAfter) {
    const int p = clubs[5].squad[9];
    current_slot().record_purchase = 0;
    calendar.day = 40;
    next_draw_gives(2, 0);
    report_record_purchase(p, 900'000);
    ASSERT_EQ(side_count(), 1);
    calendar.day = 41;
    post_pending_news();
    ASSERT_EQ(news_count(), 1);
    // Posting empties the side list, so the same item is not there to be posted again the next
    // day.
    EXPECT_EQ(side_count(), 0);
    // The item carries the day of the set-up, 41, not day 40 on which the purchase was reported.
    EXPECT_EQ(last_news().day, 41);  // kind 4: shown as day 42
    EXPECT_NE(last_news().kind, 0);
}

TEST_F(NewsItemsTest, TheHalfSeasonNewsOfAOneManagerGamePlaysTheOtherMatchesOnce) {
    const int x = rounds_per_half[0];
    // Matches played equal to the rounds of a half is what makes this the half-season point.
    clubs[HOME].league_matches_played = static_cast<uint8_t>(x);
    // The table is out of order until the day's matches are played.
    clubs[HOME].league_points = 40;
    clubs[AWAY].league_points = 30;
    division_table[0][0] = AWAY;
    division_table[0][1] = HOME;
    compose_general_news();
    EXPECT_EQ(other_matches_played_early, 1);
    EXPECT_EQ(division_table[0][0], HOME);  // played, and the table sorted
    // Top at the half-season point: story 17.
    ASSERT_EQ(news_count(), 1);
    EXPECT_EQ(last_news().story1, 475);
    EXPECT_EQ(last_news().story2_args[1], AWAY);
    // The lead over the second club: 40 - 30 = 10.
    EXPECT_EQ(last_news().story2_args[0], 10);

    // Not played again while the flag stands.
    division_table[0][0] = AWAY;
    division_table[0][1] = HOME;
    compose_general_news();
    // The wrong order put in above is still there, which shows that the second call neither played
    // the matches nor sorted the table.
    EXPECT_EQ(division_table[0][0], AWAY);
}

TEST_F(NewsItemsTest, WithTwoManagersOnlyTheFirstSevenStoriesOccur) {
    manager_count = 2;
    manager_slots[1].club = 50;
    const int x = rounds_per_half[0];
    clubs[HOME].league_matches_played = static_cast<uint8_t>(x / 2);
    for (int from = 1; from < 60; from += 5) {
        current_slot().news_count = 0;
        seed_random(from, nullptr);
        compose_general_news();
        EXPECT_EQ(news_count(), 0);  // top of the table, but no table story
    }
    SuspensionList& bans = suspension_lists[0];
    bans.count = 1;
    // The 3 and the 1 differ on purpose for the checks below: the second field must come back as
    // argument 4 and the third as argument 2, so a swap would show.
    bans.entries[0] = {clubs[HOME].squad[2], 3, 1};
    current_slot().confidence[3] = 40;
    std::set<int32_t> seen;
    for (int from = 1; from < 200; from += 7) {
        current_slot().news_count = 0;
        seed_random(from, nullptr);
        compose_general_news();
        ASSERT_EQ(news_count(), 1);
        seen.insert(last_news().story1);
    }
    // Story 1 needs the lower half: only the ban.
    EXPECT_EQ(seen, (std::set<int32_t>{509}));
    EXPECT_EQ(last_news().story2_args[0], clubs[HOME].squad[2]);
    EXPECT_EQ(last_news().story2_args[2], 1);
    EXPECT_EQ(last_news().story2_args[4], 3);
}

TEST_F(NewsItemsTest, Story27WithALeadOfTenOrMoreWritesNothing) {
    const int x = rounds_per_half[0];
    clubs[HOME].league_matches_played = static_cast<uint8_t>(2 * x - 4);
    for (const int lead : {10, 9}) {
        SCOPED_TRACE("lead " + std::to_string(lead));
        SetUp();
        // Has to be set again after SetUp(), which puts back the starting state for each lead.
        clubs[HOME].league_matches_played = static_cast<uint8_t>(2 * x - 4);
        // 50 points against 40 give the lead of 10 that stays silent; 49 against 40 give 9, which
        // is told and passed as argument 1.
        clubs[HOME].league_points = static_cast<uint8_t>(40 + lead);
        clubs[AWAY].league_points = 40;
        compose_general_news();
        if (lead >= 10) {
            EXPECT_EQ(news_count(), 0);
        } else {
            ASSERT_EQ(news_count(), 1);
            EXPECT_EQ(last_news().story1, 497);
            EXPECT_EQ(last_news().story2_args[0], AWAY);
            EXPECT_EQ(last_news().story2_args[1], 9);
        }
    }
}

}  // namespace
}  // namespace vlm2::test
