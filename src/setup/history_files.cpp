// The season history files and their in-memory parts.
#include "setup/history_files.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "club/squad_membership.h"
#include "common/pointer_upkeep.h"
#include "platform/dos.h"
#include "records/club_records.h"
#include "records/league_tables.h"
#include "season/season_review.h"
#include "setup/save_blocks.h"

namespace vlm2 {

using namespace vlm2::platform;

PlayerHistory player_history_record{};
std::array<PlayerHistory, SQUAD_HISTORY_CACHE> squad_history_cache{};
std::array<int32_t, SQUAD_HISTORY_CACHE> squad_history_index{};
std::array<TeamHistory, MANAGER_SLOTS> managed_team_histories{};
std::array<int16_t, DAY_TYPE_ENTRIES> match_day_index{};
int32_t match_day_count = 0;
MatchRecord match_record_first{};
MatchRecord match_record_second{};
uint8_t history_option = 1;

namespace {

constexpr int32_t RECORD_BYTES = static_cast<int32_t>(sizeof(MatchRecord));
constexpr int32_t BLOCK_BYTES = ALL_CLUBS * RECORD_BYTES;

std::string temp_name(const char* extension) {
    std::string name = "vlm";
    name += EDITION_LETTER;
    name += "temp.";
    name += extension;
    return name;
}

// A DOS handle closed when it goes out of scope.
class DosFile {
public:
    explicit DosFile(int handle) : handle_(handle) {}
    ~DosFile() {
        if (handle_ >= 0) dos_close(handle_);
    }
    DosFile(const DosFile&) = delete;
    DosFile& operator=(const DosFile&) = delete;
    bool ok() const { return handle_ >= 0; }
    bool seek(int64_t offset) {
        if (offset < 0 || offset > INT32_MAX) return false;
        return dos_seek(handle_, static_cast<int32_t>(offset), DOS_SEEK_SET) == offset;
    }
    bool read(void* data, std::size_t n) {
        return dos_read(handle_, data, static_cast<uint32_t>(n)) == static_cast<int32_t>(n);
    }
    // Up to n bytes: the count read, or -1.
    int32_t read_some(void* data, std::size_t n) { return dos_read(handle_, data, static_cast<uint32_t>(n)); }
    bool write(const void* data, std::size_t n) {
        return dos_write(handle_, data, static_cast<uint32_t>(n)) == static_cast<int32_t>(n);
    }
    bool close() {
        const bool closed = dos_close(handle_);
        handle_ = -1;
        return closed;
    }

private:
    int handle_;
};

bool valid_player(int p) { return p >= 0 && p < static_cast<int>(players().size()); }

// Writes `count` records of `bytes` zero bytes: the file holds exactly those
// afterwards. The records go out in runs of whole records of about 32 KB, one
// write each: a write per record made the new season's match file alone some
// twenty thousand calls. A file already there is written over in place and
// cut where the records end if it was longer, which leaves the same bytes as
// a file made afresh; cutting it to nothing first made the filesystem give up
// its blocks, find them again and flush the file when it was closed, about a
// millisecond of every new season for the match file.
int write_cleared_records(const std::string& name, int64_t count, std::size_t bytes) {
    int handle = dos_open(name, DOS_READ_WRITE);
    int32_t old_size = 0;
    if (handle >= 0) {
        old_size = dos_seek(handle, 0, DOS_SEEK_END);
        if (old_size < 0 || dos_seek(handle, 0, DOS_SEEK_SET) != 0) {
            dos_close(handle);
            return HISTORY_FILE_FAILED;
        }
    } else {
        handle = dos_create(name);
    }
    DosFile file(handle);
    if (!file.ok()) return HISTORY_FILE_FAILED;
    if (bytes > 0) {
        constexpr std::size_t RUN_BYTES = 32 * 1024;
        const int64_t per_run = static_cast<int64_t>(std::max<std::size_t>(1, RUN_BYTES / bytes));
        const std::vector<std::byte> zero(static_cast<std::size_t>(per_run) * bytes);
        for (int64_t done = 0; done < count;) {
            const int64_t n = std::min(per_run, count - done);
            if (!file.write(zero.data(), static_cast<std::size_t>(n) * bytes)) return HISTORY_FILE_FAILED;
            done += n;
            pointer_upkeep_seam->keep_alive();
        }
    }
    // A write of nothing cuts the file at the position: the end of the records.
    const int64_t total = bytes > 0 ? std::max<int64_t>(count, 0) * static_cast<int64_t>(bytes) : 0;
    if (old_size > total && dos_write(handle, nullptr, 0) != 0) return HISTORY_FILE_FAILED;
    return file.close() ? HISTORY_OK : HISTORY_FILE_FAILED;
}

// One record read where it lies: a walk reads two records a day, scattered
// over the file, and never reads on from where the last read ended.
bool read_match_record(int handle, int64_t base, int club, MatchRecord& out) {
    const int64_t at = (base + club) * RECORD_BYTES;
    return at <= INT32_MAX &&
           dos_read_at(handle, static_cast<int32_t>(at), &out, sizeof out) == static_cast<int32_t>(sizeof out);
}

uint8_t byte_of(int value) { return static_cast<uint8_t>(std::clamp(value, 0, 255)); }

// A club's figures of the season for its history row.
struct SeasonFigures {
    uint8_t played, won, lost, drawn, points, division, position;
    int32_t goals_for, goals_against;
};

SeasonFigures season_figures(int c) {
    const Club& club = clubs[c];
    const LeagueFigures f = league_figures(club);
    return SeasonFigures{
        .played = club.league_matches_played,
        .won = byte_of(f.won),
        .lost = byte_of(f.lost),
        .drawn = byte_of(f.drawn),
        .points = club.league_points,
        .division = club.division,
        .position = byte_of(find_league_position(c)),
        .goals_for = f.goals_for,
        .goals_against = f.goals_against,
    };
}

// Moves a column's rows one down (row 0 the newest), the oldest falling
// off, and clears row 0. The rows are copied out first, so the move is a
// fixed run of loads and stores, not a library call for an overlapping copy
// (the season pass pushes every player's twelve columns).
template <class T, std::size_t N>
void push_column(T (&column)[N]) {
    T older[N - 1];
    std::memcpy(older, &column[0], sizeof older);
    std::memcpy(&column[1], older, sizeof older);
    column[0] = T{};
}

// The season's league record, the columns a club's history and a manager's
// career both keep.
template <class History>
void push_season_record_columns(History& h) {
    push_column(h.played);
    push_column(h.won);
    push_column(h.lost);
    push_column(h.drawn);
    push_column(h.goals_for);
    push_column(h.goals_against);
    push_column(h.league_points);
    push_column(h.division);
    push_column(h.position);
}

// Row 0 of those columns from the season's figures.
template <class History>
void write_season_record_row(History& h, const SeasonFigures& f) {
    h.played[0] = f.played;
    h.won[0] = f.won;
    h.lost[0] = f.lost;
    h.drawn[0] = f.drawn;
    h.goals_for[0] = f.goals_for;
    h.goals_against[0] = f.goals_against;
    h.league_points[0] = f.points;
    h.division[0] = f.division;
    h.position[0] = f.position;
}

}  // namespace

std::string player_history_file_name() { return temp_name("phs"); }
std::string team_history_file_name() { return temp_name("ths"); }
std::string match_file_name() { return temp_name("mch"); }

// ---- rows ----

void push_player_history_row(PlayerHistory& h) {
    constexpr int R = PLAYER_HISTORY_ROWS;
    push_column(h.kind);
    for_each_stat_column(h, h, [](auto& column, auto&) { push_column(column); });
    push_column(h.history_byte);
    push_column(h.fee);
    push_column(h.club);
    h.rows = static_cast<uint8_t>(std::min<int>(std::min<int>(h.rows, R) + 1, R));
}

void push_team_history_row(TeamHistory& h) {
    push_season_record_columns(h);
    for (auto& column : h.cup_progress) push_column(column);
}

void push_career_row(ManagerCareerHistory& h) {
    push_column(h.club);
    push_season_record_columns(h);
    push_column(h.cup1_progress);
    push_column(h.cup2_progress);
}

void fill_player_history_row(PlayerHistory& h, const Player& p, uint8_t kind, int32_t fee) {
    h.kind[0] = kind;
    for_each_stat_column(h, p, [](auto& row, const auto& totals) { row[0] = totals[STAT_TOTAL]; });
    h.history_byte[0] = p.history_byte;
    h.fee[0] = fee;
    h.club[0] = static_cast<int16_t>(p.club - 1);
}

void fold_transfer_rows(PlayerHistory& h) {
    // Each earlier transfer row of the season hands row 0 its figures; the
    // man-of-the-match count becomes the difference.
    for (int i = 1; i < PLAYER_HISTORY_ROWS && i < h.rows && h.kind[i] == HISTORY_ROW_TRANSFER; ++i) {
        const uint8_t man_of_match = static_cast<uint8_t>(h.man_of_match[0] - h.man_of_match[i]);
        for_each_stat_column(h, h, [i](auto& column, auto&) { column[0] = column[i]; });
        h.man_of_match[0] = man_of_match;
        h.history_byte[0] = h.history_byte[i];
    }
}

// ---- files ----

namespace {
class HistoryFileRecorder final : public TransferHistoryRecorder {
public:
    void player_moved(int player) override {
        if (history_option != 0) record_transfer_history(player);
    }
};
}  // namespace

TransferHistoryRecorder& history_file_recorder() {
    static HistoryFileRecorder recorder;
    return recorder;
}

int create_history_files() {
    player_history_record = PlayerHistory{};
    // Every manager's block, so that no block shows the previous game's club.
    for (TeamHistory& block : managed_team_histories) block = TeamHistory{};
    for (auto& row : honours_rows) row.fill(-1);
    // Both files are attempted; a failure of either is reported.
    const int players_written = history_option != 0
                                    ? write_cleared_records(player_history_file_name(), PLAYERS, sizeof(PlayerHistory))
                                    : HISTORY_OK;
    const int teams_written = write_cleared_records(team_history_file_name(), LEAGUE_CLUBS, sizeof(TeamHistory));
    return players_written == HISTORY_OK && teams_written == HISTORY_OK ? HISTORY_OK : HISTORY_FILE_FAILED;
}

int create_match_file() {
    match_day_count = 0;
    const DayTypeTable& table = day_type_table();
    for (int d = 0; d < DAY_TYPE_ENTRIES; ++d)
        match_day_index[d] = table[d] != 0 ? static_cast<int16_t>(match_day_count++) : int16_t{-1};
    return write_cleared_records(match_file_name(), static_cast<int64_t>(match_day_count) * ALL_CLUBS, RECORD_BYTES);
}

int store_day_match_records(int day) {
    if (day < 0 || day >= DAY_TYPE_ENTRIES) return HISTORY_BAD_ARGUMENT;
    const int block = match_day_index[day];
    if (block < 0 || block >= match_day_count) return HISTORY_NO_BLOCK;
    DosFile file(dos_open(match_file_name(), DOS_READ_WRITE));
    if (!file.ok() || !file.seek(static_cast<int64_t>(block) * BLOCK_BYTES)) return HISTORY_FILE_FAILED;
    // One write of the whole block; the records are cleared only once they are out.
    if (!file.write(today_match_records.data(), sizeof(today_match_records))) return HISTORY_FILE_FAILED;
    if (!file.close()) return HISTORY_FILE_FAILED;
    clear_today_match_records();
    return HISTORY_OK;
}

int read_match_record_pair(int club, int day) {
    MatchRecordWalk walk;
    return walk.read_pair(club, day);
}

MatchRecordWalk::~MatchRecordWalk() {
    if (handle_ >= 0) dos_close(handle_);
}

int MatchRecordWalk::read_pair(int club, int day) {
    if (club < 0 || club >= ALL_CLUBS || day < 0 || day >= SEASON_DAYS || day >= DAY_TYPE_ENTRIES)
        return HISTORY_BAD_ARGUMENT;
    if (played_marks[day][club] == 0) return HISTORY_NOT_PLAYED;
    const int block = match_day_index[day];
    if (block < 0 || block >= match_day_count) return HISTORY_NO_BLOCK;
    if (handle_ < 0) handle_ = dos_open(match_file_name(), DOS_READ);
    if (handle_ < 0) return HISTORY_FILE_FAILED;
    const int64_t base = static_cast<int64_t>(block) * ALL_CLUBS;
    MatchRecord own{}, other{};
    if (!read_match_record(handle_, base, club, own)) return HISTORY_FILE_FAILED;
    const bool home = own.opponent >= 0;
    const int opponent = home ? own.opponent : ~own.opponent;
    if (opponent < 0 || opponent >= ALL_CLUBS) return HISTORY_FILE_FAILED;  // a damaged record
    if (!read_match_record(handle_, base, opponent, other)) return HISTORY_FILE_FAILED;
    match_record_second = home ? own : other;
    match_record_first = home ? other : own;
    return HISTORY_OK;
}

int read_player_history(int player) {
    if (history_option == 0) return HISTORY_OFF;
    if (!valid_player(player)) return HISTORY_BAD_ARGUMENT;
    for (int i = 0; i < SQUAD_HISTORY_CACHE; ++i) {
        if (squad_history_index[i] != player) continue;
        player_history_record = squad_history_cache[i];
        return HISTORY_OK;
    }
    DosFile file(dos_open(player_history_file_name(), DOS_READ));
    PlayerHistory read{};
    if (!file.ok() || !file.seek(static_cast<int64_t>(player) * sizeof(PlayerHistory)) ||
        !file.read(&read, sizeof read))
        return HISTORY_FILE_FAILED;
    player_history_record = read;
    return HISTORY_OK;
}

int cache_squad_histories() {
    if (history_option == 0) return HISTORY_OFF;
    squad_history_index.fill(-1);
    DosFile file(dos_open(player_history_file_name(), DOS_READ));
    if (!file.ok()) return HISTORY_FILE_FAILED;
    int next = 0;
    for (int m = 0; m < std::min(manager_count, MANAGER_SLOTS); ++m) {
        const int c = manager_slots[m].club;
        if (c < 0 || c >= ALL_CLUBS) continue;
        const Club& club = clubs[c];
        for (int s = 0; s < std::min<int>(club.squad_size, SQUAD_MAX) && next < SQUAD_HISTORY_CACHE; ++s) {
            const int p = club.squad[s];
            if (!valid_player(p)) continue;
            if (!file.seek(static_cast<int64_t>(p) * sizeof(PlayerHistory)) ||
                !file.read(&squad_history_cache[next], sizeof(PlayerHistory)))
                return HISTORY_FILE_FAILED;
            squad_history_index[next++] = p;
        }
    }
    return HISTORY_OK;
}

int record_transfer_history(int player) {
    if (history_option == 0) return HISTORY_OFF;
    if (!valid_player(player)) return HISTORY_BAD_ARGUMENT;
    DosFile file(dos_open(player_history_file_name(), DOS_READ_WRITE));
    const int64_t at = static_cast<int64_t>(player) * sizeof(PlayerHistory);
    PlayerHistory h{};
    if (!file.ok() || !file.seek(at) || !file.read(&h, sizeof h)) return HISTORY_FILE_FAILED;
    const Player& p = players()[player];
    push_player_history_row(h);
    fill_player_history_row(h, p, HISTORY_ROW_TRANSFER, p.fee_paid);
    fold_transfer_rows(h);
    player_history_record = h;
    if (!file.seek(at) || !file.write(&h, sizeof h)) return HISTORY_FILE_FAILED;
    return file.close() ? HISTORY_OK : HISTORY_FILE_FAILED;
}

int record_season_histories() {
    int result = HISTORY_OK;
    // Player histories, a batch of records at a time.
    if (history_option != 0) {
        DosFile file(dos_open(player_history_file_name(), DOS_READ_WRITE));
        if (!file.ok()) {
            result = HISTORY_FILE_FAILED;
        } else {
            auto batch = std::make_unique<PlayerHistory[]>(HISTORY_BATCH);
            const int total = std::min<int>(PLAYERS, static_cast<int>(players().size()));
            for (int first = 0; first < total && result == HISTORY_OK; first += HISTORY_BATCH) {
                const int n = std::min(HISTORY_BATCH, total - first);
                const int64_t at = static_cast<int64_t>(first) * sizeof(PlayerHistory);
                const std::size_t bytes = sizeof(PlayerHistory) * static_cast<std::size_t>(n);
                if (!file.seek(at) || !file.read(batch.get(), bytes)) {
                    result = HISTORY_FILE_FAILED;
                    break;
                }
                for (int i = 0; i < n; ++i) {
                    Player& p = players()[first + i];
                    PlayerHistory& h = batch[i];
                    push_player_history_row(h);
                    fill_player_history_row(h, p, HISTORY_ROW_SEASON, -1);
                    p.seasons_at_club = static_cast<uint8_t>(std::min(p.seasons_at_club + 1, 255));
                    pointer_upkeep_seam->keep_alive();
                }
                if (!file.seek(at) || !file.write(batch.get(), bytes)) result = HISTORY_FILE_FAILED;
            }
            if (!file.close()) result = HISTORY_FILE_FAILED;
        }
    }

    // Team histories, and each manager's block of his club: the whole file
    // is read in one call and written back in one, each club's row pushed in
    // between. A short file gives the clubs whose records are whole.
    {
        DosFile file(dos_open(team_history_file_name(), DOS_READ_WRITE));
        if (!file.ok()) {
            result = HISTORY_FILE_FAILED;
        } else {
            auto all = std::make_unique<TeamHistory[]>(LEAGUE_CLUBS);
            const int32_t got = file.seek(0) ? file.read_some(all.get(), sizeof(TeamHistory) * LEAGUE_CLUBS) : -1;
            const int whole = got < 0 ? 0 : static_cast<int>(got / static_cast<int32_t>(sizeof(TeamHistory)));
            if (whole < LEAGUE_CLUBS) result = HISTORY_FILE_FAILED;
            for (int c = 0; c < whole; ++c) {
                TeamHistory& h = all[c];
                push_team_history_row(h);
                write_season_record_row(h, season_figures(c));
                for (int k = 0; k < 5; ++k) h.cup_progress[k][0] = clubs[c].progress[k];
                for (int m = 0; m < std::min(manager_count, MANAGER_SLOTS); ++m) {
                    if (manager_slots[m].club != c) continue;
                    managed_team_histories[m] = h;
                    break;
                }
            }
            if (whole > 0 && (!file.seek(0) || !file.write(all.get(), sizeof(TeamHistory) * whole)))
                result = HISTORY_FILE_FAILED;
            if (!file.close()) result = HISTORY_FILE_FAILED;
        }
    }

    // Manager careers.
    for (int m = 0; m < std::min(manager_count, MANAGER_SLOTS); ++m) {
        ManagerSlot& slot = manager_slots[m];
        if (slot.club < 0 || slot.club >= LEAGUE_CLUBS) continue;
        ManagerCareerHistory& h = slot.career;
        push_career_row(h);
        h.club[0] = static_cast<uint8_t>(slot.club);
        write_season_record_row(h, season_figures(slot.club));
        h.cup1_progress[0] = clubs[slot.club].progress[0];
        h.cup2_progress[0] = clubs[slot.club].progress[1];
    }
    return result;
}

int load_managed_team_histories() {
    int result = HISTORY_OK;
    for (int m = 0; m < std::min(manager_count, MANAGER_SLOTS); ++m) {
        const int c = manager_slots[m].club;
        if (c < 0 || c >= LEAGUE_CLUBS) continue;
        if (read_team_history(c, managed_team_histories[m]) != HISTORY_OK) result = HISTORY_FILE_FAILED;
    }
    return result;
}

int read_team_history(int club, TeamHistory& out) {
    if (club < 0 || club >= LEAGUE_CLUBS) return HISTORY_BAD_ARGUMENT;
    DosFile file(dos_open(team_history_file_name(), DOS_READ));
    TeamHistory read{};
    if (!file.ok() || !file.seek(static_cast<int64_t>(club) * sizeof(TeamHistory)) || !file.read(&read, sizeof read))
        return HISTORY_FILE_FAILED;
    out = read;
    return HISTORY_OK;
}

int delete_temp_files() {
    int result = HISTORY_OK;
    for (const std::string& name : {player_history_file_name(), team_history_file_name(), match_file_name()}) {
        // A file that was never made is not a failure.
        if (!dos_delete(name) && dos_last_error() != DOS_FILE_NOT_FOUND) result = HISTORY_FILE_FAILED;
    }
    return result;
}

void reset_history_files() {
    player_history_record = PlayerHistory{};
    squad_history_cache = {};
    squad_history_index.fill(-1);
    for (TeamHistory& block : managed_team_histories) block = TeamHistory{};
    match_day_index.fill(-1);
    match_day_count = 0;
    match_record_first = MatchRecord{};
    match_record_second = MatchRecord{};
    history_option = 1;
}

}  // namespace vlm2
