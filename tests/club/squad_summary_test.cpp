// The market's line rating and the squad summary: both follow every change
// of a player's skills and morale, whatever was rated before; the rating's
// worked figures for forms below, at and above 0.
#include "club/squad_summary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "records/club_records.h"
#include "support/test_world.h"

namespace vlm2 {
namespace {

class SquadSummaryTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::build_test_world();
        club = test::first_club_of_division(0);
    }
    Player& squad_player(int slot) {
        return players()[static_cast<std::size_t>(clubs[static_cast<std::size_t>(club)].squad[slot])];
    }
    int club = 0;
};

// A player of the table is rated again after each change of any of his ten
// skills or his morale, and rates as a copy held outside the table does.
TEST_F(SquadSummaryTest, MarketRatingFollowsEverySkillAndTheMorale) {
    Player& p = squad_player(5);
    const int32_t before = market_line_rating(p);
    for (int k = 0; k <= 10; ++k) {
        uint8_t& input = k < 10 ? p.skills[k] : p.morale;
        const uint8_t kept = input;
        bool moved = false;
        for (const uint8_t value : {uint8_t{99}, uint8_t{2}}) {
            input = value;
            const Player copy = p;
            const int32_t fresh = market_line_rating(copy);
            EXPECT_EQ(market_line_rating(p), fresh) << "input " << k << " at " << int{value};
            moved = moved || fresh != before;
        }
        EXPECT_TRUE(moved) << "input " << k << " never moved the rating";
        input = kept;
        EXPECT_EQ(market_line_rating(p), before) << "input " << k;
    }
}

TEST_F(SquadSummaryTest, SummaryFollowsASquadPlayersMorale) {
    SquadSummary before{};
    summarise_squad_ratings(club, before);
    ASSERT_GT(before.average, 0);
    ASSERT_GE(before.highest, before.average);
    ASSERT_LE(before.lowest, before.average);
    EXPECT_EQ(squad_rating_average(club), before.average);

    // The best-rated player loses heart: the average falls, and so does the
    // highest when no team-mate rates as well as he did.
    const int n = clubs[static_cast<std::size_t>(club)].squad_size;
    int best = 0, equals = 0;
    for (int s = 0; s < n; ++s) {
        const int32_t r = market_line_rating(squad_player(s));
        if (r > market_line_rating(squad_player(best))) best = s;
    }
    for (int s = 0; s < n; ++s) equals += market_line_rating(squad_player(s)) == before.highest;
    Player& star = squad_player(best);
    const uint8_t kept = star.morale;
    star.morale = 1;
    SquadSummary low{};
    summarise_squad_ratings(club, low);
    EXPECT_LT(low.average, before.average);
    EXPECT_EQ(squad_rating_average(club), low.average);
    if (equals == 1) {
        EXPECT_LT(low.highest, before.highest);
    }

    // A skill raised far enough makes him the squad's highest again.
    star.skills[SKILL_PASSING - 1] = 99;
    star.skills[SKILL_SHOOTING - 1] = 99;
    star.morale = kept;
    SquadSummary raised{};
    summarise_squad_ratings(club, raised);
    EXPECT_GT(raised.highest, before.highest);
    EXPECT_GT(raised.average, before.average);
    EXPECT_EQ(squad_rating_average(club), raised.average);
    // Outside the clubs, and for an empty squad, the average is 0 as the
    // summary's.
    EXPECT_EQ(squad_rating_average(-1), 0);
    EXPECT_EQ(squad_rating_average(ALL_CLUBS), 0);
    const uint8_t size = clubs[static_cast<std::size_t>(club)].squad_size;
    clubs[static_cast<std::size_t>(club)].squad_size = 0;
    EXPECT_EQ(squad_rating_average(club), 0);
    clubs[static_cast<std::size_t>(club)].squad_size = size;
}

