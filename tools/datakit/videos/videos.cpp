// The game's five videos as short scenes in the look of the title picture
// and the rooms: each frame is drawn at the size it is shown (the title's
// stadium, an office, figures from the kit's own drawer), then halved to the
// rows a doubled or interlaced video carries; lights and fades are done by
// the palette, so the pictures between them cost nothing. The sound tracks
// mix the kit's own crowd effects, door sounds and title music with short
// tunes played on the music's instruments.
#include "videos.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "audio.h"
#include "figures.h"
#include "palettes.h"
#include "title_picture.h"

namespace vlm2::videos {

namespace {

using media::Canvas;
using media::dither_on;
using media::draw_night_stadium;
using media::Lcg;
using media::Palette;
using media::STADIUM_PITCH_TOP;
using namespace media::col;

constexpr int FPS = 15;
constexpr double FRAME_S = 1.0 / FPS;

int ri(double v) { return static_cast<int>(std::lround(v)); }
double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }
// 0 before `from`, 1 after `to`, smooth between.
double ease(double t, double from, double to) {
    const double u = clamp01((t - from) / (to - from));
    return u * u * (3 - 2 * u);
}

// ------------------------------------------------------------- palettes

struct Rgb {
    int r, g, b;
};

void set_entry(Palette& p, int i, Rgb c) {
    p[3 * i] = static_cast<std::uint8_t>(std::clamp(c.r, 0, 63));
    p[3 * i + 1] = static_cast<std::uint8_t>(std::clamp(c.g, 0, 63));
    p[3 * i + 2] = static_cast<std::uint8_t>(std::clamp(c.b, 0, 63));
}
Rgb entry(const Palette& p, int i) { return {p[3 * i], p[3 * i + 1], p[3 * i + 2]}; }
Rgb mix(Rgb a, Rgb b, double t) {
    return {ri(a.r + (b.r - a.r) * t), ri(a.g + (b.g - a.g) * t), ri(a.b + (b.b - a.b) * t)};
}

// A room's palette with the interface block and the skin and wood ramp as
// most rooms have them: the office tints part of that ramp in the club's
// colours (a video shows no club's) and its teletext recolours a few
// interface entries.
Palette base_palette(int room) {
    const auto all = media::build_palettes();
    Palette p = all[room];
    for (int i = 0; i < 96; ++i) set_entry(p, i, entry(all[3], i));
    for (int i = 240; i < 256; ++i) set_entry(p, i, entry(all[3], i));
    return p;
}

Palette scaled(const Palette& p, double light) {
    Palette out = p;
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = static_cast<std::uint8_t>(ri(p[i] * clamp01(light)));
    return out;
}

// Fade in over the first frames and out over the last.
double fade_of(int n, int frames, int in, int out) {
    return std::min({1.0, (n + 1.0) / in, (frames - n) / static_cast<double>(out)});
}

// -------------------------------------------------------------- frames

// Collects a video's frames from pictures drawn at the shown size.
struct Reel {
    VideoSource& s;
    bool halve;  // doubled or interlaced: the even rows are what the file carries
    void add(const Canvas& shown, const Palette& palette) {
        std::vector<std::uint8_t> f(static_cast<std::size_t>(s.width) * s.height);
        for (std::uint32_t y = 0; y < s.height; ++y) {
            const int from = static_cast<int>(halve ? 2 * y : y);
            std::copy_n(shown.pixels.begin() + static_cast<std::ptrdiff_t>(from) * shown.width, s.width,
                        f.begin() + static_cast<std::ptrdiff_t>(y) * s.width);
        }
        s.frames.push_back(std::move(f));
        s.palettes.push_back(palette);
    }
};

void copy_into(Canvas& dst, const Canvas& src) { dst.pixels = src.pixels; }

// Camera flashes among the crowd: `count` this frame, where `in_crowd` allows.
template <class InCrowd>
void flashes(Canvas& c, std::uint32_t seed, int count, InCrowd in_crowd) {
    Lcg rnd(seed);
    for (int k = 0, tries = 0; k < count && tries < count * 20; ++tries) {
        const int x = rnd.below(c.width), y = rnd.below(c.height);
        const int size = 1 + rnd.below(2);
        if (!in_crowd(x, y)) continue;
        draw_flash(c, x, y, size);
        ++k;
    }
}

// The title's crowd lies between the curved roof and the advertising boards.
bool title_crowd_at(int x, int y) {
    const int dx = x - 320;
    return y > 178 + dx * dx / 2400 + 4 && y < STADIUM_PITCH_TOP - 14;
}

const Outfit WHITE_KIT = {WHITE, GREY + 10, BLUE, WHITE, INK, BROWN};
const Outfit NAVY_KIT = {BLUE, 53, WHITE, BLUE, INK, INK};

Outfit with_hair(Outfit o, std::uint8_t hair) {
    o.hair = hair;
    return o;
}

// ---------------------------------------------------------------- sound

std::vector<float> effect(const char* name) {
    for (const media::Effect& e : media::effects())
        if (std::string(e.file_name) == name) return e.make();
    return {};
}

// A 22,050 Hz stereo bus.
struct Mix {
    std::vector<float> left, right;
    explicit Mix(double seconds) : left(static_cast<std::size_t>(seconds * media::SAMPLE_RATE)), right(left.size()) {}
    void add(const std::vector<float>& s, double at_s, double gain, double pan = 0, double fade_in_s = 0,
             double fade_out_at_s = 1e9, double fade_out_s = 1) {
        const std::size_t at = static_cast<std::size_t>(at_s * media::SAMPLE_RATE);
        const double gl = gain * std::min(1.0, 1 - pan), gr = gain * std::min(1.0, 1 + pan);
        for (std::size_t i = 0; i < s.size() && at + i < left.size(); ++i) {
            const double t = static_cast<double>(i) / media::SAMPLE_RATE;
            double e = fade_in_s > 0 ? clamp01(t / fade_in_s) : 1;
            e *= clamp01(1 - (at_s + t - fade_out_at_s) / fade_out_s);
            left[at + i] += static_cast<float>(s[i] * gl * e);
            right[at + i] += static_cast<float>(s[i] * gr * e);
        }
    }
    // A line of notes on the music's instruments: (start s, length s, MIDI note).
    void notes(std::initializer_list<std::array<double, 3>> list, double amp, int wave, double decay, double pan = 0) {
        std::vector<float> part(left.size() + 1, 0.0f);
        for (const auto& n : list) media::add_note(part, n[0], n[1], media::midi_hz(n[2]), amp, wave, decay);
        part.back() = 0;
        add(part, 0, 1, pan);
    }
    // Rain: soft filtered noise with drops ticking in it.
    void rain(double gain, std::uint32_t seed) {
        for (int ch = 0; ch < 2; ++ch) {
            Lcg rnd(seed + static_cast<std::uint32_t>(ch));
            double low = 0, tick = 0;
            std::vector<float>& out = ch ? right : left;
            for (std::size_t i = 0; i < out.size(); ++i) {
                const double x = rnd.below(65536) / 32768.0 - 1.0;
                low += 0.18 * (x - low);
                if (rnd.below(900) == 0) tick = 0.6;
                tick *= 0.993;
                const double t = static_cast<double>(i) / media::SAMPLE_RATE;
                const double e = clamp01(t / 1.0) * clamp01((out.size() - i) / (0.8 * media::SAMPLE_RATE));
                out[i] += static_cast<float>((low * 0.9 + (x - low) * tick * 0.5) * gain * e);
            }
        }
    }
    // A dull knock (a footstep, a lamp's contactor).
    void knock(double at_s, double gain, double freq) {
        std::vector<float> s(static_cast<std::size_t>(0.12 * media::SAMPLE_RATE));
        Lcg rnd(static_cast<std::uint32_t>(at_s * 1000));
        for (std::size_t i = 0; i < s.size(); ++i) {
            const double t = static_cast<double>(i) / media::SAMPLE_RATE;
            s[i] = static_cast<float>(
                (std::sin(2 * M_PI * freq * t) * 0.8 + (rnd.below(65536) / 32768.0 - 1) * 0.25 * std::exp(-t * 90)) *
                std::exp(-t * 38));
        }
        add(s, at_s, gain);
    }
    void normalise(double peak) {
        float m = 0;
        for (std::size_t i = 0; i < left.size(); ++i) m = std::max({m, std::fabs(left[i]), std::fabs(right[i])});
        if (m <= 0) return;
        const float k = static_cast<float>(peak / m);
        for (std::size_t i = 0; i < left.size(); ++i) {
            left[i] *= k;
            right[i] *= k;
        }
    }
};

// The mix in a track's format: its rate (22,050 or half that, each sample
// the mean of two), channels (mono the mean of both) and sample size.
std::vector<std::uint8_t> track_samples(const Mix& m, const VideoTrackSource& t) {
    const std::size_t step = t.rate == 11025 ? 2 : 1;
    std::vector<std::uint8_t> out;
    auto put = [&](double v) {
        v = std::clamp(v, -1.0, 1.0);
        if (t.sixteen_bit) {
            const int s = ri(v * 32000);
            out.push_back(static_cast<std::uint8_t>(s & 0xFF));
            out.push_back(static_cast<std::uint8_t>((s >> 8) & 0xFF));
        } else {
            out.push_back(static_cast<std::uint8_t>(std::clamp(128 + ri(v * 126), 0, 255)));
        }
    };
    for (std::size_t i = 0; i + step <= m.left.size(); i += step) {
        double l = 0, r = 0;
        for (std::size_t k = 0; k < step; ++k) {
            l += m.left[i + k];
            r += m.right[i + k];
        }
        l /= static_cast<double>(step);
        r /= static_cast<double>(step);
        if (t.stereo) {
            put(l);
            put(r);
        } else {
            put((l + r) / 2);
        }
    }
    return out;
}

// ---------------------------------------------------------------- scenes

// The logo as the title letters it, gold with a rim; `sheen` moves a bright
// band across the letters (off below 0).
void logo(Canvas& c, const Canvas& mask, int x0, int y0, double sheen) {
    stamp_logo(c, mask, x0, y0, 2, 4);
    if (sheen < 0) return;
    const int band = ri(-60 + sheen * (mask.width + 120));
    for (int y = 0; y < mask.height; ++y)
        for (int x = 0; x < mask.width; ++x) {
            const int d = x + y / 2 - band;
            if (mask.at(x, y) && d >= 0 && d < 12) c.put(x0 + x, y0 + y, d < 4 || d > 8 ? GOLD + 1 : GOLD);
        }
}

// The intro: the title's stadium at night; the floodlights flicker on and
// light the pitch and the crowd, flashes go off in the stands, two teams run
// out of the tunnel and line up, and the gold "VLM 2" drops into its place
// on the title and gleams.
void intro(VideoSource& s, const std::string& bold_face) {
    const int frames = 12 * FPS;
    Canvas stadium = draw_night_stadium(true);
    // The players' tunnel under the stand, and the ball on the centre spot.
    stadium.fill_rect(302, 276, 338, 299, ramp(RAMP_STONE, 7));
    stadium.disc(320, 278, 16, ramp(RAMP_STONE, 7));
    stadium.fill_rect(306, 280, 334, 299, INK);
    stadium.disc(320, 281, 12, INK);
    stadium.fill_rect(296, 299, 344, 299, ramp(RAMP_STONE, 5));
    stadium.disc(320, 399, 3, INK);
    stadium.disc(320, 398, 2, WHITE);
    const Canvas mask = media::text_mask(bold_face, 64, "VLM 2");

    const Palette lit = base_palette(7);
    Palette dark = lit;
    // Lights off: the pitch, the stands and the crowd in the night's gloom,
    // the lamps dark glass.
    for (int i = 96; i < 256; ++i) {
        if (i >= 144 && i < 160) continue;  // the sky keeps its colours
        const Rgb c = entry(lit, i);
        set_entry(dark, i,
                  i >= 160 && i < 176 ? mix(entry(lit, 144 + 2), entry(lit, 144 + 5), (i - 160) / 15.0)
                                      : mix({0, 0, 2}, c, 0.22));
    }
    for (int i = 1; i < 96; ++i) set_entry(dark, i, mix({0, 0, 2}, entry(lit, i), 0.3));

    // Twelve players: in the order they come out, white then navy, each to
    // his place in the line on either side of the halfway line.
    struct Runner {
        int team, place, start;
    };
    std::vector<Runner> runners;
    for (int k = 0; k < 12; ++k) runners.push_back({k % 2, k / 2, 48 + 3 * k});

    Canvas c(640, 480);
    Reel reel{s, true};
    for (int n = 0; n < frames; ++n) {
        copy_into(c, stadium);
        // The lamps catch, go out, catch again and warm up.
        double lights = 0;
        if (n >= 24 && n < 26)
            lights = 0.7;
        else if (n >= 26 && n < 29)
            lights = 0.1;
        else if (n >= 29)
            lights = 0.85 + 0.15 * ease(n, 29, 45);
        if (lights > 0.5) flashes(c, 1000u + static_cast<std::uint32_t>(n), n > 100 ? 9 : 5, title_crowd_at);

        for (const Runner& r : runners) {
            if (n < r.start) continue;
            const double u = std::min(1.0, (n - r.start) / 38.0);
            const int side = r.team ? 1 : -1;
            // Down out of the tunnel, then along to the place in the line.
            const double ex = 320 + side * 14, ey = 350;
            const double px = 320 + side * (40 + r.place * 36), py = 404;
            double x, y;
            if (u < 0.4) {
                x = 320 + (ex - 320) * u / 0.4;
                y = 302 + (ey - 302) * u / 0.4;
            } else {
                x = ex + (px - ex) * (u - 0.4) / 0.6;
                y = ey + (py - ey) * (u - 0.4) / 0.6;
            }
            const int height = ri(24 + (y - 300) * 0.36);
            Pose pose;
            if (u < 1) {
                pose.run = 0.9;
                pose.stride = (n - r.start) * 1.3;
                pose.facing = u < 0.4 ? (r.place % 2 ? 1 : -1) : side;
            } else {
                // In line: a wave to the crowd now and then.
                pose.facing = (n / 20 + r.place) % 2 ? 1 : -1;
                pose.arms = n > 118 && (n / 8 + r.place + r.team) % 5 == 0 ? 0.85 : 0.05;
            }
            const Outfit kit = with_hair(r.team ? NAVY_KIT : WHITE_KIT, (r.place + r.team) % 3 == 0 ? INK
                                                                        : r.place % 3               ? BROWN
                                                                                                    : 29);
            draw_figure(c, ri(x), ri(y), height, kit, pose);
        }

        // The logo falls into place, bounces once and settles; then a gleam.
        if (n >= 126) {
            const int x0 = 320 - mask.width / 2;
            const double u = (n - 126) / 12.0;
            int y0;
            if (u < 1)
                y0 = ri(-mask.height - 8 + (6 + mask.height + 8) * u * u);
            else if (n < 146)
                y0 = 6 - ri(10 * std::sin(M_PI * (n - 138) / 8.0));
            else
                y0 = 6;
            logo(c, mask, x0, y0, n >= 150 && n < 168 ? (n - 150) / 18.0 : -1);
        }

        Palette p = lights >= 1 ? lit : dark;
        if (lights > 0 && lights < 1)
            for (int i = 0; i < 256; ++i) set_entry(p, i, mix(entry(dark, i), entry(lit, i), lights));
        reel.add(c, scaled(p, fade_of(n, frames, 10, 10)));
    }

    Mix m(frames * FRAME_S);
    m.add(effect("inicheer.wav"), 0.0, 0.25, -0.2, 1.0);
    m.knock(24 * FRAME_S, 0.8, 55);
    m.knock(29 * FRAME_S, 0.9, 50);
    m.add(effect("inicheer.wav"), 2.0, 0.45, 0.2, 0.5);
    m.add(effect("roar.wav"), 48 * FRAME_S, 0.55, -0.1, 0.3);
    m.add(effect("cheer.wav"), 6.4, 0.4, 0.2);
    m.add(effect("roar.wav"), 138 * FRAME_S - 0.05, 0.5, 0.0, 0.05);
    m.knock(138 * FRAME_S, 0.9, 70);
    m.add(media::make_music(1), 2.2, 0.55, 0, 1.5, frames * FRAME_S - 1.0, 0.9);
    m.normalise(0.9);
    s.tracks[0].samples = track_samples(m, s.tracks[0]);
}

// The manager's office: wood panelling, a window on the stadium at dusk, a
// framed team picture, the desk and the door; the chairman behind the desk
// shows the door, the manager carries his things out and the door closes.
void sacking(VideoSource& s) {
    const int frames = 9 * FPS;
    const int W = 320, H = 200;
    Canvas room(W, H);
    const int floor_y = 140;
    // Panelled wall.
    for (int y = 0; y < floor_y; ++y)
        for (int x = 0; x < W; ++x) {
            int shade = 6 + (dither_on(x, y, (y * 5) % 16) ? 1 : 0) - (y < 20 ? 1 : 0);
            if ((x * 7 + y / 3) % 23 == 0) --shade;  // the grain
            room.put(x, y, ramp(5, shade));
        }
    for (int px = 0; px < W; px += 40) {
        room.frame_rect(px + 4, 26, px + 35, 92, ramp(6, 4));
        room.frame_rect(px + 5, 27, px + 34, 91, ramp(5, 10));
        room.frame_rect(px + 4, 104, px + 35, 134, ramp(6, 4));
        room.frame_rect(px + 5, 105, px + 34, 133, ramp(5, 10));
    }
    room.fill_rect(0, 0, W - 1, 6, ramp(6, 3));
    room.hline(0, W - 1, 7, ramp(5, 11));
    room.fill_rect(0, 96, W - 1, 99, ramp(5, 9));
    room.hline(0, W - 1, 100, ramp(6, 3));
    room.fill_rect(0, floor_y - 4, W - 1, floor_y - 1, ramp(6, 2));
    // Carpet.
    for (int y = floor_y; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const int t = (y - floor_y) * 5 * 16 / (H - floor_y);
            room.put(x, y, ramp(8, 3 + t / 16 + (dither_on(x, y, t % 16) ? 1 : 0)));
        }
    // The window: the stadium's stand and a floodlight under a dusk sky.
    const int wx0 = 14, wy0 = 22, wx1 = 98, wy1 = 90;
    room.fill_rect(wx0 - 4, wy0 - 4, wx1 + 4, wy1 + 6, ramp(6, 2));
    room.bevel(wx0 - 4, wy0 - 4, wx1 + 4, wy1 + 6, ramp(5, 10), ramp(6, 1));
    for (int y = wy0; y <= wy1; ++y)
        for (int x = wx0; x <= wx1; ++x) {
            const int t = (y - wy0) * 10 * 16 / (wy1 - wy0);
            room.put(x, y, ramp(RAMP_SKY, 3 + t / 16 + (dither_on(x, y, t % 16) ? 1 : 0)));
        }
    for (int x = wx0; x <= wx1; ++x) {
        const int roof = 62 - (x - wx0) / 8;
        room.vline(x, roof, wy1, ramp(RAMP_STONE, 3 + ((x / 3) % 2)));
        room.put(x, roof, ramp(RAMP_STONE, 8));
    }
    room.vline(80, 34, 62, ramp(RAMP_STONE, 2));
    room.fill_rect(75, 30, 85, 35, ramp(RAMP_FLOOD, 13));
    room.fill_rect(wx0, 56, wx1, 57, ramp(6, 2));
    room.fill_rect(56, wy0, 57, wy1, ramp(6, 2));
    room.fill_rect(wx0 - 6, wy1 + 6, wx1 + 6, wy1 + 9, ramp(5, 11));
    // A framed team picture.
    room.fill_rect(126, 30, 178, 66, GOLD + 6);
    room.bevel(126, 30, 178, 66, GOLD + 2, GOLD + 9);
    room.fill_rect(130, 34, 174, 62, ramp(RAMP_GRASS, 7));
    room.fill_rect(130, 34, 174, 44, ramp(RAMP_SKY, 9));
    for (int k = 0; k < 8; ++k) {
        room.disc(134 + k * 5, 47, 1, SKIN);
        room.fill_rect(133 + k * 5, 49, 135 + k * 5, 53, WHITE);
        room.disc(136 + k * 5, 54, 1, SKIN);
        room.fill_rect(135 + k * 5, 56, 137 + k * 5, 60, BLUE);
    }
    // The doorway and its corridor.
    const int dx0 = 238, dx1 = 290, dy0 = 38, dy1 = floor_y - 1;
    room.fill_rect(dx0 - 5, dy0 - 5, dx1 + 5, dy1, ramp(6, 1));
    room.bevel(dx0 - 5, dy0 - 5, dx1 + 5, dy1 + 2, ramp(5, 11), ramp(6, 0));
    Canvas corridor = room;  // the room with the corridor in the doorway
    for (int y = dy0; y <= dy1; ++y)
        for (int x = dx0; x <= dx1; ++x) {
            const bool floor = y > dy1 - 16;
            corridor.put(x, y, floor ? ramp(8, 1 + (y - (dy1 - 16)) / 6) : ramp(6, 1 + (dither_on(x, y, 6) ? 1 : 0)));
        }
    corridor.fill_rect(dx0 + 18, dy0 + 4, dx0 + 30, dy0 + 6, ramp(RAMP_FLOOD, 10));  // a light down the corridor

    // The door: leaf on hinges at the right, turning away into the corridor.
    auto door = [&](Canvas& c, double open) {
        const double a = open * 1.35;
        const double edge = dx1 - (dx1 - dx0) * std::cos(a);
        const double pinch = 7 * std::sin(a);
        const std::uint8_t wood = ramp(5, std::max(2, 8 - ri(open * 5)));
        const std::uint8_t panel = ramp(5, std::max(1, 6 - ri(open * 5)));
        c.fill_polygon({{ri(edge), ri(dy0 + pinch)}, {dx1, dy0}, {dx1, dy1}, {ri(edge), ri(dy1 - pinch)}}, wood);
        const double wdt = dx1 - edge;
        if (wdt > 8) {
            for (const auto& [top, bot] : {std::pair{0.08, 0.45}, std::pair{0.55, 0.92}}) {
                const int x0 = ri(edge + wdt * 0.18), x1 = ri(dx1 - wdt * 0.18);
                const int y0 = ri(dy0 + pinch + (dy1 - dy0 - 2 * pinch) * top),
                          y1 = ri(dy0 + pinch + (dy1 - dy0 - 2 * pinch) * bot);
                c.frame_rect(x0, y0, x1, y1, panel);
            }
            c.disc(ri(edge + wdt * 0.1) + 1, (dy0 + dy1) / 2, 1, GOLD + 2);
        }
        c.vline(ri(edge), ri(dy0 + pinch), ri(dy1 - pinch), ramp(5, 11));
    };
    // The desk: a top, a panelled front and a telephone and papers on it.
    auto desk = [&](Canvas& c) {
        c.fill_rect(52, 110, 196, 116, ramp(5, 9));
        c.hline(52, 196, 110, ramp(5, 12));
        c.fill_rect(58, 117, 190, 152, ramp(5, 4));
        c.frame_rect(64, 121, 118, 148, ramp(5, 7));
        c.frame_rect(130, 121, 184, 148, ramp(5, 7));
        c.fill_rect(58, 150, 190, 153, ramp(6, 2));
        c.fill_rect(150, 104, 172, 109, PAPER);
        c.line(152, 106, 168, 106, PAPER_DARK);
        c.fill_rect(70, 103, 86, 109, INK);
        c.fill_rect(72, 101, 84, 103, DARK);
    };

    const Outfit chairman = {GREY + 4, GREY + 2, GREY + 3, GREY + 2, INK, GREY + 12, true, RED};
    const Outfit manager = {53, BOX_FILL, 53, 53, INK, BROWN, true, ORANGE};
    const Palette lit = base_palette(4);
    Canvas c(W, H), figure(W, H);
    Reel reel{s, false};
    for (int n = 0; n < frames; ++n) {
        const double open = ease(n, 52, 66) * (1 - ease(n, 104, 114));
        copy_into(c, open > 0 ? corridor : room);
        if (open > 0)
            door(c, open);
        else
            door(c, 0);
        // The chairman: he points to the door, then turns to the window.
        Pose cp;
        cp.facing = n < 112 ? 1 : -1;
        cp.point = ease(n, 8, 16) * (1 - ease(n, 58, 68));
        draw_figure(c, 118, 150, 96, chairman, cp);
        desk(c);
        // The manager with his box: waits, walks to the door, goes through.
        double mx, my, mh;
        bool through = false;
        if (n < 22) {
            mx = 150, my = 186, mh = 110;
        } else if (n < 76) {
            const double u = (n - 22) / 54.0;
            mx = 150 + (258 - 150) * u, my = 186, mh = 110;
        } else if (n < 88) {
            const double u = (n - 76) / 12.0;
            mx = 258 + 6 * u, my = 186 - 42 * u, mh = 110 - 20 * u;
        } else {
            const double u = std::min(1.0, (n - 88) / 14.0);
            mx = 264, my = 144 - 6 * u, mh = 90 - 28 * u;
            through = true;
        }
        if (n < 102) {
            Pose mp;
            mp.carrying = true;
            mp.facing = 1;
            mp.run = n >= 22 ? 0.35 : 0;
            mp.stride = (n - 22) * 0.7;
            Canvas& target = through ? figure : c;
            if (through) std::fill(figure.pixels.begin(), figure.pixels.end(), std::uint8_t{0});
            const Joints j = draw_figure(target, ri(mx), ri(my), ri(mh), manager, mp);
            const int box_w = ri(mh * 0.3);
            draw_box_of_things(target, (j.hand_left_x + j.hand_right_x) / 2,
                               std::min(j.hand_left_y, j.hand_right_y) - box_w / 3, box_w);
            if (through)
                for (int y = dy0; y <= dy1; ++y)
                    for (int x = dx0; x <= dx1; ++x)
                        if (const std::uint8_t px = figure.at(x, y)) c.put(x, y, px);
        }
        reel.add(c, scaled(lit, fade_of(n, frames, 8, 12)));
    }

    Mix m(frames * FRAME_S);
    // A sober sting: a low minor chord, a falling line, a last low note.
    m.notes({{0.3, 2.6, 50}, {0.3, 2.6, 53}, {0.3, 2.6, 57}}, 0.22, 2, 0.7);
    m.notes({{0.3, 3.0, 38}}, 0.3, 2, 0.5);
    m.notes({{3.2, 0.7, 57}, {3.9, 0.7, 55}, {4.6, 0.7, 53}, {5.3, 1.6, 52}}, 0.2, 1, 1.2);
    m.notes({{7.6, 1.3, 38}, {7.6, 1.3, 45}}, 0.3, 2, 1.0);
    for (int k = 0; k * 5 + 22 < 100; ++k) m.knock((22 + k * 4.5) * FRAME_S, 0.18, 140);
    m.add(effect("dooropen.wav"), 52 * FRAME_S, 0.6);
    m.add(effect("doorclse.wav"), 110 * FRAME_S, 0.8);
    m.normalise(0.85);
    s.tracks[0].samples = track_samples(m, s.tracks[0]);
}

// A trophy: the captain lifts the cup before the floodlit crowd, his team
// mates cheering round him, flashes in the stands and streamers falling.
void trophy(VideoSource& s) {
    const int frames = 7 * FPS;
    const int W = 320, H = 240;
    const Canvas whole = draw_night_stadium(true);
    const int ox = 160, oy = 150;
    const Canvas back = whole.crop(ox, oy, W, H);
    Confetti confetti(170, W, H, 77);
    const Palette lit = base_palette(7);
    Canvas c(W, H);
    Reel reel{s, true};
    for (int n = 0; n < frames; ++n) {
        copy_into(c, back);
        flashes(c, 2000u + static_cast<std::uint32_t>(n), n > 24 ? 10 : 4,
                [&](int x, int y) { return title_crowd_at(x + ox, y + oy); });
        // Team mates behind and beside him, jumping with their arms up.
        const int mates[4][2] = {{50, 226}, {96, 218}, {226, 218}, {272, 226}};
        for (int k = 0; k < 4; ++k) {
            Pose p;
            p.facing = k < 2 ? 1 : -1;
            const double phase = n * 0.55 + k * 1.7;
            p.arms = 0.75 + 0.25 * std::sin(phase);
            const int jump = n > 20 ? ri(8 * std::fabs(std::sin(phase * 0.5))) : 0;
            draw_figure(c, mates[k][0], mates[k][1] - jump, 112, with_hair(WHITE_KIT, k % 2 ? INK : BROWN), p);
        }
        // The captain: the cup held before him, then raised high and shaken.
        Pose p;
        const double lift = ease(n, 8, 26);
        p.arms = 0.3 + 0.7 * lift - (lift >= 1 ? 0.06 * (1 + std::sin(n * 0.7)) : 0);
        p.facing = 1;
        const Joints j = draw_figure(c, 160, 236, 150, with_hair(WHITE_KIT, 29), p);
        const int cup_h = 52;
        const int cx = (j.hand_left_x + j.hand_right_x) / 2;
        const int cy = std::min(j.hand_left_y, j.hand_right_y) + ri(cup_h * 0.15);
        draw_cup(c, cx, cy, cup_h, std::fmod(n / 30.0, 1.0));
        if (n >= 22) {
            confetti.draw(c);
            confetti.step(W, H);
        }
        reel.add(c, scaled(lit, fade_of(n, frames, 8, 10)));
    }

    Mix m(frames * FRAME_S);
    // A fanfare as the cup goes up, then the roar and the cheering.
    const double f0 = 8 * FRAME_S;
    m.notes({{f0, 0.16, 67},
             {f0 + 0.18, 0.16, 67},
             {f0 + 0.36, 0.16, 67},
             {f0 + 0.54, 0.6, 72},
             {f0 + 1.2, 0.3, 71},
             {f0 + 1.5, 0.3, 72},
             {f0 + 1.8, 1.8, 76}},
            0.3, 1, 0.6);
    m.notes({{f0 + 0.54, 0.6, 64}, {f0 + 1.2, 0.3, 67}, {f0 + 1.5, 0.3, 67}, {f0 + 1.8, 1.8, 72}}, 0.22, 0, 0.7, -0.3);
    m.notes({{f0 + 0.54, 0.6, 48}, {f0 + 1.2, 0.6, 55}, {f0 + 1.8, 1.8, 48}}, 0.3, 2, 0.5, 0.3);
    m.add(effect("inicheer.wav"), 0, 0.35, -0.3, 0.4);
    m.add(effect("roar.wav"), 1.6, 0.6, -0.2);
    m.add(effect("cheer.wav"), 3.6, 0.5, 0.3);
    m.add(effect("roar.wav"), 4.4, 0.4, 0.1, 0.2, frames * FRAME_S - 1.0, 0.9);
    m.normalise(0.9);
    s.tracks[0].samples = track_samples(m, s.tracks[0]);
}

// Promotion: players leap with their arms up on the floodlit pitch while
// fans in their coats run on from both sides, scarves held high.
void promotion(VideoSource& s) {
    const int frames = 7 * FPS;
    const int W = 400, H = 300;
    const Canvas whole = draw_night_stadium(true);
    const int ox = 120, oy = 130;
    const Canvas back = whole.crop(ox, oy, W, H);
    const Palette lit = base_palette(7);
    const Outfit kit = {BLUE_LIGHT, BLUE, WHITE, BLUE_LIGHT, INK, BROWN};
    struct Fan {
        int from_x, to_x, y, start;
        std::uint8_t coat, coat_dark, trousers, hair, scarf;
    };
    const Fan fans[] = {
        {-20, 70, 276, 6, RED, RED_DARK, GREY + 3, BROWN, WHITE},
        {-30, 128, 292, 18, GREEN, GREEN_DARK, BLUE, INK, YELLOW},
        {-24, 40, 252, 34, ORANGE, BROWN, GREY + 5, 29, BLUE_LIGHT},
        {420, 330, 280, 10, GREY + 7, GREY + 4, BLUE, GREY + 11, RED},
        {430, 272, 294, 24, 63, 62, GREY + 3, BROWN, WHITE},
        {416, 366, 250, 40, BLUE, 53, GREY + 5, INK, YELLOW},
    };
    Canvas c(W, H);
    Reel reel{s, false};
    for (int n = 0; n < frames; ++n) {
        copy_into(c, back);
        flashes(c, 3000u + static_cast<std::uint32_t>(n), 8,
                [&](int x, int y) { return title_crowd_at(x + ox, y + oy); });
        // Three players jumping and punching the air.
        const int players[3][2] = {{150, 246}, {208, 240}, {262, 248}};
        for (int k = 0; k < 3; ++k) {
            const double phase = n * 0.42 + k * 2.1;
            const double up = std::max(0.0, std::sin(phase));
            Pose p;
            p.facing = k == 2 ? -1 : 1;
            p.arms = 0.78 + 0.22 * up;
            p.run = 0.25 * up;
            p.stride = 1.5;
            draw_figure(c, players[k][0], players[k][1] - ri(22 * up), 96, with_hair(kit, k == 1 ? INK : BROWN), p);
        }
        // Fans running on, then jumping with their scarves over their heads.
        for (const Fan& f : fans) {
            if (n < f.start) continue;
            const double u = std::min(1.0, (n - f.start) / 30.0);
            const int x = ri(f.from_x + (f.to_x - f.from_x) * u);
            Pose p;
            p.facing = f.to_x > f.from_x ? 1 : -1;
            int lift = 0;
            if (u < 1) {
                p.run = 0.9;
                p.stride = (n - f.start) * 1.2;
                p.arms = 0.7;
            } else {
                const double up = std::max(0.0, std::sin(n * 0.5 + f.start));
                lift = ri(12 * up);
                p.arms = 0.85 + 0.15 * up;
            }
            const Outfit o = {f.coat, f.coat_dark, f.trousers, f.trousers, INK, f.hair, true, f.coat_dark};
            const Joints j = draw_figure(c, x, f.y - lift, 84, o, p);
            // The scarf between the raised hands, in stripes.
            if (p.arms > 0.6) {
                const int steps = std::max(1, std::abs(j.hand_right_x - j.hand_left_x));
                for (int k = 0; k <= steps; ++k) {
                    const int sx = j.hand_left_x + (j.hand_right_x - j.hand_left_x) * k / steps;
                    const int sy = j.hand_left_y + (j.hand_right_y - j.hand_left_y) * k / steps - 2 +
                                   ri(2 * std::sin(k * 0.6 + n));
                    c.vline(sx, sy - 1, sy + 1, (k / 3) % 2 ? f.scarf : f.coat);
                }
            }
        }
        reel.add(c, scaled(lit, fade_of(n, frames, 8, 10)));
    }
    Mix m(frames * FRAME_S);
    m.add(effect("cheer.wav"), 0.0, 0.6, 0, 0.3);
    m.add(effect("inicheer.wav"), 1.2, 0.5);
    m.add(effect("roar.wav"), 2.6, 0.55);
    m.add(effect("cheer.wav"), 4.0, 0.55, 0, 0, frames * FRAME_S - 1.0, 0.9);
    m.notes({{1.0, 0.3, 72}, {1.3, 0.3, 72}, {1.6, 0.3, 74}, {1.9, 0.6, 76}, {2.6, 0.3, 72}, {2.9, 0.9, 79}}, 0.18, 0,
            1.2);
    m.normalise(0.9);
    s.tracks[0].samples = track_samples(m, s.tracks[0]);
}

// Relegation: a grey afternoon of rain over the stadium's empty seats, the
// floodlights dark, a player sitting alone on the wet grass, head down.
void relegation(VideoSource& s) {
    const int frames = 7 * FPS;
    const int W = 400, H = 304;
    const Canvas whole = draw_night_stadium(false);
    const int ox = 120, oy = 116;
    Canvas back = whole.crop(ox, oy, W, H);
    // Puddles on the pitch catching the grey sky.
    Lcg prnd(5);
    for (int k = 0; k < 9; ++k) {
        const int px = prnd.below(W), py = 200 + prnd.below(100), rw = 10 + prnd.below(24);
        for (int y = -2; y <= 2; ++y)
            for (int x = -rw; x <= rw; ++x)
                if (x * x * 4 / (rw * rw) + y * y <= 4 && dither_on(px + x, py + y, 10))
                    back.put(px + x, py + y, ramp(RAMP_GRASS, 12));
    }
    Palette grey = base_palette(7);
    auto set_ramp = [&](int first, Rgb dark, Rgb light) {
        for (int k = 0; k < 16; ++k) set_entry(grey, first + k, mix(dark, light, k / 15.0));
    };
    set_ramp(ramp(RAMP_NIGHT, 0), {14, 15, 17}, {34, 35, 37});  // an overcast sky
    for (int k = 13; k < 16; ++k) set_entry(grey, ramp(RAMP_NIGHT, k), entry(grey, ramp(RAMP_NIGHT, 12)));
    set_ramp(ramp(RAMP_FLOOD, 0), {16, 16, 18}, {30, 31, 33});  // the lamps off
    set_ramp(ramp(RAMP_STONE, 0), {5, 5, 7}, {40, 40, 42});
    set_ramp(ramp(RAMP_GRASS, 0), {2, 8, 3}, {24, 36, 24});
    for (int i = ramp(5, 0); i < ramp(9, 0); ++i) set_entry(grey, i, mix(entry(grey, i), {20, 20, 22}, 0.65));

    struct Drop {
        int x, y, speed;
    };
    std::vector<Drop> drops;
    Lcg rnd(31);
    for (int k = 0; k < 240; ++k) drops.push_back({rnd.below(W + 80), rnd.below(H), 14 + rnd.below(6)});
    const Outfit kit = {RED, RED_DARK, DARK, GREY + 12, INK, INK};
    Canvas c(W, H);
    Reel reel{s, true};
    for (int n = 0; n < frames; ++n) {
        copy_into(c, back);
        draw_seated_player(c, 150, 292, 136, kit, 0.5 + 0.5 * std::sin(n * 0.35));
        for (Drop& d : drops) {
            c.line(d.x, d.y, d.x - 2, d.y + 7, GREY + 11);
            d.y += d.speed;
            d.x -= 3;
            if (d.y >= H) {
                d.y -= H + 8;
                d.x += H * 3 / 14 + 8;
            }
        }
        // Splashes on the grass.
        Lcg srnd(4000u + static_cast<std::uint32_t>(n));
        for (int k = 0; k < 14; ++k) {
            const int sx = srnd.below(W), sy = 190 + srnd.below(H - 190);
            c.put(sx - 1, sy - 1, GREY + 12);
            c.put(sx + 1, sy - 1, GREY + 12);
            c.put(sx, sy, GREY + 9);
        }
        reel.add(c, scaled(grey, fade_of(n, frames, 10, 14)));
    }
    Mix m(frames * FRAME_S);
    m.rain(0.5, 91);
    // A low, slow tune in a minor key.
    m.notes({{0.4, 3.0, 45}, {3.4, 3.0, 41}}, 0.3, 2, 0.35);
    m.notes({{0.8, 0.9, 64}, {1.7, 0.9, 62}, {2.6, 0.9, 60}, {3.5, 1.8, 59}, {4.4, 0.9, 57}, {5.3, 1.5, 57}}, 0.2, 2,
            0.8);
    m.normalise(0.8);
    s.tracks[0].samples = track_samples(m, s.tracks[0]);
}

}  // namespace

