// The French end-of-season review on a crafted final state of the test
// world: four divisions and two domestic cups on the first three pages,
// their prestige points, the videos and the 18-word honours row.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "season_review_fixture.h"

namespace vlm2 {
namespace {

// The tests choose cup finalists, managers and retired players, run the review, and compare the
// recorded pages, the event order, the standing_points and one row of honours_rows with values
// written out by hand. No play-off winner is set, so the clubs going up follow from the tables
// alone. Many checks come in pairs, the last club that is promoted or relegated and the next one
// that is not, so a limit moved by one place fails. Compiling for another edition stops at the
// assertion.
static_assert(EDITION.id == EditionId::French, "the French pages: built into the French edition only");

using test::has_text;
using test::SeasonReview;

// The cup finalists hold places that are neither promoted nor relegated, so table points and cup
// points do not mix and each expected number is a single award.
TEST_F(SeasonReview, FrenchPagesNameTheirClubsAtTheirPlacesWithTheirPoints) {
    competition_winners.national_cup_winner = place(2, 9);
    competition_winners.national_cup_runner_up = place(0, 6);
    competition_winners.league_cup_winner = place(1, 8);
    competition_winners.league_cup_runner_up = place(3, 7);
    show_end_of_season_review();
    ASSERT_GE(prompts.pages.size(), 5u);

    const ReviewPage& champions = prompts.pages[0];
    EXPECT_EQ(champions.rules, (std::vector<int>{26, 80, 152, 208, 264}));
    EXPECT_TRUE(has_text(champions, "League Champions", 30));
    EXPECT_TRUE(has_text(champions, "Promoted From Division 2", 84));
    EXPECT_TRUE(has_text(champions, "Promoted From CN1 Groupe A", 156));
    EXPECT_TRUE(has_text(champions, "Promoted From CN1 Groupe B", 212));
    // Takes the first text in the big font, which has to be the champion; the assertion after it
    // guards the reads through the iterator.
    const auto big = std::find_if(champions.texts.begin(), champions.texts.end(),
                                  [](const ReviewText& t) { return t.font == ReviewFont::Big; });
    ASSERT_NE(big, champions.texts.end());
    EXPECT_EQ(big->text, name(place(0, 0)));
    EXPECT_EQ(big->y, 50);

    // Club, its line on page 1, its points.
    struct Named {
        int club;
        int y;
        int points;
    };
    // Heights follow from the headings: Division 2's stands at 84, so its clubs are at 84 + 20 =
    // 104, then 120 and 136. Each CN1 group sends up two clubs, Division 2 three.
    const std::vector<Named> promoted{
        {place(1, 0), 104, 20}, {place(1, 1), 120, 10}, {place(1, 2), 136, 5},  {place(2, 0), 176, 20},
        {place(2, 1), 192, 10}, {place(3, 0), 232, 20}, {place(3, 1), 248, 10},
    };
    for (const Named& n : promoted) {
        EXPECT_TRUE(has_text(champions, name(n.club), n.y)) << n.y;
        EXPECT_EQ(clubs[n.club].standing_points, n.points) << n.y;
    }
    // A fourth promoted club would stand at 136 + 16 = 152, so that is where its absence is
    // checked.
    EXPECT_FALSE(has_text(champions, name(place(1, 3)), 152));
    EXPECT_EQ(clubs[place(1, 3)].standing_points, 0);
    // Third in a CN1 group just misses promotion and earns nothing.
    EXPECT_EQ(clubs[place(2, 2)].standing_points, 0);
    EXPECT_EQ(clubs[place(0, 0)].standing_points, 30);

    // Page 2: Division 1's last three, Division 2's last four, highest placed first.
    const ReviewPage& relegation = prompts.pages[1];
    EXPECT_EQ(relegation.rules, (std::vector<int>{26, 98, 186}));
    EXPECT_TRUE(has_text(relegation, "Relegated From Division 1", 30));
    EXPECT_TRUE(has_text(relegation, "Relegated From Division 2", 102));
    // The second argument of last counts upwards from the bottom, so last(0, 2) is the third from
    // last and opens the block. The loss is the same 20 points for each place.
    const std::vector<Named> relegated{
        {last(0, 2), 50, -20},  {last(0, 1), 66, -20},  {last(0), 82, -20},  {last(1, 3), 122, -20},
        {last(1, 2), 138, -20}, {last(1, 1), 154, -20}, {last(1), 170, -20},
    };
    for (const Named& n : relegated) {
        EXPECT_TRUE(has_text(relegation, name(n.club), n.y)) << n.y;
        EXPECT_EQ(clubs[n.club].standing_points, n.points) << n.y;
    }
    // The lowest club that stays up keeps its points.
    EXPECT_EQ(clubs[last(0, 3)].standing_points, 0);
    EXPECT_EQ(clubs[last(2)].standing_points, 0);  // the CN1 groups relegate nobody

    // Page 3: both cups' finalists in the big font.
    const ReviewPage& cups = prompts.pages[2];
    // The four blocks repeat every 54: headings at 30, 84, 138 and 192, each with its club 20
    // below and a rule 50 below.
    EXPECT_EQ(cups.rules, (std::vector<int>{26, 80, 134, 188, 242}));
    const std::vector<std::pair<std::string, int>> headings{{"Coupe de France Winners", 30},
                                                            {"Coupe de France Runners Up", 84},
                                                            {"Coupe de Ligue Winners", 138},
                                                            {"Coupe de Ligue Runners Up", 192}};
    for (const auto& [text, y] : headings) EXPECT_TRUE(has_text(cups, text, y)) << text;
    // Winners gain 20 and losing finalists 10, the same for both cups.
    const std::vector<Named> finalists{
        {place(2, 9), 50, 20}, {place(0, 6), 104, 10}, {place(1, 8), 158, 20}, {place(3, 7), 212, 10}};
    for (const Named& n : finalists) {
        EXPECT_TRUE(has_text(cups, name(n.club), n.y)) << n.y;
        EXPECT_EQ(clubs[n.club].standing_points, n.points) << n.y;
    }
    EXPECT_TRUE(has_text(prompts.pages[3], "European Champions Cup Winners", 30));
    EXPECT_TRUE(has_text(prompts.pages[4], "Player Of The Year", 30));
}

TEST_F(SeasonReview, FrenchVideosFollowTheManagersClubs) {
    // The first two cases are the lowest promoted places and the next two the places just below
    // them, which play nothing. last(1, 3) and last(0, 2) are the highest relegated places, while
    // last(1, 4) is spared and the bottom of a CN1 group does not go down.
    const std::vector<VideoCase> cases{
        {{place(1, 2)}, {"fade", "video vlmprome.smk", "restart"}, {}},
        {{place(3, 1)}, {"fade", "video vlmprome.smk", "restart"}, {}},
        {{place(1, 3)}, {}, {}},
        {{place(2, 2)}, {}, {}},
        {{place(0, 0), place(2, 0)}, {"fade", "video vlmtroph.smk", "video vlmprome.smk", "restart"}, {}},
        {{last(1, 3)}, {}, {"fade", "video vlmrele.smk", "restart"}},
        {{last(0, 2)}, {}, {"fade", "video vlmrele.smk", "restart"}},
        {{last(1, 4)}, {}, {}},
        {{last(3)}, {}, {}},
    };
    expect_videos(cases);
}

// The review also files the season's winners in the honours row that calendar.season selects, here
// row 2.
TEST_F(SeasonReview, FrenchHonoursRowAndRetirementsAfterThePages) {
    calendar.season = 2;
    competition_winners.national_cup_winner = place(2, 9);
    competition_winners.national_cup_runner_up = place(0, 6);
    competition_winners.league_cup_winner = place(1, 8);
    competition_winners.league_cup_runner_up = place(3, 7);
    competition_winners.champions_cup_winner = place(0, 1);
    competition_winners.uefa_cup_runner_up = ALL_CLUBS - 1;
    const int manager_club = place(3, 5);
    manage(manager_club);
    manager_slots[0].retired_players[manager_slots[0].retired_count++] = clubs[manager_club].squad[2];
    // Copied before the review runs, so that a write beyond the current season's row shows up.
    const HonoursRow next_row = honours_rows[3];
    show_end_of_season_review();

    const HonoursRow& row = honours_rows[2];
    // The loop below reads 18 words, so the length must be right before it starts.
    ASSERT_EQ(row.size(), 18u);
    // Champion and runner-up come first, then the leaders of divisions 1 to 3, then their seconds,
    // then winner and runner-up of each cup. The Champions Cup winner is word 12 and the UEFA Cup
    // runner-up word 17; the finalists between them were not set and stay -1.
    const std::vector<int> expected{place(0, 0), place(0, 1), place(1, 0), place(2, 0), place(3, 0), place(1, 1),
                                    place(2, 1), place(3, 1), place(2, 9), place(0, 6), place(1, 8), place(3, 7),
                                    place(0, 1), -1,          -1,          -1,          -1,          ALL_CLUBS - 1};
    for (std::size_t w = 0; w < expected.size(); ++w) EXPECT_EQ(row[w], expected[w]) << "word " << w;
    EXPECT_EQ(honours_rows[3], next_row) << "the next season's row is left alone";

    ASSERT_EQ(prompts.pages.size(), 6u);
    EXPECT_EQ(prompts.pages[5].title, "Player Retirements - " + name(manager_club));
}

}  // namespace
}  // namespace vlm2
