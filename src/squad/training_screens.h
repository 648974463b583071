// The training screens of the changing room: Individual Training (each
// player's coach, skill and intensity), Team Training (the week's timetable),
// the Training Camp and the assistant's proposed week. They edit the
// settings the training model reads (club/training_settings.h) and pass from
// one to another without redrawing the room.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace vlm2 {

// The trainable skills in the order of Individual Training's columns.
struct TrainingColumn {
    int code;  // skill code 1..10
    std::string_view header;
    std::string_view name;
    char key;
};
inline constexpr std::array<TrainingColumn, 9> TRAINING_COLUMNS{{{1, "KP", "Keeping", 'K'},
                                                                 {2, "TA", "Tackling", 'T'},
                                                                 {3, "PS", "Passing", 'P'},
                                                                 {4, "SH", "Shooting", 'S'},
                                                                 {5, "PC", "Pace", 'C'},
                                                                 {7, "TH", "Throwing", 'F'},
                                                                 {8, "ST", "Stamina", 'M'},
                                                                 {10, "BC", "Ball Control", 'B'},
                                                                 {6, "FT", "Fitness", 'F'}}};

inline constexpr std::array<int32_t, 6> COACH_COLOURS{48, 36, 32, 3, 45, 139};
struct BarColours {
    int32_t fill, light, dark;
};
inline constexpr std::array<BarColours, 6> BAR_COLOURS{
    {{61, 54, 69}, {37, 36, 38}, {34, 32, 35}, {6, 3, 10}, {26, 45, 30}, {241, 14, 231}}};

inline constexpr std::array<std::string_view, 24> TRAINING_NOTES{"No apparent change\nthis week",
                                                                 "No significant effect\nthis week",
                                                                 "Not responding\nthis week",
                                                                 "Starting to improve",
                                                                 "Small signs of\nimprovement",
                                                                 "Improving slightly",
                                                                 "Slowly getting better",
                                                                 "Improving slowly",
                                                                 "Moderately improving",
                                                                 "Making fair progress",
                                                                 "Improving fairly well",
                                                                 "Improving reasonably",
                                                                 "Doing well",
                                                                 "Improving nicely",
                                                                 "Making good progress",
                                                                 "Improving rapidly",
                                                                 "Making rapid progress",
                                                                 "Doing really well",
                                                                 "Pushing him too hard",
                                                                 "Overwork is causing\nfatigue",
                                                                 "Fatigued from\nworking to hard",
                                                                 "He's Injured\nand cannot train.",
                                                                 "He's Injured\nand cannot train.",
                                                                 "He's Injured\nand cannot train."};

// The note under a player in training: grade (training_note_grade) and his
// skill and personality bytes.
std::string_view training_note(int grade, int skill_value, uint8_t personality);

// The column selection of Individual Training: a first and a second column
// (skill codes; 0 and -1 none). Clicking a column takes it off when
// selected, makes it the second when one is selected, else the only one.
struct ColumnSelection {
    int first = 0;
    int second = -1;
};
void click_training_column(ColumnSelection& s, int code);

// Hotspot 38.
void individual_training_screen();

// The exercise kinds of the team's week; frame k of the changing room's
// sprites is the picture of kind k.
inline constexpr std::array<std::string_view, 16> EXERCISE_KINDS{
    "Corners",    "5 A-Side",         "Penalties",   "Offside",   "Passing",   "Defending", "Moves",      "Free Time",
    "Free Kicks", "Fitness/Physical", "Ball Skills", "Solo Runs", "Long Ball", "Attacking", "Set Pieces", "Individual"};

// Team Training (101), the Training Camp (102) and the assistant's proposed
// week (103).
void team_training_screen();
void training_camp_screen();
void assistant_team_training_screen();

// A weekday label clicked with `kind` selected: the morning takes it, or the
// afternoon when the morning holds it already (not on Sunday).
void fill_weekday_row(int row, uint8_t kind);

// Back to a fresh run's state (the selected coach).
void reset_training_screens();
int32_t& individual_training_coach();

}  // namespace vlm2
