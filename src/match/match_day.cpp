// The match-day paths: forfeit, Instant, a match watched frame by frame
// (Match Details, the pre-kick-off panel, the commands, extra time and the
// shoot-out), the after-match steps with the result box and the trophy
// video, and the restore of the club bytes the match may change.
#include "match/match_day.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>

#include "club/crowds.h"
#include "common/fixed_text.h"
#include "common/input_codes.h"
#include "match/engine/engine_common.h"
#include "match/engine/match_clock.h"
#include "match/engine/match_engine.h"
#include "match/engine/match_hooks.h"
#include "match/engine/match_moves.h"
#include "match/engine/match_state.h"
#include "match/engine/match_tactics.h"
#include "match/engine/player_form.h"
#include "match/engine/player_movement.h"
#include "match/engine/shoot_out.h"
#include "match/match_day_screens.h"
#include "match/substitutions.h"
#include "news/match_report.h"
#include "records/calendar.h"
#include "records/club_records.h"
#include "records/ledger.h"
#include "records/manager_slot.h"
#include "records/message_queues.h"
#include "records/random.h"
#include "season/game_flags.h"
#include "season/match_stats.h"
#include "season/result_calculator.h"
#include "season/turn_prompts.h"
#include "setup/tactics_files.h"

namespace vlm2 {

namespace {

struct Sides {
    int home, away;
    int home_manager, away_manager;  // -1 computer-run
};

void for_each_human(const Sides& s, auto&& f) {
    if (s.home_manager >= 0) f(manager_slots[s.home_manager]);
    if (s.away_manager >= 0 && s.away_manager != s.home_manager) f(manager_slots[s.away_manager]);
}

// The managing slot of the match: the home side's, else the away side's.
ManagerSlot& match_slot(const Sides& s) { return manager_slots[s.home_manager >= 0 ? s.home_manager : s.away_manager]; }

void reset_friendly_statistics(int club) {
    const Club& c = clubs[club];
    const auto table = players();
    for (int s = 0; s < std::min<int>(c.squad_size, SQUAD_MAX); ++s) {
        const int index = c.squad[s];
        if (index < 0 || index >= static_cast<int>(table.size())) continue;
        Player& p = table[index];
        for (int k = 0; k < 4; ++k) {
            p.appearances[k] = p.sub_appearances[k] = p.assists[k] = p.goals[k] = 0;
            p.performance[k] = p.yellow_cards[k] = p.red_cards[k] = 0;
        }
    }
}

// The "Final Result" box's figures for the match in match_state.
FinalResultBox result_box(const Sides& s, int result, bool statistics, int attendance) {
    const MatchState& m = match_state;
    const ManagerSlot& slot = match_slot(s);
    FinalResultBox box{};
    box.statistics = statistics;
    box.goals = {(result >> 8) & 0xFF, result & 0xFF};
    box.second_leg = slot.tie_kind == 4;
    box.away_goals_side = -1;
    if (box.second_leg) {
        const int first_home = slot.first_leg_score & 0xFF, first_away = (slot.first_leg_score >> 8) & 0xFF;
        box.aggregate = {box.goals[0] + first_home, box.goals[1] + first_away};
        // Level on aggregate: the away goals (today's home side's come from the first leg).
        if (box.aggregate[0] == box.aggregate[1] && first_home != box.goals[1])
            box.away_goals_side = first_home > box.goals[1] ? 0 : 1;
    }
    box.shoot_out = m.shoot_out_goals[0] + m.shoot_out_goals[1] > 0;
    box.attendance = attendance;
    const auto longer = [](const PerSide<int32_t>& counts, int cap) {
        return std::clamp(std::max(counts[0], counts[1]), 0, cap);
    };
    box.height = final_result_height(statistics, statistics ? longer(m.goal_count, GOAL_LIST_SIZE) : 0,
                                     statistics ? longer(m.injury_count, INJURY_LIST_SIZE) : 0,
                                     statistics ? longer(m.card_count, CARD_LIST_SIZE) : 0);
    return box;
}

// The winner of the match for the trophy video: 0 home, 1 away, -1 none.
int shoot_out_winner() {
    const MatchState& m = match_state;
    if (m.shoot_out_goals[0] == m.shoot_out_goals[1]) return -1;
    return m.shoot_out_goals[0] > m.shoot_out_goals[1] ? 0 : 1;
}

// The steps after a played, instant or forfeited match; the box shows the
// statistics except after a forfeit.
void after_match(const Sides& s, int result, bool statistics = true) {
    if (day_type_of(calendar.day) == DayType::Friendly) {
        reset_friendly_statistics(s.home);
        reset_friendly_statistics(s.away);
    }
    int32_t attendance = settle_home_gate(s.home, s.away);
    if (attendance == 0 && s.home_manager >= 0) {
        const ManagerSlot& slot = manager_slots[s.home_manager];
        const int entry = std::clamp(slot.home_matches, 0, HOME_MATCH_ENTRIES - 1);
        for (const SeatKind& kind : slot.seat_kinds) attendance += kind.crowd[entry];
    }
    for_each_human(s, [result](ManagerSlot& slot) { slot.match_result = static_cast<int16_t>(result); });
    scale_ratings_by_result(result);

    MatchState& m = match_state;
    for (int side = 0; side < 2; ++side) {
        m.shots_on_target[side] = std::max(m.shots_on_target[side], m.goals[side]);
    }
    const int64_t held = static_cast<int64_t>(m.possession[0]) + m.possession[1];
    if (held > 0) {
        m.possession[0] = static_cast<int32_t>(static_cast<int64_t>(m.possession[0]) * 100 / held);
        m.possession[1] = 100 - m.possession[0];
    }
    const int gh = (result >> 8) & 0xFF, ga = result & 0xFF;
    record_match_statistics(s.home, s.away, gh, ga);

    match_day_screens().show_final_result(result_box(s, result, statistics, attendance));

    if (m.own_goal == 0) {
        for (int manager : {s.home_manager, s.away_manager}) {
            if (manager < 0) continue;
            CurrentManagerScope scope(manager);
            compose_match_report(s.home, s.away, m.shoot_out_goals[0], m.shoot_out_goals[1], attendance);
        }
    }
    // The press has reported on a new manager's first match.
    for_each_human(s, [](ManagerSlot& slot) { slot.press_flag = 0; });

    // The trophy video after a final the human side won.
    const ManagerSlot& slot = match_slot(s);
    const int human_side = s.home_manager >= 0 ? 0 : 1;
    if (slot.stage == 0 && trophy_video_due(day_type_of(calendar.day), slot.european_competition, result,
                                            slot.first_leg_score, shoot_out_winner(), human_side))
        match_day_screens().play_trophy_video();
}

void forfeit(const Sides& s, bool home_forfeited, bool away_forfeited) {
    reset_match_state();
    match_state.home_club = s.home;
    match_state.away_club = s.away;
    match_state.starting_players.fill(-1);
    int result = FORFEIT_BOTH;
    if (home_forfeited && !away_forfeited) result = FORFEIT_HOME;
    if (away_forfeited && !home_forfeited) result = FORFEIT_AWAY;
    match_state.goals = {(result >> 8) & 0xFF, result & 0xFF};
    if (home_forfeited != away_forfeited) {
        const int manager = home_forfeited ? s.home_manager : s.away_manager;
        CurrentManagerScope scope(manager);
        NewsItem item = blank_news_item();
        item.story1 = STORY_FORFEIT;
        const int opponent = home_forfeited ? s.away : s.home;
        item.club1 = static_cast<uint8_t>(opponent);
        item.story2_args[0] = opponent;
        push_news(item);
    }
    for_each_human(s, [](ManagerSlot& slot) { slot.match_state = MATCH_SETTLED; });
    after_match(s, result, false);
}

// Writes a shoot-out's outcome into the human slots: 1 for the side that won.
void book_shoot_out(const Sides& s, int home_goals, int away_goals) {
    const uint8_t home_won = home_goals > away_goals ? 1 : 2;
    if (s.home_manager >= 0) manager_slots[s.home_manager].shoot_out = home_won;
    if (s.away_manager >= 0 && s.away_manager != s.home_manager)
        manager_slots[s.away_manager].shoot_out = static_cast<uint8_t>(3 - home_won);
}

// An Instant result; `on_screen` when it was asked for on the match screen,
// whose team bar, scorers, clock and control row then show it under the
// result box.
void instant(const Sides& s, bool on_screen = false) {
    for_each_human(s, [](ManagerSlot& slot) { slot.match_state = MATCH_SETTLED; });
    const int result = calculate_match_result(s.home, s.away);
    give_instant_goal_minutes();
    if (on_screen) {
        MatchState& m = match_state;
        m.period = 1;
        m.minute = PERIOD_END_MINUTES[1];
        // The kick-off is no longer awaited: the control row becomes the
        // match's controls and the pre-kick-off panel is cleared, so neither
        // is left offering Kick Off or Instant under the result box.
        m.awaiting_kick_off = 0;
        match_presentation().redraw_score();
        match_presentation().redraw_clock();
        match_presentation().draw_match_controls(CONTROLS_PLAYING);
        match_presentation().present_frame();
    }
    for_each_human(s, [result](ManagerSlot& slot) { slot.match_result = static_cast<int16_t>(result); });
    const ManagerSlot& slot = match_slot(s);
    if (tie_needs_decision(slot.tie_kind, result, slot.first_leg_score)) {
        const int shoot_out = instant_shoot_out();
        const int home_goals = shoot_out >> 8, away_goals = shoot_out & 0xFF;
        match_state.shoot_out_goals = {home_goals, away_goals};
        book_shoot_out(s, home_goals, away_goals);
    }
    after_match(s, result);
}

// ---- the kept club bytes ----

// The bytes of a human side's club that the team talk may change during the
// match; they are put back after it, so those changes last only for the match.
struct KeptClubTactics {
    int club = -1;
    std::array<char, sizeof(Club::formation_name)> formation_name{};
    uint8_t offside_trap = 0, captain = 0, passing_style = 0, tackling_style = 0, team_style = 0;
};

std::array<KeptClubTactics, 2> keep_club_tactics(const Sides& s) {
    std::array<KeptClubTactics, 2> kept{};
    const int club[2] = {s.home, s.away};
    const int manager[2] = {s.home_manager, s.away_manager};
    for (int side = 0; side < 2; ++side) {
        if (manager[side] < 0) continue;
        const Club& c = clubs[club[side]];
        KeptClubTactics& k = kept[side];
        k.club = club[side];
        std::copy(std::begin(c.formation_name), std::end(c.formation_name), k.formation_name.begin());
        k.offside_trap = c.offside_trap;
        k.captain = c.captain;
        k.passing_style = c.passing_style;
        k.tackling_style = c.tackling_style;
        k.team_style = c.team_style;
    }
    return kept;
}

// The restore step: the kept bytes back, the formation read again into the
// manager's copy and the club's line counts taken from it.
void restore_club_tactics(const std::array<KeptClubTactics, 2>& kept) {
    list_formation_files(0);
    for (const KeptClubTactics& k : kept) {
        if (k.club < 0) continue;
        Club& c = clubs[k.club];
        std::copy(k.formation_name.begin(), k.formation_name.end(), std::begin(c.formation_name));
        c.offside_trap = k.offside_trap;
        c.captain = k.captain;
        c.passing_style = k.passing_style;
        c.tackling_style = k.tackling_style;
        c.team_style = k.team_style;
        const int manager = find_manager_of_club(k.club);
        if (manager < 0) continue;
        Formation& copy = manager_slots[manager].formation;
        if (!read_named_formation(text_of(c.formation_name), copy)) continue;
        c.defenders = copy.defenders;
        c.midfielders = copy.midfielders;
        c.attackers = copy.attackers;
    }
}

// ---- the frames ----

enum class Watched { Played, Instant, Cancelled };

// Frames of the half-second wait after a missed kick of the shoot-out.
constexpr int MISSED_KICK_FRAMES = 17;

class FrameLoop final : public ShootOutFrames {
public:
    FrameLoop(const Sides& s, bool may_cancel) : s_(s), may_cancel_(may_cancel) {}

