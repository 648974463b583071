// The tactics editor reached as a manager reaches it (Ctrl+F3): the file
// dialog's refusals, a write that fails, the save questions on leaving, and
// the paste-to-all question.
#include "squad/tactics_editor.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <tuple>

#include "common/fixed_text.h"
#include "setup/tactics_files.h"
#include "squad/squad_fixture.h"
#include "squad/tactics_board.h"
#include "support/text_log.h"

namespace vlm2::test {
namespace {

const std::string TO_EDITOR = "wait 200\ndown lctrl\nwait 5\nkey f3\nwait 30\nup lctrl\nwait 200\n";
const std::string LOAD = click_at(374, 389) + "wait 50\n";
const std::string SAVE = click_at(374, 417) + "wait 50\n";
const std::string SAVE_AS = click_at(374, 445) + "wait 50\n";
const std::string DIALOG_MAIN = click_at(200, 387) + "wait 50\n";
const std::string DIALOG_DELETE = click_at(320, 387) + "wait 50\n";
const std::string DIALOG_CANCEL = click_at(440, 387) + "wait 50\n";
const std::string CLOSE_MESSAGE = "key enter\nwait 30\n";
const std::string MOVE_TAB = click_at(263, 66) + "wait 30\n";
const std::string LEAVE = "key esc\nwait 50\n";
// The save question's buttons.
const std::string ASK_SAVE_AS = click_at(240, 250) + "wait 50\n";
const std::string ASK_SAVE = click_at(320, 250) + "wait 50\n";
const std::string ASK_EXIT = click_at(400, 250) + "wait 50\n";

std::string typed(const std::string& text) { return "type " + text + "\nwait 20\n"; }
// A player's row of the list (0..10).
std::string list_row(int player) { return click_at(480, 82 + 22 * player + 11) + "wait 20\n"; }

// Tactics files that cannot be written: everything else as the folder has it.
class UnwritableFiles final : public TacticsFileServices {
public:
    explicit UnwritableFiles(std::filesystem::path folder) : inner_(make_folder_tactics_services(std::move(folder))) {}
    std::vector<std::string> find_files(std::string_view extension) override { return inner_->find_files(extension); }
    long read_file(std::string_view name, std::span<std::byte> dest) override { return inner_->read_file(name, dest); }
    long file_size(std::string_view name) override { return inner_->file_size(name); }
    bool write_file(std::string_view, std::span<const std::byte>) override { return false; }
    bool delete_file(std::string_view name) override { return inner_->delete_file(name); }

private:
    std::unique_ptr<TacticsFileServices> inner_;
};

class TacticsEditorTest : public SquadScreenTest {
protected:
    void TearDown() override {
        for (const char* name : {"vlme0020.for", "vlme0020.mov", "vlme0020.set"}) std::filesystem::remove(root_ / name);
        SquadScreenTest::TearDown();
    }
    void run(const std::string& script) {
        add_script(TO_EDITOR + script);
        run_desk_until_end();
    }
    bool exists(const char* name) const { return std::filesystem::exists(root_ / name); }
    // Where in the log a text was first drawn, or -1.
    static long first_at(const TextLog& log, std::string_view text) {
        for (std::size_t k = 0; k < log.drawn.size(); ++k)
            if (log.drawn[k].text == text) return static_cast<long>(k);
        return -1;
    }
};

TEST_F(TacticsEditorTest, TheDialogRefusesDefaultsEmptyNamesAndMissingFiles) {
    start_game(1);
    TextLog log;
    run(LOAD + typed("4 4 2") + DIALOG_MAIN +
        // Save over the loaded default, from the editor and from the dialog.
        SAVE + CLOSE_MESSAGE + SAVE_AS + DIALOG_MAIN + CLOSE_MESSAGE + typed("4 4 2") + DIALOG_MAIN + CLOSE_MESSAGE +
        DIALOG_DELETE + CLOSE_MESSAGE + DIALOG_CANCEL +
        // A name no file has.
        LOAD + typed("No Such Shape") + DIALOG_MAIN + CLOSE_MESSAGE + DIALOG_DELETE + CLOSE_MESSAGE + DIALOG_CANCEL +
        LEAVE);
    EXPECT_EQ(log.count_exact("You cannot save over the default tactics"), 2) << log.all();
    EXPECT_EQ(log.count_exact("You must give the save file a name"), 1);
    EXPECT_EQ(log.count_exact("You cannot delete the default tactics"), 1);
    EXPECT_EQ(log.count_exact("That file does not exist"), 2);
    EXPECT_TRUE(exists("vlme0000.for"));
    EXPECT_FALSE(exists("vlme0020.for"));
    EXPECT_EQ(text_of(formation_buffer.name), "4 4 2");
}

TEST_F(TacticsEditorTest, AFailedWriteIsSaidAndTheDialogStaysOpenWithTheRecordUnnamed) {
    start_game(1);
    const std::string club_formation(text_of(own_club().formation_name));
    UnwritableFiles files(root_);
    ScopedSeam<TacticsFileServices> scope(tactics_services_seam, files);
    TextLog log;
    run(SAVE_AS + typed("Shape X") + DIALOG_MAIN + CLOSE_MESSAGE + DIALOG_CANCEL + LEAVE);
    EXPECT_TRUE(log.has("The file could not be written.")) << log.all();
    // The dialog was drawn again after the message: it stayed open.
    EXPECT_GE(log.count_exact("Save Tactics"), 2);
    EXPECT_FALSE(exists("vlme0020.for"));
    EXPECT_EQ(text_of(formation_buffer.name), club_formation);
}

TEST_F(TacticsEditorTest, LeavingAChangedMoveAsksAndExitDropsIt) {
    start_game(1);
    TextLog log;
    // A kick-off move: its first man is chosen at once; the third man joins.
    run(MOVE_TAB + list_row(2) + "click right\nwait 20\n" + LEAVE + ASK_SAVE + ASK_EXIT);
    EXPECT_EQ(log.count_exact("Move not saved. Save Changes?"), 1) << log.all();
    // "Save" was greyed (the move has no name): Exit took the question.
    EXPECT_FALSE(exists("vlme0020.mov"));
    EXPECT_EQ(log.count_exact("Save Tactics"), 0);
}

TEST_F(TacticsEditorTest, LeavingANamedMoveChangedAgainSavesItUnderItsNameWithoutTheDialog) {
    start_game(1);
    TextLog log;
    // Saved as "Named Move" on one step, then a second step appended.
    run(MOVE_TAB + list_row(2) + "click right\nwait 20\n" + SAVE_AS + typed("Named Move") + DIALOG_MAIN +
        click_at(622, 261) + "wait 20\n" + LEAVE + ASK_SAVE);
    EXPECT_EQ(log.count_exact("Move not saved. Save Changes?"), 1) << log.all();
    EXPECT_EQ(log.count_exact("Save Tactics"), 1);  // only the Save As
    list_move_files();
    move_files.current = TacticsFileHeader{};
    set_text(move_files.current.name, "Named Move");
    ASSERT_EQ(set_move_slot_name(), 1);
    ASSERT_EQ(read_move_file(), 1);
    EXPECT_EQ(move_buffer.step_count, 2);
}

TEST_F(TacticsEditorTest, LeavingAChangedMoveWithSaveAsWritesItAndAsksForTheFormationAfter) {
    start_game(1);
    TextLog log;
    // The formation changed too: a player of the list dropped in the own half.
    run(list_row(3) + click_at(100, 150) + "wait 20\n" + MOVE_TAB + list_row(2) + "click right\nwait 20\n" + LEAVE +
        ASK_SAVE_AS + typed("Talk Move") + DIALOG_MAIN + ASK_EXIT);
    const long move_question = first_at(log, "Move not saved. Save Changes?");
    const long formation_question = first_at(log, "Formation not saved. Save Changes?");
    ASSERT_GE(move_question, 0) << log.all();
    ASSERT_GE(formation_question, 0);
    EXPECT_LT(move_question, formation_question);
    ASSERT_TRUE(exists("vlme0020.mov"));
    list_move_files();
    move_files.current = TacticsFileHeader{};
    set_text(move_files.current.name, "Talk Move");
    ASSERT_EQ(set_move_slot_name(), 1);
    ASSERT_EQ(read_move_file(), 1);
    EXPECT_EQ(move_buffer.step_count, 1);
    EXPECT_EQ(move_buffer.involved[2], 1);
    EXPECT_FALSE(exists("vlme0020.for"));
}

TEST_F(TacticsEditorTest, AShotBeforeTheLastStepAsksAndOnlyYesCutsTheLaterSteps) {
    start_game(1);
    const std::string forward = click_at(622, 261) + "wait 20\n", back = click_at(595, 261) + "wait 20\n";
    const std::string shoot = click_at(609, 197) + "wait 30\n";
    TextLog log;
    // A kick-off move of three steps, back on the second: No keeps all
    // three, Yes leaves two.
    run(MOVE_TAB + list_row(2) + "click right\nwait 20\n" + forward + forward + back + shoot + "key n\nwait 20\n" +
        shoot + "key y\nwait 20\n" + LEAVE + ASK_EXIT);
    const std::string question = "Shooting at this point will delete step 3 onwards.";
    ASSERT_EQ(log.count_exact(question), 2) << log.all();
    long first = -1, last = -1;
    for (std::size_t k = 0; k < log.drawn.size(); ++k)
        if (log.drawn[k].text == question) (first < 0 ? first : last) = static_cast<long>(k);
    const auto drawn_between = [&](std::string_view text, long from, long to) {
        for (long k = from + 1; k < to; ++k)
            if (log.drawn[static_cast<std::size_t>(k)].text == text) return true;
        return false;
    };
    const long end = static_cast<long>(log.drawn.size());
    EXPECT_TRUE(drawn_between("2 / 3", first, last));
    EXPECT_FALSE(drawn_between("2 / 2", first, last));
    EXPECT_TRUE(drawn_between("2 / 2", last, end));
    EXPECT_FALSE(drawn_between("2 / 3", last, end));
}

TEST_F(TacticsEditorTest, ARightClickOnPasteAsksOnlyOnceSomethingWasCopied) {
    start_game(1);
    const std::string paste_right = "move 285 389\nclick right\nwait 30\n";
    TextLog log;
    run(paste_right + click_at(285, 361) + "wait 20\n" + paste_right + "key n\nwait 20\n" + LEAVE);
    EXPECT_EQ(log.count_exact("Paste Copy Buffer To All Areas"), 1) << log.all();
}

TEST_F(TacticsEditorTest, TheOppositionStandsInTheOppositeSetReflectedThroughTheCentreSpot) {
    start_game(1);
    list_formation_files(0);
    formation_files.current = TacticsFileHeader{};
    set_text(formation_files.current.name, "4 3 3");
    ASSERT_EQ(set_formation_slot_name(), 1);
    Formation theirs{};
    ASSERT_EQ(read_formation_file(theirs), 1);
    run(click_at(528, 399) + "wait 50\n" + typed("4 3 3") + DIALOG_MAIN + "move 630 470\nwait 20\nsnapshot opp.png\n" +
        LEAVE);
    const PalettePicture shot = snapshot("opp.png");
    ASSERT_EQ(shot.pixels.size(), static_cast<std::size_t>(SCREEN_BYTES));
    // Kick-off on show: they stand in "Defending Kick Off", seen from the other end.
    int shown = 0;
    for (const BoardPosition& at : theirs.sets[OPPOSITE_POSITION_SET[SET_KICKING_OFF]].position) {
        const int x = 14 + 2 * BOARD_CENTRE_X - at.x, y = 82 + 2 * BOARD_CENTRE_Y - at.y;
        shown += shot.pixels[static_cast<std::size_t>(y * SCREEN_W + x)] == 63;
    }
    EXPECT_GE(shown, 9);  // a marker of ours may stand over one or two of theirs
}

TEST_F(TacticsEditorTest, TheListScrollsARowAndADoubleClickLoads) {
    start_game(1);
    list_formation_files(0);
    ASSERT_GT(formation_files.count, 10);
    const std::string second(text_of(formation_files.entries[1].name));
    ASSERT_NE(text_of(own_club().formation_name), second);
    // The down arrow, then the first row shown (the second file) twice.
    run(LOAD + click_at(446, 304) + "wait 20\n" + click_at(300, 152) + "wait 5\nclick left\nwait 50\n" + LEAVE);
    EXPECT_EQ(text_of(formation_buffer.name), second);
}

TEST_F(TacticsEditorTest, ItsMessageBoxAndAreYouSureStandOverTheEditor) {
    start_game(1);
    // The penalty on show; "Move" refuses it, then "New" asks.
    run(click_at(221, 363) + "wait 20\nsnapshot board.png\n" + MOVE_TAB + "snapshot refused.png\n" + CLOSE_MESSAGE +
        click_at(374, 361) + "wait 30\nsnapshot sure.png\nkey n\nwait 20\n" + LEAVE);
    const PalettePicture board = snapshot("board.png");
    ASSERT_EQ(board.pixels.size(), static_cast<std::size_t>(SCREEN_BYTES));
    const uint8_t* shade = shade_table();
    // Inside each box, all but its text (and the pointer) is the editor darkened.
    const auto over_the_editor = [&](const char* name, int x1, int y1, int x2, int y2) {
        const PalettePicture shot = snapshot(name);
        if (shot.pixels.size() != static_cast<std::size_t>(SCREEN_BYTES)) return 0.0;
        long same = 0, all = 0;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) {
                const std::size_t at = static_cast<std::size_t>(y * SCREEN_W + x);
                ++all;
                same += shot.pixels[at] == shade[board.pixels[at]];
            }
        return static_cast<double>(same) / static_cast<double>(all);
    };
    EXPECT_GT(over_the_editor("refused.png", 121, 201, 519, 279), 0.9);
    EXPECT_GT(over_the_editor("sure.png", 221, 211, 418, 236), 0.9);
}

TEST_F(TacticsEditorTest, ThePromptBesideThePointerNeverCoversTheTabs) {
    start_game(1);
    // "Select Men Involved" is pending from the moment "Move" is pressed;
    // the pointer on the tab row, then on the board.
    TextLog log;
    run(MOVE_TAB + "snapshot on-tab.png\nmove 300 60\nwait 20\nsnapshot on-edge.png\nmove 200 300\nwait 20\n" +
        "snapshot away.png\n" + LEAVE + ASK_EXIT);
    EXPECT_TRUE(log.has_exact("Select Men Involved")) << log.all();
    const PalettePicture away = snapshot("away.png");
    ASSERT_EQ(away.pixels.size(), static_cast<std::size_t>(SCREEN_BYTES));
    for (const auto& [name, px, py] : {std::tuple{"on-tab.png", 263, 66}, std::tuple{"on-edge.png", 300, 60}}) {
        const PalettePicture shot = snapshot(name);
        ASSERT_EQ(shot.pixels.size(), static_cast<std::size_t>(SCREEN_BYTES)) << name;
        long differ = 0;
        for (int y = 57; y <= 78; ++y)
            for (int x = 14; x <= 415; ++x) {
                if (x >= px - 2 && x <= px + 18 && y >= py - 2 && y <= py + 18) continue;  // the pointer
                const std::size_t at = static_cast<std::size_t>(y * SCREEN_W + x);
                differ += shot.pixels[at] != away.pixels[at];
            }
        EXPECT_EQ(differ, 0) << name;
    }
}

TEST_F(TacticsEditorTest, ALoadThatWouldDropAChangeAsksFirstAndOnlyOnce) {
    const std::string changed_move = MOVE_TAB + list_row(2) + "click right\nwait 20\n";
    const std::string changed_formation = list_row(3) + click_at(100, 150) + "wait 20\n";
    const std::string formation_tab = click_at(210, 125) + "wait 20\n";
    struct Case {
        const char* what;
        std::string before_load, in_dialog;
        const char* question;
        bool loads_formation;
        const char* loaded;
    };
    const Case cases[] = {
        {"a formation from a changed move", changed_move, formation_tab + typed("4 4 2"),
         "Move not saved. Save Changes?", true, "4 4 2"},
        {"a move over a changed move", changed_move, typed("One Two"), "Move not saved. Save Changes?", false,
         "One Two"},
        {"a formation over a changed formation", changed_formation, typed("4 4 2"),
         "Formation not saved. Save Changes?", true, "4 4 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start_game(1);
        TextLog log;
        // "Exit" drops the change, and nothing is asked again on leaving.
        run(c.before_load + LOAD + c.in_dialog + DIALOG_MAIN + ASK_EXIT + LEAVE + ASK_EXIT);
        EXPECT_EQ(log.count_exact(c.question), 1) << log.all();
        EXPECT_EQ(text_of(c.loads_formation ? formation_buffer.name : move_buffer.name), c.loaded);
        TearDown();
    }
}

TEST_F(TacticsEditorTest, AChangedMoveLeftForAFormationIsSavedAsItStood) {
    start_game(1);
    const std::string club_shape(text_of(own_club().formation_name));
    // A formation other than the one the move is built on.
    const std::string other = club_shape == "4 4 2" ? "5 3 2" : "4 4 2";
    run(MOVE_TAB + list_row(2) + "click right\nwait 20\n" + LOAD + click_at(210, 125) + "wait 20\n" + typed(other) +
        DIALOG_MAIN + ASK_SAVE_AS + typed("Kept Move") + DIALOG_MAIN + LEAVE);
    TacticMove saved{};
    std::ifstream(root_ / "vlme0020.mov", std::ios::binary).read(reinterpret_cast<char*>(&saved), sizeof saved);
    ASSERT_EQ(text_of(saved.name), "Kept Move");
    EXPECT_EQ(saved.involved[2], 1);
    EXPECT_EQ(saved.step_count, 1);
    // Built on the formation it was made with, not the one loaded after.
    EXPECT_EQ(text_of(saved.formation_name), club_shape);
    EXPECT_EQ(text_of(formation_buffer.name), other);
}

TEST_F(TacticsEditorTest, InMoveModeASetPieceIconChoosesWhereTheNextNewStarts) {
    start_game(1);
    // A kick-off move on show; the goal-kick icon, then "New" and Yes; the
    // third man taken in and the move saved.
    run(MOVE_TAB + click_at(153, 363) + "wait 20\n" + click_at(374, 361) + "wait 30\nkey y\nwait 20\n" + list_row(2) +
        "click right\nwait 20\n" + SAVE_AS + typed("From Goal Kick") + DIALOG_MAIN + LEAVE);
    TacticMove saved{};
    std::ifstream(root_ / "vlme0020.mov", std::ios::binary).read(reinterpret_cast<char*>(&saved), sizeof saved);
    ASSERT_EQ(text_of(saved.name), "From Goal Kick");
    EXPECT_EQ(saved.steps[0].position_set, SET_TAKING_GOAL_KICK);
    EXPECT_EQ(saved.steps[0].ball_holder, 0);  // the goalkeeper takes a goal kick
    EXPECT_EQ(saved.involved[2], 1);
}

// The club's own formation as its file holds it.
Formation club_formation(const Club& club) {
    list_formation_files(0);
    formation_files.current = TacticsFileHeader{};
    set_text(formation_files.current.name, text_of(club.formation_name));
    Formation f{};
    if (set_formation_slot_name() == 1) read_formation_file(f);
    return f;
}

TEST_F(TacticsEditorTest, AManPressedMovedAndReleasedIsPutDownWhereHeWasLetGo) {
    start_game(1);
    const Formation before = club_formation(own_club());
    ASSERT_EQ(before.defenders + before.midfielders + before.attackers, TEAM_PLAYERS - 1);
    const BoardPosition second = before.sets[SET_KICKING_OFF].position[1];
    // Held down from where he is pressed to where he is let go.
    const auto drag = [](int x1, int y1, int x2, int y2) {
        return "move " + std::to_string(x1) + " " + std::to_string(y1) + "\npress left\nwait 5\nmove " +
               std::to_string((x1 + x2) / 2) + " " + std::to_string((y1 + y2) / 2) + "\nwait 5\nmove " +
               std::to_string(x2) + " " + std::to_string(y2) + "\nwait 5\nrelease left\nwait 10\n";
    };
    // The second man from his marker, the fourth from his row of the list;
    // then "Names", which must not put either back, and the save on leaving.
    run(drag(14 + second.x, 82 + second.y, 14 + 150, 82 + 200) + drag(480, 82 + 22 * 3 + 11, 14 + 120, 82 + 60) +
        click_at(470, 343) + "wait 20\n" + LEAVE + ASK_SAVE_AS + typed("Dragged") + DIALOG_MAIN);
    Formation saved{};
    std::ifstream(root_ / "vlme0020.for", std::ios::binary).read(reinterpret_cast<char*>(&saved), sizeof saved);
    ASSERT_EQ(text_of(saved.name), "Dragged");
    const PositionSet& kick_off = saved.sets[SET_KICKING_OFF];
    EXPECT_EQ(kick_off.position[1].x, 150);
    EXPECT_EQ(kick_off.position[1].y, 200);
    EXPECT_EQ(kick_off.position[3].x, 120);
    EXPECT_EQ(kick_off.position[3].y, 60);
    EXPECT_EQ(kick_off.position[2].x, before.sets[SET_KICKING_OFF].position[2].x);
}

TEST_F(TacticsEditorTest, ASetPiecesNewManDraggedOntoTheBoardIsPlacedWhereHeIsLetGo) {
    start_game(1);
    // A top corner taken by the sixth; the ninth pressed on his row, held
    // onto the board and let go, then the choice of men ended.
    run(click_at(85, 363) + "wait 20\n" + click_at(363, 66) + "wait 30\n" + list_row(5) + "move 480 259\npress left\n" +
        "wait 5\nmove 400 220\nwait 5\nmove 364 197\nwait 5\nrelease left\nwait 10\nclick right\nwait 20\n" + LEAVE +
        ASK_SAVE_AS + typed("Dragged Corner") + DIALOG_MAIN);
    TacticMove saved{};
    std::ifstream(root_ / "vlme0020.set", std::ios::binary).read(reinterpret_cast<char*>(&saved), sizeof saved);
    ASSERT_EQ(text_of(saved.name), "Dragged Corner");
    EXPECT_EQ(saved.involved[8], 1);
    EXPECT_EQ(saved.steps[0].x[8], 350);
    EXPECT_EQ(saved.steps[0].y[8], 115);
    EXPECT_EQ(saved.step_count, 1);
}

// Writes a record under a user number, byte for byte.
template <class Record>
void write_record_file(const std::filesystem::path& path, const Record& record) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(&record), sizeof record);
}

