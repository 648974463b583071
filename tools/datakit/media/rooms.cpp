// The room pictures and room sheets. Every room is drawn whole from a state
// of its animated objects; the sheets crop the animation frames out of the
// same drawing at the positions of the shared scripts.
#include "rooms.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "ground_art.h"
#include "palettes.h"
#include "shell/toolkit/room_art.h"
#include "sprites.h"
#include "title_picture.h"

namespace vlm2::media {

using namespace col;

namespace {

// ---------------------------------------------------------------- helpers

std::uint8_t shade(int ramp, int s) { return col::ramp(ramp, std::clamp(s, 0, 15)); }

// A vertical run from shade `top` to shade `bottom` of a ramp, dithered.
void gradient(Canvas& c, int x1, int y1, int x2, int y2, int ramp_index, int top, int bottom) {
    const int h = std::max(1, y2 - y1);
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) {
            const int t16 = (top * 16) + ((bottom - top) * 16) * (y - y1) / h;
            const int base = t16 >> 4, frac = t16 & 15;
            c.put(x, y, shade(ramp_index, base + (dither_on(x, y, frac) ? 1 : 0)));
        }
}

// Planks running across, with a grain from a repeatable noise.
void wood(Canvas& c, int x1, int y1, int x2, int y2, int ramp_index, int base, int plank, std::uint32_t seed) {
    Lcg rnd(seed);
    for (int y = y1; y <= y2; ++y) {
        const int row = (y - y1) / plank;
        const int offset = static_cast<int>((row * 7919u) % 97u);
        for (int x = x1; x <= x2; ++x) {
            int s = base + ((x + offset) / 23 % 2);
            if ((y - y1) % plank == 0) s = base - 3;
            if (rnd.below(9) == 0) s -= 1;
            if (((x + offset) * 3 + y * 5) % 41 == 0) s -= 1;
            c.put(x, y, shade(ramp_index, s));
        }
    }
}

// Square tiles with grout lines.
void tiles(Canvas& c, int x1, int y1, int x2, int y2, int w, int h, std::uint8_t fill, std::uint8_t light,
           std::uint8_t grout) {
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) {
            const int tx = (x - x1) % w, ty = (y - y1) % h;
            std::uint8_t v = fill;
            if (tx == 1 || ty == 1) v = light;
            if (tx == 0 || ty == 0) v = grout;
            c.put(x, y, v);
        }
}

void box(Canvas& c, int x1, int y1, int x2, int y2, std::uint8_t fill, std::uint8_t light, std::uint8_t dark) {
    c.fill_rect(x1, y1, x2, y2, fill);
    c.bevel(x1, y1, x2, y2, light, dark);
}

void stamp(Canvas& c, const Canvas& mask, int x, int y, std::uint8_t colour) {
    for (int j = 0; j < mask.height; ++j)
        for (int i = 0; i < mask.width; ++i)
            if (mask.at(i, j)) c.put(x + i, y + j, colour);
}

// Text centred on cx with its cell top at y, with a one-pixel shadow when asked.
void label(Canvas& c, const std::string& face, int px, const std::string& text, int cx, int y, std::uint8_t colour,
           int shadow_colour = -1) {
    const Canvas m = text_mask(face, px, text);
    const int x = cx - m.width / 2;
    if (shadow_colour >= 0) stamp(c, m, x + 1, y + 1, static_cast<std::uint8_t>(shadow_colour));
    stamp(c, m, x, y, colour);
}

// A head and shoulders: face, hair, suit, shirt and tie.
void person(Canvas& c, int cx, int top, int bottom, std::uint8_t suit, std::uint8_t suit_dark, std::uint8_t tie,
            std::uint8_t hair) {
    // Shoulders and body.
    c.fill_polygon({{cx - 20, top + 38},
                    {cx + 20, top + 38},
                    {cx + 52, top + 58},
                    {cx + 56, bottom},
                    {cx - 56, bottom},
                    {cx - 52, top + 58}},
                   suit);
    c.fill_polygon({{cx + 30, top + 48}, {cx + 52, top + 58}, {cx + 56, bottom}, {cx + 34, bottom}}, suit_dark);
    c.fill_polygon({{cx - 12, top + 38}, {cx + 12, top + 38}, {cx, top + 80}}, WHITE);
    c.fill_polygon({{cx - 4, top + 42}, {cx + 4, top + 42}, {cx + 6, top + 74}, {cx, top + 82}, {cx - 6, top + 74}},
                   tie);
    c.line(cx - 12, top + 38, cx - 2, top + 78, suit_dark);
    c.line(cx + 12, top + 38, cx + 2, top + 78, suit_dark);
    // Neck and head.
    c.fill_rect(cx - 7, top + 30, cx + 7, top + 40, SKIN);
    c.disc(cx, top + 18, 17, SKIN);
    c.disc(cx - 17, top + 20, 3, SKIN);
    c.disc(cx + 17, top + 20, 3, SKIN);
    for (int y = top; y < top + 10; ++y)
        for (int x = cx - 17; x <= cx + 17; ++x)
            if ((x - cx) * (x - cx) + (y - top - 18) * (y - top - 18) <= 18 * 18) c.put(x, y, hair);
    c.fill_rect(cx - 17, top + 8, cx - 14, top + 18, hair);
    c.fill_rect(cx + 14, top + 8, cx + 17, top + 18, hair);
    c.fill_rect(cx - 8, top + 16, cx - 5, top + 18, INK);
    c.fill_rect(cx + 5, top + 16, cx + 8, top + 18, INK);
    c.line(cx - 6, top + 13, cx - 3, top + 13, hair);
    c.line(cx + 3, top + 13, cx + 6, top + 13, hair);
    c.line(cx, top + 19, cx - 1, top + 24, BROWN);
    c.line(cx - 5, top + 28, cx + 5, top + 28, RED_DARK);
}

// A sheet of paper with lines of "text".
void paper(Canvas& c, int x1, int y1, int x2, int y2, std::uint8_t ink_colour, std::uint32_t seed) {
    box(c, x1, y1, x2, y2, PAPER, WHITE, PAPER_DARK);
    Lcg rnd(seed);
    for (int y = y1 + 4; y + 1 < y2 - 2; y += 4) {
        const int len = (x2 - x1 - 8) * (60 + rnd.below(40)) / 100;
        c.hline(x1 + 4, x1 + 4 + len, y, ink_colour);
    }
}

// A football on the ground: white with black patches.
void football(Canvas& c, int cx, int cy, int r) {
    c.disc(cx, cy, r, INK);
    c.disc(cx, cy, r - 1, WHITE);
    c.disc(cx, cy, std::max(1, r / 3), INK);
    c.disc(cx - r / 2 - 1, cy - r / 2, std::max(1, r / 5), INK);
    c.disc(cx + r / 2 + 1, cy - r / 3, std::max(1, r / 5), INK);
    c.disc(cx, cy + r * 2 / 3, std::max(1, r / 5), INK);
}

// A shirt on a peg, in a club's two colours.
void shirt(Canvas& c, int cx, int top, std::uint8_t body, std::uint8_t trim, int number_seed) {
    c.fill_polygon({{cx - 9, top},
                    {cx + 9, top},
                    {cx + 20, top + 8},
                    {cx + 16, top + 16},
                    {cx + 11, top + 12},
                    {cx + 11, top + 40},
                    {cx - 11, top + 40},
                    {cx - 11, top + 12},
                    {cx - 16, top + 16},
                    {cx - 20, top + 8}},
                   body);
    c.fill_rect(cx - 5, top, cx + 5, top + 3, trim);
    c.fill_rect(cx - 11, top + 36, cx + 11, top + 40, trim);
    // The number on the back, as two bars.
    c.fill_rect(cx - 4, top + 14, cx - 2, top + 26, trim);
    if (number_seed % 2) c.fill_rect(cx + 1, top + 14, cx + 4, top + 26, trim);
    c.disc(cx, top - 3, 2, GREY + 10);
}

