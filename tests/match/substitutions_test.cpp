// Substitutions in the match: the substitute's shirt, rating, appearance
// and list entry; changes of places; refusals; taking off down to seven; a
// computer side's injury replacements at the stoppages of a watched match;
// a manager's bench visit (the side, the formations read again, "Man 2 Man"
// beyond the defenders, the screen and the replay ring afterwards).
#include "match/substitutions.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/fixed_text.h"
#include "common/input_codes.h"
#include "headless_prompts.h"
#include "match/match_day.h"
#include "match/match_day_screens.h"
#include "match/substitutions.h"
#include "match_fixture.h"
#include "records/calendar.h"
#include "records/manager_slot.h"
#include "season/match_stats.h"
#include "season/turn_prompts.h"
#include "setup/tactics_files.h"

namespace vlm2 {
namespace {

// Answers the bench's questions and runs a test's visit.
class RecordingBench final : public BenchScreens {
public:
    // The slot is noted before the answer is given, so a question answered with No is counted too.
    bool confirm_take_off(int32_t slot) override {
        asked_off.push_back(slot);
        return yes;
    }
    void show_message(std::string_view text) override { messages.emplace_back(text); }
    int32_t ask_subs_team() override {
        ++asked_side;
        return side_answer;
    }
    void visit_bench() override {
        // The values are copied during the visit because handle_bench_request puts them back
        // before a test can look at them.
        visits.push_back({match_bench().in_match, match_bench().side, current_manager});
        // Calling an empty std::function throws, so tests that set no action are let through here.
        if (during) during();
    }
    struct Visit {
        uint8_t in_match;
        int32_t side, manager;
    };
    bool yes = true;
    int32_t side_answer = 0;
    int asked_side = 0;
    std::vector<int32_t> asked_off;
    std::vector<std::string> messages;
    std::vector<Visit> visits;
    std::function<void()> during;
};

// What the bench visit asks of the match screen.
class RecordingView final : public MatchPresentation {
public:
    void setup_match_screen(int mode) override { screens.push_back(mode); }
    void clear_replay() override { ++replay_clears; }
    void present_frame() override {
        // Counted before the call, so the callback sees the first frame as 1.
        ++frames;
        if (during) during(frames);
    }
    std::vector<int> screens;
    int replay_clears = 0, frames = 0;
    std::function<void(int)> during;
};

class Substitutions : public test::MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        // manager_count is a global that outlives the test, so the old value is kept and restored
        // in TearDown.
        saved_managers_ = manager_count;
        manager_count = 1;
        manager_slots[0].club = 0;
        current_manager = 0;
        match_state.home_slot = &manager_slots[0];
        // A null slot marks a side run by the computer. By default home is human and away is not;
        // tests that need something else set the slots themselves.
        match_state.away_slot = nullptr;
        match_state.minute = 30;
        match_bench().side = 0;
    }
    void TearDown() override {
        reset_match_bench();
        manager_count = saved_managers_;
        MatchFixture::TearDown();
    }
    // The fixture's match is club 0 at home against club 1, so the side number picks the club
    // directly.
    static int squad_at(int side, int slot) { return clubs[side == 0 ? 0 : 1].squad[slot]; }

    RecordingBench bench;
    // Each seam is declared after the object it refers to and is therefore destroyed before it.
    ScopedSeam<BenchScreens> bench_seam{bench_screens_seam, bench};
    RecordingView view;
    ScopedSeam<MatchPresentation> view_seam{match_presentation_seam, view};

private:
    int saved_managers_ = 0;
};

