// The front end: the title screen with its notice and credits, the title
// menu (a new game or a saved one), and the choices of a new game: how many
// managers, each one's name and club, the starting cash and the game
// options. It ends with a game ready for the desk, or with the user's quit.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace vlm2 {

// What `run_front_end` ends with.
inline constexpr int FRONT_END_QUIT = 0;
inline constexpr int FRONT_END_GAME = 1;
// A world file was damaged or could not be loaded whole: no game can start.
inline constexpr int FRONT_END_DAMAGED_FILE = 2;

inline constexpr std::array<std::string_view, 4> SOUND_MODE_NAMES = {"No Sound", "Sound Only", "Music Only",
                                                                     "Music & Sound"};
inline constexpr std::string_view TEAM_TAKEN_TEXT = "Another player is using that team.\n\nPlease select another.";
inline constexpr std::string_view TEAM_TAKEN_EDIT_TEXT =
    "You cannot edit that team because\nanother player is using it.";

// The whole front end: FRONT_END_GAME when a new or loaded game is ready,
// FRONT_END_QUIT when the user quits at the title, FRONT_END_DAMAGED_FILE
// when the world's files were damaged or failed to load, at the title or as a
// new game was set up (`front_end_damaged_file` gives "NAME: what is wrong").
int run_front_end();
std::string_view front_end_damaged_file();

// The data files' clubs and players loaded again over the live tables and
// the squads rebuilt, as at start-up: the custom data screen's "DEFAULT".
// False when one of them is damaged or not whole (`front_end_damaged_file`
// names it; the front end then stops).
bool reload_default_data();

// The name entry of manager `manager` (0-based): the finished, capitalised
// name in `name` (NUL-terminated), "managers.nam" updated.
void enter_manager_name(std::span<char> name, int manager);
// The text field's button hook on the name entry: true (the entry ends)
// for a click on "OK" or on the list arrow, which then opens the list.
bool name_entry_button_handler(const char* text);

}  // namespace vlm2