    // A kick of the shoot-out shown on the pitch at the match's speed, one
    // replay frame an engine step; speed, pause and replay work as in play.
    void play_kick(ShootOutKick& kick) override {
        MatchState& m = match_state;
        for (bool over = false; !over;) {
            for (int k = 0; k < m.steps_per_frame && !m.paused && !over; ++k) {
                over = kick.step();
                view().record_replay_frame();
            }
            shoot_out_frame();
        }
    }

    // A goal's replay when its banner asked for it; a miss waits half a second.
    void after_kick(bool scored) override {
        if (scored) {
            if (match_state.replay_requested) {
                match_state.replay_requested = 0;
                replay();
            }
            return;
        }
        for (int f = 0; f < MISSED_KICK_FRAMES; ++f) shoot_out_frame();
    }

    // Plays the periods frame by frame until the match ends or the user
    // settles or cancels it before the kick-off.
    Watched run(PlayedMatch& out) {
        MatchState& m = match_state;
        const ManagerSlot& slot = match_slot(s_);
        out = PlayedMatch{true, 2, false, 0, 0};
        for (int period = 0; period < out.periods && !end_match_; ++period) {
            start_period(period);
            view().draw_match_controls(m.awaiting_kick_off ? CONTROLS_BEFORE_KICK_OFF : CONTROLS_PLAYING);
            while (!period_over() && !end_match_) {
                run_steps();
                view().present_frame();
                clock().wait_frame();
                ++frames_;
                const std::optional<Watched> settled = handle(clock().read_input());
                if (settled) return *settled;
                if (m.replay_requested) {
                    m.replay_requested = 0;
                    replay();
                }
            }
            end_period();
            out.result = m.goals[0] * 256 + m.goals[1];
            if (period == 1 && extra_time_due(slot.tie_kind, out.result, slot.first_leg_score)) out.periods = 4;
        }
        out.result = m.goals[0] * 256 + m.goals[1];
        // The hidden key that ends the match goes straight to a shoot-out that is due.
        const bool due = end_match_
                             ? slot.tie_kind != 1 && tie_needs_decision(slot.tie_kind, out.result, slot.first_leg_score)
                             : out.periods == 4 && shoot_out_due(slot.tie_kind, out.result, slot.first_leg_score);
        if (due) {
            out.shoot_out = true;
            out.shoot_out_result = play_shoot_out(*this);
            const int winner = m.shoot_out_goals[0] > m.shoot_out_goals[1] ? 0 : 1;
            match_day_screens().show_shoot_out_winner(winner);
        }
        return Watched::Played;
    }

