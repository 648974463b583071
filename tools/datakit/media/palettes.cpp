// The palettes: one interface block shared by all eight, then room ramps.
#include "palettes.h"

#include "shell/toolkit/room_art.h"

namespace vlm2::media {

namespace {

struct Rgb {
    int r, g, b;
};

void set(Palette& p, int i, Rgb c) {
    p[3 * i] = static_cast<std::uint8_t>(c.r);
    p[3 * i + 1] = static_cast<std::uint8_t>(c.g);
    p[3 * i + 2] = static_cast<std::uint8_t>(c.b);
}

Rgb mix(Rgb a, Rgb b, int num, int den) {
    return {a.r + (b.r - a.r) * num / den, a.g + (b.g - a.g) * num / den, a.b + (b.b - a.b) * num / den};
}

// A ramp of n shades from `dark` through `mid` (at the middle) to `light`.
void ramp(Palette& p, int first, int n, Rgb dark, Rgb mid, Rgb light) {
    const int half = n / 2;
    for (int s = 0; s < n; ++s) {
        const Rgb c = s <= half ? mix(dark, mid, s, half) : mix(mid, light, s - half, n - 1 - half);
        set(p, first + s, c);
    }
}

void interface_block(Palette& p) {
    // Fill everything first with a grey ramp so no index is left undefined.
    for (int i = 0; i < 96; ++i) set(p, i, {i * 63 / 95, i * 63 / 95, i * 63 / 95});
    set(p, 0, {0, 0, 0});
    set(p, col::INK, {3, 3, 5});
    set(p, col::DARK, {10, 10, 13});
    set(p, col::EDGE_LIGHT, {50, 52, 58});
    set(p, 4, {26, 27, 32});
    set(p, col::MARK_DARK, {40, 30, 8});
    set(p, col::MARK_MID, {54, 44, 14});
    set(p, col::EDGE_DARK, {8, 9, 13});
    set(p, 8, {34, 35, 40});
    set(p, 9, {44, 45, 50});
    set(p, col::RULE_DARK, {16, 20, 34});
    // Dark enough that every row colour of a list (gold, white, blue, green,
    // grey) stays readable on the cursor bar.
    set(p, col::CURSOR_BAR, {9, 15, 33});
    set(p, col::PAPER, {60, 58, 52});
    set(p, col::PAPER_DARK, {46, 44, 38});
    set(p, 14, {36, 50, 63});
    set(p, col::WHITE, {63, 63, 63});
    set(p, col::HIGHLIGHT, {63, 55, 12});
    set(p, col::NEGATIVE, {60, 16, 14});
    set(p, col::RED, {54, 8, 8});
    set(p, col::RED_DARK, {30, 3, 4});
    set(p, col::GREEN, {16, 48, 16});
    set(p, col::GREEN_DARK, {6, 26, 8});
    set(p, col::BLUE, {10, 22, 52});
    set(p, col::BOX_FILL, {9, 13, 24});
    set(p, col::BLUE_LIGHT, {24, 42, 63});
    set(p, col::ORANGE, {62, 38, 8});
    set(p, col::BOX_SHADOW, {3, 5, 11});
    set(p, col::YELLOW, {63, 60, 20});
    set(p, col::SKIN, {56, 42, 32});
    set(p, col::BROWN, {34, 20, 10});
    set(p, col::BOX_OUTLINE, {30, 34, 46});
    set(p, col::MARK_LIGHT, {63, 58, 34});
    // 32..43: gold, light to dark.
    ramp(p, col::GOLD, 12, {63, 62, 44}, {60, 46, 10}, {30, 16, 2});
    set(p, col::BOX_LIGHT, {26, 32, 50});
    set(p, 45, {20, 24, 38});
    set(p, 46, {14, 18, 30});
    set(p, 47, {40, 40, 44});
    set(p, col::TEXT, {60, 61, 63});
    set(p, 49, {52, 53, 56});
    // Also the first text colour of alternate table rows (with 59 for their
    // figures): light enough to read on a panel.
    set(p, col::FRAME_OUTER, {40, 46, 56});
    set(p, 51, {22, 34, 22});
    set(p, 52, {40, 14, 14});
    set(p, 53, {16, 16, 40});
    set(p, col::DIM, {36, 37, 41});
    set(p, col::TAKEN, {28, 28, 32});
    set(p, 56, {48, 40, 28});
    set(p, 57, {44, 58, 63});
    set(p, 58, {63, 44, 44});
    set(p, col::UNAVAILABLE, {42, 43, 48});
    set(p, col::POSITIVE, {22, 60, 24});
    set(p, 61, {8, 40, 40});
    set(p, 62, {40, 10, 40});
    set(p, 63, {62, 30, 50});
    // 64..73: blue steel, dark to light: buttons and icons.
    ramp(p, col::STEEL, 10, {4, 7, 16}, {20, 30, 50}, {50, 56, 63});
    set(p, col::FRAME_INNER, {46, 48, 54});
    set(p, 75, {32, 20, 8});
    set(p, 76, {44, 30, 14});
    set(p, 77, {54, 42, 24});
    set(p, 78, {20, 12, 6});
    set(p, col::SHADOW, {4, 4, 7});
    // 80..95: neutral grey, dark to light.
    ramp(p, col::GREY, 16, {6, 6, 7}, {30, 30, 32}, {62, 62, 63});
}

struct RoomLook {
    Rgb tint_dark, tint_mid, tint_light;        // ramps 5 and 6: the room's own hue
    Rgb accent_dark, accent_mid, accent_light;  // ramps 7 and 8
};

// Ramps 0..4 (grass, sky, stone, night, floodlight) and 9 (skin and wood) are
// common; ramps 5..8 take the room's hues.
void room_ramps(Palette& p, const RoomLook& look) {
    ramp(p, col::ramp(0, 0), 16, {2, 12, 2}, {12, 36, 10}, {36, 58, 30});
    ramp(p, col::ramp(1, 0), 16, {4, 10, 24}, {20, 36, 56}, {50, 58, 63});
    ramp(p, col::ramp(2, 0), 16, {6, 6, 8}, {30, 29, 28}, {60, 59, 56});
    ramp(p, col::ramp(3, 0), 16, {0, 0, 4}, {6, 8, 24}, {20, 26, 44});
    ramp(p, col::ramp(4, 0), 16, {30, 26, 10}, {56, 52, 34}, {63, 63, 58});
    ramp(p, col::ramp(5, 0), 16, look.tint_dark, look.tint_mid, look.tint_light);
    ramp(p, col::ramp(6, 0), 16, mix(look.tint_dark, {0, 0, 0}, 1, 2), look.tint_dark, look.tint_mid);
    ramp(p, col::ramp(7, 0), 16, look.accent_dark, look.accent_mid, look.accent_light);
    ramp(p, col::ramp(8, 0), 16, mix(look.accent_dark, {0, 0, 0}, 1, 2), look.accent_dark, look.accent_mid);
    ramp(p, col::ramp(9, 0), 16, {12, 6, 2}, {40, 26, 14}, {62, 52, 42});
}

}  // namespace

std::array<Palette, PALETTE_COUNT> build_palettes() {
    // 0 bank, 1 changing room, 2 chairman's office, 3 main screen, 4 manager's
    // office, newspaper and teletext, 5 match, 6 and 7 front end.
    static const RoomLook LOOKS[PALETTE_COUNT] = {
        {{4, 12, 12}, {16, 38, 36}, {46, 62, 58}, {20, 16, 6}, {52, 44, 20}, {63, 60, 44}},
        {{6, 10, 20}, {24, 36, 52}, {54, 60, 63}, {10, 10, 10}, {38, 38, 36}, {62, 62, 60}},
        {{14, 2, 4}, {42, 10, 14}, {62, 44, 44}, {14, 8, 2}, {42, 28, 12}, {62, 52, 36}},
        {{4, 14, 4}, {20, 40, 16}, {50, 62, 40}, {16, 8, 4}, {44, 28, 16}, {62, 54, 44}},
        {{16, 10, 4}, {44, 30, 14}, {62, 54, 38}, {4, 10, 18}, {16, 30, 46}, {50, 58, 63}},
        {{2, 14, 2}, {14, 40, 12}, {44, 62, 36}, {10, 10, 12}, {34, 34, 38}, {62, 62, 63}},
        {{2, 4, 16}, {12, 18, 44}, {40, 46, 63}, {20, 12, 2}, {56, 40, 8}, {63, 60, 40}},
        {{0, 2, 10}, {8, 14, 36}, {34, 42, 62}, {18, 10, 2}, {56, 38, 6}, {63, 62, 44}},
    };
    std::array<Palette, PALETTE_COUNT> out{};
    for (int n = 0; n < PALETTE_COUNT; ++n) {
        interface_block(out[n]);
        room_ramps(out[n], LOOKS[n]);
    }
    // The entries the offices tint in the club's colours, in per cent of full
    // brightness: until a set-up tints them they hold red and white.
    auto kit = [](Palette& p, int first, const int(&pc)[4][3]) {
        for (int k = 0; k < 4; ++k) set(p, first + k, {pc[k][0] * 63 / 100, pc[k][1] * 63 / 100, pc[k][2] * 63 / 100});
    };
    static const int OFFICE_RED[4][3] = {{100, 19, 0}, {81, 13, 3}, {64, 9, 5}, {47, 6, 6}};
    static const int OFFICE_WHITE[4][3] = {{94, 94, 94}, {70, 70, 70}, {47, 47, 47}, {25, 25, 25}};
    static const int CHAIRMAN_RED[4][3] = {{94, 27, 27}, {86, 16, 16}, {78, 6, 6}, {67, 0, 0}};
    static const int CHAIRMAN_WHITE[4][3] = {{91, 91, 94}, {83, 83, 86}, {75, 75, 78}, {67, 67, 72}};
    kit(out[4], 243, OFFICE_RED);
    kit(out[4], 247, OFFICE_WHITE);
    kit(out[1], BENCH_KIT_FIRST_ENTRY, OFFICE_RED);
    kit(out[1], BENCH_KIT_SECOND_ENTRY, OFFICE_WHITE);
    kit(out[2], 144, CHAIRMAN_RED);
    kit(out[2], 128, CHAIRMAN_WHITE);
    // The teletext draws in palette 4 with broadcast colours: its fastext keys
    // read red, cyan, yellow and blue, its rows alternate cyan and white, its
    // block titles are blue on cyan and its play-off places green.
    set(out[4], 18, {22, 30, 63});
    set(out[4], 29, {14, 56, 14});
    set(out[4], 45, {0, 54, 60});
    return out;
}

}  // namespace vlm2::media
