// The watched match: frames and their engine steps by speed, the
// pre-kick-off choices, Cancel and Instant giving the appearances back,
// the hidden keys levelling the score by tie kind, the shoot-out's kicks
// shown frame by frame with their replays, the club bytes put back
// after the match and the trophy video by day type.
#include "match/match_day.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "common/fixed_text.h"
#include "common/input_codes.h"
#include "headless_prompts.h"
#include "match/engine/match_engine.h"
#include "match/engine/match_hooks.h"
#include "match/engine/shoot_out.h"
#include "match/match_day_screens.h"
#include "match/substitutions.h"
#include "records/calendar.h"
#include "records/club_records.h"
#include "records/manager_slot.h"
#include "records/random.h"
#include "season/game_flags.h"
#include "season/turn_prompts.h"
#include "support/test_world.h"

namespace vlm2 {
namespace {

constexpr int score(int home, int away) { return home * 256 + away; }

// Feeds the frames' input from a function of the frame number (1 the first).
class ScriptedClock final : public MatchFrameClock {
public:
    void start() override { ++starts; }
    void stop() override { ++stops; }
    // The number advances here and not in read_input, so a second read in the same frame gets the
    // same key. It runs on across matches: a test that plays several with a script keyed to frame
    // numbers must set it back to 0.
    void wait_frame() override { ++frames; }
    // With no script set every frame reads INPUT_NONE; calling an empty std::function would throw
    // instead.
    MatchInput read_input() override { return {script ? script(frames) : INPUT_NONE, 0, 0}; }
    std::function<int32_t(int)> script;
    int frames = 0, starts = 0, stops = 0;
};

// Counts the engine steps of each frame and what the driver asked to draw.
class CountingView final : public MatchPresentation {
public:
    // One call stands for one engine step. present_frame stores the sum with the frame and starts
    // again from 0.
    void record_replay_frame() override { ++steps; }
    void present_frame() override {
        // The frame is stored before the callback runs, so `during` can read it as frames.back().
        // The callback's number counts from 1, which puts frame n at frames[n - 1].
        frames.push_back({match_state.steps_per_frame, steps, match_state.awaiting_kick_off != 0});
        steps = 0;
        if (during) during(static_cast<int>(frames.size()));
    }
    void setup_match_screen(int mode) override { screens.push_back(mode); }
    void draw_speed_panel() override { ++speed_draws; }
    // A shoot-out goal's banner may ask for the replay, as its click does.
    void show_goal_banner(int) override {
        // Goals in ordinary play are ignored, so the count and the replay request belong to the
        // shoot-out alone.
        if (!match_state.shoot_out) return;
        ++shoot_out_goals;
        if (replay_from_shoot_out_banner) match_state.replay_requested = 1;
    }
    // Adds the flag itself, so a replay run outside the shoot-out adds 0.
    void run_replay() override { replays_in_shoot_out += match_state.shoot_out; }
    bool replay_from_shoot_out_banner = false;
    int shoot_out_goals = 0, replays_in_shoot_out = 0;
    struct Frame {
        int speed, steps;
        bool awaiting;
    };
    std::vector<Frame> frames;
    std::vector<int> screens;
    std::function<void(int)> during;
    int steps = 0, speed_draws = 0;
};

// Answers Match Details with a preset value and keeps what the driver passed to each screen. The
// records pile up over several matches, so a test that loops must clear winners, box or videos
// before reading them for one match.
class RecordingScreens final : public MatchDayScreens {
public:
    bool match_details(bool may_cancel) override {
        asked_may_cancel.push_back(may_cancel);
        return details_answer;
    }
    void show_shoot_out_winner(int side) override { winners.push_back(side); }
    void show_final_result(const FinalResultBox& b) override {
        box = b;
        // Runs while play_match is still inside the result box call, the one moment a test can see
        // the state that lies behind the box.
        if (during_result) during_result();
    }
    std::function<void()> during_result;
    void play_trophy_video() override { ++videos; }
    bool details_answer = true;
    std::vector<bool> asked_may_cancel;
    std::vector<int> winners;
    std::optional<FinalResultBox> box;
    int videos = 0;
};

class MatchDayTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Read before the world is built and the seed is fixed, so that TearDown puts back the
        // values from before this test.
        saved_rng_ = RNG_STATE;
        saved_cheat_ = cheat_mode;
        test::build_test_world({.players_per_club = 18});
        RNG_STATE = 777;
        manager_count = 1;
        ManagerSlot& slot = manager_slots[0];
        slot.club = 0;
        slot.opponent = 1;
        // Tie kind 0 without a first leg stands even when level after 90 minutes. Tests that need
        // extra time, penalties or a final overwrite tie_kind and stage; a final is stage 0.
        slot.tie_kind = 0;
        slot.first_leg_score = 0;
        slot.match_flag = 0;
        slot.stage = 4;
        slot.match_state = -1;
    }
    void TearDown() override {
        RNG_STATE = saved_rng_;
        cheat_mode = saved_cheat_;
    }
    // Goes from the club's squad slot to the player's record and returns a reference, so a test
    // can write through it.
    Player& squad_player(int club, int slot) { return players()[clubs[club].squad[slot]]; }