    int64_t frames() const { return frames_; }

private:
    static MatchPresentation& view() { return match_presentation(); }
    static MatchFrameClock& clock() { return match_frame_clock(); }

    // One frame of the shoot-out: presented, paced, its input handled (the
    // pre-kick-off choices cannot come up here) and a replay run when asked.
    void shoot_out_frame() {
        view().present_frame();
        clock().wait_frame();
        ++frames_;
        (void)handle(clock().read_input());
        if (match_state.replay_requested) {
            match_state.replay_requested = 0;
            replay();
        }
    }

    void run_steps() {
        MatchState& m = match_state;
        // The bench at a stoppage: a computer side's injured player replaced,
        // a manager's visit asked for with "Subs" or "S".
        handle_bench_request();
        if (m.paused) return;
        for (int k = 0; k < m.steps_per_frame && !period_over(); ++k) {
            run_engine_step();
            view().record_replay_frame();
        }
    }

    void change_speed(int delta) {
        MatchState& m = match_state;
        const auto& speeds = STEPS_PER_FRAME_SETTINGS;
        int k = static_cast<int>(std::find(speeds.begin(), speeds.end(), m.steps_per_frame) - speeds.begin());
        if (k >= static_cast<int>(speeds.size())) k = 0;
        const int next = std::clamp(k + delta, 0, static_cast<int>(speeds.size()) - 1);
        if (speeds[next] == m.steps_per_frame) return;
        m.steps_per_frame = speeds[next];
        view().draw_speed_panel();
    }

