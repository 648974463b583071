// The season history files: the match file's blocks and the record pairs,
// player history rows (the 40-row limit, the transfer fold), team histories,
// the squad cache, and failures reported to the caller.
#include "setup/history_files.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "club/squad_membership.h"
#include "platform/dos.h"
#include "records/calendar.h"
#include "records/club_records.h"
#include "records/manager_slot.h"
#include "season/match_stats.h"
#include "season/season_review.h"
#include "setup/save_blocks.h"
#include "support/scratch_drive.h"
#include "support/test_world.h"

namespace vlm2 {
namespace {

namespace fs = std::filesystem;

// Every test gets a scratch drive of its own, the test world and one manager in charge of club 0.
// The tests call the history functions, which work on global records, and then check the files
// themselves through the same directory.
class HistoryFiles : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = scratch_.path();
        test::build_test_world();
        // Club 0 is the one managed club, so the tests of the squad cache, the managed blocks and
        // the manager's career all work on its players and figures.
        manager_count = 1;
        manager_slots[0].club = 0;
    }
    fs::path file(const std::string& name) const { return dir_ / name; }
    // Gives the lowest day with a nonzero type, or -1 when the calendar has none. The callers use
    // the result as an index without a check, so they rely on the test world having a match day.
    int first_match_day() const {
        for (int d = 0; d < DAY_TYPE_ENTRIES; ++d)
            if (day_type_table()[d] != 0) return d;
        return -1;
    }
    test::ScratchDrive scratch_{"history"};
    fs::path dir_;
};

TEST_F(HistoryFiles, MatchFileHasOneBlockPerMatchDay) {
    ASSERT_EQ(create_match_file(), HISTORY_OK);
    EXPECT_EQ(match_day_count, EDITION.match_days);
    // One block for each match day, and in each block one record for every club, whether it played
    // or not. A record's place can therefore be worked out from day and club alone.
    EXPECT_EQ(fs::file_size(file(match_file_name())),
              static_cast<std::uintmax_t>(EDITION.match_days) * ALL_CLUBS * sizeof(MatchRecord));
    // Counts match days only, so the blocks are numbered without gaps in calendar order. Day types
    // 0, 1, 0, 1 would give the indexes -1, 0, -1, 1.
    int next = 0;
    for (int d = 0; d < DAY_TYPE_ENTRIES; ++d) {
        if (day_type_table()[d] == 0) {
            EXPECT_EQ(match_day_index[d], -1) << d;
        } else {
            EXPECT_EQ(match_day_index[d], next++) << d;
        }
    }
    if (EDITION.id == EditionId::English) {
        EXPECT_EQ(match_day_count, 96);
    }
}

// The new season's match file and the new game's history files hold only
// their cleared records, whatever was there before: no file, a shorter one,
// one of the same size or a longer one, each full of old bytes.
TEST_F(HistoryFiles, ClearedFilesHoldOnlyTheirRecordsWhateverWasThereBefore) {
    // The size check and the count of zero bytes together prove that every byte is zero. A failed
    // size check leaves only this lambda, so the other files of the same case are still checked.
    const auto expect_cleared = [&](const std::string& name, std::uintmax_t size, const std::string& what) {
        ASSERT_EQ(fs::file_size(file(name)), size) << what;
        std::ifstream in(file(name), std::ios::binary);
        // The extra parentheses around the first iterator keep the line from being parsed as a
        // function declaration.
        const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(std::count(bytes.begin(), bytes.end(), 0), static_cast<std::ptrdiff_t>(size)) << what;
    };
    // A negative size stands for no file. Otherwise the file is filled with a nonzero byte, so
    // that any old byte left behind lowers the count of zeros in expect_cleared.
    const auto leave_old_file = [&](const std::string& name, long long size) {
        if (size < 0) {
            fs::remove(file(name));
            return;
        }
        std::ofstream out(file(name), std::ios::binary | std::ios::trunc);
        const std::string old(static_cast<std::size_t>(size), '\xAB');
        out.write(old.data(), static_cast<std::streamsize>(old.size()));
    };
    const auto match_size =
        static_cast<long long>(EDITION.match_days) * ALL_CLUBS * static_cast<long long>(sizeof(MatchRecord));
    const auto players_size = static_cast<long long>(PLAYERS) * static_cast<long long>(sizeof(PlayerHistory));
    const auto teams_size = static_cast<long long>(LEAGUE_CLUBS) * static_cast<long long>(sizeof(TeamHistory));
    for (const long long before : {-1LL, 0LL, 1LL, 2LL, 3LL}) {
        const auto old_size = [&](long long size) {
            // The cases in order: no file, an empty one, a little over half the size, the exact
            // size, and 1000 bytes too long. For a target of 4000 bytes these are -1, 0, 2007,
            // 4000 and 5000.
            return before < 0 ? -1 : before == 0 ? 0 : before == 1 ? size / 2 + 7 : before == 2 ? size : size + 1000;
        };
        const std::string what = "before " + std::to_string(before);
        leave_old_file(match_file_name(), old_size(match_size));
        leave_old_file(player_history_file_name(), old_size(players_size));
        leave_old_file(team_history_file_name(), old_size(teams_size));
        // All three old files are in place before either call, and the checks follow both, so
        // neither call may disturb what the other one wrote.
        ASSERT_EQ(create_match_file(), HISTORY_OK) << what;
        ASSERT_EQ(create_history_files(), HISTORY_OK) << what;
        expect_cleared(match_file_name(), static_cast<std::uintmax_t>(match_size), what);
        expect_cleared(player_history_file_name(), static_cast<std::uintmax_t>(players_size), what);
        expect_cleared(team_history_file_name(), static_cast<std::uintmax_t>(teams_size), what);
    }
}

