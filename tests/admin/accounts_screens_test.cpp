// The bank's weekly and yearly accounts through the desk: every heading's
// pairing of ledger slots, both totals and the profit in its colour, the
// week's title, and the ways out.
#include "admin/accounts_screens.h"

#include <gtest/gtest.h>

#include <string>

#include "records/calendar.h"
#include "records/ledger.h"
#include "records/manager_slot.h"
#include "records/number_text.h"
#include "shell/desk_fixture.h"
#include "shell/toolkit/screen_codes.h"
#include "support/text_log.h"

namespace vlm2::test {
namespace {

std::string grouped(int64_t v) {
    std::array<char, NUMBER_TEXT_SIZE> buffer{};
    return std::string(format_number(buffer, static_cast<int32_t>(v), NUMBER_GROUPED));
}

TEST(AccountsRules, TheWeekTitleNamesTheMondayOfTheWeek) {
    calendar.season = 0;
    set_season_start(season_start, FIRST_SEASON_YEAR);
    DateRecord monday{};
    date_of_day(monday, 28);
    ASSERT_EQ(monday.weekday, 0);
    const std::string want = "Week From Monday " + std::to_string(monday.day_of_month) +
                             std::string(ordinal_suffix(monday.day_of_month)) + " " +
                             std::string(month_name(monday.month)) + " " + std::to_string(monday.year);
    EXPECT_EQ(accounts_week_title(30), want);
    EXPECT_EQ(accounts_week_title(28), want);
    EXPECT_NE(accounts_week_title(27), want);
}

class AccountsScreen : public DeskTest {
protected:
    void SetUp() override { start_game(1); }
    // The slots' week halves 1000 + 10 x slot and season halves 100,000 +
    // 1,000 x slot: every sum of slots is told apart by its value.
    void fill_ledger() {
        for (int s = 0; s < LEDGER_SLOTS; ++s) {
            current_slot().ledger[s].week = 1000 + 10 * s;
            current_slot().ledger[s].season = 100000 + 1000 * s;
        }
    }
    void enter(int32_t hotspot, const std::string& script) {
        DeskState& desk = desk_state();
        desk.room = ROOM_BANK;
        desk.hotspot = hotspot;
        desk.drawn_room = -1;
        add_script("wait 30\n" + script);
        run_desk_pass();
    }
    // The text drawn on row y in colour c, or "".
    static std::string at(const TextLog& log, int32_t y, int32_t colour) {
        for (const TextLog::Drawn& d : log.drawn)
            if (d.y == y && d.colour == colour) return d.text;
        return "";
    }
};

TEST_F(AccountsScreen, EveryHeadingPairsItsSlotsAndTheTotalsAddUp) {
    for (const bool yearly : {false, true}) {
        fill_ledger();
        TextLog log;
        enter(yearly ? SCREEN_CODES.yearly_accounts : SCREEN_CODES.weekly_accounts, "snapshot accounts.png\nkey o\n");
        auto value = [&](int s) -> int64_t {
            return yearly ? current_slot().ledger[s].season : current_slot().ledger[s].week;
        };
        for (const AccountsRow& row : ACCOUNTS_ROWS) {
            SCOPED_TRACE(std::string(row.heading) + (yearly ? " yearly" : " weekly"));
            ASSERT_TRUE(log.has_exact(row.heading));
            int64_t out = 0, in = 0;
            for (int8_t s : row.expenditure)
                if (s != NO_SLOT) out += value(s);
            for (int8_t s : row.income)
                if (s != NO_SLOT) in += value(s);
            EXPECT_EQ(at(log, row.y, 17), row.expenditure[0] == NO_SLOT ? "" : grouped(out));
            EXPECT_EQ(at(log, row.y, 60), row.income[0] == NO_SLOT ? "" : grouped(in));
        }
        // Merchandise & Catering: 7 + 9 against 6 + 8.
        EXPECT_EQ(at(log, 283, 17), grouped(value(7) + value(9)));
        EXPECT_EQ(at(log, 283, 60), grouped(value(6) + value(8)));
        int64_t out = 0, in = 0;
        for (int s : EXPENDITURE_SLOTS) out += value(s);
        for (int s : INCOME_SLOTS) in += value(s);
        EXPECT_EQ(at(log, 368, 17), grouped(out));
        EXPECT_EQ(at(log, 368, 60), grouped(in));
        // Income 11 slots against 10: a profit, in colour 60.
        ASSERT_GT(in, out);
        EXPECT_EQ(at(log, 392, 60), grouped(in - out));
        EXPECT_EQ(at(log, 392, 17), "");
        // The profit's two outlines.
        const PalettePicture shot = snapshot("accounts.png");
        ASSERT_EQ(shot.pixels.size(), static_cast<std::size_t>(SCREEN_BYTES));
        EXPECT_EQ(shot.pixels[388 * SCREEN_W + 330], 7);
        EXPECT_EQ(shot.pixels[407 * SCREEN_W + 330], 3);
        EXPECT_EQ(desk_state().room, ROOM_BANK);
        EXPECT_EQ(desk_state().hotspot, 0);
        TearDown();
        SetUp();
    }
}

TEST_F(AccountsScreen, EveryLineReadsOnASolidGroundOverTheBank) {
    fill_ledger();
    TextLog log;
    enter(SCREEN_CODES.weekly_accounts, "snapshot accounts.png\nkey o\n");
    const PalettePicture shot = snapshot("accounts.png");
    ASSERT_EQ(shot.pixels.size(), static_cast<std::size_t>(SCREEN_BYTES));
    // Every heading and figure between the title band and the buttons: the
    // bank behind the panel (its grille, signs and counter) must not show.
    // A copy: measuring a text draws it again, into the log.
    const std::vector<TextLog::Drawn> drawn = log.drawn;
    int lines = 0;
    for (const TextLog::Drawn& d : drawn) {
        if (d.y < 100 || d.y > 400) continue;
        ++lines;
        SCOPED_TRACE(d.text);
        EXPECT_GE(text_contrast(shot, d.text, d.x, d.y, newfont), 60);  // red is the darkest of them
        EXPECT_GE(text_ground_plainness(shot, d.text, d.x, d.y, newfont), 95);
    }
    EXPECT_GT(lines, 30);
}

TEST_F(AccountsScreen, ALossIsDrawnInRed) {
    fill_ledger();
    current_slot().ledger[LEDGER_PLAYER_WAGES].week = 900'000;
    TextLog log;
    enter(SCREEN_CODES.weekly_accounts, "key esc\n");
    int64_t out = 0, in = 0;
    for (int s : EXPENDITURE_SLOTS) out += current_slot().ledger[s].week;
    for (int s : INCOME_SLOTS) in += current_slot().ledger[s].week;
    ASSERT_LT(in - out, 0);
    EXPECT_EQ(at(log, 392, 17), grouped(in - out));
    EXPECT_EQ(desk_state().hotspot, 0);
}

TEST_F(AccountsScreen, TheViewButtonSwapsTheScreensAndOkGoesBack) {
    enter(SCREEN_CODES.weekly_accounts, "move 200 432\nclick left\n");
    EXPECT_EQ(desk_state().room, ROOM_BANK);
    EXPECT_EQ(desk_state().hotspot, SCREEN_CODES.yearly_accounts);
    enter(SCREEN_CODES.yearly_accounts, "move 200 432\nclick left\n");
    EXPECT_EQ(desk_state().hotspot, SCREEN_CODES.weekly_accounts);
    enter(SCREEN_CODES.weekly_accounts, "move 487 432\nclick left\n");
    EXPECT_EQ(desk_state().room, ROOM_BANK);
    EXPECT_EQ(desk_state().hotspot, 0);
}

}  // namespace
}  // namespace vlm2::test
