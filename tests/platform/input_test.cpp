// Scripted mouse and keyboard input read back through the mouse driver and
// the BIOS keyboard services, with the counters and codes the game relies on.
#include <string>
#include <vector>

#include "platform/bios.h"
#include "platform/dos.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform_fixture.h"

namespace vlm2::platform::test {
namespace {

// Drives a headless host with scripted or direct input and checks what the program reads through
// the mouse driver and the BIOS keyboard. Most tests start a host with a script, move virtual time
// on with tick() so that due events are delivered, then compare counters, flags or key words.
// Mouse tests with exact positions call init_mouse() first, because the expected numbers are
// worked from its start at 320, 240 and its ratio. Reads change state: mouse counters clear and
// key words leave the buffer, so the order of the expectations matters. The translation test needs
// no host.
class InputTest : public PlatformTest {
protected:
    // The game's mouse set-up at start.
    void init_mouse() {
        // An ASSERT that fails here leaves only this function, not the test that called it.
        RealModeRegisters r{};
        r.eax = 0;
        ASSERT_TRUE(mouse_interrupt(r));
        ASSERT_EQ(r.eax & 0xFFFF, MOUSE_INSTALLED);
        mouse_set_horizontal_range(0, 639);
        mouse_set_vertical_range(0, 479);
        mouse_set_position(320, 240);
        mouse_set_mickey_ratio(16, 16);
        mouse_set_double_speed_threshold(100);
    }
    // Moves virtual time on by reading the clock, as every poll does.
    static void tick(int reads = 1) {
        // One read stands for a hundredth of a second, the unit of "wait" in scripts, so "wait 10"
        // is passed by ten reads.
        for (int i = 0; i < reads; ++i) dos_time_hundredths();
    }
};

// The script runs in three steps: the first move and click at once, the two presses after "wait
// 10", the releases after "wait 5". Each tick() call below brings in one step, and what it changed
// is read before the next.
TEST_F(InputTest, ScriptedMovesAndClicksComeBackAsMickeysAndCounters) {
    HeadlessHost& host = start(HeadlessConfig{.script = "move 400 300\n"
                                                        "click left\n"
                                                        "wait 10\n"
                                                        "move 390 280\n"
                                                        "press right\n"
                                                        "press left\n"
                                                        "wait 5\n"
                                                        "release left\n"
                                                        "release right\n"});
    init_mouse();
    tick();
    // The host pointer starts at 320, 240 from init_mouse(), so the move to 400, 300 is 80 and 60
    // mickeys.
    const MouseMotion m1 = mouse_read_motion();
    EXPECT_EQ(m1.dx, 80);  // one mickey a pixel
    EXPECT_EQ(m1.dy, 60);
    EXPECT_EQ(mouse_read_motion().dx, 0);  // the counters start again after a read
    // Kept in a variable because the read clears the count, while the position of the press is
    // still checked further down.
    const MouseCount press = mouse_button_presses(MOUSE_LEFT);
    EXPECT_EQ(press.count, 1);
    EXPECT_EQ(mouse_button_presses(MOUSE_LEFT).count, 0);
    EXPECT_EQ(mouse_button_releases(MOUSE_LEFT).count, 1);
    // Ratio 16 mickeys per 8 pixels: the driver's own position moves half as far.
    EXPECT_EQ(press.x, 360);
    EXPECT_EQ(press.y, 270);

    tick(10);
    const MouseMotion m2 = mouse_read_motion();
    // Counted from the last scripted point, not from the driver's position: 390 - 400 and 280 -
    // 300.
    EXPECT_EQ(m2.dx, -10);
    EXPECT_EQ(m2.dy, -20);
    EXPECT_EQ(mouse_button_presses(MOUSE_RIGHT).count, 1);
    EXPECT_EQ(mouse_button_presses(MOUSE_LEFT).count, 1);
    // Left is bit 0 and right is bit 1, so both together read 3.
    EXPECT_EQ(mouse_status().buttons, 3);  // both held
    // The click's release was already read above and the second one lies five hundredths ahead.
    EXPECT_EQ(mouse_button_releases(MOUSE_LEFT).count, 0);
    tick(5);
    EXPECT_EQ(mouse_button_releases(MOUSE_LEFT).count, 1);
    EXPECT_EQ(mouse_status().buttons, 0);
    EXPECT_EQ(host.events_left(), 0u);
}

// The first motion overshoots both edges by far. If the driver kept the excess instead of clamping
// at each move, the small motion after it would not show.
TEST_F(InputTest, DriverPositionStaysInItsRangeAndPresetsMoveTheHostPointer) {
    HeadlessHost& host = start(HeadlessConfig{.script = "motion 5000 -5000\nwait 1\nmotion -20 30\n"});
    init_mouse();
    EXPECT_EQ(host.pointer_x(), 320);
    tick();
    const MouseState far = mouse_status();
    EXPECT_EQ(far.x, 639);
    EXPECT_EQ(far.y, 0);
    tick();
    const MouseState back = mouse_status();
    // At two mickeys a pixel, -20 and 30 become -10 and 15: 639 - 10 and 0 + 15.
    EXPECT_EQ(back.x, 629);  // back from the edge at once
    EXPECT_EQ(back.y, 15);
    mouse_set_position(10, 20);
    EXPECT_EQ(host.pointer_x(), 10);
    EXPECT_EQ(host.pointer_y(), 20);
}

// Calls the driver as the game's interrupt 33h would, with the function number in AX. Only the low
// 16 bits of each register carry the answer, hence the masks and casts.
TEST_F(InputTest, MouseFunctionsByRegisters) {
    start(HeadlessConfig{.script = "motion 3 4\nclick right\n"});
    RealModeRegisters r{};
    r.eax = 0x0000;
    mouse_interrupt(r);
    EXPECT_EQ(r.ebx & 0xFFFF, 2);  // two buttons
    tick();
    r = {};
    // Function 0Bh reads the motion counters into CX and DX as signed words.
    r.eax = 0x000B;
    ASSERT_TRUE(mouse_interrupt(r));
    EXPECT_EQ(static_cast<std::int16_t>(r.ecx), 3);
    EXPECT_EQ(static_cast<std::int16_t>(r.edx), 4);
    r = {};
    r.eax = 0x0005;
    // BX picks the button going in, 1 for the right one, and holds the press count coming out.
    r.ebx = 1;
    ASSERT_TRUE(mouse_interrupt(r));
    EXPECT_EQ(r.ebx & 0xFFFF, 1);
    r = {};
    r.eax = 0x0042;
    // A function number the driver does not handle is reported by the return value.
    EXPECT_FALSE(mouse_interrupt(r));
}

// The high byte of a word is the scan code and the low byte the character: "a" is 1E and 61. Alt
// combinations and function keys have 0 as the character. The grey arrows carry E0 there, which
// tells "up" (48E0) from "kp8" (4800), while keypad Enter and slash carry E0 in the high byte.
struct KeyCase {
    const char* script_key;
    std::uint16_t bios_word;
};

TEST_F(InputTest, ScriptedKeysGiveTheBiosScanCodesAndAsciiValues) {
    const std::vector<KeyCase> cases = {
        {"a", 0x1E61},       {"q", 0x1071},        {"m", 0x326D},          {"shift+a", 0x1E41},  {"ctrl+a", 0x1E01},
        {"alt+a", 0x1E00},   {"1", 0x0231},        {"shift+1", 0x0221},    {"0", 0x0B30},        {"f1", 0x3B00},
        {"f10", 0x4400},     {"f11", 0x8500},      {"f12", 0x8600},        {"alt+f1", 0x6800},   {"ctrl+f1", 0x5E00},
        {"alt+f12", 0x8C00}, {"shift+f1", 0x5400}, {"enter", 0x1C0D},      {"kp-enter", 0xE00D}, {"kp-slash", 0xE02F},
        {"kp5", 0x4C00},     {"up", 0x48E0},       {"down", 0x50E0},       {"left", 0x4BE0},     {"right", 0x4DE0},
        {"kp8", 0x4800},     {"insert", 0x52E0},   {"delete", 0x53E0},     {"esc", 0x011B},      {"backspace", 0x0E08},
        {"tab", 0x0F09},     {"space", 0x3920},    {"minus", 0x0C2D},      {"equals", 0x0D3D},   {"kp-minus", 0x4A2D},
        {"kp-plus", 0x4E2B}, {"lbracket", 0x1A5B}, {"apostrophe", 0x2827}, {"slash", 0x352F},    {"pgdn", 0x51E0},
    };
    std::string script;
    // The wait after each key keeps the next one back, so the buffer can be checked for being
    // empty between keys.
    for (const KeyCase& c : cases) script += std::string("key ") + c.script_key + "\nwait 1\n";
    start(HeadlessConfig{.script = script});
    for (const KeyCase& c : cases) {
        std::uint16_t word = 0;
        // Three ticks at most, so a key that never arrives fails the test by name instead of
        // hanging it. The peek leaves the word in place for bios_read_key() below.
        for (int i = 0; i < 3 && !bios_key_available(&word); ++i) tick();
        ASSERT_TRUE(bios_key_available(&word)) << c.script_key;
        EXPECT_EQ(bios_read_key(), c.bios_word) << c.script_key;
        EXPECT_FALSE(bios_key_available()) << c.script_key;
    }
}

// Seven keys give five words, since the two lock keys only toggle state. Num Lock turns keypad 5
// from 4C00 into 4C35, and Caps Lock swaps the results of "a" and "shift+a".
TEST_F(InputTest, NumLockTurnsKeypadDigitsIntoAsciiDigitsAndCapsLockFlipsLetterCase) {
    start(HeadlessConfig{.script = "key numlock\nkey kp5\nkey kp0\nkey shift+kp5\nkey capslock\nkey a\nkey shift+a\n"});
    tick();
    EXPECT_TRUE(bios_shift_flags() & SHIFT_NUM_LOCK);
    EXPECT_EQ(bios_read_key(), 0x4C35);
    EXPECT_EQ(bios_read_key(), 0x5230);
    EXPECT_EQ(bios_read_key(), 0x4C00);  // Shift undoes Num Lock
    EXPECT_EQ(bios_read_key(), 0x1E41);
    EXPECT_EQ(bios_read_key(), 0x1E61);
    EXPECT_EQ(bios_read_key(), 0);  // the script has run out: no endless wait
}

TEST_F(InputTest, ShiftFlagsFollowHeldModifiers) {
    start(HeadlessConfig{.script = "down lalt\ndown rshift\nwait 2\nup lalt\nup rshift\ndown rctrl\n"});
    tick();
    // The mask keeps the four held-modifier bits and drops the lock states above them.
    EXPECT_EQ(bios_shift_flags() & 0x0F, SHIFT_ALT | SHIFT_RIGHT);
    // The extended word repeats the general bits in its low byte and tells left from right in its
    // high byte, so one held left Alt sets two bits.
    EXPECT_EQ(bios_extended_shift_flags() & 0x0F0F, SHIFT_LEFT_ALT | SHIFT_ALT | SHIFT_RIGHT);
    tick(2);
    EXPECT_EQ(bios_shift_flags() & 0x0F, SHIFT_CTRL);
    EXPECT_EQ(bios_extended_shift_flags() & 0x0F00, SHIFT_RIGHT_CTRL);
    RealModeRegisters r{};
    // Function 12h of the keyboard interrupt returns the same extended word in AX.
    r.eax = 0x1200;
    ASSERT_TRUE(bios_keyboard_interrupt(r));
    EXPECT_EQ(r.eax & 0xFFFF, bios_extended_shift_flags());
}

TEST_F(InputTest, TappedKeysAreReadWithTheirModifiersStillHeld) {
    // Everything falls due at once; each key must still be read with the
    // Shift it was typed under, and later keys come in the script's order.
    start(HeadlessConfig{.script = "type Pa U\nkey shift+left\nkey b\n"});
    struct Read {
        std::uint16_t word;
        // Whether left Shift must show as held just before the word is read.
        bool shift;
    };
    const Read expected[] = {{0x1950, true}, {0x1E61, false}, {0x3920, false},
                             {0x1655, true}, {0x4BE0, true},  {0x3062, false}};
    tick();
    for (const Read& r : expected) {
        for (int i = 0; i < 3 && !bios_key_available(); ++i) tick();
        // The flags are looked at before the read, while the key is still waiting, because that is
        // the moment its Shift has to be visible.
        EXPECT_EQ((bios_shift_flags() & SHIFT_LEFT) != 0, r.shift) << std::hex << r.word;
        EXPECT_EQ(bios_read_key(), r.word);
    }
    tick();
    EXPECT_EQ(bios_shift_flags() & SHIFT_LEFT, 0);
    EXPECT_EQ(bios_read_key(), 0);
}

// Shift of a tapped key stays down while the key waits unread, but only for a limited time. The
// words themselves are not affected: the first stays a capital A (1E41), and b comes out plain
// (3062), not as B.
TEST_F(InputTest, AModifierWhoseKeyIsNeverReadIsLetGoInTheEnd) {
    start(HeadlessConfig{.script = "key shift+a\nwait 1\nkey b\n"});
    tick();
    EXPECT_TRUE(bios_shift_flags() & SHIFT_LEFT);
    // A tick is 10,000 microseconds; the extra one covers the remainder the division drops.
    tick(static_cast<int>(TAP_MODIFIER_WAIT_US / 10'000) + 1);
    EXPECT_FALSE(bios_shift_flags() & SHIFT_LEFT);
    EXPECT_EQ(bios_read_key(), 0x1E41);
    EXPECT_EQ(bios_read_key(), 0x3062);
}

// A window host hands over what the player's keyboard layout typed with
// each key: the BIOS word keeps the physical key's scan code and takes the
// layout's character in code page 437.
TEST(TypedKeys, TheLayoutsCharacterWithThePhysicalScanCode) {
    constexpr std::uint8_t SHIFT = SHIFT_LEFT;
    struct Case {
        const char* what;
        const char* key;  // the physical key, by its name in input scripts
        std::uint8_t flags;
        char32_t character;  // what the layout typed; 0 for nothing
        std::uint16_t word;  // 0: no word
    };
    // The scan code comes from the physical key and the character from the layout: e-acute on key
    // "2" is 03 and 82, its place in code page 437. Characters outside that page give no word.
    // With Alt or Ctrl the layout is ignored, so Ctrl on key "q" gives 1011 on any layout. A
    // printing key without a character gives nothing, yet Enter, Esc and the function keys need
    // none.
    const Case cases[] = {
        {"AZERTY digit row", "1", 0, U'&', 0x0226},
        {"AZERTY Shift+digit row", "1", SHIFT, U'1', 0x0231},
        {"AZERTY e-acute key", "2", 0, U'\u00E9', 0x0382},
        {"AZERTY A", "q", 0, U'a', 0x1061},
        {"AZERTY Shift+A", "q", SHIFT, U'A', 0x1041},
        {"AZERTY Q", "a", 0, U'q', 0x1E71},
        {"AZERTY M", "semicolon", 0, U'm', 0x276D},
        {"AZERTY superscript two", "grave", 0, U'\u00B2', 0x29FD},
        {"AZERTY circumflex (dead)", "lbracket", 0, 0, 0},
        {"AZERTY e after the dead key", "e", 0, U'\u00EA', 0x1288},
        {"QWERTZ Z", "y", 0, U'z', 0x157A},
        {"QWERTZ Y", "z", 0, U'y', 0x2C79},
        {"QWERTZ u-umlaut", "lbracket", 0, U'\u00FC', 0x1A81},
        {"QWERTZ sharp s", "minus", 0, U'\u00DF', 0x0CE1},
        {"QWERTZ keypad comma", "kp-period", SHIFT_NUM_LOCK, U',', 0x532C},
        {"space", "space", 0, U' ', 0x3920},
        {"keypad digit by the host's Num Lock", "kp2", 0, U'2', 0x5032},
        {"keypad without a digit from the host", "kp2", SHIFT_NUM_LOCK, 0, 0x5000},
        {"keypad star", "kp-star", 0, U'*', 0x372A},
        {"a character the fonts lack", "s", 0, U'\u044B', 0},
        {"the euro sign", "e", 0, U'\u20AC', 0},
        {"Alt+letter by position", "q", SHIFT_ALT, U'a', 0x1000},
        {"Ctrl+letter by position", "q", SHIFT_CTRL, 0, 0x1011},
        {"Alt+digit row by position", "1", SHIFT_ALT, U'&', 0x7800},
        {"Enter", "enter", 0, 0, 0x1C0D},
        {"Esc", "esc", 0, 0, 0x011B},
        {"Backspace", "backspace", 0, 0, 0x0E08},
        {"F1", "f1", 0, 0, 0x3B00},
        {"Shift+F1", "f1", SHIFT, 0, 0x5400},
        {"grey slash", "kp-slash", 0, U'/', 0xE02F},
        {"grey Up", "up", 0, 0, 0x48E0},
    };
    for (const Case& c : cases) {
        const std::uint16_t key = pc_key_by_name(c.key);
        // A name the key table does not know gives 0, which would make the case meaningless.
        ASSERT_NE(key, 0) << c.key;
        const std::optional<std::uint16_t> word = translate_typed_key(key, c.flags, c.character);
        // No word and an expected 0 compare as equal here.
        EXPECT_EQ(word.value_or(0), c.word) << c.what;
    }
}

TEST_F(InputTest, TypedKeysReachTheBiosBufferWithTheShiftHeldAndEachCharacterOfAPress) {
    start();
    host_key(pc_key::LEFT_SHIFT, true);
    host_key_typed(pc_key_by_name("1"), U"1");
    host_key_typed(pc_key_by_name("1"), U"1", true);  // typematic repeat
    host_key(pc_key::LEFT_SHIFT, false);
    host_key_typed(pc_key_by_name("lbracket"), U"");  // a dead key types nothing
    // One press gives two words: the accent under the dead key's scan code 1A, then x under its
    // own 2D.
    host_key_typed(pc_key_by_name("x"), U"^x");       // the accent, which x does not take, as the dead key's
    host_key_typed(pc_key::LEFT_SHIFT, U"");          // a modifier gives no word
    // Undoes the press just above, so Shift is not left held.
    host_key(pc_key::LEFT_SHIFT, false);
    host_key_typed(pc_key::NUM_LOCK, U"");
    EXPECT_TRUE(bios_shift_flags() & SHIFT_NUM_LOCK);  // the lock keys still toggle
    for (const std::uint16_t expected : {0x0231, 0x0231, 0x1A5E, 0x2D78}) EXPECT_EQ(bios_read_key(), expected);
    EXPECT_FALSE(bios_key_available());
}

TEST_F(InputTest, FullKeyBufferDropsFurtherKeys) {
    start();
    // Pressed again and again without a release, each press adding a word as a held key does.
    for (int i = 0; i < 20; ++i) host_key(pc_key_by_name("z"), true);
    int n = 0;
    while (bios_key_available()) {
        bios_read_key();
        ++n;
    }
    // Four of the twenty presses found the buffer full and were lost.
    EXPECT_EQ(n, 16);
    RealModeRegisters r{};
    // Function 11h only asks whether a key waits; the return value says the call was handled, and
    // the answer is in the zero flag.
    r.eax = 0x1100;
    ASSERT_TRUE(bios_keyboard_interrupt(r));
    EXPECT_TRUE(r.flags & 0x0040);  // ZF: nothing waits
}

TEST_F(InputTest, ScriptErrorsNameTheirLine) {
    // Built directly rather than through start(), so the message can be read from the host itself.
    HeadlessHost host(HeadlessConfig{.script = "wait 1\nkey hyperspace\n"});
    EXPECT_EQ(host.script_error(), "line 2: unknown key \"hyperspace\"");
    std::vector<ScriptEvent> events;
    std::string error;
    EXPECT_FALSE(parse_input_script("click sideways", 0, events, error));
    EXPECT_EQ(error, "line 1: click needs left, right or middle");
    EXPECT_FALSE(parse_input_script("wait -3", 0, events, error));
    EXPECT_TRUE(parse_input_script("# nothing\n\ntype Hi!\n", 0, events, error));
    // H and ! take four events each, two for the key and two for Shift, and i takes two: ten in
    // all. The vector also went through the refused scripts above, so the count shows they left
    // nothing in it.
    EXPECT_EQ(events.size(), 2u * 4 + 2);  // H and ! with Shift, i plain
}

}  // namespace
}  // namespace vlm2::platform::test
