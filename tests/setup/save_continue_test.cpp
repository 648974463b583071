// A loaded game plays on as the saved one would: a new game of the edition's
// data with two computer-driven managers is saved at five points of its
// first season; from each point the running program plays 40 turns and
// saves, and a fresh process (this test program started again) loads the
// point, plays the same 40 turns with the same random state and saves. The
// two saves, their slot copies (the history files) included, must be equal
// byte for byte.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "club/bid_prompts.h"
#include "club/squad_membership.h"
#include "common/fixed_text.h"
#include "editions/edition.h"
#include "headless_prompts.h"
#include "platform/dos.h"
#include "records/calendar.h"
#include "records/club_records.h"
#include "records/manager_slot.h"
#include "records/random.h"
#include "records/world.h"
#include "season/new_game.h"
#include "season/resume_game.h"
#include "season/team_selection.h"
#include "season/turn_end.h"
#include "season/turn_prompts.h"
#include "setup/file_access.h"
#include "setup/history_files.h"
#include "setup/progress_box.h"
#include "setup/save_blocks.h"
#include "setup/saved_game.h"
#include "setup/saved_game_checks.h"
#include "setup/slot_copies.h"
#include "setup/world_loading.h"
#include "support/scratch_dir.h"

namespace vlm2 {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

constexpr int CONTINUED_TURNS = 40;
constexpr int CONTINUED_SLOT = 9;
constexpr int32_t CONTINUED_RANDOM_STATE = 0x2468ACE;

class QuietDrawer : public ProgressBoxDrawer {
public:
    void set_busy_pointer(bool) override {}
    void draw_box(std::string_view) override {}
    void draw_bar(int) override {}
    void show_message(std::string_view) override {}
};

fs::path game_data() {
    const char* build = std::getenv("VLM2_BUILD_DIR");
    return fs::path(build ? build : ".") / "game" / std::string(1, EDITION_LETTER);
}

TimeOfDay no_clock() { return TimeOfDay{0, 0, 1, 0}; }

void play_turns(int turns) {
    for (int t = 0; t < turns; ++t) {
        ManagerSlot& ms = current_slot();
        if (ms.club >= 0 && ms.club < LEAGUE_CLUBS) pick_computer_team(ms.club);
        ms.chairman_summons = 0;
        end_turn();
    }
}

bool save_slot(int slot, const char* name) {
    set_text(current_save_header.game_name, name);
    set_text(current_save_header.team_name, text_of(clubs[static_cast<std::size_t>(current_slot().club)].name));
    current_save_header.day = calendar.day;
    current_save_header.season = calendar.season;
    current_save_header.slot = slot;
    return save_game() == 1;
}

std::vector<std::string> slot_names(int slot) {
    return {slot_file_name(SlotFile::SavedGame, slot), slot_file_name(SlotFile::PlayerHistory, slot),
            slot_file_name(SlotFile::TeamHistory, slot), slot_file_name(SlotFile::Matches, slot)};
}

Bytes read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Everything a test of this file changes, put back at its end.
class SaveContinue : public ::testing::Test {
protected:
    void TearDown() override { platform::dos_map_drive(3, {}); }
    fs::path make_dir() { return dirs_.emplace_back(std::make_unique<test::ScratchDir>("continue"))->path(); }
    HeadlessTurnPrompts turns_;
    HeadlessBidPrompts bids_;
    QuietDrawer quiet_;
    ScopedSeam<TurnPrompts> turns_seam_{turn_prompts_seam, turns_};
    ScopedSeam<BidPrompts> bids_seam_{bid_prompts_seam, bids_};
    ScopedSeam<ProgressBoxDrawer> drawer_seam_{progress_box_seam, quiet_};
    // As the program: start-up installs the history files' recorder.
    ScopedSeam<TransferHistoryRecorder> recorder_seam_{transfer_history_seam, history_file_recorder()};
    std::vector<std::unique_ptr<test::ScratchDir>> dirs_;
};

// The fresh process: loads the slot of VLM2_CONTINUE_SLOT in the directory
// VLM2_CONTINUE_DIR, plays on and saves as slot 9. Skipped in a normal run.
TEST_F(SaveContinue, LoadedChild) {
    const char* dir = std::getenv("VLM2_CONTINUE_DIR");
    const char* slot = std::getenv("VLM2_CONTINUE_SLOT");
    if (!dir || !slot) GTEST_SKIP() << "started by LoadedGamePlaysOnAsTheSavedOne";
    platform::dos_map_drive(3, dir);
    ScopedFileOpener opener(directory_opener(game_data()));
    reset_world();
    current_save_header.slot = std::atoi(slot);
    ASSERT_EQ(load_game(), 1) << last_load_refusal();
    ASSERT_EQ(resume_loaded_game(), 1);
    RNG_STATE = CONTINUED_RANDOM_STATE;
    play_turns(CONTINUED_TURNS);
    ASSERT_TRUE(save_slot(CONTINUED_SLOT, "Continued"));
}

TEST_F(SaveContinue, LoadedGamePlaysOnAsTheSavedOne) {
    if (!fs::exists(game_data() / std::string(EDITION.club_file)))
        GTEST_SKIP() << "no data kit output in " << game_data();
    const fs::path points = make_dir(), saved_on = make_dir(), loaded_on = make_dir();
    ASSERT_FALSE(points.empty() || saved_on.empty() || loaded_on.empty());
    platform::dos_map_drive(3, points);
    ScopedFileOpener opener(directory_opener(game_data()));

    reset_world();
    seed_random(7, no_clock);
    ASSERT_FALSE(load_world().clubs_missing);
    manager_count = 2;
    for (int m = 0; m < manager_count; ++m) {
        manager_slots[static_cast<std::size_t>(m)].club = m * 7;
        set_text(clubs[static_cast<std::size_t>(m * 7)].manager_name, "Manager " + std::to_string(m + 1));
    }
    history_option = 1;
    set_starting_cash(1'000'000);
    start_new_game();

    // Five points through the season; 40 turns from the last still end
    // before the season's last day.
    const std::vector<int> point_days = {0, 50, 100, 150, 180};
    for (std::size_t k = 0; k < point_days.size(); ++k) {
        while (calendar.day < point_days[k]) play_turns(1);
        const int point = static_cast<int>(k) + 1;
        ASSERT_TRUE(save_slot(point, "Point"));

        // The running program plays on, in a child so that the parent stays
        // at the point; the child works in a directory of its own.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (const std::string& n : {player_history_file_name(), team_history_file_name(), match_file_name()})
                fs::copy_file(points / n, saved_on / n, fs::copy_options::overwrite_existing);
            platform::dos_map_drive(3, saved_on);
            RNG_STATE = CONTINUED_RANDOM_STATE;
            play_turns(CONTINUED_TURNS);
            _exit(save_slot(CONTINUED_SLOT, "Continued") ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "point " << point;

        // A fresh process loads the point and plays on.
        for (const std::string& n : slot_names(point))
            fs::copy_file(points / n, loaded_on / n, fs::copy_options::overwrite_existing);
        const pid_t fresh = fork();
        ASSERT_GE(fresh, 0);
        if (fresh == 0) {
            setenv("VLM2_CONTINUE_DIR", loaded_on.c_str(), 1);
            setenv("VLM2_CONTINUE_SLOT", std::to_string(point).c_str(), 1);
            const char* args[] = {"self", "--gtest_filter=SaveContinue.LoadedChild", nullptr};
            execv("/proc/self/exe", const_cast<char* const*>(args));
            _exit(127);
        }
        ASSERT_EQ(waitpid(fresh, &status, 0), fresh);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "point " << point;

        for (const std::string& n : slot_names(CONTINUED_SLOT)) {
            const Bytes a = read(saved_on / n), b = read(loaded_on / n);
            ASSERT_FALSE(a.empty()) << n;
            if (a == b) continue;
            std::size_t at = 0;
            while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
            ADD_FAILURE() << "point " << point << " (day " << calendar.day << "): " << n << " differs from byte " << at
                          << " of " << a.size();
        }
        if (k + 1 == point_days.size()) {
            Bytes sve = read(saved_on / slot_names(CONTINUED_SLOT)[0]);
            SaveHeader h{};
            std::memcpy(&h, sve.data(), sizeof h);
            EXPECT_LT(h.day, 313) << "the last point's 40 turns reached the season end";
        }
    }
}

// A real game's save with single fields changed: values at the edges of
// their ranges load and the game plays on (VLM2_PLAY_TURNS turns, 40 by
// default; 400 in the sanitizer build by hand), values past them are refused
// with the running world untouched.
TEST_F(SaveContinue, EdgeFieldsLoadAndPlayOnAndFieldsPastThemAreRefused) {
    if (!fs::exists(game_data() / std::string(EDITION.club_file)))
        GTEST_SKIP() << "no data kit output in " << game_data();
    const char* turns_text = std::getenv("VLM2_PLAY_TURNS");
    const int turns = turns_text && std::atoi(turns_text) > 0 ? std::atoi(turns_text) : 40;
    const fs::path dir = make_dir();
    ASSERT_FALSE(dir.empty());
    platform::dos_map_drive(3, dir);
    ScopedFileOpener opener(directory_opener(game_data()));
    reset_world();
    seed_random(11, no_clock);
    ASSERT_FALSE(load_world().clubs_missing);
    manager_count = 2;
    manager_slots[0].club = 3;
    manager_slots[1].club = 30;
    history_option = 1;
    set_starting_cash(1'000'000);
    start_new_game();
    while (calendar.day < 30) play_turns(1);
    ASSERT_TRUE(save_slot(1, "Edges"));
    const Bytes good = read(dir / slot_file_name(SlotFile::SavedGame, 1));
    std::array<std::vector<uint8_t>, 3> copies;
    std::array<SaveStamp, 3> stamps{};
    ASSERT_EQ(read_slot_copies(copies, stamps), SLOT_COPY_OK);

    constexpr std::size_t blocks_at = sizeof(SaveHeader) + std::size_t{PLAYERS} * sizeof(Player);
    auto block_at = [](int entry) {
        std::size_t at = blocks_at;
        for (int e = 0; e < entry; ++e) at += save_blocks()[static_cast<std::size_t>(e)].bytes();
        return at;
    };
    // A player of the first manager's club, and the second manager's slot.
    const int player = clubs[3].squad[0];
    const std::size_t player_at = sizeof(SaveHeader) + std::size_t(player) * sizeof(Player);
    const std::size_t slot_at = block_at(3);
    struct Case {
        const char* what;
        std::size_t at;
        int width;
        int64_t value;
        bool accepted;
    };
    const std::vector<Case> cases = {
        {"fitness 100", player_at + offsetof(Player, skills) + SKILL_FITNESS - 1, 1, 100, true},
        {"morale 100", player_at + offsetof(Player, morale), 1, 100, true},
        {"season 999", block_at(12), 4, SAVE_SEASON_LIMIT, true},
        {"market throttle 5", block_at(184) + std::size_t{PLAYER_LIST_CAPACITY} * 4, 4, 5, true},
        {"interest rate 100", block_at(18), 4, 100, true},
        {"skill 200", player_at + offsetof(Player, skills), 1, 200, false},
        {"season -1", block_at(12), 4, -1, false},
        {"day 320", block_at(13), 4, 320, false},
        {"notice count 31", slot_at + offsetof(ManagerSlot, notice_count), 4, NOTICE_QUEUE + 1, false},
        {"scout count 4", slot_at + offsetof(ManagerSlot, scout_count), 1, 4, false},
        {"throttle -1", block_at(184) + std::size_t{PLAYER_LIST_CAPACITY} * 4, 4, -1, false},
    };
    for (const Case& c : cases) {
        Bytes bad = good;
        for (int i = 0; i < c.width; ++i) bad[c.at + static_cast<std::size_t>(i)] = uint8_t(c.value >> (8 * i));
        const SaveStamp stamp = compute_save_stamp(bad, save_stamp_offset(), copies);
        for (int i = 0; i < 8; ++i) bad[save_stamp_offset() + static_cast<std::size_t>(i)] = uint8_t(stamp >> (8 * i));
        std::ofstream(dir / slot_file_name(SlotFile::SavedGame, 1), std::ios::binary)
            .write(reinterpret_cast<const char*>(bad.data()), static_cast<std::streamsize>(bad.size()));
        for (std::size_t k = 0; k < 3; ++k) {
            const Bytes packed = pack_slot_copy(copies[k], stamp);
            std::ofstream(dir / slot_names(1)[k + 1], std::ios::binary)
                .write(reinterpret_cast<const char*>(packed.data()), static_cast<std::streamsize>(packed.size()));
        }
        const int32_t day_before = calendar.day;
        const int32_t cash_before = manager_slots[0].cash;
        current_save_header.slot = 1;
        if (!c.accepted) {
            EXPECT_EQ(load_game(), 0) << c.what;
            EXPECT_EQ(calendar.day, day_before) << c.what;
            EXPECT_EQ(manager_slots[0].cash, cash_before) << c.what;
            continue;
        }
        ASSERT_EQ(load_game(), 1) << c.what << ": " << last_load_refusal();
        ASSERT_EQ(resume_loaded_game(), 1) << c.what;
        for (int t = 0; t < turns && day_type_of(calendar.day) != DayType::SeasonEnd; ++t) play_turns(1);
        EXPECT_EQ(live_world_fault(), "") << c.what;
    }
}

}  // namespace
}  // namespace vlm2