TEST_F(HistoryFiles, RecordPairGivesAwayClubFirstAndNothingForAClubThatRested) {
    ASSERT_EQ(create_match_file(), HISTORY_OK);
    const int day = first_match_day();
    const int home = 3, away = 7, idle = 9;
    today_match_records[home].opponent = away;
    today_match_records[home].club = home;
    today_match_records[home].goals = 2;
    // The away side stores the complement of its opponent's index: for home club 3 that is ~3 =
    // -4. The sign tells the venue, and it works for club 0 too, because ~0 is -1.
    today_match_records[away].opponent = static_cast<int16_t>(~home);
    today_match_records[away].club = away;
    today_match_records[away].goals = 1;
    // Both clubs need their mark. A club without one counts as not having played that day, which
    // is the answer expected for the idle club below.
    played_marks[day][home] = played_marks[day][away] = 1;
    ASSERT_EQ(store_day_match_records(day), HISTORY_OK);
    EXPECT_EQ(today_match_records[home].club, 0) << "the day's records are cleared once stored";

    for (int asked : {home, away}) {
        // Cleared before each read, so that the second pass can't succeed on the records left by
        // the first.
        match_record_first = match_record_second = MatchRecord{};
        ASSERT_EQ(read_match_record_pair(asked, day), HISTORY_OK);
        EXPECT_EQ(match_record_first.club, away);
        EXPECT_EQ(match_record_first.goals, 1);
        EXPECT_EQ(match_record_first.opponent, ~home);
        EXPECT_EQ(match_record_second.club, home);
        EXPECT_EQ(match_record_second.goals, 2);
    }
    // A marker value: a read that finds no match must leave the global records as they were, not
    // clear them.
    match_record_first.goals = 77;
    EXPECT_EQ(read_match_record_pair(idle, day), HISTORY_NOT_PLAYED);
    EXPECT_EQ(match_record_first.goals, 77);
}

