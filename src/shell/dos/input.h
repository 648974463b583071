// Input: one poll that returns at most one event (a mouse button or a key)
// as an integer code, the BIOS scan-code table behind the key codes, and the
// hot-spot tables screens match presses and keys against. The poll is also
// the program's heartbeat: clock, busy pointer and music stream.
#pragma once

#include <array>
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

inline constexpr int KEY_TABLE_SIZE = 145;
extern const std::array<int16_t, KEY_TABLE_SIZE> KEY_TABLE;

#pragma pack(push, 1)
struct HotspotButton {
    int32_t x1, y1, x2, y2;  // inclusive; x1 = -1 ends a table
    int32_t id;
    uint8_t hot_key;  // compared without case; 255 none
};
#pragma pack(pop)
static_assert(sizeof(HotspotButton) == 21);
inline constexpr uint8_t NO_HOT_KEY = 255;

// The modifier state of the last key or button event.
struct InputModifiers {
    bool shift, alt, ctrl;
};
InputModifiers& input_modifiers();

int32_t poll_input();
int32_t wait_for_input();
int32_t wait_for_input_timeout(int32_t n);
void flush_input();
void drain_input();
int32_t hit_button_table(const HotspotButton* table);
int32_t hit_hotspots(int32_t x, int32_t y, const HotspotButton* table);
int32_t find_button_by_key(int32_t key, const HotspotButton* table);
bool point_in_rect(int32_t x, int32_t y, int32_t x1, int32_t y1, int32_t x2, int32_t y2);

}  // namespace vlm2
