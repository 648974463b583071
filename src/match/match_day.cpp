// The match-day paths: forfeit, Instant, a match played through by the
// engine with extra time and a shoot-out, and the after-match steps.
#include "match/match_day.h"

#include <algorithm>

#include "club/message_queues.h"
#include "match/engine/match_engine.h"
#include "match/engine/match_state.h"
#include "match/engine/shoot_out.h"
#include "news/match_report.h"
#include "season/calendar.h"
#include "season/club_records.h"
#include "season/ledger.h"
#include "season/manager_slot.h"
#include "season/match_stats.h"
#include "season/random.h"
#include "season/result_calculator.h"
#include "season/turn_prompts.h"
#include "season/weekly_update_hooks.h"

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

// The steps after a played, instant or forfeited match.
void after_match(const Sides& s, int result) {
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

    if (m.own_goal == 0) {
        for (int manager : {s.home_manager, s.away_manager}) {
            if (manager < 0) continue;
            CurrentManagerScope scope(manager);
            compose_match_report(s.home, s.away, m.shoot_out_goals[0], m.shoot_out_goals[1], attendance);
        }
    }
    // The press has reported on a new manager's first match.
    for_each_human(s, [](ManagerSlot& slot) { slot.press_flag = 0; });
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
    after_match(s, result);
}

// Writes a shoot-out's outcome into the human slots: 1 for the side that won.
void book_shoot_out(const Sides& s, int home_goals, int away_goals) {
    const uint8_t home_won = home_goals > away_goals ? 1 : 2;
    if (s.home_manager >= 0) manager_slots[s.home_manager].shoot_out = home_won;
    if (s.away_manager >= 0 && s.away_manager != s.home_manager)
        manager_slots[s.away_manager].shoot_out = static_cast<uint8_t>(3 - home_won);
}

void instant(const Sides& s) {
    for_each_human(s, [](ManagerSlot& slot) { slot.match_state = MATCH_SETTLED; });
    const int result = calculate_match_result(s.home, s.away);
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

void played(const Sides& s) {
    const ManagerSlot& slot = match_slot(s);
    const int pitch = slot.pitch <= 4 ? slot.pitch : 0;
    start_match(MatchSetup{s.home, s.away, pitch, slot.referee});
    give_kick_off();
    const PlayedMatch outcome = play_match_through(slot.tie_kind, slot.first_leg_score);
    if (outcome.shoot_out) book_shoot_out(s, outcome.shoot_out_result >> 8, outcome.shoot_out_result & 0xFF);
    after_match(s, outcome.result);
}

}  // namespace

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
        played(s);
    else
        instant(s);
}

}  // namespace vlm2
