// The match viewer's frame: one engine step, the objects erased and drawn
// again, the changed rectangles, the ball-holder line and the panel, on the
// headless host and in an SDL window; and a watched match in the window, a
// frame each tick of the 33 Hz timer, with the frames that came late.
//
//   bench_match_view                       headless only
//   xvfb-run -a build/bin/bench_match_view both
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "match/engine/match_engine.h"
#include "match/engine/match_state.h"
#include "match/view/match_panel.h"
#include "match/view/match_replay.h"
#include "match/view/match_screen.h"
#include "platform/host.h"
#include "platform/host/headless/headless_host.h"
#include "platform/host/sdl/sdl_host.h"
#include "platform/platform.h"
#include "records/club_records.h"
#include "records/manager_slot.h"
#include "records/random.h"
#include "records/world.h"
#include "season/new_game.h"
#include "season/team_selection.h"
#include "setup/file_access.h"
#include "setup/load_file.h"
#include "setup/tactics_files.h"
#include "setup/world_loading.h"
#include "shell/dos/fonts.h"
#include "shell/dos/sound.h"
#include "shell/dos/sprites.h"
#include "shell/dos/startup.h"

namespace {

using namespace vlm2;

TimeOfDay no_clock() { return TimeOfDay{0, 0, 1, 0}; }

std::filesystem::path game_dir() {
    const char* dir = std::getenv("VLM2_GAME_DIR");
    return dir != nullptr ? dir : VLM2_BENCH_GAME_DIR;
}

// The shell started on the host, a match between two computer clubs in
// open play, its screen set up. False (with the reason) when it cannot be.
bool start_watched_match(std::string& error) {
    if (start_up() != 0 || load_fonts() != nullptr) {
        error = "the shell does not start on " + game_dir().string();
        return false;
    }
    load_file("tools.bit", std::as_writable_bytes(sprite_buffer()));
    init_sprite_set(tools_sprite_set(), sprite_buffer());
    // The match's tactics from the game directory for the rest of the run.
    static const std::unique_ptr<TacticsFileServices> tactics = make_folder_tactics_services(game_dir());
    tactics_services_seam.install(tactics.get());
    reset_world();
    seed_random(1, no_clock);
    const WorldLoadReport report = load_world();
    if (report.clubs_missing || report.players_missing) {
        error = "no club and player data";
        return false;
    }
    manager_count = 1;
    manager_slots[0].club = LEAGUE_CLUBS - 1;
    start_new_game();
    manager_count = 0;
    for (Club& c : clubs) c.managed = 0;
    pick_computer_team(0);
    pick_computer_team(1);
    start_match(MatchSetup{0, 1, PITCH_GOOD, 8});
    start_period(0);
    give_kick_off();
    match_state.restart_countdown = 0;
    match_state.clock_running = 1;
    match_state.name_display = 1;  // names: the widest labels but one
    match_state.selected_player = 7;
    if (!setup_match_screen(SCREEN_FULL_SET_UP)) {
        error = "the match screen's files are missing";
        return false;
    }
    match_state.awaiting_kick_off = 0;
    draw_match_controls(0);
    clear_replay();
    return true;
}

void end_watched_match() {
    end_match_screen();
    free_fonts();
    shut_down();
    platform::remove_host();
}

void one_frame() {
    run_engine_step();
    record_replay_frame();
    present_match_frame();
}

void frames(benchmark::State& state) {
    std::string error;
    if (!start_watched_match(error)) {
        state.SkipWithError(error.c_str());
        end_watched_match();
        return;
    }
    for (auto _ : state) one_frame();
    state.counters["time_per_frame"] =
        benchmark::Counter(static_cast<double>(state.iterations()),
                           benchmark::Counter::Flags(benchmark::Counter::kIsRate | benchmark::Counter::kInvert));
    end_watched_match();
}

bool install_sdl(std::string& error) {
    platform::set_game_directory(game_dir());
    std::unique_ptr<platform::Host> host = platform::create_sdl_host(error);
    if (!host) return false;
    platform::install_host(std::move(host));
    return true;
}

void BM_MatchViewFrameHeadless(benchmark::State& state) {
    platform::start_headless(game_dir());
    ScopedFileOpener opener(directory_opener(game_dir()));
    frames(state);
}
BENCHMARK(BM_MatchViewFrameHeadless)->Unit(benchmark::kMicrosecond);

void BM_MatchViewFrameSdl(benchmark::State& state) {
    std::string error;
    if (!install_sdl(error)) {
        state.SkipWithError(("no SDL window: " + error).c_str());
        return;
    }
    ScopedFileOpener opener(directory_opener(game_dir()));
    frames(state);
}
BENCHMARK(BM_MatchViewFrameSdl)->Unit(benchmark::kMicrosecond);

// Ten seconds of a watched match at "Norm": a frame per tick of the 33 Hz
// timer, as the match-day driver paces it. A frame is late when its own
// work (steps, drawing, presenting) outlasts one tick.
void BM_WatchedMatchFrameRateSdl(benchmark::State& state) {
    std::string error;
    if (!install_sdl(error)) {
        state.SkipWithError(("no SDL window: " + error).c_str());
        return;
    }
    ScopedFileOpener opener(directory_opener(game_dir()));
    if (!start_watched_match(error)) {
        state.SkipWithError(error.c_str());
        end_watched_match();
        return;
    }
    constexpr int FRAMES = 330;
    using clock = std::chrono::steady_clock;
    int64_t late = 0, shown = 0;
    double seconds = 0;
    for (auto _ : state) {
        start_timer();
        const clock::time_point t0 = clock::now();
        for (int n = 0; n < FRAMES; ++n) {
            const clock::time_point f0 = clock::now();
            one_frame();
            if (clock::now() - f0 > std::chrono::microseconds(1'000'000 / 33)) ++late;
            wait_timer_tick();
            ++shown;
        }
        seconds += std::chrono::duration<double>(clock::now() - t0).count();
        stop_timer();
    }
    state.counters["frames_per_second"] = static_cast<double>(shown) / seconds;
    state.counters["late_frames"] = static_cast<double>(late);
    end_watched_match();
}
BENCHMARK(BM_WatchedMatchFrameRateSdl)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