// A shirt on a peg in the palette entries a room tints in the club's
// colours (`first` and `second` each four shades, light to dark): the body
// lit from the left, its far side and folds in the darker shades, collar,
// hem and number in the second colour.
void kit_shirt(Canvas& c, int cx, int top, int first, int second, int number_seed) {
    const auto f = [&](int s) { return static_cast<std::uint8_t>(first + s); };
    const auto t = [&](int s) { return static_cast<std::uint8_t>(second + s); };
    shirt(c, cx, top, f(0), t(0), number_seed);
    // The far half and the sleeves' undersides in shadow, the outline darker.
    c.fill_rect(cx + 5, top + 13, cx + 10, top + 35, f(1));
    c.line(cx + 11, top + 12, cx + 16, top + 16, f(2));
    c.line(cx - 11, top + 12, cx - 16, top + 16, f(2));
    c.vline(cx - 11, top + 12, top + 40, f(2));
    c.vline(cx + 11, top + 12, top + 40, f(2));
    c.line(cx + 9, top, cx + 20, top + 8, f(1));
    // A fold down the near side.
    c.vline(cx - 7, top + 17, top + 33, f(1));
    // The trim with its own shading.
    c.hline(cx - 5, cx + 5, top + 3, t(1));
    c.hline(cx - 11, cx + 11, top + 40, t(2));
    c.vline(cx - 2, top + 14, top + 26, t(1));
    if (number_seed % 2) c.vline(cx + 4, top + 14, top + 26, t(1));
}

// ---------------------------------------------------------------- top rows

}  // namespace

void draw_room_top(Canvas& c) {
    c.fill_rect(0, 0, 639, 42, STEEL + 2);
    c.bevel(0, 0, 639, 16, STEEL + 6, STEEL);
    c.fill_rect(2, 2, 637, 13, BLACK);
    c.hline(0, 639, 15, STEEL + 4);
    c.hline(0, 639, 16, INK);
    for (int k = 1; k <= 24; ++k) c.blit(draw_nav_icon(k, false, false), 8 + 26 * (k - 1), 17, false);
    c.vline(0, 17, 42, STEEL + 5);
    c.vline(639, 17, 42, INK);
}

