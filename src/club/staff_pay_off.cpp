// The staff pay-off (see staff_pay_off.h).
#include "club/staff_pay_off.h"

#include "club/staff_contracts.h"
#include "records/ledger.h"

namespace vlm2 {

int32_t pay_off_staff(const StaffMember& member) {
    const int32_t payment = termination_payment(member);
    if (payment <= 0) return 0;
    pay_expense(payment, EXPENSE_OTHER_WAGES);
    return payment;
}

}  // namespace vlm2
