// The job market on the test world with seeded draws: the standing that
// brings an approach, the offers of a running and of an expired contract,
// the renewal's terms, forced retirement, and the fresh start at a new club.
#include "season/job_market.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "club/training.h"
#include "club/valuation.h"
#include "common/fixed_text.h"
#include "records/calendar.h"
#include "records/club_records.h"
#include "records/fixtures.h"
#include "records/league_tables.h"
#include "records/ledger.h"
#include "records/manager_slot.h"
#include "records/random.h"
#include "season/new_game.h"
#include "season/season_end_prompts.h"
#include "setup/world_loading.h"
#include "support/test_world.h"

namespace vlm2 {
namespace {

// Records every screen and takes the row it is told to.
class RecordingPrompts final : public SeasonEndPrompts {
public:
    // Views are kept as copies in the order shown, so a test can compare the size before and after
    // a run to learn whether a screen came up.
    std::vector<JobMarketView> choices;
    std::vector<JobMarketView> retirements;
    // Where a renewal is on offer it is row 0, so the default keeps the manager at his club.
    int row_to_take = 0;

    // The steps that only present something do nothing here, which lets the job market run without
    // a screen or sound.
    void fade_music() override {}
    void play_video(const char*) override {}
    void restart_music() override {}
    void begin_review() override {}
    void end_review() override {}
    void show_review_page(const ReviewPage&) override {}
    int choose_job(const JobMarketView& view) override {
        choices.push_back(view);
        return row_to_take;
    }
    void show_forced_retirement(const JobMarketView& view) override { retirements.push_back(view); }
    void begin_season_step(SeasonChangeStep) override {}
};

class JobMarket : public ::testing::Test {
protected:
    void SetUp() override {
        test::build_test_world();
        fill_season_money_tables();
        fill_division_tables();
        for (int d = 0; d < DIVISIONS; ++d) clubs_per_division[d] = EDITION.division_sizes[d];
        price_level = FRONT_END_PRICE_LEVEL;
        manager_count = 1;
        current_manager = 0;
        // A club of division 1 leaves room for offers from division 0 above it as well as from its
        // own level.
        own = test::first_club_of_division(1);
        ManagerSlot& ms = manager_slots[0];
        ms.club = own;
        ms.age = 40;
        ms.salary = 50000;
        ms.contract_seasons = 1;
        // Four ratings of 60 have a mean of 60, which adds 60 - 50 = 10 to the standing;
        // set_standing subtracts that 10 again.
        for (uint8_t& c : ms.confidence) c = 60;
        clubs[own].managed = 1;
        // The name is needed by the move test, where the two clubs exchange their managers' names.
        set_text(clubs[own].manager_name, "Test Manager");
        for (int c = 0; c < LEAGUE_CLUBS; ++c) clubs[c].reputation = 5;
        seam_.emplace(season_end_prompts_seam, prompts);
    }

    ManagerSlot& slot() { return manager_slots[0]; }
    // A standing of exactly `s` with all four ratings at 60.
    void set_standing(int s) { clubs[own].standing_points = static_cast<int16_t>(s - 10); }

