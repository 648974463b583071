// The golden replays: whole games played headless as a player plays them,
// from the title at the host's pinned start time, each to a saved game whose
// stamp (the hash the save keeps of everything it holds) must be the one in
// replay-<edition>.txt. A change of play (a rule, a random draw, the data)
// changes the stamp; scripts/update-golden rewrites the file when it is
// meant (VLM2_UPDATE_REPLAYS=1 makes this program write the stamps).
//
// First weeks: a new game, the stadium, the bank, a player listed, a watched
// match and two weeks of days (the script in replays/first-weeks.txt).
// A season: the new game saved, then sitting after sitting the game loaded
// from the title, the contracts running out renewed, the match squad put
// right, the chairman visited and the days played by Instant, Next Season
// at the season's end, and a sitting into the next season.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/e2e_fixture.h"
#include "e2e/e2e_saved_world.h"
#include "e2e/e2e_scripts.h"
#include "e2e/e2e_support.h"
#include "editions/edition.h"
#include "records/calendar.h"
#include "records/club_records.h"
#include "records/ledger.h"
#include "records/manager_slot.h"
#include "setup/saved_game.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* GAME_NAME = "Replay";
constexpr int DAYS_A_SITTING = 40;
constexpr int MOST_SITTINGS = 20;
// A sitting renews the contracts that run out within this many weeks, as a
// careful manager keeps his squad (left to run out, the players are listed
// and bought away, and the squad check stops the days).
constexpr int RENEW_WITHIN_WEEKS = 20;

fs::path golden_file() { return fs::path(VLM2_GOLDEN_DIR) / (std::string("replay-") + vlm2::EDITION_LETTER + ".txt"); }

// The replay's stamps by name, as the golden file holds them: "name stamp" a line.
std::map<std::string, std::string> golden_stamps() {
    std::map<std::string, std::string> stamps;
    std::ifstream in(golden_file());
    std::string name, stamp;
    while (in >> name >> stamp) stamps[name] = stamp;
    return stamps;
}

bool updating() {
    const char* v = std::getenv("VLM2_UPDATE_REPLAYS");
    return v && std::string(v) == "1";
}

std::string hex(uint64_t v) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
    return text;
}

// "Next Season" on the main screen of the season's last day, the review's
// pages and the job market passed with Enter, and the clubs' bids for his
// players at the new season's start turned down (as many as come; a spare
// key does nothing on the main screen).
std::string next_season_from_main_screen() {
    std::string s = "move 582 463\nwait 30\nclick left\nwait 800\n";
    for (int k = 0; k < 40; ++k) s += "key enter\nwait 200\n";
    return s + vlm2::e2e::turn_down_bids_script();
}

// A day as the long clock plays it, then the computer clubs' bids for his
// players turned down should their boxes stand on the screen (R on a screen
// without one does nothing).
std::string replay_day() { return vlm2::e2e::day_script(true) + vlm2::e2e::turn_down_bids_script(3); }

class GoldenReplay : public vlm2::e2e::GameDirTest {
protected:
    GoldenReplay() : GameDirTest("golden-replay") {}

    // The headless host's clock pinned to its start time of the day, so that
    // nothing the game reads from the clock changes between runs.
    static void SetUpTestSuite() { setenv("VLM2_CLOCK", "10:00:00", 1); }