    HeadlessTurnPrompts prompts{SquadChoice::Exit, MatchStart::KickOff};
    ScopedSeam<TurnPrompts> prompts_seam{turn_prompts_seam, prompts};
    ScriptedClock clock;
    ScopedSeam<MatchFrameClock> clock_seam{match_frame_clock_seam, clock};
    CountingView view;
    ScopedSeam<MatchPresentation> view_seam{match_presentation_seam, view};
    RecordingScreens screens;
    ScopedSeam<MatchDayScreens> screens_seam{match_day_screens_seam, screens};

private:
    int32_t saved_rng_ = 0;
    int32_t saved_cheat_ = 0;
};

TEST_F(MatchDayTest, KickOffThenFasterPlaysTheLeagueMatchAtEightStepsAFrame) {
    // K in frame 3 starts play and the three '.' presses in frames 4 to 6 raise the speed to 8
    // steps a frame, one speed panel draw for each press.
    clock.script = [](int frame) -> int32_t {
        if (frame == 3) return 'K';
        return frame >= 4 && frame <= 6 ? '.' : INPUT_NONE;
    };
    Club& club = clubs[0];
    // Copied by value before the match, because `club` is a reference and would show the changed
    // values later.
    const uint8_t style = club.team_style, captain = club.captain, trap = club.offside_trap;
    const std::string formation(text_of(club.formation_name));
    // The team talk's changes during the match last only for the match.
    view.during = [](int frame) {
        if (frame != 500) return;
        // Adding 1 modulo 3 turns 0, 1 or 2 into a different style of the same range, and the
        // exclusive-or flips the trap. Both differ from the saved values, so the checks at the end
        // can only pass if the old ones were put back.
        clubs[0].team_style = static_cast<uint8_t>((clubs[0].team_style + 1) % 3);
        clubs[0].captain = 7;
        clubs[0].offside_trap ^= 1;
        set_text(clubs[0].formation_name, "Changed");
    };
    const int16_t appearances = squad_player(0, 2).appearances[STAT_TOTAL];
    bool running_seen = false;
    // match_running is 0 again once play_match returns, so it has to be sampled from inside the
    // result box.
    screens.during_result = [&] { running_seen = match_bench().match_running == 1; };
    play_match(0, 1);
    // The result box (and the statistics it opens) lies over the match, not the desk.
    EXPECT_TRUE(running_seen);
    EXPECT_EQ(match_bench().match_running, 0);

    EXPECT_EQ(clock.starts, 1);
    EXPECT_EQ(clock.stops, 1);
    EXPECT_EQ(view.screens.front(), SCREEN_FULL_SET_UP);
    EXPECT_EQ(view.speed_draws, 3);
    ASSERT_GT(view.frames.size(), 100u);
    // Before the kick-off only the countdown runs, one step a frame.
    EXPECT_TRUE(view.frames[0].awaiting);
    EXPECT_EQ(view.frames[0].steps, 1);
    int full_frames = 0;
    // Index 7 is the eighth frame, by which the last speed press of frame 6 has taken effect.
    for (std::size_t f = 7; f < view.frames.size(); ++f) {
        ASSERT_EQ(view.frames[f].speed, 8) << f;
        EXPECT_LE(view.frames[f].steps, 8);
        full_frames += view.frames[f].steps == 8;
    }
    // Seven frames were skipped above, and each of the two halves may end on one short frame,
    // which makes nine. With 900 frames, 893 are looked at and at least 891 must have run 8 steps.
    EXPECT_GE(full_frames, static_cast<int>(view.frames.size()) - 9);  // only a period's last frame runs short
    // The driver must wait exactly once for each frame it presents; other tests rely on the two
    // counts agreeing.
    EXPECT_EQ(clock.frames, static_cast<int>(view.frames.size()));

    const ManagerSlot& slot = manager_slots[0];
    EXPECT_EQ(slot.match_state, MATCH_PLAYED);
    EXPECT_EQ(slot.match_result, match_state.goals[0] * 256 + match_state.goals[1]);
    EXPECT_GE(match_state.minute, 90);
    EXPECT_EQ(squad_player(0, 2).appearances[STAT_TOTAL], appearances + 1);
    ASSERT_TRUE(screens.box.has_value());
    EXPECT_TRUE(screens.box->statistics);
    EXPECT_EQ(screens.asked_may_cancel, std::vector<bool>{true});

    EXPECT_EQ(club.team_style, style);
    EXPECT_EQ(club.captain, captain);
    EXPECT_EQ(club.offside_trap, trap);
    EXPECT_EQ(text_of(club.formation_name), formation);
}

