// The panels under the pitch on the headless host, read through the text
// observer and at named pixels: the clock and added time, the team bar's
// fills and the second leg's aggregate, the two newest scorers with their
// arrows, the event panel's foul, penalty, injury and card, the selected
// player's skills and which instruction buttons he is offered.
#include "match/view/match_panel.h"

#include <string>

#include "common/fixed_text.h"
#include "match/view/match_screen.h"
#include "records/club_records.h"
#include "records/manager_slot.h"
#include "support/text_log.h"
#include "view_fixture.h"

namespace vlm2::test {
namespace {

class MatchPanelTest : public ViewTest {
protected:
    void begin_screen() {
        begin();
        ASSERT_TRUE(setup_match_screen(SCREEN_FULL_SET_UP));
        match_state.awaiting_kick_off = 0;
        draw_match_controls(0);
        log_.clear();
    }
    // A goal of the side by the engine index at a minute, newest first.
    static void add_goal(int side, int index, int minute) {
        auto& list = match_state.goal_list[side];
        for (int k = GOAL_LIST_SIZE - 1; k > 0; --k) list[k] = list[k - 1];
        list[0] = GoalEntry{match_players[index].player, minute, -1};
        ++match_state.goal_count[side];
        ++match_state.goals[side];
    }
    // The text as drawn in its colour (a shadowed text is drawn twice).
    const TextLog::Drawn* drawn_in(const std::string& text, int colour) const {
        for (const TextLog::Drawn& d : log_.drawn)
            if (d.text == text && d.colour == colour) return &d;
        return nullptr;
    }
    static std::string surname(int index) { return std::string(text_of(match_players[index].record->surname)); }
    TextLog log_;
};

TEST_F(MatchPanelTest, TheClockShowsTheMinuteAndAddedTimeAsInj) {
    begin_screen();
    struct Case {
        int period, minute;
        const char* text;
    };
    const Case cases[] = {{0, 45, "Time: 45"},  {0, 46, "Time: inj"},  {1, 90, "Time: 90"},
                          {1, 93, "Time: inj"}, {2, 100, "Time: 100"}, {3, 121, "Time: inj"}};
    for (const Case& c : cases) {
        match_state.period = c.period;
        match_state.minute = c.minute;
        log_.clear();
        draw_match_clock();
        const TextLog::Drawn* d = log_.find("Time: ");
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->text, c.text);
        EXPECT_EQ(d->x, 580);
        EXPECT_EQ(d->y, 365);
    }
    // The box is on the display.
    bool inked = false;
    for (int x = 580; x < 640; ++x)
        for (int y = 365; y < 375; ++y) inked |= shown_at(x, y) == PANEL_TEXT;
    EXPECT_TRUE(inked);
}

TEST_F(MatchPanelTest, TheTeamBarIsFilledInBothSidesColoursWithTheScoreAndAggregate) {
    begin_screen();
    for (int x : {1, 90, 179}) EXPECT_EQ(shown_at(x, 361), TEAM_BAR_HOME_COLOUR) << x;
    for (int x : {181, 270, 359}) EXPECT_EQ(shown_at(x, 378), TEAM_BAR_AWAY_COLOUR) << x;
    EXPECT_TRUE(log_.all().empty());
    draw_team_names();
    EXPECT_TRUE(log_.has_exact(std::string(text_of(clubs[0].name)))) << log_.all();
    EXPECT_TRUE(log_.has_exact(std::string(text_of(clubs[1].name))));
    // A second leg: today's goals, then the aggregate with the first leg's.
    ManagerSlot slot{};
    slot.tie_kind = 4;
    slot.first_leg_score = static_cast<int16_t>(2 | (1 << 8));  // today's home side 2, away side 1
    match_state.home_slot = &slot;
    match_state.goals = {1, 3};
    log_.clear();
    draw_score();
    EXPECT_TRUE(log_.has_exact("1 (3)")) << log_.all();
    EXPECT_TRUE(log_.has_exact("3 (4)")) << log_.all();
    EXPECT_EQ(log_.find("1 (3)")->x, 155);
    match_state.home_slot = nullptr;
    log_.clear();
    draw_score();
    EXPECT_TRUE(log_.has_exact("1")) << log_.all();
    EXPECT_EQ(log_.find("1")->x, 160);
}

TEST_F(MatchPanelTest, ThreeHomeGoalsShowTheTwoNewestWithTheArrows) {
    begin_screen();
    add_goal(0, 9, 12);
    add_goal(0, 10, 40);
    add_goal(0, 8, 77);
    draw_goal_scorers();
    EXPECT_TRUE(log_.has_exact(surname(8))) << log_.all();
    EXPECT_TRUE(log_.has_exact(surname(10)));
    EXPECT_TRUE(log_.has_exact("77"));
    EXPECT_TRUE(log_.has_exact("40"));
    EXPECT_FALSE(log_.has_exact("12"));
    EXPECT_EQ(log_.find("77")->y, 385);
    EXPECT_EQ(log_.find("40")->y, 397);
    // The arrows under the home list, none under the away list.
    auto inked = [&](int x0, int y0) {
        int n = 0;
        for (int y = y0; y < y0 + 14; ++y)
            for (int x = x0; x < x0 + 12; ++x) n += shown_at(x, y) != pitch_at(x, y);
        return n;
    };
    EXPECT_GT(inked(80, 415), 10);
    EXPECT_GT(inked(100, 415), 10);
    EXPECT_EQ(inked(260, 415), 0);
    // A goal as the engine tells the screen: the score and the scorers again.
    add_goal(1, 15, 80);
    log_.clear();
    match_screen_presentation().redraw_score();
    EXPECT_TRUE(log_.has_exact(surname(15))) << log_.all();
    EXPECT_TRUE(log_.has_exact("1"));
    // Scrolling down shows the oldest under the middle one.
    log_.clear();
    EXPECT_EQ(click_match_screen(100, 420), MatchControl::None);
    EXPECT_TRUE(log_.has_exact("12")) << log_.all();
    EXPECT_FALSE(log_.has_exact("77"));
    // A new goal puts the scrolled list back at its top: the newest first.
    add_goal(0, 7, 85);
    log_.clear();
    match_screen_presentation().redraw_score();
    ASSERT_TRUE(log_.has_exact("85")) << log_.all();
    EXPECT_EQ(log_.find("85")->y, 385);
    EXPECT_EQ(log_.find("77")->y, 397);
    EXPECT_FALSE(log_.has_exact("12"));
    // The list stays where the arrows put it while no goal comes.
    EXPECT_EQ(click_match_screen(100, 420), MatchControl::None);
    log_.clear();
    match_screen_presentation().redraw_score();
    EXPECT_TRUE(log_.has_exact("40")) << log_.all();
    EXPECT_FALSE(log_.has_exact("85"));
}

TEST_F(MatchPanelTest, AFoulShowsOffenderVerbVictimAndPenaltyThenTheCardInItsColour) {
    begin_screen();
    MatchEvent& e = match_state.event;
    e = MatchEvent{};
    e.new_event = 1;
    e.countdown = 150;
    e.offender = 14;
    e.victim = 6;
    e.foul_kind = 3;
    e.penalty = 1;
    e.card = CARD_SENDING_OFF;
    e.card_to_show = 1;
    draw_match_panel();
    // The event names the players by surname.
    const std::string offender = surname(14);
    const std::string victim = surname(6);
    const TextLog::Drawn* o = drawn_in(offender, TEAM_BAR_AWAY_COLOUR);
    ASSERT_NE(o, nullptr) << log_.all();
    EXPECT_EQ(o->x, 370);
    EXPECT_EQ(o->y, 384);
    EXPECT_TRUE(log_.has_exact("Hacked Down"));
    const TextLog::Drawn* v = drawn_in(victim, TEAM_BAR_HOME_COLOUR);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->y, 410);
    EXPECT_TRUE(log_.has_exact("PENALTY"));
    EXPECT_FALSE(log_.has("CARD"));
    // A card brings no foul close-up; the card shows once the countdown is low.
    EXPECT_EQ(match_state.pending_closeup, -1);
    e.countdown = 29;
    log_.clear();
    draw_match_panel();
    ASSERT_TRUE(log_.has_exact("RED CARD")) << log_.all();
    EXPECT_EQ(log_.find("RED CARD")->colour, CARD_RED_COLOUR);
    EXPECT_EQ(match_state.pending_closeup, FRAME_CLOSEUP_RED);
    // Offside instead of a foul, and a yellow card.
    e = MatchEvent{};
    e.new_event = 1;
    e.countdown = 150;
    e.offender = 3;
    e.offside = 1;
    e.card = CARD_BOOKING;
    e.card_to_show = 1;
    log_.clear();
    draw_match_panel();
    EXPECT_TRUE(log_.has_exact("Caught Offside")) << log_.all();
    EXPECT_EQ(e.offside, 0);
    e.countdown = 10;
    log_.clear();
    draw_match_panel();
    ASSERT_TRUE(log_.has_exact("YELLOW CARD"));
    EXPECT_EQ(log_.find("YELLOW CARD")->colour, CARD_YELLOW_COLOUR);
    // Below 20 with the card shown the panel clears.
    log_.clear();
    draw_match_panel();
    EXPECT_FALSE(panel_state.event_showing);
}

