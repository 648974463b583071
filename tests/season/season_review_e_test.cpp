// The English end-of-season review on a crafted final state of the test
// world: the pages in order with their headings and clubs, the prestige
// points of the tables and finals, the videos and their music, and the
// retirement pages with their valuations.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "season_review_fixture.h"

namespace vlm2 {
namespace {

// Each test shapes the state the review reads, such as competition_winners, the managers and their
// retired players, and then runs show_end_of_season_review, directly or through expect_videos.
// What the review did is read back from the pages and events kept in prompts and from the clubs'
// standing_points, so all input must be set before the call. Clubs are picked by table place
// through place and last, which keeps the expected names independent of which clubs the test world
// puts there. The assertion stops a build for another edition, whose headings, places and points
// differ.
static_assert(EDITION.id == EditionId::English, "the English pages: built into the English edition only");

using test::has_text;
using test::SeasonReview;

// Two clubs earn two awards each and one starts above zero, which shows that awards are added to
// standing_points and do not replace them.
TEST_F(SeasonReview, TablesAndFinalsAwardTheirPrestigePoints) {
    const int champion = place(0, 0);
    const int third_of_three = place(3, 2);
    const int cup_club = place(2, 10);
    const int relegated = last(0);
    const int play_off = place(1, 4);
    // Starting at 5 makes the loss visible as a subtraction: 5 - 20 = -15.
    clubs[relegated].standing_points = 5;
    competition_winners.champions_cup_winner = champion;
    competition_winners.national_cup_winner = cup_club;
    competition_winners.league_cup_runner_up = cup_club;
    competition_winners.play_off_winners[1] = static_cast<uint8_t>(play_off);
    show_end_of_season_review();
    EXPECT_EQ(clubs[third_of_three].standing_points, 7);
    // The league title and the Champions Cup add up: 30 + 30 = 60.
    EXPECT_EQ(clubs[champion].standing_points, 60);
    // A cup won and a cup final lost add up, 20 + 10 = 30; eleventh place in division 2 brings
    // nothing.
    EXPECT_EQ(clubs[cup_club].standing_points, 30);
    EXPECT_EQ(clubs[relegated].standing_points, -15);
    EXPECT_EQ(clubs[play_off].standing_points, 5);
    EXPECT_EQ(clubs[place(1, 0)].standing_points, 20);
    EXPECT_EQ(clubs[place(1, 1)].standing_points, 10);
    EXPECT_EQ(clubs[place(0, 1)].standing_points, 0);
}

// The manager's one retired player produces the sixth page. His club stands 13th, away from
// promotion and relegation.
TEST_F(SeasonReview, SixPagesInOrderWithTheirHeadingsAndClubs) {
    const int manager_club = place(2, 12);
    manage(manager_club);
    const int retiree = clubs[manager_club].squad[3];
    manager_slots[0].retired_players[manager_slots[0].retired_count++] = retiree;
    competition_winners.national_cup_winner = place(1, 7);
    competition_winners.uefa_cup_runner_up = ALL_CLUBS - 1;  // a European pool club
    player_of_the_year = static_cast<int16_t>(clubs[place(0, 3)].squad[5]);
    show_end_of_season_review();

    // The pages are read by index below, so a wrong count has to end the test here.
    ASSERT_EQ(prompts.pages.size(), 6u);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(prompts.pages[i].title, "End Of Season") << "page " << i + 1;
    EXPECT_EQ(prompts.pages[5].title, "Player Retirements - " + name(manager_club));

    const ReviewPage& champions = prompts.pages[0];
    EXPECT_TRUE(champions.fresh);
    EXPECT_TRUE(has_text(champions, "League Champions", 30));
    EXPECT_TRUE(has_text(champions, name(place(0, 0)), 50));
    EXPECT_TRUE(has_text(champions, "Promoted from Division Three", 228));
    // A block's first name stands 20 below its heading and the next ones 16 apart, so third place
    // is at 228 + 20 + 2 * 16 = 280.
    EXPECT_TRUE(has_text(champions, name(place(3, 2)), 280));
    EXPECT_TRUE(has_text(champions, "Promoted from Conference", 316));
    EXPECT_TRUE(has_text(champions, name(place(4, 0)), 336));
    EXPECT_EQ(champions.rules, (std::vector<int>{26, 80, 152, 224, 312, 352}));

    const ReviewPage& relegation = prompts.pages[1];
    EXPECT_TRUE(relegation.fresh);
    EXPECT_TRUE(has_text(relegation, "Relegated from Premiership", 30));
    EXPECT_TRUE(has_text(relegation, name(last(0, 2)), 50));
    EXPECT_TRUE(has_text(relegation, name(last(0)), 82));
    // The relegated stand in table order, so division 2's block opens with the fourth from the
    // bottom.
    EXPECT_TRUE(has_text(relegation, name(last(2, 3)), 194));
    EXPECT_TRUE(has_text(relegation, name(last(3)), 282));

    EXPECT_FALSE(prompts.pages[2].fresh);
    EXPECT_TRUE(has_text(prompts.pages[2], "FA Cup Winners", 30));
    EXPECT_TRUE(has_text(prompts.pages[2], name(place(1, 7)), 50));
    EXPECT_TRUE(has_text(prompts.pages[3], "UEFA Cup Runners Up", 300));
    EXPECT_TRUE(has_text(prompts.pages[3], name(ALL_CLUBS - 1), 320));
    // A finalist from outside the league divisions gets points as well.
    EXPECT_EQ(clubs[ALL_CLUBS - 1].standing_points, 15);

    // The Golden Boot has nobody: its line names nobody.
    const ReviewPage& awards = prompts.pages[4];
    const Player& best = players()[player_of_the_year];
    EXPECT_TRUE(has_text(
        awards,
        std::string(text_of(best.first_name)) + " " + std::string(text_of(best.surname)) + " - " + name(place(0, 3)),
        50));
    // SetUp left top_scorer at NO_PLAYER_OF_SEASON, so no text of any kind may stand at this
    // height.
    EXPECT_TRUE(std::none_of(awards.texts.begin(), awards.texts.end(), [](const ReviewText& t) { return t.y == 104; }));
}

TEST_F(SeasonReview, VideosPlayForTheManagersClubsWithOneFadeAndOneRestart) {
    const int play_off_loser = place(1, 3);
    competition_winners.play_off_winners[1] = static_cast<uint8_t>(place(1, 2));
    // The trophy and promotion videos come before page one, the relegation video before page two.
    // With two managers concerned, both videos share one fade and one restart.
    const std::vector<VideoCase> cases{
        {{place(0, 0), place(1, 1)}, {"fade", "video vlmtroph.smk", "video vlmprome.smk", "restart"}, {}},
        {{place(0, 0)}, {"fade", "video vlmtroph.smk", "restart"}, {}},
        {{place(1, 2)}, {"fade", "video vlmprome.smk", "restart"}, {}},
        {{play_off_loser}, {}, {}},
        {{last(1)}, {}, {"fade", "video vlmrele.smk", "restart"}},
    };
    expect_videos(cases);
}

// The manager of a has no retired player and so gets no page; b and c follow in slot order.
TEST_F(SeasonReview, RetirementPagesInSlotOrderValuedAtTheManagersClub) {
    const int a = place(1, 10), b = place(2, 10), c = place(3, 10);
    manage(a);
    manage(b);
    manage(c);
    // The retirement pass has already released them.
    const auto retire = [](int m, int player) {
        manager_slots[m].retired_players[manager_slots[m].retired_count++] = player;
        players()[player].club = 0;
    };
    const int first = clubs[b].squad[2], second = clubs[b].squad[6], third = clubs[c].squad[1];
    retire(1, first);
    retire(1, second);
    retire(2, third);
    show_end_of_season_review();
    const std::vector<ReviewPage> pages(prompts.pages.begin() + 5, prompts.pages.end());
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].title, "Player Retirements - " + name(b));
    EXPECT_EQ(pages[1].title, "Player Retirements - " + name(c));

    Player& p = players()[first];
    EXPECT_EQ(p.club, 0);
    // A player's club field holds the club index plus one, with 0 for no club. The expected value
    // is worked out as if he still played for b, and the field is then put back to 0.
    p.club = static_cast<int16_t>(b + 1);
    const int32_t value = value_player(nullptr, p);
    p.club = 0;
    std::array<char, NUMBER_TEXT_SIZE> buffer{};
    const std::string money(format_number(buffer, value, NUMBER_GROUPED | NUMBER_MONEY));
    EXPECT_TRUE(has_text(pages[0], money, 54));
    EXPECT_TRUE(has_text(pages[0], std::string(text_of(p.surname)) + ", " + std::string(text_of(p.first_name)), 54));
    // The second retired player stands one row lower: 54 + 14 = 68.
    EXPECT_TRUE(has_text(pages[0], std::to_string(players()[second].age), 68));
    EXPECT_TRUE(has_text(pages[0], "Valuation", 30));
}

}  // namespace
}  // namespace vlm2
