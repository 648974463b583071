// Palette selection, the shade table and the fades. A fade loads the DAC once
// per vertical retrace, keeping the pointer and the music alive meanwhile.
#include "shell/dos/palette.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "platform/ports.h"
#include "setup/load_file.h"
#include "shell/dos/clock.h"
#include "shell/dos/keep_alive.h"
#include "shell/dos/screen.h"

namespace vlm2 {

namespace {
// Holds the palettes and moves the display between them. load_palette_file fills the store,
// select_palette copies one entry into the working palette and rebuilds the shade table without
// touching the DAC, and the fades step the DAC towards a target. state.display records where the
// last fade ended and is where fade_to_black and fade_in_palette start; load_dac_palette does not
// update it.
PaletteState state{};
}

PaletteState& palette_state() { return state; }

void load_palette_file() {
    // Only a whole file of six-bit colours replaces the palettes: a damaged
    // one (the file may have changed since the start-up checks) leaves them
    // as they were.
    std::array<uint8_t, PALETTE_BYTES * PALETTE_COUNT + 1> read{};
    // The buffer has one spare byte, 6145 against 6144, so a longer file can give a count that
    // does not match.
    const std::size_t n = load_file("all.pal", std::as_writable_bytes(std::span(read)));
    if (n != state.file.size()) return;
    for (std::size_t i = 0; i < n; ++i)
        if (read[i] > 63) return;
    std::copy_n(read.begin(), n, state.file.begin());
}

void select_palette(int n) {
    if (n < 0 || n >= PALETTE_COUNT) return;
    std::memcpy(state.working.data(), state.file.data() + PALETTE_BYTES * n, PALETTE_BYTES);
    state.selected = n;
    build_shade_table(n == 1 ? 40 : 35);
}

void build_shade_table(int p) {
    const uint8_t* pal = state.working.data();
    uint8_t* shade = shade_table();
    for (int c = 0; c < 256; ++c) {
        const int tr = pal[c * 3] * p / 100, tg = pal[c * 3 + 1] * p / 100, tb = pal[c * 3 + 2] * p / 100;
        int best = 100'000'000, index = 0;
        // Picks the nearest palette colour by squared distance; on a tie the lowest index stays.
        // At 35 percent a channel of 60 aims for 21.
        for (int i = 0; i < 256; ++i) {
            const int dr = pal[i * 3] - tr, dg = pal[i * 3 + 1] - tg, db = pal[i * 3 + 2] - tb;
            const int d = dr * dr + dg * dg + db * db;
            if (d < best) {
                best = d;
                index = i;
            }
        }
        shade[c] = static_cast<uint8_t>(index);
    }
}

void load_dac_palette(const uint8_t* palette) {
    ++state.dac_loads;
    platform::port_out(0x3C6, 0xFF);
    for (int i = 0; i < 256; ++i) {
        platform::port_out(0x3C8, static_cast<uint8_t>(i));
        for (int k = 0; k < 3; ++k) platform::port_out(0x3C9, palette[i * 3 + k]);
    }
}

void fade_palette(const Palette& from, const Palette& to) {
    Palette work = from;
    bool changed = true;
    while (changed) {
        changed = false;
        // Each retrace moves a channel by up to 8 units, so 0 to 63 takes 8 loads; a ninth pass
        // finds no change, loads once more and ends the loop.
        for (int step = 0; step < 8; ++step)
            for (int i = 0; i < PALETTE_BYTES; ++i) {
                if (work[i] < to[i]) {
                    ++work[i];
                    changed = true;
                } else if (work[i] > to[i]) {
                    --work[i];
                    changed = true;
                }
            }
        wait_vertical_retrace();
        load_dac_palette(work.data());
    }
    state.display = to;
}

void fade_palette_from_black(const Palette& from, const Palette& to) {
    // A single non-zero byte in `from` ends the call with the DAC and state.display untouched.
    for (uint8_t v : from)
        if (v != 0) return;
    Palette work = from;
    for (int t = 63; t >= 0; --t) {
        // A channel with target v is raised on the v steps where t < v, so bright channels start
        // first and all finish together. The DAC is loaded at t = 56, 48 and so on down to 0,
        // eight times.
        for (int i = 0; i < PALETTE_BYTES; ++i)
            if (to[i] > t) ++work[i];
        if (t % 8 == 0) {
            wait_vertical_retrace();
            pointer_keep_alive();
            load_dac_palette(work.data());
        }
    }
    state.display = to;
}

void fade_to_black() {
    fade_palette(state.display, Palette{});
    state.faded_out = true;
}

void fade_in_palette(const Palette& palette) {
    fade_palette_from_black(state.display, palette);
    // Cleared after the fade, so animate_pointer holds the busy pointer's frame until then.
    state.faded_out = false;
}

}  // namespace vlm2
