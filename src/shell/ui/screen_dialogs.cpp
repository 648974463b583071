// The screen dialogs installed behind the interfaces the game logic calls.
#include "shell/ui/screen_dialogs.h"

#include "club/bid_prompts.h"
#include "club/game_text.h"
#include "season/turn_prompts.h"
#include "setup/progress_box.h"
#include "shell/ui/bid_dialogs.h"
#include "shell/ui/game_text_fonts.h"
#include "shell/ui/progress_dialog.h"
#include "shell/ui/turn_dialogs.h"

namespace vlm2 {

void use_bitmap_fonts_for_game_text() { game_text_block().font = &bitmap_game_text_font(); }

void install_screen_dialogs() {
    set_turn_prompts(&screen_turn_prompts());
    set_bid_prompts(&screen_bid_prompts());
    set_progress_box_drawer(&screen_progress_box());
    use_bitmap_fonts_for_game_text();
}

}  // namespace vlm2
