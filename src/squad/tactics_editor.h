// The "Tactics Editor" of the changing room: the tactics board on which the
// manager draws formations, builds moves and set pieces step by step, and
// saves and loads them as tactics files; its file dialog and small
// questions. The rules it applies are in tactics_board.h.
#pragma once

#include <cstdint>

#include "records/formation_record.h"

namespace vlm2 {

// Kinds of tactics_file_dialog, and the record types it works on.
inline constexpr int FILE_DIALOG_LOAD = 0, FILE_DIALOG_SAVE = 1, FILE_DIALOG_OPPOSITION = 2;
inline constexpr int TACTICS_FORMATION = 0, TACTICS_MOVE = 1, TACTICS_SET_PIECE = 2;

// The desk's handler: runs the screen until Esc or the navigation bar.
void tactics_editor();

// The file dialog: 1 when a file was loaded or saved, else 0; `type` is the
// record type it started on and, for a load, the one finally chosen. A load
// of kind 2 reads into `opposition_buffer`.
int tactics_file_dialog(int kind, int& type);
extern Formation opposition_buffer;

// The editor's questions: 1 for Yes; and the save question on leaving,
// 0 Exit, 1 Save, 2 Save As ("Save" is only taken when the record is named).
int confirm_paste_to_all_areas();
int confirm_delete_steps(int step, bool shooting);
int ask_save_changes(bool named, int type);

}  // namespace vlm2
