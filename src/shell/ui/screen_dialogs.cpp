// The screen dialogs and the other game implementations installed behind the
// interfaces the game logic calls.
#include "shell/ui/screen_dialogs.h"

#include "club/bid_prompts.h"
#include "club/game_text.h"
#include "club/squad_membership.h"
#include "common/pointer_upkeep.h"
#include "match/engine/match_hooks.h"
#include "match/match_day.h"
#include "match/match_day_screens.h"
#include "match/substitutions.h"
#include "match/view/match_screen.h"
#include "news/journalist.h"
#include "season/season_end_prompts.h"
#include "season/turn_prompts.h"
#include "season/weekly_update.h"
#include "setup/history_files.h"
#include "setup/progress_box.h"
#include "shell/keep_alive.h"
#include "shell/ui/bid_dialogs.h"
#include "shell/ui/game_text_fonts.h"
#include "shell/ui/journalist_panel.h"
#include "shell/ui/match_day_dialogs.h"
#include "shell/ui/progress_dialog.h"
#include "shell/ui/season_end_dialogs.h"
#include "shell/ui/turn_dialogs.h"
#include "squad/assistant_manager.h"
#include "squad/match_bench.h"

namespace vlm2 {

// Connects the game logic to its screen forms: each seam is handed the address of an
// implementation, or nullptr to go back to its default. The installing functions fill separate
// groups of seams, and remove_game_seams empties both. The text font is a pointer in the shared
// text block and not a seam, so it is set and cleared beside them.
void use_bitmap_fonts_for_game_text() { game_text_block().font = &bitmap_game_text_font(); }

void install_game_seams() {
    pointer_upkeep_seam.install(&shell_pointer_upkeep());
    transfer_history_seam.install(&history_file_recorder());
}

// Draws nothing itself. A seam added here needs a matching nullptr line in remove_game_seams, or
// it would keep its screen form after the others are back at their defaults.
void install_screen_dialogs() {
    turn_prompts_seam.install(&screen_turn_prompts());
    bid_prompts_seam.install(&screen_bid_prompts());
    journalist_prompts_seam.install(&screen_journalist_prompts());
    progress_box_seam.install(&screen_progress_box());
    season_end_prompts_seam.install(&screen_season_end_prompts());
    match_presentation_seam.install(&match_screen_presentation());
    match_day_screens_seam.install(&screen_match_day_screens());
    match_frame_clock_seam.install(&platform_match_clock());
    assistant_voice_seam.install(&screen_assistant_voice());
    bench_screens_seam.install(&screen_bench_screens());
    use_bitmap_fonts_for_game_text();
}

// Takes out the screen seams and the font first, then the pair from install_game_seams in reverse,
// so the pointer upkeep, installed first, goes last.
void remove_game_seams() {
    turn_prompts_seam.install(nullptr);
    bid_prompts_seam.install(nullptr);
    journalist_prompts_seam.install(nullptr);
    progress_box_seam.install(nullptr);
    season_end_prompts_seam.install(nullptr);
    match_presentation_seam.install(nullptr);
    match_day_screens_seam.install(nullptr);
    match_frame_clock_seam.install(nullptr);
    assistant_voice_seam.install(nullptr);
    bench_screens_seam.install(nullptr);
    game_text_block().font = nullptr;
    transfer_history_seam.install(nullptr);
    pointer_upkeep_seam.install(nullptr);
}

}  // namespace vlm2