TEST_F(Substitutions, ASubstituteComesOnInTheShirtOfHisBenchPlaceAtTheStartingRating) {
    // Column 0 of the appearance figures stands for today's competition, so a substitution must
    // raise both that column and the total.
    today_competition_column = 0;
    struct Case {
        int32_t first, second;  // the two arguments, in either order
        int32_t slot, place;
        int fitness;  // of the player going off
        int tired;
    } cases[] = {
        {4, 12, 4, 12, 51, 0},
        {13, 9, 9, 13, 50, 1},  // the bench place first; 50 counts as hurt
        {2, 11, 2, 11, 20, 1},
    };
    int made = 0;
    // The cases build on one another in the same match. Each uses a different slot and a different
    // bench place, because a place cannot be used twice, and the list grows to three entries.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.slot) + " off for bench place " + std::to_string(c.place));
        // This is a reference to the line-up slot, not to a person: after the change it shows the
        // substitute. What belongs to the player going off is copied first.
        MatchPlayer& p = match_players[c.slot];
        const int off = p.player, off_shirt = p.shirt;
        const int on = squad_at(0, c.place);
        Player& sub = players()[on];
        // The clause counts down with the appearance, so it must go from 3 to 2.
        sub.games_clause = 3;
        const int16_t subs_before = sub.sub_appearances[STAT_TOTAL], column_before = sub.sub_appearances[0];
        p.record->set_skill(SKILL_FITNESS, static_cast<uint8_t>(c.fitness));
        // Goals and a booking belong to the man going off; the substitute must start with none and
        // with the normal status.
        p.goals = 2;
        p.status = STATUS_BOOKED;
        const int16_t tx = p.target_x, ty = p.target_y;
        match_state.ratings[c.slot] = 70;
        // Each change gets its own minute, 31, 32 and 33, so an entry stamped with an earlier
        // minute would show.
        ++match_state.minute;

        ASSERT_EQ(make_substitution(c.first, c.second, 1), 1);
        ++made;
        EXPECT_EQ(p.player, on);
        EXPECT_EQ(p.record, &sub);
        EXPECT_EQ(p.shirt, c.place + 1);  // 12, 13 or 14, not the number of the player off
        EXPECT_EQ(p.goals, 0);
        EXPECT_EQ(p.status, STATUS_ON_PITCH);
        EXPECT_EQ(p.x, OFF_PITCH_X);
        EXPECT_EQ(p.y, OFF_PITCH_Y);
        EXPECT_EQ(p.line_end_x, tx);  // he walks to the place of the player he replaced
        EXPECT_EQ(p.line_end_y, ty);
        EXPECT_EQ(sub.sub_appearances[STAT_TOTAL], subs_before + 1);
        EXPECT_EQ(sub.sub_appearances[0], column_before + 1);
        EXPECT_EQ(sub.games_clause, 2);
        // The statistics: the substitute at 45, the player off's rating on the bench entry.
        EXPECT_EQ(match_state.starting_players[c.slot], on);
        EXPECT_EQ(match_state.ratings[c.slot], START_RATING);
        // The bench ratings follow those of the players on the pitch: bench place 12 is entry
        // MATCH_PLAYERS + 1. The man going off takes his 70 there with him.
        EXPECT_EQ(match_state.ratings[MATCH_PLAYERS + c.place - TEAM_PLAYERS], 70);
        // The bench entry now holds his shirt number less one. In the first case slot 4 wears
        // shirt 5, so place 12 holds 4.
        EXPECT_EQ(match_state.bench[0][c.place - TEAM_PLAYERS], off_shirt - 1);
        ASSERT_EQ(match_state.substitution_count, made);
        const SubstitutionEntry& e = match_state.substitution_list[made - 1];
        EXPECT_EQ(e.player_on, on);
        EXPECT_EQ(e.player_off, off);
        EXPECT_EQ(e.minute, match_state.minute);
        // The entry counts as tired at a fitness of 50 or less: 51 gives 0, while 50 and 20 give
        // 1.
        EXPECT_EQ(e.tired, c.tired);
        EXPECT_EQ(match_state.substitutions_made[0], made);
    }
}

