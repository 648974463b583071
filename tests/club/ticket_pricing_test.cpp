// The ticket prices' rules: the arrows' steps and limits and the most free
// school tickets; then the current manager's prices: a price typed as
// nought or stepped below one is held at one once the change is kept, the
// free school tickets never pass the places his ground has not sold as
// season tickets, and the arrows move his own prices.
#include "club/ticket_pricing.h"

#include <gtest/gtest.h>

#include "club/crowds.h"
#include "records/manager_slot.h"
#include "records/world.h"

namespace vlm2 {
namespace {

TEST(TicketPriceRules, ArrowStepsStopAtTheirLimits) {
    struct Case {
        int kind, column;
        int32_t value;
        bool up;
        int32_t result;
    };
    constexpr int LEAGUE = 0, CUP = 1, SEASON = 2, SCHOOL = 5;
    for (const Case& c : {
             Case{SEAT_TERRACES, LEAGUE, 1, false, 0},  // the screen then makes it 1
             Case{SEAT_TERRACES, LEAGUE, 99998, true, 99999},
             Case{SEAT_TERRACES, LEAGUE, 99999, true, 99999},
             Case{SEAT_TERRACES, CUP, 10, false, 9},
             Case{SEAT_TERRACES, CUP, 9, false, 9},
             Case{SEAT_TERRACES, CUP, 99990, true, 99990},
             Case{SEAT_COVERED_SEATING, SEASON, 10, false, 0},
             Case{SEAT_COVERED_SEATING, SEASON, 9, false, 9},
             Case{SEAT_SEATING, SEASON, 99980, true, 99990},
             Case{SEAT_BOXES, LEAGUE, 25, false, 15},
             Case{SEAT_BOXES, LEAGUE, 9, false, 9},
             Case{SEAT_BOXES, CUP, 99980, true, 99990},
             Case{SEAT_BOXES, SEASON, 150, false, 50},
             Case{SEAT_BOXES, SEASON, 99, false, 99},
             Case{SEAT_BOXES, SEASON, 99990, true, 99990},
             Case{SCHOOL, LEAGUE, 9800, true, 9900},
             Case{SCHOOL, LEAGUE, 9900, true, 9900},
             Case{SCHOOL, LEAGUE, 99, false, 99},
         }) {
        EXPECT_EQ(ticket_price_step(c.kind, c.column, c.value, c.up), c.result)
            << "kind " << c.kind << " column " << c.column << " from " << c.value << (c.up ? " up" : " down");
    }
}

TEST(TicketPriceRules, TheMostSchoolTicketsAreTheUnsoldPlacesCutToTwoDigits) {
    struct Case {
        int64_t capacity, season_tickets;
        int32_t most;
    };
    for (const Case& c :
         {Case{8765, 0, 8700}, Case{30000, 5000, 9999}, Case{12345, 11000, 1300}, Case{4000, 6500, 0}, Case{0, 0, 0}}) {
        EXPECT_EQ(most_free_school_tickets(c.capacity, c.season_tickets), c.most)
            << c.capacity << " places, " << c.season_tickets << " season tickets";
    }
}

class TicketPricing : public ::testing::Test {
protected:
    void SetUp() override {
        reset_world();
        manager_count = 1;
        current_manager = 0;
        for (SeatKind& k : slot().seat_kinds) k.league_price = k.cup_price = k.season_price = 20;
    }
    void TearDown() override { reset_world(); }
    static ManagerSlot& slot() { return manager_slots[0]; }
};

TEST_F(TicketPricing, APriceNeverStaysBelowOneOnceKept) {
    set_ticket_price(SEAT_TERRACES, TICKET_LEAGUE, 0);
    EXPECT_EQ(ticket_price(SEAT_TERRACES, TICKET_LEAGUE), 0) << "the typing alone keeps nothing";
    keep_ticket_prices_sound(100);
    EXPECT_EQ(slot().seat_kinds[SEAT_TERRACES].league_price, 1);

    slot().seat_kinds[SEAT_SEATING].season_price = 10;
    EXPECT_EQ(step_ticket_price(SEAT_SEATING, TICKET_SEASON, false), 0);
    keep_ticket_prices_sound(100);
    EXPECT_EQ(slot().seat_kinds[SEAT_SEATING].season_price, 1);
    EXPECT_EQ(step_ticket_price(SEAT_BOXES, TICKET_SEASON, true), 120);
    EXPECT_EQ(slot().seat_kinds[SEAT_BOXES].season_price, 120);
    EXPECT_EQ(slot().seat_kinds[SEAT_BOXES].league_price, 20) << "one price moves at a time";
}

TEST_F(TicketPricing, SchoolTicketsStayWithinThePlacesNotSoldAsSeasonTickets) {
    slot().seat_kinds[SEAT_TERRACES].capacity = 6'000;
    slot().seat_kinds[SEAT_SEATING].capacity = 4'321;
    slot().seat_kinds[SEAT_SEATING].season_tickets_sold = 2'000;
    const int32_t most = school_ticket_limit();
    EXPECT_EQ(most, 8'300);  // 8,321 unsold, cut to two digits

    slot().free_school_tickets = 9'000;
    limit_free_school_tickets(most);
    EXPECT_EQ(slot().free_school_tickets, 8'300);
    EXPECT_EQ(step_ticket_price(TICKET_SCHOOL_ROW, TICKET_LEAGUE, true), 8'400);
    keep_ticket_prices_sound(most);
    EXPECT_EQ(slot().free_school_tickets, 8'300);

    // More season tickets sold than places (stands being rebuilt): none free.
    slot().seat_kinds[SEAT_SEATING].season_tickets_sold = 20'000;
    EXPECT_EQ(school_ticket_limit(), 0);
    limit_free_school_tickets(school_ticket_limit());
    EXPECT_EQ(slot().free_school_tickets, 0);
}

}  // namespace
}  // namespace vlm2
