// The turn end driving whole seasons: one manager and two managers ending
// every turn with "Instant" from day 5 to the season-end day, with the stops
// of the calendar advance, the final tables and the cup winners; and the
// turn end's own steps (next manager, a cancelled match, the summons); and
// a manager's league matches staying his own over the season boundary.
#include "season/turn_end.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "club/commercial_income.h"
#include "club/training.h"
#include "common/fixed_text.h"
#include "match/match_day.h"
#include "platform/dos.h"
#include "records/calendar.h"
#include "records/club_records.h"
#include "records/league_tables.h"
#include "records/manager_slot.h"
#include "records/message_queues.h"
#include "season/chairman_advice.h"
#include "season/cups.h"
#include "season/day_advance.h"
#include "season/match_stats.h"
#include "season/season_end.h"
#include "season/team_selection.h"
#include "season/turn_prompts.h"
#include "season/weekly_update.h"
#include "season_harness.h"
#include "setup/history_files.h"
#include "support/scratch_drive.h"
#include "support/test_world.h"

namespace vlm2 {
namespace {

namespace fs = std::filesystem;

class ScriptedPrompts final : public TurnPrompts {
public:
    void show_next_manager(std::string_view name) override { next_managers.emplace_back(name); }
    void show_calculating(std::string_view title) override { calculating.emplace_back(title); }
    void message_box(std::string_view text) override { boxes.emplace_back(text); }
    // A manager who cannot field a full team gives the match up and plays on.
    SquadChoice choose_squad_action(std::string_view message) override {
        squad_dialogs.emplace_back(message);
        return SquadChoice::Forfeit;
    }
    MatchStart choose_match_start(bool may_cancel) override {
        return may_cancel && cancel_next-- > 0 ? MatchStart::Cancel : MatchStart::Instant;
    }
    std::vector<std::string> next_managers, calculating, boxes, squad_dialogs;
    int cancel_next = 0;
};

// The day-5 world of a new season with `managers` human managers.
class TurnEnd : public ::testing::Test {
protected:
    void SetUp() override { dir_ = scratch_.path(); }
    void open_world(int managers) {
        test::build_test_world({.players_per_club = 18, .fill_pool_clubs = true});
        european_qualifiers.champion = 0;
        european_qualifiers.cup_winners = {1, NO_CLUB};
        european_qualifiers.uefa_places = {2, 3, NO_CLUB, NO_CLUB, NO_CLUB};
        manager_count = managers;
        for (int m = 0; m < managers; ++m) {
            ManagerSlot& slot = manager_slots[m];
            slot.club = m == 0 ? 0 : test::first_club_of_division(std::min(1, DIVISIONS - 1)) + m;
            slot.pitch = 255;
            slot.cash = 5'000'000;
            slot.overdraft_limit = 1'000'000;
            slot.european_competition = 255;
            for (auto& c : slot.confidence) c = 70;
            for (auto& f : slot.friendlies) f = NO_OPPONENT;
            // Free time every day of the week, as a new game leaves the plan.
            for (auto& day : slot.training_plan) std::fill(std::begin(day), std::end(day), TRAINING_FREE_TIME);
            set_text(clubs[slot.club].manager_name, ("Manager " + std::to_string(m)).c_str());
        }
        ASSERT_EQ(create_history_files(), HISTORY_OK);
        ASSERT_EQ(create_match_file(), HISTORY_OK);
        test::open_season();
        calendar.friendly_counter = 0;
        set_up_day_fixtures();
    }
    // The chairman's office: a summons is answered as soon as it is seen;
    // and each manager fields his fittest team, as his assistant picks it.
    static void prepare_turns() {
        for (int m = 0; m < manager_count; ++m) {
            manager_slots[m].chairman_summons = 0;
            Club& club = clubs[manager_slots[m].club];
            pick_computer_team(manager_slots[m].club);
            // ... with nobody banned or unfit on the bench while a fit reserve is left.
            const auto can_play = [&](int s) {
                const Player& p = players()[club.squad[s]];
                return p.matches_banned == 0 && p.available != 0 && p.skill(SKILL_FITNESS) >= MIN_FITNESS;
            };
            for (int s = 0, r = 14; s < 14 && s < club.squad_size; ++s) {
                if (can_play(s)) continue;
                while (r < club.squad_size && !can_play(r)) ++r;
                if (r >= club.squad_size) break;
                std::swap(club.squad[s], club.squad[r++]);
            }
        }
    }
    // Ends days until the first manager has a match today.
    static void play_to_first_match() {
        while (manager_slots[0].opponent == NO_OPPONENT && day_type_of(calendar.day) != DayType::SeasonEnd) {
            prepare_turns();
            for (int turn = 0; turn < manager_count; ++turn)
                if (end_turn() == 1) break;
        }
    }
    struct Run {
        std::vector<int> stops;  // days the advance stopped on
        bool sacked = false;
    };
    Run play_season() {
        Run run;
        run.stops.push_back(calendar.day);
        while (day_type_of(calendar.day) != DayType::SeasonEnd) {
            int result = 0;
            for (int turn = 0; turn < manager_count && result == 0; ++turn) {
                prepare_turns();
                result = end_turn();
            }
            EXPECT_EQ(result, 1) << "day " << calendar.day << " was not played" << describe_squads();
            if (result != 1) break;
            for (int m = 0; m < manager_count; ++m) run.sacked = run.sacked || manager_slots[m].leaving != 0;
            if (run.sacked) break;
            run.stops.push_back(calendar.day);
        }
        return run;
    }
    static std::string describe_squads() {
        std::string out;
        for (int m = 0; m < manager_count; ++m) {
            const Club& club = clubs[manager_slots[m].club];
            int banned = 0, unfit = 0;
            for (int s = 0; s < club.squad_size; ++s) {
                const Player& p = players()[club.squad[s]];
                banned += p.matches_banned > 0;
                unfit += p.matches_banned == 0 && (p.available == 0 || p.skill(SKILL_FITNESS) < MIN_FITNESS);
            }
            out += "; manager " + std::to_string(m) + ": " + std::to_string(club.squad_size) + " players, " +
                   std::to_string(banned) + " banned, " + std::to_string(unfit) + " unfit";
        }
        return out;
    }
    static void print_outcome() {
        for (int d = 0; d < DIVISIONS; ++d) {
            std::printf("Division %d:", d + 1);
            for (int i = 0; i < EDITION.division_sizes[d]; ++i) {
                const int c = division_table[d][i];
                std::printf(" %s %d%s", std::string(text_of(clubs[c].name)).c_str(), clubs[c].league_points,
                            i + 1 < EDITION.division_sizes[d] ? "," : "\n");
            }
        }
        const CompetitionWinners& w = competition_winners;
        std::printf("National cup %d, league cup %d, Champions Cup %d, UEFA Cup %d, Cup Winners Cup %d\n",
                    w.national_cup_winner, w.league_cup_winner, w.champions_cup_winner, w.uefa_cup_winner,
                    w.cup_winners_cup_winner);
    }
    test::ScratchDrive scratch_{"turn"};
    fs::path dir_;
    ScriptedPrompts prompts;
    ScopedSeam<TurnPrompts> prompts_seam_{turn_prompts_seam, prompts};
};

// The stops of a season: every day with something to do, and only those.
void check_stops(const std::vector<int>& stops, const std::set<int>& friendly_days = {}) {
    ASSERT_FALSE(stops.empty());
    EXPECT_EQ(stops.front(), 5);
    EXPECT_EQ(stops.back(), SEASON_LAST_DAY);
    int league_stops = 0;
    for (std::size_t i = 0; i < stops.size(); ++i) {
        const DayType type = day_type_of(stops[i]);
        EXPECT_NE(type, DayType::None) << "stopped on an empty day " << stops[i];
        if (i > 0 && !friendly_days.contains(stops[i])) {
            EXPECT_NE(type, DayType::Friendly) << "no friendly was arranged for day " << stops[i];
        }
        if (type == DayType::League) ++league_stops;
        if (i == 0) continue;
        for (int d = stops[i - 1] + 1; d < stops[i]; ++d) {
            const DayType passed = day_type_of(d);
            EXPECT_TRUE(passed == DayType::None || passed == DayType::NationalCupReplays ||
                        passed == DayType::LeagueCupReplays || passed == DayType::Friendly)
                << "passed over day " << d << " of type " << static_cast<int>(passed);
        }
    }
    for (int d : friendly_days) EXPECT_TRUE(std::find(stops.begin(), stops.end(), d) != stops.end()) << d;
    int league_days = 0;
    for (int d = 0; d <= SEASON_LAST_DAY; ++d) league_days += day_type_of(d) == DayType::League;
    EXPECT_EQ(league_stops, league_days);
}

TEST_F(TurnEnd, OneManagerPlaysASeasonWithInstant) {
    open_world(1);
    const int weeks_before = weekly_updates_run;
    const Run run = play_season();
    ASSERT_FALSE(run.sacked) << "the manager was sacked on day " << calendar.day;
    check_stops(run.stops);
    EXPECT_EQ(calendar.league_days_played, LEAGUE_MATCH_DAYS);
    EXPECT_EQ(set_up_league_days, LEAGUE_MATCH_DAYS);
    EXPECT_EQ(weekly_updates_run - weeks_before, SEASON_LAST_DAY / 7);
    EXPECT_EQ(clubs[0].league_matches_played, 2 * (EDITION.division_sizes[0] - 1));
    if (EDITION.id == EditionId::English) {
        EXPECT_GE(competition_winners.national_cup_winner, 0);
        EXPECT_GE(competition_winners.league_cup_winner, 0);
    }
    EXPECT_GE(competition_winners.champions_cup_winner, 0);
    print_outcome();

    // The match file holds both sides of every match the club played, and
    // nothing for the days it rested.
    int played = 0;
    for (int day = 0; day < SEASON_LAST_DAY; ++day) {
        if (day_type_of(day) == DayType::None) continue;
        match_record_first = match_record_second = MatchRecord{};
        const int r = read_match_record_pair(0, day);
        if (played_marks[day][0] == 0) {
            EXPECT_EQ(r, HISTORY_NOT_PLAYED) << day;
            continue;
        }
        ASSERT_EQ(r, HISTORY_OK) << day;
        ++played;
        EXPECT_TRUE(match_record_first.club == 0 || match_record_second.club == 0) << day;
        EXPECT_EQ(match_record_first.opponent, ~match_record_second.club) << day;
        EXPECT_EQ(match_record_second.opponent, match_record_first.club) << day;
    }
    EXPECT_GE(played, 2 * (EDITION.division_sizes[0] - 1));

    // The season-end day does not close: the last turn only shows the message.
    prompts.boxes.clear();
    EXPECT_EQ(end_turn(), 0);
    EXPECT_EQ(calendar.day, SEASON_LAST_DAY);
    EXPECT_EQ(prompts.boxes, std::vector<std::string>{std::string(TEXT_SEASON_OVER)});
}

TEST_F(TurnEnd, TwoManagersTakeTurnsThroughASeason) {
    open_world(2);
    // The second manager has arranged a friendly on the third friendly date.
    int third_friendly = -1;
    for (int d = 0, n = 0; d <= SEASON_LAST_DAY && third_friendly < 0; ++d)
        if (day_type_of(d) == DayType::Friendly && n++ == 2) third_friendly = d;
    ASSERT_GT(third_friendly, 5);
    manager_slots[1].friendlies[2] = 60;
    const Run run = play_season();
    ASSERT_FALSE(run.sacked) << "a manager was sacked on day " << calendar.day;
    check_stops(run.stops, {third_friendly});
    EXPECT_EQ(played_marks[third_friendly][manager_slots[1].club], 1);
    EXPECT_EQ(played_marks[third_friendly][60], 1);
    // Every day the first manager's turn passes the desk to the second.
    EXPECT_EQ(prompts.next_managers.size(), run.stops.size() - 1);
    EXPECT_EQ(prompts.next_managers.front(), "Manager 1");
    for (int m = 0; m < 2; ++m) {
        const Club& club = clubs[manager_slots[m].club];
        EXPECT_EQ(club.league_matches_played, 2 * (EDITION.division_sizes[club.division] - 1)) << m;
    }
    print_outcome();
}

TEST_F(TurnEnd, ManagersMatchGoesIntoTheMatchFileWithBothSides) {
    open_world(1);
    play_to_first_match();
    const int day = calendar.day;
    const int32_t opponent = manager_slots[0].opponent;
    ASSERT_NE(opponent, NO_OPPONENT);
    ASSERT_EQ(end_turn(), 1);
    const int16_t result = manager_slots[0].match_result;
    EXPECT_EQ(manager_slots[0].match_state, MATCH_SETTLED);
    EXPECT_EQ(played_today_flag, 1);
    ASSERT_EQ(read_match_record_pair(0, day), HISTORY_OK);
    const bool home = opponent >= 0;
    const MatchRecord& own = home ? match_record_second : match_record_first;
    const MatchRecord& other = home ? match_record_first : match_record_second;
    EXPECT_EQ(own.club, 0);
    EXPECT_EQ(other.club, home ? opponent : ~opponent);
    EXPECT_EQ(match_record_second.goals, (result >> 8) & 0xFF);
    EXPECT_EQ(match_record_first.goals, result & 0xFF);
    EXPECT_EQ(match_record_first.opponent, ~match_record_second.club) << "the away record holds the complement";
}

TEST_F(TurnEnd, SingleManagerWhoCancelsKeepsHisTurnAndPitch) {
    open_world(1);
    play_to_first_match();
    const int day = calendar.day;
    prompts.cancel_next = 1;
    EXPECT_EQ(end_turn(), 0);
    EXPECT_EQ(calendar.day, day);
    EXPECT_EQ(manager_slots[0].match_state, MATCH_CANCELLED);
    const uint8_t pitch = manager_slots[0].pitch;
    EXPECT_NE(pitch, 255);
    // Ending the turn again draws no new pitch; the day is played.
    EXPECT_EQ(end_turn(), 1);
    EXPECT_GT(calendar.day, day);
    EXPECT_EQ(manager_slots[0].pitch, 255);
}

TEST_F(TurnEnd, AnUnansweredSummonsBecomesIgnoredAfterTheAdvance) {
    open_world(2);
    manager_slots[1].chairman_summons = 1;
    EXPECT_EQ(end_turn(), 0);
    EXPECT_EQ(end_turn(), 1);
    EXPECT_EQ(manager_slots[1].chairman_summons, 2);
    EXPECT_EQ(manager_slots[0].chairman_summons, 0);
    EXPECT_EQ(prompts.boxes.back(), std::string("Manager 1") + std::string(TEXT_IGNORING_CHAIRMAN));
    EXPECT_EQ(current_manager, 0);
}

// Shirt-sponsor offers left unseen: once three have gone unanswered each
// lapse costs the chairman's opinion and raises a summons reason, which
// turns into a summons two weeks on, so a manager who walks into the
// office whenever summoned but never looks at the offers is summoned again
// and again (so he is for the half-empty houses of the small test world).
// Each summons is answered by that visit on its own day: it is never held
// against him, and it comes back only for a reason raised after the visit.
// Once he looks at each offer in the sponsor dialog, the sponsors are no
// reason any more.
TEST_F(TurnEnd, EachSummonsIsAnsweredByAVisitAndComesBackOnlyForANewReason) {
    open_world(1);
    const uint8_t commercial = commercial_game_option;
    commercial_game_option = 1;
    ManagerSlot& slot = manager_slots[0];
    slot.sponsor = 0;
    slot.offering_sponsor = NO_OFFER;
    slot.sponsor_countdown = 0;
    slot.sponsor_state = 3;  // three offers already gone unanswered
    const std::string ignoring = std::string("Manager 0") + std::string(TEXT_IGNORING_CHAIRMAN);

    int summonses = 0;
    bool reason_since_visit = false;
    std::array<bool, 3> reasons_raised{};
    // Days played for `weeks`; whenever the chairman summons him, he walks
    // into the office that day: the summons ends and the talk speaks its reasons.
    const auto play_weeks = [&](int weeks, bool looks_at_offers) {
        const int until = calendar.day + weeks * 7;
        while (calendar.day < until && day_type_of(calendar.day) != DayType::SeasonEnd && slot.leaving == 0) {
            prepare_turns();
            if (looks_at_offers && slot.offering_sponsor != NO_OFFER) slot.commercial_state = 2;
            prompts.boxes.clear();
            ASSERT_EQ(end_turn(), 1);
            for (int k = 0; k < 3; ++k) {
                const bool raised = slot.chairman_matters[k] != 0;
                reason_since_visit = reason_since_visit || raised;
                reasons_raised[static_cast<std::size_t>(k)] = reasons_raised[static_cast<std::size_t>(k)] || raised;
            }
            const bool summoned =
                std::find(prompts.boxes.begin(), prompts.boxes.end(), ignoring) != prompts.boxes.end();
            EXPECT_EQ(summoned, slot.chairman_summons == 2) << "day " << calendar.day;
            if (!summoned) continue;
            EXPECT_TRUE(reason_since_visit) << "day " << calendar.day << ": summoned again with no new reason";
            ++summonses;
            slot.chairman_summons = 0;
            EXPECT_EQ(plan_chairman_talk().advice, ADVICE_SUMMONS) << "day " << calendar.day;
            for (const uint8_t reason : slot.chairman_matters) EXPECT_EQ(reason, 0) << "day " << calendar.day;
            reason_since_visit = false;
        }
    };
    play_weeks(20, false);
    EXPECT_TRUE(reasons_raised[0]) << "no unanswered offer lapsed";
    EXPECT_GE(summonses, 2) << "the chairman summoned him once only";
    // A reason raised before he looked at the offers may still fall due.
    play_weeks(3, true);
    reasons_raised = {};
    play_weeks(10, true);
    EXPECT_FALSE(reasons_raised[0]) << "an offer he has seen lapsed against him";
    commercial_game_option = commercial;
}

// Over the season boundary the manager's league matches stay his own: in
// the second season as in the first, every league day his division plays
// gives him its match through the day's set-up, the turn end plays it as
// his (its result in his slot), and his newspaper reports on it as often as
// the newspaper's rules allow (not after every match: one in six goes
// without by chance, and so do the quarter points and own goals).
TEST_F(TurnEnd, LeagueMatchesStayTheManagersOwnOverTheSeasonBoundary) {
    open_world(1);
    for (int season = 0; season < 2; ++season) {
        const int club = manager_slots[0].club;
        int matches = 0, reports = 0;
        while (day_type_of(calendar.day) != DayType::SeasonEnd) {
            prepare_turns();
            const bool league_match =
                day_type_of(calendar.day) == DayType::League && manager_slots[0].opponent != NO_OPPONENT;
            const int day = calendar.day;
            ASSERT_EQ(end_turn(), 1) << "season " << season << " day " << day << describe_squads();
            ASSERT_EQ(manager_slots[0].leaving, 0) << "the manager left on day " << day;
            if (league_match) {
                ++matches;
                EXPECT_NE(manager_slots[0].match_result, -1) << "day " << day;
            }
            for (;;) {
                NewsItem item{};
                pop_news(item);
                if (item.story1 == -1) break;
                if (league_match && item.kind == 1) ++reports;
            }
        }
        EXPECT_EQ(matches, 2 * (EDITION.division_sizes[clubs[club].division] - 1)) << "season " << season;
        EXPECT_EQ(clubs[club].league_matches_played, matches) << "season " << season;
        EXPECT_GE(3 * reports, matches) << "season " << season << ": " << reports << " reports";
        if (season == 0) {
            ASSERT_TRUE(change_season());
            ASSERT_EQ(calendar.season, 1);
        }
    }
}

}  // namespace
}  // namespace vlm2
