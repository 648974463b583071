// The chairman's advice: the built-in weight of each of the 22 pieces of
// advice, restored for every manager each season; the game's turn flag that
// lets him give a full talk once per day and manager; and what he says on
// one visit to his office (the lines of the talk, chosen from the state of
// the club, with what the talk changes in the manager's slot).
#pragma once

#include <array>
#include <cstdint>

#include "records/manager_slot.h"

namespace vlm2 {

extern const std::array<uint8_t, ADVICE_FLAGS> ADVICE_DEFAULT_WEIGHTS;

// 1 while the chairman may give a full talk: set on every new day and when
// the desk passes to the next manager, cleared at the end of every talk.
// While it is 0 he only makes a general remark.
extern uint8_t advice_turn_flag;
void reset_advice_turn_flag();

// The current manager's advice weights back to the defaults, his 22 advice
// flags cleared.
void reset_chairman_advice();

// Advice numbers the talk treats apart.
inline constexpr int ADVICE_SEASON_START = 0;
inline constexpr int ADVICE_RELEGATION_CERTAIN = 13;
inline constexpr int ADVICE_PROMOTION_CERTAIN = 14;
inline constexpr int ADVICE_GENERAL_REMARK = -2;  // no new day or manager since the last talk
inline constexpr int ADVICE_SUMMONS = -3;         // the summons reasons answered
inline constexpr int ADVICE_NONE = -1;

// The wait after a summons line is twice that of an advice.
inline constexpr int32_t SUMMONS_TIMEOUT_FACTOR = 2;

// One thing the chairman says: a message of game.txt with its argument.
struct ChairmanLine {
    int32_t message;
    int32_t argument;
    int32_t timeout_factor;  // the speech's wait multiplied by this
};
struct ChairmanTalk {
    std::array<ChairmanLine, 3> lines{};
    int count = 0;
    int advice = ADVICE_NONE;  // the advice given, or one of the values above
};

// The current manager's talk on this visit: the summons answered, the
// season's first talk, the drawn advice or the general remark. It leaves the
// slot as the talk does (candidates, first-talk mark, reasons and countdowns
// answered, the events consumed) and clears the turn flag; the screen shows
// the lines.
ChairmanTalk plan_chairman_talk();

// Whether advice 4..21 may be given to this manager now, on a talk that is
// not the season's first.
bool later_advice_applies(const ManagerSlot& slot, int advice);

}  // namespace vlm2