// A walk over the season's days reads every day as a read of its own does,
// retries an open that failed, survives a damaged record and lets its handle
// go when it ends.
TEST_F(HistoryFiles, AWalkOverTheDaysReadsEachDayAsASingleReadDoes) {
    const int club = 3;
    {
        MatchRecordWalk early;
        // The mark, the index and the count are set by hand because create_match_file has not run
        // yet. With them the read gets as far as opening the file, and that is the step that must
        // fail. The first match day has block 0 after the real call as well.
        played_marks[first_match_day()][club] = 1;
        match_day_index[first_match_day()] = 0;
        match_day_count = 1;
        EXPECT_EQ(early.read_pair(club, first_match_day()), HISTORY_FILE_FAILED) << "no match file yet";
        ASSERT_EQ(create_match_file(), HISTORY_OK);
        today_match_records[club] = MatchRecord{};
        today_match_records[club].club = club;
        today_match_records[club].opponent = 7;
        today_match_records[7].club = 7;
        today_match_records[7].opponent = static_cast<int16_t>(~club);
        ASSERT_EQ(store_day_match_records(first_match_day()), HISTORY_OK);
        EXPECT_EQ(early.read_pair(club, first_match_day()), HISTORY_OK) << "the walk opens again after a failed open";
        EXPECT_EQ(match_record_first.club, 7);
    }

    // Days played home and away, a day the club rested, a day without a block.
    std::vector<int> days;
    // Days must lie below both limits: the type table has to cover them, and SEASON_DAYS itself is
    // refused as an argument further down.
    for (int d = 0; d < DAY_TYPE_ENTRIES && d < SEASON_DAYS && days.size() < 4; ++d)
        if (day_type_table()[d] != 0) days.push_back(d);
    ASSERT_EQ(days.size(), 4u);
    int rest_day = -1;
    for (int d = 0; d < SEASON_DAYS && rest_day < 0; ++d)
        if (day_type_table()[d] == 0) rest_day = d;
    ASSERT_GE(rest_day, 0);
    // The rest day is marked as played on purpose. The result then depends on the missing block
    // and is HISTORY_NO_BLOCK, not HISTORY_NOT_PLAYED.
    played_marks[rest_day][club] = 1;
    const int opponents[3] = {7, 11, 2};
    // Only three of the four days get a match; days[3] has a block but no mark for the club.
    // Storing also clears the day's records, so an earlier opponent's record does not slip into
    // the next block.
    for (int k = 0; k < 3; ++k) {
        const int d = days[static_cast<std::size_t>(k)], o = opponents[k];
        // The club is at home to 7, away at 11, then at home to 2. Its goals are 1, 2 and 3 and
        // its opponents' 5, 6 and 7, so each record can be told apart.
        const bool home = k != 1;
        today_match_records[club].club = club;
        today_match_records[club].opponent = static_cast<int16_t>(home ? o : ~o);
        today_match_records[club].goals = static_cast<uint8_t>(k + 1);
        today_match_records[o].club = o;
        today_match_records[o].opponent = static_cast<int16_t>(home ? ~club : club);
        today_match_records[o].goals = static_cast<uint8_t>(5 + k);
        played_marks[d][club] = played_marks[d][o] = 1;
        ASSERT_EQ(store_day_match_records(d), HISTORY_OK);
    }
    // The third day's record is damaged: its opponent lies outside the clubs.
    {
        // Opening for both input and output keeps the existing contents. Output alone would
        // truncate the file and lose the other days.
        std::fstream f(file(match_file_name()), std::ios::in | std::ios::out | std::ios::binary);
        const MatchRecord bad = [] {
            MatchRecord r{};
            r.opponent = ALL_CLUBS + 4;
            return r;
        }();
        // The place is block number times clubs per block, plus the club, in records. The third
        // match day has block 2, so this is record 2 * ALL_CLUBS + 3.
        f.seekp(static_cast<std::streamoff>((match_day_index[days[2]] * ALL_CLUBS + club) * sizeof(MatchRecord)));
        f.write(reinterpret_cast<const char*>(&bad), sizeof bad);
    }
    // The days run out of order, so the walk has to seek backwards as well. days[0] comes again
    // right after the damaged days[2] to show that a bad record does not spoil later reads, and
    // the last entry is the first day out of range.
    const std::vector<int> walked{days[0], rest_day, days[3], days[1], days[2], days[0], SEASON_DAYS};
    std::vector<std::pair<int, int>> single, walk_results;
    std::vector<MatchRecord> single_first, walk_first;
    for (int d : walked) {
        // With both records cleared first, a second club of 0 in the results means that the read
        // left nothing there.
        match_record_first = match_record_second = MatchRecord{};
        single.emplace_back(read_match_record_pair(club, d), match_record_second.club);
        single_first.push_back(match_record_first);
    }
    {
        MatchRecordWalk walk;
        for (int d : walked) {
            match_record_first = match_record_second = MatchRecord{};
            walk_results.emplace_back(walk.read_pair(club, d), match_record_second.club);
            walk_first.push_back(match_record_first);
        }
    }
    // The second record belongs to the home side: the club itself on days[0], but club 11 on
    // days[1], where the club played away.
    const std::vector<std::pair<int, int>> expected{
        {HISTORY_OK, club},       {HISTORY_NO_BLOCK, 0}, {HISTORY_NOT_PLAYED, 0},  {HISTORY_OK, 11},
        {HISTORY_FILE_FAILED, 0}, {HISTORY_OK, club},    {HISTORY_BAD_ARGUMENT, 0}};
    EXPECT_EQ(single, expected);
    EXPECT_EQ(walk_results, expected);
    // Whole records are compared for the failed days too, so a walk must leave the same first
    // record behind as a single read does.
    for (std::size_t i = 0; i < walked.size(); ++i)
        EXPECT_EQ(std::memcmp(&single_first[i], &walk_first[i], sizeof(MatchRecord)), 0) << "day " << walked[i];
    // Entry 3 of the walked days is days[1], the away match, in which the club scored 2.
    EXPECT_EQ(walk_first[3].club, club) << "away: the club's own record comes first";
    EXPECT_EQ(walk_first[3].goals, 2);

    // Each walk gives its handle back: more walks than the open-file table holds.
    for (int i = 0; i < 100; ++i) {
        MatchRecordWalk walk;
        ASSERT_EQ(walk.read_pair(club, days[0]), HISTORY_OK) << "walk " << i;
    }
}

