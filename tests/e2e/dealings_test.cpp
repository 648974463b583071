// Friendlies and a bet as a player meets them, sitting by sitting, each run
// of the program saving the game and the save read back here: a new game
// on the first Premiership club, the transfer menu's "Arrange Friendlies",
// Select Club's next division and its first club, date 1 at home (today),
// date 2 booked with it and cancelled for a club that refuses;
// the friendly played by Instant; on the first league day the telephone's
// menu with rigging off (its greyed items ignore key and click) and a bet
// placed; that match played, the bet settled overnight with its phone
// message, which the menu's "Answerphone" then reads.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/fixed_text.h"
#include "e2e_fixture.h"
#include "e2e_saved_world.h"
#include "e2e_scripts.h"
#include "e2e_support.h"
#include "records/calendar.h"
#include "records/club_records.h"
#include "records/ledger.h"
#include "records/manager_slot.h"
#include "season/cups.h"
#include "season/day_advance.h"
#include "season/resume_game.h"
#include "season/team_selection.h"
#include "setup/saved_game.h"
#include "shell/dos/fonts.h"
#include "shell/toolkit/widgets.h"
#include "squad/club_selection.h"
#include "support/legibility.h"
#include "support/png_reader.h"
#include "support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using vlm2::test::PalettePicture;

constexpr const char* GAME_NAME = "Deals";

using vlm2::e2e::with_key;
std::string click(int x, int y) {
    return "move " + std::to_string(x) + " " + std::to_string(y) + "\nwait 30\nclick left\n";
}
std::string snapshot(const char* name) { return "move 630 470\nwait 30\nsnapshot " + std::string(name) + "\n"; }

std::string save_and_quit(bool replacing) { return vlm2::e2e::save_and_quit_script(GAME_NAME, replacing); }
std::string office() { return with_key("lalt", "f3") + "wait 300\n"; }
// Start Match, OK on Match Details, Instant, the result box left.
std::string play_the_day() {
    return with_key("lctrl", "f10") +
           "wait 300\nkey o\nwait 300\nkey i\nwait 300\nkey x\nwait 3000\nkey space\n"
           "wait 100\n";
}

class Dealings : public vlm2::e2e::GameDirTest {
protected:
    Dealings() : GameDirTest("e2e-deals") {}
    void run(const std::string& script) {
        vlm2::e2e::write_text_skipping_intro(script, root_ / "script.txt");
        ASSERT_EQ(vlm2::e2e::run_headless(VLM2E_PROGRAM, root_ / "game", root_ / "script.txt"), 0);
    }
    void load_here() { load_saved(GAME_NAME); }
    // True when the line, centred on x 320 at some y of y1..y2 in the
    // default font, is inked in the dialogs' text colour.
    static bool line_shown(const PalettePicture& p, const std::string& line, int y1, int y2) {
        if (p.pixels.size() != 640u * 480) return false;
        for (int y = y1; y <= y2; ++y) {
            const std::vector<uint8_t> probe = vlm2::test::text_probe(line, 320, y, vlm2::newfont, true);
            int inked = 0;
            bool all = true;
            for (std::size_t i = 0; i < probe.size(); ++i)
                if (probe[i] == 255) {
                    ++inked;
                    all = all && p.pixels[i] == vlm2::DIALOG_TEXT_COLOUR;
                }
            if (inked > 0 && all) return true;
        }
        return false;
    }
};

