// The weekly money of one human manager's club: loan, interest, sponsor and
// advertising income, wages and contracts, staff, building wear and upkeep,
// the chairman's targets, and the drift of the base interest rate.
#include <algorithm>

#include "club/commercial_income.h"
#include "club/squad_membership.h"
#include "club/valuation.h"
#include "records/calendar.h"
#include "records/club_records.h"
#include "records/league_tables.h"
#include "records/ledger.h"
#include "records/manager_slot.h"
#include "records/message_queues.h"
#include "records/random.h"
#include "season/weekly_update.h"

namespace vlm2 {

namespace {

constexpr int FAX_CONTRACT_FIVE_WEEKS = 734;  // each with a second wording at + 1
constexpr int FAX_CONTRACT_THREE_WEEKS = 736;
constexpr int FAX_CONTRACT_LAST_WEEK = 738;
constexpr int FAX_CONTRACT_ENDED = 742;  // 742..747
constexpr int FAX_SAFETY_WARNING = 732;
constexpr int FAX_SAFETY_FINE = 733;
constexpr int NOTICE_STAFF_CONTRACT_ENDING = 1277;
constexpr int NOTICE_STAFF_LEFT_HAPPY = 1278;
constexpr int NOTICE_STAFF_LEFT = 1279;
constexpr int NOTICE_SPONSOR_WORRIED = 607;
constexpr int NOTICE_OUTLETS_SHORT = 720;
constexpr int NOTICE_OUTLETS_SHORT_ANGRY = 722;
constexpr int NOTICE_SELL_OUTS = 599;
constexpr int NOTICE_FEW_SHOPS = 601;
constexpr int NOTICE_FEW_BARS = 603;

// Also the last row of UPKEEP_BASE, which is why maintain_ground caps its kind at this figure.
constexpr int CAR_PARK_KIND = 9;
constexpr uint8_t STAND_STANDING = 0x01;
constexpr uint8_t STAND_COVERED = 0x04;
constexpr uint8_t STAND_UNDER_CONSTRUCTION = 0x08;
constexpr uint8_t STAND_BOXES = 0x10;
constexpr uint8_t BOX_KIND_LUXURY = 2;  // box kinds: 0 none, 1 standard, 2 luxury
// Not a count but an end state of safety_warnings: once it is set, maintain_ground neither warns,
// fines nor resets.
constexpr int SAFETY_FINED = 100;

// Upkeep base of each building kind (nine outlet kinds, then car parks).
constexpr std::array<int32_t, 10> UPKEEP_BASE{1000, 3000, 10000, 20000, 50000, 5000, 30000, 30000, 80000, 5000};

// Outlet targets by division: kinds 0 and 1 together, then kinds 2, 4, 5, 6,
// 7, 8. Both seasons' tables hold the same rows; a sixth division is held to
// the fifth division's row.
constexpr std::array<std::array<int, 7>, 5> OUTLET_TARGETS{{
    {4, 2, 2, 4, 2, 2, 2},
    {4, 3, 1, 3, 2, 2, 1},
    {4, 2, 1, 2, 2, 1, 1},
    {4, 2, 1, 2, 1, 1, 1},
    {3, 2, 0, 2, 1, 1, 0},
}};
constexpr std::array<int, 6> OUTLET_TARGET_KINDS{2, 4, 5, 6, 7, 8};

// Sums are worked out in 64 bits and held at the int32 limits here, so a huge figure stays huge
// with its sign instead of wrapping round.
int32_t to_int32(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

// The limits are exclusive: a wear of 1000 still gains 100, a wear of 1001 gains 120. The more
// worn a structure is, the faster it wears.
int32_t wear_step(int32_t wear) {
    if (wear > 8000) return 300;
    if (wear > 5000) return 200;
    if (wear > 2000) return 150;
    if (wear > 1000) return 120;
    return 100;
}

void age_structure(BuildingEntry& b) {
    ++b.age_weeks;
    b.wear += wear_step(b.wear);
}

// A divisor of zero means no repair, and maintain_ground then charges no upkeep either.
void reduce_wear(BuildingEntry& b, int divisor) {
    // Taken wide: a wear figure from a damaged file must not overflow.
    if (divisor != 0) b.wear -= static_cast<int32_t>(int64_t{b.wear} * 100 / divisor);
}

int built(const ManagerSlot& ms, int kind) { return static_cast<int8_t>(ms.buildings_per_kind[kind]); }

// A negative result of the search becomes 0, because pay_shirt_sponsor hands this figure to
// random_below.
int position_of(const ManagerSlot& ms) { return std::max(0, find_league_position(ms.club)); }

// Acts on every fourth call only. The counter starts again even when there is no loan to repay.
void settle_loan(ManagerSlot& ms) {
    if (++ms.loan_week_counter < 4) return;
    ms.loan_week_counter = 0;
    if (ms.loan == 0 || ms.loan_term == 0) return;
    // The loan is repaid in term / 4 equal steps; a term shorter than four
    // weeks leaves one step: the whole loan is due now.
    int64_t q = static_cast<uint32_t>(ms.loan_term) / 4;
    if (q == 0) q = 1;
    // The figure before repayment is kept, since both charges and the new balance are worked out
    // from it. A loan of 120000 with a term of 48 at a rate of 9 gives q = 12: a repayment of
    // 10000, and interest of 10800 / 12 = 900.
    const int64_t loan = ms.loan;
    pay_expense(to_int32(loan / q), EXPENSE_LOAN_REPAYMENT);
    // From a million up the division comes first, so the part below 100 bears no interest: 1000050
    // at 9 gives 90000, where the other order would give 90004.
    const int64_t interest = loan < 1'000'000 ? loan * base_interest_rate / 100 : (loan / 100) * base_interest_rate;
    pay_expense(to_int32(interest / q), EXPENSE_INTEREST);
    ms.loan = to_int32(loan - loan / q);
}

void charge_overdraft_interest(ManagerSlot& ms) {
    if (ms.cash < 0) {
        // Only the part of the debt inside the limit is charged at base + 2; what lies beyond it
        // is charged below at base + 7. The cash is widened before the sign is turned, as the
        // lowest int32 has no positive twin.
        const int64_t within = std::min<int64_t>(-static_cast<int64_t>(ms.cash), ms.overdraft_limit);
        pay_expense(to_int32(within * (base_interest_rate + 2) / 5200), EXPENSE_INTEREST);
    }
    // The cash is read afresh after the first charge. The divisor 5200 turns a yearly percentage
    // into one week's share: 26000 beyond the limit at a base rate of 9 costs 16 * 26000 / 5200 =
    // 80.
    const int64_t headroom = static_cast<int64_t>(ms.cash) + ms.overdraft_limit;
    if (headroom < 0) pay_expense(to_int32((base_interest_rate + 7) * -headroom / 5200), EXPENSE_INTEREST);
}

void shift_histories(ManagerSlot& ms) {
    for (int32_t* history : {ms.income_history, ms.cash_flow_history, ms.net_history}) {
        // Runs from the oldest week down, so each entry is copied before it is overwritten; the
        // other direction would spread week 0 over the whole history. The oldest week drops out.
        for (int w = HISTORY_WEEKS - 1; w > 0; --w) history[w] = history[w - 1];
        history[0] = 0;
    }
}

// The sponsor is stored as his row plus one, with 0 for none. In the last week he still pays and
// is then removed in the same call.
void pay_shirt_sponsor(ManagerSlot& ms) {
    if (ms.sponsor == 0) return;
    const int row = ms.sponsor - 1;
    if (ms.sponsor_weeks != 0) {
        --ms.sponsor_weeks;
        // A sponsor on other payment terms has his weeks counted down here but brings no weekly
        // income.
        if (row < SPONSOR_ROWS && sponsors[static_cast<std::size_t>(row)].payment == PAID_WEEKLY)
            receive_income(ms.sponsor_amount, INCOME_SPONSORSHIP);
    }
    if (ms.sponsor_weeks == 0) {
        ms.sponsor = 0;
        ms.offering_sponsor = NO_OFFER;
        // The wait grows with the position figure: 10 gives 5 to 14.
        ms.sponsor_countdown = static_cast<uint8_t>(random_below(position_of(ms)) + 5);
    }
}

void pay_advertisers(ManagerSlot& ms) {
    const std::size_t m = static_cast<std::size_t>(current_manager);
    // The count bounds every index below, so it is brought into range before the list is walked.
    ms.advertiser_count = std::clamp<int32_t>(ms.advertiser_count, 0, ADVERTISER_LIST);
    int i = 0;
    while (i < ms.advertiser_count) {
        const int a = ms.advertisers[i];
        // An entry outside the table keeps its place, earns nothing and has no period counted
        // down.
        if (a >= ADVERTISERS) {
            ++i;
            continue;
        }
        Advertiser& adv = advertisers[static_cast<std::size_t>(a)];
        // Paid before the period is counted down, so the last period still brings its money.
        receive_income(adv.weekly_amount[m] * adv.boards_wanted[m], INCOME_ADVERTISING);
        if (ms.advertiser_periods[i] > 0) --ms.advertiser_periods[i];
        if (ms.advertiser_periods[i] == 0) {
            clear_advert_spaces(a);
            const int last = ms.advertiser_count - 1;
            for (int j = i; j < last; ++j) {
                ms.advertisers[j] = ms.advertisers[j + 1];
                ms.advertiser_periods[j] = ms.advertiser_periods[j + 1];
            }
            ms.advertisers[last] = FREE_SPACE;  // the place freed at the end of the list
            ms.advertiser_periods[last] = FREE_SPACE;
            --ms.advertiser_count;
            adv.holding[m] = 0;
            adv.candidate[m] = 0;
            continue;  // the next advertiser has moved into place i
        }
        // Reached only by advertisers who stay, so boards of a contract ending this week are
        // already left out. The sum relies on settle_manager_finances having zeroed it.
        ms.boards_in_use += adv.boards_wanted[m];
        ++i;
    }
}

// Reads contract_weeks but does not lower it: run_contract_week does that later in the same weekly
// update, so the tests here see the weeks as they stood before this week is taken off.
void pay_squad(ManagerSlot& ms) {
    const Club& club = clubs[static_cast<std::size_t>(ms.club)];
    const std::span<Player> table = players();
    for (int i = 0; i < club.squad_size && i < SQUAD_MAX; ++i) {
        const int index = club.squad[i];
        if (index < 0 || static_cast<std::size_t>(index) >= table.size()) continue;
        Player& p = table[static_cast<std::size_t>(index)];
        // An injured insured player is paid by the insurer.
        if (p.available || !p.insured) pay_expense(p.wage, EXPENSE_PLAYER_WAGES);
        // The premium is one percent of the value a year, paid weekly: a player valued at 520000
        // costs 100.
        if (p.insured) pay_expense(value_player(nullptr, p) / 5200, EXPENSE_MISCELLANEOUS);
        // For a borrowed player contract_weeks counts the loan, not a contract with this club, so
        // none of the steps below may run for him.
        if (p.loan_owner != -1) continue;
        if (p.morale >= 40 && ms.contract_refusal_weeks[i] == 0) {
            // Drawn even when no fax follows. Moving it into the branches would change how many
            // draws are made, and with them every later random result.
            const int r = random_below(2);
            if (p.contract_weeks == 5) {
                push_fax(FAX_CONTRACT_FIVE_WEEKS + r, index);
                ms.contract_offers[i] = 0;
            } else if (p.contract_weeks == 3) {
                push_fax(FAX_CONTRACT_THREE_WEEKS + r, index);
            } else if (p.contract_weeks == 1) {
                push_fax(FAX_CONTRACT_LAST_WEEK + r, index);
            }
        }
        // Holds in each week the contract stands at zero, so the listing is asked for again every
        // time.
        if (p.contract_weeks == 0) {
            add_to_transfer_list(index);
            remove_from_loan_list(index);
        }
        if (ms.contract_refusal_weeks[i] != 0) {
            // The fax goes out in the one week the refusal runs down to zero, and only if the
            // contract is over by then.
            if (--ms.contract_refusal_weeks[i] == 0 && p.contract_weeks == 0)
                push_fax(FAX_CONTRACT_ENDED + random_below(6), index);
        }
        if (ms.signing_weight[i] > 0) --ms.signing_weight[i];
        if (ms.second_countdown[i] > 0) --ms.second_countdown[i];
    }
}

// One staff member's week: his wage, his contract. True when he has left.
bool settle_staff_member(ManagerSlot& ms, int pool_number) {
    // A number outside the pool counts as not having left, so the caller steps past that place and
    // leaves the list alone.
    if (pool_number < 0 || pool_number >= STAFF_POOL) return false;
    StaffMember& s = ms.staff_pool[static_cast<std::size_t>(pool_number)];
    pay_expense(s.wage, EXPENSE_OTHER_WAGES);
    --s.contract_weeks;
    // The notice goes out when the weeks reach zero, but the place is freed a week later, when
    // they fall below it; that week's wage has been paid above.
    if (s.contract_weeks < 0) {
        s.employer = 255;
        return true;
    }
    if (s.contract_weeks == 0) {
        push_notice(s.morale > 30 ? NOTICE_STAFF_LEFT_HAPPY : NOTICE_STAFF_LEFT, pool_number);
    } else if (s.contract_weeks == 3 && s.morale > 30) {
        // The Saturday of the week in which his contract ends.
        const int32_t e = calendar.day + 7 * 3;
        // The day goes in the upper 16 bits and the pool number in the lower. On day 100, e is
        // 121, which rounds down to 119, plus 5 is 124; pool number 7 then gives 124 * 65536 + 7 =
        // 8126471.
        push_notice(NOTICE_STAFF_CONTRACT_ENDING, (e - e % 7 + 5) * 65536 + pool_number);
    }
    return false;
}

// When a coach leaves, the later ones close up and i stays put, so the coach who moved into the
// place is still paid this week.
void pay_coaches(ManagerSlot& ms) {
    int i = 0;
    while (i < std::min<int>(ms.coach_count, 5)) {
        if (!settle_staff_member(ms, ms.coaches[i])) {
            ++i;
            continue;
        }
        for (int j = i; j + 1 < 5; ++j) {
            ms.coaches[j] = ms.coaches[j + 1];
            ms.coach_weeks[j] = ms.coach_weeks[j + 1];
        }
        --ms.coach_count;
        // Trainee assignments name a coach place (1..5) in the high nibble.
        for (uint8_t& a : ms.trainee_assignment) {
            // If the coach in place 2 leaves, 0x21 is cleared and 0x31 becomes 0x21: taking off 16
            // lowers the place by one and keeps the low nibble. Without this, trainees would end
            // up with the wrong coach.
            const int place = a >> 4;
            if (place == i + 1)
                a = 0;
            else if (place > i + 1)
                a = static_cast<uint8_t>(a - 16);
        }
    }
}

void pay_scouts(ManagerSlot& ms) {
    int i = 0;
    while (i < std::min<int>(ms.scout_count, 3)) {
        if (!settle_staff_member(ms, ms.scouts[i])) {
            ++i;
            continue;
        }
        // Closes the gap as pay_coaches does, and again i does not move on.
        for (int j = i; j + 1 < 3; ++j) ms.scouts[j] = ms.scouts[j + 1];
        --ms.scout_count;
    }
}

void pay_shop_staff(ManagerSlot& ms) {
    int64_t total = 0;
    for (int k = 0; k < SHOP_STAFF_KINDS; ++k)
        total += static_cast<int64_t>(built(ms, k)) * shop_staff_wages[static_cast<std::size_t>(k)];
    // The wage of kind 0 is used twice: for each building of that kind and for each point of
    // reputation. At the starting wage of 90, two such buildings and a reputation of 50 add 180 +
    // 4500.
    total += static_cast<int64_t>(clubs[static_cast<std::size_t>(ms.club)].reputation) * shop_staff_wages[0];
    ms.shop_staff_wages = to_int32(total);
    pay_expense(ms.shop_staff_wages, EXPENSE_OTHER_WAGES);
}

int building_age_factor(int age) {
    if (age > 250) return 15;
    if (age > 100) return 8;
    if (age > 50) return 5;
    if (age > 25) return 2;
    return 1;
}

// A multiplier on the upkeep, by age in weeks. It climbs faster than the one for buildings: at 51
// weeks a stand counts 8 times, a building 5 times.
int stand_age_factor(int age) {
    if (age > 250) return 30;
    if (age > 100) return 15;
    if (age > 50) return 8;
    if (age > 25) return 3;
    return 1;
}

// Upkeep follows the current building prices. At the starting prices a covered stand for 3000
// without the standing flag takes row 4, 600000, plus 800000 / 8 = 100000; twenty standard boxes
// add 500000 / 4 = 125000, luxury ones twice that.
int64_t stand_upkeep_base(const ManagerSlot& ms, int k) {
    const int capacity = ms.stand_capacity[k];
    const int step = capacity <= 2000 ? 0 : capacity <= 4000 ? 1 : 2;
    const bool standing = (ms.stand_flags[k] & STAND_STANDING) != 0;
    int64_t base = stand_work_prices[static_cast<std::size_t>((standing ? 0 : 3) + step)];
    if (ms.stand_flags[k] & STAND_COVERED) base += stand_work_prices[6] / 8;
    if (ms.stand_flags[k] & STAND_BOXES) {
        int64_t boxes = (ms.box_count[k] == 20 ? box_prices[0] : box_prices[1]) / 4;
        if (ms.box_kind[k] == BOX_KIND_LUXURY) boxes *= 2;  // standard boxes (kind 1) cost the plain figure
        base += boxes;
    }
    return base;
}

// The order matters: everything ages first, the cost is taken from the wear that results, and only
// then is the wear reduced. Reducing it earlier would make the week cheaper.
void maintain_ground(ManagerSlot& ms) {
    for (BuildingEntry& b : ms.buildings) {
        if (!b.in_use) continue;
        age_structure(b);
        // Compared for equality, so each building's tiles are stamped once, in the week its age
        // reaches 2.
        if (b.age_weeks == 2) stamp_building_tiles(b);
    }
    for (int k = 0; k < STAND_POSITIONS; ++k)
        if (ms.stand_capacity[k] != 0) age_structure(ms.fixed_structures[k]);
    // The other structures age while the stand works they belong with run.
    for (int k = STAND_POSITIONS; k < FIXED_STRUCTURES; ++k)
        if (ms.stand_works[k - STAND_POSITIONS] != 0) age_structure(ms.fixed_structures[k]);

    const int divisor = ms.upkeep_divisor;
    int64_t upkeep = 0;
    for (int b = 0; b < BUILDINGS; ++b) {
        BuildingEntry& entry = ms.buildings[b];
        if (!entry.in_use) continue;
        // The entries lie in blocks of OUTLETS_PER_KIND for each kind; all those after the nine
        // outlet blocks are car parks.
        const int kind = std::min(b / OUTLETS_PER_KIND, CAR_PARK_KIND);
        int64_t cost = UPKEEP_BASE[static_cast<std::size_t>(kind)];
        if (entry.wear < 150) cost /= 2;
        cost /= 100;
        // A building of kind 3 aged 60 weeks with a wear of 3000 costs 5 * 200 * 3000 / 5000 =
        // 600.
        upkeep += building_age_factor(entry.age_weeks) * cost * entry.wear / 5000;
        reduce_wear(entry, divisor);
    }

    bool warned = false;
    for (int k = 0; k < 4; ++k) {
        if (ms.stand_capacity[k] == 0 || (ms.stand_flags[k] & STAND_UNDER_CONSTRUCTION)) continue;
        BuildingEntry& side = ms.fixed_structures[k];
        const int64_t cost = stand_upkeep_base(ms, k) / 1000;
        upkeep += stand_age_factor(side.age_weeks) * cost * side.wear / 5000;
        // At most one side a week moves the count, and `warned` also stops later sides from
        // resetting it. The first step sends the warning, the second and third are silent, the
        // fourth brings the fine.
        if (side.wear > 2500 && side.age_weeks > 50 && !warned && ms.safety_warnings != SAFETY_FINED) {
            warned = true;
            if (ms.safety_warnings == 0) {
                push_fax(FAX_SAFETY_WARNING, 0);
                ms.safety_warnings = 1;
            } else if (++ms.safety_warnings == 4) {
                // Rounded once, so that the fax names the very amount that is paid.
                const int32_t fine = truncate_to_digits(safety_fine, 2);
                push_fax(FAX_SAFETY_FINE, fine);
                pay_expense(fine, EXPENSE_MISCELLANEOUS);
                ms.safety_warnings = SAFETY_FINED;
            }
        } else if (!warned && ms.safety_warnings != SAFETY_FINED) {
            ms.safety_warnings = 0;
        }
        reduce_wear(side, divisor);
    }

    // The full total is kept even when the divisor is zero and nothing is paid.
    ms.upkeep_total = to_int32(upkeep);
    if (divisor != 0) pay_expense(to_int32(upkeep * divisor / 100), EXPENSE_GROUND_IMPROVEMENTS);
}

void check_outlet_targets(ManagerSlot& ms, const Club& club) {
    if (!commercial_game_option) return;
    // The draw sets a limit of 210 to 279, so the check cannot pass up to day 210 and is sure to
    // from day 280. The flag set at the end stops a second complaint.
    if (random_below(70) + 210 >= calendar.day || ms.outlet_target_flag != 0) return;
    const auto& row = OUTLET_TARGETS[static_cast<std::size_t>(std::min<int>(club.division, 4))];
    int shortfalls = row[0] > built(ms, 0) + built(ms, 1) ? 1 : 0;
    for (std::size_t c = 0; c < OUTLET_TARGET_KINDS.size(); ++c)
        if (row[c + 1] > built(ms, OUTLET_TARGET_KINDS[c])) ++shortfalls;
    // One or two targets missed out of the seven are let pass; the third brings the chairman in.
    if (shortfalls <= 2) return;
    push_notice(ms.confidence[0] >= 50 ? NOTICE_OUTLETS_SHORT : NOTICE_OUTLETS_SHORT_ANGRY, 0);
    ms.chairman_matters[1] = 1;
    ms.matter_countdowns[1] = 2;
    ms.outlet_target_flag = 1;
}

void remark_on_ground(const ManagerSlot& ms) {
    if (!played_today_flag || random_below(15) != 6) return;
    const int r = random_below(3);
    // Seasons before the fifth count as 5, so the remarks come below 8 buildings of kinds 2 to 4,
    // or below 6 of kinds 5 to 8.
    const int season = std::max<int>(calendar.season, 5);
    if (r == 0) {
        if (ms.sell_out_run > 3) push_notice(NOTICE_SELL_OUTS, 0);
    } else if (r == 1) {
        if (calendar.day > 70 && built(ms, 2) + built(ms, 3) + built(ms, 4) < season + 3)
            push_notice(NOTICE_FEW_SHOPS, 0);
    } else if (calendar.day > 70 && built(ms, 5) + built(ms, 6) + built(ms, 7) + built(ms, 8) < season + 1) {
        push_notice(NOTICE_FEW_BARS, 0);
    }
}

}  // namespace

// Works on the current manager, so the caller must make each one current in turn. A slot without a
// valid club is left untouched.
void settle_manager_finances() {
    ManagerSlot& ms = current_slot();
    if (ms.club < 0 || ms.club >= ALL_CLUBS) return;
    const Club& club = clubs[static_cast<std::size_t>(ms.club)];

    // pay_advertisers only adds to this figure, so without the reset the boards would pile up week
    // by week.
    ms.boards_in_use = 0;
    settle_loan(ms);
    charge_overdraft_interest(ms);
    // Deposits earn five points less than the base rate: 520000 at 9 earns 520000 * 4 / 5200 =
    // 400.
    if (ms.deposit != 0)
        ms.deposit = to_int32(ms.deposit + static_cast<int64_t>(ms.deposit) * (base_interest_rate - 5) / 5200);
    shift_histories(ms);
    pay_shirt_sponsor(ms);
    pay_advertisers(ms);
    pay_squad(ms);
    pay_expense(ms.salary / 52, EXPENSE_OTHER_WAGES);
    pay_coaches(ms);
    pay_scouts(ms);
    if (ms.has_physio && settle_staff_member(ms, ms.physio)) ms.has_physio = 0;
    pay_shop_staff(ms);
    pay_expense(ms.yearly_misc_figure / 52, EXPENSE_MISCELLANEOUS);
    maintain_ground(ms);

    // Tested after the week's payments, so it sees what they have left. The flag lasts one week:
    // clear_chairman_advice_flags takes it down before the next settlement.
    if (ms.big_spends > 5 && static_cast<int64_t>(ms.cash) + ms.overdraft_limit + ms.deposit < 100000)
        ms.advice_flags[21] = 1;
    if (random_below(3) == 1) assistant_team_opinion(1);
    // pay_shirt_sponsor may have ended the contract earlier in this call, hence the test for a
    // sponsor before his row is named.
    if (random_below(5) == 3 && recent_form(club).defeats >= 5 && position_of(ms) > 15 && ms.sponsor != 0)
        push_notice(NOTICE_SPONSOR_WORRIED, ms.sponsor - 1);
    check_outlet_targets(ms, club);
    remark_on_ground(ms);
}

// A countdown of 6 to 25 calls separates the draws. Each draw raises the rate, lowers it or leaves
// it alone, with one chance in three for each.
void drift_base_rate() {
    if (base_rate_countdown > 0) {
        --base_rate_countdown;
        return;
    }
    base_rate_countdown = random_below(20) + 6;
    const int r = random_below(3);
    if (r == 0 && base_interest_rate < BASE_RATE_HIGHEST) ++base_interest_rate;
    if (r == 1 && base_interest_rate > BASE_RATE_LOWEST) --base_interest_rate;
    // The steps above cannot leave the range; this brings back a rate that was already outside it.
    base_interest_rate = std::clamp(base_interest_rate, BASE_RATE_LOWEST, BASE_RATE_HIGHEST);
}

}  // namespace vlm2
