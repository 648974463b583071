// The engine's rules at a stoppage: cards, penalties and their added
// minute, free kicks and their takers, the wall, and the clock and ratings.
#include <gtest/gtest.h>

#include "match/engine/match_clock.h"
#include "match/engine/match_engine.h"
#include "match_fixture.h"

namespace vlm2 {
namespace {

using test::MatchFixture;

// Puts the match into a chosen stoppage by hand and checks what the engine makes of it. Most of
// the foul tests share one pattern: place() and give_ball() set the spot, the fouled and fouling
// players are named, the state is set to PHASE_FOUL, and one step_match_engine() awards the kick,
// chooses its taker and sends players to their targets. Indices 0 to 10 are the home side and 11
// to 21 the away side. The clock tests at the end need no fixture and write only the few global
// fields they use.
class MatchRules : public MatchFixture {};

TEST_F(MatchRules, ASecondBookingSendsThePlayerOffAndTurnsHisCardEntry) {
    match_state.referee = 0;  // the strictest
    MatchPlayer& offender = match_players[14];
    Player& p = *offender.record;
    bool booked_seen = false;
    // A foul need not bring a card, so fouls are repeated until the sending-off; the limit of 500
    // keeps the loop finite.
    for (int k = 0; k < 500 && offender.status != STATUS_OFF; ++k) {
        commit_foul(5, 14, 1);
        // booked_seen keeps these checks to the first booking, as later fouls may leave the
        // offender booked without a new card.
        if (offender.status == STATUS_BOOKED && !booked_seen) {
            booked_seen = true;
            EXPECT_EQ(match_state.card_count[1], 1);
            EXPECT_EQ(match_state.card_list[1][0].card, CARD_BOOKING);
            EXPECT_EQ(match_state.bookings[1], 1);
            EXPECT_EQ(p.yellow_cards[STAT_TOTAL], 1);
        }
        match_players[5].action = ACTION_NONE;
    }
    ASSERT_TRUE(booked_seen);
    ASSERT_EQ(offender.status, STATUS_OFF);
    EXPECT_EQ(match_state.card, CARD_SENDING_OFF);
    // Two cards, one entry: the sending-off overwrites the booking at index 0. The booking is also
    // taken back from the side's count and the player's record, so both fall from 1 to 0.
    EXPECT_EQ(match_state.card_count[1], 1);
    EXPECT_EQ(match_state.card_list[1][0].player, offender.player);
    EXPECT_EQ(match_state.card_list[1][0].card, CARD_SENDING_OFF);
    EXPECT_EQ(match_state.bookings[1], 0);
    EXPECT_EQ(match_state.sendings_off[1], 1);
    EXPECT_EQ(p.yellow_cards[STAT_TOTAL], 0);
    EXPECT_EQ(p.red_cards[STAT_TOTAL], 1);
    EXPECT_GE(p.matches_banned, 2);
    EXPECT_EQ(offender.target_x, OFF_PITCH_X);
    EXPECT_EQ(offender.target_y, OFF_PITCH_Y);
}

TEST_F(MatchRules, APenaltyAddsAMinuteAndIsListed) {
    match_state.minute = 47;
    match_state.added_minutes = 2;
    // Inside the right-hand area, which starts at x = 522, so the foul must become a penalty.
    place(9, 590, 200);
    give_ball(9);
    match_state.fouled_player = 9;
    match_state.fouling_player = 13;
    match_state.state = PHASE_FOUL;
    step_match_engine();
    EXPECT_EQ(match_state.added_minutes, 3);
    EXPECT_EQ(match_state.penalty, 1);
    EXPECT_EQ(match_state.penalties[0], 1);
    EXPECT_EQ(match_ball.x, PENALTY_SPOT_RIGHT_X);
    EXPECT_EQ(match_ball.y, CENTRE_Y);
    ASSERT_EQ(match_state.penalty_count, 1);
    const PenaltyEntry& e = match_state.penalty_list[0];
    EXPECT_EQ(e.taker, match_players[match_ball.holder].player);
    EXPECT_EQ(e.minute, 47);
    EXPECT_EQ(e.scored, 0);
    EXPECT_EQ(e.offender, match_players[13].player);
    EXPECT_EQ(match_state.state, PHASE_AFTER_FOUL);
    EXPECT_EQ(match_players[11].target_x, PITCH_LENGTH - 4);
}

TEST_F(MatchRules, FreeKickTakers) {
    struct Case {
        int x, y, taker_slot_low, taker_slot_high;
    };
    // Home attacks x = 640 with four defenders and four midfielders.
    const Case cases[] = {
        {60, 40, 0, 0},   // within 100 of its own goal line: the goalkeeper
        {99, 360, 0, 0},  //
        {250, 40, 5, 8},  // own half: a midfielder
        {400, 40, 1, 4},  // opponents' half: a defender
    };
    for (const Case& c : cases) {
        place(3, c.x, c.y);
        give_ball(3);
        match_state.fouled_player = 3;
        match_state.fouling_player = 16;
        match_state.state = PHASE_FOUL;
        match_state.offside_restart = 0;
        step_match_engine();
        const int taker = match_ball.holder;
        EXPECT_GE(taker, c.taker_slot_low) << c.x;
        EXPECT_LE(taker, c.taker_slot_high) << c.x;
        EXPECT_EQ(match_state.penalty, 0);
        EXPECT_EQ(match_state.direct_free_kick, 1);
    }
}

TEST_F(MatchRules, AWallNearTheGoalLineStaysOnThePitch) {
    // From x = 630 a wall 60 units nearer the goal would stand at 690, beyond the line at 640. The
    // y values keep clear of the middle, where a foul so close would be a penalty.
    for (int y : {30, 60, 340, 370}) {
        place(9, 630, y);
        give_ball(9);
        match_state.fouled_player = 9;
        match_state.fouling_player = 14;
        match_state.state = PHASE_FOUL;
        step_match_engine();
        for (int s = 7; s <= 10; ++s) {
            const MatchPlayer& w = match_players[TEAM_PLAYERS + s];
            EXPECT_TRUE(w.target_x >= 0 && w.target_x <= PITCH_LENGTH && w.target_y >= 0 && w.target_y <= PITCH_WIDTH)
                << y << " slot " << s << " at " << w.target_x << "," << w.target_y;
        }
    }
}

TEST_F(MatchRules, AWallStandsFromX427AtTheRightGoalAndUpToX212AtTheLeft) {
    // The home side attacks x = 640, the away side x = 0. A foul on the
    // goal's centre line: a wall stands in one line 60 units towards the goal.
    struct Case {
        int fouled, offender, ball_x;
        bool wall;
    };
    // Both limits are tested one unit each side. They are not mirror images: 427 is 213 units from
    // x = 640, while 212 is the furthest that still counts from x = 0.
    const Case cases[] = {{9, 14, 427, true}, {9, 14, 426, false}, {11 + 9, 3, 212, true}, {11 + 9, 3, 213, false}};
    // A step changes targets, state and ball, so each case starts again from this copy of all
    // three.
    const MatchState state = match_state;
    const auto players = match_players;
    const MatchPlayer ball = match_ball;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ball x " << c.ball_x);
        match_state = state;
        match_players = players;
        match_ball = ball;
        place(c.fouled, c.ball_x, 200);
        give_ball(c.fouled);
        // Set after give_ball(), so the ball is on the tested x to the unit; one unit decides
        // whether there is a wall.
        match_ball.x = static_cast<int16_t>(c.ball_x);
        match_ball.y = 200;
        match_state.fouled_player = c.fouled;
        match_state.fouling_player = c.offender;
        match_state.state = PHASE_FOUL;
        step_match_engine();
        ASSERT_EQ(match_state.penalty, 0);
        const int defence = c.fouled < 11 ? 1 : 0;
        // For the ball at 427 the wall is at 487, for 212 at 152. All four of slots 7 to 10 must
        // have that target, or none.
        const int wall_x = c.ball_x + (defence == 1 ? 60 : -60);
        int in_wall = 0;
        for (int s = 7; s <= 10; ++s) in_wall += match_players[first_index(defence) + s].target_x == wall_x;
        EXPECT_EQ(in_wall, c.wall ? 4 : 0);
    }
}

TEST_F(MatchRules, TheWalkOnWaitsForTheKickOffHoweverLongThePanelWaits) {
    start_match(MatchSetup{0, 1, PITCH_GOOD, 8});
    start_period(0);
    // Half a minute and more before Kick Off is pressed: nobody walks on yet.
    for (int k = 0; k < 3 * PERIOD_START_COUNTDOWN; ++k) run_engine_step();
    EXPECT_EQ(match_state.restart_countdown, PERIOD_START_COUNTDOWN);
    give_kick_off();
    int steps = 0;
    while (match_state.restart_countdown > 0 && steps < PERIOD_START_COUNTDOWN) {
        run_engine_step();
        ++steps;
    }
    // Fewer steps than the full countdown, because give_kick_off() takes
    // KICK_OFF_SHORTENS_COUNTDOWN off it.
    EXPECT_EQ(steps, PERIOD_START_COUNTDOWN - KICK_OFF_SHORTENS_COUNTDOWN);
    // By the time play starts everybody has walked on to his place.
    for (int i = 0; i < MATCH_PLAYERS; ++i) {
        const MatchPlayer& p = match_players[i];
        EXPECT_LT(p.y, PITCH_WIDTH) << i;
        EXPECT_TRUE(points_close(p.x, p.y, p.target_x, p.target_y, 4)) << i << " at " << p.x << "," << p.y;
    }
}

TEST_F(MatchRules, AFreeKickLateInThePeriodAddsTime) {
    match_state.minute = 44;
    match_state.added_minutes = 0;
    place(3, 300, 40);
    give_ball(3);
    match_state.fouled_player = 3;
    match_state.fouling_player = 16;
    match_state.state = PHASE_FOUL;
    step_match_engine();
    EXPECT_GE(match_state.added_minutes, 1);
    EXPECT_LE(match_state.added_minutes, 2);
}

TEST(MatchClock, RatingsStayWithinOneAndOneHundred) {
    struct Case {
        int start, change, result;
    };
    // 98 + 5 = 103 is held at 100, and 2 - 5 = -3 is held at 1 instead of wrapping round in the
    // unsigned byte.
    const Case cases[] = {{98, 5, 100}, {2, -5, 1}, {45, 3, 48}, {1, -6, 1}, {100, 1, 100}};
    for (const Case& c : cases) {
        match_state.ratings[3] = static_cast<uint8_t>(c.start);
        adjust_rating(3, c.change);
        EXPECT_EQ(match_state.ratings[3], c.result) << c.start << " " << c.change;
    }
}

TEST(MatchClock, SixtyStepsAreAMinute) {
    match_state.minute = 10;
    // The first call gives 59 and leaves the minute alone; the second reaches 60, which becomes
    // minute 11 with 0 steps.
    match_state.minute_steps = 58;
    advance_match_clock();
    EXPECT_EQ(match_state.minute, 10);
    advance_match_clock();
    EXPECT_EQ(match_state.minute, 11);
    EXPECT_EQ(match_state.minute_steps, 0);
}

}  // namespace
}  // namespace vlm2
