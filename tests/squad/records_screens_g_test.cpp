// The German layout of Club Records and Manager Records: the DFB-pokal
// line in place of the two English cup lines, the records' own division
// names and one cup column, every column further right.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "records/calendar.h"
#include "squad/office.h"
#include "squad/records_screens.h"
#include "squad/squad_fixture.h"
#include "support/text_log.h"
#include "top/desk.h"

namespace vlm2::test {
namespace {

// Each test writes raw bytes into the club or the manager's career, queues a key script, runs a
// records screen to its end and then reads back from the text log what was drawn at exact pixel
// positions. The expected coordinates are therefore part of the layout under test, and moving a
// column means changing them here.
class GermanRecordsTest : public SquadScreenTest {
protected:
    void SetUp() override {
        start_game(1);
        office_setup();
        // The tests edit the manager's own club, so the desk has to have that same club selected
        // before the records page opens.
        desk_state().selected_club = current_slot().club;
    }
    // Returns the texts in drawing order and keeps empty strings, so comparing with an empty list
    // demands that nothing at all was drawn at that spot.
    std::vector<std::string> drawn_at(int x, int y) const {
        std::vector<std::string> out;
        for (const TextLog::Drawn& d : log.drawn)
            if (d.x == x && d.y == y) out.push_back(d.text);
        return out;
    }
    TextLog log;
};

TEST_F(GermanRecordsTest, TheCupLineAndTheRecordDivision) {
    Club& c = own_club();
    // Progress counts from 0, so 4 reads "5th Round"; best_position does too, so 1 reads "2nd".
    c.progress[PROGRESS_NATIONAL_CUP] = 4;
    c.best_division = 4;
    c.best_position = 1;
    c.season_of_best = 0;
    // A later season than the first, so the stored best record is shown and not the current
    // division, as in the next test.
    calendar.season = 1;
    calendar.day = 20;
    // The script must be queued before the call: the screen runs until the escape key, after a
    // wait that lets it draw.
    add_script("wait 30\nkey esc\n");
    club_records_screen();
    EXPECT_EQ(drawn_at(30, 283), std::vector<std::string>{"DFB-pokal"});
    EXPECT_EQ(drawn_at(150, 283), std::vector<std::string>{"5th Round"});
    EXPECT_FALSE(log.has_exact("FA Cup"));
    EXPECT_FALSE(log.has_exact("League Cup"));
    EXPECT_EQ(drawn_at(30, 253), std::vector<std::string>{"Highest League Position"});
    EXPECT_EQ(drawn_at(380, 268), std::vector<std::string>{"Rl Nord"});
    EXPECT_TRUE(log.has_exact("2nd"));
    EXPECT_EQ(drawn_at(518, 312), std::vector<std::string>{"DFB"});
    EXPECT_FALSE(log.has_exact("LGC"));

    // A progress byte past the round names shows nothing.
    c.progress[PROGRESS_NATIONAL_CUP] = 9;
    // The log keeps adding up across screens; without clearing it, "5th Round" from the first pass
    // would still be found.
    log.clear();
    add_script("wait 30\nkey esc\n");
    club_records_screen();
    EXPECT_EQ(drawn_at(150, 283), std::vector<std::string>{});
}

// With season 0 and day 13 there is no record yet: the line falls back on the current division, 3,
// with dashes for the position and the starting year.
TEST_F(GermanRecordsTest, FirstSeasonBeforeDayFourteenShowsTheCurrentDivision) {
    Club& c = own_club();
    c.division = 3;
    calendar.season = 0;
    calendar.day = 13;
    add_script("wait 30\nkey esc\n");
    club_records_screen();
    EXPECT_EQ(drawn_at(150, 268), std::vector<std::string>{"----"});
    std::vector<std::string> ever;
    for (const TextLog::Drawn& d : log.drawn)
        if (d.y == 268 && d.x >= 380) ever.push_back(d.text);
    // The literal is split because a hex escape takes in every hex digit after it, and the "d"
    // would otherwise become part of the character code.
    EXPECT_EQ(ever, (std::vector<std::string>{"Rl S\x81"
                                              "d",
                                              "----", "1996"}));
}

// Division and progress bytes come from saved files: one past the German
// tables (or any other stray value) names nothing, on the records page and
// in the career table alike.
TEST_F(GermanRecordsTest, StrayDivisionAndProgressBytesNameNothing) {
    // Unlike drawn_at this drops empty strings, so a screen may either skip a stray name or draw
    // it as empty text.
    const auto named_at = [this](int x, int y) {
        std::vector<std::string> out;
        for (const std::string& t : drawn_at(x, y))
            if (!t.empty()) out.push_back(t);
        return out;
    };
    struct Case {
        uint8_t division, progress;
    };
    for (const Case& k : {Case{6, 8}, Case{7, 9}, Case{200, 254}}) {
        // The casts make the bytes print as numbers; a uint8_t would go to the stream as a
        // character.
        SCOPED_TRACE(testing::Message() << "division " << int(k.division) << ", progress " << int(k.progress));
        Club& c = own_club();
        c.progress[PROGRESS_NATIONAL_CUP] = k.progress;
        c.best_division = k.division;
        c.best_position = 2;
        c.season_of_best = 0;
        calendar.season = 1;
        calendar.day = 20;
        log.clear();
        add_script("wait 30\nkey esc\n");
        club_records_screen();
        EXPECT_EQ(named_at(380, 268), std::vector<std::string>{});
        std::vector<std::string> ever;
        // Strictly right of 380, which leaves out the division's own column, checked just above.
        for (const TextLog::Drawn& d : log.drawn)
            if (d.y == 268 && d.x > 380 && !d.text.empty()) ever.push_back(d.text);
        EXPECT_EQ(ever, (std::vector<std::string>{"3rd", "1996"})) << "the rest of the record still shows";
        EXPECT_EQ(named_at(150, 283), std::vector<std::string>{});

        ManagerSlot& ms = current_slot();
        // Clearing the whole history first leaves season 0 as the only one with data, and nothing
        // remains from the previous case.
        ms.career = ManagerCareerHistory{};
        ms.career.club[0] = static_cast<uint8_t>(ms.club);
        ms.career.division[0] = k.division;
        ms.career.cup1_progress[0] = k.progress;
        log.clear();
        add_script("wait 30\nkey esc\n");
        manager_records_screen();
        // The year proves that the row itself was drawn, so the blank division and cup cells below
        // are not just a missing row.
        EXPECT_EQ(drawn_at(68, 180), std::vector<std::string>{"1996"});
        EXPECT_EQ(named_at(118, 180), std::vector<std::string>{});
        EXPECT_EQ(named_at(518, 180), std::vector<std::string>{});
    }
}

TEST_F(GermanRecordsTest, ACareerSeasonInTheSecondDivisionWithASemiFinal) {
    ManagerSlot& ms = current_slot();
    ms.career = ManagerCareerHistory{};
    ms.career.club[0] = static_cast<uint8_t>(ms.club);
    ms.career.division[0] = 1;
    // Positions count from 0 here as well: 3 is shown as "4".
    ms.career.position[0] = 3;
    ms.career.won[0] = 12;
    ms.career.league_points[0] = 40;
    ms.career.cup1_progress[0] = 5;
    ms.career.cup2_progress[0] = 255;
    calendar.season = 1;
    add_script("wait 30\nkey esc\n");
    manager_records_screen();
    EXPECT_EQ(drawn_at(68, 180), std::vector<std::string>{"1996"});
    EXPECT_EQ(drawn_at(118, 180), std::vector<std::string>{"2.BL"});
    EXPECT_EQ(drawn_at(188, 180), std::vector<std::string>{"4"});
    EXPECT_EQ(drawn_at(518, 180), std::vector<std::string>{"Semi"});
    // The won and points figures right-aligned on their columns.
    const TextLog::Drawn* won = nullptr;
    // The x of a right-aligned figure depends on its width, so it is looked up by text and row
    // instead of by position.
    for (const TextLog::Drawn& d : log.drawn)
        if (d.text == "12" && d.y == 180) won = &d;
    ASSERT_NE(won, nullptr);
    // Left edge plus text width gives the right edge, which must fall on x 238 however wide the
    // digits are.
    EXPECT_EQ(won->x + text_width("12"), 238);
    EXPECT_EQ(drawn_at(518, 161), std::vector<std::string>{"DFB"});
}

}  // namespace
}  // namespace vlm2::test