TEST_F(HistoryFiles, StoringADayWithoutABlockIsRefusedAndReported) {
    ASSERT_EQ(create_match_file(), HISTORY_OK);
    int rest_day = -1;
    for (int d = 0; d < DAY_TYPE_ENTRIES && rest_day < 0; ++d)
        if (day_type_table()[d] == 0) rest_day = d;
    ASSERT_GE(rest_day, 0);
    today_match_records[1].club = 1;
    EXPECT_EQ(store_day_match_records(rest_day), HISTORY_NO_BLOCK);
    EXPECT_EQ(today_match_records[1].club, 1) << "nothing written, nothing cleared";
    EXPECT_EQ(fs::file_size(file(match_file_name())),
              static_cast<std::uintmax_t>(match_day_count) * ALL_CLUBS * sizeof(MatchRecord));

    fs::remove(file(match_file_name()));
    // This day has a block, so the failure comes from the file. The records stay in memory here
    // too, since they are cleared only after a successful store.
    EXPECT_EQ(store_day_match_records(first_match_day()), HISTORY_FILE_FAILED);
    EXPECT_EQ(today_match_records[1].club, 1);
}

TEST_F(HistoryFiles, FortyFirstRowDropsTheOldest) {
    PlayerHistory h{};
    Player p{};
    p.club = 5;
    // Runs 41 times with goal counts 0 to 40. The push has to come before the fill, because it
    // moves the older rows down and frees row 0 for the new one.
    for (int i = 0; i < PLAYER_HISTORY_ROWS + 1; ++i) {
        p.goals[STAT_TOTAL] = static_cast<int16_t>(i);
        push_player_history_row(h);
        fill_player_history_row(h, p, HISTORY_ROW_SEASON, -1);
    }
    EXPECT_EQ(h.rows, PLAYER_HISTORY_ROWS);
    EXPECT_EQ(h.goals[0], 40);
    EXPECT_EQ(h.goals[PLAYER_HISTORY_ROWS - 1], 1) << "row of goal count 0 fell out";
    // Player::club counts from 1 and the history row from 0, so club 5 is stored as 4.
    EXPECT_EQ(h.club[0], 4);
    EXPECT_EQ(h.fee[0], -1);
}

TEST_F(HistoryFiles, TwoTransfersInOneSeasonFold) {
    ASSERT_EQ(create_history_files(), HISTORY_OK);
    const int player = clubs[0].squad[3];
    Player& p = players()[player];
    p.goals[STAT_TOTAL] = 4;
    p.appearances[STAT_TOTAL] = 10;
    p.man_of_match[STAT_TOTAL] = 2;
    p.history_byte = 11;
    p.fee_paid = 50000;
    p.club = 21;
    ASSERT_EQ(record_transfer_history(player), HISTORY_OK);

    p.goals[STAT_TOTAL] = 9;
    p.appearances[STAT_TOTAL] = 25;
    p.man_of_match[STAT_TOTAL] = 5;
    p.history_byte = 12;
    p.fee_paid = 80000;
    p.club = 31;
    ASSERT_EQ(record_transfer_history(player), HISTORY_OK);

    player_history_record = PlayerHistory{};
    // Empties the cache index, so the read has to come from the file and proves that the rows were
    // written there.
    squad_history_index.fill(-1);
    ASSERT_EQ(read_player_history(player), HISTORY_OK);
    const PlayerHistory& h = player_history_record;
    ASSERT_EQ(h.rows, 2);
    EXPECT_EQ(h.kind[0], HISTORY_ROW_TRANSFER);
    EXPECT_EQ(h.fee[0], 80000);
    EXPECT_EQ(h.club[0], 30);
    // The second row takes the first row's figures; man of the match is the difference.
    EXPECT_EQ(h.goals[0], 4);
    EXPECT_EQ(h.appearances[0], 10);
    EXPECT_EQ(h.history_byte[0], 11);
    // The total was 2 at the first move and 5 at the second, which gives 3. Goals are treated
    // differently: the new row shows 4, neither the total of 9 nor the difference of 5.
    EXPECT_EQ(h.man_of_match[0], 3);
    EXPECT_EQ(h.goals[1], 4);
    EXPECT_EQ(h.fee[1], 50000);
}

