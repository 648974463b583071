// The match screen under the match-day driver: a league match of the test
// world played through play_match with the screen's own presentation and
// a scripted frame clock: Kick Off, a player selected by a click on the
// pitch, the replay, "X8", the name display button, then the match to its
// whistle. Checks the screen during the match and the season after it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

#include "common/fixed_text.h"
#include "headless_prompts.h"
#include "match/engine/match_hooks.h"
#include "match/match_day.h"
#include "match/match_day_screens.h"
#include "match/view/match_panel.h"
#include "match/view/match_screen.h"
#include "records/club_records.h"
#include "records/manager_slot.h"
#include "season/match_stats.h"
#include "season/turn_prompts.h"
#include "shell/dos/input.h"
#include "support/text_log.h"
#include "view_fixture.h"

namespace vlm2::test {
namespace {

// One input a frame from a function of the frame number (1 the first).
class DrivenClock final : public MatchFrameClock {
public:
    void wait_frame() override { ++frames; }
    MatchInput read_input() override { return script ? script(frames) : MatchInput{INPUT_NONE, 0, 0}; }
    std::function<MatchInput(int)> script;
    int frames = 0;
};

class AnsweringScreens final : public MatchDayScreens {
public:
    void show_final_result(const FinalResultBox& b) override { box = b; }
    std::optional<FinalResultBox> box;
};

class MatchDayViewTest : public ViewTest {
protected:
    DrivenClock clock;
    ScopedSeam<MatchFrameClock> clock_seam{match_frame_clock_seam, clock};
    AnsweringScreens screens;
    ScopedSeam<MatchDayScreens> screens_seam{match_day_screens_seam, screens};
    HeadlessTurnPrompts prompts{SquadChoice::Exit, MatchStart::KickOff};
    ScopedSeam<TurnPrompts> prompts_seam{turn_prompts_seam, prompts};
    ScopedSeam<MatchPresentation> view_seam{match_presentation_seam, match_screen_presentation()};
};

// Pixels of buffer A in a rectangle that hold the colour.
int count_in(uint8_t colour, int x1, int y1, int x2, int y2) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) n += screen_buffer(0)[y * SCREEN_W + x] == colour;
    return n;
}

TEST_F(MatchDayViewTest, AWatchedMatchThroughTheDriverShowsTheScreenAndBooksTheResult) {
    begin("", false);             // the clock's script gives the input: the match plays to its end
    clubs[0].kit_colours = 0x03;  // home white
    clubs[1].kit_colours = 0x00;  // away red
    manager_count = 1;
    ManagerSlot& slot = manager_slots[0];
    slot.club = 0;
    slot.opponent = 1;
    slot.tie_kind = 0;
    slot.stage = 4;
    slot.match_flag = 0;
    slot.pitch = PITCH_ICY;
    constexpr int CHOSEN = 5;  // a home outfield player

    struct Seen {
        int selected = -1, name_display = -1, speed_drawn = -1;
        int home_bar = 0, away_bar = 0;
        bool replay_ran = false;
    } seen;
    int armed = 0;  // the frame a click on the chosen player was sent
    int display_before = -1;
    clock.script = [&](int frame) -> MatchInput {
        const MatchState& m = match_state;
        if (m.awaiting_kick_off) return {'K', 0, 0};
        const MatchPlayer& p = match_players[CHOSEN];
        if (armed == 0) {
            // Once he stands in open play well inside the view, a click on his figure.
            if (frame < 400 || m.state != PHASE_OPEN_PLAY || p.screen_y < 60 || p.screen_y > 330) return {};
            armed = frame;
            display_before = m.name_display;
            return {INPUT_LEFT_PRESS, p.screen_x, p.screen_y - p.box_up / 2};
        }
        const int k = frame - armed;
        if (k == 1) seen.selected = m.selected_player;
        if (k == 2) {
            // The replay, left with Esc as a player leaves it.
            std::string error;
            static_cast<platform::HeadlessHost*>(platform::current_host())->add_script("wait 50\nkey esc\n", error);
            return {'R', 0, 0};
        }
        if (k == 3) seen.replay_ran = m.replay_running == 0 && m.minute > 0;
        if (k >= 4 && k <= 6) return {'.', 0, 0};
        if (k == 8) return {INPUT_LEFT_PRESS, 170, 464};  // the name display button
        if (k == 10) {
            seen.name_display = m.name_display;
            seen.speed_drawn = panel_state.speed_drawn;
            seen.home_bar = count_in(TEAM_BAR_HOME_COLOUR, 1, 360, 179, 379);
            seen.away_bar = count_in(TEAM_BAR_AWAY_COLOUR, 181, 360, 359, 379);
        }
        return {};
    };
    play_match(0, 1);

    ASSERT_GT(armed, 0);
    EXPECT_EQ(seen.selected, CHOSEN);
    EXPECT_TRUE(seen.replay_ran);
    EXPECT_EQ(seen.speed_drawn, 8);
    EXPECT_EQ(seen.name_display, (display_before + 1) % 4);
    // The team bar in both sides' fills, around their names, after the replay's redraw.
    EXPECT_GT(seen.home_bar, 178 * 20 / 2);
    EXPECT_GT(seen.away_bar, 178 * 20 / 2);
    // The pitch of the day, and the match to its whistle with the result booked.
    EXPECT_EQ(match_state.pitch_condition, PITCH_ICY);
    EXPECT_GE(match_state.minute, 90);
    EXPECT_EQ(slot.match_state, MATCH_PLAYED);
    EXPECT_EQ(slot.match_result, match_state.goals[0] * 256 + match_state.goals[1]);
    ASSERT_TRUE(screens.box.has_value());
    EXPECT_EQ(screens.box->goals[0], match_state.goals[0]);
    EXPECT_EQ(today_match_records[0].opponent, 1);
    EXPECT_EQ(today_match_records[0].goals, match_state.goals[0]);
    // The frame clock ran the whole match: at least 90 minutes of steps at one to eight a frame.
    EXPECT_GT(clock.frames, 90 * 60 / 8);
}

