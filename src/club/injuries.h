// Injuries: a knock or a serious injury when a match asks for one, the weekly
// recovery through its stages (with complications and the end of a career),
// and the texts and expected return the injury screens show.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace vlm2 {

enum InjuryHarm : int { INJURY_KNOCK = 1, INJURY_SERIOUS = 4 };

inline constexpr uint8_t NO_INJURY = 255;
inline constexpr int INJURY_KINDS = 26;

// One row of an injury table; a table ends with kind -1.
struct InjuryRow {
    int16_t kind;
    int16_t fewest_weeks;
    int16_t most_weeks;
    int16_t weight;
    int16_t fitness_loss;
};
static_assert(sizeof(InjuryRow) == 10);

extern const std::array<InjuryRow, 18> KNOCK_TABLE;
extern const std::array<InjuryRow, 9> SERIOUS_INJURY_TABLE;
extern const std::array<int16_t, INJURY_KINDS> INJURY_STAGE_WEEKS;

// Notices to the player's manager.
inline constexpr int NOTICE_INJURY_COMPLICATION = 1244;
inline constexpr int NOTICE_CAREER_ENDED = 1246;
inline constexpr int NOTICE_INJURY_DIAGNOSED = 1248;
inline constexpr int INJURY_TEXT_DIAGNOSIS_PENDING = 1243;

// 1 when he can still play (a knock leaving fitness at 30 or more), else 0.
int inflict_injury(int player, int harm);
// The weekly recovery step.
void advance_injury(int player);
// The game.txt message describing his injury now (injured players only).
int get_injury_text(int player);
// The expected return as the injury screens write it: "Soon", "Unknown",
// "Months", "Weeks" or the date ("12 Mar\n1998").
std::string describe_return_text(int player);
// Draws that text at (x, y) with the current text block.
void describe_return_time(int player, int x, int y);

}  // namespace vlm2