namespace {

// ---------------------------------------------------------------- main screen

Canvas draw_main(const std::string& bold) {
    Canvas c(640, 480);
    // The grass the ground's tile map is drawn over.
    draw_ground_grass(c);
    // The title strip's dark band under the view.
    c.fill_rect(160, 435, 480, 455, INK);
    c.frame_rect(159, 434, 481, 456, GREY + 6);
    draw_room_top(c);
    (void)bold;
    return c;
}

// ---------------------------------------------------------------- changing room

struct BenchState {
    int door = 0, screen = 0, bike = 0, cabinet = 0;
};

void draw_bench(Canvas& c, const BenchState& s, const std::string& bold) {
    // Tiled walls, a tiled floor and the strip of light along the top.
    tiles(c, 0, 43, 639, 330, 16, 16, shade(5, 11), shade(5, 13), shade(5, 7));
    tiles(c, 0, 331, 639, 479, 24, 12, shade(7, 6), shade(7, 8), shade(7, 3));
    c.fill_rect(0, 326, 639, 331, shade(6, 4));
    c.fill_rect(96, 43, 543, 62, shade(7, 14));
    c.frame_rect(96, 43, 543, 62, shade(7, 9));
    // Pegs with the squad's shirts over a bench along the back wall.
    for (int k = 0; k < 8; ++k)
        if (k < 3 || k > 5) kit_shirt(c, 40 + 62 * k, 290 - 0, BENCH_KIT_FIRST_ENTRY, BENCH_KIT_SECOND_ENTRY, k);
    for (int k = 0; k < 3; ++k) kit_shirt(c, 430 + 38 * k, 250, BENCH_KIT_FIRST_ENTRY, BENCH_KIT_SECOND_ENTRY, k + 1);
    wood(c, 0, 330, 534, 352, 9, 9, 8, 11);
    c.fill_rect(0, 353, 534, 356, shade(9, 3));
    for (int x = 20; x < 534; x += 120) c.fill_rect(x, 356, x + 6, 400, shade(9, 4));

    // 1: the tunnel door, opening onto the floodlit pitch.
    c.fill_rect(535, 123, 639, 312, shade(9, 4));
    c.fill_rect(545, 133, 639, 312, shade(3, 2));
    {
        const int open = s.door * 22;
        // The pitch seen through the opening.
        for (int y = 140; y < 312; ++y)
            for (int x = 547; x < 547 + open && x < 640; ++x)
                c.put(x, y, y < 200 ? shade(RAMP_FLOOD, 10 + (y - 140) / 20) : shade(RAMP_GRASS, 9 + (x / 6) % 2));
        c.fill_rect(547 + open, 135, 639, 312, shade(5, 3));
        c.frame_rect(547 + open, 135, 639, 312, INK);
        c.fill_rect(555 + open, 150, 560 + open, 170, GREY + 12);
        c.fill_rect(600 + open, 220, 606 + open, 228, GOLD + 4);
    }
    label(c, bold, 11, "TO PITCH", 587, 112, WHITE, INK);

    // 2: the team sheet on its clipboard; 3: the whistle and notes for the talk.
    box(c, 210, 106, 252, 169, BROWN, 76, 78);
    paper(c, 214, 114, 248, 165, INK, 3);
    c.fill_rect(224, 103, 238, 110, GREY + 10);
    box(c, 210, 181, 252, 240, GREEN_DARK, GREEN, INK);
    label(c, bold, 10, "TALK", 231, 186, WHITE);
    c.disc(231, 218, 9, GREY + 12);
    c.disc(231, 218, 5, GREY + 8);
    c.fill_rect(238, 214, 250, 220, GREY + 12);
    c.line(222, 210, 214, 236, RED);

    // 4: the video screen of the next opponents, on a bracket.
    c.fill_rect(418, 62, 426, 80, GREY + 4);
    box(c, 386, 81, 458, 145, GREY + 3, GREY + 8, INK);
    c.fill_rect(391, 86, 453, 140, INK);
    if (s.screen > 0) {
        const int lit = s.screen;
        c.fill_rect(392, 87, 452, 139, shade(RAMP_GRASS, 5 + lit));
        for (int k = 0; k < lit * 2; ++k) {
            const int px = 398 + k * 9, py = 100 + (k * 13) % 30;
            c.fill_rect(px, py, px + 3, py + 8, k % 2 ? BLUE : RED);
            c.disc(px + 1, py - 2, 2, SKIN);
        }
        if (lit == 3) label(c, bold, 9, "NEXT OPPONENT", 422, 128, YELLOW, INK);
    }

    // 6: the exercise bike, its pedals turning.
    {
        const int cx = 148, cy = 250;
        c.thick_line(126, 258, 150, 205, 2, GREY + 9);
        c.thick_line(150, 205, 170, 258, 2, GREY + 9);
        c.thick_line(120, 262, 176, 262, 2, GREY + 5);
        c.fill_rect(140, 196, 160, 202, INK);
        c.thick_line(164, 214, 176, 190, 1, GREY + 7);
        c.fill_rect(170, 186, 180, 190, INK);
        c.ring(cx, cy, 12, GREY + 12);
        c.disc(cx, cy, 3, INK);
        const double a = s.bike * (M_PI / 2);
        const int px = cx + static_cast<int>(std::lround(std::cos(a) * 10));
        const int py = cy + static_cast<int>(std::lround(std::sin(a) * 10));
        c.thick_line(cx, cy, px, py, 1, RED);
        c.fill_rect(px - 3, py - 1, px + 3, py + 1, INK);
    }

    // 7: the tactics board: a pitch with crosses and arrows.
    box(c, 265, 123, 376, 220, GREY + 10, WHITE, GREY + 4);
    c.fill_rect(271, 129, 370, 214, GREEN_DARK);
    c.frame_rect(275, 133, 366, 210, WHITE);
    c.vline(320, 133, 210, WHITE);
    c.ring(320, 171, 10, WHITE);
    for (int k = 0; k < 4; ++k) {
        const int x = 290 + 10 * (k % 2), y = 145 + 18 * k;
        c.line(x - 3, y - 3, x + 3, y + 3, YELLOW);
        c.line(x + 3, y - 3, x - 3, y + 3, YELLOW);
        c.ring(345 - 8 * (k % 2), y + 5, 3, WHITE);
    }
    c.line(300, 150, 335, 165, RED);
    c.fill_polygon({{335, 161}, {340, 166}, {333, 168}}, RED);
    label(c, bold, 10, "TACTICS", 320, 222, INK);

    // 8: the bag of training balls and cones.
    c.fill_polygon({{388, 190}, {416, 190}, {418, 223}, {386, 223}}, BLUE);
    c.line(388, 190, 416, 190, WHITE);
    football(c, 396, 186, 7);
    football(c, 409, 184, 7);
    c.fill_polygon({{419, 223}, {425, 200}, {431, 223}}, ORANGE);

    // 10: the physio's cabinet with its red cross, its door swinging open.
    box(c, 2, 174, 108, 277, GREY + 12, WHITE, GREY + 6);
    {
        const int open = s.cabinet * 16;
        c.fill_rect(6, 178, 104, 273, GREY + 3);
        for (int sh = 0; sh < 3; ++sh) {
            c.hline(6, 104, 205 + 25 * sh, GREY + 9);
            for (int b = 0; b < 5; ++b)
                c.fill_rect(12 + 18 * b, 192 + 25 * sh, 20 + 18 * b, 204 + 25 * sh,
                            b % 2 ? WHITE : (b % 3 ? BLUE_LIGHT : RED));
        }
        c.fill_rect(6 + open, 178, 104, 273, WHITE);
        c.frame_rect(6 + open, 178, 104, 273, GREY + 6);
        const int cx = (6 + open + 104) / 2;
        if (104 - (6 + open) > 30) {
            c.fill_rect(cx - 5, 205, cx + 5, 237, RED);
            c.fill_rect(cx - 16, 216, cx + 16, 226, RED);
        }
    }

    // 9: the coaches' bench with a tracksuit top and a whistle on it.
    wood(c, 0, 401, 155, 425, 9, 10, 8, 19);
    c.fill_rect(0, 426, 155, 431, shade(9, 3));
    c.fill_rect(10, 431, 16, 479, shade(9, 3));
    c.fill_rect(138, 431, 144, 479, shade(9, 3));
    c.fill_polygon({{20, 402}, {90, 398}, {100, 420}, {16, 424}}, BLUE);
    c.line(24, 410, 94, 407, WHITE);
    c.disc(120, 410, 5, GREY + 12);
    c.line(120, 405, 112, 398, RED);

    // 11: the scout's binoculars on a stool.
    c.fill_rect(268, 262, 308, 266, shade(9, 8));
    c.fill_rect(272, 267, 276, 279, shade(9, 5));
    c.fill_rect(300, 267, 304, 279, shade(9, 5));
    c.disc(279, 254, 7, INK);
    c.disc(297, 254, 7, INK);
    c.disc(279, 254, 4, BLUE_LIGHT);
    c.disc(297, 254, 4, BLUE_LIGHT);
    c.fill_rect(284, 249, 292, 256, GREY + 4);

    draw_room_top(c);
}

// ---------------------------------------------------------------- chairman's office

struct ChairmanState {
    int shirt = 0, book = 0, folder = 0, clock = 0;
};

// Palette 2 keeps 128..131 and 144..147 for the club's colours: the office
// uses them only where the club shows (the chairman's tie, the pennant).
constexpr std::uint8_t CLUB_FIRST = 144, CLUB_SECOND = 128;

void draw_chairman(Canvas& c, const ChairmanState& s, const std::string& bold) {
    // Panelled walls, a carpet, a window with the stadium outside.
    wood(c, 0, 43, 639, 330, 9, 7, 22, 5);
    for (int x = 0; x < 640; x += 80) {
        c.frame_rect(x + 6, 60, x + 74, 180, shade(9, 4));
        c.frame_rect(x + 6, 200, x + 74, 320, shade(9, 4));
    }
    gradient(c, 0, 331, 639, 479, 5, 4, 7);
    c.fill_rect(0, 326, 639, 331, shade(9, 3));
    // The window behind the chairman.
    box(c, 210, 62, 400, 200, shade(9, 3), shade(9, 9), shade(9, 2));
    gradient(c, 216, 68, 394, 194, RAMP_SKY, 12, 7);
    c.fill_polygon({{216, 170}, {260, 150}, {350, 150}, {394, 170}, {394, 194}, {216, 194}}, GREY + 5);
    for (int k = 0; k < 4; ++k) c.fill_rect(230 + 45 * k, 132, 232 + 45 * k, 152, GREY + 9);
    c.vline(305, 68, 194, shade(9, 3));
    c.hline(216, 394, 130, shade(9, 3));

    // 1: the trophy cabinet (the set-up puts the club's trophies in it).
    box(c, 419, 91, 598, 250, shade(9, 4), shade(9, 9), shade(9, 2));
    c.fill_rect(425, 97, 592, 244, shade(RAMP_SKY, 3));
    for (int y : {150, 200}) c.fill_rect(425, y, 592, y + 3, shade(9, 8));
    for (int k = 0; k < 6; ++k) c.line(430 + 28 * k, 100, 445 + 28 * k, 140, shade(RAMP_SKY, 8));
    label(c, bold, 10, "HONOURS", 508, 252, GOLD + 2, INK);

    // 2: the sponsor's shirt in a frame, and the name plate beside it.
    {
        box(c, 11, 73, 87, 185, GOLD + 6, GOLD + 2, GOLD + 10);
        c.fill_rect(16, 78, 82, 180, shade(RAMP_STONE, 13));
        const int lift = s.shirt * 3;
        shirt(c, 49, 90 - lift, CLUB_FIRST + 1, CLUB_SECOND, 0);
        c.fill_polygon({{38, 100 - lift}, {60, 100 - lift}, {60, 110 - lift}, {38, 110 - lift}}, WHITE);
        if (s.shirt >= 2) {
            for (int k = 0; k < s.shirt; ++k) c.put(20 + 14 * k, 170 - 4 * k, YELLOW);
            c.ring(49, 140 - lift, 6 + s.shirt, GOLD + 1);
        }
        box(c, 89, 124, 167, 139, PAPER, WHITE, GOLD + 8);
    }
    label(c, bold, 9, "SPONSOR", 128, 112, GOLD + 2, INK);

    // The chairman at his desk.
    person(c, 305, 200, 330, shade(RAMP_NIGHT, 9), shade(RAMP_NIGHT, 6), CLUB_FIRST + 1, GREY + 10);
    wood(c, 60, 320, 600, 410, 9, 11, 10, 23);
    c.fill_rect(60, 320, 600, 324, shade(9, 13));
    c.fill_rect(70, 410, 590, 479, shade(9, 4));
    for (int x = 110; x < 590; x += 160) c.frame_rect(x, 420, x + 120, 470, shade(9, 7));
    c.fill_rect(196, 452, 444, 476, shade(9, 2));

    // 4: the advertising folder, opening.
    {
        const int open = s.folder;
        c.fill_rect(81, 335 - 0, 170, 363, BLUE);
        c.frame_rect(81, 335, 170, 363, INK);
        if (open > 0) {
            c.fill_polygon({{81, 335}, {170, 335}, {170 - open * 4, 335 - open * 3}, {81 + open * 2, 335 - open * 3}},
                           PAPER);
            for (int k = 0; k < open; ++k) c.hline(90, 150 - 6 * k, 331 - 2 * k, RED);
        }
        label(c, bold, 9, "ADVERTS", 125, 343, WHITE);
    }

    // 3: the ticket book, its pages turning.
    {
        c.fill_rect(164, 352, 250, 392, shade(9, 2));
        c.fill_rect(166, 350, 248, 390, YELLOW);
        c.frame_rect(166, 350, 248, 390, BROWN);
        label(c, bold, 10, "TICKETS", 207, 362, BROWN);
        for (int k = 0; k < s.book; ++k)
            c.fill_polygon({{207, 350}, {248 - 6 * k, 350 - 2 * k}, {248 - 6 * k, 390 - 2 * k}, {207, 390}},
                           k % 2 ? ORANGE : YELLOW);
    }

    // 5: the wall clock, its pendulum swinging.
    {
        box(c, 571, 260, 599, 321, shade(9, 5), shade(9, 10), shade(9, 2));
        c.disc(585, 273, 10, PAPER);
        c.ring(585, 273, 10, INK);
        c.line(585, 273, 585, 266, INK);
        c.line(585, 273, 590, 275, INK);
        const int swing = s.clock == 1 ? -5 : s.clock == 2 ? 5 : 0;
        c.line(585, 285, 585 + swing, 312, GOLD + 4);
        c.disc(585 + swing, 313, 3, GOLD + 2);
    }
    // The pennant in the club's colours.
    c.fill_polygon({{470, 270}, {560, 285}, {470, 300}}, CLUB_FIRST + 1);
    c.fill_polygon({{470, 280}, {520, 285}, {470, 290}}, CLUB_SECOND + 1);
    c.vline(469, 265, 305, GOLD + 5);
    draw_room_top(c);
}

// ---------------------------------------------------------------- manager's office

struct OfficeState {
    int fax = 0, tv = 0, toy = 0, phone = 0;
    int drawer[4] = {0, 0, 0, 0};
};

// Palette 4's 243..246 and 247..250 take the club's two colours: the office
// uses them for the club scarf only.
constexpr std::uint8_t SCARF_FIRST = 243, SCARF_SECOND = 247;

void draw_office(Canvas& c, const OfficeState& s, const std::string& bold) {
    // Walls in a warm paint, a blue carpet, a skirting board.
    gradient(c, 0, 43, 639, 340, 5, 10, 8);
    gradient(c, 0, 341, 639, 479, 7, 5, 8);
    c.fill_rect(0, 336, 639, 341, shade(6, 3));

    // 8: the notice board with the fixture list (10) and the team list (11) pinned on it.
    box(c, 12, 53, 172, 169, shade(6, 6), shade(6, 11), shade(6, 2));
    for (int y = 57; y <= 165; ++y)
        for (int x = 16; x <= 168; ++x)
            c.put(x, y, shade(5, 5 + (dither_on(x, y, 6) ? 1 : 0) - ((x * 7 + y * 3) % 11 == 0)));
    paper(c, 61, 63, 91, 108, BLUE, 7);
    label(c, bold, 7, "TEAM", 76, 64, RED);
    paper(c, 105, 122, 134, 164, INK, 9);
    label(c, bold, 7, "FIX", 119, 123, RED);
    c.disc(76, 62, 2, RED);
    c.disc(119, 121, 2, RED);
    label(c, bold, 9, "NOTICES", 92, 170, WHITE, INK);

    // The club scarf on the wall.
    for (int k = 0; k < 10; ++k)
        c.fill_rect(190 + 14 * k, 80 + (k % 2), 203 + 14 * k, 96 + (k % 2), k % 2 ? SCARF_SECOND + 1 : SCARF_FIRST + 1);
    c.fill_rect(186, 82, 190, 112, SCARF_FIRST + 2);
    c.fill_rect(330, 82, 334, 112, SCARF_SECOND + 2);

    // 4..7: the filing cabinet, a drawer per file; 13 the desk toy on top.
    box(c, 404, 150, 456, 300, GREY + 8, GREY + 12, GREY + 3);
    for (int d = 0; d < 4; ++d) {
        const int y1 = OFFICE_DRAWER_Y[d] + 1, y2 = (d == 3 ? 294 : OFFICE_DRAWER_Y[d + 1] - 2);
        const int out = s.drawer[d] * 2;
        if (out > 0) {
            c.fill_rect(409, y1, 451, y2, INK);
            for (int k = 0; k < 4; ++k)
                c.fill_rect(412 + 9 * k, y1 + 2, 418 + 9 * k, y1 + 6 + out, k % 2 ? PAPER : YELLOW);
        }
        box(c, 409, y1 + out, 451, y2, GREY + 9, GREY + 13, GREY + 4);
        c.fill_rect(424, (y1 + y2) / 2 - 1 + out, 436, (y1 + y2) / 2 + 1 + out, INK);
        c.fill_rect(426, y1 + 4 + out, 434, y1 + 8 + out, PAPER);
    }
    label(c, bold, 8, "FILES", 430, 301, WHITE, INK);
    {
        // Newton's cradle: five balls, the end ones swinging in turn.
        c.fill_rect(401, 145, 429, 149, INK);
        c.hline(402, 428, 121, GREY + 10);
        c.vline(402, 121, 149, GREY + 10);
        c.vline(428, 121, 149, GREY + 10);
        const int phase = s.toy;  // 0 rest, 1..2 left out, 3..4 right out
        for (int b = 0; b < 5; ++b) {
            int bx = 407 + 4 * b, by = 138;
            if (b == 0 && (phase == 1 || phase == 2)) bx -= 3 * phase, by -= phase;
            if (b == 4 && (phase == 3 || phase == 4)) bx += 3 * (phase - 2), by -= phase - 2;
            c.line(415 - 8 + 4 * b, 122, bx, by, GREY + 6);
            c.disc(bx, by, 2, GREY + 13);
        }
    }

    // 3: the television on its stand.
    c.fill_rect(520, 242, 600, 336, shade(6, 4));
    c.frame_rect(520, 242, 600, 336, shade(6, 1));
    box(c, 502, 168, 617, 241, GREY + 3, GREY + 8, INK);
    c.fill_rect(508, 174, 600, 235, s.tv == 0 ? INK : s.tv == 1 ? GREY + 6 : INK);
    if (s.tv == 1)
        for (int y = 174; y <= 235; ++y)
            for (int x = 508; x <= 600; ++x) c.put(x, y, dither_on(x * 3, y * 5, 8) ? GREY + 12 : GREY + 3);
    if (s.tv >= 2) {
        c.fill_rect(508, 174, 600, 182, BLUE);
        label(c, bold, 7, "P300 TELETEXT", 554, 173, WHITE);
        for (int k = 0; k < (s.tv == 3 ? 6 : 3); ++k)
            c.fill_rect(514, 188 + 8 * k, 560 + 6 * k, 192 + 8 * k, k % 2 ? YELLOW : std::uint8_t{57});
    }
    c.disc(608, 190, 3, s.tv ? RED : GREY + 4);
    c.disc(608, 204, 2, GREY + 8);

    // The desk across the front; 12 the newspaper's place on it.
    c.fill_polygon({{20, 380}, {620, 380}, {639, 479}, {0, 479}}, shade(6, 9));
    c.fill_polygon({{20, 380}, {620, 380}, {622, 388}, {18, 388}}, shade(6, 12));
    for (int y = 390; y < 480; y += 9) c.hline(0, 639, y, shade(6, 8));
    c.fill_rect(300, 400, 420, 470, shade(6, 6));
    c.frame_rect(300, 400, 420, 470, shade(6, 4));
    box(c, 460, 392, 560, 420, GREY + 10, WHITE, GREY + 5);
    for (int k = 0; k < 4; ++k) c.hline(466, 554, 398 + 6 * k, GREY + 6);
    c.fill_rect(380, 436, 639, 458, shade(6, 13));
    c.frame_rect(380, 436, 639, 458, shade(6, 5));

    // 1: the fax machine on a side table, paper coming out.
    c.fill_rect(0, 340, 150, 348, shade(6, 5));
    box(c, 4, 300, 150, 340, GREY + 11, WHITE, GREY + 4);
    c.fill_rect(12, 308, 60, 322, GREEN_DARK);
    label(c, bold, 8, "FAX", 36, 309, POSITIVE);
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 4; ++k) c.fill_rect(80 + 12 * k, 306 + 10 * r, 88 + 12 * k, 312 + 10 * r, GREY + 5);
    c.fill_rect(30, 296, 130, 300, INK);
    if (s.fax > 0) paper(c, 44, 296 - 12 * s.fax, 116, 299, INK, 31);

