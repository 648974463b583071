// The title picture: a floodlit stadium at night under the game's name. The
// middle of the picture stays calm, as the front end draws its panels there:
// the credits window, the menu buttons and the notice panel, and the version
// text at the top right.
#include "title_picture.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>

#include "palettes.h"

namespace vlm2::media {

using namespace col;

Canvas text_mask(const std::string& face_path, int pixels, const std::string& text) {
    FT_Library lib;
    Canvas out;
    if (FT_Init_FreeType(&lib) != 0) return out;
    FT_Face face;
    if (FT_New_Face(lib, face_path.c_str(), 0, &face) == 0) {
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixels));
        const int asc = static_cast<int>(face->size->metrics.ascender >> 6);
        const int desc = static_cast<int>(-(face->size->metrics.descender >> 6));
        int width = 0;
        // Measured as the glyphs are drawn below (hinted for one-bit pixels):
        // the default load's advances are narrower, and the last letters
        // would fall outside the mask.
        for (char ch : text) {
            if (FT_Load_Char(face, static_cast<unsigned char>(ch), FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) == 0)
                width += static_cast<int>(face->glyph->advance.x >> 6);
        }
        out = Canvas(width + 4, asc + desc + 2);
        int pen = 1;
        for (char ch : text) {
            if (FT_Load_Char(face, static_cast<unsigned char>(ch), FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0) continue;
            const FT_Bitmap& bm = face->glyph->bitmap;
            for (int y = 0; y < static_cast<int>(bm.rows); ++y)
                for (int x = 0; x < static_cast<int>(bm.width); ++x)
                    if ((bm.buffer[y * bm.pitch + (x >> 3)] >> (7 - (x & 7))) & 1)
                        out.put(pen + face->glyph->bitmap_left + x, 1 + asc - face->glyph->bitmap_top + y, 1);
            pen += static_cast<int>(face->glyph->advance.x >> 6);
        }
        FT_Done_Face(face);
    }
    FT_Done_FreeType(lib);
    return out;
}

// Stamps a mask with a vertical gold gradient, a dark rim and a drop shadow.
void stamp_logo(Canvas& pic, const Canvas& mask, int x0, int y0, int rim, int shadow) {
    auto ink = [&](int x, int y) { return mask.at(x, y) != 0; };
    for (int y = -rim; y < mask.height + rim + shadow; ++y)
        for (int x = -rim; x < mask.width + rim + shadow; ++x) {
            if (ink(x - shadow, y - shadow) && !ink(x, y)) pic.put(x0 + x, y0 + y, INK);
        }
    for (int y = -rim; y < mask.height + rim; ++y)
        for (int x = -rim; x < mask.width + rim; ++x) {
            if (ink(x, y)) continue;
            bool near = false;
            for (int dy = -rim; dy <= rim && !near; ++dy)
                for (int dx = -rim; dx <= rim && !near; ++dx) near = ink(x + dx, y + dy);
            if (near) pic.put(x0 + x, y0 + y, 78);
        }
    int top = mask.height, bottom = 0;
    for (int y = 0; y < mask.height; ++y)
        for (int x = 0; x < mask.width; ++x)
            if (ink(x, y)) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    const int span = std::max(1, bottom - top);
    for (int y = 0; y < mask.height; ++y)
        for (int x = 0; x < mask.width; ++x) {
            if (!ink(x, y)) continue;
            // 0..10 down the letters, dithered between neighbouring shades;
            // a bright band a third of the way down gives a metallic sheen.
            const int t = (y - top) * 160 / span;  // 0..160
            int shade = t / 16;
            if (dither_on(x0 + x, y0 + y, t % 16)) ++shade;
            if (t > 40 && t < 56) shade = 0;
            pic.put(x0 + x, y0 + y, static_cast<std::uint8_t>(GOLD + std::min(shade, 10)));
        }
}

