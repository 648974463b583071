// The match's globals and moving objects.
#include "match/engine/match_state.h"

namespace vlm2 {

// Keeps the one shared set of match objects that the engine reads and changes in place, and
// returns it to a known start for a new match. The reset first zeroes the globals and the players,
// then writes the fields whose empty value is not zero, such as indices where 0 would name a real
// player. The ball is not zeroed, so its two holder fields are cleared by hand.
MatchState match_state{};
std::array<MatchPlayer, MATCH_PLAYERS> match_players{};
MatchPlayer match_ball{};
MatchPlayer match_referee{};
std::array<MatchPlayer, 2> match_linesmen{};

void reset_match_state() {
    match_state = MatchState{};
    match_players = {};
    MatchState& m = match_state;
    m.home_club = m.away_club = -1;
    m.starting_players.fill(-1);
    for (auto& side : m.bench) side = {11, 12, 13};
    for (auto& side : m.goal_list) side.fill(GoalEntry{-1, 0, -1});
    for (auto& side : m.card_list) side.fill(CardEntry{-1, CARD_NONE});
    for (auto& side : m.injury_list) side.fill(InjuryEntry{-1, 0});
    // The eleven of each side start at 45; a substitute has no rating until
    // he comes on (0 reads as "did not take part").
    for (int i = 0; i < MATCH_RATINGS; ++i) m.ratings[i] = i < MATCH_PLAYERS ? START_RATING : 0;
    m.last_passer = m.last_shooter = -1;
    m.fouled_player = m.fouling_player = -1;
    m.closing_player = -1;
    m.selected_player = -1;
    m.state = PHASE_KICK_OFF;
    m.restart_aim_x = CENTRE_X;
    m.restart_aim_y = CENTRE_Y;
    m.direction = {ATTACKS_RIGHT, ATTACKS_LEFT};
    m.steps_per_frame = 1;
    for (int i = 0; i < MATCH_PLAYERS; ++i) {
        match_players[i].player = -1;
        // Shirts run from 1 to 11 on each side: index 10 gets 11, and index 11, the away keeper,
        // gets 1 again.
        match_players[i].shirt = static_cast<int16_t>(i % TEAM_PLAYERS + 1);
    }
    match_ball.holder = -1;
    match_ball.last_holder = -1;
    m.shape_key = -1;
    m.shown_holder = -1;
    m.set_piece_taker = -1;
    m.penalty_list.fill(PenaltyEntry{-1, 0, 0, -1, -1});
    m.substitution_list.fill(SubstitutionEntry{-1, -1, 0, 0});
    m.injury_pairs.fill(InjuryPair{-1, -1});
    m.injured_waiting = {-1, -1};
    m.pending_closeup = -1;
    m.team_talk_instructions = 1;
}

}  // namespace vlm2
