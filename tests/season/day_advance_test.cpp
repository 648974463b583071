// The daily fixture set-up and the calendar advance: which days are passed
// over, the fixture fields of a cup day, bets, the chairman's matters, the
// out-of-position morale loss, the ignored summons and the stage of a round.
#include "season/day_advance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "day_advance_fixture.h"
#include "match/engine/match_state.h"
#include "match/match_day.h"
#include "records/calendar.h"
#include "records/club_records.h"
#include "records/manager_slot.h"
#include "records/random.h"
#include "season/cups.h"
#include "season/match_stats.h"
#include "season/team_selection.h"
#include "season/turn_end.h"
#include "season/underhand.h"
#include "support/test_world.h"

namespace vlm2 {
namespace {

using test::DayAdvance;
using test::first_day_of;

// Each day's set-up empties the managers' suspension lists, so a full list
// of one day leaves room for the bans of the next.
TEST_F(DayAdvance, SuspensionListsHoldOneDaysBans) {
    auto ban = [](int player) {
        players()[static_cast<std::size_t>(player)].yellow_cards[STAT_TOTAL] = 7;
        record_card(player, CARD_BOOKING);
    };
    calendar.day = first_day_of(DayType::League);
    for (int s = 0; s < SUSPENSION_LIST_SIZE; ++s) ban(clubs[0].squad[s]);
    ASSERT_EQ(suspension_lists[0].count, SUSPENSION_LIST_SIZE);
    set_up_day_fixtures();
    EXPECT_EQ(suspension_lists[0].count, 0);

    const int ninth = clubs[0].squad[SUSPENSION_LIST_SIZE];
    ban(ninth);
    ASSERT_EQ(suspension_lists[0].count, 1);
    EXPECT_EQ(suspension_lists[0].entries[0].player, ninth);
    EXPECT_EQ(suspension_lists[0].entries[0].matches_banned, 3);
}

TEST_F(DayAdvance, StageOfARound) {
    struct Case {
        int round, rounds, stage;
    };
    for (const Case c : {Case{7, 8, 0}, Case{6, 8, 1}, Case{5, 8, 2}, Case{4, 8, 3}, Case{0, 8, 3}, Case{8, 8, 0},
                         Case{8, 9, 0}, Case{6, 9, 2}}) {
        set_cup_stage(c.round, c.rounds);
        EXPECT_EQ(manager_slots[0].stage, c.stage) << c.round << " of " << c.rounds;
    }
}

TEST_F(DayAdvance, ReplayAndFriendlyDaysArePassedOverUnlessSomethingIsDue) {
    const int replays = first_day_of(DayType::NationalCupReplays);
    const int league_cup_second = first_day_of(DayType::LeagueCupReplays);
    const int friendly = first_day_of(DayType::Friendly);
    const int league = first_day_of(DayType::League);
    EXPECT_TRUE(day_is_passed_over(first_day_of(DayType::None)));
    EXPECT_FALSE(day_is_passed_over(league)) << "a league day stops even when no manager plays";
    EXPECT_FALSE(day_is_passed_over(SEASON_LAST_DAY));
    if (replays >= 0) {
        cup_pending.national_cup = 0;
        EXPECT_TRUE(day_is_passed_over(replays));
        cup_pending.national_cup = 1;
        EXPECT_FALSE(day_is_passed_over(replays));
    }
    if (league_cup_second >= 0) {
        cup_pending.league_cup = 0;
        EXPECT_TRUE(day_is_passed_over(league_cup_second));
        cup_pending.league_cup = 1;
        EXPECT_FALSE(day_is_passed_over(league_cup_second));
    }
    ASSERT_GE(friendly, 0);
    calendar.friendly_counter = 1;  // the second friendly date
    EXPECT_TRUE(day_is_passed_over(friendly));
    manager_slots[0].friendlies[1] = 40;
    EXPECT_FALSE(day_is_passed_over(friendly));
    calendar.friendly_counter = 2;
    EXPECT_TRUE(day_is_passed_over(friendly)) << "his friendly was on the second date";
}

TEST_F(DayAdvance, FriendlyFixtureFromTheCounterAndItsVenue) {
    const int friendly = first_day_of(DayType::Friendly);
    ASSERT_GE(friendly, 0);
    calendar.day = friendly;  // the season's first friendly date
    calendar.friendly_counter = 0;
    manager_slots[0].friendlies[0] = 40;
    manager_slots[0].friendly_venues[0] = 1;
    set_up_day_fixtures();
    EXPECT_EQ(manager_slots[0].opponent, ~40) << "an away friendly";
    EXPECT_EQ(manager_slots[0].competition, COMPETITION_NONE);
    EXPECT_EQ(manager_slots[0].stage, 4);
    EXPECT_LT(manager_slots[0].referee, REFEREE_COUNT);
}

TEST_F(DayAdvance, OnlyTheOneMatchEuropeanFinalsAreSettledOnTheFirstLegDay) {
    const int day = first_day_of(DayType::EuropeanFirstLegsAll);
    ASSERT_GE(day, 0);
    champions_cup.round_counter = CHAMPIONS_CUP_ROUNDS - 1;  // past the group stage
    struct Case {
        const char* final;
        uint8_t competition;
        uint8_t tie_kind, leg;
    };
    for (const Case& c : {Case{"Cup Winners Cup", COMPETITION_CUP_WINNERS_CUP, 2, 0},
                          Case{"UEFA Cup, first of two legs", COMPETITION_UEFA_CUP, 0, 2}}) {
        uefa_cup = {};
        cup_winners_cup = {};
        if (c.competition == COMPETITION_UEFA_CUP) {
            uefa_cup.round_counter = UEFA_CUP_ROUNDS - 1;
            uefa_cup.ties_per_round[UEFA_CUP_ROUNDS - 1] = 1;
            uefa_cup.ties[UEFA_CUP_ROUNDS - 1][0] = FixturePair{0, 7};
        } else {
            cup_winners_cup.round_counter = CUP_WINNERS_CUP_ROUNDS - 1;
            cup_winners_cup.ties_per_round[CUP_WINNERS_CUP_ROUNDS - 1] = 1;
            cup_winners_cup.ties[CUP_WINNERS_CUP_ROUNDS - 1][0] = FixturePair{0, 7};
        }
        calendar.day = day;
        set_up_day_fixtures();
        const ManagerSlot& slot = manager_slots[0];
        EXPECT_EQ(slot.opponent, 7) << c.final;
        EXPECT_EQ(slot.competition, c.competition) << c.final;
        EXPECT_EQ(slot.stage, 0) << c.final;
        EXPECT_EQ(slot.tie_kind, c.tie_kind) << c.final;
        EXPECT_EQ(slot.leg, c.leg) << c.final;
    }
}

TEST_F(DayAdvance, WhenATieNeedsAShootOut) {
    struct Case {
        int tie_kind, result, first_leg;
        bool needs;
    };
    const Case cases[] = {
        {0, 1 * 256 + 1, 0, false},  // league match
        {1, 2 * 256 + 2, 0, true},   // final, level
        {2, 2 * 256 + 1, 0, false},
        {4, 2 * 256 + 1, 2 * 256 + 1, true},   // 2-1 twice: level on aggregate and on away goals
        {4, 2 * 256 + 1, 1 * 256 + 2, false},  // 4-2 on aggregate
        {4, 1 * 256 + 1, 1 * 256 + 1, true},   // 1-1 twice
        {4, 2 * 256 + 2, 1 * 256 + 1, false},  // aggregate level, more away goals for today's away side
        {4, 2 * 256 + 0, 1 * 256 + 0, false},
    };
    for (const Case& c : cases) EXPECT_EQ(tie_needs_decision(c.tie_kind, c.result, c.first_leg), c.needs) << c.result;
    for (int i = 0; i < 50; ++i) {
        const int s = instant_shoot_out();
        EXPECT_NE(s >> 8, s & 0xFF);
        EXPECT_LT(s >> 8, 6);
        EXPECT_LT(s & 0xFF, 6);
    }
}

TEST_F(DayAdvance, BetsSettleAgainstTheLatestResult) {
    EXPECT_EQ(bet_winnings(1000, 4, RESULT_DRAW), 1500);
    EXPECT_EQ(bet_winnings(1000, 0, RESULT_DEFEAT), 1166);
    EXPECT_EQ(bet_winnings(2'000'000'000, 5, RESULT_WIN), 999'999'999) << "no overflow; held at the cash cap";
    EXPECT_EQ(bet_winnings(300'000'000, 5, RESULT_WIN), 630'000'000);

    ManagerSlot& slot = manager_slots[0];
    slot.bet_stake = 1000;
    slot.bet_odds = 4;
    slot.bet_outcome = RESULT_DRAW;
    clubs[0].last_six[5] = RESULT_DRAW;
    calendar.day = first_day_of(DayType::None, 6);
    set_up_day_fixtures();
    EXPECT_EQ(slot.cash, 10'000 + 1500);
    EXPECT_EQ(slot.bet_outcome, 0);
    ASSERT_EQ(slot.phone_count, 1);
    EXPECT_GE(slot.phone[0].number, PHONE_BET_WON);
    EXPECT_LE(slot.phone[0].number, PHONE_BET_WON + 2);
    EXPECT_EQ(slot.phone[0].parameter, 1500);

    slot.bet_outcome = RESULT_DEFEAT;
    set_up_day_fixtures();
    EXPECT_EQ(slot.cash, 11'500);
    ASSERT_EQ(slot.phone_count, 2);
    EXPECT_GE(slot.phone[1].number, PHONE_BET_LOST_ON_DEFEAT);
    EXPECT_LE(slot.phone[1].number, PHONE_BET_LOST_ON_DEFEAT + 1);
}

TEST_F(DayAdvance, ChairmansMattersCountDownOnSaturdays) {
    ManagerSlot& slot = manager_slots[0];
    slot.chairman_matters[1] = 1;
    slot.matter_countdowns[1] = 2;
    calendar.day = 12;  // a Saturday
    set_up_day_fixtures();
    EXPECT_EQ(slot.matter_countdowns[1], 1);
    EXPECT_EQ(slot.chairman_summons, 0);
    calendar.day = 13;
    set_up_day_fixtures();
    EXPECT_EQ(slot.matter_countdowns[1], 1) << "only on Saturdays";
    calendar.day = 19;
    set_up_day_fixtures();
    EXPECT_EQ(slot.matter_countdowns[1], 0);
    EXPECT_EQ(slot.chairman_summons, 1);
}

TEST_F(DayAdvance, OutOfPositionCostsMoraleButNeverBelowOne) {
    // A born goalkeeper standing in the defence (slot 1).
    Player& p = players()[clubs[0].squad[1]];
    for (auto& k : p.skills) k = 5;
    p.set_skill(SKILL_KEEPING, 95);
    p.set_skill(SKILL_FITNESS, 90);
    const int day = first_day_of(DayType::League);
    calendar.day = day;
    p.morale = 50;
    set_up_day_fixtures();
    EXPECT_EQ(p.position, POSITION_KEEPER);
    EXPECT_EQ(manager_slots[0].natural_position[1], POSITION_KEEPER);
    EXPECT_EQ(p.morale, 49);
    p.morale = 1;
    set_up_day_fixtures();
    EXPECT_EQ(p.morale, 1);
}

TEST_F(DayAdvance, EachFixtureDayRatesPositionsFromTheSkillsOfThatDay) {
    // The same record rated on fixture day after fixture day: each day's
    // position comes from that day's skills and morale, never an earlier day's.
    Player& p = players()[clubs[0].squad[3]];
    const int day = first_day_of(DayType::League);
    calendar.day = day;
    struct Step {
        int keeping, shooting, fitness, morale;
        uint8_t position;
    };
    for (const Step& s : {Step{95, 20, 90, 50, POSITION_KEEPER}, Step{20, 95, 90, 50, POSITION_ATTACKER},
                          Step{95, 20, 90, 50, POSITION_KEEPER}, Step{95, 20, 90, 90, POSITION_KEEPER},
                          Step{20, 95, 30, 90, POSITION_ATTACKER}}) {
        for (auto& k : p.skills) k = 10;
        p.set_skill(SKILL_KEEPING, static_cast<uint8_t>(s.keeping));
        p.set_skill(SKILL_SHOOTING, static_cast<uint8_t>(s.shooting));
        p.set_skill(SKILL_FITNESS, static_cast<uint8_t>(s.fitness));
        p.morale = static_cast<uint8_t>(s.morale);
        set_up_day_fixtures();
        EXPECT_EQ(p.position, s.position) << "keeping " << s.keeping << " shooting " << s.shooting;
    }
}

// Each record's daily position is remembered with the ten skills and the
// morale it was rated from. For each of those bytes in turn, two values of
// that byte alone that rate best at different lines are set on the same
// record on three fixture days (one, the other, the first again): each day's
// position must be the one a copy rated afresh gives, with fitness lowered by
// (10 - morale / 10).
TEST_F(DayAdvance, DailyPositionsFollowEverySkillAndTheMorale) {
    Player& p = players()[clubs[1].squad[2]];
    calendar.day = first_day_of(DayType::League);
    constexpr int MORALE = SKILL_COUNT;  // the byte after the ten skills
    // Every byte at 50, fitness at 90 (at 30 when the morale is the byte, so
    // that its few points of fitness count), one of the line skills at
    // `balance` to bring two lines close, and `byte` at `value`.
    const auto set_bytes = [](Player& q, int byte, int balance_skill, int balance, int value) {
        for (auto& k : q.skills) k = 50;
        q.skills[SKILL_FITNESS - 1] = byte == MORALE ? 30 : 90;
        q.morale = 50;
        q.skills[balance_skill] = static_cast<uint8_t>(balance);
        if (byte == MORALE)
            q.morale = static_cast<uint8_t>(value);
        else
            q.skills[byte] = static_cast<uint8_t>(value);
    };
    const auto fresh_best_line = [](Player copy) {
        const int fitness = copy.skill(SKILL_FITNESS) - (10 - copy.morale / 10);
        copy.set_skill(SKILL_FITNESS, static_cast<uint8_t>(std::clamp(fitness, 0, 255)));
        const LineRatingSet r = line_ratings(copy);  // a copy outside the table: rated afresh
        int best = LINE_GOALKEEPER;
        for (int line = LINE_DEFENDER; line <= LINE_ATTACKER; ++line)
            if (r[static_cast<std::size_t>(line)] > r[static_cast<std::size_t>(best)]) best = line;
        return best;
    };
    for (int byte = 0; byte <= MORALE; ++byte) {
        // Two values of the byte that rate best at different lines.
        Player q = p;
        int balance_skill = 0, balance = 0, other = -1;
        for (int k = SKILL_KEEPING - 1; k < SKILL_SHOOTING && other < 0; ++k) {
            for (int b = 0; b < 100 && other < 0 && k != byte; ++b) {
                set_bytes(q, byte, k, b, 0);
                const int first_line = fresh_best_line(q);
                for (int v = 1; v < 256 && other < 0; ++v) {
                    set_bytes(q, byte, k, b, v);
                    if (fresh_best_line(q) != first_line) {
                        other = v;
                        balance_skill = k;
                        balance = b;
                    }
                }
            }
        }
        ASSERT_GE(other, 0) << "byte " << byte << " alone never moves the best line";
        for (const int v : {0, other, 0}) {
            set_bytes(p, byte, balance_skill, balance, v);
            set_up_day_fixtures();
            EXPECT_EQ(p.position, fresh_best_line(p)) << "byte " << byte << " = " << v;
        }
    }
}

// A slot never filled holds the bytes of a record of zeros: the last record,
// rated here perhaps for the first time with nothing but zeros, still gets
// the line a copy rated afresh gives.
TEST_F(DayAdvance, ARecordOfZerosIsRatedAsAfresh) {
    Player& p = players()[PLAYERS - 1];
    const Player kept = p;
    p.club = -1;  // abroad: rated, in nobody's squad
    for (auto& k : p.skills) k = 0;
    p.morale = 0;
    p.position = POSITION_ATTACKER;
    calendar.day = first_day_of(DayType::League);
    Player copy = p;
    copy.set_skill(SKILL_FITNESS, 0);  // lowered by the morale, held at 0
    const LineRatingSet r = line_ratings(copy);
    int best = LINE_GOALKEEPER;
    for (int line = LINE_DEFENDER; line <= LINE_ATTACKER; ++line)
        if (r[static_cast<std::size_t>(line)] > r[static_cast<std::size_t>(best)]) best = line;
    set_up_day_fixtures();
    EXPECT_EQ(p.position, best);
    p = kept;
}

// The day's sweep rates every record that has a club, from the first real
// player to the table's last record, and leaves alone the records before the
// first real player and the empty ones.
TEST_F(DayAdvance, TheSweepRatesEveryRecordWithAClubAndNoOther) {
    const std::span<Player> table = players();
    const std::vector<Player> kept(table.begin(), table.end());
    struct Case {
        int record;
        int16_t club;
        bool rated;
    };
    const Case cases[] = {{FIRST_REAL_PLAYER - 1, 1, false},
                          {FIRST_REAL_PLAYER, 1, true},
                          {PLAYERS - 3, 0, false},
                          {PLAYERS - 2, 2, true},
                          {PLAYERS - 1, -1, true}};
    for (const Case& c : cases) {
        Player& p = table[static_cast<std::size_t>(c.record)];
        p.club = c.club;
        for (auto& k : p.skills) k = 10;
        p.set_skill(SKILL_KEEPING, 95);  // a keeper, whatever he was
        p.set_skill(SKILL_FITNESS, 90);
        p.morale = 50;
        p.position = POSITION_ATTACKER;
    }
    calendar.day = first_day_of(DayType::League);
    set_up_day_fixtures();
    for (const Case& c : cases)
        EXPECT_EQ(table[static_cast<std::size_t>(c.record)].position, c.rated ? POSITION_KEEPER : POSITION_ATTACKER)
            << "record " << c.record;
    std::copy(kept.begin(), kept.end(), table.begin());
}

// The managers' calendars held before an advance reach no reader: a day
// passed over may leave them to the next day's set-up, but the week's
// training and the day the advance stops on see them built from that day's
// draws. Two advances over a day with nothing on it into a week's turn, from
// the same world but one holding a match on every day of its calendar and
// the other none, end alike.
TEST_F(DayAdvance, CalendarsHeldBeforeAnAdvanceReachNoReader) {
    int week = 7;
    while (week <= SEASON_LAST_DAY && day_type_of(week - 1) != DayType::None) week += 7;
    ASSERT_LE(week, SEASON_LAST_DAY);
    const auto advance_holding = [this, week](int16_t held) {
        SetUp();
        ManagerSlot& slot = manager_slots[0];
        std::fill(std::begin(slot.club_calendar), std::end(slot.club_calendar), held);
        for (auto& row : slot.training_plan)
            for (auto& period : row) period = 1;  // training every period: a match day has none
        calendar.day = week - 2;
        RNG_STATE = 12345;
        advance_calendar(false);
        EXPECT_GE(calendar.day, week) << "the advance ran the week's turn";
        std::vector<uint8_t> bytes(sizeof(ManagerSlot) + players().size_bytes());
        std::memcpy(bytes.data(), &slot, sizeof(ManagerSlot));
        std::memcpy(bytes.data() + sizeof(ManagerSlot), players().data(), players().size_bytes());
        return bytes;
    };
    const std::vector<uint8_t> from_none = advance_holding(static_cast<int16_t>(NO_OPPONENT));
    const std::vector<uint8_t> from_matches = advance_holding(1);
    EXPECT_TRUE(from_none == from_matches);
}

TEST_F(DayAdvance, IgnoredSummonsCostsThirtyAndTheAdjustmentNeverWraps) {
    ManagerSlot& slot = manager_slots[0];
    slot.chairman_summons = 2;
    slot.confidence[0] = 45;
    slot.rating_adjustments[0] = -110;
    apply_ignored_summons_penalty();
    EXPECT_EQ(slot.confidence[0], 15);
    EXPECT_EQ(slot.rating_adjustments[0], INT8_MIN);
    apply_ignored_summons_penalty();
    EXPECT_EQ(slot.confidence[0], 0);
    EXPECT_EQ(slot.rating_adjustments[0], INT8_MIN);
    slot.chairman_summons = 1;
    slot.confidence[0] = 45;
    apply_ignored_summons_penalty();
    EXPECT_EQ(slot.confidence[0], 45) << "a summons not yet ignored costs nothing";
}

}  // namespace
}  // namespace vlm2