TEST_F(Substitutions, RefusedForAPlayerWhoLeftThePitchASubstituteWhoCameOnOrTwoBenchPlaces) {
    // A refused change returns 0 and must leave the line-up untouched, which is checked after this
    // and again at the end for slot 6.
    match_players[3].status = STATUS_OFF;
    EXPECT_EQ(make_substitution(3, 11, 1), 0);
    EXPECT_EQ(match_players[3].player, squad_at(0, 3));
    ASSERT_EQ(make_substitution(5, 12, 1), 1);
    // Bench place 12 now holds the player who went off: nobody comes on from it.
    EXPECT_EQ(make_substitution(6, 12, 1), 0);
    EXPECT_EQ(make_substitution(11, 13, 1), 0);
    // -1 means that no player was picked, so it must be turned down before it is used as an index.
    EXPECT_EQ(make_substitution(-1, 13, 1), 0);
    EXPECT_EQ(match_players[6].player, squad_at(0, 6));
    EXPECT_EQ(match_state.substitution_count, 1);
    EXPECT_EQ(match_state.substitutions_made[0], 1);
    // Unused bench entries hold their own squad place, 11 and 13, which shows that the refused
    // calls changed nothing there.
    EXPECT_EQ(match_state.bench[0][0], 11);
    EXPECT_EQ(match_state.bench[0][2], 13);
}

TEST_F(Substitutions, TwoPitchPlayersChangeLineUpSlotsAndKeepTheirOwnFigures) {
    MatchPlayer& a = match_players[2];
    // Both player numbers and both positions are read before the swap. The reference a stays bound
    // to slot 2, so afterwards it shows the other man.
    const int pa = a.player, pb = match_players[7].player;
    const int16_t ax = a.x, bx = match_players[7].x;
    a.status = STATUS_BOOKED;
    match_state.ratings[2] = 60;
    match_state.ratings[7] = 30;
    ASSERT_EQ(make_substitution(2, 7, 1), 1);
    EXPECT_EQ(match_players[2].player, pb);
    EXPECT_EQ(match_players[7].player, pa);
    // The shirt goes with the player: he began in slot 2 with number 3 and still wears it in slot
    // 7. Booking, position and rating move with him in the same way.
    EXPECT_EQ(match_players[7].shirt, 3);
    EXPECT_EQ(match_players[7].status, STATUS_BOOKED);
    EXPECT_EQ(match_players[7].x, ax);
    EXPECT_EQ(match_players[2].x, bx);
    EXPECT_EQ(match_players[7].record, &players()[pa]);
    EXPECT_EQ(match_state.starting_players[7], pa);
    EXPECT_EQ(match_state.ratings[7], 60);
    EXPECT_EQ(match_state.ratings[2], 30);
    // Nobody came on from the bench, so a change of places uses up no substitution.
    EXPECT_EQ(match_state.substitution_count, 0);
    EXPECT_EQ(match_state.substitutions_made[0], 0);
}

TEST_F(Substitutions, TheAwaySideChangesWhenItsBenchIsOpenOrItIsAComputerClub) {
    // A computer change for the computer-run away club.
    ASSERT_EQ(make_substitution(4, 11, 0), 1);
    EXPECT_EQ(match_players[TEAM_PLAYERS + 4].player, squad_at(1, 11));
    EXPECT_EQ(match_players[4].player, squad_at(0, 4));
    EXPECT_EQ(match_state.substitutions_made[1], 0);  // only a human manager's count
    // A human change on the away bench when the away club is human-run.
    match_state.away_slot = &manager_slots[1];
    match_bench().side = 1;
    ASSERT_EQ(make_substitution(6, 12, 1), 1);
    EXPECT_EQ(match_players[TEAM_PLAYERS + 6].shirt, 13);
    EXPECT_EQ(match_state.substitutions_made[1], 1);
    EXPECT_EQ(match_state.substitutions_made[0], 0);
}

