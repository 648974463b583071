// The manager's staff (see staff_contracts.h).
#include "club/staff_contracts.h"

#include <algorithm>

#include "records/ledger.h"
#include "records/random.h"

namespace vlm2 {

namespace {

// Hires, dismisses and re-contracts the current manager's staff. The club's lists hold indices
// into the slot's staff pool and stay packed from 0 up to their counts, so hiring appends and
// dismissing closes the gap. A member's employer byte has to change along with the lists, because
// the weekly market takes up only members marked STAFF_FREE. A renewal runs
// renewal_needs_years_draw, renewal_terms, then accept_renewal; a raise is judged by offer_wage
// against wanted_wage. Both touch the member's record alone.
int32_t held_to_cash_cap(int64_t value) { return static_cast<int32_t>(std::clamp<int64_t>(value, 0, CASH_CAP)); }

uint8_t club_employer_byte() { return static_cast<uint8_t>(current_slot().club & 0xFF); }

}  // namespace

StaffMember* staff_member_at(int32_t pool_index) {
    if (pool_index < 0 || pool_index >= STAFF_POOL) return nullptr;
    return &current_slot().staff_pool[pool_index];
}

int hired_coaches(const ManagerSlot& slot) { return std::min<int>(slot.coach_count, MAX_COACHES); }
int hired_scouts(const ManagerSlot& slot) { return std::min<int>(slot.scout_count, MAX_SCOUTS); }

int32_t termination_payment(const StaffMember& member) {
    // The product is taken in 64 bits and divided last, so it cannot overflow and loses only one
    // fraction: 30 weeks at 333 owe 9990, which gives 7492.
    const int64_t owed = static_cast<int64_t>(member.contract_weeks) * member.wage * 3 / 4;
    return held_to_cash_cap(owed);
}

HireResult hire_staff(int offer) {
    ManagerSlot& ms = current_slot();
    if (offer < 0 || offer >= STAFF_POOL) return HireResult::NoOffer;
    // A cleared offer holds -1, for which staff_member_at returns null, so an empty offer ends as
    // NoOffer.
    StaffMember* member = staff_member_at(ms.staff_offers[offer]);
    if (!member) return HireResult::NoOffer;
    const auto index = static_cast<uint8_t>(ms.staff_offers[offer]);
    if (member->speciality == SPECIALITY_PHYSIO) {
        if (ms.has_physio) return HireResult::PhysioHeld;
        ms.physio = index;
        ms.has_physio = 1;
    } else if (member->speciality == SPECIALITY_SCOUT) {
        const int n = hired_scouts(ms);
        if (n >= MAX_SCOUTS) return HireResult::ScoutsFull;
        ms.scouts[n] = index;
        ms.scout_targets[n] = -1;
        ms.scout_count = static_cast<uint8_t>(n + 1);
    } else {
        // Every speciality other than physio and scout is hired as a coach. As in the other
        // branches, the room check comes before the first write, so a refusal leaves the offer and
        // the lists untouched.
        const int n = hired_coaches(ms);
        if (n >= MAX_COACHES) return HireResult::CoachesFull;
        ms.coaches[n] = index;
        ms.coach_weeks[n] = 0;
        ms.coach_count = static_cast<uint8_t>(n + 1);
    }
    ms.staff_offers[offer] = NO_STAFF_OFFER;
    member->employer = club_employer_byte();
    return HireResult::Hired;
}

int32_t own_staff_at_row(int row) {
    const ManagerSlot& ms = current_slot();
    if (row == STAFF_ROW_PHYSIO) return ms.has_physio ? ms.physio : -1;
    if (row >= STAFF_ROW_FIRST_SCOUT && row < STAFF_ROW_FIRST_SCOUT + MAX_SCOUTS) {
        const int s = row - STAFF_ROW_FIRST_SCOUT;
        return s < hired_scouts(ms) ? ms.scouts[s] : -1;
    }
    if (row >= STAFF_ROW_FIRST_COACH && row < STAFF_ROW_FIRST_COACH + MAX_COACHES) {
        const int c = row - STAFF_ROW_FIRST_COACH;
        return c < hired_coaches(ms) ? ms.coaches[c] : -1;
    }
    return -1;
}

void dismiss_staff(int row) {
    ManagerSlot& ms = current_slot();
    // Must be read before the lists shift. Empty rows and offer rows give -1 and change nothing;
    // past this check the list holds at least one entry, so n - 1 below cannot go negative.
    const int32_t index = own_staff_at_row(row);
    if (index < 0) return;
    ms.dismissed_staff = static_cast<uint8_t>(index);
    ms.dismissal_countdown = static_cast<uint8_t>(1 + random_below(4));
    if (StaffMember* member = staff_member_at(index)) member->employer = STAFF_FREE;
    if (row == STAFF_ROW_PHYSIO) {
        ms.has_physio = 0;
        return;
    }
    if (row < STAFF_ROW_FIRST_COACH) {
        const int n = hired_scouts(ms);
        for (int s = row - STAFF_ROW_FIRST_SCOUT; s + 1 < n; ++s) {
            ms.scouts[s] = ms.scouts[s + 1];
            ms.scout_targets[s] = ms.scout_targets[s + 1];
            ms.scout_reports[s] = ms.scout_reports[s + 1];
        }
        ms.scout_count = static_cast<uint8_t>(n - 1);
        return;
    }
    const int n = hired_coaches(ms);
    const int fired = row - STAFF_ROW_FIRST_COACH;
    for (int c = fired; c + 1 < n; ++c) ms.coaches[c] = ms.coaches[c + 1];
    ms.coach_count = static_cast<uint8_t>(n - 1);
    const int number = fired + 1;  // as the assignments' coach nibble names him
    for (uint8_t& assignment : ms.trainee_assignment) {
        // The high nibble is the coach's number counted from 1, the low nibble is kept when he
        // moves up. With coach 2 fired, 0x23 becomes 0, 0x31 becomes 0x21 and 0x14 stays.
        const int coach = assignment >> 4;
        if (coach == number)
            assignment = 0;
        else if (coach > number)
            assignment = static_cast<uint8_t>(assignment - 0x10);
    }
}

bool renewal_needs_years_draw(const StaffMember& member) { return member.morale > 30 && member.contract_weeks < 52; }

RenewalTerms renewal_terms(const StaffMember& member, int32_t years_draw) {
    if (member.morale <= 30) return {false, 0, 0};
    const int32_t years = member.contract_weeks < 52 ? 2 + std::clamp(years_draw, 0, 1) : 3;
    // Higher morale asks for less: at a wage of 1000, morale 60 asks 109 percent, 1090, while
    // morale 31 asks 1120.
    const int64_t wage = static_cast<int64_t>(115 - member.morale / 10) * member.wage / 100;
    return {true, years, held_to_cash_cap(wage)};
}

void accept_renewal(StaffMember& member, const RenewalTerms& terms) {
    if (!terms.willing) return;
    member.wage = terms.wage;
    // The new term replaces the weeks left rather than adding to them.
    member.contract_weeks = 52 * terms.years;
    // The cut at 70 keeps morale within 99, as 69 + 30 is exactly 99.
    member.morale = member.morale >= 70 ? 99 : static_cast<uint8_t>(member.morale + 30);
}

int32_t wanted_wage(const StaffMember& member) {
    return held_to_cash_cap(static_cast<int64_t>(113 - member.morale / 10) * member.wage / 100);
}

int32_t wage_offer_step(const StaffMember& member) {
    // The bounds are strict: a wage of 20000 still steps by 100, 20001 by 1000.
    if (member.wage > 200000) return 10000;
    if (member.wage > 20000) return 1000;
    if (member.wage > 2000) return 100;
    if (member.wage > 200) return 10;
    return 1;
}

bool offer_wage(StaffMember& member, int32_t offer) {
    if (offer < member.wage) return false;
    // Worked out before the wage is overwritten; taken afterwards it would be measured from the
    // offer itself, and a fair raise would seldom lift morale.
    const int32_t wanted = wanted_wage(member);
    member.wage = offer;
    if (offer >= wanted) member.morale = member.morale >= 75 ? 99 : static_cast<uint8_t>(member.morale + 25);
    return true;
}

}  // namespace vlm2
