// The input poll: the key codes of the key table as the keyboard gives
// them, the mouse events and their order, F9 and F10 in a running game, the
// waits, and the hot-spot tables.
#include "shell/dos/input.h"

#include <string>
#include <vector>

#include "records/club_records.h"
#include "records/manager_slot.h"
#include "shell/dos/pointer.h"
#include "shell/dos/sound.h"
#include "shell_fixture.h"
#include "support/test_world.h"

namespace vlm2::test {
namespace {

class InputTest : public ShellTest {
protected:
    // Tests set in_game and cheat_mode directly, and both are globals. They go back to their
    // resting values before the base class takes the host down, so the next test starts outside a
    // game.
    void TearDown() override {
        in_game = false;
        cheat_mode = 0;
        ShellTest::TearDown();
    }
    platform::HeadlessHost& begin(const std::string& script) {
        platform::HeadlessHost& host = start({.script = script});
        EXPECT_EQ(start_up(), 0);
        return host;
    }
    // The next event that is not "nothing", within a bounded number of polls.
    static int32_t next_event() {
        // The bound of 400 polls turns an event that does not come into a 0 and a failed
        // expectation instead of an endless loop.
        for (int i = 0; i < 400; ++i)
            if (const int32_t code = poll_input(); code != 0) return code;
        return 0;
    }
};

TEST_F(InputTest, KeysGiveTheirCodes) {
    struct Case {
        const char* key;
        // A code of 0 stands for a key that the poll does not report.
        int32_t code;
    };
    const std::vector<Case> cases = {
        {"a", 65},         {"shift+a", 65},    {"alt+a", 65},      {"ctrl+a", 65},    {"z", 90},
        {"q", 81},         {"m", 77},          {"1", 49},          {"shift+1", 49},   {"0", 48},
        {"kp7", 2007},     {"space", 32},      {"apostrophe", 39}, {"comma", 44},     {"period", 46},
        {"slash", 47},     {"semicolon", 59},  {"minus", 3000},    {"equals", 3001},  {"kp-minus", 3000},
        {"kp-plus", 3001}, {"lbracket", 5000}, {"rbracket", 5001}, {"backspace", 8},  {"tab", 9},
        {"enter", 13},     {"kp-enter", 13},   {"kp-slash", 13},   {"esc", 27},       {"f1", 1000},
        {"f9", 1008},      {"f10", 1009},      {"f11", 1010},      {"f12", 1011},     {"alt+f1", 1500},
        {"ctrl+f1", 1500}, {"alt+f10", 1509},  {"ctrl+f10", 1509}, {"alt+f11", 1510}, {"ctrl+f12", 1511},
        {"up", 2000},      {"right", 2001},    {"down", 2002},     {"left", 2003},    {"pgup", 2004},
        {"pgdn", 2005},    {"end", 2006},      {"home", 2007},     {"kp5", 2008},     {"kp8", 2000},
        {"insert", 0},     {"delete", 0},      {"shift+f1", 0},    {"grave", 0},      {"backslash", 0},
    };
    std::string script = "wait 20\n";
    for (const Case& c : cases) script += std::string("key ") + c.key + "\nwait 2\nkey x\nwait 2\n";
    begin(script);
    // The script was built from the same list in the same order, so this loop and the script stay
    // in step only while each case reads exactly the events it wrote.
    for (const Case& c : cases) {
        // Each key is followed by X, so a key without a code shows as X coming next.
        const int32_t got = next_event();
        // For a key without a code the X that follows it has just been read, so the case ends
        // here. Reading once more would take the next case's key.
        if (c.code == 0) {
            EXPECT_EQ(got, 'X') << c.key;
            continue;
        }
        EXPECT_EQ(got, c.code) << c.key;
        EXPECT_EQ(next_event(), 'X') << "after " << c.key;
    }
}

TEST_F(InputTest, KeypadDigitsWithNumLockAreDigits) {
    // With Num Lock on, kp7 gives the digit. In the table above, without it, the same key gives
    // 2007, the code of Home.
    begin("wait 20\nkey numlock\nkey kp7\n");
    EXPECT_EQ(next_event(), '7');
}

TEST_F(InputTest, MouseEventsComeBeforeWaitingKeys) {
    begin("wait 20\nkey q\nmove 50 60\nclick left\nwait 5\nclick right\n");
    // Let every event arrive before the first poll that looks.
    for (int i = 0; i < 30; ++i) platform::dos_time_hundredths();
    EXPECT_EQ(poll_input(), INPUT_LEFT_PRESS);
    EXPECT_EQ(pointer_state().x, 50);
    EXPECT_EQ(pointer_state().y, 60);
    // The script releases the left button before it presses the right one, yet the press is
    // reported first: waiting presses go ahead of waiting releases.
    EXPECT_EQ(poll_input(), INPUT_RIGHT_PRESS);
    EXPECT_EQ(poll_input(), INPUT_LEFT_RELEASE);
    EXPECT_EQ(poll_input(), 'Q');
    // The right button was released too, but that gives no event, so nothing is left after Q.
    EXPECT_EQ(poll_input(), 0);
}

TEST_F(InputTest, ModifiersAreKept) {
    begin("wait 20\ndown lshift\nkey left\nwait 50\nup lshift\ndown lalt\nkey f2\nwait 50\nup lalt\n");
    // Shift does not change the code of a cursor key; it can be told only from input_modifiers.
    // The script holds it down for 50 more after the key, so it is still down when it is read.
    EXPECT_EQ(next_event(), KEY_LEFT);
    EXPECT_TRUE(input_modifiers().shift);
    // Alt does change the code of a function key: F1 with Alt is 1500, so F2 is 1501.
    EXPECT_EQ(next_event(), 1501);
    EXPECT_TRUE(input_modifiers().alt);
    EXPECT_FALSE(input_modifiers().ctrl);
}

TEST_F(InputTest, WaitForInputIgnoresALeftoverRelease) {
    begin("wait 20\npress left\nwait 1\nrelease left\nwait 30\nkey y\n");
    // The press is due at 20 and the release at 21, so 21 clock readings put both behind the start
    // of the wait. If the release counted as input, the call would return its code and not the
    // later Y.
    for (int i = 0; i < 21; ++i) platform::dos_time_hundredths();
    EXPECT_EQ(wait_for_input(), 'Y');
}

TEST_F(InputTest, WaitForInputTimeoutGivesUp) {
    begin("");
    const int32_t t0 = platform::dos_time_hundredths();
    // The script is empty, so time alone can end this wait. The limits of 100 and 400 are wide on
    // purpose: they show that the call waits and then gives up, not how exact it is.
    EXPECT_EQ(wait_for_input_timeout(200), 0);
    const int32_t waited = platform::dos_time_hundredths() - t0;
    EXPECT_GE(waited, 100);
    EXPECT_LT(waited, 400);
}

TEST_F(InputTest, F9AndF10WorkOnlyInAGame) {
    std::string script = "wait 20\nkey f9\nkey f10\n";
    // Five more presses of F10, one for each State in the loop below; the two counts must agree.
    for (int i = 0; i < 5; ++i) script += "wait 2\nkey f10\n";
    script += "wait 2\nkey f9\n";
    begin(script);
    EXPECT_EQ(next_event(), KEY_F9);
    EXPECT_EQ(next_event(), KEY_F10);
    // Outside a game both keys return their codes and leave the three sound switches on.
    EXPECT_EQ(speech_on, 1);
    EXPECT_EQ(music_on, 1);
    EXPECT_EQ(effects_on, 1);

    // Set between the second and the third F10, so the same keys now work the switches as well.
    in_game = true;
    // Music has to be playing for music_file_open to follow the switch in the loop.
    start_music(0);
    struct State {
        uint8_t music, effects;
    };
    // Music only, effects only, neither, both again, music only.
    for (const State s : {State{1, 0}, State{0, 1}, State{0, 0}, State{1, 1}, State{1, 0}}) {
        EXPECT_EQ(next_event(), KEY_F10);
        EXPECT_EQ(music_on, s.music);
        EXPECT_EQ(effects_on, s.effects);
        // Switching the music off closes its file and switching it on opens it again, so the
        // file's state must match the switch after each press.
        EXPECT_EQ(sound_status().music_file_open, s.music == 1);
    }
    EXPECT_EQ(next_event(), KEY_F9);
    EXPECT_EQ(speech_on, 0);
}

TEST_F(InputTest, CheatKeyGivesAPointOnlyInAGame) {
    build_test_world();
    begin("wait 20\nkey p\nwait 2\nkey p\nwait 2\nkey p\n");
    current_slot().club = 5;
    // From 254 the first press that counts reaches 255, and the second one tries the upper limit.
    clubs[5].league_points = 254;
    cheat_mode = 1;
    EXPECT_EQ(next_event(), 'P');
    // Cheat mode alone is not enough: without in_game the key returns its code and the points
    // stay.
    EXPECT_EQ(clubs[5].league_points, 254);
    in_game = true;
    EXPECT_EQ(next_event(), 'P');
    EXPECT_EQ(clubs[5].league_points, 255);
    EXPECT_EQ(next_event(), 'P');
    EXPECT_EQ(clubs[5].league_points, 255) << "the count must not wrap";
}

TEST_F(InputTest, HotspotTables) {
    start();
    // A row holds the left, top, right and bottom edges, the number to return and the hot key. The
    // third row covers the whole 640 by 480 screen and catches what the first two miss, so it must
    // come after them. A left edge of -1 ends the table.
    const HotspotButton table[] = {{234, 200, 407, 223, 1, 'C'},
                                   {234, 230, 407, 253, 2, 'r'},
                                   {0, 0, 639, 479, 9, NO_HOT_KEY},
                                   {-1, 0, 0, 0, 0, 0}};
    EXPECT_EQ(hit_hotspots(234, 200, table), 1);
    // The edges belong to the button: 407, 253 is the last pixel of button 2, and 408 already
    // falls through to 9.
    EXPECT_EQ(hit_hotspots(407, 253, table), 2);
    EXPECT_EQ(hit_hotspots(408, 253, table), 9);
    EXPECT_EQ(hit_hotspots(639, 479, table), 9);
    EXPECT_EQ(hit_hotspots(640, 479, table), -1);
    // Letter case is ignored both ways: c finds the C of the table, and R finds its r.
    EXPECT_EQ(find_button_by_key('c', table), 1);
    EXPECT_EQ(find_button_by_key('R', table), 2);
    // A button found by its key also moves the pointer to one pixel inside its top left corner,
    // 234 + 1 and 230 + 1. That is why hit_button_table, which is given no position, then finds
    // button 2.
    EXPECT_EQ(pointer_state().x, 235);
    EXPECT_EQ(pointer_state().y, 231);
    EXPECT_EQ(hit_button_table(table), 2);
    EXPECT_EQ(find_button_by_key('Q', table), -1);
    // The end row carries a hot key here to show that the end is recognised before the key is
    // compared.
    const HotspotButton empty[] = {{-1, 0, 0, 0, 0, 'C'}};
    EXPECT_EQ(hit_hotspots(0, 0, empty), -1);
    EXPECT_EQ(find_button_by_key('C', empty), -1);
    // A rectangle with equal edges still holds its one pixel.
    EXPECT_TRUE(point_in_rect(5, 5, 5, 5, 5, 5));
    EXPECT_FALSE(point_in_rect(6, 5, 5, 5, 5, 5));
}

}  // namespace
}  // namespace vlm2::test