TEST_F(MatchDayTest, CancelAndInstantGiveBackTheAppearancesAndOnlyTheCountdownsLowered) {
    struct Case {
        const char* what;
        bool details_ok;
        int32_t key;
        int32_t state;
        int booked;  // appearances the settled result's statistics book
    };
    const std::vector<Case> cases = {
        {"Cancel on Match Details", false, INPUT_NONE, MATCH_CANCELLED, 0},
        {"Cancel on the panel", true, 'C', MATCH_CANCELLED, 0},
        {"Instant on the panel", true, 'I', MATCH_SETTLED, 1},  // once, not on top of the line-ups'
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The clauses are set again for each case because the world carries over from one match to
        // the next. The totals below are read afresh for the same reason.
        squad_player(0, 3).games_clause = 0;  // run out: the start leaves it alone
        squad_player(0, 4).games_clause = 3;
        squad_player(0, 5).games_clause = 255;  // no clause
        const int16_t total = squad_player(0, 4).appearances[STAT_TOTAL];
        const int16_t away_total = squad_player(1, 0).appearances[STAT_TOTAL];
        screens.details_answer = c.details_ok;
        screens.box.reset();
        // Copied so that the script holds the key itself and not a reference into the case table.
        const int32_t key = c.key;
        clock.script = [key](int) { return match_state.awaiting_kick_off ? key : INPUT_NONE; };
        // No packed score is negative, so a value of 0 or more afterwards shows that the settled
        // match wrote its result.
        manager_slots[0].match_result = -1;
        play_match(0, 1);
        EXPECT_EQ(manager_slots[0].match_state, c.state);
        EXPECT_EQ(squad_player(0, 4).appearances[STAT_TOTAL], total + c.booked);
        EXPECT_EQ(squad_player(1, 0).appearances[STAT_TOTAL], away_total + c.booked);
        EXPECT_EQ(squad_player(0, 3).games_clause, 0);
        // The start of the match lowers 3 to 2. Cancel gives that back, leaving 3. Instant gives
        // it back too and then books the settled result once, leaving 2; a 1 would mean it was
        // counted twice.
        EXPECT_EQ(squad_player(0, 4).games_clause, 3 - c.booked);
        EXPECT_EQ(squad_player(0, 5).games_clause, 255);
        EXPECT_EQ(screens.box.has_value(), c.state == MATCH_SETTLED);
        if (c.state == MATCH_SETTLED) {
            EXPECT_GE(manager_slots[0].match_result, 0);
        }
    }
}

TEST_F(MatchDayTest, WithTwoManagersCancelIsRefusedAndTheMatchIsPlayed) {
    manager_count = 2;
    // The whole slot is copied first and then the two clubs are swapped, so both managers hold the
    // same tie seen from opposite sides.
    manager_slots[1] = manager_slots[0];
    manager_slots[1].club = 1;
    manager_slots[1].opponent = 0;
    screens.details_answer = false;
    clock.script = [](int frame) -> int32_t {
        // C is pressed before the kick-off, where it would cancel a match with one manager. Here
        // neither it nor the refusing details_answer may stop the match, and K in the next frame
        // starts it.
        if (frame == 2) return 'C';
        return frame == 3 ? 'K' : INPUT_NONE;
    };
    play_match(0, 1);
    EXPECT_EQ(screens.asked_may_cancel, std::vector<bool>{false});
    EXPECT_EQ(manager_slots[0].match_state, MATCH_PLAYED);
    EXPECT_EQ(manager_slots[1].match_state, MATCH_PLAYED);
    EXPECT_GE(match_state.minute, 90);
}