    // 2: the phone beside it.
    {
        const int shake = s.phone == 1 ? -2 : 0;
        c.fill_polygon({{100, 382}, {190, 382}, {180, 356}, {110, 356}}, RED_DARK);
        c.fill_rect(112, 350 + shake, 178, 358 + shake, RED);
        c.disc(112, 352 + shake, 6, RED);
        c.disc(178, 352 + shake, 6, RED);
        for (int k = 0; k < 9; ++k)
            c.fill_rect(126 + 14 * (k % 3), 362 + 6 * (k / 3), 132 + 14 * (k % 3), 365 + 6 * (k / 3), GREY + 12);
    }
    draw_room_top(c);
}

// ---------------------------------------------------------------- bank

struct BankState {
    int deposit = 0, loan = 0, accounts = 0, overdraft = 0;
};

void draw_bank(Canvas& c, const BankState& s, const std::string& bold) {
    // Marble walls with columns, the bank's name over the counter.
    gradient(c, 0, 43, 639, 330, 5, 12, 9);
    for (int x = 0; x < 640; x += 160) {
        c.fill_rect(x + 10, 60, x + 40, 330, shade(5, 14));
        c.vline(x + 10, 60, 330, shade(5, 10));
        c.vline(x + 40, 60, 330, shade(5, 8));
        for (int k = 0; k < 4; ++k) c.vline(x + 16 + 7 * k, 64, 326, shade(5, 12));
        c.fill_rect(x + 4, 56, x + 46, 62, shade(5, 15));
    }
    c.fill_rect(120, 52, 520, 84, shade(7, 4));
    c.frame_rect(120, 52, 520, 84, GOLD + 2);
    label(c, bold, 20, "CLUB BANK", 320, 55, GOLD + 1, INK);
    // The bank manager behind his window.
    box(c, 200, 96, 440, 236, shade(7, 3), shade(7, 8), shade(7, 1));
    gradient(c, 206, 102, 434, 230, 6, 6, 3);
    person(c, 320, 118, 236, shade(RAMP_NIGHT, 5), shade(RAMP_NIGHT, 3), RED, BROWN);
    for (int x = 206; x < 434; x += 38) c.vline(x, 102, 230, shade(5, 13));
    c.fill_rect(290, 214, 350, 232, shade(7, 9));
    label(c, bold, 8, "MANAGER", 320, 217, INK);
    // The counter the papers lie on.
    c.fill_polygon({{0, 248}, {639, 248}, {639, 262}, {0, 262}}, shade(7, 11));
    c.fill_rect(0, 262, 639, 330, shade(7, 8));
    for (int x = 0; x < 640; x += 64) c.frame_rect(x + 4, 268, x + 60, 326, shade(7, 6));
    c.hline(0, 639, 248, shade(7, 14));

    // 3: the overdraft folder, opening.
    {
        const int o = s.overdraft;
        c.fill_rect(60, 266 - 0, 150, 290, RED_DARK);
        c.frame_rect(60, 266, 150, 290, INK);
        if (o > 0) c.fill_polygon({{60, 266}, {150, 266}, {150 - 6 * o, 266 - 6 * o}, {60, 266 - 6 * o}}, RED);
        label(c, bold, 8, "OVERDRAFT", 105, 272 - (o > 2 ? 0 : 0), o > 0 ? WHITE : PAPER);
    }
    // 1: the loan papers, lifting.
    {
        const int o = s.loan;
        for (int k = 0; k < 3; ++k)
            paper(c, 166 + 4 * k, 280 - 2 * k - 4 * o * (k == 2), 262 - 4 * k, 305 - 2 * k - 4 * o * (k == 2), BLUE,
                  40 + k);
        label(c, bold, 8, "LOAN", 214, 283 - 4 * o - 4, RED);
    }
    // 4: the accounts ledger, opening its pages.
    {
        const int o = s.accounts;
        c.fill_rect(294, 282, 400, 304, GREEN_DARK);
        c.frame_rect(294, 282, 400, 304, INK);
        if (o > 0) {
            c.fill_polygon({{347, 282}, {400, 282}, {400 - 8 * o, 282 - 7 * o}, {347, 282 - 7 * o}}, PAPER);
            for (int k = 0; k < o; ++k) c.hline(352, 392 - 8 * k, 278 - 6 * k, k % 2 ? NEGATIVE : POSITIVE);
        }
        label(c, bold, 8, "ACCOUNTS", 347, 287, GOLD + 1);
    }
    // 5: the deposit book with coins.
    {
        const int o = s.deposit;
        c.fill_rect(420, 266, 505, 290, BLUE);
        c.frame_rect(420, 266, 505, 290, INK);
        label(c, bold, 8, "DEPOSIT", 462, 271, WHITE);
        for (int k = 0; k < 1 + o; ++k) {
            c.fill_rect(470 + 4 * (k % 2), 258 - 4 * k, 490 + 4 * (k % 2), 262 - 4 * k, GOLD + 4);
            c.hline(470 + 4 * (k % 2), 490 + 4 * (k % 2), 258 - 4 * k, GOLD + 1);
        }
    }
    // The strip where the bank manager's answers appear.
    c.fill_rect(0, 320, 639, 479, shade(7, 6));
    draw_room_top(c);
}

