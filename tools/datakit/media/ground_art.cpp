// The club's ground, drawn in palette 3.
//
// Every building is drawn whole in its own frame by a small isometric
// renderer (ground point (u, v) at height z: x = 8 (u - v), y = -4 (u + v) -
// z from its anchor tile's front corner; u runs up to the right along the
// template's i, v up to the left along j), then cut into the 16-pixel strips
// that setup/ground_tiles.h places on its front tiles. Faces are filled per
// pixel through a shader that knows the surface point, so seats, windows,
// stripes and lines follow the building's own geometry.
#include "ground_art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <stdexcept>

#include "palettes.h"
#include "setup/ground_tiles.h"
#include "setup/packed_files.h"

namespace vlm2::media {

using namespace col;

namespace {

// ----------------------------------------------------------- the renderer

struct Point {
    double u, v, z;
};
// A surface point's colour; 0 leaves the pixel alone.
using Shader = std::function<std::uint8_t(const Point&)>;

struct Iso {
    Canvas& c;
    double ox, oy;   // the anchor's front corner on the canvas
    double k = 1.0;  // scale (the small panel pictures are drawn smaller)

    double sx(double u, double v) const { return ox + k * 8 * (u - v); }
    double sy(double u, double v, double z) const { return oy - k * (4 * (u + v) + z); }

    template <class Inside>
    void scan(double x1, double x2, double y1, double y2, Inside inside) {
        const int px1 = std::max(0, static_cast<int>(std::floor(x1)) - 1);
        const int px2 = std::min(c.width - 1, static_cast<int>(std::ceil(x2)) + 1);
        const int py1 = std::max(0, static_cast<int>(std::floor(y1)) - 1);
        const int py2 = std::min(c.height - 1, static_cast<int>(std::ceil(y2)) + 1);
        for (int y = py1; y <= py2; ++y)
            for (int x = px1; x <= px2; ++x) {
                const double s = (x + 0.5 - ox) / (8 * k);  // u - v
                const double t = (oy - (y + 0.5)) / k;      // 4 (u + v) + z
                std::uint8_t col = 0;
                if (inside(s, t, col) && col != 0) c.put(x, y, col);
            }
    }

