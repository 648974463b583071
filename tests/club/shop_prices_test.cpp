// The shop's rules: the cost of goods, the price arrows' limits, the names;
// then the current manager's prices: the arrows move his
// price of one item by its unit and stop at one and at 99,999, and go on
// from a typed price.
#include "club/shop_prices.h"

#include <gtest/gtest.h>

#include "club/crowds.h"
#include "records/manager_slot.h"
#include "records/world.h"

namespace vlm2 {
namespace {

// Tests the shop's pricing in two layers, using these numbers as indexes into a manager's
// merchandise. The first group calls rules that take all their input as arguments and need no
// world. The second group works on the stored prices of manager 0, made current by the fixture,
// and checks that a step both returns the new price and writes it to the right item. The world is
// reset before and after each of those tests.
constexpr int PROGRAMMES = 0, BADGES = 1, PENS = 2, HATS = 3, SCARVES = 4, GLOVES = 7, MUGS = 9, BEER = 19;

TEST(MerchandiseRules, CostOfGoodsByUnit) {
    // The cost depends on the item as well as the quantity: 200 programmes come to 120, but 5 hats
    // to 300. The text form puts the last two digits after the point.
    EXPECT_EQ(cost_of_goods(PROGRAMMES, 200), 120);
    EXPECT_EQ(cost_of_goods_text(120), "@1.20");
    EXPECT_EQ(cost_of_goods(HATS, 5), 300);
    EXPECT_EQ(cost_of_goods_text(300), "@3.00");
    EXPECT_EQ(cost_of_goods_text(123'456'07), "@123,456.07");
}

TEST(MerchandiseRules, PriceArrowsStayWithinOneAnd99999) {
    struct Case {
        int item;
        int32_t price;
        bool up;
        int32_t after;
    };
    // The step differs by item: programmes go from 15 to 5, hats from 7 to 8. A step that would
    // pass a limit lands on it, so programmes at 5 stop at 1 instead of reaching -5.
    for (const Case& c : {Case{PROGRAMMES, 15, false, 5}, Case{PROGRAMMES, 5, false, 1}, Case{PROGRAMMES, 1, false, 1},
                          Case{BEER, 99'995, true, 99'999}, Case{HATS, 1, false, 1}, Case{HATS, 2, false, 1},
                          Case{HATS, 99'999, true, 99'999}, Case{HATS, 7, true, 8}}) {
        EXPECT_EQ(item_price_step(c.item, c.price, c.up), c.after) << c.item << " at " << c.price;
    }
}

TEST(MerchandiseRules, Names) {
    EXPECT_EQ(outlet_kind_name(4), "Large Shop");
    EXPECT_EQ(outlet_group_name(OUTLET_GROUP_ALL), "All Outlets");
    EXPECT_EQ(outlet_group_name(3), "Medium Shop");
    EXPECT_EQ(outlet_location_name(9), "N/E Corner");
    // A number without a name gives empty text, whether it is a gap in the range or negative.
    EXPECT_EQ(outlet_location_name(3), "");
    EXPECT_EQ(outlet_kind_name(-1), "");
}

class ShopPrices : public ::testing::Test {
protected:
    void SetUp() override {
        reset_world();
        manager_count = 1;
        current_manager = 0;
    }
    void TearDown() override { reset_world(); }
    static int32_t& price(int item) { return manager_slots[0].merchandise[item].price; }
};

TEST_F(ShopPrices, TheArrowsMoveOneItemsPriceWithinItsLimits) {
    ASSERT_TRUE(item_in_pence(PROGRAMMES));
    ASSERT_FALSE(item_in_pence(HATS));
    struct Case {
        int item;
        int32_t price;
        bool up;
        int32_t after;
    };
    const Case cases[] = {
        {PROGRAMMES, 15, false, 5},
        {PROGRAMMES, 5, false, LOWEST_ITEM_PRICE},
        {HATS, 7, true, 8},
        {HATS, HIGHEST_ITEM_PRICE, true, HIGHEST_ITEM_PRICE},
        {PROGRAMMES, 99'995, true, HIGHEST_ITEM_PRICE},
    };
    for (const Case& c : cases) {
        // Both items start at 50 and only the tested one is then overwritten, so a step applied to
        // the wrong item shows up in the last check.
        price(PROGRAMMES) = price(HATS) = 50;
        price(c.item) = c.price;
        EXPECT_EQ(step_item_price(c.item, c.up), c.after) << c.item << " from " << c.price;
        EXPECT_EQ(price(c.item), c.after) << c.item << " from " << c.price;
        EXPECT_EQ(price(c.item == HATS ? PROGRAMMES : HATS), 50) << "the other item keeps its price";
    }
    set_item_price(HATS, 250);
    EXPECT_EQ(price(HATS), 250);
    EXPECT_EQ(step_item_price(HATS, false), 249) << "the arrows go on from a typed price";
    // The limits bind the arrows only: a price set directly is stored as given, even below the
    // lowest price the arrows reach.
    set_item_price(HATS, 0);
    EXPECT_EQ(price(HATS), 0) << "a typed nought stands";
}

}  // namespace
}  // namespace vlm2
