// Puts the screen forms of the dialogs in place of the silent, scripted
// ones: the turn prompts, the bid and loan panels, the save and load
// progress box, and the game text drawn in the bitmap fonts. Start-up calls
// it once the fonts and the interface sheet are loaded.
#pragma once

namespace vlm2 {

void install_screen_dialogs();
// The game text expander (and every drawer that goes through its text
// block) measures and draws in the current bitmap font.
void use_bitmap_fonts_for_game_text();

}  // namespace vlm2