// "Instant" on the pre-kick-off panel: under the result box the team bar
// holds the calculated score, the clock the full 90 minutes, and the scorer
// list the calculated scorers with their minutes.
TEST_F(MatchDayViewTest, AnInstantResultShowsItsScoreScorersAndMinutesUnderTheBox) {
    begin();
    manager_count = 1;
    ManagerSlot& slot = manager_slots[0];
    slot.club = 0;
    slot.opponent = 1;
    slot.tie_kind = 0;
    slot.stage = 4;
    slot.match_flag = 0;
    // A home side far the stronger, so that the calculation gives it goals.
    for (int s = 0; s < clubs[0].squad_size; ++s)
        for (int k = 1; k <= 10; ++k) players()[clubs[0].squad[s]].set_skill(static_cast<Skill>(k), 99);
    for (int s = 0; s < clubs[1].squad_size; ++s)
        for (int k = 1; k <= 10; ++k) players()[clubs[1].squad[s]].set_skill(static_cast<Skill>(k), 5);
    clock.script = [](int) -> MatchInput { return {'I', 0, 0}; };
    TextLog log;
    play_match(0, 1);

    const MatchState& m = match_state;
    EXPECT_EQ(slot.match_state, MATCH_SETTLED);
    ASSERT_GT(m.goal_count[0], 0) << "the calculation gave the home side no goal";
    ASSERT_TRUE(screens.box.has_value());
    EXPECT_EQ(screens.box->goals[0], m.goals[0]);
    // The score in the team bar, and the clock at full time.
    const TextLog::Drawn* score = nullptr;
    for (const TextLog::Drawn& d : log.drawn)
        if (d.text == std::to_string(m.goals[0]) && d.x == 160 && d.y == 365) score = &d;
    EXPECT_NE(score, nullptr) << log.all();
    EXPECT_TRUE(log.has_exact("Time: 90")) << log.all();
    // The newest scorer with his minute, which is a minute of the match.
    const GoalEntry& newest = m.goal_list[0][0];
    EXPECT_GE(newest.minute, 1);
    EXPECT_LE(newest.minute, 90);
    bool minute_shown = false, name_shown = false;
    for (const TextLog::Drawn& d : log.drawn) {
        minute_shown |= d.text == std::to_string(newest.minute) && d.y == 385;
        name_shown |= d.text == std::string(text_of(players()[newest.player].surname)) && d.x == 20 && d.y == 385;
    }
    EXPECT_TRUE(minute_shown) << log.all();
    EXPECT_TRUE(name_shown) << log.all();
}

}  // namespace
}  // namespace vlm2::test
