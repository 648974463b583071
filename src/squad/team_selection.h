// The Team Selection screen of the changing room: the squad in its order
// (first eleven, three substitutes, reserves) with the players' values as
// numbers or bars, sorting, swapping two players by dragging a name label,
// the printed team list; and its second mode inside a match, where the same
// gesture makes substitutions. Also the name label the team talk drags and
// the Yes / No substitution dialog.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vlm2 {

struct Club;
struct Player;

// The line categories of the selection table.
inline constexpr int32_t LINE_GOALKEEPER = 0, LINE_DEFENDER = 1, LINE_MIDFIELDER = 2, LINE_ATTACKER = 3,
                         LINE_SUBSTITUTE = 4, LINE_RESERVE = 5;

// Three palette indices per line category: bar fill, text (and the bar's
// upper-left edge), the bar's lower-right edge.
struct LineColour {
    int32_t fill;
    int32_t text;
    int32_t dark;
};
inline constexpr std::array<LineColour, 6> LINE_COLOURS{{
    {61, 54, 69},
    {37, 36, 38},
    {34, 32, 35},
    {6, 3, 10},
    {26, 45, 30},
    {241, 14, 231},
}};

// The thirteen columns of the table: the name area, the ten skills in
// screen order with the form rating, and the age (the match rating in a
// match). A code 1..10 is a skill number, 11 the form rating, 12 the age or
// match rating.
struct TeamColumn {
    const char* heading;
    int32_t code;
};
inline constexpr int32_t TEAM_COLUMN_COUNT = 13;
inline constexpr int32_t FORM_RATING_CODE = 11;
inline constexpr int32_t LAST_COLUMN_CODE = 12;
inline constexpr std::array<TeamColumn, TEAM_COLUMN_COUNT> TEAM_COLUMNS{{
    {"Player", 0},
    {"KP", 1},
    {"TA", 2},
    {"PS", 3},
    {"SH", 4},
    {"PC", 5},
    {"TH", 7},
    {"ST", 8},
    {"IN", 9},
    {"BC", 10},
    {"FT", 6},
    {"PF", 11},
    {"AGE", 12},
}};

// The selected columns, kept between visits for the whole run.
struct SkillBarSelection {
    int32_t first_code = 0;  // 0 none
    int32_t first_column = 0;
    int32_t second_code = -1;  // -1 none
    int32_t second_column = -1;
};
SkillBarSelection& skill_bar_selection();
void reset_skill_bar_selection();

// The text colour last used for each row of the table; the name label and
// the substitution dialog draw a player's name in it.
inline constexpr int32_t SELECTION_ROWS = 28;
std::array<int32_t, SELECTION_ROWS>& row_colours();
// Every row back to colour 48 (what the team talk does after a match's use).
void reset_row_colours();

// The line category of a squad slot under a formation of `defenders` and
// `midfielders` (counts read from a slot are bounded first).
int32_t line_category(int32_t slot, int32_t defenders, int32_t midfielders);
// The value a column code selects: a skill, the form rating; 0 otherwise.
int32_t team_column_value(const Player& player, int32_t code);
// The number column's mark outside a match: "Bn", "In", "R" or slot + 1.
std::string team_row_mark(const Player& player, int32_t slot);
// The rows in the order of the column's value, highest first, equal values
// in squad order; entries from the squad size on stay as they are.
std::array<int16_t, SELECTION_ROWS> sort_squad_by_column(const Club& club, int32_t code);
// The printed team list in squad order, line by line without the line end
// that the printing routine adds (it ends the list with "\n\f").
std::vector<std::string> team_list_lines(int32_t club);
// The bar length of a value: with one column 277 pixels at 100, with two 134.
int32_t skill_bar_length(int32_t value, bool two_columns);

// The handler of the changing room's Team Selection; with the match
// bench open (match_bench().in_match) its in-match mode.
void team_selection_screen();

// The fixed labels the team talk drags.
inline constexpr int32_t LABEL_CAPTAIN = -1, LABEL_FREE_KICK_TAKER = -2, LABEL_CORNER_TAKER = -3,
                         LABEL_PENALTY_TAKER = -4;
// Drags the label of a table row (0..27) or a fixed label (-1..-4) with the
// pointer until a mouse button is pressed; the pointer then tells where it
// was dropped (a right press puts it back where the drag began). The
// drawing buffer holds the picture again afterwards (and outside a match
// the top bar); the caller redraws its screen.
void drag_name_label(int32_t row);
// In a match: whether to bring the substitute on for the pitch player (rows
// in either order; two pitch rows are a change of places and answer Yes at
// once), or with `b` -1 whether to take the pitch player of row `a` off.
// 1 for Yes.
uint8_t substitution_dialog(int32_t a, int32_t b);

}  // namespace vlm2
