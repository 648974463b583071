// The team talk as a manager uses it, reached from the changing room: the
// roles' labels dropped on the small pitch, the bonus and style buttons,
// names swapped by dragging, the moves whose files have gone; and inside a
// match, the refusal to leave without a goalkeeper and a substitution made
// on the pitch.
#include "squad/team_talk.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "common/fixed_text.h"
#include "match/engine/match_state.h"
#include "setup/tactics_files.h"
#include "shell/toolkit/room_art.h"
#include "shell/toolkit/screen_codes.h"
#include "squad/in_match_fixture.h"
#include "squad/match_bench.h"
#include "squad/squad_fixture.h"
#include "support/text_log.h"

namespace vlm2::test {
namespace {

const ScreenCodes& C = SCREEN_CODES;

// The middle of each button of the screen.
constexpr int MID = 328;
constexpr int CAPTAIN_Y = 108, FREE_KICK_Y = 144, CORNER_Y = 180, PENALTY_Y = 216;
constexpr int BONUS_Y = 268, BONUS_10_X = 264, BONUS_30_X = 328, BONUS_50_X = 392;
constexpr int OFFSIDE_Y = 324, TEAM_STYLE_Y = 352, PASSING_Y = 380, TACKLING_Y = 408;

// Desk -> changing room -> Team Talk, as a player gets there.
std::string to_team_talk() {
    return "wait 200\ndown lctrl\nwait 5\nkey f2\nwait 30\nup lctrl\nwait 200\n" + click_at(230, 210) + "wait 200\n";
}

struct Point {
    int x, y;
};
Point marker(int slot) {
    Point p{};
    EXPECT_TRUE(team_talk_marker_at(slot, p.x, p.y));
    return p;
}

// A press picks the label up; the pointer carries it; a second press drops it.
std::string drag(Point from, Point to) {
    return click_at(from.x, from.y) + "wait 20\nmove " + std::to_string(to.x) + " " + std::to_string(to.y) +
           "\nwait 20\nclick left\nwait 40\n";
}

class TeamTalkTest : public SquadScreenTest {
protected:
    void run(const std::string& script) {
        add_script(to_team_talk() + script + "key x\nwait 100\n");
        run_desk_until_end();
    }
};

TEST_F(TeamTalkTest, IsReachedFromTheChangingRoomAndSelectTeamLeadsToTeamSelection) {
    start_game(1);
    run("key t\nwait 200\nkey x\nwait 100\n");
    bool talk = false, selection_after = false;
    for (const DeskPass& p : desk_pass_log()) {
        if (p.room == ROOM_BENCH && p.hotspot == C.team_talk && p.handler == "team_talk_screen") talk = true;
        if (talk && p.room == ROOM_BENCH && p.hotspot == C.team_selection) selection_after = true;
    }
    EXPECT_TRUE(talk);
    EXPECT_TRUE(selection_after);
}

TEST_F(TeamTalkTest, EveryStandardLineUpShowsElevenSeparateMarkersAndNames) {
    start_game(1);
    for (const char* formation : {"4 4 2", "4 3 3", "4 2 4", "3 5 2", "5 3 2"}) {
        SCOPED_TRACE(formation);
        ASSERT_TRUE(choose_formation(formation));
        desk_state() = DeskState{};
        TextLog log;
        run("");
        // No two markers on one spot.
        for (int a = 0; a < TEAM_PLAYERS; ++a)
            for (int b = a + 1; b < TEAM_PLAYERS; ++b) {
                const Point pa = marker(a), pb = marker(b);
                EXPECT_FALSE(std::abs(pa.x - pb.x) < BENCH_MARKER_SIZE && std::abs(pa.y - pb.y) < BENCH_MARKER_SIZE)
                    << "slots " << a << " and " << b;
            }
        // The names on the pitch, as drawn, never run into each other.
        struct Box {
            std::string name;
            int x1, y1, x2, y2;
        };
        std::vector<Box> names;
        select_font(&newfont8);
        for (int slot = 0; slot < TEAM_PLAYERS; ++slot) {
            const std::string surname(text_of(at_slot(slot).surname));
            for (const TextLog::Drawn& d : log.drawn)
                if (d.text == surname && d.x < 229 && d.y >= 100 && d.y < 342) {
                    names.push_back({surname, d.x, d.y, d.x + text_width(surname) - 1, d.y + font_height() - 1});
                    break;
                }
        }
        ASSERT_EQ(names.size(), static_cast<std::size_t>(TEAM_PLAYERS)) << log.all();
        for (std::size_t a = 0; a < names.size(); ++a)
            for (std::size_t b = a + 1; b < names.size(); ++b) {
                const Box &p = names[a], &q = names[b];
                EXPECT_FALSE(p.x1 <= q.x2 && q.x1 <= p.x2 && p.y1 <= q.y2 && q.y1 <= p.y2) << p.name << " / " << q.name;
            }
    }
}

TEST_F(TeamTalkTest, LongNamesAtTheEdgesStayWholeOnThePitch) {
    start_game(1);
    for (const char* formation : {"4 4 2", "4 3 3", "3 5 2"}) {
        SCOPED_TRACE(formation);
        ASSERT_TRUE(choose_formation(formation));
        // The players at the leftmost and the rightmost markers get long names.
        int left = 0, right = 0;
        for (int slot = 1; slot < TEAM_PLAYERS; ++slot) {
            if (marker(slot).x < marker(left).x) left = slot;
            if (marker(slot).x > marker(right).x) right = slot;
        }
        set_text(at_slot(left).surname, "Westerhampton");
        set_text(at_slot(right).surname, "Arkeningtonsh");
        desk_state() = DeskState{};
        TextLog log;
        run("move 630 470\nwait 5\nsnapshot talk.png\n");
        const PalettePicture shot = snapshot("talk.png");
        select_font(&newfont8);
        for (const char* name : {"Westerhampton", "Arkeningtonsh"}) {
            const TextLog::Drawn* d = log.find(name);
            ASSERT_NE(d, nullptr) << name;
            // Between the panel's edge and the buttons.
            EXPECT_GE(d->x, 18) << name;
            EXPECT_LE(d->x + text_width(name) - 1, 233) << name;
            EXPECT_TRUE(text_shown(shot, name, d->x, d->y, newfont8, 48)) << name;
        }
    }
}

TEST_F(TeamTalkTest, TheCaptainsLabelMakesCaptainOnlyWithinSixPixelsOfAMarker) {
    start_game(1);
    own_club().captain = NO_CAPTAIN;
    const Point m7 = marker(7);
    // Seven pixels off the marker of slot 7: nobody.
    run(drag({MID, CAPTAIN_Y}, {m7.x + 7, m7.y}) + drag({MID, CAPTAIN_Y}, {m7.x, m7.y - 7}));
    EXPECT_EQ(own_club().captain, NO_CAPTAIN);
    // Six pixels off: he is captain.
    desk_state() = DeskState{};
    run(drag({MID, CAPTAIN_Y}, {m7.x + 6, m7.y - 6}));
    EXPECT_EQ(own_club().captain, 7);
}

TEST_F(TeamTalkTest, ATakerDroppedOnTheGoalkeeperChangesNothing) {
    start_game(1);
    ManagerSlot& slot = current_slot();
    slot.takers[TAKER_CORNER] = 3;
    slot.takers[TAKER_FREE_KICK] = 0;
    slot.takers[TAKER_PENALTY] = 0;
    run(drag({MID, CORNER_Y}, marker(0)) + drag({MID, FREE_KICK_Y}, marker(9)) + drag({MID, PENALTY_Y}, marker(10)));
    EXPECT_EQ(slot.takers[TAKER_CORNER], 3);
    EXPECT_EQ(slot.takers[TAKER_FREE_KICK], 9);
    EXPECT_EQ(slot.takers[TAKER_PENALTY], 10);
}

TEST_F(TeamTalkTest, TheSameBonusTwiceClearsItAndTheStylesCycle) {
    start_game(1);
    ManagerSlot& slot = current_slot();
    Club& club = own_club();
    slot.win_bonus = 0;
    club.team_style = 0;
    club.passing_style = 0;
    club.tackling_style = 0;
    club.offside_trap = 0;
    std::string s;
    s += click_at(BONUS_30_X, BONUS_Y) + "wait 30\n" + click_at(BONUS_30_X, BONUS_Y) + "wait 30\n";
    s += click_at(BONUS_10_X, BONUS_Y) + "wait 30\n" + click_at(BONUS_50_X, BONUS_Y) + "wait 30\n";
    // Team style twice (Defensive, Attacking), passing once, tackling four times, the trap once.
    for (int k = 0; k < 2; ++k) s += click_at(MID, TEAM_STYLE_Y) + "wait 30\n";
    s += click_at(MID, PASSING_Y) + "wait 30\n";
    for (int k = 0; k < 4; ++k) s += click_at(MID, TACKLING_Y) + "wait 30\n";
    s += click_at(MID, OFFSIDE_Y) + "wait 30\n";
    TextLog log;
    run(s);
    EXPECT_EQ(slot.win_bonus, 3) << "the 30% twice left none, then 10% was replaced by 50%";
    EXPECT_EQ(club.team_style, 2);
    EXPECT_EQ(club.passing_style, 1);
    EXPECT_EQ(club.tackling_style, 1) << "Hard, Normal, Soft, Hard, Normal";
    EXPECT_EQ(club.offside_trap, 1);
    EXPECT_TRUE(log.has_exact("Style: Attacking"));
    EXPECT_TRUE(log.has_exact("Soft Tackling"));

    // Once more round: Normal again after Attacking, Long Ball after Passing.
    desk_state() = DeskState{};
    run(click_at(MID, TEAM_STYLE_Y) + "wait 30\n" + click_at(MID, PASSING_Y) + "wait 30\n" +
        click_at(BONUS_50_X, BONUS_Y) + "wait 30\n");
    EXPECT_EQ(club.team_style, 0);
    EXPECT_EQ(club.passing_style, 0);
    EXPECT_EQ(slot.win_bonus, 0);
}

TEST_F(TeamTalkTest, ANameDroppedOnAnotherSwapsTheSquadSlots) {
    start_game(1);
    const int16_t p2 = own_club().squad[2], p8 = own_club().squad[8], sub = own_club().squad[12];
    // A marker onto a marker, then a substitute's row onto a marker.
    run(drag(marker(2), marker(8)) + drag({60, 358 + 12 + 4}, marker(2)));
    EXPECT_EQ(own_club().squad[8], p2);
    EXPECT_EQ(own_club().squad[2], sub);
    EXPECT_EQ(own_club().squad[12], p8);
}

TEST_F(TeamTalkTest, AMoveWhoseFileWentIsGoneAndTheLaterNamesMoveUp) {
    start_game(1);
    list_move_files();
    ASSERT_GE(move_files.count, 3);
    ManagerSlot& slot = current_slot();
    for (int k = 0; k < 3; ++k) set_text(slot.moves[k], text_of(move_files.entries[k].name));
    const std::string second(text_of(move_files.entries[1].name)), third(text_of(move_files.entries[2].name));
    move_files.current = move_files.entries[1];
    ASSERT_EQ(set_move_slot_name(), 1);
    ASSERT_EQ(delete_move_file(), 1);
    TextLog log;
    run("");
    EXPECT_EQ(text_of(slot.moves[1]), third);
    EXPECT_EQ(text_of(slot.moves[2]), "");
    EXPECT_FALSE(log.has_exact(second));
    EXPECT_TRUE(log.has_exact(third));
}

// ------------------------------------------------------------ in a match

class TeamTalkInMatchTest : public InMatchSquadTest {
protected:
    // True when the screen was left, false when the run ended on it.
    bool run(const std::string& script) {
        add_script("wait 100\n" + script);
        return !ends_run([] { team_talk_screen(); });
    }
};

TEST_F(TeamTalkInMatchTest, LeavingWithoutAGoalkeeperIsRefused) {
    open_bench();
    match_players[0].status = STATUS_OFF;
    TextLog log;
    // Exit and Esc are both refused; each shows the message.
    EXPECT_FALSE(run("key x\nwait 300\nkey enter\nwait 50\nkey esc\nwait 300\nkey enter\nwait 50\n"));
    EXPECT_EQ(log.count_exact("You must have a goalie in the team"), 2);
    EXPECT_TRUE(log.has_exact("Team Talk - " + std::string(text_of(own_club().name))));

    // With a goalkeeper on the pitch Exit leaves at once.
    match_players[0].status = STATUS_ON_PITCH;
    TextLog again;
    EXPECT_TRUE(run("key x\nwait 50\n"));
    EXPECT_EQ(again.count_exact("You must have a goalie in the team"), 0);
}

TEST_F(TeamTalkInMatchTest, ASubstituteDroppedOnAMarkerComesOnAndHisPlaceIsUsed) {
    open_bench();
    // The second substitute's row onto the marker of slot 4; Yes.
    run(drag({60, 358 + 12 + 4}, marker(4)) + "key y\nwait 50\nkey esc\nwait 50\n");
    ASSERT_EQ(subs.made.size(), 1u);
    EXPECT_EQ(subs.made[0], (RecordingSubstitutions::Call{12, 4, 1}));
    EXPECT_EQ(match_state.substitutes_used[0], (std::array<uint8_t, 3>{0, 1, 0}));
}

}  // namespace
}  // namespace vlm2::test
