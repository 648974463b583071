// The weekly pass over the world's players: contracts and loans running out,
// fee clauses falling due, the assessments and injuries of every player, and
// the fitness recovery of everyone at a league club.
#include <algorithm>

#include "club/injuries.h"
#include "club/morale.h"
#include "club/offers.h"
#include "club/squad_membership.h"
#include "club/valuation.h"
#include "records/calendar.h"
#include "records/club_records.h"
#include "records/ledger.h"
#include "records/manager_slot.h"
#include "records/message_queues.h"
#include "records/random.h"
#include "season/weekly_update.h"

namespace vlm2 {

namespace {

constexpr int FAX_CONTRACT_EXPIRES = 740;  // and 741
constexpr int FAX_WANTS_TO_LEAVE = 752;    // and 753
constexpr int NOTICE_LOAN_ENDED = 1280;

bool is_league_club(int club) { return club >= 0 && club < LEAGUE_CLUBS; }

// `clear_sold_mark`: this week clears the just-sold mark.
void run_contract_week(int i, Player& p, bool clear_sold_mark) {
    const int club = p.club_index();
    // Only a contract or loan in its last week asks who manages the club:
    // the renewal, the faxes and the loan's end all need one week left, and
    // nothing before them changes the weeks of a player with a manager or on
    // loan.
    const int manager = p.contract_weeks == 1 ? find_manager_of_club(club) : -1;
    const bool on_loan = p.loan_owner != -1;
    if (p.contract_weeks == 1 && manager < 0 && !on_loan) renew_computer_contract(i, CONTRACT_ENDING);
    // A computer club's player out of contract (listed and unsold, taken off
    // the list, or left by a manager who went) is renewed or let go.
    if (p.contract_weeks == 0 && club >= 0 && !on_loan && find_manager_of_club(club) < 0)
        renew_computer_contract(i, CONTRACT_ENDING);

    if (p.contract_weeks > 0) {
        if (!on_loan && manager >= 0 && p.contract_weeks == 1) {
            const int s = squad_slot_of_player(club, i);
            if (s >= 0) {
                CurrentManagerScope scope(manager);
                const ManagerSlot& ms = current_slot();
                if (ms.contract_offers[s] == 0 && ms.contract_refusal_weeks[s] == 0 && p.morale >= 40)
                    push_fax(FAX_CONTRACT_EXPIRES + random_below(2), i);
                if (p.morale < 40 && s > 13 &&
                    p.appearances[STAT_LEAGUE] < clubs[static_cast<std::size_t>(club)].league_matches_played / 3)
                    push_fax(FAX_WANTS_TO_LEAVE + random_below(2), i);
            }
        }
        --p.contract_weeks;
        if (on_loan && p.contract_weeks == 0) {
            // The loan is over: back to the club that owns him.
            if (manager >= 0) {
                CurrentManagerScope scope(manager);
                push_notice(NOTICE_LOAN_ENDED, i);
            }
            const int owner = p.loan_owner;
            remove_from_club(i);
            if (owner >= 0 && owner < ALL_CLUBS) {
                add_to_club(i, owner, -1);
                Club& home = clubs[static_cast<std::size_t>(owner)];
                if (home.out_on_loan > 0) --home.out_on_loan;
            }
            p.loan_owner = -1;
            p.contract_weeks = p.kept_contract_weeks;
        }
    }

    if (p.games_clause == 0) {
        // The clause has run out: the buying club owes the seller the extra fee.
        p.games_clause = 255;
        const int buyer = find_manager_of_club(p.club_index());
        const int seller = p.selling_club >= 0 ? find_manager_of_club(p.selling_club) : -1;
        int32_t paid = p.extra_fee;
        if (buyer >= 0) {
            CurrentManagerScope scope(buyer);
            // A refused payment is not made, and then the seller gets nothing.
            if (!pay_expense(p.extra_fee, EXPENSE_TRANSFER_FEES)) paid = 0;
        }
        if (seller >= 0 && paid > 0) {
            CurrentManagerScope scope(seller);
            receive_income(paid, INCOME_TRANSFER_FEES);
        }
    }

    if (clear_sold_mark) p.flags &= static_cast<uint8_t>(~PLAYER_JUST_SOLD);
}

}  // namespace

void run_player_pass() {
    const std::span<Player> table = players();
    // The assessments compare each wage with the squad's highest and lowest,
    // worked out once per club. Within the pass only the player at hand has
    // his wage changed (a renewed contract) or moves between squads (a loan
    // ending, a career ending), so a club's figures are forgotten whenever
    // that player's wage or club is not what it was before the step.
    SquadWageExtremes extremes;
    // `club` and `wage` are what the player had before the step, and become
    // what he has after it.
    const auto forget_if_moved = [&extremes](const Player& p, int16_t& club, int32_t& wage) {
        if (p.club == club && p.wage == wage) return;
        extremes.forget(club - 1);
        extremes.forget(p.club_index());
        club = p.club;
        wage = p.wage;
    };
    // Nothing in the pass moves the calendar, so the day's tests are made once.
    const bool clear_sold_mark = calendar.day % 56 == 0;
    const bool wish_week = calendar.day % 35 == 28;
    for (std::size_t n = FIRST_REAL_PLAYER; n < table.size(); ++n) {
        const int i = static_cast<int>(n);
        Player& p = table[n];
        int16_t club = p.club;
        int32_t wage = p.wage;
        if (p.club > 0 && is_league_club(p.club_index())) run_contract_week(i, p, clear_sold_mark);
        forget_if_moved(p, club, wage);
        if (p.weeks_to_assessment > 0) --p.weeks_to_assessment;
        assess_player_against_division(i, &extremes);
        assess_contract_contentment(p);
        if (wish_week && random_below(3) == 1) assess_transfer_wish(p);
        // Both steps do nothing without a signing draw or an injury running.
        if (p.signing_draw_weeks != 0) count_down_signing_draw(i);
        if (p.injury_length != 0) advance_injury(i);
        forget_if_moved(p, club, wage);
    }
}

void recover_fitness() {
    // Every fit player of a league club draws once, in table order: 5..10
    // points below 80, 3..5 from there, up to 100. From 97 up every draw
    // reaches 100, so such a draw's value is never needed: those draws are
    // only counted, and the register is jumped over them at once before the
    // next draw that is needed and at the end.
    constexpr int SURE_TO_RECOVER = 97;
    int draws_to_skip = 0;
    for (Player& p : players()) {
        if (!is_league_club(p.club_index())) continue;
        if (p.injury_length != 0) continue;  // the injury step looks after him
        const int fitness = p.skill(SKILL_FITNESS);
        if (fitness >= SURE_TO_RECOVER) {
            ++draws_to_skip;
            p.set_skill(SKILL_FITNESS, 100);
            p.injury_kind = NO_INJURY;
            continue;
        }
        skip_small_range_draws(draws_to_skip);
        draws_to_skip = 0;
        const bool low = fitness < 80;
        const int recovered = fitness + random_below_either<6, 3>(low) + (low ? 5 : 3);
        p.set_skill(SKILL_FITNESS, static_cast<uint8_t>(std::min(recovered, 100)));
        if (recovered >= 100) p.injury_kind = NO_INJURY;
    }
    skip_small_range_draws(draws_to_skip);
}

}  // namespace vlm2
