// Weekly morale, the big-signing draw, and a 30-week run of the weekly
// player passes over a whole league world.
#include "club/morale.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "club/injuries.h"
#include "club/offers.h"
#include "club/player_generation.h"
#include "club/squad_membership.h"
#include "club/valuation.h"
#include "records/manager_slot.h"
#include "records/random.h"
#include "support/test_world.h"

namespace vlm2 {
namespace {

class MoraleTest : public ::testing::Test {
protected:
    void SetUp() override {
        made = test::build_test_world();
        RNG_STATE = 2468;
        club = test::first_club_of_division(0) + 2;
        number = clubs[static_cast<std::size_t>(club)].squad[0];
        p().age = 34;  // no automatic pay rise: his demand does not follow his wage
        p().contract_weeks = 50;
    }
    Player& p() { return players()[static_cast<std::size_t>(number)]; }
    // Sets morale and pays him exactly his demand at that morale (times
    // percent / 100).
    void set_morale_and_pay(int morale, int percent = 100) {
        p().morale = static_cast<uint8_t>(morale);
        PlayerValuation v{};
        value_player(&v, p());
        p().wage = v.wage_demand * percent / 100;
    }
    void make_human() {
        manager_count = 1;
        manager_slots[0].club = club;
        for (auto& a : manager_slots[0].asking_prices) a = -1;
    }
    // Faxes in the manager's queue about this player.
    int faxes_about_him() const {
        const ManagerSlot& ms = manager_slots[0];
        int n = 0;
        for (int i = 0; i < ms.fax_count && i < FAX_QUEUE; ++i) n += ms.fax[i].parameter == number;
        return n;
    }
    const MessageItem* last_fax_about_him() const {
        const ManagerSlot& ms = manager_slots[0];
        const MessageItem* found = nullptr;
        for (int i = 0; i < ms.fax_count && i < FAX_QUEUE; ++i)
            if (ms.fax[i].parameter == number) found = &ms.fax[i];
        return found;
    }
    int made = 0, club = 0, number = 0;
};

TEST_F(MoraleTest, FirstElevenGainsBySteps) {
    struct Case {
        int before, after;
    };
    for (const Case& c : {Case{100, 100}, Case{5, 17}, Case{35, 43}, Case{75, 79}}) {
        set_morale_and_pay(c.before);
        update_player_morale();
        EXPECT_EQ(p().morale, c.after) << c.before;
    }
}

// A wage near the top of its range (a loaded game may hold one) moves his
// morale as a modest wage does when his demand is the same rise on it: half
// as much again of such a demand does not fit in 32 bits.
TEST_F(MoraleTest, AWageNearTheTopOfItsRangeIsWeighedWithoutOverflow) {
    p().age = 25;  // his demand is a rise on the wage he has
    std::array<int, 2> after{};
    for (std::size_t i = 0; i < after.size(); ++i) {
        RNG_STATE = 2468;
        p().morale = 50;
        p().wage = i == 0 ? 1'000'000 : 1'000'000'000;
        update_player_morale();
        after[i] = p().morale;
    }
    EXPECT_EQ(after[1], after[0]);
}

// Each pass reads the squad lists as they stand: a player moved between the
// first eleven and the reserves between two passes is treated by his new slot.
TEST_F(MoraleTest, EachPassReadsTheSquadSlotsAfresh) {
    Club& c = clubs[static_cast<std::size_t>(club)];
    ASSERT_GT(c.squad_size, 15);
    const auto move_to = [&](int slot) {
        const int at = squad_slot_of_player(club, number);
        std::swap(c.squad[at], c.squad[slot]);
    };
    set_morale_and_pay(75);
    update_player_morale();
    EXPECT_EQ(p().morale, 79);
    move_to(15);
    set_morale_and_pay(75);
    update_player_morale();
    EXPECT_LE(p().morale, 75);  // a reserve gains nothing for selection
    move_to(3);
    set_morale_and_pay(75);
    update_player_morale();
    EXPECT_EQ(p().morale, 79);
    // His record also in the list of a club before his (a damaged list): his
    // slot is still the one in his own club's list.
    Club& other = clubs[static_cast<std::size_t>(club - 1)];
    ASSERT_LT(other.squad_size, SQUAD_MAX);
    ASSERT_GE(other.squad_size, 11);
    other.squad[other.squad_size++] = static_cast<int16_t>(number);
    set_morale_and_pay(75);
    update_player_morale();
    EXPECT_EQ(p().morale, 79);
    --other.squad_size;
}

TEST_F(MoraleTest, PaidWellAboveDemandGainsMore) {
    set_morale_and_pay(75, 200);
    update_player_morale();
    EXPECT_EQ(p().morale, 75 + 4 + 6);
}

TEST_F(MoraleTest, UnderpaidHumanPlayer) {
    make_human();
    ManagerSlot& ms = manager_slots[0];
    // Complaint weeks still running: the morale loss, but no fax.
    set_morale_and_pay(50, 10);
    ms.second_countdown[0] = 3;
    update_player_morale();
    EXPECT_EQ(p().morale, 50 + 8 - 10);
    EXPECT_EQ(faxes_about_him(), 0);
    // Bought less than twelve weeks ago: nothing for his pay.
    set_morale_and_pay(50, 10);
    ms.signing_weight[0] = 4;
    update_player_morale();
    EXPECT_EQ(p().morale, 58);
    // Otherwise he complains now and then, and the countdown starts.
    ms.signing_weight[0] = 0;
    ms.second_countdown[0] = 0;
    for (int week = 0; week < 40 && faxes_about_him() == 0; ++week) {
        set_morale_and_pay(50, 10);
        update_player_morale();
    }
    ASSERT_EQ(faxes_about_him(), 1);
    const int fax = last_fax_about_him()->number;
    EXPECT_TRUE(fax == FAX_UNDERPAID || fax == FAX_UNDERPAID + 1) << fax;
    EXPECT_EQ(ms.second_countdown[0], COMPLAINT_WEEKS);
}

TEST_F(MoraleTest, UnderpaidComputerPlayerGetsARiseOrAListing) {
    wage_caps.fill(1'000'000);
    set_morale_and_pay(50, 10);
    update_player_morale();
    PlayerValuation v{};
    value_player(&v, p());
    EXPECT_GT(p().wage, 0);
    EXPECT_EQ(p().morale, std::min(50 + 8 - 10 + 30, 100));
    EXPECT_FALSE(p().flags & PLAYER_TRANSFER_LISTED);
}

// Under 33 a player paid at least his band figure asks a rise on his wage,
// so pay moves his morale only when he is paid well under his band; the pass
// skips valuing a pay it can tell is settled, and values the rest.
TEST_F(MoraleTest, PayOfAPlayerUnderThirtyThree) {
    wage_caps.fill(1'000'000);
    p().age = 25;
    struct Case {
        int32_t wage;
        bool settled;
        int after;
    };
    // At morale 50 his band figure is 1,300 (rating 47). The test bounds his
    // rating by his rating at full form with the specialist bonus on every
    // line, 70, which puts the least wage it can tell is settled at 1,724.
    for (const Case& c :
         {Case{100, false, 50 + 8 - 10 + 30}, Case{999, false, 50 + 8 - 10 + 30}, Case{1'000, false, 58},
          Case{1'723, false, 58}, Case{1'724, true, 58}, Case{20'000, true, 58}}) {
        p().morale = 50;
        p().wage = c.wage;
        p().flags = 0;
        EXPECT_EQ(PaySettledTest().settled(p()), c.settled) << c.wage;
        update_player_morale();
        EXPECT_EQ(p().morale, c.after) << c.wage;
    }
}

TEST_F(MoraleTest, SigningDrawNeedsATopFee) {
    rank_top_values();
    const auto& top = top_transfer_values[0];
    for (int i = 1; i < TOP_VALUES; ++i) ASSERT_GE(top[i - 1], top[i]);
    ASSERT_GT(top[TOP_VALUES - 1], 0);
    start_signing_draw(number, top[TOP_VALUES - 1]);
    EXPECT_EQ(p().signing_draw_weeks, 0);
    start_signing_draw(number, top[TOP_VALUES - 1] + 1);
    EXPECT_EQ(p().signing_draw_weeks, 7);

    if (DIVISIONS > 1) {
        const int lower = clubs[static_cast<std::size_t>(test::first_club_of_division(1))].squad[0];
        Player& q = players()[static_cast<std::size_t>(lower)];
        start_signing_draw(lower, top_transfer_values[1][4]);
        EXPECT_EQ(q.signing_draw_weeks, 0);
        start_signing_draw(lower, top_transfer_values[1][4] + 1);
        EXPECT_EQ(q.signing_draw_weeks, 7);
    }
}

TEST_F(MoraleTest, TopValuesEnterOnlyAboveTheFirstNineteen) {
    rank_top_values();
    // The table holds the highest values of the division, in order.
    std::vector<int32_t> all;
    for (int c = 0; c < EDITION.division_sizes[0]; ++c)
        for (int s = 0; s < clubs[static_cast<std::size_t>(c)].squad_size; ++s)
            all.push_back(value_player(
                nullptr, players()[static_cast<std::size_t>(clubs[static_cast<std::size_t>(c)].squad[s])]));
    std::sort(all.rbegin(), all.rend());
    for (int i = 0; i < TOP_VALUES - 1; ++i)
        EXPECT_EQ(top_transfer_values[0][i], all[static_cast<std::size_t>(i)]) << i;
}

TEST_F(MoraleTest, TopValuesAreThoseOfValuingEveryPlayerInTurn) {
    // The rows as valuing every squad player in club order and entering each
    // value by the table's rule give them, over worlds of every kind of
    // player: stars, weak old players, contracts of every length, a managed
    // club whose manager asks a fortune for a weak player, raised bands.
    const auto expected_rows = [] {
        std::array<std::array<int32_t, TOP_VALUES>, MAX_DIVISIONS> rows{};
        for (int c = 0; c < LEAGUE_CLUBS; ++c) {
            const Club& cl = clubs[static_cast<std::size_t>(c)];
            if (cl.division >= DIVISIONS) continue;
            auto& row = rows[cl.division];
            for (int s = 0; s < cl.squad_size && s < SQUAD_MAX; ++s) {
                const int32_t v = value_player(nullptr, players()[static_cast<std::size_t>(cl.squad[s])]);
                for (int m = 0; m < TOP_VALUES - 1; ++m) {
                    if (row[static_cast<std::size_t>(m)] >= v) continue;
                    for (int k = TOP_VALUES - 1; k > m; --k)
                        row[static_cast<std::size_t>(k)] = row[static_cast<std::size_t>(k - 1)];
                    row[static_cast<std::size_t>(m)] = v;
                    break;
                }
            }
        }
        return rows;
    };
    make_human();
    const int weak = clubs[static_cast<std::size_t>(club)].squad[5];
    RNG_STATE = 97;
    for (int world = 0; world < 12; ++world) {
        for (std::size_t n = FIRST_REAL_PLAYER; n < FIRST_REAL_PLAYER + static_cast<std::size_t>(made); ++n) {
            Player& q = players()[n];
            for (uint8_t& skill : q.skills) {
                const int kind = random_below(10);
                const int top = 90 + random_below(10);
                skill = static_cast<uint8_t>(kind == 0 ? top : 5 + random_below(86));
            }
            q.morale = static_cast<uint8_t>(random_below(101));
            q.age = static_cast<uint8_t>(15 + random_below(28));
            const int weeks = random_below(8);
            q.contract_weeks = static_cast<int16_t>(weeks == 0 ? 0 : weeks == 1 ? 2'000 : random_below(300));
        }
        manager_slots[0].asking_prices[5] = world % 2 == 0 ? 90'000'000 : -1;
        players()[static_cast<std::size_t>(weak)].skills[0] = 10;
        if (world % 4 == 3) raise_money_bands();
        rank_top_values();
        const auto rows = expected_rows();
        for (int d = 0; d < DIVISIONS; ++d) {
            for (int i = 0; i < TOP_VALUES; ++i) {
                ASSERT_EQ(top_transfer_values[static_cast<std::size_t>(d)][static_cast<std::size_t>(i)],
                          rows[static_cast<std::size_t>(d)][static_cast<std::size_t>(i)])
                    << "world " << world << " division " << d << " entry " << i;
            }
        }
        if (world % 2 == 0) {
            EXPECT_EQ(top_transfer_values[clubs[static_cast<std::size_t>(club)].division][0], 90'000'000);
        }
    }
}

TEST_F(MoraleTest, SigningDrawRaisesTheCrowd) {
    const int home = club, away = club + 1;
    EXPECT_EQ(signing_draw_factor(home, away, 10000), 10000);
    p().signing_draw_weeks = 7;
    for (int i = 0; i < 200; ++i) {
        const int32_t crowd = signing_draw_factor(home, away, 10000);
        EXPECT_GE(crowd, 11400);
        EXPECT_LE(crowd, 11900);
        const int32_t as_away = signing_draw_factor(away, home, 10000);
        EXPECT_GE(as_away, 10400);
        EXPECT_LE(as_away, 10600);
    }
}

TEST_F(MoraleTest, SigningDrawCountsDown) {
    p().signing_draw_weeks = 2;
    count_down_signing_draw(number);
    EXPECT_EQ(p().signing_draw_weeks, 1);
    EXPECT_EQ(p().signing_draw_count, 1);
    count_down_signing_draw(number);
    EXPECT_EQ(p().signing_draw_weeks, 0);
    EXPECT_EQ(p().signing_draw_count, 0);
}

// Thirty weeks of the weekly player passes over the whole league world:
// injuries are inflicted and heal on time, youth players fill free records,
// morale stays in range and every squad stays consistent.
TEST_F(MoraleTest, ThirtyWeekRun) {
    std::vector<int> heal_by(players().size(), -1);
    int youth = 0;
    int next_free = FIRST_REAL_PLAYER + made;
    for (int week = 0; week < 30; ++week) {
        rank_top_values();
        for (int n = FIRST_REAL_PLAYER; n < PLAYERS; ++n) {
            count_down_signing_draw(n);
            advance_injury(n);
        }
        update_player_morale();
        age_transfer_list();
        for (int n = FIRST_REAL_PLAYER; n < FIRST_REAL_PLAYER + made; ++n) {
            const Player& p = players()[static_cast<std::size_t>(n)];
            ASSERT_GE(p.morale, 1);
            ASSERT_LE(p.morale, 100);
            ASSERT_LE(p.recovery_stage, 5);
            if (heal_by[static_cast<std::size_t>(n)] >= 0 && week >= heal_by[static_cast<std::size_t>(n)]) {
                EXPECT_EQ(p.injury_length, 0) << n << " week " << week;
                EXPECT_EQ(p.available, 1);
                heal_by[static_cast<std::size_t>(n)] = -1;
            }
        }
        // This week's injuries, in the first twenty weeks.
        for (int i = 0; i < 25 && week < 20; ++i) {
            const int n = FIRST_REAL_PLAYER + random_below(made);
            Player& p = players()[static_cast<std::size_t>(n)];
            if (p.injury_length != 0) continue;
            inflict_injury(n, i % 3 == 0 ? INJURY_SERIOUS : INJURY_KNOCK);
            heal_by[static_cast<std::size_t>(n)] = week + p.injury_length + 1;
        }
        for (int i = 0; i < 8 && next_free < PLAYERS; ++i) {
            ASSERT_TRUE(create_youth_player(next_free++));
            ++youth;
        }
    }
    int on_list = 0;
    for (int n = FIRST_REAL_PLAYER + made; n < next_free; ++n) {
        const Player& y = players()[static_cast<std::size_t>(n)];
        EXPECT_EQ(y.age, 17);
        EXPECT_EQ(y.club, 0);
        on_list += (y.flags & PLAYER_TRANSFER_LISTED) != 0;
    }
    EXPECT_EQ(youth, next_free - FIRST_REAL_PLAYER - made);
    EXPECT_GT(on_list, 0);
    for (int c = 0; c < LEAGUE_CLUBS; ++c)
        for (int s = 0; s < clubs[static_cast<std::size_t>(c)].squad_size; ++s)
            EXPECT_EQ(players()[static_cast<std::size_t>(clubs[static_cast<std::size_t>(c)].squad[s])].club, c + 1);

    // A free youth player answers offers by the table too.
    const int y = FIRST_REAL_PLAYER + made;
    PlayerValuation v{};
    value_player(&v, players()[static_cast<std::size_t>(y)]);
    EXPECT_EQ(answer_offer(y, v.years_wanted, 2 * v.wage_demand, 10 * v.signing_fee, 0, 0, 0, 0), 1) << offer_verdict;
    EXPECT_EQ(answer_offer(y, v.years_wanted, v.wage_demand / 2, 0, 0, 0, 0, 0), 0);
    EXPECT_EQ(offer_verdict, VERDICT_HIGHER_SIGNING_FEE);
}

}  // namespace
}  // namespace vlm2