// "Subs" stays pressed with its text lit while a change waits for a stoppage.
TEST_F(MatchPanelTest, SubsShowsAWaitingChange) {
    begin_screen();
    for (const bool waiting : {true, false}) {
        match_state.substitution_requested = waiting ? 1 : 0;
        log_.clear();
        draw_subs_button();
        const TextLog::Drawn* d = log_.find("Subs");
        ASSERT_NE(d, nullptr) << log_.all();
        EXPECT_EQ(d->colour == SUBS_WAITING_COLOUR, waiting);
        // The lit text is on the display, and gone once the change is made.
        int lit = 0;
        for (int y = 456; y <= 474; ++y)
            for (int x = 297; x <= 353; ++x) lit += shown_at(x, y) == SUBS_WAITING_COLOUR;
        EXPECT_EQ(lit > 10, waiting) << lit;
    }
}

TEST_F(MatchPanelTest, AnInjuryNamesThePlayerAndTheInjury) {
    begin_screen();
    MatchEvent& e = match_state.event;
    e = MatchEvent{};
    e.new_event = 1;
    e.countdown = 150;
    e.offender = 15;
    e.victim = 4;
    e.foul_kind = 2;
    e.injury = 1;
    e.injury_kind = 17;
    draw_match_panel();
    EXPECT_TRUE(log_.has_exact("Fouls")) << log_.all();
    EXPECT_TRUE(log_.has_exact("A Broken Leg"));
    EXPECT_EQ(log_.find("A Broken Leg")->y, 462);
    EXPECT_EQ(match_state.pending_closeup, FRAME_CLOSEUP_INJURY);
}

