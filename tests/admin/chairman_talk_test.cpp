// The chairman's talk on a new game's world: what he says on a visit, how
// often each of the season's first words comes, which advice wins, the
// summons answered, the general remark between turns, the messages'
// arguments, and the speech sample of each of his messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <set>

#include "admin/chairman_office.h"
#include "records/calendar.h"
#include "records/club_records.h"
#include "records/manager_slot.h"
#include "records/random.h"
#include "season/chairman_advice.h"
#include "season/day_advance.h"
#include "season/season_review.h"
#include "season/turn_end.h"
#include "setup/history_files.h"
#include "shell/desk_fixture.h"

namespace vlm2::test {
namespace {

class ChairmanTalkTest : public DeskTest {
protected:
    void SetUp() override {
        start_game(1);
        for (auto& row : honours_rows) row.fill(-1);
        calendar.season = 0;
        calendar.day = 40;
        slot().opponent = NO_OPPONENT;
        slot().competition = 255;
    }
    static ManagerSlot& slot() { return current_slot(); }
    static Club& club() { return clubs[static_cast<std::size_t>(slot().club)]; }
    // The club moved to division d (its first club's place taken over).
    static void put_in_division(int d) { club().division = static_cast<uint8_t>(d); }
    // A later talk of a new turn with these events raised.
    static ChairmanTalk later_talk(std::initializer_list<int> events) {
        slot().advice_flags[0] = 1;
        for (int e : events) slot().advice_flags[e] = 1;
        advice_turn_flag = 1;
        return plan_chairman_talk();
    }
    // How often each advice opens the season over n seeded first talks.
    static std::map<int, int> first_talks(int n) {
        std::map<int, int> seen;
        RNG_STATE = 12345;
        for (int k = 0; k < n; ++k) {
            reset_chairman_advice();
            ++seen[plan_chairman_talk().advice];
        }
        return seen;
    }
};

TEST_F(ChairmanTalkTest, SeasonsFirstWordsComeInTheirWeights) {
    constexpr int N = 3000;
    put_in_division(0);
    std::map<int, int> top = first_talks(N);
    EXPECT_EQ(top[0] + top[3], N);
    EXPECT_NEAR(top[0], N / 3, N / 20);  // 10 : 20
    // A lower division before any season is completed: 10 : 30.
    put_in_division(2);
    std::map<int, int> lower = first_talks(N);
    EXPECT_EQ(lower[0] + lower[1], N);
    EXPECT_NEAR(lower[0], N / 4, N / 20);
    // Once a season is completed and the club did not go up: advice 2.
    calendar.season = 1;
    managed_team_histories[0].division[0] = 2;
    std::map<int, int> stayed = first_talks(N);
    EXPECT_EQ(stayed[0] + stayed[2], N);
    EXPECT_GT(stayed[2], stayed[0]);
    // Promoted into the division: only the season's first words.
    managed_team_histories[0].division[0] = 3;
    EXPECT_EQ(first_talks(50)[0], 50);
}

TEST_F(ChairmanTalkTest, ATalkSpendsTheEventsAndTheTurn) {
    reset_chairman_advice();
    put_in_division(0);
    const ChairmanTalk first = plan_chairman_talk();
    EXPECT_TRUE(first.advice == 0 || first.advice == 3);
    EXPECT_EQ(slot().advice_flags[0], 1);
    EXPECT_EQ(advice_turn_flag, 0);
    // Once the turn is spent, a visit gets the general remark, by opinion.
    for (const auto& [opinion, low] : {std::pair{50, 694}, std::pair{49, 696}}) {
        slot().confidence[0] = static_cast<uint8_t>(opinion);
        slot().advice_flags[5] = 1;
        const ChairmanTalk again = plan_chairman_talk();
        EXPECT_EQ(again.advice, ADVICE_GENERAL_REMARK);
        ASSERT_EQ(again.count, 1);
        EXPECT_GE(again.lines[0].message, low);
        EXPECT_LE(again.lines[0].message, low + 1);
        EXPECT_EQ(slot().advice_flags[5], 0) << "the remark spends the events too";
    }
    // A new day or manager: a full talk; advice 20 alone says 633..636.
    const ChairmanTalk full = later_talk({});
    EXPECT_EQ(full.advice, 20);
    EXPECT_GE(full.lines[0].message, 633);
    EXPECT_LE(full.lines[0].message, 636);
    // Entries 0 and 1 outlive a talk; 2..21 do not.
    slot().advice_flags[1] = 1;
    later_talk({4, 9, 21});
    EXPECT_EQ(slot().advice_flags[0], 1);
    EXPECT_EQ(slot().advice_flags[1], 1);
    for (int e = 2; e < ADVICE_FLAGS; ++e) EXPECT_EQ(slot().advice_flags[e], 0) << e;
}

// A new day or the next manager's turn gives the chairman his full talk again.
TEST_F(DeskTest, TheTurnFlagIsSetByANewDayAndTheNextManager) {
    start_game(2);
    advice_turn_flag = 0;
    set_up_day_fixtures();
    EXPECT_EQ(advice_turn_flag, 1);
    advice_turn_flag = 0;
    current_manager = 0;
    manager_slots[0].opponent = NO_OPPONENT;
    add_script("wait 50\nkey space\n");  // the "Next Manager" panel
    EXPECT_EQ(end_turn(), 0);
    EXPECT_EQ(current_manager, 1);
    EXPECT_EQ(advice_turn_flag, 1);
}

TEST_F(ChairmanTalkTest, RelegationAndPromotionMadeCertainAreSaidAtOnce) {
    reset_chairman_advice();
    put_in_division(1);
    // Both raised: relegation comes first; 9 (weight 50) is never drawn.
    for (int k = 0; k < 20; ++k) EXPECT_EQ(later_talk({9, 13, 14}).advice, 13);
    for (int k = 0; k < 20; ++k) EXPECT_EQ(later_talk({9, 14}).advice, 14);
    // The title of the top division counts as its promotion.
    put_in_division(0);
    EXPECT_EQ(later_talk({14}).advice, 14);
    // The lowest division relegates nobody: 11, 12 and 13 never apply there.
    put_in_division(DIVISIONS - 1);
    for (int a : {11, 12, 13}) {
        slot().advice_flags[a] = 1;
        EXPECT_FALSE(later_advice_applies(slot(), a)) << a;
    }
    put_in_division(1);
    for (int a : {11, 12, 13}) EXPECT_TRUE(later_advice_applies(slot(), a)) << a;
    // Advice 21 weighs nothing and is never drawn, even when it applies.
    slot().cash = slot().deposit = slot().overdraft_limit = 0;
    slot().advice_flags[21] = 1;
    EXPECT_TRUE(later_advice_applies(slot(), 21));
    for (int k = 0; k < 50; ++k) EXPECT_NE(later_talk({21}).advice, 21);
}

TEST_F(ChairmanTalkTest, SummonsReasonsAreAnsweredInOrderAndTheFirstTalkWaits) {
    reset_chairman_advice();
    slot().chairman_matters[0] = slot().chairman_matters[2] = 1;
    slot().matter_countdowns[0] = slot().matter_countdowns[2] = 2;
    int64_t capacity = 0;
    for (const SeatKind& s : slot().seat_kinds) capacity += s.capacity;
    const ChairmanTalk talk = plan_chairman_talk();
    EXPECT_EQ(talk.advice, ADVICE_SUMMONS);
    ASSERT_EQ(talk.count, 2);
    EXPECT_GE(talk.lines[0].message, 705);
    EXPECT_LE(talk.lines[0].message, 707);
    EXPECT_EQ(talk.lines[0].argument, slot().club);
    EXPECT_GE(talk.lines[1].message, 711);
    EXPECT_LE(talk.lines[1].message, 713);
    EXPECT_EQ(talk.lines[1].argument, capacity / 10);
    for (const ChairmanLine& l : talk.lines) EXPECT_TRUE(l.message == 0 || l.timeout_factor == 2);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(slot().chairman_matters[k], 0);
        EXPECT_EQ(slot().matter_countdowns[k], 0);
    }
    // The season's first talk comes on the next visit, turn or not.
    EXPECT_EQ(slot().advice_flags[0], 0);
    const ChairmanTalk next = plan_chairman_talk();
    EXPECT_TRUE(next.advice >= 0 && next.advice <= 3) << next.advice;
    EXPECT_EQ(slot().advice_flags[0], 1);
}

TEST_F(ChairmanTalkTest, MessagesTakeTheirOwnArguments) {
    reset_chairman_advice();
    // 631 takes 0 in the lowest level (both French CN1 groups) and in every
    // German division, 0 or 1 elsewhere.
    for (int d = 0; d < DIVISIONS; ++d) {
        const bool always_zero =
            EDITION.id == EditionId::German || (EDITION.id == EditionId::French ? d >= 2 : d == DIVISIONS - 1);
        put_in_division(d);
        RNG_STATE = 99;
        std::set<int32_t> arguments;
        int said_631 = 0;
        for (int k = 0; k < 2000 && said_631 < 40; ++k) {
            reset_chairman_advice();
            const ChairmanTalk t = plan_chairman_talk();
            if (t.lines[0].message != 631) continue;
            ++said_631;
            arguments.insert(t.lines[0].argument);
        }
        EXPECT_EQ(said_631, 40) << d;
        const std::set<int32_t> want = always_zero ? std::set<int32_t>{0} : std::set<int32_t>{0, 1};
        EXPECT_EQ(arguments, want) << "division " << d;
    }
    // A cup match today that is not the final: 665 takes the competition.
    put_in_division(1);
    slot().opponent = 3;
    slot().competition = 4;
    slot().stage = 2;
    EXPECT_TRUE(later_advice_applies(slot(), 6));
    EXPECT_FALSE(later_advice_applies(slot(), 7));
    bool said_665 = false, said_668 = false;
    for (int k = 0; k < 400 && !(said_665 && said_668); ++k) {
        slot().advice_flags[8] = 3;  // out of the European Champions Cup (code 2)
        const ChairmanTalk t = later_talk({});
        if (t.lines[0].message == 665) {
            said_665 = true;
            EXPECT_EQ(t.lines[0].argument, 4);
        }
        if (t.lines[0].message == 668) {
            said_668 = true;
            EXPECT_EQ(t.lines[0].argument, 2);
        }
        if (t.advice != 6 && t.advice != 8) {
            EXPECT_EQ(t.lines[0].argument, slot().club) << t.lines[0].message;
        }
    }
    EXPECT_TRUE(said_665);
    EXPECT_TRUE(said_668);
    // The final itself.
    slot().stage = 0;
    EXPECT_TRUE(later_advice_applies(slot(), 7));
    EXPECT_FALSE(later_advice_applies(slot(), 6));
}

TEST_F(ChairmanTalkTest, EveryMessageHasItsOwnSpeechSample) {
    const std::pair<int32_t, int32_t> cases[] = {
        {629, 31}, {663, 65}, {697, 99}, {705, 100}, {707, 102}, {711, 103}, {719, 111}, {723, 112}, {725, 114},
    };
    for (const auto& [message, sample] : cases) {
        const auto it = std::find_if(CHAIRMAN_SPEECH_TABLE.begin(), CHAIRMAN_SPEECH_TABLE.end(),
                                     [m = message](const ChairmanSpeech& s) { return s.message == m; });
        ASSERT_NE(it, CHAIRMAN_SPEECH_TABLE.end()) << message;
        EXPECT_EQ(it->sample, sample) << message;
    }
    // Messages between the runs have none.
    for (int32_t message : {628, 698, 704, 708, 710, 720, 722, 726})
        EXPECT_TRUE(std::none_of(CHAIRMAN_SPEECH_TABLE.begin(), CHAIRMAN_SPEECH_TABLE.end(),
                                 [&](const ChairmanSpeech& s) { return s.message == message; }))
            << message;
    // 84 messages, 84 samples, none twice.
    std::array<bool, 200> sample_used{};
    for (const ChairmanSpeech& s : CHAIRMAN_SPEECH_TABLE) {
        ASSERT_GE(s.sample, 31);
        ASSERT_LE(s.sample, 114);
        EXPECT_FALSE(sample_used[static_cast<std::size_t>(s.sample)]) << s.sample;
        sample_used[static_cast<std::size_t>(s.sample)] = true;
    }
    // The wait that follows is the same with a sample or without.
    EXPECT_EQ(play_chairman_speech(629), 300);
    EXPECT_EQ(play_chairman_speech(698), 300);
}

}  // namespace
}  // namespace vlm2::test
