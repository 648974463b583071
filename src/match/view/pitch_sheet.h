// The match sheet "pitch.spr": its 17 sprite groups (frame size, count,
// hot spot) and the frame numbers the viewer draws. The program builds its
// sprite headers from this table and the data kit draws the sheet to it, so
// the frames and their sizes always agree.
#pragma once

#include <array>
#include <cstdint>

#include "setup/media_files.h"

namespace vlm2 {

struct PitchSheetGroup {
    int16_t width;
    int16_t height;
    int16_t frames;
    int16_t hot_x;  // the frame's point: feet for figures, top-left for the rest
    int16_t hot_y;
};

inline constexpr std::array<PitchSheetGroup, 17> PITCH_SHEET{{
    {16, 28, 112, 8, 27},  // 0..111 outfield players walking: home 0..55, away 56..111 (8 directions x 7)
    {16, 28, 56, 8, 27},   // 112..167 goalkeepers walking
    {16, 28, 56, 8, 27},   // 168..223 officials walking and running
    {16, 28, 32, 8, 27},   // 224..255 linesmen running along their lines
    {20, 28, 80, 10, 27},  // 256..335 outfield kicks: home 256..295, away 296..335 (8 x 5)
    {20, 28, 10, 10, 27},  // 336..345 goalkeeper kicks (facing right, facing left; 5 each)
    {20, 28, 24, 10, 27},  // 346..369 the referee signalling (8 x 3)
    {28, 28, 64, 14, 27},  // 370..433 falls: home 370..401, away 402..433 (8 x 4)
    {32, 40, 24, 16, 31},  // 434..457 dives: up, down (left half); up, down (right half), 6 each
    {28, 28, 80, 14, 27},  // 458..537 sliding tackles: home 458..497, away 498..537 (8 x 5)
    {16, 32, 24, 8, 31},   // 538..561 throws: home bottom, home top, away bottom, away top (6 each)
    {14, 14, 2, 0, 0},     // 562 ball, 563 its shadow
    {23, 23, 1, 0, 0},     // 564 the selected-player marker
    {1, 1, 5, 0, 0},       // 565..569 spare (blank)
    {96, 96, 5, 0, 0},     // 570..574 close-ups: goal, foul, injury, yellow card, red card
    {18, 18, 13, 0, 0},    // 575..587 replay icons 575..581, 582 blank, lit icons 583..587
    {16, 16, 3, 0, 0},     // 588..590 result icons: goal, injury, card
}};

inline constexpr int PITCH_SHEET_FRAMES = [] {
    int n = 0;
    for (const PitchSheetGroup& g : PITCH_SHEET) n += g.frames;
    return n;
}();
static_assert([] {
    int32_t n = 0;
    for (const PitchSheetGroup& g : PITCH_SHEET) n += int32_t{g.width} * g.height * g.frames;
    return n;
}() == PITCH_SHEET_BYTES);

// Frame numbers (direction d = facing / 7, animation frame f).
inline constexpr int FRAME_HOME_WALK = 0;  // + d x 7 + f
inline constexpr int FRAME_AWAY_WALK = 56;
inline constexpr int FRAME_KEEPER_WALK = 112;
inline constexpr int FRAME_OFFICIAL_WALK = 168;
inline constexpr int FRAME_LINESMAN_LINE = 224;  // by facing value, below
inline constexpr std::array<int, 6> LINESMAN_LINE_FRAMES = {236, 251, 241, 246, 224, 230};
inline constexpr int FRAME_KICK = 256;            // + d x 5 + f, away + 40
inline constexpr int FRAME_KEEPER_KICK = 336;     // + (d / 4) x 5 + f
inline constexpr int FRAME_REFEREE_SIGNAL = 346;  // + d x 3 + f
inline constexpr int FRAME_FALL = 370;            // + d x 4 + f, away + 32
inline constexpr int FRAME_DIVE_UP = 434;         // + f, + 12 in the right half
inline constexpr int FRAME_DIVE_DOWN = 440;
inline constexpr int FRAME_SLIDE = 458;         // + d x 5 + f, away + 40
inline constexpr int FRAME_THROW_BOTTOM = 538;  // + f, away + 12
inline constexpr int FRAME_THROW_TOP = 544;
inline constexpr int FRAME_BALL = 562;
inline constexpr int FRAME_SHADOW = 563;
inline constexpr int FRAME_MARKER = 564;
inline constexpr int FRAME_CLOSEUP_GOAL = 570;
inline constexpr int FRAME_CLOSEUP_FOUL = 571;
inline constexpr int FRAME_CLOSEUP_INJURY = 572;
inline constexpr int FRAME_CLOSEUP_YELLOW = 573;
inline constexpr int FRAME_CLOSEUP_RED = 574;
inline constexpr int FRAME_REPLAY_ICONS = 575;  // go to start, fast rewind, back, pause, play, fast forward, go to end
inline constexpr int FRAME_LIT_FAST_REWIND = 583;
inline constexpr int FRAME_LIT_BACKWARDS = 584;
inline constexpr int FRAME_LIT_PAUSE = 585;
inline constexpr int FRAME_LIT_PLAY = 586;
inline constexpr int FRAME_LIT_FAST_FORWARD = 587;
inline constexpr int FRAME_RESULT_GOAL = 588;
inline constexpr int FRAME_RESULT_INJURY = 589;
inline constexpr int FRAME_RESULT_CARD = 590;

// The palette entries the kits are written into: shirts and shorts of each side.
inline constexpr int KIT_HOME_FIRST = 96;
inline constexpr int KIT_HOME_SECOND = 100;
inline constexpr int KIT_AWAY_FIRST = 104;
inline constexpr int KIT_AWAY_SECOND = 108;
// The team bar's fills, written with each side's first kit colour.
inline constexpr int TEAM_BAR_HOME_COLOUR = 224;
inline constexpr int TEAM_BAR_AWAY_COLOUR = 232;

}  // namespace vlm2
