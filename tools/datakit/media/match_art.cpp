// The match pictures and the match sheet. The pitch is drawn pixel by pixel
// from the model pitch point under each screen pixel (the viewer's own
// projection read backwards), so its stripes and markings lie where the
// engine plays. The figures are small jointed puppets in eight directions,
// outlined in near-black like the sprites of the VGA games of their day;
// shirts and shorts use the kit entries of palette 5 (96..111), which the
// match writes each side's colours into. Nothing else uses those entries,
// nor the team bar's fills 224 and 232. All integer maths.
#include "match_art.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "match/view/pitch_projection.h"
#include "match/view/pitch_sheet.h"
#include "palettes.h"
#include "title_picture.h"

namespace vlm2::media {

using namespace col;

namespace {

// ------------------------------------------------------------ the pitch

constexpr int GREEN_RAMP = 5;  // 176..191 the match greens
constexpr int DEEP_RAMP = 6;   // 192..207 darker greens
constexpr int EARTH_RAMP = 9;  // 240..255 skin and wood: mud and bare earth
constexpr std::uint8_t LINE = WHITE;

std::uint8_t shade_of(int ramp_index, int s) { return col::ramp(ramp_index, std::clamp(s, 0, 15)); }

// The pitch y under each screen row (rows above the far touchline and
// below the near one carry on the end bands' slopes), in 1/4 units.
std::array<int, 480> row_pitch_y() {
    std::array<int, 480> out{};
    out.fill(-100000);
    for (int y4 = -400; y4 <= 2000; ++y4) {
        const int y = y4 >= 0 ? y4 / 4 : -((-y4 + 3) / 4);
        const int row = projected_row(y) + FAR_TOUCHLINE_ROW;
        if (row >= 0 && row < 480 && out[row] == -100000) out[row] = y4;
    }
    // Rows the integer steps skipped take the row above's value.
    for (int r = 1; r < 480; ++r)
        if (out[r] == -100000) out[r] = out[r - 1];
    return out;
}

// The pitch x under a screen pixel on a row (in 1/4 units).
int pitch_x4_at(int sx, int row) {
    const int r = row - FAR_TOUCHLINE_ROW;
    const int e = (292 - r) * 100 / 365;
    const int span = std::max(1, 320 - e);
    return sx < 320 ? (sx - e) * 1280 / span : 1280 + (sx - 320) * 1280 / span;
}

struct Surface {
    int condition;
    Lcg noise{0};
};

// A pitch pixel by condition: mown stripes across the pitch, worn or muddy
// patches where play is heaviest, ice and puddles.
std::uint8_t grass_at(int condition, int x4, int y4, int sx, int sy, std::uint32_t n) {
    const int x = x4 / 4, y = y4 / 4;
    const bool on_pitch = x >= 0 && x <= 640 && y >= 0 && y <= 400;
    const bool stripe = ((x + 640) / 40) % 2 == 0;
    int s = on_pitch ? (stripe ? 9 : 7) : 5;
    if (n % 7 == 0) s -= 1;
    if (n % 11 == 0) s += 1;
    // How worn a point is: the goalmouths and the centre.
    auto wear = [&](int cx, int cy, int rx, int ry) {
        const int dx = (x - cx) * 100 / rx, dy = (y - cy) * 100 / ry;
        const int d = dx * dx + dy * dy;
        return d < 10000 ? (10000 - d) / 625 : 0;  // 0..16
    };
    const int worn = on_pitch ? std::max({wear(30, 200, 90, 70), wear(610, 200, 90, 70), wear(320, 200, 70, 150)}) : 0;
    switch (condition) {
        case 1:  // bare: earth shows through the worn parts
            if (dither_on(sx, sy, worn)) return shade_of(EARTH_RAMP, 6 + static_cast<int>(n % 3));
            return shade_of(GREEN_RAMP, s - 1);
        case 2:  // icy: frost over everything, blue ice on the worn parts
            if (dither_on(sx, sy, worn)) return shade_of(1, 13 + static_cast<int>(n % 2));
            return static_cast<std::uint8_t>(GREY + std::clamp(s + 4 + static_cast<int>(n % 2), 0, 15));
        case 3:  // muddy: brown in a wide band, grass only near the touchlines
            if (dither_on(sx, sy, std::min(16, worn + (on_pitch && y > 60 && y < 340 ? 8 : 0))))
                return shade_of(EARTH_RAMP, 3 + static_cast<int>(n % 3));
            return shade_of(GREEN_RAMP, s - 2);
        case 4: {  // wet: dark grass with puddles that catch the sky
            const int puddle = std::max({wear(80, 230, 40, 18), wear(520, 150, 50, 16), wear(330, 320, 60, 14)});
            if (puddle > 4 && dither_on(sx, sy, puddle)) return shade_of(1, 9 + static_cast<int>(n % 3));
            return shade_of(DEEP_RAMP, s + 1);
        }
        default:
            return shade_of(GREEN_RAMP, s);
    }
}

// Markings: a pitch point plotted through the projection, two pixels wide.
void mark(Canvas& c, int x, int y) {
    const ScreenPoint p = project_point(x, y);
    c.put(p.x, p.y, LINE);
    c.put(p.x + 1, p.y, LINE);
}

void mark_line(Canvas& c, int x1, int y1, int x2, int y2) {
    const int n = std::max(std::abs(x2 - x1), std::abs(y2 - y1)) * 2;
    for (int i = 0; i <= n; ++i) mark(c, x1 + (x2 - x1) * i / std::max(1, n), y1 + (y2 - y1) * i / std::max(1, n));
}

// An arc of a circle (radius r round cx, cy) from a to b degrees, through a
// table of sines in thousandths.
int sine1000(int deg) {
    static constexpr int Q[91] = {0,   17,  35,  52,  70,  87,  105, 122, 139, 156,  174, 191, 208, 225, 242, 259,
                                  276, 292, 309, 326, 342, 358, 375, 391, 407, 423,  438, 454, 469, 485, 500, 515,
                                  530, 545, 559, 574, 588, 602, 616, 629, 643, 656,  669, 682, 695, 707, 719, 731,
                                  743, 755, 766, 777, 788, 799, 809, 819, 829, 839,  848, 857, 866, 875, 883, 891,
                                  899, 906, 914, 921, 927, 934, 940, 946, 951, 956,  961, 966, 970, 974, 978, 982,
                                  985, 988, 990, 993, 995, 996, 998, 999, 999, 1000, 1000};
    deg = ((deg % 360) + 360) % 360;
    if (deg <= 90) return Q[deg];
    if (deg <= 180) return Q[180 - deg];
    if (deg <= 270) return -Q[deg - 180];
    return -Q[360 - deg];
}
int cosine1000(int deg) { return sine1000(deg + 90); }

void mark_arc(Canvas& c, int cx, int cy, int r, int a, int b, bool (*keep)(int, int)) {
    for (int t = a * 4; t <= b * 4; ++t) {
        const int deg = t / 4;
        const int x = cx + r * cosine1000(deg) / 1000, y = cy + r * sine1000(deg) / 1000;
        if (!keep || keep(x, y)) mark(c, x, y);
    }
}

void draw_markings(Canvas& c) {
    mark_line(c, 0, 0, 640, 0);
    mark_line(c, 0, 400, 640, 400);
    mark_line(c, 0, 0, 0, 400);
    mark_line(c, 640, 0, 640, 400);
    mark_line(c, 320, 0, 320, 400);
    mark_arc(c, 320, 200, 56, 0, 360, nullptr);
    // Penalty areas, goal areas, spots and the arcs outside the areas.
    mark_line(c, 0, 84, 117, 84);
    mark_line(c, 117, 84, 117, 315);
    mark_line(c, 0, 315, 117, 315);
    mark_line(c, 640, 84, 521, 84);
    mark_line(c, 521, 84, 521, 315);
    mark_line(c, 640, 315, 521, 315);
    mark_line(c, 0, 150, 33, 150);
    mark_line(c, 33, 150, 33, 251);
    mark_line(c, 0, 251, 33, 251);
    mark_line(c, 640, 150, 607, 150);
    mark_line(c, 607, 150, 607, 251);
    mark_line(c, 640, 251, 607, 251);
    for (int dx = -1; dx <= 1; ++dx) {
        mark(c, 84 + dx, 200);
        mark(c, 556 + dx, 200);
        mark(c, 320 + dx, 200);
    }
    mark_arc(c, 84, 200, 56, -90, 90, [](int x, int) { return x > 117; });
    mark_arc(c, 556, 200, 56, 90, 270, [](int x, int) { return x < 521; });
    // Corner arcs.
    mark_arc(c, 0, 0, 8, 0, 90, nullptr);
    mark_arc(c, 640, 0, 8, 90, 180, nullptr);
    mark_arc(c, 0, 400, 8, 270, 360, nullptr);
    mark_arc(c, 640, 400, 8, 180, 270, nullptr);
}

// A goal on the line x = line_x (0 or 640): posts rising from y 170 and
// 231, the crossbar, and the net reaching back behind the line.
void draw_goal(Canvas& c, int line_x) {
    const int back = line_x == 0 ? -14 : 654;
    constexpr int POST_ROWS = 20, BACK_ROWS = 14;
    const ScreenPoint fl = project_point(line_x, 170), nl = project_point(line_x, 231);
    const ScreenPoint fb = project_point(back, 170), nb = project_point(back, 231);
    // The net: the side and back panels as a mesh.
    auto mesh = [&](ScreenPoint a, int ah, ScreenPoint b, int bh) {
        const int n = std::max(1, std::abs(b.x - a.x) + std::abs(b.y - a.y));
        for (int i = 0; i <= n; ++i) {
            const int x = a.x + (b.x - a.x) * i / n, ybase = a.y + (b.y - a.y) * i / n;
            const int h = ah + (bh - ah) * i / n;
            for (int k = 0; k <= h; ++k) {
                const int y = ybase - k;
                if ((x + y) % 3 == 0 || (x - y + 300) % 3 == 0) c.put(x, y, static_cast<std::uint8_t>(GREY + 13));
            }
        }
    };
    mesh(fb, BACK_ROWS, nb, BACK_ROWS);
    mesh(fl, POST_ROWS, fb, BACK_ROWS);
    mesh(nl, POST_ROWS, nb, BACK_ROWS);
    // The roof of the net from the crossbar to the back bar.
    c.line(fl.x, fl.y - POST_ROWS, fb.x, fb.y - BACK_ROWS, static_cast<std::uint8_t>(GREY + 11));
    c.line(nl.x, nl.y - POST_ROWS, nb.x, nb.y - BACK_ROWS, static_cast<std::uint8_t>(GREY + 11));
    c.line(fb.x, fb.y - BACK_ROWS, nb.x, nb.y - BACK_ROWS, static_cast<std::uint8_t>(GREY + 11));
    c.line(fb.x, fb.y, fb.x, fb.y - BACK_ROWS, static_cast<std::uint8_t>(GREY + 9));
    c.line(nb.x, nb.y, nb.x, nb.y - BACK_ROWS, static_cast<std::uint8_t>(GREY + 9));
    // Posts and crossbar in white with a shaded edge.
    for (int w = 0; w < 2; ++w) {
        c.line(fl.x + w, fl.y, fl.x + w, fl.y - POST_ROWS, w ? static_cast<std::uint8_t>(GREY + 10) : WHITE);
        c.line(nl.x + w, nl.y, nl.x + w, nl.y - POST_ROWS, w ? static_cast<std::uint8_t>(GREY + 10) : WHITE);
        c.line(fl.x, fl.y - POST_ROWS + w, nl.x, nl.y - POST_ROWS + w,
               w ? static_cast<std::uint8_t>(GREY + 10) : WHITE);
    }
}

// The stands above the far touchline: a roof, rows of the crowd, the
// advertising boards along the line.
void draw_stands(Canvas& c, const std::string& bold_face) {
    Lcg rnd(505);
    static constexpr std::uint8_t CROWD[] = {RED,    BLUE,     WHITE,     DARK,     YELLOW,     SKIN, BROWN,
                                             ORANGE, GREY + 4, GREY + 10, RED_DARK, BLUE_LIGHT, SKIN, SKIN};
    c.fill_rect(0, 0, 639, 4, static_cast<std::uint8_t>(GREY + 2));
    c.hline(0, 639, 5, static_cast<std::uint8_t>(GREY + 6));
    for (int y = 6; y < 38; ++y) {
        const bool step = (y - 6) % 4 == 3;
        for (int x = 0; x < 640; ++x) {
            if (step) {
                c.put(x, y, static_cast<std::uint8_t>(GREY + 3));
                continue;
            }
            // Heads and shirts in blobs of two pixels; gaps of dark seats.
            const int blob = (x + (y / 4) * 3) / 2;
            const std::uint32_t n = rnd.next();
            std::uint8_t v = static_cast<std::uint8_t>(GREY + 1);
            if (blob % 5 != 4) v = CROWD[(blob * 7 + (y / 4) * 13 + (n % 3 == 0 ? 1 : 0)) % std::size(CROWD)];
            if ((y - 6) % 4 == 0 && blob % 5 != 4) v = (n % 4 == 0) ? BROWN : SKIN;  // heads
            c.put(x, y, v);
        }
    }
    // The stands' pillars.
    for (int x = 40; x < 640; x += 140) c.fill_rect(x, 0, x + 2, 37, static_cast<std::uint8_t>(GREY + 5));
    // Advertising boards: invented names on coloured panels.
    static const char* BOARDS[] = {"KROMBY", "FASTLINE", "ORBIX", "VELTA COLA", "NORDEK", "SUNPIKE", "GALBRO"};
    static constexpr std::uint8_t BOARD_FILL[] = {RED, BLUE, YELLOW, WHITE, GREEN_DARK, ORANGE, BOX_FILL};
    static constexpr std::uint8_t BOARD_TEXT[] = {WHITE, WHITE, DARK, RED, WHITE, DARK, YELLOW};
    c.fill_rect(0, 38, 639, 49, DARK);
    int x = 0;
    for (int b = 0; x < 640; ++b) {
        const int k = b % static_cast<int>(std::size(BOARDS));
        const int w = 92;
        c.fill_rect(x + 1, 39, x + w - 1, 48, BOARD_FILL[k]);
        const Canvas m = text_mask(bold_face, 9, BOARDS[k]);
        const int tx = x + (w - m.width) / 2;
        for (int j = 0; j < m.height; ++j)
            for (int i = 0; i < m.width; ++i)
                if (m.at(i, j)) c.put(tx + i, 38 + j, BOARD_TEXT[k]);
        x += w;
    }
}

// The panel ground under the pitch: a dark steel field with sunken wells
// where the panels draw (team bar, clock, scorers, ball holder, controls,
// information panel).
void draw_panel_ground(Canvas& c) {
    c.hline(0, 639, 359, INK);
    for (int y = 360; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            c.put(x, y, static_cast<std::uint8_t>(STEEL + 1 + ((x / 2 + y / 2) % 2 == 0 ? 1 : 0)));
    auto well = [&](int x1, int y1, int x2, int y2) {
        c.fill_rect(x1, y1, x2, y2, BOX_FILL);
        c.bevel(x1 - 1, y1 - 1, x2 + 1, y2 + 1, static_cast<std::uint8_t>(STEEL), static_cast<std::uint8_t>(STEEL + 6));
    };
    well(1, 360, 359, 379);    // team bar (the bar fills it in the kit colours)
    well(361, 361, 578, 379);  // venue line
    well(580, 361, 639, 379);  // clock box
    well(1, 382, 359, 432);    // scorers
    well(1, 435, 359, 448);    // the player on the ball
    well(361, 381, 638, 478);  // information panel
}

}  // namespace

Canvas draw_match_picture(int condition, const std::string& bold_face) {
    Canvas c(640, 480, 0);
    const std::array<int, 480> rows = row_pitch_y();
    draw_stands(c, bold_face);
    Lcg rnd(static_cast<std::uint32_t>(900 + condition));
    for (int sy = 50; sy <= PITCH_VIEW_BOTTOM; ++sy)
        for (int sx = 0; sx < 640; ++sx) {
            const std::uint32_t n = rnd.next();
            c.put(sx, sy, grass_at(condition, pitch_x4_at(sx, std::min(sy, 400)), rows[sy], sx, sy, n));
        }
    draw_markings(c);
    draw_goal(c, 0);
    draw_goal(c, 640);
    draw_panel_ground(c);
    return c;
}

// ------------------------------------------------------------ the figures

namespace {

// The colours of one figure: shirt and shorts as four shades light to dark.
struct Kit {
    std::array<std::uint8_t, 4> shirt;
    std::array<std::uint8_t, 4> shorts;
    std::uint8_t socks;
    std::uint8_t hair;
};

constexpr Kit HOME_KIT{{96, 97, 98, 99}, {100, 101, 102, 103}, 97, BROWN};
constexpr Kit AWAY_KIT{{104, 105, 106, 107}, {108, 109, 110, 111}, 105, DARK};
constexpr Kit KEEPER_KIT{{YELLOW, HIGHLIGHT, ORANGE, BROWN}, {GREY + 3, GREY + 2, DARK, DARK}, HIGHLIGHT, BROWN};
constexpr Kit OFFICIAL_KIT{{GREY + 5, GREY + 2, DARK, INK}, {GREY + 2, DARK, DARK, INK}, DARK, DARK};

// A body point in the figure's own axes: u forward, l to his right, v up.
struct BodyPoint {
    int u, l, v;
};

// A pose: every joint, in pixels, feet on v 0.
struct Pose {
    BodyPoint head, neck, hip;
    BodyPoint shoulder[2], hand[2];
    BodyPoint knee[2], foot[2];
    int tilt = 0;   // degrees the whole figure turns in the screen plane (+: towards its front or right)
    int rise = 0;   // rows the figure is lifted
    int shift = 0;  // columns the figure moves, so a figure lying down stays near its point
    bool ball_in_hands = false;
    int flag = -1;  // a linesman's flag: -1 none, 0 down .. 4 raised high
};

Pose standing() {
    Pose p;
    p.head = {0, 0, 22};
    p.neck = {0, 0, 19};
    p.hip = {0, 0, 11};
    for (int s = 0; s < 2; ++s) {
        const int l = s == 0 ? -3 : 3;
        p.shoulder[s] = {0, l, 18};
        p.hand[s] = {0, l, 12};
        p.knee[s] = {0, s == 0 ? -1 : 1, 6};
        p.foot[s] = {0, s == 0 ? -1 : 1, 0};
    }
    return p;
}

// Walking or running frame f of six (6 standing).
Pose walking(int f) {
    static constexpr int STRIDE[6] = {4, 2, -2, -4, -2, 2};
    static constexpr int LIFT[6] = {0, 1, 0, 0, 1, 0};
    Pose p = standing();
    if (f >= 6) return p;
    for (int s = 0; s < 2; ++s) {
        const int w = s == 0 ? STRIDE[f] : -STRIDE[f];
        const int lift = s == 0 ? LIFT[f] : LIFT[(f + 3) % 6];
        p.foot[s].u = w;
        p.foot[s].v = lift + (w < 0 ? 1 : 0);
        p.knee[s].u = w / 2 + 1;
        p.knee[s].v = 6 + lift;
        p.hand[s].u = -w / 2;
    }
    p.head.u = p.neck.u = 1;
    return p;
}

BodyPoint screen_offset(const BodyPoint& b, int d) {
    // Forward and right-hand vectors of direction d on the pitch plane,
    // in hundredths: x to the right of the screen, depth towards the viewer.
    static constexpr int S[8] = {0, 71, 100, 71, 0, -71, -100, -71};
    static constexpr int C[8] = {100, 71, 0, -71, -100, -71, 0, 71};
    const int x = (b.u * S[d] + b.l * C[d]) / 100;
    const int depth = (-b.u * C[d] + b.l * S[d]) / 100;
    return {x, depth, b.v};
}

struct Figure {
    Canvas c;
    Canvas body;  // 1 where the figure itself lies (for the outline)
    int ox, oy;   // the feet point
};

void put_body(Figure& fig, int x, int y, std::uint8_t colour) {
    if (!fig.c.inside(x, y)) return;
    fig.c.put(x, y, colour);
    fig.body.put(x, y, 1);
}

// The screen pixel of a body point after the figure's tilt and rise.
std::pair<int, int> place(const Figure& fig, const Pose& p, const BodyPoint& b, int d) {
    const BodyPoint s = screen_offset(b, d);
    int x = s.u, y = s.v + s.l / 3;  // depth lowers a point a little (nearer the viewer)
    if (p.tilt != 0) {
        const int cs = cosine1000(p.tilt), sn = sine1000(p.tilt);
        const int rx = (x * cs + y * sn) / 1000, ry = (-x * sn + y * cs) / 1000;
        x = rx;
        y = ry;
    }
    return {fig.ox + x + p.shift, fig.oy - y - p.rise};
}

void stroke(Figure& fig, std::pair<int, int> a, std::pair<int, int> b, std::uint8_t colour, int width) {
    const int n = std::max({std::abs(b.first - a.first), std::abs(b.second - a.second), 1});
    for (int i = 0; i <= n; ++i) {
        const int x = a.first + (b.first - a.first) * i / n, y = a.second + (b.second - a.second) * i / n;
        for (int w = 0; w < width; ++w) put_body(fig, x + w, y, colour);
    }
}

void draw_pose(Figure& fig, const Pose& p, int d, const Kit& kit) {
    // Which limb lies farther from the viewer: drawn first and a shade darker.
    const int far_side = screen_offset({0, 1, 0}, d).l < 0 ? 1 : 0;
    const int near_side = 1 - far_side;
    const bool front = d >= 3 && d <= 5;
    const bool back = d == 7 || d == 0 || d == 1;
    auto at = [&](const BodyPoint& b) { return place(fig, p, b, d); };

    // A small shadow on the grass at the feet.
    if (p.rise == 0 && p.tilt == 0)
        for (int x = -3; x <= 3; ++x) fig.c.put(fig.ox + x, fig.oy, DARK);

    auto leg = [&](int s, bool far) {
        const std::uint8_t sock = far ? kit.shorts[3] : kit.socks;
        stroke(fig, at(p.hip), at(p.knee[s]), far ? SKIN : SKIN, 2);
        stroke(fig, at(p.knee[s]), at(p.foot[s]), sock, 2);
        const auto f = at(p.foot[s]);
        put_body(fig, f.first, f.second, INK);
        put_body(fig, f.first + 1, f.second, INK);
    };
    auto arm = [&](int s, bool far) {
        stroke(fig, at(p.shoulder[s]), at(p.hand[s]), far ? kit.shirt[2] : kit.shirt[1], 1);
        const auto h = at(p.hand[s]);
        put_body(fig, h.first, h.second, SKIN);
    };
    leg(far_side, true);
    arm(far_side, true);

    // Torso: a filled quadrilateral from the shoulders to the hips.
    const auto ls = at(p.shoulder[0]), rs = at(p.shoulder[1]);
    const auto nk = at(p.neck), hp = at(p.hip);
    const int half = std::max(2, std::abs(rs.first - ls.first) / 2 + 1);
    for (int k = 0; k <= 8; ++k) {
        const int cx = nk.first + (hp.first - nk.first) * k / 8, cy = nk.second + (hp.second - nk.second) * k / 8;
        const int hw = k < 2 ? half - 1 + k / 2 : half - (k > 6 ? 1 : 0);
        for (int x = -hw; x <= hw; ++x) {
            const int s = x == -hw ? 0 : (x == hw ? 2 : 1);
            put_body(fig, cx + x, cy, kit.shirt[s]);
            put_body(fig, cx + x, cy + 1, kit.shirt[s]);
        }
    }
    // Shorts over the hips.
    for (int k = 0; k < 3; ++k)
        for (int x = -half + 1; x <= half - 1; ++x)
            put_body(fig, hp.first + x, hp.second + k, x == half - 1 ? kit.shorts[2] : kit.shorts[1]);

    leg(near_side, false);
    // Head: skin, hair on top (all hair from behind).
    const auto hd = at(p.head);
    for (int y = -2; y <= 2; ++y)
        for (int x = -2; x <= 1; ++x) {
            if ((x == -2 || x == 1) && (y == -2 || y == 2)) continue;
            std::uint8_t v = SKIN;
            if (y <= -1 || back) v = kit.hair;
            if (front && y == 0 && (x == -1 || x == 0)) v = SKIN;
            put_body(fig, hd.first + x, hd.second + y, v);
        }
    if (front) put_body(fig, hd.first - 1, hd.second + 1, BROWN);
    arm(near_side, false);

    if (p.ball_in_hands) {
        const auto h = at(p.hand[0]);
        for (int y = -3; y <= 0; ++y)
            for (int x = 0; x <= 3; ++x) put_body(fig, h.first + x, h.second + y, (x + y) % 3 == 0 ? GREY + 8 : WHITE);
    }
    if (p.flag >= 0) {
        // The flag on its stick in the near hand, raised by the frame.
        const auto h = at(p.hand[near_side]);
        const int top = h.second - 4 - p.flag * 2;
        stroke(fig, h, {h.first + (p.flag >= 2 ? 0 : 2), top}, GREY + 12, 1);
        for (int y = 0; y < 3; ++y)
            for (int x = 1; x <= 3; ++x)
                put_body(fig, h.first + (p.flag >= 2 ? 0 : 2) + x, top + y, (x + y) % 2 ? RED : YELLOW);
    }
}

// The near-black outline round the figure, as the sprites of the time had.
void outline(Figure& fig) {
    Canvas out = fig.c;
    for (int y = 0; y < fig.c.height; ++y)
        for (int x = 0; x < fig.c.width; ++x) {
            if (fig.body.at(x, y)) continue;
            const bool edge =
                fig.body.at(x - 1, y) || fig.body.at(x + 1, y) || fig.body.at(x, y - 1) || fig.body.at(x, y + 1);
            if (edge) out.put(x, y, INK);
        }
    fig.c = out;
}

Canvas render(const PitchSheetGroup& g, const Pose& p, int d, const Kit& kit) {
    Figure fig{Canvas(g.width, g.height), Canvas(g.width, g.height), g.hot_x, g.hot_y};
    draw_pose(fig, p, d, kit);
    outline(fig);
    return fig.c;
}

Pose kicking(int f) {
    static constexpr int FOOT_U[5] = {-4, -2, 5, 6, 3};
    static constexpr int FOOT_V[5] = {2, 1, 3, 5, 2};
    Pose p = standing();
    p.foot[1] = {FOOT_U[f], 1, FOOT_V[f]};
    p.knee[1] = {FOOT_U[f] / 2 + 1, 1, 6 + FOOT_V[f] / 2};
    p.hand[0] = {0, -6, 15};
    p.hand[1] = {0, 6, 15};
    p.head.u = p.neck.u = f >= 2 ? -1 : 1;
    return p;
}

Pose falling(int f, int sign) {
    static constexpr int TILT[4] = {20, 45, 70, 88};
    Pose p = standing();
    p.tilt = sign * TILT[f];
    p.shift = -sign * TILT[f] * 11 / 90;
    p.hand[0] = {3, -4, 18};
    p.hand[1] = {3, 4, 18};
    return p;
}

Pose sliding(int f, int sign) {
    static constexpr int TILT[5] = {30, 60, 72, 72, 55};
    Pose p = standing();
    p.tilt = -sign * TILT[f];
    p.shift = sign * TILT[f] * 10 / 90;
    p.foot[1] = {6, 1, 2};
    p.knee[1] = {3, 1, 6};
    p.hand[0] = {-2, -5, 14};
    return p;
}

Pose diving(int f, bool up, int sign) {
    static constexpr int TILT[6] = {10, 30, 55, 75, 88, 88};
    static constexpr int RISE_UP[6] = {0, 3, 6, 8, 6, 2};
    static constexpr int DROP[6] = {0, 1, 2, 3, 4, 4};
    Pose p = standing();
    p.tilt = sign * TILT[f];
    p.shift = -sign * TILT[f] * 12 / 90;
    p.rise = up ? RISE_UP[f] : -DROP[f];
    for (int s = 0; s < 2; ++s) p.hand[s] = {0, s == 0 ? -2 : 2, 27};
    return p;
}

Pose throwing(int f) {
    Pose p = standing();
    const int v = f < 3 ? 26 - f : 27;
    const int u = f < 3 ? -2 : 2 + (f - 3);
    p.hand[0] = {u, -1, v};
    p.hand[1] = {u, 1, v};
    p.ball_in_hands = true;
    if (f >= 3) p.foot[1] = {3, 1, 0};
    return p;
}

Pose signalling(int f) {
    Pose p = standing();
    static constexpr BodyPoint HAND[3] = {{3, 4, 22}, {0, 4, 27}, {7, 4, 19}};
    p.hand[1] = HAND[f];
    return p;
}

// ------------------------------------------------------------ small frames

Canvas ball_frame() {
    Canvas c(14, 14);
    for (int y = -2; y <= 2; ++y)
        for (int x = -2; x <= 2; ++x)
            if (x * x + y * y <= 5) c.put(7 + x, 7 + y, (x + y == 1 || (x == -1 && y == -1)) ? GREY + 9 : WHITE);
    c.put(7, 7, INK);
    c.put(8, 9, DARK);
    return c;
}

Canvas shadow_frame() {
    Canvas c(14, 14);
    for (int x = -3; x <= 3; ++x) c.put(7 + x, 7, DARK);
    for (int x = -2; x <= 2; ++x) c.put(7 + x, 8, DARK);
    return c;
}

Canvas marker_frame() {
    Canvas c(23, 23);
    // An ellipse round the feet: radii 9 and 4, in two colours for a glow.
    for (int t = 0; t < 360; t += 2) {
        const int x = 11 + 9 * cosine1000(t) / 1000, y = 11 + 4 * sine1000(t) / 1000;
        c.put(x, y, HIGHLIGHT);
        c.put(x, y + 1, ORANGE);
    }
    return c;
}

Canvas closeup(int kind) {
    Canvas c(96, 96);
    // A gradient ground: grass for play, the stand for the cards.
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 96; ++x) {
            const int s = kind >= 3 ? 4 + y / 16 : 5 + y / 12;
            c.put(x, y, kind >= 3 ? static_cast<std::uint8_t>(GREY + std::min(s, 15)) : shade_of(GREEN_RAMP, s));
        }
    switch (kind) {
        case 0:  // goal: the ball bulging the net
            for (int y = 4; y < 92; ++y)
                for (int x = 4; x < 92; ++x)
                    if (x % 8 == 0 || y % 8 == 0) c.put(x, y, static_cast<std::uint8_t>(GREY + 14));
            c.fill_rect(0, 0, 95, 3, WHITE);
            c.fill_rect(0, 0, 3, 95, WHITE);
            c.disc(54, 52, 20, WHITE);
            c.ring(54, 52, 20, INK);
            for (const auto& [x, y] :
                 std::array<std::pair<int, int>, 5>{{{54, 52}, {42, 42}, {66, 42}, {44, 64}, {64, 64}}})
                c.disc(x, y, 4, INK);
            break;
        case 1:  // foul: a boot crashing into a shin, with a flash
            c.fill_polygon({{20, 10}, {40, 10}, {44, 70}, {24, 70}}, SKIN);
            c.fill_rect(22, 56, 44, 76, RED);
            c.fill_polygon({{18, 76}, {48, 76}, {56, 88}, {16, 88}}, INK);
            c.fill_polygon({{60, 40}, {92, 30}, {94, 46}, {62, 54}}, BLUE);
            c.fill_polygon({{40, 44}, {62, 38}, {64, 56}, {42, 60}}, INK);
            for (int i = 0; i < 8; ++i)
                c.line(46, 40, 46 + cosine1000(i * 45) * 14 / 1000, 40 + sine1000(i * 45) * 14 / 1000, YELLOW);
            break;
        case 2:  // injury: the physio's cross
            c.disc(48, 48, 34, WHITE);
            c.ring(48, 48, 34, INK);
            c.fill_rect(40, 24, 56, 72, RED);
            c.fill_rect(24, 40, 72, 56, RED);
            break;
        default: {  // a card held up in the referee's hand
            const std::uint8_t card = kind == 3 ? YELLOW : RED;
            const std::uint8_t edge = kind == 3 ? HIGHLIGHT : RED_DARK;
            c.fill_rect(30, 8, 66, 58, card);
            c.frame_rect(30, 8, 66, 58, edge);
            c.fill_polygon({{26, 52}, {58, 52}, {62, 78}, {30, 84}}, SKIN);
            c.fill_rect(28, 80, 64, 95, INK);
            c.line(34, 60, 56, 60, BROWN);
            c.line(34, 66, 56, 66, BROWN);
            break;
        }
    }
    c.frame_rect(0, 0, 95, 95, INK);
    return c;
}

// The replay bar's icons: a steel key with a white symbol, lit in yellow.
Canvas replay_icon(int k, bool lit) {
    Canvas c(18, 18);
    c.fill_rect(0, 0, 17, 17, lit ? HIGHLIGHT : static_cast<std::uint8_t>(STEEL + 4));
    c.bevel(0, 0, 17, 17, lit ? YELLOW : static_cast<std::uint8_t>(STEEL + 8),
            lit ? ORANGE : static_cast<std::uint8_t>(STEEL + 1));
    const std::uint8_t ink = lit ? INK : WHITE;
    auto right_tri = [&](int x) { c.fill_polygon({{x, 4}, {x + 5, 9}, {x, 14}}, ink); };
    auto left_tri = [&](int x) { c.fill_polygon({{x + 5, 4}, {x, 9}, {x + 5, 14}}, ink); };
    switch (k) {
        case 0:  // go to start
            c.fill_rect(3, 4, 4, 13, ink);
            left_tri(5);
            left_tri(10);
            break;
        case 1:  // fast rewind
            left_tri(3);
            left_tri(9);
            break;
        case 2:  // backwards
            left_tri(6);
            break;
        case 3:  // pause
            c.fill_rect(5, 4, 7, 13, ink);
            c.fill_rect(10, 4, 12, 13, ink);
            break;
        case 4:  // play
            right_tri(6);
            break;
        case 5:  // fast forward
            right_tri(3);
            right_tri(9);
            break;
        default:  // go to end
            right_tri(2);
            right_tri(7);
            c.fill_rect(13, 4, 14, 13, ink);
            break;
    }
    return c;
}

Canvas result_icon(int k) {
    Canvas c(16, 16);
    switch (k) {
        case 0:
            c.disc(7, 7, 6, WHITE);
            c.ring(7, 7, 6, INK);
            c.disc(7, 7, 1, INK);
            c.put(4, 4, INK);
            c.put(10, 4, INK);
            c.put(5, 10, INK);
            c.put(10, 10, INK);
            break;
        case 1:
            c.fill_rect(1, 1, 14, 14, WHITE);
            c.fill_rect(6, 3, 9, 12, RED);
            c.fill_rect(3, 6, 12, 9, RED);
            break;
        default:
            c.fill_rect(6, 1, 13, 12, RED);
            c.fill_rect(2, 3, 9, 14, YELLOW);
            c.frame_rect(2, 3, 9, 14, ORANGE);
            break;
    }
    return c;
}

}  // namespace

std::vector<Canvas> draw_pitch_frames() {
    std::vector<Canvas> frames;
    auto group = [](int g) -> const PitchSheetGroup& { return PITCH_SHEET[g]; };
    // Walking: home, away, goalkeepers, officials.
    for (const Kit* kit : {&HOME_KIT, &AWAY_KIT})
        for (int d = 0; d < 8; ++d)
            for (int f = 0; f < 7; ++f) frames.push_back(render(group(0), walking(f), d, *kit));
    for (int d = 0; d < 8; ++d)
        for (int f = 0; f < 7; ++f) frames.push_back(render(group(1), walking(f), d, KEEPER_KIT));
    for (int d = 0; d < 8; ++d)
        for (int f = 0; f < 7; ++f) frames.push_back(render(group(2), walking(f), d, OFFICIAL_KIT));
    // Linesmen along their lines, in frame order 224..255: running left (6),
    // running right (6), the top line (5), two standing turns (5 each), the
    // bottom line (5); the frames past the run of a line raise the flag.
    {
        auto linesman = [&](int d, int f, bool running) {
            Pose p = running ? walking(f) : standing();
            p.flag = running ? 0 : f;
            frames.push_back(render(group(3), p, d, OFFICIAL_KIT));
        };
        for (int f = 0; f < 6; ++f) linesman(6, f, true);
        for (int f = 0; f < 6; ++f) linesman(2, f, true);
        for (int f = 0; f < 5; ++f) linesman(4, f, false);
        for (int f = 0; f < 5; ++f) linesman(6, f, false);
        for (int f = 0; f < 5; ++f) linesman(2, f, false);
        for (int f = 0; f < 5; ++f) linesman(0, f, false);
    }
    for (const Kit* kit : {&HOME_KIT, &AWAY_KIT})
        for (int d = 0; d < 8; ++d)
            for (int f = 0; f < 5; ++f) frames.push_back(render(group(4), kicking(f), d, *kit));
    for (int d : {2, 6})
        for (int f = 0; f < 5; ++f) frames.push_back(render(group(5), kicking(f), d, KEEPER_KIT));
    for (int d = 0; d < 8; ++d)
        for (int f = 0; f < 3; ++f) frames.push_back(render(group(6), signalling(f), d, OFFICIAL_KIT));
    for (const Kit* kit : {&HOME_KIT, &AWAY_KIT})
        for (int d = 0; d < 8; ++d)
            for (int f = 0; f < 4; ++f) frames.push_back(render(group(7), falling(f, d >= 5 ? -1 : 1), d, *kit));
    // Dives: the left half's keeper faces right, the right half's left.
    for (int half = 0; half < 2; ++half)
        for (bool up : {true, false})
            for (int f = 0; f < 6; ++f) {
                const int d = half == 0 ? 2 : 6;
                const int sign = (up ? -1 : 1) * (half == 0 ? 1 : -1);
                frames.push_back(render(group(8), diving(f, up, sign), d, KEEPER_KIT));
            }
    for (const Kit* kit : {&HOME_KIT, &AWAY_KIT})
        for (int d = 0; d < 8; ++d)
            for (int f = 0; f < 5; ++f) frames.push_back(render(group(9), sliding(f, d >= 5 ? -1 : 1), d, *kit));
    // Throws: from the bottom touchline facing up the pitch, from the top one facing down.
    for (const Kit* kit : {&HOME_KIT, &AWAY_KIT})
        for (int d : {0, 4})
            for (int f = 0; f < 6; ++f) frames.push_back(render(group(10), throwing(f), d, *kit));
    frames.push_back(ball_frame());
    frames.push_back(shadow_frame());
    frames.push_back(marker_frame());
    for (int i = 0; i < 5; ++i) frames.emplace_back(1, 1);
    for (int k = 0; k < 5; ++k) frames.push_back(closeup(k));
    for (int k = 0; k < 7; ++k) frames.push_back(replay_icon(k, false));
    frames.emplace_back(18, 18);
    // Lit: fast rewind, backwards, pause, play, fast forward.
    for (int k = 1; k <= 5; ++k) frames.push_back(replay_icon(k, true));
    for (int k = 0; k < 3; ++k) frames.push_back(result_icon(k));
    return frames;
}

}  // namespace vlm2::media