namespace {

void centred_text(Canvas& pic, const Canvas& mask, int cx, int y, std::uint8_t colour, std::uint8_t shadow) {
    const int x0 = cx - mask.width / 2;
    for (int j = 0; j < mask.height; ++j)
        for (int i = 0; i < mask.width; ++i)
            if (mask.at(i, j)) {
                pic.put(x0 + i + 1, y + j + 1, shadow);
            }
    for (int j = 0; j < mask.height; ++j)
        for (int i = 0; i < mask.width; ++i)
            if (mask.at(i, j)) pic.put(x0 + i, y + j, colour);
}

void floodlight(Canvas& pic, int x, int top, int ground) {
    // Lattice pylon.
    for (int y = top + 20; y < ground; ++y) {
        const int half = 3 + (y - top) / 40;
        pic.put(x - half, y, ramp(RAMP_STONE, 3));
        pic.put(x + half, y, ramp(RAMP_STONE, 3));
        if (((y - top) / 6) % 2 == 0) pic.put(x - half + ((y * 3) % (2 * half + 1)), y, ramp(RAMP_STONE, 2));
    }
    // Bank of lamps with glow.
    for (int r = 46; r >= 1; --r) {
        const int level = 15 - r / 3;
        if (level < 1) continue;
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx) {
                if (dx * dx + dy * dy > r * r) continue;
                const int px = x + dx, py = top + 10 + dy;
                const std::uint8_t cur = pic.at(px, py);
                const std::uint8_t lit = ramp(RAMP_FLOOD, std::max(0, level - 4));
                if (r > 12 && !dither_on(px, py, 16 - r / 3)) continue;
                if (cur < lit || cur < ramp(RAMP_FLOOD, 0)) pic.put(px, py, lit);
            }
    }
    pic.fill_rect(x - 14, top, x + 14, top + 18, ramp(RAMP_STONE, 4));
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 5; ++i)
            pic.fill_rect(x - 12 + 5 * i, top + 2 + 5 * j, x - 9 + 5 * i, top + 5 + 5 * j, ramp(RAMP_FLOOD, 15));
}

}  // namespace

