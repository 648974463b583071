// The English season close: promotion and relegation with the reputation
// steps and bounds (a place above the club count less six, the last five,
// loses a point), and next season's European places.
#include <gtest/gtest.h>

#include <algorithm>

#include "club/squad_membership.h"
#include "records/calendar.h"
#include "records/club_records.h"
#include "records/fixtures.h"
#include "records/league_tables.h"
#include "records/manager_slot.h"
#include "records/random.h"
#include "season/cups.h"
#include "season/new_game.h"
#include "season/season_end.h"
#include "season_end_fixture.h"
#include "support/test_world.h"

namespace vlm2 {
namespace {

static_assert(EDITION.id == EditionId::English, "English rules: built into the English edition only");

using test::SeasonEnd;

TEST_F(SeasonEnd, EnglishDivisionsKeepTheirSizesAndReputationsTheirBounds) {
    // Division 2's table in club order; its bottom four go down.
    const int first2 = test::first_club_of_division(2);
    for (int p = 0; p < 24; ++p) clubs[first2 + p].reputation = 6;
    const int relegated = division_table[2][23];
    clubs[relegated].reputation = 5;
    for (int d = 1; d < DIVISIONS; ++d)
        if (EDITION.play_off_clubs[d] == 4)
            competition_winners.play_off_winners[d] = static_cast<uint8_t>(division_table[d][4]);
    end_season();
    std::array<int, DIVISIONS> count{};
    for (int c = 0; c < LEAGUE_CLUBS; ++c) {
        const Club& club = clubs[c];
        ++count[club.division];
        EXPECT_GE(club.reputation, EDITION.reputation_low[club.division]) << c;
        EXPECT_LE(club.reputation, EDITION.reputation_high[club.division]) << c;
    }
    for (int d = 0; d < DIVISIONS; ++d) EXPECT_EQ(count[d], EDITION.division_sizes[d]);
    // 5 - 2 - 1 (last five) = 2, held at division 3's lowest, 3.
    EXPECT_EQ(clubs[relegated].division, 3);
    EXPECT_EQ(clubs[relegated].reputation, 3);
    EXPECT_EQ(clubs[division_table[2][0]].division, 1);  // promoted
    EXPECT_EQ(clubs[division_table[2][4]].division, 1);  // play-off winner
    EXPECT_EQ(clubs[division_table[2][5]].division, 2);
    // Places 18 and 19 (0-based) of 24: a place above 24 - 6 = 18 loses a
    // point, so the 19th keeps his and the 20th loses one.
    EXPECT_EQ(clubs[division_table[2][18]].reputation, 6);
    EXPECT_EQ(clubs[division_table[2][19]].reputation, 5);
}

TEST_F(SeasonEnd, EuropeanPlacesPassOnToRunnersUpAndTheTable) {
    const auto& top = division_table[0];
    const int champion = top[0];
    competition_winners.national_cup_winner = champion;
    competition_winners.national_cup_runner_up = top[7];
    competition_winners.league_cup_winner = top[1];          // qualifies through the league
    competition_winners.uefa_cup_winner = LEAGUE_CLUBS + 3;  // a foreign club takes no place
    competition_winners.cup_winners_cup_winner = top[9];
    end_season();
    const EuropeanQualifiers& q = european_qualifiers;
    EXPECT_EQ(q.champion, champion);
    EXPECT_EQ(q.cup_winners[0], top[9]);
    EXPECT_EQ(q.cup_winners[1], top[7]);
    // The league cup winner gets no place of its own, so three clubs of the
    // table below the champion fill the UEFA places.
    EXPECT_EQ(q.uefa_places[0], top[1]);
    EXPECT_EQ(q.uefa_places[1], top[2]);
    EXPECT_EQ(q.uefa_places[2], top[3]);
    EXPECT_EQ(q.uefa_places[3], NO_CLUB);
    EXPECT_EQ(lacks_european_place(top[1]), 0);
    EXPECT_EQ(lacks_european_place(top[4]), 1);
}

}  // namespace
}  // namespace vlm2
