// The custom data files screen and the data editor driven by scripts over
// the data kit's world: the editor's bounds and field order, the club
// editor's boxes, and the files screen's rules for the default players,
// replacing, deleting, unknown names, a full directory, and files that
// cannot be taken in or written.
#include "front_end/custom_data_screens.h"

#include <cstddef>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/fixed_text.h"
#include "front_end/front_end.h"
#include "front_end/save_load_screens.h"
#include "front_end_fixture.h"
#include "records/club_records.h"
#include "records/nationalities.h"
#include "setup/custom_data.h"
#include "setup/slot_copies.h"
#include "setup/world_loading.h"
#include "support/legibility.h"
#include "support/text_log.h"

namespace vlm2::test {
namespace {

namespace fs = std::filesystem;

// Builds one step of a script: move the pointer, click, then wait 30. It ends with a newline, so
// steps can be joined with + and a plain command can follow directly.
std::string click(int x, int y) {
    return "move " + std::to_string(x) + " " + std::to_string(y) + "\nclick left\nwait 30\n";
}

// The player editor's boxes and arrows by row (0..4) and column.
std::string left_minus(int row) { return click(175, 176 + 25 * row); }
// Rows are 25 pixels apart, so row 0 is at y 176 and row 4 at y 276.
std::string left_plus(int row) { return click(218, 176 + 25 * row); }
std::string left_box(int row) { return click(197, 176 + 25 * row); }
std::string right_plus(int row) { return click(478, 176 + 25 * row); }
std::string right_box(int row) { return click(457, 176 + 25 * row); }
// Two backspaces clear an age or a skill of up to 99. Without them, typed digits would be added to
// those already in the box.
const std::string RUB_OUT_TWO = "key backspace\nkey backspace\n";
const std::string CHARACTER_DOWN = click(217, 301), CHARACTER_UP = click(420, 301);
const std::string NATIONALITY_DOWN = click(217, 325), NATIONALITY_UP = click(420, 325);
const std::string PLAYER_OK = click(505, 312);

// The files screen's buttons.
const std::string LOAD = click(135, 377), SAVE = click(135, 404), DELETE = click(505, 377), CANCEL = click(505, 404);
// Answers a message box. Scripts put it after a step expected to raise a message, so that the next
// click or typing reaches the screen behind it.
const std::string CLOSE_MESSAGE = "key space\nwait 30\n";

// Returns the index of the first table entry with this adjective, or -1 when none has it.
int nationality_named(std::string_view adjective) {
    for (int n = 0; n < NATIONALITIES; ++n)
        if (NATIONALITY_TABLE[static_cast<std::size_t>(n)].adjective == adjective) return n;
    return -1;
}

// Runs one screen at a time against a freshly loaded world. A test hands over its whole script
// first, then changes the world or saves sets, and only then opens the screen, which plays the
// script.
class CustomDataScreensTest : public FrontEndTest {
protected:
    // The world is loaded here, so changes a test makes to players or clubs must come after this
    // call.
    void begin_screen(const std::string& script) {
        begin(script);
        load_world();
    }
    // Lets one test run several scripts, since each start-up takes a single script. The last SetUp
    // of a loop is matched by the TearDown that GoogleTest runs itself.
    void next_case() {
        TearDown();
        SetUp();
    }
    // The squad holds indexes into the players. The reference is to the live record, so a test
    // that needs the values from before an edit must copy the Player.
    Player& first_player() { return players()[static_cast<std::size_t>(clubs[0].squad[0])]; }
    // A set of the world as it stands, saved under `name`.
    void save_set(const char* name) {
        // Listed afresh on each call, because an earlier save in the same test has changed the
        // directory. Tests rely on the first set getting number 1 and the second number 2.
        list_custom_data();
        set_text(current_custom_header.name, name);
        set_custom_slot_name();
        // A failed ASSERT_EQ leaves only this helper; the calling test goes on.
        ASSERT_EQ(save_custom_data(), CUSTOM_DATA_OK);
    }
    bool set_file_exists(int number) const { return fs::exists(game_ / custom_data_file_name(number)); }
    // The raw bytes of the players followed by those of the clubs, so that one comparison shows a
    // change in any field of either.
    std::vector<uint8_t> world_bytes() {
        const auto p = std::as_bytes(players());
        std::vector<uint8_t> b(reinterpret_cast<const uint8_t*>(p.data()),
                               reinterpret_cast<const uint8_t*>(p.data()) + p.size());
        const auto* c = reinterpret_cast<const uint8_t*>(clubs.data());
        // sizeof covers the club records only while clubs holds them in place, as a std::array
        // does; for a std::vector it would count just the handle.
        b.insert(b.end(), c, c + sizeof clubs);
        return b;
    }
};

// Each case sets one field, plays one script in the editor and reads the same field back.
TEST_F(CustomDataScreensTest, ThePlayerEditorKeepsItsBounds) {
    struct Case {
        const char* what;
        std::function<void(Player&)> before;
        std::string script;
        std::function<int(const Player&)> field;
        int expected;
    };
    const auto keeping = [](const Player& p) { return int{p.skill(SKILL_KEEPING)}; };
    const auto age = [](const Player& p) { return int{p.age}; };
    const auto character = [](const Player& p) { return int{p.character}; };
    const auto nationality = [](const Player& p) { return int{p.nationality}; };
    // Looked up by adjective, so the cases that wrap round do not depend on where the two stand in
    // the table.
    const int zimbabwean = nationality_named("Zimbabwean"), albanian = nationality_named("Albanian");
    // Skills stop at 1 and 99 and ages at 18 and 40, whether clicked or typed: 17 becomes 18 and
    // 55 becomes 40. An age of 16 is raised to 18 even by the minus arrow. Character and
    // nationality wrap round instead, so character 39 steps up to 0.
    const Case cases[] = {
        {"keeping minus at the floor", [](Player& p) { p.set_skill(SKILL_KEEPING, 1); }, left_minus(1), keeping, 1},
        {"keeping minus", [](Player& p) { p.set_skill(SKILL_KEEPING, 2); }, left_minus(1), keeping, 1},
        {"ball control plus at 99", [](Player& p) { p.set_skill(SKILL_BALL_CONTROL, 99); }, right_plus(4),
         [](const Player& p) { return int{p.skill(SKILL_BALL_CONTROL)}; }, 99},
        {"age plus at 40", [](Player& p) { p.age = 40; }, left_plus(0), age, 40},
        {"age minus at 18", [](Player& p) { p.age = 18; }, left_minus(0), age, 18},
        {"age minus below 18", [](Player& p) { p.age = 16; }, left_minus(0), age, 18},
        {"typed age 17", [](Player& p) { p.age = 30; }, left_box(0) + RUB_OUT_TWO + "type 17\nkey enter\n", age, 18},
        {"typed age 55", [](Player& p) { p.age = 30; }, left_box(0) + RUB_OUT_TWO + "type 55\nkey enter\n", age, 40},
        {"typed keeping 0", [](Player& p) { p.set_skill(SKILL_KEEPING, 50); },
         left_box(1) + RUB_OUT_TWO + "type 0\nkey enter\n", keeping, 1},
        {"character 39 up", [](Player& p) { p.character = 39; }, CHARACTER_UP, character, 0},
        {"character 0 down", [](Player& p) { p.character = 0; }, CHARACTER_DOWN, character, 39},
        {"Zimbabwean up", [=](Player& p) { p.nationality = static_cast<uint8_t>(zimbabwean); }, NATIONALITY_UP,
         nationality, albanian},
        {"Albanian down", [=](Player& p) { p.nationality = static_cast<uint8_t>(albanian); }, NATIONALITY_DOWN,
         nationality, zimbabwean},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        begin_screen("wait 10\n" + c.script + "wait 10\nkey esc\n");
        Player& p = first_player();
        // Has to follow begin_screen, whose loading of the world would overwrite the prepared
        // value.
        c.before(p);
        edit_player_data(clubs[0].squad[0]);
        EXPECT_EQ(c.field(p), c.expected);
        next_case();
    }
}

TEST_F(CustomDataScreensTest, AfterATypedFieldTheNextFollowsUnlessABoxWasClicked) {
    // Ball control typed, then round to the first name, the surname and the
    // age.
    begin_screen(right_box(4) + RUB_OUT_TWO + "type 50\nkey enter\nwait 10\ntype Q\nkey enter\nwait 10\n" +
                 "type R\nkey enter\nwait 10\n" + RUB_OUT_TWO + "type 35\nkey enter\nwait 10\nkey esc\n");
    // A copy, not a reference: the edit changes the live record, and the names below are compared
    // with their old text plus one letter.
    Player p = first_player();
    edit_player_data(clubs[0].squad[0]);
    EXPECT_EQ(first_player().skill(SKILL_BALL_CONTROL), 50);
    EXPECT_EQ(text_of(first_player().first_name), std::string(text_of(p.first_name)) + "Q");
    EXPECT_EQ(text_of(first_player().surname), std::string(text_of(p.surname)) + "R");
    EXPECT_EQ(first_player().age, 35);
    next_case();

    // The age typed, then the pace box clicked: pace takes the typing, not
    // keeping; OK closes.
    begin_screen(left_box(0) + RUB_OUT_TWO + "type 30\nwait 10\n" + right_box(0) + RUB_OUT_TWO + "type 60\nwait 10\n" +
                 PLAYER_OK);
    // Copied again, because next_case and begin_screen have replaced the world. Here no Enter
    // follows the age; the click on the pace box is what ends its typing.
    p = first_player();
    edit_player_data(clubs[0].squad[0]);
    EXPECT_EQ(first_player().age, 30);
    EXPECT_EQ(first_player().skill(SKILL_PACE), 60);
    EXPECT_EQ(first_player().skill(SKILL_KEEPING), p.skill(SKILL_KEEPING));
}

TEST_F(CustomDataScreensTest, TheClubEditorMovesTheTypingBetweenItsBoxesAndOpensAPlayer) {
    std::string rub_out;
    for (int k = 0; k < 10; ++k) rub_out += "key backspace\n";
    // The right side is built before it is appended, giving ten backspaces, a wait, ten more and a
    // wait. Twenty in one burst would overrun the 16 keys the keyboard holds.
    rub_out += "wait 10\n" + rub_out + "wait 10\n";
    // The team name typed; a click on the ground's box moves the typing
    // there; a click on the first squad line ends it and opens the player.
    const TextLog log;
    begin_screen(click(300, 45) + rub_out + "type New Name\nwait 10\n" + click(300, 435) + "type X\nwait 10\n" +
                 click(150, 82) + "wait 10\n" + PLAYER_OK + "wait 10\n" + click(300, 406) + "type Y\nwait 10\n" +
                 click(100, 60) + "type Z\nwait 10\nkey esc\n");
    // Copied into strings before the editor changes the fields they come from.
    const std::string ground(text_of(clubs[0].ground_name)), manager(text_of(clubs[0].manager_name));
    edit_club_data(0);
    EXPECT_EQ(text_of(clubs[0].name), "New Name");
    // The ground's name is cut at 18 characters: a name of 10 gains the X as its eleventh, while
    // one already 18 long stays as it was.
    EXPECT_EQ(text_of(clubs[0].ground_name), (ground + "X").substr(0, 18));
    // The click on the band ended the manager's typing: "Z" went nowhere.
    EXPECT_EQ(text_of(clubs[0].manager_name), manager + "Y");
    EXPECT_TRUE(log.has_exact("First Name"));  // the player editor was open
}

// The two spellings check that letter case is ignored. Load is the script's last step, so the
// screen must close on it, or the used-up script would end the test program.
TEST_F(CustomDataScreensTest, TheDefaultPlayersCanBeNeitherSavedNorDeletedAndLoadTheDataFiles) {
    for (const char* name : {"default", "DeFaUlT"}) {
        SCOPED_TRACE(name);
        const TextLog log;
        begin_screen(std::string("type ") + name + "\nwait 10\n" + SAVE + CLOSE_MESSAGE + DELETE + CLOSE_MESSAGE +
                     LOAD);
        const std::string data_name(text_of(clubs[0].name));
        // Makes the load visible: only reading the data files again brings back the old name.
        set_text(clubs[0].name, "Changed");
        show_custom_data_screen();
        EXPECT_TRUE(log.has_exact(SAVE_OVER_DEFAULT_TEXT));
        EXPECT_TRUE(log.has_exact(DELETE_DEFAULT_TEXT));
        // Number 1 is what a first saved set would have taken.
        EXPECT_FALSE(set_file_exists(1));
        EXPECT_EQ(text_of(clubs[0].name), data_name);
        EXPECT_TRUE(front_end_damaged_file().empty());
        next_case();
    }
    // A player file cut short since start-up stops the front end, named.
    begin_screen("type Default\nwait 10\n" + LOAD);
    // Cut only after begin_screen, because start-up and the loading of the world need the file
    // whole.
    std::vector<uint8_t> cut = read_game_file(std::string(EDITION.player_file));
    cut.resize(cut.size() / 2);
    write_game_file(std::string(EDITION.player_file), cut);
    show_custom_data_screen();
    EXPECT_NE(front_end_damaged_file().find(EDITION.player_file), std::string_view::npos) << front_end_damaged_file();
}

TEST_F(CustomDataScreensTest, TheNameBoxStandsOutFromThePanelAndItsNameReads) {
    // Files on Select Your Team, as a player opens it.
    begin(
        "key s\nwait 50\nkey enter\nwait 50\ntype Al\nkey enter\nwait 50\nkey f\nwait 100\ntype Set1\nwait 10\n"
        "snapshot files.png\n" +
        CANCEL + "key esc\nwait 50\nkey esc\nwait 50\nkey y\nwait 50\n");
    // Runs the front end from its title, so the script has to walk through the menus and back out
    // to quit.
    EXPECT_EQ(run_front_end(), FRONT_END_QUIT);
    const PalettePicture shot = snapshot("files.png");
    ASSERT_EQ(shot.pixels.size(), static_cast<std::size_t>(SCREEN_BYTES));
    const auto brightness = [&](int x, int y) {
        // A pixel is an index into a palette of three bytes per entry. The weights add up to 1000,
        // so a grey keeps its own value and pure red of 255 gives 76.
        const auto* rgb =
            &shot.palette[static_cast<std::size_t>(3 * shot.pixels[static_cast<std::size_t>(y * SCREEN_W + x)])];
        return (299 * rgb[0] + 587 * rgb[1] + 114 * rgb[2]) / 1000;
    };
    // The box is black; the line of pixels round it is not.
    const int inside = brightness(300, 136);
    // Counts the places where either of two opposite frame pixels is less than 100 brighter than
    // the inside. Rows 121 and 139 and columns 174 and 443 are the frame; its corners are not
    // sampled.
    int dim = 0;
    for (int x = 175; x <= 442; ++x) dim += brightness(x, 121) - inside < 100 || brightness(x, 139) - inside < 100;
    for (int y = 122; y <= 138; ++y) dim += brightness(174, y) - inside < 100 || brightness(443, y) - inside < 100;
    EXPECT_EQ(dim, 0);
    EXPECT_GE(text_contrast(shot, "Set1", 177, 124, newfont), 100);
}

TEST_F(CustomDataScreensTest, SavingOverASetInOtherCaseAsksAndReusesItsNumber) {
    const TextLog log;
    begin_screen("type SET1\nwait 10\n" + SAVE + "key n\nwait 30\n" + SAVE + "key y\nwait 30\n");
    // Saved after begin_screen but before the screen opens, so the typed "SET1" meets an existing
    // "Set1".
    save_set("Set1");
    set_text(clubs[0].name, "Saved Again");
    show_custom_data_screen();
    // Once for the save answered with N and once for the one answered with Y.
    EXPECT_EQ(log.count_exact("Replace this file?"), 2);
    EXPECT_FALSE(set_file_exists(2));
    list_custom_data();
    // The two entries are the default players and the one set, now under its new spelling but
    // still number 1.
    ASSERT_EQ(custom_data_count, 2);
    EXPECT_EQ(text_of(custom_data_list[1].name), "SET1");
    EXPECT_EQ(custom_data_list[1].number, 1);
}

TEST_F(CustomDataScreensTest, DeletingAsksRemovesTheFileAndEmptiesTheBox) {
    // Set1 deleted; Load with the emptied box finds nothing; a name no set
    // has is refused by Load and Delete alike; Save needs a name.
    const TextLog log;
    // The four backspaces clear "Nope", leaving the box empty for the last Save.
    begin_screen("type Set1\nwait 10\n" + DELETE + "key y\nwait 30\n" + LOAD + CLOSE_MESSAGE + "type Nope\nwait 10\n" +
                 LOAD + CLOSE_MESSAGE + DELETE + CLOSE_MESSAGE + "key backspace\nkey backspace\nkey backspace\n" +
                 "key backspace\nwait 10\n" + SAVE + CLOSE_MESSAGE + CANCEL);
    save_set("Set1");
    save_set("Set2");
    show_custom_data_screen();
    EXPECT_TRUE(log.has_exact("Delete this file?"));
    EXPECT_FALSE(set_file_exists(1));
    EXPECT_TRUE(set_file_exists(2));
    // Load with the empty box, then Load and Delete with "Nope".
    EXPECT_EQ(log.count_exact(NO_SUCH_SAVE_TEXT), 3);
    EXPECT_TRUE(log.has_exact(SAVE_NAME_NEEDED_TEXT));
}

TEST_F(CustomDataScreensTest, ADeletionListsAgainFromTheTop) {
    for (int n = 1; n <= 12; ++n) {
        // A header alone is enough here, since these sets are listed and deleted but not loaded.
        CustomDataHeader h{};
        set_text(h.name, "Set" + std::to_string(n));
        std::vector<uint8_t> bytes(sizeof h);
        std::memcpy(bytes.data(), &h, sizeof h);
        write_game_file(custom_data_file_name(n), bytes);
    }
    // Scrolled two entries down, so that "Default" is off the list, then a
    // set deleted: the list is drawn again from its first entry.
    const TextLog log;
    const std::string down = "move 455 330\nclick left\nwait 20\n";
    begin_screen(down + down + "type Set5\nwait 10\n" + DELETE + "key y\nwait 30\n" + CANCEL);
    show_custom_data_screen();
    EXPECT_FALSE(set_file_exists(5));
    EXPECT_TRUE(set_file_exists(4));
    // A list that stayed scrolled after the deletion would have drawn this name only once.
    EXPECT_EQ(log.count_exact(DEFAULT_CUSTOM_NAME), 2);  // on opening and after the deletion
}

TEST_F(CustomDataScreensTest, APickedSetLoadsOnASecondClick) {
    // The second click comes with the pointer unmoved, and the Load button is not used.
    begin_screen(click(200, 189) + "wait 5\nclick left\nwait 30\n");
    set_text(clubs[0].name, "In The Set");
    save_set("Set1");
    set_text(clubs[0].name, "Not In The Set");
    show_custom_data_screen();
    EXPECT_EQ(text_of(clubs[0].name), "In The Set");
}

// The 101 files are more than the list can hold, so the new number, 102, cannot come from counting
// the listed entries.
TEST_F(CustomDataScreensTest, AFullDirectoryListsAHundredAndTheNextSaveTakesTheNextNumber) {
    for (int n = 1; n <= 101; ++n) {
        CustomDataHeader h{};
        set_text(h.name, "Set " + std::to_string(n));
        std::vector<uint8_t> bytes(sizeof h);
        std::memcpy(bytes.data(), &h, sizeof h);
        write_game_file(custom_data_file_name(n), bytes);
    }
    const TextLog log;
    // Scrolled to the end of the list, then a new set saved.
    std::string script;
    // Each click scrolls by one entry, so 95 reach the hundredth if at least five show at once.
    for (int k = 0; k < 95; ++k) script += "move 455 330\nclick left\nwait 20\n";
    begin_screen(script + "type New\nwait 10\n" + SAVE);
    show_custom_data_screen();
    EXPECT_TRUE(fs::exists(game_ / custom_data_file_name(102)));
    // The new set is written in full, unlike the header-only files around it.
    EXPECT_EQ(fs::file_size(game_ / custom_data_file_name(102)), CUSTOM_DATA_FILE_BYTES);
    // The list scrolled down to its hundredth entry.
    list_custom_data();
    ASSERT_EQ(custom_data_count, CUSTOM_DATA_ENTRIES);
    EXPECT_TRUE(log.has_exact(text_of(custom_data_list[CUSTOM_DATA_ENTRIES - 1].name)));
}

TEST_F(CustomDataScreensTest, AFileThatCannotBeTakenInOrWrittenSaysSoAndTheScreenStays) {
    const TextLog log;
    begin_screen("type Bad\nwait 10\n" + LOAD + CLOSE_MESSAGE + SAVE + "key y\nwait 30\n" + CLOSE_MESSAGE + CANCEL);
    save_set("Bad");
    std::vector<uint8_t> bad = read_game_file(custom_data_file_name(1));
    // Valid nationalities run from 0 to NATIONALITIES - 1, so this puts the first player's just
    // past the end while the file keeps its full length.
    bad[sizeof(CustomDataHeader) + offsetof(CustomDataPlayer, nationality)] = NATIONALITIES;
    write_game_file(custom_data_file_name(1), bad);
    // A directory holding the replacement file's name keeps the save from writing there, so the
    // save fails before the existing set is touched.
    fs::create_directory(game_ / replacement_name_of(custom_data_file_name(1)));
    set_text(clubs[0].name, "Live");
    // Taken after the name is set to "Live", so a refused load that changed even one byte of the
    // players or clubs would show.
    const std::vector<uint8_t> before = world_bytes();
    show_custom_data_screen();
    EXPECT_TRUE(log.has("damaged or from another edition"));
    EXPECT_TRUE(log.has("could not be saved"));
    EXPECT_EQ(world_bytes(), before);
    EXPECT_EQ(read_game_file(custom_data_file_name(1)), bad);
}

}  // namespace
}  // namespace vlm2::test
