// Match statistics and discipline: the 65-byte match record and its entries,
// the card thresholds and suspension lists, rating scaling, the day's
// records with their players' figures, scout reports and win bonuses.
#include "season/match_stats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "match/engine/match_state.h"
#include "records/calendar.h"
#include "records/club_records.h"
#include "records/manager_slot.h"
#include "records/random.h"
#include "records/world.h"
#include "season/cups.h"
#include "support/test_world.h"

namespace vlm2 {
namespace {

int first_day_of_type(DayType type) {
    for (int d = 0; d <= SEASON_LAST_DAY; ++d)
        if (day_type_of(d) == type) return d;
    return -1;
}

TEST(MatchRecordEntry, FieldsKeepToTheirBits) {
    const MatchRecordEntry e{4321, true, 2, 5, 88, 17};
    const MatchRecordEntry back = unpack_match_entry(pack_match_entry(e));
    EXPECT_EQ(back.player, 4321);
    EXPECT_TRUE(back.injured);
    EXPECT_EQ(back.card, 2);
    EXPECT_EQ(back.goals, 5);
    EXPECT_EQ(back.rating, 88);
    EXPECT_EQ(back.assists, 17);
    // Eight goals or 40 assists hold at the field's largest value and leave
    // the rating alone.
    const MatchRecordEntry many = unpack_match_entry(pack_match_entry({12, false, 0, 8, 60, 40}));
    EXPECT_EQ(many.goals, 7);
    EXPECT_EQ(many.rating, 60);
    EXPECT_EQ(many.assists, 31);
    EXPECT_EQ(pack_match_entry({1, false, 1, 0, 0, 0}), (1u << 14) | 1u);
}

class Discipline : public ::testing::Test {
protected:
    void SetUp() override {
        test::build_test_world();
        manager_count = 1;
        manager_slots[0].club = 0;
    }
    int player_of(int club, int slot) { return clubs[club].squad[slot]; }
};

TEST_F(Discipline, BansAtTheThresholds) {
    struct Case {
        int yellow, red, kind, ban_before, ban_after;
    };
    const Case cases[] = {
        {7, 0, CARD_BOOKING, 0, 3},      {6, 0, CARD_BOOKING, 0, 0},      {12, 0, CARD_BOOKING, 0, 3},
        {15, 0, CARD_BOOKING, 1, 5},     {16, 0, CARD_BOOKING, 0, 0},     {4, 2, CARD_SENDING_OFF, 2, 5},  // 6 -> 8
        {3, 2, CARD_SENDING_OFF, 2, 5},                                                                    // 5 -> 7
        {6, 2, CARD_SENDING_OFF, 2, 2},  // 8 -> 10: only the sending-off's own two
        {11, 1, CARD_SENDING_OFF, 2, 5}, {14, 1, CARD_SENDING_OFF, 2, 6}, {9, 1, CARD_SENDING_OFF, 2, 2},
    };
    for (const Case& c : cases) {
        Player& p = players()[player_of(5, 3)];
        p.yellow_cards[STAT_TOTAL] = static_cast<uint8_t>(c.yellow);
        p.red_cards[STAT_TOTAL] = static_cast<uint8_t>(c.red);
        p.matches_banned = static_cast<uint8_t>(c.ban_before);
        p.flags = 0;
        record_card(player_of(5, 3), c.kind);
        EXPECT_EQ(p.matches_banned, c.ban_after) << c.yellow << "+2x" << c.red;
        EXPECT_EQ((p.flags & PLAYER_CARDED_THIS_MATCH) != 0, c.ban_after != c.ban_before) << c.yellow;
    }
    // A computer club's bans are listed for nobody.
    for (const SuspensionList& list : suspension_lists) EXPECT_EQ(list.count, 0);
}

// The watched match and the calculated one count a card the same way: in
// the season's total and the day's competition column, and its bans from
// the totals as they stand after the card.
TEST_F(Discipline, ABookingThenASecondBookingCountInTheTotalAndTheCompetitionsColumn) {
    const int id = player_of(0, 4);
    Player& p = players()[id];
    p.yellow_cards[STAT_TOTAL] = 5;
    p.yellow_cards[STAT_LEAGUE] = 3;
    p.yellow_cards[STAT_CUPS] = 0;
    std::fill(std::begin(p.red_cards), std::end(p.red_cards), uint8_t{0});
    p.matches_banned = 0;
    p.flags = 0;

    count_booking(p, id, STAT_CUPS);
    EXPECT_EQ(p.yellow_cards[STAT_TOTAL], 6);
    EXPECT_EQ(p.yellow_cards[STAT_CUPS], 1);
    EXPECT_EQ(p.yellow_cards[STAT_LEAGUE], 3);
    EXPECT_EQ(p.matches_banned, 0);
    EXPECT_EQ(p.flags & PLAYER_CARDED_THIS_MATCH, 0);

    // 5 yellows and a red make 7 points: the threshold's three matches come
    // on top of the sending-off's own two.
    count_second_booking(p, id, STAT_CUPS);
    EXPECT_EQ(p.yellow_cards[STAT_TOTAL], 5);
    EXPECT_EQ(p.yellow_cards[STAT_CUPS], 0);
    EXPECT_EQ(p.yellow_cards[STAT_LEAGUE], 3);
    EXPECT_EQ(p.red_cards[STAT_TOTAL], 1);
    EXPECT_EQ(p.red_cards[STAT_CUPS], 1);
    EXPECT_EQ(p.red_cards[STAT_LEAGUE], 0);
    EXPECT_EQ(p.matches_banned, 5);
    EXPECT_NE(p.flags & PLAYER_CARDED_THIS_MATCH, 0);
    const SuspensionList& list = suspension_lists[0];
    ASSERT_EQ(list.count, 1);
    EXPECT_EQ(list.entries[0].player, id);
    EXPECT_EQ(list.entries[0].matches_banned, 5);
    EXPECT_EQ(list.entries[0].kind, 1);
}

TEST_F(Discipline, ManagersListNewBansUpToEight) {
    for (int s = 0; s < 10; ++s) {
        Player& p = players()[player_of(0, s)];
        p.yellow_cards[STAT_TOTAL] = 7;
        record_card(player_of(0, s), CARD_BOOKING);
        EXPECT_EQ(p.matches_banned, 3);  // the ban stands even when the list is full
    }
    const SuspensionList& list = suspension_lists[0];
    ASSERT_EQ(list.count, SUSPENSION_LIST_SIZE);
    EXPECT_EQ(list.entries[0].player, player_of(0, 0));
    EXPECT_EQ(list.entries[0].matches_banned, 3);
    EXPECT_EQ(list.entries[0].kind, 0);
    EXPECT_EQ(list.entries[7].player, player_of(0, 7));

    // A listed player's further ban that day brings his entry up to date.
    Player& p = players()[player_of(0, 2)];
    p.yellow_cards[STAT_TOTAL] = 6;
    p.red_cards[STAT_TOTAL] = 1;
    p.matches_banned = 5;
    record_card(player_of(0, 2), CARD_SENDING_OFF);
    EXPECT_EQ(list.count, SUSPENSION_LIST_SIZE);
    EXPECT_EQ(list.entries[2].matches_banned, 8);
    EXPECT_EQ(list.entries[2].kind, 1);

    empty_suspension_lists();
    EXPECT_EQ(suspension_lists[0].count, 0);
}

TEST(RatingScaling, WinnersUpHeavyLosersDownCappedAt99) {
    reset_world();
    match_state.ratings.fill(60);
    match_state.ratings[3] = 95;
    match_state.ratings[12] = 1;
    scale_ratings_by_result(3 * 256 + 1);
    EXPECT_EQ(match_state.ratings[12], 1);  // he still took part
    EXPECT_EQ(match_state.ratings[0], 66);
    EXPECT_EQ(match_state.ratings[3], 99);
    EXPECT_EQ(match_state.ratings[23], 66);  // a home substitute
    EXPECT_EQ(match_state.ratings[11], 57);  // 1 goal, lost by 2
    EXPECT_EQ(match_state.ratings[26], 57);

    match_state.ratings.fill(60);
    scale_ratings_by_result(2 * 256 + 3);  // away win by one: the loser keeps his ratings
    EXPECT_EQ(match_state.ratings[5], 60);
    EXPECT_EQ(match_state.ratings[15], 66);
    match_state.ratings.fill(60);
    scale_ratings_by_result(2 * 256 + 2);
    EXPECT_EQ(match_state.ratings[5], 60);
    EXPECT_EQ(match_state.ratings[15], 60);
}

// The running means' division by a count. Its result rises with x, so for
// each count it is right everywhere when it is right at both sides of every
// multiple (q d - 1 gives q - 1, q d gives q) up to the largest mean, 255 d:
// checked for every count with a reciprocal and some past them.
TEST(RunningMean, TheQuotientByACountIsTheDivisionForEveryMeanOfBytes) {
    for (uint32_t d = 2; d <= COUNT_RECIPROCALS + 40; ++d) {
        for (uint32_t q = 1; q <= 255; ++q) {
            ASSERT_EQ(quotient_by_count(q * d - 1, d), q - 1) << "count " << d;
            ASSERT_EQ(quotient_by_count(q * d, d), q) << "count " << d;
        }
        ASSERT_EQ(quotient_by_count(0, d), 0u);
    }
    EXPECT_EQ(quotient_by_count(60000 * 255, 60000), 255u);
}

// A played match between club 0 (managed) and club 1 left in the match state.
class DayRecords : public ::testing::Test {
protected:
    void SetUp() override {
        test::build_test_world();
        const int league_day = first_day_of_type(DayType::League);
        ASSERT_GE(league_day, 0);
        calendar.day = league_day;
        today_competition_column = STAT_LEAGUE;
        manager_count = 1;
        manager_slots[0].club = 0;
        manager_slots[0].cash = 1'000'000;
        manager_slots[0].shoot_out = SHOOT_OUT_NONE;
        manager_slots[0].scout_count = 1;
        manager_slots[0].scout_targets[0] = clubs[1].squad[9];
        for (int i = 0; i < TEAM_PLAYERS; ++i) {
            match_state.starting_players[i] = clubs[0].squad[i];
            match_state.starting_players[11 + i] = clubs[1].squad[i];
        }
        match_state.ratings.fill(50);
        for (int i = 22; i < MATCH_RATINGS; ++i) match_state.ratings[i] = 0;
        match_state.ratings[15] = 80;  // away slot 4: the best
        match_state.ratings[4] = 80;   // home slot 4: as good, but the home side comes first
        match_state.ratings[20] = 90;  // away slot 9: better still
        match_state.goal_list[1][0] = {clubs[1].squad[9], 30, clubs[1].squad[7]};
        match_state.goal_list[1][1] = {clubs[1].squad[9], 70, -1};
        match_state.goal_count[1] = 2;
        match_state.goal_list[0][0] = {clubs[0].squad[10], 10, clubs[0].squad[9]};
        match_state.goal_count[0] = 1;
        match_state.card_list[0][0] = {clubs[0].squad[3], CARD_SENDING_OFF};
        match_state.card_count[0] = 1;
        match_state.injury_list[1][0] = {clubs[1].squad[2], 55};
        match_state.shots_on_target = {4, 6};
        match_state.shots_off_target = {3, 2};
        match_state.free_kicks = {12, 9};
        match_state.corners = {5, 1};
        match_state.possession = {47, 53};
    }
};

TEST_F(DayRecords, BothRecordsOfTheDay) {
    Player& scorer = players()[clubs[1].squad[9]];
    scorer.appearances[STAT_LEAGUE] = 3;  // two matches before this one: a running average over 3
    scorer.performance[STAT_LEAGUE] = 50;
    scorer.appearances[STAT_TOTAL] = 1;  // his first counted match: the rating itself
    scorer.performance[STAT_TOTAL] = 0;
    const int32_t cash_before = manager_slots[0].cash;

    record_match_statistics(0, 1, 1, 2);

    const MatchRecord& home = today_match_records[0];
    const MatchRecord& away = today_match_records[1];
    EXPECT_EQ(home.opponent, 1);
    EXPECT_EQ(away.opponent, -1);  // the complement of club 0
    EXPECT_EQ(home.club, 0);
    EXPECT_EQ(away.club, 1);
    EXPECT_EQ(home.goals, 1);
    EXPECT_EQ(away.goals, 2);
    EXPECT_EQ(home.shots_on_target, 4);
    EXPECT_EQ(away.shots_off_target, 2);
    EXPECT_EQ(home.free_kicks, 12);
    EXPECT_EQ(home.corners, 5);
    EXPECT_EQ(away.possession, 53);
    EXPECT_EQ(played_marks[calendar.day][0], 1);
    EXPECT_EQ(played_marks[calendar.day][1], 1);
    EXPECT_EQ(played_marks[calendar.day][2], 0);

    const MatchRecordEntry star = unpack_match_entry(away.entries[9]);
    EXPECT_EQ(star.player, clubs[1].squad[9]);
    EXPECT_EQ(star.goals, 2);
    EXPECT_EQ(star.rating, 90);
    EXPECT_EQ(unpack_match_entry(away.entries[7]).assists, 1);
    EXPECT_TRUE(unpack_match_entry(away.entries[2]).injured);
    EXPECT_EQ(unpack_match_entry(home.entries[3]).card, 2);
    EXPECT_EQ(unpack_match_entry(home.entries[10]).goals, 1);
    EXPECT_EQ(unpack_match_entry(home.entries[9]).assists, 1);
    // Substitutes who did not come on are listed without a rating.
    EXPECT_EQ(unpack_match_entry(home.entries[12]).player, clubs[0].squad[12]);
    EXPECT_EQ(unpack_match_entry(home.entries[12]).rating, 0);

    EXPECT_EQ(scorer.performance[STAT_LEAGUE], (50 * 2 + 90) / 3);
    EXPECT_EQ(scorer.performance[STAT_TOTAL], 90);
    EXPECT_EQ(scorer.man_of_match[STAT_LEAGUE], 1);
    EXPECT_EQ(scorer.man_of_match[STAT_TOTAL], 1);

    // The managed club lost: no bonus.
    EXPECT_EQ(manager_slots[0].cash, cash_before);

    // The scout's report on the scorer.
    const ScoutReport& r = manager_slots[0].scout_reports[0];
    EXPECT_EQ(r.count, 1);
    EXPECT_EQ(r.rating[0], 90);
    EXPECT_EQ(r.goals[0], 2);
    EXPECT_EQ(r.home_club[0], 0);
    EXPECT_EQ(r.away_club[0], 1);
    EXPECT_EQ(r.home_goals[0], 1);
    EXPECT_EQ(r.away_goals[0], 2);
    EXPECT_EQ(r.away_side[0], 1);
    EXPECT_EQ(r.slot[0], 10);
}

// Each rating, goal, assist and card goes to the first of the first 14 squad
// places that holds the player: in the ratings the home club's before the
// away club's, in the goals and cards his own side's. And the next match's
// records find none of the last match's players.
TEST_F(DayRecords, EntriesGoToThePlayersFirstRecordSlot) {
    const int twice = clubs[0].squad[2];
    clubs[0].squad[12] = static_cast<int16_t>(twice);  // listed again as a substitute
    const int both = clubs[0].squad[5];
    clubs[1].squad[13] = static_cast<int16_t>(both);        // on the away bench too
    const int outside = clubs[1].squad[15];                 // past the record slots
    clubs[0].squad[7] = static_cast<int16_t>(PLAYERS + 5);  // no player of the table
    match_state.bench[0] = {11, 12, 13};
    match_state.bench[1] = {11, 12, 13};
    match_state.ratings[2] = 60;
    match_state.ratings[MATCH_PLAYERS + 1] = 70;                // home bench slot 12: twice
    match_state.ratings[MATCH_PLAYERS + BENCH_SLOTS + 2] = 65;  // away bench slot 13: both
    match_state.goal_list[0][0] = {twice, 10, both};
    match_state.goal_list[0][1] = {PLAYERS + 5, 20, -1};
    match_state.goal_count[0] = 2;
    match_state.goal_list[1][0] = {both, 30, outside};
    match_state.goal_count[1] = 1;
    match_state.card_list[1][0] = {both, CARD_BOOKING};
    match_state.card_count[1] = 1;

    record_match_statistics(0, 1, 2, 1);

    const auto entry = [](int club, int slot) { return unpack_match_entry(today_match_records[club].entries[slot]); };
    EXPECT_EQ(entry(0, 2).rating, 70);  // the later rating entry of the same player
    EXPECT_EQ(entry(0, 2).goals, 1);
    EXPECT_EQ(entry(0, 12).player, twice);
    EXPECT_EQ(entry(0, 12).rating, 0);
    EXPECT_EQ(entry(0, 12).goals, 0);
    EXPECT_EQ(entry(0, 5).rating, 65);  // his away bench rating, in the home record
    EXPECT_EQ(entry(0, 5).assists, 1);
    EXPECT_EQ(entry(0, 7).player, 0);
    EXPECT_EQ(entry(0, 7).goals, 1);  // the search of the list finds the stray number there
    EXPECT_EQ(entry(1, 13).player, both);
    EXPECT_EQ(entry(1, 13).rating, 0);
    EXPECT_EQ(entry(1, 13).goals, 1);  // his away goal, in the away record
    EXPECT_EQ(entry(1, 13).card, CARD_BOOKING);
    EXPECT_EQ(entry(0, 5).card, 0);
    for (int s = 0; s < MATCH_RECORD_SLOTS; ++s) EXPECT_EQ(entry(1, s).assists, 0) << s;

    // Clubs 2 and 3 with the same match state (their substitutes unrated):
    // its players are none of theirs.
    for (int i = MATCH_PLAYERS; i < MATCH_RATINGS; ++i) match_state.ratings[i] = 0;
    record_match_statistics(2, 3, 2, 1);
    for (int club : {2, 3})
        for (int s = 0; s < MATCH_RECORD_SLOTS; ++s) {
            const MatchRecordEntry e = entry(club, s);
            EXPECT_EQ(e.player, clubs[club].squad[s]) << club << " " << s;
            EXPECT_EQ(e.rating + e.goals + e.assists + e.card, 0) << club << " " << s;
        }
}

// A report comes from whichever hired scout watches a player who took part,
// whatever the manager's other scouts watch; a watched substitute who did not
// come on and a target of a scout not hired give none.
TEST_F(DayRecords, EveryHiredScoutWatchingAPlayerWhoTookPartReports) {
    manager_count = 3;
    ManagerSlot& home_manager = manager_slots[0];
    home_manager.scout_count = 3;
    home_manager.scout_targets[0] = clubs[2].squad[0];   // not in this match
    home_manager.scout_targets[1] = clubs[0].squad[12];  // on the home bench, not brought on
    home_manager.scout_targets[2] = clubs[0].squad[4];   // played at home, rated 80
    ManagerSlot& second = manager_slots[1];
    second.club = 2;
    second.scout_count = 2;
    second.scout_targets[0] = clubs[3].squad[0];
    second.scout_targets[1] = clubs[1].squad[9];  // the away scorer, rated 90
    ManagerSlot& third = manager_slots[2];
    third.club = 3;
    third.scout_count = 1;
    third.scout_targets[0] = clubs[3].squad[1];
    third.scout_targets[1] = clubs[1].squad[9];  // watched by a scout not hired
    for (ManagerSlot* m : {&home_manager, &second, &third})
        for (ScoutReport& r : m->scout_reports) r = ScoutReport{};

    record_match_statistics(0, 1, 1, 2);

    struct Expected {
        const ManagerSlot* manager;
        int scout, count, rating, away_side, slot;
    };
    for (const Expected& e :
         {Expected{&home_manager, 0, 0, 0, 0, 0}, Expected{&home_manager, 1, 0, 0, 0, 0},
          Expected{&home_manager, 2, 1, 80, 0, 5}, Expected{&second, 0, 0, 0, 0, 0}, Expected{&second, 1, 1, 90, 1, 10},
          Expected{&third, 0, 0, 0, 0, 0}, Expected{&third, 1, 0, 0, 0, 0}}) {
        const ScoutReport& r = e.manager->scout_reports[e.scout];
        const int m = static_cast<int>(e.manager - manager_slots.data());
        ASSERT_EQ(r.count, e.count) << "manager " << m << ", scout " << e.scout;
        if (e.count == 0) continue;
        EXPECT_EQ(r.rating[0], e.rating) << "manager " << m << ", scout " << e.scout;
        EXPECT_EQ(r.away_side[0], e.away_side) << "manager " << m << ", scout " << e.scout;
        EXPECT_EQ(r.slot[0], e.slot) << "manager " << m << ", scout " << e.scout;
    }
}

// The man of the match is the first best rating slot by slot, the home
// club's entry before the away club's at each slot; nobody when nobody took part.
TEST_F(DayRecords, ManOfTheMatchTiesGoToTheEarlierEntry) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> ratings;  // rating entry, rating
        int club, slot;                            // the man of the match; club -1 for nobody
    };
    const std::vector<Case> cases = {
        {"a tie at one slot goes home", {{20, 50}}, 0, 4},
        {"an earlier away slot beats a later home slot", {{20, 50}, {11 + 3, 80}}, 1, 3},
        {"a later better rating wins", {}, 1, 9},
        {"the last place of all", {{4, 50}, {15, 50}, {20, 50}, {21, 95}}, 1, 10},
        {"nobody took part", {}, -1, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        if (c.club < 0) match_state.ratings.fill(0);
        for (const auto& [entry, rating] : c.ratings) match_state.ratings[entry] = static_cast<uint8_t>(rating);
        record_match_statistics(0, 1, 1, 2);
        for (int club : {0, 1})
            for (int s = 0; s < MATCH_RECORD_SLOTS; ++s)
                EXPECT_EQ(players()[clubs[club].squad[s]].man_of_match[STAT_TOTAL],
                          club == c.club && s == c.slot ? 1 : 0)
                    << c.what << ": club " << club << ", slot " << s;
    }
}

TEST_F(DayRecords, WinBonusAndShootOutMarker) {
    manager_slots[0].win_bonus = 2;  // 30 %
    int32_t wages = 0;
    for (int s = 0; s < 14; ++s) wages += players()[clubs[0].squad[s]].wage * 30 / 100;
    const int32_t cash_before = manager_slots[0].cash;
    match_state.goal_count[1] = 0;
    record_match_statistics(0, 1, 1, 0);
    EXPECT_EQ(manager_slots[0].cash, cash_before - wages);

    // 2-2, the managed home club won the shoot-out: 253 and the bonus.
    manager_slots[0].shoot_out = 1;
    record_match_statistics(0, 1, 2, 2);
    EXPECT_EQ(today_match_records[0].goals, 253);
    EXPECT_EQ(today_match_records[1].goals, 2);
    EXPECT_EQ(manager_slots[0].cash, cash_before - 2 * wages);
    // Lost it: the away club's byte is marked.
    manager_slots[0].shoot_out = 0;
    record_match_statistics(0, 1, 2, 2);
    EXPECT_EQ(today_match_records[0].goals, 2);
    EXPECT_EQ(today_match_records[1].goals, 253);
    EXPECT_EQ(manager_slots[0].cash, cash_before - 2 * wages);
}

TEST_F(DayRecords, TheTossWinnerOfALevelTieIsMarked) {
    manager_count = 0;
    record_match_statistics(0, 1, 2, 2);
    // The default mark, as the competition step calls it after the day's matches.
    ASSERT_TRUE(tie_toss_mark_seam.holds_default());
    tie_toss_mark_seam->tie_won_by_toss(1);
    EXPECT_EQ(today_match_records[1].goals, 253);
    EXPECT_EQ(today_match_records[0].goals, 2);
    tie_toss_mark_seam->tie_won_by_toss(7);  // did not play today: no record to mark
    EXPECT_EQ(today_match_records[7].goals, 0);
}

TEST_F(DayRecords, FitnessLossStaysWithinItsRange) {
    for (int round = 0; round < 40; ++round) {
        for (int i = 0; i < TEAM_PLAYERS; ++i) {
            players()[clubs[0].squad[i]].set_skill(SKILL_FITNESS, 20);
            players()[clubs[1].squad[i]].set_skill(SKILL_FITNESS, 99);
        }
        record_match_statistics(0, 1, 1, 2);
        for (int i = 0; i < TEAM_PLAYERS; ++i) {
            const int low = players()[clubs[0].squad[i]].skill(SKILL_FITNESS);
            EXPECT_GE(low, 10);  // 20 loses 0..14, never below 10
            const int high = players()[clubs[1].squad[i]].skill(SKILL_FITNESS);
            EXPECT_GE(high, 97);  // 99 loses at most 2
        }
    }
}

// The fitness loss of a player who took part is random_below(17 - fitness / 7)
// at every fitness byte, the ranges of 0 (nothing drawn) and below 0 included:
// the same loss and the same register afterwards, with only his entry rated.
TEST_F(DayRecords, FitnessLossIsTheDrawOfItsRangeAtEveryFitness) {
    match_state.ratings.fill(0);
    match_state.ratings[0] = 50;
    Player& p = players()[clubs[0].squad[0]];
    seed_random(77, nullptr);
    for (int ft = 0; ft < 256; ++ft) {
        for (int round = 0; round < 40; ++round) {
            p.set_skill(SKILL_FITNESS, static_cast<uint8_t>(ft));
            const int32_t before = RNG_STATE;
            const int loss = random_below(17 - ft / 7);
            const int32_t after = RNG_STATE;
            RNG_STATE = before;
            record_match_statistics(0, 1, 1, 2);
            ASSERT_EQ(p.skill(SKILL_FITNESS), std::max(ft - loss, 10)) << "fitness " << ft << ", round " << round;
            ASSERT_EQ(RNG_STATE, after) << "fitness " << ft << ", round " << round;
            if (after == before) random_below(1000);  // a range of 0: move on to another state
        }
    }
}

TEST_F(DayRecords, ScoutReportsOfPlayersAbroad) {
    ScoutReport& report = manager_slots[0].scout_reports[0];
    report = ScoutReport{};
    const int abroad = clubs[2].squad[5];
    players()[abroad].club = -2;  // any negative club field is abroad
    manager_slots[0].scout_targets[0] = abroad;
    seed_random(12345, nullptr);
    for (int day = 0; day < 7; ++day) report_players_abroad();
    EXPECT_EQ(report.count, 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_GE(report.rating[i], 40);
        EXPECT_LT(report.rating[i], 70);
        EXPECT_EQ(report.home_club[i], -1);
        EXPECT_EQ(report.away_club[i], -1);
        EXPECT_LE(report.goals[i], 1);
        EXPECT_EQ(report.injured[i], 0);
    }
    const int friendly = first_day_of_type(DayType::Friendly);
    if (friendly >= 0) {
        calendar.day = friendly;
        const ScoutReport before = report;
        report_players_abroad();
        EXPECT_EQ(std::memcmp(&before, &report, sizeof report), 0);
    }
}

}  // namespace
}  // namespace vlm2
