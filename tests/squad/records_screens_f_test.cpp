// The French values of the records' layout: both French cups on Club
// Records with the Coupe de Ligue's six rounds, and their columns.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/ui/desk.h"
#include "squad/office.h"
#include "squad/records_screens.h"
#include "squad/squad_fixture.h"
#include "support/text_log.h"

namespace vlm2::test {
namespace {

class FrenchRecordsTest : public SquadScreenTest {
protected:
    TextLog log;
};

TEST_F(FrenchRecordsTest, BothCupsByTheirNames) {
    start_game(1);
    office_setup();
    desk_state().selected_club = current_slot().club;
    Club& c = own_club();
    c.progress[PROGRESS_NATIONAL_CUP] = 7;
    c.progress[PROGRESS_LEAGUE_CUP] = 4;
    add_script("wait 30\nkey esc\n");
    club_records_screen();
    for (const char* text : {"Coupe de France", "Coupe de Ligue", "CDF", "CDL", "Final", "Semi final", "Division 1"})
        EXPECT_TRUE(log.has_exact(text)) << text;
    EXPECT_FALSE(log.has_exact("FA Cup"));
}

}  // namespace
}  // namespace vlm2::test