// ---------------------------------------------------------------- teletext and newspaper

Canvas draw_tv() {
    Canvas c(640, 480, BLACK);
    draw_room_top(c);
    return c;
}

Canvas draw_news(const std::string& bold, const std::string& face) {
    Canvas c(640, 480);
    wood(c, 0, 43, 639, 479, 6, 8, 16, 77);
    // The page, with a shadow.
    c.fill_rect(66, 49, 586, 479, shade(6, 2));
    c.fill_rect(60, 44, 580, 479, PAPER);
    c.frame_rect(60, 44, 580, 479, PAPER_DARK);
    label(c, bold, 26, "THE DAILY PITCH", 320, 44, INK);
    c.hline(76, 564, 90, INK);
    c.hline(76, 564, 92, INK);
    label(c, face, 10, "EVERY RESULT - EVERY TRANSFER", 200, 74, GREY + 4);
    c.hline(76, 564, 160, GREY + 6);
    label(c, bold, 16, "SPORT", 120, 128, WHITE, -1);
    c.fill_rect(76, 124, 164, 152, INK);
    label(c, bold, 16, "SPORT", 120, 128, WHITE);
    // Column rules under the body and a faint printed look.
    c.vline(320, 440, 446, GREY + 8);
    c.hline(76, 564, 446, GREY + 6);
    for (int y = 100; y < 118; y += 4) c.hline(180, 564, y, GREY + 9);
    draw_room_top(c);
    return c;
}

// Frames cut out of a room drawing.
Canvas cut(const Canvas& c, int x, int y, int w, int h) { return c.crop(x, y, w, h); }

// A trophy of the honours: cups of six shapes on a plinth, colour 0 around.
Canvas trophy(int kind) {
    Canvas t(50, 96);
    const std::uint8_t body = kind == 0 || kind == 4 ? GOLD + 4 : GREY + 12;
    const std::uint8_t dark = kind == 0 || kind == 4 ? GOLD + 9 : GREY + 7;
    t.fill_rect(12, 82, 37, 95, shade(9, 3));
    t.fill_rect(10, 80, 39, 83, shade(9, 7));
    t.fill_rect(20, 60, 29, 80, body);
    t.fill_rect(16, 74, 33, 79, dark);
    switch (kind) {
        case 0:  // the championship: a tall cup with a lid
            t.fill_polygon({{8, 12}, {41, 12}, {34, 54}, {15, 54}}, body);
            t.fill_rect(14, 4, 35, 12, body);
            t.disc(25, 3, 3, body);
            break;
        case 3:  // the big-eared European cup
            t.fill_polygon({{12, 10}, {37, 10}, {32, 56}, {17, 56}}, body);
            t.ring(8, 28, 8, dark);
            t.ring(41, 28, 8, dark);
            break;
        case 2:  // a wide bowl
            t.fill_polygon({{2, 20}, {47, 20}, {36, 50}, {13, 50}}, body);
            break;
        default:  // cups with handles
            t.fill_polygon({{10, 14 + 4 * (kind % 2)}, {39, 14 + 4 * (kind % 2)}, {31, 56}, {18, 56}}, body);
            t.ring(7, 30, 6, dark);
            t.ring(42, 30, 6, dark);
            break;
    }
    for (int y = 14; y < 56; ++y) t.put(16 + y / 10, y, t.at(16 + y / 10, y) ? WHITE : 0);
    return t;
}

}  // namespace

RoomPictures draw_room_pictures(const std::string& bold_face, const std::string& face) {
    RoomPictures p;
    p.main = draw_main(bold_face);
    p.bench = Canvas(640, 480);
    draw_bench(p.bench, {}, bold_face);
    p.chairman = Canvas(640, 480);
    draw_chairman(p.chairman, {}, bold_face);
    p.office = Canvas(640, 480);
    draw_office(p.office, {}, bold_face);
    p.bank = Canvas(640, 480);
    draw_bank(p.bank, {}, bold_face);
    p.tv = draw_tv();
    p.news = draw_news(bold_face, face);
    return p;
}