TEST_F(MatchPanelTest, TheSelectedPlayersSkillsAndHisInstructionButtons) {
    begin_screen();
    ManagerSlot slot{};
    match_state.home_slot = &slot;
    match_state.formations[0].defenders = 4;
    struct Case {
        int index;
        bool buttons, man_to_man;
    };
    // A goalkeeper has none, a defender has Man 2 Man, a midfielder not, an opponent of the
    // computer's side none.
    const Case cases[] = {{0, false, false}, {3, true, true}, {4, true, true}, {6, true, false}, {14, false, false}};
    for (const Case& c : cases) {
        match_state.selected_player = c.index;
        log_.clear();
        draw_match_panel();
        EXPECT_EQ(log_.has_exact("Norm"), c.buttons) << c.index;
        EXPECT_EQ(log_.has_exact("Man 2 Man"), c.man_to_man) << c.index;
        EXPECT_TRUE(log_.has_exact("KP"));
        EXPECT_TRUE(log_.has_exact("--"));  // no rating before minute 40
    }
    match_state.minute = 41;
    match_state.selected_player = 6;
    match_state.ratings[6] = 61;
    log_.clear();
    draw_match_panel();
    EXPECT_FALSE(log_.has_exact("--"));
    // The selected player by first name and surname, in his side's colour from x 395.
    const TextLog::Drawn* name =
        drawn_in(std::string(text_of(match_players[6].record->first_name)) + " " + surname(6), TEAM_BAR_HOME_COLOUR);
    ASSERT_NE(name, nullptr) << log_.all();
    EXPECT_EQ(name->x, 395);
    // Unchanged selection draws nothing again.
    log_.clear();
    draw_match_panel();
    EXPECT_TRUE(log_.drawn.empty());
    // A click on "Back" gives the instruction; the pressed button follows it.
    EXPECT_EQ(click_match_screen(590, 437), MatchControl::None);
    EXPECT_EQ(match_players[6].instruction, 2);
    match_state.home_slot = nullptr;
}

}  // namespace
}  // namespace vlm2::test
