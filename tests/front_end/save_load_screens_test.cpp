// The save and load screens and the quit request: replacing a saved game,
// scrolling, deleting, the resignation, Esc, and a save that cannot be
// written. Saved games the screens only list are headers the test writes.
#include "front_end/save_load_screens.h"

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "common/pointer_upkeep.h"
#include "common/seam.h"
#include "front_end_fixture.h"
#include "platform/host/headless/headless_host.h"
#include "records/club_records.h"
#include "records/manager_slot.h"
#include "records/message_queues.h"
#include "season/new_game.h"
#include "setup/history_files.h"
#include "setup/progress_box.h"
#include "setup/saved_game.h"
#include "setup/saved_game_checks.h"
#include "setup/slot_copies.h"
#include "setup/world_loading.h"
#include "shell/dos/keep_alive.h"
#include "shell/toolkit/screen_codes.h"
#include "support/run_end.h"
#include "top/game_main.h"

namespace vlm2::test {
namespace {

// Where the screens' buttons and rows are clicked.
constexpr const char* CLICK_SAVE = "move 135 377\nclick left\nwait 30\n";
constexpr const char* CLICK_DELETE = "move 505 377\nclick left\nwait 30\n";
constexpr const char* CLICK_QUIT = "move 505 404\nclick left\nwait 30\n";
constexpr const char* CLICK_RESIGN = "move 320 377\nclick left\nwait 30\n";
constexpr const char* CLICK_DOWN = "move 570 330\nclick left\nwait 30\n";
constexpr const char* CLICK_FIRST_ROW = "move 100 172\nclick left\nwait 30\n";

class SaveLoadScreensTest : public FrontEndTest {
protected:
    void begin_screen(const std::string& keys, int managers = 1) {
        begin(keys);
        load_world();
        manager_count = managers;
        current_manager = 0;
        manager_slots[0].club = 3;
        desk_state().room = ROOM_QUIT;
        // The running game's history files, which a save packs.
        ASSERT_EQ(create_history_files(), HISTORY_OK);
        ASSERT_EQ(create_match_file(), HISTORY_OK);
    }
    void next_case() {
        TearDown();
        SetUp();
    }
};

TEST_F(SaveLoadScreensTest, AKnownNameAsksBeforeItIsReplaced) {
    const std::pair<const char*, int> answers[] = {{"key n\n", 0}, {"key y\n", 1}};
    for (const auto& [answer, result] : answers) {
        SCOPED_TRACE(answer);
        write_save_header(1, "Test");
        // "TEST" names the same game; No keeps the screen, where Esc continues.
        begin_screen(std::string("type TEST\nkey enter\nwait 30\n") + answer + "wait 30\nkey esc\n");
        EXPECT_EQ(show_save_game_screen(), result);
        EXPECT_EQ(desk_state().room, result == 0 ? ROOM_MAIN : ROOM_QUIT);
        if (result == 1) {
            EXPECT_EQ(current_save_header.slot, 1);
            EXPECT_EQ(text_of(current_save_header.team_name), text_of(clubs[3].name));
        }
        next_case();
    }
}

TEST_F(SaveLoadScreensTest, TheListScrollsOnlyPastTenGames) {
    for (const int games : {10, 11}) {
        SCOPED_TRACE(games);
        for (int k = 0; k < games; ++k) write_save_header(k + 1, "Game " + std::to_string(k + 1));
        // Down twice, then a double click on the first row shown.
        begin(std::string(CLICK_DOWN) + CLICK_DOWN + "move 100 172\nclick left\nwait 10\nclick left\n");
        ASSERT_EQ(show_load_game_screen(), 1);
        list_saved_games();
        EXPECT_EQ(current_save_header.slot, save_directory[games == 10 ? 0 : 1].slot);
        next_case();
    }
}

TEST_F(SaveLoadScreensTest, DeletingTheTypedGameEmptiesTheBoxAndListsFromTheTop) {
    for (int k = 0; k < 11; ++k) write_save_header(k + 1, "Game " + std::to_string(k + 1));
    // Scrolled down, the row picked and deleted; Load then has no name.
    begin(std::string(CLICK_DOWN) + CLICK_FIRST_ROW + CLICK_DELETE + "key y\nwait 30\n" + CLICK_SAVE +
          "snapshot no-name.png\nkey space\nwait 30\n" + CLICK_FIRST_ROW + "key enter\n");
    list_saved_games();
    const SaveHeader deleted = save_directory[1];
    ASSERT_EQ(show_load_game_screen(), 1);
    EXPECT_FALSE(std::filesystem::exists(game_ / slot_file_name(SlotFile::SavedGame, deleted.slot)));
    EXPECT_EQ(save_directory_count, 10);
    // After the delete the first row is the directory's first entry again.
    EXPECT_EQ(current_save_header.slot, save_directory[0].slot);
    EXPECT_NE(current_save_header.slot, deleted.slot);
}

TEST_F(SaveLoadScreensTest, ResignIsOfferedOnlyToOneOfSeveralManagers) {
    for (const int managers : {1, 2}) {
        SCOPED_TRACE(managers);
        // One manager: the click on Resign's place does nothing, Esc continues.
        begin_screen(std::string(CLICK_RESIGN) + (managers > 1 ? "key y\n" : "key esc\n"), managers);
        current_slot().news_count = 3;
        EXPECT_EQ(show_save_game_screen(), 0);
        EXPECT_EQ(desk_state().room, ROOM_MAIN);
        EXPECT_EQ(desk_state().hotspot, 0);
        EXPECT_EQ(current_slot().leaving, managers > 1 ? 1 : 0);
        if (managers > 1) {
            ASSERT_EQ(current_slot().news_count, 1);
            NewsItem item{};
            pop_news(item);
            EXPECT_EQ(item.story1, RESIGNATION_STORY);
            EXPECT_EQ(item.story2, RESIGNATION_STORY_BELOW);
            EXPECT_EQ(item.story3, -1);
            EXPECT_EQ(item.kind, 2);
            EXPECT_EQ(item.club1, 255);
            EXPECT_EQ(item.goals1, 0);
            EXPECT_EQ(item.story2_args[0], 0);
        } else {
            EXPECT_EQ(current_slot().news_count, 3);
        }
        next_case();
    }
}

TEST_F(SaveLoadScreensTest, EscContinuesOnTheSaveScreenAndCancelsOnTheLoadScreen) {
    write_save_header(1, "Test");
    begin_screen("key esc\nwait 30\nkey esc\nwait 30\nmove 135 404\nclick left\n");
    EXPECT_EQ(show_save_game_screen(), 0);
    EXPECT_EQ(desk_state().room, ROOM_MAIN);
    EXPECT_EQ(show_load_game_screen(), 0);
    EXPECT_FALSE(load_screen_new_game);
    EXPECT_EQ(show_load_game_screen(), 0);  // New Game
    EXPECT_TRUE(load_screen_new_game);
}

// Notes what the save tells the user.
class RecordingProgressBox final : public ProgressBoxDrawer {
public:
    void set_busy_pointer(bool) override {}
    void draw_box(std::string_view) override {}
    void draw_bar(int) override {}
    void show_message(std::string_view text) override { messages.emplace_back(text); }
    std::vector<std::string> messages;
};

TEST_F(SaveLoadScreensTest, AfterASaveOnQuittingTheBoxSendsTheDeskOn) {
    const std::pair<const char*, int32_t> choices[] = {
        {"key c\n", ROOM_MAIN}, {"key r\n", ROOM_FRONT_END}, {"key q\n", ROOM_QUIT}};
    for (const auto& [key, room] : choices) {
        SCOPED_TRACE(key);
        RecordingProgressBox box;
        const ScopedSeam<ProgressBoxDrawer> seam(progress_box_seam, box);
        begin_screen(std::string("type Test\nkey enter\nwait 300\n") + key);
        desk_state().hotspot = 7;
        run_quit_request();
        EXPECT_EQ(desk_state().room, room);
        if (room == ROOM_MAIN) {
            EXPECT_EQ(desk_state().hotspot, 0);
        }
        EXPECT_TRUE(box.messages.empty());
        EXPECT_TRUE(std::filesystem::exists(game_ / slot_file_name(SlotFile::SavedGame, 1)));
        next_case();
    }
}

TEST_F(SaveLoadScreensTest, ASaveThatFailsSaysSoKeepsTheOldFileAndAsksNothingMore) {
    RecordingProgressBox box;
    const ScopedSeam<ProgressBoxDrawer> seam(progress_box_seam, box);
    write_save_header(1, "Test", 9, 100);
    const std::vector<uint8_t> before = read_game_file(slot_file_name(SlotFile::SavedGame, 1));
    // The temporary file the save writes first cannot be made.
    std::filesystem::create_directory(game_ / replacement_name_of(slot_file_name(SlotFile::SavedGame, 1)));
    // Save, Yes to replacing, the failure; then the Save Game screen again,
    // where Quit ends the request.
    begin_screen(std::string("type Test\nkey enter\nwait 30\nkey y\nwait 300\n") + CLICK_QUIT);
    run_quit_request();
    EXPECT_EQ(desk_state().room, ROOM_QUIT);
    ASSERT_EQ(box.messages.size(), 1u);
    EXPECT_EQ(box.messages[0], SAVE_FAILED_TEXT);
    EXPECT_EQ(read_game_file(slot_file_name(SlotFile::SavedGame, 1)), before);
}

// A disc so slow that the input script runs out while a save waits for it:
// from the first sync on, each keep-alive of the save sees a second of
// virtual time go by, and the syncs finish only once the run has ended. The
// save is finished before the end goes on out of the quit request, and the
// slot loads whole.
TEST_F(SaveLoadScreensTest, AScriptThatEndsDuringASaveEndsTheRunOnceTheSaveIsWhole) {
    class SlowDisc final : public SaveDiscCalls {
    public:
        int open(const char* path, int flags, unsigned mode) override {
            return host_save_disc().open(path, flags, mode);
        }
        long pwrite(int fd, const void* b, std::size_t n, long long at) override {
            return host_save_disc().pwrite(fd, b, n, at);
        }
        int ftruncate(int fd, long long length) override { return host_save_disc().ftruncate(fd, length); }
        int fsync(int fd) override {
            std::unique_lock<std::mutex> hold(lock_);
            if (!ended_) waiting = waited = true;
            news_.wait_for(hold, std::chrono::seconds(20), [this] { return ended_; });
            return host_save_disc().fsync(fd);
        }
        int close(int fd) override { return host_save_disc().close(fd); }
        int exchange(const char* a, const char* b) override { return host_save_disc().exchange(a, b); }
        int rename(const char* a, const char* b) override { return host_save_disc().rename(a, b); }
        int unlink(const char* path) override { return host_save_disc().unlink(path); }
        // The run has ended: the syncs go through, and the clock runs at
        // its pace again.
        void end() {
            {
                const std::lock_guard<std::mutex> hold(lock_);
                ended_ = true;
            }
            waiting = false;
            news_.notify_all();
        }
        std::atomic<bool> waiting{false};
        std::atomic<bool> waited{false};

    private:
        std::mutex lock_;
        std::condition_variable news_;
        bool ended_ = false;
    };
    class SlowClock final : public PointerUpkeep {
    public:
        SlowClock(platform::HeadlessHost& host, SlowDisc& disc) : host_(host), disc_(disc) {}
        void keep_alive() override {
            try {
                if (disc_.waiting) host_.advance_us(1'000'000);
                shell_pointer_upkeep().keep_alive();
            } catch (...) {
                ++ends;
                disc_.end();
                throw;
            }
        }
        void show_arrow() override { shell_pointer_upkeep().show_arrow(); }
        int ends = 0;

    private:
        platform::HeadlessHost& host_;
        SlowDisc& disc_;
    };

    SlowDisc disc;
    const ScopedSeam<SaveDiscCalls> disc_seam(save_disc_seam, disc);
    // The new game set up below reads the clock on its way: the name comes
    // once it is done.
    begin_screen("wait 60000\ntype Test\nkey enter\n");
    auto* host = dynamic_cast<platform::HeadlessHost*>(platform::current_host());
    ASSERT_NE(host, nullptr);
    SlowClock clock(*host, disc);
    const ScopedSeam<PointerUpkeep> clock_seam(pointer_upkeep_seam, clock);
    start_new_game();  // a game in play, its history files written
    desk_state().room = ROOM_QUIT;
    manager_slots[0].cash = 654'321;
    EXPECT_TRUE(ends_run([] { run_quit_request(); }));
    EXPECT_EQ(clock.ends, 1);  // the run ended inside the save
    EXPECT_TRUE(disc.waited);

    manager_slots[0].cash = 0;
    list_saved_games();
    set_text(current_save_header.game_name, "Test");
    ASSERT_EQ(set_save_slot_names(), 1);
    ASSERT_EQ(load_game(), 1) << last_load_refusal();
    EXPECT_EQ(manager_slots[0].cash, 654'321);
    EXPECT_EQ(text_of(current_save_header.game_name), "Test");
}

// A damaged game name reads "damaged" in the list and, once its row is
// picked, in the name field too, pixel for pixel as a game really called
// "damaged" does; Load then takes the picked game.
TEST_F(SaveLoadScreensTest, APickedDamagedNameShowsDamagedAndLoadsThatGame) {
    const auto header = [this](const char* name) {
        SaveHeader h{};
        set_text(h.game_name, name);
        set_text(h.team_name, "Team");
        h.day = 5;
        h.slot = 1;
        std::vector<uint8_t> bytes(sizeof h);
        std::memcpy(bytes.data(), &h, sizeof h);
        write_game_file(slot_file_name(SlotFile::SavedGame, 1), bytes);
    };
    header("damaged");
    begin(std::string(CLICK_FIRST_ROW) + "snapshot sound.png\n" + CLICK_QUIT);
    EXPECT_EQ(show_load_game_screen(), 0);
    const PalettePicture sound = snapshot("sound.png");
    ASSERT_EQ(sound.pixels.size(), 640u * 480);
    for (const char* damaged : {"Cup\x01Run", "Caf\x82 Run"}) {
        SCOPED_TRACE(damaged);
        next_case();
        header(damaged);
        begin(std::string(CLICK_FIRST_ROW) + "snapshot damaged.png\nkey enter\n");
        ASSERT_EQ(show_load_game_screen(), 1);
        EXPECT_EQ(current_save_header.slot, 1);
        EXPECT_EQ(text_of(current_save_header.game_name), damaged);
        const PalettePicture shown = snapshot("damaged.png");
        ASSERT_EQ(shown.pixels.size(), 640u * 480);
        // The name field, the team and date boxes and the list's rows.
        EXPECT_EQ(pixels_differing(shown, sound, 60, 120, 562, 340), 0);
    }
}

// A header the listing read from a damaged file shows "damaged" in each
// column that cannot be what it claims, never control characters or a year
// thousands of seasons on.
TEST(ListedSaveTexts, ADamagedHeaderReadsDamagedColumnByColumn) {
    struct Case {
        const char* what;
        std::string name, team;
        int32_t day, season;
        bool show_slot;
        bool name_damaged, team_damaged, when_damaged;
    };
    const Case cases[] = {
        {"sound", "Cup Run", "Team Cup Run", 5, 3, false, false, false, false},
        {"last day of the last season", "Cup Run", "Team", SAVE_LAST_DAY, SAVE_SEASON_LIMIT, false, false, false,
         false},
        {"control character in the name", "Cup\x01Run", "Team", 5, 3, false, true, false, false},
        // A game name is typed in the name field, which takes 32..126 only;
        // a club name may have accented letters.
        {"a character the name field cannot take", "Caf\x82 Run", "Team", 5, 3, false, true, false, false},
        {"an accented letter in the team", "Cup Run", "Caf\x82", 5, 3, false, false, false, false},
        {"escape in the team", "Cup Run",
         "Te\x1b"
         "am",
         5, 3, false, false, true, false},
        {"delete in the team", "Cup Run", "Team\x7f", 5, 3, false, false, true, false},
        {"season far on", "Cup Run", "Team", 5, 29292 - 1996, false, false, false, true},
        {"season before the first", "Cup Run", "Team", 5, -1, false, false, false, true},
        {"day past the season end", "Cup Run", "Team", SAVE_LAST_DAY + 1, 3, false, false, false, true},
        {"negative day", "Cup Run", "Team", -7, 3, false, false, false, true},
        {"slot shown whatever the date", "Cup Run", "Team", -7, 29292, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SaveHeader h{};
        set_text(h.game_name, c.name);
        set_text(h.team_name, c.team);
        h.day = c.day;
        h.season = c.season;
        h.slot = 42;
        std::array<char, DATE_TEXT_SIZE> buffer{};
        const ListedSaveTexts texts = listed_save_texts(h, c.show_slot, buffer);
        EXPECT_EQ(texts.game_name, c.name_damaged ? DAMAGED_HEADER_TEXT : std::string_view(c.name));
        EXPECT_EQ(texts.team_name, c.team_damaged ? DAMAGED_HEADER_TEXT : std::string_view(c.team));
        if (c.when_damaged) {
            EXPECT_EQ(texts.when, DAMAGED_HEADER_TEXT);
        } else if (c.show_slot) {
            EXPECT_EQ(texts.when, "42");
        } else {
            std::array<char, DATE_TEXT_SIZE> expected{};
            EXPECT_EQ(texts.when, format_date_short(expected, c.day, c.season));
            EXPECT_NE(texts.when, DAMAGED_HEADER_TEXT);
        }
    }
}

}  // namespace
}  // namespace vlm2::test
