// Team Selection inside a match, over a constructed match: which drags are
// refused with "You've used him", which swap places without a question,
// which ask to take a player off, and the used flags after a substitution.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/engine/match_state.h"
#include "squad/in_match_fixture.h"
#include "squad/match_bench.h"
#include "squad/team_selection.h"

namespace vlm2::test {
namespace {

int row_y(int row) { return 124 + 11 * row + 4; }

// A right press on one row picks his label up; a left press on the other drops it.
std::string drag(int from, int to) {
    return "move 100 " + std::to_string(row_y(from)) + "\nclick right\nwait 20\nmove 100 " + std::to_string(row_y(to)) +
           "\nwait 20\nclick left\nwait 30\n";
}

class InMatchTest : public InMatchSquadTest {
protected:
    // The match's bench, with no one of the first fourteen banned.
    void open_bench() {
        InMatchSquadTest::open_bench();
        const Club& c = own_club();
        for (int s = 0; s < 14; ++s) players()[static_cast<std::size_t>(c.squad[s])].matches_banned = 0;
    }
    // Runs the screen over the script; then Esc leaves it, or the run ends
    // where a dialog took the Esc.
    void run(const std::string& script) {
        add_script("wait 100\n" + script + "key esc\nwait 50\n");
        ends_run([] { team_selection_screen(); });
    }
    bool used_him_in(const std::string& shot) {
        return text_shown(snapshot(shot), "You've used him", 320, 234, newfont, 48, true);
    }
};

TEST_F(InMatchTest, AfterThreeSubstitutionsASubstituteIsRefused) {
    open_bench();
    match_state.substitutions_made[0] = 3;
    run("move 100 " + std::to_string(row_y(12)) + "\nclick right\nwait 30\nsnapshot used.png\nkey enter\nwait 30\n");
    EXPECT_TRUE(used_him_in("used.png"));
    EXPECT_TRUE(subs.made.empty());
}

TEST_F(InMatchTest, ASubstituteWhoCameOnIsRefused) {
    open_bench();
    match_state.substitutes_used[0][1] = 1;
    run("move 100 " + std::to_string(row_y(12)) + "\nclick right\nwait 30\nsnapshot used.png\nkey enter\nwait 30\n");
    EXPECT_TRUE(used_him_in("used.png"));
    // Dropping a pitch player on him is refused too.
    run(drag(4, 12) + "snapshot dropped.png\nkey enter\nwait 30\n");
    EXPECT_TRUE(used_him_in("dropped.png"));
    EXPECT_TRUE(subs.made.empty());
}

TEST_F(InMatchTest, TwoPitchPlayersSwapWithoutAQuestion) {
    open_bench();
    run(drag(2, 6));
    ASSERT_EQ(subs.made.size(), 1u);
    EXPECT_EQ(subs.made[0].a, 2);
    EXPECT_EQ(subs.made[0].b, 6);
    EXPECT_EQ(subs.made[0].count, 1);
    // No substitute came on.
    EXPECT_EQ(match_state.substitutes_used[0], (std::array<uint8_t, 3>{0, 0, 0}));
}

TEST_F(InMatchTest, APressHeldFromOnePitchRowToAnotherSwapsTheirPlaces) {
    open_bench();
    run("move 100 " + std::to_string(row_y(2)) + "\npress left\nwait 20\nmove 100 " + std::to_string(row_y(4)) +
        "\nwait 5\nmove 100 " + std::to_string(row_y(6)) + "\nwait 10\nrelease left\nwait 30\n");
    ASSERT_EQ(subs.made.size(), 1u);
    EXPECT_EQ(subs.made[0], (RecordingSubstitutions::Call{2, 6, 1}));
}

TEST_F(InMatchTest, AnUnfitPlayerDroppedOnTheBenchAfterThreeSubstitutionsIsOfferedForTakeOff) {
    open_bench();
    match_state.substitutions_made[0] = 3;
    players()[static_cast<std::size_t>(own_club().squad[7])].available = 0;
    run(drag(7, 11));
    ASSERT_EQ(subs.taken_off.size(), 1u);
    EXPECT_EQ(subs.taken_off[0], 7);
    EXPECT_TRUE(subs.made.empty());
    // A fit one is not.
    run(drag(5, 11));
    EXPECT_EQ(subs.taken_off.size(), 1u);
}

TEST_F(InMatchTest, TheUsedFlagFollowsTheSubstitution) {
    struct Case {
        int from, to;
        std::array<uint8_t, 3> used;
    } cases[] = {
        {12, 3, {0, 1, 0}},  // the substitute of row 13 dragged onto a pitch player
        {9, 13, {0, 0, 1}},  // a pitch player dropped on the substitute of row 14
        {11, 0, {1, 0, 0}},
    };
    open_bench();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        match_state.substitutes_used[0] = {0, 0, 0};
        subs.made.clear();
        // The dialog asks: Yes.
        run(drag(c.from, c.to) + "wait 30\nsnapshot dialog.png\nkey y\nwait 30\n");
        EXPECT_TRUE(text_shown(snapshot("dialog.png"), "Substitute", 320, 205, newfont, 48, true));
        ASSERT_EQ(subs.made.size(), 1u);
        EXPECT_EQ(match_state.substitutes_used[0], c.used);
    }
}

TEST_F(InMatchTest, NoOnTheDialogChangesNothing) {
    open_bench();
    run(drag(12, 3) + "wait 30\nkey n\nwait 30\n");
    EXPECT_TRUE(subs.made.empty());
    EXPECT_EQ(match_state.substitutes_used[0], (std::array<uint8_t, 3>{0, 0, 0}));
}

}  // namespace
}  // namespace vlm2::test
