// The custom data screens "Select Your Team" opens before a new game: the
// "Player And Team Custom Data Files" screen (Files) that loads, saves and
// deletes named sets or goes back to the data files' players, and the data
// editor (Edit): the club editor with its squad table and three names, and
// the player editor it opens on a squad line. Everything acts on the live
// club and player tables; the files are read and written by
// `setup/custom_data.h`.
#pragma once

#include <cstdint>
#include <string_view>

namespace vlm2 {

inline constexpr std::string_view DEFAULT_SET_TEXT = "DEFAULT";
inline constexpr std::string_view SAVE_OVER_DEFAULT_TEXT = "You cannot save over the default players";
inline constexpr std::string_view DELETE_DEFAULT_TEXT = "You cannot delete the default players";
// A set that could not be written, read or taken in: the screen stays open.
inline constexpr std::string_view CUSTOM_SAVE_FAILED_TEXT =
    "The data could not be saved.\nAny earlier file of that name is unchanged.";
inline constexpr std::string_view CUSTOM_READ_FAILED_TEXT = "That file could not be read.\nThe data is unchanged.";
inline constexpr std::string_view CUSTOM_REFUSED_TEXT =
    "That file is damaged or from another edition.\nThe data is unchanged.";

// The bounds the editor keeps: skills 1..99 (the floor of every player's
// skills), ages 18..40.
inline constexpr int EDITOR_SKILL_LOWEST = 1;
inline constexpr int EDITOR_SKILL_HIGHEST = 99;
inline constexpr int EDITOR_AGE_LOWEST = 18;
inline constexpr int EDITOR_AGE_HIGHEST = 40;
inline constexpr int EDITOR_NAME_MAX = 13;

// The files screen; returns when the user loads, saves or cancels. Loading
// "DEFAULT" reloads the data files; when one of them is damaged or not
// whole, `front_end_damaged_file` names it and the front end stops.
void show_custom_data_screen();
// The club editor on club index `club` (a league club).
void edit_club_data(int32_t club);
// The player editor on player record `player`.
void edit_player_data(int32_t player);

// The text fields' hooks: true for a click on one of the screen's buttons or
// boxes (other than the box being typed in), which ends the typing so that
// the screen handles the click; in the club editor a click on nothing ends
// the typing too.
bool custom_screen_button_hook(const char* text);
bool club_editor_button_hook(const char* text);
bool player_editor_button_handler(const char* text);

}  // namespace vlm2
