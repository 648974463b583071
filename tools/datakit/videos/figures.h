// The people and things of the game's videos, drawn on the data kit's canvas
// in the colours of the interface block (the same in every palette): a
// standing, running or cheering figure in kit or suit, a seated player, the
// cup, a carried box of belongings, camera flashes and falling streamers.
#pragma once

#include <cstdint>
#include <vector>

#include "canvas.h"

namespace vlm2::videos {

// What a figure wears: shirt (light and shaded side), shorts or trousers,
// socks, boots or shoes, hair.
struct Outfit {
    std::uint8_t shirt, shirt_dark, shorts, socks, boots, hair;
    bool suit = false;  // long trousers in the shorts colour, a white collar and a tie
    std::uint8_t tie = 0;
};

// A figure standing on the ground at (x, y), `height` pixels tall.
// `stride` is the running phase in radians (its swing scaled by `run`, 0 to
// stand), `arms` 0 hanging .. 1 raised overhead, `facing` +1 right or -1 left
// (a little turned, as the legs and arms lead that way).
struct Pose {
    double stride = 0;
    double run = 0;
    double arms = 0;
    int facing = 1;
    double lean = 0;        // the upper body's lean forward, in body heights
    bool carrying = false;  // both forearms held out in front at the waist
    double point = 0;       // 0..1: the right arm raised straight out ahead, pointing
};

// The points a drawer may need afterwards (to place a carried box or the cup).
struct Joints {
    int hand_left_x, hand_left_y, hand_right_x, hand_right_y;
    int waist_x, waist_y, head_x, head_y, head_r;
};

Joints draw_figure(media::Canvas& c, int x, int y, int height, const Outfit& o, const Pose& p);

// A player sitting on the grass with his knees drawn up, facing right,
// head bowed onto his arms; `breath` 0..1 lifts his shoulders a pixel.
void draw_seated_player(media::Canvas& c, int x, int y, int height, const Outfit& o, double breath);

// The cup, `height` pixels from the foot of its plinth at (x, y) to its rim;
// `glint` 0..1 moves a highlight across the bowl.
void draw_cup(media::Canvas& c, int x, int y, int height, double glint);

// A cardboard box of belongings held at (x, y) (the middle of its top edge):
// a desk lamp, a plant and a framed picture stick out of it.
void draw_box_of_things(media::Canvas& c, int x, int y, int width);

// A camera flash: a white burst with four short rays, `size` 1..3.
void draw_flash(media::Canvas& c, int x, int y, int size);

// Falling streamers and paper: positions advanced frame by frame.
struct Confetti {
    struct Bit {
        int x16, y16, vx16, vy16;  // sixteenths of a pixel
        std::uint8_t colour;
        int phase;
    };
    std::vector<Bit> bits;
    Confetti(int count, int width, int height, std::uint32_t seed);
    void step(int width, int height);
    void draw(media::Canvas& c) const;
};

}  // namespace vlm2::videos
