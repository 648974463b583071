// The match screen: its set-up (the pitch picture by condition, the match
// sheet, palette 5 with both sides' kits, the panels, the venue line), one
// frame of the view as the match-day driver shows it, the clicks on the
// screen, and the match's presentation behind the engine's seam.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "match/engine/match_hooks.h"

namespace vlm2 {

// The kit colour table: 8 colours of 4 shades (light to dark), red, green,
// blue in per cent.
inline constexpr int KIT_COLOUR_COUNT = 8;
extern const std::array<std::array<std::array<uint8_t, 3>, 4>, KIT_COLOUR_COUNT> KIT_COLOURS;

// Each side's two kit colours (0..7) as the match shows them: the home
// side's from the low nibbles of its two kit bytes; the away side's from
// the low nibbles, or the high ones when its first colour is the home
// side's (a clash). A nibble above 7 is taken modulo 8.
struct MatchKits {
    std::array<int, 2> first;
    std::array<int, 2> second;
};
MatchKits match_kits(uint8_t home_first_byte, uint8_t home_second_byte, uint8_t away_first_byte,
                     uint8_t away_second_byte);
// Writes the kits into the working palette: shirts 96..99 and 104..107,
// shorts 100..103 and 108..111, and the team bar's fills 224 and 232 with
// each side's first (lightest) shirt shade.
void write_kits_into_palette(const MatchKits& kits);

// The set-up's modes are the presentation's (SCREEN_FULL_SET_UP ...).
inline constexpr const char* PITCH_PICTURES[5] = {"matchscr.pic", "matchbar.pic", "matchice.pic", "matchmud.pic",
                                                  "matchwet.pic"};

// Draws the match screen; false when its files cannot be read.
bool setup_match_screen(int mode);
// True from a set-up until the match ends; the engine's calls draw only then.
bool match_screen_ready();
void end_match_screen();

// One frame of the view: a pending close-up, the moving objects erased and
// drawn again, the changes presented, the ball-holder line and the panel.
void present_match_frame();

// A left click on the match screen: the view's own clicks are done here
// (a player selected, an instruction and the man to mark, the scorer
// arrows, the name display, "None" / "Team Talk") and give None; a control
// gives its command for the driver.
MatchControl click_match_screen(int x, int y);

// The banner strip over the stands: a prepared move's or set piece's text,
// or the stands again for an empty text. The strip's rectangle, and the
// row of its text, centred at x 320.
inline constexpr int BANNER_X1 = 180, BANNER_Y1 = 0, BANNER_X2 = 460, BANNER_Y2 = 15;
inline constexpr int BANNER_TEXT_Y = 2;
void show_move_banner(std::string_view text);
// The banner drawn again over a freshly restored upper screen.
void redraw_move_banner();

// The match screen as the engine's presentation.
MatchPresentation& match_screen_presentation();

}  // namespace vlm2
