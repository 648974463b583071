// The Transfer History page on the headless host: season lines with their
// bought and sold totals, loans, the page that starts inside a season, the
// scroll limits by keys and the held arrow, the way back to Club Records, and
// the transfers the market screens make over two seasons.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "club/squad_membership.h"
#include "club/transfer_market.h"
#include "club/valuation.h"
#include "common/fixed_text.h"
#include "records/calendar.h"
#include "records/manager_slot.h"
#include "records/number_text.h"
#include "shell/toolkit/screen_codes.h"
#include "squad/market_checks.h"
#include "squad/market_lists.h"
#include "squad/office.h"
#include "squad/player_card.h"
#include "squad/squad_fixture.h"
#include "squad/transfer_history.h"
#include "support/text_log.h"
#include "top/desk.h"

namespace vlm2::test {
namespace {

struct Entry {
    const char* surname;
    int32_t fee;
    bool sold;
    int season;
};

class TransferHistoryTest : public SquadScreenTest {
protected:
    void SetUp() override {
        start_game(1);
        office_setup();
    }
    void history(const std::vector<Entry>& entries) {
        ManagerSlot& ms = current_slot();
        ms.transfer_log_count = static_cast<uint8_t>(entries.size());
        for (std::size_t i = 0; i < entries.size(); ++i) {
            TransferHistoryEntry& e = ms.transfer_log[i];
            e = TransferHistoryEntry{};
            set_text(e.surname, entries[i].surname);
            set_text(e.first_name, "Al");
            e.fee = entries[i].fee;
            e.age = 25;
            e.direction_season = static_cast<uint8_t>((entries[i].sold ? 0x80 : 0) | entries[i].season);
        }
    }
    // `n` purchases of 1,000 each in season 3, named P0, P1, ...
    void purchases(int n) {
        names_.clear();
        for (int i = 0; i < n; ++i) names_.push_back("P" + std::to_string(i));
        std::vector<Entry> entries;
        for (int i = 0; i < n; ++i) entries.push_back({names_[static_cast<std::size_t>(i)].c_str(), 1000, false, 3});
        history(entries);
    }
    void show(const std::string& script) {
        add_script("wait 30\n" + script);
        transfer_history_screen();
    }
    // The texts drawn on a line, in order.
    std::vector<std::string> line(int index) const {
        std::vector<std::string> out;
        for (const TextLog::Drawn& d : log.drawn)
            if (d.y == 103 + 14 * index) out.push_back(d.text);
        return out;
    }
    std::vector<std::string> names_;
    TextLog log;
};

TEST_F(TransferHistoryTest, SeasonLinesCarryTheirTotalsNewestFirst) {
    history({{"Late", 250'000, false, 4},
             {"Gone", 1'000'000, true, 4},
             {"Cheap", 50'000, false, 4},
             {"Borrowed", -1, false, 3},
             {"Lent", -1, true, 3}});
    show("key esc\n");
    EXPECT_EQ(desk_state().hotspot, SCREEN_CODES.club_records);
    EXPECT_EQ(line(0), std::vector<std::string>({"2000", "300,000", "1,000,000"}));
    EXPECT_EQ(line(1), std::vector<std::string>({"Late, Al", "25", "250,000"}));
    EXPECT_EQ(line(2), std::vector<std::string>({"Gone, Al", "25", "1,000,000"}));
    // A season of loans only totals nothing.
    EXPECT_EQ(line(4), std::vector<std::string>({"1999", "0", "0"}));
    EXPECT_EQ(line(5), std::vector<std::string>({"Borrowed, Al", "25", "On Loan"}));
    // A sale's fee stands in the Sold column, a purchase's in Bought.
    for (const TextLog::Drawn& d : log.drawn) {
        if (d.text == "1,000,000") {
            EXPECT_EQ(d.x + text_width(d.text), 600);
        }
        if (d.text == "250,000") {
            EXPECT_EQ(d.x + text_width(d.text), 410);
        }
    }
}

TEST_F(TransferHistoryTest, TotalsPassThirtyTwoBitsAndADamagedCountReadsTheHundredKept) {
    history({{"Big", 999'999'999, true, 5}, {"Bigger", 999'999'999, true, 5}, {"Biggest", 999'999'999, true, 5}});
    show("key esc\n");
    EXPECT_EQ(line(0), std::vector<std::string>({"2001", "0", "2,999,999,997"}));

    // A count past the hundred entries kept: the list scrolls only within them.
    purchases(TRANSFER_LOG);
    current_slot().transfer_log_count = 255;
    std::string downs;
    for (int i = 0; i < 120; ++i) downs += "key down\nwait 2\n";
    log.clear();
    show(downs + "key esc\n");
    std::string last;
    for (const TextLog::Drawn& d : log.drawn)
        if (d.y == 117 && d.x == 36) last = d.text;
    EXPECT_EQ(last, "P89, Al");
}

TEST_F(TransferHistoryTest, TheMarketsEntriesStandNewestFirstUnderTheirSeasons) {
    history({});
    const Club& c = own_club();
    const auto name = [](int32_t n) {
        const Player& p = players()[static_cast<std::size_t>(n)];
        return std::string(text_of(p.surname)) + ", " + std::string(text_of(p.first_name));
    };
    // As the purchase, the loan and the sale write them, two seasons apart.
    calendar.season = 0;
    log_manager_transfer(c.squad[3], 750'000, 0);
    log_manager_transfer(c.squad[4], -1, 0);
    calendar.season = 1;
    log_manager_transfer(c.squad[5], 1'250'000, 0x80);
    show("key esc\n");
    EXPECT_EQ(line(0), std::vector<std::string>({"1997", "0", "1,250,000"}));
    EXPECT_EQ(line(1).front(), name(c.squad[5]));
    EXPECT_EQ(line(2), std::vector<std::string>({"1996", "750,000", "0"}));
    EXPECT_EQ(line(3).front(), name(c.squad[4]));
    EXPECT_EQ(line(3).back(), "On Loan");
    EXPECT_EQ(line(4).front(), name(c.squad[3]));
}

// The manager's market over two seasons as he works it: a purchase by the
// card's Approach and the offer's Ok, a loan by the loan list's Approach, and
// in the next season a fast sale from the transfer list; Club Records'
// Transfer History then lists each season newest first under its totals.
TEST_F(TransferHistoryTest, TheMarketScreensTransfersStandNewestFirstUnderTheirSeasons) {
    history({});
    ManagerSlot& ms = current_slot();
    ms.cash = 50'000'000;
    const int own = ms.club;
    const auto name = [](int32_t n) {
        return std::string(text_of(player_no(n).surname)) + ", " + std::string(text_of(player_no(n).first_name));
    };
    // Players of two computer clubs of his division: one listed for sale, one
    // the loan list's only entry, within the wages it shows.
    int bought = -1, borrowed = -1;
    for (int c = 0; c < LEAGUE_CLUBS && borrowed < 0; ++c) {
        if (c == own || find_manager_of_club(c) >= 0) continue;
        if (club_at(c).division != club_at(own).division || club_at(c).squad_size < 18) continue;
        if (bought < 0) {
            bought = club_at(c).squad[club_at(c).squad_size - 1];
            add_to_transfer_list(bought);
            continue;
        }
        for (int s = club_at(c).squad_size - 1; s >= 0 && borrowed < 0; --s) {
            const int n = club_at(c).squad[s];
            if (player_no(n).wage >= list_criteria.wage_min && player_no(n).wage <= list_criteria.wage_max)
                borrowed = n;
        }
    }
    ASSERT_GE(bought, 0);
    ASSERT_GE(borrowed, 0);
    while (own_club().squad_size > 18) remove_from_club(own_club().squad[own_club().squad_size - 1]);
    mark_human_slots();
    calendar.season = 0;
    PlayerValuation wants{};
    value_player(&wants, player_no(bought));

    // The purchase: the card's Approach, the desk's negotiation, Ok at the
    // demands and the joining message.
    desk_state().room = ROOM_OFFICE;
    add_script("wait 30\nkey a\nwait 30\n" + click_at(450, 398) + "wait 30\nkey x\nwait 30\n");
    ASSERT_EQ(player_card(bought, CARD_MODE_ANY, CARD_CONTEXT_BUYING), 1);
    run_desk_pass();
    ASSERT_EQ(player_no(bought).club, own + 1);

    // The loan: the loan list's Approach and the dialog's Offer.
    while (loan_list.count > 0) remove_from_loan_list(loan_list.players[0]);
    add_to_loan_list(borrowed);
    desk_state().hotspot = SCREEN_CODES.loan_list;
    add_script("wait 40\nkey a\nwait 30\n" + click_at(415, 285) + "wait 30\nkey x\nwait 30\n");
    run_desk_pass();
    run_desk_pass();
    ASSERT_EQ(player_no(borrowed).club, own + 1);

    // The next season's fast sale of a squad player from the transfer list.
    calendar.season = 1;
    const int sold = own_club().squad[5];
    desk_state().hotspot = SCREEN_CODES.transfer_list;
    add_script("wait 40\nkey l\nwait 40\n" + click_at(100, 109 + 5 * 11 + 4) + "wait 30\nkey l\nwait 30\n" +
               click_at(320, 285) + "wait 30\nkey x\nwait 30\nkey x\nwait 30\n");
    run_desk_pass();
    run_desk_pass();
    ASSERT_NE(player_no(sold).club, own + 1);
    ASSERT_GT(last_fast_sale.price, 0);
    expect_market_consistent();

    // Club Records' Transfer History.
    desk_state().selected_club = own;
    desk_state().hotspot = SCREEN_CODES.club_records;
    add_script("wait 30\nkey t\nwait 30\n");
    run_desk_pass();
    ASSERT_EQ(desk_state().hotspot, SCREEN_CODES.transfer_history);
    log.clear();
    add_script("wait 30\nkey x\nwait 30\n");
    run_desk_pass();
    EXPECT_EQ(desk_state().hotspot, SCREEN_CODES.club_records);
    std::array<char, NUMBER_TEXT_SIZE> a{}, b{};
    const std::string price(format_number(a, last_fast_sale.price, NUMBER_GROUPED));
    const std::string fee(format_number(b, wants.transfer_value, NUMBER_GROUPED));
    EXPECT_EQ(line(0), std::vector<std::string>({"1997", "0", price}));
    EXPECT_EQ(line(1), std::vector<std::string>({name(sold), std::to_string(player_no(sold).age), price}));
    EXPECT_EQ(line(2), std::vector<std::string>({"1996", fee, "0"}));
    EXPECT_EQ(line(3).front(), name(borrowed));
    EXPECT_EQ(line(3).back(), "On Loan");
    EXPECT_EQ(line(4).front(), name(bought));
    EXPECT_EQ(line(4).back(), fee);
    EXPECT_TRUE(line(5).empty());
}

TEST_F(TransferHistoryTest, AnEmptyHistoryShowsItsHeadersOnly) {
    history({});
    show("key down\nwait 20\nkey x\n");
    EXPECT_TRUE(log.has_exact("Transfer History"));
    EXPECT_TRUE(log.has_exact("Bought"));
    EXPECT_TRUE(line(0).empty());
}

TEST_F(TransferHistoryTest, ScrollingStopsElevenBeforeTheEnd) {
    struct Case {
        int entries;
        std::string script;
        std::string first_entry;  // on the second line, under the season line
    };
    std::string downs, arrow_downs;
    for (int i = 0; i < 25; ++i) downs += "key down\nwait 5\n";
    for (int i = 0; i < 3; ++i) arrow_downs += click_at(344, 452) + "wait 10\n";
    const std::vector<Case> cases = {
        {30, downs, "P19, Al"},      {30, downs + "key up\nwait 5\n", "P18, Al"},
        {30, arrow_downs, ""},       {23, downs, "P0, Al"},
        {23, arrow_downs, "P0, Al"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.entries) + " " + std::to_string(c.script.size()));
        purchases(c.entries);
        log.clear();
        show(c.script + "key esc\n");
        // The last drawing of the second line.
        std::string last;
        for (const TextLog::Drawn& d : log.drawn)
            if (d.y == 117 && d.x == 36) last = d.text;
        if (!c.first_entry.empty()) {
            EXPECT_EQ(last, c.first_entry);
        }
        // A page that starts inside its season still shows the season's line
        // with its whole total.
        std::string season_total;
        for (const TextLog::Drawn& d : log.drawn)
            if (d.y == 103 && d.x + text_width(d.text) == 410) season_total = d.text;
        EXPECT_EQ(season_total, c.entries == 30 ? "30,000" : "23,000");
        if (c.entries == 30 && c.script == arrow_downs) {
            EXPECT_NE(last, "P0, Al") << "the arrow did not scroll";
        }
    }
}

}  // namespace
}  // namespace vlm2::test
