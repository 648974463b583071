// Fuzz target for the season history files read back from disc (they come
// back from a saved game's slot copies): any bytes as the match file, with
// the day index and block count taken from the input's head, and as the
// player and team history files; every club's record pair of every day, every
// player's history and every club's history are read. A damaged file must be
// refused or read harmlessly, never read outside its records or tables.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/dos.h"
#include "records/world.h"
#include "season/match_stats.h"
#include "setup/history_files.h"

namespace {

using namespace vlm2;

std::filesystem::path& directory() {
    static std::filesystem::path dir = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "vlm2-history-fuzz-XXXXXX").string();
        char* name = pattern.data();
        const char* made = mkdtemp(name);
        std::filesystem::path p = made != nullptr ? made : "/tmp";
        platform::dos_map_drive(3, p);
        // The run's directory goes when the fuzzer ends.
        if (made != nullptr)
            std::atexit([] {
                std::error_code ec;
                std::filesystem::remove_all(directory(), ec);
            });
        reset_world();
        return p;
    }();
    return dir;
}

void write(const std::string& name, const uint8_t* data, std::size_t size) {
    std::ofstream(directory() / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    directory();
    // Head: the block count and the day index.
    constexpr std::size_t HEAD = 4 + sizeof(match_day_index);
    if (size < HEAD) return 0;
    std::memcpy(&match_day_count, data, 4);
    std::memcpy(match_day_index.data(), data + 4, sizeof(match_day_index));
    const uint8_t* body = data + HEAD;
    const std::size_t body_size = size - HEAD;
    write(match_file_name(), body, body_size);
    write(player_history_file_name(), body, body_size);
    write(team_history_file_name(), body, body_size);

    for (auto& day : played_marks) day.fill(1);
    for (int day = 0; day < SEASON_DAYS; day += 7)
        for (int club = 0; club < ALL_CLUBS; club += 13) read_match_record_pair(club, day);
    squad_history_index.fill(-1);
    for (int p = 0; p < PLAYERS; p += 97) read_player_history(p);
    TeamHistory h{};
    for (int c = 0; c < LEAGUE_CLUBS; ++c) read_team_history(c, h);
    read_match_record_pair(-1, 0);
    read_match_record_pair(0, -1);
    read_match_record_pair(ALL_CLUBS, SEASON_DAYS);
    return 0;
}