    void toggle_pause() {
        MatchState& m = match_state;
        m.paused = m.paused ? 0 : 1;
        view().draw_match_controls(m.paused ? CONTROLS_PAUSED : CONTROLS_PLAYING);
    }

    void replay() {
        if (match_state.awaiting_kick_off) return;
        view().run_replay();
        view().setup_match_screen(SCREEN_AFTER_REPLAY);
    }

    // Kick Off, or Setup: no whistle, the match paused with the manager's
    // first outfield player selected, so that instructions can be given.
    void kick_off(bool setup) {
        MatchState& m = match_state;
        give_kick_off(!setup);
        if (setup) {
            m.paused = 1;
            m.selected_player = first_index(s_.home_manager >= 0 ? 0 : 1) + 1;
        }
        view().draw_match_controls(m.paused ? CONTROLS_PAUSED : CONTROLS_PLAYING);
    }

    std::optional<Watched> handle(const MatchInput& input) {
        MatchState& m = match_state;
        MatchControl control = MatchControl::None;
        switch (input.code) {
            case INPUT_LEFT_PRESS:
                control = view().match_click(input.x, input.y);
                break;
            case '.':
            case KEY_RIGHT:
                control = MatchControl::SpeedUp;
                break;
            case ',':
            case KEY_LEFT:
                control = MatchControl::SpeedDown;
                break;
            case 'P':
                control = MatchControl::Pause;
                break;
            case 'R':
                control = MatchControl::Replay;
                break;
            case 'S':
                control = m.awaiting_kick_off ? MatchControl::Setup : MatchControl::Subs;
                break;
            case 'K':
                control = MatchControl::KickOff;
                break;
            case 'I':
                control = MatchControl::Instant;
                break;
            case 'C':
                control = MatchControl::Cancel;
                break;
            case KEY_F1:
                m.banner_switch = m.banner_switch ? 0 : 1;
                show_attempt_banner(match_state.set_piece_running ? 1 : 0);
                break;
            default:
                if (cheat_mode == 1) handle_cheat_key(input.code);
                break;
        }
        return command(control);
    }