TEST_F(Substitutions, WithEightOnThePitchOneMoreGoesOffWithSevenTheMessageShows) {
    // Eleven less three leaves eight, the smallest number from which one more may still be taken
    // off.
    for (int s : {1, 2, 3}) match_players[s].status = STATUS_OFF;
    bench.yes = false;
    take_player_off(4);
    EXPECT_EQ(match_players[4].status, STATUS_ON_PITCH);  // "No" keeps him on
    bench.yes = true;
    take_player_off(4);
    // Slot 4 appears twice because he was asked about twice, first answered No and then Yes.
    EXPECT_EQ(bench.asked_off, (std::vector<int32_t>{4, 4}));
    EXPECT_EQ(match_players[4].status, STATUS_OFF);
    EXPECT_EQ(match_players[4].taken_off, 1);
    // The end of his line is the point off the pitch, so he walks away instead of vanishing at
    // once.
    EXPECT_EQ(match_players[4].line_end_x, OFF_PITCH_X);
    EXPECT_EQ(match_players[4].line_end_y, OFF_PITCH_Y);
    EXPECT_TRUE(bench.messages.empty());
    // Seven left: refused without a question.
    take_player_off(5);
    EXPECT_EQ(match_players[5].status, STATUS_ON_PITCH);
    // Still two questions: the count of players is tested before the manager is asked, and the
    // message takes the place of the question.
    EXPECT_EQ(bench.asked_off.size(), 2u);
    EXPECT_EQ(bench.messages, (std::vector<std::string>{std::string(TEXT_TOO_FEW_TO_TAKE_OFF)}));
    // Nobody came on and nothing was counted.
    EXPECT_EQ(match_state.substitution_count, 0);
    EXPECT_EQ(match_state.substitutions_made[0], 0);
}

TEST_F(Substitutions, AClosedBenchServesNoRequest) {
    // Both kinds of request are waiting, one from the manager and one from the computer side with
    // an injured man, and neither may be served while the bench is closed.
    match_state.substitutions_open = 0;
    match_state.substitution_requested = 1;
    match_state.bench_request[1] = 1;
    match_state.injured_waiting[1] = TEAM_PLAYERS + 5;
    handle_bench_request();
    EXPECT_TRUE(bench.visits.empty());
    EXPECT_EQ(match_players[TEAM_PLAYERS + 5].player, squad_at(1, 5));
    EXPECT_TRUE(view.screens.empty());
}

// A manager's request made while play already stands is served in that
// stoppage; in open play it waits for the next one.
TEST_F(Substitutions, ARequestMadeWhilePlayStandsIsServedAtOnce) {
    struct Case {
        MatchPhase state;
        bool served;
    };
    const Case cases[] = {
        {PHASE_OPEN_PLAY, false}, {PHASE_RESTART_WAIT, true}, {PHASE_SET_PIECE_SET_UP, true}, {PHASE_AFTER_FOUL, true},
        {PHASE_FOUL, true},       {PHASE_KICK_OFF, true},     {PHASE_GOAL_KICK, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        bench.visits.clear();
        match_state.state = c.state;
        // The bench is closed in every case, so the phase alone decides whether the request is
        // served.
        match_state.substitutions_open = 0;
        match_state.substitution_requested = 1;
        handle_bench_request();
        EXPECT_EQ(bench.visits.size(), c.served ? 1u : 0u);
        // A request that cannot be served yet must stay set, or it would be lost before the next
        // stoppage.
        EXPECT_EQ(match_state.substitution_requested, c.served ? 0 : 1);
        EXPECT_EQ(match_state.substitutions_open, 0);
    }
    // Without a request a standing ball opens nothing.
    bench.visits.clear();
    match_state.state = PHASE_RESTART_WAIT;
    // Serving a request clears it, but the flag is set to 0 here so that this part does not depend
    // on the cases before it.
    match_state.substitution_requested = 0;
    handle_bench_request();
    EXPECT_TRUE(bench.visits.empty());
    EXPECT_EQ(match_state.substitutions_open, 0);
}

TEST_F(Substitutions, AVisitAsksTheSideOnlyWhenBothClubsAreHumanAndAtEveryVisit) {
    manager_count = 2;
    manager_slots[1].club = 1;
    struct Case {
        bool home_human, away_human;
        int32_t answer;
        int32_t side, manager;
        int asked;
    } cases[] = {
        {true, false, 1, 0, 0, 0},
        {false, true, 0, 1, 1, 0},
        {true, true, 1, 1, 1, 1},
        {true, true, 0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.home_human) + std::to_string(c.away_human));
        match_state.home_slot = c.home_human ? &manager_slots[0] : nullptr;
        match_state.away_slot = c.away_human ? &manager_slots[1] : nullptr;
        bench.side_answer = c.answer;
        // Cleared for each case, so the 1 in the last case shows that the question is put again
        // and the earlier answer is not remembered.
        bench.asked_side = 0;
        bench.visits.clear();
        view.screens.clear();
        view.replay_clears = 0;
        // Manager 0 is current before every visit. During it the manager of the chosen side takes
        // his place, and afterwards 0 has to be back.
        current_manager = 0;
        match_state.substitutions_open = 1;
        match_state.substitution_requested = 1;
        handle_bench_request();
        ASSERT_EQ(bench.visits.size(), 1u);
        EXPECT_EQ(bench.visits[0].in_match, 1);
        EXPECT_EQ(bench.visits[0].side, c.side);
        EXPECT_EQ(bench.visits[0].manager, c.manager);  // the side's manager is current for the visit
        EXPECT_EQ(bench.asked_side, c.asked);
        EXPECT_EQ(current_manager, 0);
        EXPECT_EQ(match_bench().in_match, 0);
        EXPECT_EQ(match_state.substitution_requested, 0);
        EXPECT_EQ(match_state.substitutions_open, 0);
        // The match screen afresh after the team talk and the replay ring emptied.
        EXPECT_EQ(view.screens, (std::vector<int>{SCREEN_AFTER_TEAM_TALK}));
        EXPECT_EQ(view.replay_clears, 1);
    }
}

