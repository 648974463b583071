// The weekly update: the money of one managed club (loan, interest, deposit,
// wages, contracts, staff, ground upkeep), the base-rate drift, the first
// week of a new game and a whole season of weekly updates.
#include "season/weekly_update.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <set>
#include <span>
#include <vector>

#include "club/commercial_income.h"
#include "club/injuries.h"
#include "club/offers.h"
#include "club/squad_membership.h"
#include "club/staff_market.h"
#include "club/valuation.h"
#include "records/calendar.h"
#include "records/league_tables.h"
#include "records/ledger.h"
#include "records/manager_slot.h"
#include "records/random.h"
#include "season/board_confidence.h"
#include "season/day_advance.h"
#include "season/monthly_awards.h"
#include "season/national_squads.h"
#include "season_harness.h"
#include "setup/world_loading.h"
#include "support/test_world.h"

namespace vlm2 {
namespace {

class WeeklyMoney : public ::testing::Test {
protected:
    void SetUp() override {
        test::build_test_world();
        fill_division_tables();
        RNG_STATE = 4242;
        price_level = 100000;
        base_interest_rate = 10;
        calendar.season = 0;
        calendar.day = 70;
        set_season_start(season_start, FIRST_SEASON_YEAR);
        manager_count = 1;
        current_manager = 0;
        club_ = test::first_club_of_division(0) + 10;
        ManagerSlot& ms = slot();
        ms.club = club_;
        ms.offering_sponsor = NO_OFFER;
        ms.upkeep_divisor = 100;
        ms.cash = 10'000'000;
        for (auto& e : ms.staff_offers) e = -1;
        clubs[club_].managed = 1;
    }
    static ManagerSlot& slot() { return manager_slots[0]; }
    // A club whose week costs nothing: no squad, no reputation, no ground.
    void make_bare() {
        clubs[club_].squad_size = 0;
        clubs[club_].reputation = 0;
    }
    static int32_t season_total(int expense) { return slot().ledger[ledger_slot_of_expense(expense)].season; }
    static int count_message(const MessageItem* queue, int count, int number) {
        return static_cast<int>(
            std::count_if(queue, queue + count, [&](const MessageItem& m) { return m.number == number; }));
    }
    int club_ = 0;
};

TEST_F(WeeklyMoney, LoanIsRepaidEveryFourthWeekWithInterest) {
    struct Case {
        int32_t loan, term, repaid, interest, left;
    };
    const Case cases[] = {
        {1'000'000, 4, 1'000'000, 100'000, 0},    // (1,000,000 / 100) x 10
        {999'999, 4, 999'999, 99'999, 0},         // 999,999 x 10 / 100
        {1'040'000, 52, 80'000, 8'000, 960'000},  // thirteen steps
        {500'000, 2, 500'000, 50'000, 0},         // a term below four weeks: one step
    };
    for (const Case& c : cases) {
        SetUp();
        make_bare();
        slot().loan = c.loan;
        slot().loan_term = c.term;
        for (int week = 1; week <= 3; ++week) settle_manager_finances();
        EXPECT_EQ(season_total(EXPENSE_LOAN_REPAYMENT), 0) << "loan " << c.loan;
        settle_manager_finances();
        EXPECT_EQ(season_total(EXPENSE_LOAN_REPAYMENT), c.repaid) << "loan " << c.loan;
        EXPECT_EQ(season_total(EXPENSE_INTEREST), c.interest) << "loan " << c.loan;
        EXPECT_EQ(slot().loan, c.left) << "loan " << c.loan;
        EXPECT_EQ(slot().loan_week_counter, 0);
    }
}

TEST_F(WeeklyMoney, OverdraftAndDepositInterest) {
    make_bare();
    slot().cash = -50'000;
    slot().overdraft_limit = 40'000;
    settle_manager_finances();
    // 40,000 x 12 / 5200 = 92 within the limit, then 17 x 10,092 / 5200 = 32 beyond it.
    EXPECT_EQ(season_total(EXPENSE_INTEREST), 92 + 32);
    EXPECT_EQ(slot().cash, -50'124);

    SetUp();
    make_bare();
    slot().deposit = 520'000;
    const int32_t cash = slot().cash;
    settle_manager_finances();
    EXPECT_EQ(slot().deposit, 520'500);
    EXPECT_EQ(slot().cash, cash);
    EXPECT_EQ(season_total(EXPENSE_INTEREST), 0);
}

TEST_F(WeeklyMoney, WagesInsuranceAndContractEnds) {
    Club& club = clubs[club_];
    clubs[club_].reputation = 0;
    Player& ending = players()[club.squad[0]];
    Player& expired = players()[club.squad[1]];
    Player& injured = players()[club.squad[2]];
    ending.contract_weeks = 5;
    ending.morale = 50;
    slot().contract_offers[0] = 3;
    expired.contract_weeks = 0;
    injured.available = 0;  // insured: the insurer pays him
    int32_t wages = 0, premiums = 0;
    for (int i = 0; i < club.squad_size; ++i) {
        const Player& p = players()[club.squad[i]];
        if (p.available || !p.insured) wages += p.wage;
        if (p.insured) premiums += value_player(nullptr, p) / 5200;
    }
    settle_manager_finances();
    EXPECT_EQ(season_total(EXPENSE_PLAYER_WAGES), wages);
    EXPECT_EQ(slot().ledger[ledger_slot_of_expense(EXPENSE_MISCELLANEOUS)].season, premiums);
    EXPECT_EQ(count_message(slot().fax, slot().fax_count, 734) + count_message(slot().fax, slot().fax_count, 735), 1);
    EXPECT_EQ(slot().contract_offers[0], 0);
    EXPECT_NE(expired.flags & PLAYER_TRANSFER_LISTED, 0);
}

TEST_F(WeeklyMoney, TwoCoachesLeavingTogetherKeepTheTraineesConsistent) {
    make_bare();
    ManagerSlot& ms = slot();
    for (int s : {10, 11, 12, 13}) {
        ms.staff_pool[s].wage = 100 * s;
        ms.staff_pool[s].employer = static_cast<uint8_t>(club_);
        ms.staff_pool[s].morale = 50;
    }
    ms.staff_pool[10].contract_weeks = 0;
    ms.staff_pool[11].contract_weeks = 0;
    ms.staff_pool[12].contract_weeks = 5;
    ms.coaches[0] = 10;
    ms.coaches[1] = 11;
    ms.coaches[2] = 12;
    ms.coach_count = 3;
    ms.physio = 13;  // but none hired
    ms.has_physio = 0;
    ms.trainee_assignment[0] = 0x13;  // place 1
    ms.trainee_assignment[1] = 0x25;  // place 2
    ms.trainee_assignment[2] = 0x32;  // place 3
    settle_manager_finances();
    EXPECT_EQ(ms.coach_count, 1);
    EXPECT_EQ(ms.coaches[0], 12);
    EXPECT_EQ(ms.staff_pool[10].employer, 255);
    EXPECT_EQ(ms.staff_pool[11].employer, 255);
    EXPECT_EQ(ms.trainee_assignment[0], 0);
    EXPECT_EQ(ms.trainee_assignment[1], 0);
    EXPECT_EQ(ms.trainee_assignment[2], 0x12);
    // All three coaches are paid their last week; the physio who is not hired is not.
    EXPECT_EQ(season_total(EXPENSE_OTHER_WAGES), 1000 + 1100 + 1200);
}

TEST_F(WeeklyMoney, SafetyWarningThenFineOnlyWhileWearBuildsUp) {
    for (int divisor : {100, 0}) {
        SetUp();
        make_bare();
        ManagerSlot& ms = slot();
        ms.upkeep_divisor = static_cast<uint8_t>(divisor);
        ms.stand_capacity[0] = 5000;
        ms.stand_flags[0] = 0x01;
        ms.fixed_structures[0].age_weeks = 60;
        ms.fixed_structures[0].wear = divisor == 0 ? 3000 : 0;
        for (int week = 0; week < 6; ++week) {
            ms.fax_count = 0;
            settle_manager_finances();
            if (divisor == 100) {
                EXPECT_EQ(ms.fixed_structures[0].wear, 0);
                EXPECT_EQ(ms.safety_warnings, 0);
                EXPECT_EQ(count_message(ms.fax, ms.fax_count, 732) + count_message(ms.fax, ms.fax_count, 733), 0);
            } else {
                const int expected = week == 0 ? 1 : week < 3 ? week + 1 : 100;
                EXPECT_EQ(ms.safety_warnings, expected) << "week " << week;
                EXPECT_EQ(count_message(ms.fax, ms.fax_count, 732), week == 0 ? 1 : 0) << "week " << week;
                EXPECT_EQ(count_message(ms.fax, ms.fax_count, 733), week == 3 ? 1 : 0) << "week " << week;
            }
        }
        if (divisor == 0) {
            EXPECT_EQ(ms.ledger[ledger_slot_of_expense(EXPENSE_MISCELLANEOUS)].season,
                      truncate_to_digits(safety_fine, 2));
            EXPECT_EQ(season_total(EXPENSE_GROUND_IMPROVEMENTS), 0);
        } else {
            EXPECT_GT(ms.upkeep_total, 0);
            EXPECT_EQ(season_total(EXPENSE_GROUND_IMPROVEMENTS), 6 * ms.upkeep_total);  // the same every week
        }
    }
}

TEST_F(WeeklyMoney, AGamesClauseFeeMovesOnlyWhatTheBuyerPays) {
    // Manager 0's club bought the player from manager 1's club; the clause
    // has run out, so the extra fee falls due.
    manager_count = 2;
    const int seller_club = test::first_club_of_division(0) + 2;
    manager_slots[1].club = seller_club;
    const int player = clubs[club_].squad[0];
    for (const bool can_pay : {false, true}) {
        Player& p = players()[player];
        p.games_clause = 0;
        p.extra_fee = 400'000;
        p.selling_club = static_cast<int16_t>(seller_club);
        manager_slots[0].cash = can_pay ? 1'000'000 : 100'000;  // the fee is refusable
        manager_slots[0].overdraft_limit = 0;
        manager_slots[1].cash = 0;
        run_player_pass();
        EXPECT_EQ(p.games_clause, 255);
        EXPECT_EQ(manager_slots[0].cash, can_pay ? 600'000 : 100'000);
        EXPECT_EQ(manager_slots[1].cash, can_pay ? 400'000 : 0) << "no money may be made out of a refused payment";
    }
}

TEST_F(WeeklyMoney, DealsThatEndThisWeekArePaidAndNewBuildingsAreDrawn) {
    make_bare();
    ManagerSlot& ms = slot();
    // A weekly sponsor in his last week still pays.
    int weekly_row = 0;
    while (sponsors[weekly_row].payment != PAID_WEEKLY) ++weekly_row;
    ms.sponsor = static_cast<uint8_t>(weekly_row + 1);
    ms.sponsor_weeks = 1;
    ms.sponsor_amount = 3000;
    // Two advertisers: the first one's deal ends now.
    ms.advertisers[0] = 4;
    ms.advertiser_periods[0] = 1;
    ms.advertisers[1] = 9;
    ms.advertiser_periods[1] = 6;
    ms.advertiser_count = 2;
    for (int a : {4, 9}) {
        advertisers[a].weekly_amount[0] = 100;
        advertisers[a].boards_wanted[0] = 2;
        advertisers[a].holding[0] = 1;
    }
    ms.boards[0] = ms.boards[1] = 4;
    ms.boards[2] = ms.boards[3] = 9;
    // A cafe that has stood a week gets its finished tiles at two weeks.
    BuildingEntry& shop = ms.buildings[48];
    shop = BuildingEntry{6, 1, 5, 7, 1, 0, 0, 0};

    settle_manager_finances();
    EXPECT_EQ(ms.ledger[ledger_slot_of_income(INCOME_SPONSORSHIP)].season, 3000);
    EXPECT_EQ(ms.sponsor, 0);
    EXPECT_EQ(ms.offering_sponsor, NO_OFFER);
    EXPECT_GE(ms.sponsor_countdown, 5);
    EXPECT_EQ(ms.ledger[ledger_slot_of_income(INCOME_ADVERTISING)].season, 2 * 100 * 2);
    EXPECT_EQ(ms.advertiser_count, 1);
    EXPECT_EQ(ms.advertisers[0], 9);
    EXPECT_EQ(ms.advertiser_periods[0], 5);
    EXPECT_EQ(ms.advertisers[1], FREE_SPACE);
    EXPECT_EQ(advertisers[4].holding[0], 0);
    EXPECT_EQ(ms.boards[0], FREE_SPACE);
    EXPECT_EQ(ms.boards[2], 9);
    EXPECT_EQ(ms.boards_in_use, 2);
    EXPECT_EQ(shop.age_weeks, 2);
    EXPECT_EQ(shop.wear, 0);  // aged by 100, then worn back to 0 by the week's upkeep
    // Its 4 x 2 footprint up from the anchor at row 7, column 5: the three
    // strips on the front cells, the rest covered.
    const std::array<std::array<int, 3>, 8> cells{
        {{7, 5, 255}, {6, 5, 19}, {5, 4, 255}, {4, 4, 18}, {6, 6, 20}, {5, 5, 255}, {4, 5, 255}, {3, 4, 255}}};
    for (int r = 0; r < GROUND_ROWS; ++r)
        for (int c = 0; c < GROUND_COLUMNS; ++c) {
            int expected = 0;
            for (const auto& [row, column, code] : cells)
                if (row == r && column == c) expected = code;
            EXPECT_EQ(ms.ground_map[r][c], expected) << r << "," << c;
        }
}

TEST_F(WeeklyMoney, TheAssistantSpeaksUpWhenHalfTheBestElevenSitOut) {
    Club& club = clubs[club_];
    club.defenders = 2;
    club.midfielders = 4;
    club.attackers = 4;
    // The best midfielder and all four attackers stand outside slots 0..10.
    for (int s = 11; s < 16; ++s)
        for (int k = 1; k <= 10; ++k) players()[club.squad[s]].set_skill(k, 99);
    EXPECT_EQ(count_best_eleven_missing(club_), 5);
    struct Case {
        int day, defeats, notices;
    };
    for (const Case& c : {Case{42, 6, 0}, Case{43, 4, 1}, Case{43, 3, 0}, Case{287, 5, 1}, Case{288, 6, 0}}) {
        slot().notice_count = 0;
        calendar.day = c.day;
        std::fill(std::begin(club.last_six), std::end(club.last_six), RESULT_WIN);
        for (int i = 0; i < c.defeats; ++i) club.last_six[i] = RESULT_DEFEAT;
        assistant_team_opinion(1);
        EXPECT_EQ(slot().notice_count, c.notices) << "day " << c.day << ", " << c.defeats << " defeats";
        if (c.notices) {
            EXPECT_EQ(slot().notices[0].number, NOTICE_ASSISTANT_LINEUP);
        }
    }
    // With his best men picked he has nothing to say.
    for (int s = 0; s < 5; ++s) std::swap(club.squad[s + 2], club.squad[s + 11]);
    EXPECT_LT(count_best_eleven_missing(club_), 5);
    slot().notice_count = 0;
    calendar.day = 100;
    for (int i = 0; i < 5; ++i) club.last_six[i] = RESULT_DEFEAT;
    assistant_team_opinion(1);
    EXPECT_EQ(slot().notice_count, 0);
}

// A contract or loan in its last week is where the pass asks whether the
// club has a manager: his player gets the contract fax, or the fax that he
// wants to leave, and a loan ending at his club sends him the notice. A week
// earlier nothing is sent.
TEST_F(WeeklyMoney, TheLastContractWeekReachesTheClubsManager) {
    constexpr int EXPIRES = 740, WANTS_TO_LEAVE = 752, LOAN_ENDED = 1280;
    struct Case {
        const char* name;
        bool loan;
        int16_t weeks;
        uint8_t morale;
        int expires, leave, loan_ended;  // messages about him
    };
    const Case cases[] = {
        {"contract ends, content", false, 1, 60, 1, 0, 0},
        {"contract ends, unhappy and out of the side", false, 1, 20, 0, 1, 0},
        {"two weeks left", false, 2, 20, 0, 0, 0},
        {"loan ends", true, 1, 60, 0, 0, 1},
        {"loan has two weeks left", true, 2, 60, 0, 0, 0},
    };
    const auto about = [](const MessageItem* queue, int count, int first, int variants, int player) {
        return static_cast<int>(std::count_if(queue, queue + count, [&](const MessageItem& m) {
            return m.number >= first && m.number < first + variants && m.parameter == player;
        }));
    };
    for (const Case& c : cases) {
        SetUp();
        Club& club = clubs[club_];
        club.league_matches_played = 30;
        // Nobody else's contract or loan ends this week.
        for (Player& p : players())
            if (p.club > 0 && p.contract_weeks <= 2) p.contract_weeks = 100;
        int n = club.squad[club.squad_size - 1];  // beyond the first fourteen
        ASSERT_GT(club.squad_size, 14);
        const int lender = test::first_club_of_division(0) + 2;
        ASSERT_LT(find_manager_of_club(lender), 0);
        if (c.loan) {
            n = clubs[lender].squad[0];
            remove_from_club(n);
            ASSERT_TRUE(add_to_club(n, club_, LOAN_FEE));
            players()[n].loan_owner = static_cast<int16_t>(lender);
            players()[n].kept_contract_weeks = 100;
        }
        Player& p = players()[n];
        p.contract_weeks = c.weeks;
        p.morale = c.morale;
        p.appearances[STAT_LEAGUE] = 0;
        const int s = squad_slot_of_player(club_, n);
        ASSERT_GE(s, 0);
        slot().contract_offers[s] = 0;
        slot().contract_refusal_weeks[s] = 0;
        slot().fax_count = 0;
        slot().notice_count = 0;
        run_player_pass();
        EXPECT_EQ(about(slot().fax, slot().fax_count, EXPIRES, 2, n), c.expires) << c.name;
        EXPECT_EQ(about(slot().fax, slot().fax_count, WANTS_TO_LEAVE, 2, n), c.leave) << c.name;
        EXPECT_EQ(about(slot().notices, slot().notice_count, LOAN_ENDED, 1, n), c.loan_ended) << c.name;
        EXPECT_EQ(p.club_index(), c.loan && c.weeks == 1 ? lender : club_) << c.name;
    }
}

// The pass works out each squad's highest wage once; a player moving into a
// squad, a renewed wage or a career ending in the middle of the pass must be
// seen by his team-mates assessed after him. The marker is a kept record remark
// ("highest paid"): it stays only while it holds.
TEST_F(WeeklyMoney, SquadWageExtremesFollowMovesRenewalsAndCareerEndsWithinThePass) {
    const int home = test::first_club_of_division(1) + 3;
    const int away = test::first_club_of_division(1) + 4;
    ASSERT_LT(find_manager_of_club(home), 0);
    ASSERT_LT(find_manager_of_club(away), 0);
    constexpr uint8_t HIGHEST_PAID = 19;
    // The second and third of the squad by record number: the first is
    // assessed before the second (the mover), the third (the marked one)
    // after him.
    const auto two_after_the_first = [](int club) {
        const Club& c = clubs[static_cast<std::size_t>(club)];
        std::vector<int> squad(c.squad, c.squad + c.squad_size);
        std::sort(squad.begin(), squad.end());
        return std::array<int, 2>{squad[1], squad[2]};
    };
    const auto mark = [](Player& p, uint8_t remark) {
        p.assessment[2] = remark;
        p.weeks_to_assessment = 5;
    };
    const auto set_home_wages = [&](int32_t wage) {
        const Club& c = clubs[static_cast<std::size_t>(home)];
        for (int s = 0; s < c.squad_size; ++s) {
            Player& p = players()[c.squad[s]];
            p.wage = wage;
            p.contract_weeks = 100;
            p.flags &= static_cast<uint8_t>(~PLAYER_TRANSFER_LISTED);
        }
    };

    for (const bool moves : {false, true}) {
        // A loan ends: a better paid player comes back to the home squad.
        SetUp();
        const auto [mover, marked] = two_after_the_first(home);
        set_home_wages(500);
        Player& m = players()[mover];
        remove_from_club(mover);
        ASSERT_TRUE(add_to_club(mover, away, LOAN_FEE));
        m.loan_owner = static_cast<int16_t>(home);
        m.contract_weeks = static_cast<int16_t>(moves ? 1 : 5);
        m.kept_contract_weeks = 100;
        m.wage = 1000;
        Player& p = players()[marked];
        p.wage = 600;
        mark(p, HIGHEST_PAID);
        run_player_pass();
        ASSERT_EQ(m.club_index(), moves ? home : away);
        if (moves)
            EXPECT_NE(p.assessment[2], HIGHEST_PAID) << "the returning player earns more";
        else
            EXPECT_EQ(p.assessment[2], HIGHEST_PAID);
    }

    for (const bool renews : {false, true}) {
        // A contract runs out and is renewed at his demand, above the marked
        // player's wage.
        SetUp();
        const auto [renewer, marked] = two_after_the_first(home);
        set_home_wages(1);
        Player& r = players()[renewer];
        r.age = 24;
        r.performance[STAT_TOTAL] = 61;  // kept on, whatever his slot
        r.contract_weeks = static_cast<int16_t>(renews ? 1 : 5);
        PlayerValuation v{};
        value_player(&v, r);
        ASSERT_LE(v.wage_demand, wage_cap_of_club(home));
        ASSERT_GT(v.wage_demand, 2);
        Player& p = players()[marked];
        p.wage = 2;
        mark(p, HIGHEST_PAID);
        run_player_pass();
        EXPECT_EQ(r.wage, renews ? v.wage_demand : 1);
        if (renews)
            EXPECT_NE(p.assessment[2], HIGHEST_PAID) << "the renewed player earns more";
        else
            EXPECT_EQ(p.assessment[2], HIGHEST_PAID);
    }

    for (const bool ends : {false, true}) {
        // The best paid player's career ends at his injury step, after his own
        // assessment has looked at the squad's wages: the marked team-mate
        // after him is the best paid from then on.
        SetUp();
        const auto [leaver, marked] = two_after_the_first(home);
        set_home_wages(500);
        Player& l = players()[leaver];
        l.wage = 1000;
        l.insured = 0;
        // A diagnosis due this week with the highest risk always ends it.
        l.injury_kind = static_cast<uint8_t>(ends ? 12 : NO_INJURY);
        l.injury_length = static_cast<uint8_t>(ends ? 40 : 0);
        l.injury_weeks = 1;
        l.diagnosis_pending = static_cast<uint8_t>(ends ? 1 : 0);
        l.injury_risk = 9;
        Player& p = players()[marked];
        p.wage = 600;
        mark(p, HIGHEST_PAID);
        run_player_pass();
        ASSERT_EQ(l.club_index(), ends ? -1 : home);
        if (ends)
            EXPECT_EQ(p.assessment[2], HIGHEST_PAID) << "the better paid player has left the squad";
        else
            EXPECT_NE(p.assessment[2], HIGHEST_PAID);
    }
}

TEST_F(WeeklyMoney, BaseRateDriftsWithinItsBoundsAtItsCountdown) {
    base_interest_rate = 12;
    base_rate_countdown = 3;
    for (int week = 0; week < 3; ++week) drift_base_rate();
    EXPECT_EQ(base_interest_rate, 12);
    EXPECT_EQ(base_rate_countdown, 0);
    drift_base_rate();
    EXPECT_GE(base_rate_countdown, 6);
    EXPECT_LE(base_rate_countdown, 25);

    std::set<int> seen;
    for (int week = 0; week < 20000; ++week) {
        drift_base_rate();
        ASSERT_GE(base_interest_rate, BASE_RATE_LOWEST);
        ASSERT_LE(base_interest_rate, BASE_RATE_HIGHEST);
        seen.insert(base_interest_rate);
    }
    EXPECT_TRUE(seen.contains(BASE_RATE_LOWEST));
    EXPECT_TRUE(seen.contains(BASE_RATE_HIGHEST));
}

TEST_F(WeeklyMoney, FirstWeekOfANewGamePaysNothingButRunsTheBoard) {
    ManagerSlot& ms = slot();
    first_week_flag = 1;
    calendar.day = 7;
    ms.loan = 100'000;
    ms.loan_term = 52;
    ms.loan_week_counter = 3;
    ms.rating_adjustments[0] = 10;
    ms.ledger[LEDGER_PLAYER_WAGES].week = 55;
    ms.ledger[LEDGER_GATE_RECEIPTS].week = 66;
    ms.advice_flags[4] = 1;
    ms.sponsor_countdown = 5;  // no sponsor approaches this week
    Player& tired = players()[clubs[club_].squad[0]];
    tired.set_skill(SKILL_FITNESS, 50);
    const int32_t cash = ms.cash;
    current_manager = 0;
    run_weekly_update();
    EXPECT_EQ(ms.cash, cash);
    EXPECT_EQ(ms.loan_week_counter, 3);
    EXPECT_EQ(ms.ledger[LEDGER_PLAYER_WAGES].week, 0);
    EXPECT_EQ(ms.ledger[LEDGER_GATE_RECEIPTS].week, 66);
    EXPECT_EQ(ms.advice_flags[4], 0);
    EXPECT_GT(tired.skill(SKILL_FITNESS), 50);
    EXPECT_EQ(ms.rating_adjustments[0], 8);  // the board pass ran
    EXPECT_EQ(first_week_flag, 0);
    EXPECT_EQ(current_manager, 0);
}

TEST_F(WeeklyMoney, ASeasonOfWeeklyUpdates) {
    ManagerSlot& ms = slot();
    ms.cash = 2'000'000;
    ms.overdraft_limit = 500'000;
    ms.salary = 150'000;
    ms.stand_capacity[0] = ms.stand_capacity[1] = 6000;
    ms.stand_capacity[2] = ms.stand_capacity[3] = 8000;
    ms.stand_flags[0] = ms.stand_flags[1] = 0x01;
    ms.seat_kinds[0].capacity = 28000;
    ms.advertising_on = 1;
    std::fill(std::begin(ms.boards), std::end(ms.boards), FREE_SPACE);
    for (int a = 0; a < ADVERTISERS; ++a) {
        advertisers[a].weekly_amount[0] = static_cast<int16_t>(300 - 2 * a);
        advertisers[a].period[0] = static_cast<uint8_t>(10 + a % 20);
        advertisers[a].boards_wanted[0] = static_cast<uint8_t>(1 + a % 4);
    }
    for (int s = 0; s < STAFF_POOL; ++s) {
        ms.staff_pool[s].employer = 255;
        ms.staff_pool[s].speciality = static_cast<uint8_t>(1 + s % 13);
        ms.staff_pool[s].age = static_cast<uint8_t>(30 + s % 30);
    }
    for (auto& c : ms.confidence) c = 60;
    // Appearances as the match statistics would count them by midseason.
    for (Player& p : players()) p.appearances[STAT_TOTAL] = p.appearances[STAT_LEAGUE] = 10;

    test::open_season();
    set_up_day_fixtures();
    std::vector<int> award_days;
    std::vector<int> named_months;
    int awards = award_counter;
    const int updates_before = weekly_updates_run;
    // The season day by day: the harness plays each day's matches, the day
    // advance moves on and runs the weekly update on every seventh day.
    while (calendar.day < SEASON_LAST_DAY) {
        const int day = calendar.day;
        test::play_days(day, day, -1);
        if (day_type_of(day) == DayType::League) {
            // The match statistics' result scores, which the harness does not keep.
            for (int c = 0; c < LEAGUE_CLUBS; ++c) {
                clubs[c].result_score = static_cast<int16_t>(clubs[c].result_score + (c * 7 + day) % 5);
                ++clubs[c].result_count;
            }
        }
        advance_calendar(false);
        ASSERT_GT(calendar.day, day);
        // The newspaper is read every day: each award's story is seen once.
        for (int i = 0; i < ms.news_count; ++i) {
            if (ms.news[i].story1 != STORY_MANAGERS_OF_MONTH) continue;
            named_months.push_back(ms.news[i].story3_args[0]);
            award_days.push_back(ms.news[i].day);
        }
        ms.news_count = 0;
        EXPECT_LE(award_counter - awards, 1) << "two awards in one advance to day " << calendar.day;
        awards = award_counter;
        ASSERT_LE(count_staff_offers(), MAX_STAFF_OFFERS);
    }
    EXPECT_EQ(weekly_updates_run - updates_before, SEASON_LAST_DAY / 7);

    ASSERT_EQ(award_days.size(), 8u);
    DateRecord first{};
    date_of_day(first, award_days.front());
    EXPECT_EQ(first.month, 9);  // October
    EXPECT_LT(first.day_of_month, 8);
    for (int day : award_days) {
        DateRecord d{};
        date_of_day(d, day);
        EXPECT_TRUE(d.month < 5 || d.month > 8) << "an award in month " << d.month;
    }
    // September to April are named, the first award (in October) naming September.
    EXPECT_EQ(named_months, (std::vector<int>{8, 9, 10, 11, 0, 1, 2, 3}));
    EXPECT_EQ(award_counter, 8);
    for (int j = 0; j < DIVISIONS; ++j)
        for (int k = 0; k < 8; ++k) EXPECT_GE(managers_of_month[j][k], 0) << "division " << j << " award " << k;
    for (int16_t p : senior_squad) EXPECT_GE(p, FIRST_REAL_PLAYER);
    for (int16_t p : under21_squad) EXPECT_GE(p, FIRST_REAL_PLAYER);
    EXPECT_GE(base_interest_rate, BASE_RATE_LOWEST);
    EXPECT_LE(base_interest_rate, BASE_RATE_HIGHEST);

    // The season's books of the club, for a reader to judge the economy by.
    static const char* const HEADINGS[LEDGER_SLOTS] = {
        "gate receipts", "player wages",      "transfer income", "transfer spending", "misc spending",   "misc income",
        "merchandise",   "merchandise costs", "catering",        "catering costs",    "loan repayments", "loans taken",
        "ground works",  "sponsorship",       "season tickets",  "player bonuses",    "fines",           "other wages",
        "advertising",   "television",        "interest"};
    std::printf("Season ledger of club %d (division %d):\n", club_, clubs[club_].division);
    for (int i = 0; i < LEDGER_SLOTS; ++i) std::printf("  %-18s %12d\n", HEADINGS[i], ms.ledger[i].season);
    std::printf("  cash at the end    %12d\n", ms.cash);
    EXPECT_GT(ms.ledger[LEDGER_PLAYER_WAGES].season, 0);
    EXPECT_GT(ms.ledger[LEDGER_OTHER_WAGES].season, 0);
    EXPECT_GT(ms.ledger[LEDGER_ADVERTISING].season, 0);
    EXPECT_GT(ms.ledger[LEDGER_SPONSORSHIP].season, 0);
}

// The fitness recovery of a table of players of every kind, against each
// player drawing in turn: the same bytes in every record and the register
// left in the same state. Players sure to reach 100 have their draws jumped
// over together, so the table holds short and long runs of them (one longer
// than the jump tables' longest step) between players whose draw counts, and
// is played from an ordinary seed and from one with bit 31 set.
TEST(FitnessRecovery, EveryRecordAndTheRegisterAsWhenEachPlayerDrawsInTurn) {
    const auto recover_draw_by_draw = [] {
        for (Player& p : players()) {
            if (p.club <= 0 || p.club > LEAGUE_CLUBS || p.injury_length != 0) continue;
            int fitness = p.skill(SKILL_FITNESS);
            if (fitness < 80) {
                const int gain = random_below(6);
                fitness += gain + 5;
            } else {
                const int gain = random_below(3);
                fitness += gain + 3;
            }
            p.set_skill(SKILL_FITNESS, static_cast<uint8_t>(std::min(fitness, 100)));
            if (p.skill(SKILL_FITNESS) == 100) p.injury_kind = NO_INJURY;
        }
    };
    test::build_test_world();
    const std::span<Player> table = players();
    // Fitness figures either side of 80 and of 97, and from a damaged file.
    constexpr std::array<uint8_t, 14> FITNESS{0, 50, 79, 80, 81, 94, 95, 96, 97, 98, 99, 100, 101, 255};
    constexpr int16_t ABROAD = -3, POOL_CLUB = LEAGUE_CLUBS + 1;
    uint32_t mix = 12345;
    for (std::size_t n = FIRST_REAL_PLAYER; n < table.size(); ++n) {
        Player& p = table[n];
        mix = mix * 1103515245u + 12345u;
        const uint32_t r = mix >> 8;
        p.injury_kind = static_cast<uint8_t>(r % 7);
        p.injury_length = r % 11 == 0 ? 2 : 0;
        if (n >= 1500 && n < 2200) {
            // A long run that all reach 100.
            p.club = static_cast<int16_t>(1 + n % LEAGUE_CLUBS);
            p.injury_length = 0;
            p.set_skill(SKILL_FITNESS, static_cast<uint8_t>(97 + n % 4));
            continue;
        }
        constexpr std::array<int16_t, 4> OTHER_CLUBS{0, ABROAD, POOL_CLUB, LEAGUE_CLUBS};
        p.club = r % 9 == 0 ? OTHER_CLUBS[r / 9 % 4] : static_cast<int16_t>(1 + r / 9 % LEAGUE_CLUBS);
        // Mostly sure to reach 100, as after a week without a match.
        const bool sure = r % 5 != 0;
        p.set_skill(SKILL_FITNESS, sure ? FITNESS[8 + r / 5 % 6] : FITNESS[r / 5 % 8]);
    }
    const std::vector<Player> before(table.begin(), table.end());
    for (const int32_t seed : {4242, static_cast<int32_t>(0x80000000u | 777u)}) {
        std::copy(before.begin(), before.end(), table.begin());
        RNG_STATE = seed;
        recover_draw_by_draw();
        const std::vector<Player> expected(table.begin(), table.end());
        const int32_t expected_state = RNG_STATE;

        std::copy(before.begin(), before.end(), table.begin());
        RNG_STATE = seed;
        recover_fitness();
        EXPECT_EQ(RNG_STATE, expected_state) << "seed " << seed;
        int changed = 0, drawn_short_of_100 = 0;
        for (std::size_t n = 0; n < table.size(); ++n) {
            const Player& got = table[n];
            const Player& want = expected[n];
            EXPECT_EQ(got.skill(SKILL_FITNESS), want.skill(SKILL_FITNESS)) << "record " << n << " seed " << seed;
            EXPECT_EQ(got.injury_kind, want.injury_kind) << "record " << n << " seed " << seed;
            EXPECT_EQ(std::memcmp(&got, &want, sizeof(Player)), 0) << "record " << n << " seed " << seed;
            if (std::memcmp(&got, &before[n], sizeof(Player)) != 0) ++changed;
            if (want.skill(SKILL_FITNESS) != before[n].skill(SKILL_FITNESS) && want.skill(SKILL_FITNESS) < 100)
                ++drawn_short_of_100;
        }
        // The table exercises both kinds of player.
        EXPECT_GT(changed, 1000);
        EXPECT_GT(drawn_short_of_100, 100);
    }
}

}  // namespace
}  // namespace vlm2
