// The desk: the loop that runs each room's set-up and the screen its
// hotspot selects, and the removal of managers who leave the game. The state
// that carries a manager from room to room, and the common end of drawing a
// screen, are the toolkit's (shell/toolkit/desk_state.h), read by the rooms.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "shell/toolkit/desk_state.h"

namespace vlm2 {

// Passes the loop allows without a handler before it returns to the main
// screen (one fewer after a handled pass).
inline constexpr int32_t DESK_IDLE_PASSES = 5;
int32_t desk_unhandled_counter();

// One handler of the dispatch table.
struct DeskHandler {
    std::string_view name;
    void (*run)(int32_t argument);
    int32_t argument;
    bool skips_setup;  // the room's set-up does not run first
};
// The handler of a room and hotspot; null for an unhandled pass.
const DeskHandler* find_desk_handler(int32_t room, int32_t hotspot);
// The room set-up's name, empty outside 1..7.
std::string_view room_setup_name(int32_t room);

// What each pass ran, newest last (the last 256 passes).
struct DeskPass {
    int32_t room;
    int32_t hotspot;
    std::string_view setup;    // empty when none ran
    std::string_view handler;  // empty for an unhandled pass
};
std::span<const DeskPass> desk_pass_log();
void clear_desk_pass_log();

// Runs until the room is 254 (back to the front end) or 255 (quit request).
void run_desk_loop();
// One pass of the loop: the room's set-up and the handler of its hotspot, a
// leaving manager's steps, one input poll, and the return to the main screen
// after a run of unhandled passes.
void run_desk_pass();

// The current manager's leaving: the sacking video, his newspaper, then the
// end of the game or his removal.
void run_leaving_manager_steps();
// The sacking stories, which play the sacking video before the newspaper.
bool is_sacking_story(int32_t story);

// Back to a fresh run's state (the world reset).
void reset_desk();

}  // namespace vlm2
