// The end-of-season review's honours row of every edition: the season's
// winners in their columns, and no row written after fifty seasons. The
// English review's pages are in season_review_e_test.cpp.
#include <gtest/gtest.h>

#include "season_review_fixture.h"

namespace vlm2 {
namespace {

using test::SeasonReview;

TEST_F(SeasonReview, TheHonoursRowNamesTheSeasonsWinnersAndStopsAfterFiftySeasons) {
    // The season number is also the row's index, so season 3 must land in honours_rows[3].
    calendar.season = 3;
    competition_winners.national_cup_winner = place(1, 5);
    competition_winners.national_cup_runner_up = place(0, 6);
    competition_winners.league_cup_winner = place(0, 7);
    competition_winners.league_cup_runner_up = place(0, 8);
    competition_winners.uefa_cup_winner = ALL_CLUBS - 2;
    write_honours_row();
    const HonoursRow& row = honours_rows[3];
    static_assert(sizeof(HonoursRow) == 2 * static_cast<std::size_t>(EDITION.honours_row_words));
    EXPECT_EQ(row.size(), static_cast<std::size_t>(2 * DIVISIONS + 10));
    EXPECT_EQ(row[0], place(0, 0));
    EXPECT_EQ(row[1], place(0, 1));
    EXPECT_EQ(row[2], place(1, 0));
    // Top division's first two come first, then the lower divisions' winners, then their
    // runners-up: with four divisions, winners fill 2 to 4 and this runner-up is at 5.
    EXPECT_EQ(row[DIVISIONS + 1], place(1, 1));
    EXPECT_EQ(row[HONOURS_NATIONAL_CUP], place(1, 5));
    EXPECT_EQ(row[HONOURS_NATIONAL_CUP + 1], place(0, 6));
    // Without league cup rounds both columns must hold -1, even though a winner and runner-up were
    // set above.
    if constexpr (EDITION.league_cup_rounds == 0) {
        EXPECT_EQ(row[HONOURS_LEAGUE_CUP], -1);
        EXPECT_EQ(row[HONOURS_LEAGUE_CUP + 1], -1);
    } else {
        EXPECT_EQ(row[HONOURS_LEAGUE_CUP], place(0, 7));
        EXPECT_EQ(row[HONOURS_LEAGUE_CUP + 1], place(0, 8));
    }
    EXPECT_EQ(row[HONOURS_EUROPEAN], -1);
    EXPECT_EQ(row[HONOURS_EUROPEAN + 4], ALL_CLUBS - 2);

    const auto table = honours_rows;
    // Seasons count from 0, so this is the first number past the last row; comparing the whole
    // table also catches a write that lands in another season's row.
    calendar.season = HONOURS_SEASONS;
    write_honours_row();
    EXPECT_EQ(honours_rows, table);
}

}  // namespace
}  // namespace vlm2
