// The three short interruptions of the match view: the action replay of
// the last 300 engine steps with its control bar, the flashing "GOAL!"
// banner, and the still close-ups over the pitch after fouls, injuries and
// cards; and the small framed icons of the "Final Result" box.
#pragma once

#include <array>
#include <cstdint>

#include "common/packed.h"

namespace vlm2 {

// One engine step's picture of every moving object.
#pragma pack(push, 1)
struct ReplayFrame {
    std::array<int16_t, 22> player_x;
    std::array<int16_t, 22> player_y;
    std::array<uint8_t, 22> player_frame;
    std::array<uint8_t, 22> player_facing;
    std::array<uint8_t, 22> player_action;
    int16_t ball_x, ball_y;
    int16_t referee_x, referee_y;
    uint8_t referee_frame, referee_facing, referee_action;
    std::array<int16_t, 2> linesman_x;
    std::array<int16_t, 2> linesman_y;
    std::array<uint8_t, 2> linesman_frame;
    std::array<uint8_t, 2> linesman_facing;
    std::array<uint8_t, 2> linesman_action;
    uint8_t officials_display;  // the linesmen drawn with the officials' running frames
    int16_t ball_holder, ball_last_holder;
    uint8_t ball_height;
    uint8_t ball_mode;
    uint8_t ball_hidden;  // the ball in a thrower's hands
};
#pragma pack(pop)
static_assert(sizeof(ReplayFrame) == 187);

inline constexpr int REPLAY_FRAMES = 300;

// The ring of the last 300 engine steps. It has room of its own rather
// than the end of the shared work buffer, where the message reader keeps
// its areas, so a message shown during a match never overwrites frames.
struct ReplayRing {
    std::array<ReplayFrame, REPLAY_FRAMES> frames;
    int write_index;   // the next frame written; the oldest frame
    uint8_t not_full;  // set at the start of a match and after a bench visit
};
extern ReplayRing replay_ring;

// Empties the ring (the start of a match, a bench visit).
void clear_replay();
// Stores the current picture of every moving object and advances.
void record_replay_frame();
// Puts frame k of the ring back into the moving objects.
void restore_replay_frame(int k);
// The replay screen; returns at once while the ring is not yet full. It
// changes no match state: the objects are as they were when it began.
void run_replay();

// Replay positions and modes.
enum ReplayMode : int {
    REPLAY_PAUSE = 0,
    REPLAY_PLAY = 1,
    REPLAY_BACKWARDS = -1,
    REPLAY_FAST = 6,
    REPLAY_FAST_BACK = -6
};
// One tick of the replay position: moves p by the mode and pauses at either end.
void step_replay_position(int& p, int& mode);

// The goal banner for the goal just scored by `shooter` (engine index); "R"
// or a click on its replay spot sets match_state.replay_requested.
void show_goal_banner(int shooter);
// A close-up picture at (x, y) until a key, a click or the time-out
// (shorter at higher speeds); the pending close-up is cleared.
void show_event_closeup(int picture, int x, int y);
inline constexpr int CLOSEUP_X = 272, CLOSEUP_Y = 102;
// A framed icon of the "Final Result" box at x 314 (a frame of pitch.spr).
void draw_result_icon(int sprite, int y);

}  // namespace vlm2
