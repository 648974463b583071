// The managers' job market.
#include "season/job_market.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "club/commercial_income.h"
#include "club/crowds.h"
#include "club/training.h"
#include "club/valuation.h"
#include "common/fixed_text.h"
#include "records/club_records.h"
#include "records/manager_slot.h"
#include "records/message_queues.h"
#include "records/random.h"
#include "season/board_confidence.h"
#include "season/new_game.h"
#include "setup/history_files.h"
#include "setup/stadium_layout.h"
#include "setup/world_loading.h"

namespace vlm2 {

namespace {

constexpr int RENEWAL_STANDING_CAP = 250;
constexpr int WEAK_CHAIRMAN = 30;
constexpr int FREE_TIME_SESSION = 7;
constexpr int16_t TRAINING_COUNTER_START = 500;
constexpr int32_t SCHOOL_TICKETS_AFTER_MOVE = 100;

Club& club_at(int c) { return clubs[static_cast<std::size_t>(c)]; }
bool is_league_club(int c) { return c >= 0 && c < LEAGUE_CLUBS; }
int division_of(int c) { return std::clamp<int>(club_at(c).division, 0, DIVISIONS - 1); }

const JobMoney& wage_range_of(int division) {
    return job_money_by_division[static_cast<std::size_t>(std::clamp(division, 0, DIVISIONS - 1))];
}

// How many levels the club's division stands above the manager's (0 when not above).
int levels_above(int club, int manager_division) {
    return std::max(0, division_level(manager_division) - division_level(division_of(club)));
}

int32_t percent_of(int32_t x, int percent) { return static_cast<int32_t>(static_cast<int64_t>(x) * percent / 100); }

std::string manager_name_of(const ManagerSlot& ms) {
    if (!is_league_club(ms.club)) return {};
    return std::string(text_of(club_at(ms.club).manager_name));
}

void renew_contract(ManagerSlot& ms, const JobOffer& renewal) {
    ms.salary = renewal.wage;
    ms.contract_seasons = static_cast<uint8_t>(std::clamp(renewal.years + 1, 0, 255));
    club_at(ms.club).standing_points = 0;
}

void retire_manager(ManagerSlot& ms) {
    ms.news_count = 0;
    NewsItem item = blank_news_item();
    item.kind = 2;
    item.story1 = STORY_FORCED_RETIREMENT;
    item.story2 = STORY_FORCED_RETIREMENT + 1;
    item.story3 = -1;
    push_news(item);
    ms.leaving = 1;
}

// The staff the manager hired at his old club leave with him: their places
// in the pool are free again, so nobody stays hired or paid at the club he left.
void release_staff(ManagerSlot& ms, int old_club) {
    for (StaffMember& s : ms.staff_pool)
        if (s.employer == old_club) s.employer = NO_CLUB;
    ms.coach_count = 0;
    ms.scout_count = 0;
    ms.has_physio = 0;
    std::fill(std::begin(ms.scout_targets), std::end(ms.scout_targets), -1);
    std::fill(std::begin(ms.staff_offers), std::end(ms.staff_offers), int16_t{-1});
    ms.dismissed_staff = 255;
}

// The boards and advertisers of the old ground are given up; the advertisers
// that held boards there may offer again.
void release_advertising(ManagerSlot& ms) {
    const std::size_t m = static_cast<std::size_t>(current_manager);
    for (Advertiser& a : advertisers) {
        a.holding[m] = 0;
        a.candidate[m] = 0;
    }
    std::fill(std::begin(ms.advertiser_candidates), std::end(ms.advertiser_candidates), FREE_SPACE);
    std::fill(std::begin(ms.boards), std::end(ms.boards), FREE_SPACE);
    std::fill(std::begin(ms.advertisers), std::end(ms.advertisers), FREE_SPACE);
    std::fill(std::begin(ms.advertiser_periods), std::end(ms.advertiser_periods), FREE_SPACE);
    ms.advertiser_count = 0;
    ms.candidate_count = 0;
}

}  // namespace

int manager_standing(const ManagerSlot& ms) {
    const int prestige = is_league_club(ms.club) ? club_at(ms.club).standing_points : 0;
    const int ratings = ms.confidence[CHAIRMANS_OPINION] + ms.confidence[FINANCIAL_STABILITY] +
                        ms.confidence[FAN_MORALE] + ms.confidence[PLAYER_STAFF_MORALE];
    return prestige + ratings / 4 - 50;
}

int32_t offered_wage(int manager_division, int club, int standing, int club_prestige) {
    const JobMoney& range = wage_range_of(manager_division);
    // A standing of 0 or below would divide by zero: the lowest wage.
    if (standing <= 0) return truncate_to_digits(range.low, 2);
    const int top = EDITION.job_market_top_reputation[static_cast<std::size_t>(division_of(club))];
    const int64_t spread = static_cast<int64_t>(range.high) - range.low;
    const int64_t scaled = top > 0 ? spread * club_at(club).reputation / top : spread;
    const int64_t wage = range.low + scaled * (standing - club_prestige) / standing;
    return truncate_to_digits(static_cast<int32_t>(std::clamp<int64_t>(wage, 0, INT32_MAX)), 2);
}

void move_manager_to_club(const JobOffer& offer) {
    ManagerSlot& ms = current_slot();
    const int old_club = ms.club;
    const int new_club = offer.club;
    Club& from = club_at(old_club);
    Club& to = club_at(new_club);

    // Names, club, terms and flags.
    char name[sizeof(from.manager_name)];
    std::memcpy(name, from.manager_name, sizeof(name));
    std::memcpy(from.manager_name, to.manager_name, sizeof(name));
    std::memcpy(to.manager_name, name, sizeof(name));
    ms.club = new_club;
    ms.salary = offer.wage;
    ms.contract_seasons = static_cast<uint8_t>(std::clamp(offer.years + 1, 0, 255));
    ms.transfer_log_count = 0;
    to.standing_points = 0;
    ms.press_flag = 1;
    from.managed = 0;
    to.managed = 1;

    // Records and seasons at the club (the new season counts them up to 0).
    seed_record_fees();
    ms.seasons_at_club = -1;

    // No shirt sponsor and no offer pending.
    ms.sponsor = 0;
    ms.sponsor_amount = 0;
    ms.sponsor_weeks = 0;
    ms.offering_sponsor = NO_OFFER;
    ms.commercial_state = 0;
    ms.sponsor_state = 0;
    const int countdown = random_below(5);
    ms.sponsor_countdown = static_cast<uint8_t>(1 + countdown);

    // Money: a fresh start with the new division's starting cash.
    const int d = division_of(new_club);
    ms.deposit = 0;
    ms.overdraft_limit = 0;
    ms.loan = 0;
    ms.loan_term = 0;
    const int64_t cash = static_cast<int64_t>(EDITION.starting_cash_levels[static_cast<std::size_t>(d)]) * price_level;
    ms.cash = truncate_to_digits(static_cast<int32_t>(std::clamp<int64_t>(cash, 0, INT32_MAX)), 2);

    release_advertising(ms);
    release_staff(ms, old_club);

    // The gate.
    ms.free_school_tickets = ms.last_free_school_tickets = SCHOOL_TICKETS_AFTER_MOVE;
    ms.sell_out_run = 0;
    ms.poor_crowd_run = 0;

    // Every squad place's training, asking price, purchase memory and talks.
    for (int s = 0; s < SQUAD_MAX; ++s) {
        ms.trainee_assignment[s] = 0;
        std::fill(std::begin(ms.training_progress[s]), std::end(ms.training_progress[s]), int16_t{0});
        ms.weeks_on_skill[s] = 0;
        ms.asking_prices[s] = -1;
        ms.purchase_fee[s] = 0;
        ms.signing_weight[s] = 0;  // else the fee of 0 drags the new squad's values down for weeks
        ms.second_countdown[s] = 0;
        ms.contract_offers[s] = 0;
        ms.contract_refusal_weeks[s] = 0;
    }

    // The weekly update's money notices start again.
    ms.overdraft_notice = 0;
    ms.overdraft_warnings = 0;
    ms.bankruptcy_countdown = 0;
    ms.rich_notice = 0;
    ms.upkeep_divisor = 100;

    // Prices of the new division.
    const std::size_t row = static_cast<std::size_t>(std::min(division_level(d), 4));
    for (int k = 0; k < SEAT_KINDS; ++k) {
        SeatKind& seat = ms.seat_kinds[k];
        seat.league_price = percent_of(standard_ticket_prices[row][static_cast<std::size_t>(k)], 90);
        seat.season_price = seat.league_price * 15;
    }
    for (int i = 0; i < MERCHANDISE_ITEMS; ++i)
        ms.merchandise[i].price = percent_of(standard_item_prices[static_cast<std::size_t>(i)], 90);
    ms.division = static_cast<uint8_t>(d);

    // Every computer club's prestige starts again.
    for (int c = 0; c < LEAGUE_CLUBS; ++c)
        if (!club_at(c).managed) club_at(c).standing_points = 0;

    load_stadium_layout(to.stadium_layout);
    cache_squad_histories();
    load_managed_team_histories();

    // Nothing queued about the old club is left, the phone's messages included.
    ms.fax_count = ms.phone_count = ms.notice_count = ms.news_count = 0;

    // Team training from scratch, its levels from the new squad.
    // Both grids (the plan and the copy the weekly training compares it
    // with) go to free time, and the old club's camp is off: its dates
    // cleared, and no longer arranged, so the new club neither trains at it
    // nor pays for it.
    for (auto& day : ms.training_plan) std::fill(std::begin(day), std::end(day), uint8_t{FREE_TIME_SESSION});
    PlanCopyAndCamp plan = read_plan_and_camp(ms);
    for (auto& day : plan.last_plan) std::fill(std::begin(day), std::end(day), uint8_t{FREE_TIME_SESSION});
    plan.camp_first_day = 0;
    plan.camp_last_day = 0;
    plan.camp_booked = 0;
    write_plan_and_camp(ms, plan);
    std::fill(std::begin(ms.training_counters), std::end(ms.training_counters), TRAINING_COUNTER_START);
    set_training_levels(ms, to);
}

int run_manager_job_market() {
    ManagerSlot& ms = current_slot();
    if (!is_league_club(ms.club)) return 1;
    const int own = ms.club;
    const int own_division = division_of(own);
    int standing = manager_standing(ms);

    // Under contract a manager can only be approached, by one club at most.
    const bool running = ms.contract_seasons > 1;
    const int limit = running ? 1 : JOB_OFFERS;
    if (running) {
        if (standing < STANDING_FOR_APPROACH) return 1;
        if (random_below(50) < 20) return 1;
    }

    // The interested clubs; with the contract run out every club's prestige
    // starts again from 0 once it has been looked at.
    std::array<int, LEAGUE_CLUBS> interested{};
    int interested_count = 0;
    for (int c = 0; c < LEAGUE_CLUBS; ++c) {
        Club& club = club_at(c);
        const int prestige = club.standing_points;
        int chance = (standing - prestige) / 2 - ms.age + 40;
        if (!running && division_level(division_of(c)) > division_level(own_division)) chance = 0;
        if (prestige < standing && !club.managed) {
            const int draw = random_below(200);
            if (draw < chance) interested[static_cast<std::size_t>(interested_count++)] = c;
        }
        if (!running) club.standing_points = 0;
    }

    // The offers, from the interested clubs in random order.
    JobMarketView view;
    view.manager_name = manager_name_of(ms);
    view.approached = running;
    std::array<bool, LEAGUE_CLUBS> taken{};
    int taken_count = 0;
    while (view.offer_count < limit && taken_count < interested_count) {
        const int r = random_below(interested_count);
        if (taken[static_cast<std::size_t>(r)]) continue;
        taken[static_cast<std::size_t>(r)] = true;
        ++taken_count;
        const int c = interested[static_cast<std::size_t>(r)];
        JobOffer& offer = view.offers[static_cast<std::size_t>(view.offer_count++)];
        offer.club = c;
        offer.wage = offered_wage(own_division, c, standing, club_at(c).standing_points);
        const int extra = random_below(2);
        offer.years = std::max(1, 5 - levels_above(c, own_division) + extra);
    }
    if (view.offer_count == 0 && running) return 1;

    // The own club's renewal.
    standing = std::clamp(standing, 0, RENEWAL_STANDING_CAP);
    const int opinion = ms.confidence[CHAIRMANS_OPINION];
    view.has_renewal =
        running || (club_at(own).standing_points >= 0 && opinion > WEAK_CHAIRMAN && job_security(ms) > ms.age - 5);
    if (view.has_renewal) {
        const JobMoney& range = wage_range_of(own_division);
        int32_t wage = static_cast<int32_t>(range.low + (static_cast<int64_t>(range.high) - range.low) * standing /
                                                            RENEWAL_STANDING_CAP);
        if (wage < ms.salary) wage = percent_of(ms.salary, 105);
        view.renewal.club = own;
        view.renewal.wage = truncate_to_digits(wage, 2);
        const int gap =
            view.offer_count > 0
                ? levels_above(view.offers[static_cast<std::size_t>(view.offer_count - 1)].club, own_division)
                : 0;
        view.renewal.years = gap >= 2 ? gap - (ms.age >= 60 ? 1 : 0) : opinion / 20 + 1;
    }

    SeasonEndPrompts& prompts = season_end_prompts();
    if (view.rows() == 0) {
        prompts.show_forced_retirement(view);
        retire_manager(ms);
        return 0;
    }

    // A row the screen cannot give counts as the first.
    int row = prompts.choose_job(view);
    if (row < 0 || row >= view.rows()) row = 0;
    if (view.has_renewal) {
        if (row == 0) {
            renew_contract(ms, view.renewal);
            return 1;
        }
        --row;
    }
    move_manager_to_club(view.offers[static_cast<std::size_t>(row)]);
    return 1;
}

}  // namespace vlm2
