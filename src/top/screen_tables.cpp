// The screens' own run-time state in the one register: each entry with the
// reset that gives it a fresh program's value and its bytes, added after the
// world's tables (season/world.h) by the program's start-up and by the tests
// of screens.
#include "top/screen_tables.h"

#include "records/world.h"
#include "shell/toolkit/nav_bar.h"
#include "shell/toolkit/rooms.h"
#include "squad/bench_room.h"
#include "squad/market_lists.h"
#include "squad/team_selection.h"
#include "squad/training_screens.h"
#include "teletext/teletext.h"
#include "teletext/teletext_pages.h"
#include "top/desk.h"
#include "video/video_handle.h"

namespace vlm2 {

namespace {

// Ties each piece of the screens' state to two functions, one that resets it and one that appends
// its present bytes to a buffer. register_screen_tables hands the rows to the world's register.
// The two functions of a row belong together: state that is appended but not reset shows up as a
// difference after a reset, and state that is reset but not appended can change unseen.
constexpr WorldTable SCREEN_TABLES[] = {
    {"transfer and loan list view and filter masks", reset_market_lists,
     [](StateBytes& b) { add_state_bytes(b, list_view_state); }},
    {"video player settings", reset_video_player_settings,
     [](StateBytes& b) {
         add_state_bytes(b, video_frame_rate_override());
         add_state_bytes(b, video_simulated_rate());
     }},
    {"desk, navigation bar, room hot areas and teletext", reset_desk,
     [](StateBytes& b) {
         add_state_bytes(b, desk_state());
         add_state_bytes(b, desk_unhandled_counter());
         // Just the number of log entries goes in, so two logs of equal length give the same bytes
         // whatever they hold.
         add_state_bytes(b, desk_pass_log().size());
         // The fields are appended one by one, here and for the hot spots below, so a field added
         // to either struct counts once it has its own line.
         const NavBarState& nav = nav_bar_state();
         add_state_bytes(b, nav.available);
         add_state_bytes(b, nav.exit_flag);
         add_state_bytes(b, nav.tooltip_shown);
         add_state_bytes(b, nav.start_match_title);
         const HotspotAnimationState& h = hotspot_animation_state();
         add_state_bytes(b, h.strip);
         add_state_bytes(b, h.title_shown);
         add_state_bytes(b, h.locked_hotspot);
         add_state_bytes(b, h.locked);
         add_state_bytes(b, h.pending);
         add_state_bytes(b, h.running);
         add_state_bytes(b, h.step);
         add_state_bytes(b, h.phase);
         add_state_bytes(b, h.animated);
         add_state_bytes(b, h.effect_state);
         add_state_bytes(b, h.effect);
         add_state_bytes(b, h.click);
         // The characters are appended, not the view itself, whose bytes would be a pointer and a
         // length. An empty title adds nothing.
         const std::string_view line = room_title(FIXTURE_LINE_TITLE);
         b.insert(b.end(), reinterpret_cast<const std::byte*>(line.data()),
                  reinterpret_cast<const std::byte*>(line.data() + line.size()));
         add_state_bytes(b, teletext_return());
         add_state_bytes(b, teletext_state());
         add_state_bytes(b, home_away_tables);
     }},
    {"changing room, team selection's columns and row colours",
     [] {
         // A row takes one reset function, so the three resets are wrapped in one lambda.
         reset_bench_room();
         reset_skill_bar_selection();
         reset_row_colours();
     },
     [](StateBytes& b) {
         add_state_bytes(b, bench_keep_screen());
         add_state_bytes(b, opponent_report_club());
         add_state_bytes(b, skill_bar_selection());
         add_state_bytes(b, row_colours());
     }},
    {"training screens' chosen coach", reset_training_screens,
     [](StateBytes& b) { add_state_bytes(b, individual_training_coach()); }},
};

}  // namespace

// Nothing here remembers an earlier call; keeping the tables single is left to add_world_tables.
void register_screen_tables() { add_world_tables(SCREEN_TABLES); }

}  // namespace vlm2
