// The newspaper, fax, phone and notice-board screens on the headless host
// over a new game, read through the texts they draw and the messages they
// render with their arguments: the demand fax and its two answers, the
// phone's speech, the notices' arguments, the Next button, the empty queues,
// and the newspaper's dates, final venue and exits.
#include "top/message_screens.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "club/crowds.h"
#include "common/fixed_text.h"
#include "records/calendar.h"
#include "records/club_records.h"
#include "records/ledger.h"
#include "records/manager_slot.h"
#include "records/message_queues.h"
#include "records/number_text.h"
#include "season/season_end.h"
#include "shell/desk_fixture.h"
#include "shell/toolkit/screen_codes.h"
#include "squad/office.h"
#include "support/text_log.h"

namespace vlm2::test {
namespace {

// Each test opens the office with empty queues, pushes its own messages, adds a script and then
// runs the screen. The results are read from the log, the manager's slot and the desk state.
class MessageScreensTest : public DeskTest {
protected:
    void open_office() {
        start_game(1);
        ManagerSlot& s = current_slot();
        // A new game may already have messages waiting. With the counts at 0 a test meets only
        // what it pushes itself, and its counts and queue indexes can start from zero.
        s.fax_count = s.phone_count = s.notice_count = s.news_count = 0;
        desk_state().room = ROOM_OFFICE;
        office_setup();
    }
    int32_t mc() const { return current_slot().club; }
    // Gives the first rendering of this message number, or null if there was none, so callers
    // assert on it before they use it. The pointer leads into the log and must not be kept past a
    // clear.
    const TextLog::Rendered* rendered(int32_t number) const {
        for (const TextLog::Rendered& r : log.rendered)
            if (r.number == number) return &r;
        return nullptr;
    }
    static std::string date_of(int32_t day, int32_t season) {
        std::array<char, DATE_TEXT_SIZE> b{};
        // The result is copied into a string here because the buffer ends with this function.
        return std::string(format_date_long(b, day, season));
    }
    // Alt+F3 as a player presses it.
    static std::string alt_f3() { return "down lalt\nwait 5\nkey f3\nwait 30\nup lalt\n"; }

