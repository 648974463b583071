// The BIOS keyboard: translation of physical keys into BIOS words, the shift
// flags and the extended keystroke buffer.
#include "platform/keyboard.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <deque>
#include <string>

#include "common/cp437.h"
#include "platform/bios.h"
#include "platform/platform_internal.h"

namespace vlm2::platform {

namespace {

// BIOS words of a key: plain, with Shift, with Ctrl, with Alt (0 = none).
struct KeyWords {
    // The high byte is a scan code and the low byte a character: 1C0Dh is scan 1Ch with a carriage
    // return. A zero ends up as no word at all in translate_key.
    std::uint16_t plain, shift, ctrl, alt;
};

// Set-1 keys 00h..58h without the E0 prefix. Letters are filled in by
// letter_words (they follow Caps Lock).
constexpr std::array<KeyWords, 0x59> BASE_KEYS = [] {
    // Entries not set below stay all zero, so the letters and the modifier and lock keys yield no
    // word from this table.
    std::array<KeyWords, 0x59> t{};
    t[0x01] = {0x011B, 0x011B, 0x011B, 0x0100};
    const char shifted[] = "!@#$%^&*()";
    const char digits[] = "1234567890";
    for (int i = 0; i < 10; ++i) {
        const std::uint16_t scan = static_cast<std::uint16_t>(0x02 + i);
        // For i = 0 this gives 0231h for "1", 0221h for "!" and 7800h with Alt; for i = 9 the key
        // is scan 0Bh, "0", with Alt word 8100h.
        t[scan] = {static_cast<std::uint16_t>(scan << 8 | digits[i]),
                   static_cast<std::uint16_t>(scan << 8 | shifted[i]), 0, static_cast<std::uint16_t>((0x78 + i) << 8)};
    }
    // Of the digit keys, just 2 and 6 have a Ctrl word. These lines must follow the loop, which
    // sets ctrl to 0.
    t[0x03].ctrl = 0x0300;
    t[0x07].ctrl = 0x071E;
    // The Alt words of minus and equals, 8200h and 8300h, carry on from the 8100h of the digit 0.
    t[0x0C] = {0x0C2D, 0x0C5F, 0x0C1F, 0x8200};
    t[0x0D] = {0x0D3D, 0x0D2B, 0, 0x8300};
    t[0x0E] = {0x0E08, 0x0E08, 0x0E7F, 0x0E00};
    t[0x0F] = {0x0F09, 0x0F00, 0x9400, 0xA500};
    t[0x1A] = {0x1A5B, 0x1A7B, 0x1A1B, 0x1A00};
    t[0x1B] = {0x1B5D, 0x1B7D, 0x1B1D, 0x1B00};
    t[0x1C] = {0x1C0D, 0x1C0D, 0x1C0A, 0x1C00};
    t[0x27] = {0x273B, 0x273A, 0, 0x2700};
    t[0x28] = {0x2827, 0x2822, 0, 0x2800};
    t[0x29] = {0x2960, 0x297E, 0, 0x2900};
    t[0x2B] = {0x2B5C, 0x2B7C, 0x2B1C, 0x2B00};
    t[0x33] = {0x332C, 0x333C, 0, 0x3300};
    t[0x34] = {0x342E, 0x343E, 0, 0x3400};
    t[0x35] = {0x352F, 0x353F, 0, 0x3500};
    t[0x37] = {0x372A, 0x372A, 0x9600, 0x3700};
    t[0x39] = {0x3920, 0x3920, 0x3920, 0x3920};
    for (int i = 0; i < 10; ++i) {
        const std::uint16_t scan = static_cast<std::uint16_t>(0x3B + i);
        // F1 gives 3B00h, 5400h, 5E00h and 6800h; F10, with i = 9, gives 4400h, 5D00h, 6700h and
        // 7100h. The low byte is zero because these keys have no character.
        t[scan] = {static_cast<std::uint16_t>(scan << 8), static_cast<std::uint16_t>((0x54 + i) << 8),
                   static_cast<std::uint16_t>((0x5E + i) << 8), static_cast<std::uint16_t>((0x68 + i) << 8)};
    }
    t[0x4A] = {0x4A2D, 0x4A2D, 0x8E00, 0x4A00};
    t[0x4E] = {0x4E2B, 0x4E2B, 0x9000, 0x4E00};
    t[0x56] = {0x565C, 0x567C, 0, 0};
    t[0x57] = {0x8500, 0x8700, 0x8900, 0x8B00};
    t[0x58] = {0x8600, 0x8800, 0x8A00, 0x8C00};
    return t;
}();

// The keypad's digit keys 47h..53h: without Num Lock (cursor words), with
// Num Lock (digits), with Ctrl. Minus and plus (4Ah, 4Eh) are in BASE_KEYS.
struct KeypadWords {
    std::uint16_t cursor, digit, ctrl;
};
// Indexed by scan - 47h. The zero rows at 3 and 7 hold the places of 4Ah and 4Eh, so that the
// later keys keep their index.
constexpr KeypadWords KEYPAD[13] = {
    {0x4700, 0x4737, 0x7700}, {0x4800, 0x4838, 0x8D00}, {0x4900, 0x4939, 0x8400}, {0, 0, 0},
    {0x4B00, 0x4B34, 0x7300}, {0x4C00, 0x4C35, 0x8F00}, {0x4D00, 0x4D36, 0x7400}, {0, 0, 0},
    {0x4F00, 0x4F31, 0x7500}, {0x5000, 0x5032, 0x9100}, {0x5100, 0x5133, 0x7600}, {0x5200, 0x5230, 0x9200},
    {0x5300, 0x532E, 0x9300},
};

// The grey keys with the E0 prefix.
struct ExtendedWords {
    std::uint8_t scan;
    KeyWords words;
};
// Enter and slash carry E0h in the high byte beside their character, while the cursor keys carry
// it in the low byte after their scan code. This keeps their words apart from those of the keypad
// keys with the same scan codes.
constexpr ExtendedWords EXTENDED[] = {
    {0x1C, {0xE00D, 0xE00D, 0xE00A, 0xA600}}, {0x35, {0xE02F, 0xE02F, 0x9500, 0xA400}},
    {0x47, {0x47E0, 0x47E0, 0x77E0, 0x9700}}, {0x48, {0x48E0, 0x48E0, 0x8DE0, 0x9800}},
    {0x49, {0x49E0, 0x49E0, 0x84E0, 0x9900}}, {0x4B, {0x4BE0, 0x4BE0, 0x73E0, 0x9B00}},
    {0x4D, {0x4DE0, 0x4DE0, 0x74E0, 0x9D00}}, {0x4F, {0x4FE0, 0x4FE0, 0x75E0, 0x9F00}},
    {0x50, {0x50E0, 0x50E0, 0x91E0, 0xA000}}, {0x51, {0x51E0, 0x51E0, 0x76E0, 0xA100}},
    {0x52, {0x52E0, 0x52E0, 0x92E0, 0xA200}}, {0x53, {0x53E0, 0x53E0, 0x93E0, 0xA300}},
};

// The letters by scan code, in keyboard rows.
constexpr std::string_view LETTER_ROWS[3] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
constexpr std::uint8_t LETTER_ROW_START[3] = {0x10, 0x1E, 0x2C};

// Returns 0 for a scan code that is not a letter, which translate_key uses as its test. Scan 2Eh
// falls in the third row at index 2 and gives "c".
char letter_of(std::uint8_t scan) {
    for (int r = 0; r < 3; ++r) {
        if (scan >= LETTER_ROW_START[r] && scan < LETTER_ROW_START[r] + LETTER_ROWS[r].size()) {
            return LETTER_ROWS[r][scan - LETTER_ROW_START[r]];
        }
    }
    return 0;
}

// When several modifiers are held, Alt wins over Ctrl and Ctrl over Shift. The letter and keypad
// branches of translate_key keep the same order.
std::uint16_t pick(const KeyWords& w, std::uint8_t flags) {
    if (flags & SHIFT_ALT) return w.alt;
    if (flags & SHIFT_CTRL) return w.ctrl;
    if (flags & (SHIFT_LEFT | SHIFT_RIGHT)) return w.shift;
    return w.plain;
}

bool is_keypad_digit_key(std::uint16_t key) {
    const std::uint16_t scan = key & 0xFF;
    return !(key & PC_KEY_EXTENDED) && scan >= 0x47 && scan <= 0x53 && scan != 0x4A && scan != 0x4E;
}

// Whether the key's word takes its character from the host's layout under
// these shift flags: the keypad's digit keys, and the keys whose own word is
// a printable character, while neither Ctrl nor Alt is held.
bool takes_layout_character(std::uint16_t key, std::uint8_t flags) {
    if ((key & PC_KEY_EXTENDED) || (flags & (SHIFT_CTRL | SHIFT_ALT))) return false;
    if (is_keypad_digit_key(key)) return true;
    // The key's own table word decides: "a" (1E61h) qualifies, while Tab (0F09h) and F1 (3B00h) do
    // not, since their low bytes are outside 20h..7Eh.
    const std::optional<std::uint16_t> word = translate_key(key, flags);
    const std::uint8_t ascii = word ? (*word & 0xFF) : 0;
    return ascii >= 32 && ascii <= 126;
}

constexpr std::size_t BUFFER_KEYS = 16;

struct State {
    // One entry for each nine-bit key number, so a grey key and the keypad key with the same scan
    // code are held separately.
    std::array<bool, 0x200> down{};
    std::uint8_t locks = 0;  // the toggles: scroll, num, caps, insert
    // Words wait here in the order of the presses: buffer_word adds at the back and bios_read_key
    // takes from the front.
    std::deque<std::uint16_t> buffer;
    // The last character key whose press the layout gave no character (a dead key).
    std::uint16_t silent_key = 0;
};

State& state() {
    // Built on the first call, so it does not depend on the order in which the program's other
    // static objects are set up.
    static State s;
    return s;
}

bool is_down(std::uint16_t key) { return state().down[key & 0x1FF]; }

// The modifier bits are worked out from the held keys on each call; only the toggles are stored.
// Either Ctrl or either Alt sets the common bit.
std::uint8_t current_flags() {
    const State& s = state();
    std::uint8_t f = s.locks;
    if (is_down(pc_key::RIGHT_SHIFT)) f |= SHIFT_RIGHT;
    if (is_down(pc_key::LEFT_SHIFT)) f |= SHIFT_LEFT;
    if (is_down(pc_key::LEFT_CTRL) || is_down(pc_key::RIGHT_CTRL)) f |= SHIFT_CTRL;
    if (is_down(pc_key::LEFT_ALT) || is_down(pc_key::RIGHT_ALT)) f |= SHIFT_ALT;
    return f;
}

}  // namespace

// Depends only on its arguments, not on the keyboard state, so the caller must pass the flags that
// apply to this press. No value means that the key has no word under those flags.
std::optional<std::uint16_t> translate_key(std::uint16_t key, std::uint8_t flags) {
    const std::uint8_t scan = key & 0xFF;
    std::uint16_t word = 0;
    if (key & PC_KEY_EXTENDED) {
        for (const ExtendedWords& e : EXTENDED) {
            if (e.scan == scan) word = pick(e.words, flags);
        }
    } else if (const char letter = letter_of(scan)) {
        const bool caps = (flags & SHIFT_CAPS_LOCK) != 0;
        const bool shift = (flags & (SHIFT_LEFT | SHIFT_RIGHT)) != 0;
        // Caps Lock and Shift cancel each other: for scan 1Eh either one alone gives 1E41h, "A",
        // and both together give 1E61h, "a".
        const char c = (caps != shift) ? static_cast<char>(std::toupper(letter)) : letter;
        if (flags & SHIFT_ALT) {
            word = static_cast<std::uint16_t>(scan << 8);
        } else if (flags & SHIFT_CTRL) {
            // Ctrl turns a letter into its control code, whatever Caps Lock says: Ctrl+C is scan
            // 2Eh with 3, so 2E03h.
            word = static_cast<std::uint16_t>(scan << 8 | (letter - 'a' + 1));
        } else {
            word = static_cast<std::uint16_t>(scan << 8 | static_cast<std::uint8_t>(c));
        }
    } else if (scan >= 0x47 && scan <= 0x53 && scan != 0x4A && scan != 0x4E) {
        const KeypadWords& k = KEYPAD[scan - 0x47];
        const bool numlock = (flags & SHIFT_NUM_LOCK) != 0;
        const bool shift = (flags & (SHIFT_LEFT | SHIFT_RIGHT)) != 0;
        if (flags & SHIFT_ALT) {
            word = 0;  // Alt with keypad digits composes characters; not offered
        } else if (flags & SHIFT_CTRL) {
            word = k.ctrl;
        } else {
            // Shift reverses Num Lock while it is held: scan 47h gives 4737h, "7", with Num Lock
            // alone, but 4700h, Home, with both or neither.
            word = (numlock != shift) ? k.digit : k.cursor;
        }
    } else if (scan < BASE_KEYS.size()) {
        // Scan codes above 58h fail the size test before this, leave word at 0 and so give no
        // word.
        word = pick(BASE_KEYS[scan], flags);
    }
    if (word == 0) return std::nullopt;
    return word;
}

// Printable ASCII maps to itself; other characters are searched for in the upper half of code page
// 437, where the index plus 80h is the byte. For example, é at index 2 gives 82h. No value when
// the code page lacks the character.
std::optional<std::uint8_t> cp437_of(char32_t c) {
    if (c >= 32 && c <= 126) return static_cast<std::uint8_t>(c);
    for (int i = 0; i < 128; ++i) {
        if (CP437_HIGH[i] == c) return static_cast<std::uint8_t>(0x80 + i);
    }
    return std::nullopt;
}

// Joins the scan code of the physical key with the character of the player's layout: key 15h
// typing "z" gives 157Ah, where translate_key alone would give 1579h, "y". Keys that do not take a
// layout character ignore the character given.
std::optional<std::uint16_t> translate_typed_key(std::uint16_t key, std::uint8_t flags, char32_t character) {
    if (!takes_layout_character(key, flags)) return translate_key(key, flags);
    const std::uint16_t scan = key & 0xFF;
    if (character == 0) {
        // A keypad key that typed nothing acts as a cursor key, so here the lack of text decides,
        // not the Num Lock flag. Another key that typed nothing gives no word.
        if (is_keypad_digit_key(key)) return KEYPAD[scan - 0x47].cursor;
        return std::nullopt;
    }
    const std::optional<std::uint8_t> byte = cp437_of(character);
    if (!byte) return std::nullopt;
    return static_cast<std::uint16_t>(scan << 8 | *byte);
}

// Upper and lower case are treated alike, and an unknown name gives 0. Single characters are
// settled first, so "f" is the letter, while "f1" reaches the function key test.
std::uint16_t pc_key_by_name(std::string_view name) {
    std::string n(name);
    for (char& c : n) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (n.size() == 1) {
        const char c = n[0];
        for (int r = 0; r < 3; ++r) {
            const std::size_t i = LETTER_ROWS[r].find(c);
            if (i != std::string_view::npos) return static_cast<std::uint16_t>(LETTER_ROW_START[r] + i);
        }
        if (c >= '1' && c <= '9') return static_cast<std::uint16_t>(0x02 + (c - '1'));
        // The 0 key lies after 9 on the keyboard, not before 1, so it cannot share the arithmetic
        // above.
        if (c == '0') return 0x0B;
        // The two tables run in parallel: a character's position here picks its key below, so both
        // must be changed together.
        static constexpr std::string_view punct = "-=[];'`\\,./";
        static constexpr std::uint16_t punct_keys[] = {0x0C, 0x0D, 0x1A, 0x1B, 0x27, 0x28,
                                                       0x29, 0x2B, 0x33, 0x34, 0x35};
        const std::size_t i = punct.find(c);
        if (i != std::string_view::npos) return punct_keys[i];
        return 0;
    }
    if (n.size() >= 2 && n[0] == 'f' && std::isdigit(static_cast<unsigned char>(n[1]))) {
        const int f = std::atoi(n.c_str() + 1);
        // F1 to F10 are consecutive key numbers, while F11 and F12 have constants of their own. A
        // higher number such as "f13" gives 0.
        if (f >= 1 && f <= 10) return static_cast<std::uint16_t>(pc_key::F1 + f - 1);
        if (f == 11) return pc_key::F11;
        if (f == 12) return pc_key::F12;
        return 0;
    }
    if (n.size() == 3 && n.compare(0, 2, "kp") == 0 && std::isdigit(static_cast<unsigned char>(n[2]))) {
        // Indexed by the digit, not by the scan code, as the keypad's rows run from 7 down to 1:
        // "kp7" gives 47h and "kp0" gives 52h.
        static constexpr std::uint16_t kp[] = {0x52, 0x4F, 0x50, 0x51, 0x4B, 0x4C, 0x4D, 0x47, 0x48, 0x49};
        return kp[n[2] - '0'];
    }
    struct Named {
        std::string_view name;
        std::uint16_t key;
    };
    // The names must be in lower case, because the name looked up has been lowered before the
    // comparison.
    static constexpr Named NAMES[] = {
        {"esc", pc_key::ESC},
        {"escape", pc_key::ESC},
        {"backspace", pc_key::BACKSPACE},
        {"tab", pc_key::TAB},
        {"enter", pc_key::ENTER},
        {"return", pc_key::ENTER},
        {"space", pc_key::SPACE},
        {"minus", 0x0C},
        {"equals", 0x0D},
        {"lbracket", 0x1A},
        {"rbracket", 0x1B},
        {"semicolon", 0x27},
        {"apostrophe", 0x28},
        {"grave", 0x29},
        {"backslash", 0x2B},
        {"comma", 0x33},
        {"period", 0x34},
        {"slash", 0x35},
        {"lshift", pc_key::LEFT_SHIFT},
        {"rshift", pc_key::RIGHT_SHIFT},
        {"lctrl", pc_key::LEFT_CTRL},
        {"rctrl", pc_key::RIGHT_CTRL},
        {"lalt", pc_key::LEFT_ALT},
        {"ralt", pc_key::RIGHT_ALT},
        {"capslock", pc_key::CAPS_LOCK},
        {"numlock", pc_key::NUM_LOCK},
        {"scrolllock", pc_key::SCROLL_LOCK},
        {"kp-enter", pc_key::GREY_ENTER},
        {"kp-slash", pc_key::GREY_SLASH},
        {"kp-star", pc_key::KEYPAD_STAR},
        {"kp-minus", pc_key::KEYPAD_MINUS},
        {"kp-plus", pc_key::KEYPAD_PLUS},
        {"kp-period", pc_key::KEYPAD_PERIOD},
        {"up", pc_key::UP},
        {"down", pc_key::DOWN},
        {"left", pc_key::LEFT},
        {"right", pc_key::RIGHT},
        {"home", pc_key::HOME},
        {"end", pc_key::END},
        {"pgup", pc_key::PAGE_UP},
        {"pgdn", pc_key::PAGE_DOWN},
        {"insert", pc_key::INSERT},
        {"delete", pc_key::DELETE},
        {"extra-backslash", pc_key::EXTRA_BACKSLASH},
    };
    for (const Named& k : NAMES) {
        if (k.name == n) return k.key;
    }
    return 0;
}

namespace detail {

// Replaces the whole state: no key held, all toggles off, an empty buffer and no dead key pending.
void reset_keyboard() { state() = State{}; }

namespace {

// A key going down or up: the held keys and the lock toggles. True when the
// press makes a BIOS word (not a modifier or lock key, nor a release).
bool key_changes(std::uint16_t key, bool down, bool repeat) {
    State& s = state();
    // Indexes without masking, so callers must first cut the key to nine bits, as both do. It is
    // also set before the flags are worked out, so they include this press.
    s.down[key] = down;
    if (!down) return false;
    switch (key) {
        case pc_key::CAPS_LOCK:
            // A held lock key repeats its press; without this test the toggle would flip back and
            // forth for as long as it is held.
            if (!repeat) s.locks ^= SHIFT_CAPS_LOCK;
            return false;
        case pc_key::NUM_LOCK:
            if (!repeat) s.locks ^= SHIFT_NUM_LOCK;
            return false;
        case pc_key::SCROLL_LOCK:
            if (!repeat) s.locks ^= SHIFT_SCROLL_LOCK;
            return false;
        case pc_key::LEFT_SHIFT:
        case pc_key::RIGHT_SHIFT:
        case pc_key::LEFT_CTRL:
        case pc_key::RIGHT_CTRL:
        case pc_key::LEFT_ALT:
        case pc_key::RIGHT_ALT:
            return false;
        default:
            break;
    }
    const std::uint8_t flags = current_flags();
    // Insert toggles its flag like a lock key, but goes on to return true, so its word is buffered
    // too. Keypad 0 counts as Insert only while Num Lock is off.
    if (!repeat && (key == pc_key::INSERT || (key == pc_key::KEYPAD_0 && !(flags & SHIFT_NUM_LOCK)))) {
        s.locks ^= SHIFT_INSERT;
    }
    return true;
}

// No value, from a key without a word under the current flags, leaves the buffer as it is.
void buffer_word(std::optional<std::uint16_t> word) {
    State& s = state();
    if (word && s.buffer.size() < BUFFER_KEYS)
        s.buffer.push_back(*word);  // a full buffer drops the key, as the BIOS does
}

}  // namespace

// Takes the word from the built-in tables, without the host's layout. The flags are read after
// key_changes has recorded the key.
void keyboard_key(std::uint16_t key, bool down, bool repeat) {
    key &= 0x1FF;
    if (key_changes(key, down, repeat)) buffer_word(translate_key(key, current_flags()));
}

// Handles presses only, with the text the layout made of them; a release has to come through
// keyboard_key. Modifier and lock keys return before their text is looked at.
void keyboard_key_typed(std::uint16_t key, std::u32string_view text, bool repeat) {
    key &= 0x1FF;
    if (!key_changes(key, true, repeat)) return;
    State& s = state();
    const std::uint8_t flags = current_flags();
    // Keys such as Enter or F1, and presses with Ctrl or Alt, use their table word whatever the
    // text. They leave silent_key alone, so a pending accent outlasts them.
    if (!takes_layout_character(key, flags)) {
        buffer_word(translate_typed_key(key, flags, text.empty() ? 0 : text.front()));
        return;
    }
    if (text.empty()) {
        // A character key without text is a dead key and is remembered for its accent; it buffers
        // nothing now. A keypad key without text is a cursor key instead, and its word is buffered
        // below.
        if (!is_keypad_digit_key(key)) s.silent_key = key;
        buffer_word(translate_typed_key(key, flags, 0));
        return;
    }
    // A dead key's accent that the next key does not take comes before that
    // key's character, as a word of the dead key.
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Every character but the last belongs to the dead key. Dead key 28h followed by key 2Dh
        // with the text 'x buffers 2827h and then 2D78h. A single composed character is also the
        // last one, so it goes to the key just pressed.
        const bool accent = i + 1 < text.size() && s.silent_key != 0;
        buffer_word(translate_typed_key(accent ? s.silent_key : key, flags, text[i]));
    }
    // The accent is now used up, whether composed or written out; if it stayed, a later text of
    // several characters would be credited to the old key.
    s.silent_key = 0;
}

void keyboard_set_locks(bool caps, bool num, bool scroll) {
    State& s = state();
    // Insert is kept, as the caller gives no value for it; the other three toggles are replaced,
    // not combined with their old values.
    s.locks = static_cast<std::uint8_t>((s.locks & SHIFT_INSERT) | (caps ? SHIFT_CAPS_LOCK : 0) |
                                        (num ? SHIFT_NUM_LOCK : 0) | (scroll ? SHIFT_SCROLL_LOCK : 0));
}

// Drops Shift, Ctrl and Alt from the flags, since those come from the held keys. The toggles and
// the words already buffered stay.
void keyboard_release_all() { state().down.fill(false); }

bool keyboard_keys_waiting() { return !state().buffer.empty(); }

}  // namespace detail