    void run(const std::string& script) {
        vlm2::e2e::write_text_skipping_intro(script, root_ / "script.txt");
        ASSERT_NE(vlm2::e2e::run_headless(VLM2_PROGRAM, root_ / "game", root_ / "script.txt"), -1)
            << "the program did not end by itself";
    }
    static std::string script_file(const char* name) {
        std::ifstream in(fs::path(VLM2_GOLDEN_DIR) / "replays" / name, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    // The saved game's stamp as it lies on disc ("" when none was saved).
    std::string saved_stamp() {
        start_here();
        vlm2::list_saved_games();
        vlm2::set_text(vlm2::current_save_header.game_name, GAME_NAME);
        std::string stamp;
        if (vlm2::set_save_slot_names() == 1) {
            std::ifstream in(root_ / "game" / vlm2::slot_file_name(vlm2::SlotFile::SavedGame), std::ios::binary);
            const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (!bytes.empty()) stamp = hex(vlm2::saved_game_stamp(bytes));
        }
        stop_here();
        return stamp;
    }

    // The stamp against the golden file's, or written into it when updating.
    void expect_golden(const char* replay, const std::string& stamp) {
        ASSERT_FALSE(stamp.empty()) << "the replay saved no game";
        std::map<std::string, std::string> stamps = golden_stamps();
        if (updating()) {
            stamps[replay] = stamp;
            std::ofstream out(golden_file());
            for (const auto& [name, s] : stamps) out << name << " " << s << "\n";
            return;
        }
        EXPECT_EQ(stamps[replay], stamp)
            << "the " << replay << " replay saved another game than " << golden_file()
            << " keeps. If the change of play is meant, run scripts/update-golden and commit the file with it.";
    }
};

TEST_F(GoldenReplay, FirstWeeksOfANewGame) {
    std::string script = script_file("first-weeks.txt");
    ASSERT_FALSE(script.empty());
    for (int d = 0; d < 12; ++d) script += replay_day();
    run(script + vlm2::e2e::turn_down_bids_script() + vlm2::e2e::save_and_quit_script(GAME_NAME, false));
    const std::string stamp = saved_stamp();

    // The replay took its paths: the boxes paid for, the deposit made, the
    // watched match and the days after it played.
    load_saved(GAME_NAME);
    const vlm2::ManagerSlot& ms = vlm2::manager_slots[0];
    EXPECT_EQ(vlm2::calendar.season, 0);
    EXPECT_GT(ms.ledger[vlm2::LEDGER_GROUND_IMPROVEMENTS].season, 0) << "the boxes";
    EXPECT_GE(ms.deposit, 50'000) << "the bank";
    EXPECT_GE(vlm2::clubs[static_cast<std::size_t>(ms.club)].league_matches_played, 3) << "the matches";
    stop_here();
    expect_golden("first-weeks", stamp);
}

TEST_F(GoldenReplay, ASeasonAndTheNextSeasonsFirstWeeks) {
    run(vlm2::e2e::new_game_script() + vlm2::e2e::save_and_quit_script(GAME_NAME, false));
    int season = 0, day = 0, club = -1, league_played = 0, squad = 0;
    std::string trace = "sittings from season/day:";
    bool into_next = false;
    std::vector<int> offered;  // the players offered new contracts in the sitting before
    int renewed = 0;
    for (int sitting = 0; sitting < MOST_SITTINGS; ++sitting) {
        load_saved(GAME_NAME);
        season = vlm2::calendar.season;
        day = vlm2::calendar.day;
        club = vlm2::manager_slots[0].club;
        ASSERT_TRUE(club >= 0 && club < vlm2::ALL_CLUBS) << trace;
        league_played = vlm2::clubs[static_cast<std::size_t>(club)].league_matches_played;
        squad = vlm2::clubs[static_cast<std::size_t>(club)].squad_size;
        // Each player offered his own terms took them (unless sold since).
        for (const int p : offered) {
            const vlm2::Player& player = vlm2::players()[static_cast<std::size_t>(p)];
            if (player.club_index() != club) continue;
            EXPECT_GT(player.contract_weeks, RENEW_WITHIN_WEEKS) << "player " << p << "; " << trace;
            ++renewed;
        }
        offered.clear();
        const auto swaps = vlm2::e2e::match_squad_swaps(club);
        std::vector<int> renewals;
        if (vlm2::day_type_of(day) != vlm2::DayType::SeasonEnd)
            renewals = vlm2::e2e::contracts_to_renew(RENEW_WITHIN_WEEKS);
        for (const int s : renewals)
            offered.push_back(vlm2::clubs[static_cast<std::size_t>(club)].squad[static_cast<std::size_t>(s)]);
        stop_here();
        if (into_next) break;
        std::string script = vlm2::e2e::load_game_script();
        // On the season's last day, Next Season from the main screen (no match
        // to pick a team for; Team Selection would leave him in the changing
        // room).
        if (vlm2::day_type_of(day) == vlm2::DayType::SeasonEnd) {
            script += next_season_from_main_screen();
        } else {
            script += vlm2::e2e::contract_renewal_script(renewals) + vlm2::e2e::team_fix_script(swaps);
            for (int d = 0; d < (season > 0 ? 14 : DAYS_A_SITTING); ++d) script += replay_day();
        }
        trace += " " + std::to_string(season) + "/" + std::to_string(day) + "(" + std::to_string(renewals.size()) +
                 " renewed)";
        into_next = season > 0;
        // A bid that came with the last day answered before the save.
        run(script + vlm2::e2e::turn_down_bids_script() + vlm2::e2e::save_and_quit_script(GAME_NAME, true));
    }
    EXPECT_EQ(season, 1) << trace;
    EXPECT_GT(day, 5) << trace;
    EXPECT_GT(league_played, 0) << trace;
    EXPECT_GT(renewed, 0) << trace;
    EXPECT_GE(squad, 16) << "the renewed contracts kept a squad together; " << trace;
    expect_golden("season", saved_stamp());
}

}  // namespace
