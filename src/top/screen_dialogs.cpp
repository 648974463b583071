// The table of every seam the game installs, with what it installs and when,
// and its install, remove and check.
#include "top/screen_dialogs.h"

#include <array>
#include <cstdio>

#include "admin/ground_view.h"
#include "club/bid_prompts.h"
#include "club/game_text.h"
#include "club/squad_membership.h"
#include "club/valuation.h"
#include "common/ground_sprites.h"
#include "common/pointer_upkeep.h"
#include "match/engine/match_hooks.h"
#include "match/engine/match_moves.h"
#include "match/match_day.h"
#include "match/match_day_screens.h"
#include "match/substitutions.h"
#include "match/view/match_screen.h"
#include "news/journalist.h"
#include "season/cups.h"
#include "season/season_end_prompts.h"
#include "season/turn_prompts.h"
#include "season/weekly_update.h"
#include "setup/file_access.h"
#include "setup/history_files.h"
#include "setup/progress_box.h"
#include "setup/slot_copies.h"
#include "setup/tactics_files.h"
#include "shell/dos/keep_alive.h"
#include "shell/dos/screen.h"
#include "shell/dos/startup.h"
#include "shell/toolkit/game_text_fonts.h"
#include "shell/toolkit/progress_dialog.h"
#include "shell/toolkit/text.h"
#include "shell/toolkit/text_field.h"
#include "squad/assistant_manager.h"
#include "squad/match_bench.h"
#include "squad/player_card.h"
#include "top/bid_dialogs.h"
#include "top/journalist_panel.h"
#include "top/match_day_dialogs.h"
#include "top/season_end_dialogs.h"
#include "top/turn_dialogs.h"
#include "video/video_audio.h"
#include "video/video_display.h"
#include "video/video_playback.h"

namespace vlm2 {

namespace {

// When a seam gets the game's own: before start-up (the machine's services
// and the game's rules), once the fonts and the interface sheet are loaded
// (the screens), or by its own subsystem (the video player's clock and
// soundtracks, when start-up attaches it to the sound library).
enum class When { BeforeStartUp, FontsLoaded, ByItsSubsystem };

struct SeamRow {
    std::string_view name;
    When when;
    void (*install)();  // null for a seam its subsystem installs
    void (*remove)();
    bool (*on_default)();
};

// A row installing `game()` in `seam`. Several rows install their seam's
// default object itself: the game's own is also what a bare test gets, and
// installing it says the table did not forget the seam.
template <auto& seam, auto game>
constexpr SeamRow row(std::string_view name, When when) {
    return {name, when, [] { seam.install(&game()); }, [] { seam.install(nullptr); },
            [] { return seam.holds_default(); }};
}

template <auto& seam>
constexpr SeamRow attached_row(std::string_view name) {
    return {name, When::ByItsSubsystem, nullptr, nullptr, [] { return seam.holds_default(); }};
}

constexpr When START = When::BeforeStartUp;
constexpr When FONTS = When::FontsLoaded;

// Every seam of the game, in install order (removed in the reverse order).
constexpr std::array GAME_SEAMS = {
    // The machine's services.
    row<start_up_services_seam, platform_start_up_services>("start_up_services_seam", START),
    row<screen_bios_seam, platform_screen_bios>("screen_bios_seam", START),
    row<video_bios_seam, platform_video_bios>("video_bios_seam", START),
    row<file_opener_seam, dos_file_opener>("file_opener_seam", START),
    row<file_creator_seam, dos_file_creator>("file_creator_seam", START),
    row<save_disc_seam, host_save_disc>("save_disc_seam", START),
    row<tactics_services_seam, dos_tactics_services>("tactics_services_seam", START),
    row<pointer_upkeep_seam, shell_pointer_upkeep>("pointer_upkeep_seam", START),
    row<ground_sprites_seam, screen_ground_sprites>("ground_sprites_seam", START),
    // The game's rules and records.
    row<transfer_history_seam, history_file_recorder>("transfer_history_seam", START),
    row<tie_toss_mark_seam, match_record_toss_mark>("tie_toss_mark_seam", START),
    row<country_names_seam, nationality_table_country_names>("country_names_seam", START),
    row<match_move_hooks_seam, prepared_moves>("match_move_hooks_seam", START),
    row<substitution_ops_seam, match_substitution_ops>("substitution_ops_seam", START),
    row<player_card_dialogs_seam, own_player_card_dialogs>("player_card_dialogs_seam", START),
    row<text_field_navigation_seam, nav_bar_navigation>("text_field_navigation_seam", START),
    row<text_observer_seam, silent_text_observer>("text_observer_seam", START),
    // The screens, drawn in the fonts and the interface sheet.
    row<turn_prompts_seam, screen_turn_prompts>("turn_prompts_seam", FONTS),
    row<bid_prompts_seam, screen_bid_prompts>("bid_prompts_seam", FONTS),
    row<journalist_prompts_seam, screen_journalist_prompts>("journalist_prompts_seam", FONTS),
    row<progress_box_seam, screen_progress_box>("progress_box_seam", FONTS),
    row<season_end_prompts_seam, screen_season_end_prompts>("season_end_prompts_seam", FONTS),
    row<match_presentation_seam, match_screen_presentation>("match_presentation_seam", FONTS),
    row<match_day_screens_seam, screen_match_day_screens>("match_day_screens_seam", FONTS),
    row<match_frame_clock_seam, platform_match_clock>("match_frame_clock_seam", FONTS),
    row<assistant_voice_seam, screen_assistant_voice>("assistant_voice_seam", FONTS),
    row<bench_screens_seam, screen_bench_screens>("bench_screens_seam", FONTS),
    row<game_text_font_seam, bitmap_game_text_font>("game_text_font_seam", FONTS),
    // The video player's, attached to the sound library by start-up.
    attached_row<video_clock_seam>("video_clock_seam"),
    attached_row<video_audio_output_seam>("video_audio_output_seam"),
};

// Seams of the program rather than of the game, which the table leaves
// alone: the window host is chosen by each program's main() before the
// platform starts (the edition programs install the SDL host's opener, a
// program without a window keeps the default that refuses to open one).
[[maybe_unused]] constexpr std::array<std::string_view, 1> PROGRAM_SEAMS = {"window_host_seam"};

void install_stage(When when) {
    for (const SeamRow& r : GAME_SEAMS)
        if (r.when == when && r.install) r.install();
}

}  // namespace

void install_game_seams() { install_stage(When::BeforeStartUp); }

void install_screen_dialogs() { install_stage(When::FontsLoaded); }

void remove_game_seams() {
    for (auto r = GAME_SEAMS.rbegin(); r != GAME_SEAMS.rend(); ++r)
        if (r->remove) r->remove();
}

std::vector<std::string_view> game_seams_on_default() {
    std::vector<std::string_view> names;
    for (const SeamRow& r : GAME_SEAMS)
        if (r.on_default()) names.push_back(r.name);
    return names;
}

std::vector<std::string_view> game_seam_names() {
    std::vector<std::string_view> names;
    for (const SeamRow& r : GAME_SEAMS) names.push_back(r.name);
    return names;
}

bool verify_game_seams() {
    const std::vector<std::string_view> left = game_seams_on_default();
    for (std::string_view name : left)
        std::fprintf(stderr, "Seam %.*s left on its default\n", static_cast<int>(name.size()), name.data());
    if (!left.empty()) std::fflush(stderr);
    return left.empty();
}

}  // namespace vlm2
