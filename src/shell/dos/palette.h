// The palettes: the palette file all.pal (8 palettes of 256 colours in DAC
// units 0..63), the working palette screens fade in to, the copy of what the
// DAC holds, the shade table that darkens panels, and the fades.
#pragma once

#include <array>
#include <cstdint>

namespace vlm2 {

inline constexpr int PALETTE_BYTES = 768;
inline constexpr int PALETTE_COUNT = 8;
using Palette = std::array<uint8_t, PALETTE_BYTES>;

struct PaletteState {
    std::array<uint8_t, PALETTE_BYTES * PALETTE_COUNT> file;  // all.pal
    Palette working;
    Palette display;
    bool faded_out;
    int selected;
    int dac_loads;  // how many times the whole DAC was loaded
};
PaletteState& palette_state();

// Loads all.pal through the whole-file loader; a file that is missing, not
// exactly 8 palettes long or holds a colour past 63 leaves the palettes as
// they were (zeros before the first load).
void load_palette_file();
void select_palette(int n);
void build_shade_table(int percentage);
void load_dac_palette(const uint8_t* palette);
void fade_palette(const Palette& from, const Palette& to);
void fade_palette_from_black(const Palette& from, const Palette& to);
void fade_to_black();
void fade_in_palette(const Palette& palette);

}  // namespace vlm2