Canvas draw_night_stadium(bool crowd) {
    Canvas pic(640, 480);
    Lcg rnd(7);
    // Sky: night ramp, dithered from deep blue at the top to a hazy glow near the stands.
    for (int y = 0; y < 260; ++y)
        for (int x = 0; x < 640; ++x) {
            const int t = y * 13 * 16 / 260;
            int shade = t / 16;
            if (dither_on(x, y, t % 16)) ++shade;
            pic.put(x, y, ramp(RAMP_NIGHT, std::min(shade, 13)));
        }
    for (int s = 0; s < 160; ++s) {
        const int x = rnd.below(640), y = rnd.below(150);
        pic.put(x, y, ramp(RAMP_NIGHT, 14 + rnd.below(2)));
    }
    // Stands: a long curved back tier and a lower tier, with a crowd of dots.
    const int pitch_top = 300;
    for (int x = 0; x < 640; ++x) {
        const int dx = x - 320;
        const int roof = 170 + dx * dx / 2400;  // curved roof line
        const int tier = 236 + dx * dx / 4000;  // the lower tier's front
        for (int y = roof; y < pitch_top; ++y) {
            std::uint8_t c;
            if (y < roof + 5)
                c = ramp(RAMP_STONE, 6 - (y - roof));
            else if (y < roof + 8)
                c = ramp(RAMP_STONE, 1);
            else if (y == tier || y == tier + 1)
                c = ramp(RAMP_STONE, 8);
            else if (y >= pitch_top - 10)
                c = (x / 40) % 2 ? ramp(7, 6) : ramp(5, 7);  // advertising boards
            else {
                // Crowd in rows on the terrace steps: heads above shirts, one
                // spectator every four pixels; sections in home and away
                // colours, a few empty seats; the back rows sit in the roof's shadow.
                const int from_roof = y - roof - 8;
                const int row = from_roof / 5, sub = from_roof % 5;
                const int col = (x + (row % 2) * 2) / 4, in_seat = (x + (row % 2) * 2) % 4;
                std::uint32_t h = static_cast<std::uint32_t>(row * 7919 + col * 104729) * 2654435761u;
                h ^= h >> 15;
                const int light = std::clamp(3 + row / 2 + (y > tier ? 2 : 0), 3, 9);
                const bool empty = h % 11 == 0;
                const bool home = ((x + 40) / 120) % 3 != 0;
                if (sub == 4 || in_seat == 3) {
                    c = ramp(RAMP_STONE, std::max(0, light - 3));
                } else if (!crowd) {
                    // Empty seats: a lit back above each seat, the gaps in shadow.
                    c = sub == 0 ? ramp(5, std::min(15, light + 4)) : ramp(5, std::max(0, light - 1 + (sub == 1)));
                } else if (empty) {
                    c = ramp(RAMP_STONE, light - 1);
                } else if (sub == 0) {
                    c = in_seat == 1 || (h >> 8) % 3 == 0 ? ramp(9, light + 3 + static_cast<int>((h >> 4) % 3))
                                                          : ramp(RAMP_STONE, light - 2);
                } else {
                    const int pick = static_cast<int>((h >> 12) % 10);
                    const int r = pick < 6 ? (home ? 5 : 7) : pick < 8 ? (home ? 7 : 5) : RAMP_STONE;
                    c = ramp(r, std::clamp(light + (sub == 1 ? 1 : -1) + static_cast<int>((h >> 20) % 2), 0, 15));
                }
            }
            pic.put(x, y, c);
        }
    }
    // Pitch: mown stripes in perspective, lit from the floodlights.
    for (int y = pitch_top; y < 480; ++y) {
        const int depth = y - pitch_top;  // 0..179
        for (int x = 0; x < 640; ++x) {
            // Stripes converge on a point far above the picture.
            const int stripe = ((x - 320) * 200 / (200 + depth * 2) + 1000) / 48;
            int shade = 5 + depth / 30 + (stripe % 2 ? 2 : 0);
            if (dither_on(x, y, depth % 30 / 2)) ++shade;
            pic.put(x, y, ramp(RAMP_GRASS, std::min(shade, 13)));
        }
    }
    // Pitch markings: the near touchline stays off the picture; the far
    // touchline, the halfway line and the centre circle in perspective.
    const std::uint8_t chalk = ramp(RAMP_GRASS, 15);
    pic.hline(0, 639, pitch_top + 12, chalk);
    pic.line(320, pitch_top + 12, 320, 479, chalk);
    for (int a = 0; a < 720; ++a) {
        const double t = a * M_PI / 360;
        const int x = 320 + static_cast<int>(std::lround(std::cos(t) * 120));
        const int y = 400 + static_cast<int>(std::lround(std::sin(t) * 48));
        pic.put(x, y, chalk);
        pic.put(x + 1, y, chalk);
    }
    pic.disc(320, 400, 2, chalk);
    floodlight(pic, 48, 66, pitch_top - 10);
    floodlight(pic, 592, 66, pitch_top - 10);
    return pic;
}

Canvas draw_title_picture(const std::string& bold_face, char edition) {
    Canvas pic = draw_night_stadium();
    // The name, then the edition line under it.
    const Canvas logo = text_mask(bold_face, 64, "VLM 2");
    stamp_logo(pic, logo, 320 - logo.width / 2, 6, 2, 4);
    const char* edition_line = edition == 'f'   ? "FRENCH LEAGUE EDITION"
                               : edition == 'g' ? "GERMAN LEAGUE EDITION"
                                                : "ENGLISH LEAGUE EDITION";
    const Canvas sub = text_mask(bold_face, 13, edition_line);
    centred_text(pic, sub, 320, 74, WHITE, INK);
    return pic;
}

}  // namespace vlm2::media
