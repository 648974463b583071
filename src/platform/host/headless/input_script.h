// Input scripts for the headless host (VLM2_INPUT=FILE). One command a line;
// "#" starts a comment. Events happen at the current script time, which
// starts at 0 and moves on with "wait":
//
//   wait N            N hundredths of a second pass before the next event
//   move X Y          the pointer goes to (X, Y) of the 640 x 480 screen
//   motion DX DY      raw mouse motion in mickeys
//   press B           B = left, right or middle
//   release B
//   click B           press and release
//   key NAME          press and release a key; NAME may carry modifiers,
//                     as in "alt+f1", "shift+1", "ctrl+a"
//   down NAME         hold a key (lshift, ralt...)
//   up NAME           let it go
//   type TEXT         the keys of TEXT (letters, digits, space, punctuation;
//                     upper-case letters with Shift)
//
// The modifiers of "key" and of "type" go down once the program has read the
// keys before them and up once it has read their own key (waiting at most
// TAP_MODIFIER_WAIT_US); later events wait behind them, so the script's order
// stands.
//   snapshot NAME     the display at that moment written into the game
//                     directory as an 8-bit palette PNG named NAME (a plain
//                     file name)
//   printer STATUS    the printer reports STATUS from then on: its status
//                     byte of interrupt 17h, decimal or 0x hex (0x90 ready,
//                     0x80 off line, 0xB0 out of paper)
//
// Key names: a..z, 0..9, f1..f12, esc, enter, space, tab, backspace, minus,
// equals, lbracket, rbracket, semicolon, apostrophe, grave, backslash, comma,
// period, slash, up, down, left, right, home, end, pgup, pgdn, insert,
// delete, kp0..kp9, kp-enter, kp-slash, kp-star, kp-minus, kp-plus,
// kp-period, lshift, rshift, lctrl, rctrl, lalt, ralt, capslock, numlock,
// scrolllock.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace vlm2::platform {

struct ScriptEvent {
    enum class Kind { Move, Motion, Press, Release, KeyDown, KeyUp, Snapshot, PrinterStatus };
    ScriptEvent(std::int64_t at, Kind k, int first = 0, int second = 0, std::string file = {})
        : at_us(at), kind(k), a(first), b(second), name(std::move(file)) {}
    std::int64_t at_us;
    Kind kind;
    int a = 0, b = 0;  // position, motion, button, key or printer status
    std::string name;  // the file of a snapshot
    // A modifier pressed or let go around a tapped key ("shift+a", a capital
    // of "type"): it waits until the program has read the keys already in
    // the buffer, as a person's finger goes onto Shift after the last letter
    // is taken and stays there until its own letter is, so the program sees
    // each key with the modifiers it was typed under (see
    // TAP_MODIFIER_WAIT_US).
    bool after_read = false;
};

// The longest a tapped key's modifier waits for the buffer to be read: a program
// that reads no keys at that moment does not hold the script up for long.
inline constexpr std::int64_t TAP_MODIFIER_WAIT_US = 1'000'000;

// The longest script and the longest line a script may have: a script that
// never ends (the zero device) or a line without end is refused, not read
// until memory runs out.
inline constexpr std::size_t MAX_INPUT_SCRIPT_BYTES = 16u << 20;
inline constexpr std::size_t MAX_INPUT_SCRIPT_LINE = 4096;

// Parses a script; times are offset by start_us. False with "line N: ..." on error.
bool parse_input_script(const std::string& text, std::int64_t start_us, std::vector<ScriptEvent>& events,
                        std::string& error);

}  // namespace vlm2::platform
