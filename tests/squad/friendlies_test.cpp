// Arrange Friendly on the headless host over a new game: a booking of the
// first day at home and its cancelling, the passed dates in their colour and
// deaf to keys and clicks, a cancelled date offered at once to the club
// chosen now, and a club run by another manager: his answer at the shared
// screen with the mirror booking, or the clash when his date is taken.
#include "squad/friendlies.h"

#include <gtest/gtest.h>

#include <string>

#include "common/fixed_text.h"
#include "records/calendar.h"
#include "records/club_records.h"
#include "records/manager_slot.h"
#include "season/cups.h"
#include "season/friendly_bookings.h"
#include "shell/toolkit/screen_codes.h"
#include "shell/toolkit/widgets.h"
#include "squad/office.h"
#include "squad/squad_fixture.h"
#include "support/text_log.h"
#include "top/desk.h"

namespace vlm2::test {
namespace {

const std::string ANY_KEY = "\nwait 30\nkey x\nwait 30\n";

class FriendliesTest : public SquadScreenTest {
protected:
    void open(int32_t club, const std::string& script) {
        desk_state().room = ROOM_OFFICE;
        desk_state().hotspot = SCREEN_CODES.arrange_friendly;
        desk_state().selected_club = club;
        add_script("wait 30\n" + script);
        arrange_friendly_screen();
    }
    static ManagerSlot& slot(int m) { return manager_slots[static_cast<std::size_t>(m)]; }
    static std::string name(int32_t club) { return std::string(text_of(clubs[static_cast<std::size_t>(club)].name)); }
    // A computer club of the division.
    static int32_t computer_club(int division, int nth = 0) {
        for (int32_t c = 0; c < LEAGUE_CLUBS; ++c)
            if (clubs[static_cast<std::size_t>(c)].division == division &&
                clubs[static_cast<std::size_t>(c)].managed == 0 && nth-- == 0)
                return c;
        return -1;
    }
    static void stand_on_friendly_day(int date) {
        calendar.day = FRIENDLY_DAYS[static_cast<std::size_t>(date)];
        calendar.friendly_counter = date;
    }
};

TEST_F(FriendliesTest, TheFirstDayBookedAtHomeGivesAMatchTodayAndCancellingTakesIt) {
    start_game(1);
    office_setup();
    stand_on_friendly_day(0);
    const int32_t lower = computer_club(1);
    ASSERT_GE(lower, 0);
    TextLog log;
    open(lower, "key 1" + ANY_KEY);
    EXPECT_TRUE(log.has_exact(name(lower) + " have accepted")) << log.all();
    EXPECT_TRUE(log.has_exact("your friendly"));
    ManagerSlot& me = current_slot();
    EXPECT_EQ(me.friendlies[0], lower);
    EXPECT_EQ(me.friendly_venues[0], 0);
    EXPECT_EQ(me.club_calendar[5], lower);
    EXPECT_EQ(me.opponent, lower);
    EXPECT_EQ(me.competition, COMPETITION_NONE);
    EXPECT_EQ(me.tie_kind, 0);
    // Back at Select Club, which comes back here.
    EXPECT_EQ(desk_state().hotspot, SCREEN_CODES.select_club);
    EXPECT_EQ(desk_state().follow_up_hotspot, SCREEN_CODES.arrange_friendly);

    // The booked date asks to cancel; No keeps it, Esc leaves.
    log.drawn.clear();
    open(lower, "key 1\nwait 30\nkey n\nwait 30\nkey esc\nwait 30\n");
    EXPECT_TRUE(log.has_exact("Cancel Friendly Against"));
    EXPECT_EQ(me.friendlies[0], lower);

    // Yes cancels, and the free date goes at once to the club chosen now: a
    // club of the manager's own division refuses, and the date stays empty.
    const int32_t equal = computer_club(clubs[static_cast<std::size_t>(me.club)].division);
    log.drawn.clear();
    open(equal, "key 1\nwait 30\nkey y" + ANY_KEY);
    EXPECT_TRUE(log.has_exact(name(equal) + " have rejected")) << log.all();
    EXPECT_EQ(me.friendlies[0], NO_OPPONENT);
    EXPECT_EQ(me.club_calendar[5], NO_OPPONENT);
    EXPECT_EQ(me.opponent, NO_OPPONENT);

    // Exit goes to the office.
    open(lower, "key x\nwait 30\n");
    EXPECT_EQ(desk_state().hotspot, 0);
}

TEST_F(FriendliesTest, PassedDatesAreGreyAndDeaf) {
    start_game(1);
    office_setup();
    stand_on_friendly_day(2);
    ManagerSlot& me = current_slot();
    const int32_t a = computer_club(2), b = computer_club(3);
    me.friendlies[0] = a;
    me.friendlies[1] = b;
    me.friendly_venues[1] = 1;
    // A damaged saved game's booking of a club past the table: drawn as none.
    me.friendlies[3] = ALL_CLUBS + 7;
    TextLog log;
    // Keys and clicks on dates 1 and 2 do nothing; Away and Exit still work.
    open(computer_club(1), "key 1\nwait 20\nkey 2\nwait 20\n" + click_at(300, 235) + "wait 20\n" + click_at(300, 250) +
                               "wait 20\nkey a\nwait 30\nsnapshot passed.png\nkey x\nwait 30\n");
    EXPECT_EQ(desk_state().hotspot, 0);
    EXPECT_FALSE(log.has("have accepted"));
    EXPECT_FALSE(log.has("Cancel Friendly"));
    EXPECT_EQ(me.friendlies[0], a);
    EXPECT_EQ(me.friendlies[1], b);
    const auto colour_of = [&](const std::string& text, int32_t y) {
        for (const TextLog::Drawn& d : log.drawn)
            if (d.text == text && d.y == y) return d.colour;
        return -1;
    };
    EXPECT_EQ(colour_of(name(a), 230), 63);
    EXPECT_EQ(colour_of("Home", 230), 63);
    EXPECT_EQ(colour_of(name(b), 245), 63);
    EXPECT_EQ(colour_of("Away", 245), 63);
    for (const TextLog::Drawn& d : log.drawn) EXPECT_FALSE(d.y == 275 && d.x >= 295) << d.text;
    const PalettePicture shot = snapshot("passed.png");
    EXPECT_TRUE(text_shown(shot, name(a), 295, 230, newfont8, 63));
    // Date 3 responds.
    open(computer_club(1), "key 3" + ANY_KEY);
    EXPECT_NE(me.friendlies[2], NO_OPPONENT);
}

TEST_F(FriendliesTest, AnotherManagerAnswersAtTheSharedScreen) {
    start_game(2);
    office_setup();
    stand_on_friendly_day(0);
    const int32_t mine = slot(0).club, his = slot(1).club;
    current_manager = 0;

    // He says No: nothing is stored.
    TextLog log;
    open(his, "key a\nwait 30\nkey 2\nwait 30\nsnapshot offer.png\nkey n" + ANY_KEY);
    // He is asked under his own name.
    EXPECT_TRUE(log.has_exact(text_of(clubs[static_cast<std::size_t>(his)].manager_name))) << log.all();
    EXPECT_TRUE(log.has_exact(name(mine) + " have offered to play")) << log.all();
    EXPECT_TRUE(log.has("against you on "));
    EXPECT_TRUE(log.has_exact(name(his) + " have rejected"));
    EXPECT_EQ(slot(0).friendlies[1], NO_OPPONENT);
    EXPECT_EQ(slot(1).friendlies[1], NO_OPPONENT);
    const PalettePicture offer = snapshot("offer.png");
    EXPECT_TRUE(text_shown(offer, name(mine) + " have offered to play", 320, 216, newfont, DIALOG_TEXT_COLOUR, true));

    // Yes, with the manager away: both fixture lists have it, venues opposite.
    open(his, "key a\nwait 30\nkey 2\nwait 30\nkey y" + ANY_KEY);
    EXPECT_EQ(slot(0).friendlies[1], his);
    EXPECT_EQ(slot(0).friendly_venues[1], 1);
    EXPECT_EQ(slot(1).friendlies[1], mine);
    EXPECT_EQ(slot(1).friendly_venues[1], 0);
    EXPECT_EQ(slot(0).club_calendar[9], ~his);
    EXPECT_EQ(slot(1).club_calendar[9], mine);

    // His date taken: the clash, and no question.
    slot(1).friendlies[2] = computer_club(3);
    log.drawn.clear();
    open(his, "key 3" + ANY_KEY);
    EXPECT_FALSE(log.has("have offered to play"));
    EXPECT_TRUE(log.has_exact(name(his) + " cannot accept your offer")) << log.all();
    EXPECT_TRUE(log.has_exact("due to a clash with another fixture."));
    EXPECT_EQ(slot(0).friendlies[2], NO_OPPONENT);
}

}  // namespace
}  // namespace vlm2::test