    std::optional<Watched> command(MatchControl control) {
        MatchState& m = match_state;
        const bool before = m.awaiting_kick_off != 0;
        switch (control) {
            case MatchControl::SpeedUp:
                change_speed(1);
                break;
            case MatchControl::SpeedDown:
                change_speed(-1);
                break;
            case MatchControl::Pause:
                if (!before) toggle_pause();
                break;
            case MatchControl::Replay:
                replay();
                break;
            case MatchControl::Subs:
                if (!before && !m.substitution_requested) {
                    m.substitution_requested = 1;
                    view().draw_subs_button();
                }
                break;
            case MatchControl::Setup:
            case MatchControl::KickOff:
                if (before) kick_off(control == MatchControl::Setup);
                break;
            case MatchControl::Instant:
                if (before) return Watched::Instant;
                break;
            case MatchControl::Cancel:
                if (before && may_cancel_) return Watched::Cancelled;
                break;
            case MatchControl::None:
                break;
        }
        return std::nullopt;
    }

    // The hidden keys of the cheat mode; no ordinary command uses them.
    void handle_cheat_key(int32_t code) {
        MatchState& m = match_state;
        if (code >= '1' && code < '1' + static_cast<int>(CHEAT_RESULTS.size())) {
            const int result = CHEAT_RESULTS[static_cast<std::size_t>(code - '1')];
            m.goals = {result >> 8, result & 0xFF};
            view().redraw_score();
            return;
        }
        switch (code) {
            case KEY_ESC:  // the current period ends
                m.minute = std::max(m.minute, period_end_minute());
                break;
            case CHEAT_END_MATCH:
                end_match_ = true;
                break;
            case CHEAT_GOAL:
                force_goal();
                break;
            case CHEAT_FREE_KICK:
            case CHEAT_PENALTY:
                force_foul(code == CHEAT_PENALTY);
                break;
            case CHEAT_BOOKING:
                force_card();
                break;
            case CHEAT_INJURY:
                force_injury_test();
                break;
            case CHEAT_THROW_IN_FAR:
            case CHEAT_THROW_IN_NEAR:
                force_throw_in(code == CHEAT_THROW_IN_FAR ? 0 : PITCH_WIDTH);
                break;
            default:
                break;
        }
    }