TEST_F(MatchDayTest, SetupStartsPausedWithTheFirstOutfieldPlayerSelected) {
    // S, then P (Start) a hundred frames later.
    clock.script = [](int frame) -> int32_t {
        if (frame == 2) return 'S';
        return frame == 102 ? 'P' : INPUT_NONE;
    };
    // Starts at -2 so that a callback that never ran cannot be mistaken for a selection.
    int selected = -2;
    view.during = [&selected](int frame) {
        if (frame == 50) selected = match_state.selected_player;
    };
    play_match(0, 1);
    EXPECT_EQ(selected, 1);
    int paused_steps = 0;
    // Indices 3 to 101 are frames 4 to 102, from after S up to the frame in which P is pressed.
    // Not one engine step may run in them.
    for (std::size_t f = 3; f < 102; ++f) paused_steps += view.frames[f].steps;
    EXPECT_EQ(paused_steps, 0);
    EXPECT_EQ(manager_slots[0].match_state, MATCH_PLAYED);
}

// The hidden key "3" (0-0) pressed late in every period keeps the score level.
int32_t level_late(int) {
    const MatchState& m = match_state;
    if (m.awaiting_kick_off) return 'K';
    // Pressed in every such frame and not just once, so a goal scored after the first press is
    // wiped out again before the period ends. In extra time the minute is past 80 throughout.
    return m.period >= 1 && m.minute >= 80 ? '3' : INPUT_NONE;
}

TEST_F(MatchDayTest, HiddenKeysLevelTheScoreAndTheTieKindDecidesWhatFollows) {
    struct Case {
        int tie_kind, first_leg;
        int end_minute;
        bool shoot_out;
        int away_goals_side;
    };
    const std::vector<Case> cases = {
        {0, 0, 90, false, -1}, {2, 0, 120, true, -1},           {1, 0, 120, false, -1},
        {4, 0, 120, true, -1}, {4, score(1, 1), 120, false, 0},  // 1-1 on aggregate, home's away goal
    };
    // The hidden keys work only with this set; TearDown puts the old value back.
    cheat_mode = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tie kind " << c.tie_kind << " first leg " << c.first_leg);
        manager_slots[0].tie_kind = static_cast<uint8_t>(c.tie_kind);
        manager_slots[0].first_leg_score = static_cast<int16_t>(c.first_leg);
        // Cleared with the winners so that a shoot-out from an earlier case cannot pass for one in
        // this case.
        manager_slots[0].shoot_out = 0;
        screens.winners.clear();
        clock.script = level_late;
        play_match(0, 1);
        const MatchState& m = match_state;
        // A packed 0 is 0-0. In the last case the first leg's 1-1 then leaves the aggregate level,
        // and side 0 goes through on the goal it scored away, without penalties.
        EXPECT_EQ(manager_slots[0].match_result, 0);
        EXPECT_GE(m.minute, c.end_minute);
        EXPECT_LE(m.minute, c.end_minute + m.added_minutes);
        EXPECT_EQ(manager_slots[0].shoot_out != 0, c.shoot_out);
        EXPECT_EQ(screens.winners.size(), c.shoot_out ? 1u : 0u);
        if (c.shoot_out) {
            EXPECT_NE(m.shoot_out_goals[0], m.shoot_out_goals[1]);
            // The slot holds 1 for a home win and 2 for an away win, while the winner's screen
            // gets the side as 0 or 1. A 4-3 shoot-out gives 1 and 0.
            EXPECT_EQ(manager_slots[0].shoot_out, m.shoot_out_goals[0] > m.shoot_out_goals[1] ? 1 : 2);
            EXPECT_EQ(screens.winners[0], m.shoot_out_goals[0] > m.shoot_out_goals[1] ? 0 : 1);
        }
        ASSERT_TRUE(screens.box.has_value());
        EXPECT_EQ(screens.box->second_leg, c.tie_kind == 4);
        EXPECT_EQ(screens.box->away_goals_side, c.away_goals_side);
        EXPECT_EQ(screens.box->shoot_out, c.shoot_out);
    }
}

