// The "Save Game" and "Load Game" screens: the saved games listed by name,
// team and date, a name typed or picked from the list, Delete, and on the
// save screen where the program goes next (save, continue, quit, restart or
// the current manager's resignation). The small Yes / No box asked before a
// file is replaced or deleted is the toolkit's `confirm_file_action`
// (shell/toolkit/message_box.h).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "records/number_text.h"
#include "setup/saved_game.h"

namespace vlm2 {

inline constexpr std::string_view NO_SUCH_SAVE_TEXT = "That file does not exist";
inline constexpr std::string_view SAVE_NAME_NEEDED_TEXT = "You must give the save file a name";
inline constexpr int SAVE_LIST_ROWS = 10;
inline constexpr int SAVE_NAME_MAX = 15;
// The newspaper stories of a resignation.
inline constexpr int32_t RESIGNATION_STORY = 1285;
inline constexpr int32_t RESIGNATION_STORY_BELOW = 1286;

// What a damaged saved game's header shows in place of a game name with a
// character the name field cannot take (below 32 or above 126), a team name
// with control characters, or a date outside the game's seasons. A picked
// entry's name field shows it too; Load and Delete then act on that entry.
inline constexpr std::string_view DAMAGED_HEADER_TEXT = "damaged";

// A listed saved game's columns as the screens show them: its game name, its
// team and its date (or slot number), each read as "damaged" when the
// header's field cannot be one. The texts point into `header` and `buffer`.
struct ListedSaveTexts {
    std::string_view game_name, team_name, when;
};
ListedSaveTexts listed_save_texts(const SaveHeader& header, bool show_slot, std::span<char> buffer);

// Set by the load screen when the user chose "New Game".
extern bool load_screen_new_game;

// 1 when the user chose to save (the header and slot are set for
// `save_game`), else 0; may move the desk (Continue, Restart, Resign).
int show_save_game_screen();
// 1 when a game was chosen (the slot is set for `load_game`), else 0.
int show_load_game_screen();
// The panel, its bands and the four button bars that the file screens (the
// save and load screens, the custom data files) share.
void draw_file_list_frame();
// The name field's hook on both screens: true for a click on one of the
// screen's buttons, which ends the typing so that the screen handles it.
bool list_screen_button_hook(const char* text);

}  // namespace vlm2