namespace {

// ---------------------------------------------------------------- exercises

// A player seen from above-front: head, shirt and legs.
void figure(Canvas& c, int x, int y, std::uint8_t shirt) {
    c.disc(x, y, 2, SKIN);
    c.fill_rect(x - 2, y + 3, x + 2, y + 7, shirt);
    c.vline(x - 1, y + 8, y + 10, INK);
    c.vline(x + 1, y + 8, y + 10, INK);
}
void ball(Canvas& c, int x, int y) {
    c.disc(x, y, 2, WHITE);
    c.put(x, y, INK);
}
void goal_mouth(Canvas& c, int x1, int y1, int x2, int y2) {
    c.frame_rect(x1, y1, x2, y2, WHITE);
    for (int x = x1 + 2; x < x2; x += 3) c.vline(x, y1 + 1, y2 - 1, GREY + 9);
}
void arrow(Canvas& c, int x1, int y1, int x2, int y2, std::uint8_t colour) {
    c.line(x1, y1, x2, y2, colour);
    const int dx = x2 > x1 ? -3 : x2 < x1 ? 3 : 0, dy = y2 > y1 ? -3 : y2 < y1 ? 3 : 0;
    if (dx != 0 && dy == 0) {
        c.line(x2, y2, x2 + dx, y2 - 2, colour);
        c.line(x2, y2, x2 + dx, y2 + 2, colour);
    } else if (dy != 0 && dx == 0) {
        c.line(x2, y2, x2 - 2, y2 + dy, colour);
        c.line(x2, y2, x2 + 2, y2 + dy, colour);
    } else {
        c.line(x2, y2, x2 + dx, y2, colour);
        c.line(x2, y2, x2, y2 + dy, colour);
    }
}

}  // namespace

Canvas draw_exercise(int kind) {
    Canvas t(EXERCISE_W, EXERCISE_H);
    // A patch of striped grass in a dark frame, as a card on the board.
    for (int y = 1; y < EXERCISE_H - 1; ++y)
        for (int x = 1; x < EXERCISE_W - 1; ++x) t.put(x, y, shade(RAMP_GRASS, (x / 6) % 2 ? 8 : 10));
    t.frame_rect(0, 0, EXERCISE_W - 1, EXERCISE_H - 1, INK);
    switch (kind) {
        case 0:  // corners: the flag at the corner arc, the ball on it
            t.vline(5, 4, 14, WHITE);
            t.fill_polygon({{6, 4}, {13, 6}, {6, 9}}, YELLOW);
            for (int a = 0; a <= 90; a += 10)
                t.put(5 + static_cast<int>(7 * std::cos(a * 3.14159 / 180)),
                      28 - static_cast<int>(7 * std::sin(a * 3.14159 / 180)), WHITE);
            t.hline(1, 35, 29, WHITE);
            t.vline(4, 2, 32, WHITE);
            ball(t, 9, 26);
            figure(t, 27, 8, RED);
            break;
        case 1:  // five-a-side: a small goal and five players
            goal_mouth(t, 12, 2, 24, 7);
            figure(t, 8, 12, RED);
            figure(t, 18, 11, RED);
            figure(t, 28, 12, RED);
            figure(t, 12, 21, BLUE);
            figure(t, 24, 21, BLUE);
            break;
        case 2:  // penalties: a goal, the spot and the ball on it
            goal_mouth(t, 5, 3, 31, 12);
            figure(t, 18, 6, YELLOW);
            t.hline(3, 33, 14, WHITE);
            ball(t, 18, 24);
            t.put(18, 28, WHITE);
            break;
        case 3:  // offside: the line, the flag raised
            for (int y = 2; y < 32; y += 3) t.vline(18, y, y + 1, WHITE);
            figure(t, 10, 12, BLUE);
            figure(t, 26, 12, RED);
            t.vline(31, 3, 11, INK);
            t.fill_polygon({{32, 3}, {35, 3}, {35, 7}, {32, 7}}, YELLOW);
            break;
        case 4:  // passing: two players and the ball between them
            figure(t, 7, 12, RED);
            figure(t, 29, 12, RED);
            arrow(t, 11, 18, 25, 18, WHITE);
            ball(t, 18, 25);
            break;
        case 5:  // defending: a back line in front of the goal
            goal_mouth(t, 8, 24, 28, 32);
            for (int k = 0; k < 4; ++k) figure(t, 6 + 8 * k, 10, BLUE);
            break;
        case 6:  // moves: a drawn move of crosses and circles
            t.fill_rect(3, 3, 33, 30, GREY + 13);
            for (int k = 0; k < 3; ++k) {
                t.line(6 + 9 * k, 8, 10 + 9 * k, 12, RED);
                t.line(10 + 9 * k, 8, 6 + 9 * k, 12, RED);
                t.ring(8 + 9 * k, 23, 2, BLUE);
            }
            arrow(t, 8, 14, 17, 21, INK);
            arrow(t, 26, 14, 26, 20, INK);
            break;
        case 7:  // free time: a deckchair in the sun
            t.disc(28, 7, 4, YELLOW);
            t.fill_polygon({{7, 26}, {14, 12}, {19, 14}, {13, 27}}, RED);
            t.line(13, 27, 24, 27, BROWN);
            t.line(14, 12, 24, 27, BROWN);
            break;
        case 8:  // free kicks: the wall, the ball curling round it
            for (int k = 0; k < 3; ++k) figure(t, 14 + 5 * k, 8, BLUE);
            ball(t, 8, 27);
            for (int k = 0; k < 12; ++k) t.put(8 + k, 24 - k - (k * k) / 10, WHITE);
            goal_mouth(t, 12, 1, 30, 4);
            break;
        case 9:  // fitness: a dumbbell
            t.fill_rect(6, 12, 11, 22, GREY + 3);
            t.fill_rect(25, 12, 30, 22, GREY + 3);
            t.fill_rect(11, 16, 25, 18, GREY + 10);
            t.bevel(6, 12, 11, 22, GREY + 8, INK);
            t.bevel(25, 12, 30, 22, GREY + 8, INK);
            break;
        case 10:  // ball skills: juggling the ball on one foot
            figure(t, 18, 9, RED);
            ball(t, 18, 26);
            t.ring(18, 26, 5, WHITE);
            break;
        case 11:  // solo runs: weaving through cones
            for (int k = 0; k < 3; ++k) t.fill_polygon({{10 + 9 * k, 18}, {12 + 9 * k, 12}, {14 + 9 * k, 18}}, ORANGE);
            for (int x = 4; x < 34; ++x) t.put(x, 22 + static_cast<int>(4 * std::sin(x * 0.7)), WHITE);
            figure(t, 5, 5, RED);
            break;
        case 12:  // the long ball: a high arc the length of the pitch
            for (int x = 5; x < 32; ++x) t.put(x, 26 - (x - 5) * (31 - x) / 8, WHITE);
            arrow(t, 29, 22, 31, 26, WHITE);
            ball(t, 5, 27);
            break;
        case 13:  // attacking: forwards running at the goal
            goal_mouth(t, 8, 2, 28, 8);
            arrow(t, 10, 28, 14, 12, WHITE);
            arrow(t, 26, 28, 22, 12, WHITE);
            figure(t, 18, 18, RED);
            break;
        case 14:  // set pieces: the board with the places marked
            t.fill_rect(3, 3, 33, 30, GREY + 13);
            t.frame_rect(3, 3, 33, 30, INK);
            t.frame_rect(11, 3, 25, 10, INK);
            for (int k = 0; k < 4; ++k) t.disc(8 + 7 * k, 18 + (k % 2) * 5, 1, RED);
            t.disc(30, 28, 1, INK);
            break;
        default:  // individual: one player and his number
            figure(t, 18, 6, RED);
            t.fill_rect(15, 19, 21, 29, WHITE);
            t.vline(18, 21, 27, INK);
            t.put(17, 22, INK);
            break;
    }
    return t;
}

