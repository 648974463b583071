// The strip of panels under the pitch view (rows 360-479): the team bar
// with the score, the clock box, the scorers, the line naming the player on
// the ball, the row of match controls with the speed panel, and the
// information panel that shows the selected player, the events of play and
// his individual instruction. Every routine restores its area from the clean
// match picture, draws into the drawing buffer and presents its rectangle,
// unless every panel is being redrawn at once (then the caller presents).
#pragma once

#include <array>
#include <cstdint>

#include "match/engine/match_state.h"

namespace vlm2 {

// What the panels keep besides the match state.
struct PanelState {
    int panel_player;                 // the player the information panel shows, -1 none
    int holder_line_player;           // the player the ball-holder line names, -1 none
    int speed_drawn;                  // the steps per frame the speed panel shows, -1 none
    int display_drawn;                // the name display the button shows, -1 none
    std::array<int, 2> kit_colour;    // each side's shown kit colour 0..7
    std::array<int, 2> scorer_first;  // the first goal each scorer list shows
    // Each scorer list as it was last drawn (its length and newest goal): a
    // list that has changed since has had a goal, and goes back to the top.
    std::array<int, 2> scorers_drawn_count;
    std::array<GoalEntry, 2> scorers_drawn_newest;
    uint8_t event_showing;       // the information panel shows an event
    uint8_t choosing_mark;       // waiting for a click on the man to mark
    uint8_t force_redraw;        // panels draw without presenting
    uint8_t pre_kick_off_row;    // the control row still holds Kick Off, Instant, Cancel
    uint8_t pre_kick_off_panel;  // the information panel holds the pre-kick-off buttons
    uint8_t redraw_panel;        // the information panel is to be drawn afresh
    uint8_t pause_drawn;         // the control row shows "Pause" (else "Start"), 255 none
};
extern PanelState panel_state;

// A fresh panel state for a new match: nothing drawn, the pre-kick-off rows.
void reset_panels();

// The text colour readable on a kit colour: 79 on the light ones, 48 else.
int readable_colour(int kit_colour);
// Colours of each side's name: the team bar's fills.
inline constexpr int SIDE_COLOURS[2] = {224, 232};

inline constexpr int CARD_YELLOW_COLOUR = 16;
inline constexpr int CARD_RED_COLOUR = 17;
inline constexpr int PANEL_SHADOW = 79;
inline constexpr int PANEL_TEXT = 48;
// The text of "Subs" while a substitution waits for a stoppage.
inline constexpr int SUBS_WAITING_COLOUR = CARD_YELLOW_COLOUR;

// The foul verbs by foul kind (the injury names are the player card's).
extern const std::array<const char*, 9> FOUL_VERBS;

void draw_match_clock();
void draw_panel_player_name(int index, int x, int y);
void draw_match_panel();
void draw_instruction_buttons();
void draw_speed_panel();
void draw_name_display_button();
void draw_goal_scorers();
void draw_team_names();
void draw_score();
void draw_ball_holder();
void draw_subs_button();
void draw_match_controls(int mode);
// Every panel drawn afresh into the drawing buffer (after a replay or a
// screen that covered the match), then the whole strip presented.
void redraw_all_panels();

// The controls of the match screen (rectangles inclusive).
enum PanelControl : int {
    CONTROL_NONE = 0,
    CONTROL_SPEED_DOWN,
    CONTROL_SPEED_UP,
    CONTROL_PAUSE,
    CONTROL_REPLAY,
    CONTROL_NAME_DISPLAY,
    CONTROL_SUBS,
    CONTROL_HOME_SCORERS_UP,
    CONTROL_HOME_SCORERS_DOWN,
    CONTROL_AWAY_SCORERS_UP,
    CONTROL_AWAY_SCORERS_DOWN,
    CONTROL_SETUP,
    CONTROL_KICK_OFF,
    CONTROL_INSTANT,
    CONTROL_CANCEL,
    CONTROL_ROW_KICK_OFF,
    CONTROL_ROW_INSTANT,
    CONTROL_ROW_CANCEL,
    CONTROL_INSTRUCTION_NORM,  // then Up, Back, Left, Right, Man 2 Man in instruction order
    CONTROL_INSTRUCTION_UP,
    CONTROL_INSTRUCTION_BACK,
    CONTROL_INSTRUCTION_LEFT,
    CONTROL_INSTRUCTION_RIGHT,
    CONTROL_INSTRUCTION_MAN_TO_MAN,
    CONTROL_TEAM_TALK_NONE,
    CONTROL_TEAM_TALK,
};
// The control under a point, by what the screen shows now.
int match_control_at(int x, int y);
// The engine index of the player drawn under a point of the pitch view, -1 none.
int player_at(int x, int y);
// Scrolls a side's scorer list one goal up (-1) or down (+1) and redraws it.
void scroll_scorers(int side, int step);
// True when the selected player may be given instructions, and whether
// "Man 2 Man" is among them.
bool instructions_offered();
bool man_to_man_offered();

}  // namespace vlm2