    // The log lasts as long as the fixture, so the texts of all the screens a test opens gather in
    // it. A test that runs several cases must clear it between them if it looks for a text case by
    // case.
    TextLog log;
};

// ------------------------------------------------------------------ faxes

TEST_F(MessageScreensTest, DemandFaxWaitsForPayThenShowsTheNext) {
    open_office();
    ManagerSlot& s = current_slot();
    // The repair costs three times the upkeep, halved: 3 x 20000 / 2 = 30000. The cash below is
    // far more than that.
    s.upkeep_total = 20000;
    s.cash = 5'000'000;
    // Buildings and fixed structures get different wear, both above 0, so the zeros at the end can
    // only come from the repair.
    for (BuildingEntry& b : s.buildings) b.wear = 77;
    for (BuildingEntry& b : s.fixed_structures) b.wear = 55;
    const int ground_slot = ledger_slot_of_expense(EXPENSE_GROUND_IMPROVEMENTS);
    // The slot is used as an index on the next line, so the test must stop here if the expense has
    // none.
    ASSERT_NE(ground_slot, NO_LEDGER_SLOT);
    // The week may already hold other bookings, so the test compares the difference and not the
    // total.
    const int32_t booked = s.ledger[ground_slot].week;
    push_fax(FAX_REPAIR_DEMAND, 1000);
    push_fax(618, 5200);
    // Keys, Esc and the bar's Alt+F3 do nothing; Pay answers; the next fax follows.
    add_script("wait 30\nkey x\nwait 20\nkey n\nwait 20\nkey esc\nwait 20\n" + alt_f3() +
               "wait 30\nmove 170 405\nclick left\nwait 50\nkey esc\n");
    show_fax_messages();
    EXPECT_EQ(s.fax_count, 0);
    EXPECT_EQ(desk_state().room, ROOM_OFFICE);
    // After faxes have been read the office opens at the transfer menu. An empty fax queue leaves
    // the hotspot at 0 instead, as the test of the empty queues shows.
    EXPECT_EQ(desk_state().hotspot, SCREEN_CODES.transfer_menu);
    const TextLog::Rendered* demand = rendered(FAX_REPAIR_DEMAND);
    ASSERT_NE(demand, nullptr);
    // The amount in the text is the fax's parameter plus the repair cost, 1000 + 30000. Paying
    // takes the 30000 alone, as the cash below shows.
    EXPECT_EQ(demand->values, (std::vector<int32_t>{mc(), 1000 + 30000}));
    EXPECT_TRUE(log.has_exact("Don't Pay"));
    const TextLog::Rendered* next = rendered(618);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->values, (std::vector<int32_t>{mc(), 5200, 100}));
    // Paid: every building and structure mended, (3 x upkeep) / 2 spent.
    EXPECT_EQ(s.cash, 5'000'000 - 30000);
    EXPECT_EQ(s.ledger[ground_slot].week - booked, 30000) << "booked under ground improvements";
    for (const BuildingEntry& b : s.buildings) EXPECT_EQ(b.wear, 0);
    for (const BuildingEntry& b : s.fixed_structures) EXPECT_EQ(b.wear, 0);
}

TEST_F(MessageScreensTest, DontPayClosesTheMostWornSideStand) {
    open_office();
    ManagerSlot& s = current_slot();
    const auto dont_pay = [&] {
        push_fax(FAX_REPAIR_DEMAND, 0);
        // Don't Pay is the right-hand button, at x 470; the test above clicks Pay at x 170. No Esc
        // is needed, because the answer to the last fax closes the screen.
        add_script("wait 30\nmove 470 405\nclick left\nwait 30\n");
        show_fax_messages();
        EXPECT_EQ(s.fax_count, 0);
    };
    // Stands on every side; the West one the most worn (the East one as worn, but later).
    for (int k = 0; k < 4; ++k) {
        s.stand_flags[k] = 2;
        s.stand_capacity[k] = 4000;
        // The wear rises with the index, 100, 110, 120 and 130, before stands 2 and 3 are both
        // raised to 900. A tie is therefore won by the lower index, not by the last one looked at.
        s.fixed_structures[k].wear = 100 + 10 * k;
    }
    s.fixed_structures[2].wear = 900;
    s.fixed_structures[3].wear = 900;
    // The stands were set by hand, so the capacity is summed once before the answer to start from
    // figures that agree with them.
    sum_stadium_capacity();
    const int32_t cash = s.cash;
    dont_pay();
    EXPECT_EQ(s.stand_capacity[2], 0);
    EXPECT_EQ(s.stand_flags[2], 0);
    EXPECT_EQ(s.stand_capacity[3], 4000);
    // Refusing costs no money; the stand is the whole price.
    EXPECT_EQ(s.cash, cash);
    // The seats of the closed stand are gone at once.
    int32_t seats = 0;
    // The seats are added up before sum_stadium_capacity is called again, so these are the figures
    // the answer itself left behind.
    for (const SeatKind& k : s.seat_kinds) seats += k.capacity;
    EXPECT_EQ(seats, sum_stadium_capacity());
    // Three of the four stands remain, all of them seated: 3 x 4000 = 12000.
    EXPECT_EQ(s.seat_kinds[SEAT_SEATING].capacity, 3 * 4000);
    // The story is read by index below, so the test stops here if the queue does not hold exactly
    // one.
    ASSERT_EQ(s.news_count, 1);
    EXPECT_EQ(s.news[0].story1, STORY_STAND_CLOSED);
    EXPECT_EQ(s.news[0].story2, STORY_STAND_CLOSED + 1);
    EXPECT_EQ(s.news[0].story3, -1);
    EXPECT_EQ(s.news[0].kind, 2);

    // No side stand standing: nothing removed, the story all the same.
    for (int k = 0; k < 4; ++k) s.stand_capacity[k] = 0;
    // Stand 4 is not one of the four sides. It is the only one left with any capacity, and it must
    // still not be chosen.
    s.stand_flags[4] = 2;
    s.stand_capacity[4] = 2000;
    dont_pay();
    EXPECT_EQ(s.stand_capacity[4], 2000);
    // Nothing has read the first story in between, so the second one brings the count to 2.
    EXPECT_EQ(s.news_count, 2);
}

TEST_F(MessageScreensTest, FaxArgumentsByNumber) {
    open_office();
    // Two numbers packed into one parameter: 7 in the upper 16 bits and 300 in the lower, 7 x
    // 65536 + 300 = 459052.
    const int32_t two_halves = (7 << 16) | 300;
    // A player of the manager's own club, which the faxes about own players need.
    const int32_t own = clubs[static_cast<std::size_t>(mc())].squad[1];
    struct Case {
        int32_t number, parameter;
        std::vector<int32_t> want;
    };
    // Fax 621 gives the lower half first and 622 the upper half. The faxes about a player repeat
    // his number wherever the text needs it, and 761 ends with his wage, which is looked up and
    // not carried in the parameter.
    const std::vector<Case> cases = {
        {621, two_halves, {300, 7}},  {622, two_halves, {7, 300}},
        {620, 40, {40, mc()}},        {741, own, {own, mc(), own}},
        {753, own, {own, own, mc()}}, {761, own, {own, mc(), own, players()[static_cast<std::size_t>(own)].wage}},
    };
    for (const Case& c : cases) {
        const MessageText t = fax_text({c.number, c.parameter, 0, 0});
        std::vector<int32_t> got;
        for (const GameTextArg& a : t.args) got.push_back(a.value);
        EXPECT_EQ(t.number, c.number);
        EXPECT_EQ(got, c.want) << c.number;
    }
    // An unknown number comes back as message 0, which is how the screen knows to draw the bare
    // number instead.
    EXPECT_EQ(fax_text({9999, 0, 0, 0}).number, 0);
    // Player Details on the faxes about an own player only.
    EXPECT_TRUE(fax_offers_player_details({761, own, 0, 0}));
    // Both conditions count: 618 is refused even with an own player as its parameter, and 761 is
    // refused below with a player of another club.
    EXPECT_FALSE(fax_offers_player_details({618, own, 0, 0}));
    const int other = mc() == 0 ? 1 : 0;
    EXPECT_FALSE(fax_offers_player_details({761, clubs[static_cast<std::size_t>(other)].squad[0], 0, 0}));

    // An unknown fax shows its bare number; V on a player's fax opens his card.
    push_fax(9999, 0);
    push_fax(734, own);
    // N leaves the unknown fax and V opens the card on the second. The first Esc then closes the
    // card, and the second one closes the faxes.
    add_script("wait 30\nkey n\nwait 30\nkey v\nwait 30\nkey esc\nwait 30\nkey esc\n");
    show_fax_messages();
    EXPECT_TRUE(log.has_exact("9999"));
    EXPECT_TRUE(log.has_exact("Player Details"));
    const Player& p = players()[static_cast<std::size_t>(own)];
    EXPECT_TRUE(log.has_exact(std::string(text_of(p.first_name)) + " " + std::string(text_of(p.surname))));
    EXPECT_EQ(current_slot().fax_count, 0);
}

// ------------------------------------------------------------------ phone and notices

TEST_F(MessageScreensTest, PhoneSpeaksItsCallsAndShowsOthersAsNumbers) {
    open_office();
    // The speech number of a spoken call is its message number less 587: 612 gives 25, 609 gives
    // 22 and 617 gives 30. For a call without speech it is 0.
    EXPECT_EQ(phone_call_speech(612), 25);
    EXPECT_EQ(phone_call_speech(609), 22);
    EXPECT_EQ(phone_call_speech(617), 30);
    EXPECT_EQ(phone_call_speech(700), 0);
    push_phone_message(612, 4);
    push_phone_message(700, 0);
    // Letters do nothing on the phone; Next by its button.
    add_script("wait 30\nkey n\nwait 30\nmove 380 405\nclick left\nwait 30\nkey x\nwait 30\nkey esc\n");
    show_phone_messages();
    const TextLog::Rendered* call = rendered(612);
    ASSERT_NE(call, nullptr);
    // A phone call is given its parameter alone, without the club that faxes and notices put
    // first.
    EXPECT_EQ(call->values, std::vector<int32_t>{4});
    EXPECT_TRUE(log.has_exact("700"));
    EXPECT_EQ(current_slot().phone_count, 0);
    EXPECT_EQ(desk_state().hotspot, 0);
}

TEST_F(MessageScreensTest, NoticesTakeTheirArguments) {
    open_office();
    ManagerSlot& s = current_slot();
    s.buildings_per_kind[6] = 2;  // cafes
    s.buildings_per_kind[5] = 1;  // burger bars
    s.buildings_per_kind[8] = 1;  // restaurants
    // Burger bars and restaurants tie at 1, and the burger bar wins. When cafes drop to 1 as well,
    // the cafe wins, so a tie goes to the cafe, then to the burger bar, then to the restaurant.
    EXPECT_EQ(fewest_catering_word(), "burger bar");
    s.buildings_per_kind[6] = 1;
    EXPECT_EQ(fewest_catering_word(), "cafe");
    // Back to two cafes, so that the notice below names the burger bar again.
    s.buildings_per_kind[6] = 2;

    const MessageText catering = notice_text({603, 0, 0, 0});
    // Notice 603 may come out as 603 or 604, so the test accepts both and checks the arguments
    // they share.
    EXPECT_TRUE(catering.number == 603 || catering.number == 604);
    ASSERT_EQ(catering.args.size(), 2u);
    // The string is built from the pointer and its size, so the test does not count on a closing
    // zero.
    EXPECT_EQ(std::string(catering.args[1].text, catering.args[1].text_size), "burger bar");

    // The sponsor's row less one; staff kinds; the halves of 1277.
    s.sponsor = 6;
    EXPECT_EQ(notice_text({778, 3, 0, 0}).args[1].value, 5);
    s.staff_pool[4].speciality = 13;
    s.staff_pool[5].speciality = 12;
    // The upper half, 9, becomes the first argument. The lower half, 5, is a row of the staff
    // pool: its speciality 12 gives the 2 in the middle, and the row itself comes last.
    const MessageText staff = notice_text({1277, (9 << 16) | 5, 0, 0});
    EXPECT_EQ(staff.args[0].value, 9);
    EXPECT_EQ(staff.args[1].value, 2);
    EXPECT_EQ(staff.args[2].value, 5);
    EXPECT_EQ(notice_text({1278, 4, 0, 0}).args[0].value, 1);
    // One of three texts may be chosen, so the call is repeated to give a number outside 1250 to
    // 1252 a chance to show.
    for (int k = 0; k < 20; ++k) {
        const int32_t n = notice_text({1250, 1, 0, 0}).number;
        EXPECT_TRUE(n >= 1250 && n <= 1252) << n;
    }
    EXPECT_EQ(notice_text({1, 0, 0, 0}).number, 0);
}

TEST_F(MessageScreensTest, NextIsAbsentOnTheLastItem) {
    open_office();
    push_notice(770, 1);
    push_notice(771, 2);
    // N on the first, N on the last does nothing, then X.
    add_script("wait 30\nkey n\nwait 30\nkey n\nwait 30\nkey x\n");
    show_notice_board();
    // If the second N had closed the board, the queue would be empty just the same. It is the
    // missing Next button, counted below, that shows the last notice has no way on.
    EXPECT_EQ(current_slot().notice_count, 0);
    const TextLog::Rendered* first = rendered(770);
    const TextLog::Rendered* last = rendered(771);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->values, (std::vector<int32_t>{mc(), 2}));
    int next_on_first = 0, next_on_last = 0;
    // drawn_before is the number of texts already drawn when the last notice was rendered. Texts
    // with a lower index therefore belong to the first notice, and the rest to the last.
    for (std::size_t i = 0; i < log.drawn.size(); ++i) {
        if (log.drawn[i].text != "Next") continue;
        (i < last->drawn_before ? next_on_first : next_on_last)++;
    }
    EXPECT_GT(next_on_first, 0);
    EXPECT_EQ(next_on_last, 0);
    EXPECT_EQ(desk_state().hotspot, 0);
}

