// The codes of one input event as the poll gives it: no event, the mouse
// buttons (negative), the keys by their character or a code of their own.
// The game's logic that reads input through a seam (the match's frame
// clock) speaks these codes too, so they stand below the screens.
#pragma once

#include <cstdint>

namespace vlm2 {

inline constexpr int32_t INPUT_NONE = 0;
inline constexpr int32_t INPUT_LEFT_PRESS = -1;
inline constexpr int32_t INPUT_RIGHT_PRESS = -2;
inline constexpr int32_t INPUT_LEFT_RELEASE = -3;
inline constexpr int32_t KEY_BACKSPACE = 8, KEY_TAB = 9, KEY_ENTER = 13, KEY_ESC = 27;
inline constexpr int32_t KEY_F1 = 1000, KEY_F9 = 1008, KEY_F10 = 1009, KEY_F11 = 1010, KEY_F12 = 1011;
inline constexpr int32_t KEY_MOD_F1 = 1500;  // Alt or Ctrl with F1 .. 1511
inline constexpr int32_t KEY_UP = 2000, KEY_RIGHT = 2001, KEY_DOWN = 2002, KEY_LEFT = 2003;
inline constexpr int32_t KEY_PAGE_UP = 2004, KEY_PAGE_DOWN = 2005, KEY_END = 2006, KEY_HOME = 2007;
inline constexpr int32_t KEY_KEYPAD_5 = 2008;
inline constexpr int32_t KEY_MINUS = 3000, KEY_EQUALS = 3001;
inline constexpr int32_t KEY_LEFT_BRACKET = 5000, KEY_RIGHT_BRACKET = 5001;

}  // namespace vlm2