    void top(double u1, double v1, double u2, double v2, double z, const Shader& sh) {
        scan(sx(u1, v2), sx(u2, v1), sy(u2, v2, z), sy(u1, v1, z), [&](double s, double t, std::uint8_t& col) {
            const double sum = (t - z) / 4;
            const double u = (sum + s) / 2, v = (sum - s) / 2;
            if (u < u1 || u >= u2 || v < v1 || v >= v2) return false;
            col = sh({u, v, z});
            return true;
        });
    }
    // The face on the plane u = const, seen from the front left.
    void face_u(double u, double v1, double v2, double z1, double z2, const Shader& sh) {
        scan(sx(u, v2), sx(u, v1), sy(u, v2, z2), sy(u, v1, z1), [&](double s, double t, std::uint8_t& col) {
            const double v = u - s;
            const double z = t - 4 * (u + v);
            if (v < v1 || v >= v2 || z < z1 || z >= z2) return false;
            col = sh({u, v, z});
            return true;
        });
    }
    // The face on the plane v = const, seen from the front right.
    void face_v(double v, double u1, double u2, double z1, double z2, const Shader& sh) {
        scan(sx(u1, v), sx(u2, v), sy(u2, v, z2), sy(u1, v, z1), [&](double s, double t, std::uint8_t& col) {
            const double u = v + s;
            const double z = t - 4 * (u + v);
            if (u < u1 || u >= u2 || z < z1 || z >= z2) return false;
            col = sh({u, v, z});
            return true;
        });
    }
    void box(double u1, double v1, double u2, double v2, double z1, double z2, const Shader& t, const Shader& l,
             const Shader& r) {
        if (z2 > z1) {
            face_u(u1, v1, v2, z1, z2, l);
            face_v(v1, u1, u2, z1, z2, r);
        }
        top(u1, v1, u2, v2, z2, t);
    }
    void box(double u1, double v1, double u2, double v2, double z1, double z2, std::uint8_t t, std::uint8_t l,
             std::uint8_t r) {
        box(u1, v1, u2, v2, z1, z2, flat(t), flat(l), flat(r));
    }
    static Shader flat(std::uint8_t col) {
        return [col](const Point&) { return col; };
    }
};

constexpr std::uint8_t grass(int s) { return ramp(RAMP_GRASS, std::clamp(s, 0, 15)); }
constexpr std::uint8_t stone(int s) { return ramp(RAMP_STONE, std::clamp(s, 0, 15)); }
constexpr std::uint8_t grey(int s) { return static_cast<std::uint8_t>(GREY + std::clamp(s, 0, 15)); }
constexpr std::uint8_t brick(int s) { return ramp(7, std::clamp(s, 0, 15)); }
constexpr std::uint8_t wood(int s) { return ramp(9, std::clamp(s, 0, 15)); }

// A cheap repeatable hash of a grid point, for fans and gravel.
unsigned hash(int a, int b, int c = 0) {
    unsigned h = static_cast<unsigned>(a) * 73856093u ^ static_cast<unsigned>(b) * 19349663u ^
                 static_cast<unsigned>(c) * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    return h ^ (h >> 15);
}

constexpr std::array<std::uint8_t, 8> CROWD{RED, WHITE, BLUE, YELLOW, SKIN, RED_DARK, BLUE_LIGHT, ORANGE};

// A frame for drawing one building type whole, big enough for its art.
struct BuildingFrame {
    Canvas c;
    int ax, ay;  // the anchor tile's left edge and base line on the canvas
};
BuildingFrame frame_for(int type) {
    const BuildingTemplate& t = building_template(type);
    const int w = t.w, d = t.d;
    BuildingFrame f{Canvas(8 * (w + d) + 48, 4 * (w + d) + art_height(type) + 48), 8 * w + 16, 0};
    f.ay = 4 * (w + d) + art_height(type) + 24;
    return f;
}
Iso iso_of(BuildingFrame& f) { return Iso{f.c, static_cast<double>(f.ax + 8), static_cast<double>(f.ay)}; }

// Cuts a building frame into its strips, in strip order.
std::vector<Canvas> cut_strips(const BuildingFrame& f, int type) {
    std::vector<Canvas> out;
    for (int k = 0; k < building_strips(type); ++k) {
        const Strip s = building_strip(type, k);
        out.push_back(f.c.crop(f.ax + s.dx, f.ay + s.dy - s.height, 16, s.height));
    }
    return out;
}

// ------------------------------------------------------------------ stands

struct StandLook {
    int kind;  // 0 none, 1 works, 2 terraces, 3 seating
    int size;  // 0: 2,000 (3,000 on a corner), 1: 4,000, 2: 10,000
    bool covered;
    int boxes;  // 0 none, 1 standard, 2 luxury
};

// A side stand in its own terms: a from the pitch (0) to the back (depth),
// b along its length.
struct SideFrame {
    int position;
    double depth, length;
    // Ground point of (a, b).
    std::pair<double, double> uv(double a, double b) const {
        switch (position) {
            case 0:
                return {a, b};
            case 1:
                return {depth - a, b};
            case 2:
                return {b, a};
            default:
                return {b, depth - a};
        }
    }
    // Rising away from the viewer: the seats face him.
    bool facing() const { return position == 0 || position == 2; }
};

std::uint8_t seat_colour(int position) { return position % 2 == 0 ? BLUE : RED; }
std::uint8_t seat_dark(int position) { return position % 2 == 0 ? ramp(RAMP_NIGHT, 9) : RED_DARK; }

// A block of the stand from (a1, b1) to (a2, b2), z1..z2 high.
void side_block(Iso& iso, const SideFrame& f, double a1, double b1, double a2, double b2, double z1, double z2,
                const Shader& top, const Shader& front, const Shader& side) {
    const auto [u1, v1] = f.uv(a1, b1);
    const auto [u2, v2] = f.uv(a2, b2);
    // Which face the viewer sees as the stand's front depends on its side.
    const bool along_u = f.position < 2;  // a runs along u
    const Shader& fu = along_u ? front : side;
    const Shader& fv = along_u ? side : front;
    iso.box(std::min(u1, u2), std::min(v1, v2), std::max(u1, u2), std::max(v1, v2), z1, z2, top, fu, fv);
}

// a, b of a ground point.
std::pair<double, double> ab_of(const SideFrame& f, const Point& p) {
    switch (f.position) {
        case 0:
            return {p.u, p.v};
        case 1:
            return {f.depth - p.u, p.v};
        case 2:
            return {p.v, p.u};
        default:
            return {f.depth - p.v, p.u};
    }
}

void crane(Iso& iso, double u, double v, double height, double jib_u, double jib_v) {
    iso.box(u, v, u + 0.35, v + 0.35, 0, height, YELLOW, ORANGE, BROWN);
    iso.box(std::min(u, jib_u), std::min(v, jib_v), std::max(u + 0.35, jib_u), std::max(v + 0.35, jib_v), height,
            height + 3, YELLOW, ORANGE, BROWN);
}

void mud(Iso& iso, double u1, double v1, double u2, double v2) {
    iso.top(u1, v1, u2, v2, 0, [](const Point& p) {
        const unsigned h = hash(static_cast<int>(p.u * 8), static_cast<int>(p.v * 8));
        return h % 5 == 0 ? brick(3) : (h % 3 == 0 ? brick(6) : brick(5));
    });
}

void draw_side_stand(Iso& iso, int position, const StandLook& look) {
    const bool end = position < 2;
    const SideFrame f{position, 8, end ? 15.0 : 28.0};
    const double L = f.length;
    if (look.kind == 0) {
        // An empty plot: a worn concrete apron.
        const auto [u1, v1] = f.uv(0.5, 0.5);
        const auto [u2, v2] = f.uv(f.depth - 0.5, L - 0.5);
        iso.top(std::min(u1, u2), std::min(v1, v2), std::max(u1, u2), std::max(v1, v2), 0, [](const Point& p) {
            return hash(static_cast<int>(p.u * 6), static_cast<int>(p.v * 6)) % 4 == 0 ? stone(8) : stone(10);
        });
        return;
    }
    if (look.kind == 1) {
        // Works: mud, the first steps in concrete, scaffolding and a crane.
        const auto [u1, v1] = f.uv(0.3, 0.3);
        const auto [u2, v2] = f.uv(f.depth - 0.3, L - 0.3);
        mud(iso, std::min(u1, u2), std::min(v1, v2), std::max(u1, u2), std::max(v1, v2));
        for (int t = 0; t < 2; ++t)
            side_block(iso, f, 1 + 2 * t, 2, f.depth - 1, L - 2, 0, 6 + 6 * t, Iso::flat(stone(9)), Iso::flat(stone(6)),
                       Iso::flat(stone(4)));
        for (double b = 1.5; b < L - 1; b += 3) {
            const auto [u, v] = f.uv(f.depth - 1.2, b);
            iso.box(u, v, u + 0.2, v + 0.2, 0, 34, grey(12), grey(8), grey(6));
        }
        const auto [cu, cv] = f.uv(f.depth - 2, L / 2);
        const auto [ju, jv] = f.uv(1, L / 2 + 3);
        crane(iso, cu, cv, 62, ju, jv);
        return;
    }
    const int tiers = look.size == 0 ? 3 : (look.size == 1 ? 5 : 8);
    const double span = look.size == 0 ? 0.6 : (look.size == 1 ? 0.8 : 0.94);
    const double b1 = (L - L * span) / 2, b2 = L - b1;
    const double a0 = 0.6, a_back = f.depth - 0.4;
    const double row_depth = (a_back - a0) / tiers;
    const double rise = look.size == 2 ? 6.0 : 6.0;
    const bool seats = look.kind == 3;
    const std::uint8_t seat = seat_colour(position), dark = seat_dark(position);
    const double roof_z = tiers * rise + 12;
    const double roof_a = look.covered ? a0 + row_depth * (tiers > 3 ? 2 : 1) : a_back + 1;

    auto step_top = [&](int t) {
        return [&, t](const Point& p) -> std::uint8_t {
            const auto [a, b] = ab_of(f, p);
            const double in_row = (a - (a0 + t * row_depth)) / row_depth;
            if (in_row > 0.8) return seats ? dark : grey(7);  // the step's back
            const unsigned h = hash(static_cast<int>(b * 5), t, static_cast<int>(in_row * 3));
            if (h % 3 == 0) return CROWD[h / 3 % CROWD.size()];
            if (!seats) return (static_cast<int>(b * 2) % 6 == 0) ? grey(13) : stone(9);  // barriers
            return seat;
        };
    };
    auto riser = [&](const Point& p) -> std::uint8_t {
        (void)p;
        return seats ? dark : stone(6);
    };
    // The back of the stand as the viewer sees it from behind: a wall with
    // a band of windows, and the boxes' glass when it has them.
    auto back_wall = [&](const Point& p) -> std::uint8_t {
        const auto [a, b] = ab_of(f, p);
        (void)a;
        const double zt = (look.covered ? roof_z : tiers * rise);
        if (look.boxes && p.z > zt - 12 && p.z < zt - 4)
            return (static_cast<int>(b * 4) % 3 == 0) ? grey(4)
                                                      : (look.boxes == 2 ? ramp(RAMP_SKY, 13) : ramp(RAMP_SKY, 9));
        if (p.z > zt - 3) return seat;
        if (static_cast<int>(p.z) % 10 < 3 && static_cast<int>(b * 3) % 4 != 0) return stone(4);
        return stone(8);
    };
    auto end_wall = [&](const Point&) -> std::uint8_t { return stone(5); };

    const bool face = f.facing();
    // Far parts first: for a stand that faces the viewer the back is far.
    auto tier_block = [&](int t) {
        const double a1 = a0 + t * row_depth;
        const double z = (t + 1) * rise;
        if (a1 >= roof_a) return;
        side_block(iso, f, a1, b1, std::min(a_back, roof_a), b2, 0, z, step_top(t), face ? Shader(riser) : back_wall,
                   end_wall);
    };
    auto roof_block = [&] {
        if (!look.covered) return;
        // Under the roof: the shaded seats, the boxes' glass, the fascia.
        auto under = [&](const Point& p) -> std::uint8_t {
            const auto [a, b] = ab_of(f, p);
            (void)a;
            if (p.z > roof_z - 4) return seat;
            if (p.z > roof_z - 5) return grey(14);
            if (look.boxes && p.z > roof_z - 14) {
                if (static_cast<int>(b * 4) % 3 == 0) return grey(3);
                return look.boxes == 2 ? ramp(RAMP_SKY, 13) : ramp(RAMP_SKY, 9);
            }
            const int row = static_cast<int>(p.z / 4);
            const unsigned h = hash(static_cast<int>(b * 5), row, 7);
            if (h % 4 == 0) return CROWD[h / 4 % CROWD.size()];
            return row % 2 ? dark : ramp(RAMP_NIGHT, 5);
        };
        auto roof_top = [&](const Point& p) -> std::uint8_t {
            const auto [a, b] = ab_of(f, p);
            (void)a;
            return static_cast<int>(b * 2) % 2 ? grey(10) : grey(12);
        };
        side_block(iso, f, roof_a, b1 - 0.2, a_back, b2 + 0.2, 0, roof_z, roof_top, face ? Shader(under) : back_wall,
                   end_wall);
    };
    if (face) {
        roof_block();
        for (int t = tiers - 1; t >= 0; --t) tier_block(t);
    } else {
        for (int t = 0; t < tiers; ++t) tier_block(t);
        roof_block();
    }
}

// A corner: a floodlight alone, works, or seating that joins its two sides.
void floodlight(Iso& iso, double u, double v, double height) {
    iso.box(u, v, u + 0.3, v + 0.3, 0, height, grey(13), grey(9), grey(6));
    iso.box(
        u - 0.9, v - 0.9, u + 1.2, v + 1.2, height, height + 8, Iso::flat(grey(6)),
        [](const Point& p) { return (static_cast<int>(p.z) % 3 != 0) ? ramp(RAMP_FLOOD, 15) : grey(4); },
        [](const Point& p) { return (static_cast<int>(p.z) % 3 != 0) ? ramp(RAMP_FLOOD, 13) : grey(3); });
}

void draw_corner(Iso& iso, int type, int state) {
    // Distances from the pitch along the corner's two axes.
    const bool low_u_pitch = type == 20 || type == 21;  // north corners: the pitch lies at low u
    const bool low_v_pitch = type == 20 || type == 22;  // west corners: the pitch lies at low v
    auto dist = [&](double u, double v) {
        const double a1 = low_u_pitch ? u : 8 - u, a2 = low_v_pitch ? v : 8 - v;
        return std::max(a1, a2);
    };
    const double fu = low_u_pitch ? 6.0 : 1.6, fv = low_v_pitch ? 6.0 : 1.6;
    if (state == 0) {
        floodlight(iso, fu, fv, 84);
        return;
    }
    if (state == 1) {
        mud(iso, 0.3, 0.3, 7.7, 7.7);
        crane(iso, 4, 4, 60, low_u_pitch ? 1.0 : 7.0, 4);
        return;
    }
    // Seating: a heightfield of half-tile cells, drawn far to near.
    const int N = 16;
    const double rise = 6;
    const double roof_from = 3.5;
    for (int sum = 2 * N - 2; sum >= 0; --sum)
        for (int a = 0; a < N; ++a) {
            const int b = sum - a;
            if (b < 0 || b >= N) continue;
            const double u = a * 0.5, v = b * 0.5;
            const double dd = dist(u + 0.25, v + 0.25);
            if (dd < 0.6 || dd > 7.7) continue;
            const int tier = std::min(7, static_cast<int>((dd - 0.6) / 0.9));
            const bool roofed = dd >= roof_from;
            const double z = roofed ? 8 * rise + 12 : (tier + 1) * rise;
            const unsigned h = hash(a, b, 3);
            const std::uint8_t top = roofed ? ((a + b) % 2 ? grey(10) : grey(12))
                                            : (h % 3 == 0 ? CROWD[h / 3 % CROWD.size()] : seat_colour(type));
            const std::uint8_t side = roofed ? (state == 3 ? ramp(RAMP_SKY, 12) : ramp(RAMP_NIGHT, 6)) : RED_DARK;
            iso.box(u, v, u + 0.5, v + 0.5, 0, z, top, side, roofed ? grey(5) : stone(5));
        }
    floodlight(iso, fu, fv, 84);
}

// ------------------------------------------------------------ the pitch

void draw_pitch(Iso& iso) {
    const double U = 28, V = 15;
    iso.top(0, 0, U, V, 0, [&](const Point& p) -> std::uint8_t {
        const double u = p.u, v = p.v;
        const double x1 = 0.9, x2 = U - 0.9, y1 = 0.9, y2 = V - 0.9, lw = 0.09;
        const bool inside = u >= x1 && u <= x2 && v >= y1 && v <= y2;
        auto near = [&](double a, double b) { return std::abs(a - b) < lw; };
        bool line = false;
        if (inside) {
            line = near(u, x1) || near(u, x2) || near(v, y1) || near(v, y2) || near(u, U / 2);
            const double cu = u - U / 2, cv = v - V / 2;
            const double r = std::sqrt(cu * cu + cv * cv);
            line = line || std::abs(r - 2.2) < lw || r < 0.12;
            for (int side = 0; side < 2; ++side) {
                const double g = side == 0 ? u - x1 : x2 - u;  // from the goal line
                const double w = std::abs(v - V / 2);
                line = line || (near(g, 4.0) && w <= 4.0) || (g <= 4.0 && near(w, 4.0));
                line = line || (near(g, 1.4) && w <= 1.9) || (g <= 1.4 && near(w, 1.9));
                const double pu = g - 2.8;
                if (g > 4.0 && std::abs(std::sqrt(pu * pu + w * w) - 2.2) < lw) line = true;
            }
        }
        if (line) return WHITE;
        const int band = static_cast<int>(u / 2) % 2;
        if (!inside) return grass(7 + (hash(static_cast<int>(u * 6), static_cast<int>(v * 6)) % 3 == 0));
        return grass(9 + band + (hash(static_cast<int>(u * 8), static_cast<int>(v * 8)) % 7 == 0 ? 1 : 0));
    });
    // The goals: posts and bar, the net behind.
    for (int side = 0; side < 2; ++side) {
        const double gu = side == 0 ? 0.9 : U - 0.9;
        const double back = side == 0 ? gu - 0.45 : gu + 0.45;
        const double v1 = V / 2 - 0.9, v2 = V / 2 + 0.9;
        auto net = [](const Point& p) {
            return (static_cast<int>(p.z) + static_cast<int>(p.v * 8)) % 2 ? grey(13) : std::uint8_t{0};
        };
        iso.box(std::min(gu, back), v1, std::max(gu, back), v2, 0, 7, Iso::flat(grey(12)), net, net);
        iso.box(gu - 0.05, v1 - 0.05, gu + 0.05, v1 + 0.05, 0, 8, WHITE, WHITE, grey(12));
        iso.box(gu - 0.05, v2 - 0.05, gu + 0.05, v2 + 0.05, 0, 8, WHITE, WHITE, grey(12));
        iso.box(gu - 0.05, v1 - 0.05, gu + 0.05, v2 + 0.05, 7, 8, WHITE, WHITE, grey(12));
    }
}

// -------------------------------------------------------- club buildings

Shader windows(std::uint8_t wall, std::uint8_t glass, double floor_h, double along_scale, bool by_v) {
    return [=](const Point& p) -> std::uint8_t {
        const double along = by_v ? p.v : p.u;
        const int zf = static_cast<int>(p.z) % static_cast<int>(floor_h);
        const double f = along * along_scale - std::floor(along * along_scale);
        if (p.z > 3 && zf >= 3 && zf < floor_h - 2 && f > 0.25 && f < 0.75) return glass;
        return wall;
    };
}

void draw_building(Iso& iso, double w, double d, double h, std::uint8_t roof, std::uint8_t wall_l, std::uint8_t wall_r,
                   std::uint8_t glass, double floor_h) {
    iso.box(0.3, 0.3, d - 0.3, w - 0.3, 0, h, Iso::flat(roof), windows(wall_l, glass, floor_h, 1.2, true),
            windows(wall_r, glass, floor_h, 1.2, false));
}

void draw_bank(Iso& iso) {
    iso.top(0, 0, 5, 5, 0, Iso::flat(stone(11)));
    draw_building(iso, 5, 5, 28, stone(12), stone(10), stone(7), ramp(RAMP_SKY, 6), 9);
    // A portico of columns and a gilded pediment over the door.
    for (int k = 0; k < 4; ++k) {
        const double v = 1.1 + k * 0.9;
        iso.box(0.05, v, 0.3, v + 0.25, 0, 22, stone(14), stone(12), stone(9));
    }
    iso.box(0.0, 0.9, 0.35, 4.1, 22, 28, GOLD + 3, stone(13), stone(9));
    iso.box(0.9, 0.9, 4.1, 4.1, 28, 34, stone(13), stone(11), stone(8));
}

void draw_office(Iso& iso, double w, double d, int division, bool chairman) {
    if (chairman) {
        iso.top(0, 0, d, w, 0, Iso::flat(stone(9)));
        draw_building(iso, w, d, 34, grey(9), brick(9), brick(6), ramp(RAMP_SKY, 10), 8);
        iso.box(0.3, 0.3, d - 0.3, w - 0.3, 34, 37, RED, RED_DARK, RED_DARK);
        return;
    }
    // The manager's office grows with the division: a portable cabin at
    // the bottom, offices of brick and then of glass higher up.
    iso.top(0, 0, d, w, 0, Iso::flat(stone(8)));
    switch (division) {
        case 0:
            draw_building(iso, w, d, 30, grey(11), ramp(RAMP_SKY, 8), ramp(RAMP_SKY, 5), ramp(RAMP_SKY, 13), 6);
            break;
        case 1:
            draw_building(iso, w, d, 24, grey(8), brick(10), brick(7), ramp(RAMP_SKY, 10), 8);
            break;
        case 2:
            draw_building(iso, w, d, 16, brick(4), wood(9), wood(6), ramp(RAMP_SKY, 9), 8);
            break;
        default:
            draw_building(iso, w - 0.6, d - 0.4, 10, grey(10), grey(12), grey(8), ramp(RAMP_SKY, 7), 10);
            break;
    }
}

// ---------------------------------------------------------------- outlets

void draw_outlet(Iso& iso, int type, int look) {
    const BuildingTemplate& t = building_template(type);
    const double w = t.w, d = t.d;
    switch (type) {
        case 0:  // programme stand: a kiosk with its counter
            iso.box(0.2, 0.2, 0.8, 0.8, 0, 5, BLUE, BLUE_LIGHT, ramp(RAMP_NIGHT, 9));
            iso.box(0.15, 0.15, 0.85, 0.85, 5, 7, WHITE, RED, RED_DARK);
            break;
        case 1:  // stall: a table under a striped awning
            iso.box(0.2, 0.2, 0.8, 1.8, 0, 4, wood(10), wood(8), wood(5));
            iso.box(
                0.1, 0.1, 0.9, 1.9, 8, 10, [](const Point& p) { return static_cast<int>(p.v * 4) % 2 ? WHITE : GREEN; },
                Iso::flat(GREEN_DARK), Iso::flat(GREEN_DARK));
            iso.box(0.15, 0.15, 0.25, 0.25, 0, 8, grey(12), grey(10), grey(8));
            break;
        case 5:  // burger bar: a red van with a yellow sign
            iso.box(0.15, 0.2, 0.85, 1.8, 0, 9, Iso::flat(RED), Iso::flat(RED_DARK),
                    [](const Point& p) { return p.z > 3 && p.z < 7 && p.u > 0.3 ? YELLOW : RED_DARK; });
            iso.box(0.25, 0.7, 0.75, 1.3, 9, 13, YELLOW, ORANGE, ORANGE);
            break;
        case 2:  // small shop
            iso.top(0, 0, d, w, 0, Iso::flat(stone(10)));
            draw_building(iso, w, d, 16, grey(11), BLUE_LIGHT, BLUE, ramp(RAMP_SKY, 13), 8);
            iso.box(0.2, 0.2, d - 0.2, w - 0.2, 16, 19, YELLOW, BLUE, ramp(RAMP_NIGHT, 9));
            break;
        case 4:  // large shop: two floors of glass under the club's name
            iso.top(0, 0, d, w, 0, Iso::flat(stone(10)));
            draw_building(iso, w, d, 24, grey(12), ramp(6, 10), ramp(6, 7), ramp(RAMP_SKY, 12), 8);
            iso.box(0.2, 0.2, d - 0.2, w - 0.2, 24, 28, RED, RED, RED_DARK);
            break;
        case 7:  // bar: dark wood, lit windows
            iso.top(0, 0, d, w, 0, Iso::flat(stone(8)));
            draw_building(iso, w, d, 18, brick(4), wood(6), wood(4), ramp(RAMP_FLOOD, 12), 9);
            iso.box(0.4, 0.4, d - 0.4, w - 0.4, 18, 22, brick(6), brick(5), brick(3));
            break;
        case 6:  // cafe: white walls, a green awning, tables outside
            iso.top(0, 0, d, w, 0, Iso::flat(stone(12)));
            iso.box(0.8, 0.3, d - 0.2, w - 0.3, 0, 14, Iso::flat(grey(13)),
                    windows(WHITE, ramp(RAMP_SKY, 11), 14, 1.0, true),
                    windows(grey(12), ramp(RAMP_SKY, 9), 14, 1.0, false));
            iso.box(
                0.5, 0.3, 0.9, w - 0.3, 10, 12,
                [](const Point& p) { return static_cast<int>(p.v * 3) % 2 ? WHITE : GREEN; }, Iso::flat(GREEN),
                Iso::flat(GREEN_DARK));
            for (int k = 0; k < 3; ++k) iso.box(0.1, 0.6 + k, 0.35, 0.85 + k, 0, 3, WHITE, grey(10), grey(8));
            break;
        case 8:  // restaurant: red tiled roof over stone
            iso.top(0, 0, d, w, 0, Iso::flat(stone(11)));
            draw_building(iso, w, d, 18, brick(8), stone(13), stone(10), ramp(RAMP_FLOOD, 13), 9);
            for (int k = 0; k < 3; ++k)
                iso.box(0.3 + k * 0.6, 0.3 + k * 0.6, d - 0.3 - k * 0.6, w - 0.3 - k * 0.6, 18 + 3 * k, 21 + 3 * k,
                        RED_DARK, RED, RED_DARK);
            break;
        case TYPE_CAR_PARK: {
            iso.top(0, 0, d, w, 0, [](const Point& p) {
                const double f = p.v * 2 - std::floor(p.v * 2);
                if (f < 0.07 && p.u > 0.4 && p.u < 2.6) return WHITE;
                return hash(static_cast<int>(p.u * 7), static_cast<int>(p.v * 7)) % 5 == 0 ? grey(5) : grey(6);
            });
            static constexpr std::array<std::uint8_t, 8> CARS{RED,   BLUE,   YELLOW,     WHITE,
                                                              GREEN, ORANGE, BLUE_LIGHT, grey(3)};
            for (int k = 0; k < 6; ++k) {
                const unsigned h = hash(k, look, 11);
                if (h % 4 == 0) continue;  // an empty bay
                const double v = 0.1 + k * 0.5;
                const double u = (k % 2 == 0) ? 0.5 : 1.7;
                const std::uint8_t colour = CARS[(h / 4 + static_cast<unsigned>(look) * 3) % CARS.size()];
                iso.box(u, v, u + 0.8, v + 0.35, 0, 3, colour, colour, grey(2));
                iso.box(u + 0.2, v + 0.02, u + 0.6, v + 0.33, 3, 5, ramp(RAMP_SKY, 11), grey(4), grey(3));
            }
            break;
        }
        default:
            break;
    }
}

// ------------------------------------------------------------ tile sprites

// A tile's own canvas, transparent.
Canvas tile_canvas(int group) {
    const GroupSize s = GROUND_GROUP_SIZES[static_cast<std::size_t>(group)];
    return Canvas(s.w, s.h);
}

// Road shapes: the neighbour mask, and whether the corners towards the road
// straight below or above are filled.
struct RoadForm {
    int mask;
    bool below, above;
};
constexpr std::array<RoadForm, 24> ROAD_FORMS{{
    {5, false, false},  {10, false, false}, {7, false, false},  {14, false, false}, {13, false, false},
    {11, false, false}, {6, false, false},  {12, false, false}, {9, false, false},  {3, false, false},
    {1, false, false},  {8, false, false},  {4, false, false},  {2, false, false},  {15, false, false},
    {7, true, false},   {14, true, false},  {13, false, true},  {11, false, true},  {6, true, false},
    {9, false, true},   {15, true, true},   {15, false, true},  {15, true, false},
}};

Canvas draw_road_tile(const RoadForm& f) {
    Canvas c(16, 8);
    Iso iso{c, 8, 8};
    const double lo = 0.18, hi = 0.82;
    iso.top(0, 0, 1, 1, 0, [&](const Point& p) -> std::uint8_t {
        const double u = p.u, v = p.v;
        bool road = u >= lo && u <= hi && v >= lo && v <= hi;
        if ((f.mask & 1) && u >= 0.5 && v >= lo && v <= hi) road = true;  // up-right: +u
        if ((f.mask & 2) && v <= 0.5 && u >= lo && u <= hi) road = true;  // down-right: -v
        if ((f.mask & 4) && u <= 0.5 && v >= lo && v <= hi) road = true;  // down-left: -u
        if ((f.mask & 8) && v >= 0.5 && u >= lo && u <= hi) road = true;  // up-left: +v
        if (f.below && u < hi && v < hi) road = true;
        if (f.above && u > lo && v > lo) road = true;
        if (!road) return 0;
        const bool edge = (u < lo + 0.08 && !(f.mask & 4)) || (u > hi - 0.08 && !(f.mask & 1)) ||
                          (v < lo + 0.08 && !(f.mask & 2)) || (v > hi - 0.08 && !(f.mask & 8));
        return edge ? grey(10) : grey(6);
    });
    return c;
}

// A building-site tile: mud, with a fence along the footprint's outer edges.
Canvas draw_site_tile(bool fence_u_low, bool fence_u_high, bool fence_v_low, bool fence_v_high) {
    Canvas c(16, 12);
    Iso iso{c, 8, 12};
    mud(iso, 0, 0, 1, 1);
    auto fence = [](const Point& p) {
        return static_cast<int>((p.u + p.v) * 8) % 3 == 0 ? wood(4) : (p.z > 2.5 ? RED : WHITE);
    };
    // Far edges first.
    if (fence_u_high) iso.face_u(0.98, 0, 1, 0, 4, fence);
    if (fence_v_high) iso.face_v(0.98, 0, 1, 0, 4, fence);
    if (fence_u_low) iso.face_u(0.02, 0, 1, 0, 4, fence);
    if (fence_v_low) iso.face_v(0.02, 0, 1, 0, 4, fence);
    return c;
}

Canvas draw_decoration(int k) {
    Canvas c(16, 22);
    Iso iso{c, 8, 22};
    switch (k) {
        case 0:  // a flower bed
            iso.top(0.2, 0.2, 0.8, 0.8, 0, [](const Point& p) {
                const unsigned h = hash(static_cast<int>(p.u * 10), static_cast<int>(p.v * 10));
                return h % 3 == 0 ? RED : (h % 3 == 1 ? YELLOW : grass(5));
            });
            break;
        case 1:  // a bush
            c.disc(8, 15, 4, grass(4));
            c.disc(7, 14, 3, grass(6));
            break;
        case 2:  // a tree
        case 3:
            c.vline(8, 12, 20, wood(4));
            c.disc(8, 9, k == 2 ? 5 : 6, grass(k == 2 ? 5 : 3));
            c.disc(7, 8, 3, grass(k == 2 ? 8 : 6));
            break;
        case 4:  // a bench
            iso.box(0.4, 0.1, 0.6, 0.9, 0, 3, wood(9), wood(7), wood(5));
            break;
        case 5:  // a lamp post
            c.vline(8, 4, 20, grey(5));
            c.fill_rect(7, 3, 9, 4, ramp(RAMP_FLOOD, 15));
            break;
        default:  // a litter bin
            iso.box(0.35, 0.35, 0.65, 0.65, 0, 5, grey(3), GREEN, GREEN_DARK);
            break;
    }
    return c;
}

// A walking figure, 3 x 8: look 0..3, direction 0..3, stride 0..1.
Canvas draw_figure(int look, int direction, int stride) {
    static constexpr std::array<std::uint8_t, 4> SHIRTS{RED, BLUE, YELLOW, WHITE};
    static constexpr std::array<std::uint8_t, 4> LEGS{ramp(RAMP_NIGHT, 8), grey(3), BLUE, wood(5)};
    Canvas c(FIGURE_W, FIGURE_H);
    const bool away = direction == 0 || direction == 3;
    c.put(1, 0, away ? wood(4) : SKIN);
    c.put(1, 1, SKIN);
    for (int y = 2; y <= 4; ++y)
        for (int x = 0; x < 3; ++x) c.put(x, y, SHIRTS[static_cast<std::size_t>(look)]);
    if (stride == 0) {
        c.put(1, 5, LEGS[static_cast<std::size_t>(look)]);
        c.put(1, 6, LEGS[static_cast<std::size_t>(look)]);
        c.put(1, 7, INK);
    } else {
        c.put(0, 5, LEGS[static_cast<std::size_t>(look)]);
        c.put(2, 5, LEGS[static_cast<std::size_t>(look)]);
        c.put(0, 6, LEGS[static_cast<std::size_t>(look)]);
        c.put(2, 6, LEGS[static_cast<std::size_t>(look)]);
        c.put(0, 7, INK);
        c.put(2, 7, INK);
    }
    return c;
}

Canvas draw_highlight() {
    Canvas c(16, 8);
    Iso iso{c, 8, 8};
    iso.top(0, 0, 1, 1, 0, [](const Point& p) {
        const bool rim = p.u < 0.1 || p.u > 0.9 || p.v < 0.1 || p.v > 0.9;
        return rim ? RED : YELLOW;
    });
    return c;
}

// ------------------------------------------------------------ stand states

// The look of position p's picture `state` (Part of the picture index).
StandLook side_look(int state) {
    if (state == 0) return {1, 2, false, 0};
    if (state == 1) return {0, 0, false, 0};
    const int size = state >= 14 ? (state - 14) / 4 : (state - 2) / 4;
    const int base = state - 4 * size;
    switch (base) {
        case 2:
            return {2, size, true, 0};
        case 3:
            return {3, size, true, 0};
        case 4:
            return {2, size, false, 0};
        case 5:
            return {3, size, false, 0};
        case 14:
            return {2, size, true, 1};
        default:
            return {3, size, true, 1};
    }
}

// The strips of a stand position drawn in a look.
std::vector<Canvas> stand_strips(int position, int state) {
    const int type = POSITION_TYPE[static_cast<std::size_t>(position)];
    BuildingFrame f = frame_for(type);
    Iso iso = iso_of(f);
    if (position < 4)
        draw_side_stand(iso, position, side_look(state));
    else
        draw_corner(iso, type, state);
    return cut_strips(f, type);
}

// The 144 x 112 panel picture: the stand under a sky, on its grass.
Canvas stand_panel(int position, int state) {
    Canvas c(STAND_PICTURE_W, STAND_PICTURE_H);
    for (int y = 0; y < STAND_PICTURE_H; ++y)
        for (int x = 0; x < STAND_PICTURE_W; ++x)
            c.put(x, y, y < 40 ? ramp(RAMP_SKY, 12 - y / 8) : grass(7 + ((x + 2 * y) / 12) % 2));
    const int type = POSITION_TYPE[static_cast<std::size_t>(position)];
    const BuildingTemplate& t = building_template(type);
    const double k = std::min(1.0, 128.0 / (8.0 * (t.w + t.d)));
    Iso iso{c, 0, 0, k};
    // Centre the footprint: its left corner at x 8, its front corner low.
    iso.ox = 72 - k * 8 * (t.d - t.w) / 2.0;
    iso.oy = 104 - (STAND_PICTURE_H - 16 - k * (4.0 * (t.w + t.d) + 70)) / 4;
    if (position < 4)
        draw_side_stand(iso, position, side_look(state));
    else
        draw_corner(iso, type, state);
    c.frame_rect(0, 0, STAND_PICTURE_W - 1, STAND_PICTURE_H - 1, FRAME_OUTER);
    return c;
}

// The states a position's pictures are drawn in (index = its picture).
std::vector<int> states_of(int position) {
    if (position >= 4) return {0, 1, 2, 3};
    return {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 18, 19, 22, 23};
}
int picture_index(int position, int state) { return position < 4 ? 26 * position + state : 88 + 4 * position + state; }

void append(std::vector<std::uint8_t>& out, const Canvas& c) {
    out.insert(out.end(), c.pixels.begin(), c.pixels.end());
}

void check_size(const Canvas& c, int group) {
    const GroupSize s = GROUND_GROUP_SIZES[static_cast<std::size_t>(group)];
    if (c.width != s.w || c.height != s.h) throw std::runtime_error("a ground sprite does not fit its group");
}

}  // namespace

void draw_ground_grass(Canvas& c) {
    for (int y = 43; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) {
            // Mown in bands along the ground's diagonals.
            const int band = ((x + 2 * y) / 48) & 1;
            c.put(x, y, grass(6 + band + (dither_on(x, y, 3) ? 1 : 0)));
        }
}

std::vector<std::uint8_t> draw_ground_sheet() {
    std::vector<Canvas> g(GROUND_GROUPS);
    auto put_strips = [&](int first, const std::vector<Canvas>& strips) {
        for (std::size_t k = 0; k < strips.size(); ++k) g[static_cast<std::size_t>(first) + k] = strips[k];
    };
    auto building = [&](int type, int first, int look) {
        BuildingFrame f = frame_for(type);
        Iso iso = iso_of(f);
        draw_outlet(iso, type, look);
        put_strips(first, cut_strips(f, type));
    };
    building(0, 0, 0);
    building(1, 1, 0);
    building(5, 3, 0);
    building(2, 5, 0);
    building(4, 9, 0);
    building(7, 14, 0);
    building(6, 18, 0);
    building(8, 21, 0);
    building(TYPE_CAR_PARK, 123, 0);
    building(TYPE_CAR_PARK, 126, 1);
    {
        BuildingFrame f = frame_for(TYPE_CHAIRMAN_OFFICE);
        Iso iso = iso_of(f);
        draw_office(iso, 5, 3, 0, true);
        put_strips(26, cut_strips(f, TYPE_CHAIRMAN_OFFICE));
    }
    {
        BuildingFrame f = frame_for(TYPE_MANAGER_OFFICE);
        Iso iso = iso_of(f);
        draw_office(iso, 4, 3, 3, false);
        put_strips(30, cut_strips(f, TYPE_MANAGER_OFFICE));
    }
    {
        BuildingFrame f = frame_for(TYPE_BANK);
        Iso iso = iso_of(f);
        draw_bank(iso);
        put_strips(34, cut_strips(f, TYPE_BANK));
    }
    {
        BuildingFrame f = frame_for(TYPE_PITCH);
        Iso iso = iso_of(f);
        draw_pitch(iso);
        put_strips(39, cut_strips(f, TYPE_PITCH));
    }
    // The stands as a ground of 4,000 terraces shows them until its own
    // pictures are loaded; the corners with their floodlights.
    for (int p = 0; p < STAND_POSITIONS; ++p)
        put_strips(BIG_PICTURE_GROUP[static_cast<std::size_t>(p)], stand_strips(p, p < 4 ? 8 : 0));
    g[79] = draw_road_tile({5, false, false});
    g[TILE_GRASS] = tile_canvas(TILE_GRASS);
    // Building sites: the generic 3 x 3 pattern (a by j, b by i), then the
    // programme stand's and the two cells of a stall or burger bar.
    for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 3; ++b)
            g[static_cast<std::size_t>(129 + 3 * a + b)] = draw_site_tile(b == 0, b == 2, a == 2, a == 0);
    g[138] = draw_site_tile(true, true, true, true);
    g[139] = draw_site_tile(true, true, false, true);
    g[140] = draw_site_tile(true, true, true, false);
    for (int k = 0; k < 24; ++k)
        g[static_cast<std::size_t>(FIRST_ROAD_SHAPE + k)] = draw_road_tile(ROAD_FORMS[static_cast<std::size_t>(k)]);
    for (int look = 0; look < 4; ++look)
        for (int dir = 0; dir < 4; ++dir)
            for (int stride = 0; stride < 2; ++stride)
                g[static_cast<std::size_t>(FIRST_FIGURE_GROUP + 8 * look + 2 * dir + stride)] =
                    draw_figure(look, dir, stride);
    for (int k = 0; k < 7; ++k) g[static_cast<std::size_t>(FIRST_DECORATION_GROUP + k)] = draw_decoration(k);
    g[HIGHLIGHT_GROUP] = draw_highlight();
    for (int p = 0; p < STAND_POSITIONS; ++p)
        g[static_cast<std::size_t>(SMALL_PICTURE_GROUP[static_cast<std::size_t>(p)])] = stand_panel(p, p < 4 ? 8 : 0);
    {
        // The Road and Carpark buttons' pictures.
        Canvas road(80, 64);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 80; ++x) road.put(x, y, grass(7 + ((x + 2 * y) / 10) % 2));
        Iso iso{road, 40, 60, 2.2};
        iso.top(0, 0.8, 4, 1.6, 0, [](const Point& p) {
            return std::abs(p.v - 1.2) < 0.04 && static_cast<int>(p.u * 3) % 2 ? WHITE : grey(6);
        });
        iso.top(1.6, 0.8, 2.4, 4, 0, Iso::flat(grey(6)));
        g[ROAD_BUTTON_GROUP] = road;
        Canvas park(80, 40);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 80; ++x) park.put(x, y, grass(7 + ((x + 2 * y) / 10) % 2));
        Iso piso{park, 40, 38, 1.6};
        draw_outlet(piso, TYPE_CAR_PARK, 2);
        g[CAR_PARK_BUTTON_GROUP] = park;
    }
    std::vector<std::uint8_t> out;
    out.reserve(static_cast<std::size_t>(GROUND_SHEET_BYTES));
    for (int k = 0; k < GROUND_GROUPS; ++k) {
        check_size(g[static_cast<std::size_t>(k)], k);
        append(out, g[static_cast<std::size_t>(k)]);
    }
    return out;
}

