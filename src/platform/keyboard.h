// Physical keys and what the BIOS makes of them.
//
// A physical key is its PC set-1 scan code, plus PC_KEY_EXTENDED for the
// keys with the E0 prefix (grey Enter, grey slash, the grey cursor block,
// right Ctrl and Alt). Hosts map their keys to these by position, so every
// keyboard layout reaches every key. A host whose keyboard layout gives the
// characters (a window) hands them over with the key, as a national keyboard
// driver does: the scan code stays the physical key's, the character is the
// layout's (translate_typed_key).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/host.h"

namespace vlm2::platform {

namespace pc_key {
inline constexpr std::uint16_t ESC = 0x01, BACKSPACE = 0x0E, TAB = 0x0F, ENTER = 0x1C, LEFT_CTRL = 0x1D,
                               LEFT_SHIFT = 0x2A, RIGHT_SHIFT = 0x36, KEYPAD_STAR = 0x37, LEFT_ALT = 0x38, SPACE = 0x39,
                               CAPS_LOCK = 0x3A, F1 = 0x3B, F10 = 0x44, NUM_LOCK = 0x45, SCROLL_LOCK = 0x46,
                               KEYPAD_7 = 0x47, KEYPAD_8 = 0x48, KEYPAD_9 = 0x49, KEYPAD_MINUS = 0x4A, KEYPAD_4 = 0x4B,
                               KEYPAD_5 = 0x4C, KEYPAD_6 = 0x4D, KEYPAD_PLUS = 0x4E, KEYPAD_1 = 0x4F, KEYPAD_2 = 0x50,
                               KEYPAD_3 = 0x51, KEYPAD_0 = 0x52, KEYPAD_PERIOD = 0x53, EXTRA_BACKSLASH = 0x56,
                               F11 = 0x57, F12 = 0x58;
inline constexpr std::uint16_t GREY_ENTER = PC_KEY_EXTENDED | 0x1C, RIGHT_CTRL = PC_KEY_EXTENDED | 0x1D,
                               GREY_SLASH = PC_KEY_EXTENDED | 0x35, RIGHT_ALT = PC_KEY_EXTENDED | 0x38,
                               HOME = PC_KEY_EXTENDED | 0x47, UP = PC_KEY_EXTENDED | 0x48,
                               PAGE_UP = PC_KEY_EXTENDED | 0x49, LEFT = PC_KEY_EXTENDED | 0x4B,
                               RIGHT = PC_KEY_EXTENDED | 0x4D, END = PC_KEY_EXTENDED | 0x4F,
                               DOWN = PC_KEY_EXTENDED | 0x50, PAGE_DOWN = PC_KEY_EXTENDED | 0x51,
                               INSERT = PC_KEY_EXTENDED | 0x52, DELETE = PC_KEY_EXTENDED | 0x53;
}  // namespace pc_key

// The BIOS word (scan << 8 | ASCII) a key gives with the shift flags of
// function 02h; nothing for the modifier and lock keys and the key
// combinations the BIOS ignores.
std::optional<std::uint16_t> translate_key(std::uint16_t key, std::uint8_t shift_flags);

// The code page 437 byte of a Unicode character the game's fonts hold
// (32..126 and the upper half, 128..255); nothing for any other.
std::optional<std::uint8_t> cp437_of(char32_t c);

// The BIOS word of a key whose character the host's keyboard layout gives:
// `character` is what the layout typed for the press with the keys held
// (Unicode; 0 when it typed none). The scan code stays the physical key's.
// With Ctrl or Alt held, and for the keys that give no printable character
// (Esc, Backspace, Tab, Enter, the function, cursor and grey keys), the word
// is translate_key's. A character key takes the layout's character and gives
// nothing when the layout typed none (a dead key) or one the fonts lack; a
// keypad key gives the layout's character, or its cursor word when the
// layout typed none (the host's Num Lock is off).
std::optional<std::uint16_t> translate_typed_key(std::uint16_t key, std::uint8_t shift_flags, char32_t character);

// The key named as in input scripts ("a", "1", "f1", "enter", "kp-enter",
// "kp5", "up", "insert", "lshift"...); 0 for an unknown name.
std::uint16_t pc_key_by_name(std::string_view name);

}  // namespace vlm2::platform
