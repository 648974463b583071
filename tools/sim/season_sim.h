// The season simulation: a new game from the edition's data files with
// computer-driven managers, played season after season, with the world's
// invariants checked at every season end.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "sim_managers.h"

namespace vlm2::sim {

struct SimOptions {
    int managers = 2;
    int seasons = 1;
    int32_t seed = 1;
    std::filesystem::path game_dir;
    bool quiet = false;  // only the summary lines
    bool news = false;   // each managed club's newspaper items, day by day
    bool money = false;  // each managed club's prices, crowd and money at every season end
    // A testing aid for long soaks: at every season end each manager's
    // contract is renewed, so the job market never forces anyone out.
    bool keep_managers = false;
    std::FILE* out = stdout;
    // When above 0 the run stops in its first season once that day is
    // reached and calls `at_stop` on the world as it stands (its history
    // files still in the run's game directory, mapped as drive C), e.g. to
    // save the game there.
    int stop_day = 0;
    std::function<void()> at_stop;
    // Called at every season end once the season's checks have run, before
    // the next season starts (e.g. to save the game and print its stamp).
    std::function<void()> at_season_end;
};

// One managed club's season, as its manager left it at the season's end.
struct ManagedSeason {
    int season = 0;
    int manager = 0;  // 0-based slot
    int club = -1;
    int league_fixtures = 0;  // the club's league matches of the season
    int league_played = 0;    // of those, booked in the table
    int points = 0;
    int forfeits = 0;
    // Forfeits while the club had eleven fit, unbanned players, or money.
    int forfeits_while_able = 0;
    int squad = 0;
    int32_t cash = 0;
    int32_t lowest_cash = 0;  // the least he had at any turn's end
    ManagerDeeds deeds;
};

struct SimResult {
    int seasons_completed = 0;        // season ends reached
    std::vector<std::string> broken;  // invariants that failed, with where
    std::vector<double> season_milliseconds;
    std::vector<ManagedSeason> managed_seasons;
    // At each season end: the players of league clubs whose contract has run
    // out (players on loan not counted), all and those of computer clubs.
    std::vector<int> out_of_contract, computer_out_of_contract;
    bool stopped_early = false;  // every manager left, or nobody stayed
    std::string setup_error;     // the data files could not be loaded
};

// Plays the seasons.
SimResult run_simulation(const SimOptions& options);

// Readies a save of the world as it stands under the game and team name
// `name`: today's day and season in the save header and the slot picked
// for the name, so that save_game writes into the run's game directory.
void prepare_save(const char* name);

// The stamp (a hash of all it holds) of the current slot's saved game as it
// lies on disc.
uint64_t stamp_of_saved_game();

// Saves the world under `name` and gives the saved file's stamp; false when
// the game could not be saved.
bool save_and_stamp(const char* name, uint64_t& stamp);

// A text stored in code page 437 (club, division and cup names) as UTF-8.
std::string utf8_of_cp437(std::string_view text);

}  // namespace vlm2::sim
