// The match engine: one engine step of the state machine (kick-off, open
// play by the ball's mode, fouls and cards, every restart, free kicks and
// penalties, goals), the whole engine step a frame runs, and the set-up of
// a match and of its periods from the two clubs' line-ups. The match-day
// driver and the viewer call these once per frame; a headless run plays
// them in a loop.
#pragma once

#include <cstdint>

namespace vlm2 {

inline constexpr int PERIOD_START_COUNTDOWN = 400;
inline constexpr int KICK_OFF_SHORTENS_COUNTDOWN = 150;
inline constexpr int FOUL_PAUSE_STEPS = 51;
// Frames the panel shows an event (a foul, an injury, a card).
inline constexpr int EVENT_FRAMES = 150;
inline constexpr int FALLEN_SAFETY_STEPS = 1000;
inline constexpr int SET_PIECE_CHASE = 10000;

// The state machine of one engine step.
void step_match_engine();
// The foul of a challenge: the holder `victim` brought down by `offender`;
// `bonus` is the challenge's foul bonus (1, or 0).
void commit_foul(int victim, int offender, int bonus);
// A card for the player at the engine index: a booking, or for one already
// booked the sending-off; the records, the card lists and the panel's event
// card follow. The card given (CardKind), CARD_NONE when he has none to take.
int caution_player(int offender);
void release_closing_player();

// The engine step of one frame: the countdowns, team shape, the clock, the
// state machine, then the ball, the officials, the players' decisions and
// their movement.
void run_engine_step();
// True while movement stands still after a foul.
bool foul_pause_holds();

// Who plays: the clubs, today's pitch condition (0-4) and referee row.
struct MatchSetup {
    int home_club;
    int away_club;
    int pitch_condition;
    int referee;
};

// A new match: the clubs' squad slots 0-10 into the match players (each an
// appearance), form and speed, the attacking directions, the formations and
// the first kick-off side. The match then awaits its kick-off.
void start_match(const MatchSetup& setup);
// The panel's Kick Off: the countdown shortened, the whistle (not for
// "Setup"), and at the first kick-off the human sides' instructions and
// marking choices copied into their players unless "None" was chosen.
void give_kick_off(bool whistle = true);
// Cancel or Instant after the line-ups: each starting player's appearance
// taken back (total and today's column), and the games-clause countdowns
// the start lowered raised again.
void take_back_appearances();
// A period's set-up: the ball on the centre spot, the sides in their
// kick-off places, the kick-off taker behind the ball.
void start_period(int period);
// True once the period's minute has reached its end plus its added minutes.
bool period_over();
// The whistle: the half-time score kept, the directions swapped, the next
// kick-off side.
void end_period();
// Plays the two periods of a match headless (the engine steps of every
// frame); at most `step_limit` steps a period. False when a period did not
// end within the limit.
bool play_match_periods(int64_t step_limit);

}  // namespace vlm2
