// The assistant manager: his menu in the changing room, his advice on the
// formation for today's opponent, and the individual training programme he
// proposes for the week (the line-up opinion is assistant_team_opinion,
// season/weekly_update.h).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace vlm2 {

// The standard formations he chooses among, each the name of a built-in
// formation file, with its weight in the choice and the sample he speaks.
struct StandardFormation {
    const char* name;
    int32_t defenders, midfielders, attackers;
    int32_t weight;
    int32_t speech_sample;
};
inline constexpr std::array<StandardFormation, 10> STANDARD_FORMATIONS{{
    {"4 4 2", 4, 4, 2, 15, 118},
    {"4 3 3", 4, 3, 3, 5, 117},
    {"4 2 4", 4, 2, 4, 3, 116},
    {"5 3 2", 5, 3, 2, 5, 122},
    {"3 5 2", 3, 5, 2, 5, 131},
    {"5 2 3", 5, 2, 3, 4, 121},
    {"4 5 1", 4, 5, 1, 7, 119},
    {"3 4 3", 3, 4, 3, 7, 130},
    {"5 4 1", 5, 4, 1, 3, 123},
    {"3 6 1", 3, 6, 1, 1, 132},
}};
inline constexpr int32_t STANDARD_WEIGHTS = 55;

inline constexpr int32_t SPEECH_NO_GAME_TODAY = 141, SPEECH_NO_COACH = 135, SPEECH_NOTHING_TO_DO = 136,
                         SPEECH_ANOTHER_COACH = 137, SPEECH_COACH_TOO_HARD = 138;
inline constexpr int32_t COACH_PLACES = 5;
inline constexpr int32_t COACH_FULL_LOAD = 7;  // trainees a coach takes on comfortably
inline constexpr int32_t MOST_PROPOSALS = 15;

// The row of the standard formations that the value v (0..54) picks: the
// weights are taken off v in row order until v is below a row's weight.
int32_t standard_formation_row(int32_t v);
// The value for today's advice against a club: its index, the season day and
// the player index of its first squad entry, modulo the weights' sum.
int32_t formation_advice_value(int32_t opponent_club);

// A proposed individual training: the squad slot, the skill (0 Keeping ..
// 9 Ball Control) and the coach place (0..4).
struct TrainingProposal {
    int32_t slot;
    int32_t skill;
    int32_t coach;
};
// The assignment byte of a skill under a coach place.
constexpr uint8_t training_assignment(int32_t skill, int32_t coach) {
    return static_cast<uint8_t>((skill + 1) + 16 * (coach + 1));
}
// The current manager's coaches' loads from his assignments, then the
// assistant's proposals for the players without one (the loads rise with
// each proposal). Draws random numbers.
std::vector<TrainingProposal> propose_training(std::array<int32_t, COACH_PLACES>& loads);

class AssistantVoice;
// The assistant's answers as the game shows them: a message box with the
// speech sample (installed with the screen dialogs).
AssistantVoice& screen_assistant_voice();

// The desk's handlers (hotspots 61 and 93) and the formation advice.
void assistant_manager_menu();
void assistant_suggest_formation(int32_t opponent_club);
void assistant_training_programme();

}  // namespace vlm2
