// Match form and the injury test after a foul.
#include "match/engine/player_form.h"

#include <gtest/gtest.h>

#include "match_fixture.h"

namespace vlm2 {
namespace {

using test::MatchFixture;

class PlayerForm : public MatchFixture {};

TEST_F(PlayerForm, FormIsKeptWithinTenAndOneHundredAndTen) {
    // Slots 4 and 5 get opposite extremes, so one update call reaches both limits: form stops at
    // 110 for the first and at 10 for the second.
    Player& strong = *match_players[4].record;
    strong.set_skill(SKILL_FITNESS, 100);
    strong.morale = 100;
    strong.performance[STAT_TOTAL] = 255;
    strong.set_skill(SKILL_PACE, 99);
    Player& weak = *match_players[5].record;
    weak.set_skill(SKILL_FITNESS, 1);
    weak.morale = 1;
    weak.performance[STAT_TOTAL] = 0;
    weak.available = 0;
    update_player_match_form();
    EXPECT_EQ(match_players[4].form, 110);
    EXPECT_EQ(match_players[4].speed, 10);
    EXPECT_EQ(match_players[4].base_speed, 10);
    EXPECT_EQ(match_players[5].form, 10);
    EXPECT_GE(match_players[5].speed, 3);
}

TEST_F(PlayerForm, AFormUpdateLetsThePanelsSelectedPlayerGo) {
    // A real slot number is set first, so the -1 found afterwards can only come from the update.
    match_state.selected_player = 7;
    match_state.minute = 50;
    update_player_match_form();
    EXPECT_EQ(match_state.selected_player, -1);
}

TEST_F(PlayerForm, LateInTheMatchATiredPlayerLosesForm) {
    Player& p = *match_players[6].record;
    p.set_skill(SKILL_STAMINA, 40);
    p.set_skill(SKILL_FITNESS, 80);
    match_state.minute = 30;
    update_player_match_form();
    // The second update overwrites form in place, so the early value is copied before the minute
    // moves on to 80.
    const int early = match_players[6].form;
    match_state.minute = 80;
    match_state.ratings[6] = 60;  // no performance term
    update_player_match_form();
    EXPECT_LT(match_players[6].form, early);
}

TEST_F(PlayerForm, FullFitnessOnAGoodPitchIsHurtOnlyWhenTheDrawIsBelowThirty) {
    int hurt = 0, spared = 0;
    for (int32_t seed = 1; seed <= 300; ++seed) {
        Player& victim = *match_players[16].record;
        victim.set_skill(SKILL_FITNESS, 100);
        // An injury changes the record, so fitness and availability are put back before the next
        // seed.
        victim.available = 1;
        RNG_STATE = seed * 7919;
        // The draw is looked at first and the seed then set again, so injure_player starts from
        // the same generator state. A draw of 29 must hurt him, a draw of 30 must not.
        const int draw = random_below(175);
        RNG_STATE = seed * 7919;
        const int result = injure_player(3, 16);
        EXPECT_EQ(result, draw < 30 ? 1 : 0) << seed;
        (result ? hurt : spared) += 1;
    }
    // Both outcomes must occur, or the comparison in the loop would have tested one side of the
    // limit only.
    EXPECT_GT(hurt, 0);
    EXPECT_GT(spared, 0);
}

TEST_F(PlayerForm, AnInjuredPlayerIsListedOnceAndASubstituteIsAskedFor) {
    Player& victim = *match_players[17].record;
    int injuries = 0;
    // The loop ends right after the second injury, so the last call is one that hurt him and
    // available still shows it below. The largest seed, 2000 * 104729 = 209458000, fits in an
    // int32_t.
    for (int32_t seed = 1; seed <= 2000 && injuries < 2; ++seed) {
        victim.set_skill(SKILL_FITNESS, 20);  // any knock leaves him below 30
        victim.available = 1;
        RNG_STATE = seed * 104729;
        if (injure_player(2, 17) == 1) ++injuries;
    }
    ASSERT_EQ(injuries, 2);
    // He was hurt twice: the injury list holds him once, while the pairs with the tackler count
    // both events.
    EXPECT_EQ(match_state.injury_count[1], 1);
    EXPECT_EQ(match_state.injury_list[1][0].player, match_players[17].player);
    EXPECT_EQ(match_state.injury_pair_count, 2);
    EXPECT_EQ(match_state.injury_pairs[0].tackler, 2);
    EXPECT_EQ(match_state.substitution_needed, 1);
    EXPECT_EQ(match_state.substitution_side, 1);
    EXPECT_EQ(match_state.bench_request[1], 1);  // a computer club brings his substitute on
    EXPECT_EQ(match_state.injured_waiting[1], 17);
    EXPECT_EQ(victim.available, 0);
}

TEST_F(PlayerForm, TheHiddenKeyWithNobodySelectedDoesNothing) {
    match_state.selected_player = -1;
    // An unchanged generator state shows that the call returned before drawing a number.
    const int32_t before = RNG_STATE;
    EXPECT_EQ(injure_player(-1, 5), 0);
    EXPECT_EQ(RNG_STATE, before);
    EXPECT_EQ(match_state.injury_pair_count, 0);
}

TEST(InjuryOdds, ThresholdAndExtraRangeByPitch) {
    const InjuryOdds expected[] = {{30, 0}, {35, 10}, {45, 20}, {35, 5}, {37, 10}};
    for (int c = 0; c < 5; ++c) {
        EXPECT_EQ(injury_odds(c).threshold, expected[c].threshold) << c;
        EXPECT_EQ(injury_odds(c).extra, expected[c].extra) << c;
    }
}

}  // namespace
}  // namespace vlm2