TEST_F(MatchDayTest, OutsideTheCheatModeTheHiddenKeysDoNothing) {
    cheat_mode = 0;
    clock.script = [](int frame) -> int32_t {
        if (frame == 2) return 'K';
        // ESC and then E in open play must not cut the match short, which the minute reaching 90
        // shows.
        return frame == 40 ? KEY_ESC : (frame == 41 ? 'E' : INPUT_NONE);
    };
    play_match(0, 1);
    EXPECT_GE(match_state.minute, 90);
}

// The hidden keys that act on the selected player or a touchline, pressed
// in open play one after another: what the match holds the frame after the
// last. None of them is counted as a foul.
TEST_F(MatchDayTest, HiddenKeysBookOrInjureTheSelectedPlayerAndForceAThrowIn) {
    static constexpr int SELECTED = 4;  // a home defender
    struct Seen {
        // Held by value, since play goes on after the sample and changes the globals.
        MatchState state;
        MatchPlayer selected, ball;
        int fouls_before;
        bool injury_shown;
    };
    struct Case {
        const char* name;
        std::vector<int32_t> keys;
        std::function<void(const Seen&)> check;
    };
    const auto booked = [](const Seen& s) {
        EXPECT_EQ(s.selected.status, STATUS_BOOKED);
        EXPECT_EQ(s.state.bookings[0], 1);
        // Stops the check here if no card was listed, before the first entry is read.
        ASSERT_EQ(s.state.card_count[0], 1);
        EXPECT_EQ(s.state.card_list[0][0].player, s.selected.player);
        // Shown as the engine shows a card: the player, no foul line, the card to follow.
        EXPECT_EQ(s.state.event.offender, SELECTED);
        EXPECT_LT(s.state.event.victim, 0);
        EXPECT_EQ(s.state.event.card, CARD_BOOKING);
        EXPECT_TRUE(s.state.event.new_event && s.state.event.card_to_show);
    };
    const auto sent_off = [](const Seen& s) {
        EXPECT_EQ(s.selected.status, STATUS_OFF);
        EXPECT_EQ(s.state.sendings_off[0], 1);
        // The second card turns the booking into a sending-off, so the team's booking count goes
        // from 1 back to 0.
        EXPECT_EQ(s.state.bookings[0], 0);
        EXPECT_EQ(s.state.event.card, CARD_SENDING_OFF);
    };
    // The injury test runs on every press; over many presses it hurts him.
    const auto hurt = [](const Seen& s) {
        EXPECT_TRUE(s.injury_shown);
        EXPECT_EQ(s.state.event.victim, SELECTED);
        EXPECT_LT(s.state.event.offender, 0);
        EXPECT_EQ(s.state.card_count[0], 0);
    };
    const auto throw_in_at = [](int y) {
        // y is captured by value because this inner function is called after throw_in_at has
        // returned.
        return [y](const Seen& s) {
            EXPECT_EQ(s.state.last_restart, PHASE_THROW_IN);
            EXPECT_EQ(s.ball.y, y);
            EXPECT_EQ(s.state.card_count[0] + s.state.card_count[1], 0);
        };
    };
    const std::vector<Case> cases = {
        {"book", {CHEAT_BOOKING}, booked},
        {"book twice", {CHEAT_BOOKING, CHEAT_BOOKING}, sent_off},
        {"injure", std::vector<int32_t>(40, CHEAT_INJURY), hurt},
        {"far touchline", {CHEAT_THROW_IN_FAR}, throw_in_at(0)},
        {"near touchline", {CHEAT_THROW_IN_NEAR}, throw_in_at(PITCH_WIDTH)},
    };
    cheat_mode = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The script counts by the clock and `during` by the stored frames. Both start again
        // together, because `armed` is set from one count and compared with the other.
        clock.frames = 0;
        view.frames.clear();
        std::optional<Seen> seen;
        int armed = 0, fouls_before = 0;
        bool injury_shown = false;
        // Armed at the first frame of open play after 300: the player selected.
        view.during = [&](int frame) {
            MatchState& m = match_state;
            if (armed == 0 && frame >= 300 && m.state == PHASE_OPEN_PLAY && !m.awaiting_kick_off) {
                armed = frame;
                fouls_before = m.fouls;
                m.selected_player = SELECTED;
            }
            // Remembered as soon as it appears, since a later event may overwrite the current one
            // before the sample is taken.
            if (armed > 0 && m.event.new_event && m.event.injury && m.event.victim == SELECTED) injury_shown = true;
            // The keys go in at armed, armed + 2 and so on. Armed at 300, one key is sampled at
            // 303; forty keys end at 378 and are sampled at 381.
            if (armed > 0 && !seen && frame == armed + 2 * static_cast<int>(c.keys.size()) + 1)
                seen = Seen{m, match_players[SELECTED], match_ball, fouls_before, injury_shown};
        };
        // Holds references to this pass's armed and seen, so each pass must install its own script
        // and callback before play_match.
        clock.script = [&](int frame) -> int32_t {
            if (match_state.awaiting_kick_off) return 'K';
            // The first key in the frame that armed, in open play; the others a frame apart.
            if (armed == 0) return INPUT_NONE;
            const int k = (frame - armed) / 2;
            if ((frame - armed) % 2 == 0 && k < static_cast<int>(c.keys.size()))
                return c.keys[static_cast<std::size_t>(k)];
            // Once the sample is taken, the rest of the match is of no interest and is ended by
            // key.
            return seen ? CHEAT_END_MATCH : INPUT_NONE;
        };
        play_match(0, 1);
        ASSERT_TRUE(seen.has_value());
        EXPECT_EQ(seen->state.fouls, seen->fouls_before);
        c.check(*seen);
        EXPECT_EQ(manager_slots[0].match_state, MATCH_PLAYED);
    }
}

