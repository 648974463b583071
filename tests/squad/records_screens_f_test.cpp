// The French values of the records' layout: both French cups on Club
// Records with the Coupe de Ligue's six rounds, and their columns.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "squad/office.h"
#include "squad/records_screens.h"
#include "squad/squad_fixture.h"
#include "support/text_log.h"
#include "top/desk.h"

namespace vlm2::test {
namespace {

class FrenchRecordsTest : public SquadScreenTest {
protected:
    void SetUp() override {
        start_game(1);
        office_setup();
        desk_state().selected_club = current_slot().club;
    }
    std::vector<std::string> named_at(int x, int y) const {
        std::vector<std::string> out;
        for (const TextLog::Drawn& d : log.drawn)
            if (d.x == x && d.y == y && !d.text.empty()) out.push_back(d.text);
        return out;
    }
    TextLog log;
};

TEST_F(FrenchRecordsTest, BothCupsByTheirNames) {
    Club& c = own_club();
    c.progress[PROGRESS_NATIONAL_CUP] = 7;
    c.progress[PROGRESS_LEAGUE_CUP] = 4;
    add_script("wait 30\nkey esc\n");
    club_records_screen();
    EXPECT_EQ(named_at(30, 273), std::vector<std::string>{"Coupe de France"});
    EXPECT_EQ(named_at(30, 288), std::vector<std::string>{"Coupe de Ligue"});
    EXPECT_EQ(named_at(150, 273), std::vector<std::string>{"Final"});
    EXPECT_EQ(named_at(150, 288), std::vector<std::string>{"Semi final"});
    EXPECT_EQ(named_at(500, 312), std::vector<std::string>{"CDF"});
    EXPECT_EQ(named_at(550, 312), std::vector<std::string>{"CDL"});
    EXPECT_FALSE(log.has_exact("FA Cup"));
    EXPECT_FALSE(log.has_exact("League Cup"));
}

// The Coupe de Ligue has six rounds and the league four divisions: a byte
// past either table names nothing.
TEST_F(FrenchRecordsTest, StrayDivisionAndLeagueCupBytesNameNothing) {
    Club& c = own_club();
    c.progress[PROGRESS_NATIONAL_CUP] = 255;
    c.progress[PROGRESS_LEAGUE_CUP] = 7;
    c.best_division = 4;
    c.best_position = 0;
    c.season_of_best = 0;
    calendar.season = 1;
    calendar.day = 20;
    add_script("wait 30\nkey esc\n");
    club_records_screen();
    EXPECT_EQ(named_at(150, 273), std::vector<std::string>{});
    EXPECT_EQ(named_at(150, 288), std::vector<std::string>{});
    EXPECT_EQ(named_at(380, 258), std::vector<std::string>{});
    // The rest of the record line still follows from x 390.
    std::vector<std::string> ever;
    for (const TextLog::Drawn& d : log.drawn)
        if (d.y == 258 && d.x > 380 && !d.text.empty()) ever.push_back(d.text);
    EXPECT_EQ(ever, (std::vector<std::string>{"1st", "1996"}));
}

}  // namespace
}  // namespace vlm2::test
