// A small world for the newspaper's producers: the test world with its
// division tables filled in, one manager, a crafted match in the match state
// and a script for the journalist's answers.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "match/engine/match_state.h"
#include "news/general_news.h"
#include "news/journalist.h"
#include "news/match_report.h"
#include "records/calendar.h"
#include "records/club_records.h"
#include "records/fixtures.h"
#include "records/league_tables.h"
#include "records/manager_slot.h"
#include "records/message_queues.h"
#include "records/random.h"
#include "season/match_stats.h"
#include "support/test_world.h"

namespace vlm2::test {

// Answers every question with the next scripted answer (0 when none is left)
// and keeps the questions asked.
class ScriptedJournalist final : public JournalistPrompts {
public:
    std::vector<int> answers;
    std::vector<int> asked;
    int choose_answer(const JournalistQuestion& q) override {
        asked.push_back(q.number);
        if (answers.empty()) return 0;
        const int a = answers.front();
        answers.erase(answers.begin());
        return a;
    }
};

class NewsTest : public ::testing::Test {
public:
    void SetUp() override {
        build_test_world();
        int club = 0;
        for (int d = 0; d < DIVISIONS; ++d) {
            const int n = EDITION.division_sizes[d];
            clubs_per_division[d] = n;
            rounds_per_half[d] = static_cast<uint8_t>(n % 2 == 0 ? n - 1 : n);
            for (int p = 0; p < n; ++p) division_table[d][p] = form_table[d][p] = static_cast<int8_t>(club + p);
            club += n;
        }
        for (Club& c : clubs) {
            c.league_points = 10;
            c.league_matches_played = 7;  // no quarter point of any division
            c.rival_group = -1;
            c.passing_style = 1;
        }
        manager_count = 1;
        current_manager = 0;
        home_ = HOME;
        away_ = AWAY;
        manage(0, HOME, AWAY);
        calendar.season = 0;
        calendar.day = first_day_of(DayType::League, 60);
        journalist.asked.clear();
        journalist.answers.clear();
        journalist_scope_.emplace(journalist_prompts_seam, journalist);
        other_matches_played_early = 0;
    }
    void TearDown() override { journalist_scope_.reset(); }

    static constexpr uint8_t LEAGUE_COMPETITION = 255;
    static constexpr int HOME = 0;  // the first two clubs of the top division
    static constexpr int AWAY = 1;

    // The current manager runs `club`, which plays `opponent` at home or away.
    void manage(int manager, int club, int opponent = -1, bool at_home = true) {
        ManagerSlot& ms = manager_slots[manager];
        ms.club = club;
        clubs[club].managed = 1;
        if (opponent >= 0) ms.opponent = at_home ? opponent : ~opponent;
        ms.competition = LEAGUE_COMPETITION;
        ms.stage = 4;
        ms.leg = 0;
        ms.tie_kind = 0;
        ms.match_state = 1;  // settled at once: not watched
        ms.press_flag = 0;
        ms.confidence[2] = ms.confidence[3] = 70;
        for (SeatKind& k : ms.seat_kinds) k.capacity = 0;
        ms.seat_kinds[0].capacity = 20000;
    }

    static int first_day_of(DayType type, int from) {
        for (int d = from; d < 300; ++d)
            if (day_type_of(d) == type) return d;
        return from;
    }

    // A calculated result between the two clubs, with both elevens in the
    // line-up places; goals scored by the given squad places.
    void play(int home_goals, int away_goals, std::vector<int> home_scorers = {}, std::vector<int> away_scorers = {}) {
        reset_match_state();
        MatchState& m = match_state;
        m.home_club = home_;
        m.away_club = away_;
        m.goals = {home_goals, away_goals};
        const int club[2] = {home_, away_};
        for (int side = 0; side < 2; ++side)
            for (int i = 0; i < TEAM_PLAYERS; ++i)
                m.starting_players[side * TEAM_PLAYERS + i] = clubs[club[side]].squad[i];
        std::vector<int>* scorers[2] = {&home_scorers, &away_scorers};
        for (int side = 0; side < 2; ++side) {
            const int goals = side == 0 ? home_goals : away_goals;
            for (int g = 0; g < goals; ++g) {
                // Newest first: goal g of the match stands at position goals - 1 - g.
                const int place = g < static_cast<int>(scorers[side]->size()) ? (*scorers[side])[g] : 9 - (g % 3);
                m.goal_list[side][goals - 1 - g] = GoalEntry{clubs[club[side]].squad[place], 10 + g, -1};
            }
            m.goal_count[side] = std::min(goals, GOAL_LIST_SIZE);
        }
        for (int i = 0; i < MATCH_RATINGS; ++i) m.ratings[i] = i < MATCH_PLAYERS ? 60 : 0;
        today_match_records = {};
    }

    // Seeds the random numbers so that the report's first draw (the report
    // flag, 1 in 6 cleared) comes out as wanted.
    static void seed_for_report(bool keep_report, int from = 1) {
        seed_random(from, nullptr);
        for (;;) {
            const int32_t state = RNG_STATE;
            const int first = random_below(6);
            if ((first != 5) == keep_report) {
                RNG_STATE = state;
                return;
            }
        }
    }

    void compose(int home_shoot_out = 0, int away_shoot_out = 0, int32_t attendance = 15000) {
        compose_match_report(home_, away_, home_shoot_out, away_shoot_out, attendance);
    }

    static int news_count() { return current_slot().news_count; }
    static const NewsItem& last_news() { return current_slot().news[current_slot().news_count - 1]; }
    static void clear_news() { current_slot().news_count = 0; }

    int home_ = HOME, away_ = AWAY;
    ScriptedJournalist journalist;
    std::optional<ScopedSeam<JournalistPrompts>> journalist_scope_;
};

}  // namespace vlm2::test
