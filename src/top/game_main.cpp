// The program's outer loop: the front end until a game is started, the desk
// until it ends or a quit is asked for (through the Save Game screen), and
// the orderly end with the exit code.
#include "top/game_main.h"

#include <cstdio>
#include <string>

#include "common/pointer_upkeep.h"
#include "front_end/front_end.h"
#include "front_end/save_load_screens.h"
#include "platform/host.h"
#include "season/game_flags.h"
#include "setup/game_file_checks.h"
#include "setup/history_files.h"
#include "setup/saved_game.h"
#include "shell/dos/palette.h"
#include "shell/dos/pointer.h"
#include "shell/dos/sound.h"
#include "shell/dos/sprites.h"
#include "shell/dos/startup.h"
#include "shell/toolkit/choice_dialogs.h"
#include "shell/toolkit/screen_codes.h"
#include "top/desk.h"
#include "top/screen_dialogs.h"

namespace vlm2 {

// A quit request: the Save Game screen; after a save made there, Continue
// (back to the main screen), Restart (the front end) or Quit. A save that
// fails has told the user so; the Save Game screen comes back, so the game
// is never left unsaved by mistake.
void run_quit_request() {
    DeskState& desk = desk_state();
    while (desk.room == ROOM_QUIT) {
        if (show_save_game_screen() == 0) return;
        if (save_game() == 0) continue;
        if (desk.room != ROOM_QUIT) return;
        switch (ask_continue_restart_quit()) {
            case QuitChoice::Continue:
                desk.room = ROOM_MAIN;
                desk.hotspot = 0;
                desk.drawn_room = -1;
                return;
            case QuitChoice::Restart:
                desk.room = ROOM_FRONT_END;
                return;
            case QuitChoice::Quit:
                return;
        }
    }
}

int game_main() {
    install_game_seams();
    if (const int rc = start_up(); rc != 0) {
        remove_game_seams();
        return rc;
    }
    fade_to_black();

    const char* failed_font = load_fonts();
    std::string bad_file;
    if (!failed_font) {
        // No pointer upkeep inside the checks' loads: see check_game_files.
        const ScopedSeam<PointerUpkeep> quiet(pointer_upkeep_seam, no_pointer_upkeep);
        bad_file = check_game_files();
    }
    bool seams_forgotten = false;
    if (!failed_font && bad_file.empty()) {
        check_game_videos();
        load_sprite_sheet("tools.bit", tools_sprite_set(), sprite_buffer());
        // From here on the dialogs draw on the screen instead of answering
        // silently; a seam start-up forgot is a fault of the program, named
        // before anything is played.
        install_screen_dialogs();
        seams_forgotten = !verify_game_seams();
    }
    // A headless run whose input script is used up ends inside whatever
    // screen is waiting: it leaves the game as a quit does, saving nothing.
    bool run_ended = false;
    if (!failed_font && bad_file.empty() && !seams_forgotten) {
        try {
            play_video("vlm_inte.smk");

            for (;;) {
                in_game = false;
                start_music(0);
                pointer_hide_nested();
                fade_to_black();
                select_palette(6);
                const int front = run_front_end();
                if (front != FRONT_END_GAME) {
                    if (front == FRONT_END_DAMAGED_FILE) bad_file = std::string(front_end_damaged_file());
                    fade_to_black();
                    stop_music();
                    break;
                }
                // The desk until the game ends (back to the front end) or a quit
                // is asked for, which passes through the Save Game screen.
                in_game = true;
                desk_state() = DeskState{};
                do {
                    run_desk_loop();
                    if (desk_state().room == ROOM_QUIT) run_quit_request();
                } while (desk_state().room != ROOM_FRONT_END && desk_state().room != ROOM_QUIT);
                in_game = false;
                fade_to_black();
                stop_music();
                if (desk_state().room == ROOM_QUIT) break;
            }
        } catch (const platform::RunEnded&) {
            in_game = false;
            run_ended = true;
        }
    }

    // The season's temporary history files never outlive the program.
    delete_temp_files();
    free_fonts();
    shut_down();
    remove_game_seams();
    if (failed_font) {
        // A missing font is a missing file like cd.cfg: say which, end with its code.
        std::printf("Cannot load font %s\n", failed_font);
        std::fflush(stdout);
        return 255;
    }
    if (!bad_file.empty()) {
        // The same for every other data file: which one, and what is wrong.
        std::printf("Cannot load game file %s\n", bad_file.c_str());
        std::fflush(stdout);
        return GAME_FILE_DAMAGED_EXIT;
    }
    if (seams_forgotten) return SEAM_LEFT_ON_DEFAULT_EXIT;
    return run_ended ? platform::SCRIPT_USED_UP_EXIT : 0;
}

}  // namespace vlm2
