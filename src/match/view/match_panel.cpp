// The match panels under the pitch: team bar, clock, scorers, ball holder,
// controls with the speed panel, and the information panel.
#include "match/view/match_panel.h"

#include <algorithm>
#include <string>

#include "common/fixed_text.h"
#include "match/engine/match_clock.h"
#include "match/view/match_scene.h"
#include "match/view/pitch_sheet.h"
#include "records/club_records.h"
#include "records/manager_slot.h"
#include "records/random.h"
#include "shell/dos/fonts.h"
#include "shell/dos/input.h"
#include "shell/dos/screen.h"
#include "shell/dos/sound.h"
#include "shell/dos/sprites.h"
#include "shell/toolkit/injury_names.h"
#include "shell/toolkit/text.h"
#include "shell/toolkit/widgets.h"

namespace vlm2 {

// Draws the strip under the pitch piece by piece and turns pointer positions back into button
// codes and player indexes. A piece is restored from the clean picture by a PanelArea, drawn over
// and presented when the area closes; while force_redraw is set the areas hold back and the code
// that set it presents the result. The state below is shared by drawing and hit testing: it
// remembers what was last drawn, so that repeated calls can return early, and which buttons stand,
// so that a press is matched against what is on screen. reset_panels brings back the pre-kick-off
// state, and the first drawing calls after the kick-off leave it.
PanelState panel_state{};

// Indexed by the event's foul_kind, which draw_match_panel clamps to 0..8; a change of length
// needs that clamp changed too.
const std::array<const char*, 9> FOUL_VERBS = {"Stamped On", "Thumped", "Fouls",   "Hacked Down", "Kicked",
                                               "Pushes",     "Trips",   "Knocked", "Spat At"};
namespace {

constexpr int INFO_X1 = 360, INFO_Y1 = 380, INFO_X2 = 639, INFO_Y2 = 479;
constexpr int EFFECT_CARD_HOME = 3;
constexpr int EFFECT_CARD_AWAY = 11;
constexpr int ICON_SCROLL_UP = 14, ICON_SCROLL_DOWN = 15, ICON_LEFT = 16, ICON_RIGHT = 17;
// In the order of STEPS_PER_FRAME_SETTINGS: draw_speed_panel uses one index for both.
constexpr const char* SPEED_TEXTS[4] = {"Norm", "X2", "X4", "X8"};
constexpr const char* DISPLAY_TEXTS[4] = {"Numbers", "Names", "Both", "None"};
// The position is the instruction's value in MatchPlayer, so the order is fixed.
// INSTRUCTION_PLACES below runs in the same order.
constexpr const char* INSTRUCTION_TEXTS[6] = {"Norm", "Up", "Back", "Left", "Right", "Man 2 Man"};
struct ButtonPlace {
    int x1, y1, x2;
};
// The INSTRUCTIONS rectangles in match_control_at repeat these places about a pixel wider, so a
// button moved here must be moved there as well.
constexpr ButtonPlace INSTRUCTION_PLACES[6] = {{370, 430, 450}, {460, 430, 540}, {550, 430, 630},
                                               {460, 455, 540}, {550, 455, 630}, {370, 455, 450}};

// Restores an area from the clean match picture and keeps the panel font,
// colour and interface sheet current for drawing into it; presents it at the
// end unless every panel is being redrawn.
class PanelArea {
public:
    // Remembers the sprite set in use before replacing it, and opens the clip to the whole screen
    // so that a clip left by earlier drawing cannot cut this piece. Without a picture buffer
    // nothing is restored and the new drawing goes over the old pixels.
    PanelArea(int x1, int y1, int x2, int y2) : x1_(x1), y1_(y1), x2_(x2), y2_(y2), set_(current_sprite_set()) {
        set_draw_target(0);
        set_clip_rect(0, 0, SCREEN_W - 1, SCREEN_H - 1);
        if (picture_buffer()) copy_image_rect_to_buffer(x1, y1, x2, y2, picture_buffer());
        select_font(&newfont8);
        select_sprite_set(tools_sprite_set());
    }
    // Puts back the sprite set alone; font, draw target and clip stay as the area left them.
    // force_redraw is read here and not at construction, so a caller that raises it for a nested
    // piece must lower it after that piece's area has closed.
    ~PanelArea() {
        select_sprite_set(set_);
        if (!panel_state.force_redraw) present_rect(x1_, y1_, x2_, y2_);
    }
    // A copy would restore the sprite set and present the rectangle a second time when it was
    // destroyed.
    PanelArea(const PanelArea&) = delete;
    PanelArea& operator=(const PanelArea&) = delete;

private:
    int x1_, y1_, x2_, y2_;
    std::span<SpriteFrameHeader> set_;
};

// Match player indexes run 0..10 for the home side and 11..21 for the away side.
int side_of(int index) { return index >= 11 ? 1 : 0; }

const Player* record_of(int index) {
    if (index < 0 || index >= MATCH_PLAYERS) return nullptr;
    return match_players[index].record;
}

std::string surname_of(const Player* p) { return p ? std::string(text_of(p->surname)) : std::string(); }
std::string full_name_of(const Player* p) {
    return p ? std::string(text_of(p->first_name)) + " " + std::string(text_of(p->surname)) : std::string();
}

// The larger of the human sides in this match and the managers in the game: with one human side
// here and two managers in all it gives 2, which greys Cancel.
int managers_playing() {
    int n = 0;
    for (const ManagerSlot* s : {match_state.home_slot, match_state.away_slot}) n += s != nullptr;
    return std::max(n, manager_count);
}

bool is_human_side(int side) { return (side == 0 ? match_state.home_slot : match_state.away_slot) != nullptr; }

// A side's second-leg slot, or none when today is not a second leg.
const ManagerSlot* second_leg_slot() {
    for (const ManagerSlot* s : {match_state.home_slot, match_state.away_slot})
        if (s && s->tie_kind == 4) return s;
    return nullptr;
}

// A button with its text, or with the text dimmed when greyed.
void panel_button(const ButtonPlace& b, const char* text, bool pressed, bool greyed) {
    const int cx = (b.x1 + b.x2) / 2;
    // Greying changes the text colour alone. match_control_at still returns the code of a greyed
    // button, so whoever acts on the code has to apply the condition again.
    set_colour(greyed ? DIMMED_TEXT_COLOUR : DIALOG_TEXT_COLOUR);
    if (pressed)
        draw_button_pressed(STEEL_BUTTONS, b.x1, b.y1, b.x2, text, cx, b.y1 + 3);
    else
        draw_button(STEEL_BUTTONS, b.x1, b.y1, b.x2, text, cx, b.y1 + 3);
}

void text_in(const std::string& text, int x, int y, int colour) {
    set_colour(colour);
    draw_text(text, x, y);
}

void draw_player_details(int index) {
    const MatchPlayer& mp = match_players[index];
    const Player* p = mp.record;
    const bool booked = mp.status == STATUS_BOOKED;
    text_in(std::to_string(mp.shirt), 370, 385, PANEL_TEXT);
    if (booked) text_in("*", 385, 385, CARD_YELLOW_COLOUR);
    // The selected player by first name and surname, in his side's colour.
    set_shadow_colours(SIDE_COLOURS[side_of(index)], PANEL_SHADOW);
    // The star of a booked player takes ten pixels, so his name starts at 405 instead of 395.
    draw_text_shadowed(full_name_of(p), booked ? 405 : 395, 385);
    static constexpr const char* HEADINGS[11] = {"KP", "TK", "PS", "SH", "PC", "TH", "ST", "IN", "BC", "FT", "PF"};
    set_colour(PANEL_TEXT);
    for (int k = 0; k < 11; ++k) draw_text_centred(HEADINGS[k], 380 + 24 * k, 399);
    // Without a record the headings stand over an empty row.
    if (!p) return;
    static constexpr Skill SHOWN[10] = {SKILL_KEEPING,      SKILL_TACKLING, SKILL_PASSING, SKILL_SHOOTING,
                                        SKILL_PACE,         SKILL_THROWING, SKILL_STAMINA, SKILL_INSPIRATION,
                                        SKILL_BALL_CONTROL, SKILL_FITNESS};
    // Skill numbers start at 1 and the array at 0, hence the minus 1. The columns lie 24 pixels
    // apart under their headings: the tenth is at 596 and the rating follows at 620.
    for (int k = 0; k < 10; ++k) draw_text_centred(std::to_string(p->skills[SHOWN[k] - 1]), 380 + 24 * k, 414);
    set_colour(CARD_YELLOW_COLOUR);
    // The rating stays hidden as "--" up to minute 39.
    const std::string rating = match_state.minute >= 40 ? std::to_string(match_state.ratings[index]) : "--";
    draw_text_centred(rating, 380 + 24 * 10, 414);
}

}  // namespace

void reset_panels() {
    PanelState& s = panel_state;
    // The kit colours are carried over the reset; everything else starts afresh.
    const std::array<int, 2> kits = s.kit_colour;
    s = PanelState{};
    s.kit_colour = kits;
    // -1 and 255 match nothing that can have been drawn, so the first comparison finds a change.
    // Where no player is selected, panel_player equals the selection at -1, and redraw_panel is
    // what brings the first drawing.
    s.panel_player = s.holder_line_player = -1;
    s.speed_drawn = s.display_drawn = -1;
    s.pre_kick_off_row = 1;
    s.pre_kick_off_panel = 1;
    s.redraw_panel = 1;
    s.pause_drawn = 255;
}

int readable_colour(int kit_colour) {
    // Text in the dark shadow colour on these three kit colours, in the usual panel colour on the
    // others.
    return kit_colour == 2 || kit_colour == 3 || kit_colour == 6 ? PANEL_SHADOW : PANEL_TEXT;
}

void draw_match_clock() {
    PanelArea area(580, 361, 639, 379);
    const MatchState& m = match_state;
    const int period = std::clamp(m.period, 0, 3);
    // The period's last minute is still shown as a number; "inj" begins one minute later. The
    // period is clamped because it indexes the table of end minutes.
    const std::string minute = m.minute > PERIOD_END_MINUTES[period] ? "inj" : std::to_string(m.minute);
    text_in("Time: " + minute, 580, 365, PANEL_TEXT);
}

// Opens no area of its own: the caller must have one open over the place. An index of -1 or a
// player without a record draws nothing.
void draw_panel_player_name(int index, int x, int y) {
    const Player* p = record_of(index);
    if (!p) return;
    set_shadow_colours(SIDE_COLOURS[side_of(index)], PANEL_SHADOW);
    draw_text_shadowed(surname_of(p), x, y);
}

void draw_team_names() {
    PanelArea area(1, 360, 360, 379);
    set_colour(SIDE_COLOURS[0]);
    fill_rect(1, 360, 180, 379);
    set_colour(SIDE_COLOURS[1]);
    fill_rect(180, 360, 360, 379);
    const Club* teams[2] = {match_state.home_record, match_state.away_record};
    for (int side = 0; side < 2; ++side) {
        const int colour = readable_colour(panel_state.kit_colour[side]);
        const int x0 = side == 0 ? 0 : 180;
        set_colour(colour);
        draw_text(match_state.direction[side] == ATTACKS_RIGHT ? ">" : "<", x0 + 8, 365);
        if (teams[side]) {
            // The clip ends at 150 or 330, just short of the score boxes that begin at 151 and
            // 331, so a long club name cannot run into the score.
            set_clip_rect(x0 + 20, 360, x0 + 150, 379);
            draw_text(text_of(teams[side]->name), x0 + 20, 365);
            set_clip_rect(0, 0, SCREEN_W - 1, SCREEN_H - 1);
        }
    }
    // The score lies in the bar; draw it over the fresh bar too.
    const uint8_t force = panel_state.force_redraw;
    // The bar's own area is still open. Raising the flag keeps draw_score from presenting its two
    // boxes separately, and putting the old value back before the area closes lets the bar and
    // score appear together.
    panel_state.force_redraw = 1;
    draw_score();
    panel_state.force_redraw = force;
}

void draw_score() {
    PanelArea area(151, 360, 179, 379);
    PanelArea away_area(331, 360, 360, 379);
    set_colour(SIDE_COLOURS[0]);
    fill_rect(151, 360, 179, 379);
    set_colour(SIDE_COLOURS[1]);
    fill_rect(331, 360, 360, 379);
    const ManagerSlot* leg = second_leg_slot();
    for (int side = 0; side < 2; ++side) {
        std::string text = std::to_string(match_state.goals[side]);
        int x = side == 0 ? 160 : 340;
        // In a second leg the aggregate follows in brackets. With first_leg_score 513 (2 x 256 +
        // 1) and 1-0 today, home shows "1 (2)" and away "0 (2)". The text moves five pixels left
        // to make room.
        if (leg) {
            // The first-leg goals: low byte today's home side's, high byte today's away side's.
            const int first = side == 0 ? (leg->first_leg_score & 0xff) : ((leg->first_leg_score >> 8) & 0xff);
            text += " (" + std::to_string(match_state.goals[side] + first) + ")";
            x -= 5;
        }
        set_colour(readable_colour(panel_state.kit_colour[side]));
        draw_text(text, x, 365);
    }
}

void draw_goal_scorers() {
    PanelArea area(1, 382, 359, 432);
    for (int side = 0; side < 2; ++side) {
        const int count = std::clamp(match_state.goal_count[side], 0, GOAL_LIST_SIZE);
        int& first = panel_state.scorer_first[side];
        // A new goal goes first in its list, and the list shows it from the top.
        const GoalEntry& newest = match_state.goal_list[side][0];
        GoalEntry& drawn = panel_state.scorers_drawn_newest[side];
        // The count is compared along with the newest entry, because a second goal by the same
        // player in the same minute, with the same assist, differs in nothing else. Without this
        // reset a list scrolled down would hide the new goal.
        if (count != panel_state.scorers_drawn_count[side] || newest.player != drawn.player ||
            newest.minute != drawn.minute || newest.assist != drawn.assist)
            first = 0;
        panel_state.scorers_drawn_count[side] = count;
        drawn = newest;
        // The last start that fills both rows is count - 2: five goals allow 0..3, and one or two
        // goals only 0. This is also what stops scroll_scorers at either end.
        first = std::clamp(first, 0, std::max(0, count - 2));
        const int x0 = side == 0 ? 0 : 180;
        for (int row = 0; row < 2 && first + row < count; ++row) {
            const GoalEntry& g = match_state.goal_list[side][first + row];
            const std::span<Player> all = players();
            // An index outside the player table leaves the name blank, while the minute is still
            // drawn.
            const Player* p =
                g.player >= 0 && static_cast<std::size_t>(g.player) < all.size() ? &all[g.player] : nullptr;
            const int y = 385 + 12 * row;
            set_colour(PANEL_TEXT);
            set_clip_rect(x0 + 20, 382, x0 + 165, 432);
            draw_text(surname_of(p), x0 + 20, y);
            set_clip_rect(0, 0, SCREEN_W - 1, SCREEN_H - 1);
            draw_text_right(std::to_string(g.minute), x0 + 170, y);
        }
        // Two goals fit in the rows, so the arrows appear from the third on.
        if (count > 2) {
            draw_icon(ICON_SCROLL_UP, x0 + 80, 415);
            draw_icon(ICON_SCROLL_DOWN, x0 + 100, 415);
        }
    }
}

void scroll_scorers(int side, int step) {
    // The step is added unchecked; the drawing that follows clamps it.
    panel_state.scorer_first[side & 1] += step;
    draw_goal_scorers();
}

void draw_ball_holder() {
    const int holder = match_ball.mode == BALL_AT_FEET ? match_ball.holder : -1;
    // With nobody on the ball the line is left alone, so the last holder stays named while a pass
    // is under way.
    if (holder < 0 || holder >= MATCH_PLAYERS) return;
    // The same holder is not drawn again unless the whole strip is; redraw_all_panels also sets
    // the remembered holder to -1.
    if (holder == panel_state.holder_line_player && !panel_state.force_redraw) return;
    panel_state.holder_line_player = holder;
    PanelArea area(1, 435, 359, 448);
    const MatchPlayer& mp = match_players[holder];
    const int x0 = side_of(holder) == 0 ? 10 : 190;
    text_in(std::to_string(mp.shirt), x0, 437, PANEL_TEXT);
    int x = x0 + 20;
    if (mp.status == STATUS_BOOKED) {
        text_in("*", x, 437, CARD_YELLOW_COLOUR);
        x += 10;
    }
    text_in(full_name_of(mp.record), x, 437, PANEL_TEXT);
}

void draw_subs_button() {
    PanelArea area(296, 455, 354, 474);
    // While a change waits for a stoppage the button stays pressed with its
    // text lit, so that the manager sees his request standing.
    if (match_state.substitution_requested != 0) {
        set_colour(SUBS_WAITING_COLOUR);
        draw_button_pressed(STEEL_BUTTONS, 297, 456, 353, "Subs", 325, 459);
    } else {
        panel_button({297, 456, 353}, "Subs", false, false);
    }
}

void draw_name_display_button() {
    PanelArea area(141, 455, 199, 474);
    // The mask keeps the index within the four texts.
    panel_button({142, 456, 198}, DISPLAY_TEXTS[match_state.name_display & 3], false, false);
    panel_state.display_drawn = match_state.name_display;
}

void draw_speed_panel() {
    {
        PanelArea area(205, 455, 292, 474);
        draw_icon(ICON_LEFT, 218, 458);
        draw_icon(ICON_RIGHT, 270, 458);
        // Finds the first setting that is not below the current steps per frame, and stops at the
        // last one when none is, so the text index stays in 0..3.
        int speed = 0;
        while (speed < 3 && STEPS_PER_FRAME_SETTINGS[speed] < match_state.steps_per_frame) ++speed;
        set_colour(PANEL_TEXT);
        draw_text_centred(SPEED_TEXTS[speed], 249, 460);
        panel_state.speed_drawn = match_state.steps_per_frame;
    }
    {
        PanelArea area(74, 455, 132, 474);
        panel_button({75, 456, 131}, "Replay", false, match_state.awaiting_kick_off != 0);
    }
    draw_name_display_button();
}

// Mode 0 is running play and offers "Pause"; mode 2 asks for the row before the kick-off;
// otherwise the button reads "Start". The row is left once: the first call in another mode clears
// pre_kick_off_row and draws the full set of controls, and later calls redraw just the pause
// button.
void draw_match_controls(int mode) {
    PanelState& s = panel_state;
    if (s.pre_kick_off_row) {
        if (mode == 2) {
            PanelArea area(6, 455, 355, 474);
            panel_button({7, 456, 117}, "Kick Off", false, false);
            panel_button({125, 456, 235}, "Instant", false, false);
            panel_button({243, 456, 354}, "Cancel", false, managers_playing() > 1);
            return;
        }
        // The kick-off has been given: the row becomes the match's controls.
        s.pre_kick_off_row = 0;
        { PanelArea area(6, 455, 355, 474); }
        draw_subs_button();
        draw_speed_panel();
    }
    PanelArea area(6, 455, 64, 474);
    panel_button({7, 456, 63}, mode == 0 ? "Pause" : "Start", false, false);
    s.pause_drawn = mode == 0 ? 1 : 0;
}

bool instructions_offered() {
    const int sel = match_state.selected_player;
    // Indexes 0 and 11, the first line-up slot of each side, take no instruction.
    if (sel < 0 || sel >= MATCH_PLAYERS || sel == 0 || sel == 11) return false;
    return is_human_side(side_of(sel)) && is_on_pitch(match_players[sel]);
}

bool man_to_man_offered() {
    if (!instructions_offered()) return false;
    const int sel = match_state.selected_player;
    const int side = side_of(sel);
    const int slot = sel - 11 * side;
    // Slots 1 up to the number of defenders qualify: with four defenders the away player 15 (slot
    // 4) is offered it and 16 (slot 5) is not.
    return slot <= match_state.formations[side].defenders;
}

void draw_instruction_buttons() {
    // match_control_at tests for the event, the marking choice and the offered instructions in the
    // same way before it accepts a press here. The two must agree, or buttons that are not shown
    // would answer.
    if (match_state.awaiting_kick_off || panel_state.event_showing || panel_state.choosing_mark) return;
    if (!instructions_offered()) return;
    // The raised flag stops the area from presenting when it closes; the buttons are presented
    // once below, or left to the caller when the whole strip is being redrawn.
    const bool force = panel_state.force_redraw;
    panel_state.force_redraw = 1;
    {
        PanelArea area(368, 428, 632, 474);
        const int current = match_players[match_state.selected_player].instruction;
        for (int k = 0; k < 6; ++k) {
            if (k == 5 && !man_to_man_offered()) continue;
            panel_button(INSTRUCTION_PLACES[k], INSTRUCTION_TEXTS[k], current == k, false);
        }
    }
    panel_state.force_redraw = force;
    if (!force) present_rect(368, 428, 632, 474);
}

// One state owns the panel in a call, tested in order of precedence: the buttons before the
// kick-off, the choice of a player to mark, a new event, its card, the end of the event, then the
// selected player. An event spreads over several calls: its text at once, a card when the
// countdown is below 30, and the wipe when it is below 20.
void draw_match_panel() {
    PanelState& s = panel_state;
    MatchState& m = match_state;
    MatchEvent& e = m.event;

    if (m.awaiting_kick_off) {
        if (!s.redraw_panel) return;
        s.redraw_panel = 0;
        s.pre_kick_off_panel = 1;
        PanelArea area(INFO_X1, INFO_Y1, INFO_X2, INFO_Y2);
        panel_button({373, 389, 493}, "Setup", false, false);
        panel_button({373, 412, 493}, "Kick Off", false, false);
        panel_button({507, 389, 627}, "Instant", false, false);
        panel_button({507, 412, 627}, "Cancel", false, managers_playing() > 1);
        set_colour(PANEL_TEXT);
        draw_text_centred("Individual Instructions", 500, 435);
        panel_button({373, 456, 493}, "None", !m.team_talk_instructions, false);
        panel_button({507, 456, 627}, "Team Talk", m.team_talk_instructions != 0, false);
        return;
    }
    // This step does not return: the wiped panel goes on to the states below in the same call.
    // Setting panel_player to -1 makes a selected player count as changed, so his details are
    // drawn again.
    if (s.pre_kick_off_panel) {
        // The kick-off has been given: the pre-kick-off buttons go.
        s.pre_kick_off_panel = 0;
        PanelArea area(INFO_X1, INFO_Y1, INFO_X2, INFO_Y2);
        s.panel_player = -1;
    }
    if (s.choosing_mark) {
        if (!s.redraw_panel) return;
        s.redraw_panel = 0;
        PanelArea area(INFO_X1, INFO_Y1, INFO_X2, INFO_Y2);
        text_in("Select Player To Mark", 370, 390, PANEL_TEXT);
        s.panel_player = -1;
        return;
    }
    if (e.new_event) {
        // Cleared so that the text is drawn once; event_showing then keeps the player's details
        // out until the countdown ends.
        e.new_event = 0;
        s.event_showing = 1;
        PanelArea area(INFO_X1, INFO_Y1, INFO_X2, INFO_Y2);
        if (e.card == CARD_NONE && !e.injury) {
            // Two of the three values, 0 and 2, ask for the foul close-up. The draw comes from the
            // game's random numbers, so adding, dropping or moving this call changes the draws
            // that follow.
            const int draw = random_below(3);
            if (draw != 1) m.pending_closeup = FRAME_CLOSEUP_FOUL;
        }
        draw_panel_player_name(e.offender, 370, 384);
        if (e.offside) {
            text_in("Caught Offside", 370, 397, PANEL_TEXT);
            e.offside = 0;
        } else if (e.offender >= 0 && e.victim >= 0) {
            // A card or an injury given without a foul (the hidden keys) has no foul line.
            text_in(FOUL_VERBS[std::clamp(e.foul_kind, 0, 8)], 370, 397, PANEL_TEXT);
            draw_panel_player_name(e.victim, 370, 410);
        }
        if (e.penalty) text_in("PENALTY", 370, 423, CARD_YELLOW_COLOUR);
        // The victim is named again lower down, above his injury, which leaves the rows between
        // free for a card. The kind is clamped because it indexes the name table.
        if (e.injury) {
            draw_panel_player_name(e.victim, 370, 449);
            text_in(std::string(INJURY_NAMES[std::clamp(e.injury_kind, 0, 25)]), 370, 462, PANEL_TEXT);
            m.pending_closeup = FRAME_CLOSEUP_INJURY;
        }
        s.panel_player = -1;
        return;
    }
    if (s.event_showing && e.countdown < 30 && e.card_to_show) {
        e.card_to_show = 0;
        // Covers only the band from 434 to 448, so the foul text above and the injury text below
        // stay in place.
        PanelArea area(370, 434, 638, 448);
        const bool red = e.card == CARD_SENDING_OFF;
        text_in(red ? "RED CARD" : "YELLOW CARD", 370, 436, red ? CARD_RED_COLOUR : CARD_YELLOW_COLOUR);
        m.pending_closeup = red ? FRAME_CLOSEUP_RED : FRAME_CLOSEUP_YELLOW;
        play_effect(side_of(e.offender) == 1 ? EFFECT_CARD_AWAY : EFFECT_CARD_HOME, 1);
        return;
    }
    if (s.event_showing) {
        // The text stands while the countdown is 20 or more. At 19 this call wipes the panel, and
        // the next one finds panel_player at -1 and draws the selected player.
        if (e.countdown >= 20 || e.card_to_show) return;
        s.event_showing = 0;
        PanelArea area(INFO_X1, INFO_Y1, INFO_X2, INFO_Y2);
        s.panel_player = -1;
        return;
    }
    const int sel = m.selected_player;
    // redraw_panel lets the same player be drawn again when something shown about him has changed.
    if (sel == s.panel_player && !s.redraw_panel) return;
    s.redraw_panel = 0;
    s.panel_player = sel;
    {
        PanelArea area(INFO_X1, INFO_Y1, INFO_X2, INFO_Y2);
        if (sel >= 0 && sel < MATCH_PLAYERS) draw_player_details(sel);
    }
    // Called after the details' area has closed, since that area covers the buttons' place and
    // restoring it later would wipe them.
    draw_instruction_buttons();
}

void redraw_all_panels() {
    PanelState& s = panel_state;
    // Held over all the calls below so that none of them presents its own piece; the strip then
    // appears in one step at the end.
    s.force_redraw = 1;
    draw_team_names();
    draw_match_clock();
    draw_goal_scorers();
    s.holder_line_player = -1;
    draw_ball_holder();
    if (s.pre_kick_off_row) {
        draw_match_controls(2);
    } else {
        { PanelArea area(6, 455, 355, 474); }
        draw_match_controls(match_state.paused ? 1 : 0);
        draw_subs_button();
        draw_speed_panel();
    }
    // These three together make draw_match_panel draw again whatever it last showed. Event text
    // already on the panel is not repeated: after the kick-off the selected player's details take
    // its place.
    s.redraw_panel = 1;
    s.panel_player = -1;
    s.event_showing = 0;
    draw_match_panel();
    // Must be cleared before returning, or later single pieces would be drawn without being
    // presented.
    s.force_redraw = 0;
    present_rect(0, 359, SCREEN_W - 1, SCREEN_H - 1);
}

int match_control_at(int x, int y) {
    struct Rect {
        int x1, y1, x2, y2, id;
    };
    auto in = [&](const Rect& r) { return x >= r.x1 && x <= r.x2 && y >= r.y1 && y <= r.y2; };
    // The scorers' arrows answer even when two goals or fewer leave them undrawn; the clamp in
    // draw_goal_scorers then keeps the list where it is.
    static constexpr Rect PLAY[] = {
        {212, 457, 228, 471, CONTROL_SPEED_DOWN},
        {269, 457, 287, 471, CONTROL_SPEED_UP},
        {6, 455, 63, 473, CONTROL_PAUSE},
        {74, 455, 132, 473, CONTROL_REPLAY},
        {141, 455, 199, 473, CONTROL_NAME_DISPLAY},
        {296, 455, 354, 473, CONTROL_SUBS},
        {78, 414, 92, 431, CONTROL_HOME_SCORERS_UP},
        {99, 414, 113, 431, CONTROL_HOME_SCORERS_DOWN},
        {258, 414, 272, 431, CONTROL_AWAY_SCORERS_UP},
        {279, 414, 293, 431, CONTROL_AWAY_SCORERS_DOWN},
    };
    static constexpr Rect PANEL_BEFORE[] = {
        {371, 387, 494, 406, CONTROL_SETUP},          {371, 410, 494, 430, CONTROL_KICK_OFF},
        {505, 387, 627, 406, CONTROL_INSTANT},        {505, 410, 627, 430, CONTROL_CANCEL},
        {371, 454, 494, 473, CONTROL_TEAM_TALK_NONE}, {505, 454, 627, 473, CONTROL_TEAM_TALK},
    };
    static constexpr Rect ROW_BEFORE[] = {
        {6, 455, 119, 471, CONTROL_ROW_KICK_OFF},
        {124, 455, 237, 471, CONTROL_ROW_INSTANT},
        {242, 455, 355, 471, CONTROL_ROW_CANCEL},
    };
    static constexpr Rect INSTRUCTIONS[] = {
        {369, 429, 451, 447, CONTROL_INSTRUCTION_NORM},  {459, 429, 541, 447, CONTROL_INSTRUCTION_UP},
        {549, 429, 631, 447, CONTROL_INSTRUCTION_BACK},  {459, 454, 541, 473, CONTROL_INSTRUCTION_LEFT},
        {549, 454, 631, 473, CONTROL_INSTRUCTION_RIGHT}, {369, 454, 451, 473, CONTROL_INSTRUCTION_MAN_TO_MAN},
    };
    // The control row and the information panel are tested by separate flags because
    // draw_match_controls and draw_match_panel each leave the pre-kick-off state in their own
    // call.
    if (panel_state.pre_kick_off_row) {
        for (const Rect& r : ROW_BEFORE)
            if (in(r)) return r.id;
    } else {
        for (const Rect& r : PLAY)
            if (in(r)) return r.id;
    }
    if (panel_state.pre_kick_off_panel) {
        for (const Rect& r : PANEL_BEFORE)
            if (in(r)) return r.id;
        // Ends the search here because the instruction buttons share this space: the point 520,
        // 460 lies in both "Team Talk" and "Right" or "Left" territory, and before the kick-off
        // only the former may answer.
        return CONTROL_NONE;
    }
    if (!panel_state.event_showing && !panel_state.choosing_mark && instructions_offered())
        for (const Rect& r : INSTRUCTIONS)
            if (in(r) && (r.id != CONTROL_INSTRUCTION_MAN_TO_MAN || man_to_man_offered())) return r.id;
    return CONTROL_NONE;
}

int player_at(int x, int y) {
    // The nearest drawn figure whose box holds the point, front-most first.
    const SceneState& s = scene_state;
    for (int i = s.draw_count - 1; i >= 0; --i) {
        const DrawEntry& e = s.draw_list[i];
        // The draw list also holds entries that are not players; a kind from 0 up to MATCH_PLAYERS
        // is the player's index.
        if (e.kind < 0 || e.kind >= MATCH_PLAYERS) continue;
        const MatchPlayer& p = match_players[e.kind];
        // Players parked at the off-pitch position, such as a substitute just brought on, cannot
        // be picked.
        if (p.y >= OFF_PITCH_Y) continue;
        if (x >= p.screen_x - p.box_left && x <= p.screen_x + p.box_right && y >= p.screen_y - p.box_up &&
            y <= p.screen_y + p.box_down)
            return e.kind;
    }
    return -1;
}

}  // namespace vlm2