    RecordingPrompts prompts;
    // Declared after prompts and therefore destroyed before it, so the seam never outlives the
    // recorder it points to. The optional lets SetUp install it once the world is built.
    std::optional<ScopedSeam<SeasonEndPrompts>> seam_;
    int own = 0;
};

TEST_F(JobMarket, StandingIsPrestigePlusMeanRatingLessFifty) {
    clubs[own].standing_points = 100;
    // The ratings add up to 201, which four does not divide: 201 / 4 is cut to 50, so the standing
    // is 100 + 50 - 50 = 100.
    slot().confidence[0] = 80, slot().confidence[1] = 40, slot().confidence[2] = 61, slot().confidence[3] = 20;
    EXPECT_EQ(manager_standing(slot()), 100 + 201 / 4 - 50);
}

TEST_F(JobMarket, BelowOneHundredFiftyWithTwoYearsLeftShowsNothing) {
    slot().contract_seasons = 2;
    // One point below the threshold, stored as 139 standing points plus the 10 from the ratings.
    set_standing(149);
    // Twenty seeds are tried because a single draw could stay silent by chance.
    for (int seed = 1; seed <= 20; ++seed) {
        RNG_STATE = seed;
        EXPECT_EQ(run_manager_job_market(), 1);
    }
    EXPECT_TRUE(prompts.choices.empty());
    EXPECT_TRUE(prompts.retirements.empty());
    EXPECT_EQ(slot().club, own);
}

TEST_F(JobMarket, ARunningContractOffersTheRenewalFirstAndOneClubAtMost) {
    slot().contract_seasons = 3;
    int shown = 0;
    for (int seed = 1; seed <= 30; ++seed) {
        RNG_STATE = seed;
        // Set again on each pass, since taking the renewal clears the club's standing points; the
        // contract length below is restored for the same reason.
        set_standing(400);
        for (int c = 0; c < LEAGUE_CLUBS; ++c)
            if (c != own) clubs[c].standing_points = 0;
        // Not every seed brings an approach. An unchanged size means no screen was shown, and
        // back() would then return an earlier pass's view or have nothing to return.
        const std::size_t before = prompts.choices.size();
        slot().contract_seasons = 3;
        EXPECT_EQ(run_manager_job_market(), 1);
        if (prompts.choices.size() == before) continue;
        ++shown;
        const JobMarketView& v = prompts.choices.back();
        EXPECT_TRUE(v.approached);
        ASSERT_TRUE(v.has_renewal);
        EXPECT_EQ(v.row(0).club, own);
        EXPECT_EQ(v.offer_count, 1);
        // The renewal takes one row and the single offer the other.
        EXPECT_EQ(v.rows(), 2);
    }
    // About three seasons in five bring an approach.
    EXPECT_GT(shown, 5);
    // Three in five of 30 seeds would be about 18. The bounds are wide because the exact count
    // depends on the draws.
    EXPECT_LT(shown, 30);
}

TEST_F(JobMarket, AnExpiredContractGetsNoOfferFromBelowAndLongerOnesFromAbove) {
    int from_above = 0;
    for (int seed = 1; seed <= 10; ++seed) {
        RNG_STATE = seed;
        // Every club is zeroed here, his own included, so his standing must be set after this loop
        // and not before it.
        for (int c = 0; c < LEAGUE_CLUBS; ++c) clubs[c].standing_points = 0;
        set_standing(300);
        // A count of 1 is the expired case: contracts are stored as years + 1, so 1 means no
        // further year.
        slot().contract_seasons = 1;
        slot().club = own;
        prompts.row_to_take = 0;
        run_manager_job_market();
        ASSERT_FALSE(prompts.choices.empty());
        const JobMarketView& v = prompts.choices.back();
        EXPECT_FALSE(v.approached);
        EXPECT_GT(v.offer_count, 0);
        EXPECT_LE(v.offer_count, JOB_OFFERS);
        // A smaller level is a higher division, so an offer's level may equal his own or lie below
        // it in number, but never exceed it.
        const int own_level = division_level(clubs[own].division);
        for (int i = 0; i < v.offer_count; ++i) {
            const JobOffer& o = v.offers[i];
            const int level = division_level(clubs[o.club].division);
            EXPECT_LE(level, own_level) << "an offer from a lower division";
            const int g = own_level - level;
            // Each level above takes a year off both possible lengths: 5 or 6 years at his own
            // level, 4 or 5 one level up.
            EXPECT_TRUE(o.years == 5 - g || o.years == 6 - g) << o.years << " years, " << g << " above";
            if (g > 0) ++from_above;
        }
        // Taking the renewal (row 0) keeps him at his club for the next draw.
        slot().club = own;
        clubs[own].managed = 1;
    }
    // Without at least one offer from above, the loop would have checked the lengths only for his
    // own level.
    EXPECT_GT(from_above, 0);
}

TEST_F(JobMarket, NobodyWantingAWeaklyBackedManagerRetiresHim) {
    slot().confidence[0] = 30;
    // With one rating at 30 the mean is 210 / 4 = 52, so the actual standing is -60 + 52 - 50 =
    // -58, a little under the figure passed in.
    set_standing(-50);  // below every other club's prestige: nobody is interested
    // An empty news list makes the retirement story entry 0, where it is read below.
    slot().news_count = 0;
    RNG_STATE = 7;
    // The result is 0 when he is retired, against 1 in the runs where he carries on.
    EXPECT_EQ(run_manager_job_market(), 0);
    ASSERT_EQ(prompts.retirements.size(), 1u);
    EXPECT_TRUE(prompts.choices.empty());
    // Neither a renewal nor an offer is left to list.
    EXPECT_EQ(prompts.retirements[0].rows(), 0);
    EXPECT_EQ(slot().leaving, 1);
    ASSERT_EQ(slot().news_count, 1);
    EXPECT_EQ(slot().news[0].story1, STORY_FORCED_RETIREMENT);
    EXPECT_EQ(slot().news[0].story2, 588);
    EXPECT_EQ(slot().news[0].story3, -1);
    EXPECT_EQ(slot().news[0].kind, 2);
}

TEST_F(JobMarket, ARenewalBelowTheWageIsOneHundredAndFivePerCentCutToTwoDigits) {
    // The bottom division's wages lie far below 63,000.
    const int bottom = test::first_club_of_division(DIVISIONS - 1);
    clubs[own].managed = 0;
    // The fixture's own is redirected too, because set_standing writes to that club; the managed
    // flag moves along with it.
    own = bottom;
    slot().club = own;
    clubs[own].managed = 1;
    slot().salary = 63000;
    bool renewed = false;
    // Whether the renewal appears depends on the draw, so seeds are tried until the first one that
    // shows it.
    for (int seed = 1; seed <= 30 && !renewed; ++seed) {
        RNG_STATE = seed;
        slot().contract_seasons = 3;
        set_standing(400);
        const std::size_t before = prompts.choices.size();
        run_manager_job_market();
        if (prompts.choices.size() == before) continue;
        const JobOffer renewal = prompts.choices.back().renewal;
        // 63,000 x 105 / 100 = 66,150, and keeping two digits leaves 66,000.
        EXPECT_EQ(renewal.wage, 66000);
        EXPECT_EQ(slot().salary, 66000);
        EXPECT_EQ(slot().contract_seasons, renewal.years + 1);
        EXPECT_EQ(clubs[own].standing_points, 0);
        EXPECT_EQ(slot().club, own);
        renewed = true;
    }
    EXPECT_TRUE(renewed);
}

TEST_F(JobMarket, OfferedWagesScaleWithReputationAndStanding) {
    const JobMoney range = job_money_by_division[0];
    const int top_club = test::first_club_of_division(0);
    const int top = EDITION.job_market_top_reputation[0];
    // The club gets the division's top reputation, so reputation does not hold the wage down and
    // only the standing decides it.
    clubs[top_club].reputation = static_cast<uint8_t>(top);
    struct Case {
        int standing, prestige;
        int64_t expected;
    };
    const int64_t spread = range.high - range.low;
    // With standing S and prestige R the wage rises from the low end by the share (S - R) / S of
    // the spread: 200 against 0 gives all of it, 200 against 100 half. At a standing of zero or
    // less that share has no usable value, and the low end is expected.
    for (const Case& c : std::vector<Case>{{200, 0, range.high},
                                           {200, 100, range.low + spread * 100 / 200},
                                           {0, -10, range.low},
                                           {-30, -60, range.low}}) {
        // The expected figure gets the same cut to two digits, or an uneven range would fail on
        // rounding alone.
        EXPECT_EQ(offered_wage(0, top_club, c.standing, c.prestige),
                  truncate_to_digits(static_cast<int32_t>(c.expected), 2))
            << "S " << c.standing << " R " << c.prestige;
    }
}

TEST_F(JobMarket, AMoveStartsAfreshAtTheNewClub) {
    const int target = test::first_club_of_division(0);
    set_text(clubs[target].manager_name, "Old Boss");
    ManagerSlot& ms = slot();
    ms.cash = 1234567;
    ms.deposit = 500;
    ms.loan = 9000;
    ms.phone_count = 3;
    ms.fax_count = 2;
    ms.coach_count = 2;
    ms.staff_pool[5].employer = static_cast<uint8_t>(own);
    ms.advertiser_count = 2;
    // The deal is entered on both sides, in the manager's list and in the advertiser's own record,
    // and the move has to clear both.
    ms.advertisers[0] = 3;
    advertisers[3].holding[0] = 1;
    ms.training_plan[2][3] = 1;
    // The weekly training's copy of the plan, and a camp arranged at the old club.
    PlanCopyAndCamp plan = read_plan_and_camp(ms);
    plan.last_plan[4][1] = 2;
    plan.camp_booked = 1;
    plan.camp_first_day = 3;
    plan.camp_last_day = 4;
    plan.camp_cost_per_player = 20000;
    plan.camp_first_team = 1;
    write_plan_and_camp(ms, plan);
    const int other = test::first_club_of_division(2);
    // This club has no part in the move; its points show that the clearing reaches beyond the two
    // clubs involved.
    clubs[other].standing_points = 44;
    move_manager_to_club(JobOffer{target, 120000, 3});

    EXPECT_EQ(ms.club, target);
    EXPECT_EQ(ms.salary, 120000);
    // Three years offered are stored as 4, the same years + 1 as after a renewal.
    EXPECT_EQ(ms.contract_seasons, 4);
    // Cash becomes a fixed sum whatever he held before, and his deposit and loan do not follow
    // him.
    EXPECT_EQ(ms.cash, 5'000'000);
    EXPECT_EQ(ms.deposit, 0);
    EXPECT_EQ(ms.loan, 0);
    EXPECT_EQ(text_of(clubs[target].manager_name), "Test Manager");
    // The names change places, so the manager he displaced takes over the club he left.
    EXPECT_EQ(text_of(clubs[own].manager_name), "Old Boss");
    EXPECT_EQ(clubs[own].managed, 0);
    EXPECT_EQ(clubs[target].managed, 1);
    EXPECT_EQ(ms.seasons_at_club, -1);
    EXPECT_EQ(ms.division, clubs[target].division);
    EXPECT_EQ(ms.phone_count, 0);
    EXPECT_EQ(ms.fax_count, 0);
    EXPECT_EQ(ms.coach_count, 0);
    EXPECT_EQ(ms.staff_pool[5].employer, NO_CLUB);
    EXPECT_EQ(ms.advertiser_count, 0);
    EXPECT_EQ(advertisers[3].holding[0], 0);
    // The 1 planted in the plan has become 7, the value that also fills the weekly copy after a
    // move.
    EXPECT_EQ(ms.training_plan[2][3], 7);
    EXPECT_EQ(ms.training_counters[0], 500);
    EXPECT_EQ(clubs[other].standing_points, 0);
    for (int s = 0; s < SQUAD_MAX; ++s) EXPECT_EQ(ms.asking_prices[s], -1);
    const PlanCopyAndCamp after = read_plan_and_camp(ms);
    for (const auto& day : after.last_plan)
        for (uint8_t session : day) EXPECT_EQ(session, 7);
    // The old club's camp neither trains nor bills the new club.
    const int32_t cash = ms.cash;
    const uint8_t level = ms.training_levels[0];
    // The old camp ran from day 3 to day 4, so this is the day after its end; cash and level were
    // noted beforehand to show any effect of the camp step.
    calendar.day = 5;
    apply_training_camp_day();
    EXPECT_EQ(ms.cash, cash);
    EXPECT_EQ(ms.training_levels[0], level);
}

TEST_F(JobMarket, TheNewClubsPlayersAreValuedAsAtAClubWhoseManagerNeverMoved) {
    const int target = test::first_club_of_division(0);
    ASSERT_GE(clubs[target].squad_size, 1);
    // The old club's last signings: every squad place still blends its fee in.
    ManagerSlot& ms = slot();
    // All places up to SQUAD_MAX are filled, not just those the old squad used, so no place in the
    // new squad can miss a leftover fee.
    for (int s = 0; s < SQUAD_MAX; ++s) {
        ms.purchase_fee[s] = 3'000'000;
        ms.signing_weight[s] = 12;
    }
    // These values must be taken before the move, while the target has no manager whose signings
    // could count.
    std::vector<int32_t> unmanaged;
    for (int s = 0; s < clubs[target].squad_size; ++s)
        unmanaged.push_back(value_player(nullptr, players()[clubs[target].squad[s]]));
    move_manager_to_club(JobOffer{target, 120000, 3});
    // If slot 0 were not found at the target, the second valuation would again be that of an
    // unmanaged club and the comparison would prove nothing.
    ASSERT_EQ(find_manager_of_club(target), 0);
    // Values are matched by squad place, which relies on the move leaving the target's squad in
    // the same order.
    for (int s = 0; s < clubs[target].squad_size; ++s)
        EXPECT_EQ(value_player(nullptr, players()[clubs[target].squad[s]]), unmanaged[static_cast<std::size_t>(s)])
            << "squad place " << s;
}

}  // namespace
}  // namespace vlm2
