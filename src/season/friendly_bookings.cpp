// The managers' pre-season friendlies (see friendly_bookings.h).
#include "season/friendly_bookings.h"

#include <algorithm>

#include "editions/edition.h"
#include "records/calendar.h"
#include "records/ledger.h"
#include "records/manager_slot.h"
#include "season/day_advance.h"

namespace vlm2 {

namespace {

bool valid_date(int date) { return date >= 0 && date < FRIENDLY_DATES; }
int managers() { return std::clamp(manager_count, 0, MANAGER_SLOTS); }

// The date's booking, calendar entry and (on the day) today's fixture of
// one slot, as none.
void clear_booking(int manager, int date) {
    // The booking is cleared before the fixture is set up again, because that set-up takes today's
    // opponent from it.
    ManagerSlot& slot = manager_slots[static_cast<std::size_t>(manager)];
    slot.friendlies[date] = NO_OPPONENT;
    slot.friendly_venues[date] = 0;
    slot.club_calendar[FRIENDLY_DAYS[static_cast<std::size_t>(date)]] = static_cast<int16_t>(NO_OPPONENT);
    if (friendly_date_is_today(date)) set_up_friendly_fixture(manager);
}

void store_booking(int manager, int date, int32_t opponent, bool away) {
    ManagerSlot& slot = manager_slots[static_cast<std::size_t>(manager)];
    slot.friendlies[date] = opponent;
    slot.friendly_venues[date] = away ? 1 : 0;
    // An away match is stored as the complement of the club number: club 12 away becomes -13 and
    // club 0 away becomes -1. A plain minus sign could not tell club 0 at home from club 0 away.
    slot.club_calendar[FRIENDLY_DAYS[static_cast<std::size_t>(date)]] =
        static_cast<int16_t>(away ? ~opponent : opponent);
    if (friendly_date_is_today(date)) set_up_friendly_fixture(manager);
}

// Every manager but `manager` whose booking of the date names his club
// loses it.
void clear_bookings_against(int manager, int date) {
    const int32_t club = manager_slots[static_cast<std::size_t>(manager)].club;
    for (int m = 0; m < managers(); ++m)
        if (m != manager && manager_slots[static_cast<std::size_t>(m)].friendlies[date] == club) clear_booking(m, date);
}

}  // namespace

bool friendly_date_passed(int date) { return calendar.friendly_counter >= date + 1; }

bool friendly_date_is_today(int date) {
    // The counter alone is not enough: it keeps the date's index on the days between two
    // friendlies too, so the day's type is asked as well.
    return day_type_of(calendar.day) == DayType::Friendly && calendar.friendly_counter == date;
}

bool computer_accepts_friendly(int ours, int theirs, bool away) {
    if (theirs == ours) return false;
    if constexpr (EDITION.id == EditionId::English) {
        if (ours == 4) return away ? theirs == 2 || theirs == 3 : theirs == 3;
    } else if constexpr (EDITION.id == EditionId::French) {
        // The two groups of the lowest level and the level above.
        if (ours == 2 || ours == 3) return away ? theirs >= 1 && theirs <= 3 : theirs == 2 || theirs == 3;
    } else {
        // The regional leagues play one another only.
        if (ours >= 2 && ours <= 5) return theirs >= 2 && theirs <= 5;
    }
    // Equal divisions are already refused above. A club of division 3 is thus accepted away by
    // divisions 1, 2 and 4 upwards, but at home by 4 upwards alone.
    return away ? theirs >= ours - 2 : theirs > ours;
}

int32_t friendly_booking(int manager, int date) {
    if (manager < 0 || manager >= MANAGER_SLOTS || !valid_date(date)) return NO_OPPONENT;
    return manager_slots[static_cast<std::size_t>(manager)].friendlies[date];
}

void cancel_friendly(int manager, int date) {
    if (manager < 0 || manager >= managers() || !valid_date(date)) return;
    clear_booking(manager, date);
    // If another manager runs the opponent, his half of the match names this club, so this second
    // step removes it as well.
    clear_bookings_against(manager, date);
}

void book_friendly(int manager, int date, int32_t opponent, bool away) {
    if (manager < 0 || manager >= managers() || !valid_date(date) || opponent < 0 || opponent >= ALL_CLUBS) return;
    // This has to come before the storing: run afterwards, it would delete the entry just written
    // for the opponent's manager.
    clear_bookings_against(manager, date);
    store_booking(manager, date, opponent, away);
    const int other = find_manager_of_club(opponent);
    // A negative result means that no manager runs the opponent, and then one entry is enough.
    if (other >= 0 && other != manager)
        store_booking(other, date, manager_slots[static_cast<std::size_t>(manager)].club, !away);
}

}  // namespace vlm2