TEST_F(MatchDayTest, TheEndMatchKeyGoesStraightToADueShootOut) {
    cheat_mode = 1;
    manager_slots[0].tie_kind = 2;
    clock.script = [](int frame) -> int32_t {
        if (frame == 2) return 'K';
        return frame == 200 ? CHEAT_END_MATCH : INPUT_NONE;
    };
    play_match(0, 1);
    EXPECT_LT(match_state.minute, 45);
    // Penalties are due only when the score is level, so the checks below mean nothing if a goal
    // fell before frame 200.
    ASSERT_EQ(match_state.goals[0], match_state.goals[1]);  // a 0-0 this early
    EXPECT_EQ(screens.winners.size(), 1u);
    EXPECT_NE(manager_slots[0].shoot_out, 0);
}

TEST_F(MatchDayTest, TheShootOutsKicksAreShownFrameByFrameAndAGoalsBannerCanAskForTheReplay) {
    cheat_mode = 1;
    manager_slots[0].tie_kind = 2;
    clock.script = [](int frame) -> int32_t {
        if (frame == 2) return 'K';
        return frame == 200 ? CHEAT_END_MATCH : INPUT_NONE;
    };
    view.replay_from_shoot_out_banner = true;
    // The frames presented once the shoot-out is on, with their engine steps.
    int shoot_out_frames = 0, still_frames = 0, most_steps = 0;
    view.during = [&](int) {
        if (!match_state.shoot_out) return;
        // present_frame has just stored this frame, so the last entry is the one being shown.
        const CountingView::Frame& f = view.frames.back();
        ++shoot_out_frames;
        still_frames += f.steps == 0;
        most_steps = std::max(most_steps, f.steps);
    };
    play_match(0, 1);
    ASSERT_EQ(screens.winners.size(), 1u);
    const int goals = match_state.shoot_out_goals[0] + match_state.shoot_out_goals[1];
    // At "Norm" one engine step a frame: at least the walk before every kick
    // of five rounds, the first kick's longer.
    EXPECT_EQ(most_steps, 1);
    // Five rounds are ten kicks: one first wait and nine later ones. Extra rounds only add frames,
    // so this is a lower bound.
    EXPECT_GE(shoot_out_frames, FIRST_KICK_WAIT + 9 * LATER_KICK_WAIT);
    // Every miss waits half a second with nothing moving.
    const int misses = 10 - std::min(goals, 10);
    EXPECT_GE(still_frames, 17 * misses);
    // Each goal showed its banner, and each banner's request ran the replay.
    EXPECT_EQ(view.shoot_out_goals, goals);
    EXPECT_EQ(view.replays_in_shoot_out, goals);
    // Without a goal the two comparisons above would hold as 0 equals 0 and prove nothing.
    EXPECT_GT(goals, 0);
}

