// Team Selection as a manager uses it: reached from the desk through the
// changing room, players swapped by dragging their labels, columns shown as
// numbers or bars, sorting, the printed list; and its rules by themselves:
// the line categories, the number column, the sort and the list's lines.
#include "squad/team_selection.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "common/fixed_text.h"
#include "records/club_records.h"
#include "records/manager_slot.h"
#include "shell/dos/screen.h"
#include "shell/toolkit/screen_codes.h"
#include "squad/in_match_fixture.h"
#include "squad/squad_fixture.h"

namespace vlm2::test {
namespace {

const ScreenCodes& C = SCREEN_CODES;

// The x of a value column's centre, by column 1..12.
int column_x(int k) { return 199 + 24 * (k - 1); }
// The y of a row of the table, inside it.
int row_y(int row) { return 124 + 11 * row + 4; }

// Desk -> changing room -> Team Selection, as a player gets there.
std::string to_team_selection() {
    return "wait 200\ndown lctrl\nwait 5\nkey f2\nwait 30\nup lctrl\nwait 200\n" + click_at(230, 140) + "wait 200\n";
}

using TeamSelectionTest = InMatchSquadTest;

// The cursor moved by picking rows 4 and then 1, pictured; then the same
// state drawn in full (a heading clicked on and off), pictured.
std::string pick_rows_then_redraw() {
    return click_at(100, row_y(4)) + "wait 30\n" + click_at(100, row_y(1)) + "wait 30\nmove 630 470\nwait 5\n" +
           "snapshot picked.png\n" + click_at(column_x(2), 110) + "wait 30\n" + click_at(column_x(2), 110) +
           "wait 30\nmove 630 470\nwait 5\nsnapshot full.png\n";
}

// The pixels of the table from its first row to the bottom of its ground.
std::vector<uint8_t> table_pixels(const PalettePicture& shot) {
    std::vector<uint8_t> out;
    if (shot.pixels.size() != static_cast<std::size_t>(SCREEN_BYTES)) return out;
    for (int y = 122; y <= 436; ++y)
        for (int x = 22; x <= 476; ++x) out.push_back(shot.pixels[static_cast<std::size_t>(y * SCREEN_W + x)]);
    return out;
}

// How many pixels of two pictures of the table differ.
int pixels_apart(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    if (a.size() != b.size() || a.empty()) return -1;
    int n = 0;
    for (std::size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
    return n;
}

TEST_F(TeamSelectionTest, PickedRowsKeepTheTablesGroundBeforeAMatch) {
    start_game(1);
    add_script(to_team_selection() + pick_rows_then_redraw() + "key x\nwait 100\n");
    run_desk_until_end();
    const std::vector<uint8_t> picked = table_pixels(snapshot("picked.png"));
    ASSERT_FALSE(picked.empty());
    EXPECT_EQ(pixels_apart(picked, table_pixels(snapshot("full.png"))), 0);
}

TEST_F(TeamSelectionTest, PickedRowsKeepTheTablesGroundOnTheBench) {
    open_bench();
    // The match's picture behind the screen: bands of two greens.
    for (int y = 0; y < SCREEN_H; ++y)
        std::fill_n(picture_buffer() + y * SCREEN_W, SCREEN_W, static_cast<uint8_t>((y / 20) % 2 ? 60 : 62));
    add_script("wait 100\n" + pick_rows_then_redraw() + "key esc\nwait 50\n");
    ends_run([] { team_selection_screen(); });
    const std::vector<uint8_t> picked = table_pixels(snapshot("picked.png"));
    ASSERT_FALSE(picked.empty());
    EXPECT_EQ(pixels_apart(picked, table_pixels(snapshot("full.png"))), 0);
}

TEST_F(TeamSelectionTest, ColumnBarsRunDownTheTable) {
    start_game(1);
    add_script(to_team_selection() + "move 630 470\nwait 5\nsnapshot table.png\nkey x\nwait 100\n");
    run_desk_until_end();
    const PalettePicture shot = snapshot("table.png");
    ASSERT_EQ(shot.pixels.size(), static_cast<std::size_t>(SCREEN_BYTES));
    auto at = [&](int x, int y) { return static_cast<int>(shot.pixels[static_cast<std::size_t>(y * SCREEN_W + x)]); };
    // Each bar's edges, as its heading shows them, go on between the rows and below the last.
    for (int k = 1; k <= 11; ++k) {
        const int x1 = 189 + 24 * (k - 1), x2 = x1 + 20;
        // The rule left of the values covers the first bar's outline.
        for (int x : {k == 1 ? x1 + 1 : x1, x1 + 1, x2 - 1, x2})
            for (int y : {row_y(5) + 5, row_y(20) + 5, 435})
                EXPECT_EQ(at(x, y), at(x, 112)) << "column " << k << " x " << x << " y " << y;
    }
}

TEST_F(TeamSelectionTest, SwapPositionCarriesEverySlotFieldAndARightPressCancels) {
    start_game(1);
    ASSERT_GE(own_club().squad_size, 16);
    ManagerSlot& slot = current_slot();
    const int16_t p3 = own_club().squad[3], p15 = own_club().squad[15];
    slot.asking_prices[3] = 111'000;
    slot.asking_prices[15] = 222'000;
    slot.trainee_assignment[3] = 4;
    slot.trainee_assignment[15] = 7;
    slot.contract_offers[3] = 1;
    slot.contract_offers[15] = 2;

    std::string s = to_team_selection();
    // Right press on row 3 picks up his label; a right press during the drag cancels it.
    s += "move 100 " + std::to_string(row_y(3)) + "\nclick right\nwait 20\nmove 100 " + std::to_string(row_y(9)) +
         "\nwait 20\nclick right\nwait 50\n";
    // Then the real one: dropped on row 15.
    s += "move 100 " + std::to_string(row_y(3)) + "\nclick right\nwait 20\nmove 100 " + std::to_string(row_y(15)) +
         "\nwait 20\nclick left\nwait 50\nsnapshot swapped.png\nkey x\nwait 100\n";
    add_script(s);
    run_desk_until_end();

    EXPECT_EQ(own_club().squad[3], p15);
    EXPECT_EQ(own_club().squad[15], p3);
    EXPECT_EQ(slot.asking_prices[3], 222'000);
    EXPECT_EQ(slot.asking_prices[15], 111'000);
    EXPECT_EQ(slot.trainee_assignment[3], 7);
    EXPECT_EQ(slot.trainee_assignment[15], 4);
    EXPECT_EQ(slot.contract_offers[3], 2);
    EXPECT_EQ(slot.contract_offers[15], 1);
    // Only one swap happened: the cancelled drag left row 9 alone.
    EXPECT_NE(own_club().squad[9], p3);

    const std::span<const DeskPass> log = desk_pass_log();
    bool reached = false;
    for (const DeskPass& p : log)
        reached =
            reached || (p.room == ROOM_BENCH && p.hotspot == C.team_selection && p.handler == "team_selection_screen");
    EXPECT_TRUE(reached);
}

// A mouse's drag: a press on one row's name, moves with the button held, a
// release on the other row.
std::string held_drag(int from, int to) {
    std::string s = "move 100 " + std::to_string(row_y(from)) + "\npress left\nwait 20\n";
    for (int r = from + 1; r <= to; ++r) s += "move 100 " + std::to_string(row_y(r)) + "\nwait 3\n";
    return s + "wait 10\nrelease left\nwait 30\n";
}

TEST_F(TeamSelectionTest, ANameLabelDraggedOntoAnotherRowSwapsTheTwo) {
    start_game(1);
    const int16_t p2 = own_club().squad[2], p9 = own_club().squad[9], p4 = own_club().squad[4];
    // A press let go on its own row only picks the row.
    add_script(to_team_selection() + "move 100 " + std::to_string(row_y(4)) + "\npress left\nwait 20\nrelease left\n" +
               "wait 20\n" + held_drag(2, 9) + "key x\nwait 100\n");
    run_desk_until_end();
    EXPECT_EQ(own_club().squad[2], p9);
    EXPECT_EQ(own_club().squad[9], p2);
    EXPECT_EQ(own_club().squad[4], p4);
}

TEST_F(TeamSelectionTest, OneColumnDrawsBarsOfItsValue) {
    start_game(1);
    // Every passing value 100 on the first row, 50 on the second.
    at_slot(0).set_skill(SKILL_PASSING, 100);
    at_slot(1).set_skill(SKILL_PASSING, 50);
    std::string s = to_team_selection();
    // A click in the PS column of a row selects the column.
    s += click_at(column_x(3), row_y(5)) + "wait 50\nsnapshot bars.png\nkey esc\nwait 100\n";
    add_script(s);
    run_desk_until_end();
    EXPECT_EQ(skill_bar_selection().first_code, 0) << "Esc resets the selection";

    const PalettePicture shot = snapshot("bars.png");
    ASSERT_EQ(shot.pixels.size(), static_cast<std::size_t>(SCREEN_BYTES));
    // The frame of the first row's bar runs from x 192 to 197 + 277 on its top line.
    auto at = [&](int x, int y) { return shot.pixels[static_cast<std::size_t>(y * SCREEN_W + x)]; };
    const int y0 = 124;
    EXPECT_EQ(at(192, y0), 79);
    EXPECT_EQ(at(197 + 277 - 1, y0), 79);
    // The bar of the half value ends about half way.
    const int y1 = 124 + 11;
    const Formation& f = current_slot().formation;
    const LineColour& lc = LINE_COLOURS[static_cast<std::size_t>(line_category(1, f.defenders, f.midfielders))];
    EXPECT_EQ(at(194 + 138 / 2, y1 + 4), lc.fill);
    EXPECT_NE(at(194 + 200, y1 + 4), lc.fill);
}

std::string printed(const std::filesystem::path& dir) {
    std::ifstream in(dir / "printer.txt", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(TeamSelectionTest, PrintWritesTheListInSquadOrderEvenWhileSorted) {
    start_game(1);
    std::filesystem::remove(root_ / "printer.txt");
    // Sorted by passing first: the printout keeps the squad's order.
    std::string s =
        to_team_selection() + "key t\nwait 30\n" + click_at(column_x(3), 104) + "wait 30\nkey p\nwait 300\n";
    add_script(s + "key x\nwait 100\n");
    run_desk_until_end();
    std::string want;
    for (const std::string& line : team_list_lines(current_slot().club)) want += line + "\n";
    want += "\n\f";
    EXPECT_EQ(printed(root_), want);
    EXPECT_NE(want.find(" 1  " + std::string(text_of(at_slot(0).surname))), std::string::npos);
}

TEST_F(TeamSelectionTest, PaperRunningOutAndEscLeavesNoFormFeed) {
    start_game(1);
    std::filesystem::remove(root_ / "printer.txt");
    // The paper runs out a few lines into the list; Esc cancels the wait.
    add_script(to_team_selection() + "key p\nwait 10\nprinter 0xb0\nwait 300\nkey esc\nwait 100\nkey x\nwait 100\n");
    run_desk_until_end();
    const std::string out = printed(root_);
    EXPECT_EQ(out.find('\f'), std::string::npos);
    // The list had begun: its title and some rows went before the paper ran out.
    EXPECT_EQ(out.rfind(" Team List For ", 0), 0u) << out;
    std::size_t whole = 2;
    for (const std::string& line : team_list_lines(current_slot().club)) whole += line.size() + 1;
    EXPECT_LT(out.size(), whole - 2);
}

}  // namespace

// ------------------------------------------------------------------ rules

TEST(TeamSelectionRules, LineCategoriesFollowTheFormation) {
    struct Case {
        int slot, defenders, midfielders, category;
    } cases[] = {
        {0, 4, 4, LINE_GOALKEEPER},
        {1, 4, 4, LINE_DEFENDER},
        {4, 4, 4, LINE_DEFENDER},
        {5, 4, 4, LINE_MIDFIELDER},
        {8, 4, 4, LINE_MIDFIELDER},
        {9, 4, 4, LINE_ATTACKER},
        {10, 4, 4, LINE_ATTACKER},
        {11, 4, 4, LINE_SUBSTITUTE},
        {13, 4, 4, LINE_SUBSTITUTE},
        {14, 4, 4, LINE_RESERVE},
        {27, 4, 4, LINE_RESERVE},
        {5, 5, 3, LINE_DEFENDER},
        // Counts from a damaged slot stay within the ten outfield places.
        {10, 200, 200, LINE_DEFENDER},
        {11, 200, 200, LINE_SUBSTITUTE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(line_category(c.slot, c.defenders, c.midfielders), c.category)
            << "slot " << c.slot << " with " << c.defenders << "-" << c.midfielders;
}

TEST(TeamSelectionRules, NumberColumnMarks) {
    Player p{};
    p.set_skill(SKILL_FITNESS, 80);
    p.available = 1;
    struct Case {
        int banned, available, fitness, slot;
        const char* mark;
    } cases[] = {
        {1, 0, 10, 2, "Bn"},  // banned wins over injured
        {0, 0, 30, 2, "In"},  // unfit flag with fitness 30
        {0, 1, 29, 2, "In"}, {0, 1, 30, 2, "3"}, {0, 1, 80, 13, "14"}, {0, 1, 80, 14, "R"}, {0, 1, 80, 0, "1"},
    };
    for (const Case& c : cases) {
        p.matches_banned = static_cast<uint8_t>(c.banned);
        p.available = static_cast<uint8_t>(c.available);
        p.set_skill(SKILL_FITNESS, static_cast<uint8_t>(c.fitness));
        EXPECT_EQ(team_row_mark(p, c.slot), c.mark) << c.banned << c.available << " " << c.fitness << " " << c.slot;
    }
}

TEST(TeamSelectionRules, BarLengths) {
    EXPECT_EQ(skill_bar_length(100, false), 277);
    EXPECT_EQ(skill_bar_length(100, true), 134);
    EXPECT_EQ(skill_bar_length(0, false), 0);
    EXPECT_EQ(skill_bar_length(50, false), 138);
}

class TeamListTest : public ::testing::Test {
protected:
    void SetUp() override {
        reset_world();
        allocate_player_table();
        Club& c = clubs[0];
        set_text(c.name, "Oakvale Rovers");
        c.squad_size = 5;
        const int passing[] = {40, 70, 40, 90, 70};
        for (int k = 0; k < 5; ++k) {
            Player& p = players()[static_cast<std::size_t>(FIRST_REAL_PLAYER + k)];
            p = Player{};
            set_text(p.first_name, "First" + std::to_string(k));
            set_text(p.surname, "Surname" + std::to_string(k));
            p.available = 1;
            p.set_skill(SKILL_FITNESS, 90);
            p.set_skill(SKILL_PASSING, static_cast<uint8_t>(passing[k]));
            p.age = static_cast<uint8_t>(20 + k);
            p.club = 1;
            c.squad[k] = static_cast<int16_t>(FIRST_REAL_PLAYER + k);
        }
    }
    void TearDown() override { reset_world(); }
};

TEST_F(TeamListTest, SortByPassingKeepsSquadOrderForEqualValues) {
    const std::array<int16_t, SELECTION_ROWS> order = sort_squad_by_column(clubs[0], 3);
    EXPECT_EQ(order[0], 3);
    EXPECT_EQ(order[1], 1);
    EXPECT_EQ(order[2], 4);
    EXPECT_EQ(order[3], 0);
    EXPECT_EQ(order[4], 2);
    EXPECT_EQ(order[5], 5) << "rows past the squad stay in place";
}

TEST_F(TeamListTest, PrintedListInSquadOrderWithItsColumns) {
    Player& long_name = players()[FIRST_REAL_PLAYER + 1];
    set_text(long_name.first_name, "Bartholomewes");
    set_text(long_name.surname, "Featherstonea");
    players()[FIRST_REAL_PLAYER + 2].matches_banned = 1;
    const std::vector<std::string> lines = team_list_lines(0);
    ASSERT_EQ(lines.size(), 2u + 5u);
    EXPECT_EQ(lines[0], " Team List For Oakvale Rovers\n");
    EXPECT_EQ(lines[1], " No Name                            KP TA PS SH PC TH ST IN BC FIT PF AGE");
    EXPECT_EQ(lines[2].substr(0, 15), " 1  Surname0, F");
    // The name is cut to 27 characters so every value column stays in place.
    EXPECT_EQ(lines[3].substr(4, 27), "Featherstonea, Bartholomewe");
    EXPECT_EQ(lines[3].size(), lines[2].size());
    EXPECT_EQ(lines[4].substr(0, 4), " Bn ");
    EXPECT_TRUE(lines[2].ends_with(" 90  0  20")) << lines[2];
}

}  // namespace vlm2::test
