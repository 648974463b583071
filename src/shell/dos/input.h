// Input: one poll that returns at most one event (a mouse button or a key)
// as an integer code, the BIOS scan-code table behind the key codes, and the
// hot-spot tables screens match presses and keys against. The poll is also
// the program's heartbeat: clock, busy pointer and music stream.
#pragma once

#include <array>
#include <cstdint>

#include "common/input_codes.h"

namespace vlm2 {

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
// The button of `table` a polled code chooses: a key by its hot key, a left
// press by the pointer; -1 for any other code or where no button answers.
int32_t button_for_input(int32_t code, const HotspotButton* table);
bool point_in_rect(int32_t x, int32_t y, int32_t x1, int32_t y1, int32_t x2, int32_t y2);

}  // namespace vlm2
