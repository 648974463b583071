// Drawing the game's videos: a sky-to-pitch background, a banner, and per
// video its own moving figure (a ball for the intro, a closing door for the
// sacking, a spinning cup, rising and sinking arrows), with fades in and out
// done by the palette, and a short tune of sine notes over a beat.
#include "videos.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace vlm2::videos {

namespace {

constexpr double PI = 3.14159265358979323846;

// Colours 0-63 a blue ramp, 64-127 a green ramp, 128-191 a gold ramp,
// 192-255 a grey ramp, each from dark to light, scaled by `light` (0..1).
VideoPalette base_palette(double light) {
    VideoPalette p{};
    for (int i = 0; i < 256; ++i) {
        const int level = i % 64;
        int r = 0, g = 0, b = 0;
        switch (i / 64) {
            case 0:
                r = level / 4, g = level / 2, b = level;
                break;
            case 1:
                r = level / 5, g = level, b = level / 4;
                break;
            case 2:
                r = level, g = level * 3 / 4, b = level / 6;
                break;
            default:
                r = g = b = level;
        }
        p[3 * i] = static_cast<uint8_t>(std::lround(r * light));
        p[3 * i + 1] = static_cast<uint8_t>(std::lround(g * light));
        p[3 * i + 2] = static_cast<uint8_t>(std::lround(b * light));
    }
    return p;
}

enum class Figure { ball, door, cup, up_arrow, down_arrow };

struct Design {
    const char* name;
    uint32_t width, height;  // decoded
    bool interlaced, doubled;
    int frames;
    Figure figure;
    VideoTrackSource sound;
};

void fill_rect(std::vector<uint8_t>& f, uint32_t w, uint32_t h, int x0, int y0, int x1, int y1, uint8_t c) {
    for (int y = std::max(0, y0); y < std::min<int>(static_cast<int>(h), y1); ++y)
        for (int x = std::max(0, x0); x < std::min<int>(static_cast<int>(w), x1); ++x) f[y * w + x] = c;
}

std::vector<uint8_t> draw_frame(const Design& d, int n) {
    const uint32_t w = d.width, h = d.height;
    std::vector<uint8_t> f(static_cast<std::size_t>(w) * h);
    const uint32_t horizon = h * 2 / 5;
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x) {
            if (y < horizon) {
                f[y * w + x] = static_cast<uint8_t>(20 + 40 * y / horizon);  // the sky
            } else {
                const bool stripe = ((x + y * 2) / 24) % 2 == 0;  // mown stripes of the pitch
                f[y * w + x] = static_cast<uint8_t>(64 + 28 + (stripe ? 8 : 0));
            }
        }
    // The banner: blocks like letters across the top.
    const int banner_y = static_cast<int>(h / 12);
    for (int letter = 0; letter < 8; ++letter) {
        const int lx = static_cast<int>(w) / 10 + letter * static_cast<int>(w) / 11;
        const int shape = (letter * 5 + 3) % 7;
        for (int part = 0; part < 3; ++part)
            if (shape & (1 << part))
                fill_rect(f, w, h, lx, banner_y + part * 4, lx + static_cast<int>(w) / 16, banner_y + part * 4 + 3,
                          250);
    }
    const double t = static_cast<double>(n) / d.frames;
    const int cx = static_cast<int>(w) / 2, cy = static_cast<int>(h) * 3 / 5;
    switch (d.figure) {
        case Figure::ball: {
            const int bx = static_cast<int>(w * (0.1 + 0.8 * t));
            const int by = static_cast<int>(cy - std::abs(std::sin(t * 4 * PI)) * h / 3);
            const int r = static_cast<int>(h / 12) + 2;
            for (int y = -r; y <= r; ++y)
                for (int x = -r; x <= r; ++x)
                    if (x * x + y * y <= r * r)
                        fill_rect(f, w, h, bx + x, by + y, bx + x + 1, by + y + 1, ((x + y + n) / 4) % 2 ? 255 : 200);
            break;
        }
        case Figure::door: {
            const int open = static_cast<int>((1.0 - t) * w / 4);
            fill_rect(f, w, h, cx - static_cast<int>(w) / 4, cy - static_cast<int>(h) / 3, cx - open,
                      cy + static_cast<int>(h) / 4, 150);
            fill_rect(f, w, h, cx + open, cy - static_cast<int>(h) / 3, cx + static_cast<int>(w) / 4,
                      cy + static_cast<int>(h) / 4, 150);
            break;
        }
        case Figure::cup: {
            const double turn = std::cos(t * 6 * PI);
            const int half = static_cast<int>(std::abs(turn) * w / 10) + 2;
            fill_rect(f, w, h, cx - half, cy - static_cast<int>(h) / 4, cx + half, cy, turn > 0 ? 180 : 170);
            fill_rect(f, w, h, cx - 3, cy, cx + 3, cy + static_cast<int>(h) / 8, 160);
            fill_rect(f, w, h, cx - half / 2 - 4, cy + static_cast<int>(h) / 8, cx + half / 2 + 4,
                      cy + static_cast<int>(h) / 8 + 6, 160);
            break;
        }
        case Figure::up_arrow:
        case Figure::down_arrow: {
            const bool up = d.figure == Figure::up_arrow;
            const int tip = static_cast<int>(up ? h * (0.9 - 0.7 * t) : h * (0.2 + 0.7 * t));
            for (int k = 0; k < static_cast<int>(h) / 6; ++k) {
                const int y = up ? tip + k : tip - k;
                fill_rect(f, w, h, cx - k, y, cx + k + 1, y + 1, up ? 120 : 40);
            }
            fill_rect(f, w, h, cx - 6, up ? tip + static_cast<int>(h) / 6 : tip - static_cast<int>(h) / 3, cx + 6,
                      up ? tip + static_cast<int>(h) / 3 : tip - static_cast<int>(h) / 6, up ? 120 : 40);
            break;
        }
    }
    return f;
}

