// The new season on the test world: young players develop and old ones
// decline, the computer clubs' top-up, the price rises (and the
// commercial-game option keeping a manager's prices), and the season's
// fresh start of every club's season figures, the day counters and the
// draw tables.
#include "season/new_season.h"

#include <gtest/gtest.h>

#include <limits>

#include "club/commercial_income.h"
#include "club/crowds.h"
#include "records/calendar.h"
#include "records/club_records.h"
#include "records/fixtures.h"
#include "records/league_tables.h"
#include "records/manager_slot.h"
#include "records/random.h"
#include "season/cups.h"
#include "season/day_advance.h"
#include "season/ground_prices.h"
#include "season/new_game.h"
#include "season/season_end.h"
#include "setup/world_loading.h"
#include "support/test_world.h"

namespace vlm2 {
namespace {

// Every test starts from a fresh test world with a fixed generator state. The price tables, the
// option and the counters are globals that the tests change, so the set-up puts back those that
// more than one test relies on.
class NewSeason : public ::testing::Test {
protected:
    void SetUp() override {
        test::build_test_world();
        // Set after the world is built, so the draws of a test do not depend on how many the
        // building used.
        RNG_STATE = 4242;
        fill_season_money_tables();
        // One test leaves this option switched on, so it is cleared for whichever test runs next.
        commercial_game_option = 0;
        for (int i = FIRST_REAL_PLAYER; i < PLAYERS; ++i) {
            players()[i].loan_owner = -1;
            players()[i].contract_weeks = 100;
        }
    }
    // A squad holds indexes into players(), so this takes two steps. It returns a reference: a
    // test that writes to it changes the world itself.
    static Player& player_of(int club, int slot) { return players()[clubs[club].squad[slot]]; }
};

TEST_F(NewSeason, YoungPlayersDevelopWithinTheirLimitsAndOldOnesDecline) {
    const int club = test::first_club_of_division(0);
    const int young = clubs[club].squad[0], old = clubs[club].squad[1];
    for (int seed = 1; seed <= 40; ++seed) {
        // Forty generator states, because a single one could stay inside the limits by luck. The
        // skills are set again in every pass, since both functions write their result back to the
        // player.
        RNG_STATE = seed * 7919;
        Player& y = players()[young];
        // 98 is one below the ceiling, so a larger gain has to be held at 99.
        y.set_skill(SKILL_SHOOTING, 98);
        y.set_skill(SKILL_PACE, 50);
        y.set_skill(SKILL_INSPIRATION, 40);
        develop_young_player(young);
        const int shooting = y.skill(SKILL_SHOOTING);
        EXPECT_TRUE(shooting == 98 || (shooting >= 95 && shooting <= 99)) << shooting;
        EXPECT_GE(y.skill(SKILL_PACE), 50);
        // A season adds 0 to 4 points to a skill in the middle of the range.
        EXPECT_LE(y.skill(SKILL_PACE), 54);
        EXPECT_EQ(y.skill(SKILL_INSPIRATION), 40) << "inspiration never develops";

        Player& o = players()[old];
        // 11 is one above the floor of 10, so a loss of more than one point has to stop there.
        o.set_skill(SKILL_PACE, 11);
        o.set_skill(SKILL_TACKLING, 60);
        decline_old_player(old);
        EXPECT_GE(o.skill(SKILL_PACE), 10);
        // Seeds start at 1, so the limit is 10; with the check before it the pace must be exactly
        // 10, which means some loss in every pass.
        EXPECT_LE(o.skill(SKILL_PACE), 10 + (seed > 0 ? 0 : 1));
        EXPECT_GE(o.skill(SKILL_TACKLING), 56);
        // 56 to 59 from 60: a decline takes 1 to 4 points, never 0.
        EXPECT_LE(o.skill(SKILL_TACKLING), 59);
    }
}

TEST_F(NewSeason, AgeTwentyDevelopsAgeTwentyOneStaysAndEveryoneAges) {
    const int club = test::first_club_of_division(1);
    Player& twenty = player_of(club, 0);
    Player& twenty_one = player_of(club, 1);
    // The two ages on either side of the limit. The age that counts is the one before the
    // birthday: the younger player still develops although he ends the call at 21.
    twenty.age = 20, twenty_one.age = 21;
    for (Player* p : {&twenty, &twenty_one})
        for (int k : {SKILL_KEEPING, SKILL_TACKLING, SKILL_PASSING, SKILL_SHOOTING, SKILL_THROWING, SKILL_STAMINA})
            p->set_skill(k, 20);
    twenty.goals[STAT_TOTAL] = 9;
    develop_players_for_season();
    EXPECT_EQ(twenty.age, 21);
    EXPECT_EQ(twenty_one.age, 22);
    EXPECT_EQ(twenty.goals[STAT_TOTAL], 0);
    // The gains are added up because a single skill may gain nothing in a given draw.
    int gained = 0;
    for (int k : {SKILL_KEEPING, SKILL_TACKLING, SKILL_PASSING, SKILL_SHOOTING, SKILL_THROWING, SKILL_STAMINA}) {
        gained += twenty.skill(k) - 20;
        EXPECT_EQ(twenty_one.skill(k), 20);
    }
    EXPECT_GT(gained, 0) << "six skills at 20 with up to 16 to gain each";
}

TEST_F(NewSeason, ComputerClubsShortOfPlayersAreToppedUp) {
    // The test world gives every club 16 players: a club with 16 and none
    // out on loan always gets one; one with 18 and 2 out on loan never.
    const int short_club = test::first_club_of_division(0);
    const int loaned_club = short_club + 1;
    Club& loaned = clubs[loaned_club];
    // Signs free players until the squad has 18. Both sides of the link are written, the player's
    // club and the squad list. A player's club is stored one higher than its index, which leaves 0
    // for a player without a club. The test world must have two free players for this.
    while (loaned.squad_size < 18) {
        int free = FIRST_REAL_PLAYER;
        while (players()[free].club != 0) ++free;
        players()[free].club = static_cast<int16_t>(loaned_club + 1);
        loaned.squad[loaned.squad_size++] = static_cast<int16_t>(free);
    }
    loaned.out_on_loan = 2;
    for (int i = FIRST_REAL_PLAYER; i < PLAYERS; ++i) players()[i].age = 25;  // no one retires or develops
    develop_players_for_season();
    EXPECT_EQ(clubs[short_club].squad_size, 17);
    EXPECT_EQ(loaned.squad_size, 18);
    // A newcomer is added at the end, so in a squad that had 16 he is in slot 16.
    const Player& newcomer = player_of(short_club, 16);
    EXPECT_GE(newcomer.age, 20);
    EXPECT_LE(newcomer.age, 22);
    EXPECT_EQ(newcomer.club, short_club + 1);
}

TEST_F(NewSeason, PricesRiseAndTheCommercialOptionKeepsAManagersOwn) {
    manager_count = 2;
    manager_slots[0].club = test::first_club_of_division(0);
    manager_slots[1].club = test::first_club_of_division(1);
    // No new game is started here, so the slot's own copy of the division is filled in by hand.
    manager_slots[1].division = 1;
    manager_slots[0].salary = 10000;
    standard_ticket_prices[4][0] = 4;
    standard_ticket_prices[1][0] = 9;
    manager_slots[0].seat_kinds[0].league_price = 777;
    const int32_t salary_before = manager_salary_by_division[0];
    commercial_game_option = 0;
    develop_players_for_season();
    EXPECT_EQ(standard_ticket_prices[4][0], 5) << "4 x 120 / 100 is 4, so one more";
    // 9 x 120 / 100 is 10.8, cut to 10. The manager's prices below are worked out from this raised
    // figure, not from the old 9.
    EXPECT_EQ(standard_ticket_prices[1][0], 10);
    EXPECT_EQ(manager_slots[1].seat_kinds[0].league_price, 9);  // 10 x 90 / 100
    // One and a half times his league price: 9 x 3 / 2 is 13.
    EXPECT_EQ(manager_slots[1].seat_kinds[0].cup_price, 13);
    EXPECT_EQ(manager_slots[1].seat_kinds[0].season_price, 135);
    EXPECT_EQ(manager_slots[0].salary, 10500);
    // The division's standard salary rises by 10 per cent, while the manager's own rises by only
    // 5.
    EXPECT_EQ(manager_salary_by_division[0], salary_before * 110 / 100);

    // Stadium works: price / 100 x 105 cut to three digits; what the weekly
    // update charges from follows.
    EXPECT_EQ(current_stadium_prices.stand_works[0], 262000);
    EXPECT_EQ(current_stadium_prices.boxes[0][3], 1360000);
    EXPECT_EQ(current_stadium_prices.buildings[8], 84000);
    EXPECT_EQ(stand_work_prices[0], 262000);
    EXPECT_EQ(box_prices[3], 1360000);
    EXPECT_EQ(rounded_stadium_prices.stand_works[0], 262000);

    // The call above replaced the manager's price with 9; with the option on, the same call has to
    // leave his 777 alone.
    commercial_game_option = 1;
    manager_slots[1].seat_kinds[0].league_price = 777;
    develop_players_for_season();
    EXPECT_EQ(manager_slots[1].seat_kinds[0].league_price, 777);
}

// Prices rise every season without end; after enough seasons a rise would
// pass the int32 range, and the figure is then held at its top, never wrapped
// round to a negative price.
TEST_F(NewSeason, PriceRisesHoldAtTheInt32TopInsteadOfWrapping) {
    constexpr int32_t TOP = std::numeric_limits<int32_t>::max();
    manager_count = 1;
    manager_slots[0].club = test::first_club_of_division(0);
    manager_slots[0].division = 0;
    commercial_game_option = 0;
    // A fifth more would be 2,400,000,000, beyond the top of 2,147,483,647.
    standard_ticket_prices[0][0] = 2'000'000'000;
    // The rise is held at the top and so leaves the price unchanged, which is the very case where
    // one is normally added.
    standard_ticket_prices[0][1] = TOP;
    standard_ticket_prices[0][3] = 200'000'000;  // the seat prices read from this: x 15 passes the top
    manager_slots[0].salary = 2'100'000'000;
    price_level = 2'100'000'000;
    current_stadium_prices.stand_works[0] = 2'100'000'000;
    yearly_building_costs[0] = 2'000'000'000;
    develop_players_for_season();
    EXPECT_EQ(standard_ticket_prices[0][0], TOP);
    EXPECT_EQ(standard_ticket_prices[0][1], TOP) << "at the top, the step of one must not wrap either";
    const SeatKind& covered = manager_slots[0].seat_kinds[3];
    EXPECT_EQ(covered.league_price, 216'000'000);  // 240,000,000 x 90 / 100
    EXPECT_EQ(covered.cup_price, 324'000'000);
    // 216,000,000 x 15 is 3,240,000,000, so the season price is held although the league and cup
    // prices still fit.
    EXPECT_EQ(covered.season_price, TOP);
    EXPECT_EQ(manager_slots[0].seat_kinds[0].season_price, TOP);
    EXPECT_EQ(manager_slots[0].salary, TOP);
    EXPECT_EQ(price_level, TOP);
    // The order shows in the figure: 2,205,000,000 is held at 2,147,483,647 and then cut to
    // 2,140,000,000. Cutting first would give 2,200,000,000, which would end at the top instead.
    EXPECT_EQ(current_stadium_prices.stand_works[0], 2'140'000'000) << "held at the top, then cut to three digits";
    EXPECT_EQ(yearly_building_costs[0], TOP);
}

TEST_F(NewSeason, StartClearsTheSeasonAndSetsUpDayFive) {
    manager_count = 1;
    manager_slots[0].club = test::first_club_of_division(0);
    clubs[manager_slots[0].club].managed = 1;
    european_qualifiers = first_season_entrants();
    // Starting a season moves the number on by one, so -1 leads to season 0. The entrants are
    // filled in before each of the two starts.
    calendar.season = -1;
    start_new_season();
    calendar.season = 0;
    // Gives every club figures that differ from a fresh start, so the second start has something
    // to clear.
    for (int c = 0; c < LEAGUE_CLUBS; ++c) {
        Club& club = clubs[c];
        club.league_points = 40;
        club.home_won = 5;
        club.last_six[5] = RESULT_WIN;
        club.result_score = 77;
    }
    european_qualifiers = first_season_entrants();
    start_new_season();
    EXPECT_EQ(calendar.season, 1);
    EXPECT_EQ(calendar.day, 5);
    EXPECT_EQ(current_manager, 0);
    for (int d = 0; d < DIVISIONS; ++d) EXPECT_EQ(clubs_per_division[d], EDITION.division_sizes[d]);
    for (int c = 0; c < LEAGUE_CLUBS; ++c) {
        const Club& club = clubs[c];
        ASSERT_EQ(club.league_points, 0) << c;
        EXPECT_EQ(club.home_won, 0);
        EXPECT_EQ(club.last_six[5], RESULT_NONE);
        EXPECT_EQ(club.result_score, 0);
        // Places count from 0, so this is the bottom of the table, the worst value a best place
        // can start from.
        EXPECT_EQ(club.best_place_season, clubs_per_division[club.division] - 1);
    }
    const ManagerSlot& ms = manager_slots[0];
    for (int32_t f : ms.friendlies) EXPECT_EQ(f, NO_OPPONENT);
    EXPECT_EQ(ms.advice_values[13], 127);
}

// A second season's first league day finds the manager his match, as the
// first season's did: the daily set-up's league day starts again with the
// season, and last season's draws leave nothing behind.
TEST_F(NewSeason, TheNextSeasonsLeagueDaysAndDrawsStartAfresh) {
    manager_count = 1;
    const int club = test::first_club_of_division(1);
    manager_slots[0].club = club;
    clubs[club].managed = 1;
    european_qualifiers = first_season_entrants();
    calendar.season = -1;
    start_new_season();
    // The season played out: every league day set up, the cup's last rounds
    // drawn and settled.
    calendar.day = SEASON_LAST_DAY;
    calendar.league_days_played = LEAGUE_MATCH_DAYS;
    set_up_league_days = LEAGUE_MATCH_DAYS;
    const int last = NationalCupDraw::ROUNDS - 1;
    // Leaves the cup as it stands after its final: the counter past the last round, one tie, a
    // score of 2 and 1 packed as 2 x 256 + 1 = 513, and a mark in settled_by. Each of these must
    // be gone after the next start.
    national_cup.round_counter = last + 1;
    national_cup.ties_per_round[last] = 1;
    national_cup.ties[last][0] = FixturePair{3, 4};
    national_cup.results[last][0] = 2 * 256 + 1;
    national_cup.settled_by[last][0] = 1;
    european_qualifiers = first_season_entrants();
    start_new_season();
    EXPECT_EQ(set_up_league_days, 0);

    // Stays at -1 when the calendar has no league day, which the assertion after the loop catches.
    // The day must also come after day 5, where the season opens.
    int first_league_day = -1;
    for (int d = 0; d <= SEASON_LAST_DAY && first_league_day < 0; ++d)
        if (day_type_of(d) == DayType::League) first_league_day = d;
    ASSERT_GT(first_league_day, 5);
    // The day has to be set first, as set_up_day_fixtures takes no argument and works on the
    // calendar's current day.
    calendar.day = first_league_day;
    set_up_day_fixtures();
    // Read after the season's start, so it is the division the club plays in now.
    const int d = clubs[club].division;
    const FixtureRound* round = league_round_of_day(d, 0);
    ASSERT_NE(round, nullptr);
    // Finds the club's match in the fixture round itself, to compare with what the daily set-up
    // stored for the manager.
    int32_t expected = NO_OPPONENT;
    for (int j = 0; j < matches_per_round[d]; ++j) {
        if (round->pairs[j].home == club) expected = round->pairs[j].away;
        // An away match is stored as the complement of the home club: 7 becomes -8. Plain negation
        // would not do, because club 0 would look the same at home and away; its complement is -1.
        if (round->pairs[j].away == club) expected = ~static_cast<int32_t>(round->pairs[j].home);
    }
    ASSERT_NE(expected, NO_OPPONENT) << "division " << d << " plays on its first league day";
    EXPECT_EQ(manager_slots[0].opponent, expected);
    EXPECT_EQ(set_up_league_days, 1);

    // The final of last season is gone: no club, no result, no shoot-out.
    if (EDITION.national_cup_rounds > 1) {
        EXPECT_EQ(national_cup.ties_per_round[last], 0);
        EXPECT_EQ(national_cup.ties[last][0].home, NO_CLUB);
        EXPECT_EQ(national_cup.ties[last][0].away, NO_CLUB);
        // No result is -1, because 0 would read as a played match that ended 0-0.
        EXPECT_EQ(national_cup.results[last][0], -1);
        EXPECT_EQ(national_cup.settled_by[last][0], 0);
    }
}

}  // namespace
}  // namespace vlm2
