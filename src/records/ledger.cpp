// The finance ledger of the current manager: payments, income, the weekly
// histories and the overdraft watch.
#include "records/ledger.h"

#include <algorithm>
#include <limits>

#include "records/manager_slot.h"
#include "records/message_queues.h"
#include "records/random.h"

namespace vlm2 {

std::array<int64_t, MANAGER_SLOTS> cash_clipped{};

namespace {

constexpr int OVERDRAFT_FINAL_WARNINGS = 3;  // warnings before the bankruptcy countdown starts

// Money fields are int32 in the saved slot. Sums are taken wide and kept in
// range, so that an extreme amount cannot wrap a total round to the other sign.
void add_money(int32_t& field, int64_t delta) {
    const int64_t sum = static_cast<int64_t>(field) + delta;
    field = static_cast<int32_t>(
        std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// What the cash failed to keep of a movement it should have made.
void note_clipped(int64_t wanted, int64_t moved) {
    const int m = current_manager;
    if (m < 0 || m >= MANAGER_SLOTS || wanted == moved) return;
    cash_clipped[static_cast<std::size_t>(m)] += wanted - moved;
}

// A season total that the int32 range stops short books less than moved:
// an income the total could not hold counts against the clipped money, an
// expense it could not hold for it, so the books still square.
void book(ManagerSlot& slot, int ledger_slot, int32_t amount, bool income) {
    if (ledger_slot == NO_LEDGER_SLOT) return;
    add_money(slot.ledger[ledger_slot].week, amount);
    const int32_t before = slot.ledger[ledger_slot].season;
    add_money(slot.ledger[ledger_slot].season, amount);
    const int64_t lost = int64_t{amount} - (int64_t{slot.ledger[ledger_slot].season} - before);
    note_clipped(income ? 0 : lost, income ? lost : 0);
}

int64_t headroom(const ManagerSlot& slot) { return static_cast<int64_t>(slot.cash) + slot.overdraft_limit; }

uint8_t raised(uint8_t count) { return count == 255 ? count : static_cast<uint8_t>(count + 1); }

// The board sacks a manager who stayed too deep in debt: his newspaper is
// cleared for the story of his sacking and he leaves at the next desk round.
void sack_for_debt(ManagerSlot& slot) {
    slot.news_count = 0;
    NewsItem item = blank_news_item();
    item.story1 = STORY_SACKED_FOR_DEBT;
    item.club1 = static_cast<uint8_t>(slot.club);
    item.story2 = STORY_SACKED_FOR_DEBT_2;
    item.story2_args[0] = slot.club;
    push_news(item);
    slot.leaving = 1;
}

void watch_overdraft(ManagerSlot& slot) {
    const int64_t t = headroom(slot);
    if (t < OVERDRAFT_DANGER) {
        if (slot.overdraft_notice) return;  // one warning step a week
        if (slot.bankruptcy_countdown == 0) {
            if (slot.overdraft_warnings >= OVERDRAFT_FINAL_WARNINGS) {
                const int32_t weeks = random_below(3) + 2;
                push_notice(NOTICE_BANKRUPTCY_COUNTDOWN, weeks);
                slot.bankruptcy_countdown = static_cast<uint8_t>(weeks);
            } else {
                const bool drawn = random_below(5) == 3;
                if (drawn || slot.overdraft_warnings == 1) push_notice(NOTICE_OVERDRAWN, 0);
            }
            slot.overdraft_notice = 1;
            slot.overdraft_warnings = raised(slot.overdraft_warnings);
            return;
        }
        --slot.bankruptcy_countdown;
        slot.overdraft_notice = 1;
        if (slot.bankruptcy_countdown == 0) sack_for_debt(slot);
        return;
    }
    if (t < OVERDRAFT_NEAR && random_below(5) == 2 && !slot.overdraft_notice) {
        push_notice(NOTICE_NEAR_LIMIT, 0);
        slot.overdraft_notice = 1;
    }
    slot.overdraft_warnings = 0;
    slot.bankruptcy_countdown = 0;
}

}  // namespace

int ledger_slot_of_income(int category) {
    static constexpr int SLOTS[13] = {
        NO_LEDGER_SLOT,         LEDGER_GATE_RECEIPTS,  LEDGER_TRANSFER_INCOME, LEDGER_MERCHANDISE_INCOME,
        LEDGER_SPONSORSHIP,     LEDGER_LOANS_TAKEN,    NO_LEDGER_SLOT,         LEDGER_MISC_INCOME,
        LEDGER_CATERING_INCOME, LEDGER_SEASON_TICKETS, LEDGER_FINES,           LEDGER_ADVERTISING,
        LEDGER_TV_APPEARANCES,
    };
    return category >= 1 && category <= 12 ? SLOTS[category] : NO_LEDGER_SLOT;
}

int ledger_slot_of_expense(int category) {
    static constexpr int SLOTS[13] = {
        NO_LEDGER_SLOT,           LEDGER_PLAYER_WAGES,     LEDGER_TRANSFER_EXPENDITURE, LEDGER_MISC_EXPENDITURE,
        LEDGER_MERCHANDISE_COSTS, LEDGER_LOAN_REPAYMENTS,  LEDGER_GROUND_IMPROVEMENTS,  NO_LEDGER_SLOT,
        LEDGER_CATERING_COSTS,    LEDGER_MISC_EXPENDITURE, LEDGER_PLAYER_BONUSES,       LEDGER_OTHER_WAGES,
        LEDGER_INTEREST,
    };
    category &= ~EXPENSE_CATEGORY_FLAG;
    return category >= 1 && category <= 12 ? SLOTS[category] : NO_LEDGER_SLOT;
}

bool is_always_paid(int category) {
    switch (category & ~EXPENSE_CATEGORY_FLAG) {
        case EXPENSE_PLAYER_WAGES:
        case EXPENSE_MISCELLANEOUS:
        case EXPENSE_MERCHANDISE_COSTS:
        case EXPENSE_LOAN_REPAYMENT:
        case EXPENSE_PLAYER_BONUSES:
        case EXPENSE_OTHER_WAGES:
        // Interest is charged however deep the overdraft: refusing it past the
        // limit would let the deepest debts run free of interest.
        case EXPENSE_INTEREST:
            return true;
        default:
            return false;
    }
}

int can_afford(int32_t amount) { return headroom(current_slot()) >= amount ? 1 : 0; }

int pay_expense(int32_t amount, int category) {
    category &= ~EXPENSE_CATEGORY_FLAG;
    ManagerSlot& slot = current_slot();
    if (headroom(slot) < amount && !is_always_paid(category)) return 0;

    const int32_t before = slot.cash;
    add_money(slot.cash, -static_cast<int64_t>(amount));
    note_clipped(-static_cast<int64_t>(amount), static_cast<int64_t>(slot.cash) - before);
    if (category == EXPENSE_TO_DEPOSIT) {
        add_money(slot.deposit, amount);
    } else {
        book(slot, ledger_slot_of_expense(category), amount, false);
        if (category == EXPENSE_TRANSFER_FEES) ++slot.big_spends;
    }
    if (category != EXPENSE_LOAN_REPAYMENT && category != EXPENSE_TO_DEPOSIT) {
        add_money(slot.net_history[0], -static_cast<int64_t>(amount));
        if (category != EXPENSE_TRANSFER_FEES) add_money(slot.cash_flow_history[0], -static_cast<int64_t>(amount));
    }
    watch_overdraft(slot);
    return 1;
}

void receive_income(int32_t amount, int category) {
    ManagerSlot& slot = current_slot();
    if (slot.cash >= CASH_CAP) {
        note_clipped(0, static_cast<int64_t>(CASH_CAP) - slot.cash);
        slot.cash = CASH_CAP;
        return;
    }
    const int32_t before = slot.cash;
    add_money(slot.cash, amount);
    note_clipped(amount, static_cast<int64_t>(slot.cash) - before);
    if (category == INCOME_FROM_DEPOSIT) {
        add_money(slot.deposit, -static_cast<int64_t>(amount));
    } else {
        book(slot, ledger_slot_of_income(category), amount, true);
    }
    if (category != INCOME_BANK_LOAN && category != INCOME_FROM_DEPOSIT) {
        add_money(slot.net_history[0], amount);
        if (category != INCOME_TRANSFER_FEES) {
            add_money(slot.income_history[0], amount);
            add_money(slot.cash_flow_history[0], amount);
        }
    }
    constexpr int32_t RICH = 4'000'000;
    if (slot.cash > RICH && !slot.rich_notice) {
        if (random_below(8) == 1) push_notice(NOTICE_RICH, 0);
        slot.rich_notice = 1;
    }
}

bool is_match_day_ledger_slot(int slot) {
    switch (slot) {
        case LEDGER_GATE_RECEIPTS:
        case LEDGER_MISC_EXPENDITURE:
        case LEDGER_MERCHANDISE_INCOME:
        case LEDGER_MERCHANDISE_COSTS:
        case LEDGER_CATERING_INCOME:
        case LEDGER_CATERING_COSTS:
        case LEDGER_SEASON_TICKETS:
            return true;
        default:
            return false;
    }
}

void start_ledger_week() {
    ManagerSlot& slot = current_slot();
    for (int i = 0; i < LEDGER_SLOTS; ++i) {
        if (!is_match_day_ledger_slot(i)) slot.ledger[i].week = 0;
    }
    for (int32_t* history : {slot.income_history, slot.cash_flow_history, slot.net_history}) {
        for (int w = HISTORY_WEEKS - 1; w > 0; --w) history[w] = history[w - 1];
        history[0] = 0;
    }
    slot.overdraft_notice = 0;
    slot.rich_notice = 0;
}

void clear_match_day_ledger() {
    ManagerSlot& slot = current_slot();
    for (int i = 0; i < LEDGER_SLOTS; ++i) {
        if (is_match_day_ledger_slot(i)) slot.ledger[i].week = 0;
    }
}

void clear_season_ledger() {
    ManagerSlot& slot = current_slot();
    for (LedgerSlot& entry : slot.ledger) entry = LedgerSlot{0, 0};
    slot.big_spends = 0;  // transfer-fee payments are counted per season
    if (current_manager >= 0 && current_manager < MANAGER_SLOTS)
        cash_clipped[static_cast<std::size_t>(current_manager)] = 0;
}

void reset_cash_clipped() { cash_clipped = {}; }

}  // namespace vlm2
