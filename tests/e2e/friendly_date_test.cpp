// A friendly booked for a later date, as a player meets it: a new game on
// the first Premiership club, the transfer menu's "Arrange Friendlies",
// Select Club's next division and its first club, Saturday 10th August at
// home; the answer, the fixture list with the friendly to come, Start
// Match stopping on its day, the match played by Instant, and the fixture
// list afterwards with its result; the save read back here.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/fixed_text.h"
#include "e2e_fixture.h"
#include "e2e_pictures.h"
#include "e2e_saved_world.h"
#include "e2e_scripts.h"
#include "e2e_support.h"
#include "records/calendar.h"
#include "records/club_records.h"
#include "records/manager_slot.h"
#include "season/friendly_bookings.h"
#include "season/resume_game.h"
#include "setup/history_files.h"
#include "shell/dos/fonts.h"
#include "shell/toolkit/widgets.h"
#include "squad/club_selection.h"
#include "squad/office_lists.h"
#include "support/legibility.h"
#include "support/png_reader.h"

namespace {

using vlm2::test::PalettePicture;

constexpr const char* GAME_NAME = "Friendly";

std::string click(int x, int y) {
    return "move " + std::to_string(x) + " " + std::to_string(y) + "\nwait 30\nclick left\n";
}
std::string snapshot(const char* name) { return "move 630 470\nwait 30\nsnapshot " + std::string(name) + "\n"; }
std::string office() { return vlm2::e2e::with_key("lalt", "f3") + "wait 300\n"; }
// The fixture list on the office wall, pictured, and left.
std::string fixture_list(const char* name) {
    return office() + click(118, 140) + "wait 300\n" + snapshot(name) + "key esc\nwait 300\n";
}

// Every pixel the text sets, drawn in the default font from (x, y), has the colour in the snapshot.
bool text_shown(const PalettePicture& p, std::string_view text, int x, int y, int colour, bool centred = false) {
    if (p.pixels.size() != 640u * 480) return false;
    const std::vector<uint8_t> probe = vlm2::test::text_probe(text, x, y, vlm2::newfont, centred);
    int inked = 0;
    for (std::size_t i = 0; i < probe.size(); ++i)
        if (probe[i] == 255) {
            if (p.pixels[i] != colour) return false;
            ++inked;
        }
    return inked > 0;
}

class FriendlyDate : public vlm2::e2e::GameDirTest {
protected:
    FriendlyDate() : GameDirTest("e2e-friendly") {}
    void run(const std::string& script) {
        vlm2::e2e::write_text_skipping_intro(script, root_ / "script.txt");
        ASSERT_EQ(vlm2::e2e::run_headless(VLM2E_PROGRAM, root_ / "game", root_ / "script.txt"), 0);
    }
};

TEST_F(FriendlyDate, BookedForALaterDateItIsAnsweredListedPlayedOnItsDayAndItsResultListed) {
    using namespace vlm2;
    // The third date (Saturday 10th August) at home, asked on the season's first day.
    run(e2e::new_game_script() + office() + click(40, 320) + "wait 300\nkey f\nwait 300\nkey right\nwait 100\n" +
        click(320, 104) + "wait 300\nkey 3\nwait 100\n" + snapshot("accepted.png") +
        "key x\nwait 300\nkey esc\nwait 300\n" + fixture_list("list-before.png") +
        // Start Match goes to the friendly's day; Start Match again: Match Details, Instant, the result box left.
        e2e::ctrl_key("f10") + "wait 1000\n" + snapshot("its-day.png") + e2e::ctrl_key("f10") + "wait 300\n" +
        snapshot("details.png") + "key o\nwait 300\nkey i\nwait 300\nkey x\nwait 3000\nkey space\nwait 100\n" +
        fixture_list("list-after.png") + e2e::save_and_quit_script(GAME_NAME, false));
    load_saved(GAME_NAME);
    if (HasFatalFailure()) return;
    const ManagerSlot& me = manager_slots[0];
    const std::vector<int32_t> division_1 = clubs_of_division_by_name(1);
    ASSERT_FALSE(division_1.empty());
    const int32_t chosen = division_1.front();
    const std::string name(text_of(clubs[static_cast<std::size_t>(chosen)].name));
    constexpr int DATE = 2, DAY = FRIENDLY_DAYS[DATE];

    // Answered and booked.
    const PalettePicture accepted = shot("accepted.png");
    bool answered = false;
    for (int y = 215; y <= 245 && !answered; ++y)
        answered = text_shown(accepted, name + " have accepted", 320, y, DIALOG_TEXT_COLOUR, true);
    EXPECT_TRUE(answered);
    EXPECT_EQ(me.friendlies[DATE], chosen);
    EXPECT_EQ(me.friendly_venues[DATE], 0);

    // Listed before its day: the first row, a coming match at home.
    const PalettePicture before = shot("list-before.png");
    EXPECT_TRUE(text_shown(before, "Home", 210, 100, 54));
    EXPECT_TRUE(text_shown(before, name, 260, 100, 54));
    EXPECT_TRUE(text_shown(before, "Friendly", 430, 100, 54));

    // Played on its day: Match Details came up over the day's screen, the
    // match record of that day holds it, and the season went on to its
    // first league day.
    EXPECT_GT(e2e::pixels_changed(shot("details.png"), shot("its-day.png"), 160, 95, 480, 305), 10000);
    ASSERT_TRUE(resume_loaded_game());  // the saved match records into the running game's files
    ASSERT_EQ(read_match_record_pair(me.club, DAY), HISTORY_OK);
    EXPECT_EQ(day_type_of(calendar.day), DayType::League);
    EXPECT_EQ(calendar.friendly_counter, 3) << "the fourth date, with nothing booked, was passed over";

    // Listed afterwards with its result, in the played rows' colour.
    const PlayedResult result = played_result(match_record_second, match_record_first, true);
    const PalettePicture after = shot("list-after.png");
    EXPECT_TRUE(text_shown(after, result_word(result.outcome, false), 70, 100, 176));
    EXPECT_TRUE(text_shown(after, result_score(result), 125, 100, 176));
    EXPECT_TRUE(text_shown(after, name, 260, 100, 176));
}

}  // namespace
