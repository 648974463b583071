// The transfer and loan lists' sort and filter, the criteria's defaults and
// corrections, and the criteria as the saved game keeps them.
#include "squad/market_lists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "club/valuation.h"
#include "records/manager_slot.h"
#include "setup/save_blocks.h"
#include "setup/world_loading.h"
#include "support/test_world.h"

namespace vlm2 {
namespace {

// Checks sorting, filtering, default criteria, range corrections and saving directly on the global
// lists, without any screen. SetUp builds a test world and resets the criteria; a test then fills
// a list, changes list_criteria and calls the sort, which also refreshes the filter, the visible
// count and, for transfers, the values. Those arrays run parallel to the list entries, so they are
// read only after a sort. TearDown resets the market lists, because they outlive the fixture.
class MarketListsTest : public ::testing::Test {
protected:
    void SetUp() override {
        made = test::build_test_world();
        manager_count = 1;
        manager_slots[0].club = 0;
        current_manager = 0;
        reset_list_criteria();
    }
    void TearDown() override { reset_market_lists(); }

    static Player& player(int n) { return players()[static_cast<std::size_t>(n)]; }

    // A full transfer list of the world's players, with surnames that repeat,
    // share prefixes and differ in letter case, and weeks that name their player.
    void fill_transfer_list() {
        // By strcmp these order as Ab, Abel, Bray, Moss, Zorn, abel: a prefix comes before the
        // longer name, and capitals come before small letters.
        static constexpr std::array<const char*, 7> NAMES{"Abel", "abel", "Ab", "Zorn", "Moss", "Moss", "Bray"};
        transfer_list.count = PLAYER_LIST_CAPACITY;
        for (int i = 0; i < PLAYER_LIST_CAPACITY; ++i) {
            // The stride of 37 scatters the entries over the world's players, so the list does not
            // start out in player order. `made` must already be set by SetUp, as it is the
            // modulus.
            const int n = FIRST_REAL_PLAYER + (i * 37) % made;
            Player& p = player(n);
            // Clears the whole field first, since strcpy would leave the tail of a longer old name
            // behind the new terminator.
            std::memset(p.surname, 0, sizeof p.surname);
            // Name, skill and weeks all derive from the player number, so filling again gives each
            // player the same data.
            std::strcpy(p.surname, NAMES[static_cast<std::size_t>(n % 7)]);
            p.skills[static_cast<std::size_t>(n % 10)] = static_cast<uint8_t>(50 + n % 3);  // many equal keys
            transfer_list.players[static_cast<std::size_t>(i)] = n;
            // At most 200, so it fits a byte, and it can be worked out again from the player
            // number to prove that the weeks moved with their player.
            transfer_list.weeks[static_cast<std::size_t>(i)] = static_cast<uint8_t>(n % 201);
        }
    }

    int made = 0;
};

// The key a list order is judged by, as the screens name the keys.
int32_t key_of(int32_t key, const Player& p) {
    // Any key other than value and age is read as a skill, counted from SORT_FIRST_SKILL in the
    // criteria's own skill order. The surname key must not come here; the sort test compares
    // surnames itself.
    if (key == SORT_VALUE) return value_player(nullptr, p);
    if (key == SORT_AGE) return p.age;
    return p.skill(CRITERIA_SKILL_ORDER[static_cast<std::size_t>(key - SORT_FIRST_SKILL)]);
}

TEST_F(MarketListsTest, EveryKeySortsAFullTransferListStablyWithItsWeeksAndValues) {
    for (int32_t key = 0; key < LIST_SORT_KEYS; ++key) {
        SCOPED_TRACE("sort key " + std::to_string(key));
        // Filling again for every key restores the same starting order. Without it, ties would
        // keep the order left by the previous key and the stable comparison would mean something
        // else.
        fill_transfer_list();
        std::vector<int32_t> expected(transfer_list.players.begin(), transfer_list.players.end());
        // Surnames run upwards, every other key downwards from the highest. The expected order is
        // a stable sort of the unsorted list, so players with equal keys must keep their places
        // from the fill.
        if (key == SORT_SURNAME)
            std::stable_sort(expected.begin(), expected.end(), [](int32_t a, int32_t b) {
                return std::strcmp(player(a).surname, player(b).surname) < 0;
            });
        else
            std::stable_sort(expected.begin(), expected.end(),
                             [key](int32_t a, int32_t b) { return key_of(key, player(a)) > key_of(key, player(b)); });
        list_criteria.sort_key = key;
        sort_transfer_list();
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), transfer_list.players.begin()));
        for (int i = 0; i < PLAYER_LIST_CAPACITY; ++i) {
            const int n = transfer_list.players[static_cast<std::size_t>(i)];
            ASSERT_EQ(transfer_list.weeks[static_cast<std::size_t>(i)], n % 201) << "entry " << i;
            ASSERT_EQ(transfer_list_values[static_cast<std::size_t>(i)], value_player(nullptr, player(n)));
        }
        // The default criteria hide no one here, so the sort must count every entry as visible.
        EXPECT_EQ(transfer_list_visible, PLAYER_LIST_CAPACITY);
    }
}

