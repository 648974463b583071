// The rooms' data that the program and the data kit share: the sprite-group
// tables of the four room sheets, the hot areas of the rooms whose pictures
// carry their objects, and the animation scripts of those hot areas. The
// data kit draws the pictures and sheets from these same tables, so the
// frames, the scripts and the pictures always agree.
#pragma once

#include <array>
#include <cstdint>

#include "setup/media_files.h"
#include "shell/dos/input.h"

namespace vlm2 {

// One step of a hot area's animation script.
#pragma pack(push, 1)
struct RoomAnimStep {
    int32_t x;
    int32_t y;
    int32_t frame;  // of the room's current sprite set
    uint8_t delay;  // the step holds for delay / 2 ticks
    uint8_t type;   // ANIM_STEP_...
};
#pragma pack(pop)
static_assert(sizeof(RoomAnimStep) == 14);

inline constexpr uint8_t ANIM_STEP_PLAIN = 0;
inline constexpr uint8_t ANIM_STEP_LOOP = 1;        // back to step 0
inline constexpr uint8_t ANIM_STEP_HOLD = 2;        // holds while the pointer stays
inline constexpr uint8_t ANIM_STEP_END = 3;         // the script ends
inline constexpr uint8_t ANIM_STEP_CLICK_HOLD = 4;  // holds only while a click plays it
inline constexpr uint8_t ANIM_STEP_STILL = 255;     // as a first step: a still image

// A sprite group of a room sheet: frame size, frame count and drawing flags.
struct RoomSheetGroup {
    int16_t width;
    int16_t height;
    int16_t frames;
    uint16_t flags;  // 1: colour 0 is transparent
};

// A frame of a sheet by its number across the groups: the group it lies in.
template <std::size_t N>
constexpr int sheet_group_of_frame(const std::array<RoomSheetGroup, N>& sheet, int frame) {
    for (std::size_t g = 0; g < N; ++g) {
        if (frame < sheet[g].frames) return static_cast<int>(g);
        frame -= sheet[g].frames;
    }
    return -1;
}
template <std::size_t N>
constexpr int sheet_frame_count(const std::array<RoomSheetGroup, N>& sheet) {
    int n = 0;
    for (const RoomSheetGroup& g : sheet) n += g.frames;
    return n;
}
template <std::size_t N>
constexpr int32_t sheet_bytes(const std::array<RoomSheetGroup, N>& sheet) {
    int32_t n = 0;
    for (const RoomSheetGroup& g : sheet) n += int32_t{g.width} * g.height * g.frames;
    return n;
}

// A script is a run of steps in one table; its first step's index.
struct ScriptRef {
    int16_t first;  // -1 none
};

// ------------------------------------------------------------------ bench

// benchicn.anm: the sixteen exercise pictures of the training timetable
// (frame k is exercise kind k), the four hover animations, then eleven
// shirts of the squad (the match's bench request reloads the first twelve
// groups).
inline constexpr int EXERCISE_PICTURES = 16;
inline constexpr int16_t EXERCISE_W = 37, EXERCISE_H = 34;
inline constexpr int BENCH_SHIRTS = 11;
inline constexpr int32_t BENCH_DOOR_FRAME = EXERCISE_PICTURES;  // the first frame after the exercises
// The eleven single 24 x 24 frames after the room's animations: the team
// talk's markers of a player (plain, booked, sent off, taken off), the
// training list's tick boxes (empty, ticked), then squad shirts. They lie in
// the first twelve groups, which a match's bench request loads again.
inline constexpr int32_t BENCH_MARKER_SIZE = 24;
// The changing room's shirts on their pegs are drawn in eight entries of its
// palette that the set-up tints in the club's colours: four shades (light to
// dark) of the first colour, then four of the second. The data holds red and
// white there.
inline constexpr int BENCH_KIT_FIRST_ENTRY = 128, BENCH_KIT_SECOND_ENTRY = 132;
inline constexpr int32_t BENCH_MARKER_FRAME = 32, BENCH_MARKER_BOOKED_FRAME = 33, BENCH_MARKER_SENT_OFF_FRAME = 34,
                         BENCH_MARKER_TAKEN_OFF_FRAME = 35, BENCH_TICK_BOX_FRAME = 36, BENCH_TICKED_BOX_FRAME = 37;
inline constexpr std::array<RoomSheetGroup, 16> BENCH_SHEET{{
    {EXERCISE_W, EXERCISE_H, EXERCISE_PICTURES, 0},  // 0..15 the exercises
    {105, 190, 4, 0},                                // 16..19 the tunnel door opening onto the pitch
    {73, 65, 4, 0},                                  // 20..23 the video screen of the opposition
    {67, 96, 4, 0},                                  // 24..27 the exercise bike
    {111, 104, 4, 0},                                // 28..31 the physio's cabinet
    {24, 24, 1, 1},
    {24, 24, 1, 1},
    {24, 24, 1, 1},
    {24, 24, 1, 1},
    {24, 24, 1, 1},
    {24, 24, 1, 1},
    {24, 24, 1, 1},
    {24, 24, 1, 1},
    {24, 24, 1, 1},
    {24, 24, 1, 1},
    {24, 24, 1, 1},
}};
static_assert(sheet_bytes(BENCH_SHEET) == BENCH_SHEET_BYTES);
static_assert(sheet_group_of_frame(BENCH_SHEET, EXERCISE_PICTURES - 1) == 0);
static_assert(sheet_group_of_frame(BENCH_SHEET, BENCH_DOOR_FRAME) == 1);
static_assert(sheet_group_of_frame(BENCH_SHEET, BENCH_MARKER_FRAME) == 5);
static_assert(sheet_group_of_frame(BENCH_SHEET, BENCH_TICKED_BOX_FRAME) == 10);

inline constexpr std::array<HotspotButton, 11> BENCH_BUTTONS{{
    {535, 123, 639, 312, 1, NO_HOT_KEY},
    {210, 106, 252, 169, 2, NO_HOT_KEY},
    {210, 181, 252, 240, 3, NO_HOT_KEY},
    {386, 81, 458, 145, 4, NO_HOT_KEY},
    {115, 178, 181, 273, 6, NO_HOT_KEY},
    {265, 123, 376, 220, 7, NO_HOT_KEY},
    {386, 171, 418, 223, 8, NO_HOT_KEY},
    {0, 401, 155, 479, 9, NO_HOT_KEY},
    {0, 174, 110, 277, 10, NO_HOT_KEY},
    {265, 242, 311, 279, 11, NO_HOT_KEY},
    {-1, 0, 0, 0, 0, NO_HOT_KEY},
}};

// The bench's hover scripts: forwards to a hold, back again when the pointer leaves.
inline constexpr std::array<RoomAnimStep, 28> BENCH_SCRIPTS{{
    // 0: the door (hot area 1)
    {535, 123, 16, 0, 0},
    {535, 123, 17, 3, 0},
    {535, 123, 18, 3, 0},
    {535, 123, 19, 3, ANIM_STEP_HOLD},
    {535, 123, 18, 3, 0},
    {535, 123, 17, 3, 0},
    {535, 123, 16, 3, ANIM_STEP_END},
    // 7: the opposition on the screen (hot area 4)
    {386, 81, 20, 0, 0},
    {386, 81, 21, 3, 0},
    {386, 81, 22, 3, 0},
    {386, 81, 23, 3, ANIM_STEP_HOLD},
    {386, 81, 22, 3, 0},
    {386, 81, 21, 3, 0},
    {386, 81, 20, 3, ANIM_STEP_END},
    // 14: the exercise bike's pedals turning (hot area 6)
    {115, 178, 24, 0, 0},
    {115, 178, 25, 3, 0},
    {115, 178, 26, 3, 0},
    {115, 178, 27, 3, ANIM_STEP_HOLD},
    {115, 178, 26, 3, 0},
    {115, 178, 25, 3, 0},
    {115, 178, 24, 3, ANIM_STEP_END},
    // 21: the physio's cabinet opening (hot area 10)
    {0, 174, 28, 0, 0},
    {0, 174, 29, 3, 0},
    {0, 174, 30, 3, 0},
    {0, 174, 31, 3, ANIM_STEP_HOLD},
    {0, 174, 30, 3, 0},
    {0, 174, 29, 3, 0},
    {0, 174, 28, 3, ANIM_STEP_END},
}};
inline constexpr std::array<int16_t, 11> BENCH_SCRIPT_OF_HOTSPOT{0, -1, -1, 7, -1, 14, -1, -1, -1, 21, -1};

// ------------------------------------------------------------------ office

// manaicon.anm: the newspaper, the nine notes and the fax of the waiting
// messages, then the animations.
inline constexpr std::array<RoomSheetGroup, 16> OFFICE_SHEET{{
    {236, 84, 1, 1},  // 0 the newspaper on the desk
    {24, 28, 1, 1},   // 1..9 the notes on the board
    {24, 28, 1, 1},
    {24, 28, 1, 1},
    {24, 28, 1, 1},
    {24, 28, 1, 1},
    {24, 28, 1, 1},
    {24, 28, 1, 1},
    {24, 28, 1, 1},
    {24, 28, 1, 1},
    {44, 30, 1, 1},   // 10 a fax in the machine
    {158, 76, 4, 0},  // 11..14 the fax machine printing
    {116, 74, 4, 0},  // 15..18 the television coming on
    {43, 34, 4, 0},   // 19..22 a drawer of the filing cabinet opening
    {31, 31, 6, 0},   // 23..28 the desk toy swinging
    {108, 35, 2, 0},  // 29..30 the phone ringing
}};
static_assert(sheet_bytes(OFFICE_SHEET) == OFFICE_SHEET_BYTES);
inline constexpr std::array<int32_t, 9> OFFICE_NOTE_X{21, 136, 94, 134, 110, 116, 29, 62, 92};
inline constexpr std::array<int32_t, 9> OFFICE_NOTE_Y{64, 124, 89, 65, 65, 93, 120, 120, 64};
inline constexpr int32_t OFFICE_NEWSPAPER_X = 46, OFFICE_NEWSPAPER_Y = 386;
inline constexpr int32_t OFFICE_FAX_X = 59, OFFICE_FAX_Y = 288;

// The fixture and team lists are pinned on the notice board: they come
// before it, as the first area that holds the pointer is the one hit.
inline constexpr std::array<HotspotButton, 13> OFFICE_BUTTONS{{
    {0, 281, 157, 356, 1, NO_HOT_KEY},
    {91, 348, 198, 382, 2, NO_HOT_KEY},
    {502, 168, 617, 241, 3, NO_HOT_KEY},
    {409, 154, 451, 190, 4, NO_HOT_KEY},
    {409, 191, 451, 226, 5, NO_HOT_KEY},
    {409, 227, 451, 261, 6, NO_HOT_KEY},
    {409, 262, 451, 294, 7, NO_HOT_KEY},
    {105, 122, 134, 164, 10, NO_HOT_KEY},
    {61, 63, 91, 108, 11, NO_HOT_KEY},
    {12, 53, 172, 169, 8, NO_HOT_KEY},
    {50, 387, 289, 474, 12, NO_HOT_KEY},
    {400, 119, 430, 149, 13, NO_HOT_KEY},
    {-1, 0, 0, 0, 0, NO_HOT_KEY},
}};

// The office's click scripts: each plays to its hold point before the action.
inline constexpr int32_t OFFICE_DRAWER_X = 409;
inline constexpr std::array<int32_t, 4> OFFICE_DRAWER_Y{155, 192, 228, 261};
inline constexpr std::array<RoomAnimStep, 36> OFFICE_SCRIPTS{{
    // 0: the fax machine (hot area 1)
    {0, 281, 11, 0, 0},
    {0, 281, 12, 3, 0},
    {0, 281, 13, 3, 0},
    {0, 281, 14, 3, ANIM_STEP_HOLD},
    {0, 281, 11, 3, ANIM_STEP_END},
    // 5: the television (hot area 3)
    {502, 168, 15, 0, 0},
    {502, 168, 16, 3, 0},
    {502, 168, 17, 3, 0},
    {502, 168, 18, 3, ANIM_STEP_HOLD},
    {502, 168, 15, 3, ANIM_STEP_END},
    // 10, 15, 20, 25: the four drawers (hot areas 4 to 7)
    {409, 155, 19, 0, 0},
    {409, 155, 20, 2, 0},
    {409, 155, 21, 2, 0},
    {409, 155, 22, 2, ANIM_STEP_HOLD},
    {409, 155, 19, 2, ANIM_STEP_END},
    {409, 192, 19, 0, 0},
    {409, 192, 20, 2, 0},
    {409, 192, 21, 2, 0},
    {409, 192, 22, 2, ANIM_STEP_HOLD},
    {409, 192, 19, 2, ANIM_STEP_END},
    {409, 228, 19, 0, 0},
    {409, 228, 20, 2, 0},
    {409, 228, 21, 2, 0},
    {409, 228, 22, 2, ANIM_STEP_HOLD},
    {409, 228, 19, 2, ANIM_STEP_END},
    {409, 261, 19, 0, 0},
    {409, 261, 20, 2, 0},
    {409, 261, 21, 2, 0},
    {409, 261, 22, 2, ANIM_STEP_HOLD},
    {409, 261, 19, 2, ANIM_STEP_END},
    // 30: the desk toy swinging once (hot area 13)
    {400, 119, 23, 0, 0},
    {400, 119, 24, 3, 0},
    {400, 119, 25, 3, 0},
    {400, 119, 26, 3, 0},
    {400, 119, 27, 3, ANIM_STEP_CLICK_HOLD},
    {400, 119, 23, 3, ANIM_STEP_END},
}};
// By hot-area id 1..13.
inline constexpr std::array<int16_t, 13> OFFICE_SCRIPT_OF_HOTSPOT{0, -1, 5, 10, 15, 20, 25, -1, -1, -1, -1, -1, 30};

// ------------------------------------------------------------------ chairman

// chairman.anm: the advertising and ticket pictures, the trophies and the
// hot areas' animations.
inline constexpr std::array<RoomSheetGroup, 10> CHAIRMAN_SHEET{{
    {342, 172, 1, 1},  // 0 the pitch of the advertising screen
    {41, 24, 4, 1},    // 1..4 side boards
    {33, 20, 4, 1},    // 5..8 end boards
    {169, 85, 1, 1},   // 9 the ticket prices picture
    {20, 11, 1, 1},    // 10
    {50, 96, 6, 1},    // 11..16 the trophies
    {97, 43, 6, 2},    // 17..22 the advertising folder opening
    {62, 79, 3, 2},    // 23..25 the clock's click animation
    {77, 113, 5, 2},   // 26..30 the sponsor's shirt
    {90, 56, 6, 2},    // 31..36 the ticket book
}};
static_assert(sheet_bytes(CHAIRMAN_SHEET) == CHAIRMAN_SHEET_BYTES);
inline constexpr std::array<int32_t, 6> TROPHY_FRAME{11, 12, 13, 14, 15, 16};
inline constexpr std::array<int32_t, 6> TROPHY_X{471, 522, 565, 421, 497, 534};
inline constexpr std::array<int32_t, 6> TROPHY_Y{103, 106, 104, 133, 173, 191};

inline constexpr std::array<HotspotButton, 7> CHAIRMAN_BUTTONS{{
    {419, 91, 598, 250, 1, NO_HOT_KEY},
    {89, 124, 167, 139, 2, NO_HOT_KEY},
    {14, 86, 85, 175, 2, NO_HOT_KEY},
    {164, 347, 250, 395, 3, NO_HOT_KEY},
    {81, 331, 170, 363, 4, NO_HOT_KEY},
    {571, 260, 599, 321, 5, NO_HOT_KEY},
    {-1, 0, 0, 0, 0, NO_HOT_KEY},
}};

inline constexpr std::array<RoomAnimStep, 32> CHAIRMAN_SCRIPTS{{
    // 0: the sponsor's shirt (hot area 2), frames 26..30 and back
    {11, 73, 26, 0, 0},
    {11, 73, 27, 3, 0},
    {11, 73, 28, 3, 0},
    {11, 73, 29, 3, 0},
    {11, 73, 30, 3, ANIM_STEP_HOLD},
    {11, 73, 29, 3, 0},
    {11, 73, 28, 3, 0},
    {11, 73, 27, 3, 0},
    {11, 73, 26, 3, ANIM_STEP_END},
    // 9: the ticket book (hot area 3), frames 31..36 and back
    {176, 340, 31, 0, 0},
    {176, 340, 32, 3, 0},
    {176, 340, 33, 3, 0},
    {176, 340, 34, 3, 0},
    {176, 340, 35, 3, 0},
    {176, 340, 36, 3, ANIM_STEP_HOLD},
    {176, 340, 35, 3, 0},
    {176, 340, 34, 3, 0},
    {176, 340, 33, 3, 0},
    {176, 340, 32, 3, 0},
    {176, 340, 31, 3, ANIM_STEP_END},
    // 20: the advertising folder (hot area 4), frames 17..22 and back
    {77, 322, 17, 0, 0},
    {77, 322, 18, 3, 0},
    {77, 322, 19, 3, 0},
    {77, 322, 20, 3, 0},
    {77, 322, 21, 3, 0},
    {77, 322, 22, 3, ANIM_STEP_HOLD},
    {77, 322, 21, 3, 0},
    {77, 322, 20, 3, 0},
    {77, 322, 19, 3, 0},
    {77, 322, 18, 3, 0},
    {77, 322, 17, 3, ANIM_STEP_END},
    // 31: not used
    {0, 0, 0, 0, ANIM_STEP_END},
}};
// The clock's click animation of hot area 5 (played by the room loop itself).
inline constexpr std::array<RoomAnimStep, 3> CHAIRMAN_CLOCK_SCRIPT{{
    {549, 252, 23, 1, 0},
    {549, 252, 24, 5, 0},
    {549, 252, 25, 5, ANIM_STEP_END},
}};
// By hot-area id 1..5.
inline constexpr std::array<int16_t, 5> CHAIRMAN_SCRIPT_OF_HOTSPOT{-1, 0, 9, 20, -1};

// ------------------------------------------------------------------ bank

// bankicon.anm: four groups of five frames, the papers on the counter.
inline constexpr std::array<RoomSheetGroup, 4> BANK_SHEET{{
    {169, 67, 5, 0},  // 0..4 the deposit book
    {125, 72, 5, 0},  // 5..9 the loan papers
    {121, 63, 5, 0},  // 10..14 the accounts ledger
    {175, 69, 5, 0},  // 15..19 the overdraft folder
}};
static_assert(sheet_bytes(BANK_SHEET) == BANK_SHEET_BYTES);

inline constexpr std::array<HotspotButton, 6> BANK_BUTTONS{{
    {160, 280, 269, 305, 1, 'O'},
    {57, 264, 217, 290, 3, 'L'},
    {291, 280, 403, 305, 4, 'W'},
    {348, 264, 509, 292, 5, 'D'},
    {0, 0, 639, 479, 8, NO_HOT_KEY},
    {-1, 0, 0, 0, 0, NO_HOT_KEY},
}};

// Nine steps each: five frames forwards, back down to the first; the fifth
// holds and the ninth ends.
constexpr std::array<RoomAnimStep, 9> bank_script(int32_t x, int32_t y, int32_t first) {
    std::array<RoomAnimStep, 9> s{};
    for (int k = 0; k < 9; ++k) {
        const int32_t f = k <= 4 ? first + k : first + 8 - k;
        const uint8_t type = k == 4 ? ANIM_STEP_HOLD : k == 8 ? ANIM_STEP_END : ANIM_STEP_PLAIN;
        s[static_cast<std::size_t>(k)] = {x, y, f, 3, type};
    }
    return s;
}
inline constexpr std::array<RoomAnimStep, 9> BANK_LOAN_SCRIPT = bank_script(148, 239, 5);
inline constexpr std::array<RoomAnimStep, 9> BANK_OVERDRAFT_SCRIPT = bank_script(48, 235, 15);
inline constexpr std::array<RoomAnimStep, 9> BANK_ACCOUNTS_SCRIPT = bank_script(286, 246, 10);
inline constexpr std::array<RoomAnimStep, 9> BANK_DEPOSIT_SCRIPT = bank_script(345, 240, 0);

}  // namespace vlm2
