// The match day's dialogs over the match screen and the platform's pacing
// of the watched match.
#include "top/match_day_dialogs.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "common/fixed_text.h"
#include "editions/edition.h"
#include "match/engine/engine_common.h"
#include "match/engine/match_hooks.h"
#include "records/calendar.h"
#include "records/club_records.h"
#include "records/manager_slot.h"
#include "season/match_stats.h"
#include "setup/history_files.h"
#include "shell/dos/input.h"
#include "shell/dos/palette.h"
#include "shell/dos/pointer.h"
#include "shell/dos/screen.h"
#include "shell/dos/sound.h"
#include "shell/dos/startup.h"
#include "shell/toolkit/dialog_buttons.h"
#include "shell/toolkit/text.h"
#include "shell/toolkit/widgets.h"
#include "squad/office_lists.h"

namespace vlm2 {

namespace {

constexpr std::array<std::string_view, 5> PITCH_TEXTS = {
    "Pitch Quality : Good",  "Pitch Quality : Bare", "Pitch Quality : Icy",
    "Pitch Quality : Muddy", "Pitch Quality : Wet",
};
constexpr std::array<std::string_view, 3> EUROPEAN_NAMES = {"European Cup", "Cup Winners Cup", "UEFA Cup"};

const ManagerSlot* match_manager() {
    const MatchState& m = match_state;
    return m.home_slot != nullptr ? m.home_slot : m.away_slot;
}

const Club& side_club(int side) { return clubs[side == 0 ? match_state.home_club : match_state.away_club]; }

std::string number_text(int n) { return std::to_string(n); }

constexpr int32_t SHOOT_OUT_X1 = 140, SHOOT_OUT_Y1 = 95, SHOOT_OUT_X2 = 500, SHOOT_OUT_Y2 = 340;

// The colour of a player's name by his line: goalkeeper, defenders,
// midfielders, attackers. Each reads on the shaded pitch and on the
// highlight bar, whatever the kits.
int32_t line_colour(int side, int slot) {
    const Formation& f = match_state.formations[side];
    if (slot == 0) return SHOOT_OUT_KEEPER_COLOUR;
    if (slot <= f.defenders) return SHOOT_OUT_DEFENDER_COLOUR;
    if (slot <= f.defenders + f.midfielders) return SHOOT_OUT_MIDFIELDER_COLOUR;
    return SHOOT_OUT_ATTACKER_COLOUR;
}

// Puts back what lay under the shoot-out panel and its shadow (the match
// screen, kept in buffer B), so that the kicks and the result box that
// follow are seen over the pitch alone.
void clear_shoot_out_panel() {
    set_draw_target(0);
    set_clip_rect(0, 0, SCREEN_W - 1, SCREEN_H - 1);
    copy_rect_between_buffers(SHOOT_OUT_X1 - 1, SHOOT_OUT_Y1 - 1, SHOOT_OUT_X2 + 6, SHOOT_OUT_Y2 + 6, 1);
    present_rect(SHOOT_OUT_X1 - 1, SHOOT_OUT_Y1 - 1, SHOOT_OUT_X2 + 6, SHOOT_OUT_Y2 + 6);
}

void draw_shoot_out_screen(int side, const std::array<bool, TEAM_PLAYERS>& marked, int highlighted,
                           std::string_view prompt) {
    const MatchState& m = match_state;
    set_draw_target(0);
    set_clip_rect(0, 0, SCREEN_W - 1, SCREEN_H - 1);
    draw_panel(SHOOT_OUT_X1, SHOOT_OUT_Y1, SHOOT_OUT_X2, SHOOT_OUT_Y2);
    set_colour(DIALOG_TEXT_COLOUR);
    draw_text_centred(text_of(side_club(0).name), 230, 105);
    draw_text_centred(text_of(side_club(1).name), 410, 105);
    draw_text_centred("Penalties", 320, 125);
    draw_text_centred(number_text(m.shoot_out_goals[0]), 230, 145);
    draw_text_centred(number_text(m.shoot_out_goals[1]), 410, 145);
    draw_text_centred(prompt, 320, 170);
    if (side >= 0) {
        for (int s = 0; s < TEAM_PLAYERS; ++s) {
            const int y = SHOOT_OUT_LIST_Y + SHOOT_OUT_ROW * s;
            const MatchPlayer& p = match_players[first_index(side) + s];
            if (s == highlighted) {
                set_colour(SHOOT_OUT_HIGHLIGHT_COLOUR);
                fill_rect(250, y - 1, 490, y + SHOOT_OUT_ROW - 2);
            }
            set_colour(line_colour(side, s));
            if (marked[static_cast<std::size_t>(s)]) draw_text("*", 255, y);
            // The line-up slot's number, not the shirt (a substitute wears 12-14).
            draw_text_right(number_text(s + 1), 274, y);
            if (p.player >= 0) {
                std::string name(text_of(p.record->surname));
                name += ", ";
                name += text_of(p.record->first_name);
                draw_text(name, 280, y);
            }
        }
    }
    present_rect(SHOOT_OUT_X1 - 1, SHOOT_OUT_Y1 - 1, SHOOT_OUT_X2 + 6, SHOOT_OUT_Y2 + 6);
}

// The next slot from `from` in direction `step` that may be chosen; `from` when none.
int next_open(const std::array<bool, TEAM_PLAYERS>& marked, int from, int step) {
    for (int k = 1; k <= TEAM_PLAYERS; ++k) {
        const int s = ((from + step * k) % TEAM_PLAYERS + TEAM_PLAYERS) % TEAM_PLAYERS;
        if (!marked[static_cast<std::size_t>(s)]) return s;
    }
    return from;
}

std::string scorer_text(const GoalEntry& goal) {
    const auto table = players();
    if (goal.player < 0 || goal.player >= static_cast<int>(table.size())) return {};
    return std::string(text_of(table[goal.player].surname)) + " " + number_text(goal.minute);
}

std::string player_surname(int player) {
    const auto table = players();
    if (player < 0 || player >= static_cast<int>(table.size())) return {};
    return std::string(text_of(table[player].surname));
}

constexpr int32_t HOME_X = 185, AWAY_X = 455;

// The match statistics of today's match over the result box: the two
// clubs' records of the day in the screen's buffers (the home club's in
// the second, the away club's in the first), then the box as it stood.
void view_player_stats() {
    match_record_second = today_match_records[static_cast<std::size_t>(match_state.home_club)];
    match_record_first = today_match_records[static_cast<std::size_t>(match_state.away_club)];
    const std::vector<uint8_t> box(screen_buffer(0), screen_buffer(0) + SCREEN_BYTES);
    // The statistics panel shades what lies under it; over the shaded box
    // over the pitch its rows would run into the box's texts and the
    // figures, so it gets a plain ground of its own.
    set_draw_target(0);
    set_clip_rect(0, 0, SCREEN_W - 1, SCREEN_H - 1);
    set_colour(STATISTICS_GROUND_COLOUR);
    fill_rect(STATISTICS_X1, STATISTICS_Y1, STATISTICS_X2, STATISTICS_Y2);
    match_statistics_screen();
    std::copy(box.begin(), box.end(), screen_buffer(0));
    set_draw_target(0);
    set_clip_rect(0, 0, SCREEN_W - 1, SCREEN_H - 1);
    present_rect(0, 0, SCREEN_W - 1, SCREEN_H - 1);
    set_pointer_arrow();
}

}  // namespace

std::array<std::string, 6> match_details_lines() {
    const MatchState& m = match_state;
    const ManagerSlot* slot = match_manager();
    std::array<std::string, 6> lines;
    lines[0] = std::string(text_of(side_club(0).name)) + "  Vs  " + std::string(text_of(side_club(1).name));
    lines[1] = "At";
    const bool cup_final = slot != nullptr && slot->stage == 0 &&
                           (slot->competition == 0 || slot->competition == 1 || slot->competition == 255);
    lines[2] = cup_final ? std::string(EDITION.cup_final_venue) : std::string(text_of(side_club(0).ground_name));
    const DayType day = day_type_of(calendar.day);
    const int european = slot != nullptr ? slot->european_competition : 255;
    if (is_european_day(day) && european >= 1 && european <= 3)
        lines[3] = "In The " + std::string(EUROPEAN_NAMES[static_cast<std::size_t>(european - 1)]);
    else if (day == DayType::Friendly)
        lines[3] = "In A " + std::string(day_type_name(day));
    else if (day == DayType::PlayOffFirstLegs)
        lines[3] = "In The Play Offs";
    else
        lines[3] = "In The " + std::string(day_type_name(day));
    const int referee = std::clamp(m.referee, 0, REFEREE_COUNT - 1);
    lines[4] = "Today's Referree Is " + std::string(text_of(REFEREES[static_cast<std::size_t>(referee)].name));
    lines[5] = std::string(PITCH_TEXTS[std::min<std::size_t>(m.pitch_condition, PITCH_TEXTS.size() - 1)]);
    return lines;
}

bool ScreenMatchDayScreens::match_details(bool may_cancel) {
    set_draw_target(0);
    set_clip_rect(0, 0, SCREEN_W - 1, SCREEN_H - 1);
    // The panel shades what buffer B holds; the match screen is drawn in
    // buffer A only, so B still holds the screen the manager came from.
    copy_buffer_whole(0);
    draw_panel(160, 95, 480, 305);
    set_colour(DIALOG_TEXT_COLOUR);
    draw_text_centred("Match Details", 320, 107);
    const std::array<std::string, 6> lines = match_details_lines();
    for (std::size_t k = 0; k < lines.size(); ++k) draw_text_centred(lines[k], 320, 145 + 20 * static_cast<int32_t>(k));
    // With more than one manager Cancel is greyed and Esc does nothing.
    const std::array<DialogButton, 2> buttons = {{
        {190, 275, 260, 297, 0, 'C', "Cancel", may_cancel},
        {380, 275, 450, 297, 1, 'O', "OK"},
    }};
    draw_dialog_buttons(buttons);
    present_rect(159, 94, 486, 311);
    set_pointer_arrow();
    return run_dialog_buttons(buttons, may_cancel) == 1;
}

int ScreenMatchDayScreens::choose_penalty_taker(int side, const std::array<bool, TEAM_PLAYERS>& marked) {
    // The panel shades the match screen, put into buffer B for it once: the
    // screen is drawn again over the same B as the highlight moves.
    copy_buffer_whole(0);
    int highlighted = next_open(marked, TEAM_PLAYERS - 1, 1);
    set_pointer_arrow();
    flush_input();
    int drawn = -2;
    while (true) {
        if (drawn != highlighted) draw_shoot_out_screen(side, marked, highlighted, "Select Penalty Taker");
        drawn = highlighted;
        // Every key counts: several may come in one frame.
        const int32_t code = poll_input();
        if (code == INPUT_NONE || code == INPUT_LEFT_RELEASE) continue;
        if (code == INPUT_LEFT_PRESS) {
            const PointerState& p = pointer_state();
            const int row = (p.y - (SHOOT_OUT_LIST_Y - 1)) / SHOOT_OUT_ROW;
            if (p.x >= 250 && p.x <= 490 && p.y >= SHOOT_OUT_LIST_Y - 1 && row < TEAM_PLAYERS &&
                !marked[static_cast<std::size_t>(row)]) {
                clear_shoot_out_panel();
                return row;
            }
        } else if (code == KEY_UP) {
            highlighted = next_open(marked, highlighted, -1);
        } else if (code == KEY_DOWN) {
            highlighted = next_open(marked, highlighted, 1);
        } else if (code == KEY_ENTER && !marked[static_cast<std::size_t>(highlighted)]) {
            clear_shoot_out_panel();
            return highlighted;
        }
    }
}

void ScreenMatchDayScreens::show_shoot_out_winner(int side) {
    const std::array<bool, TEAM_PLAYERS> none{};
    copy_buffer_whole(0);
    draw_shoot_out_screen(-1, none, -1, std::string(text_of(side_club(side).name)) + " Have won on penalties");
    wait_for_input_timeout(500);
    clear_shoot_out_panel();
}

void ScreenMatchDayScreens::show_final_result(const FinalResultBox& box) {
    const MatchState& m = match_state;
    set_draw_target(0);
    set_clip_rect(0, 0, SCREEN_W - 1, SCREEN_H - 1);
    const int32_t top = 240 - box.height / 2, bottom = top + box.height;
    // The panel's frame lies one pixel outside its corners; it shades the
    // match screen, put into buffer B for it.
    copy_buffer_whole(0);
    draw_panel(51, top + 1, 589, bottom - 1);
    set_colour(DIALOG_TEXT_COLOUR);
    draw_title_text_centred("Final Result", 320, top + 6);
    int32_t y = top + 30;
    draw_text_centred(text_of(side_club(0).name), HOME_X, y);
    draw_text_centred(text_of(side_club(1).name), AWAY_X, y);
    y += 16;
    for (int side = 0; side < 2; ++side) {
        std::string score = number_text(box.goals[side]);
        if (box.second_leg) score += " (" + number_text(box.aggregate[side]) + ")";
        if (box.away_goals_side == side) score += " Away Goals";
        if (box.shoot_out) score += " PEN " + number_text(m.shoot_out_goals[side]);
        draw_text_centred(score, side == 0 ? HOME_X : AWAY_X, y);
    }
    y += 16;
    // The lists: scorers, injured players, cards; each side's rows under its name.
    const auto rows_of = [&](const PerSide<int32_t>& counts, int cap) {
        return box.statistics ? std::clamp(std::max(counts[0], counts[1]), 0, cap) : 0;
    };
    const int scorer_rows = rows_of(m.goal_count, GOAL_LIST_SIZE);
    for (int side = 0; side < 2; ++side)
        for (int r = 0; r < scorer_rows && r < m.goal_count[side]; ++r)
            draw_text_centred(scorer_text(m.goal_list[side][static_cast<std::size_t>(r)]), side == 0 ? HOME_X : AWAY_X,
                              y + 12 * r);
    // An icon draws its frame in its own colours: the texts after it take theirs again.
    if (scorer_rows > 0) match_presentation().draw_result_icon(RESULT_ICON_GOAL, y);
    set_colour(DIALOG_TEXT_COLOUR);
    y += 12 * scorer_rows + (scorer_rows == 0 || !box.statistics ? 19 : 23);
    const int injured_rows = rows_of(m.injury_count, INJURY_LIST_SIZE);
    if (injured_rows > 0) {
        for (int side = 0; side < 2; ++side)
            for (int r = 0; r < m.injury_count[side] && r < injured_rows; ++r)
                draw_text_centred(player_surname(m.injury_list[side][static_cast<std::size_t>(r)].player),
                                  side == 0 ? HOME_X : AWAY_X, y + 12 * r);
        match_presentation().draw_result_icon(RESULT_ICON_INJURY, y);
        set_colour(DIALOG_TEXT_COLOUR);
        y += 12 * injured_rows + 8;
    }
    const int card_rows = rows_of(m.card_count, CARD_LIST_SIZE);
    if (card_rows > 0) {
        for (int side = 0; side < 2; ++side)
            for (int r = 0; r < m.card_count[side] && r < card_rows; ++r) {
                const CardEntry& card = m.card_list[side][static_cast<std::size_t>(r)];
                set_colour(card.card == CARD_SENDING_OFF ? 17 : 16);
                draw_text_centred(player_surname(card.player), side == 0 ? HOME_X : AWAY_X, y + 12 * r);
            }
        match_presentation().draw_result_icon(RESULT_ICON_CARD, y);
        set_colour(DIALOG_TEXT_COLOUR);
        y += 12 * card_rows + 8;
    }
    if (box.statistics) {
        struct Line {
            std::string_view label;
            PerSide<int32_t> values;
            bool percent;
        };
        const std::array<Line, 5> lines = {{
            {"Shots",
             {m.shots_on_target[0] + m.shots_off_target[0], m.shots_on_target[1] + m.shots_off_target[1]},
             false},
            {"Shots On Target", m.shots_on_target, false},
            {"Free Kicks", m.free_kicks, false},
            {"Corners", m.corners, false},
            {"Possession", m.possession, true},
        }};
        for (const Line& line : lines) {
            draw_text_centred(line.label, 320, y);
            for (int side = 0; side < 2; ++side)
                draw_text_centred(number_text(line.values[side]) + (line.percent ? " %" : ""),
                                  side == 0 ? HOME_X : AWAY_X, y);
            y += 12;
        }
    }
    const int32_t button_y = bottom - 30;
    const std::array<DialogButton, 2> buttons = {{
        {70, button_y, 230, button_y + 22, 0, 'V', "View Player Stats"},
        {470, button_y, 570, button_y + 22, 1, 'X', "Exit"},
    }};
    draw_dialog_buttons(buttons);
    set_colour(DIALOG_TEXT_COLOUR);
    draw_text_centred("Attendance: " + number_text(box.attendance), 350, button_y + 5);
    present_rect(49, top - 1, 596, bottom + 6);
    set_pointer_arrow();
    // "View Player Stats" opens the match statistics and comes back to the
    // box; Exit, X or Esc leave.
    while (run_dialog_buttons(buttons, true) == 0) view_player_stats();
}

void ScreenMatchDayScreens::play_trophy_video() {
    // The screen and palette are kept over the video and put back after it.
    std::vector<uint8_t> screen(screen_buffer(0), screen_buffer(0) + SCREEN_BYTES);
    const Palette palette = palette_state().display;
    fade_music();
    play_video("vlmtroph.smk");
    restart_music();
    std::copy(screen.begin(), screen.end(), screen_buffer(0));
    load_dac_palette(palette.data());
    set_draw_target(0);
    present_rect(0, 0, SCREEN_W - 1, SCREEN_H - 1);
}

ScreenMatchDayScreens& screen_match_day_screens() {
    static ScreenMatchDayScreens screens;
    return screens;
}

void PlatformMatchClock::start() { start_timer(); }
void PlatformMatchClock::wait_frame() { wait_timer_tick(); }
void PlatformMatchClock::stop() { stop_timer(); }

MatchInput PlatformMatchClock::read_input() {
    const int32_t code = poll_input();
    const PointerState& p = pointer_state();
    return {code, p.x, p.y};
}

PlatformMatchClock& platform_match_clock() {
    static PlatformMatchClock clock;
    return clock;
}

}  // namespace vlm2
