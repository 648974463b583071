// The front end: the recent names' file and the rules of a typed name, the
// name entry, the way back to the title menu from every choice screen, the
// sound options a new game starts with, and a saved game the title refuses.
#include "front_end/front_end.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "club/commercial_income.h"
#include "editions/edition.h"
#include "front_end/save_load_screens.h"
#include "front_end_fixture.h"
#include "records/calendar.h"
#include "records/club_records.h"
#include "records/manager_slot.h"
#include "season/new_game.h"
#include "setup/file_access.h"
#include "setup/game_file_checks.h"
#include "setup/history_files.h"
#include "setup/recent_names.h"
#include "setup/save_blocks.h"
#include "setup/world_loading.h"
#include "shell/toolkit/message_box.h"
#include "support/legibility.h"
#include "support/run_end.h"
#include "support/text_log.h"

namespace vlm2::test {
namespace {

std::vector<uint8_t> names_file(std::initializer_list<const char*> names) {
    std::vector<uint8_t> bytes(200, 0);
    int k = 0;
    for (const char* n : names) std::memcpy(bytes.data() + 20 * k++, n, std::strlen(n));
    return bytes;
}

TEST(RecentNames, EveryFieldIsBoundedAndPrintable) {
    std::vector<uint8_t> bytes = names_file({"Ann Lee", "", "Bad"});
    std::memcpy(bytes.data() + 20, "ABCDEFGHIJKLMNOPQRST", 20);  // no NUL in its field
    bytes[40 + 1] = 7;                                           // a control byte in "Bad"
    bytes.resize(300, 'x');                                      // more than ten fields
    const RecentManagerNames names = parse_recent_names(bytes);
    EXPECT_STREQ(names[0].data(), "Ann Lee");
    EXPECT_STREQ(names[1].data(), "ABCDEFGHIJKLMNOPQRS");
    EXPECT_STREQ(names[2].data(), "");
    EXPECT_STREQ(names[3].data(), "");

    // A short file: the last field cut off, the rest empty.
    const RecentManagerNames short_file = parse_recent_names(std::span(bytes).first(24));
    EXPECT_STREQ(short_file[0].data(), "Ann Lee");
    EXPECT_STREQ(short_file[1].data(), "ABCD");
    for (int k = 2; k < RECENT_NAME_COUNT; ++k) EXPECT_STREQ(short_file[static_cast<std::size_t>(k)].data(), "");
}

TEST(RecentNames, ANewNameGoesFirstAndTheEleventhPushesTheOldestOut) {
    RecentManagerNames names{};
    for (int k = 0; k < RECENT_NAME_COUNT; ++k) EXPECT_TRUE(remember_manager_name(names, "Name " + std::to_string(k)));
    EXPECT_STREQ(names[0].data(), "Name 9");
    EXPECT_STREQ(names[9].data(), "Name 0");
    EXPECT_FALSE(remember_manager_name(names, "NAME 4"));  // known, in other letter case
    EXPECT_STREQ(names[0].data(), "Name 9");
    EXPECT_TRUE(remember_manager_name(names, "Eleventh"));
    EXPECT_STREQ(names[0].data(), "Eleventh");
    EXPECT_STREQ(names[1].data(), "Name 9");
    EXPECT_STREQ(names[9].data(), "Name 1");
}

TEST(RecentNames, CapitalisationAndTheCheatName) {
    const std::pair<const char*, const char*> cases[] = {
        {"john  smith", "John  Smith"}, {"ANN LEE", "Ann Lee"}, {" x y", " X Y"}, {"o'NEIL-ray", "O'neil-ray"}};
    for (const auto& [typed, kept] : cases) EXPECT_EQ(capitalise_manager_name(typed), kept) << typed;
    EXPECT_EQ(manager_name_hash("The Gaffer RULES"), CHEAT_NAME_HASH);
    EXPECT_NE(manager_name_hash("The Gaffer Rule"), CHEAT_NAME_HASH);
    EXPECT_NE(manager_name_hash("John Smith"), CHEAT_NAME_HASH);
}

class NameEntryTest : public FrontEndTest {};

TEST_F(NameEntryTest, TypedNamesAreCapitalisedAndRememberedOnce) {
    struct Case {
        const char* keys;
        std::vector<uint8_t> file_before;  // empty: no file
        const char* name;
        bool file_changes;
    };
    const Case cases[] = {
        {"type john  smith\nkey enter\n", {}, "John  Smith", true},
        // Enter on an empty name keeps the dialog.
        {"key enter\nwait 20\ntype Al\nkey enter\n", names_file({"Bo"}), "Al", true},
        {"type ann LEE\nkey enter\n", names_file({"Bo", "ANN lee"}), "Ann Lee", false},
        // The keyboard holds 16 keys: the longer name comes in two goes.
        {"type the gaffer\nwait 5\ntype  rules\nkey enter\n", {}, "Cheating Person", true},
        // The arrow opens the list; a click on the second name takes it.
        {"move 448 238\nclick left\nwait 20\nmove 300 272\nclick left\nwait 20\nkey enter\n",
         names_file({"Bo", "Cy Twist"}), "Cy Twist", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        if (!c.file_before.empty()) write_game_file("managers.nam", c.file_before);
        begin(c.keys);
        cheat_mode = 0;
        std::array<char, 20> name{};
        enter_manager_name(name, 0);
        EXPECT_STREQ(name.data(), c.name);
        EXPECT_EQ(cheat_mode, std::string(c.name) == "Cheating Person" ? 1 : 0);
        const std::vector<uint8_t> after = read_game_file("managers.nam");
        if (c.file_changes) {
            ASSERT_EQ(after.size(), 200u);
            EXPECT_STREQ(parse_recent_names(after)[0].data(), c.name);
            if (!c.file_before.empty()) {
                EXPECT_STREQ(parse_recent_names(after)[1].data(), parse_recent_names(c.file_before)[0].data());
            }
        } else {
            EXPECT_EQ(after, c.file_before);
        }
        TearDown();
        SetUp();
    }
}

// Dialogs that Esc does not close (the name entry) or that take only their
// own buttons (the file question): a used-up script ends the run on them.
TEST_F(NameEntryTest, TheNameEntryAndTheFileQuestionWaitUntilTheRunEnds) {
    struct Case {
        const char* script;
        void (*screen)();
    };
    const Case cases[] = {
        {"type Al\nwait 10\nkey esc",
         [] {
             std::array<char, 20> name{};
             enter_manager_name(name, 0);
         }},
        {"move 10 10\nclick left", [] { confirm_file_action(0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        begin(c.script);
        EXPECT_TRUE(ends_run(c.screen));
        TearDown();
        SetUp();
    }
}

class FrontEndFlowTest : public FrontEndTest {
protected:
    // The refusal's message stood over the title menu: "refused.png" differs
    // from "menu.png", taken once the message was answered, across its box.
    void expect_message_over_menu() {
        const PalettePicture refused = snapshot("refused.png"), menu = snapshot("menu.png");
        ASSERT_EQ(refused.pixels.size(), 640u * 480);
        ASSERT_EQ(menu.pixels.size(), 640u * 480);
        EXPECT_GT(pixels_differing(refused, menu, 130, 205, 510, 275), 2000);
    }
};

// Keys up to each choice screen of a new game, one manager.
constexpr const char* TO_PLAYERS = "key s\nwait 50\n";
constexpr const char* TO_TEAM = "key s\nwait 50\nkey enter\nwait 50\ntype Al\nkey enter\nwait 50\n";
constexpr const char* TO_CASH_AFTER_TEAM = "key enter\nwait 50\n";
constexpr const char* TO_OPTIONS_AFTER_CASH = "key 4\nwait 50\n";
constexpr const char* QUIT_AT_TITLE = "key esc\nwait 50\nkey y\nwait 50\n";

TEST_F(FrontEndFlowTest, EscOnEveryChoiceScreenGoesBackToTheTitleMenu) {
    const std::string team = TO_TEAM;
    const std::string cases[] = {
        std::string(TO_PLAYERS) + "key esc\nwait 50\n",
        team + "key esc\nwait 50\n",
        team + TO_CASH_AFTER_TEAM + "key esc\nwait 50\n",
        team + TO_CASH_AFTER_TEAM + TO_OPTIONS_AFTER_CASH + "key esc\nwait 50\n",
        // New Game on the load screen leads to the players' screen.
        "key l\nwait 50\nmove 135 404\nclick left\nwait 50\nkey esc\nwait 50\n",
    };
    for (const std::string& keys : cases) {
        SCOPED_TRACE(keys);
        begin(keys + QUIT_AT_TITLE);
        EXPECT_EQ(run_front_end(), FRONT_END_QUIT);
        EXPECT_EQ(calendar.day, 0);  // no new game was set up
        EXPECT_EQ(manager_slots[0].cash, 0);
        TearDown();
        SetUp();
    }
}

TEST_F(FrontEndFlowTest, TheManagersNameReadsOverTheLogoOnSelectYourTeam) {
    begin(std::string(TO_TEAM) + "move 630 470\nwait 10\nsnapshot team.png\nkey esc\nwait 50\n" + QUIT_AT_TITLE);
    EXPECT_EQ(run_front_end(), FRONT_END_QUIT);
    EXPECT_GE(text_contrast(snapshot("team.png"), "Al", 320, 40, newfont, true), 100);
}

TEST_F(FrontEndFlowTest, TheSoundOptionsANewGameStartsWith) {
    struct Case {
        bool audio;
        const char* option_keys;
        uint8_t music, effects, speech;
    };
    const Case cases[] = {
        {true, "", 1, 1, 1},
        {true, "key m\nwait 30\n", 1, 0, 1},                   // Music Only
        {true, "key m\nwait 30\nkey m\nwait 30\n", 0, 1, 1},   // Sound Only
        {true, "key s\nwait 30\n", 1, 1, 0},                   // the speech line takes S
        {false, "key m\nwait 30\nkey s\nwait 30\n", 0, 0, 0},  // shaded: nothing changes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option_keys);
        begin(std::string(TO_TEAM) + TO_CASH_AFTER_TEAM + TO_OPTIONS_AFTER_CASH + c.option_keys + "key enter\n",
              c.audio);
        EXPECT_EQ(sound_hardware_present, c.audio ? 1 : 0);
        ASSERT_EQ(run_front_end(), FRONT_END_GAME);
        EXPECT_EQ(music_on, c.music);
        EXPECT_EQ(effects_on, c.effects);
        EXPECT_EQ(speech_on, c.speech);
        EXPECT_EQ(saved_front_end_running, 0);
        EXPECT_EQ(commercial_game_option, 1);
        EXPECT_EQ(manager_count, 1);
        // The chosen 1,000,000, moved a little by the new game's first days.
        EXPECT_GT(manager_slots[0].cash, 0);
        EXPECT_LT(manager_slots[0].cash, 2'000'000);
        EXPECT_EQ(text_of(clubs[static_cast<std::size_t>(manager_slots[0].club)].manager_name), "Al");
        TearDown();
        SetUp();
    }
}

TEST_F(FrontEndFlowTest, ARefusedSavedGameIsReportedAndTheTitleMenuReturns) {
    const std::size_t whole = saved_game_bytes();
    const std::pair<const char*, std::size_t> cases[] = {{"foreign", whole}, {"truncated", whole / 2}};
    for (const auto& [what, size] : cases) {
        SCOPED_TRACE(what);
        write_save_header(1, "Bad", 5, size - sizeof(SaveHeader));
        begin(
            "key l\nwait 50\nmove 100 172\nclick left\nwait 10\nclick left\nwait 100\nsnapshot refused.png\nkey space\n"
            "wait 50\nsnapshot menu.png\n" +
            std::string(QUIT_AT_TITLE));
        EXPECT_EQ(run_front_end(), FRONT_END_QUIT);
        EXPECT_EQ(calendar.day, 0);
        expect_message_over_menu();
        TearDown();
        SetUp();
    }
}

// A sound saved game whose history files cannot be written (the disc is
// full) is not taken: the title menu says so and comes back over the data
// files' world, no history file is left behind, and the slot's four files
// are as they were.
TEST_F(FrontEndFlowTest, ALoadWhoseHistoriesCannotBeWrittenIsRefusedAndTheSlotKept) {
    begin(
        "key l\nwait 50\nmove 100 172\nclick left\nwait 10\nclick left\nwait 100\nsnapshot refused.png\nkey space\n"
        "wait 50\n" +
        std::string(QUIT_AT_TITLE));
    reset_world();
    load_world();
    manager_count = 1;
    manager_slots[0].club = 0;
    set_starting_cash(1'000'000);
    start_new_game();
    set_text(current_save_header.game_name, "Full Disc");
    set_text(current_save_header.team_name, "Team");
    current_save_header.slot = 1;
    ASSERT_EQ(save_game(), 1);
    const std::vector<std::string> slot = {
        slot_file_name(SlotFile::SavedGame, 1), slot_file_name(SlotFile::PlayerHistory, 1),
        slot_file_name(SlotFile::TeamHistory, 1), slot_file_name(SlotFile::Matches, 1)};
    std::vector<std::vector<uint8_t>> before;
    for (const std::string& n : slot) before.push_back(read_game_file(n));
    delete_temp_files();
    reset_world();

    TextLog log;
    const ScopedFileCreator full([](std::string_view) { return std::fopen("/dev/full", "wb"); });
    EXPECT_EQ(run_front_end(), FRONT_END_QUIT);
    EXPECT_EQ(calendar.day, 0);
    EXPECT_EQ(manager_slots[0].cash, 0);
    EXPECT_TRUE(log.has("The game's history files could not be written")) << log.all();
    EXPECT_TRUE(log.has("The game was not loaded"));
    for (std::size_t k = 0; k < slot.size(); ++k) EXPECT_EQ(read_game_file(slot[k]), before[k]) << slot[k];
    for (const std::string& n : {player_history_file_name(), team_history_file_name(), match_file_name()})
        EXPECT_FALSE(std::filesystem::exists(game_ / n)) << n;
    EXPECT_EQ(snapshot("refused.png").pixels.size(), 640u * 480);
}

// A new game in a game directory where its history files cannot be written
// (each name taken by a directory): every save of it would fail, so it is
// not started; the title menu says so and comes back over the data files'
// world.
TEST_F(FrontEndFlowTest, ANewGameWhoseHistoriesCannotBeWrittenIsNotStarted) {
    for (const std::string& n : {player_history_file_name(), team_history_file_name(), match_file_name()})
        std::filesystem::create_directory(game_ / n);
    begin(std::string(TO_TEAM) + TO_CASH_AFTER_TEAM + TO_OPTIONS_AFTER_CASH +
          "key enter\nwait 100\nsnapshot refused.png\nkey space\nwait 50\nsnapshot menu.png\n" + QUIT_AT_TITLE);
    TextLog log;
    EXPECT_EQ(run_front_end(), FRONT_END_QUIT);
    EXPECT_TRUE(log.has("The game's history files could not be written")) << log.all();
    EXPECT_TRUE(log.has("The game was not started"));
    // The world is the data files' again: no game was left set up.
    EXPECT_EQ(calendar.day, 0);
    EXPECT_EQ(manager_slots[0].cash, 0);
    expect_message_over_menu();
}

// A world file damaged after start-up: the front end reads it again (the
// club and player files and the sector map at the title, the advertisers,
// the staff and the layouts as a new game is set up) and stops, naming the
// file and what is wrong, before any of it is used.
TEST_F(FrontEndFlowTest, AWorldFileDamagedAfterStartUpIsRefusedWhenReadAgain) {
    enum class Damage { CutShort, Ones };
    struct Case {
        std::string name;
        Damage damage;
        bool at_new_game;
    };
    const Case cases[] = {
        {std::string(EDITION.club_file), Damage::CutShort, false},
        {std::string(EDITION.club_file), Damage::Ones, false},
        {std::string(EDITION.player_file), Damage::CutShort, false},
        {"sector.map", Damage::CutShort, false},
        {"advert.dat", Damage::CutShort, true},
        {"advert.dat", Damage::Ones, true},
        {"coach.dat", Damage::CutShort, true},
        {"coach.dat", Damage::Ones, true},
        {"stadiums.map", Damage::CutShort, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + (c.damage == Damage::Ones ? " ones" : " cut short"));
        begin(std::string(TO_TEAM) + TO_CASH_AFTER_TEAM + TO_OPTIONS_AFTER_CASH + "key enter\nwait 50\n" +
              QUIT_AT_TITLE);
        ASSERT_EQ(check_world_file(c.name), "");
        const std::vector<uint8_t> good = read_game_file(c.name);
        std::vector<uint8_t> bad = good;
        if (c.damage == Damage::CutShort) {
            bad.resize(c.name == "stadiums.map" ? good.size() - 1 : good.size() / 2);
        } else {
            std::fill(bad.begin(), bad.end(), uint8_t{0xFF});
        }
        write_game_file(c.name, bad);

        EXPECT_EQ(run_front_end(), FRONT_END_DAMAGED_FILE);
        const std::string said(front_end_damaged_file());
        EXPECT_EQ(said.rfind(c.name + ": ", 0), 0u) << said;
        EXPECT_GT(said.size(), c.name.size() + 2) << said;
        // Refused before the new game was set up from it.
        EXPECT_EQ(calendar.day, 0);
        EXPECT_EQ(manager_slots[0].cash, 0);
        if (c.at_new_game) {
            EXPECT_EQ(text_of(clubs[static_cast<std::size_t>(manager_slots[0].club)].manager_name), "Al");
        }
        write_game_file(c.name, good);
        TearDown();
        SetUp();
    }
}

}  // namespace
}  // namespace vlm2::test
