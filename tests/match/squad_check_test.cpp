// The pre-match squad check: too few players, bans and injuries among the
// first 14, and the Forfeit / Resign / Exit choice with the forfeit score.
#include "match/squad_check.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "match/match_day.h"
#include "records/club_records.h"
#include "records/manager_slot.h"
#include "season/turn_prompts.h"
#include "support/test_world.h"

namespace vlm2 {
namespace {

// Stands in for the player at the prompts. Plain messages go into boxes and questions with a
// choice into dialogs, so a test can tell which of the two was used. The answer is the choice
// field, which is Exit unless a test changes it.
class ScriptedPrompts final : public TurnPrompts {
public:
    void show_next_manager(std::string_view) override {}
    void show_calculating(std::string_view) override {}
    void message_box(std::string_view text) override { boxes.emplace_back(text); }
    SquadChoice choose_squad_action(std::string_view message) override {
        dialogs.emplace_back(message);
        return choice;
    }
    MatchStart choose_match_start(bool) override { return MatchStart::Instant; }
    SquadChoice choice = SquadChoice::Exit;
    std::vector<std::string> boxes, dialogs;
};

class SquadCheck : public ::testing::Test {
protected:
    void SetUp() override {
        // Eighteen players leave four reserves behind the first 14, so tests can take the reserves
        // away by shrinking the squad.
        test::build_test_world({.players_per_club = 18});
        manager_count = 1;
        current_manager = 0;
        manager_slots[0].club = 0;
        manager_slots[0].opponent = 1;
    }
    // A squad slot holds an index into the common player table, so the lookup takes two steps.
    Player& at(int slot) { return players()[clubs[0].squad[slot]]; }
    // The slots past the new size keep their entries, so a test can raise the size again and get
    // the same reserves back.
    void shrink_squad(int size) { clubs[0].squad_size = static_cast<uint8_t>(size); }
    ScriptedPrompts prompts;
    // Declared after prompts, because members are destroyed in reverse order and the seam refers
    // to them.
    ScopedSeam<TurnPrompts> prompts_seam_{turn_prompts_seam, prompts};
};

TEST_F(SquadCheck, NoMatchOrAFitSquadPasses) {
    // Without an opponent there is nothing to check, so even three players pass. The second half
    // then shows that 14 is the smallest squad accepted when there is a match.
    manager_slots[0].opponent = NO_OPPONENT;
    shrink_squad(3);
    EXPECT_EQ(check_match_squad(), 1);
    manager_slots[0].opponent = 1;
    shrink_squad(14);
    EXPECT_EQ(check_match_squad(), 1);
    EXPECT_TRUE(prompts.boxes.empty());
    EXPECT_TRUE(prompts.dialogs.empty());
}

TEST_F(SquadCheck, FewerThanFourteenOffersTheChoice) {
    shrink_squad(13);
    EXPECT_EQ(check_match_squad(), 0);
    ASSERT_EQ(prompts.dialogs.size(), 1u);
    EXPECT_EQ(prompts.dialogs[0], TEXT_NOT_ENOUGH_PLAYERS);
    // The scripted answer is Exit, which sends the manager back without marking the match as
    // forfeited.
    EXPECT_EQ(manager_slots[0].match_flag, 0);
}

TEST_F(SquadCheck, BannedPlayerAmongTheFirstFourteen) {
    at(4).matches_banned = 2;
    EXPECT_EQ(check_match_squad(), 0) << "fit reserves: back to the team";
    EXPECT_EQ(prompts.boxes, std::vector<std::string>{std::string(TEXT_BANNED_PLAYER)});
    EXPECT_TRUE(prompts.dialogs.empty());

    // With the four reserves gone the ban can no longer be solved by a change of line-up, so the
    // choice dialog comes up instead of the plain message.
    shrink_squad(14);
    EXPECT_EQ(check_match_squad(), 0);
    ASSERT_EQ(prompts.dialogs.size(), 1u);
    EXPECT_EQ(prompts.dialogs[0], TEXT_NO_FULL_TEAM);

    // A banned reserve outside the first 14 does not matter.
    at(4).matches_banned = 0;
    shrink_squad(18);
    at(16).matches_banned = 1;
    EXPECT_EQ(check_match_squad(), 1);
}

TEST_F(SquadCheck, UnfitPlayerWithAndWithoutFitReplacements) {
    struct Case {
        int squad;
        std::vector<int> unfit;  // slots
        int expected;
        std::string_view box;
    };
    // The first number to look at is how many in the whole squad are available. With 14 or more,
    // an unfit man among the first 14 has to be replaced. With fewer, those available are added to
    // the unfit in the first 14: a sum of 14 lets the unfit play, a larger one is refused as too
    // many injured. The last case has 13 + 1 = 14 and passes.
    const Case cases[] = {
        {18, {2}, 0, TEXT_INJURED_PLAYER},               // 17 available
        {15, {2, 15 - 1}, 1, {}},                        // 13 available + 1 unfit in the first 14 = 14: he plays
        {16, {2, 14, 15}, 1, {}},                        // 13 + 1 = 14: plays
        {16, {2, 15}, 0, TEXT_INJURED_PLAYER},           // 14 available
        {17, {2, 3, 15, 16}, 0, TEXT_TOO_MANY_INJURED},  // 13 available + 2 = 15 > 14
        {14, {2}, 1, {}},                                // nobody to replace him
    };
    for (const Case& c : cases) {
        // The case before left players unfit, so the world is built again. The recorded prompts
        // are not part of it and are cleared separately.
        test::build_test_world({.players_per_club = 18});
        manager_slots[0].club = 0;
        manager_slots[0].opponent = 1;
        shrink_squad(c.squad);
        for (int s : c.unfit) {
            // Even slots become unavailable and odd slots get a fitness of 20, so both ways of
            // being unfit are covered. The case with slots 2, 3, 15 and 16 mixes them.
            if (s % 2 == 0)
                at(s).available = 0;
            else
                at(s).set_skill(SKILL_FITNESS, 20);
        }
        prompts.boxes.clear();
        EXPECT_EQ(check_match_squad(), c.expected) << c.squad << " players, " << c.unfit.size() << " unfit";
        if (c.box.empty()) {
            EXPECT_TRUE(prompts.boxes.empty());
        } else {
            EXPECT_EQ(prompts.boxes, std::vector<std::string>{std::string(c.box)});
        }
    }
}

TEST_F(SquadCheck, ForfeitGoesOnAndRecordsTheForfeitScore) {
    shrink_squad(10);
    prompts.choice = SquadChoice::Forfeit;
    EXPECT_EQ(check_match_squad(), 1);
    // The flag is what carries the decision from the check into play_match.
    EXPECT_EQ(manager_slots[0].match_flag, 1);

    // His club at home loses 0-9 without play, and the newspaper has the story.
    manager_slots[0].match_result = -1;
    manager_slots[0].news_count = 0;
    // Nobody played: no appearance is booked and no games clause counts down.
    std::vector<std::pair<int, int>> before;
    for (int club : {0, 1})
        for (int slot = 0; slot < clubs[club].squad_size; ++slot) {
            const Player& p = players()[clubs[club].squad[slot]];
            before.emplace_back(p.appearances[STAT_TOTAL], p.games_clause);
        }
    play_match(0, 1);
    // k walks the saved pairs in the order in which they were stored, club 0 first and then club
    // 1, so both loops must visit the slots alike.
    std::size_t k = 0;
    for (int club : {0, 1})
        for (int slot = 0; slot < clubs[club].squad_size; ++slot, ++k) {
            const Player& p = players()[clubs[club].squad[slot]];
            const std::pair<int, int> after{p.appearances[STAT_TOTAL], p.games_clause};
            EXPECT_EQ(after, before[k]) << club << "/" << slot;
        }
    EXPECT_EQ(manager_slots[0].match_state, MATCH_SETTLED);
    EXPECT_EQ(manager_slots[0].match_result, FORFEIT_HOME);
    // The result packs home goals * 256 + away goals: 0-9 is 9, and 9-0 further down is 2304.
    EXPECT_EQ(manager_slots[0].match_result, 0 * 256 + 9);
    // The forfeit story first; the match report may follow it.
    ASSERT_GE(manager_slots[0].news_count, 1);
    EXPECT_EQ(manager_slots[0].news[0].story1, STORY_FORFEIT);
    EXPECT_EQ(manager_slots[0].news[0].club1, 1);

    // Away, he loses 9-0.
    manager_slots[0].match_result = -1;
    // Club 0 is now the second argument, the away side. The forfeit flag is not set again here; it
    // still stands from the check above.
    play_match(2, 0);
    EXPECT_EQ(manager_slots[0].match_result, 9 * 256 + 0);
}

TEST_F(SquadCheck, BothSidesForfeitedGiveNilNil) {
    manager_count = 2;
    manager_slots[1].club = 1;
    // The flags are set directly, without the squad check, because only their effect on the match
    // is tested here.
    manager_slots[0].match_flag = manager_slots[1].match_flag = 1;
    manager_slots[0].news_count = manager_slots[1].news_count = 0;
    play_match(0, 1);
    EXPECT_EQ(manager_slots[0].match_result, 0);
    EXPECT_EQ(manager_slots[1].match_result, 0);
    // With both sides at fault neither manager gets a forfeit story.
    EXPECT_EQ(manager_slots[0].news_count, 0);
    EXPECT_EQ(manager_slots[1].news_count, 0);
}

TEST_F(SquadCheck, ResignLeavesWithTheStoryAndExitGoesBack) {
    shrink_squad(12);
    // Three old items are waiting, so a count of 1 afterwards shows that they were dropped and not
    // added to.
    manager_slots[0].news_count = 3;
    prompts.choice = SquadChoice::Resign;
    EXPECT_EQ(check_match_squad(), 0);
    EXPECT_EQ(manager_slots[0].leaving, 1);
    ASSERT_EQ(manager_slots[0].news_count, 1) << "the queue was emptied for the story";
    const NewsItem& item = manager_slots[0].news[0];
    EXPECT_EQ(item.story1, STORY_RESIGNED);
    EXPECT_EQ(item.story2, STORY_RESIGNED_2);
    // The third part of the story varies, so any of its three texts is accepted.
    EXPECT_TRUE(item.story3 == STORY_RESIGNED_CHANCE || item.story3 == STORY_RESIGNED_PRAISED ||
                item.story3 == STORY_RESIGNED_LOW_CONFIDENCE);
    EXPECT_EQ(item.kind, 2);

    // The squad still has 12 players, so the second check asks again, and the cleared flag shows
    // that Exit does not make him leave.
    manager_slots[0].leaving = 0;
    prompts.choice = SquadChoice::Exit;
    EXPECT_EQ(check_match_squad(), 0);
    EXPECT_EQ(manager_slots[0].leaving, 0);
    EXPECT_EQ(manager_slots[0].match_flag, 0);
}

}  // namespace
}  // namespace vlm2
