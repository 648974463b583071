// The screens the team talk opens, as a manager uses them: Select Formation
// (a row and OK, a double click, Cancel), Select Move (a move twice, a sixth
// move, Remove, no files at all) and Individual Tactics (man to man only for
// defenders, a marker's target).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/fixed_text.h"
#include "setup/tactics_files.h"
#include "squad/squad_fixture.h"
#include "squad/team_talk.h"
#include "support/text_log.h"

namespace vlm2::test {
namespace {

std::string to_team_talk() {
    return "wait 200\ndown lctrl\nwait 5\nkey f2\nwait 30\nup lctrl\nwait 200\n" + click_at(230, 210) + "wait 200\n";
}

// Select Formation: the list's row k, OK and Cancel.
std::string formation_row(int k) { return click_at(300, 140 + 17 * k + 8) + "wait 30\n"; }
const std::string FORMATION_OK = click_at(240, 350) + "wait 50\n";
const std::string FORMATION_CANCEL = click_at(400, 350) + "wait 50\n";
// Select Move: an available row, Select, a selected row, Remove, OK.
std::string available_row(int k) { return click_at(180, 140 + 17 * k + 8) + "wait 100\n"; }
std::string selected_row(int k) { return click_at(450, 140 + 17 * k + 8) + "wait 30\n"; }
const std::string SELECT = click_at(130, 340) + "wait 100\n";
const std::string REMOVE = click_at(390, 340) + "wait 50\n";
const std::string MOVES_OK = click_at(240, 386) + "wait 50\n";
// Individual Tactics: a player's row and an instruction button.
std::string player_row(int slot) { return click_at(200, 120 + 24 * slot + 5) + "wait 30\n"; }
std::string instruction(int k) { return click_at(425, 120 + 28 * k + 10) + "wait 30\n"; }
std::string target(int t) {
    return click_at(336 + 36 * ((t - 1) % 5) + 17, 300 + 28 * ((t - 1) / 5) + 10) + "wait 30\n";
}

class TacticsScreensTest : public SquadScreenTest {
protected:
    void run(const std::string& script) {
        add_script(to_team_talk() + script + "key x\nwait 100\n");
        run_desk_until_end();
    }
    // The row of the formation list whose name differs from the club's.
    int other_formation() {
        list_formation_files(0);
        for (int k = 0; k < std::min(formation_files.count, 10); ++k)
            if (text_of(formation_files.entries[k].name) != text_of(own_club().formation_name)) return k;
        return -1;
    }
};

TEST_F(TacticsScreensTest, SelectFormationsOkWritesNameCopyAndLines) {
    start_game(1);
    const int k = other_formation();
    ASSERT_GE(k, 0);
    const TacticsFileHeader chosen = formation_files.entries[k];
    Formation want{};
    formation_files.current = chosen;
    set_formation_slot_name();
    ASSERT_EQ(read_formation_file(want), 1);
    const std::string before(text_of(own_club().formation_name));

    // Cancel keeps everything; then the row and OK.
    run(click_at(522, 142) + "wait 100\n" + formation_row(k) + FORMATION_CANCEL);
    EXPECT_EQ(text_of(own_club().formation_name), before);
    desk_state() = DeskState{};
    run(click_at(522, 142) + "wait 100\n" + formation_row(k) + FORMATION_OK);
    const Club& club = own_club();
    EXPECT_EQ(text_of(club.formation_name), text_of(chosen.name));
    EXPECT_EQ(text_of(current_slot().formation.name), text_of(chosen.name));
    EXPECT_EQ(current_slot().formation.sets[SET_KICKING_OFF].position[5].x, want.sets[SET_KICKING_OFF].position[5].x);
    EXPECT_EQ(club.defenders, want.defenders);
    EXPECT_EQ(club.midfielders, want.midfielders);
    EXPECT_EQ(club.attackers, want.attackers);
}

TEST_F(TacticsScreensTest, ADoubleClickOnARowActsAsOk) {
    start_game(1);
    const int k = other_formation();
    ASSERT_GE(k, 0);
    const std::string name(text_of(formation_files.entries[k].name));
    run(click_at(522, 142) + "wait 100\n" + click_at(300, 140 + 17 * k + 8) + "wait 5\nclick left\nwait 50\n");
    EXPECT_EQ(text_of(own_club().formation_name), name);
}

TEST_F(TacticsScreensTest, MovesRefusedTwiceAndBeyondFiveAndRemoveMovesTheRestUp) {
    start_game(1);
    list_move_files();
    ASSERT_GE(move_files.count, 6);
    ManagerSlot& slot = current_slot();
    for (auto& m : slot.moves) set_text(m, "");
    std::string s = click_at(522, 252) + "wait 100\n";
    s += available_row(0) + SELECT + available_row(0) + SELECT + "key enter\nwait 50\n";
    for (int k = 1; k < 5; ++k) s += available_row(k) + SELECT;
    s += available_row(5) + SELECT + "key enter\nwait 50\n";
    // The second name out: the later ones move up; OK writes them.
    s += selected_row(1) + REMOVE + MOVES_OK;
    TextLog log;
    run(s);
    EXPECT_EQ(log.count_exact("You have selected that move already."), 1);
    EXPECT_EQ(log.count_exact("You have selected 5 moves already."), 1);
    const std::string want[5] = {
        std::string(text_of(move_files.entries[0].name)), std::string(text_of(move_files.entries[2].name)),
        std::string(text_of(move_files.entries[3].name)), std::string(text_of(move_files.entries[4].name)), ""};
    for (int k = 0; k < 5; ++k) EXPECT_EQ(text_of(slot.moves[k]), want[k]) << k;
}

TEST_F(TacticsScreensTest, NoFilesOfAKindIsSaidAtOnce) {
    start_game(1);
    for (const auto& entry : std::filesystem::directory_iterator(root_))
        if (entry.path().extension() == ".set" || entry.path().extension() == ".SET")
            std::filesystem::rename(entry.path(), entry.path().string() + ".away");
    TextLog log;
    run(click_at(522, 362) + "wait 100\nkey enter\nwait 50\n");
    for (const auto& entry : std::filesystem::directory_iterator(root_))
        if (entry.path().extension() == ".away")
            std::filesystem::rename(entry.path(), entry.path().parent_path() / entry.path().stem());
    EXPECT_TRUE(log.has_exact("You have no set pieces to select.")) << log.all();
}

TEST_F(TacticsScreensTest, ManToManOnlyForDefendersAndAMarkerGetsATarget) {
    start_game(1);
    ManagerSlot& slot = current_slot();
    const int defenders = slot.formation.defenders;
    ASSERT_GE(defenders, 2);
    ASSERT_LT(defenders + 1, 11);
    std::fill(std::begin(slot.individual_instructions), std::end(slot.individual_instructions), 0);
    std::fill(std::begin(slot.marking_targets), std::end(slot.marking_targets), 0);
    // A midfielder left holding man to man is put back to Normal when shown.
    slot.individual_instructions[defenders + 1] = 5;
    std::string s = click_at(328, 296) + "wait 100\n";
    s += player_row(1) + instruction(5);                               // a defender marks: target 1
    s += player_row(2) + instruction(5) + target(4);                   // another marks the opponents' slot 4
    s += player_row(defenders + 1) + instruction(5) + instruction(2);  // a midfielder: only Back takes
    s += player_row(0) + instruction(1);                               // the goalkeeper stays Normal
    s += "key esc\nwait 50\n";
    run(s);
    EXPECT_EQ(slot.individual_instructions[1], 5);
    EXPECT_EQ(slot.marking_targets[1], 1);
    EXPECT_EQ(slot.individual_instructions[2], 5);
    EXPECT_EQ(slot.marking_targets[2], 4);
    EXPECT_EQ(slot.individual_instructions[defenders + 1], 2);
    EXPECT_EQ(slot.individual_instructions[0], 0);
}

}  // namespace
}  // namespace vlm2::test
