// The figures the fax machine's texts are worked out from, over the test
// world: the wage a pay fax names, the club it says leads the division (the
// next one when the manager's own club is top), and the second text under a
// board's fax, chosen by the league position and the squad's morale.
#include "season/message_texts.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "records/club_records.h"
#include "records/league_tables.h"
#include "records/manager_slot.h"
#include "records/random.h"
#include "support/test_world.h"

namespace vlm2 {
namespace {

class MessageTexts : public ::testing::Test {
protected:
    void SetUp() override {
        test::build_test_world();
        RNG_STATE = 5;
        manager_count = 1;
        current_manager = 0;
        own = test::first_club_of_division(0);
        manager_slots[0].club = own;
        fill_division_tables();
        for (int s = 0; s < club(own).squad_size; ++s) player(club(own).squad[static_cast<std::size_t>(s)]).morale = 80;
    }
    static Club& club(int c) { return clubs[static_cast<std::size_t>(c)]; }
    static Player& player(int p) { return players()[static_cast<std::size_t>(p)]; }
    // The manager's club moved to place `at` of its division's table.
    void place_own(int at) {
        auto& row = division_table[static_cast<std::size_t>(club(own).division)];
        const auto found = std::find(row.begin(), row.end(), static_cast<int8_t>(own));
        ASSERT_NE(found, row.end());
        std::iter_swap(found, row.begin() + at);
        ASSERT_EQ(find_league_position(own), at);
    }
    static int32_t arg(const MessageText& t, std::size_t k) { return t.args.at(k).value; }
    int own = -1;
};

TEST_F(MessageTexts, APayFaxNamesThePlayersWageAndNoWageForNoPlayer) {
    const int p = club(own).squad[2];
    player(p).wage = 4'321;
    for (int32_t number : {761, 765}) {
        EXPECT_EQ(arg(fax_text({number, p, 0, 0}), 3), 4'321) << number;
        EXPECT_EQ(arg(fax_text({number, -1, 0, 0}), 3), 0) << number;
        EXPECT_EQ(arg(fax_text({number, static_cast<int32_t>(players().size()), 0, 0}), 3), 0) << number;
    }
}

TEST_F(MessageTexts, TheLeaderNamedIsAnotherClubEvenWhenHisOwnIsTop) {
    const auto& row = division_table[static_cast<std::size_t>(club(own).division)];
    place_own(0);
    EXPECT_EQ(arg(fax_text({764, 9, 0, 0}), 2), row[1]);
    place_own(3);
    EXPECT_EQ(arg(fax_text({764, 9, 0, 0}), 2), row[0]);
}

TEST_F(MessageTexts, TheBoardsSecondTextFollowsThePositionThenTheMorale) {
    const int size = EDITION.division_sizes[static_cast<std::size_t>(club(own).division)];
    // In the lower half: the position, in one of two words.
    place_own(size / 2 + 1);
    const MessageText low = fax_second_text();
    EXPECT_TRUE(low.number == 748 || low.number == 749) << low.number;
    EXPECT_EQ(arg(low, 0), size / 2 + 1);
    // The upper half with a happy squad: nothing more.
    place_own(size / 2);
    EXPECT_EQ(fax_second_text().number, 0);
    // Four unhappy players: the dressing room's word.
    for (int s = 0; s < 4; ++s) player(club(own).squad[static_cast<std::size_t>(s)]).morale = 39;
    const MessageText unhappy = fax_second_text();
    EXPECT_TRUE(unhappy.number == 750 || unhappy.number == 751) << unhappy.number;
    // Three are not enough.
    player(club(own).squad[0]).morale = 40;
    EXPECT_EQ(fax_second_text().number, 0);
}

}  // namespace
}  // namespace vlm2