// An entry of a damaged squad list that lies outside the player table names
// no player: the figures of the sound entries around it stand as they were,
// and a list of damaged entries alone gives the empty squad's zeros.
TEST_F(SquadSummaryTest, DamagedEntriesArePassedOver) {
    Club& c = clubs[static_cast<std::size_t>(club)];
    ASSERT_LE(c.squad_size, SQUAD_MAX - 3);
    SquadSummary sound{};
    summarise_squad_ratings(club, sound);
    ASSERT_GT(sound.average, 0);
    const Club kept = c;

    // Spread among the sound entries: before the first, in the middle and
    // after the last.
    const std::array<int16_t, 3> damaged{-1, static_cast<int16_t>(PLAYERS), INT16_MIN};
    const std::array<int, 3> at{0, c.squad_size / 2 + 1, c.squad_size + 2};
    for (std::size_t i = 0; i < damaged.size(); ++i) {
        std::copy_backward(c.squad + at[i], c.squad + c.squad_size, c.squad + c.squad_size + 1);
        c.squad[at[i]] = damaged[i];
        ++c.squad_size;
    }
    SquadSummary with_damaged{};
    summarise_squad_ratings(club, with_damaged);
    EXPECT_EQ(with_damaged.average, sound.average);
    EXPECT_EQ(with_damaged.highest, sound.highest);
    EXPECT_EQ(with_damaged.lowest, sound.lowest);
    EXPECT_EQ(with_damaged.floor, sound.floor);
    EXPECT_EQ(squad_rating_average(club), sound.average);

    std::copy(damaged.begin(), damaged.end(), c.squad);
    c.squad_size = static_cast<uint8_t>(damaged.size());
    SquadSummary none{};
    summarise_squad_ratings(club, none);
    EXPECT_EQ(none.average, 0);
    EXPECT_EQ(none.highest, 0);
    EXPECT_EQ(none.lowest, 0);
    EXPECT_EQ(none.floor, 0);
    EXPECT_EQ(squad_rating_average(club), 0);
    c = kept;
}

// Worked figures of the market rating, the highest of the four line formulas
// over the form-weighted skills. A form below 0 makes keeping, tackling and
// pace weigh negatively, and the divisions then round towards zero.
TEST(MarketRating, WorksOutTheLinesOverTheFormWeightedSkills) {
    struct Case {
        std::array<uint8_t, 10> skills;  // keeping, tackling, passing, shooting, pace, fitness, throwing,
                                         // stamina, inspiration, ball control
        uint8_t morale;
        int32_t rating;
    };
    for (const Case& c : {
             // form (0 + 0 - 10) x 200 / 200 = -10: keeping -6, tackling -4, pace -7;
             // lines 4, 4, 18, 16 (pace / 8 and tackling / 6 give 0, pace / 5 gives -1)
             Case{{60, 40, 50, 30, 70, 0, 40, 100, 45, 55}, 0, 18},
             // form -3550 / 200 = -17: keeping, tackling and pace -16 with nothing
             // else, so every line is below 0: -9, -11, -2, -1
             Case{{99, 99, 0, 0, 99, 0, 0, 255, 0, 0}, 0, -1},
             // form 0: keeping, tackling and pace count nothing; lines 9, 7, 20, 18
             Case{{60, 40, 50, 30, 70, 5, 40, 100, 45, 55}, 50, 20},
             // form (80 + 7 - 10) x 160 / 200 = 61; lines 22, 41, 46, 37
             Case{{20, 70, 65, 40, 55, 80, 30, 60, 50, 60}, 70, 46},
         }) {
        Player p{};  // held outside the table: rated afresh on every call
        std::copy(c.skills.begin(), c.skills.end(), p.skills);
        p.morale = c.morale;
        EXPECT_EQ(market_line_rating(p), c.rating) << int{c.skills[5]} << " fitness, " << int{c.morale} << " morale";
    }
}

}  // namespace
}  // namespace vlm2