TEST_F(TacticsEditorTest, AListedFileThatFailsItsCheckIsSaidAndLeavesTheEditorAsItWas) {
    start_game(1);
    // Listed under their names, but a formation of eleven outfield men and a
    // move of more steps than a move can have.
    Formation shape{};
    set_text(shape.name, "Broken Shape");
    shape.file_number = 20;
    shape.defenders = 5;
    shape.midfielders = 4;
    shape.attackers = 2;
    write_record_file(root_ / "vlme0020.for", shape);
    TacticMove move{};
    set_text(move.name, "Broken Move");
    move.file_number = 20;
    move.step_count = MOVE_STEPS_MAX + 1;
    write_record_file(root_ / "vlme0020.mov", move);
    list_formation_files(0);
    formation_files.current = TacticsFileHeader{};
    set_text(formation_files.current.name, text_of(own_club().formation_name));
    ASSERT_EQ(set_formation_slot_name(), 1);
    Formation club_shape{};
    ASSERT_EQ(read_formation_file(club_shape), 1);

    TextLog log;
    std::string clear;
    for (int k = 0; k < 12; ++k) clear += "key backspace\nwait 2\n";
    run(LOAD + typed("Broken Shape") + DIALOG_MAIN + CLOSE_MESSAGE + clear + click_at(320, 125) + "wait 20\n" +
        typed("Broken Move") + DIALOG_MAIN + CLOSE_MESSAGE + DIALOG_CANCEL + LEAVE);
    EXPECT_EQ(log.count_exact("That file could not be read"), 2) << log.all();
    // The dialog stayed open after each: drawn again, then closed by Cancel.
    EXPECT_GE(log.count_exact("Load Tactics To Edit"), 3);
    EXPECT_EQ(std::memcmp(&formation_buffer, &club_shape, sizeof club_shape), 0);
    EXPECT_EQ(text_of(move_buffer.name), "Untitled");
    EXPECT_EQ(move_buffer.step_count, 0);
    // Back on the board as it was: the kick-off of "Attack Posn", no move.
    EXPECT_FALSE(log.has_exact("Move Name: "));
    ASSERT_FALSE(log.drawn.empty());
    long last_caption = -1, last_message = -1;
    for (std::size_t k = 0; k < log.drawn.size(); ++k) {
        if (log.drawn[k].text == "Positions When Kicking Off") last_caption = static_cast<long>(k);
        if (log.drawn[k].text == "That file could not be read") last_message = static_cast<long>(k);
    }
    EXPECT_GT(last_caption, last_message);
}

TEST_F(TacticsEditorTest, SwitchingTheFormationTabWithTrailsOnDrawsTheOldSetsTrail) {
    start_game(1);
    // Area 5 of "Attack Posn", Trails on, then "Defend Posn": every man's
    // line runs from his attacking place to his defending one.
    run("move 164 202\nclick right\nwait 20\n" + click_at(580, 343) + "wait 20\n" + click_at(163, 66) +
        "wait 30\nmove 630 470\nwait 20\nsnapshot trail.png\n" + LEAVE);
    const PalettePicture shot = snapshot("trail.png");
    ASSERT_EQ(shot.pixels.size(), static_cast<std::size_t>(SCREEN_BYTES));
    long trail = 0;
    for (int y = 82; y <= 82 + BOARD_WIDTH; ++y)
        for (int x = 14; x <= 14 + BOARD_LENGTH; ++x)
            trail += shot.pixels[static_cast<std::size_t>(y * SCREEN_W + x)] == 57;
    EXPECT_GT(trail, 40);
}

}  // namespace
}  // namespace vlm2::test