TEST_F(HistoryFiles, MovingAPlayerRecordsHisTransferThroughTheSquadHook) {
    // The recorder start-up installs.
    const ScopedSeam<TransferHistoryRecorder> seam(transfer_history_seam, history_file_recorder());
    ASSERT_EQ(create_history_files(), HISTORY_OK);
    const int player = clubs[1].squad[5];
    ASSERT_TRUE(remove_from_club(player));
    players()[player].fee_paid = 12345;
    ASSERT_TRUE(add_to_club(player, 2, 12345));
    squad_history_index.fill(-1);
    ASSERT_EQ(read_player_history(player), HISTORY_OK);
    // Leaving one club and joining another counts as a single move and gives one row, not two.
    EXPECT_EQ(player_history_record.rows, 1);
    EXPECT_EQ(player_history_record.kind[0], HISTORY_ROW_TRANSFER);
    EXPECT_EQ(player_history_record.club[0], 2);

    // With the history option off the same move records nothing.
    history_option = 0;
    const int other = clubs[1].squad[6];
    ASSERT_TRUE(remove_from_club(other));
    ASSERT_TRUE(add_to_club(other, 2, 500));
    // The option has to be on again before the read, which otherwise answers HISTORY_OFF instead
    // of showing the empty record.
    history_option = 1;
    squad_history_index.fill(-1);
    ASSERT_EQ(read_player_history(other), HISTORY_OK);
    EXPECT_EQ(player_history_record.rows, 0);
}

TEST_F(HistoryFiles, SeasonPassWritesPlayersClubsAndCareers) {
    ASSERT_EQ(create_history_files(), HISTORY_OK);
    const int player = clubs[0].squad[0];
    players()[player].goals[STAT_TOTAL] = 6;
    // Kept from before the pass, because the pass itself raises the count by one.
    const uint8_t seasons = players()[player].seasons_at_club;
    clubs[0].home_won = 3;
    clubs[0].away_won = 2;
    clubs[0].home_goals_for = 7;
    clubs[0].away_goals_for = 5;
    clubs[0].league_points = 15;
    ASSERT_EQ(record_season_histories(), HISTORY_OK);

    squad_history_index.fill(-1);
    ASSERT_EQ(read_player_history(player), HISTORY_OK);
    EXPECT_EQ(player_history_record.kind[0], HISTORY_ROW_SEASON);
    EXPECT_EQ(player_history_record.goals[0], 6);
    EXPECT_EQ(players()[player].seasons_at_club, seasons + 1);

    TeamHistory t{};
    ASSERT_EQ(read_team_history(0, t), HISTORY_OK);
    // The home and away figures are added up: 3 + 2 wins, and 7 + 5 goals for.
    EXPECT_EQ(t.won[0], 5);
    EXPECT_EQ(t.goals_for[0], 12);
    EXPECT_EQ(t.league_points[0], 15);
    // The same row goes to three places: the team file, the managed club's block in memory and the
    // manager's career.
    EXPECT_EQ(managed_team_histories[0].won[0], 5);
    EXPECT_EQ(manager_slots[0].career.won[0], 5);
    EXPECT_EQ(manager_slots[0].career.club[0], 0);
}