    // The selected player of the panel, or -1 when the hidden keys have nobody to act on.
    static int cheat_target() {
        const MatchState& m = match_state;
        const int p = m.selected_player;
        if (m.awaiting_kick_off || p < 0 || p >= MATCH_PLAYERS || match_players[p].player < 0) return -1;
        return match_players[p].status == STATUS_OFF ? -1 : p;
    }

    // A card for the selected player, shown on the panel as the engine shows one.
    static void force_card() {
        const int p = cheat_target();
        if (p < 0) return;
        MatchState& m = match_state;
        m.event = MatchEvent{};
        m.event.offender = p;
        m.event.victim = -1;
        if (caution_player(p) == CARD_NONE) return;
        m.event.countdown = EVENT_FRAMES;
        m.event.new_event = 1;
    }

    // The injury test for the selected player; a hurt player is shown on the panel.
    static void force_injury_test() {
        const int p = cheat_target();
        if (p < 0) return;
        MatchState& m = match_state;
        // A test that does not hurt him leaves the panel's event as it was.
        const MatchEvent before = m.event;
        if (injure_player(-1, p) == 0) {
            m.event = before;
            return;
        }
        const int32_t kind = m.event.injury_kind;
        m.event = MatchEvent{};
        m.event.offender = -1;
        m.event.victim = p;
        m.event.injury = 1;
        m.event.injury_kind = kind;
        m.event.countdown = EVENT_FRAMES;
        m.event.new_event = 1;
    }

    // A throw-in at a touchline (pitch y 0 or PITCH_WIDTH), level with the
    // ball, for the side that did not touch it last; only in open play.
    static void force_throw_in(int touchline_y) {
        MatchState& m = match_state;
        if (m.awaiting_kick_off || m.state != PHASE_OPEN_PLAY) return;
        match_ball.y = static_cast<int16_t>(touchline_y);
        m.state = PHASE_THROW_IN;
    }

    // A goal for the side on the ball (the home side when nobody has it).
    void force_goal() {
        MatchState& m = match_state;
        if (m.awaiting_kick_off || m.state == PHASE_GOAL) return;
        const int holder = match_ball.holder >= 0 ? match_ball.holder : match_ball.last_holder;
        const int side = holder >= 0 ? side_of(holder) : 0;
        m.last_shooter = holder >= 0 ? holder : first_index(side) + 9;
        match_ball.x = static_cast<int16_t>(attacked_goal_x(side));
        match_ball.y = CENTRE_Y;
        m.state = PHASE_GOAL;
    }

    // A foul against the selected player by the nearest opponent.
    void force_foul(bool penalty) {
        MatchState& m = match_state;
        const int victim = m.selected_player;
        if (m.awaiting_kick_off || victim < 0 || victim >= MATCH_PLAYERS) return;
        const MatchPlayer& v = match_players[victim];
        const int offender = side_of(victim) == 0 ? nearest_away_player(v.x, v.y) : nearest_home_player(v.x, v.y);
        if (offender < 0) return;
        m.forced_penalty = penalty ? 1 : 0;
        commit_foul(victim, offender, 0);
    }