// Only looks: the word stays in the buffer for bios_read_key. The pointer may be null, and its
// target is left unchanged when no key waits.
bool bios_key_available(std::uint16_t* key) {
    detail::service();
    const State& s = state();
    if (s.buffer.empty()) return false;
    if (key) *key = s.buffer.front();
    return true;
}

// Takes the oldest word and waits while there is none. A word already buffered is returned even
// without a host.
std::uint16_t bios_read_key() {
    State& s = state();
    while (s.buffer.empty()) {
        Host* h = current_host();
        // With no host, or in virtual time with no event due and the input used up, waiting could
        // go on for ever, so the call gives up and returns 0, which is not a key word.
        if (!h || (h->virtual_time() && !h->event_due() && h->input_exhausted())) return 0;
        detail::clock_read(10'000);
        // Only a host running in real time is told to idle. The buffer is tested again after each
        // turn, so a word that arrives meanwhile ends the wait.
        if (!h->virtual_time()) h->idle();
    }
    const std::uint16_t key = s.buffer.front();
    s.buffer.pop_front();
    return key;
}

void bios_keyboard_flushed() {
    // Only passes the news to the host; the buffer itself is not touched here, and without a host
    // nothing happens.
    if (Host* h = current_host()) h->input_flushed();
}

std::uint8_t bios_shift_flags() {
    detail::service();
    return current_flags();
}

std::uint16_t bios_extended_shift_flags() {
    // Must come first: it runs the service call, so the held keys read below match the flags in
    // the low byte.
    std::uint16_t f = bios_shift_flags();
    if (is_down(pc_key::LEFT_CTRL)) f |= SHIFT_LEFT_CTRL;
    if (is_down(pc_key::LEFT_ALT)) f |= SHIFT_LEFT_ALT;
    if (is_down(pc_key::RIGHT_CTRL)) f |= SHIFT_RIGHT_CTRL;
    if (is_down(pc_key::RIGHT_ALT)) f |= SHIFT_RIGHT_ALT;
    // These three bits tell that the lock key is held down now, unlike the low byte's bits, which
    // tell whether its toggle is on.
    if (is_down(pc_key::SCROLL_LOCK)) f |= 0x1000;
    if (is_down(pc_key::NUM_LOCK)) f |= 0x2000;
    if (is_down(pc_key::CAPS_LOCK)) f |= 0x4000;
    return f;
}

// AH selects the function and the answer is written back into regs. False means that the function
// is not handled, and regs is then unchanged.
bool bios_keyboard_interrupt(RealModeRegisters& regs) {
    const std::uint8_t ah = (regs.eax >> 8) & 0xFF;
    // Replaces the low 16 bits only; the upper half of EAX keeps its value.
    auto set_ax = [&](std::uint16_t ax) { regs.eax = (regs.eax & 0xFFFF0000u) | ax; };
    switch (ah) {
        case 0x00:
        case 0x10:
            set_ax(bios_read_key());
            return true;
        case 0x01:
        case 0x11: {
            std::uint16_t key = 0;
            if (bios_key_available(&key)) {
                set_ax(key);
                regs.flags &= static_cast<std::uint16_t>(~0x0040);  // ZF clear: a key waits
            } else {
                // Zero flag set means that no key waits; AX then keeps what the caller had in it.
                regs.flags |= 0x0040;
            }
            return true;
        }
        case 0x02:
            // Only AL receives the flags and AH is kept, whereas function 12h fills the whole of
            // AX.
            regs.eax = (regs.eax & 0xFFFFFF00u) | bios_shift_flags();
            return true;
        case 0x12:
            set_ax(bios_extended_shift_flags());
            return true;
        default:
            return false;
    }
}

}  // namespace vlm2::platform
