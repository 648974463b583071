// The running game's three temporary history files in the current directory:
// every player's career ("vlmXtemp.phs", X the edition letter), the last 20
// seasons of every league club ("vlmXtemp.ths") and every club's record of
// every match day of the season ("vlmXtemp.mch"), with the small parts that
// stay in memory: the working player history, the cache of the human
// managers' squads, each manager's club history block and the match file's
// day index.
//
// Every operation opens its file, does its work and closes it again. A file
// that cannot be opened, read or written makes the operation stop and report
// it through its result (HISTORY_OK on success), so a caller can tell a lost
// history from a written one.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "club/squad_membership.h"
#include "common/packed.h"
#include "editions/edition.h"
#include "records/calendar.h"
#include "records/manager_slot.h"
#include "season/match_stats.h"

namespace vlm2 {

inline constexpr int PLAYER_HISTORY_ROWS = 40;
inline constexpr int TEAM_HISTORY_ROWS = 20;
inline constexpr int SQUAD_HISTORY_CACHE = MANAGER_SLOTS * SQUAD_MAX;  // 224
inline constexpr int HISTORY_BATCH = 350;                              // player records per batch of the season pass

// Row kinds of a player history.
inline constexpr uint8_t HISTORY_ROW_TRANSFER = 1;
inline constexpr uint8_t HISTORY_ROW_SEASON = 2;

#pragma pack(push, 1)
// One player's career: up to 40 rows kept as columns, row 0 the newest.
struct PlayerHistory {
    uint8_t rows;
    uint8_t kind[PLAYER_HISTORY_ROWS];
    int16_t goals[PLAYER_HISTORY_ROWS];
    int16_t sub_appearances[PLAYER_HISTORY_ROWS];
    int16_t assists[PLAYER_HISTORY_ROWS];
    int16_t appearances[PLAYER_HISTORY_ROWS];
    uint8_t performance[PLAYER_HISTORY_ROWS];
    uint8_t yellow_cards[PLAYER_HISTORY_ROWS];
    uint8_t red_cards[PLAYER_HISTORY_ROWS];
    uint8_t man_of_match[PLAYER_HISTORY_ROWS];
    uint8_t history_byte[PLAYER_HISTORY_ROWS];
    int32_t fee[PLAYER_HISTORY_ROWS];   // -1 on a season row
    int16_t club[PLAYER_HISTORY_ROWS];  // -1 a free player
};

// One league club's last 20 seasons, row 0 the newest.
struct TeamHistory {
    uint8_t played[TEAM_HISTORY_ROWS];
    uint8_t won[TEAM_HISTORY_ROWS];
    uint8_t lost[TEAM_HISTORY_ROWS];
    uint8_t drawn[TEAM_HISTORY_ROWS];
    int32_t goals_for[TEAM_HISTORY_ROWS];
    int32_t goals_against[TEAM_HISTORY_ROWS];
    uint8_t league_points[TEAM_HISTORY_ROWS];
    uint8_t division[TEAM_HISTORY_ROWS];
    uint8_t position[TEAM_HISTORY_ROWS];
    uint8_t cup_progress[5][TEAM_HISTORY_ROWS];
};
#pragma pack(pop)

static_assert(sizeof(PlayerHistory) == 801);
VLM2_CHECK_OFFSET(PlayerHistory, goals, 41);
VLM2_CHECK_OFFSET(PlayerHistory, appearances, 281);
VLM2_CHECK_OFFSET(PlayerHistory, performance, 361);
VLM2_CHECK_OFFSET(PlayerHistory, history_byte, 521);
VLM2_CHECK_OFFSET(PlayerHistory, fee, 561);
VLM2_CHECK_OFFSET(PlayerHistory, club, 721);
static_assert(sizeof(TeamHistory) == 400);
VLM2_CHECK_OFFSET(TeamHistory, goals_for, 80);
VLM2_CHECK_OFFSET(TeamHistory, league_points, 240);
VLM2_CHECK_OFFSET(TeamHistory, position, 280);
VLM2_CHECK_OFFSET(TeamHistory, cup_progress, 300);

// What the front end shows when a new game's history files cannot be
// written (a full or read-only disc): the game is not started, as a load
// that cannot expand its histories is not taken.
inline constexpr std::string_view NEW_GAME_HISTORY_FAILED_TEXT =
    "The game's history files could not be written\nThe game was not started";

// Results of the file operations.
enum HistoryResult : int {
    HISTORY_OK = 1,
    HISTORY_FILE_FAILED = 0,    // the file could not be opened, created, read or written
    HISTORY_NO_BLOCK = -1,      // the day has no block in the match file
    HISTORY_NOT_PLAYED = -2,    // the club did not play that day
    HISTORY_OFF = -3,           // the history option is off: nothing to do
    HISTORY_BAD_ARGUMENT = -4,  // a player, club or day outside its table
};

// The temporary file names of this edition.
std::string player_history_file_name();
std::string team_history_file_name();
std::string match_file_name();

// The in-memory parts.
extern PlayerHistory player_history_record;
extern std::array<PlayerHistory, SQUAD_HISTORY_CACHE> squad_history_cache;
extern std::array<int32_t, SQUAD_HISTORY_CACHE> squad_history_index;  // player numbers, -1 free
extern std::array<TeamHistory, MANAGER_SLOTS> managed_team_histories;
extern std::array<int16_t, DAY_TYPE_ENTRIES> match_day_index;  // block of each day, -1 none
extern int32_t match_day_count;
extern MatchRecord match_record_first;   // the away club's record
extern MatchRecord match_record_second;  // the home club's record
// The history option of the game options: player histories are kept only
// while it is set.
extern uint8_t history_option;

// New game: clears the working record and every managed club-history block,
// empties the honours rows (every club number -1), writes one cleared player
// record per player (history option on) and one cleared team record per
// league club.
int create_history_files();
// New season: numbers the match days and writes the match file of cleared
// records.
int create_match_file();
// Writes today's match records into the day's block and clears them.
int store_day_match_records(int day);
// Both sides of the club's fixture of that day into the two buffers; the
// buffers are left unchanged when it did not play or the file fails.
int read_match_record_pair(int club, int day);
// Record pairs read one after another over many days of the season, as
// `read_match_record_pair` reads each, with the match file opened once for
// the walk rather than once a day: opened at the first read that reaches the
// file (again at the next one if that open fails) and closed when the walk
// ends. For a walk that only reads; nothing may create the match file anew
// while one is open.
class MatchRecordWalk {
public:
    MatchRecordWalk() = default;
    ~MatchRecordWalk();
    MatchRecordWalk(const MatchRecordWalk&) = delete;
    MatchRecordWalk& operator=(const MatchRecordWalk&) = delete;
    int read_pair(int club, int day);

private:
    int handle_ = -1;
};
// The player's history into `player_history_record` (cache first).
int read_player_history(int player);
// The histories of every player in the human managers' squads into the cache.
int cache_squad_histories();
// Season end: a season row for every player, every league club and every
// manager's career.
int record_season_histories();
// A transfer row for a player who has just joined a club, folded with the
// transfer rows before it.
int record_transfer_history(int player);
// Each manager's club history into his block.
int load_managed_team_histories();
// One club's history record.
int read_team_history(int club, TeamHistory& out);
// Removes the three temporary files.
int delete_temp_files();
// The recorder start-up installs behind `transfer_history_seam`: every move
// of a player into a club pushes his transfer row while the history option
// is on.
TransferHistoryRecorder& history_file_recorder();

// The eight statistic columns of a player's seasons, which his record (one
// entry a competition) and his history (one a row) both keep, in the order
// his card shows them: f is called with each column of a and the same
// column of b.
template <class A, class B, class F>
void for_each_stat_column(A& a, B& b, F&& f) {
    f(a.appearances, b.appearances);
    f(a.sub_appearances, b.sub_appearances);
    f(a.goals, b.goals);
    f(a.assists, b.assists);
    f(a.man_of_match, b.man_of_match);
    f(a.performance, b.performance);
    f(a.yellow_cards, b.yellow_cards);
    f(a.red_cards, b.red_cards);
}

// The row operations, on a record in memory.
void push_player_history_row(PlayerHistory& h);
void push_team_history_row(TeamHistory& h);
void push_career_row(ManagerCareerHistory& h);
// Row 0 from the player's season totals, club and history byte.
void fill_player_history_row(PlayerHistory& h, const Player& p, uint8_t kind, int32_t fee);
// A transfer row 0 folded with the transfer rows right below it.
void fold_transfer_rows(PlayerHistory& h);

// Clears the in-memory parts (the world reset).
void reset_history_files();

}  // namespace vlm2