    const Sides& s_;
    bool may_cancel_;
    bool end_match_ = false;
    int64_t frames_ = 0;
};

// A match watched frame by frame: the line-ups, Match Details, the frames
// with the pre-kick-off panel, then the result, an Instant result or a
// cancelled match; last the club bytes the match may change are put back.
void watched(const Sides& s) {
    MatchFrameClock& clock = match_frame_clock();
    MatchPresentation& view = match_presentation();
    clock.start();
    // The screens opened from the match (the match statistics from the
    // result box) know that no desk lies under them.
    match_bench().match_running = 1;
    const std::array<KeptClubTactics, 2> kept = keep_club_tactics(s);
    const ManagerSlot& slot = match_slot(s);
    const int pitch = slot.pitch <= 4 ? slot.pitch : 0;
    start_match(MatchSetup{s.home, s.away, pitch, slot.referee});
    view.setup_match_screen(SCREEN_FULL_SET_UP);
    view.clear_replay();
    const bool may_cancel = manager_count == 1;
    Watched outcome = Watched::Cancelled;
    PlayedMatch played{};
    if (match_day_screens().match_details(may_cancel) || !may_cancel) {
        view.setup_match_screen(SCREEN_AFTER_REPLAY);  // the dialog covered the pitch
        view.play_effect(EFFECT_CROWD_START);
        FrameLoop loop(s, may_cancel);
        outcome = loop.run(played);
    }
    switch (outcome) {
        case Watched::Cancelled:
            take_back_appearances();
            for_each_human(s, [](ManagerSlot& m) { m.match_state = MATCH_CANCELLED; });
            break;
        case Watched::Instant:
            take_back_appearances();
            instant(s, true);
            break;
        case Watched::Played:
            if (played.shoot_out) book_shoot_out(s, played.shoot_out_result >> 8, played.shoot_out_result & 0xFF);
            after_match(s, played.result);
            break;
    }
    restore_club_tactics(kept);
    match_bench().match_running = 0;
    clock.stop();
}

// Nobody at the controls: the match is kicked off at once and played
// through without waiting.
class NoUserClock final : public MatchFrameClock {
public:
    MatchInput read_input() override {
        return {match_state.awaiting_kick_off ? static_cast<int32_t>('K') : INPUT_NONE, 0, 0};
    }
};
NoUserClock no_user_clock;

}  // namespace

constinit Seam<MatchFrameClock> match_frame_clock_seam{no_user_clock};

int final_result_height(bool statistics, int scorer_rows, int injured_rows, int card_rows) {
    int height = statistics ? 158 : 77;
    height += 12 * scorer_rows + (scorer_rows == 0 || !statistics ? 19 : 23);
    if (injured_rows > 0) height += 12 * injured_rows + 8;
    if (card_rows > 0) height += 12 * card_rows + 8;
    return height;
}

bool trophy_video_due(DayType day, int european_competition, int result, int first_leg, int shoot_out_winner,
                      int side) {
    const int h = (result >> 8) & 0xFF, a = result & 0xFF;
    int winner = -1;
    switch (day) {
        case DayType::NationalCup:
            if (h != a)
                winner = h > a ? 0 : 1;
            else if constexpr (EDITION.id == EditionId::German)
                winner = shoot_out_winner;  // the DFB-Pokal final is settled on the day, never replayed
            break;
        case DayType::LeagueCup:
            if (h != a) winner = h > a ? 0 : 1;
            break;
        case DayType::NationalCupReplays:
        case DayType::LeagueCupReplays:
        case DayType::EuropeanSecondLegsAll: {
            const int first_home = first_leg & 0xFF, first_away = (first_leg >> 8) & 0xFF;
            const int home_total = h + first_home, away_total = a + first_away;
            if (home_total != away_total)
                winner = home_total > away_total ? 0 : 1;
            else if (first_home == a)
                winner = shoot_out_winner;
            else
                winner = first_home > a ? 0 : 1;
            break;
        }
        case DayType::EuropeanFirstLegsAll:
            if (european_competition < 3) winner = h != a ? (h > a ? 0 : 1) : shoot_out_winner;
            break;
        default:
            break;
    }
    return winner >= 0 && winner == side;
}

bool extra_time_due(int tie_kind, int result, int first_leg) {
    if (tie_kind == 0) return false;
    const int h = (result >> 8) & 0xFF, a = result & 0xFF;
    if (tie_kind != 4) return h == a;
    const int first_home = (first_leg >> 8) & 0xFF, first_away = first_leg & 0xFF;
    return h + first_away == a + first_home;
}

bool shoot_out_due(int tie_kind, int result, int first_leg) {
    return tie_kind != 1 && tie_needs_decision(tie_kind, result, first_leg);
}

PlayedMatch play_match_through(int tie_kind, int first_leg, int64_t step_limit) {
    MatchState& m = match_state;
    PlayedMatch out{true, 2, false, 0, 0};
    for (int period = 0; period < out.periods; ++period) {
        start_period(period);
        if (period == 0) give_kick_off();
        int64_t steps = 0;
        while (!period_over()) {
            if (++steps > step_limit) {
                out.finished = false;
                break;
            }
            run_engine_step();
        }
        end_period();
        if (!out.finished) break;
        out.result = m.goals[0] * 256 + m.goals[1];
        if (period == 1 && extra_time_due(tie_kind, out.result, first_leg)) out.periods = 4;
    }
    out.result = m.goals[0] * 256 + m.goals[1];
    if (out.finished && out.periods == 4 && shoot_out_due(tie_kind, out.result, first_leg)) {
        out.shoot_out = true;
        out.shoot_out_result = play_shoot_out();
    }
    return out;
}

bool tie_needs_decision(int tie_kind, int result, int first_leg) {
    if (tie_kind == 0) return false;
    const int h = (result >> 8) & 0xFF, a = result & 0xFF;
    if (tie_kind != 4) return h == a;
    // The first leg's score as stored: today's away side was at home then.
    const int first_home = (first_leg >> 8) & 0xFF, first_away = first_leg & 0xFF;
    return h + first_away == a + first_home && first_away == a;
}

void give_instant_goal_minutes() {
    MatchState& m = match_state;
    const int full_time = PERIOD_END_MINUTES[1];
    for (int side = 0; side < 2; ++side) {
        const int n = std::clamp(m.goal_count[side], 0, GOAL_LIST_SIZE);
        // Goal k (0 the first) lies in a stretch around 90 x (k + 1) / (n + 1);
        // the stretches do not overlap, so the minutes keep the goals' order.
        const int stretch = std::max(1, full_time / (n + 1) - 1);
        for (int r = 0; r < n; ++r) {
            const int order = r;  // the calculator lists them in the order they were scored
            GoalEntry& g = m.goal_list[side][static_cast<std::size_t>(r)];
            const int centre = full_time * (order + 1) / (n + 1);
            const uint32_t mix = static_cast<uint32_t>(g.player) * 37u + static_cast<uint32_t>(order) * 11u +
                                 static_cast<uint32_t>(calendar.day);
            const int offset = static_cast<int>(mix % static_cast<uint32_t>(stretch)) - stretch / 2;
            g.minute = std::clamp(centre + offset, 1, full_time);
        }
    }
}

int instant_shoot_out() {
    int home = random_below(6);
    int away = random_below(6);
    while (home == away) {
        home = random_below(6);
        away = random_below(6);
    }
    return home * 256 + away;
}

void play_match(int home, int away) {
    if (home < 0 || home >= ALL_CLUBS || away < 0 || away >= ALL_CLUBS) return;
    const Sides s{home, away, find_manager_of_club(home), find_manager_of_club(away)};
    if (s.home_manager < 0 && s.away_manager < 0) return;
    const bool home_forfeited = s.home_manager >= 0 && manager_slots[s.home_manager].match_flag != 0;
    const bool away_forfeited = s.away_manager >= 0 && manager_slots[s.away_manager].match_flag != 0;
    if (home_forfeited || away_forfeited) {
        forfeit(s, home_forfeited, away_forfeited);
        return;
    }
    for_each_human(s, [](ManagerSlot& slot) { slot.match_state = MATCH_PLAYED; });
    const MatchStart start = turn_prompts().choose_match_start(manager_count == 1);
    if (start == MatchStart::Cancel && manager_count == 1) {
        for_each_human(s, [](ManagerSlot& slot) { slot.match_state = MATCH_CANCELLED; });
        return;
    }
    if (start == MatchStart::KickOff)
        watched(s);
    else
        instant(s);
}

}  // namespace vlm2
