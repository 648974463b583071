// The English pitch draw: every branch of the condition by division, month
// and draw.
#include <gtest/gtest.h>

#include <chrono>
#include <climits>

#include "records/calendar.h"
#include "records/random.h"
#include "records/world.h"

namespace vlm2 {
namespace {

static_assert(EDITION.id == EditionId::English, "English rules: built into the English edition only");

TEST(PitchConditions, EveryBranchOfTheDraw) {
    struct Case {
        int division;
        int month;
        int r;
        int condition;
    };
    const Case cases[] = {
        {0, 0, 0, 0},  {0, 0, 39, 0}, {0, 0, 40, 2},  {0, 0, 59, 2},  {0, 0, 60, 3},  {0, 0, 99, 4},
        {0, 2, 50, 1}, {0, 2, 51, 1}, {0, 2, 52, 2},  {0, 4, 99, 4},                  // May adds up to 105
        {2, 9, 54, 0}, {2, 9, 55, 1}, {2, 9, 89, 4},  {2, 9, 90, 0},  {2, 9, 99, 0},  // October adds up to 90
        {1, 9, 59, 0}, {1, 9, 60, 1}, {4, 11, 99, 4}, {3, 11, 76, 3}, {3, 11, 77, 4}, {-1, 0, 40, 2},  // negative:
                                                                                                       // division 0
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pitch_condition_for_draw(c.division, c.month, c.r), c.condition)
            << "division " << c.division << " month " << c.month << " r " << c.r;
    }
}

}  // namespace
}  // namespace vlm2
