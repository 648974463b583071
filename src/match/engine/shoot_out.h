// The penalty shoot-out after extra time: the players' places, the takers'
// order and marks, each kick played by the engine from the spot, and the
// rounds with sudden death from the fifth on.
#pragma once

#include <array>
#include <cstdint>

#include "match/engine/match_state.h"

namespace vlm2 {

inline constexpr int SHOOT_OUT_ROUNDS = 5;
inline constexpr int FIRST_KICK_WAIT = 450;
inline constexpr int LATER_KICK_WAIT = 250;
// A kick that neither scores nor ends within this many steps counts as missed.
inline constexpr int KICK_STEP_LIMIT = 3000;

// True once the shoot-out is over after `rounds` complete rounds: only from
// the fifth round on, as soon as the scores differ.
bool shoot_out_decided(int rounds, int home_goals, int away_goals);

// Which of a side's eleven have taken a kick. A player who has kicked, or
// who was sent off, cannot kick again until all have kicked; then the marks
// clear, except the sent-off players'.
struct ShootOutMarks {
    std::array<bool, TEAM_PLAYERS> marked{};
    // Marks the sent-off (and absent) players of `side`.
    void mark_unavailable(int side);
    // True when the slot may be chosen now.
    bool may_kick(int side, int slot) const;
    // Marks the slot as having kicked; clears the marks once all have.
    void kicked(int side, int slot);
};

// The computer side's next taker: from `after` - 1 down to the goalkeeper
// and round again from slot 10, skipping those who may not kick. -1 when
// nobody may.
int next_computer_taker(int side, int after, const ShootOutMarks& marks);

// One kick of the shoot-out by the engine index `taker`: the players to
// their places, the ball on the spot, then engine step by engine step the
// walk, the kick and the save or the miss.
class ShootOutKick {
public:
    // Sets the kick up; the taker may shoot once `wait` engine steps of
    // walking to the places have passed and he stands at the ball.
    ShootOutKick(int taker, int wait);
    // One engine step; true once the kick is over (then scored() tells how).
    bool step();
    bool scored() const { return scored_; }

private:
    int taker_, keeper_;
    int steps_ = 0;
    bool done_ = false, scored_ = false;
};

// How the kicks reach the screen. The base plays each kick's engine steps
// at once and shows nothing (a match played through headless); the watched
// match shows every kick frame by frame.
class ShootOutFrames {
public:
    virtual ~ShootOutFrames() = default;
    // Runs `kick.step()` until the kick is over.
    virtual void play_kick(ShootOutKick& kick) {
        while (!kick.step()) {
        }
    }
    // After a kick: a goal, whose banner has been shown, or a miss.
    virtual void after_kick(bool scored) { (void)scored; }
};

// Plays the whole shoot-out with the engine: the places, then rounds of a
// home and an away kick until decided, each kick through `frames` (the
// base's at once when none is given). A human side's taker (a side with a
// manager slot) is asked of the match presentation; the computer order
// stands in when it gives none. Leaves the scores in
// match_state.shoot_out_goals and returns home x 256 + away.
int play_shoot_out(ShootOutFrames& frames);
int play_shoot_out();

// One kick played at once, after `wait` engine steps of walking to the
// places. True when it went in.
bool play_shoot_out_kick(int taker, int wait);

}  // namespace vlm2