std::vector<Canvas> draw_bench_sheet(const std::string& bold) {
    std::vector<Canvas> f;
    auto room = [&](BenchState s) {
        Canvas c(640, 480);
        draw_bench(c, s, bold);
        return c;
    };
    // The exercise pictures first: frame k is exercise kind k.
    for (int k = 0; k < EXERCISE_PICTURES; ++k) f.push_back(draw_exercise(k));
    for (int k = 0; k < 4; ++k) f.push_back(cut(room({k, 0, 0, 0}), 535, 123, 105, 190));
    for (int k = 0; k < 4; ++k) f.push_back(cut(room({0, k, 0, 0}), 386, 81, 73, 65));
    for (int k = 0; k < 4; ++k) f.push_back(cut(room({0, 0, k, 0}), 115, 178, 67, 96));
    for (int k = 0; k < 4; ++k) f.push_back(cut(room({0, 0, 0, k}), 0, 174, 111, 104));
    // The team talk's markers: a small shirt with the state of the player in
    // the match beside it (none, a yellow card, a red card, greyed out with a
    // cross when taken off), centred in the frame so that the frame's middle
    // is the player's place on the small pitch.
    auto marker = [](std::uint8_t body, std::uint8_t card, bool crossed) {
        Canvas s(24, 24);
        s.fill_polygon({{9, 5}, {14, 5}, {19, 8}, {17, 11}, {16, 10}, {16, 19}, {7, 19}, {7, 10}, {6, 11}, {4, 8}},
                       INK);
        s.fill_polygon({{10, 6}, {13, 6}, {18, 8}, {17, 10}, {15, 9}, {15, 18}, {8, 18}, {8, 9}, {6, 10}, {5, 8}},
                       body);
        if (card != BLACK) {
            s.fill_rect(17, 0, 22, 8, INK);
            s.fill_rect(18, 1, 21, 7, card);
        }
        if (crossed)
            for (int d = 0; d < 12; ++d) {
                s.put(6 + d, 6 + d, RED_DARK);
                s.put(17 - d, 6 + d, RED_DARK);
            }
        return s;
    };
    f.push_back(marker(WHITE, BLACK, false));
    f.push_back(marker(WHITE, YELLOW, false));
    f.push_back(marker(WHITE, RED, false));
    f.push_back(marker(GREY + 6, BLACK, true));
    // The training list's tick boxes, empty and ticked.
    for (int ticked = 0; ticked < 2; ++ticked) {
        Canvas s(24, 24);
        s.fill_rect(5, 5, 18, 18, INK);
        s.fill_rect(6, 6, 17, 17, PAPER);
        if (ticked)
            for (int w = 0; w < 2; ++w) {
                s.line(8, 11 + w, 11, 14 + w, GREEN_DARK);
                s.line(11, 14 + w, 16, 7 + w, GREEN_DARK);
            }
        f.push_back(s);
    }
    // The rest: squad shirts, numbered by their stripes.
    static const std::uint8_t BODY[BENCH_SHIRTS] = {RED,      BLUE,       YELLOW, WHITE,    GREEN, ORANGE,
                                                    RED_DARK, BLUE_LIGHT, 62,     GREY + 4, 53};
    for (int k = 6; k < BENCH_SHIRTS; ++k) {
        Canvas s(24, 24);
        s.fill_polygon({{7, 1}, {16, 1}, {23, 6}, {20, 10}, {18, 8}, {18, 23}, {5, 23}, {5, 8}, {3, 10}, {0, 6}},
                       BODY[k]);
        s.fill_rect(9, 1, 14, 2, INK);
        for (int b = 0; b <= k % 4; ++b) s.fill_rect(7 + 3 * b, 11, 8 + 3 * b, 18, BODY[k] == WHITE ? INK : WHITE);
        f.push_back(s);
    }
    return f;
}

std::vector<Canvas> draw_office_sheet(const std::string& bold) {
    std::vector<Canvas> f;
    // 0: the newspaper lying folded on the desk.
    {
        Canvas n(236, 84);
        n.fill_polygon({{6, 10}, {226, 2}, {233, 74}, {12, 82}}, PAPER);
        n.fill_polygon({{6, 10}, {226, 2}, {227, 12}, {7, 20}}, GREY + 12);
        const Canvas head = text_mask(bold, 14, "THE DAILY PITCH");
        for (int j = 0; j < head.height; ++j)
            for (int i = 0; i < head.width; ++i)
                if (head.at(i, j)) n.put(40 + i, 22 + j - i / 40, INK);
        for (int r = 0; r < 7; ++r) n.line(20, 48 + 4 * r, 120, 45 + 4 * r, GREY + 5);
        n.fill_rect(140, 44, 210, 70, GREY + 6);
        n.line(6, 10, 12, 82, PAPER_DARK);
        f.push_back(n);
    }
    // 1..9: notes in several colours, each with a pin.
    static const std::uint8_t NOTE[9] = {PAPER, YELLOW, BLUE_LIGHT, 58, PAPER, POSITIVE, YELLOW, PAPER, 57};
    for (int k = 0; k < 9; ++k) {
        Canvas n(24, 28);
        n.fill_rect(1, 2, 22, 27, NOTE[k]);
        n.frame_rect(1, 2, 22, 27, PAPER_DARK);
        for (int r = 0; r < 5; ++r) n.hline(4, 18 - (r * 3 + k) % 7, 9 + 4 * r, INK);
        n.disc(11, 3, 2, k % 2 ? RED : BLUE);
        f.push_back(n);
    }
    // 10: a fax waiting in the machine: the top of a sheet out of the slot.
    {
        Canvas n(44, 30);
        n.fill_rect(0, 0, 43, 11, PAPER);
        n.frame_rect(0, 0, 43, 11, PAPER_DARK);
        for (int r = 0; r < 2; ++r) n.hline(4, 36 - 8 * r, 3 + 4 * r, INK);
        (void)bold;
        f.push_back(n);
    }
    auto room = [&](OfficeState s) {
        Canvas c(640, 480);
        draw_office(c, s, bold);
        return c;
    };
    for (int k = 0; k < 4; ++k) {
        OfficeState s;
        s.fax = k;
        f.push_back(cut(room(s), 0, 281, 158, 76));
    }
    for (int k = 0; k < 4; ++k) {
        OfficeState s;
        s.tv = k;
        f.push_back(cut(room(s), 502, 168, 116, 74));
    }
    for (int k = 0; k < 4; ++k) {
        OfficeState s;
        s.drawer[0] = k;
        f.push_back(cut(room(s), OFFICE_DRAWER_X, OFFICE_DRAWER_Y[0], 43, 34));
    }
    for (int k = 0; k < 6; ++k) {
        OfficeState s;
        s.toy = k % 5;
        f.push_back(cut(room(s), 400, 119, 31, 31));
    }
    for (int k = 0; k < 2; ++k) {
        OfficeState s;
        s.phone = k;
        f.push_back(cut(room(s), 91, 348, 108, 35));
    }
    return f;
}

