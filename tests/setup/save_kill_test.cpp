// A save killed at a random moment: a child process saves over a slot that
// holds an older game of the same name and is killed with SIGKILL after a
// random delay within the time a save takes. Afterwards the slot must load
// as the whole old game or the whole new one (world and temporary history
// files together), never as a mix and never refused, and never as the game
// saved before the old one, which every other run leaves under the
// temporary names as a save does for the next one to write over. VLM2_KILL_RUNS sets
// the number of kills (scripts/kill-test runs 100 per edition; CTest runs 20).
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "common/fixed_text.h"
#include "platform/dos.h"
#include "records/calendar.h"
#include "records/manager_slot.h"
#include "setup/history_files.h"
#include "setup/progress_box.h"
#include "setup/save_blocks.h"
#include "setup/saved_game.h"
#include "setup/slot_copies.h"
#include "support/scratch_drive.h"
#include "support/test_world.h"

namespace vlm2 {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

class QuietDrawer : public ProgressBoxDrawer {
public:
    void set_busy_pointer(bool) override {}
    void draw_box(std::string_view) override {}
    void draw_bar(int) override {}
    void show_message(std::string_view) override {}
};

int kill_runs() {
    const char* v = std::getenv("VLM2_KILL_RUNS");
    const int n = v ? std::atoi(v) : 0;
    return n > 0 ? n : 20;
}

class SaveKill : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = scratch_.path();
        test::build_test_world();
        manager_count = 1;
        current_manager = 0;
        for (StaffMember& s : manager_slots[0].staff_pool) s.speciality = 1;
        manager_slots[0].pitch = 255;
        calendar.season = 0;
        manager_slots[0].competition = 255;
    }
    Bytes read(const std::string& name) const {
        std::ifstream in(dir_ / name, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    void write(const std::string& name, const Bytes& b) const {
        std::ofstream out(dir_ / name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    }
    std::vector<std::string> temp_names() const {
        return {player_history_file_name(), team_history_file_name(), match_file_name()};
    }
    std::vector<std::string> slot_names() const {
        return {slot_file_name(SlotFile::SavedGame), slot_file_name(SlotFile::PlayerHistory),
                slot_file_name(SlotFile::TeamHistory), slot_file_name(SlotFile::Matches)};
    }
    // Temporary history files of a few hundred kilobytes at least, so that a
    // save takes long enough to be killed in every one of its steps, and no
    // shorter than the world's tables make them.
    void write_temps(unsigned seed) const {
        std::mt19937 rng(seed);
        const std::array<int64_t, 3> least = temp_file_bytes();
        const std::array<std::pair<std::string, int64_t>, 3> files = {
            {{player_history_file_name(), std::max<int64_t>(900'000, least[0])},
             {team_history_file_name(), std::max<int64_t>(60'000, least[1])},
             {match_file_name(), std::max<int64_t>(400'000, least[2])}}};
        for (const auto& [name, n] : files) {
            Bytes b(static_cast<std::size_t>(n));
            for (auto& x : b) x = static_cast<uint8_t>(rng() % 3 == 0 ? rng() : 0);
            write(name, b);
        }
    }
    std::vector<Bytes> read_all(const std::vector<std::string>& names) const {
        std::vector<Bytes> out;
        for (const auto& n : names) out.push_back(read(n));
        return out;
    }

    test::ScratchDrive scratch_{"kill"};
    fs::path dir_;
    QuietDrawer quiet_;
    ScopedSeam<ProgressBoxDrawer> drawer_seam_{progress_box_seam, quiet_};
};

TEST_F(SaveKill, EveryKilledSaveLeavesTheOldOrTheNewGame) {
    // An older game, then the old one over it in slot 1: the older one's
    // files are left under the temporary names.
    set_text(current_save_header.game_name, "Killed");
    current_save_header.slot = 1;
    calendar.day = 19;
    write_temps(3);
    ASSERT_EQ(save_game(), 1);
    calendar.day = 20;
    write_temps(1);
    const std::vector<Bytes> old_temps = read_all(temp_names());
    ASSERT_EQ(save_game(), 1);
    const std::vector<Bytes> old_slot = read_all(slot_names());
    std::vector<std::string> leftover_names;
    for (const std::string& n : slot_names()) leftover_names.push_back(replacement_name_of(n));
    const std::vector<Bytes> older_leftovers = read_all(leftover_names);

    // The new game, as the child saves it; a whole save times the kills.
    calendar.day = 21;
    write_temps(2);
    const std::vector<Bytes> new_temps = read_all(temp_names());
    const auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(save_game(), 1);
    const auto took = std::chrono::steady_clock::now() - started;
    // The child forks and starts before it saves: the window reaches past a
    // whole save so that kills also land in its last steps.
    const auto window_us = std::chrono::duration_cast<std::chrono::microseconds>(took).count() * 2 + 500;

    std::mt19937 rng(12345);
    int old_seen = 0, new_seen = 0;
    const int runs = kill_runs();
    for (int run = 0; run < runs; ++run) {
        const std::vector<std::string> names = slot_names();
        for (std::size_t k = 0; k < names.size(); ++k) {
            write(names[k], old_slot[k]);
            if (run % 2 == 0)
                fs::remove(dir_ / replacement_name_of(names[k]));
            else
                write(replacement_name_of(names[k]), older_leftovers[k]);
        }
        for (std::size_t k = 0; k < new_temps.size(); ++k) write(temp_names()[k], new_temps[k]);
        calendar.day = 21;
        const long delay = static_cast<long>(rng() % static_cast<unsigned>(window_us));
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            save_game();
            _exit(0);
        }
        usleep(static_cast<useconds_t>(delay));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);

        calendar.day = 0;
        ASSERT_EQ(load_game(), 1) << "run " << run << " after " << delay << " us: " << last_load_refusal();
        ASSERT_EQ(copy_slot_files(SLOT_COPY_LOAD), SLOT_COPY_OK) << run;
        const bool is_new = calendar.day == 21;
        ASSERT_TRUE(is_new || calendar.day == 20) << run;
        EXPECT_TRUE(read_all(temp_names()) == (is_new ? new_temps : old_temps)) << "run " << run << " mixed";
        (is_new ? new_seen : old_seen)++;
    }
    std::printf("%d kills: %d left the old game, %d the new one\n", runs, old_seen, new_seen);
}

}  // namespace
}  // namespace vlm2