TEST_F(MatchDayTest, AFinalWonShowsTheTrophyVideo) {
    cheat_mode = 1;
    ManagerSlot& slot = manager_slots[0];
    slot.stage = 0;
    slot.tie_kind = 1;
    slot.competition = 0;
    // Takes the first day of the wanted type. If the calendar has none the day stays as it was,
    // which the assertion after the loop catches.
    for (int d = 0; d < DAY_TYPE_ENTRIES; ++d)
        if (day_type_of(d) == DayType::NationalCup) {
            calendar.day = d;
            break;
        }
    ASSERT_EQ(day_type_of(calendar.day), DayType::NationalCup);
    for (const int32_t key : {'1', '2'}) {  // 1-0 won, then 0-1 lost
        screens.videos = 0;
        // The score key is held through open play, so whatever the engine scores is replaced and
        // the final ends 1-0 or 0-1.
        clock.script = [key](int) -> int32_t { return match_state.awaiting_kick_off ? 'K' : key; };
        play_match(0, 1);
        EXPECT_EQ(screens.videos, key == '1' ? 1 : 0) << static_cast<char>(key);
    }
}

TEST(TrophyVideo, ByDayTypeAndHowTheFinalWasWon) {
    struct Case {
        DayType day;
        // The first leg is packed with its own home side first, which is the away side of the
        // deciding match. Result 0-1 after a first leg of 1-2 gives the home side 0 + 2 and the
        // away side 1 + 1.
        int european, result, first_leg, shoot_out_winner;
        bool home_video;
    };
    const std::vector<Case> cases = {
        {DayType::NationalCup, 255, score(2, 1), 0, -1, true},
        {DayType::LeagueCup, 255, score(0, 1), 0, -1, false},
        // A level one-game national cup final: replayed, except the DFB-Pokal's, settled on penalties.
        {DayType::NationalCup, 255, score(1, 1), 0, 0, EDITION.id == EditionId::German},
        {DayType::NationalCup, 255, score(1, 1), 0, 1, false},
        {DayType::LeagueCup, 255, score(1, 1), 0, 0, false},
        {DayType::LeagueCupReplays, 255, score(1, 0), score(0, 0), -1, true},
        {DayType::LeagueCupReplays, 255, score(0, 1), score(1, 2), -1, true},   // 2-2, two away goals to one
        {DayType::LeagueCupReplays, 255, score(1, 2), score(0, 1), -1, false},  // 2-2, one away goal to two
        {DayType::LeagueCupReplays, 255, score(1, 1), score(1, 1), 0, true},    // level on away goals: penalties
        {DayType::LeagueCupReplays, 255, score(1, 1), score(1, 1), 1, false},
        {DayType::EuropeanSecondLegsAll, 3, score(3, 0), 0, -1, true},
        {DayType::EuropeanFirstLegsAll, 1, score(1, 1), 0, 0, true},
        {DayType::EuropeanFirstLegsAll, 2, score(2, 0), 0, -1, true},
        {DayType::EuropeanFirstLegsAll, 3, score(2, 0), 0, -1, false},  // not for the third cup
        {DayType::PlayOffFirstLegs, 255, score(2, 0), 0, -1, false},
        {DayType::League, 255, score(2, 0), 0, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "day " << static_cast<int>(c.day) << " result " << c.result);
        EXPECT_EQ(trophy_video_due(c.day, c.european, c.result, c.first_leg, c.shoot_out_winner, 0), c.home_video);
    }
}

