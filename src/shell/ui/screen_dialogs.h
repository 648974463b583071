// The game's own implementations behind the seams the game logic calls
// (common/seam.h). Start-up installs the pointer upkeep and the history
// recorder first; once the fonts and the interface sheet are loaded it puts
// the screen forms of the dialogs in place of the silent ones: the turn
// prompts, the bid and loan panels, the save and load progress box, the
// season end's pages and job screen, and the game text drawn in the bitmap fonts. When the program ends every seam gets
// its default back.
#pragma once

namespace vlm2 {

void install_game_seams();
void install_screen_dialogs();
void remove_game_seams();
// The game text expander (and every drawer that goes through its text
// block) measures and draws in the current bitmap font.
void use_bitmap_fonts_for_game_text();

}  // namespace vlm2