TEST_F(HistoryFiles, SeasonPassPushesEveryClubsRowAndStopsAtAShortTeamFile) {
    ASSERT_EQ(create_history_files(), HISTORY_OK);
    // The last club shows that the pass reaches the end of the file; two passes show that the
    // newest season sits in row 0.
    const int last = LEAGUE_CLUBS - 1;
    clubs[last].league_points = 40;
    ASSERT_EQ(record_season_histories(), HISTORY_OK);
    clubs[last].league_points = 41;
    clubs[3].league_points = 9;
    ASSERT_EQ(record_season_histories(), HISTORY_OK);
    TeamHistory t{};
    ASSERT_EQ(read_team_history(last, t), HISTORY_OK);
    EXPECT_EQ(t.league_points[0], 41);
    EXPECT_EQ(t.league_points[1], 40);

    // A file cut inside club 10's record: the clubs before it get their rows,
    // the part record is left as it was, and the pass reports the failure.
    const fs::path teams = file(team_history_file_name());
    // Ten whole records stay, for clubs 0 to 9, and the first 200 of the 400 bytes of club 10's.
    fs::resize_file(teams, 10 * sizeof(TeamHistory) + 200);
    auto tail = [&] {
        std::ifstream in(teams, std::ios::binary);
        in.seekg(10 * sizeof(TeamHistory));
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string part = tail();
    clubs[3].league_points = 7;
    EXPECT_EQ(record_season_histories(), HISTORY_FILE_FAILED);
    EXPECT_EQ(fs::file_size(teams), 10 * sizeof(TeamHistory) + 200);
    EXPECT_EQ(tail(), part);
    ASSERT_EQ(read_team_history(3, t), HISTORY_OK);
    // The pass works club by club and takes nothing back when it fails: club 3 has its new row
    // although the call reported an error.
    EXPECT_EQ(t.league_points[0], 7);
    EXPECT_EQ(t.league_points[1], 9);
    EXPECT_EQ(read_team_history(10, t), HISTORY_FILE_FAILED);
}

TEST_F(HistoryFiles, NewGameClearsEveryManagedBlockAndHonoursRows) {
    // Every block is dirtied, not just that of the one active manager, because a new game has to
    // clear the unused ones as well.
    for (TeamHistory& block : managed_team_histories) block.won[0] = 9;
    ASSERT_EQ(create_history_files(), HISTORY_OK);
    for (const TeamHistory& block : managed_team_histories) EXPECT_EQ(block.won[0], 0);
    for (const auto& row : honours_rows)
        for (int16_t c : row) EXPECT_EQ(c, -1);
    // The record size is written out as 400, so a change to the layout of TeamHistory, and with it
    // of the file, shows up here.
    EXPECT_EQ(fs::file_size(file(team_history_file_name())), static_cast<std::uintmax_t>(LEAGUE_CLUBS) * 400);
}

TEST_F(HistoryFiles, HistoryOptionOffKeepsNoPlayerFileButTeamHistories) {
    history_option = 0;
    ASSERT_EQ(create_history_files(), HISTORY_OK);
    EXPECT_FALSE(fs::exists(file(player_history_file_name())));
    EXPECT_EQ(read_player_history(clubs[0].squad[0]), HISTORY_OFF);
    // With the option off the pass must not take the absent player file for a failure.
    EXPECT_EQ(record_season_histories(), HISTORY_OK);
    TeamHistory t{};
    EXPECT_EQ(read_team_history(0, t), HISTORY_OK);
    // The option is a global that outlives the fixture, so it is switched back on for the tests
    // that follow.
    history_option = 1;
}

TEST_F(HistoryFiles, SquadCacheServesManagedPlayersAndFailuresAreReported) {
    ASSERT_EQ(create_history_files(), HISTORY_OK);
    const int player = clubs[0].squad[2];
    // Counted from 1, this is club 0, so the player stays with the managed club.
    players()[player].club = 1;
    ASSERT_EQ(record_transfer_history(player), HISTORY_OK);
    // Caching comes after the transfer is recorded, so that the copy in memory already holds the
    // row expected below.
    ASSERT_EQ(cache_squad_histories(), HISTORY_OK);
    // The cache keeps the squad's order: the player in squad place 2 of the first manager's club
    // is found at index 2.
    EXPECT_EQ(squad_history_index[2], player);
    // Without the file, only the cache can still answer a read.
    fs::remove(file(player_history_file_name()));
    player_history_record = PlayerHistory{};
    EXPECT_EQ(read_player_history(player), HISTORY_OK) << "from the cache";
    EXPECT_EQ(player_history_record.rows, 1);
    // Club 5 has no manager, so its players are not cached and the read needs the file.
    EXPECT_EQ(read_player_history(clubs[5].squad[0]), HISTORY_FILE_FAILED);
    // A cached copy is not enough for recording: the row must reach the file, so the call fails
    // even for this player.
    EXPECT_EQ(record_transfer_history(player), HISTORY_FILE_FAILED);
    EXPECT_EQ(record_season_histories(), HISTORY_FILE_FAILED);

    // The player file is already gone at this point, and a file that is absent does not count as a
    // failure to delete.
    EXPECT_EQ(delete_temp_files(), HISTORY_OK);
    EXPECT_FALSE(fs::exists(file(team_history_file_name())));
}

}  // namespace
}  // namespace vlm2
