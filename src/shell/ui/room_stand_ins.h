// The room set-ups and screens of the desk that are not in the game yet.
// Each keeps the name of the real operation and is replaced here, in place,
// by the issue that builds it. A set-up stand-in does the common part of its
// room's set-up (fade, music, picture, palette, sprite sheet, title strip,
// top bar, buffer B, drawn room); a screen stand-in shows its room with the
// navigation bar working, and Esc goes back to the room (from a room loop, to
// the main screen). The room loops offer their hot areas with hover titles,
// sounds and animations, and a click goes where the area leads.
#pragma once

#include <cstdint>

namespace vlm2::room_stand_in {

// Room set-ups.
void bank_setup();

// Room loops.
void bank_loop();

// Screens of the main screen.
void merchandise_screen();
void ground_improvements_screen(int32_t view);
void building_stats_screen();
// Screens of the changing room.
void individual_training_screen();
void staff_screen();
void scouts_screen();
void injuries_screen();
void team_training_screen();
void training_camp_screen();
void assistant_team_training_screen();
void tactics_editor();
// Screens of the manager's office.
void underhand_dealings_menu();
void club_records_screen();
void manager_records_screen();
void misc_information_screen();
void rig_match_dialog();
void place_bet_dialog();
void offer_bung_dialog();
void arrange_friendly_screen();
void transfer_history_screen();
void reset_room_stand_ins();

}  // namespace vlm2::room_stand_in