TEST_F(MessageScreensTest, EmptyQueuesSayWhatIsMissing) {
    open_office();
    struct Case {
        std::function<void()> screen;
        const char* text;
    };
    const Case cases[] = {
        {show_fax_messages, "No Faxes Received"},
        {show_phone_messages, "No Phone Calls Received"},
        {show_notice_board, "No Messages Received"},
        {show_newspaper, "No Newspaper Today"},
    };
    for (const Case& c : cases) {
        // Without this a text drawn by the screen before could satisfy the check on this one.
        log.clear();
        // A value the screen would not leave by itself, so the 0 expected below must have been set
        // by the screen.
        desk_state().hotspot = 99;
        add_script("wait 30\nkey esc\n");
        c.screen();
        EXPECT_TRUE(log.has(c.text)) << c.text << " in " << log.all();
        EXPECT_EQ(desk_state().hotspot, 0) << c.text;
        // The line about an empty queue is drawn as fixed text, so no numbered message may have
        // been rendered.
        EXPECT_TRUE(log.rendered.empty());
    }
    // The font is shared by all screens, so a line gap that one of them changes must be back at 0
    // when it closes.
    EXPECT_EQ(newfont.line_gap, 0);
}

// ------------------------------------------------------------------ newspaper

TEST_F(MessageScreensTest, NewspaperDatesReportsAndNamesTheFinalsVenue) {
    open_office();
    const int32_t home = mc();
    const int32_t away = home == 0 ? 1 : 0;
    // Puts a match report in the queue with the manager's club first and two goals for it. The
    // fixture kind and the stage decide which venue the page names.
    const auto report = [&](int8_t fixture_kind, uint8_t stage) {
        NewsItem item = blank_news_item();
        item.kind = 1;
        item.club1 = static_cast<uint8_t>(home);
        item.club2 = static_cast<uint8_t>(away);
        item.goals1 = 2;
        item.fixture_kind = fixture_kind;
        item.stage = stage;
        item.story1 = 414;
        push_news(item);
        // The day is set on the queued entry, so all three items carry day 100 whatever the
        // calendar of the new game says.
        current_slot().news[current_slot().news_count - 1].day = 100;
    };
    report(0, 0);   // the national cup final
    report(-1, 4);  // a league match
    NewsItem plain = blank_news_item();
    plain.story1 = 420;
    push_news(plain);
    current_slot().news[2].day = 100;
    // Read before the newspaper is shown, because reading the paper empties the queue.
    const int32_t season = current_slot().news[2].season;

    // Two N for the next pages and Esc on the third, so all three items are seen and used up.
    add_script("wait 30\nkey n\nwait 30\nkey n\nwait 30\nkey esc\n");
    newspaper_setup();
    show_newspaper();
    EXPECT_EQ(current_slot().news_count, 0);
    EXPECT_EQ(desk_state().room, ROOM_OFFICE);
    const std::string ground(text_of(clubs[static_cast<std::size_t>(home)].ground_name));
    std::vector<std::string> dates, venues;
    for (const TextLog::Drawn& d : log.drawn) {
        // The date of a page is the text drawn at height 72; one is expected for each item, in
        // queue order.
        if (d.y == 72) dates.push_back(d.text);
        if (d.text.find(EDITION.cup_final_venue) != std::string::npos) venues.push_back("final");
        if (d.text.find("Scenes of joy at " + ground) != std::string::npos) venues.push_back("ground");
    }
    // A match report is dated the day after its day, 100 + 1, while the plain story keeps day 100.
    EXPECT_EQ(dates, (std::vector<std::string>{date_of(101, season), date_of(101, season), date_of(100, season)}));
    // The final names the edition's cup venue and the league match the home club's own ground. The
    // plain story adds neither, so there are two entries for three pages.
    EXPECT_EQ(venues, (std::vector<std::string>{"final", "ground"})) << log.all();
    // The score line: the home club's two goals beside its name.
    const std::string home_name(text_of(clubs[static_cast<std::size_t>(home)].name));
    // Stays at -1 if the name is not drawn on the score line, which the check for 80 then reports.
    int32_t name_x = -1;
    for (const TextLog::Drawn& d : log.drawn)
        if (d.text == home_name && d.y == 173) name_x = d.x;
    EXPECT_EQ(name_x, 80);
    bool goals = false;
    // The figure must stand to the right of the home club's name and left of 330, so that a 2
    // elsewhere on the line does not pass for its goals.
    for (const TextLog::Drawn& d : log.drawn) goals |= d.text == "2" && d.y == 173 && d.x > name_x && d.x < 330;
    EXPECT_TRUE(goals);
    // The flag is global, so it must be down again once the paper closes, or it could carry over
    // to a later text.
    EXPECT_FALSE(final_venue_flag);
    EXPECT_EQ(newfont.line_gap, 0);
}

