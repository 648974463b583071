// The manager's staff: hiring from the market, firing with the pay-off,
// renewing a contract and changing a wage. The screens ask the questions; the
// rules and the records they change are here.
#pragma once

#include <cstdint>

#include "club/staff_market.h"
#include "records/manager_slot.h"

namespace vlm2 {

inline constexpr uint8_t SPECIALITY_ALL_SKILLS = 11;
inline constexpr uint8_t SPECIALITY_SCOUT = 12;
inline constexpr uint8_t SPECIALITY_PHYSIO = 13;
inline constexpr uint8_t NO_DISMISSED_STAFF = 255;
inline constexpr int MAX_COACHES = 5;
inline constexpr int MAX_SCOUTS = 3;
inline constexpr int MARKET_ROWS = MAX_STAFF_OFFERS;  // the market rows the staff screen shows

// The staff member at a pool index of the current manager, or none for an
// index outside the pool.
StaffMember* staff_member_at(int32_t pool_index);

// The hired coaches and scouts as the records can be trusted: at most five
// and three.
int hired_coaches(const ManagerSlot& slot);
int hired_scouts(const ManagerSlot& slot);

// What it costs to end a contract early: three quarters of the wages still
// owed, never below 0 and never past what the ledger can book.
int32_t termination_payment(const StaffMember& member);

// The outcome of a hire.
enum class HireResult { Hired, PhysioHeld, ScoutsFull, CoachesFull, NoOffer };
// Hires the member offered in `staff_offers[offer]`, if the club has room for
// him: a physio when there is none, a scout when there are fewer than three,
// a coach when there are fewer than five. His employer becomes the club and
// the offer is cleared; hiring costs nothing at once.
HireResult hire_staff(int offer);

// Staff rows as the staff screen numbers them.
inline constexpr int STAFF_ROW_PHYSIO = 0;
inline constexpr int STAFF_ROW_FIRST_SCOUT = 1;
inline constexpr int STAFF_ROW_FIRST_COACH = 4;
inline constexpr int STAFF_ROW_FIRST_OFFER = 9;
// The pool index behind an own-staff row (physio 0, scouts 1..3, coaches
// 4..8), or -1 when the row is empty.
int32_t own_staff_at_row(int row);
// Lets the member of an own-staff row go (after the pay-off was agreed):
// noted as the last dismissed, free again, and taken off the club's lists.
// A fired scout's followers move up with their targets and reports; a fired
// coach's players lose their training, the later coaches' players follow
// them up a number, and the idle-week counters stay where they are.
void dismiss_staff(int row);

// A renewal: whether he will talk at all, and what he asks.
struct RenewalTerms {
    bool willing;
    int32_t years;
    int32_t wage;
};
// `years_draw` is 0 or 1, a draw the caller makes only when the contract has
// less than a year left (else it is not used).
RenewalTerms renewal_terms(const StaffMember& member, int32_t years_draw);
bool renewal_needs_years_draw(const StaffMember& member);
// The new contract agreed: his wage and length, and the morale it gives.
void accept_renewal(StaffMember& member, const RenewalTerms& terms);

// The wage he wants when asked for a new wage, and the arrow step of the
// offered wage.
int32_t wanted_wage(const StaffMember& member);
int32_t wage_offer_step(const StaffMember& member);
// The offer made: false (nothing changes) when it is a cut; else the wage is
// the offer and an offer at or over what he wants lifts his morale.
bool offer_wage(StaffMember& member, int32_t offer);

}  // namespace vlm2