TEST_F(Substitutions, FromFourDefendersToThreeTheFourthLosesManToMan) {
    const char* build = std::getenv("VLM2_BUILD_DIR");
    const std::filesystem::path game = std::filesystem::path(build ? build : ".") / "game" / "e";
    // The formations are read from real tactics files, so without them the test stops here with a
    // clear message.
    ASSERT_TRUE(std::filesystem::exists(game / "vlme0000.for"))
        << "no data kit output in " << game << " (run the tests through ctest, or set VLM2_BUILD_DIR)";
    const ScopedTacticsFolder tactics(game);
    set_text(clubs[0].formation_name, "4 4 2");
    // The name is set first because loading reads the formation that it names. The check for four
    // defenders makes sure that the files gave the expected start.
    load_match_tactics(0, 1);
    ASSERT_EQ(match_state.formations[0].defenders, 4);
    // Every player from index 1 on gets the instruction, so the visit has to take it away from the
    // right ones and leave the others alone.
    for (int i = 1; i < MATCH_PLAYERS; ++i) match_players[i].instruction = 5;
    // Plays the manager's part: the formation name changes while the bench is open, and the
    // request handler must notice it after the visit.
    bench.during = [] { set_text(clubs[0].formation_name, "3 5 2"); };
    match_state.substitutions_open = 1;
    match_state.substitution_requested = 1;
    handle_bench_request();
    EXPECT_EQ(match_state.formations[0].defenders, 3);
    // With three defenders slots 1 to 3 keep the instruction. Slot 4 was a defender before and is
    // none now, so he loses it, as do all home slots after him.
    for (int s = 1; s <= 3; ++s) EXPECT_EQ(match_players[s].instruction, 5) << s;
    for (int s = 4; s < TEAM_PLAYERS; ++s) EXPECT_EQ(match_players[s].instruction, 0) << s;
    // The other side is not touched.
    for (int i = TEAM_PLAYERS + 1; i < MATCH_PLAYERS; ++i) EXPECT_EQ(match_players[i].instruction, 5) << i;
}

