// The dialogs the turn end, the squad check, the match start and the
// transfer market put on the screen, answered by scripted keys and clicks
// on the headless host; each checked on the presented frame and kept as a
// PNG in the test's game directory.
#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "club/game_text.h"
#include "club/injuries.h"
#include "club/squad_membership.h"
#include "club/valuation.h"
#include "common/fixed_text.h"
#include "dialog_fixture.h"
#include "match/engine/engine_common.h"
#include "match/engine/match_engine.h"
#include "match/match_day.h"
#include "match/match_day_screens.h"
#include "platform/host.h"
#include "platform/png_writer.h"
#include "records/calendar.h"
#include "records/club_records.h"
#include "records/manager_slot.h"
#include "season/match_stats.h"
#include "setup/history_files.h"
#include "setup/load_file.h"
#include "setup/progress_box.h"
#include "shell/dos/fonts.h"
#include "shell/dos/input.h"
#include "shell/dos/palette.h"
#include "shell/dos/pointer.h"
#include "shell/dos/sprites.h"
#include "shell/toolkit/choice_dialogs.h"
#include "shell/toolkit/game_text_fonts.h"
#include "shell/toolkit/progress_dialog.h"
#include "shell/toolkit/text.h"
#include "shell/toolkit/widgets.h"
#include "support/png_reader.h"
#include "support/test_world.h"
#include "support/text_log.h"
#include "top/bid_dialogs.h"
#include "top/match_day_dialogs.h"
#include "top/screen_dialogs.h"
#include "top/turn_dialogs.h"