TEST_F(MessageScreensTest, NewspaperClosesIntoTheOffice) {
    open_office();
    // Esc, the X key and a click at 530, 460 must all do the same.
    for (const char* leave : {"key esc\n", "key x\n", "move 530 460\nclick left\n"}) {
        SCOPED_TRACE(leave);
        NewsItem item = blank_news_item();
        item.story1 = 420;
        // Two items are pushed so that closing on the first leaves one behind.
        push_news(item);
        push_news(item);
        // Room and hotspot are set to the newspaper's own values, so that the office and the 0
        // expected below must come from closing it.
        desk_state().room = ROOM_NEWSPAPER;
        desk_state().hotspot = SCREEN_CODES.newspaper;
        newspaper_setup();
        add_script(std::string("wait 30\n") + leave);
        show_newspaper();
        EXPECT_EQ(desk_state().room, ROOM_OFFICE);
        EXPECT_EQ(desk_state().hotspot, 0);
        // The second item stays for later.
        EXPECT_EQ(current_slot().news_count, 1);
        // The item left over would otherwise add to the two of the next round and spoil its count.
        current_slot().news_count = 0;
    }
}

TEST_F(MessageScreensTest, SeasonCloseStoryNamesTheSeasonAndItsManagersOfTheYear) {
    open_office();
    const int32_t winner = mc();
    // The first index is the season, which matches the season 0 given to the story below.
    managers_of_season[0][0].club = static_cast<int16_t>(winner);
    set_text(managers_of_season[0][0].manager_name, "Ada Quill");
    NewsItem item = blank_news_item();
    item.story1 = EDITION.season_close_story;
    item.kind = 2;
    push_news(item);
    // Set on the queued entry after the push, so that the story looks up row 0 of
    // managers_of_season whatever season the calendar is in.
    current_slot().news[0].season = 0;
    add_script("wait 30\nkey esc\n");
    newspaper_setup();
    show_newspaper();
    const TextLog::Rendered* story = rendered(EDITION.season_close_story);
    ASSERT_NE(story, nullptr);
    // The first season, 1996/97, as the teletext's award pages name it.
    ASSERT_EQ(story->values.size(), 1u + 2u * EDITION.manager_of_year_divisions);
    // Season 0 is given as the year in which it ends.
    EXPECT_EQ(story->values[0], 1997);
    // texts and values share one index for each argument. After the year come pairs of a manager's
    // name and his club, so the first name is at 1 and its club at 2.
    EXPECT_EQ(story->texts[1], "Ada Quill");
    EXPECT_EQ(story->values[2], winner);
    // The checks above cover the arguments; this one shows that the name also reached the page.
    EXPECT_TRUE(log.has("Ada Quill"));
}

}  // namespace
}  // namespace vlm2::test