TEST_F(MarketListsTest, LoanListSortsByWageAndFiltersByTheWageRange) {
    loan_list.count = 40;
    for (int i = 0; i < 40; ++i) loan_list.players[static_cast<std::size_t>(i)] = FIRST_REAL_PLAYER + i;
    list_criteria.wage_min = 300;
    list_criteria.wage_max = 500;
    // The sort key still has its default, the value, yet the loan list must come out by wage,
    // highest first.
    sort_loan_list();
    int shown = 0;
    for (int i = 0; i < 40; ++i) {
        const Player& p = player(loan_list.players[static_cast<std::size_t>(i)]);
        if (i > 0) {
            EXPECT_GE(player(loan_list.players[static_cast<std::size_t>(i - 1)]).wage, p.wage);
        }
        // Both ends of the range belong to it: wages of exactly 300 and 500 are shown.
        EXPECT_EQ(loan_list_filter[static_cast<std::size_t>(i)], p.wage >= 300 && p.wage <= 500) << i;
        shown += p.wage >= 300 && p.wage <= 500;
    }
    EXPECT_EQ(loan_list_visible, shown);
    // Together with the next check this makes sure that the range splits the forty players; a
    // filter that showed all or none could otherwise pass.
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, 40);
    // The first entry past the count must not be marked as shown.
    EXPECT_EQ(loan_list_filter[40], 0);
}