namespace vlm2::test {
namespace {

class UiDialogsTest : public DialogTest {
protected:
    void begin(const std::string& input) {
        start_dialog_screen("wait 300\n" + input + "\n", 3);
        std::memset(screen_buffer(1), 90, SCREEN_BYTES);
    }
    void TearDown() override {
        ButtonStyle = 0;
        game_text_block() = GameTextBlock{};
        set_game_text_path("game.txt");
        remove_game_seams();
        DialogTest::TearDown();
    }
    uint8_t at(int x, int y) const { return screen_buffer(0)[y * SCREEN_W + x]; }
};

TEST_F(UiDialogsTest, NextManagerWaitsThreeSecondsOrForAKey) {
    begin("");
    const int32_t t0 = platform::dos_time_hundredths();
    screen_turn_prompts().show_next_manager("Alan Ashby");
    EXPECT_GE(platform::dos_time_hundredths() - t0, 300);
    EXPECT_GT(presented(DIALOG_TEXT_COLOUR, 210, 224, 430, 236), 0);  // "Next Manager"
    EXPECT_GT(presented(DIALOG_TEXT_COLOUR, 210, 244, 430, 256), 0);  // the name
    EXPECT_EQ(pointer_state().shape, POINTER_ARROW);
    keep_png("next-manager");
    next_case();

    begin("key space");
    const int32_t t1 = platform::dos_time_hundredths();
    screen_turn_prompts().show_next_manager("Alan Ashby");
    EXPECT_LT(platform::dos_time_hundredths() - t1, 300 + 300);
    next_case();

    begin("");
    screen_turn_prompts().show_calculating("League Results");
    for (int i = 0; i < 10; ++i) poll_input();  // the display is shown on the next frame
    EXPECT_GT(presented(DIALOG_TEXT_COLOUR, 210, 244, 430, 256), 0);
    keep_png("calculating");
}

TEST_F(UiDialogsTest, TheSquadChoiceAnswersByKeyAndClick) {
    struct Case {
        const char* input;
        SquadChoice choice;
    };
    const Case cases[] = {
        {"key f", SquadChoice::Forfeit},
        {"key r", SquadChoice::Resign},
        {"key esc\nwait 10\nkey e", SquadChoice::Exit},  // Esc does not close it
        {"move 200 260\nclick left", SquadChoice::Resign},
        {"move 600 20\nclick left\nwait 10\nmove 200 210\nclick left", SquadChoice::Forfeit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        begin(c.input);
        EXPECT_EQ(screen_turn_prompts().choose_squad_action("You don't have enough players to\nfield a team."),
                  c.choice);
        EXPECT_GT(presented(DIALOG_TEXT_COLOUR, 150, 140, 490, 180), 0);  // the message
        keep_png("squad-choice");
        next_case();
    }
}

// The match set up between the test world's first two clubs, the first managed.
void set_up_match() {
    build_test_world({.players_per_club = 18});
    manager_count = 1;
    manager_slots[0].club = 0;
    start_match(MatchSetup{0, 1, PITCH_MUDDY, 3});
}

TEST_F(UiDialogsTest, MatchDetailsCancelsOnlyWithOneManager) {
    struct Case {
        bool may_cancel;
        const char* input;
        bool ok;
    };
    const Case cases[] = {
        {true, "key esc", false},
        {true, "move 220 285\nclick left", false},
        {true, "key o", true},
        {false, "key esc\nwait 10\nkey c\nwait 10\nmove 220 285\nclick left\nwait 10\nkey o", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        begin(c.input);
        set_up_match();
        EXPECT_EQ(screen_match_day_screens().match_details(c.may_cancel), c.ok);
        EXPECT_GT(presented(DIALOG_TEXT_COLOUR, 160, 107, 480, 119), 0);  // "Match Details"
        EXPECT_GT(presented(DIALOG_TEXT_COLOUR, 160, 245, 480, 257), 0);  // the pitch, last line
        // A greyed Cancel is drawn in the dimmed colour.
        EXPECT_EQ(presented(DIMMED_TEXT_COLOUR, 190, 275, 260, 297) > 0, !c.may_cancel);
        keep_png("match-details");
        next_case();
    }
}

TEST(MatchDetailsLines, VenueCompetitionRefereeAndPitch) {
    set_up_match();
    const std::string ground(text_of(clubs[0].ground_name));
    const auto first_day = [](DayType type) {
        for (int d = 0; d < DAY_TYPE_ENTRIES; ++d)
            if (day_type_of(d) == type) return d;
        return -1;
    };
    struct Case {
        DayType day;
        uint8_t competition, stage, european;
        std::string venue, competition_line;
    };
    const std::string final_venue(EDITION.cup_final_venue);
    const std::string national_cup = EDITION.id == EditionId::English  ? "FA Cup"
                                     : EDITION.id == EditionId::French ? "Coupe de France"
                                                                       : "DFB-Pokal";
    const std::string league_cup = EDITION.id == EditionId::English  ? "League Cup"
                                   : EDITION.id == EditionId::French ? "Coupe de Ligue"
                                                                     : "ligapokal";
    const std::vector<Case> cases = {
        {DayType::League, 255, 4, 255, ground, "In The League"},
        {DayType::NationalCup, 0, 0, 255, final_venue, "In The " + national_cup},
        {DayType::NationalCup, 0, 2, 255, ground, "In The " + national_cup},
        {DayType::LeagueCupReplays, 1, 0, 255, final_venue, "In The " + league_cup},
        {DayType::Friendly, 255, 4, 255, ground, "In A Friendly"},
        {DayType::PlayOffFirstLegs, 255, 0, 255, final_venue, "In The Play Offs"},
        {DayType::EuropeanFirstLegsAll, 3, 0, 2, ground, "In The Cup Winners Cup"},
        {DayType::EuropeanSecondLegsTwo, 2, 1, 1, ground, "In The European Cup"},
    };
    for (const Case& c : cases) {
        const int day = first_day(c.day);
        if (day < 0) continue;  // a day type this edition's calendar lacks
        SCOPED_TRACE(testing::Message() << "day type " << static_cast<int>(c.day));
        calendar.day = day;
        manager_slots[0].competition = c.competition;
        manager_slots[0].stage = c.stage;
        manager_slots[0].european_competition = c.european;
        const std::array<std::string, 6> lines = match_details_lines();
        EXPECT_EQ(lines[0], std::string(text_of(clubs[0].name)) + "  Vs  " + std::string(text_of(clubs[1].name)));
        EXPECT_EQ(lines[1], "At");
        EXPECT_EQ(lines[2], c.venue);
        EXPECT_EQ(lines[3], c.competition_line);
        EXPECT_EQ(lines[4], "Today's Referree Is " + std::string(text_of(REFEREES[3].name)));
        EXPECT_EQ(lines[5], "Pitch Quality : Muddy");
    }
}

// Pixels of the colour in a rectangle of a snapshot.
int count_in(const PalettePicture& p, uint8_t colour, int x1, int y1, int x2, int y2) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) n += p.pixels[static_cast<std::size_t>(y * p.width + x)] == colour;
    return n;
}

TEST_F(UiDialogsTest, PenaltyTakersArePickedByClickOrKeysAndNeverAMarkedOne) {
    struct Case {
        const char* input;
        int taker;
    };
    // Slot 0 has kicked; rows are 12 pixels apart from row 193.
    const Case cases[] = {
        {"key enter", 1},
        {"key down\nkey down\nkey enter", 3},
        {"key up\nkey enter", 10},
        {"move 300 245\nclick left", 4},
        {"move 300 197\nclick left\nwait 10\nmove 300 257\nclick left", 5},  // the marked row does nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        begin(std::string("snapshot shown.png\n") + c.input);
        set_up_match();
        std::array<bool, TEAM_PLAYERS> marked{};
        marked[0] = true;
        EXPECT_EQ(screen_match_day_screens().choose_penalty_taker(0, marked), c.taker);
        PalettePicture shown;
        ASSERT_TRUE(read_palette_png(game_ / "shown.png", shown));
        EXPECT_GT(count_in(shown, DIALOG_TEXT_COLOUR, 140, 125, 500, 137), 0);  // "Penalties"
        EXPECT_GT(count_in(shown, DIALOG_TEXT_COLOUR, 140, 170, 500, 182), 0);  // "Select Penalty Taker"
        // The "*" of the player who has kicked, and none beside the next.
        EXPECT_GT(count_in(shown, SHOOT_OUT_KEEPER_COLOUR, 250, 193, 262, 203), 0);
        EXPECT_EQ(count_in(shown, SHOOT_OUT_DEFENDER_COLOUR, 250, 205, 262, 215), 0);
        // The highlight bar lies under the first open row.
        EXPECT_GT(count_in(shown, SHOOT_OUT_HIGHLIGHT_COLOUR, 250, 204, 490, 214), 200);
        // The chosen taker's panel is gone again: the kick is seen over the pitch.
        int left = 0;
        for (int y = 95; y <= 346; ++y)
            for (int x = 140; x <= 506; ++x) left += at(x, y) != 0;
        EXPECT_EQ(left, 0);
        next_case();
    }
}

// The list numbers the line-up slots 1-11 whatever shirts the players wear
// (a substitute in slot 4 wears 12), each row in its line's colour.
TEST_F(UiDialogsTest, TheShootOutListNumbersTheSlotsInTheLinesColours) {
    begin("key enter");
    set_up_match();
    match_players[first_index(1) + 4].shirt = 12;
    Formation& f = match_state.formations[1];
    f.defenders = 4;
    f.midfielders = 4;
    f.attackers = 2;
    TextLog log;
    const std::array<bool, TEAM_PLAYERS> marked{};
    EXPECT_EQ(screen_match_day_screens().choose_penalty_taker(1, marked), 0);
    EXPECT_FALSE(log.has_exact("12")) << log.all();
    for (int slot = 0; slot < TEAM_PLAYERS; ++slot) {
        SCOPED_TRACE(slot);
        const TextLog::Drawn* d = nullptr;
        for (const TextLog::Drawn& t : log.drawn)
            if (t.text == std::to_string(slot + 1) && t.y == SHOOT_OUT_LIST_Y + SHOOT_OUT_ROW * slot) d = &t;
        ASSERT_NE(d, nullptr) << log.all();
        select_font(&newfont);
        EXPECT_EQ(d->x + text_width(d->text), 274);
        const int colour = slot == 0   ? SHOOT_OUT_KEEPER_COLOUR
                           : slot <= 4 ? SHOOT_OUT_DEFENDER_COLOUR
                           : slot <= 8 ? SHOOT_OUT_MIDFIELDER_COLOUR
                                       : SHOOT_OUT_ATTACKER_COLOUR;
        EXPECT_EQ(d->colour, colour);
    }
}

// The shoot-out's panels shade the match screen behind them, never what
// buffer B held before (the changing room the manager came from), and put
// the match screen back when they close.
TEST_F(UiDialogsTest, TheShootOutPanelsShadeTheMatchScreenBehindThem) {
    for (const bool winner : {false, true}) {
        SCOPED_TRACE(winner ? "the winner line" : "the taker choice");
        begin("snapshot shown.png\nkey enter");
        set_up_match();
        constexpr uint8_t MATCH_SCREEN = 40, OLD_SCREEN = 90;
        ASSERT_NE(shade_table()[MATCH_SCREEN], shade_table()[OLD_SCREEN]);
        std::memset(screen_buffer(0), MATCH_SCREEN, SCREEN_BYTES);
        std::memset(screen_buffer(1), OLD_SCREEN, SCREEN_BYTES);
        if (winner) {
            screen_match_day_screens().show_shoot_out_winner(0);
        } else {
            const std::array<bool, TEAM_PLAYERS> marked{};
            EXPECT_EQ(screen_match_day_screens().choose_penalty_taker(0, marked), 0);
        }
        PalettePicture shown;
        ASSERT_TRUE(read_palette_png(game_ / "shown.png", shown));
        // Quiet corners of the panel, away from its texts and rows.
        for (const auto& [x, y] : {std::pair{145, 100}, std::pair{495, 335}, std::pair{145, 335}}) {
            SCOPED_TRACE(testing::Message() << "(" << x << ", " << y << ")");
            EXPECT_EQ(shown.pixels[static_cast<std::size_t>(y * SCREEN_W + x)], shade_table()[MATCH_SCREEN]);
        }
        // Closed, the panel and its shadow leave the match screen as it was.
        for (int y = 90; y < 350; ++y)
            for (int x = 135; x < 510; ++x) ASSERT_EQ(at(x, y), MATCH_SCREEN) << x << ", " << y;
        next_case();
    }
}

TEST_F(UiDialogsTest, FinalResultBoxSpansItsWidthCentredOnRow240) {
    // "V" opens the match statistics, which the first "x" leaves.
    for (const char* input : {"key x", "key esc", "key v\nwait 300\nmove 500 0\nkey x\nwait 300\nkey x"}) {
        SCOPED_TRACE(input);
        begin(input);
        set_up_match();
        MatchState& m = match_state;
        m.goals = {2, 1};
        m.goal_count = {2, 1};
        m.goal_list[0][0] = GoalEntry{clubs[0].squad[9], 70, -1};
        m.goal_list[0][1] = GoalEntry{clubs[0].squad[10], 12, -1};
        m.goal_list[1][0] = GoalEntry{clubs[1].squad[9], 30, -1};
        m.card_count = {0, 1};
        m.card_list[1][0] = CardEntry{clubs[1].squad[4], CARD_BOOKING};
        FinalResultBox box{};
        box.statistics = true;
        box.goals = {2, 1};
        box.away_goals_side = -1;
        box.attendance = 12345;
        box.height = final_result_height(true, 2, 0, 1);
        std::memset(screen_buffer(0), 0, SCREEN_BYTES);
        screen_match_day_screens().show_final_result(box);
        const uint8_t* p = platform::last_presented_frame().pixels;
        int left = SCREEN_W, right = -1, top = SCREEN_H;
        for (int x = 0; x < SCREEN_W; ++x)
            if (p[240 * SCREEN_W + x] != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        for (int y = 0; y < SCREEN_H; ++y)
            if (p[y * SCREEN_W + 320] != 0) top = std::min(top, y);
        EXPECT_EQ(left, 50);
        EXPECT_GE(right, 590);
        EXPECT_EQ(top, 240 - box.height / 2);
        EXPECT_NE(p[(240 - box.height / 2 + box.height) * SCREEN_W + 320], 0);
        EXPECT_GT(presented(16, 50, 200, 590, 340), 0);  // the booking in its colour
        keep_png("final-result");
        next_case();
    }
}

// The "Final Result" box of a long match, sized as the match day sizes it,
// holds every line it draws: on the presented frame the home column shows
// its club, its score, each scorer, injured player and card and the five
// statistics each as a line of its own above the buttons, and the panel
// stays on the screen.
using FinalResultBoxDrawn = UiDialogsTest;

TEST_F(FinalResultBoxDrawn, ALongResultsEveryLineStandsApartInsideThePanel) {
    struct Case {
        int scorers, injured, cards;
    };
    for (const Case c : {Case{0, 0, 0}, Case{3, 0, 2}, Case{7, 3, 6}, Case{5, 2, 0}}) {
        SCOPED_TRACE(testing::Message() << c.scorers << " scorers, " << c.injured << " injured, " << c.cards
                                        << " cards");
        begin("key x");
        set_up_match();
        MatchState& m = match_state;
        m.goals = {c.scorers, 0};
        m.goal_count = {c.scorers, 0};
        for (int r = 0; r < c.scorers; ++r) m.goal_list[0][r] = GoalEntry{clubs[0].squad[10 - r], 10 + 9 * r, -1};
        m.injury_count = {c.injured, 0};
        for (int r = 0; r < c.injured; ++r) m.injury_list[0][r] = InjuryEntry{clubs[0].squad[1 + r], 0};
        m.card_count = {c.cards, 0};
        for (int r = 0; r < c.cards; ++r)
            m.card_list[0][r] = CardEntry{clubs[0].squad[2 + r], r == 0 ? CARD_SENDING_OFF : CARD_BOOKING};
        m.shots_on_target = {9, 2};
        m.shots_off_target = {5, 3};
        m.free_kicks = {12, 14};
        m.corners = {8, 1};
        m.possession = {61, 39};
        FinalResultBox box{};
        box.statistics = true;
        box.goals = {c.scorers, 0};
        box.away_goals_side = -1;
        box.attendance = 23456;
        box.height = final_result_height(true, c.scorers, c.injured, c.cards);
        std::memset(screen_buffer(0), 0, SCREEN_BYTES);
        screen_match_day_screens().show_final_result(box);
        const uint8_t* p = platform::last_presented_frame().pixels;
        const auto px = [p](int x, int y) { return p[y * SCREEN_W + x]; };
        // The panel's left edge, in its frame colour, from top to bottom.
        const uint8_t edge = px(50, 240);
        int top = 240, bottom = 240;
        while (top > 0 && px(50, top - 1) == edge) --top;
        while (bottom < SCREEN_H - 1 && px(50, bottom + 1) == edge) ++bottom;
        EXPECT_GT(top, 0);
        EXPECT_LT(bottom, SCREEN_H - 1);
        // The home column's lines under the title, down to the clear rows over
        // the buttons at the foot of the panel (their frames start 32 rows
        // above its edge): runs of rows with ink on the panel's ground.
        const uint8_t ground = px(60, bottom - 40);
        const int clear_top = bottom - 35, buttons_top = bottom - 32;
        int lines = 0;
        bool in_line = false;
        for (int y = top + 26; y < clear_top; ++y) {
            bool ink = false;
            for (int x = 125; x <= 245 && !ink; ++x) ink = px(x, y) != ground;
            lines += ink && !in_line;
            in_line = ink;
        }
        EXPECT_EQ(lines, 2 + c.scorers + c.injured + c.cards + 5);
        // Nothing of the lists or the statistics runs down to the buttons' row.
        for (int y = clear_top; y < buttons_top; ++y)
            for (int x = 55; x <= 585; ++x) ASSERT_EQ(px(x, y), ground) << x << ", " << y;
        keep_png("final-result-long");
        next_case();
    }
}

// "View Player Stats" shows today's records of the two clubs on the match
// statistics screen (the home club's in the second buffer) and comes back to
// the box as it stood, which Exit then leaves.
TEST_F(UiDialogsTest, ViewPlayerStatsOpensTodaysStatisticsAndComesBackToTheBox) {
    begin(
        "move 630 470\nwait 300\nsnapshot box.png\nkey v\nwait 300\nsnapshot stats.png\nkey x\nwait 300\n"
        "snapshot back.png\nmove 520 310\nclick left");
    set_up_match();
    today_match_records[0].club = 0;
    today_match_records[0].opponent = 1;
    today_match_records[0].goals = 3;
    today_match_records[1].club = 1;
    today_match_records[1].opponent = -1 - 0;
    today_match_records[1].goals = 1;
    match_record_first = match_record_second = MatchRecord{};
    FinalResultBox box{};
    box.statistics = true;
    box.goals = {3, 1};
    box.away_goals_side = -1;
    box.attendance = 9000;
    box.height = final_result_height(true, 0, 0, 0);
    // A busy match screen under the box: stripes of grass.
    for (int y = 0; y < SCREEN_H; ++y) std::memset(screen_buffer(0) + y * SCREEN_W, (y / 4) % 2 ? 40 : 60, SCREEN_W);
    present_rect(0, 0, SCREEN_W - 1, SCREEN_H - 1);
    screen_match_day_screens().show_final_result(box);
    EXPECT_EQ(std::memcmp(&match_record_second, &today_match_records[0], sizeof(MatchRecord)), 0);
    EXPECT_EQ(std::memcmp(&match_record_first, &today_match_records[1], sizeof(MatchRecord)), 0);

    PalettePicture shot, stats, back;
    ASSERT_TRUE(read_palette_png(game_ / "box.png", shot));
    ASSERT_TRUE(read_palette_png(game_ / "stats.png", stats));
    ASSERT_TRUE(read_palette_png(game_ / "back.png", back));
    const auto differing = [](const PalettePicture& a, const PalettePicture& b, int x1, int y1, int x2, int y2) {
        int n = 0;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) {
                const auto at = static_cast<std::size_t>(y * a.width + x);
                n += a.pixels[at] != b.pixels[at];
            }
        return n;
    };
    // The statistics panel (40, 42)-(600, 448) with its title over the box.
    EXPECT_GT(differing(shot, stats, 200, 49, 440, 62), 100);
    EXPECT_GT(differing(shot, stats, 40, 400, 600, 448), 100);
    // Its ground is plain, neither the box nor the stripes showing through:
    // a stretch clear of its texts holds one colour.
    std::set<uint8_t> ground;
    for (int y = 420; y <= 444; ++y)
        for (int x = 45; x <= 300; ++x) ground.insert(stats.pixels[static_cast<std::size_t>(y * stats.width + x)]);
    EXPECT_EQ(ground.size(), 1u);
    EXPECT_EQ(*ground.begin(), shade_table()[STATISTICS_GROUND_COLOUR]);
    // The box again, pixel for pixel, once the statistics are left.
    EXPECT_EQ(differing(shot, back, 0, 0, SCREEN_W - 1, SCREEN_H - 1), 0);
    today_match_records[0] = today_match_records[1] = MatchRecord{};
}

TEST_F(UiDialogsTest, BidAndLoanPanelsGiveTheManagersAnswer) {
    struct Case {
        bool loan;
        const char* input;
        BidAnswer answer;
    };
    const Case cases[] = {
        {false, "key a", BidAnswer::Accept},
        {false, "key t", BidAnswer::RejectTransfer},
        {false, "move 300 275\nclick left", BidAnswer::Reject},
        {false, "key v", BidAnswer::ViewPlayer},
        {false, "key esc", BidAnswer::Escape},
        {true, "key t\nwait 10\nmove 300 310\nclick left\nwait 10\nkey esc", BidAnswer::Escape},
        {true, "key a", BidAnswer::Accept},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        begin(c.input);
        build_test_world();
        const BidAnswer answer =
            c.loan ? screen_bid_prompts().answer_loan_request({"Alan Ashby", "Rovers", 0, 8})
                   : screen_bid_prompts().answer_transfer_bid({"Alan Ashby", "Rovers", 0, true, 1'250'000});
        EXPECT_EQ(answer, c.answer);
        EXPECT_GT(presented(DIALOG_TEXT_COLOUR, 160, 110, 480, 122), 0);  // the manager's name
        EXPECT_GT(presented(DIALOG_TEXT_COLOUR, 160, 180, 480, 192), 0);  // the offer line
        // The loan panel has no "Reject Transfer" and ends at y 300.
        EXPECT_EQ(presented(DIALOG_TEXT_COLOUR, 220, 303, 419, 320) > 0, !c.loan);
        keep_png(c.loan ? "loan-panel" : "bid-panel");
        next_case();
    }
}

TEST_F(UiDialogsTest, TheProgressBoxFillsItsBarFromX258) {
    begin("");
    const ScopedSeam<ProgressBoxDrawer> seam(progress_box_seam, screen_progress_box());
    ProgressBox box;
    const int64_t total = SAVE_FILE_SHARE * 10;
    box.open("Saving", total);
    EXPECT_EQ(at(257, 260), 55);  // the bar's frame
    EXPECT_EQ(at(383, 266), 55);
    EXPECT_EQ(at(300, 263), 79);  // the empty bar
    EXPECT_EQ(at(250, 246), 3);   // the rule under the title strip
    EXPECT_EQ(at(250, 247), 10);
    box.advance(SAVE_FILE_SHARE * 4);
    const int width = progress_bar_width(SAVE_FILE_SHARE * 5, total);
    EXPECT_EQ(width, 62);
    EXPECT_EQ(box.width(), width);
    EXPECT_EQ(at(258, 263), 18);
    EXPECT_EQ(at(258 + width, 263), 18);
    EXPECT_EQ(at(259 + width, 263), 79);
    screen_progress_box().draw_bar(500);  // a width past the bar stays inside its frame
    EXPECT_EQ(at(382, 263), 18);
    EXPECT_EQ(at(383, 263), 55);
    keep_png("progress-box");
}

// The table's two stages leave no seam on its default (start-up attached
// the video player's two); a seam taken off again is named by the check, and
// the end puts every default the table installed back.
TEST_F(UiDialogsTest, TheGameSeamsTableInstallsEverySeamAndTheCheckNamesOneLeftOnItsDefault) {
    begin("");
    const std::vector<std::string_view> all = game_seam_names();
    install_game_seams();
    EXPECT_EQ(&transfer_history_seam.get(), &history_file_recorder());
    EXPECT_EQ(&text_observer_seam.get(), &silent_text_observer());
    EXPECT_FALSE(text_observer_seam.holds_default()) << "a silent default is installed by its row";
    install_screen_dialogs();
    EXPECT_EQ(&turn_prompts(), &screen_turn_prompts());
    EXPECT_EQ(&game_text_font_seam.get(), &bitmap_game_text_font());
    EXPECT_TRUE(game_seams_on_default().empty());

    country_names_seam.install(nullptr);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(verify_game_seams());
    const std::string named = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(named.find("Seam country_names_seam left on its default"), std::string::npos) << named;
    EXPECT_EQ(named.find("turn_prompts_seam"), std::string::npos) << named;

    remove_game_seams();
    std::vector<std::string_view> installed_by_the_table = all;
    std::erase(installed_by_the_table, "video_clock_seam");
    std::erase(installed_by_the_table, "video_audio_output_seam");
    EXPECT_EQ(game_seams_on_default(), installed_by_the_table);
}

TEST_F(UiDialogsTest, PlayerTextsDrawInTheBitmapFonts) {
    begin("");
    set_game_text_path((built_game_directory() / "game.txt").string());
    build_test_world();
    install_screen_dialogs();
    EXPECT_EQ(&turn_prompts(), &screen_turn_prompts());
    EXPECT_EQ(&bid_prompts(), &screen_bid_prompts());
    EXPECT_EQ(&progress_box_seam.get(), &screen_progress_box());
    ASSERT_EQ(&game_text_font_seam.get(), &bitmap_game_text_font());
    set_colour(DIALOG_TEXT_COLOUR);
    Player& p = players()[1];
    p.assessment[0] = 6;  // a skill remark and an attribute remark
    p.assessment[1] = 1;
    ASSERT_FALSE(describe_player(p).empty());
    draw_player_description(p, 100, 100, 300);
    int ink = 0, outside = 0;
    for (int y = 90; y < 300; ++y)
        for (int x = 0; x < SCREEN_W; ++x)
            if (at(x, y) == DIALOG_TEXT_COLOUR) (x >= 100 && x < 300 + 16 ? ink : outside) += 1;
    EXPECT_GT(ink, 0) << describe_player(p);
    EXPECT_EQ(outside, 0);

    // The return time of a player out for weeks, in newfont8 as the injuries screen draws it.
    std::memset(screen_buffer(0), 0, SCREEN_BYTES);
    select_font(&newfont8);
    p.injury_kind = 12;
    p.diagnosis_pending = 0;
    p.recovery_stage = 1;
    p.injury_length = 2;
    ASSERT_EQ(describe_return_text(1), "Weeks");
    describe_return_time(1, 400, 50);
    const std::vector<uint8_t> drawn(screen_buffer(0), screen_buffer(0) + SCREEN_BYTES);
    std::memset(screen_buffer(0), 0, SCREEN_BYTES);
    draw_text("Weeks", 400, 50);
    EXPECT_EQ(drawn, std::vector<uint8_t>(screen_buffer(0), screen_buffer(0) + SCREEN_BYTES));
    EXPECT_GT(std::count(drawn.begin(), drawn.end(), DIALOG_TEXT_COLOUR), 0);
}

TEST_F(UiDialogsTest, TheQuitBoxAndTheSubstitutionSide) {
    struct QuitCase {
        const char* input;
        QuitChoice choice;
    };
    const QuitCase quits[] = {
        {"key esc\nwait 10\nkey q", QuitChoice::Quit},  // no Esc
        {"key r", QuitChoice::Restart},
        {"move 320 210\nclick left", QuitChoice::Continue},
    };
    for (const QuitCase& c : quits) {
        SCOPED_TRACE(c.input);
        begin(c.input);
        std::memset(picture_buffer(), 90, SCREEN_BYTES);
        EXPECT_EQ(ask_continue_restart_quit(), c.choice);
        EXPECT_EQ(at(100, 100), 90);  // the screen came back from the picture buffer
        EXPECT_GT(presented(DIALOG_TEXT_COLOUR, 235, 205, 405, 280), 0);
        keep_png("continue-restart-quit");
        next_case();
    }
    // Only a click answers the side question.
    begin("key esc\nwait 10\nkey r\nwait 10\nmove 300 450\nclick left");
    EXPECT_EQ(ask_subs_team("Rovers", "City"), 1);
    EXPECT_GT(presented(DIALOG_TEXT_COLOUR, 150, 386, 490, 400), 0);
    keep_png("subs-team");
    next_case();
    begin("move 300 420\nclick left");
    EXPECT_EQ(ask_subs_team("Rovers", "City"), 0);
}

}  // namespace
}  // namespace vlm2::test
