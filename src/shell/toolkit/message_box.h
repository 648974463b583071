// The two modal dialogs every screen uses: the message box (any key or
// button closes it) and "Are You Sure" (Yes / No), and the Yes / No box the
// file screens ask before a file is replaced or deleted.
#pragma once

#include <cstdint>
#include <string_view>

namespace vlm2 {

// The message box's lines: centred on x 320 around y 234, 15 pixels apart.
void draw_message_text(std::string_view text, int32_t y);
// The message box drawn and presented, ButtonStyle 1 while it is up.
void draw_message_box(std::string_view text);
// The "Are You Sure" panel with its Yes and No buttons, drawn and presented.
void draw_are_you_sure();
// The same panel with another question.
void draw_yes_no_box(std::string_view question);
// Waits on that panel: Y or a press on Yes gives true, N or a press on No
// false, each with its press feedback; Esc gives false at once.
bool wait_yes_no();
// Shows the text in the message box until a key or a button press; the code
// that closed it. When it closes, what it covered is put back and shown, so
// that a screen which redraws only its own panel keeps nothing of the box.
int32_t message_box(std::string_view text);
// The same, starting the speech sample before it waits.
int32_t message_box_with_speech(std::string_view text, int32_t speech_sample);
// True for Yes; what the panel covered is put back as for the message box.
bool ask_are_you_sure();
// kind 0 "Replace this file?", 1 "Delete this file?"; 1 for Yes, 0 for No or Esc.
int confirm_file_action(int kind);

}  // namespace vlm2
