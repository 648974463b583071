// The money of ending a staff contract early: the pay-off the staff screen
// asks the manager to agree to, booked for the current manager.
#pragma once

#include <cstdint>

#include "records/manager_slot.h"

namespace vlm2 {

// Books the pay-off of `member` (termination_payment: three quarters of the
// wages still owed) under other wages, which is always paid, even past the
// overdraft limit, where the overdraft watch warns as for any payment.
// Returns what was paid; a contract with nothing owed costs nothing and
// books nothing.
int32_t pay_off_staff(const StaffMember& member);

}  // namespace vlm2