TEST_F(Dealings, AFriendlyBookedForTodayIsPlayedAndABetIsSettledAndHeard) {
    using namespace vlm2;
    // The friendly: the fax machine's transfer menu, F, the next division, its first club, date 1.
    run(vlm2::e2e::new_game_script() + office() + click(40, 320) + "wait 300\nkey f\nwait 300\nkey right\nwait 100\n" +
        click(320, 104) + "wait 300\n" + snapshot("friendly.png") + "key 1\nwait 100\n" + snapshot("accepted.png") +
        "key x\nwait 300\n" +
        // Back at Select Club: date 2 with the same club, then cancelled for
        // the first club of the manager's own division, which refuses.
        "key right\nwait 100\n" + click(320, 104) + "wait 300\nkey 2\nwait 100\nkey x\nwait 300\n" + click(320, 104) +
        "wait 300\nkey 2\nwait 100\n" + snapshot("cancel.png") + "key y\nwait 100\n" + snapshot("rejected.png") +
        "key x\nwait 300\n" + save_and_quit(false));
    load_here();
    ManagerSlot& me = manager_slots[0];
    const std::vector<int32_t> division_1 = clubs_of_division_by_name(1);
    ASSERT_FALSE(division_1.empty());
    const int32_t chosen = division_1.front();
    const std::string name(text_of(clubs[static_cast<std::size_t>(chosen)].name));
    EXPECT_EQ(calendar.day, 5);
    EXPECT_EQ(me.friendlies[0], chosen);
    EXPECT_EQ(me.friendly_venues[0], 0);
    EXPECT_EQ(me.club_calendar[5], chosen);
    EXPECT_EQ(me.opponent, chosen);
    EXPECT_EQ(me.competition, COMPETITION_NONE);
    EXPECT_EQ(me.tie_kind, 0);
    const PalettePicture accepted = shot("accepted.png");
    EXPECT_TRUE(line_shown(accepted, name + " have accepted", 215, 245));
    EXPECT_TRUE(line_shown(accepted, "your friendly", 230, 260));
    // Date 2, booked and then cancelled: empty, its calendar day free.
    const std::vector<int32_t> own_division = clubs_of_division_by_name(0);
    ASSERT_FALSE(own_division.empty());
    ASSERT_NE(own_division.front(), me.club);
    EXPECT_EQ(me.friendlies[1], NO_OPPONENT);
    EXPECT_EQ(me.club_calendar[9], NO_OPPONENT);
    EXPECT_TRUE(line_shown(shot("cancel.png"), "Cancel Friendly Against", 217, 217));
    EXPECT_TRUE(line_shown(shot("cancel.png"), name, 232, 232));
    const std::string refused(text_of(clubs[static_cast<std::size_t>(own_division.front())].name));
    EXPECT_TRUE(line_shown(shot("rejected.png"), refused + " have rejected", 215, 245));
    const int32_t gate_before = me.ledger[LEDGER_GATE_RECEIPTS].season;
    stop_here();

    // The friendly played at home: its gate is booked, the season moves to its first league day.
    run(vlm2::e2e::load_game_script() + play_the_day() + save_and_quit(true));
    load_here();
    EXPECT_GT(manager_slots[0].ledger[LEDGER_GATE_RECEIPTS].season, gate_before);
    ASSERT_EQ(day_type_of(calendar.day), DayType::League);
    EXPECT_EQ(manager_slots[0].friendlies[0], chosen) << "the booking stays after its day";
    ASSERT_NE(manager_slots[0].opponent, NO_OPPONENT);
    const int32_t misc_spent = manager_slots[0].ledger[LEDGER_MISC_EXPENDITURE].season;
    // The friendly may have cost a player a ban: the team is picked afresh,
    // as the computer picks it, so that the league match starts.
    ASSERT_TRUE(resume_loaded_game());
    pick_computer_team(manager_slots[0].club);
    ASSERT_EQ(save_game(), 1);
    stop_here();

    // The telephone with rigging off: R, O and a click on "Offer 'Bung'" do
    // nothing, P opens the bet; 10,000 on a win, Yes; then the match.
    run(vlm2::e2e::load_game_script() + office() + click(150, 370) + "wait 300\nkey r\nwait 50\nkey o\nwait 50\n" +
        click(320, 215) + "wait 50\n" + snapshot("menu.png") + "key p\nwait 300\n" + snapshot("bet.png") +
        "type 10000\nwait 30\nkey enter\nwait 100\nkey y\nwait 300\n" + play_the_day() + save_and_quit(true));
    load_here();
    EXPECT_TRUE(line_shown(shot("menu.png"), "Place Bet", 235, 243));
    EXPECT_TRUE(line_shown(shot("bet.png"), "How Much Do You Wish To Bet?", 175, 175));
    ManagerSlot& after = manager_slots[0];
    EXPECT_EQ(after.bet_outcome, 0) << "settled";
    EXPECT_GE(after.ledger[LEDGER_MISC_EXPENDITURE].season, misc_spent + 10'000);
    ASSERT_EQ(after.phone_count, 1);
    const int32_t message = after.phone[0].number;
    EXPECT_TRUE(message == PHONE_BET_LOST || (message >= PHONE_BET_WON && message < PHONE_BET_WON + 3)) << message;
    if (message != PHONE_BET_LOST) {
        EXPECT_GT(after.phone[0].parameter, 10'000);
    }
    stop_here();

    // The telephone's "Answerphone": the bookmaker's message, read.
    run(vlm2::e2e::load_game_script() + office() + click(150, 370) + "wait 300\nkey a\nwait 300\n" +
        snapshot("answerphone.png") + "key x\nwait 300\n" + save_and_quit(true));
    load_here();
    EXPECT_EQ(manager_slots[0].phone_count, 0);
    const PalettePicture phone = shot("answerphone.png");
    const PalettePicture bet = shot("bet.png");
    long changed = 0;
    for (int y = 60; y < 130; ++y)
        for (int x = 110; x < 540; ++x) changed += phone.pixels[y * 640 + x] != bet.pixels[y * 640 + x];
    EXPECT_GT(changed, 2000) << "the phone message's page";
}

}  // namespace
