// A watched match of the manager's club with the game's own screens: "S"
// asks for the bench, which opens at the next stoppage on the team talk;
// its "Select Team" (T) opens Team Selection in its match form, where a
// script brings the substitutes on, is refused with "You've used him" and
// takes players off down to seven; the team talk will not close without a
// goalkeeper. The match screen and an empty replay ring follow every visit.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "headless_prompts.h"
#include "match/engine/match_state.h"
#include "match/match_day.h"
#include "match/match_day_screens.h"
#include "match/substitutions.h"
#include "match/view/match_replay.h"
#include "match/view/match_screen.h"
#include "records/manager_slot.h"
#include "season/match_stats.h"
#include "season/turn_prompts.h"
#include "shell/dos/input.h"
#include "squad/match_bench.h"
#include "squad/squad_fixture.h"
#include "squad/team_selection.h"
#include "support/run_end.h"

namespace vlm2::test {
namespace {

int row_y(int row) { return 124 + 11 * row + 4; }

// The team talk's "Select Team" opens Team Selection; Esc leaves it, X the team talk.
const std::string OPEN_TEAM = "wait 100\nkey t\nwait 100\n";
const std::string LEAVE = "key esc\nwait 50\nkey x\nwait 50\n";

// A right press on one row picks his label up; a left press on the other drops it.
std::string drag(int from, int to) {
    return "move 100 " + std::to_string(row_y(from)) + "\nclick right\nwait 20\nmove 100 " + std::to_string(row_y(to)) +
           "\nwait 20\nclick left\nwait 30\n";
}

// Kicks off, plays at X8 and asks for the bench again 30 frames after each
// visit (the request waits for a stoppage), until three visits are made.
class BenchClock final : public MatchFrameClock {
public:
    MatchInput read_input() override {
        ++frame;
        if (on_frame) on_frame(frame);
        if (match_state.awaiting_kick_off) return {'K', 0, 0};
        if (frame < 6) return {'.', 0, 0};
        if (visits && *visits < 3 && !match_state.substitution_requested && frame > last_visit_frame + 30)
            return {'S', 0, 0};
        return {INPUT_NONE, 0, 0};
    }
    int frame = 0, last_visit_frame = 0;
    const std::size_t* visits = nullptr;
    std::function<void(int)> on_frame;
};

// The game's bench screens, with each visit's input added as it opens.
class ScriptedBench final : public BenchScreens {
public:
    bool confirm_take_off(int32_t slot) override { return screen_bench_screens().confirm_take_off(slot); }
    void show_message(std::string_view text) override { screen_bench_screens().show_message(text); }
    int32_t ask_subs_team() override { return screen_bench_screens().ask_subs_team(); }
    void visit_bench() override {
        const std::size_t k = visits++;
        if (k < before.size() && before[k]) before[k]();
        if (k < scripts.size()) add(scripts[k]);
        // A visit lasts until its script is used up; the match then plays on without input.
        auto* host = static_cast<platform::HeadlessHost*>(platform::current_host());
        host->set_end_when_used_up(true);
        ends_run([] { screen_bench_screens().visit_bench(); });
        host->set_end_when_used_up(false);
        if (k < after.size() && after[k]) after[k]();
    }
    std::size_t visits = 0;
    std::vector<std::string> scripts;
    std::vector<std::function<void()>> before, after;
    std::function<void(const std::string&)> add;
};

class WatchedBench : public SquadScreenTest {
protected:
    void TearDown() override {
        reset_match_bench();
        reset_match_state();
        SquadScreenTest::TearDown();
    }
    // The message box's first line of `lines`.
    bool message_in(const std::string& shot, std::string_view text, int lines = 1) {
        return text_shown(snapshot(shot), text, 320, 234 - 15 * (lines - 1) / 2, newfont, 48, true);
    }
};

TEST_F(WatchedBench, SubstitutesComeOnTheUsedAreRefusedPlayersGoOffAndAGoalieMustStand) {
    start_game(1);
    ManagerSlot& slot = current_slot();
    const int home = slot.club;
    const int away = home == 0 ? 1 : 0;
    slot.opponent = static_cast<int16_t>(away);
    slot.tie_kind = 0;
    slot.stage = 4;
    slot.match_flag = 0;
    today_competition_column = 0;
    Club& club = own_club();
    for (int s = 0; s < 14; ++s) {
        Player& p = at_slot(s);
        p.available = 1;
        p.matches_banned = 0;
        p.set_skill(SKILL_FITNESS, 90);
        p.games_clause = 255;
    }
    at_slot(13).set_skill(SKILL_FITNESS, 90);
    const int sub12 = club.squad[12], sub11 = club.squad[11], sub13 = club.squad[13];
    const int16_t sub12_apps = players()[sub12].sub_appearances[STAT_TOTAL];
    int16_t sub12_apps_after = -1;

    BenchClock clock;
    ScopedSeam<MatchFrameClock> clock_seam{match_frame_clock_seam, clock};
    HeadlessTurnPrompts prompts{SquadChoice::Exit, MatchStart::KickOff};
    ScopedSeam<TurnPrompts> prompts_seam{turn_prompts_seam, prompts};
    // The match screen itself, whatever start-up left installed.
    ScopedSeam<MatchPresentation> view_seam{match_presentation_seam, match_screen_presentation()};
    MatchDayScreens no_dialogs;
    ScopedSeam<MatchDayScreens> dialogs_seam{match_day_screens_seam, no_dialogs};
    ScriptedBench bench;
    bench.add = [this](const std::string& s) { add_script(s); };
    ScopedSeam<BenchScreens> bench_seam{bench_screens_seam, bench};
    clock.visits = &bench.visits;

    // Visit 1: the substitute of bench place 12 (row 12) for the player in
    // slot 4, then the same row again.
    bench.scripts.push_back(OPEN_TEAM + drag(12, 4) + "snapshot sub-dialog.png\nkey y\nwait 40\n" + "move 100 " +
                            std::to_string(row_y(12)) +
                            "\nclick right\nwait 30\nsnapshot used-once.png\nkey enter\nwait 40\n" + LEAVE);
    struct AfterFirst {
        int player = -1, shirt = 0, rating = 0, status = -1;
        SubstitutionEntry entry{};
        int count = 0;
        std::array<uint8_t, 3> used{};
    } first;
    int off_at_4 = -1;
    bench.before.push_back([&] {
        off_at_4 = match_players[4].player;
        players()[off_at_4].set_skill(SKILL_FITNESS, 45);  // tired: the entry is marked
    });
    bench.after.push_back([&] {
        first.player = match_players[4].player;
        first.shirt = match_players[4].shirt;
        first.rating = match_state.ratings[4];
        first.status = match_players[4].status;
        first.entry = match_state.substitution_list[0];
        first.count = match_state.substitution_count;
        first.used = match_state.substitutes_used[0];
        sub12_apps_after = players()[sub12].sub_appearances[STAT_TOTAL];
    });

    // Visit 2: the two other substitutes, then a substitute after three; with
    // players 1 and 3 off, unfit 9 and 10 go off (nine, then eight on the
    // pitch) and unfit 8 is refused with seven left.
    bench.scripts.push_back(OPEN_TEAM + drag(11, 2) + "key y\nwait 40\n" + drag(13, 7) + "key y\nwait 40\n" +
                            "move 100 " + std::to_string(row_y(11)) +
                            "\nclick right\nwait 30\nsnapshot used-three.png\nkey enter\nwait 40\n" + drag(9, 11) +
                            "key y\nwait 40\n" + drag(10, 12) + "key y\nwait 40\n" + drag(8, 13) +
                            "snapshot seven.png\nkey enter\nwait 40\nkey esc\nwait 50\n");
    std::array<uint8_t, TEAM_PLAYERS> status_after_second{};
    std::array<uint8_t, TEAM_PLAYERS> taken_off_after_second{};
    int made_after_second = 0;
    bench.before.push_back([&] {
        match_players[1].status = STATUS_OFF;
        match_players[3].status = STATUS_OFF;
        for (int s : {8, 9, 10}) match_players[static_cast<std::size_t>(s)].record->available = 0;
    });
    bench.after.push_back([&] {
        for (int s = 0; s < TEAM_PLAYERS; ++s) {
            status_after_second[static_cast<std::size_t>(s)] = match_players[static_cast<std::size_t>(s)].status;
            taken_off_after_second[static_cast<std::size_t>(s)] = match_players[static_cast<std::size_t>(s)].taken_off;
        }
        made_after_second = match_state.substitutions_made[0];
    });

    // Visit 3: the goalkeeper has gone; the team talk's Exit is refused
    // until the player in slot 5 takes his place.
    bench.scripts.push_back("wait 100\nkey x\nwait 40\nsnapshot goalie.png\nkey enter\nwait 60\nkey t\nwait 100\n" +
                            drag(5, 0) + LEAVE);
    int keeper_after_third = -1, slot5_before_third = -1;
    bench.before.push_back([&] {
        match_players[0].status = STATUS_OFF;
        slot5_before_third = match_players[5].player;
    });
    bench.after.push_back([&] { keeper_after_third = match_players[0].player; });

    // The replay ring after each visit: empty, and full again only 300 steps later.
    std::vector<int> ring_empty_after_visit;
    std::size_t seen_visits = 0;
    clock.on_frame = [&](int frame) {
        if (bench.visits > seen_visits) {
            seen_visits = bench.visits;
            clock.last_visit_frame = frame;
            ring_empty_after_visit.push_back(replay_ring.not_full);
        }
    };

    host_->set_end_when_used_up(false);  // the match plays on between the visits
    play_match(home, away);

    ASSERT_EQ(bench.visits, 3u);
    // The substitute came on in 13, the shirt of his bench place, at 45.
    EXPECT_TRUE(text_shown(snapshot("sub-dialog.png"), "Substitute", 320, 205, newfont, 48, true));
    EXPECT_EQ(first.player, sub12);
    EXPECT_EQ(first.shirt, 13);
    EXPECT_EQ(first.rating, START_RATING);
    EXPECT_EQ(first.status, STATUS_ON_PITCH);
    EXPECT_EQ(sub12_apps_after, sub12_apps + 1);
    EXPECT_EQ(first.count, 1);
    EXPECT_EQ(first.entry.player_on, sub12);
    EXPECT_EQ(first.entry.player_off, off_at_4);
    EXPECT_EQ(first.entry.tired, 1);
    EXPECT_EQ(first.used, (std::array<uint8_t, 3>{0, 1, 0}));
    EXPECT_TRUE(message_in("used-once.png", "You've used him"));

    // Three made: a substitute is refused; unfit players go off down to
    // seven, and the eighth is refused.
    EXPECT_EQ(made_after_second, 3);
    EXPECT_TRUE(message_in("used-three.png", "You've used him"));
    EXPECT_EQ(status_after_second[9], STATUS_OFF);
    EXPECT_EQ(taken_off_after_second[9], 1);
    EXPECT_EQ(status_after_second[10], STATUS_OFF);
    EXPECT_EQ(taken_off_after_second[10], 1);
    EXPECT_EQ(status_after_second[8], STATUS_ON_PITCH);
    EXPECT_EQ(taken_off_after_second[8], 0);
    EXPECT_TRUE(message_in("seven.png", "you don't have enough", 3));
    // The manager's three in the list, in order; the away side's injury
    // replacements may stand among them.
    std::vector<int> own_on;
    for (int k = 0; k < match_state.substitution_count; ++k) {
        const int on = match_state.substitution_list[static_cast<std::size_t>(k)].player_on;
        if (std::find(club.squad, club.squad + club.squad_size, on) != club.squad + club.squad_size)
            own_on.push_back(on);
    }
    EXPECT_EQ(own_on, (std::vector<int>{sub12, sub11, sub13}));

    // No way back to the match without a goalkeeper.
    EXPECT_TRUE(message_in("goalie.png", TEXT_NEED_GOALIE));
    EXPECT_EQ(keeper_after_third, slot5_before_third);

    // Every visit left the replay ring empty.
    EXPECT_EQ(ring_empty_after_visit, (std::vector<int>{1, 1, 1}));
}

}  // namespace
}  // namespace vlm2::test