TEST_F(MarketListsTest, EachSwitchAndRangeHidesExactlyWhatItNames) {
    fill_transfer_list();
    // These indexes mean places in the unsorted list, so the clubs are set before the sort moves
    // the entries.
    player(transfer_list.players[3]).club = -4;  // two of the European pool
    player(transfer_list.players[9]).club = -1;
    player(transfer_list.players[5]).club = 0;  // a free player counts as domestic
    sort_transfer_list();
    // The list is in order of value here, so entry 200 gives a limit from inside the range of
    // values. The two value cases use it as minimum and as maximum, and a player worth exactly
    // this much stays visible in both.
    const int32_t mid_value = transfer_list_values[200];
    struct Case {
        const char* name;
        std::function<void(ListCriteria&)> set;
        std::function<bool(const Player&, int32_t)> hidden;
    };
    // The numbers given to skill_min and skill_max count in the criteria's order, not the
    // players': 2 is passing, 5 throwing and 9 fitness. Each `hidden` states independently of the
    // filter who should disappear.
    const std::vector<Case> cases = {
        {"domestic off", [](ListCriteria& c) { c.domestic = 0; }, [](const Player& p, int32_t) { return p.club >= 0; }},
        {"European off", [](ListCriteria& c) { c.european = 0; }, [](const Player& p, int32_t) { return p.club < 0; }},
        {"goalkeepers off", [](ListCriteria& c) { c.positions[0] = 0; },
         [](const Player& p, int32_t) { return p.position == POSITION_KEEPER; }},
        {"attackers off", [](ListCriteria& c) { c.positions[3] = 0; },
         [](const Player& p, int32_t) { return p.position == POSITION_ATTACKER; }},
        {"value minimum", [&](ListCriteria& c) { c.value_min = mid_value; },
         [&](const Player&, int32_t v) { return v < mid_value; }},
        {"value maximum", [&](ListCriteria& c) { c.value_max = mid_value; },
         [&](const Player&, int32_t v) { return v > mid_value; }},
        {"passing minimum", [](ListCriteria& c) { c.skill_min(2) = 60; },
         [](const Player& p, int32_t) { return p.skill(SKILL_PASSING) < 60; }},
        {"fitness maximum", [](ListCriteria& c) { c.skill_max(9) = 50; },
         [](const Player& p, int32_t) { return p.skill(SKILL_FITNESS) > 50; }},
        {"throwing maximum", [](ListCriteria& c) { c.skill_max(5) = 40; },
         [](const Player& p, int32_t) { return p.skill(SKILL_THROWING) > 40; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting each case from the defaults leaves one criterion at work, so every hidden entry
        // is due to it.
        reset_list_criteria();
        c.set(list_criteria);
        sort_transfer_list();
        int hidden = 0;
        for (int i = 0; i < PLAYER_LIST_CAPACITY; ++i) {
            const auto a = static_cast<std::size_t>(i);
            const bool should_hide = c.hidden(player(transfer_list.players[a]), transfer_list_values[a]);
            ASSERT_EQ(transfer_list_filter[a], should_hide ? 0 : 1) << "entry " << i;
            hidden += should_hide;
        }
        // A case that hid no one would prove nothing about its switch.
        EXPECT_GT(hidden, 0);
        EXPECT_EQ(transfer_list_visible, PLAYER_LIST_CAPACITY - hidden);
        // The rows on screen are the shown entries in list order.
        const int last = visible_entry(MarketList::transfer, transfer_list_visible - 1);
        ASSERT_GE(last, 0);
        EXPECT_EQ(transfer_list_filter[static_cast<std::size_t>(last)], 1);
        // Rows count from 0, so asking for the row equal to the visible count is one too far and
        // gives -1. With a filter of 1, 0, 1, row 1 is entry 2 and row 2 does not exist.
        EXPECT_EQ(visible_entry(MarketList::transfer, transfer_list_visible), -1);
    }
}

TEST_F(MarketListsTest, DefaultsAreFixedButTheTurnEndsResetFollowsThePriceScale) {
    struct Case {
        const char* name;
        int32_t price;
        void (*reset)();
        int32_t value_max, value_step, wage_max;
    };
    // The new game's and Reset's defaults do not move with the prices; the
    // turn end's do.
    const Case cases[] = {
        {"defaults", 123'456, reset_list_criteria, 10'000'000, 100'000, 10'000},
        {"turn end", 100'000, reset_list_criteria_for_turn, 20'000'000, 1'000'000, 10'000},
        {"turn end later", 123'456, reset_list_criteria_for_turn, 24'000'000, 1'000'000, 12'345},
    };
    // At a price level of 123,456 the turn end's wage maximum is 10,000 x 1.23456, cut to 12,345.
    // The value maximum would be 24,691,200 and comes out as 24,000,000, a whole number of its
    // steps. The fixed defaults are tried at the same level to show that they ignore it.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        price_level = k.price;
        // Spoils a few criteria of different kinds first, so that a reset which skipped them would
        // show.
        list_criteria.sort_key = SORT_AGE;
        list_criteria.positions[2] = 0;
        list_criteria.wage_step = 5;
        list_criteria.skill_max(9) = 40;
        k.reset();
        EXPECT_EQ(list_criteria.sort_key, SORT_VALUE);
        EXPECT_EQ(list_criteria.domestic + list_criteria.european, 2);
        EXPECT_EQ(list_criteria.positions, (std::array<uint8_t, 4>{1, 1, 1, 1}));
        EXPECT_EQ(list_criteria.value_min, 0);
        EXPECT_EQ(list_criteria.value_max, k.value_max);
        EXPECT_EQ(list_criteria.value_step, k.value_step);
        EXPECT_EQ(list_criteria.wage_min, 0);
        EXPECT_EQ(list_criteria.wage_max, k.wage_max);
        EXPECT_EQ(list_criteria.wage_step, 1'000);
        EXPECT_EQ(list_criteria.skill_max(0), 99);
        // Fitness alone of the two bounds checked here reaches 100; the other stops at 99.
        EXPECT_EQ(list_criteria.skill_max(9), 100);
    }
}

TEST_F(MarketListsTest, RangeArrowsAndTypedSkillsKeepTheirDistance) {
    int32_t low = 5'000'000 + 100'000, high = 5'050'000;  // the minimum's up arrow with a step of 100,000
    // The last argument tells which end was moved, and that end gives way. The minimum jumped to
    // 5,100,000, past the maximum, so it is set a tenth of a step below it: 5,050,000 - 10,000 =
    // 5,040,000.
    keep_range_apart(low, high, 100'000 / 10, true);
    EXPECT_EQ(low, 5'040'000);
    EXPECT_EQ(high, 5'050'000);
    low = 5'000'000, high = 5'050'000 - 100'000;  // the maximum's down arrow
    // Here the maximum moved, down to 4,950,000, so it is put 10,000 above the untouched minimum.
    keep_range_apart(low, high, 10'000, false);
    EXPECT_EQ(high, 5'010'000);
    low = 999'999'995, high = 999'999'999;
    // The maximum would need 1,000,000,005, beyond the limit of 999,999,999. It stays at the limit
    // and the minimum gives way instead, to keep the distance of 10.
    keep_range_apart(low, high, 10, false);
    EXPECT_EQ(high, 999'999'999);
    EXPECT_EQ(low, 999'999'989);

    // The maximum is 99 from the reset, so the minimum has to drop to 98 to stay one below it.
    list_criteria.skill_min(1) = 99;  // typed
    // The minimum is first held to 99, and the maximum of 40 is then raised above it to 100,
    // rather than the minimum being pulled down to 39.
    list_criteria.skill_min(9) = 150;
    list_criteria.skill_max(9) = 40;
    // The minimum is lifted to 0, and the maximum, equal to it, moves up to 1.
    list_criteria.skill_min(4) = -3;
    list_criteria.skill_max(4) = 0;
    correct_skill_ranges();
    EXPECT_EQ(list_criteria.skill_min(1), 98);
    EXPECT_EQ(list_criteria.skill_max(1), 99);
    EXPECT_EQ(list_criteria.skill_min(9), 99);
    EXPECT_EQ(list_criteria.skill_max(9), 100);
    EXPECT_EQ(list_criteria.skill_min(4), 0);
    EXPECT_EQ(list_criteria.skill_max(4), 1);
}

// The saved game's entries 154..188 hold the criteria field by field.
TEST_F(MarketListsTest, SaveBlocksHoldTheCriteriaFieldByField) {
    ListCriteria& c = list_criteria;
    // The order is the saved order: these ten fields take entries 154 to 163, and the skill bounds
    // follow from 164.
    std::vector<const void*> fields = {&c.sort_key,     &c.domestic,     &c.european,  &c.positions[0], &c.positions[1],
                                       &c.positions[2], &c.positions[3], &c.value_min, &c.value_max,    &c.value_step};
    for (int16_t& b : c.skill_bounds) fields.push_back(&b);
    const std::vector<const void*> wages = {&c.wage_min, &c.wage_max, &c.wage_step};
    const auto& blocks = save_blocks();
    for (std::size_t k = 0; k < fields.size(); ++k) {
        const SaveBlock& b = blocks[154 + k];
        ASSERT_EQ(b.pieces.size(), 1u) << b.entry;
        // Compares addresses, not values: the block must point at the live field itself, so
        // swapped fields fail even when their contents are equal.
        EXPECT_EQ(static_cast<const void*>(b.pieces[0].data), fields[k]) << "entry " << b.entry;
    }
    EXPECT_EQ(blocks[164].holds, "list_criteria.skill_bounds[i]");
    for (std::size_t k = 0; k < wages.size(); ++k)
        EXPECT_EQ(static_cast<const void*>(blocks[186 + k].pieces[0].data), wages[k]) << "entry " << 186 + k;
}

TEST_F(MarketListsTest, SavedCriteriaComeBackAndDamagedOnesLoadClamped) {
    std::vector<std::byte> file(save_blocks_bytes());
    list_criteria.sort_key = 7;
    list_criteria.european = 0;
    list_criteria.value_min = 1'000'000;
    list_criteria.wage_max = 777;
    list_criteria.skill_min(3) = 20;
    const ListCriteria kept = list_criteria;
    copy_blocks_out(file);
    // Wipes the changed criteria, so that what is compared below can only have come from the file.
    reset_list_criteria();
    copy_blocks_in(file);
    // Has to follow copy_blocks_in, and the criteria are looked at only after it.
    scatter_save_block_values();
    EXPECT_EQ(std::memcmp(&list_criteria, &kept, sizeof kept), 0);

    // Each value breaks a different rule: an unknown sort key, a switch that is neither 0 nor 1, a
    // maximum below its minimum, a step of zero and a skill beyond its scale.
    list_criteria.sort_key = 99;
    list_criteria.positions[1] = 7;
    list_criteria.value_min = 9'000'000;
    list_criteria.value_max = 100;
    list_criteria.wage_step = 0;
    list_criteria.skill_min(0) = 300;
    copy_blocks_out(file);
    reset_list_criteria();
    copy_blocks_in(file);
    scatter_save_block_values();
    EXPECT_EQ(list_criteria.sort_key, SORT_VALUE);
    EXPECT_EQ(list_criteria.positions[1], 1);
    EXPECT_EQ(list_criteria.value_min, 9'000'000);
    // The minimum is kept and the maximum moves, by the same tenth of a step as the arrows use:
    // 9,000,000 + 100,000 / 10 = 9,010,000.
    EXPECT_EQ(list_criteria.value_max, 9'000'000 + list_criteria.value_step / 10);
    EXPECT_GT(list_criteria.wage_step, 0);
    EXPECT_EQ(list_criteria.skill_min(0), 98);
    EXPECT_EQ(list_criteria.skill_max(0), 99);
    fill_transfer_list();
    sort_transfer_list();  // reads no table past its end (the sanitizer run watches)
    // Recounts the shown entries, so the visible count must agree with the filter under the
    // corrected criteria too.
    EXPECT_EQ(transfer_list_visible, std::count(transfer_list_filter.begin(), transfer_list_filter.end(), 1));
}

}  // namespace
}  // namespace vlm2
