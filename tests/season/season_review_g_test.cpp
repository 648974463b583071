// The German end-of-season review on a crafted final state of the test
// world: six divisions and the DFB-Pokal on the first three pages, their
// prestige points, the videos and the 22-word honours row.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "season_review_fixture.h"

namespace vlm2 {
namespace {

// The tests set the cup results and managers, run the review, and check what it recorded in
// prompts, in the clubs' standing_points and in the honours row. Divisions 0 and 1 are the two
// Bundesliga levels and 2 to 5 the regional leagues, which send up one club each and relegate
// nobody on these pages. There is no league cup in this edition's review, so one test leaves such
// a result in the records and expects it to be ignored. The assertion ties the file to the edition
// with these tables.
static_assert(EDITION.id == EditionId::German, "the German pages: built into the German edition only");

using test::has_text;
using test::SeasonReview;

// A club, the height of its name on the page under test and the points it should end with. As
// SetUp clears standing_points, those points are everything the review awarded.
struct Named {
    int club;
    int y;
    int points;
};

// Checks both sides of each limit: clubs that move are shown with their points, and their
// neighbours in the table are neither shown nor changed.
TEST_F(SeasonReview, GermanPagesNameTheirClubsAtTheirPlacesWithTheirPoints) {
    competition_winners.national_cup_winner = place(3, 9);
    competition_winners.national_cup_runner_up = place(0, 6);
    show_end_of_season_review();
    ASSERT_GE(prompts.pages.size(), 5u);

    const ReviewPage& champions = prompts.pages[0];
    EXPECT_EQ(champions.rules, (std::vector<int>{26, 80, 152, 192, 232, 272, 312}));
    // The literals are split after \x81 because a hex escape takes in all hex digits that follow,
    // and the d of the next part is one. Joined together, the escape would swallow it.
    const std::vector<std::pair<std::string, int>> headings{{"League Champions", 30},
                                                            {"Promoted from 2. Bundesliga", 84},
                                                            {"Promoted from Regionalliga West/S\x81"
                                                             "dwest",
                                                             156},
                                                            {"Promoted from Regionalliga S\x81"
                                                             "d",
                                                             196},
                                                            {"Promoted from Regionalliga Nord", 236},
                                                            {"Promoted from Regionalliga Nord/Ost", 276}};
    for (const auto& [text, y] : headings) EXPECT_TRUE(has_text(champions, text, y)) << text;
    const auto big = std::find_if(champions.texts.begin(), champions.texts.end(),
                                  [](const ReviewText& t) { return t.font == ReviewFont::Big; });
    ASSERT_NE(big, champions.texts.end());
    EXPECT_EQ(big->text, name(place(0, 0)));
    EXPECT_EQ(big->y, 50);
    EXPECT_EQ(clubs[place(0, 0)].standing_points, 30);
    EXPECT_EQ(clubs[place(0, 1)].standing_points, 0);

    const std::vector<Named> promoted{{place(1, 0), 104, 20}, {place(1, 1), 120, 10}, {place(1, 2), 136, 5},
                                      {place(2, 0), 176, 20}, {place(3, 0), 216, 20}, {place(4, 0), 256, 20},
                                      {place(5, 0), 296, 20}};
    for (const Named& n : promoted) {
        EXPECT_TRUE(has_text(champions, name(n.club), n.y)) << n.y;
        EXPECT_EQ(clubs[n.club].standing_points, n.points) << n.y;
    }
    // A regional league's second is not shown and gains nothing.
    for (int d = 2; d < DIVISIONS; ++d) {
        EXPECT_EQ(clubs[place(d, 1)].standing_points, 0) << d;
        // Searches the whole page by name, so a second-placed club shown at any height is found.
        EXPECT_TRUE(std::none_of(champions.texts.begin(), champions.texts.end(),
                                 [&](const ReviewText& t) { return t.text == name(place(d, 1)); }));
    }

    // Page 2: the 1. Bundesliga's 16th to 18th, the 2. Bundesliga's 15th to 18th.
    const ReviewPage& relegation = prompts.pages[1];
    EXPECT_EQ(relegation.rules, (std::vector<int>{26, 98, 186}));
    EXPECT_TRUE(has_text(relegation, "Relegated from 1. Bundesliga", 30));
    EXPECT_TRUE(has_text(relegation, "Relegated from 2. Bundesliga", 102));
    // With 18 clubs the 0-based places 15 to 17 are the last three and 14 to 17 the last four.
    // Each block starts 20 below its heading: 30 + 20 = 50 and 102 + 20 = 122.
    const std::vector<Named> relegated{{place(0, 15), 50, -20},  {place(0, 16), 66, -20},  {place(0, 17), 82, -20},
                                       {place(1, 14), 122, -20}, {place(1, 15), 138, -20}, {place(1, 16), 154, -20},
                                       {place(1, 17), 170, -20}};
    for (const Named& n : relegated) {
        EXPECT_TRUE(has_text(relegation, name(n.club), n.y)) << n.y;
        EXPECT_EQ(clubs[n.club].standing_points, n.points) << n.y;
    }
    // The first two stand just above the relegation places; the other two are last in regional
    // leagues, where the bottom place costs nothing.
    for (const int spared : {place(0, 14), place(1, 13), last(2), last(5)}) {
        EXPECT_EQ(clubs[spared].standing_points, 0);
        EXPECT_TRUE(std::none_of(relegation.texts.begin(), relegation.texts.end(),
                                 [&](const ReviewText& t) { return t.text == name(spared); }));
    }

    // Page 3: the DFB-Pokal's finalists alone.
    const ReviewPage& cup = prompts.pages[2];
    EXPECT_EQ(cup.rules, (std::vector<int>{26, 80, 134}));
    EXPECT_TRUE(has_text(cup, "DFB-Pokal Winners", 30));
    EXPECT_TRUE(has_text(cup, "DFB-Pokal Runners Up", 84));
    // Two headings and two names make four texts, so a league cup block would be noticed.
    EXPECT_EQ(cup.texts.size(), 4u);
    // Neither finalist is promoted or relegated, so 20 and 10 come from the cup alone.
    for (const Named& n : std::vector<Named>{{place(3, 9), 50, 20}, {place(0, 6), 104, 10}}) {
        EXPECT_TRUE(has_text(cup, name(n.club), n.y)) << n.y;
        EXPECT_EQ(clubs[n.club].standing_points, n.points) << n.y;
    }
    // The finalists' names at 50 and 104 use the big font and the headings the default one.
    for (const ReviewText& t : cup.texts)
        EXPECT_EQ(t.font, t.y == 50 || t.y == 104 ? ReviewFont::Big : ReviewFont::Default) << t.text;
}

TEST_F(SeasonReview, GermanVideosFollowTheManagersClubs) {
    // Third in the 2. Bundesliga gets the promotion video, but second in a regional league does
    // not. Places 15 and 14 of the two upper divisions are the highest that go down, and the place
    // above each plays nothing. The champion and a regional winner together give two videos
    // between one fade and one restart.
    const std::vector<VideoCase> cases{
        {{place(1, 2)}, {"fade", "video vlmprome.smk", "restart"}, {}},
        {{place(2, 1)}, {}, {}},
        {{place(1, 3)}, {}, {}},
        {{place(0, 0), place(4, 0)}, {"fade", "video vlmtroph.smk", "video vlmprome.smk", "restart"}, {}},
        {{place(0, 15)}, {}, {"fade", "video vlmrele.smk", "restart"}},
        {{place(0, 14)}, {}, {}},
        {{place(1, 14)}, {}, {"fade", "video vlmrele.smk", "restart"}},
        {{place(1, 13)}, {}, {}},
        {{last(3)}, {}, {}},
    };
    expect_videos(cases);
}

// Stale league cup finalists are put into the records, and both their words in the row must still
// read -1.
TEST_F(SeasonReview, GermanHonoursRowKeepsTheLeagueCupWordsEmpty) {
    calendar.season = 1;
    competition_winners.national_cup_winner = place(3, 9);
    competition_winners.national_cup_runner_up = place(0, 6);
    // A league-cup result left in the records must not reach the row.
    competition_winners.league_cup_winner = place(1, 4);
    competition_winners.league_cup_runner_up = place(1, 5);
    // The one European result set here; it has to arrive at word 18.
    competition_winners.cup_winners_cup_winner = place(0, 2);
    const int manager_club = place(5, 5);
    manage(manager_club);
    manager_slots[0].retired_players[manager_slots[0].retired_count++] = clubs[manager_club].squad[2];
    show_end_of_season_review();

    const HonoursRow& row = honours_rows[1];
    // Word 21 is the last one read below, so a shorter row must end the test first.
    ASSERT_EQ(row.size(), 22u);
    // Words 0 and 1 are the champion and runner-up, 2 to 6 the leaders of divisions 1 to 5, and 7
    // to 11 their seconds. The DFB-Pokal finalists take 12 and 13, the league cup words 14 and 15
    // stay empty, and the European finalists follow from 16.
    const std::vector<int> expected{place(0, 0), place(0, 1), place(1, 0), place(2, 0), place(3, 0), place(4, 0),
                                    place(5, 0), place(1, 1), place(2, 1), place(3, 1), place(4, 1), place(5, 1),
                                    place(3, 9), place(0, 6), -1,          -1,          -1,          -1,
                                    place(0, 2), -1,          -1,          -1};
    for (std::size_t w = 0; w < expected.size(); ++w) EXPECT_EQ(row[w], expected[w]) << "word " << w;
    // The ignored league cup winner gains no prestige points either.
    EXPECT_EQ(clubs[place(1, 4)].standing_points, 0);

    // Five review pages, then one page for the manager's retired player.
    ASSERT_EQ(prompts.pages.size(), 6u);
    EXPECT_EQ(prompts.pages[5].title, "Player Retirements - " + name(manager_club));
}

}  // namespace
}  // namespace vlm2