// A watched match against a computer club whose players are hurt at four
// moments of open play: each is replaced at a later stoppage, three at most.
class WatchClock final : public MatchFrameClock {
public:
    MatchInput read_input() override {
        ++frames;
        // Tested before the frame count, so a waiting kick-off is answered in any frame, including
        // the first nine.
        if (match_state.awaiting_kick_off) return {'K', 0, 0};
        return {frames < 10 ? static_cast<int32_t>('.') : INPUT_NONE, 0, 0};
    }
    int frames = 0;
};

TEST_F(Substitutions, AComputerSideReplacesAnInjuredPlayerAtTheNextStoppageThreeAtMost) {
    ManagerSlot& slot = manager_slots[0];
    slot.opponent = 1;
    slot.tie_kind = 0;
    slot.match_flag = 0;
    slot.stage = 4;
    WatchClock clock;
    ScopedSeam<MatchFrameClock> clock_seam{match_frame_clock_seam, clock};
    // KickOff makes the match a watched one, played frame by frame. An instant result would not
    // give the callback its frames.
    HeadlessTurnPrompts prompts{SquadChoice::Exit, MatchStart::KickOff};
    ScopedSeam<TurnPrompts> prompts_seam{turn_prompts_seam, prompts};
    MatchDayScreens quiet_screens;
    ScopedSeam<MatchDayScreens> screens_seam{match_day_screens_seam, quiet_screens};
    struct Hurt {
        // A replaced_frame of -1 means that the hurt player is still on the pitch.
        int index, player, frame, replaced_frame = -1;
    };
    std::vector<Hurt> hurt;
    // Four injuries are planned against a limit of three replacements, so the last one tests the
    // limit.
    const std::vector<int> slots = {5, 8, 2, 9};
    // Runs once for each frame shown. It first notes replacements made since the last frame and
    // then perhaps hurts one more player, so a new injury is not looked at before the next frame.
    view.during = [&](int frame) {
        MatchState& m = match_state;
        for (Hurt& h : hurt)
            if (h.replaced_frame < 0 && match_players[h.index].player != h.player) h.replaced_frame = frame;
        // One more hurt player every 120 frames of open play, while nothing is waiting.
        if (hurt.size() < slots.size() && frame > 120 * static_cast<int>(hurt.size() + 1) &&
            m.state == PHASE_OPEN_PLAY && !m.substitutions_open && !m.bench_request[1]) {
            const int index = TEAM_PLAYERS + slots[hurt.size()];
            hurt.push_back({index, match_players[index].player, frame});
            // These two fields are what the injury code leaves behind for a computer club. Setting
            // them by hand gives an injury at a known moment instead of waiting for a random one.
            m.bench_request[1] = 1;
            m.injured_waiting[1] = index;
        }
    };
    play_match(0, 1);
    // The checks below use fixed positions in the list, so the test stops here if the match ended
    // before all four were hurt.
    ASSERT_EQ(hurt.size(), 4u);
    int replaced = 0;
    for (std::size_t k = 0; k < hurt.size(); ++k) {
        SCOPED_TRACE(k);
        if (k < 3) {
            EXPECT_GT(hurt[k].replaced_frame, hurt[k].frame);  // at a later stoppage, not at once
            ++replaced;
        } else {
            EXPECT_EQ(hurt[k].replaced_frame, -1);  // the fourth stays on
        }
    }
    EXPECT_EQ(replaced, 3);
    EXPECT_EQ(match_state.injury_substitutions[1], 3);
    ASSERT_EQ(match_state.substitution_count, 3);
    // Injuries were served in order, so entry k of the substitution list belongs to injury k. The
    // men coming on are squad places 11, 12 and 13, in shirts 12, 13 and 14.
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(match_state.substitution_list[k].player_off, hurt[k].player);
        EXPECT_EQ(match_state.substitution_list[k].player_on, squad_at(1, TEAM_PLAYERS + k));  // bench order
        EXPECT_EQ(match_players[hurt[k].index].shirt, TEAM_PLAYERS + k + 1);
    }
    // The computer makes its changes without opening the bench screen, so a watching manager is
    // not interrupted.
    EXPECT_TRUE(bench.visits.empty());
}

}  // namespace
}  // namespace vlm2
