// The bank's weekly and yearly accounts: the current manager's 21 ledger
// slots under fourteen headings, expenditure against income, with both
// totals and the profit or loss of the week or of the season. Both screens
// draw over the bank picture already on the screen and switch between each
// other through their view button.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace vlm2 {

// Room 5's accounts screens. Leaving by OK, O or Esc goes back to the bank
// (hotspot 0); the view button opens the other screen.
void weekly_accounts_screen();
void yearly_accounts_screen();

// One line of the accounts: its heading and the ledger slots summed on each
// side (-1 ends a side's list).
struct AccountsRow {
    int32_t y;
    const char* heading;
    std::array<int8_t, 2> expenditure;
    std::array<int8_t, 2> income;
};
inline constexpr int8_t NO_SLOT = -1;
extern const std::array<AccountsRow, 14> ACCOUNTS_ROWS;

// The slots of each side, as the bank's profit and the totals sum them.
inline constexpr std::array<int, 11> INCOME_SLOTS{0, 2, 5, 6, 8, 11, 13, 14, 16, 18, 19};
inline constexpr std::array<int, 10> EXPENDITURE_SLOTS{1, 3, 4, 7, 9, 10, 12, 15, 17, 20};

// The weekly screen's second title: "Week From Monday 28th August 1996"
// for the week holding season day `day`.
std::string accounts_week_title(int32_t day);

}  // namespace vlm2
