// The videos' figures: drawn from a few joints with thick lines and
// polygons, first as a dark silhouette one pixel larger all round (the
// outline a sprite of the time would carry), then in their colours, lit from
// the upper left.
#include "figures.h"

#include <algorithm>
#include <cmath>

#include "palettes.h"

namespace vlm2::videos {

using namespace media::col;
using media::Canvas;

namespace {

int ri(double v) { return static_cast<int>(std::lround(v)); }

struct Pt {
    double x, y;
};

Pt along(Pt a, Pt b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

// Draws in colour, or as the outline: the same shapes one pixel wider in ink.
struct Pen {
    Canvas& c;
    bool outline;
    void limb(Pt a, Pt b, int r, std::uint8_t colour) const {
        c.thick_line(ri(a.x), ri(a.y), ri(b.x), ri(b.y), outline ? r + 1 : r, outline ? INK : colour);
    }
    void blob(Pt a, int r, std::uint8_t colour) const {
        c.disc(ri(a.x), ri(a.y), outline ? r + 1 : r, outline ? INK : colour);
    }
    void quad(Pt a, Pt b, Pt d, Pt e, std::uint8_t colour) const {
        std::vector<std::pair<int, int>> pts = {
            {ri(a.x), ri(a.y)}, {ri(b.x), ri(b.y)}, {ri(d.x), ri(d.y)}, {ri(e.x), ri(e.y)}};
        if (outline) {
            for (std::size_t i = 0; i < pts.size(); ++i) {
                const auto& p = pts[i];
                const auto& q = pts[(i + 1) % pts.size()];
                c.thick_line(p.first, p.second, q.first, q.second, 1, INK);
            }
        }
        c.fill_polygon(pts, outline ? INK : colour);
    }
};

}  // namespace

Joints draw_figure(Canvas& c, int x, int y, int height, const Outfit& o, const Pose& p) {
    const double h = height, f = p.facing;
    const double bob = p.run * h * 0.04 * std::fabs(std::cos(p.stride));
    const int head_r = std::max(2, ri(h / 13));
    const int limb_r = std::max(1, ri(h / 34));
    const Pt hip = {static_cast<double>(x), y - h * 0.47 - bob};
    const Pt shoulder = {x + f * (p.lean * h * 0.8 + p.run * h * 0.05), y - h * 0.80 - bob};
    const Pt head = {shoulder.x + f * (p.lean * h * 0.25 + p.run * h * 0.03), shoulder.y - head_r - h * 0.03};
    const double sw = h * 0.12, hw = h * 0.085;
    const double leg = h * 0.47 - bob;

    // Legs: the thighs swing from the hips, the knees bend forward.
    Pt knee[2], foot[2];
    for (int k = 0; k < 2; ++k) {
        const double swing = p.run * 0.55 * std::sin(p.stride + k * M_PI);
        const Pt top = {hip.x + (k ? hw * 0.45 : -hw * 0.45), hip.y + h * 0.04};
        foot[k] = {top.x + f * std::sin(swing) * leg, top.y + std::cos(swing) * leg - h * 0.04};
        const double bend = p.run * h * 0.05 * (1 + std::sin(p.stride + k * M_PI + 1.2));
        knee[k] = along(top, foot[k], 0.5);
        knee[k].x += f * bend;
        if (!p.run) foot[k].y = std::min(foot[k].y, static_cast<double>(y));
    }
    // Arms: hanging, swinging against the legs while running, or raised.
    Pt elbow[2], hand[2];
    for (int k = 0; k < 2; ++k) {
        const double side = k ? 1 : -1;
        const Pt top = {shoulder.x + side * sw * 0.85, shoulder.y + h * 0.02};
        const double len = h * 0.34;
        if (p.carrying) {
            hand[k] = {hip.x + f * h * 0.2 + side * h * 0.05, hip.y - h * 0.04};
            elbow[k] = {top.x + f * h * 0.02, hip.y - h * 0.08};
        } else {
            const double swing = p.run * 0.7 * std::sin(p.stride + k * M_PI + M_PI);
            const double raise = 0.18 + p.arms * 2.65;  // from the body outwards and up
            const double ax = side * std::sin(raise) + f * std::sin(swing) * (1 - p.arms);
            const double ay = std::cos(raise) * std::cos(swing);
            const double n = std::max(0.3, std::sqrt(ax * ax + ay * ay));
            hand[k] = {top.x + ax / n * len, top.y + ay / n * len};
            elbow[k] = along(top, hand[k], 0.5);
            elbow[k].x += side * h * 0.03 * (1 - p.arms);
            if (k == 1 && p.point > 0) {
                const Pt aim = {top.x + f * len * 0.97, top.y - len * 0.12};
                hand[k] = along(hand[k], aim, p.point);
                elbow[k] = along(top, hand[k], 0.5);
            }
        }
    }
    const Pt waist = {hip.x, hip.y + h * 0.1};

    for (const bool outline : {true, false}) {
        const Pen pen{c, outline};
        // The leg away from the light first, then the torso over the legs' tops.
        for (int k = 0; k < 2; ++k) {
            const Pt top = {hip.x + (k ? hw * 0.45 : -hw * 0.45), hip.y + h * 0.04};
            pen.limb(top, knee[k], limb_r + 1, o.suit ? o.shorts : SKIN);
            pen.limb(knee[k], foot[k], limb_r, o.suit ? o.shorts : o.socks);
            const Pt toe = {foot[k].x + f * h * 0.05, foot[k].y};
            pen.limb(foot[k], toe, std::max(1, limb_r), o.boots);
        }
        // Shorts or the top of the trousers.
        pen.quad({hip.x - hw - 1, hip.y - 1}, {hip.x + hw + 1, hip.y - 1}, {hip.x + hw + 2, hip.y + h * 0.12},
                 {hip.x - hw - 2, hip.y + h * 0.12}, o.shorts);
        // Torso: the shaded side, then the lit side over most of it.
        pen.quad({shoulder.x - sw, shoulder.y}, {shoulder.x + sw, shoulder.y}, {hip.x + hw, hip.y + 1},
                 {hip.x - hw, hip.y + 1}, o.shirt_dark);
        if (!outline)
            pen.quad({shoulder.x - sw, shoulder.y}, {shoulder.x + sw * 0.2, shoulder.y}, {hip.x + hw * 0.1, hip.y},
                     {hip.x - hw, hip.y}, o.shirt);
        if (!outline && o.suit) {
            // The open jacket: white collar and the tie down the front.
            const Pt neck = {shoulder.x + f * 1, shoulder.y};
            pen.quad({neck.x - sw * 0.35, neck.y}, {neck.x + sw * 0.35, neck.y}, {neck.x + 1, neck.y + h * 0.12},
                     {neck.x - 1, neck.y + h * 0.12}, WHITE);
            pen.limb({neck.x, neck.y + 1}, {neck.x, neck.y + h * 0.2}, std::max(0, limb_r - 1), o.tie);
        }
        // Arms: sleeves then skin; a suit's sleeves reach the wrists.
        for (int k = 0; k < 2; ++k) {
            const double side = k ? 1 : -1;
            const Pt top = {shoulder.x + side * sw * 0.85, shoulder.y + h * 0.02};
            const std::uint8_t sleeve = k ? o.shirt_dark : o.shirt;
            pen.limb(top, elbow[k], limb_r + 1, sleeve);
            pen.limb(elbow[k], hand[k], limb_r, o.suit ? sleeve : SKIN);
            pen.blob(hand[k], limb_r + 1, SKIN);
        }
        // Head: skin, hair over its top, an eye and the ear towards the viewer.
        pen.blob(head, head_r, SKIN);
        if (!outline) {
            const int hx = ri(head.x), hy = ri(head.y);
            for (int dy = -head_r; dy <= head_r; ++dy)
                for (int dx = -head_r; dx <= head_r; ++dx) {
                    if (dx * dx + dy * dy > head_r * head_r + head_r) continue;
                    if (dy < -head_r / 3 || (dx * f < -head_r / 3 && dy < head_r / 3)) c.put(hx + dx, hy + dy, o.hair);
                }
            if (head_r >= 3) c.put(hx + ri(f * head_r * 0.5), hy, INK);
        }
    }
    return {ri(hand[0].x), ri(hand[0].y), ri(hand[1].x), ri(hand[1].y), ri(waist.x),
            ri(waist.y),   ri(head.x),    ri(head.y),    head_r};
}

void draw_seated_player(Canvas& c, int x, int y, int height, const Outfit& o, double breath) {
    // Side on, facing right: sitting on the grass, knees drawn up, the back
    // bent over them and the head bowed onto the folded arms.
    const double h = height;
    const int limb_r = std::max(1, ri(h / 28));
    const int head_r = std::max(2, ri(h / 12));
    const Pt hip = {static_cast<double>(x), y - h * 0.07};
    const Pt knee = {x + h * 0.30, y - h * 0.40};
    const Pt foot = {x + h * 0.50, y - h * 0.03};
    const Pt shoulder = {x + h * 0.12, y - h * 0.56 - breath};
    const Pt head = {x + h * 0.27, y - h * 0.55 - breath * 0.6};
    const Pt elbow = {x + h * 0.24, y - h * 0.40};
    const Pt hand = {x + h * 0.36, y - h * 0.47};
    for (const bool outline : {true, false}) {
        const Pen pen{c, outline};
        // The far leg, a little behind and in shade.
        pen.limb({hip.x + 2, hip.y}, {knee.x + 3, knee.y + 2}, limb_r + 1, ramp(9, 7));
        pen.limb({knee.x + 3, knee.y + 2}, {foot.x + 4, foot.y}, limb_r, static_cast<std::uint8_t>(GREY + 7));
        // The back and the shorts.
        pen.limb(hip, shoulder, ri(h * 0.09), o.shirt_dark);
        if (!outline) pen.limb({hip.x - 1, hip.y - 2}, {shoulder.x - 2, shoulder.y + 1}, ri(h * 0.05), o.shirt);
        pen.limb({hip.x - h * 0.02, hip.y}, {hip.x + h * 0.12, hip.y - h * 0.08}, ri(h * 0.07), o.shorts);
        // The near leg: thigh up to the knee, shin and sock down to the boot.
        pen.limb({hip.x + h * 0.1, hip.y - h * 0.07}, knee, limb_r + 1, SKIN);
        pen.limb(knee, foot, limb_r + 1, o.socks);
        pen.limb(foot, {foot.x + h * 0.08, foot.y + 1}, limb_r + 1, o.boots);
        // The head bowed forward, face down, onto the arms over the knees.
        pen.blob(head, head_r, SKIN);
        if (!outline) {
            const int hx = ri(head.x), hy = ri(head.y);
            for (int dy = -head_r; dy <= head_r; ++dy)
                for (int dx = -head_r; dx <= head_r; ++dx)
                    if (dx * dx + dy * dy <= head_r * head_r + head_r && dy - dx / 2 < 0)
                        c.put(hx + dx, hy + dy, o.hair);
        }
        pen.limb(shoulder, elbow, limb_r + 1, o.shirt);
        pen.limb(elbow, hand, limb_r, SKIN);
        pen.blob(hand, limb_r + 1, SKIN);
    }
}

void draw_cup(Canvas& c, int x, int y, int height, double glint) {
    const double h = height;
    const int plinth_w = ri(h * 0.24), plinth_h = ri(h * 0.16);
    // The plinth: dark wood with a gold band.
    c.fill_rect(x - plinth_w - 1, y - plinth_h - 1, x + plinth_w + 1, y, INK);
    c.fill_rect(x - plinth_w, y - plinth_h, x + plinth_w, y - 1, ramp(9, 3));
    c.fill_rect(x - plinth_w, y - plinth_h, x - plinth_w / 2, y - 1, ramp(9, 5));
    c.hline(x - plinth_w, x + plinth_w, y - plinth_h / 2, GOLD + 4);
    // The stem with a knot, then the bowl on it.
    const int stem_top = ri(y - h * 0.46), stem_bottom = y - plinth_h;
    const int bowl_bottom = stem_top, bowl_top = ri(y - h);
    const double bowl_half = h * 0.22;
    auto shade_at = [&](double u) {  // u -1 (left) .. 1 (right)
        double s = 4 + u * 5;
        if (std::fabs(u - (-0.5 + glint)) < 0.18) s = 0;
        return static_cast<std::uint8_t>(GOLD + std::clamp(ri(s), 0, 10));
    };
    for (int yy = stem_top; yy <= stem_bottom; ++yy) {
        const double t = static_cast<double>(yy - stem_top) / std::max(1, stem_bottom - stem_top);
        double half = h * 0.035 + h * 0.06 * std::max(0.0, 1 - std::fabs(t - 0.35) * 6) + h * 0.1 * std::pow(t, 4);
        for (int xx = ri(x - half) - 1; xx <= ri(x + half) + 1; ++xx) c.put(xx, yy, INK);
        for (int xx = ri(x - half); xx <= ri(x + half); ++xx) c.put(xx, yy, shade_at((xx - x) / std::max(1.0, half)));
    }
    // Handles: loops from the bowl's shoulders.
    for (int side : {-1, 1}) {
        const int hx = ri(x + side * bowl_half * 1.05), hy = ri(y - h * 0.8);
        const int r = std::max(2, ri(h * 0.11));
        for (int a = 0; a <= 40; ++a) {
            const double t = -M_PI / 2 + a * M_PI / 40;
            const int px = ri(hx + side * std::cos(t) * r), py = ri(hy + std::sin(t) * r);
            c.disc(px, py, std::max(1, ri(h / 40)) + 1, INK);
        }
        for (int a = 0; a <= 40; ++a) {
            const double t = -M_PI / 2 + a * M_PI / 40;
            const int px = ri(hx + side * std::cos(t) * r), py = ri(hy + std::sin(t) * r);
            c.disc(px, py, std::max(1, ri(h / 40)), side < 0 ? GOLD + 2 : GOLD + 7);
        }
    }
    for (int yy = bowl_top - 1; yy <= bowl_bottom; ++yy) {
        const double t =
            static_cast<double>(bowl_bottom - yy) / std::max(1, bowl_bottom - bowl_top);  // 0 bottom .. 1 rim
        const double half = std::max(1.5, bowl_half * std::sqrt(std::clamp(t, 0.0, 1.0)));
        for (int xx = ri(x - half) - 1; xx <= ri(x + half) + 1; ++xx) c.put(xx, yy, INK);
        if (yy < bowl_top) continue;
        for (int xx = ri(x - half); xx <= ri(x + half); ++xx) c.put(xx, yy, shade_at((xx - x) / half));
    }
    // The rim: a bright lip over the dark inside.
    c.hline(ri(x - bowl_half), ri(x + bowl_half), bowl_top, GOLD);
    c.hline(ri(x - bowl_half * 0.8), ri(x + bowl_half * 0.8), bowl_top + 1, GOLD + 10);
}

void draw_box_of_things(Canvas& c, int x, int y, int width) {
    const int w = width, hh = width * 2 / 3;
    // Out of the top: a lamp's green shade on its brass arm, a plant, a frame.
    c.thick_line(x - w / 4, y, x - w / 5, y - hh * 3 / 4, 1, GOLD + 6);
    c.fill_polygon({{x - w / 5 - w / 6, y - hh * 3 / 4 + w / 8},
                    {x - w / 5, y - hh * 3 / 4 - w / 10},
                    {x - w / 5 + w / 6, y - hh * 3 / 4 + w / 8}},
                   GREEN_DARK);
    c.hline(x - w / 5 - w / 6, x - w / 5 + w / 6, y - hh * 3 / 4 + w / 8, GREEN);
    for (int k = 0; k < 5; ++k) {
        const int lx = x + w / 8 + (k - 2) * w / 14;
        c.thick_line(x + w / 8, y, lx, y - hh / 2 - (k % 2) * hh / 5, 1, k % 2 ? GREEN : GREEN_DARK);
    }
    c.fill_rect(x + w / 5, y - hh / 3, x + w / 2 - 2, y, GOLD + 7);
    c.fill_rect(x + w / 5 + 2, y - hh / 3 + 2, x + w / 2 - 4, y, BLUE_LIGHT);
    // The box: front, its darker side and the open flaps.
    c.fill_rect(x - w / 2 - 1, y - 1, x + w / 2 + 1, y + hh + 1, INK);
    c.fill_rect(x - w / 2, y, x + w / 2, y + hh, 76);
    c.fill_rect(x + w / 4, y, x + w / 2, y + hh, 75);
    c.hline(x - w / 2, x + w / 2, y, 77);
    c.line(x - w / 2, y, x - w / 2 - w / 8, y - hh / 4, 77);
    c.line(x + w / 2, y, x + w / 2 + w / 8, y - hh / 4, 75);
    c.hline(x - w / 6, x + w / 6, y + hh / 3, 78);
}

void draw_flash(Canvas& c, int x, int y, int size) {
    c.disc(x, y, size - 1, WHITE);
    for (int k = 1; k <= size + 1; ++k) {
        const std::uint8_t shade = k <= size ? WHITE : static_cast<std::uint8_t>(GREY + 12);
        c.put(x - k, y, shade);
        c.put(x + k, y, shade);
        c.put(x, y - k, shade);
        c.put(x, y + k, shade);
    }
}

Confetti::Confetti(int count, int width, int height, std::uint32_t seed) {
    media::Lcg rnd(seed);
    static constexpr std::uint8_t COLOURS[] = {RED, YELLOW, BLUE_LIGHT, GREEN, WHITE, GOLD + 1, ORANGE, 63};
    for (int i = 0; i < count; ++i) {
        Bit b;
        b.x16 = rnd.below(width * 16);
        b.y16 = -rnd.below(height * 16);  // above the picture, falling in over time
        b.vx16 = rnd.below(9) - 4;
        b.vy16 = 14 + rnd.below(16);
        b.colour = COLOURS[rnd.below(8)];
        b.phase = rnd.below(8);
        bits.push_back(b);
    }
}

void Confetti::step(int width, int height) {
    for (Bit& b : bits) {
        ++b.phase;
        b.y16 += b.vy16;
        b.x16 += b.vx16 + ((b.phase / 4) % 2 ? 6 : -6);  // fluttering side to side
        if (b.y16 > height * 16) b.y16 -= (height + 8) * 16;
        b.x16 = (b.x16 + width * 16) % (width * 16);
    }
}

void Confetti::draw(Canvas& c) const {
    for (const Bit& b : bits) {
        const int x = b.x16 / 16, y = b.y16 / 16;
        if ((b.phase / 2) % 3 == 0) {
            c.put(x, y, b.colour);
        } else if ((b.phase / 2) % 3 == 1) {
            c.hline(x, x + 2, y, b.colour);
        } else {
            c.vline(x, y, y + 2, b.colour);
        }
    }
}

}  // namespace vlm2::videos