namespace {

// The advertising screen's pitch in its 342 x 172 frame: a rhombus whose
// corners touch the frame's sides. U runs along the pitch (0 the South goal
// end, 420 the North), V across it (0 the West side, 262 the East); both are
// exact integers of the pixel position.
Canvas advertising_pitch() {
    Canvas p(342, 172);
    constexpr int U0 = 26, U1 = 394, V0 = 22, V1 = 240;  // the pitch's lines
    constexpr int UC = (U0 + U1) / 2, VC = (V0 + V1) / 2;
    // Millimetres of the pitch per unit: 105 m by 68 m between the lines.
    auto mm_u = [](int du) { return static_cast<std::int64_t>(du) * 105000 / (U1 - U0); };
    auto mm_v = [](int dv) { return static_cast<std::int64_t>(dv) * 68000 / (V1 - V0); };
    auto near = [](int a, int b) { return a - b >= -1 && a - b <= 1; };
    for (int y = 0; y < 172; ++y)
        for (int x = 0; x < 342; ++x) {
            const int u = x - 2 * y + 210, v = x + 2 * y - 210;
            if (u < 0 || u > 420 || v < 0 || v > 262) continue;
            const bool inside = u > U0 && u < U1 && v > V0 && v < V1;
            std::uint8_t g = shade(RAMP_GRASS, 6 + (dither_on(x, y, 4) ? 1 : 0));  // the surround
            if (inside) g = shade(RAMP_GRASS, 8 + ((u - U0) / 46) % 2 + (dither_on(x, y, 2) ? 1 : 0));
            // Touchlines and goal lines.
            const bool within_u = u >= U0 - 1 && u <= U1 + 1, within_v = v >= V0 - 1 && v <= V1 + 1;
            bool line = (within_v && (near(u, U0) || near(u, U1))) || (within_u && (near(v, V0) || near(v, V1)));
            line = line || (within_v && near(u, UC));
            // The centre circle and spot.
            const std::int64_t du = mm_u(u - UC), dv = mm_v(v - VC);
            const std::int64_t d2 = du * du + dv * dv;
            line = line || (d2 >= 8750LL * 8750 && d2 <= 9550LL * 9550) || d2 <= 500LL * 500;
            // The penalty areas (16.5 m deep, 40.3 m wide) and goal areas
            // (5.5 m by 18.3 m) at both ends, and the penalty spots.
            for (int end = 0; end < 2; ++end) {
                const std::int64_t depth = end == 0 ? mm_u(u - U0) : mm_u(U1 - u);
                const std::int64_t across = dv < 0 ? -dv : dv;
                const std::int64_t unit_u = mm_u(1) + 1, unit_v = mm_v(1) + 1;
                for (const auto& [deep, half] : {std::pair{16500LL, 20150LL}, std::pair{5500LL, 9150LL}}) {
                    if (depth >= 0 && depth <= deep && across >= half - unit_v && across <= half + unit_v) line = true;
                    if (across <= half && depth >= deep - unit_u && depth <= deep + unit_u) line = true;
                }
                const std::int64_t spot = depth - 11000;
                if (spot * spot + dv * dv <= 450LL * 450) line = true;
            }
            p.put(x, y, line ? WHITE : g);
        }
    // The goals: posts and a net standing behind each goal line.
    for (int end = 0; end < 2; ++end) {
        const int u_line = end == 0 ? U0 : U1;
        const int u_back = end == 0 ? U0 - 12 : U1 + 12;
        const int half = static_cast<int>(3660LL * (V1 - V0) / 68000);
        for (int v = VC - half; v <= VC + half; ++v)
            for (int u = std::min(u_line, u_back); u <= std::max(u_line, u_back); ++u) {
                // (u, v) back to the pixel: x = (u + v) / 2, y = (v - u + 420) / 4.
                if ((u + v) % 2 != 0 || (v - u + 420) % 4 != 0) continue;
                const int x = (u + v) / 2, y = (v - u + 420) / 4;
                for (int h = 0; h < 6; ++h) p.put(x, y - h, (h + x) % 2 ? GREY + 13 : GREY + 9);
            }
        for (int side : {-half, half}) {
            const int v = VC + side;
            for (int u = u_line - 1; u <= u_line + 1; ++u) {
                const int x2 = u + v;
                if (x2 % 2 != 0) continue;
                const int x = x2 / 2, y = (v - u + 420) / 4;
                p.vline(x, y - 6, y, WHITE);
            }
        }
    }
    return p;
}

// An advertising board standing along its row: its face `w` wide, rising
// one in two to the right (slope -1) or to the left (slope 1), four pixels
// high, in the advertiser's colour with his lettering as dashes.
Canvas advert_board(int w, int h, int slope, std::uint8_t colour, std::uint8_t letters) {
    Canvas b(w, h);
    for (int x = 0; x < w; ++x) {
        const int top = slope < 0 ? (w - 1 - x) / 2 : x / 2;
        b.put(x, top, WHITE);
        for (int r = 1; r <= 3; ++r) b.put(x, top + r, colour);
        if (x > 2 && x < w - 3 && (x / 3) % 3 != 2) b.put(x, top + 2, letters);
        b.put(x, top + 4, INK);
        if (x == 0 || x == w - 1)
            for (int r = 0; r <= 4; ++r) b.put(x, top + r, INK);
    }
    return b;
}

// The ticket prices screen's pitch from above, 169 x 85: the goals at the
// North and South ends to the right and left, stripes across.
Canvas plan_pitch() {
    Canvas t(169, 85);
    for (int y = 0; y < 85; ++y)
        for (int x = 0; x < 169; ++x)
            t.put(x, y, shade(RAMP_GRASS, 8 + ((x - 5 + 14) / 14) % 2 + (dither_on(x, y, 2) ? 1 : 0)));
    constexpr int X0 = 6, X1 = 162, Y0 = 4, Y1 = 80, XC = 84, YC = 42;
    t.frame_rect(X0, Y0, X1, Y1, WHITE);
    t.vline(XC, Y0, Y1, WHITE);
    t.ring(XC, YC, 12, WHITE);
    t.fill_rect(XC - 1, YC - 1, XC + 1, YC + 1, WHITE);
    t.frame_rect(X0, YC - 22, X0 + 24, YC + 22, WHITE);
    t.frame_rect(X1 - 24, YC - 22, X1, YC + 22, WHITE);
    t.frame_rect(X0, YC - 10, X0 + 8, YC + 10, WHITE);
    t.frame_rect(X1 - 8, YC - 10, X1, YC + 10, WHITE);
    t.put(X0 + 17, YC, WHITE);
    t.put(X1 - 17, YC, WHITE);
    // The goals, nets behind the lines.
    t.fill_rect(X0 - 5, YC - 5, X0 - 1, YC + 5, GREY + 10);
    t.fill_rect(X1 + 1, YC - 5, X1 + 5, YC + 5, GREY + 10);
    for (int y = YC - 5; y <= YC + 5; y += 2) {
        t.hline(X0 - 5, X0 - 1, y, GREY + 14);
        t.hline(X1 + 1, X1 + 5, y, GREY + 14);
    }
    return t;
}

}  // namespace

std::vector<Canvas> draw_chairman_sheet(const std::string& bold) {
    std::vector<Canvas> f;
    // 0: the pitch of the advertising screen, seen from a corner: its sides
    // rise right one in two along the West and East board rows, its ends
    // rise left along the North and South rows.
    f.push_back(advertising_pitch());
    // 1-4 the side boards, 5-8 the end boards: one face standing along its
    // row in an advertiser's colours.
    static const std::uint8_t BOARD[4][2] = {{RED, YELLOW}, {BLUE, WHITE}, {YELLOW, RED_DARK}, {GREEN, WHITE}};
    for (int k = 0; k < 4; ++k) f.push_back(advert_board(41, 24, -1, BOARD[k][0], BOARD[k][1]));
    for (int k = 0; k < 4; ++k) f.push_back(advert_board(33, 20, 1, BOARD[(k + 2) % 4][0], BOARD[(k + 2) % 4][1]));
    // 9: the ticket prices picture: the pitch from above, between the stands
    // of the ground plan.
    f.push_back(plan_pitch());
    // 10: a small marker arrow.
    {
        Canvas a(20, 11);
        a.fill_polygon({{0, 3}, {12, 3}, {12, 0}, {19, 5}, {12, 10}, {12, 7}, {0, 7}}, YELLOW);
        f.push_back(a);
    }
    for (int k = 0; k < 6; ++k) f.push_back(trophy(k));
    auto room = [&](ChairmanState s) {
        Canvas c(640, 480);
        draw_chairman(c, s, bold);
        return c;
    };
    for (int k = 0; k < 6; ++k) f.push_back(cut(room({0, 0, k, 0}), 77, 322, 97, 43));
    for (int k = 0; k < 3; ++k) f.push_back(cut(room({0, 0, 0, k}), 549, 252, 62, 79));
    for (int k = 0; k < 5; ++k) f.push_back(cut(room({k, 0, 0, 0}), 11, 73, 77, 113));
    for (int k = 0; k < 6; ++k) f.push_back(cut(room({0, k, 0, 0}), 176, 340, 90, 56));
    return f;
}

std::vector<Canvas> draw_bank_sheet(const std::string& bold) {
    std::vector<Canvas> f;
    auto room = [&](BankState s) {
        Canvas c(640, 480);
        draw_bank(c, s, bold);
        return c;
    };
    for (int k = 0; k < 5; ++k) f.push_back(cut(room({k, 0, 0, 0}), 345, 240, 169, 67));
    for (int k = 0; k < 5; ++k) f.push_back(cut(room({0, k, 0, 0}), 148, 239, 125, 72));
    for (int k = 0; k < 5; ++k) f.push_back(cut(room({0, 0, k, 0}), 286, 246, 121, 63));
    for (int k = 0; k < 5; ++k) f.push_back(cut(room({0, 0, 0, k}), 48, 235, 175, 69));
    return f;
}

}  // namespace vlm2::media
