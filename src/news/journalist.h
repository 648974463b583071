// The journalist's question after a watched match: the question and its
// four answers put before the manager (through the journalist prompts, which
// the screen draws and tests answer by script), the reply his answer and a
// random variant choose, and what that reply does to the fans' morale.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "club/game_text.h"
#include "common/seam.h"

namespace vlm2 {

// The first message T of each question 1..15 (entry n - 1): T the question,
// T + 1 .. T + 4 the answers, T + 5 .. T + 16 three replies per answer.
// Question 14 is not asked.
inline constexpr std::array<int32_t, 15> JOURNALIST_QUESTION_TABLE = {176, 193, 210, 227, 244, 261, 278, 295,
                                                                      312, 329, 346, 363, 380, 0,   397};
inline constexpr int JOURNALIST_ANSWERS = 4;

// What the journalist panel shows.
struct JournalistQuestion {
    int number = 0;             // 1..15
    int32_t first_message = 0;  // T
    std::string club_name;      // after "Journalist's Question for "
    std::vector<GameTextArg> question_args;
    int32_t speech_sample = 0;  // played once the panel is shown
};

class JournalistPrompts {
public:
    virtual ~JournalistPrompts() = default;
    // Shows the question and waits for one of the four answers: 0..3. The
    // panel has no way out but an answer.
    virtual int choose_answer(const JournalistQuestion& question) = 0;
};

// The prompts in use. The default is a silent one that gives the first
// answer; start-up installs the screen panel.
extern Seam<JournalistPrompts> journalist_prompts_seam;
inline JournalistPrompts& journalist_prompts() { return journalist_prompts_seam.get(); }

// The question as the panel shows it, for the current manager.
JournalistQuestion make_journalist_question(int number);

// Asks question `number` of the current manager and returns the reply
// message: T + 5 + 3 x answer + random_below (3). The reply's fan-morale
// delta moves the manager's fan-morale adjustment, held in -128..127.
int32_t ask_journalist_question(int number);

// The fan-morale delta of a reply message (0 for most).
int fan_morale_delta_of_reply(int32_t reply);

}  // namespace vlm2