TEST_F(MatchDayTest, ALevelNationalCupFinalShowsTheTrophyVideoToTheShootOutWinnerInTheGermanEditionOnly) {
    cheat_mode = 1;
    ManagerSlot& slot = manager_slots[0];
    for (int d = 0; d < DAY_TYPE_ENTRIES; ++d)
        if (day_type_of(d) == DayType::NationalCup) {
            calendar.day = d;
            break;
        }
    ASSERT_EQ(day_type_of(calendar.day), DayType::NationalCup);
    bool won_one = false, lost_one = false;
    // The random register is not seeded again between runs, so the shoot-outs can end differently.
    // The loop stops once a win and a defeat have been seen, or after 12 runs.
    for (int run = 0; run < 12 && !(won_one && lost_one); ++run) {
        // Set for every run, so that each match starts as the same final whatever the one before
        // left in the slot.
        slot.stage = 0;
        slot.tie_kind = 2;
        slot.competition = 0;
        screens.videos = 0;
        // Left running, the count would already be past 2 and 200 in the second match, and neither
        // K nor the end key would be pressed.
        clock.frames = 0;
        view.frames.clear();
        clock.script = [](int frame) -> int32_t {
            if (frame == 2) return 'K';
            return frame == 200 ? CHEAT_END_MATCH : INPUT_NONE;
        };
        play_match(0, 1);
        ASSERT_EQ(match_state.goals[0], match_state.goals[1]);
        ASSERT_NE(match_state.shoot_out_goals[0], match_state.shoot_out_goals[1]);
        const bool won = match_state.shoot_out_goals[0] > match_state.shoot_out_goals[1];
        (won ? won_one : lost_one) = true;
        // The condition groups as (won and German edition), so a defeat expects no video in any
        // edition.
        EXPECT_EQ(screens.videos, won && EDITION.id == EditionId::German ? 1 : 0) << "run " << run;
    }
    EXPECT_TRUE(won_one && lost_one) << "both outcomes of the shoot-out seen";
}

// A calculated result's goals get minutes within the 90, in the order they
// were scored (the list in that order), for any number of goals.
TEST(InstantGoalMinutes, SpreadOverTheMatchInTheirOrder) {
    // Kept only to show that giving out the minutes leaves the random register unchanged.
    const int32_t saved_rng = RNG_STATE;
    for (const int goals : {1, 2, 3, 7, GOAL_LIST_SIZE}) {
        SCOPED_TRACE(goals);
        reset_match_state();
        MatchState& m = match_state;
        // With a single goal the other side's count is 0, and its prepared entry is then not
        // checked.
        m.goal_count = {goals, goals > 1 ? 1 : 0};
        // The starting values 100, 113, 126 and so on rise in scoring order but lie beyond 90, so
        // the range check passes only if each one was replaced.
        for (int r = 0; r < goals; ++r) m.goal_list[0][r] = GoalEntry{100 + 13 * r, 0, -1};
        m.goal_list[1][0] = GoalEntry{7, 0, 9};
        give_instant_goal_minutes();
        EXPECT_EQ(RNG_STATE, saved_rng);  // no draw
        for (int r = 0; r < goals; ++r) {
            EXPECT_GE(m.goal_list[0][r].minute, 1);
            EXPECT_LE(m.goal_list[0][r].minute, 90);
            if (r > 0) {
                EXPECT_LT(m.goal_list[0][r - 1].minute, m.goal_list[0][r].minute);  // a later goal is later
            }
        }
        if (goals > 1) {
            EXPECT_GE(m.goal_list[1][0].minute, 1);
        }
        // The entries past the list's count are left alone.
        EXPECT_EQ(m.goal_list[1][1].minute, 0);
    }
}

TEST_F(MatchDayTest, AfterAFriendlyBothSquadsSeasonFiguresAreZero) {
    for (int d = 0; d < DAY_TYPE_ENTRIES; ++d)
        if (day_type_of(d) == DayType::Friendly) {
            calendar.day = d;
            break;
        }
    ASSERT_EQ(day_type_of(calendar.day), DayType::Friendly);
    // Figures above zero are put in first; otherwise the zeros at the end could simply be those of
    // a fresh world.
    squad_player(0, 1).goals[STAT_TOTAL] = 4;
    squad_player(1, 16).appearances[STAT_TOTAL] = 9;  // a reserve too
    // Holding '.' after the kick-off raises the speed, so the match takes fewer frames.
    clock.script = [](int) -> int32_t { return match_state.awaiting_kick_off ? 'K' : '.'; };
    play_match(0, 1);
    EXPECT_EQ(manager_slots[0].match_state, MATCH_PLAYED);
    for (int club = 0; club < 2; ++club)
        for (int s = 0; s < clubs[club].squad_size; ++s) {
            const Player& p = squad_player(club, s);
            EXPECT_EQ(p.appearances[STAT_TOTAL], 0);
            EXPECT_EQ(p.goals[STAT_TOTAL], 0);
            EXPECT_EQ(p.performance[STAT_TOTAL], 0);
        }
}

}  // namespace
}  // namespace vlm2