std::vector<std::uint8_t> draw_stand_bank(bool big) {
    std::vector<std::vector<std::uint8_t>> pictures(STAND_PICTURES);
    for (int p = 0; p < STAND_POSITIONS; ++p)
        for (int state : states_of(p)) {
            std::vector<std::uint8_t> raw;
            if (big)
                for (const Canvas& s : stand_strips(p, state)) append(raw, s);
            else
                append(raw, stand_panel(p, state));
            pictures[static_cast<std::size_t>(picture_index(p, state))] = vlm2::pack_method2(raw);
        }
    // Pictures no stand shows are empty streams: their offsets point at the
    // first picture drawn.
    std::vector<std::uint8_t> out(STAND_PICTURES * 4);
    std::vector<std::uint32_t> offsets(STAND_PICTURES, 0);
    for (int k = 0; k < STAND_PICTURES; ++k) {
        if (pictures[static_cast<std::size_t>(k)].empty()) continue;
        offsets[static_cast<std::size_t>(k)] = static_cast<std::uint32_t>(out.size());
        out.insert(out.end(), pictures[static_cast<std::size_t>(k)].begin(),
                   pictures[static_cast<std::size_t>(k)].end());
    }
    for (int k = 0; k < STAND_PICTURES; ++k) {
        std::uint32_t at = offsets[static_cast<std::size_t>(k)];
        if (at == 0) at = offsets[1];  // the North stand's empty plot
        for (int b = 0; b < 4; ++b)
            out[static_cast<std::size_t>(4 * k + b)] = static_cast<std::uint8_t>(at >> (24 - 8 * b));
    }
    return out;
}

std::vector<std::uint8_t> draw_manager_offices() {
    std::vector<std::uint8_t> out;
    for (int division = 0; division < MANAGER_OFFICE_DIVISIONS; ++division) {
        BuildingFrame f = frame_for(TYPE_MANAGER_OFFICE);
        Iso iso = iso_of(f);
        draw_office(iso, 4, 3, division, false);
        for (const Canvas& s : cut_strips(f, TYPE_MANAGER_OFFICE)) append(out, s);
    }
    return out;
}

}  // namespace vlm2::media