// A tune: notes of the scale over a soft beat, in the track's format.
std::vector<uint8_t> tune(const VideoTrackSource& track, double seconds, int seed) {
    const uint32_t count = static_cast<uint32_t>(track.rate * seconds);
    const int channels = track.stereo ? 2 : 1;
    std::vector<uint8_t> out;
    const double notes[] = {261.63, 293.66, 329.63, 349.23, 392.00, 440.00, 493.88, 523.25};
    for (uint32_t i = 0; i < count; ++i) {
        const double s = static_cast<double>(i) / track.rate;
        const int beat = static_cast<int>(s * 4);
        const double note = notes[(beat * 3 + seed) % 8];
        const double within = s * 4 - beat;
        const double envelope = std::exp(-within * 3.0);
        for (int c = 0; c < channels; ++c) {
            const double pan = channels == 2 ? (c == 0 ? 0.8 : 0.5) : 0.7;
            double v = pan * envelope * std::sin(2 * PI * note * s * (c == 1 ? 1.5 : 1.0));
            v += 0.2 * std::exp(-within * 20.0) * std::sin(2 * PI * 60 * s);  // the beat
            v = std::clamp(v * 0.8, -1.0, 1.0);
            if (track.sixteen_bit) {
                const int16_t sample = static_cast<int16_t>(std::lround(v * 32000));
                out.push_back(static_cast<uint8_t>(sample & 0xFF));
                out.push_back(static_cast<uint8_t>((sample >> 8) & 0xFF));
            } else {
                out.push_back(static_cast<uint8_t>(std::lround(128 + v * 120)));
            }
        }
    }
    return out;
}

}  // namespace

std::vector<GameVideo> game_videos() {
    // 15 frames a second.
    const Design designs[] = {
        {"vlm_inte.smk", 640, 240, true, false, 150, Figure::ball, {22050, false, false, true, {}}},
        {"vlmsace.smk", 320, 200, false, false, 45, Figure::door, {11025, false, false, false, {}}},
        {"vlmtroph.smk", 320, 120, false, true, 60, Figure::cup, {22050, true, true, true, {}}},
        {"vlmprome.smk", 400, 300, false, false, 45, Figure::up_arrow, {22050, false, true, false, {}}},
        {"vlmrele.smk", 400, 152, true, false, 45, Figure::down_arrow, {11025, true, false, true, {}}},
    };
    std::vector<GameVideo> videos;
    int seed = 0;
    for (const Design& d : designs) {
        GameVideo& v = videos.emplace_back();
        v.name = d.name;
        VideoSource& s = v.source;
        s.width = d.width;
        s.height = d.height;
        s.frame_rate = -6667;
        s.interlaced = d.interlaced;
        s.doubled = d.doubled;
        s.audio_lead_frames = 4;
        for (int n = 0; n < d.frames; ++n) {
            s.frames.push_back(draw_frame(d, n));
            // Fade in over the first 12 frames and out over the last 8.
            const double light = std::min({1.0, (n + 1) / 12.0, (d.frames - n) / 8.0});
            s.palettes.push_back(base_palette(light));
        }
        VideoTrackSource track = d.sound;
        track.samples = tune(track, d.frames / 15.0, seed++);
        s.tracks.push_back(track);
    }
    return videos;
}

}  // namespace vlm2::videos