std::vector<GameVideo> game_videos() {
    struct Design {
        const char* name;
        uint32_t width, height;  // decoded
        bool interlaced, doubled;
        VideoTrackSource sound;
        void (*draw)(VideoSource&);
    };
    static const std::string BOLD = VLM2_FONT_SANS_BOLD;
    const Design designs[] = {
        {"vlm_inte.smk",
         640,
         240,
         true,
         false,
         {22050, false, false, true, {}},
         [](VideoSource& s) { intro(s, BOLD); }},
        {"vlmsace.smk", 320, 200, false, false, {11025, false, false, false, {}}, sacking},
        {"vlmtroph.smk", 320, 120, false, true, {22050, true, true, true, {}}, trophy},
        {"vlmprome.smk", 400, 300, false, false, {22050, false, true, false, {}}, promotion},
        {"vlmrele.smk", 400, 152, true, false, {11025, true, false, true, {}}, relegation},
    };
    std::vector<GameVideo> videos;
    for (const Design& d : designs) {
        GameVideo& v = videos.emplace_back();
        v.name = d.name;
        VideoSource& s = v.source;
        s.width = d.width;
        s.height = d.height;
        s.frame_rate = -6667;  // 15 frames a second
        s.interlaced = d.interlaced;
        s.doubled = d.doubled;
        s.audio_lead_frames = 4;
        s.tracks.push_back(d.sound);
        d.draw(s);
    }
    return videos;
}

}  // namespace vlm2::videos
