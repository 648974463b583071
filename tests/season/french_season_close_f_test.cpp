// The French season close on crafted final tables: the moves between
// divisions where the two groups share the third level, the European
// places, reputation by the position in the new division's table, and a
// relegated or promoted manager's news.
#include <gtest/gtest.h>

#include <array>

#include "edition_close_fixture.h"

namespace vlm2 {
namespace {

// Sets up final tables, runs end_season on them and checks where clubs, European places,
// reputations and news end up. Clubs are picked by their place in the table: at counts from 0 at
// the top, bottom from 1 at the last place, so bottom(1, 1) is Division 2's 22nd. The last test
// calls report_manager_season_outcome directly and runs no close.
static_assert(EDITION.id == EditionId::French, "French rules: built into the French edition only");

using FrenchClose = test::EditionClose;

TEST_F(FrenchClose, DivisionsKeepTheirSizesAndDivisionTwosLastFourAlternate) {
    const std::array<int, 4> d2_bottom = {bottom(1, 1), bottom(1, 2), bottom(1, 3), bottom(1, 4)};
    const int a_winner = at(2, 0), b_winner = at(3, 0), b_second = at(3, 1), b_third = at(3, 2);
    // The fourth club of Division 2 and the third of Groupe B stand just below the promotion
    // places and must stay where they are.
    const int d1_last = bottom(0, 1), d2_first = at(1, 0), d2_fourth = at(1, 3);
    end_season();
    expect_edition_sizes();
    EXPECT_EQ(clubs[d2_bottom[0]].division, 3) << "22nd to Groupe B";
    EXPECT_EQ(clubs[d2_bottom[1]].division, 2) << "21st to Groupe A";
    EXPECT_EQ(clubs[d2_bottom[2]].division, 3) << "20th to Groupe B";
    EXPECT_EQ(clubs[d2_bottom[3]].division, 2) << "19th to Groupe A";
    EXPECT_EQ(clubs[a_winner].division, 1);
    EXPECT_EQ(clubs[b_winner].division, 1) << "Groupe B rises one level, two division numbers";
    EXPECT_EQ(clubs[b_second].division, 1);
    EXPECT_EQ(clubs[b_third].division, 3);
    EXPECT_EQ(clubs[d1_last].division, 1);
    EXPECT_EQ(clubs[d2_first].division, 0);
    EXPECT_EQ(clubs[d2_fourth].division, 1);
}

TEST_F(FrenchClose, ReputationByThePlaceInTheNewDivisionsTable) {
    const int b_winner = at(3, 0), b_second = at(3, 1);
    clubs[b_winner].reputation = 11;  // + 5 + 1 = 17, capped at Division 2's 15
    clubs[b_second].reputation = 8;   // + 5 + 1 = 14
    // The last five of 20 are places 16 to 20, indices 15 to 19. These two clubs sit on either
    // side of that line and start level at 16, so only the place can set them apart.
    const int fifteenth = at(0, 14), sixteenth = at(0, 15);
    clubs[fifteenth].reputation = clubs[sixteenth].reputation = 16;
    const int relegated = bottom(0, 1);
    clubs[relegated].reputation = 13;  // - 5 + 1 = 9
    end_season();
    EXPECT_EQ(clubs[b_winner].reputation, 15);
    EXPECT_EQ(clubs[b_second].reputation, 14);
    EXPECT_EQ(clubs[fifteenth].reputation, 16) << "15th of 20 is not among the last five";
    EXPECT_EQ(clubs[sixteenth].reputation, 15);
    EXPECT_EQ(clubs[relegated].reputation, 9);
}

TEST_F(FrenchClose, EuropeanPlacesFromTheCupsAndTheTable) {
    // The champion also wins both cups, so neither cup gives it a second place: the Cup Winners'
    // place passes to the runner-up, and the UEFA places go to the league's second, third and
    // fourth.
    const int champion = at(0, 0);
    competition_winners.national_cup_winner = champion;
    competition_winners.national_cup_runner_up = at(1, 5);
    competition_winners.league_cup_winner = champion;         // already placed
    competition_winners.uefa_cup_winner = LEAGUE_CLUBS + 40;  // a pool club takes no French place
    end_season();
    const EuropeanQualifiers& q = european_qualifiers;
    EXPECT_EQ(q.champion, champion);
    EXPECT_EQ(q.cup_winners[0], at(1, 5)) << "the runner-up of a champion's cup";
    EXPECT_EQ(q.cup_winners[1], NO_CLUB);
    EXPECT_EQ(q.uefa_places[0], at(0, 1)) << "three league places";
    EXPECT_EQ(q.uefa_places[1], at(0, 2));
    EXPECT_EQ(q.uefa_places[2], at(0, 3));
    EXPECT_EQ(q.uefa_places[3], NO_CLUB);
}

TEST_F(FrenchClose, CoupeDeLigueWinnerWithoutAPlaceTakesOneAndTheLeagueTwo) {
    // The fifth club of Groupe A has no place from the table, so it takes the first UEFA place and
    // the league gives two, still three in all.
    competition_winners.league_cup_winner = at(2, 4);
    end_season();
    const EuropeanQualifiers& q = european_qualifiers;
    EXPECT_EQ(q.uefa_places[0], at(2, 4));
    EXPECT_EQ(q.uefa_places[1], at(0, 1));
    EXPECT_EQ(q.uefa_places[2], at(0, 2));
    EXPECT_EQ(q.uefa_places[3], NO_CLUB);
}

TEST_F(FrenchClose, RelegatedManagerFindsTheCloseAndARelegationStory) {
    const int club = bottom(0, 2);
    manager_count = 1;
    manager_slots[0].club = club;
    clubs[club].managed = 1;
    end_season();
    // The items are read by index next, so the test stops here if one is missing. The relegation
    // story may be any of 557 to 559.
    ASSERT_EQ(manager_slots[0].news_count, 2);
    EXPECT_EQ(manager_slots[0].news[0].story1, 790);
    EXPECT_GE(manager_slots[0].news[1].story1, 557);
    EXPECT_LE(manager_slots[0].news[1].story1, 559);
}

TEST_F(FrenchClose, PromotionFromGroupeBIsOneLevelForTheManagersStory) {
    const int club = at(3, 0);
    manager_count = 1;
    manager_slots[0].club = club;
    calendar.season = 3;
    // Both moves span two division numbers, 3 to 1 here and 2 to 0 below, yet the first is one
    // level, because divisions 2 and 3 share the third level.
    managed_team_histories[0].division[1] = 3;
    managed_team_histories[0].division[2] = 2;
    clubs[club].division = 1;
    report_manager_season_outcome(club);
    ASSERT_EQ(manager_slots[0].news_count, 1);
    EXPECT_EQ(manager_slots[0].news[0].story2, 565) << "not two divisions higher";
    managed_team_histories[0].division[1] = 2;
    clubs[club].division = 0;
    report_manager_season_outcome(club);
    // The second report is added behind the first, hence index 1.
    EXPECT_EQ(manager_slots[0].news[1].story2, 562) << "Groupe A to Division 1 is two levels";
}

}  // namespace
}  // namespace vlm2
