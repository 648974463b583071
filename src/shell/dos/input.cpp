// The input poll over the mouse driver's press and release counts and the
// BIOS keyboard's extended functions.
#include "shell/dos/input.h"

#include <cctype>

#include "platform/bios.h"
#include "platform/mouse.h"
#include "records/club_records.h"
#include "records/manager_slot.h"
#include "shell/dos/clock.h"
#include "shell/dos/pointer.h"
#include "shell/dos/sound.h"
#include "shell/dos/startup.h"

namespace vlm2 {

namespace {

// Turns mouse button counts and BIOS keys into single integer codes, and matches those codes
// against a screen's button table. poll_input is the centre: it first moves the clock and the
// pointer on, then reports at most one event, mouse before keyboard. The waiting, flushing and
// draining functions are loops around it, so the clock keeps ticking while they run. KEY_TABLE,
// built here by scan code, supplies the codes for keys that poll_input does not settle itself, and
// button_for_input then picks a button by hot key or by pointer position.
constexpr std::array<int16_t, KEY_TABLE_SIZE> make_key_table() {
    std::array<int16_t, KEY_TABLE_SIZE> t{};
    t[0x01] = 27;
    const int16_t digits[] = {49, 50, 51, 52, 53, 54, 55, 56, 57, 48};
    for (int i = 0; i < 10; ++i) t[0x02 + i] = digits[i];
    t[0x0C] = 3000;
    t[0x0D] = 3001;
    t[0x0E] = 8;
    t[0x0F] = 9;
    const char top[] = "QWERTYUIOP";
    for (int i = 0; i < 10; ++i) t[0x10 + i] = top[i];
    t[0x1A] = 5000;
    t[0x1B] = 5001;
    t[0x1C] = 13;
    const char home[] = "ASDFGHJKL";
    for (int i = 0; i < 9; ++i) t[0x1E + i] = home[i];
    t[0x27] = 59;
    t[0x28] = 39;
    const char bottom[] = "ZXCVBNM";
    for (int i = 0; i < 7; ++i) t[0x2C + i] = bottom[i];
    t[0x33] = 44;
    t[0x34] = 46;
    t[0x35] = 47;
    t[0x39] = 32;
    for (int i = 0; i < 10; ++i) {
        t[0x3B + i] = static_cast<int16_t>(1000 + i);
        // Both ranges give 1500 to 1509, so a caller has to tell them apart by the modifiers.
        t[0x5E + i] = static_cast<int16_t>(1500 + i);
        t[0x68 + i] = static_cast<int16_t>(1500 + i);
    }
    t[0x47] = 2007;
    t[0x48] = 2000;
    t[0x49] = 2004;
    t[0x4A] = 3000;
    t[0x4B] = 2003;
    t[0x4C] = 2008;
    t[0x4D] = 2001;
    t[0x4E] = 3001;
    t[0x4F] = 2006;
    t[0x50] = 2002;
    t[0x51] = 2005;
    t[0x85] = 1010;
    t[0x86] = 1011;
    t[0x89] = 1510;
    t[0x8A] = 1511;
    t[0x8B] = 1510;
    t[0x8C] = 1511;
    return t;
}

InputModifiers modifiers{};

void refresh_button_modifiers() {
    const uint8_t f = platform::bios_shift_flags();
    modifiers.shift = (f & (platform::SHIFT_LEFT | platform::SHIFT_RIGHT)) != 0;
    modifiers.alt = (f & platform::SHIFT_ALT) != 0;
}

// F10 steps both on -> music only -> effects only -> neither -> both on.
void step_sound_cycle() {
    // The effects flag flips on each press and the music flag only when effects come back on,
    // which yields the four states in turn.
    if (effects_on) {
        effects_on = 0;
        stop_channel(0);
        stop_channel(1);
    } else {
        music_on = music_on ? 0 : 1;
        if (music_on)
            restart_music();
        else
            stop_music();
        effects_on = 1;
    }
}

}  // namespace

const std::array<int16_t, KEY_TABLE_SIZE> KEY_TABLE = make_key_table();

InputModifiers& input_modifiers() { return modifiers; }

int32_t poll_input() {
    clock_tick();
    animate_pointer();

    const platform::MouseCount left = platform::mouse_button_presses(platform::MOUSE_LEFT);
    follow_mouse();
    if (left.count > 0) {
        refresh_button_modifiers();
        return INPUT_LEFT_PRESS;
    }
    if (platform::mouse_button_presses(platform::MOUSE_RIGHT).count > 0) {
        refresh_button_modifiers();
        return INPUT_RIGHT_PRESS;
    }
    if (platform::mouse_button_releases(platform::MOUSE_LEFT).count > 0) {
        refresh_button_modifiers();
        return INPUT_LEFT_RELEASE;
    }
    platform::mouse_status();

    if (!platform::bios_key_available()) return INPUT_NONE;
    const uint16_t flags = platform::bios_extended_shift_flags();
    modifiers.shift = (flags & (platform::SHIFT_LEFT | platform::SHIFT_RIGHT)) != 0;
    modifiers.ctrl = (flags & platform::SHIFT_CTRL) != 0;
    modifiers.alt = (flags & platform::SHIFT_ALT) != 0;
    const uint16_t key = platform::bios_read_key();
    const uint8_t ascii = key & 0xFF;
    const uint8_t scan = key >> 8;
    // Digits go by character, not by scan code: scan 0x48 with '8' gives 56 here instead of the
    // table's 2000.
    if (ascii >= '0' && ascii <= '9') return ascii;
    // Must come before the range check, since 0xE0 is 224 and the table has 145 entries.
    if (scan == 0xE0) return KEY_ENTER;
    if (scan >= KEY_TABLE_SIZE) return INPUT_NONE;
    const int32_t code = KEY_TABLE[scan];

    // The cheat key works only in a running game, and the point total stops at its byte's top.
    if (cheat_mode == 1 && code == 'P' && in_game) {
        const int32_t club = current_slot().club;
        if (club >= 0 && club < ALL_CLUBS && clubs[club].league_points < 255) ++clubs[club].league_points;
    }
    if (in_game) {
        if (code == KEY_F9) speech_on = speech_on ? 0 : 1;
        if (code == KEY_F10) step_sound_cycle();
    }
    // F9 and F10 may have taken effect by now but are still returned. Scan codes without an entry
    // give 0, which the wait loops read as no event.
    return code;
}

// Empties pending events twice, with a hundredth between, so that input from before the call is
// not taken as the answer. A left release is skipped, as it may belong to an earlier press.
int32_t wait_for_input() {
    while (poll_input() != 0) {
    }
    delay_hundredths(1);
    while (poll_input() != 0) {
    }
    for (;;) {
        const int32_t code = poll_input();
        if (code != 0 && code != INPUT_LEFT_RELEASE) return code;
    }
}

// After the emptying come n / 2 rounds of at least a hundredth each: n = 100 gives 50. With n
// below 2 there are none and the result is 0.
int32_t wait_for_input_timeout(int32_t n) {
    while (poll_input() != 0) {
    }
    for (int i = 0; i < 5; ++i) {
        delay_hundredths(1);
        while (poll_input() != 0) {
        }
    }
    int32_t code = 0;
    for (int32_t i = 0; i < n / 2; ++i) {
        code = poll_input();
        delay_hundredths(1);
        if (code != 0 && code != INPUT_LEFT_RELEASE) return code;
    }
    return code;
}

// Stops at the first empty poll that follows a pause, so events still arriving are thrown away
// too.
void flush_input() {
    poll_input();
    do {
        delay_hundredths(1);
    } while (poll_input() != 0);
    platform::bios_keyboard_flushed();
}

// Takes at most ten events and does not pause between polls.
void drain_input() {
    for (int i = 0; i < 10; ++i) poll_input();
}

bool point_in_rect(int32_t x, int32_t y, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    return x1 <= x && x <= x2 && y1 <= y && y <= y2;
}

// Where rectangles overlap, the first entry wins. The table must end with x1 = -1.
int32_t hit_hotspots(int32_t x, int32_t y, const HotspotButton* table) {
    if (!table) return -1;
    for (const HotspotButton* b = table; b->x1 != -1; ++b)
        if (point_in_rect(x, y, b->x1, b->y1, b->x2, b->y2)) return b->id;
    return -1;
}

int32_t hit_button_table(const HotspotButton* table) {
    const PointerState& p = pointer_state();
    return hit_hotspots(p.x, p.y, table);
}

int32_t button_for_input(int32_t code, const HotspotButton* table) {
    if (code > 0) return find_button_by_key(code, table);
    if (code == INPUT_LEFT_PRESS) return hit_button_table(table);
    return -1;
}

int32_t find_button_by_key(int32_t key, const HotspotButton* table) {
    if (!table) return -1;
    // Only the low byte counts: code 1000 is compared as 232.
    const int k = std::toupper(key & 0xFF);
    for (const HotspotButton* b = table; b->x1 != -1; ++b) {
        if (b->hot_key != NO_HOT_KEY && std::toupper(b->hot_key) == k) {
            PointerState& p = pointer_state();
            // Puts the pointer position just inside the chosen button's corner, so code that goes
            // by position sees that button. The next mouse reading replaces it.
            p.x = b->x1 + 1;
            p.y = b->y1 + 1;
            return b->id;
        }
    }
    return -1;
}

}  // namespace vlm2
