// The Transfer History page on the headless host: season lines with their
// bought and sold totals, loans, the page that starts inside a season, the
// scroll limits by keys and the held arrow, and the way back to Club Records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "club/squad_membership.h"
#include "common/fixed_text.h"
#include "season/calendar.h"
#include "shell/ui/desk.h"
#include "shell/ui/screen_codes.h"
#include "squad/office.h"
#include "squad/squad_fixture.h"
#include "squad/transfer_history.h"
#include "support/text_log.h"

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
