// The game's own implementations behind the seams the game logic calls
// (common/seam.h), all in one table (screen_dialogs.cpp). Start-up installs
// the machine's services and the game's rules before anything else; once
// the fonts and the interface sheet are loaded it puts the screen forms of
// the dialogs in place of the silent ones: the turn prompts, the bid and
// loan panels, the save and load progress box, the season end's pages and
// job screen, the match screens, and the game text drawn in the bitmap
// fonts. Then it checks that no seam was left on its default. When the
// program ends every seam gets its default back.
#pragma once

#include <string_view>
#include <vector>

namespace vlm2 {

void install_game_seams();
void install_screen_dialogs();
void remove_game_seams();

// The seams of the table still on their defaults (none once start-up has
// installed everything), and every seam of the table, in its order.
std::vector<std::string_view> game_seams_on_default();
std::vector<std::string_view> game_seam_names();
// False, after naming each on stderr ("Seam NAME left on its default"),
// when a seam of the table is on its default.
bool verify_game_seams();

}  // namespace vlm2
