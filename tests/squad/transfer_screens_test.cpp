// The transfer menu and the transfer and loan list screen on the headless
// host over a new game, reached from the office as a player reaches them:
// the menu's routes, scrolling, the stored scroll position, the header bars,
// Approach, and the printouts of each view.
#include "squad/transfer_screens.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/fixed_text.h"
#include "season/calendar.h"
#include "season/club_records.h"
#include "season/manager_slot.h"
#include "shell/dos/input.h"
#include "shell/number_text.h"
#include "shell/ui/desk.h"
#include "shell/ui/screen_codes.h"
#include "squad/office.h"
#include "squad/squad_fixture.h"
#include "support/text_log.h"

namespace vlm2::test {
namespace {

class TransferScreensTest : public SquadScreenTest {
protected:
    void SetUp() override {
        start_game(1);
        std::filesystem::remove(root_ / "printer.txt");
    }
    void TearDown() override {
        reset_market_lists();
        SquadScreenTest::TearDown();
    }
    // The first `n` players of other clubs, in order, as the transfer list.
    void list_strangers(int n) {
        transfer_list.count = 0;
        for (std::size_t i = FIRST_REAL_PLAYER; i < players().size() && transfer_list.count < n; ++i) {
            const Player& p = players()[i];
            if (p.club <= 0 || p.club_index() == current_slot().club) continue;
            transfer_list.players[static_cast<std::size_t>(transfer_list.count)] = static_cast<int32_t>(i);
            transfer_list.weeks[static_cast<std::size_t>(transfer_list.count++)] = 1;
        }
        ASSERT_EQ(transfer_list.count, n);
    }
    // From the office: its hot spot 1, then a menu key.
    void open_from_office(const std::string& key, const std::string& then) {
        desk_state().room = ROOM_OFFICE;
        desk_state().hotspot = 0;
        add_script("wait 200\n" + click_at(80, 320) + "wait 100\nkey " + key + "\nwait 100\n" + then +
                   "wait 50\nkey esc\nwait 100\n");
    }
    static std::string printed(const std::filesystem::path& dir) {
        std::ifstream in(dir / "printer.txt", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static std::string name_of(const Player& p) {
        return (std::string(text_of(p.surname)) + ", " + std::string(text_of(p.first_name))).substr(0, 20);
    }
    // Runs one list screen by itself, as the desk would.
    void run_list(int32_t hotspot, const std::string& script) {
        desk_state().room = ROOM_OFFICE;
        desk_state().hotspot = hotspot;
        add_script(script);
        transfer_list_screen();
    }
    static int header_centre(int k) { return 201 + 24 * k + 10; }
};

TEST_F(TransferScreensTest, DownScrollsThirtyEntriesUntilTheTopIsSeven) {
    list_strangers(30);
    std::string downs;
    for (int k = 0; k < 35; ++k) downs += "key down\nwait 40\n";
    open_from_office("t", downs);
    run_desk_loop();
    EXPECT_EQ(transfer_list_scroll.top, 7);
    EXPECT_EQ(transfer_list_scroll.cursor, 22);
    EXPECT_EQ(transfer_list_visible, 30);
}

TEST_F(TransferScreensTest, AStoredScrollBeyondAShorterListComesBackToItsEnd) {
    struct Case {
        int entries;
        ListScroll stored;
        int32_t top;
    };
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
    list_view_state = {1, 1, -1, -1};  // the skills view
    run_list(SCREEN_CODES.transfer_list, "wait 30\n" + click_at(header_centre(5), 88) + "wait 20\nkey esc\n");
    EXPECT_EQ(list_view_state.view, 8);  // TH
    EXPECT_EQ(list_view_state.first_position, 7);
    run_list(SCREEN_CODES.transfer_list, "wait 30\n" + click_at(header_centre(9), 88) + "wait 20\nkey esc\n");
    EXPECT_EQ(list_view_state.view, 8);
    EXPECT_EQ(list_view_state.second_column, 7);  // FT beside it
    EXPECT_EQ(list_view_state.second_position, 11);
    run_list(SCREEN_CODES.transfer_list, "wait 30\n" + click_at(header_centre(5), 88) + "wait 20\nkey esc\n");
    EXPECT_EQ(list_view_state.view, 7);  // TH again leaves FT alone
    EXPECT_EQ(list_view_state.first_position, 11);
    EXPECT_EQ(list_view_state.second_column, -1);
    // A right click turns the bar view back into the skills view; Exit resets the view.
    run_list(SCREEN_CODES.transfer_list, "wait 30\nmove 300 300\nclick right\nwait 20\nkey esc\n");
    EXPECT_EQ(list_view_state.view, 1);
    run_list(SCREEN_CODES.transfer_list, "wait 30\nkey x\nwait 30\n");
    EXPECT_EQ(list_view_state.view, 0);
}

TEST_F(TransferScreensTest, PrintoutsListExactlyTheVisibleRowsOfTheView) {
    list_strangers(12);
    // Hide the first listed player by his keeping.
    const Player& hidden = players()[static_cast<std::size_t>(transfer_list.players[0])];
    list_criteria.sort_key = SORT_SURNAME;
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
        std::filesystem::remove(root_ / "printer.txt");
        list_view_state = c.view;
        run_list(SCREEN_CODES.transfer_list, "wait 30\nkey p\nwait 300\nkey esc\nwait 10\n");
        const std::string out = printed(root_);
        std::array<char, 64> date{};
        const std::string title =
            " Transfer List on " + std::string(format_date_long(date, calendar.day, calendar.season));
        ASSERT_EQ(out.rfind(title + "\n\n" + c.columns + "\n", 0), 0u) << out;
        ASSERT_GE(out.size(), 2u);
        EXPECT_EQ(out.substr(out.size() - 2), "\n\f");
        int rows = 0;
        std::string previous;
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
        EXPECT_GT(rows, 0);
        EXPECT_LT(rows, 12);
        EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 3 + rows + 1);
        // One row in full: the first shown.
        const int first = visible_entry(MarketList::transfer, 0);
        const Player& p = players()[static_cast<std::size_t>(transfer_list.players[static_cast<std::size_t>(first)])];
        char want[200];
        std::array<char, NUMBER_TEXT_SIZE> money{};
        const std::string value(
            format_number(money, transfer_list_values[static_cast<std::size_t>(first)], NUMBER_GROUPED));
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
    const std::vector<Case> cases = {
        {"l", 5, c.loan_list, -1},
        {"a", 5, c.select_club, c.select_club + 1},
        {"f", 18, c.select_club, c.arrange_friendly},
        {"v", 5, c.fax_messages, -1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.key);
        calendar.day = k.day;
        desk_state().follow_up_hotspot = -1;
        desk_state().room = ROOM_OFFICE;
        add_script(std::string("wait 30\nkey ") + k.key + "\nwait 30\n");
        transfer_menu();
        EXPECT_EQ(desk_state().hotspot, k.hotspot);
        EXPECT_EQ(desk_state().follow_up_hotspot, k.follow_up);
    }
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
    const int32_t first = transfer_list.players[0];
    list_criteria.sort_key = SORT_SURNAME;
    run_list(c.transfer_list, "wait 30\nkey a\nwait 30\n");
    const int32_t top = transfer_list.players[static_cast<std::size_t>(visible_entry(MarketList::transfer, 0))];
    EXPECT_EQ(desk_state().approach_player, top);
    EXPECT_EQ(desk_state().hotspot, c.select_club + 2);
    EXPECT_EQ(desk_state().follow_up_hotspot, c.transfer_list);

    // The loan list: a player on loan from the manager's own club is refused.
    Player& lent = players()[static_cast<std::size_t>(first)];
    lent.loan_owner = static_cast<int16_t>(current_slot().club);
    loan_list.count = 1;
    loan_list.players[0] = first;
    TextLog log;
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

}  // namespace
}  // namespace vlm2::test
