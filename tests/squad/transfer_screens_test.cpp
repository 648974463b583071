// The transfer menu and the transfer and loan list screen on the headless
// host over a new game, reached from the office as a player reaches them:
// the menu's routes, scrolling, the stored scroll position, the header bars,
// Approach, and the printouts of each view.
#include "squad/transfer_screens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "common/fixed_text.h"
#include "records/calendar.h"
#include "records/club_records.h"
#include "records/manager_slot.h"
#include "records/number_text.h"
#include "shell/dos/input.h"
#include "shell/toolkit/nav_bar.h"
#include "shell/toolkit/screen_codes.h"
#include "squad/office.h"
#include "squad/squad_fixture.h"
#include "support/text_log.h"
#include "top/desk.h"

namespace vlm2::test {
namespace {

// Two ways of driving the list screen share this fixture: open_from_office goes through the desk
// and the menu and needs run_desk_until_end afterwards, while run_list calls the screen function
// directly. Both work on global state such as transfer_list, list_criteria and the scroll
// position, which carries over from one run to the next within a test.
class TransferScreensTest : public SquadScreenTest {
protected:
    void SetUp() override {
        start_game(1);
        // The printout test reads this file back, so a page left by an earlier test must be gone
        // before a screen prints.
        std::filesystem::remove(root_ / "printer.txt");
    }
    void TearDown() override {
        // The market lists are globals that outlive the fixture, so they are reset here or the
        // next test would start with this test's strangers and filters.
        reset_market_lists();
        SquadScreenTest::TearDown();
    }
    // The first `n` players of other clubs, in order, as the transfer list.
    void list_strangers(int n) {
        transfer_list.count = 0;
        // A player's club field is one above the club's index, so zero or less means no club. Such
        // players are skipped, and so are the manager's own. The walk goes by player number and
        // stops at n entries, which makes the list the same on each run.
        for (std::size_t i = FIRST_REAL_PLAYER; i < players().size() && transfer_list.count < n; ++i) {
            const Player& p = players()[i];
            if (p.club <= 0 || p.club_index() == current_slot().club) continue;
            transfer_list.players[static_cast<std::size_t>(transfer_list.count)] = static_cast<int32_t>(i);
            transfer_list.weeks[static_cast<std::size_t>(transfer_list.count++)] = 1;
        }
        // A failed assertion here returns from this helper only; the calling test goes on with a
        // short list, but is marked as failed.
        ASSERT_EQ(transfer_list.count, n);
    }
    // From the office: its hot spot 1, then a menu key.
    void open_from_office(const std::string& key, const std::string& then) {
        desk_state().room = ROOM_OFFICE;
        desk_state().hotspot = 0;
        // The script is only queued here and plays once the caller runs the desk. The closing Esc
        // leaves the list, so the extra steps in `then` must end with the list still open.
        add_script("wait 200\n" + click_at(80, 320) + "wait 100\nkey " + key + "\nwait 100\n" + then +
                   "wait 50\nkey esc\nwait 100\n");
    }
    static std::string printed(const std::filesystem::path& dir) {
        std::ifstream in(dir / "printer.txt", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static std::string name_of(const Player& p) {
        // The cut at 20 characters matches the width of the name column in the printouts, so the
        // same text serves to find a name on the screen and on paper.
        return (std::string(text_of(p.surname)) + ", " + std::string(text_of(p.first_name))).substr(0, 20);
    }
    // Runs one list screen by itself, as the desk would.
    void run_list(int32_t hotspot, const std::string& script) {
        // The same screen function serves both lists and tells them apart by the hot spot. The
        // script has to be queued before the call, because the call comes back only when the
        // script has left the screen.
        desk_state().room = ROOM_OFFICE;
        desk_state().hotspot = hotspot;
        add_script(script);
        transfer_list_screen();
    }
    // Headers stand 24 pixels apart from x 201, and 10 more reaches into the middle: header 5 is
    // clicked at 201 + 120 + 10 = 331.
    static int header_centre(int k) { return 201 + 24 * k + 10; }
};

// From the first row 29 presses reach the last of 30 entries, so the 35 sent also prove that
// further presses change nothing. At the end top 7 plus cursor 22 gives index 29, the last entry.
TEST_F(TransferScreensTest, DownScrollsThirtyEntriesUntilTheTopIsSeven) {
    list_strangers(30);
    std::string downs;
    for (int k = 0; k < 35; ++k) downs += "key down\nwait 40\n";
    open_from_office("t", downs);
    run_desk_until_end();
    EXPECT_EQ(transfer_list_scroll.top, 7);
    EXPECT_EQ(transfer_list_scroll.cursor, 22);
    EXPECT_EQ(transfer_list_visible, 30);
}

TEST_F(TransferScreensTest, AHeldArrowGoesOnScrollingUntilItIsReleased) {
    list_strangers(60);
    // Down held for a third of a second, then up held briefly; a right
    // click on the down arrow moves a page.
    run_list(SCREEN_CODES.transfer_list,
             "wait 30\nmove 520 456\npress left\nwait 33\nsnapshot held.png\nrelease left\n"
             "wait 100\nsnapshot released.png\nkey esc\n");
    // At one step every 3 hundredths, a hold of 33 gives about 11 steps, and the lower bound of 5
    // leaves room for a slow start. Had scrolling gone on through the following wait of 100, some
    // 44 steps would have fitted in and the top would have run to its limit of 37.
    const int32_t after_down = transfer_list_scroll.top;
    EXPECT_GE(after_down, 5);   // one step every 3 hundredths
    EXPECT_LT(after_down, 37);  // and no further once released
    // The arrow shows pressed while held (the pointer stands on it in both pictures).
    const PalettePicture held = snapshot("held.png"), released = snapshot("released.png");
    // The sizes are asserted first because the loop below indexes both pictures by screen position
    // and would read past the end of a missing or short one.
    ASSERT_EQ(held.pixels.size(), static_cast<std::size_t>(SCREEN_BYTES));
    ASSERT_EQ(released.pixels.size(), held.pixels.size());
    // Counts differing pixels in the 20 by 20 square around the pointer's place on the arrow. More
    // than 20 of the 400 must differ, so a stray pixel does not pass for a pressed button.
    int changed = 0;
    for (int y = 447; y < 467; ++y)
        for (int x = 511; x < 531; ++x) {
            const auto i = static_cast<std::size_t>(y * SCREEN_W + x);
            changed += held.pixels[i] != released.pixels[i];
        }
    EXPECT_GT(changed, 20);
    // This run starts from the scroll position the first one stored. A hold of 10 hundredths is
    // worth about 3 steps, and the two checks below accept from 2 to 6.
    run_list(SCREEN_CODES.transfer_list,
             "wait 30\nmove 496 456\npress left\nwait 10\nrelease left\nwait 50\nkey esc\n");
    EXPECT_LT(transfer_list_scroll.top, after_down - 1);
    EXPECT_GE(transfer_list_scroll.top, after_down - 6);
}

TEST_F(TransferScreensTest, ViewRightAfterTheArrowsOpensThePlayerShown) {
    // A page down by the arrow's right button, a row by its left button,
    // each followed at once by View: the card is of the cursor's player on
    // the page the screen shows.
    struct Case {
        const char* arrow;
        int32_t top;
    };
    // The order of the cases matters: the scroll position is not reset between them, so the second
    // starts a page down and its single row brings the top to LIST_PAGE_ROWS + 1.
    for (const Case c : {Case{"click right", LIST_PAGE_ROWS}, Case{"click left", LIST_PAGE_ROWS + 1}}) {
        SCOPED_TRACE(c.arrow);
        list_strangers(60);
        // A new log for each case keeps a card drawn in the previous case from satisfying the name
        // check below.
        TextLog log;
        // Only a hundredth or so passes between the arrow and the click on View, so a View that
        // worked from the position before the scroll would open the wrong card. The first Esc
        // closes the card and the second the list.
        run_list(SCREEN_CODES.transfer_list, "wait 30\nmove 520 456\n" + std::string(c.arrow) +
                                                 "\nwait 1\nsnapshot paged.png\nmove 157 455\nwait 1\nclick left\n"
                                                 "wait 50\nkey esc\nwait 30\nkey esc\n");
        ASSERT_EQ(transfer_list_scroll.top, c.top);
        // visible_entry turns a row among the entries that pass the filter into an index of
        // transfer_list, and that entry in turn holds the player's number. The row drawn at y 110
        // is the page's first.
        const Player& shown = players()[static_cast<std::size_t>(
            transfer_list.players[static_cast<std::size_t>(visible_entry(MarketList::transfer, c.top))])];
        EXPECT_TRUE(text_shown(snapshot("paged.png"), name_of(shown), 30, 110, newfont, 48));
        EXPECT_TRUE(log.has(std::string(text_of(shown.first_name)) + " " + std::string(text_of(shown.surname))))
            << "the card of the player shown";
    }
}

TEST_F(TransferScreensTest, AStoredScrollBeyondAShorterListComesBackToItsEnd) {
    struct Case {
        int entries;
        ListScroll stored;
        int32_t top;
    };
    // Thirty entries allow a top of at most 7, so a stored 12 comes back to 7, and since 12 + 20
    // is past the last entry the cursor goes to 0. Ten entries fit on one page, so the top becomes
    // 0. With 3 and 20 the cursor's entry is 23, which exists, and both numbers stay.
    for (const Case& c : {Case{30, {12, 20}, 7}, Case{10, {5, 9}, 0}, Case{30, {3, 20}, 3}}) {
        SCOPED_TRACE(c.entries);
        list_strangers(c.entries);
        transfer_list_scroll = c.stored;
        run_list(SCREEN_CODES.transfer_list, "wait 30\nkey esc\nwait 10\n");
        EXPECT_EQ(transfer_list_scroll.top, c.top);
        // A position that still fits is kept.
        EXPECT_EQ(transfer_list_scroll.cursor, c.stored.top + c.stored.cursor < c.entries ? c.stored.cursor : 0);
        EXPECT_EQ(desk_state().hotspot, 0);
    }
}

TEST_F(TransferScreensTest, HeadersAddAndRemoveBarColumns) {
    list_strangers(5);
    // The fields are the view, the first bar's position, the second bar's column and its position,
    // with -1 for no second bar. In these runs a position is the header's number plus two: header
    // 5 gives 7 and header 9 gives 11.
    list_view_state = {1, 1, -1, -1};  // the skills view
    // Leaving by Esc keeps the view, so each run in this test begins with the bars the run before
    // left. The runs cannot be reordered or taken out singly.
    run_list(SCREEN_CODES.transfer_list, "wait 30\n" + click_at(header_centre(5), 88) + "wait 20\nkey esc\n");
    EXPECT_EQ(list_view_state.view, 8);  // TH
    EXPECT_EQ(list_view_state.first_position, 7);
    run_list(SCREEN_CODES.transfer_list, "wait 30\n" + click_at(header_centre(9), 88) + "wait 20\nkey esc\n");
    EXPECT_EQ(list_view_state.view, 8);
    EXPECT_EQ(list_view_state.second_column, 7);  // FT beside it
    EXPECT_EQ(list_view_state.second_position, 11);
    run_list(SCREEN_CODES.transfer_list, "wait 30\n" + click_at(header_centre(5), 88) + "wait 20\nkey esc\n");
    // When the first bar is removed, the second moves up into its place: column 7 and position 11
    // become the first bar's, and the second bar's fields go back to -1.
    EXPECT_EQ(list_view_state.view, 7);  // TH again leaves FT alone
    EXPECT_EQ(list_view_state.first_position, 11);
    EXPECT_EQ(list_view_state.second_column, -1);
    // A right click turns the bar view back into the skills view; Exit resets the view.
    run_list(SCREEN_CODES.transfer_list, "wait 30\nmove 300 300\nclick right\nwait 20\nkey esc\n");
    EXPECT_EQ(list_view_state.view, 1);
    run_list(SCREEN_CODES.transfer_list, "wait 30\nkey x\nwait 30\n");
    EXPECT_EQ(list_view_state.view, 0);
}

TEST_F(TransferScreensTest, TheRowsReadOnAnEvenGroundOverTheOffice) {
    list_strangers(30);
    // The pointer is parked in the bottom right corner before the picture is taken, so that it
    // covers none of the text being measured.
    open_from_office("t", "wait 30\nmove 630 470\nwait 5\nsnapshot list.png\n");
    run_desk_until_end();
    const PalettePicture shot = snapshot("list.png");
    ASSERT_EQ(shot.pixels.size(), static_cast<std::size_t>(SCREEN_BYTES));
    // Every row but the cursor's: its name, its club and its value.
    select_font(&newfont);
    for (int row = 1; row < LIST_PAGE_ROWS; ++row) {
        SCOPED_TRACE(row);
        // Rows are 14 pixels apart from y 110, so row 1 is measured at 124.
        const int y = 110 + 14 * row;
        const Player& p =
            players()[static_cast<std::size_t>(transfer_list.players[visible_entry(MarketList::transfer, row)])];
        std::array<char, NUMBER_TEXT_SIZE> buffer{};
        const std::string value(format_number(
            buffer, transfer_list_values[static_cast<std::size_t>(visible_entry(MarketList::transfer, row))],
            NUMBER_GROUPED));
        // Name and club start at fixed places, while the value ends at x 600 and its start follows
        // from its width. text_width takes no font, so newfont has to be selected before this
        // line.
        const std::array<std::pair<std::string, int>, 3> texts{
            {{name_of(p), 30}, {listed_club_text(p), 220}, {value, 600 - text_width(value)}}};
        for (const auto& [text, x] : texts) {
            EXPECT_GE(text_contrast(shot, text, x, y, newfont), 80) << text;
            EXPECT_GE(text_ground_plainness(shot, text, x, y, newfont), 95) << text;
        }
    }
}

TEST_F(TransferScreensTest, PrintoutsListExactlyTheVisibleRowsOfTheView) {
    list_strangers(12);
    // Hide the first listed player by his keeping.
    const Player& hidden = players()[static_cast<std::size_t>(transfer_list.players[0])];
    // Sorting by surname gives the printout a known order, which the loop over the rows below
    // relies on.
    list_criteria.sort_key = SORT_SURNAME;
    // The upper limit is set one below his own keeping: with a keeping of 40 the limit is 39 and
    // he drops out, together with anyone else at 40 or more. The limit is held at 1 or above.
    list_criteria.skill_max(0) = static_cast<int16_t>(std::max(1, hidden.skill(SKILL_KEEPING) - 1));
    struct Case {
        const char* name;
        ListViewState view;
        const char* columns;
    };
    const std::vector<Case> cases = {
        {"club view", {0, 0, -1, -1}, " Name                     Age  Club                                    Value"},
        {"skills view", {1, 1, -1, -1}, " Name                     KP TA PS SH PC TH ST IN BC FIT PF            VALUE"},
        {"bar view", {8, 7, 7, 11}, " Name                     KP TA PS SH PC TH ST IN BC FIT PF            VALUE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The page is removed for each case, so a view that prints nothing cannot pass on the page
        // of the view before it.
        std::filesystem::remove(root_ / "printer.txt");
        list_view_state = c.view;
        TextLog log;
        run_list(SCREEN_CODES.transfer_list, "wait 30\nkey p\nwait 300\nkey esc\nwait 10\n");
        // Print showed its press: its text a pixel lower than on the raised button.
        EXPECT_TRUE(std::any_of(log.drawn.begin(), log.drawn.end(),
                                [](const TextLog::Drawn& d) { return d.text == "Print" && d.y == 58; }));
        const std::string out = printed(root_);
        std::array<char, 64> date{};
        const std::string title =
            " Transfer List on " + std::string(format_date_long(date, calendar.day, calendar.season));
        // rfind with a start of 0 matches at the beginning of the text only, so nothing may be
        // printed ahead of the title.
        ASSERT_EQ(out.rfind(title + "\n\n" + c.columns + "\n", 0), 0u) << out;
        ASSERT_GE(out.size(), 2u);
        EXPECT_EQ(out.substr(out.size() - 2), "\n\f");
        int rows = 0;
        std::string previous;
        // The screen has sorted transfer_list itself, so walking it by index gives the expected
        // order of the rows. Each shown name must be found later in the page than the shown name
        // before it, and a filtered one must not be found at all.
        for (int i = 0; i < transfer_list.count; ++i) {
            const Player& p = players()[static_cast<std::size_t>(transfer_list.players[static_cast<std::size_t>(i)])];
            const bool shown = p.skill(SKILL_KEEPING) <= list_criteria.skill_max(0);
            const std::string name = " " + name_of(p);
            const bool found = out.find(name) != std::string::npos;
            EXPECT_EQ(found, shown) << name;
            rows += shown;
            if (shown && !previous.empty()) {
                EXPECT_LT(out.find(previous), out.find(name));
            }
            if (shown) previous = name;
        }
        // These two bounds keep the loop from passing emptily: at least one player must be printed
        // and at least one must be hidden.
        EXPECT_GT(rows, 0);
        EXPECT_LT(rows, 12);
        // The title, the blank line under it and the column line make three line ends, each row
        // adds one, and the blank line before the form feed is the last. Eleven rows therefore
        // give 15.
        EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 3 + rows + 1);
        // One row in full: the first shown.
        const int first = visible_entry(MarketList::transfer, 0);
        const Player& p = players()[static_cast<std::size_t>(transfer_list.players[static_cast<std::size_t>(first)])];
        char want[200];
        std::array<char, NUMBER_TEXT_SIZE> money{};
        const std::string value(
            format_number(money, transfer_list_values[static_cast<std::size_t>(first)], NUMBER_GROUPED));
        // The club view has its own row layout; the skills view and the bar view print the same
        // columns, so one format serves both.
        if (c.view.view == 0)
            std::snprintf(want, sizeof want, " %-20s     %2d   %-20s         %16s\n", name_of(p).c_str(), p.age,
                          std::string(text_of(clubs[static_cast<std::size_t>(p.club_index())].name)).c_str(),
                          value.c_str());
        else
            std::snprintf(want, sizeof want, " %-20s     %2d %2d %2d %2d %2d %2d %2d %2d %2d %3d %2d %16s\n",
                          name_of(p).c_str(), p.skill(SKILL_KEEPING), p.skill(SKILL_TACKLING), p.skill(SKILL_PASSING),
                          p.skill(SKILL_SHOOTING), p.skill(SKILL_PACE), p.skill(SKILL_THROWING), p.skill(SKILL_STAMINA),
                          p.skill(SKILL_INSPIRATION), p.skill(SKILL_BALL_CONTROL), p.skill(SKILL_FITNESS),
                          p.performance[STAT_TOTAL], value.c_str());
        // The row is looked for together with the column line above it, which proves that it is
        // the first one printed and not merely somewhere on the page.
        EXPECT_NE(out.find(std::string(c.columns) + "\n" + want), std::string::npos) << out;
    }
}

TEST_F(TransferScreensTest, MenuRoutesAndTheFriendliesDeadline) {
    const ScreenCodes& c = SCREEN_CODES;
    struct Case {
        const char* key;
        int32_t day;
        int32_t hotspot;
        int32_t follow_up;
    };
    // A follow-up of -1 means the key leaves the field as it was set before the menu. Day 18 is
    // the last on which a friendly can be arranged; the check after the loop uses day 19.
    const std::vector<Case> cases = {
        {"l", 5, c.loan_list, -1},
        {"a", 5, c.select_club, c.select_player()},
        {"f", 18, c.select_club, c.arrange_friendly},
        {"v", 5, c.fax_messages, -1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.key);
        calendar.day = k.day;
        // Cleared for each case, as the follow-up stored by the case before would otherwise still
        // stand there.
        desk_state().follow_up_hotspot = -1;
        desk_state().room = ROOM_OFFICE;
        add_script(std::string("wait 30\nkey ") + k.key + "\nwait 30\n");
        transfer_menu();
        EXPECT_EQ(desk_state().hotspot, k.hotspot);
        EXPECT_EQ(desk_state().follow_up_hotspot, k.follow_up);
    }
    // The log starts after the loop, so it holds the text of the refusal alone. Enter in the
    // script below answers the message, and the hot spot then stays 0 because no route was taken.
    TextLog log;
    calendar.day = 19;
    add_script("wait 30\nkey f\nwait 50\nkey enter\nwait 30\n");
    transfer_menu();
    EXPECT_EQ(desk_state().hotspot, 0);
    EXPECT_TRUE(log.has("friendlies can only be arranged")) << log.all();
    EXPECT_TRUE(log.has("before the start of the season"));
}

TEST_F(TransferScreensTest, ApproachLeadsToTheNegotiationsButNotForOwnPlayers) {
    const ScreenCodes& c = SCREEN_CODES;
    list_strangers(3);
    // Taken before the screen runs, since the screen sorts the list and entry 0 may then be
    // another player. The player on top is therefore read again after the run.
    const int32_t first = transfer_list.players[0];
    list_criteria.sort_key = SORT_SURNAME;
    run_list(c.transfer_list, "wait 30\nkey a\nwait 30\n");
    const int32_t top = transfer_list.players[static_cast<std::size_t>(visible_entry(MarketList::transfer, 0))];
    EXPECT_EQ(desk_state().approach_player, top);
    EXPECT_EQ(desk_state().hotspot, c.transfer_negotiation());
    EXPECT_EQ(desk_state().follow_up_hotspot, c.transfer_list);

    // The loan list: a player on loan from the manager's own club is refused.
    Player& lent = players()[static_cast<std::size_t>(first)];
    // loan_owner holds the club's index itself, unlike a player's club field, which is one higher.
    // A value of -1 means he is not on loan.
    lent.loan_owner = static_cast<int16_t>(current_slot().club);
    loan_list.count = 1;
    loan_list.players[0] = first;
    TextLog log;
    // Reset because the approach above left the transfer list here; the check below must show that
    // a refusal writes nothing.
    desk_state().follow_up_hotspot = -1;
    run_list(c.loan_list, "wait 30\nkey a\nwait 50\nkey enter\nwait 30\n");
    EXPECT_EQ(desk_state().hotspot, 0);
    EXPECT_EQ(desk_state().follow_up_hotspot, -1);
    EXPECT_TRUE(log.has("You Cannot Buy Players")) << log.all();
    lent.loan_owner = -1;
    run_list(c.loan_list, "wait 30\nkey a\nwait 30\n");
    EXPECT_EQ(desk_state().hotspot, c.loan_in_negotiation);
    EXPECT_EQ(desk_state().follow_up_hotspot, c.loan_list);
}

// --- The criteria screen ---

// Places on the criteria screen: the sort buttons, the switches, the range
// row's arrows and boxes, and each skill row's.
std::string sort_button(int key) { return click_at(220, 107 + 25 * key + 8); }
// Skill rows are 18 pixels apart from y 203, and clicks land 5 pixels lower: row 9 is clicked at
// 203 + 162 + 5 = 370.
constexpr int RANGE_Y = 175, SKILL_Y = 203, SKILL_STEP = 18;
std::string range_part(int x) { return click_at(x, RANGE_Y + 5); }
constexpr int RANGE_MIN_DOWN = 311, RANGE_MIN_UP = 392, RANGE_MAX_DOWN = 429, RANGE_MAX_UP = 510;
constexpr int SKILL_MIN_BOX = 416, SKILL_MAX_BOX = 481, SKILL_MIN_UP = 437;
std::string skill_part(int k, int x) { return click_at(x, SKILL_Y + SKILL_STEP * k + 5); }
// Backspaces over the number a box starts with.
std::string rubout(int digits) {
    // Extra backspaces do no harm, so a caller may send more than the box has digits.
    std::string s;
    for (int k = 0; k < digits; ++k) s += "key backspace\n";
    return s;
}

// Calls the criteria screen without the desk, so the list named as the follow-up is not opened;
// the tests see the return to it in the hot spot alone.
class CriteriaScreenTest : public TransferScreensTest {
protected:
    // Runs the criteria screen for the list `follow_up` names, as its Filter
    // button leaves it; Esc ends it unless the script does.
    void run_criteria(int32_t follow_up, const std::string& script, bool script_leaves = false) {
        desk_state().room = ROOM_OFFICE;
        desk_state().hotspot = SCREEN_CODES.sort_filter;
        desk_state().follow_up_hotspot = follow_up;
        // When the script leaves by itself, the closing Esc is left out, because it would stay
        // queued after the screen has ended.
        add_script("wait 30\n" + script + (script_leaves ? "" : "wait 20\nkey esc\nwait 20\n"));
        sort_filter_criteria_screen();
    }
};

TEST_F(CriteriaScreenTest, RangeArrowsKeepTheEndsApart) {
    const ScreenCodes& c = SCREEN_CODES;
    struct Case {
        const char* name;
        int32_t list;
        int x;
        int32_t low, high, step;
        int32_t want_low, want_high;
    };
    // The ends stay 10,000 apart for values and 10 for wages. A minimum of 5,000,000 raised by
    // 100,000 would pass the maximum of 5,050,000, so it stops at 5,040,000; a wage minimum of
    // 1,000 raised by 1,000 stops at 1,490 below 1,500. An increase past the top, as 999,950,000
    // plus 100,000, ends at 999,999,999.
    const std::vector<Case> cases = {
        {"minimum up gives way below the maximum", c.transfer_list, RANGE_MIN_UP, 5'000'000, 5'050'000, 100'000,
         5'040'000, 5'050'000},
        {"maximum down stays above the minimum", c.transfer_list, RANGE_MAX_DOWN, 5'000'000, 5'050'000, 100'000,
         5'000'000, 5'010'000},
        {"a decrease stops at 0", c.transfer_list, RANGE_MIN_DOWN, 50'000, 5'050'000, 100'000, 0, 5'050'000},
        {"an increase stops at the limit", c.transfer_list, RANGE_MAX_UP, 0, 999'950'000, 100'000, 0, 999'999'999},
        {"the loan list's wages keep 10 apart", c.loan_list, RANGE_MIN_UP, 1'000, 1'500, 1'000, 1'490, 1'500},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Each case starts from the defaults, and the copy taken next holds the other list's range
        // for the comparison after the run.
        reset_list_criteria();
        const ListCriteria before = list_criteria;
        const bool transfer = k.list == c.transfer_list;
        (transfer ? list_criteria.value_min : list_criteria.wage_min) = k.low;
        (transfer ? list_criteria.value_max : list_criteria.wage_max) = k.high;
        (transfer ? list_criteria.value_step : list_criteria.wage_step) = k.step;
        run_criteria(k.list, range_part(k.x));
        EXPECT_EQ(transfer ? list_criteria.value_min : list_criteria.wage_min, k.want_low);
        EXPECT_EQ(transfer ? list_criteria.value_max : list_criteria.wage_max, k.want_high);
        // The other list's range is not touched; leaving returns to the list.
        EXPECT_EQ(transfer ? list_criteria.wage_max : list_criteria.value_max,
                  transfer ? before.wage_max : before.value_max);
        EXPECT_EQ(desk_state().hotspot, k.list);
    }
}

TEST_F(CriteriaScreenTest, TypedSkillBoundsAreCorrectedWhenShown) {
    TextLog log;
    // A keeping minimum of 99 shows as 98 with the maximum at 99; a fitness
    // maximum of 150 becomes 100; a skill arrow moves its bound by one.
    run_criteria(SCREEN_CODES.transfer_list, skill_part(0, SKILL_MIN_BOX) + "wait 20\ntype 99\nkey enter\nwait 30\n" +
                                                 skill_part(9, SKILL_MAX_BOX) + "wait 20\n" + rubout(3) +
                                                 "type 150\nkey enter\nwait 30\n" + skill_part(3, SKILL_MIN_UP) +
                                                 "wait 30\n");
    // The minimum must stay at least one below its maximum, so 99 typed against a maximum of 99 is
    // stored as 98. Skill 9 has a higher ceiling than skill 0: its maximum comes down to 100, not
    // 99.
    EXPECT_EQ(list_criteria.skill_min(0), 98);
    EXPECT_EQ(list_criteria.skill_max(0), 99);
    EXPECT_EQ(list_criteria.skill_max(9), 100);
    EXPECT_EQ(list_criteria.skill_min(3), 1);
    // The corrected number must also be drawn, not just stored, so that the box agrees with the
    // filter in force.
    EXPECT_TRUE(log.has_exact("98")) << log.all();
}

TEST_F(CriteriaScreenTest, AClickOnAnotherButtonEndsTheTypingAndActsAtOnce) {
    const ScreenCodes& c = SCREEN_CODES;
    // Typing ended by a sort button: the number is kept and the key is chosen.
    run_criteria(c.transfer_list, skill_part(1, SKILL_MIN_BOX) + "wait 20\ntype 40\nwait 20\n" +
                                      sort_button(SORT_SURNAME) + "wait 30\n");
    // Both effects of the one click are checked: the typed number is stored and the button under
    // the pointer acts, with no second click needed.
    EXPECT_EQ(list_criteria.skill_min(1), 40);
    EXPECT_EQ(list_criteria.sort_key, SORT_SURNAME);
    // Ended by another box: that box is typed into straight away.
    run_criteria(c.transfer_list, skill_part(2, SKILL_MIN_BOX) + "wait 20\ntype 30\nwait 20\n" +
                                      skill_part(2, SKILL_MAX_BOX) + "wait 20\n" + rubout(2) +
                                      "type 60\nkey enter\nwait 30\n");
    EXPECT_EQ(list_criteria.skill_min(2), 30);
    EXPECT_EQ(list_criteria.skill_max(2), 60);
    // Ended by a switch, and by Ok, which leaves at once.
    run_criteria(c.loan_list,
                 range_part(455) + "wait 20\n" + rubout(5) + "type 5000\nwait 20\n" + click_at(385, 137) + "wait 30\n" +
                     range_part(350) + "wait 20\ntype 20\nwait 20\n" + click_at(400, 445) + "wait 30\n",
                 true);
    // The script typed 5000, clicked a position switch, typed 20 and clicked Ok, so these four
    // checks follow its steps. The last shows that the click on Ok ended the typing and the screen
    // together.
    EXPECT_EQ(list_criteria.wage_max, 5'000);
    EXPECT_EQ(list_criteria.positions[0], 0);
    EXPECT_EQ(list_criteria.wage_min, 20);
    EXPECT_EQ(desk_state().hotspot, c.loan_list);
    // Esc while typing keeps the old number.
    run_criteria(c.transfer_list, skill_part(4, SKILL_MIN_BOX) + "wait 20\ntype 77\nkey esc\nwait 30\n");
    // The script's own Esc ends just the typing; the one run_criteria adds then leaves the screen.
    EXPECT_EQ(list_criteria.skill_min(4), 0);
}

TEST_F(CriteriaScreenTest, ButtonsSetWhatTheyNameAndResetRestoresTheDefaults) {
    reset_list_criteria();
    const ListCriteria defaults = list_criteria;
    // Age, the Domestic and European switches, the attackers' switch twice.
    run_criteria(SCREEN_CODES.transfer_list, sort_button(SORT_AGE) + "wait 20\n" + click_at(400, 113) + "wait 20\n" +
                                                 click_at(470, 113) + "wait 20\n" + click_at(490, 137) + "wait 20\n" +
                                                 click_at(490, 137) + "wait 20\n");
    EXPECT_EQ(list_criteria.sort_key, SORT_AGE);
    EXPECT_EQ(list_criteria.domestic, 0);
    EXPECT_EQ(list_criteria.european, 0);
    // Two clicks bring the switch back to 1, which shows that it toggles.
    EXPECT_EQ(list_criteria.positions[3], 1);
    // These two are changed directly so that Reset has a range and a skill bound to restore
    // besides the buttons pressed above.
    list_criteria.value_min = 123'000;
    list_criteria.skill_max(5) = 12;
    // Reset gives the fixed defaults, whatever the prices have risen to.
    price_level = 321'000;
    run_criteria(SCREEN_CODES.transfer_list, click_at(240, 445) + "wait 30\n");
    // Comparing the whole record covers fields the test does not name. The literal values below
    // are still needed, since two equal records could both hold wrong defaults.
    EXPECT_EQ(std::memcmp(&list_criteria, &defaults, sizeof defaults), 0);
    EXPECT_EQ(list_criteria.value_max, 10'000'000);
    EXPECT_EQ(list_criteria.value_step, 100'000);
    EXPECT_EQ(list_criteria.wage_max, 10'000);
    EXPECT_EQ(list_criteria.wage_step, 1'000);
}

TEST_F(CriteriaScreenTest, FilterFromTheListAndBackSortedByTheNewKey) {
    list_strangers(12);
    list_criteria.sort_key = SORT_VALUE;
    desk_state().room = ROOM_OFFICE;
    desk_state().hotspot = SCREEN_CODES.transfer_list;
    // O opens the criteria screen, the sort button sets the key and Ok goes back to the list; the
    // final Esc leaves the list and lets the desk run end.
    add_script("wait 30\nkey o\nwait 50\n" + sort_button(SORT_SURNAME) + "wait 30\n" + click_at(400, 445) +
               "wait 50\nkey esc\nwait 30\n");
    run_desk_until_end();
    std::vector<std::string_view> handlers;
    // Passes that ran no handler are left out, so the indexes below count screens and not turns of
    // the desk.
    for (const DeskPass& p : desk_pass_log())
        if (!p.handler.empty()) handlers.push_back(p.handler);
    ASSERT_GE(handlers.size(), 3u);
    EXPECT_EQ(handlers[0], "transfer_list_screen");
    EXPECT_EQ(handlers[1], "sort_filter_criteria_screen");
    EXPECT_EQ(handlers[2], "transfer_list_screen");
    // Comparing neighbours is enough to prove the whole order, and equal surnames may stand either
    // way round. The list itself is read, as the screen sorts it in place.
    for (int i = 0; i + 1 < transfer_list.count; ++i) {
        const Player& a = players()[static_cast<std::size_t>(transfer_list.players[static_cast<std::size_t>(i)])];
        const Player& b = players()[static_cast<std::size_t>(transfer_list.players[static_cast<std::size_t>(i + 1)])];
        EXPECT_LE(std::string(text_of(a.surname)), std::string(text_of(b.surname)));
    }
}

TEST_F(CriteriaScreenTest, TheNavigationBarWorksWhileABoxIsTyped) {
    struct Case {
        const char* name;
        std::string leave;  // while "40" stands in the skill box
        int32_t room, hotspot;
    };
    const Case cases[] = {
        {"Alt+F3 opens the manager's office", "down lalt\nwait 5\nkey f3\nwait 30\nup lalt\n", ROOM_OFFICE, 0},
        {"the Changing Room icon is clicked", click_at(nav_icon_x(14) + 12, 30), ROOM_BENCH, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Without this the second case would find the 40 stored by the first and pass even if its
        // own typing were lost.
        reset_list_criteria();
        list_strangers(4);
        desk_state().room = ROOM_OFFICE;
        desk_state().hotspot = SCREEN_CODES.transfer_list;
        // The search below takes the first criteria pass in the log, which must be this case's
        // own.
        clear_desk_pass_log();
        add_script("wait 30\nkey o\nwait 50\n" + skill_part(1, SKILL_MIN_BOX) + "wait 20\n" + rubout(3) +
                   "type 40\nwait 20\n" + k.leave + "wait 100\nkey esc\nwait 50\n");
        run_desk_until_end();
        const std::span<const DeskPass> log = desk_pass_log();
        const auto criteria = std::find_if(
            log.begin(), log.end(), [](const DeskPass& p) { return p.handler == "sort_filter_criteria_screen"; });
        ASSERT_TRUE(criteria != log.end());
        // The pass after the criteria screen records where it sent the desk. It must exist before
        // criteria[1] is read, or the read would go past the end of the log.
        ASSERT_TRUE(criteria + 1 != log.end()) << "the criteria screen never gave the desk back";
        EXPECT_EQ(criteria[1].room, k.room);
        EXPECT_EQ(criteria[1].hotspot, k.hotspot);
        // The box ended as with Enter: what was typed is kept.
        EXPECT_EQ(list_criteria.skill_min(1), 40);
    }
}

TEST_F(TransferScreensTest, AltF9OpensTheTransferListFromAnyRoom) {
    list_strangers(4);
    desk_state().room = ROOM_MAIN;
    desk_state().hotspot = 0;
    add_script("wait 200\ndown lalt\nwait 5\nkey f9\nwait 30\nup lalt\nwait 200\nkey esc\nwait 100\n");
    run_desk_until_end();
    bool listed = false;
    // Room, hot spot and handler have to match in one and the same pass. The game starts in the
    // main room, so this also proves that the shortcut changed the room.
    for (const DeskPass& p : desk_pass_log())
        listed = listed || (p.room == ROOM_OFFICE && p.hotspot == SCREEN_CODES.transfer_list &&
                            p.handler == "transfer_list_screen");
    EXPECT_TRUE(listed);
    // The count of visible entries shows that the list was really built on arrival, with none of
    // the four filtered out.
    EXPECT_EQ(transfer_list_visible, 4);
}

}  // namespace
}  // namespace vlm2::test
