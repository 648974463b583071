// Milliseconds from start-up to the title screen of the edition this is
// built for, on the headless host: the whole program run with one key, Esc,
// which the title screen takes as soon as it is up (start-up, the title
// picture, fonts and music, then the shutdown).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/host.h"
#include "platform/host/headless/headless_host.h"
#include "records/world.h"
#include "shell/dos/startup.h"
#include "top/game_main.h"

namespace {

void start_up_to_the_title(benchmark::State& state) {
    const char* dir = std::getenv("VLM2_GAME_DIR");
    const std::filesystem::path data = dir != nullptr ? dir : VLM2_BENCH_GAME_DIR;
    // A copy of the data, as the program may write to its game directory.
    char name[] = "/tmp/vlm2-bench-XXXXXX";
    if (mkdtemp(name) == nullptr) {
        state.SkipWithError("no scratch directory");
        return;
    }
    const std::filesystem::path game = std::filesystem::path(name) / "game";
    std::error_code ec;
    std::filesystem::copy(data, game, std::filesystem::copy_options::recursive, ec);
    if (ec) {
        state.SkipWithError("cannot copy the game data");
        return;
    }
    int failures = 0;
    for (auto _ : state) {
        vlm2::platform::HeadlessHost& host = vlm2::platform::start_headless(
            game, {.script = "key esc\nwait 300\nkey esc\nkey y\n", .hold_first_keys = true});
        vlm2::reset_world();
        // The first Esc, held until the intro flushes its input, skips the
        // intro; Esc and Yes at the title end the program.
        if (vlm2::game_main() != 0 || host.events_left() != 0) ++failures;
        vlm2::free_fonts();
        vlm2::platform::remove_host();
    }
    std::filesystem::remove_all(name, ec);
    if (failures > 0) state.SkipWithError("the program did not end cleanly");
}
BENCHMARK(start_up_to_the_title)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
